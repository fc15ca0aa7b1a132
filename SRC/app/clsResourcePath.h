// clsResourcePath.h -- where the program finds its run-time resources.
//
// Resources (shader sources under "GL/", "Resource/...", ...) are named by a
// path relative to the program's folder. The folder of the running
// executable is searched first, then the working directory, so a program
// started from another folder still finds its own files and never picks up
// another folder's copy first.
//
// Thread-safe (no state besides the executable's folder, fixed once found).
#pragma once

#include <wx/string.h>

class ResourcePath_cls {
public:
    // The path to open for the relative resource name: the file in the
    // executable's folder when it exists there, else the name itself (the
    // working directory). An absolute name is returned as it is.
    static wxString Find(const wxString& relative);
    // The same search with the given program folder ("" skips it).
    static wxString Find(const wxString& relative, const wxString& programDir);
    // The folder of the running executable ("" when it cannot be told).
    static wxString GetProgramDir();
};
