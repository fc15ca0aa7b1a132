// clsRandGenerator.h -- the program's own pseudo-random sequence.
//
// The additive feedback generator of the system C library's rand() (a table
// of 31 words, lag 3, filled from the seed by 16807 x mod 2^31 - 1 and run
// 310 steps before the first result), held in an object of its own: a
// generator seeded with s gives, draw after draw, the numbers that srand(s)
// followed by rand() calls give, but the process-wide sequence of rand() is
// never seeded or advanced. Drawings that must come out the same on every
// run and in every output (the background filter's star field, in the views
// and in the POV-Ray scene) take their numbers from here.
//
// Each object is used by one thread at a time.
#pragma once

#include <cstdint>

class RandGenerator_cls {
public:
    // The largest value Next returns (RAND_MAX of the C library).
    static constexpr int32_t kMax = 2147483647;

    // Seeded as srand(seed) seeds the C library's generator (0 acts as 1).
    explicit RandGenerator_cls(uint32_t seed = 1);
    // Starts the sequence of the seed again.
    void Seed(uint32_t seed);
    // The next number, 0 to kMax.
    int32_t Next();

private:
    static constexpr int kDegree = 31;
    static constexpr int kSeparation = 3;
    uint32_t mState[kDegree] = {};
    int mFront = kSeparation;  // the word that receives the sum
    int mRear = 0;             // the word added to it
};
