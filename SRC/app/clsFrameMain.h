// The program's one top-level window: the splitter with the four views and
// the filter panes above and the time strips and parameter timeline below,
// the play panel, the menu bar and a four-field status bar. It owns the
// preferences, the shortcut table, the OpenGL information, the shared file
// and colour dialogs and the extra view window.
#pragma once

#include <atomic>
#include <functional>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/string.h>
#include <wx/timer.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "gui/clsWidgetCommon.h"

class BtmHalfPanel_cls;
class CameraPathCtrl_cls;
class GLCanvasCtrl_cls;
class GLExtraFrame_cls;
class GLInfo_cls;
class HelpLauncher_cls;
class Main_cls;
class MainGLCanvas_cls;
class PDataSeqCtrl_cls;
class PDataSequence_cls;
class PovRayCtrl_cls;
class FilterCtrl_cls;
class Preference_cls;
class Shortcut_cls;
class TimeCtrl_cls;
class TopHalfPanel_cls;
class wxIdleEvent;
class wxMenu;
class wxMenuBar;
class wxTimerEvent;
class wxSplitterEvent;
class wxSplitterWindow;

class FrameMain_cls : public wxFrame, public WidgetCommon_cls {
public:
    FrameMain_cls(const wxString& title, Main_cls* main, int x, int y, int width, int height);
    ~FrameMain_cls() override;

    // Title from the project path and the project flag.
    void UpdateTitle();
    // File, drawing and reading texts of the status bar.
    void UpdateStatusText();
    // Gives the lower pane its height when it is too short, or always when forced.
    void FitSplitterWindow(bool force);

    // Project part (the upper pane's sections), machine-wide part (the two
    // path items), and one line offered to both.
    wxString Serialize();
    wxString SerializeForConfigure();
    void ReadStrLine(wxString line);

    TimeCtrl_cls* GetPCTimeCtrl() const;
    PDataSeqCtrl_cls* GetPCDataSeqCtrl() const;
    PDataSequence_cls* GetPCActiveFileSequence() const;
    CameraPathCtrl_cls* GetPCPathCtrl() const;
    PovRayCtrl_cls* GetPCPovRayCtrl() const;
    // 0 to 3: the views of the upper pane; 4: the extra window's view.
    GLCanvasCtrl_cls* GetPCGLCanvasCtrl(int index) const;
    MainGLCanvas_cls* GetPCGLCanvas(int index) const;
    void ReconnectCameraPathGUI();

    // Appends a normal entry; with a non-empty file name the entry shows the
    // PNG picture read from that file (none when it cannot be read).
    void AddBitmapMenu(wxMenu* menu, int id, const wxString& label, const wxString& help,
                       const wxString& fileName);
    // The same with a ready picture, set only when it is valid.
    void AddBitmapMenu(wxMenu* menu, int id, const wxString& label, const wxString& help,
                       const wxBitmap& bitmap);

    // The keyboard-shortcut table (owned by the window).
    Shortcut_cls* GetShortcut() const { return mpCShortcut; }

    // ---- frame preparation (idle loop and views) ------------------------------
    // Starts reading at most one snapshot ahead of the current frame in the
    // direction (+1 forward, -1 backward), within the prefetch count: the
    // nearest frame that is neither ready nor being read.
    void PrepareFramesAhead(int direction);
    // Starts reading (or interpolating) the snapshot of a frame; -1: the
    // current frame, marked as the one being shown.
    void PrepareTheFrame(int frame);
    // The snapshot of the frame (-1 current) at the current step: ready to
    // draw, being read, loaded.
    bool IsTheFrameReady(int frame);
    bool IsTheFrameReading(int frame);
    bool IsTheFrameLoaded(int frame);

    // ---- filters -------------------------------------------------------------
    // Adds one filter of the type at the end of the list as one undo step
    // ("AddFilter"), its scale group starting at (1, 1, 1).
    void ProcAddFilter(FilterCtrl_cls* list, int type);
    // The filter type a filter-add command id names: ids 6069 to 6078 by
    // table, any other id 0 (Boolean).
    static int GetFilterTypeFromEnum(int id);

    // ---- replaceable interactions --------------------------------------------
    // Every one is empty by default and then does what the program does on
    // screen; tests put functions of their own here so that no window blocks.
    //
    // The snapshot queries and the read request the idle loop and the frame
    // preparation make (empty: the particle data controller's).
    std::function<bool(int snapshot, double fraction, bool interpolated)> mFuncIsIndexReady;
    std::function<bool(int snapshot)> mFuncIsIndexReading;
    std::function<void(int snapshot, double fraction, bool interpolated, bool current)>
        mFuncPrepareIndex;
    // An information box: caption, text and whether the home-page link is
    // shown (empty: AboutBox_cls, modal).
    static std::function<void(const wxString& caption, const wxString& text, bool showURL)>
        msFuncShowAboutBox;
    // The free memory in bytes, -1 when unknown (empty: wxGetFreeMemory).
    static std::function<long long()> msFuncGetFreeMemory;
    // The number entry of Move Frame: message, prompt, caption, value,
    // minimum, maximum; -1 on cancel (empty: wxGetNumberFromUser).
    static std::function<long(const wxString& message, const wxString& prompt,
                              const wxString& caption, long value, long min, long max)>
        msFuncGetNumber;
    // A pop-up menu at the mouse position (empty: PopupMenu, which waits
    // until the menu closes).
    static std::function<void(wxWindow* window, wxMenu* menu)> msFuncPopupMenu;
    // Any window's pop-up menu at the mouse position (or at pos, in the
    // window's coordinates): msFuncPopupMenu when set, else the window's
    // PopupMenu.
    static void PopupMenuOn(wxWindow* window, wxMenu* menu, const wxPoint& pos = wxDefaultPosition);

