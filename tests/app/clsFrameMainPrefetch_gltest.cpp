// The whole program reading ahead: a numbered sequence of Simple Binary
// files is opened, the shown frame is prepared, and the idle loop then reads
// the next frames through the reader threads, one per idle event, no further
// than the prefetch count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainWindowTestSupport.h"
#include "anim/clsTimeCtrl.h"
#include "data/DataTestSupport.h"
#include "data/clsDataLoader.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsThreadFileReader.h"

namespace {

class Prefetch : public MainWindowTest {
protected:
    void WriteSequence(int files, int n) { DataTest::WriteRunSequence(mDir, files, n); }
    void Open() {
        DataTest::SetRunLayout(mpMain->mpCDataLoader);
        mpMain->OpenDataFile(mDir.WxFile("run_1000.dat"));
    }
    PDataSnap_cls* Snap(int i) {
        return mpMain->mpCPDataSeqCtrl->GetPCActiveFileSequence()->GetPCSnap(i);
    }

    DataTest::TempDir mDir;
};

TEST_F(Prefetch, IdleLoopReadsTheFramesAheadOfTheShownOne) {
    const int files = 8, n = 5000;
    WriteSequence(files, n);
    Open();
    TimeCtrl_cls* time = mpMain->mpCTimeCtrl;
    ASSERT_EQ(static_cast<int>(time->MaxFrame.mValue), files - 1);
    ASSERT_EQ(time->mPrefetch, 3);
    ASSERT_EQ(time->mFrame, 0);

    // The shown frame first (what a view does when it paints), blocking.
    mpFrame->PrepareTheFrame(-1);
    ASSERT_TRUE(mpFrame->IsTheFrameLoaded(-1));

    // Then only idle events: frames 1, 2 and 3 come in, frame 4 does not.
    ASSERT_TRUE(TestSupport::PumpUntil(
        [&] { return mpFrame->IsTheFrameLoaded(1) && mpFrame->IsTheFrameLoaded(2) &&
                     mpFrame->IsTheFrameLoaded(3); }));
    TestSupport::PumpEvents(100);
    EXPECT_FALSE(mpFrame->IsTheFrameLoaded(4));
    EXPECT_FALSE(mpFrame->IsTheFrameReading(4));
    for (int f = 0; f <= 3; ++f) {
        SCOPED_TRACE(f);
        const PDataBlock_cls* b = Snap(f)->mpCBlock;
        ASSERT_EQ(b->mPNum, n);
        EXPECT_FLOAT_EQ(b->mpXYZ[3 * 10], static_cast<float>(f + 10));
        EXPECT_DOUBLE_EQ(Snap(f)->mTime, 0.5 * f);
    }

    // Moving on by one frame reads one more frame ahead.
    time->mFrame = 1;
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpFrame->IsTheFrameLoaded(4); }));
    EXPECT_FALSE(mpFrame->IsTheFrameLoaded(5));
    mpMain->CloseData();
}

}  // namespace
