// clsConfItem.h -- typed configuration items.
//
// An item is one persistent setting: a key (mStrHeader, normally ending in
// "="), the value text (mStrItem) and, for the numeric kinds, a public typed
// value (mValue) that its owner, form rows and undo commands read and write
// in place.  An item writes itself as one line "key" + "value" + "\n" and
// takes its value back from any line that contains its key.
//
// All number texts are in the C conventions whatever the process locale
// (CNumber_cls; array elements are read with streams imbued with the classic
// locale).
#ifndef KESTRUNE_CONFITEM_CLSCONFITEM_H
#define KESTRUNE_CONFITEM_CLSCONFITEM_H

#include <cstdint>

#include <wx/string.h>

// ---------------------------------------------------------------------------
// Abstract base of the eleven item classes.
// ---------------------------------------------------------------------------
class ConfItem_cls
{
public:
    // Kind codes (mKind). The item list and other components switch on them;
    // the values are fixed.
    enum Kind_enm : int32_t
    {
        KIND_STR = 1,
        KIND_INT = 2,
        KIND_INTARRAY = 3,
        KIND_UINT = 4,
        KIND_UINTARRAY = 5,
        KIND_FLOAT = 6,
        KIND_FLOATARRAY = 7,
        KIND_DOUBLE = 8,
        KIND_DOUBLEARRAY = 9,
        KIND_BOOL = 10,
        KIND_BOOLARRAY = 11
    };

    wxString mStrHeader; // the key; "NONE" until registered
    wxString mStrItem;   // the value text: last default or last value taken; "NONE" initially
    int32_t mKind;       // kind code of the class

    // Registration: the key always; the value (text, typed value, dimension
    // and elements) only when the default is not empty.
    virtual void SetItem(const wxString& key, const wxString& defaultValue) = 0;
    // Offers one line (without its line feed); true when the item took it.
    virtual bool ReadStrLine(const wxString& line) = 0;
    // The complete line including its line feed, or "" when nothing is written.
    virtual wxString Serialize() const = 0;
    // The value part of the line alone (text kind: mStrItem itself).
    virtual wxString GetItemStr() const = 0;

    // Steps 1 to 3 of taking a line: false when the key does not occur in
    // the line.  Otherwise one trailing "\r" is dropped, mStrItem becomes the
    // line from the position equal to the key's length (counted from the
    // start of the line, not from where the key was found), every backslash
    // + 'n' in it becomes a line feed (and each escape EscapeValue writes
    // becomes its control character), and the result is true.
    bool ReadStrLineBase(const wxString& line);

    // A text value as a line holds it: a line feed as backslash + 'n', the
    // other control characters (0x00 to 0x1F but the tab, and 0x7F) as
    // backslash + 'x' + two upper-case hex digits; the rest as it stands.
    static wxString EscapeValue(const wxString& text);
    // The reverse, in place: only the escapes EscapeValue writes are read
    // as such, so any other backslash stays as it is.
    static void UnescapeValue(wxString& text);

    // Every key given to an item (SetItem) is recorded with the item's kind
    // for the life of the process, so a settings text can be checked before
    // it is read: a key may have several kinds (items of different owners).
    static void RegisterKeyKind(const wxString& key, int32_t kind);
    // The kinds recorded for the key, one bit (1 << kind) each; 0: unknown.
    static uint32_t GetRegisteredKinds(const wxString& key);
    // Whether a value text (what follows the key in a line) is one an item
    // of the kind reads as it stands: any text for the text kind; for the
    // numeric kinds a whole number in the 32-bit range (booleans too) or a
    // number (float: a finite one within its range; the infinities and
    // not-a-number as "%f" and "%g" write them), arrays one to sixteen of
    // them parted by blanks.
    static bool IsValueOfKind(int32_t kind, const wxString& value);
    // True when the key is unknown (*known false) or the value fits one of
    // its kinds.
    static bool IsValueOfRegisteredKey(const wxString& key, const wxString& value, bool* known);

protected:
    explicit ConfItem_cls(int32_t kind);
    ConfItem_cls(const ConfItem_cls&) = default;
    ConfItem_cls& operator=(const ConfItem_cls&) = default;
    // Not virtual: items are members of their owners and are never deleted
    // through a base pointer (protected, so that this cannot compile).
    ~ConfItem_cls() = default;
};

