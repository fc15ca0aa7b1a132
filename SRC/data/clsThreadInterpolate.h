// clsThreadInterpolate.h -- the thread that computes the rates between two
// consecutive snapshots.
//
// Public names others use:
//   GpCThreadInterpolate, GbThreadInterpolateFinished
//                      -- the running coordinator (null when none) and the
//                         flag it sets at its end
//   ThreadInterpolator_cls::SetParameters, RunJoined
//                      -- start a computation (GUI thread)
//   ThreadInterpolator_cls::EndJoined
//                      -- wait for the thread of the last one to end
//   ThreadInterpolator_cls::IsBlockInUse(bundle)
//                      -- true while the running computation reads or
//                         writes that block's arrays
//   ThreadInterpolator_cls::CalcThreadNumber, CalcPInitPFin
//                      -- block-thread count and ranges
//
// At most one rate computation runs in the process. The coordinator is
// joinable: it splits [0, min(count0, count1)) over 1 to 6 joinable block
// threads (linear or cubic, clsThreadInterpolateLinear.h and
// clsThreadInterpolateHermite.h), runs and joins them, gives the earlier
// particles past the later count zero rates, and then publishes its end in
// this order: the earlier slot's finished flag, GbThreadInterpolateFinished,
// the timeline refresh command to the main window (when there is one),
// GpCThreadInterpolate = null. The GUI thread polls the flags; the thread
// itself is waited for and deleted when the next computation starts or by
// EndJoined (at a close of the data and at quit), so none runs on into the
// end of the process.
#pragma once

#include <atomic>
#include <memory>

#include <wx/thread.h>

#include "data/clsThreadInterpolateCommon.h"

class BasicDataPointers_cls;
class DataLoader_cls;
class ThreadInterpolator_cls;

extern std::atomic<ThreadInterpolator_cls*> GpCThreadInterpolate;
extern std::atomic<bool> GbThreadInterpolateFinished;

class ThreadInterpolator_cls : public wxThread {
public:
    // Interpolation types.
    enum : int { INTERP_LINEAR = 0, INTERP_HERMITE = 1, INTERP_NONE = 2 };

    // Joinable: RunJoined keeps it until it is waited for.
    ThreadInterpolator_cls() : wxThread(wxTHREAD_JOINABLE) {}

    // Stores the values (dt 0 computes nothing), reads the loader's
    // periodic box (null loader or box: none), marks both blocks in use and
    // creates the thread. When it cannot be created the process ends after
    // "Can't create thread" (title "Error!"). The caller then calls Run.
    void SetParameters(std::atomic<bool>* finished, DataLoader_cls* loader, int count0, int count1,
                       float dt, int interpolateType, int variableNumber, int searchLimit,
                       BasicDataPointers_cls* earlier, BasicDataPointers_cls* later);

    // Waits for the thread of the computation started before (if any) to
    // end and deletes it, then starts this one's thread; false when it
    // could not be started. GUI thread.
    static bool RunJoined(ThreadInterpolator_cls* thread);
    // Waits for the thread of the last computation started to end (it has
    // its finished flags set just before) and deletes it. GUI thread.
    static void EndJoined();

    // The whole computation on the calling thread, without the completion
    // signals (Entry runs it, then signals).
    void Compute();

    // Block threads for count0 particles: 1 below 100001, 2 below 300001, 3
    // below 1000001, 4 below 3000001, 5 below 10000001, otherwise 6.
    static int CalcThreadNumber(int count0);
    // Range [first, end) of block thread k of threads over n particles.
    static void CalcPInitPFin(int& first, int& end, int n, int k, int threads);

    // True while a coordinator between SetParameters and the end of its
    // computation has the bundle as earlier or later block.
    static bool IsBlockInUse(const BasicDataPointers_cls* bundle);

    std::atomic<bool>* mpbFinished = nullptr;
    DataLoader_cls* mpCDataLoader = nullptr;
    PeriodicBoundary_cls* mpCPeriodic = nullptr;
    PeriodicBoxValues_str mCBox;
    int mInterpolateType = INTERP_LINEAR;
    int mVariableNumber = 0;
    int mSearchLimit = 0;
    BasicDataPointers_cls* mpCEarlier = nullptr;
    BasicDataPointers_cls* mpCLater = nullptr;
    int mPNum0 = 0;
    int mPNum1 = 0;
    float mDt = 1.0f;

protected:
    ExitCode Entry() override;

private:
    template <class Block>
    void RunBlocks(int n, const IDSearchIndex_cls* index);
    // The later IDs' index when many particles are out of place (mode 1).
    const IDSearchIndex_cls* PrepareIndex(int n);
    void ZeroRatesFrom(int n);
    // Ends the in-use marks of this coordinator's blocks.
    void ReleaseBlocks();

    static std::atomic<const BasicDataPointers_cls*> msapInUse[2];
};
