// Tool-window bases and their controllers: building on first use, refreshing
// only a window that was not on screen, closing by hiding, the Esc and Ctrl+W
// rule, filling the closing rectangle, refitting to the content.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

#include "gui/clsDialogControl.h"
#include "support/TestSupport.h"

namespace {

using TestSupport::PumpEvents;
using TestSupport::PumpUntil;

// mpText holds state that only this instance has: a newly built window starts again with "start",
// so a kept edit shows that the same window is still in use.
class ToolDialog : public wxDialogEXKey {
public:
    ToolDialog(wxWindow* parent, const wxPoint& pos, const wxSize& size)
        : wxDialogEXKey(parent, wxID_ANY, "tool dialog", pos, size) {
        mpText = new wxTextCtrl(this, wxID_ANY, "start");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(mpText, 0, wxALL, 4);
        SetSizer(sizer);
    }
    wxTextCtrl* mpText;
};

// A controller that records its InitGUI and UpdateItems calls.
class ToolCtrl : public DialogControl_cls {
public:
    // One UpdateItems call: the flag it was given and whether the window was already visible at
    // that moment, which lets tests check the order of refreshing and showing.
    struct Update {
        bool flag;
        bool shownDuringUpdate;
    };

    // The rectangle comes from the controller, and SetPDialog hands the new dialog back to it, so
    // that GetPDialog() and mpGUI name the same window afterwards.
    DialogControl_cls* InitGUI(wxWindow* parent) override {
        mParents.push_back(parent);
        mpGUI = new ToolDialog(parent, GetWindowPos(), GetWindowSize());
        return SetPDialog(mpGUI);
    }
    void UpdateItems(bool flag) override {
        // The null check comes first because the controller may have no window; shownDuringUpdate
        // is then false.
        mUpdates.push_back({flag, mpDialog && mpDialog->IsShown()});
    }

    // A plain pointer that is not reset when the dialog is destroyed. GetPDialog() does become
    // null then, so tests that destroy the window ask the controller instead.
    ToolDialog* mpGUI = nullptr;
    std::vector<wxWindow*> mParents;
    std::vector<Update> mUpdates;
};

class DialogControlTest : public ::testing::Test {
protected:
    // Showing a window can take effect late, so the frame is awaited before any test opens a child
    // of it. A failed ASSERT here makes Google Test skip the test body but still run TearDown.
    void SetUp() override {
        mpOwner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(20, 20), wxSize(300, 200));
        mpOwner->Show();
        ASSERT_TRUE(PumpUntil([&] { return mpOwner->IsShownOnScreen(); }));
    }
    void TearDown() override {
        // Controllers are locals of the test body, so they are already gone here while their
        // windows still exist. Destroy() on a top-level window is deferred, and the pumping lets
        // the deletion happen before the next test starts.
        mpOwner->Destroy();  // takes its tool windows with it
        PumpEvents(20);
    }

    // Opens the controller's window and returns what it wrote to standard output.
    std::string OpenCapturingOutput(ToolCtrl& ctrl) {
        // Google Test allows one capture of standard output at a time, so a caller must not
        // already be capturing. Just the output of this one OpenWindow call is returned.
        testing::internal::CaptureStdout();
        ctrl.OpenWindow(mpOwner);
        return testing::internal::GetCapturedStdout();
    }

    wxFrame* mpOwner = nullptr;
};

TEST_F(DialogControlTest, StartsWithoutWindowAtDefaultRectangle) {
    ToolCtrl ctrl;
    EXPECT_EQ(ctrl.GetPDialog(), nullptr);
    EXPECT_FALSE(ctrl.IsGUIShownOnScreen());
    // Four times -1 marks a rectangle that was never filled. Its halves equal wxDefaultPosition
    // and wxDefaultSize, so the first window built from it is placed and sized by the toolkit.
    EXPECT_EQ(*ctrl.GetPRectWindow(), wxRect(-1, -1, -1, -1));
    EXPECT_EQ(ctrl.GetWindowPos(), wxDefaultPosition);
    EXPECT_EQ(ctrl.GetWindowSize(), wxDefaultSize);
}

