// clsExposureGUI.h -- the "Exposure" page of the upper pane's settings
// notebook.
//
// Rows: "Level" (dual slider 0.00 .. 2.00), "Gamma" (field and slider 0.10
// .. 3.00; typed values are not bounded), "Hue" (-180 .. 180 degrees),
// "Saturation" (-100 .. 100) and the button "Default", which puts all four
// settings back to their defaults as one undo step. Edits are undoable and
// refresh the Option, Exposure and Overlay pages and the views. The form
// starts enabled; once the views have tried to build the exposure program it
// is enabled while that program is ready (without a shading language it
// stays as it is).
//
// One page (mspCThis). GUI thread only.
#pragma once

class Exposure_cls;
class MultiInputPanel_cls;
class wxBoxSizer;
class wxWindow;

class ExposureGUI_cls {
public:
    ExposureGUI_cls(Exposure_cls* exposure, wxWindow* parent);
    ~ExposureGUI_cls();
    ExposureGUI_cls(const ExposureGUI_cls&) = delete;
    ExposureGUI_cls& operator=(const ExposureGUI_cls&) = delete;

    // Builds the rows on the form panel; with a sizer the form is also added
    // to it (the upper pane passes none and makes the form a notebook page).
    // Sets no enabled state.
    void SetPanel(wxBoxSizer* sizer);
    // The form is enabled while the exposure program is ready.
    void UpdateStatus();
    // "Default": the four settings back to their defaults, one undo step.
    static void FuncHookButton(void* owner, void* data);

    int mRowDefault = -1;
    Exposure_cls* mpCExposure;
    wxWindow* mpParent;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;  // a child window of the parent

    static ExposureGUI_cls* mspCThis;
};
