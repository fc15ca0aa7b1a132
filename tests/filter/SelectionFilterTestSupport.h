// Helpers of the selection-filter tests: a Boolean region added to a list
// and placed, an index list added with its text, and items of particles
// 0 to n - 1 for the weighting.
#pragma once

#include <vector>

#include "filter/clsFilterBoolean.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterFiltering.h"
#include "render/clsZSort.h"

namespace SelectionTest {

struct Region {
    unsigned op = 0, region = 0;
    float border = 0.0f;
    std::vector<double> T{0, 0, 0}, S{1, 1, 1}, R{0, 0, 0};
};

// Keys T, R (degrees) and S at the current time.
inline void Place(FilterData_cls* data, const std::vector<double>& T, const std::vector<double>& R,
                  const std::vector<double>& S) {
    data->SetInitValueTrans(T[0], T[1], T[2]);
    data->SetInitValueRot(R[0], R[1], R[2]);
    data->SetInitValueScale(S[0], S[1], S[2]);
    data->UpdateCurrentObj(-1);
}

inline FilterBoolean_cls* AddRegion(FilterCtrl_cls& list, const Region& r) {
    auto* f = static_cast<FilterBoolean_cls*>(
        list.AddFilter(FILTER_BOOLEAN, -1, nullptr, nullptr, nullptr, nullptr));
    FilterBooleanData_cls* data = f->GetPCBooleanData();
    data->mCOperatorType.mValue = r.op;
    data->mCRegionType.mValue = r.region;
    data->mCBorderFactor.mValue = r.border;
    Place(data, r.T, r.R, r.S);
    return f;
}

inline FilterFiltering_cls* AddList(FilterCtrl_cls& list, unsigned mode, const wxString& text,
                                    unsigned indexType = 0) {
    auto* f = static_cast<FilterFiltering_cls*>(
        list.AddFilter(FILTER_FILTERING, -1, nullptr, nullptr, nullptr, nullptr));
    FilterFilteringData_cls* data = f->GetPCFilteringData();
    data->mCFilteringType.mValue = mode;
    data->mCIndexType.mValue = indexType;
    data->mCFilteringString.mStrItem = text;
    return f;
}

// Items of the particles 0 to n - 1 with keys -index and weight 0.5.
inline std::vector<ArrayAndIndex_cls> Items(int n) {
    std::vector<ArrayAndIndex_cls> items(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        items[i].mIndex = i;
        items[i].mKey = static_cast<float>(-i);
        items[i].mWeight = 0.5f;
    }
    return items;
}

}  // namespace SelectionTest
