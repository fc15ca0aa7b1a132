// The font-file table without a display: parsing the font list, the style
// fall-backs of a row and the look-up over the table.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "gui/clsFontProvider.h"

namespace {

// Expected content of one row, in the order in which the fields stand on a line of the list.
struct Fields {
    const char* name;
    const char* regular;
    const char* bold;
    const char* italic;
    const char* boldItalic;
};

// Uses EXPECT throughout, so one failing row reports every field that differs and not just the
// first.
void ExpectRow(const FontFile_cls& row, const Fields& f) {
    EXPECT_EQ(row.mStrName, f.name);
    EXPECT_EQ(row.mStrRegular, f.regular);
    EXPECT_EQ(row.mStrBold, f.bold);
    EXPECT_EQ(row.mStrItalic, f.italic);
    EXPECT_EQ(row.mStrBoldItalic, f.boldItalic);
}

// Keeps the process-wide table as it was.
class FontTable : public ::testing::Test {
protected:
    // Starting from an empty table lets the tests state exact row counts and indices, whatever was
    // loaded before.
    void SetUp() override {
        mSaved = FontProvider_cls::msVCFontFile;
        FontProvider_cls::msVCFontFile.clear();
    }
    void TearDown() override { FontProvider_cls::msVCFontFile = mSaved; }

    std::vector<FontFile_cls> mSaved;
};

}  // namespace

