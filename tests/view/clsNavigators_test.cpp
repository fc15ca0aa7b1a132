// The manipulator mode and drag axis shared by all views.
#include <gtest/gtest.h>

#include <vector>

#include "view/clsNavigators.h"

namespace {

// Both members are static and shared by every view, so the fixture saves them, starts each test
// from translate with a free drag, and puts the saved values back. Without that, a test's result
// would depend on which tests ran before it.
class NavigatorState : public ::testing::Test {
protected:
    void SetUp() override {
        mSavedMode = Navigators_cls::msManipulatorMode;
        mSavedDrag = Navigators_cls::msDragMode;
        Navigators_cls::msManipulatorMode = Navigators_cls::MODE_TRANSLATE;
        Navigators_cls::msDragMode = Navigators_cls::DRAG_FREE;
    }
    void TearDown() override {
        Navigators_cls::msManipulatorMode = mSavedMode;
        Navigators_cls::msDragMode = mSavedDrag;
    }
    int mSavedMode = 0;
    int mSavedDrag = 0;
};

}  // namespace

// The modes are compared as plain numbers, which pins the values 0, 1 and 2 themselves. Rotation
// comes first because SetUp leaves translate, so each of the three calls has to change the member.
TEST_F(NavigatorState, ModesSetTheSharedManipulatorMode) {
    Navigators_cls::RotationMode();
    EXPECT_EQ(Navigators_cls::msManipulatorMode, 2);
    Navigators_cls::ScaleMode();
    EXPECT_EQ(Navigators_cls::msManipulatorMode, 1);
    Navigators_cls::TranslationMode();
    EXPECT_EQ(Navigators_cls::msManipulatorMode, 0);
}

TEST_F(NavigatorState, ChoosingTheChosenAxisAgainFreesTheDrag) {
    // Each step: the axis chosen, then the drag axis that results.
    const int steps[][2] = {{0, 0}, {0, -1}, {1, 1}, {2, 2}, {2, -1}, {2, 2}, {0, 0}};
    // The steps share one state and depend on their order. Choosing 0 twice goes from -1 to 0 and
    // back to -1, while choosing 2 after 1 switches directly without passing through free.
    for (const auto& step : steps) {
        Navigators_cls::SetDragMode(step[0]);
        EXPECT_EQ(Navigators_cls::msDragMode, step[1]) << "after choosing " << step[0];
    }
}

namespace {

// The three shared buttons with a size as their icons give them.
class NavigatorButtons : public NavigatorState {
protected:
    void SetUp() override {
        NavigatorState::SetUp();
        // Each button is copied before it is changed. The size is set by hand because a button of
        // size 0 is never hit, and no icon is loaded here.
        for (GLButton_cls* button : Buttons()) {
            mSaved.push_back(*button);
            button->mWidth = 22;
            button->mHeight = 22;
            button->mbHover = false;
        }
    }
    void TearDown() override {
        // Saved copies are matched to buttons by index, so Buttons() has to keep its order.
        for (size_t i = 0; i < mSaved.size(); ++i) *Buttons()[i] = mSaved[i];
        NavigatorState::TearDown();
    }
    static std::vector<GLButton_cls*> Buttons() {
        return {&Navigators_cls::msCGLBTNScale, &Navigators_cls::msCGLBTNRot,
                &Navigators_cls::msCGLBTNTrans};
    }
    std::vector<GLButton_cls> mSaved;
};

}  // namespace

TEST(GLButton, TheHitAreaExcludesTheBorderAndFollowsTheAnchor) {
    GLButton_cls left(GLButton_cls::ANCHOR_LEFT, 4, 4);
    left.mWidth = 22;
    left.mHeight = 22;
    // A 200-pixel-high view: the button covers x 4..26 and, counted from
    // the top, y 174..196.
    struct Case {
        int x, y;
        bool on;
    };
    const Case cases[] = {{10, 180, true}, {5, 175, true},   {25, 195, true},  {4, 180, false},
                          {26, 180, false}, {10, 174, false}, {10, 196, false}, {100, 100, false}};
    for (const Case& c : cases)
        EXPECT_EQ(left.IsMouseOnButton(400, 200, c.x, c.y), c.on) << c.x << ", " << c.y;

    // For the right anchor the offset runs from the view's right edge to the button's left edge:
    // 400 - 40 = 360. The column 360 itself is border and does not hit.
    GLButton_cls right(GLButton_cls::ANCHOR_RIGHT, 40, 4);
    right.mWidth = 22;
    right.mHeight = 22;
    EXPECT_EQ(right.GetLeft(400), 360);
    EXPECT_TRUE(right.IsMouseOnButton(400, 200, 361, 180));
    EXPECT_FALSE(right.IsMouseOnButton(400, 200, 360, 180));

    GLButton_cls empty(GLButton_cls::ANCHOR_LEFT, 4, 4);  // no image: never hit
    EXPECT_FALSE(empty.IsMouseOnButton(400, 200, 4, 196));
    EXPECT_FALSE(empty.UpdateStatus(400, 200, 5, 195));
}

TEST_F(NavigatorButtons, APressOnAButtonChoosesItsModeAndAPressElsewhereNothing) {
    const int h = 300;
    // Rows from the top: scale 274..296, rotate 250..272, translate 226..248.
    struct Case {
        int x, y;
        bool hit;
        int mode;  // after the press, from rotate
    };
    // With h = 300 the scale row starts at 300 - 4 - 22 = 274, and each further row lies 24
    // higher. Rotate is the starting mode, so for that button only the returned hit tells a press
    // from a miss.
    const Case cases[] = {{10, 280, true, Navigators_cls::MODE_SCALE},
                          {10, 260, true, Navigators_cls::MODE_ROTATE},
                          {10, 230, true, Navigators_cls::MODE_TRANSLATE},
                          {10, 274, false, Navigators_cls::MODE_ROTATE},
                          {60, 280, false, Navigators_cls::MODE_ROTATE}};
    for (const Case& c : cases) {
        Navigators_cls::RotationMode();
        EXPECT_EQ(Navigators_cls::CheckGLButton(400, h, c.x, c.y), c.hit) << c.x << ", " << c.y;
        EXPECT_EQ(Navigators_cls::msManipulatorMode, c.mode) << c.x << ", " << c.y;
    }
}

TEST_F(NavigatorButtons, HoverReportsOnlyChanges) {
    EXPECT_TRUE(Navigators_cls::UpdateStatus(400, 300, 10, 280));   // onto scale
    EXPECT_FALSE(Navigators_cls::UpdateStatus(400, 300, 12, 282));  // within it
    // One call has to update both buttons. If it stopped at the first change, scale would go off
    // but rotate would not yet be marked.
    EXPECT_TRUE(Navigators_cls::UpdateStatus(400, 300, 10, 260));   // scale off, rotate on
    EXPECT_FALSE(Navigators_cls::msCGLBTNScale.mbHover);
    EXPECT_TRUE(Navigators_cls::msCGLBTNRot.mbHover);
    // Leaving all buttons is a change as well, since rotate loses its hover; the next move outside
    // changes nothing.
    EXPECT_TRUE(Navigators_cls::UpdateStatus(400, 300, 200, 20));
    EXPECT_FALSE(Navigators_cls::UpdateStatus(400, 300, 210, 20));
}
