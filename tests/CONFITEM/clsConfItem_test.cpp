// Tests of the configuration items.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/DecimalCommaLocale.h"

namespace
{

// Copies the UTF-8 bytes into a std::string before the temporary buffer goes away. Comparisons are
// then made byte for byte, and a failed check prints readable text, whatever locale a test has
// set.
std::string N(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Reads the literal as UTF-8 instead of in the encoding of the current locale, so the two bytes
// "\xc3\xa9" become one character and the locale tests still build the same texts.
wxString W(const char* text)
{
    return wxString::FromUTF8(text);
}

// The line an item writes, without its line feed; fails when the line feed
// is missing.
std::string LineOf(const ConfItem_cls& item)
{
    std::string line = N(item.Serialize());
    EXPECT_FALSE(line.empty());
    // EXPECT_FALSE records a failure but goes on, so this guard is still needed: back() and
    // pop_back() on an empty string are undefined. An item that writes nothing therefore fails
    // here and gives an empty line.
    if (!line.empty())
    {
        EXPECT_EQ(line.back(), '\n');
        line.pop_back();
    }
    return line;
}

// ===========================================================================
// Kind codes and construction
// ===========================================================================

TEST(ConfItemKinds, CodesAreFixed)
{
    // Literal numbers, so renumbering a kind fails here even if the code still agrees with itself.
    // From 2 on, an array kind is its scalar kind plus one, for example INT 2 and INTARRAY 3. The
    // codes also serve as bit positions in the key registry test at the end.
    EXPECT_EQ(ConfItemSTR_cls::KIND, 1);
    EXPECT_EQ(ConfItemINT_cls::KIND, 2);
    EXPECT_EQ(ConfItemINTARRAY_cls::KIND, 3);
    EXPECT_EQ(ConfItemUINT_cls::KIND, 4);
    EXPECT_EQ(ConfItemUINTARRAY_cls::KIND, 5);
    EXPECT_EQ(ConfItemFLOAT_cls::KIND, 6);
    EXPECT_EQ(ConfItemFLOATARRAY_cls::KIND, 7);
    EXPECT_EQ(ConfItemDOUBLE_cls::KIND, 8);
    EXPECT_EQ(ConfItemDOUBLEARRAY_cls::KIND, 9);
    EXPECT_EQ(ConfItemBOOL_cls::KIND, 10);
    EXPECT_EQ(ConfItemBOOLARRAY_cls::KIND, 11);
}

// A wrong size or sign stops the build here, not the test run; SUCCEED only gives the runner
// something to report.
TEST(ConfItemKinds, ValueTypesHaveTheStatedSizes)
{
    static_assert(sizeof(ConfItemINT_cls::mValue) == 4, "signed 32-bit");
    static_assert(std::is_signed<decltype(ConfItemINT_cls::mValue)>::value, "signed");
    static_assert(sizeof(ConfItemUINT_cls::mValue) == 4, "unsigned 32-bit");
    static_assert(std::is_unsigned<decltype(ConfItemUINT_cls::mValue)>::value, "unsigned");
    static_assert(sizeof(ConfItemFLOAT_cls::mValue) == 4, "32-bit float");
    static_assert(sizeof(ConfItemDOUBLE_cls::mValue) == 8, "64-bit double");
    static_assert(sizeof(ConfItemBOOL_cls::mValue) == 1, "one byte");
    // The size of the whole member is measured: 16 * 4 = 64 bytes hold only if the slots lie
    // inside the item. A pointer to allocated slots would have the size of a pointer and fail, and
    // copies of an item would then share their values.
    static_assert(sizeof(ConfItemINTARRAY_cls::mValue) == 16 * 4, "16 slots");
    static_assert(sizeof(ConfItemUINTARRAY_cls::mValue) == 16 * 4, "16 slots");
    static_assert(sizeof(ConfItemFLOATARRAY_cls::mValue) == 16 * 4, "16 slots");
    static_assert(sizeof(ConfItemDOUBLEARRAY_cls::mValue) == 16 * 8, "16 slots");
    static_assert(sizeof(ConfItemBOOLARRAY_cls::mValue) == 16, "16 slots");
    static_assert(sizeof(ConfArray_cls::mDimension) == 4, "unsigned 32-bit");
    // The base has no destructor that outside code can reach, so deleting through a ConfItem_cls
    // pointer does not compile. Whoever owns an item must hold it by its concrete class.
    static_assert(!std::is_destructible<ConfItem_cls>::value, "never deleted through the base");
    SUCCEED();
}

// Fallback for the single-value classes; the overloads below win for text and array items. Without
// its own overload an array class would still compile here, but mValue would decay to a pointer,
// compare unequal to null and always give false.
template <class T>
bool ValueIsZero(const T& item)
{
    return item.mValue == 0;
}
// A text item has no number to look at. Its value is mStrItem, which the tests using this helper
// compare on their own.
bool ValueIsZero(const ConfItemSTR_cls&)
{
    return true;
}
// Taking the array by reference lets K be deduced as the full slot count, so the slots beyond
// mDimension are checked too. A not-a-number counts as non-zero, because it differs from
// everything.
template <class T, size_t K>
bool AllZero(const T (&values)[K])
{
    for (const T& v : values)
        if (v != 0)
            return false;
    return true;
}
// A fresh array has dimension 0 as well as zero slots. Both are asked for, since an array with
// dimension 2 and two zeros would be written differently.
bool ValueIsZero(const ConfItemINTARRAY_cls& item)
{
    return item.mDimension == 0 && AllZero(item.mValue);
}
bool ValueIsZero(const ConfItemUINTARRAY_cls& item)
{
    return item.mDimension == 0 && AllZero(item.mValue);
}
bool ValueIsZero(const ConfItemFLOATARRAY_cls& item)
{
    return item.mDimension == 0 && AllZero(item.mValue);
}
bool ValueIsZero(const ConfItemDOUBLEARRAY_cls& item)
{
    return item.mDimension == 0 && AllZero(item.mValue);
}
bool ValueIsZero(const ConfItemBOOLARRAY_cls& item)
{
    return item.mDimension == 0 && AllZero(item.mValue);
}

// Each TYPED_TEST of this fixture runs once for every class in AllItemClasses, with TypeParam as
// that class. A new item class has to be added to that list, and needs a ValueIsZero overload if
// its mValue cannot be compared with 0.
template <class T>
class ConfItemEveryClass : public ::testing::Test
{
};

using AllItemClasses =
    ::testing::Types<ConfItemSTR_cls, ConfItemINT_cls, ConfItemINTARRAY_cls, ConfItemUINT_cls, ConfItemUINTARRAY_cls,
                     ConfItemFLOAT_cls, ConfItemFLOATARRAY_cls, ConfItemDOUBLE_cls, ConfItemDOUBLEARRAY_cls,
                     ConfItemBOOL_cls, ConfItemBOOLARRAY_cls>;
// The list must be bound to the fixture before the first TYPED_TEST that uses it.
TYPED_TEST_SUITE(ConfItemEveryClass, AllItemClasses);

TYPED_TEST(ConfItemEveryClass, DefaultConstructorGivesNoneAndZero)
{
    TypeParam item;
    EXPECT_EQ(N(item.mStrHeader), "NONE");
    EXPECT_EQ(N(item.mStrItem), "NONE");
    EXPECT_EQ(item.mKind, TypeParam::KIND);
    EXPECT_TRUE(ValueIsZero(item));
}

// An empty default means "register the key and leave the value alone". On a fresh item the value
// text stays "NONE"; on an item that already holds "1" the key changes and the 1 survives.
TYPED_TEST(ConfItemEveryClass, EmptyDefaultSetsOnlyTheKey)
{
    TypeParam item;
    item.SetItem(W("Key="), W(""));
    EXPECT_EQ(N(item.mStrHeader), "Key=");
    EXPECT_EQ(N(item.mStrItem), "NONE");
    EXPECT_TRUE(ValueIsZero(item));

    TypeParam registered(W("Key="), W("1"));
    EXPECT_EQ(N(registered.mStrItem), "1");
    registered.SetItem(W("Other="), W(""));
    EXPECT_EQ(N(registered.mStrHeader), "Other=");
    EXPECT_EQ(N(registered.mStrItem), "1");
    // The expected text comes from a newly built item because it depends on the class: a 1 is
    // "1.000000" in the float classes and "1" in the others.
    EXPECT_EQ(N(registered.GetItemStr()), N(TypeParam(W("Key="), W("1")).GetItemStr()));
}

TYPED_TEST(ConfItemEveryClass, LineWithoutTheKeyIsNotTaken)
{
    TypeParam item(W("Key="), W("1"));
    // The whole written line is kept for comparison, so a typed value changed by a refused line
    // would show up even if mStrItem stayed the same.
    const std::string before = N(item.Serialize());
    EXPECT_FALSE(item.ReadStrLine(W("Other=5")));
    EXPECT_FALSE(item.ReadStrLine(W("key=5"))); // case matters
    // The "=" belongs to the key, so a line with the name alone does not match.
    EXPECT_FALSE(item.ReadStrLine(W("Key5")));
    EXPECT_FALSE(item.ReadStrLine(W("")));
    EXPECT_EQ(N(item.mStrItem), "1");
    EXPECT_EQ(N(item.Serialize()), before);
}

// GetItemStr gives a text that SetItem accepts as a default. A float item made from "1" gives
// "1.000000", and registering that again leads to the same line, so a key can be registered anew
// without losing the current value.
TYPED_TEST(ConfItemEveryClass, ReRegistrationWithGetItemStrKeepsTheValue)
{
    TypeParam item(W("Key="), W("1"));
    const std::string line = N(item.Serialize());
    item.SetItem(W("Key="), item.GetItemStr());
    EXPECT_EQ(N(item.Serialize()), line);
}

TYPED_TEST(ConfItemEveryClass, CopiesAreIndependent)
{
    TypeParam item(W("Key="), W("1"));
    TypeParam copy(item);
    EXPECT_EQ(N(copy.Serialize()), N(item.Serialize()));
    EXPECT_EQ(copy.mKind, item.mKind);
    // Changes the copy only; if the two shared any storage, the original would no longer hold "1".
    copy.ReadStrLine(W("Key=0"));
    EXPECT_EQ(N(item.mStrItem), "1");
    TypeParam assigned;
    assigned = item;
    EXPECT_EQ(N(assigned.Serialize()), N(item.Serialize()));
}

TEST(ConfItemConstruct, KeyAndDefaultConstructors)
{
    // The two-argument constructor does what SetItem does, so the typed value is ready at once and
    // a later line simply replaces it.
    ConfItemINT_cls filterType(W("FilterType="), W("3"));
    EXPECT_EQ(N(filterType.mStrHeader), "FilterType=");
    EXPECT_EQ(filterType.mValue, 3);
    EXPECT_TRUE(filterType.ReadStrLine(W("FilterType=12")));
    EXPECT_EQ(filterType.mValue, 12);

    ConfItemFLOATARRAY_cls color(W("COLOR="), W("0.5 0.5 0.5 1"));
    EXPECT_EQ(color.mDimension, 4u);
    EXPECT_EQ(color.mValue[0], 0.5f);
    EXPECT_EQ(color.mValue[3], 1.0f);
    EXPECT_TRUE(color.ReadStrLine(W("COLOR=0.1 0.2 0.3 0.4")));
    // Exact comparison is sound although 0.2 has no exact binary form: the text and the literal
    // both round to the nearest float.
    EXPECT_EQ(color.mValue[1], 0.2f);
    EXPECT_EQ(color.mDimension, 4u);

    ConfItemSTR_cls text(W("Name="), W("abc"));
    EXPECT_EQ(N(text.mStrItem), "abc");
    ConfItemUINT_cls uintItem(W("U="), W("7"));
    EXPECT_EQ(uintItem.mValue, 7u);
    ConfItemFLOAT_cls floatItem(W("F="), W("2.5"));
    EXPECT_EQ(floatItem.mValue, 2.5f);
    ConfItemBOOL_cls boolItem(W("B="), W("1"));
    EXPECT_TRUE(boolItem.mValue);
    ConfItemDOUBLEARRAY_cls doubles(W("D="), W("1 2 3"));
    EXPECT_EQ(doubles.mDimension, 3u);
    EXPECT_EQ(doubles.mValue[2], 3.0);
}

// The conversion goes by the kind code the item carries. A kind that does not match gives null
// instead of a wrongly typed pointer, so callers can test the result; a null item also gives null.
TEST(ConfItemConstruct, ConfItemAsChecksTheKind)
{
    ConfItemFLOATARRAY_cls color(W("COLOR="), W("0.5 0.5 0.5 1"));
    ConfItem_cls* base = &color;
    EXPECT_EQ(ConfItemAs<ConfItemFLOATARRAY_cls>(base), &color);
    EXPECT_EQ(ConfItemAs<ConfItemDOUBLEARRAY_cls>(base), nullptr);
    // The cast gives the null argument a definite pointer type, which a bare nullptr lacks.
    EXPECT_EQ(ConfItemAs<ConfItemINT_cls>(static_cast<ConfItem_cls*>(nullptr)), nullptr);
    const ConfItem_cls* constBase = &color;
    EXPECT_EQ(ConfItemAs<ConfItemFLOATARRAY_cls>(constBase), &color);
}

// ===========================================================================
// The Part's examples
// ===========================================================================

TEST(ConfItemExamples, PartTable)
{
    ConfItemBOOLARRAY_cls legend;
    legend.SetItem(W("OverLayShowLegend="), W("1 0 0 0"));
    EXPECT_EQ(legend.mDimension, 4u);
    EXPECT_TRUE(legend.mValue[0]);
    EXPECT_FALSE(legend.mValue[1]);
    EXPECT_FALSE(legend.mValue[2]);
    EXPECT_FALSE(legend.mValue[3]);
    EXPECT_EQ(LineOf(legend), "OverLayShowLegend=1 0 0 0");

    ConfItemFLOATARRAY_cls color;
    color.SetItem(W("COLOR="), W("0.5 0.5 0.5 1"));
    EXPECT_EQ(LineOf(color), "COLOR=0.500000 0.500000 0.500000 1.000000");

    ConfItemINT_cls ioThread;
    // This key has no "=". Nothing is put between key and value, and reading starts right after
    // the key's 14 characters, so "PREF_IO_THREAD8" gives 8. A separator, where one is wanted, has
    // to be part of the key.
    ioThread.SetItem(W("PREF_IO_THREAD"), W("3"));
    EXPECT_EQ(ioThread.mValue, 3);
    EXPECT_EQ(N(ioThread.Serialize()), "PREF_IO_THREAD3\n");
    EXPECT_TRUE(ioThread.ReadStrLine(W("PREF_IO_THREAD8")));
    EXPECT_EQ(ioThread.mValue, 8);

    // 2500000 has seven digits, one more than the six significant digits a double is written with,
    // hence the exponent form.
    ConfItemDOUBLE_cls big;
    big.SetItem(W("K"), W("2500000"));
    EXPECT_EQ(LineOf(big), "K2.5e+06");
}

// ===========================================================================
// Writing numbers
// ===========================================================================

template <class Item, class Value>
std::string ValueText(Value value)
{
    // mValue is set directly after an empty default, so only the writing is tested and no reading
    // can hide an error. Item has to be named by the caller; Value is deduced from the argument.
    Item item;
    item.SetItem(W("K="), W(""));
    item.mValue = value;
    const std::string line = LineOf(item);
    EXPECT_EQ(line.substr(0, 2), "K=");
    EXPECT_EQ(N(item.GetItemStr()), line.substr(2)); // same form as Serialize
    return line.substr(2);
}

TEST(ConfItemWrite, Integers)
{
    const struct
    {
        int32_t value;
        const char* text;
    } cases[] = {{0, "0"}, {3, "3"}, {-7, "-7"}, {2147483647, "2147483647"}, {INT32_MIN, "-2147483648"}};
    for (const auto& c : cases)
        EXPECT_EQ((ValueText<ConfItemINT_cls>(c.value)), c.text);
}

// The two largest values lie above the signed range and are written in full. The limit at
// 2147483647 applies only when a single unsigned item is read.
TEST(ConfItemWrite, Unsigned)
{
    const struct
    {
        uint32_t value;
        const char* text;
    } cases[] = {{0u, "0"}, {17u, "17"}, {2147483648u, "2147483648"}, {4294967295u, "4294967295"}};
    for (const auto& c : cases)
        EXPECT_EQ((ValueText<ConfItemUINT_cls>(c.value)), c.text);
}

// The number of decimals is fixed, so 0.0000001 is written as zero, while 123456.5 keeps all its
// digits. The small error of 0.1f, which is stored slightly above 0.1, lies beyond the sixth
// decimal and vanishes in the rounding.
TEST(ConfItemWrite, FloatsWithSixDecimals)
{
    const struct
    {
        float value;
        const char* text;
    } cases[] = {{0.5f, "0.500000"},   {0.0000001f, "0.000000"},   {1.0f, "1.000000"},
                 {-2.25f, "-2.250000"}, {123456.5f, "123456.500000"}, {0.0f, "0.000000"},
                 {0.1f, "0.100000"}};
    for (const auto& c : cases)
        EXPECT_EQ((ValueText<ConfItemFLOAT_cls>(c.value)), c.text);
}

// The cases sit on both sides of the switch to exponent form, which "%g" makes for exponents below
// -4 or from 6 on. So 0.0001 and 999999 stay plain, while 0.00001 becomes 1e-05 and 1000000
// becomes 1e+06.
TEST(ConfItemWrite, DoublesWithSixSignificantDigits)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{0.1, "0.1"},         {1.2345678, "1.23457"}, {2.5e6, "2.5e+06"},  {0.00001, "1e-05"},
                 {0.0001, "0.0001"},   {999999.0, "999999"},   {1000000.0, "1e+06"}, {0.0, "0"},
                 {-3.5, "-3.5"},       {100.0, "100"}};
    for (const auto& c : cases)
        EXPECT_EQ((ValueText<ConfItemDOUBLE_cls>(c.value)), c.text);
}

