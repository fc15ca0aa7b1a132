// The parameter timeline: the panel in the lower half of the main window
// that holds the timeline rows of every registered parameter group (the
// time remap, the camera path, the stereo settings, the lights, every
// filter's groups).
//
// Owners register their top groups (AddParamGroup builds the header and
// component rows of the group and of its direct children) and unregister
// them before deleting them (RemoveParamGroup destroys the rows). The panel
// shows or hides rows by the groups' flags, their fold icons and the time
// model's Kilroy (shy) filter, forwards the selection of scene objects, and
// hands the snipping tags and key remaps of the time model to every group.
//
// Re-layout keeps the scroll position: ResizeTL freezes the panel and
// remembers the view's position (once, however often it is called before
// the main window handles the queued 6030); RecheckSize, run by that
// handler, scrolls back and thaws. HideAndShow works under one freeze and
// lays out once, whatever the number of rows it shows or hides.
//
// GUI thread only.
#pragma once

#include <vector>

#include <wx/panel.h>

#include "gui/clsWidgetCommon.h"

class Main_cls;
class ParamGroup_cls;
class SceneObj_cls;
class TimeCtrl_cls;
class wxBoxSizer;
class wxScrolledWindow;

class ParamGUICtrl_cls : public wxPanel, public WidgetCommon_cls {
public:
    ParamGUICtrl_cls(Main_cls* main, wxWindow* parent, int id, wxPoint pos, wxSize size);
    ~ParamGUICtrl_cls() override;

    // Registers a group and its direct children and builds their rows.
    void AddParamGroup(ParamGroup_cls* group);
    // Unregisters a group and its descendants and destroys their rows;
    // nothing for a group that is not on the timeline.
    void RemoveParamGroup(ParamGroup_cls* group);
    // Removes one list entry (rows untouched); an index outside does nothing.
    void RemoveItem(int index);
    // Shows or hides every registered group's rows.
    void HideAndShow();
    // Recomputes the scroll area (keeping the position for RecheckSize) and
    // queues 6030 to the top-level window.
    void ResizeTL();
    // Restores the kept scroll position and thaws the panel.
    void RecheckSize();
    // Between these, ResizeTL only notes that it was asked for; the
    // outermost end runs it once. Batches nest.
    void BeginLayoutBatch() { ++mLayoutBatch; }
    void EndLayoutBatch();
    // Repaints the rows of every registered group.
    void RefreshPanels();
    // Selection of scene objects through the groups; the selected object or
    // null. A change queues 6017 and 6018; the selected object's pick id
    // goes to the central controller.
    SceneObj_cls* SelectObject(int pickId, int flag);
    SceneObj_cls* SelectObject(SceneObj_cls* object);
    // Reports a pick id to the central controller.
    void ChangeOtherSelector(int pickId);
    // Every registered group and all their descendants, each once.
    std::vector<ParamGroup_cls*> GetAllGroups() const;
    // The time model's tag vector: every key marks its frame.
    void UpdateSnippingTag(std::vector<bool>* tags);
    // Multiplies every key position of every group by the ratio (undoable).
    void RemapKeys(double ratio);

    wxWindow* mpCParent;
    Main_cls* mpCMain;
    wxScrolledWindow* mpCScrolledWindow = nullptr;  // set by the lower half
    wxBoxSizer* mpCSizer;
    std::vector<ParamGroup_cls*> mVpCParamGroup;
    int mPendingScrollPos = -1;

private:
    TimeCtrl_cls* GetPCTimeCtrl() const;
    void OnPaint(wxPaintEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    // While HideAndShow works, ResizeTL only records that it was asked for.
    int mLayoutBatch = 0;
    bool mbResizeAsked = false;

    wxDECLARE_EVENT_TABLE();
};
