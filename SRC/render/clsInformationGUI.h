// The "Info" page of the upper pane's settings notebook.
//
// Stand-in: a form panel with one row bound to its settings' value. The
// full page replaces this unit.
#pragma once

class Information_cls;
class MultiInputPanel_cls;
class wxBoxSizer;
class wxWindow;

class InformationGUI_cls {
public:
    InformationGUI_cls(Information_cls* settings, wxWindow* parent);

    // Builds the rows on the form panel; a null sizer adds the panel to none
    // (the caller makes it a notebook page).
    void SetPanel(wxBoxSizer* sizer);
    // Shows only the rows that fit the current settings.
    void HideAndShow();

    Information_cls* mpCSettings;
    wxWindow* mpCParent;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;  // a child window of the parent
    int mNumHideAndShow = 0;
};
