// Billboards of the particle drawer: the sprite at the particle's pixels,
// parallel to the view, the alpha rules of the attributes, and the block
// and threaded paths (with and without a worker) drawing what one quad per
// billboard draws.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "data/InterpTestSupport.h"
#include "data/clsSnapData.h"
#include "render/clsColorCurve.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"
#include "render/DrawTestSupport.h"
#include "support/GLTestSupport.h"

using GLTest::Rgba;

namespace {

using InterpTest::Particle;
using InterpTest::Snapshot;

using DrawTest::MakeTexture;
using DrawTest::SetColor;

class BillboardTest : public DrawTest::DrawerFixture<64, false> {
protected:
    void SetUp() override {
        DrawerFixture::SetUp();
        if (HasFatalFailure()) return;
        mTarget.SetOrtho(-2, 2, -2, 2);
        mWhite = MakeTexture(1, 1, {255, 255, 255, 255});
        GLAttribute_cls& a = A0();
        a.mCDrawType.mValue = 1;
        a.mTexBillboard = mWhite;
        a.mCRadiusType.mValue = 1;
        a.mCRadiusFactorForConst.mValue = 0.5f;  // 16 x 16 pixels
    }
    void TearDown() override {
        ThreadCaleVertex_cls::msbNoThreads = false;
        glDeleteTextures(1, &mWhite);
        DrawerFixture::TearDown();
    }
    GLTest::Image Draw(Snapshot& s) {
        return mTarget.Render([&] { mDrawer.GLDraw(0, &s.Block(), mAttrs.Get(), 0.0); });
    }
    Rgba At(const GLTest::Image& image, double x, double y) const {
        const auto xy = mTarget.ToPixel(x, y);
        return image.At(xy.first, xy.second);
    }

    GLuint mWhite = 0;
};

// A 2 x 2 sprite shows its texels in the billboard's quarters, lower left
// texel at the lower left, also when the model-view matrix turns the scene
// about the view axis or across it: the billboard stays parallel to the
// view.
TEST_F(BillboardTest, SpriteAtTheParticlesPixelsFacingTheView) {
    const GLuint sprite = MakeTexture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    A0().mTexBillboard = sprite;
    SetColor(A0().mpCClrCurve, 1, 1, 1, 1);
    Snapshot s(0, 0.0, {{0, 0, 0}});
    const struct {
        float angle, x, y, z;
    } turns[] = {{0, 0, 0, 1}, {90, 0, 0, 1}, {60, 1, 0, 0}, {40, 1, 1, 0}};
    for (const auto& turn : turns) {
        const GLTest::Image image = mTarget.Render([&] {
            glRotatef(turn.angle, turn.x, turn.y, turn.z);
            mDrawer.GLDraw(0, &s.Block(), mAttrs.Get(), 0.0);
        });
        EXPECT_EQ(At(image, -0.25, -0.25), (Rgba{255, 0, 0, 255})) << turn.angle;
        EXPECT_EQ(At(image, 0.25, -0.25), (Rgba{0, 255, 0, 255})) << turn.angle;
        EXPECT_EQ(At(image, -0.25, 0.25), (Rgba{0, 0, 255, 255})) << turn.angle;
        EXPECT_EQ(At(image, 0.25, 0.25), (Rgba{255, 255, 255, 255})) << turn.angle;
        EXPECT_EQ(image.CountDrawn(), 16 * 16) << turn.angle;
    }
    glDeleteTextures(1, &sprite);
}

// The alpha rules over a black background (red = 255 x alpha): a constant
// colour of AlphaType 0 is drawn with alpha x AlphaFactro and no downsizing
// factor; other types take the snapshot's alpha (already x AlphaFactro)
// x A x AlphaFactro; AlphaType 1 min(A alpha / (size radius)^2, AlphaMax),
// and under 0.0035 the billboard is skipped; a radius factor of 0 draws
// nothing.
TEST_F(BillboardTest, AlphaRules) {
    const struct {
        const char* what;
        unsigned alphaType;
        float alpha, factro, dependBase, alphaMax, radiusFactor;
        int step;
        int red;  // -1: nothing drawn
    } cases[] = {
        {"constant colour", 0, 0.8f, 0.5f, 1, 1, 0.5f, 1, 102},
        {"constant colour, stepped", 0, 0.8f, 0.5f, 1, 1, 0.5f, 2, 102},
        {"other type", 2, 0.8f, 0.5f, 1, 1, 0.5f, 1, 51},
        {"other type, stepped", 2, 0.4f, 1.0f, 1, 1, 0.5f, 2, 182},  // 0.4 x 1.788
        {"other type, faint but drawn", 2, 0.003f, 1.0f, 1, 1, 0.5f, 1, 1},
        {"by radius", 1, 0.8f, 1.0f, 0.5f, 1, 0.5f, 1, 204},  // 0.2 / 0.25
        {"by radius, capped", 1, 0.8f, 1.0f, 0.5f, 0.3f, 0.5f, 1, 77},
        {"by radius, faint", 1, 0.8f, 1.0f, 0.03f, 1, 0.5f, 1, -1},  // 0.00072 / 0.25
        {"radius factor 0", 0, 1.0f, 1.0f, 1, 1, 0.0f, 1, -1},
    };
    Snapshot s(0, 0.0, {{0, 0, 0}, {1.5f, 1.5f, 0}});
    GLAttribute_cls& a = A0();
    for (const auto& c : cases) {
        SetColor(a.mpCClrCurve, 1, 0, 0, c.alpha);
        a.mCAlphaType.mValue = c.alphaType;
        a.mCAlphaFactro.mValue = c.factro;
        a.mCAlphaDependBase.mValue = c.dependBase;
        a.mCAlphaMax.mValue = c.alphaMax;
        a.mCRadiusFactorForConst.mValue = c.radiusFactor;
        mOption.mCDownSizing.mValue = c.step;
        const GLTest::Image image = Draw(s);
        if (c.red < 0) {
            EXPECT_EQ(image.CountDrawn(), 0) << c.what;
            continue;
        }
        EXPECT_NEAR(At(image, 0, 0).r, c.red, 1) << c.what;
        EXPECT_EQ(At(image, 0, 0).g, 0) << c.what;
        EXPECT_EQ(At(image, 1.5, 1.5).r != 0, c.step == 1) << c.what;
    }
}

// The threaded path (above 600000 billboards of per-particle colour) and
// the block path draw what one quad per billboard in order draws, faint
// AlphaType 1 billboards left out; with a constant colour of AlphaType 0
// the block path serves any count.
TEST_F(BillboardTest, BlockAndThreadedPathsDrawWhatOneQuadPerBillboardDraws) {
    const int kThreaded = 600001;
    ASSERT_EQ(GLDrawBillboard_cls::msThreadedAbove, kThreaded - 1);
    std::vector<Particle> particles(kThreaded, Particle{0, 0, 0});
    for (int i = 0; i < kThreaded; ++i) {
        Particle& p = particles[static_cast<size_t>(i)];
        p.x = -1.9f + 0.0625f * static_cast<float>(i % 61);
        p.y = -1.9f + 0.0625f * static_cast<float>((i / 61) % 61);
        p.z = 0.001f * static_cast<float>(i % 7);
        p.radius = 0.5f + 0.25f * static_cast<float>(i % 4);
        p.value1 = static_cast<float>(i % 11) / 10.0f;
    }
    GLAttribute_cls& a = A0();
    a.mpCClrCurve->mCUseColorCurve.mValue = true;
    a.mCRadiusType.mValue = 0;
    a.mCRadiusFactor.mValue = 0.05f;
    a.mCAlphaType.mValue = 1;
    a.mCAlphaDependBase.mValue = 0.003f;  // the largest particles come out faint
    a.mCAlphaMax.mValue = 0.6f;

    // One quad per billboard with its colour, in index order.
    const auto reference = [&](int n) {
        SnapData_cls* snap = GLDrawData_cls::mspCSnapShot;
        return mTarget.Render([&] {
            glPushAttrib(GL_ALL_ATTRIB_BITS);
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, mWhite);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glBegin(GL_QUADS);
            for (int i = 0; i < n; ++i) {
                const float* c = snap->mpColor + 4 * i;
                const float r = 0.05f * snap->mpRadius[i];
                const float alpha = std::min(c[3] / (r * r), 0.6f);
                if (alpha < 0.0035f) continue;
                glColor4f(c[0], c[1], c[2], alpha);
                const float* p = snap->mpXYZ + 3 * i;
                glTexCoord2f(0, 0), glVertex3f(p[0] - r, p[1] - r, p[2]);
                glTexCoord2f(1, 0), glVertex3f(p[0] + r, p[1] - r, p[2]);
                glTexCoord2f(1, 1), glVertex3f(p[0] + r, p[1] + r, p[2]);
                glTexCoord2f(0, 1), glVertex3f(p[0] - r, p[1] + r, p[2]);
            }
            glEnd();
            glPopAttrib();
        });
    };

