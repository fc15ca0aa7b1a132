/*
 * Holds the keyboard shortcuts in one table and a second table that joins shortcut ids to menu
 * command ids. Menus take their labels, key texts and help from these tables, so what a menu shows
 * and what a key does come from the same entries. A key press is looked up by exact key and
 * modifiers; the id found then either sends a menu command event to the main frame or acts
 * directly on the manipulator, the active view or the time model. Lookups return the first match,
 * so the order of the entries matters. The preferences window lists the same table.
 */
#include "app/clsShortcut.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/menu.h>

#include "anim/clsTimeCtrl.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsTopHalfPanel.h"
#include "gui/clsButtonEX.h"
#include "view/clsGLCanvasCtrl.h"
#include "view/clsMainGLCanvas.h"
#include "view/clsNavigators.h"

namespace {

// Key codes of the toolkit used by the table.
// Room a list cell takes besides its text (the margins the list draws).
constexpr int kListCellPadding = 12;
// The first three codes are the ASCII values of the keys; those from 314 up equal the toolkit's
// WXK_ constants.
constexpr int KEY_RETURN = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_LEFT = 314;
constexpr int KEY_RIGHT = 316;
// The numeric pad digits are consecutive, so KEY_NUMPAD0 + 5 = 329 is the pad's 5. The function
// keys are consecutive too: KEY_F5 is 340 + 4 = 344.
constexpr int KEY_NUMPAD0 = 324;
constexpr int KEY_NUMPAD9 = 333;
constexpr int KEY_F1 = 340;
constexpr int KEY_F12 = 351;
constexpr int KEY_F5 = KEY_F1 + 4;
constexpr int KEY_F7 = KEY_F1 + 6;
constexpr int KEY_F8 = KEY_F1 + 7;

}  // namespace

// ---------------------------------------------------------------- entries

ShortcutItem_cls::ShortcutItem_cls(int id, wxString name, int keyCode, bool shift, bool ctrl, bool alt)
    : miID(id), mStrName(name), miKeyCode(keyCode), mbShift(shift), mbCtrl(ctrl), mbAlt(alt) {}

// All three modifiers must agree exactly, pressed or not. Ctrl+Shift+S therefore gives "Save
// Project As" and not "Save Project", whose entry wants Shift up.
int ShortcutItem_cls::GetType(int keyCode, bool shift, bool ctrl, bool alt) const {
    if (keyCode == miKeyCode && shift == mbShift && ctrl == mbCtrl && alt == mbAlt) return miID;
    return -1;
}

MenuCommandItem_cls::MenuCommandItem_cls(int shortcutId, int commandId)
    : miShortcutID(shortcutId), miCommandID(commandId) {}

// ---------------------------------------------------------------- table

