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
#include <vector>

#include "app/MainWindowTestSupport.h"
#include "app/clsTopHalfPanel.h"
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

namespace {

// How long after the press that opened a menu of the bar the toolkit takes
// a release for the end of that press.
constexpr Time kMenuPressMilliseconds = 500;

// Real input from a thread of its own, on a display connection of its own:
// the menus of the toolkit take the pointer and keyboard while they are
// open, and a view's pop-up menu waits in a loop of its own until closed.
class LaterInput {
public:
    explicit LaterInput(std::function<void(Display*)> input)
        : mThread([input] {
              Display* display = XOpenDisplay(nullptr);
              if (display == nullptr) return;
              input(display);
              XSync(display, False);
              XCloseDisplay(display);
          }) {}
    ~LaterInput() { mThread.join(); }
    LaterInput(const LaterInput&) = delete;
    LaterInput& operator=(const LaterInput&) = delete;

    static void Key(Display* display, KeySym key) {
        const KeyCode code = XKeysymToKeycode(display, key);
        XTestFakeKeyEvent(display, code, True, 0);
        XTestFakeKeyEvent(display, code, False, 0);
    }
    // The server takes the events in order: the button goes down where the
    // pointer was moved to.
    static void ClickAt(Display* display, const wxPoint& screen, unsigned button = 1) {
        XTestFakeMotionEvent(display, -1, screen.x, screen.y, 0);
        XTestFakeButtonEvent(display, button, True, 0);
        XTestFakeButtonEvent(display, button, False, 0);
    }

private:
    std::thread mThread;
};

// The X server's clock, in milliseconds, read on a connection through the
// time stamp of a property change on a window of its own.
class ServerClock {
public:
    explicit ServerClock(Display* display)
        : mpDisplay(display),
          mWindow(XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                0, nullptr)),
          mProperty(XInternAtom(display, "KESTRUNE_TEST_CLOCK", False)) {
        XSelectInput(display, mWindow, PropertyChangeMask);
    }
    ~ServerClock() { XDestroyWindow(mpDisplay, mWindow); }
    ServerClock(const ServerClock&) = delete;
    ServerClock& operator=(const ServerClock&) = delete;

    Time Now() {
        XChangeProperty(mpDisplay, mWindow, mProperty, XA_STRING, 8, PropModeAppend, nullptr, 0);
        XEvent event;
        XWindowEvent(mpDisplay, mWindow, PropertyChangeMask, &event);
        return event.xproperty.time;
    }

private:
    Display* mpDisplay;
    Window mWindow;
    Atom mProperty;
};

// The X window a menu is shown in, as the toolkit has it: the pop-up window
// that holds the menu (the top level of its GTK menu). The toolkit's calls
// here and below are looked up in its libraries, which the process has
// loaded already.
Window MenuXWindow(wxMenu* menu) {
    using TopLevel = GtkWidget* (*)(GtkWidget*);
    using WindowOf = void* (*)(GtkWidget*);
    using XidOf = unsigned long (*)(void*);
    static const auto topLevel = reinterpret_cast<TopLevel>(dlsym(RTLD_DEFAULT, "gtk_widget_get_toplevel"));
    static const auto windowOf = reinterpret_cast<WindowOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto xidOf = reinterpret_cast<XidOf>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    if (topLevel == nullptr || windowOf == nullptr || xidOf == nullptr || menu == nullptr || menu->m_menu == nullptr)
        return 0;
    void* window = windowOf(topLevel(menu->m_menu));
    return window != nullptr ? xidOf(window) : 0;
}

// The menu the program opens next, as the toolkit tells it when the menu
// opens: its X window, and whether the same menu has closed again. Other
// pop-ups (a tooltip, a menu of an earlier case) are never taken for it.
class MenuWatch : public wxEventFilter {
public:
    MenuWatch() { wxEvtHandler::AddFilter(this); }
    ~MenuWatch() override { wxEvtHandler::RemoveFilter(this); }
    MenuWatch(const MenuWatch&) = delete;
    MenuWatch& operator=(const MenuWatch&) = delete;

