// The ID searches in a snapshot's ID list, by scanning and through the hash
// index: every case must give the same answer both ways.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "data/clsThreadInterpolateCommon.h"

namespace {

// The list 0..n-1 with the given IDs placed at given positions.
std::vector<int> Ids(int n, std::initializer_list<std::pair<int, int>> placed = {}) {
    std::vector<int> ids(static_cast<size_t>(n));
    std::iota(ids.begin(), ids.end(), 0);
    for (const auto& p : placed) ids[static_cast<size_t>(p.first)] = p.second;
    return ids;
}

struct Searcher {
    explicit Searcher(std::vector<int> ids, bool indexed) : mIds(std::move(ids)) {
        mCommon.SetSearchIDs(mIds.data(), static_cast<int>(mIds.size()));
        if (indexed) {
            EXPECT_TRUE(mIndex.Build(mIds.data(), static_cast<int>(mIds.size())));
            mCommon.SetSearchIndex(&mIndex);
        }
    }
    std::vector<int> mIds;
    IDSearchIndex_cls mIndex;
    ThreadInterporateCommon_cls mCommon;
};

class IdSearchTest : public ::testing::TestWithParam<bool> {};

TEST_P(IdSearchTest, WindowedSearchesFollowTheWindowsAndLimits) {
    const int kMissing = -7;
    // A 100000-entry list; ID 1000500 sits 500 places after index 20000,
    // ID 2000000 at 90000 (outside every window of index 20000 and the first
    // tenth), ID 3000000 twice (at 9000 and 20005), ID 4000000 at 5 (first tenth).
    Searcher s(Ids(100000, {{20500, 1000500}, {90000, 2000000}, {9000, 3000000},
                            {20005, 3000000}, {5, 4000000}}),
               GetParam());
    const ThreadInterporateCommon_cls& c = s.mCommon;
    const struct {
        int index, id, limit, expected;
    } cases[] = {
        {20000, 1000500, 0, 20500},   // found in the 1000 window
        {20000, 1000500, 1, -1},      // "Near 100" stops before it
        {20000, 1000500, 2, 20500},   // "Near 10000"
        {20000, 2000000, 0, -1},      // outside the windows and the first tenth
        {20000, 3000000, 0, 20005},   // the nearer of two, in the 10 window
        {12000, 3000000, 2, 9000},    // radius 10000 from 12000 reaches 9000 first
        {60000, 4000000, 2, -1},      // no window reaches it
        {60000, 4000000, 0, 5},       // the first-tenth scan does
        {60000, kMissing, 0, -1},
        {0, 3, 0, 3},
    };
    for (const auto& k : cases)
        EXPECT_EQ(c.SearchIDNearBy(k.index, k.id, k.limit), k.expected)
            << k.index << " " << k.id << " " << k.limit;
    EXPECT_EQ(c.SearchIDNear(20000, 1000500, 500), -1);  // the window end is exclusive
    EXPECT_EQ(c.SearchIDNear(20000, 1000500, 501), 20500);
    EXPECT_EQ(c.SearchIDNear(200000, 5, 10), -1);         // window beyond the list
    EXPECT_EQ(c.SearchIDFull(9999), 9999);
    EXPECT_EQ(c.SearchIDFull(10000), -1);                 // only the first tenth
}

TEST_P(IdSearchTest, ZeroLengthListFindsNothing) {
    Searcher s({}, GetParam());
    EXPECT_EQ(s.mCommon.SearchIDNearBy(0, 0, 0), -1);
    EXPECT_EQ(s.mCommon.SearchIDFull(0), -1);
    int cursor = 0;
    EXPECT_EQ(s.mCommon.SearchIDFrom(cursor, 0), -1);
}

INSTANTIATE_TEST_SUITE_P(ScanAndIndex, IdSearchTest, ::testing::Bool());

TEST(IdSearchSortedTest, CursorMovesAsDescribed) {
    std::vector<int> ids = {1, 3, 5, 7};
    ThreadInterporateCommon_cls c;
    c.SetSearchIDs(ids.data(), 4);
    int cursor = 0;
    EXPECT_EQ(c.SearchIDFrom(cursor, 3), 1);
    EXPECT_EQ(cursor, 2);
    EXPECT_EQ(c.SearchIDFrom(cursor, 4), -1);  // the ID at the cursor is larger
    EXPECT_EQ(cursor, 2);
    cursor = 0;
    EXPECT_EQ(c.SearchIDFrom(cursor, 4), -1);  // a larger ID met further on
    EXPECT_EQ(cursor, 1);
    EXPECT_EQ(c.SearchIDFrom(cursor, 5), 2);
    EXPECT_EQ(cursor, 3);
    EXPECT_EQ(c.SearchIDFrom(cursor, 9), -1);  // the list ends
    EXPECT_EQ(cursor, 4);
    EXPECT_EQ(c.SearchIDFrom(cursor, 9), -1);  // cursor at the end
}

TEST(IdSearchIndexTest, RebuildReusesAndForgetsOldIds) {
    IDSearchIndex_cls index;
    // Compact IDs (a table by ID) and scattered ones (a hash table).
    for (const std::vector<int>& first :
         {std::vector<int>{10, 20, 10, 30}, std::vector<int>{-2000000000, 2000000000, -2000000000, 7}}) {
        ASSERT_TRUE(index.Build(first.data(), 4));
        EXPECT_EQ(index.First(first[0]), 0);
        EXPECT_EQ(index.Next(0), 2);
        EXPECT_EQ(index.Next(2), -1);
        EXPECT_EQ(index.First(first[3]), 3);
        EXPECT_EQ(index.First(11), -1);
    }
    std::vector<int> second = {30, 40};
    ASSERT_TRUE(index.Build(second.data(), 2));
    EXPECT_EQ(index.First(10), -1);
    EXPECT_EQ(index.First(30), 0);
    EXPECT_EQ(index.First(40), 1);
    EXPECT_EQ(index.Next(0), -1);  // no duplicates any more
}

}  // namespace
