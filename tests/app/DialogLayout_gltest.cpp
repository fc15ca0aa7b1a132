// Every dialog and page of the program, opened as the menus open them, shows
// the whole text of its labels and controls at the toolkit's default font.
// A picture of each lands in layout-shots/ beside the test program.
#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/toplevel.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/MainWindowTestSupport.h"
#include "app/clsPreference.h"
#include "data/clsDataExporter.h"
#include "data/clsDataLoader.h"
#include "data/clsPeriodicBoundary.h"
#include "gui/LayoutChecks.h"
#include "render/clsColorCurveGUI.h"
#include "render/clsImgSequence.h"
#include "scene/clsCameraPathGUI.h"
#include "scene/clsLightSRC.h"
#include "scene/clsPovRayCtrl.h"
#include "scene/clsTexProperty.h"
#include "view/clsStereoGram.h"

namespace {

class DialogLayout : public MainWindowTest {
protected:
    // Every shown top-level window whose children are checked and pictured
    // under `name`, each page of its notebooks on its own.
    void CheckWindow(wxWindow* window, const std::string& name) {
        const wxString folder =
            wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/layout-shots";
        if (!wxDirExists(folder)) wxMkdir(folder);
        int modals = TestSupport::UnexpectedModalCount();
        LayoutChecks::ForEachPage(window, [&](const wxString& page) {
            TestSupport::PumpEvents(30);
            EXPECT_EQ(TestSupport::UnexpectedModalCount(), modals) << name << " page " << page.utf8_string();
            modals = TestSupport::UnexpectedModalCount();
            std::vector<std::string> cut;
            LayoutChecks::CollectCut(window, cut);
            wxString file = wxString::FromUTF8(name) + (page.empty() ? wxString() : "-" + page);
            file.Replace(" ", "_");
            file.Replace("/", "_");
            LayoutChecks::SaveShot(window, folder + "/" + file + ".png");
            for (const std::string& line : cut) ADD_FAILURE() << file.utf8_string() << ": " << line;
        });
    }

    // Runs `open` and checks each top-level window that it showed.
    void CheckOpened(const std::string& name, const std::function<void()>& open) {
        std::set<wxWindow*> before;
        for (wxWindow* top : wxTopLevelWindows)
            if (top->IsShown()) before.insert(top);
        const int modals = TestSupport::UnexpectedModalCount();
        open();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), modals) << name << " asked something";
        std::vector<wxWindow*> shown;
        const bool appeared = TestSupport::PumpUntil([&] {
            shown.clear();
            for (wxWindow* top : wxTopLevelWindows)
                if (top->IsShownOnScreen() && before.count(top) == 0) shown.push_back(top);
            return !shown.empty();
        });
        ASSERT_TRUE(appeared) << name << " showed no window";
        for (wxWindow* top : shown) {
            CheckWindow(top, name);
            top->Hide();
        }
        TestSupport::PumpEvents(20);
    }
};

// The play bar under the time line holds all its controls in one row, which
// needs more than the fixture's 1000 pixels: the check runs at a width a
// desktop gives the window.
TEST_F(DialogLayout, TheMainWindowAndItsPages) {
    mpFrame->SetSize(20, 20, 1280, 760);
    TestSupport::PumpUntil([&] { return mpFrame->GetSize().x == 1280; });
    CheckWindow(mpFrame, "main");
}

TEST_F(DialogLayout, EveryToolDialog) {
    const struct {
        const char* mName;
        std::function<void()> mOpen;
    } dialogs[] = {
        {"preferences", [&] { mpFrame->mpCPreference->OpenWindow(mpFrame); }},
        {"data-loader", [&] { mpMain->mpCDataLoader->OpenWindow(mpFrame); }},
        {"data-exporter", [&] { mpMain->mpCDataExporter->OpenWindow(mpFrame); }},
        {"periodic-boundary", [&] { mpMain->mpCPeriodicBoundary->OpenWindow(mpFrame); }},
        {"camera", [&] { mpMain->mpCCameraPathCtrl->OpenWindow(mpFrame); }},
        {"lights", [&] { mpMain->mpCLightSRCCtrl->OpenWindow(mpFrame); }},
        {"colour-curve", [&] { mpMain->mpCColorCurveCtrl->OpenWindow(mpFrame); }},
        {"texture", [&] { mpMain->mpCTexPropertyCtrl->OpenWindow(mpFrame); }},
        {"povray", [&] { mpMain->mpCPovRayCtrl->OpenWindow(mpFrame); }},
        {"image-sequence", [&] { mpMain->mpCImgSequence->OpenWindow(mpFrame); }},
        {"stereogram", [&] { mpMain->mpCStereoGram->OpenWindow(mpFrame); }},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.mName);
        CheckOpened(dialog.mName, dialog.mOpen);
    }
}

}  // namespace
