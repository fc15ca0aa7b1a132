// WholeFile.h -- saving a file so that a failed save changes nothing, and the
// check every reader makes before it opens a file.
//
// A save writes a temporary file of a unique name beside the file it
// replaces (created exclusively, never an existing file), flushes it to the
// disk, gives it the permissions of the file it replaces (or the default
// ones of a new file) and renames it over that file. The temporary's name
// fits the folder's longest name whatever the target's length (a long name
// is cut for it), and the temporary is locked while its save runs: a save
// removes the temporaries of its target that earlier saves left when they
// were killed (named for that target, of this user, held by no process),
// and nothing else. A path that is a
// symbolic link keeps its link: the file the link leads to is replaced. A
// path that names something other than a regular file (a FIFO, a device, a
// folder) is refused and left as it is.
//
// Where no file can be made beside an existing target (a writable file in a
// folder that is not), or the target has more than one hard link (a rename
// would part it from its other names), the file is written in place, as
// editors do: its old contents are first copied to a backup (beside it, else
// in the temporary folder) and synced, then the new bytes are written into
// the file itself; a save that fails or is abandoned copies the old contents
// back. The file keeps its links, mode and owner. The backup is removed as
// the save's last step; one that a killed save left is copied back over
// the target (and removed) before the target is next saved or passes the
// readers' check (CheckRegularFile), which refuses it, naming the backup,
// when that cannot be done. A backup is found through the name the target
// was saved by, beside it or in the temporary folder.
//
// GUI thread or any one thread at a time per path.
#pragma once

#include <string>

#include <wx/string.h>

#include <cstdio>
#include <string>

// One save in progress. Open() makes the temporary file; write to GetFile();
// Commit() puts it in place. A save that is not committed removes its
// temporary file when it ends, and the target stays as it was (a save in
// place writes into the target and puts the old contents back).
class SaveFile_cls {
public:
    explicit SaveFile_cls(const wxString& path);
    ~SaveFile_cls();
    SaveFile_cls(const SaveFile_cls&) = delete;
    SaveFile_cls& operator=(const SaveFile_cls&) = delete;

    // False, with a message naming the path, when the path cannot be saved
    // to (not a regular file, a folder that cannot be written, ...).
    bool Open(wxString* error);
    std::FILE* GetFile() const { return mpFile; }
    // Flushes, syncs, sets the mode and renames. False, with the message, and
    // nothing changed at the target when a step fails (a write error seen by
    // the stream included).
    bool Commit(wxString* error);
    // Drops the temporary file; the target stays as it was.
    void Abandon();

    // The file the save replaces or creates (links followed).
    const std::string& GetTargetPath() const { return mTarget; }
    const std::string& GetTemporaryPath() const { return mTemporary; }
    // True when the save writes into the target itself (see above).
    bool IsInPlace() const { return mTargetFd >= 0; }

private:
    // The save in place: the backup made and synced, the stream on the
    // target. 0, or the error (with *backupFolder set to where the backup
    // could not be made, when that was the failure).
    int OpenInPlace(std::string* backupFolder);
    // Copies the backup back into the target; false when that fails too.
    bool RestoreInPlace();
    // Ends the save in place: the backup removed unless it must stay (the
    // old contents could not be put back), then the descriptors closed.
    void CloseInPlace(bool keepBackup);
    // Lets go of the temporary's lock.
    void ReleaseLock();

    wxString mPath;
    std::string mTarget;
    std::string mTemporary;
    std::FILE* mpFile = nullptr;
    unsigned mMode = 0;
    bool mbExisting = false;
    unsigned mUid = 0;
    unsigned mGid = 0;
    int mTargetFd = -1;   // the target, while a save in place runs
    int mBackupFd = -1;   // its old contents
    int mLockFd = -1;     // holds the temporary's lock until the rename is done
    std::string mBackup;  // where they are
};

// Writes the text as UTF-8 through a save. False when a step fails, with the
// earlier file at the path left as it was, no temporary file left behind and
// *error (when given) set to a message that names the path.
bool WriteWholeFile(const wxString& path, const wxString& text, wxString* error = nullptr);

// The text as UTF-8 for writing; false, with bytes empty, when a character
// cannot be encoded (the toolkit's own conversion then gives an empty text,
// which would empty the file).
bool EncodeForWriting(const wxString& text, std::string& bytes);

// The same with the bytes as they stand.
bool WriteWholeFileBytes(const wxString& path, const char* data, size_t length,
                         wxString* error = nullptr);

// What Open() would say of the path, without making anything: true when a
// save may go there, else false with the message naming the path.
bool CheckSaveTarget(const wxString& path, wxString* error);

// True when the path names a regular file (links followed), so that opening
// it neither blocks (a FIFO) nor reads a device, and puts back what a killed
// save in place of it left (above). Otherwise false with *error (when given)
// set to a message that names the path (and the backup, when it could not
// be put back). Every reader calls it before it opens a file.
bool CheckRegularFile(const wxString& path, wxString* error = nullptr);

// The whole file as text, decoded strictly (a byte-order mark selects
// UTF-8, UTF-16 or UTF-32, no mark means UTF-8; nothing is ever read as
// Latin-1). False when the path is not a regular file or cannot be opened
// or read, with *problem (when given) left empty; false as well when a
// character cannot be decoded, with *problem saying which line holds it,
// and when a killed save left it part written, with *problem naming the
// backup that could not be put back.
bool ReadWholeTextFile(const wxString& path, wxString& text, wxString* problem = nullptr);

// The mode a newly created file gets: 0666 less the process's umask.
unsigned DefaultNewFileMode();
