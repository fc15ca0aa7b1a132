// The "Exposure" page: the reach of its sliders, typed values, the
// "Default" button as one undo step, and the form following the program.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "gui/FormTestSupport.h"
#include "render/clsExposure.h"
#include "render/clsExposureGUI.h"

namespace {

class ExposurePage : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "exposure", wxPoint(20, 20), wxSize(420, 300));
        mExposure.mbShaderReady = true;
        mExposure.InstantiateGUI(mpFrame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        mExposure.mpCGUI->SetPanel(sizer);
        mpFrame->SetSizer(sizer);
        mpFrame->Show();
        mpFrame->Layout();
        mpForm = mExposure.mpCGUI->mpCMInputPanel;
        mpForm->UpdateValues(-3);
        TestSupport::PumpEvents(30);
    }
    void TearDown() override {
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
        UndoTest::ResetUndoList();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }
    // Rows: 0 Level; 1 Gamma group, 2 field, 3 slider; 4 Hue group, 5, 6;
    // 7 Saturation group, 8, 9; 10 Default.
    wxWindow* Row(int row) { return mpForm->GetPCwxWindow(row); }

    wxFrame* mpFrame = nullptr;
    Exposure_cls mExposure;
    MultiInputPanel_cls* mpForm = nullptr;
};

TEST_F(ExposurePage, SlidersStopAtTheirEndsWhileTypedGammaIsNotBounded) {
    FormTest::DragDualThumb(Row(0), 1, 250);
    EXPECT_DOUBLE_EQ(mExposure.mCExposureLevel.mValue[1], 2.0);
    FormTest::DragSlider(Row(3), {0});
    EXPECT_FLOAT_EQ(mExposure.mCExposureGamma.mValue, 0.1f);
    FormTest::DragSlider(Row(9), {-500});
    EXPECT_EQ(mExposure.mCExposureSaturation.mValue, -100);
    FormTest::TypeAndEnter(Row(2), "5");
    EXPECT_FLOAT_EQ(mExposure.mCExposureGamma.mValue, 5.0f);
    FormTest::TypeAndEnter(Row(5), "-90");
    EXPECT_EQ(mExposure.mCExposureHueOffset.mValue, -90);
    EXPECT_FALSE(mExposure.IsDefault());
}

TEST_F(ExposurePage, DefaultRestoresEverySettingAndOneUndoBringsThemAllBack) {
    FormTest::TypeAndEnter(Row(2), "2.5");
    FormTest::TypeAndEnter(Row(5), "30");
    FormTest::TypeAndEnter(Row(8), "-40");
    mExposure.mCExposureLevel.mValue[0] = 0.3;
    mExposure.mCExposureLevel.mValue[1] = 1.7;
    const int before = FormTest::UndoSteps();

    FormTest::ClickButton(Row(mExposure.mpCGUI->mRowDefault));
    EXPECT_TRUE(mExposure.IsDefault());
    EXPECT_EQ(FormTest::UndoSteps(), before + 1);
    // The form shows the defaults.
    auto* level = dynamic_cast<DualSlider_cls*>(Row(0));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetPos(0), 0);
    EXPECT_EQ(level->GetPos(1), 100);

    GCUndoList.UndoCurrent();
    EXPECT_DOUBLE_EQ(mExposure.mCExposureLevel.mValue[0], 0.3);
    EXPECT_DOUBLE_EQ(mExposure.mCExposureLevel.mValue[1], 1.7);
    EXPECT_FLOAT_EQ(mExposure.mCExposureGamma.mValue, 2.5f);
    EXPECT_EQ(mExposure.mCExposureHueOffset.mValue, 30);
    EXPECT_EQ(mExposure.mCExposureSaturation.mValue, -40);
}

TEST_F(ExposurePage, IsEnabledOnlyWhileTheProgramIsReady) {
    EXPECT_TRUE(Row(3)->IsEnabled());
    mExposure.mbShaderReady = false;
    mExposure.mpCGUI->UpdateStatus();
    EXPECT_FALSE(Row(3)->IsEnabled());
    EXPECT_FALSE(Row(mExposure.mpCGUI->mRowDefault)->IsEnabled());
}

// The upper pane builds the page long before the first paint builds the
// program: the page starts enabled, and without a shading language it
// stays so.
TEST_F(ExposurePage, StartsEnabledAndStaysSoWithoutAShadingLanguage) {
    Exposure_cls fresh;
    ASSERT_FALSE(fresh.mbShaderReady);
    // Its own window, gone before the settings the form points to.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "fresh", wxPoint(40, 40), wxSize(420, 300));
    fresh.InstantiateGUI(frame);
    fresh.mpCGUI->SetPanel(nullptr);
    frame->Show();
    TestSupport::PumpEvents(20);
    MultiInputPanel_cls* form = fresh.mpCGUI->mpCMInputPanel;
    ASSERT_NE(form, nullptr);
    const int rows[] = {0, 3, 9, fresh.mpCGUI->mRowDefault};
    for (int row : rows) EXPECT_TRUE(form->GetPCwxWindow(row)->IsEnabled()) << row;
    fresh.Initialize(frame, false);
    for (int row : rows) EXPECT_TRUE(form->GetPCwxWindow(row)->IsEnabled()) << row;
    frame->Destroy();
    TestSupport::PumpEvents(10);
}

}  // namespace
