// One renderer run: the real POV-Ray started under nice from an argument
// vector in the folder of its settings file, its output drained and its
// last lines kept, the failures a user is told about, and a run ended
// early.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "scene/PovRayTestSupport.h"
#include "scene/clsPovThread.h"

namespace {

using PovRayTest::TempDir;

// settings is a file name inside folder, and it need not exist; the failure cases rely on that.
PovRayCommand_cls Command(const TempDir& folder, const std::string& settings,
                          const wxString& renderer = PovRayTest::kPovRay) {
    PovRayCommand_cls command;
    command.mStrRenderer = renderer;
    command.mStrSettings = folder.WxFile(settings);
    command.mStrFolder = wxString::FromUTF8(folder.mPath.string().c_str());
    return command;
}

// Runs the command; a run whose renderer gave up starting its threads is
// repeated.
PovRayResult_cls RunRepeated(const PovRayCommand_cls& command) {
    PovRayResult_cls result;
    // Three tries at most. If the last one times out as well, its result is returned and the
    // caller's checks fail on it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A null abort flag means the run cannot be ended early.
        result = ThreadPovRay_cls::RunCommand(command, nullptr);
        if (!PovRayTest::IsThreadStartupTimeout(result.mStrOutput.ToStdString())) break;
    }
    return result;
}

int ExitCode(const PovRayResult_cls& result) {
    // -1 stands for a run that did not exit by itself, for example one ended by a signal. Real
    // exit codes lie between 0 and 255, so the two cannot be confused.
    return WIFEXITED(result.mStatus) ? WEXITSTATUS(result.mStatus) : -1;
}

// ---------------------------------------------------------------- real runs

TEST(PovThreadTest, RendersInTheFolderOfItsSettingsFileWhateverTheNames) {
    if (!PovRayTest::Available()) GTEST_SKIP() << "no renderer";
    TempDir folder;
    // Blanks, a semicolon and a letter outside ASCII in the folder and the
    // names: the renderer takes them as they are.
    const std::filesystem::path sub = folder.mPath / "my scenes; \xc3\xa9t\xc3\xa9";
    std::filesystem::create_directory(sub);
    PovRayTest::WriteJob(sub, "first frame", PovRayTest::SphereScene());
    PovRayCommand_cls command;
    command.mStrRenderer = PovRayTest::kPovRay;
    // The path's raw bytes are converted with wxWidgets' file name conversion, so the accented
    // letters reach the command unchanged.
    command.mStrFolder = wxString(sub.c_str(), *wxConvFileName);
    command.mStrSettings = command.mStrFolder + "/first frame.ini";
    // Run from elsewhere: the relative names inside resolve in the folder.
    const PovRayResult_cls result = RunRepeated(command);
    EXPECT_TRUE(result.IsSuccess()) << result.GetStrFailure();
    EXPECT_TRUE(result.GetStrFailure().empty());
    // The picture is looked for in sub although the test runs elsewhere, so finding it shows that
    // the renderer worked in mStrFolder.
    const PovRayTest::PpmImage image(PovRayTest::ReadFile(sub / "first frame.ppm"));
    // An assertion, because the pixel checks below make sense only for a picture of the right
    // size.
    ASSERT_EQ(image.Width(), 32);
    EXPECT_GT(image.At(16, 12).Brightness(), 150) << "the lit sphere in the middle";
    EXPECT_LT(image.At(1, 1).Brightness(), 30);
    EXPECT_NE(result.mStrOutput.Find("POV-Ray finished"), wxNOT_FOUND) << result.mStrOutput;
}

