/*
 * Paints the active-area strip, which maps the whole scene to its width, and turns drags on it
 * into changes of the active area or the current frame. It follows the same pattern as the main
 * strip: direct setters during a drag, then one undoable command for an area end. The drag label
 * is read back from the model, so it relies on the Dragging overrides having stored the value
 * before the paint.
 */
#include "anim/clsTimeCtrlGUIAA.h"

#include <wx/dcclient.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsTimeCtrl.h"

namespace {

// Frame, 3D views and status bar: the views follow every step of the drag.
constexpr int kDragFrameUpdateBit = 0x8006;

}  // namespace

wxBEGIN_EVENT_TABLE(TimeCtrlGUIAA_cls, wxPanel)
    EVT_KEY_DOWN(TLPanelBase_cls::OnKeyDown)
    EVT_SIZE(TimeCtrlGUIAA_cls::OnSize)
    EVT_PAINT(TimeCtrlGUIAA_cls::OnPaint)
    EVT_MOUSE_EVENTS(TimeCtrlGUIAA_cls::OnMouse)
wxEND_EVENT_TABLE()

TimeCtrlGUIAA_cls::TimeCtrlGUIAA_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos,
                                     wxSize size)
    : TLPanelBase_cls(parent, timeCtrl, id, pos, size, true),
      mpIconSlider(LoadIcon("ICONS/TimeSliderSmall.png")) {}

TimeCtrlGUIAA_cls::~TimeCtrlGUIAA_cls() { delete mpIconSlider; }

void TimeCtrlGUIAA_cls::ForceUpdateDisplay() {
    Refresh(false);
    Update();
}

bool TimeCtrlGUIAA_cls::SetNewIndexDragging() {
    mpCTimeCtrl->SetFrameNative(static_cast<int>(mIndexDrag), kDragFrameUpdateBit);
    return true;
}

bool TimeCtrlGUIAA_cls::SetNewMinDragging() {
    mpCTimeCtrl->SetAAMinNative(mMinDrag);
    return true;
}

bool TimeCtrlGUIAA_cls::SetNewMaxDragging() {
    mpCTimeCtrl->SetAAMaxNative(mMaxDrag);
    return true;
}

// The model already holds the dragged end, so previous supplies the value that undo restores.
void TimeCtrlGUIAA_cls::SetNewMinFix(int previous) { mpCTimeCtrl->SetAAMinCommand(mMinDrag, previous); }

void TimeCtrlGUIAA_cls::SetNewMaxFix(int previous) { mpCTimeCtrl->SetAAMaxCommand(mMaxDrag, previous); }

void TimeCtrlGUIAA_cls::OnSize(wxSizeEvent& event) {
    Refresh(false);
    event.Skip();
}

void TimeCtrlGUIAA_cls::OnPaint(wxPaintEvent& /*event*/) {
    wxPaintDC dc(this);
    UpdateDisplay(dc);
}

void TimeCtrlGUIAA_cls::OnMouse(wxMouseEvent& event) {
    if (mpCTimeCtrl != nullptr) {
        // The region is the full scene and not the active area, because the tabs dragged here are
        // the ends of the active area itself.
        SetRegion(0, mpCTimeCtrl->MaxFrame.mValue);
        SetInitValue(event, mpCTimeCtrl->AAMin.mValue, mpCTimeCtrl->AAMax.mValue);
        ProcMouseEventBase(event);
    }
    event.Skip();
}

wxString TimeCtrlGUIAA_cls::GetDragLabel() const {
    // Without mouse capture no drag is under way, so a leftover drag mode must not bring up a
    // label.
    if (!HasCapture() || mpCTimeCtrl == nullptr) return wxString();
    // The time model holds the dragged value: the drag applies it at once.
    switch (mDragMode) {
        case DRAG_MAX: return CNumber_cls::Printf("%u", mpCTimeCtrl->AAMax.mValue);
        case DRAG_TIME: return CNumber_cls::Printf("%u", static_cast<unsigned>(mpCTimeCtrl->mFrame));
        case DRAG_MIN: return CNumber_cls::Printf("%u", mpCTimeCtrl->AAMin.mValue);
        default: return wxString();
    }
}

// With a width of 1000, a pointer at 700 puts the label at 715, while one at 800 puts it at 775,
// which keeps it off the right edge.
int TimeCtrlGUIAA_cls::GetDragLabelX() const {
    // Near the right end the label stands left of the pointer.
    return mMouseX > 0.7 * mWidth ? mMouseX + 15 - 40 : mMouseX + 15;
}

void TimeCtrlGUIAA_cls::UpdateDisplay(wxDC& dc) {
    ClearStrip(dc);
    SetMemberSize(GetClientSize());
    UpdateTLFrame();
    dc.SetPen(*wxTRANSPARENT_PEN);
    // The band shows the work area but the tabs below mark the active area; both use the scale 0
    // to mMaxFrame, so they can be compared directly.
    DrawWorkingArea(dc, mWAMin, mWAMax, 0, mMaxFrame);
    DrawWorkingAreaSlider(dc, mAAMin, mAAMax, 0, mMaxFrame);
    DrawCurrentTime(dc, 0, mMaxFrame);
    if (mpIconSlider->IsOk()) {
        // The knob follows the drag position during a time drag; 4 centres its 9 pixels on the
        // time line.
        const int x = mDragMode == DRAG_TIME ? mXDrag : mXCurrent;
        dc.DrawBitmap(*mpIconSlider, x - 4, 2, true);
    }
    const wxString label = GetDragLabel();
    if (!label.empty()) {
        dc.SetFont(*wxNORMAL_FONT);
        dc.SetTextForeground(*wxRED);
        dc.DrawText(label, GetDragLabelX(), 0);
    }
}
