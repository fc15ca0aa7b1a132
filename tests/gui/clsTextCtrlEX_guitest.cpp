// The focus chains of TabCtrl_cls and the key forwarding of WidgetEX_cls,
// with synthesised events; real keys are in clsTextCtrlEX_uitest.cpp.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>

#include "gui/clsTextCtrlEX.h"
#include "gui/ControlEventRecorder.h"
#include "support/TestSupport.h"

namespace {

// A window that records being given the focus.
class FocusProbe : public wxWindow {
public:
    // The counter is borrowed and must outlive the window. Here it is a member of the fixture,
    // which destroys the frame in TearDown.
    FocusProbe(wxWindow* parent, int* pCount) : wxWindow(parent, wxID_ANY), mpCount(pCount) {}
    // The base class is not called, so the real focus stays where it is and only the request is
    // counted. This makes the result independent of the window manager.
    void SetFocus() override { ++*mpCount; }

private:
    int* mpCount;
};

struct Chains : TabCtrl_cls {};

// Builds the character event by hand; a wxKeyEvent has no setter for the key code, so the public
// member is written.
wxKeyEvent TabKey(bool shift, bool ctrl) {
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = WXK_TAB;
    event.SetShiftDown(shift);
    event.SetControlDown(ctrl);
    return event;
}

// Three probes share one frame and differ only in their counters and in mpHidden being hidden. The
// chains start empty for each test, which then fills them itself.
class TabChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "chains", wxPoint(10, 10), wxSize(200, 100));
        mpHidden = new FocusProbe(mpFrame, &mHiddenFocus);
        mpNext = new FocusProbe(mpFrame, &mNextFocus);
        mpPrev = new FocusProbe(mpFrame, &mPrevFocus);
        // Hidden as a child, it stays off the screen although its frame is shown.
        mpHidden->Hide();
        mpFrame->Show();
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpNext->IsShownOnScreen(); }));
    }
    void TearDown() override {
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
    }

    wxFrame* mpFrame = nullptr;
    FocusProbe* mpHidden = nullptr;
    FocusProbe* mpNext = nullptr;
    FocusProbe* mpPrev = nullptr;
    int mHiddenFocus = 0, mNextFocus = 0, mPrevFocus = 0;
    Chains mChains;
};

// False tells the caller that no window took the focus, in either direction.
TEST_F(TabChainTest, EmptyChainsMoveNothing) {
    wxKeyEvent tab = TabKey(false, false);
    EXPECT_FALSE(mChains.OnCharTab(tab));
    wxKeyEvent back = TabKey(true, false);
    EXPECT_FALSE(mChains.OnCharTab(back));
}

// The hidden window heads the forward chain and must be passed over, so mpNext is the first one
// that can take the focus. mpPrev stands behind it in the same chain and must not be asked for a
// plain Tab.
TEST_F(TabChainTest, FirstWindowShownOnScreenOfTheChainGetsTheFocus) {
    mChains.PushBackNextWindow(mpHidden);
    mChains.PushBackNextWindow(mpNext);
    mChains.PushBackNextWindow(mpPrev);
    mChains.PushBackPrevWindow(mpPrev);
    struct Case {
        bool shift, ctrl;
        int next, prev;  // focus counts afterwards
    };
    // The counts add up over the loop: Tab gives 1 and 0, Shift+Tab then 1 and 1, and Ctrl+Tab,
    // which also goes backward, 1 and 2.
    for (const Case& c : {Case{false, false, 1, 0}, Case{true, false, 1, 1}, Case{false, true, 1, 2}}) {
        wxKeyEvent tab = TabKey(c.shift, c.ctrl);
        EXPECT_TRUE(mChains.OnCharTab(tab));
        EXPECT_EQ(mNextFocus, c.next);
        EXPECT_EQ(mPrevFocus, c.prev);
    }
    EXPECT_EQ(mHiddenFocus, 0);
}

