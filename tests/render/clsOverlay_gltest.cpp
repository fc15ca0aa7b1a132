// The time label and the colour legends drawn into an off-screen target:
// they appear in their corners (stacked legends one box apart), show their
// colours with transparent black around them, hide what the settings hide,
// and rebuild their textures only when what they show changes.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>

#include "render/clsColorCurve.h"
#include "render/clsDrawClrLegend.h"
#include "render/clsDrawTimeIndex.h"
#include "render/clsOverlay.h"
#include "support/GLTestSupport.h"

using GLTest::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};

struct Rect {
    int x0, y0, x1, y1;  // [x0, x1) x [y0, y1)
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

int DrawnInside(const GLTest::Image& image, const Rect& r) {
    int count = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (!(image.At(x, y) == GLTest::kClear)) ++count;
    return count;
}
int DrawnOutside(const GLTest::Image& image, const Rect& r) {
    return image.CountDrawn() - DrawnInside(image, r);
}

class Overlays : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GLTest::MakeCurrent());
        mLabel.Initialize();
        mLegend.Initialize();
    }
    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

    GLTest::Image DrawLabel(double time, int w, int h) {
        GLTest::Offscreen target(w, h);
        return target.Render([&] { mLabel.DrawTimeInfo(time, w, h); });
    }
    GLTest::Image DrawLegends(int w, int h) {
        GLTest::Offscreen target(w, h);
        return target.Render([&] { mLegend.DrawClrLegend(mCurves, w, h); });
    }

    Overlay_cls mOverlay;
    DrawTimeIndex_cls mLabel{&mOverlay};
    DrawClrLegend_cls mLegend{&mOverlay};
    ColorCurve_cls mRed{"LegendA", "", "1 0 0 1"};
    ColorCurve_cls mGreen{"LegendB", "", "0 1 0 1"};
    ColorCurve_cls* mCurves[4] = {&mRed, nullptr, &mGreen, nullptr};
};

TEST_F(Overlays, TimeLabelSitsInItsCorner) {
    EXPECT_EQ(DrawLabel(12.5, 400, 300).CountDrawn(), 0) << "not shown by default";

    const struct {
        unsigned code;
        Rect box;  // 260 x 40 from 14 below the box's placement
    } cases[] = {
        {0, {20, 300 - 36 - 14, 280, 300 - 36 + 26}},
        {3, {400 - 260, 20 - 14, 400 - 240 - 20 + 260, 20 + 26}},
    };
    for (const auto& c : cases) {
        mOverlay.mCTimePos.mValue = c.code;
        const GLTest::Image image = DrawLabel(12.5, 400, 300);
        EXPECT_GT(DrawnInside(image, c.box), 50) << c.code;
        EXPECT_EQ(DrawnOutside(image, c.box), 0) << c.code;
        // White text, transparent black around it (added onto the target).
        EXPECT_GT(image.CountNear({255, 255, 255, 255}, 0), 10) << c.code;
        EXPECT_EQ(image.Count([](Rgba p) { return p.r != p.g || p.g != p.b; }), 0) << c.code;
    }
    // The depth test is left off.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(Overlays, TimeLabelIsRebuiltOnlyWhenItsTextOrFontChanges) {
    mOverlay.mCTimePos.mValue = 2;
    const GLTest::Image first = DrawLabel(12.5, 400, 300);
    DrawLabel(12.5, 640, 480);
    EXPECT_EQ(mLabel.mBuildCount, 1);

    const GLTest::Image undefined = DrawLabel(DrawTimeIndex_cls::kNoTime, 400, 300);
    EXPECT_EQ(mLabel.mBuildCount, 2);
    EXPECT_NE(undefined.mPixels, first.mPixels);

    mOverlay.mCTimeFontPoint.mValue = 9;
    const GLTest::Image small = DrawLabel(DrawTimeIndex_cls::kNoTime, 400, 300);
    EXPECT_EQ(mLabel.mBuildCount, 3);
    EXPECT_LT(small.CountDrawn(), undefined.CountDrawn());
    // Sizes a file may hold draw without complaint.
    for (const int point : {0, -5, 100000}) {
        mOverlay.mCTimeFontPoint.mValue = point;
        DrawLabel(1.0, 400, 300);
    }
}

