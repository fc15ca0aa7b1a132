/*
 * Paints the main time strip and turns mouse drags on it into changes of the time model. OnPaint
 * leads to UpdateDisplay, which first collects the visible frame spans by data state and then
 * draws them in layers. OnMouse gives the base class the visible span and the present work-area
 * ends before it passes the event on. The Dragging overrides write straight to the model without
 * undo, while the Fix overrides push an undoable command that carries the previous value.
 */
#include "anim/clsTimeCtrlGUI.h"

#include <cmath>
#include <vector>

#include <wx/dcclient.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsTimeCtrl.h"
#include "app/clsMain.h"

namespace {

const wxColour kReadyGreen(0, 255, 0);
// Frame and status bar: the 3D views follow when the drag ends.
constexpr int kDragFrameUpdateBit = 0x8004;

}  // namespace

wxBEGIN_EVENT_TABLE(TimeCtrlGUI_cls, wxPanel)
    EVT_KEY_DOWN(TLPanelBase_cls::OnKeyDown)
    EVT_SIZE(TimeCtrlGUI_cls::OnSize)
    EVT_PAINT(TimeCtrlGUI_cls::OnPaint)
    EVT_MOUSE_EVENTS(TimeCtrlGUI_cls::OnMouse)
wxEND_EVENT_TABLE()

TimeCtrlGUI_cls::TimeCtrlGUI_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos,
                                 wxSize size)
    : TLPanelBase_cls(parent, timeCtrl, id, pos, size, true),
      mpIconSlider(LoadIcon("ICONS/TimeSlider.png")),
      mPenLoaded(wxColour(192, 255, 192), 1, wxPENSTYLE_SOLID) {}

TimeCtrlGUI_cls::~TimeCtrlGUI_cls() { delete mpIconSlider; }

void TimeCtrlGUI_cls::ForceUpdateDisplay() {
    // Refresh only marks the strip as dirty; Update makes the paint happen now instead of at the
    // next pass of the event loop.
    Refresh(false);
    Update();
}

bool TimeCtrlGUI_cls::SetNewIndexDragging() {
    mpCTimeCtrl->SetFrameNative(static_cast<int>(mIndexDrag), kDragFrameUpdateBit);
    return true;
}

bool TimeCtrlGUI_cls::SetNewMinDragging() {
    mpCTimeCtrl->SetWAMinNative(mMinDrag);
    return true;
}

bool TimeCtrlGUI_cls::SetNewMaxDragging() {
    mpCTimeCtrl->SetWAMaxNative(mMaxDrag);
    return true;
}

// The drag has already written mMinDrag to the model, so the value to go back to on undo must come
// in as previous.
void TimeCtrlGUI_cls::SetNewMinFix(int previous) { mpCTimeCtrl->SetWAMinCommand(mMinDrag, previous); }

void TimeCtrlGUI_cls::SetNewMaxFix(int previous) { mpCTimeCtrl->SetWAMaxCommand(mMaxDrag, previous); }

void TimeCtrlGUI_cls::OnSize(wxSizeEvent& event) {
    Refresh(false);
    event.Skip();
}

void TimeCtrlGUI_cls::OnPaint(wxPaintEvent& /*event*/) {
    // wxWidgets needs a wxPaintDC in every paint handler, even when little is drawn.
    wxPaintDC dc(this);
    UpdateDisplay(dc);
}

void TimeCtrlGUI_cls::OnMouse(wxMouseEvent& event) {
    if (mpCTimeCtrl != nullptr) {
        SetRegion(mAAMin, mAAMax);
        SetInitValue(event, mpCTimeCtrl->WAMin.mValue, mpCTimeCtrl->WAMax.mValue);
        ProcMouseEventBase(event);
    }
    event.Skip();
}

wxString TimeCtrlGUI_cls::GetStatusText() const {
    const int memory =
        mpCTimeCtrl != nullptr && mpCTimeCtrl->mpCMain != nullptr ? mpCTimeCtrl->mpCMain->GetUsedTotalMemoryMB() : 0;
    return CNumber_cls::Printf("current Frame=%u+%u/%u: UsedMemoryMB=%d", mFrame, mInterpStep,
                               static_cast<unsigned>(mAnimInterp), memory);
}

