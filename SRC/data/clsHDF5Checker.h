// clsHDF5Checker.h -- keeps the program alive on HDF5 files on which the
// HDF5 library itself crashes or never returns.
//
// The library trusts what a file says about itself; on some damaged files
// it reads out of bounds, aborts or loops forever. So the first walk of a
// file goes to a checker program of our own (kestrune_hdf5check, started
// with an argument vector, with a time limit and its output thrown away;
// it is told the program's process id and the limit, and ends by itself
// when the program is gone or the limit is past, see HDF5CheckMain.cpp):
// it walks the file as the inspector does (every attribute with its value)
// and as opening does, and runs the layout check. Dataset contents (read by
// the layout check's index test and by the readers) are not all read there.
// When the checker finished (its verdict on the layout does not matter here,
// the program finds the same), the program walks the file itself; when it
// crashed, was killed or ran out of time, the file is refused with a message
// and nothing is opened.
//
// A verdict is kept for the file's identity (device, inode, size,
// modification and change time): a file is checked again only when it has
// changed.
// The time limit grows with the file: a base limit for any file and an
// allowance per byte for the datasets the check reads, so a good file of
// many gigabytes on slow storage is not taken for one that hangs.
// When the checker program cannot be found or started, the user is told once
// (through the notice hook) and files are walked in the program.
//
// Any thread may ask; the checks of two threads may run at the same time.
#pragma once

#include <wx/string.h>

class HDF5Checker_cls {
public:
    // The checker's exit codes: the walk ran, the library reported a fault
    // (both mean the library survived the file), a wrong call, the program
    // that started it was gone before it began. Any other end (a signal, a
    // sanitizer's exit code 1, the time limit) is a crash.
    enum Exit_enm : int {
        EXIT_WALKED = 0,
        EXIT_LIBRARY_FAULT = 10,
        EXIT_USAGE = 64,
        EXIT_PARENT_GONE = 65
    };
    // The checker's own limits (processor time and wall clock) are the
    // limit it is given, rounded up to whole seconds and this many at least.
    static constexpr int LEAST_OWN_LIMIT_SECONDS = 3;
    // Time the checker may take by default for any file (ms), and the
    // allowance per MiB of the file on top of it (reading every "index"
    // dataset takes about 0.5 s per 128 MiB on a warm disk; four times that
    // leaves room for cold storage).
    static constexpr int DEFAULT_TIME_LIMIT_MS = 20000;
    static constexpr double ALLOWANCE_MS_PER_MIB = 16.0;

    // What a caller on the GUI thread does while a check runs: told once
    // when the check starts (CHECK_START, with the path), every few tens of
    // milliseconds while it runs (CHECK_WAITING) and once when it ends
    // (CHECK_END). The window uses it for a busy cursor, a status-bar text
    // and its repaints. Called on the thread that asked for the check.
    enum Phase_enm : int { CHECK_START, CHECK_WAITING, CHECK_END };
    using WaitHook = void (*)(Phase_enm phase, const wxString& path);
    static void SetWaitHook(WaitHook hook);
    // What tells the user once that the checker program is missing or
    // cannot be started (translated text). May be called on any thread.
    using NoticeHook = void (*)(const wxString& message);
    static void SetNoticeHook(NoticeHook hook);

    // True when the program may walk the file itself: it was checked before
    // and survived, or survives the check now, or it is no regular file (the
    // walk then reports it), or checking is off. False with the message
    // (translated) in *message when given.
    static bool EnsureChecked(const wxString& path, wxString* message);

    // The checker program's path (empty: the default), forgetting every
    // verdict. By default the program next to the running one, else the one
    // of the build tree.
    static void SetProgramPath(const wxString& path);
    static wxString GetProgramPath();
    // The base time limit of one check (ms, at least 1).
    static void SetTimeLimitMs(int milliseconds);
    // The limit of a check of a file of that many bytes (ms): the base limit
    // and the allowance for its size.
    static long long GetTimeLimitMsFor(long long bytes);
    // Checking on (default) or off; the checker program itself walks in
    // its own process, and so do the fuzz targets that test the walk.
    static void SetEnabled(bool enabled);
    // Forgets every verdict.
    static void ForgetAll();

    // The checker program's work on one file: the inspector's walk, the
    // walk of opening and the layout check; EXIT_WALKED or
    // EXIT_LIBRARY_FAULT.
    static int RunCheck(const wxString& path);
};
