// Sticks drawn in a real GL context: grey lines of the width with the
// alpha, the periodic-image sticks of the codes inside the mask, the far
// stick first, lit tubes with the three curve colours (also along z), and
// nothing for an invalid list.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "data/clsPeriodicBoundary.h"
#include "render/clsColorCurve.h"
#include "render/clsZSort.h"
#include "scene/StickTestSupport.h"
#include "scene/clsPovObjectSticks.h"
#include "support/GLTestSupport.h"
#include "view/clsPositionAndDirection.h"

using GLTest::Rgba;

namespace {

constexpr Rgba kGrey{178, 178, 178, 255};

class StickDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GLTest::MakeCurrent());
        mpTarget = std::make_unique<GLTest::Offscreen>(80, 80);  // its buffer needs the context
    }
    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

    // Draws the list (validated against the snapshot) looking along -z.
    GLTest::Image Draw(PovObjectSticks_cls& list, SnapData_cls* snap, int type, int mask,
                       float alpha = 1.0f, int width = 1, const std::function<void()>& setup = {}) {
        list.CheckValidity(snap);
        list.SetPPeriodicBoundary(&mBox);
        return mTarget().Render([&] {
            glPushAttrib(GL_ALL_ATTRIB_BITS);
            if (setup) setup();
            list.GLDraw(snap, type, alpha, 0.5f, width, mask, mCamera, mCurves);
            glPopAttrib();
        });
    }

    GLTest::Offscreen& mTarget() { return *mpTarget; }

    std::unique_ptr<GLTest::Offscreen> mpTarget;
    PeriodicBoundary_cls mBox{nullptr, "wxART_PERIODIC"};
    PositionAndDirection_cls mCamera{0, 0, 10, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0};
    ColorCurve_cls mAmbient{"Ambient", "Ambient", "0.2 0.16 0.04 1"};
    ColorCurve_cls mDiffuse{"Diffuse", "Diffuse", "1 0.8 0.2 1"};
    ColorCurve_cls mSpecular{"Specular", "Specular", "1 0.8 0.2 1"};
    std::vector<ColorCurve_cls*> mCurves{&mAmbient, &mDiffuse, &mSpecular};
};

TEST_F(StickDrawing, LinesAreGreyOfTheWidthAndAlpha) {
    mTarget().SetOrtho(-2, 2, -2, 2);
    auto snap = StickTest::MakeSnap({{-1, 0, 0}, {1, 0, 0}, {-1, -1, 0}, {1, -1, 0}});
    PovObjectSticks_cls list;
    list.ReadListFromText("0 1\n2 3 0 0.5\n");
    GLTest::Image image = Draw(list, snap.get(), 0, 0, 1.0f, 1);
    // One-pixel lines on a pixel border: either row.
    const auto near = [&](double x, double y, Rgba c) {
        const auto [px, py] = mTarget().ToPixel(x, y);
        return image.AnyNear(px, py, 1, c);
    };
    EXPECT_TRUE(near(0, 0, kGrey));
    EXPECT_TRUE(near(0, -1, {178, 178, 178, 128})) << "alpha x factor";
    EXPECT_TRUE(image.Near(mTarget().ToPixel(0, 1), GLTest::kClear));

    image = Draw(list, snap.get(), 0, 0, 0.5f, 10);
    const auto [x, y] = mTarget().ToPixel(0.5, 0);
    int rows = 0;
    for (int dy = -8; dy <= 8; ++dy) rows += image.At(x, y + dy).a > 0 ? 1 : 0;
    EXPECT_EQ(rows, 10) << "ten pixels wide";
    EXPECT_TRUE(image.Near(x, y, {178, 178, 178, 128}));
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f) << "the line width is restored";
}

TEST_F(StickDrawing, TheMaskChoosesTheImagesDrawn) {
    mTarget().SetOrtho(-2, 14, -2, 14);
    // Sticks from (0, y) to (1, y) taken into the image of code c: one
    // stick per code, at y = c.
    std::vector<StickTest::Particle> p;
    std::string text;
    for (int c = 0; c < 8; ++c) {
        p.push_back({0, static_cast<float>(c), 0});
        p.push_back({1, static_cast<float>(c), 0});
        text += std::to_string(2 * c) + " " + std::to_string(2 * c + 1) + " " + std::to_string(c) + "\n";
    }
    auto snap = StickTest::MakeSnap(p);
    // Base vectors (1, 0, 0), (2, 0, 0), (4, 0, 0): code c ends at x = 1 + c.
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i) mBox.mBaseVector[k].mValue[i] = i == 0 ? static_cast<float>(1 << k) : 0.0f;
    PovObjectSticks_cls list;
    list.ReadListFromText(text);
    struct Case {
        int mask;
        std::vector<int> drawn;
    };
    const Case cases[] = {{0, {0}}, {3, {0, 1, 2, 3}}, {4, {0, 4}}, {7, {0, 1, 2, 3, 4, 5, 6, 7}}};
    for (const Case& c : cases) {
        const GLTest::Image image = Draw(list, snap.get(), 0, c.mask);
        for (int code = 0; code < 8; ++code) {
            const bool expected = std::find(c.drawn.begin(), c.drawn.end(), code) != c.drawn.end();
            const auto [x, y] = mTarget().ToPixel(0.5 + 0.5 * code, code);
            EXPECT_EQ(image.AnyNear(x, y, 1, kGrey), expected) << "mask " << c.mask << " code " << code;
        }
    }
}