TEST_F(TabChainTest, ChainOfHiddenWindowsMovesNothing) {
    // Only the backward chain is filled, so the key has to be a Shift+Tab to reach it.
    mChains.PushBackPrevWindow(mpHidden);
    wxKeyEvent back = TabKey(true, false);
    EXPECT_FALSE(mChains.OnCharTab(back));
    EXPECT_EQ(mHiddenFocus, 0);
}

// A plain window with the key forwarding.
class Forwarder : public wxWindow, public WidgetEX_cls {
public:
    explicit Forwarder(wxWindow* parent) : wxWindow(parent, wxID_ANY) {}
    // Tells the forwarding code which window it works for, here the object itself.
    wxWindow* GetPWindow() override { return this; }
};

// The control sits in a recorder panel, and that in a frame, so the two possible receivers of a
// forwarded key are watched separately: the panel by mEvents, the frame by mTopIds. The frame is
// never shown, since the events are made by hand.
class ForwardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed id 777 lets a test see that a forwarded event carries the frame's id and not
        // the control's.
        mpFrame = new wxFrame(nullptr, 777, "forward");
        mpPanel = new ControlEventRecorder(mpFrame);
        mpControl = new Forwarder(mpPanel);
        mpFrame->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { mTopIds.push_back(e.GetId()); });
    }
    void TearDown() override {
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
    }
    // Fills in the control as id and source, as for a key the control itself received, so a later
    // change of the id is visible.
    wxKeyEvent KeyDown(int keyCode) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = keyCode;
        event.SetId(mpControl->GetId());
        event.SetEventObject(mpControl);
        return event;
    }

    wxFrame* mpFrame = nullptr;
    ControlEventRecorder* mpPanel = nullptr;
    Forwarder* mpControl = nullptr;
    std::vector<int> mTopIds;
};

TEST_F(ForwardTest, TargetsParentTopLevelOrNothing) {
    struct Case {
        int target;
        size_t toParent, toTop;
    };
    // Target 1 is the parent and 0 the top-level window; 2 and -1 stand for values outside these,
    // which deliver to nobody.
    for (const Case& c : {Case{1, 1, 0}, Case{0, 0, 1}, Case{2, 0, 0}, Case{-1, 0, 0}}) {
        // Both records are shared by all rounds, so they are emptied before each one.
        mpPanel->mEvents.clear();
        mTopIds.clear();
        mpControl->SetKeyEventSkipTarget(c.target);
        wxKeyEvent event = KeyDown('K');
        mpControl->ProcessKeyEvent(event);
        // Not skipped in any case, even when the key goes to nobody: the key ends here instead of
        // also getting its default handling.
        EXPECT_FALSE(event.GetSkipped());
        EXPECT_TRUE(mpPanel->mEvents.empty()) << "queued, not sent";
        TestSupport::PumpEvents(20);
        // Fatal, because the checks below read element 0.
        ASSERT_EQ(mpPanel->KeyDowns().size(), c.toParent) << c.target;
        ASSERT_EQ(mTopIds.size(), c.toTop) << c.target;
        if (c.toParent) {
            EXPECT_EQ(mpPanel->KeyDowns()[0].id, mpPanel->GetId());
            EXPECT_EQ(mpPanel->KeyDowns()[0].keyCode, 'K');
            // The id is rewritten in the caller's event as well, not only in the queued one.
            EXPECT_EQ(event.GetId(), mpPanel->GetId());
        }
        if (c.toTop) EXPECT_EQ(mTopIds[0], 777);
    }
}

TEST_F(ForwardTest, DefaultTargetIsTheParent) {
    EXPECT_EQ(mpControl->GetKeyEventSkipTarget(), 1);
}

TEST_F(ForwardTest, NavigateOnTabTakesTabOnly) {
    wxKeyEvent tab = KeyDown(WXK_TAB);
    EXPECT_TRUE(mpControl->NavigateOnTab(tab));
    wxKeyEvent other = KeyDown('K');
    EXPECT_FALSE(mpControl->NavigateOnTab(other));
    TestSupport::PumpEvents(20);
    // Checked after a pump, so a queued event would have shown up: neither the Tab nor the refused
    // key reaches the parent through this call.
    EXPECT_TRUE(mpPanel->mEvents.empty());
}

}  // namespace
