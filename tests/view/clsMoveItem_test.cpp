// Dragging the selected object: the start values a selection and a drag
// capture, moving along the view plane or one axis, scaling by the
// pointer's distance, rotating by the angle swept around the object, and
// what the end of a drag writes into the object.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "scene/clsSceneObj.h"
#include "view/clsMouseCtrl.h"
#include "view/clsMoveItem.h"
#include "view/clsPositionAndDirection.h"

namespace {

constexpr int kMove = 0;
constexpr int kScale = 1;
constexpr int kRotate = 2;
constexpr int kFree = -1;

class ItemDrag : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        // The object's screen position comes from these: identity matrices
        // over a 200 x 200 viewport put the world origin at its centre.
        for (int i = 0; i < 16; ++i) {
            MoveItem_cls::mMatrixModelView[i] = i % 5 == 0 ? 1.0 : 0.0;
            MoveItem_cls::mMatrixProjection[i] = i % 5 == 0 ? 1.0 : 0.0;
        }
        const int viewport[4] = {0, 0, 200, 200};
        for (int i = 0; i < 4; ++i) MoveItem_cls::mMatrixViewport[i] = viewport[i];
        mObject.SetInitValueTrans(0, 0, 0);
        mObject.SetInitValueRot(10, 20, 30);
        mObject.SetInitValueScale(1, 2, 3);
    }
    void TearDown() override {
        MoveItem_cls::SetSelection(nullptr);
        ParamTest::Fixture::TearDown();
    }
    // One drag step from the previous to the current point, pressed at the
    // press point (normalised coordinates).
    bool Drag(int mode, int axis, float x0, float y0, float x1, float y1, float downX = 0.0f,
              float downY = 0.0f, bool invert = false) {
        MouseCtrl_cls mouse(nullptr);
        MouseNormalized_cls step(&mouse, wxSize(200, 200));
        step.mPrevX = x0;
        step.mPrevY = y0;
        step.mCurX = x1;
        step.mCurY = y1;
        step.mDownX = downX;
        step.mDownY = downY;
        mItem.SetParameter(1.0, &step, wxSize(200, 200), 0);
        const bool result = mItem.MoveItem(&mCamera, wxSize(200, 200), mode, axis, invert);
        mItem.mpCMouse = nullptr;
        return result;
    }
    static std::vector<double> Now(ParamGroup_cls* group) { return group->GetInterpolatedValue(); }

    SceneObj_cls mObject{"Obj", true, true};
    MoveItem_cls mItem{nullptr, nullptr, nullptr, nullptr};
    // Ten units in front of the object, looking along -z with up +y.
    PositionAndDirection_cls mCamera{0, 0, 10, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0};
};

}  // namespace

TEST_F(ItemDrag, NothingSelectedMovesNothing) {
    EXPECT_FALSE(Drag(kMove, kFree, 0.0f, 0.0f, 0.1f, 0.1f));
    EXPECT_FALSE(mItem.IsItemDragging());
}

TEST_F(ItemDrag, MovingFollowsTheViewPlaneByTheDepthOrKeepsToTheChosenAxis) {
    struct Case {
        int axis;
        double x, y;
    };
    // 0.3 x depth 10 per unit of the step.
    const Case cases[] = {{kFree, 0.3, 0.3}, {0, 0.3, 0.0}, {1, 0.0, 0.3}, {2, 0.0, 0.0}};
    for (const Case& c : cases) {
        MoveItem_cls::SetSelection(&mObject);
        mItem.mbItemDragging = false;
        EXPECT_TRUE(Drag(kMove, c.axis, 0.0f, 0.0f, 0.1f, 0.1f));
        EXPECT_NEAR(MoveItem_cls::msSelectedItemPos[0], c.x, 1e-6) << c.axis;
        EXPECT_NEAR(MoveItem_cls::msSelectedItemPos[1], c.y, 1e-6) << c.axis;
        EXPECT_NEAR(MoveItem_cls::msSelectedItemPos[2], 0.0, 1e-9) << c.axis;
    }
    // The object stays where its groups put it until the drag ends.
    EXPECT_EQ(Now(mObject.mpCTrans), (std::vector<double>{0, 0, 0}));
}

TEST_F(ItemDrag, TheFirstStepOfADragStartsFromWhereTheObjectIsNow) {
    MoveItem_cls::SetSelection(&mObject);
    mObject.SetInitValueTrans(1, 0, 0);  // moved by its parameters since
    Drag(kMove, 0, 0.0f, 0.0f, 0.1f, 0.0f);
    EXPECT_NEAR(MoveItem_cls::msSelectedItemPos[0], 1.3, 1e-6);
    EXPECT_DOUBLE_EQ(MoveItem_cls::msSelectedItemPosOrg[0], 1.0);
}

