// clsImageIO.h -- the image saver: the one object that writes snapshots and
// image-sequence frames to disk.
//
// Stand-in: its two settings, which the preferences window binds -- the
// JPEG quality ("ImageJpegQuality=", default 95) and the threading choice
// ("ImageMultiThrad=", default 1: 0 a save waits until its file is written,
// 1 it returns while the file is written) -- the choice of a picture file
// on the shared file dialog, and a single picture saved from the GL's read
// buffer at once (no save thread). The full image saver replaces this
// unit.
//
// GUI thread only.
#pragma once

#include <wx/string.h>

class wxWindow;

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class ImageIO_cls {
public:
    ImageIO_cls();
    ImageIO_cls(const ImageIO_cls&) = delete;
    ImageIO_cls& operator=(const ImageIO_cls&) = delete;

    // Offers one line to both settings; true when one took it.
    bool ReadStrLine(wxString line);
    // Both setting lines (machine-wide part).
    wxString Serialize() const;

    // Asks for a picture file to save ("None" proposes "snapshot.png", ""
    // presets nothing); true on OK, and mLastPath then holds the path.
    // The parent is not used.
    bool SelectFile(wxString initialPath, wxWindow* parent);
    // Saves the lower-left w x h pixels of the current read buffer (w cut
    // to a multiple of 8) to mLastPath, the type by its extension; false
    // when nothing was written (a message on standard output).
    bool SaveImageFromGL(int w, int h);

    wxString mLastPath;

    ConfItemList_cls mCConfList;
    ConfItemINT_cls mCJpegQuality;
    ConfItemUINT_cls mCMultiThread;
};

// The one image saver, constructed before the application starts.
extern ImageIO_cls GCImgIO;
