// clsGrid.h -- the flat reference grid of the views and the coordinate
// grids of the grid filter.
//
// The flat grid: three nested decimal levels in the x-y plane, each a
// display list (inner levels: lines every 1/fineness strictly inside +-1;
// the outer level adds the border, the axes and arrowheads on x and y).
// The coordinate grids: a square grid in one axis plane through the origin
// (the caller places it), or the three far faces of a grid cube as seen
// from a camera; with a tag list, the corners of every square are labelled
// "(x, y, z)", each text once.
//
// GUI thread only, with the views' shared GL context current.
#pragma once

#include <vector>

#include <wx/string.h>

class PositionAndDirection_cls;
class TagObject_cls;

class Grid_cls {
public:
    Grid_cls() = delete;

    // One flat grid variant for the fineness n (below 3 counts as 3):
    // compiled into a new list (returned) for GL_COMPILE or
    // GL_COMPILE_AND_EXECUTE, else drawn at once (returns 0).
    static int DListFlatDraw(int fineness, int mode, int outer);
    // Builds the inner and the outer list once per share group.
    static void InitializeIfNot();
    // The nested flat grid: scaled by scale, levels lists each 10 times the
    // previous one, the last the outer one.
    static void DrawGridFlat(double scale, int levels);

    // A square grid from..to in both directions of the plane x = 0, y = 0 or
    // z = 0, lines at from, from + step, ... up to to (margin 1e-6); p is the
    // plane's position used for the corner tags only.
    static void DrawBasicGridX(double from, double to, int count, double p,
                               std::vector<TagObject_cls>* tags);
    static void DrawBasicGridY(double from, double to, int count, double p,
                               std::vector<TagObject_cls>* tags);
    static void DrawBasicGridZ(double from, double to, int count, double p,
                               std::vector<TagObject_cls>* tags);
    // The faces of the cube from..to that lie behind the scene seen along
    // the camera's front (both faces of an axis the front is square to), in
    // the order z, x, y, each in its own model-view push.
    static void DrawCubicGrid(double from, double to, int count,
                              const PositionAndDirection_cls& camera,
                              std::vector<TagObject_cls>* tags);
    // The list holds a tag of that text.
    static bool IsSameTagExist(const std::vector<TagObject_cls>* tags, const wxString& text);

    // The step of from..to in count parts: (to - from) / count, a zero
    // difference counting as 1 and a count below 1 as 1.
    static double CalcStep(double from, double to, int count);
    // How far past `to` a line or circle may still lie.
    static constexpr double kEndMargin = 0.000001;

    static int mFineness;        // lines per unit half-width of a flat level (10)
    static int mDListFlatInner;  // -1 until built
    static int mDListFlatOuter;  // -1 until built
    static bool mbInitialized;
    static unsigned mShareGroup;  // the GL share group the lists were built in

private:
    // The plane grid of the axis (0 x, 1 y, 2 z).
    static void DrawBasicGrid(int axis, double from, double to, int count, double p,
                              std::vector<TagObject_cls>* tags);
};
