// The bound fields driven by the real keyboard and mouse: Tab, Enter and
// Space commit to the parent by queued events, the focus moves, texts are
// normalised, and keys that a field does not use are typed.
#include <gtest/gtest.h>

#include <cstring>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "gui/clsAtoiTextCtrl.h"
#include "gui/ControlEventRecorder.h"
#include "support/InputTestSupport.h"
#include "support/TestSupport.h"

namespace {

// Five bound fields sit in a recorder panel, and their order of creation is the tab order the
// tests rely on: integer, float, string, multi-line, spin, and from there back to the integer
// field. A simulated key goes to the focused field, which commits by an event queued for the
// panel; the panel records it once events are pumped, together with the text that mCapture returns
// at that moment. Focus() empties the record, so a test counts only what happened since its last
// call.
class FieldsUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "fields", wxPoint(40, 40), wxSize(420, 360));
        mpPanel = new ControlEventRecorder(mpFrame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        mpInt = new AtoiTextCtrl_cls(mpPanel, wxID_ANY, 5);
        // The range behind the expected texts: a typed 25 becomes 10 and a typed -7 becomes 0.
        mpInt->SetRange(0, 10);
        mpFloat = new AtofTextCtrl_cls(mpPanel, wxID_ANY, 1.5f);
        mpString = new AtoSTextCtrl_cls(mpPanel, wxID_ANY, "abc");
        mpMulti = new AtoSTextCtrl_cls(mpPanel, wxID_ANY, "line", wxDefaultPosition,
                                       wxSize(200, 60), wxTE_MULTILINE);
        mpSpin = new AtoiSpinCtrl_cls(mpPanel, wxID_ANY, 3);
        // The list type is spelled out because the pointers have different classes, from which a
        // plain braced list could not deduce one type.
        for (wxWindow* window : std::initializer_list<wxWindow*>{mpInt, mpFloat, mpString, mpMulti, mpSpin})
            sizer->Add(window, 0, wxALL, 4);
        mpPanel->SetSizer(sizer);
        mpFrame->Show();
        mpFrame->Raise();
        // The spin control is the last field added, so the wait ends when the end of the column is
        // on the screen.
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpSpin->IsShownOnScreen(); }));
        TestSupport::PumpEvents(200);
        // Without a window manager the keyboard follows the pointer.
        mSim.MouseMove(mpPanel->ClientToScreen(wxPoint(2, 2)));
        TestSupport::PumpEvents(100);
    }
    void TearDown() override {
        mpFrame->Destroy();
        TestSupport::PumpEvents(20);
    }

    void Focus(wxWindow* window) {
        window->SetFocus();
        // A fatal assertion leaves only this helper: the calling test goes on, with the failure
        // recorded and the old events still in the list.
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return wxWindow::FindFocus() == window; }));
        // Leaving the previous field may have sent events of its own; they are dropped here so
        // that they do not count for the next step.
        mpPanel->mEvents.clear();
    }
    // The count of releases is read before the key is sent. Read afterwards, it could already
    // include this key, and the wait would be for one that never comes.
    void Key(int keyCode, int modifiers = wxMOD_NONE) {
        const int released = mReleases.Count();
        mSim.Char(keyCode, modifiers);
        mReleases.WaitFor(released);
        TestSupport::PumpEvents(100);
    }
    void Type(const char* text) {
        const int released = mReleases.Count();
        mSim.Text(text);
        // One release is expected for each character, so "3q" waits for two.
        mReleases.WaitFor(released, static_cast<int>(std::strlen(text)));
        TestSupport::PumpEvents(100);
    }
    void ReplaceText(wxWindow* window, const char* text) {
        Focus(window);
        // Selects everything, so the first typed character replaces the old text instead of adding
        // to it.
        mSim.Char('A', wxMOD_CONTROL);
        Type(text);
    }

    wxFrame* mpFrame = nullptr;
    ControlEventRecorder* mpPanel = nullptr;
    AtoiTextCtrl_cls* mpInt = nullptr;
    AtofTextCtrl_cls* mpFloat = nullptr;
    AtoSTextCtrl_cls* mpString = nullptr;
    AtoSTextCtrl_cls* mpMulti = nullptr;
    AtoiSpinCtrl_cls* mpSpin = nullptr;
    wxUIActionSimulator mSim;
    TestSupport::ReleaseCount mReleases;
};

