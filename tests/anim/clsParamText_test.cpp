// Parameter text blocks ("-ParamGroup=") written and read back, and the
// POV-Ray expressions, which POV-Ray 3.7 parses and evaluates in a tiny scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "support/TestSupport.h"

using K = KeyFrame_cls;

// POSIX leaves it to the program to declare this variable. RunIn hands it to posix_spawn, so the
// child process sees the same environment as the test.
extern char** environ;

namespace {
// These are the numbers in the second column of a key line: L is written as 0 in kTimeRemapBlock,
// and ST is read from a 4 in ShortAndBrokenBlocks.
constexpr unsigned L = K::INTERP_LINEAR;
constexpr unsigned HA = K::INTERP_HERMITE_AUTO;
constexpr unsigned HS = K::INTERP_HERMITE_SEMIAUTO;
constexpr unsigned HM = K::INTERP_HERMITE;
constexpr unsigned ST = K::INTERP_STEP;

class ParamText : public ParamTest::Fixture {};

const wxString kTime[] = {"Time"};
// Component labels double as names in the text: a component block is found by "Parameter_"
// followed by the label, and the label ends the POV-Ray variable name.
const wxString kXYZ[] = {"x", "y", "z"};


// The keys are replaced as given, without sorting. AdjustAutoControl has to come last, because the
// slopes of automatic keys depend on the period as well: from 350 to 10 the difference is 20 with
// period 360, but -340 without one.
void SetKeys(Parameters_cls& p, std::initializer_list<K> keys, bool timeDepend = true,
             int period = 0) {
    p.mVCKeyFrame.assign(keys.begin(), keys.end());
    p.mCTimeDepend.mValue = timeDepend;
    p.SetPeriod(period);
    p.AdjustAutoControl();
}

// A key line holds position, type, value, D1 and D2. The position has nine decimals, the other
// numbers six, and the blank before each line end belongs to the format, since the tests compare
// the text exactly.
const char* kTimeRemapBlock =
    "-ParamGroup=Time Remap\n"
    "dimension=1\n"
    "Start\n"
    "Parameter_Time\n"
    "timeDepend=1\n"
    "periodic=0\n"
    "itemnum 2\n"
    "0.000000000 0 0.000000 0.000000 0.000000 \n"
    "1.000000000 0 1.000000 0.000000 0.000000 \n";
}  // namespace

// ---------------------------------------------------------------- blocks

TEST_F(ParamText, TimeRemapBlockIsNineLinesAndReadsBack) {
    ParamGroup_cls g("Time Remap", 1, kTime, 0x9006, false);
    SetKeys(g.mVCParam[0], {K(0, L, 0), K(1, L, 1)});
    EXPECT_EQ(g.Serialize(), kTimeRemapBlock);

    // The reader starts as a constant with one key, so the time dependence and the second key
    // found below can only come from the text.
    ParamGroup_cls r("Time Remap", 1, kTime, 0x9006, false);
    std::wistringstream in(wxString(kTimeRemapBlock).ToStdWstring());
    wxString line;
    // The header is read by the caller and passed on as a string; the stream then stands at the
    // line behind it, where ReadStrLine continues.
    ASSERT_TRUE(ConfReadLine(in, line));
    EXPECT_TRUE(r.ReadStrLine(in, line));
    EXPECT_EQ(r.Serialize(), kTimeRemapBlock);
    EXPECT_TRUE(r.mVCParam[0].IsTimeDependent());
}

