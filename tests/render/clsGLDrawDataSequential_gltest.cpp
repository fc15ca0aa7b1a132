// The mixed path of the particle drawer: every particle in its own type's
// style (points, billboards with attribute 0's sprite, lit spheres, hidden
// types, types above 3 as type 0), the weights of consecutive particles of
// a constant colour, the alpha rules of billboards and points, points of
// several sizes in one batch, and the camera-facing corners of billboards.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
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

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
// Points on a 1/16 grid land on pixel centres.
constexpr double kHalfPixel = 4.0 / 64 / 2;

using DrawTest::SetColor;

GLuint OneTexel(unsigned char r, unsigned char g, unsigned char b) {
    return DrawTest::MakeTexture(1, 1, {r, g, b, 255});
}

Particle At(float x, float y, unsigned char type, float radius = 1.0f) {
    Particle p{x, y, 0};
    p.type = type;
    p.radius = radius;
    return p;
}

class MixedTest : public DrawTest::DrawerFixture<64> {
protected:
    void SetUp() override {
        DrawerFixture::SetUp();
        if (HasFatalFailure()) return;
        mOption.mCClassify.mValue = 1;
        mTarget.SetOrtho(-2 - kHalfPixel, 2 - kHalfPixel, -2 - kHalfPixel, 2 - kHalfPixel);
        mWhite = OneTexel(255, 255, 255);
        mYellow = OneTexel(255, 255, 0);
        mAttrs[0].mTexBillboard = mWhite;
        mAttrs[1].mTexBillboard = mYellow;
    }
    void TearDown() override {
        glDeleteTextures(1, &mWhite);
        glDeleteTextures(1, &mYellow);
        DrawerFixture::TearDown();
    }
    // Draws at pass 0, or builds the order, lets change set its weights and
    // draws at pass 1; spheres lit by a white ambient light alone.
    GLTest::Image Draw(Snapshot& s, const std::function<void(ArrayAndIndex_cls*)>& change = nullptr) {
        return mTarget.Render([&] {
            const float white[4] = {1, 1, 1, 1};
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
            int pass = 0;
            if (change) {
                mDrawer.ZSort(0, GLDrawData_cls::PrepareSnapShot(&s.Block(), mAttrs.Get(), 0.0, 1), &mAttrs[0]);
                change(GLDrawBillboard_cls::mspIndexAndZ);
                pass = 1;
            }
            mDrawer.GLDraw(pass, &s.Block(), mAttrs.Get(), 0.0);
            const float usual[4] = {0.2f, 0.2f, 0.2f, 1};
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, usual);
        });
    }
    Rgba Pixel(const GLTest::Image& image, double x, double y) const {
        const auto xy = mTarget.ToPixel(x, y);
        return image.At(xy.first, xy.second);
    }

    GLuint mWhite = 0, mYellow = 0;
};

// Types in turn: a red 3-pixel point (type 0), a green billboard (type 1,
// with attribute 0's white sprite, not its own yellow one), a blue sphere
// (type 2), a hidden type 3 and a type 5 drawn as type 0.
TEST_F(MixedTest, EachTypeInItsOwnStyle) {
    mAttrs[0].mCDrawType.mValue = 0;
    mAttrs[0].mCPointSize.mValue = 3;
    SetColor(mAttrs[0].mpCClrCurve, 1, 0, 0, 1);
    mAttrs[1].mCDrawType.mValue = 1;
    mAttrs[1].mCRadiusType.mValue = 1;
    mAttrs[1].mCRadiusFactorForConst.mValue = 0.25f;  // 8 x 8 pixels
    SetColor(mAttrs[1].mpCClrCurve, 0, 1, 0, 1);
    mAttrs[2].mCDrawType.mValue = 2;
    mAttrs[2].mCDrawQuality.mValue = 2;
    mAttrs[2].mCRadiusFactor.mValue = 0.5f;
    SetColor(mAttrs[2].mpCMaterial[0], 0, 0, 1, 1);
    SetColor(mAttrs[2].mpCMaterial[1], 0, 0, 0, 1);
    SetColor(mAttrs[2].mpCMaterial[2], 0, 0, 0, 1);
    for (unsigned hidden : {3u, 4u}) {
        mAttrs[3].mCDrawType.mValue = hidden;
        SetColor(mAttrs[3].mpCClrCurve, 1, 1, 1, 1);
        Snapshot s(0, 0.0,
                   {At(-1, -1, 0), At(1, -1, 1), At(-1, 1, 2), At(1, 1, 3), At(0, 0, 5), At(1.5f, 0, 2, 0.5f),
                    At(0, -1.5f, 0)});
        const GLTest::Image image = Draw(s);
        EXPECT_EQ(Pixel(image, -1, -1), kRed);
        EXPECT_EQ(image.CountNear(kRed), 3 * 9);
        EXPECT_EQ(Pixel(image, 1.1, -0.9), kGreen);
        EXPECT_EQ(image.CountNear(kGreen), 8 * 8);
        EXPECT_EQ(Pixel(image, -1, 1), kBlue);
        EXPECT_EQ(Pixel(image, -1.45, 1.45), GLTest::kClear);  // the disc's corner
        EXPECT_TRUE(Pixel(image, 1.5, 0).b > 200);           // a smaller sphere
        EXPECT_EQ(Pixel(image, 1, 1), GLTest::kClear) << hidden;
        EXPECT_EQ(Pixel(image, 0, 0), kRed);
    }
}

