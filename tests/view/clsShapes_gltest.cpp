// The shape display lists drawn into an off-screen buffer: every list
// draws, the sphere lists hold their triangle counts and texture
// coordinates, faces are counter-clockwise seen from outside (back faces
// culled, the depth tells which face is seen), and the icons put their lines
// where their geometry says. Normal render mode only.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "support/GLTestSupport.h"
#include "view/clsCamera.h"
#include "view/clsCone.h"
#include "view/clsCube.h"
#include "view/clsCylinder.h"
#include "view/clsGLTexture.h"
#include "view/clsSphere.h"

using GLTest::Rgba;

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};

class ShapeLists : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The lists live in the test context: build them there, once. The
        // suite's own sphere stands in for the views' one meanwhile. Lists a
        // view of an earlier test built live in the views' contexts: they
        // are built again here (the views only ever draw theirs).
        ASSERT_TRUE(GLTest::MakeCurrent());
        msPrevious = GpCSphere;
        msSphere = new Sphere_cls();
        GpCSphere = msSphere;
        Cylinder_cls::mbInitialized = Cube_cls::mbInitialized = Cone_cls::mbInitialized =
            Camera_cls::mbInitialized = false;
        msSphere->InitializeIfNot();
        Cylinder_cls::InitializeIfNot();
        Cube_cls::InitializeIfNot();
        Cone_cls::InitializeIfNot();
        Camera_cls::InitializeIfNot();
    }
    static void TearDownTestSuite() {
        GpCSphere = msPrevious;
        delete msSphere;
        msSphere = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(GLTest::MakeCurrent());
        ASSERT_EQ(GpCSphere, msSphere);
    }
    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

    // Primitives that a drawing generates.
    static GLuint Primitives(const std::function<void()>& draw) {
        return GLTest::CountPrimitives(draw);
    }
    // Back faces culled, depth test on, white.
    static void SolidState() {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glColor3f(1, 1, 1);
    }
    // Depth of eye z under glOrtho with near n and far f.
    static float DepthOf(double z, double n, double f) {
        return static_cast<float>((-z - n) / (f - n));
    }

    static Sphere_cls* msSphere;
    static Sphere_cls* msPrevious;
};

Sphere_cls* ShapeLists::msSphere = nullptr;
Sphere_cls* ShapeLists::msPrevious = nullptr;

}  // namespace

TEST_F(ShapeLists, EveryListDraws) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        int minimumPixels;
    };
    const std::vector<Case> cases = {
        {"sphere 0", [] { GpCSphere->Draw(0); }, 1000},
        {"sphere 1", [] { GpCSphere->Draw(1); }, 1000},
        {"sphere 2", [] { GpCSphere->Draw(2); }, 1000},
        {"sphere 3", [] { GpCSphere->Draw(3); }, 1000},
        {"plain sphere 0", [] { GpCSphere->DrawNoTex(0); }, 1000},
        {"plain sphere 1", [] { GpCSphere->DrawNoTex(1); }, 1000},
        {"plain sphere 2", [] { GpCSphere->DrawNoTex(2); }, 1000},
        {"plain sphere 3", [] { GpCSphere->DrawNoTex(3); }, 1000},
        {"cylinder", [] { Cylinder_cls::Draw(0); }, 500},
        {"inward cylinder", [] { Cylinder_cls::Draw(1); }, 500},
        {"cube", [] { Cube_cls::Draw(); }, 1500},
        {"cone", [] { Cone_cls::Draw(); }, 100},
        {"wire cube", [] { glCallList(static_cast<GLuint>(Camera_cls::mDListBasic)); }, 10},
        {"crosshair", [] { glCallList(static_cast<GLuint>(Camera_cls::mDListCrosshair)); }, 30},
    };
    GLTest::Offscreen target(64, 64);
    target.SetOrtho(-1.5, 1.5, -1.5, 1.5, -30, 30);
    for (const Case& c : cases) {
        const GLTest::Image image = target.Render([&] {
            SolidState();
            c.draw();
        });
        EXPECT_GE(image.CountNear(kWhite, 0), c.minimumPixels) << c.name;
    }
}

