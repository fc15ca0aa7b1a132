// The lights in a real GL context: each light type lights a test sphere as
// its settings say (pixels read back), the light set's passes leave the GL
// lights in the states the views rely on, and the gizmos are drawn only
// where they should be.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "scene/clsCameraPath.h"
#include "scene/clsLightSRC.h"
#include "view/clsCamera.h"
#include "support/GLTestSupport.h"

using GLTest::Rgba;

namespace {

void Key(ParamGroup_cls* group, double x, double y, double z) {
    const double v[3] = {x, y, z};
    group->SetKeyFrame(v, true, -1);
}

void KeyStrength(LightSRC_cls* light, double s) { light->mpCStrength->SetKeyFrame(&s, true, -1); }

// A unit sphere at the origin with outward normals.
void DrawSphere() {
    constexpr int kRings = 48, kSegments = 96;
    const double pi = std::acos(-1.0);
    for (int r = 0; r < kRings; ++r) {
        const double a0 = pi * r / kRings - pi / 2, a1 = pi * (r + 1) / kRings - pi / 2;
        glBegin(GL_QUAD_STRIP);
        for (int s = 0; s <= kSegments; ++s) {
            const double b = 2 * pi * s / kSegments;
            for (double a : {a1, a0}) {
                const double n[3] = {std::cos(a) * std::cos(b), std::cos(a) * std::sin(b), std::sin(a)};
                glNormal3dv(n);
                glVertex3dv(n);
            }
        }
        glEnd();
    }
}

class LightGL : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        ASSERT_TRUE(GLTest::MakeCurrent());
        // Symbol lists a view of an earlier test built live in that view's
        // context: build them again in the test context.
        Camera_cls::mbInitialized = false;
        mpSet = new LightSRCCtrl_cls(nullptr, "wxART_LIGHT");
        mpSet->LightNumber.mValue = 1;
        mpLight = mpSet->mApCLight[0];
    }
    void TearDown() override {
        delete mpSet;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        ParamTest::Fixture::TearDown();
    }

    // The sphere seen from +z (x right, y up), lit by the set's full
    // lighting: no global ambient, the default material (ambient 0.2,
    // diffuse 0.8, no specular).
    GLTest::Image RenderLitSphere() {
        GLTest::Offscreen target(96, 96);
        target.SetOrtho(-1.2, 1.2, -1.2, 1.2);
        return target.Render([&] {
            glPushAttrib(GL_ALL_ATTRIB_BITS);
            const float noAmbient[4] = {0, 0, 0, 1};
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
            glEnable(GL_LIGHTING);
            glEnable(GL_NORMALIZE);
            mpSet->UpdateCurrentObj(-1);
            mpSet->SetNonShadowLight(-1);
            DrawSphere();
            mpSet->GLDisableAllLight();
            glPopAttrib();
        });
    }
    // Grey level of the sphere's surface point above (x, y) of the image.
    static int Grey(const GLTest::Image& image, double x, double y) {
        const int px = static_cast<int>((x + 1.2) / 2.4 * 96);
        const int py = static_cast<int>((y + 1.2) / 2.4 * 96);
        return image.At(px, py).r;
    }
    static int Level(double intensity) {
        return static_cast<int>(std::lround(std::min(1.0, intensity) * 255));
    }

    LightSRCCtrl_cls* mpSet = nullptr;
    LightSRC_cls* mpLight = nullptr;
};

// Ambient part of the first light on the default material.
constexpr double kAmbient = 0.2;
constexpr double kDiffuse = 0.8;

