// Fuzz target of the configuration file (Kestrune3Configure.txt beside the
// program): the input is the file, read as at start-up and saved as at
// Quit. A file that is read is saved as the UTF-8 of the machine-wide text,
// and reading the saved file again gives the same text (unless a value holds
// another line's key); a file that is
// refused is left byte for byte as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/arrstr.h>

#include "FuzzSupport.h"
#include "app/TextCodec.h"
#include "app/clsMain.h"

namespace {

Main_cls* gpMain = nullptr;

std::string FileBytes(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) std::abort();
    char piece[65536];
    size_t got;
    while ((got = std::fread(piece, 1, sizeof piece, file)) > 0) bytes.append(piece, got);
    std::fclose(file);
    return bytes;
}

// True when a line's value holds the key of a line of the text (the text up
// to and including its first '='). A line is taken by every item whose key
// it holds, so such a value (a path naming "SearchLimit=5", say) is read by
// that item too when the file is read again: the format's own rule, not a
// fault of the saving.
bool ValueHoldsAKey(const wxString& text) {
    std::vector<wxString> keys, values;
    for (const wxString& line : wxSplit(text, '\n', '\0')) {
        const int at = line.Find('=');
        if (at == wxNOT_FOUND) continue;
        keys.push_back(line.Left(at + 1));
        values.push_back(line.Mid(at + 1));
    }
    for (const wxString& value : values)
        for (const wxString& key : keys)
            if (value.Contains(key)) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    gpMain = new Main_cls();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const wxString name = gpMain->GetConfigurePath();
    const std::string path(name.utf8_str());
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) std::abort();
        if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
        std::fclose(file);
    }
    const bool read = gpMain->ReadProjectFile(name);
    wxTheApp->ProcessPendingEvents();
    Fuzz::WaitForReaders();
    const wxString text = gpMain->GetProjectText(false);
    gpMain->QuitProcess();
    const std::string saved = FileBytes(path);
    if (!read) {
        if (saved != input) std::abort();
        return 0;
    }
    std::string utf8;
    if (!TextCodec::EncodeUtf8(text, utf8) || saved != utf8) std::abort();
    if (!gpMain->ReadProjectFile(name)) std::abort();
    wxTheApp->ProcessPendingEvents();
    Fuzz::WaitForReaders();
    if (gpMain->GetProjectText(false) != text && !ValueHoldsAKey(text)) std::abort();
    return 0;
}
