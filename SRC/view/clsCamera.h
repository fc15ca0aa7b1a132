// clsCamera.h -- line icons of the scene camera and the anchor.
//
// The icons look along +x: a wire cube of edge 0.2 with the view frame of a
// camera (type 0), the same with the rim and arcs of a fisheye cone
// (type 1), or a crosshair of three axis lines of length 1 (type 2). They
// are drawn in the current colour and line width.
//
// GUI thread only, with the views' shared GL context current.
#pragma once

class Camera_cls {
public:
    // Builds the wire-cube and crosshair lists once per share group.
    static void InitializeIfNot();
    // Draws icon type 0, 1 or 2 (other types nothing), scaled by size, for a
    // view angle in degrees. Builds the lists first when needed; in a pick
    // pass (GL_SELECT or GL_FEEDBACK) draws without them.
    static void Draw(int type, double size, double angle);

    static int mDListBasic;
    static int mDListCrosshair;
    static bool mbInitialized;
    static unsigned mShareGroup;  // the GL share group the lists were built in
};
