// The views' paint in the whole program, as a new user meets it: a sequence
// opened through the "Data Loader" shows its particles as points in every
// layout and display mode, off-screen and direct, and playback steps
// through the snapshots with interpolated positions; a paint dropped by a
// lock is made up for; stick filters draw between the particles; the
// world list's copy, data box and fog filters change what the views show;
// the geometry predicates and the grid scale; the memory a frame frees
// stays for the next one.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <wx/filename.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/clsCommandIds.h"
#include "app/clsPreference.h"
#include "app/clsTopHalfPanel.h"
#include "data/DataTestSupport.h"
#include "data/clsDataLoader.h"
#include "data/clsDataLoaderGUI.h"
#include "data/clsGrammerBase.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsPeriodicBoundary.h"
#include "filter/WorldFilterTestSupport.h"
#include "filter/clsFilterBG.h"
#include "filter/clsFilterCopy.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterStick.h"
#include "gui/ScreenGrab.h"
#include "gui/clsFileDialogEX.h"
#include "render/clsColorCurve.h"
#include "render/clsExposure.h"
#include "render/clsGLAttribute.h"
#include "render/clsOverlay.h"
#include "render/clsShaderCtrl.h"
#include "scene/StickTestSupport.h"
#include "scene/clsCameraPath.h"
#include "view/clsGLPerspective.h"
#include "view/clsGrid.h"

