// The main window while the HDF5 checker runs: the window keeps painting,
// with a busy cursor and a status-bar note that go away afterwards; a
// checker that cannot start is said once in a box and the file still opens.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <wx/statusbr.h>
#include <wx/utils.h>

#include "app/MainWindowTestSupport.h"
#include "app/MsgBox.h"
#include "data/HDF5TestFiles.h"
#include "data/clsDataLoader.h"
#include "data/clsHDF5Checker.h"
#include "support/TempDir.h"

namespace {

// Runs the HDF5 check inside a live main window, with the checker program swapped through a static
// path for a slow script or a name that does not exist. Each test writes small valid files into
// its own temporary folder, starts a check, then judges what the window showed: status-bar paints
// in one test, message boxes in the other.
class CheckerWindow : public MainWindowTest {
protected:
    void TearDown() override {
        // The path is static and would outlive the fixture, so a test's script must not stay set
        // for the next one.
        HDF5Checker_cls::SetProgramPath("");
        MainWindowTest::TearDown();
    }
    std::string GoodFile(const std::string& name) {
        const std::string path = mDir.File(name);
        // Number(2) agrees with xyz: six values make two rows of three.
        HDF5Test::Write(path, {{"s0", {HDF5Test::Time(0), HDF5Test::Number(2)},
                                {HDF5Test::Three("xyz", {0, 0, 0, 1, 1, 1})}}});
        return path;
    }
    TestSupport::TempDir mDir;
};

TEST_F(CheckerWindow, TheWindowPaintsWithABusyCursorAndANoteWhileTheCheckRuns) {
    const std::string script = mDir.File("slow.sh");
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is run.
    std::ofstream(script) << "#!/bin/sh\nsleep 0.6\nexit 0\n";
    ::chmod(script.c_str(), 0755);
    HDF5Checker_cls::SetProgramPath(wxString::FromUTF8(script.c_str()));
    const wxString path = wxString::FromUTF8(GoodFile("g.h5").c_str());

    wxStatusBar* bar = mpFrame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    struct Seen {
        wxString text;
        bool busy;
    };
    // Shared with the handler, which lives as long as the bar.
    auto seen = std::make_shared<std::vector<Seen>>();
    bar->Bind(wxEVT_PAINT, [seen, bar](wxPaintEvent& event) {
        seen->push_back({bar->GetStatusText(3), wxIsBusy()});
        // Without Skip the bar's own paint handling would not run.
        event.Skip();
    });
    const std::vector<Seen>& paints = *seen;
    EXPECT_TRUE(HDF5Checker_cls::EnsureChecked(path, nullptr));
    bool noted = false;
    // One paint must show the busy cursor, the note and the path together.
    for (const Seen& s : paints) noted = noted || (s.busy && s.text.Contains("Checking HDF5 file") && s.text.Contains(path));
    EXPECT_TRUE(noted) << "paints during the check: " << paints.size();
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(bar->GetStatusText(3), "");
}

TEST_F(CheckerWindow, ACheckerThatCannotStartIsSaidOnceAndFilesStillOpen) {
    std::vector<wxString> boxes;
    ScopedMsgBoxAnswerer_cls answerer([&](const MsgBoxRequest_cls& box) {
        boxes.push_back(box.mStrMessage);
        return wxID_OK;
    });
    HDF5Checker_cls::SetProgramPath(mDir.WxFile("no-checker"));
    DataLoader_cls* loader = mpMain->mpCDataLoader;
    // Two different files, yet one box is expected in total.
    for (const char* name : {"a.h5", "b.h5"})
        EXPECT_TRUE(loader->CheckDataHDF5(wxString::FromUTF8(GoodFile(name).c_str()))) << name;
    // Lets a box still queued as an event arrive before the count.
    TestSupport::PumpEvents(50);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Contains("cannot be started")) << boxes[0];
}

}  // namespace
