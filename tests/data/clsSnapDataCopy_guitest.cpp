// The display snapshot's copy path over many particles, shared out over
// threads, and rate arrays made on demand: every value a frame reads has
// been written by this build or this rate computation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "data/InterpTestSupport.h"
#include "data/clsSnapData.h"

namespace {

using InterpTest::Attributes;
using InterpTest::Loader;
using InterpTest::Particle;
using InterpTest::RunRates;
using InterpTest::Snapshot;

void Fill(PDataBlock_cls& b, float base) {
    const int n = b.GetParticleNumber();
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k) b.mpXYZ[3 * i + k] = base + static_cast<float>(3 * i + k);
        b.mpRadius[i] = base + 0.5f * static_cast<float>(i);
        b.mpValue1[i] = base - static_cast<float>(i);
        b.mpType[i] = static_cast<unsigned char>((i * 7 + (base > 0 ? 1 : 0)) % 5);
    }
}

// A build over stale arrays (the same count keeps them) must leave nothing
// of the build before: every particle of every thread's share is written.
TEST(SnapDataCopyTest, SharedCopyWritesEveryParticle) {
    for (int n : {99999, 250001, 1000003}) {
        Snapshot s(0, 2.0, std::vector<Particle>(static_cast<size_t>(n), Particle{0, 0, 0}), 0);
        PDataBlock_cls& b = s.Block();
        Fill(b, 1e6f);
        Attributes attrs;
        SnapData_cls snap(&b, attrs.Get(), 0.0, 1);
        ASSERT_TRUE(snap.mbAllocated);
        Fill(b, -1e6f);
        float* xyz = snap.mpXYZ;
        snap.Rebuild(&b, attrs.Get(), 0.0, 1);
        ASSERT_EQ(snap.mpXYZ, xyz) << "the arrays are kept";
        // The colour of each type, from a small single-share build.
        Snapshot small(0, 2.0, std::vector<Particle>(5, Particle{0, 0, 0}), 0);
        for (int i = 0; i < 5; ++i) small.Block().mpType[i] = static_cast<unsigned char>(i);
        SnapData_cls reference(&small.Block(), attrs.Get(), 0.0, 1);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(0, std::memcmp(snap.mpXYZ + 3 * i, b.mpXYZ + 3 * i, 3 * sizeof(float))) << n << " " << i;
            ASSERT_EQ(snap.mpRadius[i], b.mpRadius[i]) << n << " " << i;
            ASSERT_EQ(snap.mpValue1[i], b.mpValue1[i]) << n << " " << i;
            ASSERT_EQ(snap.mpType[i], b.mpType[i]) << n << " " << i;
            ASSERT_EQ(0, std::memcmp(snap.mpColor + 4 * i, reference.mpColor + 4 * b.mpType[i], 4 * sizeof(float)))
                << n << " " << i;
        }
    }
}

// Rate arrays made on demand hold whatever the memory held: the rate
// computation writes every entry, the particles without a partner included.
TEST(SnapDataCopyTest, OnDemandRatesAreWrittenWhole) {
    for (int type : {PDataBlock_cls::INTERP_LINEAR, PDataBlock_cls::INTERP_HERMITE}) {
        std::vector<Particle> first, second;
        for (int i = 0; i < 7; ++i) first.push_back(Particle{float(i), 0, 0, 1, 0, 0, 1, 2});
        for (int i = 0; i < 4; ++i) second.push_back(Particle{float(i) + 2, 0, 0, 1, 0, 0, 3, 6});
        Snapshot a(0, 0.0, first, type == PDataBlock_cls::INTERP_HERMITE ? 1 : 0, true);
        Snapshot b(1, 2.0, second, 0, true);
        ASSERT_EQ(a.Block().mpDRadius, nullptr);
        ASSERT_TRUE(a.Block().AllocateRates());
        PDataBlock_cls& e = a.Block();
        std::fill(e.mpDRadius, e.mpDRadius + 7, 99.0f);
        std::fill(e.mpDValue1, e.mpDValue1 + 7, 99.0f);
        if (e.mpA) {
            std::fill(e.mpA, e.mpA + 21, 99.0f);
            std::fill(e.mpJ, e.mpJ + 21, 99.0f);
        }
        Loader loader;
        RunRates(a, b, loader, type, 0);
        for (int i = 0; i < 7; ++i) {
            const float dr = i < 4 ? 1.0f : 0.0f, dv = i < 4 ? 2.0f : 0.0f;
            EXPECT_FLOAT_EQ(e.mpDRadius[i], dr) << type << " " << i;
            EXPECT_FLOAT_EQ(e.mpDValue1[i], dv) << type << " " << i;
            for (int k = 0; k < 3 && e.mpA; ++k) {
                EXPECT_NE(e.mpA[3 * i + k], 99.0f) << i;
                EXPECT_NE(e.mpJ[3 * i + k], 99.0f) << i;
            }
        }
    }
}

// Without interpolation no computation writes the rates: the start of the
// computation leaves them at no motion, never at what the memory held.
TEST(SnapDataCopyTest, NoInterpolationLeavesNoMotion) {
    std::vector<Particle> ps(6, Particle{1, 2, 3, 4, 5, 6, 1, 1});
    Snapshot a(0, 0.0, ps, 0, true);
    Snapshot b(1, 1.0, ps, 0, true);
    PDataBlock_cls& e = a.Block();
    e.mInterpolateType = PDataBlock_cls::INTERP_NONE;
    ASSERT_TRUE(e.AllocateRates());
    std::fill(e.mpDRadius, e.mpDRadius + 6, 99.0f);
    std::fill(e.mpDValue1, e.mpDValue1 + 6, 99.0f);
    Loader loader;
    DataLoader_cls* const before = PDataBlock_cls::mspCDataLoaderLink;
    PDataBlock_cls::mspCDataLoaderLink = &loader.mLoader;
    ASSERT_EQ(GpCThreadInterpolate.load(), nullptr);
    ASSERT_TRUE(e.InterpolateData(&b.Block()));
    ASSERT_TRUE(TestSupport::WaitUntil([] { return GbThreadInterpolateFinished.load(); }));
    EXPECT_TRUE(TestSupport::WaitUntil([] { return GpCThreadInterpolate.load() == nullptr; }));
    ThreadInterpolator_cls::EndJoined();
    PDataBlock_cls::mspCDataLoaderLink = before;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(e.mpDRadius[i], 0.0f) << i;
        EXPECT_EQ(e.mpDValue1[i], 0.0f) << i;
    }
    // The display snapshot between the two shows the particles where they are.
    Attributes attrs;
    SnapData_cls snap(&e, attrs.Get(), 0.5, 1);
    EXPECT_FLOAT_EQ(snap.mpRadius[0], 1.0f);
}

}  // namespace
