// The first walk of an HDF5 file in the checker program: a checker that
// crashes, fails or runs out of time refuses the file with a message and
// the test process lives on; verdicts are kept until the file changes; the
// path reaches the checker as one argument; the real checker walks good
// files and survives on damaged ones; the checker ends by itself when the
// program that started it is gone or its own time is up.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/DataTestSupport.h"
#include "data/HDF5TestFiles.h"
#include "data/clsDataLoader.h"
#include "data/clsGrammerHDF5.h"
#include "data/clsHDF5Checker.h"
#include "data/clsReadHDF5Data.h"
#include "support/TestSupport.h"

extern char** environ;

namespace {

using DataTest::TempDir;
using namespace HDF5Test;

// A stand-in checker: a shell script that counts its runs in a file next to
// it and then does what it is told.
class CheckerTest : public ::testing::Test {
protected:
    void TearDown() override {
        HDF5Checker_cls::SetProgramPath("");
        HDF5Checker_cls::SetTimeLimitMs(HDF5Checker_cls::DEFAULT_TIME_LIMIT_MS);
    }
    void UseScript(const std::string& action) {
        const std::string script = mDir.File("checker.sh");
        std::ofstream(script) << "#!/bin/sh\necho run >> '" << mDir.File("runs") << "'\n"
                              << "printf '%s' \"$1\" > '" << mDir.File("arg") << "'\n"
                              << action << "\n";
        ::chmod(script.c_str(), 0755);
        HDF5Checker_cls::SetProgramPath(wxString::FromUTF8(script.c_str()));
    }
    int Runs() const {
        std::ifstream in(mDir.File("runs"));
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }
    std::string GoodFile(const std::string& name) {
        const std::string path = mDir.File(name);
        HDF5Test::Write(path, {{"s0", {Time(0), Number(2)}, {Three("xyz", {0, 0, 0, 1, 1, 1})}}});
        return path;
    }
    TempDir mDir;
};

TEST_F(CheckerTest, HowTheCheckerEndsDecides) {
    const struct {
        const char* action;
        bool opens;
    } cases[] = {
        {"exit 0", true},             // walked
        {"exit 10", true},            // the library reported a fault: the walk says which
        {"kill -SEGV $$", false},     // crashed
        {"kill -ABRT $$", false},     // aborted
        {"exit 1", false},            // a sanitizer's report
        {"exit 64", false},
    };
    const std::string path = GoodFile("g.h5");
    for (const auto& c : cases) {
        UseScript(c.action);
        ReadHDF5Data_cls walker;
        EXPECT_EQ(walker.ReadHDF5Data(wxString::FromUTF8(path.c_str())), c.opens) << c.action;
        if (!c.opens)
            EXPECT_TRUE(walker.mStrError.StartsWith("HDF5 Error. The HDF5 library fails on this file"))
                << walker.mStrError;
    }
}

TEST_F(CheckerTest, ACheckerThatNeverEndsIsStoppedAtTheLimit) {
    UseScript("exec sleep 60");
    HDF5Checker_cls::SetTimeLimitMs(300);
    const std::string path = GoodFile("h.h5");
    const auto start = std::chrono::steady_clock::now();
    wxString message;
    EXPECT_FALSE(HDF5Checker_cls::EnsureChecked(wxString::FromUTF8(path.c_str()), &message));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_TRUE(message.Contains("did not finish in time")) << message;
}

TEST_F(CheckerTest, VerdictsAreKeptUntilTheFileChanges) {
    UseScript("kill -SEGV $$");
    const std::string path = GoodFile("v.h5");
    const wxString name = wxString::FromUTF8(path.c_str());
    wxString message;
    EXPECT_FALSE(HDF5Checker_cls::EnsureChecked(name, &message));
    EXPECT_FALSE(HDF5Checker_cls::EnsureChecked(name, &message));
    EXPECT_EQ(Runs(), 1);
    // Written anew (another size): checked again.
    HDF5Test::Write(path, {{"s0", {Time(0), Number(3)}, {Three("xyz", std::vector<double>(9, 1.0))}},
                           {"s1", {Time(1), Number(3)}, {Three("xyz", std::vector<double>(9, 2.0))}}});
    EXPECT_FALSE(HDF5Checker_cls::EnsureChecked(name, &message));
    EXPECT_EQ(Runs(), 2);
    // What is no file is left to the walk to report, unchecked.
    EXPECT_TRUE(HDF5Checker_cls::EnsureChecked(mDir.WxFile("missing.h5"), &message));
    EXPECT_EQ(Runs(), 2);
}

TEST_F(CheckerTest, ThePathIsOneArgumentWhateverItHolds) {
    UseScript("exit 0");
    const std::string path = GoodFile("a b;$(touch x)'`.h5");
    EXPECT_TRUE(HDF5Checker_cls::EnsureChecked(wxString::FromUTF8(path.c_str()), nullptr));
    EXPECT_EQ(DataTest::ReadAll(mDir.File("arg")), path);
    EXPECT_FALSE(std::filesystem::exists(mDir.mPath / "x"));
}

// The real checker program of the build.
TEST_F(CheckerTest, TheCheckerProgramWalksGoodFilesAndSurvivesDamagedOnes) {
    ASSERT_FALSE(HDF5Checker_cls::GetProgramPath().empty());
    const std::string good = GoodFile("good.h5");
    EXPECT_TRUE(HDF5Checker_cls::EnsureChecked(wxString::FromUTF8(good.c_str()), nullptr));
    // Not HDF5, and HDF5 cut short: the library says so, the file is walked
    // (and refused by the walk) in the program.
    DataTest::WriteText(mDir.File("text.h5"), "no hdf5\n");
    const std::string whole = DataTest::ReadAll(good);
    DataTest::WriteText(mDir.File("cut.h5"), whole.substr(0, whole.size() / 2));
    for (const char* name : {"text.h5", "cut.h5"}) {
        EXPECT_TRUE(HDF5Checker_cls::EnsureChecked(mDir.WxFile(name), nullptr)) << name;
        ReadHDF5Data_cls walker;
        GrammerHDF5_cls grammar;
        EXPECT_FALSE(walker.ReadHDF5Data(mDir.WxFile(name)) && walker.CheckGrammer(grammar)) << name;
    }
}

// A file on which the HDF5 library (1.10.8) itself fails: one byte of the
// global heap behind a variable-length string attribute changed. At +25 the
// library crashes reading the string, at +24 it never returns.
std::string DamagedFile(const TempDir& dir, const std::string& name, size_t offset) {
    const std::string path = dir.File(name);
    HDF5Test::Write(path, {{"s0", {Time(0), Number(2), Text("note", "a note about this run", true)},
                            {Three("xyz", {0, 0, 0, 1, 1, 1})}}});
    std::string bytes = DataTest::ReadAll(path);
    const size_t heap = bytes.find("GCOL");
    if (heap == std::string::npos || heap + offset >= bytes.size()) return std::string();
    bytes[heap + offset] = static_cast<char>(0xff);
    DataTest::WriteText(path, bytes);
    return path;
}

TEST_F(CheckerTest, FilesTheLibraryCrashesOrHangsOnAreRefusedAndTheProgramLives) {
    const std::string crash = DamagedFile(mDir, "crash.h5", 25), hang = DamagedFile(mDir, "hang.h5", 24);
    ASSERT_FALSE(crash.empty());
    ASSERT_FALSE(hang.empty());
    HDF5Checker_cls::SetTimeLimitMs(3000);
    DataLoader_cls loader(nullptr);
    for (const std::string& path : {crash, hang}) {
        DataTest::Boxes boxes;
        EXPECT_FALSE(loader.OpenDataFileHDF5(wxString::FromUTF8(path.c_str()))) << path;
        ASSERT_EQ(boxes.mVBoxes.size(), 1u) << path;
        EXPECT_TRUE(boxes.Texts()[0].Contains("The HDF5 library fails on this file")) << boxes.Texts()[0];
    }
    // Opening reads only "time" and "number": without the checker the
    // walk and the check get through the crashing file in this process.
    HDF5Checker_cls::SetEnabled(false);
    ReadHDF5Data_cls walker;
    GrammerHDF5_cls grammar;
    const bool walked = walker.ReadHDF5Data(wxString::FromUTF8(crash.c_str())) && walker.CheckGrammer(grammar);
    HDF5Checker_cls::SetEnabled(true);
    EXPECT_TRUE(walked) << walker.mStrError;
    EXPECT_EQ(grammar.mVPNum, (std::vector<float>{2.0f}));
}

// The one child of a process (0 while it has none), from the parent ids
// in /proc.
pid_t ChildOf(pid_t parent) {
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) return 0;
    pid_t found = 0;
    while (const dirent* entry = ::readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0) continue;
        const std::string stat = DataTest::ReadAll("/proc/" + std::to_string(pid) + "/stat");
        // "pid (name) state ppid ...": the name may hold anything, so from
        // the last parenthesis.
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        int ppid = 0;
        char state = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent) {
            found = pid;
            break;
        }
    }
    ::closedir(proc);
    return found;
}

