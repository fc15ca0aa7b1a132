// The form panel: declaring rows and groups, building them, writing edited
// values back in the three undo modes, the hooks raised at each point, the
// routing of control events, visibility and the other panel operations.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CONFITEM/clsCNumber.h"
#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "app/clsCommandIds.h"
#include "app/clsCommandSetValue.h"
#include "app/clsFrameMain.h"
#include "filter/clsCommandFilterValue.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterCtrl.h"
#include "gui/FormTestSupport.h"
#include "gui/clsAtoiTextCtrl.h"
#include "gui/clsButtonEX.h"
#include "gui/clsSliderEX.h"
#include "gui/clsWidgetCommon.h"

using namespace FormTest;

namespace {

// Seventeen significant digits are enough to tell any two doubles apart, so comparing these texts
// is as strict as comparing the values. The ints and floats used here pass through double without
// loss.
std::string Num(double value) { return CNumber_cls::PrintfStd("%.17g", value); }

// A window of a TypeWXPanel row: hands its presses to the form, as such
// windows do.
class ForwardingPanel : public wxPanel {
public:
    explicit ForwardingPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxDefaultPosition,
                                                         wxSize(60, 20)) {
        // Mouse events do not travel to the parent window on their own, so the panel has to hand
        // them on. The form tells such presses apart from others: they raise HookClick, not
        // HookMouse.
        Bind(wxEVT_LEFT_DOWN, &ForwardingPanel::Forward, this);
        Bind(wxEVT_RIGHT_DOWN, &ForwardingPanel::Forward, this);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            // A paint handler in wxWidgets must create a wxPaintDC even when it draws nothing,
            // because that marks the area as painted; without it some platforms keep sending paint
            // events.
            wxPaintDC dc(this);
            ++mPaints;
        });
    }
    int mPaints = 0;

private:
    void Forward(wxMouseEvent& event) { WidgetCommon_cls::SendMouseEvent(GetParent(), event); }
};

std::vector<wxIcon> MakeIcons(int count) {
    std::vector<wxIcon> icons;
    for (int i = 0; i < count; ++i) {
        // The pictures are left undrawn because the tests pick an icon by its position and never
        // look at its pixels.
        wxBitmap bitmap(16, 16);
        wxIcon icon;
        icon.CopyFromBitmap(bitmap);
        icons.push_back(icon);
    }
    return icons;
}

// ---------------------------------------------------------------------------
// A form of every row type, each bound to a variable of its own. The
// numeric variables are settings of a filter (so that UndoModeFilter rows
// find an identifier for them); the bool and the string are plain members.

struct Settings {
    ConfItemINT_cls mInt, mSpin, mIntSlider, mIcon;
    ConfItemUINT_cls mList;
    ConfItemFLOAT_cls mFloat, mFloatSlider;
    ConfItemDOUBLE_cls mDouble, mDoubleSlider;
    ConfItemDOUBLEARRAY_cls mDual;
    bool mBool = false;
    wxString mString = "ab";
    wxString mStatic = "shown";
    ConfItemList_cls mCList;

    // Each Add ties a setting to its header and default text. A default must differ from the value
    // that the row's edit writes later, or the check that the edit changes something fails: the
    // int starts at 3 and is edited to 7.
    Settings() {
        mCList.Add(&mInt, "Int=", "3");
        mCList.Add(&mSpin, "Spin=", "3");
        mCList.Add(&mIntSlider, "IntSlider=", "3");
        mCList.Add(&mIcon, "Icon=", "0");
        mCList.Add(&mList, "List=", "0");
        mCList.Add(&mFloat, "Float=", "1.5");
        mCList.Add(&mFloatSlider, "FloatSlider=", "0.25");
        mCList.Add(&mDouble, "Double=", "0.5");
        mCList.Add(&mDoubleSlider, "DoubleSlider=", "2");
        mCList.Add(&mDual, "Dual=", "1 5");
    }

    // Every variable, as text, in a fixed order.
    std::vector<std::string> Snapshot() const {
        // RowCase::slot counts into this list. The dual slider takes two places, 9 and 10, which
        // puts the bool at 11 and the string at 12. A value inserted in the middle shifts every
        // later slot number in Cases. The static text is left out, since no edit writes it.
        return {Num(mInt.mValue),         Num(mSpin.mValue),   Num(mIntSlider.mValue),
                Num(mIcon.mValue),        Num(mList.mValue),   Num(mFloat.mValue),
                Num(mFloatSlider.mValue), Num(mDouble.mValue), Num(mDoubleSlider.mValue),
                Num(mDual.mValue[0]),     Num(mDual.mValue[1]), mBool ? "1" : "0",
                mString.utf8_string()};
    }
};

struct RowCase {
    const char* name;
    int slot;                   // position of the variable in Settings::Snapshot
    const char* filterCommand;  // command of an UndoModeFilter row; "" writes directly
    int* pRow;                  // the row's index, filled by the declaration
    std::function<void(wxWindow*)> edit;
    // The control is passed in because the result of a dual slider drag depends on the pixels of
    // its thumb and has to be read back from the control. The other cases ignore the argument.
    std::function<std::string(wxWindow*)> expected;  // the variable after the edit
};

class EveryRowTypeTest : public FormFixture, public ::testing::WithParamInterface<int> {
protected:
    void Declare() {
        // The form's defaults must be set before the first CombinePointer, because every row
        // copies them at its declaration. Changing the mode or the update bit afterwards would not
        // reach the rows already declared.
        mpForm->mUndoMode = GetParam();
        mpForm->mpCFilterCtrl = &mFilters;
        mpForm->mUpdateBit = 0x1006;
        mpForm->mLabelWidth = 90;
        // A filter without a pane (so without a panel of its own) that owns
        // the settings.
        FilterBase_cls* filter = mFilters.AddFilter(FILTER_BOOLEAN, -1, nullptr, nullptr, nullptr, nullptr);
        // The filter gets the same setting objects that the rows are bound to. Without this loop a
        // filter row would find no identifier for its variable and write directly, as
        // FilterRowWithoutIdentifierWritesDirectly shows, and the checks for filter commands would
        // fail.
        for (size_t i = 0; i < s.mCList.GetCount(); ++i) {
            ConfItem_cls* item = s.mCList.GetItem(i);
            filter->GetPCData()->mCFilterConfList.Add(item, item->mStrHeader, item->mStrItem);
        }

        rInt = mpForm->CombinePointer(TypeInt, &s.mInt.mValue, "Int", true);
        rSpin = mpForm->CombinePointer(TypeIntSpin, &s.mSpin.mValue, "Spin", true);
        rIntSlider = mpForm->CombinePointer(TypeIntSlider, &s.mIntSlider.mValue, "IntSlider", true);
        // The index -1 means the row declared last, so each SetRange has to follow its own row
        // directly. Here the slider runs from 0 to 20 with one position per unit.
        mpForm->SetRange(-1, 0, 20, 1);
        rFloat = mpForm->CombinePointer(TypeFloat, &s.mFloat.mValue, "Float", true);
        rFloatSlider =
            mpForm->CombinePointer(TypeFloatSlider, &s.mFloatSlider.mValue, "FloatSlider", true);
        // The last argument is the number of slider positions per unit. With 100 of them, position
        // 60 stands for 60 / 100 = 0.6, and the default of 0.25 sits at position 25.
        mpForm->SetRange(-1, 0, 100, 100);
        rDouble = mpForm->CombinePointer(TypeDouble, &s.mDouble.mValue, "Double", true);
        rDoubleSlider =
            mpForm->CombinePointer(TypeDoubleSlider, &s.mDoubleSlider.mValue, "DoubleSlider", true);
        // With ten positions per unit, the page click to position 75 writes 75 / 10 = 7.5.
        mpForm->SetRange(-1, 0, 100, 10);
        // The group takes the next two rows, the check box and the list. A local variable is
        // enough for the count because it is read during the declaration and not afterwards.
        int two = 2;
        rGroup = mpForm->CombinePointer(TypeBoxSizer, &two, "Group", true);
        rBool = mpForm->CombinePointer(TypeBool, &s.mBool, "Bool", true);
        wxString choices[3] = {"a", "b", "c"};
        rList = mpForm->CombinePointerList(TypeList, &s.mList.mValue, 3, choices, "List", true);
        rString = mpForm->CombinePointer(TypeString, &s.mString, "String", true);
        // The dual slider needs more room for its two thumbs than the default of 80. The width is
        // set back two lines further down, because later rows would otherwise copy 200 as well.
        mpForm->mCtrlWidth = 200;
        rDual = mpForm->CombinePointer(TypeDualSlider, s.mDual.mValue, "Dual", true);
        mpForm->SetRange(-1, 0, 100, 10);
        mpForm->mCtrlWidth = 80;
        rIcon = mpForm->CombinePointer(TypeIcon, &s.mIcon.mValue, "Icon", true);
        mpForm->SetRange(-1, 0, 4, 1);
        // The row receives just the address of mIcons. The vector is a fixture member and so lives
        // through the whole test; a local one would leave the row with a dangling pointer as soon
        // as Declare returned.
        mpForm->GetLastItem()->mpVIcon = &mIcons;
        // For a TypeWXPanel row the value pointer is the window itself, not a variable. The window
        // is created beforehand as a child of the form.
        mpPanelWindow = new ForwardingPanel(mpForm);
        rWXPanel = mpForm->CombinePointer(TypeWXPanel, mpPanelWindow, "Panel", true);
        rStatic = mpForm->CombinePointer(TypeStaticText, &s.mStatic, "Static", true);
        rButton = mpForm->CombinePointerButton(4242, "Press", TypeButton, true);
    }

