// The bound fields without real keys: parsing, clamping, canonical texts,
// when a field commits, and the drop-down list's index mapping.
#include <gtest/gtest.h>

#include <cstring>

#include <wx/frame.h>

#include "CONFITEM/DecimalCommaLocale.h"
#include "gui/clsAtoiTextCtrl.h"
#include "gui/ControlEventRecorder.h"
#include "support/TestSupport.h"

namespace {

// Checks how the bound text, spin and list controls turn text into values and when they report a
// commit. The fixture puts a recording panel in a frame, and each test creates its controls as
// children of that panel. A commit travels as a queued Return character from the control to the
// panel, so tests change a field, call UpdateValueFromText and then let Commits run the queue and
// count what arrived. The combo tests extend the same fixture with a ready-made list and a counter
// of selection events.
class FieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "fields");
        mpPanel = new ControlEventRecorder(mpFrame);
    }
    void TearDown() override {
        // The frame takes the panel and its fields with it, so the tests never delete a control.
        // wxWidgets defers deleting a top-level window, hence the pumping that follows.
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
    }
    // Commits queued so far by the control, after the queue has run.
    size_t Commits(wxWindow* control) {
        // Commits are still in the event queue here; counting before pumping would miss them.
        TestSupport::PumpEvents(20);
        size_t count = 0;
        for (const RecordedEvent& event : mpPanel->Chars())
            if (event.id == control->GetId() && event.keyCode == WXK_RETURN) ++count;
        // Clearing makes the next call count just the commits made since this one. It drops the
        // events of every control on the panel, so with two fields a count for one also discards
        // the other's.
        mpPanel->mEvents.clear();
        return count;
    }

    wxFrame* mpFrame = nullptr;
    ControlEventRecorder* mpPanel = nullptr;
};

// The qualified call reads the text as shown. The numeric fields have their own GetValue that
// returns the parsed number, which would hide whether the text was rewritten.
wxString TextOf(wxTextCtrl* field) { return field->wxTextCtrl::GetValue(); }

TEST_F(FieldTest, IntegerFieldParsesTheLeadingNumber) {
    struct Case {
        const char* text;
        int value;
    };
    auto* field = new AtoiTextCtrl_cls(mpPanel, wxID_ANY, 0);
    // Parsing skips leading blanks, takes a sign and decimal digits, and stops at the first other
    // character: "0x10" gives 0 and "1.9" gives 1. Text with no number gives 0, and values too
    // large for an int stop at its limits. The lowest int is written as a subtraction because
    // 2147483648 is not itself an int.
    for (const Case& c : {Case{"12abc", 12}, Case{"abc", 0}, Case{"", 0}, Case{"  7", 7},
                          Case{"-3", -3}, Case{"+4", 4}, Case{"0x10", 0}, Case{"1.9", 1},
                          Case{"99999999999", 2147483647}, Case{"-99999999999", -2147483647 - 1}}) {
        field->ChangeValue(c.text);
        EXPECT_EQ(field->GetValue(), c.value) << c.text;
    }
}

TEST_F(FieldTest, IntegerFieldShowsItsNumber) {
    auto* field = new AtoiTextCtrl_cls(mpPanel, wxID_ANY, -42);
    EXPECT_EQ(TextOf(field), "-42");
    field->SetValueInt(1234567);
    EXPECT_EQ(TextOf(field), "1234567");
    // No SetRange call came before, so a new field starts without clamping.
    EXPECT_TRUE(field->IsRangeOff());
}

