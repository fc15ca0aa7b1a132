// Undo manager with a main window: which refresh commands are
// queued to GpCMainFrameCLS, in which order, and when.
#include <gtest/gtest.h>

#include <wx/event.h>

#include <string>
#include <vector>

#include "app/UndoTestSupport.h"
#include "app/clsCommandIds.h"
#include "app/clsCommandSetValue.h"
#include "app/clsFrameMain.h"
#include "app/clsUndoManager.h"
#include "data/clsSnapData.h"
#include "support/TestSupport.h"

using UndoTest::Record;
using Ids = std::vector<int>;
using Log = std::vector<std::string>;

namespace {

// A main window that only records the ids of the menu commands it receives.
// The Bind handler runs before any handler of the window's own event table and
// does not skip, so the real refresh handlers never run here.
class UndoManagerGui : public ::testing::Test {
protected:
    void SetUp() override {
        mpFrame = new FrameMain_cls("undo sink", nullptr, 0, 0, 200, 120);
        ASSERT_EQ(GpCMainFrameCLS.load(), mpFrame);
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { mIds.push_back(event.GetId()); });
        UndoTest::ResetUndoList();  // flushes whatever earlier tests left pending
        TestSupport::PumpEvents(20);
        mIds.clear();
        mLog.clear();
        GbSnapDataRefresh = false;
    }

    void TearDown() override {
        UndoTest::ResetUndoList();
        TestSupport::PumpEvents(10);
        if (GpCMainFrameCLS.load() == nullptr) GpCMainFrameCLS = mpFrame;
        mpFrame->Destroy();
        EXPECT_TRUE(TestSupport::PumpUntil([] { return GpCMainFrameCLS.load() == nullptr; }));
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    // The ids received once the queue has run: waits for at least `expected`
    // ids and then a little longer, so that extra posts show up too.
    Ids Received(std::size_t expected) {
        TestSupport::PumpUntil([&] { return mIds.size() >= expected; });
        TestSupport::PumpEvents(30);
        Ids ids = mIds;
        mIds.clear();
        return ids;
    }

    FrameMain_cls* mpFrame = nullptr;
    Ids mIds;
    Log mLog;
};

// ---------------------------------------------------------------- one command outside a block

struct MaskCase {
    const char* what;
    long long mask;
    Ids expected;       // immediate posts from UpdateBit, then the flush, in order
    bool snapRefresh;   // GbSnapDataRefresh afterwards
};

class UndoManagerMask : public UndoManagerGui, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(UndoManagerMask, OneCommandOutsideABlockPostsInTableOrder) {
    const MaskCase& c = GetParam();
    Record("A", &mLog, c.mask);
    EXPECT_TRUE(mIds.empty()) << "events are queued, not sent";
    EXPECT_EQ(GCUndoList.GetPendingUpdateBit(), 0u) << "the flush clears the whole mask";
    EXPECT_EQ(Received(c.expected.size()), c.expected);
    EXPECT_EQ(GbSnapDataRefresh.load(), c.snapRefresh);
}

const Ids kAllBitsPosts = {
    ID_REFRESH_TL, ID_REFRESH_SB,  // at once, from UpdateBit
    6018, 6020, 6017, 6021, 6022, 6023, 6024, 6025, 6026, 6027, 6028, 6065, 6063, 6029, 6019};

INSTANTIATE_TEST_SUITE_P(
    Bits, UndoManagerMask,
    ::testing::Values(
        MaskCase{"none", 0, {}, false},
        MaskCase{"timeline_twice", 0x4, {6018, 6018}, false},
        MaskCase{"attrib", 0x1, {6020}, false},
        MaskCase{"gl", 0x2, {6017}, false},
        MaskCase{"imgseq", 0x8, {6021}, false},
        MaskCase{"camconf", 0x10, {6022}, false},
        MaskCase{"color", 0x20, {6023}, false},
        MaskCase{"exporter", 0x40, {6024}, false},
        MaskCase{"drawoptions", 0x80, {6025}, false},
        MaskCase{"light", 0x100, {6026}, false},
        MaskCase{"exposure", 0x200, {6027}, false},
        MaskCase{"stereo", 0x400, {6028}, false},
        MaskCase{"filter_resize", 0x800, {6065}, false},
        MaskCase{"filter_refresh", 0x1000, {6063}, false},
        MaskCase{"snapdata_posts_nothing", 0x2000, {}, true},
        MaskCase{"texture", 0x4000, {6029}, false},
        MaskCase{"statusbar_twice", 0x8000, {6019, 6019}, false},
        MaskCase{"timeline_and_statusbar", 0x8004, {6018, 6019, 6018, 6019}, false},
        // 6018 first in the flush although 0x1 and 0x2 are lower bits.
        MaskCase{"timeline_first", 0x7, {6018, 6018, 6020, 6017}, false},
        MaskCase{"gl_and_filters", 0x1802, {6017, 6065, 6063}, false},
        MaskCase{"all_bits", 0xFFFF, kAllBitsPosts, true},
        // The generic commands widen a negative mask with its sign; only the
        // table's bits have an effect.
        MaskCase{"sign_widened_minus_one", -1, kAllBitsPosts, true},
        MaskCase{"bits_above_the_table", 0x10000, {}, false}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.what); });

