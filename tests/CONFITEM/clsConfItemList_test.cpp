// Tests of the configuration item list.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CONFITEM/clsConfItemList.h"
#include "CONFITEM/DecimalCommaLocale.h"

namespace
{

// Checks a list that ties configuration items to keys, writes them as lines of key and value, and
// offers each line read to its items. The tests own the items and register them with a key and a
// default text; Add resets an item to that default, and the order of the calls sets the order of
// the lines and the pairing when one list is copied to another. AllKinds supplies a full set of
// items whose default output is one fixed text, which many tests compare against. Other tests
// cover clearing, lookup by key, finding the key for the address of a value, copying, and writing
// and reading under a decimal-comma locale.
std::string N(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Reads the literal as UTF-8, the reverse of N.
wxString W(const char* text)
{
    return wxString::FromUTF8(text);
}

// An item of a kind code no list operation knows, counting the calls.
class CountingItem : public ConfItem_cls
{
public:
    // The copy test relies on this code being unlike that of any real item class.
    static constexpr int32_t KIND = 99;
    CountingItem() : ConfItem_cls(KIND) {}

    int setCalls = 0;
    // mutable, because Serialize is const and still has to count its calls.
    mutable int serializeCalls = 0;
    std::vector<std::string> offered;

    // An empty default changes only the key and leaves the old text in place.
    void SetItem(const wxString& key, const wxString& defaultValue) override
    {
        ++setCalls;
        mStrHeader = key;
        if (!defaultValue.empty())
            mStrItem = defaultValue;
    }
    bool ReadStrLine(const wxString& line) override
    {
        // Recorded before the key is looked at, so lines the item does not take are listed as
        // well.
        offered.push_back(N(line));
        return ReadStrLineBase(line);
    }
    wxString Serialize() const override
    {
        ++serializeCalls;
        return mStrHeader + mStrItem + wxS('\n');
    }
    wxString GetItemStr() const override { return mStrItem; }
};

// getline drops the line feed, and the one that ends the last line gives no extra empty entry, so
// the size equals the number of lines written.
std::vector<std::string> SplitLines(const wxString& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(N(text));
    std::string line;
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

// One item of each of the eleven classes, as a component would hold them.
struct AllKinds
{
    ConfItemSTR_cls text;
    ConfItemINT_cls integer;
    ConfItemINTARRAY_cls intArray;
    ConfItemUINT_cls uinteger;
    ConfItemUINTARRAY_cls uintArray;
    ConfItemFLOAT_cls real;
    ConfItemFLOATARRAY_cls floatArray;
    ConfItemDOUBLE_cls dbl;
    ConfItemDOUBLEARRAY_cls doubleArray;
    ConfItemBOOL_cls flag;
    ConfItemBOOLARRAY_cls flags;
    ConfItemList_cls list;

    AllKinds() { Register(); }

    // Clearing first keeps a repeated call from listing each item twice. Every Add then sets the
    // item back to its default, so calling this again undoes any change to the values.
    void Register()
    {
        list.Clear();
        list.Add(&text, W("Name="), W("Filter00"));
        list.Add(&integer, W("Count="), W("3"));
        list.Add(&intArray, W("Index="), W("0 1"));
        list.Add(&uinteger, W("Mask="), W("7"));
        list.Add(&uintArray, W("Target="), W("1 2 3"));
        list.Add(&real, W("Size="), W("0.5"));
        list.Add(&floatArray, W("COLOR="), W("0.5 0.5 0.5 1"));
        list.Add(&dbl, W("Scale="), W("2500000"));
        list.Add(&doubleArray, W("Range="), W("0 1"));
        list.Add(&flag, W("Visible="), W("1"));
        list.Add(&flags, W("OverLayShowLegend="), W("1 0 0 0"));
    }

    // Registers every item again under its own key, with its present value as the default. Keys
    // and texts are all collected before the list is cleared, and items must name them in the
    // order of Register, or the lines would change places.
    void KeepValues()
    {
        ConfItem_cls* items[] = {&text, &integer, &intArray, &uinteger, &uintArray,  &real,
                                 &floatArray, &dbl, &doubleArray, &flag, &flags};
        std::vector<std::pair<wxString, wxString>> keep;
        for (ConfItem_cls* item : items)
            keep.emplace_back(item->mStrHeader, item->GetItemStr());
        list.Clear();
        for (size_t i = 0; i < keep.size(); ++i)
            list.Add(items[i], keep[i].first, keep[i].second);
    }
};

const char* const kAllKindsDefaultText = "Name=Filter00\n"
                                         "Count=3\n"
                                         "Index=0 1\n"
                                         "Mask=7\n"
                                         "Target=1 2 3\n"
                                         "Size=0.500000\n"
                                         "COLOR=0.500000 0.500000 0.500000 1.000000\n"
                                         "Scale=2.5e+06\n"
                                         "Range=0 1\n"
                                         "Visible=1\n"
                                         "OverLayShowLegend=1 0 0 0\n";

// ===========================================================================
// Registration, writing and reading
// ===========================================================================

TEST(ConfItemList, EmptyList)
{
    ConfItemList_cls list;
    EXPECT_EQ(N(list.SerializeAll()), "");
    EXPECT_FALSE(list.ReadStrLineAll(W("Anything=1")));
    EXPECT_EQ(list.GetPCItem(W("Anything=")), nullptr);
    // No item is registered, so any address will do for this question; the answer is an empty
    // text.
    EXPECT_EQ(N(list.GetHeaderStrFromPointer(&list)), "");
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.GetItem(0), nullptr);
}

TEST(ConfItemList, AddRegistersAndAppendsInOrder)
{
    ConfItemINT_cls a;
    ConfItemSTR_cls b;
    ConfItemList_cls list;
    // b is added before a, against the order of declaration, to show that the order of the Add
    // calls decides.
    list.Add(&b, W("B="), W("text"));
    list.Add(&a, W("A="), W("5"));
    list.Add(nullptr, W("X="), W("1")); // ignored
    EXPECT_EQ(N(a.mStrHeader), "A=");
    EXPECT_EQ(a.mValue, 5);
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetItem(0), &b);
    EXPECT_EQ(list.GetItem(1), &a);
    EXPECT_EQ(N(list.SerializeAll()), "B=text\nA=5\n");
}

TEST(ConfItemList, WritesEveryKind)
{
    AllKinds all;
    EXPECT_EQ(N(all.list.SerializeAll()), kAllKindsDefaultText);
}

TEST(ConfItemList, RoundTripThroughLines)
{
    AllKinds source;
    // A line feed written as it is would split the item over two lines, and the second would be
    // taken by no item. The checks in the read loop and on the final text show that it is written
    // in another form and turned back on reading.
    source.text.mStrItem = W("two\nlines");
    source.integer.mValue = -12;
    // Reading three numbers also raises the dimension from the default 2 to 3.
    source.intArray.ReadStrLine(W("Index=4 5 6"));
    source.uinteger.mValue = 4000000000u;
    source.uintArray.mValue[2] = 4000000000u;
    source.real.mValue = 0.25f;
    source.floatArray.mValue[1] = 0.75f;
    source.dbl.mValue = 0.125;
    source.doubleArray.mValue[1] = 1e-05;
    source.flag.mValue = false;
    source.flags.mValue[3] = true;

    // The target starts with the defaults, and every value set above differs from its default, so
    // each check below proves that its line was really read.
    AllKinds target;
    for (const std::string& line : SplitLines(source.list.SerializeAll()))
        EXPECT_TRUE(target.list.ReadStrLineAll(W(line.c_str()))) << line;

    EXPECT_EQ(N(target.text.mStrItem), "two\nlines");
    EXPECT_EQ(target.integer.mValue, -12);
    EXPECT_EQ(target.intArray.mDimension, 3u);
    EXPECT_EQ(target.intArray.mValue[2], 6);
    EXPECT_EQ(target.uinteger.mValue, 2147483647u); // the signed conversion, as stated
    // The unsigned array keeps 4000000000, unlike the single unsigned item, which is limited to
    // 2147483647 when read.
    EXPECT_EQ(target.uintArray.mValue[2], 4000000000u);
    EXPECT_EQ(target.real.mValue, 0.25f);
    EXPECT_EQ(target.floatArray.mValue[1], 0.75f);
    EXPECT_EQ(target.dbl.mValue, 0.125);
    EXPECT_EQ(target.doubleArray.mValue[1], 1e-05);
    EXPECT_FALSE(target.flag.mValue);
    EXPECT_TRUE(target.flags.mValue[3]);
}

TEST(ConfItemList, WindowsLineEndsAreRead)
{
    AllKinds source;
    source.integer.mValue = 42;
    source.floatArray.mValue[3] = 0.5f;
    AllKinds target;
    for (const std::string& line : SplitLines(source.list.SerializeAll()))
        EXPECT_TRUE(target.list.ReadStrLineAll(W((line + "\r").c_str())));
    EXPECT_EQ(N(target.list.SerializeAll()), N(source.list.SerializeAll()));
    // The text item is the one where a carriage return could stay behind as part of the value, so
    // it is checked by itself.
    EXPECT_EQ(N(target.text.mStrItem), "Filter00");
}

TEST(ConfItemList, SkipItemContributesNothing)
{
    ConfItemINT_cls first;
    ConfItemSTR_cls skipped;
    ConfItemDOUBLE_cls last;
    ConfItemList_cls list;
    list.Add(&first, W("First="), W("1"));
    // This default text makes the item write nothing at all.
    list.Add(&skipped, W("Skipped="), W("!!SKIP!!"));
    list.Add(&last, W("Last="), W("0.5"));
    EXPECT_EQ(N(list.SerializeAll()), "First=1\nLast=0.5\n");
    // Two lines show that the skipped item leaves no empty line behind either.
    EXPECT_EQ(SplitLines(list.SerializeAll()).size(), 2u);
}

TEST(ConfItemList, LineWithTwoKeysIsTakenByBoth)
{
    ConfItemINT_cls a;
    ConfItemINT_cls b;
    ConfItemINT_cls c;
    ConfItemList_cls list;
    list.Add(&a, W("A="), W("1"));
    list.Add(&b, W("B="), W("2"));
    list.Add(&c, W("C="), W("3"));
    // A key counts as found anywhere in the line, but the value is cut at the key's length from
    // the line start. Both keys are two characters long, so both items get the text 5 B=6 and read
    // 5 from it.
    EXPECT_TRUE(list.ReadStrLineAll(W("A=5 B=6")));
    EXPECT_EQ(a.mValue, 5);
    EXPECT_EQ(b.mValue, 5); // the value starts at the key's length from the line start
    EXPECT_EQ(N(b.mStrItem), "5 B=6");
    EXPECT_EQ(c.mValue, 3);
}

TEST(ConfItemList, KeyInsideAnotherKeyIsTaken)
{
    // Why lists that see each other's lines must not share key parts.
    ConfItemINT_cls type;
    ConfItemList_cls light;
    light.Add(&type, W("Type="), W("1"));
    EXPECT_TRUE(light.ReadStrLineAll(W("AlphaType=2")));
    // Type= is found at offset 5 of AlphaType=2. Cutting its five characters from the line start
    // leaves Type=2, which does not begin with a number, so the value becomes 0: neither the 2 of
    // the line nor the default 1.
    EXPECT_EQ(type.mValue, 0);
}

TEST(ConfItemList, EveryItemSeesEveryLine)
{
    CountingItem x;
    CountingItem y;
    ConfItemList_cls list;
    list.Add(&x, W("X="), W("1"));
    list.Add(&y, W("Y="), W("2"));
    // x takes the line, yet y is offered it too: the list does not stop at the first taker. The
    // result is true when at least one item took the line.
    EXPECT_TRUE(list.ReadStrLineAll(W("X=7")));
    EXPECT_FALSE(list.ReadStrLineAll(W("Z=7")));
    EXPECT_EQ(x.offered, (std::vector<std::string>{"X=7", "Z=7"}));
    EXPECT_EQ(y.offered, (std::vector<std::string>{"X=7", "Z=7"}));
    EXPECT_EQ(N(x.mStrItem), "7");
    EXPECT_EQ(N(y.mStrItem), "2");
}

TEST(ConfItemList, ItemRegisteredTwiceIsWrittenAndOfferedTwice)
{
    CountingItem x;
    ConfItemList_cls list;
    list.Add(&x, W("X="), W("1"));
    // There is one item behind both entries, so the second default replaces the first and both
    // lines show 2.
    list.Add(&x, W("X="), W("2"));
    EXPECT_EQ(x.setCalls, 2);
    EXPECT_EQ(N(list.SerializeAll()), "X=2\nX=2\n");
    EXPECT_EQ(x.serializeCalls, 2);
    EXPECT_TRUE(list.ReadStrLineAll(W("X=3")));
    // A single line read reaches the item once for each entry.
    EXPECT_EQ(x.offered, (std::vector<std::string>{"X=3", "X=3"}));

    ConfItemINT_cls real;
    ConfItemList_cls twice;
    twice.Add(&real, W("R="), W("4"));
    twice.Add(&real, W("R="), W("4"));
    EXPECT_EQ(N(twice.SerializeAll()), "R=4\nR=4\n");
}

TEST(ConfItemList, UnknownLineChangesNothing)
{
    AllKinds all;
    EXPECT_FALSE(all.list.ReadStrLineAll(W("Unknown=1")));
    // An empty line is refused like an unknown one and must not reset any item.
    EXPECT_FALSE(all.list.ReadStrLineAll(W("")));
    EXPECT_EQ(N(all.list.SerializeAll()), kAllKindsDefaultText);
}

// ===========================================================================
// Clear and re-registration
// ===========================================================================

TEST(ConfItemList, ClearEmptiesTheListAndTheItemsKeepTheirValues)
{
    AllKinds all;
    all.integer.mValue = 99;
    all.list.Clear();
    EXPECT_EQ(N(all.list.SerializeAll()), "");
    // These keys were known until Clear; the items still exist, but the list no longer passes
    // lines to them.
    EXPECT_FALSE(all.list.ReadStrLineAll(W("Count=5")));
    EXPECT_FALSE(all.list.ReadStrLineAll(W("Name=x")));
    EXPECT_EQ(all.integer.mValue, 99);
    EXPECT_EQ(N(all.integer.mStrHeader), "Count=");
    EXPECT_EQ(N(all.text.mStrItem), "Filter00");
    EXPECT_EQ(all.list.GetCount(), 0u);
}

TEST(ConfItemList, ReRegistrationRestoresDefaults)
{
    AllKinds all;
    all.integer.mValue = 99;
    all.floatArray.mValue[0] = 0.0f;
    all.text.mStrItem = W("changed");
    // Register is called on items already in use, so the defaults have to replace the changed
    // number, array element and text alike.
    all.Register();
    EXPECT_EQ(N(all.list.SerializeAll()), kAllKindsDefaultText);
}

TEST(ConfItemList, ReRegistrationWithGetItemStrKeepsValues)
{
    AllKinds all;
    // The line feed has to pass through GetItemStr and Add unchanged, although this path does not
    // go through a written line.
    all.text.mStrItem = W("line one\nline two");
    all.integer.mValue = 99;
    // Four numbers against a default of two: the dimension has to survive the new registration as
    // well.
    all.intArray.ReadStrLine(W("Index=9 8 7 6"));
    all.floatArray.mValue[0] = 0.25f;
    all.dbl.mValue = 0.125;
    all.flags.mValue[2] = true;
    const std::string before = N(all.list.SerializeAll());
    all.KeepValues();
    EXPECT_EQ(N(all.list.SerializeAll()), before);
    EXPECT_EQ(N(all.text.mStrItem), "line one\nline two");
    EXPECT_EQ(all.intArray.mDimension, 4u);
}

// ===========================================================================
// Lookup
// ===========================================================================

TEST(ConfItemList, GetPCItem)
{
    AllKinds all;
    ConfItemINT_cls duplicateKey;
    ConfItemINT_cls longer;
    // Added after the items of AllKinds, so the earlier integer item with the same key must be the
    // one found.
    all.list.Add(&duplicateKey, W("Count="), W("1"));
    // This key contains Count= in full, so a lookup by prefix or by part could mix the two up; the
    // keys must be equal.
    all.list.Add(&longer, W("Count=X"), W("1"));

    EXPECT_EQ(all.list.GetPCItem(W("Count=")), &all.integer); // the first of two
    EXPECT_EQ(all.list.GetPCItem(W("Count=X")), &longer);
    EXPECT_EQ(all.list.GetPCItem(W("COLOR=")), &all.floatArray);
    EXPECT_EQ(all.list.GetPCItem(W("Count")), nullptr); // the key less its "="
    EXPECT_EQ(all.list.GetPCItem(W("count=")), nullptr); // case matters
    EXPECT_EQ(all.list.GetPCItem(W("ount=")), nullptr);
    EXPECT_EQ(all.list.GetPCItem(W("")), nullptr);
    EXPECT_EQ(all.list.GetPCItem(W("NONE")), nullptr);
}

// ===========================================================================
// Header texts
// ===========================================================================

TEST(ConfItemList, GetHeaderStrFromPointer)
{
    AllKinds all;
    const struct
    {
        // An untyped address, because the rows point at values of different types; the list has to
        // find the item from the address alone.
        const void* address;
        // An empty text means that the address belongs to no value the list examines. For an array
        // the text is the key, then ::DIM= and the index counted from 0.
        const char* header;
    } cases[] = {
        {&all.integer.mValue, "Count="},
        {&all.uinteger.mValue, "Mask="},
        {&all.real.mValue, "Size="},
        {&all.dbl.mValue, "Scale="},
        {&all.intArray.mValue[0], "Index=::DIM=0"},
        {&all.intArray.mValue[1], "Index=::DIM=1"},
        {&all.intArray.mValue[2], ""}, // beyond the dimension 2
        {&all.floatArray.mValue[2], "COLOR=::DIM=2"},
        {&all.floatArray.mValue[3], "COLOR=::DIM=3"},
        {&all.floatArray.mValue[5], ""}, // element 5 of dimension 4
        {&all.doubleArray.mValue[1], "Range=::DIM=1"},
        {&all.flag.mValue, ""},           // bool: never examined
        {&all.flags.mValue[0], ""},       // bool array: never examined
        {&all.uintArray.mValue[0], ""},   // unsigned array: never examined
        {&all.text.mStrItem, ""},         // text: never examined
        {&all.integer, ""},               // the item is not its value
        {&all.list, ""},
        {nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(N(all.list.GetHeaderStrFromPointer(c.address)), c.header) << c.header;
}

TEST(ConfItemList, HeaderTextCanBeTakenApart)
{
    AllKinds all;
    const std::string header = N(all.list.GetHeaderStrFromPointer(&all.floatArray.mValue[2]));
    const size_t split = header.find("::");
    // Without a match, split + 2 would wrap around to 1 and cut the text in the wrong place.
    ASSERT_NE(split, std::string::npos);
    // The text is COLOR=::DIM=2, so the part before the colons is the complete key with its equals
    // sign, as GetPCItem needs it.
    EXPECT_EQ(all.list.GetPCItem(W(header.substr(0, split).c_str())), &all.floatArray);
    const std::string rest = header.substr(split + 2);
    // The key has an equals sign too, so the search for the index runs only in DIM=2, the part
    // after the colons.
    EXPECT_EQ(std::stoi(rest.substr(rest.find('=') + 1)), 2);
}

TEST(ConfItemList, HeaderOfADimensionSixteenArray)
{
    ConfItemDOUBLEARRAY_cls matrix;
    ConfItemList_cls list;
    list.Add(&matrix, W("M="), W("1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"));
    // 15 is the last of the sixteen slots, the highest index an array item can report.
    EXPECT_EQ(N(list.GetHeaderStrFromPointer(&matrix.mValue[15])), "M=::DIM=15");
    matrix.mDimension = 100; // set by hand beyond the slots: still only 16 examined
    EXPECT_EQ(N(list.GetHeaderStrFromPointer(&matrix.mValue[15])), "M=::DIM=15");
}

// ===========================================================================
// Copying
// ===========================================================================

TEST(ConfItemList, CopyListComponentFromP)
{
    AllKinds source;
    source.text.mStrItem = W("Filter07");
    source.integer.mValue = -4;
    source.intArray.ReadStrLine(W("Index=3 4 5"));
    // The loop overwrites all sixteen slots directly, which leaves the dimension of 3 set by the
    // line read above unchanged.
    for (int i = 0; i < 16; ++i)
    {
        source.intArray.mValue[i] = 100 + i; // slots beyond the dimension too
        source.uintArray.mValue[i] = 200u + i;
        source.floatArray.mValue[i] = 0.5f * i;
        source.doubleArray.mValue[i] = 0.25 * i;
        source.flags.mValue[i] = (i % 3) == 0;
    }
    source.uinteger.mValue = 4000000000u;
    source.real.mValue = 1.5f;
    source.dbl.mValue = 1e-07;
    source.flag.mValue = false;
    // One less than the default 4: the written line shrinks to three numbers, yet the slot left
    // out must still be copied.
    source.floatArray.mDimension = 3;
    // The written line comes from mValue, so this text is not seen in the output and needs its own
    // check after the copy.
    source.integer.mStrItem = W("text of the source");
    const std::string sourceText = N(source.list.SerializeAll());

    AllKinds target;
    target.list.CopyListComponentFromP(&source.list);

    // Compared first with the text taken before the copy and then with the source as it is now;
    // together they show that the copy did not alter the source.
    EXPECT_EQ(N(target.list.SerializeAll()), sourceText);
    EXPECT_EQ(N(target.list.SerializeAll()), N(source.list.SerializeAll())); // source unchanged
    EXPECT_EQ(N(target.text.mStrItem), "Filter07");
    EXPECT_EQ(N(target.integer.mStrItem), "text of the source");
    EXPECT_EQ(target.integer.mValue, -4);
    // Copying does not go through text, so 4000000000 arrives whole, whereas reading the written
    // line would limit it to 2147483647.
    EXPECT_EQ(target.uinteger.mValue, 4000000000u);
    EXPECT_EQ(target.real.mValue, 1.5f);
    EXPECT_EQ(target.dbl.mValue, 1e-07);
    EXPECT_FALSE(target.flag.mValue);
    EXPECT_EQ(target.intArray.mDimension, 3u);
    EXPECT_EQ(target.floatArray.mDimension, 3u);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(target.intArray.mValue[i], 100 + i) << i;
        EXPECT_EQ(target.uintArray.mValue[i], 200u + i) << i;
        EXPECT_EQ(target.floatArray.mValue[i], 0.5f * i) << i;
        EXPECT_EQ(target.doubleArray.mValue[i], 0.25 * i) << i;
        EXPECT_EQ(target.flags.mValue[i], (i % 3) == 0) << i;
    }
}

TEST(ConfItemList, CopyTakesKeysToo)
{
    ConfItemINT_cls from;
    ConfItemINT_cls to;
    ConfItemList_cls source;
    ConfItemList_cls target;
    source.Add(&from, W("New="), W("5"));
    target.Add(&to, W("Old="), W("1"));
    // Items are paired by position and not by key, so Old= receives the contents of New= and from
    // then on answers to that key.
    target.CopyListComponentFromP(&source);
    EXPECT_EQ(N(to.mStrHeader), "New=");
    EXPECT_EQ(N(to.mStrItem), "5");
    EXPECT_EQ(to.mValue, 5);
    EXPECT_EQ(to.mKind, ConfItemINT_cls::KIND);
}

TEST(ConfItemList, CopyLeavesUnknownKindsAndMismatchesAlone)
{
    CountingItem unknownFrom;
    CountingItem unknownTo;
    ConfItemINT_cls intFrom;
    // Stands at the same position as intFrom.
    ConfItemDOUBLE_cls doubleTo; // not the same class: left alone
    ConfItemBOOL_cls extraTo;    // no counterpart in the shorter source

    ConfItemList_cls source;
    source.Add(&unknownFrom, W("U="), W("from"));
    source.Add(&intFrom, W("I="), W("5"));
    ConfItemList_cls target;
    target.Add(&unknownTo, W("U2="), W("to"));
    target.Add(&doubleTo, W("D="), W("0.5"));
    target.Add(&extraTo, W("B="), W("1"));

    // The first pair has equal kind codes, but the list does not know the code. The second pair
    // differs in class, and the third target item has no partner. None of the three may change,
    // not even in its key.
    target.CopyListComponentFromP(&source);
    EXPECT_EQ(N(unknownTo.mStrHeader), "U2=");
    EXPECT_EQ(N(unknownTo.mStrItem), "to");
    EXPECT_EQ(N(doubleTo.mStrHeader), "D=");
    EXPECT_EQ(doubleTo.mValue, 0.5);
    EXPECT_EQ(doubleTo.mKind, ConfItemDOUBLE_cls::KIND);
    EXPECT_TRUE(extraTo.mValue);

    target.CopyListComponentFromP(nullptr); // nothing
    target.CopyListComponentFromP(&target); // nothing
    EXPECT_EQ(doubleTo.mValue, 0.5);
}

// ===========================================================================
// Independence of the locale
// ===========================================================================

TEST(ConfItemList, FileTextUnderADecimalCommaLocale)
{
    AllKinds source;
    source.real.mValue = 0.25f;
    source.dbl.mValue = 1.5;
    // Written before the comma is put in force, as the reference for everything below.
    const std::string cText = N(source.list.SerializeAll());

    kestrune_test::ScopedGlobalDecimalComma comma;
    if (!comma.Active())
        GTEST_SKIP() << "no decimal-comma locale can be had on this machine";
    ASSERT_EQ(kestrune_test::PlainPrintfF(0.5), "0,500000");

    EXPECT_EQ(N(source.list.SerializeAll()), cText);
    // Built under the comma locale, so the default texts are parsed there too; a parser that
    // followed the locale would read 0.5 as 0.
    AllKinds target;
    EXPECT_EQ(N(target.list.SerializeAll()), kAllKindsDefaultText);
    for (const std::string& line : SplitLines(W(cText.c_str())))
        target.list.ReadStrLineAll(W(line.c_str()));
    EXPECT_EQ(target.real.mValue, 0.25f);
    EXPECT_EQ(target.dbl.mValue, 1.5);
    // The values read back must produce the same text again, still under the comma locale.
    EXPECT_EQ(N(target.list.SerializeAll()), cText);
}

} // namespace
