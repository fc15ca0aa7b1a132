// clsDualSlider.cpp -- the two-thumb slider of the dual-slider form rows.
#include "gui/clsDualSlider.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/intl.h>
#include <wx/pen.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "CONFITEM/clsCNumber.h"
#include "app/clsUndoManager.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputDialog.h"
#include "gui/clsMultiInputPanel.h"

namespace {

// Pixel coordinates are kept within this distance of the window, so that
// positions far outside the scale give sane drawing coordinates.
constexpr double kPixelLimit = 1.0e6;

// Id of the drag watch timer; its events go to the slider alone. A fixed id
// takes nothing from the toolkit's pool of automatic ids.
constexpr int kDragWatchTimerId = 1;

double ClampDouble(double value, double low, double high) {
    return value < low ? low : (value > high ? high : value);
}

// steps * value as a position: truncated toward zero, except that a product
// lying within single-precision rounding of a whole number counts as that
// number (values typed into the single-precision fields of the value dialog,
// or stored from them, would otherwise lose a position: 0.29f * 100 is
// 28.9999992). Limited to the int range. False for a product that is not a
// number.
bool ProductToPosition(double product, int* pPosition) {
    if (std::isnan(product)) return false;
    const double nearest = std::round(product);
    const double tolerance = 4.0 * FLT_EPSILON * std::max(1.0, std::fabs(product));
    const double whole =
        std::fabs(product - nearest) <= tolerance ? nearest : std::trunc(product);
    *pPosition = static_cast<int>(
        ClampDouble(whole, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    return true;
}

}  // namespace

DualSlider_cls::DualSlider_cls(wxWindow* parent, InputItem_cls* pInputItem, int id, int pos0,
                               int pos1, int rangeMin, int rangeMax, wxPoint pos, wxSize size)
    : wxPanel(),
      mbShowValue(0),
      mThumbCount(2),
      mpCInputItem(pInputItem),
      mWidth(0),
      mHeight(0),
      mSelectedThumb(-1),
      mbDragging(false),
      mPos{pos0, pos1},
      mRangeMin(rangeMin),
      mRangeMax(rangeMax),
      mSteps(1),
      mbBlockOpen(false),
      mDragWatch(this, kDragWatchTimerId),
      mQuietChecks(0) {
    // The paint handler clears the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, wxBORDER_NONE, wxASCII_STR(wxPanelNameStr));
    SetBackgroundColour(wxColour(wxT("WHEAT")));
    const wxSize client = GetClientSize();
    mWidth = client.GetWidth();
    mHeight = client.GetHeight();

    // Key-downs end here: not acted on, not forwarded.
    Bind(wxEVT_KEY_DOWN, &DualSlider_cls::OnKeyDown, this, GetId());
    Bind(wxEVT_PAINT, &DualSlider_cls::OnPaint, this);
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
          wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK,
          wxEVT_AUX1_DOWN, wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK, wxEVT_AUX2_DOWN, wxEVT_AUX2_UP,
          wxEVT_AUX2_DCLICK, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW,
          wxEVT_MOUSEWHEEL})
        Bind(type, &DualSlider_cls::OnMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &DualSlider_cls::OnCaptureLost, this);
    Bind(wxEVT_TIMER, &DualSlider_cls::OnDragWatch, this, kDragWatchTimerId);
}

DualSlider_cls::~DualSlider_cls() {
    mDragWatch.Stop();
    if (HasCapture()) ReleaseMouse();
    mbDragging = false;
    mSelectedThumb = -1;
    CloseDragBlock();
}

// ---------------------------------------------------------------------------
// Values and mappings

void DualSlider_cls::SetRangeSliderWrapperDouble(int rangeMin, int rangeMax, int steps) {
    mRangeMin = rangeMin;
    mRangeMax = rangeMax;
    mSteps = steps < 1 ? 1 : steps;
}

void DualSlider_cls::SetValueDouble(double value0, double value1) {
    const double values[2] = {value0, value1};
    for (int i = 0; i < 2; ++i) {
        int position = 0;
        if (ProductToPosition(static_cast<double>(mSteps) * values[i], &position))
            mPos[i] = position;
    }
    Refresh(false);
}

double DualSlider_cls::GetValue(int index) const {
    if (index != 0 && index != 1) return 0.0;
    return static_cast<double>(mPos[index]) / static_cast<double>(mSteps);
}

bool DualSlider_cls::HasScale() const {
    return mWidth > 2 * kMargin && mRangeMax != mRangeMin;
}

