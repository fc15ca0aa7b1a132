/*
 * Builds a strip of a white spacer and a two-picture toggle, and passes the toggle's state on to
 * the time model when it is clicked.
 */
#include "anim/clsTimeCtrlGUIButtons.h"

#include <wx/sizer.h>

#include "anim/clsParamGUICtrl.h"
#include "anim/clsTimeCtrl.h"
#include "gui/clsBitmapPanel.h"

// No entries: keys pressed here are not shortcuts.
wxBEGIN_EVENT_TABLE(TimeCtrlGUIButtons_cls, wxPanel)
wxEND_EVENT_TABLE()

TimeCtrlGUIButtons_cls::TimeCtrlGUIButtons_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id,
                                               wxPoint pos, wxSize size)
    : TLPanelBase_cls(parent, timeCtrl, id, pos, size, false) {
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* blank = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(57, 16), wxTAB_TRAVERSAL | wxNO_BORDER);
    blank->SetBackgroundColour(wxColour("WHITE"));
    mpCKilroy = new BitmapPanel_cls(this, wxID_ANY, wxPoint(58, 0), wxSize(16, 16));
    mpCKilroy->SetBoarder(2, 2);
    mpCKilroy->AddBitmapStr("wxART_KILROY_HERE");
    mpCKilroy->AddBitmapStr("wxART_KILROY_THERE");
    sizer->Add(blank, 0, wxEXPAND);
    sizer->Add(mpCKilroy, 0, wxEXPAND);
    SetSizer(sizer);
    Fit();
    // Bound once the toggle exists, since its id, assigned through wxID_ANY, limits the handler to
    // events from it.
    Bind(wxEVT_LEFT_UP, &TimeCtrlGUIButtons_cls::OnMouseLKilroy, this, mpCKilroy->GetId());
}

void TimeCtrlGUIButtons_cls::OnMouseLKilroy(wxMouseEvent& /*event*/) {
    TimeCtrl_cls* time = mpCTimeCtrl;
    if (time == nullptr) return;
    // Status 1 is the second picture added. The flag is written before the parameter rows and
    // strips are updated, so both updates run with the new value.
    time->mbKilroy = mpCKilroy->GetStatus() == 1;
    if (time->mpCParamGUICtrl != nullptr) time->mpCParamGUICtrl->HideAndShow();
    time->RefreshGUI();
}