TEST(ConfItemWrite, Bools)
{
    EXPECT_EQ((ValueText<ConfItemBOOL_cls>(true)), "1");
    EXPECT_EQ((ValueText<ConfItemBOOL_cls>(false)), "0");
}

// Except in text items, mStrItem is only the text last registered or read. Code that wants to
// change what is written has to set mValue; changing mStrItem would have no effect on a number.
TEST(ConfItemWrite, TheTypedValueIsWrittenNotTheValueText)
{
    ConfItemINT_cls item(W("K="), W("5"));
    item.mValue = 9;
    EXPECT_EQ(N(item.mStrItem), "5"); // not updated by a change of the value
    EXPECT_EQ(N(item.GetItemStr()), "9");
    EXPECT_EQ(N(item.Serialize()), "K=9\n");
}

TEST(ConfItemWrite, Arrays)
{
    ConfItemINTARRAY_cls ints(W("I="), W("1 -2 3"));
    EXPECT_EQ(LineOf(ints), "I=1 -2 3");
    // 4294967295 comes through here, where a single unsigned item would read 2147483647, because
    // array elements are read by a different conversion.
    ConfItemUINTARRAY_cls uints(W("U="), W("4294967295 0"));
    EXPECT_EQ(LineOf(uints), "U=4294967295 0");
    ConfItemFLOATARRAY_cls floats(W("F="), W("0.0000001 2"));
    EXPECT_EQ(LineOf(floats), "F=0.000000 2.000000");
    ConfItemDOUBLEARRAY_cls doubles(W("D="), W("1.2345678 2500000 0.00001"));
    EXPECT_EQ(LineOf(doubles), "D=1.23457 2.5e+06 1e-05");
    ConfItemBOOLARRAY_cls bools(W("B="), W("0 1"));
    EXPECT_EQ(LineOf(bools), "B=0 1");
    EXPECT_EQ(N(bools.GetItemStr()), "0 1");

    // Only the first mDimension elements are written ...
    doubles.mDimension = 2;
    EXPECT_EQ(LineOf(doubles), "D=1.23457 2.5e+06");
    // ... but element 0 whatever the dimension.
    doubles.mDimension = 0;
    EXPECT_EQ(LineOf(doubles), "D=1.23457");
    // A dimension set beyond 16 by hand writes the 16 slots, no more.
    floats.mDimension = 40;
    // The expected text is the two registered values plus the 14 zero slots from 2 to 15, which
    // makes 16 values although the dimension says 40.
    std::string sixteen = "0.000000 2.000000";
    for (int i = 2; i < 16; ++i)
        sixteen += " 0.000000";
    EXPECT_EQ(N(floats.GetItemStr()), sixteen);
}

