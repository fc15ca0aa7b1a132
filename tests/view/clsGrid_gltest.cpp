// Grids, circles and text tags drawn into an off-screen buffer: the lines
// stand where their ranges say, the corner and radius tags carry their
// texts once each, cube grids draw the faces behind the scene, and tags land
// at their projected pixels in their colour and font.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "render/clsColorCurve.h"
#include "support/GLTestSupport.h"
#include "view/clsCircle.h"
#include "view/clsGLString2D.h"
#include "view/clsGrid.h"
#include "view/clsMainGLCanvas.h"
#include "view/clsPositionAndDirection.h"
#include "view/clsTagObject.h"

using GLTest::Rgba;

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};

std::vector<wxString> Texts(const std::vector<TagObject_cls>& tags) {
    std::vector<wxString> texts;
    for (const TagObject_cls& tag : tags) texts.push_back(tag.mstrText);
    return texts;
}

PositionAndDirection_cls CameraLooking(double fx, double fy, double fz) {
    PositionAndDirection_cls camera(0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0);
    camera.mCDirection.mAFront[0] = fx;
    camera.mCDirection.mAFront[1] = fy;
    camera.mCDirection.mAFront[2] = fz;
    return camera;
}

// The lists live in the test context: built there once per suite (a view
// of an earlier test may have built them in its own context), and built
// again by the next view that draws them.
class Grids : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(GLTest::MakeCurrent());
        Grid_cls::mbInitialized = Circle_cls::mbInitialized = false;
        Grid_cls::InitializeIfNot();
        Circle_cls::InitializeIfNot();
    }
    // Views of later tests draw in contexts of their own: they build the
    // lists again there.
    static void TearDownTestSuite() {
        Grid_cls::mbInitialized = Circle_cls::mbInitialized = false;
    }
    void SetUp() override {
        ASSERT_TRUE(GLTest::MakeCurrent());
        glColor4f(1, 1, 1, 1);
    }
    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }
};

TEST_F(Grids, PlaneGridsDrawTheirLinesAndLabelTheCornersInOrder) {
    using Draw = void (*)(double, double, int, double, std::vector<TagObject_cls>*);
    const struct {
        const char* name;
        Draw draw;
        double p;
        std::vector<wxString> tags;
    } cases[] = {
        {"z", &Grid_cls::DrawBasicGridZ, 0.0,
         {"(-1, -1, 0)", "(1, -1, 0)", "(-1, 1, 0)", "(1, 1, 0)"}},
        {"x", &Grid_cls::DrawBasicGridX, 2.0,
         {"(2, -1, -1)", "(2, 1, -1)", "(2, -1, 1)", "(2, 1, 1)"}},
        {"y", &Grid_cls::DrawBasicGridY, 0.5,
         {"(-1, 0.5, -1)", "(1, 0.5, -1)", "(-1, 0.5, 1)", "(1, 0.5, 1)"}},
    };
    for (const auto& c : cases) {
        std::vector<TagObject_cls> tags;
        // Lines at -1, 0 and 1 in both directions.
        EXPECT_EQ(GLTest::CountPrimitives([&] { c.draw(-1.0, 1.0, 2, c.p, &tags); }), 6u) << c.name;
        EXPECT_EQ(Texts(tags), c.tags) << c.name;
        // The same corners again add nothing.
        c.draw(-1.0, 1.0, 2, c.p, &tags);
        EXPECT_EQ(tags.size(), 4u) << c.name;
    }
    std::vector<TagObject_cls> tags;
    Grid_cls::DrawBasicGridZ(-1.0, 1.0, 2, 0.0, &tags);
    EXPECT_EQ(tags[1].mX, 1.0f);
    EXPECT_EQ(tags[1].mY, -1.0f);
    EXPECT_EQ(tags[1].mZ, 0.0f);

    // The z grid in the view: a line on x = 0, none halfway between lines.
    GLTest::Offscreen target(64, 64);
    target.SetOrtho(-1.5, 1.5, -1.5, 1.5);
    const GLTest::Image image =
        target.Render([] { Grid_cls::DrawBasicGridZ(-1.0, 1.0, 2, 0.0, nullptr); });
    const auto onLine = target.ToPixel(0.0, 0.5);
    EXPECT_TRUE(image.AnyNear(onLine.first, onLine.second, 1, kWhite));
    EXPECT_TRUE(image.Near(target.ToPixel(0.5, 0.5), GLTest::kClear));
    EXPECT_TRUE(image.Near(target.ToPixel(1.25, 0.5), GLTest::kClear));
}

