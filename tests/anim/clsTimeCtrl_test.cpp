// The scene time model without windows: its time queries (normalised time,
// snapshot index and fraction, with and without remap and blur), the area
// rules, the snipping tags, the project-file section and the undoable time
// commands.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "anim/clsTimeCtrl.h"
#include "anim/clsUndoItemTimeCtrl.h"

using K = KeyFrame_cls;

namespace {

// Each test gets a new model built with a null controller, so no data or window stands behind it.
// The tests also read statics of Parameters_cls and the global undo list, which outlive a single
// test. Undo positions are therefore compared with a value taken inside the test, not with zero.
class TimeCtrl : public ParamTest::Fixture {
protected:
    TimeCtrl_cls mCTime{nullptr};

    void SetMax(unsigned max) {
        mCTime.MaxFrame.mValue = max;
        mCTime.WAMax.mValue = max;
        mCTime.AAMax.mValue = max;
    }
    // The remap as one constant value (the group as created: not time-dependent).
    void SetConstantRemap(double value) {
        mCTime.UseTimeRemap.mValue = true;
        // Writing into key 0 relies on the remap parameter already holding one key when the model
        // is created. With the time dependence off, that key's value applies at every frame.
        mCTime.mpCTimeRemap->GetPCParam(0)->mVCKeyFrame[0].mValue = value;
    }
    // Linear remap from snapshot 0 at t = 0 to snapshot `last` at t = 1.
    void SetLinearRemap(double last) {
        mCTime.UseTimeRemap.mValue = true;
        Parameters_cls* p = mCTime.mpCTimeRemap->GetPCParam(0);
        p->mCTimeDepend.mValue = true;
        // The assignment replaces the whole key vector, so the key present from construction is
        // gone. Key times are normalised: 0.0 is the first frame and 1.0 the last, whatever
        // MaxFrame is.
        p->mVCKeyFrame = {K(0.0, K::INTERP_LINEAR, 0.0), K(1.0, K::INTERP_LINEAR, last)};
    }
    // Flattens the undoable fields into one line, so a test compares the whole state at once and a
    // failure shows which field differs. Blur, remap, snipping tags and play direction are not in
    // it, so a command that changed only those would look like no change. A new field here means a
    // new entry in each expected string below.
    std::string State() const {
        const TimeCtrl_cls& t = mCTime;
        return "f=" + std::to_string(t.mFrame) + " s=" + std::to_string(t.mInterpStep) +
               " max=" + std::to_string(t.MaxFrame.mValue) + " wa=" + std::to_string(t.WAMin.mValue) +
               ".." + std::to_string(t.WAMax.mValue) + " aa=" + std::to_string(t.AAMin.mValue) + ".." +
               std::to_string(t.AAMax.mValue) + " rep=" + std::to_string(t.Repeat.mValue) +
               " step=" + std::to_string(t.AnimStep.mValue) + " interp=" +
               std::to_string(t.AnimInterp.mValue) + " pre=" + std::to_string(t.mPrefetch) +
               " play=" + std::to_string(t.mbPlaying);
    }
};

// ---------------------------------------------------------------- defaults and text

TEST_F(TimeCtrl, StartsWithTheDefaultsAndWritesElevenLines) {
    EXPECT_EQ(mCTime.mPrefetch, 3);
    EXPECT_EQ(mCTime.mMinTickInterval, 30);
    EXPECT_EQ(mCTime.mPlayDirection, 1);
    EXPECT_FLOAT_EQ(mCTime.mCMotionBlur.mBlurFactor, 0.5f);
    EXPECT_EQ(mCTime.mCMotionBlur.mBlurCount, 4);
    EXPECT_EQ(mCTime.mpCTimeRemap->GetName(), "Time Remap");
    EXPECT_EQ(mCTime.mpCTimeRemap->GetPCParam(0)->GetID(), "Time Remap Time");
    EXPECT_FALSE(mCTime.mpCTimeRemap->GetPCParam(0)->IsTimeDependent());
    // The section is compared as exact text, so key spelling, line order and the 0/1 form of the
    // flags are all fixed by this test. The prefetch count, though it is part of the undoable
    // state, is not among the lines.
    EXPECT_EQ(mCTime.Serialize(),
              "TimeMaxFrame=100\nTimeWorkAreaMin=0\nTimeWorkAreaMax=100\nTimeActiveAreaMin=0\n"
              "TImeActiveAreaMax=100\nTimeUseTimeRemap=0\nTimeUseMotionBlur=0\nTimeAnimStep=1\n"
              "TimeAnimInterp=1\nTimeRepeat=0\nTimeSceneLengthType=0\n");
}

TEST_F(TimeCtrl, ANewTimeModelPublishesItsOwnStartWhateverTheSceneBeforeWasAt) {
    // The scene before stood at frame 17 of 40.
    Parameters_cls::msCurrentDoubleIndex = 0.425;
    // A second model is built here because the fixture's own was constructed before the static was
    // set to 17 / 40 = 0.425. Only a constructor that runs afterwards can show that it resets the
    // value.
    TimeCtrl_cls fresh(nullptr);
    EXPECT_EQ(Parameters_cls::msCurrentDoubleIndex, 0.0) << "keys set now land at its start";
}

TEST_F(TimeCtrl, RemapBlockIsWrittenOnlyWhileTheRemapIsOn) {
    SetConstantRemap(7.5);
    const wxString text = mCTime.Serialize();
    EXPECT_TRUE(text.Contains("TimeUseTimeRemap=1\n"));
    EXPECT_TRUE(text.Contains("TimeSceneLengthType=0\n---TimeRemap\n-ParamGroup=Time Remap\n"));

    // Read back into a fresh model, with blank lines before the block.
    wxString withBlanks = text;
    withBlanks.Replace("---TimeRemap\n", "---TimeRemap\n\n\n");
    TimeCtrl_cls other(nullptr);
    // ReadStrLine receives the stream as well as the current line, because the remap block spans
    // several lines after its marker and has to be read on from there.
    std::wistringstream stream(withBlanks.ToStdWstring());
    wxString line;
    while (ConfReadLine(stream, line)) other.ReadStrLine(stream, line);
    EXPECT_TRUE(other.UseTimeRemap.mValue);
    EXPECT_DOUBLE_EQ(other.mpCTimeRemap->GetPCParam(0)->GetKeyFrameValue(0), 7.5);
    // The comparison is with the text before the blank lines were added: they are skipped on
    // reading and do not come back on writing.
    EXPECT_EQ(other.Serialize(), text);
}

TEST_F(TimeCtrl, ReadingKeepsStepsAtLeastOneAndSurvivesATruncatedBlock) {
    // 4000000000 fits in a 32-bit unsigned but not in a signed int, so the length must be limited
    // before it is used as a frame number. The text ends directly after the remap marker, so the
    // block reader meets the end of the stream at once.
    const wxString text =
        "TimeMaxFrame=4000000000\nTimeAnimStep=0\nTimeAnimInterp=-3\nTimeWorkAreaMax=50\n---TimeRemap\n";
    std::wistringstream stream(text.ToStdWstring());
    wxString line;
    while (ConfReadLine(stream, line)) mCTime.ReadStrLine(stream, line);
    EXPECT_EQ(mCTime.AnimStep.mValue, 1);
    EXPECT_EQ(mCTime.AnimInterp.mValue, 1);
    EXPECT_EQ(mCTime.MaxFrame.mValue, static_cast<unsigned>(TimeCtrl_cls::MAX_FRAME_LIMIT));
    EXPECT_EQ(mCTime.WAMax.mValue, 50u);
    // Reading also publishes the limited length and the steps per frame to the shared
    // Parameters_cls statics, not just to the model's own fields.
    EXPECT_EQ(Parameters_cls::msFrameNumber, TimeCtrl_cls::MAX_FRAME_LIMIT);
    EXPECT_EQ(Parameters_cls::msAnimInterp, 1);
    // Nothing divides by zero or stands still afterwards.
    EXPECT_EQ(mCTime.RoundFrame(7), 7);
    EXPECT_EQ(mCTime.CalcNextFrame(7, 1, true, true), 8);
    EXPECT_EQ(mCTime.mpCTimeRemap->GetPCParam(0)->GetKeyNumber(), 1) << "the remap is untouched";
}

// ---------------------------------------------------------------- normalised time

struct TimeCase {
    const char* what;
    unsigned max;
    // Interpolation steps per frame. Step s of frame f lies at f + s / interp frames.
    int interp;
    int frame, step;
    int blurIndex;  // -99: blur off
    // -1 asks for the current frame. Another value is taken as a frame number, even a negative one
    // such as -5.
    int queryFrame;
    // Counted in interpolation steps, not frames: with 4 steps per frame and 100 frames, an offset
    // of 2 on frame 20 gives (20 + 2 / 4) / 100 = 0.205.
    double offset;
    double expected;
};

class TimeCtrlTime : public TimeCtrl, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeCtrlTime, GetDoubleIndex) {
    const TimeCase& c = GetParam();
    mCTime.MaxFrame.mValue = c.max;
    mCTime.AnimInterp.mValue = c.interp;
    mCTime.mFrame = c.frame;
    mCTime.mInterpStep = c.step;
    // -99 marks blur as off because -1 is itself a real blur index, the one a forward blur starts
    // from. The blur count and factor stay at their defaults of 4 and 0.5, on which the expected
    // values rest.
    if (c.blurIndex != -99) {
        mCTime.mCMotionBlur.mbMotionBlur = true;
        mCTime.mCMotionBlur.mBlurIndex = c.blurIndex;
    }
    EXPECT_DOUBLE_EQ(mCTime.GetDoubleIndex(c.queryFrame, c.offset), c.expected);
}

