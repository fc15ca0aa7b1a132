// One form row: the control it creates and what that shows, applying the
// range, refreshing from the variable and reading the control back.
#include <gtest/gtest.h>

#include <functional>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include "app/clsCommandSetValue.h"
#include "gui/FormTestSupport.h"
#include "gui/LayoutChecks.h"
#include "gui/clsAtoiTextCtrl.h"
#include "gui/clsButtonEX.h"
#include "gui/clsSliderEX.h"

using namespace FormTest;

namespace {

using FormRowTest = FormFixture;

TEST_F(FormRowTest, DoubleFieldReadsBackInSinglePrecision) {
    double value = 0.5;
    mpForm->mUndoMode = UndoModeDirect;
    mpForm->CombinePointer(TypeDouble, &value, "D", true);
    Build();
    // The field is read as a float and then widened: 0.1f is about 0.10000000149, which is 1.49e-9
    // above the double 0.1.
    TypeText(mpForm->GetPCwxWindow(0), "0.1");
    EXPECT_TRUE(mpForm->mVItems[0].Assign());
    EXPECT_EQ(value, static_cast<double>(0.1f));
    EXPECT_NE(value, 0.1);
    EXPECT_NEAR(value - 0.1, 1.49e-9, 1e-11);
}

// A typed infinity or not-a-number is no value for a setting: the row keeps
// its variable, and the field shows it again.
TEST_F(FormRowTest, NonFiniteTypedNumbersAreRefusedAndTheFieldShowsTheOldValue) {
    float f = 1.5f;
    double d = 0.25;
    mpForm->mUndoMode = UndoModeDirect;
    mpForm->CombinePointer(TypeFloat, &f, "F", true);
    mpForm->CombinePointer(TypeDouble, &d, "D", true);
    Build();
    // 1e39 is finite as a double, but the double row also reads its text in single precision,
    // where the largest value is about 3.4e38. Both rows therefore refuse it.
    for (const char* typed : {"1e39", "-1e39", "nan", "inf", "-inf"}) {
        SCOPED_TRACE(typed);
        for (int row = 0; row < 2; ++row) {
            TypeText(mpForm->GetPCwxWindow(row), typed);
            // Asked before Assign, while the refused text has just been typed: such text does not
            // even count as a change.
            EXPECT_FALSE(mpForm->mVItems[row].IsControlChanged());
            EXPECT_FALSE(mpForm->mVItems[row].Assign());
            // The refused Assign puts the variable's value back into the field, so the next round
            // starts from a field that agrees with its variable.
            EXPECT_EQ(static_cast<wxTextCtrl*>(mpForm->GetPCwxWindow(row))->GetValue(), row == 0 ? "1.5" : "0.25");
        }
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(d, 0.25);
    }
    // The largest finite float is taken.
    TypeText(mpForm->GetPCwxWindow(0), "3.4e38");
    EXPECT_TRUE(mpForm->mVItems[0].Assign());
    EXPECT_EQ(f, 3.4e38f);
}

// An unchanged control records nothing and reports no write, in every mode.
class UnchangedRowTest : public FormFixture, public ::testing::WithParamInterface<int> {};

TEST_P(UnchangedRowTest, ReadsBackNothing) {
    int i = 3;
    float f = 1.5f;
    // The values are exact for their controls: at 10 steps per unit 1.5, 2.5, 1.0 and 2.0 are the
    // slider positions 15, 25, 10 and 20.
    double d = 2.5, pair[2] = {1.0, 2.0};
    bool b = true;
    int index = 1;
    wxString text = "abc";
    wxString choices[2] = {"x", "y"};
    mpForm->mUndoMode = GetParam();
    // Three rows share one int. That works here because none of them may write to it.
    mpForm->CombinePointer(TypeInt, &i, "", true);
    mpForm->CombinePointer(TypeIntSpin, &i, "", true);
    mpForm->CombinePointer(TypeIntSlider, &i, "", true);
    // Index -1 means the row added last, so each SetRange has to follow its own CombinePointer
    // directly.
    mpForm->SetRange(-1, 0, 10, 1);
    mpForm->CombinePointer(TypeFloat, &f, "", true);
    mpForm->CombinePointer(TypeFloatSlider, &f, "", true);
    mpForm->SetRange(-1, 0, 100, 10);
    mpForm->CombinePointer(TypeDouble, &d, "", true);
    mpForm->CombinePointer(TypeDoubleSlider, &d, "", true);
    mpForm->SetRange(-1, 0, 100, 10);
    mpForm->CombinePointer(TypeBool, &b, "", true);
    mpForm->CombinePointerList(TypeList, &index, 2, choices, "", true);
    mpForm->CombinePointer(TypeString, &text, "", true);
    mpForm->CombinePointer(TypeDualSlider, pair, "", true);
    mpForm->SetRange(-1, 0, 100, 10);
    Build();
    for (int row = 0; row < mpForm->GetItemCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(mpForm->mVItems[row].IsControlChanged());
        EXPECT_FALSE(mpForm->mVItems[row].Assign());
    }
    // Even the modes that record undo steps must leave the list empty when no control was edited.
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, UnchangedRowTest,
                         ::testing::Values(UndoModeDirect, UndoModeValue, UndoModeFilter));

TEST_F(FormRowTest, StringChangeDetection) {
    wxString text = "ab";
    mpForm->mUndoMode = UndoModeDirect;
    mpForm->CombinePointer(TypeString, &text, "S", true);
    Build();
    // A case gives the variable's content, the text typed over it, and whether Assign must report
    // a write.
    struct Case { const char* variable; const char* field; bool changed; };
    // The pairs differ in length, in the last letter only, or by being emptied, so comparing just
    // the lengths or a common beginning would not pass.
    for (const Case& c : {Case{"ab", "abc", true}, Case{"abc", "abd", true},
                          Case{"abc", "abc", false}, Case{"", "", false}, Case{"a", "", true}}) {
        SCOPED_TRACE(c.field);
        // The variable is set without refreshing the form. In the third case the field goes from
        // "abd" to "abc" and Assign still returns false: the text is compared with the variable,
        // not with what the field held before.
        text = c.variable;
        TypeText(mpForm->GetPCwxWindow(0), c.field);
        EXPECT_EQ(mpForm->mVItems[0].Assign(), c.changed);
        EXPECT_EQ(text, c.field);
    }
}

TEST_F(FormRowTest, StringRefreshRewritesTheTextEvenWhenEqual) {
    wxString text = "same";
    mpForm->CombinePointer(TypeString, &text, "S", true);
    Build();
    int updates = 0;
    // Bound after Build, so only the refresh is counted. A text event arrives even though the new
    // text equals the old, and more than one is accepted.
    mpForm->GetPCwxWindow(0)->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++updates; });
    mpForm->UpdateValues(0);
    EXPECT_GE(updates, 1);
    EXPECT_EQ(Control<wxTextCtrl>(0)->GetValue(), "same");
}