    // Each entry holds a row's name, its slot, its filter command, its index, an edit made through
    // the control, and the expected value. The expectations follow the controls' arithmetic: 0.1
    // typed into the double row is stored as 0.1f widened to double, not as the double 0.1. The
    // icon row expects FilterUINT even though its setting is an int item. The dual slider moves
    // thumb 1, so its slot is 10, not 9.
    std::vector<RowCase> Cases() {
        return {
            {"TypeInt", 0, "FilterINT", &rInt,
             [](wxWindow* c) { TypeAndEnter(c, "7"); }, [](wxWindow*) { return Num(7); }},
            {"TypeIntSpin", 1, "FilterINT", &rSpin,
             [](wxWindow* c) { TypeAndEnter(c, "9"); }, [](wxWindow*) { return Num(9); }},
            {"TypeIntSlider", 2, "FilterINT", &rIntSlider,
             [](wxWindow* c) { DragSlider(c, {5, 6}); }, [](wxWindow*) { return Num(6); }},
            {"TypeIcon", 3, "FilterUINT", &rIcon,
             [](wxWindow* c) { ClickIcon(c, 2); }, [](wxWindow*) { return Num(2); }},
            {"TypeList", 4, "FilterUINT", &rList,
             [](wxWindow* c) { ChooseEntry(c, 2); }, [](wxWindow*) { return Num(2); }},
            {"TypeFloat", 5, "FilterFloat", &rFloat,
             [](wxWindow* c) { TypeAndEnter(c, "2.25"); }, [](wxWindow*) { return Num(2.25); }},
            {"TypeFloatSlider", 6, "FilterFloat", &rFloatSlider,
             [](wxWindow* c) { DragSlider(c, {40, 60}); },
             [](wxWindow*) { return Num(60.0f / 100.0f); }},
            {"TypeDouble", 7, "FilterDouble", &rDouble,
             [](wxWindow* c) { TypeAndEnter(c, "0.1"); },
             [](wxWindow*) { return Num(static_cast<double>(0.1f)); }},
            // Page clicks and the wheel arrive as scroll-changed events only.
            {"TypeDoubleSlider", 8, "FilterDouble", &rDoubleSlider,
             [](wxWindow* c) { PageSlider(c, 75); }, [](wxWindow*) { return Num(7.5); }},
            {"TypeDualSlider", 10, "FilterDouble", &rDual,
             [](wxWindow* c) { DragDualThumb(c, 1, 80); },
             [](wxWindow* c) { return Num(dynamic_cast<DualSlider_cls*>(c)->GetPos(1) / 10.0); }},
            // Bool and text settings of filters have no identifier: written directly.
            {"TypeBool", 11, "", &rBool,
             [](wxWindow* c) { ClickCheckBox(c); }, [](wxWindow*) { return std::string("1"); }},
            {"TypeString", 12, "", &rString,
             [](wxWindow* c) { TypeAndEnter(c, "abc"); },
             [](wxWindow*) { return std::string("abc"); }},
        };
    }

    Settings s;
    FilterCtrl_cls mFilters{nullptr, 0};
    std::vector<wxIcon> mIcons = MakeIcons(4);
    ForwardingPanel* mpPanelWindow = nullptr;
    // Declare fills these row indices. RowCase keeps pointers to them, so inserting a new row in
    // Declare needs no renumbering in Cases.
    int rInt = 0, rSpin = 0, rIntSlider = 0, rFloat = 0, rFloatSlider = 0, rDouble = 0,
        rDoubleSlider = 0, rGroup = 0, rBool = 0, rList = 0, rString = 0, rDual = 0, rIcon = 0,
        rWXPanel = 0, rStatic = 0, rButton = 0;
};

TEST_P(EveryRowTypeTest, EachEditWritesItsVariableThroughTheRowsUndoMode) {
    const int mode = GetParam();
    Declare();
    Build();
    for (const RowCase& rowCase : Cases()) {
        SCOPED_TRACE(rowCase.name);
        wxWindow* control = mpForm->GetPCwxWindow(*rowCase.pRow);
        ASSERT_NE(control, nullptr);
        const std::vector<std::string> before = s.Snapshot();
        // One form serves all the cases and the undo list grows from case to case, so the number
        // of older commands is noted here and those are dropped below before the checks.
        const std::size_t commandsBefore = ValueCommands().size();
        mLog.mCalls.clear();

        rowCase.edit(control);

        std::vector<std::string> after = s.Snapshot();
        // The expectation is worked out after the edit, because the dual slider's case reads the
        // thumb position that the drag really reached.
        const std::string expected = rowCase.expected(control);
        EXPECT_NE(before[rowCase.slot], expected) << "the edit must change the value";
        EXPECT_EQ(after[rowCase.slot], expected);
        // The other slots must keep their text. This catches a row that writes into its neighbour,
        // such as a drag of thumb 1 that also changes the first value of the dual slider.
        for (std::size_t k = 0; k < after.size(); ++k)
            if (static_cast<int>(k) != rowCase.slot) EXPECT_EQ(after[k], before[k]) << "slot " << k;
        // Every write-back raises HookAssign for the row's control and
        // HookAssignItem with the row.
        ASSERT_GE(mLog.Count(HookAssign), 1);
        // A slider writes back at every step of a drag, so there may be several calls. The last
        // one is compared because it belongs to the final value.
        EXPECT_EQ(mLog.Of(HookAssign).back().assignIndex, *rowCase.pRow);
        ASSERT_GE(mLog.Count(HookAssignItem), 1);
        EXPECT_EQ(mLog.Of(HookAssignItem).back().row, mpForm->GetPCItem(*rowCase.pRow));

        std::vector<CommandItem_cls*> commands = ValueCommands();
        commands.erase(commands.begin(), commands.begin() + commandsBefore);
        // Value mode records every row. Filter mode records just the rows whose setting has an
        // identifier, so the bool and string rows leave no command there, and direct mode leaves
        // none at all.
        const bool recorded = mode == UndoModeValue ||
                              (mode == UndoModeFilter && rowCase.filterCommand[0] != '\0');
        if (!recorded) {
            EXPECT_TRUE(commands.empty());
            continue;
        }
        ASSERT_FALSE(commands.empty());
        for (CommandItem_cls* command : commands) {
            EXPECT_EQ(command->mUpdateBit, 0x1006u);
            if (mode == UndoModeValue) {
                EXPECT_NE(dynamic_cast<CommandSetValue_cls*>(command), nullptr);
            } else {
                auto* filterCommand = dynamic_cast<CommandFilterValue_cls*>(command);
                ASSERT_NE(filterCommand, nullptr);
                EXPECT_EQ(filterCommand->mStrName, rowCase.filterCommand);
                EXPECT_TRUE(filterCommand->mStrHeader.StartsWith("Boolean00::"));
                EXPECT_EQ(filterCommand->mpCFilterCtrl, &mFilters);
            }
        }
        // One edit is one undo step: undo restores, redo applies again.
        GCUndoList.UndoCurrent();
        // The whole snapshot is compared, not one slot, so an undo that touched another variable
        // would fail too. A single UndoCurrent must take back all the commands of a drag.
        EXPECT_EQ(s.Snapshot(), before);
        // The redo also leaves the edited value in place, so the next case starts from a state
        // equal to the one just checked.
        GCUndoList.ExecCurrent();
        EXPECT_EQ(s.Snapshot(), after);
    }
}

