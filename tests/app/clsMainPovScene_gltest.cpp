// POV-Ray scene files of loaded particle data through the whole program: the
// light check, the common scene file of a one-snapshot sequence and the
// particle text of each scene file otherwise, the include names while
// rendering, failed writes that name the file, the real renderer on an
// exported snapshot (its picture shows the particles where view 0 shows
// them), an animation rendered one frame at a time, and animations of the
// working area that hold every frame from the first, whatever frame the
// time stood on when they started.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <wx/filefn.h>
#include <wx/image.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/MsgBox.h"
#include "app/clsCommandIds.h"
#include "data/DataTestSupport.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterCopy.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterStick.h"
#include "gui/ScreenGrab.h"
#include "render/clsGLAttribute.h"
#include "render/clsOverlay.h"
#include "scene/PovRayTestSupport.h"
#include "scene/clsLightSRC.h"
#include "scene/clsPovFormat.h"
#include "scene/clsPovRayCtrl.h"
#include "view/clsMainGLCanvas.h"

namespace {

// The view and the POV-Ray picture both get this size in SetUp. Compare checks pixel by pixel and
// gives no probes at all when the two sizes differ, so both must change together.
constexpr int kViewWidth = 256;
constexpr int kViewHeight = 200;

struct Particle {
    float x, y, z;
};

// A few spheres about the origin, where the default camera looks.
const std::vector<Particle> kParticles = {{0, 0, 0}, {1.2f, 0, 0}, {0, 1.2f, 0}, {0, 0, 1.0f}, {-1.0f, -0.8f, 0.3f}};

// Fixture for a test that runs from loaded data to written files. Load writes particle files into
// mData and opens them, SetPaths sends the output to mOut, and Command starts an export as a menu
// would. Message boxes never wait for a user: each one is recorded in mBoxes and answered with
// mAnswer, so a test can check both the text and the effect of the reply.
class PovExportTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before mpFrame is used. The pointers then stay null, which TearDown tests
        // for.
        if (HasFatalFailure()) return;
        mpView = mpFrame->GetPCGLCanvas(0);
        mpPov = mpMain->mpCPovRayCtrl;
        mpTime = mpMain->mpCTimeCtrl;
        ShowSceneOnly(mpView);
        // Compare takes anything that differs from the background as a particle, so legend text in
        // the view would count as spheres that the renderer left out.
        for (bool& legend : mpMain->mpCOverlay->mCShowLegend.mValue) legend = false;
        ASSERT_TRUE(SizeView(mpView, kViewWidth, kViewHeight));
        // Set hands back the answerer that was there before, and TearDown puts it back.
        mAnswerer = MsgBoxAnswerer_cls::Set([this](const MsgBoxRequest_cls& box) {
            mBoxes.push_back(box);
            return mAnswer;
        });
        SetPaths(mOut.WxFile(""));
        mpPov->mpCFormat->mCWidth.mValue = kViewWidth;
        mpPov->mpCFormat->mCHeight.mValue = kViewHeight;
    }
    // Order matters here. Playing stops first so that no new frame is started, then a running
    // renderer is waited for, and the remaining events are handled while the recording answerer is
    // still in place, so a late message cannot open a real box. Only then does the base class take
    // the window down.
    void TearDown() override {
        if (mpTime != nullptr && mWeakFrame) mpTime->mbPlaying = false;
        if (mpPov != nullptr)
            TestSupport::PumpUntil([&] { return mpPov->mbPovRayIdle.load(); });
        TestSupport::PumpEvents(20);
        MsgBoxAnswerer_cls::Set(mAnswerer);
        MainWindowTest::TearDown();
    }

    // Passes the paths in as lines of the form key=value, the way settings text is read, and then
    // lets UpdateItems(true) take them over. The folder need not exist, which the tests of failed
    // writes make use of.
    void SetPaths(wxString folder) {
        // One trailing slash is dropped, since mOut.WxFile("") may end with one. "/tmp/x/" becomes
        // "/tmp/x".
        if (folder.EndsWith("/")) folder.RemoveLast();
        wxString lines[] = {wxString("PathPovRay=") + PovRayTest::kPovRay, "PathPovWork=" + folder};
        for (wxString& line : lines) mpPov->ReadStrLine(line);
        mpPov->UpdateItems(true);
    }

    // Opens files particle files (each one snapshot, the spheres moved along
    // x by 0.1 per file) as one sequence, drawn as spheres of radius 0.35.
    void Load(int files) {
        for (int f = 0; f < files; ++f) {
            const int n = static_cast<int>(kParticles.size());
            // Positions and velocities take three floats per particle, the other arrays one value
            // each. All velocities are zero.
            std::vector<float> xyz, v(3 * n, 0.0f), r(n, 0.35f), v1(n, 0.0f);
            std::vector<unsigned char> type(n, 0);
            std::vector<int> id(n);
            for (int i = 0; i < n; ++i) {
                // Only x depends on the file. The first sphere is at x = 0 in file 0 and at 0.1 *
                // 2 = 0.2 in file 2, so the x in a scene file tells which snapshot it was written
                // from.
                xyz.insert(xyz.end(), {kParticles[i].x + 0.1f * f, kParticles[i].y, kParticles[i].z});
                id[i] = i;
            }
            const BasicDataPointers_cls p(xyz.data(), v.data(), nullptr, nullptr, r.data(), nullptr, v1.data(),
                                          nullptr, type.data(), id.data());
            ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(
                mData.WxFile("run_" + std::to_string(1000 + f) + ".dat"), 0, {0, 1}, {0, 1, 5, 6, 7, 8}, 0.5 * f, n,
                1, p));
        }
        DataTest::SetRunLayout(mpMain->mpCDataLoader);
        // Only the first file is opened by name. The sequence length checked below shows that
        // run_1001.dat and the following files were found and joined to it.
        mpMain->OpenDataFile(mData.WxFile("run_1000.dat"));
        PDataSequence_cls* sequence = mpMain->mpCPDataSeqCtrl->GetPCActiveFileSequence();
        ASSERT_NE(sequence, nullptr);
        ASSERT_EQ(sequence->GetSeqLength(), files);
        // With the factor at 1 the stored radius of 0.35 reaches the scene text unchanged, as the
        // 0.350 that later tests search for.
        for (GLAttribute_cls* attribute : sequence->mApCGLAttribute) {
            attribute->mCDrawType.mValue = 2;
            attribute->mCRadiusType.mValue = 0;
            attribute->mCRadiusFactor.mValue = 1.0f;
        }
        // The animation tests wait for mbPlaying to become false, so playback must not start over
        // at its end.
        mpTime->Repeat.mValue = false;
        PaintFrame(0);
    }

    // A menu command as the menus send it.
    void Command(int id) {
        // ProcessEvent runs the handler before it returns, so a test may look at mbExportingAnim
        // straight after this call. The frames of an animation still need the event loop to be
        // pumped.
        wxCommandEvent event(wxEVT_MENU, id);
        mpFrame->GetEventHandler()->ProcessEvent(event);
    }

    // Puts the time exactly on a stored frame, with no interpolation step, and returns once the
    // view has drawn it. Refresh only asks for a paint, so the count is read beforehand and the
    // loop pumped until it has grown.
    void PaintFrame(int frame) {
        mpTime->mFrame = frame;
        mpTime->mInterpStep = 0;
        const int painted = mpView->mPaintCount;
        mpView->Refresh(false);
        EXPECT_TRUE(TestSupport::PumpUntil([&] { return mpView->mPaintCount > painted; }));
        TestSupport::PumpEvents(60);
    }

    std::string Read(const std::string& name) { return PovRayTest::ReadFile(mOut.File(name)); }
    bool Exists(const std::string& name) { return wxFileExists(mOut.WxFile(name)); }

    // Probe points of the view's picture that lie clearly inside a particle
    // or clearly on the background (away from any edge), compared with the
    // rendered image: the count of those that differ there, and of those
    // inside a particle.
    struct Probes {
        int checked = 0, inside = 0, mismatches = 0;
    };
    static Probes Compare(const wxImage& screen, const wxImage& rendered) {
        Probes probes;
        // Unusable or differently sized images leave every count at zero, mismatches included. A
        // caller must therefore also require a minimum number of probes, or a missing picture
        // would pass as a perfect match.
        if (!screen.IsOk() || !rendered.IsOk() || screen.GetSize() != rendered.GetSize()) return probes;
        // Sum of the differences in red, green and blue, from 0 for equal colours to 765 for black
        // against white.
        auto distance = [](const wxImage& image, int x, int y, int bx, int by) {
            return std::abs(image.GetRed(x, y) - image.GetRed(bx, by)) +
                   std::abs(image.GetGreen(x, y) - image.GetGreen(bx, by)) +
                   std::abs(image.GetBlue(x, y) - image.GetBlue(bx, by));
        };
        // 1 inside, 0 background, -1 unclear.
        auto screenClass = [&](int x, int y) {
            // Pixel (1, 1) stands for the background. Each image is measured against its own
            // corner, so the two backgrounds need not have the same colour, but nothing may be
            // drawn in that corner.
            const int d = distance(screen, x, y, 1, 1);
            // A grey of 20 on black gives 3 * 20 = 60, which is still unclear; 21 gives 63 and
            // counts as inside. Anything from 10 to 60 is left out.
            return d > 60 ? 1 : d < 10 ? 0 : -1;
        };
        // The margin of 6 keeps the neighbours, 5 pixels away, within the image. At 256 by 200
        // this visits 61 columns and 47 rows, so at most 2867 points.
        for (int y = 6; y < screen.GetHeight() - 6; y += 4)
            for (int x = 6; x < screen.GetWidth() - 6; x += 4) {
                const int c = screenClass(x, y);
                bool clear = c >= 0;
                // The point and its eight neighbours at 5 pixels must all have the same class.
                // This drops points near an outline, where a small shift between the two pictures
                // would look like an error.
                for (int dy = -5; dy <= 5 && clear; dy += 5)
                    for (int dx = -5; dx <= 5 && clear; dx += 5) clear = screenClass(x + dx, y + dy) == c;
                if (!clear) continue;
                ++probes.checked;
                probes.inside += c;
                const int d = distance(rendered, x, y, 1, 1);
                // The limit for a particle is lower here than on the screen, 30 instead of 60,
                // because the renderer may shade a sphere differently. Background has to stay
                // within 10 of the corner colour.
                if ((c == 1 && d < 30) || (c == 0 && d > 10)) ++probes.mismatches;
            }
        return probes;
    }

    MainGLCanvas_cls* mpView = nullptr;
    PovRayCtrl_cls* mpPov = nullptr;
    TimeCtrl_cls* mpTime = nullptr;
    MsgBoxAnswerer_cls::Function mAnswerer;
    int mAnswer = wxID_NO;
    std::vector<MsgBoxRequest_cls> mBoxes;
    DataTest::TempDir mData;
    DataTest::TempDir mOut;
};

