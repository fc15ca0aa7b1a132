// The background filter drawn in a real GL context, seen from its centre
// through a perspective camera: the star field (rebuilt only when its
// number or sizes change, brightness as passes), the fisheye dome with its
// two hemispheres and their orientation, images following their paths, the
// spherical image, the colour sky in both colour-map modes following the
// curve, and a disabled or dark filter drawing nothing.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include <wx/image.h>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "filter/clsFilterBG.h"
#include "filter/clsFilterCtrl.h"
#include "render/clsColorCurve.h"
#include "support/GLTestSupport.h"
#include "support/TempDir.h"

using GLTest::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr int kSize = 64;

class BackgroundGL : public ParamTest::Fixture {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(GLTest::MakeCurrent());
        GLTest::SuiteSphere::Install();
    }
    static void TearDownTestSuite() { GLTest::SuiteSphere::Restore(); }
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        ASSERT_TRUE(GLTest::MakeCurrent());
        mpBG = static_cast<FilterBG_cls*>(mList.AddFilter(FILTER_BG, -1, nullptr, nullptr, nullptr, nullptr));
        mpData = mpBG->GetPCBGData();
        mpData->SetInitValueScale(1, 1, 1);  // as the Filter menu adds it
    }
    void TearDown() override {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        mList.ClearFilters();  // its lists and textures go while the context is current
        ParamTest::Fixture::TearDown();
    }

    // The filter as a view draws it, from the origin towards azimuth and
    // elevation (degrees) with a 60-degree field of view.
    GLTest::Image Look(double azimuth, double elevation) {
        return mTarget.Render([&] {
            glPushAttrib(GL_ALL_ATTRIB_BITS);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            gluPerspective(60, 1, 0.5, 5000);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            const double a = azimuth * M_PI / 180, e = elevation * M_PI / 180;
            const double d[3] = {std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
            const bool pole = std::fabs(elevation) > 89;
            gluLookAt(0, 0, 0, d[0], d[1], d[2], pole ? 1 : 0, 0, pole ? 0 : 1);
            GLint depth = 0;
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
            mpBG->GLDraw(0);
            GLint after = 0;
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
            EXPECT_EQ(after, depth) << "the matrix is restored";
            EXPECT_FALSE(glIsEnabled(GL_BLEND));
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
            glPopAttrib();
        });
    }
    static int Brightness(const GLTest::Image& image) {
        int sum = 0;
        for (const Rgba& c : image.mPixels) sum += c.r + c.g + c.b;
        return sum;
    }
    // A PNG of two halves, the top rows one colour and the bottom rows another.
    wxString Picture(const std::string& name, Rgba top, Rgba bottom) {
        wxImage image(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const Rgba& c = y < 16 ? top : bottom;
                image.SetRGB(x, y, c.r, c.g, c.b);
            }
        const wxString path = mDir.WxFile(name);
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
        return path;
    }

    TestSupport::TempDir mDir;
    GLTest::Offscreen mTarget{kSize, kSize};
    FilterCtrl_cls mList{nullptr, 2};
    FilterBG_cls* mpBG = nullptr;
    FilterBGData_cls* mpData = nullptr;
};