// Whether the process has the file open.
bool HasOpen(pid_t pid, const std::string& path) {
    const std::string dir = "/proc/" + std::to_string(pid) + "/fd";
    DIR* fds = ::opendir(dir.c_str());
    if (fds == nullptr) return false;
    bool open = false;
    while (const dirent* entry = ::readdir(fds)) {
        char target[4096];
        const ssize_t n = ::readlink((dir + "/" + entry->d_name).c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, static_cast<size_t>(n)) == path) open = true;
    }
    ::closedir(fds);
    return open;
}

// The program (a process of its own, through the program's code path) is
// killed while its checker walks a file the library never finishes: the
// checker ends with it, long before its own limit.
TEST_F(CheckerTest, ACheckerWhoseProgramIsKilledEndsWithIt) {
    const std::string hang = DamagedFile(mDir, "hang.h5", 24);
    ASSERT_FALSE(hang.empty());
    ASSERT_FALSE(HDF5Checker_cls::GetProgramPath().empty());
    // Far beyond the wait below: only the program's end can stop it in time.
    HDF5Checker_cls::SetTimeLimitMs(300000);
    // The checker, orphaned, comes to this process, which can then wait for
    // it (and stop it when the test fails).
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        HDF5Checker_cls::EnsureChecked(wxString::FromUTF8(hang.c_str()), nullptr);
        ::_exit(0);
    }
    pid_t checker = 0;
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return (checker = ChildOf(program)) > 0; }));
    // Killed once the checker walks the file (it has it open): a program
    // killed before the checker has begun is another case (exit 65, below).
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return checker > 0 && HasOpen(checker, hang); }));
    ::kill(program, SIGKILL);
    int status = 0;
    EXPECT_EQ(::waitpid(program, &status, 0), program);
    if (checker > 0) {
        // Killed with its program; one still running at the limit is
        // stopped by the wait.
        status = TestSupport::WaitForChild(checker);
        EXPECT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

// The checker started as the program starts it, by itself: its own limit
// ends a walk the library never finishes; a checker whose program is not
// its parent (gone before the checker began) and a wrong call end at once.
TEST_F(CheckerTest, TheCheckerEndsByItselfAtItsLimitOrWithoutItsProgram) {
    const std::string hang = DamagedFile(mDir, "hang.h5", 24), good = GoodFile("good.h5");
    ASSERT_FALSE(hang.empty());
    const std::string program(HDF5Checker_cls::GetProgramPath().fn_str());
    ASSERT_FALSE(program.empty());
    const std::string self = std::to_string(::getpid());
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        pid_t pid = -1;
        if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
        return TestSupport::WaitForChild(pid);
    };
    // 1 s given: it stops itself after its least own limit, by its
    // processor-time limit or its alarm.
    const auto start = std::chrono::steady_clock::now();
    const int status = run({hang, self, "1000"});
    EXPECT_TRUE(status != -1 && WIFSIGNALED(status) &&
                (WTERMSIG(status) == SIGALRM || WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))
        << status;
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(HDF5Checker_cls::LEAST_OWN_LIMIT_SECONDS * 1000 - 500));

    const struct {
        std::vector<std::string> args;
        int exit;
    } cases[] = {
        {{good, self, "20000"}, HDF5Checker_cls::EXIT_WALKED},
        {{hang, "1", "20000"}, HDF5Checker_cls::EXIT_PARENT_GONE},  // init is not its parent
        {{good}, HDF5Checker_cls::EXIT_USAGE},
        {{good, self}, HDF5Checker_cls::EXIT_USAGE},
        {{good, "x" + self, "20000"}, HDF5Checker_cls::EXIT_USAGE},
        {{good, self, "0"}, HDF5Checker_cls::EXIT_USAGE},
        {{good, self, "20s"}, HDF5Checker_cls::EXIT_USAGE},
        {{good, self, "20000", "more"}, HDF5Checker_cls::EXIT_USAGE},
    };
    for (const auto& c : cases) {
        const int code = run(c.args);
        EXPECT_TRUE(code != -1 && WIFEXITED(code) && WEXITSTATUS(code) == c.exit)
            << c.args.size() << " arguments, " << (c.args.size() > 1 ? c.args[1] : "") << ": " << code;
    }
}

