// Numbered file sequences: reading a name into prefix, field and suffix,
// naming members with and without stereo tags, and probing the disk.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/clsFileSequence.h"

namespace fs = std::filesystem;

namespace {

// Takes file names apart into prefix, number field and suffix, and checks the member names built
// from them. A table of names feeds two parameterised tests: one compares the parsed parts, the
// other feeds the derived pattern back in. Member numbers are the start number plus an index, with
// an optional stereo letter in front. The probing tests create real files in a temporary
// directory, run CalcMaxOffset and read mLength, which is -1 after construction; an installed
// report function collects error messages in a global list.
struct NameCase {
    const char* name;
    // Width of the number field, or -1 for a single file without numbering.
    int digit;
    // Number of the member at index 0: the value of the digit run, or 0 for a ready field.
    int start;
    const char* prefix;
    // The name with its digit run replaced by a field of equal width; a ready field or a single
    // file stays as it is.
    const char* format;
    const char* suffix;
    int index;            // a member to name ...
    const char* member;   // ... and its name (no stereo tag)
};

// The member number is start plus index: "run_0012.dat" starts at 12, so index 3 gives 15, padded
// to "run_0015.dat". Digits count only at the end of the base name, which makes "v2_data.dat" and
// "2/a.dat" single files, whereas a ready field may also stand in a folder name. "%d" and "%4d"
// lack the zero and are plain text.
const NameCase kNameCases[] = {
    // ready fields, numbered from 0
    {"img%03d.tif", 3, 0, "img", "img%03d.tif", ".tif", 5, "img005.tif"},
    {"/o/Preview%04d.png", 4, 0, "/o/Preview", "/o/Preview%04d.png", ".png", 12, "/o/Preview0012.png"},
    {"s%01d.dat", 1, 0, "s", "s%01d.dat", ".dat", 10, "s10.dat"},
    {"s%05d", 5, 0, "s", "s%05d", "", 3, "s00003"},
    {"img%03d_x.tif", 3, 0, "img", "img%03d_x.tif", "_x.tif", 1, "img001_x.tif"},
    {"/out/run%02d/snap.dat", 2, 0, "/out/run", "/out/run%02d/snap.dat", "/snap.dat", 3, "/out/run03/snap.dat"},
    // %01d ... %05d are tried in this order, whatever their position
    {"a%03d_%02d.dat", 2, 0, "a%03d_", "a%03d_%02d.dat", ".dat", 7, "a%03d_07.dat"},
    // wider ready fields, as long digit runs write them
    {"frame_%07d.png", 7, 0, "frame_", "frame_%07d.png", ".png", 42, "frame_0000042.png"},
    {"f%012d", 12, 0, "f", "f%012d", "", 1, "f000000000001"},
    // digit runs that end the base name
    {"run_0012.dat", 4, 12, "run_", "run_%04d.dat", ".dat", 3, "run_0015.dat"},
    {"0042.dat", 4, 42, "", "%04d.dat", ".dat", 0, "0042.dat"},
    {"frame_1234567.png", 7, 1234567, "frame_", "frame_%07d.png", ".png", 1, "frame_1234568.png"},
    {"run99", 2, 99, "run", "run%02d", "", 1, "run100"},
    {"dir.x/name7", 1, 7, "dir.x/name", "dir.x/name%01d", "", 2, "dir.x/name9"},
    {"/d/snap_000.h5", 3, 0, "/d/snap_", "/d/snap_%03d.h5", ".h5", 99, "/d/snap_099.h5"},
    // a run beyond 32 bits starts at 2147483647; the next numbers still count up
    {"12345678901.dat", 11, INT_MAX, "", "%011d.dat", ".dat", 1, "02147483648.dat"},
    // "%" elsewhere in the path is an ordinary character
    {"/data/100%_run/snap0001.dat", 4, 1, "/data/100%_run/snap", "/data/100%_run/snap%04d.dat", ".dat", 2,
     "/data/100%_run/snap0003.dat"},
    {"a%s%n/x%02d.dat", 2, 0, "a%s%n/x", "a%s%n/x%02d.dat", ".dat", 7, "a%s%n/x07.dat"},
    {"50%/r%d_%4d_0003.d", 4, 3, "50%/r%d_%4d_", "50%/r%d_%4d_%04d.d", ".d", 0, "50%/r%d_%4d_0003.d"},
    // single files: the name itself is the only member
    {"v2_data.dat", -1, 0, "v2_data", "v2_data.dat", ".dat", 0, "v2_data.dat"},
    {"shot.png", -1, 0, "shot", "shot.png", ".png", 3, "shot.png"},
    {"img%d.png", -1, 0, "img%d", "img%d.png", ".png", 5, "img%d.png"},
    {"img%4d.png", -1, 0, "img%4d", "img%4d.png", ".png", 5, "img%4d.png"},
    {"2/a.dat", -1, 0, "2/a", "2/a.dat", ".dat", 0, "2/a.dat"},
};

class FileSequenceNames : public ::testing::TestWithParam<NameCase> {};

void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

std::string Str(const wxString& s) { return std::string(s.utf8_str()); }

}  // namespace

