// The program's fixed table of keyboard shortcuts.
//
// Every entry names one function, carries the key that triggers it and is
// either mapped to an internal command id of the main window or handled
// directly as a view or timeline action. The same table gives the main menu
// items their labels (name, tab, accelerator text) and fills the shortcut
// list of the preferences window. It is built in code and never changes.
#pragma once

#include <vector>

#include <wx/string.h>

#include "gui/clsWidgetCommon.h"

class FrameMain_cls;
class wxMenu;
class wxMenuItem;
class wxListCtrlEX;

// One entry: shortcut id, display name and key with its modifiers.
class ShortcutItem_cls {
public:
    ShortcutItem_cls(int id, wxString name, int keyCode, bool shift, bool ctrl, bool alt);

    // The shortcut id when the key code and all three flags are equal, else -1.
    int GetType(int keyCode, bool shift, bool ctrl, bool alt) const;

    int miID;
    wxString mStrName;
    int miKeyCode;  // 0: no key
    bool mbShift;
    bool mbCtrl;
    bool mbAlt;
};

// One mapping from a shortcut id to a command id of the main window.
class MenuCommandItem_cls {
public:
    MenuCommandItem_cls(int shortcutId, int commandId);

    int miShortcutID;
    int miCommandID;
};

class Shortcut_cls : public WidgetCommon_cls {
public:
    // Modifier bits of ProcShortcutKey's mask.
    enum { MOD_ALT = 1, MOD_CTRL = 2, MOD_SHIFT = 4, MOD_META = 8 };

    // Stores the main window (not owned) and builds the table.
    explicit Shortcut_cls(FrameMain_cls* frame);

    void AddItem(int id, wxString name, int keyCode, bool shift, bool ctrl, bool alt);
    void AddMenuCommand(int shortcutId, int commandId);

    // Name of a special key ("RET", "NUM0", "F1", ...); empty for other codes.
    static wxString GetSpecialKey(int keyCode);

    // Name of the first entry with the id, with a tab and the accelerator
    // text appended when withKey is true and the entry has a key; empty when
    // no entry has the id.
    wxString GetStrFullString(int shortcutId, bool withKey) const;

    // Display text with / without key of the shortcut mapped to the command;
    // "!!" when no mapping names the command.
    wxString GetMenuString(int commandId) const;
    wxString GetMenuHelpString(int commandId) const;

    // Builds a normal (check) menu item for the command, with the icon of the
    // art id when that is not empty, and appends it to the menu. An empty help
    // text becomes the shortcut's name.
    void SetMenuItem(wxMenu* menu, int commandId, wxString artId, wxString help);
    void SetMenuCheckItem(wxMenu* menu, int commandId, wxString artId, wxString help);
    // The same item without icon, not appended; the caller owns it.
    wxMenuItem* GetPNewMenuItem(wxMenu* menu, int commandId, wxString help, bool checkable) const;

    // Dispatches one key press: mask bits Alt 1, Ctrl 2, Shift 4 (Meta 8 is
    // ignored). Redraws the four views when the action asks for it.
    void ProcShortcutKey(int modifierMask, int keyCode);
    // Finds and runs the first matching entry: queues its mapped commands to
    // the main window and runs its direct action. True when all views must
    // be redrawn.
    bool ProcFromList(int keyCode, bool shift, bool ctrl, bool alt);
    // The shortcut id of the first entry with that key and modifiers, or -1
    // (never for key code 0).
    int FindShortcut(int keyCode, bool shift, bool ctrl, bool alt) const;

    // Fills the shortcut list of the preferences window.
    void SetList(wxListCtrlEX* list) const;

    // Target of the direct actions (not owned); may be null.

    const std::vector<ShortcutItem_cls>& GetItems() const { return mVCItem; }
    const std::vector<MenuCommandItem_cls>& GetMenuCommands() const { return mVCMenuCommand; }

private:
    // Shortcut id of the first mapping that names the command, or -1.
    int FindShortcutOfCommand(int commandId) const;
    wxMenuItem* NewMenuItem(wxMenu* menu, int commandId, const wxString& help, bool checkable) const;
    void AppendMenuItem(wxMenu* menu, int commandId, const wxString& artId, const wxString& help,
                        bool checkable);
    static wxString GetKeyText(int keyCode);

    FrameMain_cls* mpCFrame;
    std::vector<ShortcutItem_cls> mVCItem;
    std::vector<MenuCommandItem_cls> mVCMenuCommand;
};
