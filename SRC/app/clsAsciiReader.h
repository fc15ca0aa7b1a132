// Fast number parsers that walk a cursor through a single-byte text buffer.
//
// Number grammar: blanks (the space character only), one optional sign,
// decimal digits, optionally "." and more digits. The number ends at the
// first character that does not fit (no exponent: "1.5e3" reads 1.5); a
// token without digits reads 0. All digits accumulate into one 32-bit
// integer; digits that would overflow it are dropped together with every
// digit after them, so numbers of more than nine or ten digits are cut
// (a fraction loses its last digits, an integer part its low digits).
// Parsing does not depend on the locale.
//
// The cursor operations (ReadFloat, ReadInt, ReadBool) parse the token at the
// cursor and then move the cursor onto the delimiter that ends the token; the
// caller steps over it. When the cursor already stands on the delimiter it
// does not move. The search for the delimiter also stops at a zero byte.
#pragma once

#include <cstdint>

class AsciiReader_cls {
public:
    // True when c occurs in data before the first stop character (or the end
    // of the string).
    static bool IsCharExist(const char* data, char stop, char c);

    // Moves *cursor to the next c at or after its position. When end is
    // reached first, *cursor becomes null and the result is false.
    static bool SearchChar(char** cursor, char c, const char* end);

    static float ReadFloat(char** cursor, char delimiter);
    static int32_t ReadInt(char** cursor, char delimiter);
    // True only when the token before the delimiter is exactly "on" or "1".
    static bool ReadBool(char** cursor, char delimiter);

    // Skips blanks and one sign: -1 after "-", 0 otherwise. *out points at
    // the first character after them.
    static int _space_sign(const char* s, const char** out);
    // The number grammar on a plain string.
    static float fast_atof32(const char* s);
    static int32_t fast_atoi(const char* s);

private:
    // The number grammar at s, with or without the fraction part.
    static long double ParseNumber(const char* s, bool allowFraction);
    // Moves *cursor onto the delimiter after the token (see above).
    static void SkipToDelimiter(char** cursor, char delimiter);
};