TEST_F(ShapeLists, SphereLevelsHoldTheirTriangles) {
    const GLuint expected[4] = {20, 80, 320, 1280};
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(Primitives([level] { GpCSphere->Draw(level); }), expected[level]) << level;
        EXPECT_EQ(Primitives([level] { GpCSphere->DrawNoTex(level); }), expected[level]) << level;
    }
    // Out-of-range levels draw nothing.
    EXPECT_EQ(Primitives([] { GpCSphere->Draw(4); }), 0u);
    EXPECT_EQ(Primitives([] { GpCSphere->DrawNoTex(-1); }), 0u);
    // The lists switch normalisation on.
    glDisable(GL_NORMALIZE);
    glPushMatrix();
    glScaled(0, 0, 0);
    GpCSphere->DrawNoTex(0);
    glPopMatrix();
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    glDisable(GL_NORMALIZE);
}

TEST_F(ShapeLists, SphereCoversTheUnitDisc) {
    GLTest::Offscreen target(100, 100);
    target.SetOrtho(-1.25, 1.25, -1.25, 1.25);
    const GLTest::Image image = target.Render([] {
        SolidState();
        GpCSphere->DrawNoTex(3);
    });
    // Radius 1 is 40 pixels: the disc's area, within the facets' shortfall.
    const int pixels = image.CountNear(kWhite, 0);
    EXPECT_NEAR(pixels, M_PI * 40 * 40, 60);
    for (const auto& xy : {target.ToPixel(0, 0), target.ToPixel(0.97, 0), target.ToPixel(0, -0.97)})
        EXPECT_TRUE(image.Near(xy, kWhite, 0));
    for (const auto& xy : {target.ToPixel(1.03, 0), target.ToPixel(0.75, 0.75)})
        EXPECT_TRUE(image.Near(xy, GLTest::kClear, 0));
    // Seen from +z the front (outside) faces are the upper half: depth of
    // z = 1 at the centre.
    EXPECT_NEAR(image.DepthAt(50, 50), DepthOf(1, -10, 10), 0.002);
}

TEST_F(ShapeLists, SphereTextureWrapsOnceAroundWithoutASeam) {
    // Eight texels along u: red in the middle half (u 0.25 to 0.75), blue at
    // both ends; the u seam lies along +x.
    std::vector<Rgba> texels(8, Rgba{0, 0, 255, 255});
    for (int i = 2; i < 6; ++i) texels[i] = Rgba{255, 0, 0, 255};
    GLTexture_cls texture;
    texture.CopyFromDataRGBA(&texels[0].r, 8, 1);

    GLTest::Offscreen target(100, 100);
    target.SetOrtho(-1.25, 1.25, -1.25, 1.25);
    const GLTest::Image image = target.Render([&] {
        SolidState();
        glEnable(GL_TEXTURE_2D);
        texture.BindTexture();
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        GpCSphere->Draw(3);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    });
    const Rgba red{255, 0, 0, 255};
    const Rgba blue{0, 0, 255, 255};
    // -x is u 0.5 (red); +y u 0.75 and -y u 0.25 (the borders); along the
    // seam on +x every triangle stays blue.
    EXPECT_TRUE(image.Near(target.ToPixel(-0.6, 0), red, 0));
    EXPECT_TRUE(image.Near(target.ToPixel(-0.3, 0.2), red, 0));
    for (double x : {0.15, 0.3, 0.45, 0.6, 0.75, 0.9}) {
        for (double y : {-0.02, 0.0, 0.02}) {
            const auto xy = target.ToPixel(x, y);
            EXPECT_TRUE(image.Near(xy, blue, 8)) << x << " " << y;
        }
    }
}

