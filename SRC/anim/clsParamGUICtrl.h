// The parameter timeline: the panel in the lower half of the main window
// that holds the timeline rows of every registered parameter group.
//
// Stand-in: it keeps the registered groups and counts the requests made of
// it; it builds no rows. The container with its rows replaces it.
//
// GUI thread only.
#pragma once

#include <vector>

#include <wx/panel.h>

#include "gui/clsWidgetCommon.h"

class Main_cls;
class ParamGroup_cls;
class SceneObj_cls;
class wxBoxSizer;
class wxScrolledWindow;

class ParamGUICtrl_cls : public wxPanel, public WidgetCommon_cls {
public:
    ParamGUICtrl_cls(Main_cls* main, wxWindow* parent, int id, wxPoint pos, wxSize size);

    // Registers a group (and, with the real rows, its children).
    void AddParamGroup(ParamGroup_cls* group);
    // Shows or hides the groups' rows.
    void HideAndShow();
    // Recomputes the scroll area and posts 6030 to the main window.
    void ResizeTL();
    // Applies a pending resize once.
    void RecheckSize();
    // Repaints the rows of every registered group.
    void RefreshPanels();
    // Selection of scene objects through the groups; the selected object or null.
    SceneObj_cls* SelectObject(int pickId, int flag);
    SceneObj_cls* SelectObject(SceneObj_cls* object);

    wxWindow* mpCParent;
    Main_cls* mpCMain;
    wxScrolledWindow* mpCScrolledWindow = nullptr;  // set by the lower half
    wxBoxSizer* mpCSizer;
    std::vector<ParamGroup_cls*> mVpCParamGroup;
    int mPendingScrollPos = -1;

    // Requests so far.
    int mNumHideAndShow = 0;
    int mNumResizeTL = 0;
    int mNumRecheckSize = 0;
    int mNumRefreshPanels = 0;

private:
    void OnKeyDown(wxKeyEvent& event);
};
