// A scene object in a real GL context: its placement multiplied onto the
// model-view matrix puts model points at T + R(S p), and its path is drawn
// as green points along the translation curve without disturbing the
// translation's current values.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "scene/clsSceneObj.h"
#include "support/GLTestSupport.h"

using GLTest::Rgba;

namespace {

// The bytes stand for (0.2, 1, 0.2), as 51 is exactly 0.2 x 255. The path test compares with
// tolerance 0, so the value has to be exact.
constexpr Rgba kPathGreen{51, 255, 51, 255};

class SceneObjGL : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        ASSERT_TRUE(GLTest::MakeCurrent());
    }
    void TearDown() override {
        // Each test must end without a pending GL error, so a bad call fails the test that made
        // it.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        ParamTest::Fixture::TearDown();
    }
};

TEST_F(SceneObjGL, MatrixIsThePlacementThenTheScale) {
    SceneObj_cls obj("Object", true, true);
    obj.SetInitValueTrans(1, -2, 3);
    obj.SetInitValueRot(0, 0, 90);
    obj.SetInitValueScale(2, 3, 4);
    // The start values reach the placement only through this update, and GLSetMatrix reads the
    // placement.
    obj.UpdateCurrentObj(-1);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Starting from the identity leaves the object's matrix alone in the result. It is read before
    // the pop, which restores the caller's matrix.
    glLoadIdentity();
    obj.GLSetMatrix();
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glPopMatrix();
    // Columns: front x 2 = (0, 2, 0), (up x front) x 3 = (-3, 0, 0),
    // up x 4 = (0, 0, 4), the position.
    const double expected[16] = {0, 2, 0, 0, -3, 0, 0, 0, 0, 0, 4, 0, 1, -2, 3, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], 1e-5) << i;
    // GLSetMatrix changes the stored side: up (0, 0, 1) x front (0, 1, 0) = (-1, 0, 0), where
    // front x up would give +1.
    EXPECT_NEAR(obj.mCPosDir.mCDirection.mASide[0], -1, 1e-5) << "the side is now up x front";
}

TEST_F(SceneObjGL, ModelSquareLandsWhereThePlacementPutsIt) {
    SceneObj_cls obj("Object", true, true);
    obj.SetInitValueTrans(0.5, 0.25, 0);
    obj.SetInitValueRot(0, 0, 90);
    obj.SetInitValueScale(0.25, 0.25, 1);
    obj.UpdateCurrentObj(-1);
    GLTest::Offscreen target(64, 64);
    target.SetOrtho(-1, 1, -1, 1);
    const GLTest::Image image = target.Render([&] {
        obj.GLSetMatrix();
        glColor3f(1, 0, 0);
        glRectd(0.5, -0.5, 1.5, 0.5);  // model square right of the origin
    });
    // Model (1, 0) -> scaled (0.25, 0) -> turned (0, 0.25) -> + T = (0.5, 0.5).
    EXPECT_TRUE(image.Near(target.ToPixel(0.5, 0.5), {255, 0, 0, 255}));
    // Without the 90 degree turn the square's centre would land here, at T + (0.25, 0).
    EXPECT_TRUE(image.Near(target.ToPixel(0.75, 0.25), GLTest::kClear)) << "not unturned";
    // 64 pixels over 2 units are 32 per unit, so a side of 1 x 0.25 covers 8 pixels. The tolerance
    // of 16 leaves room for edge pixels.
    EXPECT_NEAR(image.CountNear({255, 0, 0, 255}), 8 * 8, 16);
}

TEST_F(SceneObjGL, PathIsDrawnOnlyWhenVisibleAndKeepsTheCurrentValues) {
    SceneObj_cls obj("Camera", true, true);
    obj.mpCTrans->SetTimeDependent(true);
    const double start[3] = {-0.8, 0, 0}, end[3] = {0.8, 0, 0};
    obj.mpCTrans->SetKeyFrame(start, true, 0);
    obj.mpCTrans->SetKeyFrame(end, true, 1);
    Parameters_cls::msCurrentDoubleIndex = 0.5;
    const std::vector<double> current = obj.mpCTrans->GetInterpolatedValue(0.5, 0, false);

    GLTest::Offscreen target(64, 16);
    target.SetOrtho(-1, 1, -0.25, 0.25);
    auto draw = [&] {
        glPointSize(1);
        obj.GLDrawPath();
    };
    EXPECT_EQ(target.Render(draw).CountDrawn(), 0) << "hidden";

    obj.mCVisible.mValue = true;
    const GLTest::Image image = target.Render(draw);
    // Both counts agree only if every drawn pixel has exactly the path's colour, with nothing
    // blended.
    EXPECT_EQ(image.CountDrawn(), image.CountNear(kPathGreen, 0)) << "only path green";
    const auto first = target.ToPixel(-0.8, 0);
    // At t = 0.99 the straight run from -0.8 to 0.8 has reached -0.8 + 1.6 x 0.99 = 0.784, which
    // is 0.8 x 0.98.
    const auto last = target.ToPixel(0.8 * 0.98, 0);
    EXPECT_TRUE(image.AnyNear(first.first, first.second, 1, kPathGreen, 0));
    EXPECT_TRUE(image.AnyNear(last.first, last.second, 1, kPathGreen, 0));
    const auto beyond = target.ToPixel(0.9, 0);
    EXPECT_FALSE(image.AnyNear(beyond.first, beyond.second, 1, kPathGreen, 0)) << "t stops at 0.99";
    // The path covers about 51 pixel columns, from 6.4 to 57.1, so a sparse row of dots would
    // fail.
    EXPECT_GT(image.CountDrawn(), 40);
    // Time -1 reads the current values, which would be those of the last path point if drawing had
    // left them behind.
    EXPECT_EQ(obj.mpCTrans->GetInterpolatedValue(-1, 0, false), current);
}

}  // namespace
