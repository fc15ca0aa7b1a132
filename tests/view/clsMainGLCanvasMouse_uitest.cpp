// The real mouse in a view of the whole main window: a left drag orbits the
// camera about its pivot and makes the view current, a click on the scale
// button switches the manipulator mode without turning the camera, and no
// gesture draws more than one frame.
#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/uiaction.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <functional>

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

// What each gesture costs in frames drawn, once the view is the active and
// current one: a press and its release draw nothing, a press with a drag
// and a release one frame, a wheel notch one frame. (A long frame drawn for
// the press alone kept a drag waiting for two frames.)
TEST_F(RealMouse, EachGestureDrawsAtMostOneFrame) {
    const wxSize size = mpView->GetClientSize();
    MoveTo(size.x / 2, size.y / 2);
    mSim.MouseClick();  // makes the view active and current
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return GpCurrentGLPanel == mpView && !mpView->HasCapture(); }));
    TestSupport::PumpEvents(200);
    const auto paintsOf = [&](const std::function<void()>& gesture) {
        const int before = mpView->mPaintCount;
        gesture();
        TestSupport::PumpEvents(300);
        return mpView->mPaintCount - before;
    };
    EXPECT_EQ(paintsOf([&] {
                  mSim.MouseDown();
                  TestSupport::PumpEvents(100);
                  mSim.MouseUp();
              }),
              0)
        << "press and release";
    EXPECT_EQ(paintsOf([&] {
                  mSim.MouseDown();
                  TestSupport::PumpEvents(100);
                  mSim.MouseMove(mpView->ClientToScreen(wxPoint(size.x / 2 + 20, size.y / 2 + 5)));
                  mSim.MouseUp();
              }),
              1)
        << "press, drag and release";
    EXPECT_EQ(paintsOf([&] {
                  // One notch of the wheel (button 4) through the server's test extension.
                  Display* input = XOpenDisplay(nullptr);
                  ASSERT_NE(input, nullptr);
                  XTestFakeButtonEvent(input, 4, True, 0);
                  XTestFakeButtonEvent(input, 4, False, 0);
                  XSync(input, False);
                  XCloseDisplay(input);
              }),
              1)
        << "wheel notch";
}