TEST_F(PovExportTest, WithoutAVisibleLightTheUserDecides) {
    Load(1);
    LightSRCCtrl_cls* lights = mpMain->mpCLightSRCCtrl;
    for (LightSRC_cls* light : lights->mApCLight) light->mCVisible.mValue = false;
    mAnswer = wxID_NO;
    // The answer No has to stop the export before anything is written, so neither the settings
    // file nor the scene file may exist afterwards. With Yes the same call goes through.
    EXPECT_FALSE(mpMain->ExportPovSnap(0, false));
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes[0].mStrMessage, "No Light");
    EXPECT_EQ(mBoxes[0].mStrCaption, "Output .pov file");
    EXPECT_FALSE(Exists("povsnap0000.ini"));
    EXPECT_FALSE(Exists("povsnap0000.pov"));
    mAnswer = wxID_YES;
    EXPECT_TRUE(mpMain->ExportPovSnap(0, false));
    EXPECT_TRUE(Exists("povsnap0000.pov"));
}

TEST_F(PovExportTest, OneSnapshotIsWrittenOnceIntoTheCommonSceneFile) {
    Load(1);
    Command(ID_POV_EXPORT_SNAP);
    TestSupport::PumpEvents(20);
    // The text after << is evaluated only when the check fails, so mBoxes[0] is not touched while
    // the vector is empty.
    EXPECT_TRUE(mBoxes.empty()) << mBoxes[0].mStrMessage;
    ASSERT_TRUE(Exists("povsnap0000.ini"));
    const std::string common = Read("CommonScene.pov");
    EXPECT_NE(common.find("#macro SP0(VPos,Radi)"), std::string::npos) << common;
    EXPECT_NE(common.find("#declare PARTICLES=\nunion{\nSP0(<"), std::string::npos) << common;
    const std::string scene = Read("povsnap0000.pov");
    // With one snapshot the particles are declared in the common file alone. The scene file
    // includes that file and places the object by name.
    EXPECT_EQ(scene.find("#declare PARTICLES"), std::string::npos);
    EXPECT_NE(scene.find("#include \"CommonScene.pov\"\n"), std::string::npos) << scene;
    EXPECT_NE(scene.find("\nobject {\n\tPARTICLES\n}\n"), std::string::npos) << scene;
    EXPECT_NE(scene.find("camera {"), std::string::npos);
    EXPECT_NE(scene.find("light_source"), std::string::npos);
    EXPECT_NE(Read("povsnap0000.ini").find("Input_File_Name=\"povsnap0000.pov\""), std::string::npos);

    // Rendered right after, the files name each other by full path.
    ASSERT_TRUE(mpMain->ExportPovSnap(0, true));
    // For rendering the names are written as full paths, unlike in the export above. The flag for
    // this is switched on only for the call, as the last check shows.
    EXPECT_NE(Read("povsnap0000.pov").find("#include \"" + mOut.File("CommonScene.pov") + "\"\n"), std::string::npos);
    EXPECT_NE(Read("povsnap0000.ini").find("Input_File_Name=\"" + mOut.File("povsnap0000.pov") + "\""),
              std::string::npos);
    EXPECT_FALSE(mpPov->mpCFormat->mCFileAbsolute.mValue) << "the user's choice is restored";
}

