// The real mouse in a view of the whole main window: a left drag orbits the
// camera about its pivot and makes the view current, and a click on the scale
// button switches the manipulator mode without turning the camera.
#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/uiaction.h>

#include "app/MainWindowTestSupport.h"
#include "support/TestSupport.h"
#include "view/clsMainGLCanvas.h"
#include "view/clsNavigators.h"

namespace {

class RealMouse : public MainWindowTest {
protected:
    void SetUp() override {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        mpView = mpFrame->GetPCGLCanvas(0);
        mSavedMode = Navigators_cls::msManipulatorMode;
        Navigators_cls::TranslationMode();
        mpView->SetCameraToDefaultPos();
        MainGLCanvas_cls::msCAnchorPos.SetZero();
        mpView->RefreshEX();
        TestSupport::PumpEvents(100);
    }
    void TearDown() override {
        mSim.MouseUp();
        TestSupport::PumpEvents(50);
        Navigators_cls::msManipulatorMode = mSavedMode;
        MainWindowTest::TearDown();
    }
    void MoveTo(int x, int y) {
        mSim.MouseMove(mpView->ClientToScreen(wxPoint(x, y)));
        TestSupport::PumpEvents(30);
    }

    wxUIActionSimulator mSim;
    MainGLCanvas_cls* mpView = nullptr;
    int mSavedMode = 0;
};

}  // namespace

TEST_F(RealMouse, ALeftDragOrbitsAboutThePivot) {
    const wxSize size = mpView->GetClientSize();
    const PositionAndDirection_cls before = mpView->mCCameraFree;
    const double distance = before.GetDistanceToAnc();
    MoveTo(size.x / 2, size.y / 2);
    mSim.MouseDown();
    TestSupport::PumpEvents(30);
    for (int i = 1; i <= 6; ++i) MoveTo(size.x / 2 + 8 * i, size.y / 2 + 3 * i);
    mSim.MouseUp();
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !mpView->HasCapture(); }));
    EXPECT_FALSE(mpView->mCCameraFree == before) << "the camera went round";
    EXPECT_NEAR(mpView->mCCameraFree.GetDistanceToAnc(), distance, 1e-3 * distance);
    EXPECT_EQ(GpCurrentGLPanel, mpView);
}

TEST_F(RealMouse, AClickOnTheScaleButtonSwitchesTheModeAndLeavesTheCamera) {
    ASSERT_EQ(Navigators_cls::msCGLBTNScale.mWidth, 22);
    const wxSize size = mpView->GetClientSize();
    const PositionAndDirection_cls before = mpView->mCCameraFree;
    MoveTo(10, size.y - 10);
    mSim.MouseDown();
    TestSupport::PumpEvents(30);
    MoveTo(40, size.y - 60);
    mSim.MouseUp();
    ASSERT_TRUE(TestSupport::PumpUntil(
        [&] { return Navigators_cls::msManipulatorMode == Navigators_cls::MODE_SCALE; }));
    TestSupport::PumpEvents(50);
    EXPECT_TRUE(mpView->mCCameraFree == before);
}
