// clsSceneObj.cpp -- the base of every placeable scene object.
#include "scene/clsSceneObj.h"

#include <GL/gl.h>

#include <cmath>

#include "anim/clsParamGroup.h"
#include "anim/clsParamGroupGUI.h"
#include "app/MyVector.h"
#include "app/clsCommandSetValue.h"
#include "app/clsUndoManager.h"
#include "view/clsMoveItem.h"

namespace {

// Component ids in index order, the same for all three placement groups. In the rotation group,
// indices 0, 1 and 2 are therefore roll, pitch and yaw, the order Targetting relies on when it
// writes the angles back.
const wxString kItemIds[3] = {"x", "y", "z"};
// Timeline (0x4), 3D views (0x2) and filters (0x1000) refresh on a key change.
constexpr long long kPlacementUpdate = 0x1006;
// The scene objects' pi.
constexpr double kPi = 3.14159;

// The time -1 stands for the current scene time. The group is used without a null check, so an
// object built without groups must not reach this.
void SetKey(ParamGroup_cls* group, double x, double y, double z) {
    const double values[3] = {x, y, z};
    group->SetKeyFrame(values, true, -1);
}

// Compares exactly, without a tolerance, and reads three elements unconditionally; ValueAt
// guarantees that length.
bool Differs(const std::vector<double>& v, double a) {
    return v[0] != a || v[1] != a || v[2] != a;
}

}  // namespace

GLGuides_cls* SceneObj_cls::mspCGLGuideLink = nullptr;
GLGuides_cls* SceneObj_cls::mspCGLGuideScaleLink = nullptr;
GLGuides_cls* SceneObj_cls::mspCGLGuideYPRLink = nullptr;

SceneObj_cls::SceneObj_cls(const wxString& name, bool addGroupsToRoot, bool makeGroups)
    : mCPosDir(0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0) {
    // Leaves all four group pointers null. AssignSceneObjParam, Select and GetPCParamGroupFromTag
    // cope with that, but the methods that evaluate the curves do not and need an object with
    // groups.
    if (!makeGroups) return;
    mpCRoot = new ParamGroup_cls(name, 0, nullptr, 0, false);
    mpCTrans = new ParamGroup_cls(name + " Translate", 3, kItemIds, kPlacementUpdate, false);
    mpCRot = new ParamGroup_cls(name + " Rotation", 3, kItemIds, kPlacementUpdate, false);
    mpCScale = new ParamGroup_cls(name + " Scale", 3, kItemIds, kPlacementUpdate, false);
    if (name == "Camera") {
        // Roll and yaw wrap around a full turn; the pitch does not.
        mpCRot->GetPCParam(0)->SetPeriod(360);
        mpCRot->GetPCParam(2)->SetPeriod(360);
    }
    if (addGroupsToRoot) {
        mpCRoot->AddChild(mpCTrans);
        mpCRoot->AddChild(mpCRot);
        mpCRoot->AddChild(mpCScale);
    } else {
        // The placement groups stay outside the root here and are reached only through their own
        // pointers.
        mpCRoot->mbShownOnTL = false;
    }
}

SceneObj_cls::~SceneObj_cls() {
    // The root does not own its children, so each group is deleted here whether or not it was
    // attached. Deleting null is harmless, which covers an object without groups.
    delete mpCTrans;
    delete mpCRot;
    delete mpCScale;
    delete mpCRoot;
}

std::vector<double> SceneObj_cls::ValueAt(ParamGroup_cls* group, double t) {
    // Evaluating at an explicit time also overwrites the group's cached current values; a caller
    // that still needs those has to save them first, as GLDrawPath does.
    std::vector<double> v = group->GetInterpolatedValue(t, 0, false);
    // Pads a short result so that callers can index 0 to 2. A missing component becomes 0, for a
    // scale too.
    v.resize(3, 0.0);
    return v;
}

void SceneObj_cls::AssignSceneObjParam() {
    if (mpCRoot == nullptr) return;
    // Works through the root's children, so groups that were not added to the root are not keyed
    // here.
    ParamGroup_cls::SetKeyFramesIfChanged(mpCRoot->mVpCChildren, -1);
}

