// A form driven by the real mouse and keyboard: typed values committed with
// Enter or Space, check-box clicks, slider drags, page clicks and the wheel,
// a dual-slider drag, button clicks and shortcut keys pressed on a button.
#include <gtest/gtest.h>

#include <cstring>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/filefn.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <vector>

#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "gui/FormTestSupport.h"
#include "support/InputTestSupport.h"

using namespace FormTest;

namespace {

// Drives a six-row form in a real main window with simulated mouse and keyboard input, then checks
// the bound variables, the hook log and the undo list. SetUp builds a new window and form for each
// test and gives the rows the addresses of the fixture's own members, so a control writes straight
// into mInt, mDual and the others. Input goes through Click, Drag and ReplaceText, which pump the
// event loop until the release has been counted. A test then waits for its variable to change
// before it looks at counts. TearDown has to remove the window before those members go.
class FormUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        mpFrame = new FrameMain_cls("form ui test", nullptr, 40, 40, 560, 420);
        // Neither handler calls Skip, so a menu command or button click that climbs up to the
        // frame is recorded here and is then taken as handled.
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { mMenuIds.push_back(e.GetId()); });
        mpFrame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { mParentClicks.push_back(e.GetId()); });
        MultiInputPanel_cls::Initialize(&mpForm, mpFrame);
        mpForm->mLabelWidth = 80;
        rInt = mpForm->CombinePointer(TypeInt, &mInt, "Int", true);
        mpForm->mCtrlWidth = 150;
        rSpin = mpForm->CombinePointer(TypeIntSpin, &mSpin, "Spin", true);
        rBool = mpForm->CombinePointer(TypeBool, &mBool, "Bool", true);
        mpForm->mCtrlWidth = 400;
        rSlider = mpForm->CombinePointer(TypeIntSlider, &mSlider, "Slider", true);
        mpForm->SetRange(-1, 0, 100, 1);
        mpForm->mCtrlWidth = 300;
        rDual = mpForm->CombinePointer(TypeDualSlider, mDual, "Dual", true);
        // Ten steps per unit: the start value 5.0 lies at position 50, and position 80 stands for
        // 8.0. The call follows its row's CombinePointer directly because it is given -1 and not a
        // row number.
        mpForm->SetRange(-1, 0, 100, 10);
        mpForm->mCtrlWidth = 120;
        rButton = mpForm->CombinePointerButton(4711, "Press", TypeButton, true);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        mpForm->FinishSetting(sizer);
        mpFrame->SetSizer(sizer);
        mpFrame->Layout();
        mLog.RegisterAll(mpForm);
        // The lambda captures nothing and reaches its counter through the owner pointer, here
        // &mFinalAssigns. A drag over many positions has to leave that counter at 1.
        mpForm->SetFuncHook([](void* owner, void*) { ++*static_cast<int*>(owner); }, HookAssign,
                            rSlider, true, &mFinalAssigns, nullptr);
        HookLog::msActive = &mLog;
        mpForm->UpdateValues(-3);
        mpFrame->Show();
        mpFrame->Raise();
        // The button is the last row, so the form counts as shown once it is on screen. If the
        // wait fails, the test body is not run, but TearDown still is.
        wxWindow* last = mpForm->GetPCwxWindow(rButton);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return last->IsShownOnScreen(); }));
        TestSupport::PumpEvents(200);
        // Without a window manager the keyboard follows the pointer.
        mSim.MouseMove(mpForm->ClientToScreen(wxPoint(2, 2)));
        Pump(100);
        // Hook calls made while the form was filled and shown are dropped, so the counts in a test
        // start at zero.
        mLog.mCalls.clear();
    }
    void TearDown() override {
        // The log is a member of this fixture. The static pointer is cleared first so that a hook
        // raised while the window closes cannot reach it.
        HookLog::msActive = nullptr;
        mSim.MouseMove(5, 5);
        Pump(50);
        mpFrame->Destroy();
        // Destroy only schedules a top-level window for deletion. Pumping until the global pointer
        // is null lets the next test create its own main window.
        TestSupport::PumpUntil([] { return GpCMainFrameCLS.load() == nullptr; });
        UndoTest::ResetUndoList();
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    void Pump(int ms = 60) { TestSupport::PumpEvents(ms); }
    wxWindow* Control(int row) { return mpForm->GetPCwxWindow(row); }
    wxPoint Centre(wxWindow* window) {
        const wxSize size = window->GetSize();
        return window->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
    }
    void Focus(wxWindow* window) {
        window->SetFocus();
        // The focus change may need events to run before it takes effect; keys sent earlier could
        // go to another control.
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return wxWindow::FindFocus() == window; }));
    }
    void ReplaceText(wxWindow* window, const char* text) {
        Focus(window);
        // Selects the old content, so the typed text replaces it. Without this, "42" would be
        // added to the "5" already there.
        mSim.Char('A', wxMOD_CONTROL);
        Pump(50);
        // Read after the Ctrl+A events have been pumped, so that its releases are not mixed up
        // with those of the text. For "42" the wait below is given 2.
        const int released = mReleases.Count();
        mSim.Text(text);
        mReleases.WaitFor(released, static_cast<int>(std::strlen(text)));
        Pump(100);
    }
    void Click(wxPoint where) {
        mSim.MouseMove(where);
        Pump();
        // Taken before the click, as a count read afterwards could already include the release
        // being waited for.
        const int released = mReleases.Count();
        mSim.MouseClick();
        mReleases.WaitFor(released);
        Pump(150);
    }
    void Drag(wxPoint from, wxPoint to) {
        mSim.MouseMove(from);
        Pump();
        mSim.MouseDown();
        Pump();
        for (int i = 1; i <= 10; ++i) {
            // Multiplied before it is divided, so the integer arithmetic ends exactly on the
            // target at i = 10. A drag of 150 pixels moves 15 at a time, which gives the control a
            // run of motion events and not one jump.
            mSim.MouseMove(from + (to - from) * i / 10);
            Pump(30);
        }
        const int released = mReleases.Count();
        mSim.MouseUp();
        mReleases.WaitFor(released);
        Pump(150);
    }
    // Where the thumb of the slider's current position is drawn.
    wxPoint OnSliderThumb() {
        auto* slider = dynamic_cast<wxSlider*>(Control(rSlider));
        const wxSize size = slider->GetSize();
        // The cast keeps this from being an integer division, which would give 0 for 10 / 100. The
        // thumb is taken to travel the middle 92 percent of the width: value 10 of 0 to 100 gives
        // 0.04 + 0.092 = 0.132, or x = 52 on a control 400 wide.
        const double f = static_cast<double>(slider->GetValue() - slider->GetMin()) /
                         (slider->GetMax() - slider->GetMin());
        return slider->ClientToScreen(
            wxPoint(static_cast<int>((0.04 + 0.92 * f) * size.x), size.y / 2));
    }

    wxUIActionSimulator mSim;
    TestSupport::ReleaseCount mReleases;
    FrameMain_cls* mpFrame = nullptr;
    MultiInputPanel_cls* mpForm = nullptr;
    HookLog mLog;
    std::vector<int> mMenuIds, mParentClicks;
    int mFinalAssigns = 0;
    // The undo checks rely on these start values: mInt has to come back to 5 and mSlider to 10.
    int mInt = 5, mSpin = 3, mSlider = 10;
    bool mBool = false;
    double mDual[2] = {1.0, 5.0};
    int rInt = 0, rSpin = 0, rBool = 0, rSlider = 0, rDual = 0, rButton = 0;
};

