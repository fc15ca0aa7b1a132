// clsTimeCtrlGUIAtoi.h -- the frame and interpolation-step fields.
//
// Two integer fields show the current frame (0 to the last frame) and the
// interpolation step (0 to AnimInterp - 1); a value committed in either
// (Enter, Tab, Space or leaving the field, clamped to its range) becomes an
// undoable change of the time model when it differs from the current one.
// The time model's timeline refresh shows its values in the fields.
#pragma once

#include "anim/clsTLPanelBase.h"

class AtoiTextCtrl_cls;

class TimeCtrlGUIAtoi_cls : public TLPanelBase_cls {
public:
    // Window ids of the two fields.
    enum { ID_FRAME_FIELD = 6533, ID_STEP_FIELD = 6534 };

    TimeCtrlGUIAtoi_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos, wxSize size);

    void ForceUpdateDisplay() override { UpdateDisplay(); }
    // Shows the time model's frame and step with their ranges.
    void UpdateDisplay();

    void OnChar(wxKeyEvent& event);
    void OnPaint(wxPaintEvent& event);

    AtoiTextCtrl_cls* mpCFrameField;
    AtoiTextCtrl_cls* mpCStepField;

private:
    wxDECLARE_EVENT_TABLE();
};