void SceneObj_cls::UpdateCurrentObj(double t) {
    std::vector<double> trans = ValueAt(mpCTrans, t);
    std::vector<double> rot = ValueAt(mpCRot, t);
    const std::vector<double> scale = ValueAt(mpCScale, t);
    // The drag position is absolute and replaces the translation, while the drag rotation is a
    // difference and is added: a yaw of 30 with a drag of 15 gives 45. Only the local copies
    // change, so the curves stay as they are until something sets a key.
    if (mbSelected && mbDragging) {
        for (int i = 0; i < 3; ++i) {
            trans[i] = MoveItem_cls::msSelectedItemPos[i];
            rot[i] += MoveItem_cls::msSelectedItemDRot[i];
        }
    }
    mCPosDir.mCPosition = Position_cls(trans[0], trans[1], trans[2], 0, 0, 0);

    static const double kRestFront[3] = {1, 0, 0};
    static const double kRestUp[3] = {0, 0, 1};
    Direction_cls& direction = mCPosDir.mCDirection;
    // Starts from the rest frame on every call; otherwise the turns below would pile up on those
    // of the previous call.
    direction.Setv(kRestFront, kRestUp);
    direction.NormalizeAndOrthogonalize();
    // Yaw, pitch and roll go in separate calls because each turn is about the axes left by the one
    // before. Another order gives a different orientation as soon as two angles are nonzero.
    direction.RotateYPR(rot[2], 0, 0);
    direction.RotateYPR(0, rot[1], 0);
    direction.RotateYPR(0, 0, rot[0]);
    direction.UpdateYPR(true);

    for (int i = 0; i < 3; ++i) mScale[i] = scale[i];
}

void SceneObj_cls::SetInitValueTrans(double x, double y, double z) { SetKey(mpCTrans, x, y, z); }

void SceneObj_cls::SetInitValueRot(double x, double y, double z) { SetKey(mpCRot, x, y, z); }

void SceneObj_cls::SetInitValueScale(double x, double y, double z) { SetKey(mpCScale, x, y, z); }

void SceneObj_cls::CopyFromP_SceneObj(SceneObj_cls* src) {
    // Each setting is pushed as a pair, the new value and the value to restore on undo. The old
    // value has to be read before ExecCurrent overwrites it.
    GCUndoList.PushNewCommand(new CommandSetValue_cls(&mKind, src->mKind, 0),
                              new CommandSetValue_cls(&mKind, mKind, 0));
    GCUndoList.ExecCurrent();
    GCUndoList.PushNewCommand(new CommandSetValue_cls(&mCVisible.mValue, src->mCVisible.mValue, 0),
                              new CommandSetValue_cls(&mCVisible.mValue, mCVisible.mValue, 0));
    GCUndoList.ExecCurrent();
    const unsigned int target = mCTarget.mValue;
    const unsigned int srcTarget = src->mCTarget.mValue;
    GCUndoList.PushNewCommand(new CommandSetValue_cls(&mCTarget.mValue, srcTarget, 0),
                              new CommandSetValue_cls(&mCTarget.mValue, target, 0));
    GCUndoList.ExecCurrent();
    mpCTrans->CopyFromP(src->mpCTrans);
    mpCRot->CopyFromP(src->mpCRot);
    mpCScale->CopyFromP(src->mpCScale);
}

ParamGroup_cls* SceneObj_cls::GetPCParamGroupFromTag(const wxString& tag) {
    // Names are compared exactly: for an object named "Camera", "Camera Rotation" finds the
    // rotation group and "Camera" the root. Groups that do not exist are skipped.
    for (ParamGroup_cls* group : {mpCTrans, mpCRot, mpCScale, mpCRoot})
        if (group != nullptr && group->GetName() == tag) return group;
    return nullptr;
}

