// Shortcut keys pressed on the real keyboard in the full main window: each
// reaches its command, or its direct action, exactly once, whichever window
// has the focus (the frame, a form's text field, a button, a 3D view, a
// timeline strip); while a menu of the bar is open, its keys are the menu's.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include <wx/button.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParamGroupGUI.h"
#include "anim/clsTimeCtrl.h"
#include "anim/clsTimeCtrlGUI.h"
#include "app/clsBtmHalfPanel.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "app/clsShortcut.h"
#include "app/clsTopHalfPanel.h"
#include "gui/clsButtonEX.h"
#include "app/MainWindowTestSupport.h"
#include "gui/clsBitmapPanel.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsDrawOption.h"
#include "render/clsDrawOptionGUI.h"
#include "support/TestSupport.h"
#include "view/clsGLCanvasCtrl.h"
#include "view/clsMainGLCanvas.h"
#include "view/clsNavigators.h"

// After the toolkit's headers (the X headers define None and Status).
#include "support/LaterInput.h"

namespace {

using Ids = std::vector<int>;

// Modifier flags of wxUIActionSimulator::Char.
int SimModifiers(const ShortcutItem_cls& item) {
    int m = wxMOD_NONE;
    if (item.mbShift) m |= wxMOD_SHIFT;
    if (item.mbCtrl) m |= wxMOD_CONTROL;
    if (item.mbAlt) m |= wxMOD_ALT;
    return m;
}

class ShortcutKeys : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // Record every command; let only the forwarded-key command run, so
        // that no other command does anything while the keys are pressed.
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            if (event.GetId() == ID_SHORTCUT) {
                event.Skip();
                return;
            }
            mIds.push_back(event.GetId());
        });
    }

    // Presses the key with the pointer over the target (the keyboard follows
    // the pointer here) and returns the commands it queued: once done holds
    // (without it, once a command came) and a short while later, for any
    // more.
    Ids Press(wxWindow* target, int keyCode, int modifiers, const std::function<bool()>& done = {}) {
        FocusOn(target);
        mIds.clear();
        mSim.Char(keyCode, modifiers);
        TestSupport::PumpUntil(done ? done : [&] { return !mIds.empty(); });
        TestSupport::PumpEvents(120);
        Ids ids = mIds;
        mIds.clear();
        return ids;
    }

    void FocusOn(wxWindow* target) {
        mSim.MouseMove(target->ClientToScreen(wxPoint(3, 3)));
        TestSupport::PumpEvents(20);
        target->SetFocus();
        TestSupport::PumpUntil([&] { return wxWindow::FindFocus() == target; });
        TestSupport::PumpEvents(20);
    }

    // Command id of each mapped shortcut id.
    std::map<int, Ids> CommandsOfShortcuts() {
        std::map<int, Ids> commands;
        for (const MenuCommandItem_cls& m : mpFrame->GetShortcut()->GetMenuCommands())
            commands[m.miShortcutID].push_back(m.miCommandID);
        return commands;
    }

    wxUIActionSimulator mSim;
    Ids mIds;
};

// Every mapped key with the focus in the first view.
TEST_F(ShortcutKeys, EveryMappedKeyQueuesItsCommandsOnce) {
    wxWindow* view = mpFrame->GetPCGLCanvas(0);
    const std::map<int, Ids> commands = CommandsOfShortcuts();
    for (const ShortcutItem_cls& item : mpFrame->GetShortcut()->GetItems()) {
        auto found = commands.find(item.miID);
        if (item.miKeyCode == 0 || found == commands.end()) continue;
        // X turns Ctrl+Alt+F1..F12 into console switches: no program sees them.
        if (item.mbCtrl && item.mbAlt && item.miKeyCode >= WXK_F1 && item.miKeyCode <= WXK_F12)
            continue;
        EXPECT_EQ(Press(view, item.miKeyCode, SimModifiers(item)), found->second)
            << item.mStrName << " key " << item.miKeyCode;
    }
}

// The direct actions change the time model or the manipulator once per press.
TEST_F(ShortcutKeys, DirectActionsRunOncePerPress) {
    wxWindow* target = mpFrame->GetPCGLCanvas(0);
    TimeCtrl_cls* time = mpFrame->GetPCTimeCtrl();
    time->mFrame = 10;
    Press(target, WXK_RIGHT, wxMOD_NONE, [&] { return time->mFrame != 10; });
    EXPECT_EQ(time->mFrame, 11);
    Press(target, WXK_LEFT, wxMOD_NONE, [&] { return time->mFrame != 11; });
    EXPECT_EQ(time->mFrame, 10);
    Navigators_cls::msDragMode = -1;
    // A second run would clear it again.
    Press(target, 'X', wxMOD_NONE, [&] { return Navigators_cls::msDragMode != -1; });
    EXPECT_EQ(Navigators_cls::msDragMode, 0);
    Press(target, 'S', wxMOD_NONE, [&] { return Navigators_cls::msManipulatorMode == 1; });
    EXPECT_EQ(Navigators_cls::msManipulatorMode, 1);
    Press(target, 'B', wxMOD_NONE, [&] { return time->WAMin.mValue == 10u; });
    EXPECT_EQ(time->WAMin.mValue, 10u);
    EXPECT_FALSE(time->mbPlaying);
    Press(target, WXK_SPACE, wxMOD_NONE, [&] { return time->mbPlaying; });  // twice would start and stop
    EXPECT_TRUE(time->mbPlaying);
    time->mbPlaying = false;
    MainGLCanvas_cls* view = mpFrame->mpCActiveGLCanvas;
    Press(target, '3', wxMOD_NONE, [&] { return view->DisplayMode.mValue == 3; });
    EXPECT_EQ(view->DisplayMode.mValue, 3);
    Press(target, '0', wxMOD_NONE, [&] { return view->DisplayMode.mValue == 0; });
    EXPECT_EQ(view->DisplayMode.mValue, 0);
}