// ===========================================================================
// Reading single values
// ===========================================================================

TEST(ConfItemRead, Integers)
{
    // Reading takes the leading decimal number and ignores the rest: "12abc" gives 12, "1.9" gives
    // 1, and "0x10" gives 0 because it stops at the x. Numbers out of range end at the nearest
    // limit and do not wrap, so 2147483648 becomes 2147483647.
    const struct
    {
        const char* line;
        int32_t value;
    } cases[] = {{"K=3", 3},
                 {"K=  42", 42},
                 {"K=\t9", 9},
                 {"K=-5", -5},
                 {"K=+7", 7},
                 {"K=12abc", 12},
                 {"K=abc", 0},
                 {"K=", 0},
                 {"K=1.9", 1},
                 {"K=0x10", 0},
                 {"K=2147483647", 2147483647},
                 {"K=2147483648", 2147483647},
                 {"K=99999999999999999999", 2147483647},
                 {"K=-2147483648", INT32_MIN},
                 {"K=-2147483649", INT32_MIN},
                 {"K=-99999999999999999999", INT32_MIN},
                 {"K=5\r", 5}};
    for (const auto& c : cases)
    {
        // The default 77 is none of the expected results. It shows that a line without a number
        // sets the value to 0 and does not leave the old one in place.
        ConfItemINT_cls item(W("K="), W("77"));
        EXPECT_TRUE(item.ReadStrLine(W(c.line))) << c.line;
        EXPECT_EQ(item.mValue, c.value) << c.line;
    }
}

// The text is first read as a signed 32-bit number, with its limits, and then taken as unsigned.
// So "-1" gives 4294967295, "3000000000" stops at 2147483647, and "-2147483649" stops at the
// lowest signed value, which is 2147483648 as unsigned.
TEST(ConfItemRead, UnsignedUsesTheSignedConversion)
{
    const struct
    {
        const char* line;
        uint32_t value;
    } cases[] = {{"K=17", 17u},
                 {"K=-1", 4294967295u},
                 {"K=-2", 4294967294u},
                 {"K=2147483647", 2147483647u},
                 {"K=2147483648", 2147483647u},
                 {"K=3000000000", 2147483647u},
                 {"K=4294967295", 2147483647u},
                 {"K=-2147483648", 2147483648u},
                 {"K=-2147483649", 2147483648u},
                 {"K=abc", 0u},
                 {"K=", 0u}};
    for (const auto& c : cases)
    {
        ConfItemUINT_cls item(W("K="), W("77"));
        EXPECT_TRUE(item.ReadStrLine(W(c.line))) << c.line;
        EXPECT_EQ(item.mValue, c.value) << c.line;
    }
}

// A number too large for a float becomes an infinity of the same sign, and one too small becomes
// 0. A comma ends the number, so "1,5" gives 1.
TEST(ConfItemRead, Floats)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* line;
        float value;
    } cases[] = {{"K=0.5", 0.5f},     {"K=0.000000", 0.0f}, {"K=1e3", 1000.0f},       {"K=abc", 0.0f},
                 {"K=", 0.0f},        {"K=1,5", 1.0f},      {"K=  2.25xyz", 2.25f},  {"K=-0.75", -0.75f},
                 {"K=0.1", 0.1f},     {"K=3.4e39", inf},    {"K=-3.4e39", -inf},     {"K=1e-50", 0.0f},
                 {"K=0.25\r", 0.25f}};
    for (const auto& c : cases)
    {
        ConfItemFLOAT_cls item(W("K="), W("77"));
        EXPECT_TRUE(item.ReadStrLine(W(c.line))) << c.line;
        EXPECT_EQ(item.mValue, c.value) << c.line;
    }
}

TEST(ConfItemRead, Doubles)
{
    const struct
    {
        const char* line;
        double value;
    } cases[] = {{"K=1.23457", 1.23457}, {"K=2.5e+06", 2.5e6}, {"K=1e-05", 1e-05}, {"K=abc", 0.0},
                 {"K=", 0.0},            {"K=1,5", 1.0},       {"K= -7.5", -7.5},  {"K=0.1", 0.1}};
    for (const auto& c : cases)
    {
        ConfItemDOUBLE_cls item(W("K="), W("77"));
        EXPECT_TRUE(item.ReadStrLine(W(c.line))) << c.line;
        EXPECT_EQ(item.mValue, c.value) << c.line;
    }
    ConfItemDOUBLE_cls item(W("K="), W("77"));
    EXPECT_TRUE(item.ReadStrLine(W("K=1e999")));
    EXPECT_TRUE(std::isinf(item.mValue));
}

