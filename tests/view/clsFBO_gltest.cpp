// Off-screen buffers: allocation by size and depth, nesting that returns to
// the outer buffer, clearing, and sizes the GL cannot give.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>

#include "support/GLTestSupport.h"
#include "view/clsFBO.h"

using GLTest::Rgba;

namespace {

// Brackets each test between a drained GL error flag and three closing checks: empty stack, window
// bound, no error. A test that forgets an End therefore fails here even if its own expectations
// pass. The helpers ask the GL directly, so they can contradict what FBO_cls records in its
// fields.
class OffscreenBuffers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GLTest::MakeCurrent());
        // glGetError hands out one recorded error per call, so the loop runs until none is left.
        // An error from an earlier test would otherwise be blamed on this one in TearDown.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        // Every test leaves the stack balanced and the window bound.
        EXPECT_TRUE(FBO_cls::msVpCStack.empty());
        EXPECT_EQ(BoundFramebuffer(), 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    static GLint BoundFramebuffer() {
        // No frame buffer is named -1, so a failed query cannot pass for the window, which is 0.
        GLint bound = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        return bound;
    }
    static void Viewport(GLint* v) { glGetIntegerv(GL_VIEWPORT, v); }
    static int StencilAt(int x, int y) {
        // The tests expect 0, so a read that fails leaves 255 and is noticed.
        GLubyte s = 255;
        glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &s);
        return s;
    }
    static void FillStencil(int value) {
        glClearStencil(value);
        glClear(GL_STENCIL_BUFFER_BIT);
        // The clear value is lasting GL state. Without this reset, later stencil clears would fill
        // with the test's value instead of 0.
        glClearStencil(0);
    }
    // A quad over the whole target at depth z (identity matrices).
    static void FullQuad(float r, float g, float b, double z) {
        // With both matrices at identity, z reaches the depth buffer as (z + 1) / 2 under the
        // default depth range: 0.5 is stored as 0.75, 0.25 as 0.625 and 0.0 as 0.5. A smaller z is
        // nearer and wins under GL_LESS.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glColor4f(r, g, b, 1.0f);
        glBegin(GL_QUADS);
        glVertex3d(-1, -1, z);
        glVertex3d(1, -1, z);
        glVertex3d(1, 1, z);
        glVertex3d(-1, 1, z);
        glEnd();
    }
    static GLenum RedType(GLuint texture) {
        GLint type = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        // Tells a floating-point texture (GL_FLOAT) from a fixed-point one
        // (GL_UNSIGNED_NORMALIZED), which the requested size alone would not.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_TYPE, &type);
        glBindTexture(GL_TEXTURE_2D, 0);
        return static_cast<GLenum>(type);
    }
};

}  // namespace

TEST_F(OffscreenBuffers, ProbeFindsSupportAndANewBufferIsUnallocated) {
    FBO_cls::Initialize();
    EXPECT_TRUE(FBO_cls::msbSupported);
    EXPECT_TRUE(FBO_cls::msbInitialized);
    const FBO_cls buffer(300, 200);
    // The constructor only notes the wanted size. The GL names stay 0 until MakeFBO.
    EXPECT_FALSE(buffer.mbAllocated);
    EXPECT_EQ(buffer.mDepth, 16);
    EXPECT_EQ(buffer.mAllocWidth, 0);
    EXPECT_EQ(buffer.mFrameBuffer, 0u);
    EXPECT_EQ(buffer.mTexture, 0u);
}

