// The scene-object base: its groups and their flags, the placement the
// groups animate (rotation convention, drag values), the frame mappings
// checked against the placement they invert, the POV-Ray transform and
// matrix texts, aiming at the origin, keying edited values and the undoable
// copy.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "app/MyVector.h"
#include "scene/PovRayTestSupport.h"
#include "scene/clsSceneObj.h"
#include "view/clsMoveItem.h"

namespace {

// The expected vectors have to use the same rounded pi. At 45 degrees the exact one would shift
// the angle by about 6.6e-7, far more than the tolerance of 1e-9 allows.
constexpr double kPi = 3.14159;  // the scene objects' pi
constexpr double kTol = 1e-9;

// The drag values are static and shared by all scene objects, so they are zeroed before and after
// each test. A leftover would move any object that is both selected and dragged in a later test.
class SceneObj : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        ClearDrag();
    }
    void TearDown() override {
        ClearDrag();
        ParamTest::Fixture::TearDown();
    }
    static void ClearDrag() {
        for (int i = 0; i < 3; ++i) {
            MoveItem_cls::msSelectedItemPos[i] = 0;
            MoveItem_cls::msSelectedItemDRot[i] = 0;
        }
    }
    // Keys (x, y, z) at t in the group.
    static void Key(ParamGroup_cls* g, double t, double x, double y, double z) {
        const double v[3] = {x, y, z};
        g->SetKeyFrame(v, true, t);
    }
};

// R = Rz(z) Ry(y) Rx(x) applied to v: POV-Ray's rotate <x, y, z>.
std::vector<double> RotateXYZ(const double* deg, std::vector<double> v) {
    // The x turn has to come first and z last, since turns do not commute. With 90 degrees about x
    // and z, (0, 1, 0) goes to (0, 0, 1) and stays there; in the reverse order it would end at
    // (-1, 0, 0).
    for (int axis = 0; axis < 3; ++axis) MyVector::Rotate(v.data(), deg[axis], axis);
    return v;
}

// A tolerance of 0 asks for exact equality, which suits values that are copied and not calculated.
// The expected vector must hold three entries.
void ExpectVec(const double* actual, const std::vector<double>& expected, double tol,
               const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tol) << what << " [" << i << "]";
}

// The three objects separate the constructor's two flags. The first hangs the groups under the
// root and shows it on the timeline; the second decides whether root and groups are made at all.
TEST_F(SceneObj, MakesItsGroupsUnderTheRootOrKeepsTheRootOffTheTimeline) {
    SceneObj_cls obj("Lamp", true, true);
    ASSERT_NE(obj.mpCRoot, nullptr);
    EXPECT_TRUE(obj.mpCRoot->IsFolder());
    EXPECT_EQ(obj.mpCRoot->GetName(), "Lamp");
    EXPECT_TRUE(obj.mpCRoot->mbShownOnTL);
    const std::vector<ParamGroup_cls*> groups = {obj.mpCTrans, obj.mpCRot, obj.mpCScale};
    // Comparing the whole list also fixes the order of the children: translation, rotation, scale.
    EXPECT_EQ(obj.mpCRoot->mVpCChildren, groups);
    const char* names[] = {"Lamp Translate", "Lamp Rotation", "Lamp Scale"};
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(groups[g]->GetName(), names[g]);
        ASSERT_EQ(groups[g]->GetDimension(), 3);
        for (int i = 0; i < 3; ++i) {
            Parameters_cls* p = groups[g]->GetPCParam(i);
            EXPECT_EQ(p->mStrID, wxString(names[g]) + " " + PovSerialize_cls::mAstrAxis[i]);
            EXPECT_EQ(p->mUpdateBit, 0x1006);
            EXPECT_FALSE(p->IsTimeDependent());
            EXPECT_EQ(p->GetPeriod(), 0) << names[g] << " " << i;
        }
    }
    EXPECT_EQ(obj.mpCRoot->mpCSceneObj, nullptr) << "owners link the groups";
    EXPECT_EQ(obj.mCConfList.GetCount(), 0u);
    EXPECT_FALSE(obj.mCVisible.mValue);
    EXPECT_EQ(obj.mCTarget.mValue, 0u);
    // Until the first update the frame looks along -z with y up, whereas a rotation of zero looks
    // along +x with z up. The directions therefore do not reflect the groups before
    // UpdateCurrentObj has run.
    ExpectVec(obj.mCPosDir.mCDirection.mAFront, {0, 0, -1}, 0, "front");
    ExpectVec(obj.mCPosDir.mCDirection.mAUp, {0, 1, 0}, 0, "up");
    ExpectVec(obj.mCPosDir.mCDirection.mASide, {1, 0, 0}, 0, "side");
    ExpectVec(obj.mScale, {1, 1, 1}, 0, "scale");

    // The groups exist here but are not children of the root, so whatever walks the root's
    // children does not reach them.
    SceneObj_cls loose("Filter", false, true);
    EXPECT_TRUE(loose.mpCRoot->mVpCChildren.empty());
    EXPECT_FALSE(loose.mpCRoot->mbShownOnTL);
    EXPECT_NE(loose.mpCScale, nullptr);

    // Without groups the pointers stay null, and both the search by name and the keying have to
    // cope with that.
    SceneObj_cls bare("Text", true, false);
    EXPECT_EQ(bare.mpCRoot, nullptr);
    EXPECT_EQ(bare.mpCTrans, nullptr);
    EXPECT_EQ(bare.GetPCParamGroupFromTag("Text"), nullptr);
    bare.AssignSceneObjParam();  // nothing to key
}

