// Undo manager without a main window: the history, the position,
// blocks and the collection of update bits. Posting is tested in
// clsUndoManager_guitest.cpp.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/UndoTestSupport.h"
#include "app/clsFrameMain.h"
#include "app/clsUndoManager.h"

using UndoTest::LogCommand_cls;
using UndoTest::Record;
using Log = std::vector<std::string>;

namespace {

// Exercises the global GCUndoList with commands that write to a log when they run or are deleted,
// so that the log shows what ran and in which order. Record adds a change and runs it; the tests
// then undo, redo or clear, and compare the log with the list's size, position and block depth.
// Since the list is shared by the tests, the fixture resets it before and after each one.
class UndoManagerPlain : public ::testing::Test {
protected:
    void SetUp() override {
        // With a main window a flush would post the refreshes and clear the mask, and the tests of
        // kept bits would fail.
        ASSERT_EQ(GpCMainFrameCLS.load(), nullptr) << "plain tests run without a main window";
        UndoTest::ResetUndoList();
        mLog.clear();
    }
    // Has to happen while mLog still exists: commands deleted later would write into a destroyed
    // vector.
    void TearDown() override { UndoTest::ResetUndoList(); }

    std::string DoName(std::size_t i) {
        // The cast is unchecked, so entry i must be a LogCommand_cls; a block marker at that index
        // would be undefined behaviour.
        return static_cast<LogCommand_cls*>(GCUndoList.GetPCDoCommand(i))->mName;
    }

    Log mLog;  // outlives the commands, which log their deletion into it
};

}  // namespace

TEST_F(UndoManagerPlain, CommandBaseDefaults) {
    LogCommand_cls command("x", nullptr);
    CommandItem_cls& base = command;
    EXPECT_EQ(base.mType, 0);
    // The "x" is kept in the log command's own mName, so the base name stays empty.
    EXPECT_TRUE(base.mStrName.empty());
    EXPECT_TRUE(base.mStrSecond.empty());
    EXPECT_EQ(base.mUpdateBit, 0u);
}

TEST_F(UndoManagerPlain, BlockMarkersCarryTypeAndName) {
    ComBlockOpen open("AddFilter");
    ComBlockClose close("AddFilter");
    EXPECT_EQ(open.mType, 1);
    EXPECT_EQ(close.mType, 2);
    EXPECT_EQ(open.mStrName, "AddFilter");
    EXPECT_EQ(close.mStrName, "AddFilter");
    EXPECT_EQ(open.mUpdateBit, 0u);
    EXPECT_EQ(close.mUpdateBit, 0u);
    // Whatever their argument: open raises, close lowers the depth.
    open.Execute(true);
    open.Execute(false);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 2);
    close.Execute(false);
    close.Execute(true);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
}

TEST_F(UndoManagerPlain, PushDoesNotRunAndExecCurrentRunsOnce) {
    // A change is a pair, one command to do it and one to undo it, and the list takes ownership of
    // both. Pushing leaves the position at 0, the index of the next entry to run; ExecCurrent runs
    // that entry and moves on to 1.
    GCUndoList.PushNewCommand(new LogCommand_cls("A", &mLog), new LogCommand_cls("A", &mLog));
    EXPECT_TRUE(mLog.empty());
    EXPECT_EQ(GCUndoList.GetSize(), 1u);
    EXPECT_EQ(GCUndoList.GetPosition(), 0u);
    GCUndoList.ExecCurrent();
    EXPECT_EQ(mLog, (Log{"A"}));
    EXPECT_EQ(GCUndoList.GetPosition(), 1u);
}

TEST_F(UndoManagerPlain, UndoAndRedoAlternate) {
    Record("A", &mLog);
    Record("B", &mLog);
    EXPECT_EQ(GCUndoList.GetPosition(), 2u);
    GCUndoList.UndoCurrent();
    GCUndoList.UndoCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), 0u);
    GCUndoList.ExecCurrent();
    GCUndoList.ExecCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), 2u);
    EXPECT_EQ(mLog, (Log{"A", "B", "B~undo", "A~undo", "A", "B"}));
}