TEST(PovThreadTest, FailuresNameTheStatusTheCommandAndTheRenderersMessage) {
    if (!PovRayTest::Available()) GTEST_SKIP() << "no renderer";
    TempDir folder;
    // The stray word "oops" is nothing POV-Ray knows, so parsing stops there and the message
    // quotes it.
    PovRayTest::WriteJob(folder, "bad", "camera { location <0,0,-3> look_at 0 }\nsphere { 0, 1 oops }\n");
    const struct {
        const char* mName;
        PovRayCommand_cls mCommand;
        bool mStarted;
        int mExitCode;
        std::vector<wxString> mMessage;
    } cases[] = {
        {"a parse error", Command(folder, "bad.ini"), true, 1,
         {"exit status 1", "Parse Error", "'oops'", "nice " + wxString(PovRayTest::kPovRay)}},
        {"no renderer", Command(folder, "bad.ini", "/no/such/povray"), true, 127,
         {"exit status 127", "/no/such/povray"}},
        {"no settings file", Command(folder, "missing.ini"), true, 1, {"exit status 1", "missing.ini"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        const PovRayResult_cls result = RunRepeated(c.mCommand);
        EXPECT_EQ(result.mbStarted, c.mStarted);
        EXPECT_EQ(ExitCode(result), c.mExitCode);
        EXPECT_FALSE(result.IsSuccess());
        const wxString message = result.GetStrFailure();
        // Only parts are searched for, since the rest of the message is the renderer's own text.
        for (const wxString& part : c.mMessage) EXPECT_NE(message.Find(part), wxNOT_FOUND) << part << "\n" << message;
    }
}

TEST(PovThreadTest, ARunThatCannotStartSaysWhy) {
    TempDir folder;
    // None of these runs gets as far as a process: the folder cannot be entered, or the settings
    // name cannot be passed on. The name travels in double quotes, so a quote inside would end it
    // too soon.
    const struct {
        const char* mName;
        wxString mFolder;
        wxString mSettings;
        const char* mMessage;
    } cases[] = {
        {"no folder", folder.WxFile("gone"), folder.WxFile("gone/a.ini"), "gone"},
        {"a quote in the name", folder.WxFile(""), folder.WxFile("a\"b.ini"), "double quote"},
        {"a line feed in the name", folder.WxFile(""), folder.WxFile("a\nb.ini"), "control character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        PovRayCommand_cls command;
        // A program that exists, so the renderer cannot be the reason for the failure.
        command.mStrRenderer = "/bin/true";
        command.mStrFolder = c.mFolder;
        command.mStrSettings = c.mSettings;
        const PovRayResult_cls result = ThreadPovRay_cls::RunCommand(command, nullptr);
        EXPECT_FALSE(result.mbStarted);
        EXPECT_NE(result.GetStrFailure().Find(c.mMessage), wxNOT_FOUND) << result.GetStrFailure();
    }
}

// A renderer that writes far more than a pipe holds, to both streams, is
// drained and ends; the message keeps the end of what it wrote.
TEST(PovThreadTest, LongOutputIsDrainedAndItsEndKept) {
    TempDir folder;
    // The error stream alone gets 3000 lines of about 36 bytes, over 100,000 bytes, while a Linux
    // pipe holds 65,536 by default. If nobody read it, the script would block on writing and never
    // reach its exit.
    const std::string renderer = PovRayTest::WriteScript(
        folder.mPath, "noisy", "i=0; while [ $i -lt 3000 ]; do echo \"line $i of the renderer's chatter\" >&2; "
                               "echo out $i; i=$((i+1)); done\necho 'last words' >&2\nexit 3\n");
    const PovRayCommand_cls command = Command(folder, "any.ini", renderer);
    // Runs on another thread, so that the wait below can give up on a child that hangs.
    auto run = std::async(std::launch::async, [&] { return ThreadPovRay_cls::RunCommand(command, nullptr); });
    ASSERT_EQ(run.wait_for(std::chrono::milliseconds(TestSupport::kWaitMilliseconds)), std::future_status::ready)
        << "a full pipe stopped the child";
    const PovRayResult_cls result = run.get();
    EXPECT_EQ(ExitCode(result), 3);
    EXPECT_TRUE(result.mStrOutput.EndsWith("last words")) << result.mStrOutput;
    EXPECT_LE(result.mStrOutput.length(), ThreadPovRay_cls::msOutputChars);
}

TEST(PovThreadTest, TheAbortFlagEndsTheRendererWithoutAFailure) {
    if (!PovRayTest::Available()) GTEST_SKIP() << "no renderer";
    TempDir folder;
    PovRayTest::WriteJob(folder, "slow", PovRayTest::SlowScene(), 1600, 1200);
    // Declared before run, whose task refers to it: the future from std::async waits for its task
    // when destroyed, and locals are destroyed in reverse order.
    std::atomic<bool> abort{false};
    const PovRayCommand_cls command = Command(folder, "slow.ini");
    auto run = std::async(std::launch::async, [&] { return ThreadPovRay_cls::RunCommand(command, &abort); });
    // Here the timeout is the wanted result: the renderer must still be busy, or the abort would
    // meet a finished run.
    EXPECT_EQ(run.wait_for(std::chrono::milliseconds(1500)), std::future_status::timeout) << "still rendering";
    abort = true;
    // Asserted before get(), which would block without limit if the abort did not work.
    ASSERT_EQ(run.wait_for(std::chrono::milliseconds(TestSupport::kWaitMilliseconds)), std::future_status::ready);
    const PovRayResult_cls result = run.get();
    EXPECT_TRUE(result.mbAborted);
    EXPECT_FALSE(result.IsSuccess());
    // An aborted run is neither a success nor a failure with a message, so a caller has to look at
    // mbAborted to tell it apart.
    EXPECT_TRUE(result.GetStrFailure().empty()) << "an abort is no failure to report";
}

// ---------------------------------------------------------------- output tail

TEST(PovThreadTest, TheTailIsTheLastLinesDecoded) {
    std::string many;
    for (int i = 0; i < 30; ++i) many += "line " + std::to_string(i) + "\r\n";
    // Two such lines do not fit the limit together, but one of them and "end" do (3000 + 1 + 3 =
    // 3004). The earlier line is dropped whole instead of being cut.
    const std::string longLine(3000, 'x');
    // A carriage return inside a line starts it over, as on a terminal, so only "Rendered 2 of 9"
    // remains. Decoding replaces each bad byte singly: the four bytes f4 90 80 80 become four
    // replacement characters.
    const struct {
        const char* mName;
        std::string mOutput;
        wxString mTail;
    } cases[] = {
        {"nothing", "", ""},
        {"the last twenty lines", many + "\n\n", [] {
             wxString t;
             for (int i = 10; i < 30; ++i) t << (i > 10 ? "\n" : "") << "line " << i;
             return t;
         }()},
        {"progress overwritten in place", "Rendered 1 of 9\rRendered 2 of 9\r\nFatal error\n",
         "Rendered 2 of 9\nFatal error"},
        {"UTF-8", "caf\xc3\xa9\n", wxString::FromUTF8("caf\xc3\xa9")},
        // Bytes that are not UTF-8 show as the replacement character; the
        // rest of the text stays (no Latin-1 reading of the whole output).
        {"a byte that is not UTF-8", "caf\xe9 \xc3\xa9\n", wxString::FromUTF8("caf\xef\xbf\xbd \xc3\xa9")},
        {"a code point above U+10FFFF", "x\xf4\x90\x80\x80y\n",
         wxString::FromUTF8("x\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbdy")},
        {"whole lines within the limit", "first\n" + longLine + "\n" + longLine + "\nend\n",
         wxString(longLine) + "\nend"},
    };
    for (const auto& c : cases) EXPECT_EQ(ThreadPovRay_cls::GetStrOutputTail(c.mOutput), c.mTail) << c.mName;
    // Here no whole line fits, so the 9000 characters are cut to exactly the limit rather than
    // dropped.
    EXPECT_EQ(ThreadPovRay_cls::GetStrOutputTail(std::string(9000, 'y')).length(), ThreadPovRay_cls::msOutputChars)
        << "one line longer than the limit keeps its end";
}

TEST(PovThreadTest, TheArgumentsAreNiceTheRendererAndTheQuotedSettingsFile) {
    PovRayCommand_cls command;
    command.mStrRenderer = "/opt/pov ray/povray";
    command.mStrSettings = wxString::FromUTF8("/w/sc\xc3\xa8ne 1.ini");
    // Each element reaches the program as one argument, so the blank in the renderer's path needs
    // no quoting. The quotes round the settings file are part of the argument itself, meant for
    // the renderer, and the name is passed as UTF-8.
    const std::vector<std::string> expected = {"nice", "/opt/pov ray/povray", "\"/w/sc\xc3\xa8ne 1.ini\""};
    EXPECT_EQ(command.GetArguments(), expected);
}

}  // namespace
