// The output-size presets.
#include <gtest/gtest.h>

#include "render/clsImgSizeTemplate.h"

namespace {

// Checks the preset table in both directions, from index to text and size and from size back to
// index. SetGeometry returns true when it leaves the caller's size alone, as for 0, -1 and 14, and
// false when it writes one, e.g. 1366x768 for 7.
TEST(ImgSizeTemplate, TextsAndSizes) {
    ImgSizeTemplate_cls t;
    EXPECT_EQ(t.mIndex, 0);
    EXPECT_EQ(t.GetStrGeom(0), "Custom");
    EXPECT_EQ(t.GetStrGeom(1), "1024x768");
    EXPECT_EQ(t.GetStrGeom(13), "512x512");
    EXPECT_EQ(t.GetStrGeom(14), "");

    int w = 7, h = 9;
    EXPECT_TRUE(t.SetGeometry(0, &w, &h)) << "custom keeps the user's size";
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 9);
    EXPECT_TRUE(t.SetGeometry(-1, &w, &h));
    EXPECT_TRUE(t.SetGeometry(14, &w, &h));
    EXPECT_EQ(w, 7);
    EXPECT_FALSE(t.SetGeometry(7, &w, &h));
    EXPECT_EQ(w, 1366);
    EXPECT_EQ(h, 768);
}

TEST(ImgSizeTemplate, IndexFromGeometry) {
    ImgSizeTemplate_cls t;
    const struct {
        int w, h, index;
    } cases[] = {{1024, 768, 1}, {1920, 1080, 6}, {4096, 4096, 12}, {768, 1024, 0}, {-1, 0, 0}, {333, 222, 0}};
    for (const auto& c : cases) {
        // Starting from 5 proves that a size without a match, such as the upright 768x1024, really
        // sets the index to 0.
        t.mIndex = 5;
        t.SetIndexFromGeometry(c.w, c.h);
        EXPECT_EQ(t.mIndex, c.index) << c.w << "x" << c.h;
    }
    for (int i = 1; i < ImgSizeTemplate_cls::NUM_ENTRIES; ++i) {
        t.SetIndexFromGeometry(t.mAWidth[i], t.mAHeight[i]);
        EXPECT_EQ(t.mIndex, i) << "entries are distinct";
    }
}

} // namespace