TEST_F(DialogControlTest, FirstOpenBuildsRefreshesShowsAndRaises) {
    ToolCtrl ctrl;
    // The whole output is compared, so one additional line written while opening would fail the
    // test too.
    EXPECT_EQ(OpenCapturingOutput(ctrl), "Raise\n");

    // ASSERT rather than EXPECT, because the next line reads element 0 and must not run on an
    // empty vector.
    ASSERT_EQ(ctrl.mParents.size(), 1u);
    EXPECT_EQ(ctrl.mParents[0], mpOwner);
    EXPECT_EQ(ctrl.GetPDialog(), ctrl.mpGUI);
    ASSERT_EQ(ctrl.mUpdates.size(), 1u);
    EXPECT_TRUE(ctrl.mUpdates[0].flag);
    EXPECT_FALSE(ctrl.mUpdates[0].shownDuringUpdate) << "refresh before showing";
    EXPECT_TRUE(ctrl.IsGUIShownOnScreen());
}

TEST_F(DialogControlTest, OpenOnShownWindowOnlyRaises) {
    ToolCtrl ctrl;
    ctrl.OpenWindow(mpOwner);
    // ChangeValue sets the text without sending a text event, so no handler can react to the edit.
    ctrl.mpGUI->mpText->ChangeValue("edited");
    mpOwner->Raise();  // the dialog now lies behind nothing but may be covered
    PumpEvents(20);

    EXPECT_EQ(OpenCapturingOutput(ctrl), "Raise\n");
    EXPECT_EQ(ctrl.mParents.size(), 1u);
    // The one recorded update is that of the first OpenWindow; a second entry would mean that the
    // user's edits could be overwritten while the window is in view.
    EXPECT_EQ(ctrl.mUpdates.size(), 1u) << "no refresh of a window on screen";
    EXPECT_EQ(ctrl.mpGUI->mpText->GetValue(), "edited");
}

TEST_F(DialogControlTest, ReopenAfterCloseRefreshesOnceAndKeepsGeometry) {
    ToolCtrl ctrl;
    ctrl.OpenWindow(mpOwner);
    ToolDialog* first = ctrl.mpGUI;
    // Position (140, 130) and size 260 x 180. The window manager may adjust them, so after pumping
    // the real geometry is read back and used for the comparison, not these numbers.
    first->SetSize(140, 130, 260, 180);
    PumpEvents(50);
    const wxRect before(first->GetPosition(), first->GetSize());

    first->CloseEXKey(wxID_CANCEL);
    // Checked before events are pumped: CloseEXKey hides the dialog at once and does not queue the
    // hiding.
    EXPECT_FALSE(ctrl.IsGUIShownOnScreen());
    PumpEvents(50);

    EXPECT_EQ(OpenCapturingOutput(ctrl), "Raise\n");
    EXPECT_EQ(ctrl.mParents.size(), 1u) << "the same window again";
    EXPECT_EQ(ctrl.GetPDialog(), first);
    // One update from the first opening and one from the reopening. The second again ran while the
    // window was hidden.
    ASSERT_EQ(ctrl.mUpdates.size(), 2u);
    EXPECT_TRUE(ctrl.mUpdates[1].flag);
    EXPECT_FALSE(ctrl.mUpdates[1].shownDuringUpdate);
    EXPECT_TRUE(ctrl.IsGUIShownOnScreen());
    PumpEvents(50);
    EXPECT_EQ(wxRect(first->GetPosition(), first->GetSize()), before);
}

TEST_F(DialogControlTest, WindowDestroyedByItsParentIsBuiltAgain) {
    ToolCtrl ctrl;
    ctrl.OpenWindow(mpOwner);
    // The dialog is destroyed directly and its owner stays alive. Once the deferred deletion has
    // run, the controller sees a null pointer instead of a stale one, and that makes the next
    // OpenWindow call InitGUI a second time.
    ctrl.GetPDialog()->Destroy();
    PumpEvents(20);
    EXPECT_EQ(ctrl.GetPDialog(), nullptr);
    EXPECT_FALSE(ctrl.IsGUIShownOnScreen());

    ctrl.OpenWindow(mpOwner);
    EXPECT_EQ(ctrl.mParents.size(), 2u);
    EXPECT_TRUE(ctrl.IsGUIShownOnScreen());
}

// The code with which the modal run ends and the result OpenWindowModal should give for it.
struct ModalCase {
    int answer;
    bool expected;
};

class OpenWindowModalTest : public DialogControlTest,
                            public ::testing::WithParamInterface<ModalCase> {};

