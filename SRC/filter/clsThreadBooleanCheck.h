// clsThreadBooleanCheck.h -- the particle weighting of the selection list
// and the worker threads that run it.
//
// Every enabled Boolean filter and index-list filter of the list becomes one
// stage (BooleanStage_str): a region evaluated once per weighting (centre,
// half sizes, turn, operator, border) or an index list (sorted ranges, mode,
// the particles' IDs). A particle's weight starts at 1 and passes the stages
// in list order; each particle's weight depends only on its own position,
// index or ID, so the stages of all filters run in one pass over the items
// and compose exactly as filter after filter would.
//
// RunAll splits the items into slices (1 worker up to 10,000 items,
// 2 up to 100,000, 3 up to 1,000,000, above that 4 or one per 250,000 items
// up to the processors the process may use), starts one detached worker per
// slice but the last, weighs the last slice itself and then polls the
// workers' done flags every 3 ms. Without a weight array each
// worker moves the items it keeps, with their weights, to the front of its
// slice, and the caller closes the gaps between the slices; with one the
// workers write the weights only. A worker that cannot be created runs its
// slice on the calling thread.
//
// The caller is the GUI thread. Workers read the positions, the stages and
// their slice of the items, and write only their slice (items or weights),
// their kept count and, as their last action, their done flag.
#pragma once

#include <atomic>
#include <utility>
#include <vector>

#include <wx/thread.h>

class ArrayAndIndex_cls;

struct BooleanStage_str {
    enum Kind_enm : int { STAGE_BOX = 0, STAGE_SPHERE = 1, STAGE_LIST = 2 };

    int mKind = STAGE_BOX;
    // Regions: 0 intersect, 1 difference, 2 add. Lists: 0 show, 1 hide,
    // 2 force showing.
    int mOperator = 0;

    // ---- regions ----------------------------------------------------------
    float mBorder = 0.0f;  // soft border of a box, a fraction of the half size
    float mCenter[3] = {0.0f, 0.0f, 0.0f};
    float mSize[3] = {1.0f, 1.0f, 1.0f};  // full edge lengths or diameters
    float mHalf[3] = {0.5f, 0.5f, 0.5f};
    // World offsets into the region's frame (rows), when the region is turned.
    bool mbTurned = false;
    float mTurn[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    // ---- index lists --------------------------------------------------------
    // Listed numbers as inclusive ranges, ascending and disjoint.
    const std::pair<int, int>* mpRanges = nullptr;
    int mRangeCount = 0;
    // Per particle index its ID (count entries); null: the particle index
    // itself is matched.
    const int* mpIDs = nullptr;
    int mIDCount = 0;

    // The weights w of count items after this stage (the items' positions
    // are positions[index]; lists do not read them).
    void ApplyBlock(const ArrayAndIndex_cls* items, float (*positions)[3], int count, float* w) const;
    // Whether the number lies in one of the ranges.
    bool IsListed(int number) const;
    // The soft-border value of a box (1 inside, falling to 0 across the
    // border) of the offset d from the centre in the region's frame.
    float BoxValue(const float* d) const;
};

// One slice of a weighting: what one worker does.
struct BooleanCheckJob_str {
    ArrayAndIndex_cls* mpItems = nullptr;
    float (*mpPositions)[3] = nullptr;
    float* mpWeights = nullptr;  // null: keep and compact the items
    const std::vector<BooleanStage_str>* mpStages = nullptr;
    int mFirst = 0;
    int mEnd = 0;

    // Runs the slice on the calling thread; returns the items kept at the
    // front of the slice (without a weight array) or the slice's length.
    int Run() const;
};

class ThreadBooleanCheckBase_cls : public wxThread {
public:
    ThreadBooleanCheckBase_cls() : wxThread(wxTHREAD_DETACHED) {}

    // Stores the job and the outputs and creates the thread; false (the
    // thread not made, the object still the caller's) when that fails.
    bool SetParameters(std::atomic<bool>* done, int* kept, const BooleanCheckJob_str& job);

    // Workers for n items (see above).
    static int CalcWorkerCount(int n);
    // The slices [first, end) of n items for count workers: k (n / count)
    // up to (k + 1)(n / count), the last one ending at n.
    static std::vector<std::pair<int, int>> CalcSlices(int n, int count);
    // Runs the stages over the n items on the workers (see above). Without
    // weights it returns the number of items kept, compacted to the front
    // in their order, each with its final weight; with weights it returns n.
    static int RunAll(ArrayAndIndex_cls* items, float (*positions)[3], int n, float* weights,
                      const std::vector<BooleanStage_str>& stages);

    // Set: every slice runs on the calling thread, as when no worker can be
    // created (tests and benchmarks).
    static std::atomic<bool> msbNoThreads;

protected:
    ExitCode Entry() override;

private:
    std::atomic<bool>* mpbDone = nullptr;
    int* mpKept = nullptr;
    BooleanCheckJob_str mCJob;
};
