// The lower half of the main window: the time model's six timeline strips
// above the parameter timeline, with a scroll strip on the right. Key
// presses in it go on to the main window as shortcuts.
//
// GUI thread only.
#pragma once

#include <wx/panel.h>

class FrameMain_cls;
class ParamGUICtrl_cls;
class wxScrolledWindow;

class BtmHalfPanel_cls : public wxPanel {
public:
    BtmHalfPanel_cls(wxWindow* parent, FrameMain_cls* frame);

    // Applies a pending resize of the parameter timeline.
    void RecheckSize();
    // Copies the time model's values for the rows and repaints them.
    void RefreshTLPanels();
    void OnKeyDown(wxKeyEvent& event);

    FrameMain_cls* mpCFrameMain;
    ParamGUICtrl_cls* mpCParamGUICtrl = nullptr;
    wxScrolledWindow* mpCScrollStrip = nullptr;
};