TEST_P(OpenWindowModalTest, RefreshesRunsModallyAndReportsOk) {
    ToolCtrl ctrl;
    // Starts as the opposite of the expected value, so the comparison fails if the assignment
    // never happens. For wxID_OK, result begins as false and must become true.
    bool result = !GetParam().expected;
    // wxTEST_DIALOG installs a hook that answers the next modal dialog with the given id instead
    // of running a loop, and reports a failure if no dialog appears. wxExpectAny accepts whatever
    // kind of dialog comes.
    wxTEST_DIALOG(result = ctrl.OpenWindowModal(mpOwner), wxExpectAny(GetParam().answer));
    EXPECT_EQ(result, GetParam().expected);
    EXPECT_EQ(ctrl.mParents.size(), 1u);
    ASSERT_EQ(ctrl.mUpdates.size(), 1u);
    EXPECT_TRUE(ctrl.mUpdates[0].flag);
}

// The wxID_YES row shows that an affirmative answer is not enough: the result is true for wxID_OK
// and false for the other two codes.
INSTANTIATE_TEST_SUITE_P(Answers, OpenWindowModalTest,
                         ::testing::Values(ModalCase{wxID_OK, true},
                                           ModalCase{wxID_CANCEL, false},
                                           ModalCase{wxID_YES, false}));

TEST_F(DialogControlTest, OpenWindowModalOnShownWindowOnlyFocusesIt) {
    ToolCtrl ctrl;
    ctrl.OpenWindow(mpOwner);
    // A modal run here would be refused by the harness and fail the test.
    EXPECT_FALSE(ctrl.OpenWindowModal(mpOwner));
    // Still the update from OpenWindow. The modal call returned false without refreshing, so false
    // can also mean that no modal run took place.
    EXPECT_EQ(ctrl.mUpdates.size(), 1u);
    EXPECT_TRUE(ctrl.IsGUIShownOnScreen());
}

// ---------------------------------------------------------------------------
// wxDialogEXKey

TEST_F(DialogControlTest, DialogFloatsOnParentWithWheatBackgroundAndIcon) {
    wxBitmap icon(16, 16);
    auto* withIcon = new wxDialogEXKey(mpOwner, wxID_ANY, "with icon", wxDefaultPosition,
                                       wxDefaultSize, icon, wxCAPTION);
    auto* plain = new wxDialogEXKey(mpOwner, wxID_ANY, "plain");
    auto* orphan = new wxDialogEXKey(nullptr, wxID_ANY, "no parent");

    // Float-on-parent is expected even for withIcon, which passes wxCAPTION alone, so the
    // constructor must add that flag to the caller's style and not rely on its default argument.
    for (wxDialogEXKey* dialog : {withIcon, plain, orphan}) {
        EXPECT_TRUE(dialog->HasFlag(wxFRAME_FLOAT_ON_PARENT)) << dialog->GetTitle();
        EXPECT_EQ(dialog->GetBackgroundColour(), wxColour("WHEAT")) << dialog->GetTitle();
        EXPECT_EQ(dialog->GetCloseButtonID(), wxID_CANCEL);
    }
    EXPECT_TRUE(withIcon->HasFlag(wxCAPTION));
    EXPECT_EQ(withIcon->GetIcons().GetIconCount(), 1u);
    EXPECT_TRUE(plain->GetIcons().IsEmpty());
    // Without a parent this dialog is not reached when TearDown destroys the owner, so the test
    // has to remove it itself.
    orphan->Destroy();
}

// A dialog that counts the cancel clicks it receives and keeps them from
// the toolkit's default handling.
class KeyDialog : public wxDialogEXKey {
public:
    explicit KeyDialog(wxWindow* parent) : wxDialogEXKey(parent, 4711, "keys") {
        mpText = new wxTextCtrl(this, wxID_ANY, "");
        // Handlers added with Bind run before event tables, and since this one does not call
        // Skip(), the click ends here and is merely counted.
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++mCancelClicks; }, wxID_CANCEL);
    }
    wxTextCtrl* mpText;
    int mCancelClicks = 0;
};

struct KeyCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    int keyCode;
    bool alt, ctrl, shift, meta;
    // Passed to SetCloseButtonID. It decides whether Ctrl+W works, while the click that is sent
    // still carries wxID_CANCEL, the one id KeyDialog counts.
    int closeButtonId;
    bool closes;
};

class DialogKeyTest : public DialogControlTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeyTest, EscAndCtrlWQueueOneCancelClickAndPassTheKeyOn) {
    const KeyCase& c = GetParam();
    auto* dialog = new KeyDialog(mpOwner);
    dialog->SetCloseButtonID(c.closeButtonId);

