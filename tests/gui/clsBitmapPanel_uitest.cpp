// Bitmap panel driven by the real mouse and keyboard: what it shows on
// screen after clicks, which clicks count, and where keys go.
#include <gtest/gtest.h>

#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <vector>

#include "gui/clsBitmapPanel.h"
#include "gui/ScreenGrab.h"
#include "support/InputTestSupport.h"
#include "support/TestSupport.h"

namespace {

const wxColour kRed(255, 0, 0), kGreen(0, 255, 0);

// "A" is red, "B" green, at whatever size is asked for.
class SolidArtProvider : public wxArtProvider {
protected:
    // Ids other than the two known ones get a null bitmap, so wxArtProvider can go on to its other
    // providers for them. A size of wxDefaultSize cannot be used for an image and becomes 16 x 16.
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient&, const wxSize& size) override {
        if (id != "A" && id != "B") return wxNullBitmap;
        const wxColour colour = id == "A" ? kRed : kGreen;
        const wxSize made = size == wxDefaultSize ? wxSize(16, 16) : size;
        wxImage image(made);
        image.SetRGB(wxRect(made), colour.Red(), colour.Green(), colour.Blue());
        return wxBitmap(image);
    }
};

// The colour on screen at a point of a window's client area.
wxColour ScreenColour(wxWindow* window, wxPoint point) {
    // The pixel is read from the screen, so the window has to be visible, uncovered and already
    // repainted when this is called.
    return ScreenGrab::At(ScreenGrab::Client(window), point.x, point.y);
}

class BitmapPanelUiTest : public ::testing::Test {
protected:
    // The window must really be on screen before the pointer is moved to it. The wait covers its
    // being shown, and the extra 200 ms give the window manager and the first paint time to
    // settle.
    void SetUp() override {
        mpArt = new SolidArtProvider;
        wxArtProvider::Push(mpArt);
        mpFrame = new wxFrame(nullptr, wxID_ANY, "bitmap panel", wxPoint(40, 40), wxSize(300, 200));
        mpParent = new wxPanel(mpFrame, wxID_ANY);
        // Placed away from the parent's corner, so there is bare parent around the panel where a
        // test can release the button.
        mpPanel = new BitmapPanel_cls(mpParent, wxID_ANY, wxPoint(20, 20), wxSize(24, 24));
        mpPanel->AddBitmapStr("A");
        mpPanel->AddBitmapStr("B");
        mpParent->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
            // The parent also gets releases of its own when the pointer is over it. Those carry
            // the parent's id, and only the ones with the panel's id are click notices.
            if (e.GetId() == mpPanel->GetId()) ++mClickNotices;
        });
        // The event is copied, so key code, id and event object can be checked after the handler
        // has returned.
        mpParent->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { mParentKeys.push_back(e); });
        mpFrame->Show();
        mpFrame->Raise();
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpPanel->IsShownOnScreen(); }));
        TestSupport::PumpEvents(200);
    }
    // The pumped events carry out the delayed destruction of the frame, so the windows are gone
    // before their art provider is deleted.
    void TearDown() override {
        mpFrame->Destroy();
        TestSupport::PumpEvents(20);
        wxArtProvider::Delete(mpArt);
    }

    wxPoint Screen(int x, int y) { return mpPanel->ClientToScreen(wxPoint(x, y)); }
    void MoveTo(wxPoint screen) {
        mSim.MouseMove(screen);
        TestSupport::PumpEvents(60);
    }
    void Down() {
        mSim.MouseDown();
        TestSupport::PumpEvents(60);
    }
    // The release count is read before the button goes up. Read afterwards, it might already
    // include this release, and the wait would then be for one that does not come.
    void Up() {
        const int released = mReleases.Count();
        mSim.MouseUp();
        mReleases.WaitFor(released);
        TestSupport::PumpEvents(60);
    }
    // Pending repaints are handled first, since a status change shows on screen only after the
    // next paint. (12, 12) is the centre of the 24 x 24 panel.
    wxColour Shown() {
        TestSupport::PumpEvents(60);
        return ScreenColour(mpPanel, wxPoint(12, 12));
    }

    SolidArtProvider* mpArt = nullptr;
    wxFrame* mpFrame = nullptr;
    wxPanel* mpParent = nullptr;
    BitmapPanel_cls* mpPanel = nullptr;
    wxUIActionSimulator mSim;
    TestSupport::ReleaseCount mReleases;
    int mClickNotices = 0;
    std::vector<wxKeyEvent> mParentKeys;
};

TEST_F(BitmapPanelUiTest, ClicksStepThroughTheIconsOnScreen) {
    EXPECT_EQ(Shown(), kRed);
    MoveTo(Screen(12, 12));
    Down();
    Up();
    EXPECT_EQ(mpPanel->GetStatus(), 1u);
    EXPECT_EQ(mClickNotices, 1);
    EXPECT_EQ(Shown(), kGreen);
    // The pointer is still over the panel, so no second move is needed.
    Down();
    Up();
    EXPECT_EQ(mpPanel->GetStatus(), 0u);
    EXPECT_EQ(mClickNotices, 2);
    EXPECT_EQ(Shown(), kRed);
}

TEST_F(BitmapPanelUiTest, PressInsideReleaseOutsideIsNoClick) {
    MoveTo(Screen(12, 12));
    Down();
    // x = 80 is well to the right of the 24 pixel wide panel but still inside the frame, so the
    // release lands on the bare parent.
    MoveTo(Screen(80, 12));
    Up();
    EXPECT_EQ(mpPanel->GetStatus(), 0u);
    EXPECT_EQ(mClickNotices, 0);
    EXPECT_EQ(Shown(), kRed);
}

TEST_F(BitmapPanelUiTest, DoubleClickAdvancesTwoSteps) {
    // With only two icons, two steps would end at 0 again, the same as no step at all.
    mpPanel->AddBitmapStr("A");  // three icons, so two steps are told from none
    MoveTo(Screen(12, 12));
    mSim.MouseDblClick();
    TestSupport::PumpEvents(200);
    EXPECT_EQ(mpPanel->GetStatus(), 2u);
    EXPECT_EQ(mClickNotices, 2);
}

TEST_F(BitmapPanelUiTest, KeyGoesOnceToTheParentAndDoesNotClick) {
    MoveTo(Screen(12, 12));
    mpPanel->SetFocus();
    // Simulated keys go to whatever has the focus, so nothing may be typed before the panel has
    // it.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return wxWindow::FindFocus() == mpPanel; }));
    for (int key : {int(WXK_SPACE), int('K'), int(WXK_RETURN)}) {
        mParentKeys.clear();
        mSim.Char(key);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return !mParentKeys.empty(); })) << key;
        // The wait above ends at the first key-down. Pumping on gives a second copy time to
        // arrive, without which "exactly one" would prove little.
        TestSupport::PumpEvents(100);
        ASSERT_EQ(mParentKeys.size(), 1u) << key;
        EXPECT_EQ(mParentKeys[0].GetKeyCode(), key);
        EXPECT_EQ(mParentKeys[0].GetId(), mpParent->GetId());
        // Id and event object differ on purpose: the id is the parent's, while the object still
        // tells which control the key came from.
        EXPECT_EQ(mParentKeys[0].GetEventObject(), mpPanel) << "forwarded by the control";
    }
    EXPECT_EQ(mpPanel->GetStatus(), 0u);
    EXPECT_EQ(mClickNotices, 0);
}

}  // namespace
