// The drawing options' lines: the defaults in order, and what a file may
// hold.
#include <gtest/gtest.h>

#include "render/clsDrawOption.h"

namespace {

// The expected text comes from freshly constructed options, so it fixes the default values as well
// as the names and their order.
TEST(DrawOptionTest, WritesTheFourSettingsInOrder) {
    DrawOption_cls options;
    EXPECT_EQ(options.Serialize(), "DownSizing=1\nSortOrder=0\nClassify=1\nShadow=0\n");
}

TEST(DrawOptionTest, ReadsItsLinesAndKeepsTheStepAtLeastOne) {
    // Each line is read into fresh options, so a setting the line does not name must show its
    // default. A step of 0 or -3 still counts as taken, though 1 is stored. ShadowQuality=2 must
    // be refused, which a match on the bare start "Shadow" would get wrong.
    const struct {
        const char* line;
        bool taken;
        int downSizing;
        unsigned shadow;
    } cases[] = {
        {"DownSizing=7", true, 7, 0},  {"DownSizing=0", true, 1, 0}, {"DownSizing=-3", true, 1, 0},
        {"Shadow=2", true, 1, 2},      {"ShadowQuality=2", false, 1, 0},
    };
    for (const auto& c : cases) {
        DrawOption_cls options;
        EXPECT_EQ(options.ReadStrLine(c.line), c.taken) << c.line;
        EXPECT_EQ(options.mCDownSizing.mValue, c.downSizing) << c.line;
        EXPECT_EQ(options.mCShadow.mValue, c.shadow) << c.line;
    }
}

}  // namespace
