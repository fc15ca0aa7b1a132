// The selection filters' weighting: one Boolean region's weights inside, on
// the border and outside boxes, planes and ellipsoids with and without a
// soft border; a turned region weighs what the object's placement maps
// into it; regions and index lists composed in list order, the kept items
// compacted in order across the workers' slices (also on the calling
// thread); the index-list text and modes; the panels and the project block.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include <sched.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "app/UndoTestSupport.h"
#include "filter/SelectionFilterTestSupport.h"
#include "filter/clsFilterPanelPain.h"
#include "filter/clsThreadBooleanCheck.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "gui/clsTextCtrlEX.h"
#include "support/TestSupport.h"

using namespace SelectionTest;

namespace {

// Fixture for weighting tests that need no window. A test adds filters to mList and then either
// weighs through one filter alone, which rewrites a weight array in place, or through the whole
// list, which also moves the kept items to the front of the item array and returns their count.
// The single-filter path serves as the reference for the list path in the large tests below.
class SelectionFilters : public ::testing::Test {
protected:
    void SetUp() override {
        // The undo list and the current double index outlive a test, so both are put in a known
        // state before any filter is made.
        UndoTest::ResetUndoList();
        Parameters_cls::msCurrentDoubleIndex = 0;
    }
    void TearDown() override {
        // A failed ASSERT leaves a test at once, possibly with this static switch still true;
        // resetting it here keeps later tests on the worker threads.
        ThreadBooleanCheckBase_cls::msbNoThreads = false;
        mList.ClearFilters();
        UndoTest::ResetUndoList();
    }
    // The weight one region alone gives a particle at p that had weight w.
    float Weigh(FilterBoolean_cls* f, const float* p, float w) {
        // The filter takes an array of points, so the single point is copied into an array of one
        // row.
        float positions[1][3] = {{p[0], p[1], p[2]}};
        ArrayAndIndex_cls item;
        // The weight goes in by address and is rewritten in place, so w is both the input and the
        // result. The list's own compaction is not involved, so a weight of 0 can be seen here.
        f->CheckBoolean(&item, positions, 1, &w, -1);
        return w;
    }
    // The list's weighting of particles at the positions: (index, weight)
    // of the items kept, after checking that each kept its key.
    std::vector<std::pair<int, float>> Kept(std::vector<float> xs) {
        // Particle i sits at (xs[i], 0, 0), so a test can choose its weights by x alone and read
        // the result by index.
        std::vector<std::array<float, 3>> positions;
        for (float x : xs) positions.push_back({x, 0, 0});
        std::vector<ArrayAndIndex_cls> items = Items(static_cast<int>(xs.size()));
        // std::array<float, 3> elements lie one after another without gaps, which is what lets the
        // vector be passed as rows of three floats. Only the first n items are meaningful after
        // the call.
        const int n = mList.CheckBoolean(items.data(), reinterpret_cast<float(*)[3]>(positions.data()),
                                         static_cast<int>(items.size()), -1);
        std::vector<std::pair<int, float>> kept;
        for (int i = 0; i < n; ++i) {
            // Items gives item i the key -i. A kept item that moves forward must take its key
            // along, so key and index still have to match after compaction.
            EXPECT_EQ(items[i].mKey, static_cast<float>(-items[i].mIndex));
            kept.emplace_back(items[i].mIndex, items[i].mWeight);
        }
        return kept;
    }

