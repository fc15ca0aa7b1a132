// The data block: its memory weight, allocation and release, the load
// settings taken from the load information, and header reading for the
// three file kinds (time, count, particle limit, vanished files).
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/clsDataLoader.h"
#include "data/clsGrammerBase.h"
#include "data/clsHugeArray.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSnap.h"

namespace {

using DataTest::Bytes;
using DataTest::TempDir;

// The sum of what each array allocated really holds.
long long ArraysHold(const PDataBlock_cls& b) {
    const void* arrays[] = {b.mpXYZ, b.mpV, b.mpA, b.mpJ, b.mpRadius, b.mpDRadius,
                            b.mpType, b.mpValue1, b.mpDValue1, b.mpID};
    long long bytes = 0;
    for (const void* p : arrays) bytes += static_cast<long long>(HugeArray_cls::GetHeldBytes(p));
    return bytes;
}

TEST(PDataBlockTest, MemoryFigureIsWhatTheArraysHold) {
    const struct {
        int count;
        int aj;
        bool id;
        bool onDemand;
        long long bytesPerParticle;  // what the arrays need at least
    } cases[] = {
        {1000, 1, true, false, 69},      // small: heap arrays
        {1000, 0, true, false, 45},      // without A and J
        {1000, 0, false, false, 41},
        {300000, 1, true, false, 69},    // large: whole huge pages
        {300000, 1, true, true, 37},     // rates not made yet
        {0, 1, true, false, 0},
    };
    for (const auto& c : cases) {
        PDataSnap_cls slot(nullptr, 0);
        PDataBlock_cls& block = *slot.mpCBlock;
        block.mbAJ = c.aj;
        block.mbID = c.id;
        block.mbRatesOnDemand = c.onDemand;
        block.Allocate(c.count);
        const long long held = ArraysHold(block);
        EXPECT_EQ(block.GetHeldBytes(), held) << c.count;
        EXPECT_EQ(block.GetUsedMemoryKB(), held / 1024) << c.count;
        EXPECT_GE(held, c.count * c.bytesPerParticle) << c.count;
        // Bookkeeping and page rounding stay small beside the arrays.
        EXPECT_LE(held, c.count * c.bytesPerParticle * 9 / 8 + 10 * (4LL << 20)) << c.count;
        block.ReleaseData();
        EXPECT_EQ(block.mPNum, c.count > 0 ? -1 : 0);
        EXPECT_EQ(block.GetHeldBytes(), 0);
    }
    PDataSnap_cls fresh(nullptr, 0);
    EXPECT_EQ(fresh.mpCBlock->GetUsedMemoryKB(), 0);
    EXPECT_EQ(fresh.GetParticleNumber(), 0);
}

// Simple files hold no rates: their rate arrays wait for the first rate
// computation, and the figure grows by what they hold when they come.
TEST(PDataBlockTest, RateArraysOnDemandComeWithTheFirstNeed) {
    PDataSnap_cls slot(nullptr, 0);
    PDataBlock_cls& block = *slot.mpCBlock;
    DataLoaderInfo_cls info;
    info.mDataType = GrammerBase_cls::DATA_SIMPLE_BINARY;
    info.mInterpolateType = PDataBlock_cls::INTERP_HERMITE;
    block.SetLoadSettings(info, 0);
    ASSERT_TRUE(block.mbRatesOnDemand);
    ASSERT_TRUE(block.Allocate(200000));
    EXPECT_EQ(block.mpA, nullptr);
    EXPECT_EQ(block.mpDRadius, nullptr);
    EXPECT_EQ(block.mpCDataPointers->mpDValue1, nullptr);
    const long long before = block.GetHeldBytes();
    ASSERT_TRUE(block.AllocateRates());
    ASSERT_NE(block.mpA, nullptr);
    ASSERT_NE(block.mpJ, nullptr);
    ASSERT_NE(block.mpDRadius, nullptr);
    ASSERT_NE(block.mpDValue1, nullptr);
    EXPECT_EQ(block.mpCDataPointers->mpA, block.mpA);
    EXPECT_EQ(block.mpCDataPointers->mpDValue1, block.mpDValue1);
    EXPECT_EQ(block.GetHeldBytes(), ArraysHold(block));
    EXPECT_GE(block.GetHeldBytes() - before, 200000LL * 32);
    // A reread of the same size keeps them.
    float* a = block.mpA;
    ASSERT_TRUE(block.Allocate(200000));
    EXPECT_EQ(block.mpA, a);
    // HDF5 files may carry rates: they are made with the rest.
    info.mDataType = GrammerBase_cls::DATA_HDF5_SIMPLE;
    block.SetLoadSettings(info, 0);
    EXPECT_FALSE(block.mbRatesOnDemand);
}

TEST(PDataBlockTest, AllocationHandsOutTheArraysInTheFixedOrder) {
    PDataSnap_cls slot(nullptr, 3);
    PDataBlock_cls& block = *slot.mpCBlock;
    block.mbAJ = 0;
    block.Allocate(4);
    ASSERT_TRUE(block.mbAllocated);
    EXPECT_EQ(block.mpA, nullptr);
    EXPECT_EQ(block.mpJ, nullptr);
    float *xyz, *v, *a, *j, *r, *dr, *v1, *dv1;
    unsigned char* type;
    int* id;
    block.mpCDataPointers->CopyPointers(xyz, v, a, j, r, dr, v1, dv1, type, id);
    EXPECT_EQ(xyz, block.mpXYZ);
    EXPECT_EQ(v, block.mpV);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(r, block.mpRadius);
    EXPECT_EQ(dr, block.mpDRadius);
    EXPECT_EQ(v1, block.mpValue1);
    EXPECT_EQ(dv1, block.mpDValue1);
    EXPECT_EQ(type, block.mpType);
    EXPECT_EQ(id, block.mpID);

    // Allocating again replaces the arrays; releasing twice is harmless.
    block.mbAJ = 1;
    block.Allocate(2);
    EXPECT_NE(block.mpA, nullptr);
    block.ReleaseData();
    block.ReleaseData();
    EXPECT_FALSE(block.mbAllocated);
    EXPECT_EQ(block.mPNum, -1);
    EXPECT_EQ(block.mpCDataPointers, nullptr);
    EXPECT_EQ(block.GetPCLinkedBlock(0), &block);
    EXPECT_EQ(block.GetPCLinkedBlock(1), nullptr);
}

TEST(PDataBlockTest, LoadSettingsFollowDataTypeAndInterpolation) {
    const struct {
        int dataType, interpolate, hdf5Order;
        int expectedType, expectedAJ;
    } cases[] = {
        {3, 0, 1, 2, 1}, {3, 1, 1, 2, 1},  // PELK: never interpolated, always A and J
        {0, 1, 1, 1, 1}, {2, 1, 1, 1, 1},  // Hermite
        {2, 2, 3, 2, 1}, {2, 2, 1, 2, 0},  // HDF5 without interpolation: A and J when the file has them
        {1, 2, 3, 2, 0},                   // Simple without interpolation
        {0, 0, 3, 0, 0}, {1, 0, 1, 0, 0},  // linear
    };
    for (const auto& c : cases) {
        DataLoaderInfo_cls info;
        info.mDataType = c.dataType;
        info.mInterpolateType = c.interpolate;
        info.mVariableNumber = 2;
        info.mSearchLimit = 1;
        PDataSnap_cls slot(nullptr, 0);
        slot.mpCBlock->SetLoadSettings(info, c.hdf5Order);
        EXPECT_EQ(slot.mpCBlock->mInterpolateType, c.expectedType) << c.dataType << "/" << c.interpolate;
        EXPECT_EQ(slot.mpCBlock->mbAJ, c.expectedAJ) << c.dataType << "/" << c.interpolate;
        EXPECT_EQ(slot.mpCBlock->mVariableNumber, 2);
        EXPECT_EQ(slot.mpCBlock->mSearchLimit, 1);
    }
}

class BlockHeaderTest : public ::testing::Test {
protected:
    // Reads the header of the file as a slot of this index would.
    PDataSnap_cls& Slot(const std::string& path, int index = 0) {
        mpSlot.reset(new PDataSnap_cls(nullptr, index));
        mpSlot->SetFilePath(wxString::FromUTF8(path.c_str()));
        return *mpSlot;
    }
    bool Load() {
        mLoader.SetLoadInfo();
        return mpSlot->mpCBlock->LoadHeader(mpSlot->mFilePath);
    }