TEST_F(FormRowTest, CheckBoxCarriesTheLabelOnlyInsideAGroup) {
    bool inside = true, outside = false;
    int one = 1;
    // The int behind a group row is the number of rows that belong to it. With 1, row 1 lies
    // inside the group and row 2 is already outside.
    mpForm->CombinePointer(TypeBoxSizer, &one, "", true);
    mpForm->CombinePointer(TypeBool, &inside, "Inside", true);
    mpForm->CombinePointer(TypeBool, &outside, "Outside", true);
    Build();
    EXPECT_EQ(Control<wxCheckBox>(1)->GetLabel(), "Inside");
    EXPECT_TRUE(Control<wxCheckBox>(1)->GetValue());
    // Inside a group the check box shows the text itself, so no separate label window is made;
    // outside it the label window has the text and the box has none.
    EXPECT_EQ(mpForm->mVItems[1].mpCLabel, nullptr);
    EXPECT_EQ(Control<wxCheckBox>(2)->GetLabel(), "");
    ASSERT_NE(mpForm->mVItems[2].mpCLabel, nullptr);
    EXPECT_EQ(mpForm->mVItems[2].mpCLabel->GetLabel(), "Outside");
    // A group without label has no label window and no id.
    EXPECT_EQ(mpForm->mVItems[0].mpCLabel, nullptr);
    EXPECT_EQ(mpForm->GetItemId(0), wxID_NONE);
}

