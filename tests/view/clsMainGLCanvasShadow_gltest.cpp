// Shadows in the whole program, as a user switches them on: three lit
// spheres under the default lights (two lights, both casting shadows), one
// of them in the shadow of another, painted by the view itself off-screen
// and directly. Whatever is drawn after the particles (grid, light and
// camera symbols, pivot crosshair) covers the same pixels as without
// shadows; a lit sphere keeps its light, also from the second light; the
// shadowed sphere is darker; further casting lights that give no light add
// nothing, with or without fog. A hidden anchor is neither drawn nor picked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/clsPreference.h"
#include "app/clsTopHalfPanel.h"
#include "data/DataTestSupport.h"
#include "data/clsDataLoader.h"
#include "data/clsGrammerBase.h"
#include "data/clsParticleDataSequence.h"
#include "filter/WorldFilterTestSupport.h"
#include "filter/clsFilterCtrl.h"
#include "gui/ScreenGrab.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsOverlay.h"
#include "render/clsSphereInstances.h"
#include "anim/clsParameters.h"
#include "scene/clsCameraPath.h"
#include "view/clsCamera.h"
#include "scene/clsLightSRC.h"
#include "view/clsGrid.h"
#include "view/clsHitTest.h"
#include "view/clsMouseCtrl.h"
#include "view/clsMoveItem.h"
#include "view/clsSphere.h"

