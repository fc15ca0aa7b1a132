// The POV-Ray controller's renders: a snapshot rendered by the real
// renderer with the dialog's button showing it, failures shown to the user
// with the renderer's message, the render queue of an animation export
// worked off one frame at a time, and a running renderer ended when the
// controller goes (the program quits).
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>

#include "app/MsgBox.h"
#include "gui/FormTestSupport.h"
#include "gui/clsButtonEX.h"
#include "scene/PovRayTestSupport.h"
#include "scene/clsPovFormat.h"
#include "scene/clsPovRayCtrl.h"

using namespace FormTest;

namespace {

// Process ids of this process's children running the program named.
std::vector<pid_t> Children(const std::string& name) {
    // Linux only: every process has a numeric directory under /proc, and the text of its stat file
    // gives name and parent. A process may end between the listing and the read; its line then
    // comes back empty, no parenthesis is found and the entry is skipped.
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        std::getline(in, stat);
        // pid (comm) state ppid ...
        const size_t open = stat.find('('), close = stat.rfind(')');
        // The name may itself hold spaces or parentheses, so it runs from the first opening one to
        // the last closing one. Splitting at blanks would misplace the fields after such a name.
        if (open == std::string::npos || close == std::string::npos) continue;
        const std::string comm = stat.substr(open + 1, close - open - 1);
        // Four characters past the closing parenthesis skip the parenthesis, a blank, the
        // one-letter state and another blank. In "12 (povray) S 7 ..." the parenthesis is at index
        // 10, so atoi starts at index 14 and reads the parent 7.
        const int parent = std::atoi(stat.c_str() + close + 4);
        if (parent == getpid() && comm == name) found.push_back(std::stoi(pid));
    }
    return found;
}

// Signal 0 delivers nothing and only tests that the process exists. A child that has ended but was
// not waited for still exists, so false for a child means ended and reaped.
bool Alive(pid_t pid) { return kill(pid, 0) == 0; }

