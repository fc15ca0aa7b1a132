// A long particle draw on the GUI thread stopped by a click on the abort
// button: the click, made through the X server's test extension as a user's
// would be, is found in the event queue while the draw runs; it ends the draw
// with its partial picture and "Aborted". A click elsewhere aborts nothing
// and is left, with every other event, for its own handler after the draw,
// also when the draw came from a drag whose button was let go during it.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "app/clsFrameMain.h"
#include "gui/clsAbortClickWatch.h"
#include "render/DrawTestSupport.h"
#include "support/TestSupport.h"

namespace {

using InterpTest::Particle;
using InterpTest::Snapshot;

class AbortClickTest : public DrawTest::DrawerFixture<32> {
protected:
    void SetUp() override {
        DrawerFixture::SetUp();
        if (HasFatalFailure()) return;
        GLDrawData_cls::msbUseAbortion = false;
        GLDrawData_cls::msstrWarning.clear();
        GbAbort = false;
        mpFrame = new wxFrame(nullptr, wxID_ANY, "abort", wxPoint(30, 30), wxSize(320, 120));
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        mpAbort = new wxButton(mpFrame, wxID_ANY, "Abort");
        mpOther = new wxButton(mpFrame, wxID_ANY, "Other");
        sizer->Add(mpAbort, 0, wxALL, 8);
        sizer->Add(mpOther, 0, wxALL, 8);
        mpFrame->SetSizer(sizer);
        mpAbort->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++mAbortClicks; });
        mpOther->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++mOtherClicks; });
        mpFrame->Show();
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpOther->IsShownOnScreen(); }));
        TestSupport::PumpEvents(200);
        mpInput = XOpenDisplay(nullptr);
        ASSERT_NE(mpInput, nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(mpInput, &event, &error, &major, &minor));
        AbortClickWatch_cls::SetButton(mpAbort);

        // Curve-coloured points, drawn through arrays in batches; the last
        // batches land on a pixel of their own.
        std::vector<Particle> particles(kCount, Particle{-0.5f, -0.5f, 0});
        for (int i = kCount - 100000; i < kCount; ++i) particles[i] = Particle{0.5f, 0.5f, 0};
        mpSnapshot = std::make_unique<Snapshot>(0, 0.0, particles);
        A0().mCPointSize.mValue = 1;
        A0().mpCClrCurve->mCUseColorCurve.mValue = true;
    }
    void TearDown() override {
        AbortClickWatch_cls::ButtonGone(mpAbort);
        if (mpInput != nullptr) XCloseDisplay(mpInput);
        if (mpFrame != nullptr) mpFrame->Destroy();
        TestSupport::PumpEvents(20);
        mpSnapshot.reset();
        GLDrawData_cls::msstrWarning.clear();
        GbAbort = false;
        DrawerFixture::TearDown();
    }

    // A left click at the window's centre, as the server's own input; the
    // server has taken it when this returns.
    void ClickOn(wxWindow* window) {
        const wxPoint centre = window->GetScreenRect().GetPosition() + window->GetSize() / 2;
        XTestFakeMotionEvent(mpInput, -1, centre.x, centre.y, 0);
        XTestFakeButtonEvent(mpInput, 1, True, 0);
        XTestFakeButtonEvent(mpInput, 1, False, 0);
        XSync(mpInput, False);
    }
    bool LastPointsDrawn(const GLTest::Image& image) {
        const auto xy = mTarget.ToPixel(0.5, 0.5);
        return !(image.At(xy.first, xy.second) == GLTest::kClear);
    }
    GLTest::Image Draw() {
        return mTarget.Render([&] { mDrawer.GLDraw(0, &mpSnapshot->Block(), mAttrs.Get(), 0.0); });
    }

    static constexpr int kCount = 3000000;
    wxFrame* mpFrame = nullptr;
    wxButton* mpAbort = nullptr;
    wxButton* mpOther = nullptr;
    Display* mpInput = nullptr;
    std::unique_ptr<Snapshot> mpSnapshot;
    int mAbortClicks = 0;
    int mOtherClicks = 0;
};

