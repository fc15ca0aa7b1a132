// clsCameraPathGUI.cpp -- the "View and Camera Config" tool dialog and its
// controller.
#include "scene/clsCameraPathGUI.h"

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"

CameraPathGUI_cls::CameraPathGUI_cls(CameraPathCtrl_cls* ctrl, wxWindow* parent,
                                     const wxPoint& pos, const wxSize& size)
    : wxDialogEXKey(parent, wxID_ANY, _("View and Camera Config"), pos, size,
                    wxArtProvider::GetBitmap(ctrl->mArtID, wxS("wxART_OTHER_C")),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialogBox")),
      mpCCtrl(ctrl),
      mStrNote(_("Camera settings")) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    mpCMInputPanel->CombinePointer(TypeStaticText, &mStrNote, wxEmptyString, true);
    mpCMInputPanel->FinishSetting(sizer);
    SetSizerAndFit(sizer);
}

void CameraPathGUI_cls::UpdateValuesAll() {
    ++mNumUpdateValuesAll;
    mpCMInputPanel->UpdateValues(-3);
}

void CameraPathGUI_cls::ReconnectView() { ++mNumReconnectView; }

CameraPathCtrl_cls::CameraPathCtrl_cls(FrameMain_cls* frameMain, StereoGram_cls* stereo,
                                       CameraPath_cls* camera, AnchorPath_cls* anchor,
                                       wxString artId)
    : mpCFrameMain(frameMain), mArtID(artId), mpCAnchorPath(anchor), mpCCameraPath(camera) {
    (void)stereo;
}

DialogControl_cls* CameraPathCtrl_cls::InitGUI(wxWindow* parent) {
    mpCDialog = new CameraPathGUI_cls(this, parent, GetWindowPos(), GetWindowSize());
    return SetPDialog(mpCDialog);
}

void CameraPathCtrl_cls::UpdateItems(bool flag) {
    (void)flag;
    if (mpCDialog) mpCDialog->mpCMInputPanel->UpdateValues(-3);
}
