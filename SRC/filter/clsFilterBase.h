// clsFilterBase.h -- the base of every filter of the three filter lists.
//
// Stand-in: a name, the type code, the selection flag and the data object
// (a scene object of its own, named after the filter), which is what the
// controller selects and mouse drags move. The filter types replace this
// unit.
#pragma once

#include <wx/string.h>

#include "scene/clsSceneObj.h"

// Filter type codes.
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

// The settings a filter is made from (the filter types bring their own);
// null makes a filter with its defaults.
class FilterData_cls;

class FilterBase_cls {
public:
    explicit FilterBase_cls(const wxString& name, int type = FILTER_BOOLEAN)
        : mStrName(name), mType(type), mCData(name, true, true) {}
    virtual ~FilterBase_cls() = default;
    FilterBase_cls(const FilterBase_cls&) = delete;
    FilterBase_cls& operator=(const FilterBase_cls&) = delete;

    // The filter's data object.
    virtual SceneObj_cls* GetPCData() { return &mCData; }

    wxString mStrName;
    int mType;
    bool mbSelected = false;

private:
    SceneObj_cls mCData;
};
