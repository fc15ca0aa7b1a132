// clsThreadInterpolateCommon.cpp -- ID search in a snapshot's ID list.
#include "data/clsThreadInterpolateCommon.h"

#include <algorithm>
#include <new>

#include "data/clsPeriodicBoundary.h"

namespace {

// Finds the position of an ID in a list, by scanning windows around an expected index or through a
// prebuilt index, and reads the periodic box into plain values. Build chooses a direct table or a
// hash table with linear probing and links positions of equal IDs into ascending chains. The
// window searches take the chain head from First and walk it into the window, which is why they
// agree with the scans. The hash multiplies as unsigned, so negative IDs and overflow wrap
// predictably, and its users keep the high bits as the slot number.
inline unsigned HashID(int id) { return static_cast<unsigned>(id) * 0x9E3779B1u; }

}  // namespace

constexpr int ThreadInterporateCommon_cls::NEAR_RADII[4];

template <typename T>
bool IDSearchIndex_cls::Reserve(std::unique_ptr<T[]>& array, size_t& capacity, size_t n) {
    if (n <= capacity && array) return true;
    // The old array is freed before the new one is requested and its contents are not kept.
    // Capacity 0 goes with the null pointer, so a failed allocation leaves a consistent empty
    // state.
    array.reset();
    capacity = 0;
    array.reset(new (std::nothrow) T[n]);
    if (!array) return false;
    capacity = n;
    return true;
}

// The link array is made at the first duplicate and filled with -1, which ends the chains of
// positions already placed. Since Build runs from the end, p lies below the old head: for the IDs
// 7, 5, 7 position 2 is stored first, then 0 goes in front and links to 2.
bool IDSearchIndex_cls::AddDuplicate(int p, int& first, int count) {
    if (!mbHasNext) {
        if (!Reserve(mpNext, mNextCapacity, static_cast<size_t>(count))) return false;
        std::fill(mpNext.get(), mpNext.get() + count, -1);
        mbHasNext = true;
    }
    mpNext[p] = first;
    first = p;
    return true;
}

bool IDSearchIndex_cls::Build(const int* ids, int count) {
    mbBuilt = false;
    mbHasNext = false;
    if (count < 0 || !ids) count = 0;
    int lo = 0, hi = -1;
    if (count > 0) {
        const auto range = std::minmax_element(ids, ids + count);
        lo = *range.first;
        hi = *range.second;
    }
    // Computed in 64 bits because the distance between two ints can overflow an int. An empty list
    // gives span 0 and takes the table branch, where First answers -1 for every ID. For 100 IDs
    // the table is used up to a span of 216.
    const long long span = static_cast<long long>(hi) - lo + 1;
    // IDs in a compact range (the usual case) get a table by ID, others a
    // hash table. Either is filled from the end, so that each chain of
    // positions holding one ID ends up ascending.
    mbDirect = span <= 2LL * count + 16;
    if (mbDirect) {
        const size_t n = static_cast<size_t>(span > 0 ? span : 1);
        if (!Reserve(mpDirect, mDirectCapacity, n)) return false;
        mDirectMin = lo;
        mDirectSpan = span > 0 ? span : 0;
        int* table = mpDirect.get();
        std::fill(table, table + n, -1);
        for (int p = count - 1; p >= 0; --p) {
            int& first = table[ids[p] - lo];
            if (first < 0) {
                first = p;
                if (mbHasNext) mpNext[p] = -1;
            } else if (!AddDuplicate(p, first, count)) {
                return false;
            }
        }
        mbBuilt = true;
        return true;
    }
    // Power of two of at least 1.5 x count slots (load at most 2/3).
    const size_t need = static_cast<size_t>(count) + static_cast<size_t>(count) / 2 + 1;
    // For 100 IDs need is 151, so the table gets 256 slots, 8 bits and a shift of 24. Starting at
    // 16 slots keeps the shift at 28 or less; a shift by 32 would be undefined.
    size_t cap = 16;
    int bits = 4;
    while (cap < need) {
        cap <<= 1;
        ++bits;
    }
    if (!Reserve(mpSlot, mCapacity, cap)) return false;
    mMask = static_cast<unsigned>(cap - 1);
    mShift = 32 - bits;
    Slot_str* slot = mpSlot.get();
    for (size_t k = 0; k < cap; ++k) slot[k].mFirst = -1;
    for (int p = count - 1; p >= 0; --p) {
        const int id = ids[p];
        unsigned h = HashID(id) >> mShift;
        for (;;) {
            Slot_str& s = slot[h];
            if (s.mFirst < 0) {
                s.mKey = id;
                s.mFirst = p;
                if (mbHasNext) mpNext[p] = -1;
                break;
            }
            if (s.mKey == id) {
                if (!AddDuplicate(p, s.mFirst, count)) return false;
                break;
            }
            h = (h + 1) & mMask;
        }
    }
    mbBuilt = true;
    return true;
}

