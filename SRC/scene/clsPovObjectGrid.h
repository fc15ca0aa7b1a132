// clsPovObjectGrid.h -- the POV-Ray objects of a grid filter's grids.
//
// A line grid in an axis plane is two families of thin boxes (2w thick
// across each line), a cubic grid the three faces of its cube that lie
// beyond the centre along the camera's viewing direction (the faces the
// views draw), a circular grid concentric tori in the x-y plane. The grid
// filter wraps the pieces and the texture in one union.
//
// Line positions: with the range min .. max and n lines the step is
// (max - min) / n (a range of exactly 0 counts as 1, n below 1 as 1); the
// positions are min, min + step, ... (the step added each time) while they
// stay within max + 1e-6, n + 1 of them at most. A range with max below
// min has none.
//
// Every box line and the texture begin with mIndent, which the owner sets
// before it writes. Stateless otherwise; GUI thread (the texture comes from
// the POV-Ray controller).
#pragma once

#include <vector>

#include <wx/string.h>

#include "scene/clsPovSerialize.h"

class PositionAndDirection_cls;

class PovObjectGrid_cls : public PovSerialize_cls {
public:
    // The line grid in the plane z = d, y = d or x = d: the boxes of the
    // first family, then those of the second (the order the views draw).
    void GetStrPovBasicGridZ(wxString& out, double min, double max, int count, double d, double w);
    void GetStrPovBasicGridY(wxString& out, double min, double max, int count, double d, double w);
    void GetStrPovBasicGridX(wxString& out, double min, double max, int count, double d, double w);
    // The far faces z, x, y of the cube min .. max seen along the camera's
    // front: the face at min where the front's component is 0 or below,
    // else the one at max.
    void GetStrPovBasicGridCubic(wxString& out, double min, double max, int count, double w,
                                 const PositionAndDirection_cls& camera);
    // One torus of minor radius w per position of 0 or more, then the turn
    // that lays the rings into the x-y plane. The camera is not used.
    void GetStrPovGridCircular(wxString& out, double min, double max, int count, double w,
                               const PositionAndDirection_cls& camera);
    // The layered texture of the colour (RGBA 0..1) without shadows.
    void GetStrPovTexture(wxString& out, const float* rgba);

    // The line positions of the range (see above).
    static std::vector<double> GetLinePositions(double min, double max, int count);

    wxString mIndent;

private:
    // Appends one box between the corners (single precision).
    void Box(wxString& out, double x0, double y0, double z0, double x1, double y1, double z1);
};