TEST_F(PovExportTest, SeveralSnapshotsWriteTheirParticlesIntoEachSceneFile) {
    Load(3);
    PaintFrame(2);
    mpPov->mSnapNumber = 7;
    mpPov->UpdateItems(true);  // the dialog's number field
    ASSERT_TRUE(mpMain->ExportPovSnap(0, false));
    EXPECT_FALSE(Exists("CommonScene.pov"));
    const std::string scene = Read("povsnap0007.pov");
    // The third file's first sphere, as view 0 drew it.
    EXPECT_NE(scene.find("#declare PARTICLES=\nunion{\n"), std::string::npos) << scene;
    // The first sphere of file 2 is at 0 + 0.1 * 2, so 0.200 shows that the current frame was
    // written and not the first one.
    EXPECT_NE(scene.find("SP0(<0.200,0.000,0.000>,0.350)"), std::string::npos) << scene;
    // POV-Ray reads from top to bottom, so the declaration has to come before its use. A missing
    // declaration fails too, because npos is larger than any position.
    EXPECT_LT(scene.find("#declare PARTICLES"), scene.find("object {\n\tPARTICLES"));
}

TEST_F(PovExportTest, InstancesArePlacedOncePerPeriodicCopyInsideTheDataBox) {
    Load(3);
    FilterCtrl_cls* world = mpMain->mpCFilterCtrl[2];
    FilterCtrl_cls* objects = mpMain->mpCFilterCtrl[1];
    auto* copy = static_cast<FilterCopy_cls*>(world->AddFilter(FILTER_COPYBOX, -1, nullptr, nullptr, nullptr, nullptr));
    copy->GetPCCopyData()->mCCopyArrayMax[0].mValue = 2;  // 2 x 1 x 1 copies
    auto* stick = static_cast<FilterStick_cls*>(objects->AddFilter(FILTER_STICK, -1, nullptr, nullptr, nullptr, nullptr));
    const wxString prefix = stick->GetStrPovPrefix();
    ASSERT_EQ(copy->GetNumber(), 2);
    // The boundary value decides which stick sets a copy gets. In the text expected below, copy 0
    // with value 1 gets STICKS0 and STICKS1, while copy 1 with value 0 gets STICKS0 only.
    ASSERT_EQ(copy->GetBitBoundary(0), 1);
    ASSERT_EQ(copy->GetBitBoundary(1), 0);
    const wxString t0 = copy->GetStrPovTranslate(0, 0.0), t1 = copy->GetStrPovTranslate(1, 0.0);
    // Builds the expected text of one placed object: its name and its translation, each one tab
    // deeper than the braces.
    auto object = [](const wxString& indent, const wxString& name, const wxString& translate) {
        return indent + "object {\n" + indent + "\t" + name + "\n" + indent + "\t" + translate + "\n" + indent + "}\n";
    };
    for (int depth : {0, 1}) {
        SCOPED_TRACE(depth);
        const wxString indent = depth == 1 ? "\t" : "";
        wxString out;
        mpMain->GetStrPovCopyLoopRef(out, depth, objects->GetVpCSticks());
        EXPECT_EQ(out, object(indent, "PARTICLES", t0) + object(indent, prefix + "STICKS0", t0) +
                           object(indent, prefix + "STICKS1", t0) + object(indent, "PARTICLES", t1) +
                           object(indent, prefix + "STICKS0", t1));
    }

    // In the scene file, inside the enabled data box's union.
    world->AddFilter(FILTER_DATABOX, -1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(world->GetPCDataBox(), nullptr);
    ASSERT_TRUE(mpMain->ExportPovSnap(0, false));
    const std::string scene = Read("povsnap0000.pov");
    // Inside the union the objects are written one level deep, which is the text that depth 1 gave
    // above.
    const wxString wrapped = "union {\n" + object("\t", "PARTICLES", t0);
    EXPECT_NE(scene.find(wrapped.utf8_string()), std::string::npos) << scene;
    EXPECT_NE(scene.find("#declare " + prefix.utf8_string() + "STICKS7="), std::string::npos);
}

TEST_F(PovExportTest, AnAnimationOfOneSnapshotIncludesTheCommonSceneFileInEveryFrame) {
    Load(1);
    mpTime->WAMin.mValue = 0;
    mpTime->WAMax.mValue = 3;
    mpTime->AnimInterp.mValue = 1;
    mpTime->AnimStep.mValue = 1;
    Command(ID_POV_EXPORT_ANIM);
    // The command only starts the export. The frames are written while the loop below is pumped.
    ASSERT_TRUE(mpPov->mbExportingAnim);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !mpPov->mbExportingAnim && !mpTime->mbPlaying; }));
    TestSupport::PumpEvents(20);
    EXPECT_TRUE(mBoxes.empty()) << mBoxes[0].mStrMessage;
    int frames = 0;
    // Counts files numbered without a gap from 0 and stops at the first missing one. The working
    // area 0 to 3 at one step per frame needs at least four.
    for (; Exists(CNumber_cls::PrintfStd("povanim%04d.pov", frames)); ++frames) {
        const std::string scene = Read(CNumber_cls::PrintfStd("povanim%04d.pov", frames));
        EXPECT_NE(scene.find("#include \"CommonScene.pov\"\n"), std::string::npos) << frames;
        EXPECT_NE(scene.find("object {\n\tPARTICLES\n}\n"), std::string::npos) << frames;
        EXPECT_EQ(scene.find("#declare PARTICLES"), std::string::npos) << frames;
    }
    EXPECT_GE(frames, 4);
    EXPECT_NE(Read("CommonScene.pov").find("#declare PARTICLES=\nunion{\nSP0(<"), std::string::npos);
    EXPECT_FALSE(Exists("povanim0000.png")) << "exported, not rendered";
}

