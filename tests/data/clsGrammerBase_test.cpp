// The record layout and the two Simple formats: the layout's items, the
// sizes each layout gives, and files written by the writer and read back by
// the header and body readers (binary and text holding the same particles,
// header offsets, type storage, missing items, the particle stride), in the
// C conventions whatever the locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "CONFITEM/DecimalCommaLocale.h"
#include "data/DataTestSupport.h"
#include "data/clsGrammerBase.h"
#include "data/clsParticleDataBlock.h"

namespace {

using DataTest::Bytes;
using DataTest::TempDir;

// Arrays for n particles, as a block holds them.
struct Arrays {
    // The fill values are ones that no default produces: -7 for numbers and 9 for types, above the
    // highest stored type 3. An entry that nobody wrote is therefore recognisable.
    explicit Arrays(int n)
        : xyz(3 * n, -7.0f), v(3 * n, -7.0f), radius(n, -7.0f), value1(n, -7.0f), type(n, 9), id(n, -7) {}
    // The pointers go straight into the vectors, so this object must outlive them and the vectors
    // must not be resized meanwhile. The null entries stand for arrays that these tests do not
    // hold.
    BasicDataPointers_cls Pointers() {
        return BasicDataPointers_cls(xyz.data(), v.data(), nullptr, nullptr, radius.data(), nullptr,
                                     value1.data(), nullptr, type.data(), id.data());
    }
    std::vector<float> xyz, v, radius, value1;
    std::vector<unsigned char> type;
    std::vector<int> id;
};

// n particles with distinct values that text "%f" keeps exactly.
Arrays Sample(int n) {
    // The fractions are multiples of 1/8, at most three decimals, so six decimals lose nothing.
    // Types run through 0 to 3, the whole stored range, and IDs start at 1000 so that they cannot
    // be mistaken for the index given to particles without an ID.
    Arrays a(n);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k) {
            a.xyz[3 * i + k] = 0.5f * i + k;
            a.v[3 * i + k] = -0.25f * i - k;
        }
        a.radius[i] = 0.125f * (i + 1);
        a.value1[i] = 100.0f + i;
        a.type[i] = static_cast<unsigned char>(i % 4);
        a.id[i] = 1000 + i;
    }
    return a;
}

// unique_ptr calls this only for a non-null pointer, so fclose never receives null.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

GrammerBase_cls::Header_str ReadHeader(const std::string& path, bool binary,
                                       const std::vector<int>& head) {
    FilePtr file(std::fopen(path.c_str(), binary ? "rb" : "r"));
    // EXPECT and not ASSERT, because a fatal assertion can only return from a void function. The
    // explicit return then hands back a value-initialised header.
    EXPECT_TRUE(file);
    if (!file) return {};
    return binary ? GrammerBase_cls::ReadHeaderBinary(file.get(), head)
                  : GrammerBase_cls::ReadHeaderAscii(file.get(), head);
}

// Reads a whole file as the readers do: header, then the body into fresh
// prepared arrays.
Arrays ReadFile(const std::string& path, bool binary, const std::vector<int>& head,
                const std::vector<int>& body, int* number = nullptr, double* time = nullptr) {
    const GrammerBase_cls::Header_str header = ReadHeader(path, binary, head);
    // A negative count would turn into a huge vector size, so it is taken as 0.
    const int n = header.mNumber < 0 ? 0 : header.mNumber;
    if (number) *number = n;
    if (time) *time = header.mTime;
    Arrays a(n);
    const BasicDataPointers_cls data = a.Pointers();
    // Must run before the body is read: it replaces the fill values with zeros and the IDs with
    // the index, and afterwards it would wipe what was read.
    GrammerBase_cls::PrepareBodyArrays(data, n);
    // The body readers open the file again by its path and need to know where the header ends: the
    // binary one in bytes, the text one in lines. Both return the number of particles read.
    const int read = binary ? GrammerBase_cls::ReadBodyBinary(path, body, GrammerBase_cls::GetHeaderByte(head), n, data)
                            : GrammerBase_cls::ReadBodyAscii(path, body, GrammerBase_cls::GetHeaderLine(head), n, data);
    EXPECT_EQ(read, n);
    return a;
}

