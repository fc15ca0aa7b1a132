// The data exporter without windows: its five settings lines, the bytes of
// the files it writes for each layout, stride and block, the numbering of a
// run, the snapshot that is not read yet, and a run that cannot write.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/arrstr.h>

#include "data/DataTestSupport.h"
#include "data/clsDataExporter.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSnap.h"

namespace {

using DataTest::Bytes;
using DataTest::ReadAll;

// Exactly representable as a float, so the binary header's four bytes and the text header's
// 2.500000 can both be compared without any rounding.
constexpr double kTime = 2.5;

// A snapshot of n particles: particle i at (i, i + 0.5, -i), velocity
// (0.25 i, 0, 1), radius 0.125 (i + 1), value1 1.5 i, type i % 4, ID 100 + i.
class Sample {
public:
    // With n = 0 nothing is allocated and the loop does not run, so such a sample carries only its
    // time. Steps of 0.125, 0.25, 0.5 and 1.5 are exact in binary, which lets the tests compare
    // whole files for equality.
    Sample(int n, bool ids) {
        PDataBlock_cls* b = Block();
        b->mbAJ = 0;
        b->mbID = ids;
        if (n > 0) b->Allocate(n);
        for (int i = 0; i < n; ++i) {
            const float f = static_cast<float>(i);
            const float xyz[3] = {f, f + 0.5f, -f}, v[3] = {0.25f * f, 0.0f, 1.0f};
            for (int k = 0; k < 3; ++k) {
                b->mpXYZ[3 * i + k] = xyz[k];
                b->mpV[3 * i + k] = v[k];
            }
            b->mpRadius[i] = 0.125f * (f + 1);
            b->mpValue1[i] = 1.5f * f;
            b->mpType[i] = static_cast<unsigned char>(i % 4);
            if (ids) b->mpID[i] = 100 + i;
        }
        // The time belongs to the slot, not the block. The tests pass only the block to the
        // exporter and still expect this time in the header.
        mSlot.mTime = kTime;
    }
    PDataBlock_cls* Block() { return mSlot.mpCBlock; }

    PDataSnap_cls mSlot{nullptr, 0};
};

// The default record of particle i of the sample.
Bytes& DefaultRecord(Bytes& bytes, int i) {
    const float f = static_cast<float>(i);
    // Ten values of four bytes, hence 40 bytes a particle, in the order of body codes 0 1 5 6 7 8.
    // Particle 1 gives 1, 1.5, -1, 0.25, 0, 1, 0.25, 101, 1, 1.5. The type is a byte in the block
    // but a whole integer in the file.
    return bytes.F(f).F(f + 0.5f).F(-f).F(0.25f * f).F(0.0f).F(1.0f).F(0.125f * (f + 1)).I(100 + i)
        .I(i % 4).F(1.5f * f);
}

Bytes Zeros(int words) {
    Bytes bytes;
    for (int k = 0; k < words; ++k) bytes.U(0);
    return bytes;
}

// Built from the iterators, so the length counts and zero bytes inside the data do not end the
// string.
std::string Str(const Bytes& bytes) { return std::string(bytes.mData.begin(), bytes.mData.end()); }

class ExporterFiles : public ::testing::Test {
protected:
    // The writers report every file on standard output.
    void SetUp() override { testing::internal::CaptureStdout(); }
    void TearDown() override { Stdout(); }
    // A capture can be fetched only once, so the flag makes a second call return an empty string.
    // TearDown therefore works whether or not the test already asked for the output; whatever is
    // printed after the first call is no longer captured.
    std::string Stdout() {
        if (!mbCapturing) return std::string();
        mbCapturing = false;
        return testing::internal::GetCapturedStdout();
    }

    // The exporter with the layout and data type.
    void Layout(int type, const std::vector<int>& head, const std::vector<int>& body) {
        mExporter.mDataType.mValue = type;
        mExporter.SetHeaderGrammer(head);
        mExporter.SetBodyGrammer(body);
    }
    // The names in the folder.
    std::set<std::string> Names() const {
        // A directory is listed in no particular order; the set sorts the names so that they
        // compare directly.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mDir.mPath))
            names.insert(entry.path().filename().string());
        return names;
    }