// The same keys with the focus elsewhere in the window.
TEST_F(ShortcutKeys, KeysWorkOnceWhereverTheFocusIs) {
    MultiInputPanel_cls* form = mpMain->mpCDrawOption->mpCGUI->mpCMInputPanel;
    wxWindow* field = form->GetPCwxWindow(1);  // the "Downsize" spin field
    ASSERT_NE(field, nullptr);
    // A button on the form passes its keys to the form.
    auto* button = new wxButtonEX(form, wxID_ANY, "Press", wxPoint(0, 0), wxSize(80, 28));
    TestSupport::PumpUntil([&] { return button->IsShownOnScreen(); });
    struct Target {
        const char* name;
        wxWindow* window;
    };
    const std::vector<Target> targets = {
        {"3D view", mpFrame->GetPCGLCanvas(0)},
        {"timeline strip", mpFrame->GetPCTimeCtrl()->mpCTimeCtrlGUI},
        {"form text field", field},
        {"button", button},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.name);
        ASSERT_NE(t.window, nullptr);
        EXPECT_EQ(Press(t.window, 'S', wxMOD_CONTROL), Ids{ID_SAVE_PROJECT});
        EXPECT_EQ(Press(t.window, 'S', wxMOD_CONTROL | wxMOD_SHIFT), Ids{ID_SAVE_PROJECT_AS});
        EXPECT_EQ(Press(t.window, WXK_F7, wxMOD_NONE), Ids{ID_SAVE_SNAPSHOT});
        EXPECT_EQ(Press(t.window, '4', wxMOD_ALT), Ids{ID_LAYOUT_4A});
        EXPECT_EQ(Press(t.window, WXK_F1, wxMOD_CONTROL), Ids{ID_ABOUT});
        TimeCtrl_cls* time = mpFrame->GetPCTimeCtrl();
        const int before = time->mFrame;
        if (t.window != field && t.window != button) {  // the caret, the focus ring
            Press(t.window, WXK_RIGHT, wxMOD_NONE, [&] { return time->mFrame != before; });
            EXPECT_EQ(time->mFrame, before + 1);
        }
    }
}

}  // namespace

// Right after start-up, before the user clicks anywhere: plain keys reach
// the shortcut table with the focus where the start-up left it.
TEST_F(ShortcutKeys, PlainKeysWorkRightAfterStartUp) {
    TimeCtrl_cls* time = mpFrame->GetPCTimeCtrl();
    MainGLCanvas_cls* view = mpFrame->mpCActiveGLCanvas;
    ASSERT_NE(view, nullptr);
    // The pointer rests over the status bar; nothing is clicked.
    wxStatusBar* bar = mpFrame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    mSim.MouseMove(bar->ClientToScreen(wxPoint(bar->GetClientSize().x / 2, 4)));
    TestSupport::PumpEvents(50);
    const int before = time->mFrame;
    mSim.Char(WXK_RIGHT, wxMOD_NONE);
    TestSupport::PumpUntil([&] { return time->mFrame != before; });
    TestSupport::PumpEvents(50);
    EXPECT_EQ(time->mFrame, before + 1);
    mSim.Char('3', wxMOD_NONE);
    TestSupport::PumpUntil([&] { return view->DisplayMode.mValue == 3; });
    EXPECT_EQ(view->DisplayMode.mValue, 3);
    mSim.Char('0', wxMOD_NONE);
    TestSupport::PumpUntil([&] { return view->DisplayMode.mValue == 0; });
}

