// clsStructDrawInfo.h -- what a view drew its last frame with.
//
// Stand-in: the force flag alone. A forced record counts as different from
// any other; two unforced records count as equal (the record does not hold
// the frame's camera yet, which the camera geometry brings). The full
// record replaces this unit.
#pragma once

class StructDrawInfo {
public:
    StructDrawInfo() = default;

    // The next comparison of this record finds it different.
    void ForceNewDraw() { mbForceNewDraw = true; }

    // 999 when this record is forced, else 998 when the other one is, else
    // 0 (the cameras are not compared yet).
    int GetDifference(const StructDrawInfo& other) const {
        if (mbForceNewDraw) return 999;
        if (other.mbForceNewDraw) return 998;
        return 0;
    }

    // False when either record is forced.
    bool operator==(const StructDrawInfo& other) const {
        return !mbForceNewDraw && !other.mbForceNewDraw;
    }
    bool operator!=(const StructDrawInfo& other) const { return !(*this == other); }

    bool mbForceNewDraw = false;
};
