// The lighting programs on Mesa: each shader type lights a sphere as its
// model says, the uniforms BeginShader sets, and what a broken or missing
// source file does (the fallback fragment shader, or shaders off).
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/MsgBox.h"
#include "render/clsShaderCtrl.h"
#include "support/GLTestSupport.h"
#include "support/TempDir.h"

namespace {

constexpr int kSize = 96;
const char* const kSources[] = {"Gouraud.vert", "Gouraud.frag", "Phong.vert", "Phong.frag",
                                "Cartoon.vert", "Cartoon.frag", "Dummy.frag"};

class ShaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GLTest::MakeCurrent()); }
    void TearDown() override { glUseProgram(0); }

    // The controller reads a copy of the program's shader folder in dir,
    // one file replaced (empty text: missing).
    static void CopySources(const TestSupport::TempDir& dir, ShaderCtrl_cls& ctrl,
                            const std::string& replaced, const std::string& text) {
        for (const char* name : kSources) {
            const std::string target = dir.File(name);
            if (name == replaced) {
                if (!text.empty()) std::ofstream(target) << text;
            } else {
                std::filesystem::copy_file(std::string("GL/") + name, target);
            }
        }
        ctrl.mStrFolder = dir.WxFile("");  // ends with the separator
        ctrl.mStrDummyFile = dir.WxFile("Dummy.frag");
    }

    GLTest::Image DrawSphere(int type) { return DrawSphere(mCtrl, type); }
    // A unit sphere 5 in front of the eye, lit by one white light from the
    // eye's direction, drawn with the shader type.
    static GLTest::Image DrawSphere(ShaderCtrl_cls& ctrl, int type) {
        GLTest::Offscreen target(kSize, kSize);
        target.SetOrtho(-1.2, 1.2, -1.2, 1.2, -10, 10);
        return target.Render([&] {
            const GLfloat position[4] = {0, 0, 1, 0};
            const GLfloat white[4] = {1, 1, 1, 1};
            const GLfloat black[4] = {0, 0, 0, 1};
            const GLfloat ambient[4] = {0.5f, 0.5f, 0.5f, 1};
            const GLfloat lightAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
            const GLfloat diffuse[4] = {0.8f, 0.4f, 0.2f, 1};
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_LIGHTING);
            glEnable(GL_LIGHT0);
            glLightfv(GL_LIGHT0, GL_POSITION, position);
            glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
            glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);
            glLightfv(GL_LIGHT0, GL_SPECULAR, black);
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
            glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);
            ctrl.BeginShader(type, 1);
            glTranslatef(0, 0, -5);
            GLUquadric* quadric = gluNewQuadric();
            gluSphere(quadric, 1.0, 64, 64);
            gluDeleteQuadric(quadric);
            ctrl.EndShader(type);
            glDisable(GL_LIGHT0);
        });
    }
    // Red of the pixel at world x on the horizontal through the centre.
    static int RedAt(const GLTest::Image& image, double x) {
        const int px = static_cast<int>((x + 1.2) / 2.4 * kSize);
        return image.At(px, kSize / 2).r;
    }

    ShaderCtrl_cls mCtrl;
};

// Scene and light ambient 0.2 each x material ambient 0.5 plus diffuse 0.8
// x the band or the cosine, in bytes.
int Lit(double diffuseFactor) { return static_cast<int>((0.2 + 0.8 * diffuseFactor) * 255.0); }