TEST_F(ItemDrag, ScalingIsThePointersDistanceNowOverThatAtThePress) {
    MoveItem_cls::SetSelection(&mObject);
    Drag(kScale, kFree, 0.4f, 0.0f, 0.5f, 0.0f, 0.25f, 0.0f);
    for (const double s : MoveItem_cls::msSelectedItemScale) EXPECT_NEAR(s, 2.0, 1e-6);
    mItem.FinishDragging();
    EXPECT_EQ(Now(mObject.mpCScale), (std::vector<double>{2, 4, 6}));
    EXPECT_NEAR(MoveItem_cls::msSelectedItemScale[0], 2.0, 1e-6) << "the end keeps the factors";

    MoveItem_cls::SetSelection(&mObject);
    EXPECT_DOUBLE_EQ(MoveItem_cls::msSelectedItemScale[0], 1.0) << "a selection resets them";
    Drag(kScale, 1, 0.0f, 0.4f, 0.0f, 0.3f, 0.0f, 0.6f);
    EXPECT_DOUBLE_EQ(MoveItem_cls::msSelectedItemScale[0], 1.0);
    EXPECT_NEAR(MoveItem_cls::msSelectedItemScale[1], 0.5, 1e-6);
}

TEST_F(ItemDrag, AFullCircleAroundTheObjectRotatesAboutZBySeventyFiveTimesTwoPi) {
    MoveItem_cls::SetSelection(&mObject);
    const int n = 100;
    const double r = 0.5;
    for (int k = 0; k < n; ++k) {
        const double a0 = 2.0 * M_PI * k / n;
        const double a1 = 2.0 * M_PI * (k + 1) / n;
        Drag(kRotate, kFree, static_cast<float>(r * std::cos(a0)), static_cast<float>(r * std::sin(a0)),
             static_cast<float>(r * std::cos(a1)), static_cast<float>(r * std::sin(a1)));
    }
    EXPECT_NEAR(std::fabs(MoveItem_cls::msSelectedItemDRot[2]), 75.0 * 2.0 * M_PI, 1.0);
    EXPECT_DOUBLE_EQ(MoveItem_cls::msSelectedItemDRot[0], 0.0);
    EXPECT_DOUBLE_EQ(MoveItem_cls::msSelectedItemDRot[1], 0.0);
    const double turned = MoveItem_cls::msSelectedItemDRot[2];

    // The end adds the offset to the rotation and clears it.
    mItem.FinishDragging();
    EXPECT_NEAR(Now(mObject.mpCRot)[2], 30.0 + turned, 1e-9);
    EXPECT_DOUBLE_EQ(MoveItem_cls::msSelectedItemDRot[2], 0.0);
    EXPECT_FALSE(mItem.IsItemDragging());

    // Inverted, the same step turns the other way; other axes turn their own.
    MoveItem_cls::SetSelection(&mObject);
    Drag(kRotate, 0, 0.5f, 0.0f, 0.5f, 0.1f);
    const double plain = MoveItem_cls::msSelectedItemDRot[0];
    EXPECT_NE(plain, 0.0);
    Drag(kRotate, 0, 0.5f, 0.0f, 0.5f, 0.1f, 0.0f, 0.0f, true);
    EXPECT_NEAR(MoveItem_cls::msSelectedItemDRot[0], 0.0, 1e-9);
}

TEST_F(ItemDrag, APointerOnTheObjectItselfChangesNothingAndWritesNoNaN) {
    MoveItem_cls::SetSelection(&mObject);
    Drag(kRotate, kFree, 0.1f, 0.0f, 0.0f, 0.0f);  // onto the object
    Drag(kScale, kFree, 0.1f, 0.0f, 0.2f, 0.0f, 0.0f, 0.0f);  // pressed on it
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(MoveItem_cls::msSelectedItemDRot[i], 0.0);
        EXPECT_DOUBLE_EQ(MoveItem_cls::msSelectedItemScale[i], 1.0);
    }
    mItem.FinishDragging();
    for (ParamGroup_cls* group : {mObject.mpCTrans, mObject.mpCRot, mObject.mpCScale})
        for (const double v : Now(group)) EXPECT_TRUE(std::isfinite(v));
}
