// clsParamGroup.h -- parameter groups and their text block and
// POV-Ray text.
//
// A ParamGroup_cls is one animatable value of the scene made of n animated
// scalars, its components (a position x, y, z; a colour R, G, B, A; a light
// strength; the time remap). A group of dimension 0 is a folder of child
// groups: it gathers the groups of one scene object under one header row.
//
// Group key operations run every component's operation inside one undo
// block named after the operation ("SetKeyFrame", "InsertKey", "DeleteKey",
// "DeleteSelectedKey", "MoveSelectedKeyByXY", "CopyFromP", "Flip", "Swap",
// "SetTimeDependent"), opened only while Parameters_cls::msbUndoCommandMake
// is true.
//
// Ownership: the group owns its components (by value) and its settings item;
// it does not own its children (the owner deletes them), its header or its
// rows (windows of the toolkit's parent chain, destroyed by DestroyGUI).
//
// Threads: GUI thread, except GetInterpolatedValue4Fast, which worker threads
// call for colour curves while the GUI thread waits for them.
#pragma once

#include <istream>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "anim/clsParameters.h"

class ParametersPanel_cls;
class ParamGroupGUI_cls;
class ParamGUICtrl_cls;
class SceneObj_cls;
class wxBoxSizer;
class wxMouseEvent;

class ParamGroup_cls {
public:
    // Components get the identifier name + " " + itemIds[i], the label
    // itemIds[i], the mask and the time dependence; itemIds may be null for
    // dimension 0 (a folder).
    ParamGroup_cls(wxString name, int dimension, const wxString* itemIds, long long updateBit,
                   bool timeDepend);
    ~ParamGroup_cls();
    ParamGroup_cls(const ParamGroup_cls&) = delete;
    ParamGroup_cls& operator=(const ParamGroup_cls&) = delete;

    // ---- rows --------------------------------------------------
    // Header row (12 pixels high) and one row per component (16 pixels),
    // appended to the sizer.
    void MakeParamGUI(ParamGUICtrl_cls* ctrl, wxBoxSizer* sizer, int level);
    // Destroys the header and the rows and clears the components' row links.
    void DestroyGUI();

    // ---- structure ----------------------------------------------------------
    int GetDimension() const { return mCDimension.mValue; }
    bool IsFolder() const { return mbFolder; }
    Parameters_cls* GetPCParam(int i) {
        return i >= 0 && i < static_cast<int>(mVCParam.size()) ? &mVCParam[static_cast<size_t>(i)]
                                                                : nullptr;
    }
    void AddChild(ParamGroup_cls* child) {
        if (child != nullptr) mVpCChildren.push_back(child);
    }
    const wxString& GetName() const { return mStrName; }
    const wxString& GetLabel() const { return mStrLabel; }
    ParamGroupGUI_cls* GetPCParamGroupGUI() const { return mpCParamGroupGUI; }

    // ---- evaluation ---------------------------------------------------------
    // One value per component; with t = -1 the components' current values.
    std::vector<double> GetInterpolatedValue(double t = -1, double res = -1, bool wrap = false);
    // Values of components 0 to 3 as floats into out[0..3]. On worker threads
    // the components' cached current values are not written; on the GUI
    // thread they are, as by GetInterpolatedValue. Components beyond the
    // dimension give 0.
    void GetInterpolatedValue4Fast(float* out, double t, double res, bool wrap);
    // True when no component is time-dependent (true for a folder).
    bool IsConstant() const;
    void CheckSnippingTag(std::vector<bool>* tags) const;

    // ---- key operations over components -------------------------------------
    void SetTimeDependent(bool on);
    void SetKeyFrame(const double* values, bool force, double t = -1);
    // Keys the changed components at t (a linked group: all components when
    // one changed); opens no undo block of its own.
    void SetKeyFrameIfChanged(double t = -1);
    // Whether a component's current value differs from its curve at t.
    bool IsValueChanged(double t = -1);
    // SetKeyFrameIfChanged(t) on each group (null entries skipped), all in
    // one undo block "SetKeyFrameIfChanged", so that what one edit keys is
    // one undo step; when no group changed nothing is recorded, not even an
    // empty block.
    static void SetKeyFramesIfChanged(const std::vector<ParamGroup_cls*>& groups, double t = -1);
    // Whether any of the groups (null entries skipped) IsValueChanged(t).
    static bool AnyValueChanged(const std::vector<ParamGroup_cls*>& groups, double t = -1);
    void InsertKey(int component, double t, double value, double res);
    void DeleteSelectedKey();
    bool DeleteKey(double t);
    bool MoveSelectedKeyByXY(double dt, double dy, double res, double tmin, double tmax,
                             double ymin, double ymax);
    void CopyFromP(ParamGroup_cls* source);
    void Flip();
    // Rotates the content of the first n components by one place (component
    // i takes component i + 1's keys and settings, n - 1 takes 0's); each
    // component keeps its own identifier and label.
    void Swap(int n);
    void RemapKeys(double ratio);
    // The group key dialog for time t (the frame shown), placed at pos +
    // (dx, dy): one value row per component, the type, one ease factor and
    // one slope per component; OK records the edit as one undo step named
    // "Create Key Dialog" when anything changed. It serves groups of at most
    // kMaxKeyDLGComponents components and a header row to parent it; for
    // others it opens nothing and returns false.
    bool CreateKeyDLG(wxPoint pos, int dx, int dy, int frame, double t);
    // Hook of the dialog's type list: the first ease-factor row for
    // "HERMITE (SEMIAUTO)", every slope row for "HERMITE".
    static void HideAndShowParameters(void* dialog, void* group);
    static constexpr int kMaxKeyDLGComponents = 4;