namespace {

struct Sphere {
    double x, y, z;
};
constexpr double kRadius = 0.15;
// Light 0 shines along -(1, 1, sqrt 2) / 2. The shadowed sphere lies 0.6
// down that ray from the caster; the lit one is clear of every shadow.
const Sphere kCaster = {0.0, 0.0, 0.3};
const Sphere kShadowed = {-0.3, -0.3, 0.3 - 0.6 * 0.70710678};
const Sphere kLit = {0.3, 0.4, 0.0};

class ViewShadows : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        mpFrame->mpCTopHalfPanel->SplitPanel(0);
        mpView = mpFrame->GetPCGLCanvas(0);
        mpLights = mpMain->mpCLightSRCCtrl;
        ASSERT_EQ(mpLights->LightNumber.mValue, 2);
        ASSERT_EQ(mpLights->GetNumberLightWithShadow(), 2);
        // Neither the paint time nor the navigator changes from paint to
        // paint; the legend would cover a corner.
        mpView->ShowNavigator.mValue = false;
        mpView->ShowMessage.mValue = false;
        mpMain->mpCOverlay->mCShowLegend.mValue[0] = false;
        // The grid's lists may belong to a context of an earlier test.
        Grid_cls::mbInitialized = false;
        // Looking from the lit side, five units from the pivot at the
        // origin, so that the spheres' lit halves face the camera.
        MainGLCanvas_cls::msCAnchorPos.SetZero();
        mpView->mCCameraFree.mCPosition.mAPos[0] = 4.15;
        mpView->mCCameraFree.mCPosition.mAPos[1] = -1.25;
        mpView->mCCameraFree.mCPosition.mAPos[2] = 2.49;
        WriteAndOpen();
    }
    void TearDown() override {
        mpMain->mpCDrawOption->mCShadow.mValue = 0;
        mpLights->mApCLight[1]->CastShadow.mValue = true;
        mpMain->mpCAnchorPath->mCVisible.mValue = true;
        mpFrame->mpCPreference->mCUseFBO.mValue = 1;
        SphereInstances_cls::msbOff = false;
        mpMain->CloseData();
        MainWindowTest::TearDown();
    }

    // The caster, the shadowed and the lit particle, of the types given.
    void WriteAndOpen(std::vector<unsigned char> type = {0, 0, 0}) {
        const Sphere spheres[] = {kCaster, kShadowed, kLit};
        const int n = 3;
        std::vector<float> xyz, v(3 * n, 0.0f), r(n, static_cast<float>(kRadius)), v1(n, 0.0f);
        std::vector<int> id(n);
        for (int i = 0; i < n; ++i) {
            xyz.insert(xyz.end(), {static_cast<float>(spheres[i].x), static_cast<float>(spheres[i].y),
                                   static_cast<float>(spheres[i].z)});
            id[i] = i;
        }
        const BasicDataPointers_cls p(xyz.data(), v.data(), nullptr, nullptr, r.data(), nullptr,
                                      v1.data(), nullptr, type.data(), id.data());
        ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(mDir.WxFile("s_0.dat"), 0, {0, 1},
                                                     {0, 1, 5, 6, 7, 8}, 0.0, n, 1, p));
        DataTest::SetRunLayout(mpMain->mpCDataLoader);
        mpMain->OpenDataFile(mDir.WxFile("s_0.dat"));
        PDataSequence_cls* sequence = mpFrame->GetPCActiveFileSequence();
        ASSERT_NE(sequence, nullptr);
        for (GLAttribute_cls* attribute : sequence->mApCGLAttribute) {
            attribute->mCDrawType.mValue = 2;  // spheres of the particles' radii
            attribute->mCRadiusType.mValue = 0;
            attribute->mCRadiusFactor.mValue = 1.0f;
        }
    }

    // A new paint of the view with the frame's data in, as it shows on screen.
    // On a busy machine the layout may still be settling: the paint must
    // have the size the view shows.
    wxImage Shot() {
        EXPECT_TRUE(TestSupport::PumpUntil([&] { return mpFrame->IsTheFrameReady(-1); }));
        for (int round = 0; round < 5; ++round) {
            const int painted = mpView->mPaintCount;
            mpView->Refresh(false);
            EXPECT_TRUE(TestSupport::PumpUntil([&] { return mpView->mPaintCount > painted; }));
            TestSupport::PumpEvents(100);
            if (mpView->GetClientSize() == wxSize(mpView->mWidth, mpView->mHeight)) break;
        }
        return ScreenGrab::Client(mpView);
    }
    wxImage ShotWith(bool grid, bool items) {
        mpView->ShowGrid.mValue = grid;
        mpView->ShowItems.mValue = items;
        return Shot();
    }

    // Pixels where the two pictures differ by more than a few levels.
    static std::vector<char> Changed(const wxImage& a, const wxImage& b) {
        std::vector<char> mask;
        if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return mask;
        const unsigned char* p = a.GetData();
        const unsigned char* q = b.GetData();
        const size_t n = static_cast<size_t>(a.GetWidth()) * a.GetHeight();
        mask.resize(n);
        for (size_t i = 0; i < n; ++i) {
            int d = 0;
            for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(p[3 * i + k] - q[3 * i + k]));
            mask[i] = d > 6;
        }
        return mask;
    }
    static int Count(const std::vector<char>& mask) {
        int n = 0;
        for (char c : mask) n += c;
        return n;
    }
    // Pixels that one mask has and the other has not, among those the
    // shadows leave as they are (where "Show Shadow" paints the volumes,
    // or a sphere lies in shadow, the items' pixels may look different).
    static int CountDiffering(const std::vector<char>& a, const std::vector<char>& b,
                              const std::vector<char>& shadows) {
        if (a.size() != b.size() || a.size() != shadows.size()) return -1;
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += !shadows[i] && a[i] != b[i];
        return n;
    }
    static int CountOutside(const std::vector<char>& a, const std::vector<char>& shadows) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < shadows.size(); ++i) n += a[i] && !shadows[i];
        return n;
    }

    // Sum of red, green and blue over the inner part of the sphere's disc,
    // and the number of pixels summed.
    struct Brightness {
        long sum = 0;
        int pixels = 0;
    };
    Brightness Disc(const wxImage& shot, const Sphere& s, bool offScreen) {
        const double centre[3] = {s.x, s.y, s.z};
        const double* up = mpView->mCCamera.mCDirection.mAUp;
        const double rim[3] = {s.x + kRadius * up[0], s.y + kRadius * up[1], s.z + kRadius * up[2]};
        const wxPoint c = ProjectInView(mpView, centre, offScreen);
        const wxPoint e = ProjectInView(mpView, rim, offScreen);
        const double radius = 0.6 * std::hypot(e.x - c.x, e.y - c.y);
        Brightness b;
        for (int y = c.y - static_cast<int>(radius); y <= c.y + radius; ++y)
            for (int x = c.x - static_cast<int>(radius); x <= c.x + radius; ++x) {
                if (std::hypot(x - c.x, y - c.y) > radius) continue;
                const wxColour p = ScreenGrab::At(shot, x, y);
                if (!p.IsOk()) continue;
                b.sum += p.Red() + p.Green() + p.Blue();
                ++b.pixels;
            }
        return b;
    }

    // `count` casting lights: light 0 of strength 0.3 (dim enough that no
    // sphere saturates: each pass clamps its own part, so a saturated colour
    // comes out brighter from the passes than from a single one), the
    // others of strength 0; and a fog filter, "EXP" 0.05 towards the
    // default grey (the cases switch it on and off).
    FilterFogData_cls* DarkCastingLightsAndFog(int count) {
        mpLights->LightNumber.mValue = count;
        for (int j = 0; j < count; ++j) {
            LightSRC_cls* light = mpLights->mApCLight[j];
            const double strength = j == 0 ? 0.3 : 0.0;
            light->mpCStrength->SetKeyFrame(&strength, true, -1);
            light->CastShadow.mValue = true;
        }
        EXPECT_EQ(mpLights->GetNumberLightWithShadow(), count);
        auto* fog = static_cast<FilterFog_cls*>(
            mpMain->mpCFilterCtrl[2]->AddFilter(FILTER_FOG, -1, nullptr, nullptr, nullptr, nullptr));
        if (fog == nullptr) return nullptr;
        WorldFilterTest::SetFog(fog->GetPCFogData(), 0.05, 1.0);
        return fog->GetPCFogData();
    }

    void SetShadow(int mode, int casting) {
        mpMain->mpCDrawOption->mCShadow.mValue = mode;
        mpLights->mApCLight[1]->CastShadow.mValue = casting > 1;
    }

    DataTest::TempDir mDir;
    MainGLCanvas_cls* mpView = nullptr;
    LightSRCCtrl_cls* mpLights = nullptr;
};

}  // namespace