// The qualified call skips any override in the field classes and gives the text as it stands in
// the control.
wxString TextOf(wxTextCtrl* field) { return field->wxTextCtrl::GetValue(); }

// Narrows the recorded character events to one field, since the panel collects those of all five.
std::vector<RecordedEvent> CharsFrom(const ControlEventRecorder* panel, wxWindow* control) {
    std::vector<RecordedEvent> found;
    for (const RecordedEvent& event : panel->Chars())
        if (event.id == control->GetId()) found.push_back(event);
    return found;
}

// The captured text is read when the commit arrives: "10" and not "25" shows that the clamping
// came first. Tab is reported to the parent as Return, so the parent sees the same commit for both
// keys.
TEST_F(FieldsUiTest, TabCommitsTheClampedNumberAndMovesForward) {
    mpPanel->mCapture = [this] { return TextOf(mpInt); };
    ReplaceText(mpInt, "25");
    Key(WXK_TAB);
    const auto chars = mpPanel->Chars();
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].id, mpInt->GetId());
    EXPECT_EQ(chars[0].keyCode, WXK_RETURN);
    EXPECT_EQ(chars[0].capture, "10");
    EXPECT_EQ(wxWindow::FindFocus(), mpFloat);
}

struct TabCase {
    int modifiers;
    int expectedIndex;  // of the field that gets the focus, from field 1
};

// Each round starts in the float field, index 1, so 2 is one step forward and 0 one step back.
TEST_F(FieldsUiTest, ShiftOrCtrlTabGoesBackwardTabAloneForward) {
    const wxWindow* fields[] = {mpInt, mpFloat, mpString};
    for (const TabCase& c : {TabCase{wxMOD_NONE, 2}, TabCase{wxMOD_SHIFT, 0},
                             TabCase{wxMOD_CONTROL, 0}}) {
        Focus(mpFloat);
        Key(WXK_TAB, c.modifiers);
        EXPECT_EQ(wxWindow::FindFocus(), fields[c.expectedIndex]) << "modifiers " << c.modifiers;
        // Moving through the field leaves its text alone and types no tab character.
        EXPECT_EQ(TextOf(mpFloat), "1.5");
    }
}

TEST_F(FieldsUiTest, EnterCommitsTheValueShownAfterTheFocusLeft) {
    mpPanel->mCapture = [this] { return TextOf(mpInt); };
    ReplaceText(mpInt, "-7");
    Key(WXK_RETURN);
    const auto chars = mpPanel->Chars();
    ASSERT_EQ(chars.size(), 1u);
    // The commit names the field that was left, although the focus is in the float field by the
    // time it is checked.
    EXPECT_EQ(chars[0].id, mpInt->GetId());
    EXPECT_EQ(chars[0].keyCode, WXK_RETURN);
    EXPECT_EQ(chars[0].capture, "0");
    EXPECT_EQ(wxWindow::FindFocus(), mpFloat);
}

TEST_F(FieldsUiTest, EnterInAMultiLineFieldCommitsAndTypesNoLineBreak) {
    Focus(mpMulti);
    // Gaining the focus selects the text; End drops the selection, so a line break that got
    // through would show at the end of "line".
    Key(WXK_END);
    Key(WXK_RETURN);
    EXPECT_EQ(TextOf(mpMulti), "line");
    EXPECT_EQ(CharsFrom(mpPanel, mpMulti).size(), 1u);
    // Together with the line above: the one commit came from this field, and no other field sent
    // any.
    EXPECT_EQ(mpPanel->Chars().size(), 1u);
    EXPECT_EQ(wxWindow::FindFocus(), mpSpin);
}

