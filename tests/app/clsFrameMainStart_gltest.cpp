// The main window's start as the program does it: made by the controller,
// shown with the extra window, laid out for the first time and given one
// filter of every type, with every timeline group unfolded, without one
// warning or critical from the toolkit on the way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <X11/Xlib.h>

#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParamGroupGUI.h"
#include "app/UndoTestSupport.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsGLExtraFrame.h"
#include "app/clsMain.h"
#include "app/clsShortcut.h"
#include "app/clsTopHalfPanel.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsDrawOption.h"
#include "render/clsDrawOptionGUI.h"
#include "render/clsShadowVolume.h"
#include "support/TestSupport.h"
#include "view/clsMainGLCanvas.h"

namespace {

// The lines of the toolkit's own complaints (GLib, GObject, GDK, GTK) in
// what the program wrote to standard error.
std::vector<std::string> ToolkitComplaints(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find("-CRITICAL **") != std::string::npos ||
            line.find("-WARNING **") != std::string::npos)
            found.push_back(line);
    return found;
}

// The program's start as the application does it: the controller and its
// main window, shown with the extra window (unless not wanted) until view 0
// has painted; at the end the window and the controller go.
class StartedProgram {
public:
    explicit StartedProgram(bool showExtra = true) {
        UndoTest::ResetUndoList();
        GbQuitApplication = false;
        mpMain = new Main_cls();
        mpFrame = mpMain->mpCFrameMain;
        mWeakFrame = mpFrame;
        if (showExtra && mpFrame->mpCGLExtraFrame != nullptr) mpFrame->mpCGLExtraFrame->Show(true);
        mpFrame->Show(true);
        MainGLCanvas_cls* view0 = mpFrame->GetPCGLCanvas(0);
        mbPainted = TestSupport::PumpUntil([&] { return view0->mDrawnFrameIndex >= 0; });
    }
    ~StartedProgram() {
        mpFrame->Destroy();
        EXPECT_TRUE(TestSupport::PumpUntil([&] { return !mWeakFrame; }));
        if (mWeakFrame) delete mWeakFrame.get();
        delete mpMain;
        UndoTest::ResetUndoList();
        GbQuitApplication = false;
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    Main_cls* mpMain = nullptr;
    FrameMain_cls* mpFrame = nullptr;
    bool mbPainted = false;

private:
    wxWeakRef<FrameMain_cls> mWeakFrame;
};

TEST(MainWindowStart, ShowsAndLaysOutWithoutToolkitWarnings) {
    ::testing::internal::CaptureStderr();
    std::string err;
    int dotButtons = 0;
    {
        StartedProgram program;
        EXPECT_TRUE(program.mbPainted) << "view 0 never painted";
        Main_cls* main = program.mpMain;
        FrameMain_cls* frame = program.mpFrame;
        // The first layouts of a user's session: the five view layouts and a fit
        // of the filter notebook, as after opening a project.
        for (int id : {ID_LAYOUT_1, ID_LAYOUT_2V, ID_LAYOUT_2H, ID_LAYOUT_4A, ID_LAYOUT_4B}) {
            wxCommandEvent layout(wxEVT_MENU, id);
            frame->GetEventHandler()->ProcessEvent(layout);
            TestSupport::PumpEvents(50);
        }
        wxCommandEvent fit(wxEVT_MENU, ID_FILTER_RESIZE);
        frame->GetEventHandler()->ProcessEvent(fit);
        TestSupport::PumpEvents(200);
        // One filter of every type from the Filter menu, each panel shown.
        std::vector<int> addIds{ID_FILTER_ADD_BOOLEAN};
        for (int id = ID_FILTER_ADD_DATABOX; id <= ID_FILTER_ADD_BG; ++id)
            if (id != ID_MENU_FILTER_WORLD) addIds.push_back(id);
        for (int id : addIds) {
            wxCommandEvent add(wxEVT_MENU, id);
            frame->GetEventHandler()->ProcessEvent(add);
            TestSupport::PumpEvents(100);
        }
        frame->GetEventHandler()->ProcessEvent(fit);
        TestSupport::PumpEvents(200);
        // Every group of the timeline unfolded: the rows' key boxes shown.
        std::function<void(ParamGroup_cls*)> unfold = [&](ParamGroup_cls* group) {
            if (group == nullptr) return;
            if (ParamGroupGUI_cls* header = group->GetPCParamGroupGUI()) header->SetFoldStatus(0);
            for (ParamGroup_cls* child : group->mVpCChildren) unfold(child);
        };
        for (ParamGroup_cls* group : main->mpCParamGUICtrl->mVpCParamGroup) unfold(group);
        main->mpCParamGUICtrl->HideAndShow();
        TestSupport::PumpEvents(200);
        err = ::testing::internal::GetCapturedStderr();
        std::fputs(err.c_str(), stderr);
        // Every labelled button is at least as wide as the toolkit needs to show
        // its label (what a button of the same label asks for when it fits it).
        std::function<void(wxWindow*)> checkButtons = [&](wxWindow* window) {
            auto* button = dynamic_cast<wxButton*>(window);
            if (button != nullptr && !button->GetLabel().empty()) {
                if (button->GetLabel() == "..") ++dotButtons;
                auto* fitted = new wxButton(button->GetParent(), wxID_ANY, button->GetLabel(),
                                            wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
                EXPECT_GE(button->GetEffectiveMinSize().x, fitted->GetBestSize().x) << button->GetLabel();
                fitted->Destroy();
            }
            for (wxWindow* child : window->GetChildren()) checkButtons(child);
        };
        checkButtons(frame);
    }
    EXPECT_GE(dotButtons, 4) << "the file buttons of the background, object and stick filters";
    for (const std::string& line : ToolkitComplaints(err)) ADD_FAILURE() << line;
}

// The lower pane after the start as the program does it (shown without any
// further fit): the timeline's rows have their full height.
TEST(MainWindowStart, TheLowerPaneStartsAtItsFittedHeight) {
    StartedProgram program;
    FrameMain_cls* frame = program.mpFrame;
    EXPECT_TRUE(program.mbPainted);
    TestSupport::PumpEvents(200);
    wxSplitterWindow* splitter = frame->mpCSplitter;
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->GetClientSize().y - splitter->GetSashPosition(), frame->mBtmPanelHeight);
    EXPECT_EQ(frame->mBtmPanelHeight, 150);
    // The keys go to the view (and on to the shortcuts) from the start.
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(frame->GetPCGLCanvas(0)));
}