TEST_F(ViewShadows, ItemsDrawnAfterTheParticlesCoverTheSamePixelsAsWithoutShadows) {
    for (const int useFBO : {1, 0}) {
        mpFrame->mpCPreference->mCUseFBO.mValue = useFBO;
        SetShadow(0, 2);
        const wxImage bare = ShotWith(false, false);
        const std::vector<char> grid0 = Changed(bare, ShotWith(true, false));
        const std::vector<char> items0 = Changed(bare, ShotWith(false, true));
        // The grid's lines and the symbols show (a sphere hides some of the
        // grid behind it).
        ASSERT_GT(Count(grid0), 3000) << "FBO " << useFBO;
        ASSERT_GT(Count(items0), 300) << "FBO " << useFBO;
        for (const int casting : {1, 2})
            for (const int mode : {1, 2}) {
                SCOPED_TRACE(testing::Message() << "FBO " << useFBO << " Shadow=" << mode << ", "
                                                << casting << " casting light(s)");
                SetShadow(mode, casting);
                const wxImage without = ShotWith(false, false);
                const std::vector<char> shadows = Changed(bare, without);
                const std::vector<char> grid = Changed(without, ShotWith(true, false));
                const std::vector<char> items = Changed(without, ShotWith(false, true));
                const int gridOutside = CountOutside(grid0, shadows);
                const int itemsOutside = CountOutside(items0, shadows);
                // Most of the items lie where the shadows change nothing.
                ASSERT_GT(gridOutside, Count(grid0) / 2);
                ASSERT_GT(itemsOutside, Count(items0) / 2);
                EXPECT_LE(CountDiffering(grid, grid0, shadows), gridOutside / 200 + 5)
                    << Count(grid) << " grid pixels, " << Count(grid0) << " without shadows";
                EXPECT_LE(CountDiffering(items, items0, shadows), itemsOutside / 100 + 2)
                    << Count(items) << " symbol pixels, " << Count(items0) << " without shadows";
            }
    }
}

