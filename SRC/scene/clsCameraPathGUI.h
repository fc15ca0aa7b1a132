// clsCameraPathGUI.h -- the "View and Camera Config" tool dialog and its
// controller.
//
// One window edits the settings of the five OpenGL views (the four views of
// the main window and the Extra window's, one notebook page each: geometry,
// the view's own free camera, the shared pivot, view angle, depth range and
// the fisheye-only switches), the settings all views share (colours, grid
// type, line width, off-screen buffer size, tag font; a foldable section)
// and the key-framed camera and anchor (a second foldable section). Every
// row binds straight to the variable it edits; an edit is an undo step with
// the update mask 0x1a (views, image-sequence page, this dialog), and the
// assign hook keys any changed camera or anchor component at the current
// scene time, then asks the main window to redraw the views.
//
// The controller builds the dialog at once on the main window (without one,
// as in tests of the dialog alone, on first use). Closing only hides it.
// The hooks are plain functions and work on the single dialog instance
// mspCThis.
//
// GUI thread only.
#pragma once

#include <wx/gdicmn.h>
#include <wx/notebook.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "gui/clsDialogControl.h"
#include "gui/clsMinimizeButton.h"

class AnchorPath_cls;
class CameraPath_cls;
class CameraPathCtrl_cls;
class FrameMain_cls;
class MainGLCanvas_cls;
class MultiInputPanel_cls;
class StereoGram_cls;
class wxBoxSizer;

class CameraPathGUI_cls : public wxDialogEXKey, public MinimizeButton_cls {
public:
    static constexpr int VIEW_COUNT = 5;
    // Window ids: the notebook and the "Default" buttons of the view pages
    // (the fold buttons of the two sections have the shared ID_FOLD_BUTTON).
    static constexpr int ID_NOTEBOOK = 9004;
    static constexpr int ID_BUTTON_VIEW_DEFAULT = 6536;
    // Update mask of the view and camera rows.
    static constexpr int UPDATE_BITS = 0x1a;

    CameraPathGUI_cls(CameraPathCtrl_cls* ctrl, wxWindow* parent, const wxPoint& pos,
                      const wxSize& size);
    ~CameraPathGUI_cls() override;

    // Selects the page of the current view (GpCurrentGLPanel), remembers it
    // as the controller's active view and shows the fisheye rows as needed.
    // The main window calls it when the user clicks into another view.
    void ReconnectView();
    // HideAndShowAll, then every panel shows its variables again.
    void UpdateValuesAll();
    // Shows or hides the fisheye-only rows of one page as its view needs;
    // true when the page changed.
    bool HideAndShowView(int view);
    // The same for every page; when one changed, the notebook grows or
    // shrinks to the tallest page and the dialog is fitted again.
    void HideAndShowAll();
    // The view of the selected page (null when there is none).
    MainGLCanvas_cls* GetPCActiveGLCanvas() const;
    // Binds the grid list of the advanced section to the view of the selected
    // page and refreshes that section.
    void ReconnectViewAdv();

    void OnNotebookChanged(wxNotebookEvent& event);
    // Puts the free camera of the active view back to its default placement
    // (views that look along an axis keep theirs), refreshes every panel and
    // redraws the views.
    void OnButtonViewDefault(wxCommandEvent& event);

    // Form hooks (owner and argument are not used; they work on mspCThis).
    // Fits the dialog again.
    static void FuncHookShow(void* owner, void* argument);
    // Keys every changed component of the camera's translation and rotation
    // and of the anchor's translation at the current time; redraws the views.
    // A typed placement value and its key are one undo step.
    static void FuncHookAssign(void* owner, void* argument);
    // A row wrote its variable (the assign hook then knows the value step
    // just recorded is that row's).
    static void FuncHookWrote(void* owner, void* argument);
    // A view page's list changed: the fisheye rows follow.
    static void HookHideAndShowView(void* owner, void* argument);
    // A view page's list changed: the view panels of the main window follow.
    static void HookSyncGLCanvasCtrl(void* owner, void* argument);
    // The fold button of the advanced or the camera section: opens or closes
    // the section below the button.
    static void FuncHookHideButton(void* owner, void* argument);

    CameraPathCtrl_cls* mpCCtrl;
    wxNotebook* mpCNotebook = nullptr;
    // One form per notebook page, page i for view i.
    MultiInputPanel_cls* mApCViewPanel[VIEW_COUNT] = {};
    MultiInputPanel_cls* mpCAdvancedPanel = nullptr;
    MultiInputPanel_cls* mpCCameraPanel = nullptr;
    // Row of the advanced section's grid list (rebound to the selected page's view).
    int mRowGridType = -1;
    // Row of the fisheye-only group, the same on every view page.
    int mRowFisheye = -1;

    // The single dialog; null while there is none.
    static CameraPathGUI_cls* mspCThis;
    // Whether each page shows its fisheye rows now.
    static bool msbAFisheyeShown[VIEW_COUNT];

private:
    // The view with that index (null without a main window or view).
    MainGLCanvas_cls* GetPCView(int index) const;
    void MakeViewPanel(int index);
    void MakeAdvancedPanel(wxBoxSizer* sizer);
    void MakeCameraPanel(wxBoxSizer* sizer);
    // A panel's fold-button row and the section's open state.
    static void RegisterCommonHooks(MultiInputPanel_cls* panel);
    // A menu command queued to the main window.
    void SendToMainWindow(int id);
    void UpdatePanels();

    // What the grid list shows when there is no view to bind it to.
    unsigned mNoViewGridType = 0;
    // Set by FuncHookWrote, cleared by FuncHookAssign.
    bool mbRowWrote = false;

    wxDECLARE_EVENT_TABLE();
};

class CameraPathCtrl_cls : public DialogControl_cls {
public:
    // Main window, stereo settings (not kept), camera, anchor and the art id
    // of the dialog's icon. Builds the dialog on the main window when one is
    // given.
    CameraPathCtrl_cls(FrameMain_cls* frameMain, StereoGram_cls* stereo, CameraPath_cls* camera,
                       AnchorPath_cls* anchor, wxString artId);

    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // When the dialog exists: the fisheye rows and every value of every panel.
    void UpdateItems(bool flag) override;

    FrameMain_cls* mpCFrameMain;
    wxString mArtID;
    // The dialog; null until built, and again once the toolkit destroyed it.
    wxWeakRef<CameraPathGUI_cls> mpCDialog;
    AnchorPath_cls* mpCAnchorPath;
    CameraPath_cls* mpCCameraPath;
    // The view last made current (ReconnectView); "Default" acts on it.
    int mActiveView = 0;
};
