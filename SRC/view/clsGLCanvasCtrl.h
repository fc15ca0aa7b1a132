// clsGLCanvasCtrl.h -- the panel around one view: a thin control bar with
// the "Point of View" and "Geometry" lists, the "Pivot Follows Anchor"
// check box and five toggles (message, data, items, grid, navigator), and
// the OpenGL view filling the rest.
//
// The panel keeps no settings of its own: its controls edit the view's
// settings directly, and UpdateWindow / UpdateToggleButtonsAndParams show
// them again after they were changed elsewhere. When the panel is too
// narrow for the bar, bar controls are hidden in a fixed order (check box
// first, "Point of View" list last) until it fits.
//
// The panel's pop-up menu has no entries yet; a right click on the bar
// opens nothing while it is empty.
//
// GL visual: double-buffered RGBA, 1-bit stencil, 24-bit depth, plus
// quad-buffer stereo when asked for and the display offers it (a mono
// visual otherwise, so the view always gets a working context).
//
// GUI thread only.
#pragma once

#include <vector>

#include <wx/glcanvas.h>
#include <wx/panel.h>
#include <wx/string.h>

#include "gui/clsWidgetCommon.h"

class BitmapPanel_cls;
class FrameMain_cls;
class MainGLCanvas_cls;
class Preference_cls;
class wxBoxSizer;
class wxCheckBoxEX;
class wxComboBox;
class wxMenu;

class GLCanvasCtrl_cls : public wxPanel, public WidgetCommon_cls {
public:
    static constexpr int DISPLAY_MODE_COUNT = 9;
    static constexpr int GEOMETRY_COUNT = 4;

    // Parent, main window (may be null), style, name, context to share with
    // (null for view 0), view index, display mode, stereo wanted.
    GLCanvasCtrl_cls(wxWindow* parent, FrameMain_cls* frame, long style, const wxString& name,
                     const wxGLContext* shared, unsigned index, int displayMode, bool stereo);
    ~GLCanvasCtrl_cls() override;

    // Whether the views ask for quad-buffer stereo: "PREF_USE_QUADBUFFER="
    // is 0 ("Use Quad Buffer if able"). False without preferences.
    static bool IsQuadBufferWanted(const Preference_cls* preference);
    // The views' GL attributes; with stereo wanted but not offered by the
    // display, the mono ones. stereoGranted (may be null) tells which.
    static wxGLAttributes MakeGLAttributes(bool stereo, bool* stereoGranted);

    // The lists and the check box show the view's settings.
    void UpdateWindow();
    // The toggles show the view's settings; the view's projection is
    // orthographic exactly when its geometry is.
    void UpdateToggleButtonsAndParams();
    // Applies the two lists to the view (display mode, then geometry, then
    // the camera-path link for Cam0) and makes it the active view.
    void SyncDisplayModeToCombobox();
    // The "Geometry" list shows the view's geometry.
    void SyncComboboxToDisplayMode();

    // Shows, or hides, every control of the bar and lays the panel out.
    void ShowPanel();
    void OnMenuHide(wxCommandEvent& event);
    bool IsPanelShown() const { return mbPanelShown; }
    // Shows or hides the whole control bar (full-screen output).
    void ShowControlPanel(bool show);

    int GetDisplayMode() const;
    // Hides the window when the panel is narrower than its minimum width.
    void AutoHideAndShow(wxWindow* window);

    bool ReadStrLine(const wxString& line);
    wxString Serialize() const;

    bool IsStereoRequested() const { return mbStereoRequested; }
    bool IsStereoVisual() const { return mbStereoVisual; }

    MainGLCanvas_cls* mpCGLCanvas = nullptr;   // child window
    wxString mAStrDisplayMode[DISPLAY_MODE_COUNT];
    wxString mStrCopyOfView;
    wxString mAStrGeometry[GEOMETRY_COUNT];
    unsigned mCanvasIndex;
    bool mbPanelShown = true;
    // Refreshes so far (UpdateWindow, UpdateToggleButtonsAndParams).
    int mNumUpdateWindow = 0;
    int mNumUpdateToggleButtons = 0;
    wxPanel* mpCBarPanel = nullptr;             // the control bar
    wxComboBox* mpCComboView = nullptr;         // "Point of View"
    wxComboBox* mpCComboGeometry = nullptr;     // "Geometry"
    wxCheckBoxEX* mpCCheckPivot = nullptr;      // PivotMode
    BitmapPanel_cls* mpCToggleMessage = nullptr;
    BitmapPanel_cls* mpCToggleData = nullptr;
    BitmapPanel_cls* mpCToggleItem = nullptr;
    BitmapPanel_cls* mpCToggleGrid = nullptr;
    BitmapPanel_cls* mpCToggleNavigator = nullptr;
    // Bar controls in the order in which a narrow panel hides them.
    std::vector<wxWindow*> mVpWAutoHide;
    wxMenu* mpCPopupMenu = nullptr;             // owned; empty
    wxBoxSizer* mpCBarSizer = nullptr;

private:
    // Selects the entry with that text; other texts leave the list as it is.
    static void SelectText(wxComboBox* combo, const wxString& text);
    // The "Point of View" list shows the view's display mode.
    void ShowDisplayModeText();
    // Shows every bar control, then hides them in order until the bar fits.
    void FitBarToWidth();
    BitmapPanel_cls* MakeToggle(int side, const wxString& artOn, const wxString& artOff,
                                void (GLCanvasCtrl_cls::*handler)(wxMouseEvent&));
    // The setting of a toggle becomes "on" exactly when its status is 0.
    void ApplyToggle(BitmapPanel_cls* toggle, bool& setting);

    void OnPaint(wxPaintEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnComboBox(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnMouseLMessage(wxMouseEvent& event);
    void OnMouseLData(wxMouseEvent& event);
    void OnMouseLItem(wxMouseEvent& event);
    void OnMouseLGrid(wxMouseEvent& event);
    void OnMouseLNavigator(wxMouseEvent& event);

    bool mbStereoRequested = false;
    bool mbStereoVisual = false;
};
