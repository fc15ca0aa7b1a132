// clsGLGuides.h -- the on-screen handles around the selected object.
//
// Three kinds: 0 the move guide (three arrows with cone heads), 1 the scale
// guide (three arrows with box heads), 2 the rotation guide (a gimbal of
// three rings on sticks, following the object's rotation order z, y, x).
// Each part is drawn under two pick names, 0 and then its axis 0, 1 or 2,
// so that a pick on a handle chooses the drag axis; the chosen axis is shown
// by a long axis line. Everything is immediate-mode geometry: the guides
// are drawn in the pick passes too.
//
// GUI thread only, with a GL context current. The views share three guides.
#pragma once

class PositionAndDirection_cls;

class GLGuides_cls {
public:
    enum Kind_enm : int { KIND_MOVE = 0, KIND_SCALE = 1, KIND_ROTATION = 2 };
    // Arrow heads of DrawArrow.
    enum Head_enm : int { HEAD_CONE = 0, HEAD_BOX = 1 };

    explicit GLGuides_cls(int kind);

    // Kinds 0 and 1: the three arrows at the item's position, turned by the
    // rotation (degrees about x, y, z; null: none) in the order z, y, x and
    // scaled by 0.025 x size. Kind 2: DrawGuideRotation. The reference is
    // not used for drawing.
    void DrawGuide(const PositionAndDirection_cls& item, double size,
                   const PositionAndDirection_cls& reference, int axis, const double* rotation);
    // The gimbal at the item's position, scaled by 0.05 x size; records in
    // mbAxisFacing whether the chosen axis (z when free) points towards the
    // viewer.
    void DrawGuideRotation(const PositionAndDirection_cls& item, double size,
                           const double* rotation, const PositionAndDirection_cls& reference,
                           int axis);
    // One arrow along +x of the given length (nothing for length 0).
    static void DrawArrow(double length, int head);
    // One ring of 24 points about the axis (0 x, 1 y, 2 z).
    static void DrawRing(double radius, int axis);

    double mAArrowDir[3] = {1.0, 1.0, 1.0};
    int mKind;
    bool mbAxisFacing = false;
    double mAModelView[16] = {};
    double mAProjection[16] = {};
    int mAViewport[4] = {};

    // The ring about axis a lies in the plane of msTableU[a] and msTableV[a].
    static const int msTableU[3][3];
    static const int msTableV[3][3];

private:
    // Captures the matrices and sets mbAxisFacing from the window depths of
    // the origin and of the point p.
    void TestFacing(double px, double py, double pz);
    // One gimbal handle under the name of its axis: a stick to the unit
    // point of the axis with a ring there; when chosen, first the long axis
    // line (under the outer name only) and the facing test.
    void DrawGimbalHandle(int axis, bool chosen);
};
