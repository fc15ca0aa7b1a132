// FuzzColor.h -- shared by the colour fuzz targets: a window to put
// swatches on, and the check that the prepared evaluation of a curve (what
// the snapshot workers use) gives the curve's own colours.
#pragma once

#include <cmath>
#include <cstdlib>

#include <wx/frame.h>

#include "render/clsColorCurve.h"

namespace Fuzz {

inline wxFrame* SwatchParent() {
    static wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "fuzz");
    return frame;
}

// Equal, or both not a number (+0 and -0 are equal).
inline bool Same(float a, float b) { return a == b || (a != a && b != b); }

// With the scaling 0 .. 1, the prepared colour of every value equals the
// colour of the channels at that position, clamped and repeated alike.
inline void CheckPreparedEqualsOwn(ColorCurve_cls& curve) {
    curve.mCScalingMin.mValue = 0.0f;
    curve.mCScalingMax.mValue = 1.0f;
    for (const unsigned wrap : {0u, 1u}) {
        curve.mCWrapType.mValue = wrap;
        curve.PreCalcScaleFactor();
        for (int k = -8; k <= 72; ++k) {
            const float position = static_cast<float>(k) / 64.0f;
            float prepared[4], own[4];
            curve.GetColor4fScaled(prepared, position);
            curve.GetColor4fNormal(own, position);
            for (int c = 0; c < 4; ++c)
                if (!Same(prepared[c], own[c])) std::abort();
        }
    }
}

}  // namespace Fuzz
