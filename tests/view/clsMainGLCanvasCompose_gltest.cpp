// A view's composition and overlays in the whole program: exposure adjusts
// the off-screen image (and is only warned about in direct mode), the
// window's edge rows show the scene, the
// message lines appear, pictures and sequence frames are captured, a
// fisheye view shows its image through the warp mesh, and stereo views
// render both eyes.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <cstring>
#include <map>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/clsCommandIds.h"
#include "app/clsPreference.h"
#include "app/clsTopHalfPanel.h"
#include "data/DataTestSupport.h"
#include "gui/ScreenGrab.h"
#include "gui/clsFileDialogEX.h"
#include "render/clsColorCurve.h"
#include "render/clsDrawOption.h"
#include "render/clsExposure.h"
#include "render/clsGLDrawData.h"
#include "render/clsImageIO.h"
#include "render/clsImgSequence.h"
#include "support/GLTestSupport.h"
#include "view/clsDistortion.h"
#include "view/clsFBO.h"
#include "view/clsGLTexture.h"
#include "view/clsStereoGram.h"

namespace {

// The views' background while these tests run.
const float kBackground[3] = {0.8f, 0.2f, 0.2f};

class ViewCompose : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        mpView = mpFrame->GetPCGLCanvas(0);
        for (int k = 0; k < 3; ++k)
            MainGLCanvas_cls::mspCClrCurveBG->mCConstantColor.mValue[k] = kBackground[k];
        mpView->ShowGrid.mValue = false;
        mpView->ShowItems.mValue = false;
    }
    void TearDown() override {
        for (int k = 0; k < 3; ++k) MainGLCanvas_cls::mspCClrCurveBG->mCConstantColor.mValue[k] = 0;
        mpFrame->mpCPreference->mCUseFBO.mValue = 1;
        MainGLCanvas_cls::msbDrawEveryBake = false;
        MainGLCanvas_cls::mspCImgSeqLinked = nullptr;
        MainWindowTest::TearDown();
    }

    // A new paint of the view, waited for.
    void Paint() {
        const int painted = mpView->mPaintCount;
        mpView->Refresh(false);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpView->mPaintCount > painted; }));
        TestSupport::PumpEvents(60);
    }
    wxColour Centre() {
        const wxImage shot = ScreenGrab::Client(mpView);
        return ScreenGrab::At(shot, shot.GetWidth() / 2, shot.GetHeight() / 2);
    }
    static bool Near(const wxColour& c, int r, int g, int b, int tolerance = 4) {
        return c.IsOk() && std::abs(c.Red() - r) <= tolerance && std::abs(c.Green() - g) <= tolerance &&
               std::abs(c.Blue() - b) <= tolerance;
    }
    // Pixels of the colour in the rows [top, bottom) of the view's picture.
    int CountIn(int top, int bottom, int r, int g, int b) {
        const wxImage shot = ScreenGrab::Client(mpView);
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, shot.GetHeight()); ++y)
            for (int x = 0; x < shot.GetWidth(); ++x)
                if (Near(ScreenGrab::At(shot, x, y), r, g, b, 10)) ++count;
        return count;
    }

    // Pixels that differ between two pictures; -1 for pictures of two sizes.
    static int Differing(const wxImage& a, const wxImage& b) {
        if (a.GetSize() != b.GetSize()) return -1;
        int count = 0;
        const size_t bytes = 3 * static_cast<size_t>(a.GetWidth()) * static_cast<size_t>(a.GetHeight());
        for (size_t i = 0; i < bytes; i += 3)
            if (std::memcmp(a.GetData() + i, b.GetData() + i, 3) != 0) ++count;
        return count;
    }

    MainGLCanvas_cls* mpView = nullptr;
};

