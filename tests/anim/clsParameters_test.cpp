// Animated scalars: evaluation for every key type, periodic values, slopes,
// sorting, resolution and quantising, the key queries and the selection.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "anim/ParamTestSupport.h"
#include "anim/clsParameters.h"

using K = KeyFrame_cls;
using ParamTest::MakeParam;

namespace {
// The types differ in where the slope comes from: AdjustAutoControl computes D1 for HA and HS, and
// HS scales it by D2, while other keys keep the D1 they were given. An unknown type is evaluated
// like L.
constexpr unsigned L = K::INTERP_LINEAR;
constexpr unsigned HA = K::INTERP_HERMITE_AUTO;
constexpr unsigned HS = K::INTERP_HERMITE_SEMIAUTO;
constexpr unsigned HM = K::INTERP_HERMITE;
constexpr unsigned ST = K::INTERP_STEP;

// Time, frame number and resolution are static members shared by all parameters, and several tests
// change them. The others expect a resolution of 0.01 at their start, so a key reaches 0.005 to
// either side.
class Param : public ParamTest::Fixture {};
}  // namespace

TEST_F(Param, ConstructionDefaults) {
    Parameters_cls p("Time Remap Time", "Time", 0x9006, false);
    EXPECT_EQ(p.mStrID, "Time Remap Time");
    EXPECT_EQ(p.mStrLabel, "Time");
    EXPECT_EQ(p.mUpdateBit, 0x9006);
    ASSERT_EQ(p.GetKeyNumber(), 1);
    EXPECT_EQ(p.mVCKeyFrame[0].mType, L);
    EXPECT_EQ(p.mVCKeyFrame[0].mPosition, 0.0);
    EXPECT_EQ(p.mVCKeyFrame[0].mValue, 0.0);
    EXPECT_EQ(p.mpCParent, nullptr);
    EXPECT_EQ(p.mpCParamTL, nullptr);
    EXPECT_EQ(p.mChangeCounter, 0);
    EXPECT_EQ(p.mCurrentValue, 0.0);
    // The settings list writes the two members of the parameter itself, which is why copying needs
    // the care tested next.
    EXPECT_EQ(p.mCConfItemList.SerializeAll(), "timeDepend=0\nperiodic=0\n");
    EXPECT_EQ(Parameters_cls("a", "b", 0, true).mCConfItemList.SerializeAll(),
              "timeDepend=1\nperiodic=0\n");
}

// The list refers to the setting members, so a plain memberwise copy would leave the new list
// pointing at the items of the source. Each way of copying is therefore followed by a change to
// the copy and a look at its written settings.
TEST_F(Param, CopiesOwnTheirSettingsList) {
    Parameters_cls a = MakeParam({K(0, L, 1), K(1, L, 3)}, true, 360);
    a.mChangeCounter = 4;
    Parameters_cls b(a);
    EXPECT_EQ(ParamTest::State(b), ParamTest::State(a));
    EXPECT_EQ(b.mChangeCounter, 4);
    b.mCPeriodic.mValue = 90;  // b's list must write b's item
    EXPECT_EQ(b.mCConfItemList.SerializeAll(), "timeDepend=1\nperiodic=90\n");
    EXPECT_EQ(a.mCConfItemList.SerializeAll(), "timeDepend=1\nperiodic=360\n");
    Parameters_cls c;
    c = a;
    c.mCTimeDepend.mValue = false;
    EXPECT_EQ(c.mCConfItemList.SerializeAll(), "timeDepend=0\nperiodic=360\n");

    Parameters_cls d("other", "Y", 1, false);
    d.mChangeCounter = 9;
    // CopyFromP takes over keys and settings like an assignment, but the target keeps its own
    // change counter, whereas the copy constructor above carried the 4 along.
    d.CopyFromP(&a);
    EXPECT_EQ(ParamTest::State(d), ParamTest::State(a));
    EXPECT_EQ(d.mChangeCounter, 9) << "the counter stays";
    EXPECT_EQ(d.mCConfItemList.SerializeAll(), "timeDepend=1\nperiodic=360\n");
}

// ---------------------------------------------------------------- evaluation table