// The current time is (frame + step / interp) / max, here (10 + 3 / 4) / 100 = 0.1075. Blur index
// 2 adds 2 * 0.5 / 4 = 0.25 of a step, which is 0.000625 in normalised time. A scene of length 0
// gives 0 instead of a division by zero. Results are limited to 1.0 at the top, while below zero
// they pass through.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeCtrlTime,
    ::testing::Values(TimeCase{"scene of length 0", 0, 1, 5, 0, -99, -1, 0.0, 0.0},
                      TimeCase{"length 0, given frame", 0, 1, 0, 0, -99, 7, 0.5, 0.0},
                      TimeCase{"current frame and step", 100, 4, 10, 3, -99, -1, 0.0, 0.1075},
                      TimeCase{"blur sub-step 2", 100, 4, 10, 3, 2, -1, 0.0,
                               0.1075 + 2 * 0.5 / 4 / 4 / 100},
                      TimeCase{"given frame ignores step and blur", 100, 4, 10, 3, 2, 20, 2.0, 0.205},
                      TimeCase{"beyond the scene", 100, 1, 120, 0, -99, -1, 0.0, 1.0},
                      TimeCase{"no lower clamp", 100, 1, 0, 0, -99, -5, 0.0, -0.05}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in a parameterised test name, so
        // "blur sub-step 2" becomes "blur_sub_step_2". The results must stay distinct after the
        // replacement. The cast is needed because isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(TimeCtrl, FrameOfANormalisedTime) {
    mCTime.MaxFrame.mValue = 3;
    // 0.333 * 3 is 0.999, so the conversion has to round to the nearest frame; cutting off the
    // fraction would give 0.
    EXPECT_EQ(mCTime.GetIndexFromDouble(0.333), 1);
    mCTime.MaxFrame.mValue = 100;
    EXPECT_EQ(mCTime.GetIndexFromDouble(0.5), 50);
    mCTime.MaxFrame.mValue = 0;
    EXPECT_EQ(mCTime.GetIndexFromDouble(0.7), 0);
    // The work area still ends at its default 100 while the scene length is 0, so this query too
    // must avoid dividing by the length.
    EXPECT_EQ(mCTime.GetDoubleIndexWAMax(), 0.0);
}