// The text is read as a whole number and any non-zero result is true. So "0.9" is false, since
// only its 0 is read, and "true" is false, since it is no number. "4294967296" is 2 to the power
// 32; cut down to its low 32 bits it would be 0 and read as false.
TEST(ConfItemRead, Bools)
{
    const struct
    {
        const char* line;
        bool value;
    } cases[] = {{"K=1", true},         {"K=0", false},    {"K=2", true},    {"K=true", false},
                 {"K=-1", true},        {"K=", false},     {"K=0.9", false}, {"K=4294967296", true},
                 {"K=  1", true},       {"K=1\r", true}};
    for (const auto& c : cases)
    {
        // The default is the opposite of the expected value, so a line that changed nothing would
        // fail.
        ConfItemBOOL_cls item(W("K="), W(c.value ? "0" : "1"));
        EXPECT_TRUE(item.ReadStrLine(W(c.line))) << c.line;
        EXPECT_EQ(item.mValue, c.value) << c.line;
    }
}

TEST(ConfItemRead, DefaultsUseTheSameConversions)
{
    EXPECT_EQ(ConfItemINT_cls(W("K="), W("-3")).mValue, -3);
    EXPECT_EQ(ConfItemINT_cls(W("K="), W("x")).mValue, 0);
    EXPECT_EQ(ConfItemUINT_cls(W("K="), W("-1")).mValue, 4294967295u);
    // Reading keeps this small value; it is the writing with six decimals that loses it.
    EXPECT_EQ(ConfItemFLOAT_cls(W("K="), W("0.0000001")).mValue, 0.0000001f);
    EXPECT_EQ(ConfItemDOUBLE_cls(W("K="), W("2.5e6")).mValue, 2.5e6);
    EXPECT_TRUE(ConfItemBOOL_cls(W("K="), W("2")).mValue);
    EXPECT_FALSE(ConfItemBOOL_cls(W("K="), W("true")).mValue);
}

// ===========================================================================
// Key matching and the value position
// ===========================================================================

TEST(ConfItemKey, KeyLaterInTheLineIsTakenAndTheValueStartsAtTheKeyLength)
{
    // The key may stand anywhere in the line, but the value is cut off at the key's length counted
    // from the start of the line. "Type=" has 5 characters, so "AlphaType=2" leaves "Type=2",
    // which is no number and gives 0.
    ConfItemINT_cls type(W("Type="), W("5"));
    EXPECT_TRUE(type.ReadStrLine(W("AlphaType=2")));
    EXPECT_EQ(N(type.mStrItem), "Type=2");
    EXPECT_EQ(type.mValue, 0);

    ConfItemSTR_cls text(W("Visible="), W("x"));
    EXPECT_TRUE(text.ReadStrLine(W("CameraVisible=1")));
    EXPECT_EQ(N(text.mStrItem), "sible=1"); // 8 characters in

    ConfItemBOOL_cls shadow(W("Shadow="), W("1"));
    EXPECT_TRUE(shadow.ReadStrLine(W("CastShadow=0")));
    EXPECT_EQ(N(shadow.mStrItem), "dow=0");
    EXPECT_FALSE(shadow.mValue); // "dow=0" is no number

    // The rest of the line is the value, even if it holds the key again.
    ConfItemSTR_cls prefix(W("A="), W("x"));
    EXPECT_TRUE(prefix.ReadStrLine(W("A=1 A=2")));
    EXPECT_EQ(N(prefix.mStrItem), "1 A=2");
}

// Exactly one carriage return is removed, and only at the end, as lines ending in CR LF leave it
// there. One in the middle, or a second one at the end, belongs to the value.
TEST(ConfItemKey, TrailingCarriageReturnIsDropped)
{
    const struct
    {
        const char* line;
        const char* value;
    } cases[] = {{"K=abc\r", "abc"}, {"K=abc\r\r", "abc\r"}, {"K=\r", ""}, {"K=a\rb", "a\rb"}, {"K=abc", "abc"}};
    for (const auto& c : cases)
    {
        ConfItemSTR_cls item(W("K="), W("x"));
        EXPECT_TRUE(item.ReadStrLine(W(c.line)));
        EXPECT_EQ(N(item.mStrItem), c.value);
    }
    ConfItemINTARRAY_cls ints(W("K="), W("1"));
    EXPECT_TRUE(ints.ReadStrLine(W("K=4 5 6\r")));
    EXPECT_EQ(ints.mDimension, 3u);
    ConfItemFLOATARRAY_cls floats(W("K="), W("1 1"));
    EXPECT_TRUE(floats.ReadStrLine(W("K=0.5 0.25\r")));
    EXPECT_EQ(floats.mValue[1], 0.25f);
}

// ReadStrLineBase is the step common to the kinds: it looks for the key, drops the carriage
// return, turns backslash and 'n' into a line break and stores the text. The typed value stays as
// it was until ReadStrLine converts the text, so mStrItem and mValue may differ in between.
TEST(ConfItemKey, ReadStrLineBaseReportsAndTakesTheValueText)
{
    ConfItemINT_cls item(W("K="), W("5"));
    EXPECT_FALSE(item.ReadStrLineBase(W("X=1")));
    EXPECT_EQ(N(item.mStrItem), "5");
    EXPECT_TRUE(item.ReadStrLineBase(W("K=a\\nb\r")));
    EXPECT_EQ(N(item.mStrItem), "a\nb");
    EXPECT_EQ(item.mValue, 5); // the base step converts nothing
}

// ===========================================================================
// Text items
// ===========================================================================

TEST(ConfItemText, LineBreakIsEscapedAndReadBack)
{
    ConfItemSTR_cls item(W("Note="), W("x"));
    // The two line breaks inside the value are written as backslash and 'n', so the item still
    // takes up one line; only the last line feed is real. GetItemStr does no such escaping and is
    // therefore not fit to be put into a line as it is.
    item.mStrItem = W("first\nsecond\n");
    EXPECT_EQ(N(item.Serialize()), "Note=first\\nsecond\\n\n");
    EXPECT_EQ(N(item.GetItemStr()), "first\nsecond\n"); // real line breaks

    ConfItemSTR_cls reader(W("Note="), W("y"));
    std::string line = N(item.Serialize());
    line.pop_back();
    EXPECT_TRUE(reader.ReadStrLine(W(line.c_str())));
    EXPECT_EQ(N(reader.mStrItem), "first\nsecond\n");
}

TEST(ConfItemText, BackslashIsNotEscapedSoBackslashNReadsAsLineBreak)
{
    ConfItemSTR_cls item(W("Path="), W("x"));
    item.mStrItem = W("C:\\new");
    EXPECT_EQ(N(item.Serialize()), "Path=C:\\new\n");
    ConfItemSTR_cls reader(W("Path="), W("y"));
    EXPECT_TRUE(reader.ReadStrLine(W("Path=C:\\new")));
    EXPECT_EQ(N(reader.mStrItem), std::string("C:") + "\n" + "ew");
    // a default is taken as given, without unescaping
    ConfItemSTR_cls registered(W("Path="), W("a\\nb"));
    EXPECT_EQ(N(registered.mStrItem), "a\\nb");
}

TEST(ConfItemText, SkipWritesNothing)
{
    ConfItemSTR_cls item(W("Name="), W("!!SKIP!!"));
    // Nothing at all is written, not even the key or a line feed, so LineOf would fail here. The
    // value has to equal the marker exactly; with the blank added below it is ordinary text.
    EXPECT_EQ(N(item.Serialize()), "");
    EXPECT_EQ(N(item.GetItemStr()), "!!SKIP!!");
    item.mStrItem = W("!!SKIP!! ");
    EXPECT_EQ(N(item.Serialize()), "Name=!!SKIP!! \n");
}

// An empty default leaves the initial "NONE" in the value text, and that is what gets written. An
// empty value in a line, as in the next test, does replace the text.
TEST(ConfItemText, EmptyDefaultWritesNone)
{
    ConfItemSTR_cls item;
    item.SetItem(W("Name="), W(""));
    EXPECT_EQ(N(item.Serialize()), "Name=NONE\n");
}

TEST(ConfItemText, EmptyValueLine)
{
    ConfItemSTR_cls item(W("Name="), W("abc"));
    EXPECT_TRUE(item.ReadStrLine(W("Name=")));
    EXPECT_EQ(N(item.mStrItem), "");
    EXPECT_EQ(N(item.Serialize()), "Name=\n");
}

TEST(ConfItemText, NonAsciiText)
{
    ConfItemSTR_cls item(W("Name="), W("x"));
    // The value holds characters of two and three bytes in UTF-8. The key length is counted in
    // characters of the wxString, and the text has to come out with the same bytes.
    EXPECT_TRUE(item.ReadStrLine(W("Name=\xc3\xa9t\xc3\xa9 \xe2\x82\xac")));
    EXPECT_EQ(N(item.mStrItem), "\xc3\xa9t\xc3\xa9 \xe2\x82\xac");
    EXPECT_EQ(N(item.Serialize()), "Name=\xc3\xa9t\xc3\xa9 \xe2\x82\xac\n");
}