TEST_F(OffscreenBuffers, NestedBufferReturnsToTheOuterOneIntact) {
    FBO_cls outer(32, 24);
    outer.SetDepth(8);
    outer.MakeFBO(true);
    FBO_cls inner(16, 16);
    inner.SetDepth(8);
    inner.MakeFBO(true);
    ASSERT_TRUE(outer.mbAllocated && inner.mbAllocated);

    outer.Begin(true, false);
    EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(outer.mFrameBuffer));
    FullQuad(1, 0, 0, 0.5);
    // A stencil of 1 makes the clearing on return visible; the check after the inner End expects
    // 0.
    FillStencil(1);
    const GLTest::Image before = GLTest::ReadFramebuffer(32, 24);

    inner.Begin(true, false);
    EXPECT_EQ(FBO_cls::msVpCStack.size(), 2u);
    GLint viewport[4];
    Viewport(viewport);
    EXPECT_EQ(viewport[2], 16);
    // This quad is nearer (0.5) than the outer red one (0.75), so if it went to the outer buffer
    // by mistake it would pass the depth test and spoil the red count.
    FullQuad(0, 1, 0, 0.0);
    // End is static and takes no buffer: the stack decides which one is closed and which is bound
    // again, so Begin and End must pair up strictly.
    FBO_cls::End();

    // Back in the outer buffer: its viewport, colour and depth, stencil 0.
    EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(outer.mFrameBuffer));
    // The outer buffer was begun with clearing, yet it is resumed in keep mode. If the flag stayed
    // set, resuming would wipe the red image.
    EXPECT_FALSE(outer.mbClearAll);
    Viewport(viewport);
    EXPECT_EQ(viewport[2], 32);
    EXPECT_EQ(viewport[3], 24);
    const GLTest::Image after = GLTest::ReadFramebuffer(32, 24);
    EXPECT_TRUE(after.Near(20, 20, Rgba{255, 0, 0, 255}, 0));
    EXPECT_EQ(after.CountNear(Rgba{255, 0, 0, 255}, 0), 32 * 24);
    EXPECT_FLOAT_EQ(after.DepthAt(5, 5), before.DepthAt(5, 5));
    // Equal depths alone would also hold if both were the cleared 1.0, so this shows that the
    // quad's depth really survived.
    EXPECT_LT(after.DepthAt(5, 5), 1.0f);
    EXPECT_EQ(StencilAt(3, 3), 0);
    FBO_cls::End();

    EXPECT_EQ(GLTest::ReadTexture(inner.mTexture).CountNear(Rgba{0, 255, 0, 255}, 0), 16 * 16);
    EXPECT_EQ(GLTest::ReadTexture(outer.mTexture).CountNear(Rgba{255, 0, 0, 255}, 0), 32 * 24);
}

TEST_F(OffscreenBuffers, KeepModeClearsOnlyTheStencil) {
    FBO_cls buffer(8, 8);
    buffer.SetDepth(8);
    buffer.MakeFBO(true);
    buffer.Begin(true, false);
    FullQuad(0, 0, 1, 0.25);
    FillStencil(1);
    FBO_cls::End();

    // False as the first argument keeps colour and depth from the previous round; the stencil
    // written as 1 must still come back as 0.
    buffer.Begin(false, false);
    EXPECT_FALSE(buffer.mbClearAll);
    const GLTest::Image kept = GLTest::ReadFramebuffer(8, 8);
    EXPECT_TRUE(kept.Near(4, 4, Rgba{0, 0, 255, 255}, 0));
    EXPECT_LT(kept.DepthAt(4, 4), 1.0f);
    EXPECT_EQ(StencilAt(4, 4), 0);
    FBO_cls::End();

    // Called with no buffer open: it clears the image, sets mbClearAll and leaves the window
    // bound. All 8 * 8 = 64 pixels must be cleared.
    buffer.ClearFBO();
    EXPECT_TRUE(buffer.mbClearAll);
    EXPECT_EQ(BoundFramebuffer(), 0);
    EXPECT_EQ(GLTest::ReadTexture(buffer.mTexture).CountNear(GLTest::kClear, 0), 64);
}

TEST_F(OffscreenBuffers, MakeFBOWhileAnotherIsOpenKeepsThatOneBound) {
    FBO_cls outer(16, 16);
    outer.SetDepth(8);
    outer.MakeFBO(true);
    outer.Begin(true, false);
    FullQuad(1, 1, 0, 0.5);
    FillStencil(1);

    // Its size differs from the outer buffer's, so a viewport left over from the allocation would
    // show as width 8 instead of 16.
    FBO_cls fresh(8, 4);
    fresh.MakeFBO(false);
    EXPECT_TRUE(fresh.mbAllocated);
    EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(outer.mFrameBuffer));
    ASSERT_EQ(FBO_cls::msVpCStack.size(), 1u);
    EXPECT_EQ(FBO_cls::msVpCStack.back(), &outer);
    GLint viewport[4];
    Viewport(viewport);
    EXPECT_EQ(viewport[2], 16);
    EXPECT_TRUE(GLTest::ReadFramebuffer(16, 16).Near(8, 8, Rgba{255, 255, 0, 255}, 0));
    // The outer stencil held 1 and is 0 now, just as after a nested End, so callers cannot rely on
    // stencil contents across MakeFBO.
    EXPECT_EQ(StencilAt(8, 8), 0);
    FBO_cls::End();

    // A new buffer starts cleared (an RGB one reads opaque black).
    EXPECT_EQ(GLTest::ReadTexture(fresh.mTexture).CountNear(Rgba{0, 0, 0, 255}, 0), 32);
}

