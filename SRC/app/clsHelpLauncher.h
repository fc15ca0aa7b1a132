// clsHelpLauncher.h -- the help viewer started from the Help menu.
//
// HelpLauncher_cls opens the help document with the program the desktop
// associates with its file type ("chm") and watches that program as a child
// process. The main window keeps a pointer to the running launcher in its
// member mpCHelpLauncher; the launcher clears that pointer and deletes itself
// when the viewer ends. The main window's close box calls Terminate(), which
// sends signal 15 to the viewer.
//
// Usage (the Help command):
//     if (mpCHelpLauncher == nullptr) {
//         mpCHelpLauncher = new HelpLauncher_cls(this, "Resource/HELP/Kestrune3.chm");
//         mpCHelpLauncher->Execute();
//     }
//
// When the desktop's file-type database knows no program for the type (a
// fresh machine without a desktop environment), the launcher looks for one
// of the known viewers of the type along PATH ("xchm", which the set-up
// installs, first) and opens the document with the first it finds.
//
// Failures (no document, no program for the file type, the program not
// installed, the start refused) are reported in a message box on the main
// window. The launcher then detaches itself at once (the main window's
// pointer becomes null, so the next Help command tries again) and deletes
// itself when control is back in the event loop: after Execute() returned
// false, the caller must not use it any more.
//
// The viewer is started with an argument vector, never through a shell: the
// open command of the file type is split into arguments first and the
// document path is put in afterwards, as one argument, whatever characters it
// holds.
//
// GUI thread only.
#pragma once

#include <functional>
#include <vector>

#include <wx/process.h>
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

class FrameMain_cls;

class HelpLauncher_cls : public wxProcess {
public:
    // Finds the desktop's open command for a file type: the extension without
    // its dot and the name of the file to open in; the command line out, with
    // that file name in it, or empty when the desktop knows no program.
    using OpenCommandFinder = std::function<wxString(const wxString& extension,
                                                     const wxString& fileName)>;

    // File type through which the viewer is found.
    static const wxString msStrHelpExtension;

    // The main window (may be null: then there is no pointer to clear and
    // messages have no parent) and the document path.
    HelpLauncher_cls(FrameMain_cls* frameMain, const wxString& path);
    ~HelpLauncher_cls() override;

    HelpLauncher_cls(const HelpLauncher_cls&) = delete;
    HelpLauncher_cls& operator=(const HelpLauncher_cls&) = delete;

    // Starts the viewer on the document; true when it runs. On false a
    // message has been shown and the launcher is on its way out (see above).
    bool Execute();

    // Sends signal 15 to the started viewer; nothing when none was started.
    virtual void Terminate();

    // Process id of the started viewer, 0 until one was started.
    long GetPid() const { return mPid; }

    // The viewer has ended: clears the main window's pointer, then deletes
    // the launcher.
    void OnTerminate(int pid, int status) override;

    // Replaces the look-up of the open command (tests); an empty function
    // brings back the desktop's file-type database. Returns the finder that
    // was set before.
    static OpenCommandFinder SetOpenCommandFinder(OpenCommandFinder finder);

    // The viewers looked for along PATH when the desktop knows no program,
    // in order (program names or full paths); the document is their one
    // argument. Returns the list that was set before (tests).
    static std::vector<wxString> SetKnownViewers(std::vector<wxString> viewers);

    // Splits an open command into an argument vector the way a POSIX shell
    // splits words (quotes and backslashes), drops a "<" argument (input
    // redirection) and puts the path into every argument in place of the
    // placeholder. When no argument held the placeholder, the path is added
    // as the last argument. An empty command gives an empty vector.
    static std::vector<wxString> SplitOpenCommand(const wxString& command,
                                                  const wxString& placeholder,
                                                  const wxString& path);

private:
    // Shows the message, detaches from the main window and schedules the
    // deletion of the launcher. Returns false.
    bool Fail(const wxString& message);
    // Clears the main window's pointer when it still points to this launcher.
    void DetachFromFrame();
    // The main window while it exists, else null.
    FrameMain_cls* GetPCFrameAlive() const;

    FrameMain_cls* mpCFrameMain;
    long mPid = 0;
    wxString mStrPath;
    // Becomes null when the main window is destroyed before the viewer ends.
    wxWeakRef<wxWindow> mWeakFrame;
    bool mbFailed = false;
};
