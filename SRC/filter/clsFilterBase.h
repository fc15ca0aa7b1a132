// clsFilterBase.h -- the three bases every filter is made of.
//
// A filter is a behaviour object (FilterBase_cls: the type code, drawing,
// weighting, POV-Ray text), a settings object (FilterData_cls: a key-framed,
// placeable scene object with a list of typed settings and optional colour
// curves) and a panel object (FilterGUI_cls: a collapsible form in the
// filter pane). A filter type's behaviour constructor creates its data and
// then its panel; the behaviour destructor deletes the panel object, then the
// data. The filter list (FilterCtrl_cls) creates, names, owns and destroys
// filters.
//
// Every filter panel starts with three rows: a line (row 0) holding the
// enable check box ("FilterValid=", row 1) and the fold button (row 2, id
// 6539, "[+]" and the name pattern until the list names the filter, then
// the plain name). Folding hides the rows from 3 on.
//
// GUI thread only.
#pragma once

#include <istream>
#include <vector>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "gui/clsWidgetCommon.h"
#include "scene/clsPovSerialize.h"
#include "scene/clsSceneObj.h"

class ColorCurve_cls;
class FilterCtrl_cls;
class FilterData_cls;
class FilterGUI_cls;
class MultiInputPanel_cls;
class ParamGroup_cls;

// Filter type codes ("FilterType=").
enum FilterType_enm : int {
    FILTER_BOOLEAN = 0,
    FILTER_DATABOX = 1,
    FILTER_OBJECT = 2,
    FILTER_GRID = 3,
    FILTER_TEXT = 4,
    FILTER_FOG = 5,
    FILTER_FILTERING = 6,
    FILTER_COPYBOX = 7,
    FILTER_STICK = 8,
    FILTER_BG = 9,
    FILTER_TYPE_COUNT = 10
};

class FilterBase_cls : public PovSerialize_cls {
public:
    // Stores the list; the type's constructor registers "FilterType=" and
    // makes the data and the panel.
    explicit FilterBase_cls(FilterCtrl_cls* list);
    // Deletes the panel object, then the data. Virtual, so that the list's
    // DeletePolymorph may delete any type through this base.
    virtual ~FilterBase_cls();
    FilterBase_cls(const FilterBase_cls&) = delete;
    FilterBase_cls& operator=(const FilterBase_cls&) = delete;

    virtual FilterData_cls* GetPCData() = 0;

    int GetType() const { return mCFilterType.mValue; }
    // Selects or deselects the filter: false, changing nothing, when the
    // data's flag already equals on; otherwise the data's flag, the panel's
    // background (RGB 240, 230, 180 selected, "LIGHT BLUE" not) and a
    // repaint of the panel with its sliders; true.
    bool Select(bool on);
    // The filter's project block between "-FilterBegin" and "-FilterEnd":
    // "FilterType=", the settings with the type words in English,
    // "-ConstParamEnd", the root group's block and the colour curves.
    wxString Serialize();
    // The gizmos' wire cube from -0.5 to 0.5: the four edges along z as
    // lines, then the squares at z = -0.5 and +0.5 as line loops. Needs a
    // current GL context.
    static void GLDrawWireCube();

    FilterCtrl_cls* mpCFilterCtrl;
    FilterGUI_cls* mpCFilterGUI = nullptr;   // owned
    FilterData_cls* mpCFilterData = nullptr;  // owned
    ConfItemINT_cls mCFilterType;
};

class FilterData_cls : public SceneObj_cls {
public:
    // The scene object "Filter" (groups "Filter Translate", "Filter
    // Rotation", "Filter Scale"; under the root when groupsToRoot is set),
    // visible, not selected, with "FilterValid=" 1, "FilterName=" empty and
    // "FilterGUIOpen=" 1 registered first. The type's constructor sets the
    // name pattern (its type word and "%02d") and registers its own items.
    FilterData_cls(bool groupsToRoot, bool makeGroups);
    // Deletes the colour curves.
    ~FilterData_cls() override;