    // Filters made by AddRegion and AddList live in this list. Pointers to them are not used again
    // after ClearFilters.
    FilterCtrl_cls mList{nullptr, 0};
};

using KeptList = std::vector<std::pair<int, float>>;

TEST_F(SelectionFilters, OneRegionWeighsInsideBorderAndOutside) {
    // A region's size is its full extent: 2 along an axis reaches 1 to either side of the centre.
    const Region box{0, 0, 0.0f, {0, 0, 0}, {2, 2, 2}};   // half size 1
    Region difference = box, add = box, plane = box;
    difference.op = 1;
    add.op = 2;
    plane.region = 1;
    Region soft = box, softDifference = difference, softAdd = add;
    // The border is a fraction of the half size, not a length: 0.5 on half size 1 fades over 0.5.
    // At x = 1.25 the weight is 1 - 0.25 / 0.5 = 0.5, and two axes in the border multiply to 0.25.
    // Add sums and caps: 0.25 + 0.5 = 0.75, but 0.8 + 0.5 gives 1.
    soft.border = softDifference.border = softAdd.border = 0.5f;  // fades from 1 to 1.5
    // The border is set on purpose although an ellipsoid ignores it. At (0.8, 1.3, 0), 0.64 + 0.65
    // * 0.65 = 1.06 is over 1, so the point is outside although it lies within the enclosing box.
    const Region sphere{0, 2, 0.5f, {0, 0, 0}, {2, 4, 2}};        // semi-axes 1, 2, 1; no border
    Region sphereAdd = sphere;
    sphereAdd.op = 2;
    const Region moved{0, 0, 0.0f, {5, -1, 0}, {2, 2, 2}};
    const Region flat{0, 2, 0.0f, {0, 0, 0}, {0, 2, 2}};  // no size along x: nothing inside
    Region badOperator = box, badRegion = box;
    // An operator or region number outside the known ones leaves the weight alone. Both are tried
    // at x = 3, outside the box, where an intersect would have given 0.
    badOperator.op = 3;
    badRegion.region = 7;
    // The cases hold references to the regions above, so those have to stay in scope while the
    // table is used.
    const struct Case {
        const char* what;
        const Region& region;
        float p[3];
        float w, expected;
    } cases[] = {
        {"box inside", box, {0.5f, -0.9f, 0.9f}, 0.8f, 0.8f},
        {"box outside", box, {1.5f, 0, 0}, 0.8f, 0.0f},
        {"box face is outside", box, {1.0f, 0, 0}, 0.8f, 0.0f},
        {"difference inside", difference, {0.5f, 0, 0}, 0.8f, 0.0f},
        {"difference face", difference, {0, -1.0f, 0}, 0.8f, 0.8f},
        {"add inside", add, {0.5f, 0, 0}, 0.2f, 1.0f},
        {"add outside", add, {0, 0, 3}, 0.2f, 0.2f},
        {"plane like box", plane, {0.99f, 0, 0}, 0.8f, 0.8f},
        {"plane face", plane, {0, 0, 1.0f}, 0.8f, 0.0f},
        {"soft inside", soft, {1.0f, 0, 0}, 1.0f, 1.0f},
        {"soft mid border", soft, {1.25f, 0, 0}, 1.0f, 0.5f},
        {"soft two axes", soft, {1.25f, -1.25f, 0}, 1.0f, 0.25f},
        {"soft beyond", soft, {1.5f, 0, 0}, 1.0f, 0.0f},
        {"soft difference", softDifference, {1.25f, 0, 0}, 1.0f, 0.5f},
        {"soft difference inside", softDifference, {0, 0, 0}, 1.0f, 0.0f},
        {"soft add", softAdd, {-1.25f, 0, 0}, 0.25f, 0.75f},
        {"soft add capped", softAdd, {-1.25f, 0, 0}, 0.8f, 1.0f},
        {"sphere inside long axis", sphere, {0, 1.9f, 0}, 0.8f, 0.8f},
        {"sphere surface is outside", sphere, {1.0f, 0, 0}, 0.8f, 0.0f},
        {"sphere box corner outside", sphere, {0.8f, 1.3f, 0}, 0.8f, 0.0f},
        {"sphere has no border", sphere, {1.05f, 0, 0}, 0.8f, 0.0f},
        {"sphere add", sphereAdd, {0, 0, 0.5f}, 0.1f, 1.0f},
        {"moved box", moved, {5.5f, -1.5f, 0}, 0.8f, 0.8f},
        {"moved box origin", moved, {0, 0, 0}, 0.8f, 0.0f},
        {"zero size", flat, {0, 0, 0}, 0.8f, 0.0f},
        {"unknown operator", badOperator, {3, 0, 0}, 0.8f, 0.8f},
        {"unknown region", badRegion, {3, 0, 0}, 0.8f, 0.8f},
    };
    // Each case gets a fresh filter, and the list is emptied afterwards so that filters do not
    // pile up. The tolerance covers rounding in the soft border's arithmetic.
    for (const Case& c : cases) {
        FilterBoolean_cls* f = AddRegion(mList, c.region);
        EXPECT_NEAR(Weigh(f, c.p, c.w), c.expected, 1e-6f) << c.what;
        mList.ClearFilters();
    }

    // The point lies outside the box, so the same filter enabled would turn 0.8 into 0.
    FilterBoolean_cls* off = AddRegion(mList, box);
    off->GetPCData()->mCFilterValid.mValue = false;
    const float outside[3] = {3, 0, 0};
    EXPECT_EQ(Weigh(off, outside, 0.8f), 0.8f) << "a disabled filter changes nothing";
}

TEST_F(SelectionFilters, ATurnedRegionWeighsWhatThePlacementMapsIntoIt) {
    // A long box along x turned a quarter about z lies along y.
    Region along{0, 0, 0.0f, {0, 0, 0}, {4, 1, 1}, {0, 0, 90}};
    // The half sizes are 2, 0.5 and 0.5. After the turn the long one lies along y, so 1.5 on y is
    // inside (1.5 < 2) and 1.5 on x is outside (1.5 > 0.5).
    FilterBoolean_cls* f = AddRegion(mList, along);
    const float onY[3] = {0, 1.5f, 0}, onX[3] = {1.5f, 0, 0};
    EXPECT_EQ(Weigh(f, onY, 1.0f), 1.0f);
    EXPECT_EQ(Weigh(f, onX, 1.0f), 0.0f);
    mList.ClearFilters();

    // Turned about all three axes: inside exactly where the object's
    // relative placement of the point lies inside the unit cube or ball.
    std::mt19937 rng(7);
    // The range covers the whole region: its half diagonal is about 1.15 and its centre at most
    // 0.3 off along an axis, which stays below 1.5.
    std::uniform_real_distribution<float> coordinate(-1.5f, 1.5f);
    const int n = 2000;
    std::vector<std::array<float, 3>> points(n);
    for (auto& p : points) p = {coordinate(rng), coordinate(rng), coordinate(rng)};
    // Only the box and the ellipsoid are compared, because they have different inside tests in the
    // unit frame.
    for (unsigned region : {0u, 2u}) {
        FilterBoolean_cls* g = AddRegion(mList, {0, region, 0.0f, {0.3, -0.2, 0.1}, {2, 1, 0.5}, {20, 30, 40}});
        std::vector<ArrayAndIndex_cls> items = Items(n);
        std::vector<float> weights(n, 1.0f);
        g->CheckBoolean(items.data(), reinterpret_cast<float(*)[3]>(points.data()), n, weights.data(), -1);
        int inside = 0, checked = 0;
        for (int i = 0; i < n; ++i) {
            float rel[3] = {points[i][0], points[i][1], points[i][2]};
            // rel is overwritten with the point in the object's own frame, where the region is a
            // unit cube or a ball of diameter 1 about the origin.
            g->GetPCData()->CalcRelativePosition(rel, -1, nullptr);
            const double r2 = rel[0] * rel[0] + rel[1] * rel[1] + rel[2] * rel[2];
            const double m = std::max({std::fabs(rel[0]), std::fabs(rel[1]), std::fabs(rel[2])});
            // Negative means inside. The cube's faces are at 0.5 in the largest coordinate, the
            // ball's surface at 0.5 * 0.5 = 0.25 in the squared radius, so no root is needed.
            const double edge = region == 0 ? m - 0.5 : r2 - 0.25;
            if (std::fabs(edge) < 1e-3) continue;  // too near the surface to call
            ++checked;
            const bool expected = edge < 0;
            inside += expected;
            EXPECT_EQ(weights[i], expected ? 1.0f : 0.0f) << region << " at " << i;
        }
        // Guards against a comparison that passes because all points fall on one side. The box has
        // volume 1 in a sampled volume of 27, so about 74 of 2000 points are expected inside, and
        // about 39 for the ellipsoid.
        EXPECT_GT(inside, 20) << region;
        EXPECT_GT(checked - inside, 20) << region;
        mList.ClearFilters();
    }
}

TEST_F(SelectionFilters, FiltersComposeInListOrderAndKeptItemsKeepTheirOrder) {
    // Keep the box around 0 (soft border from 1.5 to 2.25), add the box
    // around 6 back, hide particle 1, force particle 4 back.
    AddRegion(mList, {0, 0, 0.5f, {0, 0, 0}, {3, 3, 3}});
    // Filters act in the order they were added. The first region gives particle 2 the weight 1 -
    // 0.5 / 0.75, a third, and particle 6 the weight 0, which this add then raises to 1.
    AddRegion(mList, {2, 0, 0.0f, {6, 0, 0}, {1, 1, 1}});
    EXPECT_EQ(Kept({0, 1, 2, 3, 4, 5, 6}), (KeptList{{0, 1.0f}, {1, 1.0f}, {2, 1.0f - 0.5f / 0.75f}, {6, 1.0f}}));
    AddList(mList, 1, "1");
    // Forcing sets the weight to 1 whatever came before: particle 4 was cut by the first region
    // and not reached by the add.
    AddList(mList, 2, "4");
    EXPECT_EQ(Kept({0, 1, 2, 3, 4, 5, 6}), (KeptList{{0, 1.0f}, {2, 1.0f - 0.5f / 0.75f}, {4, 1.0f}, {6, 1.0f}}));
    // An intersect after the add also cuts what the add brought back.
    AddRegion(mList, {0, 0, 0.0f, {0, 0, 0}, {20, 20, 20}});
    // Position 4 is the region just added, after two regions and two lists.
    mList.GetIterN(4)->GetPCData()->mCFilterValid.mValue = false;
    EXPECT_EQ(Kept({0, 1, 2, 3, 4, 5, 6}).size(), 4u) << "disabled";
    mList.GetIterN(4)->GetPCData()->mCFilterValid.mValue = true;
    // Half size 3 along x now cuts particles 4 and 6. A forced or added particle is not protected
    // from a filter later in the list, and a changed placement counts at the next weighting.
    Place(mList.GetIterN(4)->GetPCData(), {0, 0, 0}, {0, 0, 0}, {6, 20, 20});
    EXPECT_EQ(Kept({0, 1, 2, 3, 4, 5, 6}), (KeptList{{0, 1.0f}, {2, 1.0f - 0.5f / 0.75f}})) << "6 and 4 lie beyond x = 3";

    mList.ClearFilters();
    std::vector<ArrayAndIndex_cls> none;
    // With a count of 0 neither pointer has anything to point at, and the result is simply 0
    // items.
    EXPECT_EQ(mList.CheckBoolean(none.data(), nullptr, 0, -1), 0);
    EXPECT_EQ(Kept({0, 1}), (KeptList{{0, 1.0f}, {1, 1.0f}})) << "no filters: every weight 1";
}

TEST_F(SelectionFilters, WorkersSplitTheItemsAndTheirSlicesCloseUp) {
    // The pairs sit on both sides of each step: one worker up to 10,000 items, two up to 100,000,
    // three up to 1,000,000 and four just above.
    const struct {
        int n, workers;
    } counts[] = {{0, 1}, {10000, 1}, {10001, 2}, {100000, 2}, {100001, 3}, {1000000, 3}, {1000001, 4}};
    for (const auto& c : counts) EXPECT_EQ(ThreadBooleanCheckBase_cls::CalcWorkerCount(c.n), c.workers) << c.n;
    EXPECT_GE(ThreadBooleanCheckBase_cls::CalcWorkerCount(20000000), 4);
    using Slices = std::vector<std::pair<int, int>>;
    // Slices are half-open, and the remainder goes to the last one: 10001 / 2 gives 5000 items to
    // the first and 5001 to the second. No items still make one slice, an empty one.
    EXPECT_EQ(ThreadBooleanCheckBase_cls::CalcSlices(10001, 2), (Slices{{0, 5000}, {5000, 10001}}));
    EXPECT_EQ(ThreadBooleanCheckBase_cls::CalcSlices(0, 1), (Slices{{0, 0}}));

    // 300,000 particles on three workers, kept unevenly: the slices' kept
    // items close up in order, on workers or on the calling thread alike.
    const int n = 300000;
    std::vector<std::array<float, 3>> positions(n);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-3.0f, 3.0f);
    // Thirds: half kept, none kept, all kept.
    for (int i = 0; i < n; ++i) positions[i] = {i < n / 3 ? x(rng) : i < 2 * n / 3 ? 5.0f : x(rng) * 0.4f, 0, 0};
    // Three equal slices of 300,000 items match the thirds of the positions. The middle slice
    // keeps nothing, so the last slice's items have to move across a gap wider than a whole slice.
    auto* p = reinterpret_cast<float(*)[3]>(positions.data());
    // Half size 1 with border 0.5 keeps x between -1.3 and 1.7, half of the range -3 to 3. The
    // last third stays within -1.2 to 1.2 and is kept whole.
    FilterBoolean_cls* box = AddRegion(mList, {0, 0, 0.5f, {0.2, 0, 0}, {2, 10, 10}});
    std::vector<ArrayAndIndex_cls> items = Items(n);
    std::vector<float> weights(n, 1.0f);
    // The filter weighs all items in one direct call, without the list's compaction. The positive
    // weights, taken in index order, are the reference for both runs below.
    box->CheckBoolean(items.data(), p, n, weights.data(), -1);
    std::vector<std::pair<int, float>> expected;
    for (int i = 0; i < n; ++i)
        if (weights[i] > 0) expected.emplace_back(i, weights[i]);
    // About 150,000 kept items are expected, half of the first third and all of the last, so the
    // bounds are 100,000 and 200,000.
    ASSERT_GT(expected.size(), n / 3u);
    ASSERT_LT(expected.size(), n * 2 / 3u);
    for (bool noThreads : {false, true}) {
        ThreadBooleanCheckBase_cls::msbNoThreads = noThreads;
        // The list's weighting moves items within the array, so each run needs a fresh one.
        items = Items(n);
        const int kept = mList.CheckBoolean(items.data(), p, n, -1);
        // The count is asserted because the loop below indexes expected by the kept items.
        ASSERT_EQ(kept, static_cast<int>(expected.size())) << noThreads;
        // Mismatches are counted and reported once; a check per item could print a hundred
        // thousand failures.
        int wrong = 0;
        for (int i = 0; i < kept; ++i)
            wrong += items[i].mIndex != expected[i].first || items[i].mWeight != expected[i].second ||
                     items[i].mKey != -static_cast<float>(expected[i].first);
        EXPECT_EQ(wrong, 0) << noThreads;
    }
}