TEST_F(FieldsUiTest, TabInAMultiLineFieldMovesOnAndTypesNoTab) {
    Focus(mpMulti);
    Key(WXK_END);
    Type("s");
    Key(WXK_TAB);
    // The "s" proves that keys do reach the field, so the missing tab character is not just lost
    // input.
    EXPECT_EQ(TextOf(mpMulti), "lines");
    EXPECT_EQ(CharsFrom(mpPanel, mpMulti).size(), 1u);
    EXPECT_EQ(wxWindow::FindFocus(), mpSpin);
}

TEST_F(FieldsUiTest, SpaceCommitsSelectsAllAndTypesNothing) {
    Focus(mpString);
    // With the caret at the end and nothing selected, a typed blank would give "abc " and the
    // selection found afterwards can only come from the space key.
    Key(WXK_END);
    Key(WXK_SPACE);
    EXPECT_EQ(TextOf(mpString), "abc");
    long from = 0, to = 0;
    mpString->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 3);
    const auto chars = mpPanel->Chars();
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].id, mpString->GetId());
    EXPECT_EQ(chars[0].keyCode, WXK_SPACE);
    EXPECT_EQ(wxWindow::FindFocus(), mpString);
}

TEST_F(FieldsUiTest, SpaceKeepsSelectedText) {
    Focus(mpString);  // gaining the focus selects everything
    Key(WXK_SPACE);
    EXPECT_EQ(TextOf(mpString), "abc");
    EXPECT_EQ(mpPanel->Chars().size(), 1u);
}

// With the hook off, Space is an ordinary character in both the single-line and the multi-line
// field.
TEST_F(FieldsUiTest, WithoutSpaceHookTheBlankIsTypedAndNothingSent) {
    for (AtoSTextCtrl_cls* field : {mpString, mpMulti}) {
        field->EnableHookSpace(false);
        Focus(field);
        Key(WXK_END);
        Key(WXK_SPACE);
        Type("x");
        // AfterLast gives the whole string when there is no line break, so the same check serves
        // both fields: "abc x" and "line x" both end in " x".
        EXPECT_EQ(TextOf(field).AfterLast('\n').Right(2), " x");
        EXPECT_TRUE(mpPanel->Chars().empty());
    }
}

TEST_F(FieldsUiTest, OtherKeysAreTypedAndSendNothing) {
    Focus(mpInt);
    Key(WXK_END);
    Type("3q");
    // 53 is above the maximum of 10 and "q" is no digit, yet both stay: the text is put in order
    // on a commit, not while typing.
    EXPECT_EQ(TextOf(mpInt), "53q");
    EXPECT_TRUE(mpPanel->mEvents.empty());
}

TEST_F(FieldsUiTest, GainingTheFocusSelectsTheWholeText) {
    Focus(mpFloat);
    // The focus arrives by the keyboard here, the way a user gets there, and not by a direct
    // SetFocus on the string field.
    Key(WXK_TAB);
    ASSERT_EQ(wxWindow::FindFocus(), mpString);
    long from = 0, to = 0;
    mpString->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 3);
}

// An integer field commits on every Tab; the float and string fields only
// when the value differs from the one they last parsed.
TEST_F(FieldsUiTest, SecondTabWithoutEditCommitsOnlyTheIntegerField) {
    struct Case {
        TextCtrlEX_cls* field;
        const char* edit;
        size_t secondTabCommits;
    };
    for (const Case& c : {Case{mpInt, "4", 1}, Case{mpFloat, "2.5", 0}, Case{mpString, "xyz", 0}}) {
        ReplaceText(c.field, c.edit);
        Key(WXK_TAB);
        EXPECT_EQ(CharsFrom(mpPanel, c.field).size(), 1u) << c.edit;
        // Coming back empties the record, so the count below belongs to the second Tab alone.
        Focus(c.field);
        Key(WXK_TAB);
        EXPECT_EQ(CharsFrom(mpPanel, c.field).size(), c.secondTabCommits) << c.edit;
    }
}