namespace {

// Three particles moving along x by kStep per snapshot, 0.5 time units apart.
constexpr int kParticles = 3;
constexpr int kFiles = 3;
// Near the pivot, so that the narrowest axis view of a layout shows them.
constexpr float kStep = 0.02f;
const float kBase[kParticles][3] = {{0.1f, -0.07f, 0.05f}, {-0.09f, 0.05f, -0.08f}, {0.03f, -0.09f, 0.1f}};
// Type 0's default colour (1, 0.8, 0.2) as bytes.
const wxColour kParticleColour(255, 204, 51);

class ViewPaint : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        mpTime = mpMain->mpCTimeCtrl;
        // Type 0's legend, shown by default, carries the particle colour,
        // and the reference grid may cross a particle's pixel: the pictures
        // show the particles alone.
        mpMain->mpCOverlay->mCShowLegend.mValue[0] = false;
        for (int i = 0; i < 4; ++i) mpFrame->GetPCGLCanvas(i)->ShowGrid.mValue = false;
    }
    void TearDown() override {
        mpFrame->mpCPreference->mCUseFBO.mValue = 1;
        mpMain->CloseData();
        MainWindowTest::TearDown();
    }

    // The files of the sequence in the loader's default layout (time and
    // count; position, velocity, radius, ID, type, value).
    void WriteSequence() {
        for (int f = 0; f < kFiles; ++f) {
            std::vector<float> xyz(3 * kParticles), v(3 * kParticles, 0.0f), r(kParticles, 0.1f),
                v1(kParticles, 0.0f);
            std::vector<unsigned char> type(kParticles, 0);
            std::vector<int> id(kParticles);
            for (int i = 0; i < kParticles; ++i) {
                for (int k = 0; k < 3; ++k) xyz[3 * i + k] = Position(i, f)[k];
                v[3 * i] = kStep / 0.5f;
                id[i] = i;
            }
            const BasicDataPointers_cls p(xyz.data(), v.data(), nullptr, nullptr, r.data(), nullptr,
                                          v1.data(), nullptr, type.data(), id.data());
            ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(mDir.WxFile("p_" + std::to_string(f) + ".dat"),
                                                         0, {0, 1}, {0, 1, 5, 6, 7, 8}, 0.5 * f,
                                                         kParticles, 1, p));
        }
    }
    // Particle i at the fractional snapshot s.
    static std::vector<float> Position(int i, double s) {
        return {static_cast<float>(kBase[i][0] + kStep * s), kBase[i][1], kBase[i][2]};
    }

    // File > Load Particle Data, "Open File Sequence" answered with the first file.
    void OpenThroughTheLoader() {
        wxCommandEvent load(wxEVT_MENU, ID_LOAD_DATA);
        mpFrame->ProcessWindowEvent(load);
        DataLoaderGUI_cls* dialog = mpMain->mpCDataLoader->mpCDialog.get();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
        EXPECT_EQ(dialog->GetTitle(), "Data Loader");
        ScopedFileDialogAnswerer_cls answer([&](const FileDialogRequest_cls&) {
            FileDialogAnswer_cls a;
            a.mResult = wxID_OK;
            a.mArrPaths.Add(mDir.WxFile("p_0.dat"));
            return a;
        });
        wxCommandEvent click(wxEVT_BUTTON, DataLoaderGUI_cls::ID_OPEN_FILE);
        dialog->ProcessWindowEvent(click);
        ASSERT_EQ(static_cast<int>(mpTime->MaxFrame.mValue), kFiles - 1);
    }

    // Every shown view has drawn the current frame and step with its data.
    void WaitUntilDrawn() {
        TopHalfPanel_cls* top = mpFrame->mpCTopHalfPanel;
        wxCommandEvent refresh(wxEVT_MENU, ID_REFRESH_GL);
        mpFrame->ProcessWindowEvent(refresh);
        ASSERT_TRUE(TestSupport::PumpUntil([&] {
            return mpFrame->IsTheFrameReady(-1) && !GbGLLockDrawing &&
                   top->CheckGLRefresh(mpTime->mFrame, mpTime->mInterpStep);
        }));
        // Once more with the data surely in (the first paint may have run
        // before the frame was ready), then let the screen settle.
        for (int i = 0; i < 4; ++i) mpFrame->GetPCGLCanvas(i)->mDrawnFrameIndex = -1;
        ASSERT_TRUE(TestSupport::PumpUntil(
            [&] { return top->CheckGLRefresh(mpTime->mFrame, mpTime->mInterpStep); }));
        TestSupport::PumpEvents(100);
    }

    // Each particle at the fractional snapshot (moved by place when given)
    // shows in the view's points.
    using Placement = std::function<std::vector<float>(const std::vector<float>&)>;
    void ExpectParticlesAt(MainGLCanvas_cls* view, double snapshot, bool offScreen,
                           const wxImage& shot, const Placement& place = nullptr) {
        ASSERT_TRUE(shot.IsOk());
        for (int i = 0; i < kParticles; ++i) {
            const std::vector<float> p = Position(i, snapshot);
            const wxPoint at = ProjectInView(view, place ? place(p) : p, offScreen);
            SCOPED_TRACE(testing::Message() << "view " << view->mCanvasIndex << " mode "
                                            << view->DisplayMode.mValue << " particle " << i
                                            << " at " << at.x << ", " << at.y);
            ASSERT_TRUE(shot.GetWidth() > 0 && at.x > 0 && at.y > 0 && at.x < shot.GetWidth() &&
                        at.y < shot.GetHeight())
                << "outside the view";
            // The point's centre, give or take a pixel of rounding.
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = Near(ScreenGrab::At(shot, at.x + dx, at.y + dy), kParticleColour);
            EXPECT_TRUE(found) << ScreenGrab::At(shot, at.x, at.y).GetAsString().utf8_string();
        }
    }
    static bool Near(const wxColour& a, const wxColour& b) {
        return a.IsOk() && std::abs(a.Red() - b.Red()) <= 3 && std::abs(a.Green() - b.Green()) <= 3 &&
               std::abs(a.Blue() - b.Blue()) <= 3;
    }
    // Pixels of the particle colour in the picture.
    static int CountParticlePixels(const wxImage& shot) {
        int count = 0;
        for (int y = 0; y < shot.GetHeight(); ++y)
            for (int x = 0; x < shot.GetWidth(); ++x)
                if (Near(ScreenGrab::At(shot, x, y), kParticleColour)) ++count;
        return count;
    }

    DataTest::TempDir mDir;
    TimeCtrl_cls* mpTime = nullptr;
};

}  // namespace

