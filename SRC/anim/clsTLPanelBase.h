// clsTLPanelBase.h -- the pixel geometry of the timeline and the base of the
// time strips.
//
// Every strip of the lower half (the time strips and the parameter rows)
// maps a range of frames onto the band between two margins of 8 pixels, so
// a frame stands at the same x in all of them:
//     x = margin + (v - lo) / (hi - lo) x (width - 2 x margin),
// computed in extended precision and truncated toward zero. Pointer
// positions go back to the nearest frame, kept within 0..hi.
//
// TLPanelBase_cls keeps a copy of the time model's values (taken by
// UpdateTLFrame at the start of each paint), draws the work-area band, the
// tabs at a region's ends and the current-time lines, and runs the left-
// button drag with which the user moves the start (mode 1) or end (mode 2)
// of a region, the whole region (mode 3) or the current time (mode 4). A
// subclass chooses the frame range of its band (SetRegion), the region it
// edits (SetInitValue) and what the drag hooks apply; its mouse handler calls
// SetRegion, SetInitValue and ProcMouseEventBase in this order. The mouse is
// captured for the whole drag; losing the capture ends the drag as a release
// does.
//
// GUI thread only.
#pragma once

#include <cstdint>

#include <wx/dc.h>
#include <wx/panel.h>

#include "anim/clsParamDrawBase.h"

class TimeCtrl_cls;

class TLPanelGeom_cls {
public:
    TLPanelGeom_cls() = default;

    void SetMemberSize(wxSize size) {
        mWidth = size.GetWidth();
        mHeight = size.GetHeight();
    }
    // Pixel of the normalised position f (0..1) on the band.
    int GetDeviceX(float f) const;

    int mWidth = 0;   // client width, set before each paint
    int mHeight = 0;  // client height
    int mMargin = 8;  // empty pixels at each horizontal end
};

class TLPanelBase_cls : public wxPanel, public TLPanelGeom_cls {
public:
    // Drag modes.
    enum { DRAG_NONE = 0, DRAG_MIN = 1, DRAG_MAX = 2, DRAG_REGION = 3, DRAG_TIME = 4 };

    // customBackground: the strip paints its whole area itself.
    TLPanelBase_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos, wxSize size,
                    bool customBackground);
    ~TLPanelBase_cls() override;

    // Repaints the strip at once.
    virtual void ForceUpdateDisplay() = 0;
    // Drag hooks: apply mIndexDrag, mMinDrag or mMaxDrag while dragging;
    // true when applied.
    virtual bool SetNewIndexDragging() { return false; }
    virtual bool SetNewMinDragging() { return false; }
    virtual bool SetNewMaxDragging() { return false; }
    // Commit the dragged region start or end; the argument is the value
    // before the drag.
    virtual void SetNewMinFix(int previous) {}
    virtual void SetNewMaxFix(int previous) {}

    // Copies the time model's frame, step, areas and steps into the fields.
    void UpdateTLFrame();
    void SetRegion(unsigned rangeMin, unsigned rangeMax) {
        mRangeMin = rangeMin;
        mRangeMax = rangeMax;
    }
    // The region the strip edits and the frame under the event's pointer.
    void SetInitValue(wxMouseEvent& event, unsigned regionMin, unsigned regionMax);
    // Pixels of a and b within lo..hi (0 and 1 when lo == hi).
    void CalcDeviceCoordinate(int* x0, int* x1, float a, float b, int lo, int hi) const;
    // Frame under the pixel x, and pixel of a frame (the margin when lo == hi).
    int GetFrameFromPosition(int x, unsigned lo, unsigned hi) const;
    int GetCoordinate(unsigned frame, unsigned lo, unsigned hi) const;

    // The drag state machine, for every mouse event of the strip.
    void ProcMouseEventBase(wxMouseEvent& event);
    // Press, motion and release steps.
    bool SelectItem();
    void ProcDragging(bool live);
    void ProcReleaseMouse();
    // Frame command from previous to mIndexDrag when they differ.
    bool SetNewIndexFix(int previous);

    // The shared elements; pen and brush stay set on the context.
    void DrawWorkingArea(wxDC& dc, float a, float b, int lo, int hi);
    void DrawWorkingAreaSlider(wxDC& dc, float a, float b, int lo, int hi);
    void DrawRegionSliderX0X1(wxDC& dc);
    void DrawCurrentTime(wxDC& dc, int lo, int hi);

    // Keys go on to the main window's shortcuts.
    void OnKeyDown(wxKeyEvent& event);

    int mX0 = 0;  // left and right pixel of the region last mapped
    int mX1 = 1;
    TimeCtrl_cls* mpCTimeCtrl;
    int mFramePress = 0;         // frame under the pointer at the press
    unsigned mIndexDrag = 0;     // current time while dragged
    unsigned mIndexNotified = 0;
    int mMinPress = 0;           // region start at the press
    int mMinDrag = 0;            // region start while dragged
    unsigned mMinNotified = 0;
    int mMaxPress = 0;
    int mMaxDrag = 99;
    unsigned mMaxNotified = 0;
    uint32_t mFrame = 0;         // copy of the time model (UpdateTLFrame)
    uint32_t mInterpStep = 0;
    int32_t mAnimInterp = 1;
    uint32_t mMaxFrame = 0;
    uint32_t mWAMin = 0;
    uint32_t mWAMax = 0;
    uint32_t mAAMin = 0;
    uint32_t mAAMax = 0;
    int32_t mAnimStep = 1;
    int mXCurrent = 0;           // pixel of the current frame as last painted
    int mXDrag = 0;              // pixel of mIndexDrag as last painted
    int mMouseX = 0;             // pointer x of the last mouse event
    unsigned mRangeMin = 0;      // frames the band spans
    unsigned mRangeMax = 0;
    unsigned mRegionMin = 0;     // the region the strip edits
    unsigned mRegionMax = 0;
    int mFrameMouse = 0;         // frame under the pointer of the current event
    int mDragMode = DRAG_NONE;

protected:
    // Pixel of v within lo..hi; 0 when lo == hi.
    int ValueToDevice(long double v, long double lo, long double hi) const;
    // Fills the context with the strip grey.
    static void ClearStrip(wxDC& dc);
    // Loads a knob picture from ICONS/; an invalid bitmap when it is missing.
    static wxBitmap* LoadIcon(const wxString& path);

private:
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    wxDECLARE_EVENT_TABLE();
};
