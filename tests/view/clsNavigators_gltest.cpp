// The orientation gizmo rendered for a camera, and the manipulator buttons
// loaded from their icons and drawn with the active one bright.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include <wx/image.h>

#include "support/GLTestSupport.h"
#include "view/clsCone.h"
#include "view/clsNavigators.h"
#include "view/clsPositionAndDirection.h"

using GLTest::Rgba;

namespace {

class Navigator : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The cone list of the gizmo is built in the test context (lists of
        // views of earlier tests live in theirs) and given back afterwards.
        ASSERT_TRUE(GLTest::MakeCurrent());
        msSavedConeList = Cone_cls::mDList;
        msSavedConeBuilt = Cone_cls::mbInitialized;
        Cone_cls::mbInitialized = false;
    }
    static void TearDownTestSuite() {
        Cone_cls::mDList = msSavedConeList;
        Cone_cls::mbInitialized = msSavedConeBuilt;
    }
    void SetUp() override {
        ASSERT_TRUE(GLTest::MakeCurrent());
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        for (GLButton_cls* b : {&Navigators_cls::msCGLBTNScale, &Navigators_cls::msCGLBTNRot,
                                &Navigators_cls::msCGLBTNTrans})
            mSaved.push_back(*b);
        mSavedMode = Navigators_cls::msManipulatorMode;
    }
    void TearDown() override {
        Navigators_cls::msCGLBTNScale = mSaved[0];
        Navigators_cls::msCGLBTNRot = mSaved[1];
        Navigators_cls::msCGLBTNTrans = mSaved[2];
        Navigators_cls::msManipulatorMode = mSavedMode;
    }
    static int msSavedConeList;
    static bool msSavedConeBuilt;
    std::vector<GLButton_cls> mSaved;
    int mSavedMode = 0;
};
int Navigator::msSavedConeList = 0;
bool Navigator::msSavedConeBuilt = false;

// Pixels of the image in a rectangle (x0 <= x < x1, y0 <= y < y1) that the
// test accepts.
int CountIn(const GLTest::Image& image, int x0, int y0, int x1, int y1,
            bool (*test)(Rgba)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(image.At(x, y)) ? 1 : 0;
    return n;
}
bool Red(Rgba c) { return c.a > 200 && c.r > 200 && c.g < 80 && c.b < 80; }
bool Green(Rgba c) { return c.a > 200 && c.g > 200 && c.r < 80 && c.b < 80; }
bool Blue(Rgba c) { return c.a > 200 && c.b > 200 && c.r < 80 && c.g < 80; }

}  // namespace

TEST_F(Navigator, TheGizmoShowsTheAxesInTheCamerasOrientationOnTransparency) {
    Navigators_cls navigator(nullptr);
    EXPECT_EQ(navigator.mpCFBO, nullptr);
    // Looking along -z with up +y, from anywhere: x right, y up, z at us.
    const PositionAndDirection_cls camera(40, -7, 3, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    navigator.MakeImage(camera);
    ASSERT_NE(navigator.mpCFBO, nullptr);
    FBO_cls* buffer = navigator.mpCFBO;
    const GLTest::Image image = GLTest::ReadTexture(buffer->mTexture);
    ASSERT_EQ(image.Width(), 256);

    // The axes start left of and below the centre (the gizmo is shifted by
    // -0.25 on every axis).
    EXPECT_GT(CountIn(image, 170, 60, 256, 120, Red), 100) << "red to the right";
    EXPECT_EQ(CountIn(image, 0, 0, 60, 256, Red), 0);
    EXPECT_GT(CountIn(image, 60, 170, 120, 256, Green), 100) << "green up";
    EXPECT_EQ(CountIn(image, 0, 0, 256, 60, Green), 0);
    EXPECT_GT(CountIn(image, 60, 60, 120, 120, Blue), 50) << "blue towards the viewer";
    EXPECT_EQ(CountIn(image, 150, 150, 256, 256, Blue), 0);
    EXPECT_TRUE(image.Near(250, 250, GLTest::kClear, 0)) << "transparent around";

    navigator.MakeImage(camera);
    EXPECT_EQ(navigator.mpCFBO, buffer) << "later images reuse the buffer";
}

TEST_F(Navigator, ButtonsTakeTheirIconsSizeAndTheActiveOneIsDrawnBright) {
    Navigators_cls::InitializeStaticMembers();
    for (const GLButton_cls* b : {&Navigators_cls::msCGLBTNScale, &Navigators_cls::msCGLBTNRot,
                                  &Navigators_cls::msCGLBTNTrans}) {
        EXPECT_EQ(b->mWidth, 22);
        EXPECT_EQ(b->mHeight, 22);
        EXPECT_NE(b->mTexture, 0u);
    }
    GLButton_cls missing(GLButton_cls::ANCHOR_LEFT, 4, 4);
    missing.MakeTextureFromImage("ICONS/NoSuchIcon.png");
    EXPECT_EQ(missing.mWidth, 0);
    EXPECT_EQ(missing.mHeight, 0);

    Navigators_cls::TranslationMode();
    GLTest::Offscreen target(100, 100);
    const GLTest::Image image = target.Render([] { Navigators_cls::DrawButton(100, 100); });
    auto brightest = [&](int y0) {
        int best = 0;
        for (int y = y0; y < y0 + 22; ++y)
            for (int x = 4; x < 26; ++x) {
                const Rgba c = image.At(x, y);
                if (c.a > 0) best = std::max(best, static_cast<int>(c.r));
            }
        return best;
    };
    EXPECT_GT(brightest(52), 200) << "translate, active";
    EXPECT_LT(brightest(4), 100) << "scale, inactive";
    EXPECT_LT(brightest(28), 100) << "rotate, inactive";
    EXPECT_EQ(image.At(60, 60), GLTest::kClear);
}
