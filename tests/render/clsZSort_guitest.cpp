// The depth sort and the drawing order: keys of every mode with stepping,
// the threaded sort against a reference order for every precision (ties
// included), the workers on the calling thread, the debug files, and the
// drawer's order for every sort order around the threading threshold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <wx/filefn.h>

#include "anim/clsParameters.h"
#include "app/clsPreference.h"
#include "filter/clsFilterBase.h"
#include "render/clsGLDrawData.h"
#include "render/clsZSort.h"
#include "support/TempDir.h"

namespace {

using Entries = std::vector<ArrayAndIndex_cls>;

// Entries whose index is their position and whose weight tells them apart.
Entries MakeEntries(const std::vector<float>& keys) {
    Entries e(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        e[i].mIndex = static_cast<int>(i);
        e[i].mKey = keys[i];
        e[i].mWeight = 0.5f + 0.001f * static_cast<float>(i % 100);
    }
    return e;
}

// The exact order of the threaded sort: by key; equal keys by quarter from
// the last to the first, in array order within a quarter.
Entries Reference(const Entries& in) {
    const long long n = static_cast<long long>(in.size());
    Entries out;
    for (int k = 3; k >= 0; --k)
        out.insert(out.end(), in.begin() + k * n / 4, in.begin() + (k + 1) * n / 4);
    std::stable_sort(out.begin(), out.end(),
                     [](const ArrayAndIndex_cls& a, const ArrayAndIndex_cls& b) { return a.mKey < b.mKey; });
    return out;
}

::testing::AssertionResult SameEntries(const Entries& got, const Entries& want) {
    if (got.size() != want.size()) return ::testing::AssertionFailure() << "sizes differ";
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i].mIndex != want[i].mIndex || !(got[i].mKey == want[i].mKey) ||
            got[i].mWeight != want[i].mWeight)
            return ::testing::AssertionFailure()
                   << "position " << i << ": index " << got[i].mIndex << " key " << got[i].mKey
                   << ", expected index " << want[i].mIndex << " key " << want[i].mKey;
    return ::testing::AssertionSuccess();
}

// Key sets: distinct random keys, few distinct keys (many ties, both
// zeros), ascending, descending.
std::vector<float> Keys(int kind, int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<float> keys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        switch (kind) {
        case 0: keys[i] = std::uniform_real_distribution<float>(-1e4f, 1e4f)(rng); break;
        case 1: {
            static const float kFew[] = {-2.5f, -0.0f, 0.0f, 1.0f, 7.0f, -1e30f};
            keys[i] = kFew[rng() % 6];
            break;
        }
        case 2: keys[i] = static_cast<float>(i) * 0.5f - 100.0f; break;
        default: keys[i] = -static_cast<float>(i); break;
        }
    }
    return keys;
}

class ZSortTest : public ::testing::Test {
protected:
    void TearDown() override {
        ZSort_cls::mspCPreferenceLink = nullptr;
        ZSort_cls::msbNoThreads = false;
        GbSpecial = false;
    }
    ZSort_cls mSort;
};

TEST_F(ZSortTest, PreciseSortEqualsTheReferenceOrderTiesIncluded) {
    for (int kind = 0; kind < 4; ++kind) {
        for (int n : {0, 1, 2, 3, 7, 49, 50, 1001, 100001, 250003, 600001}) {
            const Entries in = MakeEntries(Keys(kind, n, 7u + static_cast<unsigned>(n)));
            Entries got = in;
            mSort.ZSortParallel(got.data(), n);
            EXPECT_TRUE(SameEntries(got, Reference(in))) << "kind " << kind << " n " << n;
        }
    }
}

TEST_F(ZSortTest, WorkersOnTheCallingThreadGiveTheSameOrder) {
    const Entries in = MakeEntries(Keys(1, 120001, 3));
    Entries threaded = in, inline_ = in;
    mSort.ZSortParallel(threaded.data(), 120001);
    ZSort_cls::msbNoThreads = true;
    mSort.ZSortParallel(inline_.data(), 120001);
    EXPECT_TRUE(SameEntries(inline_, threaded));
    EXPECT_TRUE(SameEntries(inline_, Reference(in)));
}

TEST_F(ZSortTest, SingleThreadedSortIsStableByKey) {
    for (int kind = 0; kind < 4; ++kind) {
        const Entries in = MakeEntries(Keys(kind, 5003, 11));
        Entries got = in, want = in;
        ZSort_cls::SortSingle(got.data(), 5003);
        std::stable_sort(want.begin(), want.end());
        EXPECT_TRUE(SameEntries(got, want)) << "kind " << kind;
    }
}

