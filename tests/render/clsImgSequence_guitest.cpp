// The "Save Image Sequence" dialog and its controller on a plain owner
// window: the template from a chosen picture, the start of a run with its
// three questions, the snapshot run, aborting, the size presets, "Calc.
// Auto", "Reference" (undoable) and the refresh of a shown dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <wx/textctrl.h>

#include "anim/clsTimeCtrl.h"
#include "app/MsgBox.h"
#include "app/UndoTestSupport.h"
#include "app/clsCommandIds.h"
#include "gui/FormTestSupport.h"
#include "gui/clsButtonEX.h"
#include "gui/clsFileDialogEX.h"
#include "render/clsImgSequence.h"
#include "scene/ToolDialogChecks.h"
#include "support/TempDir.h"

namespace {

using DLG = ImgSequenceGUI_cls;

// Form rows of the dialog.
constexpr int kRowPreviewWidth = 1;
// Rows are found by position, so a row added to or removed from the form shifts the constants
// after it.
constexpr int kRowOutputWidth = 5;
constexpr int kRowOutputHeight = 6;
constexpr int kRowPresets = 7;
constexpr int kRowInitNumber = 9;
constexpr int kRowPattern = 12;

// Drives the controller and its dialog together: Press and PressId act on buttons, mBoxes records
// the questions asked and mIds the commands sent to the owner. The owner only records those
// commands, so nothing is rendered and a started run lasts until the test aborts it or calls
// OutputFinish itself.
class SequenceDialog : public ToolDialogChecks::OwnerTest {
protected:
    void SetUp() override {
        OwnerTest::SetUp();
        if (HasFatalFailure()) return;
        // The undo list is global. It is emptied here and again in TearDown, so that no step is
        // carried from one test into another.
        UndoTest::ResetUndoList();
        // The file dialog is a global pointer: the fixture puts in one parented to its own owner,
        // and TearDown deletes that one and restores the old pointer.
        mpSavedFileDialog = GpCFileDialog;
        GpCFileDialog = new wxFileDialogEX(mpOwner);
        mpOwner->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { mIds.push_back(e.GetId()); });
        mpTime = new TimeCtrl_cls(nullptr);
        mpSequence = new ImgSequence_cls(mpOwner, mpTime);
        // The template points into the temporary folder, so the check for an existing first file
        // sees only files the test made.
        mpSequence->mCFileSequence.Set(mDir.WxFile("Preview%04d.png"));
        // The dialog is borrowed from a smart pointer held by the sequence, so TearDown deletes
        // the sequence and not the dialog.
        mpDialog = mpSequence->mpCImgSequenceGUI.get();
        ASSERT_NE(mpDialog, nullptr);
    }
    void TearDown() override {
        FormTest::Settle();
        // The sequence was given the time control's pointer, so it goes first.
        delete mpSequence;
        delete mpTime;
        delete GpCFileDialog;
        GpCFileDialog = mpSavedFileDialog;
        UndoTest::ResetUndoList();
        OwnerTest::TearDown();
    }