int IDSearchIndex_cls::First(int id) const {
    if (!mbBuilt) return -1;
    if (mbDirect) {
        // The 64-bit subtraction keeps an ID far from the minimum from overflowing before the
        // range check rejects it.
        const long long k = static_cast<long long>(id) - mDirectMin;
        return (k >= 0 && k < mDirectSpan) ? mpDirect[static_cast<size_t>(k)] : -1;
    }
    unsigned h = HashID(id) >> mShift;
    const Slot_str* slot = mpSlot.get();
    // The probe ends because the table is at most two thirds full, so an empty slot is always
    // reached.
    for (;;) {
        const Slot_str& s = slot[h];
        if (s.mFirst < 0) return -1;
        if (s.mKey == id) return s.mFirst;
        h = (h + 1) & mMask;
    }
}

bool ThreadInterporateCommon_cls::Window(int index, int radius, long long& lo,
                                         long long& hi) const {
    // Index 5 with radius 10 in a list of 12 gives [0, 12). An index far past the end gives lo
    // above hi, reported as empty.
    lo = std::max(0LL, static_cast<long long>(index) - radius);
    hi = std::min(static_cast<long long>(mSearchPNum), static_cast<long long>(index) + radius);
    return lo < hi;
}

int ThreadInterporateCommon_cls::FirstInWindow(int p, long long lo, long long hi) const {
    while (p >= 0 && p < lo) p = mpCSearchIndex->Next(p);
    // The chain ascends, so the first position not below lo is the lowest candidate; if it is
    // already at hi or beyond, no later one can fit.
    return (p >= 0 && p < hi) ? p : -1;
}

int ThreadInterporateCommon_cls::SearchIDNear(int index, int id, int radius) const {
    long long lo = 0, hi = 0;
    if (!Window(index, radius, lo, hi)) return -1;
    if (UsesIndex()) return FirstInWindow(mpCSearchIndex->First(id), lo, hi);
    const int* ids = mpSearchID;
    for (long long k = lo; k < hi; ++k) {
        if (ids[k] == id) return static_cast<int>(k);
    }
    return -1;
}

int ThreadInterporateCommon_cls::SearchIDFull(int id) const {
    // Integer division: a list of fewer than 10 entries has an empty first tenth.
    const int end = mSearchPNum / 10;
    if (end <= 0) return -1;
    if (UsesIndex()) return FirstInWindow(mpCSearchIndex->First(id), 0, end);
    const int* ids = mpSearchID;
    for (int k = 0; k < end; ++k) {
        if (ids[k] == id) return k;
    }
    return -1;
}

int ThreadInterporateCommon_cls::SearchIDNearBy(int index, int id, int limit) const {
    // "Near 100" (limit 1) stops after the radius-100 window, "Near 10000"
    // (limit 2) after the radius-10000 window; any other limit goes on to
    // the first tenth of the list.
    const int lastWindow = (limit == 1) ? 1 : 3;
    const bool full = limit != 1 && limit != 2;
    if (UsesIndex()) {
        // One lookup answers every window: the windows nest and the chain of
        // positions holding the ID is ascending.
        const int first = mpCSearchIndex->First(id);
        if (first < 0) return -1;
        long long lo = 0, hi = 0;
        for (int w = 0; w <= lastWindow; ++w) {
            // An empty window does not end the search, as a wider one may reach the list: index
            // 1050 in a list of 1000 misses with radius 10 but gets [950, 1000) with radius 100.
            if (!Window(index, NEAR_RADII[w], lo, hi)) continue;
            const int m = FirstInWindow(first, lo, hi);
            if (m >= 0) return m;
        }
        return full ? FirstInWindow(first, 0, mSearchPNum / 10) : -1;
    }
    // A match in a narrower window beats a lower position further off: for index 1000 and the ID
    // at 500 and 995, radius 10 answers 995.
    for (int w = 0; w <= lastWindow; ++w) {
        const int m = SearchIDNear(index, id, NEAR_RADII[w]);
        if (m >= 0) return m;
    }
    return full ? SearchIDFull(id) : -1;
}

int ThreadInterporateCommon_cls::SearchIDFrom(int& cursor, int id) const {
    const int c = mSearchPNum;
    if (cursor < 0) cursor = 0;
    if (cursor >= c) return -1;
    const int* ids = mpSearchID;
    if (ids[cursor] > id) return -1;
    for (int k = cursor; k < c; ++k) {
        if (ids[k] == id) {
            // The cursor moves past the match, so a repeated ID is paired with the next entry
            // holding it.
            cursor = k + 1;
            return k;
        }
        if (ids[k] > id) {
            // The check before the loop makes k larger than the starting cursor, so this does not
            // move it backwards. In the list 2, 4, 9 a search for 5 from 0 stops at 9 and leaves
            // the cursor at 1, from where 9 can still be found.
            cursor = k - 1;
            return -1;
        }
    }
    cursor = c;
    return -1;
}

PeriodicBoxValues_str PeriodicBoxValues_str::FromBoundary(const PeriodicBoundary_cls* box) {
    PeriodicBoxValues_str values;
    if (!box) return values;
    values.mType = static_cast<int>(box->mPeriodicType.mValue);
    values.mEffect = static_cast<int>(box->mPeriodicEffect.mValue);
    for (int k = 0; k < 3; ++k) {
        float vector[3] = {0.0f, 0.0f, 0.0f};
        box->GetBoundaryVector(vector, k);
        // Only the diagonal component of each box vector is kept; any tilt of the box is not
        // carried over.
        values.mL[k] = vector[k];
    }
    return values;
}