Shortcut_cls::Shortcut_cls(FrameMain_cls* frame) : mpCFrame(frame) {
    // Short names keep the three modifier columns below readable.
    const bool N = false;
    const bool Y = true;
    // Entries mapped to commands of the main window.       shift ctrl alt
    AddItem(1, _("Open Project"), 'O', N, Y, N);
    AddItem(2, _("Save Project"), 'S', N, Y, N);
    AddItem(3, _("Save Project As"), 'S', Y, Y, N);
    AddItem(4, _("Load Particle Data"), 'O', N, Y, Y);
    AddItem(5, _("Save Snapshot"), KEY_F7, N, N, N);
    AddItem(6, _("Save Image Sequence"), KEY_F8, N, N, N);
    AddItem(7, _("Export Particle Data"), 'E', N, Y, N);
    AddItem(8, _("Export Path to Clipboard (.pov)"), 'E', N, Y, Y);
    AddItem(9, _("Close Particle Data"), 'W', N, Y, N);
    AddItem(10, _("Quit"), 'Q', N, N, N);
    AddItem(11, _("Undo"), 'Z', N, Y, N);
    AddItem(12, _("Redo"), 'Y', N, Y, N);
    AddItem(13, _("Move Frame"), 'G', N, Y, N);
    // Key code 0 means no key: the entry still supplies a menu label, but no key press can trigger
    // it and no key text is shown.
    AddItem(14, _("Time Remap"), 0, N, N, N);
    AddItem(15, _("Snapshot"), KEY_F5, N, N, N);
    AddItem(16, _("All Cache"), KEY_F5, N, Y, Y);
    AddItem(17, _("Scene Config"), 'K', N, Y, N);
    AddItem(18, _("Preference"), 'P', N, Y, Y);
    AddItem(19, _("1 panel"), '1', N, N, Y);
    AddItem(20, _("2 panels (vertical)"), '2', N, N, Y);
    AddItem(21, _("2 panels (horizontal)"), '3', N, N, Y);
    AddItem(22, _("4 panelsA"), '4', N, N, Y);
    AddItem(23, _("4 panelsB"), '5', N, N, Y);
    AddItem(24, _("Extra Panel"), '0', N, N, Y);
    AddItem(25, _("View and Camera Config"), 'U', N, Y, N);
    AddItem(26, _("Light Source Editor"), 'L', N, Y, N);
    AddItem(27, _("Color Curve Editor"), 'J', N, Y, N);
    AddItem(28, _("Texture Editor"), 'T', N, Y, N);
    AddItem(29, _("Stereogram Config"), 'M', N, Y, N);
    AddItem(30, _("Periodic Boundary"), 'B', N, Y, N);
    AddItem(31, _("Help"), KEY_F1, N, N, N);
    AddItem(32, _("About"), KEY_F1, N, Y, N);
    AddItem(33, _("About Open GL"), KEY_F1, N, N, Y);
    AddItem(34, _("About Networtk"), KEY_F1, Y, Y, N);

    // Entries handled directly: views (main-keyboard digit, then numeric pad).
    AddItem(35, "Free", '0', N, N, N);
    // A second entry with the same id lets the numeric pad do the same as the main keyboard. A
    // search by id stops at the first entry, so the main keyboard digit has to come first.
    AddItem(35, "Free", KEY_NUMPAD0, N, N, N);
    AddItem(38, _("Perspective"), '5', N, N, N);
    AddItem(38, _("Perspective"), KEY_NUMPAD0 + 5, N, N, N);
    AddItem(36, "+X to -X", '1', N, N, N);
    AddItem(36, "+X to -X", KEY_NUMPAD0 + 1, N, N, N);
    AddItem(40, "-X to +X", '1', N, Y, N);
    AddItem(40, "-X to +X", KEY_NUMPAD0 + 1, N, Y, N);
    AddItem(37, "+Y to -Y", '3', N, N, N);
    AddItem(37, "+Y to -Y", KEY_NUMPAD0 + 3, N, N, N);
    AddItem(41, "-Y to +Y", '3', N, Y, N);
    AddItem(41, "-Y to +Y", KEY_NUMPAD0 + 3, N, Y, N);
    AddItem(39, "-Z to +Z", '7', N, N, N);
    AddItem(39, "-Z to +Z", KEY_NUMPAD0 + 7, N, N, N);
    AddItem(42, "+Z to -Z", '7', N, Y, N);
    AddItem(42, "+Z to -Z", KEY_NUMPAD0 + 7, N, Y, N);
    // Manipulator.
    AddItem(46, "Drag X", 'X', N, N, N);
    AddItem(47, "Drag Y", 'Y', N, N, N);
    AddItem(48, "Drag Z", 'Z', N, N, N);
    AddItem(43, "Mode Rotation", 'R', N, N, N);
    AddItem(44, "Mode Scale", 'S', N, N, N);
    AddItem(45, "Mode Translation", 'T', N, N, N);
    // Time.
    AddItem(49, _("Next Key"), 'K', N, N, N);
    AddItem(50, _("Prev Key"), 'J', N, N, N);
    AddItem(51, _("Set Working Area Min"), 'B', N, N, N);
    AddItem(52, _("Set Working Area Max"), 'N', N, N, N);
    AddItem(54, "Timeline Zoom Out", '-', N, N, N);
    AddItem(53, "Timeline Zoom In", '\'', N, N, N);
    AddItem(55, _("Play"), KEY_SPACE, N, N, N);
    AddItem(56, _("Prev Frame"), KEY_LEFT, N, N, N);
    AddItem(57, _("Next Frame"), KEY_RIGHT, N, N, N);

    // Extra view window.
    AddItem(58, _("Full Screen"), KEY_RETURN, N, N, Y);
    AddItem(59, _("Full Screen Off"), KEY_ESCAPE, N, N, N);

    // Each shortcut id occurs once here, and so does each command, so the mapping can be read in
    // both directions. Ids 35 to 57 are left out because ProcFromList handles them itself; an id
    // listed here and handled there would do both.
    AddMenuCommand(1, ID_OPEN_PROJECT);
    AddMenuCommand(2, ID_SAVE_PROJECT);
    AddMenuCommand(3, ID_SAVE_PROJECT_AS);
    AddMenuCommand(4, ID_LOAD_DATA);
    AddMenuCommand(5, ID_SAVE_SNAPSHOT);
    AddMenuCommand(6, ID_SAVE_IMGSEQ);
    AddMenuCommand(7, ID_EXPORT_DATA);
    AddMenuCommand(8, ID_EXPORT_PATH_CLIPBOARD);
    AddMenuCommand(9, ID_CLOSE_DATA);
    AddMenuCommand(10, ID_QUIT);
    AddMenuCommand(11, ID_UNDO);
    AddMenuCommand(12, ID_REDO);
    AddMenuCommand(13, ID_MOVE_FRAME);
    AddMenuCommand(14, ID_TIME_REMAP);
    AddMenuCommand(15, ID_REMOVE_CACHE_SNAP);
    AddMenuCommand(16, ID_REMOVE_CACHE_ALL);
    AddMenuCommand(17, ID_SCENE_CONFIG);
    AddMenuCommand(18, ID_PREFERENCE);
    AddMenuCommand(19, ID_LAYOUT_1);
    AddMenuCommand(20, ID_LAYOUT_2V);
    AddMenuCommand(21, ID_LAYOUT_2H);
    AddMenuCommand(22, ID_LAYOUT_4A);
    AddMenuCommand(23, ID_LAYOUT_4B);
    AddMenuCommand(24, ID_EXTRA_VIEW);
    AddMenuCommand(25, ID_OPEN_CAMERA_PATH);
    AddMenuCommand(26, ID_OPEN_LIGHT);
    AddMenuCommand(27, ID_OPEN_COLOR_CURVE);
    AddMenuCommand(28, ID_OPEN_TEXTURE);
    AddMenuCommand(29, ID_OPEN_STEREO);
    AddMenuCommand(30, ID_OPEN_PERIODIC_BOUNDARY);
    AddMenuCommand(31, ID_HELP);
    AddMenuCommand(32, ID_ABOUT);
    AddMenuCommand(33, ID_ABOUT_GL);
    AddMenuCommand(34, ID_ABOUT_NETWORK);
    // The full screen entries go out as menu commands like ids 1 to 34, although their ids follow
    // the directly handled ones.
    AddMenuCommand(58, ID_FULL_SCREEN);
    AddMenuCommand(59, ID_FULL_SCREEN_OFF);
}

