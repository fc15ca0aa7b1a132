// clsFilterBase.h -- the base of every filter of the three filter lists.
//
// Stand-in: a name, the selection flag and the data object (a scene object
// of its own), which is what the controller selects and mouse drags move.
// The filter types replace this unit.
#pragma once

#include <wx/string.h>

#include "scene/clsSceneObj.h"

class FilterBase_cls {
public:
    explicit FilterBase_cls(const wxString& name) : mStrName(name), mCData(name) {}
    virtual ~FilterBase_cls() = default;
    FilterBase_cls(const FilterBase_cls&) = delete;
    FilterBase_cls& operator=(const FilterBase_cls&) = delete;

    // The filter's data object.
    virtual SceneObj_cls* GetPCData() { return &mCData; }

    wxString mStrName;
    bool mbSelected = false;

private:
    SceneObj_cls mCData;
};