TEST_P(EveryRowTypeTest, RowsWithoutVariablesReportTheirEvents) {
    int parentClicks = 0;
    Declare();
    Build();
    // Button events are command events and travel up from the form to its parent, so this handler
    // on the frame shows that the form raises its hook without swallowing the event.
    mpFrame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        if (event.GetId() == 4242) ++parentClicks;
    });
    const std::vector<std::string> before = s.Snapshot();

    ClickButton(mpForm->GetPCwxWindow(rButton));
    EXPECT_EQ(parentClicks, 1);
    ASSERT_EQ(mLog.Count(HookButton), 1);
    EXPECT_EQ(mLog.Of(HookButton)[0].eventId, 4242);
    EXPECT_EQ(mpForm->GetItemId(rButton), 4242);

    mLog.mCalls.clear();
    wxMouseEvent down = MouseAt(mpPanelWindow, wxEVT_LEFT_DOWN, 3, 3, true);
    mpPanelWindow->HandleWindowEvent(down);
    Settle();
    // The press reaches the form through ForwardingPanel. For a TypeWXPanel row it counts as a
    // click on the row and must not be reported a second time as a mouse event of the form.
    EXPECT_EQ(mLog.Count(HookClick), 1);
    EXPECT_EQ(mLog.Count(HookMouse), 0);

    // A static text shows its value as it was at the build.
    s.mStatic = "changed";
    mpForm->UpdateValues(-3);
    EXPECT_EQ(Control<wxStaticText>(rStatic)->GetLabel(), "shown");
    EXPECT_EQ(s.Snapshot(), before);
    EXPECT_EQ(ValueCommands().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryRowTypeTest,
                         ::testing::Values(UndoModeDirect, UndoModeValue, UndoModeFilter),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The returned text becomes part of the test's name, and googletest
                             // requires these names to be unique. A fourth undo mode would need a
                             // case of its own here, because the default already gives "Filter".
                             switch (info.param) {
                             case UndoModeDirect: return std::string("Direct");
                             case UndoModeValue: return std::string("Value");
                             default: return std::string("Filter");
                             }
                         });

// ---------------------------------------------------------------------------
// Declaring rows

using FormPanelTest = FormFixture;

TEST_F(FormPanelTest, DefaultsAndConstruction) {
    EXPECT_EQ(mpForm->mLabelWidth, 40);
    EXPECT_EQ(mpForm->mCtrlWidth, 80);
    EXPECT_EQ(mpForm->mListWidth, 90);
    EXPECT_EQ(mpForm->mPaddingWidth, 255);
    EXPECT_EQ(mpForm->mUpdateBit, 0);
    EXPECT_EQ(mpForm->mUndoMode, UndoModeValue);
    EXPECT_EQ(mpForm->mpCFilterCtrl, nullptr);
    EXPECT_TRUE(mpForm->mbPanelOpen);
    EXPECT_EQ(mpForm->mpParent, mpFrame);
    EXPECT_EQ(mpForm->GetParent(), mpFrame);
    EXPECT_EQ(mpForm->GetBackgroundColour(), wxColour(191, 216, 216));
    EXPECT_TRUE(mpForm->HasFlag(wxTAB_TRAVERSAL));
    // The slot is stored as a void**, which is why the comparison needs the cast. The second form
    // below checks that the constructor fills the pointer its slot refers to.
    EXPECT_EQ(mpForm->mppOwnerSlot, reinterpret_cast<void**>(&mpForm));

    // The constructor stores the form in its slot too.
    MultiInputPanel_cls* slot = nullptr;
    auto* second = new MultiInputPanel_cls(&slot, mpFrame);
    EXPECT_EQ(slot, second);
}

TEST_F(FormPanelTest, RowsCopyTheDefaultsCurrentAtTheirDeclaration) {
    int a = 0, b = 0;
    FilterCtrl_cls filters(nullptr, 1);
    mpForm->mUpdateBit = 0x82;
    mpForm->mLabelWidth = 70;
    EXPECT_EQ(mpForm->CombinePointer(TypeInt, &a, "A", true), 0);
    // From here on the defaults change between two declarations. The first row has to keep value
    // mode, width 80 and no filter list, while the second takes filter mode, width -1 and the
    // list.
    mpForm->mUndoMode = UndoModeFilter;
    mpForm->mpCFilterCtrl = &filters;
    mpForm->mCtrlWidth = -1;
    EXPECT_EQ(mpForm->CombinePointer(TypeInt, &b, "B", false), 1);

    const InputItem_cls& first = mpForm->mVItems[0];
    EXPECT_EQ(first.mUpdateBit, 0x82);
    EXPECT_EQ(first.mLabelWidth, 70);
    EXPECT_EQ(first.mCtrlWidth, 80);
    EXPECT_EQ(first.mUndoMode, UndoModeValue);
    EXPECT_EQ(first.mpCFilterCtrl, nullptr);
    EXPECT_TRUE(first.mbEnable);
    const InputItem_cls& second = mpForm->mVItems[1];
    EXPECT_EQ(second.mCtrlWidth, -1);
    EXPECT_EQ(second.mUndoMode, UndoModeFilter);
    EXPECT_EQ(second.mpCFilterCtrl, &filters);
    EXPECT_FALSE(second.mbEnable);
    EXPECT_EQ(second.mpValue, &b);
    EXPECT_EQ(second.mStrLabel, "B");
}

TEST_F(FormPanelTest, GroupRowTakesTheCountOnceAndPlacesThatManyRows) {
    int count = 3;
    int v[4] = {};
    bool flag = false;
    // The count of 3 covers rows 1 to 3, whatever their types. Row 4 comes after the group is
    // full, so it stands on a line of its own.
    const int group = mpForm->CombinePointer(TypeBoxSizer, &count, "Group", true);
    mpForm->CombinePointer(TypeInt, &v[0], "", true);
    mpForm->CombinePointer(TypeBool, &flag, "Flag", true);
    count = 5;  // read at the declaration only
    mpForm->CombinePointer(TypeFloat, &v[1], "", true);
    mpForm->CombinePointer(TypeInt, &v[2], "Outside", true);
    Build();

    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(mpForm->mVItems[i].mbInGroup) << i;
        EXPECT_EQ(mpForm->mVItems[i].mGroupIndex, group);
    }
    EXPECT_FALSE(mpForm->mVItems[4].mbInGroup);
    wxBoxSizer* line = mpForm->mVItems[group].GetPCGroupSizer();
    ASSERT_NE(line, nullptr);
    // A group row has no control, just a label and the sizer of its line. Code that asks for a
    // row's window must therefore be ready for null.
    EXPECT_EQ(mpForm->GetPCwxWindow(group), nullptr);
    EXPECT_NE(line->GetItem(mpForm->mVItems[group].mpCLabel), nullptr);
    for (int i = 1; i <= 3; ++i) EXPECT_NE(line->GetItem(mpForm->GetPCwxWindow(i)), nullptr) << i;
    EXPECT_EQ(line->GetItem(mpForm->GetPCwxWindow(4)), nullptr);
    // Rows in a group show no label of their own; a check box carries it.
    EXPECT_EQ(mpForm->mVItems[2].mpCLabel, nullptr);
    EXPECT_EQ(Control<wxCheckBox>(2)->GetLabel(), "Flag");
    EXPECT_NE(mpForm->mVItems[4].mpCLabel, nullptr);
    // With no control to ask, the group row's id is that of its label.
    EXPECT_EQ(mpForm->GetItemId(group), mpForm->mVItems[group].mpCLabel->GetId());
}

TEST_F(FormPanelTest, ListInsideGroupGetsTheListWidth) {
    int count = 2, a = 0, b = 0, c = 0;
    wxString choices[2] = {"x", "y"};
    mpForm->CombinePointer(TypeBoxSizer, &count, "G", true);
    mpForm->CombinePointerList(TypeList, &a, 2, choices, "", true);
    mpForm->CombinePointer(TypeInt, &b, "", true);
    mpForm->CombinePointerList(TypeList, &c, 2, choices, "Alone", true);
    // The list in the group takes mListWidth, 90. The int row in the same group and the list
    // outside it both take mCtrlWidth, 80, so it needs both the type and the group to get the list
    // width.
    EXPECT_EQ(mpForm->mVItems[1].mCtrlWidth, 90);
    EXPECT_EQ(mpForm->mVItems[2].mCtrlWidth, 80);
    EXPECT_EQ(mpForm->mVItems[3].mCtrlWidth, 80);
}

