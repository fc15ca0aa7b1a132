// Image-sequence files from real off-screen buffers: their numbers and eye
// tags, frames before the last saved one left alone, a folder with "%" in
// its name, and a file that cannot be written ending the run once.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/image.h>

#include "app/MsgBox.h"
#include "app/clsCommandIds.h"
#include "render/clsImageIO.h"
#include "render/clsImgSequence.h"
#include "scene/ToolDialogChecks.h"
#include "support/GLTestSupport.h"
#include "support/TempDir.h"
#include "support/TestSupport.h"

namespace {

// Saves real GL framebuffers through ImgSequence_cls and an ImageIO_cls saver, then judges the
// result by the file names, and in one case the pixels, found in a temporary folder. The fixture
// draws one image buffer and an empty overlay; Save hands both over, and Files waits for the saver
// before it lists the folder. The sequence remembers the last saved frame between calls, so a test
// that goes back to lower numbers first resets mLastSavedFrame. Menu commands that reach the owner
// window are collected in mMenuIds.
class SequenceFiles : public ToolDialogChecks::OwnerTest {
protected:
    void SetUp() override {
        OwnerTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so this check keeps
        // the lines below from using an owner that may not exist.
        if (HasFatalFailure()) return;
        mpOwner->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { mMenuIds.push_back(e.GetId()); });
        mpSequence = new ImgSequence_cls(mpOwner, nullptr);
        mpSequence->mOutputWidth = 32;
        mpSequence->mOutputHeight = 24;
        mpSequence->mCFileSequence.Set(mDir.WxFile("Preview%04d.png"));
        // The off-screen buffers are GL objects, so a context has to be current before they are
        // created and drawn.
        ASSERT_TRUE(GLTest::MakeCurrent());
        mpImage = std::make_unique<GLTest::Offscreen>(64, 64);
        mpOverlay = std::make_unique<GLTest::Offscreen>(32, 24);
        // The projection spans 0 to 1 both ways, so the unit rectangle fills the buffer with one
        // colour and any pixel can stand for the whole picture.
        mpImage->SetOrtho(0, 1, 0, 1);
        mpImage->Render([] {
            glColor3ub(0, 128, 255);
            glRectd(0, 0, 1, 1);
        });
        mpOverlay->Render([] {});
    }
    void TearDown() override {
        // Wait first, then pump: events posted by a finished save are delivered while the sequence
        // and its owner still exist.
        mSaver.WaitForSave();
        TestSupport::PumpEvents(20);
        delete mpSequence;
        OwnerTest::TearDown();
    }

    // True does not mean that the file is on disk: a skipped frame and the first save to an
    // unwritable path return true as well.
    bool Save(int frame, int eye) {
        return mpSequence->SaveImageFromFBO(&mSaver, &mpImage->mBuffer, &mpOverlay->mBuffer, 100,
                                            100, frame, eye, false);
    }
    // The file names in the folder, sorted, after the last save is written.
    std::vector<wxString> Files(const wxString& folder = wxString()) {
        mSaver.WaitForSave();
        wxArrayString found;
        wxDir::GetAllFiles(folder.empty() ? mDir.WxFile("") : folder, &found, wxEmptyString,
                           wxDIR_FILES);
        std::vector<wxString> names;
        for (const wxString& f : found) names.push_back(f.AfterLast('/'));
        std::sort(names.begin(), names.end());
        return names;
    }
    // Files() waits for the saver, so a pending save cannot put a file back after the folder was
    // emptied.
    void RemoveAll() {
        for (const wxString& name : Files()) wxRemoveFile(mDir.WxFile(name.utf8_string()));
    }

    TestSupport::TempDir mDir;
    ImageIO_cls mSaver;
    ImgSequence_cls* mpSequence = nullptr;
    std::unique_ptr<GLTest::Offscreen> mpImage;
    std::unique_ptr<GLTest::Offscreen> mpOverlay;
    std::vector<int> mMenuIds;
};

