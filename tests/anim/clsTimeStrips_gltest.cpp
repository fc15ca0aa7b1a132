// The time strips and the play panel in the whole program, over a numbered
// sequence of particle files: the main strip outlines the frames whose data
// is ready or loaded and marks the key frames, the active-area strip shows
// the current time, the prefetch spin stays within the memory budget, and a
// screenshot of the window is kept with the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <wx/spinctrl.h>

#include "anim/clsParamGroup.h"
#include "anim/clsPlayCtrlGUI.h"
#include "anim/clsTimeCtrl.h"
#include "anim/clsTimeCtrlGUI.h"
#include "anim/clsTimeCtrlGUIAA.h"
#include "app/MainWindowTestSupport.h"
#include "app/clsCommandIds.h"
#include "data/DataTestSupport.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "gui/ScreenGrab.h"

namespace {

using K = KeyFrame_cls;

const wxColour kReady(0, 255, 0);
const wxColour kLoaded(192, 255, 192);
const wxColour kWhite(255, 255, 255);
const wxColour kBlack(0, 0, 0);
const wxColour kRed(255, 0, 0);

class TimeStrips : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        mpTime = mpMain->mpCTimeCtrl;
    }

    void OpenSequence(int files) {
        DataTest::WriteRunSequence(mDir, files, 50);
        DataTest::SetRunLayout(mpMain->mpCDataLoader);
        mpMain->OpenDataFile(mDir.WxFile("run_1000.dat"));
    }

    // Repaints the timeline as the program does and waits until the main
    // strip has painted the current frame.
    void RefreshTimeline() {
        wxCommandEvent* event = new wxCommandEvent(wxEVT_MENU, ID_REFRESH_TL);
        wxQueueEvent(mpFrame, event);
        ASSERT_TRUE(TestSupport::PumpUntil(
            [&] { return static_cast<int>(mpTime->mpCTimeCtrlGUI->mFrame) == mpTime->mFrame; }, 20000));
        TestSupport::PumpEvents(200);
    }

    // The colours seen on one row of the pixels of frame f's span.
    std::vector<wxColour> SpanColours(const wxImage& shot, TimeCtrlGUI_cls* strip, int f, int y) {
        const int x0 = strip->GetCoordinate(f, strip->mAAMin, strip->mAAMax);
        const int x1 = strip->GetCoordinate(f + 1, strip->mAAMin, strip->mAAMax);
        std::vector<wxColour> colours;
        for (int x = x0; x < x1; ++x) colours.push_back(ScreenGrab::At(shot, x, y));
        return colours;
    }
    static bool Has(const std::vector<wxColour>& colours, const wxColour& c) {
        return std::find(colours.begin(), colours.end(), c) != colours.end();
    }

    TimeCtrl_cls* mpTime = nullptr;
    DataTest::TempDir mDir;
};