// Gives each test its own controller, working folder and message recorder. The tests pump the
// event loop themselves and call the controller's idle step by hand, so they decide when a queued
// frame may start.
class PovRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        mpPov = std::make_unique<PovRayCtrl_cls>(nullptr, "wxART_POVRAY");
        // Answers message boxes with OK and keeps their texts, so a failure report can be checked
        // without a window waiting for a click.
        mBoxes = std::make_unique<ScopedMsgBoxAnswerer_cls>([this](const MsgBoxRequest_cls& r) {
            mCaptions.push_back(r.mStrCaption);
            mMessages.push_back(r.mStrMessage);
            return static_cast<int>(wxID_OK);
        });
        UseRenderer(PovRayTest::kPovRay);
    }
    void TearDown() override {
        // The controller goes while the answerer is still installed, so a message raised as it
        // ends is recorded and does not open a box. The reset does nothing when a test has already
        // destroyed the controller.
        mpPov.reset();
        mBoxes.reset();
        Settle();
        UndoTest::ResetUndoList();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    // Sets settings as a file would and refreshes the dialog.
    void Read(const std::vector<wxString>& lines) {
        // The loop variable is a copy, so whatever ReadStrLine does to its argument leaves the
        // caller's list as it was.
        for (wxString line : lines) mpPov->ReadStrLine(line);
        mpPov->UpdateItems(true);
    }
    void UseRenderer(const wxString& renderer) {
        // The work path is the test's temporary folder, where WriteJob puts the scenes and Image()
        // looks for the results.
        Read({"PathPovRay=" + renderer, "PathPovWork=" + Folder()});
    }
    wxString Folder() const { return wxString::FromUTF8(mFolder.mPath.string().c_str()); }
    std::filesystem::path Image(const std::string& name) const { return mFolder.mPath / (name + ".ppm"); }
    PovRayGUI_cls& Dialog() { return *mpPov->mpCPovRayGUI.get(); }

    // Pumps events, with the idle step of the main window, until no render
    // runs or is pending and the last end has reached the dialog.
    bool PumpUntilRendered() {
        // A finished thread is not enough, because its end reaches the dialog through an event.
        // The condition therefore also wants no pending events and the snapshot button back at its
        // resting label.
        return TestSupport::PumpUntil([this] {
            // This call is what moves the queue on here: without it a waiting frame would not
            // start and mbRenderingAnim would stay set until the wait gave up.
            mpPov->ProcessRenderPovAnim();
            return mpPov->mNumRenderThreads == 0 && !mpPov->mbRenderingAnim && !wxTheApp->HasPendingEvents() &&
                   Dialog().mpCButtonRenderSnap->GetLabel() == "RenderSnap";
        });
    }
    // Whether a message told that the renderer gave up starting its threads
    // (a loaded machine): the step is then repeated.
    bool ThreadStartupTimedOut() const {
        for (const wxString& m : mMessages)
            if (PovRayTest::IsThreadStartupTimeout(m.ToStdString())) return true;
        return false;
    }
    // Both lists are emptied together because a caption and its message share an index.
    void ClearMessages() {
        mCaptions.clear();
        mMessages.clear();
    }

    // An animation export of Ninit 5 whose frames 5 to 5 + n - 1 were
    // written with these scenes (null: not written), then ended.
    void ExportAnimation(const std::vector<const char*>& scenes) {
        // Takes at most five scenes, since the name is built as "frame0" plus the number. Scenes 0
        // to 4 give frame05 to frame09, but a sixth would be written as frame010 while the pattern
        // frame%02d names it frame10.
        Read({"PovRenderAnimNinit=5", "FilePovAnim=frame%02d"});
        // A failed ASSERT leaves only this helper, not the calling test, so the callers check the
        // queue or the outcome themselves.
        ASSERT_TRUE(mpPov->StartExportPovAnim(1));
        for (size_t i = 0; i < scenes.size(); ++i) {
            if (scenes[i] != nullptr) PovRayTest::WriteJob(mFolder, "frame0" + std::to_string(5 + i), scenes[i]);
            // Counts on for an unwritten frame too, so the scenes after a null keep their own
            // numbers.
            mpPov->IncrementAnim();
        }
        mpPov->AbortExportPovAnim();
    }

    // Declared before the controller and so destroyed after it: the folder outlives whatever still
    // uses its files.
    PovRayTest::TempDir mFolder;
    std::unique_ptr<PovRayCtrl_cls> mpPov;
    // Its lambda fills the two lists below, which are destroyed before it as members. TearDown
    // therefore resets it while they still exist.
    std::unique_ptr<ScopedMsgBoxAnswerer_cls> mBoxes;
    std::vector<wxString> mCaptions;
    std::vector<wxString> mMessages;
};

// ---------------------------------------------------------------- snapshot

TEST_F(PovRenderTest, ASnapshotRenderShowsOnItsButtonAndWritesTheImage) {
    if (!PovRayTest::Available()) GTEST_SKIP() << "no renderer";
    PovRayTest::WriteJob(mFolder, "povsnap0000", PovRayTest::SphereScene());
    wxButtonEX* button = Dialog().mpCButtonRenderSnap;
    // Only a thread startup timeout leads to another attempt, three at most. Any other outcome
    // leaves the loop at once and is judged by the checks below, so a real failure is not retried
    // away.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ClearMessages();
        ASSERT_TRUE(mpPov->RenderByPovSnap(0));
        // Checked before any event is pumped: the busy flag and the red button must be set by the
        // call itself, not by a later event.
        EXPECT_FALSE(mpPov->mbPovRayIdle);
        EXPECT_EQ(button->GetLabel(), "Rendering..");
        EXPECT_EQ(button->GetBackgroundColour(), wxColour("RED"));
        EXPECT_EQ(button->GetForegroundColour(), wxColour("WHITE"));
        EXPECT_FALSE(mpPov->RenderByPovSnap(0)) << "one render at a time";
        ASSERT_TRUE(PumpUntilRendered());
        if (!ThreadStartupTimedOut()) break;
    }
    EXPECT_TRUE(mpPov->mbPovRayIdle);
    EXPECT_NE(button->GetBackgroundColour(), wxColour("RED"));
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(mMessages.empty()) << mMessages.front();
    const PovRayTest::PpmImage image(PovRayTest::ReadFile(Image("povsnap0000")));
    ASSERT_EQ(image.Width(), 32);
    // Column 16 is the middle of the 32 pixels, where the sphere has to be bright.
    EXPECT_GT(image.At(16, 12).Brightness(), 150);
}

