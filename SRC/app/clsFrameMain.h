// The program's one top-level window: the splitter with the four views and
// the filter panes above and the time strips and parameter timeline below,
// the play panel, the menu bar and a four-field status bar. It owns the
// preferences, the shortcut table, the OpenGL information, the shared file
// and colour dialogs and the extra view window.
#pragma once

#include <atomic>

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
class Preference_cls;
class Shortcut_cls;
class TimeCtrl_cls;
class TopHalfPanel_cls;
class wxMenu;
class wxMenuBar;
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
    GLInfo_cls* mpCGLInfo = nullptr;
    int mBtmPanelHeight = 150;
    bool mbPlayRestarted = false;
    bool mbProjectFileSet = false;
    ConfItemList_cls mCConfList;
    ConfItemSTR_cls mCLastOpenedFileKVP;
    ConfItemSTR_cls mCLastOpenedFileIMG;

private:
    // Builds the menu bar, its menus and the filter pop-ups once.
    void InitMenu();

    void OnClose(wxCloseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    // Shortcuts held with Ctrl or Alt, function keys and Escape, whatever
    // has the focus.
    void OnCharHook(wxKeyEvent& event);
    void OnSash(wxSplitterEvent& event);
    // 6034: the shortcut of a key that a form forwarded.
    void OnMenuShortcut(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// Process-wide state kept by the main window's unit.
extern std::atomic<FrameMain_cls*> GpCMainFrameCLS;
extern std::atomic<bool> GbQuitApplication;
extern std::atomic<bool> GbAbort;
extern std::atomic<int> GShortcutModifier;
extern std::atomic<int> GShortcutKeycode;