TEST_F(OffscreenBuffers, ReallocatesOnlyWhenSizeOrDepthChange) {
    FBO_cls buffer(32, 32);
    buffer.MakeFBO(false);
    ASSERT_TRUE(buffer.mbAllocated);
    EXPECT_EQ(buffer.mAllocDepth, 16);
    // The depth set here is bits per colour channel, not the z buffer: 16 gives a floating-point
    // texture, 8 a normalized one.
    EXPECT_EQ(RedType(buffer.mTexture), static_cast<GLenum>(GL_FLOAT));
    const GLuint first = buffer.mFrameBuffer;

    // The alpha choice is not part of the test: the RGB texture stays.
    buffer.MakeFBO(true);
    EXPECT_EQ(buffer.mFrameBuffer, first);
    buffer.Begin(true, false);
    FBO_cls::End();
    // Begin cleared the image, yet alpha reads 255 because an RGB texture stores none. With an
    // alpha channel the same pixel would read 0, as it does after the reallocation below.
    EXPECT_EQ(GLTest::ReadTexture(buffer.mTexture).At(1, 1).a, 255);

    buffer.SetDepth(8);
    buffer.MakeFBO(true);
    EXPECT_EQ(buffer.mAllocDepth, 8);
    EXPECT_EQ(RedType(buffer.mTexture), static_cast<GLenum>(GL_UNSIGNED_NORMALIZED));
    EXPECT_EQ(GLTest::ReadTexture(buffer.mTexture).At(1, 1).a, 0);  // now with alpha

    // 64 x 16 holds as many pixels as 32 x 32, namely 1024, so both sides have to be compared; the
    // area would not show the change.
    buffer.SetGeometryBuffer(64, 16);
    buffer.MakeFBO(true);
    EXPECT_EQ(buffer.mAllocWidth, 64);
    EXPECT_EQ(buffer.mAllocHeight, 16);
    const GLTest::Image image = GLTest::ReadTexture(buffer.mTexture);
    EXPECT_EQ(image.Width(), 64);
    EXPECT_EQ(image.Height(), 16);
}

TEST_F(OffscreenBuffers, SizesBeyondTheGLAreHalvedAndReportedOnce) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    ASSERT_GT(maxSize, 0);
    // The flag is static and outlives a single buffer, so an earlier reduction in the same process
    // decides whether any message may appear here.
    const bool reportedBefore = FBO_cls::msbReductionReported;

    testing::internal::CaptureStdout();
    // Both sides are halved until the width fits, which keeps the proportions: maxSize * 2 by 8
    // becomes maxSize by 4 in one step, maxSize * 4 by 16 reaches the same size in two.
    FBO_cls wide(maxSize * 2, 8);
    wide.SetDepth(8);
    wide.MakeFBO(true);
    FBO_cls wider(maxSize * 4, 16);
    wider.SetDepth(8);
    wider.MakeFBO(true);
    const std::string output = testing::internal::GetCapturedStdout();

    ASSERT_TRUE(wide.mbAllocated);
    EXPECT_EQ(wide.mWidth, maxSize);
    EXPECT_EQ(wide.mHeight, 4);
    EXPECT_EQ(wider.mWidth, maxSize);
    EXPECT_EQ(wider.mHeight, 4);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The message names the size asked for, not the reduced one. With a limit of 16384 it reads
    // 32768x8.
    const std::string message = "Off-screen buffer of " + std::to_string(maxSize * 2) + "x8";
    if (!reportedBefore) {
        EXPECT_NE(output.find(message), std::string::npos) << output;
        // The first and the last match being the same place means one message for two reductions.
        EXPECT_EQ(output.find("Off-screen"), output.rfind("Off-screen")) << output;
    } else {
        EXPECT_TRUE(output.empty()) << output;
    }
    EXPECT_TRUE(FBO_cls::msbReductionReported);

    // The reduced buffer is complete and draws at its real size.
    wide.Begin(true, false);
    GLint viewport[4];
    Viewport(viewport);
    EXPECT_EQ(viewport[2], maxSize);
    EXPECT_EQ(viewport[3], 4);
    glClearColor(0, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    FBO_cls::End();
    const GLTest::Image image = GLTest::ReadTexture(wide.mTexture);
    // The last column of the top row: it holds the colour only if the texture really reaches the
    // reduced size.
    EXPECT_TRUE(image.Near(maxSize - 1, 3, Rgba{0, 255, 255, 255}, 0));

    // Asking again for the same size keeps the reduced buffer untouched.
    const GLuint texture = wide.mTexture;
    // The request is again twice the real width. The buffer has to remember what was asked for, as
    // comparing with the reduced size would reallocate on each call.
    wide.SetGeometryBuffer(maxSize * 2, 8);
    wide.MakeFBO(true);
    EXPECT_EQ(wide.mTexture, texture);
    EXPECT_EQ(wide.mWidth, maxSize);
}

