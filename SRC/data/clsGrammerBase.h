// clsGrammerBase.h -- the record layout of "Simple" particle files, and the
// two Simple formats themselves.
//
// A Simple file has no self-description. What it holds is told by a layout
// the user edits: a header list of item codes (the values the file holds
// once, before the particles) and a body list of item codes (the values it
// holds for every particle, in order), and a data type:
//   0 "Simple Binary": packed little-endian, IEEE single floats and 32-bit
//     integers, no padding, no separators; a header of GetHeaderByte()
//     bytes, then one record of GetBodyByte() bytes per particle;
//   1 "Simple Ascii": text, one header value per line (GetHeaderLine()
//     lines), then one particle per line, values separated by white space;
//   2 "HDF5 (SIMPLE)", 3 "HDF5 (PELK)": HDF5 files, for which the two lists
//     are not used.
// The data loader ("DataLoad") and the data exporter ("DataExport") are each
// built on one layout; the keys are the owner's prefix immediately followed
// by "DataType=", "GrammerHead=" and "GrammerBody=".
//
// Header codes: 0 Time (float), 1 Number (int32), 2 Dummy (1 value),
// 3 Dummy*3, 4 Dummy*10. Body codes: 0 x y z, 1 vx vy vz, 2 Dummy, 3 Dummy*3,
// 4 Dummy*10, 5 Radius, 6 ID (int32), 7 Type (int32, stored as a byte 0..3),
// 8 Value1. Codes 9 to 13 occur only in layouts found in HDF5 files; every
// code outside 0..4 (header) or 0..8 (body) takes no bytes and no values.
//
// This unit also holds the format routines the header readers, the body
// readers and the exporter share, so that every reader and the writer agree
// on every byte: header reading, the per-field tables of a binary record,
// the parsing of one text line, and writing a whole file. Numbers in text
// files are written and read in the C conventions whatever the locale.
//
// The layout items belong to the GUI thread; the format routines are
// thread-safe on their own arguments (reader threads call them with a copy
// of the layout).
//
// GrammerBaseGUI_cls, at the end, edits one layout in two list controls (the
// "Data Loader" and "Data Exporter" dialogs mix it in).
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class BasicDataPointers_cls;
class wxButton;
class wxListCtrlEX;
class wxMenu;
class wxObject;
class wxWindow;

class GrammerBase_cls {
public:
    // Data types.
    enum DataType_enm : int {
        DATA_SIMPLE_BINARY = 0,
        DATA_SIMPLE_ASCII = 1,
        DATA_HDF5_SIMPLE = 2,
        DATA_HDF5_PELK = 3,
    };
    // Header item codes.
    enum HeadCode_enm : int {
        HEAD_TIME = 0,
        HEAD_NUMBER = 1,
        HEAD_DUMMY = 2,
        HEAD_DUMMY3 = 3,
        HEAD_DUMMY10 = 4,
    };
    // Body item codes (9 and above: HDF5 layouts only).
    enum BodyCode_enm : int {
        BODY_XYZ = 0,
        BODY_V = 1,
        BODY_DUMMY = 2,
        BODY_DUMMY3 = 3,
        BODY_DUMMY10 = 4,
        BODY_RADIUS = 5,
        BODY_ID = 6,
        BODY_TYPE = 7,
        BODY_VALUE1 = 8,
        BODY_INDEX = 9,
        BODY_A = 10,
        BODY_J = 11,
        BODY_DRADIUS = 12,
        BODY_DVALUE1 = 13,
    };
    // Most codes a list holds.
    static constexpr int MAX_ITEMS = 16;
    // Most values one text line may carry for the text body parser.
    static constexpr int MAX_ASCII_VALUES = 18;
    // Highest stored particle type.
    static constexpr int MAX_TYPE = 3;

    // Stores the prefix and registers the three layout items with their
    // defaults: type 0, header "0 1", body "0 1 5 6 7 8".
    explicit GrammerBase_cls(const wxString& prefix);
    GrammerBase_cls(const GrammerBase_cls&) = delete;
    GrammerBase_cls& operator=(const GrammerBase_cls&) = delete;

    // Whether the header (body) list holds the code.
    bool IsItemExistHead(int code) const;
    bool IsItemExistBody(int code) const;
    // Replace a list with the codes in order; the first 16 are kept.
    void SetHeaderGrammer(const std::vector<int>& codes);
    void SetBodyGrammer(const std::vector<int>& codes);
    // SetBodyGrammer for a layout that files are read with: for the text
    // type a list of more values than a text line may carry is refused with
    // a message (titled "Grammer Error") and the list stays; false then.
    bool SetBodyGrammerChecked(const std::vector<int>& codes);
    // The lists as vectors of codes.
    std::vector<int> GetVHeaderGrammer() const;
    std::vector<int> GetVBodyGrammer() const;
    // The data type; a value outside 0..3 counts as 0 (Simple Binary).
    int GetDataType() const;

