// clsThreadInterpolateLinear.cpp -- block threads of the rate computation,
// linear kind.
#include "data/clsThreadInterpolateLinear.h"

#include <algorithm>

#include "app/MsgBox.h"

namespace {

// Computes the rates for one range of earlier particles per thread, in the linear kind, and holds
// the base that the cubic kind shares. SetParameters stores the values and creates the thread;
// Entry calls the derived Compute, which pairs particles by index or by ID and sends the pairs to
// Core or, without a box, to a flat loop. Threads write only at indexes of their own range, so
// they need no locks. CopyBundle shares the arrays instead of duplicating them, so they must stay
// valid until the thread ends; a null bundle gives a default one.
void CopyBundle(const BasicDataPointers_cls* bundle, BasicDataPointers_cls& out) {
    if (!bundle) {
        out = BasicDataPointers_cls();
        return;
    }
    bundle->CopyPointers(out.mpXYZ, out.mpV, out.mpA, out.mpJ, out.mpRadius, out.mpDRadius,
                         out.mpValue1, out.mpDValue1, out.mpType, out.mpID);
}

}  // namespace

// ---------------------------------------------------------------- shared part

void ThreadInterpBlockBase_cls::SetValues(int first, int end, int count1, float dt,
                                          int variableNumber, int searchLimit,
                                          const PeriodicBoxValues_str& box,
                                          const BasicDataPointers_cls* earlier,
                                          const BasicDataPointers_cls* later) {
    mPInit = first;
    mPFin = end;
    mDt = dt;
    mVariableNumber = variableNumber;
    mSearchLimit = searchLimit;
    mPeriodicType = box.mType;
    mPeriodicEffect = box.mEffect;
    mLx = box.mL[0];
    mLy = box.mL[1];
    mLz = box.mL[2];
    CopyBundle(earlier, mCEarlier);
    CopyBundle(later, mCLater);
    // Has to follow the copy of the later bundle, whose IDs it uses. Without an ID array the
    // searched count becomes 0 and the searches find nothing.
    SetSearchIDs(mCLater.mpID, count1);
}

void ThreadInterpBlockBase_cls::SetParameters(int first, int end, int count1, float dt,
                                              int variableNumber, int searchLimit,
                                              const PeriodicBoxValues_str& box,
                                              BasicDataPointers_cls* earlier,
                                              BasicDataPointers_cls* later) {
    SetValues(first, end, count1, dt, variableNumber, searchLimit, box, earlier, later);
    if (Create() != wxTHREAD_NO_ERROR) MsgBoxExit(nullptr, "Error!", "Can't create thread");
}

void ThreadInterpBlockBase_cls::SetParameters(int first, int end, int count1, float dt,
                                              int variableNumber, int searchLimit,
                                              PeriodicBoundary_cls* box,
                                              BasicDataPointers_cls* earlier,
                                              BasicDataPointers_cls* later) {
    SetParameters(first, end, count1, dt, variableNumber, searchLimit,
                  PeriodicBoxValues_str::FromBoundary(box), earlier, later);
}

wxThread::ExitCode ThreadInterpBlockBase_cls::Entry() {
    Compute();
    return nullptr;
}

int ThreadInterpBlockBase_cls::FindPartner(int i) const {
    const int id = mCEarlier.mpID[i];
    // The same index is tried first, which is cheap and also settles duplicates: if positions 4
    // and 5 hold one ID in both lists, particle 5 keeps partner 5, while the window search would
    // answer 4. The bound matters when the later list is shorter.
    if (i < mSearchPNum && mpSearchID[i] == id) return i;
    return SearchIDNearBy(i, id, mSearchLimit);
}

// Returns the first index from i on where the two ID lists differ, or the end of the shorter
// range. For the IDs 1, 2, 3, 9 against 1, 2, 3, 4 from 0 the answer is 3; a mismatch at i itself
// returns i, an empty run.
int ThreadInterpBlockBase_cls::SameIndexRunEnd(int i, int end) const {
    const int* id0 = mCEarlier.mpID;
    const int* id1 = mpSearchID;
    const int last = std::min(end, mSearchPNum);
    int k = i;
    while (k < last && id1[k] == id0[k]) ++k;
    return k;
}