TEST_F(SequenceFiles, FilesAreNumberedByFrameAndInitialNumberAndTaggedByEye) {
    // The number is initial plus frame, e.g. 100 + 3 gives 0103. Four digits are a minimum, so
    // 12345 keeps all five, and only eyes 1 and 2 add a letter.
    const struct {
        int initial, frame, eye;
        const char* file;
    } cases[] = {{0, 12, 0, "Preview0012.png"}, {0, 7, 1, "PreviewL0007.png"},
                 {0, 7, 2, "PreviewR0007.png"}, {0, 7, 3, "Preview0007.png"},
                 {100, 3, 0, "Preview0103.png"}, {0, 12345, 0, "Preview12345.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        RemoveAll();
        mpSequence->ImgSequenceInitNum.mValue = c.initial;
        // Frames also fall from case to case, e.g. from 7 to 3, and a lower frame could otherwise
        // be skipped as a jump back.
        mpSequence->mLastSavedFrame = 0;
        ASSERT_TRUE(Save(c.frame, c.eye));
        EXPECT_EQ(Files(), std::vector<wxString>{c.file});
    }
    // The picture: the eye buffer resampled to the output size.
    const wxImage saved(mDir.WxFile("Preview12345.png"));
    ASSERT_TRUE(saved.IsOk());
    EXPECT_EQ(saved.GetSize(), wxSize(32, 24));
    EXPECT_EQ(wxColour(saved.GetRed(5, 5), saved.GetGreen(5, 5), saved.GetBlue(5, 5)),
              wxColour(0, 128, 255));
}

TEST_F(SequenceFiles, AFrameBeforeTheLastSavedOneOfTheSameEyeIsNotWrittenAgain) {
    ASSERT_TRUE(Save(9, 0));
    // With the folder emptied, a file that turns up later must come from a new save. Frame 5 lies
    // before 9 and writes nothing, while 9 itself is written again.
    RemoveAll();
    EXPECT_TRUE(Save(5, 0));
    EXPECT_TRUE(Files().empty()) << "playback jumped back";
    EXPECT_TRUE(Save(9, 0));
    EXPECT_EQ(Files(), std::vector<wxString>{"Preview0009.png"}) << "the same frame again";
    EXPECT_TRUE(Save(5, 1));
    EXPECT_TRUE(Save(5, 2));
    EXPECT_EQ(Files(), (std::vector<wxString>{"Preview0009.png", "PreviewL0005.png",
                                              "PreviewR0005.png"}))
        << "alternating eyes always save";
}

TEST_F(SequenceFiles, APercentSignInAFolderNameIsAnOrdinaryCharacter) {
    const wxString folder = mDir.WxFile("100%d run %s");
    ASSERT_TRUE(wxMkdir(folder));
    mpSequence->SetDefaultPath(folder + "/shot0001.png");
    ASSERT_TRUE(Save(2, 0));
    // The digits of the chosen name also set the initial number: 1 from "0001" plus frame 2 gives
    // 3.
    EXPECT_EQ(Files(folder), std::vector<wxString>{"shot0003.png"});
}

TEST_F(SequenceFiles, AFileThatCannotBeWrittenEndsTheRunOnce) {
    std::vector<MsgBoxRequest_cls> boxes;
    ScopedMsgBoxAnswerer_cls answerer([&](const MsgBoxRequest_cls& box) {
        boxes.push_back(box);
        return wxID_OK;
    });
    { std::ofstream(mDir.File("folder")) << "a file, not a folder"; }
    mpSequence->mCFileSequence.Set(mDir.WxFile("folder/Preview%04d.png"));
    mpSequence->mbRendering = true;
    EXPECT_TRUE(Save(0, 0)) << "handed to the save thread";
    // The write fails on the save thread after the first call has returned, so a later call is the
    // first that can report it.
    EXPECT_FALSE(Save(1, 0)) << "the failure is known now";
    EXPECT_FALSE(Save(2, 0));
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !boxes.empty(); }));
    // Pumping on after the first message gives a wrongly repeated message or stop command time to
    // arrive before the counts are checked.
    TestSupport::PumpEvents(50);
    EXPECT_EQ(boxes.size(), 1u) << "one message per run";
    EXPECT_EQ(std::count(mMenuIds.begin(), mMenuIds.end(), ID_PLAY_STOP), 1) << "one stop";

    // The main window ends the run; the next run starts afresh.
    mpSequence->OutputFinish();
    EXPECT_FALSE(mpSequence->mbRendering);
    mpSequence->mCFileSequence.Set(mDir.WxFile("Preview%04d.png"));
    mpSequence->mLastSavedFrame = 0;
    EXPECT_TRUE(Save(0, 0));
    EXPECT_TRUE(Save(1, 0));
    // "folder" is the plain file made above, and it sorts last because capitals come before small
    // letters.
    EXPECT_EQ(Files(), (std::vector<wxString>{"Preview0000.png", "Preview0001.png", "folder"}));
}

}  // namespace
