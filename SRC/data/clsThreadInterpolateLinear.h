// clsThreadInterpolateLinear.h -- the block threads of the rate computation
// and their linear kind.
//
// Public names others use:
//   ThreadInterpBlockBase_cls     -- shared part of the two block threads
//   ThreadInterpBlockLinear_cls   -- linear rates of position, radius, value1
//
// A block thread (joinable, run and joined by its coordinator) computes the
// rates of the earlier snapshot's particles [first, end) toward the later
// snapshot. It writes only that range of the earlier block's output arrays
// and only reads the later block, so block threads of one computation need
// no locking among them. Pairs are found by index or by ID (mode 1 windowed
// search, mode 2 both lists sorted by ascending ID); a particle without
// partner gets zero rates.
//
// Arithmetic is done in double precision and stored as floats.
#pragma once

#include <wx/thread.h>

#include "data/clsParticleDataBlock.h"
#include "data/clsThreadInterpolateCommon.h"

class PeriodicBoundary_cls;

class ThreadInterpBlockBase_cls : public wxThread, public ThreadInterporateCommon_cls {
public:
    // Joinable; Create is called by SetParameters.
    ThreadInterpBlockBase_cls() : wxThread(wxTHREAD_JOINABLE) {}

    // Stores the range [first, end), the later count, dt, the particle-number
    // mode, the search limit, the box values and the two blocks' arrays
    // (the later IDs become the searched list), then creates the thread.
    // When the thread cannot be created the process ends after "Can't
    // create thread" (title "Error!").
    void SetParameters(int first, int end, int count1, float dt, int variableNumber,
                       int searchLimit, PeriodicBoundary_cls* box, BasicDataPointers_cls* earlier,
                       BasicDataPointers_cls* later);
    // The same with box values already read (the coordinator reads them on
    // the thread that starts it).
    void SetParameters(int first, int end, int count1, float dt, int variableNumber,
                       int searchLimit, const PeriodicBoxValues_str& box,
                       BasicDataPointers_cls* earlier, BasicDataPointers_cls* later);
    // Stores as SetParameters without creating a thread (the range is then
    // run on the calling thread with Compute).
    void SetValues(int first, int end, int count1, float dt, int variableNumber, int searchLimit,
                   const PeriodicBoxValues_str& box, const BasicDataPointers_cls* earlier,
                   const BasicDataPointers_cls* later);

    // The whole range by the mode, on the calling thread.
    virtual void Compute() = 0;

    int mVariableNumber = 0;
    int mSearchLimit = 0;
    int mPeriodicType = 0;
    float mLx = 0.0f, mLy = 0.0f, mLz = 0.0f;
    int mPeriodicEffect = 0;
    int mPInit = 0;
    int mPFin = 0;
    // The ten arrays of each block, copied out of the bundles.
    BasicDataPointers_cls mCEarlier;
    BasicDataPointers_cls mCLater;
    float mDt = 1.0f;

protected:
    ExitCode Entry() override;
    // Partner of earlier particle i in mode 1 (same index first, then the
    // widening search); -1 when none.
    int FindPartner(int i) const;
    // The end of the run of particles from i (below end) whose partner is the
    // same index; i when particle i has none there.
    int SameIndexRunEnd(int i, int end) const;
    // Walks the range in ID-matching order: runs paired by index go to
    // sameIndex(first, end), other particles with a partner m to pair(i, m),
    // those without to missing(i). sorted: both lists sorted by ID, matched
    // with one forward cursor; otherwise the widening windowed search.
    template <class SameIndexFn, class PairFn, class MissingFn>
    void ForEachPartner(bool sorted, SameIndexFn sameIndex, PairFn pair, MissingFn missing) {
        int cursor = 0;
        for (int i = mPInit; i < mPFin; ++i) {
            if (!sorted) {
                const int run = SameIndexRunEnd(i, mPFin);
                if (run > i) {
                    sameIndex(i, run);
                    i = run - 1;
                    continue;
                }
            }
            const int m = sorted ? SearchIDFrom(cursor, mCEarlier.mpID[i]) : FindPartner(i);
            if (m < 0)
                missing(i);
            else
                pair(i, m);
        }
    }
    // Linear rates of the radius and value1 for [first, end) paired by index.
    void RadiusValueRatesSameIndex(int first, int end, double dt);
};

class ThreadInterpBlockLinear_cls : public ThreadInterpBlockBase_cls {
public:
    void Compute() override;

    // Per-pair cores: earlier particle i, later particle m.
    void InterpolateDataLinearCore(int i, int m, double dt);
    void InterpolateDataLinearCorePeriodicXYEeffect0(int i, int m, double dt);
    void InterpolateDataLinearCorePeriodicXYEeffect1(int i, int m, double dt);
    void InterpolateDataLinearCorePeriodicXYZEeffect0(int i, int m, double dt);
    void InterpolateDataLinearCorePeriodicXYZEeffect1(int i, int m, double dt);

    // Range loops.
    void InterpolateDataLinear();
    void InterpolateDataLinearPeriodic();
    void InterpolateDataLinearSearchingID();
    void InterpolateDataLinearSearchingIDSorted();

    // Zero velocity, radius rate and value1 rate of earlier particle i.
    void ZeroRates(int i);

private:
    template <int Type, int Effect>
    void Core(int i, int m, double dt);
    template <int Type, int Effect>
    void LoopSameIndex(int first, int end);
    template <int Type, int Effect>
    void LoopSearching(bool sorted);
    void LoopSearchingByBox(bool sorted);
};