// Consecutive particles of one type and constant colour share its colour
// only while their weights are the same: points and billboards of weights
// 1, 0.5, 0.5, 1 come out full, half, half, full over black.
TEST_F(MixedTest, ConsecutiveConstantColoursKeepTheirOwnWeights) {
    SetColor(mAttrs[0].mpCClrCurve, 1, 0, 0, 1);
    mAttrs[0].mCPointSize.mValue = 1;
    mAttrs[0].mCRadiusType.mValue = 1;
    mAttrs[0].mCRadiusFactorForConst.mValue = 0.125f;
    const float weights[4] = {1.0f, 0.5f, 0.5f, 1.0f};
    for (unsigned drawType : {0u, 1u}) {
        mAttrs[0].mCDrawType.mValue = drawType;
        GLDrawData_cls::DeleteSnapShot();
        Snapshot s(0, 0.0, {At(-1.5f, 0, 0), At(-0.5f, 0, 0), At(0.5f, 0, 0), At(1.5f, 0, 0)});
        const GLTest::Image image = Draw(s, [&](ArrayAndIndex_cls* order) {
            for (int i = 0; i < 4; ++i) order[i].mWeight = weights[i];
        });
        for (int i = 0; i < 4; ++i) {
            const Rgba c = Pixel(image, -1.5 + i, 0);
            EXPECT_NEAR(c.r, weights[i] == 1.0f ? 255 : 128, 1) << drawType << " " << i;
        }
    }
}

// A billboard whose AlphaType 1 alpha falls under 0.0035 is not drawn; a
// point of AlphaType 1 is drawn with the snapshot's alpha (x AlphaDependBase
// squared) x weight x the downsizing factor.
TEST_F(MixedTest, AlphaRulesOfBillboardsAndPoints) {
    for (int k = 0; k < 2; ++k) {
        SetColor(mAttrs[k].mpCClrCurve, 1, 0, 0, 1);
        mAttrs[k].mCAlphaType.mValue = 1;
        mAttrs[k].mCRadiusType.mValue = 1;
        mAttrs[k].mCRadiusFactorForConst.mValue = 0.25f;
        mAttrs[k].mCAlphaDependBase.mValue = 0.5f;  // snapshot alpha 0.25
    }
    mAttrs[0].mCDrawType.mValue = 0;
    mAttrs[0].mCPointSize.mValue = 1;
    mAttrs[1].mCDrawType.mValue = 1;
    Snapshot s(0, 0.0, {At(-1, 0, 0), At(1, 0, 1)});
    GLTest::Image image = Draw(s);
    EXPECT_NEAR(Pixel(image, -1, 0).r, 64, 1);  // the point: 0.25
    EXPECT_NEAR(Pixel(image, 1.06, 0.06).r, 255, 1);  // the billboard: min(0.25 / 0.0625, 1)

    mAttrs[1].mCAlphaDependBase.mValue = 0.01f;  // 0.0001 / 0.0625 = 0.0016
    GLDrawData_cls::DeleteSnapShot();
    image = Draw(s);
    EXPECT_EQ(image.CountDrawn(), 1);
}