// After the start as the program does it (the extra window shown with the
// main window and hidden again by the first idle event), Alt+0 shows the
// extra window at its working size in the middle of the screen; moved,
// closed and shown again, it comes back where it was. Without and with a
// window manager, which places windows it maps by its own rule.
void ExpectExtraWindowCentred() {
    StartedProgram program;
    FrameMain_cls* frame = program.mpFrame;
    GLExtraFrame_cls* extra = frame->mpCGLExtraFrame;
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(program.mbPainted);
    TestSupport::PumpEvents(300);
    EXPECT_FALSE(extra->IsShown());

    // Where the window's client area is on the screen, as the X server has
    // it, once the window has come to rest.
    const auto settledRect = [&] {
        wxRect at;
        for (int round = 0; round < 20; ++round) {
            TestSupport::PumpEvents(50);
            const wxRect now(extra->ClientToScreen(wxPoint(0, 0)), extra->GetClientSize());
            if (round > 0 && now == at) break;
            at = now;
        }
        return at;
    };
    const auto showWithAltZero = [&] {
        frame->mpCShortcut->ProcShortcutKey(Shortcut_cls::MOD_ALT, '0');
        return TestSupport::PumpUntil([&] { return extra->IsShownOnScreen(); });
    };
    const wxSize screen = wxGetDisplaySize();
    if (showWithAltZero()) {
        const wxRect shown = settledRect();
        // A window manager's frame may add a title bar and borders around
        // the client area.
        EXPECT_NEAR(shown.GetWidth(), 640, 20);
        EXPECT_NEAR(shown.GetHeight(), 480, 40);
        EXPECT_NEAR(shown.GetLeft() + shown.GetWidth() / 2, screen.x / 2, 20) << shown.GetLeft();
        EXPECT_NEAR(shown.GetTop() + shown.GetHeight() / 2, screen.y / 2, 30) << shown.GetTop();

        extra->Move(extra->GetPosition() + wxPoint(100, 60));
        const wxRect moved = settledRect();
        EXPECT_EQ(moved.GetPosition(), shown.GetPosition() + wxPoint(100, 60));
        extra->Close();
        EXPECT_TRUE(TestSupport::PumpUntil([&] { return !extra->IsShownOnScreen(); }));
        TestSupport::PumpEvents(100);
        EXPECT_TRUE(showWithAltZero());
        EXPECT_EQ(settledRect().GetPosition(), moved.GetPosition());
    } else {
        ADD_FAILURE() << "Alt+0 did not show the extra window";
    }
}