// ---------------------------------------------------------------------------
// Second base of the array items.
// ---------------------------------------------------------------------------
class ConfArray_cls
{
public:
    static constexpr uint32_t MAX_DIMENSION = 16;

    uint32_t mDimension; // elements in use (0 until registered or read)

    // Number of values in a default text: 1 plus the number of blanks
    // (U+0020) at positions 1 and later.  A count above 16 stops the program
    // with the message "dimension <= 16" (defaults are program constants).
    static uint32_t CountDimension(const wxString& text);

protected:
    ConfArray_cls() : mDimension(0) {}
    ConfArray_cls(const ConfArray_cls&) = default;
    ConfArray_cls& operator=(const ConfArray_cls&) = default;
    ~ConfArray_cls() = default;
};

// ---------------------------------------------------------------------------
// Text (kind 1): the value is mStrItem.  Line breaks are written as "\n"
// (backslash, n); the value "!!SKIP!!" writes nothing at all.
// ---------------------------------------------------------------------------
class ConfItemSTR_cls final : public ConfItem_cls
{
public:
    static constexpr int32_t KIND = KIND_STR;

    ConfItemSTR_cls();
    ConfItemSTR_cls(const wxString& key, const wxString& defaultValue);

    void SetItem(const wxString& key, const wxString& defaultValue) override;
    bool ReadStrLine(const wxString& line) override;
    wxString Serialize() const override;
    wxString GetItemStr() const override;
};

// Signed 32-bit integer (kind 2): "%d", strtol clamped to 32 bits.
class ConfItemINT_cls final : public ConfItem_cls
{
public:
    static constexpr int32_t KIND = KIND_INT;
    int32_t mValue;

    ConfItemINT_cls();
    ConfItemINT_cls(const wxString& key, const wxString& defaultValue);

    void SetItem(const wxString& key, const wxString& defaultValue) override;
    bool ReadStrLine(const wxString& line) override;
    wxString Serialize() const override;
    wxString GetItemStr() const override;
};

// 16 signed 32-bit integers (kind 3): "%d" each; a line sets the dimension
// to the number of integers it holds (at most 16; reading stops at the first
// token that is not an integer).
class ConfItemINTARRAY_cls final : public ConfItem_cls, public ConfArray_cls
{
public:
    static constexpr int32_t KIND = KIND_INTARRAY;
    int32_t mValue[MAX_DIMENSION];

    ConfItemINTARRAY_cls();
    ConfItemINTARRAY_cls(const wxString& key, const wxString& defaultValue);

    void SetItem(const wxString& key, const wxString& defaultValue) override;
    bool ReadStrLine(const wxString& line) override;
    wxString Serialize() const override;
    wxString GetItemStr() const override;
};

// Unsigned 32-bit integer (kind 4): "%u"; read with the signed, clamped
// conversion and stored as unsigned ("-1" gives 4294967295, text above
// 2147483647 gives 2147483647).
class ConfItemUINT_cls final : public ConfItem_cls
{
public:
    static constexpr int32_t KIND = KIND_UINT;
    uint32_t mValue;

    ConfItemUINT_cls();
    ConfItemUINT_cls(const wxString& key, const wxString& defaultValue);

    void SetItem(const wxString& key, const wxString& defaultValue) override;
    bool ReadStrLine(const wxString& line) override;
    wxString Serialize() const override;
    wxString GetItemStr() const override;
};

// 16 unsigned 32-bit integers (kind 5): "%u" each, fixed dimension.
class ConfItemUINTARRAY_cls final : public ConfItem_cls, public ConfArray_cls
{
public:
    static constexpr int32_t KIND = KIND_UINTARRAY;
    uint32_t mValue[MAX_DIMENSION];

    ConfItemUINTARRAY_cls();
    ConfItemUINTARRAY_cls(const wxString& key, const wxString& defaultValue);

    void SetItem(const wxString& key, const wxString& defaultValue) override;
    bool ReadStrLine(const wxString& line) override;
    wxString Serialize() const override;
    wxString GetItemStr() const override;
};