    static FrameMain_cls* mspCThis;

    Main_cls* mpCMain;
    wxSplitterWindow* mpCSplitter = nullptr;
    TopHalfPanel_cls* mpCTopHalfPanel = nullptr;
    BtmHalfPanel_cls* mpCBtmHalfPanel = nullptr;
    HelpLauncher_cls* mpCHelpLauncher = nullptr;
    GLExtraFrame_cls* mpCGLExtraFrame = nullptr;

    // The menu bar and its menus. The bar owns them once it is set on the
    // window; the filter edit pop-up belongs to the window itself.
    wxMenuBar* mpMenuBar = nullptr;
    wxMenu* mpMenuFile = nullptr;
    wxMenu* mpMenuPovRay = nullptr;
    wxMenu* mpMenuEdit = nullptr;
    wxMenu* mpMenuView = nullptr;
    wxMenu* mpMenuDialog = nullptr;
    wxMenu* mpMenuHelp = nullptr;
    wxMenu* mpMenuFilter = nullptr;
    // Filter-type submenus of the Filter menu; also popped up by the filter pane.
    wxMenu* mpMenuFilterBool = nullptr;
    wxMenu* mpMenuFilterObject = nullptr;
    wxMenu* mpMenuFilterWorld = nullptr;
    // Filter edit pop-up (Up, Down, Delete); not part of the bar.
    wxMenu* mpMenuFilterEdit = nullptr;

    wxTimer mTimer;
    Preference_cls* mpCPreference = nullptr;
    Shortcut_cls* mpCShortcut = nullptr;
    // The active view: view 0 at first, then the view that made itself active.
    MainGLCanvas_cls* mpCActiveGLCanvas = nullptr;
    // The views that the running image sequence, data export and POV-Ray
    // animation export were armed on (null when none runs): 6055 disarms
    // these, whichever view is active by then.
    MainGLCanvas_cls* mpCImgSeqGLCanvas = nullptr;
    MainGLCanvas_cls* mpCExportDataGLCanvas = nullptr;
    MainGLCanvas_cls* mpCExportPovGLCanvas = nullptr;
    GLInfo_cls* mpCGLInfo = nullptr;
    int mBtmPanelHeight = 150;
    bool mbPlayRestarted = false;
    bool mbProjectFileSet = false;
    // Set by the first idle event, which hides the extra window.
    bool mbFirstIdleDone = false;
    // Menus of the menu bar shown now (an open submenu counts as well).
    int mOpenBarMenus = 0;
    ConfItemList_cls mCConfList;
    ConfItemSTR_cls mCLastOpenedFileKVP;
    ConfItemSTR_cls mCLastOpenedFileIMG;

private:
    // Builds the menu bar, its menus and the filter pop-ups once.
    void InitMenu();

