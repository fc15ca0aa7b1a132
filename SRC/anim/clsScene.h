// clsScene.h -- the modal "Scene Config" dialog: scene length and work area.
//
// Stand-in: keeps its parent, the time model and the icon's art id, and
// counts Open calls; it opens nothing. The full scene dialog replaces this
// unit.
//
// GUI thread only.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class TimeCtrl_cls;
class wxWindow;

class Scene_cls {
public:
    // Parent window of the dialog, time model, art id of the dialog's icon.
    Scene_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, wxString artId);

    // Runs the dialog (stand-in: counts the call).
    void Open();

    wxWindow* mpCParent;
    TimeCtrl_cls* mpCTimeCtrl;
    wxString mStrArtId;
    // Dialog position remembered between openings.
    wxPoint mPosDialog = wxDefaultPosition;
    int mNumOpen = 0;
};
