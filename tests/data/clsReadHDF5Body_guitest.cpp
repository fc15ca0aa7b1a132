// The HDF5 body reader of the reader thread: both layouts with their
// values, the "HDF5 (PELK)" prediction by index and by ID, the modifiers on
// every snapshot, files that changed since their header was read, a reading
// that fails part-way, and a whole load through the data controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include <wx/utils.h>

#include "data/DataTestSupport.h"
#include "data/HDF5TestFiles.h"
#include "data/clsDataLoader.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsThreadFileReader.h"
#include "support/TestSupport.h"

namespace {

using DataTest::TempDir;
using namespace HDF5Test;

// A reader that is never run: its HDF5 body is read on the test's thread
// into the arrays given.
class HDF5BodyTest : public ::testing::Test {
protected:
    HDF5BodyTest() : mpReader(new ThreadFileReader_cls()) {}
    ~HDF5BodyTest() override { GAThreadReaderPercentage[0] = 100; }

    void Read(const std::string& path, int dataType, std::vector<Arrays>& snaps,
              std::vector<int> counts = {}) {
        ThreadFileReader_cls& t = *mpReader;
        t.mFilename = wxString::FromUTF8(path.c_str());
        t.mDataType = dataType;
        for (size_t k = 0; k < snaps.size(); ++k) {
            const BasicDataPointers_cls p = snaps[k].Pointers();
            t.mVpXYZ.push_back(p.mpXYZ), t.mVpV.push_back(p.mpV), t.mVpA.push_back(p.mpA);
            t.mVpJ.push_back(p.mpJ), t.mVpRadius.push_back(p.mpRadius), t.mVpDRadius.push_back(p.mpDRadius);
            t.mVpType.push_back(p.mpType), t.mVpID.push_back(p.mpID), t.mVpValue1.push_back(p.mpValue1);
            t.mVpDValue1.push_back(p.mpDValue1);
            t.mVPNum.push_back(k < counts.size() ? counts[k] : static_cast<int>(snaps[k].r.size()));
        }
        t.ReadHDF5Body();
    }

