// The data loader's settings: the thirteen lines and their order, reading
// them back, choices kept within their lists, the modifiers' reset, the load
// information captured at open, the HDF5 order, and opening refused for
// layouts and files the readers cannot use.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include <wx/arrstr.h>

#include "data/DataTestSupport.h"
#include "data/clsDataLoader.h"

namespace {

// The text Serialize gives for a loader that has read nothing. It is compared as one string, so
// the order of the lines, the six decimals and the final newline count as much as the values.
const char* const kDefaults =
    "DataLoadDataType=0\n"
    "DataLoadGrammerHead=0 1\n"
    "DataLoadGrammerBody=0 1 5 6 7 8\n"
    "LastOpenedFile=NONE\n"
    "InterpolateType=1\n"
    "VariableNumber=0\n"
    "ReadAsSequence=1\n"
    "SearchLimit=0\n"
    "PNumLimit=0\n"
    "LoaderTranslate=0.000000 0.000000 0.000000\n"
    "LoaderScale=1.000000\n"
    "LoaderScaleValue1=1.000000\n"
    "LoaderLogarithm=0\n";

// Each line differs from its counterpart in kDefaults, so a line that is dropped on reading shows
// up as a default in the round trip. Keep it that way when a setting is added to both strings.
const char* const kChanged =
    "DataLoadDataType=1\n"
    "DataLoadGrammerHead=2 0 1\n"
    "DataLoadGrammerBody=0 8\n"
    "LastOpenedFile=/data/run_0001.dat\n"
    "InterpolateType=0\n"
    "VariableNumber=2\n"
    "ReadAsSequence=0\n"
    "SearchLimit=1\n"
    "PNumLimit=100\n"
    "LoaderTranslate=1.000000 0.000000 -2.500000\n"
    "LoaderScale=2.000000\n"
    "LoaderScaleValue1=0.000000\n"
    "LoaderLogarithm=1\n";

// Feeds the lines to a new loader one at a time and returns what it would store. The results of
// ReadStrLine are not checked, so lines the loader does not own can be passed in too and must
// simply leave no trace.
wxString ReadThenWrite(const wxString& lines) {
    DataLoader_cls loader(nullptr);
    // Escape character 0 switches off wxSplit's backslash handling, so a backslash in a path would
    // stay as it is. The final newline yields an empty last piece, which is skipped.
    for (const wxString& line : wxSplit(lines, '\n', 0))
        if (!line.empty()) loader.ReadStrLine(line);
    return loader.Serialize();
}

TEST(DataLoaderTest, WritesItsThirteenLinesAndReadsThemBack) {
    EXPECT_EQ(ReadThenWrite(""), kDefaults);
    EXPECT_EQ(ReadThenWrite(kChanged), kChanged);
    // The exporter's layout lines and the periodic boundary's are not its own.
    EXPECT_EQ(ReadThenWrite("DataExportDataType=1\nDataExportGrammerBody=0\nPeriodicType=2\n"), kDefaults);
}

TEST(DataLoaderTest, ChoicesOutsideTheirListsFallBackToTheDefaults) {
    DataLoader_cls loader(nullptr);
    // The key of each line is known, so ReadStrLine returns true although the value is outside its
    // list. The return value tells whose line it is, not whether the value was taken.
    for (const char* line : {"DataLoadDataType=7", "InterpolateType=3", "VariableNumber=9",
                             "ReadAsSequence=2", "SearchLimit=3", "LoaderLogarithm=2"})
        EXPECT_TRUE(loader.ReadStrLine(line));
    EXPECT_EQ(loader.Serialize(), kDefaults);
    // 3 is still inside the list of data types, while the 7 above is not.
    EXPECT_TRUE(loader.ReadStrLine("DataLoadDataType=3"));
    EXPECT_EQ(loader.GetDataType(), 3);
}

TEST(DataLoaderTest, DefaultResetsTheModifiersOnly) {
    DataLoader_cls loader(nullptr);
    for (const wxString& line : wxSplit(kChanged, '\n', 0))
        if (!line.empty()) loader.ReadStrLine(line);
    loader.SetToDefault();
    const wxString text = loader.Serialize();
    // The four modifier lines are matched as one run of text, so this also fixes their order. The
    // two checks after it show that the data type, both layouts and the interpolation keep the
    // values from kChanged.
    EXPECT_TRUE(text.Contains("LoaderTranslate=0.000000 0.000000 0.000000\nLoaderScale=1.000000\n"
                              "LoaderScaleValue1=1.000000\nLoaderLogarithm=0\n"));
    EXPECT_TRUE(text.StartsWith("DataLoadDataType=1\nDataLoadGrammerHead=2 0 1\nDataLoadGrammerBody=0 8\n"));
    EXPECT_TRUE(text.Contains("InterpolateType=0\n"));
}

TEST(DataLoaderTest, LoadInformationKeepsTheValuesOfTheLastOpen) {
    DataLoader_cls loader(nullptr);
    loader.ReadStrLine("PNumLimit=100");
    loader.ReadStrLine("DataLoadDataType=1");
    loader.ReadStrLine("VariableNumber=1");
    loader.ReadStrLine("SearchLimit=2");
    loader.ReadStrLine("InterpolateType=2");
    // Copies the current settings into mLoadInfo. The two lines read afterwards change the
    // settings but must not reach the copy, so the checks below still expect 100 and 1, not 5 and
    // 0.
    loader.SetLoadInfo();
    loader.ReadStrLine("PNumLimit=5");
    loader.ReadStrLine("DataLoadDataType=0");
    // A reference, so the checks after OpenDataFile see the newly captured values without fetching
    // the object again.
    const DataLoaderInfo_cls& info = loader.mLoadInfo;
    EXPECT_EQ(info.mDataType, 1);
    EXPECT_EQ(info.mInterpolateType, 2);
    EXPECT_EQ(info.mVariableNumber, 1);
    EXPECT_EQ(info.mPNumLimit, 100);
    EXPECT_EQ(info.mSearchLimit, 2);
    // Opening captures the current values.
    DataTest::TempDir dir;
    // Eight bytes, a time and a count of 0, are a complete file for the default header "0 1". The
    // data type is back at 0 by now, so the binary reader gets it.
    DataTest::Bytes().F(0.5f).I(0).WriteTo(dir.File("x.dat"));
    EXPECT_TRUE(loader.OpenDataFile(dir.WxFile("x.dat")));
    EXPECT_EQ(info.mPNumLimit, 5);
    EXPECT_EQ(info.mDataType, 0);
    EXPECT_EQ(loader.mLastOpenedFile.mStrItem, dir.WxFile("x.dat"));
}

TEST(DataLoaderTest, FirstFilesTheReadersCannotUseAreRefused) {
    DataTest::TempDir dir;
    // The header claims 3 records. The default body takes 40 bytes a record, so 120 bytes would
    // have to follow the 8 of the header, and none do.
    DataTest::Bytes().F(0.0f).I(3).WriteTo(dir.File("few_0.dat"));  // no room for 3 records
    DataTest::Bytes().F(0.0f).WriteTo(dir.File("cut_0.dat"));
    DataTest::WriteText(dir.File("neg_0.txt"), "0.5\n-2\n");
    // The caption must match exactly, the message only has to contain the given text.
    const struct {
        const char* file;
        int type;
        bool asSequence;
        const char* caption;
        const char* message;
    } cases[] = {
        {"missing_0.dat", 0, true, "Can not open file", "File open fails"},
        {"few_0.dat", 0, true, "Warning", "Particle count 3 is more than the file holds."},
        {"cut_0.dat", 0, false, "Warning", "The header of this file is cut short."},
        {"neg_0.txt", 1, true, "Warning", "Negative particle count -2."},
        // Never opened: a FIFO would block the reader, a folder never ends.
        {"fifo_0.dat", 0, true, "Can not open file", "not a regular file"},
        {"fifo_0.txt", 1, false, "Can not open file", "not a regular file"},
        {"dir_0.dat", 0, true, "Can not open file", "not a regular file"},
    };
    // These must succeed: with no FIFO in place the open would fail as a missing file, with
    // another message.
    ASSERT_EQ(::mkfifo(dir.File("fifo_0.dat").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(dir.File("fifo_0.txt").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.mPath / "dir_0.dat");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Made anew for each case, so the count of one box below belongs to this file alone.
        DataTest::Boxes boxes;
        DataLoader_cls loader(nullptr);
        loader.mDataType.mValue = c.type;
        loader.mReadAsSequence.mValue = c.asSequence ? 1 : 0;
        EXPECT_FALSE(loader.OpenDataFile(dir.WxFile(c.file)));
        // A refused file is not remembered: the item keeps its default, NONE.
        EXPECT_EQ(loader.mLastOpenedFile.mStrItem, "NONE");
        // Stops the test here if there is no box, since the next lines index the first one.
        ASSERT_EQ(boxes.mVBoxes.size(), 1u);
        EXPECT_EQ(boxes.mVBoxes[0].mStrCaption, c.caption);
        EXPECT_TRUE(boxes.mVBoxes[0].mStrMessage.Contains(c.message)) << boxes.Texts()[0];
    }
    // A sequence chosen at a numbered member starts at that member.
    DataTest::Bytes().F(0.0f).I(0).WriteTo(dir.File("run_0003.dat"));
    // ReadAsSequence is 1 by default, and members 0 to 2 of this run do not exist, so the open
    // succeeds only if 3 is accepted as the start.
    DataLoader_cls loader(nullptr);
    EXPECT_TRUE(loader.OpenDataFile(dir.WxFile("run_0003.dat")));
}

TEST(DataLoaderTest, OpeningWithALayoutTheReadersCannotUseIsRefused) {
    DataTest::Boxes boxes;
    DataLoader_cls loader(nullptr);
    // Code 0, the positions, is missing. The message is about the layout and not about the path,
    // so the layout is checked before the file is looked for.
    loader.ReadStrLine("DataLoadGrammerBody=1 5");
    EXPECT_FALSE(loader.OpenDataFile("/data/a.dat"));
    EXPECT_EQ(loader.mLastOpenedFile.mStrItem, "NONE");
    // 3 + 10 + 10 = 23 values a line, too many for text. The switch to data type 1 matters, as
    // binary records have no such limit.
    loader.ReadStrLine("DataLoadGrammerBody=0 4 4");
    loader.ReadStrLine("DataLoadDataType=1");
    EXPECT_FALSE(loader.OpenDataFile("/data/a.txt"));
    ASSERT_EQ(boxes.mVBoxes.size(), 2u);
    EXPECT_EQ(boxes.mVBoxes[0].mStrMessage, "No XYZ data.");
    EXPECT_EQ(boxes.mVBoxes[1].mStrCaption, "Grammer Error");
}

TEST(DataLoaderTest, HDF5OrderFromTheLastCheckedFile) {
    DataTest::TempDir dir;
    DataLoader_cls loader(nullptr);
    // The order before any file has been checked.
    EXPECT_EQ(loader.GetHDF5Order(), 1);
    const struct {
        std::vector<std::string> datasets;
        int order;
    } cases[] = {{{"vxvyvz"}, 1}, {{"vxvyvz", "jxjyjz"}, 3}, {{"axayaz"}, 3}};
    // The same path is written over in each round, so the order must follow the latest check: 1
    // with velocities alone, 3 once jxjyjz or axayaz is present.
    for (const auto& c : cases) {
        const std::string path = dir.File("o.h5");
        DataTest::WriteHDF5(path, {{"s0", 3, 0.0f, 3, c.datasets}});
        EXPECT_TRUE(loader.CheckDataHDF5(wxString::FromUTF8(path.c_str())));
        EXPECT_EQ(loader.GetHDF5Order(), c.order);
    }
    DataTest::Boxes boxes;
    EXPECT_FALSE(loader.OpenDataFileHDF5(dir.WxFile("missing.h5")));
    // Unlike OpenDataFile, the HDF5 open keeps the path even when it fails.
    EXPECT_EQ(loader.mLastOpenedFile.mStrItem, dir.WxFile("missing.h5"));
    ASSERT_EQ(boxes.mVBoxes.size(), 1u);
    EXPECT_EQ(boxes.mVBoxes[0].mStrCaption, "HDF5 Format Warning.");
}

}  // namespace