struct EvalCase {
    const char* what;
    std::vector<K> keys;
    bool timeDepend;
    // Only a period above 0 makes the values periodic; 0 and negative numbers switch it off.
    int period;
    double t;
    // With wrap the time is folded into 0 to 1, so 1.25 is read at 0.25 and -0.25 at 0.75. Exactly
    // 1 stays 1, otherwise the last key could not be reached. Without wrap, times outside the keys
    // hold the nearest end value.
    bool wrap;
    double expected;
};

TEST_F(Param, EvaluationTable) {
    const std::vector<K> lin = {K(0, L, 0), K(1, L, 10)};
    // The automatic slopes are 20, 0 and -20. Halfway through the first segment, with slope 20 *
    // 0.5 = 10 per segment, the curve gives 5 + 0.125 * 10 = 6.25; a straight line would give 5.
    const std::vector<K> auto3 = {K(0, HA, 0), K(0.5, HA, 10), K(1, HA, 0)};
    // In the periodic rows the second key is first moved to the image nearest the first: 1090
    // becomes 10, so the middle is 5. Halfway through a Hermite segment the left slope counts
    // 0.125 and the right one -0.125, each times the segment length, so a right D1 of 8 between
    // two zeros gives -1.
    const EvalCase cases[] = {
        {"linear middle", lin, true, 0, 0.5, false, 5},
        {"within half a resolution below the last key", lin, true, 0, 0.996, false, 10},
        {"before the first key", lin, true, 0, -0.5, false, 0},
        {"after the last key", lin, true, 0, 1.5, false, 10},
        {"wrap 1.25", lin, true, 0, 1.25, true, 2.5},
        {"wrap -0.25", lin, true, 0, -0.25, true, 7.5},
        {"wrap keeps 1", lin, true, 0, 1.0, true, 10},
        {"constant", lin, false, 0, 0.5, false, 0},
        {"constant late", lin, false, 0, 0.99, false, 0},
        {"periodic 350 -> 10", {K(0, L, 350), K(1, L, 10)}, true, 360, 0.5, false, 360},
        {"periodic 10 -> 350", {K(0, L, 10), K(1, L, 350)}, true, 360, 0.5, false, 0},
        {"periodic tie takes the lower image", {K(0, L, 0), K(1, L, 180)}, true, 360, 0.5, false, -90},
        {"periodic tie takes the upper image", {K(0, L, 180), K(1, L, 0)}, true, 360, 0.5, false, 270},
        {"periodic several periods away", {K(0, L, 0), K(1, L, 1090)}, true, 360, 0.5, false, 5},
        {"not periodic 350 -> 10", {K(0, L, 350), K(1, L, 10)}, true, 0, 0.5, false, 180},
        {"negative period means not periodic", {K(0, L, 350), K(1, L, 10)}, true, -360, 0.5, false, 180},
        {"hermite auto", auto3, true, 0, 0.25, false, 6.25},
        {"hermite auto symmetric", auto3, true, 0, 0.75, false, 6.25},
        {"hermite auto at key", auto3, true, 0, 0.5, false, 10},
        {"manual hermite uses D1", {K(0, HM, 0, 4), K(1, L, 0)}, true, 0, 0.5, false, 0.5},
        {"semi-auto D2 0 is flat", {K(0, HS, 0, 0, 0), K(1, L, 10)}, true, 0, 0.5, false, 5},
        {"semi-auto D2 2 doubles the slope", {K(0, HS, 0, 0, 2), K(1, L, 10)}, true, 0, 0.5, false, 7.5},
        {"right key's D1 used whatever its type", {K(0, HM, 0, 0), K(1, L, 0, 8)}, true, 0, 0.5, false, -1.0},
        {"periodic hermite", {K(0, HM, 350, 0), K(1, HM, 10, 0)}, true, 360, 0.5, false, 360},
        {"step holds", {K(0, ST, 1), K(1, L, 5)}, true, 0, 0.9, false, 1},
        {"step until res/2 before the next key", {K(0, ST, 1), K(1, L, 5)}, true, 0, 0.994, false, 1},
        {"unknown code evaluates linear", {K(0, 7, 0), K(1, L, 10)}, true, 0, 0.3, false, 3},
        {"no keys", {}, true, 0, 0.5, false, 0},
        {"one key", {K(0.5, L, 4)}, true, 0, 0.9, false, 4},
    };
    for (const EvalCase& c : cases) {
        SCOPED_TRACE(c.what);
        Parameters_cls p("G X", "X", 0, c.timeDepend);
        // The keys are assigned directly, past any sorting or slope calculation, so
        // AdjustAutoControl must run after both the keys and the period are set.
        p.mVCKeyFrame = c.keys;
        p.SetPeriod(c.period);
        p.AdjustAutoControl();
        // GetInterpolatedValue stores what it returns, CalcValue only returns it; both must agree.
        // It has to run first for the check of mCurrentValue to mean anything.
        EXPECT_NEAR(p.GetInterpolatedValue(c.t, -1, c.wrap), c.expected, 1e-12);
        EXPECT_NEAR(p.mCurrentValue, c.expected, 1e-12) << "stored as the current value";
        EXPECT_NEAR(p.CalcValue(c.t, -1, c.wrap), c.expected, 1e-12);
    }
}

