// clsCube.h -- the cube for box objects: -1 to +1 on every axis, one
// normal per face, each face counter-clockwise seen from outside.
//
// GUI thread only, with the views' shared GL context current.
#pragma once

class Cube_cls {
public:
    // Emits the six faces as quads.
    static void DrawMain();
    // Compiles the list once per share group.
    static void InitializeIfNot();
    // Calls the list (built first when missing).
    static void Draw();

    static int mDList;
    static bool mbInitialized;
    static unsigned mShareGroup;  // the GL share group the lists were built in
};
