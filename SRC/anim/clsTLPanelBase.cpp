/*
 * Maps frames to pixels and back for the time strips, and uses that mapping both to draw them and
 * to drag their regions. Painting copies the time model into fields and records the pixel of the
 * current frame, which a later press is tested against. For the mouse, SetInitValue works out the
 * frame under the pointer and the region's pixels, and ProcMouseEventBase then takes the event
 * through press, release and motion. Motion changes only the drag fields, which go to the subclass
 * through its hooks; the release commits them against the values held at the press.
 */
#include "anim/clsTLPanelBase.h"

#include <algorithm>

#include <wx/filefn.h>
#include <wx/log.h>

#include "anim/clsTimeCtrl.h"
#include "app/clsCommandIds.h"
#include "app/clsResourcePath.h"
#include "app/clsUndoManager.h"
#include "gui/clsWidgetCommon.h"

namespace {

const wxColour kStripGrey(216, 216, 216);
const wxColour kLineGrey(128, 128, 128);
const wxColour kLineRed(255, 0, 0);
// The tabs keep the aquamarine of the classic colour table (the toolkit's
// "AQUAMARINE" is a lighter one now).
const wxColour kTabColour(112, 219, 147);

}  // namespace

// ================================================================ TLPanelGeom_cls

int TLPanelGeom_cls::GetDeviceX(float f) const {
    // For a width of 216 and a margin of 8 the band is 200 pixels wide, so f = 0.5 gives 8 + 100 =
    // 108.
    return ParamDrawBase_cls::ToDevice(mMargin + static_cast<long double>(f) * (mWidth - 2 * mMargin));
}

// ================================================================ TLPanelBase_cls

wxBEGIN_EVENT_TABLE(TLPanelBase_cls, wxPanel)
    EVT_KEY_DOWN(TLPanelBase_cls::OnKeyDown)
wxEND_EVENT_TABLE()

TLPanelBase_cls::TLPanelBase_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos,
                                 wxSize size, bool customBackground)
    : wxPanel(parent, id, pos, size, 0), mpCTimeCtrl(timeCtrl) {
    mMargin = 8;
    SetBackgroundColour(kStripGrey);
    // With this style the toolkit does not erase the background before a paint, so the paint
    // handler has to cover the whole area.
    if (customBackground) SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &TLPanelBase_cls::OnCaptureLost, this);
}

TLPanelBase_cls::~TLPanelBase_cls() {
    // A window must not be destroyed while it still holds the mouse capture, which is the case if
    // the strip goes away in the middle of a drag.
    if (HasCapture()) ReleaseMouse();
}

void TLPanelBase_cls::UpdateTLFrame() {
    const TimeCtrl_cls* time = mpCTimeCtrl;
    if (time == nullptr) return;
    // Negative values are raised to 0 before the cast; -1 would otherwise turn into 4294967295.
    mFrame = static_cast<uint32_t>(std::max(0, time->mFrame));
    mInterpStep = static_cast<uint32_t>(std::max(0, time->mInterpStep));
    mAnimInterp = time->AnimInterp.mValue;
    mMaxFrame = time->MaxFrame.mValue;
    mWAMin = time->WAMin.mValue;
    mWAMax = time->WAMax.mValue;
    mAAMin = time->AAMin.mValue;
    mAAMax = time->AAMax.mValue;
    mAnimStep = time->AnimStep.mValue;
}

int TLPanelBase_cls::ValueToDevice(long double v, long double lo, long double hi) const {
    // An empty range would divide by zero. Otherwise, with width 216 and margin 8, frame 25 of
    // 0..100 lands at 8 + 0.25 x 200 = 58.
    if (lo == hi) return 0;
    return ParamDrawBase_cls::ToDevice(mMargin + (v - lo) / (hi - lo) * (mWidth - 2 * mMargin));
}

void TLPanelBase_cls::CalcDeviceCoordinate(int* x0, int* x1, float a, float b, int lo, int hi) const {
    if (lo == hi) {
        *x0 = 0;
        *x1 = 1;
        return;
    }
    *x0 = ValueToDevice(a, lo, hi);
    *x1 = ValueToDevice(b, lo, hi);
}

int TLPanelBase_cls::GetCoordinate(unsigned frame, unsigned lo, unsigned hi) const {
    if (lo == hi) return mMargin;
    return ValueToDevice(frame, lo, hi);
}

// Inverse of ValueToDevice; the added 0.5 turns the truncation into rounding to the nearest frame.
// With width 216 and range 0..100, x = 59 gives 25.5 + 0.5, so frame 26. The lower limit is 0 and
// not lo: for a range of 50..100 a pointer at x = 0 yields frame 48.
int TLPanelBase_cls::GetFrameFromPosition(int x, unsigned lo, unsigned hi) const {
    const long double band = mWidth - 2 * mMargin;
    // A strip not yet laid out has no band: every pointer is at the start.
    const long double f = band > 0 ? static_cast<long double>(lo) +
                                         (static_cast<long double>(hi) - lo) * (x - mMargin) / band + 0.5L
                                   : static_cast<long double>(lo);
    int frame = ParamDrawBase_cls::ToDevice(f);
    if (frame < 0) frame = 0;
    // Compared as long long because hi is unsigned and may exceed the largest int.
    if (frame > static_cast<long long>(hi)) frame = static_cast<int>(hi);
    return frame;
}

