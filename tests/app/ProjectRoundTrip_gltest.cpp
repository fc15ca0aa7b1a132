// A camera-path animation through the program's own project commands: a
// scene with particles, a camera path that view 0 follows, lights, filters
// of all three lists and a pivot away from the origin is saved, the program
// starts anew and opens the project, and every frame shows the same pixels
// and writes the same POV-Ray scene as before; saved again, the project text
// is the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/image.h>

#include "anim/clsParamGroup.h"
#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/clsCommandIds.h"
#include "data/DataTestSupport.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterFog.h"
#include "gui/ScreenGrab.h"
#include "render/clsOverlay.h"
#include "scene/PovRayTestSupport.h"
#include "scene/clsCameraPath.h"
#include "scene/clsLightSRC.h"
#include "view/clsMainGLCanvas.h"

namespace {

constexpr int kViewWidth = 256;
constexpr int kViewHeight = 200;
constexpr int kFiles = 3;
constexpr int kSide = 6;  // a lattice of 6 x 6 x 6 particles about the origin

// The first line in which two texts differ, both forms of it; "" when they
// are the same.
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t start = 0;
    while (start < a.size() && start < b.size()) {
        const size_t endA = a.find('\n', start), endB = b.find('\n', start);
        const std::string lineA = a.substr(start, endA - start), lineB = b.substr(start, endB - start);
        if (lineA != lineB) return lineA + "  /  " + lineB;
        if (endA == std::string::npos) break;
        start = endA + 1;
    }
    return a.size() == b.size() ? std::string() : "the lengths " + std::to_string(a.size()) + " / " +
                                                       std::to_string(b.size());
}

class ProjectRoundTrip : public MainWindowTest {
protected:
    void SetUp() override {
        mSavedFBOSizeIndex = MainGLCanvas_cls::msCFBOSizeIndex.mValue;
        Start();
    }
    void TearDown() override {
        Stop();
        MainGLCanvas_cls::msCFBOSizeIndex.mValue = mSavedFBOSizeIndex;
        MainGLCanvas_cls::msCAnchorPos.SetZero();
    }

    // The program's start and end; the pivot is shared by the views of the
    // process, so a new start puts it back where a new process has it.
    void Start() {
        MainGLCanvas_cls::msCAnchorPos.SetZero();
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        mpView = mpFrame->GetPCGLCanvas(0);
        mpTime = mpMain->mpCTimeCtrl;
        ShowSceneOnly(mpView);
        mpView->ShowItems.mValue = true;  // the lights and filter gizmos too
        for (bool& legend : mpMain->mpCOverlay->mCShowLegend.mValue) legend = false;
        MainGLCanvas_cls::msCFBOSizeIndex.mValue = 0;
        ASSERT_TRUE(SizeView(mpView, kViewWidth, kViewHeight));
    }
    void Stop() {
        if (mpMain != nullptr && mWeakFrame) mpTime->mbPlaying = false;
        if (mpMain != nullptr) mpMain->CloseData();
        MainWindowTest::TearDown();
        mpView = nullptr;
        mpTime = nullptr;
    }

    void Menu(int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        mpFrame->ProcessWindowEvent(command);
        TestSupport::PumpEvents(20);
    }

    // Particle files of a lattice that moves along x from file to file.
    void WriteData() {
        const int n = kSide * kSide * kSide;
        for (int f = 0; f < kFiles; ++f) {
            std::vector<float> xyz, v(3 * n, 0.0f), r(n, 0.08f), v1(n, 0.0f);
            std::vector<unsigned char> type(n, 0);
            std::vector<int> id(n);
            for (int i = 0; i < kSide; ++i)
                for (int j = 0; j < kSide; ++j)
                    for (int k = 0; k < kSide; ++k)
                        xyz.insert(xyz.end(),
                                   {-0.75f + 0.3f * i + 0.1f * f, -0.75f + 0.3f * j, -0.75f + 0.3f * k});
            for (int i = 0; i < n; ++i) id[i] = i;
            const BasicDataPointers_cls p(xyz.data(), v.data(), nullptr, nullptr, r.data(), nullptr, v1.data(),
                                          nullptr, type.data(), id.data());
            const wxString name = mDir.WxFile("run_" + std::to_string(1000 + f) + ".dat");
            ASSERT_TRUE(
                GrammerBase_cls::WriteSimpleFile(name, 0, {0, 1}, {0, 1, 5, 6, 7, 8}, 0.5 * f, n, 1, p));
        }
    }

