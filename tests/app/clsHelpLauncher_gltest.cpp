// Help launcher with the main window: the window's pointer to the running
// launcher is cleared when the viewer ends or the start fails, and the close
// box stops a running viewer with signal 15.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include "app/HelpLauncherTestSupport.h"
#include "app/MainWindowTestSupport.h"

namespace {

using namespace HelpTest;

class HelpWithMainWindow : public MainWindowTest, public HelpFixture {};

TEST_F(HelpWithMainWindow, ViewerEndClearsTheWindowsPointer) {
    mFnCommand = [](const wxString& fileName) { return "/bin/sh -c 'exit 0' " + fileName; };
    WeakLauncher launcher = new HelpLauncher_cls(mpFrame, mStrDocument);
    mpFrame->mpCHelpLauncher = launcher.get();
    ASSERT_TRUE(launcher->Execute());
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return mpFrame->mpCHelpLauncher == nullptr; }));
    EXPECT_FALSE(launcher);
    EXPECT_TRUE(mBoxes.empty());
}

TEST_F(HelpWithMainWindow, FailedStartDetachesAtOnceSoHelpCanTryAgain) {
    // The desktop knows no program for the file type.
    WeakLauncher launcher = new HelpLauncher_cls(mpFrame, mStrDocument);
    mpFrame->mpCHelpLauncher = launcher.get();
    EXPECT_FALSE(mpFrame->mpCHelpLauncher->Execute());
    EXPECT_EQ(mpFrame->mpCHelpLauncher, nullptr);
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes[0].mpParent, mpFrame);
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return !launcher; }));
}

TEST_F(HelpWithMainWindow, CloseBoxSendsSignal15ToTheRunningViewer) {
    mFnCommand = [this](const wxString& fileName) { return WaitingViewer(fileName); };
    auto status = std::make_shared<int>(0);
    WeakLauncher launcher = new RecordingLauncher(mpFrame, mStrDocument, status);
    mpFrame->mpCHelpLauncher = launcher.get();
    ASSERT_TRUE(launcher->Execute());
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !ArgumentSeen().empty(); }));

    mpFrame->Close();
    // Window and viewer end in either order; the launcher outlives the
    // window and must not touch it afterwards.
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return !mWeakFrame && !launcher; }));
    EXPECT_EQ(*status, -SIGTERM);
}

}  // namespace
