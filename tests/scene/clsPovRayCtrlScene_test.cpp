// The particle lines' number format: "%.3f" in the C conventions, the same
// text as C formatted printing for every float (ties, signs of values that
// round to zero, large and non-finite values), and the four line forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "scene/clsPovRayCtrl.h"

namespace {

std::string Fixed3(float v) {
    std::string out;
    ThreadSPString_cls::AppendFixed3(out, v);
    return out;
}

std::string Printf3(float v) {
    char text[80];
    std::snprintf(text, sizeof(text), "%.3f", static_cast<double>(v));
    return text;
}

TEST(PovParticleLine, NumbersAreWrittenAsPrintfWritesThem) {
    const float cases[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.0005f, -0.0005f, 0.0625f, 0.1875f, 2.5f, -2.0625f,
                           0.0004999f, 999.9995f, 123456.789f, 1e15f, -1e15f, 9.999e14f, 3e38f, -3e38f,
                           std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float v : cases) EXPECT_EQ(Fixed3(v), Printf3(v)) << v;
    EXPECT_EQ(Fixed3(0.0625f), "0.062") << "a tie goes to the even digit";
    EXPECT_EQ(Fixed3(-0.0001f), "-0.000");
    EXPECT_EQ(Fixed3(std::nanf("")), Printf3(std::nanf("")));

    // Random bit patterns over the whole float range, and values of the
    // sizes particle data has.
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        const uint32_t bits = random();
        float v;
        std::memcpy(&v, &bits, sizeof(v));
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(Fixed3(v), Printf3(v)) << bits;
    }
    std::uniform_real_distribution<float> data(-2000.0f, 2000.0f);
    for (int i = 0; i < 200000; ++i) {
        const float v = data(random);
        ASSERT_EQ(Fixed3(v), Printf3(v)) << v;
    }
}

TEST(PovParticleLine, TheFourLineForms) {
    const float p[3] = {1.0f, -2.0f, 3.25f};
    const struct {
        bool constRadius, constColor;
        const char* line;
    } cases[] = {{true, true, "SP1(<1.000,-2.000,3.250>)\n"},
                 {true, false, "SP1(<1.000,-2.000,3.250>,0.500)\n"},
                 {false, true, "SP1(<1.000,-2.000,3.250>,0.125)\n"},
                 {false, false, "SP1(<1.000,-2.000,3.250>,0.125,0.500)\n"}};
    for (const auto& c : cases) {
        std::string out;
        ThreadSPString_cls::AppendLine(out, 1, p, c.constRadius, c.constColor, 0.125f, 0.5f);
        EXPECT_EQ(out, c.line);
    }
}

}  // namespace
