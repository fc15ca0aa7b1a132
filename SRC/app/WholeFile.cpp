// WholeFile.cpp -- saving a file through a temporary beside it, and the
// regular-file check of the readers.
#include "app/WholeFile.h"

#include "app/TextCodec.h"

#include <wx/intl.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string NarrowPath(const wxString& path) {
    const wxCharBuffer name = path.fn_str();
    return name.data() != nullptr ? std::string(name.data(), name.length()) : std::string();
}

wxString Quoted(const wxString& path) { return "\"" + path + "\""; }

wxString SystemReason(int error) {
    return wxString::FromUTF8(std::strerror(error != 0 ? error : EIO));
}

wxString FailedMessage(const wxString& path, int error) {
    return wxString::Format(_("%s could not be written: %s"), Quoted(path), SystemReason(error));
}

wxString NotRegularMessage(const wxString& path) {
    return wxString::Format(_("%s is not a regular file (a folder, a FIFO or a device): it was "
                              "left as it is."),
                            Quoted(path));
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows the links of the path to the name that is written at last: an
// existing non-link, or a name that does not exist yet. 0, or the error.
int ResolveLinks(std::string path, std::string& target) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) return errno;
            target = path;
            return 0;
        }
        if (!S_ISLNK(info.st_mode)) {
            target = path;
            return 0;
        }
        std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 256) + 1, '\0');
        const ssize_t got = ::readlink(path.c_str(), &link[0], link.size());
        if (got < 0) return errno;
        link.resize(static_cast<size_t>(got));
        path = link.empty() || link[0] == '/' ? link : FolderOf(path) + "/" + link;
    }
    return ELOOP;
}

// Copies the whole of one file into another from its start, leaving the
// second exactly as long as the first. 0, or the error.
int CopyContents(int from, int to) {
    char piece[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(from, piece, sizeof piece, offset);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (got == 0) break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::pwrite(to, piece + done, static_cast<size_t>(got - done), offset + done);
            if (put < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            done += put;
        }
        offset += got;
    }
    if (::ftruncate(to, offset) != 0) return errno;
    return ::fsync(to) != 0 ? errno : 0;
}

// ---- names beside a target
//
// A save's temporary is "." + the target's name + ".save-" + six random
// letters + four check letters, which hash the target's whole name and the
// random letters. Where the whole would be longer than the folder's longest
// name, the target's name is cut (between characters, never inside one), so
// a target of any legal name can be saved; the check letters still tell the
// temporaries of two targets whose names begin alike apart, and tell a
// temporary of this program from a file a user named alike.

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kLetterCount = sizeof kLetters - 1;
constexpr size_t kRandomLetters = 6;
constexpr size_t kCheckLetters = 4;
constexpr char kSaveTag[] = ".save-";
constexpr char kBackupTag[] = ".backup-";
constexpr size_t kBackupKeyLetters = 10;
constexpr char kPartTag[] = ".part";

// The longest file name the folder takes.
size_t NameMaxIn(const std::string& folder) {
    const long most = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return most > 0 ? static_cast<size_t>(most) : 255;
}

// The file name cut to at most `room` bytes, at a character boundary of
// UTF-8 text.
std::string FittedName(const std::string& name, size_t room) {
    if (name.size() <= room) return name;
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut);
}

// What a save's temporary of the target named `base` begins with, in a
// folder whose names are at most nameMax bytes long.
std::string SavePrefix(const std::string& base, size_t nameMax) {
    const size_t fixed = 1 + (sizeof kSaveTag - 1) + kRandomLetters + kCheckLetters;
    return "." + FittedName(base, nameMax > fixed ? nameMax - fixed : 0) + kSaveTag;
}

// The name of the backup in the folder of the target named `base` whose
// identity gives the key (hidden beside the target); its ".part" name fits
// the folder too.
std::string BackupName(const std::string& folder, const std::string& base, bool hidden, const std::string& key) {
    const size_t fixed = (hidden ? 1 : 0) + (sizeof kBackupTag - 1) + key.size() + (sizeof kPartTag - 1);
    const size_t nameMax = NameMaxIn(folder);
    return folder + "/" + (hidden ? "." : "") + FittedName(base, nameMax > fixed ? nameMax - fixed : 0) +
           kBackupTag + key;
}