TEST_F(ParamText, GroupRoundTripKeepsEveryField) {
    ParamGroup_cls g("Camera Translate", 3, kXYZ, 0x1006, false);
    // The slope of the first key is (-2 - 1.5) / (0.35 - 0.1) = -14. It is computed from the
    // neighbours, so the rounding to six decimals in the text does not limit its precision after
    // reading.
    SetKeys(g.mVCParam[0], {K(0.1, HA, 1.5), K(0.35, HS, -2, 0, 1.5), K(0.8, HM, 4, 2.5)});
    SetKeys(g.mVCParam[1], {K(0, ST, 7)}, false);
    SetKeys(g.mVCParam[2], {K(0, L, 350), K(1, 7, 10)}, true, 360);
    const wxString text = g.Serialize();

    // This group starts time dependent, the opposite of component y above, so reading must also be
    // able to switch the setting off.
    ParamGroup_cls r("Camera Translate", 3, kXYZ, 0x1006, true);
    std::wistringstream in(text.ToStdWstring());
    wxString line;
    ASSERT_TRUE(ConfReadLine(in, line));
    ASSERT_TRUE(r.ReadStrLine(in, line));
    EXPECT_EQ(r.Serialize(), text);
    EXPECT_EQ(r.mVCParam[2].GetPeriod(), 360);
    EXPECT_EQ(r.mVCParam[2].mVCKeyFrame[1].mType, 7u) << "unknown codes stay";
    EXPECT_DOUBLE_EQ(r.mVCParam[0].mVCKeyFrame[0].mD1, g.mVCParam[0].mVCKeyFrame[0].mD1)
        << "slopes of automatic keys recomputed";
}

TEST_F(ParamText, FolderWritesItsChildren) {
    // A group with dimension 0 has no components and therefore writes no block for itself. The
    // nested folder shows that writing descends through such groups, in the order in which
    // children were added. The children are local variables here, so a parent must not delete
    // them.
    ParamGroup_cls folder("Camera Path", 0, nullptr, 0, false);
    ParamGroup_cls a("Camera Translate", 3, kXYZ, 0x1006, false);
    ParamGroup_cls inner("Inner", 0, nullptr, 0, false);
    ParamGroup_cls b("Time Remap", 1, kTime, 0x9006, false);
    folder.AddChild(&a);
    folder.AddChild(&inner);
    inner.AddChild(&b);
    EXPECT_EQ(folder.Serialize(), a.Serialize() + b.Serialize());
    // Unlike Serialize, the expression text does not descend: the children have expressions, but
    // the folder returns none.
    EXPECT_EQ(folder.GetStrExpression(), "");
}

TEST_F(ParamText, HeaderSelectsTheGroup) {
    ParamGroup_cls g("Time Remap", 1, kTime, 0, false);
    const std::wstring block = wxString(kTimeRemapBlock).ToStdWstring();
    const std::wstring body = block.substr(block.find(L'\n') + 1);
    {
        std::wistringstream in(body);
        // The second name begins with the full group name, so comparing only a prefix would
        // wrongly accept it. After both refusals the single key from construction is still there.
        EXPECT_FALSE(g.ReadStrLine(in, "-ParamGroup=Stereogram"));
        EXPECT_FALSE(g.ReadStrLine(in, "-ParamGroup=Time Remap2"));
        EXPECT_EQ(g.mVCParam[0].GetKeyNumber(), 1) << "ignored";
    }
    {
        std::wistringstream in(body);
        // "ANY" stands for every group name, which lets a block be read into a group with another
        // title. The checked reads further down use it too.
        EXPECT_TRUE(g.ReadStrLine(in, "-ParamGroup=ANY"));
        EXPECT_EQ(g.mVCParam[0].GetKeyNumber(), 2);
    }
}

TEST_F(ParamText, CarriageReturnsAreIgnored) {
    std::string crlf;
    for (const char* c = kTimeRemapBlock; *c; ++c) {
        // Every line end becomes CR LF, including the one behind the header. The text written
        // afterwards has plain line ends again.
        if (*c == '\n') crlf += '\r';
        crlf += *c;
    }
    ParamGroup_cls g("Time Remap", 1, kTime, 0, false);
    std::wistringstream in(wxString(crlf).ToStdWstring());
    wxString line;
    ASSERT_TRUE(ConfReadLine(in, line));
    ASSERT_TRUE(g.ReadStrLine(in, line));
    EXPECT_EQ(g.Serialize(), kTimeRemapBlock);
}

