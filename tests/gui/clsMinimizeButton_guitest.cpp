// Collapse button: folding a section's title button (and a second button)
// into a thin strip whose tooltip holds the title, and back; the sizer items
// found in nested and static box sizers; buttons outside any sizer.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "gui/clsButtonEX.h"
#include "gui/clsMinimizeButton.h"
#include "support/TestSupport.h"

namespace {

// A dialog with one foldable section: a row (nested sizer) with the title
// button and a second button, and the section's content below.
class SectionDialog : public wxDialog, public MinimizeButton_cls {
public:
    // The second button starts with a border of 5, which differs from the 1 that folding sets and
    // the 0 that unfolding leaves, so each change is visible. Both buttons sit in a nested row
    // sizer, one level below the sizer set on the dialog.
    SectionDialog() : wxDialog(nullptr, wxID_ANY, "sections") {
        auto* top = new wxBoxSizer(wxVERTICAL);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        mpTitle = new wxButtonEX(this, wxID_ANY, "Camera");
        mpSecond = new wxButtonEX(this, wxID_ANY, "Camera");
        row->Add(mpTitle, 1, wxEXPAND | wxLEFT, 3);
        row->Add(mpSecond, 0, wxEXPAND, 5);
        top->Add(row, 0, wxEXPAND);
        top->Add(new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(200, 100)), 1, wxEXPAND);
        SetSizerAndFit(top);
    }
    // The flag goes in by address because MinimizeButton both reads it to choose the direction and
    // flips it: false folds, true unfolds.
    void Toggle(bool withSecond) { MinimizeButton(mpTitle, &mbFolded, "Camera", withSecond ? mpSecond : nullptr); }

    wxButtonEX* mpTitle;
    wxButtonEX* mpSecond;
    bool mbFolded = false;
};

class MinimizeButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        mpDialog = new SectionDialog;
        // The dialog is not shown, so the layout is run by hand. The tests compare rectangles and
        // heights taken before and after a fold, and these must be settled first.
        mpDialog->Layout();
        mExpandedHeight = mpDialog->mpTitle->GetSize().GetHeight();
    }
    void TearDown() override {
        mpDialog->Destroy();
        // Destroy on a top-level window puts off the deletion until events are processed, so
        // without this pump the dialog would still exist when the next test begins.
        TestSupport::PumpEvents(10);
    }
    // The second argument makes GetItem search nested sizers too. The buttons are in the row and
    // not directly in the dialog's sizer, so a plain search would return null and the tests would
    // dereference it.
    wxSizerItem* TitleItem() { return mpDialog->GetSizer()->GetItem(mpDialog->mpTitle, true); }
    wxSizerItem* SecondItem() { return mpDialog->GetSizer()->GetItem(mpDialog->mpSecond, true); }

    SectionDialog* mpDialog = nullptr;
    int mExpandedHeight = 0;
};

TEST_F(MinimizeButtonTest, CollapseMovesTheTitleIntoTheTooltip) {
    wxButtonEX* title = mpDialog->mpTitle;
    // No Layout follows the toggle here, so the rectangle shows just what MinimizeButton set: x, y
    // and width stay and the height becomes 6. The sizer item's minimum height is 8, and that
    // value counts at the next layout.
    const wxRect before = title->GetRect();
    mpDialog->Toggle(false);
    EXPECT_TRUE(mpDialog->mbFolded);
    EXPECT_EQ(title->GetLabel(), "");
    EXPECT_EQ(title->GetToolTipText(), "Camera");
    EXPECT_EQ(title->GetRect(), wxRect(before.x, before.y, before.width, 6));
    EXPECT_EQ(TitleItem()->GetMinSize(), wxSize(-1, 8));
    // The second button is left alone when not given.
    EXPECT_EQ(mpDialog->mpSecond->GetLabel(), "Camera");
    EXPECT_EQ(SecondItem()->GetBorder(), 5);
}

TEST_F(MinimizeButtonTest, TwoCallsCollapseAndExpandAgain) {
    wxButtonEX* title = mpDialog->mpTitle;
    mpDialog->Toggle(false);
    // The first call found the flag false and folded; this one finds it true and unfolds. It
    // clears the item's minimum size, which is what lets the later Layout give the button its full
    // height again.
    mpDialog->Toggle(false);
    EXPECT_FALSE(mpDialog->mbFolded);
    EXPECT_EQ(title->GetLabel(), "Camera");
    EXPECT_EQ(title->GetToolTipText(), "");
    EXPECT_EQ(TitleItem()->GetMinSize(), wxSize(-1, -1));
    EXPECT_EQ(title->GetSize().GetHeight(), 6) << "expanding sets no size; the layout does";
    mpDialog->Layout();
    EXPECT_EQ(title->GetSize().GetHeight(), mExpandedHeight);
}

