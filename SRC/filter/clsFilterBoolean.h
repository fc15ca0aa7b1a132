// clsFilterBoolean.h -- the Boolean region filter (type 0, selection list):
// a box or an ellipsoid placed by the filter's key-framed translation T,
// rotation R and scale S that keeps only the particles inside it
// (intersect), removes them (difference) or brings them back (add).
//
// The region at time t: centre T, full edge lengths or diameters S (half
// sizes h = S / 2), turned by R as every scene object is turned, so the
// weighted region is the drawn cube's. A particle's offset from the centre
// is taken into the region's frame (SceneObj_cls::CalcRelativeVector) and,
// in single precision:
// - box and plane ("Plane" weighs like "Box"), hard border (border factor
//   b = 0): inside when -h < d < h on every axis. Intersect multiplies the
//   weight by 1 inside and 0 outside, difference by 0 inside and 1 outside,
//   add sets it to 1 inside and keeps it outside;
// - box with b not 0: per axis 1 up to h, falling linearly to 0 at h (1 + b),
//   the product over the axes is the value v; intersect multiplies by v,
//   difference by 1 - v, add sets min(weight + v, 1);
// - sphere: inside when dx²/Sx² + dy²/Sy² + dz²/Sz² < 1/4 (a size of 0 puts
//   nothing inside along that axis); hard, the border factor unused.
// Other operator or region values (only a project file can carry them)
// leave the weights as they are, and so does a disabled filter.
//
// The gizmo, drawn for every Boolean filter, enabled or not: the wire unit
// cube under T, R, S, yellow when selected, else green, for every region
// type.
//
// GUI thread only; GLDraw needs a current GL context.
#pragma once

#include "CONFITEM/clsConfItem.h"
#include "filter/clsFilterBase.h"

class ArrayAndIndex_cls;
class FilterBoolean_cls;
class FilterPanelPain_cls;
struct BooleanStage_str;
class wxBoxSizer;
class wxWindow;

class FilterBooleanData_cls : public FilterData_cls {
public:
    // Scene-object groups under the root; "OperatorType=" "0",
    // "RegionType=" "0", "BorderFactor=" "0.01" after the common items; the
    // name pattern "Boolean%02d".
    FilterBooleanData_cls();

    ConfItemUINT_cls mCOperatorType;  // 0 intersect, 1 difference, 2 add
    ConfItemUINT_cls mCRegionType;    // 0 box, 1 plane, 2 sphere
    ConfItemFLOAT_cls mCBorderFactor;
};

class FilterBooleanGUI_cls : public FilterGUI_cls {
public:
    // Builds the panel at once on the pane.
    FilterBooleanGUI_cls(FilterBoolean_cls* owner, FilterPanelPain_cls* pane);

    // The common header, "Operator" with the operator and region lists, the
    // S, R, T rows and "Border".
    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused);

    FilterBoolean_cls* mpCFilterBoolean;
};

class FilterBoolean_cls : public FilterBase_cls {
public:
    // "FilterType=" 0, new default data and, with a pane, the panel on it.
    FilterBoolean_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane);

    FilterData_cls* GetPCData() override { return mpCFilterData; }
    FilterBooleanData_cls* GetPCBooleanData() {
        return static_cast<FilterBooleanData_cls*>(mpCFilterData);
    }

    // The region at t as a weighting stage; false when the filter is
    // disabled or its operator or region is not one of the three.
    bool GetStage(BooleanStage_str* stage, double t);
    // Applies this filter alone to the weights of the n items, on the
    // weighting's workers.
    void CheckBoolean(ArrayAndIndex_cls* items, float (*positions)[3], int n, float* weights, double t);
    // The gizmo at t (the other arguments are not used).
    void GLDraw(double t, double unused1, bool unused2);
};
