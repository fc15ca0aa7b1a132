// The data sequences and their controller: numbered files mapped onto the
// snapshot slots (plain files, several snapshots per HDF5 file, the slot
// limit), clamped queries, the loading states of a slot, the memory figures
// and the release policy, and the data-sequence section of project files.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <sstream>
#include <thread>

#include <wx/utils.h>

#include "data/DataTestSupport.h"
#include "data/clsDataLoader.h"
#include "data/clsHugeArray.h"
#include "data/clsSnapData.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsThreadFileReader.h"
#include "data/clsThreadInterpolate.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"

namespace {

using DataTest::TempDir;

// Drives the sequence controller on files in a temporary folder and checks which snapshot slot
// each file lands in, what the slots answer and which of them are released. Most tests create
// empty member files, open the first through the controller and then set times, flags and arrays
// on the slots by hand instead of reading data. The files must exist before the open, since the
// controller looks for them then. Messages to the user are collected by the fixture, so tests can
// count them and read their text. The release tests extend the fixture with forty assigned slots.
class SequenceTest : public ::testing::Test {
protected:
    PDataSequence_cls& Seq() { return *mCtrl.GetPCActiveFileSequence(); }
    wxString Name(const std::string& name) { return mDir.WxFile(name); }
    // Empty member files are enough for the slot assignment.
    void Touch(const std::string& name) { DataTest::WriteText(mDir.File(name), ""); }
    // Slot i as loaded, with n particles.
    void Load(int i, int n, bool tag = false) {
        PDataSnap_cls* snap = Seq().mApCSnap[i];
        snap->mpCBlock->Allocate(n);
        // The reading flag stays set after a load: a slot counts as being read only while this
        // flag is set and the loaded flag is not.
        snap->mbReading = true;
        snap->mbLoaded = true;
        snap->mbSnipping = tag;
    }
    std::vector<int> LoadedSlots() {
        std::vector<int> loaded;
        // Walks the slots in use in ascending order, so the result compares directly with a sorted
        // list of indices.
        for (int i = 0; i < Seq().GetSlotsInUse(); ++i)
            if (Seq().IsTheIndexLoaded(i)) loaded.push_back(i);
        return loaded;
    }