// ---------------------------------------------------------------- snapshot index and fraction

struct RemapCase {
    // The remap's constant output, a snapshot number that may have a fraction.
    double value;
    int index;
    double indexDouble;
    double fraction;
};

class TimeCtrlRemap : public TimeCtrl, public ::testing::WithParamInterface<RemapCase> {};

TEST_P(TimeCtrlRemap, ConstantRemapValue) {
    const RemapCase& c = GetParam();
    SetConstantRemap(c.value);
    mCTime.mFrame = 30;
    // A constant remap gives the same snapshot for the current frame (-1) and for a given one, so
    // neither frame 30 nor frame 12 appears in the expected values.
    EXPECT_EQ(mCTime.GetRemappedIndex(-1), c.index);
    EXPECT_EQ(mCTime.GetRemappedIndex(12), c.index);
    EXPECT_NEAR(mCTime.GetRemappedIndexDouble(-1, -1), c.indexDouble, 1e-12);
    EXPECT_NEAR(mCTime.GetRemappedInterpStepDouble(-1, -1), c.fraction, 1e-9);
}

// A value just under a whole snapshot is snapped up to it: 4.999995, short by 0.000005, becomes 5
// with fraction 0. 4.99998, short by 0.00002, stays in snapshot 4 with fraction 0.99998. The index
// and the fraction have to agree on this, or snapshot 5 would be paired with a fraction near 1.
// Negative values are raised to 0.
INSTANTIATE_TEST_SUITE_P(Values, TimeCtrlRemap,
                         ::testing::Values(RemapCase{4.999995, 5, 5.0, 0.0},
                                           RemapCase{4.99998, 4, 4.99998, 0.99998},
                                           RemapCase{-0.3, 0, 0.0, 0.0},
                                           RemapCase{7.25, 7, 7.25, 0.25}));

TEST_F(TimeCtrl, WithoutRemapTheFrameIsTheSnapshot) {
    mCTime.AnimInterp.mValue = 4;
    mCTime.mFrame = 10;
    mCTime.mInterpStep = 3;
    EXPECT_EQ(mCTime.GetRemappedIndex(-1), 10);
    // As a snapshot index a negative frame is raised to 0, unlike in GetDoubleIndex, which lets it
    // through.
    EXPECT_EQ(mCTime.GetRemappedIndex(-7), 0);
    // The second argument is the interpolation step, with -1 for the current one: 10 + 3 / 4 =
    // 10.75, and the explicit pair (4, 1) gives 4 + 1 / 4 = 4.25.
    EXPECT_DOUBLE_EQ(mCTime.GetRemappedIndexDouble(-1, -1), 10.75);
    EXPECT_DOUBLE_EQ(mCTime.GetRemappedIndexDouble(4, 1), 4.25);
    EXPECT_DOUBLE_EQ(mCTime.GetRemappedInterpStepDouble(-1, -1), 0.75);
    // With blur the fraction includes the sub-step offset, the fractional
    // index does not.
    mCTime.mCMotionBlur.mbMotionBlur = true;
    mCTime.mCMotionBlur.mBlurIndex = 2;
    EXPECT_DOUBLE_EQ(mCTime.GetRemappedIndexDouble(-1, -1), 10.75);
    // Blur index 2 shifts by 2 * 0.5 / 4 = 0.25 of a step, so the fraction is 3.25 / 4 = 0.8125.
    EXPECT_DOUBLE_EQ(mCTime.GetRemappedInterpStepDouble(-1, -1), (3 + 0.25) / 4);
}

TEST_F(TimeCtrl, KeyedRemapWithAndWithoutBlur) {
    SetLinearRemap(10.0);  // frame f of 100 maps to snapshot f / 10
    mCTime.AnimInterp.mValue = 4;
    mCTime.mFrame = 50;
    mCTime.mInterpStep = 2;
    EXPECT_EQ(mCTime.GetRemappedIndex(-1), 5);
    EXPECT_EQ(mCTime.GetRemappedIndex(57), 5) << "a given frame is taken at step 0";
    // Frame 50 at step 2 of 4 is t = 0.505, and the remap takes that to 5.05. The integer index
    // above cuts this down to 5, as it does 5.7 for frame 57.
    EXPECT_NEAR(mCTime.GetRemappedIndexDouble(-1, -1), 5.05, 1e-12);
    EXPECT_NEAR(mCTime.GetRemappedInterpStepDouble(-1, -1), 0.05, 1e-12);
    mCTime.mCMotionBlur.mbMotionBlur = true;
    mCTime.mCMotionBlur.mBlurIndex = 2;  // offset 0.25 steps
    // With a keyed remap the blur offset does enter the fractional index, because it shifts the
    // time at which the remap is evaluated: 50.5625 / 10 = 5.05625.
    EXPECT_NEAR(mCTime.GetRemappedIndexDouble(-1, -1), (50 + 2.25 / 4) / 10, 1e-12);
    // While blur is on, the expected fraction is the position inside the frame, (2 + 0.25) / 4 =
    // 0.5625, and not the 0.05625 left over from the remapped index.
    EXPECT_NEAR(mCTime.GetRemappedInterpStepDouble(-1, -1), 2.25 / 4, 1e-12);
    // The remap ends at t = 1: frames beyond the scene give the last value.
    EXPECT_EQ(mCTime.GetRemappedIndex(150), 10);
}