TEST_F(Grids, PlaneGridRangesAndCounts) {
    const struct {
        double from, to;
        int count;
        GLuint lines;
    } cases[] = {
        {-1.0, 1.0, 0, 4},   // a count below 1: lines at from and to only
        {-1.0, 1.0, -3, 4},
        {0.0, 1.0, 10, 22},  // 0, 0.1, ... 1 despite the rounding of the steps
        {1.0, -1.0, 2, 0},   // from above to: no lines
        {2.0, 2.0, 3, 2},    // an empty range steps by 1/3 from 2: one line each way
        {1e17, 1e17, 1, 2},  // a step lost in the value's precision still ends
    };
    for (const auto& c : cases) {
        std::vector<TagObject_cls> tags;
        EXPECT_EQ(GLTest::CountPrimitives(
                      [&] { Grid_cls::DrawBasicGridZ(c.from, c.to, c.count, 0.0, &tags); }),
                  c.lines)
            << c.from << ".." << c.to << " / " << c.count;
        // The four corners are labelled whatever the lines are.
        EXPECT_EQ(tags.size(), c.from == c.to ? 1u : 4u) << c.from << ".." << c.to;
    }
}

TEST_F(Grids, CubeGridDrawsTheFacesBehindTheScene) {
    const struct {
        double fx, fy, fz;
        GLuint lines;
        size_t tags;
        bool farCorner;   // the corner (-1, -1, -1) is labelled
        float depth;      // depth at (0.5, 0): the z face drawn there (from: 0.55, to: 0.45)
    } cases[] = {
        {-1, -1, -1, 18, 7, true, 0.55f},
        {1, 1, 1, 18, 7, false, 0.45f},
        {0, 0, -1, 30, 8, true, 0.55f},  // square to x and y: both faces of each
        {0, 0, 0, 36, 8, true, 0.45f},
    };
    GLTest::Offscreen target(64, 64);
    target.SetOrtho(-1.5, 1.5, -1.5, 1.5);
    for (const auto& c : cases) {
        const PositionAndDirection_cls camera = CameraLooking(c.fx, c.fy, c.fz);
        std::vector<TagObject_cls> tags;
        EXPECT_EQ(GLTest::CountPrimitives(
                      [&] { Grid_cls::DrawCubicGrid(-1.0, 1.0, 2, camera, &tags); }),
                  c.lines)
            << c.fx << " " << c.fy << " " << c.fz;
        EXPECT_EQ(tags.size(), c.tags);
        const std::vector<wxString> texts = Texts(tags);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "(-1, -1, -1)"), c.farCorner ? 1 : 0);
        const GLTest::Image image = target.Render([&] {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            Grid_cls::DrawCubicGrid(-1.0, 1.0, 2, camera, nullptr);
            glDisable(GL_DEPTH_TEST);
        });
        // The line y = 0 falls on a pixel edge: the nearest of the rows beside it.
        const auto pixel = target.ToPixel(0.5, 0.0);
        float depth = 1.0f;
        for (int row = pixel.second - 1; row <= pixel.second + 1; ++row)
            depth = std::min(depth, image.DepthAt(pixel.first, row));
        EXPECT_NEAR(depth, c.depth, 0.01) << c.fx << " " << c.fy << " " << c.fz;
    }
    // The model-view matrix is as it was.
    double matrix[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, matrix);
    EXPECT_EQ(matrix[14], 0.0);
}