    // Every setting value of src (same type), each colour curve's settings
    // and key-framed group, and the translation, rotation and scale groups
    // from T, R, S, or from src's own groups where these are null. The
    // groups' keys and settings are copied; the identifiers stay this
    // filter's. The base ignores extra.
    virtual void CopyFilterDataFromP(FilterData_cls* src, ParamGroup_cls* T, ParamGroup_cls* R,
                                     ParamGroup_cls* S, ParamGroup_cls* extra);
    // "Filter" becomes name in the identifiers of the root group, the groups
    // below it and their parameters (not in the groups' names).
    void ReplaceParameterName(const wxString& name);
    // The header of the setting whose value lives at p, "" when none.
    wxString GetHeaderStrFromPointer(const void* p) const;
    // Sets the setting of the header ("Key=" or "Key=::DIM=i" for an array
    // element): int and unsigned items and int-array elements take ivalue,
    // float items and elements value as float, double items and elements
    // value. Other kinds and unknown keys change nothing.
    void SetValue(const wxString& header, double value, int ivalue);
    // Translates the type words inside "FilterName=": mode 0 the catalog's
    // words into English, mode 1 English into the catalog's words; other
    // modes nothing. Text and BG names are never changed.
    void ChangeCustomName(int mode);
    // Reads the rest of a filter block (after its "FilterType=" line) up to
    // "-FilterEnd" or the end of the stream: the settings, then the blocks
    // of the groups below the root and of the colour curves.
    void ReadStrLine(std::wistream& stream, wxString line);

    // Copies keys and settings of src into dst (ParamGroup_cls::CopyFromP)
    // and keeps dst's identifiers and labels, which name dst's own filter.
    // Nothing when either is null or both are one group.
    static void CopyGroupKeepingIds(ParamGroup_cls* dst, ParamGroup_cls* src);

    const wxString& GetName() const { return mCFilterName.mStrItem; }
    bool IsValid() const { return mCFilterValid.mValue; }

    // Multiplies the current GL matrix by the placement at t (resolution
    // -1): the translation, then the rotation about x, y and z in the order
    // of a POV-Ray rotate (SceneObj_cls::GetStrPovModelView writes the same
    // placement), then the scale; either part alone when asked.
    void GLPlacement(double t, bool translate, bool turnAndScale);

    ConfItemList_cls mCFilterConfList;
    ConfItemBOOL_cls mCFilterValid;
    ConfItemSTR_cls mCFilterName;
    ConfItemBOOL_cls mCFilterGUIOpen;
    std::vector<ColorCurve_cls*> mVpCColorCurve;  // owned
};

class FilterGUI_cls : public WidgetCommon_cls {
public:
    explicit FilterGUI_cls(FilterBase_cls* owner);
    // The form's window belongs to the pane (the list destroys it when the
    // filter goes; otherwise the toolkit at exit).
    virtual ~FilterGUI_cls();
    FilterGUI_cls(const FilterGUI_cls&) = delete;
    FilterGUI_cls& operator=(const FilterGUI_cls&) = delete;

    // Creates the form on the parent with rows 0 to 2 and the form defaults
    // (the owner's list, mask 0x2, direct writes, open flag from
    // "FilterGUIOpen=", stretched controls); returns it.
    MultiInputPanel_cls* InitializeMInputCommon(wxWindow* parent, const wxString& title);
    // The placement rows for scale, rotation and translation (flags 0, 1, 2
    // of which; empty: all): a line "S", "R" or "T" of three double rows
    // bound to the group's current values. Sets label width 20, control
    // width 82 and direct writes for the rows that follow. Returns the line
    // rows' indices.
    std::vector<int> SetMNumBasic(MultiInputPanel_cls* panel, FilterData_cls* data,
                                  std::vector<bool> which);
    // The five common hooks: assign (keys for changed placement values),
    // the fold button, mouse selection, clicks and check boxes.
    void SetHookBasic(MultiInputPanel_cls* panel);
    // The fold button shows the plain "FilterName=".
    void UpdateButtonName();
    // Wrap the ShowItem calls of a type's HideAndShow: freeze; lay out,
    // thaw and post the pane re-layout (6065).
    void HideAndShowBegin();
    void HideAndShowEnd();
    // The shared file dialog with the message and wildcard; a chosen file
    // becomes the path setting as one undo step (mask 0x1002). Nothing
    // happens when the dialog is cancelled.
    static void ChoosePathCommand(ConfItemSTR_cls& path, const wxString& message,
                                  const wxString& wildcard);

    static void FuncHookAssign(void* owner, void* argument);
    static void FuncHookHideButton(void* owner, void* argument);
    static void FuncHookMouse(void* owner, void* argument);
    static void FuncHookClick(void* owner, void* argument);
    static void FuncHookCheckBox(void* owner, void* argument);

    FilterBase_cls* mpCFilterBase;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;  // a window of the pane
};
