// Saving through a temporary beside the target: links are kept and their
// target replaced, modes are kept, special files are refused and left, no
// name beside the target is ever taken over, and a failed write keeps the
// old file. The readers' regular-file check refuses what would block.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/WholeFile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

unsigned ModeOf(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? static_cast<unsigned>(info.st_mode & 07777) : ~0u;
}

// Only the files the test made itself: no temporary left behind.
size_t EntriesIn(const fs::path& folder) {
    size_t n = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        (void)entry;
        ++n;
    }
    return n;
}

TEST(WholeFileSave, ALinkIsKeptAndTheFileItLeadsToGetsTheNewBytes) {
    TestSupport::TempDir dir;
    fs::create_directory(dir.mPath / "real");
    Write(dir.File("real/target.kvp"), "old");
    // A relative link, and a link to that link.
    fs::create_symlink("real/target.kvp", dir.mPath / "link.kvp");
    fs::create_symlink("link.kvp", dir.mPath / "link2.kvp");
    for (const char* name : {"link.kvp", "link2.kvp"}) {
        SCOPED_TRACE(name);
        const std::string bytes = std::string("new through ") + name;
        wxString error;
        ASSERT_TRUE(WriteWholeFile(dir.WxFile(name), wxString::FromUTF8(bytes.c_str()), &error))
            << error.utf8_string();
        EXPECT_TRUE(fs::is_symlink(dir.mPath / name));
        EXPECT_EQ(Read(dir.File("real/target.kvp")), bytes);
    }
    EXPECT_TRUE(fs::is_symlink(dir.mPath / "link.kvp"));
    EXPECT_EQ(EntriesIn(dir.mPath / "real"), 1u);
    EXPECT_EQ(EntriesIn(dir.mPath), 3u);

    // A link to a name that does not exist yet creates that file.
    fs::create_symlink("real/later.txt", dir.mPath / "dangling");
    ASSERT_TRUE(WriteWholeFile(dir.WxFile("dangling"), "made"));
    EXPECT_TRUE(fs::is_symlink(dir.mPath / "dangling"));
    EXPECT_EQ(Read(dir.File("real/later.txt")), "made");
}

