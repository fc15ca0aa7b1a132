// Play-control panel below both halves of the main window.
//
// Stand-in: an empty strip of the panel's height that counts the refreshes
// the time model asks for. The panel with its buttons and fields replaces it.
#pragma once

#include <wx/panel.h>

class TimeCtrl_cls;

class PlayCtrlGUI_cls : public wxPanel {
public:
    PlayCtrlGUI_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos, wxSize size);

    // Shows the time model's stepping, interval and repeat values.
    void UpdateDisplayedValues();
    // Colours the play buttons by the play state.
    void UpdateButtonColor();
    // Queues 6017 and then 6063 to the panel's top-level window.
    void RefreshGLPanels();

    TimeCtrl_cls* mpCTimeCtrl;
    int mNumUpdateValues = 0;
    int mNumUpdateColor = 0;
};
