// The play-control panel over a time model: key, step and play buttons,
// the play-button colours, Repeat, the spins, auto-abort and abort, and the
// values it shows.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>

#include "anim/ParamTestSupport.h"
#include "anim/clsPlayCtrlGUI.h"
#include "anim/clsTimeCtrl.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "gui/clsButtonEX.h"
#include "render/clsGLDrawData.h"
#include "support/TestSupport.h"

using Ids = std::vector<int>;

namespace {

// Runs the real panel inside a shown main frame and checks both directions: what a control does to
// the time model, the undo list and the drawing flags, and what the panel then shows. Click,
// Toggle and Spin build the wx event by hand and process it at once, so the model can be checked
// on the next line. Commands sent on to the frame are collected in mIds and are read through
// Received, which pumps the event loop first. Playback never waits on real time here: the model's
// clock and sleep are replaced by a counter, and the tests call ProcPlaying themselves, one tick a
// call.
class PlayPanel : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        mpFrame = new FrameMain_cls("t", nullptr, 0, 0, 1400, 100);
        // The handler does not call Skip, so a recorded command stops here instead of going on to
        // handlers bound to the frame earlier.
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { mIds.push_back(event.GetId()); });
        mpTime = new TimeCtrl_cls(nullptr);
        // Clock and sleep are replaced as a pair: sleeping 10 ms moves mNow on by 10, so a wait
        // measured with this clock ends without real time passing.
        mpTime->mFuncTickClock = [this] { return mNow; };
        mpTime->mFuncTickSleep = [this](int ms) { mNow += ms; };
        mpTime->InstantiateGUIB(mpFrame);
        // Read only after InstantiateGUIB has built the GUI under the frame.
        mpPanel = mpTime->mpCPlayCtrlGUI;
        mpFrame->GetSizer()->Add(mpPanel, 0, wxEXPAND);
        mpFrame->Layout();
        mpFrame->Show();
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, which is
        // why the frame and the model are created before this line.
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpPanel->IsShownOnScreen(); }, 10000));
        // Throws away commands sent while the window was being built, so that Received reports
        // just those a test causes.
        Drain();
    }

    void TearDown() override {
        // Both flags are globals that outlive the fixture; left set, they would carry over into
        // the next test.
        GbAbort = false;
        GLDrawData_cls::msbUseAbortion = false;
        UndoTest::ResetUndoList();
        // Destroy on a top-level window only schedules the deletion, so events are pumped until
        // the global frame pointer is null. The model is deleted after that, because the panel
        // works on it as long as it exists.
        mpFrame->Destroy();
        EXPECT_TRUE(TestSupport::PumpUntil([] { return GpCMainFrameCLS.load() == nullptr; }));
        delete mpTime;
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
        ParamTest::Fixture::TearDown();
    }

    void Drain() {
        TestSupport::PumpEvents(20);
        mIds.clear();
    }
    // Pumps before copying, since queued commands reach the frame only through the event loop, and
    // empties the list, so each call returns what came since the last one.
    Ids Received() {
        TestSupport::PumpEvents(30);
        Ids ids = mIds;
        mIds.clear();
        return ids;
    }

    // The event starts at the button and, being a command event, travels up to its parents, so it
    // is found wherever the panel bound it. The ASSERT leaves this helper only; the calling test
    // goes on.
    void Click(int id) {
        wxWindow* button = mpPanel->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    // SetValue sends no event of its own, so one is built here. The value goes into both the
    // control and the event, so a handler may read either.
    void Toggle(wxToggleButton* toggle, bool value) {
        toggle->SetValue(value);
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, toggle->GetId());
        event.SetInt(value);
        event.SetEventObject(toggle);
        toggle->GetEventHandler()->ProcessEvent(event);
    }
    // The event carries what the control holds after SetValue, not the number asked for, so the
    // two agree even if the control adjusted it to its range.
    void Spin(wxSpinCtrl* spin, int value) {
        spin->SetValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
        event.SetPosition(spin->GetValue());
        event.SetEventObject(spin);
        spin->GetEventHandler()->ProcessEvent(event);
    }
    // Whether the button carries the play colour (and not the default one).
    static bool Lit(wxWindow* button) {
        // Both halves are needed: GetBackgroundColour also returns a colour for a button that has
        // none set.
        return button->UseBackgroundColour() && button->GetBackgroundColour() == wxColour("LIGHT BLUE");
    }

    FrameMain_cls* mpFrame = nullptr;
    TimeCtrl_cls* mpTime = nullptr;
    PlayCtrlGUI_cls* mpPanel = nullptr;
    // Milliseconds of the replaced clock; it moves only when the model sleeps.
    long mNow = 0;
    Ids mIds;
};

