// PointsFloor.h -- the points floor that the frame benchmarks compare with:
// what a minimal program does to show the same particles, one vertex array
// drawn as points in one colour (or with one colour array), depth tested,
// into a 1280 x 960 frame. The caller makes the context current, sets the
// camera and clears; the floor draws and finishes nothing else.
#pragma once

#include <GL/gl.h>

namespace PointsFloor {

constexpr int kWidth = 1280;
constexpr int kHeight = 960;

// n points from xyz (three floats each) of size pointSize: in the colour
// (1, 0.8, 0.2) or, with rgba (four floats each), blended in their own.
inline void Draw(const float* xyz, int n, float pointSize, const float* rgba = nullptr) {
    glEnable(GL_DEPTH_TEST);
    glPointSize(pointSize);
    glColor4f(1.0f, 0.8f, 0.2f, 1.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, xyz);
    if (rgba != nullptr) {
        glEnable(GL_BLEND);
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, rgba);
    }
    glDrawArrays(GL_POINTS, 0, n);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_BLEND);
}

}  // namespace PointsFloor
