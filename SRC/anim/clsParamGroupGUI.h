// clsParamGroupGUI.h -- the header row of a parameter group on the timeline.
//
// A 12-pixel row: fold icon, Kilroy (shy) icon, the group's label, and the
// eye icon (top-level groups, level 0) or the link icon (child groups). The
// icons are BitmapPanel_cls pictures that step their own status on a click
// and then tell this row, whose handlers apply the new status to the group:
//   fold   0 open, 1 closed      -> the container re-applies show/hide
//   Kilroy 0 not shy, 1 shy      -> ParamGroup_cls::SetModeShy
//   link   0 linked, 1 unlinked  -> the group's linked flag
//   eye    0 visible, 1 hidden   -> the group's and its object's visible flags
// A left press on the label or on the row selects the group's scene object
// in every registered group and in the 3D views' manipulator. The
// background shows whether that object is selected. Keys pressed on the row
// or handed on by its icons go to the main window's shortcuts.
//
// GUI thread only.
#pragma once

#include <wx/panel.h>

class BitmapPanel_cls;
class ParamGroup_cls;
class ParamGUICtrl_cls;
class wxStaticTextEX;

class ParamGroupGUI_cls : public wxPanel {
public:
    // The container is also the parent window.
    ParamGroupGUI_cls(ParamGroup_cls* group, ParamGUICtrl_cls* ctrl, wxString label, int level,
                      int id, wxPoint pos, wxSize size);
    ~ParamGroupGUI_cls() override;

    // Background by state: (192, 192, 255) when the group's linked object is
    // selected, else (255, 255, 96) at level 0 and (255, 255, 164) deeper;
    // repaints the whole row.
    void SetParamBackgroundColour();

    // The fold icon's status: 0 open, 1 closed.
    int GetFoldStatus() const;
    void SetFoldStatus(int status);
    // The link icon exists only when level > 0.
    bool HasLinkIcon() const { return mpCLinkIcon != nullptr; }
    void ShowLinkIcon(bool show);
    bool IsLinkIconShown() const;

    ParamGUICtrl_cls* GetPCParamGUICtrl() const { return mpCParamGUICtrl; }

    // Handlers (after the icon has stepped its status).
    void OnMouseLOpen(wxMouseEvent& event);
    void OnMouseLKilroy(wxMouseEvent& event);
    void OnMouseLLink(wxMouseEvent& event);
    void OnMouseLVisible(wxMouseEvent& event);
    void OnMouseLSelect(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    ParamGroup_cls* mpCParamGroup;
    ParamGUICtrl_cls* mpCParamGUICtrl;
    wxStaticTextEX* mpCLabel;
    int mLevel;
    BitmapPanel_cls* mpCFoldIcon;
    BitmapPanel_cls* mpCLinkIcon;     // level > 0 only
    BitmapPanel_cls* mpCEyeIcon;      // level 0 only
    BitmapPanel_cls* mpCKilroyIcon;
};