void ThreadInterpBlockBase_cls::RadiusValueRatesSameIndex(int first, int end, double dt) {
    // The outputs must not overlap the radius and value arrays read below, or the restrict promise
    // would be broken.
    float* __restrict dr = mCEarlier.mpDRadius;
    float* __restrict dv = mCEarlier.mpDValue1;
    const float* r0 = mCEarlier.mpRadius;
    const float* r1 = mCLater.mpRadius;
    const float* v0 = mCEarlier.mpValue1;
    const float* v1 = mCLater.mpValue1;
    for (int k = first; k < end; ++k) {
        // A radius going from 1.0 to 1.5 over dt = 0.5 gives the rate 1.0.
        dr[k] = static_cast<float>((static_cast<double>(r1[k]) - r0[k]) / dt);
        dv[k] = static_cast<float>((static_cast<double>(v1[k]) - v0[k]) / dt);
    }
}

// ---------------------------------------------------------------- linear

namespace {

// Displacement component d across a box of length L: wrapped to the nearest
// image (effect 0) or zeroed (effect 1) when it is more than L/2 either way.
template <int Effect>
inline double BoxTransform(double d, double length) {
    // In a box of length 10 a move from 9.5 to 0.5 gives d = -9, which becomes 1 with effect 0 and
    // 0 with effect 1. Exactly half a length is left alone. At most one length is added or taken
    // off, so the nearest image is reached only for displacements up to 1.5 lengths.
    const double half = length / 2.0;
    if (d > half) return Effect == 0 ? d - length : 0.0;
    if (d < -half) return Effect == 0 ? d + length : 0.0;
    return d;
}

}  // namespace

template <int Type, int Effect>
void ThreadInterpBlockLinear_cls::Core(int i, int m, double dt) {
    const float* p = mCEarlier.mpXYZ + 3 * static_cast<size_t>(i);
    const float* q = mCLater.mpXYZ + 3 * static_cast<size_t>(m);
    double d[3] = {static_cast<double>(q[0]) - p[0], static_cast<double>(q[1]) - p[1],
                   static_cast<double>(q[2]) - p[2]};
    // Type and Effect are template constants, so these tests cost nothing per particle. Type 1
    // treats x and y only and leaves z as a plain difference.
    if (Type >= 1) {
        d[0] = BoxTransform<Effect>(d[0], mLx);
        d[1] = BoxTransform<Effect>(d[1], mLy);
    }
    if (Type == 2) d[2] = BoxTransform<Effect>(d[2], mLz);
    float* v = mCEarlier.mpV + 3 * static_cast<size_t>(i);
    // The velocity follows from the treated displacement, so a particle that crosses the boundary
    // with effect 0 moves on through it instead of flying back across the box.
    v[0] = static_cast<float>(d[0] / dt);
    v[1] = static_cast<float>(d[1] / dt);
    v[2] = static_cast<float>(d[2] / dt);
    mCEarlier.mpDRadius[i] = static_cast<float>(
        (static_cast<double>(mCLater.mpRadius[m]) - mCEarlier.mpRadius[i]) / dt);
    mCEarlier.mpDValue1[i] = static_cast<float>(
        (static_cast<double>(mCLater.mpValue1[m]) - mCEarlier.mpValue1[i]) / dt);
}

// This and the four functions after it give each combination of box type and effect a plain name
// for handling a single pair.
void ThreadInterpBlockLinear_cls::InterpolateDataLinearCore(int i, int m, double dt) {
    Core<0, 0>(i, m, dt);
}
void ThreadInterpBlockLinear_cls::InterpolateDataLinearCorePeriodicXYEeffect0(int i, int m,
                                                                             double dt) {
    Core<1, 0>(i, m, dt);
}
void ThreadInterpBlockLinear_cls::InterpolateDataLinearCorePeriodicXYEeffect1(int i, int m,
                                                                             double dt) {
    Core<1, 1>(i, m, dt);
}
void ThreadInterpBlockLinear_cls::InterpolateDataLinearCorePeriodicXYZEeffect0(int i, int m,
                                                                              double dt) {
    Core<2, 0>(i, m, dt);
}
void ThreadInterpBlockLinear_cls::InterpolateDataLinearCorePeriodicXYZEeffect1(int i, int m,
                                                                              double dt) {
    Core<2, 1>(i, m, dt);
}

