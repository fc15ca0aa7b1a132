// clsPovThread.h -- one run of the external POV-Ray renderer.
//
// PovRayCommand_cls says what to run: the renderer program, its settings
// file and the folder the renderer works in (the folder of the settings
// file, so that the relative names inside the files resolve there). The
// renderer is started through the system's nice program with the argument
// vector {nice, renderer, settings file}, never through a shell, so blanks
// and special characters in the paths are taken as they are; the paths are
// passed in the file-name encoding. The renderer re-splits its own
// arguments at blanks, so the settings file is passed between double quotes
// (a name that holds one is refused).
//
// ThreadPovRay_cls is the detached thread that runs one command: it starts
// the process, drains its standard output and error (POV-Ray writes tens of
// kilobytes to them; the last lines are kept for the error message), waits
// for it, prints "Return Value=%d" with the raw wait status and queues a
// wxThreadEvent with the id 6089 and the PovRayResult_cls as payload to the
// controller's event handler; the controller marks the renderer idle when it
// handles that event on the GUI thread, so that a failure is seen before the
// next queued frame starts. While the controller's abort flag is set the
// thread ends the renderer (signal 15, signal 9 two seconds later) and
// reports nothing. The controller's running count falls by one as the
// thread's very last use of the controller; the thread is joinable, and the
// controller waits for it to end and deletes it (an ended one at the next
// start, the others when it goes, after the count is 0).
//
// Usage (GUI thread, the controller only):
//     auto* thread = new ThreadPovRay_cls();
//     thread->SetParameters(this, command);
//     mbPovRayIdle = false;
//     ++mNumRenderThreads;
//     mVRenderThreads.emplace_back(thread), then its Run.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include <wx/string.h>
#include <wx/thread.h>

class PovRayCtrl_cls;

// What one render runs.
struct PovRayCommand_cls {
    wxString mStrRenderer;  // the renderer program ("PathPovRay=")
    wxString mStrSettings;  // the settings file, full path
    wxString mStrFolder;    // the folder the renderer runs in

    // The argument vector {"nice", renderer, settings file}, in the
    // file-name encoding; the settings file between double quotes, as the
    // renderer's own option parser wants a name with blanks.
    std::vector<std::string> GetArguments() const;
    // The settings file's name can be quoted so: it holds no double quote
    // and no control character. Otherwise the render does not start.
    bool IsSettingsNameSafe() const;
    // The same as one line for messages and the standard output (never run).
    wxString GetStrCommand() const;
};

// How one render ended.
struct PovRayResult_cls {
    PovRayCommand_cls mCommand;
    bool mbStarted = false;  // the process was started
    int mStatus = 0;         // its raw wait status (exit code x 256)
    int mStartError = 0;     // errno of a failed start
    bool mbAborted = false;  // ended because the controller asked for it
    wxString mStrOutput;     // the last lines of its output

    // Started, exited normally with code 0.
    bool IsSuccess() const;
    // The message for the user when the render failed ("" on success or
    // abort), translated, with the command and the last output lines.
    wxString GetStrFailure() const;
};

class ThreadPovRay_cls : public wxThread {
public:
    // Output lines kept for the message, and their characters at most.
    static constexpr int msOutputLines = 20;
    static constexpr size_t msOutputChars = 4000;

    // A detached thread with an empty command.
    ThreadPovRay_cls();
    ~ThreadPovRay_cls() override;

    // Keeps the controller and the command, and creates the thread (a
    // thread that cannot be created ends the program after "Can't create
    // thread").
    void SetParameters(PovRayCtrl_cls* ctrl, const PovRayCommand_cls& command);

    // Runs the command (file comment); returns the raw wait status.
    ExitCode Entry() override;

    // Runs the command on the calling thread and answers how it ended; the
    // process is ended while *abort is set (null: never). The thread's
    // body; tests call it directly.
    static PovRayResult_cls RunCommand(const PovRayCommand_cls& command, const std::atomic<bool>* abort);

    // The last lines of the output as a terminal shows them (a carriage
    // return starts its line again), at most msOutputLines lines of at most
    // msOutputChars characters together, decoded as UTF-8 (a byte that is
    // not part of a character shows as U+FFFD).
    static wxString GetStrOutputTail(const std::string& output);

    PovRayCtrl_cls* mpCPovRayCtrl = nullptr;
    PovRayCommand_cls mCommand;
};
