/*
 * Maps positions to band fractions and back, then to pixels; a view of 0.25 to 0.75 puts 0.375 at
 * fraction 0.25.
 */
#include "anim/clsParamDrawBase.h"

#include <climits>

double ParamDrawBase_cls::GetMappedX(float x) const {
    const long double lo = mXViewMin;
    const long double hi = mXViewMax;
    return static_cast<double>((static_cast<long double>(x) - lo) / (hi - lo));
}

double ParamDrawBase_cls::GetMappedXInv(float f) const {
    const long double lo = mXViewMin;
    const long double hi = mXViewMax;
    return static_cast<double>(lo + (hi - lo) * static_cast<long double>(f));
}

int ParamDrawBase_cls::ToDevice(long double v) {
    // Only NaN differs from itself; it would pass both range tests and reach an undefined cast.
    if (!(v == v)) return 0;
    if (v >= static_cast<long double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<long double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}
