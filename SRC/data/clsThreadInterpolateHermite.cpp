// clsThreadInterpolateHermite.cpp -- cubic Hermite coefficients.
#include "data/clsThreadInterpolateHermite.h"

namespace {

// A and J of one component, in the order of the formulas.
inline void HermiteAJ(float p, float u, float q, float w, double dt, float& a, float& j) {
    // Widened to double before subtracting, so the small difference of two close positions is not
    // rounded to float before the divisions by dt.
    const double d = static_cast<double>(q) - p;
    const double uk = u;
    const double wk = w;
    // With p = 0, u = 1, q = 2, w = 1 and dt = 1 this gives a = 6 - 3 = 3 and j = -4 + 2 = -2. The
    // curve then reaches 0 + 1 + 3 - 2 = 2 with velocity 1 + 6 - 6 = 1, as required.
    a = static_cast<float>(3.0 * d / dt / dt - (2.0 * uk + wk) / dt);
    j = static_cast<float>(-2.0 * d / dt / dt / dt + (uk + wk) / dt / dt);
}

}  // namespace

// Here i indexes the earlier arrays and m the later ones; they differ when partners are matched by
// ID. dt must not be zero, which the coordinator rules out before it starts any block.
void ThreadInterpBlockHermite_cls::InterpolateDataHermiteCore(int i, int m, double dt) {
    const size_t ei = 3 * static_cast<size_t>(i);
    const size_t lm = 3 * static_cast<size_t>(m);
    const float* p = mCEarlier.mpXYZ + ei;
    const float* u = mCEarlier.mpV + ei;
    const float* q = mCLater.mpXYZ + lm;
    const float* w = mCLater.mpV + lm;
    float* a = mCEarlier.mpA + ei;
    float* j = mCEarlier.mpJ + ei;
    for (int k = 0; k < 3; ++k) HermiteAJ(p[k], u[k], q[k], w[k], dt, a[k], j[k]);
    mCEarlier.mpDRadius[i] = static_cast<float>(
        (static_cast<double>(mCLater.mpRadius[m]) - mCEarlier.mpRadius[i]) / dt);
    mCEarlier.mpDValue1[i] = static_cast<float>(
        (static_cast<double>(mCLater.mpValue1[m]) - mCEarlier.mpValue1[i]) / dt);
}

void ThreadInterpBlockHermite_cls::ZeroAll(int i) {
    const size_t ei = 3 * static_cast<size_t>(i);
    for (int k = 0; k < 3; ++k) {
        mCEarlier.mpV[ei + k] = 0.0f;
        mCEarlier.mpA[ei + k] = 0.0f;
        mCEarlier.mpJ[ei + k] = 0.0f;
    }
    mCEarlier.mpDRadius[i] = 0.0f;
    mCEarlier.mpDValue1[i] = 0.0f;
}

void ThreadInterpBlockHermite_cls::SameIndex(int first, int end) {
    // The components are independent: one flat pass with the core's arithmetic.
    const double dt = mDt;
    const float* p = mCEarlier.mpXYZ;
    const float* u = mCEarlier.mpV;
    const float* q = mCLater.mpXYZ;
    const float* w = mCLater.mpV;
    // The restrict qualifier promises that A and J overlap neither each other nor the inputs, so
    // the compiler may vectorize the loop.
    float* __restrict a = mCEarlier.mpA;
    float* __restrict j = mCEarlier.mpJ;
    // Widened before multiplying, since three times a large particle count can exceed an int.
    const size_t cEnd = 3 * static_cast<size_t>(end);
    for (size_t c = 3 * static_cast<size_t>(first); c < cEnd; ++c)
        HermiteAJ(p[c], u[c], q[c], w[c], dt, a[c], j[c]);
    RadiusValueRatesSameIndex(first, end, dt);
}

void ThreadInterpBlockHermite_cls::InterpolateDataHermite() { SameIndex(mPInit, mPFin); }

void ThreadInterpBlockHermite_cls::LoopSearching(bool sorted) {
    const double dt = mDt;
    // The three callbacks handle a run of particles paired by index, a single matched pair, and a
    // particle without partner.
    ForEachPartner(
        sorted, [this](int first, int end) { SameIndex(first, end); },
        [this, dt](int i, int m) { InterpolateDataHermiteCore(i, m, dt); },
        [this](int i) { ZeroAll(i); });
}

void ThreadInterpBlockHermite_cls::InterpolateDataHermiteSearchingID() { LoopSearching(false); }

void ThreadInterpBlockHermite_cls::InterpolateDataHermiteSearchingIDSorted() {
    LoopSearching(true);
}

void ThreadInterpBlockHermite_cls::InterpolateDataHermitePeriodic() {
    for (int i = mPInit; i < mPFin; ++i) {
        const size_t ei = 3 * static_cast<size_t>(i);
        for (int k = 0; k < 3; ++k) {
            mCEarlier.mpA[ei + k] = 0.0f;
            mCEarlier.mpJ[ei + k] = 0.0f;
        }
        mCEarlier.mpDRadius[i] = 0.0f;
        mCEarlier.mpDValue1[i] = 0.0f;
    }
}

void ThreadInterpBlockHermite_cls::Compute() {
    // The box is tested before the matching mode because zeroing needs no partner. A mode outside
    // 0 to 2 writes nothing, with or without a box.
    if (mPeriodicType != 0 && mVariableNumber >= 0 && mVariableNumber <= 2) {
        InterpolateDataHermitePeriodic();
        return;
    }
    switch (mVariableNumber) {
    case 0:
        InterpolateDataHermite();
        break;
    case 1:
        InterpolateDataHermiteSearchingID();
        break;
    case 2:
        InterpolateDataHermiteSearchingIDSorted();
        break;
    default:
        break;
    }
}