TEST_F(Param, KeyOwnsHalfAResolutionBeforeIt) {
    // (0, 1, STEP), (0.5, 5, LINEAR), (1, 9): just before 0.495 the step
    // holds, from 0.495 the linear segment of key 1 runs with a negative
    // fraction.
    Parameters_cls p = MakeParam({K(0, ST, 1), K(0.5, L, 5), K(1, L, 9)});
    // The window of the key at 0.5 begins at 0.5 - 0.01/2 = 0.495, so this time still belongs to
    // the step.
    EXPECT_EQ(p.GetInterpolatedValue(0.4949, -1, false), 1);
    // The fraction is (0.4951 - 0.5) / 0.5 = -0.0098, which puts the value slightly below the
    // key's 5, at 4.9608.
    EXPECT_NEAR(p.GetInterpolatedValue(0.4951, -1, false), 5 + (0.4951 - 0.5) / 0.5 * 4, 1e-12);
    // With this resolution the window begins only at 0.49995, and the same time falls back to the
    // step segment.
    EXPECT_NEAR(p.GetInterpolatedValue(0.4951, 0.0001, false), 1, 1e-12) << "a finer resolution";
}

TEST_F(Param, MinusOneMeansCurrentTimeAndResolution) {
    Parameters_cls p = MakeParam({K(0, L, 0), K(1, L, 10)});
    // The default arguments are -1, which selects this shared time and the shared resolution.
    Parameters_cls::msCurrentDoubleIndex = 0.3;
    EXPECT_DOUBLE_EQ(p.GetInterpolatedValue(), 3);
    Parameters_cls::SetFrameNumber(10, 1);  // resolution 0.1
    // Half of the resolution 0.1 is 0.05, so the last key already takes effect from 0.95.
    EXPECT_EQ(p.GetInterpolatedValue(0.96, -1, false), 10);
}

TEST_F(Param, SegmentFunctionsStoreTheCurrentValue) {
    Parameters_cls p = MakeParam({K(0, HA, 0), K(0.5, HA, 10), K(1, HA, 0)});
    // The first argument is the fraction within the segment, not a time; the second is the index
    // of the key where the segment begins. The caller must have found both.
    EXPECT_DOUBLE_EQ(p.CalcInterpolateHermite(0.5, 0), 6.25);
    EXPECT_DOUBLE_EQ(p.mCurrentValue, 6.25);
    EXPECT_DOUBLE_EQ(p.CalcInterpolateLinear(0.5, 1), 5);
    EXPECT_DOUBLE_EQ(p.mCurrentValue, 5);
    // A step ignores the fraction and returns the value of key 1, even close to the next key.
    EXPECT_DOUBLE_EQ(p.CalcInterpolateStep(0.9, 1), 10);
    EXPECT_DOUBLE_EQ(p.mCurrentValue, 10);
}

TEST_F(Param, PeriodicImage) {
    // The second value is shifted by whole periods until it lies as near as possible to the first:
    // 370 is 20 away from 350, while 10 is 340 away.
    EXPECT_EQ(Parameters_cls::GetValue1Periodic(350, 10, 360), 370);
    EXPECT_EQ(Parameters_cls::GetValue1Periodic(10, 350, 360), -10);
    // When two images are equally far, the one that was not passed in wins: 180 becomes -180 here,
    // and 0 becomes 360 in the next line. The direction of a half turn depends on this choice.
    EXPECT_EQ(Parameters_cls::GetValue1Periodic(0, 180, 360), -180);
    EXPECT_EQ(Parameters_cls::GetValue1Periodic(180, 0, 360), 360);
    EXPECT_EQ(Parameters_cls::GetValue1Periodic(5, 5, 360), 5);
    // These values are 20 periods away and must come back to the nearest image, not just one
    // period closer.
    EXPECT_EQ(Parameters_cls::GetValue1Periodic(0, 7200 + 30, 360), 30);
    EXPECT_EQ(Parameters_cls::GetValue1Periodic(0, -7200 - 30, 360), -30);
    EXPECT_EQ(Parameters_cls::GetValue1Periodic(350, 10, 0), 10);
    EXPECT_EQ(Parameters_cls::GetValue1Periodic(350, 10, -360), 10) << "must not loop";
    // At this size a double cannot represent a step of 360, so a loop that subtracts one period at
    // a time would never end.
    EXPECT_TRUE(std::isfinite(Parameters_cls::GetValue1Periodic(0, 1e300, 360))) << "huge values finish";
}

