// Image sequences through the whole program: loaded particle data played
// over the work area from the dialog's "Render Anim" writes one file per
// frame (one per eye for a stereo pair saved separately) whose pixels are
// the view's picture of that frame, also in a folder with "%" in its name,
// from the first frame of the work area whatever frame the view showed when
// the run started; "Render Snap" writes the frame shown and leaves the time
// on it; a folder that cannot be written stops the run with one message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/image.h>

#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/MsgBox.h"
#include "data/DataTestSupport.h"
#include "gui/ScreenGrab.h"
#include "render/clsImageIO.h"
#include "render/clsImgSequence.h"
#include "support/GLTestSupport.h"
#include "view/clsMainGLCanvas.h"
#include "view/clsStereoGram.h"

namespace {

// The view is as wide as its square eye buffer (the smallest, 256), so the
// screen shows that buffer's centred rows pixel for pixel, and files of the
// view's size are those rows too.
constexpr int kEyeBufferSize = 256;
constexpr int kViewWidth = 256;
constexpr int kViewHeight = 200;
constexpr int kFrames = 4;

class SequenceRun : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        mpView = mpFrame->GetPCGLCanvas(0);
        mpTime = mpMain->mpCTimeCtrl;
        mpSequence = mpMain->mpCImgSequence;
        ASSERT_EQ(mpFrame->mpCActiveGLCanvas, mpView) << "the view a run is started for";
        ShowSceneOnly(mpView);
        mSavedFBOSizeIndex = MainGLCanvas_cls::msCFBOSizeIndex.mValue;
        MainGLCanvas_cls::msCFBOSizeIndex.mValue = 0;
        ASSERT_EQ(MainGLCanvas_cls::GetFBOTableSize(), kEyeBufferSize);
        ASSERT_TRUE(SizeView(mpView, kViewWidth, kViewHeight))
            << mpView->GetClientSize().x << " x " << mpView->GetClientSize().y;

        DataTest::WriteRunSequence(mData, kFrames, 20);
        DataTest::SetRunLayout(mpMain->mpCDataLoader);
        mpMain->OpenDataFile(mData.WxFile("run_1000.dat"));
        ASSERT_EQ(static_cast<int>(mpTime->MaxFrame.mValue), kFrames - 1);
        mpTime->WAMin.mValue = 0;
        mpTime->WAMax.mValue = kFrames - 1;
        mpTime->Repeat.mValue = false;

