// clsImgSequence.cpp -- image-sequence output settings and the "Save Image
// Sequence" tool dialog.
#include "render/clsImgSequence.h"

#include <wx/intl.h>
#include <wx/sizer.h>

#include "app/clsCommandIds.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "gui/clsWidgetCommon.h"

ImgSequenceGUI_cls::ImgSequenceGUI_cls(ImgSequence_cls* ctrl, wxWindow* parent,
                                       const wxPoint& pos, const wxSize& size)
    : wxDialogEXKey(parent, wxID_ANY, _("Save Image Sequence"), pos, size, wxNullBitmap,
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialogBox")),
      mpCImgSequence(ctrl) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    mpCMInputPanel->mUndoMode = UndoModeDirect;
    mpCMInputPanel->CombinePointer(TypeInt, &ctrl->ImgSequenceInitNum.mValue,
                                   _("Initial Number"), true);
    mpCMInputPanel->FinishSetting(sizer);
    SetSizerAndFit(sizer);
}

void ImgSequenceGUI_cls::AbortRender() {
    if (wxWindow* parent = GetParent()) WidgetCommon_cls::SendMenuEvent(parent, ID_PLAY_STOP);
    mpCImgSequence->OutputFinish();
}

ImgSequence_cls::ImgSequence_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl)
    : mpCParent(parent), mpCTimeCtrl(timeCtrl) {
    SetToDefault();
}

DialogControl_cls* ImgSequence_cls::InitGUI(wxWindow* parent) {
    mpCImgSequenceGUI = new ImgSequenceGUI_cls(this, parent, GetWindowPos(), GetWindowSize());
    return SetPDialog(mpCImgSequenceGUI);
}

void ImgSequence_cls::UpdateItems(bool flag) {
    (void)flag;
    if (mpCImgSequenceGUI) mpCImgSequenceGUI->mpCMInputPanel->UpdateValues(-3);
}

void ImgSequence_cls::SetToDefault() { ImgSequenceInitNum.SetItem("ImgSequenceInitNum=", "0"); }

void ImgSequence_cls::SetGeom(int width, int height, float angle, bool output) {
    mPreviewWidth = width;
    mPreviewHeight = height;
    mPreviewAngle = angle;
    if (output) {
        mOutputWidth = width;
        mOutputHeight = height;
    }
    if (IsGUIShownOnScreen()) UpdateItems(false);
}

void ImgSequence_cls::SetDefaultPath(wxString path) {
    if (path.empty() || path == "None") return;
    mStrTemplatePath = path;
}

void ImgSequence_cls::OutputFinish() {
    ++mNumOutputFinish;
    mbRendering = false;
}

bool ImgSequence_cls::SaveImageFromFBO(ImageIO_cls* saver, FBO_cls* image, FBO_cls* overlay,
                                       int width, int height, int frame, int eye,
                                       bool sideBySide) {
    (void)saver, (void)image, (void)overlay, (void)width, (void)height, (void)sideBySide;
    mLastSavedFrame = frame;
    mLastSavedEye = eye;
    ++mNumSaved;
    return true;
}