TEST_F(ViewShadows, ALitSphereKeepsItsLightAndTheShadowedOneIsDarker) {
    mpView->ShowGrid.mValue = false;
    mpView->ShowItems.mValue = false;
    PDataSequence_cls* sequence = mpFrame->GetPCActiveFileSequence();
    // Fixed-function lighting and a lighting program (the further lights'
    // shadows are drawn differently for each).
    for (const unsigned shader : {0u, 2u}) {
        for (GLAttribute_cls* attribute : sequence->mApCGLAttribute) attribute->mCShaderType.mValue = shader;
        SetShadow(0, 2);
        const wxImage plain = Shot();
        const Brightness lit0 = Disc(plain, kLit, true);
        const Brightness shadowed0 = Disc(plain, kShadowed, true);
        ASSERT_GT(lit0.pixels, 100);
        ASSERT_GT(shadowed0.pixels, 100);
        // Under the same light the two spheres look alike without shadows.
        ASSERT_GT(shadowed0.sum, lit0.sum / 2) << "ShaderType=" << shader;

        for (const int mode : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "ShaderType=" << shader << " Shadow=" << mode);
            SetShadow(mode, 1);
            const wxImage one = Shot();
            SetShadow(mode, 2);
            const wxImage two = Shot();
            const Brightness litOne = Disc(one, kLit, true);
            const Brightness litTwo = Disc(two, kLit, true);
            // Each casting light adds its light where it is not shadowed:
            // the lit sphere with both lights casting is at least as bright
            // as with only the first, and as bright as without shadows.
            EXPECT_GE(litTwo.sum, litOne.sum * 98 / 100);
            EXPECT_GE(litOne.sum, lit0.sum * 95 / 100);
            EXPECT_GE(litTwo.sum, lit0.sum * 95 / 100);
            // In the first light's shadow only the ambient light is left.
            for (const wxImage* shot : {&one, &two}) {
                const Brightness shadowed = Disc(*shot, kShadowed, true);
                EXPECT_LT(shadowed.sum, shadowed0.sum * 8 / 10) << (shot == &one ? "one" : "two");
                EXPECT_LT(shadowed.sum, Disc(*shot, kLit, true).sum * 8 / 10);
            }
        }
    }
    for (GLAttribute_cls* attribute : sequence->mApCGLAttribute) attribute->mCShaderType.mValue = 0;

    // The whole window with shadows, grid and symbols, kept with the build
    // for people to look at.
    SetShadow(1, 2);
    ShotWith(true, true);
    const wxImage window = ScreenGrab::Client(mpFrame);
    ASSERT_TRUE(window.IsOk());
    EXPECT_TRUE(window.SaveFile(wxString(KESTRUNE_TEST_OUTPUT_DIR) + "/view_shadows.png",
                                wxBITMAP_TYPE_PNG));
}

// Red, green and blue summed over the whole picture.
long PictureSum(const wxImage& shot) {
    long sum = 0;
    const unsigned char* p = shot.GetData();
    const size_t n = 3 * static_cast<size_t>(shot.GetWidth()) * shot.GetHeight();
    for (size_t i = 0; i < n; ++i) sum += p[i];
    return sum;
}