        mAnswerer = MsgBoxAnswerer_cls::Set([this](const MsgBoxRequest_cls& box) {
            mBoxes.push_back(box);
            return static_cast<int>(wxID_NO);  // the start's offers change nothing
        });
        mpSequence->mOutputWidth = kViewWidth;
        mpSequence->mOutputHeight = kViewHeight;
        mpSequence->ImgSequenceInitNum.mValue = 0;
    }
    void TearDown() override {
        if (mpTime != nullptr && mWeakFrame) mpTime->mbPlaying = false;
        GCImgIO.WaitForSave();
        TestSupport::PumpEvents(20);
        MsgBoxAnswerer_cls::Set(mAnswerer);
        MainGLCanvas_cls::msCFBOSizeIndex.mValue = mSavedFBOSizeIndex;
        MainWindowTest::TearDown();
    }

    // One of the dialog's buttons with the template, then the played frames
    // until the run has ended and its last file is written.
    void Click(const wxString& pattern, int button) {
        mpSequence->mCFileSequence.Set(pattern);
        mpSequence->UpdateItems(false);  // the dialog's rows are read back first
        wxCommandEvent click(wxEVT_BUTTON, button);
        if (button == ImgSequenceGUI_cls::ID_SNAP)
            mpSequence->mpCImgSequenceGUI->OnButtonSnap(click);
        else
            mpSequence->mpCImgSequenceGUI->OnButtonRender(click);
        ASSERT_TRUE(mpSequence->mbRendering);
        ASSERT_TRUE(TestSupport::PumpUntil(
            [&] { return !mpSequence->mbRendering && !mpTime->mbPlaying; }));
        GCImgIO.WaitForSave();
        TestSupport::PumpEvents(50);
    }
    // "Render Anim" started while the view shows the frame.
    void RenderAnim(const wxString& pattern, int shownFrame = 0) {
        ShowFrame(mpView, shownFrame);
        if (HasFatalFailure()) return;
        Click(pattern, ImgSequenceGUI_cls::ID_RENDER);
    }

    // The view's picture of the frame and interpolation step, painted again
    // now, with the alpha of its overlay (rows from the top, as in the
    // picture).
    struct Picture {
        wxImage screen;
        std::vector<unsigned char> overlayAlpha;
    };
    Picture PaintFrame(int frame, int step = 0) {
        mpTime->mFrame = frame;
        mpTime->mInterpStep = step;
        const int painted = mpView->mPaintCount;
        mpView->Refresh(false);
        EXPECT_TRUE(TestSupport::PumpUntil([&] { return mpView->mPaintCount > painted; }));
        TestSupport::PumpEvents(60);
        Picture picture{ScreenGrab::Client(mpView), {}};
        EXPECT_TRUE(mpView->SetCurrent(*mpView->mpCGLContext));
        const GLTest::Image overlay = GLTest::ReadTexture(mpView->mpCFBOOverlay->mTexture);
        EXPECT_EQ(overlay.Width(), kViewWidth);
        for (int y = kViewHeight - 1; y >= 0; --y)
            for (int x = 0; x < kViewWidth; ++x) picture.overlayAlpha.push_back(overlay.At(x, y).a);
        return picture;
    }

    // Pixels of the file that are not the picture's in the channels of the
    // mask (bits 4 red, 2 green, 1 blue): any difference counts, except
    // under the soft edges of the overlay (partly transparent: the saver
    // blends it by its own rule, the screen by GL's), where only one beyond
    // kEdgeTolerance does.
    static constexpr int kEdgeTolerance = 64;
    static int Mismatches(const wxImage& file, const Picture& picture, int channels = 7) {
        const wxImage& screen = picture.screen;
        if (!file.IsOk() || !screen.IsOk() || file.GetSize() != screen.GetSize()) return -1;
        int count = 0;
        const unsigned char* p = file.GetData();
        const unsigned char* q = screen.GetData();
        for (size_t i = 0; i < picture.overlayAlpha.size(); ++i, p += 3, q += 3) {
            const unsigned char alpha = picture.overlayAlpha[i];
            const int tolerance = alpha == 0 || alpha == 255 ? 0 : kEdgeTolerance;
            bool differs = false;
            for (int k = 0; k < 3; ++k)
                if ((channels & (4 >> k)) != 0 && std::abs(p[k] - q[k]) > tolerance) differs = true;
            count += differs;
        }
        return count;
    }
    // The mean difference of all channels.
    static double MeanDifference(const wxImage& a, const wxImage& b) {
        if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return 255;
        const size_t n = static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3;
        double sum = 0;
        for (size_t i = 0; i < n; ++i) sum += std::abs(a.GetData()[i] - b.GetData()[i]);
        return sum / n;
    }

    std::vector<wxString> Files(const wxString& folder) {
        wxArrayString found;
        wxDir::GetAllFiles(folder, &found, wxEmptyString, wxDIR_FILES);
        std::vector<wxString> names;
        for (const wxString& f : found) names.push_back(f.AfterLast('/'));
        std::sort(names.begin(), names.end());
        return names;
    }

    MainGLCanvas_cls* mpView = nullptr;
    TimeCtrl_cls* mpTime = nullptr;
    ImgSequence_cls* mpSequence = nullptr;
    unsigned mSavedFBOSizeIndex = 0;
    MsgBoxAnswerer_cls::Function mAnswerer;
    std::vector<MsgBoxRequest_cls> mBoxes;
    DataTest::TempDir mData;
    DataTest::TempDir mOut;
};