// The precision preference picks the front merges' block size; the
// approximate orders keep every entry exactly once, are mostly in order,
// and exact for sorted input.
TEST_F(ZSortTest, ApproximatePrecisionsKeepEveryEntryOnce) {
    Preference_cls preference(nullptr, nullptr, wxS("wxART_PREFERENCE"));
    ZSort_cls::mspCPreferenceLink = &preference;
    const int blocks[] = {1, 10, 100, 1000};
    for (unsigned type = 0; type < 4; ++type) {
        preference.mCSortType.mValue = type;
        ASSERT_EQ(ZSort_cls::GetBlockSize(), blocks[type]);
    }
    const int n = 200003;
    for (unsigned type = 1; type < 4; ++type) {
        preference.mCSortType.mValue = type;
        for (int kind = 0; kind < 4; ++kind) {
            const Entries in = MakeEntries(Keys(kind, n, 5 + type));
            Entries got = in;
            mSort.ZSortParallel(got.data(), n);
            const Entries want = Reference(in);
            if (kind >= 2) {
                EXPECT_TRUE(SameEntries(got, want)) << "type " << type << " kind " << kind;
                continue;
            }
            std::vector<int> seen(static_cast<size_t>(n), 0);
            for (const ArrayAndIndex_cls& e : got) ++seen[static_cast<size_t>(e.mIndex)];
            EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), n) << "type " << type << " kind " << kind;
            // Out of order only where a block was copied: most neighbours
            // are in order.
            int inversions = 0;
            for (int i = 1; i < n; ++i) inversions += got[i - 1].mKey > got[i].mKey;
            EXPECT_LT(inversions, n / 10) << "type " << type << " kind " << kind;
            if (kind == 0) EXPECT_GT(inversions, 0) << "type " << type;  // blocks were copied
        }
    }
}

// Random keys of two runs merged with blocks: the block copies leave the
// order exact at the seams the runs meet in order, and what comes out is a
// permutation for any pair of sorted runs, of any lengths.
TEST_F(ZSortTest, BlockMergesOfUnequalRunsArePermutations) {
    std::mt19937 rng(42);
    for (int lenA : {0, 1, 25, 2500}) {
        for (int lenB : {0, 3, 40, 3001}) {
            std::vector<float> keys;
            for (int i = 0; i < lenA + lenB; ++i) keys.push_back(static_cast<float>(rng() % 500));
            Entries in = MakeEntries(keys);
            std::stable_sort(in.begin(), in.begin() + lenA);
            std::stable_sort(in.begin() + lenA, in.end());
            for (int block : {1, 10, 100}) {
                Entries out(in.size());
                ZSort_cls::MergeFront(out.data(), in.data(), 0, lenA, lenA, lenA + lenB, block);
                ZSort_cls::MergeBack(out.data(), in.data(), 0, lenA, lenA, lenA + lenB, block);
                std::vector<int> seen(in.size(), 0);
                for (const ArrayAndIndex_cls& e : out) ++seen[static_cast<size_t>(e.mIndex)];
                EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), lenA + lenB)
                    << lenA << "+" << lenB << " block " << block;
                if (block == 1) {
                    Entries want(in);
                    std::stable_sort(want.begin(), want.end(), [lenA, &in](const ArrayAndIndex_cls& a,
                                                                          const ArrayAndIndex_cls& b) {
                        if (a.mKey != b.mKey) return a.mKey < b.mKey;
                        return (a.mIndex >= lenA) > (b.mIndex >= lenA);  // run B first
                    });
                    EXPECT_TRUE(SameEntries(out, want)) << lenA << "+" << lenB;
                }
            }
        }
    }
}

