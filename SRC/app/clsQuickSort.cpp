#include "app/clsQuickSort.h"

#include <utility>

namespace {

// Ascending: the left part takes the keys not greater than the pivot.
// Descending: the left part takes the keys not less than the pivot.
template <bool Descending>
bool GoesRight(float key, long double pivot)
{
    return Descending ? key < pivot : key > pivot;
}

// Splits index[first..last] so that the keys going left come first; returns
// the position of the first entry of the right part (last + 1 when empty).
template <bool Descending>
int Partition(int* index, const float* key, int first, int last, long double pivot)
{
    int i = first;
    int j = last;
    for (;;) {
        while (i <= j && !GoesRight<Descending>(key[index[i]], pivot))
            ++i;
        while (i <= j && GoesRight<Descending>(key[index[j]], pivot))
            --j;
        if (i >= j)
            return i;
        std::swap(index[i], index[j]);
        ++i;
        --j;
    }
}

// The pivot is the mean of the keys of the range. When rounding (or an
// infinite or NaN key) puts every entry on one side, the smallest key
// (largest when descending) is the pivot instead, which splits any range
// that holds two different keys; a range of equal keys is already sorted.
template <bool Descending>
void Sort(int* index, const float* key, int first, int last)
{
    while (first < last) {
        long double sum = 0.0L;
        for (int i = first; i <= last; ++i)
            sum += key[index[i]];
        const long double mean = sum / static_cast<long double>(last - first + 1);

        int split = Partition<Descending>(index, key, first, last, mean);
        if (split == first || split > last) {
            bool found = false;
            float lo = 0.0f;
            float hi = 0.0f;
            for (int i = first; i <= last; ++i) {
                const float k = key[index[i]];
                if (k != k)
                    continue;  // NaN
                if (!found) {
                    lo = hi = k;
                    found = true;
                } else if (k < lo) {
                    lo = k;
                } else if (k > hi) {
                    hi = k;
                }
            }
            if (!found || !(lo < hi))
                return;
            split = Partition<Descending>(index, key, first, last, Descending ? hi : lo);
        }

        // Recurse into the smaller part and continue with the larger one, so
        // that the depth of the recursion stays logarithmic.
        if (split - first < last - split + 1) {
            Sort<Descending>(index, key, first, split - 1);
            first = split;
        } else {
            Sort<Descending>(index, key, split, last);
            last = split - 1;
        }
    }
}

}  // namespace

void QuickSort_cls::QuickSort(int* index, const float* key, int first, int last)
{
    Sort<false>(index, key, first, last);
}

void QuickSort_cls::QuickSortInv(int* index, const float* key, int first, int last)
{
    Sort<true>(index, key, first, last);
}
