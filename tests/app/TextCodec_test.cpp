// Text from outside: strict decoding (UTF-8 and the marked encodings) with
// the line of the first character that is not text, encoding that refuses
// what is not Unicode, and a save of such a text that leaves the file alone.
#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <fstream>
#include <iterator>

#include "app/TextCodec.h"
#include "app/WholeFile.h"
#include "support/TempDir.h"

namespace {

TEST(TextCodec, DecodingRefusesWhatIsNotTextAndNamesTheLine) {
    const struct {
        const char* name;
        std::string bytes;
        bool ok;
        std::string utf8;  // when ok
        size_t line;       // when not
    } cases[] = {
        {"plain UTF-8", "a=caf\xC3\xA9\n\xE6\x97\xA5\n", true, "a=caf\xC3\xA9\n\xE6\x97\xA5\n", 0},
        {"UTF-8 mark dropped", "\xEF\xBB\xBFx\n", true, "x\n", 0},
        {"four-byte character", "\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80", 0},
        {"UTF-16 LE with a pair", std::string("\xFF\xFEx\0\x3D\xD8\x00\xDE", 8), true, "x\xF0\x9F\x98\x80", 0},
        {"UTF-32 BE", std::string("\0\0\xFE\xFF\0\0\0y", 8), true, "y", 0},
        {"above U+10FFFF as UTF-8", "OverLayTimeTag=Time\xF4\x90\x80\x80\n", false, "", 1},
        {"one Latin-1 byte on line 3", "a\nb\ncaf\xE9\n", false, "", 3},
        {"overlong", "\xC0\xAF", false, "", 1},
        {"UTF-8 surrogate", "ok\n\xED\xA0\x80", false, "", 2},
        {"cut short", "x\xE6\x97", false, "", 1},
        {"UTF-32 above U+10FFFF", std::string("\0\0\xFE\xFF\x91\x91\x04\x04", 8), false, "", 1},
    };
    for (const auto& c : cases) {
        std::string utf8 = "junk";
        size_t line = 0;
        EXPECT_EQ(TextCodec::DecodeToUtf8(c.bytes, utf8, &line), c.ok) << c.name;
        if (c.ok)
            EXPECT_EQ(utf8, c.utf8) << c.name;
        else
            EXPECT_EQ(line, c.line) << c.name;
        wxString text = "junk";
        EXPECT_EQ(TextCodec::DecodeToWx(c.bytes, text), c.ok) << c.name;
        if (c.ok) EXPECT_EQ(std::string(text.utf8_str()), c.utf8) << c.name;
    }
}

TEST(TextCodec, EncodingRefusesWhatIsNotUnicode) {
    std::string utf8;
    EXPECT_TRUE(TextCodec::EncodeUtf8(wxString::FromUTF8("caf\xC3\xA9 \xF0\x9F\x98\x80"), utf8));
    EXPECT_EQ(utf8, "caf\xC3\xA9 \xF0\x9F\x98\x80");
    wxString bad = "Time";
    bad += wxUniChar(0x110000u);
    EXPECT_FALSE(TextCodec::EncodeUtf8(bad, utf8));
    EXPECT_TRUE(utf8.empty());
}

// The toolkit's own conversion gives an empty text for such a character:
// the save must write nothing rather than an empty file.
TEST(TextCodec, ASaveThatCannotBeEncodedLeavesTheOldFile) {
    TestSupport::TempDir dir;
    const std::string path = dir.File("project.kvp");
    {
        std::ofstream(path, std::ios::binary) << "old=1\n";
    }
    wxString bad = "OverLayTimeTag=Time";
    bad += wxUniChar(0x110000u);
    const wxString wxPath = wxString::FromUTF8(path.c_str());
    EXPECT_FALSE(WriteWholeFile(wxPath, bad + "\n"));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old=1\n");
    EXPECT_FALSE(wxFileExists(wxPath + ".tmp"));
    EXPECT_TRUE(WriteWholeFile(wxPath, "new=2\n"));
}

}  // namespace