// Ten particles with step 3 give the entries of particles 0, 3, 6 and 9 in
// each key mode; the view direction is not normalised.
TEST_F(ZSortTest, PrepareWritesKeysOfTheDownsizedParticles) {
    float pos[10][3];
    for (int i = 0; i < 10; ++i) {
        pos[i][0] = static_cast<float>(i);
        pos[i][1] = 1.0f;
        pos[i][2] = -static_cast<float>(i);
    }
    const float camera[3] = {1, 1, 1}, dir[3] = {0, 0, -2};
    for (int mode = 0; mode < 3; ++mode) {
        Entries e(5);
        e[4].mIndex = -7;
        ASSERT_EQ(mSort.ZSortPrepare(e.data(), 10, 3, pos, camera, dir, mode), 4);
        for (int j = 0; j < 4; ++j) {
            const float i = static_cast<float>(3 * j);
            const float d2 = (i - 1) * (i - 1) + 0.0f + (-i - 1) * (-i - 1);
            const float key = mode == 0 ? -(2.0f * i) : mode == 1 ? -d2 : d2;
            EXPECT_EQ(e[j].mIndex, 3 * j) << mode;
            EXPECT_FLOAT_EQ(e[j].mKey, key) << "mode " << mode << " entry " << j;
            EXPECT_EQ(e[j].mWeight, 1.0f);
        }
        EXPECT_EQ(e[4].mIndex, -7);  // nothing written past the entries
    }
    const struct {
        int count, step, entries;
    } counts[] = {{0, 1, 0}, {1, 1, 1}, {1, 5, 1}, {3, 1, 3}, {5, 4, 2}, {101, 10, 11}, {7, 100, 1}};
    for (const auto& c : counts) {
        std::vector<float> p(3 * static_cast<size_t>(std::max(c.count, 1)), 0.0f);
        Entries e(static_cast<size_t>(c.entries) + 1);
        EXPECT_EQ(mSort.ZSortPrepare(e.data(), c.count, c.step, reinterpret_cast<float(*)[3]>(p.data()),
                                     camera, dir, 1),
                  c.entries)
            << c.count << "/" << c.step;
        for (int j = 0; j < c.entries; ++j) EXPECT_EQ(e[j].mIndex, j * c.step);
    }
}

// A data box turned by 90 degrees about z turns the view direction of the
// direction keys into its frame; the distance keys stay.
TEST_F(ZSortTest, DataBoxFrameTurnsDirectionKeysOnly) {
    FilterData_cls box(true, true);
    {
        const ParamCommandsOff_cls off;
        box.SetInitValueRot(0, 0, 90);
    }
    box.UpdateCurrentObj(0);
    float pos[2][3] = {{1, 0, 0}, {0, 1, 0}};
    const float camera[3] = {0, 0, 5}, dir[3] = {1, 0, 0};
    const auto keys = [&](int mode) {
        Entries e(2);
        mSort.ZSortPrepare(e.data(), 2, 1, pos, camera, dir, mode);
        return std::vector<float>{e[0].mKey, e[1].mKey};
    };
    const std::vector<float> plain0 = keys(0), plain1 = keys(1);
    ZSort_cls::SetSceneCoordinateInfo(&box, 0.0);
    const std::vector<float> turned0 = keys(0), turned1 = keys(1);
    ZSort_cls::SetSceneCoordinateInfo(nullptr, 0.0);
    EXPECT_FLOAT_EQ(plain0[0], -1.0f);
    EXPECT_NEAR(plain0[1], 0.0f, 1e-6f);
    EXPECT_NEAR(turned0[0], 0.0f, 1e-5f);
    EXPECT_NEAR(turned0[1], 1.0f, 1e-5f);  // the direction is (0, -1, 0) in the box
    EXPECT_EQ(turned1, plain1);
    EXPECT_FLOAT_EQ(plain1[0], -26.0f);
}

TEST_F(ZSortTest, DebugSwitchWritesBothFilesAtTheNextParallelSortOnly) {
    TestSupport::TempDir dir;
    const wxString home = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(dir.WxFile("")));
    Entries e = MakeEntries(Keys(0, 1000, 1));
    GbSpecial = true;
    mSort.ZSortParallel(e.data(), 1000);
    EXPECT_FALSE(GbSpecial.load());
    std::ifstream a(dir.File("logA.txt")), b(dir.File("logB.txt"));
    std::string first;
    ASSERT_TRUE(std::getline(a, first));
    int lines = 1;
    for (std::string l; std::getline(b, l);) ++lines;
    EXPECT_EQ(lines, 1001);  // the first line of A and the 1000 of B
    EXPECT_EQ(first.rfind("0 ", 0), 0u);
    EXPECT_NE(first.find('.'), std::string::npos);  // C conventions: "%f"
    std::remove(dir.File("logA.txt").c_str());
    mSort.ZSortParallel(e.data(), 1000);
    EXPECT_FALSE(std::ifstream(dir.File("logA.txt")).good());
    wxSetWorkingDirectory(home);
}

// ------------------------------------------------------------ the drawer's order

class DrawOrderTest : public ::testing::Test {
protected:
    Entries Order() {
        return Entries(GLDrawBillboard_cls::mspIndexAndZ,
                       GLDrawBillboard_cls::mspIndexAndZ + GLDrawBillboard_cls::msDownsizedAtFBO0);
    }
    void TearDown() override { GLDrawData_cls::mspCFilterCtrlBooleanLink = nullptr; }
    GLDrawData_cls mDrawer;
};

