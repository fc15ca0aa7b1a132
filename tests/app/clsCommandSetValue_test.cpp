// Generic undo commands without a main window: nothing is posted
// and the update bits stay pending in GCUndoList.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CONFITEM/clsConfItem.h"
#include "app/UndoTestSupport.h"
#include "app/clsCommandSetValue.h"
#include "app/clsFrameMain.h"
#include "app/clsUndoManager.h"

namespace {

// Tests undo commands that store a value through a bare pointer. A command holds the target, a
// copy of the value and an update mask; Execute writes the value and adds the mask to the pending
// bits of the shared GCUndoList. Some tests execute a lone command directly, others record a do
// and undo pair and let ExecCurrent and UndoCurrent choose which one runs. Because the list is
// global, the fixture resets it before and after each test, or bits and commands of one test would
// show up in the next.
class GenericCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on with
        // a main window present.
        ASSERT_EQ(GpCMainFrameCLS.load(), nullptr) << "plain tests run without a main window";
        UndoTest::ResetUndoList();
    }
    void TearDown() override { UndoTest::ResetUndoList(); }

    // Records and runs a pair following the protocol.
    static void RecordPair(CommandItem_cls* pDo, CommandItem_cls* pUndo) {
        // Recording comes first, because ExecCurrent works on what the list holds. Both commands
        // are built by the caller before this body runs, so an undo command has already copied the
        // old value when the target changes.
        GCUndoList.PushNewCommand(pDo, pUndo);
        GCUndoList.ExecCurrent();
    }
};

// A target with guard bytes around it: a write of the wrong width shows.
template <typename T>
struct Guarded {
    // The guards lie directly against the value: 8 bytes is a multiple of the alignment of each
    // type used here, so no padding hides a stray write.
    unsigned char before[8];
    // The constructor leaves this unset, so a test must assign it before using it.
    T value;
    unsigned char after[8];
    Guarded() {
        std::memset(before, 0xAB, sizeof before);
        std::memset(after, 0xCD, sizeof after);
    }
    bool GuardsIntact() const {
        for (unsigned char b : before)
            if (b != 0xAB) return false;
        for (unsigned char a : after)
            if (a != 0xCD) return false;
        return true;
    }
};

// ---------------------------------------------------------------- construction

struct KindCase {
    // Becomes the suffix of the test name, so it must be unique and may hold only letters, digits
    // and underscores.
    const char* what;
    // Lambdas without captures convert to this pointer. The caller owns the returned command.
    CommandSetValue_cls* (*make)(void* target);
    int kind;
    const char* name;
};

class ValueKinds : public GenericCommands, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ValueKinds, ConstructorSetsKindNameAndMask) {
    const KindCase& c = GetParam();
    // The command is never executed here, so a null target is enough.
    std::unique_ptr<CommandSetValue_cls> command(c.make(nullptr));
    EXPECT_EQ(command->mKind, c.kind);
    EXPECT_EQ(command->mStrName, c.name);
    EXPECT_EQ(command->mType, 0);
    EXPECT_TRUE(command->mStrSecond.empty());
    EXPECT_EQ(command->mUpdateBit, 0x4321u);
    if (c.kind != CommandSetValue_cls::KIND_STRING) EXPECT_TRUE(command->mStrValue.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Constructors, ValueKinds,
    ::testing::Values(
        KindCase{"float", [](void* t) { return new CommandSetValue_cls(t, 1.5f, 0x4321); }, 0,
                 "float"},
        KindCase{"double", [](void* t) { return new CommandSetValue_cls(t, 1.5, 0x4321); }, 1,
                 "double"},
        KindCase{"int", [](void* t) { return new CommandSetValue_cls(t, -3, 0x4321); }, 2,
                 "value"},
        KindCase{"uint", [](void* t) { return new CommandSetValue_cls(t, 3u, 0x4321); }, 3,
                 "uint"},
        KindCase{"string",
                 [](void* t) { return new CommandSetValue_cls(t, wxString("abc"), 0x4321); }, 10,
                 "str"},
        KindCase{"string_literal",
                 [](void* t) { return new CommandSetValue_cls(t, "abc", 0x4321); }, 10, "str"},
        KindCase{"wide_string_literal",
                 [](void* t) { return new CommandSetValue_cls(t, L"abc", 0x4321); }, 10, "str"},
        KindCase{"bool", [](void* t) { return new CommandSetValue_cls(t, true, 0x4321); },
                 CommandSetValue_cls::KIND_BOOL, "value"}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.what); });