// A click on a timeline group's fold or eye icon, or on a view's toggle,
// leaves the keyboard with the icon; plain keys still reach the shortcut
// table.
TEST_F(ShortcutKeys, PlainKeysWorkAfterAClickOnATimelineGroupsOrAViewsIcon) {
    ParamGUICtrl_cls* timeline = mpFrame->mpCBtmHalfPanel->mpCParamGUICtrl;
    ASSERT_NE(timeline, nullptr);
    // The first header shown ("Camera Path"; "Time Remap" shows only while
    // the remap is on).
    ParamGroupGUI_cls* header = nullptr;
    ASSERT_TRUE(TestSupport::PumpUntil([&] {
        for (ParamGroup_cls* group : timeline->mVpCParamGroup)
            if (group->mpCParamGroupGUI != nullptr && group->mpCParamGroupGUI->IsShownOnScreen()) {
                header = group->mpCParamGroupGUI;
                return true;
            }
        return false;
    }));
    TimeCtrl_cls* time = mpFrame->GetPCTimeCtrl();
    time->mFrame = 10;
    MainGLCanvas_cls* view = mpFrame->mpCActiveGLCanvas;
    ASSERT_NE(view, nullptr);
    auto click = [&](BitmapPanel_cls* icon) {
        const unsigned status = icon->GetStatus();
        const wxSize size = icon->GetClientSize();
        mSim.MouseMove(icon->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
        TestSupport::PumpEvents(20);
        mSim.MouseClick();
        return TestSupport::PumpUntil([&] { return icon->GetStatus() != status; });
    };
    auto press = [&](int key, const std::function<bool()>& done) {
        mSim.Char(key, wxMOD_NONE);
        return TestSupport::PumpUntil(done);
    };
    const struct {
        const char* name;
        BitmapPanel_cls* icon;
    } icons[] = {{"fold icon", header->mpCFoldIcon},
                 {"eye icon", header->mpCEyeIcon},
                 {"grid toggle", mpFrame->GetPCGLCanvasCtrl(0)->mpCToggleGrid}};
    for (const auto& entry : icons) {
        SCOPED_TRACE(entry.name);
        BitmapPanel_cls* icon = entry.icon;
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return icon->IsShownOnScreen(); }));
        ASSERT_TRUE(click(icon));
        TestSupport::PumpEvents(50);
        const int frame = time->mFrame;
        EXPECT_TRUE(press(WXK_RIGHT, [&] { return time->mFrame == frame + 1; }));
        EXPECT_TRUE(press(WXK_LEFT, [&] { return time->mFrame == frame; }));
        EXPECT_TRUE(press('3', [&] { return view->DisplayMode.mValue == 3; }));
        EXPECT_TRUE(press('0', [&] { return view->DisplayMode.mValue == 0; }));
        EXPECT_TRUE(press(WXK_SPACE, [&] { return time->mbPlaying; }));
        time->mbPlaying = false;
        EXPECT_TRUE(click(icon)) << "back as it was";
        TestSupport::PumpEvents(50);
    }
}

// While a menu of the bar is open its keys are the menu's: Escape closes it,
// File or Edit, with the pointer still on the bar (where the keys reach the
// main window first), the views idle or drawing frame after frame, and the
// Escape shortcut does not take the key. Once the menu is closed, Escape is
// the shortcut's again.
TEST_F(ShortcutKeys, EscapeClosesAnOpenMenuOfTheBar) {
    wxMenuBar* bar = mpFrame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    const wxRect barRect = bar->GetScreenRect();
    const wxPoint fileTitle(barRect.x + 20, barRect.y + barRect.height / 2);
    FocusOn(mpFrame->GetPCGLCanvas(0));
    TimeCtrl_cls* time = mpFrame->GetPCTimeCtrl();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const auto escapes = [&] { return std::count(mIds.begin(), mIds.end(), ID_FULL_SCREEN_OFF); };
    // The menu that opens next, as the toolkit says, holding the keys.
    MenuWatch watch;
    const auto menuTakesKeys = [&] { return watch.mWindow.load() != 0 && watch.mbTakesInput.load(); };
    for (const bool playing : {false, true}) {
        time->Repeat.mValue = playing;
        if (playing) time->StartPlay(1);
        for (const bool edit : {false, true}) {
            SCOPED_TRACE(testing::Message() << (edit ? "Edit" : "File") << (playing ? ", playing" : ", idle"));
            watch.Expect();
            LaterInput::ClickAt(display, fileTitle);
            XSync(display, False);
            ASSERT_TRUE(TestSupport::PumpUntil(menuTakesKeys)) << "no menu";
            if (edit) {
                // The next menu of the bar, by the menu's own key.
                watch.Expect();
                LaterInput::Key(display, XK_Right);
                XSync(display, False);
                ASSERT_TRUE(TestSupport::PumpUntil(menuTakesKeys)) << "no Edit menu";
            }
            mIds.clear();
            LaterInput::Key(display, XK_Escape);
            XSync(display, False);
            EXPECT_TRUE(TestSupport::PumpUntil([&] { return watch.mbClosed.load(); })) << "the menu stayed open";
            EXPECT_EQ(escapes(), 0) << "the shortcut took the menu's key";

            // The menu's key went to the menu; the next one is the
            // shortcut's, once.
            mIds.clear();
            LaterInput::Key(display, XK_Escape);
            XSync(display, False);
            EXPECT_TRUE(TestSupport::PumpUntil([&] { return escapes() > 0; })) << "no shortcut after the menu";
            TestSupport::PumpEvents(100);
            EXPECT_EQ(escapes(), 1);
        }
        time->mbPlaying = false;
    }
    XCloseDisplay(display);
}
