// clsImageIO.h -- the image saver: the one object that writes snapshots and
// image-sequence frames to disk.
//
// The GUI thread copies the pixels out of GL (the read buffer, or an
// off-screen buffer's colour texture with an overlay buffer's texture) into
// the buffers of a save worker and starts it; a 16-bit texture is copied as
// it is stored (half floats: GL's own turning them into bytes would hold the
// GUI thread for most of a second at 2048 x 2048). The worker turns half
// floats into bytes as GL would, resamples the picture to the asked size
// when the sizes differ, blends the overlay in, turns the rows top-down and
// writes the file through the toolkit's image handlers, the kind chosen by
// the extension (a path without one gets ".png"). The file is written
// beside its name and renamed, so a failed save leaves an older file of that
// name as it was.
//
// One save is in flight at a time: a request first waits, in 3 ms sleeps,
// for the worker of the previous one to finish. A save that could not be
// written is told on standard output and to the user (a box handed to the
// GUI thread); LastSaveFailed tells the next request about it.
//
// Settings (machine-wide part of the configuration): "ImageJpegQuality="
// (default 95) and "ImageMultiThrad=" (default 1; 0: an off-screen save
// returns only after its file is written).
//
// Requests, GL reads and the slot bookkeeping run on the GUI thread with a
// GL context current; the worker touches only its own buffers.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include <wx/string.h>
#include <wx/thread.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class FBO_cls;
class ImageIO_cls;
class wxImageHandler;
class wxWindow;

// One save: made by the request, started once its buffers are filled, and
// waited for and deleted by the saver (joinable).
class ThreadSave_cls : public wxThread {
public:
    ThreadSave_cls();
    ~ThreadSave_cls() override;

    // Fills the members for an output of width x height at path, allocates
    // the output buffer (and with overlay the overlay buffer) and creates
    // the thread; a thread that cannot be created ends the program. The
    // last two arguments are not used.
    void SetParameters(std::atomic<bool>* pbFinished, ImageIO_cls* owner, int width, int height,
                       wxString path, bool overlay, bool sideBySide, unsigned char* unused,
                       bool unused2);
    // The source of a resampled save (sourceWidth x sourceHeight RGB); the
    // buffer to fill, null when it cannot be allocated.
    unsigned char* DeclareResizing(int sourceWidth, int sourceHeight);
    // The source as RGB half floats, read straight from a 16-bit texture
    // (sourceWidth x sourceHeight x 6 bytes); the worker turns them into
    // bytes and resamples them when the size differs from the output. The
    // buffer to fill, null (and nothing declared) when it cannot be
    // allocated.
    unsigned char* DeclareHalfFloatSource(int sourceWidth, int sourceHeight);

    // The byte a half-float colour channel becomes, as GL reads it: clamped
    // to 0..1, times 255, rounded to the nearest (ties to even); NaN gives 0.
    static unsigned char HalfFloatToByte(uint16_t half);
    // Turns count half floats into count bytes; bytes may be the start of
    // the halves' own memory (in place).
    static void HalfFloatsToBytes(const uint16_t* halves, size_t count, unsigned char* bytes);

    // The area average of the source rectangle (x0, y0)-(x1, y1), in source
    // pixels, written as three bytes to out.
    static void GetAverageRGB(int sourceWidth, int sourceHeight, double x0, double y0, double x1,
                              double y1, const unsigned char* source, unsigned char* out);
    // Resamples source into out (width x height): the longer output side
    // spans the whole source, the shorter its centred part.
    static void Resample(const unsigned char* source, int sourceWidth, int sourceHeight,
                         unsigned char* out, int width, int height);
    // Blends the RGBA overlay (width x height) over the RGB image by the
    // overlay's alpha; side by side, every second overlay column goes into
    // both halves of the image.
    static void BlendOverlay(const unsigned char* overlay, unsigned char* image, int width,
                             int height, bool sideBySide);