// A row refreshed from its variable -- as opening a project or an undo
// refreshes it -- takes the next value typed into it, whatever was typed
// there before; a second Tab without an edit records nothing. Every kind of
// typed or chosen row, each entered with Tab (a list by choosing).
TEST_F(FormRowTest, ARefreshedRowTakesTheNextValueEntered) {
    int integer = 0, index = 0;
    float single = 0.0f;
    double wide = 0.0;
    wxString text;
    wxString choices[3] = {"zero", "one", "two"};
    // This mode puts each edit on the undo list, which the undo step and the size checks below
    // depend on.
    mpForm->mUndoMode = UndoModeValue;
    mpForm->CombinePointer(TypeInt, &integer, "I", true);
    mpForm->CombinePointer(TypeFloat, &single, "F", true);
    mpForm->CombinePointer(TypeDouble, &wide, "D", true);
    mpForm->CombinePointer(TypeString, &text, "S", true);
    mpForm->CombinePointerList(TypeList, &index, 3, choices, "L", true);
    // Value v of each row: what it is typed as, and its variable.
    struct Row {
        const char* name;
        std::function<wxString(int)> typed;  // empty: the row is a list
        std::function<void(int)> set;
        std::function<bool(int)> holds;
    };
    // The halves and quarters are exact in single precision, so the values read back can be
    // compared with ==. The list row has no text function, and enter uses that to tell it from the
    // typed rows.
    const Row rows[] = {
        {"integer", [](int v) { return wxString::Format("%d", 10 * v); }, [&](int v) { integer = 10 * v; },
         [&](int v) { return integer == 10 * v; }},
        {"float", [](int v) { return wxString::Format("%d.5", v); }, [&](int v) { single = v + 0.5f; },
         [&](int v) { return single == v + 0.5f; }},
        {"double", [](int v) { return wxString::Format("%d.25", v); }, [&](int v) { wide = v + 0.25; },
         [&](int v) { return wide == v + 0.25; }},
        {"text", [](int v) { return wxString::Format("T = %d K", v); }, [&](int v) { text.Printf("T = %d K", v); },
         [&](int v) { return text == wxString::Format("T = %d K", v); }},
        {"list", nullptr, [&](int v) { index = v; }, [&](int v) { return index == v; }},
    };
    // Every variable holds value 1 before the controls are built, so the first enter(0) is a real
    // edit.
    for (size_t r = 0; r < 5; ++r) rows[r].set(1);
    Build();
    for (size_t r = 0; r < 5; ++r) {
        const Row& row = rows[r];
        SCOPED_TRACE(row.name);
        wxWindow* control = mpForm->GetPCwxWindow(static_cast<int>(r));
        ASSERT_NE(control, nullptr);
        // A typed value is taken on Tab, and Settle lets the resulting events finish before the
        // variable is looked at. A list takes its value from the choice itself.
        auto enter = [&](int v) {
            if (!row.typed) return ChooseEntry(control, v);
            TypeText(control, row.typed(v));
            SendChar(control, WXK_TAB);
            Settle();
        };
        // The control still shows what was just entered, so another Tab must not add a second undo
        // step for the same value.
        auto tabAgain = [&] {
            const size_t size = GCUndoList.GetSize();
            SendChar(control, WXK_TAB);
            Settle();
            EXPECT_EQ(GCUndoList.GetSize(), size) << "a Tab without an edit";
        };
        enter(0);
        EXPECT_TRUE(row.holds(0)) << "the first value entered";
        // Opening a project writes the variable and refreshes the form.
        row.set(1);
        // Setting the variable does not touch the control, which still shows value 0; the refresh
        // brings it to value 1.
        mpForm->UpdateValues(-3);
        // The same value as before the refresh is entered on purpose. A row that compared it with
        // the last value typed, rather than the refreshed one, would drop it.
        enter(0);
        EXPECT_TRUE(row.holds(0)) << "after the refresh of an opened project";
        tabAgain();
        // An undo gives the variable its old value; its owner refreshes.
        GCUndoList.UndoCurrent();
        ASSERT_TRUE(row.holds(1));
        mpForm->UpdateValues(-3);
        enter(0);
        EXPECT_TRUE(row.holds(0)) << "after the refresh of an undo";
        tabAgain();
    }
}

