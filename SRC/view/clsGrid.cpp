// clsGrid.cpp -- flat and coordinate grids.
#include "view/clsGrid.h"

#include <GL/gl.h>

#include "CONFITEM/clsCNumber.h"
#include "view/clsPositionAndDirection.h"
#include "view/clsShapeList.h"
#include "view/clsTagObject.h"

// Draws the flat grid from two display lists and the coordinate grids with immediate-mode lines.
// DrawGridFlat lets InitializeIfNot build the lists through DListFlatDraw when needed and replays
// them at growing scale. The coordinate grids meet in DrawBasicGrid, which draws in a plane
// through the origin. DrawCubicGrid moves each face into place with a translation and passes the
// face's position separately for the tags.
int Grid_cls::mFineness = 10;
int Grid_cls::mDListFlatInner = -1;
int Grid_cls::mDListFlatOuter = -1;
bool Grid_cls::mbInitialized = false;
unsigned Grid_cls::mShareGroup = 0;

namespace {

void FlatLines(int n, int outer) {
    // With n = 10 the inner variant stops at i = 9, so its lines lie from -0.9 to 0.9; the outer
    // one adds the border at -1 and 1.
    const int last = outer != 0 ? n : n - 1;
    glBegin(GL_LINES);
    for (int i = -last; i <= last; ++i) {
        // The middle lines are left to the outer variant, which draws the axes further down.
        if (i == 0) continue;
        const double x = static_cast<double>(i) / n;
        glVertex3d(x, -1.0, 0.0);
        glVertex3d(x, 1.0, 0.0);
        glVertex3d(-1.0, x, 0.0);
        glVertex3d(1.0, x, 0.0);
    }
    // Arrowheads at the ends of the x and y axes.
    static const double kArrows[8][2] = {{1.05, 0.05},  {1.1, 0.0}, {1.05, -0.05}, {1.1, 0.0},
                                         {0.05, 1.05},  {0.0, 1.1}, {-0.05, 1.05}, {0.0, 1.1}};
    for (const auto& point : kArrows) glVertex3d(point[0], point[1], 0.0);
    glEnd();
    if (outer == 0) return;
    glBegin(GL_LINES);
    glVertex3d(-1.0, 0.0, 0.0);
    glVertex3d(1.0, 0.0, 0.0);
    glVertex3d(0.0, -1.0, 0.0);
    glVertex3d(0.0, 1.0, 0.0);
    glVertex3d(0.0, 0.0, -1.0);
    glVertex3d(0.0, 0.0, 1.0);
    glEnd();
}

// The point of in-plane coordinates (u, w) on the plane of the axis at p:
// (p, u, w) for x, (u, p, w) for y, (u, w, p) for z.
void PlanePoint(int axis, double u, double w, double p, double* xyz) {
    // The two remaining axes in rising order: axis 1 (y) gives iu = 0 and iw = 2.
    const int iu = axis == 0 ? 1 : 0;
    const int iw = axis == 2 ? 1 : 2;
    xyz[axis] = p;
    xyz[iu] = u;
    xyz[iw] = w;
}

void PlaneVertex(int axis, double u, double w) {
    double xyz[3];
    PlanePoint(axis, u, w, 0.0, xyz);
    glVertex3d(xyz[0], xyz[1], xyz[2]);
}

}  // namespace

double Grid_cls::CalcStep(double from, double to, int count) {
    double difference = to - from;
    // Keeps the step off zero when both ends coincide: 2 to 2 in 4 parts gives 0.25.
    if (difference == 0.0) difference = 1.0;
    return difference / (count > 0 ? count : 1);
}

int Grid_cls::DListFlatDraw(int fineness, int mode, int outer) {
    const int n = fineness < 3 ? 3 : fineness;
    if (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE) {
        FlatLines(n, outer);
        return 0;
    }
    const GLuint list = glGenLists(1);
    glNewList(list, static_cast<GLenum>(mode));
    FlatLines(n, outer);
    glEndList();
    return static_cast<int>(list);
}

