// The stereo compositions at the pixel: anaglyph channel masks, the halves
// of side by side, the rows of line by line, quad buffering (its two back
// buffers redirected into off-screen buffers, as this GL has no stereo
// visual) and the combination of the two eyes for saving.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "support/GLTestSupport.h"
#include "view/clsFBO.h"
#include "view/clsStereoGram.h"

using GLTest::Rgba;
using S = StereoGram_cls;

namespace {

constexpr Rgba kGrey{128, 128, 128, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

// The left and right back buffers of a stereo context, as two off-screen
// buffers of the window's size.
class RedirectedBackBuffers : public StereoBackBuffers_cls {
public:
    RedirectedBackBuffers(int w, int h) : mLeft(w, h), mRight(w, h) {
        for (FBO_cls* buffer : {&mLeft, &mRight}) {
            buffer->SetDepth(8);
            buffer->MakeFBO(true);
        }
    }
    bool HasStereoBuffers() const override { return true; }
    void Select(int side) override {
        mSelections.push_back(side);
        glBindFramebuffer(GL_FRAMEBUFFER, side == 0   ? mLeft.mFrameBuffer
                                          : side == 1 ? mRight.mFrameBuffer
                                                      : mOuter);
    }
    GLTest::Image Left() { return GLTest::ReadTexture(mLeft.mTexture); }
    GLTest::Image Right() { return GLTest::ReadTexture(mRight.mTexture); }

    FBO_cls mLeft, mRight;
    GLuint mOuter = 0;  // the frame buffer "both" returns to
    std::vector<int> mSelections;
};

class StereoCompose : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GLTest::MakeCurrent());
        mStereo.mFBOSize = 32;
        mStereo.mCCameraSetting.mValue = S::CAMERA_OFF_AXIS;
    }
    void TearDown() override {
        EXPECT_TRUE(FBO_cls::msVpCStack.empty());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Bakes a plain colour into buffer i as a view does: through the
    // buffer's channel mask, adding to what is there.
    void Bake(int i, Rgba colour) {
        mStereo.PrepareStereogram(i);
        mStereo.DrawOnFBOBegin(i);
        mStereo.ColorMaskBegin(i);
        glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        mStereo.ColorMaskEnd();
        mStereo.DrawOnFBOEnd(i);
    }
    void BakeBoth(unsigned type, bool flip, Rgba left, Rgba right) {
        mStereo.mCOutputType.mValue = type;
        mStereo.mCFlip.mValue = flip;
        mStereo.ClearFBO();
        Bake(0, left);
        Bake(1, right);
    }
    // The composition over a w x h window (an off-screen buffer in its place).
    GLTest::Image Compose(int w, int h, bool warp = false, bool fisheye = false) {
        GLTest::Offscreen window(w, h);
        return window.Render([&] {
            mStereo.SetInfo(w, h, true);
            mStereo.mbFishEye = fisheye;
            mStereo.DrawOnScreen2D(warp, nullptr);
        });
    }

    S mStereo{nullptr, ""};
};

TEST_F(StereoCompose, AnaglyphsKeepEachEyesChannelsAndFlipSwapsThem) {
    struct Case {
        unsigned type;
        bool flip;
        Rgba expected;  // left eye grey, right eye white
    };
    const Case cases[] = {
        {S::OUTPUT_RED_CYAN, false, {128, 255, 255, 255}},
        {S::OUTPUT_RED_CYAN, true, {255, 128, 128, 255}},
        {S::OUTPUT_YELLOW_BLUE, false, {128, 128, 255, 255}},
        {S::OUTPUT_YELLOW_BLUE, true, {255, 255, 128, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " flip " << c.flip);
        BakeBoth(c.type, c.flip, kGrey, kWhite);
        // Each buffer holds only its own channels.
        const GLTest::Image first = GLTest::ReadTexture(mStereo.mApCFBO[0]->mTexture);
        const bool greenLeftOut = (c.type == S::OUTPUT_RED_CYAN) != c.flip;
        EXPECT_EQ(first.At(5, 5).g == 0, greenLeftOut) << first.At(5, 5);
        const GLTest::Image image = Compose(40, 30);
        EXPECT_TRUE(image.Near(20, 15, c.expected, 3));
        EXPECT_TRUE(image.Near(3, 3, c.expected, 3));
    }
}

TEST_F(StereoCompose, SideBySideHalvesFollowTheFitModeAndTheFlip) {
    BakeBoth(S::OUTPUT_SIDE_BY_SIDE, false, kRed, kGreen);
    {
        // An odd width: halves of 32, the right one from 32; the last
        // column stays empty.
        const GLTest::Image image = Compose(65, 48);
        EXPECT_TRUE(image.Near(0, 24, kRed));
        EXPECT_TRUE(image.Near(31, 24, kRed));
        EXPECT_TRUE(image.Near(32, 24, kGreen));
        EXPECT_TRUE(image.Near(63, 24, kGreen));
        EXPECT_TRUE(image.Near(64, 24, GLTest::kClear));
    }
    {
        // Fisheye: each eye 24 x 48, set in by 4 within its half.
        const GLTest::Image image = Compose(64, 48, false, true);
        EXPECT_TRUE(image.Near(2, 24, GLTest::kClear));
        EXPECT_TRUE(image.Near(10, 24, kRed));
        EXPECT_TRUE(image.Near(30, 24, GLTest::kClear));
        EXPECT_TRUE(image.Near(40, 24, kGreen));
        EXPECT_TRUE(image.Near(62, 24, GLTest::kClear));
    }
    mStereo.mCFlip.mValue = true;
    {
        const GLTest::Image image = Compose(64, 48);
        EXPECT_TRUE(image.Near(10, 24, kGreen));
        EXPECT_TRUE(image.Near(50, 24, kRed));
    }
    {
        // Stretched for the warp mesh: buffer 0 on the left whatever the flip.
        const GLTest::Image image = Compose(64, 48, true);
        EXPECT_TRUE(image.Near(10, 24, kRed));
        EXPECT_TRUE(image.Near(50, 24, kGreen));
        EXPECT_TRUE(image.Near(10, 45, kRed));
    }
}

TEST_F(StereoCompose, LineByLineShowsTheSecondEyeOnAlternateRows) {
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        BakeBoth(S::OUTPUT_LINE_BY_LINE, flip, kRed, kGreen);
        const GLTest::Image image = Compose(16, 16);
        for (int y = 0; y < 16; ++y) {
            const bool second = (y % 2 == 1) == flip;
            EXPECT_TRUE(image.Near(7, y, second ? kGreen : kRed)) << "row " << y;
            EXPECT_TRUE(image.Near(0, y, second ? kGreen : kRed)) << "row " << y;
        }
    }
}

