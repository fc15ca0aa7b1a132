// clsImgSequence.h -- image-sequence output settings and the "Save Image
// Sequence" tool dialog.
//
// Stand-in: the fields the main window reads and writes (the initial image
// number "ImgSequenceInitNum=", which is in no settings file; the
// single-snapshot and running flags; the preview and output sizes; the
// file template; the last saved frame and eye), the geometry and template
// setters, the end and the refusal of an output, and the view's per-frame
// save call, which records the frame and eye it was given. The dialog holds
// one form panel showing the initial number and is built on first use. No
// image is written. The full image-sequence output replaces this unit.
//
// GUI thread only.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "CONFITEM/clsConfItem.h"
#include "gui/clsDialogControl.h"

class FBO_cls;
class ImageIO_cls;
class ImgSequence_cls;
class MultiInputPanel_cls;
class TimeCtrl_cls;

class ImgSequenceGUI_cls : public wxDialogEXKey {
public:
    ImgSequenceGUI_cls(ImgSequence_cls* ctrl, wxWindow* parent, const wxPoint& pos,
                       const wxSize& size);

    // Ends a run that cannot go on: posts 6055 to the dialog's parent, then
    // ends the output.
    void AbortRender();

    ImgSequence_cls* mpCImgSequence;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;
};

class ImgSequence_cls : public DialogControl_cls {
public:
    // Parent of the dialog (kept for later use) and the time model.
    ImgSequence_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl);

    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // When the dialog exists: refreshes its form.
    void UpdateItems(bool flag) override;

    // Registers "ImgSequenceInitNum=" with its default 0.
    void SetToDefault();
    // Stores the preview size and view angle, with output also the output
    // size; refreshes the dialog when it is on screen.
    void SetGeom(int width, int height, float angle, bool output);
    // Takes the path as the file template; "" and "None" are ignored.
    void SetDefaultPath(wxString path);
    // Ends a running output.
    void OutputFinish();
    // One frame of the run: the eye's result buffer with the overlay buffer,
    // the view's size, the frame number, the eye code and whether the
    // overlay goes into both halves of a side-by-side pair.
    bool SaveImageFromFBO(ImageIO_cls* saver, FBO_cls* image, FBO_cls* overlay, int width,
                          int height, int frame, int eye, bool sideBySide);

    wxWeakRef<ImgSequenceGUI_cls> mpCImgSequenceGUI;
    wxWindow* mpCParent;
    TimeCtrl_cls* mpCTimeCtrl;
    wxString mStrTemplatePath;
    ConfItemINT_cls ImgSequenceInitNum;
    bool mbRendering = false;
    bool mbSnapshot = false;
    int mPreviewWidth = 640;
    int mPreviewHeight = 480;
    float mPreviewAngle = 35.0f;
    int mOutputWidth = 640;
    int mOutputHeight = 480;
    int mNumOutputFinish = 0;
    // Frame number (before the initial number is added) and eye code of the
    // last saved file; a run starts from frame 0.
    int mLastSavedFrame = 0;
    int mLastSavedEye = 0;
    int mNumSaved = 0;  // frames handed over
};