TEST_F(ViewCompose, ExposureAdjustsTheOffScreenImageAndIsOnlyWarnedAboutInDirectMode) {
    Exposure_cls* exposure = mpMain->mpCExposure;
    ASSERT_TRUE(exposure->mbShaderReady);
    Paint();
    EXPECT_TRUE(Near(Centre(), 204, 51, 51)) << Centre().GetAsString().utf8_string();
    // The diagnostic lines in white at the top; no message lines yet.
    EXPECT_GT(CountIn(0, 40, 255, 255, 255), 20);
    const int height = mpView->GetClientSize().y;
    EXPECT_EQ(CountIn(height - 40, height, 255, 128, 128), 0);

    exposure->mCExposureHueOffset.mValue = 120;
    Paint();
    EXPECT_TRUE(Near(Centre(), 51, 204, 51)) << Centre().GetAsString().utf8_string();

    // Direct drawing cannot adjust: the plain colours, and the warning in
    // the message lines at the bottom.
    mpFrame->mpCPreference->mCUseFBO.mValue = 0;
    Paint();
    EXPECT_TRUE(Near(Centre(), 204, 51, 51)) << Centre().GetAsString().utf8_string();
    EXPECT_GT(CountIn(height - 40, height, 255, 128, 128), 20);
    exposure->mCExposureHueOffset.mValue = 0;
}

// The off-screen face is drawn only in the rows a window wider than tall
// shows: its first and last rows still show the scene's background, for
// wide and nearly square windows.
TEST_F(ViewCompose, TheWindowsEdgeRowsShowTheScene) {
    mpView->ShowMessage.mValue = false;
    mpView->ShowNavigator.mValue = false;
    const wxSize size = mpView->GetClientSize();
    for (const wxSize& client : {wxSize(480, 270), wxSize(400, 397)}) {
        mpView->SetClientSize(client);
        TestSupport::PumpEvents(100);
        Paint();
        const wxImage shot = ScreenGrab::Client(mpView);
        ASSERT_EQ(shot.GetSize(), client);
        SCOPED_TRACE(std::to_string(shot.GetWidth()) + "x" + std::to_string(shot.GetHeight()));
        for (int y : {0, 1, shot.GetHeight() - 2, shot.GetHeight() - 1})
            for (int x : {shot.GetWidth() / 4, shot.GetWidth() / 2, 3 * shot.GetWidth() / 4})
                EXPECT_TRUE(Near(ScreenGrab::At(shot, x, y), 204, 51, 51))
                    << x << "," << y << ": " << ScreenGrab::At(shot, x, y).GetAsString().utf8_string();
    }
    mpView->SetClientSize(size);
    mpView->ShowMessage.mValue = true;
    mpView->ShowNavigator.mValue = true;
}

// A bake that changes nothing is a copy of the face: the window shows what
// the exposure pass gives, also for a drawn bake right after copies (the
// copied image must not add up) and a copy right after drawn ones.
TEST_F(ViewCompose, ACopiedBakeGivesThePictureOfTheDrawnOne) {
    Exposure_cls* exposure = mpMain->mpCExposure;
    ASSERT_TRUE(exposure->mbShaderReady);
    mpView->ShowGrid.mValue = true;  // lines, smoothed edges and text to compare
    mpView->ShowMessage.mValue = false;  // the diagnostic lines tell times
    // The pictures of every bake drawn.
    std::map<int, wxImage> drawn;
    MainGLCanvas_cls::msbDrawEveryBake = true;
    for (int hue : {0, 120}) {
        exposure->mCExposureHueOffset.mValue = hue;
        Paint();
        drawn[hue] = ScreenGrab::Client(mpView);
    }
    EXPECT_GT(Differing(drawn[0], drawn[120]), drawn[0].GetWidth() * drawn[0].GetHeight() / 2);
    // Copies after drawn bakes, after copies, and drawn bakes after copies.
    MainGLCanvas_cls::msbDrawEveryBake = false;
    for (int hue : {0, 0, 120, 0, 120}) {
        SCOPED_TRACE(hue);
        exposure->mCExposureHueOffset.mValue = hue;
        Paint();
        EXPECT_EQ(Differing(ScreenGrab::Client(mpView), drawn[hue]), 0);
    }
    MainGLCanvas_cls::msbDrawEveryBake = false;
    exposure->mCExposureHueOffset.mValue = 0;
    mpView->ShowMessage.mValue = true;
}