TEST_F(FormRowTest, ListShowsTheChoiceAtTheValue) {
    int index = 2;
    wxString choices[3] = {"first", "second", "third"};
    mpForm->CombinePointerList(TypeList, &index, 3, choices, "L", true);
    Build();
    auto* combo = Control<AtoiComboCtrl_cls>(0);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetValue(), "third");
    EXPECT_EQ(combo->GetValueInt(), 2);
    // A list row's upper bound is its number of choices, one more than the last valid index 2.
    EXPECT_EQ(mpForm->mVItems[0].mMax, 3.0);
    EXPECT_EQ(mpForm->mVItems[0].mListNum, 3u);
    index = 0;
    // A changed index reaches the combo box only through the refresh, which picks the choice at
    // the new index.
    mpForm->UpdateValues(0);
    EXPECT_EQ(combo->GetValue(), "first");
}

TEST_F(FormRowTest, IntFieldRangeIsTruncatedAndZeroRangeIsOff) {
    int clamped = 0, free = 0;
    mpForm->CombinePointer(TypeInt, &clamped, "C", true);
    // The bounds are doubles and an int field cuts off the fraction: 1.9 and 5.9 become 1 and 5,
    // where rounding would give 2 and 6.
    mpForm->SetRange(-1, 1.9, 5.9, 1);
    // No SetRange follows this row, so both of its bounds stay zero, and that means no limit
    // rather than only zero allowed.
    mpForm->CombinePointer(TypeInt, &free, "F", true);
    Build();
    auto* field = Control<AtoiTextCtrl_cls>(0);
    EXPECT_EQ(field->GetRangeMin(), 1);
    EXPECT_EQ(field->GetRangeMax(), 5);
    field->ChangeValue("9");
    // ChangeValue sets the text without sending an event, so it is this call that reads the 9 and
    // limits it to 5.
    field->UpdateValueFromText(false);
    EXPECT_EQ(field->GetValue(), 5);
    EXPECT_TRUE(Control<AtoiTextCtrl_cls>(1)->IsRangeOff());
}

TEST_F(FormRowTest, FloatSliderStartsAtTheIntegerPartThenRefreshes) {
    float value = 0.5f;
    mpForm->CombinePointer(TypeFloatSlider, &value, "S", true);
    mpForm->SetRange(-1, 0, 100, 100);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The form is finished by hand here so that the slider can be read before any refresh.
    mpForm->FinishSetting(sizer);
    mpFrame->SetSizer(sizer);
    auto* slider = Control<SliderFloat_cls>(0);
    ASSERT_NE(slider, nullptr);
    // On creation the slider gets the value cut to an integer, 0.5 to 0. Only the refresh
    // multiplies by the steps: 0.5 * 100 = 50.
    EXPECT_EQ(slider->GetValue(), 0);
    EXPECT_EQ(slider->GetMax(), 100);
    EXPECT_EQ(slider->GetSteps(), 100);
    mpForm->UpdateValues(-3);
    EXPECT_EQ(slider->GetValue(), 50);
}

