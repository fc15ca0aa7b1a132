// Collapse button driven by the real mouse and keyboard: a click on a
// section's title folds the section into a thin strip on screen, a click on
// the strip unfolds it, and keys pressed on the title button fold nothing.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <vector>

#include "gui/ScreenGrab.h"
#include "gui/clsButtonEX.h"
#include "gui/clsMinimizeButton.h"
#include "support/InputTestSupport.h"
#include "support/TestSupport.h"

namespace {

// The screen checks compare a grabbed pixel with exactly this colour to tell the content panel
// from the title row, so no other part of the dialog near the sampled point may use it.
const wxColour kContent(0, 0, 255);

// A title row (title and second button) over a blue content panel; clicking
// either button folds or unfolds the row, as a dialog with sections does.
class SectionDialog : public wxDialog, public MinimizeButton_cls {
public:
    SectionDialog()
        : wxDialog(nullptr, wxID_ANY, "sections", wxPoint(40, 40)) {
        auto* top = new wxBoxSizer(wxVERTICAL);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        mpTitle = new wxButtonEX(this, wxID_ANY, "Camera");
        mpSecond = new wxButtonEX(this, wxID_ANY, "Camera");
        row->Add(mpTitle, 1, wxEXPAND);
        row->Add(mpSecond, 0, wxEXPAND);
        top->Add(row, 0, wxEXPAND);
        auto* content = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(240, 120));
        content->SetBackgroundColour(kContent);
        top->Add(content, 1, wxEXPAND);
        SetSizer(top);
        // The size is fixed and not fitted to the sizer, and the content has the only vertical
        // share. When the title row shrinks, the content therefore moves up and takes the freed
        // height.
        SetSize(240, 180);
        Layout();
        Bind(wxEVT_BUTTON, &SectionDialog::OnFold, this, mpTitle->GetId());
        Bind(wxEVT_BUTTON, &SectionDialog::OnFold, this, mpSecond->GetId());
        // In wxWidgets key events do not travel up to the parent window as button events do. An
        // entry in mKeys therefore means that the button passed the key on to the dialog.
        Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { mKeys.push_back(e); });
    }
    void OnFold(wxCommandEvent&) {
        ++mFolds;
        MinimizeButton(mpTitle, &mbFolded, "Camera", mpSecond);
        // MinimizeButton changes the buttons and their sizer items but does not lay out the
        // dialog. This call moves the content into the freed space after a fold and gives the
        // title its height back after an unfold.
        Layout();
    }

    wxButtonEX* mpTitle;
    wxButtonEX* mpSecond;
    bool mbFolded = false;
    int mFolds = 0;
    std::vector<wxKeyEvent> mKeys;
};

class MinimizeButtonUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        mpDialog = new SectionDialog;
        mpDialog->Show();
        mpDialog->Raise();
        // The mouse and keyboard input is real, so the window has to be on screen before a test
        // starts. A failed ASSERT in SetUp makes googletest skip the test body.
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpDialog->mpTitle->IsShownOnScreen(); }));
        TestSupport::PumpEvents(200);
        mExpandedHeight = mpDialog->mpTitle->GetSize().GetHeight();
        // A folded strip may be up to 10 high, so a title of 12 or less could hardly be told from
        // one.
        ASSERT_GT(mExpandedHeight, 12);
    }
    void TearDown() override {
        mpDialog->Destroy();
        TestSupport::PumpEvents(20);
    }
    void ClickAt(wxWindow* window, wxPoint point) {
        mSim.MouseMove(window->ClientToScreen(point));
        TestSupport::PumpEvents(60);
        // The count is read before the click, so that WaitFor can tell this click's release from
        // earlier ones. The pump afterwards gives the button event, the fold and the repaint time
        // to finish before a test looks at the screen.
        const int released = mReleases.Count();
        mSim.MouseClick();
        mReleases.WaitFor(released);
        TestSupport::PumpEvents(200);
    }
    // The colour on screen at a point of the dialog, below the title row's top.
    wxColour ShownAt(int y) { return ScreenGrab::At(ScreenGrab::Client(mpDialog), 60, y); }

    SectionDialog* mpDialog = nullptr;
    int mExpandedHeight = 0;
    wxUIActionSimulator mSim;
    TestSupport::ReleaseCount mReleases;
};

TEST_F(MinimizeButtonUiTest, ClickFoldsIntoAStripAndAClickOnTheStripUnfolds) {
    // The same height is sampled in every state: it shows the title while the row is open and the
    // blue content once the strip is thinner than this.
    const int middle = mExpandedHeight / 2;
    EXPECT_NE(ShownAt(middle), kContent);

    ClickAt(mpDialog->mpTitle, wxPoint(40, middle));
    ASSERT_EQ(mpDialog->mFolds, 1);
    EXPECT_TRUE(mpDialog->mbFolded);
    EXPECT_EQ(mpDialog->mpTitle->GetLabel(), "");
    EXPECT_EQ(mpDialog->mpTitle->GetToolTipText(), "Camera");
    const int strip = mpDialog->mpTitle->GetSize().GetHeight();
    EXPECT_LE(strip, 10);
    EXPECT_EQ(ShownAt(middle), kContent) << "the content moved up into the title's place";

    // The click has to aim at half the strip's height, since the old middle of the title now lies
    // on the content panel.
    ClickAt(mpDialog->mpTitle, wxPoint(40, strip / 2));
    ASSERT_EQ(mpDialog->mFolds, 2);
    EXPECT_FALSE(mpDialog->mbFolded);
    EXPECT_EQ(mpDialog->mpTitle->GetLabel(), "Camera");
    EXPECT_EQ(mpDialog->mpTitle->GetSize().GetHeight(), mExpandedHeight);
    EXPECT_NE(ShownAt(middle), kContent);
}

TEST_F(MinimizeButtonUiTest, KeysOnTheTitleButtonGoOnceToTheDialogAndFoldNothing) {
    mSim.MouseMove(mpDialog->mpTitle->ClientToScreen(wxPoint(40, 5)));
    mpDialog->mpTitle->SetFocus();
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return wxWindow::FindFocus() == mpDialog->mpTitle; }));
    // Space and Return are the keys that normally press a focused button, so they are the ones
    // that could cause a fold; 'C' is an ordinary key for comparison.
    for (int key : {int(WXK_SPACE), int(WXK_RETURN), int('C')}) {
        mpDialog->mKeys.clear();
        mSim.Char(key);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return !mpDialog->mKeys.empty(); })) << key;
        // The wait above ends with the first event. This further pump leaves time for a second one
        // to arrive, so that the size check can catch a key forwarded twice.
        TestSupport::PumpEvents(100);
        ASSERT_EQ(mpDialog->mKeys.size(), 1u) << key;
        EXPECT_EQ(mpDialog->mKeys[0].GetKeyCode(), key);
        // The forwarded event carries the dialog's id but keeps the button as its event object, so
        // a handler can still tell which control had the key.
        EXPECT_EQ(mpDialog->mKeys[0].GetId(), mpDialog->GetId());
        EXPECT_EQ(mpDialog->mKeys[0].GetEventObject(), mpDialog->mpTitle) << "forwarded by the control";
    }
    EXPECT_EQ(mpDialog->mFolds, 0);
    EXPECT_FALSE(mpDialog->mbFolded);
}

}  // namespace