// Each view of a four-view layout has its own GL context: the copied bakes
// give every view its own picture, the one its drawn bakes give.
TEST_F(ViewCompose, EveryViewOfALayoutShowsItsOwnCopiedPicture) {
    TopHalfPanel_cls* top = mpFrame->mpCTopHalfPanel;
    top->SplitPanel(3);
    TestSupport::PumpEvents(200);
    std::vector<MainGLCanvas_cls*> views;
    for (int i = 0; i < 4; ++i) {
        MainGLCanvas_cls* view = mpFrame->GetPCGLCanvas(i);
        ASSERT_TRUE(view->IsShownOnScreen()) << i;
        view->ShowGrid.mValue = true;
        view->ShowMessage.mValue = false;
        views.push_back(view);
    }
    // Four different cameras.
    for (int i = 1; i < 4; ++i) views[i]->mCCamera.mCPosition.mAPos[i - 1] += 1.5;
    const auto paintAll = [&] {
        for (MainGLCanvas_cls* view : views) {
            const int painted = view->mPaintCount;
            view->Refresh(false);
            ASSERT_TRUE(TestSupport::PumpUntil([&] { return view->mPaintCount > painted; }));
        }
        TestSupport::PumpEvents(60);
    };
    std::vector<wxImage> drawn;
    MainGLCanvas_cls::msbDrawEveryBake = true;
    paintAll();
    for (MainGLCanvas_cls* view : views) drawn.push_back(ScreenGrab::Client(view));
    for (int i = 1; i < 4; ++i) ASSERT_NE(Differing(drawn[0], drawn[i]), 0) << "view " << i << " shows view 0's scene";
    MainGLCanvas_cls::msbDrawEveryBake = false;
    for (int round = 0; round < 2; ++round) {
        paintAll();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Differing(ScreenGrab::Client(views[i]), drawn[i]), 0) << "view " << i << ", round " << round;
        }
    }
    for (MainGLCanvas_cls* view : views) view->ShowMessage.mValue = true;
    top->SplitPanel(0);
}

TEST_F(ViewCompose, DirectModeWarnsOfEverySettingItCannotShowInOrder) {
    mpView->mStrMessage.clear();
    mpView->CheckWarnigForDirectDraw();
    EXPECT_EQ(mpView->mStrMessage, "");

    mpView->GLGeometry.mValue = MainGLCanvas_cls::GEOMETRY_FISHEYE;
    mpMain->mpCExposure->mCExposureGamma.mValue = 1.0001f;
    mpMain->mpCDrawOption->mCShadow.mValue = 1;
    mpView->CheckWarnigForDirectDraw();
    EXPECT_EQ(mpView->mStrMessage,
              "Direct Display Mode does not support fisheye or panorama.\n"
              "Direct Display Mode does not support exposure.\n"
              "Direct Display Mode does not support shadow volume.\n");
    mpView->GLGeometry.mValue = MainGLCanvas_cls::GEOMETRY_PERSPECTIVE;
    mpMain->mpCExposure->mCExposureGamma.mValue = 1.0f;
    mpMain->mpCDrawOption->mCShadow.mValue = 0;
    mpView->mStrMessage.clear();
}

TEST_F(ViewCompose, MessageLinesAreShownOnceAndNeverPileUp) {
    // The particle drawer's warning goes into the next message overlay and
    // is gone after it, also when messages are off.
    for (bool show : {true, false}) {
        SCOPED_TRACE(show);
        mpView->ShowMessage.mValue = show;
        GLDrawData_cls::msstrWarning = "Auto Aborted\n";
        Paint();
        EXPECT_TRUE(GLDrawData_cls::msstrWarning.empty());
        EXPECT_TRUE(mpView->mStrMessage.empty());
    }
    mpView->ShowMessage.mValue = true;
}

