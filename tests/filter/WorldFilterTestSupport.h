// Setters shared by the world-filter tests: a data box's placement and
// anchor, a fog's density and alpha and its fog colour, each keyed or set
// at the current time as a user's edit would be.
#pragma once

#include <vector>

#include "anim/clsParamGroup.h"
#include "filter/clsFilterDataBox.h"
#include "filter/clsFilterFog.h"
#include "render/clsColorCurve.h"

namespace WorldFilterTest {

// Keys T, R (degrees), S and the anchor A, then updates the placement.
inline void PlaceBox(FilterDataBoxData_cls* data, const std::vector<double>& T,
                     const std::vector<double>& R, const std::vector<double>& S,
                     const std::vector<double>& A) {
    data->SetInitValueTrans(T[0], T[1], T[2]);
    data->SetInitValueRot(R[0], R[1], R[2]);
    data->SetInitValueScale(S[0], S[1], S[2]);
    data->mpCAnchor->SetKeyFrame(A.data(), true, -1);
    data->UpdateCurrentObj(-1);
}

inline void SetFog(FilterFogData_cls* data, double density, double alpha) {
    const double v[2] = {density, alpha};
    data->mpCFogParam->SetKeyFrame(v, true, -1);
}

// The constant fog colour (the curve stays off).
inline void SetFogColor(FilterFogData_cls* data, float r, float g, float b) {
    float* c = data->GetPCFogColor()->mCConstantColor.mValue;
    c[0] = r;
    c[1] = g;
    c[2] = b;
}

}  // namespace WorldFilterTest
