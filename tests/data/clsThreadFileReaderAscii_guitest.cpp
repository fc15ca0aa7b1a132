// The parallel text body parser: values as a formatted scan of the layout's
// format gives them (the C library's sscanf is the reference), the line
// distribution over the parsers (a line without a type has type 0, whatever
// the number of parsers), short texts, saturation, progress, and the body
// reader.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CONFITEM/DecimalCommaLocale.h"
#include "data/DataTestSupport.h"
#include "app/clsPreference.h"
#include "data/clsGrammerBase.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsThreadFileReader.h"
#include "data/clsThreadFileReaderAscii.h"

namespace {

using G = GrammerBase_cls;
const std::vector<int> kDefault = {G::BODY_XYZ, G::BODY_V,    G::BODY_RADIUS,
                                   G::BODY_ID,  G::BODY_TYPE, G::BODY_VALUE1};
constexpr float kSentinel = -777.0f;
constexpr int kSentinelInt = -777;

// Destination arrays of n particles, filled with sentinels.
struct Arrays {
    explicit Arrays(int n)
        : xyz(3 * n, kSentinel), v(3 * n, kSentinel), radius(n, kSentinel), value1(n, kSentinel),
          id(n, kSentinelInt), type(n, 99) {}
    BasicDataPointers_cls Pointers(bool withID = true) {
        return BasicDataPointers_cls(xyz.data(), v.data(), nullptr, nullptr, radius.data(), nullptr,
                                     value1.data(), nullptr, type.data(),
                                     withID ? id.data() : nullptr);
    }
    std::vector<float> xyz, v, radius, value1;
    std::vector<int> id;
    std::vector<unsigned char> type;
};

void Parse(const std::string& text, int count, const std::vector<int>& body, int threads,
           Arrays& out, int headerLines = 0, AsciiParseReport_str* report = nullptr) {
    ThreadAsciiReader_cls::ParseText(-1, text, count, headerLines, threads, body,
                                     G::IsDefaultBody(body), out.Pointers(), report);
}

// What sscanf with the layout's format leaves in particle 0 of fresh
// arrays, walking the same conversions in the same order.
Arrays ScanReference(const std::vector<int>& body, const std::string& line) {
    Arrays ref(1);
    union Slot {
        float f;
        int i;
    } slot[18];
    for (Slot& s : slot) s.f = kSentinel;
    const std::string format(G::GetStrScanFormat(body).mb_str());
    void* p[18];
    for (int k = 0; k < 18; ++k) p[k] = &slot[k];
    const int got = std::sscanf(line.c_str(), format.c_str(), p[0], p[1], p[2], p[3], p[4], p[5],
                                p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15],
                                p[16], p[17]);
    int k = 0;
    int type = 0;
    auto take = [&](auto* dest) {
        if (k < got) std::memcpy(dest, &slot[k], sizeof(*dest));
        ++k;
    };
    float scratch;
    for (int code : body) {
        switch (code) {
        case G::BODY_XYZ: for (int c = 0; c < 3; ++c) take(&ref.xyz[c]); break;
        case G::BODY_V: for (int c = 0; c < 3; ++c) take(&ref.v[c]); break;
        case G::BODY_DUMMY: take(&scratch); break;
        case G::BODY_DUMMY3: for (int c = 0; c < 3; ++c) take(&scratch); break;
        case G::BODY_DUMMY10: for (int c = 0; c < 10; ++c) take(&scratch); break;
        case G::BODY_RADIUS: take(&ref.radius[0]); break;
        case G::BODY_ID: take(&ref.id[0]); break;
        case G::BODY_TYPE: take(&type); break;
        case G::BODY_VALUE1: take(&ref.value1[0]); break;
        default: break;
        }
    }
    ref.type[0] = G::TypeFromInt(type);
    return ref;
}

void ExpectSameFloats(const std::vector<float>& got, const std::vector<float>& want,
                      const std::string& what) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); ++k) {
        if (std::isnan(want[k])) {
            EXPECT_TRUE(std::isnan(got[k])) << what << " [" << k << "]";
        } else {
            // Bit for bit, so that -0 and 0 differ.
            EXPECT_EQ(std::memcmp(&got[k], &want[k], sizeof(float)), 0)
                << what << " [" << k << "]: " << got[k] << " instead of " << want[k];
        }
    }
}

