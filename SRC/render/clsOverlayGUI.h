// clsOverlayGUI.h -- the "Overlay" page of the upper pane's settings
// notebook.
//
// Public names others use:
//   OverlayGUI_cls  -- the form editing the overlay settings: corner and
//                      tag text of the time label, its font family and
//                      size, the legends' corner, which types show one, and
//                      whether the bars show alpha and ticks
//
// The rows write through undoable value commands that ask for the
// draw-option refresh (which refreshes this page too) and the 3D-view
// repaint. Choosing "Custom" in the family list opens the font dialog.
// GUI thread only.
#pragma once

class Overlay_cls;
class MultiInputPanel_cls;
class wxBoxSizer;
class wxWindow;

class OverlayGUI_cls {
public:
    OverlayGUI_cls(Overlay_cls* overlay, wxWindow* parent);
    ~OverlayGUI_cls();
    OverlayGUI_cls(const OverlayGUI_cls&) = delete;
    OverlayGUI_cls& operator=(const OverlayGUI_cls&) = delete;

    // Builds the form on the parent, and into the sizer when one is given
    // (null: the caller makes the form a notebook page). Once; later calls
    // do nothing.
    void SetPanel(wxBoxSizer* sizer);
    // The form's combo-box hook (owner: the page, argument: the event): a
    // selection in the family list that leaves the family at "Custom" opens
    // the font dialog.
    static void FuncHookComboBox(void* owner, void* data);

    Overlay_cls* mpCOverlay;  // not owned
    wxWindow* mpCParent;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;  // the form; a child window of the parent
    int mRowFontFamily = -1;  // row of the family list
    int mRowTimeTag = -1;     // row of the tag text field

    static OverlayGUI_cls* mspCThis;  // the page last constructed; null once it is gone
};
