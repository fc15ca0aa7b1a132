// clsShapeList.h -- what the shape display lists share.
//
// The lists are built once per process in the views' shared GL context and
// drawn in normal render mode only: Mesa crashes when a list holding
// primitives of several kinds (the cylinder and cone lists) is
// called inside GL_SELECT or GL_FEEDBACK, so pick passes draw their own
// geometry.
#pragma once

#include <functional>

class ShapeList_cls {
public:
    ShapeList_cls() = delete;

    // Segments around a cylinder or cone: quality 0, 1, 2 give 8, 16, 24
    // (other values count as the nearest of these).
    static int SegmentsOfQuality(int quality);
    // Compiles what emit draws into a new display list (GL_COMPILE) and
    // returns its id. Needs a current GL context.
    static int Compile(const std::function<void()>& emit);
};