void Grid_cls::InitializeIfNot() {
    if (ShapeList_cls::IsUsable(mbInitialized, mShareGroup)) return;
    // The fineness is read here, so a later change of mFineness shows only once the lists are
    // built again.
    mDListFlatInner = DListFlatDraw(mFineness, GL_COMPILE, 0);
    mDListFlatOuter = DListFlatDraw(mFineness, GL_COMPILE, 1);
    mShareGroup = ShapeList_cls::CurrentShareGroup();
    mbInitialized = true;
}

void Grid_cls::DrawGridFlat(double scale, int levels) {
    InitializeIfNot();
    glPushMatrix();
    glScaled(scale, scale, scale);
    for (int i = 0; i < levels; ++i) {
        // The scalings multiply up: with scale 1 and 3 levels the inner list is drawn at 1 and 10,
        // the outer one at 100.
        glCallList(static_cast<GLuint>(i == levels - 1 ? mDListFlatOuter : mDListFlatInner));
        glScaled(10.0, 10.0, 10.0);
    }
    glPopMatrix();
}

void Grid_cls::DrawBasicGrid(int axis, double from, double to, int count, double p,
                             std::vector<TagObject_cls>* tags) {
    const double step = CalcStep(from, to, count);
    glBegin(GL_LINES);
    // Adding steps gathers rounding errors, and the margin keeps them from costing the last line.
    // From -1 to 1 in 4 parts the lines lie at -1, -0.5, 0, 0.5 and 1. With from above to by more
    // than the margin, no line is drawn.
    for (double g = from; g <= to + kEndMargin; g += step) {
        PlaneVertex(axis, from, g);
        PlaneVertex(axis, to, g);
        PlaneVertex(axis, g, from);
        PlaneVertex(axis, g, to);
        // A step too small to move g any further ends the grid.
        if (g + step == g) break;
    }
    glEnd();
    if (tags == nullptr) return;
    const double corners[4][2] = {{from, from}, {to, from}, {from, to}, {to, to}};
    for (const auto& corner : corners) {
        double xyz[3];
        // The lines were drawn at 0 on the axis, but the tags need the real position p, because
        // the caller's translation does not reach the numbers in the text.
        PlanePoint(axis, corner[0], corner[1], p, xyz);
        const float x = static_cast<float>(xyz[0]);
        const float y = static_cast<float>(xyz[1]);
        const float z = static_cast<float>(xyz[2]);
        const wxString text = CNumber_cls::Printf("(%g, %g, %g)", x, y, z);
        // Adjoining cube faces share corners, so the same text turns up more than once. %g prints
        // six significant digits, and corners that print alike count as one.
        if (!IsSameTagExist(tags, text)) tags->emplace_back(text, x, y, z);
    }
}

void Grid_cls::DrawBasicGridX(double from, double to, int count, double p,
                              std::vector<TagObject_cls>* tags) {
    DrawBasicGrid(0, from, to, count, p, tags);
}

void Grid_cls::DrawBasicGridY(double from, double to, int count, double p,
                              std::vector<TagObject_cls>* tags) {
    DrawBasicGrid(1, from, to, count, p, tags);
}

void Grid_cls::DrawBasicGridZ(double from, double to, int count, double p,
                              std::vector<TagObject_cls>* tags) {
    DrawBasicGrid(2, from, to, count, p, tags);
}

void Grid_cls::DrawCubicGrid(double from, double to, int count,
                             const PositionAndDirection_cls& camera,
                             std::vector<TagObject_cls>* tags) {
    const double* front = camera.mCDirection.mAFront;
    for (const int axis : {2, 0, 1}) {
        for (int side = 0; side < 2; ++side) {
            // Seen along -axis the face at from is the far one, along +axis
            // the face at to.
            if (side == 0 ? front[axis] > 0.0 : front[axis] < 0.0) continue;
            // A front component of exactly 0 passes both tests above, so both faces of that axis
            // are drawn.
            const double p = side == 0 ? from : to;
            double offset[3] = {0.0, 0.0, 0.0};
            offset[axis] = p;
            glPushMatrix();
            glTranslated(offset[0], offset[1], offset[2]);
            DrawBasicGrid(axis, from, to, count, p, tags);
            glPopMatrix();
        }
    }
}

bool Grid_cls::IsSameTagExist(const std::vector<TagObject_cls>* tags, const wxString& text) {
    if (tags == nullptr) return false;
    for (const TagObject_cls& tag : *tags)
        if (tag.mstrText == text) return true;
    return false;
}
