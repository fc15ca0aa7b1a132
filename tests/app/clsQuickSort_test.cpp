// Sorting an index array by float keys, ascending and descending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "app/clsQuickSort.h"

namespace {

// Checks a sort that reorders an array of indices by the float keys they refer to, while the keys
// stay where they are. Identity supplies the starting order 0 to n - 1, and ExpectSorted sorts it
// in one direction and verifies the result. Both bounds passed to the sort are inclusive, so an
// empty array is passed as 0 to -1. The remaining tests cover part of an array, a subset of the
// keys and keys that are not numbers.
std::vector<int> Identity(size_t n)
{
    std::vector<int> index(n);
    std::iota(index.begin(), index.end(), 0);
    return index;
}

// Sorts the whole index array and checks the order of the keys and that the
// array is still a permutation.
void ExpectSorted(const std::vector<float>& keys, bool descending)
{
    std::vector<int> index = Identity(keys.size());
    if (descending)
        QuickSort_cls::QuickSortInv(index.data(), keys.data(), 0, static_cast<int>(keys.size()) - 1);
    else
        QuickSort_cls::QuickSort(index.data(), keys.data(), 0, static_cast<int>(keys.size()) - 1);
    // Starting at 1 leaves nothing to compare for empty and single-element sets. Equal neighbours
    // pass, so no order among equal keys is required.
    for (size_t i = 1; i < index.size(); ++i) {
        const float before = keys[index[i - 1]];
        const float after = keys[index[i]];
        if (descending)
            ASSERT_GE(before, after) << "at " << i;
        else
            ASSERT_LE(before, after) << "at " << i;
    }
    // Sorting a copy must give 0 to n - 1 again, which reveals an index that was lost or repeated.
    std::vector<int> sorted = index;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Identity(keys.size()));
}

}  // namespace

TEST(QuickSort, KeySetsInBothDirections) {
    // The fixed seed gives the same keys on each run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> uniform(-1000.0f, 1000.0f);
    std::vector<float> randomKeys(20000);
    for (float& k : randomKeys)
        k = uniform(random);
    std::vector<float> fewValues(5000);
    for (size_t i = 0; i < fewValues.size(); ++i)
        fewValues[i] = static_cast<float>(random() % 3);
    std::vector<float> ascending(1000), descending(1000), exponential(120);
    for (size_t i = 0; i < ascending.size(); ++i) {
        ascending[i] = static_cast<float>(i);
        descending[i] = -static_cast<float>(i);
    }
    // The keys run from 2^-60 to 2^59 and their mean is about 2^53, so splitting at the mean would
    // separate only the top six of 120.
    for (size_t i = 0; i < exponential.size(); ++i)
        exponential[i] = std::ldexp(1.0f, static_cast<int>(i) - 60);  // the mean sits near the top

    const std::vector<std::vector<float>> sets = {
        {},
        {5},
        {2, 1},
        {1, 1, 1, 1, 1, 1},
        {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f},  // equal keys whose mean rounds
        {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5},
        {1e30f, -1e30f, 1, 0, -1, 3e-30f},
        {3, std::numeric_limits<float>::infinity(), 1, -std::numeric_limits<float>::infinity(), 2},
        randomKeys, fewValues, ascending, descending, exponential,
    };
    for (size_t s = 0; s < sets.size(); ++s) {
        SCOPED_TRACE("key set " + std::to_string(s));
        ExpectSorted(sets[s], false);
        ExpectSorted(sets[s], true);
    }
}

TEST(QuickSort, OnlyTheRangeChanges) {
    const std::vector<float> keys = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    std::vector<int> index = Identity(keys.size());
    // Positions 2 to 6 hold the keys 7, 6, 5, 4, 3, so ascending order reverses just these five
    // indices.
    QuickSort_cls::QuickSort(index.data(), keys.data(), 2, 6);
    EXPECT_EQ(index, (std::vector<int>{0, 1, 6, 5, 4, 3, 2, 7, 8, 9}));
    QuickSort_cls::QuickSortInv(index.data(), keys.data(), 2, 6);
    EXPECT_EQ(index, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(QuickSort, IndexArrayNeedNotStartAsIdentity) {
    const std::vector<float> keys = {0.5f, -3, 10, 2};
    std::vector<int> index = {3, 1};  // a subset of the keys
    // The bounds count positions in the index array, not keys: index 3 has key 2 and index 1 has
    // key -3, so 1 comes first.
    QuickSort_cls::QuickSort(index.data(), keys.data(), 0, 1);
    EXPECT_EQ(index, (std::vector<int>{1, 3}));
    QuickSort_cls::QuickSortInv(index.data(), keys.data(), 0, 1);
    EXPECT_EQ(index, (std::vector<int>{3, 1}));
}

TEST(QuickSort, NanKeysDoNotStopTheSort) {
    // Comparisons with NaN are false, so no key order is checked, only that the sort ends and
    // keeps every index.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> keys = {3, nan, 1, 2, nan, 0};
    for (bool descending : {false, true}) {
        std::vector<int> index = Identity(keys.size());
        if (descending)
            QuickSort_cls::QuickSortInv(index.data(), keys.data(), 0, 5);
        else
            QuickSort_cls::QuickSort(index.data(), keys.data(), 0, 5);
        std::vector<int> sorted = index;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, Identity(keys.size()));
    }
}