TEST_F(FormPanelTest, SetInputAndSliderMakesAGroupOfFieldAndSlider) {
    float value = 0.5f;
    int later = 0;
    // The last two arguments are the widths of the field and the slider, and -2 means the form's
    // current width. The 60 given for the field becomes that current width, so the slider and the
    // later row get 60 as well.
    const int group = mpForm->SetInputAndSlider(TypeFloat, &value, "Size", 60, -2);
    mpForm->CombinePointer(TypeInt, &later, "Later", true);
    ASSERT_EQ(group, 0);
    ASSERT_EQ(mpForm->GetItemCount(), 4);
    EXPECT_EQ(mpForm->mVItems[0].mType, TypeBoxSizer);
    EXPECT_EQ(mpForm->mVItems[0].mStrLabel, "Size");
    EXPECT_EQ(mpForm->mVItems[1].mType, TypeFloat);
    EXPECT_EQ(mpForm->mVItems[2].mType, TypeFloatSlider);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(mpForm->mVItems[i].mpValue, &value);
        EXPECT_TRUE(mpForm->mVItems[i].mStrLabel.empty());
        EXPECT_TRUE(mpForm->mVItems[i].mbInGroup);
        EXPECT_EQ(mpForm->mVItems[i].mCtrlWidth, 60);
    }
    EXPECT_EQ(mpForm->mVItems[3].mCtrlWidth, 60);
    EXPECT_FALSE(mpForm->mVItems[3].mbInGroup);
    EXPECT_EQ(mpForm->mCtrlWidth, 60);

    struct Pair { int type; int slider; };
    for (Pair pair : {Pair{TypeInt, TypeIntSlider}, Pair{TypeIntSpin, TypeIntSlider},
                      Pair{TypeDouble, TypeDoubleSlider}}) {
        // The call adds three rows: the group at n, the field at n + 1 and the slider at n + 2.
        // The int is also bound to double rows here, which works because this test never builds
        // the form or reads through them.
        int n = mpForm->SetInputAndSlider(pair.type, &later, "x", -2, 120);
        EXPECT_EQ(mpForm->mVItems[n + 1].mType, pair.type);
        EXPECT_EQ(mpForm->mVItems[n + 1].mCtrlWidth, 60);
        EXPECT_EQ(mpForm->mVItems[n + 2].mType, pair.slider);
        EXPECT_EQ(mpForm->mVItems[n + 2].mCtrlWidth, 120);
        // The slider's width of 120 would otherwise be the current width for the next pair, whose
        // field asks for the current one with -2 and is expected to be 60.
        mpForm->mCtrlWidth = 60;
    }
    const int before = mpForm->GetItemCount();
    // A type without a matching slider gives -1, and no row may be left behind. A group row added
    // before the refusal would swallow the next two rows.
    EXPECT_EQ(mpForm->SetInputAndSlider(TypeBool, &later, "no", -2, -2), -1);
    EXPECT_EQ(mpForm->GetItemCount(), before);
}

TEST_F(FormPanelTest, SetRangeAddressesRowsFromTheEnd) {
    int v[4] = {};
    for (int i = 0; i < 4; ++i) mpForm->CombinePointer(TypeInt, &v[i], "", true);
    struct Case { int index; std::vector<int> rows; };
    // With four rows, -1 addresses row 3 and -2 row 2, while -5 addresses rows 2 and 3 together,
    // the field and slider of a pair declared last. Zero and above name a row directly.
    for (const Case& c : {Case{-1, {3}}, Case{-2, {2}}, Case{-5, {2, 3}}, Case{0, {0}}}) {
        // All rows are put back before each case, so a range left over from the case before cannot
        // pass for one set by this case.
        for (InputItem_cls& row : mpForm->mVItems) row.SetRange(0, 0, 1);
        mpForm->SetRange(c.index, 1, 10, 100);
        for (int i = 0; i < 4; ++i) {
            const bool set = std::find(c.rows.begin(), c.rows.end(), i) != c.rows.end();
            EXPECT_EQ(mpForm->mVItems[i].mMax, set ? 10.0 : 0.0) << c.index << " row " << i;
            EXPECT_EQ(mpForm->mVItems[i].mSteps, set ? 100 : 1) << c.index << " row " << i;
        }
    }
}

TEST_F(FormPanelTest, ButtonRowsTakeTheirIdAndNoVariable) {
    // With -1 the toolkit picks the id when the button is created, so GetItemId is compared with
    // the built control. The id 5555 is given and has to come through unchanged.
    const int row = mpForm->CombinePointerButton(-1, "Go", TypeButton, true);
    const int fixed = mpForm->CombinePointerButton(5555, "Fixed", TypeButton, true);
    EXPECT_EQ(mpForm->mVItems[row].mType, TypeButton);
    EXPECT_EQ(mpForm->mVItems[row].mpValue, nullptr);
    Build();
    auto* button = Control<wxButton>(row);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel(), "Go");
    EXPECT_EQ(mpForm->GetItemId(row), button->GetId());
    EXPECT_EQ(mpForm->GetItemId(fixed), 5555);
    EXPECT_EQ(mpForm->mVItems[row].mpCLabel, nullptr);
}

// ---------------------------------------------------------------------------
// Building

TEST_F(FormPanelTest, FinishSettingBuildsOnceIntoTheOuterSizer) {
    int a = 1;
    mpForm->CombinePointer(TypeInt, &a, "A", true);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    // The call builds the rows and adds the form to the outer sizer. The frame takes that sizer on
    // the next line and from then on owns it.
    mpForm->FinishSetting(outer);
    mpFrame->SetSizer(outer);
    EXPECT_NE(outer->GetItem(mpForm), nullptr);
    EXPECT_EQ(mpForm->GetSizer(), mpForm->mpCSizer);
    ASSERT_NE(mpForm->mpPaddingItem, nullptr);
    EXPECT_EQ(mpForm->mpPaddingItem->GetMinSize().GetWidth(), 255);
    wxWindow* first = mpForm->GetPCwxWindow(0);
    // The first control and the number of child windows are noted so that the second build below
    // can be seen to create nothing.
    const std::size_t children = mpForm->GetChildren().size();

    // A second build and rows declared after the build build nothing; the
    // panel stays in its sizer once.
    int b = 2;
    mpForm->CombinePointer(TypeInt, &b, "B", true);
    mpForm->MakeGeometry();
    mpForm->FinishSetting(outer);
    EXPECT_EQ(outer->GetItemCount(), 1u);
    EXPECT_EQ(mpForm->GetPCwxWindow(0), first);
    EXPECT_EQ(mpForm->GetPCwxWindow(1), nullptr);
    EXPECT_EQ(mpForm->GetChildren().size(), children);
    // The late row has a variable but no control. Refreshing and writing back the whole form must
    // pass over it instead of using a null window.
    mpForm->UpdateValues(-3);
    EXPECT_FALSE(mpForm->AssignBase(-3, true, false));
}

TEST_F(FormPanelTest, UnknownTypeCodeBuildsNothingAndIsNeverRead) {
    int v = 4;
    // No control belongs to type code 11. The row still takes an index, so the rows after it would
    // keep their numbers, but it has nothing to show or to read.
    const int row = mpForm->CombinePointer(11, &v, "Odd", true);
    Build();
    EXPECT_EQ(mpForm->GetPCwxWindow(row), nullptr);
    mLog.mCalls.clear();
    // Neither hook is raised, since the row has no control to read a value from, and the variable
    // stays 4.
    EXPECT_FALSE(mpForm->AssignBase(-3, true, false));
    EXPECT_TRUE(mLog.mCalls.empty());
    mpForm->UpdateValues(row);
    EXPECT_EQ(v, 4);
}

TEST_F(FormPanelTest, EmptyFormBuildsAndRefreshes) {
    Build();
    mpForm->UpdateValues(-3);
    // Even with always set switched on, a form without rows has nothing to write, so the call
    // returns false and raises no hook.
    EXPECT_FALSE(mpForm->AssignBase(-3, true, true));
    EXPECT_TRUE(mLog.mCalls.empty());
}