void SceneObj_cls::CalcRelativeVector(float* v, double t) {
    // Example: with a yaw of 90 and no other angle, the world vector (0, 1, 0) gives x1 = 1 and y1
    // = 0, so the result is (1, 0, 0), the object's front.
    const std::vector<double> rot = ValueAt(mpCRot, t);
    const double rx = rot[0] * MyVector::kDegToRad;
    const double ry = rot[1] * MyVector::kDegToRad;
    const double rz = rot[2] * MyVector::kDegToRad;
    const float x = v[0], y = v[1], z = v[2];
    // About z by -R.z, about y by -R.y, about x by -R.x: the object's
    // rotation undone in reverse order.
    const float x1 = static_cast<float>(std::cos(rz) * x + std::sin(rz) * y);
    const float y1 = static_cast<float>(-std::sin(rz) * x + std::cos(rz) * y);
    const float x2 = static_cast<float>(std::cos(ry) * x1 - std::sin(ry) * z);
    const float z2 = static_cast<float>(std::sin(ry) * x1 + std::cos(ry) * z);
    const float y3 = static_cast<float>(std::cos(rx) * y1 + std::sin(rx) * z2);
    const float z3 = static_cast<float>(-std::sin(rx) * y1 + std::cos(rx) * z2);
    v[0] = x2;
    v[1] = y3;
    v[2] = z3;
}

void SceneObj_cls::CalcRelativePosition(float* p, double t, ParamGroup_cls* pivot) {
    // The inverse of the placement p -> T + P + R(S p - P) (P = 0 without a
    // pivot): translation and pivot off, rotation undone, pivot back, then
    // divided by the scale.
    const std::vector<double> trans = ValueAt(mpCTrans, t);
    const std::vector<double> scale = ValueAt(mpCScale, t);
    std::vector<double> center(3, 0.0);
    if (pivot != nullptr) {
        center = pivot->GetInterpolatedValue(t, 0, false);
        center.resize(3, 0.0);
    }
    // Example without rotation: translation x 10, pivot x 1, scale 2 and point x 13 give 13 - 10 -
    // 1 = 2, then (2 + 1) / 2 = 1.5. Forward again, 10 + 1 + (2 * 1.5 - 1) = 13.
    for (int i = 0; i < 3; ++i) p[i] = static_cast<float>(p[i] - trans[i] - center[i]);
    CalcRelativeVector(p, t);
    // The scale acts along the object's own axes, so it can be divided out only after the rotation
    // is undone.
    for (int i = 0; i < 3; ++i) p[i] = static_cast<float>((p[i] + center[i]) / scale[i]);
}

void SceneObj_cls::Select(bool on) {
    mbSelected = on;
    if (mpCRoot != nullptr && mpCRoot->GetPCParamGroupGUI() != nullptr)
        mpCRoot->GetPCParamGroupGUI()->SetParamBackgroundColour();
}

void SceneObj_cls::Targetting() {
    if (mCTarget.mValue != 1) return;
    static const double kOrigin[3] = {0, 0, 0};
    // Aims from the position held in mCPosDir, so UpdateCurrentObj must have brought that up to
    // date first.
    mCPosDir.PointAt(kOrigin);
    Direction_cls& direction = mCPosDir.mCDirection;
    direction.UpdateYPR(true);
    mpCRot->GetPCParam(0)->SetCurrentValue(direction.mRoll);
    mpCRot->GetPCParam(1)->SetCurrentValue(direction.mPitch);
    mpCRot->GetPCParam(2)->SetCurrentValue(direction.mYaw);
    // Keys only components that differ from their curve, so an object already aimed at the origin
    // gets no new keys.
    mpCRot->SetKeyFrameIfChanged(-1);
}

void SceneObj_cls::GLSetMatrix() {
    double m[16];
    mCPosDir.GetGLMatrix(m);
    // OpenGL multiplies on the right, so vertices are scaled first, then rotated and moved. The
    // matrix is not saved here; a caller that needs the old one must push it beforehand.
    glMultMatrixd(m);
    glScaled(mScale[0], mScale[1], mScale[2]);
}

