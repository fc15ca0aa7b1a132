// The rendering-test helper itself: the example of its header, depth and
// texture read-back, and the pixel mapping of the orthographic projection.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "support/GLTestSupport.h"

namespace {

class MyDrawing : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GLTest::MakeCurrent()); }
};

}  // namespace

TEST_F(MyDrawing, RedSquareInTheMiddle) {
    GLTest::Offscreen target(64, 64);
    target.SetOrtho(-2, 2, -2, 2);
    const GLTest::Image image = target.Render([] {
        glEnable(GL_DEPTH_TEST);  // depth is written with the test on
        glColor3f(1, 0, 0);
        glRectd(-1, -1, 1, 1);
    });
    EXPECT_TRUE(image.Near(32, 32, {255, 0, 0, 255}));
    EXPECT_TRUE(image.Near(target.ToPixel(1.5, 1.5), GLTest::kClear));
    EXPECT_EQ(image.CountNear({255, 0, 0, 255}), 32 * 32);
    EXPECT_EQ(image.CountDrawn(), 32 * 32);
    EXPECT_FALSE(image.Near(32, 32, {0, 0, 255, 255}));
    EXPECT_TRUE(image.AnyNear(15, 15, 1, {255, 0, 0, 255}, 0));
    EXPECT_FALSE(image.AnyNear(14, 14, 1, {0, 0, 255, 255}, 0));
    // glRectd lies at z = 0: depth 0.5 between the default -10 and 10.
    EXPECT_FLOAT_EQ(image.DepthAt(32, 32), 0.5f);
    EXPECT_FLOAT_EQ(image.DepthAt(2, 2), 1.0f);
    EXPECT_EQ(target.ToPixel(-2, -2), std::make_pair(0, 0));
    EXPECT_EQ(target.ToPixel(2, 2), std::make_pair(63, 63));
    EXPECT_EQ(target.ToPixel(0, -1), std::make_pair(32, 16));
    EXPECT_TRUE(FBO_cls::msVpCStack.empty());

    // The buffer's texture holds the same picture after the render.
    const GLTest::Image texture = GLTest::ReadTexture(target.mBuffer.mTexture);
    EXPECT_EQ(texture.Width(), 64);
    EXPECT_EQ(texture.CountNear({255, 0, 0, 255}, 0), 32 * 32);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