TEST_F(UndoManagerGui, UndoAndRedoOfOneCommandPostLikeTheCommand) {
    Record("A", &mLog, 0x8002);
    EXPECT_EQ(Received(3), (Ids{6019, 6017, 6019}));
    GCUndoList.UndoCurrent();
    EXPECT_EQ(Received(3), (Ids{6019, 6017, 6019}));
    GCUndoList.ExecCurrent();
    EXPECT_EQ(Received(3), (Ids{6019, 6017, 6019}));
    EXPECT_EQ(mLog, (Log{"A", "A~undo", "A"}));
}

TEST_F(UndoManagerGui, UndoAtStartAndRedoAtEndOnlyFlush) {
    GCUndoList.UndoCurrent();
    GCUndoList.ExecCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), 0u);
    EXPECT_EQ(Received(0), Ids{});

    Record("A", &mLog, 0x2);
    EXPECT_EQ(Received(1), (Ids{6017}));
    // Bits raised outside a command are flushed by the next undo or redo,
    // even when it has nothing to run.
    CommandItem_cls::UpdateBit(0x20);
    GCUndoList.ExecCurrent();  // at the end
    EXPECT_EQ(GCUndoList.GetPosition(), 1u);
    EXPECT_EQ(Received(1), (Ids{6023}));
    GCUndoList.UndoCurrent();
    GCUndoList.UndoCurrent();  // at 0
    EXPECT_EQ(GCUndoList.GetPosition(), 0u);
    EXPECT_EQ(Received(1), (Ids{6017}));
    EXPECT_EQ(mLog, (Log{"A", "A~undo"}));
}

TEST_F(UndoManagerGui, StaticUpdateBitPostsImmediateCommandsOnly) {
    CommandItem_cls::UpdateBit(0x8000 | 0x4 | 0x2);
    EXPECT_EQ(Received(2), (Ids{6018, 6019}));
    EXPECT_EQ(GCUndoList.GetPendingUpdateBit(), 0x8006u);
    GCUndoList.ExecUpdate();
    EXPECT_EQ(Received(3), (Ids{6018, 6017, 6019}));
    EXPECT_EQ(GCUndoList.GetPendingUpdateBit(), 0u);
}

// ---------------------------------------------------------------- blocks

TEST_F(UndoManagerGui, AddFilterBlockIsOneStepWithOneFlush) {
    GCUndoList.OpenBlock("AddFilter");
    Record("A", &mLog, 0x2 | 0x1000);
    Record("B", &mLog, 0x800 | 0x4);
    // Inside the block only the immediate timeline refresh reaches the window.
    EXPECT_EQ(Received(1), (Ids{6018}));
    EXPECT_EQ(GCUndoList.GetPendingUpdateBit(), 0x1806u);
    GCUndoList.CloseBlock("AddFilter");
    EXPECT_EQ(Received(4), (Ids{6018, 6017, 6065, 6063}));
    EXPECT_EQ(GCUndoList.GetSize(), 4u);
    EXPECT_EQ(GCUndoList.GetPosition(), 4u);

    mLog.clear();
    GCUndoList.UndoCurrent();  // all four entries
    EXPECT_EQ(GCUndoList.GetPosition(), 0u);
    EXPECT_EQ(mLog, (Log{"B~undo", "A~undo"}));
    EXPECT_EQ(Received(5), (Ids{6018, 6018, 6017, 6065, 6063}));

    mLog.clear();
    GCUndoList.ExecCurrent();  // all four entries
    EXPECT_EQ(GCUndoList.GetPosition(), 4u);
    EXPECT_EQ(mLog, (Log{"A", "B"}));
    EXPECT_EQ(Received(5), (Ids{6018, 6018, 6017, 6065, 6063}));
}

