// clsCNumber.h -- numbers in the C conventions, whatever the process locale.
//
// Every file the program writes (configuration file, project files, POV-Ray
// text, exported data) holds numbers in the C ("classic") conventions: full
// stop as decimal separator, no digit grouping.  wxLocale sets LC_NUMERIC, so
// plain printf/strtod (and wxString::Format) would follow the user's locale.
// CNumber_cls formats and parses numbers with a private "C" locale object:
// formatting switches the calling thread's locale with uselocale() for the
// duration of one call and restores it; parsing uses strtol_l/strtod_l.
// Neither touches the global locale, so all functions are thread-safe.
#ifndef KESTRUNE_CONFITEM_CLSCNUMBER_H
#define KESTRUNE_CONFITEM_CLSCNUMBER_H

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

#include <locale.h>

#include <wx/string.h>

#if defined(__GNUC__)
#define KS_CNUMBER_PRINTF(fmtPos, argPos) __attribute__((format(printf, fmtPos, argPos)))
#else
#define KS_CNUMBER_PRINTF(fmtPos, argPos)
#endif

class CNumber_cls
{
public:
    CNumber_cls() = delete;

    // ---- formatting -------------------------------------------------------

    // printf-style formatting in the C conventions.  The compiler checks the
    // arguments against a literal format.  "%s" arguments are bytes (UTF-8).
    static wxString Printf(const char* constFmt, ...) KS_CNUMBER_PRINTF(1, 2);
    static wxString VPrintf(const char* constFmt, va_list args);
    // The same, as a narrow (UTF-8) std::string.
    static std::string PrintfStd(const char* constFmt, ...) KS_CNUMBER_PRINTF(1, 2);
    static std::string VPrintfStd(const char* constFmt, va_list args);

    // One number with a runtime format.  The format must hold exactly one
    // conversion (besides "%%") with optional flags, width and precision
    // (no '*', no length modifier but the "l" of "%lf"):
    //   Format:      f F e E g G a A   (the value is a double)
    //   FormatInt:   d i               (any signed integer up to 64 bits)
    //   FormatUInt:  u x X o           (any unsigned integer up to 64 bits)
    // FormatInt/FormatUInt widen the conversion themselves, so "%d" and
    // "%05u" are what a caller writes.  An invalid format gives the empty text.
    static wxString Format(const char* constFmt, double value);
    static wxString FormatInt(const char* constFmt, long long value);
    static wxString FormatUInt(const char* constFmt, unsigned long long value);

    // Shorthands: "%lld", "%llu", "%.*f" and "%.*g" (default precision 6, so
    // FormatFixed(0.5) is "0.500000" and FormatGeneral(2.5e6) is "2.5e+06").
    static wxString FormatInt(long long value);
    static wxString FormatUInt(unsigned long long value);
    static wxString FormatFixed(double value, int precision = 6);
    static wxString FormatGeneral(double value, int precision = 6);

    // ---- parsing ----------------------------------------------------------
    // strtol / strtod semantics in the C locale: leading white space is
    // skipped, reading stops at the first character that cannot continue the
    // number, a text without a number gives 0 (and *pEnd == text / *pEndPos
    // == 0), out-of-range text gives the nearest end (LONG_MIN/LONG_MAX,
    // +-HUGE_VAL).  pEndPos receives the number of characters consumed.

    static long ParseLong(const char* text, const char** pEnd = nullptr, int base = 10);
    static long ParseLong(const wxString& text, size_t* pEndPos = nullptr, int base = 10);

    // strtol (base 10) clamped to the signed 32-bit range: text beyond it
    // gives -2147483648 or 2147483647 ("long" is 64 bits here).
    static int32_t ParseInt32(const wxString& text, size_t* pEndPos = nullptr);
    static int32_t ClampToInt32(long long value);

    static double ParseDouble(const char* text, const char** pEnd = nullptr);
    static double ParseDouble(const wxString& text, size_t* pEndPos = nullptr);

    // strtod, then rounded to float; a finite double beyond the float range
    // gives +-infinity (the IEEE result, without undefined behaviour).
    static float ParseFloat(const wxString& text, size_t* pEndPos = nullptr);
    static float DoubleToFloat(double value);

    // ---- the locale object -------------------------------------------------
    // The process-wide "C" locale object used above (created once, never
    // freed), for callers that need other *_l functions.
    static locale_t CLocale();
};

#endif // KESTRUNE_CONFITEM_CLSCNUMBER_H
