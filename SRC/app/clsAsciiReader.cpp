/*
 * Turns delimited text into numbers and flags without allocating or changing the buffer. The
 * numeric readers share ParseNumber, which works from the token's start and reports no end
 * position; the cursor versions then scan for the delimiter separately, so leftover characters in
 * a token are passed over. Apart from SearchChar, which is bounded by its end pointer, the scans
 * rely on a terminating zero byte.
 */
#include "app/clsAsciiReader.h"

namespace {

const int32_t kMaxValue = 2147483647;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

bool AsciiReader_cls::IsCharExist(const char* data, char stop, char c)
{
    for (const char* p = data; *p != stop && *p != '\0'; ++p) {
        if (*p == c)
            return true;
    }
    return false;
}

bool AsciiReader_cls::SearchChar(char** cursor, char c, const char* end)
{
    for (char* p = *cursor; p < end; ++p) {
        if (*p == c) {
            *cursor = p;
            return true;
        }
    }
    *cursor = nullptr;
    return false;
}

int AsciiReader_cls::_space_sign(const char* s, const char** out)
{
    while (*s == ' ')
        ++s;
    int sign = 0;
    if (*s == '-') {
        sign = -1;
        ++s;
    } else if (*s == '+') {
        ++s;
    }
    *out = s;
    return sign;
}

long double AsciiReader_cls::ParseNumber(const char* s, bool allowFraction)
{
    const char* p = nullptr;
    const bool negative = _space_sign(s, &p) < 0;

    int32_t value = 0;
    long double divisor = 1.0L;
    // Stays set across the decimal point, so a fraction after a cut integer part is ignored too.
    bool full = false;  // a digit was dropped: ignore every later digit
    auto accumulate = [&](char digit, bool fraction) {
        if (full)
            return;
        const int32_t d = digit - '0';
        // Tests before multiplying, so the sum cannot overflow. With value 214748364 a 7 passes,
        // as (2147483647 - 7) / 10 is 214748364; an 8 gives 214748363 and is dropped.
        if (value > (kMaxValue - d) / 10) {
            full = true;
            return;
        }
        value = value * 10 + d;
        if (fraction)
            divisor *= 10.0L;
    };

    for (; IsDigit(*p); ++p)
        accumulate(*p, false);
    // A point without a digit after it ends the number, so "5." reads 5.
    if (allowFraction && *p == '.' && IsDigit(p[1])) {
        for (++p; IsDigit(*p); ++p)
            accumulate(*p, true);
    }
    // "12.5" arrives as 125 with divisor 10. Without a fraction the result is a whole number
    // within the 32-bit range, so the integer readers' casts lose nothing.
    const long double result = static_cast<long double>(value) / divisor;
    return negative ? -result : result;
}

void AsciiReader_cls::SkipToDelimiter(char** cursor, char delimiter)
{
    char* p = *cursor;
    while (*p != delimiter && *p != '\0')
        ++p;
    *cursor = p;
}

float AsciiReader_cls::ReadFloat(char** cursor, char delimiter)
{
    const float result = static_cast<float>(ParseNumber(*cursor, true));
    SkipToDelimiter(cursor, delimiter);
    return result;
}

int32_t AsciiReader_cls::ReadInt(char** cursor, char delimiter)
{
    const int32_t result = static_cast<int32_t>(ParseNumber(*cursor, false));
    SkipToDelimiter(cursor, delimiter);
    return result;
}

bool AsciiReader_cls::ReadBool(char** cursor, char delimiter)
{
    const char* token = *cursor;
    SkipToDelimiter(cursor, delimiter);
    // Blanks count towards the length, so " 1" has length 2 and reads false.
    const long length = *cursor - token;
    if (length == 2)
        return token[0] == 'o' && token[1] == 'n';
    if (length == 1)
        return token[0] == '1';
    return false;
}

float AsciiReader_cls::fast_atof32(const char* s)
{
    return static_cast<float>(ParseNumber(s, true));
}

int32_t AsciiReader_cls::fast_atoi(const char* s)
{
    return static_cast<int32_t>(ParseNumber(s, false));
}
