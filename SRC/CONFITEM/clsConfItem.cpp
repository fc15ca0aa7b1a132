// clsConfItem.cpp -- typed configuration items.
#include "clsConfItem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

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
        stream >> values[i];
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

} // namespace

// ===========================================================================
// ConfItem_cls
// ===========================================================================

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
    mStrItem.Replace(wxS("\\n"), wxS("\n"));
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
    wxString value(mStrItem);
    value.Replace(wxS("\n"), wxS("\\n"));
    return mStrHeader + value + wxS('\n');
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
