// clsThreadInterpolate.cpp -- the rate computation between snapshots.
#include "data/clsThreadInterpolate.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/MsgBox.h"
#include "app/clsCommandIds.h"
#include "data/clsDataLoader.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsThreadInterpolateHermite.h"
#include "data/clsThreadInterpolateLinear.h"
#include "gui/clsWidgetCommon.h"

// Runs one rate computation between two snapshots on a coordinator thread. SetParameters stores
// the inputs, marks both bundles in use and creates the thread, RunJoined starts it, and Entry
// computes, drops the marks and signals the end. Compute settles the interpolation type and
// matching mode, prepares an optional ID index, spreads the common particle range over block
// threads and zeroes the earlier particles left over. The results go into the earlier bundle's
// arrays. The in-use slots, finished flags and coordinator pointer are atomics because several
// threads touch them during a run.
std::atomic<ThreadInterpolator_cls*> GpCThreadInterpolate{nullptr};
std::atomic<bool> GbThreadInterpolateFinished{false};

std::atomic<const BasicDataPointers_cls*> ThreadInterpolator_cls::msapInUse[2] = {{nullptr},
                                                                                  {nullptr}};

namespace {

// The index of the later IDs: one process-wide instance, reused by the next
// computation (only one runs at a time), so that its memory is touched once.
IDSearchIndex_cls& SharedIndex() {
    static IDSearchIndex_cls index;
    return index;
}

// The coordinator started last, until its thread is waited for. Only the GUI
// thread uses it; a plain pointer, so that nothing waits for a thread while
// the process's statics go.
ThreadInterpolator_cls* gpStarted = nullptr;

}  // namespace

void ThreadInterpolator_cls::SetParameters(std::atomic<bool>* finished, DataLoader_cls* loader,
                                           int count0, int count1, float dt, int interpolateType,
                                           int variableNumber, int searchLimit,
                                           BasicDataPointers_cls* earlier,
                                           BasicDataPointers_cls* later) {
    mpbFinished = finished;
    mpCDataLoader = loader;
    mpCPeriodic = loader ? loader->mpCPeriodic : nullptr;
    mCBox = PeriodicBoxValues_str::FromBoundary(mpCPeriodic);
    // A negative count is read as an empty snapshot, so the common range in Compute cannot become
    // negative.
    mPNum0 = std::max(0, count0);
    mPNum1 = std::max(0, count1);
    mDt = dt;
    mInterpolateType = interpolateType;
    mVariableNumber = variableNumber;
    mSearchLimit = searchLimit;
    mpCEarlier = earlier;
    mpCLater = later;
    // The marks are set before the thread exists, so IsBlockInUse already answers true in the time
    // between this call and the thread's first access.
    msapInUse[0].store(earlier, std::memory_order_release);
    msapInUse[1].store(later, std::memory_order_release);
    if (Create() != wxTHREAD_NO_ERROR) MsgBoxExit(nullptr, "Error!", "Can't create thread");
}

// The previous thread is ended even when the new one is null, so gpStarted is empty before it is
// assigned. On false it stays empty, and EndJoined will not delete the thread passed in.
bool ThreadInterpolator_cls::RunJoined(ThreadInterpolator_cls* thread) {
    EndJoined();
    if (thread == nullptr || thread->Run() != wxTHREAD_NO_ERROR) return false;
    gpStarted = thread;
    return true;
}

void ThreadInterpolator_cls::EndJoined() {
    ThreadInterpolator_cls* thread = gpStarted;
    if (thread == nullptr) return;
    // Cleared before the wait, so the pointer does not outlive the object and a second call
    // returns at once.
    gpStarted = nullptr;
    thread->Wait();
    delete thread;
}

bool ThreadInterpolator_cls::IsBlockInUse(const BasicDataPointers_cls* bundle) {
    if (!bundle) return false;
    return msapInUse[0].load(std::memory_order_acquire) == bundle ||
           msapInUse[1].load(std::memory_order_acquire) == bundle;
}

void ThreadInterpolator_cls::ReleaseBlocks() {
    const BasicDataPointers_cls* mine = mpCEarlier;
    // A slot is cleared only if it still holds this coordinator's bundle; a mark stored since for
    // another bundle stays.
    msapInUse[0].compare_exchange_strong(mine, nullptr, std::memory_order_acq_rel);
    mine = mpCLater;
    msapInUse[1].compare_exchange_strong(mine, nullptr, std::memory_order_acq_rel);
}

int ThreadInterpolator_cls::CalcThreadNumber(int count0) {
    if (count0 < 100001) return 1;
    if (count0 < 300001) return 2;
    if (count0 < 1000001) return 3;
    if (count0 < 3000001) return 4;
    if (count0 < 10000001) return 5;
    return 6;
}

// The last thread takes the remainder: n = 10 over 3 threads gives chunk 3 and the ranges [0, 3),
// [3, 6) and [6, 10). With n below the thread count the chunk is 0 and the last thread gets
// everything.
void ThreadInterpolator_cls::CalcPInitPFin(int& first, int& end, int n, int k, int threads) {
    if (threads < 1) threads = 1;
    const int chunk = n / threads;
    first = k * chunk;
    end = (k == threads - 1) ? n : chunk * (k + 1);
}

