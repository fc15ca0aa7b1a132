// clsFilterGrid.h -- the grid filter (type 3, object list): a coordinate
// grid in the scene, placed by the filter's translation, rotation and scale
// and coloured by the curve "Color".
//
// "GridType=": 0 the x-y plane, 1 the y-z plane, 2 the x-z plane (line
// grids through the origin), 3 the three far faces of a cube that follow
// the camera, 4 concentric circles in the x-y plane, 5 the unit sphere.
// The lines run from "GridMin=" to "GridMax=" in "GridLineNum=" steps;
// "GridCoord=" labels the views' grids with coordinate tags.
//
// A grid that is disabled or hidden on the timeline is neither drawn nor
// written. The POV-Ray union carries the grid's placement at the time
// written, as the views apply it, and is written once (not per periodic
// copy). Grids have no gizmo and cannot be picked.
//
// GUI thread only; drawing needs a current GL context.
#pragma once

#include <vector>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "filter/clsFilterBase.h"
#include "scene/clsPovObjectGrid.h"

class FilterGrid_cls;
class FilterPanelPain_cls;
class PositionAndDirection_cls;
class TagObject_cls;
class wxBoxSizer;
class wxWindow;

class FilterGridData_cls : public FilterData_cls {
public:
    // Groups under the root; after the common items "GridType=" "0",
    // "GridMin=" "-1", "GridMax=" "+1", "GridLineNum=" "20", "GridCoord="
    // "1"; the curve "Color" ("0.5 0.5 0.5 1"); the name pattern "Grid%02d".
    FilterGridData_cls();

    // Enabled and visible on the timeline.
    bool IsShown() const;
    // The colour at 0.
    void GetColor(float* rgba) const;

    ConfItemUINT_cls mCGridType;
    ConfItemFLOAT_cls mCGridMin;
    ConfItemFLOAT_cls mCGridMax;
    ConfItemINT_cls mCGridLineNum;
    ConfItemBOOL_cls mCGridCoord;
};

class FilterGridGUI_cls : public FilterGUI_cls {
public:
    // Builds the panel at once on the pane.
    FilterGridGUI_cls(FilterGrid_cls* owner, FilterPanelPain_cls* pane);

    // The common header, "Grid Type", "Coordinate", "Min/Max/Num" and the
    // colour swatch.
    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused);

    FilterGrid_cls* mpCFilterGrid;
};

class FilterGrid_cls : public FilterBase_cls {
public:
    // "FilterType=" 3, new default data and, with a pane, the panel on it.
    FilterGrid_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane);

    FilterData_cls* GetPCData() override { return mpCFilterData; }
    FilterGridData_cls* GetPCGridData() { return static_cast<FilterGridData_cls*>(mpCFilterData); }

    // The grid at t in the views (tags only with "GridCoord=").
    void GLDrawRealGrid(double t, PositionAndDirection_cls camera, std::vector<TagObject_cls>* tags);
    // Appends "union {", the grid's objects, its texture and its placement
    // at t, and "}", each line after the indent; nothing in the copy pass
    // or while the grid is not shown.
    void GetStrPovRealGrid(wxString& out, double t, bool copyPass, wxString indent,
                           PositionAndDirection_cls camera);

    PovObjectGrid_cls mCPovGrid;
};