TEST_F(StereoCompose, OneEyeOutputsShowBufferZero) {
    for (unsigned type : {S::OUTPUT_NO_PARALLAX, S::OUTPUT_LEFT, S::OUTPUT_RIGHT,
                          S::OUTPUT_QUAD_BUFFERING}) {
        SCOPED_TRACE(type);
        BakeBoth(type, false, kRed, kGreen);
        // Fitted to the width: a square centred vertically.
        const GLTest::Image image = Compose(32, 48);
        EXPECT_TRUE(image.Near(16, 24, kRed));
        EXPECT_TRUE(image.Near(16, 4, GLTest::kClear));
        EXPECT_TRUE(image.Near(16, 44, GLTest::kClear));
    }
}

TEST_F(StereoCompose, QuadBuffersGetOneEyeEachOrTheSameCompositionTwice) {
    RedirectedBackBuffers backBuffers(40, 30);
    mStereo.SetBackBuffers(&backBuffers);
    struct Case {
        unsigned type;
        bool flip;
        Rgba left, right;
    };
    const Case cases[] = {
        {S::OUTPUT_QUAD_BUFFERING, false, kRed, kGreen},
        {S::OUTPUT_QUAD_BUFFERING, true, kGreen, kRed},
        {S::OUTPUT_LINE_BY_LINE, false, kRed, kGreen},  // shown as quad buffering
        {S::OUTPUT_NO_PARALLAX, false, kRed, kRed},
        {S::OUTPUT_RED_CYAN, false, {255, 255, 0, 255}, {255, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " flip " << c.flip);
        BakeBoth(c.type, c.flip, kRed, kGreen);
        backBuffers.mSelections.clear();
        mStereo.SetInfo(40, 30, true);
        mStereo.mbFishEye = false;
        mStereo.DrawOnScreen2D(false, nullptr);
        EXPECT_TRUE(mStereo.mbQuadBuffer);
        EXPECT_EQ(backBuffers.mSelections, (std::vector<int>{0, 1, -1}));
        EXPECT_TRUE(backBuffers.Left().Near(20, 15, c.left, 3)) << backBuffers.Left().At(20, 15);
        EXPECT_TRUE(backBuffers.Right().Near(20, 15, c.right, 3)) << backBuffers.Right().At(20, 15);
        for (FBO_cls* buffer : {&backBuffers.mLeft, &backBuffers.mRight}) buffer->ClearFBO();
    }
    mStereo.SetBackBuffers(nullptr);
    EXPECT_FALSE(StereoBackBuffers_cls().HasStereoBuffers());
}

TEST_F(StereoCompose, CombiningForSavingSqueezesSideBySideOrAddsTheEyes) {
    // A mono frame after a stereo one: the old second eye is no part of it.
    BakeBoth(S::OUTPUT_RED_CYAN, false, kWhite, kWhite);
    mStereo.mCCameraSetting.mValue = S::CAMERA_MONO;
    mStereo.CombineStereoBuffer();
    EXPECT_TRUE(GLTest::ReadTexture(mStereo.mApCFBO[0]->mTexture).Near(16, 16, kRed));
    mStereo.mCCameraSetting.mValue = S::CAMERA_OFF_AXIS;

    mStereo.CombineStereoBuffer();
    EXPECT_TRUE(GLTest::ReadTexture(mStereo.mApCFBO[0]->mTexture).Near(16, 16, kWhite));

    BakeBoth(S::OUTPUT_SIDE_BY_SIDE, true, kRed, kGreen);
    mStereo.CombineStereoBuffer();
    const GLTest::Image combined = GLTest::ReadTexture(mStereo.mApCFBO[0]->mTexture);
    // Buffer 0 left, buffer 1 right: the flip does not apply.
    EXPECT_TRUE(combined.Near(4, 16, kRed));
    EXPECT_TRUE(combined.Near(15, 16, kRed));
    EXPECT_TRUE(combined.Near(16, 16, kGreen));
    EXPECT_TRUE(combined.Near(28, 30, kGreen));
}

}  // namespace