TEST_F(CheckerTest, TheLimitGrowsWithTheFileSoALargeGoodFileIsAccepted) {
    // A checker that takes a second; a base limit far below it.
    UseScript("sleep 1; exit 0");
    HDF5Checker_cls::SetTimeLimitMs(200);
    const std::string small = GoodFile("small.h5");
    EXPECT_FALSE(HDF5Checker_cls::EnsureChecked(wxString::FromUTF8(small.c_str()), nullptr));
    // The same file grown (sparse) to 5 GiB: its allowance covers the second.
    const std::string large = GoodFile("large.h5");
    ASSERT_EQ(::truncate(large.c_str(), 5LL << 30), 0);
    wxString message;
    EXPECT_TRUE(HDF5Checker_cls::EnsureChecked(wxString::FromUTF8(large.c_str()), &message)) << message;
    // What a 5 GiB file may take whatever the base: at least four times the
    // measured reading rate of its datasets (0.5 s per 128 MiB).
    EXPECT_GE(HDF5Checker_cls::GetTimeLimitMsFor(5LL << 30) - 200, 4 * 20000);
    EXPECT_EQ(HDF5Checker_cls::GetTimeLimitMsFor(0), 200);
}

// What the window is told while a check runs, and of a checker that cannot
// be started.
std::vector<int> gPhases;
std::vector<wxString> gNotices;
void RecordPhase(HDF5Checker_cls::Phase_enm phase, const wxString&) { gPhases.push_back(phase); }
void RecordNotice(const wxString& message) { gNotices.push_back(message); }

