// Viewport, projection and viewing transform as loaded into OpenGL, and the
// GL information read from a real context.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "support/GLTestSupport.h"
#include "view/clsGLInfo.h"
#include "view/clsGLPerspective.h"
#include "view/clsPositionAndDirection.h"

namespace {

// Lets GLPerspective_cls load its viewport and matrices into a current OpenGL context, then reads
// that state back and compares it with values worked out by hand. The fixture saves the viewport
// and both matrix stacks before a test and puts them back afterwards, so a test may overwrite them
// freely. Matrices arrive in OpenGL's column-major order: m[0], m[5] and m[10] hold the axis
// scales and m[12] the x translation. The last test reads GLInfo_cls from the same kind of live
// context.
class Projection : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GLTest::MakeCurrent());
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glGetIntegerv(GL_VIEWPORT, mViewport);
    }
    void TearDown() override {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glViewport(mViewport[0], mViewport[1], mViewport[2], mViewport[3]);
        // Errors stay recorded until they are read, so this one check also catches those raised in
        // the test body or by an unbalanced matrix pop.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    static void Matrix(GLenum which, double* m) { glGetDoublev(which, m); }
    // m x (x, y, z, 1), divided by w.
    static void Apply(const double* m, const double* p, double* out) {
        double r[4];
        // Index i is the row and each step of 4 moves one column on; m[12 + i] is added unscaled
        // because the point's w is 1.
        for (int i = 0; i < 4; ++i) r[i] = m[i] * p[0] + m[4 + i] * p[1] + m[8 + i] * p[2] + m[12 + i];
        for (int i = 0; i < 3; ++i) out[i] = r[i] / r[3];
    }
    GLint mViewport[4] = {0, 0, 0, 0};
};

PositionAndDirection_cls CameraAt(double x, double y, double z) {
    // The triples are position, pivot, front, up and side. The pivot stays at the origin, so the
    // camera's distance to it follows from x, y and z.
    return PositionAndDirection_cls(x, y, z, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
}

}  // namespace

TEST(GLPerspective, SizesAndAspectRatios) {
    GLPerspective_cls p(640, 480, 35, 0.03, 5000);
    EXPECT_TRUE(p.mbPerspective);
    EXPECT_FALSE(p.mbFitWidth);
    EXPECT_EQ(p.mClipWidth, 640);
    EXPECT_EQ(p.mClipHeight, 480);
    EXPECT_DOUBLE_EQ(p.GetAspectRatio(), 640.0 / 480.0);
    p.SetWindowSize(300, 600);
    p.SetClipSize(1920, 1080);
    // The window gives 300 / 600 = 0.5 even after the clip size was set, so the two sizes are kept
    // apart.
    EXPECT_DOUBLE_EQ(p.GetAspectRatio(), 0.5);
    EXPECT_DOUBLE_EQ(p.GetClipAspectRatio(), 1920.0 / 1080.0);
}

TEST_F(Projection, PerspectiveAngleWidensForWideClipSizes) {
    struct Case {
        int clipW, clipH;
        bool widen;
        double angle;
    };
    // Widening applies only to a clip wider than high: tan(17.5°) = 0.315, times 1.778 gives
    // 0.561, whose arctangent doubled is about 58.5°. The tall clip and the unwidened case keep
    // 35°.
    const Case cases[] = {
        {1920, 1080, true, 2 * std::atan(std::tan(17.5 * M_PI / 180) * 1920.0 / 1080.0) * 180 / M_PI},
        {1080, 1920, true, 35},
        {1920, 1080, false, 35},
    };
    for (const Case& c : cases) {
        GLPerspective_cls p(800, 400, 35, 0.1, 100);
        p.SetClipSize(c.clipW, c.clipH);
        const PositionAndDirection_cls camera = CameraAt(0, 0, 0);
        p.SetViewportOnGL();
        p.SetPerspectiveOnGL(&camera, c.widen);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_PROJECTION);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], 800);
        EXPECT_EQ(viewport[3], 400);
        double m[16];
        Matrix(GL_PROJECTION_MATRIX, m);
        // m[5] = cot(angle / 2); m[0] = m[5] / aspect.
        const double loaded = 2 * std::atan(1 / m[5]) * 180 / M_PI;
        EXPECT_NEAR(loaded, c.angle, 1e-3) << c.clipW << "x" << c.clipH;
        // The aspect ratio is the window's 800 / 400 = 2, not that of the clip size.
        EXPECT_NEAR(m[0], m[5] / 2, 1e-9);
    }
    // Pins the table's own formula to a literal, so that a slip in it cannot go unnoticed.
    EXPECT_NEAR(cases[0].angle, 58.5, 0.05);
}

