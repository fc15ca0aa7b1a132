// clsRandGenerator.cpp -- the program's own pseudo-random sequence.
#include "app/clsRandGenerator.h"

RandGenerator_cls::RandGenerator_cls(uint32_t seed) { Seed(seed); }

void RandGenerator_cls::Seed(uint32_t seed) {
    if (seed == 0) seed = 1;
    // The table: word i = 16807 x word i-1 mod 2^31 - 1, in 32-bit signed
    // arithmetic as the library does it (Schrage's method, no overflow).
    int32_t word = static_cast<int32_t>(seed);
    mState[0] = seed;
    for (int i = 1; i < kDegree; ++i) {
        const int32_t hi = word / 127773;
        const int32_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) word += 2147483647;
        mState[i] = static_cast<uint32_t>(word);
    }
    mFront = kSeparation;
    mRear = 0;
    for (int i = 0; i < 10 * kDegree; ++i) Next();
}

int32_t RandGenerator_cls::Next() {
    mState[mFront] += mState[mRear];
    const uint32_t value = mState[mFront];
    if (++mFront >= kDegree) mFront = 0;
    if (++mRear >= kDegree) mRear = 0;
    return static_cast<int32_t>(value >> 1);
}