TEST_F(UndoManagerPlain, NewRecordingDropsTheRedoTail) {
    Record("A", &mLog);
    Record("B", &mLog);
    Record("C", &mLog);
    GCUndoList.UndoCurrent();
    GCUndoList.UndoCurrent();
    mLog.clear();
    // The position is 1 here, so pushing D first cuts entries 1 and 2. "delete B", "delete C"
    // appears twice because each change has two commands, and D comes last because it runs only
    // after the push.
    Record("D", &mLog);
    // B and C, both their do- and undo-commands, are deleted; D runs.
    EXPECT_EQ(mLog, (Log{"delete B", "delete C", "delete B", "delete C", "D"}));
    // Must be fatal, as DoName(1) below would otherwise read past the end of a shorter list.
    ASSERT_EQ(GCUndoList.GetSize(), 2u);
    EXPECT_EQ(GCUndoList.GetPosition(), 2u);
    EXPECT_EQ(DoName(0), "A");
    EXPECT_EQ(DoName(1), "D");
    mLog.clear();
    GCUndoList.UndoCurrent();
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mLog, (Log{"D~undo", "A~undo"}));
}

// The call under test starts at position recorded - undos: with 3 recorded and 1 undone that is 2,
// and one more undo leads to 1.
struct BoundaryCase {
    const char* what;
    int recorded;  // changes recorded
    int undos;     // undone before the call
    bool undo;     // the call: UndoCurrent (true) or ExecCurrent (false)
    unsigned int expectedPosition;
    bool nothingRuns;
};

class UndoManagerBoundary : public UndoManagerPlain,
                            public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(UndoManagerBoundary, PositionStaysInRange) {
    const BoundaryCase& c = GetParam();
    for (int i = 0; i < c.recorded; ++i) Record("R" + std::to_string(i), &mLog);
    for (int i = 0; i < c.undos; ++i) GCUndoList.UndoCurrent();
    // Recording and undoing have already written to the log, so the call is judged by what it adds
    // to this copy: nothing at a boundary, one entry elsewhere.
    const Log before = mLog;
    if (c.undo)
        GCUndoList.UndoCurrent();
    else
        GCUndoList.ExecCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), c.expectedPosition);
    if (c.nothingRuns)
        EXPECT_EQ(mLog, before) << "nothing may run";
    else
        EXPECT_EQ(mLog.size(), before.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UndoManagerBoundary,
    ::testing::Values(BoundaryCase{"undo on empty list", 0, 0, true, 0, true},
                      BoundaryCase{"redo on empty list", 0, 0, false, 0, true},
                      BoundaryCase{"undo at position 0", 3, 3, true, 0, true},
                      BoundaryCase{"redo at the end", 3, 0, false, 3, true},
                      BoundaryCase{"undo in the middle", 3, 1, true, 1, false},
                      BoundaryCase{"redo in the middle", 3, 2, false, 2, false}),
    [](const ::testing::TestParamInfo<BoundaryCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique: "undo at position 0" becomes "undo_at_position_0".
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(UndoManagerPlain, BlockOfTwoCommandsIsFourEntriesAndOneStep) {
    GCUndoList.OpenBlock("AddFilter");
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 1);
    Record("A", &mLog);
    Record("B", &mLog);
    GCUndoList.CloseBlock("AddFilter");
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    ASSERT_EQ(GCUndoList.GetSize(), 4u);
    EXPECT_EQ(GCUndoList.GetPCDoCommand(0)->mType, 1);
    // The undo side of a marker is its opposite, because undo walks backwards. It meets entry 3
    // first, whose undo command opens and raises the depth to 1, then undoes B and A, and entry 0
    // closes. The depth is back at 0 and the step ends.
    EXPECT_EQ(GCUndoList.GetPCUndoCommand(0)->mType, 2);
    EXPECT_EQ(GCUndoList.GetPCDoCommand(3)->mType, 2);
    EXPECT_EQ(GCUndoList.GetPCUndoCommand(3)->mType, 1);
    EXPECT_EQ(GCUndoList.GetPCDoCommand(0)->mStrName, "AddFilter");
    EXPECT_EQ(GCUndoList.GetPCDoCommand(3)->mStrName, "AddFilter");
    EXPECT_EQ(mLog, (Log{"A", "B"}));

    mLog.clear();
    GCUndoList.UndoCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), 0u);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    EXPECT_EQ(mLog, (Log{"B~undo", "A~undo"}));

    mLog.clear();
    GCUndoList.ExecCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), 4u);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    EXPECT_EQ(mLog, (Log{"A", "B"}));
}

