// clsCamera.cpp -- the camera, fisheye-camera and crosshair icons.
#include "view/clsCamera.h"

#include <GL/gl.h>

#include <cmath>

#include "app/MyVector.h"
#include "view/clsShapeList.h"

int Camera_cls::mDListBasic = -1;
int Camera_cls::mDListCrosshair = -1;
bool Camera_cls::mbInitialized = false;
unsigned Camera_cls::mShareGroup = 0;

namespace {

// Degrees to radians as the camera code converts them (3.14159 / 180).
constexpr double kDegToRad = MyVector::kDegToRad;

void EmitWireCube() {
    for (const double x : {0.1, -0.1}) {
        glBegin(GL_LINE_LOOP);
        glVertex3d(x, -0.1, -0.1);
        glVertex3d(x, 0.1, -0.1);
        glVertex3d(x, 0.1, 0.1);
        glVertex3d(x, -0.1, 0.1);
        glEnd();
    }
    glBegin(GL_LINES);
    for (const double y : {-0.1, 0.1}) {
        for (const double z : {-0.1, 0.1}) {
            glVertex3d(-0.1, y, z);
            glVertex3d(0.1, y, z);
        }
    }
    glEnd();
}

void EmitCrosshair() {
    glBegin(GL_LINES);
    glVertex3d(-0.5, 0, 0);
    glVertex3d(0.5, 0, 0);
    glVertex3d(0, -0.5, 0);
    glVertex3d(0, 0.5, 0);
    glVertex3d(0, 0, -0.5);
    glVertex3d(0, 0, 0.5);
    glEnd();
}

void EmitRays(const double corners[][3], int count) {
    glBegin(GL_LINES);
    for (int i = 0; i < count; ++i) {
        glVertex3d(0, 0, 0);
        glVertex3dv(corners[i]);
    }
    glEnd();
}

// The view frame at distance c with half-width s, and the rays to it.
void EmitCamera(double c, double s) {
    const double corners[4][3] = {{c, -s, -s}, {c, s, -s}, {c, s, s}, {c, -s, s}};
    glBegin(GL_LINE_LOOP);
    for (const auto& corner : corners) glVertex3dv(corner);
    glEnd();
    EmitRays(corners, 4);
}

// The rim of the fisheye cone, two arcs of the unit sphere through (1, 0, 0)
// and the rays (one line along the axis for angles of 90 and more).
void EmitFisheyeCamera(double c, double s, double angle) {
    glBegin(GL_LINE_LOOP);
    for (int t = 0; t < 360; t += 10)
        glVertex3d(c, s * std::cos(t * kDegToRad), s * std::sin(t * kDegToRad));
    glEnd();
    for (int plane = 0; plane < 2; ++plane) {
        glBegin(GL_LINE_STRIP);
        for (int t = -90; t <= 90; t += 10) {
            const double phi = t * kDegToRad * angle / 180.0;
            if (plane == 0)
                glVertex3d(std::cos(phi), std::sin(phi), 0);
            else
                glVertex3d(std::cos(phi), 0, std::sin(phi));
        }
        glEnd();
    }
    if (angle < 90.0) {
        const double rays[4][3] = {{c, -s, 0}, {c, s, 0}, {c, 0, s}, {c, 0, -s}};
        EmitRays(rays, 4);
    } else {
        const double axis[1][3] = {{1, 0, 0}};
        EmitRays(axis, 1);
    }
}

}  // namespace

void Camera_cls::InitializeIfNot() {
    if (ShapeList_cls::IsUsable(mbInitialized, mShareGroup)) return;
    mDListBasic = ShapeList_cls::Compile(EmitWireCube);
    mDListCrosshair = ShapeList_cls::Compile(EmitCrosshair);
    mShareGroup = ShapeList_cls::CurrentShareGroup();
    mbInitialized = true;
}

void Camera_cls::Draw(int type, double size, double angle) {
    // Pick passes (selection or feedback) emit the icons themselves: Mesa
    // crashes calling the wire cube's list (line loops and lines) there.
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    const bool lists = mode == GL_RENDER;
    if (lists) InitializeIfNot();
    const auto cube = [lists] {
        if (lists)
            glCallList(static_cast<GLuint>(mDListBasic));
        else
            EmitWireCube();
    };
    glPushMatrix();
    glScaled(size, size, size);
    const double half = angle * kDegToRad * 0.5;
    const double c = std::cos(half);
    const double s = std::sin(half);
    switch (type) {
    case 0:
        cube();
        EmitCamera(c, s);
        break;
    case 1:
        cube();
        EmitFisheyeCamera(c, s, angle);
        break;
    case 2:
        if (lists)
            glCallList(static_cast<GLuint>(mDListCrosshair));
        else
            EmitCrosshair();
        break;
    default:
        break;
    }
    glPopMatrix();
}