// Above a million items the kept items go in chunks to whichever thread is
// free, and a thread whose chunk would wait on a late one parks it in its
// own items until it can be moved. Crowded onto one processor the threads
// lose it in mid-chunk and park often; on every processor they rarely do.
// Either way the result is what the filters' weights give one by one.
TEST_F(SelectionFilters, ChunksLandInOrderHoweverTheThreadsAreScheduled) {
    const int n = 1200007;  // four threads, a last chunk that is not full
    std::vector<std::array<float, 3>> positions(n);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-2.0f, 2.0f);
    for (auto& p : positions) p = {u(rng), u(rng), u(rng)};
    // Long runs of particles with nothing kept and with everything kept.
    for (int i = 300000; i < 420000; ++i) positions[i] = {9, 9, 9};
    for (int i = 700000; i < 800000; ++i) positions[i] = {0.1f, 0.1f, 0.1f};
    auto* p = reinterpret_cast<float(*)[3]>(positions.data());
    AddRegion(mList, {0, 0, 0.2f, {0, 0, 0}, {3, 3, 3}});
    AddRegion(mList, {2, 2, 0.0f, {1.5, 0, 0}, {1, 2, 2}});
    AddRegion(mList, {1, 0, 0.0f, {0, 0, 0}, {0.5, 0.5, 0.5}, {0, 0, 30}});
    AddList(mList, 1, "1000-2000,900000-950000");
    std::vector<ArrayAndIndex_cls> in = Items(n);
    // From here on an item's place in the array and its mIndex differ in the second half. Weights
    // go by place, positions and lists by mIndex, and the kept order is the order of places.
    std::shuffle(in.begin() + n / 2, in.end(), rng);  // scattered positions too
    std::vector<float> weights(n, 1.0f);
    // The reference is built without chunks: every filter in turn goes over the whole array and
    // updates the same weights, in list order as the list itself must.
    for (int k = 0; k < mList.GetFilterCount(); ++k) {
        FilterBase_cls* f = mList.GetIterN(k);
        // The two kinds of filter have different weighting calls, so the type decides the cast.
        // Only regions and index lists are added in this test.
        if (f->GetType() == FILTER_BOOLEAN)
            static_cast<FilterBoolean_cls*>(f)->CheckBoolean(in.data(), p, n, weights.data(), -1);
        else
            static_cast<FilterFiltering_cls*>(f)->CheckFiltering(in.data(), p, n, weights.data());
    }
    std::vector<ArrayAndIndex_cls> expected;
    for (int i = 0; i < n; ++i)
        if (weights[i] > 0) {
            // The whole item is copied, so index and key come along, and only the weight is
            // replaced by the reference weight.
            expected.push_back(in[i]);
            expected.back().mWeight = weights[i];
        }
    // Between a tenth and nine tenths must be kept, so that there are both gaps to close and items
    // to move.
    ASSERT_GT(expected.size(), n / 10u);
    ASSERT_LT(expected.size(), n * 9 / 10u);

    // The ASSERT in the loop can return early. Without the destructor, later tests on this thread
    // and the workers they start would stay on a single processor.
    struct Affinity {  // restored however the test ends
        cpu_set_t all;
        Affinity() { sched_getaffinity(0, sizeof all, &all); }
        ~Affinity() { sched_setaffinity(0, sizeof all, &all); }
    } affinity;
    const cpu_set_t& all = affinity.all;
    cpu_set_t one;
    CPU_ZERO(&one);
    // The processor is taken from the set the thread may already use, since asking for one outside
    // it can be refused.
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &one);
            break;
        }
    // Without the cast the two pointers would differ in constness and the loop's braced list would
    // have no single element type.
    for (const cpu_set_t* cpus : {static_cast<const cpu_set_t*>(&one), &all}) {
        sched_setaffinity(0, sizeof *cpus, cpus);  // the workers inherit it
        // Thread timing differs from run to run, so each processor set is tried several times from
        // the same input.
        for (int run = 0; run < 3; ++run) {
            std::vector<ArrayAndIndex_cls> items = in;
            const int kept = mList.CheckBoolean(items.data(), p, n, -1);
            ASSERT_EQ(kept, static_cast<int>(expected.size())) << CPU_COUNT(cpus) << " " << run;
            int wrong = 0;
            for (int i = 0; i < kept; ++i)
                wrong += items[i].mIndex != expected[i].mIndex || items[i].mKey != expected[i].mKey ||
                         items[i].mWeight != expected[i].mWeight;
            EXPECT_EQ(wrong, 0) << CPU_COUNT(cpus) << " " << run;
        }
    }
}

