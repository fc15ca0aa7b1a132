// Helpers for tests that run a wx application under an X server, and waits
// for any test.
//
// Every wait has a limit that a busy two-core machine meets with room to
// spare, and returns as soon as its condition holds: pass no limit for a wait
// that must succeed. A shorter limit is for a wait that may fail on purpose.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <wx/string.h>

namespace TestSupport {

// Limit of a wait that must succeed.
constexpr int kWaitMilliseconds = 30000;

// Runs the event loop's pending work for about the given time.
void PumpEvents(int milliseconds = 50);

// Runs pending events until the condition holds or the time is up; returns
// whether the condition held.
bool PumpUntil(const std::function<bool()>& condition,
               int timeoutMilliseconds = kWaitMilliseconds);

// Number of modal dialogs that were shown although no test expected one.
int UnexpectedModalCount();

// Waits, without running events, until the condition holds (worker threads,
// flags set elsewhere) or the time is up; returns whether it held.
inline bool WaitUntil(const std::function<bool()>& condition,
                      int timeoutMilliseconds = kWaitMilliseconds) {
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Waits for a child process to end; one still running after the limit is
// killed, so nothing outlives the test. Returns its wait status, or -1 when
// it had to be killed or cannot be waited for.
inline int WaitForChild(pid_t pid, int timeoutMilliseconds = kWaitMilliseconds) {
    int status = 0;
    pid_t reaped = 0;
    const bool ended = WaitUntil(
        [&] { return (reaped = waitpid(pid, &status, WNOHANG)) != 0; }, timeoutMilliseconds);
    if (ended) return reaped == pid ? status : -1;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

}  // namespace TestSupport