// In a header, 0 is the time and 1 the particle count. In a body, 0 is the position, 1 the
// velocity, 5 radius, 6 ID, 7 type and 8 Value1. Codes 2, 3 and 4 are dummies of 1, 3 and 10
// values in both.
const std::vector<int> kDefaultHead = {0, 1};
const std::vector<int> kDefaultBody = {0, 1, 5, 6, 7, 8};

TEST(GrammerBaseTest, LayoutItemsUnderTheOwnersPrefix) {
    GrammerBase_cls layout("DataExport");
    EXPECT_EQ(layout.mConfList.SerializeAll(),
              "DataExportDataType=0\nDataExportGrammerHead=0 1\nDataExportGrammerBody=0 1 5 6 7 8\n");
    // The prefix is part of the key, so a line of another owner is not taken and the call returns
    // false.
    EXPECT_FALSE(layout.mConfList.ReadStrLineAll("DataLoadGrammerBody=0 2"));
    EXPECT_TRUE(layout.mConfList.ReadStrLineAll("DataExportGrammerBody=0 2 5"));
    EXPECT_EQ(layout.GetVBodyGrammer(), (std::vector<int>{0, 2, 5}));
    EXPECT_TRUE(layout.IsItemExistBody(5));
    EXPECT_FALSE(layout.IsItemExistBody(6));
    EXPECT_TRUE(layout.IsItemExistHead(0));

    // A layout keeps 16 codes, and what goes beyond them is cut off.
    std::vector<int> twenty(20, 2);
    layout.SetHeaderGrammer(twenty);
    EXPECT_EQ(layout.GetVHeaderGrammer().size(), 16u);
    layout.SetBodyGrammer({});
    EXPECT_FALSE(layout.IsItemExistBody(0));
}

TEST(GrammerBaseTest, SizesFollowFromTheLists) {
    // Each value takes 4 bytes in a record, and each header value one line in text. The same code
    // can differ in size between the two lists: {3, 0, 1} is 3 + 1 + 1 = 5 values or 20 bytes as a
    // header, but 3 + 3 + 3 = 9 values or 36 bytes as a body.
    const struct {
        std::vector<int> list;
        int headerBytes, headerLines, bodyBytes, bodyValues;
    } cases[] = {
        {{0, 1}, 8, 2, 24, 6},
        {{0, 1, 5, 6, 7, 8}, 8, 2, 40, 10},  // header codes above 4 take nothing
        {{2, 0, 1}, 12, 3, 28, 7},
        {{3, 0, 1}, 20, 5, 36, 9},
        {{4}, 40, 10, 40, 10},
        {{9, 10, 11, 12, 13}, 0, 0, 0, 0},  // HDF5-only codes take nothing
        {{}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GrammerBase_cls::GetHeaderByte(c.list), c.headerBytes);
        EXPECT_EQ(GrammerBase_cls::GetHeaderLine(c.list), c.headerLines);
        EXPECT_EQ(GrammerBase_cls::GetBodyByte(c.list), c.bodyBytes);
        EXPECT_EQ(GrammerBase_cls::GetBodyValueCount(c.list), c.bodyValues);
    }
    // Ten conversions for the ten values: seven floats for position, velocity and radius, two
    // integers for ID and type, and one float for Value1.
    EXPECT_EQ(GrammerBase_cls::GetStrScanFormat(kDefaultBody), "%f %f %f %f %f %f %f %d %d %f");
}

TEST(GrammerBaseTest, LayoutsTheReadersCannotUseAreRefused) {
    // The text limit counts values and not codes: 0 3 4 2 2 is 3 + 3 + 10 + 1 + 1 = 18, while the
    // shorter list 0 4 4 is 3 + 10 + 10 = 23.
    const struct {
        int dataType;
        const char* body;
        bool ok;
        const char* message;
    } cases[] = {
        {0, "0 1 5 6 7 8", true, ""},
        {0, "1 5", false, "No XYZ data."},
        {1, "1 5", false, "No XYZ data."},
        {2, "1 5", true, ""},                      // HDF5 files bring their own layout
        {1, "0 3 4 2 2", true, ""},                 // 18 values: the most a text line takes
        {1, "0 4 4", false, "Too many values"},     // 23 values
        {0, "0 4 4", true, ""},                     // binary records have no such limit
    };
    for (const auto& c : cases) {
        GrammerBase_cls layout("DataLoad");
        layout.mDataType.mValue = c.dataType;
        // The list is set through its configuration line, which stores it unchecked, so that
        // CheckSimpleLayout is what has to refuse it.
        layout.mConfList.ReadStrLineAll(wxString("DataLoadGrammerBody=") + c.body);
        wxString message;
        EXPECT_EQ(layout.CheckSimpleLayout(&message), c.ok) << c.dataType << " / " << c.body;
        // Any text starts with the empty string, so for the accepted layouts this check asks
        // nothing of the message.
        EXPECT_TRUE(message.StartsWith(c.message)) << message;
    }
}

