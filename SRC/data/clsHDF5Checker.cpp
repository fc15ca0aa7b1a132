// clsHDF5Checker.cpp -- the first walk of an HDF5 file in a checker
// program of our own.
#include "data/clsHDF5Checker.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/intl.h>

#include "data/clsGrammerHDF5.h"
#include "data/clsHDF5GUI.h"
#include "data/clsReadHDF5Data.h"

extern char** environ;

namespace {

const char kProgramName[] = "kestrune_hdf5check";

// What tells one state of a file from another.
struct Identity_str {
    dev_t mDevice = 0;
    ino_t mInode = 0;
    off_t mSize = 0;
    timespec mModified{};
    timespec mChanged{};
    bool operator==(const Identity_str& o) const {
        return mDevice == o.mDevice && mInode == o.mInode && mSize == o.mSize &&
               mModified.tv_sec == o.mModified.tv_sec && mModified.tv_nsec == o.mModified.tv_nsec &&
               mChanged.tv_sec == o.mChanged.tv_sec && mChanged.tv_nsec == o.mChanged.tv_nsec;
    }
};

struct Verdict_str {
    Identity_str mIdentity;
    bool mbSurvived = false;
};

struct State_str {
    std::mutex mLock;
    std::map<std::string, Verdict_str> mVerdicts;
    std::string mProgram;  // empty: not looked for yet
    bool mbProgramSet = false;
    bool mbMissingReported = false;
};

State_str& State() {
    static State_str state;
    return state;
}

std::atomic<bool> gbEnabled{true};
std::atomic<int> gTimeLimitMs{HDF5Checker_cls::DEFAULT_TIME_LIMIT_MS};
std::atomic<HDF5Checker_cls::WaitHook> gWaitHook{nullptr};
std::atomic<HDF5Checker_cls::NoticeHook> gNoticeHook{nullptr};

// Tells the user of a checker that cannot run, once for the process (and
// once more after the program path is set anew).
void Notice(State_str& state, const wxString& message) {
    {
        std::lock_guard<std::mutex> lock(state.mLock);
        if (state.mbMissingReported) return;
        state.mbMissingReported = true;
    }
    std::printf("%s\n", static_cast<const char*>(message.utf8_str()));
    std::fflush(stdout);
    if (const HDF5Checker_cls::NoticeHook hook = gNoticeHook.load(std::memory_order_acquire))
        hook(message);
}

bool IsExecutable(const std::string& path) {
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The checker next to the running program, else the build tree's.
std::string FindProgram() {
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        std::string dir(self, static_cast<size_t>(length));
        dir = dir.substr(0, dir.rfind('/') + 1);
        if (IsExecutable(dir + kProgramName)) return dir + kProgramName;
    }
#ifdef KESTRUNE_HDF5CHECK_BUILD_PATH
    if (IsExecutable(KESTRUNE_HDF5CHECK_BUILD_PATH)) return KESTRUNE_HDF5CHECK_BUILD_PATH;
#endif
    return std::string();
}

// How the checker ended.
enum class Run_enm { SURVIVED, FAILED, NOT_STARTED };

Run_enm RunProgram(const std::string& program, const std::string& file, long long limitMs,
                   HDF5Checker_cls::WaitHook hook, const wxString& path) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) return Run_enm::NOT_STARTED;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return Run_enm::NOT_STARTED;
    }
    // No input, and what the checker or the library prints goes nowhere.
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    // The checker starts with the default signal dispositions and mask,
    // whatever the calling thread blocks.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // An argument vector: the path is never parsed by a shell. The checker
    // is told who started it and the limit, and ends by itself when this
    // process is gone or the limit is past (a program killed while the
    // library loops on a file leaves no checker behind).
    std::string arg0 = program, arg1 = file, arg2 = std::to_string(static_cast<long long>(::getpid())),
                arg3 = std::to_string(limitMs);
    char* argv[] = {&arg0[0], &arg1[0], &arg2[0], &arg3[0], nullptr};
    pid_t pid = -1;
    const int started = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (started != 0) return Run_enm::NOT_STARTED;

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    int status = 0;
    for (int look = 0;; ++look) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return Run_enm::FAILED;
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return Run_enm::FAILED;
        }
        // Most files are checked in a few tens of milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(look < 50 ? 1 : 5));
        if (hook != nullptr && look % 8 == 7) hook(HDF5Checker_cls::CHECK_WAITING, path);
    }
    if (!WIFEXITED(status)) return Run_enm::FAILED;
    const int code = WEXITSTATUS(status);
    return code == HDF5Checker_cls::EXIT_WALKED || code == HDF5Checker_cls::EXIT_LIBRARY_FAULT
               ? Run_enm::SURVIVED
               : Run_enm::FAILED;
}

wxString RefusedMessage(const wxString& path) {
    return _("HDF5 Error. The HDF5 library fails on this file (it crashed or did not finish in "
             "time); the file is not opened:") +
           " " + path;
}

}  // namespace

