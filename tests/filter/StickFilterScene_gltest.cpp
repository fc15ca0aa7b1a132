// Stick filters of the three sources -- a text list, a ".bond" file and the
// distance search -- together in one object list, with one stick taken
// across the periodic boundary: drawn as the views draw them (lines, then
// tubes; nothing once disabled) and rendered by POV-Ray from their macro,
// unions and the placements of a copy.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>

#include "anim/ParamTestSupport.h"
#include "data/clsPeriodicBoundary.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterStick.h"
#include "scene/PovRayTestSupport.h"
#include "scene/StickTestSupport.h"
#include "support/GLTestSupport.h"
#include "view/clsPositionAndDirection.h"

using GLTest::Rgba;

namespace {

constexpr int kSize = 80;  // pixels over -2 .. 2

// Particles: 0-1 the text list's stick along y = 0; 2-3 the binary file's
// at y = 1; 4-5 the only pair closer than 0.8 (y = -1); 6-7 the text list's
// stick of code 1, whose second end lies one box (4 along x) to the right:
// from x = 0.5 to 1.5 at y = 1.5, not back to x = -2.5.
const std::vector<StickTest::Particle> kParticles = {
    {-1.5f, 0, 0}, {1.5f, 0, 0}, {-1.5f, 1, 0}, {-0.5f, 1, 0}, {0, -1, 0}, {0.5f, -1, 0},
    {0.5f, 1.5f, 0}, {-2.5f, 1.5f, 0}};

class StickFilterScene : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        mBox.mBaseVector[0].mValue[0] = 4;
        StickTest::WriteBytes(mDir.File("list.txt"), "0 1\n6 7 1\n");
        StickTest::WriteBytes(mDir.File("pair.bond"), StickTest::BondBytes(1, {{2, 3}}));
        mText = Add();
        mText->GetPCStickData()->mCStickPath.mStrItem = mDir.WxFile("list.txt");
        mBinary = Add();
        mBinary->GetPCStickData()->mCStickPath.mStrItem = mDir.WxFile("pair.bond");
        mSearch = Add();
        mSearch->GetPCStickData()->mCCalcType.mValue = 1;
        mSearch->GetPCStickData()->mCCritA.mValue = 0.8f;
        for (FilterStick_cls* f : {mText, mBinary, mSearch}) f->GetPCStickData()->mCStickRadius.mValue = 0.1f;
    }
    FilterStick_cls* Add() {
        return static_cast<FilterStick_cls*>(mList.AddFilter(FILTER_STICK, -1, nullptr, nullptr, nullptr, nullptr));
    }
    void SetStickType(int type) {
        for (FilterStick_cls* f : {mText, mBinary, mSearch}) f->GetPCStickData()->mCStickType.mValue = type;
    }
    // The views' stick pass over the object list with the mask.
    GLTest::Image DrawLikeTheViews(int mask, const std::function<void()>& setup = {}) {
        GLTest::Offscreen target(kSize, kSize);
        target.SetOrtho(-2, 2, -2, 2);
        return target.Render([&] {
            if (setup) setup();
            FilterStick_cls::GLDrawSticksOfList(&mList, mSnap.get(), &mBox, mask, 0, mCamera);
        });
    }
    static std::pair<int, int> Pixel(double x, double y, bool fromTop) {
        const int px = static_cast<int>((x + 2) / 4 * kSize);
        const int py = static_cast<int>((y + 2) / 4 * kSize);
        return {px, fromTop ? kSize - 1 - py : py};
    }

    TestSupport::TempDir mDir;
    PeriodicBoundary_cls mBox{nullptr, "wxART_PERIODIC"};
    FilterCtrl_cls mList{nullptr, 1};
    FilterStick_cls* mText = nullptr;
    FilterStick_cls* mBinary = nullptr;
    FilterStick_cls* mSearch = nullptr;
    std::unique_ptr<SnapData_cls> mSnap = StickTest::MakeSnap(kParticles);
    StickTest::DrawingOrder mDrawn{StickTest::DrawingOrder::Identity(static_cast<int>(kParticles.size()))};
    PositionAndDirection_cls mCamera{0, 0, 10, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0};
};

// Where each source's stick lies, and two places no stick reaches.
const struct {
    const char* what;
    double x, y;
    bool drawn;
} kPlaces[] = {
    {"text list", 0, 0, true},       {"binary file", -1, 1, true},   {"distance search", 0.25, -1, true},
    {"across the boundary", 1, 1.5, true}, {"not back across the box", -1.5, 1.5, false},
    {"no stick between 1 and 5", 1.0, -0.5, false},
};

