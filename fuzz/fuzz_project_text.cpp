// Fuzz target of project and configuration files: the whole program (the
// central controller with its main window and every component, on a
// display: run it under scripts/with-xvfb.sh) reads the input as File >
// Open Project reads a project file (the configuration file goes through
// the same reading), then gathers its project text as saving does.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/clsMain.h"

namespace {

Main_cls* gpMain = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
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
