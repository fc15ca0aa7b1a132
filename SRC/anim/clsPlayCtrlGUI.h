// clsPlayCtrlGUI.h -- the play-control panel below both halves of the main
// window.
//
// One row: buttons that set camera and anchor keys at the current time,
// buttons that jump to the work-area ends, step and play in either
// direction, the "Repeat" toggle, spin controls for the frames per play step
// ("Stepping"), the interpolation steps per frame ("Interval") and the
// number of snapshots read ahead ("Prefetch"), the "Auto Abort" toggle and a
// button that aborts a long particle draw. Every change of the time model
// goes through its undoable commands; the panel never sets a value itself.
//
// GUI thread only.
#pragma once

#include <vector>

#include <wx/panel.h>

#include "gui/clsWidgetCommon.h"

class TimeCtrl_cls;
class wxBitmapButtonEX;
class wxBoxSizer;
class wxButtonEX;
class wxSpinCtrl;
class wxSizerItem;
class wxSpinEvent;
class wxToggleButton;

class PlayCtrlGUI_cls : public wxPanel, public WidgetCommon_cls {
public:
    // Window ids of the controls.
    enum {
        ID_KEY_POS = 6513,
        ID_KEY_POS_ROT = 6514,
        ID_KEY_ANC = 6515,
        ID_TO_START = 6516,
        ID_PLAY_BACKWARD = 6517,
        ID_STEP_BACKWARD = 6518,
        ID_STEP_FORWARD = 6519,
        ID_PLAY_FORWARD = 6520,
        ID_TO_END = 6521,
        ID_SPIN_STEPPING = 6528,
        ID_SPIN_INTERVAL = 6529,
        ID_SPIN_PREFETCH = 6530,
        ID_TOGGLE_REPEAT = 6531,
        ID_TOGGLE_AUTO_ABORT = 6532,
        ID_ABORT = 6535,
    };

    PlayCtrlGUI_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos, wxSize size);
    ~PlayCtrlGUI_cls() override;

    // Shows AnimStep, AnimInterp, Repeat and the auto-abort flag (not the
    // prefetch count).
    void UpdateDisplayedValues();
    // Colours the play button of the play direction; both plain when stopped.
    void UpdateButtonColor();
    // Queues 6017 and then 6063 to the panel's top-level window.
    void RefreshGLPanels();
    // Adds a vertically centred label to the row.
    void SetStaticText(wxBoxSizer* row, wxString label);
    // Lays the row out over the panel's width; a panel narrower than the row
    // shrinks the gaps between the groups and then shows the row's right end
    // (the abort controls), its left end cut.
    bool Layout() override;

    void OnButtonSetKeyPos(wxCommandEvent& event);
    void OnButtonSetKeyPosRot(wxCommandEvent& event);
    void OnButtonSetKeyAnc(wxCommandEvent& event);
    void OnButtonStepBCK2(wxCommandEvent& event);
    void OnButtonPlayBCK1(wxCommandEvent& event);
    void OnButtonStepBCK1(wxCommandEvent& event);
    void OnButtonStepFWD1(wxCommandEvent& event);
    void OnButtonPlayFWD1(wxCommandEvent& event);
    void OnButtonStepFWD2(wxCommandEvent& event);
    void OnButtonAbort(wxCommandEvent& event);
    void OnToggleRepeat(wxCommandEvent& event);
    void OnToggleAutoAbort(wxCommandEvent& event);
    void OnSpinAnimStep(wxSpinEvent& event);
    void OnSpinAnimInterp(wxSpinEvent& event);
    void OnSpinPrefetch(wxSpinEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    TimeCtrl_cls* mpCTimeCtrl;
    wxButtonEX* mpCButtonKeyAnc = nullptr;
    wxButtonEX* mpCButtonKeyPos = nullptr;
    wxButtonEX* mpCButtonKeyPosRot = nullptr;
    wxBitmapButtonEX* mpCButtonToStart = nullptr;
    wxBitmapButtonEX* mpCButtonPlayBackward = nullptr;
    wxBitmapButtonEX* mpCButtonStepBackward = nullptr;
    wxBitmapButtonEX* mpCButtonStepForward = nullptr;
    wxBitmapButtonEX* mpCButtonPlayForward = nullptr;
    wxBitmapButtonEX* mpCButtonToEnd = nullptr;
    wxBitmapButtonEX* mpCButtonAbort = nullptr;
    wxToggleButton* mpCToggleRepeat = nullptr;
    wxToggleButton* mpCToggleAutoAbort = nullptr;
    wxSpinCtrl* mpCSpinStepping = nullptr;
    wxSpinCtrl* mpCSpinInterval = nullptr;
    wxSpinCtrl* mpCSpinPrefetch = nullptr;


private:
    std::vector<wxSizerItem*> mGaps;  // the fixed gaps between groups, in the row
    wxDECLARE_EVENT_TABLE();
};