// The period hangs on the exact name "Camera": x and z of its rotation wrap at 360, while y does
// not. "Camera2" shows that a matching beginning is not enough.
TEST_F(SceneObj, OnlyTheCameraWrapsRollAndYaw) {
    SceneObj_cls camera("Camera", true, true);
    EXPECT_EQ(camera.mpCRot->GetPCParam(0)->GetPeriod(), 360);
    EXPECT_EQ(camera.mpCRot->GetPCParam(1)->GetPeriod(), 0);
    EXPECT_EQ(camera.mpCRot->GetPCParam(2)->GetPeriod(), 360);
    EXPECT_EQ(camera.mpCTrans->GetPCParam(0)->GetPeriod(), 0);
    SceneObj_cls other("Camera2", true, true);
    EXPECT_EQ(other.mpCRot->GetPCParam(2)->GetPeriod(), 0);
}

TEST_F(SceneObj, FindsGroupsByTheirExactNames) {
    SceneObj_cls obj("Anchor", true, true);
    EXPECT_EQ(obj.GetPCParamGroupFromTag("Anchor Translate"), obj.mpCTrans);
    EXPECT_EQ(obj.GetPCParamGroupFromTag("Anchor Rotation"), obj.mpCRot);
    EXPECT_EQ(obj.GetPCParamGroupFromTag("Anchor Scale"), obj.mpCScale);
    EXPECT_EQ(obj.GetPCParamGroupFromTag("Anchor"), obj.mpCRoot);
    EXPECT_EQ(obj.GetPCParamGroupFromTag("anchor"), nullptr);
    // This is the name of a single value inside the translation group; the search finds groups
    // only.
    EXPECT_EQ(obj.GetPCParamGroupFromTag("Anchor Translate x"), nullptr);
}

TEST_F(SceneObj, NewCameraLooksAlongXAndDown) {
    SceneObj_cls camera("Camera", true, true);
    camera.SetInitValueTrans(-1.5, 0, 1.5);
    camera.SetInitValueRot(0, 45, 0);
    camera.UpdateCurrentObj(-1);
    // Turning (1, 0, 0) by 45 degrees about y gives (cos 45, 0, -sin 45). A positive pitch
    // therefore tips the view downwards, and up leans forward with it.
    const double a = 45 * kPi / 180;
    ExpectVec(camera.mCPosDir.mCPosition.mAPos, {-1.5, 0, 1.5}, 0, "position");
    ExpectVec(camera.mCPosDir.mCDirection.mAFront, {std::cos(a), 0, -std::sin(a)}, kTol, "front");
    ExpectVec(camera.mCPosDir.mCDirection.mAUp, {std::sin(a), 0, std::cos(a)}, kTol, "up");
    EXPECT_NEAR(camera.mCPosDir.mCDirection.mPitch, 45, 1e-6);
    EXPECT_EQ(camera.mCPosDir.mCPosition.mAPosAux[0], 0);
}

