// Spheres drawn by instanced draws show what the sphere-by-sphere display
// lists show: a crowd of overlapping, blended spheres of both radius types
// at every quality, lit by the fixed-function lights (a directional light,
// a spot light with a local viewer), of their own weighted materials, and
// by each lighting program; a run
// callback that answers true stops the draw after that run.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "data/InterpTestSupport.h"
#include "render/clsColorCurve.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"
#include "render/clsShaderCtrl.h"
#include "render/clsSphereInstances.h"
#include "render/DrawTestSupport.h"
#include "support/GLTestSupport.h"
#include "view/clsSphere.h"

namespace {

using InterpTest::Particle;
using InterpTest::Snapshot;

class SphereInstancesTest : public DrawTest::DrawerFixture<160, false> {
protected:
    void SetUp() override {
        DrawerFixture::SetUp();
        if (HasFatalFailure()) return;
        // A sphere of each test's own: the tests count the programs that
        // its draws made, which earlier tests' draws would add to.
        GLTest::SuiteSphere::Install();
        mbSphereInstalled = true;
        mTarget.SetOrtho(-1.2, 1.2, -1.2, 1.2);
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        for (int i = 0; i < 700; ++i) {
            Particle p{u(rng), u(rng), u(rng)};
            p.radius = 0.5f + 0.5f * (u(rng) + 1.0f);
            mParticles.push_back(p);
        }
        const float colours[3][4] = {{0.3f, 0.1f, 0.1f, 0.8f}, {0.2f, 0.6f, 0.9f, 0.8f}, {0.9f, 0.9f, 0.9f, 1}};
        DrawsSpheres(mAttrs[0], 0.08f, 0.1f, colours);
    }
    // Attribute a draws spheres of these radius factors (data, constant) and
    // constant ambient, diffuse and specular colours.
    static void DrawsSpheres(GLAttribute_cls& a, float dataRadius, float constRadius, const float (&colours)[3][4]) {
        a.mCDrawType.mValue = 2;
        a.mCRadiusFactor.mValue = dataRadius;
        a.mCRadiusFactorForConst.mValue = constRadius;
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 4; ++c) a.mpCMaterial[k]->mCConstantColor.mValue[c] = colours[k][c];
    }
    void TearDown() override {
        SphereInstances_cls::msbOff = false;
        glUseProgram(0);
        DrawerFixture::TearDown();
        if (mbSphereInstalled) GLTest::SuiteSphere::Restore();
    }
    // The spheres lit by lights(), drawn instanced and sphere by sphere.
    template <class Lights>
    std::pair<GLTest::Image, GLTest::Image> Both(Lights lights) {
        Snapshot s(0, 0.0, mParticles);
        std::pair<GLTest::Image, GLTest::Image> out;
        for (bool off : {false, true}) {
            SphereInstances_cls::msbOff = off;
            GLDrawData_cls::DeleteSnapShot();
            (off ? out.second : out.first) = mTarget.Render([&] {
                glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT);
                lights();
                mDrawer.GLDraw(0, &s.Block(), mAttrs.Get(), 0.0);
                glPopAttrib();
            });
        }
        SphereInstances_cls::msbOff = false;
        return out;
    }
    // Programs the instanced draws made (not failed) whose key starts so:
    // the pictures compared came from them, not from the lists twice.
    static int ProgramsMade(const std::string& prefix) {
        int count = 0;
        for (const auto& entry : GpCSphere->mInstancePrograms)
            if (entry.first.compare(0, prefix.size(), prefix) == 0 && entry.second != 0) ++count;
        return count;
    }
    // Pixels whose channels differ by more than tolerance.
    static int Differing(const GLTest::Image& a, const GLTest::Image& b, int tolerance) {
        int count = 0;
        for (size_t i = 0; i < a.mPixels.size(); ++i) {
            const GLTest::Rgba p = a.mPixels[i], q = b.mPixels[i];
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                std::abs(p.b - q.b) > tolerance || std::abs(p.a - q.a) > tolerance)
                ++count;
        }
        return count;
    }

    std::vector<Particle> mParticles;
    bool mbSphereInstalled = false;
};

