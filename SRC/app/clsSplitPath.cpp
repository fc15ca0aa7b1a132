/*
 * Cuts a path at its last "/" and last "." and hands out the pieces. The constructor does the
 * splitting once and stores the parts; the getters then join, search or compare those stored
 * strings. The path holder keeps only the raw text and builds a fresh splitter per request, so its
 * answers follow the latest Set.
 */
#include "app/clsSplitPath.h"

SplitPath_cls::SplitPath_cls(const wxString& path)
    : mStrFullPath(path)
{
    const size_t slash = path.rfind(wxT('/'));
    const size_t dot = path.rfind(wxT('.'));
    // A "." before the last "/" belongs to a directory name.
    const bool hasExt = dot != wxString::npos && (slash == wxString::npos || dot > slash);
    // For "a/b/c.txt" the slash is at 3 and the dot at 5, so the name runs from 4 up to 5:
    // directory "a/b", base "c", extension ".txt". In ".rc" the dot at 0 starts an extension,
    // which leaves the base empty.
    const size_t nameStart = (slash == wxString::npos) ? 0 : slash + 1;
    const size_t nameEnd = hasExt ? dot : path.length();

    if (slash != wxString::npos)
        mStrDir = path.substr(0, slash);
    mStrBase = path.substr(nameStart, nameEnd - nameStart);
    if (hasExt)
        mStrExt = path.substr(dot);
    mStrNoExt = path.substr(0, nameEnd);
}

wxString SplitPath_cls::GetPathStr(int code) const
{
    switch (code) {
    case PART_REBUILT: return mStrDir + wxT("/") + mStrBase + mStrExt;
    case PART_DIR: return mStrDir;
    case PART_BASE: return mStrBase;
    case PART_NOEXT: return mStrNoExt;
    case PART_EXT: return mStrExt;
    case PART_NAMEEXT: return mStrBase + mStrExt;
    default: return mStrFullPath;
    }
}

wxString SplitPath_cls::GetPathDirLast() const
{
    // mStrDir carries no trailing slash: "a/b" is cut at 1 to "/b" and gets "/" appended.
    const size_t slash = mStrDir.rfind(wxT('/'));
    if (slash == wxString::npos)
        return wxString();
    return mStrDir.substr(slash) + wxT("/");
}

wxString SplitPath_cls::GetImageTypeStr() const
{
    static const struct {
        const wchar_t* ext;
        const wchar_t* type;
    } kTypes[] = {
        {L".jpeg", L"jpeg"}, {L".jpg", L"jpeg"}, {L".JPEG", L"jpeg"}, {L".JPG", L"jpeg"},
        {L".png", L"png"},   {L".PNG", L"png"},
        {L".gif", L"gif"},   {L".GIF", L"gif"},
        {L".tga", L"tga"},   {L".TGA", L"tga"},
        {L".tiff", L"tiff"}, {L".tif", L"tiff"}, {L".TIFF", L"tiff"}, {L".TIF", L"tiff"},
        {L".hdr", L"hdr"},   {L".HDR", L"hdr"},
        {L".exr", L"exr"},   {L".EXR", L"exr"},
    };
    for (const auto& entry : kTypes) {
        if (mStrExt == entry.ext)
            return entry.type;
    }
    return wxT("unknown_format");
}

bool SplitPath_cls::IsHDF5File() const
{
    return mStrExt == wxT(".h5") || mStrExt == wxT(".H5");
}

Filename_cls::Filename_cls() = default;

Filename_cls::Filename_cls(const wchar_t* path)
    : mStrPath(path ? wxString(path) : wxString())
{
}

Filename_cls::Filename_cls(const wxString& path)
    : mStrPath(path)
{
}

void Filename_cls::Set(const wxString& path)
{
    mStrPath = path;
}

const wchar_t* Filename_cls::c_str() const
{
    return mStrPath.wc_str();
}

wxString Filename_cls::GetPathStr(int code) const
{
    return SplitPath_cls(mStrPath).GetPathStr(code);
}

void Filename_cls::DoubleSlash(wxString& str)
{
    // Replace continues behind the inserted pair, so one call doubles once; a second call on the
    // same string doubles again.
    str.Replace(wxT("\\"), wxT("\\\\"));
}