// Appends without looking for duplicates. When two entries share a key and modifiers, FindShortcut
// returns the one added first.
void Shortcut_cls::AddItem(int id, wxString name, int keyCode, bool shift, bool ctrl, bool alt) {
    mVCItem.emplace_back(id, name, keyCode, shift, ctrl, alt);
}

void Shortcut_cls::AddMenuCommand(int shortcutId, int commandId) {
    mVCMenuCommand.emplace_back(shortcutId, commandId);
}

// ---------------------------------------------------------------- texts

wxString Shortcut_cls::GetSpecialKey(int keyCode) {
    // Names for keys whose code has no printable character of its own, or, like space, one that
    // would be invisible in a menu or list.
    switch (keyCode) {
        case KEY_RETURN: return "RET";
        case KEY_ESCAPE: return "ESC";
        case KEY_SPACE: return "SPACE";
        case KEY_LEFT: return "LEFT";
        case KEY_RIGHT: return "RIGHT";
        default: break;
    }
    // Code 329 gives 329 - 324 = 5, hence "NUM5".
    if (keyCode >= KEY_NUMPAD0 && keyCode <= KEY_NUMPAD9) {
        return wxString("NUM") << (keyCode - KEY_NUMPAD0);
    }
    // The numbering starts at 1: code 344 gives 344 - 340 + 1 = 5, hence "F5".
    if (keyCode >= KEY_F1 && keyCode <= KEY_F12) {
        return wxString("F") << (keyCode - KEY_F1 + 1);
    }
    // Empty tells GetKeyText that the code is an ordinary character.
    return wxString();
}

