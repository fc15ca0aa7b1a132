// clsScene.h -- the modal "Scene Config" dialog: scene length and work area.
//
// Open builds the dialog anew each time at the position where it was last
// closed, with local copies of the scene length, the work area and the
// key-remap choice. OK clamps the work area into the new length (swapping
// ends that came out reversed) and applies everything in one undo step;
// with "do not remap" a changed length also moves every parameter key so
// that it keeps its frame number (with "do remap" keys keep their
// normalised positions and move with the length). Cancel changes nothing.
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

    // Runs the dialog.
    void Open();

    wxWindow* mpCParent;
    TimeCtrl_cls* mpCTimeCtrl;
    wxString mStrArtId;
    // Dialog position remembered between openings.
    wxPoint mPosDialog = wxDefaultPosition;
};
