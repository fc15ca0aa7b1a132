// The running help viewer: a child process the main window ends when it
// closes.
//
// Interim form: only the termination the main window calls. The launcher
// that starts the viewer comes with the help command.
#pragma once

class HelpLauncher_cls {
public:
    virtual ~HelpLauncher_cls() = default;
    // Ends the viewer's process.
    virtual void Terminate() {}
};