TEST_F(GenericCommands, BoolKindCodeIsUsedByNoOtherKind) {
    const int bk = CommandSetValue_cls::KIND_BOOL;
    EXPECT_EQ(bk, 11);
    // A bool sharing the code of a four-byte kind would be written with four bytes into a one-byte
    // target.
    for (int other : {0, 1, 2, 3, 10}) EXPECT_NE(bk, other);
}

// A negative int mask is sign-extended to 64 bits: INT32_MIN sets bits 31 to 63, and -1 sets all
// of them. A positive mask such as 0x8000 keeps its single bit.
TEST_F(GenericCommands, MaskIsWidenedWithItsSign) {
    int target = 0;
    EXPECT_EQ(CommandSetValue_cls(&target, 1, -1).mUpdateBit, 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(CommandSetValue_cls(&target, 1, 0x8000).mUpdateBit, 0x8000ull);
    EXPECT_EQ(CommandSetValue_cls(&target, 1, INT32_MIN).mUpdateBit, 0xFFFFFFFF80000000ull);
    float colour[4] = {0, 0, 0, 0};
    EXPECT_EQ(CommandSetColor_cls(nullptr, colour, -2).mUpdateBit, 0xFFFFFFFFFFFFFFFEull);
}

// ---------------------------------------------------------------- writing each kind

TEST_F(GenericCommands, FloatWritesFourBytes) {
    Guarded<float> t;
    t.value = 0.0f;
    CommandSetValue_cls(&t.value, 2.25f, 0).Execute(false);
    EXPECT_EQ(t.value, 2.25f);
    EXPECT_TRUE(t.GuardsIntact());
}

TEST_F(GenericCommands, DoubleWritesEightBytes) {
    Guarded<double> t;
    t.value = 0.0;
    // This value is far outside the range of float, so a detour through a float would show.
    CommandSetValue_cls(&t.value, -1.0e300, 0).Execute(true);
    EXPECT_EQ(t.value, -1.0e300);
    EXPECT_TRUE(t.GuardsIntact());
}

TEST_F(GenericCommands, IntWritesFourBytes) {
    Guarded<int> t;
    t.value = 0;
    CommandSetValue_cls(&t.value, -123456, 0).Execute(false);
    EXPECT_EQ(t.value, -123456);
    EXPECT_TRUE(t.GuardsIntact());
}

TEST_F(GenericCommands, UnsignedWritesFourBytes) {
    Guarded<unsigned int> t;
    t.value = 0;
    // Above INT_MAX, so a value limited to the signed range would show.
    CommandSetValue_cls(&t.value, 0xFFFFFFF0u, 0).Execute(false);
    EXPECT_EQ(t.value, 0xFFFFFFF0u);
    EXPECT_TRUE(t.GuardsIntact());
}

TEST_F(GenericCommands, StringAssignsTheText) {
    wxString target = "old";
    CommandSetValue_cls(&target, wxString(L"n\u00e9w"), 0).Execute(false);
    EXPECT_EQ(target, wxString(L"n\u00e9w"));
}

struct BoolCase {
    // The value before the command runs, as distinct from the one it stores.
    bool initial;
    bool written;
    unsigned char expectedByte;
};

class BoolWrites : public GenericCommands, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(BoolWrites, BoolIsWrittenAsOneByte) {
    const BoolCase& c = GetParam();
    Guarded<bool> t;
    t.value = c.initial;
    CommandSetValue_cls command(&t.value, c.written, 0);
    // A bool travels in the integer field of the command, as 1 or 0.
    EXPECT_EQ(command.mIValue, c.written ? 1 : 0);
    command.Execute(false);
    unsigned char byte;
    // A bool object may only hold 0 or 1, so the raw byte is copied out and checked as a number
    // before the bool itself is compared.
    std::memcpy(&byte, &t.value, 1);
    EXPECT_EQ(byte, c.expectedByte);
    EXPECT_EQ(t.value, c.written);
    EXPECT_TRUE(t.GuardsIntact());
}

// All four pairs of old and new value. The rows where both are equal would fail if the command
// flipped its target instead of storing into it.
INSTANTIATE_TEST_SUITE_P(Values, BoolWrites,
                         ::testing::Values(BoolCase{false, true, 1}, BoolCase{true, false, 0},
                                           BoolCase{true, true, 1}, BoolCase{false, false, 0}));

TEST_F(GenericCommands, BoolInsideAStructTouchesNoNeighbour) {
    // A form row binds a bool member of a settings object.
    struct Settings {
        bool a;
        bool b;
        bool c;
        bool d;
    } s{true, false, true, true};
    // A four-byte store at b would also overwrite c and d with zero. The next command rewrites c
    // anyway, but d would be left false and give it away.
    CommandSetValue_cls(&s.b, true, 0).Execute(false);
    CommandSetValue_cls(&s.c, false, 0).Execute(false);
    EXPECT_TRUE(s.a);
    EXPECT_TRUE(s.b);
    EXPECT_FALSE(s.c);
    EXPECT_TRUE(s.d);
}

TEST_F(GenericCommands, UnknownKindStoresNothingButRaisesBits) {
    int target = 5;
    CommandSetValue_cls command(&target, 9, 0x40);
    // Replaced after construction by a code that none of the constructors tested above sets, so
    // Execute finds no matching way to store.
    command.mKind = 99;
    command.Execute(false);
    EXPECT_EQ(target, 5);
    EXPECT_NE(GCUndoList.GetPendingUpdateBit() & 0x40u, 0u);
}

// Execute has to check the pointer before it stores, and it still raises the mask: 0x80 is pending
// afterwards.
TEST_F(GenericCommands, NullTargetStoresNothing) {
    CommandSetValue_cls command(nullptr, 9, 0x80);
    command.Execute(false);
    EXPECT_NE(GCUndoList.GetPendingUpdateBit() & 0x80u, 0u);
}

TEST_F(GenericCommands, RunningTwiceWritesTheSameValueTwice) {
    int target = 0;
    CommandSetValue_cls command(&target, 42, 0);
    command.Execute(false);
    EXPECT_EQ(target, 42);
    // Changed without the command's knowledge. The second run must store 42 again, because a
    // command holds a final value and not a difference.
    target = 7;
    command.Execute(false);
    EXPECT_EQ(target, 42);
    command.Execute(true);  // the argument is not used
    EXPECT_EQ(target, 42);
}

TEST_F(GenericCommands, StringIsCopiedAtConstruction) {
    wxString source = "first";
    wxString target;
    CommandSetValue_cls command(&target, source, 0);
    source = "changed";
    source.Append("!");
    command.Execute(false);
    EXPECT_EQ(target, "first");
    EXPECT_EQ(command.mStrValue, "first");
}

TEST_F(GenericCommands, StringCommandWritingItsOwnSource) {
    // The form row binds the very string it records: the do-command must
    // write the new text, the undo-command the old one.
    wxString bound = "old";
    RecordPair(new CommandSetValue_cls(&bound, wxString("new"), 0),
               new CommandSetValue_cls(&bound, bound, 0));
    EXPECT_EQ(bound, "new");
    GCUndoList.UndoCurrent();
    EXPECT_EQ(bound, "old");
}

// Undo and redo of a recorded change alternate between old and new value.
TEST_F(GenericCommands, UndoRedoAlternatesForEveryKind) {
    float f = 1.0f;
    double d = 1.0;
    int i = 1;
    unsigned int u = 1;
    wxString s = "one";
    bool b = false;
    // One block joins the six pairs, so a single UndoCurrent takes all of them back and a single
    // ExecCurrent writes them again.
    GCUndoList.OpenBlock("all kinds");
    // The undo command copies f while it is still 1, since both constructors finish before
    // RecordPair runs anything. The pairs below rely on the same order.
    RecordPair(new CommandSetValue_cls(&f, 2.0f, 0x1), new CommandSetValue_cls(&f, f, 0x1));
    RecordPair(new CommandSetValue_cls(&d, 2.0, 0x2), new CommandSetValue_cls(&d, d, 0x2));
    RecordPair(new CommandSetValue_cls(&i, 2, 0x4), new CommandSetValue_cls(&i, i, 0x4));
    RecordPair(new CommandSetValue_cls(&u, 2u, 0x8), new CommandSetValue_cls(&u, u, 0x8));
    RecordPair(new CommandSetValue_cls(&s, wxString("two"), 0x10),
               new CommandSetValue_cls(&s, s, 0x10));
    RecordPair(new CommandSetValue_cls(&b, true, 0x20), new CommandSetValue_cls(&b, b, 0x20));
    GCUndoList.CloseBlock("all kinds");
    // Each round begins and ends with the new values in place, so the next round can repeat the
    // same checks.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(f, 2.0f);
        EXPECT_EQ(d, 2.0);
        EXPECT_EQ(i, 2);
        EXPECT_EQ(u, 2u);
        EXPECT_EQ(s, "two");
        EXPECT_TRUE(b);
        GCUndoList.UndoCurrent();
        EXPECT_EQ(f, 1.0f);
        EXPECT_EQ(d, 1.0);
        EXPECT_EQ(i, 1);
        EXPECT_EQ(u, 1u);
        EXPECT_EQ(s, "one");
        EXPECT_FALSE(b);
        GCUndoList.ExecCurrent();
    }
    // Without a main window nothing is posted; the bits wait.
    EXPECT_EQ(GCUndoList.GetPendingUpdateBit() & 0x3Fu, 0x3Fu);
}