wxString Shortcut_cls::GetKeyText(int keyCode) {
    wxString text = GetSpecialKey(keyCode);
    // A positive code without a special name is taken as a character, so 'O' gives "O". Code 0
    // leaves the text empty.
    if (text.empty() && keyCode > 0) text = wxString(wxUniChar(static_cast<unsigned int>(keyCode)));
    return text;
}

// Takes the first entry with this id and returns an empty string when there is none. Shortcut 3
// with its key gives "Save Project As", a tab, then "Shift-Ctrl-S".
wxString Shortcut_cls::GetStrFullString(int shortcutId, bool withKey) const {
    for (const ShortcutItem_cls& item : mVCItem) {
        if (item.miID != shortcutId) continue;
        wxString text = item.mStrName;
        // For an entry without a key even the tab is left out, so the label carries no accelerator
        // part.
        if (item.miKeyCode != 0 && withKey) {
            // In a wxWidgets menu label the text after the tab is the accelerator, so the modifier
            // names and dashes must stay in a form the toolkit can parse.
            text += "\t";
            if (item.mbAlt) text += "Alt-";
            if (item.mbShift) text += "Shift-";
            if (item.mbCtrl) text += "Ctrl-";
            text += GetKeyText(item.miKeyCode);
        }
        return text;
    }
    return wxString();
}

int Shortcut_cls::FindShortcutOfCommand(int commandId) const {
    for (const MenuCommandItem_cls& mapping : mVCMenuCommand) {
        if (mapping.miCommandID == commandId) return mapping.miShortcutID;
    }
    return -1;
}

wxString Shortcut_cls::GetMenuString(int commandId) const {
    const int id = FindShortcutOfCommand(commandId);
    // "!!" makes a command that has no mapping stand out in the menu instead of showing an empty
    // label.
    return id < 0 ? wxString("!!") : GetStrFullString(id, true);
}

wxString Shortcut_cls::GetMenuHelpString(int commandId) const {
    const int id = FindShortcutOfCommand(commandId);
    return id < 0 ? wxString("!!") : GetStrFullString(id, false);
}

// ---------------------------------------------------------------- menu items

wxMenuItem* Shortcut_cls::NewMenuItem(wxMenu* menu, int commandId, const wxString& help,
                                      bool checkable) const {
    const wxString label = GetMenuString(commandId);
    // Without a help text of the caller's own, the entry's name is used, without the key.
    const wxString helpText = help.empty() ? GetMenuHelpString(commandId) : help;
    // The item is not yet part of the menu. AppendMenuItem attaches it; a caller of
    // GetPNewMenuItem receives it unattached and has to do that itself.
    return new wxMenuItem(menu, commandId, label, helpText, checkable ? wxITEM_CHECK : wxITEM_NORMAL);
}

void Shortcut_cls::AppendMenuItem(wxMenu* menu, int commandId, const wxString& artId,
                                  const wxString& help, bool checkable) {
    // Checked before the item is created, so nothing is left without an owner.
    if (menu == nullptr) return;
    wxMenuItem* item = NewMenuItem(menu, commandId, help, checkable);
    if (!artId.empty()) {
        // An id the icon provider does not know gives an invalid bitmap: no icon.
        wxBitmap bitmap = wxArtProvider::GetBitmap(artId, wxART_OTHER);
        // The bitmap is set before Append because wxWidgets does not guarantee that one set on an
        // already appended item is shown.
        if (bitmap.IsOk()) item->SetBitmap(bitmap);
    }
    // From here on the menu owns the item and deletes it.
    menu->Append(item);
}

