// The program's own random sequence: the C library's rand() sequence for
// every seed, restarted by Seed, and the process-wide sequence untouched.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/clsRandGenerator.h"

namespace {

TEST(RandGenerator, GivesTheCLibrarySequenceOfTheSeed) {
    // The well-known start of the sequence of seed 1.
    RandGenerator_cls one;
    for (int32_t expected : {1804289383, 846930886, 1681692777, 1714636915, 1957747793})
        EXPECT_EQ(one.Next(), expected);

    // Seeds whose table words wrap, the largest seed, and 0 (taken as 1).
    for (uint32_t seed : {0u, 1u, 2u, 12345u, 2147483647u, 2147483648u, 4294967295u}) {
        SCOPED_TRACE(seed);
        RandGenerator_cls own(seed);
        std::srand(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(own.Next(), std::rand()) << "draw " << i;
    }
}

TEST(RandGenerator, SeedRestartsAndTheProcessSequenceIsLeftAlone) {
    RandGenerator_cls own(7);
    const int32_t first = own.Next();
    own.Next();
    own.Seed(7);
    EXPECT_EQ(own.Next(), first);

    std::srand(3);
    const int a = std::rand();
    const int b = std::rand();
    std::srand(3);
    EXPECT_EQ(std::rand(), a);
    RandGenerator_cls other(1);
    for (int i = 0; i < 100; ++i) other.Next();
    EXPECT_EQ(std::rand(), b) << "drawing from an own generator does not advance rand()";
}

}  // namespace
