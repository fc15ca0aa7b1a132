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
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class BasicDataPointers_cls;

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
    // particle count (-1 when the list has no Number); ok is false when the
    // file ended before a field it must hold.
    struct Header_str {
        bool mbHasTime = false;
        double mTime = 0.0;
        int mNumber = -1;
        bool mbOk = true;
    };
    // Reads the header of a binary / text file that is open at its start.
    // Writes "time=%f" and "number=%d" lines to standard output as it reads
    // them. A count read below 0 becomes 0. Text lines are read with at most
    // 254 characters each.
    static Header_str ReadHeaderBinary(std::FILE* file, const std::vector<int>& head);
    static Header_str ReadHeaderAscii(std::FILE* file, const std::vector<int>& head);
    // The count after the particle-number limit (0: none).
    static int ApplyPNumLimit(int number, uint32_t limit);

    // Sets the arrays that a body may not fill for particles 0..n-1: radius,
    // value1 and type 0, and the IDs 0..n-1 when the body has no ID item.
    // Arrays that are null are skipped.
    static void PrepareBodyArrays(const std::vector<int>& body, const BasicDataPointers_cls& data,
                                  int n);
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
    // temporary name and renamed over the path when complete; "%S time=%f"
    // with path and time goes to standard output first. Arrays that are
    // null are written as 0 (IDs as the particle index). False when the file
    // cannot be written (nothing is left behind).
    static bool WriteSimpleFile(const wxString& path, int dataType, const std::vector<int>& head,
                                const std::vector<int>& body, double time, int n, int step,
                                const BasicDataPointers_cls& data);

    wxString mKeyPrefix;
    ConfItemList_cls mConfList;
    ConfItemINT_cls mDataType;          // prefix + "DataType="
    ConfItemINTARRAY_cls mGrammerBody;  // prefix + "GrammerBody="
    ConfItemINTARRAY_cls mGrammerHead;  // prefix + "GrammerHead="
};
