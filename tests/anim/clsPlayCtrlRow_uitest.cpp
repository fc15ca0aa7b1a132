// The play-control row in a main-window-wide panel: at 1280 pixels every
// control lies whole inside the panel and the abort button takes a real
// click; narrower, the gaps shrink and the row's right end (the abort toggle
// and button) stays whole at the right edge, its left end cut.
#include <gtest/gtest.h>

#include <wx/sizer.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include "anim/ParamTestSupport.h"
#include "anim/clsPlayCtrlGUI.h"
#include "anim/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "gui/clsButtonEX.h"
#include "render/clsGLDrawData.h"
#include "support/TestSupport.h"

namespace {

// Puts the panel into a shown main frame, resizes the frame and reads the places wx gave the
// controls. The tests measure against the panel's client width returned by LayOut, not the
// requested frame width, as window borders may take some of it. The frame stays on screen
// throughout because one test sends a real mouse click.
class PlayRow : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        mpFrame = new FrameMain_cls("t", nullptr, 0, 0, 1280, 100);
        mpTime = new TimeCtrl_cls(nullptr);
        mpTime->InstantiateGUIB(mpFrame);
        mpPanel = mpTime->mpCPlayCtrlGUI;
        mpFrame->GetSizer()->Add(mpPanel, 0, wxEXPAND);
        mpFrame->Layout();
        mpFrame->Show();
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpPanel->IsShownOnScreen(); }));
        TestSupport::PumpEvents(100);
    }
    void TearDown() override {
        GbAbort = false;
        UndoTest::ResetUndoList();
        // The deletion is deferred, so the loop runs until the frame is gone and only then is the
        // model deleted.
        mpFrame->Destroy();
        EXPECT_TRUE(TestSupport::PumpUntil([] { return GpCMainFrameCLS.load() == nullptr; }));
        delete mpTime;
        ParamTest::Fixture::TearDown();
    }
    int LayOut(int width) {
        mpFrame->SetSize(width, 100);
        mpFrame->Layout();
        TestSupport::PumpEvents(50);
        return mpPanel->GetClientSize().x;
    }

    FrameMain_cls* mpFrame = nullptr;
    TimeCtrl_cls* mpTime = nullptr;
    PlayCtrlGUI_cls* mpPanel = nullptr;
};

}  // namespace

TEST_F(PlayRow, At1280PixelsEveryControlIsWholeAndTheAbortButtonClicks) {
    const int width = LayOut(1280);
    // Leaves up to 79 pixels for window borders, and stops the test if the window did not get its
    // size.
    ASSERT_GT(width, 1200);
    for (wxWindow* child : mpPanel->GetChildren()) {
        const wxRect rect = child->GetRect();
        EXPECT_GE(rect.GetLeft(), 0) << child->GetLabel();
        // GetRight is the last pixel inside the rectangle, so a control flush with the edge ends
        // at width - 1.
        EXPECT_LE(rect.GetRight(), width - 1) << child->GetLabel();
    }
    GbAbort = false;
    wxUIActionSimulator sim;
    const wxRect abort = mpPanel->mpCButtonAbort->GetScreenRect();
    // The simulator takes screen coordinates, hence GetScreenRect; the target is the middle of the
    // button.
    sim.MouseMove(abort.GetPosition() + abort.GetSize() / 2);
    TestSupport::PumpEvents(30);
    sim.MouseClick();
    // The click arrives through the event loop, so the flag is waited for.
    EXPECT_TRUE(TestSupport::PumpUntil([] { return GbAbort.load(); }));
}

TEST_F(PlayRow, NarrowerTheRightEndStaysWhole) {
    for (int narrow : {1000, 700}) {
        const int inner = LayOut(narrow);
        const wxRect abort = mpPanel->mpCButtonAbort->GetRect();
        const wxRect autoAbort = mpPanel->mpCToggleAutoAbort->GetRect();
        EXPECT_EQ(abort.GetRight(), inner - 1) << narrow;
        EXPECT_GE(autoAbort.GetLeft(), 0) << narrow;
        EXPECT_LT(autoAbort.GetRight(), abort.GetLeft()) << narrow;
        // The minimum widths rule out a row that fits only because these two controls were
        // squeezed.
        EXPECT_GE(abort.GetWidth(), 30) << narrow;
        EXPECT_GE(autoAbort.GetWidth(), 120) << narrow;
    }
    // Widening the same window again must move the right end back out to the edge.
    LayOut(1400);
    EXPECT_EQ(mpPanel->mpCButtonAbort->GetRect().GetRight(), mpPanel->GetClientSize().x - 1);
}