    // The scene: data, a camera path keyed at the first and the last frame
    // that view 0 follows without looking at the anchor, the pivot, the
    // lights moved, a Boolean region, a grid and a fog.
    void BuildScene() {
        WriteData();
        DataTest::SetRunLayout(mpMain->mpCDataLoader);
        mpMain->OpenDataFile(mDir.WxFile("run_1000.dat"));
        ASSERT_EQ(static_cast<int>(mpTime->MaxFrame.mValue), kFiles - 1);

        CameraPath_cls* camera = mpMain->mpCCameraPath;
        camera->CareraLookAnchor.mValue = false;
        camera->mpCTrans->SetTimeDependent(true);
        const double nearKey[3] = {-3.0, -2.5, 1.5};
        const double farKey[3] = {-1.5, -3.5, 2.5};
        camera->mpCTrans->SetKeyFrame(nearKey, true, mpTime->GetDoubleIndex(0, 0));
        camera->mpCTrans->SetKeyFrame(farKey, true, mpTime->GetDoubleIndex(kFiles - 1, 0));
        mpView->LinkageConnect();
        ASSERT_EQ(mpView->DisplayMode.mValue, 7);
        MainGLCanvas_cls::msCAnchorPos = Position_cls(0.6, 0.3, -0.2, 0, 0, 0);

        // Keys are kept to six decimals: the first light's default height
        // (the square root of 2) would come back a little lower.
        mpMain->mpCLightSRCCtrl->mApCLight[0]->SetInitValueTrans(1.0, 1.0, 1.5);
        mpMain->mpCLightSRCCtrl->mApCLight[1]->SetInitValueTrans(2.0, -1.0, 3.0);

        Menu(ID_FILTER_ADD_BOOLEAN);
        Menu(ID_FILTER_ADD_GRID);
        Menu(ID_FILTER_ADD_FOG);
        FilterCtrl_cls* const* lists = mpMain->mpCFilterCtrl;
        ASSERT_EQ(lists[0]->GetFilterCount(), 1);
        ASSERT_EQ(lists[1]->GetFilterCount(), 1);
        ASSERT_EQ(lists[2]->GetFilterCount(), 1);
        lists[0]->GetIterN(0)->GetPCData()->SetInitValueScale(1.2, 1.2, 2.0);
        auto* fog = static_cast<FilterFog_cls*>(lists[2]->GetIterN(0));
        const double fogValues[2] = {0.15, 0.4};
        fog->GetPCFogData()->mpCFogParam->SetKeyFrame(fogValues, true, -1);
        Menu(ID_FILTER_REFRESH);
    }

    // The view's picture of the frame, painted now.
    wxImage Picture(int frame) {
        mpTime->SetInterpStepNative(0, 0);
        mpTime->SetFrameNative(frame, 0);
        EXPECT_TRUE(PaintLoadedFrame(mpView, frame));
        TestSupport::PumpEvents(60);
        return ScreenGrab::Client(mpView);
    }
    // The POV-Ray scene of the frame just painted.
    std::string PovScene(int frame) {
        const std::string path = mDir.File("frame" + std::to_string(frame) + ".pov");
        EXPECT_TRUE(mpMain->OutputPovRayPov(wxString::FromUTF8(path), "", ""));
        return PovRayTest::ReadFile(path);
    }

    MainGLCanvas_cls* mpView = nullptr;
    TimeCtrl_cls* mpTime = nullptr;
    unsigned mSavedFBOSizeIndex = 0;
    AnsweredDialogs mDialogs;
    DataTest::TempDir mDir;
};

TEST_F(ProjectRoundTrip, ACameraPathAnimationComesBackWithItsPicturesAndPovRayScenes) {
    BuildScene();
    if (HasFatalFailure()) return;
    std::vector<wxImage> pictures;
    std::vector<std::string> scenes;
    for (int f = 0; f < kFiles; ++f) {
        pictures.push_back(Picture(f));
        scenes.push_back(PovScene(f));
    }
    // The pivot is part of the animation: looking at the origin instead
    // gives other pictures.
    {
        const Position_cls pivot = MainGLCanvas_cls::msCAnchorPos;
        MainGLCanvas_cls::msCAnchorPos.SetZero();
        EXPECT_GT(ScreenGrab::Differing(Picture(1), pictures[1]), 1000);
        MainGLCanvas_cls::msCAnchorPos = pivot;
    }
    const std::string project = mDir.File("animation.kvp");
    mDialogs.mStrPath = wxString::FromUTF8(project);
    Menu(ID_SAVE_PROJECT_AS);
    const std::string saved = PovRayTest::ReadFile(project);
    ASSERT_FALSE(saved.empty());

    // Quit, start again, open the project.
    Stop();
    Start();
    ASSERT_FALSE(HasFatalFailure());
    Menu(ID_OPEN_PROJECT);
    TestSupport::PumpEvents(100);
    EXPECT_TRUE(mDialogs.mBoxes.empty()) << mDialogs.mBoxes.front();
    EXPECT_EQ(mpView->DisplayMode.mValue, 7);
    EXPECT_EQ(MainGLCanvas_cls::msCAnchorPos, Position_cls(0.6, 0.3, -0.2, 0, 0, 0));
    for (int f = 0; f < kFiles; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(ScreenGrab::Differing(Picture(f), pictures[f]), 0);
        EXPECT_EQ(FirstDifference(PovScene(f), scenes[f]), "");
    }
    // Saved again, the project is the same text.
    Menu(ID_SAVE_PROJECT);
    EXPECT_EQ(FirstDifference(PovRayTest::ReadFile(project), saved), "");
    EXPECT_TRUE(mDialogs.mBoxes.empty()) << mDialogs.mBoxes.front();
}

}  // namespace
