// The stick list without threads: stick files (text lines, ".bond" headers
// and sizes, per-frame patterns, one read per path), the validity against a
// snapshot, the constant-factor test and the periodic image offsets.
#include <gtest/gtest.h>

#include "data/clsPeriodicBoundary.h"
#include "scene/StickTestSupport.h"
#include "scene/clsPovObjectSticks.h"
#include "support/TempDir.h"

using StickTest::Stick;
using StickTest::Sticks;

namespace {

// Each text goes into a fresh list, so no case sees the sticks of the one before. The reader's
// result is dropped here: a refused text and a text without sticks both give an empty vector.
std::vector<Stick> FromText(const std::string& text) {
    PovObjectSticks_cls list;
    list.ReadListFromText(text);
    return Sticks(list);
}

// An expected stick is first index, second index, code, factor. A line of two fields gets code 0
// and factor 1, and so does any row below that leaves those fields out.
TEST(StickFiles, TextLinesGiveIndicesCodesAndFactors) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Stick> sticks;
    };
    // Worked values: code 263 is 256 + 7 and keeps 7; index -1 becomes 2^32 - 1; 99999999999 stops
    // at 2^31 - 1, not at the unsigned limit. Texts with zero bytes need an explicit length, as a
    // plain literal would end at the first one. The literals are split before a digit because "\0"
    // followed by "6" would be read as one octal escape, and "\xFE" followed by "5" as one longer
    // hex escape.
    const Case cases[] = {
        {"two fields", "3 7\n", {{3, 7, 0, 1.0f}}},
        {"with a code", "3 7 5\n", {{3, 7, 5, 1.0f}}},
        {"code and factor", "3 7 5 0.25\n", {{3, 7, 5, 0.25f}}},
        {"a factor that is no number", "3 7 5 nan\n3 7 5 inf\n", {{3, 7, 5, 1.0f}, {3, 7, 5, 1.0f}}},
        {"no final line end, tabs", "1\t2", {{1, 2, 0, 1.0f}}},
        {"an empty line ends the list", "1 2\n\n3 4\n", {{1, 2, 0, 1.0f}}},
        {"CR LF line ends", "1 2 1 0.5\r\n3 4\r\n\r\n5 6\r\n", {{1, 2, 1, 0.5f}, {3, 4, 0, 1.0f}}},
        {"lines that are no sticks are skipped", "# bonds\n7\nx 1 2\n8 9\n", {{8, 9, 0, 1.0f}}},
        {"the code keeps its low byte", "1 2 263\n", {{1, 2, 7, 1.0f}}},
        {"a negative index wraps", "-1 2\n", {{4294967295u, 2, 0, 1.0f}}},
        {"an index beyond 32 bits is held", "99999999999 2\n", {{2147483647u, 2, 0, 1.0f}}},
        {"UTF-8 mark", "\xEF\xBB\xBF" "5 6\n", {{5, 6, 0, 1.0f}}},
        {"UTF-16 mark", std::string("\xFF\xFE" "5\0 \0" "6\0\n\0", 10), {{5, 6, 0, 1.0f}}},
        {"UTF-16 big-endian mark", std::string("\xFE\xFF\0" "5\0 \0" "6\0\n", 10), {{5, 6, 0, 1.0f}}},
        {"UTF-32 mark", std::string("\0\0\xFE\xFF\0\0\0" "5\0\0\0 \0\0\0" "6", 16), {{5, 6, 0, 1.0f}}},
    };
    for (const Case& c : cases) EXPECT_EQ(FromText(c.text), c.sticks) << c.name;
}

// Text whose mark names an encoding it is not in (a UTF-32 code point above
// U+10FFFF, a lone UTF-16 surrogate, a cut unit) is refused with its line,
// without the toolkit's conversion (which asserts on such code points).
TEST(StickFiles, UndecodableMarkedTextIsRefusedWithItsLine) {
    // The units behind the marks: 0x91910404 and 0x00110000 both lie above 0x10FFFF, the second by
    // just one; 0xD800 is a surrogate without its partner; the last text has 7 bytes, so its final
    // two-byte unit is half there. A line end that was decoded before the bad unit moves the
    // reported line to 2.
    const struct {
        const char* name;
        std::string bytes;
        size_t line;
    } cases[] = {
        {"UTF-32 above U+10FFFF", std::string("\0\0\xFE\xFF\x91\x91\x04\x04", 8), 1},
        {"UTF-32 on line 2", std::string("\0\0\xFE\xFF\0\0\0\n\x00\x11\x00\x00", 12), 2},
        {"UTF-16 lone surrogate", std::string("\xFF\xFE" "1\0 \0" "2\0\n\0\x00\xD8", 12), 2},
        {"UTF-16 cut unit", std::string("\xFF\xFE" "1\0 \0" "2", 7), 1},
    };
    for (const auto& c : cases) {
        PovObjectSticks_cls list;
        // No case expects 0, so a reader that refuses the text without setting the line fails the
        // check below.
        size_t line = 0;
        EXPECT_FALSE(list.ReadListFromText(c.bytes, &line)) << c.name;
        EXPECT_EQ(line, c.line) << c.name;
        EXPECT_TRUE(Sticks(list).empty()) << c.name;
    }
}