TEST_F(FormPanelTest, RightAlignedRowKeepsItsWidth) {
    int a = 0, b = 0;
    mpForm->CombinePointer(TypeInt, &a, "Right", true);
    // The alignment is changed after the declaration and before Build, because the sizer flags are
    // worked out when the row is placed. Set after the build, it would come too late for these
    // checks.
    mpForm->GetLastItem()->mAlign = 1;
    mpForm->CombinePointer(TypeInt, &b, "Left", true);
    Build();
    // The cast picks the overload that takes an index. A bare 0 could also be read as a null
    // window or sizer pointer, which makes the call ambiguous.
    wxSizerItem* right = mpForm->mpCSizer->GetItem(static_cast<size_t>(0));
    wxSizerItem* left = mpForm->mpCSizer->GetItem(static_cast<size_t>(1));
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(right->GetFlag() & wxALIGN_RIGHT);
    EXPECT_FALSE(right->GetFlag() & wxEXPAND);
    EXPECT_TRUE(left->GetFlag() & wxEXPAND);
}

// ---------------------------------------------------------------------------
// Writing back and hooks

TEST_F(FormPanelTest, WholeFormWriteBackWithoutChangesRaisesNothing) {
    int a = 1;
    float f = 2.0f;
    mpForm->CombinePointer(TypeInt, &a, "A", true);
    mpForm->CombinePointer(TypeFloat, &f, "F", true);
    Build();
    mLog.mCalls.clear();
    // The index -3 stands for the whole form, and there an unchanged row is passed over in
    // silence. A row named by its index raises HookAssignItem even when its value did not change,
    // as the second half shows with key 2.
    EXPECT_FALSE(mpForm->AssignBase(-3, true, false));
    EXPECT_TRUE(mLog.mCalls.empty());
    // One unchanged row: HookAssignItem only.
    EXPECT_FALSE(mpForm->AssignBase(1, true, false));
    EXPECT_EQ(mLog.Keys(), "2");
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
}

TEST_F(FormPanelTest, WholeFormWriteBackPassesMinusThree) {
    int a = 1, b = 2;
    mpForm->CombinePointer(TypeInt, &a, "A", true);
    mpForm->CombinePointer(TypeInt, &b, "B", true);
    Build();
    // The text is typed but not committed with Enter, so both variables still hold their old
    // values until AssignBase reads the fields.
    TypeText(mpForm->GetPCwxWindow(0), "5");
    TypeText(mpForm->GetPCwxWindow(1), "6");
    mLog.mCalls.clear();
    EXPECT_TRUE(mpForm->AssignBase(-3, true, false));
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 6);
    ASSERT_EQ(mLog.Count(HookAssign), 2);
    // In a whole-form write the hook receives -3 and not the row's index. A hook that needs to
    // know the row cannot learn it from this number.
    for (const HookCall& call : mLog.Of(HookAssign)) EXPECT_EQ(call.assignIndex, -3);
    EXPECT_EQ(mLog.Count(HookAssignItem), 0);
    // always set raises HookAssign for every row with a variable.
    mLog.mCalls.clear();
    // Nothing was typed since the last call, so the two HookAssign calls come from the always-set
    // argument alone.
    mpForm->AssignBase(-3, false, true);
    EXPECT_EQ(mLog.Count(HookAssign), 2);
}

TEST_F(FormPanelTest, RowWithoutVariableRaisesOnlyAssignItem) {
    const int button = mpForm->CombinePointerButton(-1, "B", TypeButton, true);
    Build();
    mLog.mCalls.clear();
    // HookAssign reports a written variable, so a button does not raise it even with always set.
    // HookAssignItem goes with the row itself and is still raised.
    EXPECT_FALSE(mpForm->AssignBase(button, true, true));
    EXPECT_EQ(mLog.Keys(), "2");
}

TEST_F(FormPanelTest, EnterInTextFieldOfPairWritesOnceAndMovesTheSlider) {
    float value = 0.25f;
    mpForm->SetInputAndSlider(TypeFloat, &value, "Size", 60, 120);
    // The index -1 reaches just the slider, which is the last row of the pair. With 100 positions
    // per unit the value 0.25 stands at 25, and the typed 0.5 moves the slider to 50.
    mpForm->SetRange(-1, 0, 100, 100);
    Build();
    auto* slider = Control<SliderFloat_cls>(2);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetValue(), 25);
    mLog.mCalls.clear();

    TypeAndEnter(mpForm->GetPCwxWindow(1), "0.5");
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(slider->GetValue(), 50);
    // The key 8 is HookAssign and 2 is HookAssignItem, each raised once. Moving the slider to
    // match must not count as a second write, or the keys would repeat and there might be two undo
    // steps.
    EXPECT_EQ(mLog.Keys(), "8 2");
    EXPECT_EQ(mLog.Of(HookAssign)[0].assignIndex, 1);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(FormPanelTest, SliderWriteRefreshesTheFieldOfThePair) {
    int value = 3;
    mpForm->SetInputAndSlider(TypeInt, &value, "Count", 60, 120);
    // The index -5 covers the field and the slider. With -1 the field would get no range, and the
    // check on its maximum of 10 below would fail.
    mpForm->SetRange(-5, 0, 10, 1);
    Build();
    DragSlider(mpForm->GetPCwxWindow(2), {7});
    EXPECT_EQ(value, 7);
    EXPECT_EQ(Control<AtoiTextCtrl_cls>(1)->GetValue(), 7);
    // The range also clamps the text field.
    EXPECT_EQ(Control<AtoiTextCtrl_cls>(1)->GetRangeMax(), 10);
}

TEST_F(FormPanelTest, DragOverTenPositionsIsOneUndoStepAndOneFinalHook) {
    int value = 0;
    int finalCalls = 0;
    mpForm->CombinePointer(TypeIntSlider, &value, "Drag", true);
    mpForm->SetRange(-1, 0, 20, 1);
    Build();
    // The argument true registers the hook for the final value only: it skips the ten steps of the
    // drag and runs once at the release. The fixture's log has no such limit and sees all eleven
    // calls.
    mpForm->SetFuncHook([](void* owner, void*) { ++*static_cast<int*>(owner); }, HookAssign, 0,
                        true, &finalCalls, nullptr);
    mLog.mCalls.clear();

    DragSlider(mpForm->GetPCwxWindow(0), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(value, 10);
    // Each position adds a command of its own, but the ten are held in one undo block and count as
    // a single step. A depth of 0 shows that the block was closed at the release.
    EXPECT_EQ(ValueCommands().size(), 10u);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    EXPECT_EQ(finalCalls, 1);
    EXPECT_EQ(mLog.Count(HookAssign), 11);   // ten tracks and the release
    EXPECT_EQ(mLog.Count(HookAssignItem), 11);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(value, 0);
}

TEST_F(FormPanelTest, PageClickAndWheelWriteTheRowOnce) {
    double value = 1.0;
    mpForm->CombinePointer(TypeDoubleSlider, &value, "Page", true);
    mpForm->SetRange(-1, 0, 100, 10);
    Build();
    mLog.mCalls.clear();
    // Unlike a drag, this produces no track or release events, just the scroll-changed event, so
    // the row must also be written there. Position 40 at ten per unit gives 4.0.
    PageSlider(mpForm->GetPCwxWindow(0), 40);
    EXPECT_EQ(value, 4.0);
    EXPECT_EQ(mLog.Keys(), "8 2");
    EXPECT_EQ(UndoSteps(), 1);
    // Another scroll-changed without a move writes nothing and raises nothing.
    mLog.mCalls.clear();
    SendScroll(Control<wxSlider>(0), wxEVT_SCROLL_CHANGED);
    Settle();
    EXPECT_TRUE(mLog.mCalls.empty());
}

TEST_F(FormPanelTest, CheckBoxAndListHooks) {
    bool flag = false;
    int index = 1;
    wxString choices[3] = {"a", "b", "c"};
    mpForm->CombinePointer(TypeBool, &flag, "Flag", true);
    mpForm->CombinePointerList(TypeList, &index, 3, choices, "List", true);
    Build();
    // The ids are read after Build because the controls do not exist before it.
    const int boxId = mpForm->GetItemId(0), listId = mpForm->GetItemId(1);

    ClickCheckBox(mpForm->GetPCwxWindow(0));
    EXPECT_TRUE(flag);
    EXPECT_EQ(mLog.Count(HookCheckBox), 1);
    EXPECT_EQ(mLog.Of(HookCheckBox)[0].eventId, boxId);

    // A click event whose state equals the variable raises no HookCheckBox.
    mLog.mCalls.clear();
    // The variable was written by the click above, so this hand-made event brings no new state.
    // The form still treats the row as handled and raises HookAssignItem, but not HookCheckBox.
    wxCommandEvent same(wxEVT_CHECKBOX, boxId);
    same.SetEventObject(mpForm->GetPCwxWindow(0));
    mpForm->GetPCwxWindow(0)->HandleWindowEvent(same);
    EXPECT_EQ(mLog.Count(HookCheckBox), 0);
    EXPECT_EQ(mLog.Count(HookAssignItem), 1);

    mLog.mCalls.clear();
    ChooseEntry(mpForm->GetPCwxWindow(1), 2);
    EXPECT_EQ(index, 2);
    // The keys 8 and 2 come first, so the variable is already written when the combo box hooks
    // run, and such a hook can read the new choice from it.
    EXPECT_EQ(mLog.Keys(), "8 2 5 0");
    EXPECT_EQ(mLog.Of(HookComboBox)[0].eventId, listId);

    mLog.mCalls.clear();
    // Choosing the entry that is already selected still raises HookComboBox. Code that should run
    // on a real change has to use HookComboBoxChanged.
    ChooseEntry(mpForm->GetPCwxWindow(1), 2);
    EXPECT_EQ(mLog.Count(HookComboBoxChanged), 0);
    EXPECT_EQ(mLog.Count(HookComboBox), 1);
}

TEST_F(FormPanelTest, ControlEventsGoOnToTheWindowHoldingTheForm) {
    bool flag = false;
    int index = 0;
    int slider = 0;
    wxString choices[2] = {"a", "b"};
    mpForm->CombinePointer(TypeBool, &flag, "Flag", true);
    mpForm->CombinePointerList(TypeList, &index, 2, choices, "List", true);
    mpForm->CombinePointer(TypeIntSlider, &slider, "S", true);
    mpForm->SetRange(-1, 0, 10, 1);
    Build();
    int checks = 0, combos = 0, tracks = 0, releases = 0;
    // The handlers sit on the frame, the form's parent. They are reached just once per action if
    // the form lets each event travel on after handling it and does not send a copy as well. The
    // drag to the one position 3 gives one track and one release.
    mpFrame->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent&) { ++checks; });
    mpFrame->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent&) { ++combos; });
    mpFrame->Bind(wxEVT_SCROLL_THUMBTRACK, [&](wxScrollEvent&) { ++tracks; });
    mpFrame->Bind(wxEVT_SCROLL_THUMBRELEASE, [&](wxScrollEvent&) { ++releases; });
    ClickCheckBox(mpForm->GetPCwxWindow(0));
    ChooseEntry(mpForm->GetPCwxWindow(1), 1);
    DragSlider(mpForm->GetPCwxWindow(2), {3});
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(combos, 1);
    EXPECT_EQ(tracks, 1);
    EXPECT_EQ(releases, 1);
}

