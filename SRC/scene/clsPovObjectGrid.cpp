// clsPovObjectGrid.cpp -- the POV-Ray objects of grid filters.
#include "scene/clsPovObjectGrid.h"

#include "CONFITEM/clsCNumber.h"
#include "scene/clsPovRayCtrl.h"
#include "view/clsGrid.h"
#include "view/clsPositionAndDirection.h"

// With min -1, max 1 and count 4 the step is 0.5 and the result is -1, -0.5, 0, 0.5, 1. When min
// equals max only the line at min normally remains, since the next step already passes the end.
std::vector<double> PovObjectGrid_cls::GetLinePositions(double min, double max, int count) {
    std::vector<double> positions;
    const double step = Grid_cls::CalcStep(min, max, count);
    // At most one line more than the steps: a step too small to move a
    // large coordinate never makes the walk endless.
    const size_t most = static_cast<size_t>(count > 0 ? count : 1) + 1;
    // Adding the step repeatedly gathers rounding error, so the last position can land slightly
    // above max; the margin keeps that line.
    for (double p = min; p <= max + Grid_cls::kEndMargin && positions.size() < most; p += step)
        positions.push_back(p);
    return positions;
}

void PovObjectGrid_cls::Box(wxString& out, double x0, double y0, double z0, double x1, double y1,
                            double z1) {
    const float a[3] = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(z0)};
    const float b[3] = {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(z1)};
    out << mIndent << "box{" << PovOut3fS(a, 6) << "," << PovOut3fS(b, 6) << "}\n";
}

void PovObjectGrid_cls::GetStrPovBasicGridZ(wxString& out, double min, double max, int count, double d,
                                            double w) {
    const std::vector<double> positions = GetLinePositions(min, max, count);
    // Lines along x, with p as their y. For min -1, max 1, p 0.5, d 0 and w 0.01 the box runs from
    // (-1, 0.49, -0.01) to (1, 0.51, 0.01).
    for (double p : positions) Box(out, min, p - w, d - w, max, p + w, d + w);
    // Lines along y, with p as their x. Both families share one list, so the grid is square.
    for (double p : positions) Box(out, p - w, min, d - w, p + w, max, d + w);
}

void PovObjectGrid_cls::GetStrPovBasicGridY(wxString& out, double min, double max, int count, double d,
                                            double w) {
    const std::vector<double> positions = GetLinePositions(min, max, count);
    // Lines along z come first here, then those along x.
    for (double p : positions) Box(out, p - w, d - w, min, p + w, d + w, max);
    for (double p : positions) Box(out, min, d - w, p - w, max, d + w, p + w);
}

void PovObjectGrid_cls::GetStrPovBasicGridX(wxString& out, double min, double max, int count, double d,
                                            double w) {
    const std::vector<double> positions = GetLinePositions(min, max, count);
    for (double p : positions) Box(out, d - w, p - w, min, d + w, p + w, max);
    for (double p : positions) Box(out, d - w, min, p - w, d + w, max, p + w);
}

void PovObjectGrid_cls::GetStrPovBasicGridCubic(wxString& out, double min, double max, int count,
                                                double w, const PositionAndDirection_cls& camera) {
    // A front of (0.6, 0, -0.8) puts the x face at max and the y and z faces at min.
    const double* front = camera.mCDirection.mAFront;
    GetStrPovBasicGridZ(out, min, max, count, front[2] <= 0.0 ? min : max, w);
    GetStrPovBasicGridX(out, min, max, count, front[0] <= 0.0 ? min : max, w);
    GetStrPovBasicGridY(out, min, max, count, front[1] <= 0.0 ? min : max, w);
}

void PovObjectGrid_cls::GetStrPovGridCircular(wxString& out, double min, double max, int count, double w,
                                              const PositionAndDirection_cls& camera) {
    (void)camera;
    for (double r : GetLinePositions(min, max, count)) {
        // A range of -2 to 2 in 4 steps leaves the radii 0, 1 and 2.
        if (r < 0.0) continue;
        out << "\ttorus{" << CNumber_cls::Format("%g", r) << "," << CNumber_cls::Format("%g", w) << "}\n";
    }
    // A POV-Ray torus lies in the x-z plane. The rotation acts on the whole enclosing object, so
    // it must follow the tori and turns everything written before it there.
    out << "\trotate <90, 0, 0>\n";
}

// Reads four floats from rgba, which must not be null.
void PovObjectGrid_cls::GetStrPovTexture(wxString& out, const float* rgba) {
    float colours[3][4] = {{rgba[0], rgba[1], rgba[2], rgba[3]}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    out << PovRayCtrl_cls::GetStrPovTextureGLColor(mIndent, colours, 0.024336f, wxString(), false);
    // An object modifier, so it stands after the texture and applies to the enclosing union.
    out << mIndent << "no_shadow\n";
}
