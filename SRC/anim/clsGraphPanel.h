// clsGraphPanel.h -- the curve graph panel: the component curves of one
// parameter group (at most four: red, green, blue and alpha, drawn in red,
// green, blue and white on light grey) over a horizontal key axis, with
// their keys edited by mouse, keyboard and a pop-up menu.
//
// Mouse: a left press on a key grabs the selected keys (Shift adds the key
// to the selection; a press on an unselected key without Shift clears the
// selection first), and the release moves them once, snapped to an axis
// (GetSnippedDelta); a press elsewhere within 5 pixels of the cursor line
// drags the line, farther away it drags a selection box. The right button
// opens the menu "Insert Key", "Delete Key" and, with the colour item,
// "Select Color", which act at the cursor line.
//
// Keyboard (no modifier): R, G, B, A choose the edited component (the same
// key again: all components), any other key all components, Delete also
// deletes the selected keys; Ctrl+Y and Ctrl+Z go to the main window's
// shortcuts. Every key event travels on.
//
// Every key change goes through the group's operations, which record undo
// steps; the panel keeps no copy of keys. Without a group the panel shows
// the frame, the grid and the cursor line and ignores the mouse, the keys
// and the menu commands.
//
// GUI thread only.
#pragma once

#include <vector>

#include <wx/panel.h>

#include "gui/clsWidgetCommon.h"

class ParamGroup_cls;
class wxMenu;
class wxPaintDC;

class GraphPanel_cls : public wxPanel, public WidgetCommon_cls {
public:
    enum MenuId_enm : int { ID_INSERT_KEY = 6558, ID_DELETE_KEY = 6559, ID_SELECT_COLOR = 6560 };

    GraphPanel_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                   bool withColorItem);
    ~GraphPanel_cls() override;

    // The group shown (null: none); nothing is repainted by the call.
    void SetParamGroup(ParamGroup_cls* group);
    ParamGroup_cls* GetPCParamGroup() const { return mpCParamGroup; }
    void SetXViewRange(double min, double max);
    void SetYViewRange(double min, double max);

    // Pixel of a key-axis value / of a value (larger values higher),
    // truncated toward zero; the plot uses pixels 1 to size - 1.
    int GetCoordX(double x) const;
    int GetCoordY(double y) const;
    // The values under a pixel, clamped to the limits.
    double GetDoubleX(int px) const;
    double GetDoubleY(int py) const;

    // The first three components at the cursor line (zeros without a group).
    void GetCurrentColor(float* rgb);
    // A key carrying the curve's present value in every edited component at
    // the cursor line, left as the only selected keys.
    void InsertKey();
    void DeleteKey();
    // A key at the cursor line from the colour chosen in the shared colour
    // dialog (alpha 1.0); a cancelled dialog changes nothing.
    void SetKeyColor();
    // Toggles the edited component (the same one again: all, -1); returns
    // the new choice (-1 without a group).
    int SetMode(int component);
    void ShowMenu();

    // The snapped pointer offset of the current drag.
    void GetSnippedDelta(int& dx, int& dy) const;
    // The left press: keys, cursor drag or selection box.
    void SelectionCheck(bool add);

    void OnPaint(wxPaintEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    // Ends a left drag without moving or selecting anything.
    void EndDrag();
    void OnInsertKey(wxCommandEvent& event);
    void OnDeleteKey(wxCommandEvent& event);
    void OnColor(wxCommandEvent& event);

    void DrawSelectionBox(wxPaintDC& dc);
    void DrawGraphOfParamGroup(wxPaintDC& dc);
    void DrawTicsBox(wxPaintDC& dc);
    void SetPenColor(wxPaintDC& dc, int component);
    void SetBrushColor(wxPaintDC& dc, int component);

    // Component colours RGB: red, green, blue, white.
    static const unsigned char msColorRGBA[4][3];

    ParamGroup_cls* mpCParamGroup = nullptr;  // not owned
    bool mbInitialized = false;
    bool mbCursorDragging = false;
    bool mbBoxSelecting = false;
    int mWidth;
    int mHeight;
    wxMenu* mpCMenu;  // owned
    std::vector<double> mXGrid{0.0, 1.0};
    std::vector<double> mYGrid{0.0, 1.0};
    double mYViewMin = 0.0;
    double mYViewMax = 1.0;
    double mYLimitMin = 0.0;
    double mYLimitMax = 1.0;
    double mXViewMin = 0.0;
    double mXViewMax = 1.0;
    double mXLimitMin = 0.0;
    double mXLimitMax = 1.0;
    int mCursorX = 0;
    int mMouseX = 0;
    int mMouseY = 0;
    int mPressX = 0;
    int mPressY = 0;
    double mValueX = 0.0;
    double mValueY = 0.0;
    double mPressValueX = 0.0;
    double mPressValueY = 0.0;

private:
    // The number of components drawn and edited (at most four).
    int ComponentCount() const;

    wxDECLARE_EVENT_TABLE();
};