TEST_F(FormPanelTest, ButtonHooksById) {
    mpForm->CombinePointerButton(42, "Forty-two", TypeButton, true);
    mpForm->CombinePointerButton(43, "Other", TypeButton, true);
    // Build(false) registers no log hooks, so the hooks set below are the only ones to answer.
    Build(false);
    std::vector<std::string> calls;
    using Calls = std::vector<std::string>;
    // The id -1 answers any button, and 42 that button alone. Both run for button 42, in the order
    // in which they were registered, while button 43 reaches only the first.
    mpForm->mpCHookCtrl->SetFuncHook(
        [](void* owner, void*) { static_cast<Calls*>(owner)->push_back("any"); }, HookButton, -1,
        false, &calls, nullptr);
    mpForm->mpCHookCtrl->SetFuncHook(
        [](void* owner, void*) { static_cast<Calls*>(owner)->push_back("42"); }, HookButton, 42,
        false, &calls, nullptr);
    ClickButton(mpForm->GetPCwxWindow(0));
    EXPECT_EQ(calls, (Calls{"any", "42"}));
    calls.clear();
    ClickButton(mpForm->GetPCwxWindow(1));
    EXPECT_EQ(calls, (Calls{"any"}));
}

TEST_F(FormPanelTest, HookOwnerAndDataDefaults) {
    int a = 0;
    int data = 7;
    mpForm->CombinePointer(TypeInt, &a, "A", true);
    Build(false);
    struct Seen { void* owner = nullptr; void* argument = nullptr; int calls = 0; };
    // The hooks are plain function pointers and cannot capture locals, so the results go into
    // statics. They are reset on the next line because statics keep their values between runs.
    static Seen withoutOwner, withData, show;
    withoutOwner = withData = show = Seen{};
    mpForm->SetFuncHook(
        [](void* owner, void* argument) { withoutOwner = {owner, argument, withoutOwner.calls + 1}; },
        HookAssignItem, -1);
    mpForm->SetFuncHook(
        [](void* owner, void* argument) { withData = {owner, argument, withData.calls + 1}; },
        HookAssignItem, 0, false, &a, &data);
    mpForm->SetFuncHook([](void* owner, void* argument) { show = {owner, argument, 1}; },
                        HookShow, -1);
    // The first hook was given neither owner nor data, so it gets the form as owner and the
    // written row as argument. Where both were given, as in the last registration below, they are
    // passed through unchanged.
    mpForm->AssignBase(0, true, false);
    EXPECT_EQ(withoutOwner.owner, static_cast<void*>(mpForm));
    EXPECT_EQ(withoutOwner.argument, static_cast<void*>(mpForm->GetPCItem(0)));
    // The row hook listens to the row's control id; HookAssignItem is raised
    // with id -1, which only "any" registrations answer.
    EXPECT_EQ(withData.calls, 0);
    mpForm->mpCHookCtrl->SetFuncHook(
        [](void* owner, void* argument) { withData = {owner, argument, withData.calls + 1}; },
        HookAssignItem, -1, false, &a, &data);
    mpForm->AssignBase(0, true, false);
    EXPECT_EQ(withData.owner, static_cast<void*>(&a));
    EXPECT_EQ(withData.argument, static_cast<void*>(&data));
    // Writing a row back has nothing to do with showing one, so HookShow stays silent even though
    // its registration answers any id.
    EXPECT_EQ(show.calls, 0);
}

TEST_F(FormPanelTest, HookForUnbuiltRowIsNotRegistered) {
    int a = 0;
    mpForm->CombinePointer(TypeInt, &a, "A", true);
    const std::size_t before = mpForm->mpCHookCtrl->GetHookCount();
    // A hook for a row is stored under the id of the row's control, which does not exist before
    // Build. Both calls must therefore register nothing: row 0 has no control yet, and row 9 does
    // not exist. Callers have to set row hooks after the build.
    mpForm->SetFuncHook([](void*, void*) {}, HookAssign, 0);
    mpForm->SetFuncHook([](void*, void*) {}, HookAssign, 9);
    EXPECT_EQ(mpForm->mpCHookCtrl->GetHookCount(), before);
    Build(false);
    mpForm->SetFuncHook([](void*, void*) {}, HookAssign, 0);
    ASSERT_EQ(mpForm->mpCHookCtrl->GetHookCount(), before + 1);
    EXPECT_EQ(mpForm->mpCHookCtrl->GetHook(before).mId, mpForm->GetItemId(0));
    // The cast selects the overload that takes a window. A null window registers the hook under
    // -1, the id that answers any control, and is not refused like an unbuilt row.
    mpForm->SetFuncHook([](void*, void*) {}, HookAssign, static_cast<wxWindow*>(nullptr));
    EXPECT_EQ(mpForm->mpCHookCtrl->GetHook(before + 1).mId, -1);
    mpForm->SetFuncHook([](void*, void*) {}, HookAssign, mpForm->GetPCwxWindow(0));
    EXPECT_EQ(mpForm->mpCHookCtrl->GetHook(before + 2).mId, mpForm->GetItemId(0));
}

TEST_F(FormPanelTest, MouseOnPanelAndForwardedByLabelRaiseHookMouse) {
    int a = 0;
    mpForm->CombinePointer(TypeInt, &a, "Label", true);
    Build();
    mLog.mCalls.clear();
    wxMouseEvent onPanel = MouseAt(mpForm, wxEVT_MOTION, 2, 2, false);
    mpForm->HandleWindowEvent(onPanel);
    EXPECT_EQ(mLog.Keys(), "1");
    // The event's id tells a hook where the mouse was: the form's own id here, and the label's id
    // for the press that the label forwards below.
    EXPECT_EQ(mLog.Of(HookMouse)[0].eventId, mpForm->GetId());

    mLog.mCalls.clear();
    wxStaticTextEX* label = mpForm->mVItems[0].mpCLabel;
    ASSERT_NE(label, nullptr);
    wxMouseEvent press = MouseAt(label, wxEVT_LEFT_DOWN, 1, 1, true);
    label->HandleWindowEvent(press);
    Settle();
    EXPECT_EQ(mLog.Keys(), "1");
    EXPECT_EQ(mLog.Of(HookMouse)[0].eventId, label->GetId());
}

