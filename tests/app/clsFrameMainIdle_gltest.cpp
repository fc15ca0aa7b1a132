// The main window's idle loop, loading timer and play stop: which snapshot is
// read ahead, the status refresh while every reader slot is busy, the play
// cycle behind the paint lock, and command 6055 with a repeat restart.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/dir.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/clsCommandIds.h"
#include "app/clsGLExtraFrame.h"
#include "app/clsTopHalfPanel.h"
#include "data/DataTestSupport.h"
#include "data/clsDataLoader.h"
#include "data/clsThreadFileReader.h"
#include "render/clsImageIO.h"
#include "render/clsImgSequence.h"
#include "view/clsGLCanvasCtrl.h"

namespace {

// A main window whose snapshot queries answer from two sets the test fills:
// ready snapshots and snapshots being read. A read request is recorded and
// marks its snapshot as being read.
class IdleLoopTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        mpTime = mpFrame->GetPCTimeCtrl();
        mpTime->SetMaxFrameNative(100);
        mpTime->WAMin.mValue = 0;
        mpTime->WAMax.mValue = 100;
        mpTime->Repeat.mValue = false;
        mpFrame->mFuncIsIndexReady = [this](int i, double, bool) { return mReady.count(i) > 0; };
        mpFrame->mFuncIsIndexReading = [this](int i) { return mReading.count(i) > 0; };
        mpFrame->mFuncPrepareIndex = [this](int i, double, bool, bool current) {
            mPrepared.push_back(i);
            mPreparedCurrent.push_back(current);
            mReading.insert(i);
        };
    }

    void TearDown() override {
        if (mpFrame != nullptr) {
            mpFrame->mFuncIsIndexReady = nullptr;
            mpFrame->mFuncIsIndexReading = nullptr;
            mpFrame->mFuncPrepareIndex = nullptr;
        }
        for (int k = 0; k < READER_SLOT_COUNT; ++k) {
            GApCThreadReader[k] = nullptr;
            GAbThreadReaderFinished[k] = false;
        }
        GbGLLockPlayWait = false;
        MainWindowTest::TearDown();
    }

    // One idle event, handled now; whether the handler asked for another.
    bool Idle() {
        wxIdleEvent event;
        mpFrame->ProcessWindowEvent(event);
        return event.MoreRequested();
    }

    // Every view of the upper pane has drawn the current frame and step.
    void MarkViewsDrawn() {
        for (int i = 0; i < 4; ++i) {
            MainGLCanvas_cls* view = mpFrame->GetPCGLCanvas(i);
            view->mDrawnFrameIndex = mpTime->mFrame;
            view->mDrawnInterpStep = mpTime->mInterpStep;
        }
    }

    // Stands for a busy reader thread in a slot.
    ThreadFileReader_cls* BusyReader() { return reinterpret_cast<ThreadFileReader_cls*>(&mDummy); }

    TimeCtrl_cls* mpTime = nullptr;
    std::set<int> mReady;
    std::set<int> mReading;
    std::vector<int> mPrepared;
    std::vector<bool> mPreparedCurrent;
    int mDummy = 0;
};

struct PrefetchCase {
    const char* name;
    int frame;
    int animStep;
    int prefetch;
    int direction;
    std::vector<int> expected;  // the reads, one per idle event, in order
};

TEST_F(IdleLoopTest, PrefetchReadsTheNearestFramesAheadOnePerIdleEvent) {
    const PrefetchCase cases[] = {
        {"forward from 10, step 2", 10, 2, 3, 1, {12, 14, 16}},
        {"backward from 2, step 1", 2, 1, 3, -1, {1, 0}},
        {"prefetch 0", 10, 1, 0, 1, {}},
        {"no play direction", 10, 1, 3, 0, {}},
    };
    for (const PrefetchCase& c : cases) {
        SCOPED_TRACE(c.name);
        mReady = {c.frame};
        mReading.clear();
        mPrepared.clear();
        mpTime->mFrame = c.frame;
        mpTime->mInterpStep = 0;
        mpTime->AnimStep.mValue = c.animStep;
        mpTime->mPrefetch = c.prefetch;
        mpTime->mPlayDirection = c.direction;
        for (size_t n = 1; n <= c.expected.size() + 2; ++n) {
            Idle();
            EXPECT_EQ(mPrepared.size(), std::min(n, c.expected.size()));
        }
        EXPECT_EQ(mPrepared, c.expected);
    }
}

TEST_F(IdleLoopTest, PrefetchSkipsReadyFramesAndWaitsForTheCurrentOne) {
    mpTime->mFrame = 10;
    mpTime->AnimStep.mValue = 1;
    mpTime->mPrefetch = 3;
    mpTime->mPlayDirection = 1;
    // The shown snapshot is not ready: the views read it themselves.
    mReady = {11};
    Idle();
    EXPECT_TRUE(mPrepared.empty());
    // Ready ones and the ones being read are passed over.
    mReady = {10, 11};
    mReading = {12};
    Idle();
    EXPECT_EQ(mPrepared, std::vector<int>{13});
    EXPECT_EQ(mPreparedCurrent, std::vector<bool>{false});
    // The views ask for the shown frame by -1: that read is marked current.
    mpFrame->PrepareTheFrame(-1);
    EXPECT_EQ(mPrepared.back(), 10);
    EXPECT_TRUE(mPreparedCurrent.back());
}

