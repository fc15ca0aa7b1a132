// The shared file and colour dialogs: presets that stay from use to use, the
// reset of filter and style after each use, the guard against a nested
// ShowModal, the float colour interface and the custom-colour text block.
// Dialogs are answered through their answerers, or by the toolkit's modal
// test hook where the real toolkit dialog has to be looked at.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/testing.h>
#include <wx/tokenzr.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/clsFileDialogEX.h"
#include "support/TestSupport.h"

namespace {

// Records every request and answers from a queue (cancel when it is empty).
class FileAnswers {
public:
    // The request is copied into the record before an answer is looked up, so unanswered uses are
    // recorded too. Answers leave in the order they were queued, one per call.
    FileDialogAnswer_cls operator()(const FileDialogRequest_cls& request) {
        mRequests.push_back(request);
        if (mAnswers.empty()) return FileDialogAnswer_cls();
        FileDialogAnswer_cls answer = mAnswers.front();
        mAnswers.erase(mAnswers.begin());
        return answer;
    }
    // Queues an acceptance with a single path; a test that needs several paths builds its answer
    // by hand.
    void Ok(const wxString& path) {
        FileDialogAnswer_cls answer;
        answer.mResult = wxID_OK;
        answer.mArrPaths.push_back(path);
        mAnswers.push_back(answer);
    }
    // A default-constructed answer stands for Cancel, the same one the call operator falls back to
    // when the queue is empty.
    void Cancel() { mAnswers.push_back(FileDialogAnswer_cls()); }

    std::vector<FileDialogRequest_cls> mRequests;
    std::vector<FileDialogAnswer_cls> mAnswers;
};

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override { mpOwner = new wxFrame(nullptr, wxID_ANY, "owner"); }
    // The dialog was built with the frame as its owner, so it is deleted first; deleting null is
    // fine when a test never asked for it. Destroy on the frame is deferred, hence the pump.
    void TearDown() override {
        delete mpDialog;
        mpOwner->Destroy();
        TestSupport::PumpEvents(10);
    }
    // Built at the first call and then reused, so successive ShowModal calls in a test act on one
    // object and can show what is kept between uses.
    wxFileDialogEX& Dialog() {
        if (!mpDialog) mpDialog = new wxFileDialogEX(mpOwner);
        return *mpDialog;
    }
    // Answers through mAnswers while the scope lives.
    ScopedFileDialogAnswerer_cls Answering() {
        // The lambda refers back to the fixture, so requests land in mAnswers itself and not in a
        // copy. The caller must keep the returned object in a variable, as dropping it would end
        // the scope at once.
        return ScopedFileDialogAnswerer_cls([this](const FileDialogRequest_cls& r) { return mAnswers(r); });
    }

    wxFrame* mpOwner = nullptr;
    wxFileDialogEX* mpDialog = nullptr;
    FileAnswers mAnswers;
};

TEST_F(FileDialogTest, StartsAsPlainOpenDialog) {
    auto answering = Answering();
    EXPECT_EQ(Dialog().ShowModal(), wxID_CANCEL);
    ASSERT_EQ(mAnswers.mRequests.size(), 1u);
    const FileDialogRequest_cls& r = mAnswers.mRequests[0];
    EXPECT_EQ(r.mStrMessage, "FileDialogEX");
    EXPECT_EQ(r.mStrWildcard, wxFileSelectorDefaultWildcardStr);
    EXPECT_EQ(r.mStrDirectory, "");
    EXPECT_EQ(r.mStrFileName, "");
    EXPECT_EQ(r.mStyle, wxFD_OPEN);
    // The toolkit dialog exists even though the answerer replied in its place.
    EXPECT_NE(Dialog().GetPFileDialog(), nullptr);
}