TEST_F(ViewCompose, APictureHoldsTheComposedViewAndACancelledOneSavesNothing) {
    DataTest::TempDir dir;
    const wxString path = dir.WxFile("shot.png");
    std::vector<FileDialogRequest_cls> requests;
    int answer = wxID_CANCEL;
    ScopedFileDialogAnswerer_cls dialog([&](const FileDialogRequest_cls& r) {
        requests.push_back(r);
        FileDialogAnswer_cls a;
        a.mResult = answer;
        if (answer == wxID_OK) a.mArrPaths.Add(path);
        return a;
    });
    mpFrame->mCLastOpenedFileIMG.mStrItem = "None";

    mpView->mbSaveImage = true;
    Paint();
    EXPECT_FALSE(mpView->mbSaveImage);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mStrFileName, "snapshot.png");
    EXPECT_FALSE(wxFileName::FileExists(path));
    EXPECT_EQ(mpFrame->mCLastOpenedFileIMG.mStrItem, "None");

    answer = wxID_OK;
    mpView->mbSaveImage = true;
    Paint();
    EXPECT_FALSE(mpView->mbSaveImage);
    GCImgIO.WaitForSave();  // written on the save thread
    ASSERT_TRUE(wxFileName::FileExists(path));
    EXPECT_EQ(mpFrame->mCLastOpenedFileIMG.mStrItem, path);
    wxImage picture(path, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(picture.IsOk());
    const wxSize size = mpView->GetClientSize();
    EXPECT_EQ(picture.GetWidth(), size.x - size.x % 8);
    EXPECT_EQ(picture.GetHeight(), size.y);
    const wxColour centre(picture.GetRed(picture.GetWidth() / 2, size.y / 2),
                          picture.GetGreen(picture.GetWidth() / 2, size.y / 2),
                          picture.GetBlue(picture.GetWidth() / 2, size.y / 2));
    EXPECT_TRUE(Near(centre, 204, 51, 51)) << centre.GetAsString().utf8_string();
}