TEST_F(ShaderTest, EveryShaderTypeLightsASphereAsItsModelSays) {
    std::vector<wxString> boxes;
    ScopedMsgBoxAnswerer_cls answer([&](const MsgBoxRequest_cls& r) {
        boxes.push_back(r.mStrMessage);
        return wxID_OK;
    });
    mCtrl.InitializeShader(nullptr, true);
    ASSERT_TRUE(mCtrl.mbShaderEnabled);
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(mCtrl.mProgramGouraud, 0u);
    EXPECT_NE(mCtrl.mProgramPhong, 0u);
    EXPECT_NE(mCtrl.mProgramCartoon, 0u);

    // Facing the light (cosine 1), at cosine 0.5 (x = 0.866) and near the
    // rim (x = 0.99, cosine 0.14), where the cartoon draws its outline.
    struct Case {
        int type;
        int centre, half, rim, tolerance;
    } const cases[] = {
        {ShaderCtrl_cls::SHADER_FIXED, Lit(1.0), Lit(0.5), Lit(0.141), 6},
        {ShaderCtrl_cls::SHADER_GOURAUD, Lit(1.0), Lit(0.5), Lit(0.141), 6},
        {ShaderCtrl_cls::SHADER_PHONG, Lit(1.0), Lit(0.5), Lit(0.141), 3},
        {ShaderCtrl_cls::SHADER_CARTOON, Lit(1.0), Lit(0.65), 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const GLTest::Image image = DrawSphere(c.type);
        EXPECT_NEAR(RedAt(image, 0.0), c.centre, c.tolerance);
        EXPECT_NEAR(RedAt(image, 0.866), c.half, c.tolerance);
        EXPECT_NEAR(RedAt(image, 0.99), c.rim, c.tolerance);
        EXPECT_EQ(image.At(2, 2), GLTest::kClear);  // outside the sphere
        GLint current = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        EXPECT_EQ(current, 0);  // EndShader went back to fixed function
    }
    // The cartoon's flat bands: a handful of reds across the sphere.
    const GLTest::Image toon = DrawSphere(ShaderCtrl_cls::SHADER_CARTOON);
    std::vector<int> reds;
    for (int x = 0; x < kSize; ++x) {
        const int r = toon.At(x, kSize / 2).r;
        if (std::find(reds.begin(), reds.end(), r) == reds.end()) reds.push_back(r);
    }
    EXPECT_LE(reds.size(), 6u);
}

TEST_F(ShaderTest, BeginShaderSetsTheFogModeAndTheCartoonShadowMode) {
    mCtrl.InitializeShader(nullptr, true);
    ASSERT_TRUE(mCtrl.mbShaderEnabled);
    auto uniform = [](GLuint program, const char* name) {
        GLint value = -1;
        glGetUniformiv(program, glGetUniformLocation(program, name), &value);
        return value;
    };
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    struct Fog {
        bool on;
        GLint mode;
        int code;
    } const fogs[] = {{false, GL_LINEAR, 0}, {true, GL_EXP, 1}, {true, GL_EXP2, 2},
                      {true, GL_LINEAR, 3}};
    for (const Fog& f : fogs) {
        f.on ? glEnable(GL_FOG) : glDisable(GL_FOG);
        glFogi(GL_FOG_MODE, f.mode);
        mCtrl.BeginShader(ShaderCtrl_cls::SHADER_PHONG, 3);
        EXPECT_EQ(uniform(mCtrl.mProgramPhong, "fogMode"), f.code) << f.mode;
        EXPECT_EQ(uniform(mCtrl.mProgramPhong, "lightNumberPhong"), 3);
    }
    glDisable(GL_FOG);
    // Shadow mode 0 only in the single-light pass of a shadowed light (its
    // ambient red 0).
    struct Shadow {
        int lights;
        float ambientRed;
        int mode;
    } const shadows[] = {{1, 0.0f, 0}, {1, 0.2f, 1}, {2, 0.0f, 1}, {2, 0.7f, 1}};
    for (const Shadow& s : shadows) {
        const GLfloat ambient[4] = {s.ambientRed, 0, 0, 1};
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
        mCtrl.BeginShader(ShaderCtrl_cls::SHADER_CARTOON, s.lights);
        EXPECT_EQ(uniform(mCtrl.mProgramCartoon, "shadowVolumeModeCartoon"), s.mode)
            << s.lights << " lights, ambient " << s.ambientRed;
        GLfloat boldness = 0;
        glGetUniformfv(mCtrl.mProgramCartoon,
                       glGetUniformLocation(mCtrl.mProgramCartoon, "boldnessCartoon"), &boldness);
        EXPECT_FLOAT_EQ(boldness, 0.3f);
    }
    mCtrl.EndShader(ShaderCtrl_cls::SHADER_CARTOON);
    glPopAttrib();
}

TEST_F(ShaderTest, ABrokenOrMissingSourceFallsBackOrTurnsShadersOff) {
    struct Case {
        std::string file;
        std::string text;  // empty: the file is missing
        std::vector<std::string> boxes;  // message beginnings, in order
        bool enabled;
    } const cases[] = {
        {"Phong.frag", "#version 120\nvoid main() { gl_FragColor = oops; }\n",
         {"Compile error in exposure-fragment\n"}, true},
        {"Gouraud.vert", "#version 120\nvoid main() { gl_Position = 1; }\n",
         {"Compile error in exposure-vertex\n"}, false},
        {"Dummy.frag", "", {}, false},
        {"Phong.vert", "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TestSupport::TempDir dir;
        ShaderCtrl_cls ctrl;
        CopySources(dir, ctrl, c.file, c.text);
        std::vector<MsgBoxRequest_cls> boxes;
        {
            ScopedMsgBoxAnswerer_cls answer([&](const MsgBoxRequest_cls& r) {
                boxes.push_back(r);
                return wxID_OK;
            });
            ctrl.InitializeShader(nullptr, true);
        }
        EXPECT_EQ(ctrl.mbShaderEnabled, c.enabled);
        ASSERT_EQ(boxes.size(), c.boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].mStrCaption, "!!");
            EXPECT_TRUE(boxes[i].mStrMessage.StartsWith(c.boxes[i])) << boxes[i].mStrMessage;
            // The compiler's log follows the line break.
            EXPECT_GT(boxes[i].mStrMessage.length(), c.boxes[i].length());
        }
        if (!c.enabled) {
            // Off: BeginShader leaves the fixed-function pipeline current.
            ctrl.BeginShader(ShaderCtrl_cls::SHADER_PHONG, 1);
            GLint current = -1;
            glGetIntegerv(GL_CURRENT_PROGRAM, &current);
            EXPECT_EQ(current, 0);
        }
        if (c.file == "Phong.frag") {
            // Phong spheres come out in the dummy's flat material colour.
            const GLTest::Image image = DrawSphere(ctrl, ShaderCtrl_cls::SHADER_PHONG);
            EXPECT_NEAR(RedAt(image, 0.0), 204, 2);
            EXPECT_NEAR(RedAt(image, 0.9), 204, 2);
        }
    }
}

TEST_F(ShaderTest, WithoutShadingLanguageNothingIsBuiltAndNothingChanges) {
    mCtrl.InitializeShader(nullptr, false);
    EXPECT_FALSE(mCtrl.mbShaderEnabled);
    EXPECT_EQ(mCtrl.mProgramPhong, 0u);
    const GLTest::Image fixed = DrawSphere(ShaderCtrl_cls::SHADER_FIXED);
    const GLTest::Image phong = DrawSphere(ShaderCtrl_cls::SHADER_PHONG);
    EXPECT_EQ(fixed.mPixels, phong.mPixels);
}

}  // namespace