TEST_F(FormRowTest, SliderWithoutRangeOrSteps) {
    double value = 3.0;
    mpForm->CombinePointer(TypeDoubleSlider, &value, "S", true);
    Build();
    auto* slider = Control<SliderDouble_cls>(0);
    ASSERT_NE(slider, nullptr);
    // No range was set, yet the step count is 1 and not 0. The value of a slider is its position
    // divided by the steps, so zero would be unusable.
    EXPECT_EQ(mpForm->mVItems[0].mSteps, 1);
    EXPECT_EQ(slider->GetSteps(), 1);
}

TEST_F(FormRowTest, IconRowLimitsTheSelectorToTheRange) {
    int index = 1;
    std::vector<wxIcon> icons(1);
    wxBitmap bitmap(16, 16);
    icons[0].CopyFromBitmap(bitmap);
    mpForm->CombinePointer(TypeIcon, &index, "I", true);
    mpForm->SetRange(-1, 0, 5, 1);
    // The row holds a pointer to the vector, which has to be set before Build creates the selector
    // from it.
    mpForm->GetLastItem()->mpVIcon = &icons;
    Build();
    auto* selector = Control<IconSelector_cls>(0);
    ASSERT_NE(selector, nullptr);
    // The cell count comes from the upper end of the range, not from the single icon, so index 4
    // is the last cell.
    EXPECT_EQ(selector->GetIconCount(), 5);
    EXPECT_EQ(selector->GetValueInt(), 1);
    index = 4;
    mpForm->UpdateValues(0);
    EXPECT_EQ(selector->GetValueInt(), 4);
}

TEST_F(FormRowTest, WXPanelRowPlacesTheCallersWindowAndRepaintsIt) {
    // For this kind of row the pointer passed as the variable is the window itself. It is already
    // a child of the form, and the row takes it over with its id instead of creating a control.
    auto* window = new wxPanel(mpForm, wxID_ANY, wxDefaultPosition, wxSize(40, 20));
    mpForm->CombinePointer(TypeWXPanel, window, "W", true);
    Build();
    EXPECT_EQ(mpForm->GetPCwxWindow(0), window);
    EXPECT_EQ(mpForm->GetItemId(0), window->GetId());
    EXPECT_FALSE(mpForm->mVItems[0].IsControlChanged());
    mpForm->UpdateValues(0);  // repaints; nothing to compare
}

TEST_F(FormRowTest, DisabledRowAndStretchedControl) {
    int a = 1;
    // A row takes the width that is set when it is added, so this must come before CombinePointer.
    // A width of -1 makes the control share the free space.
    mpForm->mCtrlWidth = -1;
    mpForm->CombinePointer(TypeInt, &a, "A", false);
    Build();
    EXPECT_FALSE(mpForm->GetPCwxWindow(0)->IsEnabled());
    // The cast picks the overload that takes an index; a plain 0 could also be read as a null
    // window or sizer pointer.
    wxSizerItem* item = mpForm->mpCSizer->GetItem(static_cast<size_t>(0));
    // A row sits in a sizer of its own inside the form's sizer, so the control has to be looked up
    // one level down.
    ASSERT_TRUE(item && item->IsSizer());
    wxSizerItem* control = item->GetSizer()->GetItem(mpForm->GetPCwxWindow(0));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetProportion(), 1);
    EXPECT_TRUE(control->GetFlag() & wxEXPAND);
}

TEST_F(FormRowTest, RebindingABuiltRowKeepsItsGroup) {
    int one = 1, a = 1, b = 2;
    mpForm->CombinePointer(TypeBoxSizer, &one, "G", true);
    mpForm->CombinePointer(TypeInt, &a, "", true);
    Build();
    // Called on the row itself after Build: the existing control stays and only the variable
    // behind it changes, so it still shows the value of a until the refresh.
    mpForm->mVItems[1].CombinePointer(TypeInt, &b, "", true);
    EXPECT_TRUE(mpForm->mVItems[1].mbInGroup);
    mpForm->UpdateValues(-3);
    EXPECT_EQ(Control<AtoiTextCtrl_cls>(1)->GetValue(), 2);
    TypeAndEnter(mpForm->GetPCwxWindow(1), "5");
    // The typed 5 goes to the new variable only; the one bound before keeps its 1.
    EXPECT_EQ(b, 5);
    EXPECT_EQ(a, 1);
    // Hiding the group row hides its members, so row 1 disappears only if it still counts as one
    // after the rebinding.
    mpForm->HideItem(0);
    EXPECT_FALSE(mpForm->GetPCwxWindow(1)->IsShown());
}

