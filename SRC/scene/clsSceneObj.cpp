// clsSceneObj.cpp -- the base of every placeable scene object.
#include "scene/clsSceneObj.h"

SceneObj_cls::SceneObj_cls(const wxString& name) : mStrName(name) {}

SceneObj_cls::~SceneObj_cls() = default;