TEST(GrammerBaseTest, StoringATextLayoutTooLongForItsLinesIsRefused) {
    DataTest::Boxes boxes;
    GrammerBase_cls layout("DataLoad");
    layout.mDataType.mValue = 1;
    EXPECT_FALSE(layout.SetBodyGrammerChecked({0, 4, 4}));
    // The refused list is not stored, not even in part.
    EXPECT_EQ(layout.GetVBodyGrammer(), kDefaultBody);
    ASSERT_EQ(boxes.mVBoxes.size(), 1u);
    EXPECT_EQ(boxes.mVBoxes[0].mStrCaption, "Grammer Error");
    // 3 + 10 + 1 = 14 values fit into a text line. The list refused above is then accepted once
    // the data type is binary, so the check depends on the type at the time of the call.
    EXPECT_TRUE(layout.SetBodyGrammerChecked({0, 4, 2}));
    layout.mDataType.mValue = 0;
    EXPECT_TRUE(layout.SetBodyGrammerChecked({0, 4, 4}));
    EXPECT_EQ(layout.GetVBodyGrammer(), (std::vector<int>{0, 4, 4}));
}

TEST(GrammerBaseTest, BinaryAndTextFilesOfTheDefaultLayoutHoldTheSameParticles) {
    TempDir dir;
    const int n = 5;
    Arrays sample = Sample(n);
    const std::string bin = dir.File("a.bin"), txt = dir.File("a.txt");
    // After the time come the number of particles and the stride. A stride of 1 writes each
    // particle.
    ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(bin, 0, kDefaultHead, kDefaultBody, 2.5, n, 1, sample.Pointers()));
    ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(txt, 1, kDefaultHead, kDefaultBody, 2.5, n, 1, sample.Pointers()));
    // 8 bytes of header and 5 records of 40 bytes make 208.
    EXPECT_EQ(DataTest::ReadAll(bin).size(), 8u + 40u * n);
    const std::string text = DataTest::ReadAll(txt);
    // One line each for the time and the count, then one per particle: 7.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + n);
    // The inner find gives the first newline and the outer one the second, and the +1 at the end
    // keeps that newline in the piece compared.
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1), "2.500000\n5\n");
    // No partial file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(bin + ".part"));

    for (const std::string& path : {bin, txt}) {
        int number = 0;
        double time = 0;
        const Arrays read = ReadFile(path, path == bin, kDefaultHead, kDefaultBody, &number, &time);
        EXPECT_EQ(number, n);
        EXPECT_DOUBLE_EQ(time, 2.5);
        // Compared exactly and not within a tolerance, which works because Sample's values survive
        // "%f" unchanged.
        EXPECT_EQ(read.xyz, sample.xyz) << path;
        EXPECT_EQ(read.v, sample.v);
        EXPECT_EQ(read.radius, sample.radius);
        EXPECT_EQ(read.value1, sample.value1);
        EXPECT_EQ(read.type, sample.type);
        EXPECT_EQ(read.id, sample.id);
    }
}