// ---------------------------------------------------------------- other queries

TEST_F(TimeCtrl, StepArithmetic) {
    mCTime.WAMin.mValue = 10;
    mCTime.AnimStep.mValue = 2;
    mCTime.AnimInterp.mValue = 3;
    // Images are counted from the work-area start: frame 16 is (16 - 10) / 2 = 3 animation steps
    // in, each with 3 interpolation steps, plus the current step 1, so 3 * 3 + 1 = 10.
    EXPECT_EQ(mCTime.GetOffsetForImgSeq(16, 1), 10);
    mCTime.AnimStep.mValue = 5;
    mCTime.MaxFrame.mValue = 9;
    // The nearest multiple of 5 to 8 is 10, which lies beyond the scene end 9, so the result drops
    // one whole step to 5. With the length 100 below, the same frame rounds to 10.
    EXPECT_EQ(mCTime.RoundFrame(8), 5);
    EXPECT_EQ(mCTime.RoundFrame(7), 5);
    mCTime.MaxFrame.mValue = 100;
    EXPECT_EQ(mCTime.RoundFrame(8), 10);
    EXPECT_EQ(mCTime.RoundFrame(5000), 100) << "lowered in whole steps, at once";
    // The upper bound of each range still belongs to it: 200 gives 1 and 201 gives 2, likewise at
    // 500 and 1000.
    for (auto [n, interval] : std::vector<std::pair<int, int>>{
             {0, 1}, {200, 1}, {201, 2}, {500, 2}, {501, 5}, {1000, 5}, {1001, 10}})
        EXPECT_EQ(TimeCtrl_cls::GetInterval(n), interval) << n;
    EXPECT_EQ(mCTime.GetExpectedPrefetchMax(), -1) << "nothing is loaded";
}

struct NextCase {
    // A start of -1 means the current frame, which the test sets to 42. n counts animation steps
    // of 5 frames, negative for backwards.
    int start, n;
    // clamp keeps the result inside the work area 10..90. Wrapping needs both the caller's
    // repeatArg and the model's own Repeat; with either one off, the move stops at the end.
    bool clamp, repeatArg, repeat;
    int expected;
};

class TimeCtrlNext : public TimeCtrl, public ::testing::WithParamInterface<NextCase> {};

TEST_P(TimeCtrlNext, CalcNextFrame) {
    const NextCase& c = GetParam();
    mCTime.AnimStep.mValue = 5;
    mCTime.WAMin.mValue = 10;
    mCTime.WAMax.mValue = 90;
    mCTime.Repeat.mValue = c.repeat;
    mCTime.mFrame = 42;
    EXPECT_EQ(mCTime.CalcNextFrame(c.start, c.n, c.clamp, c.repeatArg), c.expected);
}

// From 98 one step reaches 103, past the scene end: it wraps to frame 0, not to the work-area
// start 10, or stops at 100, or at 90 when clamped. Other results are cut toward zero to a
// multiple of 5. An unclamped move can thus end below the scene: 2 - 10 = -8 becomes -5, so a
// caller that doesn't clamp must expect negative frames.
INSTANTIATE_TEST_SUITE_P(Cases, TimeCtrlNext,
                         ::testing::Values(NextCase{98, 1, false, true, true, 0},
                                           NextCase{98, 1, false, true, false, 100},
                                           NextCase{98, 1, false, false, true, 100},
                                           NextCase{98, 1, true, true, false, 90},
                                           NextCase{-1, 1, false, true, false, 45},  // 47 down to 45
                                           NextCase{12, -1, true, true, false, 10},
                                           NextCase{3, -1, false, true, false, 0},  // -2 toward zero
                                           NextCase{2, -2, false, true, false, -5}));

// ---------------------------------------------------------------- area rules

TEST_F(TimeCtrl, ScenesGrowAndShrinkWithTheirAreas) {
    // The first length seen after start leaves ends at the default 100 alone.
    mCTime.SetMaxFrameNative(300);
    EXPECT_EQ(State(), "f=0 s=0 max=300 wa=0..100 aa=0..100 rep=0 step=1 interp=1 pre=3 play=0");
    mCTime.SetMaxFrameNative(100);
    mCTime.AAMax.mValue = 60;
    mCTime.SetMaxFrameNative(200);
    // WAMax stood at 100, the old length, so it moves along to 200. AAMax was set to 60, inside
    // the scene, and stays there.
    EXPECT_EQ(mCTime.WAMax.mValue, 200u) << "an end on the old length follows";
    EXPECT_EQ(mCTime.AAMax.mValue, 60u);
    mCTime.mFrame = 70;
    mCTime.SetMaxFrameNative(50);
    // A frame beyond the new length goes back to 0 and not to the new end: 70 does not fit into
    // 50. Both area ends, 200 and 60, are cut to 50.
    EXPECT_EQ(State(), "f=0 s=0 max=50 wa=0..50 aa=0..50 rep=0 step=1 interp=1 pre=3 play=0");
    EXPECT_EQ(Parameters_cls::msFrameNumber, 50);
    // A work area entirely beyond the new length shrinks to its end.
    mCTime.WAMin.mValue = 40;
    mCTime.AAMin.mValue = 45;
    mCTime.SetMaxFrameNative(30);
    EXPECT_EQ(State(), "f=0 s=0 max=30 wa=30..30 aa=30..30 rep=0 step=1 interp=1 pre=3 play=0");
}

