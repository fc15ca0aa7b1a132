// Shadow volumes: which volumes the camera is close to, the cylinder's
// sides by quality, and a row of spheres lit by a parallel light darkening
// the sphere behind it in the passes the view draws (lit scene, stencil
// pass of the volumes, shadowed redraw), in the single-attribute and the
// mixed path, where only sphere types cast volumes.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "data/InterpTestSupport.h"
#include "render/clsColorCurve.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"
#include "render/clsShadowVolume.h"
#include "render/DrawTestSupport.h"
#include "support/GLTestSupport.h"
#include "view/clsCylinder.h"

using GLTest::Rgba;

namespace {

using InterpTest::Attributes;
using InterpTest::Particle;
using InterpTest::Snapshot;
using DrawTest::SetColor;

// Azimuth and elevation of a light vector, as the light controller gives them.
void Angles(const float* v, double& azimuth, double& elevation) {
    azimuth = std::atan2(v[1], v[0]) * 180.0 / M_PI + 180.0;
    elevation = std::atan2(v[2], std::sqrt(v[0] * v[0] + v[1] * v[1])) * 180.0 / M_PI;
}

class ShadowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(GLTest::MakeCurrent());
        GLTest::SuiteSphere::Install();
    }
    static void TearDownTestSuite() { GLTest::SuiteSphere::Restore(); }
    void SetUp() override {
        ASSERT_TRUE(GLTest::MakeCurrent());
        ShadowVolume_cls::InitializeStaticMembers();
        GLDrawData_cls::DeleteSnapShot();
    }
    void TearDown() override {
        GLDrawBillboard_cls::mspIndexAndZ = nullptr;
        GLDrawBillboard_cls::msDownsizedAtFBO0 = 0;
        GLDrawData_cls::DeleteSnapShot();
        ShadowVolume_cls::InitializeStaticMembers();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
};

// The camera 19 drawn radii from a volume's axis (across the light) is
// close to it, 20 radii away it is not; the drawn radius is scale x radius,
// or the scale alone for a constant radius. In the mixed path only entries
// of sphere types get a volume (types above 3 as type 0).
TEST_F(ShadowTest, CameraCloseToTheVolume) {
    float positions[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    float radii[3] = {1, 1, 1};
    std::vector<ArrayAndIndex_cls> order(3);
    for (int i = 0; i < 3; ++i) order[i].mIndex = i;
    ArrayAndIndex_cls* link = order.data();
    ShadowVolume_cls volume(&link);
    const float light[3] = {0, 0, 2};
    const struct {
        float cameraX;
        const float* radii;
        float scale;
        bool inside;
    } cases[] = {{19, radii, 1, true}, {20, radii, 1, false}, {39, nullptr, 2, true}, {40, nullptr, 2, false},
                 {19.5f, radii, 0.5f, false}};
    for (const auto& c : cases) {
        const float camera[3] = {c.cameraX, 0, 50};  // along the light, the distance does not count
        volume.CheckShadow(1, positions, c.radii, c.scale, camera, light, 0, 90);
        EXPECT_EQ(volume.IsInside(0), c.inside) << c.cameraX << " " << c.scale;
    }

    const int drawTypes[4] = {0, 1, 2, 2};
    const int radiusTypes[4] = {0, 0, 0, 1};
    const float sizes[4] = {1, 1, 1, 0.1f};
    const struct {
        unsigned char type;
        bool inside;
    } types[] = {{0, false}, {1, false}, {2, true}, {3, false}, {7, false}};
    for (const auto& t : types) {
        const unsigned char typeBytes[3] = {t.type, t.type, t.type};
        const float camera[3] = {10, 0, 0};  // 10 radii; 100 for the constant radius 0.1
        volume.CheckShadowSequential(1, drawTypes, radiusTypes, sizes, typeBytes, positions, radii, camera,
                                     light, 0, 90);
        EXPECT_EQ(volume.IsInside(0), t.inside) << int(t.type);
    }
    volume.ReleaseFlags();
    EXPECT_FALSE(volume.IsInside(0));
}

// ShadowQuality 0, 1 and 2 give the cylinder 8, 16 and 24 sides; a larger
// value from a file counts as 2.
TEST_F(ShadowTest, QualityGivesTheCylindersSides) {
    ArrayAndIndex_cls* link = nullptr;
    ShadowVolume_cls volume(&link);
    const struct {
        unsigned quality;
        int drawn;  // the cylinder emitted at this quality
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}};
    GLuint previous = 0;
    for (const auto& c : cases) {
        ShadowVolume_cls::msCShadowQuality.mValue = c.quality;
        volume.UpdateDisplayList(30, 20);
        const GLuint front = GLTest::CountPrimitives([&] { glCallList(volume.mListFront); });
        const GLuint back = GLTest::CountPrimitives([&] { glCallList(volume.mListBack); });
        const GLuint expected = GLTest::CountPrimitives([&] { Cylinder_cls::DrawMain(0, 0, 0, c.drawn, 20); });
        EXPECT_EQ(front, expected) << c.quality;
        EXPECT_EQ(back, expected) << c.quality;
        if (c.quality <= 2) EXPECT_GT(front, previous) << c.quality;
        previous = front;
    }
}