TEST_F(Grids, FlatGridNestsThreeDecimalLevels) {
    // Inner levels: 18 lines each way and 4 arrowhead strokes; the outer one
    // 20 each way, the arrowheads and 3 axes.
    EXPECT_EQ(GLTest::CountPrimitives([] { Grid_cls::DrawGridFlat(1.0, 3); }), 127u);
    EXPECT_EQ(GLTest::CountPrimitives([] { Grid_cls::DrawGridFlat(1.0, 1); }), 47u);
    // A fineness below 3 counts as 3: 4 lines each way and the arrowheads.
    EXPECT_EQ(GLTest::CountPrimitives([] { EXPECT_EQ(Grid_cls::DListFlatDraw(1, 0, 0), 0); }),
              12u);

    GLTest::Offscreen inner(240, 240);
    inner.SetOrtho(-1.2, 1.2, -1.2, 1.2);
    const GLTest::Image near = inner.Render([] { Grid_cls::DrawGridFlat(1.0, 3); });
    const auto line = inner.ToPixel(0.1, 0.55);
    EXPECT_TRUE(near.AnyNear(line.first, line.second, 1, kWhite));
    EXPECT_TRUE(near.Near(inner.ToPixel(0.15, 0.55), GLTest::kClear));

    GLTest::Offscreen outer(240, 240);
    outer.SetOrtho(-120, 120, -120, 120);
    const GLTest::Image far = outer.Render([] { Grid_cls::DrawGridFlat(1.0, 3); });
    const auto border = outer.ToPixel(100, 55);
    EXPECT_TRUE(far.AnyNear(border.first, border.second, 1, kWhite));
    EXPECT_TRUE(far.Near(outer.ToPixel(105, 55), GLTest::kClear));
    EXPECT_TRUE(far.Near(outer.ToPixel(115, 0), GLTest::kClear));
    // The x axis runs to the border.
    const auto axis = outer.ToPixel(95, 0);
    EXPECT_TRUE(far.AnyNear(axis.first, axis.second, 1, kWhite));
}

TEST_F(Grids, ConcentricCirclesSkipNegativeRadiiAndTagEveryStep) {
    const struct {
        double from, to;
        int count;
        int circles;
        std::vector<wxString> tags;
    } cases[] = {
        {0.0, 1.0, 4, 5, {"0", "0.25", "0.5", "0.75", "1"}},
        {-1.0, 1.0, 2, 2, {"-1", "0", "1"}},
        {1.0, 0.0, 3, 0, {}},
        {0.5, 0.5, 0, 1, {"0.5"}},
        {1e17, 1e17, 1, 1, {"1e+17"}},
    };
    const PositionAndDirection_cls camera = CameraLooking(1, 0, 0);
    for (const auto& c : cases) {
        std::vector<TagObject_cls> tags;
        // 72 segments per circle.
        EXPECT_EQ(GLTest::CountPrimitives(
                      [&] { Circle_cls::DrawCircles(c.from, c.to, c.count, camera, &tags); }),
                  static_cast<GLuint>(72 * c.circles))
            << c.from << ".." << c.to;
        EXPECT_EQ(Texts(tags), c.tags) << c.from << ".." << c.to;
    }
    std::vector<TagObject_cls> tags;
    Circle_cls::DrawCircles(0.0, 1.0, 4, camera, &tags);
    EXPECT_EQ(tags[2].mX, 0.5f);
    EXPECT_EQ(tags[2].mY, 0.0f);

    GLTest::Offscreen target(64, 64);
    target.SetOrtho(-1.5, 1.5, -1.5, 1.5);
    const GLTest::Image image =
        target.Render([&] { Circle_cls::DrawCircles(0.0, 1.0, 2, camera, nullptr); });
    for (const double r : {0.5, 1.0}) {
        const auto top = target.ToPixel(0.0, r);
        EXPECT_TRUE(image.AnyNear(top.first, top.second, 1, kWhite)) << r;
    }
    EXPECT_TRUE(image.Near(target.ToPixel(0.0, 0.75), GLTest::kClear));
    EXPECT_EQ(Circle_cls::DListDraw(0), 0);  // drawn at once, no list
}

// --- Tags --------------------------------------------------------------------

class Tags : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GLTest::MakeCurrent());
        GLTest::InitGLUTOnce();
        TagObjectCtrl_cls::InitializeStaticMembers();
    }
    void TearDown() override {
        TagObjectCtrl_cls::InitializeStaticMembers();
        float* colour = TagObjectCtrl_cls::mspCClrCurveTag->mCConstantColor.mValue;
        std::fill(colour, colour + 4, 1.0f);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    struct Box {
        int left = 1 << 20, bottom = 1 << 20, right = -1, top = -1;
        int Height() const { return top - bottom + 1; }
    };
    static Box DrawnBox(const GLTest::Image& image) {
        Box box;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                if (!(image.At(x, y) == GLTest::kClear)) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.bottom = std::min(box.bottom, y);
                    box.top = std::max(box.top, y);
                }
        return box;
    }
    // One tag "X" at the point, projected and drawn into a 128 x 128 target
    // over -1..1 (the viewport given, or the whole target).
    GLTest::Image DrawTag(float x, float y, const int* viewport = nullptr) {
        GLTest::Offscreen target(128, 128);
        TagObjectCtrl_cls tags;
        tags.mVCTag.emplace_back("X", x, y, 0.0f);
        GLStrings2D_cls strings;
        return target.Render([&] {
            if (viewport != nullptr) glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
            tags.CalcTagCoordinate();
            tags.DrawTags(&strings);
        });
    }
};