TEST_F(TimeCtrl, CheckWorkingAreaOrdersAndClamps) {
    mCTime.WAMin.mValue = 80;
    mCTime.WAMax.mValue = 20;
    mCTime.AAMin.mValue = 10;
    mCTime.AAMax.mValue = 500;
    mCTime.AnimStep.mValue = 3;
    mCTime.mFrame = 95;
    // The swapped ends 80 and 20 are put in order before the frame is limited; otherwise there
    // would be no valid range to limit 95 to.
    EXPECT_EQ(mCTime.CheckWorkingArea(), 78);  // clamped to 80, down to a multiple of 3
    EXPECT_EQ(State(), "f=78 s=0 max=100 wa=20..80 aa=10..100 rep=0 step=3 interp=1 pre=3 play=0");
    mCTime.mFrame = 50;
    mCTime.SetWAInHere();
    EXPECT_EQ(mCTime.WAMin.mValue, 50u);
    EXPECT_EQ(mCTime.SetIndex(1000), 78) << "beyond the scene: the end, then the rules";
    int frame = 300, step = 2;
    // The frame and step go in by pointer, and the same rules apply: 300 is limited to the
    // work-area end 80 and lowered to 78. The step is cleared because it belonged to the frame
    // that was left.
    EXPECT_EQ(mCTime.AdjustFrameByRange(&frame, &step, 1, true, true), 78);
    EXPECT_EQ(step, 0);
    mCTime.mFrame = 10;
    mCTime.SetIndexWithinWA();
    // Frame 10 lies before the work area 50..80 and is moved to its start. The result is 50
    // although that is no multiple of the step 3, so this call does not round.
    EXPECT_EQ(mCTime.mFrame, 50);
}

TEST_F(TimeCtrl, WorkingAreaMembership) {
    mCTime.WAMin.mValue = 10;
    mCTime.WAMax.mValue = 50;
    for (auto [frame, inside] : std::vector<std::pair<int, bool>>{{9, false}, {10, true}, {50, true}, {51, false}})
        EXPECT_EQ(mCTime.IsWorkingArea(frame), inside) << frame;
    // The work area may reach past the scene when its end is set directly. Frame 101 is then
    // inside 10..200 but beyond the length 100, and playing must still stop.
    mCTime.WAMax.mValue = 200;
    EXPECT_FALSE(mCTime.IsPlayConditionSatisfied(101)) << "not beyond the scene";
}

// ---------------------------------------------------------------- motion blur

TEST_F(TimeCtrl, MotionBlurSubSteps) {
    MotionBlurCtrl_cls& blur = mCTime.mCMotionBlur;
    mCTime.mPlayDirection = 1;
    mCTime.BeginMotionBlur();
    EXPECT_TRUE(blur.mbMotionBlur);
    // Begin places the index one before the first sub-step, so that a loop can call Increment
    // first and land on 0.
    EXPECT_EQ(blur.mBlurIndex, -1);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        const bool wrapped = blur.Increment(1);
        seen.push_back(std::to_string(blur.mBlurIndex) + (wrapped ? "w" : "") +
                       (blur.IsInitBluring() ? "i" : "") + (blur.IsLastBluring() ? "l" : ""));
    }
    // The suffixes are w for a wrap reported by Increment, i for the first sub-step and l for the
    // last. With 4 sub-steps the fifth call wraps to 0, and its return value tells the caller that
    // one frame's set is complete.
    EXPECT_EQ(seen, (std::vector<std::string>{"0i", "1", "2", "3l", "0wi"}));
    // Each of the 4 sub-steps has the weight 1 / 4, so together they add up to one full image.
    EXPECT_DOUBLE_EQ(blur.GetAlpha(), 0.25);
    blur.mBlurIndex = 3;
    // The factor is index * blur factor / count: 3 * 0.5 / 4 = 0.375.
    EXPECT_DOUBLE_EQ(blur.GetFactor(), 0.375);

    // The direction has to be set before BeginMotionBlur, which picks the starting index from it.
    // Backwards it starts at the count, 4, and first and last change places: 3 opens the set and 0
    // closes it.
    mCTime.mPlayDirection = -1;
    mCTime.BeginMotionBlur();
    EXPECT_EQ(blur.mBlurIndex, 4);
    seen.clear();
    for (int i = 0; i < 5; ++i) {
        const bool wrapped = blur.Increment(-1);
        seen.push_back(std::to_string(blur.mBlurIndex) + (wrapped ? "w" : "") +
                       (blur.IsInitBluring() ? "i" : "") + (blur.IsLastBluring() ? "l" : ""));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3i", "2", "1", "0l", "3wi"}));
    blur.EndMotionBlur();
    // With blur ended, a frame counts as its own last sub-step, so code that waits for the last
    // one before it outputs an image also works without blur.
    EXPECT_TRUE(blur.IsLastBluring());
    EXPECT_TRUE(blur.IsOutputConditionOK());
}

// ---------------------------------------------------------------- snipping tags

