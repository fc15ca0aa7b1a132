// The POV-Ray text formatters: every documented example byte for byte, the
// number conventions at their edges (no decimals, negative zero, exponent
// form, unsigned overflow, a decimal-comma locale), the shortening rule,
// the rotation lines, indents, string literals and identifiers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>

#include "CONFITEM/DecimalCommaLocale.h"
#include "scene/clsPovSerialize.h"

namespace {

using P = PovSerialize_cls;

// make is a function and not a finished text, so the formatter runs inside the test. Called during
// static initialisation, it could meet statics of other source files that are not set up yet. what
// names the case in a failure message.
struct TextCase {
    const char* what;
    std::function<wxString()> make;
    const char* expected;
};

const double kD3[3] = {1, 2.5, -3};
// Without decimals 1.6 must round up to 2; cutting it off would give 1.
const double kD0[3] = {1.6, 2, 3};
const double kDShort[3] = {0.5, 1, -2};
// 0.1f is not exactly 0.1, so its printed text depends on how many decimals are asked for.
const float kF3[3] = {0.1f, 0, 1};
const float kF123[3] = {1, 2, 3};
const float kF4[4] = {1, 0, 0, 0.5f};
const unsigned int kU3[3] = {1, 2, 3};
// The formatter prints these as signed 32-bit numbers: 2147483648 comes out as -2147483648 and
// 4294967295 as -1.
const unsigned int kUBig[3] = {2147483648u, 4294967295u, 0};
const float kRgba[4] = {1, 0.5f, 0, 0.25f};
// The angles are written from the last to the first, and zeros are left out: 90 about z comes
// first, then 30 about x.
const double kRot[4] = {0, 30, 0, 90};
const double kRotZ[4] = {45, 0, 0, 0};
// Four different angles show which axis each element turns about: 4 about z, 3 about y, 2 about x,
// 1 about z again.
const double kRotAll[4] = {1, 2, 3, 4};

// A few rules are easy to miss. A negative number of decimals counts as none, and a tie such as
// 2.5 goes to the even 2. Shortening removes zeros only behind a decimal point, so "1000" and
// "1e+20" stay, while ".000" loses everything. GetTab gives nothing for 0, 8 or a negative count
// instead of failing.
const TextCase kCases[] = {
    {"PovOutf", [] { return P::PovOutf(0.5f, 3); }, "0.500"},
    {"PovOutf no decimals rounds", [] { return P::PovOutf(2.5f, 0); }, "2"},
    {"PovOutf negative digits", [] { return P::PovOutf(1.25f, -3); }, "1"},
    {"PovOutf float's stored value", [] { return P::PovOutf(0.1f, 10); }, "0.1000000015"},
    {"PovOutf negative zero", [] { return P::PovOutf(-0.0f, 2); }, "-0.00"},
    {"GetCutoffString", [] { return P::GetCutoffString(2, 2); }, "2.00"},
    {"PovOut3d", [] { return P::PovOut3d("P", kD3, 4); }, "P<1.0000,2.5000,-3.0000>"},
    {"PovOut3d d=0", [] { return P::PovOut3d("P", kD0, 0); }, "P<2,2,3>"},
    {"PovOut3f", [] { return P::PovOut3f("P", kF3, 3); }, "P<0.100,0.000,1.000>"},
    {"PovOut3f no prefix", [] { return P::PovOut3f(kF123, 1); }, "<1.0,2.0,3.0>"},
    {"PushBackPovOut3f",
     [] {
         // The text already in the string must survive, since the call appends to it.
         wxString out = "a ";
         P::PushBackPovOut3f(&out, "scale ", kF123, 1);
         return out;
     },
     "a scale <1.0,2.0,3.0>"},
    {"PovOut4f", [] { return P::PovOut4f("P", kF4, 2); }, "P<1.00,0.00,0.00,0.50>"},
    {"PovOut3ui", [] { return P::PovOut3ui("P", kU3); }, "P<1,2,3>"},
    {"PovOut3ui beyond 2^31", [] { return P::PovOut3ui("P", kUBig); },
     "P<-2147483648,-1,0>"},
    {"PovOut3", [] { return P::PovOut3("P", 0.5f, 1, 2); }, "P<0.5,1,2>"},
    {"PovOut4", [] { return P::PovOut4("P", 0.00001f, 90, 0, 1); }, "P<1e-05,90,0,1>"},
    {"PovOut3 large", [] { return P::PovOut3("", 1234567.0f, 0.1f, -1e20f); },
     "<1.23457e+06,0.1,-1e+20>"},
    {"rgbt keyword", [] { return P::PovOut4fRGBTfromRGBA(kRgba, 3, true); },
     "rgbt <1.000,0.500,0.000,0.750>"},
    {"rgbt bare", [] { return P::PovOut4fRGBTfromRGBA(kRgba, 3, false); },
     "<1.000,0.500,0.000,0.750>"},
    {"rgbt ten decimals", [] { return P::PovOut4fRGBTfromRGBA(kRgba, 10, false); },
     "<1.0000000000,0.5000000000,0.0000000000,0.7500000000>"},
    {"short 1.5", [] { return P::GetShortString(wxString("1.500000")); }, "1.5"},
    {"short 3.140", [] { return P::GetShortString(wxString("3.140")); }, "3.14"},
    {"short 2.000000", [] { return P::GetShortString(wxString("2.000000")); }, "2"},
    {"short 0", [] { return P::GetShortString(wxString("0.000000")); }, "0"},
    {"short -0", [] { return P::GetShortString(wxString("-0.000000")); }, "-0"},
    {"short 100.500", [] { return P::GetShortString(wxString("100.500")); }, "100.5"},
    {"short no point", [] { return P::GetShortString(wxString("1000")); }, "1000"},
    {"short exponent", [] { return P::GetShortString(wxString("1e+20")); }, "1e+20"},
    {"short empty", [] { return P::GetShortString(wxString()); }, ""},
    {"short point and zeros", [] { return P::GetShortString(wxString(".000")); }, ""},
    {"short float 0.2", [] { return P::GetShortString(0.2f); }, "0.2"},
    {"short float 2", [] { return P::GetShortString(2.0f); }, "2"},
    {"PovOut3dS", [] { return P::PovOut3dS("P", kDShort, 4); }, "P<0.5,1,-2>"},
    {"PovOut3fS", [] { return P::PovOut3fS("P", kF3, 4); }, "P<0.1,0,1>"},
    {"PovOut3fS no prefix", [] { return P::PovOut3fS(kF123, 2); }, "<1,2,3>"},
    {"rotation two lines", [] { return P::PovOutRotation("\t", kRot); },
     "\trotate<0,0,90>\n\trotate<30,0,0>\n"},
    {"rotation a0 about z", [] { return P::PovOutRotation("", kRotZ); }, "rotate<0,0,45>\n"},
    {"rotation order", [] { return P::PovOutRotation("", kRotAll); },
     "rotate<0,0,4>\nrotate<0,3,0>\nrotate<2,0,0>\nrotate<0,0,1>\n"},
    {"tab 3", [] { return P::GetTab(3); }, "\t\t\t"},
    {"tab 7", [] { return P::GetTab(7); }, "\t\t\t\t\t\t\t"},
    {"tab 0", [] { return P::GetTab(0); }, ""},
    {"tab 8", [] { return P::GetTab(8); }, ""},
    {"tab -1", [] { return P::GetTab(-1); }, ""},
    {"string plain", [] { return P::PovOutString("Object00.png"); }, "\"Object00.png\""},
    {"string escapes", [] { return P::PovOutString("a\\b\"c"); }, "\"a\\\\b\\\"c\""},
    {"string line ends dropped", [] { return P::PovOutString("one\r\ntwo\n"); },
     "\"onetwo\""},
    {"identifier upper", [] { return P::PovOutIdentifier("Camera Translate x"); },
     "Camera_Translate_x"},
    {"identifier keyword", [] { return P::PovOutIdentifier("box"); }, "_box"},
    {"identifier digit first", [] { return P::PovOutIdentifier("3d-Grid"); }, "_3d_Grid"},
    {"identifier empty", [] { return P::PovOutIdentifier(""); }, "_"},
};

TEST(PovSerialize, TextsMatchByteForByte) {
    // EXPECT lets the loop go on after a failure, so one run lists every case that differs.
    for (const TextCase& c : kCases) EXPECT_EQ(c.make(), wxString(c.expected)) << c.what;
}

TEST(PovSerialize, RotationOfZerosIsEmpty) {
    const double zeros[4] = {0, 0, 0, 0};
    // Not even the indent is written when there is no rotation.
    EXPECT_EQ(P::PovOutRotation("\t", zeros), "");
}

TEST(PovSerialize, NonAsciiNamesBecomeValidIdentifiersAndStayInStrings) {
    // The blank before the A also ends the hex escape; directly after \x90 the A would be read as
    // another hex digit.
    const wxString name = wxString::FromUTF8("\xE7\xB2\x92\xE5\xAD\x90 A");  // two CJK letters
    // Each character counts once, not each UTF-8 byte: two letters and the blank make three
    // underscores.
    EXPECT_EQ(P::PovOutIdentifier(name), "___A");
    EXPECT_EQ(P::PovOutString(name), "\"" + name + "\"");
}

TEST(PovSerialize, FixedFormatsAgreeWithCFormattedPrinting) {
    // Ties, tiny and huge values, float widening: the text of "%.*f" and
    // "%g" in the C locale (the test process runs in it).
    const double values[] = {0.125, 0.375, 2.675, 1.005, -0.5, 1e-7, 123456.789, 3.4e38,
                             static_cast<double>(0.1f)};
    // Large enough for the longest text: 3.4e38 with 8 decimals takes 48 characters, so three of
    // them with brackets and commas need 148.
    char buffer[512];
    for (double v : values) {
        for (int d : {0, 1, 2, 4, 6, 8}) {
            // PovOutf takes a float, so the expected text is made from the value narrowed to
            // float; PovOut3d takes doubles and is compared with v itself.
            std::snprintf(buffer, sizeof buffer, "%.*f", d, static_cast<double>(static_cast<float>(v)));
            EXPECT_EQ(P::PovOutf(static_cast<float>(v), d), wxString(buffer)) << v << " " << d;
            std::snprintf(buffer, sizeof buffer, "<%.*f,%.*f,%.*f>", d, v, d, v, d, v);
            const double v3[3] = {v, v, v};
            EXPECT_EQ(P::PovOut3d("", v3, d), wxString(buffer)) << v << " " << d;
        }
        const float f = static_cast<float>(v);
        // "%g" gives at most six significant digits and switches to exponent form for very small
        // or large values.
        std::snprintf(buffer, sizeof buffer, "<%g,%g,%g>", static_cast<double>(f),
                      static_cast<double>(f), static_cast<double>(f));
        EXPECT_EQ(P::PovOut3("", f, f, f), wxString(buffer)) << v;
    }
}

TEST(PovSerialize, NumbersIgnoreADecimalCommaLocale) {
    kestrune_test::ScopedGlobalDecimalComma comma;
    // Without such a locale installed the checks would pass without testing anything, so the test
    // is skipped.
    if (!comma.Active()) GTEST_SKIP() << "no decimal-comma locale on this machine";
    const double v[3] = {1.5, -0.25, 2};
    // A decimal comma would do more than look odd: commas separate the parts of a vector, so
    // 1,5000 would read as two numbers.
    EXPECT_EQ(P::PovOut3d("\tscale", v, 4), "\tscale<1.5000,-0.2500,2.0000>");
    EXPECT_EQ(P::PovOut4("", 0.5f, 1, 2, 3), "<0.5,1,2,3>");
    EXPECT_EQ(P::GetShortString(0.75f), "0.75");
}

TEST(PovSerialize, AxisNames) {
    // Joined in index order, so a swapped or misspelt name shows: 0 is x, 1 is y and 2 is z.
    EXPECT_EQ(P::mAstrAxis[0] + P::mAstrAxis[1] + P::mAstrAxis[2], "xyz");
    EXPECT_EQ(P::mAstrAxisUC[0] + P::mAstrAxisUC[1] + P::mAstrAxisUC[2], "XYZ");
}

}  // namespace
