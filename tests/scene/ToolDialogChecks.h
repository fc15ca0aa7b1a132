// Checks shared by the tests of the tool-dialog controllers: the dialog is
// built on the first open, holds the form panel that refresh commands use,
// hides when closed and is shown again on the next open.
#pragma once

#include <gtest/gtest.h>

#include <wx/frame.h>

#include "gui/clsDialogControl.h"
#include "gui/clsMultiInputPanel.h"
#include "support/TestSupport.h"

namespace ToolDialogChecks {

// A shown owner window for the dialogs, destroyed with them after each test.
class OwnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mpOwner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(20, 20), wxSize(300, 200));
        mpOwner->Show();
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpOwner->IsShownOnScreen(); }));
    }
    void TearDown() override {
        mpOwner->Destroy();
        TestSupport::PumpEvents(20);
    }

    wxFrame* mpOwner = nullptr;
};

// formOf(ctrl) gives the dialog's form panel once the dialog exists.
template <class Ctrl, class FormOf>
void ExpectOpensOnDemandAndHides(Ctrl& ctrl, wxWindow* owner, FormOf formOf) {
    EXPECT_EQ(ctrl.GetPDialog(), nullptr) << "no dialog before the first open";

    ctrl.OpenWindow(owner);
    wxDialog* dialog = ctrl.GetPDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetParent(), owner);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
    MultiInputPanel_cls* form = formOf(ctrl);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetParent(), dialog);
    form->UpdateValues(-3);

    static_cast<wxDialogEXKey*>(dialog)->CloseEXKey(wxID_CANCEL);
    EXPECT_FALSE(ctrl.IsGUIShownOnScreen());

    ctrl.OpenWindow(owner);
    EXPECT_EQ(ctrl.GetPDialog(), dialog) << "the hidden dialog is reused";
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
}

}  // namespace ToolDialogChecks