TEST_F(FileDialogTest, CallerOrderShowsPresetsAndReturnsChosenPath) {
    auto answering = Answering();
    // The answer differs from the preset in folder and name, so the getters below cannot pass by
    // giving back the preset.
    mAnswers.Ok("/home/user/runs/out 2.kvp");
    wxFileDialogEX& d = Dialog();
    d.SetMessage("Save Project");
    d.SetWildcard("Project (*.kvp)|*.kvp|All|*");
    d.SetStyle(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    d.SetInitPathFull("/data/set/first.kvp");

    EXPECT_EQ(d.ShowModal(), wxID_OK);
    ASSERT_EQ(mAnswers.mRequests.size(), 1u);
    const FileDialogRequest_cls& r = mAnswers.mRequests[0];
    EXPECT_EQ(r.mStrMessage, "Save Project");
    EXPECT_EQ(r.mStrWildcard, "Project (*.kvp)|*.kvp|All|*");
    // wxFD_SAVE is 2 and wxFD_OVERWRITE_PROMPT is 4, so both flags together must arrive as 6.
    EXPECT_EQ(r.mStyle, 6);
    EXPECT_EQ(r.mStrDirectory, "/data/set");
    EXPECT_EQ(r.mStrFileName, "first.kvp");

    EXPECT_EQ(d.GetPath(), "/home/user/runs/out 2.kvp");
    // The chosen path is split at its last slash, and the space in the name is kept.
    EXPECT_EQ(d.GetDirectory(), "/home/user/runs");
    EXPECT_EQ(d.GetFileName(), "out 2.kvp");
    EXPECT_FALSE(d.IsOpen());
}

struct UseCase {
    const char* name;
    long style;
    bool ok;
};

class FileDialogResetTest : public FileDialogTest, public ::testing::WithParamInterface<UseCase> {};

// The first use sets every preset, the second sets none, so the second request shows what
// survived. Only the first use has a queued answer; the second is cancelled by the empty queue.
TEST_P(FileDialogResetTest, FilterAndStyleResetButMessageFolderAndFileStay) {
    auto answering = Answering();
    if (GetParam().ok) mAnswers.Ok("/chosen/dir/picked.png"); else mAnswers.Cancel();
    wxFileDialogEX& d = Dialog();
    d.SetMessage("Image");
    d.SetWildcard("PNG|*.png");
    d.SetStyle(GetParam().style);
    d.SetInitPath("/start", "preset.png");
    d.ShowModal();

    // Checked straight after the return, for accepted and cancelled uses alike: a save style left
    // over would turn the next caller's open dialog into a save dialog.
    EXPECT_EQ(d.GetWildcard(), "*");
    EXPECT_EQ(d.GetStyle(), wxFD_OPEN);
    d.ShowModal();  // a caller that presets nothing
    ASSERT_EQ(mAnswers.mRequests.size(), 2u);
    const FileDialogRequest_cls& next = mAnswers.mRequests[1];
    EXPECT_EQ(next.mStrWildcard, "*");
    EXPECT_EQ(next.mStyle, wxFD_OPEN);
    EXPECT_EQ(next.mStrMessage, "Image");
    // An accepted path becomes the preset of the next use, while a cancelled dialog leaves the
    // caller's own preset in place.
    EXPECT_EQ(next.mStrDirectory, GetParam().ok ? "/chosen/dir" : "/start");
    EXPECT_EQ(next.mStrFileName, GetParam().ok ? "picked.png" : "preset.png");
}

INSTANTIATE_TEST_SUITE_P(
    Uses, FileDialogResetTest,
    ::testing::Values(UseCase{"SaveOk", wxFD_SAVE | wxFD_OVERWRITE_PROMPT, true},
                      UseCase{"SaveCancel", wxFD_SAVE | wxFD_OVERWRITE_PROMPT, false},
                      UseCase{"MustExistOk", wxFD_FILE_MUST_EXIST, true},
                      UseCase{"OpenCancel", wxFD_OPEN, false}),
    [](const ::testing::TestParamInfo<UseCase>& info) { return std::string(info.param.name); });

// A non-null fullPath selects SetInitPathFull, and the directory and file pointers are then null
// and not read. Otherwise both are passed to SetInitPath, where an empty string means to keep the
// old part.
struct PresetCase {
    const char* name;
    const char* directory;  // SetInitPath arguments, or
    const char* file;
    const char* fullPath;   // SetInitPathFull argument when not null
    const char* expectedDirectory;
    const char* expectedFile;
};

class FileDialogPresetTest : public FileDialogTest,
                             public ::testing::WithParamInterface<PresetCase> {};

TEST_P(FileDialogPresetTest, PresetsFolderAndFile) {
    auto answering = Answering();
    const PresetCase& c = GetParam();
    wxFileDialogEX& d = Dialog();
    // A known earlier preset makes a kept part distinguishable from a replaced one.
    d.SetInitPath("/old/dir", "old.kvp");
    if (c.fullPath)
        d.SetInitPathFull(c.fullPath);
    else
        d.SetInitPath(c.directory, c.file);
    d.ShowModal();
    ASSERT_EQ(mAnswers.mRequests.size(), 1u);
    EXPECT_EQ(mAnswers.mRequests[0].mStrDirectory, c.expectedDirectory);
    EXPECT_EQ(mAnswers.mRequests[0].mStrFileName, c.expectedFile);
}

// The two setters treat a missing file name differently: the full path "/a/b/" clears the name,
// while SetInitPath("/new", "") keeps old.kvp. The full path "None" changes neither part, and a
// file in the root gets the folder "/". In "c.d.kvp" only the last slash matters, so both dots
// stay in the name.
INSTANTIATE_TEST_SUITE_P(
    Presets, FileDialogPresetTest,
    ::testing::Values(
        PresetCase{"FullNone", nullptr, nullptr, "None", "/old/dir", "old.kvp"},
        PresetCase{"Full", nullptr, nullptr, "/a/b/c.d.kvp", "/a/b", "c.d.kvp"},
        PresetCase{"FullNoExtension", nullptr, nullptr, "/a/b/README", "/a/b", "README"},
        PresetCase{"FullFolderOnly", nullptr, nullptr, "/a/b/", "/a/b", ""},
        PresetCase{"FullInRoot", nullptr, nullptr, "/top.kvp", "/", "top.kvp"},
        PresetCase{"BothEmptyKeepOld", "", "", nullptr, "/old/dir", "old.kvp"},
        PresetCase{"FolderOnly", "/new", "", nullptr, "/new", "old.kvp"},
        PresetCase{"FileOnly", "", "new.kvp", nullptr, "/old/dir", "new.kvp"},
        PresetCase{"Both", "/new", "new.kvp", nullptr, "/new", "new.kvp"}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

// The answerer runs while the outer ShowModal is still open, which makes it the place to try a
// second one. The inner call must return 0, which is neither wxID_OK nor wxID_CANCEL, without
// asking the answerer again; otherwise this lambda would call itself without end. The outer use
// then finishes normally.
TEST_F(FileDialogTest, NestedShowModalReturnsZeroAndShowsNothing) {
    // Starts at -1 so that the expected 0 can only come from the nested call.
    int nestedResult = -1;
    bool openInside = false;
    int calls = 0;
    ScopedFileDialogAnswerer_cls answering([&](const FileDialogRequest_cls&) {
        ++calls;
        openInside = Dialog().IsOpen();
        nestedResult = Dialog().ShowModal();
        FileDialogAnswer_cls answer;
        answer.mResult = wxID_OK;
        answer.mArrPaths.push_back("/x/y.txt");
        return answer;
    });
    Dialog().SetWildcard("Text|*.txt");
    EXPECT_EQ(Dialog().ShowModal(), wxID_OK);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(openInside);
    EXPECT_EQ(nestedResult, 0);
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_EQ(Dialog().GetPath(), "/x/y.txt");
}

TEST_F(FileDialogTest, UnLockClearsOpenFlag) {
    bool openAfterUnlock = true;
    ScopedFileDialogAnswerer_cls answering([&](const FileDialogRequest_cls&) {
        // Called from inside the running ShowModal, so the flag is seen to fall through UnLock and
        // not through the normal return.
        Dialog().UnLock();
        openAfterUnlock = Dialog().IsOpen();
        return FileDialogAnswer_cls();
    });
    Dialog().ShowModal();
    EXPECT_FALSE(openAfterUnlock);
}

TEST_F(FileDialogTest, OpenFlagClearedWhenAnswererThrows) {
    {
        // The inner scope removes the throwing answerer before the next one is installed.
        ScopedFileDialogAnswerer_cls answering(
            [](const FileDialogRequest_cls&) -> FileDialogAnswer_cls { throw std::runtime_error("x"); });
        EXPECT_THROW(Dialog().ShowModal(), std::runtime_error);
    }
    EXPECT_FALSE(Dialog().IsOpen());
    auto answering = Answering();
    // A flag left set by the exception would make this call return 0 as a nested one, with no
    // request recorded.
    EXPECT_EQ(Dialog().ShowModal(), wxID_CANCEL);
    EXPECT_EQ(mAnswers.mRequests.size(), 1u);
}

// With several paths chosen, GetPaths gives them all in order and GetPath gives the first.
TEST_F(FileDialogTest, MultipleChoiceKeepsAllPaths) {
    FileAnswers answers;
    FileDialogAnswer_cls answer;
    answer.mResult = wxID_OK;
    answer.mArrPaths.push_back("/m/a.png");
    answer.mArrPaths.push_back("/m/b.png");
    answers.mAnswers.push_back(answer);
    ScopedFileDialogAnswerer_cls answering([&](const FileDialogRequest_cls& r) { return answers(r); });
    Dialog().SetStyle(wxFD_OPEN | wxFD_MULTIPLE);
    ASSERT_EQ(Dialog().ShowModal(), wxID_OK);
    wxArrayString paths;
    Dialog().GetPaths(paths);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[1], "/m/b.png");
    EXPECT_EQ(Dialog().GetPath(), "/m/a.png");
}

// The native chooser's mode (0 open, 1 save) and overwrite question, read
// from the toolkit library loaded in this process; -1 when not available.
int ChooserAction(wxFileDialog* dialog) {
    using Fn = int (*)(void*);
    // Looks the function up among the libraries already loaded, so the test needs no GTK header or
    // link of its own. GetHandle supplies the native widget that the function expects.
    auto fn = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_action"));
    return fn ? fn(dialog->GetHandle()) : -1;
}
// GTK answers with an integer truth value; comparing it with 0 makes it exactly 0 or 1, apart from
// the -1 for a missing function.
int ChooserConfirmsOverwrite(wxFileDialog* dialog) {
    using Fn = int (*)(void*);
    auto fn = reinterpret_cast<Fn>(
        dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_do_overwrite_confirmation"));
    return fn ? (fn(dialog->GetHandle()) != 0) : -1;
}

// What the real toolkit dialog looked like when it was asked to show.
struct SeenDialog {
    wxFileDialog* dialog = nullptr;
    wxString message, wildcard, directory;
    long style = 0;
    // The start value -2 lies outside what the helpers return here, so a hook that did not run can
    // be told from a function that was not found.
    int action = -2, confirmsOverwrite = -2;
    wxString currentName;  // the save chooser's name field
};

// The name field of a save chooser, read from the toolkit library loaded in
// this process.
wxString ChooserCurrentName(wxFileDialog* dialog) {
    using NameFn = char* (*)(void*);
    using FreeFn = void (*)(void*);
    auto name = reinterpret_cast<NameFn>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_current_name"));
    auto release = reinterpret_cast<FreeFn>(dlsym(RTLD_DEFAULT, "g_free"));
    // Both functions are needed, since the text returned by GTK belongs to the caller and must be
    // freed with g_free. If either is missing the text is not requested, and "?" matches none of
    // the expected names.
    if (name == nullptr || release == nullptr) return "?";
    char* text = name(dialog->GetHandle());
    const wxString shown = text != nullptr ? wxString::FromUTF8(text) : wxString();
    // g_free accepts null, so an absent name needs no branch. The text was copied into a wxString
    // before this.
    release(text);
    return shown;
}

class ExpectFileDialog : public wxExpectModalBase<wxFileDialog, ExpectFileDialog> {
public:
    ExpectFileDialog(SeenDialog* seen, int answer) : mpSeen(seen), mAnswer(answer) {}

protected:
    // Reads the dialog at the moment it would appear, when the presets have been applied, then
    // ends it with the stored answer without waiting for a user.
    int OnInvoked(wxFileDialog* dialog) const override {
        mpSeen->dialog = dialog;
        mpSeen->message = dialog->GetMessage();
        mpSeen->wildcard = dialog->GetWildcard();
        mpSeen->directory = dialog->GetDirectory();
        mpSeen->style = dialog->GetWindowStyle();
        mpSeen->action = ChooserAction(dialog);
        mpSeen->confirmsOverwrite = ChooserConfirmsOverwrite(dialog);
        // The name field belongs to a chooser in save mode, so in open mode it is left empty.
        if (dialog->GetWindowStyle() & wxFD_SAVE) mpSeen->currentName = ChooserCurrentName(dialog);
        return mAnswer;
    }

private:
    SeenDialog* mpSeen;
    int mAnswer;
};

// No answerer is installed, so ShowModal goes through to the real toolkit dialog and the hook.
// Three uses follow each other: a save with presets, then two with none, which must be open
// dialogs.
TEST_F(FileDialogTest, ToolkitDialogFollowsStyleMessageFolderAndFilter) {
    // The real chooser gets a folder that exists, unlike the made-up paths that serve the answerer
    // tests.
    const wxString folder = wxFileName::GetTempDir();
    wxFileDialogEX& d = Dialog();
    d.SetMessage("Save Image");
    d.SetWildcard("PNG (*.png)|*.png");
    d.SetStyle(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    d.SetInitPath(folder, "frame.png");

    SeenDialog save;
    int result = -1;
    wxTEST_DIALOG(result = d.ShowModal(), ExpectFileDialog(&save, wxID_CANCEL));
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(save.message, "Save Image");
    EXPECT_EQ(save.wildcard, "PNG (*.png)|*.png");
    EXPECT_EQ(save.directory, folder);
    // The mask leaves out other bits in the window style, so just the two requested flags are
    // compared.
    EXPECT_EQ(save.style & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(save.action, 1) << "the native chooser saves";
    EXPECT_EQ(save.confirmsOverwrite, 1);

    SeenDialog open;
    // Nothing is preset before this use: the filter and style must be back at their defaults while
    // the message and folder carry over.
    wxTEST_DIALOG(result = d.ShowModal(), ExpectFileDialog(&open, wxID_CANCEL));
    EXPECT_EQ(open.message, "Save Image");
    EXPECT_EQ(open.wildcard, "*");
    EXPECT_EQ(open.directory, folder);
    EXPECT_EQ(open.style & wxFD_SAVE, 0);
    EXPECT_EQ(open.action, 0) << "the native chooser opens again";
    // The wrapper must report the very dialog that was shown, also after the change from save to
    // open.
    EXPECT_EQ(d.GetPFileDialog(), open.dialog);

    SeenDialog again;  // same style: the same toolkit dialog
    wxTEST_DIALOG(d.ShowModal(), ExpectFileDialog(&again, wxID_CANCEL));
    EXPECT_EQ(again.dialog, open.dialog);
    EXPECT_FALSE(d.IsOpen());
}

// A save chooser shows the name it was given, also a bare extension such as
// the ".kvp" Save Project As proposes, whether the toolkit dialog is new or
// reused.
TEST_F(FileDialogTest, TheSaveChooserShowsThePresetNameAsGiven) {
    const wxString folder = wxFileName::GetTempDir();
    wxFileDialogEX& d = Dialog();
    // The bare extension comes twice, the second time after a full name, so text left in a reused
    // chooser would show up.
    for (const char* name : {".kvp", "scene.kvp", ".kvp"}) {
        SCOPED_TRACE(name);
        d.SetMessage("Select a file");
        d.SetWildcard("Project file (*.kvp)|*.kvp");
        // Filter and style fall back after each use, so every round has to set them again to get a
        // save chooser.
        d.SetStyle(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        d.SetInitPath(folder, name);
        SeenDialog seen;
        wxTEST_DIALOG(d.ShowModal(), ExpectFileDialog(&seen, wxID_CANCEL));
        EXPECT_EQ(seen.currentName, name);
    }
}

// ---------------------------------------------------------------------------
// wxColourDialogEX

class ColourDialogTest : public ::testing::Test {
protected:
    // A fresh dialog with a known colour for each test; the last argument asks for the full
    // chooser.
    void SetUp() override {
        mpOwner = new wxFrame(nullptr, wxID_ANY, "owner");
        mpDialog = new wxColourDialogEX(mpOwner, wxColour("BLACK"), true);
    }
    // The dialog goes before the frame it was created with, and the pump lets the frame's deferred
    // deletion happen.
    void TearDown() override {
        delete mpDialog;
        mpOwner->Destroy();
        TestSupport::PumpEvents(10);
    }
    // Shows the dialog answered with the result and colour; returns the preset seen.
    wxColour Show(int result, const wxColour& chosen = wxColour(), int* returned = nullptr) {
        wxColour preset;
        // The answerer is removed when this function returns, so its references to the local
        // variables cannot outlive them. The preset is taken from the request, before the chosen
        // colour is handed back.
        ScopedColourDialogAnswerer_cls answering([&](const ColourDialogRequest_cls& r) {
            preset = r.mColour;
            ColourDialogAnswer_cls answer;
            answer.mResult = result;
            answer.mColour = chosen;
            return answer;
        });
        const int rc = mpDialog->ShowModal();
        // The dialog's result is optional for the caller; many tests just want the preset.
        if (returned) *returned = rc;
        return preset;
    }

    wxFrame* mpOwner = nullptr;
    wxColourDialogEX* mpDialog = nullptr;
};

struct FloatCase {
    const char* name;
    float rgb[3];
    unsigned char expected[3];
};

class ColourFloatTest : public ColourDialogTest, public ::testing::WithParamInterface<FloatCase> {};

// Each float is multiplied by 255, cut towards zero and reduced to its low byte, without clamping.
// So 0.5 gives 127.5 and then 127; 1.5 gives 382, which is 126 after taking off 256; -0.5 gives
// -127, which is 129. Values that are not finite give 0.
TEST_P(ColourFloatTest, FloatsPresetTruncatedLowByteColour) {
    const FloatCase& c = GetParam();
    mpDialog->SetColourFloat(c.rgb);
    // Cancel is enough, because the colour under test is the preset that Show returns.
    EXPECT_EQ(Show(wxID_CANCEL), wxColour(c.expected[0], c.expected[1], c.expected[2], 255));
}

INSTANTIATE_TEST_SUITE_P(
    Floats, ColourFloatTest,
    ::testing::Values(FloatCase{"Orange", {1.0f, 0.5f, 0.0f}, {255, 127, 0}},
                      FloatCase{"Thirds", {0.2f, 0.4f, 0.6f}, {51, 102, 153}},
                      FloatCase{"JustBelowOne", {0.999f, 0.001f, 0.0039f}, {254, 0, 0}},
                      FloatCase{"OutOfRangeWraps", {1.5f, -0.5f, 2.0f}, {126, 129, 254}},
                      FloatCase{"NotANumber", {NAN, INFINITY, -INFINITY}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<FloatCase>& info) { return std::string(info.param.name); });

TEST_F(ColourDialogTest, StartsWithItsInitialColourAndFullChooser) {
    bool full = false;
    wxColour preset;
    {
        // A separate answerer is used because Show passes on the preset colour but not the
        // full-chooser flag.
        ScopedColourDialogAnswerer_cls answering([&](const ColourDialogRequest_cls& r) {
            preset = r.mColour;
            full = r.mbChooseFull;
            return ColourDialogAnswer_cls();
        });
        EXPECT_EQ(mpDialog->ShowModal(), wxID_CANCEL);
    }
    EXPECT_EQ(preset, wxColour(0, 0, 0));
    EXPECT_TRUE(full);
    EXPECT_NE(mpDialog->GetPColourDialog(), nullptr);
}

TEST_F(ColourDialogTest, ChosenColourAsFloatsAndBytes) {
    const float start[3] = {0.1f, 0.1f, 0.1f};
    // The start colour is different from the chosen one, so the results below can only come from
    // the answer.
    mpDialog->SetColourFloat(start);
    int rc = 0;
    Show(wxID_OK, wxColour(255, 127, 0), &rc);
    EXPECT_EQ(rc, wxID_OK);

    const float* rgb = mpDialog->GetPColorFloat();
    EXPECT_FLOAT_EQ(rgb[0], 1.0f);
    // The byte 127 divided by 255 is about 0.498039, so a chosen colour comes back in steps of
    // 1/255.
    EXPECT_NEAR(rgb[1], 0.498039f, 1e-6);
    EXPECT_FLOAT_EQ(rgb[2], 0.0f);
    EXPECT_EQ(mpDialog->GetR(), 255);
    EXPECT_EQ(mpDialog->GetG(), 127);
    EXPECT_EQ(mpDialog->GetB(), 0);
    // A second call returns the same address, so the pointer refers to storage shared between
    // calls and a caller does not get floats of its own.
    EXPECT_EQ(mpDialog->GetPColorFloat(), rgb) << "always the same three floats";
}

TEST_F(ColourDialogTest, CancelledDialogGivesPresetRoundedToBytes) {
    const float start[3] = {0.3f, 0.75f, 1.0f};
    mpDialog->SetColourFloat(start);
    int rc = 0;
    // The answer carries the colour 1, 2, 3 together with Cancel, and that colour must be ignored.
    // What comes back is the preset after its trip through bytes, so 0.3 returns as about 0.298.
    Show(wxID_CANCEL, wxColour(1, 2, 3), &rc);
    EXPECT_EQ(rc, wxID_CANCEL);
    const float* rgb = mpDialog->GetPColorFloat();
    EXPECT_NEAR(rgb[0], 76 / 255.0f, 1e-6);   // 76.5 truncated
    EXPECT_NEAR(rgb[1], 191 / 255.0f, 1e-6);  // 191.25 truncated
    EXPECT_FLOAT_EQ(rgb[2], 1.0f);
}

TEST_F(ColourDialogTest, SetColourPresetsNextShow) {
    mpDialog->SetColour(wxColour(10, 20, 30));
    EXPECT_EQ(Show(wxID_CANCEL), wxColour(10, 20, 30));
}

// Collects the text before each line feed and leaves the line feeds out. For "a\nb\n" start moves
// 0, 2, 4 and ends at the size; text after the last line feed would not be collected, and the
// check below reports it. Empty text gives an empty list.
std::vector<std::string> Lines(const wxString& text) {
    std::vector<std::string> lines;
    std::string s = text.utf8_string();
    size_t start = 0;
    for (size_t end; (end = s.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(s.substr(start, end - start));
    EXPECT_EQ(start, s.size()) << "the last line ends with a line feed";
    return lines;
}

TEST_F(ColourDialogTest, CustomColoursBlockHasEighteenLines) {
    const std::vector<std::string> lines = Lines(mpDialog->SerializeCustomColors());
    // One header, 16 colours and one end line make 18. The ASSERT also protects the indexing that
    // follows.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines.front(), "---CustomColors");
    EXPECT_EQ(lines.back(), "---END");
    for (size_t i = 1; i <= 16; ++i) EXPECT_EQ(lines[i], "255 255 255") << "never set: " << i;
}

// A block with custom colour i = (i, 2i, 255 - i).
std::wstring SampleBlock() {
    // The three parts run differently, so swapped channels or a shifted index would be noticed:
    // colour 3 is 3, 6, 252. Up to i = 15 all of them fit in a byte.
    std::wstring block = L"---CustomColors\n";
    for (int i = 0; i < 16; ++i)
        block += std::to_wstring(i) + L" " + std::to_wstring(2 * i) + L" " +
                 std::to_wstring(255 - i) + L"\n";
    return block + L"---END\n";
}

TEST_F(ColourDialogTest, ReadsCustomColoursIntoNewDialog) {
    // Noted before the read, because the toolkit dialog found afterwards may be another object but
    // must still have this parent.
    wxWindow* parent = mpDialog->GetPColourDialog()->GetParent();
    std::wstring block = SampleBlock();
    // ReadStrLine is handed the header as text and expects the stream to stand just behind it, so
    // the header is cut off here. The extra line at the end shows where reading stopped.
    std::wistringstream stream(block.substr(block.find(L'\n') + 1) + L"NEXT\n");
    mpDialog->ReadStrLine(stream, "---CustomColors");

    std::wstring next;
    std::getline(stream, next);
    EXPECT_EQ(next, L"NEXT") << "exactly the block's 17 remaining lines are read";

    ASSERT_NE(mpDialog->GetPColourDialog(), nullptr);
    EXPECT_EQ(mpDialog->GetPColourDialog()->GetParent(), parent);
    const wxColourData& data = mpDialog->GetPColourDialog()->GetColourData();
    EXPECT_EQ(data.GetCustomColour(3), wxColour(3, 6, 252));
    EXPECT_EQ(data.GetCustomColour(15), wxColour(15, 30, 240));
    EXPECT_TRUE(data.GetChooseFull());
    // The block written must equal the one read, header and end line included.
    EXPECT_EQ(mpDialog->SerializeCustomColors(), wxString(block));
}

TEST_F(ColourDialogTest, SerializedBlockReadsBackUnchanged) {
    std::wistringstream first(SampleBlock());
    std::wstring header;
    // Plays the part of the caller: it takes the header line off the stream and passes it on, with
    // the stream left at the first colour.
    std::getline(first, header);
    mpDialog->ReadStrLine(first, header);
    // Taken after the sample was loaded, so the round trip runs on 16 different colours and not on
    // the uniform white of a new dialog.
    const wxString text = mpDialog->SerializeCustomColors();

    std::wstring wide = text.ToStdWstring();
    std::wistringstream stream(wide + L"after\n");
    std::getline(stream, header);
    mpDialog->ReadStrLine(stream, header);
    EXPECT_EQ(mpDialog->SerializeCustomColors(), text);
    std::wstring next;
    std::getline(stream, next);
    EXPECT_EQ(next, L"after");
}

// The header may stand anywhere in the line that is passed. Numbers may be separated by tabs or
// several spaces, with blanks at either end.
TEST_F(ColourDialogTest, ColourLinesTakeLowBytesOfIntegers) {
    std::wistringstream stream(L"256\t-1   300\n  7 8 9  \n" + std::wstring(L"1 1 1\n") +
                               L"x y z\n");
    // Only four colour lines, then the stream ends: the rest stay as they were.
    mpDialog->ReadStrLine(stream, "prefix ---CustomColors suffix");
    const std::vector<std::string> lines = Lines(mpDialog->SerializeCustomColors());
    ASSERT_EQ(lines.size(), 18u);
    // Low bytes: 256 becomes 0, -1 becomes 255 and 300 becomes 300 - 256 = 44.
    EXPECT_EQ(lines[1], "0 255 44");
    EXPECT_EQ(lines[2], "7 8 9");
    EXPECT_EQ(lines[3], "1 1 1");
    EXPECT_EQ(lines[4], "255 255 255") << "an unreadable line keeps its colour";
}

// The end line must stop the reading even after one colour. Counting on to 16 would swallow the
// lines of the section that follows.
TEST_F(ColourDialogTest, BlockCutShortEndsAtItsEndLine) {
    std::wistringstream stream(L"1 2 3\n---END\nnext section\n");
    mpDialog->ReadStrLine(stream, "---CustomColors");
    std::wstring next;
    std::getline(stream, next);
    EXPECT_EQ(next, L"next section");
    EXPECT_EQ(Lines(mpDialog->SerializeCustomColors())[1], "1 2 3");
}

TEST_F(ColourDialogTest, OtherLinesAreIgnored) {
    // Kept to show that a line without the header leaves the toolkit dialog object in place,
    // besides leaving the stream alone. The line passed differs from the header by a single
    // letter, a "u".
    wxColourDialog* before = mpDialog->GetPColourDialog();
    std::wistringstream stream(L"1 2 3\n");
    mpDialog->ReadStrLine(stream, "---CustomColours");
    std::wstring next;
    std::getline(stream, next);
    EXPECT_EQ(next, L"1 2 3") << "nothing read";
    EXPECT_EQ(mpDialog->GetPColourDialog(), before);
}

class ExpectColourDialog : public wxExpectModalBase<wxColourDialog, ExpectColourDialog> {
public:
    // The pointers refer to variables of the test, which have to live until the dialog call is
    // over.
    ExpectColourDialog(wxColour* seen, bool* full) : mpSeen(seen), mpFull(full) {}

protected:
    int OnInvoked(wxColourDialog* dialog) const override {
        *mpSeen = dialog->GetColourData().GetColour();
        *mpFull = dialog->GetColourData().GetChooseFull();
        // Ends the dialog at once as cancelled, so the preset stays the current colour.
        return wxID_CANCEL;
    }

private:
    wxColour* mpSeen;
    bool* mpFull;
};

TEST_F(ColourDialogTest, ToolkitDialogIsPresetWithCurrentColour) {
    const float rgb[3] = {1.0f, 0.5f, 0.0f};
    mpDialog->SetColourFloat(rgb);
    wxColour seen;
    bool full = false;
    int rc = -1;
    // With no answerer in scope the real toolkit dialog is asked to show, which tests that the
    // colour data reaches it.
    wxTEST_DIALOG(rc = mpDialog->ShowModal(), ExpectColourDialog(&seen, &full));
    EXPECT_EQ(rc, wxID_CANCEL);
    EXPECT_EQ(seen, wxColour(255, 127, 0));
    EXPECT_TRUE(full);
    // After the cancel the byte getter gives the preset, 0.5 cut to 127.
    EXPECT_EQ(mpDialog->GetG(), 127);
}

TEST_F(ColourDialogTest, LostToolkitDialogIsBuiltAgain) {
    mpDialog->SetColour(wxColour(1, 2, 3));
    // Takes the toolkit dialog away behind the wrapper's back. Its deletion is deferred, so events
    // are pumped before the wrapper is expected to report null.
    mpDialog->GetPColourDialog()->Destroy();
    TestSupport::PumpEvents(20);
    ASSERT_EQ(mpDialog->GetPColourDialog(), nullptr);
    // With the toolkit dialog gone the getter must cope with null; it gives 0 and not the 1 that
    // was preset.
    EXPECT_EQ(mpDialog->GetR(), 0) << "nothing chosen yet";

    wxColour preset;
    int rc = 0;
    {
        ScopedColourDialogAnswerer_cls answering([&](const ColourDialogRequest_cls& r) {
            preset = r.mColour;
            ColourDialogAnswer_cls answer;
            answer.mResult = wxID_OK;
            answer.mColour = wxColour(9, 8, 7);
            return answer;
        });
        rc = mpDialog->ShowModal();
    }
    EXPECT_EQ(rc, wxID_OK);
    // The preset was made before the loss and still arrives, so it does not depend on the toolkit
    // dialog that was destroyed.
    EXPECT_EQ(preset, wxColour(1, 2, 3));
    EXPECT_NE(mpDialog->GetPColourDialog(), nullptr);
    // The chosen colour is read back through the newly built dialog.
    EXPECT_EQ(mpDialog->GetB(), 7);
}

}  // namespace
