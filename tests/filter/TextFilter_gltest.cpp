// The text filter in a real GL context, driven as the views drive it: the
// label drawn at its place, one unit high per line, in the material colour
// from the ambient light, turned to the camera when asked, skipped in the
// copy passes; its texture made at the first draw and again only after the
// text or the font changed; and its POV-Ray union rendered by the real
// renderer in its font, where the views put the label.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterText.h"
#include "gui/clsFontProvider.h"
#include "scene/PovRayTestSupport.h"
#include "support/GLTestSupport.h"
#include "view/clsPositionAndDirection.h"

using GLTest::Rgba;

namespace {

constexpr int kSize = 160;  // pixels over -2 .. 2 in both directions

// World coordinates of the drawn pixels' bounding box.
struct Box {
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    bool Empty() const { return left > right; }
    void Add(double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "x " << b.left << " .. " << b.right << ", y " << b.bottom << " .. " << b.top;
}

double ToWorld(int pixel) { return (pixel + 0.5) / kSize * 4.0 - 2.0; }

Box DrawnBox(const GLTest::Image& image) {
    Box box;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.At(x, y).a > 64) box.Add(ToWorld(x), ToWorld(y));
    return box;
}

class TextFilterGL : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        ASSERT_TRUE(GLTest::MakeCurrent());
        mSavedFonts = FontProvider_cls::msVCFontFile;
        FontProvider_cls::msVCFontFile.clear();
        FontProvider_cls::ReadFontList("Resource/FontList.txt");
        ASSERT_FALSE(FontProvider_cls::msVCFontFile.empty());
        mpTarget = std::make_unique<GLTest::Offscreen>(kSize, kSize);
        mpTarget->SetOrtho(-2, 2, -2, 2);
        mpText = static_cast<FilterText_cls*>(mList.AddFilter(FILTER_TEXT, -1, nullptr, nullptr, nullptr, nullptr));
        mpData = mpText->GetPCTextData();
        ParamCommandsOff_cls quiet;
        mpData->SetInitValueScale(1, 1, 1);
        mpData->mCFontDesc.mStrItem = "DejaVu Sans 40";
    }
    void TearDown() override {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        mList.ClearFilters();  // the texture goes while the context is current
        FontProvider_cls::msVCFontFile = mSavedFonts;
        ParamTest::Fixture::TearDown();
    }
    // The object passes of the views, with a full ambient light.
    GLTest::Image Draw(bool copyPass = false) {
        return mpTarget->Render([&] {
            const float ambient[4] = {1, 1, 1, 1};
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
            mList.GLDrawRealObject(0, 0.0, 0, copyPass, mCamera);
        });
    }
    void Key(ParamGroup_cls* group, double x, double y, double z) {
        const double v[3] = {x, y, z};
        ParamCommandsOff_cls quiet;
        group->SetKeyFrame(v, true, -1);
    }
    double Aspect() const { return static_cast<double>(mpText->mTextureWidth) / mpText->mTextureHeight; }

    FilterCtrl_cls mList{nullptr, 1};
    FilterText_cls* mpText = nullptr;
    FilterTextData_cls* mpData = nullptr;
    std::vector<FontFile_cls> mSavedFonts;
    PositionAndDirection_cls mCamera{0, 0, 10, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0};
    std::unique_ptr<GLTest::Offscreen> mpTarget;
};