TEST_F(SequenceRun, EachPlayedFrameIsWrittenAsTheViewShowsIt) {
    const struct {
        const char* folder;
        const char* pattern;
        const char* first;
        bool exact;  // JPEG files are near only
    } cases[] = {{"100%d run %s", "Preview%04d.png", "Preview0000.png", true},
                 {"tiff", "Preview%04d.tif", "Preview0000.tif", true},
                 {"jpeg", "Preview%04d.jpg", "Preview0000.jpg", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const wxString folder = mOut.WxFile(c.folder);
        ASSERT_TRUE(wxMkdir(folder));
        RenderAnim(folder + "/" + c.pattern);
        std::vector<wxString> expected;
        for (int f = 0; f < kFrames; ++f)
            expected.push_back(mpSequence->GetFileName(f, 0).AfterLast('/'));
        ASSERT_EQ(Files(folder), expected);
        EXPECT_EQ(expected[0], c.first);

        wxImage previous;
        for (int f = 0; f < kFrames; ++f) {
            SCOPED_TRACE(f);
            const wxImage file(folder + "/" + expected[f]);
            ASSERT_TRUE(file.IsOk());
            ASSERT_EQ(file.GetSize(), wxSize(kViewWidth, kViewHeight));
            const Picture picture = PaintFrame(f);
            if (c.exact)
                EXPECT_EQ(Mismatches(file, picture), 0);
            else
                EXPECT_LT(MeanDifference(file, picture.screen), 2.0);
            // The particles move from frame to frame.
            if (previous.IsOk()) {
                EXPECT_GT(MeanDifference(file, previous), 0.1);
            }
            previous = file;
        }
    }
}

// Whatever the interval and wherever the work area starts, the run ends
// with the file of the frame it ends on, shown on screen at its end.
TEST_F(SequenceRun, TheRunWritesEveryStepFromTheFirstFrameToTheLast) {
    const struct {
        int first, interval;
    } cases[] = {{0, 1}, {2, 1}, {0, 10}, {2, 10}};
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.first << " every 1/" << c.interval);
        const wxString folder = mOut.WxFile("run" + std::to_string(run++));
        ASSERT_TRUE(wxMkdir(folder));
        mpTime->AnimInterp.mValue = c.interval;
        mpTime->WAMin.mValue = c.first;
        RenderAnim(folder + "/Step%04d.png");
        const int expected = (kFrames - 1 - c.first) * c.interval + 1;
        const std::vector<wxString> files = Files(folder);
        ASSERT_EQ(static_cast<int>(files.size()), expected);
        EXPECT_EQ(files.back(), mpSequence->GetFileName(expected - 1, 0).AfterLast('/'));
        const wxImage first(folder + "/" + files.front());
        const wxImage last(folder + "/" + files.back());
        EXPECT_EQ(Mismatches(first, PaintFrame(c.first)), 0) << "the first file is the first frame";
        EXPECT_EQ(Mismatches(last, PaintFrame(kFrames - 1)), 0) << "the last file is the last frame";
    }
    mpTime->AnimInterp.mValue = 1;
}

// Started where the time stands, on the work area's first frame (as after
// opening the data) or on another one, a run writes every step of the work
// area once, from its first frame to its last, each file the picture of its
// own frame and step.
TEST_F(SequenceRun, ARunWritesEveryStepOfTheWorkAreaWhereverTheTimeStood) {
    const struct {
        int shown, interval;
    } cases[] = {{0, 1}, {2, 1}, {0, 10}, {2, 10}};
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << ", every 1/" << c.interval);
        const wxString folder = mOut.WxFile("run" + std::to_string(run++));
        ASSERT_TRUE(wxMkdir(folder));
        mpTime->AnimInterp.mValue = c.interval;
        RenderAnim(folder + "/Step%04d.png", c.shown);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(mpTime->mFrame, kFrames - 1) << "the run ends on the last frame";
        const int expected = (kFrames - 1) * c.interval + 1;
        std::vector<wxString> names;
        for (int i = 0; i < expected; ++i) names.push_back(mpSequence->GetFileName(i, 0).AfterLast('/'));
        ASSERT_EQ(Files(folder), names);
        // Every step of the first frame, then the first step of each frame.
        for (int i = 0; i < expected; ++i) {
            if (i >= c.interval && i % c.interval != 0) continue;
            SCOPED_TRACE(i);
            const wxImage file(folder + "/" + names[static_cast<size_t>(i)]);
            EXPECT_EQ(Mismatches(file, PaintFrame(i / c.interval, i % c.interval)), 0);
        }
    }
    mpTime->AnimInterp.mValue = 1;
}

