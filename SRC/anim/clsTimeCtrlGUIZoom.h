// clsTimeCtrlGUIZoom.h -- zoom buttons of the active area.
//
// Zoom out doubles, zoom in halves the active area's distances to the
// current frame, each one undoable step.
#pragma once

#include "anim/clsTLPanelBase.h"

class BitmapPanel_cls;

class TimeCtrlGUIZoom_cls : public TLPanelBase_cls {
public:
    TimeCtrlGUIZoom_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos, wxSize size);

    void ForceUpdateDisplay() override {}

    void OnMouseLZoomIn(wxMouseEvent& event);
    void OnMouseLZoomOut(wxMouseEvent& event);

    BitmapPanel_cls* mpCZoomIn;
    BitmapPanel_cls* mpCZoomOut;

private:
    wxDECLARE_EVENT_TABLE();
};