bool HDF5Checker_cls::EnsureChecked(const wxString& path, wxString* message) {
    if (!gbEnabled.load(std::memory_order_acquire)) return true;
    const std::string file(path.fn_str());
    struct stat info;
    // What cannot be opened as a file is reported by the walk itself.
    if (file.empty() || ::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return true;
    Identity_str identity;
    identity.mDevice = info.st_dev;
    identity.mInode = info.st_ino;
    identity.mSize = info.st_size;
    identity.mModified = info.st_mtim;
    identity.mChanged = info.st_ctim;

    State_str& state = State();
    std::string program;
    {
        std::lock_guard<std::mutex> lock(state.mLock);
        const auto known = state.mVerdicts.find(file);
        if (known != state.mVerdicts.end() && known->second.mIdentity == identity) {
            if (!known->second.mbSurvived && message != nullptr) *message = RefusedMessage(path);
            return known->second.mbSurvived;
        }
        if (!state.mbProgramSet) {
            state.mProgram = FindProgram();
            state.mbProgramSet = true;
        }
        program = state.mProgram;
    }
    if (program.empty()) {
        Notice(state, wxString::Format(_("The HDF5 checker program %s is missing: HDF5 files are "
                                         "opened without it."),
                                       kProgramName));
        return true;
    }

    const HDF5Checker_cls::WaitHook hook = gWaitHook.load(std::memory_order_acquire);
    if (hook != nullptr) hook(CHECK_START, path);
    const Run_enm run =
        RunProgram(program, file, GetTimeLimitMsFor(static_cast<long long>(info.st_size)), hook, path);
    if (hook != nullptr) hook(CHECK_END, path);
    if (run == Run_enm::NOT_STARTED) {
        // Not a verdict on the file: it is walked in the program this time.
        Notice(state, wxString::Format(_("The HDF5 checker program %s cannot be started: HDF5 files "
                                         "are opened without it."),
                                       wxString(program.c_str(), wxConvFile)));
        return true;
    }
    const bool survived = run == Run_enm::SURVIVED;
    {
        std::lock_guard<std::mutex> lock(state.mLock);
        state.mVerdicts[file] = Verdict_str{identity, survived};
    }
    if (!survived) {
        const wxString text = RefusedMessage(path);
        std::printf("%s\n", static_cast<const char*>(text.utf8_str()));
        std::fflush(stdout);
        if (message != nullptr) *message = text;
    }
    return survived;
}

void HDF5Checker_cls::SetProgramPath(const wxString& path) {
    State_str& state = State();
    std::lock_guard<std::mutex> lock(state.mLock);
    state.mProgram = std::string(path.fn_str());
    state.mbProgramSet = !path.empty();
    state.mbMissingReported = false;
    state.mVerdicts.clear();
}

wxString HDF5Checker_cls::GetProgramPath() {
    State_str& state = State();
    std::lock_guard<std::mutex> lock(state.mLock);
    if (!state.mbProgramSet) {
        state.mProgram = FindProgram();
        state.mbProgramSet = true;
    }
    return wxString(state.mProgram.c_str(), wxConvFile);
}

void HDF5Checker_cls::SetTimeLimitMs(int milliseconds) {
    gTimeLimitMs.store(milliseconds < 1 ? 1 : milliseconds, std::memory_order_relaxed);
}

long long HDF5Checker_cls::GetTimeLimitMsFor(long long bytes) {
    const double mib = bytes > 0 ? static_cast<double>(bytes) / (1024.0 * 1024.0) : 0.0;
    return gTimeLimitMs.load(std::memory_order_relaxed) +
           static_cast<long long>(mib * ALLOWANCE_MS_PER_MIB);
}

void HDF5Checker_cls::SetWaitHook(WaitHook hook) { gWaitHook.store(hook, std::memory_order_release); }

void HDF5Checker_cls::SetNoticeHook(NoticeHook hook) {
    gNoticeHook.store(hook, std::memory_order_release);
}

void HDF5Checker_cls::SetEnabled(bool enabled) { gbEnabled.store(enabled, std::memory_order_release); }

void HDF5Checker_cls::ForgetAll() {
    State_str& state = State();
    std::lock_guard<std::mutex> lock(state.mLock);
    state.mVerdicts.clear();
}

int HDF5Checker_cls::RunCheck(const wxString& path) {
    SetEnabled(false);
    // The inspector's walk first: it goes on past members that cannot be
    // read and reads every attribute's value.
    HDF5Inspection_cls inspection;
    inspection.Inspect(path);
    ReadHDF5Data_cls walker;
    if (!walker.ReadHDF5Data(path)) return EXIT_LIBRARY_FAULT;
    GrammerHDF5_cls grammar;
    walker.CheckGrammer(grammar);
    return EXIT_WALKED;
}
