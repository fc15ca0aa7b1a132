/*
 * Builds the window's lower half from controls that belong to the time model and from a parameter
 * timeline of its own, then forwards refreshes, resizes and keys. The constructor does the wiring:
 * strips first, then the timeline, then the scroll strip that drives it. Without a frame or time
 * model the strip rows are left out and the timeline fills the column.
 */
#include "app/clsBtmHalfPanel.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "anim/clsParamGUICtrl.h"
#include "anim/clsParametersPanel.h"
#include "anim/clsTimeCtrl.h"
#include "anim/clsTimeCtrlGUI.h"
#include "anim/clsTimeCtrlGUIAA.h"
#include "anim/clsTimeCtrlGUIAtoi.h"
#include "anim/clsTimeCtrlGUIButtons.h"
#include "anim/clsTimeCtrlGUITics.h"
#include "anim/clsTimeCtrlGUIZoom.h"
#include "app/clsFrameMain.h"
#include "gui/clsFontProvider.h"
#include "gui/clsWidgetCommon.h"

BtmHalfPanel_cls::BtmHalfPanel_cls(wxWindow* parent, FrameMain_cls* frame)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      mpCFrameMain(frame) {
    Bind(wxEVT_KEY_DOWN, &BtmHalfPanel_cls::OnKeyDown, this);
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);

    TimeCtrl_cls* time = frame != nullptr ? frame->GetPCTimeCtrl() : nullptr;
    // Must run before the rows below, which read the strip pointers from the time model.
    if (time != nullptr) time->InstantiateGUIA(this);
    mpCParamGUICtrl = new ParamGUICtrl_cls(frame != nullptr ? frame->mpCMain : nullptr, this,
                                           wxID_ANY, wxDefaultPosition, wxDefaultSize);

    if (time != nullptr) {
        wxBoxSizer* row1 = new wxBoxSizer(wxHORIZONTAL);
        // In each row the left control keeps its own width and the right one, with proportion 1,
        // takes the rest.
        row1->Add(time->mpCTimeCtrlGUIZoom, 0, wxEXPAND);
        row1->Add(time->mpCTimeCtrlGUIAA, 1, wxEXPAND);
        wxBoxSizer* row2 = new wxBoxSizer(wxHORIZONTAL);
        row2->Add(time->mpCTimeCtrlGUIButtons, 0, wxEXPAND);
        row2->Add(time->mpCTimeCtrlGUITics, 1, wxEXPAND);
        wxBoxSizer* row3 = new wxBoxSizer(wxHORIZONTAL);
        row3->Add(time->mpCTimeCtrlGUIAtoi, 0, wxEXPAND);
        row3->Add(time->mpCTimeCtrlGUI, 1, wxEXPAND);
        column->Add(row1, 0, wxEXPAND);
        column->Add(row2, 0, wxEXPAND);
        column->Add(row3, 0, wxEXPAND);
    }
    // The only item with a vertical proportion, so it gets all height the rows leave.
    column->Add(mpCParamGUICtrl, 1, wxEXPAND);
    // A spacer without height that keeps the column at least 228 pixels wide.
    column->Add(228, 0);

    mpCScrollStrip = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition,
                                          wxSize(FontProvider_cls::GetScrollBarWidth(), -1),
                                          wxVSCROLL | wxALWAYS_SHOW_SB);
    // Scrolling the strip moves the timeline's contents instead of its own, so both windows must
    // exist by now.
    mpCScrollStrip->SetTargetWindow(mpCParamGUICtrl);
    mpCParamGUICtrl->mpCScrolledWindow = mpCScrollStrip;
    // No horizontal scrolling; vertically 140 units of 1 pixel, so scroll positions are pixels.
    mpCScrollStrip->SetScrollbars(0, 1, 0, 140, 0, 0);

    sizer->Add(column, 1, wxEXPAND);
    sizer->Add(mpCScrollStrip, 0, wxEXPAND);
    SetSizer(sizer);
}

void BtmHalfPanel_cls::RecheckSize() { mpCParamGUICtrl->RecheckSize(); }

void BtmHalfPanel_cls::RefreshTLPanels() {
    // Runs before the repaint so that the rows draw with the updated values.
    ParametersPanel_cls::SetDoubleIndex();
    mpCParamGUICtrl->RefreshPanels();
}

void BtmHalfPanel_cls::OnKeyDown(wxKeyEvent& event) {
    // Shortcuts work while the focus is in the lower half: the main window
    // handles the key once the current event is done.
    WidgetCommon_cls::SendKeyEventToTop(this, event);
}
