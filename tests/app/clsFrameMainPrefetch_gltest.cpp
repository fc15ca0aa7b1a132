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
#include "data/clsGrammerBase.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsThreadFileReader.h"

namespace {

class Prefetch : public MainWindowTest {
protected:
    // Writes files run_1000.dat ... with n particles each; particle i of file
    // f lies at x = f + i.
    void WriteSequence(int files, int n) {
        for (int f = 0; f < files; ++f) {
            std::vector<float> xyz(3 * n, 0.0f), v(3 * n, 0.0f), r(n, 1.0f), v1(n, 0.0f);
            std::vector<unsigned char> type(n, 0);
            std::vector<int> id(n);
            for (int i = 0; i < n; ++i) {
                xyz[3 * i] = static_cast<float>(f + i);
                id[i] = i;
            }
            const BasicDataPointers_cls p(xyz.data(), v.data(), nullptr, nullptr, r.data(), nullptr,
                                          v1.data(), nullptr, type.data(), id.data());
            const std::string path = mDir.File("run_" + std::to_string(1000 + f) + ".dat");
            ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(wxString::FromUTF8(path.c_str()), 0, {0, 1},
                                                         {0, 1, 5, 6, 7, 8}, 0.5 * f, n, 1, p));
        }
    }
    void Open() {
        DataLoader_cls* loader = mpMain->mpCDataLoader;
        loader->ReadStrLine("DataLoadDataType=0");
        loader->ReadStrLine("DataLoadGrammerHead=0 1");
        loader->ReadStrLine("DataLoadGrammerBody=0 1 5 6 7 8");
        loader->mReadAsSequence.mValue = 1;
        loader->SetLoadInfo();
        mpMain->OpenDataFile(wxString::FromUTF8(mDir.File("run_1000.dat").c_str()));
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
                     mpFrame->IsTheFrameLoaded(3); },
        10000));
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
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpFrame->IsTheFrameLoaded(4); }, 10000));
    EXPECT_FALSE(mpFrame->IsTheFrameLoaded(5));
    mpMain->CloseData();
}

}  // namespace
