// Window fitting on the real display, and the immediate status-bar refresh
// of the main window.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/thread.h>

#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "gui/clsSizeAdjuster.h"
#include "support/TestSupport.h"

namespace {

const int kRefreshStatusBar = ID_REFRESH_SB;  // 6019

// Counts the refresh commands that UpdateStatusBar sends to the main window. SetUp's handler takes
// each kRefreshStatusBar event without Skip, so the tests see whether it came at once, was skipped
// or ran later. It also notes the thread, and with mNested set it asks for another refresh from
// inside the running one.
class StatusBarRefresh : public ::testing::Test {
protected:
    void SetUp() override {
        // A main window left by an earlier test would make it unclear which frame gets the
        // refresh.
        ASSERT_EQ(GpCMainFrameCLS.load(), nullptr);
        mpFrame = new FrameMain_cls("Kestrune 3 v 0.85", nullptr, 10, 10, 300, 200);
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent&) {
            ++mRefreshes;
            // Once false it stays false, so a single run off the main thread is not hidden by
            // later ones.
            mOnMainThread = mOnMainThread && wxThread::IsMain();
            if (mNested) UpdateStatusBar_cls::UpdateStatusBar();
        }, kRefreshStatusBar);
    }
    void TearDown() override {
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
    }

    FrameMain_cls* mpFrame = nullptr;
    int mRefreshes = 0;
    bool mNested = false;
    bool mOnMainThread = true;
};

}  // namespace

TEST(SizeAdjusterGui, WantedMainWindowFitsTheDisplay) {
    const wxRect area = wxGetClientDisplayRect();
    const wxRect fitted = SizeAdjuster_cls::GetCRectWindowFitting(wxRect(0, 0, 1280, 960));
    EXPECT_EQ(fitted, SizeAdjuster_cls::FitRectToArea(wxRect(0, 0, 1280, 960), area));
    EXPECT_LE(fitted.GetRight(), area.GetRight());
    EXPECT_LE(fitted.GetBottom(), area.GetBottom());
}

TEST(SizeAdjusterGui, WindowOverTheRightEdgeMovesBackAndKeepsItsSize) {
    const wxRect area = wxGetClientDisplayRect();
    wxFrame frame(nullptr, wxID_ANY, "fit", wxPoint(area.GetRight() - 100, area.y + 40),
                  wxSize(300, 200));
    // Read back from the frame, as the window manager may not grant exactly 300 by 200. On an area
    // 1280 wide starting at 0, a width of 300 puts the left edge at 980.
    const wxSize size = frame.GetSize();
    SizeAdjuster_cls::AdjustWindowFitting(&frame);
    EXPECT_EQ(frame.GetPosition(), wxPoint(area.x + area.width - size.x, area.y + 40));
    EXPECT_EQ(frame.GetSize(), size);
    SizeAdjuster_cls::AdjustWindowFitting(nullptr);  // ignored
}

TEST_F(StatusBarRefresh, RefreshRunsAtOnce) {
    UpdateStatusBar_cls::UpdateStatusBar();
    EXPECT_EQ(mRefreshes, 1);
    UpdateStatusBar_cls::UpdateStatusBar();
    EXPECT_EQ(mRefreshes, 2);
}

TEST_F(StatusBarRefresh, RefreshAskedDuringARefreshIsSkipped) {
    mNested = true;
    UpdateStatusBar_cls::UpdateStatusBar();
    EXPECT_EQ(mRefreshes, 1);
    mNested = false;
    UpdateStatusBar_cls::UpdateStatusBar();  // the flag is clear again
    EXPECT_EQ(mRefreshes, 2);
}

TEST_F(StatusBarRefresh, WorkerThreadRefreshRunsLaterOnTheGuiThread) {
    std::thread worker([] { UpdateStatusBar_cls::UpdateStatusBar(); });
    worker.join();
    // The worker has finished, but no events have been pumped since, so a count of 0 shows that
    // its request was only queued.
    EXPECT_EQ(mRefreshes, 0);
    EXPECT_TRUE(TestSupport::PumpUntil([this] { return mRefreshes == 1; }));
    EXPECT_TRUE(mOnMainThread);
}

TEST(StatusBarRefreshNoWindow, DoesNothingWithoutAMainWindow) {
    ASSERT_EQ(GpCMainFrameCLS.load(), nullptr);
    UpdateStatusBar_cls::UpdateStatusBar();
    SUCCEED();
}
