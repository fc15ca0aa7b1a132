// The drawing-attributes page: which rows each draw type, radius source and
// alpha rule shows, that its rows edit the attribute as undo steps, and that
// a click on a swatch rebuilds the display snapshot and repaints the views.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/slider.h>

#include "app/clsCommandIds.h"
#include "data/clsSnapData.h"
#include "gui/FormTestSupport.h"
#include "render/clsColorCurve.h"
#include "render/clsColorCurveGUI.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLAttributeGUI.h"

using namespace FormTest;

namespace {

class AttribPageTest : public ::testing::Test {
protected:
    enum { ROW_DRAW_TYPE = 1 };

    void SetUp() override {
        UndoTest::ResetUndoList();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "attributes", wxPoint(20, 20), wxSize(360, 600));
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++mRepaints; }, ID_REFRESH_GL);
        mAttrib.InstantiateGUI(mpFrame);
        mPage = mAttrib.mpCGUI;
        mPage->SetPanel();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(mPage->mpCMInputPanel, 1, wxEXPAND);
        mpFrame->SetSizer(sizer);
        mpFrame->Show();
        mpFrame->Layout();
        Settle();
        mpForm = mPage->mpCMInputPanel;
    }
    void TearDown() override {
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
        UndoTest::ResetUndoList();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }
    bool Shown(int row) {
        wxWindow* w = mpForm->GetPCwxWindow(row);
        return w != nullptr && w->IsShown();
    }
    // What the page shows, in the order: point size, radius factor, radius
    // factor for constant radii, alpha factor, base/max, colour, material.
    std::vector<bool> Visible() {
        return {Shown(mPage->mRowPointSize + 1),  Shown(mPage->mRowRadiusFactor),
                Shown(mPage->mRowRadiusFactorForConst), Shown(mPage->mRowAlphaFactor + 1),
                Shown(mPage->mRowBaseMax + 1),    Shown(mPage->mRowColor + 1),
                Shown(mPage->mRowMaterial + 1)};
    }
    void Choose(int row, int index) {
        ChooseEntry(mpForm->GetPCwxWindow(row), index);
        mPage->HideAndShow();  // what the upper pane's list hook runs on every page
    }

    GLAttribute_cls mAttrib{nullptr, 1, nullptr};
    GLAttributeGUI_cls* mPage = nullptr;
    MultiInputPanel_cls* mpForm = nullptr;
    wxFrame* mpFrame = nullptr;
    int mRepaints = 0;
};

TEST_F(AttribPageTest, RowsFollowDrawTypeRadiusAndAlpha) {
    const int radiusList = mPage->mRowRadiusType;
    const int alphaList = mPage->mRowAlphaFactor - 1;
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false, true, false, true, false}));
    EXPECT_FALSE(mpForm->GetPCwxWindow(radiusList)->IsEnabled());

    Choose(ROW_DRAW_TYPE, 1);  // "Billboard"
    EXPECT_EQ(mAttrib.mCDrawType.mValue, 1u);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, false, true, false, true, false}));
    EXPECT_TRUE(mpForm->GetPCwxWindow(radiusList)->IsEnabled());
    Choose(radiusList, 1);  // "Constant (unity)"
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, true, true, false, true, false}));

    for (int type : {2, 3, 4}) {  // "Sphere", "Both", "Hide"
        SCOPED_TRACE(type);
        Choose(ROW_DRAW_TYPE, type);
        EXPECT_EQ(Visible(), (std::vector<bool>{false, false, true, true, false, false, true}));
        for (int s = 1; s <= 3; ++s) EXPECT_TRUE(mPage->mApCSwatch[s]->IsShown());
    }
    Choose(alphaList, 1);  // "Depend on R (power -2)"
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, true, false, true, false, true}));
    EXPECT_EQ(UndoSteps(), 6) << "each choice is one undo step";

    // Unchanged settings leave the rows alone, even rows shown by hand.
    mpForm->ShowItem(mPage->mRowPointSize, true);
    mPage->HideAndShow();
    EXPECT_TRUE(Shown(mPage->mRowPointSize + 1));
}

TEST_F(AttribPageTest, AlphaFactorSliderEndsAtOneTheFieldGoesBeyond) {
    auto* slider = dynamic_cast<wxSlider*>(mpForm->GetPCwxWindow(mPage->mRowAlphaFactor + 2));
    ASSERT_NE(slider, nullptr);
    DragSlider(slider, {50, slider->GetMax()});
    EXPECT_FLOAT_EQ(mAttrib.mCAlphaFactro.mValue, 1.0f);
    TypeAndEnter(mpForm->GetPCwxWindow(mPage->mRowAlphaFactor + 1), "2.5");
    EXPECT_FLOAT_EQ(mAttrib.mCAlphaFactro.mValue, 2.5f);
}

TEST_F(AttribPageTest, SwatchClickRebuildsTheSnapshotAndRepaints) {
    ColorCurveBtn_cls* swatch = mPage->mApCSwatch[0];
    EXPECT_EQ(swatch->GetPCColorCurve(), mAttrib.mpCClrCurve);
    ColorCurveCtrl_cls* saved = ColorCurveBtn_cls::mspCColorCurveCtrlLinked;
    ColorCurveBtn_cls::mspCColorCurveCtrlLinked = nullptr;
    GbSnapDataRefresh = false;
    wxMouseEvent press = MouseAt(swatch, wxEVT_LEFT_DOWN, 5, 10, true);  // the on/off strip
    swatch->ProcessWindowEvent(press);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mRepaints > 0; }));
    EXPECT_TRUE(mAttrib.mpCClrCurve->mCUseColorCurve.mValue);
    EXPECT_TRUE(GbSnapDataRefresh.load());
    GbSnapDataRefresh = false;
    ColorCurveBtn_cls::mspCColorCurveCtrlLinked = saved;
}

}  // namespace