TEST_F(SphereInstancesTest, TheFixedFunctionLightsGiveThePictureOfTheLists) {
    const auto directional = [] {
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        const GLfloat position[4] = {0.3f, 0.5f, 1, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, position);
    };
    const auto spot = [] {
        glEnable(GL_LIGHTING);
        glDisable(GL_LIGHT0);
        glEnable(GL_LIGHT2);
        const GLfloat position[4] = {0, 0.5f, 3, 1}, direction[3] = {0, -0.1f, -1}, white[4] = {1, 1, 1, 1};
        glLightfv(GL_LIGHT2, GL_POSITION, position);
        glLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, direction);
        glLightfv(GL_LIGHT2, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT2, GL_SPECULAR, white);
        glLightf(GL_LIGHT2, GL_SPOT_CUTOFF, 25.0f);
        glLightf(GL_LIGHT2, GL_SPOT_EXPONENT, 4.0f);
        glLightf(GL_LIGHT2, GL_LINEAR_ATTENUATION, 0.1f);
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    };
    for (unsigned radiusType : {0u, 1u})
        for (unsigned quality : {0u, 1u, 2u})
            for (int lights = 0; lights < 2; ++lights) {
                mAttrs[0].mCRadiusType.mValue = radiusType;
                mAttrs[0].mCDrawQuality.mValue = quality;
                const auto images = lights == 0 ? Both(directional) : Both(spot);
                EXPECT_GT(images.second.CountDrawn(), 8000) << radiusType << quality << lights;
                EXPECT_LE(Differing(images.first, images.second, 2), 20) << radiusType << quality << lights;
                // A few pixels where two spheres meet at nearly one depth
                // may go either way.
                EXPECT_LE(Differing(images.first, images.second, 8), 3) << radiusType << quality << lights;
            }
    EXPECT_EQ(ProgramsMade("fixed:"), 2);  // the two light sets
}

// Materials from the curves, faded by the entry weights, per sphere.
TEST_F(SphereInstancesTest, SpheresOfTheirOwnMaterialsGiveThePictureOfTheLists) {
    for (size_t i = 0; i < mParticles.size(); ++i) mParticles[i].value1 = static_cast<float>(i % 10) / 10.0f;
    GLAttribute_cls& a = mAttrs[0];
    for (int k : {0, 1}) a.mpCMaterial[k]->mCUseColorCurve.mValue = true;
    a.mCDrawQuality.mValue = 1;
    Snapshot s(0, 0.0, mParticles);
    for (unsigned radiusType : {0u, 1u}) {
        a.mCRadiusType.mValue = radiusType;
        GLTest::Image images[2];
        for (bool off : {false, true}) {
            SphereInstances_cls::msbOff = off;
            GLDrawData_cls::DeleteSnapShot();
            images[off ? 1 : 0] = mTarget.Render([&] {
                glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT);
                glEnable(GL_LIGHTING);
                glEnable(GL_LIGHT0);
                mDrawer.ZSort(0, GLDrawData_cls::PrepareSnapShot(&s.Block(), mAttrs.Get(), 0.0, 1), &a);
                for (int i = 0; i < GLDrawBillboard_cls::msDownsizedAtFBO0; i += 3)
                    GLDrawBillboard_cls::mspIndexAndZ[i].mWeight = 0.4f;
                mDrawer.GLDraw(1, &s.Block(), mAttrs.Get(), 0.0);
                glPopAttrib();
            });
        }
        EXPECT_GT(images[1].CountDrawn(), 8000) << radiusType;
        EXPECT_LE(Differing(images[0], images[1], 2), 20) << radiusType;
        EXPECT_LE(Differing(images[0], images[1], 8), 3) << radiusType;
    }
    EXPECT_GE(ProgramsMade("fixed:"), 1);
    int own = 0;
    for (const auto& entry : GpCSphere->mInstancePrograms)
        if (entry.first.find(":own") != std::string::npos && entry.second != 0) ++own;
    EXPECT_EQ(own, 1);
}

TEST_F(SphereInstancesTest, EachLightingProgramGivesThePictureOfTheLists) {
    ShaderCtrl_cls* saved = GLAttribute_cls::mspCShaderCtrl;
    ShaderCtrl_cls ctrl;
    ctrl.InitializeShader(nullptr, true);
    ASSERT_TRUE(ctrl.mbShaderEnabled);
    GLAttribute_cls::mspCShaderCtrl = &ctrl;
    mAttrs[0].mCDrawQuality.mValue = 1;
    for (unsigned type : {1u, 2u, 3u})
        for (unsigned radiusType : {0u, 1u}) {
            mAttrs[0].mCShaderType.mValue = type;
            mAttrs[0].mCRadiusType.mValue = radiusType;
            const auto images = Both([] {
                glEnable(GL_LIGHTING);
                glEnable(GL_LIGHT0);
            });
            EXPECT_GT(images.second.CountDrawn(), 8000) << type << radiusType;
            EXPECT_LE(Differing(images.first, images.second, 2), 20) << type << radiusType;
            EXPECT_LE(Differing(images.first, images.second, 8), 3) << type << radiusType;
        }
    EXPECT_EQ(ProgramsMade("program:"), 3);
    GLAttribute_cls::mspCShaderCtrl = saved;
}