TEST_F(TimeCtrl, SnippingTagsFindTheNeighbouringKeyFrames) {
    mCTime.EmptySnippingTag();
    // One tag per frame with both ends included, so a scene of length 100 needs 101 entries. The
    // tags below may only be set once the vector has this size.
    ASSERT_EQ(mCTime.mvbSnippingTag.size(), 101u);
    mCTime.mvbSnippingTag[20] = mCTime.mvbSnippingTag[60] = true;
    mCTime.mFrame = 20;
    // The search starts beside the current frame, so the tag on frame 20 itself is not found. With
    // no tag left in a direction, the answer is the scene end or frame 0.
    EXPECT_EQ(mCTime.GetSnipNext(), 60);
    EXPECT_EQ(mCTime.GetSnipPrev(), 0);
    mCTime.mFrame = 60;
    EXPECT_EQ(mCTime.GetSnipNext(), 100);
    EXPECT_EQ(mCTime.GetSnipPrev(), 20);
    // Frames beyond the tag vector count as untagged.
    mCTime.MaxFrame.mValue = 300;
    // Setting MaxFrame directly leaves the tag vector at 101 entries, so frame 250 lies outside it
    // and the search must check the size before it reads a tag.
    mCTime.mFrame = 250;
    EXPECT_EQ(mCTime.GetSnipNext(), 300);
    EXPECT_EQ(mCTime.GetSnipPrev(), 60);
    // Without a controller the update only resizes and clears.
    mCTime.UpdateSnippingTag();
    EXPECT_EQ(mCTime.mvbSnippingTag, std::vector<bool>(301, false));
}

// ---------------------------------------------------------------- undoable commands

struct CommandCase {
    const char* what;
    // Writes the model's fields directly instead of through commands, so that the state before the
    // command is not itself on the undo list.
    std::function<void(TimeCtrl_cls&)> setup;
    std::function<void(TimeCtrl_cls&)> action;
    std::string after;  // State() after the command
};

class TimeCtrlCommand : public TimeCtrl, public ::testing::WithParamInterface<CommandCase> {};

// Every command changes the state as stated, one undo gives back the state
// before it, one redo the state after it.
TEST_P(TimeCtrlCommand, UndoesAndRedoesInOneStep) {
    const CommandCase& c = GetParam();
    c.setup(mCTime);
    // Taken after the setup, since this is the state the single undo has to restore.
    const std::string before = State();
    const unsigned position = GCUndoList.GetPosition();
    c.action(mCTime);
    EXPECT_EQ(State(), c.after);
    // A block left open would swallow later commands into the same undo step, so each command must
    // close what it opens, also when it finds nothing to do.
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    // An expected state equal to the one before also demands an unchanged undo position.
    // SetFrameCommand and SetWAMinCommand push even without a change, so a no-change case for them
    // can't go into this table.
    if (c.after == before) {
        EXPECT_EQ(GCUndoList.GetPosition(), position) << "nothing is pushed";
        return;
    }
    // Only growth is required, because a command may push several items in a block. The one
    // UndoCurrent that follows must still take all of them back.
    ASSERT_GT(GCUndoList.GetPosition(), position);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), position);
    EXPECT_EQ(State(), before);
    GCUndoList.ExecCurrent();
    EXPECT_EQ(State(), c.after);
}

auto Frame(int frame) {
    // The frame is captured by value because the returned function is stored in kCommands and runs
    // long after this call has returned.
    return [frame](TimeCtrl_cls& t) { t.mFrame = frame; };
}