// Ctrl+Shift+S on the form reaches the shortcut table through command 6034.
TEST_F(FormPanelTest, KeyOnPanelStoresTheShortcutAndQueuesTheCommand) {
    // The shortcut command goes to the main frame, so one has to exist for this test. Its handler
    // just collects the ids it receives.
    auto* mainFrame = new FrameMain_cls("main", nullptr, 0, 0, 100, 80);
    std::vector<int> ids;
    mainFrame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { ids.push_back(event.GetId()); });
    GShortcutModifier = 0;
    GShortcutKeycode = 0;

    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'S';
    key.m_controlDown = true;
    key.m_shiftDown = true;
    key.SetEventObject(mpForm);
    key.SetId(mpForm->GetId());
    mpForm->HandleWindowEvent(key);
    // The next test shows that Alt alone gives 1, so Ctrl and Shift share the remaining bits and
    // add up to 6. The globals are read with load because they are atomic.
    EXPECT_EQ(GShortcutModifier.load(), 6);
    EXPECT_EQ(GShortcutKeycode.load(), 'S');
    EXPECT_TRUE(ids.empty()) << "queued, not sent";
    Settle();
    EXPECT_EQ(ids, std::vector<int>{ID_SHORTCUT});

    // A modifier pressed alone is no shortcut and queues nothing.
    ids.clear();
    for (int modifierKey : {WXK_SHIFT, WXK_CONTROL, WXK_ALT}) {
        wxKeyEvent alone(wxEVT_KEY_DOWN);
        alone.m_keyCode = modifierKey;
        alone.SetEventObject(mpForm);
        mpForm->HandleWindowEvent(alone);
    }
    Settle();
    EXPECT_TRUE(ids.empty());
    // A modifier pressed alone must also leave the stored shortcut as it was, so the key code is
    // still the 'S' from the first half.
    EXPECT_EQ(GShortcutKeycode.load(), 'S');

    mainFrame->Destroy();
    // Destroy deletes the frame later, while events are processed. Waiting for the global pointer
    // to become null keeps the following tests from finding a main frame that is about to vanish.
    EXPECT_TRUE(TestSupport::PumpUntil([] { return GpCMainFrameCLS.load() == nullptr; }));
}

TEST_F(FormPanelTest, KeyOnButtonReachesTheForm) {
    mpForm->CombinePointerButton(-1, "Key", TypeButton, true);
    Build(false);
    GShortcutKeycode = 0;
    GShortcutModifier = 0;
    wxWindow* button = mpForm->GetPCwxWindow(0);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'Q';
    key.m_altDown = true;
    key.SetEventObject(button);
    key.SetId(button->GetId());
    // The event is sent to the button and not to the form. Key events do not travel to the parent
    // on their own, so the stored code shows that the button forwards them.
    button->HandleWindowEvent(key);
    Settle();
    EXPECT_EQ(GShortcutKeycode.load(), 'Q');
    EXPECT_EQ(GShortcutModifier.load(), 1);
}

// ---------------------------------------------------------------------------
// Visibility and other operations

TEST_F(FormPanelTest, HidingAGroupHidesItsLabelAndRowsOnly) {
    int count = 2, a = 0, b = 0, c = 0;
    mpForm->CombinePointer(TypeBoxSizer, &count, "Group", true);
    mpForm->CombinePointer(TypeInt, &a, "", true);
    mpForm->CombinePointer(TypeInt, &b, "", true);
    mpForm->CombinePointer(TypeInt, &c, "Other", true);
    Build();
    // Hiding the group row takes rows 1 and 2 along, though each is a row of its own. Row 3 and
    // its label lie outside the count of 2 and stay visible.
    mpForm->HideItem(0);
    EXPECT_FALSE(mpForm->mVItems[0].mpCLabel->IsShown());
    EXPECT_FALSE(mpForm->GetPCwxWindow(1)->IsShown());
    EXPECT_FALSE(mpForm->GetPCwxWindow(2)->IsShown());
    EXPECT_TRUE(mpForm->GetPCwxWindow(3)->IsShown());
    EXPECT_TRUE(mpForm->mVItems[3].mpCLabel->IsShown());
    mpForm->ShowItem(0, true);
    EXPECT_TRUE(mpForm->GetPCwxWindow(1)->IsShown());
    // For a single row the label has to go together with the control, or a caption would be left
    // without a field.
    mpForm->HideItem(3);
    EXPECT_FALSE(mpForm->GetPCwxWindow(3)->IsShown());
    EXPECT_FALSE(mpForm->mVItems[3].mpCLabel->IsShown());
    EXPECT_TRUE(mpForm->GetPCwxWindow(2)->IsShown());
    mpForm->HideItem(99);  // outside the form: nothing
}

TEST_F(FormPanelTest, EnableItemActsOnGroupsAndEveryRow) {
    int count = 1, a = 0, b = 0;
    mpForm->CombinePointer(TypeBoxSizer, &count, "Group", true);
    mpForm->CombinePointer(TypeInt, &a, "", true);
    // This row is declared disabled, and the build must carry that over to its control. The later
    // call with -1 enables every row, including one that was declared disabled.
    mpForm->CombinePointer(TypeInt, &b, "B", false);
    Build();
    EXPECT_FALSE(mpForm->GetPCwxWindow(2)->IsEnabled());
    mpForm->EnableItem(0, false);
    EXPECT_FALSE(mpForm->GetPCwxWindow(1)->IsEnabled());
    EXPECT_FALSE(mpForm->mVItems[0].mpCLabel->IsEnabled());
    mpForm->EnableItem(-1, true);
    EXPECT_TRUE(mpForm->GetPCwxWindow(1)->IsEnabled());
    EXPECT_TRUE(mpForm->GetPCwxWindow(2)->IsEnabled());
    mpForm->EnableItemAll(false);
    EXPECT_FALSE(mpForm->GetPCwxWindow(2)->IsEnabled());
    EXPECT_FALSE(mpForm->mVItems[2].mpCLabel->IsEnabled());
}

TEST_F(FormPanelTest, CollapsibleBodyKeepsTheHeaderRows) {
    int v[3] = {};
    for (int& x : v) mpForm->CombinePointer(TypeInt, &x, "R", true);
    Build();
    // The argument is the first row of the foldable body, so row 0 stays visible as the header.
    // The call flips mbPanelOpen and applies it at once.
    mpForm->TogglePanelOpenStatus(1);
    EXPECT_FALSE(mpForm->mbPanelOpen);
    EXPECT_TRUE(mpForm->GetPCwxWindow(0)->IsShown());
    EXPECT_FALSE(mpForm->GetPCwxWindow(1)->IsShown());
    EXPECT_FALSE(mpForm->GetPCwxWindow(2)->IsShown());
    // Setting the flag alone changes nothing on screen. UpdatePanelOpenStatus applies it, which
    // suits a caller that restores a saved state instead of toggling.
    mpForm->mbPanelOpen = true;
    mpForm->UpdatePanelOpenStatus(1);
    EXPECT_TRUE(mpForm->GetPCwxWindow(2)->IsShown());
}

TEST_F(FormPanelTest, ColorsForXYZ) {
    float xyz[3] = {};
    for (float& x : xyz) mpForm->CombinePointer(TypeFloat, &x, "", true);
    Build();
    // The call colours three rows in a column, starting at the given index: reddish for x,
    // greenish for y and bluish for z.
    mpForm->SetColorForXYZ(0);
    EXPECT_EQ(mpForm->GetPCwxWindow(0)->GetBackgroundColour(), wxColour(255, 244, 244));
    EXPECT_EQ(mpForm->GetPCwxWindow(1)->GetBackgroundColour(), wxColour(244, 255, 244));
    EXPECT_EQ(mpForm->GetPCwxWindow(2)->GetBackgroundColour(), wxColour(244, 244, 255));
    mpForm->SetColorForXYZ(2);  // rows past the end are passed over
}

