// The world filters' POV-Ray text rendered by the real renderer: a marker
// per periodic copy at its offset, the data box transform putting a data
// point where the views' placement puts it, and the fog darkening the far
// one of two equal objects.
#include <gtest/gtest.h>

#include <cmath>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "app/MyVector.h"
#include "data/clsPeriodicBoundary.h"
#include "filter/clsFilterCopy.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterDataBox.h"
#include "filter/WorldFilterTestSupport.h"
#include "filter/clsFilterFog.h"
#include "render/clsColorCurve.h"
#include "scene/PovRayTestSupport.h"

namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 80;

// An orthographic view along +z over x and y from -2 to 2, flat white
// objects on black.
const char* const kOrthoScene =
    "#version 3.7;\n"
    "global_settings { assumed_gamma 1.0 }\n"
    "background { rgb 0 }\n"
    "camera { orthographic location <0,0,-5> direction z right x*4 up y*4 }\n"
    "#declare Marker = sphere { <0,0,0>, 0.15 pigment { rgb 1 } finish { ambient 1 diffuse 0 } }\n";

class WorldFiltersPovRay : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        ASSERT_TRUE(PovRayTest::Available()) << PovRayTest::kPovRay << " is needed";
        mList.mpCPeriodicBoundary = &mBox;
    }
    FilterBase_cls* Add(int type) { return mList.AddFilter(type, -1, nullptr, nullptr, nullptr, nullptr); }
    PovRayTest::PpmImage Render(const wxString& scene) {
        const PovRayTest::Result result = PovRayTest::Render(mFolder, "scene", scene, kWidth, kHeight);
        EXPECT_TRUE(result.Ok()) << scene << "\n" << result.mLog;
        PovRayTest::PpmImage image(result.mImage);
        EXPECT_EQ(image.Width(), kWidth) << "a binary PPM";
        return image;
    }
    // The pixel of the ortho scene showing the world point (x, y).
    static PovRayTest::Pixel At(const PovRayTest::PpmImage& image, double x, double y) {
        return image.At(static_cast<int>((x + 2) / 4 * kWidth), static_cast<int>((2 - y) / 4 * kHeight));
    }
    static bool Lit(const PovRayTest::Pixel& p) { return p.Brightness() > 600; }
    static bool Dark(const PovRayTest::Pixel& p) { return p.Brightness() >= 0 && p.Brightness() < 30; }

    PovRayTest::TempDir mFolder;
    PeriodicBoundary_cls mBox{nullptr, "wxART_PERIODIC"};
    FilterCtrl_cls mList{nullptr, 2};
};

TEST_F(WorldFiltersPovRay, CopiesAppearAtThePeriodicOffsets) {
    auto* copy = static_cast<FilterCopy_cls*>(Add(FILTER_COPYBOX));
    FilterCopyData_cls* data = copy->GetPCCopyData();
    const float vectors[3][3] = {{1, 0, 0}, {0.5f, 1, 0}, {0, 0, 1}};  // a skewed lattice
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) mBox.mBaseVector[k].mValue[c] = vectors[k][c];
    data->mCCopyArrayMin[0].mValue = -1;
    data->mCCopyArrayMax[0].mValue = 2;
    data->mCCopyArrayMin[1].mValue = -1;
    data->mCCopyArrayMax[1].mValue = 1;
    ASSERT_EQ(copy->GetNumber(), 6);
    wxString scene = kOrthoScene;
    for (int i = 0; i < copy->GetNumber(); ++i)
        scene += "object { Marker " + copy->GetStrPovTranslate(i, 0) + " }\n";
    const PovRayTest::PpmImage image = Render(scene);
    for (int cx = -1; cx <= 1; ++cx)
        for (int cy = -1; cy <= 0; ++cy)
            EXPECT_TRUE(Lit(At(image, cx + 0.5 * cy, cy))) << "cell " << cx << ", " << cy;
    EXPECT_TRUE(Dark(At(image, 0, 1))) << "no copy above the range";
    EXPECT_TRUE(Dark(At(image, 0.5, -0.5))) << "nothing between the copies";
}

