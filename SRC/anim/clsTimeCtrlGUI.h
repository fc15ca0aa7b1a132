// clsTimeCtrlGUI.h -- the main time strip.
//
// The strip spans the active area of the time model. It shows the work area
// (the play range) as a white band with tabs at its ends, outlines the
// frames from the work-area start on whose data is ready (green) or loaded
// but not yet ready (light green), marks the frames that carry parameter keys
// along its bottom edge, and draws the current-time lines under a knob with
// a status text of the frame, the step and the memory in use. Dragging a tab
// or the middle moves the work area; dragging the knob moves the current
// time (the 3D views follow at the release; with Ctrl held, at every frame).
#pragma once

#include <wx/bitmap.h>
#include <wx/pen.h>

#include "anim/clsTLPanelBase.h"

class TimeCtrlGUI_cls : public TLPanelBase_cls {
public:
    TimeCtrlGUI_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos, wxSize size);
    ~TimeCtrlGUI_cls() override;

    void ForceUpdateDisplay() override;
    bool SetNewIndexDragging() override;
    bool SetNewMinDragging() override;
    bool SetNewMaxDragging() override;
    void SetNewMinFix(int previous) override;
    void SetNewMaxFix(int previous) override;

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    // Paints the strip into the context.
    void UpdateDisplay(wxDC& dc);
    // The text shown at the top left.
    wxString GetStatusText() const;

    wxBitmap* mpIconSlider;  // knob, 15 x 18
    wxPen mPenLoaded;        // outline of loaded frames

private:
    wxDECLARE_EVENT_TABLE();
};