void Shortcut_cls::SetMenuItem(wxMenu* menu, int commandId, wxString artId, wxString help) {
    AppendMenuItem(menu, commandId, artId, help, false);
}

void Shortcut_cls::SetMenuCheckItem(wxMenu* menu, int commandId, wxString artId, wxString help) {
    AppendMenuItem(menu, commandId, artId, help, true);
}

wxMenuItem* Shortcut_cls::GetPNewMenuItem(wxMenu* menu, int commandId, wxString help,
                                          bool checkable) const {
    return NewMenuItem(menu, commandId, help, checkable);
}

// ---------------------------------------------------------------- dispatch

void Shortcut_cls::ProcShortcutKey(int modifierMask, int keyCode) {
    const bool shift = (modifierMask & MOD_SHIFT) != 0;
    const bool ctrl = (modifierMask & MOD_CTRL) != 0;
    const bool alt = (modifierMask & MOD_ALT) != 0;
    // ProcFromList stands first in the condition so that the shortcut runs whether or not there is
    // a panel to redraw. It returns true only for the manipulator shortcuts 43 to 48, which affect
    // all views and so need all panels refreshed.
    if (ProcFromList(keyCode, shift, ctrl, alt) && mpCFrame != nullptr &&
        mpCFrame->mpCTopHalfPanel != nullptr) {
        mpCFrame->mpCTopHalfPanel->RefreshGLPanels();
    }
}

namespace {

// Display mode of the view shortcuts, or -1.
int DisplayModeOf(int shortcutId) {
    // The ids do not follow the order of the modes, so they are mapped one by one: 39 ("-Z to +Z")
    // is mode 6 while 42 ("+Z to -Z") is mode 5. Views from a positive axis get the odd modes 1, 3
    // and 5, those from a negative axis the even modes 2, 4 and 6, and "Free" is 0. Id 38 is
    // absent because perspective is a toggle, not a mode.
    switch (shortcutId) {
        case 35: return 0;
        case 36: return 1;
        case 40: return 2;
        case 37: return 3;
        case 41: return 4;
        case 42: return 5;
        case 39: return 6;
        default: return -1;
    }
}

}  // namespace

int Shortcut_cls::FindShortcut(int keyCode, bool shift, bool ctrl, bool alt) const {
    if (keyCode == 0) return -1;  // entries without a key are never triggered
    for (const ShortcutItem_cls& item : mVCItem) {
        const int id = item.GetType(keyCode, shift, ctrl, alt);
        if (id >= 0) return id;
    }
    return -1;
}