TEST_F(PlayPanel, BuildsItsRow) {
    EXPECT_EQ(mpPanel->GetBackgroundColour(), wxColour(216, 216, 216));
    EXPECT_EQ(mpPanel->mpCButtonKeyPos->GetLabel(), "POS");
    EXPECT_EQ(mpPanel->mpCButtonKeyPosRot->GetLabel(), "POS+ROT");
    EXPECT_EQ(mpPanel->mpCButtonKeyAnc->GetLabel(), "ANC");
    EXPECT_EQ(mpPanel->mpCButtonKeyPos->GetKeyEventSkipTarget(), 0) << "keys go to the main window";
    for (wxSpinCtrl* spin : {mpPanel->mpCSpinStepping, mpPanel->mpCSpinInterval, mpPanel->mpCSpinPrefetch}) {
        EXPECT_EQ(spin->GetMin(), 1);
        EXPECT_EQ(spin->GetMax(), 99);
    }
    EXPECT_EQ(mpPanel->mpCSpinPrefetch->GetValue(), 3);
    EXPECT_EQ(mpPanel->mpCButtonAbort->GetBackgroundColour(), wxColour(255, 128, 128));
    EXPECT_EQ(mpPanel->mpCToggleAutoAbort->GetToolTipText(), "Abort drawing process if it takes too much time.");
    // Left to right: the key buttons, the six play buttons, Repeat, the
    // spins, and at the far right the abort toggle and button.
    const std::vector<wxWindow*> order = {
        mpPanel->mpCButtonKeyAnc,       mpPanel->mpCButtonKeyPos,      mpPanel->mpCButtonKeyPosRot,
        mpPanel->mpCButtonToStart,      mpPanel->mpCButtonPlayBackward, mpPanel->mpCButtonStepBackward,
        mpPanel->mpCButtonStepForward,  mpPanel->mpCButtonPlayForward, mpPanel->mpCButtonToEnd,
        mpPanel->mpCToggleRepeat,       mpPanel->mpCSpinStepping,      mpPanel->mpCSpinInterval,
        mpPanel->mpCSpinPrefetch,       mpPanel->mpCToggleAutoAbort,   mpPanel->mpCButtonAbort};
    // Compares each left edge with its neighbour's, so two controls at the same x fail as well as
    // two in the wrong order.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1]->GetPosition().x, order[i]->GetPosition().x) << i;
    EXPECT_GT(mpPanel->mpCButtonAbort->GetRect().GetRight(), mpPanel->GetClientSize().x - 40);
}

TEST_F(PlayPanel, KeyButtonsQueueTheirCommands) {
    Click(PlayCtrlGUI_cls::ID_KEY_POS);
    Click(PlayCtrlGUI_cls::ID_KEY_POS_ROT);
    Click(PlayCtrlGUI_cls::ID_KEY_ANC);
    // The vectors are compared whole: the order of the clicks must be kept and no other command
    // may come between.
    EXPECT_EQ(Received(), (Ids{ID_SET_KEY_POS, ID_SET_KEY_POS_ROT, ID_SET_KEY_ANC}));
}

