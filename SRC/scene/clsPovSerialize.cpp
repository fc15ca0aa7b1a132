// clsPovSerialize.cpp -- the formatters of POV-Ray scene text.
#include "scene/clsPovSerialize.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace {

// Enough for "%.100f" of the largest double (309 digits, sign, point).
constexpr int kMaxDecimals = 100;
// The longest text is 1 + 309 + 1 + 100 = 411 characters, so std::to_chars cannot run out of room
// and its error code goes unread. Raising kMaxDecimals means raising this too.
constexpr size_t kBufferSize = 420;

void AppendChars(wxString& out, const char* first, const char* last) {
    // The length is passed because std::to_chars writes no terminating zero.
    out.append(wxString::FromAscii(first, static_cast<size_t>(last - first)));
}

// "%.df" of v in the C conventions.
void AppendFixed(wxString& out, double v, int d) {
    char buffer[kBufferSize];
    // The upper bound keeps the text within the buffer. With 0 decimals no point is written: 100
    // stays "100", which GetShortString then leaves alone.
    const int decimals = std::clamp(d, 0, kMaxDecimals);
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + kBufferSize, v, std::chars_format::fixed, decimals);
    AppendChars(out, buffer, r.ptr);
}

// "%g" of v.
void AppendGeneral(wxString& out, double v) {
    char buffer[kBufferSize];
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + kBufferSize, v, std::chars_format::general, 6);
    AppendChars(out, buffer, r.ptr);
}

// "%d" of v.
void AppendInt(wxString& out, int32_t v) {
    // The longest value, -2147483648, takes 11 characters.
    char buffer[16];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, v);
    AppendChars(out, buffer, r.ptr);
}

// prefix + "<" + the n components, each written by append, joined by "," + ">".
template <class T, class Append>
wxString Vector(const wxString& prefix, const T* v, int n, const Append& append) {
    wxString out = prefix;
    out += '<';
    for (int i = 0; i < n; ++i) {
        // The comma goes before each component but the first, so none trails before the bracket; n
        // = 0 gives "<>".
        if (i > 0) out += ',';
        append(out, v[i]);
    }
    out += '>';
    return out;
}

template <class T>
wxString FixedVector(const wxString& prefix, const T* v, int n, int d) {
    return Vector(prefix, v, n, [d](wxString& out, T x) { AppendFixed(out, x, d); });
}

template <class T>
wxString ShortVector(const wxString& prefix, const T* v, int d) {
    return Vector(prefix, v, 3, [d](wxString& out, T x) {
        // Each number is formed on its own because GetShortString looks at the whole text it gets.
        // Run on out with d = 0, a point in the prefix would make it cut a component 10 down to 1.
        wxString number;
        AppendFixed(number, x, d);
        out += PovSerialize_cls::GetShortString(number);
    });
}

wxString GeneralVector(const wxString& prefix, const float* v, int n) {
    return Vector(prefix, v, n, [](wxString& out, float x) { AppendGeneral(out, x); });
}

bool IsAsciiUpper(wxUniChar c) { return c >= 'A' && c <= 'Z'; }