// ---------------------------------------------------------------- index lists

TEST_F(SelectionFilters, ListTextsMarkTheirIndices) {
    const int kMax = std::numeric_limits<int>::max();
    // A missing lower bound reads as 0, so "-3" is 0 to 3. A reversed range lists nothing, a word
    // reads as 0, and an empty text lists nothing at all.
    const struct {
        const char* text;
        std::vector<int> listed;  // among 0 to 12
    } cases[] = {
        {"0", {0}},
        {"1,5-9", {1, 5, 6, 7, 8, 9}},
        {"3 - 4 , 8", {3, 4, 8}},
        {"-3", {0, 1, 2, 3}},
        {"7-2", {}},
        {"abc", {0}},
        {"", {}},
        {"12-x, +4", {4, 12}},
        {"2,1-3,3,,", {0, 1, 2, 3}},  // the empty blocks read as 0
        {"10-99999999999", {10, 11, 12}},
    };
    FilterFiltering_cls* f = AddList(mList, 0, "");
    for (const auto& c : cases) {
        f->GetPCFilteringData()->mCFilteringString.mStrItem = c.text;
        // The text was written straight into the setting, so the ranges have to be rebuilt before
        // the stage is read.
        f->MakeFilterList();
        std::vector<int> listed;
        for (int i = 0; i <= 12; ++i) {
            BooleanStage_str stage;
            ASSERT_TRUE(f->GetStage(&stage, nullptr));
            if (stage.IsListed(i)) listed.push_back(i);
        }
        EXPECT_EQ(listed, c.listed) << c.text;
    }
    // Huge numbers take no room: ranges, clamped to the 32-bit range.
    using Ranges = std::vector<std::pair<int, int>>;
    // The filter still holds the table's last text, "10-99999999999". The loop saw only 10 to 12
    // of it; here the upper end shows as the largest int.
    EXPECT_EQ(f->GetListedRanges(), (Ranges{{10, kMax}}));
    f->GetPCFilteringData()->mCFilteringString.mStrItem = "0-2000000000,5";
    f->MakeFilterList();
    // Ranges include both ends, and 5 vanishes into the range that already covers it.
    EXPECT_EQ(f->GetListedRanges(), (Ranges{{0, 2000000000}}));
}