    // The key event is built by hand, so the test depends neither on keyboard focus nor on the
    // window being shown.
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = c.keyCode;
    event.SetAltDown(c.alt);
    event.SetControlDown(c.ctrl);
    event.SetShiftDown(c.shift);
    event.SetMetaDown(c.meta);
    // The dialog judges by the event's source whether the key belongs to it, so the source must be
    // a control inside this dialog.
    event.SetEventObject(dialog->mpText);
    event.SetId(dialog->mpText->GetId());
    dialog->GetEventHandler()->ProcessEvent(event);

    // ProcessEvent runs the handlers before it returns. A count of 0 here and 1 after pumping
    // proves that the click went through the event queue.
    EXPECT_EQ(dialog->mCancelClicks, 0) << "queued, not sent at once";
    PumpEvents(30);
    EXPECT_EQ(dialog->mCancelClicks, c.closes ? 1 : 0);
    // The focused control still gets its key-down event.
    EXPECT_TRUE(event.GetSkipped());
    dialog->Destroy();
}

// Esc closes whatever modifiers are held, but W needs Ctrl and no other modifier: CtrlShiftW has
// ctrl and shift set, so its count stays 0. A close id of 6538 leaves Ctrl+W working; -3 turns it
// off and leaves Esc alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeyTest,
    ::testing::Values(
        KeyCase{"Esc", WXK_ESCAPE, false, false, false, false, wxID_CANCEL, true},
        KeyCase{"ShiftEsc", WXK_ESCAPE, false, false, true, false, wxID_CANCEL, true},
        KeyCase{"CtrlAltShiftMetaEsc", WXK_ESCAPE, true, true, true, true, wxID_CANCEL, true},
        KeyCase{"CtrlW", 'W', false, true, false, false, wxID_CANCEL, true},
        KeyCase{"CtrlWOtherCloseId", 'W', false, true, false, false, 6538, true},
        KeyCase{"CtrlShiftW", 'W', false, true, true, false, wxID_CANCEL, false},
        KeyCase{"CtrlAltW", 'W', true, true, false, false, wxID_CANCEL, false},
        KeyCase{"CtrlMetaW", 'W', false, true, false, true, wxID_CANCEL, false},
        KeyCase{"AltW", 'W', true, false, false, false, wxID_CANCEL, false},
        KeyCase{"PlainW", 'W', false, false, false, false, wxID_CANCEL, false},
        KeyCase{"CtrlQ", 'Q', false, true, false, false, wxID_CANCEL, false},
        KeyCase{"CtrlWWithCtrlWOff", 'W', false, true, false, false, -3, false},
        KeyCase{"EscWithCtrlWOff", WXK_ESCAPE, false, false, false, false, -3, true}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(DialogControlTest, KeysOfAnotherTopLevelWindowAreIgnored) {
    auto* dialog = new KeyDialog(mpOwner);
    // The second dialog is a child of the first, so being a descendant is not enough: the nearest
    // top-level window of otherText is other, and dialog must ignore the key even when it receives
    // it.
    auto* other = new wxDialogEXKey(dialog, wxID_ANY, "child dialog");
    auto* otherText = new wxTextCtrl(other, wxID_ANY, "");

    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = WXK_ESCAPE;
    event.SetEventObject(otherText);
    dialog->GetEventHandler()->ProcessEvent(event);
    PumpEvents(30);
    EXPECT_EQ(dialog->mCancelClicks, 0);
    dialog->Destroy();
}

TEST_F(DialogControlTest, DerivedDialogCanKeepEscForItself) {
    auto* dialog = new KeyDialog(mpOwner);
    // Bound after construction, so it runs before the handling in the base class. Esc is not
    // skipped and stops here; other keys are skipped and travel on to the base class.
    dialog->Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& e) {
        if (e.GetKeyCode() != WXK_ESCAPE) e.Skip();
    });
    for (int keyCode : {static_cast<int>(WXK_ESCAPE), static_cast<int>('W')}) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = keyCode;
        // Control is held for W alone, so the loop sends a plain Esc and then Ctrl+W. The first
        // adds 0 clicks and the second adds 1.
        event.SetControlDown(keyCode == 'W');
        event.SetEventObject(dialog->mpText);
        dialog->GetEventHandler()->ProcessEvent(event);
    }
    PumpEvents(30);
    EXPECT_EQ(dialog->mCancelClicks, 1) << "Ctrl+W only";
    dialog->Destroy();
}