// A file must have exactly 13 + 8 N bytes for its count N: two sticks give 13 + 16 = 29. With the
// same two sticks a count of 3 would need 37 bytes and a count of 1 only 21, so both are refused,
// and ten bytes do not even fill the header.
TEST(StickFiles, BinaryFilesAreCheckedByHeaderAndExactSize) {
    TestSupport::TempDir dir;
    struct Case {
        const char* name;
        std::string file;
        std::string bytes;
        std::vector<Stick> sticks;
    };
    // 70000 does not fit into 16 bits, so an index read too narrowly would show.
    const std::vector<std::pair<uint32_t, uint32_t>> two = {{3, 4}, {0, 70000}};
    const Case cases[] = {
        {"29 bytes, two sticks", "a.bond", StickTest::BondBytes(2, two), {{3, 4, 0, 1.0f}, {0, 70000, 0, 1.0f}}},
        {"extension in capitals", "b.BOND", StickTest::BondBytes(2, two), {{3, 4, 0, 1.0f}, {0, 70000, 0, 1.0f}}},
        {"no sticks", "c.bond", StickTest::BondBytes(0, {}), {}},
        {"count too large", "d.bond", StickTest::BondBytes(3, two), {}},
        {"bytes left over", "e.bond", StickTest::BondBytes(1, two), {}},
        {"capital letter in the header", "f.bond", StickTest::BondBytes(2, two, "bonD"), {}},
        {"10 bytes", "g.bond", StickTest::BondBytes(2, two).substr(0, 10), {}},
        // 8 N is 2^32: a 32-bit size check would take 13 bytes for it.
        {"count that overflows 32 bits", "h.bond", StickTest::BondBytes(0x20000000u, {}), {}},
        {"missing", "none.bond", "", {}},
    };
    for (const Case& c : cases) {
        // The missing file is left unwritten, so its path names nothing. The path is still
        // expected in mLoadedPath afterwards, as it is for the files that are refused.
        if (c.file != std::string("none.bond")) StickTest::WriteBytes(dir.File(c.file), c.bytes);
        PovObjectSticks_cls list;
        list.ReadListFromFile(dir.WxFile(c.file), 0);
        EXPECT_EQ(Sticks(list), c.sticks) << c.name;
        EXPECT_EQ(list.mLoadedPath, dir.WxFile(c.file)) << c.name << ": remembered, not read at every paint";
    }
}