TEST_F(PovExportTest, AFailedWriteNamesTheFile) {
    Load(3);
    // This folder is never created, so both files fail, and one message has to name both of them.
    SetPaths(mOut.WxFile("missing"));
    EXPECT_FALSE(mpMain->ExportPovSnap(0, false));
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes[0].mStrMessage, "The POV-Ray file could not be written:\n" + mOut.WxFile("missing/povsnap0000.ini") +
                                         "\n" + mOut.WxFile("missing/povsnap0000.pov"));
    // A name the settings file cannot hold is refused before anything is written.
    mBoxes.clear();
    SetPaths(mOut.WxFile(""));
    // The settings file puts the scene name in double quotes, so a quote within the name would end
    // it early.
    mpPov->mCFilePovSnap.mStrItem = "a\"b%04d";
    mpPov->UpdateItems(true);
    EXPECT_FALSE(mpMain->ExportPovSnap(0, false));
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_NE(mBoxes[0].mStrMessage.Find("double quote"), wxNOT_FOUND);
    EXPECT_FALSE(Exists("a\"b0000.pov"));
}

TEST_F(PovExportTest, AFailedAnimationFrameEndsTheExportWithOneMessage) {
    Load(3);
    mpTime->WAMin.mValue = 0;
    mpTime->WAMax.mValue = 2;
    SetPaths(mOut.WxFile("missing"));
    Command(ID_POV_RENDER_ANIM);
    ASSERT_TRUE(TestSupport::PumpUntil(
        [&] { return !mpPov->mbExportingAnim && !mpPov->mbRenderingAnim && !mpTime->mbPlaying && !mBoxes.empty(); }));
    // Gives a second message time to appear; without this the count of one would prove little.
    TestSupport::PumpEvents(50);
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes[0].mStrMessage, "The POV-Ray file could not be written:\n" + mOut.WxFile("missing/povanim0000.ini") +
                                         "\n" + mOut.WxFile("missing/povanim0000.pov"));
    EXPECT_TRUE(mpFrame->IsEnabled());
    EXPECT_TRUE(mpPov->mbPovRayIdle) << "nothing was rendered";
}

