// The real mouse in a view of the whole main window: a left drag orbits the
// camera about its pivot and makes the view current, a click on the scale
// button switches the manipulator mode without turning the camera, no
// gesture draws more than one frame, and a closed menu draws only the views
// it covered, once.
#include <gtest/gtest.h>

#include <wx/eventfilter.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <dlfcn.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "app/MainWindowTestSupport.h"
#include "app/clsTopHalfPanel.h"
#include "view/clsGLCanvasCtrl.h"
#include "support/LaterInput.h"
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


// A pointer that only moves draws nothing: along the view's control bar,
// over its lists, check box and toggles (GTK 3 paints the bar at every hover
// highlight of one of them), and back into the view.
TEST_F(RealMouse, APointerMovedAlongTheControlBarDrawsNothing) {
    GLCanvasCtrl_cls* panel = mpFrame->GetPCGLCanvasCtrl(0);
    ASSERT_NE(panel, nullptr);
    const wxSize size = mpView->GetClientSize();
    MoveTo(size.x / 2, size.y / 2);
    for (int round = 0, last = -1; round < 20 && mpView->mPaintCount != last; ++round) {
        last = mpView->mPaintCount;
        TestSupport::PumpEvents(300);
    }
    // No tooltips: one shown over the view would draw it as it goes.
    std::vector<std::pair<wxWindow*, wxString>> tips;
    for (wxWindow* control : panel->mpCBarPanel->GetChildren()) {
        tips.emplace_back(control, control->GetToolTipText());
        control->UnsetToolTip();
    }
    int barPaints = 0;
    const auto countBarPaint = [&](wxPaintEvent& event) {
        ++barPaints;
        event.Skip();
    };
    panel->Bind(wxEVT_PAINT, countBarPaint);
    const int before = mpView->mPaintCount;
    const wxRect bar = panel->mpCBarPanel->GetScreenRect();
    for (int x = bar.x + 5; x < bar.GetRight(); x += 15) {
        mSim.MouseMove(x, bar.y + bar.height / 2);
        TestSupport::PumpEvents(40);
    }
    MoveTo(size.x / 2, size.y / 2);
    TestSupport::PumpEvents(500);
    panel->Unbind(wxEVT_PAINT, countBarPaint);
    for (const auto& tip : tips)
        if (!tip.second.empty()) tip.first->SetToolTip(tip.second);
    EXPECT_GT(barPaints, 0) << "the hover highlights painted the bar";
    EXPECT_EQ(mpView->mPaintCount - before, 0) << "the view was drawn";
}