TEST_F(SelectionFilters, ListModesShowHideAndForceShow) {
    const int n = 14;
    const std::vector<int> listed{2, 4, 5};  // the text "2,4-5"
    const auto isListed = [&](int i) { return std::find(listed.begin(), listed.end(), i) != listed.end(); };
    // Weights start at 0.5 so that kept (0.5), hidden (0) and forced (1) can be told apart. Mode 3
    // is none of the known modes and changes nothing.
    const struct {
        unsigned mode;
        const char* text;
        float listedWeight, otherWeight;
    } cases[] = {
        {0, "2,4-5", 0.5f, 0.0f}, {1, "2,4-5", 0.0f, 0.5f}, {2, "2,4-5", 1.0f, 0.5f},
        {3, "2,4-5", 0.5f, 0.5f}, {0, "", 0.0f, 0.0f},      {1, "", 0.5f, 0.5f},
        {2, "", 0.5f, 0.5f},
    };
    for (unsigned indexType : {0u, 1u}) {  // without a drawn snapshot IDs are the indices
        for (const auto& c : cases) {
            FilterFiltering_cls* f = AddList(mList, c.mode, c.text, indexType);
            std::vector<ArrayAndIndex_cls> items = Items(n);
            std::vector<float> weights(n, 0.5f);
            // An index list decides by index or ID, so it is given no positions.
            f->CheckFiltering(items.data(), nullptr, n, weights.data());
            // With an empty text no particle counts as listed, whatever isListed says, so the
            // other weight is expected throughout.
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(weights[i], isListed(i) && *c.text ? c.listedWeight : c.otherWeight)
                    << c.mode << " '" << c.text << "' " << indexType << " at " << i;
            f->GetPCData()->mCFilterValid.mValue = false;
            std::vector<float> untouched(n, 0.5f);
            f->CheckFiltering(items.data(), nullptr, n, untouched.data());
            EXPECT_EQ(untouched, std::vector<float>(n, 0.5f)) << "disabled";
            mList.ClearFilters();
        }
    }

    // A new list shows particle 0 only; an edited text counts at the next
    // weighting.
    FilterFiltering_cls* f = static_cast<FilterFiltering_cls*>(
        mList.AddFilter(FILTER_FILTERING, -1, nullptr, nullptr, nullptr, nullptr));
    // The particles share one position because a list does not look at it.
    EXPECT_EQ(Kept({0, 0, 0}), (KeptList{{0, 1.0f}}));
    f->GetPCFilteringData()->mCFilteringString.mStrItem = "1-2";
    // MakeFilterList is not called here: the list's weighting picks up the changed text by itself.
    EXPECT_EQ(Kept({0, 0, 0}), (KeptList{{1, 1.0f}, {2, 1.0f}}));
}

