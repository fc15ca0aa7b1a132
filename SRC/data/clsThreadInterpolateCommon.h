// clsThreadInterpolateCommon.h -- ID search in a snapshot's ID list.
//
// Public names others use:
//   ThreadInterporateCommon_cls  -- non-polymorphic base holding the ID list
//                                   searched (rate threads, file reader)
//   IDSearchIndex_cls            -- optional hash index of an ID list that
//                                   makes the same searches without scans
//
// The searches answer an index into the list (mpSearchID, mSearchPNum
// entries) or -1 when the ID is not found:
//   SearchIDNear(index, id, r)   first match in [index - r, index + r)
//                                (clipped to the list), ascending;
//   SearchIDFull(id)             first match in the first tenth of the list;
//   SearchIDNearBy(index, id, limit)
//                                windows of radius 10, 100, 1000, 10000 in
//                                turn; limit 1 stops after the 100 window
//                                ("Near 100"), limit 2 after the 10000 window
//                                ("Near 10000"), any other limit ends with
//                                the first-tenth scan ("No Limit");
//   SearchIDFrom(cursor, id)     forward search in a list sorted by
//                                ascending ID, moving the cursor.
// With an index attached (SetSearchIndex) the answers are exactly those of
// the scans, duplicates included, but a missing ID costs no window scan.
//
// The searched list is only read; any number of threads may search it at
// once, each with its own object (the index may be shared once built).
#pragma once

#include <memory>

// Index from ID to the ascending positions holding it, for one list.
class IDSearchIndex_cls {
public:
    IDSearchIndex_cls() = default;
    IDSearchIndex_cls(const IDSearchIndex_cls&) = delete;
    IDSearchIndex_cls& operator=(const IDSearchIndex_cls&) = delete;

    // Indexes ids[0 .. count - 1] (count < 0 read as 0). Memory of an
    // earlier build is reused when large enough. False when memory ran out
    // (the index is then empty and IsBuilt is false).
    bool Build(const int* ids, int count);
    bool IsBuilt() const { return mbBuilt; }
    // The lowest position holding id; -1 when none.
    int First(int id) const;
    // The next position holding the same ID as position p; -1 when none.
    int Next(int p) const { return mbHasNext ? mpNext[p] : -1; }

private:
    struct Slot_str {
        int mKey;
        int mFirst;  // -1: empty slot
    };
    template <typename T>
    static bool Reserve(std::unique_ptr<T[]>& array, size_t& capacity, size_t n);
    // Puts position p in front of the chain that starts at first.
    bool AddDuplicate(int p, int& first, int count);

    // Table by ID (IDs in a compact range): first position of ID min + k.
    bool mbDirect = false;
    std::unique_ptr<int[]> mpDirect;
    size_t mDirectCapacity = 0;
    int mDirectMin = 0;
    long long mDirectSpan = 0;
    // Hash table otherwise.
    std::unique_ptr<Slot_str[]> mpSlot;
    unsigned mMask = 0;
    int mShift = 32;
    size_t mCapacity = 0;
    // Next position with the same ID, ascending; only when duplicates exist.
    std::unique_ptr<int[]> mpNext;
    size_t mNextCapacity = 0;
    bool mbHasNext = false;
    bool mbBuilt = false;
};

class ThreadInterporateCommon_cls {
public:
    // Radii of the widening windows of SearchIDNearBy.
    static constexpr int NEAR_RADII[4] = {10, 100, 1000, 10000};

    ThreadInterporateCommon_cls() = default;

    // The list to search (not owned) and, optionally, a built index of the
    // same list (not owned; null searches by scanning).
    void SetSearchIDs(int* ids, int count) {
        mpSearchID = ids;
        mSearchPNum = ids ? count : 0;
    }
    void SetSearchIndex(const IDSearchIndex_cls* index) { mpCSearchIndex = index; }

    int SearchIDNear(int index, int id, int radius) const;
    int SearchIDFull(int id) const;
    int SearchIDNearBy(int index, int id, int limit) const;
    int SearchIDFrom(int& cursor, int id) const;

    // The later snapshot's IDs and their count.
    int* mpSearchID = nullptr;
    int mSearchPNum = 0;

protected:
    const IDSearchIndex_cls* mpCSearchIndex = nullptr;

private:
    bool UsesIndex() const { return mpCSearchIndex && mpCSearchIndex->IsBuilt(); }
    // Clips the window of radius r around index to the list; false when empty.
    bool Window(int index, int radius, long long& lo, long long& hi) const;
    // First position from the chain starting at p inside [lo, hi); -1 when none.
    int FirstInWindow(int p, long long lo, long long hi) const;
};

class PeriodicBoundary_cls;

// The values of the periodic box a rate computation uses, read once on the
// thread that starts it: type (0 none, 1 x-y plane, 2 xyz), effect (0 wrap
// to the nearest image, 1 zero the crossing component) and the box lengths
// (x of box vector 0, y of vector 1, z of vector 2).
struct PeriodicBoxValues_str {
    int mType = 0;
    int mEffect = 0;
    float mL[3] = {0.0f, 0.0f, 0.0f};

    // From the box; null gives no box.
    static PeriodicBoxValues_str FromBoundary(const PeriodicBoundary_cls* box);
};
