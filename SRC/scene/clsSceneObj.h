// clsSceneObj.h -- the base of every placeable scene object.
//
// The camera, the anchor, the seven lights and every filter's settings are
// scene objects: each owns three key-framed placement groups, name +
// " Translate", " Rotation" and " Scale" (components x, y, z), under a root
// folder named after the object, a settings list into which the subclass
// registers its items, a target mode, a visible flag and the current
// placement computed from the groups at a scene time.
//
// Rotation: the group holds degrees, x the roll, y the pitch, z the yaw. The
// object's frame is the rest frame (front +x, up +z) turned about up by z,
// then about the new side by y, then about the new front by x; this is the
// same as turning about the world axes X, Y, Z in that order, which is what a
// POV-Ray rotate <x, y, z> does. The object's local axes are x along front,
// y along up x front, z along up; a model point p is placed at
// T + R(S p). Degrees become radians with 3.14159 / 180.
//
// Ownership: the object owns its four groups (the root does not own its
// children); the configuration items are members. The current placement
// follows the keys only after UpdateCurrentObj.
//
// GUI thread only; GLSetMatrix and GLDrawPath need a current GL context.
#pragma once

#include <vector>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "scene/clsPovSerialize.h"
#include "view/clsPositionAndDirection.h"

class GLGuides_cls;
class ParamGroup_cls;

class SceneObj_cls : public PovSerialize_cls {
public:
    // With makeGroups: the root folder "name" and the three placement groups
    // (update mask 0x1006: timeline, views and filters refresh on a key
    // change), as the root's children when addGroupsToRoot is set; otherwise
    // the root is kept off the timeline. For the name "Camera" the roll and
    // yaw wrap at 360. Without makeGroups no group exists.
    SceneObj_cls(const wxString& name, bool addGroupsToRoot, bool makeGroups);
    virtual ~SceneObj_cls();
    SceneObj_cls(const SceneObj_cls&) = delete;
    SceneObj_cls& operator=(const SceneObj_cls&) = delete;

    // Keys, at the current scene time, the components of the root's child
    // groups whose current value differs from their curve, as one undo step.
    virtual void AssignSceneObjParam();
    // The current placement and scale at the normalised time t (-1: the
    // groups' current values, those of the current scene time). While the
    // object is selected and dragged, the live drag position replaces the
    // translation and the drag rotation is added to the rotation.
    virtual void UpdateCurrentObj(double t);

    // A key of (x, y, z) at the current scene time, set even when the curve
    // already holds these values.
    void SetInitValueTrans(double x, double y, double z);
    void SetInitValueRot(double x, double y, double z);
    void SetInitValueScale(double x, double y, double z);
    // Undoable copy of kind, visible flag, target mode and the three
    // placement groups' keys from src.
    void CopyFromP_SceneObj(SceneObj_cls* src);
    // The translation, rotation, scale or root group whose name is tag, in
    // that order; null when none is.
    ParamGroup_cls* GetPCParamGroupFromTag(const wxString& tag);

    // A world vector into the object's frame (the inverse rotation at t),
    // in place, single precision.
    void CalcRelativeVector(float* v, double t);
    // A world point into the object's frame at t: the inverse of the
    // placement T + R(S p), or with a pivot group (value P at t) of
    // T + P + R(S p - P), the placement GetStrPovModelView writes with that
    // pivot. A zero scale gives infinite or NaN components.
    void CalcRelativePosition(float* p, double t, ParamGroup_cls* pivot);

    // Sets the selected flag and recolours the root's timeline header.
    void Select(bool on);
    // With target mode 1: turns the current placement towards the world
    // origin and keys the changed rotation components at the current time.
    void Targetting();

    // Multiplies the current GL matrix by the placement, then scales.
    void GLSetMatrix();
    // With the visible flag: the translation curve as 100 green points at
    // t = 0, 0.01, ..., 0.99; the translation's current values are kept.
    void GLDrawPath();

    // Appends the POV-Ray scale, rotate and translate lines of the placement
    // at t (4 decimals); with a pivot (x, y, z) the rotation turns about it.
    // An identity placement appends nothing.
    void GetStrPovModelView(wxString& out, double t, const std::vector<double>& pivot);
    // Appends the current placement (scale not included) as one POV-Ray
    // matrix statement over five lines.
    void GetStrPovModelViewMatrix(wxString& out);
    // The object's front axis at t, reversed (the roll does not enter).
    std::vector<double> GetVDirectionVector(double t);

    bool mbSelected = false;
    bool mbDragging = false;
    int mKind = 0;      // 0 camera and other objects, 1 light
    int mPickName = 0;  // GL selection name: camera 0, anchor 1, light 10 + index
    ParamGroup_cls* mpCTrans = nullptr;
    ParamGroup_cls* mpCRot = nullptr;
    ParamGroup_cls* mpCScale = nullptr;
    ParamGroup_cls* mpCRoot = nullptr;  // owned; an owner that replaces it deletes the old one
    ConfItemList_cls mCConfList;        // the subclass registers its items
    ConfItemUINT_cls mCTarget;          // 1: kept aimed at the world origin
    ConfItemBOOL_cls mCVisible;         // gates the path drawing
    PositionAndDirection_cls mCPosDir;  // the current placement
    double mScale[3] = {1.0, 1.0, 1.0};

    // The views' three manipulation guides (move, scale, rotate), set by the
    // views' shared members while these exist; null otherwise. Not owned.
    static GLGuides_cls* mspCGLGuideLink;
    static GLGuides_cls* mspCGLGuideScaleLink;
    static GLGuides_cls* mspCGLGuideYPRLink;

private:
    // The three values of a placement group at t (resolution 0, no wrap).
    static std::vector<double> ValueAt(ParamGroup_cls* group, double t);
};