TEST_F(Param, IsValueChangedLeavesTheCurrentValue) {
    Parameters_cls p = MakeParam({K(0, L, 0), K(1, L, 10)});
    // The stored value matches the curve at 0.5, while the curve gives 6 at 0.6. The comparison
    // must not store its result, or a second query would compare with the wrong value.
    p.mCurrentValue = 5;
    EXPECT_FALSE(p.IsValueChanged(0.5));
    EXPECT_TRUE(p.IsValueChanged(0.6));
    EXPECT_EQ(p.mCurrentValue, 5);
    // As a constant the parameter is compared through its first value 0. As an animated one it
    // would give 7 at 0.7 and report a change.
    p.mCTimeDepend.mValue = false;
    p.mCurrentValue = 0;
    EXPECT_FALSE(p.IsValueChanged(0.7)) << "a constant compares with the value at 0";
}

// ---------------------------------------------------------------- slopes and order

TEST_F(Param, AutomaticSlopes) {
    // The end keys use the difference to their only neighbour, (10 - 0) / 0.5 = 20 and (0 - 10) /
    // 0.5 = -20. The middle key uses the keys on both sides, (0 - 0) / 1 = 0, which makes the peak
    // flat.
    Parameters_cls p = MakeParam({K(0, HA, 0), K(0.5, HA, 10), K(1, HA, 0)});
    EXPECT_DOUBLE_EQ(p.mVCKeyFrame[0].mD1, 20);
    EXPECT_DOUBLE_EQ(p.mVCKeyFrame[1].mD1, 0);
    EXPECT_DOUBLE_EQ(p.mVCKeyFrame[2].mD1, -20);

    // Only types 1 and 2 are recomputed; two keys get the same slope.
    Parameters_cls q = MakeParam({K(0, HS, 0, 9, 2), K(0.25, L, 1, 9), K(0.5, HM, 2, 9), K(1, ST, 3, 9)});
    EXPECT_DOUBLE_EQ(q.mVCKeyFrame[0].mD1, 4);
    EXPECT_DOUBLE_EQ(q.GetHermiteVelocity(0), 8);
    EXPECT_EQ(q.mVCKeyFrame[1].mD1, 9);
    EXPECT_EQ(q.mVCKeyFrame[2].mD1, 9);
    EXPECT_EQ(q.mVCKeyFrame[3].mD1, 9);
    Parameters_cls two = MakeParam({K(0, HA, 0), K(0.5, HA, 1)});
    EXPECT_DOUBLE_EQ(two.mVCKeyFrame[0].mD1, 2);
    EXPECT_DOUBLE_EQ(two.mVCKeyFrame[1].mD1, 2);

    // Periodic differences; equal positions give 0 instead of a division by 0.
    Parameters_cls per = MakeParam({K(0, HA, 350), K(1, HA, 10)}, true, 360);
    EXPECT_DOUBLE_EQ(per.mVCKeyFrame[0].mD1, 20);
    // Both keys lie at the same place, so no slope can be formed. Evaluation behind them takes the
    // value of the later key in the list.
    Parameters_cls same = MakeParam({K(0.5, HA, 0), K(0.5, HA, 10)});
    EXPECT_EQ(same.mVCKeyFrame[0].mD1, 0);
    EXPECT_EQ(same.mVCKeyFrame[1].mD1, 0);
    EXPECT_EQ(same.GetInterpolatedValue(0.7, -1, false), 10);
}

