// The form dialog: its make-up, OK reading every row back, "Calcel" and Esc
// reading none, direct writes without undo commands, and a modal run
// answered by a test expectation that edits the rows like a user.
#include <gtest/gtest.h>

#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>

#include "gui/FormTestSupport.h"
#include "gui/clsAtoiTextCtrl.h"
#include "gui/clsButtonEX.h"
#include "gui/clsMultiInputDialog.h"

using namespace FormTest;

namespace {

// Answers the modal form dialog by running the given actions on it, as a
// user would, and returns their result as the dialog's answer.
class AnswerFormDialog : public wxExpectModalBase<MultiInputDialog_cls, AnswerFormDialog> {
public:
    explicit AnswerFormDialog(std::function<int(MultiInputDialog_cls*)> actions)
        : mActions(std::move(actions)) {}

protected:
    // This runs inside ShowModal, through the wxWidgets hook for modal dialogs, and its return
    // value becomes the result of ShowModal. The lambdas choose that value themselves, so the
    // variables and not the result show what OK or Cancel did.
    int OnInvoked(MultiInputDialog_cls* dialog) const override { return mActions(dialog); }

private:
    std::function<int(MultiInputDialog_cls*)> mActions;
};

class FormDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The undo list is global, so it is emptied here and again in TearDown. Commands left by
        // another test would spoil the checks for a size of 0.
        UndoTest::ResetUndoList();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(30, 30), wxSize(300, 200));
        mpFrame->Show();
        // The dialog receives the address of mpDialog as its owner slot. TearDown tests the same
        // pointer for null before it calls Destroy, and tests reach the form through it.
        mpDialog = new MultiInputDialog_cls(&mpDialog, mpFrame, -1, "Values", wxDefaultPosition,
                                            wxDefaultSize, wxNullFont, wxNullBitmap,
                                            wxDEFAULT_DIALOG_STYLE);
    }
    void TearDown() override {
        if (mpDialog != nullptr) mpDialog->Destroy();
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
        UndoTest::ResetUndoList();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    // Two int rows and a double row bound to the locals.
    void DeclareRows() {
        MultiInputPanel_cls* form = mpDialog->mpCMInputPanel;
        form->mLabelWidth = 80;
        form->CombinePointer(TypeInt, &mFirst, "First", true);
        form->CombinePointer(TypeInt, &mSecond, "Second", true);
        form->CombinePointer(TypeDouble, &mThird, "Third", true);
        // The order matters: rows come first, MakeGeometry then builds their controls, and
        // UpdateValues(-3) loads every control from its variable. A row declared after the build
        // would get no control.
        mpDialog->MakeGeometry();
        mpDialog->UpdateValues(-3);
    }
    wxWindow* Field(int row) { return mpDialog->mpCMInputPanel->GetPCwxWindow(row); }

    // Shows the dialog modally, answered by the actions.
    int RunModal(std::function<int(MultiInputDialog_cls*)> actions) {
        int result = 0;
        // wxTEST_DIALOG also fails the test if the expected dialog never appears, so a ShowModal
        // that returned early would not go unnoticed.
        wxTEST_DIALOG(result = mpDialog->ShowModal(), AnswerFormDialog(std::move(actions)));
        return result;
    }

    wxFrame* mpFrame = nullptr;
    MultiInputDialog_cls* mpDialog = nullptr;
    int mFirst = 1, mSecond = 2;
    double mThird = 0.1;
};

TEST_F(FormDialogTest, MakeUp) {
    EXPECT_EQ(mpDialog->mppOwnerSlot, &mpDialog);
    EXPECT_EQ(mpDialog->GetName(), "dialogBox");
    EXPECT_EQ(mpDialog->GetBackgroundColour(), wxColour("WHEAT"));
    EXPECT_TRUE(mpDialog->HasFlag(wxTAB_TRAVERSAL));
    ASSERT_NE(mpDialog->mpCMInputPanel, nullptr);
    EXPECT_EQ(mpDialog->mpCMInputPanel->GetParent(), mpDialog);
    // A form panel starts with UndoModeValue, so the dialog must have switched it. Direct mode is
    // why the tests below expect an empty undo list after every write.
    EXPECT_EQ(mpDialog->mpCMInputPanel->mUndoMode, UndoModeDirect);
    EXPECT_EQ(mpDialog->mpCMInputPanel->mppOwnerSlot,
              reinterpret_cast<void**>(&mpDialog->mpCMInputPanel));
    EXPECT_EQ(mpDialog->mpCButtonOK->GetId(), 5100);
    EXPECT_EQ(mpDialog->mpCButtonOK->GetLabel(), "OK");
    EXPECT_EQ(mpDialog->mpCButtonCancel->GetId(), 5101);
    EXPECT_EQ(mpDialog->mpCButtonCancel->GetLabel(), "Calcel");
    wxSizer* sizer = mpDialog->GetSizer();
    ASSERT_NE(sizer, nullptr);
    EXPECT_NE(sizer->GetItem(mpDialog->mpCMInputPanel), nullptr);
    // The buttons are looked up with a recursive search because they may sit in a nested sizer,
    // while the panel is found directly in the dialog's own sizer.
    EXPECT_NE(sizer->GetItem(mpDialog->mpCButtonOK, true), nullptr);
}