TEST_F(Overlays, LegendsStackFromTheirCorner) {
    mOverlay.mCShowLegend.mValue[2] = true;
    const struct {
        unsigned code;
        int width, height;
        Rect first, second;  // boxes of types 0 and 2
    } cases[] = {
        {3, 800, 600, {540, 20, 780, 56}, {540, 56, 780, 92}},
        {0, 800, 600, {20, 564, 260, 600}, {20, 528, 260, 564}},
        // A taller box (400 x 50) stays inside the target at the top.
        {1, 1600, 1000, {1180, 950, 1580, 1000}, {1180, 900, 1580, 950}},
    };
    for (const auto& c : cases) {
        mOverlay.mCLegendPos.mValue = c.code;
        const GLTest::Image image = DrawLegends(c.width, c.height);
        const Rect both{std::min(c.first.x0, c.second.x0), std::min(c.first.y0, c.second.y0),
                        std::max(c.first.x1, c.second.x1), std::max(c.first.y1, c.second.y1)};
        EXPECT_EQ(DrawnOutside(image, both), 0) << c.code;
        // The colour bar in the lower part of each box, in the curve's colour.
        const int cx = (c.first.x0 + c.first.x1) / 2;
        const int barY = c.first.y0 + (c.first.y1 - c.first.y0) / 4;
        EXPECT_TRUE(image.Near(cx, barY, kRed)) << c.code;
        const int barY2 = c.second.y0 + (c.second.y1 - c.second.y0) / 4;
        EXPECT_TRUE(image.Near(cx, barY2, {0, 255, 0, 255})) << c.code;
        // Tick labels in the upper part.
        const Rect ticks{c.first.x0, c.first.y0 + (c.first.y1 - c.first.y0) * 2 / 3, c.first.x1,
                         c.first.y1};
        EXPECT_GT(DrawnInside(image, ticks), 10) << c.code;
    }
}

TEST_F(Overlays, HiddenTicksLeaveTheUpperPartTransparent) {
    mOverlay.mCLegendIgnoreTics.mValue = 1;
    const GLTest::Image image = DrawLegends(800, 600);
    // Box (540, 20)-(780, 56): the tick scale is its upper 13 of 32 rows.
    EXPECT_EQ(DrawnInside(image, {540, 56 - 12, 780, 56}), 0);
    EXPECT_TRUE(image.Near(660, 28, kRed));
    EXPECT_EQ(DrawnOutside(image, {540, 20, 780, 56}), 0);
}

TEST_F(Overlays, LegendTexturesAreRebuiltOnlyWhenTheirContentChanges) {
    DrawLegends(800, 600);
    DrawLegends(800, 600);
    EXPECT_EQ(mLegend.mBuildCount, 1);
    DrawLegends(640, 480);  // the same 240 x 36 box
    EXPECT_EQ(mLegend.mBuildCount, 1);

    mRed.mCConstantColor.mValue[2] = 1.0f;
    const GLTest::Image magenta = DrawLegends(800, 600);
    EXPECT_EQ(mLegend.mBuildCount, 2);
    EXPECT_TRUE(magenta.Near(660, 28, {255, 0, 255, 255}));

    DrawLegends(1600, 1000);
    EXPECT_EQ(mLegend.mBuildCount, 3);
    mOverlay.mCLegendIgnoreAlpha.mValue = 1;
    DrawLegends(1600, 1000);
    EXPECT_EQ(mLegend.mBuildCount, 4);
    // The curve's own view range is kept.
    EXPECT_EQ(mRed.mXViewMax, 1.0f);
}

TEST_F(Overlays, NothingIsDrawnWithoutSettings) {
    DrawTimeIndex_cls label(nullptr);
    DrawClrLegend_cls legend(nullptr);
    GLTest::Offscreen target(320, 240);
    const GLTest::Image image = target.Render([&] {
        label.DrawTimeInfo(1.0, 320, 240);
        legend.DrawClrLegend(mCurves, 320, 240);
    });
    EXPECT_EQ(image.CountDrawn(), 0);
}

}  // namespace
