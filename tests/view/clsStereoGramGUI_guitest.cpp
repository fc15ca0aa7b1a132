// The dialog "Stereogram Configure": which rows each setting shows, the
// refusal of "LINE BY LINE" with "Combined" (taking back only that
// selection), the eye distance edited into a key, and "Set to Defalt".
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <wx/frame.h>

#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "app/MsgBox.h"
#include "gui/FormTestSupport.h"
#include "view/clsStereoGram.h"

using namespace FormTest;
using S = StereoGram_cls;

namespace {

// Drives the real stereogram dialog with simulated input and checks the form's rows, the
// controller's values, the message boxes and the undo steps. Each test gets a fresh frame,
// controller and dialog, while the form is reached through a static pointer that InitGUI fills.
// Tests change settings in two ways: Apply writes them into the controller and refreshes the form,
// whereas ChooseEntry, TypeAndEnter and ClickButton go through the widgets as a user would. The
// undo list outlives a test, so it is emptied both before and after.
class StereoDialog : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "stereo", wxPoint(20, 20), wxSize(300, 200));
        mpFrame->Show();
        mpStereo = new S(nullptr, "wxART_STEREOGRAM");
        mpStereo->InitGUI(mpFrame);
        mpDialog = mpStereo->mpCStereoGramGUI;
        ASSERT_NE(mpDialog, nullptr);
        mpForm = StereoGramGUI_cls::mpCMInputPanel;
        mpDialog->Show();
        Settle();
    }
    void TearDown() override {
        // wxWidgets defers the deletion of a top-level window to the event loop, so events are
        // pumped before the controller goes: the dialog must not outlive the controller it works
        // on.
        mpFrame->Destroy();  // and the dialog with it
        TestSupport::PumpEvents(10);
        delete mpStereo;
        UndoTest::ResetUndoList();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }
    wxWindow* Row(int row) { return mpForm->GetPCwxWindow(row); }
    // A row without a window counts as hidden, so a test may ask about any row without checking
    // for null first.
    bool Shown(int row) { return Row(row) != nullptr && Row(row)->IsShown(); }
    // Values written directly do not reach the widgets by themselves, hence the form refresh and
    // then the row update. Nothing is recorded for undo on this path, so a later step count covers
    // only simulated input.
    void Apply(unsigned camera, unsigned type) {
        mpStereo->mCCameraSetting.mValue = camera;
        mpStereo->mCOutputType.mValue = type;
        mpForm->UpdateValues(-3);
        mpDialog->HideAndShowItems();
    }

    wxFrame* mpFrame = nullptr;
    S* mpStereo = nullptr;
    StereoGramGUI_cls* mpDialog = nullptr;
    MultiInputPanel_cls* mpForm = nullptr;
};

TEST_F(StereoDialog, AGoneDialogLeavesNoFormBehind) {
    // Only the dialog is destroyed here, and the frame lives on as parent for the next one. Once
    // the events are pumped mpDialog is stale, so the rest of the test uses the statics and
    // mpStereo.
    mpDialog->Destroy();
    TestSupport::PumpEvents(10);
    EXPECT_EQ(StereoGramGUI_cls::mpCMInputPanel, nullptr) << "a refresh would reach a dead form";
    EXPECT_EQ(StereoGramGUI_cls::mspCParent, nullptr);
    // A dialog built again takes both up.
    mpStereo->InitGUI(mpFrame);
    EXPECT_NE(StereoGramGUI_cls::mpCMInputPanel, nullptr);
    EXPECT_EQ(StereoGramGUI_cls::mspCParent, mpStereo);
}

