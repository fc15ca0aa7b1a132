// The rate computation: thread counts and ranges, the linear and cubic
// cores with and without a periodic box, ID matching and particles without
// partner, and the coordinator's completion signals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "data/InterpTestSupport.h"
#include "data/clsThreadInterpolate.h"
#include "data/clsThreadInterpolateHermite.h"
#include "data/clsThreadInterpolateLinear.h"

namespace {

using InterpTest::Loader;
using InterpTest::Particle;
using InterpTest::RunRates;
using InterpTest::Snapshot;

// Every upper bound tested is inclusive: 100000 particles still run on one thread and 100001 on
// two, and 300000 stay on two while 300001 take three. A count of zero still yields one thread,
// not none.
TEST(ThreadInterpolatorTest, ThreadCountAndRangesFollowTheParticleCount) {
    const struct {
        int count, threads;
    } counts[] = {{0, 1},       {100000, 1},  {100001, 2},  {300000, 2},   {300001, 3},
                  {1000001, 4}, {3000000, 4}, {3000001, 5}, {10000001, 6}};
    for (const auto& c : counts)
        EXPECT_EQ(ThreadInterpolator_cls::CalcThreadNumber(c.count), c.threads) << c.count;
    int first = 0, end = 0;
    // The last two arguments are the range's index and the number of ranges. The share is the
    // integer quotient, 100001 / 2 = 50000, and the end is exclusive, so the second range starts
    // exactly where the first one stops.
    ThreadInterpolator_cls::CalcPInitPFin(first, end, 100001, 0, 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(end, 50000);
    ThreadInterpolator_cls::CalcPInitPFin(first, end, 100001, 1, 2);
    EXPECT_EQ(first, 50000);
    EXPECT_EQ(end, 100001);  // the last range takes the remainder
    // Here 10 / 3 gives a share of 3, so range 2 starts at 6 and, being the last, holds four
    // particles instead of three.
    ThreadInterpolator_cls::CalcPInitPFin(first, end, 10, 2, 3);
    EXPECT_EQ(first, 6);
    EXPECT_EQ(end, 10);
}

// One block thread's range run on the calling thread.
template <class Block>
void RunBlock(Snapshot& e, Snapshot& l, float dt, int mode, const PeriodicBoxValues_str& box) {
    // The block is never started as a thread: Compute runs synchronously, so the results can be
    // read from the earlier snapshot's block as soon as this returns. The range stops at the
    // smaller count so that pairing by index stays inside both snapshots, while the full later
    // count is passed separately.
    Block block;
    const int n = std::min(e.Count(), l.Count());
    block.SetValues(0, n, l.Count(), dt, mode, 0, box, e.Bundle(), l.Bundle());
    block.Compute();
}

PeriodicBoxValues_str Box(int type, int effect, float length) {
    PeriodicBoxValues_str box;
    box.mType = type;
    box.mEffect = effect;
    box.mL[0] = box.mL[1] = box.mL[2] = length;
    return box;
}

// Worked case with box length 10 and dt 2: x from 9.5 to 0.5 differs by -9, which is beyond half
// the box, so 10 is added and the rate is 1 / 2 = 0.5. Type 1 leaves z unwrapped, giving 9 / 2 =
// 4.5. A move of exactly 5 counts as no crossing, so it keeps its sign and is not zeroed under
// effect 1 either.
TEST(ThreadInterpBlockTest, LinearRatesAndBoxTransforms) {
    const struct {
        int type, effect;
        float x0, x1, z0, z1;
        float rateX, rateZ;
    } cases[] = {
        {0, 0, 0.0f, 2.0f, 0.0f, 6.0f, 1.0f, 3.0f},     // no box
        {2, 0, 9.5f, 0.5f, 0.5f, 9.5f, 0.5f, -0.5f},    // wrapped to the nearest image
        {2, 1, 9.5f, 0.5f, 0.5f, 9.5f, 0.0f, 0.0f},     // crossing components zeroed
        {1, 0, 9.5f, 0.5f, 0.5f, 9.5f, 0.5f, 4.5f},     // x-y box leaves z alone
        {2, 0, 0.0f, 5.0f, 0.0f, -5.0f, 2.5f, -2.5f},   // exactly L/2 is kept
        {2, 1, 0.0f, 5.0f, 0.0f, -5.0f, 2.5f, -2.5f},
    };
    for (const auto& c : cases) {
        // The y move of 4 stays under half the box, so its rate is 2 in every case. Radius and
        // value go from 1 to 2 and from 2 to 6, which over dt 2 gives 0.5 and 2.
        Snapshot e(0, 0.0, {{c.x0, 0, c.z0, 0, 0, 0, 1.0f, 2.0f}}, 0);
        Snapshot l(1, 2.0, {{c.x1, 4, c.z1, 0, 0, 0, 2.0f, 6.0f}}, 0);
        RunBlock<ThreadInterpBlockLinear_cls>(e, l, 2.0f, 0, Box(c.type, c.effect, 10.0f));
        const float* v = e.Block().mpV;
        EXPECT_FLOAT_EQ(v[0], c.rateX) << c.type << " " << c.effect << " " << c.x0;
        EXPECT_FLOAT_EQ(v[1], 2.0f);
        EXPECT_FLOAT_EQ(v[2], c.rateZ) << c.type << " " << c.effect << " " << c.z0;
        EXPECT_FLOAT_EQ(e.Block().mpDRadius[0], 0.5f);
        EXPECT_FLOAT_EQ(e.Block().mpDValue1[0], 2.0f);
    }
}

TEST(ThreadInterpBlockTest, HermiteCoefficientsMatchBothEnds) {
    {
        Snapshot e(0, 0.0, {{0, 0, 0}});
        Snapshot l(1, 1.0, {{1, 0, 0}});
        RunBlock<ThreadInterpBlockHermite_cls>(e, l, 1.0f, 0, Box(0, 0, 10));
        // A unit move at rest at both ends gives x = 3t² - 2t³, which reaches 1 at t = 1 with
        // slope 6 - 6 = 0.
        EXPECT_FLOAT_EQ(e.Block().mpA[0], 3.0f);
        EXPECT_FLOAT_EQ(e.Block().mpJ[0], -2.0f);
        EXPECT_FLOAT_EQ(e.Block().mpA[1], 0.0f);
    }
    // Position and velocity at t = dt are the later ones.
    Snapshot e(0, 0.0, {{1, 2, 3, 0.5f, -1, 2}});
    Snapshot l(1, 2.0, {{4, 1, 3, 1, 0, -2}});
    RunBlock<ThreadInterpBlockHermite_cls>(e, l, 2.0f, 0, Box(0, 0, 10));
    const PDataBlock_cls& b = e.Block();
    const double t = 2.0;
    const float q[3] = {4, 1, 3}, w[3] = {1, 0, -2};
    for (int k = 0; k < 3; ++k) {
        // mpA and mpJ are plain polynomial coefficients, without the factors 1/2 and 1/6 of an
        // acceleration and a jerk. For x, A = 1.25 and J = -0.375: 1 + 1 + 5 - 3 = 4, and the
        // slope is 0.5 + 5 - 4.5 = 1.
        EXPECT_NEAR(b.mpXYZ[k] + b.mpV[k] * t + b.mpA[k] * t * t + b.mpJ[k] * t * t * t, q[k], 1e-5);
        EXPECT_NEAR(b.mpV[k] + 2 * b.mpA[k] * t + 3 * b.mpJ[k] * t * t, w[k], 1e-5);
    }
    EXPECT_FLOAT_EQ(b.mpV[0], 0.5f);  // the file's velocity stays
    // With a box no cubic form applies: coefficients and rates are zero.
    RunBlock<ThreadInterpBlockHermite_cls>(e, l, 2.0f, 0, Box(2, 0, 10));
    // The same snapshot still held the non-zero coefficients of the run above, so zeros here show
    // that they are actively cleared.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(b.mpA[k], 0.0f);
        EXPECT_EQ(b.mpJ[k], 0.0f);
    }
    EXPECT_EQ(b.mpDRadius[0], 0.0f);
    EXPECT_FLOAT_EQ(b.mpV[0], 0.5f);
}

// Earlier IDs 0..4; the later snapshot has them reversed and ID 9 in
// place of ID 2.
std::vector<Particle> Later(bool sorted) {
    // ID 9 goes in first so that reversing yields the ascending order 0, 1, 3, 4, 9. The list has
    // five entries either way, so the counts match and only the IDs reveal the missing partner.
    std::vector<Particle> out;
    out.push_back({0, 0, 0, 0, 0, 0, 1, 0, 9});
    for (int id = 4; id >= 0; --id)
        if (id != 2) out.push_back({10.0f + id, 0, 0, 0, 0, 0, 1, 0, id});
    if (sorted) std::reverse(out.begin(), out.end());
    return out;
}

TEST(ThreadInterpolatorTest, IdMatchingPairsMovedParticlesAndZeroesMissingOnes) {
    for (int type : {0, 1}) {
        for (int mode : {1, 2}) {
            std::vector<Particle> early;
            for (int id = 0; id < 5; ++id) early.push_back({float(id), 0, 0, 1, 1, 1, 1, 0, id});
            Snapshot e(0, 0.0, early, type);
            // Mode 2 gets the list in ascending ID order, mode 1 the reversed one.
            Snapshot l(1, 1.0, Later(mode == 2), type);
            Loader loader;
            RunRates(e, l, loader, type, mode);
            const PDataBlock_cls& b = e.Block();
            for (int id = 0; id < 5; ++id) {
                SCOPED_TRACE(testing::Message() << "type " << type << " mode " << mode << " id " << id);
                if (id == 2) {
                    // Without a partner even the cubic type loses the velocity it was loaded with,
                    // here 1, so the particle stands still.
                    EXPECT_EQ(b.mpV[3 * id], 0.0f);
                    EXPECT_EQ(b.mpDRadius[id], 0.0f);
                    if (type == 1) EXPECT_EQ(b.mpA[3 * id], 0.0f);
                    if (type == 1) EXPECT_EQ(b.mpJ[3 * id], 0.0f);
                } else if (type == 0) {
                    EXPECT_FLOAT_EQ(b.mpV[3 * id], 10.0f);  // moved from id to 10 + id
                } else {
                    // With dt 1 the polynomial is the plain sum of its coefficients, the literal 1
                    // being the loaded velocity. For ID 0, A = 28 and J = -19, so 0 + 1 + 28 - 19
                    // = 10.
                    EXPECT_NEAR(b.mpXYZ[3 * id] + 1 + b.mpA[3 * id] + b.mpJ[3 * id], 10.0f + id, 1e-5);
                }
            }
        }
    }
}

TEST(ThreadInterpolatorTest, ParticlesPastTheLaterCountGetZeroRates) {
    // The starting velocity of 5 makes a skipped particle visible: those past the later count must
    // be overwritten with zero, not left alone.
    std::vector<Particle> early(10, Particle{1, 1, 1, 5, 5, 5});
    Snapshot e(0, 0.0, early, 0);
    Snapshot l(1, 1.0, std::vector<Particle>(6, Particle{2, 2, 2}), 0);
    Loader loader;
    RunRates(e, l, loader, 0, 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(e.Block().mpV[3 * i], i < 6 ? 1.0f : 0.0f) << i;
        EXPECT_EQ(e.Block().mpDRadius[i], 0.0f) << i;
        EXPECT_EQ(e.Block().mpDValue1[i], 0.0f) << i;
    }
}

TEST(ThreadInterpolatorTest, SeveralBlockThreadsMatchFarMovedIdsLikeTheScan) {
    const int n = 100001;  // two block threads
    const int swapped = 20000;
    // The first and last 20000 later particles hold each other's IDs: too
    // far for every window, so only partners in the first tenth are found.
    std::vector<Particle> early(n), late(n);
    for (int i = 0; i < n; ++i) {
        const bool moved = i < swapped || i >= n - swapped;
        const int id = moved ? n - 1 - i : i;
        early[i] = {float(i), 0, 0};
        // A particle's later position is its ID plus 2, so a correct match gives rate 2 wherever
        // it sits in the list, and a wrong partner gives another value.
        late[i] = {float(id) + 2, 0, 0};
        late[i].id = id;
    }
    Snapshot e(0, 0.0, early, 0);
    Snapshot l(1, 1.0, late, 0);
    Loader loader;
    RunRates(e, l, loader, 0, 1);
    int mismatches = 0;
    for (int i = 0; i < n; ++i) {
        const int partner = (i < swapped || i >= n - swapped) ? n - 1 - i : i;
        // The first tenth is indices 0 to 9999. Particle 90001 has its partner at 9999 and is
        // found; particle 90000 has it at 10000 and is not. The first 20000 have partners from
        // 80001 up, so they get zero.
        const bool found = partner == i || partner < n / 10;
        mismatches += e.Block().mpV[3 * i] != (found ? 2.0f : 0.0f);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(ThreadInterpolatorTest, ZeroDtComputesNothingButFinishes) {
    Snapshot e(0, 0.0, {{0, 0, 0, 7, 7, 7}}, 0);
    Snapshot l(1, 0.0, {{1, 1, 1}}, 0);
    Loader loader;
    // Cleared before the start, so that the wait below cannot be satisfied by an earlier run's
    // signal.
    GbThreadInterpolateFinished.store(false);
    auto* thread = new ThreadInterpolator_cls;
    GpCThreadInterpolate.store(thread);
    thread->SetParameters(&e.mSlot.mbInterpolateFinished, &loader.mLoader, 1, 1, 0.0f, 0, 0, 0,
                          e.Bundle(), l.Bundle());
    ASSERT_TRUE(ThreadInterpolator_cls::RunJoined(thread));
    ASSERT_TRUE(TestSupport::WaitUntil([] { return GbThreadInterpolateFinished.load(); }));
    // Checked without waiting, so the slot's flag has to be set before the global one. The global
    // pointer may be cleared later, hence the separate wait for it before EndJoined.
    EXPECT_TRUE(e.mSlot.mbInterpolateFinished.load());
    EXPECT_TRUE(TestSupport::WaitUntil([] { return GpCThreadInterpolate.load() == nullptr; }));
    ThreadInterpolator_cls::EndJoined();
    // A zero dt leaves the loaded velocity untouched, unlike a missing partner, which zeroes it.
    EXPECT_FLOAT_EQ(e.Block().mpV[0], 7.0f);
}

}  // namespace