    // Size of a binary header in bytes / of a text header in lines.
    int GetHeaderByte() const { return GetHeaderByte(GetVHeaderGrammer()); }
    int GetHeaderLine() const { return GetHeaderLine(GetVHeaderGrammer()); }
    // Size of a binary record in bytes / values on a text line.
    int GetBodyByte() const { return GetBodyByte(GetVBodyGrammer()); }
    int GetBodyValueCount() const { return GetBodyValueCount(GetVBodyGrammer()); }

    // Whether a file of the current data type can be opened with this
    // layout. The HDF5 types always pass; the Simple types need XYZ in the
    // body ("No XYZ data.") and, for text, at most 18 values a line. On
    // failure the message (translated) goes to *message when given.
    bool CheckSimpleLayout(wxString* message) const;
    // The same, showing the message in a box titled "Grammer Error".
    bool CheckSimpleLayoutWithMessage() const;
    // CheckSimpleLayout for a data type and body list given explicitly.
    static bool CheckSimpleLayout(int type, const std::vector<int>& body, wxString* message);

    // ---- the formats, on explicit lists ---------------------------------

    static int GetHeaderByte(const std::vector<int>& head);
    static int GetHeaderLine(const std::vector<int>& head);
    static int GetBodyByte(const std::vector<int>& body);
    static int GetBodyValueCount(const std::vector<int>& body);
    // Whether the body list is the default "0 1 5 6 7 8".
    static bool IsDefaultBody(const std::vector<int>& body);
    // The format a formatted scan of one text line would use ("%f %f %f %f
    // ..."), for messages and comparison; parsing does not use it.
    static wxString GetStrScanFormat(const std::vector<int>& body);
    // The stored type of an integer read from a file: its low byte, a byte
    // above 3 becoming 3.
    static unsigned char TypeFromInt(int32_t value) {
        const unsigned char low = static_cast<unsigned char>(value & 0xff);
        return low > MAX_TYPE ? static_cast<unsigned char>(MAX_TYPE) : low;
    }

    // The result of reading a header: time (when the list has Time) and the
    // particle count (-1 when the list has no Number; the value as stored,
    // before any clamping, in mRawNumber, 0 without Number); ok is false when
    // the file ended before a field it must hold.
    struct Header_str {
        bool mbHasTime = false;
        double mTime = 0.0;
        int mNumber = -1;
        long long mRawNumber = 0;
        bool mbOk = true;
        // A text header's time or count line that does not start with a
        // (finite) number; mbOk is false then.
        bool mbNotANumber = false;
        std::string mStrBadLine;
        // A text header that is no text: a zero byte in its lines, or a line
        // that is cut short or no number and does not read as text; mbOk
        // is false then.
        bool mbNotText = false;
    };
    // Reads the header of a binary / text file that is open at its start.
    // Writes "time=%f" and "number=%d" lines to standard output as it reads
    // them. A count read below 0 becomes 0. Text lines are read whole,
    // however long.
    static Header_str ReadHeaderBinary(std::FILE* file, const std::vector<int>& head);
    static Header_str ReadHeaderAscii(std::FILE* file, const std::vector<int>& head);
    // Whether the bytes read as text: UTF-8 without control characters
    // other than the blanks (a binary file shows zero bytes, control bytes
    // or bytes that are no UTF-8 early on).
    static bool LooksLikeText(const std::string& bytes);
    // The count after the particle-number limit (0: none).
    static int ApplyPNumLimit(int number, uint32_t limit);

    // Sets the arrays that a body may not fill for particles 0..n-1:
    // position, velocity, radius, value1 and type 0, and the IDs 0..n-1
    // (a text line may end before its ID). Arrays that are null are
    // skipped.
    static void PrepareBodyArrays(const BasicDataPointers_cls& data, int n);
    // Splits count binary records that start at buffer into particles
    // first .. first + count - 1. The default layout is read with a fixed
    // field order (its type clamped to 0..3 as a 32-bit value); any other
    // layout with the per-field tables.
    static void SplitBinaryRecords(const std::vector<int>& body, const char* buffer, int first,
                                   int count, const BasicDataPointers_cls& data);
    // Parses one text line into particle i. Values are taken in list order
    // until one is missing or malformed (the fields before it keep what they
    // got); values beyond those the layout asks for are ignored. Returns the
    // number of values taken.
    static int ParseAsciiLine(const std::vector<int>& body, const char* line, int i,
                              const BasicDataPointers_cls& data);