// "Render Snap" writes the frame the view shows, under that frame's number,
// and the time stays on it; also on the last frame of the work area, with
// repeat on too.
TEST_F(SequenceRun, RenderSnapWritesTheShownFrameAndLeavesTheTimeOnIt) {
    const struct {
        int shown, interval;
        bool repeat;
    } cases[] = {{2, 1, false},  {kFrames - 1, 1, false},  {0, 1, false},
                 {2, 10, false}, {kFrames - 1, 10, false}, {kFrames - 1, 1, true}};
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << ", every 1/" << c.interval
                                        << (c.repeat ? ", repeat" : ""));
        const wxString folder = mOut.WxFile("snap" + std::to_string(run++));
        ASSERT_TRUE(wxMkdir(folder));
        mpTime->AnimInterp.mValue = c.interval;
        mpTime->Repeat.mValue = c.repeat;
        ShowFrame(mpView, c.shown);
        ASSERT_FALSE(HasFatalFailure());
        Click(folder + "/Snap%04d.png", ImgSequenceGUI_cls::ID_SNAP);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(mpTime->mFrame, c.shown);
        EXPECT_EQ(mpTime->mInterpStep, 0);
        const wxString name = mpSequence->GetFileName(c.shown * c.interval, 0).AfterLast('/');
        ASSERT_EQ(Files(folder), std::vector<wxString>{name});
        EXPECT_EQ(Mismatches(wxImage(folder + "/" + name), PaintFrame(c.shown)), 0);
    }
    mpTime->AnimInterp.mValue = 1;
    mpTime->Repeat.mValue = false;
}

TEST_F(SequenceRun, AStereoPairSavedSeparatelyWritesBothEyesOfEachFrame) {
    StereoGram_cls* stereo = mpMain->mpCStereoGram;
    stereo->mCCameraSetting.mValue = StereoGram_cls::CAMERA_OFF_AXIS;
    stereo->mCOutputType.mValue = StereoGram_cls::OUTPUT_RED_CYAN;
    stereo->mCDualOutput.mValue = 1;
    RenderAnim(mOut.WxFile("Preview%04d.png"));
    std::vector<wxString> expected;
    for (int f = 0; f < kFrames; ++f)
        for (const char* eye : {"L", "R"})
            expected.push_back(wxString::Format("Preview%s%04d.png", eye, f));
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(Files(mOut.WxFile("")), expected);
    for (int f = 0; f < kFrames; ++f) {
        SCOPED_TRACE(f);
        // The view mixes the left eye's red with the right eye's green and
        // blue.
        const wxImage left(mOut.WxFile(wxString::Format("PreviewL%04d.png", f).utf8_string()));
        const wxImage right(mOut.WxFile(wxString::Format("PreviewR%04d.png", f).utf8_string()));
        const Picture picture = PaintFrame(f);
        EXPECT_EQ(Mismatches(left, picture, 4), 0);
        EXPECT_EQ(Mismatches(right, picture, 3), 0);
        EXPECT_GT(MeanDifference(left, right), 0.1) << "the eyes see from two places";
    }
}

TEST_F(SequenceRun, AFolderThatCannotBeWrittenStopsTheRunWithOneMessage) {
    { std::ofstream(mOut.File("folder")) << "a file, not a folder"; }
    RenderAnim(mOut.WxFile("folder/Preview%04d.png"));
    std::vector<MsgBoxRequest_cls> failures;
    for (const MsgBoxRequest_cls& box : mBoxes)
        if (box.mStrCaption == "Image Save") failures.push_back(box);
    ASSERT_EQ(failures.size(), 1u);
    // The path, then why.
    EXPECT_TRUE(failures[0].mStrMessage.StartsWith("The image could not be written:\n" +
                                                   mOut.WxFile("folder/Preview0000.png") + "\n"))
        << failures[0].mStrMessage;
    EXPECT_TRUE(failures[0].mStrMessage.Contains("Not a directory")) << failures[0].mStrMessage;
    EXPECT_LT(mpTime->mFrame, kFrames - 1) << "the playing stopped before the work area's end";
    EXPECT_EQ(Files(mOut.WxFile("")), std::vector<wxString>{"folder"});
}

}  // namespace