TEST_F(DialogControlTest, QueuedCancelHidesModelessDialogByDefault) {
    // The base class is used bare, with no handler for wxID_CANCEL, so the queued click ends in
    // the toolkit's own cancel handling.
    auto* dialog = new wxDialogEXKey(mpOwner, wxID_ANY, "plain");
    auto* text = new wxTextCtrl(dialog, wxID_ANY, "");
    dialog->Show();
    ASSERT_TRUE(PumpUntil([&] { return dialog->IsShownOnScreen(); }));

    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = WXK_ESCAPE;
    event.SetEventObject(text);
    dialog->GetEventHandler()->ProcessEvent(event);
    EXPECT_TRUE(PumpUntil([&] { return !dialog->IsShown(); }));
    // The weak reference turns null when the dialog is deleted, so pumping once more would reveal
    // a deferred Destroy().
    wxWeakRef<wxDialog> ref(dialog);
    PumpEvents(20);
    EXPECT_TRUE(ref) << "hidden, not destroyed";
    dialog->Destroy();
}

// A dialog whose Close button has the cancel id and closes through
// CloseEXKey, as the program's tool dialogs do, from its own event table.
class CloseButtonDialog : public wxDialogEXKey {
public:
    explicit CloseButtonDialog(wxWindow* parent)
        : wxDialogEXKey(parent, wxID_ANY, "close button", wxPoint(120, 110), wxSize(210, 150)) {
        mpText = new wxTextCtrl(this, wxID_ANY, "");
        // The dialog has an OK button but creates none with wxID_CANCEL. wxWidgets by default maps
        // Esc to the affirmative button in that case, which makes this layout the one where a
        // wrong click on OK would show.
        new wxButton(this, wxID_OK, "OK", wxPoint(0, 40));
        // The dialog keeps the address and writes through it on closing, so the rectangle must
        // live as long as it is set. As a member, mRect is initialised before the constructor body
        // runs.
        SetScreenRectPos(&mRect);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++mOkClicks; }, wxID_OK);
    }
    void OnClose(wxCommandEvent&) {
        ++mCloseClicks;
        CloseEXKey(wxID_CANCEL);
    }
    wxTextCtrl* mpText;
    wxRect mRect{-1, -1, -1, -1};
    int mCloseClicks = 0;
    int mOkClicks = 0;
    wxDECLARE_EVENT_TABLE();
};

// A derived class's table is searched before those of its bases. OnClose therefore gets the cancel
// click first and, as it does not skip it, the default cancel handling does not run as well.
wxBEGIN_EVENT_TABLE(CloseButtonDialog, wxDialogEXKey)
    EVT_BUTTON(wxID_CANCEL, CloseButtonDialog::OnClose)
wxEND_EVENT_TABLE()

TEST_F(DialogControlTest, EscReachesDerivedCloseHandlerAndNeverClicksOk) {
    auto* dialog = new CloseButtonDialog(mpOwner);
    dialog->Show();
    ASSERT_TRUE(PumpUntil([&] { return dialog->IsShownOnScreen(); }));
    PumpEvents(30);

    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = WXK_ESCAPE;
    event.SetEventObject(dialog->mpText);
    dialog->GetEventHandler()->ProcessEvent(event);
    ASSERT_TRUE(PumpUntil([&] { return !dialog->IsShown(); }));
    PumpEvents(30);
    EXPECT_EQ(dialog->mCloseClicks, 1);
    EXPECT_EQ(dialog->mOkClicks, 0) << "Esc is never taken as OK";
    // The rectangle holds screen coordinates and the outer size, and it went there through OnClose
    // and CloseEXKey.
    EXPECT_EQ(dialog->mRect, wxRect(dialog->GetScreenPosition(), dialog->GetSize()));
    dialog->Destroy();
}

TEST_F(DialogControlTest, CloseBoxOnlyHidesDialog) {
    auto* dialog = new CloseButtonDialog(mpOwner);
    dialog->Show();
    ASSERT_TRUE(PumpUntil([&] { return dialog->IsShownOnScreen(); }));
    PumpEvents(30);
    wxWeakRef<wxDialog> ref(dialog);

    // Close() sends a close event instead of a key. How the dialog gets hidden is left open here:
    // mCloseClicks is not checked, only that the dialog survives and OK is not clicked.
    dialog->Close();  // as the window manager's close box does
    PumpEvents(30);
    ASSERT_TRUE(ref) << "not destroyed";
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->mOkClicks, 0);
    dialog->Destroy();
}