// Has to run before ProcMouseEventBase, since SelectItem and ProcDragging read the frame, region
// and pixels stored here.
void TLPanelBase_cls::SetInitValue(wxMouseEvent& event, unsigned regionMin, unsigned regionMax) {
    mRegionMin = regionMin;
    mRegionMax = regionMax;
    if (mRangeMin == mRangeMax) {
        mFrameMouse = 0;
        mX0 = 0;
        mX1 = 1;
        return;
    }
    mFrameMouse = GetFrameFromPosition(event.GetX(), mRangeMin, mRangeMax);
    CalcDeviceCoordinate(&mX0, &mX1, regionMin, regionMax, mRangeMin, mRangeMax);
}

// ---------------------------------------------------------------- the drag

bool TLPanelBase_cls::SelectItem() {
    const int x = mMouseX;
    mDragMode = DRAG_NONE;
    mIndexDrag = mFrame;
    // The current-time line is tested first, so it wins where it overlaps a tab. Its pixel comes
    // from the last DrawCurrentTime.
    if (mXCurrent - 4 <= x && x <= mXCurrent + 4) {
        mDragMode = DRAG_TIME;
        SetCursor(wxCursor(wxCURSOR_SIZEWE));
    } else {
        // The grips lie outside the region, so even a region of no width has two separate ones:
        // with both ends at pixel 100 the start takes 94..99 and the end 101..106.
        if (mX0 - 6 <= x && x < mX0) mDragMode = DRAG_MIN;
        if (mX1 < x && x <= mX1 + 6) mDragMode = DRAG_MAX;
        if (mDragMode == DRAG_NONE) {
            // The whole region is gripped within 6 pixels of its middle frame, and only where
            // neither tab was hit. The halving drops the fraction: 10..21 has its middle at 15.
            const unsigned middle = (mRegionMin + mRegionMax) / 2;
            const int xm = ValueToDevice(middle, mRangeMin, mRangeMax);
            if (xm - 6 <= x && x <= xm + 6) mDragMode = DRAG_REGION;
        }
        if (mDragMode == DRAG_NONE) return false;
        SetCursor(wxCursor(wxCURSOR_HAND));
    }
    mFramePress = mFrameMouse;
    // Both ends are loaded whichever one is dragged, because each limits the other in
    // ProcDragging.
    mMinPress = mMinDrag = static_cast<int>(mRegionMin);
    mMaxPress = mMaxDrag = static_cast<int>(mRegionMax);
    return true;
}

void TLPanelBase_cls::ProcDragging(bool live) {
    switch (mDragMode) {
        case DRAG_MIN:
            mMinDrag = std::min(mFrameMouse, mMaxDrag);
            break;
        case DRAG_MAX:
            mMaxDrag = std::max(mFrameMouse, mMinDrag);
            break;
        case DRAG_REGION: {
            // The shift is measured from the press and not from the previous event, so nothing
            // accumulates. Region 20..40 pressed at 30 and dragged to 35 becomes 25..45. Each end
            // is held at the range by itself: if the range stops at 42 the result is 25..42, and
            // moving back restores the full length.
            const int d = mFrameMouse - mFramePress;
            mMinDrag = std::max(mMinPress + d, static_cast<int>(mRangeMin));
            mMaxDrag = std::min(mMaxPress + d, static_cast<int>(mRangeMax));
            break;
        }
        case DRAG_TIME:
            if (mpCTimeCtrl == nullptr) break;
            mIndexDrag = static_cast<unsigned>(std::max(0, mpCTimeCtrl->RoundFrame(mFrameMouse)));
            // With Ctrl held the frame command is issued during the motion too, with the frame at
            // the press as its previous value.
            if (live && static_cast<int>(mIndexDrag) != mFramePress)
                mpCTimeCtrl->SetFrameCommand(static_cast<int>(mIndexDrag), mFramePress);
            break;
        default:
            break;
    }
}

void TLPanelBase_cls::ProcReleaseMouse() {
    if (HasCapture()) ReleaseMouse();
    // The null cursor gives the window its default pointer back.
    if (mDragMode != DRAG_NONE) SetCursor(wxNullCursor);
    switch (mDragMode) {
        case DRAG_TIME:
            SetNewIndexFix(mFramePress);
            break;
        case DRAG_MIN:
            SetNewMinFix(mMinPress);
            break;
        case DRAG_MAX:
            SetNewMaxFix(mMaxPress);
            break;
        case DRAG_REGION:
            // Both ends moved: one undo step that brings both back.
            if (mMinDrag != mMinPress || mMaxDrag != mMaxPress) {
                GCUndoList.OpenBlock("");
                SetNewMinFix(mMinPress);
                SetNewMaxFix(mMaxPress);
                GCUndoList.CloseBlock("");
            }
            break;
        default:
            break;
    }
    // Cleared last because the switch needs the mode. A further call, such as a lost capture after
    // the release, then commits nothing.
    mDragMode = DRAG_NONE;
}