TEST_F(OffscreenBuffers, ABufferThatCannotBeMadeDrawsNothingAndLeavesTheBinding) {
    FBO_cls outer(8, 8);
    outer.SetDepth(8);
    outer.MakeFBO(true);
    outer.Begin(true, false);
    testing::internal::CaptureStdout();
    FBO_cls empty(0, 0);
    empty.MakeFBO(true);
    // Ends the capture; the text is dropped, since only the state of the buffers matters here.
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(empty.mbAllocated);
    EXPECT_EQ(empty.mFrameBuffer, 0u);
    EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(outer.mFrameBuffer));
    FBO_cls::End();
}

TEST_F(OffscreenBuffers, LineWidthFactorFollowsTheWidth) {
    // The factor is width / 2048 for the powers of two from 256 to 4096, for example 512 / 2048 =
    // 0.25. The larger sizes and the odd width 300 give 1.
    const struct {
        int width;
        float factor;
    } cases[] = {{256, 0.125f}, {512, 0.25f}, {1024, 0.5f}, {2048, 1.0f},
                 {4096, 2.0f},  {8192, 1.0f}, {16384, 1.0f}, {300, 1.0f}};
    for (const auto& c : cases) {
        // No MakeFBO is needed, because the factor comes from the wanted width.
        const FBO_cls buffer(c.width, 16);
        EXPECT_EQ(buffer.GetLineWidthFactor(), c.factor) << c.width;
    }
}

// An exchange moves the images, not the depth: each frame buffer draws into
// and reads from the image it now holds, and the binding stays.
TEST_F(OffscreenBuffers, AnExchangeGivesEachBufferTheOthersImage) {
    FBO_cls a(16, 16), b(16, 16);
    for (FBO_cls* buffer : {&a, &b}) {
        buffer->SetDepth(16);
        buffer->MakeFBO(false);
        ASSERT_TRUE(buffer->mbAllocated);
    }
    a.Begin(true, false);
    // Leaves depth 0.5 in a, while the blue quad leaves 0.75 in b. The last part of the test
    // relies on this difference.
    FullQuad(1, 0, 0, 0.0);
    FBO_cls::End();
    b.Begin(true, false);
    FullQuad(0, 0, 1, 0.5);
    FBO_cls::End();
    // The texture name follows the image, so it still identifies the red one after the exchange.
    const GLuint redImage = a.mTexture;

    a.ExchangeColourWith(b);
    EXPECT_EQ(BoundFramebuffer(), 0);
    EXPECT_EQ(b.mTexture, redImage);
    for (const auto& [buffer, colour] : {std::pair{&a, Rgba{0, 0, 255, 255}}, {&b, Rgba{255, 0, 0, 255}}}) {
        // Bound directly instead of through Begin, so the read shows what is attached to the frame
        // buffer without the stack or any clearing taking part.
        glBindFramebuffer(GL_FRAMEBUFFER, buffer->mFrameBuffer);
        EXPECT_EQ(GLTest::ReadFramebuffer(16, 16).CountNear(colour, 0), 16 * 16);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Drawing into b now changes the red image, not a's.
    b.Begin(false, false);
    // Stored as 0.625, the quad passes against b's own depth of 0.75. Had the depth moved with the
    // image, b would hold 0.5 and the quad would be rejected.
    FullQuad(0, 1, 0, 0.25);
    FBO_cls::End();
    EXPECT_EQ(GLTest::ReadTexture(redImage).CountNear(Rgba{0, 255, 0, 255}, 0), 16 * 16);
    EXPECT_EQ(GLTest::ReadTexture(a.mTexture).CountNear(Rgba{0, 0, 255, 255}, 0), 16 * 16);
}
