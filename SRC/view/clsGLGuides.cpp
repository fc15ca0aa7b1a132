// clsGLGuides.cpp -- the on-screen handles around the selected object.
#include "view/clsGLGuides.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "view/clsPositionAndDirection.h"

namespace {

// The guides' pi.
constexpr double kPi = 3.14159;

// The long line of a chosen axis, in the axis colour.
void DrawAxisLine(int axis) {
    // Any axis outside 0 to 2, such as -1 for no choice, returns here, before it could index the
    // end points below.
    switch (axis) {
    case 0:
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        break;
    case 1:
        glColor4f(0.2f, 1.0f, 0.2f, 1.0f);
        break;
    case 2:
        glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
        break;
    default:
        return;
    }
    double from[3] = {0.0, 0.0, 0.0};
    double to[3] = {0.0, 0.0, 0.0};
    from[axis] = -10.0;
    to[axis] = 10.0;
    glBegin(GL_LINES);
    glVertex3dv(from);
    glVertex3dv(to);
    glEnd();
}

void Line(double x0, double y0, double z0, double x1, double y1, double z1) {
    glBegin(GL_LINES);
    glVertex3d(x0, y0, z0);
    glVertex3d(x1, y1, z1);
    glEnd();
}

}  // namespace

// For each axis the two rows are the next two axes in cyclic order, so the ring runs
// counter-clockwise about it. Axis 1 takes u = z and v = x.
const int GLGuides_cls::msTableU[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
const int GLGuides_cls::msTableV[3][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};

GLGuides_cls::GLGuides_cls(int kind) : mKind(kind) {}

void GLGuides_cls::DrawGuide(const PositionAndDirection_cls& item, double size,
                             const PositionAndDirection_cls& reference, int axis,
                             const double* rotation) {
    if (mKind == KIND_ROTATION) {
        DrawGuideRotation(item, size, rotation, reference, axis);
        return;
    }
    const double* p = item.mCPosition.mAPos;
    glPushMatrix();
    glTranslated(p[0], p[1], p[2]);
    // GL applies the last issued turn first, so a vertex is turned about x, then y, then z.
    if (rotation != nullptr) {
        glRotated(rotation[2], 0.0, 0.0, 1.0);
        glRotated(rotation[1], 0.0, 1.0, 0.0);
        glRotated(rotation[0], 1.0, 0.0, 0.0);
    }
    const double scale = 0.025 * size;
    glScaled(scale, scale, scale);

    glPushName(0);
    // The cone head is an open fan, so its inside can be seen and must not be culled. The three
    // states are still off when the method returns.
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glPushName(0);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    DrawArrow(2.0 * mAArrowDir[0], mKind);
    glPopName();
    glPushName(1);
    glColor4f(0.2f, 1.0f, 0.2f, 1.0f);
    // DrawArrow only draws along x, so this quarter turn carries +x to +y. The opposite turn
    // afterwards restores the frame for the next arrow.
    glRotated(90.0, 0.0, 0.0, 1.0);
    DrawArrow(2.0 * mAArrowDir[1], mKind);
    glRotated(-90.0, 0.0, 0.0, 1.0);
    glPopName();
    glPushName(2);
    glColor4f(0.2f, 0.2f, 1.0f, 1.0f);
    // A turn of -90 degrees about y carries +x to +z.
    glRotated(-90.0, 0.0, 1.0, 0.0);
    DrawArrow(2.0 * mAArrowDir[2], mKind);
    glRotated(90.0, 0.0, 1.0, 0.0);
    glPopName();
    glPopName();

    // Both names are popped by now, so a pick on the long line does not report a handle. It still
    // uses the guide's frame and reaches 10 * 0.025 * size = 0.25 * size each way.
    DrawAxisLine(axis);
    glPopMatrix();
}

void GLGuides_cls::DrawArrow(double length, int head) {
    // A zero entry in mAArrowDir therefore removes shaft and head, in pick passes too; a negative
    // one points the arrow the other way.
    if (length == 0.0) return;
    if (head == HEAD_CONE) {
        // The base lies 0.6 back from the tip towards the origin for either sign: length 2 gives
        // 1.4, and -2 gives -1.4.
        const double base = length > 0.0 ? length - 0.6 : length + 0.6;
        glBegin(GL_TRIANGLE_FAN);
        glVertex3d(length, 0.0, 0.0);
        // From (y, z) = (0, -0.1) on in 45-degree steps through
        // (-0.0707, -0.0707) and (-0.1, 0), back to the start.
        for (int k = 0; k <= 8; ++k) {
            const double angle = -0.5 * kPi - k * 0.25 * kPi;
            glVertex3d(base, 0.1 * std::cos(angle), 0.1 * std::sin(angle));
        }
        glEnd();
    } else if (head == HEAD_BOX) {
        // Unlike the cone, the box is centred on the end of the shaft: length 2 gives x from 1.8
        // to 2.2.
        const double x0 = length - 0.2;
        const double x1 = length + 0.2;
        const double r = 0.2;
        // The four sides around z, then the two faces normal to z.
        const double ring[5][2] = {{x0, -r}, {x1, -r}, {x1, r}, {x0, r}, {x0, -r}};
        glBegin(GL_QUAD_STRIP);
        for (const auto& xy : ring) {
            glVertex3d(xy[0], xy[1], -r);
            glVertex3d(xy[0], xy[1], r);
        }
        glEnd();
        glBegin(GL_QUADS);
        for (const double z : {-r, r})
            for (int k = 0; k < 4; ++k) glVertex3d(ring[k][0], ring[k][1], z);
        glEnd();
    }
    Line(0.0, 0.0, 0.0, length, 0.0, 0.0);
}

void GLGuides_cls::DrawRing(double radius, int axis) {
    if (axis < 0 || axis > 2) return;
    const int* u = msTableU[axis];
    const int* v = msTableV[axis];
    glBegin(GL_LINE_LOOP);
    // 24 steps of 15 degrees make the full turn, and the line loop joins the last point to the
    // first.
    for (int k = 0; k < 24; ++k) {
        const double t = k * 15.0 * kPi / 180.0;
        const float c = static_cast<float>(radius * std::cos(t));
        const float s = static_cast<float>(radius * std::sin(t));
        glVertex3f(c * u[0] + s * v[0], c * u[1] + s * v[1], c * u[2] + s * v[2]);
    }
    glEnd();
}

void GLGuides_cls::TestFacing(double px, double py, double pz) {
    // The matrices are read as they stand, so the call belongs in the handle's own frame, before
    // any move to the tip.
    glGetDoublev(GL_MODELVIEW_MATRIX, mAModelView);
    glGetDoublev(GL_PROJECTION_MATRIX, mAProjection);
    glGetIntegerv(GL_VIEWPORT, mAViewport);
    double origin[3];
    double tip[3];
    if (gluProject(0.0, 0.0, 0.0, mAModelView, mAProjection, mAViewport, &origin[0], &origin[1],
                   &origin[2]) != GL_TRUE ||
        gluProject(px, py, pz, mAModelView, mAProjection, mAViewport, &tip[0], &tip[1],
                   &tip[2]) != GL_TRUE)
        return;
    // With the usual depth range a smaller window depth is nearer, so the axis faces the viewer
    // when its tip is nearer than the origin. If a projection fails, the earlier answer stays.
    mbAxisFacing = origin[2] > tip[2];
}

void GLGuides_cls::DrawGimbalHandle(int axis, bool chosen) {
    double tip[3] = {0.0, 0.0, 0.0};
    tip[axis] = 1.0;
    if (chosen) {
        Line(-10.0 * tip[0], -10.0 * tip[1], -10.0 * tip[2], 10.0 * tip[0], 10.0 * tip[1],
             10.0 * tip[2]);
        TestFacing(tip[0], tip[1], tip[2]);
    }
    glPushName(static_cast<GLuint>(axis));
    Line(0.0, 0.0, 0.0, tip[0], tip[1], tip[2]);
    glPushMatrix();
    glTranslated(tip[0], tip[1], tip[2]);
    DrawRing(0.5, axis);
    glPopMatrix();
    glPopName();
}

void GLGuides_cls::DrawGuideRotation(const PositionAndDirection_cls& item, double size,
                                     const double* rotation,
                                     const PositionAndDirection_cls& reference, int axis) {
    (void)reference;
    static const double kNone[3] = {0.0, 0.0, 0.0};
    if (rotation == nullptr) rotation = kNone;
    const double* p = item.mCPosition.mAPos;
    glPushMatrix();
    glTranslated(p[0], p[1], p[2]);
    // Sticks have length 1 and rings radius 0.5, so they measure 0.05 and 0.025 times size.
    const double scale = 0.05 * size;
    glScaled(scale, scale, scale);
    glPushName(0);
    // The handles in the object's rotation order: z, then y turned about z,
    // then x turned further about y.
    glColor4f(0.2f, 0.2f, 1.0f, 1.0f);
    // With no axis chosen (-1), z stands in, so it gets the long line and the facing test.
    DrawGimbalHandle(2, axis == -1 || axis == 2);
    glColor4f(0.2f, 1.0f, 0.2f, 1.0f);
    // The turns add up in the matrix, so the order of the handles matters: y sees only the z turn,
    // x sees both. rotation[0] is not applied; a turn about x would leave the x stick and the
    // plane of its ring where they are.
    glRotated(rotation[2], 0.0, 0.0, 1.0);
    DrawGimbalHandle(1, axis == 1);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glRotated(rotation[1], 0.0, 1.0, 0.0);
    DrawGimbalHandle(0, axis == 0);
    glPopName();
    glPopMatrix();
}
