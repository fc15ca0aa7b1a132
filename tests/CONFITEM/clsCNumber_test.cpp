// Tests of CNumber_cls: C-convention number texts whatever the locale.
#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CONFITEM/clsCNumber.h"
#include "CONFITEM/DecimalCommaLocale.h"

namespace
{

// Checks that number texts made and read through CNumber_cls keep the C convention, with a point
// as decimal separator, whatever locale is in force. The formatting tests turn the results into
// byte strings with Narrow and compare them with literal texts; the parsing tests check the value
// together with the place where reading stopped. The last group puts a decimal-comma locale on the
// process or on single threads, first proves that the plain C library follows it, and then repeats
// formatting and parsing. Those tests skip where no such locale can be had, except the threaded
// one, which then runs without the comma.
std::string Narrow(const wxString& text)
{
    return std::string(text.utf8_str());
}

// ---- formatting ------------------------------------------------------------

TEST(CNumberPrintf, FormatsLikePrintfInTheCLocale)
{
    EXPECT_EQ(Narrow(CNumber_cls::Printf("%d", 42)), "42");
    EXPECT_EQ(Narrow(CNumber_cls::Printf("%d", -7)), "-7");
    EXPECT_EQ(Narrow(CNumber_cls::Printf("%u", 4294967295u)), "4294967295");
    EXPECT_EQ(Narrow(CNumber_cls::Printf("%f", 0.5)), "0.500000");
    // %g changes to exponent form once the decimal exponent reaches its precision of 6: 2500000
    // has exponent 6, so it is written 2.5e+06.
    EXPECT_EQ(Narrow(CNumber_cls::Printf("%g", 2.5e6)), "2.5e+06");
    EXPECT_EQ(Narrow(CNumber_cls::Printf("<%f, %f, %f>", 1.0, -2.5, 0.25)), "<1.000000, -2.500000, 0.250000>");
    // 3.14159 rounds to 3.1 and is zero-padded to five characters, giving 003.1; the doubled
    // percent sign gives a single one.
    EXPECT_EQ(Narrow(CNumber_cls::Printf("%s=%05.1f%%", "x", 3.14159)), "x=003.1%");
    EXPECT_EQ(Narrow(CNumber_cls::Printf("%s", "")), "");
    EXPECT_EQ(CNumber_cls::PrintfStd("%d;%g", 1, 0.1), "1;0.1");
}

TEST(CNumberPrintf, LongOutputIsComplete)
{
    // The result is 1000 + 1 + 8 + 1 + 1000 = 2010 characters long. The second filler stands at
    // the end so that a cut at any length shows up in the comparison.
    const std::string filler(1000, 'a');
    const wxString result = CNumber_cls::Printf("%s|%f|%s", filler.c_str(), 1.5, filler.c_str());
    EXPECT_EQ(Narrow(result), filler + "|1.500000|" + filler);
}

TEST(CNumberPrintf, NonUtf8BytesAreKeptOneForOne)
{
    // 0xE9 followed by the digit 1 is not valid UTF-8, because 0xE9 opens a three-byte sequence.
    // The text must come back as two characters with the byte value as character code, neither
    // dropped nor emptied.
    const wxString result = CNumber_cls::Printf("%s%d", "\xe9", 1); // ISO-8859-1 e-acute
    ASSERT_EQ(result.length(), 2u);
    EXPECT_EQ(static_cast<int>(result[0].GetValue()), 0xe9);
    EXPECT_EQ(result[1], wxS('1'));
}

// One row of the format table; fmt also serves as the failure message.
struct FormatCase
{
    const char* fmt;
    double value;
    const char* expected; // "" for an invalid format
};

class CNumberFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(CNumberFormat, OneDouble)
{
    // Narrow yields a std::string, so the comparison with the expected literal is by content and
    // not by pointer.
    const FormatCase& c = GetParam();
    EXPECT_EQ(Narrow(CNumber_cls::Format(c.fmt, c.value)), c.expected) << c.fmt;
}

// The %g rows sit on both sides of its switch to exponent form: 0.0001 and 999999 stay plain,
// 0.00001 and 1000000 do not. In the %8.2e row, 1.23e+03 is already eight characters wide, so no
// padding appears. A valid format has exactly one conversion for a double: a second conversion or
// a star would ask for an argument that Format does not receive, and L would ask for a long
// double.
INSTANTIATE_TEST_SUITE_P(
    Table, CNumberFormat,
    ::testing::Values(FormatCase{"%f", 0.5, "0.500000"}, FormatCase{"%f", 0.0000001, "0.000000"},
                      FormatCase{"%g", 0.1, "0.1"}, FormatCase{"%g", 1.2345678, "1.23457"},
                      FormatCase{"%g", 2.5e6, "2.5e+06"}, FormatCase{"%g", 0.00001, "1e-05"},
                      FormatCase{"%g", 0.0001, "0.0001"}, FormatCase{"%g", 999999.0, "999999"},
                      FormatCase{"%g", 1000000.0, "1e+06"}, FormatCase{"%.3f", 2.0, "2.000"},
                      FormatCase{"%lf", 1.0, "1.000000"}, FormatCase{"x=%8.2e;", 1234.5, "x=1.23e+03;"},
                      FormatCase{"%%%+g%%", 3.0, "%+3%"}, FormatCase{"%a", 1.0, "0x1p+0"},
                      // invalid formats give the empty text
                      FormatCase{"%d", 1.0, ""}, FormatCase{"%f %f", 1.0, ""}, FormatCase{"%*f", 1.0, ""},
                      FormatCase{"%Lf", 1.0, ""}, FormatCase{"no conversion", 1.0, ""},
                      FormatCase{"%", 1.0, ""}, FormatCase{"%s", 1.0, ""}, FormatCase{"%.*f", 1.0, ""}));

TEST(CNumberFormat, NullFormatGivesEmptyText)
{
    // Null gives the same empty text as a refused format, so a caller has one failure result to
    // test for.
    EXPECT_TRUE(CNumber_cls::Format(nullptr, 1.0).empty());
    EXPECT_TRUE(CNumber_cls::FormatInt(nullptr, 1).empty());
    EXPECT_TRUE(CNumber_cls::FormatUInt(nullptr, 1).empty());
}

TEST(CNumberFormat, Integers)
{
    EXPECT_EQ(Narrow(CNumber_cls::FormatInt("%d", 3)), "3");
    EXPECT_EQ(Narrow(CNumber_cls::FormatInt("%05d", 42)), "00042");
    EXPECT_EQ(Narrow(CNumber_cls::FormatInt("%+i", 42)), "+42");
    EXPECT_EQ(Narrow(CNumber_cls::FormatInt("PREF_IO_THREAD%d", 3)), "PREF_IO_THREAD3");
    // A bare %d must print the full long long range. The format names only the conversion, and the
    // width of the argument is not the caller's to state, which is why %ld is refused below.
    EXPECT_EQ(Narrow(CNumber_cls::FormatInt("%d", std::numeric_limits<long long>::min())), "-9223372036854775808");
    EXPECT_EQ(Narrow(CNumber_cls::FormatUInt("%u", 4294967295u)), "4294967295");
    EXPECT_EQ(Narrow(CNumber_cls::FormatUInt("%u", std::numeric_limits<unsigned long long>::max())),
              "18446744073709551615");
    // 255 is FF in hexadecimal, padded with zeros to four characters; 8 in octal is 10.
    EXPECT_EQ(Narrow(CNumber_cls::FormatUInt("%04X", 255)), "00FF");
    EXPECT_EQ(Narrow(CNumber_cls::FormatUInt("%o", 8)), "10");
    // wrong class or a length modifier: empty
    EXPECT_TRUE(CNumber_cls::FormatInt("%u", 1).empty());
    EXPECT_TRUE(CNumber_cls::FormatInt("%ld", 1).empty());
    EXPECT_TRUE(CNumber_cls::FormatInt("%f", 1).empty());
    EXPECT_TRUE(CNumber_cls::FormatUInt("%d", 1).empty());
    EXPECT_TRUE(CNumber_cls::FormatUInt("%u%u", 1).empty());

    EXPECT_EQ(Narrow(CNumber_cls::FormatInt(-12)), "-12");
    EXPECT_EQ(Narrow(CNumber_cls::FormatUInt(12u)), "12");
}

TEST(CNumberFormat, FixedAndGeneral)
{
    // Without a precision the result has six decimals, as with %f; a precision of 0 drops the
    // decimal point as well.
    EXPECT_EQ(Narrow(CNumber_cls::FormatFixed(0.5)), "0.500000");
    EXPECT_EQ(Narrow(CNumber_cls::FormatFixed(3.14159, 2)), "3.14");
    EXPECT_EQ(Narrow(CNumber_cls::FormatFixed(7.0, 0)), "7");
    EXPECT_EQ(Narrow(CNumber_cls::FormatGeneral(2.5e6)), "2.5e+06");
    // The second argument counts significant digits here, not decimals: ten digits of one third.
    EXPECT_EQ(Narrow(CNumber_cls::FormatGeneral(1.0 / 3.0, 10)), "0.3333333333");
    EXPECT_EQ(Narrow(CNumber_cls::FormatGeneral(std::numeric_limits<double>::infinity())), "inf");
}

// ---- parsing ---------------------------------------------------------------

TEST(CNumberParse, LongFromChars)
{
    const char* text = "  42abc";
    const char* end = nullptr;
    // Leading blanks are skipped but counted in the end position: two blanks and two digits put it
    // at offset 4.
    EXPECT_EQ(CNumber_cls::ParseLong(text, &end), 42);
    EXPECT_EQ(end, text + 4);

    const char* none = "abc";
    // With no number to read, the result is 0 and end goes back to the start of the text. Only end
    // tells this apart from a real 0.
    EXPECT_EQ(CNumber_cls::ParseLong(none, &end), 0);
    EXPECT_EQ(end, none);

    EXPECT_EQ(CNumber_cls::ParseLong("ff", nullptr, 16), 255);
    // A value too large for long stops at the limit of its sign instead of wrapping.
    EXPECT_EQ(CNumber_cls::ParseLong("99999999999999999999"), LONG_MAX);
    EXPECT_EQ(CNumber_cls::ParseLong("-99999999999999999999"), LONG_MIN);
    // A null text reads as 0, and end becomes null, replacing the pointer left by the earlier
    // call.
    EXPECT_EQ(CNumber_cls::ParseLong(static_cast<const char*>(nullptr), &end), 0);
    EXPECT_EQ(end, nullptr);
}

TEST(CNumberParse, LongFromWxString)
{
    // The start value 99 matches no expected position, so a call that failed to set endPos would
    // be noticed.
    size_t endPos = 99;
    EXPECT_EQ(CNumber_cls::ParseLong(wxString(wxS("\t-17 x")), &endPos), -17);
    EXPECT_EQ(endPos, 4u);
    EXPECT_EQ(CNumber_cls::ParseLong(wxString(wxS("x1")), &endPos), 0);
    EXPECT_EQ(endPos, 0u);
    // characters after the number need not be ASCII
    EXPECT_EQ(CNumber_cls::ParseLong(wxString::FromUTF8("12\xc2\xb5m"), &endPos), 12);
    // The position counts characters of the wxString: the two digits before the micro sign.
    EXPECT_EQ(endPos, 2u);
    EXPECT_EQ(CNumber_cls::ParseLong(wxString(wxS("")), &endPos), 0);
    EXPECT_EQ(endPos, 0u);
}

// Text read from a file may hold characters UTF-8 cannot encode (a lone
// surrogate): numbers are still taken from it, and nothing asserts.
TEST(CNumberParse, TextWithCharactersUtf8CannotEncode)
{
    wxString text = "12";
    text += wxUniChar(0xD800);
    text += "3";
    size_t endPos = 99;
    EXPECT_EQ(CNumber_cls::ParseLong(text, &endPos), 12);
    EXPECT_EQ(endPos, 2u);
    // The surrogate stands before the number, so reading stops at once and gives 0, not 1.5.
    EXPECT_DOUBLE_EQ(CNumber_cls::ParseDouble(wxString(wxUniChar(0xDFFF)) + "1.5"), 0.0);
    EXPECT_DOUBLE_EQ(CNumber_cls::ParseDouble(wxString(" 2.5") + wxUniChar(0x20AC), &endPos), 2.5);
    EXPECT_EQ(endPos, 4u);
}

// A text with the value it must give after limiting to 32 bits.
struct Int32Case
{
    const char* text;
    int32_t expected;
};

class CNumberParseInt32 : public ::testing::TestWithParam<Int32Case>
{
};

TEST_P(CNumberParseInt32, ClampsToTheSigned32BitRange)
{
    EXPECT_EQ(CNumber_cls::ParseInt32(wxString::FromUTF8(GetParam().text)), GetParam().expected)
        << GetParam().text;
}

// The rows step over each limit by one and then far past it, to 20 digits, which do not fit in 64
// bits either. Reading is decimal and stops at the first foreign character: 1.9 gives 1, and 0x10
// gives 0 because it stops at the x.
INSTANTIATE_TEST_SUITE_P(Table, CNumberParseInt32,
                         ::testing::Values(Int32Case{"0", 0}, Int32Case{"2147483647", 2147483647},
                                           Int32Case{"2147483648", 2147483647},
                                           Int32Case{"99999999999999999999", 2147483647},
                                           Int32Case{"-2147483648", INT32_MIN}, Int32Case{"-2147483649", INT32_MIN},
                                           Int32Case{"-99999999999999999999", INT32_MIN},
                                           Int32Case{" +12", 12}, Int32Case{"1.9", 1}, Int32Case{"0x10", 0},
                                           Int32Case{"", 0}, Int32Case{"-", 0}));

TEST(CNumberParse, ClampToInt32)
{
    EXPECT_EQ(CNumber_cls::ClampToInt32(5), 5);
    // The low 32 bits of 1 << 40 are all zero, so a plain narrowing would give 0; the limit must
    // come back instead.
    EXPECT_EQ(CNumber_cls::ClampToInt32(1LL << 40), INT32_MAX);
    EXPECT_EQ(CNumber_cls::ClampToInt32(-(1LL << 40)), INT32_MIN);
}

TEST(CNumberParse, Double)
{
    const char* text = "1.5e3x";
    const char* end = nullptr;
    EXPECT_EQ(CNumber_cls::ParseDouble(text, &end), 1500.0);
    EXPECT_EQ(end, text + 5);

    size_t endPos = 99;
    // A comma is never a decimal separator: with nothing before it there is no number, and 1,5
    // ends after the 1.
    EXPECT_EQ(CNumber_cls::ParseDouble(wxString(wxS(",5")), &endPos), 0.0);
    EXPECT_EQ(endPos, 0u);
    EXPECT_EQ(CNumber_cls::ParseDouble(wxString(wxS("1,5")), &endPos), 1.0);
    EXPECT_EQ(endPos, 1u);
    EXPECT_EQ(CNumber_cls::ParseDouble(wxString(wxS("  -0.25")), &endPos), -0.25);
    EXPECT_EQ(endPos, 7u);
    EXPECT_EQ(CNumber_cls::ParseDouble(wxString(wxS("1.23457"))), 1.23457);
    // Overflow is reported as infinity, not as the largest double.
    EXPECT_TRUE(std::isinf(CNumber_cls::ParseDouble(wxString(wxS("1e999")))));
    EXPECT_EQ(CNumber_cls::ParseDouble(static_cast<const char*>(nullptr), &end), 0.0);
}

TEST(CNumberParse, FloatRoundsAndOverflowsToInfinity)
{
    EXPECT_EQ(CNumber_cls::ParseFloat(wxString(wxS("0.1"))), static_cast<float>(0.1));
    EXPECT_EQ(CNumber_cls::ParseFloat(wxString(wxS("3.4028235e38"))), FLT_MAX);
    // 1e39 lies beyond the float range and becomes an infinity of the same sign, while 1e-50 is
    // below the smallest float and becomes 0.
    EXPECT_EQ(CNumber_cls::ParseFloat(wxString(wxS("1e39"))), std::numeric_limits<float>::infinity());
    EXPECT_EQ(CNumber_cls::ParseFloat(wxString(wxS("-1e39"))), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(CNumber_cls::ParseFloat(wxString(wxS("1e-50"))), 0.0f);
    // NaN compares unequal to itself, hence isnan in place of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(CNumber_cls::DoubleToFloat(std::nan(""))));
    EXPECT_EQ(CNumber_cls::DoubleToFloat(std::numeric_limits<double>::infinity()),
              std::numeric_limits<float>::infinity());
    // just below the rounding midpoint above FLT_MAX still rounds to FLT_MAX
    const double belowMidpoint = std::nextafter(std::ldexp(2.0 - std::ldexp(1.0, -24), 127), 0.0);
    EXPECT_EQ(CNumber_cls::DoubleToFloat(belowMidpoint), FLT_MAX);
    // The midpoint itself, (2 - 2^-24) * 2^127, is a tie. Rounding to even turns away from
    // FLT_MAX, whose significand is all ones and so odd, and gives infinity.
    EXPECT_EQ(CNumber_cls::DoubleToFloat(std::ldexp(2.0 - std::ldexp(1.0, -24), 127)),
              std::numeric_limits<float>::infinity());
}

// ---- independence of the locale -------------------------------------------

TEST(CNumberLocale, CLocaleObjectIsTheCLocale)
{
    const locale_t loc = CNumber_cls::CLocale();
    // ASSERT ends the test here, so that nl_langinfo_l is not called with a zero handle.
    ASSERT_NE(loc, static_cast<locale_t>(0));
    EXPECT_STREQ(nl_langinfo_l(RADIXCHAR, loc), ".");
    EXPECT_EQ(loc, CNumber_cls::CLocale()); // one object
}

TEST(CNumberLocale, FormattingRestoresTheThreadLocale)
{
    // uselocale with a zero argument only asks for the current handle and changes nothing.
    const locale_t before = uselocale(static_cast<locale_t>(0));
    (void)CNumber_cls::Printf("%f", 1.0);
    EXPECT_EQ(uselocale(static_cast<locale_t>(0)), before);

    kestrune_test::ScopedThreadDecimalComma comma;
    if (!comma.Active())
        GTEST_SKIP() << "no decimal-comma locale can be had on this machine";
    (void)CNumber_cls::Printf("%f", 1.0);
    // The thread now has a locale of its own, and Printf must put back exactly that handle, not
    // the global locale.
    EXPECT_EQ(uselocale(static_cast<locale_t>(0)), comma.Locale());
}

TEST(CNumberLocale, GlobalDecimalCommaIsIgnored)
{
    kestrune_test::ScopedGlobalDecimalComma comma;
    if (!comma.Active())
        GTEST_SKIP() << "no decimal-comma locale can be had on this machine";
    // The premise: the plain C library now writes and reads a comma.
    ASSERT_EQ(kestrune_test::PlainPrintfF(0.5), "0,500000");
    // This is the reading half of the premise; without it the parse checks below would pass on any
    // machine.
    ASSERT_EQ(std::strtod("0,5", nullptr), 0.5);

    EXPECT_EQ(Narrow(CNumber_cls::Printf("%f %g", 0.5, 2.5e6)), "0.500000 2.5e+06");
    EXPECT_EQ(Narrow(CNumber_cls::Format("%g", 0.1)), "0.1");
    EXPECT_EQ(Narrow(CNumber_cls::FormatFixed(1.25)), "1.250000");
    EXPECT_EQ(CNumber_cls::ParseDouble(wxString(wxS("0.5"))), 0.5);
    EXPECT_EQ(CNumber_cls::ParseDouble(wxString(wxS("0,5"))), 0.0);
    EXPECT_EQ(CNumber_cls::ParseFloat(wxString(wxS("0.25"))), 0.25f);
    // The point must not be taken for a thousands separator either: reading stops there and gives
    // 1, not 1000.
    EXPECT_EQ(CNumber_cls::ParseLong(wxString(wxS("1.000"))), 1);
}

TEST(CNumberLocale, ThreadDecimalCommaIsIgnored)
{
    kestrune_test::ScopedThreadDecimalComma comma;
    if (!comma.Active())
        GTEST_SKIP() << "no decimal-comma locale can be had on this machine";
    ASSERT_EQ(kestrune_test::PlainPrintfF(0.5), "0,500000");
    EXPECT_EQ(Narrow(CNumber_cls::Printf("%f", 0.5)), "0.500000");
    EXPECT_EQ(CNumber_cls::ParseDouble(wxString(wxS("0.5"))), 0.5);
    // and the thread's own printf still has its comma afterwards
    EXPECT_EQ(kestrune_test::PlainPrintfF(0.5), "0,500000");
}

TEST(CNumberLocale, ConcurrentUseFromThreadsWithDifferentLocales)
{
    // The first call may change LOCPATH in the environment while it looks for a locale. Making it
    // here finishes that work before any thread starts; the threads then only duplicate the handle
    // found.
    const bool haveComma = kestrune_test::DecimalCommaLocale().numeric != static_cast<locale_t>(0);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
    {
        // t is captured by value because the loop goes on changing it. The counter may be captured
        // by reference because all threads are joined before it goes out of scope.
        threads.emplace_back([t, haveComma, &failures]() {
            // Half the threads run under a decimal-comma thread locale.
            std::unique_ptr<kestrune_test::ScopedThreadDecimalComma> comma;
            if (haveComma && t % 2 == 0)
                comma.reset(new kestrune_test::ScopedThreadDecimalComma());
            for (int i = 0; i < 2000; ++i)
            {
                // i + 0.5 is exact in a double and in six decimals, for example 1999.500000, so
                // the value read back can be compared for equality.
                const double value = i + 0.5;
                const wxString text = CNumber_cls::Printf("%f", value);
                if (CNumber_cls::ParseDouble(text) != value || text.Find(wxS(',')) != wxNOT_FOUND)
                    ++failures;
            }
            // After 2000 calls the thread's own locale must still be the comma one.
            if (comma && kestrune_test::PlainPrintfF(0.5) != "0,500000")
                ++failures;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
