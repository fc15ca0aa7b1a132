// clsPreference.h -- the user's preferences.
//
// Which mouse button, with which modifier keys, performs each of the six
// view actions; the middle-button emulation; the two direction inversions;
// and the performance settings (depth-sort precision, off-screen buffer
// depth, quad-buffer stereo, reader slots).  Every value is a configuration
// item whose typed value (mValue) other components read directly.
//
// One mouse state is described by two four-element arrays filled by the
// caller before each test:
//   modifiers: Shift, Ctrl, Alt, and a fourth element that is always false;
//   buttons:   left, middle, right, and a fourth element that is always false.
// A button binding is an index into the button array (0 left, 1 middle,
// 2 right, 3 not assigned); the emulation value is an index into the
// modifier array (0 Shift, 1 Ctrl, 2 Alt, 3 none).  Values above 3 are
// treated as 3 wherever they index an array, and are brought down to 3 when
// read from a file.
//
// GUI thread only.
#pragma once

#include <cstdint>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "gui/clsDialogControl.h"

class FrameMain_cls;
class Shortcut_cls;
class PreferenceGUI_cls;

// Threads that parse one text particle file.  No key, nothing changes it.
extern int GThreadNumberReadAscii;

class Preference_cls : public FrameEXController_cls {
public:
    // Size of the mouse-state arrays and the "not assigned" / "none" index.
    static constexpr int MOUSE_STATE_SIZE = 4;
    static constexpr uint32_t MOUSE_INDEX_NONE = 3;

    // Mouse templates.
    enum MouseTemplate_enm : int { MOUSE_TEMPLATE_DEFAULT = 0, MOUSE_TEMPLATE_BLENDER = 1 };

    // Main window, shortcut table (neither owned) and the art id of the
    // window icon.  Registers the template-0 mouse values and the default
    // performance values, then builds the preferences window (hidden) as a
    // child of the main window when one is given.  The window is deleted by
    // the destructor.
    Preference_cls(FrameMain_cls* frameMain, Shortcut_cls* shortcut, const wxString& artId);
    ~Preference_cls();

    Preference_cls(const Preference_cls&) = delete;
    Preference_cls& operator=(const Preference_cls&) = delete;

    // FrameEXController_cls
    FrameEXController_cls* InitGUI(wxWindow* parent) override;
    void UpdateItems(bool flag) override;
    void OpenWindow(wxWindow* parent) override;

    // Registers the 15 mouse items again with the defaults of template 0 or
    // 1, overwriting the current mouse values.  Other numbers are ignored.
    void SetToDefaultMouse(int mouseTemplate);
    // Registers the 4 performance items again with their defaults.
    void SetToDefaultParam();

    // Middle-button emulation on one mouse state: left + emulation modifier
    // becomes middle; the emulation modifier is then always cleared.
    void ModulateBTN(bool* modifiers, bool* buttons) const;

    // Whether the mouse state means the action.  Rotation, move-centre,
    // move-item and hit-test ignore the emulation modifier in their binding;
    // zoom and menu compare their binding as it stands.
    bool IsMouse4Gyration(const bool* modifiers, const bool* buttons) const;
    bool IsMouse4Zoom(const bool* modifiers, const bool* buttons) const;
    bool IsMouse4MoveCenter(const bool* modifiers, const bool* buttons) const;
    bool IsMouse4MoveItem(const bool* modifiers, const bool* buttons) const;
    bool IsMouse4Menu(const bool* modifiers, const bool* buttons) const;
    bool IsMouse4HitTest(const bool* modifiers, const bool* buttons) const;

    // Colour depth per channel of the views' off-screen buffers: 16 when
    // PREF_USE_FBO= is 1, else 8.
    int GetFBODepth() const;

    // Offers one line to the mouse items, then to the performance items;
    // true when any item took it.  Values that index arrays and the reader
    // slot count are brought into range afterwards.
    bool ReadStrLine(const wxString& line);
    // All 19 lines, mouse lines first: the project part of a project file.
    wxString Serialize() const;
    // PREF_USE_FBO=, PREF_USE_QUADBUFFER= and PREF_IO_THREAD: the
    // machine-wide part.
    wxString SerializeForConfigure() const;

    const wxString& GetArtId() const { return mStrArtId; }
    FrameMain_cls* GetPFrameMain() const { return mpCFrameMain; }
    Shortcut_cls* GetPShortcut() const { return mpCShortcut; }
    ConfItemList_cls* GetPConfListMouse() { return &mCConfListMouse; }
    ConfItemList_cls* GetPConfListPerformance() { return &mCConfListPerformance; }
    // The preferences window; null while none exists.
    PreferenceGUI_cls* GetPreferenceGUI() const;

private:
    FrameMain_cls* mpCFrameMain;
    Shortcut_cls* mpCShortcut;
    PreferenceGUI_cls* mpCGUI;
    wxString mStrArtId;

    ConfItemList_cls mCConfListMouse;

public:
    // Mouse items (values read by the views and the preferences window).
    ConfItemUINT_cls mCGyration;            // "GUI_GYRATION="
    ConfItemBOOLARRAY_cls mCGyrationMod;    // "GUI_GYRATION_MOD="
    ConfItemUINT_cls mCZoom;                // "GUI_ZOOM="
    ConfItemBOOLARRAY_cls mCZoomMod;        // "GUI_ZOOM_MOD="
    ConfItemUINT_cls mCMoveCenter;          // "GUI_CENTER="
    ConfItemBOOLARRAY_cls mCMoveCenterMod;  // "GUI_CENTER_MOD="
    ConfItemUINT_cls mCMoveItem;            // "GUI_ITEM="
    ConfItemBOOLARRAY_cls mCMoveItemMod;    // "GUI_ITEM_MOD="
    ConfItemUINT_cls mCMenu;                // "GUI_MENU="
    ConfItemBOOLARRAY_cls mCMenuMod;        // "GUI_MENU_MOD="
    ConfItemUINT_cls mCHitTest;             // "GUI_HITTEST="
    ConfItemBOOLARRAY_cls mCHitTestMod;     // "GUI_HITTEST_MOD="
    ConfItemBOOL_cls mCZoomInvert;          // "GUI_ZOOM_INVERT="
    ConfItemBOOL_cls mCGyrationInvert;      // "GUI_GYRATION_INVERT="
    ConfItemUINT_cls mCMButtonEmulate;      // "GUI_MBUTTON_EMULATE="

private:
    ConfItemList_cls mCConfListPerformance;

public:
    // Performance items.
    ConfItemUINT_cls mCSortType;            // "PREF_SORT_TYPE=" 0 precise, 1-3 approximate
    ConfItemUINT_cls mCUseFBO;              // "PREF_USE_FBO=" 0 direct, 1 16-bit, 2 8-bit
    ConfItemUINT_cls mCUseQuadBuffer;       // "PREF_USE_QUADBUFFER=" 0 use if offered, 1 not
    ConfItemINT_cls mCIOThread;             // "PREF_IO_THREAD" (no "=") reader slots 1-4

    static constexpr int32_t IO_THREAD_MIN = 1;
    static constexpr int32_t IO_THREAD_MAX = 4;

private:
    // Button b down, and binding m equal to modifiers[0..2]; with
    // maskEmulation, m[k] counts as false where k is the emulation value.
    bool TestAction(const ConfItemUINT_cls& button, const ConfItemBOOLARRAY_cls& mod,
                    const bool* modifiers, const bool* buttons, bool maskEmulation) const;
    // Brings values read from a file into range.
    void CheckValues();
};
