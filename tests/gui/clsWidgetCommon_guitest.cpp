// Event-posting helpers: which window each helper reaches, with which event
// type and id; that events are queued, never handled inside the helper; and
// posting from a worker thread.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/thread.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/clsFrameMain.h"
#include "gui/clsWidgetCommon.h"
#include "support/TestSupport.h"

namespace {

// One handled event as a window saw it. The receiver is kept as a plain name, so a record stays
// readable after the window has been destroyed.
struct Delivery {
    std::string receiver;
    wxEventType type;
    int id;
    bool onGuiThread;
};

// An owner frame with a tool dialog; the dialog holds a panel with a button.
// Every window records the command, menu, button, mouse and key events it
// handles and does not pass them on, so the first receiver is the only one.
class WidgetCommonTest : public ::testing::Test {
protected:
    // The chain owner, dialog, panel, button gives each kind of helper a different target.
    // Starting from the button, the window itself is "button", the nearest top-level window is
    // "dialog", and that window's parent is "owner". The children are created with new because a
    // toolkit parent deletes its children.
    void SetUp() override {
        mpOwner = new wxFrame(nullptr, wxID_ANY, "owner");
        mpDialog = new wxDialog(mpOwner, wxID_ANY, "tool dialog");
        mpPanel = new wxPanel(mpDialog, wxID_ANY);
        mpButton = new wxButton(mpPanel, wxID_ANY, "button");
        Record(mpOwner, "owner");
        Record(mpDialog, "dialog");
        Record(mpPanel, "panel");
        Record(mpButton, "button");
    }
    void TearDown() override {
        // A frame's Destroy only schedules the deletion, so the events are pumped afterwards. The
        // handlers hold a pointer to this fixture and must be gone before it is.
        mpOwner->Destroy();  // takes the dialog with it
        TestSupport::PumpEvents(10);
    }

    void Record(wxWindow* window, const std::string& name) {
        // Takes the base class, so the command and the mouse wrapper below can share it; Bind
        // needs a callable whose parameter is the exact event class. The name is captured by value
        // because the argument does not outlive this call.
        auto note = [this, name](wxEvent& e) {
            mDeliveries.push_back({name, e.GetEventType(), e.GetId(), wxIsMainThread()});
        };
        auto command = [note](wxCommandEvent& e) { note(e); };
        auto mouse = [note](wxMouseEvent& e) { note(e); };
        window->Bind(wxEVT_MENU, command);
        window->Bind(wxEVT_BUTTON, command);
        window->Bind(wxEVT_TEXT, command);
        window->Bind(wxEVT_LEFT_UP, mouse);
        window->Bind(wxEVT_LEFT_DOWN, mouse);
    }

    // Stops as soon as count is reached, so it cannot show that nothing more follows. A test that
    // needs an exact number has to pump again before it compares.
    bool WaitFor(std::size_t count) {
        return TestSupport::PumpUntil([&] { return mDeliveries.size() >= count; });
    }

    wxFrame* mpOwner = nullptr;
    wxDialog* mpDialog = nullptr;
    wxPanel* mpPanel = nullptr;
    wxButton* mpButton = nullptr;
    std::vector<Delivery> mDeliveries;
};

// One row of the routing table: send is called with the button as the starting window, and the
// other fields say where its event must turn up and as what.
struct RouteCase {
    const char* name;
    std::function<void(wxWindow* from)> send;
    const char* receiver;
    wxEventType type;
    int id;
};

TEST_F(WidgetCommonTest, EachHelperReachesItsWindowWithTypeAndId) {
    using W = WidgetCommon_cls;
    // Each row has its own id, so a late delivery from one row cannot pass for the event of the
    // next.
    const std::vector<RouteCase> cases = {
        {"SendEvent", [](wxWindow* w) { W::SendEvent(w, wxEVT_TEXT, 7001); }, "button",
         wxEVT_TEXT, 7001},
        {"SendMenuEvent", [](wxWindow* w) { W::SendMenuEvent(w, 7002); }, "button",
         wxEVT_MENU, 7002},
        {"SendButtonEvent", [](wxWindow* w) { W::SendButtonEvent(w, 7003); }, "button",
         wxEVT_BUTTON, 7003},
        {"SendMouseEvent(type, id)",
         [](wxWindow* w) { W::SendMouseEvent(w, wxEVT_LEFT_UP, 7004); }, "button",
         wxEVT_LEFT_UP, 7004},
        {"SendEventToTop", [](wxWindow* w) { W::SendEventToTop(w, wxEVT_BUTTON, 7005); },
         "dialog", wxEVT_BUTTON, 7005},
        {"SendMenuEventToTop", [](wxWindow* w) { W::SendMenuEventToTop(w, 7006); },
         "dialog", wxEVT_MENU, 7006},
        {"SendEventToTopParent",
         [](wxWindow* w) { W::SendEventToTopParent(w, wxEVT_MENU, 7007); }, "owner",
         wxEVT_MENU, 7007},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row with an empty record, so that index 0 below belongs to this row's event.
        mDeliveries.clear();
        c.send(mpButton);
        // No events have been pumped since the call, so an entry here could only come from a
        // handler that ran inside the helper.
        EXPECT_TRUE(mDeliveries.empty()) << "handled inside the helper";
        ASSERT_TRUE(WaitFor(1));
        // Gives a second delivery time to arrive, for instance one posted twice or to two windows,
        // before the exact count is checked.
        TestSupport::PumpEvents(10);
        ASSERT_EQ(mDeliveries.size(), 1u);
        EXPECT_EQ(mDeliveries[0].receiver, c.receiver);
        EXPECT_EQ(mDeliveries[0].type, c.type);
        EXPECT_EQ(mDeliveries[0].id, c.id);
    }
}

TEST(WidgetCommonQueue, MenuCommandRunsAfterTheSenderHasReturned) {
    wxFrame receiver(nullptr, wxID_ANY, "receiver");
    bool senderRunning = false;
    std::vector<bool> handledWhileSending;
    receiver.Bind(wxEVT_MENU,
                  [&](wxCommandEvent&) { handledWhileSending.push_back(senderRunning); });
    // The flag is true only while the helper is being called. A handler run from inside the call
    // would store true, one run later from the event queue stores false.
    auto sender = [&] {
        senderRunning = true;
        WidgetCommon_cls::SendMenuEvent(&receiver, 6017);
        senderRunning = false;
    };
    sender();
    EXPECT_TRUE(handledWhileSending.empty());
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !handledWhileSending.empty(); }));
    // Compares the whole vector, so this also requires that the handler has run just once so far.
    EXPECT_EQ(handledWhileSending, std::vector<bool>{false});
}