TEST_F(PovExportTest, RenderSnapshotShowsTheParticlesWhereViewZeroShowsThem) {
    if (!PovRayTest::Available()) GTEST_SKIP() << "no POV-Ray";
    Load(1);
    // The screen is grabbed before the render command, while the view still shows the loaded
    // frame.
    const wxImage screen = ScreenGrab::Client(mpView);
    Command(ID_POV_RENDER_SNAP);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpPov->mbPovRayIdle.load(); }, 120000));
    TestSupport::PumpEvents(20);
    EXPECT_TRUE(mBoxes.empty()) << mBoxes[0].mStrMessage;
    ASSERT_TRUE(Exists("povsnap0000.png")) << Read("povsnap0000.pov");
    const wxImage rendered(mOut.WxFile("povsnap0000.png"));
    ASSERT_EQ(rendered.GetSize(), screen.GetSize());
    const Probes probes = Compare(screen, rendered);
    // The two minimum counts make the last check meaningful, since Compare reports no mismatches
    // when it finds no probes. Up to 2 percent may differ: 20 of 1000 points.
    EXPECT_GT(probes.inside, 40) << "particles in the view";
    EXPECT_GT(probes.checked - probes.inside, 400) << "background in the view";
    EXPECT_LE(probes.mismatches, probes.checked / 50) << probes.mismatches << " of " << probes.checked;
}

