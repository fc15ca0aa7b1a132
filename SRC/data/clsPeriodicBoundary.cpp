// clsPeriodicBoundary.cpp -- the periodic box of the data and its dialog.
#include "data/clsPeriodicBoundary.h"

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"

PeriodicBoundaryGUI_cls::PeriodicBoundaryGUI_cls(PeriodicBoundary_cls* ctrl, wxWindow* parent)
    : wxDialogEXKey(parent, wxID_ANY, _("Periodic Boundary"), ctrl->GetWindowPos(),
                    ctrl->GetWindowSize(),
                    wxArtProvider::GetBitmap(ctrl->mStrArtId, wxS("wxART_OTHER_C")),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialogBox")),
      mpCCtrl(ctrl),
      mStrNote(_("Periodic box")) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    mpCMInputPanel->CombinePointer(TypeStaticText, &mStrNote, wxEmptyString, true);
    mpCMInputPanel->FinishSetting(sizer);
    SetSizerAndFit(sizer);
}

PeriodicBoundary_cls::PeriodicBoundary_cls(wxWindow* parent, wxString artId)
    : mpCParent(parent), mStrArtId(artId) {
    mConfList.Add(&mCStandIn, "StandInPeriodicBoundary=", "0");
}

DialogControl_cls* PeriodicBoundary_cls::InitGUI(wxWindow* parent) {
    mpCDialog = new PeriodicBoundaryGUI_cls(this, parent);
    return SetPDialog(mpCDialog);
}

void PeriodicBoundary_cls::UpdateItems(bool flag) {
    (void)flag;
    if (mpCDialog) mpCDialog->mpCMInputPanel->UpdateValues(-3);
}

bool PeriodicBoundary_cls::ReadStrLine(wxString line) { return mConfList.ReadStrLineAll(line); }

wxString PeriodicBoundary_cls::Serialize() const { return mConfList.SerializeAll(); }