// ---------------------------------------------------------------- panels and projects

class SelectionPanels : public SelectionFilters {
protected:
    void SetUp() override {
        SelectionFilters::SetUp();
        // These tests need real panels, so they use a second list tied to a pane in a frame. The
        // pane is a child of the frame and is destroyed with it.
        mpFrame = new wxFrame(nullptr, wxID_ANY, "selection", wxPoint(10, 10), wxSize(400, 700));
        mpPaneList = new FilterCtrl_cls(nullptr, 0);
        new FilterPanelPain_cls(mpFrame, mpPaneList);
        mpFrame->Show();
    }
    void TearDown() override {
        mpFrame->Destroy();
        // Destroy only schedules a frame's deletion, so events are pumped until the pane has gone
        // and the list's pointer to it is null. Deleting the list sooner would leave the pane with
        // a dangling pointer to it.
        EXPECT_TRUE(TestSupport::PumpUntil([this] { return mpPaneList->mpCFilterPanelPain == nullptr; }, 10000));
        delete mpPaneList;
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
        SelectionFilters::TearDown();
    }
    wxFrame* mpFrame = nullptr;
    FilterCtrl_cls* mpPaneList = nullptr;
};

TEST_F(SelectionPanels, PanelsBindTheirSettings) {
    auto* boolean = static_cast<FilterBoolean_cls*>(
        mpPaneList->AddFilter(FILTER_BOOLEAN, -1, nullptr, nullptr, nullptr, nullptr));
    MultiInputPanel_cls* panel = boolean->mpCFilterGUI->mpCMInputPanel;
    // The count is asserted first, since the checks below address rows by fixed numbers.
    ASSERT_EQ(panel->GetItemCount(), 19);
    FilterBooleanData_cls* data = boolean->GetPCBooleanData();
    EXPECT_EQ(panel->GetPCItem(3)->mStrLabel, "Operator");
    // Comparing addresses shows that the row edits the filter's own setting and not a copy.
    EXPECT_EQ(panel->GetPCItem(4)->mpValue, &data->mCOperatorType.mValue);
    EXPECT_EQ(panel->GetPCItem(4)->mVStrList, (std::vector<wxString>{"Intersect", "Difference", "Add"}));
    EXPECT_EQ(panel->GetPCItem(5)->mVStrList, (std::vector<wxString>{"Box", "Plane", "Sphere"}));
    EXPECT_EQ(panel->GetPCItem(6)->mStrLabel, "S");
    EXPECT_EQ(panel->GetPCItem(14)->mStrLabel, "T");
    EXPECT_EQ(panel->GetPCItem(18)->mStrLabel, "Border");
    EXPECT_EQ(panel->GetPCItem(18)->mpValue, &data->mCBorderFactor.mValue);
    for (int row : {4, 5, 18}) EXPECT_EQ(panel->GetPCItem(row)->mUndoMode, UndoModeFilter) << row;

    auto* list = static_cast<FilterFiltering_cls*>(
        mpPaneList->AddFilter(FILTER_FILTERING, -1, nullptr, nullptr, nullptr, nullptr));
    panel = list->mpCFilterGUI->mpCMInputPanel;
    ASSERT_EQ(panel->GetItemCount(), 6) << "no placement rows";
    FilterFilteringData_cls* listData = list->GetPCFilteringData();
    EXPECT_EQ(panel->GetPCItem(3)->mStrLabel, "Type");
    EXPECT_EQ(panel->GetPCItem(3)->mVStrList.size(), 3u);
    EXPECT_EQ(panel->GetPCItem(4)->mStrLabel, "Classify by");
    EXPECT_EQ(panel->GetPCItem(4)->mUndoMode, UndoModeFilter);
    EXPECT_EQ(panel->GetPCItem(5)->mStrLabel, "Particles");
    EXPECT_EQ(panel->GetPCItem(5)->mpValue, &listData->mCFilteringString.mStrItem);
    EXPECT_EQ(panel->GetPCItem(5)->mUndoMode, UndoModeDirect);
    // The cast gives null for another kind of control, hence the assert before the control is
    // used.
    auto* text = dynamic_cast<TextCtrlEX_cls*>(panel->GetPCwxWindow(5));
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->IsHookSpaceEnabled()) << "a typed blank goes into the list text";
}