    for (int n : {kThreaded - 1, kThreaded}) {
        GLDrawData_cls::DeleteSnapShot();
        std::vector<Particle> some(particles.begin(), particles.begin() + n);
        Snapshot s(0, 0.0, some);
        GLTest::Image expected;
        for (bool worker : {true, false}) {
            ThreadCaleVertex_cls::msbNoThreads = !worker;
            GLDrawData_cls drawer;
            const GLTest::Image image =
                mTarget.Render([&] { drawer.GLDraw(0, &s.Block(), mAttrs.Get(), 0.0); });
            EXPECT_EQ(drawer.mCBillboard.mpVertexA != nullptr, n == kThreaded) << n;
            if (expected.mPixels.empty()) expected = reference(n);  // the snapshot of the first draw
            EXPECT_EQ(image.mPixels, expected.mPixels) << n << (worker ? " with" : " without") << " a worker";
            EXPECT_GT(image.CountDrawn(), 3000) << n;
            if (n < kThreaded) break;  // no worker to do without
        }
    }
    // The threaded path leaves faint billboards out too.
    a.mCAlphaDependBase.mValue = 0.0001f;
    {
        Snapshot s(0, 0.0, particles);
        EXPECT_EQ(Draw(s).CountDrawn(), 0);
        EXPECT_NE(mDrawer.mCBillboard.mpVertexA, nullptr);
    }

    // A constant colour of AlphaType 0 stays on the block path.
    a.mpCClrCurve->mCUseColorCurve.mValue = false;
    a.mCAlphaType.mValue = 0;
    Snapshot s(0, 0.0, particles);
    GLDrawData_cls drawer;
    const GLTest::Image image = mTarget.Render([&] { drawer.GLDraw(0, &s.Block(), mAttrs.Get(), 0.0); });
    EXPECT_EQ(drawer.mCBillboard.mpVertexA, nullptr);
    EXPECT_GT(image.CountDrawn(), 0);
}

}  // namespace
