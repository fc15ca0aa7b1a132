// Overlay settings and the geometry of the time label and the legends: the
// nine lines and their defaults, read back; the label text; corner
// placement of stacked boxes; the legend box size for the target.
#include <gtest/gtest.h>

#include "render/clsDrawClrLegend.h"
#include "render/clsDrawTimeIndex.h"
#include "render/clsOverlay.h"
#include "render/clsOverlayBase.h"

namespace {

TEST(OverlayTest, NineSettingsWithTheirDefaultsReadBack) {
    Overlay_cls overlay;
    const wxString defaults =
        "OverLayTimePos=4\nOverLayTimeFontFamily=2\nOverLayTimeFontPoint=18\n"
        "OverLayTimeCustomFont=\nOverLayTimeTag=Time=\nOverLayShowLegend=1 0 0 0\n"
        "OverLayLegendPos=3\nOverLayLegendIgnoreAlphe=0\nOverLayLegendIgnoreTics=0\n";
    EXPECT_EQ(overlay.Serialize(), defaults);

    const char* lines[] = {"OverLayTimePos=1",        "OverLayTimeFontFamily=7",
                           "OverLayTimeFontPoint=30", "OverLayTimeCustomFont=DejaVu Serif",
                           "OverLayTimeTag=t = ",     "OverLayShowLegend=0 1 0 1",
                           "OverLayLegendPos=0",      "OverLayLegendIgnoreAlphe=1",
                           "OverLayLegendIgnoreTics=1"};
    for (const char* line : lines) EXPECT_TRUE(overlay.ReadStrLine(line)) << line;
    EXPECT_FALSE(overlay.ReadStrLine("ShowGrid=1"));
    EXPECT_EQ(overlay.mCTimeCustomFont.mStrItem, "DejaVu Serif");
    EXPECT_EQ(overlay.mCTimeTag.mStrItem, "t = ");  // blanks are kept
    EXPECT_FALSE(overlay.mCShowLegend.mValue[0]);
    EXPECT_TRUE(overlay.mCShowLegend.mValue[3]);

    Overlay_cls copy;
    for (const char* line : lines) copy.ReadStrLine(line);
    EXPECT_EQ(copy.Serialize(), overlay.Serialize());
    EXPECT_NE(copy.Serialize(), defaults);
}

TEST(OverlayTest, TimeTextFollowsTheTag) {
    Overlay_cls overlay;
    DrawTimeIndex_cls label(&overlay);
    EXPECT_EQ(label.MakeTimeText(12.5), "Time=12.5");
    EXPECT_EQ(label.MakeTimeText(DrawTimeIndex_cls::kNoTime), "Time=Not Defined");
    EXPECT_EQ(label.MakeTimeText(1.0e-7), "Time=1e-07");
    overlay.mCTimeTag.mStrItem = "t ";
    EXPECT_EQ(label.MakeTimeText(3.0), "t 3");
}

TEST(OverlayTest, BoxesStackFromTheirCorner) {
    const struct {
        unsigned code;
        int k;
        int x, y;
    } cases[] = {
        {0, 0, 20, 600 - 50},      {0, 1, 20, 600 - 100},     // top left, downwards
        {1, 0, 800 - 240 - 20, 550}, {1, 2, 800 - 240 - 20, 450},
        {2, 0, 20, 20},            {2, 1, 20, 70},            // bottom left, upwards
        {3, 0, 540, 20},           {3, 3, 540, 170},
        {4, 2, 7, 9},              {99, 0, 7, 9},             // other codes keep the placement
    };
    for (const auto& c : cases) {
        OverlayBase_cls box(nullptr, 7, 9);
        box.mBoxWidth = 240;
        box.mBoxHeight = 50;
        box.mTopOffset = 50;  // a legend's box stays inside the target
        box.SetOffsetPos(c.code, c.k, 800, 600);
        EXPECT_EQ(box.mOffsetX, c.x) << c.code << " " << c.k;
        EXPECT_EQ(box.mOffsetY, c.y) << c.code << " " << c.k;
    }
    // The time label's box is placed 36 below the top whatever its height.
    OverlayBase_cls label(nullptr, 20, 20);
    label.SetOffsetPos(1, 0, 640, 480);
    EXPECT_EQ(label.mOffsetX, 640 - 240 - 20);
    EXPECT_EQ(label.mOffsetY, 480 - 36);
}

TEST(OverlayTest, LegendBoxFollowsTheTargetSize) {
    const struct {
        int width, height, w, h;
    } cases[] = {
        {1600, 1000, 400, 50},  // 0.15 x 400 = 60, held to 0.05 x 1000
        {800, 600, 240, 36},    // a quarter below 240
        {2000, 400, 500, 75},   // not taller than 480: no cap
        {960, 481, 240, 36},    // exactly 240 wide: 0.15 x 240 = 36
        {1000, 600, 250, 36},   // 37 held to 30, then raised to 36
        {100, 100, 240, 36},
    };
    for (const auto& c : cases) {
        int w = 0;
        int h = 0;
        DrawClrLegend_cls::CalcBoxSize(c.width, c.height, &w, &h);
        EXPECT_EQ(w, c.w) << c.width << "x" << c.height;
        EXPECT_EQ(h, c.h) << c.width << "x" << c.height;
    }
}

}  // namespace
