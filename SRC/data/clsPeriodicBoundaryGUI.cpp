// clsPeriodicBoundaryGUI.cpp -- the "Periodic Boundary" tool dialog.
#include "data/clsPeriodicBoundaryGUI.h"

#include <wx/artprov.h>
#include <wx/intl.h>

#include "data/clsPeriodicBoundary.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"

// Builds a dialog whose form edits the controller's box size and base vectors through pointers
// into the controller's own value arrays. The base class is set up from ctrl because mpCCtrl is
// initialised only after it. SetMNum then relies on mpCCtrl, and has to fill the sizer before
// SetSizerAndFit measures it.
PeriodicBoundaryGUI_cls::PeriodicBoundaryGUI_cls(PeriodicBoundary_cls* ctrl, wxWindow* parent)
    : wxDialogEXKey(parent, wxID_ANY, _("Periodic Boundary"), ctrl->GetWindowPos(),
                    ctrl->GetWindowSize(),
                    wxArtProvider::GetBitmap(ctrl->mStrArtId, wxS("wxART_OTHER_C")),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialogBox")),
      mpCCtrl(ctrl) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetMNum(sizer);
    SetSizerAndFit(sizer);
}

void PeriodicBoundaryGUI_cls::SetMNum(wxBoxSizer* sizer) {
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    mpCMInputPanel->mLabelWidth = 120;
    const struct {
        wxString mLabel;
        float* mpValues;
    } groups[] = {
        {_("Box Size"), mpCCtrl->mPeriodicSize.mValue},
        {_("BaseVectorA"), mpCCtrl->mBaseVector[0].mValue},
        {_("BaseVectorB"), mpCCtrl->mBaseVector[1].mValue},
        {_("BaseVectorC"), mpCCtrl->mBaseVector[2].mValue},
    };
    // Four rows per group, in this order, produce the indices of Row_enm: BaseVectorB is the third
    // group, so its group row is 8 and its fields are 9 to 11.
    for (const auto& group : groups) {
        int three = 3;  // read by the group row at its declaration only
        mpCMInputPanel->CombinePointer(TypeBoxSizer, &three, group.mLabel, true);
        for (int k = 0; k < 3; ++k)
            mpCMInputPanel->CombinePointer(TypeFloat, &group.mpValues[k], wxString(), true);
    }
    mpCMInputPanel->FinishSetting(sizer);
    mpCMInputPanel->SetColorForXYZ(ROW_SIZE + 1);
}