    TempDir mDir;
    DataLoader_cls mLoader{nullptr};
    DataTest::LoaderLink mLink{&mLoader};
    DataTest::Boxes mBoxes;
    // Declared last and therefore destroyed first, while the loader, its link and the message
    // recorder still exist.
    PDataSeqCtrl_cls mCtrl{nullptr, false};
};

TEST_F(SequenceTest, FreshSequenceHoldsNothing) {
    EXPECT_EQ(mCtrl.mMemoryLimitMB, 768);
    // -1 means that nothing was opened; a sequence whose first member is missing leaves 0 instead.
    EXPECT_EQ(mCtrl.GetActiveFileSequenceLength(), -1);
    EXPECT_EQ(mCtrl.GetStrActiveFileSequencePath(), "");
    EXPECT_DOUBLE_EQ(Seq().GetTime(3), -9999.0);
    EXPECT_EQ(Seq().GetParticleNumber(3), 0);
    EXPECT_EQ(mCtrl.CalcAndGetUsedTotalMemoryMB(), 0);
    EXPECT_EQ(mCtrl.GetLoadedFrameNumber(), 0);
    EXPECT_TRUE(mCtrl.IsTheIndexReady(3, 0.5, true));  // no file: nothing to wait for
    // Indices are clamped into the slot array.
    EXPECT_EQ(Seq().ClampIndexWithinRange(3), 3);
    EXPECT_EQ(Seq().ClampIndexWithinRange(-4), 0);
    // There are 10000 slots, so the last index is 9999.
    EXPECT_EQ(Seq().ClampIndexWithinRange(20000), 9999);
    EXPECT_EQ(Seq().GetFilename(20000), "");
}

TEST_F(SequenceTest, BudgetFromFreeMemory) {
    const struct {
        long long freeMB;
        int budget;
    } cases[] = {{1000, 4096}, {16383, 4096}, {16384, 8192}, {32767, 8192}, {32768, 16384}};
    // Both sides of each threshold are tested: 16383 MB free still gives 4096, 16384 gives 8192
    // and 32768 gives 16384. The budget does not drop below 4096, even with 1000 MB free.
    for (const auto& c : cases) EXPECT_EQ(PDataSeqCtrl_cls::BudgetForFreeMemoryMB(c.freeMB), c.budget);
    PDataSeqCtrl_cls fromFree(nullptr, true);
    // This controller takes its limit from the free memory of the machine running the test, so
    // only the lower bound can be checked. The fixture passes false and gets the fixed 768.
    EXPECT_GE(fromFree.mMemoryLimitMB, 4096);
}

TEST_F(SequenceTest, NumberedPlainFilesTakeOneSlotEach) {
    for (int f = 0; f < 5; ++f) Touch("run_000" + std::to_string(f) + ".dat");
    // The return value is the number of snapshots per file, not the number of files: 1 for plain
    // files, the group count for HDF5.
    EXPECT_EQ(mCtrl.OpenDataFile(Name("run_0000.dat"), true), 1);
    EXPECT_EQ(mCtrl.GetActiveFileSequenceLength(), 5);
    EXPECT_EQ(Seq().GetSlotsInUse(), 5);
    for (int f = 0; f < 5; ++f) {
        EXPECT_EQ(Seq().GetFilename(f), Name("run_000" + std::to_string(f) + ".dat"));
        // The list names the slots that share one file. A plain file holds one snapshot, so its
        // slot lists only itself.
        EXPECT_EQ(Seq().mApCSnap[f]->mvpCSnapsInFile, std::vector<PDataSnap_cls*>{Seq().mApCSnap[f]});
    }
    EXPECT_EQ(Seq().GetFilename(7), Name("run_0004.dat"));  // clamped to the last slot
    EXPECT_EQ(Seq().GetFilename(5), Seq().GetFilename(4));
    EXPECT_EQ(mCtrl.GetStrActiveFileSequencePath(), Name("run_0000.dat"));

    // A member opened alone uses slot 0 only.
    EXPECT_EQ(mCtrl.OpenDataFile(Name("run_0003.dat"), false), 1);
    EXPECT_EQ(mCtrl.GetActiveFileSequenceLength(), 1);
    EXPECT_EQ(Seq().GetFilename(0), Name("run_0003.dat"));
    EXPECT_EQ(Seq().mApCSnap[1]->mFilePath, "");  // the previous sequence is gone
    Seq().mApCSnap[0]->mTime = 4.0;
    double time = 0, offset = 1;
    // Index 5 is clamped to slot 0, the only one in use. It has no successor to take a time step
    // from, so the offset must be 0 despite the fraction of 0.5. The offset starts at 1 to show
    // that it is written.
    Seq().GetTimeInfo(time, offset, 5, 0.5);
    EXPECT_DOUBLE_EQ(time, 4.0);
    EXPECT_DOUBLE_EQ(offset, 0.0);
    EXPECT_TRUE(mBoxes.mVBoxes.empty());
}

TEST_F(SequenceTest, TimeInfoUsesTheNextSnapshot) {
    for (int f = 0; f < 3; ++f) Touch("t" + std::to_string(f) + ".dat");
    mCtrl.OpenDataFile(Name("t0.dat"), true);
    Seq().mApCSnap[0]->mTime = 1.0;
    Seq().mApCSnap[1]->mTime = 3.0;
    double time = 0, offset = 0;
    // The offset is the fraction times the gap to the next snapshot: 0.25 * (3.0 - 1.0) = 0.5.
    Seq().GetTimeInfo(time, offset, 0, 0.25);
    EXPECT_DOUBLE_EQ(time, 1.0);
    EXPECT_DOUBLE_EQ(offset, 0.5);
}

TEST_F(SequenceTest, FrameNextToAnUnreadOrFailedSnapshotHasNoOffset) {
    for (int f = 0; f < 3; ++f) Touch("g" + std::to_string(f) + ".dat");
    mCtrl.OpenDataFile(Name("g0.dat"), true);
    PDataSnap_cls* good = Seq().mApCSnap[0];
    PDataSnap_cls* other = Seq().mApCSnap[1];
    good->mTime = 1.0;
    struct Case {
        const char* mName;
        double mOtherTime;
        int mOtherStatus;
        bool mOtherReadFailed;
    };
    // In the last two cases the next slot does have a time, and the plain formula would give 0.5 *
    // (2.0 - 1.0) = 0.5. The failed file or failed read must suppress that.
    const Case cases[] = {
        {"next unread", PDataSnap_cls::TIME_UNREAD, PDataSnap_cls::FILE_OPENS, false},
        {"next file fails", 2.0, PDataSnap_cls::FILE_FAILS, false},
        {"next read failed", 2.0, PDataSnap_cls::FILE_OPENS, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // All three fields are set in each round, so no case inherits a state from the one before.
        other->mTime = c.mOtherTime;
        other->mFileStatus = c.mOtherStatus;
        other->mbReadFailed = c.mOtherReadFailed;
        double time = 0, offset = 1;
        Seq().GetTimeInfo(time, offset, 0, 0.5);
        EXPECT_DOUBLE_EQ(time, 1.0);
        EXPECT_DOUBLE_EQ(offset, 0.0);
    }
    // The unread one as the current snapshot gives no offset either.
    other->mTime = PDataSnap_cls::TIME_UNREAD;
    other->mFileStatus = PDataSnap_cls::FILE_OPENS;
    other->mbReadFailed = false;
    // Slot 2 gets a usable time, so a zero offset here comes from the unread slot 1 itself and not
    // from its successor.
    Seq().mApCSnap[2]->mTime = 3.0;
    double time = 0, offset = 1;
    Seq().GetTimeInfo(time, offset, 1, 0.5);
    EXPECT_DOUBLE_EQ(offset, 0.0);
}

TEST_F(SequenceTest, VanishedMemberIsReportedOnce) {
    for (int f = 0; f < 3; ++f) Touch("m" + std::to_string(f) + ".dat");
    mCtrl.OpenDataFile(Name("m0.dat"), true);
    ASSERT_EQ(mCtrl.GetActiveFileSequenceLength(), 3);
    // Removed only after the open, so the slot keeps its path and the loss is first noticed when
    // the data is prepared.
    std::filesystem::remove(mDir.File("m1.dat"));
    PDataSnap_cls* gone = Seq().mApCSnap[1];
    gone->PrepareData(false, false);
    gone->PrepareData(false, false);
    // A slot whose file is gone counts as ready; a caller waiting for it would otherwise never go
    // on.
    EXPECT_TRUE(Seq().mApCSnap[1]->IsItReady(false));
    ASSERT_EQ(mBoxes.mVBoxes.size(), 1u);
    EXPECT_NE(mBoxes.mVBoxes[0].mStrMessage.find(Name("m1.dat")), wxString::npos);
}

// A text read holds the whole file: a file over the memory budget is refused
// at its header, before any memory is taken.
TEST_F(SequenceTest, TextFileOverTheMemoryBudgetIsRefused) {
    mLoader.ReadStrLine("DataLoadDataType=1");
    mLoader.ReadStrLine("DataLoadGrammerHead=1");
    mLoader.ReadStrLine("DataLoadGrammerBody=0");
    // Lines read into the loader take effect only with this call, so it has to come before the
    // header is read.
    mLoader.SetLoadInfo();
    // The loop stops at 1572864 bytes or just above, which is over a budget of 1 MB and under one
    // of 2 MB. The header asks for only 5 particles, so it is the file size that decides.
    std::string text = "5\n";
    while (text.size() < (3u << 19)) text += "0.1 0.2 0.3\n";  // 1.5 MB
    DataTest::WriteText(mDir.File("big.txt"), text);
    mCtrl.OpenDataFile(Name("big.txt"), false);
    PDataSnap_cls* snap = Seq().mApCSnap[0];
    mCtrl.mMemoryLimitMB = 1;
    EXPECT_FALSE(snap->mpCBlock->LoadHeader(snap->mFilePath));
    EXPECT_EQ(snap->mpCBlock->mPNum, 0);
    EXPECT_FALSE(snap->IsFileValid());
    ASSERT_EQ(mBoxes.mVBoxes.size(), 1u);
    EXPECT_NE(mBoxes.mVBoxes[0].mStrMessage.find("memory budget"), wxString::npos);
    // Within the budget the same file reads.
    mCtrl.mMemoryLimitMB = 2;
    // The slot remembers the refusal. Releasing the block and setting the path again clears it, so
    // that the header is really read a second time.
    snap->ReleaseData();
    snap->SetFilePath(Name("big.txt"));
    EXPECT_TRUE(snap->mpCBlock->LoadHeader(snap->mFilePath));
    EXPECT_EQ(snap->mpCBlock->mPNum, 5);
}

TEST_F(SequenceTest, MissingFirstMemberIsReportedAndOpensNothing) {
    mCtrl.OpenDataFile(Name("none_0000.dat"), true);
    EXPECT_EQ(mCtrl.GetActiveFileSequenceLength(), 0);
    EXPECT_EQ(Seq().GetFilename(0), "");
    ASSERT_EQ(mBoxes.mVBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mVBoxes[0].mStrCaption, "Can not open file");
}

TEST_F(SequenceTest, MissingSingleFileIsReported) {
    mCtrl.OpenDataFile(Name("alone.dat"), false);
    // A single missing file still counts as a sequence of one, unlike a missing first member of a
    // numbered sequence, which leaves 0.
    EXPECT_EQ(mCtrl.GetActiveFileSequenceLength(), 1);
    EXPECT_TRUE(mCtrl.IsTheIndexReady(0, 0.0, false));  // nothing to wait for
    EXPECT_EQ(mBoxes.Texts(),
              (std::vector<wxString>{"Can not open file|" + Name("alone.dat") + "\nFile open fails"}));
}

TEST_F(SequenceTest, LayoutWithoutXYZIsRefusedAndChangesNothing) {
    Touch("r0.dat");
    Touch("q0.dat");
    mCtrl.OpenDataFile(Name("q0.dat"), false);
    // This body layout has no XYZ entry. The refusal must come before any slot is reassigned, so
    // the file opened earlier stays in place.
    mLoader.ReadStrLine("DataLoadGrammerBody=1 5");
    // Put in force as the controller does before it opens a path.
    mLoader.SetLoadInfo();
    mCtrl.OpenDataFile(Name("r0.dat"), false);
    EXPECT_EQ(mCtrl.GetStrActiveFileSequencePath(), Name("q0.dat"));
    EXPECT_EQ(Seq().GetFilename(0), Name("q0.dat"));
    EXPECT_EQ(mBoxes.Texts(), (std::vector<wxString>{"Grammer Error|No XYZ data."}));
}

TEST_F(SequenceTest, HDF5FilesFillOneSlotPerGroup) {
    std::vector<DataTest::H5Group> groups;
    for (int g = 0; g < 4; ++g) groups.push_back({"s" + std::to_string(g), 5, 0.1f * g, 5, {}});
    DataTest::WriteHDF5(mDir.File("h_000.h5"), groups);
    Touch("h_001.h5");  // only the first file is walked when the slots are assigned
    Touch("h_002.h5");
    EXPECT_EQ(mCtrl.OpenDataFile(Name("h_000.h5"), true), 4);
    // Three files of four snapshots take 12 slots, counted file by file: slot 5 is snapshot 1 of
    // h_001.h5, slot 11 is snapshot 3 of h_002.h5.
    EXPECT_EQ(Seq().GetSlotsInUse(), 12);
    EXPECT_EQ(Seq().GetFilename(5), Name("h_001.h5"));
    EXPECT_EQ(Seq().GetFilename(11), Name("h_002.h5"));
    // Slots 4 to 7 belong to the second file, and each of them must know the whole group, because
    // one header read fills them all.
    std::vector<PDataSnap_cls*> file1;
    for (int k = 4; k < 8; ++k) file1.push_back(Seq().mApCSnap[k]);
    EXPECT_EQ(Seq().mApCSnap[5]->mvpCSnapsInFile, file1);
    // The argument counts within the file, not within the sequence: 3 leads from slot 5 to slot 4
    // + 3 = 7.
    EXPECT_EQ(Seq().mApCSnap[5]->mpCBlock->GetPCLinkedBlock(3), Seq().mApCSnap[7]->mpCBlock);
    // Index 20 is beyond the 12 slots in use and is clamped to the last one, 11.
    mCtrl.SetSnipping(20);
    EXPECT_TRUE(Seq().mApCSnap[11]->mbSnipping);
    mCtrl.ClearSnipping();
    EXPECT_FALSE(Seq().IsSnipping(11));
    EXPECT_TRUE(mBoxes.mVBoxes.empty());
}

TEST_F(SequenceTest, FailedHDF5CheckAssignsNoSlot) {
    // The two groups do not carry the same datasets, which the check reports before any slot gets
    // a path.
    DataTest::WriteHDF5(mDir.File("bad0.h5"), {{"s0", 5, 0.0f, 5, {"radius"}}, {"s1", 5, 0.5f, 5, {}}});
    mCtrl.OpenDataFile(Name("bad0.h5"), false);
    EXPECT_EQ(Seq().GetFilename(0), "");
    EXPECT_EQ(mBoxes.Texts(),
              (std::vector<wxString>{"HDF5 Format Warning.|HDF5 Error. Dataset are not same between groups."}));
}

TEST_F(SequenceTest, SequenceLongerThanTheSlotsIsCutWithAWarning) {
    std::vector<DataTest::H5Group> groups;
    // Adding 1000 gives all group names the same length, so their order by name is their order by
    // number.
    for (int g = 0; g < 200; ++g) groups.push_back({"g" + std::to_string(1000 + g), 1, 1.0f * g, 1, {}});
    DataTest::WriteHDF5(mDir.File("c_00.h5"), groups);
    for (int f = 1; f <= 50; ++f) Touch("c_" + std::string(f < 10 ? "0" : "") + std::to_string(f) + ".h5");
    EXPECT_EQ(mCtrl.OpenDataFile(Name("c_00.h5"), true), 200);
    EXPECT_EQ(mCtrl.GetActiveFileSequenceLength(), 50);  // 51 files x 200 groups would not fit
    // 51 * 200 = 10200 snapshots exceed the 10000 slots. Only whole files are kept: 50 * 200 fills
    // the array exactly, and slot 9999 is the last group of c_49.h5.
    EXPECT_EQ(Seq().GetSlotsInUse(), 10000);
    EXPECT_EQ(Seq().GetFilename(9999), Name("c_49.h5"));
    ASSERT_EQ(mBoxes.mVBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mVBoxes[0].mStrCaption, "Warning");
}

TEST_F(SequenceTest, SlotStatesFromTheFourFlags) {
    Touch("f.dat");
    mCtrl.OpenDataFile(Name("f.dat"), false);
    PDataSnap_cls* snap = Seq().mApCSnap[0];
    const struct {
        const char* flags;  // reading, loaded, rates started, rates finished
        // Ready asks only for loaded data, while readyInterp also needs finished rates. A loaded
        // slot without them is therefore done for plain drawing but still preparing for
        // interpolation, as the row "RL--" shows.
        bool reading, loaded, ready, readyInterp, preparing, preparingInterp;
    } cases[] = {
        {"----", false, false, false, false, false, false},
        {"R---", true, false, false, false, true, true},
        {"RL--", false, true, true, false, false, true},
        {"RLS-", false, true, true, false, false, true},
        {"RLSF", false, true, true, true, false, false},
        {"--S-", false, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        snap->mbReading = c.flags[0] == 'R';
        snap->mbLoaded = c.flags[1] == 'L';
        snap->mbInterpolateStarted = c.flags[2] == 'S';
        snap->mbInterpolateFinished = c.flags[3] == 'F';
        EXPECT_EQ(mCtrl.IsTheIndexReading(0), c.reading) << c.flags;
        EXPECT_EQ(mCtrl.IsTheIndexLoaded(0), c.loaded) << c.flags;
        EXPECT_EQ(mCtrl.IsTheIndexReady(0, 0.0, false), c.ready) << c.flags;
        // A non-zero offset asks for the rates just as the last argument does, so both calls must
        // give the same answer.
        EXPECT_EQ(mCtrl.IsTheIndexReady(0, 0.5, false), c.readyInterp) << c.flags;
        EXPECT_EQ(mCtrl.IsTheIndexReady(0, 0.0, true), c.readyInterp) << c.flags;
        EXPECT_EQ(snap->IsPreparing(false), c.preparing) << c.flags;
        EXPECT_EQ(snap->IsPreparing(true), c.preparingInterp) << c.flags;
    }
}

TEST_F(SequenceTest, DrawingHandsTheViewSettingsToTheDrawer) {
    float light[3] = {1, 2, 3};
    // No file is open, so there are no particles to draw, yet the settings of the call must still
    // reach the drawer.
    Seq().GLDrawData(0, 20000, 0.0, 2, light, 30.0, 45.0, true, 4, 0);
    const GLDrawData_cls& drawer = *Seq().mpCGLDrawData;
    EXPECT_TRUE(drawer.mbShadowVolumePass);
    EXPECT_FALSE(drawer.mbInMainWindow);
    EXPECT_EQ(drawer.mSortKeyType, 0);
    EXPECT_EQ(drawer.mLightNumber, 2);
    EXPECT_DOUBLE_EQ(drawer.mLightPos[2], 3.0);
    EXPECT_DOUBLE_EQ(drawer.mLightElevation, 45.0);
    // A second call with other settings must replace those of the first, so the main-window flag
    // changes from false to true.
    Seq().GLDrawData(0, 0, 0.0, 0, light, 0.0, 0.0, false, 1, 1);
    EXPECT_TRUE(drawer.mbInMainWindow);
}

TEST_F(SequenceTest, FileValidityIsCheckedOncePerPath) {
    Touch("v.dat");
    PDataSnap_cls* snap = Seq().mApCSnap[0];
    snap->SetFilePath(Name("v.dat"));
    EXPECT_TRUE(snap->IsFileValid());
    std::filesystem::remove(mDir.File("v.dat"));
    EXPECT_TRUE(snap->IsFileValid());  // cached
    // Setting a path drops the remembered answer even when the path is the same, so the removed
    // file is now noticed.
    snap->SetFilePath(Name("v.dat"));
    EXPECT_FALSE(snap->IsFileValid());
    EXPECT_EQ(snap->mFileStatus, PDataSnap_cls::FILE_FAILS);
    snap->SetFilePath(wxString::FromUTF8(mDir.mPath.string().c_str()));  // a folder
    EXPECT_FALSE(snap->IsFileValid());
    snap->SetFilePath("");
    EXPECT_FALSE(snap->IsFileValid());
    // An empty path is not valid, but no open was attempted, so the status is untried and not
    // failed.
    EXPECT_EQ(snap->mFileStatus, PDataSnap_cls::FILE_UNTRIED);
}

TEST_F(SequenceTest, ClearingForgetsOnlyWithTheFlag) {
    for (int f = 0; f < 3; ++f) Touch("k" + std::to_string(f) + ".dat");
    mCtrl.OpenDataFile(Name("k0.dat"), true);
    Load(0, 10);
    Load(1, 10);
    Seq().mApCSnap[1]->mTime = 2.0;
    // The second argument picks the slot, and -2 stands for all of them. Without the flag only the
    // arrays go, while path and time remain, so the slot can be loaded again.
    mCtrl.ClearData(-1, 1, false);  // one slot, kept assigned
    EXPECT_EQ(LoadedSlots(), std::vector<int>{0});
    EXPECT_EQ(Seq().GetFilename(1), Name("k1.dat"));
    EXPECT_DOUBLE_EQ(Seq().GetTime(1), 2.0);
    // A released block has the count -1, which differs from the 0 of a file that failed or holds
    // no particles.
    EXPECT_EQ(Seq().mApCSnap[1]->mpCBlock->mPNum, -1);

    mCtrl.ClearData(-1, -2, true);  // closes the data
    EXPECT_EQ(mCtrl.GetLoadedFrameNumber(), 0);
    EXPECT_EQ(mCtrl.GetStrActiveFileSequencePath(), "");
    EXPECT_EQ(mCtrl.GetActiveFileSequenceLength(), -1);
    EXPECT_EQ(Seq().mApCSnap[1]->mFilePath, "");
    EXPECT_DOUBLE_EQ(Seq().mApCSnap[1]->mTime, -9999.0);
}

// The release policy on loaded slots.
class ReleaseTest : public SequenceTest {
protected:
    // The two-digit names m00 to m39 give slot i the file number i, and slot 39 is the highest
    // index the release cases use.
    void SetUp() override {
        for (int f = 0; f < 40; ++f) Touch("m" + std::string(f < 10 ? "0" : "") + std::to_string(f) + ".dat");
        mCtrl.OpenDataFile(Name("m00.dat"), true);
        ASSERT_EQ(Seq().GetSlotsInUse(), 40);
    }
};

TEST_F(ReleaseTest, OutOfStepPassKeepsTheStepFramesAndTheirSuccessors) {
    // A frame between two snapshots needs the next one as well, so slot i stays when i or i - 1 is
    // a multiple of the step. Step 3 frees 2, 5 and 8; with step 2 each slot is either a multiple
    // or a successor, and nothing goes.
    const struct {
        int step;
        std::vector<int> kept;
    } cases[] = {
        {3, {0, 1, 3, 4, 6, 7, 9}},
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // a step below 1 counts as 1
        {5, {0, 1, 5, 6}},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 10; ++i) Load(i, 1);
        Seq().ReleaseMemoryOutofStep(c.step);
        EXPECT_EQ(LoadedSlots(), c.kept) << "step " << c.step;
        mCtrl.ClearData(-1, -2, false);
    }
}

TEST_F(ReleaseTest, OneStepFreesAwayFromTheCurrentIndex) {
    // The farthest slot goes first, with distances behind counted twice. From 10, slot 2 weighs 8
    // * 2 = 16: slot 30 at 20 beats it, slot 25 at 15 does not. Slots up to three steps ahead
    // stay, so with step 2 slot 16 is kept. Tagged slots are considered only when no untagged one
    // can go.
    const struct {
        const char* name;
        int current, step;
        std::vector<int> untagged, tagged;
        int released;  // -1: nothing
    } cases[] = {
        {"current and next only", 5, 1, {5, 6}, {}, -1},
        {"ahead beats weighted behind", 10, 1, {2, 30}, {}, 30},
        {"behind weighs double", 10, 1, {2, 25}, {}, 2},
        {"nothing within three steps ahead", 10, 2, {16}, {}, -1},
        {"untagged behind before tagged ahead", 10, 1, {4}, {39}, 4},
        {"tagged far ahead", 10, 1, {}, {39}, 39},
        {"tagged behind last", 10, 1, {}, {9, 11}, 9},
    };
    for (const auto& c : cases) {
        mCtrl.ClearData(-1, -2, false);
        for (int i : c.untagged) Load(i, 1);
        for (int i : c.tagged) Load(i, 1, true);
        const std::vector<int> before = LoadedSlots();
        // The result tells whether a slot was freed, and a call frees at most one.
        EXPECT_EQ(Seq().ReleaseMemoryAStep(c.current, c.step), c.released >= 0) << c.name;
        std::vector<int> expected = before;
        // With -1 nothing matches, so the expected list stays equal to the one before the call.
        expected.erase(std::remove(expected.begin(), expected.end(), c.released), expected.end());
        EXPECT_EQ(LoadedSlots(), expected) << c.name;
    }
}

TEST_F(ReleaseTest, CleanUpFreesUntilTheBudgetHolds) {
    // 10 snapshots of 10000 particles with A, J and IDs: 674 KB each.
    for (int i = 0; i < 10; ++i) Load(i, 10000);
    // 10 * 674 KB = 6740 KB, which is 6.6 MB; the figure is cut to whole megabytes.
    EXPECT_EQ(mCtrl.CalcAndGetUsedTotalMemoryMB(), 6);
    EXPECT_EQ(mCtrl.GetLoadedFrameNumber(), 10);
    mCtrl.mMemoryLimitMB = 1;
    // The budget of 1 MB cannot be met here. Cleaning up must stop when no slot may be freed any
    // more instead of trying on.
    mCtrl.CleanUpMemory(5, 1);
    // Behind first, then far ahead; the three snapshots ahead stay even
    // though the budget is still exceeded.
    EXPECT_EQ(LoadedSlots(), (std::vector<int>{5, 6, 7, 8}));
    // Four snapshots remain, 4 * 674 = 2696 KB, cut to 2 MB.
    EXPECT_EQ(mCtrl.mUsedMemoryMB, 2);

    // Within the budget only the out-of-step pass runs, and the figure is
    // the one before it.
    mCtrl.mMemoryLimitMB = 768;
    mCtrl.ClearData(-1, -2, false);
    for (int i = 0; i < 10; ++i) Load(i, 10000);
    mCtrl.CleanUpMemory(0, 3);
    // Slots 2, 5 and 8 are gone by now, but the total was taken before they were released and
    // still says 6.
    EXPECT_EQ(mCtrl.mUsedMemoryMB, 6);
    EXPECT_EQ(LoadedSlots(), (std::vector<int>{0, 1, 3, 4, 6, 7, 9}));
}

// The figure the budget steers by is what the machine holds: the arrays of
// every snapshot as allocated, the rate arrays once made, and the display
// snapshot while it shows one of the sequence's snapshots.
TEST_F(ReleaseTest, MemoryFigureCountsTheArraysTheRatesAndTheDisplaySnapshot) {
    // The display snapshot is a static pointer that outlives the test. Deleting it on scope exit,
    // even after a failing ASSERT, keeps later tests from finding one built on slots that no
    // longer exist.
    struct ShownSnapshot {
        ~ShownSnapshot() {
            delete GLDrawData_cls::mspCSnapShot;
            GLDrawData_cls::mspCSnapShot = nullptr;
        }
    } shown;
    const int n = 400000;
    for (int i = 0; i < 3; ++i) {
        PDataBlock_cls* b = Seq().mApCSnap[i]->mpCBlock;
        // Must be set before Load, because the allocation inside it decides by this flag whether
        // the rate arrays are made at once.
        b->mbRatesOnDemand = i != 0;  // slot 0 as an HDF5 file would hold it
        Load(i, n);
        // The display snapshot is later built from slot 2, so the arrays get defined values first.
        std::fill(b->mpXYZ, b->mpXYZ + 3 * n, 1.0f);
        std::fill(b->mpRadius, b->mpRadius + n, 1.0f);
        std::fill(b->mpValue1, b->mpValue1 + n, 1.0f);
        std::fill(b->mpType, b->mpType + n, 0);
    }
    // Adds up the held bytes array by array, as a count independent of the sequence's own total.
    // The pointers are read anew on each call, so rate arrays made later are included; buffers
    // kept by the file readers count as well.
    const auto arrays = [&] {
        long long bytes = static_cast<long long>(ThreadFileReader_cls::GetKeptBufferBytes());
        for (int i = 0; i < Seq().GetSlotsInUse(); ++i) {
            const PDataBlock_cls& b = *Seq().mApCSnap[i]->mpCBlock;
            for (const void* p : {static_cast<const void*>(b.mpXYZ), static_cast<const void*>(b.mpV),
                                  static_cast<const void*>(b.mpA), static_cast<const void*>(b.mpJ),
                                  static_cast<const void*>(b.mpRadius), static_cast<const void*>(b.mpDRadius),
                                  static_cast<const void*>(b.mpType), static_cast<const void*>(b.mpValue1),
                                  static_cast<const void*>(b.mpDValue1), static_cast<const void*>(b.mpID)})
                bytes += static_cast<long long>(HugeArray_cls::GetHeldBytes(p));
        }
        return bytes;
    };
    const long long withoutRates = Seq().GetHeldBytes();
    EXPECT_EQ(withoutRates, arrays());
    // A particle takes 37 bytes without rates: 12 each for XYZ and V, 4 each for radius, value and
    // ID, and 1 for the type. The rates add 12 + 12 + 4 + 4 = 32, making 69. For 400000 particles,
    // one slot with rates and two without need at least 57200000 bytes.
    EXPECT_GE(withoutRates, 1LL * n * 69 + 2LL * n * 37);
    EXPECT_EQ(mCtrl.CalcAndGetUsedTotalMemoryMB(), static_cast<int>(withoutRates >> 20));

    // The rates of slot 1 are made: the figure follows.
    ASSERT_TRUE(Seq().mApCSnap[1]->mpCBlock->AllocateRates());
    const long long withRates = Seq().GetHeldBytes();
    EXPECT_EQ(withRates, arrays());
    EXPECT_GE(withRates - withoutRates, 32LL * n);

    // The display snapshot of slot 2 (36 bytes a particle and more).
    GLDrawData_cls::mspCSnapShot =
        new SnapData_cls(Seq().mApCSnap[2]->mpCBlock, Seq().mApCGLAttribute, 0.0, 1);
    ASSERT_TRUE(GLDrawData_cls::mspCSnapShot->mbAllocated);
    const long long snapBytes = GLDrawData_cls::mspCSnapShot->GetHeldBytes();
    EXPECT_GE(snapBytes, 37LL * n);
    // The display snapshot comes on top of the arrays of slot 2, since it holds memory of its own.
    EXPECT_EQ(Seq().GetHeldBytes(), arrays() + snapBytes);
    EXPECT_EQ(mCtrl.CalcAndGetUsedTotalMemoryMB(), static_cast<int>((withRates + snapBytes) >> 20));
    // Another sequence's figure does not count it.
    EXPECT_EQ(mCtrl.mApCSequence[1]->GetHeldBytes(), 0);

    // The budget sees it: with the budget below the snapshots' own arrays
    // the policy frees what it may, the display snapshot's bytes included.
    mCtrl.mMemoryLimitMB = 1;
    mCtrl.CleanUpMemory(0, 1);
    // The stored figure must agree with a fresh count after the cleanup, not with the one that
    // started it.
    EXPECT_EQ(mCtrl.mUsedMemoryMB, static_cast<int>(Seq().GetHeldBytes() >> 20));
    EXPECT_GE(mCtrl.mUsedMemoryMB, static_cast<int>(snapBytes >> 20));
}

TEST_F(ReleaseTest, ReleaseWaitsForTheReaderAndTheRateComputation) {
    // A reader filling slot 2's file and a rate computation for slot 4
    // (which reads slot 5): releasing those slots waits until they are done.
    Load(2, 4);
    Load(5, 4);
    Seq().mApCSnap[4]->mbInterpolateStarted = true;
    // Only the address of this variable is used, as a non-null mark that a thread exists; there is
    // no reader or rate object behind it.
    int fake = 0;
    auto* reader = reinterpret_cast<ThreadFileReader_cls*>(&fake);
    auto* rates = reinterpret_cast<ThreadInterpolator_cls*>(&fake);
    // The unfinished flag and the slot index are stored before the pointer, so whoever sees the
    // pointer also sees a reader busy with slot 2.
    GAbThreadReaderFinished[1] = false;
    GAThreadReaderIndex[1] = 2;
    GApCThreadReader[1] = reader;
    GbThreadInterpolateFinished = false;
    GpCThreadInterpolate = rates;
    std::atomic<bool> readerDone{false}, ratesDone{false};
    // Each done mark is set before the matching finished flag. A release that really waits for the
    // flag must find the mark set, while one that returns early finds it still false.
    std::thread worker([&] {
        wxMilliSleep(30);
        readerDone = true;
        GAbThreadReaderFinished[1] = true;
        wxMilliSleep(30);
        ratesDone = true;
        GbThreadInterpolateFinished = true;
    });
    Seq().mApCSnap[2]->ReleaseData();
    EXPECT_TRUE(readerDone);
    EXPECT_EQ(GApCThreadReader[1].load(), nullptr);  // the finished reader slot is released
    // The computation was started for slot 4, but it also reads the next snapshot, so releasing
    // slot 5 has to wait for it too.
    Seq().mApCSnap[5]->ReleaseData();
    EXPECT_TRUE(ratesDone);
    EXPECT_EQ(GpCThreadInterpolate.load(), nullptr);
    // The worker uses local variables by reference and must end before they go out of scope.
    worker.join();
    EXPECT_EQ(LoadedSlots(), std::vector<int>{});
    // The reader index is global and would otherwise carry slot 2 into later tests.
    GAThreadReaderIndex[1] = 0;
}

TEST_F(SequenceTest, ProjectSectionWritesEverySequenceAndReadsBack) {
    // Each sequence: its number line, its path line, its four attribute blocks.
    auto section = [this](const wxString& path0) {
        wxString text;
        for (int s = 0; s < 4; ++s) {
            const wxString n = wxString::Format("%d", s);
            text += "DataSequence" + n + "=" + n + "\n" + (s == 0 ? path0 : wxString()) + "\n";
            for (const GLAttribute_cls* a : mCtrl.mApCSequence[s]->mApCGLAttribute)
                text += a->Serialize();
        }
        return text;
    };
    // A controller without data still writes all four sequences, each with an empty path line, so
    // the number of lines does not depend on what is open.
    EXPECT_EQ(mCtrl.Serialize(), section(""));

    for (int f = 0; f < 2; ++f) Touch("p" + std::to_string(f) + ".dat");
    mCtrl.OpenDataFile(Name("p0.dat"), true);
    const wxString text = mCtrl.Serialize();
    EXPECT_EQ(text, section(Name("p0.dat")));

    PDataSeqCtrl_cls again(nullptr, false);
    std::wistringstream stream(text.ToStdWstring());
    wxString line;
    int pathsOffered = 0;
    while (ConfReadLine(stream, line)) {
        // The stream is passed along so that a sequence can fetch the lines that follow its number
        // line itself. The loop then goes on after them.
        again.ReadStrLine(stream, line, true);
        if (line == Name("p0.dat")) ++pathsOffered;
    }
    EXPECT_EQ(pathsOffered, 0);  // each path line is read by its sequence, not offered again
    // Only the first path is stored; reading it back opens the sequence again and finds the second
    // member on disk.
    EXPECT_EQ(again.GetActiveFileSequenceLength(), 2);
    EXPECT_EQ(again.GetPCActiveFileSequence()->GetFilename(1), Name("p1.dat"));
    EXPECT_EQ(again.mApCSequence[2]->GetSeqLength(), -1);
    // Writing the restored controller must give the same text, which covers the attribute blocks
    // as well as the path.
    EXPECT_EQ(again.Serialize(), text);
}

}  // namespace
