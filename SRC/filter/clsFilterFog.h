// clsFilterFog.h -- the fog filter (type 5, world list): depth fog in the
// views and in the POV-Ray scene.
//
// The filter's key-framed density d and alpha a and its fog colour C (the
// colour curve "FogColor" at 0: its constant colour unless the curve is
// switched on) set the GL fog (exponential or squared exponential with
// density d a, or linear from "FogStart=" to "FogEnd="), tint the colour
// every view clears to ((1 - a) background + a C), and give the POV-Ray
// "background" and "fog" blocks. Only the first fog filter of the world
// list counts (FilterCtrl_cls::GetPCFog); while it is disabled each
// operation does nothing or returns empty text.
//
// "FogType=" 0 "EXP", 1 "EXP 2", 2 "LINEAR"; any other value (only a
// hand-edited project holds one) is taken as 0.
//
// Times are normalised scene times. GUI thread only; the GL operations need
// a current GL context and set state inside the view's attribute push and
// pop of one paint.
#pragma once

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "filter/clsFilterBase.h"

class ColorCurve_cls;
class FilterFog_cls;
class FilterPanelPain_cls;
class wxBoxSizer;
class wxWindow;

class FilterFogData_cls : public FilterData_cls {
public:
    // Scene-object groups off the root; "FogType=" "0", "FogStart=" "0",
    // "FogEnd=" "1" after the common items; the group "Filter Parameter"
    // (components "deinsity" and "alpha", mask 0x1006) as the root's one
    // child, keyed (0, 1) at the current time; the colour curve "FogColor"
    // ("0.5 0.5 0.5 1"); the name pattern "Fog%02d".
    FilterFogData_cls();
    ~FilterFogData_cls() override;

    // The base placement, then the parameter group at t (resolution 0), so
    // that its current values, which the panel shows, follow the time.
    void UpdateCurrentObj(double t) override;
    // The parameter group from extra, or from the source's when extra is
    // null, then the base copy; a fog type outside 0..2 becomes 0.
    void CopyFilterDataFromP(FilterData_cls* src, ParamGroup_cls* T, ParamGroup_cls* R,
                             ParamGroup_cls* S, ParamGroup_cls* extra) override;

    // "FogType=", 0 for values outside 0..2.
    int GetFogType() const;
    ColorCurve_cls* GetPCFogColor() const { return mVpCColorCurve.front(); }

    ConfItemUINT_cls mCFogType;
    ConfItemFLOAT_cls mCFogStart;
    ConfItemFLOAT_cls mCFogEnd;
    ParamGroup_cls* mpCFogParam = nullptr;  // owned
};

class FilterFogGUI_cls : public FilterGUI_cls {
public:
    // Builds the panel at once on the pane.
    FilterFogGUI_cls(FilterFog_cls* owner, FilterPanelPain_cls* pane);

    // The common header, "Fog Type", the colour swatch with the alpha,
    // "Density" and the "Near/Far" pair; then the rows of the fog type.
    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused);
    // "LINEAR" shows "Near/Far" and hides "Density"; the other types the
    // reverse.
    void HideAndShow();
    static void FuncHookType(void* owner, void* argument);

    FilterFog_cls* mpCFilterFog;
    int mItemFogType = -1;
    int mItemDensity = -1;
    int mItemNearFar = -1;
};

class FilterFog_cls : public FilterBase_cls {
public:
    // "FilterType=" 5, new default data and, with a pane, the panel on it.
    FilterFog_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane);

    FilterData_cls* GetPCData() override { return mpCFilterData; }
    FilterFogData_cls* GetPCFogData() { return static_cast<FilterFogData_cls*>(mpCFilterData); }

    // background: the view's background red, green, blue, already the GL
    // clear colour. Enabled: the clear colour becomes (1 - a) background +
    // a C with alpha 1.
    void SetGLClearColor(double t, const float* background);
    // Enabled: the GL fog colour (C with alpha a), mode and parameters, and
    // GL fog on. Disabled: no GL state changes.
    void SetGLFog(double t);
    // "background {rgbt <...>}" and the "fog { ... }" block at distance 1 / d
    // (half of "FogEnd=" for linear fog); empty when disabled or when an
    // exponential fog has density 0.
    wxString GetStrPovFog(double t);

private:
    // C, d and a at t.
    void Evaluate(double t, float* color, double* density, double* alpha);
};
