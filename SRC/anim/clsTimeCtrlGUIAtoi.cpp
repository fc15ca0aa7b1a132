#include "anim/clsTimeCtrlGUIAtoi.h"

#include <algorithm>

#include <wx/dcclient.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsTimeCtrl.h"
#include "gui/clsAtoiTextCtrl.h"

wxBEGIN_EVENT_TABLE(TimeCtrlGUIAtoi_cls, wxPanel)
    EVT_CHAR(TimeCtrlGUIAtoi_cls::OnChar)
    EVT_PAINT(TimeCtrlGUIAtoi_cls::OnPaint)
wxEND_EVENT_TABLE()

TimeCtrlGUIAtoi_cls::TimeCtrlGUIAtoi_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos,
                                         wxSize size)
    : TLPanelBase_cls(parent, timeCtrl, id, pos, size, false) {
    mpCFrameField = new AtoiTextCtrl_cls(this, ID_FRAME_FIELD, 0, wxDefaultPosition, wxSize(43, -1));
    mpCFrameField->SetRange(0, 99);
    mpCStepField = new AtoiTextCtrl_cls(this, ID_STEP_FIELD, 0, wxPoint(43, 0), wxSize(30, -1));
    mpCStepField->SetRange(0, 0);
}

namespace {

// Rewrites the field only when it shows something else.
void ShowValue(AtoiTextCtrl_cls* field, int value) {
    if (field->wxTextCtrl::GetValue() != CNumber_cls::Printf("%d", value)) field->SetValueInt(value);
}

}  // namespace

void TimeCtrlGUIAtoi_cls::UpdateDisplay() {
    const TimeCtrl_cls* time = mpCTimeCtrl;
    if (time == nullptr) return;
    mpCFrameField->SetRange(0, static_cast<int>(time->MaxFrame.mValue));
    ShowValue(mpCFrameField, time->mFrame);
    mpCStepField->SetRange(0, std::max(0, time->AnimInterp.mValue - 1));
    ShowValue(mpCStepField, time->mInterpStep);
}

void TimeCtrlGUIAtoi_cls::OnPaint(wxPaintEvent& /*event*/) {
    // The fields are refreshed on request (ForceUpdateDisplay), not here: under
    // GTK 3 every redraw of a field is a paint of the strip, and a paint must
    // not overwrite what is being typed.
    wxPaintDC dc(this);
}

void TimeCtrlGUIAtoi_cls::OnChar(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if ((key != WXK_RETURN && key != WXK_SPACE) || mpCTimeCtrl == nullptr) return;
    TimeCtrl_cls* time = mpCTimeCtrl;
    const int frame = mpCFrameField->GetValue();
    if (frame != time->mFrame) time->SetFrameCommand(frame, -1);
    const int step = mpCStepField->GetValue();
    if (step != time->mInterpStep) time->SetInterpStepCommand(step);
}
