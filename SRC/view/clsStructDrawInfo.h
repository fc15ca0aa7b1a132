// clsStructDrawInfo.h -- what a view drew a frame with.
//
// Each view keeps two records, one for the current frame and one for the
// previous one, and compares them to tell whether the camera moved. A forced
// record (an output armed on a view forces the view's record) counts as
// different from any record, itself included, and until the view's next
// draw the view counts its current frame as not drawn.
//
// A plain value, copied whole.
#pragma once

#include "view/clsPositionAndDirection.h"

class StructDrawInfo {
public:
    // Not forced; the camera at the origin looking along -z with up +y.
    StructDrawInfo() : mCCamera(0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0) {}

    // The next comparison of this record finds it different.
    void ForceNewDraw() { mbForceNewDraw = true; }

    // 999 when this record is forced, else 998 when the other one is, else
    // 1 when the cameras differ and 0 when they are equal.
    int GetDifference(const StructDrawInfo& other) const {
        if (mbForceNewDraw) return 999;
        if (other.mbForceNewDraw) return 998;
        return mCCamera == other.mCCamera ? 0 : 1;
    }

    // False when either record is forced, else whether the cameras are equal.
    bool operator==(const StructDrawInfo& other) const {
        return !mbForceNewDraw && !other.mbForceNewDraw && mCCamera == other.mCCamera;
    }
    bool operator!=(const StructDrawInfo& other) const { return !(*this == other); }

    bool mbForceNewDraw = false;
    PositionAndDirection_cls mCCamera;
};