TEST_F(TimeStrips, TheStripsShowReadyLoadedAndKeyFramesOfASequence) {
    OpenSequence(12);
    ASSERT_EQ(mpTime->MaxFrame.mValue, 11u);
    mpTime->mPrefetch = 0;  // nothing read ahead: the test chooses what is loaded
    mpTime->mFrame = 5;
    mpTime->AAMin.mValue = 0;
    mpTime->AAMax.mValue = 11;
    mpTime->WAMin.mValue = 1;
    mpTime->WAMax.mValue = 10;
    // Frame 2 with its rates (ready to be drawn between snapshots), frames 3
    // and 7 and the shown frame 5 only loaded.
    mpMain->mpCPDataSeqCtrl->PrepareIndex(2, 0.5, false, true);
    mpFrame->PrepareTheFrame(-1);
    mpFrame->PrepareTheFrame(7);
    ASSERT_TRUE(TestSupport::PumpUntil(
        [&] { return mpFrame->IsTheFrameLoaded(3) && mpFrame->IsTheFrameLoaded(5) &&
                     mpFrame->IsTheFrameLoaded(7); }, 20000));
    ASSERT_TRUE(mpTime->IsTheFrameReady(2, true));
    ASSERT_FALSE(mpTime->IsTheFrameReady(3, true));
    // Keys at frames 6 and 9 (and the remap's own at 0, before the work area).
    auto& keys = mpTime->mpCTimeRemap->GetPCParam(0)->mVCKeyFrame;
    keys.push_back(K(6.0 / 11, K::INTERP_LINEAR, 6.0));
    keys.push_back(K(9.0 / 11, K::INTERP_LINEAR, 9.0));
    RefreshTimeline();

    TimeCtrlGUI_cls* strip = mpTime->mpCTimeCtrlGUI;
    ASSERT_EQ(strip->GetClientSize().y, 24);
    const wxImage shot = ScreenGrab::Client(strip);
    ASSERT_TRUE(shot.IsOk());
    const int mid = 21;  // under the knob, above the key marks
    for (int f = 0; f < 11; ++f) {
        SCOPED_TRACE(f);
        const std::vector<wxColour> row = SpanColours(shot, strip, f, mid);
        const bool ready = f == 2;
        const bool loaded = f == 3 || f == 5 || f == 7;
        EXPECT_EQ(Has(row, kReady), ready);
        EXPECT_EQ(Has(row, kLoaded), loaded);
        if (f >= 1 && f < 10) {  // (the tabs' outlines stand beside the work area)
            const std::vector<wxColour> bottom = SpanColours(shot, strip, f, 23);
            EXPECT_EQ(Has(bottom, kBlack), f == 6 || f == 9) << "key marks";
        }
        EXPECT_EQ(Has(row, kWhite), f >= 1 && f < 10) << "the work area";
    }
    // The current time on both strips.
    EXPECT_TRUE(Has(SpanColours(shot, strip, 5, 22), kRed));
    TimeCtrlGUIAA_cls* aa = mpTime->mpCTimeCtrlGUIAA;
    const wxImage aaShot = ScreenGrab::Client(aa);
    const int x = aa->GetCoordinate(5, 0, 11);
    EXPECT_EQ(ScreenGrab::At(aaShot, x, 0), kRed);

    // Kept with the build for people to look at.
    const wxImage window = ScreenGrab::Client(mpFrame);
    ASSERT_TRUE(window.IsOk());
    EXPECT_TRUE(window.SaveFile(wxString(KESTRUNE_TEST_OUTPUT_DIR) + "/main_window_time_strips.png",
                                wxBITMAP_TYPE_PNG));
    mpMain->CloseData();
}

TEST_F(TimeStrips, PrefetchStaysWithinTheMemoryBudget) {
    OpenSequence(4);
    mpTime->mPrefetch = 0;  // no reads behind the test's back
    mpFrame->PrepareTheFrame(-1);
    ASSERT_TRUE(mpFrame->IsTheFrameLoaded(-1));
    PlayCtrlGUI_cls* panel = mpTime->mpCPlayCtrlGUI;
    PDataSeqCtrl_cls* data = mpMain->mpCPDataSeqCtrl;
    auto type = [&](int value, int usedMB, int limitMB) {
        // The loaded snapshots take usedMB together, the budget is limitMB.
        data->mUsedMemoryMB = usedMB * data->GetLoadedFrameNumber();
        data->mMemoryLimitMB = limitMB;
        panel->mpCSpinPrefetch->SetValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL, PlayCtrlGUI_cls::ID_SPIN_PREFETCH);
        event.SetEventObject(panel->mpCSpinPrefetch);
        panel->mpCSpinPrefetch->GetEventHandler()->ProcessEvent(event);
        return mpTime->mPrefetch;
    };
    struct Case {
        int value, usedMB, limitMB, prefetch;
    };
    const Case cases[] = {
        {9, 100, 768, 4},   // 7 snapshots fit: at most trunc(4.2)
        {4, 100, 768, 4},
        {3, 100, 100, 3},   // up to 3 always
        {9, 100, 100, 3},   // one fits: no fewer than 3 either
        {20, 0, 768, 20},   // nothing measurable per snapshot: the budget in MB
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.usedMB << " of " << c.limitMB);
        EXPECT_EQ(type(c.value, c.usedMB, c.limitMB), c.prefetch);
        EXPECT_EQ(panel->mpCSpinPrefetch->GetValue(), c.prefetch);
    }
    data->mMemoryLimitMB = PDataSeqCtrl_cls::DEFAULT_MEMORY_LIMIT_MB;
    mpMain->CloseData();
}

}  // namespace
