// Quitting right after a file was opened: the reader, read-ahead and rate
// threads of the open are still running or have only just set their
// finished flags when the window closes and the process ends. Each run is a
// process of its own (this test program, started again for the one child
// test), so that what happens after the last test (the toolkit's clean-up,
// the process's statics, the exit) is what is checked: a clean exit status,
// ten times in a row, each within a time limit.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/MainWindowTestSupport.h"
#include "data/DataTestSupport.h"
#include "data/clsDataLoader.h"

extern char** environ;

namespace {

constexpr const char* kChildVariable = "KESTRUNE_QUIT_PROBE_DELAY_MS";

// The child: the whole main window, a numbered sequence of Simple Binary
// files opened, the idle loop pumped for the given milliseconds (the read
// ahead starts its reader threads there), then the window closed as Quit
// closes it and the controller deleted as the application's exit does.
class QuitAfterOpen : public MainWindowTest {};

TEST_F(QuitAfterOpen, ChildProcessOpensASequenceAndQuits) {
    const char* delay = std::getenv(kChildVariable);
    if (delay == nullptr) GTEST_SKIP() << "started by QuitAfterOpenProcess only";
    DataTest::TempDir dir;
    DataTest::WriteRunSequence(dir, 6, 100000);
    DataTest::SetRunLayout(mpMain->mpCDataLoader);
    mpMain->OpenDataFile(dir.WxFile("run_1000.dat"));
    TestSupport::PumpEvents(std::atoi(delay));
    mpFrame->Close(true);
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return !mWeakFrame; }));
    // The rest as the fixture ends it: the controller goes, then the
    // process ends after the last test.
}

// Environment of the child: this one's, without the sharding (the child runs
// its one test whatever shard started it) and with the delay.
std::vector<std::string> ChildEnvironment(int delayMs) {
    std::vector<std::string> out;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("GTEST_", 0) == 0 || entry.rfind(kChildVariable, 0) == 0) continue;
        out.push_back(entry);
    }
    out.push_back(std::string(kChildVariable) + "=" + std::to_string(delayMs));
    return out;
}

// Runs the child test once; its wait status, or -1 when it did not end in
// time (it is then killed).
int RunChild(int delayMs, std::chrono::seconds limit, std::string* note) {
    char program[4096];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0) {
        *note = "this test program's path is unknown";
        return -1;
    }
    program[length] = '\0';
    std::vector<std::string> arguments = {program,
                                          "--gtest_filter=QuitAfterOpen.ChildProcessOpensASequenceAndQuits"};
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = ChildEnvironment(delayMs);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, program, nullptr, nullptr, argv.data(), envp.data());
    if (started != 0) {
        *note = std::string("posix_spawn: ") + std::strerror(started);
        return -1;
    }
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return status;
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            *note = "did not end within the limit";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST(QuitAfterOpenProcess, TenQuitsRightAfterAnOpenEndTheProcessCleanly) {
    if (std::getenv(kChildVariable) != nullptr) GTEST_SKIP() << "the child runs the other test only";
    // A child shows a window, writes 14 MB and reads some of it: well within
    // the limit on a busy two-core machine, also under a sanitizer.
    const std::chrono::seconds limit(240);
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // From no pump at all to the reads well under way.
        const int delayMs = run * 15;
        std::string note;
        const int status = RunChild(delayMs, limit, &note);
        ASSERT_NE(status, -1) << note;
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        if (WIFEXITED(status)) EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

}  // namespace