TEST_F(ViewPaint, ALoadedSequenceShowsAsPointsInEveryLayoutAndPlaysInterpolated) {
    DataTest::Boxes boxes;
    WriteSequence();
    OpenThroughTheLoader();
    TopHalfPanel_cls* top = mpFrame->mpCTopHalfPanel;

    // Every layout, each shown view in its own display mode (free and
    // three axis views), off-screen as the preferences start.
    struct Layout {
        unsigned type;
        std::vector<int> shown;
    };
    const std::vector<Layout> layouts = {{0, {0}}, {1, {0, 1}}, {2, {0, 1}}, {3, {0, 1, 2, 3}},
                                         {4, {0, 1, 2, 3}}};
    for (const Layout& l : layouts) {
        SCOPED_TRACE("layout " + std::to_string(l.type));
        top->SplitPanel(l.type);
        top->ClearStatusGLPanels();
        WaitUntilDrawn();
        for (int i : l.shown) {
            MainGLCanvas_cls* view = mpFrame->GetPCGLCanvas(i);
            ASSERT_TRUE(view->IsShownOnScreen());
            const wxImage shot = ScreenGrab::Client(view);
            ExpectParticlesAt(view, 0.0, true, shot);
            // Points of PointSize= 10 face-buffer pixels, shown smaller;
            // nothing else has the particle colour.
            const int pixels = CountParticlePixels(shot);
            EXPECT_GE(pixels, kParticles) << "view " << i;
            EXPECT_LE(pixels, kParticles * 100) << "view " << i;
        }
    }
    const wxImage window = ScreenGrab::Client(mpFrame);
    ASSERT_TRUE(window.IsOk());
    // Kept with the build for people to look at.
    EXPECT_TRUE(window.SaveFile(wxString(KESTRUNE_TEST_OUTPUT_DIR) + "/view_particles.png",
                                wxBITMAP_TYPE_PNG));

    // Drawn straight into the window, the points come out where the direct
    // projection puts them.
    mpFrame->mpCPreference->mCUseFBO.mValue = 0;
    WaitUntilDrawn();
    for (int i = 0; i < 4; ++i) {
        MainGLCanvas_cls* view = mpFrame->GetPCGLCanvas(i);
        ExpectParticlesAt(view, 0.0, false, ScreenGrab::Client(view));
    }
    mpFrame->mpCPreference->mCUseFBO.mValue = 1;

    // Two steps per frame: every step shows the positions between the
    // snapshots, frame after frame.
    top->SplitPanel(0);
    mpTime->SetAnimInterpNative(2);
    MainGLCanvas_cls* view0 = mpFrame->GetPCGLCanvas(0);
    for (int frame = 0; frame < kFiles; ++frame) {
        for (int step = 0; step < (frame + 1 < kFiles ? 2 : 1); ++step) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << " step " << step);
            mpTime->mFrame = frame;
            mpTime->SetInterpStepNative(step, 0);
            WaitUntilDrawn();
            EXPECT_EQ(view0->mDrawnFrameIndex, frame);
            EXPECT_EQ(view0->mDrawnInterpStep, step);
            ExpectParticlesAt(view0, frame + 0.5 * step, true, ScreenGrab::Client(view0));
        }
    }

    // Playback from the start runs through every step to the last frame.
    mpTime->mFrame = 0;
    mpTime->SetInterpStepNative(0, 0);
    WaitUntilDrawn();
    std::vector<std::pair<int, int>> drawn;
    const int paints = view0->mPaintCount;
    mpTime->mbPlaying = true;
    ASSERT_TRUE(TestSupport::PumpUntil([&] {
        // (A refresh marks the view stale with -1 until it paints.)
        const std::pair<int, int> now(view0->mDrawnFrameIndex, view0->mDrawnInterpStep);
        if (now.first >= 0 && (drawn.empty() || drawn.back() != now)) drawn.push_back(now);
        return !mpTime->mbPlaying;
    }));
    WaitUntilDrawn();
    drawn.emplace_back(view0->mDrawnFrameIndex, view0->mDrawnInterpStep);
    EXPECT_GT(view0->mPaintCount, paints);
    EXPECT_EQ(drawn.back(), std::make_pair(kFiles - 1, 0));
    std::string steps;
    for (const auto& d : drawn) steps += " " + std::to_string(d.first) + "." + std::to_string(d.second);
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end())) << "steps only go forward:" << steps;
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const auto& d) { return d.second == 1; }))
        << "an interpolated step was shown:" << steps;
    EXPECT_TRUE(boxes.mVBoxes.empty());
}

TEST_F(ViewPaint, APaintDroppedWhileDataLoadsComesOnceTheLockClears) {
    MainGLCanvas_cls* view = mpFrame->GetPCGLCanvas(0);
    for (std::atomic<bool>* lock : {&GbGLLockForLoadingData, &GbGLLockForInterplateData,
                                    &GbGLLockProjectLoading, &GbGLLockModalDialog}) {
        const int painted = view->mPaintCount;
        *lock = true;
        GbGLLockPlayWait = true;  // a played frame waits for this paint
        testing::internal::CaptureStdout();
        view->Refresh(false);
        TestSupport::PumpEvents(100);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(view->mPaintCount, painted);
        EXPECT_TRUE(GbGLLockPlayWait);
        *lock = false;
        // Nothing else asks for a paint: the view makes up for the dropped one.
        EXPECT_TRUE(TestSupport::PumpUntil([&] { return !GbGLLockPlayWait; }));
        EXPECT_GT(view->mPaintCount, painted);
    }
}

