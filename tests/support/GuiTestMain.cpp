// Entry point of the GUI and GL test programs: starts a wx application
// without its main loop, makes every assert a test failure, sends log output
// to stderr and refuses every modal dialog that a test did not expect, so no
// box can block a run under Xvfb.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/dialog.h>
#include <wx/stopwatch.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include <atomic>
#include <cstring>

#include "support/TestSupport.h"

namespace {

std::atomic<int> gUnexpectedModals{0};

class TestApp : public wxApp {
public:
    // The image handlers the program registers at start-up.
    bool OnInit() override {
        if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr)
            wxImage::AddHandler(new wxBMPHandler);
        wxImage::AddHandler(new wxPNGHandler);
        wxImage::AddHandler(new wxJPEGHandler);
        wxImage::AddHandler(new wxTIFFHandler);
        return true;
    }
};

class RefuseModalHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        ++gUnexpectedModals;
        ADD_FAILURE() << "unexpected modal dialog: "
                      << (dialog ? dialog->GetTitle().utf8_string() : std::string("?"));
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

void FailOnAssert(const wxString& file, int line, const wxString& func,
                  const wxString& cond, const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wx assert in " << func.utf8_string() << ": " << cond.utf8_string()
        << " " << msg.utf8_string();
}

bool OnlyListing(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
    return false;
}

}  // namespace

namespace TestSupport {

void PumpEvents(int milliseconds) {
    wxStopWatch watch;
    do {
        wxYield();
        if (wxTheApp) wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    } while (watch.Time() < milliseconds);
}

bool PumpUntil(const std::function<bool()>& condition, int timeoutMilliseconds) {
    wxStopWatch watch;
    while (!condition()) {
        if (watch.Time() > timeoutMilliseconds) return false;
        wxYield();
        if (wxTheApp) wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    return true;
}

int UnexpectedModalCount() { return gUnexpectedModals.load(); }

}  // namespace TestSupport

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest's discovery) needs no display.
    if (OnlyListing(argc, argv)) return RUN_ALL_TESTS();

    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "cannot start the GUI: is DISPLAY set to a running X server?\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    RefuseModalHook hook;
    hook.Register();
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    hook.Unregister();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
