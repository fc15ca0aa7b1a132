// A form row without controls: declaration, parameters, range and list, and
// reading the bound variable by type.
#include <gtest/gtest.h>

#include <wx/string.h>

#include "gui/clsInputItem.h"

namespace {

// These defaults are what a row keeps when a setter is skipped. The width of -1 matters most,
// because SizerFlags below shows that it makes the control expand instead of taking a fixed width.
// The three null pointers mark a row that has neither a variable nor built windows.
TEST(InputItemTest, NewRowDefaults) {
    InputItem_cls row;
    EXPECT_EQ(row.mUndoMode, UndoModeValue);
    EXPECT_EQ(row.mUpdateBit, 0);
    EXPECT_EQ(row.mCtrlWidth, -1);
    EXPECT_EQ(row.mpValue, nullptr);
    EXPECT_EQ(row.mpCCtrl, nullptr);
    EXPECT_EQ(row.mpCLabel, nullptr);
    EXPECT_EQ(row.mMin, 0.0);
    EXPECT_EQ(row.mMax, 0.0);
    EXPECT_EQ(row.mSteps, 1);
    EXPECT_FALSE(row.mbInGroup);
    EXPECT_EQ(row.mAlign, 0);
    EXPECT_EQ(row.mTextStyle, 0);
    EXPECT_EQ(row.GetPCwxWindow(), nullptr);
}

// A new row already has mbInGroup false, so the test sets it to true before CombinePointer;
// otherwise the last check would pass even if the call left the flag alone. The button half passes
// no variable, so mpValue has to stay null there.
TEST(InputItemTest, CombinePointerAndButton) {
    int value = 3;
    InputItem_cls row;
    row.mbInGroup = true;
    row.CombinePointer(TypeInt, &value, "Label", false);
    EXPECT_EQ(row.mType, TypeInt);
    EXPECT_EQ(row.mpValue, &value);
    EXPECT_EQ(row.mStrLabel, "Label");
    EXPECT_FALSE(row.mbEnable);
    EXPECT_FALSE(row.mbInGroup) << "a row that is not built leaves its group";

    InputItem_cls button;
    button.CombinePointerButton(77, "Press", TypeButton, true);
    EXPECT_TRUE(button.IsButton());
    EXPECT_EQ(button.mId, 77);
    EXPECT_EQ(button.mpValue, nullptr);
    EXPECT_EQ(button.mStrLabel, "Press");
}

// The widths passed in are all different, so a swapped argument shows up: 55 must land in
// mLabelWidth, and 999 in neither checked width. A list with one group place left gets 90, while a
// list outside a group and an int row inside one both get 80.
TEST(InputItemTest, SetParameterGivesListsInGroupsTheListWidth) {
    struct Case { int type; int groupRest; int expected; };
    for (const Case& c : {Case{TypeList, 1, 90}, Case{TypeList, 0, 80}, Case{TypeInt, 1, 80}}) {
        InputItem_cls row;
        int v = 0;
        row.CombinePointer(c.type, &v, "", true);
        row.SetParameter(c.groupRest, 55, 999, 90, 80);
        EXPECT_EQ(row.mCtrlWidth, c.expected) << c.type << " " << c.groupRest;
        EXPECT_EQ(row.mLabelWidth, 55);
    }
}

TEST(InputItemTest, RangeAndList) {
    InputItem_cls row;
    row.SetRange(-1.5, 2.5, 100);
    EXPECT_EQ(row.mMin, -1.5);
    EXPECT_EQ(row.mMax, 2.5);
    EXPECT_EQ(row.mSteps, 100);
    wxString choices[3] = {"a", "b", "c"};
    row.CombineList(3, choices);
    // Changing the caller's array after the call tells a copy from a kept pointer: with a pointer,
    // mVStrList[0] would now read "changed".
    choices[0] = "changed";
    EXPECT_EQ(row.mListNum, 3u);
    ASSERT_EQ(row.mVStrList.size(), 3u);
    EXPECT_EQ(row.mVStrList[0], "a") << "the row keeps copies";
}

TEST(InputItemTest, ValuesByType) {
    int i = 4;
    bool b = true;
    float f = 1.25f;
    double d = 2.5, pair[2] = {-1.0, 3.0};
    wxString s = "text";
    InputItem_cls row;
    for (int type : {TypeInt, TypeIntSpin, TypeIntSlider, TypeList, TypeIcon}) {
        row.CombinePointer(type, &i, "", true);
        EXPECT_EQ(row.GetValueInt(), 4) << type;
        // The bits of the int 4 read as a float give a tiny number that is not zero, so an exact
        // 0.0f shows that the getter goes by the row's type and does not just read through the
        // pointer.
        EXPECT_EQ(row.GetValueFloat(), 0.0f) << type;
    }
    row.CombinePointer(TypeBool, &b, "", true);
    EXPECT_TRUE(row.GetValueBool());
    EXPECT_EQ(row.GetValueInt(), 0);
    for (int type : {TypeFloat, TypeFloatSlider}) {
        row.CombinePointer(type, &f, "", true);
        EXPECT_EQ(row.GetValueFloat(), 1.25f);
        EXPECT_EQ(row.GetValueDouble(), 0.0);
    }
    for (int type : {TypeDouble, TypeDoubleSlider}) {
        row.CombinePointer(type, &d, "", true);
        EXPECT_EQ(row.GetValueDouble(), 2.5);
    }
    // A dual slider row points at the first of two doubles, so the bound variable must be an array
    // with room for both. Index 2 lies past the pair and has to give 0 instead of reading beyond
    // it.
    row.CombinePointer(TypeDualSlider, pair, "", true);
    EXPECT_EQ(row.GetValueDouble(0), -1.0);
    EXPECT_EQ(row.GetValueDouble(1), 3.0);
    EXPECT_EQ(row.GetValueDouble(2), 0.0);
    for (int type : {TypeString, TypeStaticText}) {
        row.CombinePointer(type, &s, "", true);
        EXPECT_EQ(row.GetValueStr(), "text");
    }
    row.CombinePointer(TypeInt, nullptr, "", true);
    EXPECT_EQ(row.GetValueInt(), 0);
    EXPECT_FALSE(row.Assign()) << "a row without variable or control writes nothing";
}

TEST(InputItemTest, SliderKinds) {
    InputItem_cls row;
    // One int serves all the slider types because the test asks about the row's type and never
    // reads a value through the pointer. With GetValueFloat or GetValueDouble the variable would
    // have to match the type.
    int v = 0;
    for (int type : {TypeIntSlider, TypeFloatSlider, TypeDoubleSlider}) {
        row.CombinePointer(type, &v, "", true);
        EXPECT_TRUE(row.IsNativeSlider());
        EXPECT_TRUE(row.IsSlider());
    }
    row.CombinePointer(TypeDualSlider, &v, "", true);
    EXPECT_FALSE(row.IsNativeSlider());
    EXPECT_TRUE(row.IsSlider());
    row.CombinePointer(TypeInt, &v, "", true);
    EXPECT_FALSE(row.IsSlider());
}

TEST(InputItemTest, SizerFlags) {
    InputItem_cls row;
    row.mLabelWidth = -1;
    EXPECT_EQ(row.GetSizerFlagLabel().GetProportion(), 1);
    EXPECT_TRUE(row.GetSizerFlagLabel().GetFlags() & wxALIGN_CENTER_VERTICAL);
    row.mCtrlWidth = -1;
    EXPECT_TRUE(row.GetSizerFlagH(2).GetFlags() & wxEXPAND);
    EXPECT_EQ(row.GetSizerFlagH(2).GetBorderInPixels(), 2);
    row.mCtrlWidth = 80;
    EXPECT_EQ(row.GetSizerFlagH(2).GetProportion(), 0);
    EXPECT_TRUE(row.GetSizerFlagH(2).GetFlags() & wxALIGN_CENTER_VERTICAL);
    EXPECT_TRUE(row.GetSizerFlagV().GetFlags() & wxEXPAND);
    // The width of 80 from above still applies, so the row differs from the checks before it in
    // alignment alone. Setting mAlign to 1 swaps vertical centring for wxRIGHT on the horizontal
    // line, and expansion for wxALIGN_RIGHT in the vertical sizer.
    row.mAlign = 1;
    EXPECT_TRUE(row.GetSizerFlagH(2).GetFlags() & wxRIGHT);
    EXPECT_FALSE(row.GetSizerFlagH(2).GetFlags() & wxALIGN_CENTER_VERTICAL);
    EXPECT_TRUE(row.GetSizerFlagV().GetFlags() & wxALIGN_RIGHT);
    EXPECT_FALSE(row.GetSizerFlagV().GetFlags() & wxEXPAND);
}

// Placing a control without a line is a programming error: the process
// says so and ends with a failure code.
TEST(InputItemDeathTest, ControlWithoutLineEndsTheProcess) {
    // In this style googletest starts the test program afresh for the child process instead of
    // continuing in a plain fork, which is the sturdier choice when a GUI library may be running
    // threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    InputItem_cls row;
    EXPECT_EXIT(row.ItemConnect(nullptr), ::testing::ExitedWithCode(EXIT_FAILURE), "");
}

}  // namespace