bool TLPanelBase_cls::SetNewIndexFix(int previous) {
    if (mpCTimeCtrl == nullptr || static_cast<int>(mIndexDrag) == previous) return false;
    mpCTimeCtrl->SetFrameCommand(static_cast<int>(mIndexDrag), previous);
    return true;
}

void TLPanelBase_cls::ProcMouseEventBase(wxMouseEvent& event) {
    mMouseX = event.GetX();
    if (event.LeftDown()) {
        if (SelectItem()) {
            if (!HasCapture()) CaptureMouse();
        } else {
            WidgetCommon_cls::SendMenuEventToTop(this, ID_DESELECT);
        }
    }
    if (event.LeftUp()) ProcReleaseMouse();
    if (event.Dragging()) ProcDragging(event.ControlDown());
    // After a release the mode is already none, so the hooks below run only for a press or a
    // motion within a drag.
    if (mDragMode == DRAG_NONE) return;
    bool applied = false;
    if (mIndexDrag != mIndexNotified) applied |= SetNewIndexDragging();
    if (static_cast<unsigned>(mMinDrag) != mMinNotified) applied |= SetNewMinDragging();
    if (static_cast<unsigned>(mMaxDrag) != mMaxNotified) applied |= SetNewMaxDragging();
    // The notified values advance only when a hook reports success; a refused change is offered
    // again at the next mouse event.
    if (applied) {
        mIndexNotified = mIndexDrag;
        mMinNotified = static_cast<unsigned>(mMinDrag);
        mMaxNotified = static_cast<unsigned>(mMaxDrag);
    }
}

void TLPanelBase_cls::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/) {
    // Another window took the pointer: the drag ends where it stands.
    ProcReleaseMouse();
    Refresh(false);
}

// ---------------------------------------------------------------- drawing

void TLPanelBase_cls::ClearStrip(wxDC& dc) {
    dc.SetBackground(wxBrush(kStripGrey, wxBRUSHSTYLE_SOLID));
    dc.Clear();
}

// The bitmap is allocated here and not kept, so the caller owns it.
wxBitmap* TLPanelBase_cls::LoadIcon(const wxString& name) {
    const wxString path = ResourcePath_cls::Find(name);
    auto* bitmap = new wxBitmap();
    if (wxFileExists(path)) {
        wxLogNull quiet;  // a damaged file draws no knob rather than a message box
        bitmap->LoadFile(path, wxBITMAP_TYPE_PNG);
    }
    return bitmap;
}

void TLPanelBase_cls::DrawWorkingArea(wxDC& dc, float a, float b, int lo, int hi) {
    dc.SetBrush(*wxWHITE_BRUSH);
    // The pixels go into mX0 and mX1, the fields from which DrawRegionSliderX0X1 places the tabs.
    CalcDeviceCoordinate(&mX0, &mX1, a, b, lo, hi);
    dc.DrawRectangle(mX0, 0, mX1 - mX0, mHeight);
}

void TLPanelBase_cls::DrawWorkingAreaSlider(wxDC& dc, float a, float b, int lo, int hi) {
    CalcDeviceCoordinate(&mX0, &mX1, a, b, lo, hi);
    DrawRegionSliderX0X1(dc);
}

void TLPanelBase_cls::DrawRegionSliderX0X1(wxDC& dc) {
    dc.SetBrush(wxBrush(kTabColour, wxBRUSHSTYLE_SOLID));
    dc.SetPen(*wxBLACK_PEN);
    const int h = mHeight;
    // Offsets from the region's end pixels: the start tab covers -7..-1 and the end tab 0..6, each
    // with its outer top corner lowered by 3 pixels.
    const wxPoint start[4] = {{-1, 0}, {-1, h - 1}, {-7, h - 1}, {-7, 3}};
    const wxPoint end[4] = {{0, 0}, {0, h - 1}, {6, h - 1}, {6, 3}};
    dc.DrawPolygon(4, start, mX0, 0, wxODDEVEN_RULE);
    dc.DrawPolygon(4, end, mX1, 0, wxODDEVEN_RULE);
}

void TLPanelBase_cls::DrawCurrentTime(wxDC& dc, int lo, int hi) {
    // Also stores mXCurrent, the pixel SelectItem tests a press against.
    CalcDeviceCoordinate(&mXCurrent, &mXDrag, mFrame, mIndexDrag, lo, hi);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(kLineGrey, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(mXCurrent, 0, 1, mHeight);
    // An interpolation count below 1 is taken as 1 to keep the division valid. Frame 10 at step 1
    // of 4 puts the red line at 10.25; at step 0 it covers the grey one.
    const long double interp = mAnimInterp < 1 ? 1 : mAnimInterp;
    const long double time = static_cast<long double>(mFrame) + mInterpStep / interp;
    dc.SetPen(wxPen(kLineRed, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(ValueToDevice(time, lo, hi), 0, 1, mHeight);
}

void TLPanelBase_cls::OnKeyDown(wxKeyEvent& event) { WidgetCommon_cls::SendKeyEventToTop(this, event); }