TEST_F(SceneObj, KeysAnimateThePlacement) {
    SceneObj_cls obj("Box", true, true);
    for (ParamGroup_cls* g : {obj.mpCTrans, obj.mpCRot, obj.mpCScale}) g->SetTimeDependent(true);
    Key(obj.mpCTrans, 0, 0, 0, 0);
    Key(obj.mpCTrans, 1, 4, -2, 6);
    Key(obj.mpCRot, 0, 0, 0, 0);
    Key(obj.mpCRot, 1, 0, 0, 90);
    Key(obj.mpCScale, 0, 1, 1, 1);
    Key(obj.mpCScale, 1, 3, 3, 3);

    obj.UpdateCurrentObj(1);
    ExpectVec(obj.mCPosDir.mCPosition.mAPos, {4, -2, 6}, kTol, "position at 1");
    ExpectVec(obj.mCPosDir.mCDirection.mAFront, {0, 1, 0}, 1e-5, "front turned by the yaw");
    ExpectVec(obj.mScale, {3, 3, 3}, kTol, "scale at 1");

    // Halfway, the position is only required to lie between its keys, so the test does not depend
    // on the shape of the interpolation.
    obj.UpdateCurrentObj(0.5);
    const double* pos = obj.mCPosDir.mCPosition.mAPos;
    EXPECT_GT(pos[0], 0);
    EXPECT_LT(pos[0], 4);
    // The frame's yaw follows the rotation's z (UpdateYPR's own pi costs
    // a little precision).
    EXPECT_NEAR(obj.mCPosDir.mCDirection.mYaw, obj.mpCRot->GetPCParam(2)->GetCurrentValue(), 1e-3);
    EXPECT_GT(obj.mpCRot->GetPCParam(2)->GetCurrentValue(), 0);

    // -1 takes the groups' current values, which the last evaluation left.
    obj.UpdateCurrentObj(0);
    obj.UpdateCurrentObj(1);
    // Evaluating the translation alone at 0 leaves the groups at different times. The update with
    // -1 must then take the position from 0 but rotation and scale from 1, which it could not do
    // by evaluating them at one common time.
    obj.mpCTrans->GetInterpolatedValue(0);
    obj.UpdateCurrentObj(-1);
    ExpectVec(obj.mCPosDir.mCPosition.mAPos, {0, 0, 0}, kTol, "position at the current values");
    ExpectVec(obj.mCPosDir.mCDirection.mAFront, {0, 1, 0}, 1e-5, "rotation still at 1");
    ExpectVec(obj.mScale, {3, 3, 3}, kTol, "scale still at 1");
}

TEST_F(SceneObj, RotationTurnsLikePovRayRotateAndTheInverseUndoesIt) {
    // The single turns show a wrong sign on one axis, the mixed ones a wrong order of the axes.
    // Some angles go past 90 and 180 degrees, where a frame rebuilt from its angles could flip.
    const double angles[][3] = {{30, 0, 0}, {0, 30, 0}, {0, 0, 30}, {20, -35, 110},
                                {-75, 60, -140}, {170, 10, 250}};
    for (const auto& r : angles) {
        SCOPED_TRACE(testing::Message() << r[0] << " " << r[1] << " " << r[2]);
        SceneObj_cls obj("Light0", true, true);
        obj.SetInitValueRot(r[0], r[1], r[2]);
        obj.UpdateCurrentObj(-1);
        const Direction_cls& d = obj.mCPosDir.mCDirection;
        // The object's own x axis becomes the front and its z axis the up vector, so two turned
        // unit vectors describe the whole rotation.
        ExpectVec(d.mAFront, RotateXYZ(r, {1, 0, 0}), 1e-6, "front");
        ExpectVec(d.mAUp, RotateXYZ(r, {0, 0, 1}), 1e-6, "up");

        // CalcRelativeVector overwrites floats in place, so the frame's doubles are copied first.
        // The loss of precision is why the results are compared with 1e-5 and not with 1e-6.
        float front[3] = {float(d.mAFront[0]), float(d.mAFront[1]), float(d.mAFront[2])};
        float up[3] = {float(d.mAUp[0]), float(d.mAUp[1]), float(d.mAUp[2])};
        obj.CalcRelativeVector(front, -1);
        obj.CalcRelativeVector(up, -1);
        const double f[3] = {front[0], front[1], front[2]}, u[3] = {up[0], up[1], up[2]};
        ExpectVec(f, {1, 0, 0}, 1e-5, "front back in the object frame");
        ExpectVec(u, {0, 0, 1}, 1e-5, "up back in the object frame");

        // The direction towards a parallel light: the front reversed.
        const std::vector<double> dir = obj.GetVDirectionVector(-1);
        const std::vector<double> back = RotateXYZ(r, {-1, 0, 0});
        ExpectVec(dir.data(), back, 1e-5, "direction vector");
    }
}

