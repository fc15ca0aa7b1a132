// The GUI test harness itself: a window can be shown and queued events arrive.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include "app/clsFrameMain.h"
#include "support/TestSupport.h"

// Checks that the main window registers itself, shows and goes away, and that queued menu events
// reach their handler in order. GpCMainFrameCLS follows the frame's life: Destroy only schedules
// the deletion of a top-level window, so events are pumped before the pointer is expected to be
// null.
TEST(GuiHarness, MainWindowShowsWithProgramTitle) {
    auto* frame = new FrameMain_cls("Kestrune 3 v 0.85", nullptr, 10, 10, 400, 300);
    EXPECT_EQ(GpCMainFrameCLS.load(), frame);
    frame->Show();
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return frame->IsShownOnScreen(); }));
    EXPECT_EQ(frame->GetTitle(), "Kestrune 3 v 0.85");
    frame->Destroy();
    TestSupport::PumpEvents(20);
    EXPECT_EQ(GpCMainFrameCLS.load(), nullptr);
}

TEST(GuiHarness, QueuedMenuEventsArriveInOrder) {
    wxFrame frame(nullptr, wxID_ANY, "sink");
    std::vector<int> seen;
    frame.Bind(wxEVT_MENU, [&](wxCommandEvent& e) { seen.push_back(e.GetId()); });
    wxQueueEvent(&frame, new wxCommandEvent(wxEVT_MENU, 6018));
    wxQueueEvent(&frame, new wxCommandEvent(wxEVT_MENU, 6017));
    // wxQueueEvent only appends to the queue, so no handler runs before the pump. The larger id
    // goes first, which tells arrival order from sorting by id.
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (std::vector<int>{6018, 6017}));
    EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
}
