// The play loop of the time model without windows: tick pacing on a test
// clock, where playback stops or repeats, the published time per tick, blur
// sub-steps, and the undoable start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/ParamTestSupport.h"
#include "anim/clsTimeCtrl.h"

namespace {

class TimeCtrlPlay : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        // A clock that only the loop's own sleeps move.
        mCTime.mFuncTickClock = [this] { return mNow; };
        mCTime.mFuncTickSleep = [this](int ms) {
            mVSleeps.push_back(ms);
            mNow += ms;
        };
    }

    // One tick: "<frame>.<step>" and "+" when it advanced, "-" when not.
    std::string Tick() {
        const bool advanced = mCTime.ProcPlaying();
        return std::to_string(mCTime.mFrame) + "." + std::to_string(mCTime.mInterpStep) +
               (advanced ? "+" : "-");
    }
    std::string Ticks(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += (i ? " " : "") + Tick();
        return s + (mCTime.mbPlaying ? " playing" : " stopped");
    }

    TimeCtrl_cls mCTime{nullptr};
    long mNow = 0;
    std::vector<int> mVSleeps;
};

TEST_F(TimeCtrlPlay, TicksAreAtLeastThirtyMillisecondsApart) {
    mCTime.StartPlayCommand(1);
    std::vector<long> tickTimes;
    for (int i = 0; i < 2; ++i) {  // two calls at once
        EXPECT_TRUE(mCTime.ProcPlaying());
        tickTimes.push_back(mCTime.mLastTickTime);
    }
    EXPECT_EQ(mCTime.mFrame, 2) << "one step per call";
    EXPECT_EQ(tickTimes, (std::vector<long>{30, 60}));
    EXPECT_EQ(mVSleeps, std::vector<int>(20, 3)) << "waited in 3 ms sleeps";
    // Once the interval has passed, a tick does not wait.
    mNow += 100;
    mVSleeps.clear();
    EXPECT_TRUE(mCTime.ProcPlaying());
    EXPECT_TRUE(mVSleeps.empty());
    EXPECT_EQ(mCTime.mLastTickTime, 160);
    // A tick that stops does not wait either.
    mCTime.WAMax.mValue = 3;
    EXPECT_FALSE(mCTime.ProcPlaying());
    EXPECT_TRUE(mVSleeps.empty());
}

struct PlayCase {
    const char* what;
    unsigned waMin, waMax;
    bool repeat;
    int direction;
    int start;
    int ticks;
    const char* expected;
};

