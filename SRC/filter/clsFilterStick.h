// clsFilterStick.h -- the stick filter (type 8, object list): sticks (bonds)
// between particles, drawn with the particles in the views and written into
// the POV-Ray scene as cylinders.
//
// The stick list (PovObjectSticks_cls) comes from a stick file, one per
// frame when "StickPath=" holds a number pattern ("CalcType=" 0), or from a
// distance search over the particles drawn ("CalcType=" 1, with
// "CritType=", "CritA=", "CritB=" and, with "SpecType=" 1, the two particle
// types "SpecA=" and "SpecB="). The views draw it as lines of "StickWidth="
// pixels or as lit tubes of "StickRadius=" with the three colour curves
// "Ambient", "Diffuse" and "Specular"; the material's "Alpha=" is their
// opacity. Selecting the filter shows its material in the material editor.
//
// POV-Ray: the filter writes its cylinder macro and then its eight unions
// of sticks, one per periodic-boundary code, under names of its own (its
// position in the object list makes the prefix, "Stick1_CY" and
// "Stick1_STICKS0" to "Stick1_STICKS7" for the filter at position 1), so
// that several stick filters can meet in one scene. A periodic copy with
// boundary mask m places the unions of the codes c with (m & c) == c.
//
// GUI thread only; drawing needs a current GL context.
#pragma once

#include <vector>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "filter/clsFilterBase.h"
#include "scene/clsPovObjectSticks.h"
#include "scene/clsSceneObjTexture.h"

class FilterCtrl_cls;
class FilterPanelPain_cls;
class FilterStick_cls;
class PeriodicBoundary_cls;
class PositionAndDirection_cls;
class SnapData_cls;
class wxBoxSizer;
class wxWindow;

class FilterStickData_cls : public FilterData_cls {
public:
    // Scene-object groups off the root (no placement); after the common
    // items "StickType=" "0", "StickRadius=" "0.5", "StickWidth=" "10",
    // "CalcType=" "0", "StickPath=" "NONE", "CritType=" "0", "CritA=" "1",
    // "CritB=" "2", "SpecType=" "0", "SpecA=" "0", "SpecB=" "1" and the
    // material's items; the colour curves "Ambient" ("0.2 0.16 0.04 1"),
    // "Diffuse" and "Specular" ("1 0.8 0.2 1"); the name pattern "Stick%02d".
    FilterStickData_cls();

    // Loads or computes the list for the frame (nothing while disabled),
    // checks it against the snapshot, takes the periodic image offsets and
    // draws the sticks of the codes inside boundaryMask.
    void GLDrawSticks(SnapData_cls* snap, PeriodicBoundary_cls* boundary, int boundaryMask,
                      int frame, const PositionAndDirection_cls& camera);
    // The list's POV-Ray unions (names with the prefix) while enabled.
    void GetStrPovSticksRef(wxString& out, SnapData_cls* snap, const wxString& prefix);
    bool IsConstantFactor() { return mCSticks.IsConstantFactor(); }

    ConfItemUINT_cls mCCalcType;    // 0 load a file, 1 calculate
    ConfItemUINT_cls mCStickType;   // 0 lines, 1 cylinders
    ConfItemSTR_cls mCStickPath;
    ConfItemFLOAT_cls mCStickRadius;
    ConfItemINT_cls mCStickWidth;
    ConfItemUINT_cls mCCritType;    // 0 step, 1 ramp, 2 step between A and B
    ConfItemFLOAT_cls mCCritA;
    ConfItemFLOAT_cls mCCritB;
    ConfItemUINT_cls mCSpecType;    // 0 any type, 1 connect between A and B
    ConfItemINT_cls mCSpecA;
    ConfItemINT_cls mCSpecB;
    SceneObjTexture_cls mCTexture;
    PovObjectSticks_cls mCSticks;
};

class FilterStickGUI_cls : public FilterGUI_cls {
public:
    // Builds the panel at once on the pane.
    FilterStickGUI_cls(FilterStick_cls* owner, FilterPanelPain_cls* pane);

    // The common header, "Type/Calc", "Radius", "Line Width", "Calculate
    // Type", "Crit A/B", "Connection", "Spec A/B", the path with its ".."
    // button and the three material swatches; then the rows that apply.
    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused);
    // "Radius" for cylinders, "Line Width" for lines; calculating shows the
    // criteria ("CritB=" enabled unless the type is a step), "Connection" and,
    // for connections between A and B, "Spec A/B", and hides the path;
    // loading shows only the path.
    void HideAndShow();
    // The shared file dialog for the stick file; a chosen path is set as one
    // undo step.
    void PathSelection();

    static void FuncHookType(void* owner, void* argument);
    static void FuncHookButton(void* owner, void* argument);

    FilterStick_cls* mpCFilterStick;
    int mItemTypeCalc = -1;
    int mItemPath = -1;
    int mItemRadius = -1;
    int mItemLineWidth = -1;
    int mItemCalcType = -1;
    int mItemCrit = -1;
    int mItemCritB = -1;
    int mItemConnection = -1;
    int mItemSpec = -1;
};

class FilterStick_cls : public FilterBase_cls {
public:
    // "FilterType=" 8, new default data and, with a pane, the panel on it.
    FilterStick_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane);

    FilterData_cls* GetPCData() override { return mpCFilterData; }
    FilterStickData_cls* GetPCStickData() { return static_cast<FilterStickData_cls*>(mpCFilterData); }

    void GLDrawStick(SnapData_cls* snap, PeriodicBoundary_cls* boundary, int boundaryMask, int frame,
                     const PositionAndDirection_cls& camera);
    // The enabled stick filters of the list, each as GLDrawStick, in list
    // order, inside a saved and restored attribute state.
    static void GLDrawSticksOfList(FilterCtrl_cls* list, SnapData_cls* snap,
                                   PeriodicBoundary_cls* boundary, int boundaryMask, int frame,
                                   const PositionAndDirection_cls& camera);
    // The prefix of this filter's POV-Ray names.
    wxString GetStrPovPrefix() const;
    // The "#macro <prefix>CY" cylinder of the radius and material, with a
    // factor argument unless every factor of the list is 1.
    wxString GetStrPovCylinderMacro();
    // The unions (after the macro) while enabled; nothing while disabled.
    void GetStrPovSticksRef(wxString& out, SnapData_cls* snap);
    // "object { <prefix>STICKS<c> }" for every code c inside the mask, the
    // sticks one periodic copy of the scene shows; empty while disabled.
    wxString GetStrPovSticksObjects(int boundaryMask) const;
    // Shows the material in the material editor.
    void OnSelected();
};