TEST_F(FieldTest, IntegerFieldClampsAndRewritesUnlessTheRangeIsOff) {
    struct Case {
        int rangeMin, rangeMax;
        const char* typed;
        const char* shown;
    };
    auto* field = new AtoiTextCtrl_cls(mpPanel, wxID_ANY, 0);
    // The range is off when both bounds are -1; -1 as the lower bound alone still clamps, so "-5"
    // in -1..100 becomes "-1". With a range set, even a value inside it is rewritten in plain form
    // (" 05" to "5"), while with the range off the typed text stays untouched.
    for (const Case& c : {Case{0, 10, "25", "10"}, Case{0, 10, "-4", "0"}, Case{0, 10, " 05", "5"},
                          Case{0, 10, "7x", "7"}, Case{-1, 100, "-5", "-1"},
                          Case{-1, -1, " 05", " 05"}, Case{-1, -1, "25x", "25x"}}) {
        field->SetRange(c.rangeMin, c.rangeMax);
        field->ChangeValue(c.typed);
        field->UpdateValueFromText(false);
        EXPECT_EQ(TextOf(field), c.shown) << c.typed << " in " << c.rangeMin << ".." << c.rangeMax;
    }
    // False was passed for each case, so clamping and rewriting must not have queued a commit.
    EXPECT_EQ(Commits(field), 0u);
}

TEST_F(FieldTest, IntegerFieldCommitsEvenWithoutAChange) {
    auto* field = new AtoiTextCtrl_cls(mpPanel, wxID_ANY, 3);
    field->UpdateValueFromText(true);
    field->UpdateValueFromText(true);
    EXPECT_EQ(Commits(field), 2u);
}

// A commit is a queued character event: nothing arrives before the queue runs.
TEST_F(FieldTest, CommitIsQueuedNotSent) {
    auto* field = new AtoiTextCtrl_cls(mpPanel, wxID_ANY, 3);
    field->UpdateValueFromText(true);
    // Checked before any pumping: a commit sent directly would already be in the list.
    EXPECT_TRUE(mpPanel->mEvents.empty());
    TestSupport::PumpEvents(20);
    ASSERT_EQ(mpPanel->mEvents.size(), 1u);
    EXPECT_EQ(mpPanel->mEvents[0].type, wxEVT_CHAR);
    EXPECT_EQ(mpPanel->mEvents[0].object, field);
}

TEST_F(FieldTest, FloatFieldParsesInSinglePrecision) {
    struct Case {
        const char* text;
        float value;
    };
    auto* field = new AtofTextCtrl_cls(mpPanel, wxID_ANY, 0.0f);
    for (const Case& c : {Case{"0.1", 0.1f}, Case{"2.5xyz", 2.5f}, Case{"abc", 0.0f},
                          Case{"1e3", 1000.0f}, Case{" -0.25", -0.25f}, Case{"1,5", 1.0f}}) {
        field->ChangeValue(c.text);
        EXPECT_EQ(field->GetValue(), c.value) << c.text;
    }
    field->ChangeValue("0.1");
    // 0.1 rounded to float and widened again is not the double 0.1, which shows the parsed value
    // has single precision.
    EXPECT_NE(static_cast<double>(field->GetValue()), 0.1);
}

TEST_F(FieldTest, FloatFieldShowsGeneralFormat) {
    auto* field = new AtofTextCtrl_cls(mpPanel, wxID_ANY, 1.5f);
    EXPECT_EQ(TextOf(field), "1.5");
    field->SetValueDouble(2.5e6);
    // Six significant digits are shown, and the exponent form starts once the exponent reaches
    // six, as for 2.5e6.
    EXPECT_EQ(TextOf(field), "2.5e+06");
    field->SetValueFloat(0.125f);
    EXPECT_EQ(TextOf(field), "0.125");
    field->SetValueDouble(1.0 / 3.0);
    EXPECT_EQ(TextOf(field), "0.333333");
}