    // Reads the body of a whole file into particles 0..count-1: binary from
    // byte headerBytes on, text after headerLines lines. Particles the file
    // does not hold (it ends early) keep what PrepareBodyArrays gave them.
    // Returns the number of particles read; -1 when the file cannot be
    // opened.
    static int ReadBodyBinary(const wxString& path, const std::vector<int>& body, int headerBytes,
                              int count, const BasicDataPointers_cls& data);
    static int ReadBodyAscii(const wxString& path, const std::vector<int>& body, int headerLines,
                             int count, const BasicDataPointers_cls& data);

    // Writes every step-th particle of n (step below 1 counts as 1) as one
    // Simple file of the data type (0 binary, anything else text) with this
    // time; Number is the number written. The file is written under a
    // temporary name through a large buffer and renamed over the path when
    // complete; "%S time=%f" with path and time goes to standard output
    // first. Arrays that are null are written as 0 (IDs as the particle
    // index). Text numbers are written as printf's "%f" and "%d" write them
    // in the C locale. False when the file cannot be written (every write,
    // the close and the rename are checked; nothing is left behind), with
    // the system's reason in *error when given; false as well, with nothing
    // written, for a text file with a Time item when the time is not finite.
    static bool WriteSimpleFile(const wxString& path, int dataType, const std::vector<int>& head,
                                const std::vector<int>& body, double time, int n, int step,
                                const BasicDataPointers_cls& data, wxString* error = nullptr);

    wxString mKeyPrefix;
    ConfItemList_cls mConfList;
    ConfItemINT_cls mDataType;          // prefix + "DataType="
    ConfItemINTARRAY_cls mGrammerBody;  // prefix + "GrammerBody="
    ConfItemINTARRAY_cls mGrammerHead;  // prefix + "GrammerHead="
};

// The header and body lists of one layout, edited in two report list
// controls with a pop-up menu each (move, delete, insert). Not a window: the
// owning dialog creates the lists and buttons, hands them over, calls
// SetColumn, UpdateList and SetMenu while it builds itself, and routes its
// menu and button events to the operations below.
//
// A row shows one item: column 0 its position, 1 its name, 2 its type and 3
// its bytes (columns 2 and 3 "-" unless the data type is 0, Simple Binary,
// the only format with fixed widths); the item code is the row's item data.
// Dummy rows, and rows of codes the tables do not know (from a hand-edited
// configuration line, shown as "(code)"), are drawn light grey.
//
// Edits stay in the lists until the owner stores them (GetVGrammer with
// SetHeaderGrammer / SetBodyGrammer, or OnHookCombobox). A list never grows
// beyond the 16 codes a layout keeps: an insertion into a full list is
// refused.
//
// GUI thread only.
class GrammerBaseGUI_cls {
public:
    // Pop-up and insertion command ids.
    enum MenuId_enm : int {
        ID_SWAP_UP_HEAD = 6569,
        ID_SWAP_DOWN_HEAD = 6570,
        ID_SWAP_UP_BODY = 6571,
        ID_SWAP_DOWN_BODY = 6572,
        ID_DELETE_ITEM = 6573,
        ID_INSERT_ITEM = 6574,
        ID_INSERT_DUMMY1 = 6575,
        ID_INSERT_DUMMY3 = 6576,
        ID_INSERT_DUMMY10 = 6577,
        ID_INSERT_TIME = 6578,
        ID_INSERT_NUMBER = 6579,
        ID_INSERT_XYZ = 6580,
        ID_INSERT_VXVYVZ = 6581,
        ID_INSERT_RADIUS = 6582,
        ID_INSERT_ID = 6583,
        ID_INSERT_TYPE = 6584,
        ID_INSERT_VALUE1 = 6585,
    };

    // Stores the layout and fills the name, type and byte tables.
    explicit GrammerBaseGUI_cls(GrammerBase_cls* grammar);
    // Deletes the two pop-up menus (with their insertion submenus).
    ~GrammerBaseGUI_cls();
    GrammerBaseGUI_cls(const GrammerBaseGUI_cls&) = delete;
    GrammerBaseGUI_cls& operator=(const GrammerBaseGUI_cls&) = delete;