TEST_F(FormUiTest, TypedNumberCommittedWithEnterIsOneUndoableWrite) {
    ReplaceText(Control(rInt), "42");
    EXPECT_EQ(mInt, 5) << "typing alone writes nothing";
    mSim.Char(WXK_RETURN);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mInt == 42; }));
    // The variable is already written; the extra time lets a second write or hook call show up in
    // the counts below.
    Pump(100);
    EXPECT_EQ(mLog.Count(HookAssign), 1);
    EXPECT_EQ(mLog.Count(HookAssignItem), 1);
    EXPECT_EQ(UndoSteps(), 1);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mInt, 5);
}

TEST_F(FormUiTest, SpaceCommitsASpinField) {
    ReplaceText(Control(rSpin), "17");
    mSim.Char(WXK_SPACE);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mSpin == 17; }));
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(FormUiTest, CheckBoxClickWritesAndRaisesTheHook) {
    wxWindow* box = Control(rBool);
    // Aims 8 pixels in from the left edge, at the box itself, because the centre of a wide control
    // may be empty space.
    Click(box->ClientToScreen(wxPoint(8, box->GetSize().y / 2)));
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mBool; }));
    EXPECT_EQ(mLog.Count(HookCheckBox), 1);
    Click(box->ClientToScreen(wxPoint(8, box->GetSize().y / 2)));
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !mBool; }));
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(FormUiTest, SliderDragIsOneStepWithOneFinalHook) {
    const wxPoint thumb = OnSliderThumb();
    // On a control 400 wide the thumb travels 368 pixels, so 150 pixels are about 41 positions and
    // the value ends near 51. The check for more than 30 leaves room for other thumb sizes.
    Drag(thumb, thumb + wxPoint(150, 0));
    // The undo block has to be closed before steps are counted or undone.
    ASSERT_TRUE(TestSupport::PumpUntil([] { return GCUndoList.GetBlockDepth() == 0; }));
    auto* slider = dynamic_cast<wxSlider*>(Control(rSlider));
    EXPECT_GT(mSlider, 30);
    EXPECT_EQ(mSlider, slider->GetValue());
    EXPECT_EQ(mFinalAssigns, 1);
    EXPECT_EQ(UndoSteps(), 1);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mSlider, 10);
}

