// clsSceneObj.cpp -- the base of every placeable scene object.
#include "scene/clsSceneObj.h"

#include "anim/clsParamGroup.h"

namespace {
const wxString kXYZ[3] = {"X", "Y", "Z"};
// Timeline and 3D views refresh when a placement key changes.
constexpr long long kPlacementUpdate = 0x6;
}  // namespace

SceneObj_cls::SceneObj_cls(const wxString& name) : mStrName(name) {
    mpCTrans = new ParamGroup_cls(name + " Translate", 3, kXYZ, kPlacementUpdate, false);
    mpCRot = new ParamGroup_cls(name + " Rotation", 3, kXYZ, kPlacementUpdate, false);
    mpCScale = new ParamGroup_cls(name + " Scale", 3, kXYZ, kPlacementUpdate, false);
    mpCRoot = new ParamGroup_cls(name, 0, nullptr, 0, false);
    for (ParamGroup_cls* group : {mpCTrans, mpCRot, mpCScale}) {
        group->mpCSceneObj = this;
        mpCRoot->AddChild(group);
    }
    mpCRoot->mpCSceneObj = this;
}

SceneObj_cls::~SceneObj_cls() {
    // A folder does not own its children; the root may have been replaced
    // by a folder another owner made.
    delete mpCRoot;
    delete mpCTrans;
    delete mpCRot;
    delete mpCScale;
}