// Set in the environment of a child process that runs the test below with a
// window manager on the display.
constexpr const char* kUnderWindowManager = "KESTRUNE_TEST_UNDER_WINDOW_MANAGER";

// Whether a window manager manages the windows: it puts a frame around the
// client area of a new window.
bool WindowManagerRuns() {
    const wxPoint at(50, 50);
    wxFrame* probe = new wxFrame(nullptr, wxID_ANY, "probe", at, wxSize(200, 100));
    probe->Show(true);
    const bool framed = TestSupport::PumpUntil([&] { return probe->ClientToScreen(wxPoint(0, 0)) != at; }, 10000);
    probe->Destroy();
    TestSupport::PumpEvents(50);
    return framed;
}

TEST(MainWindowStart, AltZeroShowsTheExtraWindowCentredOnTheScreen) {
    if (std::getenv(kUnderWindowManager) != nullptr) ASSERT_TRUE(WindowManagerRuns()) << "no window manager";
    ExpectExtraWindowCentred();
}

// The root window's properties as they were when this was made come back
// when it goes: those a window manager set stay after it ends and name its
// windows that are gone (a program started later that asks for a manager,
// as freeglut does at its start, ends on them).
class RootPropertiesKept {
public:
    RootPropertiesKept() : mpDisplay(XOpenDisplay(nullptr)) {
        if (mpDisplay == nullptr) return;
        int count = 0;
        Atom* atoms = XListProperties(mpDisplay, DefaultRootWindow(mpDisplay), &count);
        if (atoms != nullptr) mBefore.assign(atoms, atoms + count);
        if (atoms != nullptr) XFree(atoms);
    }
    ~RootPropertiesKept() {
        if (mpDisplay == nullptr) return;
        int count = 0;
        const Window root = DefaultRootWindow(mpDisplay);
        Atom* atoms = XListProperties(mpDisplay, root, &count);
        for (int i = 0; i < count; ++i)
            if (std::find(mBefore.begin(), mBefore.end(), atoms[i]) == mBefore.end())
                XDeleteProperty(mpDisplay, root, atoms[i]);
        if (atoms != nullptr) XFree(atoms);
        XSync(mpDisplay, False);
        XCloseDisplay(mpDisplay);
    }
    RootPropertiesKept(const RootPropertiesKept&) = delete;
    RootPropertiesKept& operator=(const RootPropertiesKept&) = delete;

private:
    Display* mpDisplay;
    std::vector<Atom> mBefore;
};