    TempDir mDir;
    DataLoader_cls mLoader{nullptr};
    DataTest::LoaderLink mLink{&mLoader};
    std::unique_ptr<PDataSnap_cls> mpSlot;
};

TEST_F(BlockHeaderTest, BinaryHeaderWithTheParticleLimit) {
    const std::string path = mDir.File("p.bin");
    Bytes bytes;
    bytes.F(3.5f).I(5000);
    bytes.mData.resize(8 + 40 * 5000);
    bytes.WriteTo(path);
    mLoader.ReadStrLine("PNumLimit=1000");
    PDataSnap_cls& slot = Slot(path);
    EXPECT_TRUE(Load());
    EXPECT_EQ(slot.mpCBlock->mPNum, 1000);
    EXPECT_DOUBLE_EQ(slot.mTime, 3.5);
    // Read once: a second call leaves the block as it is.
    mLoader.ReadStrLine("PNumLimit=10");
    EXPECT_TRUE(Load());
    EXPECT_EQ(slot.mpCBlock->mPNum, 1000);
}

TEST_F(BlockHeaderTest, CountTheFileCannotHoldMakesItInvalid) {
    // A count beyond the records the file holds (a wrong layout, another
    // kind of file, a damaged header) or below 0 asks for no memory.
    const std::string big = mDir.File("big.bin"), negative = mDir.File("neg.bin");
    Bytes().F(0).I(100000000).F(1).F(2).F(3).F(0).F(0).F(0).F(1).I(0).I(0).F(0).WriteTo(big);
    Bytes().F(0).I(-2).F(1).F(2).F(3).F(0).F(0).F(0).F(1).I(0).I(0).F(0).WriteTo(negative);
    for (const std::string& path : {big, negative}) {
        PDataSnap_cls& slot = Slot(path);
        EXPECT_FALSE(Load()) << path;
        EXPECT_EQ(slot.mpCBlock->mPNum, 0);
        EXPECT_FALSE(slot.IsFileValid());
        EXPECT_TRUE(slot.IsItReady(false));
    }
}

TEST_F(BlockHeaderTest, TextHeaderWithoutTimeGivesTheIndexAsTime) {
    const std::string path = mDir.File("p.txt");
    DataTest::WriteText(path, "skip\n3\n0 0 0\n1 1 1\n2 2 2\n");
    mLoader.ReadStrLine("DataLoadDataType=1");
    mLoader.ReadStrLine("DataLoadGrammerHead=2 1");
    mLoader.ReadStrLine("DataLoadGrammerBody=0");
    PDataSnap_cls& slot = Slot(path, 7);
    EXPECT_TRUE(Load());
    EXPECT_EQ(slot.mpCBlock->mPNum, 3);
    EXPECT_DOUBLE_EQ(slot.mTime, 7.0);
}

// Header lines of any length are read whole: the count comes from its own
// line and a time after a long run of blanks is found.
TEST_F(BlockHeaderTest, LongHeaderLinesAreReadWhole) {
    const std::string path = mDir.File("long.txt");
    DataTest::WriteText(path, std::string(300, 'd') + "\n" + std::string(600, ' ') + "2.5\n3\n0 0 0\n1 1 1\n2 2 2\n");
    mLoader.ReadStrLine("DataLoadDataType=1");
    mLoader.ReadStrLine("DataLoadGrammerHead=2 0 1");
    mLoader.ReadStrLine("DataLoadGrammerBody=0");
    PDataSnap_cls& slot = Slot(path);
    EXPECT_TRUE(Load());
    EXPECT_EQ(slot.mpCBlock->mPNum, 3);
    EXPECT_DOUBLE_EQ(slot.mTime, 2.5);
}

// Input without line ends (a device of endless NUL bytes, one huge first
// line) ends the header read with a refusal instead of reading on.
TEST_F(BlockHeaderTest, HeaderWithoutLineEndsIsRefused) {
    const std::string hugeLine = mDir.File("huge.txt");
    DataTest::WriteText(hugeLine, std::string(1 << 20, '7') + "\n0 0 0\n");
    const std::string nulLine = mDir.File("nul.txt");
    DataTest::WriteText(nulLine, std::string(100000, '\0'));
    mLoader.ReadStrLine("DataLoadDataType=1");
    mLoader.ReadStrLine("DataLoadGrammerHead=1");
    mLoader.ReadStrLine("DataLoadGrammerBody=0");
    DataTest::Boxes boxes;
    for (const std::string& path : {std::string("/dev/zero"), hugeLine, nulLine}) {
        PDataSnap_cls& slot = Slot(path);
        EXPECT_FALSE(Load()) << path;
        EXPECT_EQ(slot.mpCBlock->mPNum, 0) << path;
        EXPECT_FALSE(slot.IsFileValid()) << path;
    }
    EXPECT_EQ(boxes.mVBoxes.size(), 3u);
}

// The reader's console text goes to standard output; the user reads what
// happened.
TEST_F(BlockHeaderTest, VanishedFileLeavesAnEmptySnapshot) {
    for (const char* type : {"DataLoadDataType=0", "DataLoadDataType=1"}) {
        mLoader.ReadStrLine(type);
        PDataSnap_cls& slot = Slot(mDir.File("gone.dat"));
        DataTest::Boxes boxes;
        testing::internal::CaptureStdout();
        const bool loaded = Load();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(loaded) << type;
        EXPECT_EQ(slot.mpCBlock->mPNum, 0);
        EXPECT_FALSE(slot.IsFileValid());
        EXPECT_TRUE(slot.IsItReady(true));
        EXPECT_NE(out.find(type[17] == '1' ? "Load Header Ascii Error" : "Read Header Fails!!"), std::string::npos)
            << out;
        ASSERT_EQ(boxes.mVBoxes.size(), 1u);
        EXPECT_TRUE(boxes.mVBoxes[0].mStrMessage.StartsWith("This file can not be opened.\n"))
            << boxes.mVBoxes[0].mStrMessage;
    }
}

TEST_F(BlockHeaderTest, HDF5HeaderFillsEverySlotOfTheFile) {
    const std::string path = mDir.File("h.h5");
    DataTest::WriteHDF5(path, {{"s0", 4, 0.0f, 4, {}}, {"s1", 6, 0.5f, 6, {}}});
    mLoader.ReadStrLine("DataLoadDataType=2");
    PDataSnap_cls a(nullptr, 0), b(nullptr, 1), c(nullptr, 2);
    const std::vector<PDataSnap_cls*> file = {&a, &b, &c};  // one slot more than the file holds
    for (PDataSnap_cls* s : file) {
        s->mvpCSnapsInFile = file;
        s->SetFilePath(wxString::FromUTF8(path.c_str()));
    }
    mLoader.SetLoadInfo();
    EXPECT_TRUE(b.mpCBlock->LoadHeader(b.mFilePath));
    EXPECT_EQ(a.mpCBlock->mPNum, 4);
    EXPECT_EQ(b.mpCBlock->mPNum, 6);
    EXPECT_EQ(c.mpCBlock->mPNum, 0);
    EXPECT_DOUBLE_EQ(b.mTime, 0.5);
    // Hermite blocks keep A and J.
    EXPECT_EQ(c.mpCBlock->mbAJ, 1);

    // A failed check: every snapshot of the file empty, one message.
    const std::string bad = mDir.File("bad.h5");
    DataTest::WriteHDF5(bad, {{"s0", 4, 0.0f, 4, {"radius"}, 3}});
    DataTest::Boxes boxes;
    PDataSnap_cls d(nullptr, 0), e(nullptr, 1);
    d.mvpCSnapsInFile = e.mvpCSnapsInFile = {&d, &e};
    EXPECT_FALSE(d.mpCBlock->LoadHeader(wxString::FromUTF8(bad.c_str())));
    EXPECT_EQ(d.mpCBlock->mPNum, 0);
    EXPECT_EQ(e.mpCBlock->mPNum, 0);
    EXPECT_DOUBLE_EQ(e.mTime, 0.0);
    ASSERT_EQ(boxes.mVBoxes.size(), 1u);
    EXPECT_EQ(boxes.mVBoxes[0].mStrCaption, "HDF5 Format Warning.");
    EXPECT_EQ(boxes.mVBoxes[0].mStyle & (wxICON_ERROR | wxICON_INFORMATION), wxICON_ERROR);
}

}  // namespace