TEST_F(DrawOrderTest, EverySortOrderKeepsTheDownsizedParticles) {
    float pos[10][3];
    for (int i = 0; i < 10; ++i) pos[i][0] = pos[i][1] = pos[i][2] = static_cast<float>((i * 7) % 10);
    mDrawer.mCameraPos[0] = mDrawer.mCameraPos[1] = mDrawer.mCameraPos[2] = 4.0f;
    for (int order = 0; order < 3; ++order) {
        mDrawer.ZSortAtFBO0(10, 3, pos, order);
        std::vector<int> got;
        for (const ArrayAndIndex_cls& e : Order()) got.push_back(e.mIndex);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, (std::vector<int>{0, 3, 6, 9})) << "order " << order;
        for (const ArrayAndIndex_cls& e : Order()) EXPECT_EQ(e.mWeight, 1.0f);
    }
    mDrawer.ZSortAtFBO0(10, 3, pos, 3);
    EXPECT_EQ(GLDrawBillboard_cls::msDownsizedAtFBO0, 0);
    mDrawer.ZSortAtFBO0(0, 1, pos, 1);
    EXPECT_EQ(GLDrawBillboard_cls::msDownsizedAtFBO0, 0);
}

// Order 0 keeps index order; order 1 draws the farthest first (view
// direction keys, or distance keys for sort-key types other than 1); order
// 2 the nearest first. Both sides of the threading threshold.
TEST_F(DrawOrderTest, DirectionOfEachSortOrderBelowAndAboveTheThreshold) {
    for (int count : {ZSort_cls::PARALLEL_ABOVE, ZSort_cls::PARALLEL_ABOVE + 1}) {
        std::vector<float> xyz(3 * static_cast<size_t>(count));
        std::mt19937 rng(static_cast<unsigned>(count));
        for (float& v : xyz) v = std::uniform_real_distribution<float>(-50, 50)(rng);
        auto* pos = reinterpret_cast<float(*)[3]>(xyz.data());
        const float camera[3] = {0, 0, 100}, dir[3] = {0, 0, -1};
        std::copy(camera, camera + 3, mDrawer.mCameraPos);
        std::copy(dir, dir + 3, mDrawer.mCameraDir);
        const auto dist2 = [&](int i) {
            const float* p = pos[i];
            return p[0] * p[0] + p[1] * p[1] + (p[2] - 100) * (p[2] - 100);
        };
        mDrawer.ZSortAtFBO0(count, 1, pos, 0);
        Entries o = Order();
        ASSERT_EQ(static_cast<int>(o.size()), count);
        for (int i = 0; i < count; ++i) ASSERT_EQ(o[i].mIndex, i);

        for (int keyType : {1, 0}) {
            mDrawer.mSortKeyType = keyType;
            mDrawer.ZSortAtFBO0(count, 1, pos, 1);
            o = Order();
            ASSERT_EQ(static_cast<int>(o.size()), count);
            for (int i = 1; i < count; ++i) {
                if (keyType == 1)
                    ASSERT_LE(pos[o[i - 1].mIndex][2], pos[o[i].mIndex][2]) << count << " at " << i;
                else
                    ASSERT_GE(dist2(o[i - 1].mIndex), dist2(o[i].mIndex)) << count << " at " << i;
            }
        }
        mDrawer.ZSortAtFBO0(count, 1, pos, 2);
        o = Order();
        ASSERT_EQ(static_cast<int>(o.size()), count);
        for (int i = 1; i < count; ++i) ASSERT_LE(dist2(o[i - 1].mIndex), dist2(o[i].mIndex)) << i;
    }
}

// The order's memory stays between paints of no more particles.
TEST_F(DrawOrderTest, TheOrderArrayIsKeptBetweenPaints) {
    std::vector<float> xyz(3 * 5000, 1.0f);
    auto* pos = reinterpret_cast<float(*)[3]>(xyz.data());
    mDrawer.ZSortAtFBO0(5000, 1, pos, 1);
    const ArrayAndIndex_cls* first = GLDrawBillboard_cls::mspIndexAndZ;
    mDrawer.ZSortAtFBO0(4000, 1, pos, 2);
    EXPECT_EQ(GLDrawBillboard_cls::mspIndexAndZ, first);
    EXPECT_EQ(GLDrawBillboard_cls::msDownsizedAtFBO0, 4000);
}

}  // namespace
