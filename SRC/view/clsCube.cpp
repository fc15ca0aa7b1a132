// clsCube.cpp -- the cube shape and its list.
#include "view/clsCube.h"

#include <GL/gl.h>

#include "view/clsShapeList.h"

// Draws a cube from a constant face table and replays it through one display list. Draw goes
// through InitializeIfNot, which compiles DrawMain's output when the stored list does not fit the
// current share group.
int Cube_cls::mDList = -1;
bool Cube_cls::mbInitialized = false;
unsigned Cube_cls::mShareGroup = 0;

namespace {

struct Face {
    GLdouble normal[3];
    // The corner order sets the facing: +z runs (-1, -1), (1, -1), (1, 1), (-1, 1) in x and y,
    // while -z runs the other way round.
    GLdouble corners[4][3];
};

// +z, -z, +x, -x, -y, +y.
constexpr Face kFaces[6] = {
    {{0, 0, 1}, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},
    {{0, 0, -1}, {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}},
    {{1, 0, 0}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}},
    {{-1, 0, 0}, {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}},
    {{0, -1, 0}, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},
    {{0, 1, 0}, {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}},
};

}  // namespace

void Cube_cls::DrawMain() {
    glBegin(GL_QUADS);
    for (const Face& face : kFaces) {
        // The normal stays current for the four corners that follow.
        glNormal3dv(face.normal);
        for (const auto& corner : face.corners) glVertex3dv(corner);
    }
    glEnd();
}

void Cube_cls::InitializeIfNot() {
    if (ShapeList_cls::IsUsable(mbInitialized, mShareGroup)) return;
    mDList = ShapeList_cls::Compile(DrawMain);
    mShareGroup = ShapeList_cls::CurrentShareGroup();
    mbInitialized = true;
}

void Cube_cls::Draw() {
    InitializeIfNot();
    glCallList(static_cast<GLuint>(mDList));
}
