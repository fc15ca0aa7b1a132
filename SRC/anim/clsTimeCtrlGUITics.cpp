/*
 * Paints the ruler by one path: resizing and forced updates invalidate the panel, and the paint
 * handler then draws everything from the current frame and active area.
 */
#include "anim/clsTimeCtrlGUITics.h"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(TimeCtrlGUITics_cls, wxPanel)
    EVT_KEY_DOWN(TLPanelBase_cls::OnKeyDown)
    EVT_SIZE(TimeCtrlGUITics_cls::OnSize)
    EVT_PAINT(TimeCtrlGUITics_cls::OnPaint)
wxEND_EVENT_TABLE()

TimeCtrlGUITics_cls::TimeCtrlGUITics_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos,
                                         wxSize size)
    : TLPanelBase_cls(parent, timeCtrl, id, pos, size, true) {}

void TimeCtrlGUITics_cls::ForceUpdateDisplay() {
    Refresh(false);
    // Paints the invalidated panel at once instead of waiting for the event loop.
    Update();
}

void TimeCtrlGUITics_cls::OnSize(wxSizeEvent& event) {
    Refresh(false);
    event.Skip();
}

void TimeCtrlGUITics_cls::OnPaint(wxPaintEvent& /*event*/) {
    wxPaintDC dc(this);
    UpdateDisplay(dc);
}

void TimeCtrlGUITics_cls::UpdateDisplay(wxDC& dc) {
    UpdateTLFrame();
    const wxSize size = GetClientSize();
    SetMemberSize(size);
    SetParameter(size, static_cast<float>(mAAMin), static_cast<float>(mAAMax), mMargin);
    DrawTics(dc);
    dc.SetPen(wxPen(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Drawn after the ticks so that the line stays on top; a rectangle 1 pixel wide comes out as a
    // vertical line.
    dc.DrawRectangle(TLPanelBase_cls::ValueToDevice(mFrame, mAAMin, mAAMax), 0, 1, mHeight);
}