TEST_F(FormRowTest, ValueModeRecordsTheKindOfTheVariable) {
    bool flag = false;
    int index = 0;
    wxString text = "a";
    wxString choices[2] = {"x", "y"};
    // Set before the rows are added; each undo command made from them has to carry this bit.
    mpForm->mUpdateBit = 0x20;
    mpForm->CombinePointer(TypeBool, &flag, "B", true);
    mpForm->CombinePointerList(TypeList, &index, 2, choices, "L", true);
    mpForm->CombinePointer(TypeString, &text, "S", true);
    Build();
    Control<wxCheckBox>(0)->SetValue(true);
    Control<wxComboBox>(1)->SetSelection(1);
    TypeText(mpForm->GetPCwxWindow(2), "b");
    // SetValue and SetSelection send no events, so those edits wait in the controls until this
    // call reads every row, applies the changes and records one command for each.
    mpForm->AssignBase(-3, true, false);
    std::vector<CommandItem_cls*> commands = ValueCommands();
    ASSERT_EQ(commands.size(), 3u);
    auto kind = [](CommandItem_cls* c) { return dynamic_cast<CommandSetValue_cls*>(c)->mKind; };
    EXPECT_EQ(kind(commands[0]), CommandSetValue_cls::KIND_BOOL);
    // The index is an int variable, but a list row records it as an unsigned value.
    EXPECT_EQ(kind(commands[1]), CommandSetValue_cls::KIND_UINT);
    EXPECT_EQ(kind(commands[2]), CommandSetValue_cls::KIND_STRING);
    for (CommandItem_cls* c : commands) EXPECT_EQ(c->mUpdateBit, 0x20u);
    EXPECT_TRUE(flag);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(text, "b");
}

TEST_F(FormRowTest, ShowHideAndEnableActOnControlAndLabel) {
    int a = 0;
    mpForm->CombinePointer(TypeInt, &a, "A", true);
    Build();
    InputItem_cls& row = mpForm->mVItems[0];
    row.Hide();
    EXPECT_FALSE(row.mpCCtrl->IsShown());
    EXPECT_FALSE(row.mpCLabel->IsShown());
    row.Show(true);
    EXPECT_TRUE(row.mpCLabel->IsShown());
    row.Enable(false);
    EXPECT_FALSE(row.mpCCtrl->IsEnabled());
    EXPECT_FALSE(row.mpCLabel->IsEnabled());
}

}  // namespace

