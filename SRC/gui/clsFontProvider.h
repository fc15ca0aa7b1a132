// The GUI fonts shared by every window, sized to keep the same pixel size on
// screens of any resolution, and the table that maps a font name to the
// TrueType files of its four styles ("Resource/FontList.txt").
#pragma once

#include <vector>

#include <wx/font.h>
#include <wx/string.h>

// One row of the font-file table.
class FontFile_cls {
public:
    FontFile_cls(wxString name, wxString regular, wxString bold, wxString italic,
                 wxString boldItalic);

    // This row's file for the styles, or an empty string when the name is not
    // this row's (exact, case-sensitive). Bold and italic falls back to bold,
    // then to regular; bold and italic alone fall back to regular.
    wxString GetStrFile(wxString name, bool bold, bool italic) const;

    wxString mStrName;
    wxString mStrRegular;
    wxString mStrBold;
    wxString mStrItalic;
    wxString mStrBoldItalic;
};

class FontProvider_cls {
public:
    static constexpr int kFontCount = 6;

    // Reads the screen resolution, creates the six fonts and appends the rows
    // of "Resource/FontList.txt" to the table. Called once at start-up.
    static void InitializeStatic();

    // Stores the resolution and (re)creates the six fonts for it. A resolution
    // that is not positive counts as 96 dots per inch.
    static void InitializeFonts(int dpi);

    // Appends one row per line of the file; a missing file appends nothing.
    // A file that is not text (a character that cannot be decoded) appends
    // nothing and says so in a box naming the file and the line.
    static void ReadFontList(const wxString& path);

    // One line of the font list: name, regular, bold, italic and bold-italic
    // file separated by commas, each trimmed, the last taking the rest of the
    // line; missing fields repeat the last field present.
    static FontFile_cls ParseFontLine(const wxString& line);

    // Font 0 to 5 (no range check).
    static wxFont* GetFont(int index);

    // 17 pixels up to 96 dots per inch, else 21.
    static int GetScrollBarWidth();

    // The TrueType file for a font name and style: the first row that names
    // it, else the first row's regular file, else an empty string.
    static wxString GetFontFileFromList(wxString name, bool bold, bool italic);

    static int msDDIX;                            // horizontal screen resolution, dots per inch
    static wxFont msACFont[kFontCount];           // the GUI fonts
    static std::vector<FontFile_cls> msVCFontFile;  // the font-file table, in file order
};