TEST_F(BackgroundGL, TheStarFieldIsRebuiltOnlyForNewNumbersOrSizes) {
    mpData->mCBGStarNumber.mValue = 300;
    mpData->mCBGScale.mValue = 10;
    mpData->mCStarScale.mValue = 2;
    const GLTest::Image first = Look(0, 0);
    ASSERT_GT(first.CountDrawn(), 0);
    ASSERT_NE(mpBG->mListStar, 0u);
    const unsigned list = mpBG->mListStar;

    // Empty the list by hand: a draw that does not rebuild it shows nothing.
    glNewList(list, GL_COMPILE);
    glEndList();
    mpData->mCBGBrightness.mValue = 2;
    EXPECT_EQ(Look(0, 0).CountDrawn(), 0) << "brightness alone does not rebuild the stars";
    mpData->mCBGStarNumber.mValue = 301;
    EXPECT_GT(Look(0, 0).CountDrawn(), 0) << "a new number rebuilds";
    EXPECT_EQ(mpBG->mListStar, list) << "into the same list";
    glNewList(list, GL_COMPILE);
    glEndList();
    mpData->mCStarScale.mValue = 2.5f;
    EXPECT_GT(Look(0, 0).CountDrawn(), 0) << "a new star size rebuilds";
    glNewList(list, GL_COMPILE);
    glEndList();
    mpData->mCBGScale.mValue = 12;
    EXPECT_GT(Look(0, 0).CountDrawn(), 0) << "a new radius rebuilds";

    // The same settings again give the same field; more passes add light.
    mpData->mCBGStarNumber.mValue = 300;
    mpData->mCBGScale.mValue = 10;
    mpData->mCStarScale.mValue = 2;
    mpData->mCBGBrightness.mValue = 1;
    const GLTest::Image again = Look(0, 0);
    EXPECT_EQ(again.mPixels, first.mPixels);
    mpData->mCBGBrightness.mValue = 1.5f;  // two passes (the cores are white already)
    EXPECT_GT(Brightness(Look(0, 0)), Brightness(again) * 11 / 10);
}

TEST_F(BackgroundGL, TheFisheyeDomeShowsImageAAboveAndImageBBelow) {
    mpData->mCBGType.mValue = 1;
    const wxString red = Picture("red.png", kRed, kRed);
    mpData->mCBGTextureA.mStrItem = red;
    mpData->mCBGTextureB.mStrItem = Picture("blue.png", kBlue, kBlue);
    EXPECT_TRUE(Look(0, 90).Near(kSize / 2, kSize / 2, kRed, 3)) << "the zenith";
    EXPECT_TRUE(Look(0, -90).Near(kSize / 2, kSize / 2, kBlue, 3)) << "the nadir";
    const GLTest::Image horizon = Look(0, 0);
    EXPECT_TRUE(horizon.Near(kSize / 2, kSize - 8, kRed, 3));
    EXPECT_TRUE(horizon.Near(kSize / 2, 8, kBlue, 3));

    // "NONE" takes the upper hemisphere away at the next draw; the same
    // path again brings it back.
    mpData->mCBGTextureA.mStrItem = "NONE";
    EXPECT_TRUE(Look(0, 90).Near(kSize / 2, kSize / 2, GLTest::kClear)) << "no image A";
    EXPECT_TRUE(Look(0, -90).Near(kSize / 2, kSize / 2, kBlue, 3));
    mpData->mCBGTextureA.mStrItem = red;
    EXPECT_TRUE(Look(0, 90).Near(kSize / 2, kSize / 2, kRed, 3));
    // A file that does not load keeps the image there was.
    mpData->mCBGTextureA.mStrItem = mDir.WxFile("missing.png");
    EXPECT_TRUE(Look(0, 90).Near(kSize / 2, kSize / 2, kRed, 3));

    // Orientation: the image's right edge lies towards +x, its top edge
    // towards -y, its bottom edge towards +y (as in the POV-Ray dome).
    mpData->mCBGTextureA.mStrItem = Picture("halves.png", kGreen, kRed);
    EXPECT_TRUE(Look(90, 45).Near(kSize / 2, kSize / 2, kRed, 3)) << "+y";
    EXPECT_TRUE(Look(-90, 45).Near(kSize / 2, kSize / 2, kGreen, 3)) << "-y";
    // The filter's rotation turns the dome.
    mpData->SetInitValueRot(0, 0, 180);
    EXPECT_TRUE(Look(90, 45).Near(kSize / 2, kSize / 2, kGreen, 3)) << "turned half round";
}