namespace {

// A write-back of an unedited control leaves a value alone that the control
// cannot show exactly.
TEST_F(FormRowTest, UneditedControlsKeepValuesTheyCannotShowExactly) {
    float third = 1.0f / 3.0f;          // "%g" shows 0.333333
    double precise = 0.1;               // the field reads 0.1f
    float between = 0.123f;             // slider positions are hundredths
    double outside = 250.0;             // beyond the slider's end
    int large = 50;                     // beyond the int slider's end
    double pair[2] = {0.123, 0.456};    // dual slider in tenths
    mpForm->mUndoMode = UndoModeDirect;
    mpForm->CombinePointer(TypeFloat, &third, "", true);
    mpForm->CombinePointer(TypeDouble, &precise, "", true);
    mpForm->CombinePointer(TypeFloatSlider, &between, "", true);
    // 0.123 * 100 is 12.3, between two positions. Reading the slider back would give 0.12 or 0.13,
    // so an unedited row must not be read into its variable.
    mpForm->SetRange(-1, 0, 100, 100);
    mpForm->CombinePointer(TypeDoubleSlider, &outside, "", true);
    // The range counts positions: 100 positions at 10 steps per unit end at 10.0, far below the
    // 250.0 in the variable.
    mpForm->SetRange(-1, 0, 100, 10);
    mpForm->CombinePointer(TypeIntSlider, &large, "", true);
    mpForm->SetRange(-1, 0, 10, 1);
    mpForm->mCtrlWidth = 200;
    mpForm->CombinePointer(TypeDualSlider, pair, "", true);
    // At 10 steps per unit the pair would sit at 1.23 and 4.56, so neither end has a whole
    // position.
    mpForm->SetRange(-1, 0, 100, 10);
    Build();
    EXPECT_FALSE(mpForm->AssignBase(-3, true, false));
    // Closing the form writes back by another call, which must leave unedited rows alone just the
    // same.
    mpForm->AssignAllAtClose();
    EXPECT_EQ(third, 1.0f / 3.0f);
    EXPECT_EQ(precise, 0.1);
    EXPECT_EQ(between, 0.123f);
    EXPECT_EQ(outside, 250.0);
    EXPECT_EQ(large, 50);
    EXPECT_EQ(pair[0], 0.123);
    EXPECT_EQ(pair[1], 0.456);

    // Edited, they are written as the control reads them.
    TypeText(mpForm->GetPCwxWindow(0), "0.25");
    // A position is divided by the row's steps: 40 / 100 gives 0.4 here, and 30 / 10 gives 3.0 in
    // the next row.
    Control<wxSlider>(2)->SetValue(40);
    Control<wxSlider>(3)->SetValue(30);
    EXPECT_TRUE(mpForm->AssignBase(-3, true, false));
    EXPECT_EQ(third, 0.25f);
    EXPECT_EQ(between, 0.4f);
    EXPECT_EQ(outside, 3.0);
    // This row was not edited, so its value stays even though the same call wrote to other rows.
    EXPECT_EQ(precise, 0.1);
}

// Widths a form was laid out with are the least a row gets: a label, check
// box, list or button whose text needs more under the toolkit's font grows
// to show it whole, and a wide enough width stays as it was.
TEST_F(FormRowTest, FixedWidthsGrowToTheWholeText) {
    // 20 pixels is too narrow for each of the texts below, so every row added with these widths
    // has to grow.
    mpForm->mLabelWidth = 20;
    mpForm->mCtrlWidth = 20;
    mpForm->mListWidth = 20;
    int index = 0;
    bool flag = true;
    wxString dash = wxS("Orthographic projection");
    wxString choices[2] = {"Alpha blending", "original colours"};
    mpForm->CombinePointerList(TypeList, &index, 2, choices, "Particle Number", true);
    // The group takes in the next two rows, the check box and the list without a label; the static
    // text after them is outside.
    int two = 2;
    mpForm->CombinePointer(TypeBoxSizer, &two, "Spheres and billboards", true);
    mpForm->CombinePointer(TypeBool, &flag, "Antialias(+A)", true);
    mpForm->CombinePointerList(TypeList, &index, 2, choices, wxString(), true);
    mpForm->CombinePointer(TypeStaticText, &dash, wxString(), true);
    mpForm->CombinePointerButton(4711, "Browse the folders", TypeButton, true);
    // Only the row added after this point gets the new widths; the rows above keep the 20 they
    // were added with.
    mpForm->mLabelWidth = 150;
    mpForm->mCtrlWidth = 150;
    mpForm->CombinePointer(TypeBool, &flag, "Wide", true);
    Build();
    std::vector<std::string> cut;
    LayoutChecks::CollectCut(mpFrame, cut);
    // Each cut text becomes a failure of its own without ending the test, so one run names them
    // all.
    for (const std::string& line : cut) ADD_FAILURE() << line;
    // Exactly 150: a width is raised only when the text needs it, and never shrunk to fit a short
    // one.
    EXPECT_EQ(mpForm->mVItems.back().mpCLabel->GetSize().x, 150);
    EXPECT_EQ(Control<wxCheckBox>(static_cast<int>(mpForm->mVItems.size()) - 1)->GetSize().x, 150);
}

}  // namespace