TEST_F(DialogControlTest, CloseEXKeyFillsRectangleAndHidesModelessDialog) {
    auto* dialog = new wxDialogEXKey(mpOwner, wxID_ANY, "rect", wxPoint(150, 160), wxSize(220, 140));
    wxRect rect(-1, -1, -1, -1);
    dialog->SetScreenRectPos(&rect);
    // A recognisable value, so that a write through the pointer during closing would be noticed
    // below.
    wxPoint closing(7, 8);
    dialog->SetPCPosInforAtClose(&closing);
    dialog->Show();
    ASSERT_TRUE(PumpUntil([&] { return dialog->IsShownOnScreen(); }));
    PumpEvents(30);

    dialog->CloseEXKey(wxID_CANCEL);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(rect.GetPosition(), dialog->GetScreenPosition());
    EXPECT_EQ(rect.GetSize(), dialog->GetSize());
    EXPECT_EQ(closing, wxPoint(7, 8)) << "the closing point is only recorded";
    EXPECT_EQ(dialog->GetPCPosInforAtClose(), &closing);

    // Null is a valid setting that detaches the rectangle. Closing must then still hide the
    // dialog.
    dialog->SetScreenRectPos(nullptr);
    dialog->Show();
    dialog->CloseEXKey(wxID_OK);  // no rectangle: nothing written anywhere
    EXPECT_FALSE(dialog->IsShown());
    dialog->Destroy();
}

// Stands in for a running modal loop: the harness refuses real ones.
class FakeModalDialog : public wxDialogEXKey {
public:
    explicit FakeModalDialog(wxWindow* parent)
        : wxDialogEXKey(parent, wxID_ANY, "modal", wxPoint(90, 80), wxSize(200, 120)) {}
    // Lets CloseEXKey take its modal branch, which ends the loop with a code, although no loop is
    // running.
    bool IsModal() const override { return mbModal; }
    void EndModal(int code) override {
        mEndCodes.push_back(code);
        // Copies the rectangle at the moment the loop ends. Code after a modal run may read it at
        // once, so it has to be filled before EndModal, and this copy proves the order.
        mRectAtEnd = mpRect ? *mpRect : wxRect();
        // From here the dialog counts as modeless, as after a real loop; a test must set the flag
        // again before another modal close.
        mbModal = false;
    }
    bool mbModal = true;
    std::vector<int> mEndCodes;
    wxRect* mpRect = nullptr;
    wxRect mRectAtEnd;
};

TEST_F(DialogControlTest, CloseEXKeyEndsModalLoopWithCodeAfterFillingRectangle) {
    auto* dialog = new FakeModalDialog(mpOwner);
    wxRect rect(-1, -1, -1, -1);
    dialog->SetScreenRectPos(&rect);
    // The same rectangle that CloseEXKey fills, so that EndModal can look at it.
    dialog->mpRect = &rect;

    dialog->CloseEXKey(wxID_CANCEL);
    ASSERT_EQ(dialog->mEndCodes, std::vector<int>{wxID_CANCEL});
    EXPECT_EQ(dialog->mRectAtEnd, wxRect(dialog->GetScreenPosition(), dialog->GetSize()));
    EXPECT_EQ(rect.GetSize(), dialog->GetSize());

    dialog->mbModal = true;
    dialog->CloseEXKey(6538);
    // The parentheses keep the macro from splitting the list at its comma. The second code shows
    // that CloseEXKey passes on an arbitrary id unchanged.
    EXPECT_EQ(dialog->mEndCodes, (std::vector<int>{wxID_CANCEL, 6538}));
    dialog->Destroy();
}

TEST_F(DialogControlTest, ResizeDialogShrinksAndGrowsToContent) {
    auto* dialog = new wxDialogEXKey(mpOwner, wxID_ANY, "rows");
    auto* top = new wxPanel(dialog, wxID_ANY);
    auto* bottom = new wxPanel(dialog, wxID_ANY);
    // Two panels of 200 x 100 stacked vertically need a client area of 200 x 200. A sizer leaves
    // out hidden windows, so hiding one panel reduces that to 200 x 100.
    top->SetMinSize(wxSize(200, 100));
    bottom->SetMinSize(wxSize(200, 100));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top);
    sizer->Add(bottom);
    dialog->SetSizer(sizer);

    dialog->ResizeDialog();
    EXPECT_EQ(dialog->GetClientSize(), wxSize(200, 200));
    EXPECT_EQ(dialog->GetSizer(), sizer) << "the same sizer stays";

    bottom->Hide();
    dialog->ResizeDialog();
    EXPECT_EQ(dialog->GetClientSize(), wxSize(200, 100));

    bottom->Show();
    dialog->ResizeDialog();
    EXPECT_EQ(dialog->GetClientSize(), wxSize(200, 200));

    auto* empty = new wxDialogEXKey(mpOwner, wxID_ANY, "no sizer", wxDefaultPosition,
                                    wxSize(150, 90));
    // The real size is read back because the window manager need not grant exactly 150 x 90.
    const wxSize size = empty->GetSize();
    empty->ResizeDialog();  // nothing to fit
    EXPECT_EQ(empty->GetSize(), size);
    dialog->Destroy();
    empty->Destroy();
}