class TimeCtrlPlayEnds : public TimeCtrlPlay, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(TimeCtrlPlayEnds, StopsOrRepeatsAtTheEnd) {
    const PlayCase& c = GetParam();
    mCTime.WAMin.mValue = c.waMin;
    mCTime.WAMax.mValue = c.waMax;
    mCTime.Repeat.mValue = c.repeat;
    mCTime.mFrame = c.start;
    mCTime.StartPlayCommand(c.direction);
    EXPECT_EQ(Ticks(c.ticks), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeCtrlPlayEnds,
    ::testing::Values(
        PlayCase{"forward to the work-area end", 10, 50, false, 1, 48, 3, "49.0+ 50.0+ 50.0- stopped"},
        PlayCase{"forward with repeat", 10, 50, true, 1, 49, 3, "50.0+ 10.0- 11.0+ playing"},
        PlayCase{"backward with repeat", 10, 50, true, -1, 11, 3, "10.0+ 50.0- 49.0+ playing"},
        PlayCase{"backward to frame 0", 0, 100, false, -1, 1, 2, "0.0+ 0.0- stopped"},
        // The scene end gets its own tick (and paint) before the stop.
        PlayCase{"landing on the scene end", 0, 100, false, 1, 98, 3, "99.0+ 100.0+ 100.0- stopped"},
        PlayCase{"landing on the scene end with repeat", 0, 100, true, 1, 98, 4,
                 "99.0+ 100.0+ 0.0- 1.0+ playing"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(TimeCtrlPlay, EachTickPublishesTheTimeOfItsFrameAndStep) {
    mCTime.AnimInterp.mValue = 4;
    mCTime.mFrame = 10;
    mCTime.StartPlayCommand(1);
    const double expected[] = {10.25, 10.5, 10.75, 11.0, 11.25};
    for (double position : expected) {
        ASSERT_TRUE(mCTime.ProcPlaying());
        EXPECT_DOUBLE_EQ(mCTime.mFrame + mCTime.mInterpStep / 4.0, position);
        EXPECT_DOUBLE_EQ(Parameters_cls::msCurrentDoubleIndex, position / 100);
    }
}

TEST_F(TimeCtrlPlay, BlurSubStepsStayOnTheirStepThenAdvance) {
    mCTime.AnimInterp.mValue = 2;
    mCTime.mFrame = 10;
    mCTime.StartPlayCommand(1);
    mCTime.BeginMotionBlur();
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(mCTime.ProcPlaying());
        const int index = mCTime.mCMotionBlur.mBlurIndex;
        seen.push_back(std::to_string(mCTime.mFrame) + "." + std::to_string(mCTime.mInterpStep) + "/" +
                       std::to_string(index));
        const double t = (mCTime.mFrame + mCTime.mInterpStep / 2.0 + index * 0.5 / 4 / 2) / 100;
        EXPECT_DOUBLE_EQ(Parameters_cls::msCurrentDoubleIndex, t) << seen.back();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"10.0/0", "10.0/1", "10.0/2", "10.0/3", "10.1/0", "10.1/1"}));
    mCTime.ProcStopPlaying();
    EXPECT_FALSE(mCTime.IsMotionBlurRunning());
}

TEST_F(TimeCtrlPlay, StartIsUndoableAndAPressWhilePlayingStops) {
    mCTime.mFrame = 20;
    const unsigned position = GCUndoList.GetPosition();
    mCTime.StartPlayCommand(1);
    EXPECT_TRUE(mCTime.mbPlaying);
    EXPECT_EQ(GCUndoList.GetPosition(), position + 1);
    Ticks(3);
    EXPECT_EQ(mCTime.mFrame, 23);
    mCTime.StartPlayCommand(1);
    EXPECT_FALSE(mCTime.mbPlaying);
    EXPECT_EQ(GCUndoList.GetPosition(), position + 1) << "stopping pushes nothing";
    // Undo: stopped at the start frame; redo: playing again from there.
    GCUndoList.UndoCurrent();
    EXPECT_FALSE(mCTime.mbPlaying);
    EXPECT_EQ(mCTime.mFrame, 20);
    EXPECT_DOUBLE_EQ(Parameters_cls::msCurrentDoubleIndex, 0.2);
    GCUndoList.ExecCurrent();
    EXPECT_TRUE(mCTime.mbPlaying);
    EXPECT_EQ(mCTime.mPlayDirection, 1);
}

// A stop the user asks for stops, even on the work-area end with Repeat on.
TEST_F(TimeCtrlPlay, UserStopOnTheWorkAreaEndDoesNotRestart) {
    mCTime.WAMax.mValue = 50;
    mCTime.Repeat.mValue = true;
    mCTime.mFrame = 49;
    mCTime.StartPlayCommand(1);
    ASSERT_EQ(Tick(), "50.0+");
    mCTime.StartPlayCommand(1);
    EXPECT_FALSE(mCTime.mbPlaying);
    EXPECT_EQ(mCTime.mFrame, 50);
}

// Under the play-region override the first frame may lie outside the work
// area: playback jumps there, and undoing the start still goes back.
TEST_F(TimeCtrlPlay, PlayRegionOutsideTheWorkAreaJumpsIn) {
    mCTime.WAMin.mValue = 10;
    mCTime.WAMax.mValue = 50;
    mCTime.mbUsePlayRegion = true;
    mCTime.mPlayRegionMin = 0;
    mCTime.mPlayRegionMax = 100;
    const unsigned position = GCUndoList.GetPosition();
    mCTime.StartPlayCommand(1);
    EXPECT_TRUE(mCTime.mbPlaying);
    EXPECT_EQ(mCTime.mFrame, 1);
    EXPECT_EQ(GCUndoList.GetPosition(), position + 1);
    EXPECT_EQ(GCUndoList.GetSize(), position + 1);
    EXPECT_EQ(Ticks(2), "2.0+ 3.0+ playing") << "the region, not the work area, is the range";
    mCTime.ProcStopPlaying();
    EXPECT_FALSE(mCTime.mbUsePlayRegion) << "the override ends with playback";
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mCTime.mFrame, 0);
}

TEST_F(TimeCtrlPlay, ATickWhileStoppedDoesNothing) {
    mCTime.mFrame = 5;
    EXPECT_FALSE(mCTime.ProcPlaying());
    EXPECT_EQ(mCTime.mFrame, 5);
    EXPECT_TRUE(mVSleeps.empty());
}

}  // namespace