TEST_F(ViewPaint, TheGridTheTimeLabelAndTheLegendShowOverTheScene) {
    WriteSequence();
    OpenThroughTheLoader();
    MainGLCanvas_cls* view = mpFrame->GetPCGLCanvas(0);
    mpMain->mpCOverlay->mCShowLegend.mValue[0] = true;
    mpMain->mpCOverlay->mCTimePos.mValue = 0;
    // The grid's lists are built once per process, in the context current
    // then: an earlier test's views (or the grid tests) may have built them
    // in a context that is gone. This window's views build them again.
    Grid_cls::mbInitialized = false;
    // Grey pixels: the reference grid's lines (thin lines come out lighter
    // or darker than their colour), and a little text antialiasing.
    auto greyPixels = [](const wxImage& shot) {
        int count = 0;
        for (int y = 0; y < shot.GetHeight(); ++y)
            for (int x = 0; x < shot.GetWidth(); ++x) {
                const wxColour c = ScreenGrab::At(shot, x, y);
                if (c.Red() == c.Green() && c.Green() == c.Blue() && c.Red() >= 40 &&
                    c.Red() <= 220)
                    ++count;
            }
        return count;
    };
    for (const int useFBO : {1, 0}) {
        SCOPED_TRACE(useFBO ? "off-screen" : "direct");
        mpFrame->mpCPreference->mCUseFBO.mValue = useFBO;
        WaitUntilDrawn();
        const int withoutGrid = greyPixels(ScreenGrab::Client(view));
        view->ShowGrid.mValue = true;
        WaitUntilDrawn();
        const wxImage shot = ScreenGrab::Client(view);
        view->ShowGrid.mValue = false;
        ASSERT_TRUE(shot.IsOk());
        const int w = shot.GetWidth();
        const int h = shot.GetHeight();
        ASSERT_GE(w, 300);
        EXPECT_GT(greyPixels(shot), withoutGrid + 300);
        // The legend box of 240 x 36 in the bottom right corner, 20 pixels
        // in (image rows count from the top), in type 0's colour; the label
        // "Time=0" in white at the top left.
        int legend = 0;
        for (int y = h - 56; y < h - 20; ++y)
            for (int x = w - 260; x < w - 20; ++x)
                if (Near(ScreenGrab::At(shot, x, y), kParticleColour)) ++legend;
        EXPECT_GT(legend, 240 * 10);
        int label = 0;
        for (int y = 10; y < 50; ++y)
            for (int x = 20; x < 280; ++x)
                if (Near(ScreenGrab::At(shot, x, y), *wxWHITE)) ++label;
        EXPECT_GT(label, 20);
    }
}

TEST_F(ViewPaint, ShowDataOffDrawsNoParticles) {
    WriteSequence();
    OpenThroughTheLoader();
    MainGLCanvas_cls* view = mpFrame->GetPCGLCanvas(0);
    WaitUntilDrawn();
    EXPECT_GT(CountParticlePixels(ScreenGrab::Client(view)), 0);
    view->ShowData.mValue = false;
    WaitUntilDrawn();
    EXPECT_EQ(CountParticlePixels(ScreenGrab::Client(view)), 0);
    view->ShowData.mValue = true;
}

// A paint asks whether its frame is ready after every preparation: a frame
// that never gets ready is prepared ten times and asked about eleven times.
TEST_F(ViewPaint, AFrameIsPreparedAtMostTenTimesAndAskedAboutOnceMore) {
    MainGLCanvas_cls* view = mpFrame->GetPCGLCanvas(0);
    const int prefetch = mpTime->mPrefetch;
    mpTime->mPrefetch = 0;  // only the current frame is asked about
    int questions = 0, readyAt = 0;
    std::vector<bool> prepared;  // the current flag of each preparation
    mpFrame->mFuncIsIndexReady = [&](int, double, bool) { return ++questions == readyAt; };
    mpFrame->mFuncPrepareIndex = [&](int, double, bool, bool current) {
        prepared.push_back(current);
    };
    const struct {
        int readyAt;  // the question answered yes; 0 never
        int questions, preparations;
    } cases[] = {{1, 1, 0}, {3, 3, 2}, {11, 11, 10}, {0, 11, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.readyAt);
        questions = 0;
        readyAt = c.readyAt;
        prepared.clear();
        view->WaitPrepaing();
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(prepared, std::vector<bool>(c.preparations, true));
    }
    mpFrame->mFuncIsIndexReady = nullptr;
    mpFrame->mFuncPrepareIndex = nullptr;
    mpTime->mPrefetch = prefetch;
}