// The list holds X, open, A, close, Y. Undo moves the position from 5 to 4, then over the whole
// block to 1, then to 0; the two redos stop at 1 and 4.
TEST_F(UndoManagerPlain, StepsAroundABlockStaySeparate) {
    Record("X", &mLog);
    GCUndoList.OpenBlock("");
    Record("A", &mLog);
    GCUndoList.CloseBlock("");
    Record("Y", &mLog);
    mLog.clear();
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mLog, (Log{"Y~undo"}));
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mLog, (Log{"Y~undo", "A~undo"}));
    EXPECT_EQ(GCUndoList.GetPosition(), 1u);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), 0u);
    mLog.clear();
    GCUndoList.ExecCurrent();
    GCUndoList.ExecCurrent();
    EXPECT_EQ(mLog, (Log{"X", "A"}));
    EXPECT_EQ(GCUndoList.GetPosition(), 4u);
}

TEST_F(UndoManagerPlain, NestedBlocksAreOneStep) {
    GCUndoList.OpenBlock("outer");
    Record("A", &mLog);
    GCUndoList.OpenBlock("inner");
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 2);
    Record("B", &mLog);
    GCUndoList.CloseBlock("inner");
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 1);
    Record("C", &mLog);
    GCUndoList.CloseBlock("outer");
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    // Three commands and four markers. During the undo the depth goes 1, 2, 1, 0 at the markers,
    // so the inner block's end at depth 1 does not end the step.
    EXPECT_EQ(GCUndoList.GetSize(), 7u);

    mLog.clear();
    GCUndoList.UndoCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), 0u);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    EXPECT_EQ(mLog, (Log{"C~undo", "B~undo", "A~undo"}));
    mLog.clear();
    GCUndoList.ExecCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), 7u);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    EXPECT_EQ(mLog, (Log{"A", "B", "C"}));
}

// Left to the implementer: an undo asked for while a block is
// still being recorded. The manager keeps its stated behaviour: it undoes back
// to and including the open marker, and the depth is what the markers make it
// (0). Callers that want to prevent this test GetBlockDepth() first.
TEST_F(UndoManagerPlain, UndoInsideAnOpenBlockUndoesBackToTheOpenMarker) {
    Record("X", &mLog);
    GCUndoList.OpenBlock("drag");
    Record("A", &mLog);
    Record("B", &mLog);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 1);
    mLog.clear();
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mLog, (Log{"B~undo", "A~undo"}));
    // Entry 0, X, stays applied; B, A and the open marker, entries 3 to 1, are undone.
    EXPECT_EQ(GCUndoList.GetPosition(), 1u);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
}

TEST_F(UndoManagerPlain, ClearDeletesEverythingButKeepsDepthAndMask) {
    Record("A", &mLog, 0x40);
    GCUndoList.OpenBlock("open");
    Record("B", &mLog);
    mLog.clear();
    GCUndoList.Clear();
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
    EXPECT_EQ(GCUndoList.GetPosition(), 0u);
    // The block was never closed, and Clear empties only the history. The depth therefore stays at
    // 1 until a close marker runs.
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 1);
    EXPECT_NE(GCUndoList.GetPendingUpdateBit() & 0x40u, 0u);
    // A, the block pair and B: every do- and undo-command is deleted.
    EXPECT_EQ(mLog, (Log{"delete A", "delete B", "delete A", "delete B"}));
    // On the emptied list both calls must leave the position at 0, even with the depth still at 1.
    GCUndoList.UndoCurrent();
    GCUndoList.ExecCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), 0u);
}

TEST_F(UndoManagerPlain, WithoutMainWindowBitsAreCollectedAndKept) {
    Record("A", &mLog, 0x4 | 0x2 | 0x8000);
    const unsigned long long pending = GCUndoList.GetPendingUpdateBit();
    // Compared under a mask, so that bits still pending from earlier do not matter; 0x4, 0x2 and
    // 0x8000 together make 0x8006.
    EXPECT_EQ(pending & 0x8006u, 0x8006u);
    GCUndoList.ExecUpdate();
    // A flush without a window must keep the bits, or the refreshes collected so far would be
    // lost.
    EXPECT_EQ(GCUndoList.GetPendingUpdateBit(), pending);
    CommandItem_cls::UpdateBit(0x100);
    // New bits are added to the pending ones and replace none: 0x8006 would become 0x8106.
    EXPECT_EQ(GCUndoList.GetPendingUpdateBit(), pending | 0x100u);
}