TEST_F(TextFilterGL, TheLabelShowsAtItsPlaceOneUnitHighPerLine) {
    GLTest::Image image = Draw();
    ASSERT_GT(mpText->mTextureWidth, 0);
    const double half = Aspect() / 2;
    Box box = DrawnBox(image);
    ASSERT_FALSE(box.Empty());
    // Inside the cell of one line, centred on the origin, filling most of it.
    EXPECT_GE(box.left, -half - 0.03) << box;
    EXPECT_LE(box.right, half + 0.03) << box;
    EXPECT_GE(box.bottom, -0.53) << box;
    EXPECT_LE(box.top, 0.53) << box;
    EXPECT_GT(box.right - box.left, 1.6 * half) << box;
    EXPECT_GT(box.top - box.bottom, 0.5) << box;
    // The ambient colour (0.5, 0.5, 0.5) where the letters are solid.
    EXPECT_GT(image.CountNear({128, 128, 128, 255}, 3), 50);
    EXPECT_EQ(image.Count([](Rgba c) { return c.r > 131 || c.r != c.b; }), 0) << "no other colour";

    // Moved to (1, 1) and scaled by 0.5: a half-unit line there.
    Key(mpData->mpCTrans, 1, 1, 0);
    Key(mpData->mpCScale, 0.5, 0.5, 0.5);
    const Box moved = DrawnBox(Draw());
    EXPECT_NEAR((moved.left + moved.right) / 2, 1 + (box.left + box.right) / 4, 0.05) << moved;
    EXPECT_NEAR(moved.top - moved.bottom, (box.top - box.bottom) / 2, 0.05) << moved;
    Key(mpData->mpCTrans, 0, 0, 0);
    Key(mpData->mpCScale, 1, 1, 1);

    // Two lines: two units high, the first on top; the descent measured on
    // one line, so the same as for one line.
    const float oneLine = mpText->mDescentRatio;
    EXPECT_GT(oneLine, 0.05f);
    EXPECT_LT(oneLine, 0.4f);
    mpData->mCTextText.mStrItem = "Text\nx";
    image = Draw();
    EXPECT_NEAR(mpText->mDescentRatio, oneLine, 0.01);
    box = DrawnBox(image);
    EXPECT_GE(box.bottom, -1.03) << box;
    EXPECT_LE(box.top, 1.03) << box;
    EXPECT_LT(box.bottom, -0.6) << "the second line";
    EXPECT_GT(box.top, 0.6) << "the first line";
    // "T" stands in the first line only: the left end of the upper half
    // reaches further than that of the lower half ("x" is short).
    Box upper, lower;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (image.At(x, y).a > 64) (ToWorld(y) > 0 ? upper : lower).Add(ToWorld(x), ToWorld(y));
    EXPECT_GT(upper.right - upper.left, 1.5 * (lower.right - lower.left)) << upper << " / " << lower;
}

