// clsZSort.h -- depth keys and the parallel sort of drawing orders.
//
// Public names others use:
//   ArrayAndIndex_cls  -- one entry of a drawing order: particle (stick,
//                         copy) index, float sort key, weight
//   ZSort_cls          -- depth keys on four threads (ZSortPrepare) and the
//                         sort of an entry array (ZSortParallel: four quarter
//                         sorts, then two stages of front and back merges)
//
// Keys: mode 0 is -(p . d), the position along the view direction d negated;
// mode 1 is -|p - c|^2, the squared distance from the camera c negated. An
// ascending order of either draws the farthest particle first.
//
// Order of equal keys: the quarter sorts keep the entries' order; a merge
// puts the later run's entries first. Taken together: ascending by key, ties
// by quarter from the last to the first, within a quarter in array order.
// The "Precise" preference (PREF_SORT_TYPE 0) gives exactly that order. The
// approximate ones (1, 2, 3: blocks of 10, 100, 1000 entries) let the front
// merges copy whole blocks of one run when its block seems to fit, so the
// front half of a merged pair may come out of key order at block edges.
// Both mergers of a pair then split their two runs alike (a binary search
// for the front half's share of each run), the front merger copying only
// inside its share, so every entry is kept exactly once.
//
// The quarter sorts are radix sorts of the keys' bits (the keys' order as
// floats; -0 and +0 are one key), which order equal keys as described.
//
// Workers are toolkit threads, joined by the calling thread; a worker that
// cannot start does its work on the calling thread. The workers hold no
// locks and make no GL calls; each writes only its own range. The second
// array of the merges is kept between sorts (it grows with the largest sort).
// Called on the GUI thread.
#pragma once

#include <atomic>

#include <wx/thread.h>

class FilterData_cls;
class Preference_cls;
class SceneObj_cls;

// One entry of a drawing order. Entries compare by key alone (ascending).
class ArrayAndIndex_cls {
public:
    bool operator<(const ArrayAndIndex_cls& other) const { return mKey < other.mKey; }

    int mIndex = 0;
    float mKey = 0.0f;
    float mWeight = 1.0f;
};

class ZSort_cls {
public:
    // Entries above this count are sorted on threads by the drawer.
    static constexpr int PARALLEL_ABOVE = 100000;

    // The data box whose frame the particles are drawn in (null: none) and
    // the time its frame is taken at. The view sets both before each pass.
    static void SetSceneCoordinateInfo(FilterData_cls* dataBox, double t);

    // Keys of the particles 0, step, 2 step, ... below count into entries
    // 0, 1, ... (index and key; weights untouched), on four threads. The view
    // direction is turned into the data box's frame when one is set; the
    // camera position is taken as given (the drawer holds it in that frame).
    // Returns the number of entries written, ceil(count / step).
    int ZSortPrepare(ArrayAndIndex_cls* entries, int count, int step, float (*positions)[3],
                     const float* cameraPos, const float* viewDir, int keyMode);
    // Sorts the first n entries ascending by key: four quarter sorts on four
    // threads, then two merge stages with the block size of the precision
    // preference.
    void ZSortParallel(ArrayAndIndex_cls* entries, int n);
    // Sorts the first n entries on the calling thread, in the order ZSortParallel
    // gives with the precise preference for a single quarter.
    static void SortSingle(ArrayAndIndex_cls* entries, int n);

    // The key of a position in a key mode.
    // Mode 2, the squared distance itself, orders front to back.
    static float Key(const float* p, const float* cameraPos, const float* viewDir, int keyMode) {
        if (keyMode == 0) return -(p[0] * viewDir[0] + p[1] * viewDir[1] + p[2] * viewDir[2]);
        const float dx = p[0] - cameraPos[0], dy = p[1] - cameraPos[1], dz = p[2] - cameraPos[2];
        const float d2 = dx * dx + dy * dy + dz * dz;
        return keyMode == 2 ? d2 : -d2;
    }
    // Front-merge block size of the precision preference (1 when precise
    // or without preferences).
    static int GetBlockSize();

