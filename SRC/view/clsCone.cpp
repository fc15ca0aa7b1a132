// clsCone.cpp -- the cone shape and its list.
#include "view/clsCone.h"

#include <GL/gl.h>

#include <cmath>

#include "view/clsShapeList.h"

// Emits a cone in immediate mode and keeps one copy in a display list. Draw has the list built on
// demand, with mbInitialized and mShareGroup telling whether the stored one still serves.
int Cone_cls::mDList = -1;
bool Cone_cls::mbInitialized = false;
unsigned Cone_cls::mShareGroup = 0;

void Cone_cls::DrawMain(int quality, float r) {
    const int segments = ShapeList_cls::SegmentsOfQuality(quality);
    const double step = 2.0 * M_PI / segments;
    // The side drops by r over a length of 1, so its normal is (r, 1) / d: for r = 0.3 about
    // (0.287, 0.958).
    const double d = std::sqrt(static_cast<double>(r) * r + 1.0);

    glBegin(GL_QUAD_STRIP);
    glNormal3d(r / d, 1.0 / d, 0.0);
    glVertex3d(0.0, r, 0.0);
    glVertex3d(1.0, 0.0, 0.0);
    // Angle 0 is emitted before the loop and again at k = 0 to close the ring: 16 segments take 17
    // pairs.
    for (int k = segments - 1; k >= 0; --k) {
        const double c = std::cos(k * step);
        const double s = std::sin(k * step);
        glNormal3d(r / d, c / d, s / d);
        glVertex3d(0.0, r * c, r * s);
        glVertex3d(1.0, 0.0, 0.0);
    }
    glEnd();

    glBegin(GL_POLYGON);
    glNormal3d(-1.0, 0.0, 0.0);
    for (int k = segments - 1; k >= 0; --k)
        glVertex3d(0.0, r * std::cos(k * step), r * std::sin(k * step));
    glEnd();
}

void Cone_cls::InitializeIfNot() {
    if (ShapeList_cls::IsUsable(mbInitialized, mShareGroup)) return;
    mDList = ShapeList_cls::Compile([] { DrawMain(1, 0.3f); });
    mShareGroup = ShapeList_cls::CurrentShareGroup();
    mbInitialized = true;
}

void Cone_cls::Draw() {
    InitializeIfNot();
    glCallList(static_cast<GLuint>(mDList));
}
