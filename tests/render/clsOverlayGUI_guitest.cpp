// The "Overlay" page: its rows edit the overlay settings as undo steps that
// ask for the option and view refreshes, the tag field takes blanks, and
// choosing "Custom" in the family list (only that) opens the font dialog,
// whose face name is stored directly.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "gui/FormTestSupport.h"
#include "gui/clsAtoiTextCtrl.h"
#include "render/clsOverlay.h"
#include "render/clsOverlayGUI.h"

using namespace FormTest;

namespace {

class OverlayPageTest : public ::testing::Test {
protected:
    // Rows: "Time" with the corner list and the tag field, "Time Style" with
    // the family list and the size field, "Legend" with the corner list and
    // four check boxes, then the alpha and tick lists.
    enum {
        ROW_TIME_POS = 1,
        ROW_TAG = 2,
        ROW_FAMILY = 4,
        ROW_POINT = 5,
        ROW_LEGEND_POS = 7,
        ROW_SHOW_FIRST = 8,
        ROW_ALPHA = 12,
        ROW_TICS = 13
    };

    void SetUp() override {
        UndoTest::ResetUndoList();
        Overlay_cls::msFuncChooseFont = [this](wxWindow* parent, const wxFont& initial,
                                               wxFont* chosen) {
            ++mDialogs;
            mParent = parent;
            mInitialFace = initial.GetFaceName();
            mInitialPoint = initial.GetPointSize();
            if (!mbAnswerOK) return false;
            *chosen = wxFont(40, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                             false, "DejaVu Sans Mono");
            return true;
        };
        mpFrame = new wxFrame(nullptr, wxID_ANY, "overlay", wxPoint(20, 20), wxSize(360, 420));
        mOverlay.InstantiateGUI(mpFrame);
        mPage = mOverlay.mpCGUI;
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        mPage->SetPanel(sizer);
        mpFrame->SetSizer(sizer);
        mpFrame->Show();
        mpFrame->Layout();
        TestSupport::PumpEvents(20);
        mpForm = mPage->mpCMInputPanel;
    }
    void TearDown() override {
        Overlay_cls::msFuncChooseFont = nullptr;
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
        UndoTest::ResetUndoList();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }
    wxWindow* Row(int row) { return mpForm->GetPCwxWindow(row); }

    Overlay_cls mOverlay;
    OverlayGUI_cls* mPage = nullptr;
    wxFrame* mpFrame = nullptr;
    MultiInputPanel_cls* mpForm = nullptr;
    int mDialogs = 0;
    bool mbAnswerOK = true;
    wxWindow* mParent = nullptr;
    wxString mInitialFace;
    int mInitialPoint = 0;
};

TEST_F(OverlayPageTest, RowsEditTheSettingsAsUndoSteps) {
    EXPECT_EQ(mPage->mRowFontFamily, ROW_FAMILY);
    ChooseEntry(Row(ROW_TIME_POS), 1);
    TypeAndEnter(Row(ROW_TAG), "t=");
    TypeAndEnter(Row(ROW_POINT), "24");
    ChooseEntry(Row(ROW_LEGEND_POS), 0);
    ClickCheckBox(Row(ROW_SHOW_FIRST + 2));
    ChooseEntry(Row(ROW_ALPHA), 1);
    ChooseEntry(Row(ROW_TICS), 1);
    EXPECT_EQ(mOverlay.mCTimePos.mValue, 1u);
    EXPECT_EQ(mOverlay.mCTimeTag.mStrItem, "t=");
    EXPECT_EQ(mOverlay.mCTimeFontPoint.mValue, 24);
    EXPECT_EQ(mOverlay.mCLegendPos.mValue, 0u);
    EXPECT_TRUE(mOverlay.mCShowLegend.mValue[2]);
    EXPECT_EQ(mOverlay.mCLegendIgnoreAlpha.mValue, 1u);
    EXPECT_EQ(mOverlay.mCLegendIgnoreTics.mValue, 1u);
    EXPECT_EQ(UndoSteps(), 7);
    EXPECT_EQ(mpForm->GetPCItem(ROW_TIME_POS)->mUpdateBit, 0x82);

    UndoAll();
    EXPECT_EQ(mOverlay.Serialize(), Overlay_cls().Serialize());
    EXPECT_EQ(mDialogs, 0);
}

TEST_F(OverlayPageTest, TheTagFieldTypesBlanks) {
    auto* field = dynamic_cast<AtoSTextCtrl_cls*>(Row(ROW_TAG));
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->IsHookSpaceEnabled());
    // The other text rows still commit on Space.
    auto* size = dynamic_cast<SpinCtrlEX_cls*>(Row(ROW_POINT));
    ASSERT_NE(size, nullptr);
    EXPECT_TRUE(size->IsHookSpaceEnabled());
}

TEST_F(OverlayPageTest, OnlyCustomOpensTheFontDialog) {
    mOverlay.mCTimeFontPoint.mValue = 30;
    ChooseEntry(Row(ROW_FAMILY), 4);  // "Swiss"
    ChooseEntry(Row(ROW_TIME_POS), 0);
    EXPECT_EQ(mDialogs, 0);

    ChooseEntry(Row(ROW_FAMILY), 7);  // "Custom"
    EXPECT_EQ(mDialogs, 1);
    EXPECT_EQ(mParent, mpForm);
    EXPECT_EQ(mInitialPoint, 30);
    EXPECT_EQ(mOverlay.mCTimeFontFamily.mValue, 7u);
    EXPECT_EQ(mOverlay.mCTimeCustomFont.mStrItem, "DejaVu Sans Mono");
    EXPECT_EQ(mOverlay.mCTimeFontPoint.mValue, 30) << "the chosen size is not taken";

    // The dialog starts from the stored face; Cancel keeps it.
    mbAnswerOK = false;
    ChooseEntry(Row(ROW_FAMILY), 7);
    EXPECT_EQ(mDialogs, 2);
    EXPECT_EQ(mInitialFace, "DejaVu Sans Mono");
    EXPECT_EQ(mOverlay.mCTimeCustomFont.mStrItem, "DejaVu Sans Mono");
    // The face is no undo step: undoing the family leaves it.
    UndoAll();
    EXPECT_EQ(mOverlay.mCTimeFontFamily.mValue, 2u);
    EXPECT_EQ(mOverlay.mCTimeCustomFont.mStrItem, "DejaVu Sans Mono");
}

}  // namespace
