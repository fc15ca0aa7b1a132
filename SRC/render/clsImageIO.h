// clsImageIO.h -- the image saver: the one object that writes snapshots and
// image-sequence frames to disk.
//
// Stand-in: its two settings, which the preferences window binds -- the
// JPEG quality ("ImageJpegQuality=", default 95) and the threading choice
// ("ImageMultiThrad=", default 1: 0 a save waits until its file is written,
// 1 it returns while the file is written). Nothing is saved. The full image
// saver replaces this unit.
//
// GUI thread only.
#pragma once

#include <wx/string.h>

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

    ConfItemList_cls mCConfList;
    ConfItemINT_cls mCJpegQuality;
    ConfItemUINT_cls mCMultiThread;
};

// The one image saver, constructed before the application starts.
extern ImageIO_cls GCImgIO;
