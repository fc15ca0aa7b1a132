// Cursor-based number parsers on text buffers.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "CONFITEM/DecimalCommaLocale.h"
#include "app/clsAsciiReader.h"

namespace {

// A writable copy of text with its terminating zero; the cursor functions
// take char*.
struct Buffer {
    // The string range carries no terminator, so the zero is appended by hand; bytes.size() is
    // therefore the text length plus one.
    explicit Buffer(const std::string& text) : bytes(text.begin(), text.end()) { bytes.push_back('\0'); }
    char* data() { return bytes.data(); }
    std::vector<char> bytes;
};

struct FloatCase {
    const char* text;
    char delimiter;
    float value;
    long cursor;  // offset of the cursor afterwards
};

// The cursor column counts characters from the start of the text: in "  -12.250," two blanks and
// seven characters put the comma at 9. Where the number ends early, as at the "e" of "1.5e3,", the
// cursor still runs on to the delimiter at 5.
const FloatCase kFloatCases[] = {
    {"  -12.250,", ',', -12.25f, 9},
    {"3.x,", ',', 3.0f, 3},          // "." without digits ends the number
    {"abc,", ',', 0.0f, 3},
    {",5", ',', 0.0f, 0},            // on the delimiter: no move, nothing read
    {"  5 6", ' ', 5.0f, 0},         // on a blank delimiter: the number after it
    {".5,", ',', 0.5f, 2},
    {"-.5,", ',', -0.5f, 3},
    {"+7,", ',', 7.0f, 2},
    {"1.5e3,", ',', 1.5f, 5},        // no exponent
    {"\t5,", ',', 0.0f, 2},          // tabs are not blanks
    {"12.5 junk,", ',', 12.5f, 9},
    {"1,000.5,", ',', 1.0f, 1},
    {"-0.000125>", '>', -0.000125f, 9},
    {"42\n", '\n', 42.0f, 2},
    {"7", ',', 7.0f, 1},             // the search stops at the terminating zero
    {"", ',', 0.0f, 0},
    // more digits than 32 bits hold: the digits from the first that would
    // overflow on are dropped
    {"3.14159265358979,", ',', 3.14159265f, 16},
    {"0.2147483647,", ',', 0.2147483647f, 12},
    {"2147483647,", ',', 2147483647.0f, 10},
    {"123456789012,", ',', 1234567890.0f, 12},
    {"-99999999999.5,", ',', -999999999.0f, 14},
};

class ReadFloatCases : public ::testing::TestWithParam<FloatCase> {};

// gtest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// FloatCase; failures then show the text instead of raw bytes.
void PrintTo(const FloatCase& c, std::ostream* os) { *os << '"' << c.text << "\" delimiter '" << c.delimiter << "'"; }

}  // namespace

TEST_P(ReadFloatCases, ValueAndCursor) {
    const FloatCase& c = GetParam();
    Buffer buffer(c.text);
    char* cursor = buffer.data();
    // This comparison tolerates 4 units in the last place, because a value put together from
    // decimal digits need not round exactly like the literal.
    EXPECT_FLOAT_EQ(AsciiReader_cls::ReadFloat(&cursor, c.delimiter), c.value);
    EXPECT_EQ(cursor - buffer.data(), c.cursor);
    // The plain-string parser follows the same grammar.
    EXPECT_FLOAT_EQ(AsciiReader_cls::fast_atof32(c.text), c.value);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadFloatCases, ::testing::ValuesIn(kFloatCases));

// Integers follow the same cursor rule. "12.7," gives 12 and the cursor passes over ".7" to the
// comma at 4. "2147483648," gives 214748364, because its last digit would exceed INT_MAX and is
// dropped, while the cursor still reaches 10.
TEST(AsciiReader, ReadIntValueAndCursor) {
    const struct {
        const char* text;
        char delimiter;
        int32_t value;
        long cursor;
    } cases[] = {
        {"12/34/56", '/', 12, 2},
        {"-42 x", ' ', -42, 3},
        {"  +8,", ',', 8, 4},
        {"12.7,", ',', 12, 4},
        {"x9,", ',', 0, 2},
        {"/3", '/', 0, 0},
        {"  3 4", ' ', 3, 0},
        {"2147483647,", ',', INT_MAX, 10},
        {"-2147483647,", ',', -INT_MAX, 11},
        {"2147483648,", ',', 214748364, 10},
        {"99999999999,", ',', 999999999, 11},
        {"17", ',', 17, 2},
    };
    for (const auto& c : cases) {
        Buffer buffer(c.text);
        char* cursor = buffer.data();
        EXPECT_EQ(AsciiReader_cls::ReadInt(&cursor, c.delimiter), c.value) << c.text;
        EXPECT_EQ(cursor - buffer.data(), c.cursor) << c.text;
        // No delimiter is passed here, so the parser has to stop by itself at the first character
        // that cannot belong to the number.
        EXPECT_EQ(AsciiReader_cls::fast_atoi(c.text), c.value) << c.text;
    }
}

// The text up to the delimiter must match exactly: a blank on either side, a capital or a leading
// zero makes the value false. The cursor ends on the newline whatever the value.
TEST(AsciiReader, ReadBoolTakesOnlyOnAndOne) {
    const struct {
        const char* line;
        bool value;
    } cases[] = {
        {"on\n", true}, {"1\n", true},  {"off\n", false}, {"0\n", false},  {"\n", false},
        {" 1\n", false}, {"On\n", false}, {"yes\n", false}, {"01\n", false}, {"1 \n", false},
        {"onx\n", false},
    };
    for (const auto& c : cases) {
        Buffer buffer(c.line);
        char* cursor = buffer.data();
        EXPECT_EQ(AsciiReader_cls::ReadBool(&cursor, '\n'), c.value) << '"' << c.line << '"';
        EXPECT_EQ(*cursor, '\n') << c.line;
        // Each line ends in its only newline, so the expected offset is the length less one, for
        // example 2 for "on\n".
        EXPECT_EQ(cursor - buffer.data(), static_cast<long>(std::string(c.line).size()) - 1);
    }
}