TEST_F(FormPanelTest, RefreshSliderKeepsPositionsAndPaddingWidth) {
    int a = 4;
    mpForm->CombinePointer(TypeIntSlider, &a, "S", true);
    mpForm->SetRange(-1, 0, 10, 1);
    Build();
    mpForm->RefreshSlider();
    EXPECT_EQ(Control<wxSlider>(0)->GetValue(), 4);
    // The padding item fixes a minimum width, so widening it to 400 must widen the form too and
    // not just change the stored number.
    mpForm->SetPaddingWidth(400);
    EXPECT_EQ(mpForm->mpPaddingItem->GetMinSize().GetWidth(), 400);
    EXPECT_GE(mpForm->GetSize().GetWidth(), 400);
    // The result is the larger of the wanted width and the form's client width: 10000 comes back
    // as it is, while 0 gives the client width.
    EXPECT_EQ(mpForm->GetPaddingWidth(10000), 10000);
    EXPECT_EQ(mpForm->GetPaddingWidth(0), mpForm->GetClientSize().GetWidth());
    // Initialize returns the new form and also takes the address of the variable being initialized
    // as its slot.
    MultiInputPanel_cls* second = MultiInputPanel_cls::Initialize(&second, mpFrame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    second->AddThisAndHideButtonToSizer(sizer);
    EXPECT_NE(sizer->GetItem(second), nullptr);
    // The sizer was never set on a window, so the test has to delete it itself. The form is a
    // child of the frame and goes on living without it.
    sizer->Detach(second);
    delete sizer;
    second->AddThisAndHideButtonToSizer(nullptr);
}

TEST_F(FormPanelTest, ReconnectInputAndSliderRebindsBothRowsInTheirGroup) {
    int first = 2, other = 6, keep = 0;
    // Each pair takes three rows, a group, a field and a slider, so the two groups start at rows 0
    // and 3. The loop below relies on these numbers.
    mpForm->SetInputAndSlider(TypeInt, &first, "Int", 60, 120);
    mpForm->SetRange(-5, 0, 10, 1);
    mpForm->SetInputAndSlider(TypeIntSpin, &first, "Spin", 100, 120);
    mpForm->SetRange(-5, 0, 10, 1);
    Build();
    for (int group : {0, 3}) {
        SCOPED_TRACE(group);
        // The drag at the end of each round leaves 9 in this variable, so it has to return to 6
        // before the next pair is checked.
        other = 6;
        mpForm->ReconnectInputAndSlider(group, mpForm->mVItems[group + 1].mType, &other);
        EXPECT_EQ(mpForm->mVItems[group + 1].mpValue, &other);
        EXPECT_EQ(mpForm->mVItems[group + 2].mpValue, &other);
        EXPECT_TRUE(mpForm->mVItems[group + 1].mbInGroup);
        EXPECT_TRUE(mpForm->mVItems[group + 2].mbInGroup);
        // Rebinding changes the pointers and the controls still show the old variable until they
        // are refreshed. After this call the slider stands at 6.
        mpForm->UpdateValues(-3);
        EXPECT_EQ(Control<wxSlider>(group + 2)->GetValue(), 6);
        DragSlider(mpForm->GetPCwxWindow(group + 2), {9});
        EXPECT_EQ(other, 9);
        // The old variable keeps its 2. A row still bound to it would have written the drag's 9
        // there.
        EXPECT_EQ(first, 2);
        mpForm->HideItem(group);
        EXPECT_FALSE(mpForm->GetPCwxWindow(group + 2)->IsShown());
        // The pair is moved to a third variable, so that in the next round no row of this pair
        // shares the variable under test.
        mpForm->ReconnectInputAndSlider(group, mpForm->mVItems[group + 1].mType, &keep);
    }
}

// ---------------------------------------------------------------------------
// Undo modes: the edges

TEST_F(FormPanelTest, FilterRowWithoutIdentifierWritesDirectly) {
    float plain = 1.0f;  // not a filter setting
    FilterCtrl_cls filters(nullptr, 0);
    mpForm->mUndoMode = UndoModeFilter;
    mpForm->mpCFilterCtrl = &filters;
    mpForm->CombinePointer(TypeFloat, &plain, "Plain", true);
    // The first row has already copied its pointer to the list, so clearing the form's default
    // affects the second row alone. The test thus covers both causes: a list that does not know
    // the variable, and no list at all.
    mpForm->mpCFilterCtrl = nullptr;
    mpForm->CombinePointer(TypeFloat, &plain, "NoList", true);
    Build();
    TypeAndEnter(mpForm->GetPCwxWindow(0), "3");
    EXPECT_EQ(plain, 3.0f);
    TypeAndEnter(mpForm->GetPCwxWindow(1), "4");
    EXPECT_EQ(plain, 4.0f);
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
}

TEST_F(FormPanelTest, DualSliderRowWithBothValuesChangedRecordsTwoSteps) {
    double range[2] = {1.0, 5.0};
    mpForm->mCtrlWidth = 200;
    mpForm->CombinePointer(TypeDualSlider, range, "Range", true);
    mpForm->SetRange(-1, 0, 100, 10);
    Build();
    auto* dual = Control<DualSlider_cls>(0);
    ASSERT_NE(dual, nullptr);
    // With ten positions per unit, 1.0 stands at 10 and 5.0 at 50.
    EXPECT_EQ(dual->GetPos(0), 10);
    EXPECT_EQ(dual->GetPos(1), 50);
    EXPECT_EQ(dual->GetSteps(), 10);
    EXPECT_EQ(dual->mbShowValue, 1);
    dual->SetValueDouble(2.0, 7.0);
    EXPECT_TRUE(mpForm->mVItems[0].Assign());
    EXPECT_EQ(range[0], 2.0);
    EXPECT_EQ(range[1], 7.0);
    // Each changed value gives a command and an undo step of its own, because Assign is called
    // directly and no drag groups the two. The first undo therefore restores 5.0 and leaves the
    // 2.0 in place.
    EXPECT_EQ(ValueCommands().size(), 2u);
    EXPECT_EQ(UndoSteps(), 2);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(range[1], 5.0);
    EXPECT_EQ(range[0], 2.0);
}

TEST_F(FormPanelTest, ListShowingNoChoiceKeepsItsVariable) {
    int index = 7;  // outside the three choices
    wxString choices[3] = {"a", "b", "c"};
    mpForm->CombinePointerList(TypeList, &index, 3, choices, "List", true);
    Build();
    // The box is blank because 7 is not one of the three choices. wxWidgets reports a missing
    // selection as -1, and neither write-back may store that over the 7.
    EXPECT_EQ(Control<wxComboBox>(0)->GetValue(), "");
    EXPECT_FALSE(mpForm->AssignBase(-3, true, false));
    mpForm->AssignAllAtClose();
    EXPECT_EQ(index, 7);
}

TEST_F(FormPanelTest, AssignAllAtCloseWritesWithoutHooks) {
    int a = 1;
    mpForm->mUndoMode = UndoModeDirect;
    mpForm->CombinePointer(TypeInt, &a, "A", true);
    // Two rows share one variable, so the test can see both the order of writing and whether the
    // other field is refreshed.
    mpForm->CombinePointer(TypeInt, &a, "Same", true);
    Build();
    TypeText(mpForm->GetPCwxWindow(1), "12");
    mLog.mCalls.clear();
    mpForm->AssignAllAtClose();
    EXPECT_EQ(a, 12);
    EXPECT_TRUE(mLog.mCalls.empty());
    // The other row of the variable was not refreshed.
    EXPECT_EQ(Control<AtoiTextCtrl_cls>(0)->GetValue(), 1);
    // The index names the row that was written. The call reloads the other rows bound to the same
    // variable, which AssignAllAtClose leaves undone: row 0 goes from 1 to 12.
    mpForm->UpdateOtherItems(1);
    EXPECT_EQ(Control<AtoiTextCtrl_cls>(0)->GetValue(), 12);
    // Rows are read in order: the later row of a variable wins.
    TypeText(mpForm->GetPCwxWindow(0), "30");
    TypeText(mpForm->GetPCwxWindow(1), "40");
    mpForm->AssignAllAtClose();
    EXPECT_EQ(a, 40);
}

TEST_F(FormPanelTest, AssignBaseByIdWritesEveryRowOfThatControl) {
    int a = 1;
    mpForm->mUndoMode = UndoModeDirect;
    mpForm->CombinePointer(TypeInt, &a, "A", true);
    Build();
    TypeText(mpForm->GetPCwxWindow(0), "21");
    mLog.mCalls.clear();
    // The argument is the window id of the control, not the row index, so it can be asked for only
    // after Build. The keys 8 and 2 show that this path raises the same hooks as a write by index.
    mpForm->AssignBaseById(mpForm->GetItemId(0));
    EXPECT_EQ(a, 21);
    EXPECT_EQ(mLog.Keys(), "8 2");
}

}  // namespace