int DualSlider_cls::GetSliderPosition(int position) const {
    if (!HasScale()) return kMargin;
    const double span = static_cast<double>(mRangeMax) - static_cast<double>(mRangeMin);
    const double x = (static_cast<double>(position) - static_cast<double>(mRangeMin)) / span *
                         static_cast<double>(mWidth - 2 * kMargin) +
                     kMargin;
    return static_cast<int>(std::trunc(ClampDouble(x, -kPixelLimit, kPixelLimit)));
}

int DualSlider_cls::GetValueFromPos(int x) const {
    if (!HasScale()) return mRangeMin;
    const double span = static_cast<double>(mRangeMax) - static_cast<double>(mRangeMin);
    const double position =
        std::trunc((static_cast<double>(x) - kMargin) / static_cast<double>(mWidth - 2 * kMargin) *
                       span +
                   static_cast<double>(mRangeMin));
    // Kept between the two ends, whichever of them is the larger.
    const double low = static_cast<double>(std::min(mRangeMin, mRangeMax));
    const double high = static_cast<double>(std::max(mRangeMin, mRangeMax));
    return static_cast<int>(ClampDouble(position, low, high));
}

wxString DualSlider_cls::GetLabelText(int index) const {
    if (index != 0 && index != 1) return wxString();
    if (mbShowValue) return CNumber_cls::Printf("%0.2f", GetValue(index));
    return CNumber_cls::Printf("%d", mPos[index]);
}

// ---------------------------------------------------------------------------
// Painting

void DualSlider_cls::OnPaint(wxPaintEvent& event) {
    {
        wxPaintDC dc(this);
        Draw(dc);
    }
    event.Skip();
}