// The first GL set-up builds the exposure program first, then the drawing
// attributes' lighting programs (GL names count up in the order of making).
TEST_F(ViewPaint, TheExposureProgramIsBuiltBeforeTheLightingPrograms) {
    const Exposure_cls* exposure = mpMain->mpCExposure;
    const ShaderCtrl_cls* shaders = GLAttribute_cls::mspCShaderCtrl;
    ASSERT_NE(exposure, nullptr);
    ASSERT_NE(shaders, nullptr);
    ASSERT_TRUE(exposure->mbShaderReady);
    ASSERT_TRUE(shaders->mbShaderEnabled);
    for (GLuint lighting : {shaders->mProgramGouraud, shaders->mProgramPhong,
                            shaders->mProgramCartoon})
        EXPECT_LT(exposure->mProgram, lighting);
}

// A frame of many points leaves the software renderer's binning memory
// (tens of MB of 64 KB blocks) freed; it must stay with the process for
// the next frame rather than be given back and faulted in again.
TEST_F(ViewPaint, MemoryAFrameFreesStaysForTheNextFrame) {
#ifdef __GLIBC__
    WriteSequence();
    OpenThroughTheLoader();
    WaitUntilDrawn();  // the views' GL is initialised
    constexpr size_t kBlock = 64 * 1024;
    std::vector<char*> blocks(1600);  // 100 MB, more than the library's own limit of 64 MB
    for (char*& b : blocks) {
        b = static_cast<char*>(std::malloc(kBlock));
        ASSERT_NE(b, nullptr);
        std::memset(b, 1, kBlock);
    }
    const size_t held = mallinfo2().arena;
    if (held == 0) GTEST_SKIP() << "the allocator keeps no heap figures (a sanitizer build)";
    for (char* b : blocks) std::free(b);
    EXPECT_GE(mallinfo2().arena + 16 * kBlock, held);
#else
    GTEST_SKIP() << "the allocator's thresholds are set for the GNU C library";
#endif
}

TEST_F(ViewPaint, GeometryPredicatesCombineTheModeTheViewAndThePath) {
    struct Case {
        int mode;
        int geometry;
        int path;
        bool fisheye;
        bool cylinder;
        int multiPanel;
    };
    const Case cases[] = {
        {0, 0, 2, false, false, 0}, {0, 2, 0, true, false, 1},  {0, 3, 2, false, true, 2},
        {3, 2, 2, false, false, 0}, {7, 0, 2, true, false, 1},  {7, 2, 3, false, true, 2},
        {7, 1, 0, false, false, 0}, {8, 2, 3, true, false, 1},  {8, 0, 3, false, false, 2},
        {8, 0, 2, false, false, 1}, {8, 1, 0, false, false, 0},
    };
    MainGLCanvas_cls* view = mpFrame->GetPCGLCanvas(1);
    CameraPath_cls* path = mpMain->mpCCameraPath;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " geometry " << c.geometry
                                        << " path " << c.path);
        view->DisplayMode.mValue = c.mode;
        view->GLGeometry.mValue = c.geometry;
        path->CameraGeometry.mValue = c.path;
        EXPECT_EQ(view->IsFishEye(), c.fisheye);
        EXPECT_EQ(view->IsCylinder(), c.cylinder);
        EXPECT_EQ(view->GetMultiPanelMode(), c.multiPanel);
        EXPECT_EQ(view->GetFBOMax(), c.multiPanel != 0 ? 4 : 1);
        EXPECT_EQ(view->GetFBOBufferSize(1), c.multiPanel != 0 ? 4096 : 2048);
        EXPECT_EQ(view->GetFBOBufferSize(0), 2048);
    }
    path->CameraGeometry.mValue = 0;
    view->SetDisplayMode(6, false);
}