const CommandCase kCommands[] = {
    {"SetFrame", Frame(3), [](TimeCtrl_cls& t) { t.SetFrameCommand(42); },
     "f=42 s=0 max=100 wa=0..100 aa=0..100 rep=0 step=1 interp=1 pre=3 play=0"},
    {"SetInterpStep", Frame(3), [](TimeCtrl_cls& t) { t.SetInterpStepCommand(2); },
     "f=3 s=2 max=100 wa=0..100 aa=0..100 rep=0 step=1 interp=1 pre=3 play=0"},
    {"SetWAMin", Frame(3), [](TimeCtrl_cls& t) { t.SetWAMinCommand(10); },
     "f=3 s=0 max=100 wa=10..100 aa=0..100 rep=0 step=1 interp=1 pre=3 play=0"},
    {"SetWAMax", Frame(3), [](TimeCtrl_cls& t) { t.SetWAMaxCommand(t.mFrame, -1); },
     "f=3 s=0 max=100 wa=0..3 aa=0..100 rep=0 step=1 interp=1 pre=3 play=0"},
    {"SetAAMin", Frame(3), [](TimeCtrl_cls& t) { t.SetAAMinCommand(2); },
     "f=3 s=0 max=100 wa=0..100 aa=2..100 rep=0 step=1 interp=1 pre=3 play=0"},
    {"SetAAMax", Frame(3), [](TimeCtrl_cls& t) { t.SetAAMaxCommand(70); },
     "f=3 s=0 max=100 wa=0..100 aa=0..70 rep=0 step=1 interp=1 pre=3 play=0"},
    {"SetRepeat", Frame(3), [](TimeCtrl_cls& t) { t.SetRepeatCommand(5, 0); },
     "f=3 s=0 max=100 wa=0..100 aa=0..100 rep=1 step=1 interp=1 pre=3 play=0"},
    {"SetAnimInterp", Frame(3), [](TimeCtrl_cls& t) { t.SetAnimInterpCommand(4, 1); },
     "f=3 s=0 max=100 wa=0..100 aa=0..100 rep=0 step=1 interp=4 pre=3 play=0"},
    {"SetPrefetch", Frame(3), [](TimeCtrl_cls& t) { t.SetPrefetchCommand(9, 3); },
     "f=3 s=0 max=100 wa=0..100 aa=0..100 rep=0 step=1 interp=1 pre=9 play=0"},
    {"SetValue of kind 7", Frame(3), [](TimeCtrl_cls& t) { t.SetValueCommand(7, 6, 1); },
     "f=3 s=0 max=100 wa=0..100 aa=0..100 rep=0 step=6 interp=1 pre=3 play=0"},
    {"SetMaxFrame growing", Frame(3), [](TimeCtrl_cls& t) { t.SetMaxFrameCommand(250); },
     "f=3 s=0 max=250 wa=0..100 aa=0..100 rep=0 step=1 interp=1 pre=3 play=0"},
    {"SetMaxFrame cutting the areas and the frame",
     [](TimeCtrl_cls& t) {
         t.SetMaxFrameNative(100);  // the model has now seen the length 100
         // The work area 60..80 lies wholly beyond the new length 50 and shrinks to 50..50, the
         // active area is cut to 0..50, and frame 70 returns to 0. One undo must bring back all of
         // these together.
         t.WAMin.mValue = 60;
         t.WAMax.mValue = 80;
         t.mFrame = 70;
     },
     [](TimeCtrl_cls& t) { t.SetMaxFrameCommand(50); },
     "f=0 s=0 max=50 wa=50..50 aa=0..50 rep=0 step=1 interp=1 pre=3 play=0"},
    {"MoveFrame to the scene end",
     [](TimeCtrl_cls& t) {
         // 98 is deliberately no multiple of 5: a step leads to 103, which is held at the scene
         // end 100.
         t.AnimStep.mValue = 5;
         t.mFrame = 98;
     },
     [](TimeCtrl_cls& t) { t.MoveFrameCommand(1); },
     "f=100 s=0 max=100 wa=0..100 aa=0..100 rep=0 step=5 interp=1 pre=3 play=0"},
    {"MoveFrame wrapping with Repeat",
     [](TimeCtrl_cls& t) {
         t.AnimStep.mValue = 5;
         t.Repeat.mValue = true;
         t.mFrame = 98;
     },
     [](TimeCtrl_cls& t) { t.MoveFrameCommand(1); },
     "f=0 s=0 max=100 wa=0..100 aa=0..100 rep=1 step=5 interp=1 pre=3 play=0"},
    {"MoveFrame back at frame 0", Frame(0), [](TimeCtrl_cls& t) { t.MoveFrameCommand(-1); },
     "f=0 s=0 max=100 wa=0..100 aa=0..100 rep=0 step=1 interp=1 pre=3 play=0"},
    {"MoveInterpStep over the frame end",
     [](TimeCtrl_cls& t) {
         // Step 3 is the last of 4, so moving on resets the step to 0 and advances the frame by
         // AnimStep, from 10 to 12.
         t.AnimInterp.mValue = 4;
         t.AnimStep.mValue = 2;
         t.mFrame = 10;
         t.mInterpStep = 3;
     },
     [](TimeCtrl_cls& t) { t.MoveInterpStepCommand(1); },
     "f=12 s=0 max=100 wa=0..100 aa=0..100 rep=0 step=2 interp=4 pre=3 play=0"},
    {"MoveInterpStep back over the frame start",
     [](TimeCtrl_cls& t) {
         // The step is 0, so moving back borrows from the frame: 10 - 2 = 8, at that frame's last
         // step, 3.
         t.AnimInterp.mValue = 4;
         t.AnimStep.mValue = 2;
         t.mFrame = 10;
     },
     [](TimeCtrl_cls& t) { t.MoveInterpStepCommand(-1); },
     "f=8 s=3 max=100 wa=0..100 aa=0..100 rep=0 step=2 interp=4 pre=3 play=0"},
    {"MoveInterpStep back at the work-area start",
     [](TimeCtrl_cls& t) { t.AnimInterp.mValue = 4; },
     [](TimeCtrl_cls& t) { t.MoveInterpStepCommand(-1); },
     "f=0 s=0 max=100 wa=0..100 aa=0..100 rep=0 step=1 interp=4 pre=3 play=0"},
    {"MoveFrameLarge to the work-area start",
     [](TimeCtrl_cls& t) {
         t.WAMin.mValue = 10;
         t.mFrame = 40;
         // A step other than 0 shows that the jump clears it along with setting the frame.
         t.mInterpStep = 2;
     },
     [](TimeCtrl_cls& t) { t.MoveFrameCommandLarge(-1); },
     "f=10 s=0 max=100 wa=10..100 aa=0..100 rep=0 step=1 interp=1 pre=3 play=0"},
    {"MoveFrameLarge already there", Frame(100), [](TimeCtrl_cls& t) { t.MoveFrameCommandLarge(1); },
     "f=100 s=0 max=100 wa=0..100 aa=0..100 rep=0 step=1 interp=1 pre=3 play=0"},
    {"MoveFrameSnip to the next tag",
     [](TimeCtrl_cls& t) {
         t.EmptySnippingTag();
         t.mvbSnippingTag[20] = t.mvbSnippingTag[60] = true;
         t.mFrame = 20;
         t.mInterpStep = 1;
     },
     [](TimeCtrl_cls& t) { t.MoveFrameCommandSnip(1); },
     "f=60 s=0 max=100 wa=0..100 aa=0..100 rep=0 step=1 interp=1 pre=3 play=0"},
    {"MoveFrameSnip without an earlier tag", Frame(30), [](TimeCtrl_cls& t) { t.MoveFrameCommandSnip(-1); },
     "f=0 s=0 max=100 wa=0..100 aa=0..100 rep=0 step=1 interp=1 pre=3 play=0"},
    {"SetFrameFromDouble", [](TimeCtrl_cls& t) { t.MaxFrame.mValue = 3; },
     [](TimeCtrl_cls& t) { t.SetFrameFromDoubleCommand(0.333); },
     "f=1 s=0 max=3 wa=0..100 aa=0..100 rep=0 step=1 interp=1 pre=3 play=0"},
    {"SetAnimStep rounds the frame", Frame(37), [](TimeCtrl_cls& t) { t.SetAnimStepCommand(10, 1); },
     "f=40 s=0 max=100 wa=0..100 aa=0..100 rep=0 step=10 interp=1 pre=3 play=0"},
    {"ExpandAA zoom in", Frame(50), [](TimeCtrl_cls& t) { t.ExpandAACommand(true); },
     "f=50 s=0 max=100 wa=0..100 aa=25..75 rep=0 step=1 interp=1 pre=3 play=0"},
    {"ExpandAA zoom out",
     [](TimeCtrl_cls& t) {
         // Zooming out doubles the distance of each end from the current frame: 25 on either side
         // becomes 50, giving 0..100. Zooming in halves the distances.
         t.mFrame = 50;
         t.AAMin.mValue = 25;
         t.AAMax.mValue = 75;
     },
     [](TimeCtrl_cls& t) { t.ExpandAACommand(false); },
     "f=50 s=0 max=100 wa=0..100 aa=0..100 rep=0 step=1 interp=1 pre=3 play=0"},
    {"ExpandAA zoom out near the start",
     [](TimeCtrl_cls& t) {
         // The ends are handled separately: the left distance 10 becomes 20 and is cut off at 0,
         // the right distance 30 becomes 60 and gives 70. The part cut off on the left is not
         // added on the right.
         t.mFrame = 10;
         t.AAMax.mValue = 40;
     },
     [](TimeCtrl_cls& t) { t.ExpandAACommand(false); },
     "f=10 s=0 max=100 wa=0..100 aa=0..70 rep=0 step=1 interp=1 pre=3 play=0"},
    {"ExpandAA with nothing to zoom", [](TimeCtrl_cls& t) { t.AAMax.mValue = 0; },
     [](TimeCtrl_cls& t) { t.ExpandAACommand(true); },
     "f=0 s=0 max=100 wa=0..100 aa=0..0 rep=0 step=1 interp=1 pre=3 play=0"},
    {"StartPlay", Frame(5), [](TimeCtrl_cls& t) { t.StartPlayCommand(1); },
     "f=5 s=0 max=100 wa=0..100 aa=0..100 rep=0 step=1 interp=1 pre=3 play=1"},
};