// Just one %d or %i, with flags and a modest width, is filled in, and "%%" then becomes "%". Every
// other pattern here comes back unchanged, even "50%%.txt" with both its signs. This matters
// because the frame is an int: handing it to %s or %ld, or giving %d%d only one value, would be
// undefined in printf formatting.
TEST(StickFiles, PatternsTakeOneIntegerConversion) {
    struct Case {
        const char* pattern;
        int frame;
        const char* path;
    };
    const Case cases[] = {
        {"b%03d.txt", 7, "b007.txt"},     {"bonds%04d.txt", 12, "bonds0012.txt"},
        {"/d/b%d.bond", 1234, "/d/b1234.bond"}, {"b%i_%%.txt", 3, "b3_%.txt"},
        {"bonds.txt", 5, "bonds.txt"},    {"b%s.txt", 5, "b%s.txt"},
        {"b%d%d.txt", 5, "b%d%d.txt"},    {"b%9999d.txt", 5, "b%9999d.txt"},
        {"b%ld.txt", 5, "b%ld.txt"},      {"b%", 5, "b%"},
        {"50%%.txt", 5, "50%%.txt"},      {"b%-3d.txt", 5, "b5  .txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PovObjectSticks_cls::FormatPath(c.pattern, c.frame), c.path) << c.pattern;
}

TEST(StickFiles, AFileIsReadOncePerPath) {
    TestSupport::TempDir dir;
    StickTest::WriteBytes(dir.File("b007.txt"), "1 2\n");
    StickTest::WriteBytes(dir.File("b008.txt"), "5 6\n");
    PovObjectSticks_cls list;
    const wxString pattern = dir.WxFile("b%03d.txt");
    list.ReadListFromFile(pattern, 7);
    // The 10 serves as a marker: a list that is really read again sets the count back to -1, so a
    // surviving 10 shows that the second call left the list alone.
    list.mValidCount = 10;
    StickTest::WriteBytes(dir.File("b007.txt"), "3 4\n");
    list.ReadListFromFile(pattern, 7);
    EXPECT_EQ(Sticks(list), (std::vector<Stick>{{1, 2, 0, 1.0f}})) << "frame 7 again: not read again";
    EXPECT_EQ(list.mValidCount, 10);
    list.ReadListFromFile(pattern, 8);
    EXPECT_EQ(Sticks(list), (std::vector<Stick>{{5, 6, 0, 1.0f}}));
    EXPECT_EQ(list.mValidCount, -1) << "a new list is validated afresh";
    // Only the last path is remembered. Going from frame 7 to 8 and back therefore picks up the
    // text that was written to b007.txt in the meantime.
    list.ReadListFromFile(pattern, 7);
    EXPECT_EQ(Sticks(list), (std::vector<Stick>{{3, 4, 0, 1.0f}})) << "after another path: read again";
}

// A list is valid when its largest index is below the particle count: index 10 fails with ten
// particles (0 to 9) and passes with eleven. The same list is checked again for each snapshot
// without being read again.
TEST(StickList, ValidityFollowsTheSnapshotCount) {
    PovObjectSticks_cls list;
    list.ReadListFromText("0 10\n2 3\n");
    // A null snapshot counts as one with zero particles, so a list that has sticks is invalid.
    list.CheckValidity(nullptr);
    EXPECT_FALSE(list.mbValid);
    EXPECT_EQ(list.mValidCount, 0);
    auto ten = StickTest::MakeSnap(std::vector<StickTest::Particle>(10, {0, 0, 0}));
    auto eleven = StickTest::MakeSnap(std::vector<StickTest::Particle>(11, {0, 0, 0}));
    list.CheckValidity(ten.get());
    EXPECT_FALSE(list.mbValid) << "index 10 of 10 particles";
    list.CheckValidity(eleven.get());
    EXPECT_TRUE(list.mbValid);
    // The index is stored unsigned, so -1 becomes 4294967295, far above the eleven particles.
    list.ReadListFromText("-1 2\n");
    list.CheckValidity(eleven.get());
    EXPECT_FALSE(list.mbValid) << "a negative index names no particle";
    list.ClearList();
    // -1 is the count a newly read list carries, so the next call checks the empty list afresh
    // instead of keeping the false left by the list before.
    list.mValidCount = -1;
    list.CheckValidity(ten.get());
    EXPECT_TRUE(list.mbValid) << "an empty list is valid";
}

// A factor written as 1.0 equals the default of a line without one, so such a mix is still
// constant; 0.5 beside the default is not. The answer is also left in mbConstantFactor.
TEST(StickList, ConstantFactorAndImageOffsets) {
    PovObjectSticks_cls list;
    EXPECT_TRUE(list.IsConstantFactor()) << "empty";
    list.ReadListFromText("1 2\n3 4 0 1.0\n");
    EXPECT_TRUE(list.IsConstantFactor());
    list.ReadListFromText("1 2\n3 4 0 0.5\n");
    EXPECT_FALSE(list.IsConstantFactor());
    EXPECT_FALSE(list.mbConstantFactor);

    PeriodicBoundary_cls box(nullptr, "wxART_PERIODIC");  // vectors (10,0,0), (0,10,0), (0,0,10)
    list.SetPPeriodicBoundary(&box);
    // Each bit of the code adds one base vector: bit 0 the first, bit 1 the second, bit 2 the
    // third. Code 5 is 4 + 1 and gives (10, 0, 10).
    const float rows[8][3] = {{0, 0, 0},   {10, 0, 0},  {0, 10, 0},  {10, 10, 0},
                              {0, 0, 10},  {10, 0, 10}, {0, 10, 10}, {10, 10, 10}};
    for (int c = 0; c < 8; ++c)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(list.mAImageShift[c][k], rows[c][k]) << c << " " << k;
    // The periodic size multiplies its base vector, so two cells along the first axis give 2 x 10
    // = 20 in each code with bit 0 set. The boundary is set again after the change, before the
    // offsets are read.
    box.mPeriodicSize.mValue[0] = 2;
    list.SetPPeriodicBoundary(&box);
    EXPECT_EQ(list.mAImageShift[1][0], 20);
    EXPECT_EQ(list.mAImageShift[7][0], 20);
    EXPECT_EQ(list.mAImageShift[7][1], 10);
    EXPECT_EQ(list.mAImageShift[7][2], 10);
}

}  // namespace