TEST(ViewGridScale, IsTheSmallestPowerOfTenAtLeastATenthOfTheDistance) {
    const double cases[][2] = {{0.0, 0.0001}, {0.001, 0.0001}, {0.5, 0.1},  {1.0, 0.1},
                               {1.0001, 1.0}, {25.0, 10.0},    {100.0, 10.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(MainGLCanvas_cls::CalcGridScale(c[0]), c[1], c[1] * 1e-9) << c[0];
}

TEST_F(ViewPaint, StickFiltersDrawTheirSticksWithTheParticles) {
    WriteSequence();
    OpenThroughTheLoader();
    mpFrame->mpCTopHalfPanel->SplitPanel(0);
    MainGLCanvas_cls* view = mpFrame->GetPCGLCanvas(0);
    // The off-screen picture is drawn as wide as the view, so the view's size
    // decides where the points and the lines ending in them fall to the
    // pixel: at this size each particle's point shows beside the lines, and
    // the panes beside the view (as wide as their labels need) change nothing.
    ASSERT_TRUE(SizeView(view, 640, 480));
    FilterCtrl_cls* objects = mpMain->mpCFilterCtrl[1];
    auto* stick = static_cast<FilterStick_cls*>(objects->AddFilter(FILTER_STICK, -1, nullptr, nullptr, nullptr, nullptr));
    FilterStickData_cls* data = stick->GetPCStickData();
    // Grey (0.7) lines between the particles, ten pixels wide.
    const wxColour grey(178, 178, 178);
    auto greyBetween = [&](const wxImage& shot, int a, int b) {
        std::vector<float> middle(3);
        for (int k = 0; k < 3; ++k) middle[k] = (Position(a, 0)[k] + Position(b, 0)[k]) / 2;
        const wxPoint at = ProjectInView(view, middle, true);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Near(ScreenGrab::At(shot, at.x + dx, at.y + dy), grey)) return true;
        return false;
    };
    view->ShowItems.mValue = false;  // no anchor cross over the sticks
    data->mCCalcType.mValue = 1;  // every pair closer than 1: all three
    WaitUntilDrawn();
    wxImage shot = ScreenGrab::Client(view);
    EXPECT_TRUE(greyBetween(shot, 0, 1));
    EXPECT_TRUE(greyBetween(shot, 1, 2));
    ExpectParticlesAt(view, 0.0, true, shot);

    StickTest::WriteBytes(mDir.File("sticks.txt"), "1 2\n");
    data->mCCalcType.mValue = 0;
    data->mCStickPath.mStrItem = mDir.WxFile("sticks.txt");
    WaitUntilDrawn();
    shot = ScreenGrab::Client(view);
    EXPECT_TRUE(greyBetween(shot, 1, 2)) << "the file's stick";

    data->mCFilterValid.mValue = false;
    WaitUntilDrawn();
    EXPECT_FALSE(greyBetween(ScreenGrab::Client(view), 1, 2)) << "a disabled filter";
    objects->ClearFilters();
    view->ShowItems.mValue = true;
}

// ------------------------------------------------------ world filters

namespace {

// View 0 alone showing the sequence at its first frame, with filters added
// to the world list.
class ViewWorldFilters : public ViewPaint {
protected:
    void SetUp() override {
        ViewPaint::SetUp();
        if (HasFatalFailure()) return;
        WriteSequence();
        OpenThroughTheLoader();
        if (HasFatalFailure()) return;
        mpFrame->mpCTopHalfPanel->SplitPanel(0);
        mpView = mpFrame->GetPCGLCanvas(0);
    }
    FilterBase_cls* Add(int type) {
        return mpMain->mpCFilterCtrl[2]->AddFilter(type, -1, nullptr, nullptr, nullptr, nullptr);
    }
    void SetBoundary(int k, float x, float y, float z) {
        float* v = mpMain->mpCPeriodicBoundary->mBaseVector[k].mValue;
        v[0] = x;
        v[1] = y;
        v[2] = z;
    }
    // Draws the frame again (off-screen or directly) and grabs the view.
    wxImage Shot(bool offScreen) {
        mpFrame->mpCPreference->mCUseFBO.mValue = offScreen ? 1 : 0;
        WaitUntilDrawn();
        return ScreenGrab::Client(mpView);
    }

    MainGLCanvas_cls* mpView = nullptr;
};

std::vector<float> Add3(const std::vector<float>& p, float x, float y, float z) {
    return {p[0] + x, p[1] + y, p[2] + z};
}

}  // namespace

TEST_F(ViewWorldFilters, PeriodicCopiesShowAtTheirOffsets) {
    auto* copy = static_cast<FilterCopy_cls*>(Add(FILTER_COPYBOX));
    FilterCopyData_cls* data = copy->GetPCCopyData();
    data->mCFilterValid.mValue = false;
    const int once = CountParticlePixels(Shot(true));
    ASSERT_GT(once, 0);

    // Three cells along b0 from -1, two along b1: six copies.
    SetBoundary(0, 0.5f, 0, 0);
    SetBoundary(1, 0, 0.4f, 0);
    SetBoundary(2, 0, 0, 0.5f);
    data->mCCopyArrayMin[0].mValue = -1;
    data->mCCopyArrayMax[0].mValue = 2;
    data->mCCopyArrayMax[1].mValue = 2;
    data->mCFilterValid.mValue = true;
    for (bool offScreen : {true, false}) {
        SCOPED_TRACE(offScreen ? "off-screen" : "direct");
        const wxImage shot = Shot(offScreen);
        for (float x : {-0.5f, 0.0f, 0.5f})
            for (float y : {0.0f, 0.4f}) {
                SCOPED_TRACE(testing::Message() << "copy at " << x << ", " << y);
                ExpectParticlesAt(mpView, 0.0, offScreen, shot,
                                  [&](const std::vector<float>& p) { return Add3(p, x, y, 0); });
            }
        if (offScreen) {
            // Six times the points of one copy, and nothing else.
            const int pixels = CountParticlePixels(shot);
            EXPECT_GE(pixels, 6 * once * 9 / 10);
            EXPECT_LE(pixels, 6 * once * 11 / 10);
        }
    }
}

TEST_F(ViewWorldFilters, TheDataBoxCarriesTheParticlesAndTheirCopies) {
    // The particles' pixels without any filter (the box's gizmo may cover
    // part of a particle while the box is on).
    const int pixels = CountParticlePixels(Shot(true));
    auto* box = static_cast<FilterDataBox_cls*>(Add(FILTER_DATABOX));
    // A quarter turn about z about the anchor A, then a shift T: p goes to
    // R(p - A) + A + T.
    const float T[3] = {0.3f, -0.2f, 0.1f};
    const float A[3] = {0.1f, 0.0f, 0.0f};
    WorldFilterTest::PlaceBox(box->GetPCDataBoxData(), {T[0], T[1], T[2]}, {0, 0, 90}, {1, 1, 1},
                              {A[0], A[1], A[2]});
    const Placement placed = [&](const std::vector<float>& p) {
        const float x = p[0] - A[0], y = p[1] - A[1], z = p[2] - A[2];
        return std::vector<float>{-y + A[0] + T[0], x + A[1] + T[1], z + A[2] + T[2]};
    };
    wxImage shot = Shot(true);
    ExpectParticlesAt(mpView, 0.0, true, shot, placed);

    // Copies along b0 are laid out in the box's frame: turned onto y.
    auto* copy = static_cast<FilterCopy_cls*>(Add(FILTER_COPYBOX));
    SetBoundary(0, 0.5f, 0, 0);
    copy->GetPCCopyData()->mCCopyArrayMax[0].mValue = 2;
    shot = Shot(false);
    for (float x : {0.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "copy at " << x);
        ExpectParticlesAt(mpView, 0.0, false, shot,
                          [&](const std::vector<float>& p) { return placed(Add3(p, x, 0, 0)); });
    }

    // A disabled box leaves the particles where they are.
    copy->GetPCData()->mCFilterValid.mValue = false;
    box->GetPCData()->mCFilterValid.mValue = false;
    shot = Shot(true);
    ExpectParticlesAt(mpView, 0.0, true, shot);
    EXPECT_NEAR(CountParticlePixels(shot), pixels, pixels / 10);
}

TEST_F(ViewWorldFilters, FogTintsTheFarParticlesMoreAndTheBackground) {
    float* bg = MainGLCanvas_cls::mspCClrCurveBG->mCConstantColor.mValue;
    const std::vector<float> oldBg(bg, bg + 3);
    for (int k = 0; k < 3; ++k) bg[k] = 0.2f;
    auto* fog = static_cast<FilterFog_cls*>(Add(FILTER_FOG));
    FilterFogData_cls* data = fog->GetPCFogData();
    // Exponential fog of density 0.2 (f = exp(-0.2 z) at eye depth z)
    // towards blue, at alpha 1: the clear colour is the fog colour.
    WorldFilterTest::SetFog(data, 0.2, 1.0);
    WorldFilterTest::SetFogColor(data, 0.0f, 0.0f, 1.0f);
    // A copy 2 farther along the view (and aside, so that the data does not
    // hide it) shows how the tint grows with distance.
    auto* copy = static_cast<FilterCopy_cls*>(Add(FILTER_COPYBOX));
    const double* front = mpView->mCCamera.mCDirection.mAFront;
    const double* up = mpView->mCCamera.mCDirection.mAUp;
    float step[3];
    for (int k = 0; k < 3; ++k) step[k] = static_cast<float>(2 * front[k] + 0.6 * up[k]);
    SetBoundary(0, step[0], step[1], step[2]);
    copy->GetPCCopyData()->mCCopyArrayMax[0].mValue = 2;

    for (bool offScreen : {true, false}) {
        SCOPED_TRACE(offScreen ? "off-screen" : "direct");
        const wxImage shot = Shot(offScreen);
        ASSERT_TRUE(shot.IsOk());
        EXPECT_TRUE(Near(ScreenGrab::At(shot, 2, 2), wxColour(0, 0, 255)))
            << ScreenGrab::At(shot, 2, 2).GetAsString().utf8_string();
        const PositionAndDirection_cls& camera = mpView->mCCamera;
        std::vector<int> reds;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < kParticles; ++i) {
                std::vector<float> p = Position(i, 0.0);
                for (int k = 0; k < 3; ++k) p[k] += c * step[k];
                double z = 0.0;
                for (int k = 0; k < 3; ++k) z += (p[k] - camera.mCPosition.mAPos[k]) * front[k];
                const double f = std::exp(-0.2 * z);
                const wxPoint at = ProjectInView(mpView, p, offScreen);
                const wxColour seen = ScreenGrab::At(shot, at.x, at.y);
                SCOPED_TRACE(testing::Message() << "copy " << c << " particle " << i << " depth " << z
                                                << " seen " << seen.GetAsString().utf8_string());
                ASSERT_TRUE(seen.IsOk());
                EXPECT_NEAR(seen.Red(), f * kParticleColour.Red(), 6);
                EXPECT_NEAR(seen.Green(), f * kParticleColour.Green(), 6);
                EXPECT_NEAR(seen.Blue(), f * kParticleColour.Blue() + (1 - f) * 255, 6);
                reds.push_back(seen.Red());
            }
        for (int i = 0; i < kParticles; ++i) EXPECT_LT(reds[kParticles + i], reds[i] - 15);
    }

    // Disabled: no tint, the plain background.
    data->mCFilterValid.mValue = false;
    copy->GetPCData()->mCFilterValid.mValue = false;
    const wxImage shot = Shot(false);
    EXPECT_TRUE(Near(ScreenGrab::At(shot, 2, 2), wxColour(51, 51, 51)));
    ExpectParticlesAt(mpView, 0.0, false, shot);
    for (int k = 0; k < 3; ++k) bg[k] = oldBg[k];
}

