// clsPovThread.cpp -- one run of the external POV-Ray renderer.
#include "scene/clsPovThread.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include <wx/event.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include "app/MsgBox.h"
#include "app/TextCodec.h"
#include "app/clsCommandIds.h"
#include "scene/clsPovRayCtrl.h"

namespace {

// Output kept while the renderer runs; the message shows its last lines.
constexpr size_t kKeptOutputBytes = 65536;
// Time between signal 15 and signal 9 when the renderer must end.
constexpr auto kKillGrace = std::chrono::seconds(2);

std::string FileNameBytes(const wxString& path) {
    const wxCharBuffer bytes = path.fn_str();
    return bytes.data() != nullptr ? std::string(bytes.data()) : std::string();
}

// Reads what is there; false once the pipe is closed.
bool ReadAvailable(int fd, std::string& output) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            output.append(buffer, static_cast<size_t>(n));
            if (output.size() > kKeptOutputBytes) output.erase(0, output.size() - kKeptOutputBytes);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

}  // namespace

// ---------------------------------------------------------------- command

std::vector<std::string> PovRayCommand_cls::GetArguments() const {
    // POV-Ray splits its arguments at blanks again unless they are quoted.
    return {"nice", FileNameBytes(mStrRenderer), "\"" + FileNameBytes(mStrSettings) + "\""};
}

bool PovRayCommand_cls::IsSettingsNameSafe() const { return PovRayCtrl_cls::IsIniValueSafe(mStrSettings); }

wxString PovRayCommand_cls::GetStrCommand() const { return "nice " + mStrRenderer + " " + mStrSettings; }

// ---------------------------------------------------------------- result

bool PovRayResult_cls::IsSuccess() const {
    return mbStarted && WIFEXITED(mStatus) && WEXITSTATUS(mStatus) == 0;
}

wxString PovRayResult_cls::GetStrFailure() const {
    if (mbAborted || IsSuccess()) return wxString();
    wxString message;
    if (!mbStarted && !mCommand.IsSettingsNameSafe()) {
        message = _("The renderer cannot be given a settings file whose name holds a double quote or a control character.");
    } else if (!mbStarted) {
        message = wxString::Format(_("The renderer cannot be started in the folder \"%s\": %s"), mCommand.mStrFolder,
                                   wxSysErrorMsgStr(static_cast<unsigned long>(mStartError)));
    } else if (WIFEXITED(mStatus)) {
        message = wxString::Format(_("The renderer ended with the exit status %d."), WEXITSTATUS(mStatus));
    } else {
        message = wxString::Format(_("The renderer was ended by the signal %d."),
                                   WIFSIGNALED(mStatus) ? WTERMSIG(mStatus) : 0);
    }
    message << "\n" << mCommand.GetStrCommand();
    if (!mStrOutput.empty()) message << "\n\n" << mStrOutput;
    return message;
}

// ---------------------------------------------------------------- thread

// Joinable: the controller waits for the thread to end and deletes it.
ThreadPovRay_cls::ThreadPovRay_cls() : wxThread(wxTHREAD_JOINABLE) {}

ThreadPovRay_cls::~ThreadPovRay_cls() = default;

void ThreadPovRay_cls::SetParameters(PovRayCtrl_cls* ctrl, const PovRayCommand_cls& command) {
    mpCPovRayCtrl = ctrl;
    mCommand = command;
    if (Create() != wxTHREAD_NO_ERROR) MsgBoxExit(nullptr, "Error!", "Can't create thread");
}