TEST_F(Projection, OrthographicExtentFollowsThePivotDistance) {
    struct Case {
        bool fitWidth;
        double halfX, halfY;
    };
    // The pivot is 4 away, and that distance becomes the full height, or the full width with
    // mbFitWidth. The other side follows from the aspect ratio of 2: 4 high gives 8 wide, 4 wide
    // gives 2 high.
    const Case cases[] = {{false, 4, 2}, {true, 2, 1}};
    for (const Case& c : cases) {
        GLPerspective_cls p(800, 400, 35, 0.1, 100);
        p.mbPerspective = false;
        p.mbFitWidth = c.fitWidth;
        PositionAndDirection_cls camera = CameraAt(0, 0, 4);  // pivot at the origin
        p.SetViewportOnGL();
        p.SetPerspectiveOnGL(&camera, true);
        double m[16];
        Matrix(GL_PROJECTION_MATRIX, m);
        // An orthographic matrix holds 2 / width in m[0], so the inverse gives the full extent,
        // hence twice the half size.
        EXPECT_NEAR(2 / m[0], 2 * c.halfX, 1e-6) << c.fitWidth;
        EXPECT_NEAR(2 / m[5], 2 * c.halfY, 1e-6) << c.fitWidth;
        EXPECT_NEAR(-2 / m[10], 2000, 1e-3);  // depth from -1000 to 1000
    }
}

TEST_F(Projection, ViewingTransformLooksAlongFrontWithUpUp) {
    // At (1, 2, 3) looking along +x with up +z (side -y).
    const PositionAndDirection_cls camera(1, 2, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0);
    // Starting in projection mode makes the mode check below meaningful: the call itself must
    // switch to GL_MODELVIEW.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    GLPerspective_cls::SetModelOrProjectionViewOnGL(&camera, GL_MODELVIEW);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    double m[16];
    Matrix(GL_MODELVIEW_MATRIX, m);
    struct Case {
        double world[3];
        double eye[3];
    };
    // Eye space looks along -z, so (6, 2, 3), which is 5 along the front from the camera, lands at
    // z = -5.
    const Case cases[] = {
        {{6, 2, 3}, {0, 0, -5}},  // 5 ahead
        {{1, 2, 4}, {0, 1, 0}},   // 1 above
        {{1, 1, 3}, {1, 0, 0}},   // 1 to the right (-y)
    };
    for (const Case& c : cases) {
        double eye[3];
        Apply(m, c.world, eye);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(eye[i], c.eye[i], 1e-12);
    }
}

TEST_F(Projection, PixelProjectionIsPushedAndPopped) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The shift marks the caller's model-view matrix: m[12] must read 0 while the pixel projection
    // is active and 5 again after the pop.
    glTranslated(5, 0, 0);
    GLPerspective_cls::Push2DMatrix(200, 100);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 200);
    double m[16];
    Matrix(GL_PROJECTION_MATRIX, m);
    // With a 200 x 100 projection this pixel corner must reach (1, 1), the upper right of
    // normalised device coordinates.
    const double corner[3] = {200, 100, 0};
    double ndc[3];
    Apply(m, corner, ndc);
    EXPECT_NEAR(ndc[0], 1, 1e-6);
    EXPECT_NEAR(ndc[1], 1, 1e-6);
    Matrix(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[12], 0);
    GLPerspective_cls::Pop2DMatrix();
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    Matrix(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[12], 5);
    Matrix(GL_PROJECTION_MATRIX, m);
    EXPECT_EQ(m[0], 1);
}

TEST_F(Projection, GLInformationOfTheCurrentContext) {
    GLInfo_cls info;
    info.Initialize();
    EXPECT_FALSE(info.mStrVersion.empty());
    EXPECT_FALSE(info.mStrExtensions.empty());
    // Lower bounds only, as the actual numbers depend on the driver.
    EXPECT_GE(info.mMajor, 2);
    EXPECT_GE(info.mGLSLMajor, 1);
    EXPECT_GT(info.mMaxElementsVertices, 0);
    EXPECT_GT(info.mMaxElementsIndices, 0);
    EXPECT_TRUE(info.GetGLVersionStr().StartsWith("OpenGL ver. "));
    EXPECT_TRUE(info.GetGLSLVersionStr().StartsWith("GLSL ver. "));
}