TEST_F(PlayPanel, StepButtonsMoveUndoablyAndRefreshTheViews) {
    mpTime->AnimInterp.mValue = 4;
    mpTime->WAMin.mValue = 10;
    mpTime->WAMax.mValue = 50;
    mpTime->mFrame = 20;
    struct Case {
        int id;
        int frame, step;
    };
    // The rows build on one another. With 4 interpolation steps a frame, two steps forward from
    // frame 20 stay on it at steps 1 and 2, and one back gives step 1. The jumps to the end and
    // the start land on 50 and 10 with step 0.
    const Case cases[] = {
        {PlayCtrlGUI_cls::ID_STEP_FORWARD, 20, 1},  {PlayCtrlGUI_cls::ID_STEP_FORWARD, 20, 2},
        {PlayCtrlGUI_cls::ID_STEP_BACKWARD, 20, 1}, {PlayCtrlGUI_cls::ID_TO_END, 50, 0},
        {PlayCtrlGUI_cls::ID_TO_START, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const unsigned position = GCUndoList.GetPosition();
        Click(c.id);
        EXPECT_EQ(mpTime->mFrame, c.frame);
        EXPECT_EQ(mpTime->mInterpStep, c.step);
        EXPECT_GT(GCUndoList.GetPosition(), position);
        const Ids ids = Received();
        ASSERT_GE(ids.size(), 2u);
        // Only the last two commands are compared, so others may come before them; the size check
        // above keeps the index from running below zero.
        EXPECT_EQ((Ids{ids[ids.size() - 2], ids.back()}), (Ids{ID_REFRESH_GL, ID_FILTER_REFRESH}));
    }
    // Each was one step: undo goes back through them in turn.
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mpTime->mFrame, 50);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mpTime->mFrame, 20);
    // Undoing the jump to the start gave 50, and undoing the jump to the end gives frame 20 at
    // step 1: the step within the frame is restored along with the frame.
    EXPECT_EQ(mpTime->mInterpStep, 1);
}

TEST_F(PlayPanel, PlayButtonsStartAndStopAndShowTheDirection) {
    wxWindow* forward = mpPanel->mpCButtonPlayForward;
    wxWindow* backward = mpPanel->mpCButtonPlayBackward;
    mpTime->mFrame = 10;
    Click(PlayCtrlGUI_cls::ID_PLAY_FORWARD);
    EXPECT_TRUE(mpTime->mbPlaying);
    EXPECT_EQ(mpTime->mPlayDirection, 1);
    EXPECT_TRUE(Lit(forward));
    EXPECT_FALSE(Lit(backward));
    EXPECT_TRUE(mpTime->ProcPlaying());
    EXPECT_EQ(mpTime->mFrame, 11);
    // The play button again stops; so does the other one (it never reverses).
    Click(PlayCtrlGUI_cls::ID_PLAY_FORWARD);
    EXPECT_FALSE(mpTime->mbPlaying);
    EXPECT_FALSE(Lit(forward));
    EXPECT_FALSE(forward->UseBackgroundColour()) << "back to the default colour";
    Click(PlayCtrlGUI_cls::ID_PLAY_BACKWARD);
    EXPECT_EQ(mpTime->mPlayDirection, -1);
    EXPECT_TRUE(Lit(backward));
    EXPECT_FALSE(Lit(forward));
    // Playing backward at this point, so the forward button only stops; a further click would be
    // needed to play forward.
    Click(PlayCtrlGUI_cls::ID_PLAY_FORWARD);
    EXPECT_FALSE(mpTime->mbPlaying);
    EXPECT_FALSE(Lit(backward));
    EXPECT_FALSE(Lit(forward));
}

TEST_F(PlayPanel, RepeatIsOneUndoableStepAndLoopsPlayback) {
    mpTime->WAMin.mValue = 10;
    mpTime->WAMax.mValue = 12;
    mpTime->mFrame = 10;
    const unsigned position = GCUndoList.GetPosition();
    Toggle(mpPanel->mpCToggleRepeat, true);
    EXPECT_TRUE(mpTime->Repeat.mValue);
    EXPECT_EQ(GCUndoList.GetPosition(), position + 1);
    Toggle(mpPanel->mpCToggleRepeat, true);  // no change: no command
    EXPECT_EQ(GCUndoList.GetPosition(), position + 1);

    Click(PlayCtrlGUI_cls::ID_PLAY_FORWARD);
    std::vector<int> frames;
    // The range 10 to 12 has three frames and playback starts on 10, so six ticks go round it
    // twice and end on 10 again.
    for (int tick = 0; tick < 6; ++tick) {
        mpTime->ProcPlaying();
        frames.push_back(mpTime->mFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{11, 12, 10, 11, 12, 10})) << "from the end back to the start";
    EXPECT_TRUE(mpTime->mbPlaying);
    // Stopping adds no undo step: the two undos below take back the start of playing and then
    // Repeat.
    Click(PlayCtrlGUI_cls::ID_PLAY_FORWARD);
    EXPECT_FALSE(mpTime->mbPlaying);

    GCUndoList.UndoCurrent();  // the start of playing
    GCUndoList.UndoCurrent();  // Repeat
    EXPECT_FALSE(mpTime->Repeat.mValue);
    EXPECT_TRUE(mpPanel->mpCToggleRepeat->GetValue()) << "the toggle lags until the values are shown";
    mpPanel->UpdateDisplayedValues();
    EXPECT_FALSE(mpPanel->mpCToggleRepeat->GetValue());
    // Reading a project line shows it.
    std::wistringstream rest;
    // The whole setting is in the line, so the stream may be empty. The toggle follows without a
    // call to UpdateDisplayedValues here, unlike after an undo.
    mpTime->ReadStrLine(rest, "TimeRepeat=1");
    EXPECT_TRUE(mpPanel->mpCToggleRepeat->GetValue());
}