TEST_F(WorldFiltersPovRay, TheDataBoxTransformMatchesTheViewsPlacement) {
    auto* box = static_cast<FilterDataBox_cls*>(Add(FILTER_DATABOX));
    FilterDataBoxData_cls* data = box->GetPCDataBoxData();
    WorldFilterTest::PlaceBox(data, {-0.8, 0.6, 0}, {20, 30, 40}, {1.5, 1, 0.5}, {0.5, 0.25, 0.1});
    // Where the views put the data point p: the placement's frame at S p.
    const double p[3] = {1, 0.8, 0.4};
    const Direction_cls& d = data->mCPosDir.mCDirection;
    double side[3], placed[3];
    MyVector::GetCrossedVector(d.mAUp, d.mAFront, side);
    for (int i = 0; i < 3; ++i) {
        const double s[3] = {1.5 * p[0], 1 * p[1], 0.5 * p[2]};
        placed[i] = data->mCPosDir.mCPosition.mAPos[i] + s[0] * d.mAFront[i] + s[1] * side[i] +
                    s[2] * d.mAUp[i];
    }
    ASSERT_GT(std::hypot(placed[0] - p[0], placed[1] - p[1]), 0.5) << "the point must move visibly";

    auto sceneWith = [&](int mode) {
        wxString scene = kOrthoScene;
        scene += "union { object { Marker translate <1,0.8,0.4> }\n";
        data->GetStrPovModelView(scene, -1, mode);
        return scene + "}\n";
    };
    PovRayTest::PpmImage image = Render(sceneWith(0));
    EXPECT_TRUE(Lit(At(image, placed[0], placed[1])));
    EXPECT_TRUE(Dark(At(image, p[0], p[1])));

    data->mCDataBoxInfluence.mValue = 0;  // "Particle Only": the objects stay
    image = Render(sceneWith(1));
    EXPECT_TRUE(Lit(At(image, p[0], p[1])));
    EXPECT_TRUE(Dark(At(image, placed[0], placed[1])));
}

TEST_F(WorldFiltersPovRay, FogDarkensWithDistance) {
    auto* fog = static_cast<FilterFog_cls*>(Add(FILTER_FOG));
    FilterFogData_cls* data = fog->GetPCFogData();
    WorldFilterTest::SetFogColor(data, 0, 0, 0);  // black fog
    // Two equal white spheres, the right one four times as far.
    auto render = [&] {
        wxString scene =
            "#version 3.7;\n"
            "global_settings { assumed_gamma 1.0 }\n"
            "camera { location <0,0,0> direction z right x up y }\n";
        scene += fog->GetStrPovFog(-1);
        scene +=
            "sphere { <-0.5,0,2>, 0.3 pigment { rgb 1 } finish { ambient 1 diffuse 0 } }\n"
            "sphere { <2,0,8>, 1.2 pigment { rgb 1 } finish { ambient 1 diffuse 0 } }\n";
        return Render(scene);
    };
    // The near sphere's centre at x = -0.25 of the picture, the far one's
    // at +0.25 (the picture spans -0.5 .. 0.5 at distance 1).
    auto shades = [&](const PovRayTest::PpmImage& image) {
        return std::make_pair(image.At(kWidth / 4, kHeight / 2).Brightness(),
                              image.At(3 * kWidth / 4, kHeight / 2).Brightness());
    };
    WorldFilterTest::SetFog(data, 0.25, 1.0);  // distance 4, opaque
    const auto [near, far] = shades(render());
    EXPECT_GT(near, 150);
    EXPECT_LT(far, near - 150) << near << " " << far;

    data->mCFilterValid.mValue = false;  // no fog: equal shades
    const auto [nearClear, farClear] = shades(render());
    EXPECT_GT(nearClear, 700);
    EXPECT_NEAR(farClear, nearClear, 6);

    data->mCFilterValid.mValue = true;
    data->mCFogType.mValue = 2;  // linear: distance half of FogEnd
    data->mCFogEnd.mValue = 40;
    const auto [nearLinear, farLinear] = shades(render());
    EXPECT_GT(nearLinear, near) << "a thinner fog";
    EXPECT_LT(farLinear, nearLinear - 60);
}

}  // namespace