struct ScanCase {
    std::vector<int> body;
    std::string line;
};

class AsciiScanTest : public ::testing::TestWithParam<ScanCase> {};

// Every layout size (3, padded 6, 12 and 18, the default) and number forms
// that a scan reads in a particular way, compared with sscanf.
TEST_P(AsciiScanTest, MatchesFormattedScan) {
    const ScanCase& c = GetParam();
    Arrays got(1);
    Parse(c.line + "\n", 1, c.body, 1, got);
    const Arrays want = ScanReference(c.body, c.line);
    const std::string what = "line \"" + c.line + "\"";
    ExpectSameFloats(got.xyz, want.xyz, what + " xyz");
    ExpectSameFloats(got.v, want.v, what + " v");
    ExpectSameFloats(got.radius, want.radius, what + " radius");
    ExpectSameFloats(got.value1, want.value1, what + " value1");
    EXPECT_EQ(got.id[0], want.id[0]) << what;
    EXPECT_EQ(got.type[0], want.type[0]) << what;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AsciiScanTest,
    ::testing::Values(
        ScanCase{kDefault, "1 2 3 0 0 0 0.5 17 2 9.5"},
        ScanCase{kDefault, "\t1.5e3  -2.25E-2 +3 .5 5. -0 1e-40 -17 7 3.4028235e38 extra 99"},
        ScanCase{kDefault, "1 2 3 4 5 6 7 8 -1 1e39"},
        ScanCase{kDefault, "1e-46 inf -Infinity nan 0x1.8p1 -0X10 1 2 3 4\r"},
        ScanCase{kDefault, "1 2 3 4 5 6 7 8.9 2 4"},  // "%d" stops at the point
        ScanCase{kDefault, "1 2 3 4 5 6 7 8 2"},      // one value short
        ScanCase{kDefault, "1 2 abc 4 5 6 7 8 2 4"},  // stops at the first non-number
        ScanCase{kDefault, "1,5 2 3"},
        ScanCase{kDefault, "+-1 2 3"},
        ScanCase{kDefault, "1e 2 3e+ 4 5 6 7 8 2 4"},
        ScanCase{kDefault, "1e5e 2 2.e 3E-1E 5 6 7 8 2 4"},
        ScanCase{kDefault, ""},
        ScanCase{{G::BODY_XYZ}, "1 2 3"},
        ScanCase{{G::BODY_XYZ, G::BODY_VALUE1}, "1 2 3 4"},
        ScanCase{{G::BODY_XYZ, 9, G::BODY_TYPE, 13, G::BODY_RADIUS}, "1 2 3 7 0.25"},
        ScanCase{{G::BODY_XYZ, G::BODY_V, G::BODY_DUMMY3, G::BODY_RADIUS},
                 "1 2 3 4 5 6 7 8 9 10 11 12"},
        ScanCase{{G::BODY_XYZ, G::BODY_V, G::BODY_DUMMY10},
                 "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"},
        ScanCase{{G::BODY_DUMMY, G::BODY_ID, G::BODY_XYZ, G::BODY_TYPE, G::BODY_DUMMY10,
                  G::BODY_VALUE1},
                 "9 -4 1 2 3 2 1 1 1 1 1 1 1 1 1 1 6.5"}));