std::string CheckLetters(const std::string& base, const char* random) {
    // FNV-1a over the whole name, a separator and the random letters.
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (const char c : base) mix(static_cast<unsigned char>(c));
    mix('/');
    for (size_t i = 0; i < kRandomLetters; ++i) mix(static_cast<unsigned char>(random[i]));
    std::string letters(kCheckLetters, 'A');
    for (char& letter : letters) {
        letter = kLetters[hash % kLetterCount];
        hash /= kLetterCount;
    }
    return letters;
}

std::string RandomLetters() {
    unsigned char bytes[kRandomLetters * 2];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        // No entropy to be had: the clock, the process and a counter still
        // differ from one try to the next; the exclusive creation does the rest.
        static std::atomic<uint64_t> counter{0};
        uint64_t mixed = static_cast<uint64_t>(
                             std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         (static_cast<uint64_t>(::getpid()) << 40) ^ (++counter * 0x9E3779B97F4A7C15ull);
        for (unsigned char& byte : bytes) {
            mixed = mixed * 6364136223846793005ull + 1442695040888963407ull;
            byte = static_cast<unsigned char>(mixed >> 56);
        }
    }
    std::string letters(kRandomLetters, 'A');
    for (size_t i = 0; i < kRandomLetters; ++i)
        letters[i] = kLetters[(bytes[2 * i] << 8 | bytes[2 * i + 1]) % kLetterCount];
    return letters;
}

// True when the entry of the folder is named as a save's temporary of the
// target named `base` is (prefix = SavePrefix of that target).
bool IsTemporaryName(const std::string& entry, const std::string& prefix, const std::string& base) {
    if (entry.size() != prefix.size() + kRandomLetters + kCheckLetters) return false;
    if (entry.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < entry.size(); ++i)
        if (std::strchr(kLetters, entry[i]) == nullptr) return false;
    const char* random = entry.c_str() + prefix.size();
    return entry.compare(prefix.size() + kRandomLetters, kCheckLetters, CheckLetters(base, random)) == 0;
}

