// Taking file paths apart.
//
// SplitPath_cls splits one path, once, into directory, base name and
// extension; Filename_cls holds a path and answers the same questions on
// demand. "/" is the only directory separator.
#pragma once

#include <wx/string.h>

class SplitPath_cls {
public:
    // Part selectors of GetPathStr. 7 (PART_NOEXT) and 12 (PART_NAMEEXT) are
    // the sums of the single parts they join.
    enum {
        PART_REBUILT = 0,   // directory + "/" + base name + extension
        PART_DIR = 3,       // text before the last "/"
        PART_BASE = 4,      // text between the last "/" and the extension
        PART_NOEXT = 7,     // the path without its extension
        PART_EXT = 8,       // the extension, "." included
        PART_NAMEEXT = 12,  // base name + extension
    };

    explicit SplitPath_cls(const wxString& path);

    // One part of the path (see the enum); any other code gives the full
    // path as it was passed in. Code 0 is rebuilt from the current directory,
    // base name and extension fields, so a caller may change mStrBase first;
    // a path without a directory rebuilds with a leading "/".
    wxString GetPathStr(int code) const;

    // The last directory component between slashes ("/b/" for "a/b/c.txt");
    // "" when the directory holds no "/".
    wxString GetPathDirLast() const;

    // "jpeg", "png", "gif", "tga", "tiff", "hdr" or "exr" for the exact
    // extensions in lower or upper case; "unknown_format" otherwise.
    wxString GetImageTypeStr() const;

    // True for the extensions ".h5" and ".H5".
    bool IsHDF5File() const;

    wxString mStrFullPath;   // the path passed in
    wxString mStrNoExt;      // the path up to the extension's "."
    wxString mStrDir;        // before the last "/", without it
    wxString mStrBase;       // between the last "/" and the extension
    wxString mStrExt;        // from the last "." on; "" when none after the last "/"
};

class Filename_cls {
public:
    Filename_cls();
    Filename_cls(const wchar_t* path);  // a null pointer gives the empty path
    Filename_cls(const wxString& path);

    void Set(const wxString& path);
    // The path's characters; valid until the path changes.
    const wchar_t* c_str() const;
    // The part of the stored path selected by a SplitPath_cls code.
    wxString GetPathStr(int code) const;

    // Replaces every backslash in str by two backslashes.
    static void DoubleSlash(wxString& str);

private:
    wxString mStrPath;
};