wxThread::ExitCode ThreadPovRay_cls::Entry() {
    PovRayCtrl_cls* ctrl = mpCPovRayCtrl;
    const PovRayResult_cls result = RunCommand(mCommand, ctrl != nullptr ? &ctrl->mbAbortRender : nullptr);
    std::printf("Return Value=%d\n", result.mStatus);
    std::fflush(stdout);
    if (ctrl != nullptr) {
        // A controller that is going away wants no report.
        if (!ctrl->mbAbortRender) {
            auto* event = new wxThreadEvent(wxEVT_THREAD, ID_POV_RENDER_FINISHED);
            event->SetPayload(result);
            wxQueueEvent(&ctrl->mCRenderEvents, event);
        }
        ThreadPovRay_cls* self = this;
        ctrl->mpCThreadPovRay.compare_exchange_strong(self, nullptr);
        // The last use of the controller: it may go from here on.
        ctrl->mNumRenderThreads.fetch_sub(1);
    }
    return reinterpret_cast<ExitCode>(static_cast<wxIntPtr>(result.mStatus));
}

PovRayResult_cls ThreadPovRay_cls::RunCommand(const PovRayCommand_cls& command, const std::atomic<bool>* abort) {
    PovRayResult_cls result;
    result.mCommand = command;

    if (!command.IsSettingsNameSafe()) {
        result.mStartError = EINVAL;
        return result;
    }
    const std::vector<std::string> arguments = command.GetArguments();
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string folder = FileNameBytes(command.mStrFolder);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.mStartError = errno;
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // The renderer starts with no signal blocked or ignored, whatever this
    // thread inherited from the toolkit.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(pipeFds[1]);
    if (started != 0) {
        close(pipeFds[0]);
        result.mStartError = started;
        return result;
    }
    result.mbStarted = true;
    fcntl(pipeFds[0], F_SETFL, fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);

    // Drain the output while waiting: a full pipe would stop the renderer.
    std::string output;
    bool open = true;
    bool terminated = false, killed = false;
    std::chrono::steady_clock::time_point terminatedAt;
    int status = 0;
    for (;;) {
        if (abort != nullptr && *abort && !terminated) {
            kill(pid, SIGTERM);
            terminated = true;
            terminatedAt = std::chrono::steady_clock::now();
            result.mbAborted = true;
        }
        if (terminated && !killed && std::chrono::steady_clock::now() - terminatedAt > kKillGrace) {
            kill(pid, SIGKILL);
            killed = true;
        }
        if (open) {
            pollfd readable{pipeFds[0], POLLIN, 0};
            if (poll(&readable, 1, 50) > 0) open = ReadAvailable(pipeFds[0], output);
        } else {
            usleep(20000);
        }
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) {
            status = -1;
            break;
        }
    }
    // What the renderer wrote last (a process it left behind may keep the
    // pipe open: no waiting for its end).
    if (open) ReadAvailable(pipeFds[0], output);
    close(pipeFds[0]);
    result.mStatus = status;
    result.mStrOutput = GetStrOutputTail(output);
    return result;
}

wxString ThreadPovRay_cls::GetStrOutputTail(const std::string& output) {
    // The renderer's messages may quote bytes of a scene that are not
    // UTF-8: they show as the replacement character, the rest as it is.
    const std::string utf8 = TextCodec::ReplaceBadUtf8(output.data(), output.size());
    const wxString text = wxString::FromUTF8(utf8.data(), utf8.size());
    wxArrayString lines = wxStringTokenize(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    // A carriage return starts the line again (the progress counter): what
    // a terminal would show is the text after the last one.
    for (wxString& line : lines) {
        if (line.EndsWith("\r")) line.RemoveLast();
        const int back = line.Find('\r', true);
        if (back != wxNOT_FOUND) line = line.Mid(static_cast<size_t>(back) + 1);
    }
    while (!lines.empty() && lines.back().Trim().empty()) lines.pop_back();
    wxString tail;
    for (int i = 0; i < msOutputLines && !lines.empty(); ++i) {
        const wxString& line = lines.back();
        if (!tail.empty() && tail.length() + line.length() + 1 > msOutputChars) break;
        tail = tail.empty() ? line : line + "\n" + tail;
        lines.pop_back();
    }
    if (tail.length() > msOutputChars) tail = tail.Right(msOutputChars);
    return tail;
}
