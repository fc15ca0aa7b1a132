// clsTimeCtrlGUIButtons.h -- the "Kilroy" toggle of the time strips.
//
// One two-picture toggle: while it shows its second picture the parameter
// rows of groups marked shy are hidden.
#pragma once

#include "anim/clsTLPanelBase.h"

class BitmapPanel_cls;

class TimeCtrlGUIButtons_cls : public TLPanelBase_cls {
public:
    TimeCtrlGUIButtons_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos, wxSize size);

    void ForceUpdateDisplay() override {}

    // The toggle was clicked: the time model's Kilroy flag follows its
    // picture, the parameter rows are shown or hidden and the strips repaint.
    void OnMouseLKilroy(wxMouseEvent& event);

    BitmapPanel_cls* mpCKilroy;

private:
    wxDECLARE_EVENT_TABLE();
};