// Page clicks and the wheel move the thumb with scroll-changed events only;
// the variable follows the thumb all the same.
TEST_F(FormUiTest, PageClickAndWheelKeepTheVariableWithTheThumb) {
    auto* slider = dynamic_cast<wxSlider*>(Control(rSlider));
    const wxSize size = slider->GetSize();
    // Nine tenths of the width is far to the right of the thumb at 10, so the click lands on the
    // trough and not on the thumb.
    Click(slider->ClientToScreen(wxPoint(size.x * 9 / 10, size.y / 2)));
    TestSupport::PumpUntil([&] { return mSlider != 10; });
    Pump(200);
    EXPECT_NE(slider->GetValue(), 10);
    EXPECT_EQ(mSlider, slider->GetValue());

    const wxString xdotool = "/usr/bin/xdotool";
    // The page click has been checked by this point; only the wheel part is left out when the tool
    // is absent.
    if (!wxFileExists(xdotool)) GTEST_SKIP() << "xdotool is needed to turn the wheel";
    mSim.MouseMove(Centre(slider));
    Pump();
    const int beforeWheel = slider->GetValue();
    for (const char* button : {"5", "5", "5"}) {
        const char* argv[] = {"/usr/bin/xdotool", "click", button, nullptr};
        // Button 5 is one wheel notch downwards under X11. wxEXEC_SYNC makes the call return the
        // exit code, 0 for success, and wxEXEC_NOEVENTS leaves the resulting events to the Pump
        // that follows.
        ASSERT_EQ(wxExecute(argv, wxEXEC_SYNC | wxEXEC_NOEVENTS), 0);
        Pump(80);
    }
    Pump(200);
    EXPECT_NE(slider->GetValue(), beforeWheel);
    EXPECT_EQ(mSlider, slider->GetValue());
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
}

TEST_F(FormUiTest, DualSliderDragWritesTheMovedValue) {
    auto* dual = dynamic_cast<DualSlider_cls*>(Control(rDual));
    ASSERT_NE(dual, nullptr);
    ASSERT_TRUE(dual->HasScale());
    const int y = 9;
    // Index 1 is the upper of the two values, at position 50 when the drag starts.
    const wxPoint from = dual->ClientToScreen(wxPoint(dual->GetSliderPosition(dual->GetPos(1)), y));
    const wxPoint to = dual->ClientToScreen(wxPoint(dual->GetSliderPosition(80), y));
    Drag(from, to);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mDual[1] != 5.0; }));
    EXPECT_EQ(mDual[1], dual->GetPos(1) / 10.0);
    // The drop point is a whole pixel, so the position may miss 80 slightly; 0.2 allows two
    // positions either way.
    EXPECT_NEAR(mDual[1], 8.0, 0.2);
    EXPECT_EQ(mDual[0], 1.0);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(FormUiTest, ButtonClickReachesTheParentAndTheHook) {
    Click(Centre(Control(rButton)));
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !mParentClicks.empty(); }));
    // Gives a doubled click event time to arrive, which would make the list longer than one entry.
    Pump(100);
    EXPECT_EQ(mParentClicks, std::vector<int>{4711});
    ASSERT_EQ(mLog.Count(HookButton), 1);
    EXPECT_EQ(mLog.Of(HookButton)[0].eventId, 4711);
}

TEST_F(FormUiTest, ShortcutPressedOnAButtonGoesToTheShortcutTable) {
    Focus(Control(rButton));
    mMenuIds.clear();
    // Cleared so that the values read below can only come from this key press.
    GShortcutModifier = 0;
    GShortcutKeycode = 0;
    // A key that types something (Ctrl and Alt combinations are taken by the
    // main window before any control sees them).
    mSim.Char('S', wxMOD_SHIFT);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !mMenuIds.empty(); }));
    Pump(100);
    EXPECT_EQ(mMenuIds, std::vector<int>{ID_SHORTCUT});
    // 4 is wxMOD_SHIFT.
    EXPECT_EQ(GShortcutModifier.load(), 4);
    EXPECT_EQ(GShortcutKeycode.load(), 'S');
    EXPECT_TRUE(mParentClicks.empty()) << "the key does not press the button";
}

}  // namespace
