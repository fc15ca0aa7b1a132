// Fuzz target of project and configuration files: the whole program (the
// central controller with its main window and every component, on a
// display: run it under scripts/with-xvfb.sh) reads the input as File >
// Open Project reads a project file (the configuration file goes through
// the same reading), then gathers its project text as saving does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <wx/app.h>
#include <wx/modalhook.h>

#include "FuzzSupport.h"
#include "app/clsMain.h"

namespace {

class FuzzApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// A modal dialog nobody answers would block the run.
class RefuseModalHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

Main_cls* gpMain = nullptr;

void AbortOnAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) {
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    wxApp::SetInstance(new FuzzApp);
    int wxArgc = 1;
    char* wxArgv[] = {(*argv)[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "fuzz_project_text needs a display (run it under scripts/with-xvfb.sh)\n");
        std::exit(1);
    }
    wxTheApp->CallOnInit();
    wxSetAssertHandler(AbortOnAssert);
    wxLog::EnableLogging(false);
    static RefuseModalHook hook;
    hook.Register();
    MsgBoxAnswerer_cls::Set([](const MsgBoxRequest_cls&) { return wxID_OK; });
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    gpMain = new Main_cls();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Fuzz::WriteInput(data, size, ".kvp");
    gpMain->ReadProjectFile(wxString::FromUTF8(path.c_str()));
    gpMain->GetProjectText(true);
    // What the reading queued (refreshes, boxes) runs now.
    wxTheApp->ProcessPendingEvents();
    Fuzz::WaitForReaders();
    return 0;
}
