// The "Info" page of the upper pane's settings notebook.
//
// Stand-in: a form panel with one row bound to its settings' value, and
// the refresh calls of the particle drawer, which count the calls. The full
// page replaces this unit.
#pragma once

class Information_cls;
class PDataBlock_cls;
class SnapData_cls;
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

    // The particle's values as drawn (display snapshot) or as stored (block).
    void UpdateInfo(SnapData_cls*) { ++mUpdateCount; }
    void UpdateInfo(PDataBlock_cls*) { ++mUpdateCount; }

    Information_cls* mpCSettings;
    int mUpdateCount = 0;
    wxWindow* mpCParent;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;  // a child window of the parent
    int mNumHideAndShow = 0;
};
