// The "Overlay" page of the upper pane's settings notebook.
//
// Stand-in: a form panel with one row bound to its settings' value. The
// full page replaces this unit.
#pragma once

class Overlay_cls;
class MultiInputPanel_cls;
class wxBoxSizer;
class wxWindow;

class OverlayGUI_cls {
public:
    OverlayGUI_cls(Overlay_cls* settings, wxWindow* parent);

    // Builds the rows on the form panel; a null sizer adds the panel to none
    // (the caller makes it a notebook page).
    void SetPanel(wxBoxSizer* sizer);
    // Shows only the rows that fit the current settings.
    void HideAndShow();

    Overlay_cls* mpCSettings;
    wxWindow* mpCParent;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;  // a child window of the parent
    int mNumHideAndShow = 0;
};
