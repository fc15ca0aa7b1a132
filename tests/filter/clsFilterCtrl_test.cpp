// Filter settings addressed by value identifiers, and the value command that
// sets one through its filter list.
#include <gtest/gtest.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "app/UndoTestSupport.h"
#include "filter/clsCommandFilterValue.h"
#include "filter/clsFilterCtrl.h"

namespace {

// Holds one setting of each kind, registered in mList under its header with a default given as
// text. The list works on these very members, so a value set through it can be read directly, and
// the object has to outlive the lists that use it.
struct FilterSettings {
    ConfItemINT_cls mInt;
    ConfItemUINT_cls mUInt;
    ConfItemFLOAT_cls mFloat;
    ConfItemDOUBLE_cls mDouble;
    ConfItemFLOATARRAY_cls mColor;
    ConfItemINTARRAY_cls mCounts;
    ConfItemDOUBLEARRAY_cls mRange;
    ConfItemBOOL_cls mValid;
    ConfItemSTR_cls mName;
    ConfItemList_cls mList;

    FilterSettings() {
        // The defaults matter to the tests: a Mode of 2, for instance, is how an untouched filter
        // is recognised.
        mList.Add(&mName, "FilterName=", "Boolean00");
        mList.Add(&mValid, "FilterValid=", "1");
        mList.Add(&mInt, "Mode=", "2");
        mList.Add(&mUInt, "Target=", "1");
        mList.Add(&mFloat, "BorderFactor=", "0.5");
        mList.Add(&mDouble, "Radius=", "1.5");
        mList.Add(&mColor, "Color=", "1 1 1 1");
        mList.Add(&mCounts, "Counts=", "1 2 3");
        mList.Add(&mRange, "Range=", "0 10");
    }
};

// Sets up a list without a pane that knows two named groups of settings, so identifiers can be
// tested without filter objects or windows. Both groups have the same headers, so only the name in
// front tells them apart.
class FilterCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        mFilters.AddNamedSettings("Boolean00", &mFirst.mList, nullptr);
        mFilters.AddNamedSettings("Boolean01", &mSecond.mList, nullptr);
    }
    void TearDown() override { UndoTest::ResetUndoList(); }

    // Declared before mFilters and therefore destroyed after it, so the list does not outlive the
    // settings it refers to.
    FilterSettings mFirst, mSecond;
    FilterCtrl_cls mFilters{nullptr, 0};
};

