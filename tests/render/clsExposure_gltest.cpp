// The exposure program on Mesa: the default settings pass every texel
// unchanged, each setting adjusts a colour as the page says, sub-steps of a
// motion-blurred frame add up to the frame, and a program that cannot be
// built leaves images unadjusted.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/MsgBox.h"
#include "render/clsExposure.h"
#include "support/GLTestSupport.h"
#include "support/TempDir.h"
#include "view/clsGLTexture.h"

namespace {

constexpr int kSize = 16;

class ExposureTest : public ::testing::Test {
protected:
    // The assertion is fatal, so without a current context the test body does not run and makes no
    // GL calls.
    void SetUp() override { ASSERT_TRUE(GLTest::MakeCurrent()); }
    // Unbinding here keeps a test that stopped between Begin and End from leaving its program
    // bound.
    void TearDown() override { glUseProgram(0); }

    // The texture drawn over a kSize square target through the exposure
    // program (times additive draws, blending by source alpha and one, as the
    // views bake their images).
    static GLTest::Image Draw(Exposure_cls& exposure, const GLTexture_cls& texture, int depth = 8,
                              int times = 1) {
        // The target has the same size as the textures the tests build, so texels and pixels can
        // match one to one and a whole image can be compared exactly.
        GLTest::Offscreen target(kSize, kSize, depth);
        return target.Render([&] {
            for (int i = 0; i < times; ++i) {
                exposure.Begin();
                glEnable(GL_BLEND);
                // The destination factor of one keeps what earlier passes drew, and each pass adds
                // its colour times its own alpha. The result therefore depends on the alpha that
                // leaves the program as well as on the colour.
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                glColor4f(1, 1, 1, 1);
                texture.DrawOnScreen2DFit(kSize, kSize, 2, true);
                exposure.End();
            }
        });
    }
    // A kSize square texture of one opaque colour.
    static void Fill(GLTexture_cls& texture, float r, float g, float b) {
        std::vector<unsigned char> texels;
        // Writes four bytes per texel, alpha last. Channels must lie in 0 to 1, and adding 0.5
        // rounds to the nearest byte: 0.25 gives 63.75, stored as 64. Byte rounds the same way, so
        // input and expected colours agree exactly.
        for (int i = 0; i < kSize * kSize; ++i)
            for (float c : {r, g, b, 1.0f}) texels.push_back(static_cast<unsigned char>(c * 255 + 0.5f));
        texture.CopyFromDataRGBA(texels.data(), kSize, kSize);
    }
    static GLTest::Rgba Byte(float r, float g, float b) {
        auto byte = [](float c) { return static_cast<unsigned char>(c * 255 + 0.5f); };
        return {byte(r), byte(g), byte(b), 255};
    }
};

TEST_F(ExposureTest, TheDefaultsPassEveryTexelUnchangedInBothBlendModes) {
    Exposure_cls exposure;
    exposure.Initialize(nullptr, true);
    ASSERT_TRUE(exposure.mbShaderReady);
    ASSERT_TRUE(exposure.IsDefault());
    std::vector<unsigned char> texels(4 * kSize * kSize);
    std::srand(7);
    // The fixed seed repeats the same colours on each run. Every fourth byte is alpha and stays at
    // 255, because the blending in Draw would darken a texel with a lower alpha and the exact
    // comparison would fail.
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = (i % 4 == 3) ? 255 : static_cast<unsigned char>(std::rand() % 256);
    GLTexture_cls texture;
    texture.CopyFromDataRGBA(texels.data(), kSize, kSize);
    const GLTest::Image original = GLTest::ReadTexture(texture.mTexture);
    // The object's alpha stays as constructed, so mode 1 must also pass the texels through when no
    // sub-step alpha has been set.
    for (int mode : {0, 1}) {
        exposure.mBlendMode = mode;
        const GLTest::Image drawn = Draw(exposure, texture);
        EXPECT_EQ(drawn.mPixels, original.mPixels) << "blend mode " << mode;
    }
}

TEST_F(ExposureTest, EachSettingAdjustsTheColour) {
    Exposure_cls exposure;
    exposure.Initialize(nullptr, true);
    ASSERT_TRUE(exposure.mbShaderReady);
    // Levels stretch low..high to 0..1: with 0.2 and 0.6, 0.4 becomes 0.2 / 0.4 = 0.5, while 0.1
    // and 0.9 clamp to 0 and 1. Gamma is applied as the power 1/gamma, so 0.25 becomes 0.5 at
    // gamma 2. Saturation keeps the largest channel: -100 lifts the others to 0.8, and 100 doubles
    // their distance from it, so 0.6 falls to 0.4 and 0.4 to 0.
    struct Case {
        const char* what;
        double low, high;
        float gamma;
        int hue, saturation;
        float in[3];
        GLTest::Rgba out;
    } const cases[] = {
        {"levels 0 .. 0.5 double", 0, 0.5, 1, 0, 0, {0.2f, 0.4f, 0.1f}, Byte(0.4f, 0.8f, 0.2f)},
        {"levels clamp", 0.2, 0.6, 1, 0, 0, {0.1f, 0.4f, 0.9f}, Byte(0.0f, 0.5f, 1.0f)},
        {"gamma 2 brightens", 0, 1, 2, 0, 0, {0.25f, 0.25f, 1.0f}, Byte(0.5f, 0.5f, 1.0f)},
        {"saturation -100 is grey", 0, 1, 1, 0, -100, {0.8f, 0.4f, 0.2f}, Byte(0.8f, 0.8f, 0.8f)},
        {"saturation 100 doubles", 0, 1, 1, 0, 100, {0.8f, 0.6f, 0.4f}, Byte(0.8f, 0.4f, 0.0f)},
        {"hue 120 turns red to green", 0, 1, 1, 120, 0, {1, 0, 0}, Byte(0, 1, 0)},
        {"hue -120 turns red to blue", 0, 1, 1, -120, 0, {1, 0, 0}, Byte(0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One object serves all the cases, so each case sets all five values; otherwise a setting
        // would carry over into the next.
        exposure.mCExposureLevel.mValue[0] = c.low;
        exposure.mCExposureLevel.mValue[1] = c.high;
        exposure.mCExposureGamma.mValue = c.gamma;
        exposure.mCExposureHueOffset.mValue = c.hue;
        exposure.mCExposureSaturation.mValue = c.saturation;
        GLTexture_cls texture;
        Fill(texture, c.in[0], c.in[1], c.in[2]);
        EXPECT_TRUE(Draw(exposure, texture).Near(kSize / 2, kSize / 2, c.out, 2));
    }
}

TEST_F(ExposureTest, MotionBlurSubStepsAddUpToTheFrame) {
    Exposure_cls exposure;
    exposure.Initialize(nullptr, true);
    ASSERT_TRUE(exposure.mbShaderReady);
    GLTexture_cls texture;
    Fill(texture, 0.4f, 0.6f, 0.8f);
    // Four sub-steps: alpha is the square root of 1/4.
    exposure.mBlendMode = 1;
    // Alpha has to count twice, once in the program's colour and once in the blending, so each
    // pass adds a quarter: 0.4 * 0.5 * 0.5 = 0.1, and four passes give 0.4 again. The target depth
    // of 16 keeps rounding small, since in 8 bits 0.1 is 25.5 and that error would add up over
    // four passes.
    exposure.mAlpha = 0.5f;
    const GLTest::Image image = Draw(exposure, texture, 16, 4);
    EXPECT_TRUE(image.Near(kSize / 2, kSize / 2, Byte(0.4f, 0.6f, 0.8f), 2));
}

TEST_F(ExposureTest, AProgramThatCannotBeBuiltLeavesImagesUnadjusted) {
    TestSupport::TempDir dir;
    std::ofstream(dir.File("broken.frag")) << "#version 120\nvoid main() { gl_FragColor = x; }\n";
    struct Case {
        const char* what;
        bool available;
        std::string fragment;
        // The number of message boxes expected: only the source that fails to compile reports
        // itself, while the other two cases stay silent.
        size_t boxes;
    } const cases[] = {
        {"no shading language", false, "GL/exposure.frag", 0},
        {"missing file", true, dir.File("none.frag"), 0},
        {"compile error (the fallback knows no image)", true, dir.File("broken.frag"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is declared before the answerer whose lambda refers to it, so it is destroyed
        // after it. Both are new in each case, so the count starts at zero, and the answerer must
        // exist before Initialize can raise a box.
        std::vector<wxString> boxes;
        ScopedMsgBoxAnswerer_cls answer([&](const MsgBoxRequest_cls& r) {
            boxes.push_back(r.mStrMessage);
            return wxID_OK;
        });
        Exposure_cls exposure;
        exposure.mStrFragmentFile = wxString::FromUTF8(c.fragment.c_str());
        exposure.Initialize(nullptr, c.available);
        EXPECT_FALSE(exposure.mbShaderReady);
        EXPECT_EQ(boxes.size(), c.boxes);
        // A setting far from its default makes a wrongly applied adjustment visible: at -100, pure
        // red would turn white.
        exposure.mCExposureSaturation.mValue = -100;
        exposure.Begin();
        // The start value of -1 keeps a query that writes nothing from passing as "no program
        // bound".
        GLint current = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        EXPECT_EQ(current, 0);
        exposure.End();
        GLTexture_cls texture;
        Fill(texture, 1, 0, 0);
        EXPECT_TRUE(Draw(exposure, texture).Near(kSize / 2, kSize / 2, Byte(1, 0, 0), 0));
    }
}

}  // namespace
