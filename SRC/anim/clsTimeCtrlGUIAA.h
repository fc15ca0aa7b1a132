// clsTimeCtrlGUIAA.h -- the active-area strip.
//
// The strip spans the whole scene, frame 0 to the last frame. It shows the
// work area as a white band, tabs at the ends of the active area (the span
// that the main strip, the tick ruler and the parameter rows show) and the
// current time under a small knob. Dragging a tab or the middle moves the
// active area; dragging the knob moves the current time, with the 3D views
// following at every frame. While a drag is under way the dragged value is
// shown next to the pointer.
#pragma once

#include <wx/bitmap.h>

#include "anim/clsTLPanelBase.h"

class TimeCtrlGUIAA_cls : public TLPanelBase_cls {
public:
    TimeCtrlGUIAA_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos, wxSize size);
    ~TimeCtrlGUIAA_cls() override;

    void ForceUpdateDisplay() override;
    bool SetNewIndexDragging() override;
    bool SetNewMinDragging() override;
    bool SetNewMaxDragging() override;
    void SetNewMinFix(int previous) override;
    void SetNewMaxFix(int previous) override;

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void UpdateDisplay(wxDC& dc);
    // The label next to the pointer while dragging (empty otherwise, and
    // while the whole area moves).
    wxString GetDragLabel() const;
    // Its left end.
    int GetDragLabelX() const;

    wxBitmap* mpIconSlider;  // knob, 9 x 11

private:
    wxDECLARE_EVENT_TABLE();
};