TEST_F(FormDialogTest, FontIsSetWhenGiven) {
    wxFont font(wxFontInfo(15).Family(wxFONTFAMILY_TELETYPE));
    MultiInputDialog_cls* other = nullptr;
    // The fixture's dialog was made with wxNullFont, so a second one is needed to see a given font
    // take effect. It has a slot of its own and must not touch mpDialog.
    other = new MultiInputDialog_cls(&other, mpFrame, -1, "Font", wxDefaultPosition,
                                     wxDefaultSize, font, wxNullBitmap, wxDEFAULT_DIALOG_STYLE);
    EXPECT_EQ(other->GetFont().GetPointSize(), 15);
    other->Destroy();
}

TEST_F(FormDialogTest, OkWithoutEditsWritesNothing) {
    DeclareRows();
    const int result = RunModal([](MultiInputDialog_cls* d) {
        ClickButton(d->mpCButtonOK);
        return wxID_OK;
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(mFirst, 1);
    EXPECT_EQ(mSecond, 2);
    // Writing the shown text back would change the variable: the panel tests show that typing
    // "0.1" into a double row stores the nearest float, about 0.1000000015. An exact 0.1 therefore
    // means that the untouched row was not written.
    EXPECT_EQ(mThird, 0.1) << "a value the field shows rounded stays exact";
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
}

TEST_F(FormDialogTest, OkAfterEditingTwoFieldsWritesBothWithoutUndo) {
    DeclareRows();
    int hooks = 0;
    // The hook is a plain function pointer, so the lambda cannot capture anything. The counter
    // travels as the owner pointer instead and is cast back inside.
    mpDialog->mpCMInputPanel->SetFuncHook([](void* owner, void*) { ++*static_cast<int*>(owner); },
                                          HookAssign, -1, false, &hooks, nullptr);
    const int result = RunModal([this](MultiInputDialog_cls* d) {
        TypeText(Field(0), "11");
        TypeText(Field(2), "2.5");
        ClickButton(d->mpCButtonOK);
        return wxID_OK;
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(mFirst, 11);
    EXPECT_EQ(mSecond, 2);
    EXPECT_EQ(mThird, 2.5);
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
    EXPECT_EQ(hooks, 0) << "OK raises no hooks";
    EXPECT_FALSE(mpDialog->IsShown());
}

TEST_F(FormDialogTest, OkReadsRowsInOrder) {
    // Both rows are bound to one variable, so the final value shows the order of reading. OK
    // writes 5 from the first row and then 9 from the second; the reverse order would leave 5.
    int shared = 0;
    MultiInputPanel_cls* form = mpDialog->mpCMInputPanel;
    form->CombinePointer(TypeInt, &shared, "A", true);
    form->CombinePointer(TypeInt, &shared, "B", true);
    mpDialog->MakeGeometry();
    RunModal([&](MultiInputDialog_cls* d) {
        TypeText(form->GetPCwxWindow(0), "5");
        TypeText(form->GetPCwxWindow(1), "9");
        ClickButton(d->mpCButtonOK);
        return wxID_OK;
    });
    EXPECT_EQ(shared, 9);
}

TEST_F(FormDialogTest, CancelReadsNoRowButKeepsCommittedEdits) {
    DeclareRows();
    const int result = RunModal([this](MultiInputDialog_cls* d) {
        TypeAndEnter(Field(0), "40");  // committed with Enter: written at once
        TypeText(Field(1), "50");      // typed only
        ClickButton(d->mpCButtonCancel);
        return wxID_CANCEL;
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(mFirst, 40);
    EXPECT_EQ(mSecond, 2);
    // The 40 was written directly and left no undo command, so neither Cancel nor an undo takes it
    // back. The typed 50 never left its field.
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
}

TEST_F(FormDialogTest, EscReadsNoRow) {
    DeclareRows();
    RunModal([this](MultiInputDialog_cls* d) {
        TypeText(Field(0), "77");
        // wxDialog looks for Esc in the char hook event, so the test sends that event and not a
        // plain key press. Its event object is the field, as if the user had pressed the key while
        // typing there.
        wxKeyEvent esc(wxEVT_CHAR_HOOK);
        esc.m_keyCode = WXK_ESCAPE;
        esc.SetEventObject(Field(0));
        d->HandleWindowEvent(esc);
        Settle();
        return wxID_CANCEL;
    });
    EXPECT_EQ(mFirst, 1);
}

TEST_F(FormDialogTest, HookWithoutOwnerReceivesTheInnerPanel) {
    DeclareRows();
    // The lambda has to convert to a function pointer and so cannot capture a local; a static
    // variable can be used without a capture. It is cleared on the next line because it keeps its
    // value when the test runs again in the same process.
    static void* seenOwner = nullptr;
    seenOwner = nullptr;
    mpDialog->mpCMInputPanel->SetFuncHook([](void* owner, void*) { seenOwner = owner; },
                                          HookAssignItem, -1);
    mpDialog->Show();
    TypeAndEnter(Field(1), "8");
    EXPECT_EQ(mSecond, 8);
    EXPECT_EQ(seenOwner, static_cast<void*>(mpDialog->mpCMInputPanel));
}

TEST_F(FormDialogTest, ShowAndHideRows) {
    int two = 2, a = 0, b = 0, c = 0;
    MultiInputPanel_cls* form = mpDialog->mpCMInputPanel;
    // A group row takes the number of rows that belong to it from its variable, here 2. Rows 1 and
    // 2 are thus hidden and shown along with row 0, while row 3 stays visible.
    form->CombinePointer(TypeBoxSizer, &two, "Pair", true);
    form->CombinePointer(TypeInt, &a, "", true);
    form->CombinePointer(TypeInt, &b, "", true);
    form->CombinePointer(TypeInt, &c, "C", true);
    mpDialog->MakeGeometry();
    mpDialog->HideItem(0);
    EXPECT_FALSE(form->GetPCwxWindow(1)->IsShown());
    EXPECT_FALSE(form->GetPCwxWindow(2)->IsShown());
    EXPECT_TRUE(form->GetPCwxWindow(3)->IsShown());
    mpDialog->ShowItem(0);
    EXPECT_TRUE(form->GetPCwxWindow(2)->IsShown());
    mpDialog->HideItem(-1);  // nothing
}

TEST_F(FormDialogTest, UpdateValuesRefreshesOneRowOrAll) {
    DeclareRows();
    mFirst = 31;
    mSecond = 32;
    mpDialog->UpdateValues(0);
    EXPECT_EQ(dynamic_cast<AtoiTextCtrl_cls*>(Field(0))->GetValue(), 31);
    // The variable already holds 32, but the field still shows 2, because the call above named row
    // 0 and refreshes no other row.
    EXPECT_EQ(dynamic_cast<AtoiTextCtrl_cls*>(Field(1))->GetValue(), 2);
    mpDialog->UpdateValues(-3);
    EXPECT_EQ(dynamic_cast<AtoiTextCtrl_cls*>(Field(1))->GetValue(), 32);
}

TEST_F(FormDialogTest, MakeGeometryFitsTheDialogToItsRows) {
    DeclareRows();
    const wxSize client = mpDialog->GetClientSize();
    const wxSize form = mpDialog->mpCMInputPanel->GetSize();
    // Without a window manager the toolkit only estimates the decorations:
    // the fit may be a pixel or two off.
    const wxSize wanted = mpDialog->GetSizer()->GetMinSize();
    EXPECT_NEAR(client.GetWidth(), wanted.GetWidth(), 4);
    EXPECT_NEAR(client.GetHeight(), wanted.GetHeight(), 4);
    // The dialog has to hold the form and the buttons below it, so its minimum height is at least
    // the sum of both. The 255 is the form's default padding width, which keeps even a form of
    // narrow rows that wide.
    EXPECT_GE(wanted.GetHeight(), form.GetHeight() + mpDialog->mpCButtonOK->GetSize().GetHeight());
    EXPECT_GE(form.GetWidth(), 255) << "the trailing spacer";
}

}  // namespace