    // From now on the first menu that opens is the one watched.
    void Expect() {
        mpMenu = nullptr;
        mWindow = 0;
        mbTakesInput = false;
        mbClosed = false;
    }
    // Sees every event the program handles, also inside the loop of a
    // view's pop-up menu.
    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (mpMenu != nullptr && !mbClosed && !mbTakesInput && HasGrab(mpMenu)) mbTakesInput = true;
        if (type != wxEVT_MENU_OPEN && type != wxEVT_MENU_CLOSE) return Event_Skip;
        wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu();
        if (menu == nullptr) return Event_Skip;
        if (type == wxEVT_MENU_OPEN && mpMenu == nullptr) {
            mpMenu = menu;
            mWindow = MenuXWindow(menu);
        } else if (type == wxEVT_MENU_CLOSE && menu == mpMenu) {
            mbClosed = true;
        }
        return Event_Skip;
    }

    std::atomic<Window> mWindow{0};  // 0 until the menu opened
    // The menu holds the pointer and keyboard: input goes to it.
    std::atomic<bool> mbTakesInput{false};
    std::atomic<bool> mbClosed{false};

private:
    static bool HasGrab(wxMenu* menu) {
        using HasGrabOf = int (*)(GtkWidget*);
        static const auto hasGrab = reinterpret_cast<HasGrabOf>(dlsym(RTLD_DEFAULT, "gtk_widget_has_grab"));
        return hasGrab != nullptr && menu->m_menu != nullptr && hasGrab(menu->m_menu) != 0;
    }

    wxMenu* mpMenu = nullptr;  // only compared, on the GUI thread
};

// The menu's window on the input thread's own connection: told of its
// mapping and unmapping by the server itself.
class MenuWindow {
public:
    // Selects the window's structure events; the window exists while the
    // menu is open, and nothing closes it before this has run.
    MenuWindow(Display* display, Window window) : mpDisplay(display), mWindow(window) {
        XSelectInput(display, window, StructureNotifyMask);
        XWindowAttributes a;
        if (XGetWindowAttributes(display, window, &a)) mbShown = a.map_state == IsViewable;
    }
    // Waits until the window is shown (true) or hidden (false), at most the
    // tests' limit; whether it is so.
    bool WaitShown(bool shown) {
        TestSupport::WaitUntil([&] {
            XEvent event;
            while (XCheckWindowEvent(mpDisplay, mWindow, StructureNotifyMask, &event)) {
                if (event.type == MapNotify) mbShown = true;
                if (event.type == UnmapNotify || event.type == DestroyNotify) mbShown = false;
                if (event.type == DestroyNotify) mbGone = true;
            }
            return mbShown == shown;
        });
        return mbShown == shown;
    }
    // Its screen rectangle (while it is shown).
    wxRect ScreenRect() const {
        XWindowAttributes a;
        Window child = 0;
        int x = 0, y = 0;
        if (mbGone || !XGetWindowAttributes(mpDisplay, mWindow, &a) ||
            !XTranslateCoordinates(mpDisplay, mWindow, DefaultRootWindow(mpDisplay), 0, 0, &x, &y, &child))
            return wxRect();
        return wxRect(x, y, a.width, a.height);
    }

private:
    Display* mpDisplay;
    Window mWindow;
    bool mbShown = false;
    bool mbGone = false;
};

}  // namespace

// What a menu costs the views in frames drawn, in the one-view and the
// four-view layout: one of the menu bar opened over them and closed with
// Escape or with a click outside it, and a view's own pop-up menu closed the
// same ways. Opening draws nothing; closing draws each view the menu covered
// at most once (the toolkit asks for the part it uncovered) and the others
// not at all.
TEST_F(RealMouse, AClosedMenuDrawsEachCoveredViewAtMostOnce) {
    // The pointer starts in the view: over its control bar the toolkit's
    // hover effect would draw the view anew as the pointer leaves.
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
                        // The keys reach a menu of the bar once the pointer
                        // is over it, as a user's pointer is; here over the
                        // part that covers view 0, so that the pointer is in
                        // the view once the menu closes (over the view's
                        // control bar the toolkit's hover effect draws the
                        // view anew).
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