// A text holding every control character is written as one line of text
// (no byte below 0x20 but the tab, no DEL) and reads back as it was; the
// text of older files, backslashes in it included, reads as it did.
TEST(ConfItemText, ControlCharactersAreEscapedAndReadBack)
{
    wxString value = W("run");
    // Adds the characters 0x01 to 0x1F, among them the tab, the line feed and the carriage return,
    // each of which is written in its own way or must survive the reading.
    for (wxUint32 c = 0x01; c < 0x20; ++c)
        value += wxUniChar(c);
    value += wxUniChar(0x7f);
    // These backslashes start no known escape, the last one because the text ends there, so they
    // must come back unchanged.
    value += W("\\ \\y \xc3\xa9 end\\");
    ConfItemSTR_cls item(W("PathPovRay="), W("x"));
    item.mStrItem = value;
    const wxString line = item.Serialize();
    // An assertion that ends the test, because the next line cuts off the last character and would
    // otherwise remove part of the value. The body is then what ReadStrLine expects, a line
    // without its line feed.
    ASSERT_EQ(line.Last(), wxS('\n'));
    const wxString body = line.Left(line.length() - 1);
    for (const wxUniChar c : body)
        EXPECT_TRUE((c.GetValue() >= 0x20 && c.GetValue() != 0x7f) || c == wxS('\t')) << c.GetValue();
    // The escape is a backslash, an 'x' and two hexadecimal digits, and the digits are upper-case
    // as the check for 1B and 1C below shows.
    EXPECT_TRUE(body.StartsWith(W("PathPovRay=run\\x01\\x02"))) << N(body);
    EXPECT_NE(body.Find(W("\\x1B\\x1C")), wxNOT_FOUND) << N(body);
    ConfItemSTR_cls reader(W("PathPovRay="), W("y"));
    EXPECT_TRUE(reader.ReadStrLine(body));
    EXPECT_EQ(reader.mStrItem, value);
    // Writing the text that was read gives the same line again, so repeated saving does not pile
    // up backslashes.
    EXPECT_EQ(reader.Serialize(), line);

    // Old text: only the escapes written above are read as such. As with
    // backslash and 'n', a text that spells an escape itself reads as the
    // character (a backslash is not escaped).
    const struct
    {
        const char* line;
        const char* value;
    } cases[] = {
        {"K=C:\\x64\\data", "C:\\x64\\data"}, // 'd' is no control character
        {"K=a\\x1b", "a\\x1b"},                 // lower-case digits are not written
        {"K=a\\x1", "a\\x1"},
        {"K=a\\x0A", "a\\x0A"},                 // the line feed has its own escape
        {"K=a\\nb", "a\nb"},
        {"K=a\\\\x1Bb", "a\\\x1b" "b"},
        {"K=tab\tkept", "tab\tkept"},
    };
    // In the case with two backslashes before x1B, the first stays and the second starts the
    // escape, which takes exactly two digits; the 'b' after it is plain text. Expected: 'a',
    // backslash, the character 0x1B, 'b'.
    for (const auto& c : cases)
    {
        ConfItemSTR_cls old(W("K="), W("y"));
        EXPECT_TRUE(old.ReadStrLine(W(c.line)));
        EXPECT_EQ(N(old.mStrItem), c.value) << c.line;
    }
}

// ===========================================================================
// Round trips (and the lossy ones the Part states)
// ===========================================================================


template <class Item>
Item ReadBack(const Item& written, const char* defaultText)
{
    // Writes an item and reads the line into a new one with the same key. The default should
    // differ from the written value, so that a match can only come from reading. For the float,
    // double and unsigned arrays it also fixes the dimension, so it needs as many values as were
    // written.
    Item reader(written.mStrHeader, W(defaultText));
    std::string line = N(written.Serialize());
    EXPECT_FALSE(line.empty());
    line.pop_back();
    EXPECT_TRUE(reader.ReadStrLine(wxString::FromUTF8(line.c_str())));
    return reader;
}

TEST(ConfItemRoundTrip, StatedLosses)
{
    ConfItemFLOAT_cls tiny(W("F="), W("0"));
    tiny.mValue = 0.0000001f;
    EXPECT_EQ(LineOf(tiny), "F=0.000000");
    EXPECT_EQ(ReadBack(tiny, "1").mValue, 0.0f);

    ConfItemDOUBLE_cls d(W("D="), W("0"));
    d.mValue = 1.2345678;
    EXPECT_EQ(LineOf(d), "D=1.23457");
    EXPECT_EQ(ReadBack(d, "1").mValue, 1.23457);

    // Here the loss is in the reading: the line holds the full 3000000000, and the single unsigned
    // item stops at 2147483647. In the two cases above it is the writing that drops digits.
    ConfItemUINT_cls u(W("U="), W("0"));
    u.mValue = 3000000000u;
    EXPECT_EQ(LineOf(u), "U=3000000000");
    EXPECT_EQ(ReadBack(u, "1").mValue, 2147483647u);
}

TEST(ConfItemRoundTrip, ExactValues)
{
    // These values survive because they fit the written form: -1234.25 and 0.125 are exact in
    // binary and need few digits, and 2147483647 is the largest number a single unsigned item
    // reads back unchanged.
    ConfItemINT_cls i(W("I="), W("0"));
    i.mValue = INT32_MIN;
    EXPECT_EQ(ReadBack(i, "1").mValue, INT32_MIN);
    ConfItemFLOAT_cls f(W("F="), W("0"));
    f.mValue = -1234.25f;
    EXPECT_EQ(ReadBack(f, "1").mValue, -1234.25f);
    ConfItemDOUBLE_cls d(W("D="), W("0"));
    d.mValue = 0.125;
    EXPECT_EQ(ReadBack(d, "1").mValue, 0.125);
    ConfItemBOOL_cls b(W("B="), W("0"));
    b.mValue = true;
    EXPECT_TRUE(ReadBack(b, "0").mValue);
    ConfItemUINT_cls u(W("U="), W("0"));
    u.mValue = 2147483647u;
    EXPECT_EQ(ReadBack(u, "1").mValue, 2147483647u);

    ConfItemUINTARRAY_cls ua(W("UA="), W("0 0"));
    ua.mValue[0] = 4294967295u; // arrays read with the stream: not clamped
    ua.mValue[1] = 3000000000u;
    const ConfItemUINTARRAY_cls uaBack = ReadBack(ua, "1 1");
    EXPECT_EQ(uaBack.mValue[0], 4294967295u);
    EXPECT_EQ(uaBack.mValue[1], 3000000000u);
}

// The infinities and not-a-number are written as "%f" and "%g" write them
// and read back, in single items and in arrays.
TEST(ConfItemRoundTrip, NonFiniteValues)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ConfItemFLOAT_cls f(W("F="), W("0"));
    for (const float v : {inf, -inf})
    {
        f.mValue = v;
        EXPECT_EQ(ReadBack(f, "1").mValue, v);
    }
    f.mValue = nan;
    // A not-a-number differs even from itself, so EXPECT_EQ could never pass here.
    EXPECT_TRUE(std::isnan(ReadBack(f, "1").mValue));
    ConfItemDOUBLE_cls d(W("D="), W("0"));
    d.mValue = -static_cast<double>(inf);
    EXPECT_EQ(LineOf(d), "D=-inf");
    EXPECT_EQ(ReadBack(d, "1").mValue, -static_cast<double>(inf));

    ConfItemFLOATARRAY_cls fa(W("FA="), W("0 0 0 0"));
    fa.mValue[0] = inf;
    fa.mValue[1] = nan;
    fa.mValue[2] = -inf;
    fa.mValue[3] = 2.5f;
    const ConfItemFLOATARRAY_cls faBack = ReadBack(fa, "1 1 1 1");
    EXPECT_EQ(faBack.mValue[0], inf);
    EXPECT_TRUE(std::isnan(faBack.mValue[1]));
    EXPECT_EQ(faBack.mValue[2], -inf);
    EXPECT_EQ(faBack.mValue[3], 2.5f);
    // Comparing the written lines covers the not-a-number element too, which a comparison of
    // values could not.
    EXPECT_EQ(LineOf(faBack), LineOf(fa));
    ConfItemDOUBLEARRAY_cls da(W("DA="), W("0 0"));
    da.mValue[0] = -static_cast<double>(nan);
    // A normal number after the special word shows that reading goes on past it.
    da.mValue[1] = 1e300;
    const ConfItemDOUBLEARRAY_cls daBack = ReadBack(da, "1 1");
    EXPECT_TRUE(std::isnan(daBack.mValue[0]));
    EXPECT_EQ(daBack.mValue[1], 1e300);
    EXPECT_EQ(LineOf(daBack), LineOf(da));
    // A word that is no number still stops the reading.
    ConfItemFLOATARRAY_cls words(W("W="), W("7 7 7"));
    // "nanny" starts like a not-a-number but is refused as a whole. Its slot gets the failure
    // value 0, and the third slot keeps its 7 because reading has stopped.
    EXPECT_TRUE(words.ReadStrLine(W("W=1 nanny 3")));
    EXPECT_EQ(words.mValue[0], 1.0f);
    EXPECT_EQ(words.mValue[1], 0.0f);
    EXPECT_EQ(words.mValue[2], 7.0f);
}