// Makes the save's temporary of the target in the folder: a new file
// (created exclusively, never an existing name, never through a link),
// locked (flock, exclusive) for as long as the descriptor, or a duplicate
// of it, is open, so that later saves know it for one in progress. The
// descriptor, or -1 with errno set.
int MakeTemporary(const std::string& folder, const std::string& base, std::string& path) {
    const std::string prefix = SavePrefix(base, NameMaxIn(folder));
    for (int tries = 0; tries < 100; ++tries) {
        const std::string random = RandomLetters();
        const std::string name = folder + "/" + prefix + random + CheckLetters(base, random.c_str());
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // Another save's sweep may have taken the new file for a stale one
        // between its creation and the lock: it holds the lock while it
        // removes the file, so the lock is refused, or granted only once the
        // file has no name. Then a new name is tried. (A file system without
        // locks refuses them to the sweep too, which then removes nothing.)
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            continue;
        }
        struct stat info;
        if (::fstat(fd, &info) == 0 && info.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        path = name;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// Removes the temporaries that earlier saves of the target left behind when
// they were killed: only regular files of this user in the target's folder,
// named as this target's temporaries are, that no process holds locked (a
// save in progress holds its own). Anything else stays (backups are seen to
// by RecoverInterruptedSave).
void RemoveStaleTemporaries(const std::string& folder, const std::string& base) {
    const std::string prefix = SavePrefix(base, NameMaxIn(folder));
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    const int folderFd = ::dirfd(listing);
    while (const struct dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryName(name, prefix, base)) continue;
        const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info, now;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == info.st_dev &&
            now.st_ino == info.st_ino)
            ::unlinkat(folderFd, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(listing);
}

std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && folder[0] == '/' ? std::string(folder) : std::string("/tmp");
}

// ---- backups of saves in place
//
// A save in place first copies the target's old contents to a backup: beside
// the target ("." + its name + ".backup-" + ten letters) where the folder
// takes a new file, else in the temporary folder (the same without the
// dot). The letters hash the target's identity (device, inode and birth
// time, which a save in place keeps), so that the next read or save of the
// target finds its backup without a search, and a later file that reuses
// the inode is not taken for it. The backup is made under that name +
// ".part", renamed to it once whole and synced, locked (flock) while its
// save runs, and removed, still locked, as the save's last step. So a
// backup under its name that no process holds is that of a save that did
// not finish (the target may be part new): it is copied back over the
// target and removed. A ".part" one that no process holds is that of a save
// killed before it wrote anything: it is removed.

// The two names a backup of the target may have, beside it first. False
// when the target's identity cannot be had.
bool BackupNamesOf(int targetFd, const std::string& target, std::string names[2]) {
    struct statx info;
    if (::statx(targetFd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &info) != 0) return false;
    const uint64_t btime = (info.stx_mask & STATX_BTIME) != 0
                               ? static_cast<uint64_t>(info.stx_btime.tv_sec) * 1000000000ull + info.stx_btime.tv_nsec
                               : 0;
    uint64_t hash = 14695981039346656037ull;
    for (const uint64_t part : {static_cast<uint64_t>(info.stx_dev_major) << 32 | info.stx_dev_minor,
                                static_cast<uint64_t>(info.stx_ino), btime})
        for (int shift = 0; shift < 64; shift += 8) {
            hash ^= (part >> shift) & 0xFF;
            hash *= 1099511628211ull;
        }
    std::string key(kBackupKeyLetters, 'A');
    for (char& letter : key) {
        letter = kLetters[hash % kLetterCount];
        hash /= kLetterCount;
    }
    names[0] = BackupName(FolderOf(target), BaseOf(target), true, key);
    names[1] = BackupName(TemporaryFolder(), BaseOf(target), false, key);
    return true;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file under the name, opened for reading and locked, when it is a
// regular file of this user that no other open file holds; else -1.
int OpenUnheldBackup(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info, now;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(name.c_str(), &now) == 0 && now.st_dev == info.st_dev &&
        now.st_ino == info.st_ino)
        return fd;
    ::close(fd);
    return -1;
}

// Makes the backup's ".part" file: created exclusively (never an existing
// name, never through a link) and locked. The descriptor, or -1 with errno.
int MakeBackup(const std::string& name) {
    const std::string part = name + kPartTag;
    for (int tries = 0; tries < 3; ++tries) {
        const int fd = ::open(part.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return -1;
        // Another save's recovery may have taken it for a stale one before
        // the lock (as with the temporaries): then it is made again.
        struct stat info;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Puts back what saves in place of the target that did not finish left (see
// above). False, with *kept set to the backup, when a backup cannot be
// copied back (the target is then as the killed save left it).
bool RecoverInterruptedSave(const std::string& target, std::string* kept) {
    const int targetFd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (targetFd < 0) return true;
    std::string names[2];
    const bool named = BackupNamesOf(targetFd, target, names);
    ::close(targetFd);
    if (!named) return true;
    for (const std::string& name : names) {
        const std::string part = name + kPartTag;
        if (const int fd = OpenUnheldBackup(part); fd >= 0) {
            ::unlink(part.c_str());
            ::close(fd);
        }
        const int fd = OpenUnheldBackup(name);
        if (fd < 0) continue;
        const int to = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        const bool restored = to >= 0 && CopyContents(fd, to) == 0;
        if (to >= 0) ::close(to);
        if (restored) {
            ::unlink(name.c_str());
            std::printf("%s was put back from %s: a save of it did not finish.\n", target.c_str(), name.c_str());
            std::fflush(stdout);
        }
        ::close(fd);
        if (!restored) {
            if (kept != nullptr) *kept = name;
            return false;
        }
    }
    return true;
}

wxString KeptBackupMessage(const wxString& path, const std::string& backup) {
    return wxString::Format(_("A save of %s did not finish, and its old contents could not be put back: they "
                              "are kept in %s."),
                            Quoted(path), Quoted(wxString::FromUTF8(backup.c_str())));
}

}  // namespace

unsigned DefaultNewFileMode() {
    // Read without changing it: setting the umask to learn it would race with
    // other threads that create files.
    unsigned mask = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::strncmp(line, "Umask:", 6) == 0) {
                mask = static_cast<unsigned>(std::strtoul(line + 6, nullptr, 8));
                break;
            }
        }
        std::fclose(status);
    }
    return 0666u & ~mask;
}

SaveFile_cls::SaveFile_cls(const wxString& path) : mPath(path) {}

SaveFile_cls::~SaveFile_cls() { Abandon(); }

void SaveFile_cls::Abandon() {
    if (mpFile != nullptr) {
        std::fclose(mpFile);
        mpFile = nullptr;
    }
    if (IsInPlace()) CloseInPlace(!RestoreInPlace());
    if (!mTemporary.empty()) {
        ::unlink(mTemporary.c_str());
        mTemporary.clear();
    }
    ReleaseLock();
}

void SaveFile_cls::ReleaseLock() {
    if (mLockFd >= 0) ::close(mLockFd);
    mLockFd = -1;
}

bool SaveFile_cls::Open(wxString* error) {
    Abandon();
    const auto fail = [&](const wxString& message) {
        if (error != nullptr) *error = message;
        return false;
    };
    const std::string name = NarrowPath(mPath);
    if (name.empty()) return fail(FailedMessage(mPath, ENOENT));
    if (const int failure = ResolveLinks(name, mTarget)) return fail(FailedMessage(mPath, failure));
    struct stat info;
    mbExisting = ::stat(mTarget.c_str(), &info) == 0;
    if (mbExisting) {
        if (!S_ISREG(info.st_mode)) return fail(NotRegularMessage(mPath));
        // What a killed save in place of it left is put back first.
        std::string kept;
        if (!RecoverInterruptedSave(mTarget, &kept)) return fail(KeptBackupMessage(mPath, kept));
        // A file its owner made read-only is not replaced behind their back.
        if (::access(mTarget.c_str(), W_OK) != 0) return fail(FailedMessage(mPath, errno));
        mMode = static_cast<unsigned>(info.st_mode & 07777);
        mUid = static_cast<unsigned>(info.st_uid);
        mGid = static_cast<unsigned>(info.st_gid);
    } else {
        mMode = DefaultNewFileMode();
    }
    // What killed saves of this target left is removed first.
    RemoveStaleTemporaries(FolderOf(mTarget), BaseOf(mTarget));
    // Written in place; the message says when its backup could not be made
    // (a full temporary folder, for one).
    const auto inPlace = [&]() {
        std::string backupFolder;
        const int failure = OpenInPlace(&backupFolder);
        if (failure == 0) return true;
        if (backupFolder.empty()) return fail(FailedMessage(mPath, failure));
        return fail(wxString::Format(_("%s could not be written: no backup of its old contents could be made "
                                       "in %s: %s"),
                                     Quoted(mPath), Quoted(wxString::FromUTF8(backupFolder.c_str())),
                                     SystemReason(failure)));
    };
    // A rename would part a file of several names from the others.
    if (mbExisting && info.st_nlink > 1) return inPlace();
    std::string temporary;
    const int fd = MakeTemporary(FolderOf(mTarget), BaseOf(mTarget), temporary);
    if (fd < 0) {
        // Nothing can be made beside it (a folder that cannot be written):
        // an existing file is written where it is.
        const int failure = errno;
        if (mbExisting) return inPlace();
        return fail(FailedMessage(mPath, failure));
    }
    mTemporary = temporary;
    // The lock lasts until the rename is done: the stream is closed before.
    mLockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    mpFile = mLockFd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (mpFile == nullptr) {
        const int failure = errno;
        ::close(fd);
        Abandon();
        return fail(FailedMessage(mPath, failure));
    }
    return true;
}

int SaveFile_cls::OpenInPlace(std::string* backupFolder) {
    const int target = ::open(mTarget.c_str(), O_RDWR | O_CLOEXEC);
    if (target < 0) return errno;
    // The backup beside the file where it can go, else in the temporary
    // folder: only its maker may read it.
    std::string names[2];
    if (!BackupNamesOf(target, mTarget, names)) {
        const int failure = errno;
        ::close(target);
        return failure;
    }
    std::string backup;
    int fd = -1;
    int failure = 0;
    for (const std::string& name : names) {
        backup = name;
        fd = MakeBackup(name);
        if (fd >= 0) break;
        failure = errno;
    }
    if (fd >= 0) failure = CopyContents(target, fd);
    if (failure == 0 && ::rename((backup + kPartTag).c_str(), backup.c_str()) != 0) failure = errno;
    if (failure != 0) {
        *backupFolder = FolderOf(backup);
        if (fd >= 0) {
            ::unlink((backup + kPartTag).c_str());
            ::close(fd);
        }
        ::close(target);
        return failure;
    }
    // The backup's name reaches the disk before the target is written.
    SyncFolder(FolderOf(backup));
    mTargetFd = target;
    mBackupFd = fd;
    mBackup = backup;
    const int stream = ::dup(target);
    if (stream < 0 || (mpFile = ::fdopen(stream, "wb")) == nullptr) {
        failure = errno;
        if (stream >= 0) ::close(stream);
        CloseInPlace(false);
        return failure;
    }
    return 0;
}

bool SaveFile_cls::RestoreInPlace() { return CopyContents(mBackupFd, mTargetFd) == 0; }

void SaveFile_cls::CloseInPlace(bool keepBackup) {
    // Removed while still locked: no recovery takes it for a stale one.
    if (!keepBackup) ::unlink(mBackup.c_str());
    ::close(mTargetFd);
    ::close(mBackupFd);
    mTargetFd = mBackupFd = -1;
    mBackup.clear();
}

bool SaveFile_cls::Commit(wxString* error) {
    if (mpFile == nullptr) {
        if (error != nullptr) *error = FailedMessage(mPath, EBADF);
        return false;
    }
    int failure = 0;
    if (std::ferror(mpFile)) failure = errno != 0 ? errno : EIO;
    if (failure == 0 && std::fflush(mpFile) != 0) failure = errno;
    if (IsInPlace()) {
        // The stream wrote from the start of the file: what lies beyond its
        // end is old text.
        const off_t length = failure == 0 ? ::ftello(mpFile) : -1;
        if (failure == 0 && length < 0) failure = errno;
        if (std::fclose(mpFile) != 0 && failure == 0) failure = errno;
        mpFile = nullptr;
        if (failure == 0 && ::ftruncate(mTargetFd, length) != 0) failure = errno;
        if (failure == 0 && ::fsync(mTargetFd) != 0) failure = errno;
        if (failure == 0) {
            // The backup's removal is the save's last step: a save killed
            // before it has its old contents put back.
            const std::string folder = FolderOf(mBackup);
            CloseInPlace(false);
            SyncFolder(folder);
            return true;
        }
        const bool restored = RestoreInPlace();
        const wxString backup = wxString::FromUTF8(mBackup.c_str());
        CloseInPlace(!restored);
        if (error != nullptr) {
            *error = FailedMessage(mPath, failure);
            if (!restored)
                *error += "\n" + wxString::Format(_("Its old contents are kept in %s."), Quoted(backup));
        }
        return false;
    }
    const int fd = ::fileno(mpFile);
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    if (failure == 0 && ::fchmod(fd, static_cast<mode_t>(mMode)) != 0) failure = errno;
    // Kept when the process may (a root save of a user's file); otherwise the
    // file belongs to whoever saved it, as any new file would.
    if (failure == 0 && mbExisting) {
        const int ignored = ::fchown(fd, static_cast<uid_t>(mUid), static_cast<gid_t>(mGid));
        (void)ignored;
    }
    if (std::fclose(mpFile) != 0 && failure == 0) failure = errno;
    mpFile = nullptr;
    if (failure == 0 && ::rename(mTemporary.c_str(), mTarget.c_str()) != 0) failure = errno;
    if (failure != 0) {
        Abandon();
        if (error != nullptr) *error = FailedMessage(mPath, failure);
        return false;
    }
    mTemporary.clear();
    ReleaseLock();
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(FolderOf(mTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool CheckSaveTarget(const wxString& path, wxString* error) {
    const std::string name = NarrowPath(path);
    std::string target;
    int failure = name.empty() ? ENOENT : ResolveLinks(name, target);
    struct stat info;
    if (failure == 0 && ::stat(target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            if (error != nullptr) *error = NotRegularMessage(path);
            return false;
        }
        if (::access(target.c_str(), W_OK) != 0) failure = errno;
    } else if (failure == 0 && ::access(FolderOf(target).c_str(), W_OK | X_OK) != 0) {
        failure = errno;
    }
    if (failure != 0 && error != nullptr) *error = FailedMessage(path, failure);
    return failure == 0;
}

bool EncodeForWriting(const wxString& text, std::string& bytes) { return TextCodec::EncodeUtf8(text, bytes); }

bool WriteWholeFile(const wxString& path, const wxString& text, wxString* error) {
    std::string bytes;
    if (!EncodeForWriting(text, bytes)) {
        if (error != nullptr)
            *error = wxString::Format(_("%s was not written: the text holds a character that is not "
                                        "Unicode; the file was left as it is."),
                                      Quoted(path));
        return false;
    }
    return WriteWholeFileBytes(path, bytes.data(), bytes.length(), error);
}

bool WriteWholeFileBytes(const wxString& path, const char* data, size_t length, wxString* error) {
    SaveFile_cls save(path);
    if (!save.Open(error)) return false;
    if (length > 0 && std::fwrite(data, 1, length, save.GetFile()) != length) {
        const int failure = errno;
        save.Abandon();
        if (error != nullptr) *error = FailedMessage(path, failure);
        return false;
    }
    return save.Commit(error);
}

namespace {

enum class ReadCheck { kRegular, kNotRegular, kBackupKept };

// CheckRegularFile, telling a backup that could not be put back apart.
ReadCheck CheckBeforeReading(const wxString& path, wxString* error) {
    const std::string name = NarrowPath(path);
    struct stat info;
    if (name.empty() || ::stat(name.c_str(), &info) != 0) {
        const int failure = name.empty() ? ENOENT : errno;
        if (error != nullptr)
            *error = wxString::Format(_("%s could not be opened: %s"), Quoted(path),
                                      SystemReason(failure));
        return ReadCheck::kNotRegular;
    }
    if (!S_ISREG(info.st_mode)) {
        if (error != nullptr)
            *error = wxString::Format(_("%s is not a regular file (a folder, a FIFO or a device): "
                                        "it was not read."),
                                      Quoted(path));
        return ReadCheck::kNotRegular;
    }
    // A file a killed save in place left part written is put back before it
    // is read, or not read at all.
    std::string target, kept;
    if (ResolveLinks(name, target) == 0 && !RecoverInterruptedSave(target, &kept)) {
        if (error != nullptr) *error = KeptBackupMessage(path, kept);
        return ReadCheck::kBackupKept;
    }
    return ReadCheck::kRegular;
}

}  // namespace

bool CheckRegularFile(const wxString& path, wxString* error) {
    return CheckBeforeReading(path, error) == ReadCheck::kRegular;
}

bool ReadWholeTextFile(const wxString& path, wxString& text, wxString* problem) {
    text.clear();
    if (problem != nullptr) problem->clear();
    wxString kept;
    switch (CheckBeforeReading(path, &kept)) {
    case ReadCheck::kRegular: break;
    case ReadCheck::kBackupKept:
        if (problem != nullptr) *problem = kept;
        return false;
    default: return false;
    }
    const wxScopedCharBuffer name = path.fn_str();
    std::FILE* file = name.data() != nullptr ? std::fopen(name.data(), "rb") : nullptr;
    if (file == nullptr) return false;
    std::string bytes;
    char piece[65536];
    for (;;) {
        const size_t got = std::fread(piece, 1, sizeof piece, file);
        bytes.append(piece, got);
        if (got < sizeof piece) break;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return false;
    size_t line = 0;
    if (!TextCodec::DecodeToWx(bytes, text, &line)) {
        if (problem != nullptr)
            *problem = wxString::Format(_("Line %zu holds a character that is not valid text (UTF-8); the file "
                                          "was not read."),
                                        line);
        return false;
    }
    return true;
}
