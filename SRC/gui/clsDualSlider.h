// clsDualSlider.h -- the two-thumb slider of the dual-slider form rows.
//
// DualSlider_cls is a horizontal scale drawn by the program with two
// triangular thumbs, for a pair of doubles such as the lower and upper end of
// a range. It works in integer positions with a step count: the value of a
// thumb is its position divided by the step count. The thumbs are
// independent; nothing keeps thumb 0 at or below thumb 1.
//
// The user drags either thumb with the left mouse button. The slider never
// writes the row's variable during a drag: it queues thumb-release scroll
// events carrying its own window id to its parent window (the form), which
// reads the row back. One event is queued at the end of every drag; with
// Shift held, one more for every changed position during the drag. A drag
// that queues more than one event (Shift held) in a row that records undo
// steps holds an unnamed undo block open from the first change until the
// parent has handled the last event, so the whole drag is one undo step;
// the block depth is back where it was after every interaction.
//
// A double click opens a small form dialog in which both ends of the scale
// and both values can be typed; OK applies them to the slider and writes the
// row through InputItem_cls::Assign() (a change of both values is one undo
// step). Ends that would make an empty scale are refused (the old ones
// stay); the new ends change the slider's scale, not the row's range.
//
// A drag also ends, where the thumb stands, when the mouse capture is lost,
// the slider (or a window holding it) is disabled or hidden, or the button
// comes up without the slider seeing it.
//
// Keys pressed on the slider do nothing and are not forwarded.
//
// The pixel mappings need a scale at least 11 pixels wide and two different
// ends; otherwise they are skipped: no thumbs or ticks are drawn, a press
// selects no thumb and motion moves nothing.
//
// GUI thread only.
#pragma once

#include <wx/dc.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/panel.h>
#include <wx/string.h>
#include <wx/timer.h>

class InputItem_cls;

class DualSlider_cls : public wxPanel {
public:
    // parent, owning row, id, position of thumb 0, position of thumb 1,
    // left-end position, right-end position, position on screen, size.
    // The step count starts at 1; the row sets it (and the range) with
    // SetRangeSliderWrapperDouble. The row may be null (a slider outside a
    // form): the value dialog then has an empty title and writes no row.
    DualSlider_cls(wxWindow* parent, InputItem_cls* pInputItem, int id, int pos0, int pos1,
                   int rangeMin, int rangeMax, wxPoint pos = wxDefaultPosition,
                   wxSize size = wxDefaultSize);
    // Releases the mouse and closes the undo block of a drag still under way.
    ~DualSlider_cls() override;

    // Left end, right end, positions per unit of value (a count below 1 is
    // taken as 1). Positions are not clamped to the new range.
    void SetRangeSliderWrapperDouble(int rangeMin, int rangeMax, int steps);
    // Positions := steps * value, truncated toward zero (a product within
    // single-precision rounding of a whole number counts as that number, so
    // a value typed as 0.29 with 100 steps is position 29), limited to the
    // int range; a value that is not a number leaves its position. Repaints.
    void SetValueDouble(double value0, double value1);
    // Position of thumb 0 or 1 divided by the step count (0 for another index).
    double GetValue(int index) const;
    // Opens the value dialog for a double click at the point (x, y) of the
    // slider and applies it when it ends with OK.
    void CreateKeyDLG(int x, int y);

    // Pixel x of position p (from x = 5 to x = width - 5), or 5 while the
    // mappings are skipped.
    int GetSliderPosition(int position) const;
    // Position of pixel x, within the scale's ends; the left end while the
    // mappings are skipped.
    int GetValueFromPos(int x) const;
    // The mappings can be used: width above 10 and two different ends.
    bool HasScale() const;

    // Observers.
    int GetPos(int index) const { return (index == 0 || index == 1) ? mPos[index] : 0; }
    int GetRangeMin() const { return mRangeMin; }
    int GetRangeMax() const { return mRangeMax; }
    int GetSteps() const { return mSteps; }
    int GetSelectedThumb() const { return mSelectedThumb; }
    bool IsDragging() const { return mbDragging; }
    InputItem_cls* GetInputItem() const { return mpCInputItem; }
    // Text of a thumb's label as painted.
    wxString GetLabelText(int index) const;
    // Paints the slider into the DC as the paint handler does, taking the
    // client size into mWidth and mHeight first.
    void Draw(wxDC& dc);

    // Half-width of the band around a thumb's pixel in which a press grabs it.
    static constexpr int kGrabDistance = 3;
    // Margin of the scale at both ends.
    static constexpr int kMargin = 5;
    // Delay between two checks, during a drag, that the slider can still
    // take input (disabling a window that holds it sends the slider nothing)
    // and that the left button is still down; the number of checks in a row
    // that must find the button up before the drag ends without a release.
    static constexpr int kDragWatchMilliseconds = 100;
    static constexpr int kDragWatchQuietChecks = 3;

    // Labels show values ("%0.2f") instead of raw positions ("%d"); the form
    // row sets it to 1.
    int mbShowValue;
    // Number of thumbs drawn and labelled (at most 2).
    int mThumbCount;

protected:
    InputItem_cls* mpCInputItem;  // the form row that owns the slider
    int mWidth;                   // client width, taken at construction and every paint
    int mHeight;                  // client height, taken at construction and every paint
    int mSelectedThumb;           // thumb being dragged, -1 for none
    bool mbDragging;              // a drag is under way and the mouse is captured
    int mPos[2];                  // positions of thumb 0 and thumb 1
    int mRangeMin;                // position at the left end of the scale
    int mRangeMax;                // position at the right end of the scale
    int mSteps;                   // positions per unit of value, at least 1

    // Disabling the slider ends a drag under way (disabling a window that
    // holds it is noticed by the drag watch).
    void DoEnable(bool enable) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    // Ends the drag once the slider, or a window holding it, is disabled or
    // hidden, or the left button is up although no release arrived; gives
    // back a mouse capture the toolkit returns to the slider after that.
    void OnDragWatch(wxTimerEvent& event);

    // Ends a drag: releases the mouse, clears the selection and queues the
    // closing thumb-release event (and the close of the drag's undo block).
    void EndDrag();
    // Queues a thumb-release scroll event with this slider's id to the parent.
    void QueueRelease();
    // Opens the drag's undo block, unless open or the row records no undo.
    void OpenDragBlock();
    // Closes the drag's undo block if this slider holds one open.
    void CloseDragBlock();

    bool mbBlockOpen;     // this slider holds an unnamed undo block open
    wxTimer mDragWatch;   // runs while a drag is under way
    int mQuietChecks;     // watch checks in a row that found the left button up
};