TEST_F(PovExportTest, RenderAnimationRendersItsFramesOneAtATime) {
    if (!PovRayTest::Available()) GTEST_SKIP() << "no POV-Ray";
    Load(3);
    mpTime->WAMin.mValue = 0;
    mpTime->WAMax.mValue = 2;
    mpTime->AnimInterp.mValue = 1;
    mpTime->AnimStep.mValue = 1;
    mpPov->mpCFormat->mCWidth.mValue = 64;
    mpPov->mpCFormat->mCHeight.mValue = 48;
    Command(ID_POV_RENDER_ANIM);
    ASSERT_TRUE(mpPov->mbExportingAnim);
    int most = 0;
    ASSERT_TRUE(TestSupport::PumpUntil([&] {
        // Sampled on each round of the wait. A maximum of 1 means that a renderer was seen running
        // and that no sample found two at once.
        most = std::max(most, mpPov->mNumRenderThreads.load());
        return !mpPov->mbExportingAnim && !mpPov->mbRenderingAnim && mpPov->mbPovRayIdle;
    }, 240000));
    TestSupport::PumpEvents(20);
    EXPECT_TRUE(mBoxes.empty()) << mBoxes[0].mStrMessage;
    EXPECT_EQ(most, 1) << "one renderer at a time";
    int frames = 0;
    while (Exists(CNumber_cls::PrintfStd("povanim%04d.pov", frames))) ++frames;
    EXPECT_GE(frames, 3);
    for (int f = 0; f < frames; ++f) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(Exists(CNumber_cls::PrintfStd("povanim%04d.png", f)));
    }
    // Each frame holds its own snapshot's spheres.
    EXPECT_NE(Read("povanim0000.pov").find("SP0(<0.000,0.000,0.000>,0.350)"), std::string::npos);
    // The last frame has to show file 2, with its first sphere at x = 0.2. Together with the check
    // of frame 0 this shows that the time moved on between the scene files.
    EXPECT_NE(Read(CNumber_cls::PrintfStd("povanim%04d.pov", frames - 1)).find("SP0(<0.200,0.000,0.000>,0.350)"),
              std::string::npos);
    EXPECT_TRUE(mpFrame->IsEnabled());
}

}  // namespace

