// clsSliderEX.cpp -- the sliders of the form rows.
#include "gui/clsSliderEX.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <wx/utils.h>

#include "app/clsUndoManager.h"

namespace {

// steps * value truncated toward zero, inside min .. max; false for a value
// that is not a number. The product is formed in double, so a float value
// keeps its exact binary value (0.29f is 0.2899999917..., times 100 is
// 28.99999917..., position 28).
bool TruncatedPosition(double product, int minValue, int maxValue, int* pPosition) {
    if (std::isnan(product)) return false;
    const double truncated = std::trunc(product);
    if (truncated <= static_cast<double>(minValue))
        *pPosition = minValue;
    else if (truncated >= static_cast<double>(maxValue))
        *pPosition = maxValue;
    else
        *pPosition = static_cast<int>(truncated);
    return true;
}

// Id of the drag watch timer; its events go to the slider alone. A fixed id
// takes nothing from the toolkit's pool of automatic ids.
constexpr int kDragWatchTimerId = 1;

bool AnyMouseButtonDown() {
    return wxGetMouseState().ButtonIsDown(wxMOUSE_BTN_ANY);
}

}  // namespace

// ---------------------------------------------------------------------------
// wxSliderEX

wxSliderEX::wxSliderEX(wxWindow* parent, int id, int value, int minValue, int maxValue,
                       const wxPoint& pos, const wxSize& size, long style,
                       const wxValidator& validator, const wxString& name)
    : wxSlider(parent, id, value, minValue, maxValue, pos, size, style, validator, name) {
    Bind(wxEVT_KEY_DOWN, &wxSliderEX::OnKeyDown, this, GetId());
}

void wxSliderEX::OnKeyDown(wxKeyEvent& event) {
    // Not skipped: the thumb never moves by keys, the parent acts instead.
    // Tab moves the focus on; GTK shows it to the focused control first, so
    // forwarding it would keep the focus here for good.
    if (!NavigateOnTab(event)) ProcessKeyEvent(event);
}

// ---------------------------------------------------------------------------
// SliderInt_cls

SliderInt_cls::SliderInt_cls(wxWindow* parent, int id, int value, int minValue, int maxValue,
                             wxPoint pos, wxSize size)
    : wxSliderEX(parent, id, value, std::min(minValue, maxValue), std::max(minValue, maxValue),
                 pos, size, 0, wxDefaultValidator, "slider"),
      mRangeMin(std::min(minValue, maxValue)),
      mRangeMax(std::max(minValue, maxValue)),
      mbDragging(false),
      mDragWatch(this, kDragWatchTimerId),
      mQuietChecks(0) {
    SetPageSize(1);
    Bind(wxEVT_SCROLL_CHANGED, &SliderInt_cls::OnScrollChanged, this, GetId());
    Bind(wxEVT_SCROLL_THUMBTRACK, &SliderInt_cls::OnThumbTrack, this, GetId());
    Bind(wxEVT_SCROLL_THUMBRELEASE, &SliderInt_cls::OnThumbRelease, this, GetId());
    // Fallbacks for drags the toolkit ends without a thumb release.
    Bind(wxEVT_LEFT_UP, &SliderInt_cls::OnMouseUp, this);
    Bind(wxEVT_MIDDLE_UP, &SliderInt_cls::OnMouseUp, this);
    Bind(wxEVT_RIGHT_UP, &SliderInt_cls::OnMouseUp, this);
    Bind(wxEVT_TIMER, &SliderInt_cls::OnDragWatch, this, kDragWatchTimerId);
}

SliderInt_cls::~SliderInt_cls() {
    mDragWatch.Stop();
    EndDrag();
}

void SliderInt_cls::SetValueInt(int value) { SetValue(value); }

int SliderInt_cls::ClampPosition(int position) const {
    if (mRangeMin == 0 && mRangeMax == 0) return position;
    if (position < mRangeMin) position = mRangeMin;
    if (position > mRangeMax) position = mRangeMax;
    return position;
}