// 32-bit float (kind 6): "%f" (six decimals), strtod rounded to float.
class ConfItemFLOAT_cls final : public ConfItem_cls
{
public:
    static constexpr int32_t KIND = KIND_FLOAT;
    float mValue;

    ConfItemFLOAT_cls();
    ConfItemFLOAT_cls(const wxString& key, const wxString& defaultValue);

    void SetItem(const wxString& key, const wxString& defaultValue) override;
    bool ReadStrLine(const wxString& line) override;
    wxString Serialize() const override;
    wxString GetItemStr() const override;
};

// 16 floats (kind 7): "%f" each, fixed dimension.
class ConfItemFLOATARRAY_cls final : public ConfItem_cls, public ConfArray_cls
{
public:
    static constexpr int32_t KIND = KIND_FLOATARRAY;
    float mValue[MAX_DIMENSION];

    ConfItemFLOATARRAY_cls();
    ConfItemFLOATARRAY_cls(const wxString& key, const wxString& defaultValue);

    void SetItem(const wxString& key, const wxString& defaultValue) override;
    bool ReadStrLine(const wxString& line) override;
    wxString Serialize() const override;
    wxString GetItemStr() const override;
};

// 64-bit double (kind 8): "%g" (six significant digits), strtod.
class ConfItemDOUBLE_cls final : public ConfItem_cls
{
public:
    static constexpr int32_t KIND = KIND_DOUBLE;
    double mValue;

    ConfItemDOUBLE_cls();
    ConfItemDOUBLE_cls(const wxString& key, const wxString& defaultValue);

    void SetItem(const wxString& key, const wxString& defaultValue) override;
    bool ReadStrLine(const wxString& line) override;
    wxString Serialize() const override;
    wxString GetItemStr() const override;
};

// 16 doubles (kind 9): "%g" each, fixed dimension.
class ConfItemDOUBLEARRAY_cls final : public ConfItem_cls, public ConfArray_cls
{
public:
    static constexpr int32_t KIND = KIND_DOUBLEARRAY;
    double mValue[MAX_DIMENSION];

    ConfItemDOUBLEARRAY_cls();
    ConfItemDOUBLEARRAY_cls(const wxString& key, const wxString& defaultValue);

    void SetItem(const wxString& key, const wxString& defaultValue) override;
    bool ReadStrLine(const wxString& line) override;
    wxString Serialize() const override;
    wxString GetItemStr() const override;
};

// bool, one byte (kind 10): written 0 or 1; read like the integer kind,
// true when the result is not 0.
class ConfItemBOOL_cls final : public ConfItem_cls
{
public:
    static constexpr int32_t KIND = KIND_BOOL;
    bool mValue;

    ConfItemBOOL_cls();
    ConfItemBOOL_cls(const wxString& key, const wxString& defaultValue);

    void SetItem(const wxString& key, const wxString& defaultValue) override;
    bool ReadStrLine(const wxString& line) override;
    wxString Serialize() const override;
    wxString GetItemStr() const override;
};

// 16 bools (kind 11): 0 or 1 each, fixed dimension.
class ConfItemBOOLARRAY_cls final : public ConfItem_cls, public ConfArray_cls
{
public:
    static constexpr int32_t KIND = KIND_BOOLARRAY;
    bool mValue[MAX_DIMENSION];

    ConfItemBOOLARRAY_cls();
    ConfItemBOOLARRAY_cls(const wxString& key, const wxString& defaultValue);

    void SetItem(const wxString& key, const wxString& defaultValue) override;
    bool ReadStrLine(const wxString& line) override;
    wxString Serialize() const override;
    wxString GetItemStr() const override;
};

// The item as its concrete class when its kind code matches, else null:
//   if (auto* p = ConfItemAs<ConfItemFLOATARRAY_cls>(item)) p->mValue[2] = 1;
template <class T>
T* ConfItemAs(ConfItem_cls* item)
{
    return (item != nullptr && item->mKind == T::KIND) ? static_cast<T*>(item) : nullptr;
}

template <class T>
const T* ConfItemAs(const ConfItem_cls* item)
{
    return (item != nullptr && item->mKind == T::KIND) ? static_cast<const T*>(item) : nullptr;
}

#endif // KESTRUNE_CONFITEM_CLSCONFITEM_H
