// clsTimeCtrlGUITics.h -- the tick ruler of the time strips.
//
// Frame numbers over the active area, with the margins of the other strips
// so that its ticks stand over their frames, and a red line at the current
// frame.
#pragma once

#include "anim/clsTLPanelBase.h"
#include "anim/clsTics.h"

class TimeCtrlGUITics_cls : public TLPanelBase_cls, public Tics_cls {
public:
    TimeCtrlGUITics_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos, wxSize size);

    void ForceUpdateDisplay() override;

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void UpdateDisplay(wxDC& dc);

private:
    wxDECLARE_EVENT_TABLE();
};