TEST_F(SceneObj, RelativePositionInvertsThePlacementWithAndWithoutPivot) {
    SceneObj_cls obj("DataBox", true, true);
    const double r[3] = {25, -40, 70};
    obj.SetInitValueTrans(1, -2, 3);
    obj.SetInitValueRot(r[0], r[1], r[2]);
    obj.SetInitValueScale(2, 0.5, 4);
    ParamGroup_cls pivot("Anchor", 3, PovSerialize_cls::mAstrAxis, 0, false);
    const double a[3] = {0.5, 1.5, -1};
    // The pivot is an ordinary group of three values that belongs to no scene object;
    // CalcRelativePosition gets a pointer to it and reads its values.
    pivot.SetKeyFrame(a, true, -1);

    const double model[3] = {0.3, -0.7, 1.1};
    const std::vector<double> scaled = {2 * model[0], 0.5 * model[1], 4 * model[2]};
    for (bool withPivot : {false, true}) {
        SCOPED_TRACE(withPivot ? "pivot" : "no pivot");
        // World point T + P + R(S p - P), P = 0 without a pivot.
        const double* P = withPivot ? a : nullptr;
        std::vector<double> v = scaled;
        // The pivot is taken off after scaling, so it is measured in scaled units. The model point
        // scales to (0.6, -0.35, 4.4), and less the pivot it is (0.1, -1.85, 5.4), which is then
        // turned.
        if (P) for (int i = 0; i < 3; ++i) v[i] -= P[i];
        v = RotateXYZ(r, v);
        float world[3];
        for (int i = 0; i < 3; ++i)
            world[i] = float(v[i] + (P ? P[i] : 0) + std::vector<double>{1, -2, 3}[i]);
        // The world point is replaced by the model point. The steps have to be undone from the
        // outside in: translation and pivot, rotation, pivot again, and the scale last.
        obj.CalcRelativePosition(world, -1, withPivot ? &pivot : nullptr);
        const double got[3] = {world[0], world[1], world[2]};
        ExpectVec(got, {model[0], model[1], model[2]}, 1e-5, "model point");
    }

    // A zero scale divides by zero without complaint.
    obj.SetInitValueScale(0, 1, 1);
    float p[3] = {1, 2, 3};
    obj.CalcRelativePosition(p, -1, nullptr);
    EXPECT_FALSE(std::isfinite(p[0]));
    // The scale is divided out per axis after the rotation is undone, so the zero on x spoils x
    // alone. Dividing before the turn would spread the infinity to the other axes.
    EXPECT_TRUE(std::isfinite(p[1]));
}

