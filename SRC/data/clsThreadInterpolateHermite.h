// clsThreadInterpolateHermite.h -- the cubic kind of the rate computation's
// block threads.
//
// Public names others use:
//   ThreadInterpBlockHermite_cls  -- cubic Hermite coefficients A and J
//
// For each pair (i, m), per component, with P and U the earlier position and
// velocity of i and Q and W the later ones of m:
//   A = 3 (Q - P) / dt^2 - (2 U + W) / dt,  J = -2 (Q - P) / dt^3 + (U + W) / dt^2,
// so that P + U t + A t^2 + J t^3 passes through Q with velocity W at t = dt;
// radius and value1 get linear rates. The velocity keeps the file's values.
// A particle without partner gets zero velocity, A, J and rates, so it stays
// where it is. No wrapped cubic form exists: with a periodic box the
// coefficients and rates are zero (the velocity keeps the file's values).
#pragma once

#include "data/clsThreadInterpolateLinear.h"

class ThreadInterpBlockHermite_cls : public ThreadInterpBlockBase_cls {
public:
    void Compute() override;

    void InterpolateDataHermiteCore(int i, int m, double dt);

    void InterpolateDataHermite();
    void InterpolateDataHermiteSearchingID();
    void InterpolateDataHermiteSearchingIDSorted();
    // With a periodic box: zero coefficients and rates over the range.
    void InterpolateDataHermitePeriodic();

    // Zero velocity, A, J, radius rate and value1 rate of earlier particle i.
    void ZeroAll(int i);

private:
    void LoopSearching(bool sorted);
    // [first, end) paired by index.
    void SameIndex(int first, int end);
};
