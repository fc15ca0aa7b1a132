// clsFilterPlain.h -- the filter of a type whose own classes are not built
// yet.
//
// Stand-in for the filter types not built yet: a behaviour object with the
// type code, settings with the common items and the type's name pattern
// (its type word and "%02d"), placement groups under the root for the types
// that show their placement on the timeline (Boolean, Object, Grid, Text,
// BG), and a panel of the common header with the placement rows of those
// types. It draws, weights and writes nothing. Each filter type replaces
// its case in FilterCtrl_cls::NewFilter and NewFilterData with its own
// classes.
#pragma once

#include "filter/clsFilterBase.h"

class FilterPanelPain_cls;

class FilterPlainData_cls : public FilterData_cls {
public:
    explicit FilterPlainData_cls(int code);

    // Whether the type keeps its placement groups under the root.
    static bool HasPlacement(int code);
    // The type word ("Boolean", ..., "BG"); "" for an unknown code.
    static wxString GetTypeWord(int code);
};

class FilterPlain_cls;

class FilterPlainGUI_cls : public FilterGUI_cls {
public:
    FilterPlainGUI_cls(FilterPlain_cls* owner, FilterPanelPain_cls* pane);

    FilterPlain_cls* mpCFilterPlain;
};

class FilterPlain_cls : public FilterBase_cls {
public:
    // Without a pane no panel is made.
    FilterPlain_cls(int code, FilterCtrl_cls* list, FilterPanelPain_cls* pane);

    FilterData_cls* GetPCData() override { return mpCFilterData; }
};
