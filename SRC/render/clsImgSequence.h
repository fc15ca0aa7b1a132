// clsImgSequence.h -- image-sequence output: the file-name template and the
// run state, and the "Save Image Sequence" dialog.
//
// While the time model plays the work area, the armed view calls
// SaveImageFromFBO once per eye after each finished paint; the controller
// numbers the file and hands it to the image saver. The number of a frame is
// the time model's offset of the frame and interpolation step in the work
// area plus the initial number; eye codes 1 and 2 put "L" or "R" before the
// number. A file of an eye earlier than the last saved one of that eye (the
// playback jumped back) is not written again.
//
// A file that cannot be written ends the run: the saver tells the user, and
// the next request of the run stops the playing (6055) instead of saving.
//
// The dialog exists from construction on and is only hidden when closed.
// "ImgSequenceInitNum=" is in no settings file.
//
// GUI thread only.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "CONFITEM/clsConfItem.h"
#include "app/clsFileSequence.h"
#include "gui/clsDialogControl.h"
#include "render/clsImgSizeTemplate.h"

class FBO_cls;
class ImageIO_cls;
class ImgSequence_cls;
class MultiInputPanel_cls;
class TimeCtrl_cls;
class wxBoxSizer;
class wxButtonEX;
class wxCommandEvent;

class ImgSequenceGUI_cls : public wxDialogEXKey, public ImgSizeTemplate_cls {
public:
    // Button ids ("Close" is wxID_CANCEL).
    enum {
        ID_RENDER = 6522,
        ID_SNAP = 6523,
        ID_INIT_SEQ = 6524,
        ID_REFERENCE = 6525,
    };

    ImgSequenceGUI_cls(ImgSequence_cls* ctrl, wxWindow* parent, const wxPoint& pos,
                       const wxSize& size);

    // Builds the form into the sizer.
    void SetMNumImgSeqParam(wxBoxSizer* sizer);
    // Form hook of the size presets (owner: the dialog): applies the chosen
    // preset to the output size; the size fields are editable for "Custom"
    // only.
    static void HookGeometry(void* owner, void* unused);

    // "Render Anim", or "Abort Anim" while a run goes on.
    void OnButtonRender(wxCommandEvent& event);
    void OnButtonSnap(wxCommandEvent& event);
    // "Calc. Auto": the initial number that numbers the files by the
    // scene's frames.
    void OnButtonInitSeq(wxCommandEvent& event);
    // "Reference": the template from a chosen file (undoable).
    void OnButtonReference(wxCommandEvent& event);
    void OnButtonClose(wxCommandEvent& event);

    // Ends a run that cannot go on: posts 6055 to the dialog's parent, then
    // ends the output.
    void AbortRender();
    // The first button back to "Render Anim"; the run is over.
    void OutputFinish();

    ImgSequence_cls* mpCImgSequence;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;
    wxButtonEX* mpCButtonRender = nullptr;
    wxButtonEX* mpCButtonSnap = nullptr;

private:
    // Reads every row back and derives the template again from its text.
    void AssignAndReparse();

    wxDECLARE_EVENT_TABLE();
};

class ImgSequence_cls : public DialogControl_cls {
public:
    // The dialog's parent (the main window) and the time model.
    ImgSequence_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl);
    // Destroys the dialog, which points back here.
    ~ImgSequence_cls() override;

    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // Refreshes every row of the dialog's form from its variable.
    void UpdateItems(bool flag) override;

    // Registers "ImgSequenceInitNum=" with its default 0.
    void SetToDefault();
    // Stores the preview size and view angle, with output also the output
    // size; refreshes the dialog when it is on screen.
    void SetGeom(int width, int height, float angle, bool output);
    // The template from a chosen picture path: a base name "snapshot"
    // becomes "preview%04d"; "" and "None" change nothing.
    void SetDefaultPath(wxString path);
    // Ends a run: the dialog's first button reads "Render Anim" again.
    void OutputFinish();
    // One file of the run: the eye's result buffer with the overlay buffer,
    // the view's size (not used: files have the output size), the frame
    // number, the eye code and whether the overlay goes into both halves of
    // a side-by-side pair. False when the run failed.
    bool SaveImageFromFBO(ImageIO_cls* saver, FBO_cls* image, FBO_cls* overlay, int width,
                          int height, int frame, int eye, bool sideBySide);

    // The file of frame number f (before the initial number) and eye.
    wxString GetFileName(int frame, int eye) const;
    // The initial number that gives the scene's frame 0 the number 0.
    int GetRecommendedInitNum() const;

    wxWeakRef<ImgSequenceGUI_cls> mpCImgSequenceGUI;
    TimeCtrl_cls* mpCTimeCtrl;
    FileSequence_cls mCFileSequence;
    ConfItemINT_cls ImgSequenceInitNum;
    // Frame number (before the initial number) and eye code of the last
    // saved file; a run starts from frame 0.
    int mLastSavedFrame = 0;
    int mLastSavedEye = 0;
    bool mbRendering = false;
    bool mbSnapshot = false;
    int mPreviewWidth = 640;
    int mPreviewHeight = 480;
    float mPreviewAngle = 35.0f;
    int mOutputWidth = 640;
    int mOutputHeight = 480;

private:
    // Stops the run after a file that was not written.
    void StopAfterFailure();

    wxWindow* mpCParent;
    bool mbSavePending = false;  // a file of this run went to the saver unchecked
    bool mbRunFailed = false;    // a file of this run was not written
};