TEST_F(WidgetCommonTest, KeyEventReachesTheDialogWithTheDialogsId) {
    std::vector<wxKeyEvent> received;
    // Stores copies, because the queued event is deleted once it has been handled.
    mpDialog->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& e) { received.push_back(e); });
    mpButton->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent&) { ADD_FAILURE() << "key went to the button"; });

    wxKeyEvent key(wxEVT_KEY_DOWN);
    // The event starts out with the button's id and object. The checks below can then tell which
    // of the two the helper changes: the id becomes the dialog's, the object stays.
    key.SetId(mpButton->GetId());
    key.SetEventObject(mpButton);
    key.m_keyCode = 'Y';
    key.SetControlDown(true);
    key.SetShiftDown(true);
    key.m_uniChar = 'Y';
    key.m_rawCode = 29;
    key.SetTimestamp(4242);

    // The helper takes the caller's event by reference and writes the dialog's id into it, so a
    // caller that uses the event again afterwards sees the new id.
    WidgetCommon_cls::SendKeyEventToTop(mpButton, key);
    EXPECT_EQ(key.GetId(), mpDialog->GetId());  // the caller's event now has the dialog's id
    EXPECT_EQ(key.GetKeyCode(), 'Y');
    EXPECT_TRUE(received.empty());

    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !received.empty(); }));
    ASSERT_EQ(received.size(), 1u);
    const wxKeyEvent& got = received.front();
    EXPECT_EQ(got.GetEventType(), wxEVT_KEY_DOWN);
    EXPECT_EQ(got.GetId(), mpDialog->GetId());
    EXPECT_EQ(got.GetKeyCode(), 'Y');
    EXPECT_TRUE(got.ControlDown());
    EXPECT_TRUE(got.ShiftDown());
    EXPECT_FALSE(got.AltDown());
    EXPECT_EQ(got.GetUnicodeKey(), 'Y');
    EXPECT_EQ(got.GetRawKeyCode(), 29u);
    EXPECT_EQ(got.GetTimestamp(), 4242);
    // The dialog receives the event, but its object is still the button, so a handler can find out
    // where the key press came from.
    EXPECT_EQ(got.GetEventObject(), mpButton);
}

TEST_F(WidgetCommonTest, MouseEventCopyArrivesUnchanged) {
    std::vector<wxMouseEvent> received;
    // A handler bound later is tried first, and this one does not skip the event, so the panel's
    // recorder from SetUp is not reached and mDeliveries stays empty.
    mpPanel->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) { received.push_back(e); });

    wxMouseEvent mouse(wxEVT_LEFT_DOWN);
    // An arbitrary id that is not taken from the panel. It must arrive as 55, since this overload
    // keeps the event's id, unlike the key helper above.
    mouse.SetId(55);
    mouse.SetPosition(wxPoint(7, 9));
    mouse.SetShiftDown(true);
    mouse.SetLeftDown(true);
    WidgetCommon_cls::SendMouseEvent(mpPanel, mouse);
    EXPECT_TRUE(received.empty());

    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !received.empty(); }));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].GetId(), 55);
    EXPECT_EQ(received[0].GetPosition(), wxPoint(7, 9));
    EXPECT_TRUE(received[0].ShiftDown());
    EXPECT_TRUE(received[0].LeftIsDown());
}

// A panel with handlers for ConnectButton.
class ButtonSink : public wxPanel {
public:
    explicit ButtonSink(wxWindow* parent) : wxPanel(parent, wxID_ANY) {}
    // Neither handler skips its event, so a counted click ends here and does not travel on to the
    // dialog.
    void OnFlip(wxCommandEvent&) { ++mNumFlip; }
    void OnSwap(wxCommandEvent&) { ++mNumSwap; }
    int mNumFlip = 0;
    int mNumSwap = 0;
};