    // The item code an insertion command id inserts; -1 for other ids.
    static int GetCodeOfInsertId(int id);

    // The four columns: "" centred 20 px, "Data" 90, "Type" 90, "Byte" 70.
    void SetColumn(wxListCtrlEX* list);
    // Builds the two pop-up menus with empty insertion submenus (once).
    void SetMenu();
    // Fill the insertion submenu of the header (body) menu with the entries
    // that apply to the list's current rows.
    void UpdateMenuHead();
    void UpdateMenuBody();
    // Removes every entry of the menu.
    static void ClearMenu(wxMenu* menu);
    // Appends to the menu the insertion entries that apply to the current
    // rows of the header (table 0) or body (1) list.
    void FillInsertMenu(wxMenu* menu, int table) const;

    // The operations of the owner's list events and menu commands:
    // the list the event came from becomes the active list (false, nothing
    // changed, when it is neither list);
    bool ActivateList(const wxObject* source);
    // the pop-up menu of the active list, its insertion entries rebuilt;
    wxMenu* PrepareActiveMenu();
    // its selected rows deleted, the rest renumbered;
    void DeleteFromActiveList();
    // the code of an insertion command id inserted (nothing for other ids).
    void InsertIntoActiveList(int id);

    // Inserts a row for the code at the position (-1: before the first
    // selected row, or at the end without a selection), with the texts of
    // table 0 (header) or 1 (body); not selected. Refused (false) when the
    // list holds 16 rows already.
    bool AddListItem(wxListCtrlEX* list, int position, int code, int table);
    // Renumbers column 0 from 0 and colours every row by its code.
    void UpdateIndexAndColor(wxListCtrlEX* list);
    // Empties the list and fills it with the item's codes (header tables for
    // the header list, body tables for the body list); renumbers.
    void UpdateList(wxListCtrlEX* list, const ConfItemINTARRAY_cls& item);
    // Deletes every selected row.
    static void DeleteSelectedItem(wxListCtrlEX* list);
    // Moves the selected rows one place up (direction -1) or down (+1): a
    // selected block moves as a whole, a selected row at the edge stays.
    void SwapList(wxListCtrlEX* list, int table, int direction);
    // The codes of all rows in list order.
    static std::vector<int> GetVGrammer(wxListCtrlEX* list);
    // The list the pop-up operations act on (mActiveList 1: body).
    wxListCtrlEX* GetPActiveListCtrl() const;
    // Asks "Set to default ?" (title "Inquery"); on Yes registers both items
    // again with their defaults ("0 1", "0 1 5 6 7 8"), which resets the
    // layout, and refills both lists. Returns whether it reset.
    bool SetToDefault(wxWindow* parent, ConfItemINTARRAY_cls& head, ConfItemINTARRAY_cls& body);
    // A choice of the owner's form changed: stores both lists into the
    // layout and refills them (columns 2 and 3 follow the data type).
    void OnHookCombobox();

    // The texts of a code in table 0 or 1: name, type, bytes.
    wxString GetStrName(int table, int code) const;
    wxString GetStrType(int table, int code) const;
    wxString GetStrByte(int table, int code) const;

    GrammerBase_cls* mpCGrammer;
    wxListCtrlEX* mpListHead = nullptr;
    wxListCtrlEX* mpListBody = nullptr;
    wxButton* mpBtnUpHead = nullptr;
    wxButton* mpBtnDownHead = nullptr;
    wxButton* mpBtnUpBody = nullptr;
    wxButton* mpBtnDownBody = nullptr;
    wxButton* mpBtnDefault = nullptr;
    wxButton* mpBtnLoad = nullptr;
    wxButton* mpBtnSave = nullptr;
    wxMenu* mpMenuHead = nullptr;        // owned
    wxMenu* mpMenuBody = nullptr;        // owned
    wxMenu* mpMenuInsertHead = nullptr;  // owned by mpMenuHead
    wxMenu* mpMenuInsertBody = nullptr;  // owned by mpMenuBody
    int mActiveList = 0;                 // 0 header, 1 body
    std::vector<wxString> mVStrName[2];
    std::vector<wxString> mVStrType[2];
    std::vector<wxString> mVStrByte[2];

private:
    // Sets columns 1 to 3 of a row from the tables.
    void SetRowTexts(wxListCtrlEX* list, long row, int code, int table);
    // Whether the list holds a row of the code.
    static bool HasCode(wxListCtrlEX* list, int code);
    // 0 for the header list, 1 otherwise.
    int TableOf(const wxListCtrlEX* list) const { return list == mpListHead ? 0 : 1; }
};