INSTANTIATE_TEST_SUITE_P(All, TimeCtrlCommand, ::testing::ValuesIn(kCommands), [](const auto& info) {
    std::string name = info.param.what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST_F(TimeCtrl, CommandsThatMoveFrameAndStepSetTheStepFirst) {
    mCTime.AnimInterp.mValue = 4;
    mCTime.mFrame = 10;
    mCTime.mInterpStep = 3;
    // The list is shared, so only entries from this index on belong to the command under test.
    const size_t first = GCUndoList.GetSize();
    mCTime.MoveInterpStepCommand(1);
    std::vector<int> kinds;
    for (size_t i = first; i < GCUndoList.GetSize(); ++i) {
        CommandItem_cls* c = GCUndoList.GetPCDoCommand(i);
        if (auto* v = dynamic_cast<CommandSetTimeCtrlValue_cls*>(c))
            kinds.push_back(v->mKind);
        else
            EXPECT_EQ(c->mStrName, "") << "blocks carry the empty name";
    }
    // Kind 1 is the step and kind 0 the frame. In the other order the frame setter would still see
    // the old step 3 and publish 11.75 / 100 = 0.1175 instead of 0.11.
    EXPECT_EQ(kinds, (std::vector<int>{1, 0}));
    // The frame setter publishes the time of both.
    EXPECT_DOUBLE_EQ(Parameters_cls::msCurrentDoubleIndex, 0.11);
}

TEST_F(TimeCtrl, OnlyTheFrameSetterPublishesTheTime) {
    mCTime.AnimInterp.mValue = 2;
    mCTime.SetFrameCommand(20);
    EXPECT_DOUBLE_EQ(Parameters_cls::msCurrentDoubleIndex, 0.2);
    mCTime.SetInterpStepCommand(1);
    // Frame 20 at step 1 of 2 would be 0.205, but setting the step alone leaves the published time
    // as it was. Code that changes both must therefore set the frame last.
    EXPECT_DOUBLE_EQ(Parameters_cls::msCurrentDoubleIndex, 0.2);
    GCUndoList.UndoCurrent();
    // The first undo takes back the step, the second the frame. Only the second runs the frame
    // setter, which publishes 0 again.
    GCUndoList.UndoCurrent();
    EXPECT_DOUBLE_EQ(Parameters_cls::msCurrentDoubleIndex, 0.0);
    // Steps per frame also set the key resolution.
    mCTime.SetAnimInterpCommand(4, 2);
    EXPECT_EQ(Parameters_cls::msAnimInterp, 4);
    // The key resolution is the length of one interpolation step in normalised time: 1 / 100 / 4 =
    // 0.0025.
    EXPECT_DOUBLE_EQ(Parameters_cls::msResolution, 1.0 / 100 / 4);
}

TEST_F(TimeCtrl, SingleValueCommandsPushEvenWithoutAChange) {
    const unsigned position = GCUndoList.GetPosition();
    mCTime.SetFrameCommand(0);
    mCTime.SetWAMinCommand(0);
    // Both values were already 0, yet each call adds an undo entry. Callers that don't want empty
    // undo steps have to compare the values first.
    EXPECT_EQ(GCUndoList.GetPosition(), position + 2);
    // A kind no setter has changes nothing.
    const std::string before = State();
    mCTime.SetValueCommand(11, 5, 0);
    EXPECT_EQ(State(), before);
}

}  // namespace