// Trimming covers spaces, tabs and the carriage return left over from a CR LF line end. A missing
// field differs from an empty one: "Mono, m.ttf, mb.ttf" stops early, so "mb.ttf" is repeated for
// both italic styles, while "Serif, s.ttf, sb.ttf, , " has all five fields and keeps the last two
// empty. Those empty fields are what the style fall-back works on later.
TEST(FontListLine, FieldsAreSplitTrimmedAndFilledUp) {
    const struct {
        const char* line;
        Fields expected;
    } cases[] = {
        {"Sans, r.ttf, b.ttf, i.ttf, bi.ttf", {"Sans", "r.ttf", "b.ttf", "i.ttf", "bi.ttf"}},
        {"  Sans  ,r.ttf,\tb.ttf ,i.ttf,  bi.ttf \r", {"Sans", "r.ttf", "b.ttf", "i.ttf", "bi.ttf"}},
        // the fifth field is the rest of the line, commas included
        {"Sans,r,b,i,bi, more,x", {"Sans", "r", "b", "i", "bi, more,x"}},
        // missing fields repeat the last one
        {"Mono, m.ttf", {"Mono", "m.ttf", "m.ttf", "m.ttf", "m.ttf"}},
        {"Mono, m.ttf, mb.ttf", {"Mono", "m.ttf", "mb.ttf", "mb.ttf", "mb.ttf"}},
        {"  Lonely  ", {"Lonely", "Lonely", "Lonely", "Lonely", "Lonely"}},
        {"", {"", "", "", "", ""}},
        {"Serif, s.ttf, sb.ttf, , ", {"Serif", "s.ttf", "sb.ttf", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ExpectRow(FontProvider_cls::ParseFontLine(c.line), c.expected);
    }
}

// Bold italic tries its own file, then bold, then regular; bold and italic alone go straight to
// regular. So with only regular and italic present, bold italic yields "r" and not "i", and italic
// without its own file never borrows the bold one.
TEST(FontListRow, StylesFallBackToBoldThenRegular) {
    const FontFile_cls full("Sans", "r", "b", "i", "bi");
    const FontFile_cls noItalic("Sans", "r", "b", "", "");
    const FontFile_cls onlyRegular("Sans", "r", "", "", "");
    const FontFile_cls noBold("Sans", "r", "", "i", "");
    const struct {
        const FontFile_cls* row;
        bool bold, italic;
        const char* expected;
    } cases[] = {
        {&full, true, true, "bi"},        {&full, true, false, "b"},
        {&full, false, true, "i"},        {&full, false, false, "r"},
        {&noItalic, true, true, "b"},     {&noItalic, false, true, "r"},
        {&onlyRegular, true, true, "r"},  {&onlyRegular, true, false, "r"},
        {&onlyRegular, false, true, "r"}, {&noBold, true, true, "r"},
        {&noBold, false, true, "i"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.row->GetStrFile("Sans", c.bold, c.italic), c.expected)
            << c.row->mStrBold << "/" << c.row->mStrItalic << " bold " << c.bold << " italic "
            << c.italic;
    // The name must match exactly, including case and trailing space. A row that does not match
    // answers with an empty string and not with its regular file.
    EXPECT_EQ(full.GetStrFile("sans", false, false), "");
    EXPECT_EQ(full.GetStrFile("Sans ", false, false), "");
}

TEST_F(FontTable, LookUpTakesTheFirstMatchingRowElseTheFirstRegular) {
    // With no rows there is no first row to fall back on, so the answer is empty.
    EXPECT_EQ(FontProvider_cls::GetFontFileFromList("Sans", true, false), "");
    FontProvider_cls::msVCFontFile = {FontFile_cls("Sans", "s", "sb", "si", "sbi"),
                                      FontFile_cls("Mono", "m", "mb", "", ""),
                                      FontFile_cls("Mono", "m2", "m2b", "m2i", "m2bi")};
    // The name picks the row before the style is considered. The first Mono row has no bold italic
    // and falls back to its own "mb", although the second Mono row has "m2bi".
    EXPECT_EQ(FontProvider_cls::GetFontFileFromList("Mono", true, true), "mb");
    EXPECT_EQ(FontProvider_cls::GetFontFileFromList("Mono", false, true), "m");
    EXPECT_EQ(FontProvider_cls::GetFontFileFromList("Sans", false, true), "si");
    // For an unknown name the requested style is dropped: the first row's regular "s" is returned,
    // not its "sbi". The differently cased "mono" below counts as unknown in the same way.
    EXPECT_EQ(FontProvider_cls::GetFontFileFromList("Serif", true, true), "s");
    EXPECT_EQ(FontProvider_cls::GetFontFileFromList("mono", false, false), "s");
}

// The blank line in the middle yields a row of empty fields, so rows and lines stay in step, while
// the newline at the very end adds no fourth row. Both CR LF and plain LF endings occur in the
// same file.
TEST_F(FontTable, ReadingAFileAppendsOneRowPerLine) {
    const wxString path = wxFileName::CreateTempFileName("fontlist");
    ASSERT_FALSE(path.empty());
    {
        // The stream lives in its own block so that it is closed, and its content written out,
        // before the list is read.
        std::ofstream out(path.fn_str(), std::ios::binary);
        out << "Sans, r.ttf, b.ttf, i.ttf, bi.ttf\r\n\r\nMono,m.ttf\n";
    }
    FontProvider_cls::ReadFontList(path);
    ASSERT_EQ(FontProvider_cls::msVCFontFile.size(), 3u);
    ExpectRow(FontProvider_cls::msVCFontFile[0], {"Sans", "r.ttf", "b.ttf", "i.ttf", "bi.ttf"});
    ExpectRow(FontProvider_cls::msVCFontFile[1], {"", "", "", "", ""});
    ExpectRow(FontProvider_cls::msVCFontFile[2], {"Mono", "m.ttf", "m.ttf", "m.ttf", "m.ttf"});
    // Reading does not clear the table: 3 rows become 6. A caller that wants a fresh list has to
    // empty it first.
    FontProvider_cls::ReadFontList(path);  // appends again
    EXPECT_EQ(FontProvider_cls::msVCFontFile.size(), 6u);
    wxRemoveFile(path);
}

TEST_F(FontTable, MissingFileLeavesTheTableAsItWas) {
    // Silences wxWidgets log messages until the end of the test, so the expected failure to open
    // the file does not clutter the output.
    wxLogNull quiet;
    FontProvider_cls::ReadFontList("no/such/FontList.txt");
    EXPECT_TRUE(FontProvider_cls::msVCFontFile.empty());
}

TEST_F(FontTable, ShippedListNamesFilesThatExist) {
    // The path is relative, so the test has to run from the directory that contains Resource.
    FontProvider_cls::ReadFontList("Resource/FontList.txt");
    ASSERT_FALSE(FontProvider_cls::msVCFontFile.empty());
    // The order of the list matters: the first row's regular file is what a look-up returns for
    // any name that is not in the table.
    EXPECT_EQ(FontProvider_cls::msVCFontFile.front().mStrName, "DejaVu Sans");
    for (const FontFile_cls& row : FontProvider_cls::msVCFontFile) {
        SCOPED_TRACE(row.mStrName.utf8_string());
        EXPECT_FALSE(row.mStrName.empty());
        for (const wxString& file : {row.mStrRegular, row.mStrBold, row.mStrItalic,
                                     row.mStrBoldItalic}) {
            // An empty style field fails this as well, so each row of the list has to give a file
            // for all four styles, by naming it or by repeating the last field.
            EXPECT_TRUE(file.EndsWith(".ttf")) << file;
        }
    }
    // The first rows come with every Debian system; check them on disk.
    const FontFile_cls& sans = FontProvider_cls::msVCFontFile.front();
    for (const wxString& file : {sans.mStrRegular, sans.mStrBold, sans.mStrItalic,
                                 sans.mStrBoldItalic})
        EXPECT_TRUE(wxFileExists(file)) << file;
}

// Relies on no earlier test in the same process having initialised the fonts. Even then the getter
// gives a usable pointer, to a font that is not valid, so callers test IsOk() and not for null.
TEST(FontProviderUnset, NoFontsAndNarrowScrollBarsBeforeInitialisation) {
    // Plain tests never initialise the fonts.
    EXPECT_FALSE(FontProvider_cls::GetFont(0)->IsOk());
    EXPECT_EQ(FontProvider_cls::GetScrollBarWidth(), 17);
}