// Spheres of each type's own attribute in one pass over the drawing order:
// runs of one type are drawn instanced (of one material, or with materials
// from the curves), the rest sphere by sphere, and the picture is the
// lists' (types in blocks give long runs; every third particle of another
// type, runs too short to gather).
TEST_F(SphereInstancesTest, TypesInTheirOwnAttributesGiveThePictureOfTheLists) {
    mOption.mCClassify.mValue = 1;
    GLAttribute_cls& b = mAttrs[1];
    const float colours[3][4] = {{0.1f, 0.3f, 0.1f, 1}, {0.4f, 0.9f, 0.2f, 1}, {0.5f, 0.5f, 0.5f, 1}};
    DrawsSpheres(b, 0.05f, 0.06f, colours);
    for (size_t i = 0; i < mParticles.size(); ++i) mParticles[i].value1 = static_cast<float>(i % 10) / 10.0f;
    for (bool curves : {false, true})
        for (bool blocks : {true, false})
            for (unsigned radiusType : {0u, 1u}) {
                SCOPED_TRACE(std::to_string(curves) + std::to_string(blocks) + std::to_string(radiusType));
                for (int k : {0, 1}) b.mpCMaterial[k]->mCUseColorCurve.mValue = curves;
                for (size_t i = 0; i < mParticles.size(); ++i)
                    mParticles[i].type = static_cast<unsigned char>(blocks ? (i < 400 ? 0 : 1) : (i % 3 == 0 ? 1 : 0));
                for (GLAttribute_cls* a : {&mAttrs[0], &b}) a->mCRadiusType.mValue = radiusType;
                const auto images = Both([] {
                    glEnable(GL_LIGHTING);
                    glEnable(GL_LIGHT0);
                });
                EXPECT_GT(images.second.CountDrawn(), 8000);
                EXPECT_LE(Differing(images.first, images.second, 2), 20);
                EXPECT_LE(Differing(images.first, images.second, 8), 3);
            }
    EXPECT_EQ(ProgramsMade("fixed:"), 2);  // one material, and the spheres' own
    // A run that cannot be gathered is asked for once, then drawn sphere by
    // sphere (asked again for every sphere, a long run took quadratic time).
    SphereInstances_cls::msbOff = true;
    for (size_t i = 0; i < mParticles.size(); ++i) mParticles[i].type = i < 400 ? 0 : 1;
    Snapshot s(0, 0.0, mParticles);
    GLDrawData_cls::DeleteSnapShot();
    const long before = SphereInstances_cls::msCalls;
    const GLTest::Image lists = mTarget.Render([&] { mDrawer.GLDraw(0, &s.Block(), mAttrs.Get(), 0.0); });
    EXPECT_EQ(SphereInstances_cls::msCalls - before, 2);
    EXPECT_GT(lists.CountDrawn(), 8000);
}

TEST_F(SphereInstancesTest, ARunCallbackThatAnswersTrueStopsTheDraw) {
    std::vector<ArrayAndIndex_cls> order(1000);
    std::vector<float> xyz(3 * order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i].mIndex = static_cast<int>(i);
        xyz[3 * i] = -1.0f + 2.0f * static_cast<float>(i % 40) / 40.0f;  // 25 rows of 40 spheres
        xyz[3 * i + 1] = -1.0f + 2.0f * static_cast<float>(i / 40) / 25.0f;
    }
    std::vector<int> ends;
    bool drawn = false;
    const GLTest::Image image = mTarget.Render([&] {
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        drawn = SphereInstances_cls::Draw(1, 1000, order.data(), reinterpret_cast<const float(*)[3]>(xyz.data()),
                                          1.0f, nullptr, 0.03f, 300, [&](int end) {
                                              ends.push_back(end);
                                              return end >= 600;
                                          });
        glDisable(GL_LIGHTING);
    });
    ASSERT_TRUE(drawn);
    EXPECT_EQ(ends, (std::vector<int>{300, 600}));
    // Rows 0 to 14 (600 spheres) are there, the rows above are not.
    const auto row = [&](int r) { return mTarget.ToPixel(-1.0, -1.0 + 2.0 * r / 25.0); };
    EXPECT_FALSE(image.At(row(14).first, row(14).second) == GLTest::kClear);
    EXPECT_EQ(image.At(row(15).first, row(15).second), GLTest::kClear);
}

}  // namespace