TEST(GrammerBaseTest, HeaderFieldsSitWhereTheListPutsThem) {
    TempDir dir;
    // Text: dummies are skipped line by line, the body starts after them.
    const struct {
        std::vector<int> head;
        const char* text;
    } texts[] = {
        {{2, 0, 1}, "skip\n1.5\n2\n1 2 3\n4 5 6\n"},
        {{3, 0, 1}, "a\nb\nc\n1.5\n2\n1 2 3\n4 5 6\n"},
    };
    for (const auto& c : texts) {
        const std::string path = dir.File("h.txt");
        DataTest::WriteText(path, c.text);
        int number = 0;
        double time = 0;
        const Arrays read = ReadFile(path, false, c.head, {0}, &number, &time);
        EXPECT_EQ(number, 2);
        EXPECT_DOUBLE_EQ(time, 1.5);
        EXPECT_EQ(read.xyz, (std::vector<float>{1, 2, 3, 4, 5, 6}));
    }
    // Binary "3 0 1": time at byte 12, count at 16, body at 20.
    const std::string path = dir.File("h.bin");
    // The dummies hold 9, which is neither the time nor the count expected, so a reader that
    // ignores the list and starts at byte 0 is caught.
    Bytes().F(9).F(9).F(9).F(1.5f).I(1).F(7).F(8).F(9).WriteTo(path);
    int number = 0;
    double time = 0;
    const Arrays read = ReadFile(path, true, {3, 0, 1}, {0}, &number, &time);
    EXPECT_EQ(number, 1);
    EXPECT_DOUBLE_EQ(time, 1.5);
    EXPECT_EQ(read.xyz, (std::vector<float>{7, 8, 9}));
}

TEST(GrammerBaseTest, TypesAreStoredAsBytesZeroToThree) {
    TempDir dir;
    // The default layout's reader clamps the 32-bit value; the others keep
    // the low byte and store bytes above 3 as 3.
    const std::string fast = dir.File("fast.bin");
    Bytes fastBytes;
    // Each record has the ten values of the default body in its order: position, velocity, radius,
    // ID, type, Value1. The type is the ninth.
    fastBytes.F(0).I(3);
    for (int type : {7, -1, 2})
        fastBytes.F(0).F(0).F(0).F(0).F(0).F(0).F(1).I(5).I(type).F(0);
    fastBytes.WriteTo(fast);
    // Clamping the signed value gives 7 as 3 and -1 as 0.
    EXPECT_EQ(ReadFile(fast, true, kDefaultHead, kDefaultBody).type, (std::vector<unsigned char>{3, 0, 2}));

    const std::string general = dir.File("general.bin");
    Bytes().F(0).I(3).F(0).F(0).F(0).I(7).F(0).F(0).F(0).I(-1).F(0).F(0).F(0).I(2).WriteTo(general);
    // Here -1 becomes 3: its low byte is 255, which is above 3. The two ways differ for negative
    // types, so changing which reader handles the default layout would change what such files
    // give.
    EXPECT_EQ(ReadFile(general, true, kDefaultHead, {0, 7}).type, (std::vector<unsigned char>{3, 3, 2}));

    const std::string text = dir.File("t.txt");
    DataTest::WriteText(text, "0\n3\n0 0 0 7\n0 0 0 -1\n0 0 0 2\n");
    // The text reader follows the same rule as the general binary one.
    EXPECT_EQ(ReadFile(text, false, kDefaultHead, {0, 7}).type, (std::vector<unsigned char>{3, 3, 2}));
}

TEST(GrammerBaseTest, ItemsMissingFromTheLayoutReadAsZeroAndIDsAsTheIndex) {
    TempDir dir;
    const std::string path = dir.File("xyz.txt");
    DataTest::WriteText(path, "0\n3\n1 1 1\n2 2 2\n3 3 3\n");
    const Arrays read = ReadFile(path, false, kDefaultHead, {0});
    // These values come from PrepareBodyArrays, which ReadFile calls before the body. Without it
    // the arrays would still show -7 and 9.
    EXPECT_EQ(read.v, std::vector<float>(9, 0.0f));
    EXPECT_EQ(read.radius, std::vector<float>(3, 0.0f));
    EXPECT_EQ(read.value1, std::vector<float>(3, 0.0f));
    EXPECT_EQ(read.type, std::vector<unsigned char>(3, 0));
    EXPECT_EQ(read.id, (std::vector<int>{0, 1, 2}));
}