TEST_P(FileSequenceNames, SetDerivesTheNumbering) {
    const NameCase& c = GetParam();
    const FileSequence_cls seq{wxString(c.name)};
    EXPECT_EQ(Str(seq.mStrFileName), c.name);
    EXPECT_EQ(seq.mDigit, c.digit);
    EXPECT_EQ(seq.mStart, c.start);
    EXPECT_EQ(Str(seq.mStrPrefix), c.prefix);
    EXPECT_EQ(Str(seq.GetFormat()), c.format);
    EXPECT_EQ(Str(seq.mStrSuffix), c.suffix);
    // CalcMaxOffset has not run, so the length still has its initial value.
    EXPECT_EQ(seq.mLength, -1);
    EXPECT_EQ(Str(seq.GetModifiedStr(c.index, 0)), c.member);
}

TEST_P(FileSequenceNames, PatternReadsBackToTheSameMembers) {
    // Owners re-derive a sequence from its own pattern (Set(GetFormat())):
    // the field stays, numbering from 0.
    const NameCase& c = GetParam();
    const FileSequence_cls seq{wxString(c.name)};
    FileSequence_cls again{seq.GetFormat()};
    EXPECT_EQ(again.mDigit, seq.mDigit);
    EXPECT_EQ(again.GetFormat(), seq.GetFormat());
    EXPECT_EQ(again.mStrPrefix, seq.mStrPrefix);
    EXPECT_EQ(again.mStrSuffix, seq.mStrSuffix);
    if (seq.mDigit >= 0) {
        EXPECT_EQ(again.mStart, 0);
        // The pattern numbers from 0, so the old start number is now the index: "run_0012.dat" at
        // index 0 and "run_%04d.dat" at index 12 both name "run_0012.dat".
        EXPECT_EQ(again.GetModifiedStr(seq.mStart, 0), seq.GetModifiedStr(0, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, FileSequenceNames, ::testing::ValuesIn(kNameCases));

TEST(FileSequence, DefaultsOfTheEmptySequence) {
    // The default constructor and an empty name must leave the same state.
    for (const FileSequence_cls& seq : {FileSequence_cls(), FileSequence_cls(wxString())}) {
        EXPECT_EQ(seq.mStrFileName, "");
        EXPECT_EQ(seq.mStrPrefix, "");
        EXPECT_EQ(seq.GetFormat(), "");
        EXPECT_EQ(seq.mStrSuffix, "");
        EXPECT_EQ(seq.mStart, 0);
        EXPECT_EQ(seq.mDigit, -1);
        EXPECT_EQ(seq.mLength, -1);
    }
}

TEST(FileSequence, EmptyNameKeepsThePreviousNumbering) {
    FileSequence_cls seq("run_0012.dat");
    // Only mStrFileName changes, so the object goes on naming members of the former sequence: 12 +
    // 1 gives 13.
    seq.Set("");
    EXPECT_EQ(seq.mStrFileName, "");
    EXPECT_EQ(seq.mDigit, 4);
    EXPECT_EQ(seq.mStart, 12);
    EXPECT_EQ(seq.GetFormat(), "run_%04d.dat");
    EXPECT_EQ(seq.GetModifiedStr(1, 0), "run_0013.dat");
}

TEST(FileSequence, SetReplacesTheWholeNumbering) {
    FileSequence_cls seq("run_0012.dat");
    seq.Set("img%03d.tif");
    EXPECT_EQ(seq.mStart, 0);
    EXPECT_EQ(seq.GetModifiedStr(1, 0), "img001.tif");
    // A single file must also clear the field width, otherwise the index would still alter the
    // name.
    seq.Set("single.png");
    EXPECT_EQ(seq.mDigit, -1);
    EXPECT_EQ(seq.mStart, 0);
    EXPECT_EQ(seq.GetModifiedStr(1, 0), "single.png");
}

TEST(FileSequence, NumberWidensBeyondTheField) {
    FileSequence_cls seq("x12.dat");
    ASSERT_EQ(seq.mDigit, 2);
    EXPECT_EQ(seq.GetModifiedStr(0, 0), "x12.dat");
    // 12 + 88 is 100, which needs three digits in a field of two; the width is a minimum and cuts
    // nothing off.
    EXPECT_EQ(seq.GetModifiedStr(88, 0), "x100.dat");
    // A negative member number is padded as printf pads it, sign first.
    FileSequence_cls zero("y%04d");
    EXPECT_EQ(zero.GetModifiedStr(-5, 0), "y-005");
}

TEST(FileSequence, StereoTags) {
    // Eye 1 inserts L and eye 2 inserts R; other values, negative ones included, insert nothing.
    // The letter goes between prefix and number, or before the extension of a single file. A dot
    // in a folder name starts no extension, so "dir.x/shot" gets its letter at the end.
    const struct {
        const char* name;
        int index;
        int eye;
        const char* member;
    } cases[] = {
        {"Preview%04d.png", 7, 1, "PreviewL0007.png"},
        {"Preview%04d.png", 7, 2, "PreviewR0007.png"},
        {"Preview%04d.png", 7, 0, "Preview0007.png"},
        {"Preview%04d.png", 7, 3, "Preview0007.png"},
        {"Preview%04d.png", 7, -1, "Preview0007.png"},
        {"run_0012.dat", 0, 1, "run_L0012.dat"},
        {"/d/run%02d/s.dat", 4, 2, "/d/runR04/s.dat"},
        {"/100%/Preview%04d.png", 12, 1, "/100%/PreviewL0012.png"},
        {"shot.png", 0, 2, "shotR.png"},
        {"shot.png", 5, 1, "shotL.png"},
        {"shot.png", 5, 4, "shot.png"},
        {"dir.x/shot", 0, 1, "dir.x/shotL"},
        {"50%/img%d.png", 0, 2, "50%/img%dR.png"},
    };
    for (const auto& c : cases) {
        const FileSequence_cls seq{wxString(c.name)};
        EXPECT_EQ(Str(seq.GetModifiedStr(c.index, c.eye)), c.member) << c.name << " eye " << c.eye;
    }
}

TEST(FileSequence, LongNamesAreSingleFiles) {
    // With "/a0001" added, 1006 characters stand before the extension, which is over the limit of
    // 1000.
    const std::string dir(1000, 'd');
    FileSequence_cls seq(wxString(dir + "/a0001.dat"));
    EXPECT_EQ(seq.mDigit, -1);
    EXPECT_EQ(seq.mStart, 0);
    EXPECT_EQ(Str(seq.GetModifiedStr(3, 0)), dir + "/a0001.dat");
    // A name that used to be a sequence does not keep the old numbering.
    FileSequence_cls reused("run_0012.dat");
    reused.Set(wxString(dir + "/a0001.dat"));
    EXPECT_EQ(reused.mDigit, -1);
    EXPECT_EQ(Str(reused.GetModifiedStr(0, 0)), dir + "/a0001.dat");
    // Up to 1000 characters before the extension the digits still count.
    const std::string stem(995, 's');
    FileSequence_cls limit(wxString(stem + "01234.dat"));
    // The stem of 995 and the five digits make exactly 1000 characters, so the run is still read.
    EXPECT_EQ(limit.mDigit, 5);
    EXPECT_EQ(limit.mStart, 1234);
}

TEST(FileSequence, SequenceFormatPos) {
    FileSequence_cls seq("ab%03dc");
    // A start other than 0 shows that the call below resets it along with finding the field.
    seq.mStart = 9;
    // The position is the index of the "%", here after the two letters "ab".
    EXPECT_EQ(seq.SequenceFormatPos(), 2);
    EXPECT_EQ(seq.mDigit, 3);
    EXPECT_EQ(seq.mStart, 0);
    FileSequence_cls single("abc.png");
    EXPECT_EQ(single.SequenceFormatPos(), -1);
    EXPECT_EQ(single.mDigit, -1);
}

TEST(FileSequence, AppendDefaultSequenceTag) {
    FileSequence_cls seq("shot.png");
    seq.AppendDefaultSequenceTag();
    // The tag goes in front of the extension and the numbering is derived anew, so the former
    // single file now counts from 0 with four digits.
    EXPECT_EQ(seq.mStrFileName, "shot%04d.png");
    EXPECT_EQ(seq.GetFormat(), "shot%04d.png");
    EXPECT_EQ(seq.mDigit, 4);
    EXPECT_EQ(seq.mStart, 0);
    EXPECT_EQ(seq.GetModifiedStr(3, 1), "shotL0003.png");

    // The only dot belongs to a folder, so there is no extension and the tag goes at the very end.
    FileSequence_cls noExt("/a%/b.c/shot");
    noExt.AppendDefaultSequenceTag();
    EXPECT_EQ(noExt.GetFormat(), "/a%/b.c/shot%04d");
    EXPECT_EQ(noExt.GetModifiedStr(2, 0), "/a%/b.c/shot0002");
}

TEST(FileSequence, InfoText) {
    FileSequence_cls seq("run_0012.dat");
    seq.mLength = 5;
    EXPECT_EQ(seq.GetInfoStr(), "run_%04d.dat (12-17)");
    FileSequence_cls single("shot.png");
    single.mLength = 1;
    EXPECT_EQ(single.GetInfoStr(), "shot.png");
}

// ---- probing the disk --------------------------------------------------------

namespace {

// Caption and message of each report. RecordReport is a free function without access to the
// fixture, so the list is global, and SetUp empties it for each test.
std::vector<std::pair<std::string, std::string>> gReports;

void RecordReport(const wxString& caption, const wxString& message)
{
    gReports.emplace_back(Str(caption), Str(message));
}

class FileSequenceProbe : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kestrune-seq-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the pattern holds the real directory name
        // only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mDir = pattern;
        gReports.clear();
        // The previous function is kept for TearDown; left in place, RecordReport would go on
        // receiving the reports of later tests.
        mPreviousReport = FileSequence_cls::SetReportFunc(&RecordReport);
    }
    void TearDown() override {
        FileSequence_cls::SetReportFunc(mPreviousReport);
        std::error_code ignored;
        // The overload with an error code does not throw when the directory cannot be removed.
        fs::remove_all(mDir, ignored);
    }

    void Touch(const fs::path& path) {
        fs::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on return.
        std::ofstream(path) << "x";
    }
    // Creates <folder>/<prefix>NNNN.dat for every number in [from, to).
    void MakeMembers(const std::string& folder, const std::string& prefix, int from, int to) {
        char number[16];
        for (int i = from; i < to; ++i) {
            // Only the number passes through snprintf. The prefix is joined as plain text, so one
            // like "snap%s" is not taken for a format.
            std::snprintf(number, sizeof number, "%04d", i);
            Touch(mDir / folder / (prefix + number + ".dat"));
        }
    }
    // Builds a new sequence for each call, so no earlier length can carry over.
    int Probe(const std::string& relative) {
        FileSequence_cls seq(wxString::FromUTF8((mDir / relative).string()));
        seq.CalcMaxOffset();
        return seq.mLength;
    }

    fs::path mDir;
    FileSequence_cls::ReportFunc mPreviousReport = nullptr;
};

}  // namespace

TEST_F(FileSequenceProbe, CountsContiguousMembers) {
    // The counts lie on both sides of 100 and reach past 200. Each has a folder of its own, so
    // files of one count cannot lengthen another.
    for (int count : {1, 2, 10, 99, 100, 101, 111, 250}) {
        const std::string folder = "n" + std::to_string(count);
        MakeMembers(folder, "s", 0, count);
        EXPECT_EQ(Probe(folder + "/s0000.dat"), count) << count << " files";
        EXPECT_EQ(Probe(folder + "/s%04d.dat"), count) << count << " files, ready field";
    }
    EXPECT_TRUE(gReports.empty());
}

TEST_F(FileSequenceProbe, CountsFromTheStartNumber) {
    // Creates 12 to 19. The length counts from the number in the given name: 8 members from 12, 5
    // from 15.
    MakeMembers("", "run_", 12, 20);
    EXPECT_EQ(Probe("run_0012.dat"), 8);
    EXPECT_EQ(Probe("run_0015.dat"), 5);
}

TEST_F(FileSequenceProbe, StepsOverGapsBetweenProbedMembers) {
    // Numbers 0 to 5 and 100 to 150 exist. The result of 151 is the offset after the last member
    // found and not the number of files, which is 57.
    MakeMembers("g", "s", 0, 6);
    MakeMembers("g", "s", 100, 151);
    EXPECT_EQ(Probe("g/s0000.dat"), 151);
    // A gap at a probed position ends the count there.
    MakeMembers("h", "s", 0, 10);
    // Number 10 alone is missing, and the nineteen files after it are not counted.
    MakeMembers("h", "s", 11, 30);
    EXPECT_EQ(Probe("h/s0000.dat"), 10);
}

TEST_F(FileSequenceProbe, PercentInFolderAndFileNames) {
    // If the whole path served as a printf format, "%_" and "%s" would be read as conversions;
    // they have to reach the file system unchanged.
    MakeMembers("100%_run", "snap%s", 0, 12);
    EXPECT_EQ(Probe("100%_run/snap%s0000.dat"), 12);
    EXPECT_TRUE(gReports.empty());
}

TEST_F(FileSequenceProbe, SingleFileIsOneMemberWithoutLookingAtTheDisk) {
    // The file does not exist, yet the length is 1, because a name without a number field is its
    // own only member.
    EXPECT_EQ(Probe("missing.dat"), 1);
    EXPECT_TRUE(gReports.empty());
}

TEST_F(FileSequenceProbe, MissingFirstMemberIsReported) {
    // Creates 1 to 4, while the ready field starts at 0. The probe does not look for a later
    // start, so the length is 0.
    MakeMembers("", "s", 1, 5);
    EXPECT_EQ(Probe("s%04d.dat"), 0);
    // A fatal check, since the lines below index the first entry.
    ASSERT_EQ(gReports.size(), 1u);
    EXPECT_EQ(gReports[0].first, "Can not open file");
    EXPECT_EQ(gReports[0].second,
              (mDir / "s0000.dat").string() + "\nFile open fails");
}

TEST_F(FileSequenceProbe, DirectoriesAreNotMembers) {
    MakeMembers("d", "s", 0, 3);
    // A folder named like the next member must end the count, so it is not enough that the path
    // exists.
    fs::create_directories(mDir / "d" / "s0003.dat");
    EXPECT_EQ(Probe("d/s0000.dat"), 3);
    fs::create_directories(mDir / "e" / "s0000.dat");
    EXPECT_EQ(Probe("e/s0000.dat"), 0);
    // Only the second probe reports: a directory in place of the first member counts as a missing
    // file.
    EXPECT_EQ(gReports.size(), 1u);
}

TEST_F(FileSequenceProbe, ProbingSetsTheLengthAgain) {
    MakeMembers("", "s", 0, 3);
    FileSequence_cls seq(wxString::FromUTF8((mDir / "s0000.dat").string()));
    seq.CalcMaxOffset();
    EXPECT_EQ(seq.mLength, 3);
    MakeMembers("", "s", 3, 5);
    EXPECT_EQ(seq.mLength, 3);  // not updated by itself
    // Counts from the first member again, giving 5 for the numbers 0 to 4, and does not add to the
    // earlier 3.
    seq.CalcMaxOffset();
    EXPECT_EQ(seq.mLength, 5);
}