TEST_F(UndoManagerGui, NestedBlockFlushesOnlyAtTheOuterClose) {
    GCUndoList.OpenBlock("outer");
    Record("A", &mLog, 0x2);
    GCUndoList.OpenBlock("inner");
    Record("B", &mLog, 0x1);
    GCUndoList.CloseBlock("inner");
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 1);
    EXPECT_EQ(Received(0), Ids{});
    Record("C", &mLog, 0x20);
    EXPECT_EQ(Received(0), Ids{});
    GCUndoList.CloseBlock("outer");
    EXPECT_EQ(Received(3), (Ids{6020, 6017, 6023}));

    GCUndoList.UndoCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), 0u);
    EXPECT_EQ(Received(3), (Ids{6020, 6017, 6023}));
    GCUndoList.ExecCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), 7u);
    EXPECT_EQ(Received(3), (Ids{6020, 6017, 6023}));
}

TEST_F(UndoManagerGui, SnapDataBitIsSetByTheFlushNotByTheCommand) {
    GCUndoList.OpenBlock("");
    Record("A", &mLog, 0x2000);
    EXPECT_FALSE(GbSnapDataRefresh.load());
    GCUndoList.CloseBlock("");
    EXPECT_TRUE(GbSnapDataRefresh.load());
    EXPECT_EQ(Received(0), Ids{});
}

// ---------------------------------------------------------------- before the main window exists

TEST_F(UndoManagerGui, BitsCollectedBeforeTheMainWindowArePostedByTheNextFlush) {
    GpCMainFrameCLS = nullptr;  // as before the main window is created
    Record("early", &mLog, 0x4 | 0x2000 | 0x8000);
    GCUndoList.ExecUpdate();
    EXPECT_EQ(Received(0), Ids{});
    EXPECT_FALSE(GbSnapDataRefresh.load());
    EXPECT_EQ(GCUndoList.GetPendingUpdateBit(), 0xA004u);

    GpCMainFrameCLS = mpFrame;  // the main window exists now
    Record("later", &mLog, 0x1);
    EXPECT_EQ(Received(3), (Ids{6018, 6020, 6019}));
    EXPECT_TRUE(GbSnapDataRefresh.load());
    EXPECT_EQ(GCUndoList.GetPendingUpdateBit(), 0u);
}

// ---------------------------------------------------------------- generic commands with a window

TEST_F(UndoManagerGui, ValueCommandRefreshesStatusBarTwice) {
    int value = 1;
    GCUndoList.PushNewCommand(new CommandSetValue_cls(&value, 7, 0x8000),
                              new CommandSetValue_cls(&value, 1, 0x8000));
    GCUndoList.ExecCurrent();
    EXPECT_EQ(value, 7);
    EXPECT_EQ(Received(2), (Ids{6019, 6019}));
    GCUndoList.UndoCurrent();
    EXPECT_EQ(value, 1);
    EXPECT_EQ(Received(2), (Ids{6019, 6019}));
}

TEST_F(UndoManagerGui, SliderDragBlockWritesEachStepAndRefreshesOnce) {
    double value = 0.0;
    GCUndoList.OpenBlock("");
    for (int i = 1; i <= 50; ++i) {
        GCUndoList.PushNewCommand(new CommandSetValue_cls(&value, i * 0.5, 0x1 | 0x2),
                                  new CommandSetValue_cls(&value, (i - 1) * 0.5, 0x1 | 0x2));
        GCUndoList.ExecCurrent();
        EXPECT_DOUBLE_EQ(value, i * 0.5);
    }
    GCUndoList.CloseBlock("");
    EXPECT_EQ(Received(2), (Ids{6020, 6017}));
    GCUndoList.UndoCurrent();
    EXPECT_DOUBLE_EQ(value, 0.0);
    EXPECT_EQ(Received(2), (Ids{6020, 6017}));
    GCUndoList.ExecCurrent();
    EXPECT_DOUBLE_EQ(value, 25.0);
    EXPECT_EQ(Received(2), (Ids{6020, 6017}));
}

}  // namespace