// The test above in a child process under openbox: the window manager
// places a window it maps by its own rule. A process of its own, as the
// toolkit keeps what it learnt of the manager's frames after it is gone.
TEST(MainWindowStart, AltZeroShowsTheExtraWindowCentredUnderAWindowManager) {
    if (std::getenv(kUnderWindowManager) != nullptr) GTEST_SKIP() << "the child runs the test above only";
    const char* openbox = "/usr/bin/openbox";
    if (access(openbox, X_OK) != 0) GTEST_SKIP() << openbox << " is needed";
    char program[4096];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    ASSERT_GT(length, 0);
    program[length] = '\0';

    std::vector<std::string> openboxArguments = {"openbox", "--sm-disable"};
    std::vector<std::string> childArguments = {
        program, "--gtest_filter=MainWindowStart.AltZeroShowsTheExtraWindowCentredOnTheScreen"};
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
    environment.push_back(std::string(kUnderWindowManager) + "=1");
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> out;
        for (std::string& t : texts) out.push_back(t.data());
        out.push_back(nullptr);
        return out;
    };
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&quiet, 1, 2);
    pid_t manager = 0;
    const RootPropertiesKept root;
    const int started = posix_spawn(&manager, openbox, &quiet, nullptr, pointers(openboxArguments).data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    ASSERT_EQ(started, 0) << std::strerror(started);
    pid_t child = 0;
    const int childStarted = posix_spawn(&child, program, nullptr, nullptr, pointers(childArguments).data(),
                                         pointers(environment).data());
    const int status = childStarted == 0 ? TestSupport::WaitForChild(child, 120000) : -1;
    kill(manager, SIGTERM);
    TestSupport::WaitForChild(manager);
    ASSERT_EQ(childStarted, 0) << std::strerror(childStarted);
    ASSERT_NE(status, -1) << "the child did not end in time";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's test failed (see its output)";
}

// The text a list or field row shows.
wxString ShownText(wxWindow* control) {
    if (auto* combo = dynamic_cast<wxComboBox*>(control)) return combo->GetValue();
    if (auto* choice = dynamic_cast<wxChoice*>(control)) return choice->GetStringSelection();
    if (auto* text = dynamic_cast<wxTextCtrl*>(control)) return text->GetValue();
    return "?";
}

// The "Option" page shows the shadow settings in force from the start, not
// what the two shared items held before the window registered their defaults.
TEST(MainWindowStart, OptionPageShowsShadowDefaultsInForce) {
    UndoTest::ResetUndoList();
    GbQuitApplication = false;
    // A fresh process: the shared items hold zeros until registered.
    ShadowVolume_cls::msCShadowQuality.mValue = 0;
    ShadowVolume_cls::msCShadowLength.mValue = 0.0f;
    Main_cls* main = new Main_cls();
    FrameMain_cls* frame = main->mpCFrameMain;
    wxWeakRef<FrameMain_cls> weakFrame = frame;
    frame->Show(true);
    TestSupport::PumpEvents(50);
    const DrawOptionGUI_cls* page = main->mpCDrawOption->mpCGUI;
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->mpCMInputPanel, nullptr);
    EXPECT_EQ(ShadowVolume_cls::msCShadowQuality.mValue, 1u);
    EXPECT_FLOAT_EQ(ShadowVolume_cls::msCShadowLength.mValue, 20.0f);
    const wxString quality = ShownText(page->mpCMInputPanel->GetPCwxWindow(page->mRowShadowQL + 1));
    const wxString length = ShownText(page->mpCMInputPanel->GetPCwxWindow(page->mRowShadowQL + 2));

    frame->Destroy();
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return !weakFrame; }));
    if (weakFrame) delete weakFrame.get();
    delete main;
    UndoTest::ResetUndoList();
    GbQuitApplication = false;

    EXPECT_EQ(quality, "Middle");
    double shown = 0.0;
    EXPECT_TRUE(length.ToCDouble(&shown)) << length;
    EXPECT_DOUBLE_EQ(shown, 20.0) << length;
}

}  // namespace
