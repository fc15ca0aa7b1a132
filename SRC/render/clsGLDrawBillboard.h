// clsGLDrawBillboard.h -- billboards of the particle drawer, and the drawing
// order every particle routine reads.
//
// Stand-in: the shared drawing order only (the array and its count), and a
// billboard path and mixed path that draw the order as plain points of the
// display snapshot's colours. The billboard renderer replaces this unit.
//
// GUI thread only.
#pragma once

class ArrayAndIndex_cls;

class GLDrawBillboard_cls {
public:
    // The drawing order of the current paint, built by the drawer's pass-0
    // draw; owned by the drawer's order buffer (kept between paints).
    static ArrayAndIndex_cls* mspIndexAndZ;
    // Its number of valid entries.
    static int msDownsizedAtFBO0;
};
