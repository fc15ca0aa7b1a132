// clsResourcePath.cpp -- where the program finds its run-time resources.
#include "app/clsResourcePath.h"

#include <filesystem>
#include <system_error>

#include <wx/filename.h>

wxString ResourcePath_cls::Find(const wxString& relative) {
    return Find(relative, GetProgramDir());
}

wxString ResourcePath_cls::Find(const wxString& relative, const wxString& programDir) {
    if (relative.empty() || wxFileName(relative).IsAbsolute() || programDir.empty())
        return relative;
    wxFileName inProgramDir(programDir + wxFileName::GetPathSeparator() + relative);
    inProgramDir.Normalize(wxPATH_NORM_DOTS);
    if (inProgramDir.FileExists()) return inProgramDir.GetFullPath();
    return relative;
}

wxString ResourcePath_cls::GetProgramDir() {
    // The executable does not move while the program runs. The kernel's
    // link needs no application object (plain tests have none).
    static const wxString dir = [] {
        std::error_code error;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error || exe.empty()) return wxString();
        return wxString::FromUTF8(exe.parent_path().string().c_str());
    }();
    return dir;
}