namespace {

// The check before a text file opens reads every particle line the reader
// would take, not only the first ones, and names the first one that does
// not start with a number by its line in the file; what follows the first
// value, and the end of a short file, it leaves to the reader as the reader
// reads them. It streams the file and refuses one over the budget before
// reading its body, and a binary file as no text.
TEST(AsciiFileCheckTest, EveryParticleLineIsCheckedAndTheFirstBadOneNamed) {
    TempDir dir;
    using G = GrammerBase_cls;
    const std::vector<int> head = {G::HEAD_TIME, G::HEAD_NUMBER};
    const std::vector<int> body = {G::BODY_XYZ, G::BODY_V, G::BODY_RADIUS, G::BODY_ID, G::BODY_TYPE, G::BODY_VALUE1};
    const std::vector<int> idFirst = {G::BODY_ID, G::BODY_XYZ};
    const int n = 3000;
    // n particle lines; line `bad` (0-based particle) replaced by `with`.
    auto text = [&](int count, int lines, int bad, const std::string& with) {
        std::string t = "1.5\n" + std::to_string(count) + "\n";
        for (int i = 0; i < lines; ++i) t += (i == bad ? with : std::to_string(i) + " -2.5e-1 3") + "\n";
        return t;
    };
    std::string binary(Bytes().F(0.5f).I(2).F(1).F(2).F(3).mData.data(), 20);
    const std::string zeroLate = text(n, n, 2000, std::string("1 2 3 \0 4", 9));
    const struct {
        const char* what;
        std::string text;
        uint32_t limit;     // particle-number limit
        long long budget;   // bytes, 0: none
        const char* named;  // in the message; null: accepted
        const std::vector<int>* layout;
    } cases[] = {
        {"good", text(n, n, -1, ""), 0, 0, nullptr, &body},
        {"good, CR LF and blanks", "0\n2\n 1\t2 3 \r\n+4 0x10 1e-999\r\n", 0, 0, nullptr, &body},
        {"a word after the layout's values", "0\n1\n1 2 3 0 0 0 0.5 1 0 9 H\n", 0, 0, nullptr, &body},
        {"a comment after them", "0\n1\n1 2 3 0 0 0 0.5 1 0 9 # first\n", 0, 0, nullptr, &body},
        {"a comment on the count line", "0\n3 # particles\n1 2 3\n4 5 6\n7 8 9\n", 0, 0, nullptr, &body},
        {"a comment on the time line", "0.5 # time\n1\n1 2 3\n", 0, 0, nullptr, &body},
        {"fewer values than the layout", text(n, n, 1000, "1 2"), 0, 0, nullptr, &body},
        {"a word after the first values", text(n, n, 1000, "1 2 x"), 0, 0, nullptr, &body},
        {"a comma", text(n, n, 200, "1,2,3"), 0, 0, nullptr, &body},
        {"values that are no finite numbers", text(n, n, 1000, "1 NaN 1e999 -inf"), 0, 0, nullptr, &body},
        {"fewer lines than the count", text(n, 2500, -1, ""), 0, 0, nullptr, &body},
        {"no particle line at all", text(5, 0, -1, ""), 0, 0, nullptr, &body},
        {"garbage after the count", text(10, 10, -1, "") + "junk\n", 0, 0, nullptr, &body},
        {"garbage beyond the particle limit", text(n, n, 2000, "x"), 1000, 0, nullptr, &body},
        {"a zero byte beyond the count", text(10, 10, -1, "") + std::string("\0\0", 2), 0, 0, nullptr, &body},
        {"words late in the file", text(n, n, 2900, "x y z"), 0, 0,
         "Line 2903 of this file does not start with a number: \"x y z\"", &body},
        {"a comment line", text(n, n, 12, "# 1 2 3"), 0, 0, "Line 15 ", &body},
        {"an empty line", text(n, n, 17, ""), 0, 0, "Line 20 of this file is empty", &body},
        {"a blank line", text(n, n, 40, " \t\r"), 0, 0, "Line 43 of this file is empty", &body},
        {"garbage within the particle limit", text(n, n, 999, "x"), 1000, 0, "Line 1002 ", &body},
        {"a fraction where the layout starts with an integer", text(n, n, 7, ".5 1 2 3"), 0, 0, "Line 10 ",
         &idFirst},
        {"over the memory budget", text(n, n, -1, ""), 0, 1000, "larger than the memory budget", &body},
        {"a header count that is no number", "1.5\nlots\n1 2 3\n", 0, 0, "\"lots\"", &body},
        {"a header time that is no number", "t=1.5\n1\n1 2 3\n", 0, 0, "\"t=1.5\"", &body},
        {"a binary file", binary, 0, 0, "This file is not a text file.", &body},
        {"a binary header line", "\x89PNG\r\n3\n1 2 3\n", 0, 0, "This file is not a text file.", &body},
        {"a zero byte in a particle line", zeroLate, 0, 0, "This file is not a text file.", &body},
        {"a particle line that is no text", text(n, n, 5, "\x01\x02\x03"), 0, 0, "This file is not a text file.",
         &body},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataTest::WriteText(dir.File("c.txt"), c.text);
        const wxString problem =
            PDataBlock_cls::CheckAsciiFile(dir.WxFile("c.txt"), head, *c.layout, c.limit, c.budget);
        if (c.named == nullptr) {
            EXPECT_TRUE(problem.empty()) << problem;
        } else {
            EXPECT_NE(problem.find(wxString::FromUTF8(c.named)), wxString::npos) << problem;
        }
    }
    // The file is read 1 MiB at a time: a line across two reads is checked
    // whole (its start, and zero bytes in all of it).
    const std::string line = "123456.789 -2.5e-1 3.25 7 8 9 10 11\n";
    const std::string header = "0\n40000\n";
    std::string big = header;
    for (int i = 0; i < 40000; ++i) big += line;
    DataTest::WriteText(dir.File("big.txt"), big);
    EXPECT_TRUE(PDataBlock_cls::CheckAsciiFile(dir.WxFile("big.txt"), head, body).empty());
    const size_t across = ((size_t{1} << 20) - header.size()) / line.size();
    const size_t start = header.size() + across * line.size();
    ASSERT_LT(start + 1, size_t{1} << 20);
    ASSERT_GT(start + line.size() - 2, size_t{1} << 20);
    std::string words = big;
    words.replace(start, 1, "x");
    DataTest::WriteText(dir.File("big.txt"), words);
    wxString problem = PDataBlock_cls::CheckAsciiFile(dir.WxFile("big.txt"), head, body);
    EXPECT_NE(problem.find(wxString::Format("Line %d ", static_cast<int>(across) + 3)), wxString::npos) << problem;
    std::string zero = big;
    zero[start + line.size() - 2] = '\0';
    DataTest::WriteText(dir.File("big.txt"), zero);
    problem = PDataBlock_cls::CheckAsciiFile(dir.WxFile("big.txt"), head, body);
    EXPECT_EQ(problem, "This file is not a text file.");
}

}  // namespace