TEST_F(IdleLoopTest, AllSlotsBusyRefreshTheStatusBarEveryIdleEventAndTheTimerFreesFinishedOnes) {
    mpTime->mFrame = 10;
    mpTime->mPrefetch = 3;
    mpTime->mPlayDirection = 1;
    mReady = {10};
    for (int k = 0; k < READER_SLOT_COUNT; ++k) GApCThreadReader[k] = BusyReader();
    RecordMenuIds();
    for (int n = 0; n < 3; ++n) Idle();
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(mPrepared.empty());
    EXPECT_EQ(std::count(mMenuIds.begin(), mMenuIds.end(), ID_REFRESH_SB), 3);

    // The timer frees the finished slot only.
    GAbThreadReaderFinished[0] = true;
    wxTimerEvent tick(mpFrame->mTimer);
    mpFrame->ProcessWindowEvent(tick);
    EXPECT_EQ(GApCThreadReader[0].load(), nullptr);
    EXPECT_EQ(GAThreadReaderIndex[0].load(), -1);
    for (int k = 1; k < READER_SLOT_COUNT; ++k) EXPECT_EQ(GApCThreadReader[k].load(), BusyReader());

    // With a free slot the read ahead starts again.
    Idle();
    EXPECT_EQ(mPrepared, std::vector<int>{11});
}

TEST_F(IdleLoopTest, PlayStepsWaitForThePaintOfEveryShownView) {
    mReady = {0, 1, 2, 3, 4, 5};
    mpTime->mFrame = 0;
    mpTime->mInterpStep = 0;
    mpTime->AnimStep.mValue = 1;
    mpTime->AnimInterp.mValue = 1;
    mpTime->mbPlaying = true;
    mpTime->mPlayDirection = 1;
    MarkViewsDrawn();

    // A step made: no further idle event is asked for, the paint of the
    // played frame wakes the loop.
    EXPECT_FALSE(Idle());
    EXPECT_EQ(mpTime->mFrame, 1);
    EXPECT_TRUE(GbGLLockPlayWait);
    // Locked until a paint releases it.
    EXPECT_FALSE(Idle());
    EXPECT_EQ(mpTime->mFrame, 1);
    // Released, but the views still show frame 0: they are asked to repaint,
    // and the loop looks again at once.
    GbGLLockPlayWait = false;
    EXPECT_TRUE(Idle());
    EXPECT_EQ(mpTime->mFrame, 1);
    MarkViewsDrawn();
    EXPECT_FALSE(Idle());
    EXPECT_EQ(mpTime->mFrame, 2);
    EXPECT_TRUE(GbGLLockPlayWait);
    mpTime->mbPlaying = false;
    GbGLLockPlayWait = false;
    EXPECT_FALSE(Idle()) << "nothing plays";
}

TEST_F(IdleLoopTest, PlayStopEndsTheOutputsAndStopsUnlessPlaybackRestarted) {
    ImgSequence_cls* sequence = mpMain->mpCImgSequence;
    MainGLCanvas_cls* view = mpFrame->mpCActiveGLCanvas;
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "restarted" : "stopped");
        view->StartSaveImgSeqProcess(sequence);
        sequence->mbRendering = true;  // as the dialog's start leaves it
        mpTime->mbPlaying = true;
        mpFrame->mbPlayRestarted = restarted;
        wxCommandEvent stop(wxEVT_MENU, ID_PLAY_STOP);
        mpFrame->ProcessWindowEvent(stop);
        EXPECT_FALSE(view->mbSaveImageSequence);
        EXPECT_FALSE(sequence->mbRendering) << "the output was finished";
        EXPECT_EQ(mpTime->mbPlaying, restarted);
        EXPECT_FALSE(mpFrame->mbPlayRestarted);
    }
    mpTime->mbPlaying = false;
    wxTheApp->ProcessPendingEvents();
}

TEST_F(IdleLoopTest, RepeatAtTheEndOfTheWorkAreaEndsTheSequenceButKeepsPlaying) {
    ImgSequence_cls* sequence = mpMain->mpCImgSequence;
    MainGLCanvas_cls* view = mpFrame->mpCActiveGLCanvas;
    view->StartSaveImgSeqProcess(sequence);
    sequence->mbRendering = true;
    mpTime->WAMin.mValue = 5;
    mpTime->WAMax.mValue = 20;
    mpTime->Repeat.mValue = true;
    mpTime->mFrame = 20;
    mpTime->mPlayDirection = 1;
    mpTime->mbPlaying = true;
    mpTime->ProcStopPlaying();  // what the play step does at the end
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(mpTime->mbPlaying);
    EXPECT_EQ(mpTime->mFrame, 5);
    EXPECT_FALSE(mpFrame->mbPlayRestarted);
    EXPECT_FALSE(view->mbSaveImageSequence);
    EXPECT_FALSE(sequence->mbRendering) << "the output was finished";
    mpTime->mbPlaying = false;
}