// Points of four types in turn, overlapping (every type at every place,
// two point sizes): where the order cannot change the picture (all
// additive, or all one opaque colour) the points drawn type by type give
// the pixels that the points drawn in the order give, and those of the
// same particles sorted by type.
TEST_F(MixedTest, OrderFreePointsGiveTheSamePixelsTypeByType) {
    struct Case {
        const char* name;
        unsigned blend;
        float colors[4][4];
    };
    const Case cases[] = {
        {"additive", 1, {{1, 0, 0, 0.5f}, {0, 1, 0, 0.25f}, {0, 0, 1, 1}, {1, 1, 1, 0.125f}}},
        {"one opaque colour", 0, {{1, 0.8f, 0.2f, 1}, {1, 0.8f, 0.2f, 1}, {1, 0.8f, 0.2f, 1}, {1, 0.8f, 0.2f, 1}}}};
    for (const Case& c : cases) {
        for (int k = 0; k < 4; ++k) {
            mAttrs[k].mCDrawType.mValue = 0;
            mAttrs[k].mCBlendType.mValue = c.blend;
            mAttrs[k].mCPointSize.mValue = k == 0 ? 1 : 3;
            SetColor(mAttrs[k].mpCClrCurve, c.colors[k][0], c.colors[k][1], c.colors[k][2], c.colors[k][3]);
        }
        std::vector<Particle> interleaved, sorted;
        for (int i = 0; i < 48; ++i) {
            const float x = -1.5f + 0.0625f * static_cast<float>(i / 4 % 6) * 5;
            const float y = -1.5f + 0.0625f * static_cast<float>(i / 24) * 7 + 0.0625f * static_cast<float>(i % 2);
            interleaved.push_back(At(x, y, static_cast<unsigned char>(i % 4)));
        }
        for (int t = 0; t < 4; ++t)
            for (const Particle& p : interleaved)
                if (p.type == t) sorted.push_back(p);
        GLTest::Image images[3];
        for (int k = 0; k < 3; ++k) {
            GLDrawData_cls::msbBatchOrderFree = k != 1;
            GLDrawData_cls::DeleteSnapShot();
            Snapshot s(0, 0.0, k == 2 ? sorted : interleaved);
            images[k] = Draw(s);
        }
        GLDrawData_cls::msbBatchOrderFree = true;
        EXPECT_GT(images[0].CountDrawn(), 48) << c.name;
        EXPECT_TRUE(images[0].mPixels == images[1].mPixels) << c.name << ": type by type against in order";
        EXPECT_TRUE(images[0].mPixels == images[2].mPixels) << c.name << ": against sorted by type";
    }
}

// One run of points of one size and blend (three types of one style but
// their colours) keeps every point's own colour and alpha: an opaque red,
// an opaque blue and a half-transparent green, in several orders.
TEST_F(MixedTest, ARunOfPointsKeepsEachPointsColourAndAlpha) {
    const float colors[3][4] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 0.5f}};
    for (int k = 0; k < 4; ++k) {
        mAttrs[k].mCDrawType.mValue = 0;
        mAttrs[k].mCBlendType.mValue = 0;
        mAttrs[k].mCPointSize.mValue = 1;
        const float* c = colors[std::min(k, 2)];
        SetColor(mAttrs[k].mpCClrCurve, c[0], c[1], c[2], c[3]);
    }
    const std::vector<std::vector<unsigned char>> runs = {
        {0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 2, 0, 1}, {2, 0, 0, 1}, {1, 1, 2}};
    for (const auto& types : runs) {
        std::vector<Particle> particles;
        for (size_t i = 0; i < types.size(); ++i)
            particles.push_back(At(-1.5f + 0.25f * static_cast<float>(i), 0.5f, types[i]));
        GLDrawData_cls::DeleteSnapShot();
        Snapshot s(0, 0.0, particles);
        const GLTest::Image image = Draw(s);
        const Rgba background = Pixel(image, 1.5, -1.5);
        for (size_t i = 0; i < types.size(); ++i) {
            SCOPED_TRACE("run of " + std::to_string(types.size()) + " starting with type " +
                         std::to_string(types[0]) + ", point " + std::to_string(i));
            const Rgba got = Pixel(image, -1.5 + 0.25 * static_cast<double>(i), 0.5);
            const float* c = colors[types[i]];
            const auto expected = [&](float value, unsigned char under) {
                return static_cast<int>(std::lround(255.0f * value * c[3] + static_cast<float>(under) * (1 - c[3])));
            };
            EXPECT_NEAR(got.r, expected(c[0], background.r), 2);
            EXPECT_NEAR(got.g, expected(c[1], background.g), 2);
            EXPECT_NEAR(got.b, expected(c[2], background.b), 2);
        }
    }
}