TEST_F(Tags, TagsLandAtTheirProjectedPixelsInTheTagColour) {
    TagObjectCtrl_cls::mspCClrCurveTag->mCConstantColor.mValue[1] = 0.0f;
    TagObjectCtrl_cls::mspCClrCurveTag->mCConstantColor.mValue[2] = 0.0f;
    TagObjectCtrl_cls::mspCClrCurveTag->mCConstantColor.mValue[3] = 0.2f;  // alpha is not taken
    const GLTest::Image image = DrawTag(0.5f, 0.5f);
    const Box box = DrawnBox(image);
    // The text's lower left at the projected pixel (96, 96), give or take
    // the glyph's own margin.
    EXPECT_NEAR(box.left, 96, 3);
    EXPECT_NEAR(box.bottom, 96, 3);
    EXPECT_GT(image.CountNear({255, 0, 0, 255}), 20);
    EXPECT_EQ(image.Count([](Rgba c) { return c.g != 0 || c.b != 0; }), 0);

    // A viewport inside the target (direct drawing into a window): the
    // same world point lands at its pixel of that viewport.
    const int viewport[4] = {32, 32, 64, 64};
    const Box inner = DrawnBox(DrawTag(0.5f, 0.5f, viewport));
    EXPECT_EQ(inner.left, box.left - 16);
    EXPECT_EQ(inner.bottom, box.bottom - 16);
}

TEST_F(Tags, FontIndexChoosesTheBitmapFont) {
    TagObjectCtrl_cls::msCTagFontIndex.mValue = 0;  // Helvetica 10
    const int small = DrawnBox(DrawTag(0.0f, 0.0f)).Height();
    TagObjectCtrl_cls::msCTagFontIndex.mValue = 4;  // Times Roman 24
    const GLTest::Image large = DrawTag(0.0f, 0.0f);
    EXPECT_LT(small, 10);
    EXPECT_GT(DrawnBox(large).Height(), 12);
    // Past the table: the default font.
    TagObjectCtrl_cls::msCTagFontIndex.mValue = 9;
    EXPECT_EQ(DrawTag(0.0f, 0.0f).mPixels, large.mPixels);
}

TEST(TagStatics, FontAndColourAreWrittenAndReadWithTheViewStatics) {
    MainGLCanvas_cls::InitializeStaticMembers(nullptr);
    const wxString text = TagObjectCtrl_cls::SerializeStaticMember();
    EXPECT_TRUE(text.StartsWith("TagFontIndex=4\nTagColor")) << text;
    EXPECT_NE(text.find("TagColorConstantColor=1.000000 1.000000 1.000000 1.000000\n"),
              wxString::npos);
    EXPECT_TRUE(MainGLCanvas_cls::SerializeStaticMember().EndsWith(text));

    std::wistringstream stream;
    EXPECT_TRUE(MainGLCanvas_cls::ReadStrLineStaticMember(stream, "TagFontIndex=1"));
    EXPECT_TRUE(
        MainGLCanvas_cls::ReadStrLineStaticMember(stream, "TagColorConstantColor=0 0.5 1 1"));
    EXPECT_EQ(TagObjectCtrl_cls::msCTagFontIndex.mValue, 1u);
    EXPECT_FLOAT_EQ(TagObjectCtrl_cls::mspCClrCurveTag->mCConstantColor.mValue[1], 0.5f);
    // The view's own colours keep theirs.
    EXPECT_FLOAT_EQ(MainGLCanvas_cls::mspCClrCurveBG->mCConstantColor.mValue[1], 0.0f);

    // Initialising again resets the font; the curve lives until the statics go.
    MainGLCanvas_cls::InitializeStaticMembers(nullptr);
    EXPECT_EQ(TagObjectCtrl_cls::msCTagFontIndex.mValue, 4u);
    TagObjectCtrl_cls::mspCClrCurveTag->mCConstantColor.mValue[1] = 1.0f;
    MainGLCanvas_cls::DestructStaticMembers();
    EXPECT_EQ(TagObjectCtrl_cls::mspCClrCurveTag, nullptr);
    EXPECT_EQ(MainGLCanvas_cls::mspCDrawTimeIndex, nullptr);
    MainGLCanvas_cls::InitializeStaticMembers(nullptr);
}

}  // namespace
