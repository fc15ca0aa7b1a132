// clsPovObjectMesh.h -- mesh geometry of object filters, drawn in OpenGL
// and written as POV-Ray text.
//
// Stand-in: only the class-level link to the POV-Ray controller. The full
// mesh geometry replaces this unit.
#pragma once

class PovRayCtrl_cls;

class PovObjectMesh_cls {
public:
    // The POV-Ray controller, set once by the central controller; null before.
    static PovRayCtrl_cls* mspCPovRayLink;
};