    TempDir mDir;
    DataTest::Boxes mBoxes;
    std::unique_ptr<ThreadFileReader_cls> mpReader;
};

// Waits (10 s at most) for every reader to finish; its last store is its
// finished flag, then the slot is the test's and is freed.
void FreeReaderSlots() {
    // The reader's last store is its finished flag; then the slot is ours.
    for (int k = 0; k < READER_SLOT_COUNT; ++k) {
        EXPECT_TRUE(TestSupport::WaitUntil([k] {
            return GApCThreadReader[k].load() == nullptr ||
                   GAbThreadReaderFinished[k].load(std::memory_order_acquire);
        }));
        GApCThreadReader[k] = nullptr;
    }
}

// x = base + row for rows rows (y, z 0).
std::vector<double> XRows(int rows, double base) {
    std::vector<double> v;
    for (int r = 0; r < rows; ++r) v.insert(v.end(), {base + r, 0.0, 0.0});
    return v;
}

TEST_F(HDF5BodyTest, SimpleLayoutReadsEverySnapshotThenTheModifiers) {
    const std::string path = mDir.File("s.h5");
    HDF5Test::Write(path, {{"s0", {Time(0), Number(3)}, {Three("xyz", XRows(3, 0)), One("ID", {5, 6, 7})}},
                           {"s1", {Time(0.5), Number(3)}, {Three("xyz", XRows(3, 10)), One("ID", {7, 5, 6})}}});
    std::vector<Arrays> snaps(2, Arrays(3));
    mpReader->mTranslate[0] = 1.0f, mpReader->mbTranslate = true;
    mpReader->mScale = 2.0f, mpReader->mbScale = true;
    Read(path, ThreadFileReader_cls::DATA_HDF5_SIMPLE, snaps);
    EXPECT_FALSE(mpReader->HasFailed());
    // (x + 1) * 2 on both snapshots.
    EXPECT_EQ(Xs(snaps[0].xyz), (std::vector<float>{2, 4, 6}));
    EXPECT_EQ(Xs(snaps[1].xyz), (std::vector<float>{22, 24, 26}));
    EXPECT_EQ(snaps[1].ids, (std::vector<int>{7, 5, 6}));
    EXPECT_EQ(snaps[1].v, std::vector<float>(9, 0.0f));
    EXPECT_EQ(snaps[1].type, std::vector<unsigned char>(3, 0));
    EXPECT_TRUE(mBoxes.mVBoxes.empty());
}

TEST_F(HDF5BodyTest, PELKPredictsTheParticlesASnapshotDoesNotStore) {
    // Snapshot 0: particle p at x = p (particle 3 at 0), v = 1, A = 0, J = 1,
    // IDs 10..14. Snapshot 1, d = 0.1, stores the particles given.
    const std::vector<double> ones(15, 1.0), zeros(15, 0.0);
    std::vector<double> x0 = XRows(5, 0);
    x0[9] = 0.0;
    const struct {
        const char* name;
        int mode;               // 0 "Constant", 1 "Variable", 2 sorted by ID
        int n1;                 // particles of snapshot 1
        std::vector<double> ids1;
        std::vector<int> from;  // expected previous particle of every absent one
    } cases[] = {
        {"constant", 0, 5, {10, 11, 12}, {3, 4}},
        {"by ID", 1, 6, {10, 12}, {1, 3, 4, 4}},
        {"by sorted ID", 2, 6, {10, 12}, {1, 3, 4, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int stored = static_cast<int>(c.ids1.size());
        std::vector<double> index;
        for (int i = 0; i < stored; ++i) index.push_back(i);
        const std::string path = mDir.File(std::string(c.name) + ".h5");
        HDF5Test::Write(path, {{"s0", {Time(1.0), Number(5)},
                                {One("index", {0, 1, 2, 3, 4}), Three("xyz", x0), Three("vxvyvz", ones),
                                 Three("axayaz", zeros), Three("jxjyjz", ones), One("ID", {10, 11, 12, 13, 14}),
                                 One("radius", {20, 21, 22, 23, 24})}},
                               {"s1", {Time(1.1), Number(c.n1)},
                                {One("index", index), Three("xyz", XRows(stored, 50)),
                                 Three("vxvyvz", std::vector<double>(3 * stored, 1.0)),
                                 Three("axayaz", std::vector<double>(3 * stored, 0.0)),
                                 Three("jxjyjz", std::vector<double>(3 * stored, 1.0)), One("ID", c.ids1),
                                 One("radius", std::vector<double>(stored, 30))}}});
        mpReader.reset(new ThreadFileReader_cls());
        mpReader->mVariableNumber = c.mode;
        std::vector<Arrays> snaps = {Arrays(5, true), Arrays(c.n1, true)};
        Read(path, ThreadFileReader_cls::DATA_HDF5_PELK, snaps);
        ASSERT_FALSE(mpReader->HasFailed());
        const Arrays& s = snaps[1];
        EXPECT_EQ(s.xyz[0], 50.0f);
        for (size_t q = 0; q < c.from.size(); ++q) {
            const int i = stored + static_cast<int>(q), p = c.from[q];
            const float x = p == 3 ? 0.0f : static_cast<float>(p);
            EXPECT_NEAR(s.xyz[3 * i], x + 0.101f, 1e-5) << i;
            EXPECT_NEAR(s.v[3 * i], 1.03f, 1e-5) << i;
            EXPECT_NEAR(s.a[3 * i], 0.6f, 1e-5) << i;
            EXPECT_EQ(s.j[3 * i], 1.0f) << i;
            EXPECT_EQ(s.ids[i], 10 + p) << i;
            EXPECT_EQ(s.r[i], 20.0f + p) << i;
            EXPECT_EQ(s.dr[i], 0.0f) << i;
        }
    }
}

TEST_F(HDF5BodyTest, FilesThatChangedSinceTheirHeader) {
    const std::string path = mDir.File("c.h5");
    // Now 8 particles stored where the header found 4: only 4 are read.
    HDF5Test::Write(path, {{"s0", {Time(0), Number(8)}, {Three("xyz", XRows(8, 0))}}});
    std::vector<Arrays> snaps(1, Arrays(4));
    Read(path, ThreadFileReader_cls::DATA_HDF5_SIMPLE, snaps, {4});
    EXPECT_FALSE(mpReader->HasFailed());
    EXPECT_EQ(Xs(snaps[0].xyz), (std::vector<float>{0, 1, 2, 3}));

    // Now malformed: the reading fails (shown later, on the GUI thread).
    HDF5Test::Write(path, {{"s0", {Time(0), Number(4)}, {{"xyz", {4, 2}, {}}}}});
    for (const int count : {4, 0}) {
        mpReader.reset(new ThreadFileReader_cls());
        std::vector<Arrays> again(1, Arrays(4));
        Read(path, ThreadFileReader_cls::DATA_HDF5_SIMPLE, again, {count});
        // A file whose header already failed has been reported then; a
        // failed reading leaves the particles opened with defined (zero).
        EXPECT_EQ(mpReader->HasFailed(), count > 0) << count;
        EXPECT_EQ(again[0].xyz[0], count > 0 ? 0.0f : Arrays::kSentinel) << count;
    }
    EXPECT_TRUE(mBoxes.mVBoxes.empty());
}

// A file whose last rows lie beyond its end: cut inside the radius rows of
// its second snapshot, written last, with the end its superblock gives
// moved to the cut, so that the library opens it and fails only on reading
// those rows ("addr overflow"). The reading fails part-way, after the first
// snapshot and the second's positions are read: it is reported, and every
// particle of both snapshots is defined (zero, IDs their index), not left
// as the memory was.
TEST_F(HDF5BodyTest, AReadingThatFailsPartWayLeavesEveryParticleDefined) {
    // Rows above the library's sieve buffer (64 KiB) are read straight from
    // the file, past its end.
    const int n = 32768;
    const std::string path = mDir.File("beyond.h5");
    HDF5Test::Write(path, {{"s0", {Time(0), Number(4)}, {Three("xyz", XRows(4, 1)), One("radius", {1, 2, 3, 4})}},
                           {"s1", {Time(1), Number(n)},
                            {Three("xyz", XRows(n, 1)), One("radius", std::vector<double>(n, 2.0))}}});
    haddr_t offset = HADDR_UNDEF;
    hsize_t bytes = 0;
    {
        const hid_t file = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
        ASSERT_GE(file, 0);
        const hid_t set = H5Dopen2(file, "/s1/radius", H5P_DEFAULT);
        if (set >= 0) {
            offset = H5Dget_offset(set);
            bytes = H5Dget_storage_size(set);
            H5Dclose(set);
        }
        H5Fclose(file);
    }
    std::string whole = DataTest::ReadAll(path);
    ASSERT_NE(offset, HADDR_UNDEF);
    ASSERT_EQ(offset + bytes, whole.size()) << "the radius rows end the file";
    // Superblock version 0: the end of the address space at byte 40, little-endian.
    ASSERT_GT(whole.size(), 48u);
    ASSERT_EQ(whole[8], 0);
    const uint64_t cut = offset + bytes / 2;
    whole.resize(cut);
    for (int b = 0; b < 8; ++b) whole[40 + b] = static_cast<char>((cut >> (8 * b)) & 0xff);
    DataTest::WriteText(path, whole);

    std::vector<Arrays> snaps = {Arrays(4, true), Arrays(n, true)};
    Read(path, ThreadFileReader_cls::DATA_HDF5_SIMPLE, snaps);
    EXPECT_TRUE(mpReader->HasFailed());
    EXPECT_TRUE(mpReader->GetFailure().Contains("A dataset cannot be read")) << mpReader->GetFailure();
    for (size_t k = 0; k < snaps.size(); ++k) {
        SCOPED_TRACE(k);
        const Arrays& s = snaps[k];
        for (const std::vector<float>* values : {&s.xyz, &s.v, &s.a, &s.j, &s.r, &s.dr, &s.v1, &s.dv1})
            EXPECT_EQ(std::count(values->begin(), values->end(), 0.0f), static_cast<long>(values->size()));
        EXPECT_EQ(std::count(s.type.begin(), s.type.end(), 0), static_cast<long>(s.type.size()));
        for (size_t i = 0; i < s.ids.size(); ++i)
            if (s.ids[i] != static_cast<int>(i)) {
                ADD_FAILURE() << "ID " << i << ": " << s.ids[i];
                break;
            }
    }
    EXPECT_TRUE(mBoxes.mVBoxes.empty());
}

TEST(HDF5LoadTest, BothSnapshotsOfAFileLoadThroughTheReaderThread) {
    TempDir dir;
    DataLoader_cls loader(nullptr);
    DataTest::LoaderLink link(&loader);
    DataTest::Boxes boxes;
    const std::string path = dir.File("run.h5");
    HDF5Test::Write(path, {{"s0", {Time(0.25), Number(4)}, {Three("xyz", XRows(4, 0)), One("radius", {1, 2, 3, 4})}},
                           {"s1", {Time(0.75), Number(3)}, {Three("xyz", XRows(3, 10)), One("radius", {5, 6, 7})}}});
    loader.ReadStrLine("DataLoadDataType=2");
    loader.SetLoadInfo();
    {
        PDataSeqCtrl_cls ctrl(nullptr, false);
        ctrl.OpenDataFile(wxString::FromUTF8(path.c_str()), false);
        ctrl.PrepareIndex(1, 0.0, false, true);  // waits for the reader
        ASSERT_TRUE(ctrl.IsTheIndexLoaded(1));
        PDataSequence_cls& seq = *ctrl.GetPCActiveFileSequence();
        const PDataBlock_cls& b0 = *seq.GetPCSnap(0)->mpCBlock;
        const PDataBlock_cls& b1 = *seq.GetPCSnap(1)->mpCBlock;
        EXPECT_DOUBLE_EQ(seq.GetPCSnap(1)->mTime, 0.75);
        ASSERT_EQ(b0.mPNum, 4);
        ASSERT_EQ(b1.mPNum, 3);
        EXPECT_EQ(b0.mpXYZ[9], 3.0f);
        EXPECT_EQ(b1.mpXYZ[6], 12.0f);
        EXPECT_EQ(b1.mpRadius[2], 7.0f);
        EXPECT_EQ(b1.mpID[2], 2);
        FreeReaderSlots();
    }
    EXPECT_TRUE(boxes.mVBoxes.empty()) << (boxes.mVBoxes.empty() ? wxString() : boxes.Texts()[0]);
}

// The file's own "time" and "number" come first in the walk and so name
// snapshot 0, which takes the group's data; the group's attributes name a
// snapshot 1 that no group fills. It is empty and invalid, with one
// message; snapshot 0 loads whichever is asked for first.
TEST(HDF5LoadTest, ASnapshotWithoutDataIsEmptyAndTheOthersLoad) {
    TempDir dir;
    DataLoader_cls loader(nullptr);
    DataTest::LoaderLink link(&loader);
    DataTest::Boxes boxes;
    const std::string path = dir.File("root.h5");
    HDF5Test::Write(path, {{"s0", {Time(1), Number(2)}, {Three("xyz", XRows(2, 5))}}}, {Time(0), Number(2)});
    loader.ReadStrLine("DataLoadDataType=2");
    loader.SetLoadInfo();
    {
        PDataSeqCtrl_cls ctrl(nullptr, false);
        ctrl.OpenDataFile(wxString::FromUTF8(path.c_str()), false);
        PDataSequence_cls& seq = *ctrl.GetPCActiveFileSequence();
        ASSERT_EQ(seq.GetSlotsInUse(), 2);
        ctrl.PrepareIndex(1, 0.0, false, true);
        PDataSnap_cls& empty = *seq.GetPCSnap(1);
        EXPECT_TRUE(ctrl.IsTheIndexReady(1, 0.0, false));
        EXPECT_EQ(empty.mpCBlock->mPNum, 0);
        EXPECT_FALSE(empty.mpCBlock->mbAllocated);
        EXPECT_FALSE(empty.IsFileValid());
        ctrl.PrepareIndex(0, 0.0, false, true);
        ASSERT_TRUE(ctrl.IsTheIndexLoaded(0));
        const PDataBlock_cls& b0 = *seq.GetPCSnap(0)->mpCBlock;
        ASSERT_EQ(b0.mPNum, 2);
        EXPECT_EQ(b0.mpXYZ[3], 6.0f);
        EXPECT_EQ(b0.mpID[1], 1);
        FreeReaderSlots();
    }
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !boxes.mVBoxes.empty(); }, 10000));
    TestSupport::PumpEvents(20);
    ASSERT_EQ(boxes.mVBoxes.size(), 1u);
    EXPECT_TRUE(boxes.Texts()[0].Contains("have no data and stay empty: 1")) << boxes.Texts()[0];
}

}  // namespace
