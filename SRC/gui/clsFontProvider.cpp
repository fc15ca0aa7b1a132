/*
 * Creates a shared set of fonts sized for the screen's resolution and answers which font file
 * serves a given name and style. InitializeStatic measures the screen, then fills the two static
 * stores: the font array through InitializeFonts and the file table through ReadFontList, which
 * splits the text into lines for ParseFontLine. The later lookups only read these stores, so they
 * need that start-up call first.
 */
#include "gui/clsFontProvider.h"

#include <utility>

#include <wx/dcscreen.h>

#include "app/MsgBox.h"
#include "app/WholeFile.h"
#include "app/clsResourcePath.h"

namespace {

const char* const kFontListPath = "Resource/FontList.txt";

// Point sizes at 96 dots per inch, times 96: the fonts keep their pixel size.
const int kFontSizeTimesDpi[FontProvider_cls::kFontCount] = {864, 1152, 864, 1152, 1536, 2304};

wxString Trimmed(wxString s) {
    s.Trim(true);
    s.Trim(false);
    return s;
}

}  // namespace

// Zero until InitializeFonts runs; GetScrollBarWidth then answers 17.
int FontProvider_cls::msDDIX = 0;
wxFont FontProvider_cls::msACFont[FontProvider_cls::kFontCount];
std::vector<FontFile_cls> FontProvider_cls::msVCFontFile;

FontFile_cls::FontFile_cls(wxString name, wxString regular, wxString bold, wxString italic,
                           wxString boldItalic)
    : mStrName(std::move(name)),
      mStrRegular(std::move(regular)),
      mStrBold(std::move(bold)),
      mStrItalic(std::move(italic)),
      mStrBoldItalic(std::move(boldItalic)) {}

wxString FontFile_cls::GetStrFile(wxString name, bool bold, bool italic) const {
    if (name != mStrName) return wxString();
    // When both the bold-italic and the bold file are empty, the result is the regular file, even
    // if the row has an italic one.
    if (bold && italic) {
        if (!mStrBoldItalic.empty()) return mStrBoldItalic;
        italic = false;  // go on as bold alone
    }
    if (bold && !mStrBold.empty()) return mStrBold;
    if (italic && !mStrItalic.empty()) return mStrItalic;
    return mStrRegular;
}

void FontProvider_cls::InitializeStatic() {
    int dpi = 0;
    {
        wxScreenDC dc;
        dpi = dc.GetPPI().x;
    }
    InitializeFonts(dpi);
    // Rows are appended without clearing the table, so a second call would repeat each of them.
    ReadFontList(ResourcePath_cls::Find(kFontListPath));
}

void FontProvider_cls::InitializeFonts(int dpi) {
    msDDIX = dpi > 0 ? dpi : 96;
    for (int i = 0; i < kFontCount; ++i) {
        // Integer division rounds down: 864 gives 9 points at 96 dpi, and 7 (from 7.2) at 120 dpi.
        int points = kFontSizeTimesDpi[i] / msDDIX;
        if (points < 1) points = 1;  // a font needs a positive size
        msACFont[i] = wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                             wxFONTWEIGHT_NORMAL, false, wxEmptyString, wxFONTENCODING_DEFAULT);
    }
}

FontFile_cls FontProvider_cls::ParseFontLine(const wxString& line) {
    wxString fields[5];
    int count = 0;
    wxString rest = line;
    while (count < 4) {
        const int comma = rest.Find(',');
        if (comma == wxNOT_FOUND) break;
        fields[count++] = Trimmed(rest.Left(comma));
        rest = rest.Mid(comma + 1);
    }
    fields[count++] = Trimmed(rest);
    // count is at least 1 here, so the index is valid. "A, r.ttf" gives r.ttf for all four styles,
    // while a field present but empty, as in "A,r,,i", stays empty and is left to GetStrFile's
    // fallbacks.
    for (int i = count; i < 5; ++i) fields[i] = fields[count - 1];
    return FontFile_cls(fields[0], fields[1], fields[2], fields[3], fields[4]);
}

void FontProvider_cls::ReadFontList(const wxString& path) {
    wxString text;
    wxString problem;
    if (!ReadWholeTextFile(path, text, &problem)) {
        // A missing list is no message; one that is not text is refused
        // whole, with its line, rather than read as other characters.
        if (!problem.empty()) MsgBox(nullptr, path + "\n" + problem, "Warning");
        return;
    }
    // One row per line; "\n", "\r\n" and "\r" end a line, and a last line
    // without an end is a row too.
    size_t start = 0;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c != '\n' && c != '\r') continue;
        msVCFontFile.push_back(ParseFontLine(text.Mid(start, i - start)));
        // Skipping the "\n" of a "\r\n" pair keeps it from ending a second, empty row.
        if (c == '\r' && i + 1 < text.length() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.length()) msVCFontFile.push_back(ParseFontLine(text.Mid(start)));
}

// The pointer refers to the static array, so it stays valid when InitializeFonts assigns new
// fonts.
wxFont* FontProvider_cls::GetFont(int index) { return &msACFont[index]; }

int FontProvider_cls::GetScrollBarWidth() { return msDDIX <= 96 ? 17 : 21; }

wxString FontProvider_cls::GetFontFileFromList(wxString name, bool bold, bool italic) {
    for (const FontFile_cls& row : msVCFontFile) {
        // An empty result means another name or no usable file; either way the search goes on to
        // later rows.
        wxString file = row.GetStrFile(name, bold, italic);
        if (!file.empty()) return file;
    }
    if (!msVCFontFile.empty()) return msVCFontFile.front().mStrRegular;
    return wxString();
}