TEST_F(SceneObj, ADraggedSelectionShowsTheLiveDragValues) {
    SceneObj_cls obj("Light1", true, true);
    obj.SetInitValueTrans(1, 1, 1);
    obj.SetInitValueRot(0, 0, 30);
    // The dragged position replaces the object's own, (5, 6, 7) for (1, 1, 1), but the dragged
    // angle is added: 30 + 60 = 90 degrees turns the front to (0, 1, 0).
    MoveItem_cls::msSelectedItemPos[0] = 5;
    MoveItem_cls::msSelectedItemPos[1] = 6;
    MoveItem_cls::msSelectedItemPos[2] = 7;
    MoveItem_cls::msSelectedItemDRot[2] = 60;

    const struct {
        bool selected, dragging;
        std::vector<double> pos, front;
    } cases[] = {
        {true, true, {5, 6, 7}, {0, 1, 0}},
        {true, false, {1, 1, 1}, {std::cos(30 * kPi / 180), std::sin(30 * kPi / 180), 0}},
        {false, true, {1, 1, 1}, {std::cos(30 * kPi / 180), std::sin(30 * kPi / 180), 0}},
    };
    // One object runs through all cases, so the second also shows that ending the drag brings the
    // keyed placement back. Selection or dragging alone changes nothing.
    for (const auto& c : cases) {
        obj.mbSelected = c.selected;
        obj.mbDragging = c.dragging;
        obj.UpdateCurrentObj(-1);
        ExpectVec(obj.mCPosDir.mCPosition.mAPos, c.pos, kTol, "position");
        ExpectVec(obj.mCPosDir.mCDirection.mAFront, c.front, 1e-5, "front");
    }
    // The drag values go into the placement only; the rotation group still holds the 30 degrees
    // set at the start.
    EXPECT_EQ(obj.mpCRot->GetPCParam(2)->GetCurrentValue(), 30) << "keys untouched";
}

TEST_F(SceneObj, PovTransformLines) {
    // A step that would change nothing is left out, each rotation axis by itself. The pivot lines
    // appear only around a rotation, because without one they would cancel. POV-Ray applies the
    // lines from top to bottom, so the scale must come first and the translation last.
    const struct {
        const char* what;
        double s[3], r[3], t[3];
        std::vector<double> pivot;
        const char* expected;
    } cases[] = {
        {"identity", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {}, ""},
        {"identity with pivot", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {1, 2, 3}, ""},
        {"yaw only", {1, 1, 1}, {0, 0, 90}, {0, 0, 0}, {},
         "\trotate<0.0000,0.0000,90.0000>\n"},
        {"scale, yaw, translate", {2, 2, 2}, {0, 0, 90}, {1, 0, 0.5}, {},
         "\tscale<2.0000,2.0000,2.0000>\n"
         "\trotate<0.0000,0.0000,90.0000>\n"
         "\ttranslate<1.0000,0.0000,0.5000>\n"},
        {"all angles about a pivot", {1, 1, 0.5}, {30, -15, 45}, {0, 0, 0}, {1, 0, -2},
         "\tscale<1.0000,1.0000,0.5000>\n"
         "\ttranslate -<1.0000,0.0000,-2.0000>\n"
         "\trotate<30.0000,0.0000,0.0000>\n"
         "\trotate<0.0000,-15.0000,0.0000>\n"
         "\trotate<0.0000,0.0000,45.0000>\n"
         "\ttranslate +<1.0000,0.0000,-2.0000>\n"},
        {"pivot without angles, translated", {1, 1, 1}, {0, 0, 0}, {0, -3, 0}, {5, 5, 5},
         "\ttranslate<0.0000,-3.0000,0.0000>\n"},
    };
    for (const auto& c : cases) {
        SceneObj_cls obj("Object", true, true);
        obj.SetInitValueScale(c.s[0], c.s[1], c.s[2]);
        obj.SetInitValueRot(c.r[0], c.r[1], c.r[2]);
        obj.SetInitValueTrans(c.t[0], c.t[1], c.t[2]);
        // The text already in the string must survive, since the lines are appended to it.
        wxString out = "head\n";
        obj.GetStrPovModelView(out, -1, c.pivot);
        EXPECT_EQ(out, wxString("head\n") + c.expected) << c.what;
    }
}

TEST_F(SceneObj, PovMatrixOfTheCurrentPlacement) {
    SceneObj_cls obj("Object", true, true);
    obj.SetInitValueTrans(1, 2, 3);
    // The scale of 5 appears nowhere in the expected text: the matrix holds rotation and position
    // only.
    obj.SetInitValueScale(5, 5, 5);
    obj.UpdateCurrentObj(-1);
    wxString out;
    obj.GetStrPovModelViewMatrix(out);
    // The first three rows are where the x, y and z axes go, and the fourth is the position, in
    // the order POV-Ray's matrix keyword expects.
    EXPECT_EQ(out,
              "\tmatrix <\n"
              "\t\t1.0000,0.0000,0.0000,\n"
              "\t\t0.0000,1.0000,0.0000,\n"
              "\t\t0.0000,0.0000,1.0000,\n"
              "\t\t1.0000,2.0000,3.0000>\n");

    // Yaw 90: x goes to +y, y (up x front) to -x.
    obj.SetInitValueRot(0, 0, 90);
    obj.UpdateCurrentObj(-1);
    out.clear();
    obj.GetStrPovModelViewMatrix(out);
    EXPECT_EQ(out,
              "\tmatrix <\n"
              "\t\t0.0000,1.0000,0.0000,\n"
              "\t\t-1.0000,0.0000,0.0000,\n"
              "\t\t0.0000,0.0000,1.0000,\n"
              "\t\t1.0000,2.0000,3.0000>\n");
}