// ===========================================================================
// Arrays: dimension of defaults
// ===========================================================================

TEST(ConfArrayCountDimension, Table)
{
    // The count is one plus the blanks from the second character on; numbers are not looked at. So
    // "1  2" has two blanks and gives 3, " 1 2" gives 2 because a blank at position 0 is left out,
    // and a tab does not count.
    const struct
    {
        const char* text;
        uint32_t count;
    } cases[] = {{"1 0 0 0", 4},
                 {"5", 1},
                 {" 1 2", 2},
                 {"1  2", 3},
                 {"", 1},
                 {" ", 1},
                 {"1 2 ", 3},
                 {"1\t2", 1},
                 {"0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", 16}};
    for (const auto& c : cases)
        EXPECT_EQ(ConfArray_cls::CountDimension(W(c.text)), c.count) << '"' << c.text << '"';
}

TEST(ConfArrayCountDimensionDeathTest, MoreThanSixteenValuesStopTheProgram)
{
    // The numbers 0 to 16 have 16 blanks between them, which gives 17 and is one too many. A death
    // test runs its statement in a child process and looks for the text in what that process
    // writes to stderr.
    const wxString seventeen = W("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16");
    EXPECT_DEATH(ConfArray_cls::CountDimension(seventeen), "dimension <= 16");
    EXPECT_DEATH(
        {
            ConfItemBOOLARRAY_cls item;
            item.SetItem(W("K="), W("1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"));
        },
        "dimension <= 16");
    // sixteen blanks after position 0 are 17 values, even without numbers
    EXPECT_DEATH(ConfItemINTARRAY_cls(W("K="), W("                 ")), "dimension <= 16");
}

// Counting leaves out the blank at position 0, and reading the elements skips leading blanks, so
// dimension and values agree. This is checked for each array class.
TEST(ConfArrayRegister, LeadingBlankGivesTwoElements)
{
    ConfItemINTARRAY_cls ints(W("K="), W(" 1 2"));
    EXPECT_EQ(ints.mDimension, 2u);
    EXPECT_EQ(ints.mValue[0], 1);
    EXPECT_EQ(ints.mValue[1], 2);
    ConfItemUINTARRAY_cls uints(W("K="), W(" 1 2"));
    EXPECT_EQ(uints.mDimension, 2u);
    EXPECT_EQ(uints.mValue[0], 1u);
    EXPECT_EQ(uints.mValue[1], 2u);
    ConfItemFLOATARRAY_cls floats(W("K="), W(" 1 2"));
    EXPECT_EQ(floats.mDimension, 2u);
    EXPECT_EQ(floats.mValue[0], 1.0f);
    EXPECT_EQ(floats.mValue[1], 2.0f);
    ConfItemDOUBLEARRAY_cls doubles(W("K="), W(" 1 2"));
    EXPECT_EQ(doubles.mDimension, 2u);
    EXPECT_EQ(doubles.mValue[0], 1.0);
    EXPECT_EQ(doubles.mValue[1], 2.0);
    ConfItemBOOLARRAY_cls bools(W("K="), W(" 1 0"));
    EXPECT_EQ(bools.mDimension, 2u);
    EXPECT_TRUE(bools.mValue[0]);
    EXPECT_FALSE(bools.mValue[1]);
}

TEST(ConfArrayRegister, SixteenValues)
{
    // Sixteen values are the largest default allowed: 15 blanks plus one. The last value lands in
    // slot 15, the end of the array.
    ConfItemDOUBLEARRAY_cls item(W("M="), W("1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"));
    EXPECT_EQ(item.mDimension, 16u);
    EXPECT_EQ(item.mValue[15], 1.0);
    EXPECT_EQ(LineOf(item), "M=1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1");
}

TEST(ConfArrayRegister, DefaultIsReadAsALine)
{
    // The registration reads key + default as a line: "\n" is unescaped in
    // the value text, and the dimension comes from the blanks.
    ConfItemFLOATARRAY_cls item(W("K="), W("1 2 "));
    EXPECT_EQ(item.mDimension, 3u);
    EXPECT_EQ(item.mValue[0], 1.0f);
    EXPECT_EQ(item.mValue[1], 2.0f);
    EXPECT_EQ(item.mValue[2], 0.0f); // the text ended early: kept (zero)
    EXPECT_EQ(N(item.mStrItem), "1 2 ");

    // Re-registration: the old elements stay where the default ends early.
    item.mValue[2] = 9.0f;
    item.SetItem(W("K="), W("3 4 "));
    EXPECT_EQ(item.mValue[0], 3.0f);
    EXPECT_EQ(item.mValue[2], 9.0f);
}

// ===========================================================================
// Arrays: reading lines
// ===========================================================================

TEST(ConfArrayRead, BoolArrayKeepsElementsBeyondTheLine)
{
    ConfItemBOOLARRAY_cls item(W("OverLayShowLegend="), W("1 0 0 0"));
    item.mValue[2] = true; // to see that 2 and 3 keep whatever they hold
    // The bool array keeps the dimension from its registration. The two values of the line fill
    // slots 0 and 1, and the line written afterwards would still have four values.
    EXPECT_TRUE(item.ReadStrLine(W("OverLayShowLegend=1 1")));
    EXPECT_EQ(item.mDimension, 4u);
    EXPECT_TRUE(item.mValue[0]);
    EXPECT_TRUE(item.mValue[1]);
    EXPECT_TRUE(item.mValue[2]);
    EXPECT_FALSE(item.mValue[3]);
}

// Unlike the other array kinds, the signed integer array may grow and shrink with every line. Its
// registered dimension is only a starting value, so code using it has to look at mDimension after
// each reading.
TEST(ConfArrayRead, IntegerArrayTakesItsDimensionFromTheLine)
{
    ConfItemINTARRAY_cls item(W("K="), W("0 1"));
    EXPECT_EQ(item.mDimension, 2u);
    EXPECT_TRUE(item.ReadStrLine(W("K=0 1 5 6 7 8")));
    EXPECT_EQ(item.mDimension, 6u);
    EXPECT_EQ(LineOf(item), "K=0 1 5 6 7 8");
    EXPECT_TRUE(item.ReadStrLine(W("K=7 8 9")));
    EXPECT_EQ(item.mDimension, 3u);
    EXPECT_EQ(LineOf(item), "K=7 8 9");
}

