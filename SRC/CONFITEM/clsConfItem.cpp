// clsConfItem.cpp -- typed configuration items.
#include "clsConfItem.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>

#include "clsCNumber.h"

namespace
{

const char* const kNone = "NONE";
const char* const kSkip = "!!SKIP!!";

// ---- formatting of one value (C conventions) -------------------------------

wxString FormatValue(int32_t value)
{
    return CNumber_cls::Printf("%d", static_cast<int>(value));
}

wxString FormatValue(uint32_t value)
{
    return CNumber_cls::Printf("%u", static_cast<unsigned int>(value));
}

wxString FormatValue(float value)
{
    return CNumber_cls::Printf("%f", static_cast<double>(value));
}

wxString FormatValue(double value)
{
    return CNumber_cls::Printf("%g", value);
}

wxString FormatValue(bool value)
{
    return CNumber_cls::Printf("%d", value ? 1 : 0);
}

// Element 0, then one blank and each further element below the dimension.
// Element 0 is written whatever the dimension.
template <class T>
wxString FormatArray(const T* values, uint32_t dimension)
{
    const uint32_t count = std::max<uint32_t>(1, std::min(dimension, ConfArray_cls::MAX_DIMENSION));
    wxString result = FormatValue(values[0]);
    for (uint32_t i = 1; i < count; ++i)
    {
        result += wxS(' ');
        result += FormatValue(values[i]);
    }
    return result;
}

// ---- reading array elements (classic conventions) -------------------------

std::string ToNarrow(const wxString& text)
{
    const wxScopedCharBuffer buffer = text.utf8_str();
    return std::string(buffer.data(), buffer.length());
}

// An infinity or not-a-number as a word ("inf", "-nan"), the way "%f" and
// "%g" write them; not a number too large to hold ("1e999"), which no writer
// makes.
bool IsNonFiniteWord(const std::string& word)
{
    const size_t letter = word.find_first_not_of("+- \t");
    return letter != std::string::npos && std::isalpha(static_cast<unsigned char>(word[letter]));
}

// The stream extraction reads no infinity or not-a-number, which "%f" and
// "%g" write as words ("inf", "-nan"): a word of that kind is taken by the
// C conversion, every other text by the extraction.
template <class T>
void ExtractElement(std::istringstream& stream, T& value)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        const std::streampos start = stream.tellg();
        std::string word;
        if (stream >> word)
        {
            const char* end = nullptr;
            const double read = IsNonFiniteWord(word) ? CNumber_cls::ParseDouble(word.c_str(), &end) : 0.0;
            if (end != nullptr && *end == '\0' && !std::isfinite(read))
            {
                value = static_cast<T>(read);
                return;
            }
            stream.clear();
            stream.seekg(start);
        }
    }
    stream >> value;
}

// Fixed-dimension arrays: exactly `dimension` stream extractions into
// elements 0, 1, 2 ...  When the text ends early the remaining elements keep
// their values; a token that cannot be read gives that element the
// extraction's failure value, and the failed stream leaves every later
// element as it is.
template <class T>
void ReadFixedElements(const wxString& text, T* values, uint32_t dimension)
{
    std::istringstream stream(ToNarrow(text));
    stream.imbue(std::locale::classic());
    const uint32_t count = std::min(dimension, ConfArray_cls::MAX_DIMENSION);
    for (uint32_t i = 0; i < count; ++i)
        ExtractElement(stream, values[i]);
}

// Integer array: whitespace-separated tokens, each of which must be a whole
// decimal integer in the 32-bit range; reading stops at the first token that
// is not one, and after 16 values.  Returns the number of integers read.
uint32_t ReadIntElements(const wxString& text, int32_t* values)
{
    std::istringstream stream(ToNarrow(text));
    stream.imbue(std::locale::classic());
    uint32_t count = 0;
    std::string token;
    while (count < ConfArray_cls::MAX_DIMENSION && stream >> token)
    {
        std::istringstream tokenStream(token);
        tokenStream.imbue(std::locale::classic());
        int value = 0;
        tokenStream >> value;
        if (tokenStream.fail() || tokenStream.peek() != std::char_traits<char>::eof())
            break;
        values[count++] = static_cast<int32_t>(value);
    }
    return count;
}

// ---- conversion of one value text -----------------------------------------

int32_t ConvertInt(const wxString& text)
{
    return CNumber_cls::ParseInt32(text);
}

uint32_t ConvertUInt(const wxString& text)
{
    // The signed 32-bit conversion, stored as unsigned (wraps modulo 2^32).
    return static_cast<uint32_t>(CNumber_cls::ParseInt32(text));
}

float ConvertFloat(const wxString& text)
{
    return CNumber_cls::ParseFloat(text);
}

