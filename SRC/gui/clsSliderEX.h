// clsSliderEX.h -- the sliders of the form rows.
//
// wxSliderEX is the toolkit slider with the program's key forwarding: its
// key-down events go to the parent window (re-addressed to the parent's id)
// and never move the thumb, so a key pressed on a slider gives exactly one
// action, the one the form (and through it the shortcut table) takes.
//
// SliderInt_cls works in integer positions; SliderFloat_cls and
// SliderDouble_cls carry a step count (positions per unit of value) and their
// value is the position divided by it. Minimum, maximum and position are all
// given in positions: a float slider from 0 to 1 in hundredths has minimum 0,
// maximum 100 and step count 100.
//
// A drag of the thumb is one undo step: the first thumb-track of a drag opens
// an unnamed block on GCUndoList and the thumb release closes it; the track
// and release events then continue to the form, which writes its variable
// inside the block (track) or after it (release). A slider never writes a
// variable itself. Whatever the toolkit delivers (a track without a matching
// release after a lost grab, page clicks, wheel, keys), the block a slider
// opened is closed again once the mouse buttons are up, so the undo depth
// returns to where it was after every interaction; a slider destroyed during
// a drag closes its block as well.
//
// GUI thread only.
#pragma once

#include <wx/event.h>
#include <wx/slider.h>
#include <wx/timer.h>
#include <wx/validate.h>

#include "gui/clsTextCtrlEX.h"

class wxSliderEX : public wxSlider, public WidgetEX_cls {
public:
    // parent, id, position, minimum, maximum, position on screen, size,
    // style, validator, name.
    wxSliderEX(wxWindow* parent, int id, int value, int minValue, int maxValue,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxSL_HORIZONTAL, const wxValidator& validator = wxDefaultValidator,
               const wxString& name = wxASCII_STR(wxSliderNameStr));

    wxWindow* GetPWindow() override { return this; }

private:
    void OnKeyDown(wxKeyEvent& event);
};

class SliderInt_cls : public wxSliderEX, public TabCtrl_cls {
public:
    // parent, id, position, minimum, maximum, position on screen, size. Style
    // 0 (horizontal), page size 1. A minimum above the maximum is swapped.
    SliderInt_cls(wxWindow* parent, int id, int value, int minValue, int maxValue,
                  wxPoint pos = wxDefaultPosition, wxSize size = wxDefaultSize);
    // Closes the undo block of a drag still under way.
    ~SliderInt_cls() override;

    // Sets the position (kept inside the slider's range by the toolkit).
    void SetValueInt(int value);
    // The position itself is the toolkit's GetValue().

    // A drag is under way and its undo block is open.
    bool IsDragging() const { return mbDragging; }
    int GetRangeMin() const { return mRangeMin; }
    int GetRangeMax() const { return mRangeMax; }

    // Delay between two checks of the mouse buttons while a block is open,
    // and the number of checks in a row that must find every button up
    // before the block is closed without a thumb release.
    static constexpr int kDragWatchMilliseconds = 150;
    static constexpr int kDragWatchQuietChecks = 3;

protected:
    // Clamped to mRangeMin .. mRangeMax, unless both are 0 (clamping off).
    int ClampPosition(int position) const;

    int mRangeMin;    // lowest allowed position
    int mRangeMax;    // highest allowed position
    bool mbDragging;  // a drag is under way and its undo block is open

private:
    void OnThumbTrack(wxScrollEvent& event);
    void OnThumbRelease(wxScrollEvent& event);
    void OnScrollChanged(wxScrollEvent& event);
    void OnMouseUp(wxMouseEvent& event);
    void OnDragWatch(wxTimerEvent& event);
    // Clamps the thumb and the event's position.
    void ApplyClamp(wxScrollEvent& event);
    // Opens the drag's undo block unless it is open already.
    void BeginDrag();
    // Closes the drag's undo block if this slider has one open.
    void EndDrag();
    // Closes the block when no mouse button is down any more.
    void EndDragIfButtonsUp();

    wxTimer mDragWatch;   // checks the mouse buttons while a block is open
    int mQuietChecks;     // checks in a row that found every button up
};

// Value = position / steps, stored by the form as a float.
class SliderFloat_cls : public SliderInt_cls {
public:
    // parent, id, position, minimum, maximum, step count, position on
    // screen, size. A step count below 1 is taken as 1.
    SliderFloat_cls(wxWindow* parent, int id, int value, int minValue, int maxValue, int steps,
                    wxPoint pos = wxDefaultPosition, wxSize size = wxDefaultSize);
    ~SliderFloat_cls() override;

    // Position := steps * value (computed in double), truncated toward zero
    // and kept inside the slider's range; a value that is not a number
    // leaves the position as it is. With 100 steps 0.29f gives position 28:
    // the product lies just below 29.
    void SetValueFloat(float value);
    // The position divided by the step count.
    float GetValueFloat() const;

    int GetSteps() const { return mSteps; }

protected:
    int mSteps;  // positions per unit of value, at least 1
};

// Value = position / steps, stored by the form as a double.
class SliderDouble_cls : public SliderInt_cls {
public:
    SliderDouble_cls(wxWindow* parent, int id, int value, int minValue, int maxValue, int steps,
                     wxPoint pos = wxDefaultPosition, wxSize size = wxDefaultSize);
    ~SliderDouble_cls() override;

    // Position := steps * value, truncated toward zero and kept inside the
    // slider's range; a value that is not a number leaves the position.
    void SetValueDouble(double value);
    // The position divided by the step count.
    double GetValueDouble() const;

    int GetSteps() const { return mSteps; }

protected:
    int mSteps;  // positions per unit of value, at least 1
};
