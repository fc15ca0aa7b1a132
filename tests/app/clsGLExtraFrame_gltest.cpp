// The window "Extra": view 4 sharing view 0's context, hidden by its close
// box, full screen on request, and its keys going to the main window.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/clsGLExtraFrame.h"
#include "view/ViewTestSupport.h"

using ViewTest::Host;
using ViewTest::MainWindow;

namespace {

// Builds the extra frame next to a host that already shows view 0, then checks context sharing,
// the stereo request, full screen, hiding and key routing. SetUp has to create view 0 first,
// because MakeExtra passes that view's GL context to the constructor. MakeExtra keeps the new
// frame, still hidden, in mpExtra, which ShowExtra, BarShown and TearDown work on. TearDown
// destroys whatever mpExtra points to, so a test that destroys its frame itself must set the
// pointer to null.
class ExtraWindow : public ::testing::Test {
protected:
    void SetUp() override {
        mpView0 = mHost.Add(mMain.Get(), 0, 0)->mpCGLCanvas;
        ASSERT_TRUE(mHost.Show());
    }
    void TearDown() override {
        if (mpExtra != nullptr) mpExtra->Destroy();
        // Destroy only schedules the deletion of a frame; pumping lets it happen while the main
        // window and view 0 still exist.
        TestSupport::PumpEvents(10);
    }
    // Destroy an earlier frame before calling this again: mpExtra is overwritten, and TearDown
    // reaches only the latest one.
    GLExtraFrame_cls* MakeExtra() {
        mpExtra = new GLExtraFrame_cls(mMain.Get(), mpView0->mpCGLContext);
        return mpExtra;
    }
    bool ShowExtra() {
        mpExtra->Show(true);
        // The wait is for the canvas and not just the frame, because the GL calls in the tests
        // need a canvas that is on screen.
        return TestSupport::PumpUntil([this] {
            return mpExtra->mpCGLCanvasCtrl->mpCGLCanvas->IsShownOnScreen();
        });
    }
    // IsShown asks for the bar's own flag and ignores its parents, so the answer is meaningful
    // even while the frame is hidden.
    bool BarShown() const { return mpExtra->mpCGLCanvasCtrl->mpCBarPanel->IsShown(); }

    // Members are destroyed in reverse order, so the host with view 0 goes before the main window
    // it was given.
    MainWindow mMain;
    Host mHost;
    MainGLCanvas_cls* mpView0 = nullptr;
    GLExtraFrame_cls* mpExtra = nullptr;
};

}  // namespace

TEST_F(ExtraWindow, HoldsViewFourSharingViewZerosContext) {
    GLExtraFrame_cls* extra = MakeExtra();
    EXPECT_EQ(extra->GetTitle(), "Extra");
    EXPECT_EQ(extra->GetName(), "frameEX");
    EXPECT_EQ(extra->GetParent(), static_cast<wxWindow*>(mMain.Get()));
    EXPECT_TRUE(extra->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_FALSE(extra->IsShown());

    GLCanvasCtrl_cls* panel = extra->mpCGLCanvasCtrl;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetName(), "Extra");
    EXPECT_EQ(panel->mCanvasIndex, 4u);
    MainGLCanvas_cls* view = panel->mpCGLCanvas;
    EXPECT_EQ(view->mpCFrameMain, mMain.Get());
    EXPECT_EQ(view->DisplayMode.mValue, 0);
    EXPECT_EQ(view->GLGeometry.mValue, 0);
    EXPECT_FALSE(view->ShowMessage.mValue);
    EXPECT_TRUE(view->mVpCOtherCanvas.empty());

    ASSERT_TRUE(ShowExtra());
    ASSERT_TRUE(mpView0->SetCurrent(*mpView0->mpCGLContext));
    // Display list names are visible only to contexts that share objects. A list made in view 0's
    // context and found in view 4's therefore proves the sharing.
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_POINTS);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glEnd();
    glEndList();
    // The commands are completed here, before another context becomes current and looks for the
    // list.
    glFinish();
    ASSERT_TRUE(view->SetCurrent(*view->mpCGLContext));
    EXPECT_EQ(glIsList(list), static_cast<GLboolean>(GL_TRUE));
    glDeleteLists(list, 1);
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return view->mPaintCount > 0; }));
}

TEST_F(ExtraWindow, AsksForStereoExactlyWhenQuadBufferIsPreferred) {
    struct Case {
        uint32_t quadBuffer;
        bool stereo;
    };
    // The value reads the other way round from its name: 0 asks for stereo and 1 does not. It is
    // set before the frame is made, since the request is checked right after construction.
    for (const Case& c : {Case{1, false}, Case{0, true}}) {
        mMain.Get()->mpCPreference->mCUseQuadBuffer.mValue = c.quadBuffer;
        GLExtraFrame_cls* extra = MakeExtra();
        EXPECT_EQ(extra->mpCGLCanvasCtrl->IsStereoRequested(), c.stereo) << c.quadBuffer;
        // The context has to be usable in both cases, also when stereo was asked for.
        EXPECT_TRUE(extra->mpCGLCanvasCtrl->mpCGLCanvas->mpCGLContext->IsOK());
        extra->Destroy();
        // Without this, TearDown would call Destroy on a frame that is already gone.
        mpExtra = nullptr;
        TestSupport::PumpEvents(10);
    }
}