void SceneObj_cls::GLDrawPath() {
    if (!mCVisible.mValue) return;
    // Every evaluation at an explicit time overwrites the cached current
    // values: keep them.
    const std::vector<double> current = mpCTrans->GetInterpolatedValue(-1, 0, false);
    glColor4f(0.2f, 1.0f, 0.2f, 1.0f);
    glBegin(GL_POINTS);
    for (int i = 0; i < 100; ++i) {
        const std::vector<double> p = ValueAt(mpCTrans, i / 100.0);
        glVertex3d(p[0], p[1], p[2]);
    }
    glEnd();
    // Without this the sample at t = 0.99 would remain the current translation, and a later
    // AssignSceneObjParam could key it as if it had been edited.
    for (size_t i = 0; i < current.size(); ++i)
        mpCTrans->GetPCParam(static_cast<int>(i))->SetCurrentValue(current[i]);
}

void SceneObj_cls::GetStrPovModelView(wxString& out, double t, const std::vector<double>& pivot) {
    const std::vector<double> scale = ValueAt(mpCScale, t);
    const std::vector<double> trans = ValueAt(mpCTrans, t);
    const std::vector<double> rotD = ValueAt(mpCRot, t);
    // Narrowed before the zero tests so that they judge the same values that are written out.
    const float rot[3] = {static_cast<float>(rotD[0]), static_cast<float>(rotD[1]),
                          static_cast<float>(rotD[2])};
    if (Differs(scale, 1.0)) out += PovOut3d("\tscale", scale.data(), 4) + "\n";
    // The pivot lines are written only along with a rotation; without one, moving out and back
    // would cancel.
    if (rot[0] != 0.0f || rot[1] != 0.0f || rot[2] != 0.0f) {
        double center[3] = {0, 0, 0};
        for (size_t i = 0; i < 3 && i < pivot.size(); ++i) center[i] = pivot[i];
        if (!pivot.empty()) out += PovOut3d("\ttranslate -", center, 4) + "\n";
        for (int axis = 0; axis < 3; ++axis) {
            // POV-Ray applies statements in the order written, so each nonzero axis gets its own
            // line, x before y before z. Angles (0, 30, 90) give two lines, the turn about y and
            // then the one about z.
            if (rot[axis] == 0.0f) continue;
            float v[3] = {0.0f, 0.0f, 0.0f};
            v[axis] = rot[axis];
            out += PovOut3f("\trotate", v, 4) + "\n";
        }
        if (!pivot.empty()) out += PovOut3d("\ttranslate +", center, 4) + "\n";
    }
    if (Differs(trans, 0.0)) out += PovOut3d("\ttranslate", trans.data(), 4) + "\n";
}

void SceneObj_cls::GetStrPovModelViewMatrix(wxString& out) {
    const Direction_cls& d = mCPosDir.mCDirection;
    double side[3];
    // Up x front is the local y axis. In the rest frame (0, 0, 1) x (1, 0, 0) = (0, 1, 0), so the
    // three rows form the identity.
    MyVector::GetCrossedVector(d.mAUp, d.mAFront, side);
    out += GetTab(1) + "matrix <" + "\n";
    // The rows of a POV-Ray matrix are the images of the x, y and z axes, followed by the
    // translation. They come from mCPosDir, so a live drag shows here, unlike in
    // GetStrPovModelView, which does not use the drag values.
    for (const double* row : {d.mAFront, static_cast<const double*>(side), d.mAUp}) {
        out += GetTab(2);
        for (int i = 0; i < 3; ++i) out += PovOutf(static_cast<float>(row[i]), 4) + ",";
        out += "\n";
    }
    const double* pos = mCPosDir.mCPosition.mAPos;
    out += GetTab(2) + PovOutf(static_cast<float>(pos[0]), 4) + "," +
           PovOutf(static_cast<float>(pos[1]), 4) + "," + PovOutf(static_cast<float>(pos[2]), 4) +
           ">" + "\n";
}

std::vector<double> SceneObj_cls::GetVDirectionVector(double t) {
    const std::vector<double> rot = ValueAt(mpCRot, t);
    const double b = rot[1] * kPi / 180.0;
    // Adding a half turn to the yaw reverses the horizontal part, and the positive sine of the
    // pitch reverses the vertical one. Zero angles give about (-1, 0, 0), a pitch of 90 about (0,
    // 0, 1).
    const double c = (rot[2] / 180.0 + 1.0) * kPi;
    return {std::cos(c) * std::cos(b), std::sin(c) * std::cos(b), std::sin(b)};
}