// ---------------------------------------------------------------- colour

TEST_F(GenericCommands, ColorWritesFourElementsOnlyAndPrints) {
    ConfItemFLOATARRAY_cls item;
    // All 16 elements start at 9, so a write beyond the fourth is noticed.
    for (int k = 0; k < 16; ++k) item.mValue[k] = 9.0f;
    item.mDimension = 3;
    item.mStrItem = "9 9 9";
    float colour[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    CommandSetColor_cls command(&item, colour, 0x1020);
    EXPECT_EQ(command.mType, 0);
    EXPECT_TRUE(command.mStrName.empty());
    colour[0] = 0.9f;  // copied at construction

    testing::internal::CaptureStdout();
    command.Execute(false);
    const std::string out = testing::internal::GetCapturedStdout();
    // The mask is printed in decimal: 0x1020 is 4096 + 32 = 4128.
    EXPECT_EQ(out, "ColorExecute Updatebit=4128\n");
    EXPECT_EQ(item.mValue[0], 0.1f);
    EXPECT_EQ(item.mValue[1], 0.2f);
    EXPECT_EQ(item.mValue[2], 0.3f);
    EXPECT_EQ(item.mValue[3], 0.4f);
    for (int k = 4; k < 16; ++k) EXPECT_EQ(item.mValue[k], 9.0f) << k;
    // Dimension and text stay as they were, because the command changes nothing but the first four
    // numbers.
    EXPECT_EQ(item.mDimension, 3u);
    EXPECT_EQ(item.mStrItem, "9 9 9");
    EXPECT_EQ(GCUndoList.GetPendingUpdateBit() & 0x1020u, 0x1020u);
}

TEST_F(GenericCommands, ColorPrintsTheLower32BitsSigned) {
    ConfItemFLOATARRAY_cls item;
    float colour[4] = {1, 1, 1, 1};
    CommandSetColor_cls command(&item, colour, -1);
    testing::internal::CaptureStdout();
    command.Execute(false);
    // The mask has been widened to 64 set bits; its lower 32 read as a signed number are -1.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ColorExecute Updatebit=-1\n");
}

TEST_F(GenericCommands, ColorUndoRestoresThePreviousColour) {
    ConfItemFLOATARRAY_cls item;
    item.mValue[0] = 1.0f;
    item.mValue[1] = 0.5f;
    item.mValue[2] = 0.25f;
    item.mValue[3] = 1.0f;
    float next[4] = {0.0f, 1.0f, 0.0f, 0.5f};
    testing::internal::CaptureStdout();
    // The undo command gets the item's own array as its source, so it must copy the four numbers
    // before the do command overwrites them.
    RecordPair(new CommandSetColor_cls(&item, next, 0x20),
               new CommandSetColor_cls(&item, item.mValue, 0x20));
    EXPECT_EQ(item.mValue[1], 1.0f);
    EXPECT_EQ(item.mValue[3], 0.5f);
    GCUndoList.UndoCurrent();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(item.mValue[0], 1.0f);
    EXPECT_EQ(item.mValue[1], 0.5f);
    EXPECT_EQ(item.mValue[2], 0.25f);
    EXPECT_EQ(item.mValue[3], 1.0f);
    // The capture spans both runs, one line for the do command and one for the undo; 0x20 is 32.
    EXPECT_EQ(out, "ColorExecute Updatebit=32\nColorExecute Updatebit=32\n");
}

}  // namespace