TEST(ConfArrayRead, IntegerArrayUnusualText)
{
    // A number counts only if a blank, a tab or the end of the text follows it. The first word
    // that breaks this rule ends the reading and is not stored: "1.5 2" gives no element at all,
    // not a 1. A number beyond 32 bits also ends it, and so does the sixteenth slot.
    const struct
    {
        const char* line;
        uint32_t dimension;
        std::vector<int32_t> values; // the first `dimension` elements
    } cases[] = {
        {"K=1 2 x 4", 2, {1, 2}},
        {"K=1 2 3 ", 3, {1, 2, 3}},
        {"K=1 2 3\r", 3, {1, 2, 3}},
        {"K=  4\t5", 2, {4, 5}},
        {"K=", 0, {}},
        {"K=   ", 0, {}},
        {"K=1.5 2", 0, {}},
        {"K=3 1,5", 1, {3}},
        {"K=-3 +4", 2, {-3, 4}},
        {"K=2147483647 2147483648 1", 1, {2147483647}},
        {"K=-2147483648", 1, {INT32_MIN}},
        {"K=5abc 6", 0, {}},
        {"K=0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19", 16,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const auto& c : cases)
    {
        // The slots start as 91, 92 and 93, so the checks can tell a slot that was filled from one
        // that was left alone.
        ConfItemINTARRAY_cls item(W("K="), W("91 92 93"));
        EXPECT_TRUE(item.ReadStrLine(W(c.line))) << c.line;
        EXPECT_EQ(item.mDimension, c.dimension) << c.line;
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(item.mValue[i], c.values[i]) << c.line << " element " << i;
        // Slots the line did not fill keep their values.
        for (size_t i = c.values.size(); i < 3; ++i)
            EXPECT_EQ(item.mValue[i], static_cast<int32_t>(91 + i)) << c.line << " element " << i;
    }
}

// The old 5 is still in slot 0 and gets written, since element 0 is written whatever the
// dimension. Reading "K=5" back then gives dimension 1, so an empty integer array does not survive
// a round trip.
TEST(ConfArrayRead, IntegerArrayWithDimensionZeroStillWritesElementZero)
{
    ConfItemINTARRAY_cls item(W("K="), W("5 6"));
    EXPECT_TRUE(item.ReadStrLine(W("K=")));
    EXPECT_EQ(item.mDimension, 0u);
    EXPECT_EQ(LineOf(item), "K=5");
}

TEST(ConfArrayRead, FixedArraysIgnoreValuesBeyondTheDimension)
{
    ConfItemFLOATARRAY_cls floats(W("K="), W("0 0"));
    // A mark in the slot just past the dimension; a third value stored from the line would
    // overwrite it.
    floats.mValue[2] = 7.0f;
    EXPECT_TRUE(floats.ReadStrLine(W("K=1 2 3 4")));
    EXPECT_EQ(floats.mDimension, 2u);
    EXPECT_EQ(floats.mValue[1], 2.0f);
    EXPECT_EQ(floats.mValue[2], 7.0f);

    ConfItemUINTARRAY_cls uints(W("K="), W("0"));
    // Twenty values in a line do no harm, since the dimension bounds the reading. Only a default
    // with more than 16 stops the program.
    const std::string twenty = "K=1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20";
    EXPECT_TRUE(uints.ReadStrLine(W(twenty.c_str())));
    EXPECT_EQ(uints.mDimension, 1u);
    EXPECT_EQ(uints.mValue[0], 1u);
    EXPECT_EQ(uints.mValue[1], 0u);
}

// The text ends before the first value, so no slot is touched and the dimension stays 3. The
// signed integer array would go to dimension 0 for the same line.
TEST(ConfArrayRead, FixedArraysEmptyValueKeepsTheElements)
{
    ConfItemDOUBLEARRAY_cls item(W("K="), W("1 2 3"));
    EXPECT_TRUE(item.ReadStrLine(W("K=")));
    EXPECT_EQ(item.mDimension, 3u);
    EXPECT_EQ(item.mValue[0], 1.0);
    EXPECT_EQ(item.mValue[2], 3.0);
}

// A word that cannot be read differs from a text that ends early: the slot where reading fails is
// set to 0, while slots after it, or after the end of the text, keep what they had.
TEST(ConfArrayRead, UnreadableTokenGivesTheFailureValueAndStops)
{
    ConfItemUINTARRAY_cls uints(W("K="), W("7 7 7"));
    EXPECT_TRUE(uints.ReadStrLine(W("K=1 x 3")));
    EXPECT_EQ(uints.mValue[0], 1u);
    EXPECT_EQ(uints.mValue[1], 0u);
    EXPECT_EQ(uints.mValue[2], 7u);

    ConfItemFLOATARRAY_cls floats(W("K="), W("9 9 9"));
    EXPECT_TRUE(floats.ReadStrLine(W("K=1.5 abc 2")));
    EXPECT_EQ(floats.mValue[0], 1.5f);
    EXPECT_EQ(floats.mValue[1], 0.0f);
    EXPECT_EQ(floats.mValue[2], 9.0f);

    ConfItemDOUBLEARRAY_cls doubles(W("K="), W("9 9 9"));
    EXPECT_TRUE(doubles.ReadStrLine(W("K=0.5 0,5 2")));
    EXPECT_EQ(doubles.mValue[0], 0.5);
    EXPECT_EQ(doubles.mValue[1], 0.0); // "0", up to the comma
    EXPECT_EQ(doubles.mValue[2], 0.0); // ",5" cannot be read: the failure value

    // bool: false for a token that is no number, true for another number
    ConfItemBOOLARRAY_cls bools(W("K="), W("1 1 1"));
    EXPECT_TRUE(bools.ReadStrLine(W("K=0 abc 0")));
    EXPECT_FALSE(bools.mValue[0]);
    EXPECT_FALSE(bools.mValue[1]);
    EXPECT_TRUE(bools.mValue[2]);

    ConfItemBOOLARRAY_cls bools2(W("K="), W("0 0 0"));
    // The 2 is stored as true but also counts as a failed reading, since stream extraction of a
    // bool accepts only 0 and 1. The third value is therefore not read and its slot stays false.
    EXPECT_TRUE(bools2.ReadStrLine(W("K=1 2 1")));
    EXPECT_TRUE(bools2.mValue[0]);
    EXPECT_TRUE(bools2.mValue[1]);
    EXPECT_FALSE(bools2.mValue[2]);
}

// An unsigned element takes "-1" as 4294967295, as a single item does, but has no limit at
// 2147483647. Any run of blanks and tabs separates values here, although only blanks count towards
// the dimension of a default.
TEST(ConfArrayRead, ElementsUseStreamExtraction)
{
    ConfItemUINTARRAY_cls uints(W("K="), W("0 0"));
    EXPECT_TRUE(uints.ReadStrLine(W("K=-1 4294967295")));
    EXPECT_EQ(uints.mValue[0], 4294967295u);
    EXPECT_EQ(uints.mValue[1], 4294967295u);

    ConfItemFLOATARRAY_cls floats(W("K="), W("0 0 0"));
    EXPECT_TRUE(floats.ReadStrLine(W("K=0.1 1e3 -2.5")));
    EXPECT_EQ(floats.mValue[0], 0.1f);
    EXPECT_EQ(floats.mValue[1], 1000.0f);
    EXPECT_EQ(floats.mValue[2], -2.5f);

    ConfItemDOUBLEARRAY_cls doubles(W("K="), W("0 0"));
    EXPECT_TRUE(doubles.ReadStrLine(W("K=\t1.23457   2.5e+06")));
    EXPECT_EQ(doubles.mValue[0], 1.23457);
    EXPECT_EQ(doubles.mValue[1], 2.5e6);
}

// The value starts 6 characters in, the length of "COLOR=", which leaves "LOR=0.5 ...". The first
// element fails and becomes 0, and the other three keep their defaults.
TEST(ConfArrayRead, KeyLaterInTheLine)
{
    ConfItemFLOATARRAY_cls item(W("COLOR="), W("1 1 1 1"));
    EXPECT_TRUE(item.ReadStrLine(W("BackCOLOR=0.5 0.5 0.5 0.5")));
    EXPECT_EQ(N(item.mStrItem), "LOR=0.5 0.5 0.5 0.5");
    EXPECT_EQ(item.mValue[0], 0.0f); // "LOR=..." cannot be read
    EXPECT_EQ(item.mValue[1], 1.0f);
}

// ===========================================================================
// Independence of the locale
// ===========================================================================

// A C++ locale with a decimal comma and digit grouping.
struct CommaNumpunct : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The grouping string holds the character with the value 3, not the digit '3', and means
    // groups of three digits. With it "1.000" would read as one thousand.
    std::string do_grouping() const override { return "\3"; }
};

// Sets the global C++ locale for the life of the object and puts the previous one back in the
// destructor. That also happens when a failed assertion leaves the test early, so later tests do
// not inherit the decimal comma.
class ScopedGlobalCppLocale
{
public:
    explicit ScopedGlobalCppLocale(const std::locale& loc) : mOld(std::locale::global(loc)) {}
    ~ScopedGlobalCppLocale() { std::locale::global(mOld); }

private:
    std::locale mOld;
};

TEST(ConfItemLocale, ArrayElementsIgnoreTheGlobalCppLocale)
{
    // The new locale takes over the facet and deletes it with its last copy, so the plain new
    // needs no matching delete.
    ScopedGlobalCppLocale comma(std::locale(std::locale::classic(), new CommaNumpunct));
    {
        // The premise: a stream made now reads with the comma.
        std::istringstream probe("0,5");
        double value = 0;
        probe >> value;
        // Without this check the test could pass on a locale that was never in force and would
        // prove nothing.
        ASSERT_EQ(value, 0.5);
    }
    ConfItemFLOATARRAY_cls color(W("COLOR="), W("0.5 0.5 0.5 1"));
    EXPECT_EQ(color.mValue[0], 0.5f);
    EXPECT_EQ(color.mValue[3], 1.0f);
    ConfItemDOUBLEARRAY_cls doubles(W("D="), W("0 0"));
    EXPECT_TRUE(doubles.ReadStrLine(W("D=0,5 1")));
    EXPECT_EQ(doubles.mValue[0], 0.0); // the classic conventions: "0" then ",5" fails
    ConfItemINTARRAY_cls ints(W("I="), W("1"));
    // With grouping in force this would read 1000 and 2. In the classic conventions the '.'
    // follows the 1 directly, so the first word is refused and the dimension is 0. The unsigned
    // array below does take the 1 and then stops.
    EXPECT_TRUE(ints.ReadStrLine(W("I=1.000 2")));
    EXPECT_EQ(ints.mDimension, 0u); // no grouping
    ConfItemUINTARRAY_cls uints(W("U="), W("0"));
    EXPECT_TRUE(uints.ReadStrLine(W("U=1.000")));
    EXPECT_EQ(uints.mValue[0], 1u);
    EXPECT_EQ(LineOf(color), "COLOR=0.500000 0.500000 0.500000 1.000000");
}