// Plain ASCII ranges, independent of the locale: an accented letter does not count.
bool IsIdentifierChar(wxUniChar c) {
    return IsAsciiUpper(c) || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

const wxString PovSerialize_cls::mAstrAxis[3] = {"x", "y", "z"};
const wxString PovSerialize_cls::mAstrAxisUC[3] = {"X", "Y", "Z"};

wxString PovSerialize_cls::PovOutf(float v, int d) {
    wxString out;
    AppendFixed(out, v, d);
    return out;
}

wxString PovSerialize_cls::GetCutoffString(float v, int d) { return PovOutf(v, d); }

wxString PovSerialize_cls::PovOut3d(const wxString& prefix, const double* v, int d) {
    return FixedVector(prefix, v, 3, d);
}

wxString PovSerialize_cls::PovOut3f(const wxString& prefix, const float* v, int d) {
    return FixedVector(prefix, v, 3, d);
}

wxString PovSerialize_cls::PovOut3f(const float* v, int d) { return PovOut3f(wxString(), v, d); }

void PovSerialize_cls::PushBackPovOut3f(wxString* out, const wxString& prefix, const float* v,
                                        int d) {
    *out += PovOut3f(prefix, v, d);
}

wxString PovSerialize_cls::PovOut4f(const wxString& prefix, const float* v, int d) {
    return FixedVector(prefix, v, 4, d);
}

wxString PovSerialize_cls::PovOut3ui(const wxString& prefix, const unsigned int* v) {
    return Vector(prefix, v, 3,
                  [](wxString& out, unsigned int x) { AppendInt(out, static_cast<int32_t>(x)); });
}

wxString PovSerialize_cls::PovOut3(const wxString& prefix, float a, float b, float c) {
    const float v[3] = {a, b, c};
    return GeneralVector(prefix, v, 3);
}

wxString PovSerialize_cls::PovOut4(const wxString& prefix, float a, float b, float c, float e) {
    const float v[4] = {a, b, c, e};
    return GeneralVector(prefix, v, 4);
}

wxString PovSerialize_cls::PovOut4fRGBTfromRGBA(const float* rgba, int d, bool keyword) {
    // Alpha 1 (opaque) gives transmit 0. Nothing is clamped: alpha 1.25 gives -0.25.
    const float rgbt[4] = {rgba[0], rgba[1], rgba[2], 1.0f - rgba[3]};
    return FixedVector(keyword ? wxString("rgbt ") : wxString(), rgbt, 4, d);
}

wxString PovSerialize_cls::GetShortString(const wxString& s) {
    // Without a point the zeros at the end are significant: 100 must not become 1.
    if (s.find('.') == wxString::npos) return s;
    wxString out = s;
    while (!out.empty() && out.Last() == '0') out.RemoveLast();
    // The zeros have to go first: 2.000000 becomes "2." and only then "2".
    if (!out.empty() && out.Last() == '.') out.RemoveLast();
    return out;
}

// Six decimals hide the float's widening error (0.2f is about 0.200000003), but a magnitude below
// 0.0000005 is written as 0 or -0.
wxString PovSerialize_cls::GetShortString(float v) { return GetShortString(PovOutf(v, 6)); }

wxString PovSerialize_cls::PovOut3dS(const wxString& prefix, const double* v, int d) {
    return ShortVector(prefix, v, d);
}

wxString PovSerialize_cls::PovOut3fS(const wxString& prefix, const float* v, int d) {
    return ShortVector(prefix, v, d);
}

wxString PovSerialize_cls::PovOut3fS(const float* v, int d) { return PovOut3fS(wxString(), v, d); }

wxString PovSerialize_cls::PovOutRotation(const wxString& prefix, const double* a) {
    // Value index and the vector position it turns about.
    static const int kOrder[4][2] = {{3, 2}, {2, 1}, {1, 0}, {0, 2}};
    wxString out;
    // Rotations do not commute and POV-Ray applies them in the order written, so the order of
    // kOrder matters. The two turns about z stay separate because those about y and x come between
    // them: a = {30, 0, 45, 90} gives <0,0,90>, <0,45,0>, <0,0,30>.
    for (const auto& entry : kOrder) {
        if (a[entry[0]] == 0.0) continue;
        float v[3] = {0.0f, 0.0f, 0.0f};
        // The angle ends up with six significant digits: 12.3456789 is written as 12.3457.
        v[entry[1]] = static_cast<float>(a[entry[0]]);
        out += GeneralVector(prefix + "rotate", v, 3) + "\n";
    }
    return out;
}

wxString PovSerialize_cls::GetTab(int n) {
    return n >= 1 && n <= 7 ? wxString(static_cast<size_t>(n), '\t') : wxString();
}

wxString PovSerialize_cls::PovOutString(const wxString& s) {
    wxString out = "\"";
    for (wxUniChar c : s) {
        if (c == '\n' || c == '\r') continue;
        // The backslash itself needs escaping too, otherwise a text ending in one would escape the
        // closing quote.
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

wxString PovSerialize_cls::PovOutIdentifier(const wxString& s) {
    wxString out;
    // One character gives one character, so different names can meet: "a b" and "a-b" both end as
    // "_a_b".
    for (wxUniChar c : s) out += IsIdentifierChar(c) ? c : wxUniChar('_');
    // The test for empty comes first since out[0] needs a character. "sphere" becomes "_sphere",
    // "2nd" becomes "_2nd" and an empty name "_".
    if (out.empty() || !(IsAsciiUpper(out[0]) || out[0] == '_')) out.Prepend("_");
    return out;
}