TEST_F(FieldTest, FloatFieldCommitsOnlyWhenTheValueChanged) {
    auto* field = new AtofTextCtrl_cls(mpPanel, wxID_ANY, 1.5f);
    // A commit also prints a line to stdout; capturing it shows that two updates print once.
    testing::internal::CaptureStdout();
    field->UpdateValueFromText(true);  // 1.5 differs from the 0 of construction
    field->UpdateValueFromText(true);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Commits(field), 1u);
    EXPECT_EQ(printed, "Send RETURN\n");

    field->ChangeValue("1.50");  // another text, the same number
    field->UpdateValueFromText(true);
    EXPECT_EQ(Commits(field), 0u);
    EXPECT_EQ(TextOf(field), "1.50");  // the text stays as typed

    field->ChangeValue("2");
    // Passing false still stores 2 as the last value, so the following call with true finds no
    // change and stays silent.
    field->UpdateValueFromText(false);  // remembered without a commit
    field->UpdateValueFromText(true);
    EXPECT_EQ(Commits(field), 0u);
}

TEST_F(FieldTest, StringFieldCommitsWhenItsFirstLineChanged) {
    auto* field = new AtoSTextCtrl_cls(mpPanel, wxID_ANY, "first", wxDefaultPosition,
                                       wxDefaultSize, wxTE_MULTILINE);
    EXPECT_EQ(TextOf(field), "first");
    // The first update commits although the text is still the one given at construction.
    field->UpdateValueFromText(true);
    EXPECT_EQ(Commits(field), 1u);
    field->UpdateValueFromText(true);
    EXPECT_EQ(Commits(field), 0u);
    field->ChangeValue("first\nsecond");
    field->UpdateValueFromText(true);
    EXPECT_EQ(Commits(field), 0u);
    EXPECT_EQ(TextOf(field), "first\nsecond");
    // The comparison is case-sensitive: one changed letter in the first line is enough, whereas
    // adding a second line above was not.
    field->ChangeValue("firsT\nsecond");
    field->UpdateValueFromText(true);
    EXPECT_EQ(Commits(field), 1u);
    field->ChangeValue("");
    field->UpdateValueFromText(true);
    EXPECT_EQ(Commits(field), 1u);
}

TEST_F(FieldTest, SpaceHookIsOnUntilTurnedOff) {
    auto* field = new AtoSTextCtrl_cls(mpPanel, wxID_ANY, "x");
    EXPECT_TRUE(field->IsHookSpaceEnabled());
    field->EnableHookSpace(false);
    EXPECT_FALSE(field->IsHookSpaceEnabled());
    EXPECT_TRUE(field->HasFlag(wxWANTS_CHARS));
}

// Files and fields show numbers in the C conventions whatever LC_NUMERIC says.
TEST_F(FieldTest, NumbersDoNotFollowTheLocale) {
    kestrune_test::ScopedGlobalDecimalComma comma;
    if (!comma.Active()) GTEST_SKIP() << "no decimal-comma locale on this machine";
    auto* field = new AtofTextCtrl_cls(mpPanel, wxID_ANY, 0.5f);
    EXPECT_EQ(TextOf(field), "0.5");
    // Under a decimal-comma reading the parse would stop at the point and give 2.
    field->ChangeValue("2.25");
    EXPECT_EQ(field->GetValue(), 2.25f);
    auto* integer = new AtoiTextCtrl_cls(mpPanel, wxID_ANY, 1234567);
    EXPECT_EQ(TextOf(integer), "1234567");
}

TEST_F(FieldTest, SpinFieldRangeValueAndCommits) {
    auto* spin = new AtoiSpinCtrl_cls(mpPanel, wxID_ANY, 12);
    EXPECT_EQ(spin->GetValue(), 12);
    EXPECT_EQ(spin->GetMin(), -99999);
    EXPECT_EQ(spin->GetMax(), 99999);
    EXPECT_TRUE(spin->HasFlag(wxSP_ARROW_KEYS));
    // Set while the wide default range still holds; -500 would lie outside the 0..10 set next.
    spin->SetValueInt(-500);
    EXPECT_EQ(spin->GetValue(), -500);
    spin->SetRange(0, 10);
    EXPECT_EQ(spin->GetMin(), 0);
    EXPECT_EQ(spin->GetMax(), 10);
    spin->SetValueInt(7);
    EXPECT_EQ(spin->GetValue(), 7);
    EXPECT_EQ(Commits(spin), 0u);  // setting is no commit
    spin->UpdateValueFromText(true);
    spin->UpdateValueFromText(true);
    // Passing false queues nothing, so three updates yield two commits.
    spin->UpdateValueFromText(false);
    EXPECT_EQ(Commits(spin), 2u);
}

