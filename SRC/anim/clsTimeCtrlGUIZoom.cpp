/*
 * Lays out a zoom-out and a zoom-in button after a narrow white spacer and turns each click into a
 * request to the time model. The two handlers differ only in the flag they pass. The strip keeps
 * no zoom state of its own.
 */
#include "anim/clsTimeCtrlGUIZoom.h"

#include <wx/sizer.h>

#include "anim/clsTimeCtrl.h"
#include "gui/clsBitmapPanel.h"

// No entries: keys pressed here are not shortcuts.
wxBEGIN_EVENT_TABLE(TimeCtrlGUIZoom_cls, wxPanel)
wxEND_EVENT_TABLE()

TimeCtrlGUIZoom_cls::TimeCtrlGUIZoom_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos,
                                         wxSize size)
    : TLPanelBase_cls(parent, timeCtrl, id, pos, size, false) {
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* blank = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(5, 20), wxTAB_TRAVERSAL | wxNO_BORDER);
    blank->SetBackgroundColour(wxColour("WHITE"));
    mpCZoomOut = new BitmapPanel_cls(this, wxID_ANY, wxPoint(5, 0), wxSize(34, 12));
    mpCZoomOut->AddBitmapStr("wxART_ZOOM_OUT");
    mpCZoomOut->SetBoarder(11, 0);  // a square picture in the middle
    // Starts at 39, which is 5 for the spacer plus 34 for the zoom-out button.
    mpCZoomIn = new BitmapPanel_cls(this, wxID_ANY, wxPoint(39, 0), wxSize(34, 12));
    mpCZoomIn->AddBitmapStr("wxART_ZOOM_IN");
    mpCZoomIn->SetBoarder(11, 0);
    sizer->Add(blank, 0, wxEXPAND);
    sizer->Add(mpCZoomOut, 0, wxEXPAND);
    sizer->Add(mpCZoomIn, 0, wxEXPAND);
    SetSizer(sizer);
    Fit();
    // Both handlers are bound on this panel, so the ids keep the two buttons apart.
    Bind(wxEVT_LEFT_UP, &TimeCtrlGUIZoom_cls::OnMouseLZoomIn, this, mpCZoomIn->GetId());
    Bind(wxEVT_LEFT_UP, &TimeCtrlGUIZoom_cls::OnMouseLZoomOut, this, mpCZoomOut->GetId());
}

void TimeCtrlGUIZoom_cls::OnMouseLZoomIn(wxMouseEvent& /*event*/) {
    // true zooms in; without a time model the click does nothing.
    if (mpCTimeCtrl != nullptr) mpCTimeCtrl->ExpandAACommand(true);
}

void TimeCtrlGUIZoom_cls::OnMouseLZoomOut(wxMouseEvent& /*event*/) {
    if (mpCTimeCtrl != nullptr) mpCTimeCtrl->ExpandAACommand(false);
}