void SliderInt_cls::ApplyClamp(wxScrollEvent& event) {
    const int clamped = ClampPosition(GetValue());
    if (clamped != GetValue()) SetValue(clamped);
    if (event.GetPosition() != clamped) event.SetPosition(clamped);
}

void SliderInt_cls::BeginDrag() {
    mQuietChecks = 0;
    if (mbDragging) return;
    GCUndoList.OpenBlock(wxString());
    mbDragging = true;
    mDragWatch.Start(kDragWatchMilliseconds);
}

void SliderInt_cls::EndDrag() {
    if (!mbDragging) return;
    mbDragging = false;
    mDragWatch.Stop();
    GCUndoList.CloseBlock(wxString());
}

void SliderInt_cls::EndDragIfButtonsUp() {
    if (mbDragging && !AnyMouseButtonDown()) EndDrag();
}

void SliderInt_cls::OnThumbTrack(wxScrollEvent& event) {
    BeginDrag();
    ApplyClamp(event);
    // The form writes its variable inside the block.
    event.Skip();
}

void SliderInt_cls::OnThumbRelease(wxScrollEvent& event) {
    event.Skip();
    // Closed before the form reads the row back with the final flag, so a
    // write made then is an undo step of its own. A release without a block
    // of this slider closes nothing.
    EndDrag();
}

void SliderInt_cls::OnScrollChanged(wxScrollEvent& event) {
    // A change that is not part of a drag (page click, wheel) ends a drag
    // whose release never came.
    EndDrag();
    ApplyClamp(event);
    event.Skip();
    // The parent hears of the change once, by the queued copy (which carries
    // this slider's id), not also by the original propagating upwards.
    if (wxWindow* parent = GetParent()) parent->GetEventHandler()->AddPendingEvent(event);
    event.StopPropagation();
}

void SliderInt_cls::OnMouseUp(wxMouseEvent& event) {
    event.Skip();
    // The toolkit sends the thumb release (if any) while it handles this
    // button release; look once it is done.
    if (mbDragging) CallAfter(&SliderInt_cls::EndDragIfButtonsUp);
}

void SliderInt_cls::OnDragWatch(wxTimerEvent& /*event*/) {
    if (!mbDragging) {
        mDragWatch.Stop();
        return;
    }
    if (AnyMouseButtonDown()) {
        mQuietChecks = 0;
        return;
    }
    // Several checks in a row, so that a release still waiting in the event
    // queue is handled first.
    if (++mQuietChecks >= kDragWatchQuietChecks) EndDrag();
}

// ---------------------------------------------------------------------------
// SliderFloat_cls

SliderFloat_cls::SliderFloat_cls(wxWindow* parent, int id, int value, int minValue, int maxValue,
                                 int steps, wxPoint pos, wxSize size)
    : SliderInt_cls(parent, id, value, minValue, maxValue, pos, size),
      mSteps(steps < 1 ? 1 : steps) {}

SliderFloat_cls::~SliderFloat_cls() = default;

void SliderFloat_cls::SetValueFloat(float value) {
    int position = 0;
    if (TruncatedPosition(static_cast<double>(mSteps) * static_cast<double>(value), GetMin(),
                          GetMax(), &position))
        SetValue(position);
}

float SliderFloat_cls::GetValueFloat() const {
    return static_cast<float>(GetValue()) / static_cast<float>(mSteps);
}

// ---------------------------------------------------------------------------
// SliderDouble_cls

SliderDouble_cls::SliderDouble_cls(wxWindow* parent, int id, int value, int minValue,
                                   int maxValue, int steps, wxPoint pos, wxSize size)
    : SliderInt_cls(parent, id, value, minValue, maxValue, pos, size),
      mSteps(steps < 1 ? 1 : steps) {}

SliderDouble_cls::~SliderDouble_cls() = default;

void SliderDouble_cls::SetValueDouble(double value) {
    int position = 0;
    if (TruncatedPosition(static_cast<double>(mSteps) * value, GetMin(), GetMax(), &position))
        SetValue(position);
}

double SliderDouble_cls::GetValueDouble() const {
    return static_cast<double>(GetValue()) / static_cast<double>(mSteps);
}