TEST(WholeFileSave, TheModeOfTheReplacedFileIsKeptAndANewFileTakesTheUmaskDefault) {
    TestSupport::TempDir dir;
    for (const unsigned mode : {0600u, 0640u, 0755u, 0604u}) {
        SCOPED_TRACE(mode);
        const std::string path = dir.File("kept");
        Write(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(WriteWholeFileBytes(dir.WxFile("kept"), "new", 3));
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(Read(path), "new");
    }
    const mode_t mask = ::umask(027);
    ASSERT_TRUE(WriteWholeFile(dir.WxFile("fresh"), "x"));
    ::umask(mask);
    EXPECT_EQ(ModeOf(dir.File("fresh")), 0640u);
}

TEST(WholeFileSave, SpecialFilesAreRefusedByNameAndStillExist) {
    TestSupport::TempDir dir;
    struct Case {
        std::string name;
        bool made;
    };
    std::vector<Case> cases;
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    cases.push_back({"fifo", true});
    fs::create_directory(dir.mPath / "folder");
    cases.push_back({"folder", true});
    // The null device's numbers, in a folder of the test's own.
    cases.push_back(
        {"device", ::mknod(dir.File("device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0});
    fs::create_symlink("fifo", dir.mPath / "to-fifo");
    cases.push_back({"to-fifo", true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.made) {
            std::printf("character device not made (needs root): case skipped\n");
            continue;
        }
        const auto before = fs::symlink_status(dir.mPath / c.name).type();
        wxString error;
        EXPECT_FALSE(WriteWholeFile(dir.WxFile(c.name), "x", &error));
        EXPECT_NE(error.find(dir.WxFile(c.name)), wxString::npos) << error.utf8_string();
        EXPECT_NE(error.find("not a regular file"), wxString::npos) << error.utf8_string();
        EXPECT_EQ(fs::symlink_status(dir.mPath / c.name).type(), before);
        // The same said without trying.
        wxString said;
        EXPECT_FALSE(CheckSaveTarget(dir.WxFile(c.name), &said));
        EXPECT_EQ(said, error);
    }
    EXPECT_TRUE(CheckSaveTarget(dir.WxFile("new.kvp"), nullptr));
    EXPECT_FALSE(fs::exists(dir.mPath / "new.kvp"));
    EXPECT_EQ(EntriesIn(dir.mPath), cases.size() - (cases[2].made ? 0 : 1));
    EXPECT_TRUE(fs::is_fifo(dir.mPath / "fifo"));
    if (cases[2].made) EXPECT_TRUE(fs::is_character_file(dir.mPath / "device"));
}

TEST(WholeFileSave, NamesBesideTheTargetAreNeverTakenOver) {
    TestSupport::TempDir dir;
    for (const char* beside : {"x.kvp.tmp", "x.kvp.part", ".x.kvp.save-000000"})
        Write(dir.File(beside), std::string("user file ") + beside);
    Write(dir.File("x.kvp"), "old");
    ASSERT_TRUE(WriteWholeFile(dir.WxFile("x.kvp"), "new"));
    EXPECT_EQ(Read(dir.File("x.kvp")), "new");
    for (const char* beside : {"x.kvp.tmp", "x.kvp.part", ".x.kvp.save-000000"})
        EXPECT_EQ(Read(dir.File(beside)), std::string("user file ") + beside) << beside;
    EXPECT_EQ(EntriesIn(dir.mPath), 4u);
}

size_t NameMaxOf(const fs::path& folder) {
    const long most = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return most > 0 ? static_cast<size_t>(most) : 255;
}

std::string BaseName(const std::string& path) { return fs::path(path).filename().string(); }

TEST(WholeFileSave, NamesAsLongAsTheFolderTakesAreSavedAndNoTemporaryIsLeft) {
    TestSupport::TempDir dir;
    const size_t most = NameMaxOf(dir.mPath);
    ASSERT_GE(most, 20u);
    // One byte and then two-byte characters: cutting the name for the
    // temporary on bytes alone would split one.
    std::string accented = "x";
    while (accented.size() + 2 <= most) accented += "\xC3\xA9";
    const struct {
        const char* what;
        std::string name;
        bool existing;
        bool linked;  // a second hard link: saved in place, after a backup beside it
    } cases[] = {
        {"12 bytes short of the longest, new", std::string(most - 12, 'a'), false, false},
        {"the longest, replaced", std::string(most - 4, 'b') + ".kvp", true, false},
        {"two-byte characters", accented, true, false},
        {"the longest, of two hard links", std::string(most, 'c'), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TempDir folder;
        const std::string path = folder.File(c.name);
        const wxString name = wxString::FromUTF8(path.c_str());
        ASSERT_FALSE(name.empty());
        if (c.existing) Write(path, "old contents");
        if (c.linked) fs::create_hard_link(path, folder.mPath / "other");
        const std::string bytes = "new contents of " + c.name;
        wxString error;
        {
            SaveFile_cls save(name);
            ASSERT_TRUE(save.Open(&error)) << error.utf8_string();
            EXPECT_EQ(save.IsInPlace(), c.linked);
            if (!c.linked) {
                const std::string temporary = BaseName(save.GetTemporaryPath());
                EXPECT_LE(temporary.size(), most);
                EXPECT_FALSE(wxString::FromUTF8(temporary.c_str()).empty()) << "not UTF-8: " << temporary;
            }
            std::fputs(bytes.c_str(), save.GetFile());
            ASSERT_TRUE(save.Commit(&error)) << error.utf8_string();
        }
        EXPECT_EQ(Read(path), bytes);
        if (c.linked) EXPECT_EQ(Read(folder.File("other")), bytes);
        EXPECT_EQ(EntriesIn(folder.mPath), c.linked ? 2u : 1u);
        // And once more through the whole-file call.
        ASSERT_TRUE(WriteWholeFile(name, "again", &error)) << error.utf8_string();
        EXPECT_EQ(Read(path), "again");
        EXPECT_EQ(EntriesIn(folder.mPath), c.linked ? 2u : 1u);
    }
    // A name longer than the folder takes is refused with the reason.
    wxString error;
    EXPECT_FALSE(WriteWholeFile(dir.WxFile(std::string(most + 1, 'd')), "x", &error));
    EXPECT_NE(error.find(wxString::FromUTF8(std::strerror(ENAMETOOLONG))), wxString::npos) << error.utf8_string();
    EXPECT_EQ(EntriesIn(dir.mPath), 0u);
}

// A save run in a child process up to the point where its temporary holds
// part of the new file. With `killed` the child is then killed (SIGKILL),
// as a user ends a program that hangs; otherwise it waits until Release()
// and ends without committing or cleaning up, as a crash would.
class ChildSave {
public:
    ChildSave(const wxString& path, bool killed) {
        int report[2], release[2];
        if (::pipe(report) != 0 || ::pipe(release) != 0) return;
        mPid = ::fork();
        if (mPid == 0) {
            ::close(report[0]);
            ::close(release[1]);
            ::alarm(60);  // never outlives a test that lost it
            std::string temporary;
            SaveFile_cls* save = new SaveFile_cls(path);  // never ended: the child dies with it
            if (save->Open(nullptr)) {
                std::fputs("part of the new file", save->GetFile());
                std::fflush(save->GetFile());
                temporary = save->GetTemporaryPath();
            }
            const ssize_t ignored = ::write(report[1], temporary.data(), temporary.size());
            (void)ignored;
            ::close(report[1]);
            if (killed) ::raise(SIGKILL);
            char byte;
            while (::read(release[0], &byte, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(report[1]);
        ::close(release[0]);
        mRelease = release[1];
        // Read until the child closes its end, at most 30 s.
        char piece[512];
        for (;;) {
            struct pollfd ready = {report[0], POLLIN, 0};
            if (::poll(&ready, 1, 30000) <= 0) break;
            const ssize_t got = ::read(report[0], piece, sizeof piece);
            if (got <= 0) break;
            mTemporary.append(piece, static_cast<size_t>(got));
        }
        ::close(report[0]);
        if (killed) Release();
    }
    ~ChildSave() { Release(); }
    // Lets a waiting child end, and waits for it.
    void Release() {
        if (mRelease >= 0) ::close(mRelease);
        mRelease = -1;
        if (mPid > 0) {
            int status = 0;
            ::waitpid(mPid, &status, 0);
        }
        mPid = -1;
    }
    const std::string& Temporary() const { return mTemporary; }

private:
    pid_t mPid = -1;
    int mRelease = -1;
    std::string mTemporary;
};

TEST(WholeFileSave, ASaveRemovesOnlyTheTemporariesThatKilledSavesOfItsTargetLeft) {
    TestSupport::TempDir dir;
    Write(dir.File("x.kvp"), "old");
    Write(dir.File("victim"), "a file a link leads to");
    const wxString x = dir.WxFile("x.kvp");
    // Every save sweeps as it opens: each stale one is made (or changed into
    // what must stay) before the next save of x.kvp starts.
    // Named as temporaries of x.kvp are, but a link and a folder.
    const ChildSave forLink(x, true);
    ASSERT_TRUE(fs::is_regular_file(forLink.Temporary())) << forLink.Temporary();
    fs::remove(forLink.Temporary());
    fs::create_symlink("victim", forLink.Temporary());
    const ChildSave forFolder(x, true);
    ASSERT_TRUE(fs::is_regular_file(forFolder.Temporary())) << forFolder.Temporary();
    fs::remove(forFolder.Temporary());
    fs::create_directory(forFolder.Temporary());
    const ChildSave killedOther(dir.WxFile("y.kvp"), true);
    ChildSave running(x, false);
    // A save of this process in progress holds its temporary too.
    SaveFile_cls inProgress(x);
    ASSERT_TRUE(inProgress.Open(nullptr));
    std::fputs("saved last", inProgress.GetFile());
    const ChildSave killed(x, true);
    for (const ChildSave* child : {&killed, &killedOther, static_cast<const ChildSave*>(&running)})
        ASSERT_TRUE(fs::is_regular_file(child->Temporary())) << child->Temporary();
    // Hidden files a user may have, named nearly alike.
    const std::string lookalikes[] = {".x.kvp.save-000000", ".x.kvp.save-AAAAAAAAAA", ".x.kvp.backup-123456",
                                      ".x.kvp.save-" + BaseName(killed.Temporary()).substr(12) + "A",
                                      BaseName(killed.Temporary()).substr(1)};
    for (const std::string& name : lookalikes) Write(dir.File(name), "kept");

    wxString error;
    ASSERT_TRUE(WriteWholeFile(x, "new", &error)) << error.utf8_string();
    EXPECT_EQ(Read(dir.File("x.kvp")), "new");
    EXPECT_FALSE(fs::exists(fs::symlink_status(killed.Temporary()))) << "a killed save's temporary stays";
    EXPECT_TRUE(fs::exists(killedOther.Temporary())) << "another target's";
    EXPECT_TRUE(fs::exists(running.Temporary())) << "a running process's";
    EXPECT_TRUE(fs::exists(inProgress.GetTemporaryPath())) << "this process's";
    EXPECT_TRUE(fs::is_symlink(forLink.Temporary()));
    EXPECT_EQ(Read(dir.File("victim")), "a file a link leads to");
    EXPECT_TRUE(fs::is_directory(forFolder.Temporary()));
    for (const std::string& name : lookalikes) EXPECT_EQ(Read(dir.File(name)), "kept") << name;

    // The save in progress still completes.
    const std::string held = inProgress.GetTemporaryPath();
    ASSERT_TRUE(inProgress.Commit(&error)) << error.utf8_string();
    EXPECT_EQ(Read(dir.File("x.kvp")), "saved last");

    // A file the test puts under a temporary's name: kept while another open
    // file description holds its lock, removed once none does.
    Write(held, "made by the test");
    const int locked = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(locked, 0);
    ASSERT_EQ(::flock(locked, LOCK_EX), 0);
    ASSERT_TRUE(WriteWholeFile(x, "newer", &error)) << error.utf8_string();
    EXPECT_TRUE(fs::exists(held));
    ::close(locked);
    // The waiting child ends without cleaning up: its temporary is stale now.
    running.Release();
    ASSERT_TRUE(WriteWholeFile(x, "newest", &error)) << error.utf8_string();
    EXPECT_FALSE(fs::exists(held));
    EXPECT_FALSE(fs::exists(running.Temporary()));
    EXPECT_TRUE(fs::exists(killedOther.Temporary()));
    ASSERT_TRUE(WriteWholeFile(dir.WxFile("y.kvp"), "y", &error)) << error.utf8_string();
    EXPECT_FALSE(fs::exists(killedOther.Temporary()));
    EXPECT_EQ(Read(dir.File("x.kvp")), "newest");
    EXPECT_TRUE(fs::is_symlink(forLink.Temporary()));
    EXPECT_TRUE(fs::is_directory(forFolder.Temporary()));
    // x.kvp, y.kvp, victim, the link, the folder and the lookalikes.
    EXPECT_EQ(EntriesIn(dir.mPath), 5u + std::size(lookalikes));
}

// Two targets whose names are too long to be copied whole into their
// temporaries' names, and alike up to the cut: each save removes only what
// killed saves of its own target left.
TEST(WholeFileSave, TargetsAlikeUpToTheCutKeepTheirTemporariesApart) {
    TestSupport::TempDir dir;
    const size_t most = NameMaxOf(dir.mPath);
    const std::string a = std::string(most - 1, 'n') + "a", b = std::string(most - 1, 'n') + "b";
    const ChildSave killedA(dir.WxFile(a), true), killedB(dir.WxFile(b), true);
    ASSERT_TRUE(fs::is_regular_file(killedA.Temporary()));
    ASSERT_TRUE(fs::is_regular_file(killedB.Temporary()));
    EXPECT_EQ(BaseName(killedA.Temporary()).substr(0, most - 10),
              BaseName(killedB.Temporary()).substr(0, most - 10));
    ASSERT_TRUE(WriteWholeFile(dir.WxFile(b), "b"));
    EXPECT_TRUE(fs::exists(killedA.Temporary()));
    EXPECT_FALSE(fs::exists(killedB.Temporary()));
    ASSERT_TRUE(WriteWholeFile(dir.WxFile(a), "a"));
    EXPECT_FALSE(fs::exists(killedA.Temporary()));
    EXPECT_EQ(EntriesIn(dir.mPath), 2u);
}

TEST(WholeFileSave, AFailedWriteLeavesTheOldFileAsItWas) {
    TestSupport::TempDir dir;
    Write(dir.File("old.dat"), "old contents");
    // Writes beyond the size limit fail (with the signal ignored) as on a
    // full disk.
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string big(1 << 20, 'z');
    wxString error;
    const bool written = WriteWholeFileBytes(dir.WxFile("old.dat"), big.data(), big.size(), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find(dir.WxFile("old.dat")), wxString::npos) << error.utf8_string();
    EXPECT_EQ(Read(dir.File("old.dat")), "old contents");
    EXPECT_EQ(EntriesIn(dir.mPath), 1u);

    // A folder that does not exist: nothing made, and said.
    EXPECT_FALSE(WriteWholeFile(dir.WxFile("missing/x.kvp"), "x", &error));
    EXPECT_FALSE(error.empty());
}

// Writes the bytes with the file size limited to `limit` bytes (SIGXFSZ
// ignored), so that writing more fails as on a full disk.
bool WriteWithSizeLimit(const wxString& path, const std::string& bytes, rlim_t limit, wxString* error) {
    struct rlimit saved;
    if (::getrlimit(RLIMIT_FSIZE, &saved) != 0) return false;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = limit;
    const bool limited = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    const bool written = limited && WriteWholeFileBytes(path, bytes.data(), bytes.size(), error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    return written;
}

TEST(WholeFileSave, AFileOfSeveralHardLinksKeepsThemAndAFailedSaveLeavesTheOldContents) {
    TestSupport::TempDir dir;
    Write(dir.File("a.kvp"), "old contents, longer than the new ones");
    ASSERT_EQ(::chmod(dir.File("a.kvp").c_str(), 0640), 0);
    fs::create_hard_link(dir.mPath / "a.kvp", dir.mPath / "b.kvp");
    wxString error;
    ASSERT_TRUE(WriteWholeFile(dir.WxFile("a.kvp"), "new", &error)) << error.utf8_string();
    EXPECT_EQ(fs::hard_link_count(dir.mPath / "a.kvp"), 2u);
    EXPECT_TRUE(fs::equivalent(dir.mPath / "a.kvp", dir.mPath / "b.kvp"));
    EXPECT_EQ(Read(dir.File("b.kvp")), "new");
    EXPECT_EQ(ModeOf(dir.File("a.kvp")), 0640u);
    EXPECT_EQ(EntriesIn(dir.mPath), 2u) << "no backup left behind";

    // A write that fails part way puts the old bytes back, under both names.
    const std::string big(1 << 20, 'z');
    EXPECT_FALSE(WriteWithSizeLimit(dir.WxFile("b.kvp"), big, 4096, &error));
    EXPECT_NE(error.find(dir.WxFile("b.kvp")), wxString::npos) << error.utf8_string();
    EXPECT_EQ(Read(dir.File("a.kvp")), "new");
    EXPECT_TRUE(fs::equivalent(dir.mPath / "a.kvp", dir.mPath / "b.kvp"));
    EXPECT_EQ(EntriesIn(dir.mPath), 2u);

    // A save in place that is abandoned leaves the old bytes too.
    {
        SaveFile_cls save(dir.WxFile("a.kvp"));
        ASSERT_TRUE(save.Open(nullptr));
        EXPECT_TRUE(save.IsInPlace());
        std::fputs("abandoned, and longer than what was there", save.GetFile());
    }
    EXPECT_EQ(Read(dir.File("b.kvp")), "new");
    EXPECT_EQ(EntriesIn(dir.mPath), 2u);
}

// Runs the body as a user that folder permissions stop: this process when it
// is not root (root passes every permission), else a child process that has
// become "nobody". The body's result is what failed ("" when all held).
// False when no such user can be had.
bool RunUnprivileged(const std::function<std::string()>& body, std::string& failed) {
    if (::geteuid() != 0) {
        failed = body();
        return true;
    }
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(77);
        const std::string result = body();
        const ssize_t ignored = ::write(pipeEnds[1], result.data(), result.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    failed.clear();
    char piece[512];
    ssize_t got;
    while ((got = ::read(pipeEnds[0], piece, sizeof piece)) > 0) failed.append(piece, static_cast<size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 77)
        return false;
    if (WEXITSTATUS(status) != 0) failed += "the child ended with " + std::to_string(WEXITSTATUS(status));
    return true;
}

TEST(WholeFileSave, AWritableFileInAFolderThatIsNotIsSavedInPlace) {
    TestSupport::TempDir dir;
    fs::create_directory(dir.mPath / "locked");
    fs::create_directory(dir.mPath / "tmp");
    const std::string path = dir.File("locked/scene.kvp");
    Write(path, "old contents");
    // Readable and writable for the user the body runs as; the folder only
    // readable. The backup goes to a temporary folder of the test's own.
    fs::permissions(dir.mPath, fs::perms(0755));
    fs::permissions(dir.mPath / "tmp", fs::perms(0777));
    fs::permissions(path, fs::perms(0666));
    fs::permissions(dir.mPath / "locked", fs::perms(0555));
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string savedTmp = oldTmp != nullptr ? oldTmp : "";
    ::setenv("TMPDIR", dir.File("tmp").c_str(), 1);
    std::string failed;
    const bool ran = RunUnprivileged(
        [&]() -> std::string {
            std::string out;
            const wxString name = wxString::FromUTF8(path.c_str());
            if (::access(dir.File("locked").c_str(), W_OK) == 0) return "the folder can be written: no case";
            wxString error;
            if (!WriteWholeFile(name, "new", &error)) out += "not saved: " + error.utf8_string() + "\n";
            if (Read(path) != "new") out += "the file holds \"" + Read(path) + "\"\n";
            if (EntriesIn(dir.mPath / "tmp") != 0) out += "a backup was left\n";
            if (WriteWithSizeLimit(name, std::string(1 << 20, 'z'), 4096, &error))
                out += "a save beyond the size limit succeeded\n";
            if (Read(path) != "new") out += "after a failed save the file holds " +
                                            std::to_string(Read(path).size()) + " bytes\n";
            if (EntriesIn(dir.mPath / "tmp") != 0) out += "a backup was left after the failure\n";
            // A backup that cannot be made (a full temporary folder; here
            // the size limit) is said to be what failed.
            const std::string older(8192, 'o');
            if (!WriteWholeFileBytes(name, older.data(), older.size())) out += "8 kB not saved\n";
            if (WriteWithSizeLimit(name, "short", 4096, &error)) out += "saved without a backup\n";
            const wxString tmp = wxString::FromUTF8(dir.File("tmp").c_str());
            if (!error.Contains(tmp) || !error.Contains(wxString::FromUTF8(std::strerror(EFBIG))) ||
                error.Contains(wxString::FromUTF8(std::strerror(EACCES))))
                out += "the failed backup was said as: " + error.utf8_string() + "\n";
            if (Read(path) != older) out += "the file changed without its backup\n";
            if (EntriesIn(dir.mPath / "tmp") != 0) out += "a part of the backup was left\n";
            return out;
        },
        failed);
    if (oldTmp != nullptr)
        ::setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    fs::permissions(dir.mPath / "locked", fs::perms(0755));
    if (!ran) GTEST_SKIP() << "running as root, and no unprivileged user to stop at the folder's permissions";
    EXPECT_EQ(failed, "");
    EXPECT_EQ(EntriesIn(dir.mPath / "locked"), 1u);
}

// Sets TMPDIR for the scope (the backups of saves in place in a folder
// that takes no new file go there).
class ScopedTmpDir {
public:
    explicit ScopedTmpDir(const std::string& folder) {
        if (const char* old = std::getenv("TMPDIR")) mOld = old, mbHad = true;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~ScopedTmpDir() {
        if (mbHad)
            ::setenv("TMPDIR", mOld.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    std::string mOld;
    bool mbHad = false;
};

// Saves in place, of a file of two hard links (backup beside it) and of a
// writable file in a folder that is not (backup in the temporary folder),
// killed at random points: the next read check, or the next save, finds the
// target whole (its old or its new contents, never a mix), and leaves no
// backup behind.
TEST(WholeFileSave, ASaveInPlaceKilledPartWayIsWholeAgainAtTheNextReadOrSave) {
    TestSupport::TempDir dir;
    for (const char* folder : {"linked", "locked", "tmp"}) fs::create_directory(dir.mPath / folder);
    Write(dir.File("linked/a.kvp"), "first");
    fs::create_hard_link(dir.mPath / "linked/a.kvp", dir.mPath / "linked/b.kvp");
    Write(dir.File("locked/a.kvp"), "first");
    for (const char* path : {"linked/a.kvp", "locked/a.kvp"}) fs::permissions(dir.mPath / path, fs::perms(0666));
    for (const char* folder : {"linked", "tmp"}) fs::permissions(dir.mPath / folder, fs::perms(0777));
    fs::permissions(dir.mPath / "locked", fs::perms(0555));
    const ScopedTmpDir tmp(dir.File("tmp"));
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::string failed;
    const bool ran = RunUnprivileged(
        [&]() -> std::string {
            std::mt19937 chance(seed);
            std::string out;
            int mixed = 0;  // kills that left a target part new, before it was read or saved again
            // Old and new contents of sizes that put most kills in the
            // backup's copy or in the target's write; a save of each kind,
            // timed, gives the span the kills fall in.
            const size_t big = 4u << 20, small = 1000;
            const std::string contents[2][2] = {{std::string(small, 'o'), std::string(big, 'n')},
                                                {std::string(big, 'o'), std::string(small, 'n')}};
            long long spans[2][2] = {};
            for (int kind = 0; kind < 4; ++kind) {
                const wxString name = dir.WxFile(kind % 2 == 1 ? "locked/a.kvp" : "linked/a.kvp");
                const std::string& made = contents[kind / 2][1];
                const auto before = std::chrono::steady_clock::now();
                WriteWholeFileBytes(name, made.data(), made.size());
                spans[kind / 2][kind % 2] =
                    std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before)
                        .count();
            }
            const auto started = std::chrono::steady_clock::now();
            for (int round = 0; round < 48 && std::chrono::steady_clock::now() - started < std::chrono::seconds(20);
                 ++round) {
                const bool locked = round % 2 == 1;
                const std::string path = dir.File(locked ? "locked/a.kvp" : "linked/a.kvp");
                const wxString name = wxString::FromUTF8(path.c_str());
                const int sizes = round / 2 % 2;
                const std::string& old = contents[sizes][0];
                const std::string& made = contents[sizes][1];
                wxString error;
                if (!WriteWholeFileBytes(name, old.data(), old.size(), &error))
                    return out + "the old contents not saved: " + error.utf8_string() + "\n";
                int ready[2];
                if (::pipe(ready) != 0) return out + "no pipe\n";
                const pid_t child = ::fork();
                if (child == 0) {
                    ::close(ready[0]);
                    ::alarm(60);
                    const ssize_t ignored = ::write(ready[1], "s", 1);
                    (void)ignored;
                    WriteWholeFileBytes(name, made.data(), made.size());
                    ::_exit(0);
                }
                ::close(ready[1]);
                struct pollfd start = {ready[0], POLLIN, 0};
                char byte;
                const bool began = ::poll(&start, 1, 30000) == 1 && ::read(ready[0], &byte, 1) == 1;
                ::close(ready[0]);
                std::this_thread::sleep_for(
                    std::chrono::microseconds(chance() % (spans[sizes][locked ? 1 : 0] * 6 / 5 + 1)));
                ::kill(child, SIGKILL);
                int status = 0;
                ::waitpid(child, &status, 0);
                if (!began) return out + "the saving child did not start\n";
                const std::string left = Read(path);
                if (left != old && left != made) ++mixed;
                const std::string where = std::string(locked ? "locked" : "linked") + " round " +
                                          std::to_string(round) + ": ";
                if (round % 3 == 0) {
                    // The next save: it holds what it wrote.
                    if (!WriteWholeFileBytes(name, "saved", 5, &error))
                        out += where + "not saved: " + error.utf8_string() + "\n";
                    else if (Read(path) != "saved")
                        out += where + "the next save holds " + std::to_string(Read(path).size()) + " bytes\n";
                } else {
                    // The next read: the old or the new contents, whole.
                    if (!CheckRegularFile(name, &error)) out += where + "refused: " + error.utf8_string() + "\n";
                    const std::string read = Read(path);
                    if (read != old && read != made)
                        out += where + "read part new: " + std::to_string(read.size()) + " bytes\n";
                }
                if (EntriesIn(dir.mPath / "linked") != 2 || EntriesIn(dir.mPath / "locked") != 1 ||
                    EntriesIn(dir.mPath / "tmp") != 0)
                    out += where + "a backup was left behind\n";
                if (!out.empty()) return out;
            }
            std::printf("%d of the kills left a target part new\n", mixed);
            std::fflush(stdout);
            return out;
        },
        failed);
    fs::permissions(dir.mPath / "locked", fs::perms(0755));
    if (!ran) GTEST_SKIP() << "running as root, and no unprivileged user to stop at the folder's permissions";
    EXPECT_EQ(failed, "");
}

// A backup that a killed save in place left and that cannot be put back
// (the target has since been made read-only) is named when the target is
// read or saved, and the target is neither read nor saved; once it can be,
// the old contents are put back.
TEST(WholeFileSave, ABackupThatCannotBePutBackIsNamedAndTheTargetLeftAlone) {
    TestSupport::TempDir dir;
    fs::create_directory(dir.mPath / "f");
    fs::permissions(dir.mPath / "f", fs::perms(0777));
    const std::string path = dir.File("f/a.kvp");
    const wxString name = wxString::FromUTF8(path.c_str());
    std::string failed;
    const bool ran = RunUnprivileged(
        [&]() -> std::string {
            std::string out;
            Write(path, "the old contents of the file");
            fs::create_hard_link(path, dir.mPath / "f/b.kvp");
            { const ChildSave killed(name, true); }
            const std::string left = Read(path);
            if (left.compare(0, 20, "part of the new file") != 0) return "the kill left \"" + left + "\"\n";
            fs::permissions(path, fs::perms(0444));
            wxString error, text;
            if (CheckRegularFile(name, &error)) out += "read as the kill left it\n";
            if (!error.Contains("/f/.a.kvp.backup-")) out += "the check said: " + error.utf8_string() + "\n";
            error.clear();
            if (ReadWholeTextFile(name, text, &error) || !error.Contains("/f/.a.kvp.backup-"))
                out += "the text read said: " + error.utf8_string() + "\n";
            error.clear();
            if (WriteWholeFile(name, "new", &error) || !error.Contains("/f/.a.kvp.backup-"))
                out += "the save said: " + error.utf8_string() + "\n";
            if (Read(path) != left) out += "the target changed\n";
            fs::permissions(path, fs::perms(0644));
            if (!CheckRegularFile(name, &error)) out += "not put back: " + error.utf8_string() + "\n";
            if (Read(path) != "the old contents of the file") out += "put back as \"" + Read(path) + "\"\n";
            if (EntriesIn(dir.mPath / "f") != 2) out += "the backup stays\n";
            return out;
        },
        failed);
    if (!ran) GTEST_SKIP() << "running as root, and no unprivileged user to stop at the file's permissions";
    EXPECT_EQ(failed, "");
}

TEST(WholeFileSave, TheStreamOfASaveReachesTheTargetOnlyWhenCommitted) {
    TestSupport::TempDir dir;
    Write(dir.File("a.txt"), "old");
    {
        SaveFile_cls save(dir.WxFile("a.txt"));
        ASSERT_TRUE(save.Open(nullptr));
        std::fputs("abandoned", save.GetFile());
    }
    EXPECT_EQ(Read(dir.File("a.txt")), "old");
    EXPECT_EQ(EntriesIn(dir.mPath), 1u);
    SaveFile_cls save(dir.WxFile("a.txt"));
    ASSERT_TRUE(save.Open(nullptr));
    std::fputs("committed", save.GetFile());
    EXPECT_EQ(Read(dir.File("a.txt")), "old");
    ASSERT_TRUE(save.Commit(nullptr));
    EXPECT_EQ(Read(dir.File("a.txt")), "committed");
}

TEST(RegularFileCheck, OnlyRegularFilesPassAndTheRestIsRefusedByName) {
    TestSupport::TempDir dir;
    Write(dir.File("plain"), "x");
    fs::create_symlink("plain", dir.mPath / "link");
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    fs::create_directory(dir.mPath / "folder");
    EXPECT_TRUE(CheckRegularFile(dir.WxFile("plain")));
    EXPECT_TRUE(CheckRegularFile(dir.WxFile("link")));
    for (const char* name : {"fifo", "folder", "missing"}) {
        SCOPED_TRACE(name);
        wxString error;
        EXPECT_FALSE(CheckRegularFile(dir.WxFile(name), &error));
        EXPECT_NE(error.find(dir.WxFile(name)), wxString::npos) << error.utf8_string();
    }
    wxString error;
    EXPECT_FALSE(CheckRegularFile("/dev/zero", &error));
    EXPECT_NE(error.find("not a regular file"), wxString::npos);
}

}  // namespace

// Text files read whole: a byte-order mark selects the encoding, text that
// cannot be decoded is refused with its line (never read as Latin-1), and
// what is no regular file or is missing is refused without a reason.
TEST(ReadWholeTextFile, DecodesByMarkAndRefusesWhatIsNotTextWithItsLine) {
    TestSupport::TempDir folder;
    const struct {
        const char* name;
        std::string bytes;
        bool read;
        wxString text;
        const char* line;
    } cases[] = {
        {"UTF-8", "a\ncaf\xC3\xA9\n", true, wxString::FromUTF8("a\ncaf\xC3\xA9\n"), nullptr},
        {"UTF-8 mark", "\xEF\xBB\xBFx=1\n", true, "x=1\n", nullptr},
        {"UTF-16 mark", std::string("\xFF\xFE" "x\0=\0" "1\0", 8), true, "x=1", nullptr},
        {"empty", "", true, "", nullptr},
        {"above U+10FFFF", "a\nb\xF4\x90\x80\x80\n", false, "", "Line 2 "},
        {"UTF-32 mark above U+10FFFF", std::string("\0\0\xFE\xFF\x91\x91\x04\x04", 8), false, "", "Line 1 "},
        {"one Latin-1 byte", "ok\nok\ncaf\xE9\n", false, "", "Line 3 "},
        {"a NUL run", std::string(64, '\0') + "\xFF", false, "", "Line 1 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("text.txt");
        Write(path, c.bytes);
        wxString text = "left over", problem = "left over";
        EXPECT_EQ(ReadWholeTextFile(wxString::FromUTF8(path.c_str()), text, &problem), c.read);
        EXPECT_EQ(text, c.text);
        if (c.line != nullptr)
            EXPECT_TRUE(problem.StartsWith(c.line)) << problem;
        else
            EXPECT_TRUE(problem.empty()) << problem;
    }
    for (const char* path : {"/dev/zero", "/no/such/file.txt", "/tmp"}) {
        SCOPED_TRACE(path);
        wxString text, problem = "left over";
        EXPECT_FALSE(ReadWholeTextFile(path, text, &problem));
        EXPECT_TRUE(problem.empty());
    }
}
