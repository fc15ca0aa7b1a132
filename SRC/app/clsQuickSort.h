// Sorting an index array by a float key.
#pragma once

class QuickSort_cls {
public:
    QuickSort_cls() = delete;

    // Reorders index[first] ... index[last] so that key[index[i]] ascends
    // (QuickSort) or descends (QuickSortInv). Only the index array changes;
    // the order among equal keys is not kept. NaN keys have no place in the
    // order; they do not stop the sort from ending. A range with
    // first >= last is left as it is.
    static void QuickSort(int* index, const float* key, int first, int last);
    static void QuickSortInv(int* index, const float* key, int first, int last);
};