// A row of small spheres in front of a large one, lit by a parallel light
// from one side: the passes the view draws with shadows leave a darker
// stripe on the large sphere on the other side of the row, and the rest as
// it was. Moving the light to the other side moves the stripe.
class ShadowSceneTest : public ShadowTest {
protected:
    void SetUp() override {
        ShadowTest::SetUp();
        for (int k = 0; k < 4; ++k) {
            GLAttribute_cls& a = mAttrs[k];
            a.mpCDrawOption = &mOption;
            a.mCDrawType.mValue = 2;
            a.mCDrawQuality.mValue = 2;
            SetColor(a.mpCMaterial[0], 1, 1, 1, 1);
            SetColor(a.mpCMaterial[1], 1, 1, 1, 1);
            SetColor(a.mpCMaterial[2], 0, 0, 0, 1);
        }
        mOption.mCSortOrder.mValue = 0;
        mTarget.SetOrtho(-2, 2, -2, 2);
        const double camera[3] = {0, 0, 100};
        const double front[3] = {0, 0, -1};
        mDrawer.SetCameraPos(camera);
        mDrawer.SetCameraDir(front);
    }
    // The scene lit by light 0 (parallel, from light) and, with shadows, the
    // stencil pass of the volumes and the redraw of the marked pixels by the
    // ambient light alone.
    GLTest::Image Render(Snapshot& s, const float* light, bool shadows) {
        return mTarget.Render([&] {
            glPushAttrib(GL_ALL_ATTRIB_BITS);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_LIGHT0);
            const float direction[4] = {light[0], light[1], light[2], 0};
            const float white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
            glLightfv(GL_LIGHT0, GL_POSITION, direction);
            glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
            glLightfv(GL_LIGHT0, GL_SPECULAR, black);
            double azimuth, elevation;
            Angles(light, azimuth, elevation);
            mDrawer.SetLightSourceInfo(1, light, azimuth, elevation);
            mDrawer.mbShadowVolumePass = false;
            mDrawer.GLDraw(0, &s.Block(), mAttrs.Get(), 0.0);
            if (shadows) {
                glClear(GL_STENCIL_BUFFER_BIT);
                glEnable(GL_STENCIL_TEST);
                glStencilMask(0xFF);
                glDepthMask(GL_FALSE);
                glStencilFunc(GL_ALWAYS, 0, 0xFF);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                glDisable(GL_BLEND);
                mDrawer.mbShadowVolumePass = true;
                mDrawer.GLDraw(1, &s.Block(), mAttrs.Get(), 0.0);
                mDrawer.mbShadowVolumePass = false;
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glDepthMask(GL_TRUE);
                glStencilMask(0);
                glStencilFunc(GL_LESS, 0, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                glClear(GL_DEPTH_BUFFER_BIT);
                glLightfv(GL_LIGHT0, GL_DIFFUSE, black);
                mDrawer.GLDraw(1, &s.Block(), mAttrs.Get(), 0.0);
            }
            glPopAttrib();
        });
    }
    // Red channel of the pixel at (x, y).
    int Red(const GLTest::Image& image, double x, double y) const {
        const auto xy = mTarget.ToPixel(x, y);
        return image.At(xy.first, xy.second).r;
    }

    DrawOption_cls mOption;
    Attributes mAttrs;
    GLDrawData_cls mDrawer;
    GLTest::Offscreen mTarget{64, 64};
};

TEST_F(ShadowSceneTest, RowOfSpheresShadowsTheSphereBehindIt) {
    std::vector<Particle> particles;
    Particle back{0, 0, -3.5f};
    back.radius = 3.0f;
    back.type = 1;
    particles.push_back(back);
    for (float y : {-0.5f, 0.0f, 0.5f}) {
        Particle p{0, y, 0.5f};
        p.radius = 0.2f;
        particles.push_back(p);
    }
    const struct {
        unsigned classify;
        unsigned rowDrawType;  // mixed path: how the row's type 0 is drawn
        float lightX;
        bool shadow;
    } cases[] = {{0, 2, 1, true}, {0, 2, -1, true}, {1, 2, 1, true}, {1, 0, 1, false}};
    for (const auto& c : cases) {
        mOption.mCClassify.mValue = c.classify;
        mAttrs[0].mCDrawType.mValue = c.rowDrawType;
        GLDrawData_cls::DeleteSnapShot();
        Snapshot s(0, 0.0, particles);
        const float light[3] = {c.lightX, 0, 1};
        const GLTest::Image lit = Render(s, light, false);
        const GLTest::Image shadowed = Render(s, light, true);
        // The row's shadow falls about 1.1 across on the large sphere, on
        // the side away from the light.
        const double behind = -1.1 * c.lightX, across = 1.1 * c.lightX;
        EXPECT_GT(Red(lit, behind, 0), 40) << c.classify << " " << c.lightX;
        if (c.shadow)
            EXPECT_LT(Red(shadowed, behind, 0), Red(lit, behind, 0) - 30) << c.classify << " " << c.lightX;
        else
            EXPECT_EQ(Red(shadowed, behind, 0), Red(lit, behind, 0)) << c.classify;
        EXPECT_EQ(Red(shadowed, across, 0), Red(lit, across, 0)) << c.classify << " " << c.lightX;
        EXPECT_EQ(Red(shadowed, behind, 1.5), Red(lit, behind, 1.5)) << c.classify << " " << c.lightX;
    }
}

}  // namespace