TEST_F(SceneObj, PovRayReadsTheTransformAndMatrixTexts) {
    ASSERT_TRUE(PovRayTest::Available()) << PovRayTest::kPovRay << " is needed";
    SceneObj_cls obj("Object", true, true);
    obj.SetInitValueScale(0.5, 0.5, 0.25);
    obj.SetInitValueRot(30, -15, 45);
    obj.SetInitValueTrans(0.1, 0, 0.2);
    // The matrix text is taken from the placement as last updated, so this has to come before it.
    // The transform text is given its time, -1, in its own call.
    obj.UpdateCurrentObj(-1);
    wxString scene =
        "#version 3.7;\n"
        "global_settings { assumed_gamma 1.0 }\n"
        "camera { location <0,-3,0.5> look_at <0,0,0> }\n"
        "light_source { <2,-4,3> color rgb <1,1,1> }\n"
        "box { <-1,-1,-1>, <1,1,1> pigment { rgb <1,0.5,0.2> }\n";
    // Both texts are object modifiers, so each is appended while its object's brace is still open.
    // The box takes the transform and the sphere the matrix; the test asks whether POV-Ray accepts
    // them and does not compare the picture.
    obj.GetStrPovModelView(scene, -1, {0.2, -0.1, 0.3});
    scene += "}\nsphere { <0,0,0>, 0.2 pigment { rgb <0.2,0.5,1> }\n";
    obj.GetStrPovModelViewMatrix(scene);
    scene += "}\n";
    PovRayTest::TempDir folder;
    const PovRayTest::Result result = PovRayTest::Render(folder, "placed", scene);
    ASSERT_TRUE(result.mFinished) << "no end within the limit";
    EXPECT_TRUE(result.Ok()) << scene << "\n" << result.mLog;
}

TEST_F(SceneObj, TargettingAimsAtTheOriginAndKeysTheRotation) {
    SceneObj_cls light("LightSRC0", true, true);
    light.SetInitValueTrans(3, 4, 5);
    light.SetInitValueRot(0, 0, 0);
    light.UpdateCurrentObj(-1);

    // With the target mode at 0 the call must leave the rotation alone, although the light does
    // not face the origin.
    light.Targetting();  // target mode 0: nothing
    EXPECT_EQ(light.mpCRot->GetPCParam(2)->GetCurrentValue(), 0);

    light.mCTarget.mValue = 1;
    light.Targetting();
    // The keyed rotation, evaluated again, looks from the position at the
    // origin.
    light.UpdateCurrentObj(-1);
    // The distance to the origin is the root of 9 + 16 + 25 = 50, about 7.07. The front is the
    // position reversed and divided by it, about (-0.424, -0.566, -0.707).
    const double n = std::sqrt(50.0);
    ExpectVec(light.mCPosDir.mCDirection.mAFront, {-3 / n, -4 / n, -5 / n}, 1e-5, "front");
    // The current value agrees with the stored curve again. An aim that only changed the current
    // value would still count as an edit here.
    EXPECT_FALSE(light.mpCRot->GetPCParam(1)->IsValueChanged(-1)) << "the change was keyed";
}