TEST_F(FilterCtrlTest, IdentifiersNameTheFilterAndTheSetting) {
    struct Case { const void* address; const char* id; };
    // Scalars are found by the address of their value and arrays by that of an element, whose
    // zero-based index becomes the DIM part. Color has four values, so element 5 is past its
    // dimension although the address can be formed.
    const Case cases[] = {
        {&mFirst.mInt.mValue, "Boolean00::Mode="},
        {&mFirst.mUInt.mValue, "Boolean00::Target="},
        {&mFirst.mFloat.mValue, "Boolean00::BorderFactor="},
        {&mSecond.mDouble.mValue, "Boolean01::Radius="},
        {&mFirst.mColor.mValue[2], "Boolean00::Color=::DIM=2"},
        {&mSecond.mCounts.mValue[1], "Boolean01::Counts=::DIM=1"},
        {&mFirst.mRange.mValue[1], "Boolean00::Range=::DIM=1"},
        // No identifier: bool and text settings, elements past the dimension,
        // addresses no filter owns.
        {&mFirst.mValid.mValue, ""},
        {&mFirst.mName, ""},
        {&mFirst.mColor.mValue[5], ""},
        {&mFilters, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(mFilters.GetHeaderStrFromPointer(c.address), c.id) << c.id;
    EXPECT_EQ(mFilters.GetCount(), 2);
}

TEST_F(FilterCtrlTest, SetValueByIdentifier) {
    // Int and unsigned settings take the last argument, float and double ones the argument before
    // it; the unused one is passed as zero.
    mFilters.SetValue("Boolean00::Mode=", 0.0, 7);
    mFilters.SetValue("Boolean01::Target=", 0.0, 4);
    mFilters.SetValue("Boolean00::BorderFactor=", 0.25, 0);
    // 0.1 is not exact in binary, so the equality check below would fail if the value passed
    // through a float on its way.
    mFilters.SetValue("Boolean01::Radius=", 0.1, 0);
    // Indices start at zero, so 3 is the last of the four colour values.
    mFilters.SetValue("Boolean00::Color=::DIM=3", 0.75, 0);
    mFilters.SetValue("Boolean00::Counts=::DIM=2", 0.0, 9);
    mFilters.SetValue("Boolean01::Range=::DIM=0", -2.5, 0);
    EXPECT_EQ(mFirst.mInt.mValue, 7);
    EXPECT_EQ(mSecond.mUInt.mValue, 4u);
    EXPECT_EQ(mFirst.mFloat.mValue, 0.25f);
    EXPECT_EQ(mSecond.mDouble.mValue, 0.1);
    EXPECT_EQ(mFirst.mColor.mValue[3], 0.75f);
    EXPECT_EQ(mFirst.mCounts.mValue[2], 9);
    EXPECT_EQ(mSecond.mRange.mValue[0], -2.5);
    EXPECT_EQ(mSecond.mInt.mValue, 2) << "the other filter is untouched";

    // Unknown names, unknown keys and kinds without a value change nothing.
    mFilters.SetValue("Boolean02::Mode=", 0.0, 1);
    // A prefix of both names, which must match neither.
    mFilters.SetValue("Boolean0::Mode=", 0.0, 1);
    mFilters.SetValue("Boolean00::Nothing=", 0.0, 1);
    mFilters.SetValue("Boolean00::FilterValid=", 0.0, 0);
    // The index is checked against the array's dimension before anything is written.
    mFilters.SetValue("Boolean00::Color=::DIM=99", 5.0, 0);
    mFilters.SetValue("no separator", 0.0, 1);
    // Still the 7 set at the start, so none of the calls with a 1 got through to Mode.
    EXPECT_EQ(mFirst.mInt.mValue, 7);
    EXPECT_EQ(mSecond.mInt.mValue, 2);
    EXPECT_TRUE(mFirst.mValid.mValue);
}

TEST_F(FilterCtrlTest, ValueCommandsByKind) {
    struct Case { CommandFilterValue_cls command; const char* name; int kind; };
    // The type of the value picks the constructor and with it the name and kind, so the f and u
    // suffixes matter: 3.5 without a suffix makes a double command.
    const Case cases[] = {
        {{&mFilters, "Boolean00::BorderFactor=", 0.125f, 0}, "FilterFloat", 0},
        {{&mFilters, "Boolean00::Radius=", 3.5, 0}, "FilterDouble", 1},
        {{&mFilters, "Boolean00::Mode=", 5, 0}, "FilterINT", 2},
        {{&mFilters, "Boolean00::Target=", 6u, 0}, "FilterUINT", 3},
        {{&mFilters, "Boolean00::FilterName=", wxString("x"), 0}, "FilterSTR", 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.command.mStrName, c.name);
        EXPECT_EQ(c.command.mValueKind, c.kind);
        EXPECT_EQ(c.command.mType, CommandItem_cls::TYPE_PLAIN);
        // The table is const but Execute is not, hence the cast. The commands run without the undo
        // list.
        const_cast<CommandFilterValue_cls&>(c.command).Execute(false);
    }
    EXPECT_EQ(mFirst.mFloat.mValue, 0.125f);
    EXPECT_EQ(mFirst.mDouble.mValue, 3.5);
    EXPECT_EQ(mFirst.mInt.mValue, 5);
    EXPECT_EQ(mFirst.mUInt.mValue, 6u);
    EXPECT_EQ(mFirst.mName.mStrItem, "Boolean00") << "text applies nothing";
    // As a 32-bit int, -2 is 0xFFFFFFFE. Widening with the sign fills the upper half with ones;
    // filling it with zeros would give 0x00000000FFFFFFFE and lose the high bits of the mask.
    CommandFilterValue_cls masked(&mFilters, "Boolean00::Mode=", 1, -2);
    EXPECT_EQ(masked.mUpdateBit, 0xFFFFFFFFFFFFFFFEull) << "widened with its sign";
}

TEST_F(FilterCtrlTest, PairOnTheUndoListUndoesAndRedoes) {
    // The second command holds 2, the default Mode, so undoing leads back to the state before the
    // edit.
    GCUndoList.PushNewCommand(new CommandFilterValue_cls(&mFilters, "Boolean01::Mode=", 8, 0),
                              new CommandFilterValue_cls(&mFilters, "Boolean01::Mode=", 2, 0));
    GCUndoList.ExecCurrent();
    EXPECT_EQ(mSecond.mInt.mValue, 8);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mSecond.mInt.mValue, 2);
    // After an undo the same pair is current again, so executing it is the redo.
    GCUndoList.ExecCurrent();
    EXPECT_EQ(mSecond.mInt.mValue, 8);
}

TEST(FilterCtrlLastAnswer, TheLastFilterThatKnowsTheAddressWins) {
    // Both names share one set of settings, so each address belongs to two filters. A search that
    // stopped at the first match would answer Fog00.
    FilterSettings shared;
    FilterCtrl_cls filters(nullptr, 2);
    filters.AddNamedSettings("Fog00", &shared.mList, nullptr);
    filters.AddNamedSettings("Fog01", &shared.mList, nullptr);
    EXPECT_EQ(filters.GetHeaderStrFromPointer(&shared.mInt.mValue), "Fog01::Mode=");
    EXPECT_EQ(filters.GetListIndex(), 2);
}

}  // namespace