TEST_F(StickDrawing, TheFarStickComesFirst) {
    auto snap = StickTest::MakeSnap({{0, 0, 5}, {1, 0, 5}, {0, 0, -5}, {1, 0, -5}});
    PovObjectSticks_cls list;
    list.ReadListFromText("0 1\n2 3\n");  // the near one first
    for (int type : {0, 1}) {
        Draw(list, snap.get(), type, 0);
        ASSERT_NE(PovObjectSticks_cls::mspIndexAndZ, nullptr);
        EXPECT_EQ(PovObjectSticks_cls::mspIndexAndZ[0].mIndex, 1) << "type " << type;
        EXPECT_EQ(PovObjectSticks_cls::mspIndexAndZ[1].mIndex, 0) << "type " << type;
    }
}

TEST_F(StickDrawing, TubesAreLitWithTheCurveColoursAlsoAlongZ) {
    mTarget().SetOrtho(-2, 2, -2, 2);
    const auto light = [] {
        // GL's own first light: white, from +z in eye space (set here, as
        // tests before may have left other settings in the shared context).
        const GLfloat white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1}, fromZ[4] = {0, 0, 1, 0};
        const GLfloat down[3] = {0, 0, -1}, modelAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glLightfv(GL_LIGHT0, GL_POSITION, fromZ);
        glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, down);
        glPopMatrix();
        glLightfv(GL_LIGHT0, GL_AMBIENT, black);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT0, GL_SPECULAR, white);
        glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180);
        glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 0);
        glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1);
        glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0);
        glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
        for (GLenum other = GL_LIGHT1; other <= GL_LIGHT7; ++other) glDisable(other);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_DEPTH_TEST);
    };
    auto snap = StickTest::MakeSnap({{-1.5f, 0, 0}, {1.5f, 0, 0}, {0, 0, -1.5f}, {0, 0, 1.5f}});
    PovObjectSticks_cls list;
    list.ReadListFromText("0 1\n");
    GLTest::Image image = Draw(list, snap.get(), 1, 0, 1.0f, 1, light);
    // Off the highlight: the diffuse colour by the light's slant plus a
    // little ambient; darker where the side turns away.
    const auto at = [&](double x, double y) {
        const auto [px, py] = mTarget().ToPixel(x, y);
        return image.At(px, py);
    };
    const Rgba lit = at(0, 0.3);
    // (The twelve-sided tube's faces tilt a little further than a round one.)
    EXPECT_NEAR(lit.r, 210, 20) << lit;
    EXPECT_NEAR(lit.g, 166, 20) << lit;
    EXPECT_NEAR(lit.b, 42, 12) << lit;
    EXPECT_LT(at(0, 0.45).r, lit.r - 50) << at(0, 0.45);
    EXPECT_GT(at(0, 0).b, lit.b + 30) << "the white light's highlight " << at(0, 0);
    EXPECT_TRUE(image.Near(mTarget().ToPixel(0, 0.6), GLTest::kClear)) << "radius 0.5";

    // Along z, seen from the side (turned about y: z becomes x).
    list.ReadListFromText("2 3\n");
    image = Draw(list, snap.get(), 1, 0, 1.0f, 1, [&] {
        light();
        glRotated(90, 0, 1, 0);
    });
    EXPECT_GT(at(1, 0.3).r, 150) << "a stick along z is a tube too";
}

TEST_F(StickDrawing, AnInvalidListDrawsNothing) {
    auto snap = StickTest::MakeSnap({{-0.5f, 0, 0}, {0.5f, 0, 0}});
    PovObjectSticks_cls list;
    list.ReadListFromText("0 1\n0 2\n");
    EXPECT_EQ(Draw(list, snap.get(), 0, 0).CountDrawn(), 0);
    snap = StickTest::MakeSnap({{-0.5f, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}});
    EXPECT_GT(Draw(list, snap.get(), 0, 0).CountDrawn(), 0) << "valid against three particles";
}

}  // namespace