TEST_F(MinimizeButtonTest, SecondButtonFoldsWithTheTitle) {
    wxButtonEX* second = mpDialog->mpSecond;
    // The flags are read before the first toggle because folding is expected to give the second
    // button's item the title's flags plus wxALL. The old flags of the second item are not kept.
    const int titleFlags = TitleItem()->GetFlag();
    const wxRect before = second->GetRect();
    mpDialog->Toggle(true);
    EXPECT_EQ(second->GetLabel(), "");
    EXPECT_EQ(second->GetToolTipText(), "Camera");
    EXPECT_EQ(second->GetRect(), wxRect(before.x, before.y, before.width, 6));
    EXPECT_EQ(SecondItem()->GetMinSize(), wxSize(-1, 8));
    EXPECT_EQ(SecondItem()->GetBorder(), 1);
    EXPECT_EQ(SecondItem()->GetFlag(), titleFlags | wxALL);
    EXPECT_EQ(TitleItem()->GetFlag(), titleFlags) << "the title's own item keeps its flags";
    // Laid out, the row is as high as the second strip with its border of 1
    // above and below; the expanding title fills that height.
    mpDialog->Layout();
    // The second item's minimum is 8, and its border adds 1 above and 1 below, so the row is 8 + 1
    // + 1 = 10 high. The title's border is on its left side and costs it no height.
    EXPECT_EQ(second->GetSize().GetHeight(), 8);
    EXPECT_EQ(mpDialog->mpTitle->GetSize().GetHeight(), 10);
    EXPECT_LT(mpDialog->GetSizer()->GetItem(size_t(0))->GetSize().GetHeight(), mExpandedHeight);

    mpDialog->Toggle(true);
    EXPECT_FALSE(mpDialog->mbFolded);
    EXPECT_EQ(second->GetLabel(), "Camera");
    EXPECT_EQ(second->GetToolTipText(), "");
    EXPECT_EQ(SecondItem()->GetMinSize(), wxSize(-1, -1));
    // Unfolding sets the border to 0 and does not bring back the 5 from the constructor. The
    // copied flags with wxALL stay as well, but with a border of 0 they add no space.
    EXPECT_EQ(SecondItem()->GetBorder(), 0);
    EXPECT_EQ(SecondItem()->GetFlag(), titleFlags | wxALL);
    mpDialog->Layout();
    EXPECT_EQ(second->GetSize().GetHeight(), mExpandedHeight);
}

TEST_F(MinimizeButtonTest, ExpandingAFlagSetFromOutsideGivesTheLabel) {
    // The owner may start a section folded: a true flag expands, whatever the button shows.
    mpDialog->mbFolded = true;
    mpDialog->mpTitle->SetLabel("");
    // This is the first call on the dialog, yet it unfolds, because the flag alone decides. The
    // button holds no text at this point, so the label can come only from the title argument.
    mpDialog->Toggle(false);
    EXPECT_FALSE(mpDialog->mbFolded);
    EXPECT_EQ(mpDialog->mpTitle->GetLabel(), "Camera");
}

TEST(MinimizeButtonSizers, ButtonInAStaticBoxSizerIsFound) {
    wxDialog dialog(nullptr, wxID_ANY, "box");
    auto* box = new wxStaticBoxSizer(wxVERTICAL, &dialog, "Lights");
    // The button's parent is the static box, while the sizer is set on the dialog. A lookup that
    // asked just the parent window for its sizer would not find the item.
    auto* title = new wxButtonEX(box->GetStaticBox(), wxID_ANY, "Light 1");
    box->Add(title, 0, wxEXPAND);
    dialog.SetSizerAndFit(box);
    ASSERT_EQ(MinimizeButton_cls::FindSizerItem(title), box->GetItem(title));
    bool folded = false;
    MinimizeButton_cls::MinimizeButton(title, &folded, "Light 1", nullptr);
    EXPECT_EQ(box->GetItem(title)->GetMinSize(), wxSize(-1, 8));
}

TEST(MinimizeButtonSizers, ButtonOutsideAnySizerStillFolds) {
    wxDialog dialog(nullptr, wxID_ANY, "no sizer");
    auto* title = new wxButtonEX(&dialog, wxID_ANY, "Scene", wxPoint(4, 5), wxSize(80, 30));
    auto* second = new wxButtonEX(&dialog, wxID_ANY, "Scene", wxPoint(90, 5), wxSize(40, 30));
    // Without a sizer item there is no minimum size or border to change. Folding still has to swap
    // label and tooltip and cut the height from 30 to 6, with position and width as they were.
    EXPECT_EQ(MinimizeButton_cls::FindSizerItem(title), nullptr);
    bool folded = false;
    MinimizeButton_cls::MinimizeButton(title, &folded, "Scene", second);
    EXPECT_TRUE(folded);
    EXPECT_EQ(title->GetLabel(), "");
    EXPECT_EQ(title->GetToolTipText(), "Scene");
    EXPECT_EQ(title->GetRect(), wxRect(4, 5, 80, 6));
    EXPECT_EQ(second->GetRect(), wxRect(90, 5, 40, 6));
    MinimizeButton_cls::MinimizeButton(title, &folded, "Scene", second);
    EXPECT_FALSE(folded);
    EXPECT_EQ(second->GetLabel(), "Scene");
}

TEST(MinimizeButtonSizers, NullPointersChangeNothing) {
    wxDialog dialog(nullptr, wxID_ANY, "null");
    auto* title = new wxButtonEX(&dialog, wxID_ANY, "Scene");
    // A null flag leaves no way to tell the direction, so the label stays. In the second call the
    // title is null but the second button is valid, and neither that button nor the flag may
    // change: a half-done fold would leave them out of step.
    MinimizeButton_cls::MinimizeButton(title, nullptr, "Scene", nullptr);
    EXPECT_EQ(title->GetLabel(), "Scene");
    bool folded = false;
    MinimizeButton_cls::MinimizeButton(nullptr, &folded, "Scene", title);
    EXPECT_FALSE(folded);
    EXPECT_EQ(title->GetLabel(), "Scene");
}

}  // namespace