TEST_F(AbortClickTest, AClickOnTheAbortButtonEndsTheDrawWithItsPartialPicture) {
    ClickOn(mpAbort);
    const GLTest::Image image = Draw();
    EXPECT_EQ(GLDrawData_cls::msstrWarning, "Aborted");
    EXPECT_FALSE(LastPointsDrawn(image));
    const auto first = mTarget.ToPixel(-0.5, -0.5);
    EXPECT_FALSE(image.At(first.first, first.second) == GLTest::kClear);  // what was drawn stays
    EXPECT_FALSE(GbAbort.load());
    // The click was the draw's: the button's own handler never sees it.
    TestSupport::PumpEvents(200);
    EXPECT_EQ(mAbortClicks, 0);
}

TEST_F(AbortClickTest, AClickElsewhereIsLeftForItsOwnHandlerAfterTheDraw) {
    ClickOn(mpOther);
    const GLTest::Image image = Draw();
    EXPECT_TRUE(GLDrawData_cls::msstrWarning.empty()) << GLDrawData_cls::msstrWarning;
    EXPECT_TRUE(LastPointsDrawn(image));
    EXPECT_EQ(mOtherClicks, 0);  // no handler ran during the draw
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return mOtherClicks == 1; }));
    EXPECT_EQ(mAbortClicks, 0);
}

// A draw that a drag started, its button let go during the draw and then a
// click made elsewhere: the drag's window holds the mouse capture until its
// release is handled after the draw, and while it does the server sends
// every click to it. The click reaches the window clicked.
TEST_F(AbortClickTest, AClickAfterTheDragsReleaseDuringTheDrawReachesItsWindow) {
    auto* area = new wxPanel(mpFrame, wxID_ANY, wxPoint(225, 10), wxSize(80, 60));
    int areaPresses = 0;
    area->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) {
        ++areaPresses;
        if (!area->HasCapture()) area->CaptureMouse();
    });
    area->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent&) {
        if (area->HasCapture()) area->ReleaseMouse();
    });
    area->Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return area->IsShownOnScreen(); }));
    TestSupport::PumpEvents(100);
    const wxPoint inArea = area->GetScreenRect().GetPosition() + wxPoint(40, 30);
    const wxPoint onOther = mpOther->GetScreenRect().GetPosition() + mpOther->GetSize() / 2;
    XTestFakeMotionEvent(mpInput, -1, inArea.x, inArea.y, 0);
    XTestFakeButtonEvent(mpInput, 1, True, 0);
    XSync(mpInput, False);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return area->HasCapture(); }));

    // The user's hand, while the draws run: the release, then the click.
    std::atomic<bool> drawing{false}, sent{false};
    std::thread hand([&] {
        Display* input = XOpenDisplay(nullptr);
        while (!drawing) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (input != nullptr) {
            XTestFakeButtonEvent(input, 1, False, 0);
            XSync(input, False);
            // The click once nobody holds the pointer any more (at most 5 s
            // on: the drag's window may keep it).
            for (int i = 0; i < 500; ++i) {
                if (XGrabPointer(input, DefaultRootWindow(input), False, ButtonPressMask, GrabModeAsync,
                                 GrabModeAsync, None, None, CurrentTime) == GrabSuccess) {
                    XUngrabPointer(input, CurrentTime);
                    XSync(input, False);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            XTestFakeMotionEvent(input, -1, onOther.x, onOther.y, 0);
            XTestFakeButtonEvent(input, 1, True, 0);
            XTestFakeButtonEvent(input, 1, False, 0);
            XSync(input, False);
            XCloseDisplay(input);
        }
        sent = true;
    });
    drawing = true;
    for (int i = 0; i < 200 && !sent; ++i) Draw();  // no event is handled meanwhile
    hand.join();
    EXPECT_TRUE(GLDrawData_cls::msstrWarning.empty()) << GLDrawData_cls::msstrWarning;
    EXPECT_EQ(mOtherClicks, 0);  // no handler ran during the draws
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return mOtherClicks == 1; }))
        << "the click went to the drag's window";
    EXPECT_EQ(areaPresses, 1);
    EXPECT_FALSE(area->HasCapture());
    if (area->HasCapture()) area->ReleaseMouse();
}

// Outside a draw nobody asks: the button's click reaches its handler.
TEST_F(AbortClickTest, WithoutADrawTheButtonClicksAsUsual) {
    ClickOn(mpAbort);
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return mAbortClicks == 1; }));
    EXPECT_FALSE(GbAbort.load());
}

}  // namespace