double ConvertDouble(const wxString& text)
{
    return CNumber_cls::ParseDouble(text);
}

bool ConvertBool(const wxString& text)
{
    return CNumber_cls::ParseInt32(text) != 0;
}

// The kinds registered under each key in this process, one bit per kind.
struct KeyKinds_str
{
    std::mutex mMutex;
    std::map<wxString, uint32_t> mKinds;
};

KeyKinds_str& KeyKinds()
{
    static KeyKinds_str registry;
    return registry;
}

// A whole number of the C conventions within [least, most]: optional
// blanks, an optional sign, digits, optional blanks.
bool IsWholeIn(const std::string& word, long long least, long long most)
{
    const char* p = word.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(p, &end, 10);
    if (end == p || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0' && value >= least && value <= most;
}

// A number of the C conventions: what "%f" and "%g" write, the infinities
// and not-a-number included (a value the program holds is written whatever
// it is, and read back as it was). A finite float beyond the float range is
// no value a float item writes.
bool IsNumber(const std::string& word, bool single)
{
    const char* end = nullptr;
    const double value = CNumber_cls::ParseDouble(word.c_str(), &end);
    if (end == nullptr || end == word.c_str())
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return false;
    if (!std::isfinite(value))
        return IsNonFiniteWord(word);
    return !single || std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool IsElementOf(int32_t kind, const std::string& word)
{
    switch (kind)
    {
    case ConfItem_cls::KIND_INT:
    case ConfItem_cls::KIND_INTARRAY:
    case ConfItem_cls::KIND_BOOL:
    case ConfItem_cls::KIND_BOOLARRAY:
        return IsWholeIn(word, INT32_MIN, INT32_MAX);
    case ConfItem_cls::KIND_UINT:
    case ConfItem_cls::KIND_UINTARRAY:
        // Read through a 32-bit signed conversion: negative texts wrap.
        return IsWholeIn(word, INT32_MIN, UINT32_MAX);
    case ConfItem_cls::KIND_FLOAT:
    case ConfItem_cls::KIND_FLOATARRAY:
        return IsNumber(word, true);
    case ConfItem_cls::KIND_DOUBLE:
    case ConfItem_cls::KIND_DOUBLEARRAY:
        return IsNumber(word, false);
    default:
        return true;
    }
}

// ---- escapes of text values -------------------------------------------------

// A line holds no control character: a line feed is written as backslash
// and "n", every other control character (NUL to 0x1F but the tab, and
// DEL) as backslash, "x" and two upper-case hex digits. A backslash itself
// is not escaped, so text written before these escapes reads as it did; the
// only texts read as escapes are the ones written that way.
bool IsEscapedControl(wxUint32 c)
{
    return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7f;
}

int HexDigit(wxUniChar c)
{
    const wxUint32 u = c.GetValue();
    if (u >= '0' && u <= '9')
        return static_cast<int>(u - '0');
    if (u >= 'A' && u <= 'F')
        return static_cast<int>(u - 'A' + 10);
    return -1;
}

} // namespace

wxString ConfItem_cls::EscapeValue(const wxString& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    wxString result;
    result.reserve(text.length());
    for (const wxUniChar c : text)
    {
        const wxUint32 u = c.GetValue();
        if (u == '\n')
            result += wxS("\\n");
        else if (IsEscapedControl(u))
        {
            result += wxS("\\x");
            result += wxUniChar(kHex[u >> 4]);
            result += wxUniChar(kHex[u & 0xf]);
        }
        else
            result += c;
    }
    return result;
}

void ConfItem_cls::UnescapeValue(wxString& text)
{
    if (text.Find(wxS('\\')) == wxNOT_FOUND)
        return;
    wxString result;
    result.reserve(text.length());
    const size_t n = text.length();
    for (size_t i = 0; i < n; ++i)
    {
        const wxUniChar c = text[i];
        if (c == wxS('\\') && i + 1 < n)
        {
            if (text[i + 1] == wxS('n'))
            {
                result += wxS('\n');
                ++i;
                continue;
            }
            if (text[i + 1] == wxS('x') && i + 3 < n)
            {
                const int high = HexDigit(text[i + 2]);
                const int low = HexDigit(text[i + 3]);
                const wxUint32 u = high < 0 || low < 0 ? 0x20u : static_cast<wxUint32>(high * 16 + low);
                if (IsEscapedControl(u))
                {
                    result += wxUniChar(u);
                    i += 3;
                    continue;
                }
            }
        }
        result += c;
    }
    text = result;
}

// ===========================================================================
// ConfItem_cls
// ===========================================================================

void ConfItem_cls::RegisterKeyKind(const wxString& key, int32_t kind)
{
    if (key.empty() || kind < 0 || kind >= 32)
        return;
    KeyKinds_str& registry = KeyKinds();
    std::lock_guard<std::mutex> lock(registry.mMutex);
    registry.mKinds[key] |= 1u << kind;
}

uint32_t ConfItem_cls::GetRegisteredKinds(const wxString& key)
{
    KeyKinds_str& registry = KeyKinds();
    std::lock_guard<std::mutex> lock(registry.mMutex);
    const auto found = registry.mKinds.find(key);
    return found != registry.mKinds.end() ? found->second : 0u;
}

bool ConfItem_cls::IsValueOfKind(int32_t kind, const wxString& value)
{
    wxString text = value;
    if (!text.empty() && text.Last() == wxS('\r'))
        text.RemoveLast();
    const std::string narrow = ToNarrow(text);
    const bool array = kind == KIND_INTARRAY || kind == KIND_UINTARRAY || kind == KIND_FLOATARRAY ||
                       kind == KIND_DOUBLEARRAY || kind == KIND_BOOLARRAY;
    if (kind == KIND_STR)
        return true;
    if (!array)
        return IsElementOf(kind, narrow);
    // Elements parted by blanks, one to sixteen of them.
    std::istringstream stream(narrow);
    std::string word;
    uint32_t count = 0;
    while (stream >> word)
    {
        if (++count > ConfArray_cls::MAX_DIMENSION || !IsElementOf(kind, word))
            return false;
    }
    return count > 0;
}

bool ConfItem_cls::IsValueOfRegisteredKey(const wxString& key, const wxString& value, bool* known)
{
    const uint32_t kinds = GetRegisteredKinds(key);
    if (known != nullptr)
        *known = kinds != 0;
    if (kinds == 0)
        return true;
    for (int32_t kind = 0; kind < 32; ++kind)
        if ((kinds & (1u << kind)) != 0 && IsValueOfKind(kind, value))
            return true;
    return false;
}


ConfItem_cls::ConfItem_cls(int32_t kind)
    : mStrHeader(kNone), mStrItem(kNone), mKind(kind)
{
}

bool ConfItem_cls::ReadStrLineBase(const wxString& line)
{
    // Keys hold no carriage return, so looking for the key before dropping
    // a trailing "\r" finds the same lines and saves copying every line.
    if (line.Find(mStrHeader) == wxNOT_FOUND)
        return false;
    // The value starts at the key's length counted from the line start, not
    // from where the key was found.
    mStrItem = line.Mid(mStrHeader.length());
    if (!mStrItem.empty() && mStrItem.Last() == wxS('\r'))
        mStrItem.RemoveLast();
    UnescapeValue(mStrItem);
    return true;
}

// ===========================================================================
// ConfArray_cls
// ===========================================================================

uint32_t ConfArray_cls::CountDimension(const wxString& text)
{
    uint32_t count = 1;
    for (size_t i = 1; i < text.length(); ++i)
    {
        if (text[i] == wxS(' '))
            ++count;
    }
    if (count > MAX_DIMENSION)
    {
        // Defaults are constants of the program: a default with more than
        // 16 values is a programming error, never caused by file input.
        std::fprintf(stderr,
                     "ConfArray_cls::CountDimension: assertion \"dimension <= 16\" failed "
                     "(%u values in the default \"%s\")\n",
                     static_cast<unsigned>(count), static_cast<const char*>(text.utf8_str()));
        std::fflush(stderr);
        std::abort();
    }
    return count;
}

// ===========================================================================
// ConfItemSTR_cls
// ===========================================================================

ConfItemSTR_cls::ConfItemSTR_cls() : ConfItem_cls(KIND) {}

ConfItemSTR_cls::ConfItemSTR_cls(const wxString& key, const wxString& defaultValue)
    : ConfItem_cls(KIND)
{
    ConfItemSTR_cls::SetItem(key, defaultValue);
}

void ConfItemSTR_cls::SetItem(const wxString& key, const wxString& defaultValue)
{
    mStrHeader = key;
    RegisterKeyKind(key, KIND);
    if (defaultValue.empty())
        return;
    mStrItem = defaultValue;
}

bool ConfItemSTR_cls::ReadStrLine(const wxString& line)
{
    return ReadStrLineBase(line);
}

wxString ConfItemSTR_cls::Serialize() const
{
    if (mStrItem == kSkip)
        return wxString();
    return mStrHeader + EscapeValue(mStrItem) + wxS('\n');
}

wxString ConfItemSTR_cls::GetItemStr() const
{
    return mStrItem;
}

// ===========================================================================
// Single numeric kinds
// ===========================================================================

#define KS_CONFITEM_SINGLE(CLS, CONVERT)                                       \
    CLS::CLS() : ConfItem_cls(KIND), mValue() {}                               \
                                                                               \
    CLS::CLS(const wxString& key, const wxString& defaultValue)                \
        : ConfItem_cls(KIND), mValue()                                         \
    {                                                                          \
        CLS::SetItem(key, defaultValue);                                       \
    }                                                                          \
                                                                               \
    void CLS::SetItem(const wxString& key, const wxString& defaultValue)       \
    {                                                                          \
        mStrHeader = key;                                                      \
        RegisterKeyKind(key, KIND);                                            \
        if (defaultValue.empty())                                              \
            return;                                                            \
        mStrItem = defaultValue;                                               \
        mValue = CONVERT(defaultValue);                                        \
    }                                                                          \
                                                                               \
    bool CLS::ReadStrLine(const wxString& line)                                \
    {                                                                          \
        if (!ReadStrLineBase(line))                                            \
            return false;                                                      \
        mValue = CONVERT(mStrItem);                                            \
        return true;                                                           \
    }                                                                          \
                                                                               \
    wxString CLS::Serialize() const                                            \
    {                                                                          \
        return mStrHeader + GetItemStr() + wxS('\n');                          \
    }                                                                          \
                                                                               \
    wxString CLS::GetItemStr() const                                           \
    {                                                                          \
        return FormatValue(mValue);                                            \
    }

KS_CONFITEM_SINGLE(ConfItemINT_cls, ConvertInt)
KS_CONFITEM_SINGLE(ConfItemUINT_cls, ConvertUInt)
KS_CONFITEM_SINGLE(ConfItemFLOAT_cls, ConvertFloat)
KS_CONFITEM_SINGLE(ConfItemDOUBLE_cls, ConvertDouble)
KS_CONFITEM_SINGLE(ConfItemBOOL_cls, ConvertBool)

#undef KS_CONFITEM_SINGLE

// ===========================================================================
// Array kinds
// ===========================================================================

// Registration of an array: the dimension from the default, then the text
// made of key and default is read as if it were a line.
#define KS_CONFITEM_ARRAY_COMMON(CLS)                                          \
    CLS::CLS() : ConfItem_cls(KIND), ConfArray_cls(), mValue() {}              \
                                                                               \
    CLS::CLS(const wxString& key, const wxString& defaultValue)                \
        : ConfItem_cls(KIND), ConfArray_cls(), mValue()                        \
    {                                                                          \
        CLS::SetItem(key, defaultValue);                                       \
    }                                                                          \
                                                                               \
    void CLS::SetItem(const wxString& key, const wxString& defaultValue)       \
    {                                                                          \
        mStrHeader = key;                                                      \
        RegisterKeyKind(key, KIND);                                            \
        if (defaultValue.empty())                                              \
            return;                                                            \
        mStrItem = defaultValue;                                               \
        mDimension = CountDimension(defaultValue);                             \
        CLS::ReadStrLine(key + defaultValue);                                  \
    }                                                                          \
                                                                               \
    wxString CLS::Serialize() const                                            \
    {                                                                          \
        return mStrHeader + GetItemStr() + wxS('\n');                          \
    }                                                                          \
                                                                               \
    wxString CLS::GetItemStr() const                                           \
    {                                                                          \
        return FormatArray(mValue, mDimension);                                \
    }

#define KS_CONFITEM_ARRAY_FIXED(CLS)                                           \
    KS_CONFITEM_ARRAY_COMMON(CLS)                                              \
                                                                               \
    bool CLS::ReadStrLine(const wxString& line)                                \
    {                                                                          \
        if (!ReadStrLineBase(line))                                            \
            return false;                                                      \
        ReadFixedElements(mStrItem, mValue, mDimension);                       \
        return true;                                                           \
    }

KS_CONFITEM_ARRAY_COMMON(ConfItemINTARRAY_cls)
KS_CONFITEM_ARRAY_FIXED(ConfItemUINTARRAY_cls)
KS_CONFITEM_ARRAY_FIXED(ConfItemFLOATARRAY_cls)
KS_CONFITEM_ARRAY_FIXED(ConfItemDOUBLEARRAY_cls)
KS_CONFITEM_ARRAY_FIXED(ConfItemBOOLARRAY_cls)

#undef KS_CONFITEM_ARRAY_FIXED
#undef KS_CONFITEM_ARRAY_COMMON

// The integer array takes its dimension from the line.
bool ConfItemINTARRAY_cls::ReadStrLine(const wxString& line)
{
    if (!ReadStrLineBase(line))
        return false;
    mDimension = ReadIntElements(mStrItem, mValue);
    return true;
}