    // ---- key selection and dragging -----------------------------------------
    void DeselectAll();
    void SelectKeyFrame(double t, double w, bool add, bool exclusive);
    bool SelectKeyFrameRegion(double t0, double t1, double y0, double y1, bool mark);
    bool SelectKeyByXY(double t, double wt, double y, double wy, bool firstOnly);
    bool SelectSelectedKeyByXY(double t, double wt, double y, double wy);
    void ProcStartDragging(double t, bool ctrl, bool alt);
    void ProcDragging(wxMouseEvent& event);
    void SetRegionOrigin(double t);
    void TurnOffDragging();

    // ---- identifiers and searches -------------------------------------------
    // Replaces every occurrence of from by to in the label and the component
    // identifiers, recursively in the children. The name stays.
    void ReplaceID(const wxString& from, const wxString& to);
    Parameters_cls* GetPCParamFromID(const wxString& id);
    SceneObj_cls* GetPCObject(int pickId);
    // Puts GetStrExpression() on the clipboard.
    void Export();

    // ---- scene-object selection ---------------------------------------------
    bool SelectObject(SceneObj_cls* object);
    bool SelectObject(int pickId, int unused = 0);
    // Whether the linked object exists and is selected (the header colour).
    bool IsLinkedObjectSelected() const;
    // The object whose visible flag the header's eye switches, or null.
    SceneObj_cls* GetPCVisibleObject() const {
        return mpCVisibleObj != nullptr ? mpCVisibleObj : mpCSceneObj;
    }

    // ---- timeline display ---------------------------------------------------
    void SetModeShy(bool shy);
    void SetShownOnTLRecursive(bool shown);
    void HideItems();
    void ShowItems();
    void HideAndShowOnTL();
    void RefreshPanels();

    // ---- text block and POV-Ray --------------------------------
    wxString Serialize() const;
    // When the line is "-ParamGroup=" + name (or "-ParamGroup=ANY"), a
    // trailing carriage return ignored, reads the rest of the block from the
    // stream, at most one component block per component; returns whether it
    // did. With a check (outside text) a missing "Start", a dimension other
    // than the group's and the components' faults are noted there.
    bool ReadStrLine(std::wistream& stream, const wxString& line, BlockCheck_str* check = nullptr);
    wxString GetStrExpression() const;

    // ---- data (declared order) --------------------------------
    std::vector<Parameters_cls> mVCParam;
    std::vector<ParametersPanel_cls*> mVpCParamPanel;
    std::vector<ParamGroup_cls*> mVpCChildren;
    wxString mStrName;
    wxString mStrLabel;
    ParamGroupGUI_cls* mpCParamGroupGUI;
    SceneObj_cls* mpCSceneObj;
    // An object whose visible flag the header's eye switches without making it
    // a scene object the timeline selects or picks (a filter's data); when
    // null the eye switches mpCSceneObj's flag.
    SceneObj_cls* mpCVisibleObj;
    int mSelectedComponent;  // -1 = all
    bool mbFolder;
    bool mbOnTL;
    bool mbShownOnTL;
    bool mbLinked;
    bool mbVisible;
    bool mbShy;
    // Key-dialog working values.
    double* mpDKeyDLGSlope;
    double* mpDKeyDLGEase;
    int mKeyDLGType;
    int mKeyDLGInitType;
    int mKeyDLGEaseRow;
    int mAKeyDLGSlopeRow[kMaxKeyDLGComponents];
    ConfItemList_cls mCConfItemList;
    ConfItemINT_cls mCDimension;  // "dimension="

private:
    // Whether component i takes part in a selective operation.
    bool IsSelectedComponent(int i) const {
        return mSelectedComponent == -1 || mSelectedComponent == i;
    }
    int ComponentCount() const;  // the dimension, limited to the vector
    static void OpenNamedBlock(const wxString& name);
    static void CloseNamedBlock(const wxString& name);
};

// Change detector kept by an owner for one group.
class ParamGroupStatus_cls {
public:
    // True when a component's change counter differs from the one stored at
    // the last check (or the component count changed); stores the counters.
    bool IsParamGroupChanged(ParamGroup_cls* group);
    std::vector<unsigned int> mVCounter;
};