TEST_F(LightGL, ParallelLightLightsTheSideItComesFromWhateverItsPosition) {
    mpLight->Type.mValue = LightSRC_cls::TYPE_PARALLEL;
    Key(mpLight->mpCRot, 0, 0, 180);      // front along -x: the light lies towards +x
    Key(mpLight->mpCTrans, -5, 0, 0);     // not used
    const GLTest::Image image = RenderLitSphere();
    // Right half: cos of the angle between the normal and +x.
    EXPECT_NEAR(Grey(image, 0.7, 0), Level(kAmbient + kDiffuse * 0.7), 4);
    EXPECT_NEAR(Grey(image, 0.3, 0), Level(kAmbient + kDiffuse * 0.3), 4);
    EXPECT_NEAR(Grey(image, -0.7, 0), Level(kAmbient), 2) << "the far side has only the ambient part";
    EXPECT_EQ(image.At(2, 2), GLTest::kClear);
}

TEST_F(LightGL, PointAndCylinderLightsShineFromTheirPosition) {
    for (int type : {LightSRC_cls::TYPE_POINT, LightSRC_cls::TYPE_CYLINDER}) {
        SCOPED_TRACE(type);
        mpLight->Type.mValue = type;
        Key(mpLight->mpCTrans, 0, 0, 1.5);  // just in front of the sphere
        const GLTest::Image image = RenderLitSphere();
        EXPECT_NEAR(Grey(image, 0, 0), Level(kAmbient + kDiffuse), 3);
        // At x = 0.9 the light stands behind the surface's horizon; a light
        // from far away in the same direction would still reach it.
        EXPECT_NEAR(Grey(image, 0.9, 0), Level(kAmbient), 2);
        EXPECT_NEAR(Grey(image, 0, -0.9), Level(kAmbient), 2);
    }
}

TEST_F(LightGL, SpotLightLightsOnlyInsideItsCone) {
    mpLight->Type.mValue = LightSRC_cls::TYPE_SPOT;
    mpLight->SpotAngle.mValue = 10;
    Key(mpLight->mpCTrans, 0, 0, 3);
    Key(mpLight->mpCRot, 0, 90, 0);  // front along -z, at the sphere
    GLTest::Image image = RenderLitSphere();
    EXPECT_NEAR(Grey(image, 0, 0), Level(kAmbient + kDiffuse), 3);
    // 15 degrees off the axis: outside the cone, though a point light there
    // would light it; the cone takes the light's ambient part too.
    EXPECT_EQ(Grey(image, 0.6, 0), 0);

    mpLight->SpotAngle.mValue = 30;
    image = RenderLitSphere();
    const double nDotL = (0.6 * -0.6 + 0.8 * 2.2) / std::hypot(0.6, 2.2);
    EXPECT_NEAR(Grey(image, 0.6, 0), Level(kAmbient + kDiffuse * nDotL), 4) << "a wider cone";

    // Turned away along +x the cone misses the sphere, unless the light
    // targets the anchor: then it keeps looking down -z.
    Key(mpLight->mpCRot, 0, 0, 0);
    mpLight->SpotAngle.mValue = 10;
    image = RenderLitSphere();
    EXPECT_EQ(Grey(image, 0, 0), 0);
    mpLight->mCTarget.mValue = 2;
    image = RenderLitSphere();
    EXPECT_NEAR(Grey(image, 0, 0), Level(kAmbient + kDiffuse), 3);
}

TEST_F(LightGL, StrengthFadingAndVisibility) {
    mpLight->Type.mValue = LightSRC_cls::TYPE_POINT;
    Key(mpLight->mpCTrans, 0, 0, 1.5);
    KeyStrength(mpLight, 0.5);
    EXPECT_NEAR(Grey(RenderLitSphere(), 0, 0), Level(kAmbient + kDiffuse * 0.5), 3);

    // Fading doubles the colour and weakens it with the distance (0.5 to the
    // front of the sphere): linear 1 / (1 + d / D), quadratic 1 / (1 + d^2 / D^2).
    mpLight->FadeDistance.mValue = 0.5f;
    mpLight->Fade.mValue = 1;
    EXPECT_NEAR(Grey(RenderLitSphere(), 0, 0), Level((kAmbient + kDiffuse * 1.0) / 2.0), 3);
    mpLight->Fade.mValue = 2;
    EXPECT_NEAR(Grey(RenderLitSphere(), 0, 0), Level((kAmbient + kDiffuse * 1.0) / 2.0), 3);
    mpLight->FadeDistance.mValue = 0.25f;
    EXPECT_NEAR(Grey(RenderLitSphere(), 0, 0), Level((kAmbient + kDiffuse * 1.0) / 5.0), 3);

    mpLight->mCVisible.mValue = false;
    EXPECT_EQ(RenderLitSphere().CountNear({0, 0, 0, 255}, 0), RenderLitSphere().CountDrawn())
        << "an invisible light lights nothing";
    mpLight->mCVisible.mValue = true;
    mpSet->LightNumber.mValue = 0;
    EXPECT_EQ(Grey(RenderLitSphere(), 0, 0), 0) << "nor does an inactive one";
}

