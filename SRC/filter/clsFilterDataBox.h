// clsFilterDataBox.h -- the data box filter (type 1, world list): a movable,
// rotatable and scalable frame that carries the whole particle data set.
//
// The filter's translation T, rotation R and scale S (the scene-object
// groups) and its key-framed anchor point A give one placement at every
// scene time: a data point p goes to R(S p - A) + A + T, so rotation and
// scale act about the data's point A, which stays at T + A. The views apply
// the placement to the particles (and, with "DataBoxInfluence=" 1, to the
// object filters); the POV-Ray scene wraps the particle union (and the
// object union) in the same transform. Only the first enabled data box of
// the world list counts (FilterCtrl_cls::GetPCDataBox).
//
// The gizmo is a wire-frame unit cube centred at T + A, scaled by S and
// turned by R in the scene objects' order (about x, then y, then z), with a
// small axis cross.
//
// GUI thread only; GLDraw needs a current GL context.
#pragma once

#include <vector>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "filter/clsFilterBase.h"

class FilterDataBox_cls;
class FilterPanelPain_cls;
class wxBoxSizer;
class wxWindow;

class FilterDataBoxData_cls : public FilterData_cls {
public:
    // Scene-object groups under the root, then the anchor group "Filter
    // Anchor" (x, y, z, mask 0x1006) as a further child; "DataBoxInfluence="
    // "1" after the common items; the name pattern "DataBox%02d".
    FilterDataBoxData_cls();
    // Deletes the anchor group; the items and groups of the bases follow.
    ~FilterDataBoxData_cls() override;

    // The placement at the normalised time t (-1: the groups' current
    // values): T + A - R A as position, R as orientation, S as scale; while
    // the data is selected and dragged, the live drag values stand for T
    // and add to R.
    void UpdateCurrentObj(double t) override;
    // The anchor from extra, or from the source's anchor when extra is null,
    // then the base copy with T, R, S and no extra group.
    void CopyFilterDataFromP(FilterData_cls* src, ParamGroup_cls* T, ParamGroup_cls* R,
                             ParamGroup_cls* S, ParamGroup_cls* extra) override;

    // Appends the POV-Ray transform of the placement at t (the scale line,
    // the rotation turned about A, the translate line; nothing for an
    // identity placement). Mode 0 (the particle union) always appends; mode
    // 1 (the object union) only while "DataBoxInfluence=" is not 0.
    void GetStrPovModelView(wxString& out, double t, int mode);
    using SceneObj_cls::GetStrPovModelView;

    // The anchor's values at t (resolution 0; -1: the current values).
    std::vector<double> GetAnchor(double t);

    ConfItemUINT_cls mCDataBoxInfluence;  // 0 "Particle Only", 1 "All"
    ParamGroup_cls* mpCAnchor = nullptr;  // owned
};

class FilterDataBoxGUI_cls : public FilterGUI_cls {
public:
    // Builds the panel at once on the pane.
    FilterDataBoxGUI_cls(FilterDataBox_cls* owner, FilterPanelPain_cls* pane);

    // The common header, the S, R, T rows, the anchor rows "A" (direct
    // writes, keyed by the assign hook) and the "Influence" list (undoable).
    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused);

    FilterDataBox_cls* mpCFilterDataBox;
};

class FilterDataBox_cls : public FilterBase_cls {
public:
    // "FilterType=" 1, new default data (the list copies a template into it
    // afterwards) and, with a pane, the panel on it.
    FilterDataBox_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane);

    FilterData_cls* GetPCData() override { return mpCFilterData; }
    FilterDataBoxData_cls* GetPCDataBoxData() {
        return static_cast<FilterDataBoxData_cls*>(mpCFilterData);
    }

    // The gizmo at the normalised time t (current values at resolution -1),
    // while the root group is visible on the timeline and the filter is
    // enabled: yellow when selected, else green. The other arguments are
    // not used.
    void GLDraw(double t, double unused1, bool unused2);
};
