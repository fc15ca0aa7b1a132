// WholeFile.cpp -- saving a whole text file.
#include "app/WholeFile.h"

#include "app/TextCodec.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>

bool EncodeForWriting(const wxString& text, std::string& bytes) { return TextCodec::EncodeUtf8(text, bytes); }

bool WriteWholeFile(const wxString& path, const wxString& text) {
    std::string bytes;
    if (!EncodeForWriting(text, bytes)) return false;
    return WriteWholeFileBytes(path, bytes.data(), bytes.length());
}

bool WriteWholeFileBytes(const wxString& path, const char* data, size_t length) {
    wxLogNull quiet;
    const wxString temporary = path + ".tmp";
    {
        wxFFile file(temporary, "wb");
        if (!file.IsOpened()) return false;
        const bool written = length == 0 || file.Write(data, length) == length;
        if (!written || !file.Flush() || !file.Close()) {
            wxRemoveFile(temporary);
            return false;
        }
    }
    if (!wxRenameFile(temporary, path, true)) {
        wxRemoveFile(temporary);
        return false;
    }
    return true;
}
