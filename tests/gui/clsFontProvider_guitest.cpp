// The GUI fonts: six fonts whose point sizes follow the screen resolution.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <wx/font.h>

#include "app/MsgBox.h"
#include "gui/clsFontProvider.h"
#include "support/TempDir.h"

namespace {

// Keeps the process-wide fonts and table as they were.
class FontProviderGui : public ::testing::Test {
protected:
    // All three statics are process-wide, and the tests below overwrite them or clear the table,
    // so copies are taken before each test body runs.
    void SetUp() override {
        mDpi = FontProvider_cls::msDDIX;
        for (int i = 0; i < FontProvider_cls::kFontCount; ++i) mFonts[i] = FontProvider_cls::msACFont[i];
        mTable = FontProvider_cls::msVCFontFile;
    }
    // gtest runs this even when an ASSERT has left the test body early, so a failed test does not
    // pass its resolution, fonts or table on to the next one.
    void TearDown() override {
        FontProvider_cls::msDDIX = mDpi;
        for (int i = 0; i < FontProvider_cls::kFontCount; ++i) FontProvider_cls::msACFont[i] = mFonts[i];
        FontProvider_cls::msVCFontFile = mTable;
    }

    int mDpi = 0;
    wxFont mFonts[FontProvider_cls::kFontCount];
    std::vector<FontFile_cls> mTable;
};

}  // namespace

// Each size is a fixed product divided by the resolution in whole numbers, with the fraction
// dropped. The first font uses 9 * 96 = 864, so 864 / 120 = 7.2 gives 7 and 864 / 97 = 8.9 gives
// 8. The scroll bar has just two widths here: 17 up to 96 dpi and 21 from 97 on, which is why 97
// is among the cases.
TEST_F(FontProviderGui, PointSizesFollowTheResolution) {
    const struct {
        int dpi;
        int points[FontProvider_cls::kFontCount];
        int scrollBar;
    } cases[] = {
        {96, {9, 12, 9, 12, 16, 24}, 17},
        {120, {7, 9, 7, 9, 12, 19}, 21},
        {72, {12, 16, 12, 16, 21, 32}, 17},
        {97, {8, 11, 8, 11, 15, 23}, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        // Repeated calls must rebuild every font, because the same process goes through all four
        // resolutions in turn.
        FontProvider_cls::InitializeFonts(c.dpi);
        EXPECT_EQ(FontProvider_cls::msDDIX, c.dpi);
        EXPECT_EQ(FontProvider_cls::GetScrollBarWidth(), c.scrollBar);
        for (int i = 0; i < FontProvider_cls::kFontCount; ++i) {
            const wxFont* font = FontProvider_cls::GetFont(i);
            // An invalid wxFont has no attributes to read, so the test stops here before asking
            // for size or style.
            ASSERT_TRUE(font->IsOk()) << i;
            EXPECT_EQ(font->GetPointSize(), c.points[i]) << i;
            EXPECT_EQ(font->GetStyle(), wxFONTSTYLE_NORMAL) << i;
            EXPECT_EQ(font->GetWeight(), wxFONTWEIGHT_NORMAL) << i;
            EXPECT_FALSE(font->GetUnderlined()) << i;
        }
    }
}

// Zero would otherwise be the divisor of the point sizes. The last font shows that 96 really was
// used: 24 * 96 / 96 = 24.
TEST_F(FontProviderGui, ResolutionWithoutValueCountsAsNinetySix) {
    FontProvider_cls::InitializeFonts(0);
    EXPECT_EQ(FontProvider_cls::msDDIX, 96);
    EXPECT_EQ(FontProvider_cls::GetFont(5)->GetPointSize(), 24);
}

TEST_F(FontProviderGui, InitialisationReadsScreenAndFontList) {
    // The table starts empty, so rows found afterwards can only come from this call.
    FontProvider_cls::msVCFontFile.clear();
    FontProvider_cls::InitializeStatic();
    EXPECT_GT(FontProvider_cls::msDDIX, 0);
    // The real screen decides the resolution, so the expected size is computed from it with the
    // same whole-number division instead of being fixed.
    EXPECT_EQ(FontProvider_cls::GetFont(0)->GetPointSize(), 864 / FontProvider_cls::msDDIX);
    ASSERT_FALSE(FontProvider_cls::msVCFontFile.empty());
    EXPECT_TRUE(FontProvider_cls::GetFontFileFromList("DejaVu Sans", true, false)
                    .EndsWith("DejaVuSans-Bold.ttf"));
}

// A font list that is not text (a character above U+10FFFF, a UTF-32 mark
// with a code point beyond Unicode, one Latin-1 byte) adds no row and is
// said once, naming the file and the line; a list with a UTF-16 mark is
// read like UTF-8.
TEST_F(FontProviderGui, AListThatIsNotTextIsRefusedWithFileAndLine) {
    TestSupport::TempDir folder;
    const wxString path = folder.WxFile("FontList.txt");
    const struct {
        const char* name;
        // A std::string, since the UTF-32 case contains zero bytes and needs its explicit length
        // of 8; a plain C string would end at the first of them.
        std::string bytes;
        // The expected line counts from 1 and names the first line that cannot be decoded. The
        // valid lines before it must not reach the table either: a refused list is refused whole.
        const char* line;
    } cases[] = {
        {"above U+10FFFF", "Sans, r.ttf\nMono, m\xF4\x90\x80\x80.ttf\n", "Line 2 "},
        {"UTF-32 mark above U+10FFFF", std::string("\0\0\xFE\xFF\x91\x91\x04\x04", 8), "Line 1 "},
        {"one Latin-1 byte", "Sans, r.ttf\nSerif, s.ttf\nCaf\xE9, c.ttf\n", "Line 3 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read.
        std::ofstream(path.fn_str(), std::ios::binary) << c.bytes;
        FontProvider_cls::msVCFontFile.clear();
        std::vector<MsgBoxRequest_cls> boxes;
        {
            // The answerer stands in for the user: it records each request and answers OK, so no
            // dialog waits for input. Its block ends before the checks, and the vector it refers
            // to outlives it.
            ScopedMsgBoxAnswerer_cls answerer([&boxes](const MsgBoxRequest_cls& box) {
                boxes.push_back(box);
                return wxID_OK;
            });
            FontProvider_cls::ReadFontList(path);
        }
        EXPECT_TRUE(FontProvider_cls::msVCFontFile.empty());
        // Exactly one box per refused list; the ASSERT also protects the access to the first
        // element below.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].mStrMessage.StartsWith(path + "\n" + c.line)) << boxes[0].mStrMessage;
    }
    std::ofstream(path.fn_str(), std::ios::binary)
        << std::string("\xFF\xFE" "S\0,\0 \0r\0\r\0\n\0\xDC\0,\0u\0", 20);
    FontProvider_cls::msVCFontFile.clear();
    FontProvider_cls::ReadFontList(path);
    ASSERT_EQ(FontProvider_cls::msVCFontFile.size(), 2u);
    EXPECT_EQ(FontProvider_cls::msVCFontFile[0].mStrRegular, "r");
    EXPECT_EQ(FontProvider_cls::msVCFontFile[1].mStrName, wxString::FromUTF8("\xC3\x9C"));
    // The second line has just two fields, so its last one is repeated for the missing styles and
    // bold becomes "u" too.
    EXPECT_EQ(FontProvider_cls::msVCFontFile[1].mStrBold, "u");
}
