// Icon selector driven by the real mouse and keyboard: the selection shown
// on screen, the notice to the parent, and where keys go.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <vector>

#include "gui/clsIconSelector.h"
#include "gui/ScreenGrab.h"
#include "support/InputTestSupport.h"
#include "support/TestSupport.h"

namespace {

const wxColour kStrip(128, 128, 128), kYellow(255, 255, 0), kBlue(0, 0, 255);

wxIcon SolidIcon(const wxColour& colour) {
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), colour.Red(), colour.Green(), colour.Blue());
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}

// Four blue icons in a 200 x 30 selector (strip at y 5 .. 24), a button after it.
class IconSelectorUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "icon selector", wxPoint(40, 40), wxSize(300, 200));
        mpParent = new wxPanel(mpFrame, wxID_ANY);
        // Four cells end at x = 80, which leaves the rest of the selector free for clicks and a
        // pointer that must miss them.
        std::vector<wxIcon> icons(4, SolidIcon(kBlue));
        mpSelector = new IconSelector_cls(mpParent, wxID_ANY, 0, 4, &icons, wxPoint(10, 10),
                                          wxSize(200, 30));
        // Tab order follows the order of creation, so the button must be made after the selector
        // to be the next stop.
        mpNext = new wxButton(mpParent, wxID_ANY, "next", wxPoint(10, 60));
        mpParent->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) { mSelectedIds.push_back(e.GetId()); });
        // The event object ends with its handler, so a copy is kept for the checks.
        mpParent->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { mParentKeys.push_back(e); });
        mpFrame->Show();
        mpFrame->Raise();
        // Real input needs a window that is on screen, and a failed assertion here skips the test
        // body. The pumping after it gives the first paint time to arrive before a shot is taken.
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpSelector->IsShownOnScreen(); }));
        TestSupport::PumpEvents(200);
    }
    void TearDown() override {
        mpFrame->Destroy();
        TestSupport::PumpEvents(20);
    }

    // Takes client coordinates of the selector. The pointer is moved and the move processed before
    // the click, so the press arrives at the new position.
    void ClickAt(int x, int y) {
        mSim.MouseMove(mpSelector->ClientToScreen(wxPoint(x, y)));
        TestSupport::PumpEvents(60);
        // Read before the click, so that the wait below can tell this click's release from earlier
        // ones.
        const int released = mReleases.Count();
        mSim.MouseClick();
        mReleases.WaitFor(released);
        // The notice is queued and the repaint follows later; both need these events before a test
        // looks at the ids or the screen.
        TestSupport::PumpEvents(150);
    }
    // What the selector shows on screen now, and the colour of a cell's
    // frame (outside its icon) in it.
    wxImage Shot() { return ScreenGrab::Client(mpSelector); }
    static wxColour CellFrame(const wxImage& shot, int cell) { return ScreenGrab::At(shot, 20 * cell + 1, 6); }

    wxFrame* mpFrame = nullptr;
    wxPanel* mpParent = nullptr;
    IconSelector_cls* mpSelector = nullptr;
    wxButton* mpNext = nullptr;
    wxUIActionSimulator mSim;
    TestSupport::ReleaseCount mReleases;
    std::vector<int> mSelectedIds;
    std::vector<wxKeyEvent> mParentKeys;
};

TEST_F(IconSelectorUiTest, ClickSelectsTheCellOnScreenAndNotifiesOnce) {
    const wxImage before = Shot();
    EXPECT_EQ(CellFrame(before, 0), kYellow);
    EXPECT_EQ(CellFrame(before, 2), kStrip);
    EXPECT_EQ(ScreenGrab::At(before, 20 * 2 + 10, 15), kBlue);
    ClickAt(2 * 20 + 10, 15);
    EXPECT_EQ(mpSelector->GetValueInt(), 2);
    // Comparing with a list of one id checks the sender and that there was exactly one notice.
    EXPECT_EQ(mSelectedIds, std::vector<int>{mpSelector->GetId()});
    const wxImage after = Shot();
    EXPECT_EQ(CellFrame(after, 2), kYellow);
    EXPECT_EQ(CellFrame(after, 0), kStrip);
}

TEST_F(IconSelectorUiTest, ClickRightOfTheLastCellDoesNothing) {
    // x = 90 is ten pixels beyond the last cell but still inside the selector.
    ClickAt(4 * 20 + 10, 15);
    EXPECT_EQ(mpSelector->GetValueInt(), 0);
    EXPECT_TRUE(mSelectedIds.empty());
    EXPECT_EQ(CellFrame(Shot(), 0), kYellow);
}

TEST_F(IconSelectorUiTest, KeyGoesOnceToTheParent) {
    mSim.MouseMove(mpSelector->ClientToScreen(wxPoint(150, 15)));
    mpSelector->SetFocus();
    // Simulated keys go to whichever window has the focus, so none may be sent before the selector
    // has it.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return wxWindow::FindFocus() == mpSelector; }));
    for (int key : {int('K'), int(WXK_SPACE), int(WXK_RIGHT)}) {
        // Each key starts with an empty list, so the count below belongs to it alone.
        mParentKeys.clear();
        mSim.Char(key);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return !mParentKeys.empty(); })) << key;
        // The wait above ends at the first event; pumping on gives a second delivery of the same
        // key the chance to show up.
        TestSupport::PumpEvents(100);
        ASSERT_EQ(mParentKeys.size(), 1u) << key;
        EXPECT_EQ(mParentKeys[0].GetKeyCode(), key);
        EXPECT_EQ(mParentKeys[0].GetId(), mpParent->GetId());
        EXPECT_EQ(mParentKeys[0].GetEventObject(), mpSelector) << "forwarded by the control";
    }
    // Space and the right arrow are among the keys sent, and neither may move the selection.
    EXPECT_EQ(mpSelector->GetValueInt(), 0);
    EXPECT_TRUE(mSelectedIds.empty());
}

TEST_F(IconSelectorUiTest, TabMovesTheFocusOn) {
    mSim.MouseMove(mpSelector->ClientToScreen(wxPoint(150, 15)));
    mpSelector->SetFocus();
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return wxWindow::FindFocus() == mpSelector; }));
    mSim.Char(WXK_TAB);
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return wxWindow::FindFocus() == mpNext; }));
    // Tab is used up by the focus change and, unlike the other keys, does not reach the parent as
    // a key press.
    EXPECT_TRUE(mParentKeys.empty());
}

}  // namespace