// The body shared by the three locale tests that follow. The expected texts and values are the
// same each time, so a conversion that follows the locale in force fails in the tests with a
// decimal comma and passes in the one without.
void CheckEveryKindInTheCConventions()
{
    ConfItemFLOAT_cls f(W("F="), W("0.5"));
    EXPECT_EQ(f.mValue, 0.5f);
    EXPECT_EQ(LineOf(f), "F=0.500000");
    // Under a decimal comma this would read as 0.25; the expected 0 shows that the comma ended the
    // number. The next line makes the opposite check with a point.
    EXPECT_TRUE(f.ReadStrLine(W("F=0,25")));
    EXPECT_EQ(f.mValue, 0.0f);
    EXPECT_TRUE(f.ReadStrLine(W("F=0.25")));
    EXPECT_EQ(f.mValue, 0.25f);

    ConfItemDOUBLE_cls d(W("D="), W("1.2345678"));
    EXPECT_EQ(LineOf(d), "D=1.23457");
    d.mValue = 2.5e6;
    EXPECT_EQ(LineOf(d), "D=2.5e+06");

    ConfItemFLOATARRAY_cls color(W("COLOR="), W("0.5 0.5 0.5 1"));
    EXPECT_EQ(LineOf(color), "COLOR=0.500000 0.500000 0.500000 1.000000");
    ConfItemDOUBLEARRAY_cls da(W("DA="), W("0.1 1.2345678"));
    EXPECT_EQ(LineOf(da), "DA=0.1 1.23457");

    ConfItemINT_cls i(W("I="), W("1.000"));
    EXPECT_EQ(i.mValue, 1);
    // The limit of the single unsigned item also applies to a default, so 4294967295 is stored and
    // written as 2147483647.
    ConfItemUINT_cls u(W("U="), W("4294967295"));
    EXPECT_EQ(LineOf(u), "U=2147483647");
}

TEST(ConfItemLocale, GlobalDecimalCommaLcNumericIsIgnored)
{
    kestrune_test::ScopedGlobalDecimalComma comma;
    if (!comma.Active())
        GTEST_SKIP() << "no decimal-comma locale can be had on this machine";
    // Shows that the comma locale really is in force for plain printf formatting. If it were not,
    // the checks below would pass without testing anything.
    ASSERT_EQ(kestrune_test::PlainPrintfF(0.5), "0,500000"); // the premise
    CheckEveryKindInTheCConventions();
}

// The same checks with the decimal comma set for a thread. The premise is tested again because
// this is another way of setting a locale and has to be proved on its own.
TEST(ConfItemLocale, ThreadDecimalCommaLocaleIsIgnored)
{
    kestrune_test::ScopedThreadDecimalComma comma;
    if (!comma.Active())
        GTEST_SKIP() << "no decimal-comma locale can be had on this machine";
    ASSERT_EQ(kestrune_test::PlainPrintfF(0.5), "0,500000");
    CheckEveryKindInTheCConventions();
}

// The comparison run without any locale set by the test. If it fails together with the two above,
// the conversions themselves are at fault and not their handling of the locale.
TEST(ConfItemLocale, CLocaleToo)
{
    CheckEveryKindInTheCConventions();
}

// ===========================================================================
// The registry of keys and kinds a settings text is checked against
// ===========================================================================

TEST(ConfItemKeyKinds, ValuesAreCheckedByTheKindOfTheItemThatReadsThem)
{
    using K = ConfItem_cls;
    // This check is stricter than reading. "1.5", "banana" and "2147483648" are all read by an
    // integer item, as 1, 0 and 2147483647, but none of them fits the kind. Blanks around a number
    // and a final carriage return are accepted. An array needs one to 16 values, and every one of
    // them has to fit.
    const struct
    {
        int32_t kind;
        const char* value;
        bool fits;
    } cases[] = {
        {K::KIND_STR, "anything at all", true},
        {K::KIND_STR, "", true},
        {K::KIND_INT, "-12", true},
        {K::KIND_INT, " 7 ", true},
        {K::KIND_INT, "7\r", true},
        {K::KIND_INT, "2147483647", true},
        {K::KIND_INT, "2147483648", false},
        {K::KIND_INT, "999999999999999999999", false},
        {K::KIND_INT, "1.5", false},
        {K::KIND_INT, "banana", false},
        {K::KIND_INT, "", false},
        {K::KIND_UINT, "4294967295", true},
        {K::KIND_UINT, "-1", true},
        {K::KIND_UINT, "4294967296", false},
        {K::KIND_BOOL, "1", true},
        {K::KIND_BOOL, "yes", false},
        {K::KIND_FLOAT, "0.250000", true},
        {K::KIND_FLOAT, "-3e5", true},
        {K::KIND_FLOAT, "1e39", false},
        {K::KIND_FLOAT, "nan", true},
        {K::KIND_FLOAT, "-inf", true},
        {K::KIND_FLOAT, "-nan", true},
        {K::KIND_FLOAT, "1,5", false},
        {K::KIND_DOUBLE, "1e39", true},
        {K::KIND_DOUBLE, "1e999", false},
        {K::KIND_DOUBLE, "inf", true},
        {K::KIND_INTARRAY, "1 2 3", true},
        {K::KIND_INTARRAY, "1 x 3", false},
        {K::KIND_INTARRAY, "", false},
        {K::KIND_FLOATARRAY, "0.5 1.000000 -2", true},
        {K::KIND_FLOATARRAY, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", true},
        {K::KIND_FLOATARRAY, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", false},
        {K::KIND_DOUBLEARRAY, "1 nan", true},
        {K::KIND_DOUBLEARRAY, "1 nanny", false},
        {K::KIND_BOOLARRAY, "0 1 1", true},
        {K::KIND_UINTARRAY, "3 4.5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfItem_cls::IsValueOfKind(c.kind, W(c.value)), c.fits) << c.kind << " \"" << c.value << "\"";
}

// Registering an item records its key and kind in a registry reached through static functions, so
// other items can add to it. The test therefore uses keys of its own, and its steps depend on
// their order: "12.5" must be refused before the float item is registered under the same key.
TEST(ConfItemKeyKinds, EveryRegisteredKeyIsKnownWithEachOfItsKinds)
{
    bool known = true;
    // An unknown key does not make the value wrong: the result is true and only the flag says that
    // the key was not found. Callers have to look at both.
    EXPECT_TRUE(ConfItem_cls::IsValueOfRegisteredKey("KindsTestNeverRegistered=", "junk", &known));
    EXPECT_FALSE(known);
    ConfItemINT_cls count("KindsTestCount=", "3");
    // The kinds of a key are a bit mask with the kind code as the bit position. KIND_INT is 2, so
    // an integer item alone gives 1 << 2 = 4.
    EXPECT_EQ(ConfItem_cls::GetRegisteredKinds("KindsTestCount="), 1u << ConfItem_cls::KIND_INT);
    EXPECT_TRUE(ConfItem_cls::IsValueOfRegisteredKey("KindsTestCount=", "12", &known));
    EXPECT_TRUE(known);
    EXPECT_FALSE(ConfItem_cls::IsValueOfRegisteredKey("KindsTestCount=", "12.5", &known));
    // The same key as a float item elsewhere: a value either reads fits.
    ConfItemFLOAT_cls scale;
    // An empty default leaves the value alone but still registers the key with this kind. "12.5"
    // now fits through the float, while "lots" fits neither kind.
    scale.SetItem("KindsTestCount=", "");
    EXPECT_TRUE(ConfItem_cls::IsValueOfRegisteredKey("KindsTestCount=", "12.5", &known));
    EXPECT_FALSE(ConfItem_cls::IsValueOfRegisteredKey("KindsTestCount=", "lots", &known));
    // A text item under the key takes any value.
    ConfItemSTR_cls name("KindsTestCount=", "");
    EXPECT_TRUE(ConfItem_cls::IsValueOfRegisteredKey("KindsTestCount=", "lots", &known));
}

} // namespace
