// clsCircle.h -- the unit circle and sets of concentric circles.
//
// The unit circle in the x-y plane is one display list, built when the
// first view sets up its GL state; concentric circles scale it. The
// circles of a grid filter may label their radii with text tags.
//
// GUI thread only, with the views' shared GL context current.
#pragma once

#include <vector>

class PositionAndDirection_cls;
class TagObject_cls;

class Circle_cls {
public:
    Circle_cls() = delete;

    // Builds the list once per share group.
    static void InitializeIfNot();
    // Calls the list (built first when missing).
    static void Draw();
    // The unit circle in immediate mode: a line strip of 73 points at 0, 5,
    // ... 360 degrees.
    static void DrawMain();
    // With GL_COMPILE or GL_COMPILE_AND_EXECUTE: compiles the circle into a
    // new list and returns its id; any other mode draws it at once and
    // returns 0.
    static int DListDraw(int mode);
    // Circles of the radii from, from + step, ... up to to (with a margin of
    // 1e-6), step = (to - from) / count (a zero difference counts as 1, a
    // count below 1 as 1); negative radii are skipped. With a tag list every
    // radius, negative ones too, gets a tag with its "%g" text at (r, 0, 0).
    // The camera is not used.
    static void DrawCircles(double from, double to, int count, const PositionAndDirection_cls& camera,
                            std::vector<TagObject_cls>* tags);

    static int mDList;        // the unit circle's list; -1 until built
    static bool mbInitialized;
    static unsigned mShareGroup;  // the GL share group the lists were built in
};