// Points batched across point sizes and drawn straight from the snapshot
// give the pixels of the points drawn a call per run of one size: four
// types in turn (runs of one type too, a type 5) in four colours, one type
// at another size, overlapping; opaque, translucent and additive, unsorted
// (the order the snapshot's), depth-sorted, with weights, and with a
// billboard and a sphere type among the points.
TEST_F(MixedTest, PointsInBatchesGiveThePixelsOfTheOrder) {
    std::vector<Particle> particles;
    unsigned state = 11u;
    const auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 3000; ++i) {
        const unsigned char type = static_cast<unsigned char>(i < 1000 ? i % 4 : i < 1600 ? 1 : i % 7 == 0 ? 5 : i % 4);
        Particle p = At(3.8f * next() - 1.9f, 3.8f * next() - 1.9f, type, 0.2f);
        p.z = 2.0f * next() - 1.0f;
        particles.push_back(p);
    }
    struct Case {
        const char* name;
        float alpha[4];
        unsigned blend3;
        unsigned sortOrder;
        bool weights;
        bool billboardAndSphere;
    };
    const Case cases[] = {{"opaque", {1, 1, 1, 1}, 0, 0, false, false},
                          {"translucent", {0.5f, 1, 0.25f, 0.75f}, 0, 0, false, false},
                          {"additive type", {1, 0.5f, 1, 0.5f}, 1, 0, false, false},
                          {"depth-sorted", {0.5f, 1, 0.25f, 0.75f}, 0, 1, false, false},
                          {"weights", {1, 1, 0.5f, 1}, 0, 0, true, false},
                          {"billboard and sphere", {1, 0.5f, 1, 1}, 0, 0, false, true}};
    const float colors[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    for (const Case& c : cases) {
        for (int k = 0; k < 4; ++k) {
            mAttrs[k].mCDrawType.mValue = 0;
            mAttrs[k].mCBlendType.mValue = k == 3 ? c.blend3 : 0;
            mAttrs[k].mCPointSize.mValue = k == 2 ? 3 : 2;
            SetColor(mAttrs[k].mpCClrCurve, colors[k][0], colors[k][1], colors[k][2], c.alpha[k]);
        }
        if (c.billboardAndSphere) {
            mAttrs[1].mCDrawType.mValue = 1;
            mAttrs[1].mCRadiusType.mValue = 1;
            mAttrs[1].mCRadiusFactorForConst.mValue = 0.05f;
            mAttrs[3].mCDrawType.mValue = 2;
            mAttrs[3].mCRadiusFactor.mValue = 0.25f;
            SetColor(mAttrs[3].mpCMaterial[0], 1, 0, 1, 1);
        }
        mOption.mCSortOrder.mValue = c.sortOrder;
        const auto weigh = [&](ArrayAndIndex_cls* order) {
            for (int i = 0; i < 3000; ++i)
                if (i % 500 == 7) order[i].mWeight = 0.5f;
        };
        GLTest::Image images[2];
        for (int k = 0; k < 2; ++k) {
            GLDrawData_cls::msbPointsInBatches = k == 0;
            GLDrawData_cls::msbBatchOrderFree = false;
            GLDrawData_cls::DeleteSnapShot();
            Snapshot s(0, 0.0, particles);
            images[k] = c.weights ? Draw(s, weigh) : Draw(s);
        }
        GLDrawData_cls::msbPointsInBatches = true;
        GLDrawData_cls::msbBatchOrderFree = true;
        EXPECT_GT(images[0].CountDrawn(), 64 * 64 / 2) << c.name;
        EXPECT_TRUE(images[0].mPixels == images[1].mPixels) << c.name << ": in batches against a call per size";
    }
}