// The GL state of a light after a pass.
struct LightState {
    bool enabled;
    float ambient[4], diffuse[4], specular[4];
};

LightState Read(int slot) {
    LightState s;
    const GLenum light = static_cast<GLenum>(GL_LIGHT0 + slot);
    s.enabled = glIsEnabled(light) == GL_TRUE;
    glGetLightfv(light, GL_AMBIENT, s.ambient);
    glGetLightfv(light, GL_DIFFUSE, s.diffuse);
    glGetLightfv(light, GL_SPECULAR, s.specular);
    return s;
}

void ExpectColour(const float* c, float r, float a, const char* what) {
    EXPECT_NEAR(c[0], r, 1e-6) << what;
    EXPECT_NEAR(c[1], r, 1e-6) << what;
    EXPECT_NEAR(c[2], r, 1e-6) << what;
    EXPECT_NEAR(c[3], a, 1e-6) << what;
}

TEST_F(LightGL, PassesGiveAmbientToTheFirstVisibleLightAndDiffuseByShadow) {
    mpSet->LightNumber.mValue = 2;  // light 1 of strength 0.1
    LightSRC_cls* second = mpSet->mApCLight[1];
    second->CastShadow.mValue = false;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    mpSet->SetBasicLight(-1, 1);
    LightState l0 = Read(0), l1 = Read(1);
    EXPECT_TRUE(l0.enabled);
    ExpectColour(l0.ambient, 1, 1, "basic: light 0 ambient");
    ExpectColour(l0.diffuse, 0, 1, "basic: light 0 casts, so no diffuse");
    EXPECT_TRUE(l1.enabled);
    ExpectColour(l1.ambient, 0, 0, "basic: light 1 ambient");
    ExpectColour(l1.diffuse, 0.1f, 0, "basic: light 1 diffuse");
    for (int i = 2; i < 7; ++i) EXPECT_FALSE(Read(i).enabled) << i;

    mpSet->SetNonShadowLight(-1);
    l0 = Read(0);
    l1 = Read(1);
    ExpectColour(l0.ambient, 1, 1, "full: light 0 ambient");
    ExpectColour(l0.diffuse, 1, 0, "full: light 0 diffuse");
    ExpectColour(l0.specular, 1, 0, "full: light 0 specular");
    ExpectColour(l1.ambient, 0, 1, "full: light 1 ambient");
    ExpectColour(l1.diffuse, 0.1f, 0, "full: light 1 diffuse");

    // With light 0 invisible, light 1 carries the ambient part in both.
    mpLight->mCVisible.mValue = false;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0) mpSet->SetBasicLight(-1, 1);
        else mpSet->SetNonShadowLight(-1);
        l0 = Read(0);
        l1 = Read(1);
        EXPECT_FALSE(l0.enabled) << pass;
        ExpectColour(l1.ambient, 1, 1, "light 1 ambient");
        ExpectColour(l1.diffuse, 0.1f, 0, "light 1 diffuse");
    }

    // One light's diffuse part alone, on GL_LIGHT0.
    mpSet->GLSetSingleDiffuse(1, -1);
    l0 = Read(0);
    EXPECT_TRUE(l0.enabled);
    ExpectColour(l0.ambient, 0, 1, "single: no ambient");
    ExpectColour(l0.diffuse, 0.1f, 0, "single: light 1's diffuse");
    EXPECT_FALSE(Read(1).enabled);

    mpSet->GLDisableAllLight();
    for (int i = 0; i < 7; ++i) {
        const LightState s = Read(i);
        EXPECT_FALSE(s.enabled) << i;
        ExpectColour(s.diffuse, 0, 0, "off");
    }
}