// What a menu costs the views in frames drawn, in the one-view and the
// four-view layout: one of the menu bar opened over them and closed with
// Escape or with a click outside it, and a view's own pop-up menu closed the
// same ways. Opening draws nothing; closing draws each view the menu covered
// at most once (the toolkit asks for the part it uncovered) and the others
// not at all.
TEST_F(RealMouse, AClosedMenuDrawsEachCoveredViewAtMostOnce) {
    // The pointer starts in the view.
    MoveTo(mpView->GetClientSize().x / 2, mpView->GetClientSize().y / 2);
    wxMenuBar* bar = mpFrame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    const wxRect barRect = bar->GetScreenRect();
    const wxPoint fileTitle(barRect.x + 20, barRect.y + barRect.height / 2);
    const wxPoint outside = mpFrame->GetStatusBar()->GetScreenRect().GetPosition() + wxPoint(100, 8);
    MenuWatch watch;
    struct Case {
        const char* name;
        bool viewMenu;  // else the menu bar's File menu
        bool escape;    // else a click outside
    };
    const Case cases[] = {
        {"File menu, click outside", false, false},
        {"File menu, Escape", false, true},
        {"view menu, click outside", true, false},
        {"view menu, Escape", true, true},
    };
    for (const unsigned layout : {0u, 3u}) {
        mpFrame->mpCTopHalfPanel->SplitPanel(layout);
        std::vector<MainGLCanvas_cls*> views;
        for (int i = 0; i < 4; ++i) views.push_back(mpFrame->GetPCGLCanvas(i));
        // The new layout settles: every shown view drew, then nothing for
        // half a second.
        const auto paintSum = [&] {
            int sum = 0;
            for (MainGLCanvas_cls* view : views) sum += view->mPaintCount;
            return sum;
        };
        ASSERT_TRUE(TestSupport::PumpUntil([&] {
            for (MainGLCanvas_cls* view : views)
                if (view->IsShownOnScreen() && view->mDrawnFrameIndex < 0) return false;
            return !GbGLLockDrawing;
        }));
        for (int round = 0, last = -1; round < 20 && paintSum() != last; ++round) {
            last = paintSum();
            TestSupport::PumpEvents(500);
        }
        const wxPoint inView0 = views[0]->ClientToScreen(wxPoint(40, 40));
        const wxRect views0Rect = views[0]->GetScreenRect();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "layout " << layout << ", " << c.name);
            std::vector<int> before;
            for (MainGLCanvas_cls* view : views) before.push_back(view->mPaintCount);
            watch.Expect();
            wxRect menuRect;
            std::atomic<bool> done{false};
            bool menuShown = false, menuHidden = false;
            {
                LaterInput input([&](Display* display) {
                    ServerClock clock(display);
                    LaterInput::ClickAt(display, c.viewMenu ? inView0 : fileTitle, c.viewMenu ? 3 : 1);
                    const Time clicked = clock.Now();  // the click is in the server's past
                    if (!TestSupport::WaitUntil([&] { return watch.mWindow.load() != 0; })) {
                        done = true;
                        return;
                    }
                    MenuWindow menu(display, watch.mWindow.load());
                    menuShown = menu.WaitShown(true) &&
                                TestSupport::WaitUntil([&] { return watch.mbTakesInput.load(); });
                    menuRect = menu.ScreenRect();
                    if (menuShown && c.escape) {
                        // The pointer goes over the menu, as a user's does,
                        // here over the part that covers view 0, so that it
                        // is in the view once the menu closes.
                        const int y = std::max(menuRect.y + 10, views0Rect.y + 20);
                        XTestFakeMotionEvent(display, -1, menuRect.x + 30, std::min(y, menuRect.GetBottom() - 5),
                                             0);
                        LaterInput::Key(display, XK_Escape);
                    } else if (menuShown) {
                        // The click that closes the menu comes when the
                        // toolkit no longer takes its release for the end of
                        // the opening press (by the server's clock).
                        TestSupport::WaitUntil([&] { return clock.Now() - clicked > kMenuPressMilliseconds; });
                        LaterInput::ClickAt(display, outside);
                    }
                    XSync(display, False);
                    menuHidden = menuShown && menu.WaitShown(false);
                    done = true;
                });
                EXPECT_TRUE(TestSupport::PumpUntil([&] { return done.load(); }));
            }
            ASSERT_TRUE(menuShown) << "the menu never appeared";
            EXPECT_TRUE(menuHidden) << "the menu stayed open";
            EXPECT_TRUE(TestSupport::PumpUntil([&] { return watch.mbClosed.load(); })) << "the menu never closed";
            // The views the menu covered draw the part it uncovered; then a
            // while for any draw more.
            std::vector<bool> under(views.size(), false);
            for (size_t i = 0; i < views.size(); ++i)
                under[i] = views[i]->IsShownOnScreen() && menuRect.Intersects(views[i]->GetScreenRect());
            TestSupport::PumpUntil([&] {
                for (size_t i = 0; i < views.size(); ++i)
                    if (under[i] && views[i]->mPaintCount == before[i]) return false;
                return true;
            });
            TestSupport::PumpEvents(500);
            int covered = 0;
            for (size_t i = 0; i < views.size(); ++i) {
                if (!views[i]->IsShownOnScreen()) continue;
                covered += under[i] ? 1 : 0;
                EXPECT_LE(views[i]->mPaintCount - before[i], under[i] ? 1 : 0)
                    << "view " << i << (under[i] ? " (covered)" : " (not covered)");
            }
            EXPECT_GE(covered, 1) << "the menu covered no view";
        }
    }
}
