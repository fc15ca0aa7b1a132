// clsPovObjectMesh.cpp -- mesh geometry of object filters.
#include "scene/clsPovObjectMesh.h"

PovRayCtrl_cls* PovObjectMesh_cls::mspCPovRayLink = nullptr;
