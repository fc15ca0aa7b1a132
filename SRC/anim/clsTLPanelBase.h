// The base of the timeline strips above the parameter timeline.
//
// Stand-in: a plain child window of the size it was given, painted in the
// strip colour, that counts its refresh requests and hands key presses to
// the main window. The drawn strip base replaces it.
#pragma once

#include <wx/window.h>

class TimeCtrl_cls;

class TLPanelBase_cls : public wxWindow {
public:
    TLPanelBase_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, wxWindowID id, const wxPoint& pos,
                    const wxSize& size);

    // Repaints the strip from the time model's values.
    void RefreshStrip();

    TimeCtrl_cls* mpCTimeCtrl;
    int mNumRefresh = 0;  // refresh requests so far
};