TEST_F(ViewCompose, ASnapWritesOneFrameAndDirectModeRefusesSequences) {
    ImgSequence_cls* sequence = mpMain->mpCImgSequence;
    DataTest::TempDir dir;
    sequence->mCFileSequence.Set(dir.WxFile("Frame%04d.png"));
    sequence->ImgSequenceInitNum.mValue = 0;
    const wxString first = sequence->GetFileName(mpMain->mpCTimeCtrl->GetOffsetForImgSeq(-1, -1), 0);
    const auto files = [&] {
        wxArrayString found;
        return wxDir::GetAllFiles(dir.WxFile(""), &found);
    };
    RecordMenuIds();
    sequence->mbSnapshot = true;
    mpView->StartSaveImgSeqProcess(sequence);
    Paint();
    GCImgIO.WaitForSave();
    EXPECT_TRUE(wxFileName::FileExists(first)) << first;
    EXPECT_EQ(files(), 1u);
    {
        // The output size, the view's colours.
        const wxImage saved(first, wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(saved.IsOk());
        EXPECT_EQ(saved.GetSize(), wxSize(sequence->mOutputWidth, sequence->mOutputHeight));
        const int x = saved.GetWidth() / 2, y = saved.GetHeight() / 2;
        const wxColour centre(saved.GetRed(x, y), saved.GetGreen(x, y), saved.GetBlue(x, y));
        EXPECT_TRUE(Near(centre, 204, 51, 51)) << centre.GetAsString().utf8_string();
    }
    EXPECT_FALSE(sequence->mbSnapshot);
    EXPECT_EQ(std::count(mMenuIds.begin(), mMenuIds.end(), ID_PLAY_STOP), 1);
    // The overlay buffer has the output size.
    ASSERT_NE(mpView->mpCFBOOverlay, nullptr);
    EXPECT_EQ(mpView->mpCFBOOverlay->mWidth, sequence->mOutputWidth);
    mpView->StopSaveImgSeqProcess();

    mMenuIds.clear();
    mpFrame->mpCPreference->mCUseFBO.mValue = 0;
    wxRemoveFile(first);
    mpView->StartSaveImgSeqProcess(sequence);
    sequence->mbRendering = true;
    Paint();
    GCImgIO.WaitForSave();
    EXPECT_FALSE(mpView->mbSaveImage);
    EXPECT_FALSE(mpView->mbSaveImageSequence);
    EXPECT_EQ(files(), 0u) << "nothing written";
    EXPECT_FALSE(sequence->mbRendering) << "the output was finished";
    EXPECT_EQ(std::count(mMenuIds.begin(), mMenuIds.end(), ID_PLAY_STOP), 1);
    const int height = mpView->GetClientSize().y;
    EXPECT_GT(CountIn(height - 40, height, 255, 128, 128), 20);  // the refusal is shown
    Paint();
    EXPECT_EQ(CountIn(height - 40, height, 255, 128, 128), 0);  // once
}

TEST_F(ViewCompose, AFisheyeViewWithDistortionShowsItsImageThroughTheWarpMesh) {
    ASSERT_NE(MainGLCanvas_cls::mspCFisheyeGrid, nullptr);
    {
        // The polar grid: white spokes meeting in the middle, black between
        // the circles.
        ASSERT_TRUE(mpView->SetCurrent(*mpView->mpCGLContext));
        const GLTest::Image grid = GLTest::ReadTexture(MainGLCanvas_cls::mspCFisheyeGrid->mTexture);
        ASSERT_EQ(grid.Width(), 1024);
        EXPECT_GT(grid.At(512, 512).r, 200);
        EXPECT_EQ(grid.At(989, 575).r, 0);
        EXPECT_GT(grid.At(512, 1022).r, 200);
    }
    Distortion_cls* shipped = MainGLCanvas_cls::mspCDistortion;
    ASSERT_NE(shipped, nullptr);
    ASSERT_TRUE(shipped->IsUsable()) << shipped->GetError();
    mpView->GLGeometry.mValue = MainGLCanvas_cls::GEOMETRY_FISHEYE;
    mpView->Distortion.mValue = true;
    Paint();
    // The warped image stretches over the whole view.
    EXPECT_TRUE(Near(Centre(), 204, 51, 51)) << Centre().GetAsString().utf8_string();
    const int height = mpView->GetClientSize().y;
    EXPECT_EQ(CountIn(height - 40, height, 255, 128, 128), 0);

    // Without a usable mesh nothing reaches the view, and it says why.
    Distortion_cls missing;
    missing.ReadWavefrontObject("no/such/distortion.obj");
    MainGLCanvas_cls::mspCDistortion = &missing;
    Paint();
    EXPECT_FALSE(Near(Centre(), 204, 51, 51)) << Centre().GetAsString().utf8_string();
    EXPECT_GT(CountIn(height - 40, height, 255, 128, 128), 20);
    MainGLCanvas_cls::mspCDistortion = shipped;
    mpView->GLGeometry.mValue = MainGLCanvas_cls::GEOMETRY_PERSPECTIVE;
    mpView->Distortion.mValue = false;
}

TEST_F(ViewCompose, StereoViewsRenderBothEyesAndSayWhatTheyCannotShow) {
    StereoGram_cls* stereo = mpMain->mpCStereoGram;
    stereo->mCCameraSetting.mValue = StereoGram_cls::CAMERA_OFF_AXIS;
    stereo->mCOutputType.mValue = StereoGram_cls::OUTPUT_RED_CYAN;
    Paint();
    // The two channel masks add up to the plain colour again.
    ASSERT_NE(stereo->mApCFBO[1], nullptr);
    EXPECT_TRUE(stereo->mApCFBO[1]->mbAllocated);
    EXPECT_TRUE(Near(Centre(), 204, 51, 51)) << Centre().GetAsString().utf8_string();
    const int height = mpView->GetClientSize().y;
    EXPECT_EQ(CountIn(height - 40, height, 255, 128, 128), 0);

    // No stereo back buffers here: buffer 0, and the message lines say so.
    stereo->mCOutputType.mValue = StereoGram_cls::OUTPUT_QUAD_BUFFERING;
    Paint();
    EXPECT_TRUE(Near(Centre(), 204, 51, 51)) << Centre().GetAsString().utf8_string();
    EXPECT_GT(CountIn(height - 40, height, 255, 128, 128), 20);
    stereo->mCCameraSetting.mValue = StereoGram_cls::CAMERA_MONO;
    stereo->mCOutputType.mValue = StereoGram_cls::OUTPUT_NO_PARALLAX;
}

}  // namespace