TEST_F(ShapeLists, FacesAreCounterClockwiseSeenFromOutside) {
    // Orthographic from +z, depth -30 (near) to 30: with back faces culled,
    // the depth at the probe is that of the nearest outside face.
    struct Case {
        const char* name;
        std::function<void()> draw;
        double x, y;     // probe point
        double z;        // the surface expected there
    };
    auto turned = [](double angle, double ax, double ay, double az, std::function<void()> d) {
        return [=] {
            glRotated(angle, ax, ay, az);
            d();
        };
    };
    const double n = -30, f = 30;
    const std::vector<Case> cases = {
        {"cube +z", [] { Cube_cls::Draw(); }, 0.3, 0.2, 1},
        {"cube -z", turned(180, 1, 0, 0, [] { Cube_cls::Draw(); }), 0.3, 0.2, 1},
        {"cube +x", turned(-90, 0, 1, 0, [] { Cube_cls::Draw(); }), 0.3, 0.2, 1},
        {"cube -x", turned(90, 0, 1, 0, [] { Cube_cls::Draw(); }), 0.3, 0.2, 1},
        {"cube +y", turned(90, 1, 0, 0, [] { Cube_cls::Draw(); }), 0.3, 0.2, 1},
        {"cube -y", turned(-90, 1, 0, 0, [] { Cube_cls::Draw(); }), 0.3, 0.2, 1},
        // The cylinders lie along +x: outward shows its top, inward the far
        // inner wall; turned towards the eye, their end caps.
        {"cylinder side", [] { Cylinder_cls::Draw(0); }, 5, 0, 0.98},
        {"inward cylinder side", [] { Cylinder_cls::Draw(1); }, 5, 0, -0.98},
        {"cylinder far cap", turned(-90, 0, 1, 0, [] { Cylinder_cls::Draw(0); }), 0.2, 0.1, 20},
        {"cylinder near cap", turned(90, 0, 1, 0, [] { Cylinder_cls::Draw(0); }), 0.2, 0.1, -0.1},
        {"inward cylinder cap", turned(-90, 0, 1, 0, [] { Cylinder_cls::Draw(1); }), 0.2, 0.1,
         0.1},
        {"cone side", [] { Cone_cls::Draw(); }, 0.5, 0, 0.15},
        {"cone base", turned(90, 0, 1, 0, [] { Cone_cls::Draw(); }), 0.05, 0.05, 0},
    };
    GLTest::Offscreen target(128, 128);
    target.SetOrtho(-6, 6, -6, 6, n, f);
    for (const Case& c : cases) {
        const GLTest::Image image = target.Render([&] {
            SolidState();
            c.draw();
        });
        const auto xy = target.ToPixel(c.x, c.y);
        EXPECT_TRUE(image.Near(xy, kWhite, 0)) << c.name;
        EXPECT_NEAR(image.DepthAt(xy.first, xy.second), DepthOf(c.z, n, f), 0.002) << c.name;
    }
}

TEST_F(ShapeLists, CylinderAndConeGeometry) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        double ortho[4];
        std::vector<std::pair<double, double>> inside, outside;
    };
    const std::vector<Case> cases = {
        // 24 segments from x = 0.1 to x = 5, radius 0.98.
        {"along +x", [] { Cylinder_cls::DrawMain(0, 0, 0, 2, 5); }, {-6, 6, -6, 6},
         {{0.2, 0}, {4.9, 0.9}, {2.5, -0.9}},
         {{0.0, 0}, {5.1, 0}, {2.5, 1.1}, {2.5, -1.1}}},
        {"a1 = pi/2 points along -y", [] { Cylinder_cls::DrawMain(0, M_PI / 2, 0, 2, 5); },
         {-6, 6, -6, 6},
         {{0, -0.2}, {0.9, -4.9}},
         {{0, 0.5}, {1.1, -2.5}, {0, -5.1}}},
        {"a2 = pi/2 points along -z (end on)", [] { Cylinder_cls::DrawMain(0, 0, M_PI / 2, 2, 5); },
         {-6, 6, -6, 6},
         {{0, 0}, {0.9, 0.3}},
         {{1.1, 0}, {2.5, 0}}},
        {"the list is 20 long", [] { Cylinder_cls::Draw(0); }, {-1.5, 22.5, -6, 6},
         {{0.3, 0}, {19.5, 0}},
         {{20.5, 0}, {5, 1.2}}},
        // Apex at x = 1, base radius 0.3 at x = 0.
        {"cone", [] { Cone_cls::Draw(); }, {-0.5, 1.5, -0.5, 0.5},
         {{0.05, 0.25}, {0.5, 0.1}, {0.8, 0}, {0.3, -0.15}},
         {{-0.05, 0}, {1.05, 0}, {0.5, 0.2}, {0.05, 0.33}}},
    };
    GLTest::Offscreen target(256, 128);
    for (const Case& c : cases) {
        target.SetOrtho(c.ortho[0], c.ortho[1], c.ortho[2], c.ortho[3], -30, 30);
        const GLTest::Image image = target.Render([&] {
            glColor3f(1, 1, 1);
            c.draw();
        });
        for (const auto& p : c.inside)
            EXPECT_TRUE(image.Near(target.ToPixel(p.first, p.second), kWhite, 0))
                << c.name << " at " << p.first << ", " << p.second;
        for (const auto& p : c.outside)
            EXPECT_TRUE(image.Near(target.ToPixel(p.first, p.second), GLTest::kClear, 0))
                << c.name << " at " << p.first << ", " << p.second;
    }
}