    DataTest::TempDir mDir;
    DataExporter_cls mExporter{nullptr, nullptr};
    bool mbCapturing = true;
};

TEST(DataExporterSettings, FiveLinesInOrderAreReadBack) {
    const wxString defaults =
        "DataExportDataType=0\nDataExportGrammerHead=0 1\nDataExportGrammerBody=0 1 5 6 7 8\n"
        "DataExportLastSavedFile=NONE\nDataExportInitNum=0\n";
    const wxString lines =
        "DataExportDataType=2\nDataExportGrammerHead=1 3\nDataExportGrammerBody=6 0\n"
        "DataExportLastSavedFile=/data/out.dat\nDataExportInitNum=150\n";
    // Each call starts from a new exporter, so a setting that no line changes comes out with its
    // default.
    const auto readThenWrite = [](const wxString& text) {
        DataExporter_cls exporter(nullptr, nullptr);
        // The 0 turns off wxSplit's escape character, which would otherwise be the backslash. The
        // final newline yields an empty last piece, skipped below.
        for (const wxString& line : wxSplit(text, '\n', 0))
            if (!line.empty()) exporter.ReadStrLine(line);
        return exporter.Serialize();
    };
    EXPECT_EQ(readThenWrite(""), defaults);
    EXPECT_EQ(readThenWrite(lines), lines);
    // The loader's lines are not the exporter's.
    EXPECT_EQ(readThenWrite("DataLoadDataType=1\nDataLoadGrammerBody=0\nLastOpenedFile=x\n"), defaults);
}

TEST_F(ExporterFiles, EachLayoutWritesItsBytes) {
    const std::vector<int> head{0, 1}, body{0, 1, 5, 6, 7, 8};
    Bytes defaultFile = Bytes().F(2.5f).I(3);
    for (int i = 0; i < 3; ++i) DefaultRecord(defaultFile, i);
    // Stride 3 takes particles 0, 3, 6 and 9. The header holds the 4 particles written, not the 10
    // in the block, and code 6 without IDs gives the index in the block, not the row in the file.
    Bytes strided = Bytes().F(2.5f).I(4);
    // The cast comes before the minus: for particle 0 this gives -0.0f as in the sample, whose
    // bytes differ from those of the 0 that negating an integer would give.
    for (int i : {0, 3, 6, 9}) strided.F(i).F(i + 0.5f).F(-static_cast<float>(i)).I(i);
    // Header codes 2, 3 and 4 stand for 1, 3 and 10 zero words; code 1 then adds the count and
    // code 9 adds nothing.
    Bytes dummies = Zeros(1 + 3 + 10);
    dummies.I(2);
    // The same three dummy codes in the body make 14 words, or 56 bytes, before each particle's
    // type; code 13 adds nothing.
    for (int i = 0; i < 2; ++i) dummies.mData.insert(dummies.mData.end(), 56, '\0'), dummies.I(i);
    const struct {
        const char* name;
        int type;
        std::vector<int> head, body;
        int n, stride;
        bool ids;
        std::string expected;
    } cases[] = {
        {"binary, default layout: 8 + 40 N bytes", 0, head, body, 3, 1, true, Str(defaultFile)},
        {"binary, stride 3 of 10 without IDs: the index", 0, head, {0, 6}, 10, 3, false, Str(strided)},
        {"binary, dummies and codes without bytes", 0, {2, 3, 4, 1, 9}, {2, 3, 4, 7, 13}, 2, 1, true,
         Str(dummies)},
        {"binary, empty body: the header alone", 0, head, {}, 5, 1, true, Str(Bytes().F(2.5f).I(5))},
        {"text, default layout", 1, head, body, 2, 1, true,
         "2.500000\n2\n"
         "0.000000 0.500000 -0.000000 0.000000 0.000000 1.000000 0.125000 100 0 0.000000 \n"
         "1.000000 1.500000 -1.000000 0.250000 0.000000 1.000000 0.250000 101 1 1.500000 \n"},
        {"text, Time, Dummy*3, Number and dummies", 1, {0, 3, 1}, {6, 7, 2, 3}, 2, 1, false,
         "2.500000\ndummy\ndummy\ndummy\n2\n0 0 0 0 0 0 \n1 1 0 0 0 0 \n"},
        {"text, stride 4 of 9", 1, {1}, {6}, 9, 4, true, "3\n100 \n104 \n108 \n"},
        {"text, empty body: one empty line each", 1, head, {}, 2, 1, true, "2.500000\n2\n\n\n"},
    };
    // All cases write to one path with one exporter. A shorter file after a longer one, such as 72
    // bytes after 128, must leave no old bytes behind, and the count keeps growing, so it is
    // compared with its value before the call.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sample sample(c.n, c.ids);
        Layout(c.type, c.head, c.body);
        const wxString path = mDir.WxFile("file.dat");
        const int before = mExporter.mExportedCount;
        EXPECT_TRUE(c.type == 0 ? mExporter.ExportBinary(path, sample.Block(), c.stride)
                                : mExporter.ExportAscii(path, sample.Block(), c.stride));
        EXPECT_EQ(mExporter.mExportedCount, before + 1);
        EXPECT_TRUE(mExporter.mStrError.empty());
        EXPECT_EQ(ReadAll(mDir.File("file.dat")), c.expected);
    }
    EXPECT_EQ(Names(), (std::set<std::string>{"file.dat"})) << "no temporary file is left";
}

