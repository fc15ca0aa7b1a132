// The display snapshot: copy path and display threads, linear and cubic
// positions, stepping, colours and alpha, the derived value array, the cache
// rule and the drawer's reuse, and the whole chain from two snapshots
// through their rates to positions between them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "anim/clsParamGroup.h"
#include "data/InterpTestSupport.h"
#include "data/clsSnapData.h"
#include "render/clsColorCurve.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"

namespace {

using InterpTest::Attributes;
using InterpTest::Loader;
using InterpTest::Particle;
using InterpTest::RunRates;
using InterpTest::Snapshot;

// Sets rates directly: velocity, A, J (cubic blocks), radius and value1 rates.
void SetRates(Snapshot& s, int i, const float v[3], const float a[3], const float j[3], float dr,
              float dv1) {
    // The a and j arguments are used just when mbAJ is 1, so callers with a linear block may pass
    // any array for them. The index i must lie inside the block, as nothing checks it.
    PDataBlock_cls& b = s.Block();
    for (int k = 0; k < 3; ++k) {
        b.mpV[3 * i + k] = v[k];
        if (b.mbAJ == 1) {
            b.mpA[3 * i + k] = a[k];
            b.mpJ[3 * i + k] = j[k];
        }
    }
    b.mpDRadius[i] = dr;
    b.mpDValue1[i] = dv1;
}

// Makes the colour of one type follow the quantity dependType selects, scaled over min to max.
// With 0 to 10, a value of 6 lands at 0.6 of the curve, which the red channel shows directly in
// the tests below.
void UseCurve(GLAttribute_cls& a, int dependType, float min, float max) {
    a.mpCClrCurve->mCUseColorCurve.mValue = true;
    a.mpCClrCurve->mCDependType.mValue = static_cast<unsigned>(dependType);
    a.mpCClrCurve->mCScalingMin.mValue = min;
    a.mpCClrCurve->mCScalingMax.mValue = max;
}

TEST(SnapDataTest, ThreadCountFollowsTheParticleCount) {
    // Pairs of particle count and expected thread count. Each limit still belongs to the lower
    // band: 100000 particles stay on one thread, and 100001 take two.
    const int counts[][2] = {{1, 1}, {100000, 1}, {100001, 2}, {1000000, 2}, {1000001, 3},
                             {10000000, 3}, {10000001, 4}};
    for (const auto& c : counts) EXPECT_EQ(SnapData_cls::CalcThreadNumber(c[0]), c[1]) << c[0];
}

// Each expected value is start plus rate times offset. For the linear block at offset 0.5, x is 1
// + 2 * 0.5 = 2, z is 1 - 2 * 0.5 = 0 and the radius is 1 + 1 * 0.5 = 1.5.
TEST(SnapDataTest, LinearAndCubicPositionsWithStepping) {
    const float zero[3] = {0, 0, 0};
    {
        Snapshot s(0, 5.0, {{1, 1, 1}}, 0);
        const float v[3] = {2, 0, -2};
        SetRates(s, 0, v, zero, zero, 1.0f, -2.0f);
        Attributes attrs;
        SnapData_cls snap(&s.Block(), attrs.Get(), 0.5, 1);
        EXPECT_EQ(snap.mTime, 5.5);
        EXPECT_FLOAT_EQ(snap.mpXYZ[0], 2.0f);
        EXPECT_FLOAT_EQ(snap.mpXYZ[1], 1.0f);
        EXPECT_FLOAT_EQ(snap.mpXYZ[2], 0.0f);
        EXPECT_FLOAT_EQ(snap.mpRadius[0], 1.5f);
        EXPECT_FLOAT_EQ(snap.mpValue1[0], -1.0f);
    }
    // With zero velocity and an offset of 1, A and J add 3 - 2 = 1 to each coordinate. Step 2
    // reaches particles 0 and 2, so particle 1, which ends at 7 + 1 = 8, is compared for step 1
    // alone.
    for (int step : {1, 2}) {
        Snapshot s(0, 0.0, {{0, 0, 0}, {7, 7, 7}, {0, 0, 0}}, 1);
        const float a[3] = {3, 3, 3}, j[3] = {-2, -2, -2};
        for (int i = 0; i < 3; ++i) SetRates(s, i, zero, a, j, 0, 0);
        Attributes attrs;
        SnapData_cls snap(&s.Block(), attrs.Get(), 1.0, step);
        EXPECT_EQ(snap.mOrder, 1);
        EXPECT_FLOAT_EQ(snap.mpXYZ[0], 1.0f) << step;
        EXPECT_FLOAT_EQ(snap.mpXYZ[6], 1.0f) << step;
        if (step == 1) EXPECT_FLOAT_EQ(snap.mpXYZ[3], 7.0f + 3.0f - 2.0f);
    }
}

TEST(SnapDataTest, CopyPathAndThreadedPathAtOffsetZero) {
    Snapshot s(0, 1.0, {{1, 2, 3, 4, 0, 0, 2, 9}, {4, 5, 6, 0, 3, 4, 2, 9}}, 0);
    const float v[3] = {1, 1, 1};
    // The rates are far from zero on purpose: at offset 0 the radius must stay 2, and any share of
    // the 5 would show.
    SetRates(s, 0, v, v, v, 5, 5);
    SetRates(s, 1, v, v, v, 5, 5);
    // SetRates has just replaced the velocity given at construction, so this line must follow it.
    // The length for particle 0 becomes sqrt(9 + 1 + 1) = sqrt(11).
    s.Block().mpV[0] = 3;  // velocity (3, 1, 1)... lengths differ per particle
    Attributes attrs;
    // Every type coloured by value1: the copy path writes every particle,
    // whatever the stepping.
    {
        // A step of 4 over two particles would reach particle 0 alone, so the checks on particle 1
        // are the ones that show the copy path ignores the step.
        SnapData_cls snap(&s.Block(), attrs.Get(), 0.0, 4);
        EXPECT_FALSE(snap.mbValue1Dash);
        EXPECT_FLOAT_EQ(snap.mpXYZ[3], 4.0f);
        EXPECT_FLOAT_EQ(snap.mpRadius[1], 2.0f);
        EXPECT_FLOAT_EQ(snap.mpColor[4 + 1], 0.8f);  // the constant colour
    }
    // One type coloured by the velocity length: threads run with t = 0.
    UseCurve(attrs[0], 6, 0, 10);
    ASSERT_TRUE(SnapData_cls::IsInterpolateRequired(attrs.Get()));
    SnapData_cls snap(&s.Block(), attrs.Get(), 0.0, 1);
    EXPECT_TRUE(snap.mbValue1Dash);
    EXPECT_FLOAT_EQ(snap.mpXYZ[0], 1.0f);
    EXPECT_FLOAT_EQ(snap.mpRadius[0], 2.0f);
    EXPECT_NEAR(snap.mpValue1Dash[0], std::sqrt(11.0), 1e-6);
    EXPECT_NEAR(snap.mpColor[0], std::sqrt(11.0) / 10.0, 1e-5);  // red rises along the curve
}

TEST(SnapDataTest, DerivedValuesAlphaAndTypesAboveThree) {
    // The fields run position, velocity, radius, value1, ID, type. Particle 1 has x = 6 but zero
    // velocity, which tells the two colour modes below apart.
    Snapshot s(0, 0.0,
               {{2, 0, 0, 0, 3, 4, 1, 0, -1, 0},
                {6, 0, 0, 0, 0, 0, 1, 0, -1, 1},
                {8, 0, 0, 0, 0, 0, 1, 0, -1, 7}},
               0);
    Attributes attrs;
    UseCurve(attrs[0], 3, 0, 10);  // x
    // There is one derived array for the whole snapshot, filled here by the mode of type 0. Type 1
    // asks for the velocity length, which is 0 for particle 1, yet it is coloured by x: 6 of 10
    // gives red 0.6.
    UseCurve(attrs[1], 6, 0, 10);  // velocity length: gets the same array
    attrs[1].mCAlphaType.mValue = 1;
    attrs[1].mCAlphaDependBase.mValue = 0.5f;
    attrs[0].mCAlphaFactro.mValue = 0.5f;
    SnapData_cls snap(&s.Block(), attrs.Get(), 0.0, 1);
    float* out0 = nullptr;
    float* out1 = nullptr;
    snap.SetPValue1(&out0, &attrs[0], 0);
    snap.SetPValue1(&out1, &attrs[1], 0);
    EXPECT_EQ(out0, snap.mpValue1Dash);
    EXPECT_EQ(out1, out0);
    EXPECT_FLOAT_EQ(out0[1], 6.0f);
    EXPECT_NEAR(snap.mpColor[4 * 1 + 0], 0.6, 1e-5);
    EXPECT_NEAR(snap.mpColor[4 * 1 + 3], 0.25, 1e-6);  // alpha x base^2
    EXPECT_NEAR(snap.mpColor[4 * 0 + 3], 0.5, 1e-6);   // alpha x factor
    // Type 7 is coloured like type 0.
    EXPECT_NEAR(snap.mpColor[4 * 2 + 0], 0.8, 1e-5);
    // The alpha factor is taken from type 0 as well. The stored type stays 7, as the folding
    // concerns the choice of colour and not the data.
    EXPECT_NEAR(snap.mpColor[4 * 2 + 3], 0.5, 1e-6);
    EXPECT_EQ(snap.mpType[2], 7);
    // A mode outside 0 to 10 leaves the output alone.
    attrs[2].mpCClrCurve->mCDependType.mValue = 11;
    // Starts at an address inside the array, not at its beginning, so that an assignment of the
    // array itself would be noticed.
    float* untouched = out0 + 1;
    snap.SetPValue1(&untouched, &attrs[2], 0);
    EXPECT_EQ(untouched, out0 + 1);
}

TEST(SnapDataTest, InterpolateRequiredByDrawTypeAndCurves) {
    // Which mode counts depends on the draw type. In these rows types 0, 1 and 3 follow the colour
    // mode and ignore an ambient mode of 9, type 2 follows the ambient mode and ignores a colour
    // mode of 9, and type 4 follows neither. One attribute out of the set is enough to require the
    // computation.
    const struct {
        int drawType, colourMode, ambientMode;
        bool required;
    } cases[] = {{0, 2, 0, true}, {1, 10, 0, true}, {3, 5, 0, true}, {0, 1, 9, false},
                 {2, 9, 1, false}, {2, 0, 2, true}, {4, 9, 9, false}};
    for (const auto& c : cases) {
        Attributes attrs;
        attrs[3].mCDrawType.mValue = c.drawType;
        attrs[3].mpCClrCurve->mCDependType.mValue = static_cast<unsigned>(c.colourMode);
        attrs[3].mpCMaterial[0]->mCDependType.mValue = static_cast<unsigned>(c.ambientMode);
        EXPECT_EQ(SnapData_cls::IsInterpolateRequired(attrs.Get()), c.required)
            << c.drawType << " " << c.colourMode << " " << c.ambientMode;
    }
}

// The block colouring gives every particle it reaches the colour of its own
// type (types above 3 as type 0), bit for bit, and leaves the others alone:
// curve and constant types mixed, both alpha rules, stepping, ranges that
// do not start or end on a block.
TEST(SnapDataTest, BlockColoursEqualEachParticlesOwn) {
    // Each row is a key position followed by the four channel values at that position.
    static const double kKeys[8][5] = {{0.0, 0, 0, 0, 1},     {0.14, 1, 0, 0, 0.9},
                                       {0.28, 1, 1, 0, 0.8},  {0.42, 0, 1, 0, 0.7},
                                       {0.57, 0, 1, 1, 0.6},  {0.71, 0, 0, 1, 0.5},
                                       {0.85, 1, 0, 1, 0.25}, {1.0, 1, 1, 1, 0.125}};
    ColorCurve_cls shared("A", "a", "0.1 0.2 0.3 0.4", 8, kKeys);  // one x for all channels
    // Takes the three rows from 0.28 to 0.57, so many scaled values fall before its first key or
    // after its last.
    ColorCurve_cls own("B", "b", "0.5 0.6 0.7 0.8", 3, kKeys + 2);
    // Moves the first alpha key from 0.28 to 0.3, still below the next key at 0.42, so the key
    // order holds while the channels no longer share their positions.
    own.mpCParamGroup->GetPCParam(3)->mVCKeyFrame.front().mPosition = 0.3;  // an x of its own
    ColorCurve_cls wrapped("C", "c", "1 1 1 1", 8, kKeys);
    wrapped.mCWrapType.mValue = 1;
    ColorCurve_cls off("D", "d", "0.9 0.8 0.7 0.6", 8, kKeys);
    ColorCurve_cls* curves[4] = {&shared, &own, &wrapped, &off};
    for (ColorCurve_cls* c : curves) {
        c->mCUseColorCurve.mValue = c != &off;
        c->mCScalingMin.mValue = -0.2f;
        c->mCScalingMax.mValue = 1.3f;
        // Comes after the limits are set, because the factor is derived from them.
        c->PreCalcScaleFactor();
    }
    const int n = 3000;
    std::vector<float> values(n);
    std::vector<unsigned char> types(n);
    for (int i = 0; i < n; ++i) {
        // Runs from -0.3 to about 1.39, past both scaling limits of -0.2 and 1.3, so the ends of
        // the curves and the wrapping one are exercised too.
        values[i] = static_cast<float>(i % 997) * 0.0017f - 0.3f;
        // Covers types 0 to 5, with 4 and 5 coloured as type 0. The i / 300 term shifts the
        // repeating pattern: particle 299 has type 5 and particle 300 has type 1 instead of 0.
        types[i] = static_cast<unsigned char>((i * 7 + i / 300) % 6);
    }
    struct Case {
        int alphaType1;  // type 1's alpha rule
        // The range includes first and excludes end, and steps count from first. In the last case
        // 256 + 256 * 7 = 2048 is the final particle coloured.
        int step, first, end;
        bool valuesOfType3;
    } cases[] = {{0, 1, 0, n, true}, {1, 1, 5, n - 3, true}, {1, 3, 0, n, false}, {0, 7, 256, 2049, true}};
    for (const Case& c : cases) {
        SnapColorTable_str table;
        for (int k = 0; k < 4; ++k) {
            table.mpCCurve[k] = curves[k];
            table.mpValue[k] = values.data();
            // The factors 0.5, 0.625, 0.75 and 0.875 differ, so a colour taken from the wrong type
            // gives another alpha.
            table.mAlphaFactro[k] = 0.5f + 0.125f * k;
        }
        table.mAlphaType[1] = c.alphaType1;
        table.mAlphaDependBase[1] = 0.7f;
        // Slot 3 holds the curve that is switched off. Its constant colour needs no values, so a
        // null array must be accepted there.
        if (!c.valuesOfType3) table.mpValue[3] = nullptr;
        // Must follow the last change to the table and precede both ColorBlock and ColorOf, which
        // are compared on the same prepared state.
        table.Prepare();
        std::vector<float> block(4 * n, -5.0f);
        table.ColorBlock(block.data(), types.data(), c.first, c.end, c.step);
        for (int i = 0; i < n; ++i) {
            float expected[4] = {-5.0f, -5.0f, -5.0f, -5.0f};
            if (i >= c.first && i < c.end && (i - c.first) % c.step == 0)
                table.ColorOf(expected, i, types[i]);
            ASSERT_EQ(0, std::memcmp(expected, &block[4 * i], sizeof expected))
                << "particle " << i << " type " << int(types[i]) << " step " << c.step;
        }
    }
}

TEST(SnapDataTest, CacheRuleAndTheDrawersReuse) {
    Snapshot s(0, 2.0, {{0, 0, 0}, {1, 1, 1}}, 0);
    Snapshot other(1, 2.0, {{0, 0, 0}, {1, 1, 1}}, 0);
    Attributes attrs;
    // The flag is global, so a value left by earlier code would spoil the first comparison.
    GbSnapDataRefresh.store(false);
    SnapData_cls full(&s.Block(), attrs.Get(), 0.25, 1);
    // A snapshot built with step 1 holds every particle and so serves a coarser request. The
    // reverse fails, as the step 4 snapshot shows below.
    EXPECT_TRUE(full.IsItSameSnap(&s.Block(), 0.25, 4));
    EXPECT_FALSE(full.IsItSameSnap(&s.Block(), 0.5, 1));
    EXPECT_FALSE(full.IsItSameSnap(&other.Block(), 0.25, 1));  // another block at the same time
    GbSnapDataRefresh.store(true);
    // The query also consumes the refresh flag: the first call answers no and clears it, and the
    // same call then answers yes. Adding or swapping calls here changes the results.
    EXPECT_FALSE(full.IsItSameSnap(&s.Block(), 0.25, 1));
    EXPECT_TRUE(full.IsItSameSnap(&s.Block(), 0.25, 1));
    SnapData_cls coarse(&s.Block(), attrs.Get(), 0.25, 4);
    EXPECT_FALSE(coarse.IsItSameSnap(&s.Block(), 0.25, 1));

    // The drawer's snapshot is static, so the test starts by dropping whatever is there and drops
    // its own at the end.
    GLDrawData_cls::DeleteSnapShot();
    SnapData_cls* first = GLDrawData_cls::PrepareSnapShot(&s.Block(), attrs.Get(), 0.25, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(SnapData_cls::IsBlockReferenced(&s.Block()));
    EXPECT_FALSE(SnapData_cls::IsBlockReferenced(&other.Block()));
    const float* arrays = first->mpXYZ;
    EXPECT_EQ(GLDrawData_cls::PrepareSnapShot(&s.Block(), attrs.Get(), 0.25, 2), first);
    attrs[2].mCAlphaMax.mValue = 0.5f;  // alpha settings changed: built again, arrays kept
    GLDrawData_cls::PrepareSnapShot(&s.Block(), attrs.Get(), 0.25, 1);
    EXPECT_EQ(GLDrawData_cls::mspCSnapShot->mpXYZ, arrays);
    // A released and re-read block is another snapshot.
    s.Block().ReleaseData();
    // The block address and the offset are unchanged here, so the match must rest on more than
    // those two.
    EXPECT_FALSE(GLDrawData_cls::mspCSnapShot->IsItSameSnap(&s.Block(), 0.25, 1));
    GLDrawData_cls::DeleteSnapShot();
    EXPECT_FALSE(SnapData_cls::IsBlockReferenced(&s.Block()));
}

// Two snapshots 2 time units apart; the display snapshot of the earlier
// one at fractions 0, 0.25 and 1 of the way, after its rates were computed.
struct ChainCase {
    const char* name;
    int type;       // 0 linear, 1 cubic
    int mode;       // particle-number mode
    int boxType;    // 0 none, 2 xyz
    bool reversed;  // later snapshot in reverse order (ID matching)
};

class SnapChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(SnapChainTest, PositionsBetweenTwoSnapshots) {
    const ChainCase c = GetParam();
    const float dt = 2.0f;
    const std::vector<Particle> early = {{1, 2, 3, 0.5f, 0, -1, 1, 0, 10},
                                         {9.5f, 5, 5, 0, 1, 0, 1, 0, 11},
                                         {4, 4, 4, 0, 0, 0, 1, 0, 12}};
    // With a box of length 10, particle 11 crosses the edge in x: 0.5 - 9.5 = -9 becomes +1. A
    // quarter of the way it is expected at 9.75, and at the end at 10.5, not folded back into the
    // box.
    std::vector<Particle> late = {{3, 0, 3, 1, -1, 0, 2, 4, 10},
                                  {0.5f, 6, 5, 0, 0, 2, 2, 4, 11},
                                  {4, 8, 4, 1, 1, 1, 2, 4, 12}};
    if (c.reversed) std::reverse(late.begin(), late.end());
    Snapshot e(0, 10.0, early, c.type);
    Snapshot l(1, 10.0 + dt, late, c.type);
    Loader loader(c.boxType, 0, 10.0f);
    RunRates(e, l, loader, c.type, c.mode);
    Attributes attrs;
    for (double f : {0.0, 0.25, 1.0}) {
        // The display snapshot takes an offset in time units, not a fraction: 0.25 of the way is
        // 0.5.
        const double t = f * dt;
        SnapData_cls snap(&e.Block(), attrs.Get(), t, 1);
        for (int i = 0; i < 3; ++i) {
            const Particle& p = early[i];
            // Pairs by ID whatever the matching mode. The last choice is taken without a check, so
            // each early ID must occur in the late list.
            const Particle& q = early[i].id == late[0].id ? late[0]
                                : early[i].id == late[1].id ? late[1] : late[2];
            const double P[3] = {p.x, p.y, p.z}, Q[3] = {q.x, q.y, q.z};
            const double U[3] = {p.vx, p.vy, p.vz}, W[3] = {q.vx, q.vy, q.vz};
            for (int k = 0; k < 3; ++k) {
                double d = Q[k] - P[k];
                if (c.boxType == 2 && d > 5) d -= 10;
                if (c.boxType == 2 && d < -5) d += 10;
                double expected;
                if (c.type == 0) {
                    expected = P[k] + d * f;
                } else if (c.boxType != 0) {
                    // The particle goes on at its own velocity and need not arrive at its partner:
                    // x of particle 10 ends at 1 + 0.5 * 2 = 2, not 3.
                    expected = P[k] + U[k] * t;  // no cubic form across a box
                } else {
                    // The cubic Hermite curve through both ends.
                    const double s = f, s2 = s * s, s3 = s2 * s;
                    // The velocities are multiplied by dt because s runs from 0 to 1 rather than
                    // over time. For x of particle 10 at s = 0.25 the terms are 0.84375 + 0.140625
                    // + 0.46875 - 0.09375 = 1.359375.
                    expected = (2 * s3 - 3 * s2 + 1) * P[k] + (s3 - 2 * s2 + s) * dt * U[k] +
                               (-2 * s3 + 3 * s2) * Q[k] + (s3 - s2) * dt * W[k];
                }
                EXPECT_NEAR(snap.mpXYZ[3 * i + k], expected, 1e-5)
                    << c.name << " f " << f << " particle " << i << " axis " << k;
            }
            // The radius goes from 1 to 2 in every pair, hence 1 + f. The cubic cases with a box
            // are left out of this check.
            if (c.boxType == 0 || c.type == 0)
                EXPECT_NEAR(snap.mpRadius[i], 1 + f, 1e-6) << c.name << " f " << f;
        }
    }
}

// A reversed late list is combined with mode 1 alone, since the expected values pair by ID and
// pairing by index would join different particles.
INSTANTIATE_TEST_SUITE_P(
    Chains, SnapChainTest,
    ::testing::Values(ChainCase{"linear", 0, 0, 0, false}, ChainCase{"cubic", 1, 0, 0, false},
                      ChainCase{"linear box", 0, 0, 2, false},
                      ChainCase{"cubic box", 1, 0, 2, false},
                      ChainCase{"linear by ID", 0, 1, 0, true},
                      ChainCase{"cubic by ID", 1, 1, 0, true},
                      ChainCase{"linear box by ID", 0, 1, 2, true},
                      ChainCase{"cubic sorted IDs", 1, 2, 0, false}),
    [](const testing::TestParamInfo<ChainCase>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts letters, digits and underscores in these names and needs them to be
        // distinct, so "cubic box" becomes "cubic_box".
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