TEST_F(WidgetCommonTest, ConnectButtonRunsTheMethodOnTheHandler) {
    auto* sink = new ButtonSink(mpDialog);
    auto* flip = new wxButton(sink, wxID_ANY, "Flip Color");
    auto* swap = new wxButton(sink, wxID_ANY, "Swap RGB");
    auto* other = new wxButton(sink, wxID_ANY, "other");
    // The two connections pass the method in both accepted forms, through the toolkit's handler
    // macro and as a plain member pointer.
    WidgetCommon_cls::ConnectButton(sink, flip, wxCommandEventHandler(ButtonSink::OnFlip));
    WidgetCommon_cls::ConnectButton(sink, swap, &ButtonSink::OnSwap);

    // Button clicks reach the handler by propagation from the button.
    WidgetCommon_cls::SendButtonEvent(flip, flip->GetId());
    // Swap is clicked twice and flip once, so the final counts of 2 and 1 would expose handlers
    // that were exchanged.
    WidgetCommon_cls::SendButtonEvent(swap, swap->GetId());
    WidgetCommon_cls::SendButtonEvent(swap, swap->GetId());
    // This button was not connected, so its click must leave both counts alone; it passes the sink
    // and ends at the dialog's recorder.
    WidgetCommon_cls::SendButtonEvent(other, other->GetId());
    // The wait can end before the click on the unconnected button has been handled, hence the
    // extra pumping before the counts are compared.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return sink->mNumSwap == 2; }));
    TestSupport::PumpEvents(10);
    EXPECT_EQ(sink->mNumFlip, 1);
    EXPECT_EQ(sink->mNumSwap, 2);
}

TEST_F(WidgetCommonTest, MissingReceiversQueueNothing) {
    using W = WidgetCommon_cls;
    // These overloads take an event by reference, so a null window needs a real event next to it.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    wxMouseEvent mouse(wxEVT_LEFT_UP);
    W::SendEvent(nullptr, wxEVT_MENU, 1);
    W::SendEventToTop(nullptr, wxEVT_MENU, 1);
    W::SendMenuEventToTop(nullptr, 1);
    W::SendEventToTopParent(nullptr, wxEVT_MENU, 1);
    W::SendKeyEventToTop(nullptr, key);
    W::SendMenuEvent(nullptr, 1);
    W::SendButtonEvent(nullptr, 1);
    W::SendMouseEvent(nullptr, mouse);
    W::SendMouseEvent(nullptr, wxEVT_LEFT_UP, 1);
    W::ConnectButton(nullptr, nullptr, wxCommandEventHandler(ButtonSink::OnFlip));
    // The owner frame is a top-level window without a parent.
    W::SendEventToTopParent(mpOwner, wxEVT_MENU, 2);
    // The absence of an event cannot be waited for as a condition, so the queue is run for a fixed
    // while and the record must still be empty.
    TestSupport::PumpEvents(30);
    EXPECT_TRUE(mDeliveries.empty());
}

TEST(WidgetCommonMainFrame, WorkerThreadPostsToTheMainWindow) {
    // The test needs a start without a main window. One left over from an earlier test would make
    // the next check, which expects false, meaningless.
    ASSERT_EQ(GpCMainFrameCLS.load(), nullptr);
    EXPECT_FALSE(WidgetCommon_cls::SendMenuEventToMainFrame(6017));

    // Nothing is assigned to GpCMainFrameCLS here: creating the frame is what makes it the target
    // of the posts below.
    auto* frame = new FrameMain_cls("Kestrune 3 v 0.85", nullptr, 0, 0, 200, 100);
    std::vector<std::pair<int, bool>> seen;  // id, handled on the GUI thread
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { seen.emplace_back(e.GetId(), wxIsMainThread()); });

    bool queued = false;
    std::thread worker([&] {
        // Plain bool written on the worker and read on the GUI thread; the join below puts the
        // write before the read.
        queued = WidgetCommon_cls::SendMenuEventToMainFrame(6017);
        WidgetCommon_cls::SendMenuEvent(GpCMainFrameCLS.load(), 6018);
    });
    // Joining before any pumping means both posts are already queued while no handler can have
    // run, which is why seen must still be empty.
    worker.join();
    EXPECT_TRUE(queued);
    EXPECT_TRUE(seen.empty());
    // No early return: the window goes in any case, so that no later post
    // reaches its handler.
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return seen.size() == 2; }));
    // The vector fixes the order as well: 6017 was posted first and must be handled first, and
    // both handlers must run on the GUI thread although a worker posted them.
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{6017, true}, {6018, true}}));

    // The handler refers to the local vector, so the frame has to be gone before the test returns.
    // Once it is, the helper reports false again, which is also the state the first assertion of
    // this test relies on.
    frame->Destroy();
    TestSupport::PumpEvents(10);
    EXPECT_FALSE(WidgetCommon_cls::SendMenuEventToMainFrame(6017));
}

}  // namespace