const IDSearchIndex_cls* ThreadInterpolator_cls::PrepareIndex(int n) {
    if (mVariableNumber != 1) return nullptr;
    const int* id0 = mpCEarlier->mpID;
    const int* id1 = mpCLater->mpID;
    long long outOfPlace = 0;
    for (int i = 0; i < n; ++i) outOfPlace += (id0[i] != id1[i]);
    // A search that misses scans up to 2 x 11110 entries plus the first
    // tenth of the list; building the index costs a few passes over it.
    const double scanCost = static_cast<double>(outOfPlace) * (22220.0 + mPNum1 / 10.0);
    // With 1000000 later particles a miss is priced at 122220 and the limit is 4100000, so 33
    // particles out of place still scan and 34 get the index.
    if (scanCost <= 4.0 * mPNum1 + 100000.0) return nullptr;
    IDSearchIndex_cls& index = SharedIndex();
    // When memory runs out the result is null and the block threads fall back to scanning, with
    // the same answers.
    return index.Build(id1, mPNum1) ? &index : nullptr;
}

template <class Block>
void ThreadInterpolator_cls::RunBlocks(int n, const IDSearchIndex_cls* index) {
    // The thread count follows the earlier count, not n, so ranges can be empty: 400000 earlier
    // and 2 later particles give three threads, of which only the last has work.
    const int threads = CalcThreadNumber(mPNum0);
    std::vector<std::unique_ptr<Block>> blocks;
    blocks.reserve(static_cast<size_t>(threads));
    for (int k = 0; k < threads; ++k) {
        int first = 0, end = 0;
        CalcPInitPFin(first, end, n, k, threads);
        blocks.emplace_back(new Block);
        blocks.back()->SetParameters(first, end, mPNum1, mDt, mVariableNumber, mSearchLimit, mCBox,
                                     mpCEarlier, mpCLater);
        blocks.back()->SetSearchIndex(index);
    }
    // All threads are started before the first wait, otherwise they would run one after another.
    // The waits must finish before the vector destroys the thread objects and before the shared
    // index can be rebuilt.
    for (auto& block : blocks) block->Run();
    for (auto& block : blocks) block->Wait();
}

void ThreadInterpolator_cls::ZeroRatesFrom(int n) {
    BasicDataPointers_cls* e = mpCEarlier;
    // Compute has already replaced the requested type by the one really used, so A and J are
    // written only when both arrays exist.
    const bool hermite = mInterpolateType == INTERP_HERMITE;
    // With 10 earlier and 8 later particles this zeroes 8 and 9; the loop is empty when the later
    // snapshot is at least as large.
    for (int i = n; i < mPNum0; ++i) {
        for (int k = 0; k < 3; ++k) {
            const size_t c = 3 * static_cast<size_t>(i) + k;
            e->mpV[c] = 0.0f;
            if (hermite) e->mpA[c] = e->mpJ[c] = 0.0f;
        }
        e->mpDRadius[i] = 0.0f;
        e->mpDValue1[i] = 0.0f;
    }
}

void ThreadInterpolator_cls::Compute() {
    if (!mpCEarlier || !mpCLater) return;
    const int n = std::min(mPNum0, mPNum1);
    int type = mInterpolateType;
    // The rates divide by dt, so a zero interval is turned into the type that returns below
    // without writing to any array.
    if (mDt == 0.0f) type = INTERP_NONE;
    if (type != INTERP_LINEAR && type != INTERP_HERMITE) return;
    const BasicDataPointers_cls& e = *mpCEarlier;
    const BasicDataPointers_cls& l = *mpCLater;
    if (!e.mpXYZ || !e.mpV || !e.mpRadius || !e.mpDRadius || !e.mpValue1 || !e.mpDValue1 ||
        !l.mpXYZ || !l.mpRadius || !l.mpValue1)
        return;
    // Cubic coefficients need A and J in the earlier block and the later
    // velocities; without them the rates are linear.
    if (type == INTERP_HERMITE && (!e.mpA || !e.mpJ || !l.mpV)) type = INTERP_LINEAR;
    // ID matching needs the IDs of both blocks; without them pairs go by index.
    if ((mVariableNumber == 1 || mVariableNumber == 2) && (!e.mpID || !l.mpID))
        mVariableNumber = 0;
    mInterpolateType = type;
    const IDSearchIndex_cls* index = PrepareIndex(n);
    if (type == INTERP_LINEAR)
        RunBlocks<ThreadInterpBlockLinear_cls>(n, index);
    else
        RunBlocks<ThreadInterpBlockHermite_cls>(n, index);
    ZeroRatesFrom(n);
}

wxThread::ExitCode ThreadInterpolator_cls::Entry() {
    Compute();
    // The marks go before the flags are raised, so whoever sees the finished flag no longer finds
    // these blocks marked by this run.
    ReleaseBlocks();
    if (mpbFinished) mpbFinished->store(true, std::memory_order_release);
    GbThreadInterpolateFinished.store(true, std::memory_order_release);
    WidgetCommon_cls::SendMenuEventToMainFrame(ID_REFRESH_TL);
    ThreadInterpolator_cls* self = this;
    // The pointer is reset only while it still names this coordinator; one stored for another
    // computation is kept.
    GpCThreadInterpolate.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    std::fputs("Thread Interpolate Finished\n", stdout);
    std::fflush(stdout);
    return nullptr;
}