TEST(AsciiParserTest, ParsesThroughANulByteNoFurther) {
    Arrays got(1);
    const std::string line("1 2 3 4 5 6 7 8 2 4", 19);
    std::string text = line;
    text[6] = '\0';  // "1 2 3 " then a zero byte
    Parse(text, 1, kDefault, 1, got);
    EXPECT_EQ(got.xyz, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(got.v[0], kSentinel);
}

TEST(AsciiParserTest, IntegersSaturateAndTypesKeepTheirLowByte) {
    const std::vector<int> body = {G::BODY_XYZ, G::BODY_ID, G::BODY_TYPE};
    Arrays got(5);
    Parse("0 0 0 99999999999 7\n"
          "0 0 0 -99999999999 -1\n"
          "0 0 0 +12 256\n"
          "0 0 0 2147483647 3\n"
          "0 0 0 -2147483648 +1\n",
          5, body, 2, got);
    EXPECT_EQ(got.id, (std::vector<int>{INT_MAX, INT_MIN, 12, INT_MAX, INT_MIN}));
    EXPECT_EQ(got.type, (std::vector<unsigned char>{3, 3, 0, 3, 1}));
}

class AsciiTypeTest : public ::testing::TestWithParam<int> {};

// Line i goes to parser i % n; a line without a type has type 0 with any
// number of parsers. Lines 4, 5, 8 and 9 have none; line 9 has no number at
// all.
TEST_P(AsciiTypeTest, LinesGoRoundRobinAndLinesWithoutTypeHaveTypeZero) {
    const std::vector<int> body = {G::BODY_XYZ, G::BODY_TYPE};
    const std::string text =
        "0 0 0 1\n1 1 1 2\n2 2 2 3\n3 3 3 1\n4 4 4\n5 5 5 x\n6 6 6 2\n7 7 7 3\n8 8 8\nnone\n";
    Arrays got(10);
    AsciiParseReport_str report;
    Parse(text, 10, body, GetParam(), got, 0, &report);
    EXPECT_EQ(got.type, (std::vector<unsigned char>{1, 2, 3, 1, 0, 0, 2, 3, 0, 0}));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(got.xyz[3 * i], static_cast<float>(i));
    EXPECT_EQ(got.xyz[27], kSentinel);  // values a line does not hold stay
    EXPECT_EQ(got.radius[9], kSentinel);
    EXPECT_EQ(report.mLinesFound.load(), 10);
    // Lines 4, 5 and 8 are short; line 9 is no particle line.
    EXPECT_EQ(report.mShortLines.load(), 3);
    EXPECT_EQ(report.mFirstShortLine.load(), 4);
    EXPECT_EQ(report.mBadLines.load(), 1);
    EXPECT_EQ(report.mFirstBadLine.load(), 9);
}

INSTANTIATE_TEST_SUITE_P(Threads, AsciiTypeTest, ::testing::Values(1, 3, 4));

// Parser k of n converts lines k, k + n, ...: the result equals one parser
// reading only those lines, and so one parser reading them all.
TEST(AsciiParserTest, EachParserActsAsIfItReadOnlyItsOwnLines) {
    const std::vector<int> body = {G::BODY_XYZ, G::BODY_TYPE, G::BODY_VALUE1};
    const int count = 211;
    std::vector<std::string> lines;
    unsigned state = 7;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        const unsigned r = (state >> 16) % 10;
        std::string line = std::to_string(i) + " 0 0";
        if (r > 2) line += " " + std::to_string(r % 5);  // else no type
        if (r > 5) line += " " + std::to_string(i) + ".5";
        lines.push_back(line);
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    for (int threads : {2, 3, 4, 7}) {
        Arrays got(count);
        Parse(text, count, body, threads, got);
        for (int k = 0; k < threads; ++k) {
            std::string own;
            int n = 0;
            for (int i = k; i < count; i += threads, ++n) own += lines[i] + "\n";
            Arrays want(n);
            Parse(own, n, body, 1, want);
            for (int m = 0; m < n; ++m) {
                const int i = k + m * threads;
                ASSERT_EQ(got.type[i], want.type[m]) << threads << " parsers, line " << i;
                ASSERT_EQ(got.xyz[3 * i], want.xyz[3 * m]) << threads << " parsers, line " << i;
                ASSERT_EQ(got.value1[i], want.value1[m]) << threads << " parsers, line " << i;
            }
        }
    }
}

// A layout of more values than the fixed parsers take is read whole.
TEST(AsciiParserTest, LayoutBeyondEighteenValuesIsReadWhole) {
    const std::vector<int> body = {G::BODY_DUMMY10, G::BODY_DUMMY10, G::BODY_XYZ};
    std::string line;
    for (int k = 0; k < 20; ++k) line += "9 ";
    line += "1 2 3\n";
    Arrays got(1);
    Parse(line, 1, body, 1, got);
    EXPECT_EQ(got.xyz, (std::vector<float>{1, 2, 3}));
}

// Header list 3 0 1 (five lines); 6 of 10 particle lines, the last without
// a line feed: the rest become zero particles with the ID of their index.
TEST(AsciiParserTest, ShortTextLeavesZeroParticlesWithIndexIDs) {
    const std::vector<int> head = {G::HEAD_DUMMY3, G::HEAD_TIME, G::HEAD_NUMBER};
    std::string text = "d\nd\nd\n1.5\n10\n";
    for (int i = 0; i < 6; ++i)
        text += std::to_string(i) + " 0 0 0 0 0 1 " + std::to_string(100 + i) + " 2 5" +
                (i < 5 ? "\n" : "");
    for (int threads : {1, 4}) {
        Arrays got(10);
        AsciiParseReport_str report;
        Parse(text, 10, kDefault, threads, got, G::GetHeaderLine(head), &report);
        EXPECT_EQ(report.mLinesFound.load(), 6);
        for (int i = 0; i < 10; ++i) {
            const bool there = i < 6;
            EXPECT_EQ(got.xyz[3 * i], there ? i : 0.0f) << i;
            EXPECT_EQ(got.v[3 * i + 2], 0.0f) << i;
            EXPECT_EQ(got.radius[i], there ? 1.0f : 0.0f) << i;
            EXPECT_EQ(got.id[i], there ? 100 + i : i) << i;
            EXPECT_EQ(got.type[i], there ? 2 : 0) << i;
            EXPECT_EQ(got.value1[i], there ? 5.0f : 0.0f) << i;
        }
    }
    Arrays none(3);
    AsciiParseReport_str report;
    Parse("", 3, {G::BODY_XYZ}, 4, none, 2, &report);
    EXPECT_EQ(report.mLinesFound.load(), 0);
    EXPECT_EQ(none.id, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(none.xyz, std::vector<float>(9, 0.0f));
}

TEST(AsciiParserTest, ArraysOfAbsentItemsAreNeverWritten) {
    Arrays got(2);
    ThreadAsciiReader_cls::ParseText(-1, "1 2 3 4 5 6 7 8 2 4\n", 2, 0, 2, kDefault, true,
                                     got.Pointers(false), nullptr);
    EXPECT_EQ(got.id, (std::vector<int>{kSentinelInt, kSentinelInt}));
    EXPECT_EQ(got.value1[0], 4.0f);
}

// Parser 0 publishes 100 x i / count every 50,000 lines: 0, 41 and 83 for
// 120,000 lines.
TEST(AsciiParserTest, ParserZeroPublishesProgress) {
    const int n = 120000;
    std::string text;
    text.reserve(static_cast<size_t>(n) * 6);
    for (int i = 0; i < n; ++i) text += "1 2 3\n";
    Arrays got(n);
    GAThreadReaderPercentage[2].store(-1);
    ThreadAsciiReader_cls::ParseText(2, text, n, 0, 4, {G::BODY_XYZ}, false, got.Pointers(),
                                     nullptr);
    EXPECT_EQ(GAThreadReaderPercentage[2].load(), 83);
    GAThreadReaderPercentage[2].store(100);
    EXPECT_EQ(got.xyz[3 * (n - 1) + 2], 3.0f);
}

TEST(AsciiParserTest, ProgressStepIsAMultipleOfTheThreadCount) {
    EXPECT_EQ(ThreadAsciiReader_cls::ProgressStep(2000000, 4), 50000);
    EXPECT_EQ(ThreadAsciiReader_cls::ProgressStep(2000001, 4), 100000);
    EXPECT_EQ(ThreadAsciiReader_cls::ProgressStep(1000, 3), 49998);
    EXPECT_EQ(ThreadAsciiReader_cls::ProgressStep(1000, 0), 50000);
}

TEST(AsciiParserTest, FormatFollowsTheLayoutAndIsPaddedWithFillers) {
    ThreadAsciiReader_cls parser;
    float xyz[3];
    float value1;
    parser.mpXYZ = xyz;
    parser.mpValue1 = &value1;
    parser.mVGrammerBody = {G::BODY_XYZ, 9, G::BODY_VALUE1};
    std::string format;
    std::vector<void*> dest;
    std::vector<int> stride;
    parser.BuildFormat(parser.mVGrammerBody, format, dest, stride);
    EXPECT_EQ(format, "%f %f %f  %f");
    EXPECT_EQ(dest, (std::vector<void*>{&xyz[0], &xyz[1], &xyz[2], &value1}));
    EXPECT_EQ(stride, (std::vector<int>{12, 12, 12, 4}));
    float scratch = 0.0f;
    ThreadAsciiReader_cls::FillByDummy(format, dest, stride, 6, &scratch);
    EXPECT_EQ(format, "%f %f %f  %f %f %f");
    EXPECT_EQ(dest.back(), &scratch);
    EXPECT_EQ(stride, (std::vector<int>{12, 12, 12, 4, 0, 0}));
}

// The process locale's decimal comma changes nothing.
TEST(AsciiParserTest, NumbersIgnoreTheProcessLocale) {
    Arrays got(1);
    {
        const kestrune_test::ScopedGlobalDecimalComma comma;
        if (!comma.Active()) GTEST_SKIP() << "no decimal-comma locale";
        Parse("1.5 0x1.8p1 1e39\n", 1, {G::BODY_XYZ}, 2, got);
    }
    EXPECT_EQ(got.xyz, (std::vector<float>{1.5f, 3.0f, INFINITY}));
}

// ---- the body reader on a real file

struct ReaderFixture {
    explicit ReaderFixture(int n) : arrays(n), reader(new ThreadFileReader_cls()) {
        reader->mPNum = n;
        const BasicDataPointers_cls d = arrays.Pointers();
        reader->mpXYZ = d.mpXYZ;
        reader->mpV = d.mpV;
        reader->mpRadius = d.mpRadius;
        reader->mpValue1 = d.mpValue1;
        reader->mpType = d.mpType;
        reader->mpID = d.mpID;
    }
    void Read(const wxString& path, const std::vector<int>& head, const std::vector<int>& body) {
        reader->mFilename = path;
        reader->mVGrammerBody = body;
        reader->mbDefaultFormat = G::IsDefaultBody(body);
        reader->mHeaderLine = G::GetHeaderLine(head);
        reader->ReadAsciiBody();
    }
    Arrays arrays;
    std::unique_ptr<ThreadFileReader_cls> reader;
};

// Header skipped, the modifiers applied.
TEST(AsciiBodyReaderTest, ReadsTheFileAndAppliesModifiers) {
    DataTest::TempDir dir;
    DataTest::WriteText(dir.File("a.txt"),
                        "2.5\n3\n1 2 3 0.5 0 0 0.25 7 1 10\n4 5 6 0 0 0 1 8 9 20\n7 8 9 0 0 0 1 9 2 30\n");
    ReaderFixture f(3);
    f.reader->mbScale = true;
    f.reader->mScale = 2.0f;
    f.Read(dir.WxFile("a.txt"), {G::HEAD_TIME, G::HEAD_NUMBER}, kDefault);
    EXPECT_FALSE(f.reader->HasFailed());
    EXPECT_EQ(f.arrays.xyz, (std::vector<float>{2, 4, 6, 8, 10, 12, 14, 16, 18}));
    EXPECT_EQ(f.arrays.v[0], 1.0f);
    EXPECT_EQ(f.arrays.radius, (std::vector<float>{0.5f, 2, 2}));
    EXPECT_EQ(f.arrays.id, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(f.arrays.type, (std::vector<unsigned char>{1, 3, 2}));
    EXPECT_EQ(f.arrays.value1, (std::vector<float>{10, 20, 30}));
}

// A text with a line anywhere that does not start with a number, or a zero
// byte in its lines, fails with the file line named on standard output
// after "Read Main Fails!!" (and in the box the reader's end posts, without
// it), whatever the number of parsers. Lines with other values than the
// layout's, and a text that ends before its count, are read.
TEST(AsciiBodyReaderTest, ALineThatIsNoParticleLineFailsNamingTheLine) {
    DataTest::TempDir dir;
    const int n = 40;
    auto body = [&](int bad, const std::string& with) {
        std::string text = "0.5\n" + std::to_string(n) + "\n";
        for (int i = 0; i < n; ++i) text += (i == bad ? with : std::to_string(i) + " 1 2") + "\n";
        return text;
    };
    std::string shortText = "0.5\n" + std::to_string(n) + "\n";
    for (int i = 0; i < 25; ++i) shortText += "1 2 3\n";
    const struct {
        const char* what;
        std::string text;
        const char* named;  // on standard output; null: read
    } cases[] = {
        {"good", body(-1, ""), nullptr},
        {"words at particle 33", body(33, "x y z"), "Line 36 of this file does not start with a number."},
        {"a comment line at particle 3", body(3, "# 1 2 3"), "Line 6 "},
        {"an empty line at particle 17", body(17, ""), "Line 20 "},
        {"a zero byte at particle 30", body(30, std::string("1 2\0 3", 6)), "This file is not a text file."},
        {"a zero byte in the header", std::string("0.5\0\n40\n", 8) + body(-1, "").substr(7), "not a text file"},
        {"a zero byte after the particles", body(-1, "") + std::string("\0", 1), nullptr},
        {"a NaN at particle 20", body(20, "1 nan 2"), nullptr},
        {"an overflow at the last particle", body(n - 1, "1 2 1e39"), nullptr},
        {"a comma at particle 30", body(30, "1,2,3"), nullptr},
        {"a word after the values", body(5, "1 2 3 H"), nullptr},
        {"a word among them", body(5, "1 2 H"), nullptr},
        {"values beyond the layout", body(5, "1 2 3 4 5"), nullptr},
        {"fewer lines than the count", shortText, nullptr},
    };
    const int saved = GThreadNumberReadAscii;
    for (const auto& c : cases) {
        for (const int parsers : {1, 4}) {
            SCOPED_TRACE(std::string(c.what) + ", parsers " + std::to_string(parsers));
            GThreadNumberReadAscii = parsers;
            DataTest::WriteText(dir.File("g.txt"), c.text);
            ReaderFixture f(n);
            testing::internal::CaptureStdout();
            f.Read(dir.WxFile("g.txt"), {G::HEAD_TIME, G::HEAD_NUMBER}, {G::BODY_XYZ});
            const std::string out = testing::internal::GetCapturedStdout();
            EXPECT_EQ(f.reader->HasFailed(), c.named != nullptr) << out;
            if (c.named != nullptr) {
                EXPECT_NE(out.find(std::string("Read Main Fails!! ")), std::string::npos) << out;
                EXPECT_NE(out.find(c.named), std::string::npos) << out;
                EXPECT_NE(f.reader->GetFailure().find(c.named), wxString::npos) << f.reader->GetFailure();
                EXPECT_EQ(f.reader->GetFailure().find("Read Main Fails"), wxString::npos) << f.reader->GetFailure();
            }
        }
    }
    GThreadNumberReadAscii = saved;
}

// What the parsers report as garbage: a line that does not start with a
// number. A line whose values end early, at its end or at a word, is short,
// not garbage (the fields it has are filled); words beyond the layout are
// ignored, and values that are no finite numbers are values.
TEST(AsciiParserTest, ReportsTheFirstLineOfGarbageWhicheverParserReadsIt) {
    const struct {
        std::vector<std::string> lines;
        int bad, first;
    } cases[] = {
        {{"1 2 3", "4 5 6", "7 8 9", "1 1 1", "2 2 2", "3 3 3"}, 0, -1},
        {{"1 2 3", "4 5 6", "7 8 9", "a b c", "2 2 2", "3 3 3"}, 1, 3},
        {{"1 2 3", "1 2 x", "7 8 9", "1 1 1", "nan 0 0", "3 3 3"}, 0, -1},
        {{"1 2 3", "x 2 3", "7 8 9", "1 1 1", "2 2 2", "# 3 3 3"}, 2, 1},
        {{"1 2 3", "4 5 6", "1 2", "1 1 1", "2 2 2", "3 3 3"}, 0, -1},
        {{"1 2 3", "4 5 6", "7 8 9", "", "2 2 2", "3 3 3"}, 1, 3},
        {{"1 2 3 junk", "4 5 6", "7 8 9", "1 1 1", "2 2 2", "1e39 0 0"}, 0, -1},
        {{"1 2, 3", "4 5 6", "7 8 9", "1 1 1", "2 2 2", "3 3 3"}, 0, -1},
    };
    for (const auto& c : cases) {
        std::string text;
        for (const std::string& line : c.lines) text += line + "\n";
        for (const int threads : {1, 3, 4}) {
            Arrays got(6);
            AsciiParseReport_str report;
            Parse(text, 6, {G::BODY_XYZ}, threads, got, 0, &report);
            EXPECT_EQ(report.mBadLines.load(), c.bad) << text << threads;
            EXPECT_EQ(report.mFirstBadLine.load(), c.first) << text << threads;
            EXPECT_EQ(report.mLinesFound.load(), 6) << text << threads;
        }
    }
}

// Items the layout lacks are 0 (IDs the index), whatever the memory held.
TEST(AsciiBodyReaderTest, ItemsOutsideTheLayoutAreCleared) {
    DataTest::TempDir dir;
    DataTest::WriteText(dir.File("b.txt"), "x\nx\nx\n1\n2\n1 2 3\n4 5 6 junk\n");
    ReaderFixture f(2);
    f.Read(dir.WxFile("b.txt"), {G::HEAD_DUMMY3, G::HEAD_TIME, G::HEAD_NUMBER}, {G::BODY_XYZ});
    EXPECT_EQ(f.arrays.xyz, (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(f.arrays.v, std::vector<float>(6, 0.0f));
    EXPECT_EQ(f.arrays.radius, std::vector<float>(2, 0.0f));
    EXPECT_EQ(f.arrays.value1, std::vector<float>(2, 0.0f));
    EXPECT_EQ(f.arrays.id, (std::vector<int>{0, 1}));
    EXPECT_EQ(f.arrays.type, (std::vector<unsigned char>{0, 0}));
}

// A line with fewer values than the layout: what it does not give is 0 and
// its ID the index, with one parser as with four.
TEST(AsciiBodyReaderTest, ValuesALineDoesNotGiveAreZeroAndTheIDTheIndex) {
    DataTest::TempDir dir;
    DataTest::WriteText(dir.File("s.txt"), "0\n3\n1 2 3 1 1 1 0.5 70 2 9\n4 5 6 0 0 0 0.5 71 1\n7 8 9\n");
    const int saved = GThreadNumberReadAscii;
    for (const int parsers : {1, 4}) {
        GThreadNumberReadAscii = parsers;
        ReaderFixture f(3);
        f.Read(dir.WxFile("s.txt"), {G::HEAD_TIME, G::HEAD_NUMBER}, kDefault);
        EXPECT_EQ(f.arrays.id, (std::vector<int>{70, 71, 2})) << parsers;
        EXPECT_EQ(f.arrays.type, (std::vector<unsigned char>{2, 1, 0})) << parsers;
        EXPECT_EQ(f.arrays.value1, (std::vector<float>{9, 0, 0})) << parsers;
        EXPECT_EQ(f.arrays.radius, (std::vector<float>{0.5f, 0.5f, 0})) << parsers;
        EXPECT_EQ(f.arrays.v, (std::vector<float>{1, 1, 1, 0, 0, 0, 0, 0, 0})) << parsers;
        EXPECT_EQ(f.arrays.xyz[8], 9.0f) << parsers;
    }
    GThreadNumberReadAscii = saved;
}

TEST(AsciiBodyReaderTest, MissingFileIsAFailureNotAnExit) {
    DataTest::TempDir dir;
    ReaderFixture f(2);
    testing::internal::CaptureStdout();
    f.Read(dir.WxFile("none.txt"), {G::HEAD_NUMBER}, kDefault);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Read Main Fails!!"), std::string::npos);
    EXPECT_TRUE(f.reader->HasFailed());
    EXPECT_EQ(f.arrays.id[0], kSentinelInt);
}

}  // namespace