TEST_F(StereoDialog, RowsAppearAsTheSettingsNeedThem) {
    EXPECT_EQ(mpDialog->GetTitle(), "Stereogram Configure");
    struct Case {
        unsigned camera, type;
        bool type_, toeIn, focus, file, flip;
    };
    // Mono hides every optional row. The eye distance and focus need an eye off the centre, so
    // NO_PARALLAX hides them; file and flip need two views, so toe-in with RIGHT shows the focus
    // rows but neither of those.
    const Case cases[] = {
        {S::CAMERA_MONO, S::OUTPUT_RED_CYAN, false, false, false, false, false},
        {S::CAMERA_OFF_AXIS, S::OUTPUT_NO_PARALLAX, true, false, false, false, false},
        {S::CAMERA_OFF_AXIS, S::OUTPUT_LEFT, true, false, true, false, false},
        {S::CAMERA_TOE_IN, S::OUTPUT_RIGHT, true, true, true, false, false},
        {S::CAMERA_TOE_IN, S::OUTPUT_LINE_BY_LINE, true, true, true, true, true},
        {S::CAMERA_OFF_AXIS, S::OUTPUT_QUAD_BUFFERING, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.camera << " " << c.type);
        Apply(c.camera, c.type);
        EXPECT_TRUE(Shown(mpDialog->mRowCamera));
        EXPECT_EQ(Shown(mpDialog->mRowType), c.type_);
        EXPECT_EQ(Shown(mpDialog->mRowToeIn), c.toeIn);
        EXPECT_EQ(Shown(mpDialog->mRowFocus + 1), c.focus);
        EXPECT_EQ(Shown(mpDialog->mRowFocus + 2), c.focus);
        EXPECT_EQ(Shown(mpDialog->mRowFile), c.file);
        EXPECT_EQ(Shown(mpDialog->mRowFlip), c.flip);
    }
    // A selection on the form brings rows and timeline up to date.
    Apply(S::CAMERA_MONO, S::OUTPUT_SIDE_BY_SIDE);
    // Apply does not touch the timeline flag, so it is first brought in line with mono. It has to
    // start out false for the selection below to prove that it turns it on.
    mpStereo->UpdateTLShown();
    EXPECT_FALSE(mpStereo->mpCParamGroup->mbShownOnTL);
    // Side by side was already set while in mono, so turning stereo on is enough to bring up the
    // flip row.
    ChooseEntry(Row(mpDialog->mRowCamera), 1);
    EXPECT_EQ(mpStereo->mCCameraSetting.mValue, 1u);
    EXPECT_TRUE(Shown(mpDialog->mRowFlip));
    EXPECT_TRUE(mpStereo->mpCParamGroup->mbShownOnTL);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(StereoDialog, LineByLineWithCombinedIsRefusedAndOnlyThatSelectionGoesBack) {
    std::vector<MsgBoxRequest_cls> boxes;
    // Records each request and answers OK at once, so no modal box blocks the test. The vector is
    // captured by reference and must be declared before the answerer.
    ScopedMsgBoxAnswerer_cls answer([&](const MsgBoxRequest_cls& r) {
        boxes.push_back(r);
        return wxID_OK;
    });
    Apply(S::CAMERA_OFF_AXIS, S::OUTPUT_SIDE_BY_SIDE);
    struct Case {
        const char* name;
        unsigned type, file;  // before
        bool typeRow;         // the selection: the type list, else the file list
        int entry;
        unsigned typeAfter, fileAfter;
    };
    // In the type list entry 3 is LINE BY LINE, and in the file list entry 0 is Combined. Each
    // case starts from an allowed pair, and its one selection would complete the refused pair.
    const Case cases[] = {
        {"LINE BY LINE while Combined", S::OUTPUT_SIDE_BY_SIDE, 0, true, 3,
         S::OUTPUT_SIDE_BY_SIDE, 0},
        {"Combined while LINE BY LINE", S::OUTPUT_LINE_BY_LINE, 1, false, 0,
         S::OUTPUT_LINE_BY_LINE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoTest::ResetUndoList();
        boxes.clear();
        mpStereo->mCOutputType.mValue = c.type;
        mpStereo->mCDualOutput.mValue = c.file;
        mpStereo->mCToeInAngle.mValue = 0.5;
        mpForm->UpdateValues(-3);
        mpDialog->HideAndShowItems();
        // An unrelated edit first: it must stay.
        TypeAndEnter(Row(mpDialog->mRowToeIn), "2");
        // Exactly one step exists before the refused selection, so finding one again afterwards
        // shows that the refusal left no step of its own and did not take this one.
        ASSERT_EQ(UndoSteps(), 1);
        ChooseEntry(Row(c.typeRow ? mpDialog->mRowType : mpDialog->mRowFile), c.entry);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].mStrMessage, "Saving LINE BY LINE images are not supported.");
        EXPECT_EQ(boxes[0].mStrCaption, "Warning");
        EXPECT_EQ(mpStereo->mCOutputType.mValue, c.typeAfter);
        EXPECT_EQ(mpStereo->mCDualOutput.mValue, c.fileAfter);
        // The list must fall back as well as the value, or the form would show a type the
        // controller does not have.
        EXPECT_EQ(static_cast<unsigned>(
                      dynamic_cast<wxComboBox*>(Row(mpDialog->mRowType))->GetSelection()),
                  c.typeAfter);
        EXPECT_DOUBLE_EQ(mpStereo->mCToeInAngle.mValue, 2.0);
        EXPECT_EQ(UndoSteps(), 1);
    }

    // A project may hold the combination: choosing the same entry again is
    // warned about, and nothing of the user's is taken back.
    UndoTest::ResetUndoList();
    boxes.clear();
    mpStereo->mCOutputType.mValue = S::OUTPUT_LINE_BY_LINE;
    mpStereo->mCDualOutput.mValue = 0;
    mpForm->UpdateValues(-3);
    mpDialog->HideAndShowItems();
    TypeAndEnter(Row(mpDialog->mRowToeIn), "3");
    // The entry is already selected, so the choice changes no value and adds no undo step. A
    // refusal that simply undid the last step would take back the toe-in of 3 instead.
    ChooseEntry(Row(mpDialog->mRowType), 3);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(mpStereo->mCToeInAngle.mValue, 3.0);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(StereoDialog, AnEditedEyeDistanceBecomesAKeyAndMovesTheFocus) {
    Apply(S::CAMERA_TOE_IN, S::OUTPUT_RED_CYAN);
    const int distanceRow = mpDialog->mRowFocus + 1;
    TypeAndEnter(Row(distanceRow), "0.4");
    EXPECT_NEAR(mpStereo->mpCParamGroup->GetInterpolatedValue(Parameters_cls::msCurrentDoubleIndex)[0], 0.4, 1e-6);
    // Half of 0.4 over the tangent of the default toe-in: 0.2 / tan(0.5 degrees) is about 22.92.
    EXPECT_NEAR(mpStereo->GetStereoFocus(), 0.2 / std::tan(0.5 * M_PI / 180.0), 1e-3);
    // The focus field shows it and cannot be edited.
    auto* focus = dynamic_cast<wxTextCtrl*>(Row(distanceRow + 1));
    ASSERT_NE(focus, nullptr);
    EXPECT_FALSE(focus->IsEnabled());
    EXPECT_NEAR(std::stod(focus->GetValue().ToStdString()), mpStereo->GetStereoFocus(), 1e-2);
    EXPECT_EQ(UndoSteps(), 1);
    UndoAll();
    // With the edit undone, the eye distance is back at its initial 0.1.
    EXPECT_NEAR(mpStereo->mpCParamGroup->GetInterpolatedValue(Parameters_cls::msCurrentDoubleIndex)[0], 0.1, 1e-6);
}

TEST_F(StereoDialog, SetToDefaultAsksAndKeepsTheEyeDistance) {
    int answer = wxID_NO;
    std::vector<MsgBoxRequest_cls> boxes;
    // The answer is captured by reference, so assigning wxID_YES further down changes the reply to
    // the second click.
    ScopedMsgBoxAnswerer_cls answerer([&](const MsgBoxRequest_cls& r) {
        boxes.push_back(r);
        return answer;
    });
    Apply(S::CAMERA_TOE_IN, S::OUTPUT_QUAD_BUFFERING);
    mpStereo->mCFlip.mValue = true;
    const double distance = 0.3;
    mpStereo->mpCParamGroup->SetKeyFrame(&distance, true, 0.5);
    // The text holds the settings and the eye distance keys together, so one comparison shows that
    // answering No changed neither.
    const wxString before = mpStereo->Serialize();
    wxWindow* button = mpDialog->FindWindow(StereoGramGUI_cls::ID_BUTTON_DEFAULT);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel(), "Set to Defalt");

    ClickButton(button);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].mStrCaption, "Query");
    EXPECT_EQ(boxes[0].mStrMessage, "Set to default ?");
    EXPECT_EQ(mpStereo->Serialize(), before);

    answer = wxID_YES;
    // Counted just before the click, so the check below measures the reset alone.
    const int steps = UndoSteps();
    ClickButton(button);
    EXPECT_EQ(mpStereo->mCCameraSetting.mValue, 0u);
    EXPECT_EQ(mpStereo->mCOutputType.mValue, 0u);
    EXPECT_FALSE(mpStereo->mCFlip.mValue);
    // Back in mono the type row has to go, which shows that the reset also refreshes the rows and
    // not just the values.
    EXPECT_FALSE(Shown(mpDialog->mRowType));
    EXPECT_NEAR(mpStereo->mpCParamGroup->GetInterpolatedValue(0.5)[0], 0.3, 1e-9);
    EXPECT_EQ(UndoSteps(), steps);  // not recorded for undo

    // Close hides the dialog and keeps where it was.
    ClickButton(mpDialog->FindWindow(StereoGramGUI_cls::ID_BUTTON_CLOSE));
    EXPECT_FALSE(mpDialog->IsShown());
}

}  // namespace