    wxWindow* Row(int row) { return mpDialog->mpCMInputPanel->GetPCwxWindow(row); }
    // The cast is unchecked, so ask only for rows that hold a text control.
    wxString Text(int row) { return static_cast<wxTextCtrl*>(Row(row))->GetValue(); }
    // A button of the dialog pressed, its questions answered in turn (No
    // once the answers run out).
    void Press(wxWindow* button, std::vector<int> answers = {}) {
        // The answerer lives until the end of Press, so it also covers questions that come up
        // while the form settles. mBoxes keeps growing over several presses; tests clear it before
        // they count again.
        ScopedMsgBoxAnswerer_cls boxes([&](const MsgBoxRequest_cls& r) {
            mBoxes.push_back(r);
            if (answers.empty()) return static_cast<int>(wxID_NO);
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
        FormTest::ClickButton(button);
        FormTest::Settle();
    }
    // Sends the button event by ID straight to the dialog, so no pointer to the button is needed.
    // Unlike Press it installs no message box answerer.
    void PressId(int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        mpDialog->ProcessWindowEvent(click);
        FormTest::Settle();
    }
    // Counts since the start of the test, as mIds is not cleared in between: an unchanged 1 after
    // a second press means that nothing new was posted.
    int Posted(int id) const { return static_cast<int>(std::count(mIds.begin(), mIds.end(), id)); }

    TestSupport::TempDir mDir;
    TimeCtrl_cls* mpTime = nullptr;
    ImgSequence_cls* mpSequence = nullptr;
    DLG* mpDialog = nullptr;
    wxFileDialogEX* mpSavedFileDialog = nullptr;
    std::vector<int> mIds;
    std::vector<MsgBoxRequest_cls> mBoxes;
};

TEST_F(SequenceDialog, ItExistsFromTheStartWithItsTitleButtonsAndDefaultTemplate) {
    EXPECT_FALSE(mpSequence->IsGUIShownOnScreen());
    EXPECT_EQ(mpDialog->GetParent(), mpOwner);
    EXPECT_EQ(mpDialog->GetTitle(), "Save Image Sequence");
    EXPECT_EQ(mpDialog->mpCButtonRender->GetLabel(), "Render Anim");
    EXPECT_EQ(mpDialog->mpCButtonSnap->GetLabel(), "Render Snap");
    for (const int id : {static_cast<int>(DLG::ID_INIT_SEQ), static_cast<int>(DLG::ID_REFERENCE),
                         static_cast<int>(wxID_CANCEL)})
        EXPECT_NE(mpDialog->FindWindow(id), nullptr) << id;

    // A second controller is needed to see the default template, because SetUp has already
    // replaced that of mpSequence.
    ImgSequence_cls fresh(mpOwner, nullptr);
    EXPECT_EQ(fresh.mCFileSequence.GetFormat(), wxGetCwd() + "/Preview%04d.png");
    EXPECT_EQ(fresh.GetFileName(12, 0), wxGetCwd() + "/Preview0012.png");
    EXPECT_EQ(fresh.ImgSequenceInitNum.Serialize(), "ImgSequenceInitNum=0\n");
}

TEST_F(SequenceDialog, TheTemplateFollowsAChosenPicture) {
    // The cases share one sequence and their order matters: "" and "None" must leave the template
    // set by the case before them. Only a file named exactly "snapshot" becomes "preview%04d", and
    // a trailing number such as 0100 turns into the number field.
    const struct {
        const char* path;
        const char* format;
    } cases[] = {{"/x/snapshot.png", "/x/preview%04d.png"},
                 {"/x/mysnapshot.png", "/x/mysnapshot.png"},
                 {"", "/x/mysnapshot.png"},
                 {"None", "/x/mysnapshot.png"},
                 {"/x/shot0100.tif", "/x/shot%04d.tif"}};
    for (const auto& c : cases) {
        mpSequence->SetDefaultPath(c.path);
        EXPECT_EQ(mpSequence->mCFileSequence.GetFormat(), c.format) << "after \"" << c.path << "\"";
    }
}

TEST_F(SequenceDialog, GeometrySetsTheOutputSizeOnlyWhenAskedAndRefreshesOnlyAShownDialog) {
    // With false as the last argument only the preview values change, and the output stays at its
    // initial 640x480.
    mpSequence->SetGeom(320, 200, 40.0f, false);
    EXPECT_EQ(mpSequence->mPreviewWidth, 320);
    EXPECT_EQ(mpSequence->mPreviewHeight, 200);
    EXPECT_FLOAT_EQ(mpSequence->mPreviewAngle, 40.0f);
    EXPECT_EQ(mpSequence->mOutputWidth, 640);
    EXPECT_EQ(mpSequence->mOutputHeight, 480);
    mpSequence->SetGeom(800, 600, 35.0f, true);
    EXPECT_EQ(mpSequence->mOutputWidth, 800);
    EXPECT_EQ(mpSequence->mOutputHeight, 600);

    mpSequence->OpenWindow(mpOwner);
    // Showing a window can take some rounds of the event loop, so the test pumps until it is on
    // screen before reading rows.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpSequence->IsGUIShownOnScreen(); }));
    EXPECT_EQ(Text(kRowPreviewWidth), "800");
    EXPECT_FALSE(Row(kRowPreviewWidth)->IsEnabled());
    mpSequence->SetGeom(640, 480, 35.0f, false);
    EXPECT_EQ(Text(kRowPreviewWidth), "640");
    mpDialog->CloseEXKey(wxID_CANCEL);
    // The new width 500 is stored while the dialog is hidden, but the row keeps 640 until
    // OpenWindow refreshes it.
    mpSequence->SetGeom(500, 480, 35.0f, false);
    EXPECT_EQ(Text(kRowPreviewWidth), "640") << "a hidden dialog is refreshed when it opens";
    mpSequence->OpenWindow(mpOwner);
    EXPECT_EQ(Text(kRowPreviewWidth), "500");
}

TEST_F(SequenceDialog, RenderAnimAsksItsQuestionsStartsTheRunAndThenAbortsIt) {
    // Work area from 100: the recommended initial number is 100.
    mpTime->SetMaxFrameNative(300);
    mpTime->WAMin.mValue = 100;
    // The name has no number field, which is what raises the first question.
    mpSequence->mCFileSequence.Set(mDir.WxFile("shot.png"));
    mpSequence->ImgSequenceInitNum.mValue = 0;
    mpSequence->UpdateItems(true);  // the start reads the rows back

    // No to the missing number field starts nothing.
    Press(mpDialog->mpCButtonRender, {wxID_NO});
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes[0].mStrCaption, "Sequence Format error");
    EXPECT_EQ(mBoxes[0].mStrMessage, "Not Sequence. Append 4-digit tag ?");
    EXPECT_EQ(Posted(ID_SAVE_IMGSEQ_BEGIN), 0);
    EXPECT_EQ(mpSequence->mCFileSequence.GetFormat(), mDir.WxFile("shot.png"));

    // Yes: the tag, then the initial number offered; an existing first
    // file refused.
    { std::ofstream(mDir.File("shot0100.png")) << "old"; }
    mBoxes.clear();
    // The answers go, in order, to adding the tag, changing the initial number and overwriting.
    // The first two turn shot.png into shot%04d.png starting at 100, so the first file is
    // shot0100.png, which exists.
    Press(mpDialog->mpCButtonRender, {wxID_YES, wxID_YES, wxID_NO});
    ASSERT_EQ(mBoxes.size(), 3u);
    EXPECT_EQ(mBoxes[1].mStrCaption, "Confirmation");
    EXPECT_EQ(mBoxes[1].mStrMessage,
              "Initial Number is set to 0\nWorking area starts at 100\n"
              "Recommended Initial Number is 100\nChange Initial Number ?");
    EXPECT_EQ(mBoxes[2].mStrMessage,
              mDir.WxFile("shot0100.png") + "\nThis file already exists. Overwrite it ?");
    // Refusing to overwrite stops the start but does not take back the two answers before it: the
    // template and the initial number stay changed.
    EXPECT_EQ(mpSequence->mCFileSequence.GetFormat(), mDir.WxFile("shot%04d.png"));
    EXPECT_EQ(Text(kRowPattern), mDir.WxFile("shot%04d.png"));
    EXPECT_EQ(mpSequence->ImgSequenceInitNum.mValue, 100);
    EXPECT_EQ(Posted(ID_SAVE_IMGSEQ_BEGIN), 0);
    EXPECT_FALSE(mpSequence->mbRendering);

    // Everything settled: only the overwrite question is left; Yes starts.
    mBoxes.clear();
    // The template now has its field and the initial number equals the recommended 100, so neither
    // of those questions returns.
    Press(mpDialog->mpCButtonRender, {wxID_YES});
    EXPECT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(Posted(ID_SAVE_IMGSEQ_BEGIN), 1);
    EXPECT_TRUE(mpSequence->mbRendering);
    EXPECT_FALSE(mpSequence->mbSnapshot);
    EXPECT_EQ(mpDialog->mpCButtonRender->GetLabel(), "Abort Anim");

    // "Render Snap" does nothing during a run; "Abort Anim" stops once.
    Press(mpDialog->mpCButtonSnap);
    EXPECT_EQ(Posted(ID_SAVE_IMGSEQ_BEGIN), 1);
    mBoxes.clear();
    // The button that started the run now ends it, without asking.
    Press(mpDialog->mpCButtonRender);
    EXPECT_TRUE(mBoxes.empty());
    EXPECT_EQ(Posted(ID_PLAY_STOP), 1);
    EXPECT_FALSE(mpSequence->mbRendering);
    EXPECT_EQ(mpDialog->mpCButtonRender->GetLabel(), "Render Anim");
}

TEST_F(SequenceDialog, RenderSnapStartsAOneFrameRunWithoutQuestions) {
    // A name without a number field, and an initial number of 7 against a work area from 3, are
    // the kind of settings that "Render Anim" asks about; the snapshot must start regardless.
    mpSequence->mCFileSequence.Set(mDir.WxFile("single.png"));
    mpSequence->ImgSequenceInitNum.mValue = 7;
    mpTime->WAMin.mValue = 3;
    mpSequence->UpdateItems(true);
    Press(mpDialog->mpCButtonSnap);
    EXPECT_TRUE(mBoxes.empty());
    EXPECT_EQ(Posted(ID_SAVE_IMGSEQ_BEGIN), 1);
    EXPECT_TRUE(mpSequence->mbRendering);
    EXPECT_TRUE(mpSequence->mbSnapshot);
    // The label changes to "Abort Anim" only for an animation run, so it stays as it was during a
    // snapshot.
    EXPECT_EQ(mpDialog->mpCButtonRender->GetLabel(), "Render Anim");
    // The main window ends it after the first frame.
    mpSequence->OutputFinish();
    EXPECT_FALSE(mpSequence->mbRendering);
}

TEST_F(SequenceDialog, APresetSetsTheOutputSizeAndLocksItsFieldsUntilCustom) {
    EXPECT_EQ(mpDialog->mRowIndex, kRowPresets);
    EXPECT_TRUE(Row(kRowOutputWidth)->IsEnabled());
    // A size other than that of entry 6 shows that choosing the preset overwrites both values.
    mpSequence->mOutputWidth = 700;
    mpSequence->mOutputHeight = 500;
    FormTest::ChooseEntry(Row(kRowPresets), 6);
    FormTest::Settle();
    EXPECT_EQ(mpSequence->mOutputWidth, 1920);
    EXPECT_EQ(mpSequence->mOutputHeight, 1080);
    EXPECT_FALSE(Row(kRowOutputWidth)->IsEnabled());
    EXPECT_FALSE(Row(kRowOutputHeight)->IsEnabled());

    // Entry 0 brings no size of its own. It only unlocks the two fields, leaving 1920x1080 as the
    // starting point for editing.
    FormTest::ChooseEntry(Row(kRowPresets), 0);
    FormTest::Settle();
    EXPECT_EQ(mpSequence->mOutputWidth, 1920) << "Custom keeps the last size";
    EXPECT_TRUE(Row(kRowOutputWidth)->IsEnabled());
    EXPECT_TRUE(Row(kRowOutputHeight)->IsEnabled());
}

TEST_F(SequenceDialog, CalcAutoNumbersTheFilesByTheScenesFrames) {
    mpTime->SetMaxFrameNative(300);
    mpTime->WAMin.mValue = 100;
    mpTime->AnimStep.mValue = 1;
    // Four steps per frame make four files per frame, so a work area from frame 100 starts at
    // number 100 * 4 = 400.
    mpTime->AnimInterp.mValue = 4;
    PressId(DLG::ID_INIT_SEQ);
    EXPECT_EQ(mpSequence->ImgSequenceInitNum.mValue, 400);
    EXPECT_EQ(Text(kRowInitNumber), "400");
    // Frame 10, step 3 of a work area from 0 with four steps: number 43.
    mpTime->WAMin.mValue = 0;
    PressId(DLG::ID_INIT_SEQ);
    // The offset is 10 * 4 + 3 = 43, and the initial number calculated for a start at 0 adds
    // nothing to it.
    EXPECT_EQ(mpSequence->GetFileName(mpTime->GetOffsetForImgSeq(10, 3), 0),
              mDir.WxFile("Preview0043.png"));
}

TEST_F(SequenceDialog, ReferenceTakesTheChosenFileUndoably) {
    std::vector<FileDialogRequest_cls> requests;
    // The answerer captures this by reference, so one answerer cancels the first request and
    // accepts the second after the value is changed.
    int result = wxID_CANCEL;
    ScopedFileDialogAnswerer_cls answer([&](const FileDialogRequest_cls& request) {
        requests.push_back(request);
        FileDialogAnswer_cls a;
        a.mResult = result;
        if (result == wxID_OK) a.mArrPaths.Add("/data/run0150.jpg");
        return a;
    });
    const wxString before = mpSequence->mCFileSequence.GetFormat();
    PressId(DLG::ID_REFERENCE);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mStrMessage, "Select a image file to save");
    EXPECT_EQ(requests[0].mStrWildcard,
              "image(*.png;*.jpg;*.tif)|*.png;*.jpg;*.tif|png (*.png)|*.png|jpg (*.jpg)|*.jpg|"
              "tiff (*.tif)|*.tif");
    EXPECT_EQ(requests[0].mStyle, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // The dialog is offered the template's own name, with the number field still in it.
    EXPECT_EQ(requests[0].mStrFileName, "Preview%04d.png");
    EXPECT_EQ(mpSequence->mCFileSequence.GetFormat(), before) << "cancelled";

    result = wxID_OK;
    PressId(DLG::ID_REFERENCE);
    EXPECT_EQ(mpSequence->mCFileSequence.GetFormat(), "/data/run%04d.jpg");
    EXPECT_EQ(Text(kRowPattern), "/data/run%04d.jpg");
    // A single undo must bring back the whole template, folder and extension included.
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mpSequence->mCFileSequence.mStrFormat, before);
}

}  // namespace
