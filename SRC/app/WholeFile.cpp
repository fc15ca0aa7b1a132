// WholeFile.cpp -- saving a whole text file.
#include "app/WholeFile.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>

bool WriteWholeFile(const wxString& path, const wxString& text) {
    wxLogNull quiet;
    const wxString temporary = path + ".tmp";
    {
        wxFFile file(temporary, "wb");
        if (!file.IsOpened()) return false;
        const wxScopedCharBuffer bytes = text.utf8_str();
        const bool written = file.Write(bytes.data(), bytes.length()) == bytes.length();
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
