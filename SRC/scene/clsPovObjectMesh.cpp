// clsPovObjectMesh.cpp -- the triangle mesh of object filters.
#include "scene/clsPovObjectMesh.h"
#include "app/WholeFile.h"

#include <GL/gl.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstddef>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include "CONFITEM/clsCNumber.h"
#include "app/JoinedThread.h"
#include "app/MsgBox.h"
#include "app/clsSplitPath.h"
#include "scene/clsPovObjectSticks.h"
#include "scene/clsPovRayCtrl.h"
#include "scene/clsPovSerialize.h"

PovRayCtrl_cls* PovObjectMesh_cls::mspCPovRayLink = nullptr;

namespace {

constexpr int kBatch = 50;
// The shortest text of one "<a,b,c>" group.
constexpr uint64_t kMinGroupBytes = 7;
// OBJ files are read in chunks of this size; the lists are reserved from
// the file size (the room for an index or a float per so many bytes).
constexpr size_t kObjChunk = size_t(1) << 18;
constexpr size_t kObjBytesPerIndex = 12;
constexpr size_t kObjBytesPerFloat = 30;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsSpace(char c) { return IsBlank(c) || c == '\n'; }

inline const char* SkipBlanks(const char* p, const char* end) {
    if (p < end && !IsBlank(*p)) return p;
    while (p < end && IsBlank(*p)) ++p;
    return p;
}

const char* SkipSpaces(const char* p, const char* end) {
    while (p < end && IsSpace(*p)) ++p;
    return p;
}

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Powers of ten that a float holds exactly (5^10 < 2^24).
constexpr float kExactPow10[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr uint64_t kExactMantissa = uint64_t(1) << 24;
constexpr uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Digits and delimiters are looked for eight bytes at a time in words
// whose lowest byte is the first one.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kWordScan = true;
#else
constexpr bool kWordScan = false;
#endif
constexpr uint64_t kOnes = 0x0101010101010101ull;

uint64_t Load8(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The leading digits of the eight bytes at p (little-endian words): how
// many there are (0 to 8) and their value.
inline unsigned Digits8(const char* p, uint64_t* value) {
    const uint64_t x = Load8(p) ^ (kOnes * '0');
    // A high nibble in each byte that is no digit; bytes past the first
    // such byte may be marked wrongly, which does not matter.
    const uint64_t other = (x | (x + kOnes * 6)) & (kOnes * 0xF0);
    const unsigned n = other == 0 ? 8u : static_cast<unsigned>(__builtin_ctzll(other)) / 8;
    // The digits to the top, zeros (leading zero digits) below; two shifts
    // so that no shift is 64 bits.
    const unsigned shift = 32 - 4 * n;
    uint64_t d = (x << shift) << shift;
    d = d * 10 + (d >> 8);
    d = (((d & 0x000000FF000000FFull) * 0x000F424000000064ull) +
         (((d >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >> 32;
    *value = d;
    return n;
}

// The digits at q up to the first other byte; value wraps for more than
// nineteen.
inline const char* ScanDigits(const char* q, const char* end, uint64_t* value) {
    uint64_t v = 0;
    if (kWordScan && end - q >= 8) {
        const unsigned n = Digits8(q, &v);
        if (n < 8) {
            *value = v;
            return q + n;
        }
        q += 8;
        while (end - q >= 8) {
            uint64_t part = 0;
            const unsigned m = Digits8(q, &part);
            v = v * kPow10[m] + part;
            q += m;
            if (m < 8) {
                *value = v;
                return q;
            }
        }
    }
    while (q < end && IsDigit(*q)) v = v * 10 + static_cast<unsigned>(*q++ - '0');
    *value = v;
    return q;
}

// The number at p by the rules of std::from_chars (general format). Plain
// decimals whose digits and fraction length a float holds exactly are
// converted here: the quotient of two exact floats is the correctly rounded
// value, the same one from_chars gives. Exponents, long mantissas and
// anything else go through from_chars. Null when no finite number is there.
const char* ScanFloat(const char* p, const char* end, float* out) {
    const char* q = p;
    const bool negative = q < end && *q == '-';
    if (negative) ++q;
    uint64_t whole = 0;
    const char* const first = q;
    q = ScanDigits(q, end, &whole);
    const size_t wholeDigits = static_cast<size_t>(q - first);
    uint64_t part = 0;
    size_t fraction = 0;
    bool dot = false;
    if (q < end && *q == '.') {
        dot = true;
        const char* const f = ++q;
        q = ScanDigits(q, end, &part);
        fraction = static_cast<size_t>(q - f);
    }
    const bool plain = wholeDigits > 0 && (!dot || fraction > 0) && wholeDigits + fraction <= 19 &&
                       fraction < sizeof kExactPow10 / sizeof kExactPow10[0] &&
                       !(q < end && (*q == 'e' || *q == 'E'));
    if (plain) {
        const uint64_t mantissa = fraction <= 8 ? whole * kPow10[fraction] + part : ~uint64_t(0);
        if (mantissa <= kExactMantissa) {
            const float v = static_cast<float>(mantissa) / kExactPow10[fraction];
            *out = negative ? -v : v;
            return q;
        }
    }
    float v = 0.0f;
    const std::from_chars_result r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(v)) return nullptr;
    *out = v;
    return r.ptr;
}

// An integer at p by the rules of std::from_chars; short ones directly.
const char* ScanInt(const char* p, const char* end, long long* out) {
    const char* q = p;
    const bool negative = q < end && *q == '-';
    if (negative) ++q;
    const char* const first = q;
    uint64_t v = 0;
    q = ScanDigits(q, end, &v);
    if (q == first) return nullptr;
    if (q - first > 18) {
        // Long enough to overflow: from_chars decides.
        const std::from_chars_result r = std::from_chars(p, end, *out);
        return r.ec == std::errc() ? r.ptr : nullptr;
    }
    *out = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    return q;
}

// The first blank or line end at or after q, or end.
const char* SkipToDelimiter(const char* q, const char* end) {
    while (kWordScan && end - q >= 8) {
        const uint64_t word = Load8(q);
        // Bytes up to 0x20 (blank, tab, return and line end among them);
        // the lowest marked byte is exact.
        const uint64_t low = (word - kOnes * 0x21) & ~word & (kOnes * 0x80);
        if (low == 0) {
            q += 8;
            continue;
        }
        q += __builtin_ctzll(low) / 8;
        const char c = *q;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return q;
        ++q;
    }
    while (q < end && !(IsBlank(*q) || *q == '\n')) ++q;
    return q;
}

// A finite number at p (after blanks and line ends when spaces is set, and
// one "+"): the position after it, or null when none is there.
const char* ParseFloat(const char* p, const char* end, float* out, bool spaces) {
    p = spaces ? SkipSpaces(p, end) : SkipBlanks(p, end);
    if (p < end && *p == '+' && (p + 1 >= end || p[1] != '-')) ++p;
    return ScanFloat(p, end, out);
}

const char* ParseInt(const char* p, const char* end, long long* out, bool spaces) {
    p = spaces ? SkipSpaces(p, end) : SkipBlanks(p, end);
    if (p < end && *p == '+' && (p + 1 >= end || p[1] != '-')) ++p;
    return ScanInt(p, end, out);
}

// Up to count groups "<a,b,c>" from p, appended to out (three values each),
// until count is reached, a "}" (not consumed) or the end. A group that is
// not three numbers sets bad; vectors then hold zeros in its place (so that
// later indices keep their vertices), index groups are left out. "//"
// comments between groups are passed over. Returns the groups seen.
template <typename T>
uint64_t ParseGroups(const char*& p, const char* end, uint64_t count, std::vector<T>& out, bool& bad) {
    uint64_t n = 0;
    while (n < count) {
        while (p < end && *p != '<' && *p != '}') {
            if (*p == '/' && p + 1 < end && p[1] == '/') {
                const void* eol = std::memchr(p, '\n', static_cast<size_t>(end - p));
                p = eol != nullptr ? static_cast<const char*>(eol) : end;
            } else {
                ++p;
            }
        }
        if (p >= end || *p == '}') break;
        ++p;
        T v[3] = {};
        bool ok = true;
        const char* q = p;
        for (int k = 0; k < 3 && ok; ++k) {
            if (k > 0) {
                q = SkipSpaces(q, end);
                ok = q < end && *q == ',';
                if (!ok) break;
                ++q;
            }
            const char* next = nullptr;
            if constexpr (std::is_same_v<T, float>) {
                next = ParseFloat(q, end, &v[k], true);
            } else {
                long long i = 0;
                next = ParseInt(q, end, &i, true);
                if (next != nullptr && (i < 0 || i > std::numeric_limits<uint32_t>::max())) next = nullptr;
                v[k] = static_cast<T>(next != nullptr ? i : 0);
            }
            ok = next != nullptr;
            if (ok) q = next;
        }
        if (ok) {
            q = SkipSpaces(q, end);
            ok = q < end && *q == '>';
            if (ok) ++q;
        }
        ++n;
        if (ok) {
            p = q;
            out.insert(out.end(), v, v + 3);
            continue;
        }
        bad = true;
        if constexpr (std::is_same_v<T, float>) out.insert(out.end(), 3, 0.0f);
        // Go on after the part that was read.
        p = q > p ? q : p;
    }
    return n;
}

// One vector list of a mesh2 file between two known byte offsets, parsed on
// a worker thread of its own.
class ThreadReadMesh2Sub : public wxThread {
public:
    ThreadReadMesh2Sub(const char* begin, const char* end, uint64_t count, std::vector<float>* out,
                       std::atomic<bool>* done, bool* bad, uint64_t* read)
        : wxThread(wxTHREAD_JOINABLE), mpBegin(begin), mpEnd(end), mCount(count), mpOut(out),
          mpDone(done), mpBad(bad), mpRead(read) {
        if (Create() != wxTHREAD_NO_ERROR) MsgBoxExit(nullptr, "Error!", "Can't create thread");
    }

protected:
    ExitCode Entry() override {
        const char* p = mpBegin;
        bool bad = false;
        *mpRead = ParseGroups(p, mpEnd, mCount, *mpOut, bad);
        *mpBad = bad;
        mpDone->store(true, std::memory_order_release);
        return nullptr;
    }

private:
    const char* mpBegin;
    const char* mpEnd;
    uint64_t mCount;
    std::vector<float>* mpOut;
    std::atomic<bool>* mpDone;
    bool* mpBad;
    uint64_t* mpRead;
};

// The words of a mesh2 text: separated by blanks, line ends, "=" and ",";
// "{" and "}" are words of their own; "//" and "/* */" comments are passed
// over, except the two hint words while the header is read.
class Mesh2Words {
public:
    Mesh2Words(const char* begin, const char* end) : mpBegin(begin), mp(begin), mpEnd(end) {}

    bool Next(std::string& word, bool header = false) {
        for (;;) {
            while (mp < mpEnd && (IsSpace(*mp) || *mp == '=' || *mp == ',' || *mp == ';')) ++mp;
            if (mp >= mpEnd) return false;
            if (*mp == '/' && mp + 1 < mpEnd && mp[1] == '/') {
                if (header && (IsWordAt("//normal_start_at") || IsWordAt("//index_start_at"))) break;
                const void* eol = std::memchr(mp, '\n', static_cast<size_t>(mpEnd - mp));
                mp = eol != nullptr ? static_cast<const char*>(eol) : mpEnd;
                continue;
            }
            if (*mp == '/' && mp + 1 < mpEnd && mp[1] == '*') {
                const char* q = mp + 2;
                while (q + 1 < mpEnd && !(q[0] == '*' && q[1] == '/')) ++q;
                mp = q + 1 < mpEnd ? q + 2 : mpEnd;
                continue;
            }
            break;
        }
        const char* start = mp;
        if (*mp == '{' || *mp == '}') {
            ++mp;
        } else {
            while (mp < mpEnd && !IsSpace(*mp) && *mp != '=' && *mp != ',' && *mp != ';' && *mp != '{' &&
                   *mp != '}')
                ++mp;
        }
        word.assign(start, static_cast<size_t>(mp - start));
        return true;
    }

    // The next word, or "" at the end, without moving on.
    std::string Peek() {
        const char* keep = mp;
        std::string word;
        if (!Next(word)) word.clear();
        mp = keep;
        return word;
    }

    // Passes over words up to the "}" that closes a block just opened.
    bool SkipBlock() {
        int depth = 1;
        std::string word;
        while (depth > 0 && Next(word)) {
            if (word == "{") ++depth;
            if (word == "}") --depth;
        }
        return depth == 0;
    }

    bool ReadCount(long long* count) {
        std::string word;
        if (!Next(word)) return false;
        const std::from_chars_result r = std::from_chars(word.data(), word.data() + word.size(), *count);
        return r.ec == std::errc() && r.ptr == word.data() + word.size() && *count >= 0;
    }

    size_t Offset() const { return static_cast<size_t>(mp - mpBegin); }
    size_t Size() const { return static_cast<size_t>(mpEnd - mpBegin); }
    void Seek(size_t offset) { mp = mpBegin + offset; }
    const char*& Cursor() { return mp; }
    const char* End() const { return mpEnd; }

private:
    bool IsWordAt(const char* word) const {
        const size_t n = std::strlen(word);
        if (static_cast<size_t>(mpEnd - mp) < n || std::memcmp(mp, word, n) != 0) return false;
        return mp + n == mpEnd || IsSpace(mp[n]) || mp[n] == '=';
    }

    const char* mpBegin;
    const char* mp;
    const char* mpEnd;
};

bool IsCount(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// Appends the first fault only; later ones add nothing to the message.
void NoteFault(wxString& error, const wxString& text) {
    if (error.empty()) error = text;
}

// The faces whose three indices lie inside the vertex list; false when some
// were dropped.
bool DropOutsideFaces(std::vector<uint32_t>& index, size_t vertexCount) {
    size_t kept = 0;
    for (size_t f = 0; f + 2 < index.size(); f += 3) {
        if (index[f] >= vertexCount || index[f + 1] >= vertexCount || index[f + 2] >= vertexCount) continue;
        index[kept] = index[f];
        index[kept + 1] = index[f + 1];
        index[kept + 2] = index[f + 2];
        kept += 3;
    }
    const bool all = kept == index.size();
    index.resize(kept);
    return all;
}

// The records of OBJ text, given in chunks of whole lines (the last chunk
// may end without a line end). Each record is one line: "v" and "vn" give
// three numbers (a number that does not read gives zero), "f" the vertex
// index of each corner (texture and normal indices after "/" are passed
// over), every other line is skipped.
class ObjRecords {
    // The corners of one face: the first three vertex indices, 0-based.
    struct Corners {
        uint32_t index[3] = {};
        int count = 0;
        bool ok = true;

        // An index as written: 1-based, or counted back from the last of
        // the vertices read so far.
        void Add(long long i, long long vertices) {
            const long long resolved = i > 0 ? i - 1 : vertices + i;
            if (i == 0 || resolved < 0 || resolved > std::numeric_limits<uint32_t>::max()) ok = false;
            if (count < 3) index[count] = static_cast<uint32_t>(resolved);
            ++count;
        }
    };

public:
    ObjRecords(std::vector<float>& vertex, std::vector<float>& normal, std::vector<uint32_t>& index)
        : mVertex(vertex), mNormal(normal), mIndex(index) {}

    void Feed(const char* p, const char* const end) {
        while (p < end) {
#if defined(__SSE2__)
            if (end - p >= kWindow) {
                const char* const next = WindowLine(p, end);
                if (next != nullptr) {
                    p = next;
                    continue;
                }
            }
#endif
            p = Line(p, end);
        }
    }

    // Drops the faces that name a vertex outside the list; false when some
    // were dropped.
    bool KeepInsideFaces() {
        if (mIndex.empty() || mMaxIndex < mVertex.size() / 3) return true;
        return DropOutsideFaces(mIndex, mVertex.size() / 3);
    }

    bool mbBadNumber = false;
    bool mbBadFace = false;

private:
    // One line read byte by byte.
    const char* Line(const char* p, const char* const end) {
        p = SkipBlanks(p, end);
        if (end - p < 2 || p[0] == '\n' || p[1] == '\n') return NextLine(p, end);
        if (p[0] == 'v') {
            std::vector<float>* target = nullptr;
            if (IsBlank(p[1]))
                target = &mVertex;
            else if (p[1] == 'n' && (end - p == 2 || p[2] == '\n' || IsBlank(p[2])))
                target = &mNormal;
            return target != nullptr ? Vector(p + 2, end, *target) : NextLine(p, end);
        }
        if (p[0] == 'f' && IsBlank(p[1])) return Face(p + 2, end);
        return NextLine(p, end);  // comments, objects, groups, other keywords
    }

#if defined(__SSE2__)
    static constexpr ptrdiff_t kWindow = 64;

    // The blanks and line ends (and the line ends alone) of the 16 bytes at p.
    static void Delimiters16(const char* p, uint32_t* delimiters, uint32_t* lineEnds) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i e = _mm_cmpeq_epi8(x, _mm_set1_epi8('\n'));
        const __m128i space = _mm_cmpeq_epi8(x, _mm_set1_epi8(' '));
        const __m128i tab = _mm_cmpeq_epi8(x, _mm_set1_epi8('\t'));
        const __m128i ret = _mm_cmpeq_epi8(x, _mm_set1_epi8('\r'));
        const __m128i b = _mm_or_si128(_mm_or_si128(space, tab), _mm_or_si128(ret, e));
        *delimiters = static_cast<uint32_t>(_mm_movemask_epi8(b));
        *lineEnds = static_cast<uint32_t>(_mm_movemask_epi8(e));
    }

    // The blanks and line ends of the 64 bytes at p, as far as the 16-byte
    // part that holds the first line end (none: lineEnds 0); the first two
    // parts always.
    static uint64_t Delimiters(const char* p, uint64_t* lineEnds) {
        uint32_t d[4], n[4];
        Delimiters16(p, &d[0], &n[0]);
        Delimiters16(p + 16, &d[1], &n[1]);
        uint64_t dm = d[0] | (d[1] << 16);
        uint64_t nm = n[0] | (n[1] << 16);
        if (nm == 0) {
            Delimiters16(p + 32, &d[2], &n[2]);
            dm |= static_cast<uint64_t>(d[2]) << 32;
            nm |= static_cast<uint64_t>(n[2]) << 32;
            if (nm == 0) {
                Delimiters16(p + 48, &d[3], &n[3]);
                dm |= static_cast<uint64_t>(d[3]) << 48;
                nm |= static_cast<uint64_t>(n[3]) << 48;
            }
        }
        *lineEnds = nm;
        return dm;
    }

    // The common forms of numbers, read without a call: an unsigned index
    // of one to seven digits at q (true), and a decimal of one to seven
    // digits, a point and one to seven digits that fill the token [q,
    // tokenEnd) (true). Anything else is left to ParseInt and ParseFloat.
    static bool WholeNumber(const char* q, const char* end, long long* out) {
        if (end - q < 8) return false;
        uint64_t v = 0;
        const unsigned n = Digits8(q, &v);
        if (n == 0 || n == 8) return false;
        *out = static_cast<long long>(v);
        return true;
    }

    static bool PlainDecimal(const char* q, const char* tokenEnd, const char* end, float* out) {
        const bool negative = *q == '-';
        q += negative;
        if (end - q < 16) return false;
        uint64_t whole = 0;
        const unsigned n = Digits8(q, &whole);
        if (n == 0 || n == 8 || q[n] != '.') return false;
        q += n + 1;
        uint64_t part = 0;
        const unsigned f = Digits8(q, &part);
        if (f == 0 || q + f != tokenEnd) return false;
        const uint64_t mantissa = whole * kPow10[f] + part;
        if (mantissa > kExactMantissa) return false;
        const float v = static_cast<float>(mantissa) / kExactPow10[f];
        *out = negative ? -v : v;
        return true;
    }

    // A line that ends within the 64 bytes at p, read by its tokens (runs
    // of bytes between blanks) found all at once, so that the start of each
    // number does not wait for the number before it. The position after
    // the line, or null (nothing read) when the line needs the byte-wise
    // reading.
    const char* WindowLine(const char* p, const char* const end) {
        uint64_t lineEnds = 0;
        const uint64_t delimiters = Delimiters(p, &lineEnds);
        if (lineEnds == 0) return nullptr;
        const unsigned length = static_cast<unsigned>(__builtin_ctzll(lineEnds));
        const char* const next = p + length + 1;
        const uint64_t token = ~delimiters & ((uint64_t(1) << length) - 1);
        uint64_t starts = token & ~(token << 1);
        if (starts == 0) return next;
        const unsigned k0 = static_cast<unsigned>(__builtin_ctzll(starts));
        const unsigned l0 = static_cast<unsigned>(__builtin_ctzll(~(token >> k0)));
        starts &= starts - 1;
        const char c = p[k0];
        if (c == 'f' && l0 == 1 && k0 + 1 < length) {
            // Each token is a corner; its leading number is the vertex index.
            const long long vertices = static_cast<long long>(mVertex.size() / 3);
            Corners corners;
            while (starts != 0) {
                const unsigned s = static_cast<unsigned>(__builtin_ctzll(starts));
                starts &= starts - 1;
                long long i = 0;
                if (!WholeNumber(p + s, end, &i) && ParseInt(p + s, end, &i, false) == nullptr) {
                    corners.ok = false;
                    break;
                }
                corners.Add(i, vertices);
            }
            EndFace(corners);
            return next;
        }
        std::vector<float>* target = nullptr;
        if (c == 'v' && l0 == 1 && k0 + 1 < length)
            target = &mVertex;
        else if (c == 'v' && l0 == 2 && p[k0 + 1] == 'n')
            target = &mNormal;
        else
            return next;  // comments, objects, groups, other keywords
        float v[3];
        bool bad = false;
        for (int k = 0; k < 3; ++k) {
            if (starts == 0) {
                v[k] = 0.0f;
                bad = true;
                continue;
            }
            const unsigned s = static_cast<unsigned>(__builtin_ctzll(starts));
            starts &= starts - 1;
            const unsigned e = s + static_cast<unsigned>(__builtin_ctzll(~(token >> s)));
            if (PlainDecimal(p + s, p + e, end, &v[k])) continue;
            const char* const r = ParseFloat(p + s, end, &v[k], false);
            if (r == nullptr) {
                v[k] = 0.0f;
                bad = true;
            } else if (r != p + e) {
                return nullptr;  // a number that ends inside its token
            }
        }
        target->push_back(v[0]);
        target->push_back(v[1]);
        target->push_back(v[2]);
        if (bad) mbBadNumber = true;
        return next;
    }
#endif

    static const char* NextLine(const char* p, const char* end) {
        if (p < end && *p == '\n') return p + 1;
        const void* found = std::memchr(p, '\n', static_cast<size_t>(end - p));
        return found != nullptr ? static_cast<const char*>(found) + 1 : end;
    }

    const char* Vector(const char* q, const char* end, std::vector<float>& target) {
        float v[3];
        for (int k = 0; k < 3; ++k) {
            const char* next = ParseFloat(q, end, &v[k], false);
            if (next == nullptr) {
                // Zero in its place; the next number follows the token.
                mbBadNumber = true;
                v[k] = 0.0f;
                next = SkipToDelimiter(SkipBlanks(q, end), end);
            }
            q = next;
        }
        target.push_back(v[0]);
        target.push_back(v[1]);
        target.push_back(v[2]);
        return NextLine(q, end);
    }

    const char* Face(const char* q, const char* end) {
        const long long vertices = static_cast<long long>(mVertex.size() / 3);
        Corners corners;
        for (;;) {
            q = SkipBlanks(q, end);
            if (q >= end || *q == '\n') break;
            long long i = 0;
            const char* next = ParseInt(q, end, &i, false);
            if (next == nullptr) {
                corners.ok = false;
                break;
            }
            corners.Add(i, vertices);
            q = SkipToDelimiter(next, end);
        }
        EndFace(corners);
        return NextLine(q, end);
    }

    // A face of three corners or more keeps its first three.
    void EndFace(const Corners& corners) {
        if (!corners.ok || corners.count < 3) {
            mbBadFace = true;
            return;
        }
        const uint32_t* c = corners.index;
        mIndex.push_back(c[0]);
        mIndex.push_back(c[1]);
        mIndex.push_back(c[2]);
        mMaxIndex = std::max({mMaxIndex, c[0], c[1], c[2]});
    }

    std::vector<float>& mVertex;
    std::vector<float>& mNormal;
    std::vector<uint32_t>& mIndex;
    uint32_t mMaxIndex = 0;
};

bool HasPovExtension(const wxString& path) {
    const wxString ext = SplitPath_cls(path).mStrExt;
    return ext == ".pov" || ext == ".POV";
}

}  // namespace

PovObjectMesh_cls::~PovObjectMesh_cls() { ClearMesh(); }

void PovObjectMesh_cls::ClearMesh() {
    std::vector<uint32_t>().swap(mIndex);
    std::vector<uint32_t>().swap(mNormalIndex);
    std::vector<float>().swap(mVertex);
    std::vector<float>().swap(mNormal);
}

// ---------------------------------------------------------------- reading

void PovObjectMesh_cls::ReadMeshFromFile(const wxString& path) {
    const wxString ext = SplitPath_cls(path).mStrExt;
    if (ext == ".pov" || ext == ".POV")
        ReadMesh2File(path);
    else if (ext == ".obj" || ext == ".OBJ")
        ReadObjFile(path);
}

void PovObjectMesh_cls::ReadMesh2File(const wxString& path) { ReadWith(path, true); }

void PovObjectMesh_cls::ReadObjFile(const wxString& path) { ReadWith(path, false); }

bool PovObjectMesh_cls::GetMemoryBufferFromFile(const wxString& path, std::string& bytes) {
    bytes.clear();
    mBufferSize = 0;
    wxLogNull quiet;  // the caller reports a file that cannot be read
    wxFile file;
    if (!CheckRegularFile(path) || !file.Open(path, wxFile::read)) return false;
    const wxFileOffset length = file.Length();
    // The sizes of the lists are 32-bit counts: larger files are refused.
    if (length < 0 || length > std::numeric_limits<int32_t>::max()) return false;
    try {
        bytes.resize(static_cast<size_t>(length));
    } catch (const std::exception&) {
        bytes.clear();
        return false;
    }
    if (length > 0 && file.Read(&bytes[0], bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        bytes.clear();
        return false;
    }
    mBufferSize = static_cast<int32_t>(length);
    return true;
}

void PovObjectMesh_cls::ReadWith(const wxString& path, bool mesh2) {
    if (path == mLoadedPath) return;
    mLoadedPath = path;
    bool clean = false;
    if (mesh2) {
        std::string bytes;
        mbLoaded = GetMemoryBufferFromFile(path, bytes);
        if (mbLoaded) clean = ReadMesh2Bytes(bytes.data(), bytes.size());
    } else {
        // OBJ records are lines: the file is parsed chunk by chunk as it is
        // read, without a copy of the whole file.
        mbLoaded = ReadObjInChunks(path, &clean);
    }
    if (!mbLoaded) {
        ClearMesh();
        mStrError = _("The file cannot be read.");
        PovObjectSticks_cls::ReportFile(_("The mesh file cannot be read:"), path);
        return;
    }
    if (!clean) PovObjectSticks_cls::ReportFile(_("The mesh file is malformed:"), path + "\n" + mStrError);
}

bool PovObjectMesh_cls::ReadObjBytes(const char* data, size_t size) {
    StartObj(size);
    ObjRecords records(mVertex, mNormal, mIndex);
    records.Feed(data, data + size);
    return FinishObj(records.mbBadNumber, !records.KeepInsideFaces() || records.mbBadFace);
}

bool PovObjectMesh_cls::ReadObjInChunks(const wxString& path, bool* clean) {
    wxLogNull quiet;  // the caller reports a file that cannot be read
    wxFile file;
    mBufferSize = 0;
    if (!CheckRegularFile(path) || !file.Open(path, wxFile::read)) return false;
    const wxFileOffset length = file.Length();
    // The sizes of the lists are 32-bit counts: larger files are refused.
    if (length < 0 || length > std::numeric_limits<int32_t>::max()) return false;
    ObjRecords records(mVertex, mNormal, mIndex);
    // The file in chunks that stay in the cache while they are parsed; a
    // chunk ends at its last line end, the rest of the line moves to the
    // front of the next one (a line longer than the buffer grows it).
    size_t room = std::min<size_t>(kObjChunk, static_cast<size_t>(length));
    std::unique_ptr<char[]> buffer;
    size_t held = 0;
    uint64_t left = static_cast<uint64_t>(length);
    try {
        StartObj(static_cast<size_t>(length));
        buffer.reset(new char[std::max<size_t>(room, 1)]);
        while (left > 0) {
            if (held == room) {
                const size_t grown = static_cast<size_t>(std::min<uint64_t>(2 * room, held + left));
                std::unique_ptr<char[]> larger(new char[grown]);
                std::memcpy(larger.get(), buffer.get(), held);
                buffer = std::move(larger);
                room = grown;
            }
            const size_t want = static_cast<size_t>(std::min<uint64_t>(room - held, left));
            const ssize_t got = file.Read(buffer.get() + held, want);
            if (got <= 0 || static_cast<size_t>(got) > want) {
                ClearMesh();
                return false;
            }
            const size_t before = held;
            held += static_cast<size_t>(got);
            left -= static_cast<uint64_t>(got);
            char* const begin = buffer.get();
            if (left == 0) {
                records.Feed(begin, begin + held);
                held = 0;
                break;
            }
            // The bytes carried over hold no line end.
            size_t whole = held;
            while (whole > before && begin[whole - 1] != '\n') --whole;
            if (whole == before) continue;
            records.Feed(begin, begin + whole);
            std::memmove(begin, begin + whole, held - whole);
            held -= whole;
        }
        mBufferSize = static_cast<int32_t>(length);
        *clean = FinishObj(records.mbBadNumber, !records.KeepInsideFaces() || records.mbBadFace);
    } catch (const std::bad_alloc&) {
        // Too large for the memory there is: nothing is kept.
        ClearMesh();
        mBufferSize = 0;
        return false;
    }
    return true;
}

void PovObjectMesh_cls::StartObj(size_t size) {
    ClearMesh();
    mStrError.clear();
    mIndex.reserve(size / kObjBytesPerIndex);
    mVertex.reserve(size / kObjBytesPerFloat);
}

bool PovObjectMesh_cls::FinishObj(bool badNumber, bool badFace) {
    if (badNumber) NoteFault(mStrError, _("A number could not be read."));
    if (badFace) NoteFault(mStrError, _("A face names no vertex of the file."));
    if (mVertex.empty()) NoteFault(mStrError, _("The mesh has no vertices."));
    FinishNormals();
    return mStrError.empty();
}

bool PovObjectMesh_cls::ReadMesh2Bytes(const char* data, size_t size) {
    ClearMesh();
    mStrError.clear();
    Mesh2Words words(data, data + size);
    std::string word;
    long long hint[2] = {-1, -1};  // after the vertex list, after the normal list
    bool declared = false;
    while (words.Next(word, true)) {
        if (word == "//normal_start_at" || word == "//index_start_at") {
            long long value = -1;
            if (words.ReadCount(&value)) hint[word == "//normal_start_at" ? 0 : 1] = value;
            continue;
        }
        if (word != "#declare") continue;
        std::string name;
        std::string kind;
        std::string open;
        declared = words.Next(name) && IsIdentifier(name) && words.Next(kind) && kind == "mesh2" &&
                   words.Next(open) && open == "{";
        if (declared) mDeclareName = wxString::FromUTF8(name);
        break;
    }
    if (!declared) {
        mStrError = _("The file holds no mesh2 declaration.");
        return false;
    }
    mIndex.reserve(size / 21);

    // The worker threads and their results; each waits below.
    std::atomic<bool> done[2] = {{true}, {true}};
    bool threadBad[2] = {false, false};
    uint64_t threadRead[2] = {0, 0};
    uint64_t threadCount[2] = {0, 0};
    // Declared after what the workers write, so that a worker has ended
    // before any of it goes.
    JoinedThread threads[2];
    bool badList = false;
    bool badNumber = false;
    bool closed = false;
    bool seen[2] = {false, false};  // a vertex list, a normal list was met

    bool afterVertices = false;
    while (words.Next(word)) {
        // The word that follows the vertex list, on a line of its own.
        if (afterVertices && word != "}") std::printf("%s\n", word.c_str());
        afterVertices = false;
        if (word == "}") {
            closed = true;
            break;
        }
        const bool vertexList = word == "vertex_vectors";
        const bool normalList = word == "normal_vectors";
        const bool faceList = word == "face_indices";
        if (!vertexList && !normalList && !faceList) {
            if (word == "{" || words.Peek() == "{") {
                if (word != "{") words.Next(word);
                if (!words.SkipBlock()) break;
            }
            continue;
        }
        long long count = 0;
        if (!words.Next(word) || word != "{" || !words.ReadCount(&count)) {
            badList = true;
            break;
        }
        const uint64_t room = (words.Size() - words.Offset()) / kMinGroupBytes;
        const uint64_t expected = static_cast<uint64_t>(count);
        if (expected > room) badList = true;  // more than the rest of the file can hold
        if (faceList) {
            mIndex.reserve(3 * static_cast<size_t>(std::min(expected, room)));
            const uint64_t n = ParseGroups(words.Cursor(), words.End(), expected, mIndex, badNumber);
            if (n != expected) badList = true;
            // The texture indices that may follow the last face.
            while (IsCount(words.Peek())) words.Next(word);
        } else {
            const int slot = vertexList ? 0 : 1;
            std::vector<float>& target = vertexList ? mVertex : mNormal;
            if (seen[slot]) {
                badList = true;  // a second list of one kind
                words.SkipBlock();
                continue;
            }
            target.reserve(3 * static_cast<size_t>(std::min(expected, room)));
            // The hint after this list, when it lies ahead and closes the list.
            const long long h = hint[slot];
            bool seek = false;
            if (h > static_cast<long long>(words.Offset()) && h < static_cast<long long>(words.Size())) {
                const size_t keep = words.Offset();
                words.Seek(static_cast<size_t>(h));
                seek = words.Peek() == "}";
                words.Seek(keep);
            }
            if (seek) {
                done[slot] = false;
                threadCount[slot] = expected;
                threads[slot].Reset(new ThreadReadMesh2Sub(words.Cursor(), data + h, expected, &target,
                                                           &done[slot], &threadBad[slot], &threadRead[slot]));
                if (!threads[slot].Run()) MsgBoxExit(nullptr, "Error!", "Can't create thread");
                words.Seek(static_cast<size_t>(h));
            } else {
                const uint64_t n = ParseGroups(words.Cursor(), words.End(), expected, target, badNumber);
                if (n != expected) badList = true;
            }
            seen[slot] = true;
        }
        // The list's closing "}"; anything before it is more than its count.
        if (!words.Next(word)) break;
        if (word != "}") {
            badList = true;
            if (!words.SkipBlock()) break;
        }
        if (faceList) {
            closed = words.SkipBlock();  // the rest of the declaration is not read
            break;
        }
        afterVertices = vertexList;
    }
    for (int slot = 0; slot < 2; ++slot) {
        threads[slot].End();
        if (threadBad[slot]) badNumber = true;
        if (threadRead[slot] != threadCount[slot]) badList = true;
    }
    if (!DropOutsideFaces(mIndex, mVertex.size() / 3)) NoteFault(mStrError, _("A face names no vertex of the file."));
    if (badNumber) NoteFault(mStrError, _("A number could not be read."));
    if (badList) NoteFault(mStrError, _("A list does not match its count."));
    if (!closed) NoteFault(mStrError, _("The file ends inside the mesh."));
    if (mVertex.empty()) NoteFault(mStrError, _("The mesh has no vertices."));
    FinishNormals();
    return mStrError.empty();
}

void PovObjectMesh_cls::FinishNormals() {
    if (mNormal.size() != mVertex.size()) ConstructNormalVectors();
}

void PovObjectMesh_cls::ConstructNormalVectors() {
    const size_t n = mVertex.size() / 3;
    std::vector<double> sum(3 * n, 0.0);
    const float* v = mVertex.data();
    for (size_t f = 0; f + 2 < mIndex.size(); f += 3) {
        const uint32_t a = mIndex[f], b = mIndex[f + 1], c = mIndex[f + 2];
        if (a >= n || b >= n || c >= n) continue;
        double u[3], w[3];
        for (int k = 0; k < 3; ++k) {
            u[k] = static_cast<double>(v[3 * b + k]) - v[3 * a + k];
            w[k] = static_cast<double>(v[3 * c + k]) - v[3 * b + k];
        }
        const double x = u[1] * w[2] - u[2] * w[1];
        const double y = u[2] * w[0] - u[0] * w[2];
        const double z = u[0] * w[1] - u[1] * w[0];
        const double length = std::sqrt(x * x + y * y + z * z);
        if (!(length > 0.0) || !std::isfinite(length)) continue;  // no direction
        // The sum of unit normals points where their mean does.
        for (uint32_t corner : {a, b, c}) {
            sum[3 * corner] += x / length;
            sum[3 * corner + 1] += y / length;
            sum[3 * corner + 2] += z / length;
        }
    }
    mNormal.assign(3 * n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        double* s = &sum[3 * i];
        const double length = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
        if (!(length > 0.0) || !std::isfinite(length)) {
            mNormal[3 * i + 2] = 1.0f;
            continue;
        }
        for (int k = 0; k < 3; ++k) mNormal[3 * i + k] = static_cast<float>(s[k] / length);
    }
}

// ---------------------------------------------------------------- drawing

void PovObjectMesh_cls::GLDraw() const {
    const size_t n = mVertex.size() / 3;
    if (n == 0) return;
    if (mNormal.size() == mVertex.size()) {
        for (size_t f = 0; f + 2 < mIndex.size();) {
            glBegin(GL_TRIANGLES);
            for (int t = 0; t < kBatch && f + 2 < mIndex.size(); ++t, f += 3) {
                for (int k = 0; k < 3; ++k) {
                    const uint32_t i = mIndex[f + k];
                    if (i >= n) continue;
                    glNormal3fv(&mNormal[3 * i]);
                    glVertex3fv(&mVertex[3 * i]);
                }
            }
            glEnd();
        }
        return;
    }
    // Normals by their own indices; corners without one are left out.
    const size_t normals = mNormal.size() / 3;
    if (mNormalIndex.size() != mIndex.size()) return;
    glBegin(GL_TRIANGLES);
    for (size_t f = 0; f + 2 < mIndex.size(); f += 3) {
        bool inside = true;
        for (int k = 0; k < 3; ++k) inside = inside && mIndex[f + k] < n && mNormalIndex[f + k] < normals;
        if (!inside) continue;
        for (int k = 0; k < 3; ++k) {
            const float* nv = &mNormal[3 * mNormalIndex[f + k]];
            const float* pv = &mVertex[3 * mIndex[f + k]];
            glNormal3d(nv[0], nv[1], nv[2]);
            glVertex3d(pv[0], pv[1], pv[2]);
        }
    }
    glEnd();
}

// ---------------------------------------------------------------- POV-Ray text

wxString PovObjectMesh_cls::GetStrPovInclude() {
    if (IsLoadedClean() && HasPovExtension(mLoadedPath)) {
        const wxString path =
            mspCPovRayLink != nullptr ? mspCPovRayLink->GetStrRelativePath(mLoadedPath) : mLoadedPath;
        return "#include " + PovSerialize_cls::PovOutString(path) + "\n";
    }
    mDeclareName = mStrOwnDeclareName;
    if (mVertex.empty()) return "#declare " + mDeclareName + "=union{};\n";
    wxString out;
    out.reserve(mVertex.size() * 14 + mNormal.size() * 6 + mIndex.size() * 5 + 200);
    out << "#declare " << mDeclareName << "=mesh2{\n";
    out << "\tvertex_vectors{\t\t" << CNumber_cls::FormatUInt("%u", mVertex.size() / 3) << ",\n";
    for (size_t i = 0; i + 2 < mVertex.size(); i += 3) out << PovSerialize_cls::PovOut3f(&mVertex[i], 8) << ",\n";
    out << "\t}\n";
    out << "\tnormal_vectors{\t\t" << CNumber_cls::FormatUInt("%u", mNormal.size() / 3) << ",\n";
    for (size_t i = 0; i + 2 < mNormal.size(); i += 3) out << PovSerialize_cls::PovOut3f(&mNormal[i], 2) << ",\n";
    out << "\t}\n";
    out << "\tface_indices{\t\t" << CNumber_cls::FormatUInt("%u", mIndex.size() / 3) << ",\n";
    for (size_t i = 0; i + 2 < mIndex.size(); i += 3)
        out << PovSerialize_cls::PovOut3ui(wxString(), &mIndex[i]) << ",\n";
    out << "\t}\n};\n";
    return out;
}

void PovObjectMesh_cls::GetMesh2FormatRef(wxString& out, const wxString& name, bool withNormals,
                                          const std::vector<float>& vertex, const std::vector<float>& normal,
                                          const std::vector<uint32_t>& index) {
    // Built as bytes, so that the hints are byte offsets.
    std::string s = "//Mesh2file generated by Kestrune 3 v 0.85\n";
    s += "//normal_start_at=##########\n";
    s += "//index_start_at=##########\n";
    s += "#declare MESH2OBJ_";
    s += name.utf8_str().data();
    s += "=mesh2{\n";
    char text[64];
    auto vectors = [&](const char* head, const std::vector<float>& list, int decimals) {
        s += head;
        const size_t count = list.size() / 3;
        std::snprintf(text, sizeof text, "\t\t%d,\n", static_cast<int>(count));
        s += text;
        for (size_t i = 0; i < count; ++i) {
            const bool first = i % 3 == 0;
            const bool last = i % 3 == 2 || i + 1 == count;
            s += first ? "\t\t" : "";
            // The C conventions whatever the locale.
            const float* v = &list[3 * i];
            s += "<" + std::string(PovSerialize_cls::PovOutf(v[0], decimals).utf8_str().data()) + "," +
                 std::string(PovSerialize_cls::PovOutf(v[1], decimals).utf8_str().data()) + "," +
                 std::string(PovSerialize_cls::PovOutf(v[2], decimals).utf8_str().data()) + ">,";
            if (last) s += "\n";
        }
    };
    auto placeHint = [&](size_t marker) {
        const size_t at = s.find("##########", marker);
        std::snprintf(text, sizeof text, "%010zu", s.size());
        s.replace(at, 10, text);
    };
    vectors("\tvertex_vectors{\n", vertex, 5);
    placeHint(0);
    s += "\t}\n";
    if (withNormals) vectors("\tnormal_vectors{\n", normal, 3);
    placeHint(0);
    if (withNormals) s += "\t}\n";
    s += "\tface_indices{\n";
    const size_t faces = index.size() / 3;
    std::snprintf(text, sizeof text, "\t\t%d,\n", static_cast<int>(faces));
    s += text;
    for (size_t f = 0; f < faces; ++f) {
        if (f % 4 == 0) s += "\t\t";
        std::snprintf(text, sizeof text, "<%u,%u,%u>,", index[3 * f], index[3 * f + 1], index[3 * f + 2]);
        s += text;
        if (f % 4 == 3 || f + 1 == faces) s += "\n";
    }
    s += "\t}\n}\n";
    out += wxString::FromUTF8(s.data(), s.size());
}
