// TextCodec.cpp -- strict text decoding and encoding.
#include "app/TextCodec.h"

#include <cstdint>

namespace {

// Converts marked or plain UTF-8, UTF-16 and UTF-32 bytes into checked UTF-8, and wide toolkit
// text back into UTF-8. DecodeToUtf8 picks the path from the leading mark: 16-bit and 32-bit units
// are decoded one by one and encoded again, while UTF-8 is only checked and then copied. The UTF-8
// checks all rest on one function that measures a sequence, and everything encoded passes the
// scalar test first. No state is kept between calls.
bool IsScalar(uint32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

// Does no check of its own: callers pass only values that IsScalar accepted. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The length of the well-formed UTF-8 sequence at p (at most end - p bytes);
// 0 when there is none.
size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    // Read without a bounds test, so p must be below end.
    const unsigned char b = p[0];
    if (b < 0x80) return 1;
    size_t n = 0;
    uint32_t low = 0, high = 0xBF;  // allowed range of the second byte
    // C0 and C1 could only begin overlong forms, so they end in the 0 below, as stray continuation
    // bytes do.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2, low = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        // After E0 a second byte below A0 would be overlong; after ED one above 9F would encode a
        // surrogate.
        n = 3, low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        // F0 needs at least 90 to reach U+10000, and F4 at most 8F to stay within U+10FFFF.
        n = 4, low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Must come before p[1] is read: a sequence cut off by the end of the data counts as
    // malformed.
    if (static_cast<size_t>(end - p) < n) return 0;
    if (p[1] < low || p[1] > high) return 0;
    for (size_t k = 2; k < n; ++k)
        if ((p[k] & 0xC0) != 0x80) return 0;
    return n;
}

// Code units of width bytes (2 or 4) in the given byte order.
bool DecodeUnits(const std::string& bytes, size_t at, int width, bool big, std::string& out, size_t* line) {
    size_t lineNo = 1;
    const auto unit = [&](size_t i) {
        uint32_t v = 0;
        for (int k = 0; k < width; ++k) {
            const uint32_t b = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
            // The bytes 20 AC give 0x20AC in big-endian order and 0xAC20 in little-endian order.
            v |= big ? b << (8 * (width - 1 - k)) : b << (8 * k);
        }
        return v;
    };
    // Text decoded before the failure is dropped, so the caller never gets a part of it.
    const auto fail = [&] {
        if (line != nullptr) *line = lineNo;
        out.clear();
        return false;
    };
    const size_t w = static_cast<size_t>(width);
    while (at < bytes.size()) {
        if (bytes.size() - at < w) return fail();
        uint32_t c = unit(at);
        at += w;
        // Only 16-bit units form pairs. A surrogate in UTF-32, or a low one without its high one,
        // fails the IsScalar test below.
        if (width == 2 && c >= 0xD800 && c <= 0xDBFF) {
            if (bytes.size() - at < w) return fail();
            const uint32_t low = unit(at);
            if (low < 0xDC00 || low > 0xDFFF) return fail();
            at += w;
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
        if (!IsScalar(c)) return fail();
        AppendUtf8(out, c);
        // Counted after the character is accepted, so a failure reports the line it stands on.
        if (c == '\n') ++lineNo;
    }
    return true;
}

}  // namespace

namespace TextCodec {

size_t FirstBadUtf8Line(const char* data, size_t length) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* end = p + length;
    size_t line = 1;
    while (p < end) {
        const size_t n = Utf8SequenceLength(p, end);
        if (n == 0) return line;
        if (*p == '\n') ++line;
        p += n;
    }
    return 0;
}

std::string ReplaceBadUtf8(const char* data, size_t length, size_t* replaced) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* end = p + length;
    std::string out;
    out.reserve(length);
    size_t count = 0;
    while (p < end) {
        const size_t n = Utf8SequenceLength(p, end);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++count;
            // Steps over one byte only, so a good character right after a broken lead byte
            // survives: E2 41 becomes U+FFFD and "A".
            ++p;
            continue;
        }
        out.append(reinterpret_cast<const char*>(p), n);
        p += n;
    }
    if (replaced != nullptr) *replaced = count;
    return out;
}

bool DecodeToUtf8(const std::string& bytes, std::string& utf8, size_t* line) {
    utf8.clear();
    // The length is explicit because some marks hold zero bytes; input shorter than the mark
    // simply compares unequal.
    const auto starts = [&bytes](const char* mark, size_t n) { return bytes.compare(0, n, mark, n) == 0; };
    // UTF-32 LE is tried before UTF-16 LE: its mark begins with the other's.
    if (starts("\0\0\xFE\xFF", 4)) return DecodeUnits(bytes, 4, 4, true, utf8, line);
    if (starts("\xFF\xFE\0\0", 4)) return DecodeUnits(bytes, 4, 4, false, utf8, line);
    if (starts("\xFE\xFF", 2)) return DecodeUnits(bytes, 2, 2, true, utf8, line);
    if (starts("\xFF\xFE", 2)) return DecodeUnits(bytes, 2, 2, false, utf8, line);
    const size_t at = starts("\xEF\xBB\xBF", 3) ? 3 : 0;
    const size_t bad = FirstBadUtf8Line(bytes.data() + at, bytes.size() - at);
    if (bad != 0) {
        if (line != nullptr) *line = bad;
        return false;
    }
    utf8.assign(bytes, at, std::string::npos);
    return true;
}

bool DecodeToWx(const std::string& bytes, wxString& text, size_t* line) {
    std::string utf8;
    text.clear();
    if (!DecodeToUtf8(bytes, utf8, line)) return false;
    text = wxString::FromUTF8(utf8.data(), utf8.size());
    return true;
}

bool EncodeUtf8(const wxString& text, std::string& utf8) {
    utf8.clear();
    // The toolkit string holds wide characters: UTF-32 here, UTF-16 where
    // wchar_t has 16 bits.
    const std::wstring wide = text.ToStdWstring();
    utf8.reserve(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        uint32_t c = static_cast<uint32_t>(wide[i]);
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) {
            const uint32_t low = static_cast<uint32_t>(wide[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // Also catches a high surrogate left unpaired above.
        if (!IsScalar(c)) {
            utf8.clear();
            return false;
        }
        AppendUtf8(utf8, c);
    }
    return true;
}

}  // namespace TextCodec
