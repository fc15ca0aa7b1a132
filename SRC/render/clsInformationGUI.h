// The "Info" page of the upper pane's settings notebook: position, velocity,
// type, ID, radius and value1 of the chosen particle. The particle drawer
// calls UpdateInfo each time it rebuilds the display snapshot, with the
// display snapshot ("Interp.") or the stored block ("Raw Data"). Values
// typed into the page change only the page's copy; the next update
// replaces them. Choosing another index or mode rebuilds the snapshot and
// repaints the views (update bits 0x2002), which refreshes the page.
//
// GUI thread only.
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

    // Builds the rows on the form panel (once); a null sizer adds the panel
    // to none (the caller makes it a notebook page).
    void SetPanel(wxBoxSizer* sizer);

    // The chosen particle as drawn: position, radius, value1 and type from
    // the display snapshot (velocity and ID stay as they were, the snapshot
    // holds neither); every value 0 when the index lies beyond the count.
    void UpdateInfo(SnapData_cls* snapshot);
    // The chosen particle as stored in the block, every value 0 beyond the
    // count.
    void UpdateInfo(PDataBlock_cls* block);

    Information_cls* mpCSettings;  // not owned
    wxWindow* mpParent;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;  // a child window of the parent
    float mPosition[3] = {0.0f, 0.0f, 0.0f};
    float mVelocity[3] = {0.0f, 0.0f, 0.0f};
    int mParticleType = 0;
    int mParticleID = 0;
    float mRadius = 0.0f;
    float mValue1 = 0.0f;

private:
    void ClearValues();
    void RefreshForm();
};