// Used for a particle without partner: with zero velocity it stays at its earlier position, and
// values left in the arrays are overwritten.
void ThreadInterpBlockLinear_cls::ZeroRates(int i) {
    float* v = mCEarlier.mpV + 3 * static_cast<size_t>(i);
    v[0] = v[1] = v[2] = 0.0f;
    mCEarlier.mpDRadius[i] = 0.0f;
    mCEarlier.mpDValue1[i] = 0.0f;
}

template <int Type, int Effect>
void ThreadInterpBlockLinear_cls::LoopSameIndex(int first, int end) {
    const double dt = mDt;
    // With a box each axis may need its own length or treatment, so the particles go through Core
    // one at a time, which also sets their radius and value rates.
    if (Type != 0) {
        for (int i = first; i < end; ++i) Core<Type, Effect>(i, i, dt);
        return;
    }
    // Without a box the components are independent: one flat pass.
    float* __restrict v = mCEarlier.mpV;
    const float* p = mCEarlier.mpXYZ;
    const float* q = mCLater.mpXYZ;
    const size_t cEnd = 3 * static_cast<size_t>(end);
    for (size_t c = 3 * static_cast<size_t>(first); c < cEnd; ++c)
        v[c] = static_cast<float>((static_cast<double>(q[c]) - p[c]) / dt);
    // The flat pass covers positions only; the rates that Core would have set are filled in here.
    RadiusValueRatesSameIndex(first, end, dt);
}

template <int Type, int Effect>
void ThreadInterpBlockLinear_cls::LoopSearching(bool sorted) {
    const double dt = mDt;
    // Runs of equal IDs go to LoopSameIndex, so they use the flat pass when there is no box; other
    // matches go through Core singly.
    ForEachPartner(
        sorted, [this](int first, int end) { LoopSameIndex<Type, Effect>(first, end); },
        [this, dt](int i, int m) { Core<Type, Effect>(i, m, dt); },
        [this](int i) { ZeroRates(i); });
}

void ThreadInterpBlockLinear_cls::LoopSearchingByBox(bool sorted) {
    // The core is chosen once for the thread.
    if (mPeriodicType == 1) {
        // Any effect other than 1 is handled as wrapping.
        if (mPeriodicEffect == 1)
            LoopSearching<1, 1>(sorted);
        else
            LoopSearching<1, 0>(sorted);
    } else if (mPeriodicType == 2) {
        if (mPeriodicEffect == 1)
            LoopSearching<2, 1>(sorted);
        else
            LoopSearching<2, 0>(sorted);
    } else {
        // Reached for every type other than 1 and 2, so displacements are then plain differences.
        LoopSearching<0, 0>(sorted);
    }
}

void ThreadInterpBlockLinear_cls::InterpolateDataLinear() { LoopSameIndex<0, 0>(mPInit, mPFin); }

void ThreadInterpBlockLinear_cls::InterpolateDataLinearPeriodic() {
    // At most one of the four conditions holds, so the range is processed once at most; for other
    // combinations the arrays keep their contents.
    if (mPeriodicType == 1 && mPeriodicEffect == 0) LoopSameIndex<1, 0>(mPInit, mPFin);
    if (mPeriodicType == 1 && mPeriodicEffect == 1) LoopSameIndex<1, 1>(mPInit, mPFin);
    if (mPeriodicType == 2 && mPeriodicEffect == 0) LoopSameIndex<2, 0>(mPInit, mPFin);
    if (mPeriodicType == 2 && mPeriodicEffect == 1) LoopSameIndex<2, 1>(mPInit, mPFin);
}

void ThreadInterpBlockLinear_cls::InterpolateDataLinearSearchingID() { LoopSearchingByBox(false); }

void ThreadInterpBlockLinear_cls::InterpolateDataLinearSearchingIDSorted() {
    LoopSearchingByBox(true);
}

void ThreadInterpBlockLinear_cls::Compute() {
    // The two ID modes look at the box inside LoopSearchingByBox, so only index pairing has to
    // choose between the box and plain variants here. An unknown mode leaves the rates untouched.
    switch (mVariableNumber) {
    case 1:
        InterpolateDataLinearSearchingID();
        break;
    case 2:
        InterpolateDataLinearSearchingIDSorted();
        break;
    case 0:
        if (mPeriodicType != 0)
            InterpolateDataLinearPeriodic();
        else
            InterpolateDataLinear();
        break;
    default:
        break;
    }
}
