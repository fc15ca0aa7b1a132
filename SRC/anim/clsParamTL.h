// clsParamTL.h -- the timeline strip of one parameter row.
//
// The strip maps the active area of the scene (the span every strip shows,
// copied from the time model by SetDoubleIndex) onto its band between two
// margins of 8 pixels, and paints the work area, the component's label and
// current value, its keys and the current-time line. With the mouse the
// user selects keys (Shift adds), selects a region by dragging beside the
// keys, drags the selected keys (one undo step; a release more than two row
// heights away moves nothing; Ctrl at the press toggles LINEAR and
// HERMITE (AUTO), Ctrl+Alt makes STEP), opens the key dialog with a double
// click and the pop-up menu with the right button; Delete removes the
// selected keys (of the whole group), Ctrl+C, Ctrl+X copy and cut them.
// For a linked group one gesture on any component's strip drives every
// component's strip (the parameter forwards to the group, which calls each
// strip's drag steps).
//
// The mouse is captured from a left press to its release; every other way
// out of the drag (a lost capture, a double click or pop-up that opens a
// modal window, the strip's destruction) releases it and ends the drag as a
// release does.
//
// GUI thread only.
#pragma once

#include <vector>

#include <wx/icon.h>
#include <wx/panel.h>
#include <wx/pen.h>

#include "anim/clsTLPanelBase.h"

class Parameters_cls;
class ParametersPanel_cls;
class TimeCtrl_cls;
class wxMenu;
class wxMouseEvent;

class ParamTL_cls : public wxPanel, public TLPanelGeom_cls {
public:
    // Pop-up menu commands.
    enum { ID_MENU_INSERT = 6082, ID_MENU_EDIT_KEY = 6083, ID_MENU_EXPORT = 6084 };

    // Sets the parameter's row link to this strip. panel is the parent.
    ParamTL_cls(Parameters_cls* param, ParametersPanel_cls* panel, wxPoint pos, wxSize size,
                int id);
    ~ParamTL_cls() override;

    // Copies the shared timeline state from the time model (mspCTimeCtrlLink).
    static void SetDoubleIndex();

    // Drag steps (called directly or through a linked group).
    // A press with Ctrl retypes the selected keys first (Ctrl alone toggles
    // between "HERMITE (AUTO)" and "LINEAR" by the current key, Ctrl+Alt
    // gives "STEP").
    void ProcStartDragging(double t, bool ctrl, bool alt);
    // Whether a press with these modifiers retypes a key of this row.
    bool PressRetypesKeys(bool ctrl, bool alt) const;
    void ProcDragging(wxMouseEvent& event);
    void SetRegionOrigin(double t) { mRegionOrigin = t; }
    void TurnOffDragging() { mbLeftHeld = false; }

    // Item 1's label and the enabled state of items 0 and 1 by the parameter.
    void GrayOutUnusedMenu();

    // The key dialog: placed by the pointer and the current key, or dx, dy
    // from the strip's top-left corner. A linked group's strip opens the
    // group key dialog (when the group has at most four components).
    void CreateKeyDLGAtMousePos();
    void CreateKeyDLG(int dx, int dy, wxPoint pos);
    // Hook of the dialog's type list: shows the ease-factor row for
    // "HERMITE (SEMIAUTO)" and the slope row for "HERMITE".
    static void HideAndShowParameters(void* dialog, void* strip);

    // Mapping over the shared active-area span (a span of 0 puts every time
    // at the left margin).
    double CalcDoubleIndexFromPosition(int x) const;
    int GetCoordinateFromDouble(double t) const;
    int CalcCoordinateFromDouble(double t) const { return GetCoordinateFromDouble(t); }
    double CalcResolutionFor1Pixel() const;
    double Quantize(double t) const;
    static double CalcDoubleIndexFromFrame(int frame);

    // Draws the strip into the context (what a paint shows).
    void UpdateDisplay(wxDC& dc);

    // Handlers.
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMenuInsert(wxCommandEvent& event);
    void OnMenuEditKey(wxCommandEvent& event);
    void OnMenuExport(wxCommandEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    Parameters_cls* mpCParam;
    ParametersPanel_cls* mpCPanel;
    wxString mStrLabel;
    wxMenu* mpCMenu;  // owned
    int mMouseX = 0;
    int mMouseY = 0;
    int mKeyDLGEaseRow = -1;
    int mKeyDLGSlopeRow = -1;
    int mKeyDLGType = 0;
    bool mbCaptured = false;
    bool mbLeftHeld = false;
    bool mbInBand = false;
    int mCurrentKeyIndex = -1;  // key hit by the last selection click, -1 none
    double mRegionOrigin = 0.0;
    double mDragTarget = 0.0;
    double mDragStart = 0.0;

    // Shared timeline state (SetDoubleIndex).
    static TimeCtrl_cls* mspCTimeCtrlLink;
    static int msMaxFrame;
    static int msAAMin, msAAMax;
    static int msWAMin, msWAMax;
    static double msCurrentDoubleIndex;
    static double msDoubleIndexAAMin, msDoubleIndexAAMax;
    static double msDoubleIndexWAMin, msDoubleIndexWAMax;
    static std::vector<bool> msVBSnippingTag;
    static wxPen msCPenVeryLightGrey;
    static wxIcon msCIcon;  // "ICONS/Numerical.png": the key dialogs' icon
    static bool msbIsLoadIcon;

private:
    // The left release of a drag at time t: releases the capture, then
    // selects the region or moves the selected keys (one undo step), ends
    // the drag of every strip of the gesture and repaints the group.
    void FinishDrag(double t, bool shift);
    // Ends a drag in progress (before a modal window opens).
    void EndDragIfCaptured();
    // The current key index when it names a key of the parameter, else -1.
    int ValidCurrentKey() const;
    // The type a press with Ctrl (and Alt) gives the selected keys.
    unsigned PressKeyType(bool alt) const;

    wxDECLARE_EVENT_TABLE();
};