TEST_F(ViewShadows, DarkCastingLightsAddNothingToTheShadowedPicture) {
    // One lit light and five of strength 0, all casting: with shadows on,
    // the five add a pass each to the picture, which must add no light (no
    // scene ambient a second time) and no fog colour (fog towards black).
    ASSERT_TRUE(SizeView(mpView, 256, 200));
    mpView->ShowGrid.mValue = false;
    mpView->ShowItems.mValue = false;
    FilterFogData_cls* fogData = DarkCastingLightsAndFog(6);
    ASSERT_NE(fogData, nullptr);
    PDataSequence_cls* sequence = mpFrame->GetPCActiveFileSequence();

    const struct Case {
        unsigned shader;  // 0 fixed function, 2 a lighting program
        // Instanced spheres of one drawing attribute ("Classify=" 0), else
        // the sphere display lists of the mixed drawing (three spheres are
        // too few a run to be drawn instanced).
        bool instanced;
        bool fogged;
    } cases[] = {{0, true, false}, {0, false, false}, {2, true, false}, {2, false, false},
                 {0, true, true},  {0, false, true},  {2, true, true},  {2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ShaderType=" << c.shader
                                        << (c.instanced ? ", instanced" : ", display lists")
                                        << (c.fogged ? ", fog" : ", no fog"));
        for (GLAttribute_cls* attribute : sequence->mApCGLAttribute) attribute->mCShaderType.mValue = c.shader;
        SphereInstances_cls::msbOff = !c.instanced;
        mpMain->mpCDrawOption->mCClassify.mValue = c.instanced ? 0 : 1;
        fogData->mCFilterValid.mValue = c.fogged;
        mpMain->mpCDrawOption->mCShadow.mValue = 0;
        const wxImage plain = Shot();
        mpMain->mpCDrawOption->mCShadow.mValue = 1;
        const wxImage shadowed = Shot();
        // The first light's shadow darkens a sphere; nothing gets brighter,
        // neither the whole picture nor the sphere clear of every shadow.
        EXPECT_LT(PictureSum(shadowed), PictureSum(plain));
        const Brightness lit = Disc(plain, kLit, true);
        ASSERT_GT(lit.pixels, 30);
        EXPECT_LE(Disc(shadowed, kLit, true).sum, lit.sum + lit.sum / 2000) << "without shadows " << lit.sum;
        if (c.instanced) {
            // The pictures came from instanced draws (a program of them was
            // made), not from the lists twice.
            const std::string kind = c.shader != 0 ? "program:" : "fixed:";
            int made = 0;
            for (const auto& entry : GpCSphere->mInstancePrograms)
                made += entry.first.compare(0, kind.size(), kind) == 0 && entry.second != 0;
            EXPECT_GT(made, 0);
        }
    }
}

// Points and billboards take no light: a further casting light's pass adds
// nothing of them (points of the default colour came out up to white from
// three casting lights). One lit light and two of strength 0, all casting:
// the picture with shadows is nowhere brighter than the one without, with
// or without fog, for points and billboards of one attribute and for the
// mixed drawing of a sphere, a point and a billboard, and of points of two
// sizes in one run.
TEST_F(ViewShadows, ParticlesThatTakeNoLightGetNothingFromFurtherCastingLights) {
    ASSERT_TRUE(SizeView(mpView, 256, 200));
    mpView->ShowGrid.mValue = false;
    mpView->ShowItems.mValue = false;
    FilterFogData_cls* fog = DarkCastingLightsAndFog(3);
    ASSERT_NE(fog, nullptr);
    mpMain->CloseData();
    WriteAndOpen({0, 1, 2});  // caster, shadowed and lit particle: types 0, 1, 2
    PDataSequence_cls* sequence = mpFrame->GetPCActiveFileSequence();
    ASSERT_NE(sequence, nullptr);

    const struct Case {
        const char* name;
        int classify;
        int drawTypes[3];  // of types 0, 1, 2
        int pointSizes[3];  // 64: the 2048 face shown 256 wide
    } cases[] = {{"points", 0, {0, 0, 0}, {64, 64, 64}},
                 {"billboards", 0, {1, 1, 1}, {64, 64, 64}},
                 {"sphere, point, billboard", 1, {2, 0, 1}, {64, 64, 64}},
                 {"points of two sizes in order", 1, {0, 0, 0}, {64, 48, 64}}};
    for (const Case& c : cases)
        for (const bool fogged : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (fogged ? ", fog" : ", no fog"));
            mpMain->mpCDrawOption->mCClassify.mValue = c.classify;
            for (int k = 0; k < 3; ++k) {
                GLAttribute_cls* attribute = sequence->mApCGLAttribute[k];
                attribute->mCDrawType.mValue = c.drawTypes[k];
                attribute->mCPointSize.mValue = c.pointSizes[k];
            }
            fog->mCFilterValid.mValue = fogged;
            mpMain->mpCDrawOption->mCShadow.mValue = 0;
            const wxImage plain = Shot();
            mpMain->mpCDrawOption->mCShadow.mValue = 1;
            const wxImage shadowed = Shot();
            ASSERT_TRUE(plain.IsOk() && shadowed.IsOk() && plain.GetSize() == shadowed.GetSize());
            const unsigned char* p = plain.GetData();
            const unsigned char* q = shadowed.GetData();
            const size_t n = static_cast<size_t>(plain.GetWidth()) * plain.GetHeight();
            const wxColour background = ScreenGrab::At(plain, 1, 1);
            int shown = 0, brighter = 0;
            for (size_t i = 0; i < n; ++i) {
                shown += p[3 * i] != background.Red() || p[3 * i + 1] != background.Green() ||
                         p[3 * i + 2] != background.Blue();
                bool more = false;
                for (int k = 0; k < 3; ++k) more = more || q[3 * i + k] > p[3 * i + k] + 3;
                brighter += more;
            }
            ASSERT_GT(shown, 150);  // the particles are there
            EXPECT_EQ(brighter, 0) << "of " << shown << " particle pixels";
            EXPECT_LE(PictureSum(shadowed), PictureSum(plain));
        }
}