TEST_F(IdleLoopTest, TheFirstIdleEventHidesTheExtraWindowWhichOpensLaterCentred) {
    GLExtraFrame_cls* extra = mpFrame->mpCGLExtraFrame;
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(mpFrame->mbFirstIdleDone);
    EXPECT_FALSE(extra->IsShown());
    EXPECT_EQ(extra->GetSize(), wxSize(640, 480));

    wxCommandEvent open(wxEVT_MENU, ID_EXTRA_VIEW);
    mpFrame->ProcessWindowEvent(open);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return extra->IsShownOnScreen(); }));
    EXPECT_EQ(extra->GetSize(), wxSize(640, 480));
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxPoint centred((screen.width - 640) / 2, (screen.height - 480) / 2);
    EXPECT_NEAR(extra->GetPosition().x, centred.x, 2);
    EXPECT_NEAR(extra->GetPosition().y, centred.y, 2);
    extra->Show(false);
}

// A small sequence played by the program's own event loop with nothing else
// going on: the pointer still, the window's timer stopped, and the last view
// the user worked in the Extra view (closed), so no view paint posts
// refreshes of its own. Each step can only follow the paint of the one before.
class PlayLoopTest : public MainWindowTest {
protected:
    static constexpr int kFiles = 3;
    static constexpr int kInterval = 10;
    static constexpr int kSteps = (kFiles - 1) * kInterval;

    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        mpTime = mpMain->mpCTimeCtrl;
        DataTest::WriteRunSequence(mDir, kFiles, 3);
        DataTest::SetRunLayout(mpMain->mpCDataLoader);
        mpMain->OpenDataFile(mDir.WxFile("run_1000.dat"));
        ASSERT_EQ(static_cast<int>(mpTime->MaxFrame.mValue), kFiles - 1);
        for (int f = 0; f < kFiles; ++f) {
            mpFrame->PrepareTheFrame(f);
            ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpFrame->IsTheFrameLoaded(f); }));
        }
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return ThreadFileReader_cls::IsReadThreadIdleAny(); }));
        ThreadFileReader_cls::ReleaseFinishedSlots();
        mpTime->AnimInterp.mValue = kInterval;
        mpTime->Repeat.mValue = false;
        mpFrame->mTimer.Stop();
        GpCurrentGLPanel = mpFrame->mpCGLExtraFrame->mpCGLCanvasCtrl->mpCGLCanvas;
    }
    void TearDown() override {
        if (mpTime != nullptr) {
            GpCurrentGLPanel = mpFrame->GetPCGLCanvas(0);
            mpTime->mbPlaying = false;
            mpMain->CloseData();
        }
        MainWindowTest::TearDown();
    }

    // Starts playing (or an output run) and runs the program's event loop
    // until playing has stopped, or the time is up.
    void PlayInTheEventLoop(const std::function<void()>& start) {
        wxGUIEventLoop loop;
        wxTimer limit;
        limit.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
        const auto watch = [&](wxIdleEvent& event) {
            event.Skip();
            if (!mpTime->mbPlaying && loop.IsRunning()) loop.Exit();
        };
        mpFrame->Bind(wxEVT_IDLE, watch);
        start();
        limit.StartOnce(TestSupport::kWaitMilliseconds);
        loop.Run();
        limit.Stop();
        mpFrame->Unbind(wxEVT_IDLE, watch);
    }

    DataTest::TempDir mDir;
    TimeCtrl_cls* mpTime = nullptr;
};

TEST_F(PlayLoopTest, PlaybackStepsOnEachPaintWithoutAnyInputEvent) {
    MainGLCanvas_cls* view = mpFrame->GetPCGLCanvas(0);
    const int painted = view->mPaintCount;
    PlayInTheEventLoop([&] { mpTime->StartPlayCommand(1); });
    EXPECT_FALSE(mpTime->mbPlaying) << "stalled at frame " << mpTime->mFrame << " step " << mpTime->mInterpStep;
    EXPECT_EQ(mpTime->mFrame, kFiles - 1);
    EXPECT_GE(view->mPaintCount - painted, kSteps) << "every step painted";
}

TEST_F(PlayLoopTest, AnImageSequenceRunWritesEveryStepWithoutAnyInputEvent) {
    AnsweredDialogs answers;  // "No" to the questions before the run
    ImgSequence_cls* sequence = mpMain->mpCImgSequence;
    sequence->mCFileSequence.Set(mDir.WxFile("Frame%04d.png"));
    PlayInTheEventLoop([&] {
        wxCommandEvent begin(wxEVT_MENU, ID_SAVE_IMGSEQ_BEGIN);
        mpFrame->ProcessWindowEvent(begin);
    });
    GCImgIO.WaitForSave();
    EXPECT_FALSE(mpTime->mbPlaying) << "stalled at frame " << mpTime->mFrame << " step " << mpTime->mInterpStep;
    wxArrayString files;
    EXPECT_EQ(wxDir::GetAllFiles(mDir.WxFile(""), &files, "Frame*.png"), static_cast<size_t>(kSteps + 1));
}

}  // namespace