// Where the order changes the picture it is kept: a green one-pixel point
// and a red three-pixel point at one place, opaque in two colours (the one
// drawn last covers the other, depth not written), drawn unsorted in index
// order, and with the depth sort back to front (the far red one first).
TEST_F(MixedTest, PointsKeepTheirOrderWhereItChangesThePicture) {
    for (int k = 0; k < 4; ++k) mAttrs[k].mCDrawType.mValue = 3;
    mAttrs[0].mCDrawType.mValue = 0;
    mAttrs[0].mCPointSize.mValue = 3;
    SetColor(mAttrs[0].mpCClrCurve, 1, 0, 0, 1);
    mAttrs[1].mCDrawType.mValue = 0;
    mAttrs[1].mCPointSize.mValue = 1;
    SetColor(mAttrs[1].mpCClrCurve, 0, 1, 0, 1);
    Particle green = At(0, 0, 1), red = At(0, 0, 0);
    green.z = 0.5f;
    red.z = -0.5f;
    struct Case {
        std::vector<Particle> particles;
        unsigned sortOrder;
        int red, green;
    };
    const Case cases[] = {{{green, red}, 0, 9, 0}, {{red, green}, 0, 8, 1}, {{green, red}, 1, 8, 1}};
    for (const Case& c : cases) {
        mOption.mCSortOrder.mValue = c.sortOrder;
        GLDrawData_cls::DeleteSnapShot();
        Snapshot s(0, 0.0, c.particles);
        const GLTest::Image image = Draw(s);
        EXPECT_EQ(image.CountNear(kRed), c.red) << c.sortOrder << " " << c.green;
        EXPECT_EQ(image.CountNear(kGreen), c.green) << c.sortOrder << " " << c.green;
    }
}

// The corners of a unit billboard facing the camera: perpendicular to the
// line of sight, of unit half-width, in the sprite's corner order; the
// view-plane quad when the camera is at the particle.
TEST_F(MixedTest, CornersFacingTheCamera) {
    const struct {
        float camera[3];
        float position[3];
        float corner0[3];  // lower left
    } cases[] = {{{0, 0, 5}, {0, 0, 0}, {-1, -1, 0}},
                 {{5, 0, 0}, {0, 0, 0}, {0, -1, -1}},
                 {{1, 2, 3}, {1, 2, 3}, {-1, -1, 0}},
                 {{3, -2, 7}, {0.5f, 1, -1}, {NAN, NAN, NAN}}};
    for (const auto& c : cases) {
        const double camera[3] = {c.camera[0], c.camera[1], c.camera[2]};
        mDrawer.SetCameraPos(camera);
        float corners[12];
        mDrawer.GetVertexArrayLookAtCamera(c.position, corners);
        float d[3], u[3], v[3];
        for (int k = 0; k < 3; ++k) {
            d[k] = c.position[k] - c.camera[k];
            u[k] = (corners[3 + k] - corners[k]) / 2;  // lower right - lower left
            v[k] = (corners[9 + k] - corners[k]) / 2;  // upper left - lower left
            EXPECT_NEAR(corners[k] + corners[6 + k], 0.0f, 1e-5f);  // centred on the particle
            if (!std::isnan(c.corner0[k])) EXPECT_NEAR(corners[k], c.corner0[k], 1e-5f) << k;
        }
        const auto dot = [](const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
        EXPECT_NEAR(dot(u, u), 1.0f, 1e-5f);
        EXPECT_NEAR(dot(v, v), 1.0f, 1e-5f);
        EXPECT_NEAR(dot(u, v), 0.0f, 1e-5f);
        if (dot(d, d) > 0) {
            EXPECT_NEAR(dot(u, d), 0.0f, 1e-4f);
            EXPECT_NEAR(dot(v, d), 0.0f, 1e-4f);
            // u x v points back at the camera: the sprite's front faces it.
            const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            EXPECT_LT(dot(n, d), 0.0f);
        }
    }
}

}  // namespace
