// Fuzz target of the font list reader ("Resource/FontList.txt"): the input
// is the list file. Text that decodes gives one row per line, each field
// trimmed and without line ends, and a look-up of any style finds a file
// of the table; text that does not decode adds no row and is said once in
// a box naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <wx/string.h>

#include "FuzzSupport.h"
#include "app/MsgBox.h"
#include "app/TextCodec.h"
#include "gui/clsFontProvider.h"

namespace {

int gBoxes = 0;
wxString gLastBox;

bool Clean(const wxString& field) {
    if (field.Find('\n') != wxNOT_FOUND || field.Find('\r') != wxNOT_FOUND) return false;
    wxString trimmed = field;
    trimmed.Trim(true).Trim(false);
    return trimmed == field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Start();
    static const bool answerer = [] {
        MsgBoxAnswerer_cls::Set([](const MsgBoxRequest_cls& box) {
            ++gBoxes;
            gLastBox = box.mStrMessage;
            return wxID_OK;
        });
        return true;
    }();
    (void)answerer;
    const std::string path = Fuzz::WriteInput(data, size, ".txt");
    const wxString name = wxString::FromUTF8(path.c_str());
    FontProvider_cls::msVCFontFile.clear();
    gBoxes = 0;
    FontProvider_cls::ReadFontList(name);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    wxString text;
    if (!TextCodec::DecodeToWx(bytes, text)) {
        if (!FontProvider_cls::msVCFontFile.empty() || gBoxes != 1 || !gLastBox.StartsWith(name))
            std::abort();
        return 0;
    }
    if (gBoxes != 0) std::abort();
    // Lines as the reader counts them: "\n", "\r\n" or "\r" ends one.
    size_t lines = 0;
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == '\r' && i + 1 < text.length() && text[i + 1] == '\n') ++i;
        if (text[i] == '\n' || text[i] == '\r') ++lines;
    }
    if (!text.empty() && text.Last() != '\n' && text.Last() != '\r') ++lines;
    if (FontProvider_cls::msVCFontFile.size() != lines) std::abort();
    for (const FontFile_cls& row : FontProvider_cls::msVCFontFile)
        for (const wxString* field : {&row.mStrName, &row.mStrRegular, &row.mStrBold, &row.mStrItalic,
                                      &row.mStrBoldItalic})
            if (!Clean(*field)) std::abort();
    if (!FontProvider_cls::msVCFontFile.empty()) {
        const FontFile_cls& first = FontProvider_cls::msVCFontFile.front();
        for (const bool bold : {false, true})
            for (const bool italic : {false, true}) {
                // The first row naming the font answers when it has a file.
                const wxString own = first.GetStrFile(first.mStrName, bold, italic);
                const wxString file = FontProvider_cls::GetFontFileFromList(first.mStrName, bold, italic);
                if (!own.empty() && file != own) std::abort();
            }
    }
    return 0;
}
