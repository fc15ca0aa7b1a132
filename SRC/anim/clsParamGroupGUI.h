// clsParamGroupGUI.h -- the header row of a parameter group.
//
// STAND-IN: the timeline rows replace them. It keeps the group, the
// container, the level, the fold status (0 open, 1 closed) and whether the
// link icon (child groups only) is shown, and offers the calls the groups
// make. It draws no icons and handles no clicks.
//
// GUI thread only.
#pragma once

#include <wx/panel.h>

class ParamGroup_cls;
class ParamGUICtrl_cls;

class ParamGroupGUI_cls : public wxPanel {
public:
    // The container is also the parent window.
    ParamGroupGUI_cls(ParamGroup_cls* group, ParamGUICtrl_cls* ctrl, wxString label, int level,
                      int id, wxPoint pos, wxSize size);
    ~ParamGroupGUI_cls() override;

    // Background by state: (192, 192, 255) when the group's linked object is
    // selected, else (255, 255, 96) at level 0 and (255, 255, 164) deeper.
    void SetParamBackgroundColour();

    // The fold icon's status: 0 open, 1 closed. Setting it does not repaint.
    int GetFoldStatus() const { return mFoldStatus; }
    void SetFoldStatus(int status) { mFoldStatus = status; }
    // The link icon exists only when level > 0.
    bool HasLinkIcon() const { return mLevel > 0; }
    void ShowLinkIcon(bool show) {
        if (HasLinkIcon()) mbLinkIconShown = show;
    }
    bool IsLinkIconShown() const { return mbLinkIconShown; }

    ParamGUICtrl_cls* GetPCParamGUICtrl() const { return mpCParamGUICtrl; }

    ParamGroup_cls* mpCParamGroup;
    ParamGUICtrl_cls* mpCParamGUICtrl;
    wxString mStrLabel;
    int mLevel;
    int mFoldStatus = 0;
    bool mbLinkIconShown = false;
    int mNumRecolour = 0;  // stand-in observation
};
