// clsHelpLauncher.cpp -- the help viewer started from the Help menu.
#include "app/clsHelpLauncher.h"

#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mimetype.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <memory>
#include <string>
#include <utility>

#include "app/MsgBox.h"
#include "app/clsFrameMain.h"

const wxString HelpLauncher_cls::msStrHelpExtension = "chm";

namespace {

// Stands for the document in the open command until the command has been
// split into arguments: plain characters only, so the file-type database
// neither quotes nor escapes it.
const wxString kStrPlaceholder = "/KestruneHelpDocumentPlaceholder.chm";

HelpLauncher_cls::OpenCommandFinder& FinderSlot() {
    static HelpLauncher_cls::OpenCommandFinder finder;
    return finder;
}

// Viewers of compiled help files found in Debian, the one the set-up
// installs first.
std::vector<wxString>& KnownViewers() {
    static std::vector<wxString> viewers = {"xchm", "kchmviewer"};
    return viewers;
}

// The desktop's file-type database.
wxString DesktopOpenCommand(const wxString& extension, const wxString& fileName) {
    wxLogNull noLog;
    wxMimeTypesManager* manager = wxTheMimeTypesManager;
    if (manager == nullptr) return wxString();
    std::unique_ptr<wxFileType> type(manager->GetFileTypeFromExtension(extension));
    if (!type) return wxString();
    wxString command;
    if (!type->GetOpenCommand(&command, wxFileType::MessageParameters(fileName, wxString())))
        return wxString();
    return command;
}

// Full path of an executable program: a name holding "/" as it is, any
// other name searched along PATH. Empty when there is none.
wxString FindProgram(const wxString& name) {
    if (name.empty()) return wxString();
    if (name.Find('/') != wxNOT_FOUND)
        return wxFileName::FileExists(name) && wxFileName::IsFileExecutable(name) ? name
                                                                                  : wxString();
    wxString path;
    if (!wxGetEnv("PATH", &path)) return wxString();
    wxStringTokenizer dirs(path, ":", wxTOKEN_STRTOK);
    while (dirs.HasMoreTokens()) {
        const wxString candidate = dirs.GetNextToken() + "/" + name;
        if (wxFileName::FileExists(candidate) && wxFileName::IsFileExecutable(candidate))
            return candidate;
    }
    return wxString();
}

}  // namespace

HelpLauncher_cls::HelpLauncher_cls(FrameMain_cls* frameMain, const wxString& path)
    : wxProcess(nullptr, wxID_ANY), mpCFrameMain(frameMain), mStrPath(path) {
    if (frameMain != nullptr) mWeakFrame = frameMain;
}

HelpLauncher_cls::~HelpLauncher_cls() { DetachFromFrame(); }

std::vector<wxString> HelpLauncher_cls::SetKnownViewers(std::vector<wxString> viewers) {
    std::vector<wxString> previous = std::move(KnownViewers());
    KnownViewers() = std::move(viewers);
    return previous;
}

HelpLauncher_cls::OpenCommandFinder HelpLauncher_cls::SetOpenCommandFinder(
    OpenCommandFinder finder) {
    OpenCommandFinder previous = std::move(FinderSlot());
    FinderSlot() = std::move(finder);
    return previous;
}

std::vector<wxString> HelpLauncher_cls::SplitOpenCommand(const wxString& command,
                                                         const wxString& placeholder,
                                                         const wxString& path) {
    std::vector<wxString> argv;
    const wxArrayString words =
        wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_UNIX);
    bool pathPlaced = false;
    for (const wxString& word : words) {
        // The database feeds a file on standard input with "< file" when the
        // command names no file; the viewer gets it as an argument instead.
        if (word == "<") continue;
        wxString arg = word;
        if (!placeholder.empty() && arg.Replace(placeholder, path) > 0) pathPlaced = true;
        argv.push_back(arg);
    }
    if (!argv.empty() && !pathPlaced) argv.push_back(path);
    return argv;
}

bool HelpLauncher_cls::Execute() {
    if (mPid > 0) return true;
    if (mbFailed) return false;

    wxFileName document(mStrPath);
    document.MakeAbsolute();
    const wxString documentPath = document.GetFullPath();
    if (!document.FileExists())
        return Fail(_("The help document cannot be found:") + "\n" + documentPath);

    const OpenCommandFinder& finder = FinderSlot();
    const wxString command = finder ? finder(msStrHelpExtension, kStrPlaceholder)
                                    : DesktopOpenCommand(msStrHelpExtension, kStrPlaceholder);
    std::vector<wxString> args = SplitOpenCommand(command, kStrPlaceholder, documentPath);
    if (args.empty()) {
        // No desktop association: the first known viewer that is installed.
        for (const wxString& viewer : KnownViewers()) {
            if (FindProgram(viewer).empty()) continue;
            args = {viewer, documentPath};
            break;
        }
    }
    if (args.empty())
        return Fail(_("No program for help documents (*.chm) is known on this desktop."));

    const wxString program = FindProgram(args.front());
    if (program.empty()) return Fail(_("The help viewer cannot be found:") + "\n" + args.front());
    args.front() = program;

    std::vector<std::wstring> storage;
    storage.reserve(args.size());
    for (const wxString& arg : args) storage.push_back(arg.ToStdWstring());
    std::vector<const wchar_t*> argv;
    argv.reserve(storage.size() + 1);
    for (const std::wstring& arg : storage) argv.push_back(arg.c_str());
    argv.push_back(nullptr);

    long pid = 0;
    {
        wxLogNull noLog;
        pid = wxExecute(argv.data(), wxEXEC_ASYNC, this);
    }
    if (pid <= 0) return Fail(_("The help viewer cannot be started:") + "\n" + program);
    mPid = pid;
    return true;
}

void HelpLauncher_cls::Terminate() {
    // Without a started viewer there is nobody to signal: a process id of 0
    // would address the program's own process group.
    if (mPid <= 0) return;
    wxProcess::Kill(static_cast<int>(mPid), wxSIGTERM);
}

void HelpLauncher_cls::OnTerminate(int pid, int status) {
    (void)pid;
    (void)status;
    DetachFromFrame();
    delete this;
}

bool HelpLauncher_cls::Fail(const wxString& message) {
    mbFailed = true;
    FrameMain_cls* frame = GetPCFrameAlive();
    DetachFromFrame();
    MsgBox(frame, message, _("Help"));
    if (wxTheApp != nullptr)
        wxTheApp->ScheduleForDestruction(this);
    else
        delete this;
    return false;
}

void HelpLauncher_cls::DetachFromFrame() {
    FrameMain_cls* frame = GetPCFrameAlive();
    if (frame != nullptr && frame->mpCHelpLauncher == this) frame->mpCHelpLauncher = nullptr;
}

FrameMain_cls* HelpLauncher_cls::GetPCFrameAlive() const {
    return mWeakFrame ? mpCFrameMain : nullptr;
}
