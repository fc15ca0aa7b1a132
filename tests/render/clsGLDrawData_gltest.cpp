// The particle drawer: downsizing factors, points of a constant colour and
// of per-particle colours at their pixels (the arrays drawing what one call
// per point draws), blending, the auto abort, spheres of both radius types,
// entry weights in the sphere colours, the dispatch and the rebuild rule.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "app/clsFrameMain.h"
#include "data/InterpTestSupport.h"
#include "data/clsSnapData.h"
#include "render/clsColorCurve.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"
#include "render/clsInformation.h"
#include "render/clsInformationGUI.h"
#include "render/DrawTestSupport.h"
#include "support/GLTestSupport.h"

using GLTest::Rgba;

namespace {

using InterpTest::Particle;
using InterpTest::Snapshot;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr double kHalfPixel = 4.0 / 64 / 2;

TEST(SteppingFactors, AlphaAndRadiusFactorsOfSteps) {
    const struct {
        int step;
        float alpha, radius;
    } cases[] = {{1, 1.0f, 1.0f},      {2, 1.788f, 1.1009f}, {10, 7.66f, 1.8276f},
                 {50, 25.5f, 5.0498f}, {100, 20.8f, 8.9554f}, {200, 40.8f, 12.657f},
                 {1000, 200.8f, 28.2878f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(GLDrawData_cls::GetSteppingAlphaFactor(c.step), c.alpha, 1e-3f) << c.step;
        EXPECT_NEAR(GLDrawData_cls::GetSteppingRadiusFactor(c.step), c.radius, 1e-3f) << c.step;
    }
    for (int s = 1; s <= 1000; ++s) ASSERT_GE(GLDrawData_cls::GetSteppingAlphaFactor(s), 1.0f) << s;
}

class DrawerTest : public DrawTest::DrawerFixture<64> {
protected:
    void SetUp() override {
        DrawerFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(GLDrawData_cls::mspCFilterCtrlBooleanLink, nullptr);  // no main window left one
        // The drawer's process-wide switches as at start: a main window's
        // play panel, abort button or unshown warnings may have left them.
        ResetDrawerStatics();
        // Points on a 1/16 grid land on pixel centres.
        mTarget.SetOrtho(-2 - kHalfPixel, 2 - kHalfPixel, -2 - kHalfPixel, 2 - kHalfPixel);
    }
    void TearDown() override {
        ResetDrawerStatics();
        DrawerFixture::TearDown();
    }
    static void ResetDrawerStatics() {
        GLDrawData_cls::msbUseAbortion = false;
        GLDrawData_cls::msAbortLimitMS = 1000;
        GLDrawData_cls::msstrWarning.clear();
        GLDrawData_cls::mspCInfoPanel = nullptr;
        GbAbort = false;
    }
    void SetColor(ColorCurve_cls* curve, float r, float g, float b, float a) {
        const float c[4] = {r, g, b, a};
        for (int k = 0; k < 4; ++k) curve->mCConstantColor.mValue[k] = c[k];
    }
    GLTest::Image Draw(Snapshot& s, int pass = 0) {
        return mTarget.Render([&] { mDrawer.GLDraw(pass, &s.Block(), mAttrs.Get(), 0.0); });
    }
};

TEST_F(DrawerTest, ConstantColourPointsAtTheirPixelsWithDownsizing) {
    Snapshot s(0, 0.0, {{-1, -1, 0}, {0, 0, 0}, {1, 1, 0}});
    A0().mCPointSize.mValue = 1;
    SetColor(A0().mpCClrCurve, 1, 0, 0, 1);
    GLTest::Image image = Draw(s);
    for (auto xy : {mTarget.ToPixel(-1, -1), mTarget.ToPixel(0, 0), mTarget.ToPixel(1, 1)})
        EXPECT_TRUE(image.Near(xy, kRed)) << xy.first << "," << xy.second;
    EXPECT_EQ(image.CountDrawn(), 3);
    EXPECT_EQ(GDrawingPercentage.load(), 100);

    mOption.mCDownSizing.mValue = 2;  // particles 0 and 2
    image = Draw(s);
    EXPECT_TRUE(image.Near(mTarget.ToPixel(-1, -1), kRed));
    EXPECT_EQ(image.At(mTarget.ToPixel(0, 0).first, mTarget.ToPixel(0, 0).second), GLTest::kClear);
    EXPECT_EQ(image.CountDrawn(), 2);
}

// Alpha blending keeps the depth test (a farther second point is not
// drawn); additive blending adds both points, with the depth test off.
TEST_F(DrawerTest, ConstantColourBlending) {
    Snapshot s(0, 0.0, {{0, 0, 0}, {0, 0, -0.5f}});
    A0().mCPointSize.mValue = 1;
    SetColor(A0().mpCClrCurve, 0.0f, 1.0f, 0.0f, 0.4f);
    GLTest::Image image = Draw(s);
    EXPECT_TRUE(image.Near(mTarget.ToPixel(0, 0), {0, 102, 0, 41}, 2)) << image.At(32, 32);
    A0().mCBlendType.mValue = 1;
    image = Draw(s);
    EXPECT_TRUE(image.Near(mTarget.ToPixel(0, 0), {0, 204, 0, 82}, 2)) << image.At(32, 32);
}

TEST_F(DrawerTest, CurveColouredPointsAreWhatOneCallPerPointDraws) {
    std::vector<Particle> particles;
    for (int i = 0; i < 40; ++i) {
        Particle p{-1.9f + 0.1f * static_cast<float>(i), 0.9f * static_cast<float>(i % 3) - 0.9f, 0.0f};
        p.value1 = static_cast<float>(i % 5) / 4.0f;
        particles.push_back(p);
    }
    Snapshot s(0, 0.0, particles);
    GLAttribute_cls& a = A0();
    a.mCPointSize.mValue = 3;
    a.mpCClrCurve->mCUseColorCurve.mValue = true;  // green at 0 to red at 1
    for (unsigned alphaType : {0u, 1u}) {
        a.mCAlphaType.mValue = alphaType;
        a.mCRadiusFactor.mValue = 2.0f;
        a.mCAlphaMax.mValue = 0.2f;
        a.mCAlphaFactro.mValue = 0.9f;
        const GLTest::Image image = Draw(s);
        ColorCurve_cls& curve = *a.mpCClrCurve;
        curve.PreCalcScaleFactor();
        const GLTest::Image reference = mTarget.Render([&] {
            glPushAttrib(GL_ALL_ATTRIB_BITS);
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glPointSize(3);
            glBegin(GL_POINTS);
            for (const Particle& p : particles) {
                float c[4];
                curve.GetColor4fScaled(c, p.value1);
                if (alphaType == 1) c[3] = std::min(c[3] / 4.0f, 0.2f);
                c[3] *= 0.9f;
                glColor4fv(c);
                glVertex3f(p.x, p.y, p.z);
            }
            glEnd();
            glPopAttrib();
        });
        EXPECT_EQ(image.mPixels, reference.mPixels) << "alpha type " << alphaType;
        EXPECT_GT(image.CountDrawn(), 40 * 4);
    }
    a.mCAlphaType.mValue = 0;
    a.mCAlphaFactro.mValue = 1.0f;
    const GLTest::Image image = Draw(s);
    EXPECT_TRUE(image.Near(mTarget.ToPixel(-1.9, -0.9), kGreen, 3));  // value 0
    EXPECT_TRUE(image.Near(mTarget.ToPixel(-1.5, 0.0), kRed, 3));     // value 1
}

// With the auto abort on and its limit passed, the curve-coloured points
// stop at the first progress point (100000 entries): later ones are not
// drawn, "Auto Aborted" is noted and the draw ends normally.
TEST_F(DrawerTest, AutoAbortStopsAtTheFirstProgressPoint) {
    std::vector<Particle> particles(250000, Particle{-1, -1, 0});
    for (size_t i = 100000; i < particles.size(); ++i) particles[i] = Particle{1, 1, 0};
    Snapshot s(0, 0.0, particles);
    A0().mCPointSize.mValue = 1;
    A0().mpCClrCurve->mCUseColorCurve.mValue = true;
    GLDrawData_cls::msbUseAbortion = true;
    GLDrawData_cls::msAbortLimitMS = -1;
    GLTest::Image image = Draw(s);
    EXPECT_FALSE(image.At(mTarget.ToPixel(-1, -1).first, mTarget.ToPixel(-1, -1).second) == GLTest::kClear);
    EXPECT_EQ(image.At(mTarget.ToPixel(1, 1).first, mTarget.ToPixel(1, 1).second), GLTest::kClear);
    EXPECT_EQ(GLDrawData_cls::msstrWarning, "Auto Aborted");
    EXPECT_EQ(GDrawingPercentage.load(), 100);

    GLDrawData_cls::msbUseAbortion = false;
    image = Draw(s);
    EXPECT_FALSE(image.At(mTarget.ToPixel(1, 1).first, mTarget.ToPixel(1, 1).second) == GLTest::kClear);
}

// Spheres lit by the ambient light alone show their ambient material: a
// constant radius (RadiusFactorForConst) and data radii, with the depth of
// their surfaces.
TEST_F(DrawerTest, SpheresOfBothRadiusTypesCoverTheirDiscs) {
    Particle big{-1, 0, 0}, small{1, 0, 0};
    big.radius = 0.75f;
    small.radius = 0.25f;
    Snapshot s(0, 0.0, {big, small});
    GLAttribute_cls& a = A0();
    a.mCDrawType.mValue = 2;
    a.mCDrawQuality.mValue = 2;
    SetColor(a.mpCMaterial[0], 1, 0, 0, 1);
    SetColor(a.mpCMaterial[1], 0, 0, 0, 1);
    SetColor(a.mpCMaterial[2], 0, 0, 0, 1);
    const auto render = [&] {
        return mTarget.Render([&] {
            const float ambient[4] = {1, 1, 1, 1};
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
            mDrawer.GLDraw(0, &s.Block(), mAttrs.Get(), 0.0);
            const float usual[4] = {0.2f, 0.2f, 0.2f, 1};
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, usual);
        });
    };
    const auto at = [&](const GLTest::Image& image, double x, double y) {
        const auto xy = mTarget.ToPixel(x, y);
        return image.At(xy.first, xy.second);
    };
    GLTest::Image image = render();  // data radii
    EXPECT_EQ(at(image, -1.6, 0), kRed);
    EXPECT_EQ(at(image, -0.2, 0), GLTest::kClear);
    EXPECT_EQ(at(image, 1.15, 0), kRed);
    EXPECT_EQ(at(image, 1.4, 0), GLTest::kClear);
    const auto centre = mTarget.ToPixel(-1, 0);
    EXPECT_LT(image.DepthAt(centre.first, centre.second), 0.5f);  // the near surface

    a.mCRadiusType.mValue = 1;
    a.mCRadiusFactorForConst.mValue = 0.5f;
    image = render();
    EXPECT_EQ(at(image, -1.4, 0), kRed);
    EXPECT_EQ(at(image, -1.6, 0), GLTest::kClear);
    EXPECT_EQ(at(image, 1.4, 0), kRed);
    EXPECT_EQ(at(image, 1.6, 0), GLTest::kClear);
    EXPECT_EQ(at(image, -1.5, 0.125), GLTest::kClear);
    // Downsizing by 2 keeps the first sphere, larger by the radius factor.
    mOption.mCDownSizing.mValue = 2;
    image = render();
    EXPECT_FALSE(at(image, -1.4, 0.0) == GLTest::kClear);
    EXPECT_FALSE(at(image, -1.5, 0.125) == GLTest::kClear);  // 0.515 from the centre: within 0.5 x 1.1009
    EXPECT_EQ(at(image, 1.0, 0), GLTest::kClear);
}

// The weights of the drawing order fade spheres of a varying material, of
// both radius types: a weight of 0.25 blends the sphere a quarter over the
// background.
TEST_F(DrawerTest, EntryWeightsReachTheSphereColours) {
    Snapshot s(0, 0.0, {{-1, 0, 0}, {1, 0, 0}});
    GLAttribute_cls& a = A0();
    a.mCDrawType.mValue = 2;
    a.mCRadiusFactor.mValue = 0.5f;
    a.mCRadiusFactorForConst.mValue = 0.5f;
    ColorCurve_cls* ambient = a.mpCMaterial[0];
    ambient->mCUseColorCurve.mValue = true;
    ambient->mCScalingMin.mValue = -10.0f;  // value1 0: the curve's far end, red
    ambient->mCScalingMax.mValue = 0.0f;
    SetColor(a.mpCMaterial[1], 0, 0, 0, 1);
    SetColor(a.mpCMaterial[2], 0, 0, 0, 1);
    for (unsigned radiusType : {0u, 1u}) {
        a.mCRadiusType.mValue = radiusType;
        const GLTest::Image image = mTarget.Render([&] {
            const float light[4] = {1, 1, 1, 1};
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, light);
            mDrawer.ZSort(0, GLDrawData_cls::PrepareSnapShot(&s.Block(), mAttrs.Get(), 0.0, 1), &a);
            ASSERT_EQ(GLDrawBillboard_cls::msDownsizedAtFBO0, 2);
            GLDrawBillboard_cls::mspIndexAndZ[1].mWeight = 0.25f;  // particle 1
            mDrawer.GLDraw(1, &s.Block(), mAttrs.Get(), 0.0);     // a later pass keeps the order
            const float usual[4] = {0.2f, 0.2f, 0.2f, 1};
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, usual);
        });
        EXPECT_TRUE(image.Near(mTarget.ToPixel(-1, 0), kRed)) << radiusType;
        EXPECT_TRUE(image.Near(mTarget.ToPixel(1, 0), {64, 0, 0, 16}, 3))
            << radiusType << " " << image.At(mTarget.ToPixel(1, 0).first, mTarget.ToPixel(1, 0).second);
    }
}

