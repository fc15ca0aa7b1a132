// clsCircle.cpp -- the unit circle's list and the concentric circles.
#include "view/clsCircle.h"

#include <GL/gl.h>

#include <cmath>

#include "CONFITEM/clsCNumber.h"
#include "view/clsGrid.h"
#include "view/clsShapeList.h"
#include "view/clsTagObject.h"

// Compiles the unit circle once into a display list and draws rings by scaling that list. Draw
// goes through InitializeIfNot first, so a caller needs no set-up, and the list is compiled anew
// when the current share group cannot use the stored one.
int Circle_cls::mDList = -1;
bool Circle_cls::mbInitialized = false;
unsigned Circle_cls::mShareGroup = 0;

void Circle_cls::InitializeIfNot() {
    if (ShapeList_cls::IsUsable(mbInitialized, mShareGroup)) return;
    mDList = DListDraw(GL_COMPILE);
    mShareGroup = ShapeList_cls::CurrentShareGroup();
    mbInitialized = true;
}

void Circle_cls::Draw() {
    InitializeIfNot();
    glCallList(static_cast<GLuint>(mDList));
}

void Circle_cls::DrawMain() {
    glBegin(GL_LINE_STRIP);
    // A line strip does not close itself, so the loop includes 360 degrees to lead back to the
    // start.
    for (int degrees = 0; degrees <= 360; degrees += 5) {
        const double a = degrees * 3.14159 / 180.0;
        glVertex3d(std::cos(a), std::sin(a), 0.0);
    }
    glEnd();
}

int Circle_cls::DListDraw(int mode) {
    if (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE) {
        DrawMain();
        return 0;
    }
    const GLuint list = glGenLists(1);
    glNewList(list, static_cast<GLenum>(mode));
    DrawMain();
    glEndList();
    return static_cast<int>(list);
}

void Circle_cls::DrawCircles(double from, double to, int count,
                             const PositionAndDirection_cls& camera,
                             std::vector<TagObject_cls>* tags) {
    (void)camera;
    const double step = Grid_cls::CalcStep(from, to, count);
    // From -1 to 2 with count 3, step is 1: r runs -1, 0, 1, 2, giving four tags but no circle for
    // -1. The margin keeps rounding in the sum from dropping the last radius.
    for (double r = from; r <= to + Grid_cls::kEndMargin; r += step) {
        if (r >= 0.0) {
            glPushMatrix();
            glScaled(r, r, r);
            Draw();
            glPopMatrix();
        }
        if (tags != nullptr)
            tags->emplace_back(CNumber_cls::Printf("%g", r), static_cast<float>(r), 0.0f, 0.0f);
        // A step too small to move r any further ends the set.
        if (r + step == r) break;
    }
}
