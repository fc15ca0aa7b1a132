// clsPovRayCtrl.cpp -- the POV-Ray exporter and renderer controller and its
// "Pov-Ray Rendering Configure" tool dialog.
#include "scene/clsPovRayCtrl.h"

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"

PovRayGUI_cls::PovRayGUI_cls(PovRayCtrl_cls* ctrl, wxWindow* parent)
    : wxDialogEXKey(parent, wxID_ANY, _("Pov-Ray Rendering Configure"), ctrl->GetWindowPos(),
                    ctrl->GetWindowSize(),
                    wxArtProvider::GetBitmap(ctrl->mArtID, wxS("wxART_OTHER_C")),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialogBox")),
      mpCCtrl(ctrl),
      mStrNote(_("POV-Ray settings")) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    mpCMInputPanel->CombinePointer(TypeStaticText, &mStrNote, wxEmptyString, true);
    mpCMInputPanel->FinishSetting(sizer);
    SetSizerAndFit(sizer);
}

PovRayCtrl_cls::PovRayCtrl_cls(FrameMain_cls* frameMain, wxString artId)
    : mpCFrameMain(frameMain), mArtID(artId) {
    mCConfListConfigure.Add(&mCStandInConfigure, "StandInPovRayConfigure=", "0");
    mCConfListProject.Add(&mCStandInProject, "StandInPovRayProject=", "0");
}

DialogControl_cls* PovRayCtrl_cls::InitGUI(wxWindow* parent) {
    mpCPovRayGUI = new PovRayGUI_cls(this, parent);
    return SetPDialog(mpCPovRayGUI);
}

void PovRayCtrl_cls::UpdateItems(bool flag) {
    (void)flag;
    if (mpCPovRayGUI) mpCPovRayGUI->mpCMInputPanel->UpdateValues(-3);
}

bool PovRayCtrl_cls::ReadStrLine(wxString& line) {
    const bool configure = mCConfListConfigure.ReadStrLineAll(line);
    const bool project = mCConfListProject.ReadStrLineAll(line);
    return configure || project;
}

wxString PovRayCtrl_cls::SerializeForConfigure() const { return mCConfListConfigure.SerializeAll(); }

void PovRayCtrl_cls::Serialize(wxString& out) const { out += mCConfListProject.SerializeAll(); }

bool PovRayCtrl_cls::StartExportPovAnim(int render) {
    ++mNumStartExportPovAnim;
    if (mbRenderingAnim || mbExportingAnim) {
        // A second request stops the running export (or its render queue).
        mbRenderingAnim = false;
        mbExportingAnim = false;
        return false;
    }
    mbExportingAnim = true;
    mbRenderingAnim = (render == 1);
    return true;
}

void PovRayCtrl_cls::GetPovStringParticle(wxString& text, PDataBlock_cls* block,
                                          GLAttribute_cls** attributes, double offset) {
    (void)text;
    (void)block;
    (void)attributes;
    (void)offset;
    ++mNumGetPovStringParticle;
}

void PovRayCtrl_cls::AbortExportPovAnim() {
    ++mNumAbortExportPovAnim;
    // mbRenderingAnim stays set: the queue of the exported frames is then
    // worked off by ProcessRenderPovAnim.
    mbExportingAnim = false;
}

void PovRayCtrl_cls::ExportPovSnap(int frame, bool forRendering) {
    (void)frame;
    (void)forRendering;
    ++mNumExportPovSnap;
}

void PovRayCtrl_cls::RenderPovSnap(int frame) {
    (void)frame;
    ++mNumRenderPovSnap;
}

void PovRayCtrl_cls::ProcessRenderPovAnim() {
    ++mNumProcessRenderPovAnim;
    if (!mbRenderingAnim || mbExportingAnim || !mbPovRayIdle) return;
    // The queue is empty: the rendering ends.
    mbRenderingAnim = false;
}