// "Both", "Hide" and any other draw type draw nothing in the single-attribute
// mode; a change of only type 3's AlphaMax still rebuilds the snapshot,
// which refreshes the information page.
TEST_F(DrawerTest, DispatchAndRebuildRule) {
    Snapshot s(0, 0.0, {{0, 0, 0}});
    SetColor(A0().mpCClrCurve, 1, 0, 0, 1);
    Information_cls settings;
    InformationGUI_cls page(&settings, nullptr);
    GLDrawData_cls::mspCInfoPanel = &page;
    // The page's radius is replaced at each rebuild of the display snapshot.
    const float kUnset = -1.0f;
    for (unsigned type : {3u, 4u, 9u}) {
        page.mRadius = kUnset;
        A0().mCDrawType.mValue = type;
        EXPECT_EQ(Draw(s).CountDrawn(), 0) << type;
        EXPECT_EQ(page.mRadius != kUnset, type == 3u) << "only the first draw rebuilds";
    }
    ASSERT_NE(GLDrawData_cls::mspCSnapShot, nullptr);
    page.mRadius = kUnset;
    mAttrs[3].mCAlphaMax.mValue = 0.5f;
    Draw(s);
    EXPECT_NE(page.mRadius, kUnset);
    page.mRadius = kUnset;
    Draw(s);
    EXPECT_EQ(page.mRadius, kUnset);
    A0().mCDrawType.mValue = 0;
    EXPECT_GT(Draw(s).CountDrawn(), 0);
}

}  // namespace

