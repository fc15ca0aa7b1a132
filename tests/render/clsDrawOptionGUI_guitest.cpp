// The "Option" page: its rows edit the drawing options and the shadow
// settings through undoable commands, the shadow row enables the quality
// and length row, and the two downsize controls show one value.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>

#include "gui/FormTestSupport.h"
#include "render/clsDrawOption.h"
#include "render/clsDrawOptionGUI.h"
#include "render/clsShadowVolume.h"

using namespace FormTest;

namespace {

class OptionPageTest : public ::testing::Test {
protected:
    // Rows: the "Downsize" group with its spin field and slider, the three
    // lists, the "Q./Length" group with its list and length field.
    enum { ROW_SPIN = 1, ROW_SLIDER = 2, ROW_SORT = 3, ROW_CLASSIFY = 4, ROW_SHADOW = 5 };

    void SetUp() override {
        UndoTest::ResetUndoList();
        ShadowVolume_cls::InitializeStaticMembers();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "options", wxPoint(20, 20), wxSize(360, 400));
        mOptions.InstantiateGUI(mpFrame);
        mPage = mOptions.mpCGUI;
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        mPage->SetPanel(sizer);
        mpFrame->SetSizer(sizer);
        mpFrame->Show();
        mpFrame->Layout();
        TestSupport::PumpEvents(20);
        mpForm = mPage->mpCMInputPanel;
    }
    void TearDown() override {
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
        UndoTest::ResetUndoList();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }
    wxWindow* Row(int row) { return mpForm->GetPCwxWindow(row); }
    bool QualityLengthEnabled() {
        return Row(mPage->mRowShadowQL + 1)->IsEnabled() && Row(mPage->mRowShadowQL + 2)->IsEnabled();
    }

    DrawOption_cls mOptions;
    DrawOptionGUI_cls* mPage = nullptr;
    wxFrame* mpFrame = nullptr;
    MultiInputPanel_cls* mpForm = nullptr;
};

TEST_F(OptionPageTest, ListsEditTheOptionsAsUndoSteps) {
    ChooseEntry(Row(ROW_SORT), 2);
    ChooseEntry(Row(ROW_CLASSIFY), 0);
    ChooseEntry(Row(mPage->mRowShadowQL + 1), 2);
    TypeAndEnter(Row(mPage->mRowShadowQL + 2), "35");
    EXPECT_EQ(mOptions.mCSortOrder.mValue, 2u);
    EXPECT_EQ(mOptions.mCClassify.mValue, 0u);
    EXPECT_EQ(ShadowVolume_cls::msCShadowQuality.mValue, 2u);
    EXPECT_EQ(ShadowVolume_cls::msCShadowLength.mValue, 35.0f);
    EXPECT_GE(GCUndoList.GetPosition(), 4u);
    EXPECT_EQ(mpForm->GetPCItem(ROW_SORT)->mUpdateBit, 0x82);
}

TEST_F(OptionPageTest, ShadowChoiceEnablesQualityAndLength) {
    EXPECT_FALSE(QualityLengthEnabled());
    ChooseEntry(Row(ROW_SHADOW), 1);
    EXPECT_EQ(mOptions.mCShadow.mValue, 1u);
    EXPECT_TRUE(QualityLengthEnabled());
    ChooseEntry(Row(ROW_SHADOW), 2);
    EXPECT_TRUE(QualityLengthEnabled());
    ChooseEntry(Row(ROW_SHADOW), 0);
    EXPECT_FALSE(QualityLengthEnabled());

    // A value set elsewhere (a file, an undo) shows after the refresh.
    mOptions.mCShadow.mValue = 2;
    mPage->HideAndShow();
    EXPECT_TRUE(QualityLengthEnabled());
}

TEST_F(OptionPageTest, SpinAndSliderShowTheSameDownsizing) {
    auto* spin = dynamic_cast<wxSpinCtrl*>(Row(ROW_SPIN));
    auto* slider = dynamic_cast<wxSlider*>(Row(ROW_SLIDER));
    ASSERT_NE(spin, nullptr);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(spin->GetMax(), 1000);
    EXPECT_EQ(spin->GetMin(), 1);

    TypeAndEnter(spin, "25");
    EXPECT_EQ(mOptions.mCDownSizing.mValue, 25);
    EXPECT_EQ(slider->GetValue(), 25);

    DragSlider(slider, {40, 60});
    EXPECT_EQ(mOptions.mCDownSizing.mValue, 60);
    EXPECT_EQ(spin->GetValue(), 60);
}

}  // namespace