TEST_F(DialogControlTest, StaticTextSizerCentresLabelBesideTallerControl) {
    auto* dialog = new wxDialogEXKey(mpOwner, wxID_ANY, "label");
    wxSizer* label = wxDialogEXKey::GetPSizerStaticTextVCenter(dialog, "Width");

    ASSERT_NE(dynamic_cast<wxBoxSizer*>(label), nullptr);
    EXPECT_EQ(static_cast<wxBoxSizer*>(label)->GetOrientation(), wxVERTICAL);
    const wxSizerItemList& items = label->GetChildren();
    ASSERT_EQ(items.size(), 3u);
    int index = 0;
    for (const wxSizerItem* item : items) {
        // The items are spacer, text, spacer with proportions 1, 0, 1. Spare height is shared
        // equally by the spacers: a label 20 high in a row of 120 gets 50 above and 50 below.
        EXPECT_EQ(item->GetProportion(), index == 1 ? 0 : 1) << index;
        EXPECT_EQ(item->GetFlag(), wxEXPAND) << index;
        EXPECT_EQ(item->GetBorder(), 0) << index;
        EXPECT_EQ(item->IsSpacer(), index != 1) << index;
        ++index;
    }
    auto* text = wxDynamicCast(label->GetItem(size_t(1))->GetWindow(), wxStaticText);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLabel(), "Width");
    EXPECT_EQ(text->GetParent(), dialog);

    auto* tall = new wxPanel(dialog, wxID_ANY);
    tall->SetMinSize(wxSize(40, 120));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // wxEXPAND gives the label's sizer the full row height. Without it there would be no spare
    // height for the spacers to share.
    row->Add(label, 0, wxEXPAND);
    row->Add(tall);
    dialog->SetSizerAndFit(row);
    dialog->Layout();
    const wxRect textRect = text->GetRect();
    const wxRect tallRect = tall->GetRect();
    // Compares the vertical centres. One pixel of tolerance is needed because an odd amount of
    // spare height cannot be halved exactly.
    EXPECT_NEAR(textRect.y + textRect.height / 2.0, tallRect.y + tallRect.height / 2.0, 1.0);
    dialog->Destroy();
}

// ---------------------------------------------------------------------------
// wxFrameEX_cls and FrameEXController_cls

class ToolFrame : public wxFrameEX_cls {
public:
    explicit ToolFrame(wxWindow* parent)
        : wxFrameEX_cls(parent, wxID_ANY, "tool frame", wxPoint(60, 70), wxSize(240, 160)) {
        mpText = new wxTextCtrl(this, wxID_ANY, "start");
    }
    wxTextCtrl* mpText;
};

class ToolFrameCtrl : public FrameEXController_cls {
public:
    // Unlike ToolCtrl, this controller does not pass its rectangle on; ToolFrame has a fixed
    // position and size of its own.
    FrameEXController_cls* InitGUI(wxWindow* parent) override {
        ++mInitCount;
        mpGUI = new ToolFrame(parent);
        return SetPFrame(mpGUI);
    }
    // Writes the running count into the window, so each refresh replaces what was typed. It uses
    // mpGUI unchecked and so relies on InitGUI having run before the first refresh.
    void UpdateItems(bool flag) override {
        mUpdates.push_back(flag);
        mpGUI->mpText->ChangeValue(wxString::Format("refresh %d", static_cast<int>(mUpdates.size())));
    }
    ToolFrame* mpGUI = nullptr;
    int mInitCount = 0;
    std::vector<bool> mUpdates;
};