namespace {

// The x of the first particle in a scene file: the frame it was written for
// (the first sphere moves 0.1 along x per file).
double FirstParticleX(const std::string& scene) {
    // The search includes "(<" so that the macro's own definition, "#macro SP0(VPos,Radi)", is not
    // found. The number starts 5 characters on and strtod stops at the comma: "SP0(<0.200,0.000"
    // gives 0.2. Without a sphere the result is -1, which no file has as its first x.
    const size_t at = scene.find("SP0(<");
    if (at == std::string::npos) return -1.0;
    return std::strtod(scene.c_str() + at + 5, nullptr);
}

TEST_F(PovExportTest, AnAnimationWritesEachFrameOfItsRangeOnceAndInOrder) {
    Load(5);
    const struct {
        int first, interval;
    } cases[] = {{0, 1}, {1, 1}, {0, 10}, {2, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.first << " every 1/" << c.interval);
        // Files of the case before would be counted as well. The third case leaves 41 files, while
        // the fourth writes only 21.
        for (int i = 0; Exists(CNumber_cls::PrintfStd("povanim%04d.pov", i)); ++i)
            wxRemoveFile(mOut.WxFile(CNumber_cls::PrintfStd("povanim%04d.pov", i)));
        mpTime->AnimInterp.mValue = c.interval;
        mpTime->AnimStep.mValue = 1;
        // With this value the range comes from mCRegionMin and mCRegionMax and not from the
        // working area.
        mpPov->mpCRender->mCRenderRegion.mValue = 2;
        mpPov->mpCRender->mCRegionMin.mValue = c.first;
        mpPov->mpCRender->mCRegionMax.mValue = 4;
        PaintFrame(3);  // the shown frame is none of the first ones
        Command(ID_POV_EXPORT_ANIM);
        ASSERT_TRUE(mpPov->mbExportingAnim);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return !mpPov->mbExportingAnim && !mpTime->mbPlaying; }));
        TestSupport::PumpEvents(20);
        EXPECT_TRUE(mBoxes.empty()) << mBoxes[0].mStrMessage;
        std::vector<double> xs;
        for (int i = 0; Exists(CNumber_cls::PrintfStd("povanim%04d.pov", i)); ++i)
            xs.push_back(FirstParticleX(Read(CNumber_cls::PrintfStd("povanim%04d.pov", i))));
        // Both ends are included. From 2 to 4 in tenths gives 2 * 10 + 1 = 21 frames, from 1 to 4
        // in whole steps 3 + 1 = 4.
        const int expected = (4 - c.first) * c.interval + 1;
        ASSERT_EQ(static_cast<int>(xs.size()), expected);
        EXPECT_NEAR(xs.front(), 0.1 * c.first, 1e-4) << "the first frame of the range";
        EXPECT_NEAR(xs.back(), 0.4, 1e-4) << "the last frame of the range";
        // Whole steps must match the stored files one by one. Frames between two files only have
        // to keep their order, without a step backwards.
        if (c.interval == 1)
            for (int i = 0; i < expected; ++i) EXPECT_NEAR(xs[i], 0.1 * (c.first + i), 1e-4) << i;
        else
            for (int i = 1; i < expected; ++i) EXPECT_GE(xs[i], xs[i - 1]) << i;
    }
}

// The sphere lines of a scene file, in the order written.
std::vector<std::string> SphereLines(const std::string& scene) {
    std::vector<std::string> lines;
    // Each match runs up to and including its first closing bracket, as in
    // "SP0(<0.200,0.000,0.000>,0.350)". The search then goes on one character after the start of
    // that match.
    for (size_t at = scene.find("SP0(<"); at != std::string::npos; at = scene.find("SP0(<", at + 1))
        lines.push_back(scene.substr(at, scene.find(')', at) + 1 - at));
    return lines;
}
// The sphere lines of the particles of file f (moved 0.1 along x per file).
std::vector<std::string> SourceLines(int f) {
    // Has to use the same format and order as the exporter, since the lists are compared as text.
    // The second particle in file 1 gives "SP0(<1.300,0.000,0.000>,0.350)".
    std::vector<std::string> lines;
    for (const Particle& p : kParticles)
        lines.push_back(CNumber_cls::PrintfStd("SP0(<%.3f,%.3f,%.3f>,0.350)", p.x + 0.1f * f, p.y, p.z));
    return lines;
}

