// clsCylinder.cpp -- the cylinder shape and its two lists.
#include "view/clsCylinder.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "view/clsShapeList.h"

// Draws capped cylinders, facing outwards or inwards, and keeps one display list of each kind.
// Both lists are built together, so a single flag and share group cover the pair. DrawMain passes
// each ring point through Rotate, so turned cylinders need no GL matrix.
int Cylinder_cls::mDList[2] = {-1, -1};
bool Cylinder_cls::mbInitialized = false;
unsigned Cylinder_cls::mShareGroup = 0;

void Cylinder_cls::Rotate(double a1, double a2, double* v) {
    const double c1 = std::cos(a1);
    const double s1 = std::sin(a1);
    const double c2 = std::cos(a2);
    const double s2 = std::sin(a2);
    // The inputs are copied first because v is overwritten in place. The turn is by a2 about y,
    // then by -a1 about z; a1 = 90 degrees and a2 = 0 take (1, 0, 0) to (0, -1, 0).
    const double x = v[0];
    const double y = v[1];
    const double z = v[2];
    v[0] = c1 * c2 * x + s1 * y + c1 * s2 * z;
    v[1] = -s1 * c2 * x + c1 * y - s1 * s2 * z;
    v[2] = -s2 * x + c2 * z;
}

void Cylinder_cls::DrawMain(int reverse, double a1, double a2, int quality, float length) {
    const int segments = ShapeList_cls::SegmentsOfQuality(quality);
    const double step = 2.0 * M_PI / segments;
    // The ring point at angle index k on the end at x.
    auto point = [&](double x, int k, double* v) {
        v[0] = x;
        v[1] = 0.98 * std::cos(k * step);
        v[2] = 0.98 * std::sin(k * step);
        Rotate(a1, a2, v);
    };
    // First and second end: near then far for the outward cylinder, far
    // then near for the inward one.
    const double first = reverse ? length : 0.1;
    // Swapping the ends reverses the winding of the side and of both caps at once. This relies on
    // length being greater than 0.1.
    const double second = reverse ? 0.1 : length;
    double v[3];

    glBegin(GL_QUAD_STRIP);
    point(first, 0, v);
    glVertex3dv(v);
    point(second, 0, v);
    glVertex3dv(v);
    for (int k = segments - 1; k >= 0; --k) {
        point(first, k, v);
        glVertex3dv(v);
        point(second, k, v);
        glVertex3dv(v);
    }
    glEnd();

    glBegin(GL_POLYGON);
    for (int k = segments - 1; k >= 0; --k) {
        point(first, k, v);
        glVertex3dv(v);
    }
    glEnd();

    glBegin(GL_POLYGON);
    // This cap counts up where the other counts down, so that the two face opposite ways along the
    // axis.
    for (int k = 0; k < segments; ++k) {
        point(second, k, v);
        glVertex3dv(v);
    }
    glEnd();
}

void Cylinder_cls::InitializeIfNot() {
    if (ShapeList_cls::IsUsable(mbInitialized, mShareGroup)) return;
    for (int reverse = 0; reverse < 2; ++reverse)
        mDList[reverse] = ShapeList_cls::Compile([reverse] { DrawMain(reverse, 0, 0, 1, 20); });
    mShareGroup = ShapeList_cls::CurrentShareGroup();
    mbInitialized = true;
}

void Cylinder_cls::Draw(int index) {
    // Checked before the list is built, so a bad index makes no GL call.
    if (index < 0 || index > 1) return;
    InitializeIfNot();
    glCallList(static_cast<GLuint>(mDList[index]));
}