TEST_F(CheckerTest, TheWaitIsToldToTheWindowAndAMissingCheckerOnceWhileFilesStillOpen) {
    gPhases.clear();
    gNotices.clear();
    HDF5Checker_cls::SetWaitHook(&RecordPhase);
    HDF5Checker_cls::SetNoticeHook(&RecordNotice);
    UseScript("sleep 0.3; exit 0");
    const std::string path = GoodFile("w.h5");
    EXPECT_TRUE(HDF5Checker_cls::EnsureChecked(wxString::FromUTF8(path.c_str()), nullptr));
    ASSERT_GE(gPhases.size(), 3u);
    EXPECT_EQ(gPhases.front(), HDF5Checker_cls::CHECK_START);
    EXPECT_EQ(gPhases[1], HDF5Checker_cls::CHECK_WAITING);
    EXPECT_EQ(gPhases.back(), HDF5Checker_cls::CHECK_END);

    HDF5Checker_cls::SetProgramPath(mDir.WxFile("no-such-checker"));
    for (const char* name : {"a.h5", "b.h5"}) {
        ReadHDF5Data_cls walker;
        EXPECT_TRUE(walker.ReadHDF5Data(wxString::FromUTF8(GoodFile(name).c_str()))) << walker.mStrError;
    }
    HDF5Checker_cls::SetWaitHook(nullptr);
    HDF5Checker_cls::SetNoticeHook(nullptr);
    ASSERT_EQ(gNotices.size(), 1u);
    EXPECT_TRUE(gNotices[0].Contains("cannot be started")) << gNotices[0];
    EXPECT_TRUE(gNotices[0].Contains("no-such-checker")) << gNotices[0];
}

TEST_F(CheckerTest, AFifoOrAFolderIsRefusedBeforeTheLibraryOrTheCheckerSeesIt) {
    UseScript("exit 0");
    ASSERT_EQ(::mkfifo(mDir.File("pipe.h5").c_str(), 0600), 0);
    std::filesystem::create_directory(mDir.mPath / "dir.h5");
    for (const char* name : {"pipe.h5", "dir.h5"}) {
        SCOPED_TRACE(name);
        ReadHDF5Data_cls walker;
        EXPECT_FALSE(walker.ReadHDF5Data(mDir.WxFile(name)));
        EXPECT_TRUE(walker.mStrError.Contains("not a regular file")) << walker.mStrError;
        EXPECT_TRUE(walker.mStrError.Contains(mDir.WxFile(name))) << walker.mStrError;
        DataTest::Boxes boxes;
        DataLoader_cls loader(nullptr);
        EXPECT_FALSE(loader.OpenDataFileHDF5(mDir.WxFile(name)));
        EXPECT_EQ(boxes.mVBoxes.size(), 1u);
    }
    EXPECT_EQ(Runs(), 0);
}

}  // namespace