class ComboTest : public FieldTest {
protected:
    void SetUp() override {
        // The base set-up must run first, as it creates the panel that the list is placed on.
        FieldTest::SetUp();
        // "green" appears at 1 and 3 on purpose for the duplicate test, and "blue" makes the
        // starting index 2.
        const wxString choices[] = {"red", "green", "blue", "green"};
        mpCombo = new AtoiComboCtrl_cls(mpPanel, wxID_ANY, "blue", 4, choices, 0, wxSize(100, -1));
        mpPanel->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ++mSelections; });
    }
    AtoiComboCtrl_cls* mpCombo = nullptr;
    int mSelections = 0;
};

TEST_F(ComboTest, ValueIsTheIndexOfTheShownText) {
    EXPECT_EQ(mpCombo->GetChoiceCount(), 4);
    EXPECT_EQ(mpCombo->GetValueInt(), 2);
    EXPECT_TRUE(mpCombo->HasFlag(wxCB_READONLY));
    mpCombo->SetValueInt(0);
    EXPECT_EQ(mpCombo->GetValueInt(), 0);
    EXPECT_EQ(mpCombo->GetValue(), "red");
}

TEST_F(ComboTest, DuplicateTextsReportTheFirstIndex) {
    // The index is found again from the shown text, searching from the front, so setting 3 reads
    // back as 1.
    mpCombo->SetValueInt(3);
    EXPECT_EQ(mpCombo->GetValue(), "green");
    EXPECT_EQ(mpCombo->GetValueInt(), 1);
}

TEST_F(ComboTest, IndexOutsideTheChoicesChangesNothing) {
    // 4 is the first index past the four choices; the selection stays at the initial 2.
    for (int index : {-1, 4, 100}) {
        mpCombo->SetValueInt(index);
        EXPECT_EQ(mpCombo->GetValueInt(), 2) << index;
    }
}

TEST_F(ComboTest, SettingAValueRaisesNoSelection) {
    mpCombo->SetValueInt(0);
    mpCombo->SetValueInt(1);
    // Pumping gives a queued selection event the chance to arrive, so the zero count covers those
    // as well.
    TestSupport::PumpEvents(20);
    EXPECT_EQ(mSelections, 0);
}

TEST_F(ComboTest, TextMatchingNoChoiceReportsMinusOne) {
    const wxString choices[] = {"a", "b"};
    for (const char* shown : {"", "purple"}) {
        auto* combo = new AtoiComboCtrl_cls(mpPanel, wxID_ANY, shown, 2, choices);
        EXPECT_EQ(combo->GetValueInt(), -1) << shown;
    }
    auto* empty = new AtoiComboCtrl_cls(mpPanel, wxID_ANY, "", 0, nullptr);
    EXPECT_EQ(empty->GetValueInt(), -1);
    EXPECT_EQ(empty->GetChoiceCount(), 0);
}

TEST_F(ComboTest, ClearEmptiesChoicesAndList) {
    mpCombo->Clear();
    EXPECT_EQ(mpCombo->GetChoiceCount(), 0);
    EXPECT_TRUE(mpCombo->GetChoices().empty());
    EXPECT_EQ(mpCombo->GetCount(), 0u);
    EXPECT_EQ(mpCombo->GetValueInt(), -1);
    // With no choices left even index 0 is out of range and is ignored.
    mpCombo->SetValueInt(0);
    EXPECT_EQ(mpCombo->GetValueInt(), -1);
}

}  // namespace