TEST_F(LightGL, AttenuationAndConeOfEachSetting) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLenum light = GL_LIGHT0;
    const struct {
        int fade;
        float distance;
        float constant, linear, quadratic;
    } fades[] = {{0, 2, 1, 0, 0}, {1, 2, 1, 0.5f, 0}, {2, 2, 1, 0, 0.25f}};
    for (const auto& f : fades) {
        mpLight->Fade.mValue = f.fade;
        mpLight->FadeDistance.mValue = f.distance;
        mpLight->GLSetAttenuation(light);
        float c, l, q;
        glGetLightfv(light, GL_CONSTANT_ATTENUATION, &c);
        glGetLightfv(light, GL_LINEAR_ATTENUATION, &l);
        glGetLightfv(light, GL_QUADRATIC_ATTENUATION, &q);
        EXPECT_FLOAT_EQ(c, f.constant) << f.fade;
        EXPECT_FLOAT_EQ(l, f.linear) << f.fade;
        EXPECT_FLOAT_EQ(q, f.quadratic) << f.fade;
    }
    // An unknown mode leaves what was set.
    mpLight->Fade.mValue = 7;
    mpLight->GLSetAttenuation(light);
    float q = 0;
    glGetLightfv(light, GL_QUADRATIC_ATTENUATION, &q);
    EXPECT_FLOAT_EQ(q, 0.25f);

    // Only a spot has a cone; its direction is its front, in eye space.
    float cutoff = 0, direction[3];
    mpLight->Type.mValue = LightSRC_cls::TYPE_SPOT;
    Key(mpLight->mpCRot, 0, 0, 90);
    mpLight->GLSetSpotEffect(light, -1, nullptr);
    glGetLightfv(light, GL_SPOT_CUTOFF, &cutoff);
    glGetLightfv(light, GL_SPOT_DIRECTION, direction);
    EXPECT_FLOAT_EQ(cutoff, 35);
    EXPECT_NEAR(direction[0], 0, 1e-4);
    EXPECT_NEAR(direction[1], 1, 1e-4);
    EXPECT_NEAR(direction[2], 0, 1e-4);
    mpLight->Type.mValue = LightSRC_cls::TYPE_CYLINDER;
    mpLight->GLSetSpotEffect(light, -1, nullptr);
    glGetLightfv(light, GL_SPOT_CUTOFF, &cutoff);
    EXPECT_FLOAT_EQ(cutoff, 180);

    // The parallel light is a directional GL light.
    mpLight->Type.mValue = LightSRC_cls::TYPE_PARALLEL;
    mpLight->GLSetLightSource(-1, true, 0);
    float position[4];
    glGetLightfv(light, GL_POSITION, position);
    EXPECT_FLOAT_EQ(position[3], 0);
    EXPECT_NEAR(position[1], -1, 1e-4);
    mpLight->GLSetLightSource(-1, false, 0);
    EXPECT_FALSE(glIsEnabled(light));
}

constexpr Rgba kGizmo{178, 178, 51, 255};

