// Tool dialogs of the image sequence and the colour curves: built on first
// open, hidden when closed; a new geometry refreshes the image-sequence
// dialog only while it is on screen.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "render/clsColorCurveGUI.h"
#include "render/clsImgSequence.h"
#include "scene/ToolDialogChecks.h"

namespace {

using RenderDialogTest = ToolDialogChecks::OwnerTest;
using ToolDialogChecks::ExpectOpensOnDemandAndHides;

TEST_F(RenderDialogTest, ColorCurveDialogOpensOnDemand) {
    ColorCurveCtrl_cls ctrl(nullptr);
    ExpectOpensOnDemandAndHides(
        ctrl, mpOwner, [](ColorCurveCtrl_cls& c) { return c.mpCColorCurveGUI->mpCMInputScale; });
}

TEST_F(RenderDialogTest, ImgSequenceDialogOpensOnDemand) {
    ImgSequence_cls ctrl(mpOwner, nullptr);
    ExpectOpensOnDemandAndHides(
        ctrl, mpOwner, [](ImgSequence_cls& c) { return c.mpCImgSequenceGUI->mpCMInputPanel; });
}

TEST_F(RenderDialogTest, GeometryRefreshesTheShownDialogOnly) {
    ImgSequence_cls ctrl(mpOwner, nullptr);
    ctrl.OpenWindow(mpOwner);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return ctrl.IsGUIShownOnScreen(); }));
    auto* number =
        wxDynamicCast(ctrl.mpCImgSequenceGUI->mpCMInputPanel->GetPCwxWindow(0), wxTextCtrl);
    ASSERT_NE(number, nullptr);

    ctrl.ImgSequenceInitNum.mValue = 12;
    ctrl.SetGeom(640, 480, 35.0f, false);
    EXPECT_EQ(number->GetValue(), "12");

    ctrl.mpCImgSequenceGUI->CloseEXKey(wxID_CANCEL);
    ctrl.ImgSequenceInitNum.mValue = 30;
    ctrl.SetGeom(640, 480, 35.0f, false);
    EXPECT_EQ(number->GetValue(), "12") << "a hidden dialog is refreshed when it is opened";
    ctrl.OpenWindow(mpOwner);
    EXPECT_EQ(number->GetValue(), "30");
}

}  // namespace