    // The merge of the adjacent runs a = [aFirst, aEnd) and b = [bFirst,
    // bEnd) of in: the front merger writes out[aFirst, aEnd) (the |a|
    // smallest) with blocks of block entries (1: exact), the back merger
    // out[bFirst, bEnd) (the |b| largest, exactly; with blocks from what
    // the front merger leaves).
    static void MergeFront(ArrayAndIndex_cls* out, const ArrayAndIndex_cls* in, int aFirst,
                           int aEnd, int bFirst, int bEnd, int block);
    static void MergeBack(ArrayAndIndex_cls* out, const ArrayAndIndex_cls* in, int aFirst, int aEnd,
                          int bFirst, int bEnd, int block);

    static SceneObj_cls* mspCSceneLink;  // the data box's data; null when none
    static double msDoubleIndex;         // the time of the data box's frame
    // The preferences (depth-sort precision), set once by the central
    // controller; null before.
    static Preference_cls* mspCPreferenceLink;
    // Tests set it to run every worker on the calling thread, as when no
    // thread can be created.
    static std::atomic<bool> msbNoThreads;
};

// Workers of one sort. The caller stores the inputs (SetParameters), then
// runs a stage of them with ZSortRunWorkers, which returns when every done
// flag is set. Each worker writes only its own range.

class ThreadSortWorker_cls : public wxThread {
public:
    ThreadSortWorker_cls() : wxThread(wxTHREAD_JOINABLE) {}
    // The work, on whatever thread runs it.
    virtual void Compute() = 0;

    std::atomic<bool>* mpbDone = nullptr;

protected:
    ExitCode Entry() override;
};

// Keys of particles first, first + step, ... below end into the entries
// from firstEntry on.
class ThreadSortPrepare_cls : public ThreadSortWorker_cls {
public:
    void SetParameters(std::atomic<bool>* done, ArrayAndIndex_cls* entries, int count, int step,
                       float (*positions)[3], const float* cameraPos, const float* viewDir,
                       int first, int end, int firstEntry, int keyMode);
    void Compute() override;

    ArrayAndIndex_cls* mpEntries = nullptr;
    int mCount = 0, mStep = 1, mFirst = 0, mEnd = 0, mFirstEntry = 0, mKeyMode = 0;
    float (*mpPositions)[3] = nullptr;
    float mCameraPos[3] = {0, 0, 0};
    float mViewDir[3] = {0, 0, 0};
};

// Sorts entries [first, end) ascending by key, with scratch [first, end)
// as its working space.
class ThreadSortParallel_cls : public ThreadSortWorker_cls {
public:
    void SetParameters(std::atomic<bool>* done, ArrayAndIndex_cls* entries, int first, int end,
                       ArrayAndIndex_cls* scratch);
    void Compute() override;

    ArrayAndIndex_cls* mpEntries = nullptr;
    ArrayAndIndex_cls* mpScratch = nullptr;
    int mFirst = 0, mEnd = 0;
};

// Front (Ord) and back (Inv) merge of two adjacent runs of input into output.
// The back merger reads the block size only to find the front merger's
// split.
class ThreadSortMergeOrd_cls : public ThreadSortWorker_cls {
public:
    void SetParameters(std::atomic<bool>* done, ArrayAndIndex_cls* out, const ArrayAndIndex_cls* in,
                       int aFirst, int aEnd, int bFirst, int bEnd, int block);
    void Compute() override;

    ArrayAndIndex_cls* mpOut = nullptr;
    const ArrayAndIndex_cls* mpIn = nullptr;
    int mAFirst = 0, mAEnd = 0, mBFirst = 0, mBEnd = 0, mBlock = 1;
};

class ThreadSortMergeInv_cls : public ThreadSortMergeOrd_cls {
public:
    void Compute() override;
};

// Runs the workers (each on a thread of its own, or on the calling thread
// when its thread cannot start), waits for all and deletes them.
void ZSortRunWorkers(ThreadSortWorker_cls** workers, int count);