TEST_F(ShapeLists, CubeScaledByAHalfFillsAUnitBox) {
    GLTest::Offscreen target(100, 100);
    target.SetOrtho(-1, 1, -1, 1);
    const GLTest::Image image = target.Render([] {
        SolidState();
        glScaled(0.5, 0.5, 0.5);
        Cube_cls::Draw();
    });
    EXPECT_EQ(image.CountNear(kWhite, 0), 50 * 50);
    EXPECT_TRUE(image.Near(25, 25, kWhite, 0));
    EXPECT_TRUE(image.Near(74, 74, kWhite, 0));
    EXPECT_TRUE(image.Near(24, 50, GLTest::kClear, 0));
    EXPECT_NEAR(image.DepthAt(50, 50), DepthOf(0.5, -10, 10), 0.002);
}

TEST_F(ShapeLists, CameraIconsDrawTheirLines) {
    struct Case {
        const char* name;
        int type;
        double size, angle;
        std::vector<std::pair<double, double>> lit, dark;
    };
    const double r = std::sqrt(0.5);
    const std::vector<Case> cases = {
        // Frame at x = cos 45 with half-width sin 45, rays from the origin,
        // and the wire cube's edges at x = +-0.1.
        {"camera 90", 0, 1, 90,
         {{r, 0.3}, {r, -0.6}, {0.35, 0.35}, {0.35, -0.35}, {0.1, 0.05}, {-0.1, -0.05}},
         {{0.5, 0}, {r + 0.1, 0.3}, {-0.3, 0}}},
        // Fisheye 120: no rays but the axis; rim at x = 0.5, arcs of the
        // unit sphere through (1, 0).
        {"fisheye 120", 1, 1, 120,
         {{0.5, 0.7}, {0.3, 0}, {0.866, 0.5}, {1, 0}},
         {{0.25, 0.433}, {0.7, 0.3}}},
        // Fisheye 60: rays to (cos 30, +-sin 30).
        {"fisheye 60", 1, 1, 60, {{0.433, 0.25}, {0.433, -0.25}, {0.866, 0.3}}, {{0.6, 0.2}}},
        // Crosshair of half-length 0.5, scaled by the size.
        {"crosshair", 2, 1, 35, {{0.4, 0}, {-0.4, 0}, {0, 0.45}}, {{0.6, 0}, {0.3, 0.3}}},
        {"crosshair at size 2", 2, 2, 35, {{0.9, 0}, {0, -0.9}}, {{1.1, 0}}},
        {"other types", 3, 1, 35, {}, {{0, 0}, {0.4, 0}, {0.1, 0.05}}},
    };
    GLTest::Offscreen target(121, 121);
    target.SetOrtho(-1.21, 1.21, -1.21, 1.21);
    for (const Case& c : cases) {
        const GLTest::Image image = target.Render([&] {
            glColor3f(1, 1, 1);
            Camera_cls::Draw(c.type, c.size, c.angle);
            // Draw restores the matrix.
            double m[16];
            glGetDoublev(GL_MODELVIEW_MATRIX, m);
            EXPECT_EQ(m[0], 1.0) << c.name;
        });
        for (const auto& p : c.lit) {
            const auto xy = target.ToPixel(p.first, p.second);
            EXPECT_TRUE(image.AnyNear(xy.first, xy.second, 1, kWhite, 0))
                << c.name << " at " << p.first << ", " << p.second;
        }
        for (const auto& p : c.dark) {
            const auto xy = target.ToPixel(p.first, p.second);
            EXPECT_FALSE(image.AnyNear(xy.first, xy.second, 1, kWhite, 0))
                << c.name << " at " << p.first << ", " << p.second;
        }
    }
}
