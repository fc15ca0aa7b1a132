// Help launcher without a main window: the viewer gets the document as one
// argument and is stopped with signal 15; every failure shows one message
// and the launcher goes away; nothing is signalled before a start.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <memory>

#include <wx/utils.h>

#include "app/HelpLauncherTestSupport.h"
#include "support/TestSupport.h"

namespace {

using namespace HelpTest;

class HelpLauncher : public ::testing::Test, public HelpFixture {};

TEST_F(HelpLauncher, ViewerGetsTheDocumentAndEndsOnSignal15) {
    mFnCommand = [this](const wxString& fileName) { return WaitingViewer(fileName); };
    auto status = std::make_shared<int>(0);
    WeakLauncher launcher = new RecordingLauncher(nullptr, mStrDocument, status);
    ASSERT_TRUE(launcher->Execute());
    const long pid = launcher->GetPid();
    EXPECT_GT(pid, 0);
    EXPECT_EQ(mVStrExtensionsAsked, std::vector<wxString>{"chm"});

    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !ArgumentSeen().empty(); }));
    EXPECT_EQ(ArgumentSeen(), mStrDocument) << "one argument, nothing run by a shell";
    EXPECT_FALSE(wxFileExists("pwned"));
    ASSERT_TRUE(launcher) << "the viewer still runs";

    // A second start while it runs starts nothing.
    EXPECT_TRUE(launcher->Execute());
    EXPECT_EQ(launcher->GetPid(), pid);
    EXPECT_EQ(mVStrExtensionsAsked.size(), 1u);

    launcher->Terminate();
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return !launcher; })) << "deletes itself at the end";
    EXPECT_EQ(*status, -SIGTERM);
    EXPECT_TRUE(mBoxes.empty());
}

struct FailureCase {
    const char* name;
    bool documentExists;
    // Open command for the file name; null: no program is known.
    wxString (*command)(const wxString& fileName);
    const char* messagePart;  // the message holds it
};

class HelpLauncherFailure : public ::testing::TestWithParam<FailureCase>, public HelpFixture {};

TEST_P(HelpLauncherFailure, ShowsOneMessageAndDeletesItself) {
    const FailureCase& c = GetParam();
    if (c.command != nullptr) mFnCommand = c.command;
    const wxString document = c.documentExists ? mStrDocument : mStrDir + "/missing.chm";
    WeakLauncher launcher = new HelpLauncher_cls(nullptr, document);
    EXPECT_FALSE(launcher->Execute());
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes[0].mStrCaption, "Help");
    EXPECT_EQ(mBoxes[0].mpParent, nullptr);
    const wxString part = wxString(c.messagePart).empty() ? document : wxString(c.messagePart);
    EXPECT_NE(mBoxes[0].mStrMessage.Find(part), wxNOT_FOUND) << mBoxes[0].mStrMessage;
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return !launcher; }));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpLauncherFailure,
    ::testing::Values(
        FailureCase{"MissingDocument", false, nullptr, ""},
        FailureCase{"NoProgramForTheFileType", true, nullptr, "*.chm"},
        FailureCase{"ViewerNotInstalled", true,
                    [](const wxString& f) { return "kestrune-no-such-viewer " + f; },
                    "kestrune-no-such-viewer"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A fresh machine: the desktop associates no program with the type, and the
// viewer the set-up installs ("xchm", here a stand-in on PATH) is started
// with the document as its one argument.
TEST_F(HelpLauncher, WithoutADesktopAssociationTheInstalledViewerOpensTheDocument) {
    ASSERT_FALSE(mVStrDefaultViewers.empty());
    EXPECT_EQ(mVStrDefaultViewers.front(), "xchm");
    const wxString bin = mStrDir + "/bin";
    ASSERT_TRUE(wxFileName::Mkdir(bin));
    const wxString stub = bin + "/xchm";
    {
        wxFFile script(stub, "w");
        ASSERT_TRUE(script.IsOpened());
        script.Write("#!/bin/sh\nprintf %s \"$1\" > '" + mStrArgsFile + "'\nexec sleep 60\n");
    }
    ASSERT_EQ(chmod(stub.fn_str(), 0755), 0);
    wxString oldPath;
    wxGetEnv("PATH", &oldPath);
    wxSetEnv("PATH", bin + ":" + oldPath);
    HelpLauncher_cls::SetKnownViewers(mVStrDefaultViewers);

    auto status = std::make_shared<int>(0);
    WeakLauncher launcher = new RecordingLauncher(nullptr, mStrDocument, status);
    const bool started = launcher->Execute();
    wxSetEnv("PATH", oldPath);
    ASSERT_TRUE(started) << (mBoxes.empty() ? wxString() : mBoxes[0].mStrMessage);
    EXPECT_TRUE(mBoxes.empty());
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return !ArgumentSeen().empty(); }));
    EXPECT_EQ(ArgumentSeen(), mStrDocument) << "one argument, nothing run by a shell";
    EXPECT_FALSE(wxFileExists("pwned"));
    ASSERT_TRUE(launcher) << "the viewer still runs";
    launcher->Terminate();
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return !launcher; }));
}

TEST_F(HelpLauncher, TerminateBeforeAStartSignalsNobody) {
    // A process id of 0 would signal this test's own process group.
    HelpLauncher_cls launcher(nullptr, mStrDocument);
    launcher.Terminate();
    EXPECT_EQ(launcher.GetPid(), 0);
}

}  // namespace