TEST_F(LightGL, GizmoIsDrawnForVisibleLightsAndNotPickedWhenSelected) {
    mpSet->LightNumber.mValue = 2;
    for (int i = 0; i < 2; ++i) {
        Key(mpSet->mApCLight[i]->mpCTrans, i == 0 ? -0.5 : 0.5, 0, 0.5);
        mpSet->mApCLight[i]->Type.mValue = LightSRC_cls::TYPE_POINT;
    }
    GLTest::Offscreen target(96, 96);
    target.SetOrtho(-1, 1, -1, 1, -20, 20);
    auto render = [&](bool picking) {
        return target.Render([&] {
            glTranslated(0, 0, -5);  // the gizmo's size follows the depth of the origin
            mpSet->UpdateCurrentObj(-1);
            mpSet->GLDraw(picking);
        });
    };
    auto nearLight = [&](const GLTest::Image& image, double x) {
        const auto p = target.ToPixel(x, 0);  // seen along -z
        int n = 0;
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                if (image.At(p.first + dx, p.second + dy) == kGizmo) ++n;
        return n;
    };
    GLTest::Image image = render(false);
    EXPECT_GT(nearLight(image, -0.5), 10);
    EXPECT_GT(nearLight(image, 0.5), 10);
    EXPECT_GT(image.CountNear({51, 255, 51, 255}), 0) << "the paths";

    mpSet->mApCLight[1]->mCVisible.mValue = false;
    mpSet->mApCLight[0]->mbSelected = true;
    image = render(false);
    EXPECT_GT(nearLight(image, -0.5), 10) << "a selected light is drawn";
    EXPECT_EQ(nearLight(image, 0.5), 0) << "an invisible one is not";
    image = render(true);
    EXPECT_EQ(image.CountDrawn(), 0) << "picking skips the selected and the invisible light";
    mpSet->mApCLight[0]->mbSelected = false;
    image = render(true);
    EXPECT_GT(nearLight(image, -0.5), 10);
    EXPECT_EQ(image.CountNear({51, 255, 51, 255}), 0) << "no path in the picking pass";
}

constexpr Rgba kGreen{51, 255, 51, 255};

TEST_F(LightGL, CameraAndAnchorSymbols) {
    GLTest::Offscreen target(96, 96);
    target.SetOrtho(-0.4, 0.4, -0.4, 0.4, -20, 20);
    CameraPath_cls camera;
    Key(camera.mpCTrans, 0, 0, 0);
    Key(camera.mpCRot, 0, -90, 0);  // looking up +z, at the viewer
    camera.UpdateCurrentObj(-1);
    auto drawCamera = [&](bool withoutPath) {
        return target.Render([&] { camera.GLDraw(withoutPath); });
    };
    const GLTest::Image pyramid = drawCamera(true);
    EXPECT_GT(pyramid.CountNear(kGreen), 20);
    camera.CameraGeometry.mValue = 2;
    const GLTest::Image fisheye = drawCamera(true);
    EXPECT_GT(fisheye.CountNear(kGreen), 20);
    EXPECT_NE(fisheye.CountNear(kGreen), pyramid.CountNear(kGreen)) << "the fisheye symbol";
    camera.mCVisible.mValue = false;
    EXPECT_EQ(drawCamera(false).CountNear(kGreen), fisheye.CountNear(kGreen))
        << "the symbol does not depend on the visibility, the path does";

    AnchorPath_cls anchor;
    anchor.UpdateCurrentObj(-1);
    auto drawAnchor = [&](bool withoutPath) {
        return target.Render([&] { anchor.GLDraw(withoutPath); });
    };
    EXPECT_EQ(drawAnchor(true).CountDrawn(), 0) << "no cross at the origin";
    const int pathOnly = drawAnchor(false).CountNear(kGreen);
    EXPECT_GT(pathOnly, 0) << "the path is still drawn";
    anchor.mbSelected = true;
    EXPECT_GT(drawAnchor(true).CountNear(kGreen), pathOnly) << "a selected anchor shows its cross";
    anchor.mbSelected = false;
    Key(anchor.mpCTrans, 0.1, 0, 0);
    anchor.UpdateCurrentObj(-1);
    EXPECT_GT(drawAnchor(true).CountNear(kGreen), pathOnly) << "away from the origin too";
}

}  // namespace
