// A fixture with the whole main window: the controller, the window with its
// panes, shown and painted once, and a clean end.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <wx/weakref.h>

#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "app/UndoTestSupport.h"
#include "support/TestSupport.h"
#include "view/clsMainGLCanvas.h"

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        GbQuitApplication = false;
        mpMain = new Main_cls();
        mpFrame = mpMain->mpCFrameMain;
        mpFrame->SetSize(20, 20, 1000, 760);
        mWeakFrame = mpFrame;
        mpFrame->Show();
        mpFrame->Raise();
        mpFrame->FitSplitterWindow(true);
        MainGLCanvas_cls* view0 = mpFrame->GetPCGLCanvas(0);
        ASSERT_NE(view0, nullptr);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return view0->mDrawnFrameIndex >= 0; }))
            << "view 0 never painted";
        TestSupport::PumpEvents(50);
    }

    void TearDown() override {
        if (mWeakFrame) mWeakFrame->Destroy();
        EXPECT_TRUE(TestSupport::PumpUntil([&] { return !mWeakFrame; }));
        // A window that did not go in time goes now, before the controller
        // it points to.
        if (mWeakFrame) delete mWeakFrame.get();
        TestSupport::PumpEvents(20);
        delete mpMain;
        mpMain = nullptr;
        UndoTest::ResetUndoList();
        GbQuitApplication = false;
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    // From now on the menu commands reaching the main window are recorded in
    // mMenuIds instead of being handled.
    void RecordMenuIds() {
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { mMenuIds.push_back(e.GetId()); });
    }

    std::vector<int> mMenuIds;
    Main_cls* mpMain = nullptr;
    FrameMain_cls* mpFrame = nullptr;
    wxWeakRef<FrameMain_cls> mWeakFrame;
};
