// HDF5CheckMain.cpp -- kestrune_hdf5check FILE PARENT_PID LIMIT_MS: walks one
// HDF5 file in a process of its own, so that a fault of the HDF5 library on a
// damaged file ends this process and not the program (see clsHDF5Checker.h).
// PARENT_PID is the program that starts it and LIMIT_MS the time the program
// gives it: the checker ends by itself when that program is gone or its time
// is up, so a walk the library never finishes does not outlive a program that
// was killed. Exit code 0: walked; 10: the library reported a fault; 64: wrong
// call; 65: the program that started it was already gone.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <wx/string.h>

#include "data/clsHDF5Checker.h"

// The address and thread sanitizers reserve far more address space than
// the limit below.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KESTRUNE_SANITIZER_ADDRESS_SPACE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KESTRUNE_SANITIZER_ADDRESS_SPACE 1
#endif
#endif

namespace {

// A whole decimal number of at least `least`, else -1.
long long ParseNumber(const char* text, long long least) {
    if (text == nullptr || *text < '0' || *text > '9') return -1;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < least) return -1;
    return value;
}

// The checker's own limit in whole seconds: the program's limit rounded up,
// and a few seconds at least (the process start and the library's set-up
// count against the CPU limit too).
unsigned OwnLimitSeconds(long long limitMs) {
    const long long least = HDF5Checker_cls::LEAST_OWN_LIMIT_SECONDS;
    long long seconds = limitMs / 1000 + (limitMs % 1000 != 0 ? 1 : 0);
    if (seconds < least) seconds = least;
    if (seconds > INT_MAX) seconds = INT_MAX;
    return static_cast<unsigned>(seconds);
}

void LimitResources(unsigned seconds) {
    // No core files of a crash on a damaged file.
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#ifndef KESTRUNE_SANITIZER_ADDRESS_SPACE
    // A file that makes the library ask for more memory than any sane
    // walk needs fails here instead of taking the machine's memory (not in
    // a sanitizer build, see above).
    const rlim_t most = rlim_t(4) << 30;
    const rlimit memory = {most, most};
    setrlimit(RLIMIT_AS, &memory);
#endif
    // A walk the library never finishes that spins: SIGXCPU once the
    // processor time is used up, SIGKILL a second later. Never above a hard
    // limit set before.
    rlimit cpu = {RLIM_INFINITY, RLIM_INFINITY};
    getrlimit(RLIMIT_CPU, &cpu);
    const rlim_t hard = cpu.rlim_max;
    cpu.rlim_cur = seconds;
    cpu.rlim_max = static_cast<rlim_t>(seconds) + 1;
    if (hard != RLIM_INFINITY && cpu.rlim_max > hard) cpu.rlim_max = hard;
    if (cpu.rlim_cur > cpu.rlim_max) cpu.rlim_cur = cpu.rlim_max;
    setrlimit(RLIMIT_CPU, &cpu);
    // One that waits or loops slowly: the wall clock (SIGALRM ends the
    // process).
    alarm(seconds);
}

}  // namespace

int main(int argc, char** argv) {
    const long long parent = argc == 4 ? ParseNumber(argv[2], 1) : -1;
    const long long limitMs = argc == 4 ? ParseNumber(argv[3], 1) : -1;
    if (parent < 0 || limitMs < 0) {
        std::fprintf(stderr, "usage: kestrune_hdf5check FILE PARENT_PID LIMIT_MS\n");
        return HDF5Checker_cls::EXIT_USAGE;
    }
    // Killed with the program that started it (the thread that started it,
    // which waits for this process). The program may have been gone before
    // the signal was asked for: then this process has another parent.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (static_cast<long long>(getppid()) != parent) return HDF5Checker_cls::EXIT_PARENT_GONE;
    LimitResources(OwnLimitSeconds(limitMs));
    try {
        return HDF5Checker_cls::RunCheck(wxString(argv[1], wxConvFile));
    } catch (const std::exception&) {
        return HDF5Checker_cls::EXIT_LIBRARY_FAULT;
    }
}
