// clsSceneObj.h -- the base of every placeable scene object.
//
// The camera, the anchor, the seven lights and every filter's settings are
// scene objects: each has a name, a pick id under which the views draw it,
// a settings list into which the subclass registers its items, and the
// key-framed Translate, Rotation and Scale groups under a root group.
//
// Stand-in: name, pick id, selection, drag and visible flags, settings list and the
// four groups (three components each, no keys beyond the defaults).
// The full scene-object base replaces this unit.
//
// GUI thread only.
#pragma once

#include <wx/string.h>

#include "CONFITEM/clsConfItemList.h"

class ParamGroup_cls;

class SceneObj_cls {
public:
    // The name names the object and, later, its groups (name + " Translate",
    // " Rotation", " Scale").
    explicit SceneObj_cls(const wxString& name);
    virtual ~SceneObj_cls();
    SceneObj_cls(const SceneObj_cls&) = delete;
    SceneObj_cls& operator=(const SceneObj_cls&) = delete;

    const wxString& GetStrName() const { return mStrName; }

    // The object is the selected scene object; it is being dragged in a view.
    bool mbSelected = false;
    bool mbDragging = false;
    // The object is drawn (the eye icon of its header row on the timeline).
    bool mbVisible = true;
    // The OpenGL selection name: camera 0, anchor 1, light 10 + index.
    int mPickName = 0;
    // Translate, Rotation and Scale groups and the root folder above them;
    // owned. Whoever replaces the root deletes the old one and sets this.
    ParamGroup_cls* mpCTrans = nullptr;
    ParamGroup_cls* mpCRot = nullptr;
    ParamGroup_cls* mpCScale = nullptr;
    ParamGroup_cls* mpCRoot = nullptr;
    // The object's settings; the subclass registers its items.
    ConfItemList_cls mCConfList;

protected:
    wxString mStrName;
};