TEST(AsciiReader, WalksAVectorList) {
    // "<x,y,z>" groups as the mesh files hold them, read the way their reader does.
    Buffer buffer("<1.5,-2, 3.25> , < 0,.5,-7>");
    char* cursor = buffer.data();
    // Points at the terminating zero, which bytes.size() includes, so the search covers just the
    // text.
    char* const end = buffer.data() + buffer.bytes.size() - 1;
    std::vector<float> values;
    // SearchChar leaves the cursor on "<" and each ReadFloat leaves it on its delimiter, hence the
    // single steps in between. Without the step after the first comma, the second read would start
    // on its own delimiter and give 0 without moving, as in the ",5" row above.
    while (AsciiReader_cls::SearchChar(&cursor, '<', end)) {
        ++cursor;
        values.push_back(AsciiReader_cls::ReadFloat(&cursor, ','));
        ++cursor;
        values.push_back(AsciiReader_cls::ReadFloat(&cursor, ','));
        ++cursor;
        values.push_back(AsciiReader_cls::ReadFloat(&cursor, '>'));
    }
    EXPECT_EQ(cursor, nullptr);
    EXPECT_EQ(values, (std::vector<float>{1.5f, -2.0f, 3.25f, 0.0f, 0.5f, -7.0f}));
}

TEST(AsciiReader, SearchChar) {
    Buffer buffer("ab,cd");
    char* const end = buffer.data() + 5;
    char* cursor = buffer.data();
    EXPECT_TRUE(AsciiReader_cls::SearchChar(&cursor, 'a', end));  // its own position first
    EXPECT_EQ(cursor, buffer.data());
    EXPECT_TRUE(AsciiReader_cls::SearchChar(&cursor, ',', end));
    EXPECT_EQ(cursor, buffer.data() + 2);
    EXPECT_FALSE(AsciiReader_cls::SearchChar(&cursor, 'x', end));
    // A failed search sets the cursor to null, so it must be pointed into the buffer again before
    // the next call.
    EXPECT_EQ(cursor, nullptr);
    // The end is exclusive.
    cursor = buffer.data();
    // The "d" stands at index 4, exactly where this range ends, so it is not found.
    EXPECT_FALSE(AsciiReader_cls::SearchChar(&cursor, 'd', buffer.data() + 4));
    EXPECT_EQ(cursor, nullptr);
    // An empty range, with cursor and end equal, counts as a failed search too.
    cursor = end;
    EXPECT_FALSE(AsciiReader_cls::SearchChar(&cursor, 'a', end));
    EXPECT_EQ(cursor, nullptr);
}

// The arguments are the text, the character to stop at and the character wanted. The search ends
// at the stop character or the zero byte, whichever comes first.
TEST(AsciiReader, IsCharExist) {
    EXPECT_TRUE(AsciiReader_cls::IsCharExist("abc,def", ',', 'b'));
    EXPECT_FALSE(AsciiReader_cls::IsCharExist("abc,def", ',', 'e'));  // after the stop
    EXPECT_FALSE(AsciiReader_cls::IsCharExist(",abc", ',', 'a'));
    EXPECT_FALSE(AsciiReader_cls::IsCharExist("abc", ',', 'x'));       // ends at the zero byte
    EXPECT_TRUE(AsciiReader_cls::IsCharExist("v 1/2/3\nf", '\n', '/'));
}

// The result is -1 for a minus and 0 otherwise, even for an explicit plus. The rest pointer passes
// leading blanks and at most one sign: "  -5" leaves it at offset 3, and "--5" keeps its second
// minus.
TEST(AsciiReader, SpaceSign) {
    const struct {
        const char* text;
        int sign;
        long rest;
    } cases[] = {
        {"  -5", -1, 3}, {"+5", 0, 1}, {"5", 0, 0}, {"- 5", -1, 1}, {"\t-5", 0, 0}, {"--5", -1, 1},
    };
    for (const auto& c : cases) {
        const char* rest = nullptr;
        EXPECT_EQ(AsciiReader_cls::_space_sign(c.text, &rest), c.sign) << c.text;
        EXPECT_EQ(rest - c.text, c.rest) << c.text;
    }
}

// Under such a locale strtod would take "1,5" as one and a half and stop "-2.75" at the point.
// These parsers must keep the point as separator, so "1,5" gives 1.
TEST(AsciiReader, DecimalPointWhateverTheLocale) {
    kestrune_test::ScopedGlobalDecimalComma comma;
    if (!comma.Active())
        GTEST_SKIP() << "no decimal-comma locale on this machine";
    Buffer buffer("-2.75 1,5\n");
    char* cursor = buffer.data();
    EXPECT_FLOAT_EQ(AsciiReader_cls::ReadFloat(&cursor, ' '), -2.75f);
    ++cursor;
    EXPECT_FLOAT_EQ(AsciiReader_cls::ReadFloat(&cursor, '\n'), 1.0f);
    EXPECT_FLOAT_EQ(AsciiReader_cls::fast_atof32("0.125"), 0.125f);
}