TEST_F(ExporterFiles, TextNumbersAreWhatPrintfWrites) {
    // Covers signed zero, values next to half of the sixth decimal, both sides of 2^32, the ends
    // of the float range and the non-finite values. Of the exact halves, 0.0078125 becomes
    // 0.007812 and 0.0234375 becomes 0.023438, as the last digit kept must be even.
    const float values[] = {0.0f, -0.0f, -1e-9f, 1e-7f, 5e-7f, 4.9999999e-7f, 0.1f, -2.5e-6f, 1.0f / 3.0f,
                            0.0078125f, 0.0234375f, -0.0234375f,  // exact halves: to even
                            123456.789f, 16777217.0f, 4294967040.0f, 4294967296.0f, -5e9f,
                            3.4028235e38f, -3.4028235e38f, std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    const int n = static_cast<int>(sizeof values / sizeof values[0]);
    Sample sample(n, true);
    std::string expected = "2.500000\n";
    for (int i = 0; i < n; ++i) {
        sample.Block()->mpValue1[i] = values[i];
        // The longest line, for -3.4028235e38, has 39 digits before the point and needs 50
        // characters with its end.
        char line[80];
        std::snprintf(line, sizeof line, "%f \n", static_cast<double>(values[i]));
        expected += line;
    }
    Layout(1, {0}, {8});
    ASSERT_TRUE(mExporter.ExportAscii(mDir.WxFile("numbers.txt"), sample.Block(), 1));
    EXPECT_EQ(ReadAll(mDir.File("numbers.txt")), expected);

    // The writer's header time is a double, of any size.
    char line[400];
    // The text takes 310 characters, a sign and 301 digits before the point among them. A time
    // narrowed to float on the way would come out as -inf.
    std::snprintf(line, sizeof line, "%f\n", -1e300);
    ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(mDir.WxFile("time.txt"), 1, {0}, {}, -1e300, 0, 1, {}));
    EXPECT_EQ(ReadAll(mDir.File("time.txt")), line);
}

TEST_F(ExporterFiles, ABlockWithoutParticlesIsSkippedInBinaryAndAHeaderInText) {
    Sample empty(0, true);
    Layout(0, {0, 1}, {0, 1, 5, 6, 7, 8});
    DataTest::WriteText(mDir.File("old.dat"), "a file of an earlier run");
    // The call returns false and counts nothing, yet it does empty the file that was there.
    EXPECT_FALSE(mExporter.ExportBinary(mDir.WxFile("old.dat"), empty.Block(), 1));
    EXPECT_EQ(mExporter.mExportedCount, 0) << "the next file takes the number";
    EXPECT_TRUE(mExporter.mStrError.empty()) << "not a failure";
    EXPECT_TRUE(std::filesystem::exists(mDir.File("old.dat")));
    EXPECT_EQ(std::filesystem::file_size(mDir.File("old.dat")), 0u);

    Layout(1, {0, 1}, {0, 1, 5, 6, 7, 8});
    EXPECT_TRUE(mExporter.ExportAscii(mDir.WxFile("empty.txt"), empty.Block(), 1));
    EXPECT_EQ(mExporter.mExportedCount, 1);
    EXPECT_EQ(ReadAll(mDir.File("empty.txt")), "2.500000\n0\n");
}

TEST_F(ExporterFiles, ARunWritesEachDistinctSnapshotOnceNumberedFromTheInitialNumber) {
    Sample sample(4, true);
    Layout(2, {0, 1}, {6});  // any type but 0 writes text
    mExporter.mCFileSequence.Set(mDir.WxFile("out%03d.txt"));
    mExporter.mCInitNum.mValue = 7;
    // Frames showing snapshots 4, 4, 5, 5, 6, then 4 again (a remap running
    // back); one stride below 1, as only a configuration file brings it.
    for (int index : {4, 4, 5, 5, 6, 4}) mExporter.ExportData(sample.Block(), index == 6 ? 0 : 2, index);
    // An index is compared only with the last one exported. The repeated 4 and 5 are skipped,
    // while the final 4 follows 6 and is written again, giving four files from 7 on.
    EXPECT_EQ(Names(), (std::set<std::string>{"out007.txt", "out008.txt", "out009.txt", "out010.txt"}));
    EXPECT_EQ(mExporter.mExportedCount, 4);
    EXPECT_EQ(mExporter.mLastExportedIndex, 4);
    EXPECT_EQ(ReadAll(mDir.File("out008.txt")), "2.500000\n2\n100 \n102 \n");
    // Snapshot 6 came with stride 0 and all four particles are written, as with stride 1.
    EXPECT_EQ(ReadAll(mDir.File("out009.txt")), "2.500000\n4\n100 \n101 \n102 \n103 \n");
    EXPECT_NE(Stdout().find(mDir.File("out007.txt") + " time=2.500000\n"), std::string::npos);

    // A name with digits of its own numbers from the initial number all the same.
    mExporter.mCFileSequence.Set(mDir.WxFile("run0100.dat"));
    mExporter.mExportedCount = 0;
    mExporter.mCInitNum.mValue = 0;
    EXPECT_EQ(mExporter.GetWXStrModifiedFilename(), mDir.WxFile("run0000.dat"));
    mExporter.mCInitNum.mValue = 150;
    mExporter.mExportedCount = 2;
    // The digits in the name give only the width: 150 + 2 fills four places as 0152.
    EXPECT_EQ(mExporter.GetWXStrModifiedFilename(), mDir.WxFile("run0152.dat"));
}