TEST_F(ExtraWindow, FullScreenTogglesAndHidesTheControlBar) {
    GLExtraFrame_cls* extra = MakeExtra();
    // Hidden: the commands do nothing.
    extra->FullScreenMode();
    EXPECT_FALSE(extra->IsFullScreen());
    EXPECT_TRUE(BarShown());

    ASSERT_TRUE(ShowExtra());
    extra->FullScreenMode();
    EXPECT_TRUE(extra->IsFullScreen());
    EXPECT_FALSE(BarShown());
    TestSupport::PumpEvents(30);
    // Checked a second time because events that follow the switch to full screen must not bring
    // the bar back.
    EXPECT_FALSE(BarShown());

    extra->FullScreenMode();
    EXPECT_FALSE(extra->IsFullScreen());
    EXPECT_TRUE(BarShown());

    // Leaving while not full screen changes nothing.
    extra->FullScreenModeOff();
    EXPECT_FALSE(extra->IsFullScreen());
    EXPECT_TRUE(BarShown());
    EXPECT_TRUE(extra->IsShown());

    extra->FullScreenMode();
    // Unlike the toggle, this call only ever leaves full screen; here it follows at once, with no
    // events run in between.
    extra->FullScreenModeOff();
    EXPECT_FALSE(extra->IsFullScreen());
    EXPECT_TRUE(BarShown());
}

TEST_F(ExtraWindow, TheCloseBoxOnlyHidesTheWindow) {
    GLExtraFrame_cls* extra = MakeExtra();
    ASSERT_TRUE(ShowExtra());
    GLCanvasCtrl_cls* panel = extra->mpCGLCanvasCtrl;
    // The grid setting serves as a mark: finding it still off after reopening, on the same panel,
    // shows that the view was kept and not built anew.
    panel->mpCGLCanvas->ShowGrid.mValue = false;
    extra->FullScreenMode();

    // Close returns true because the event was handled without a veto, yet the frame lives on and
    // is only hidden.
    EXPECT_TRUE(extra->Close(false));
    TestSupport::PumpEvents(30);
    EXPECT_FALSE(extra->IsShown());
    // Hidden, full-screen commands do nothing.
    const bool fullScreen = extra->IsFullScreen();
    extra->FullScreenMode();
    EXPECT_EQ(extra->IsFullScreen(), fullScreen);

    ASSERT_TRUE(ShowExtra());
    EXPECT_EQ(extra->mpCGLCanvasCtrl, panel);
    EXPECT_FALSE(panel->mpCGLCanvas->ShowGrid.mValue);
}

TEST_F(ExtraWindow, HiddenRightAfterShowingItStaysHiddenAndShowsAgain) {
    // As at start-up: shown, then hidden by the first idle event before the
    // window has reached the screen.
    GLExtraFrame_cls* extra = MakeExtra();
    extra->Show(true);
    extra->Show(false);
    TestSupport::PumpEvents(200);
    EXPECT_FALSE(extra->IsShown());
    ASSERT_TRUE(ShowExtra());
    EXPECT_TRUE(extra->IsShown());
    // The count is taken once the view is on screen, so a larger one proves a new paint after the
    // quick show and hide.
    const int painted = extra->mpCGLCanvasCtrl->mpCGLCanvas->mPaintCount;
    EXPECT_TRUE(TestSupport::PumpUntil(
        [&] { return extra->mpCGLCanvasCtrl->mpCGLCanvas->mPaintCount > painted; }));
}

TEST_F(ExtraWindow, KeysOfTheViewGoToTheMainWindowAndOfItsBarToTheExtraWindow) {
    GLExtraFrame_cls* extra = MakeExtra();
    ASSERT_TRUE(ShowExtra());
    std::vector<int> mainKeys;
    std::vector<int> extraKeys;
    mMain.Get()->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& e) { mainKeys.push_back(e.GetKeyCode()); });
    extra->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& e) { extraKeys.push_back(e.GetKeyCode()); });

    auto press = [](wxWindow* window, int code) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(key);
    };
    press(extra->mpCGLCanvasCtrl->mpCGLCanvas, 'R');
    press(extra->mpCGLCanvasCtrl, 'T');
    // Keys may be passed on through the event queue, so it is run before the lists are compared.
    TestSupport::PumpEvents(30);
    // The exact lists also show that neither key reached both windows.
    EXPECT_EQ(mainKeys, std::vector<int>{'R'});
    EXPECT_EQ(extraKeys, std::vector<int>{'T'});
}