TEST_F(PovRenderTest, AFailedRenderShowsItsStatusAndTheRenderersMessage) {
    if (!PovRayTest::Available()) GTEST_SKIP() << "no renderer";
    PovRayTest::WriteJob(mFolder, "povsnap0000", "camera { location <0,0,-3> look_at 0 }\nsphere { 0, 1 oops }\n");
    // Each case lists fragments the message must contain, not its full wording. Status 127 is the
    // shell's usual code for a command it could not find.
    const struct {
        const char* mName;
        wxString mRenderer;
        std::vector<wxString> mMessage;
    } cases[] = {
        {"an error in the scene", PovRayTest::kPovRay, {"exit status 1", "Parse Error", "povsnap0000.ini"}},
        {"no renderer at the path", "/no/such/povray", {"exit status 127", "/no/such/povray"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        UseRenderer(c.mRenderer);
        for (int attempt = 0; attempt < 3; ++attempt) {
            ClearMessages();
            ASSERT_TRUE(mpPov->RenderByPovSnap(0));
            ASSERT_TRUE(PumpUntilRendered());
            // The render may count as finished before its message has been shown, so the test goes
            // on pumping until one arrives.
            ASSERT_TRUE(TestSupport::PumpUntil([this] { return !mMessages.empty(); }));
            if (!ThreadStartupTimedOut()) break;
        }
        // Exactly one message, and as an ASSERT it also guards the uses of index 0 below.
        ASSERT_EQ(mMessages.size(), 1u);
        EXPECT_EQ(mCaptions[0], "Pov-Ray Render");
        for (const wxString& part : c.mMessage)
            EXPECT_NE(mMessages[0].Find(part), wxNOT_FOUND) << part << "\n" << mMessages[0];
    }
}

// ---------------------------------------------------------------- animation

TEST_F(PovRenderTest, AnimationFramesRenderOneAfterTheOther) {
    if (!PovRayTest::Available()) GTEST_SKIP() << "no renderer";
    for (int attempt = 0; attempt < 3; ++attempt) {
        ClearMessages();
        ExportAnimation({PovRayTest::SphereScene(), PovRayTest::SphereScene(), PovRayTest::SphereScene()});
        ASSERT_EQ(mpPov->mVCommands.size(), 3u);
        // The first frame number is 5, so queue index 0 is frame05 and index 2 is frame07.
        EXPECT_EQ(mpPov->mVCommands[0].mStrSettings, Folder() + "/frame05.ini");
        EXPECT_EQ(mpPov->mVCommands[2].mStrSettings, Folder() + "/frame07.ini");
        EXPECT_EQ(mpPov->mVCommands[0].mStrFolder, Folder());
        EXPECT_EQ(mpPov->mAnimCounter, 0) << "the position in the queue";
        EXPECT_EQ(Dialog().mpCButtonRenderAnim->GetLabel(), "Abort");
        // Each idle step starts at most one render, and only while none runs.
        int started = 0;
        // The idle step runs inside the wait condition, which samples the flag and the counter
        // before the call because the call changes both. The counter goes 0, 1, 2, 3;
        // mbRenderingAnim stays true after the first two starts and is false after the third,
        // while that render still runs.
        ASSERT_TRUE(TestSupport::PumpUntil([&] {
            const bool idle = mpPov->mbPovRayIdle;
            const int before = mpPov->mAnimCounter;
            mpPov->ProcessRenderPovAnim();
            if (mpPov->mAnimCounter != before) {
                EXPECT_TRUE(idle) << "a render started while another ran";
                EXPECT_EQ(mpPov->mAnimCounter, before + 1);
                ++started;
                EXPECT_EQ(mpPov->mbRenderingAnim, started < 3) << "the flags are cleared when the last starts";
            }
            return started == 3 && mpPov->mNumRenderThreads == 0;
        }));
        ASSERT_TRUE(PumpUntilRendered());
        if (!ThreadStartupTimedOut()) break;
    }
    EXPECT_TRUE(mMessages.empty()) << mMessages.front();
    EXPECT_EQ(Dialog().mpCButtonRenderAnim->GetLabel(), "RenderAnim");
    for (const char* name : {"frame05", "frame06", "frame07"})
        EXPECT_EQ(PovRayTest::PpmImage(PovRayTest::ReadFile(Image(name))).Width(), 32) << name;
    // Equal times are accepted, since two quick renders can fall into the same tick of the file
    // clock.
    EXPECT_LE(std::filesystem::last_write_time(Image("frame05")), std::filesystem::last_write_time(Image("frame06")));
    EXPECT_LE(std::filesystem::last_write_time(Image("frame06")), std::filesystem::last_write_time(Image("frame07")));
}

TEST_F(PovRenderTest, OnlyTheFramesTheExportWroteAreQueued) {
    // Five frames are counted and two survive. Frame06 lacks its scene, frame07 has an empty one
    // and the files of frame08 are older than the export; frame05 and frame09 stay, in that order.
    Read({"PovRenderAnimNinit=5", "FilePovAnim=frame%02d"});
    ASSERT_TRUE(mpPov->StartExportPovAnim(1));
    PovRayTest::WriteJob(mFolder, "frame05", PovRayTest::SphereScene());
    PovRayTest::WriteJob(mFolder, "frame06", PovRayTest::SphereScene());
    std::filesystem::remove(mFolder.mPath / "frame06.pov");  // its scene failed
    PovRayTest::WriteJob(mFolder, "frame07", "");              // written empty
    PovRayTest::WriteJob(mFolder, "frame08", PovRayTest::SphereScene());
    // Both files are set back an hour, well before the export began, so they look like leftovers
    // although they are complete.
    for (const char* ext : {".ini", ".pov"})  // left from an earlier export
        std::filesystem::last_write_time(mFolder.mPath / ("frame08" + std::string(ext)),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    PovRayTest::WriteJob(mFolder, "frame09", PovRayTest::SphereScene());
    for (int i = 0; i < 5; ++i) mpPov->IncrementAnim();
    mpPov->AbortExportPovAnim();
    ASSERT_EQ(mpPov->mVCommands.size(), 2u);
    EXPECT_EQ(mpPov->mVCommands[0].mStrSettings, Folder() + "/frame05.ini");
    EXPECT_EQ(mpPov->mVCommands[1].mStrSettings, Folder() + "/frame09.ini");

    // Stopped before anything started.
    EXPECT_FALSE(mpPov->StartExportPovAnim(1));
    EXPECT_FALSE(mpPov->mbRenderingAnim);
    // With the queue stopped by the second StartExportPovAnim, which returned false, the idle step
    // has nothing to start.
    mpPov->ProcessRenderPovAnim();
    EXPECT_TRUE(mpPov->mbPovRayIdle) << "nothing was rendered";
}

TEST_F(PovRenderTest, AFailedFrameStopsTheQueueWithOneMessage) {
    if (!PovRayTest::Available()) GTEST_SKIP() << "no renderer";
    for (int attempt = 0; attempt < 3; ++attempt) {
        ClearMessages();
        // Only the first scene is broken. The two after it would render, so a missing frame06
        // shows that the queue stopped.
        ExportAnimation({"sphere { oops }\n", PovRayTest::SphereScene(), PovRayTest::SphereScene()});
        ASSERT_TRUE(PumpUntilRendered());
        ASSERT_TRUE(TestSupport::PumpUntil([this] { return !mMessages.empty(); }));
        if (!ThreadStartupTimedOut()) break;
    }
    // Gives a queue that wrongly survived the chance to start another frame or show a second
    // message before the counts are checked.
    TestSupport::PumpEvents(200);
    mpPov->ProcessRenderPovAnim();
    ASSERT_EQ(mMessages.size(), 1u);
    EXPECT_NE(mMessages[0].Find("frame05.ini"), wxNOT_FOUND) << mMessages[0];
    EXPECT_FALSE(std::filesystem::exists(Image("frame06"))) << "no frame after the failed one";
    EXPECT_TRUE(mpPov->mbPovRayIdle);
}

TEST_F(PovRenderTest, StopsWhileTheQueueIsWorkedOff) {
    // A renderer that takes a moment and writes nothing.
    UseRenderer(PovRayTest::WriteScript(mFolder.mPath, "renderer", "exec sleep 0.5\n"));
    // The script does not read the scenes, so any text will do, but it must not be empty: a frame
    // with an empty scene is not queued.
    ExportAnimation({"a", "b", "c"});
    mpPov->ProcessRenderPovAnim();
    ASSERT_FALSE(mpPov->mbPovRayIdle);
    // One frame has been handed out and two still wait, the state in which the two ways of
    // stopping differ.
    ASSERT_EQ(mpPov->mAnimCounter, 1);
    // Playing stopped for another reason: the queue stays as it is.
    mpPov->AbortExportPovAnim();
    EXPECT_EQ(mpPov->mVCommands.size(), 3u);
    EXPECT_EQ(mpPov->mAnimCounter, 1);
    EXPECT_TRUE(mpPov->mbRenderingAnim);
    // The animation command again: the queue stops, the running render
    // completes and nothing else starts.
    EXPECT_FALSE(mpPov->StartExportPovAnim(1));
    EXPECT_FALSE(mpPov->mbRenderingAnim);
    EXPECT_FALSE(mpPov->mbPovRayIdle) << "the started render runs on";
    ASSERT_TRUE(PumpUntilRendered());
    mpPov->ProcessRenderPovAnim();
    EXPECT_TRUE(mpPov->mbPovRayIdle);
    EXPECT_TRUE(mMessages.empty());
}

// ---------------------------------------------------------------- quitting

TEST_F(PovRenderTest, TheControllerEndsARunningRendererWhenItGoes) {
    // Ignoring TERM is inherited by the sleep the script starts, so signal 15 ends neither and the
    // loop runs until the shell is killed.
    const std::string stubborn =
        PovRayTest::WriteScript(mFolder.mPath, "stubborn", "trap '' TERM\nwhile :; do sleep 1; done\n");
    // Large and slow, so that the real renderer is still at work when the controller is destroyed.
    PovRayTest::WriteJob(mFolder, "povsnap0000", PovRayTest::SlowScene(), 1600, 1200);
    const struct {
        const char* mName;
        wxString mRenderer;
        std::string mProcess;
    } cases[] = {
        {"POV-Ray ends on signal 15", PovRayTest::kPovRay, "povray"},
        {"a renderer that ignores it is killed", wxString::FromUTF8(stubborn.c_str()), "stubborn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // Skips this case alone, where GTEST_SKIP would also drop the script case, which needs no
        // POV-Ray.
        if (c.mProcess == "povray" && !PovRayTest::Available()) continue;
        // The previous case destroyed the controller, so the next one needs a new one.
        if (!mpPov) mpPov = std::make_unique<PovRayCtrl_cls>(nullptr, "wxART_POVRAY");
        UseRenderer(c.mRenderer);
        ASSERT_TRUE(mpPov->RenderByPovSnap(0));
        std::vector<pid_t> running;
        // The ids are kept from here because the check after the reset needs them. The name
        // matches only once the child runs the renderer's program, so the wait also covers its
        // start.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return !(running = Children(c.mProcess)).empty(); }));
        // The script needs a moment to reach its trap line; a TERM before that would end it like
        // any other process and the kill would go untested.
        TestSupport::PumpEvents(300);
        const auto start = std::chrono::steady_clock::now();
        mpPov.reset();
        // The destructor has to end the renderer within a bound, so a process that ignores the
        // first signal must not hold up quitting.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        for (pid_t pid : running) EXPECT_FALSE(Alive(pid)) << "the renderer was ended and reaped";
        Settle();
        EXPECT_TRUE(mMessages.empty()) << "ending it is no failure";
    }
}

}  // namespace