TEST(GrammerBaseTest, TextLinesFillTheFieldsTheyHaveValuesFor) {
    // The arrays are not prepared here, so an untouched field keeps -7. In the first line the
    // fourth value reaches the x of the velocity and nothing after it. In the second, 42 is the
    // eighth value, the ID, and the last two of the twelve are left over. In the third, x is no
    // number, so the count stays at 3.
    const struct {
        const char* line;
        int taken;
        float vx;
        int id;
    } cases[] = {
        {"1 2 3 4", 4, 4.0f, -7},                         // short: the rest keeps its value
        {"1 2 3 4 5 6 0.5 42 1 9 77 88", 10, 4.0f, 42},   // values beyond the layout ignored
        {"1 2 3 x", 3, -7.0f, -7},                        // a malformed value stops the line
    };
    for (const auto& c : cases) {
        Arrays a(1);
        EXPECT_EQ(GrammerBase_cls::ParseAsciiLine(kDefaultBody, c.line, 0, a.Pointers()), c.taken) << c.line;
        EXPECT_EQ(a.xyz, (std::vector<float>{1, 2, 3}));
        EXPECT_EQ(a.v[0], c.vx) << c.line;
        EXPECT_EQ(a.id[0], c.id) << c.line;
    }
}

TEST(GrammerBaseTest, ParticleNumberLimit) {
    // A limit of 0 means no limit: 5000 stays 5000. Otherwise the smaller of the two numbers is
    // used.
    const struct {
        int number;
        uint32_t limit;
        int expected;
    } cases[] = {{1000, 100, 100}, {50, 100, 50}, {5000, 0, 5000}, {0, 10, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GrammerBase_cls::ApplyPNumLimit(c.number, c.limit), c.expected);
}

TEST(GrammerBaseTest, WriterTakesEveryStepthParticle) {
    TempDir dir;
    Arrays sample = Sample(10);
    const std::string path = dir.File("s.bin");
    // Of 10 particles with a stride of 3, those at 0, 3, 6 and 9 are written. The header has to
    // hold 4 and not 10, or the readers would expect records that are not there.
    ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(path, 0, kDefaultHead, {0, 6}, 0.0, 10, 3, sample.Pointers()));
    int number = 0;
    const Arrays read = ReadFile(path, true, kDefaultHead, {0, 6}, &number);
    EXPECT_EQ(number, 4);
    EXPECT_EQ(read.id, (std::vector<int>{1000, 1003, 1006, 1009}));
    // A stride below 1 writes every particle.
    ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(path, 0, kDefaultHead, {6}, 0.0, 10, 0, sample.Pointers()));
    // Only the header is read back, and its count is enough to show that a stride of 0 skipped
    // nothing.
    EXPECT_EQ(ReadHeader(path, true, kDefaultHead).mNumber, 10);
}

TEST(GrammerBaseTest, TextWithADummyHeaderReadsBack) {
    TempDir dir;
    Arrays sample = Sample(2);
    const std::string path = dir.File("d.txt");
    const std::vector<int> head = {2, 0, 1};
    ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(path, 1, head, {0, 2}, 0.75, 2, 1, sample.Pointers()));
    // The exact text the writer gives: a header dummy is the word dummy on its own line, a body
    // dummy is 0, and a space follows each value, also the last one before the newline.
    EXPECT_EQ(DataTest::ReadAll(path),
              "dummy\n0.750000\n2\n0.000000 1.000000 2.000000 0 \n0.500000 1.500000 2.500000 0 \n");
    int number = 0;
    double time = 0;
    EXPECT_EQ(ReadFile(path, false, head, {0, 2}, &number, &time).xyz, sample.xyz);
    EXPECT_EQ(number, 2);
    EXPECT_DOUBLE_EQ(time, 0.75);
}

TEST(GrammerBaseTest, TextFilesUseTheCConventionsWhateverTheLocale) {
    // Keeps the decimal-comma locale in force until the end of the test, so both the writing and
    // the reading below run under it.
    kestrune_test::ScopedThreadDecimalComma comma;
    if (!comma.Active()) GTEST_SKIP() << "no decimal-comma locale can be had on this machine";
    TempDir dir;
    Arrays sample = Sample(3);
    const std::string path = dir.File("c.txt");
    ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(path, 1, kDefaultHead, kDefaultBody, 0.5, 3, 1, sample.Pointers()));
    // Nine characters are the first line with its newline. Following the locale, it would begin
    // with "0,5".
    EXPECT_EQ(DataTest::ReadAll(path).substr(0, 9), "0.500000\n");
    double time = 0;
    // The reader needs the point as well: a conversion that follows the locale would stop at it
    // and read 0.125 as 0.
    EXPECT_EQ(ReadFile(path, false, kDefaultHead, kDefaultBody, nullptr, &time).radius, sample.radius);
    EXPECT_DOUBLE_EQ(time, 0.5);
}