TEST_F(ExporterFiles, ASnapshotStillBeingReadIsHandedOverOnceLoaded) {
    Sample sample(2, true);
    Layout(1, {1}, {6});
    mExporter.mCFileSequence.Set(mDir.WxFile("s%02d.txt"));
    DataTest::WriteText(mDir.File("source.txt"), "2\n");
    PDataSnap_cls& slot = sample.mSlot;
    slot.SetFilePath(mDir.WxFile("source.txt"));
    slot.mbReading = true;  // a reader is filling the arrays
    EXPECT_FALSE(slot.ExportData(&mExporter, 1));
    EXPECT_TRUE(Names().count("s00.txt") == 0);
    EXPECT_EQ(mExporter.mLastExportedIndex, -1) << "tried again by the next paint";
    slot.mbLoaded = true;
    // The test leaves mbReading set, so mbLoaded alone lets the export go ahead.
    EXPECT_TRUE(slot.ExportData(&mExporter, 1));
    EXPECT_EQ(ReadAll(mDir.File("s00.txt")), "2\n100 \n101 \n");
}

// A run into the folder fails at its first file: one message with the path
// and the reason, nothing counted, nothing more tried until the run ends;
// the next run writes once the folder can be written.
void ExpectFailedRunInto(DataExporter_cls& exporter, const std::string& folder, const char* reason) {
    DataTest::Boxes boxes;
    Sample sample(3, true);
    exporter.mCFileSequence.Set(wxString::FromUTF8((folder + "/out%02d.dat").c_str()));
    exporter.ExportData(sample.Block(), 1, 0);
    // Another index than before, so it is the failed run, not the check for a repeated snapshot,
    // that must hold back a second message.
    exporter.ExportData(sample.Block(), 1, 1);  // the stop has not arrived yet
    EXPECT_TRUE(exporter.mbRunFailed);
    EXPECT_EQ(exporter.mExportedCount, 0);
    EXPECT_EQ(exporter.mLastExportedIndex, -1) << "the snapshot does not count as exported";
    // Asserted, since the lines below read the first box.
    ASSERT_EQ(boxes.mVBoxes.size(), 1u);
    EXPECT_EQ(boxes.mVBoxes[0].mStrCaption, "Data Exporter");
    EXPECT_NE(boxes.mVBoxes[0].mStrMessage.find(wxString::FromUTF8((folder + "/out00.dat").c_str())),
              wxString::npos);
    EXPECT_NE(boxes.mVBoxes[0].mStrMessage.find(reason), wxString::npos) << boxes.mVBoxes[0].mStrMessage;

    // Ending the run clears the failure; without this the export below would not be tried.
    exporter.ExportFinish();
    EXPECT_FALSE(exporter.mbRunFailed);
    if (!std::filesystem::exists(folder)) std::filesystem::create_directory(folder);
    // Needed for the locked folder, which exists but refuses new files.
    chmod(folder.c_str(), 0755);
    exporter.ExportData(sample.Block(), 1, 1);
    // Still number 00, as the failed attempts were not counted: 8 bytes of header and three
    // records of 40 make 128.
    EXPECT_EQ(std::filesystem::file_size(folder + "/out00.dat"), 8u + 40u * 3u);
    EXPECT_EQ(boxes.mVBoxes.size(), 1u);
}

TEST_F(ExporterFiles, AFolderThatCannotBeWrittenStopsTheRunWithOneMessage) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    Layout(0, {0, 1}, {0, 1, 5, 6, 7, 8});
    const std::string locked = mDir.File("locked");
    ASSERT_TRUE(std::filesystem::create_directory(locked));
    // Read and enter only: the folder can be listed, but no file can be created in it.
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    ExpectFailedRunInto(mExporter, locked, "Permission denied");
}

TEST_F(ExporterFiles, AMissingFolderStopsTheRunWithOneMessage) {
    Layout(0, {0, 1}, {0, 1, 5, 6, 7, 8});
    ExpectFailedRunInto(mExporter, mDir.File("missing"), "No such file or directory");
}

}  // namespace
