// clsMacAddress.cpp -- the machine's network interfaces and their hardware
// addresses.
#include "app/clsMacAddress.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/stream.h>
#include <wx/txtstrm.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <string>

namespace {

const wxString kStrMarker = "HWaddr";
// The address starts this many characters after the start of the marker
// ("HWaddr" and one blank) and is taken this wide.
constexpr size_t kAddressOffset = 7;
constexpr size_t kAddressWidth = 18;
const wxString kStrNullAddress = "00-00-00-00-00-00";

bool IsProgramFile(const wxString& path) {
    return wxFileName::FileExists(path) && wxFileName::IsFileExecutable(path);
}

// Full path of a program: a name holding "/" as it is; any other name along
// PATH, then in the system directories that a user's PATH often lacks
// (ifconfig lives there). Empty when there is none.
wxString FindProgram(const wxString& name) {
    if (name.empty()) return wxString();
    if (name.Find('/') != wxNOT_FOUND) return IsProgramFile(name) ? name : wxString();
    wxString path;
    wxGetEnv("PATH", &path);
    path += ":/usr/sbin:/sbin";
    wxStringTokenizer dirs(path, ":", wxTOKEN_STRTOK);
    while (dirs.HasMoreTokens()) {
        const wxString candidate = dirs.GetNextToken() + "/" + name;
        if (IsProgramFile(candidate)) return candidate;
    }
    return wxString();
}

// All lines of a child's output stream; the last one may lack its line feed.
void ReadAllLines(wxInputStream* stream, wxArrayString& lines) {
    if (stream == nullptr) return;
    stream->Reset();
    wxTextInputStream text(*stream);
    for (;;) {
        const wxString line = text.ReadLine();
        if (stream->Eof()) {
            if (!line.empty()) lines.Add(line);
            break;
        }
        if (!*stream) break;
        lines.Add(line);
    }
}

}  // namespace

MacAddress_cls::MacAddress_cls() { ParseLines(RunWithLangC({"ifconfig"})); }

MacAddress_cls::MacAddress_cls(const wxArrayString& outputLines) { ParseLines(outputLines); }

void MacAddress_cls::ParseLines(const wxArrayString& outputLines) {
    for (const wxString& line : outputLines) {
        const int found = line.Find(kStrMarker);
        if (found == wxNOT_FOUND) continue;
        const size_t i = static_cast<size_t>(found);
        const wxString interfaceText = line.Left(i);
        wxString address = line.length() > i + kAddressOffset
                               ? line.Mid(i + kAddressOffset, kAddressWidth)
                               : wxString();
        address.Replace(":", "-");
        if (address == kStrNullAddress) continue;
        mVStrAddress.push_back(address);
        mVStrInterface.push_back(interfaceText);
    }
}

void MacAddress_cls::GetStrInfo(wxString& text) const {
    for (size_t i = 0; i < mVStrAddress.size(); ++i)
        text << mVStrAddress[i] << " : " << mVStrInterface[i] << "\n";
}

wxArrayString MacAddress_cls::RunWithLangC(const std::vector<wxString>& argv) {
    wxArrayString lines;
    if (argv.empty()) return lines;
    const wxString program = FindProgram(argv.front());
    if (program.empty()) return lines;

    std::vector<std::wstring> storage;
    storage.reserve(argv.size());
    storage.push_back(program.ToStdWstring());
    for (size_t i = 1; i < argv.size(); ++i) storage.push_back(argv[i].ToStdWstring());
    std::vector<const wchar_t*> args;
    args.reserve(storage.size() + 1);
    for (const std::wstring& arg : storage) args.push_back(arg.c_str());
    args.push_back(nullptr);

    // A given environment replaces the whole one: pass the current one on
    // with LANG changed.
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    env.env["LANG"] = "C";

    wxLogNull noLog;
    wxProcess process;
    process.Redirect();
    const long code = wxExecute(args.data(), wxEXEC_SYNC | wxEXEC_NOEVENTS, &process, &env);
    if (code == -1) return lines;
    ReadAllLines(process.GetInputStream(), lines);
    wxArrayString errors;
    ReadAllLines(process.GetErrorStream(), errors);
    return lines;
}