// A snapshot whose time is not finite: a binary file holds it as it is, a
// text file cannot (its readers refuse such a time), so a text export with
// a Time item is refused with a message and leaves nothing; without a Time
// item it is written.
TEST(GrammerBaseTest, ANonFiniteTimeIsWrittenOnlyWhereItReadsBack) {
    TempDir dir;
    Arrays sample = Sample(2);
    const double inf = std::numeric_limits<double>::infinity();
    // The third case has the time behind a dummy, so it is not enough to look at the first code.
    // The fourth has no time at all, so the value never reaches the file and the export goes
    // through.
    const struct {
        int type;
        std::vector<int> head;
        bool written;
    } cases[] = {{0, kDefaultHead, true}, {1, kDefaultHead, false}, {1, {2, 0, 1}, false}, {1, {1}, true}};
    for (const double time : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(time) + " type " + std::to_string(c.type) + " head of " +
                         std::to_string(c.head.size()));
            const std::string path = dir.File("t.dat");
            wxString error;
            EXPECT_EQ(GrammerBase_cls::WriteSimpleFile(path, c.type, c.head, kDefaultBody, time, 2, 1,
                                                       sample.Pointers(), &error),
                      c.written);
            if (!c.written) {
                // Builds the expected text piece by piece: "(nan)", "(inf)" or "(-inf)", with the
                // sign taken from signbit, since comparing a NaN with 0 is false either way.
                EXPECT_TRUE(error.Contains("not finite (" + std::string(std::signbit(time) ? "-" : "") +
                                           (std::isnan(time) ? "nan)" : "inf)")))
                    << error;
                // The directory must be quite empty, with neither the target nor a partial file.
                // This relies on the remove at the end of each case that was written.
                EXPECT_TRUE(std::filesystem::is_empty(dir.mPath));
                continue;
            }
            const GrammerBase_cls::Header_str header = ReadHeader(path, c.type == 0, c.head);
            EXPECT_TRUE(header.mbOk);
            EXPECT_EQ(header.mNumber, 2);
            // A NaN is unequal to itself and needs isnan. The time is checked for binary alone,
            // because the text file written here has none.
            if (c.type == 0) EXPECT_TRUE(std::isnan(time) ? std::isnan(header.mTime) : header.mTime == time);
            std::filesystem::remove(path);
        }
    }
}