// The arrows sit at the right end of a GTK 3 spin control: "+" last, "-"
// left of it, each about as wide as the control is high.
TEST_F(FieldsUiTest, EachSpinArrowClickCommitsTheNewNumber) {
    mpPanel->mCapture = [this] { return wxString::Format("%d", mpSpin->GetValue()); };
    Focus(mpSpin);
    const wxSize size = mpSpin->GetSize();
    // Half a height in from the right edge, and one height more for the other arrow. For a control
    // of 100 by 30 that is x = 85 for "+" and x = 55 for "-", both at y = 15.
    const wxPoint plus(size.x - size.y / 2, size.y / 2);
    const wxPoint minus(size.x - size.y - size.y / 2, size.y / 2);
    // From 3 the clicks lead to 4, 5 and 4 again. The last one differs from the first in
    // direction, so a mix-up of the arrows would show.
    for (const wxPoint& at : {plus, plus, minus}) {
        mSim.MouseMove(mpSpin->ClientToScreen(at));
        TestSupport::PumpEvents(50);
        const int released = mReleases.Count();
        mSim.MouseClick();
        mReleases.WaitFor(released);
        // Each commit must arrive before the next click, because the captured number is the one
        // the control holds at that moment.
        TestSupport::PumpEvents(150);
    }
    const auto chars = CharsFrom(mpPanel, mpSpin);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].capture, "4");
    EXPECT_EQ(chars[1].capture, "5");
    EXPECT_EQ(chars[2].capture, "4");
    EXPECT_EQ(mpSpin->GetValue(), 4);
}

TEST_F(FieldsUiTest, SpinArrowKeysCommitEachStep) {
    Focus(mpSpin);
    Key(WXK_UP);
    Key(WXK_UP);
    EXPECT_EQ(mpSpin->GetValue(), 5);
    // Two steps from 3 to 5 give two commits; quick key presses are not gathered into one.
    EXPECT_EQ(CharsFrom(mpPanel, mpSpin).size(), 2u);
}

// One key press, one commit, although the spin control also reports taking
// over the typed number.
TEST_F(FieldsUiTest, SpinCommitsTypedNumberOnceOnTabEnterAndSpace) {
    struct Case {
        int key;
        int keyCode;
        wxWindow* focusAfter;
    };
    mpPanel->mCapture = [this] { return wxString::Format("%d", mpSpin->GetValue()); };
    // Tab and Enter both arrive as Return and wrap from the last field to the first; Space arrives
    // as itself and stays in the control.
    for (const Case& c : {Case{WXK_TAB, WXK_RETURN, mpInt}, Case{WXK_RETURN, WXK_RETURN, mpInt},
                          Case{WXK_SPACE, WXK_SPACE, mpSpin}}) {
        ReplaceText(mpSpin, "42");
        Key(c.key);
        const auto chars = CharsFrom(mpPanel, mpSpin);
        ASSERT_EQ(chars.size(), 1u) << c.key;
        EXPECT_EQ(chars[0].keyCode, c.keyCode);
        EXPECT_EQ(chars[0].capture, "42");
        EXPECT_EQ(wxWindow::FindFocus(), c.focusAfter) << c.key;
        // Back to 3, so that 42 is a real change in the next round too.
        mpSpin->SetValueInt(3);
    }
}

TEST_F(FieldsUiTest, SpinSelectsItsWholeTextOnFocus) {
    Focus(mpMulti);
    Key(WXK_TAB);
    ASSERT_EQ(wxWindow::FindFocus(), mpSpin);
    // With the old text selected the 8 replaces the 3. Without the selection it would be added to
    // it and the value would have two digits.
    Type("8");
    Key(WXK_TAB);
    EXPECT_EQ(mpSpin->GetValue(), 8);
}

// The toolkit moves the focus away from a field it tears down; the field
// must neither crash nor send anything then.
TEST_F(FieldsUiTest, DeletingTheFocusedFieldIsSafe) {
    // Leaves an edit that has not been committed, the case in which losing the focus would have
    // something to take over.
    ReplaceText(mpInt, "99");
    // Read before the deletion, as the events are compared with it afterwards.
    const int id = mpInt->GetId();
    delete mpInt;
    mpInt = nullptr;
    TestSupport::PumpEvents(100);
    EXPECT_TRUE(CharsFrom(mpPanel, mpFloat).empty());
    for (const RecordedEvent& event : mpPanel->mEvents) EXPECT_NE(event.id, id);
}