TEST_F(ViewShadows, AHiddenAnchorIsNeitherDrawnNorPicked) {
    AnchorPath_cls* anchor = mpMain->mpCAnchorPath;
    // Away from the origin the anchor shows its cross; the pivot stays at
    // the origin.
    anchor->SetInitValueTrans(0.6, -0.7, 0.4);
    anchor->UpdateCurrentObj(Parameters_cls::msCurrentDoubleIndex);
    mpView->ShowGrid.mValue = false;
    const double at[3] = {0.6, -0.7, 0.4};
    for (const int useFBO : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "FBO " << useFBO);
        mpFrame->mpCPreference->mCUseFBO.mValue = useFBO;
        SetShadow(useFBO != 0 ? 1 : 0, 2);
        anchor->mCVisible.mValue = true;
        const wxImage shown = ShotWith(false, true);
        anchor->mCVisible.mValue = false;
        const wxImage hidden = ShotWith(false, true);
        // Shown, its cross is what tells the two pictures apart (its lists
        // are built again when earlier tests built them in contexts of
        // their own).
        EXPECT_GT(Count(Changed(shown, hidden)), 20) << "the visible anchor's cross";

        // Hidden, nothing of its green (0.2, 1, 0.2) is left around it.
        const wxPoint p = ProjectInView(mpView, at, useFBO != 0);
        int green = 0;
        for (int y = p.y - 40; y <= p.y + 40; ++y)
            for (int x = p.x - 40; x <= p.x + 40; ++x) {
                const wxColour c = ScreenGrab::At(hidden, x, y);
                if (c.IsOk() && c.Green() > 200 && c.Red() < 90 && c.Blue() < 90) ++green;
            }
        EXPECT_EQ(green, 0);

        // A pick at its centre does not find it.
        mpView->mpCMouseCtrl->mPosX = p.x;
        mpView->mpCMouseCtrl->mPosY = p.y;
        mpView->mbHitTestSelect = true;
        Shot();
        EXPECT_FALSE(mpView->mbHitTestSelect);
        EXPECT_NE(MainGLCanvas_cls::msCHittest.GetFirstObject(), anchor->mPickName);
    }
    anchor->mCVisible.mValue = true;
    MoveItem_cls::SetSelection(nullptr);
    anchor->SetInitValueTrans(0, 0, 0);
}
