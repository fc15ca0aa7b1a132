// clsCNumber.cpp -- numbers in the C conventions, whatever the process locale.
#include "clsCNumber.h"

#include <string>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include <stdlib.h>

namespace
{

// Makes the C locale the calling thread's locale for one scope.
class CLocaleScope
{
public:
    CLocaleScope() : mOld(uselocale(CNumber_cls::CLocale())) {}
    ~CLocaleScope()
    {
        if (mOld != static_cast<locale_t>(0))
            uselocale(mOld);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t mOld;
};

wxString ToWxString(const std::string& text)
{
    if (text.empty())
        return wxString();
    wxString result = wxString::FromUTF8(text.data(), text.size());
    if (result.empty()) // not valid UTF-8 ("%s" of other bytes): keep every byte
        result = wxString(text.data(), wxConvISO8859_1, text.size());
    return result;
}

enum class ConvClass_enm
{
    Floating,
    Signed,
    Unsigned
};

// Checks that constFmt holds exactly one conversion of the given class (plus
// any "%%"), with flags, width and precision but without '*' or a length
// modifier (except "l" before a floating conversion).  On success, *pConvPos is the index of the conversion character.
bool CheckSingleConversion(const char* constFmt, ConvClass_enm convClass, size_t* pConvPos)
{
    if (constFmt == nullptr)
        return false;
    const char* chars = nullptr;
    switch (convClass)
    {
    case ConvClass_enm::Floating: chars = "fFeEgGaA"; break;
    case ConvClass_enm::Signed: chars = "di"; break;
    case ConvClass_enm::Unsigned: chars = "uxXo"; break;
    }
    int count = 0;
    for (size_t i = 0; constFmt[i] != '\0'; ++i)
    {
        if (constFmt[i] != '%')
            continue;
        ++i;
        if (constFmt[i] == '%')
            continue;
        while (constFmt[i] != '\0' && std::strchr("-+ #0'", constFmt[i]) != nullptr)
            ++i;
        while (constFmt[i] >= '0' && constFmt[i] <= '9')
            ++i;
        if (constFmt[i] == '.')
        {
            ++i;
            while (constFmt[i] >= '0' && constFmt[i] <= '9')
                ++i;
        }
        // "%lf" is a valid double conversion; no other length modifier is.
        if (convClass == ConvClass_enm::Floating && constFmt[i] == 'l')
            ++i;
        if (constFmt[i] == '\0' || std::strchr(chars, constFmt[i]) == nullptr)
            return false;
        *pConvPos = i;
        ++count;
    }
    return count == 1;
}

} // namespace

// ---- the locale object -----------------------------------------------------

locale_t CNumber_cls::CLocale()
{
    static const locale_t sCLocale = []() {
        locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (loc == static_cast<locale_t>(0))
        {
            std::fprintf(stderr, "CNumber_cls: newlocale(\"C\") failed\n");
            std::abort();
        }
        return loc;
    }();
    return sCLocale;
}

// ---- formatting ------------------------------------------------------------

std::string CNumber_cls::VPrintfStd(const char* constFmt, va_list args)
{
    if (constFmt == nullptr)
        return std::string();
    CLocaleScope scope;
    char buffer[256];
    va_list argsCopy;
    va_copy(argsCopy, args);
    const int needed = std::vsnprintf(buffer, sizeof buffer, constFmt, argsCopy);
    va_end(argsCopy);
    if (needed < 0)
        return std::string();
    if (static_cast<size_t>(needed) < sizeof buffer)
        return std::string(buffer, static_cast<size_t>(needed));
    std::vector<char> big(static_cast<size_t>(needed) + 1);
    va_copy(argsCopy, args);
    const int written = std::vsnprintf(big.data(), big.size(), constFmt, argsCopy);
    va_end(argsCopy);
    if (written < 0)
        return std::string();
    return std::string(big.data(), static_cast<size_t>(written));
}

std::string CNumber_cls::PrintfStd(const char* constFmt, ...)
{
    va_list args;
    va_start(args, constFmt);
    std::string result = VPrintfStd(constFmt, args);
    va_end(args);
    return result;
}

wxString CNumber_cls::VPrintf(const char* constFmt, va_list args)
{
    return ToWxString(VPrintfStd(constFmt, args));
}

wxString CNumber_cls::Printf(const char* constFmt, ...)
{
    va_list args;
    va_start(args, constFmt);
    std::string result = VPrintfStd(constFmt, args);
    va_end(args);
    return ToWxString(result);
}

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif

wxString CNumber_cls::Format(const char* constFmt, double value)
{
    size_t convPos = 0;
    if (!CheckSingleConversion(constFmt, ConvClass_enm::Floating, &convPos))
        return wxString();
    return Printf(constFmt, value);
}

wxString CNumber_cls::FormatInt(const char* constFmt, long long value)
{
    size_t convPos = 0;
    if (!CheckSingleConversion(constFmt, ConvClass_enm::Signed, &convPos))
        return wxString();
    std::string fmt(constFmt);
    fmt.insert(convPos, "ll");
    return Printf(fmt.c_str(), value);
}

wxString CNumber_cls::FormatUInt(const char* constFmt, unsigned long long value)
{
    size_t convPos = 0;
    if (!CheckSingleConversion(constFmt, ConvClass_enm::Unsigned, &convPos))
        return wxString();
    std::string fmt(constFmt);
    fmt.insert(convPos, "ll");
    return Printf(fmt.c_str(), value);
}

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

wxString CNumber_cls::FormatInt(long long value)
{
    return Printf("%lld", value);
}

wxString CNumber_cls::FormatUInt(unsigned long long value)
{
    return Printf("%llu", value);
}

wxString CNumber_cls::FormatFixed(double value, int precision)
{
    return Printf("%.*f", precision, value);
}

wxString CNumber_cls::FormatGeneral(double value, int precision)
{
    return Printf("%.*g", precision, value);
}

// ---- parsing ---------------------------------------------------------------

long CNumber_cls::ParseLong(const char* text, const char** pEnd, int base)
{
    if (text == nullptr)
    {
        if (pEnd != nullptr)
            *pEnd = nullptr;
        return 0;
    }
    char* end = nullptr;
    const long value = strtol_l(text, &end, base, CLocale());
    if (pEnd != nullptr)
        *pEnd = end;
    return value;
}

namespace {

// The text with every character outside ASCII replaced by DEL, which no
// number holds: a number is ASCII, and no conversion of the text can fail
// (text read from a file may hold characters UTF-8 cannot encode, such as a
// lone surrogate). One byte a character, so positions carry over.
std::string AsciiOf(const wxString& text)
{
    std::string ascii;
    ascii.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        ascii += c.IsAscii() && c.GetValue() != 0 ? static_cast<char>(c.GetValue()) : '\x7f';
    }
    return ascii;
}

}  // namespace