TEST_F(TextFilterGL, TheLabelTurnsToTheCameraWhenAsked) {
    // A camera on +x looking back along -x: the label stands in the y-z
    // plane, edge-on to the test's view along z.
    const PositionAndDirection_cls side(10, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 1, 0);
    mCamera = side;
    EXPECT_EQ(Draw().CountDrawn(), 0);
    const Direction_cls& d = mpData->mCPosDir.mCDirection;
    EXPECT_DOUBLE_EQ(d.mAFront[1], 1.0) << "along the camera's side";
    EXPECT_DOUBLE_EQ(d.mAUp[0], 1.0) << "towards the camera";
    // The POV-Ray placement is the one last drawn.
    wxString pov;
    mpText->GetStrPovRealText(pov, 0.0, false, "", mCamera);
    pov.Replace("-0.0000", "0.0000");
    EXPECT_NE(pov.Find("\tmatrix <\n\t\t0.0000,1.0000,0.0000,\n\t\t0.0000,0.0000,1.0000,\n\t\t1.0000,0.0000,0.0000,\n"),
              wxNOT_FOUND)
        << pov;
    // Not asked: the label keeps its own (unturned) placement.
    mpData->mCTextFaceCamera.mValue = false;
    const GLTest::Image unturned = Draw();
    EXPECT_GT(unturned.CountDrawn(), 100);
    // Asked, with a camera looking along -z: the same picture as unturned.
    mpData->mCTextFaceCamera.mValue = true;
    mCamera = PositionAndDirection_cls(0, 0, 10, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    EXPECT_EQ(Draw().mPixels, unturned.mPixels);
}

TEST_F(TextFilterGL, TheTextureIsMadeAtTheFirstDrawAndAfterChangesOnly) {
    EXPECT_EQ(mpText->mTextureWidth, 0) << "never drawn";
    EXPECT_EQ(mpText->mCTextTexture.mTexture, 0u);
    Draw();
    ASSERT_NE(mpText->mCTextTexture.mTexture, 0u);
    EXPECT_EQ(mpText->mCachedText, "Text");
    EXPECT_EQ(mpText->mCachedFont, "DejaVu Sans 40");
    const int width = mpText->mTextureWidth;
    const int height = mpText->mTextureHeight;
    EXPECT_GT(width, height);
    // Drawn again unchanged: not made again (the size stays as marked).
    mpText->mTextureWidth = 7;
    Draw();
    EXPECT_EQ(mpText->mTextureWidth, 7);
    // Only the font changed: made again at the next draw, larger.
    mpData->mCFontDesc.mStrItem = "DejaVu Serif 60";
    Draw();
    EXPECT_GT(mpText->mTextureHeight, height);
    EXPECT_EQ(mpText->mCachedFont, "DejaVu Serif 60");
    // Only the text changed.
    mpText->mTextureWidth = 7;
    mpData->mCTextText.mStrItem = "Text!";
    Draw();
    EXPECT_GT(mpText->mTextureWidth, 7);
    EXPECT_EQ(mpText->mCachedText, "Text!");
}

TEST_F(TextFilterGL, LabelsThatAreNotDrawn) {
    ASSERT_GT(Draw().CountDrawn(), 100);
    EXPECT_EQ(Draw(true).CountDrawn(), 0) << "copy passes";
    mpData->mCFilterValid.mValue = false;
    EXPECT_EQ(Draw().CountDrawn(), 0) << "disabled";
    mpData->mCFilterValid.mValue = true;
    mpData->mCVisible.mValue = false;
    EXPECT_EQ(Draw().CountDrawn(), 0) << "hidden";
    mpData->mCVisible.mValue = true;
    mpData->mCTextText.mStrItem = "";
    EXPECT_EQ(Draw().CountDrawn(), 0) << "empty";
    EXPECT_EQ(mpText->mCachedText, "Text") << "an empty text makes no texture";
    mpData->mCTextText.mStrItem = "\n";
    EXPECT_EQ(Draw().CountDrawn(), 0) << "only a line feed";
}

// The union of a drawn label rendered by POV-Ray: the letters of its font
// where the views draw them, and another font gives other letters.
TEST_F(TextFilterGL, TheRendererDrawsTheLabelInItsFont) {
    ASSERT_TRUE(PovRayTest::Available()) << PovRayTest::kPovRay << " is needed";
    PovRayTest::TempDir folder;
    mpData->mCTextFaceCamera.mValue = false;
    mpData->mCTextCastShadow.mValue = true;
    struct Rendered {
        wxString scene;
        PovRayTest::Result result;
    };
    auto render = [&](const char* font) {
        mpData->mCFontDesc.mStrItem = font;
        const Box drawn = DrawnBox(Draw());
        Rendered r;
        r.scene =
            "#version 3.7;\n"
            "global_settings { assumed_gamma 1.0 charset utf8 }\n"
            "background { rgb 0 }\n"
            "camera { orthographic location <0,0,-5> direction z right x*4 up y*4 }\n"
            "light_source { <0,0,-10> rgb 1 }\n";
        mList.GetStrPovRealObject(r.scene, 0.0, true, 0, mCamera);
        mList.GetStrPovRealObject(r.scene, 0.0, false, 0, mCamera);
        r.result = PovRayTest::Render(folder, "label", r.scene, kSize, kSize);
        EXPECT_TRUE(r.result.Ok()) << r.scene << "\n" << r.result.mLog;
        // The letters' box as the renderer drew them, near the views' box.
        const PovRayTest::PpmImage image(r.result.mImage);
        Box box;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (image.At(x, y).Brightness() > 150) box.Add(ToWorld(x), -ToWorld(y));
        EXPECT_FALSE(box.Empty()) << font;
        EXPECT_NEAR(box.left, drawn.left, 0.1) << font << ": " << box << " / " << drawn;
        EXPECT_NEAR(box.right, drawn.right, 0.3) << font << ": " << box << " / " << drawn;
        EXPECT_NEAR(box.bottom, drawn.bottom, 0.15) << font << ": " << box << " / " << drawn;
        EXPECT_NEAR(box.top, drawn.top, 0.15) << font << ": " << box << " / " << drawn;
        return r;
    };
    const Rendered sans = render("DejaVu Sans 40");
    const Rendered serif = render("DejaVu Serif 40");
    EXPECT_NE(sans.scene.Find("\"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\""), wxNOT_FOUND) << sans.scene;
    EXPECT_NE(serif.scene.Find("\"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf\""), wxNOT_FOUND) << serif.scene;
    const PovRayTest::PpmImage a(sans.result.mImage);
    const PovRayTest::PpmImage b(serif.result.mImage);
    int differing = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) differing += std::abs(a.At(x, y).Brightness() - b.At(x, y).Brightness()) > 150;
    EXPECT_GT(differing, 40) << "serifs";
}

}  // namespace