// The focus is moved by a call, not by Tab or Enter, so the number is taken over without any
// commit key.
TEST_F(FieldsUiTest, SpinTakesOverTypedNumberWhenTheFocusLeaves) {
    ReplaceText(mpSpin, "17");
    Focus(mpInt);
    EXPECT_EQ(mpSpin->GetValue(), 17);
}

// Destroys a test's own top-level window when the test returns, also after a
// failed assertion: no later test's mouse or keys reach it or the test's
// variables its handlers write to.
struct DestroyOnReturn {
    // The window must still exist when the scope ends, so a test that uses this must not destroy
    // it itself.
    wxWindow* mpWindow;
    ~DestroyOnReturn() {
        mpWindow->Destroy();
        TestSupport::PumpEvents(20);
    }
};

// A field alone in its window has nowhere to send the focus on Enter; its
// text is still normalised before the queued commit arrives.
TEST(LoneFieldUiTest, EnterNormalisesWhenTheFocusCannotMove) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "lone", wxPoint(60, 60), wxSize(200, 80));
    // Stands right after the creation, so that a failed assertion anywhere below still removes the
    // frame.
    const DestroyOnReturn end{frame};
    auto* panel = new ControlEventRecorder(frame);
    auto* field = new AtoiTextCtrl_cls(panel, wxID_ANY, 1, wxPoint(4, 4));
    field->SetRange(0, 10);
    panel->mCapture = [field] { return field->wxTextCtrl::GetValue(); };
    frame->Show();
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return field->IsShownOnScreen(); }));
    TestSupport::PumpEvents(200);
    wxUIActionSimulator sim;
    // Over the panel but clear of the field, which sits in the upper left corner.
    sim.MouseMove(panel->ClientToScreen(wxPoint(150, 40)));
    TestSupport::PumpEvents(100);
    field->SetFocus();
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return wxWindow::FindFocus() == field; }));
    // The three inputs are sent without a wait between them and handled in order during the pump:
    // select all, replace the 1 by 99, commit. The range then turns 99 into 10.
    sim.Char('A', wxMOD_CONTROL);
    sim.Text("99");
    sim.Char(WXK_RETURN);
    TestSupport::PumpEvents(200);
    const auto chars = panel->Chars();
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].capture, "10");
}

// Enter in a field of a dialog commits the field; it does not also press the
// dialog's default button.
TEST(DialogFieldUiTest, EnterDoesNotPressTheDefaultButton) {
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "dialog", wxPoint(80, 80), wxSize(260, 120));
    auto* panel = new ControlEventRecorder(dialog);
    auto* field = new AtofTextCtrl_cls(panel, wxID_ANY, 1.0f, wxPoint(4, 4));
    auto* ok = new wxButton(panel, wxID_OK, "OK", wxPoint(4, 50));
    // Makes this the button that Enter in the dialog would normally press.
    ok->SetDefault();
    int presses = 0;
    const DestroyOnReturn end{dialog};  // ends before presses does
    // Button clicks are command events and travel up from the panel, so the handler on the dialog
    // catches them.
    dialog->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++presses; });
    // Shown without ShowModal, which would not return until the dialog was closed.
    dialog->Show();
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return ok->IsShownOnScreen(); }));
    TestSupport::PumpEvents(200);
    wxUIActionSimulator sim;
    sim.MouseMove(panel->ClientToScreen(wxPoint(200, 90)));
    TestSupport::PumpEvents(100);
    field->SetFocus();
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return wxWindow::FindFocus() == field; }));
    sim.Char(WXK_RETURN);
    TestSupport::PumpEvents(200);
    // The commit proves that Enter reached the field; only then does a count of 0 presses say
    // something.
    EXPECT_EQ(panel->Chars().size(), 1u);
    EXPECT_EQ(presses, 0);
}

}  // namespace
