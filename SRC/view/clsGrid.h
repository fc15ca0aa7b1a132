// clsGrid.h -- the flat reference grid of the views.
//
// Stand-in: the call the scene order makes; the grid itself comes with the
// full unit, which replaces this one.
#pragma once

class Grid_cls {
public:
    // The flat grid in the x-y plane at the scale, with the levels (none yet).
    static void DrawGridFlat(double scale, int levels) {
        (void)scale;
        (void)levels;
    }
};