TEST_F(Param, CalcVelocity) {
    Parameters_cls p = MakeParam({K(0, L, 0), K(0.5, L, 10), K(1, L, 0)});
    // Equal indices and indices outside the list give 0, so callers can ask for the neighbours of
    // an end key without testing first.
    EXPECT_EQ(p.CalcVelocity(0, 0), 0);
    EXPECT_EQ(p.CalcVelocity(-1, 1), 0);
    EXPECT_EQ(p.CalcVelocity(1, -1), 0);
    EXPECT_DOUBLE_EQ(p.CalcVelocity(0, 1), 20);
    // Exchanging the two keys changes the sign of both differences, so the slope stays (10 - 0) /
    // (0.5 - 1) = -20.
    EXPECT_DOUBLE_EQ(p.CalcVelocity(2, 1), -20);
}

TEST_F(Param, SortIsStable) {
    // Two keys share position 0.5 and differ only in value, 1 before 3, which makes a change of
    // their order visible. Keeping it matters because the later of two such keys determines the
    // value behind them.
    Parameters_cls p = MakeParam({K(0.5, L, 1), K(0.2, L, 2), K(0.5, L, 3), K(0.1, L, 4)});
    p.SortKey();
    std::vector<double> values;
    for (const K& k : p.mVCKeyFrame) values.push_back(k.mValue);
    EXPECT_EQ(ParamTest::Positions(p), (std::vector<double>{0.1, 0.2, 0.5, 0.5}));
    EXPECT_EQ(values, (std::vector<double>{4, 2, 1, 3}));
}

// ---------------------------------------------------------------- resolution

TEST_F(Param, FrameNumberAndQuantize) {
    // The resolution is one over frames times the second argument: 1 / (50 * 2) = 0.01.
    Parameters_cls::SetFrameNumber(50, 2);
    EXPECT_EQ(Parameters_cls::msFrameNumber, 50);
    EXPECT_EQ(Parameters_cls::msAnimInterp, 2);
    EXPECT_DOUBLE_EQ(Parameters_cls::msResolution, 0.01);
    // Without frames the resolution becomes 1 instead of the result of a division by zero.
    Parameters_cls::SetFrameNumber(0, 1);
    EXPECT_EQ(Parameters_cls::msResolution, 1);
    Parameters_cls::SetFrameNumber(100, 1);

    // Half a step is added before cutting off the fraction: 12.5 + 0.5 gives 13 and 12.4 + 0.5
    // gives 12. For the negative value below, -12.6 + 0.5 = -12.1 is cut to -12, so negative input
    // is not rounded to the nearest step.
    EXPECT_DOUBLE_EQ(Parameters_cls::Quantize(0.125, 100), 0.13);
    EXPECT_DOUBLE_EQ(Parameters_cls::Quantize(0.124, 100), 0.12);
    EXPECT_EQ(Parameters_cls::Quantize(0.7, 0), 0);
    EXPECT_DOUBLE_EQ(Parameters_cls::Quantize(0.126), 0.13) << "unsigned -1: msFrameNumber";
    EXPECT_DOUBLE_EQ(Parameters_cls::Quantize(-0.126, 100), -0.12) << "toward zero";
    Parameters_cls::SetFrameNumber(0, 1);
    EXPECT_EQ(Parameters_cls::Quantize(0.5), 0);
}

TEST_F(Param, ResolutionOneMakesEveryKeyLieEverywhere) {
    Parameters_cls::SetFrameNumber(0, 1);
    // Half of the resolution 1 is 0.5: the time 0.7 is 0.4 away from the key and counts as lying
    // on it, 0.9 is 0.6 away and does not.
    Parameters_cls p = MakeParam({K(0.3, L, 1)});
    EXPECT_TRUE(p.IsKeyFrame(0.7, -1));
    EXPECT_FALSE(p.IsKeyFrame(0.9, -1));
}

// ---------------------------------------------------------------- queries

