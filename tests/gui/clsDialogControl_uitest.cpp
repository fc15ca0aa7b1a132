// Tool dialogs driven by the real keyboard: Esc and Ctrl+W close them from
// a focused control, other W combinations do not, the focused control still
// sees every key, and a dialog with a Cancel button is closed exactly once.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "gui/clsDialogControl.h"
#include "support/TestSupport.h"

namespace {

using TestSupport::PumpEvents;
using TestSupport::PumpUntil;

// A tool dialog with a text field that records its key-down events and,
// optionally, a Cancel button. Cancel clicks are counted and then left to
// the toolkit's default handling (which hides the dialog).
class KeyDialog : public wxDialogEXKey {
public:
    KeyDialog(wxWindow* parent, bool withCancelButton)
        : wxDialogEXKey(parent, wxID_ANY, "keys", wxPoint(100, 100), wxSize(300, 160)) {
        mpText = new wxTextCtrl(this, wxID_ANY, "");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(mpText, 0, wxEXPAND | wxALL, 6);
        if (withCancelButton) sizer->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 6);
        SetSizer(sizer);
        mpText->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
            mTextKeys.push_back(e.GetKeyCode());
            e.Skip();
        });
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            ++mCancelClicks;
            e.Skip();
        }, wxID_CANCEL);
    }
    wxTextCtrl* mpText;
    std::vector<int> mTextKeys;
    int mCancelClicks = 0;
};

class DialogKeysUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        mpOwner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(20, 20), wxSize(500, 400));
        mpOwner->Show();
        ASSERT_TRUE(PumpUntil([&] { return mpOwner->IsShownOnScreen(); }));
    }
    void TearDown() override {
        mpOwner->Destroy();
        PumpEvents(20);
    }

    KeyDialog* OpenDialog(bool withCancelButton, int closeButtonId = wxID_CANCEL) {
        auto* dialog = new KeyDialog(mpOwner, withCancelButton);
        dialog->SetCloseButtonID(closeButtonId);
        dialog->Show();
        EXPECT_TRUE(PumpUntil([&] { return dialog->mpText->IsShownOnScreen(); }));
        PumpEvents(150);
        // Without a window manager the keyboard follows the pointer.
        mSim.MouseMove(dialog->mpText->GetScreenRect().GetPosition() + wxPoint(5, 5));
        PumpEvents(100);
        dialog->mpText->SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == dialog->mpText; }));
        return dialog;
    }

    wxFrame* mpOwner = nullptr;
    wxUIActionSimulator mSim;
};

struct KeyCase {
    const char* name;
    int keyCode;
    int modifiers;
    int closeButtonId;
    bool closes;
};

class DialogKeysTableUiTest : public DialogKeysUiTest,
                              public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeysTableUiTest, ClosesOnlyOnEscOrCtrlW) {
    const KeyCase& c = GetParam();
    KeyDialog* dialog = OpenDialog(false, c.closeButtonId);
    mSim.Char(c.keyCode, c.modifiers);
    // The key went through (and closed the dialog where it should), then a
    // while for anything more.
    PumpUntil([&] {
        return !dialog->mTextKeys.empty() && dialog->mTextKeys.back() == c.keyCode &&
               (!c.closes || !dialog->IsShown());
    });
    PumpEvents(200);

    EXPECT_EQ(dialog->mCancelClicks, c.closes ? 1 : 0);
    EXPECT_EQ(dialog->IsShown(), !c.closes);
    ASSERT_FALSE(dialog->mTextKeys.empty()) << "the focused control sees the key";
    EXPECT_EQ(dialog->mTextKeys.back(), c.keyCode);
    dialog->Destroy();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeysTableUiTest,
    ::testing::Values(KeyCase{"Esc", WXK_ESCAPE, wxMOD_NONE, wxID_CANCEL, true},
                      KeyCase{"ShiftEsc", WXK_ESCAPE, wxMOD_SHIFT, wxID_CANCEL, true},
                      KeyCase{"CtrlEsc", WXK_ESCAPE, wxMOD_CONTROL, wxID_CANCEL, true},
                      KeyCase{"CtrlW", 'W', wxMOD_CONTROL, wxID_CANCEL, true},
                      KeyCase{"CtrlShiftW", 'W', wxMOD_CONTROL | wxMOD_SHIFT, wxID_CANCEL, false},
                      KeyCase{"AltW", 'W', wxMOD_ALT, wxID_CANCEL, false},
                      KeyCase{"PlainW", 'W', wxMOD_NONE, wxID_CANCEL, false},
                      KeyCase{"CtrlWOff", 'W', wxMOD_CONTROL, -3, false},
                      KeyCase{"EscWithCtrlWOff", WXK_ESCAPE, wxMOD_NONE, -3, true}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(DialogKeysUiTest, EscWithCancelButtonClicksOnce) {
    KeyDialog* dialog = OpenDialog(true);
    mSim.Char(WXK_ESCAPE);
    PumpUntil([&] { return !dialog->IsShown(); });
    PumpEvents(250);
    EXPECT_EQ(dialog->mCancelClicks, 1);
    EXPECT_FALSE(dialog->IsShown());
    dialog->Destroy();
}

TEST_F(DialogKeysUiTest, ClosedDialogReopensAsItWas) {
    KeyDialog* dialog = OpenDialog(false);
    mSim.Text("abc");
    PumpUntil([&] { return dialog->mpText->GetValue() == "abc"; });
    mSim.Char('W', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return !dialog->IsShown(); }));
    dialog->Show();
    ASSERT_TRUE(PumpUntil([&] { return dialog->IsShownOnScreen(); }));
    EXPECT_EQ(dialog->mpText->GetValue(), "abc");
    dialog->Destroy();
}

}  // namespace