// With the default range, the working area, an animation started while the
// time stands on the area's first frame (as after opening the data) or on
// another frame writes one scene per step of the area, from its first frame
// to its last, each holding the particles of its own frame; rendering
// renders each of them.
TEST_F(PovExportTest, AWorkingAreaAnimationWritesEveryFrameWhereverTheTimeStood) {
    Load(5);
    ASSERT_EQ(mpPov->mpCRender->mCRenderRegion.mValue, 0u) << "the working area by default";
    mpTime->WAMin.mValue = 0;
    mpTime->WAMax.mValue = 4;
    mpTime->AnimStep.mValue = 1;
    const struct {
        int shown, interval, command;
    } cases[] = {{0, 1, ID_POV_EXPORT_ANIM}, {2, 1, ID_POV_EXPORT_ANIM}, {0, 10, ID_POV_EXPORT_ANIM},
                 {2, 10, ID_POV_EXPORT_ANIM}, {0, 1, ID_POV_RENDER_ANIM}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << ", every 1/" << c.interval << ", command "
                                        << c.command);
        const bool render = c.command == ID_POV_RENDER_ANIM;
        // Without POV-Ray only the rendering case is left out; the export cases still run.
        if (render && !PovRayTest::Available()) continue;
        for (int i = 0; Exists(CNumber_cls::PrintfStd("povanim%04d.pov", i)); ++i)
            wxRemoveFile(mOut.WxFile(CNumber_cls::PrintfStd("povanim%04d.pov", i)));
        mpTime->AnimInterp.mValue = c.interval;
        if (render) {
            mpPov->mpCFormat->mCWidth.mValue = 32;
            mpPov->mpCFormat->mCHeight.mValue = 24;
        }
        ShowFrame(mpView, c.shown);
        ASSERT_FALSE(HasFatalFailure());
        Command(c.command);
        ASSERT_TRUE(mpPov->mbExportingAnim);
        // The main loop may reach its idle step before the paint that
        // disabling the window asks for: the start frame must be written
        // all the same.
        wxTheApp->ProcessIdle();
        ASSERT_TRUE(TestSupport::PumpUntil(
            [&] { return !mpPov->mbExportingAnim && !mpPov->mbRenderingAnim && mpPov->mbPovRayIdle && !mpTime->mbPlaying; },
            240000));
        TestSupport::PumpEvents(20);
        EXPECT_TRUE(mBoxes.empty()) << mBoxes[0].mStrMessage;
        std::vector<std::string> scenes;
        for (int i = 0; Exists(CNumber_cls::PrintfStd("povanim%04d.pov", i)); ++i)
            scenes.push_back(Read(CNumber_cls::PrintfStd("povanim%04d.pov", i)));
        const int expected = 4 * c.interval + 1;
        EXPECT_EQ(static_cast<int>(scenes.size()), expected);
        // Stops here when the count is wrong, since the loop below indexes scenes up to the
        // expected number.
        if (static_cast<int>(scenes.size()) != expected) continue;
        for (int i = 0; i < expected; ++i) {
            SCOPED_TRACE(i);
            // Every interval-th frame falls on a stored file: at interval 10, frame 20 must equal
            // file 2 line for line. The frames between must move on strictly, about 0.01 each,
            // which three decimals can show. Frame 0 always takes the first branch, so i - 1 is
            // never negative.
            if (i % c.interval == 0)
                EXPECT_EQ(SphereLines(scenes[i]), SourceLines(i / c.interval));
            else
                EXPECT_GT(FirstParticleX(scenes[i]), FirstParticleX(scenes[i - 1]));
            if (render) EXPECT_TRUE(Exists(CNumber_cls::PrintfStd("povanim%04d.png", i)));
        }
    }
}

}  // namespace
