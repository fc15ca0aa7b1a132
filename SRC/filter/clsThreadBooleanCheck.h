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
// RunAll shares the items among threads (1 up to 10,000 items, 2 up to
// 100,000, 3 up to 1,000,000, above that 4 or one per 250,000 items up to
// the processors the process may use): it starts one joinable worker per
// thread but the last, takes the last share itself, polls the workers' done
// flags and then waits for each worker's thread to end. With a weight array each thread weighs one slice of
// the items and writes its weights. Without one the items go in chunks,
// taken in order by whichever thread is free (BooleanCompaction_cls), and
// each chunk's kept items go to their final place, in order, each with its
// weight, with no serial move at the end (only a chunk parked behind a late
// one is moved once more). A worker that cannot be created leaves its share
// to the others.
//
// The caller is the GUI thread. Workers read the positions, the stages and
// their items, and write only their own weights or the final places of
// their chunks' kept items, the chunks' counts and, as their last action,
// their done flag.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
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

    // The weights w of count particles after this stage, given the
    // particles' indices and, for regions, their coordinates by axis.
    void ApplyBlock(const int* index, const float* x, const float* y, const float* z, int count,
                    float* w) const;
    // Whether the number lies in one of the ranges.
    bool IsListed(int number) const;
};

// One slice of a weighting with a weight array: what one worker does.
struct BooleanCheckJob_str {
    ArrayAndIndex_cls* mpItems = nullptr;
    float (*mpPositions)[3] = nullptr;
    float* mpWeights = nullptr;  // indexed like the items
    const std::vector<BooleanStage_str>* mpStages = nullptr;
    int mFirst = 0;
    int mEnd = 0;

    // Runs the slice on the calling thread.
    void Run() const;
};

// One weighting that keeps and compacts the items, shared by the threads
// that run it. The items go in chunks of kChunk, each taken by the next
// free thread in chunk order. A thread weighs its chunk into a buffer of
// its own; the chunk's output offset is the sum of the counts before it,
// found by looking back to the nearest chunk that has published its end.
// By the time a chunk's offset is known every earlier chunk has read its
// items, and a chunk's output never reaches past its own items, so placing
// it overwrites no item that is still to be read. When an earlier chunk is
// late (its thread may be slower, or have lost its processor) the thread
// parks its chunk instead of waiting: it writes the kept items back into
// the chunk's own items and goes on. A parked chunk is moved to its place
// later, by its thread or by any thread with nothing left to weigh, once
// its offset is known and no other parked chunk still holds items where it
// goes. Work returns when every chunk is placed.
class BooleanCompaction_cls {
public:
    static constexpr int kChunk = 8192;

    BooleanCompaction_cls(ArrayAndIndex_cls* items, float (*positions)[3], int n,
                          const std::vector<BooleanStage_str>* stages);
    BooleanCompaction_cls(const BooleanCompaction_cls&) = delete;
    BooleanCompaction_cls& operator=(const BooleanCompaction_cls&) = delete;

    // Takes and weighs chunks until none is left; any number of threads may
    // run it at once.
    void Work();
    // The items kept; valid once every thread's Work has returned.
    int Kept() const;

private:
    // A chunk's status: 0 not weighed yet; kept count << 2 | kParked: its
    // kept items wait at the front of its own items (kMoving: a thread is
    // moving them); end of its output << 2 | kPlaced: placed (or being
    // copied from its thread's buffer).
    static constexpr uint64_t kMoving = 1, kPlaced = 2, kParked = 3;

    // Moves the parked chunk to its place if it can go now; true when it is
    // no longer parked (also when another thread has it).
    bool MoveParked(int chunk);
    // Whether the chunk's kept items can go to their place now: its offset
    // is known (every earlier chunk weighed) and no other parked chunk's
    // items lie where they go.
    bool FindPlace(int chunk, int kept, uint64_t* offset) const;
    // Weighs the chunk's items into out (room for kChunk items); returns the
    // number kept.
    int WeighChunk(int chunk, ArrayAndIndex_cls* out, bool usesPositions) const;

    ArrayAndIndex_cls* mpItems;
    float (*mpPositions)[3];
    int mN;
    const std::vector<BooleanStage_str>* mpStages;
    int mChunkCount;
    std::atomic<int> mNextChunk{0};
    std::atomic<int> mPlacedCount{0};
    // Per chunk, see kPlaced and kParked.
    std::unique_ptr<std::atomic<uint64_t>[]> mpStatus;
};

class ThreadBooleanCheckBase_cls : public wxThread {
public:
    ThreadBooleanCheckBase_cls() : wxThread(wxTHREAD_JOINABLE) {}

    // Store the share (a slice with weights, or a compacting weighting) and
    // the done flag and create the thread; false (the thread not made, the
    // object still the caller's) when that fails.
    bool SetParameters(std::atomic<bool>* done, const BooleanCheckJob_str& job);
    bool SetParameters(std::atomic<bool>* done, BooleanCompaction_cls* compaction);

    // Threads for n items (see above).
    static int CalcWorkerCount(int n);
    // The slices [first, end) of n items for count workers: k (n / count)
    // up to (k + 1)(n / count), the last one ending at n.
    static std::vector<std::pair<int, int>> CalcSlices(int n, int count);
    // Runs the stages over the n items on the workers (see above). Without
    // weights it returns the number of items kept, compacted to the front
    // in their order, each with its final weight; with weights it returns n.
    static int RunAll(ArrayAndIndex_cls* items, float (*positions)[3], int n, float* weights,
                      const std::vector<BooleanStage_str>& stages);

    // Set: every share runs on the calling thread, as when no worker can be
    // created (tests and benchmarks).
    static std::atomic<bool> msbNoThreads;

protected:
    ExitCode Entry() override;

private:
    std::atomic<bool>* mpbDone = nullptr;
    BooleanCheckJob_str mCJob;
    BooleanCompaction_cls* mpCompaction = nullptr;
};