long CNumber_cls::ParseLong(const wxString& text, size_t* pEndPos, int base)
{
    const std::string ascii = AsciiOf(text);
    const char* start = ascii.c_str();
    const char* end = start;
    const long value = ParseLong(start, &end, base);
    if (pEndPos != nullptr)
        *pEndPos = static_cast<size_t>(end - start);
    return value;
}

int32_t CNumber_cls::ClampToInt32(long long value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t CNumber_cls::ParseInt32(const wxString& text, size_t* pEndPos)
{
    return ClampToInt32(ParseLong(text, pEndPos, 10));
}

double CNumber_cls::ParseDouble(const char* text, const char** pEnd)
{
    if (text == nullptr)
    {
        if (pEnd != nullptr)
            *pEnd = nullptr;
        return 0.0;
    }
    char* end = nullptr;
    const double value = strtod_l(text, &end, CLocale());
    if (pEnd != nullptr)
        *pEnd = end;
    return value;
}

double CNumber_cls::ParseDouble(const wxString& text, size_t* pEndPos)
{
    const std::string ascii = AsciiOf(text);
    const char* start = ascii.c_str();
    const char* end = start;
    const double value = ParseDouble(start, &end);
    if (pEndPos != nullptr)
        *pEndPos = static_cast<size_t>(end - start);
    return value;
}

float CNumber_cls::DoubleToFloat(double value)
{
    // Doubles from the midpoint between FLT_MAX and 2^128 on round to
    // infinity under IEEE round-to-nearest; below it the conversion is in
    // range and well defined.
    static const double sOverflow = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
    if (std::isfinite(value) && std::fabs(value) >= sOverflow)
        return value > 0.0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

float CNumber_cls::ParseFloat(const wxString& text, size_t* pEndPos)
{
    return DoubleToFloat(ParseDouble(text, pEndPos));
}
