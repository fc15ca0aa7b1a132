// Numbered file sequences.
//
// A FileSequence_cls turns one file name into a numbering: the text before
// the number field (prefix), a zero-padded field of a given width and the text
// after it (suffix). Member names are built by joining these three parts, so
// a "%" anywhere else in a folder or file name is an ordinary character.
//
// How a name is read (Set):
//   - a ready field %01d ... %05d (tried in that order, first occurrence) is
//     the number field, numbering from 0; wider fields %06d, %07d, ... (as
//     InitFormat writes them for long digit runs) are recognised after these;
//   - otherwise the digit run that ends the base name, of any length, is the
//     field: "run_0012.dat" gives prefix "run_", width 4, start 12 and the
//     pattern "run_%04d.dat";
//   - otherwise the name is a single file (digit count -1).
// Member names carry the stereo tag "L" (eye 1) or "R" (eye 2) just before the
// number, or just before the extension of a single file.
#pragma once

#include <atomic>

#include <wx/string.h>

class FileSequence_cls {
public:
    // Receives the failure report of CalcMaxOffset (caption, message).
    using ReportFunc = void (*)(const wxString& caption, const wxString& message);

    FileSequence_cls();
    explicit FileSequence_cls(const wxString& name);

    // Derives the sequence from name. An empty name is stored, and the
    // numbering of the previous name stays in place.
    void Set(const wxString& name);
    // Derives the numbering from the digits that end the base name.
    void InitFormat();
    // Takes prefix and suffix apart around the number field that begins at
    // pos in the file name (width mDigit).
    void SplitFormat(int pos);
    // The position of the number field in the file name, setting digit count
    // and start 0; -1 when the name holds none.
    int SequenceFormatPos();

    // The pattern: prefix + "%0Nd" + suffix; a single file's name itself.
    const wxString& GetFormat() const { return mStrFormat; }

    // The name of the member index + start; eye 0 none, 1 "L", 2 "R" (any
    // other eye adds no tag). The number is padded to the field width and
    // widens beyond it when needed.
    wxString GetModifiedStr(int index, int eye) const;

    // Sets mLength by probing the disk in steps of 100, 10 and 1. A missing
    // member 0 is reported through the report function (length 0).
    void CalcMaxOffset();

    // The pattern, and for a sequence " (start-end)" with end = start + length.
    wxString GetInfoStr() const;

    // Makes the single file a sequence: Set(prefix + "%04d" + suffix).
    void AppendDefaultSequenceTag();

    // The report function used by CalcMaxOffset; returns the previous one
    // (a null function sets the default again). The default shows an OK box
    // without a parent through MsgBox.
    static ReportFunc SetReportFunc(ReportFunc func);
    static void DefaultReport(const wxString& caption, const wxString& message);

    wxString mStrFileName;  // the name that was set
    wxString mStrPrefix;    // text before the number field
    wxString mStrFormat;    // the pattern (see GetFormat); forms edit it as text
    wxString mStrSuffix;    // text after the number field
    int mStart;             // number of the member with index 0
    int mDigit;             // width of the number field; -1: a single file
    int mLength;            // members found on disk; -1: not yet probed

private:
    // Finds the number field of name: its position and width. false if none.
    static bool FindNumberField(const wxString& name, size_t* pPos, int* pWidth);
    static size_t FieldLength(int width);

    static std::atomic<ReportFunc> msReportFunc;
};
