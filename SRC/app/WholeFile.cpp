// WholeFile.cpp -- saving a whole text file.
#include "app/WholeFile.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>

bool WriteWholeFile(const wxString& path, const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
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