TEST_F(SelectionFilters, SettingsAndPlacementComeBackFromTheProject) {
    // The numbers are all different, so a value read back into the wrong field or axis would show.
    AddRegion(mList, {1, 2, 0.25f, {1, 2, 3}, {4, 5, 6}, {10, 20, 30}});
    AddList(mList, 2, "3 - 4 , 8", 1);
    const wxString text = mList.Serialize();
    // The list text is stored as typed, blanks and commas included, not as the ranges made from
    // it.
    EXPECT_NE(text.Find("FilteringString=3 - 4 , 8\n"), wxNOT_FOUND) << text;
    mList.ClearFilters();
    std::wistringstream stream(text.ToStdWstring());
    wxString line;
    // ReadStrLine takes the current line along with the stream, so the block's first line has to
    // be read beforehand.
    ASSERT_TRUE(ConfReadLine(stream, line));
    ASSERT_TRUE(mList.ReadStrLine(stream, line));
    ASSERT_EQ(mList.GetFilterCount(), 2);
    auto* boolean = dynamic_cast<FilterBoolean_cls*>(mList.GetIterN(0));
    auto* list = dynamic_cast<FilterFiltering_cls*>(mList.GetIterN(1));
    ASSERT_NE(boolean, nullptr);
    ASSERT_NE(list, nullptr);
    FilterBooleanData_cls* data = boolean->GetPCBooleanData();
    EXPECT_EQ(data->mCOperatorType.mValue, 1u);
    EXPECT_EQ(data->mCRegionType.mValue, 2u);
    EXPECT_EQ(data->mCBorderFactor.mValue, 0.25f);
    EXPECT_EQ(data->mpCScale->GetInterpolatedValue(0.5, -1, false), (std::vector<double>{4, 5, 6}));
    EXPECT_EQ(data->mpCRot->GetInterpolatedValue(0.5, -1, false), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(list->GetPCFilteringData()->mCFilteringType.mValue, 2u);
    EXPECT_EQ(list->GetPCFilteringData()->mCIndexType.mValue, 1u);
    // Writing the list again must give the same text, which also covers the settings not compared
    // one by one above, such as the position.
    EXPECT_EQ(mList.Serialize(), text);
}

}  // namespace