TEST(GrammerBaseTest, FilesThatEndEarly) {
    TempDir dir;
    // A header cut short is reported; a body cut short reads what is there.
    const std::string cut = dir.File("cut.bin");
    // Four bytes, where the default header needs eight.
    Bytes().F(1.0f).WriteTo(cut);
    EXPECT_FALSE(ReadHeader(cut, true, kDefaultHead).mbOk);
    const std::string shortBody = dir.File("short.bin");
    // The header claims 3 particles, but only the 12 bytes of one position follow.
    Bytes().F(0).I(3).F(1).F(2).F(3).WriteTo(shortBody);
    Arrays a(3);
    // Sets the arrays to zero first, which is why the two particles that are not in the file come
    // out as 0 and not as -7.
    GrammerBase_cls::PrepareBodyArrays(a.Pointers(), 3);
    // A short body is no error: the result is the number of whole records found. An error, such as
    // the missing file below, is -1.
    EXPECT_EQ(GrammerBase_cls::ReadBodyBinary(shortBody, {0}, 8, 3, a.Pointers()), 1);
    EXPECT_EQ(a.xyz, (std::vector<float>{1, 2, 3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GrammerBase_cls::ReadBodyBinary(dir.File("none.bin"), {0}, 8, 3, a.Pointers()), -1);
    // A file that cannot be written is reported and leaves nothing behind.
    EXPECT_FALSE(GrammerBase_cls::WriteSimpleFile(dir.File("no/such/dir.bin"), 0, kDefaultHead,
                                                  kDefaultBody, 0, 1, 1, a.Pointers()));
}

TEST(GrammerBaseTest, SpecialFilesAreNeitherReadNorReplaced) {
    TempDir dir;
    // Opening a FIFO for reading waits until someone writes to it, so a reader that does not check
    // the file type first would hang this test and not fail it.
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.mPath / "folder");
    Arrays a(3);
    GrammerBase_cls::PrepareBodyArrays(a.Pointers(), 3);
    for (const char* name : {"pipe", "folder"}) {
        SCOPED_TRACE(name);
        const wxString path = dir.WxFile(name);
        // The offsets are those of the default header: 8 bytes for the binary reader, 2 lines for
        // the text one.
        EXPECT_EQ(GrammerBase_cls::ReadBodyBinary(path, {0}, 8, 3, a.Pointers()), -1);
        EXPECT_EQ(GrammerBase_cls::ReadBodyAscii(path, {0}, 2, 3, a.Pointers()), -1);
        for (const int type : {0, 1}) {
            wxString error;
            EXPECT_FALSE(GrammerBase_cls::WriteSimpleFile(path, type, kDefaultHead, kDefaultBody, 0, 3,
                                                          1, a.Pointers(), &error));
            EXPECT_TRUE(error.Contains("not a regular file")) << error;
        }
    }
    // The refused writes must have left both entries in place with their kind unchanged. Moving a
    // finished file onto the pipe would have turned it into a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(dir.mPath / "pipe"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.mPath / "folder"));
}

// The time and the count are taken from the start of their lines, by
// decimal and base-10 integer conversion: what follows them is ignored, a
// line that does not start with a number (or a time that is not finite)
// is refused, and bytes that are no text are told apart.
TEST(GrammerBaseTest, ATextHeaderWhoseTimeOrCountIsNoNumberIsRefused) {
    TempDir dir;
    // 3.9 counts as 3 because the integer conversion stops at the point, and 1e999 is refused
    // because it overflows to infinity. The literal after \xdf is split because a hex escape would
    // swallow the following e as another digit. Texts with zero bytes are given with their length,
    // as a string built from a plain literal would end at the first zero.
    const struct {
        std::string text;
        const char* bad;  // the line refused; nullptr when the header is good
        bool notText;
    } cases[] = {{"0.5\n3\n", nullptr},
                 {" 0.5 \n3\r\n", nullptr},
                 {"0.5\n3 particles\n", nullptr},
                 {"0.5\n3 # particles\n", nullptr},
                 {"0.5 1\n3\n", nullptr},
                 {"0.5 # time\n3.9\n", nullptr},
                 {"0.5\n3 # Gr\xf6\xdf" "e\n", nullptr},  // a comment in another encoding
                 {"time\n3\n", "time"},
                 {"NaN\n3\n", "NaN"},
                 {"1e999\n3\n", "1e999"},
                 {"0.5\nthree\n", "three"},
                 {"0.5\n# 3\n", "# 3"},
                 {"0.5\n\n", ""},
                 {"\x89PNG\r\n3\n", "\x89PNG\r", true},
                 {"0.5\n\x01\x02\n", "\x01\x02", true},
                 {std::string("0.5\0\n3\n", 7), nullptr, true},
                 {std::string("\0\0\0?\x03\0\0\0", 8), nullptr, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = dir.File("h.txt");
        DataTest::WriteText(path, c.text);
        const GrammerBase_cls::Header_str header = ReadHeader(path, false, kDefaultHead);
        EXPECT_EQ(header.mbNotText, c.notText);
        // For bytes that are no text, only the two flags are checked. The bad line given for two
        // of these cases is not compared.
        if (c.notText) {
            EXPECT_FALSE(header.mbOk);
            continue;
        }
        EXPECT_EQ(header.mbNotANumber, c.bad != nullptr);
        if (c.bad != nullptr) {
            EXPECT_FALSE(header.mbOk);
            // The line is reported without its newline, so an empty count line gives an empty
            // string.
            EXPECT_EQ(header.mStrBadLine, c.bad);
        } else {
            EXPECT_TRUE(header.mbOk);
            // Each of the good texts holds the count 3, whatever follows the number on its line.
            EXPECT_EQ(header.mNumber, 3);
        }
    }
}

}  // namespace