void TimeCtrlGUI_cls::UpdateDisplay(wxDC& dc) {
    ClearStrip(dc);
    SetMemberSize(GetClientSize());
    UpdateTLFrame();
    if (mpCTimeCtrl == nullptr) return;
    TimeCtrl_cls* time = mpCTimeCtrl;

    dc.SetPen(*wxTRANSPARENT_PEN);
    DrawWorkingArea(dc, mWAMin, mWAMax, mAAMin, mAAMax);

    // The frames from the work-area start on, one play step wide each. Only
    // those whose span can reach into the window are asked about.
    const long long step = mAnimStep < 1 ? 1 : mAnimStep;
    const long double lo = mAAMin;
    const long double hi = mAAMax;
    struct Span {
        int x0, x1;
    };
    // Frames narrower than a pixel share their outline: each is drawn once.
    auto add = [](std::vector<Span>* spans, const Span& span) {
        if (spans->empty() || spans->back().x0 != span.x0 || spans->back().x1 != span.x1) spans->push_back(span);
    };
    std::vector<Span> ready, loaded, snips;
    // Must run before the tags are read below, so that the marks match the present keys.
    time->UpdateSnippingTag();
    // With both ends equal there is no scale to map frames with, so no spans are collected.
    if (lo != hi) {
        long long first = mWAMin;
        const long double band = mWidth - 2 * mMargin;
        if (band > 0) {
            // The frame at the left window edge, less a step for rounding.
            const long double left = lo - (hi - lo) * mMargin / band - 1 - step;
            // Skips whole steps only, so the spans stay on the grid that starts at WAMin. With lo
            // 100, hi 200, margin 10, band 200 and step 5, left is 89; from a first of 3 that is
            // 17 steps, giving 88.
            if (left > first) first += step * static_cast<long long>(std::floor((left - first) / step));
        }
        const std::vector<bool>& tags = time->mvbSnippingTag;
        for (long long f = first; f < static_cast<long long>(mMaxFrame); f += step) {
            const Span span = {ValueToDevice(f, lo, hi), ValueToDevice(f + step, lo, hi)};
            // Positions grow with f, so nothing after this span can be visible, whereas a span
            // left of the window is merely skipped.
            if (span.x0 > mWidth) break;
            if (span.x1 < 0) continue;
            const int frame = static_cast<int>(f);
            // Ready wins over loaded, so a frame gets one outline colour at most; the key mark is
            // tested separately and can join either.
            if (time->IsTheFrameReady(frame, true))
                add(&ready, span);
            else if (time->IsTheFrameLoaded(frame))
                add(&loaded, span);
            if (static_cast<size_t>(f) < tags.size() && tags[static_cast<size_t>(f)]) add(&snips, span);
        }
    }
    // The transparent brush leaves the work-area band visible inside the outlines. Loaded outlines
    // come after the ready ones and cover them on shared edges.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(kReadyGreen, 1, wxPENSTYLE_SOLID));
    for (const Span& s : ready) dc.DrawRectangle(s.x0, 0, s.x1 - s.x0, mHeight);
    dc.SetPen(mPenLoaded);
    for (const Span& s : loaded) dc.DrawRectangle(s.x0, 0, s.x1 - s.x0, mHeight);
    dc.SetPen(*wxBLACK_PEN);
    for (const Span& s : snips) dc.DrawRectangle(s.x0, mHeight - 2, s.x1 - s.x0, 2);

    DrawWorkingAreaSlider(dc, mWAMin, mWAMax, mAAMin, mAAMax);
    DrawCurrentTime(dc, mAAMin, mAAMax);
    if (mpIconSlider->IsOk()) {
        // During a time drag the knob follows the drag position, otherwise the current frame; 7 is
        // half of its 15 pixels.
        const int x = mDragMode == DRAG_TIME ? mXDrag : mXCurrent;
        dc.DrawBitmap(*mpIconSlider, x - 7, 2, true);
    }
    dc.SetFont(*wxSMALL_FONT);
    dc.SetTextForeground(*wxRED);
    dc.DrawText(GetStatusText(), 10, 0);
}
