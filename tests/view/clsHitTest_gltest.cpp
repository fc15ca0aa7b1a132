// The pick pass: what lies under the pointer, in drawing order and not by
// depth, names of the guides' arrows, a sphere picked in immediate mode
// (display lists of several primitive kinds crash Mesa's selection mode),
// a pass whose records overflow the buffer drawn again with a larger one,
// and the pass leaving the frame it interrupts untouched.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <functional>

#include "support/GLTestSupport.h"
#include "view/clsGLGuides.h"
#include "view/clsHitTest.h"
#include "view/clsPositionAndDirection.h"

namespace {

// A quad of half size r at (x, y, z) facing +z.
void Quad(double x, double y, double z, double r) {
    glBegin(GL_QUADS);
    glVertex3d(x - r, y - r, z);
    glVertex3d(x + r, y - r, z);
    glVertex3d(x + r, y + r, z);
    glVertex3d(x - r, y + r, z);
    glEnd();
}

// The pass under a name.
void Named(GLuint name, const std::function<void()>& draw) {
    glPushName(name);
    draw();
    glPopName();
}

class Picking : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GLTest::MakeCurrent()); }

    // Picks at (a, b) of a square view through the camera, drawing the
    // pass as often as the picker asks; returns the number of passes.
    int Pick(const std::function<void()>& draw, float a = 0.5f, float b = 0.5f,
             bool select = true) {
        int passes = 0;
        do {
            mPicker.StartHitTest(a, b, 1.0f, nullptr, &mCamera, select);
            draw();
            ++passes;
        } while (!mPicker.EndHitTest() && passes < 20);
        return passes;
    }

    HitTest_cls mPicker;
    // At (0, 0, 10) looking along -z with up +y; pivot at the origin.
    PositionAndDirection_cls mCamera{0, 0, 10, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0};
};

}  // namespace

TEST_F(Picking, TheFirstRecordIsThePartDrawnFirstWhateverTheDepthAndMissesGiveMinusOne) {
    Pick([] {
        Named(5, [] { Quad(0, 0, -5, 0.5); });  // far, drawn first
        Named(7, [] { Quad(0, 0, 5, 0.5); });   // near
        Named(9, [] { Quad(3, 0, 0, 0.5); });   // beside the pointer
    });
    ASSERT_EQ(mPicker.mVVHits.size(), 2u);
    EXPECT_EQ(mPicker.GetFirstObject(), 5);
    EXPECT_EQ(mPicker.GetFirstObjectSub(), -1) << "a record with one name";
    EXPECT_EQ(mPicker.mVVHits[1], std::vector<int>{7});

    Pick([] { Named(9, [] { Quad(3, 0, 0, 0.5); }); });
    EXPECT_TRUE(mPicker.mVVHits.empty());
    EXPECT_EQ(mPicker.GetFirstObject(), -1);
    EXPECT_EQ(mPicker.GetFirstObjectSub(), -1);

    // The pointer at the right quarter of the view finds the quad there.
    Pick([] { Named(9, [] { Quad(1.6, 0, 0, 0.3); }); }, 0.75f, 0.5f);
    EXPECT_EQ(mPicker.GetFirstObject(), 9);
}

TEST_F(Picking, AGuideArrowGivesTheNameZeroAndItsAxis) {
    // Seen from -y with up +z: the z arrow runs up through the pointer, the
    // x arrow and the y arrow stay below it.
    mCamera = PositionAndDirection_cls(0, -10, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
    GLGuides_cls guide(GLGuides_cls::KIND_MOVE);
    const PositionAndDirection_cls item(0, 0, -1, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    const PositionAndDirection_cls reference(0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    Pick([&] { guide.DrawGuide(item, 40.0, reference, -1, nullptr); });  // arrows of length 2
    EXPECT_EQ(mPicker.GetFirstObject(), 0);
    EXPECT_EQ(mPicker.GetFirstObjectSub(), 2);

    GLGuides_cls gimbal(GLGuides_cls::KIND_ROTATION);
    const double rotation[3] = {0, 0, 0};
    Pick([&] { gimbal.DrawGuide(item, 20.0, reference, -1, rotation); });  // stick of length 1
    EXPECT_EQ(mPicker.GetFirstObject(), 0);
    EXPECT_EQ(mPicker.GetFirstObjectSub(), -1) << "the long z axis line carries only the 0";
    ASSERT_GE(mPicker.mVVHits.size(), 2u);
    EXPECT_EQ(mPicker.mVVHits[1], (std::vector<int>{0, 2}));
}

TEST_F(Picking, ASphereDrawnInImmediateModeIsPicked) {
    GLUquadric* quadric = gluNewQuadric();
    Pick([&] {
        Named(3, [&] {
            glPushMatrix();
            glTranslated(0.0, 0.0, -2.0);
            gluSphere(quadric, 1.0, 16, 12);
            glPopMatrix();
        });
    });
    gluDeleteQuadric(quadric);
    EXPECT_EQ(mPicker.GetFirstObject(), 3);
}

TEST_F(Picking, RecordsBeyondTheBufferAreCollectedInALargerOne) {
    // Sixty records of four entries each do not fit into 100 entries.
    const int passes = Pick([] {
        for (GLuint n = 0; n < 60; ++n) Named(100 + n, [n] { Quad(0, 0, -0.01 * n, 0.5); });
    });
    EXPECT_EQ(passes, 2);
    ASSERT_EQ(mPicker.mVVHits.size(), 60u);
    EXPECT_EQ(mPicker.GetFirstObject(), 100);
    EXPECT_EQ(mPicker.mVVHits.back(), std::vector<int>{159});
    EXPECT_GE(mPicker.mABuffer.size(), 240u);
}

TEST_F(Picking, APassWithoutSelectionModeRecordsNothingAndLeavesTheFrameAlone) {
    GLTest::Offscreen frame(32, 32);
    const GLTest::Image image = frame.Render([&] {
        glColor3f(0, 1, 0);
        glRectd(-1, -1, 1, 1);
        Pick([] { Named(4, [] { glColor3f(1, 0, 0); Quad(0, 0, 0, 5); }); }, 0.5f, 0.5f, false);
        Pick([] { Named(4, [] { glColor3f(1, 0, 0); Quad(0, 0, 0, 5); }); });
        EXPECT_EQ(mPicker.GetFirstObject(), 4);
        glColor3f(0, 0, 1);
        glRectd(-1, -1, 0, 0);  // the frame's own matrices are back
    });
    EXPECT_EQ(image.CountNear({0, 255, 0, 255}), 32 * 32 - 16 * 16);
    EXPECT_EQ(image.CountNear({0, 0, 255, 255}), 16 * 16);

    Pick([] { Named(4, [] { Quad(0, 0, 0, 5); }); }, 0.5f, 0.5f, false);
    EXPECT_TRUE(mPicker.mVVHits.empty());
}

TEST_F(Picking, AWidePerspectiveViewMapsTheRightEdgeBeyondTheBuffer) {
    mPicker.StartHitTest(1.0f, 0.5f, 2.0f, nullptr, &mCamera, true);
    mPicker.EndHitTest();
    EXPECT_FLOAT_EQ(mPicker.mPickX, 192.0f);
    EXPECT_FLOAT_EQ(mPicker.mPickY, 64.0f);
}
