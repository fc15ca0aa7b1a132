// Gathering four faces into a fisheye circle and a panorama band, at the
// pixel: where each face lands, what the masks leave, and the display lists
// that follow the angle.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "support/GLTestSupport.h"
#include "view/clsFBO.h"
#include "view/clsFishEye.h"
#include "view/clsStereoGram.h"

using GLTest::Rgba;

namespace {

constexpr Rgba kFace[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                           {255, 255, 255, 255}};
constexpr Rgba kOutside{51, 51, 51, 255};  // the target's clear colour

class Gathers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GLTest::MakeCurrent());
        mFishEye.MakeFishEyePrepare(64, 48, 32, 8, 4);
        for (int i = 0; i < 4; ++i) {
            FBO_cls* face = mFishEye.mApCFBO[i];
            ASSERT_NE(face, nullptr);
            face->MakeFBO(false);
            face->Begin(true, false);
            glClearColor(kFace[i].r / 255.0f, kFace[i].g / 255.0f, kFace[i].b / 255.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            FBO_cls::End();
        }
    }
    void TearDown() override {
        EXPECT_TRUE(FBO_cls::msVpCStack.empty());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    GLTest::Image Gather(bool panorama, double angle, int size = 128,
                         StereoGram_cls* stereo = nullptr) {
        GLTest::Offscreen target(size, size);
        return target.Render([&] {
            glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
            if (panorama)
                mFishEye.GatherCylinder(angle, false, size, size, stereo, 0);
            else
                mFishEye.GatherFishEye(angle, false, size, size, stereo, 0);
        });
    }

    FishEye_cls mFishEye;
};

TEST_F(Gathers, AFisheyeOfOneEightyDegreesFillsTheCircleWithItsFaces) {
    const GLTest::Image image = Gather(false, 180);
    // Front halves left and right, top and bottom above and below.
    EXPECT_TRUE(image.Near(40, 64, kFace[0]));
    EXPECT_TRUE(image.Near(88, 64, kFace[1]));
    EXPECT_TRUE(image.Near(64, 110, kFace[2]));
    EXPECT_TRUE(image.Near(64, 18, kFace[3]));
    // Outside the circle of radius 64 the target keeps its clear colour.
    for (auto xy : {std::pair<int, int>{1, 1}, {126, 126}, {1, 126}, {126, 1}, {8, 8}})
        EXPECT_TRUE(image.Near(xy, kOutside)) << xy.first << "," << xy.second;
    // Just inside the rim on the horizon: the side of the front faces.
    EXPECT_TRUE(image.Near(3, 64, kFace[0]));
    EXPECT_TRUE(image.Near(124, 64, kFace[1]));
    EXPECT_EQ(mFishEye.mListAngle, 180);
}

TEST_F(Gathers, WiderFisheyesLeaveWhatNoFaceSeesTransparentAndRebuildTheirLists) {
    const GLTest::Image wide = Gather(false, 240);
    EXPECT_EQ(mFishEye.mListAngle, 240);
    // Beside the viewer (more than 90 degrees off the line of sight, to
    // the left and right) no face looks: transparent black inside the
    // circle, the clear colour outside.
    EXPECT_TRUE(wide.Near(6, 64, GLTest::kClear));
    EXPECT_TRUE(wide.Near(121, 64, GLTest::kClear));
    EXPECT_TRUE(wide.Near(1, 1, kOutside));
    // The top face reaches behind: it is still seen above.
    EXPECT_TRUE(wide.Near(64, 122, kFace[2]));

    // A narrower angle brings the faces closer to the centre's colours.
    const GLTest::Image narrow = Gather(false, 120);
    EXPECT_EQ(mFishEye.mListAngle, 120);
    EXPECT_TRUE(narrow.Near(3, 64, kFace[0]));
    EXPECT_TRUE(narrow.Near(64, 124, kFace[2]));
    const GLuint lists = mFishEye.mADList[0];
    Gather(false, 120);
    EXPECT_EQ(mFishEye.mADList[0], lists);  // kept for the same angle
}

TEST_F(Gathers, APanoramaOfOneEightyDegreesShowsTheFullCircleInItsBand) {
    const GLTest::Image image = Gather(true, 180);
    // Face 0 left of the centre, face 1 right of it, 2 and 3 further out.
    EXPECT_TRUE(image.Near(48, 64, kFace[0]));
    EXPECT_TRUE(image.Near(80, 64, kFace[1]));
    EXPECT_TRUE(image.Near(16, 64, kFace[2]));
    EXPECT_TRUE(image.Near(112, 64, kFace[3]));
    EXPECT_TRUE(image.Near(1, 64, kFace[2]));
    EXPECT_TRUE(image.Near(126, 64, kFace[3]));
    // The band spans +-35.28 degrees: 0.098 of the height each way.
    for (int x : {16, 48, 80, 112}) {
        EXPECT_TRUE(image.Near(x, 64 + 10, image.At(x, 64))) << x;
        EXPECT_TRUE(image.Near(x, 64 - 10, image.At(x, 64))) << x;
        EXPECT_TRUE(image.Near(x, 64 + 15, kOutside)) << x;
        EXPECT_TRUE(image.Near(x, 64 - 15, kOutside)) << x;
    }
    // A narrower panorama shows less of the circle: the rear faces leave.
    const GLTest::Image narrow = Gather(true, 90);
    EXPECT_TRUE(narrow.Near(16, 64, kFace[0]));
    EXPECT_TRUE(narrow.Near(112, 64, kFace[1]));
}

TEST_F(Gathers, TheGathersWriteOnlyTheChannelsOfTheirEye) {
    StereoGram_cls stereo(nullptr, "");
    stereo.mCCameraSetting.mValue = StereoGram_cls::CAMERA_OFF_AXIS;
    stereo.mCOutputType.mValue = StereoGram_cls::OUTPUT_RED_CYAN;
    for (bool panorama : {false, true}) {
        SCOPED_TRACE(panorama);
        // Buffer 0 of a red-cyan pair keeps only red (the mask's inside is
        // transparent black first): the white face shows red, the green one
        // black; outside the mask the target keeps its clear colour.
        const GLTest::Image image = Gather(panorama, 180, 128, &stereo);
        EXPECT_TRUE(image.Near(panorama ? 112 : 64, panorama ? 64 : 18, {255, 0, 0, 255}));
        EXPECT_TRUE(image.Near(panorama ? 80 : 88, 64, {0, 0, 0, 255}));
        EXPECT_TRUE(image.Near(1, 1, kOutside));
    }
}

}  // namespace