    void OnClose(wxCloseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    // Shortcuts held with Ctrl or Alt, function keys and Escape, whatever
    // has the focus; none while a menu of the bar is open.
    void OnCharHook(wxKeyEvent& event);
    // Counts the menus of the bar as they open and close.
    void OnMenuOpenClose(wxMenuEvent& event);
    void OnSash(wxSplitterEvent& event);
    // 6034: the shortcut of a key that a form forwarded.
    void OnMenuShortcut(wxCommandEvent& event);

    // Idle loop and loading timer.
    void OnIdle(wxIdleEvent& event);
    void OnTimer(wxTimerEvent& event);
    // Reads the snapshot of frame a (-1: the current one) at the current step.
    void PrepareFrame(int frame);
    // The snapshot queries and read request, through the replaceable ones.
    bool IsIndexReady(int snapshot, double fraction, bool interpolated);
    bool IsIndexReading(int snapshot);
    void PrepareIndex(int snapshot, double fraction, bool interpolated, bool current);
    // Pops up the menu at the mouse position.
    void PopupAtMouse(wxMenu* menu) { PopupMenuOn(this, menu); }
    // Shows an information box.
    void ShowAboutBox(const wxString& caption, const wxString& text, bool showURL);
    // The active view's panel, or null.
    GLCanvasCtrl_cls* GetPCActiveGLCanvasCtrl() const;

    // File, project and data.
    void OnQuit(wxCommandEvent& event);
    void OnMenuOpenProject(wxCommandEvent& event);
    void OnMenuSaveProject(wxCommandEvent& event);
    void OnMenuSaveProjectAs(wxCommandEvent& event);
    void OnMenuLoadData(wxCommandEvent& event);
    void OnMenuExportData(wxCommandEvent& event);
    void OnMenuExportPathPov(wxCommandEvent& event);
    void OnMenuSaveImageSnap(wxCommandEvent& event);
    void OnMenuSaveImageSeq(wxCommandEvent& event);
    void OnMenuCloseData(wxCommandEvent& event);
    void OnMenuSaveImgSeqBegin(wxCommandEvent& event);
    void OnMenuExportDataBegin(wxCommandEvent& event);
    // Edit, time and selection.
    void OnMenuUndo(wxCommandEvent& event);
    void OnMenuRedo(wxCommandEvent& event);
    void OnMenuGo(wxCommandEvent& event);
    void OnMenuTimeRemap(wxCommandEvent& event);
    void OnMenuScene(wxCommandEvent& event);
    void OnMenuPreference(wxCommandEvent& event);
    void OnMenuRemoveCacheSnap(wxCommandEvent& event);
    void OnMenuRemoveCacheAll(wxCommandEvent& event);
    void OnMenuDeselect(wxCommandEvent& event);
    void OnMenuSetKeyPos(wxCommandEvent& event);
    void OnMenuSetKeyPosRot(wxCommandEvent& event);
    void OnMenuSetKeyAnc(wxCommandEvent& event);
    // A key-setting operation on the active view, then the views and the
    // timeline repaint.
    void SetKeyOnActiveView(void (MainGLCanvas_cls::*setKey)());
    // 6055: ends the running outputs and stops playing.
    void OnMenuPlayStop(wxCommandEvent& event);
    // Refreshes.
    void OnMenuRefreshGL(wxCommandEvent& event);
    void OnMenuRefreshTL(wxCommandEvent& event);
    void OnMenuRefreshSB(wxCommandEvent& event);
    void OnMenuRefreshAttrib(wxCommandEvent& event);
    void OnMenuRefreshIMGSEQ(wxCommandEvent& event);
    void OnMenuRefreshCamConf(wxCommandEvent& event);
    void OnMenuRefreshColor(wxCommandEvent& event);
    void OnMenuRefreshExporter(wxCommandEvent& event);
    void OnMenuRefreshDrawOptions(wxCommandEvent& event);
    void OnMenuRefreshLight(wxCommandEvent& event);
    void OnMenuRefreshExposure(wxCommandEvent& event);
    void OnMenuRefreshStereo(wxCommandEvent& event);
    void OnMenuRefreshTexture(wxCommandEvent& event);
    void OnMenuResizedTL(wxCommandEvent& event);
    void OnMenuSyncGLCtrl(wxCommandEvent& event);
    void OnMenuFilterRefresh(wxCommandEvent& event);
    void OnMenuFilterResize(wxCommandEvent& event);
    // Views and windows.
    void OnMenuViewPanelType(wxCommandEvent& event);
    void OnMenuViewExtra(wxCommandEvent& event);
    void OnMenuFullScreen(wxCommandEvent& event);
    void OnMenuEscape(wxCommandEvent& event);
    void OnMenuCameraPath(wxCommandEvent& event);
    void OnMenuLighgtSRC(wxCommandEvent& event);
    void OnMenuColorCurve(wxCommandEvent& event);
    void OnMenuTexProperty(wxCommandEvent& event);
    void OnMenuPovRay(wxCommandEvent& event);
    void OnMenuStereogram(wxCommandEvent& event);
    void OnMenuPeriodicBoundary(wxCommandEvent& event);
    // Filters.
    void OnMenuFilterPopup(wxCommandEvent& event);
    void OnMenuFilterManipulate(wxCommandEvent& event);
    void OnMenuFilterAdd(wxCommandEvent& event);
    void OnMenuFilterDelete(wxCommandEvent& event);
    void OnMenuFilterUp(wxCommandEvent& event);
    void OnMenuFilterDown(wxCommandEvent& event);
    // POV-Ray.
    void OnMenuPovExportSnap(wxCommandEvent& event);
    void OnMenuPovRenderSnap(wxCommandEvent& event);
    void OnMenuPovExportAnim(wxCommandEvent& event);
    void OnMenuPovRenderAnim(wxCommandEvent& event);
    // Starts a POV-Ray animation export (render 1: and its rendering).
    void StartPovAnim(int render);
    // Help and debugging.
    void OnAbout(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnMenuUnlock(wxCommandEvent& event);
    void OnMenuSpecial(wxCommandEvent& event);
    void OnAboutGL(wxCommandEvent& event);
    void OnAboutNetwork(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// Process-wide state kept by the main window's unit.
extern std::atomic<FrameMain_cls*> GpCMainFrameCLS;
extern std::atomic<bool> GbQuitApplication;
extern std::atomic<bool> GbAbort;
extern std::atomic<int> GShortcutModifier;
extern std::atomic<int> GShortcutKeycode;