TEST_F(ViewWorldFilters, BackgroundFiltersShowBehindTheParticlesInListOrder) {
    // Two colour skies all round, in their constant colours: the later one
    // of the list is drawn over the earlier.
    FilterBGData_cls* skies[2] = {nullptr, nullptr};
    const float colours[2][3] = {{0.2f, 0.6f, 0.4f}, {0.8f, 0.4f, 0.2f}};
    for (int i = 0; i < 2; ++i) {
        skies[i] = static_cast<FilterBG_cls*>(Add(FILTER_BG))->GetPCBGData();
        skies[i]->SetInitValueScale(1, 1, 1);  // as the Filter menu adds it
        skies[i]->mCBGType.mValue = 2;
        for (int k = 0; k < 3; ++k) skies[i]->GetPCBGColor()->mCConstantColor.mValue[k] = colours[i][k];
    }
    skies[1]->mCFilterValid.mValue = false;
    const wxColour first(51, 153, 102), second(204, 102, 51);
    for (bool offScreen : {true, false}) {
        SCOPED_TRACE(offScreen ? "off-screen" : "direct");
        wxImage shot = Shot(offScreen);
        ASSERT_TRUE(shot.IsOk());
        for (const wxPoint& corner : {wxPoint(2, 2), wxPoint(shot.GetWidth() - 3, shot.GetHeight() - 3)})
            EXPECT_TRUE(Near(ScreenGrab::At(shot, corner.x, corner.y), first))
                << ScreenGrab::At(shot, corner.x, corner.y).GetAsString().utf8_string();
        ExpectParticlesAt(mpView, 0.0, offScreen, shot);
        skies[1]->mCFilterValid.mValue = true;
        shot = Shot(offScreen);
        EXPECT_TRUE(Near(ScreenGrab::At(shot, 2, 2), second)) << "the second sky over the first";
        ExpectParticlesAt(mpView, 0.0, offScreen, shot);
        skies[1]->mCFilterValid.mValue = false;
    }
    // Disabled: the view's own background again.
    skies[0]->mCFilterValid.mValue = false;
    EXPECT_TRUE(Near(ScreenGrab::At(Shot(false), 2, 2), wxColour(0, 0, 0)));
}
