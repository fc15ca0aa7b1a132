// clsPreferenceGUI.h -- the preferences window.
//
// A frame "Preference" with a notebook of three pages: "Mouse" and
// "Performance" are forms bound by address to the values of Preference_cls,
// "Shortcut" lists the keyboard shortcuts once. Preference_cls creates the
// window hidden, refreshes it when it is opened and deletes it; closing the
// window only hides it.
//
// GUI thread only.
#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include "gui/clsDialogControl.h"

class MultiInputPanel_cls;
class Preference_cls;
class wxListCtrlEX;
class wxNotebook;

class PreferenceGUI_cls : public wxFrameEX_cls {
public:
    // Window id of the notebook.
    static constexpr int ID_NOTEBOOK = 9000;

    // Row indices on the mouse page.
    static constexpr int ROW_MOUSE_FIRST_ACTION = 0;   // group row of the first action
    static constexpr int ROWS_PER_ACTION = 5;          // group, button list, Shift, Ctrl, Alt
    static constexpr int MOUSE_ACTION_COUNT = 6;
    static constexpr int ROW_EMULATE = 30;
    static constexpr int ROW_INVERT_GROUP = 31;
    static constexpr int ROW_ZOOM_INVERT = 32;
    static constexpr int ROW_GYRATION_INVERT = 33;
    static constexpr int ROW_TEMPLATE = 34;

    // Row indices on the performance page.
    static constexpr int ROW_MEMORY_GROUP = 0;
    static constexpr int ROW_MEMORY_CRITICAL = 1;
    static constexpr int ROW_MEMORY_USED = 2;
    static constexpr int ROW_IO_THREAD = 3;
    static constexpr int ROW_JPEG_QUALITY = 4;
    static constexpr int ROW_IMAGE_THREAD = 5;
    static constexpr int ROW_SORT_TYPE = 6;
    static constexpr int ROW_FBO = 7;
    static constexpr int ROW_QUAD_BUFFER = 8;

    // Tint of the check boxes of the emulation modifier.
    static const wxColour& EmulationTint();

    // Builds the window (hidden) as a child of the parent; the forms bind
    // the values of the preferences object, which must outlive the window.
    PreferenceGUI_cls(Preference_cls* preference, wxWindow* parent);
    ~PreferenceGUI_cls() override;

    // Build the mouse and the performance form; called once by the constructor.
    void SetMNumMouseParam();
    void SetMNumMemParam();

    // Tints the check boxes of the emulation modifier in all six actions
    // (none when the emulation is "Not Assigned").
    void SetColoring();

    // Template list chosen: applies the template and refreshes the mouse page.
    void OnTemplate(wxCommandEvent& event);
    // Emulation list chosen: colours again.
    void OnEmulateMiddleButton(wxCommandEvent& event);

    MultiInputPanel_cls* GetPMouseForm() const { return mpCMouse; }
    MultiInputPanel_cls* GetPPerformanceForm() const { return mpCPerformance; }
    wxNotebook* GetPNotebook() const { return mpNotebook; }
    wxListCtrlEX* GetPShortcutList() const { return mpCListShortcut; }
    int GetTemplateIndex() const { return mTemplateIndex; }

    // The memory rows' values when the window has no data controller.
    int mMemoryCriticalMB = 0;
    int mMemoryUsedMB = 0;

private:
    Preference_cls* mpCPreference;
    wxNotebook* mpNotebook;
    wxListCtrlEX* mpCListShortcut;
    MultiInputPanel_cls* mpCMouse;
    MultiInputPanel_cls* mpCPerformance;
    int mTemplateIndex;
};