TEST_F(Param, KeyQueries) {
    Parameters_cls p = MakeParam({K(0.2, L, 1, 0.5, 0.25), K(0.4, ST, 2), K(0.6, HA, 3)});
    // A time counts as a key when it is less than half the resolution away, 0.005 here, so 0.2049
    // is inside and 0.2051 outside.
    EXPECT_TRUE(p.IsKeyFrame(0.204));
    EXPECT_TRUE(p.IsKeyFrame(0.2049));
    EXPECT_TRUE(p.IsKeyFrame(0.1951));
    EXPECT_FALSE(p.IsKeyFrame(0.2051));
    EXPECT_FALSE(p.IsKeyFrame(0.19));
    EXPECT_FALSE(p.IsKeyFrame(0.3));

    EXPECT_DOUBLE_EQ(p.GetNextKeyPosDoubleIndex(0.2), 0.4);
    EXPECT_DOUBLE_EQ(p.GetNextKeyPosDoubleIndex(0.7), 0.6) << "last key when none follows";
    EXPECT_DOUBLE_EQ(p.GetPrevKeyPosDoubleIndex(0.4), 0.2);
    // The two directions end differently: without a following key the last key's position is
    // returned, without a preceding one the result is 0 and not the first key's position.
    EXPECT_EQ(p.GetPrevKeyPosDoubleIndex(0.1), 0);

    EXPECT_EQ(p.GetKeyFrameIndexFromDouble(0.4), 1);
    // The last argument decides what happens between keys: false demands a hit and gives -1, true
    // takes the key before the time. Before the first key, true still gives index 0.
    EXPECT_EQ(p.GetKeyFrameIndexFromDouble(0.3, -1, false), -1);
    EXPECT_EQ(p.GetKeyFrameIndexFromDouble(0.3, -1, true), 0);
    EXPECT_EQ(p.GetKeyFrameIndexFromDouble(0.5, -1, true), 1);
    EXPECT_EQ(p.GetKeyFrameIndexFromDouble(0.1, -1, true), 0);
    EXPECT_EQ(p.GetKeyFrameIndexFromDouble(0.9, -1, true), 2);
    Parameters_cls::msCurrentDoubleIndex = 0.6;
    EXPECT_EQ(p.GetKeyFrameIndexFromDouble(-1), 2);

    // The result is the number of keys lying before the time, so inserting there keeps the list
    // sorted; 3 means appending.
    EXPECT_EQ(p.GetKeyFrameIndexToInsert(0.3), 1);
    EXPECT_EQ(p.GetKeyFrameIndexToInsert(0.9), 3);
    EXPECT_EQ(p.GetKeyFrameIndexToInsert(0.0), 0);

    // The search stays inside the list: beyond the last key it returns the last index, before the
    // first it returns 0. From a time between keys, -1 and +1 give the keys on either side.
    EXPECT_EQ(p.GetAdjacentKey(0.4, -1), 0);
    EXPECT_EQ(p.GetAdjacentKey(0.4, +1), 2);
    EXPECT_EQ(p.GetAdjacentKey(0.6, +1), 2);
    EXPECT_EQ(p.GetAdjacentKey(0.2, -1), 0);
    EXPECT_EQ(p.GetAdjacentKey(0.3, -1), 0);
    EXPECT_EQ(p.GetAdjacentKey(0.3, +1), 1);
    EXPECT_EQ(p.GetAdjacentKey(0.1, -1), 0);
    EXPECT_EQ(p.GetAdjacentKey(0.9, +1), 2);
    EXPECT_EQ(p.GetAdjacentKey(0.5, 0), 0);

    // The type comes from the key that governs the segment, which is the one at or before the
    // time. Times before the first key use the first key's type.
    EXPECT_EQ(p.GetInterpTypeFromDouble(0.4), ST);
    EXPECT_EQ(p.GetInterpTypeFromDouble(0.1), L);
    EXPECT_EQ(p.GetInterpTypeFromDouble(0.5), ST);
    EXPECT_EQ(p.GetInterpTypeFromDouble(0.9), HA);

    EXPECT_DOUBLE_EQ(p.GetKeyFrameDoubleIndex(0), 0.2);
    // An index outside the list gives -1 for a position but -9999 for value and slopes. Since
    // -9999 may also be a real value, the index has to be checked by the caller.
    EXPECT_EQ(p.GetKeyFrameDoubleIndex(3), -1);
    EXPECT_EQ(p.GetKeyFrameValue(1), 2);
    EXPECT_EQ(p.GetKeyFrameValue(3), -9999);
    EXPECT_EQ(p.GetKeyFrameValueD1(0), 0.5);
    EXPECT_EQ(p.GetKeyFrameValueD1(5), -9999);
    EXPECT_EQ(p.GetKeyFrameValueD2(0), 0.25);
    EXPECT_EQ(p.GetKeyFrameValueD2(3), -9999);
}