void DualSlider_cls::Draw(wxDC& dc) {
    dc.SetBackground(wxBrush(wxColour(191, 216, 216), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    const wxSize client = GetClientSize();
    mWidth = client.GetWidth();
    mHeight = client.GetHeight();
    const int w = mWidth;

    if (w > 2 * kMargin) {
        // Groove.
        dc.SetPen(*wxGREY_PEN);
        dc.SetBrush(*wxGREY_BRUSH);
        dc.DrawRectangle(kMargin, 7, w - 2 * kMargin, 3);
        dc.SetPen(*wxLIGHT_GREY_PEN);
        dc.DrawRectangle(kMargin + 1, 8, w - 2 * kMargin - 1, 2);
    }

    if (HasScale()) {
        // Ticks at the whole values 0, 1, ... up to the right end.
        const int lastTick = mRangeMax / mSteps;
        if (lastTick >= 0) {
            dc.SetPen(*wxGREY_PEN);
            dc.SetBrush(*wxWHITE_BRUSH);
            // Only the ticks that can land in the window are visited.
            const double span = static_cast<double>(mRangeMax) - mRangeMin;
            auto valueAt = [&](double x) {
                return ((x - kMargin) / (w - 2.0 * kMargin) * span + mRangeMin) / mSteps;
            };
            const double a = valueAt(-2.0), b = valueAt(w + 2.0);
            const double first = std::max(0.0, std::floor(std::min(a, b)));
            const double last =
                std::min(static_cast<double>(lastTick), std::ceil(std::max(a, b)));
            if (first <= last) {
                const int firstTick = static_cast<int>(first);
                const int endTick = static_cast<int>(last);
                if (static_cast<double>(endTick) - firstTick > 4.0 * w) {
                    // Denser than one tick a pixel: one strip covers them.
                    const int x0 = GetSliderPosition(firstTick * mSteps);
                    const int x1 = GetSliderPosition(endTick * mSteps);
                    dc.DrawRectangle(std::min(x0, x1) - 1, 7, std::abs(x1 - x0) + 3, 3);
                } else {
                    for (long long i = firstTick; i <= endTick; ++i)
                        dc.DrawRectangle(GetSliderPosition(static_cast<int>(i) * mSteps) - 1, 7,
                                         3, 3);
                }
            }
        }

        const bool enabled = IsEnabled();
        const int thumbs = std::min(mThumbCount, 2);
        static const wxPoint kTriangle[3] = {wxPoint(0, 0), wxPoint(-5, 10), wxPoint(5, 10)};
        for (int i = 0; i < thumbs; ++i) {
            if (enabled) {
                dc.SetPen(i == mSelectedThumb ? *wxRED_PEN : *wxBLACK_PEN);
                dc.SetBrush(i == 0 ? *wxBLACK_BRUSH : *wxWHITE_BRUSH);
            } else {
                dc.SetPen(*wxGREY_PEN);
                dc.SetBrush(*wxGREY_BRUSH);
            }
            dc.DrawPolygon(3, kTriangle, GetSliderPosition(mPos[i]), 8, wxODDEVEN_RULE);
        }

        dc.SetFont(*wxSMALL_FONT);
        for (int i = 0; i < thumbs; ++i) {
            const int x = GetSliderPosition(mPos[i]);
            const int textX = x > w / 2 ? x - 32 : x + 8;
            if (!enabled)
                dc.SetTextForeground(wxColour(128, 128, 128));
            else
                dc.SetTextForeground(i == mSelectedThumb ? *wxRED : *wxBLACK);
            dc.DrawText(GetLabelText(i), textX, 8);
        }
    }
}

// ---------------------------------------------------------------------------
// Mouse and keys

void DualSlider_cls::OnMouse(wxMouseEvent& event) {
    // The mouse handed back after a drag ended elsewhere is not kept.
    if (!mbDragging && HasCapture()) ReleaseMouse();

    if (event.LeftDClick()) CreateKeyDLG(event.GetX(), event.GetY());

    if (event.LeftDown()) {
        // A drag whose button release never arrived ends first.
        if (mbDragging) EndDrag();
        mSelectedThumb = -1;
        if (HasScale()) {
            const int thumbs = std::min(mThumbCount, 2);
            for (int i = 0; i < thumbs; ++i)
                if (std::abs(event.GetX() - GetSliderPosition(mPos[i])) <= kGrabDistance)
                    mSelectedThumb = i;  // thumb 1 wins when both qualify
        }
        if (mSelectedThumb != -1) {
            CaptureMouse();
            mbDragging = true;
            mQuietChecks = 0;
            mDragWatch.Start(kDragWatchMilliseconds);
        }
    }

    if (event.Dragging() && mSelectedThumb != -1 && HasScale()) {
        const int position = GetValueFromPos(event.GetX());
        if (position != mPos[mSelectedThumb]) {
            mPos[mSelectedThumb] = position;
            if (event.ShiftDown()) {
                // Written at once; the whole drag stays one undo step.
                OpenDragBlock();
                QueueRelease();
            }
        }
    }

    if (event.LeftUp() && mbDragging) EndDrag();

    event.Skip();
    Refresh(false);
}

void DualSlider_cls::DoEnable(bool enable) {
    wxPanel::DoEnable(enable);
    if (!enable && mbDragging) EndDrag();
}

void DualSlider_cls::OnKeyDown(wxKeyEvent& /*event*/) {
    // Not skipped and not forwarded: keys have no effect on the slider.
}

void DualSlider_cls::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/) {
    // The grab was taken away: the drag ends where the thumb stands.
    if (mbDragging) EndDrag();
    Refresh(false);
}

void DualSlider_cls::OnDragWatch(wxTimerEvent& /*event*/) {
    if (mbDragging) {
        if (!IsEnabled() || !IsShownOnScreen()) {
            EndDrag();
            Refresh(false);
        } else if (wxGetMouseState().LeftIsDown()) {
            mQuietChecks = 0;
        } else if (++mQuietChecks >= kDragWatchQuietChecks) {
            // The button came up where this slider did not see it (another
            // window of the program took the mouse meanwhile).
            EndDrag();
            Refresh(false);
        }
        return;
    }
    // After such a drag the toolkit hands the mouse back to this slider once
    // the other window lets it go: give it up then.
    if (HasCapture()) ReleaseMouse();
    if (!HasCapture() && wxWindow::GetCapture() == nullptr) mDragWatch.Stop();
}

void DualSlider_cls::EndDrag() {
    mQuietChecks = 0;
    if (HasCapture()) ReleaseMouse();
    // Still watched while another window holds the mouse, which the toolkit
    // hands back to this slider when that window releases it.
    if (wxWindow::GetCapture() == nullptr) mDragWatch.Stop();
    QueueRelease();
    mbDragging = false;
    mSelectedThumb = -1;
    if (!mbBlockOpen) return;
    // The block closes once the parent has handled the release queued above.
    wxWindow* parent = GetParent();
    if (parent == nullptr) {
        CloseDragBlock();
        return;
    }
    wxWeakRef<DualSlider_cls> self(this);
    parent->GetEventHandler()->CallAfter([self]() {
        if (self) self->CloseDragBlock();
    });
}

void DualSlider_cls::QueueRelease() {
    wxWindow* parent = GetParent();
    if (parent == nullptr) return;
    const int position = mSelectedThumb >= 0 ? mPos[mSelectedThumb] : mPos[0];
    wxScrollEvent release(wxEVT_SCROLL_THUMBRELEASE, GetId(), position, wxHORIZONTAL);
    release.SetEventObject(this);
    parent->GetEventHandler()->AddPendingEvent(release);
}

void DualSlider_cls::OpenDragBlock() {
    if (mbBlockOpen || mpCInputItem == nullptr) return;
    if (mpCInputItem->mUndoMode == UndoModeDirect) return;
    GCUndoList.OpenBlock(wxString());
    mbBlockOpen = true;
}

void DualSlider_cls::CloseDragBlock() {
    if (!mbBlockOpen) return;
    mbBlockOpen = false;
    GCUndoList.CloseBlock(wxString());
}

// ---------------------------------------------------------------------------
// Value dialog

void DualSlider_cls::CreateKeyDLG(int x, int y) {
    // A double click starts with a press that may have grabbed a thumb; the
    // mouse is not kept captured while the dialog runs.
    if (mbDragging) EndDrag();

    const wxString title = mpCInputItem != nullptr ? mpCInputItem->mStrLabel : wxString();
    const wxPoint where = GetScreenPosition() + wxPoint(x - 40, y - 20);
    MultiInputDialog_cls* pDialog = nullptr;
    pDialog = new MultiInputDialog_cls(&pDialog, this, -1, title, where, wxDefaultSize, wxNullFont,
                                       wxNullBitmap, wxDEFAULT_DIALOG_STYLE);

    // The ends are whole values; the thumb values are exact.
    double leftEnd = static_cast<double>(mRangeMin / mSteps);
    double rightEnd = static_cast<double>(mRangeMax / mSteps);
    double value0 = static_cast<double>(mPos[0]) / static_cast<double>(mSteps);
    double value1 = static_cast<double>(mPos[1]) / static_cast<double>(mSteps);
    // Read by the group rows at their declaration only.
    int groupCount = 2;

    MultiInputPanel_cls* pForm = pDialog->mpCMInputPanel;
    pForm->mLabelWidth = 60;
    pForm->CombinePointer(TypeBoxSizer, &groupCount, _("Min/Max"), true);
    pForm->CombinePointer(TypeDouble, &leftEnd, wxString(), true);
    pForm->CombinePointer(TypeDouble, &rightEnd, wxString(), true);
    pForm->CombinePointer(TypeBoxSizer, &groupCount, _("value"), true);
    pForm->CombinePointer(TypeDouble, &value0, wxString(), true);
    pForm->CombinePointer(TypeDouble, &value1, wxString(), true);
    pDialog->MakeGeometry();

    wxWeakRef<DualSlider_cls> self(this);
    const int result = pDialog->ShowModal();
    if (!self) return;  // destroyed, with the dialog, while it ran
    // Deleted at once: the rows hold the addresses of the locals above, and
    // nothing still queued to the dialog may reach them after this returns.
    delete pDialog;
    if (result != wxID_OK) return;

    const double steps = static_cast<double>(mSteps);
    int newMin = mRangeMin, newMax = mRangeMax;
    const bool haveMin = ProductToPosition(steps * leftEnd, &newMin);
    const bool haveMax = ProductToPosition(steps * rightEnd, &newMax);
    // Equal ends would leave no scale: the old ends stay.
    if (haveMin && haveMax && newMin != newMax) {
        mRangeMax = newMax;
        mRangeMin = newMin;
    }
    int position = 0;
    if (ProductToPosition(steps * value0, &position)) mPos[0] = position;
    if (ProductToPosition(steps * value1, &position)) mPos[1] = position;
    Refresh(false);

    if (mpCInputItem == nullptr) return;
    // A change of both values is one undo step.
    const bool bothChanged = mpCInputItem->GetValueDouble(0) != GetValue(0) &&
                             mpCInputItem->GetValueDouble(1) != GetValue(1);
    const bool block = bothChanged && mpCInputItem->mUndoMode != UndoModeDirect;
    if (block) GCUndoList.OpenBlock(wxString());
    mpCInputItem->Assign();
    if (block) GCUndoList.CloseBlock(wxString());
}