TEST_F(PlayPanel, SpinsChangeSteppingIntervalAndPrefetch) {
    mpTime->mFrame = 37;
    const unsigned position = GCUndoList.GetPosition();
    Spin(mpPanel->mpCSpinStepping, 10);
    EXPECT_EQ(mpTime->AnimStep.mValue, 10);
    // 37 is no multiple of 10, so the new stepping also moves the frame, to 40.
    EXPECT_EQ(mpTime->mFrame, 40) << "onto the new step";
    GCUndoList.UndoCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), position) << "one step for both";
    EXPECT_EQ(mpTime->AnimStep.mValue, 1);
    EXPECT_EQ(mpTime->mFrame, 37);

    Spin(mpPanel->mpCSpinInterval, 8);
    EXPECT_EQ(mpTime->AnimInterp.mValue, 8);
    Spin(mpPanel->mpCSpinInterval, 8);
    // The undo above went back to the starting position, so the one step counted here is the first
    // change to 8.
    EXPECT_EQ(GCUndoList.GetPosition(), position + 1) << "the same value: no command";

    // Nothing loaded: any count is taken.
    ASSERT_EQ(mpTime->GetExpectedPrefetchMax(), -1);
    Spin(mpPanel->mpCSpinPrefetch, 99);
    EXPECT_EQ(mpTime->mPrefetch, 99);

    // The spins show what the model holds.
    mpTime->AnimStep.mValue = 4;
    mpTime->AnimInterp.mValue = 6;
    mpTime->mPrefetch = 2;
    mpPanel->UpdateDisplayedValues();
    EXPECT_EQ(mpPanel->mpCSpinStepping->GetValue(), 4);
    EXPECT_EQ(mpPanel->mpCSpinInterval->GetValue(), 6);
    EXPECT_EQ(mpPanel->mpCSpinPrefetch->GetValue(), 99) << "the prefetch count is not shown again";
}

TEST_F(PlayPanel, AbortAndAutoAbortSetTheDrawingFlags) {
    GbAbort = false;
    Click(PlayCtrlGUI_cls::ID_ABORT);
    EXPECT_TRUE(GbAbort);
    Toggle(mpPanel->mpCToggleAutoAbort, true);
    EXPECT_TRUE(GLDrawData_cls::msbUseAbortion);
    Toggle(mpPanel->mpCToggleAutoAbort, false);
    EXPECT_FALSE(GLDrawData_cls::msbUseAbortion);
    // The toggle was last switched off, so only UpdateDisplayedValues can turn it on from the
    // flag.
    GLDrawData_cls::msbUseAbortion = true;
    mpPanel->UpdateDisplayedValues();
    EXPECT_TRUE(mpPanel->mpCToggleAutoAbort->GetValue());
}

TEST_F(PlayPanel, KeysGoOnToTheMainWindow) {
    std::vector<int> keys;
    // Key events, unlike command events, do not travel up to parent windows by themselves, so the
    // frame sees this one only if the panel passes it on.
    mpFrame->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& event) { keys.push_back(event.GetKeyCode()); });
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_RIGHT;
    key.SetEventObject(mpPanel);
    mpPanel->GetEventHandler()->ProcessEvent(key);
    TestSupport::PumpEvents(20);
    // Exactly one entry: the key must arrive, and must not arrive twice.
    EXPECT_EQ(keys, std::vector<int>{WXK_RIGHT});
}

}  // namespace
