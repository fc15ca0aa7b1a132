// The manipulator mode and drag axis shared by all views.
#include <gtest/gtest.h>

#include "view/clsNavigators.h"

namespace {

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
    for (const auto& step : steps) {
        Navigators_cls::SetDragMode(step[0]);
        EXPECT_EQ(Navigators_cls::msDragMode, step[1]) << "after choosing " << step[0];
    }
}