TEST_F(Param, QueriesWithoutKeys) {
    Parameters_cls p = MakeParam({});
    EXPECT_EQ(p.GetKeyNumber(), 0);
    EXPECT_EQ(p.GetInterpolatedValue(0.5, -1, false), 0);
    EXPECT_EQ(p.GetInterpTypeFromDouble(0.5), 0u);
    EXPECT_EQ(p.GetKeyFrameIndexFromDouble(0.5, -1, true), -1);
    EXPECT_EQ(p.GetKeyFrameIndexToInsert(0.5), 0);
    EXPECT_EQ(p.GetNextKeyPosDoubleIndex(0.5), 0);
    EXPECT_EQ(p.GetPrevKeyPosDoubleIndex(0.5), 0);
    // Without keys neither 0 nor the -1 in the next line is a usable index, so callers must test
    // the number of keys before using the result.
    EXPECT_EQ(p.GetAdjacentKey(0.5, -1), 0);
    EXPECT_EQ(p.GetAdjacentKey(0.5, +1), -1);
    EXPECT_FALSE(p.IsKeyFrame(0.5));
    EXPECT_EQ(p.GetSelectedKeyIndex(), -1);
}

TEST_F(Param, ConstantParameterHasAKeyEverywhere) {
    // The second key shows that a constant uses only the first one. IsKeyFrame is true at any time
    // then, even far from both positions.
    Parameters_cls p = MakeParam({K(0, L, 0), K(1, L, 10)}, false);
    for (double t : {0.0, 0.33, 0.5, 1.0}) {
        EXPECT_TRUE(p.IsKeyFrame(t));
        EXPECT_EQ(p.GetInterpolatedValue(t, -1, false), 0);
    }
}

TEST_F(Param, SetKeyToValueAt) {
    Parameters_cls p = MakeParam({K(0.2, HA, 0), K(0.6, ST, 4), K(1, L, 8)});
    // All fields start with values that must not survive, so a field left untouched would be
    // noticed.
    K key(0.9, 3, 99, 99, 99, true);
    p.SetKeyToValueAt(key, 0.4);
    EXPECT_EQ(key.mPosition, 0.4);
    EXPECT_EQ(key.mType, HA);
    EXPECT_DOUBLE_EQ(key.mValue, p.CalcValue(0.4, -1, false));
    EXPECT_DOUBLE_EQ(p.mCurrentValue, key.mValue);
    // The neighbours are the keys at 0.2 and 0.6, so the slope is (4 - 0) / (0.6 - 0.2) = 10. The
    // type comes from the key before, which is automatic.
    EXPECT_DOUBLE_EQ(key.mD1, 10) << "slope from the key before to the key after";
    EXPECT_EQ(key.mD2, 0);
    EXPECT_FALSE(key.mbSelected);
}

TEST_F(Param, SnippingTags) {
    Parameters_cls p = MakeParam({K(0.2, L, 0), K(0.3995, L, 0), K(0.6, L, 1)});
    // With 100 frames the keys fall on 20, on 39.95 rounded to 40, and on 60. The last lies
    // outside the 50 tags and must be skipped without writing past the end.
    std::vector<bool> tags(50, false);
    p.CheckSnippingTag(&tags);
    for (size_t i = 0; i < tags.size(); ++i) EXPECT_EQ(tags[i], i == 20 || i == 40) << i;
}

TEST_F(Param, SelectedCounts) {
    Parameters_cls p = MakeParam({K(0.2, L, 0), K(0.4, L, 0, 0, 0, true), K(0.6, L, 1, 0, 0, true)});
    EXPECT_EQ(p.GetSelectedKeyNum(), 2);
    // Keys 1 and 2 are both selected; the index returned is that of the first.
    EXPECT_EQ(p.GetSelectedKeyIndex(), 1);
}

// ---------------------------------------------------------------- selection

namespace {
// Copies the selection flags in key order, so one comparison covers every key, including those a
// call should have left alone.
std::vector<bool> Marks(const Parameters_cls& p) {
    std::vector<bool> v;
    for (const K& k : p.mVCKeyFrame) v.push_back(k.mbSelected);
    return v;
}
}  // namespace

