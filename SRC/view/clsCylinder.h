// clsCylinder.h -- cylinders for sticks and shadow volumes.
//
// A cylinder of radius 0.98 from x = 0.1 to x = length along +x, turned by
// two angles; no normals or texture coordinates. Two display lists hold the
// outward (0) and the inward (1) cylinder of 16 segments and length 20
// along +x; the shadow volumes emit their own with the light's angles.
//
// GUI thread only, with the views' shared GL context current.
#pragma once

class Cylinder_cls {
public:
    // Emits one cylinder: reverse turns every face inward; a1 and a2 in
    // radians (axis (1, 0, 0) ends at (c1 c2, -s1 c2, -s2)); quality 0, 1
    // or 2 for 8, 16 or 24 segments.
    static void DrawMain(int reverse, double a1, double a2, int quality, float length);
    // Applies the rotation of the two angles to v in place.
    static void Rotate(double a1, double a2, double* v);
    // Builds the two lists once per share group.
    static void InitializeIfNot();
    // Calls list 0 (outward) or 1 (inward), built first when missing.
    static void Draw(int index);

    static int mDList[2];
    static bool mbInitialized;
    static unsigned mShareGroup;  // the GL share group the lists were built in
};
