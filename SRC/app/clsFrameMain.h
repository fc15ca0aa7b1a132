// The program's main window.
#pragma once

#include <atomic>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/string.h>

class Main_cls;
class Shortcut_cls;
class wxMenu;
class wxMenuBar;

class FrameMain_cls : public wxFrame {
public:
    FrameMain_cls(const wxString& title, Main_cls* main, int x, int y, int width, int height);
    ~FrameMain_cls() override;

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

    // The menu bar and its menus. The bar owns them once it is set on the
    // window; the filter edit pop-up belongs to the window itself.
    wxMenuBar* mpMenuBar = nullptr;
    wxMenu* mpMenuFile = nullptr;
    wxMenu* mpMenuEdit = nullptr;
    wxMenu* mpMenuFilter = nullptr;
    wxMenu* mpMenuPovRay = nullptr;
    wxMenu* mpMenuView = nullptr;
    wxMenu* mpMenuDialog = nullptr;
    wxMenu* mpMenuHelp = nullptr;
    // Filter-type submenus of the Filter menu; also popped up by the filter pane.
    wxMenu* mpMenuFilterBool = nullptr;
    wxMenu* mpMenuFilterObject = nullptr;
    wxMenu* mpMenuFilterWorld = nullptr;
    // Filter edit pop-up (Up, Down, Delete); not part of the bar.
    wxMenu* mpMenuFilterEdit = nullptr;

private:
    // Builds the menu bar, its menus and the filter pop-ups once.
    void InitMenu();

    Main_cls* mpCMain;
    Shortcut_cls* mpCShortcut = nullptr;
};

// Process-wide state kept by the main window's unit.
extern std::atomic<FrameMain_cls*> GpCMainFrameCLS;
extern std::atomic<bool> GbQuitApplication;
extern std::atomic<bool> GbAbort;
extern std::atomic<int> GShortcutModifier;
extern std::atomic<int> GShortcutKeycode;