// The result tells the caller whether to redraw all GL panels, not whether the key was handled. A
// menu command, a view change and a timeline step all return false, just as an unknown key does.
bool Shortcut_cls::ProcFromList(int keyCode, bool shift, bool ctrl, bool alt) {
    const int id = FindShortcut(keyCode, shift, ctrl, alt);
    if (id < 0) return false;

    // Ids with a mapping have no case in the code below, so after the event they run through to
    // the final return.
    for (const MenuCommandItem_cls& mapping : mVCMenuCommand) {
        if (mapping.miShortcutID == id) SendEvent(mpCFrame, wxEVT_COMMAND_MENU_SELECTED, mapping.miCommandID);
    }

    // The manipulator is shared by all views.
    switch (id) {
        // These calls are static and need no main window, which is why they come before the test
        // for the frame.
        case 43: Navigators_cls::RotationMode(); return true;
        case 44: Navigators_cls::ScaleMode(); return true;
        case 45: Navigators_cls::TranslationMode(); return true;
        // The argument is the axis: 0, 1 and 2 for X, Y and Z.
        case 46: Navigators_cls::SetDragMode(0); return true;
        case 47: Navigators_cls::SetDragMode(1); return true;
        case 48: Navigators_cls::SetDragMode(2); return true;
        default: break;
    }
    // Everything from here on reaches its target through the frame.
    if (mpCFrame == nullptr) return false;

    // The view shortcuts act on the active view.
    MainGLCanvas_cls* view = mpCFrame->mpCActiveGLCanvas;
    const int mode = DisplayModeOf(id);
    if (mode >= 0) {
        // Without an active view the key is consumed with no effect.
        if (view != nullptr) {
            view->SetDisplayMode(mode, false);
            // Only this view has changed, so it is updated here and the false below spares the
            // other panels a redraw.
            if (view->mpCGLCanvasCtrl != nullptr) view->mpCGLCanvasCtrl->UpdateWindow();
        }
        return false;
    }
    if (id == 38) {
        if (view != nullptr) view->TogglePerspective();
        // Sent after the toggle so that the receiver finds the new state; it goes out even when no
        // view is active.
        SendEvent(mpCFrame, wxEVT_COMMAND_MENU_SELECTED, ID_SYNC_GLCTRL);
        return false;
    }

    // The timeline shortcuts are undoable commands of the time model.
    TimeCtrl_cls* time = mpCFrame->GetPCTimeCtrl();
    // Without a time model the timeline shortcuts do nothing.
    if (time == nullptr) return false;
    switch (id) {
        // The sign gives the direction: 1 for the next key, -1 for the previous one.
        // MoveFrameCommand below uses it the same way for single frames.
        case 49: time->MoveFrameCommandSnip(1); break;
        case 50: time->MoveFrameCommandSnip(-1); break;
        // The limit of the working area is placed at the current frame.
        case 51: time->SetWAMinCommand(time->mFrame, -1); break;
        case 52: time->SetWAMaxCommand(time->mFrame, -1); break;
        case 53: time->ExpandAACommand(true); break;
        case 54: time->ExpandAACommand(false); break;
        case 55: time->StartPlayCommand(1); break;
        case 56: time->MoveFrameCommand(-1); break;
        case 57: time->MoveFrameCommand(1); break;
        // Reached by the ids that were already sent as menu commands, such as 1 to 34.
        default: break;
    }
    return false;
}

// ---------------------------------------------------------------- preferences list

void Shortcut_cls::SetList(wxListCtrlEX* list) const {
    // Meant for a fresh list: the columns and rows are added without clearing, so a second call on
    // the same list would add them again.
    if (list == nullptr) return;
    list->InsertColumn(0, wxString(), wxLIST_FORMAT_CENTRE, 35);
    list->InsertColumn(1, wxString(), wxLIST_FORMAT_CENTRE, 30);
    list->InsertColumn(2, wxString(), wxLIST_FORMAT_CENTRE, 25);
    list->InsertColumn(3, wxString(), wxLIST_FORMAT_LEFT, 50);
    list->InsertColumn(4, "function", wxLIST_FORMAT_LEFT, 240);
    // One row for each table entry, in table order, so a view shortcut with a numeric pad twin
    // appears twice, for example with "1" and with "NUM1".
    for (const ShortcutItem_cls& item : mVCItem) {
        list->AddListItem(-1, {item.mbShift ? wxString("shift") : wxString(" "),
                               item.mbCtrl ? wxString("ctrl") : wxString(" "),
                               item.mbAlt ? wxString("alt") : wxString(" "),
                               GetKeyText(item.miKeyCode), item.mStrName});
    }
    // The narrow columns grow to their longest entry under the list's font
    // ("shift" is wider than 35 pixels under GTK 3).
    for (int column = 0; column < 4; ++column) {
        // Starting from the present width means a column can grow but never shrink. In the 35
        // pixel column a text of 30 pixels needs 30 + 12 = 42 and widens it, while one of 20 needs
        // only 32 and leaves it at 35. The name column is not part of the loop and keeps its 240.
        int width = list->GetColumnWidth(column);
        for (long row = 0; row < list->GetItemCount(); ++row)
            width = std::max(width, list->GetTextExtent(list->GetItemText(row, column)).x + kListCellPadding);
        list->SetColumnWidth(column, width);
    }
}