TEST_F(StickFilterScene, TheViewsDrawEverySourceAndTheImageOfTheBoundary) {
    ASSERT_TRUE(GLTest::MakeCurrent());
    for (int type : {0, 1}) {
        SetStickType(type);
        const GLTest::Image image = DrawLikeTheViews(1, [] {
            glEnable(GL_LIGHTING);
            glEnable(GL_LIGHT0);
        });
        for (const auto& p : kPlaces) {
            const auto [x, y] = Pixel(p.x, p.y, false);
            EXPECT_EQ(image.At(x, y).a > 0, p.drawn) << "type " << type << ": " << p.what;
        }
        if (type == 0) EXPECT_TRUE(image.Near(Pixel(0, 0, false), {178, 178, 178, 255}));
    }
    EXPECT_EQ(StickTest::Sticks(mSearch->GetPCStickData()->mCSticks), (std::vector<StickTest::Stick>{{4, 5, 0, 1.0f}}));
    // The boundary image needs its bit in the mask.
    GLTest::Image image = DrawLikeTheViews(0);
    const auto [x, y] = Pixel(1, 1.5, false);
    EXPECT_EQ(image.At(x, y).a, 0) << "mask 0 draws no code-1 stick";
    for (FilterStick_cls* f : {mText, mBinary, mSearch}) f->GetPCStickData()->mCFilterValid.mValue = false;
    EXPECT_EQ(DrawLikeTheViews(7).CountDrawn(), 0) << "disabled filters draw nothing";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(StickFilterScene, POVRayRendersEverySourceAndTheImageOfTheBoundary) {
    ASSERT_TRUE(PovRayTest::Available()) << PovRayTest::kPovRay << " is needed";
    ASSERT_TRUE(GLTest::MakeCurrent());
    // The sticks the views drew last are the ones written.
    SetStickType(1);
    DrawLikeTheViews(1);
    wxString scene =
        "#version 3.7;\n"
        "global_settings { assumed_gamma 1.0 }\n"
        "background { rgb 0 }\n"
        "camera { orthographic location <0,0,-5> direction z right x*4 up y*4 }\n"
        "light_source { <0,0,-20> rgb 1 }\n";
    for (FilterStick_cls* f : {mText, mBinary, mSearch}) {
        scene += f->GetStrPovCylinderMacro();
        f->GetStrPovSticksRef(scene, mSnap.get());
    }
    // One copy whose neighbour along the first vector is a copy too.
    for (FilterStick_cls* f : {mText, mBinary, mSearch}) scene += f->GetStrPovSticksObjects(1);
    PovRayTest::TempDir folder;
    const PovRayTest::Result result = PovRayTest::Render(folder, "sticks", scene, kSize, kSize);
    ASSERT_TRUE(result.Ok()) << scene << "\n" << result.mLog;
    const PovRayTest::PpmImage image(result.mImage);
    ASSERT_EQ(image.Width(), kSize);
    for (const auto& p : kPlaces) {
        const auto [x, y] = Pixel(p.x, p.y, true);
        const int brightness = image.At(x, y).Brightness();
        if (p.drawn)
            EXPECT_GT(brightness, 150) << p.what;
        else
            EXPECT_LT(brightness, 30) << p.what;
    }
}

TEST_F(StickFilterScene, AnInvalidListStillParses) {
    ASSERT_TRUE(PovRayTest::Available()) << PovRayTest::kPovRay << " is needed";
    StickTest::WriteBytes(mDir.File("list.txt"), "0 99\n");
    auto snap = StickTest::MakeSnap(kParticles);
    FilterStickData_cls* data = mText->GetPCStickData();
    data->mCStickPath.mStrItem = mDir.WxFile("list.txt");
    data->mCSticks.ReadListFromFile(data->mCStickPath.mStrItem, 0);
    wxString scene = "#version 3.7;\ncamera { location <0,0,-5> look_at 0 }\n";
    scene += mText->GetStrPovCylinderMacro();
    mText->GetStrPovSticksRef(scene, snap.get());
    scene += mText->GetStrPovSticksObjects(7);
    EXPECT_TRUE(scene.Contains("// PNumValidity Fails\n#declare Stick0_STICKS0=")) << scene;
    PovRayTest::TempDir folder;
    const PovRayTest::Result result = PovRayTest::Render(folder, "invalid", scene);
    EXPECT_TRUE(result.Ok()) << scene << "\n" << result.mLog;
}

}  // namespace