// Every point routine asks for an abort after each batch of kPointBatch
// points: with GbAbort set as the routine starts, the first batch (at -1,
// -1) is drawn, the rest (at 1, 1) is not, and the flag is taken. Cases:
// one colour and curve colours of attribute 0, the mixed path in the order
// (one type) and type by type (two additive types of two sizes).
TEST_F(DrawerTest, PointDrawsStopAfterTheBatchInWhichAnAbortWasAsked) {
    const int batch = GLDrawData_cls::kPointBatch;
    struct Case {
        const char* name;
        bool curve, mixed, byType;
    };
    const Case cases[] = {{"one colour", false, false, false},
                          {"curve colours", true, false, false},
                          {"mixed, in order", false, true, false},
                          {"mixed, by type", false, true, true}};
    for (const Case& c : cases) {
        std::vector<Particle> particles(2 * static_cast<size_t>(batch) + 10, Particle{1, 1, 0});
        for (int i = 0; i < batch; ++i) particles[i] = Particle{-1, -1, 0};
        if (c.byType)
            for (size_t i = batch; i < particles.size(); ++i) particles[i].type = 1;
        Snapshot s(0, 0.0, particles);
        for (int k = 0; k < 4; ++k) {
            mAttrs[k].mCPointSize.mValue = c.byType && k != 0 ? 2 : 1;
            mAttrs[k].mCBlendType.mValue = c.byType ? 1 : 0;
            mAttrs[k].mpCClrCurve->mCUseColorCurve.mValue = c.curve;
        }
        GLDrawData_cls::DeleteSnapShot();
        SnapData_cls* snapshot = GLDrawData_cls::PrepareSnapShot(&s.Block(), mAttrs.Get(), 0.0, 1);
        ASSERT_NE(snapshot, nullptr);
        const GLTest::Image image = mTarget.Render([&] {
            GbAbort = true;
            if (c.mixed)
                mDrawer.GLDrawSequential(0, snapshot, mAttrs.Get());
            else if (c.curve)
                mDrawer.GLDrawPointAll(0, snapshot, &A0());
            else
                mDrawer.GLDrawPointArrayElement(0, snapshot, &A0());
        });
        const auto first = mTarget.ToPixel(-1, -1), rest = mTarget.ToPixel(1, 1);
        EXPECT_FALSE(image.At(first.first, first.second) == GLTest::kClear) << c.name;
        EXPECT_EQ(image.At(rest.first, rest.second), GLTest::kClear) << c.name;
        EXPECT_FALSE(GbAbort.load()) << c.name;
    }
}