TEST_F(ParamText, ShortAndBrokenBlocks) {
    // One parameter serves all the blocks below, so each accepted read must also drop the keys
    // left by the one before.
    Parameters_cls p("G Time", "Time", 0, false);
    {
        // The count is only an upper bound here: three keys are announced, one line follows, and
        // one key results.
        std::wistringstream in(L"timeDepend=1\nperiodic=0\nitemnum 3\n0.25 4 2 0 0\n");
        EXPECT_TRUE(p.ReadStrLine(in, "Parameter_Time"));
        ASSERT_EQ(p.GetKeyNumber(), 1) << "the input ends after one key line";
        EXPECT_EQ(p.mVCKeyFrame[0].mType, ST);
        EXPECT_TRUE(in.eof());
    }
    {
        // The settings come in the other order and the count is missing. The name matches despite
        // the blanks around it, and the key from the previous block is gone, so evaluation falls
        // back to 0.
        std::wistringstream in(L"periodic=90\ntimeDepend=1");
        EXPECT_TRUE(p.ReadStrLine(in, "  Parameter_Time  "));
        EXPECT_EQ(p.GetKeyNumber(), 0) << "the settings loop ends at the end of the input";
        EXPECT_EQ(p.GetPeriod(), 90);
        EXPECT_EQ(p.GetInterpolatedValue(0.5, -1, false), 0);
    }
    {
        std::wistringstream in(L"timeDepend=1\nitemnum x\n0.5 0 1 0 0\n");
        EXPECT_TRUE(p.ReadStrLine(in, "Parameter_Time"));
        EXPECT_EQ(p.GetKeyNumber(), 0) << "an unreadable count gives no keys";
    }
    {
        // Reading does not sort. Code that needs ascending positions has to call SortKey
        // afterwards.
        std::wistringstream in(L"timeDepend=1\nitemnum 3\n0.9 0 1 0 0\n0.1 0 2 0 0\n0.5 0 3 0 0\n");
        EXPECT_TRUE(p.ReadStrLine(in, "Parameter_Time"));
        EXPECT_EQ(ParamTest::Positions(p), (std::vector<double>{0.9, 0.1, 0.5})) << "file order";
    }
    // A name that does not match returns false before anything is changed, so the three keys of
    // the last block remain.
    std::wistringstream none(L"itemnum 1\n0 0 0 0 0\n");
    EXPECT_FALSE(p.ReadStrLine(none, "Parameter_X"));
    EXPECT_EQ(p.GetKeyNumber(), 3);

    // A group block without "Start" reads no component.
    ParamGroup_cls g("Time Remap", 1, kTime, 0, false);
    // The result is true because the header matched; it does not say that a component was read.
    // The component keeps its one key and stays constant.
    std::wistringstream noStart(L"dimension=1\nParameter_Time\ntimeDepend=1\nitemnum 0\n");
    EXPECT_TRUE(g.ReadStrLine(noStart, "-ParamGroup=Time Remap"));
    EXPECT_EQ(g.mVCParam[0].GetKeyNumber(), 1);
    EXPECT_FALSE(g.mVCParam[0].IsTimeDependent());
}

TEST_F(ParamText, DimensionIsLimitedToTheComponents) {
    ParamGroup_cls g("G", 1, kTime, 0, false);
    // The text announces five components for a group that has one. The excess is cut off, and the
    // stream is left at the next line for whoever reads on.
    std::wistringstream in(
        L"dimension=5\nStart\nParameter_Time\ntimeDepend=1\nperiodic=0\nitemnum 1\n0.5 0 3 0 0\n"
        L"Parameter_Other\n");
    ASSERT_TRUE(g.ReadStrLine(in, "-ParamGroup=G"));
    EXPECT_EQ(g.GetDimension(), 1);
    EXPECT_EQ(g.mVCParam[0].GetKeyNumber(), 1);
    wxString rest;
    ASSERT_TRUE(ConfReadLine(in, rest));
    EXPECT_EQ(rest, "Parameter_Other") << "only one block was read";

    ParamGroup_cls three("G", 3, kXYZ, 0, false);
    // Here the text has fewer components than the group. An explicit count of 0 empties x, while y
    // keeps the key it was constructed with.
    std::wistringstream two(L"dimension=1\nStart\nParameter_x\ntimeDepend=1\nitemnum 0\n");
    ASSERT_TRUE(three.ReadStrLine(two, "-ParamGroup=G"));
    EXPECT_EQ(three.mVCParam[0].GetKeyNumber(), 0);
    EXPECT_EQ(three.mVCParam[1].GetKeyNumber(), 1) << "the others keep their keys";
}