TEST_F(Param, SelectKeyFrame) {
    Parameters_cls p = MakeParam({K(0.2, L, 0, 0, 0, true), K(0.4, L, 1), K(0.6, L, 2, 0, 0, true)});
    // The key at 0.6 is already part of the selection, so both marks stay.
    p.SelectKeyFrame(0.6, 0.01, false, true);
    EXPECT_EQ(Marks(p), (std::vector<bool>{true, false, true})) << "an already selected key keeps the selection";
    // 0.401 hits the key at 0.4 because the second argument allows a distance of 0.01.
    p.SelectKeyFrame(0.401, 0.01, false, true);
    EXPECT_EQ(Marks(p), (std::vector<bool>{false, true, false})) << "a new key is selected alone";
    p.SelectKeyFrame(0.2, 0.01, true, false);
    EXPECT_EQ(Marks(p), (std::vector<bool>{true, true, false})) << "Shift adds";
    p.SelectKeyFrame(0.9, 0.01, true, true);
    EXPECT_EQ(Marks(p), (std::vector<bool>{true, true, false})) << "add: a miss keeps the selection";
    p.SelectKeyFrame(0.9, 0.01, false, true);
    EXPECT_EQ(Marks(p), (std::vector<bool>{false, false, false})) << "a click beside clears";
}

TEST_F(Param, RegionAndBoxSelection) {
    Parameters_cls p = MakeParam({K(0.2, L, 0), K(0.4, L, 5), K(0.6, L, 10)});
    // The limits are put in order first, and a key exactly on a limit counts as inside, as the one
    // at 0.2 shows.
    EXPECT_TRUE(p.SelectKeyFrameRegion(0.5, 0.2, 0, 0, true)) << "bounds swapped; value not tested";
    EXPECT_EQ(Marks(p), (std::vector<bool>{true, true, false}));
    // Only the key with value 5 lies between 4 and 6, and it loses its mark, while the marks of
    // the others stay. The result is true because a key was hit, not because one was selected.
    EXPECT_TRUE(p.SelectKeyFrameRegion(0, 1, 6, 4, false));
    EXPECT_EQ(Marks(p), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(p.SelectKeyFrameRegion(0.7, 0.9, 0, 0, true));

    // This only asks whether a selected key lies near the point; the key at 0.4 matches by
    // position and value but is not selected. No mark changes.
    EXPECT_TRUE(p.SelectSelectedKeyByXY(0.2, 0.01, 0, 0.5));
    EXPECT_FALSE(p.SelectSelectedKeyByXY(0.4, 0.01, 5, 0.5)) << "not selected";
    EXPECT_EQ(Marks(p), (std::vector<bool>{true, false, false}));

    p.DeselectAll();
    // The numbers are a centre and a reach for each axis: time 0.3 to 0.7 and value -1 to 11. The
    // keys at 0.4 and 0.6 both match, and the last argument stops the search at the first.
    EXPECT_TRUE(p.SelectKeyByXY(0.5, 0.2, 5, 6, true));
    EXPECT_EQ(Marks(p), (std::vector<bool>{false, true, false})) << "first only";
    EXPECT_TRUE(p.SelectKeyByXY(0.4, 0.3, 5, 6, false));
    EXPECT_EQ(Marks(p), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(p.SelectKeyByXY(0.4, 0.3, 50, 1, false));

    // The keys at 0.2 and 0.4 are both 0.1 away and within reach, and the later one is returned.
    // With a reach of 0.05 neither is hit.
    EXPECT_EQ(p.OnWhichKeyFrame(0.3, 0.11), 1) << "the last hit";
    EXPECT_EQ(p.OnWhichKeyFrame(0.3, 0.05), -1);
}

// ---------------------------------------------------------------- threads

TEST_F(Param, CalcValueFromThreads) {
    Parameters_cls p = MakeParam({K(0, HA, 0), K(0.5, HA, 10), K(1, HA, 0)});
    // This number is not on the curve, so a write by any of the threads would show at the end.
    // CalcValue can run in parallel on one parameter because it stores nothing in it, unlike
    // GetInterpolatedValue.
    p.mCurrentValue = -1;
    // The vector has its full size before the threads start, and each thread writes its own
    // element, so no lock is needed.
    std::vector<double> results(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] { results[i] = p.CalcValue(0.25, -1, false); });
    // All threads must have ended before the results are read and before the local variables they
    // refer to are destroyed.
    for (std::thread& t : threads) t.join();
    for (double r : results) EXPECT_DOUBLE_EQ(r, 6.25);
    EXPECT_EQ(p.mCurrentValue, -1);
}