    // The image handler that writes a file of this name: by its extension,
    // whatever its case ("a.PNG", "b.Jpg", "c.TIFF"); null when there is none.
    static wxImageHandler* FindHandlerForPath(const wxString& path);

    // The worker: resample, overlay, write, release, mark finished.
    ExitCode Entry() override;

    std::atomic<bool>* mpbFinished = nullptr;
    std::atomic<bool>* mpbFailed = nullptr;  // set before the finished flag
    ImageIO_cls* mpCImageIO = nullptr;
    unsigned char* mpBuffer = nullptr;         // RGB output, rows bottom-up
    unsigned char* mpBufferSRC = nullptr;      // RGB source of a resampled save
                                               // or of half floats
    unsigned char* mpBufferOverlay = nullptr;  // RGBA overlay of the output size
    bool mbOwnBuffer = false;
    bool mbResizing = false;
    bool mbHalfFloatSource = false;  // mpBufferSRC holds half floats
    bool mbOverlay = false;
    bool mbSideBySide = false;
    int mWidth = 0;
    int mHeight = 0;
    int mWidthSRC = 0;
    int mHeightSRC = 0;
    int mJpegQuality = 95;      // taken from the owner when the request is made
    wxString mPath;
    // The user's box when the file is not written (translated on the GUI
    // thread).
    wxString mStrFailCaption;
    wxString mStrFailMessage;
    wxString mStrSaveError;  // why the save failed, when it is known

private:
    // Writes mpBuffer to mPath; false when nothing was written.
    bool WriteFile();
};

class ImageIO_cls {
public:
    ImageIO_cls();
    // Waits for a save still being written.
    ~ImageIO_cls();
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

    // Saves the lower-left width x height pixels of the current read buffer
    // (the width cut to a multiple of 8) to mLastPath; returns once the
    // worker runs. Always true; with no path nothing is saved.
    bool SaveImageFromGL(int width, int height);
    // Saves the image buffer's colour texture, resampled to width x height
    // when its size differs, with the overlay buffer's texture (of the
    // output size; any other size is left out) blended over it, to path.
    // With "ImageMultiThrad=" 0 it returns after the file is written, and
    // false when it was not. The last two arguments are not used.
    bool SaveImageFromFBO(FBO_cls* image, FBO_cls* overlay, int width, int height, wxString path,
                          bool sideBySide, int unused, int unused2);

    // Waits until no save is being written.
    void WaitForSave();
    // Waits for the save in flight, then tells whether the last save failed.
    bool LastSaveFailed();

    // One save slot (a ring of one).
    static constexpr int SLOT_COUNT = 1;

    ConfItemList_cls mCConfList;
    ConfItemINT_cls mCJpegQuality;
    ConfItemUINT_cls mCMultiThread;

    int mSlotIndex = 0;
    // Set by the worker as its last act (release), read by the GUI thread
    // (acquire); the failure flag is set before it.
    std::atomic<bool> mAbSaveFinished[SLOT_COUNT];
    std::atomic<bool> mAbSaveFailed[SLOT_COUNT];
    bool mAbSaveBusy[SLOT_COUNT];
    ThreadSave_cls* mApCThreadSave[SLOT_COUNT];  // the slot's worker until it is waited for
    wxString mLastPath;

private:
    // Waits for the slot's worker and frees the slot.
    void ClaimSlot();
    // Waits for the thread of the slot's started worker to end and deletes it.
    void EndWorker(int slot);
    // Makes the slot's worker for the request.
    ThreadSave_cls* PrepareWorker(int width, int height, const wxString& path, bool overlay,
                                  bool sideBySide);
    // Marks the slot busy, starts its worker and moves to the next slot.
    void RunWorker(ThreadSave_cls* worker);
    // The slot of the latest request.
    int LastSlot() const { return (mSlotIndex + SLOT_COUNT - 1) % SLOT_COUNT; }
};

// The one image saver, constructed before the application starts.
extern ImageIO_cls GCImgIO;