TEST_F(SceneObj, AssignKeysOnlyEditedValuesOfTheRootsGroups) {
    SceneObj_cls obj("Object", true, true);
    obj.mpCTrans->SetTimeDependent(true);
    obj.mpCScale->SetTimeDependent(true);
    // The count is taken from one untouched value and serves for the scale and the loose object
    // too, as their values start with the same number of keys.
    const int keys = obj.mpCTrans->GetPCParam(1)->GetKeyNumber();
    // The new key is placed at this time, so the edited value has to come back exactly at 0.5.
    Parameters_cls::msCurrentDoubleIndex = 0.5;
    // Keying looks for current values that differ from the curve, so they are first brought into
    // line with it. After that the 2.5 on y is the only edit.
    obj.UpdateCurrentObj(-1);  // current values = the curves at 0.5
    obj.mpCTrans->GetPCParam(1)->SetCurrentValue(2.5);
    obj.AssignSceneObjParam();
    EXPECT_EQ(obj.mpCTrans->GetPCParam(1)->GetInterpolatedValue(0.5, 0, false), 2.5);
    EXPECT_EQ(obj.mpCTrans->GetPCParam(1)->GetKeyNumber(), keys + 1);
    EXPECT_EQ(obj.mpCScale->GetPCParam(0)->GetKeyNumber(), keys) << "unchanged group";

    // Groups outside the root are not keyed.
    SceneObj_cls loose("Filter", false, true);
    loose.mpCTrans->SetTimeDependent(true);
    loose.UpdateCurrentObj(-1);
    loose.mpCTrans->GetPCParam(0)->SetCurrentValue(1);
    loose.AssignSceneObjParam();
    EXPECT_EQ(loose.mpCTrans->GetPCParam(0)->GetKeyNumber(), keys);
}

TEST_F(SceneObj, CopyIsOneUndoableStepPerValueAndGroup) {
    SceneObj_cls src("LightSRC3", true, true), dst("LightSRC2", true, true);
    src.mpCTrans->SetTimeDependent(true);
    src.mpCTrans->SetKeyFrame(std::vector<double>{5, 5, 5}.data(), true, 0.5);
    src.mKind = 1;
    src.mCVisible.mValue = true;
    src.mCTarget.mValue = 1;
    // Setting the start values changes the key at 0 and leaves the one at 0.5 alone. The
    // translation to copy thus has two keys, (1, 2, 3) and (5, 5, 5).
    src.SetInitValueTrans(1, 2, 3);
    src.SetInitValueRot(10, 20, 30);
    dst.SetInitValueScale(2, 2, 2);
    // The list is emptied after the set-up, so that the undo loop at the end takes back the copy
    // and not the values set before it.
    UndoTest::ResetUndoList();

    dst.CopyFromP_SceneObj(&src);
    EXPECT_EQ(dst.mKind, 1);
    EXPECT_TRUE(dst.mCVisible.mValue);
    EXPECT_EQ(dst.mCTarget.mValue, 1u);
    EXPECT_EQ(dst.mpCTrans->GetInterpolatedValue(0, 0, false), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(dst.mpCTrans->GetInterpolatedValue(0.5, 0, false), (std::vector<double>{5, 5, 5}));
    EXPECT_EQ(dst.mpCTrans->GetPCParam(0)->GetKeyNumber(), 2);
    EXPECT_TRUE(dst.mpCTrans->GetPCParam(0)->IsTimeDependent());
    // The rotation has a start key only, so its value is the same at any time, here 0.3.
    EXPECT_EQ(dst.mpCRot->GetPCParam(2)->GetInterpolatedValue(0.3, 0, false), 30);
    // The source's scale was not set, and its start key is 0 although a new object's mScale reads
    // 1. The copy takes that 0 over in place of the 2.
    EXPECT_EQ(dst.mpCScale->GetPCParam(0)->GetInterpolatedValue(0.3, 0, false), 0)
        << "src's scale had only its start key";
    EXPECT_EQ(src.mpCRot->GetName(), "LightSRC3 Rotation") << "names stay";

    while (GCUndoList.CanUndo()) GCUndoList.UndoCurrent();
    EXPECT_EQ(dst.mKind, 0);
    EXPECT_FALSE(dst.mCVisible.mValue);
    EXPECT_EQ(dst.mCTarget.mValue, 0u);
    EXPECT_EQ(dst.mpCTrans->GetPCParam(0)->GetKeyNumber(), 1);
    EXPECT_FALSE(dst.mpCTrans->GetPCParam(0)->IsTimeDependent());
    EXPECT_EQ(dst.mpCScale->GetPCParam(0)->GetInterpolatedValue(0.3, 0, false), 2);
}

}  // namespace
