// clsCone.h -- the cone of the navigator arrows: apex (1, 0, 0), base circle
// in the plane x = 0, with side normals and a closed base.
//
// GUI thread only, with the views' shared GL context current.
#pragma once

class Cone_cls {
public:
    // Emits one cone: quality 0, 1, 2 for 8, 16, 24 segments; base radius r.
    static void DrawMain(int quality, float r);
    // Compiles the list (quality 1, radius 0.3) once per share group.
    static void InitializeIfNot();
    // Calls the list (built first when missing).
    static void Draw();

    static int mDList;
    static bool mbInitialized;
    static unsigned mShareGroup;  // the GL share group the lists were built in
};