TEST_F(BackgroundGL, TheSphericalImageWrapsImageAAloneAroundTheCentre) {
    mpData->mCBGType.mValue = 1;
    mpData->mCBGMappingType.mValue = 1;
    mpData->mCBGTextureA.mStrItem = Picture("halves.png", kGreen, kRed);
    mpData->mCBGTextureB.mStrItem = Picture("blue.png", kBlue, kBlue);
    for (double azimuth : {0.0, 90.0, 200.0}) {
        EXPECT_TRUE(Look(azimuth, 60).Near(kSize / 2, kSize / 2, kGreen, 3)) << "the top of the image, up";
        EXPECT_TRUE(Look(azimuth, -60).Near(kSize / 2, kSize / 2, kRed, 3)) << "its bottom, down";
    }
    const GLTest::Image down = Look(0, -90);
    EXPECT_EQ(down.Count([](Rgba c) { return c.b > 100; }), 0) << "image B plays no part";
}

TEST_F(BackgroundGL, TheColourSkyFollowsTheCurveAndTheColourMap) {
    mpData->mCBGType.mValue = 2;
    ColorCurve_cls* curve = mpData->GetPCBGColor();
    // The curve off: its constant colour all round.
    const Rgba constant{25, 76, 127, 255};
    for (double elevation : {-80.0, 0.0, 80.0}) EXPECT_TRUE(Look(0, elevation).Near(kSize / 2, kSize / 2, constant, 3));
    curve->mCConstantColor.mValue[0] = 1.0f;
    EXPECT_TRUE(Look(0, 0).Near(kSize / 2, kSize / 2, {255, 76, 127, 255}, 3)) << "a new constant colour";

    // The curve on: its colours at 0 and 1 of the axis.
    curve->mCUseColorCurve.mValue = true;
    const unsigned char* table = curve->GetPNewClrMap(256, 0);
    const Rgba at0{table[0], table[1], table[2], 255};
    const Rgba at1{table[4 * 255], table[4 * 255 + 1], table[4 * 255 + 2], 255};
    delete[] table;
    ASSERT_FALSE(at0 == at1);
    // Mode 1: horizon 0, both poles 1.
    EXPECT_TRUE(Look(0, 0).Near(kSize / 2, kSize / 2, at0, 8));
    EXPECT_TRUE(Look(0, 90).Near(kSize / 2, kSize / 2, at1, 8));
    EXPECT_TRUE(Look(0, -90).Near(kSize / 2, kSize / 2, at1, 8));
    // Mode 0: bottom pole 0, top pole 1.
    mpData->mCBGColorMap.mValue = 0;
    EXPECT_TRUE(Look(0, -90).Near(kSize / 2, kSize / 2, at0, 8));
    EXPECT_TRUE(Look(0, 90).Near(kSize / 2, kSize / 2, at1, 8));

    // A key edit of the curve shows at the next draw.
    std::vector<double> top = curve->mpCParamGroup->GetInterpolatedValue(1, 0, false);
    top[0] = 0;
    top[1] = 0;
    top[2] = 1;
    curve->mpCParamGroup->SetKeyFrame(top.data(), true, 1);
    EXPECT_TRUE(Look(0, 90).Near(kSize / 2, kSize / 2, kBlue, 8));
}

TEST_F(BackgroundGL, DisabledOrDarkBackdropsDrawNothing) {
    mpData->mCBGTextureA.mStrItem = Picture("red.png", kRed, kRed);
    mpData->mCBGStarNumber.mValue = 300;
    mpData->mCBGScale.mValue = 10;
    struct Case {
        unsigned type, mapping;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{1, 1}, Case{2, 0}, Case{3, 0}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " mapping " << c.mapping);
        mpData->mCBGType.mValue = c.type;
        mpData->mCBGMappingType.mValue = c.mapping;
        mpData->mCBGBrightness.mValue = 1;
        mpData->mCFilterValid.mValue = true;
        const bool drawn = Look(0, 45).CountDrawn() + Look(0, -45).CountDrawn() > 0;
        EXPECT_EQ(drawn, c.type <= 2) << "enabled";
        mpData->mCFilterValid.mValue = false;
        EXPECT_EQ(Look(0, 45).CountDrawn(), 0) << "disabled";
        mpData->mCFilterValid.mValue = true;
        for (float dark : {0.0f, -1.0f}) {
            mpData->mCBGBrightness.mValue = dark;
            EXPECT_EQ(Look(0, 45).CountDrawn(), 0) << "brightness " << dark;
        }
    }
}

}  // namespace