// ---------------------------------------------------------------- POV-Ray text

TEST_F(ParamText, PovExpressions) {
    Parameters_cls p("Translate X", "X", 0, true);
    // The expression uses t0 as its time, which the scene must declare beforehand. With a key at 0
    // and one at 1 there is no branch for times outside the keys.
    SetKeys(p, {K(0, L, 0), K(1, L, 10)});
    EXPECT_EQ(p.GetStrExpression("Translate_X"),
              "#if (t0 <= 1)\n"
              "\t#declare rate = (t0 - 0)/1;\n"
              "\t#declare Translate_X = 0+ rate * 10;\n"
              "#end\n");

    // The first key lies after 0 and the last before 1, so a branch holding the first value and an
    // #else holding the last are added. The step segment declares rate as well, but its value does
    // not use it.
    SetKeys(p, {K(0.25, ST, 2), K(0.75, L, 4)});
    EXPECT_EQ(p.GetStrExpression("V"),
              "#if (t0 <= 0.25)\n"
              "\t#declare V = 2;\n"
              "#elseif (t0 <= 0.75)\n"
              "\t#declare rate = (t0 - 0.25)/0.5;\n"
              "\t#declare V = 2;\n"
              "#else\n"
              "\t#declare V = 4;\n"
              "#end\n");

    // A constant takes the value of its first key, here 3, whatever keys follow. A single key
    // gives its own value, and an empty list gives 0.
    SetKeys(p, {K(0, L, 3), K(0.5, L, 4)}, false);
    EXPECT_EQ(p.GetStrExpression("V"), "#declare V = 3;\n");
    SetKeys(p, {K(0.5, HA, 6)});
    EXPECT_EQ(p.GetStrExpression("V"), "#declare V = 6;\n");
    SetKeys(p, {});
    EXPECT_EQ(p.GetStrExpression("V"), "#declare V = 0;\n");

    // The value 10 is replaced by its nearest image 370, so the segment climbs by 20 instead of
    // falling by 340.
    SetKeys(p, {K(0, L, 350), K(1, L, 10)}, true, 360);
    EXPECT_EQ(p.GetStrExpression("A"),
              "#if (t0 <= 1)\n"
              "\t#declare rate = (t0 - 0)/1;\n"
              "\t#declare A = 350+ rate * 20;\n"
              "#end\n");

    // The slopes 20, 0 and -20 are multiplied by the segment length 0.5, giving 10, 0 and -10 per
    // unit of rate. In the first segment the square term is 3*10 - 2*10 - 0 = 10 and the cubic
    // term -2*10 + 10 + 0 = -10.
    SetKeys(p, {K(0, HA, 0), K(0.5, HA, 10), K(1, HA, 0)});
    EXPECT_EQ(p.GetStrExpression("H"),
              "#if (t0 <= 0.5)\n"
              "\t#declare rate = (t0 - 0)/0.5;\n"
              "\t#declare H = 0 + 10*rate + 10*rate*rate + -10*rate*rate*rate;\n"
              "#elseif (t0 <= 1)\n"
              "\t#declare rate = (t0 - 0.5)/0.5;\n"
              "\t#declare H = 10 + 0*rate + -20*rate*rate + 10*rate*rate*rate;\n"
              "#end\n");
}

TEST_F(ParamText, PovNamesAreIdentifiers) {
    EXPECT_EQ(Parameters_cls::MakePovIdentifier("Translate_X"), "Translate_X");
    EXPECT_EQ(Parameters_cls::MakePovIdentifier("Box-1 Anchor.x"), "Box_1_Anchor_x");
    EXPECT_EQ(Parameters_cls::MakePovIdentifier("1st"), "_1st");
    // The two UTF-8 bytes form one character and give one underscore, so the replacement works by
    // character, not by byte.
    EXPECT_EQ(Parameters_cls::MakePovIdentifier(wxString::FromUTF8("Licht\xC3\xA4")), "Licht_");

    ParamGroup_cls g("Camera Translate", 3, kXYZ, 0, false);
    const wxString text = g.GetStrExpression();
    EXPECT_EQ(text,
              "#declare Camera_Translate_x = 0;\n"
              "#declare Camera_Translate_y = 0;\n"
              "#declare Camera_Translate_z = 0;\n");
}