TEST_F(DialogControlTest, FrameFloatsOnParentWithWheatBackgroundAndIcon) {
    // These frames are not destroyed here: they are children of the owner and go with it in
    // TearDown.
    auto* withIcon = new wxFrameEX_cls(mpOwner, wxID_ANY, "icon", wxDefaultPosition,
                                       wxDefaultSize, wxBitmap(16, 16));
    auto* plain = new wxFrameEX_cls(mpOwner, wxID_ANY, "plain");
    for (wxFrameEX_cls* frame : {withIcon, plain}) {
        EXPECT_TRUE(frame->HasFlag(wxFRAME_FLOAT_ON_PARENT));
        EXPECT_TRUE(frame->HasFlag(wxCAPTION)) << "the default frame style";
        EXPECT_EQ(frame->GetBackgroundColour(), wxColour("WHEAT"));
    }
    EXPECT_EQ(withIcon->GetIcons().GetIconCount(), 1u);
    EXPECT_TRUE(plain->GetIcons().IsEmpty());
}

TEST_F(DialogControlTest, FrameCloseBoxHidesAndControllerReopensSameFrame) {
    ToolFrameCtrl ctrl;
    testing::internal::CaptureStdout();
    ctrl.OpenWindow(mpOwner);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "frames write nothing";
    ASSERT_EQ(ctrl.mInitCount, 1);
    ASSERT_TRUE(ctrl.IsGUIShownOnScreen());
    EXPECT_EQ(ctrl.mUpdates, std::vector<bool>{true});

    ToolFrame* frame = ctrl.mpGUI;
    PumpEvents(50);
    frame->mpText->ChangeValue("typed");
    // Close() returns true when the close was handled and not vetoed, so the frame accepts the
    // request although it only hides.
    EXPECT_TRUE(frame->Close());  // as the close box does
    PumpEvents(30);
    ASSERT_EQ(ctrl.GetPFrame(), frame) << "not destroyed";
    EXPECT_FALSE(frame->IsShown());
    // Hiding leaves the text alone; it is the refresh on reopening that replaces "typed" with
    // "refresh 2".
    EXPECT_EQ(frame->mpText->GetValue(), "typed");

    ctrl.OpenWindow(mpOwner);
    EXPECT_EQ(ctrl.mInitCount, 1);
    EXPECT_EQ(ctrl.GetPFrame(), frame);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(ctrl.mUpdates, (std::vector<bool>{true, true}));
    EXPECT_EQ(frame->mpText->GetValue(), "refresh 2");

    ctrl.OpenWindow(mpOwner);  // on screen: only raised
    EXPECT_EQ(ctrl.mUpdates.size(), 2u);
}

TEST_F(DialogControlTest, ForcedFrameCloseDestroysAndControllerBuildsAgain) {
    ToolFrameCtrl ctrl;
    ctrl.OpenWindow(mpOwner);
    // The true argument forces the close, so the handler may not refuse it. The frame is really
    // deleted once events are pumped, and the controller's pointer becomes null.
    ctrl.GetPFrame()->Close(true);
    PumpEvents(30);
    EXPECT_EQ(ctrl.GetPFrame(), nullptr);
    ctrl.OpenWindow(mpOwner);
    EXPECT_EQ(ctrl.mInitCount, 2);
    EXPECT_TRUE(ctrl.IsGUIShownOnScreen());
}

TEST_F(DialogControlTest, ResizeFrameFitsContentAndKeepsFrameOnDisplay) {
    const wxRect display = wxGetClientDisplayRect();
    // The frame starts 100 pixels from the right edge and 80 from the bottom of the usable display
    // area. Content of 320 x 240 would stick out by about 220 and 160 pixels, so resizing alone
    // cannot pass: the frame must also move.
    auto* frame = new wxFrameEX_cls(mpOwner, wxID_ANY, "fit",
                                    wxPoint(display.GetRight() - 100, display.GetBottom() - 80),
                                    wxSize(120, 90));
    auto* content = new wxPanel(frame, wxID_ANY);
    content->SetMinSize(wxSize(320, 240));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(content);
    frame->SetSizer(sizer);

    frame->ResizeFrame();
    EXPECT_EQ(frame->GetClientSize(), wxSize(320, 240));
    // The outer rectangle with title bar and borders must fit on the display, not just the client
    // area.
    const wxRect rect(frame->GetPosition(), frame->GetSize());
    EXPECT_TRUE(display.Contains(rect)) << rect.x << "," << rect.y << " " << rect.width << "x"
                                        << rect.height;
    EXPECT_EQ(frame->GetSizer(), sizer);
}

}  // namespace