// ---------------------------------------------------------------- POV-Ray parses it

namespace {

// Runs the program with the arguments in dir, output to log; the exit code
// (-1 when it could not be started).
int RunIn(const std::vector<std::string>& args, const std::string& dir, const std::string& log) {
    // posix_spawn wants a null-terminated array of non-const pointers. They point into the strings
    // of args, which must stay unchanged until the call returns; args must not be empty, as
    // argv[0] is also the program path.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they are added. After this change of directory
    // relative file names refer to dir, hence the log is passed with its full path.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error joins the log only because descriptor 1 has already been redirected; in the
    // other order it would go to the test's own output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so a full path is needed. It returns the error number
    // directly, and on failure there is no child to wait for.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    const int status = TestSupport::WaitForChild(pid);
    // A child ended by a signal has no exit code and also gives -1, so a crash cannot pass as
    // success.
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(ParamText, PovRayParsesTheExpressions) {
    const char* povray = "/usr/bin/povray";
    if (access(povray, X_OK) != 0) GTEST_SKIP() << "POV-Ray is not installed";

    const wxString items[] = {"x", "y", "z", "w"};
    ParamGroup_cls g("Camera Translate", 4, items, 0, true);
    // The four components cover automatic slopes, a mix of step, semi-automatic and manual keys
    // that leaves both ends of the time range open, periodic values and a constant.
    SetKeys(g.mVCParam[0], {K(0, HA, 0), K(0.4, HA, 10), K(1, HA, 2)});
    SetKeys(g.mVCParam[1], {K(0.2, ST, 2), K(0.6, HS, 4, 0, 2.5), K(0.9, HM, -1, 3)});
    SetKeys(g.mVCParam[2], {K(0, L, 350), K(0.5, L, 10), K(1, L, 300)}, true, 360);
    SetKeys(g.mVCParam[3], {K(0.3, L, 5)}, false);
    const wxString expression = g.GetStrExpression();

    std::string scene = "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n";
    // Since #declare may set a name again, one scene can hold all the samples: nine times with
    // four comparisons each. 0.0 and 0.1 lie before the first key of y, 0.95 and 0.99 behind its
    // last.
    for (double t : {0.0, 0.1, 0.25, 0.37, 0.55, 0.7, 0.83, 0.95, 0.99}) {
        scene += CNumber_cls::PrintfStd("#declare t0 = %.9f;\n", t);
        scene += expression.utf8_string();
        const char* names[] = {"Camera_Translate_x", "Camera_Translate_y", "Camera_Translate_z",
                               "Camera_Translate_w"};
        for (int i = 0; i < 4; ++i) {
            // The chain has no resolution window: the samples lie away from keys.
            const double expected = g.mVCParam[static_cast<size_t>(i)].CalcValue(t, 1e-12, false);
            // The expected value is in parentheses because it can be negative. The tolerance
            // leaves room for rounded numbers in the text, and #error ends the run, so one
            // deviation is enough to make the exit code differ from 0.
            scene += CNumber_cls::PrintfStd(
                "#if (abs(%s - (%.9f)) > 0.001) #error \"%s at %g: expected %.6f\" #end\n", names[i],
                expected, names[i], t, expected);
        }
    }
    // The sphere uses x as the last sample left it, close to its end value 2, so it stands near
    // the view axis.
    scene +=
        "camera { location <0, 0, -5> look_at <0, 0, 0> }\n"
        "light_source { <0, 5, -5> color rgb 1 }\n"
        "sphere { <Camera_Translate_x - 2, 0, 0>, 1 pigment { color rgb 1 } }\n";

    // The process number keeps test programs running at the same time out of each other's
    // directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune_pov_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the scene before POV-Ray opens it.
    std::ofstream(dir / "scene.pov") << scene;
    const std::string log = (dir / "povray.log").string();
    const int rc = RunIn({povray, "+Iscene.pov", "+Oscene.png", "+W16", "+H16", "-D", "+FN"},
                         dir.string(), log);
    std::ifstream logIn(log);
    const std::string messages((std::istreambuf_iterator<char>(logIn)), std::istreambuf_iterator<char>());
    // Only the last 3000 characters are shown. The size is compared first because the subtraction
    // is unsigned and would wrap for a shorter log.
    EXPECT_EQ(rc, 0) << messages.substr(messages.size() > 3000 ? messages.size() - 3000 : 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "scene.png"));
    std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------- outside text

// A block pasted from elsewhere is read with a check: the faults that make it
// unusable are noted, so that its reader can throw the result away.
TEST_F(ParamText, CheckedBlocksNoteWhatIsMalformed) {
    const wxString kRGBA[] = {"R", "G", "B", "A"};
    const std::wstring head = L"dimension=4\nStart\n";
    const std::wstring red = L"Parameter_R\ntimeDepend=1\nperiodic=0\nitemnum 1\n0.5 0 0.25 0 0 \n";
    // Missing components and unknown component names are tolerated. A missing Start, a different
    // dimension, or a count or key line that cannot be used is noted as malformed.
    const struct {
        const char* what;
        std::wstring body;
        bool malformed;
    } cases[] = {
        {"well formed", head + red, false},
        {"components missing at the end", head, false},
        {"a component named by no channel", head + L"Parameter_X\nitemnum 0\n", false},
        {"no Start", L"dimension=4\n" + red, true},
        {"another dimension", L"dimension=3\nStart\n" + red, true},
        {"no key count", head + L"Parameter_R\ntimeDepend=1\n", true},
        {"key count not a number", head + L"Parameter_R\nitemnum 1x\n0.5 0 1 0 0\n", true},
        {"negative key count", head + L"Parameter_R\nitemnum -1\n", true},
        {"key count beyond the limit", head + L"Parameter_R\nitemnum 100001\n", true},
        {"fewer key lines than counted", head + L"Parameter_R\nitemnum 2\n0.5 0 1 0 0\n", true},
        {"a key line cut short", head + L"Parameter_R\nitemnum 1\n0.5 0 1\n", true},
        {"a key number that does not read", head + L"Parameter_R\nitemnum 1\n0.5 0 abc 0 0\n", true},
        {"a position that is not finite", head + L"Parameter_R\nitemnum 1\nnan 0 1 0 0\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ParamGroup_cls g("Swatch ColorCurve", 4, kRGBA, 0x3023, true);
        std::wistringstream in(c.body);
        BlockCheck_str check;
        // The return value stays true for malformed blocks, as it only reports the matching
        // header; the verdict is in check alone. Group and check are new for each case, so nothing
        // carries over.
        EXPECT_TRUE(g.ReadStrLine(in, "-ParamGroup=ANY", &check));
        EXPECT_EQ(check.mbMalformed, c.malformed);
    }

    // Read with the limit, a huge count reads no key lines at all.
    ParamGroup_cls g("Swatch ColorCurve", 4, kRGBA, 0x3023, true);
    // This count still fits a 32-bit int, so it is the limit that rejects it, not the number
    // parser. Even the key from construction is gone afterwards.
    std::wistringstream in(head + L"Parameter_R\nitemnum 2000000000\n0.5 0 1 0 0\n");
    BlockCheck_str check;
    g.ReadStrLine(in, "-ParamGroup=ANY", &check);
    EXPECT_EQ(g.mVCParam[0].GetKeyNumber(), 0);
}

TEST_F(ParamText, HeaderWithWindowsLineEndIsRecognised) {
    ParamGroup_cls g("Time Remap", 1, kTime, 0, false);
    // The header has 12 characters for "-ParamGroup=", 10 for the name and one line end, so
    // position 23 is the start of the dimension line.
    std::wistringstream in(wxString(kTimeRemapBlock).Mid(23).ToStdWstring());
    ASSERT_TRUE(g.ReadStrLine(in, "-ParamGroup=Time Remap\r"));
    EXPECT_EQ(g.Serialize(), kTimeRemapBlock);
}
