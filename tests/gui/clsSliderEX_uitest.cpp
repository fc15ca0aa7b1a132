// Sliders under real mouse and keys: a drag of the thumb is one undo step, the
// undo block depth is back to 0 after every kind of interaction (drags, page
// clicks, wheel, keys, a drag whose pointer grab is taken away), and a key
// pressed on a slider gives exactly one action.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "gui/SliderTestSupport.h"
#include "support/TestSupport.h"

using SliderTest::FakeForm;

namespace {

// Shared by the menu item and the Bind in SetUp, so that only this item's command raises
// mMenuCount.
constexpr int kMenuId = 7301;

// Each test gets a real frame with a FakeForm that holds one slider. Simulated input goes to the
// slider, the form records the events it sees in mSeen and keeps the resulting value in mValue,
// and the undo steps land in the global GCUndoList. Tests therefore compare three things: what the
// form saw, the value it holds and the state of the undo list. Input arrives only while events are
// pumped, so every simulated action needs a pump before its effect is checked.
class SliderUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "slider ui test", wxPoint(50, 50), wxSize(520, 160));
        auto* menu = new wxMenu;
        // The part after the tab makes Ctrl+K an accelerator of the frame. The "menu accelerator"
        // key case presses the same combination to see who gets it.
        menu->Append(kMenuId, "Probe\tCtrl+K");
        auto* bar = new wxMenuBar;
        bar->Append(menu, "Probe");
        mpFrame->SetMenuBar(bar);
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++mMenuCount; }, kMenuId);
        mpForm = new FakeForm(mpFrame);
        mpSlider = new SliderInt_cls(mpForm, wxID_ANY, 10, 0, 100, wxPoint(10, 20), wxSize(400, -1));
        mpForm->mpSlider = mpSlider;
        // The form starts with the slider's own start value, so a complete undo can be checked as
        // a return to 10.
        mpForm->mValue = 10;
        mpFrame->Show();
        mpFrame->Raise();
        ASSERT_TRUE(TestSupport::PumpUntil([this] { return mpSlider->IsShownOnScreen(); }));
        TestSupport::PumpEvents(200);
    }
    void TearDown() override {
        // Takes the pointer off the slider before the window goes.
        mSim.MouseMove(5, 5);
        TestSupport::PumpEvents(50);
        // Destroy() on a frame only schedules the deletion, and the pump after it lets that
        // happen. The undo list is global and its steps change this form's value, so it is emptied
        // before the next test can meet them.
        mpFrame->Destroy();
        TestSupport::PumpEvents(20);
        UndoTest::ResetUndoList();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    // Screen point on the slider's trough at the given fraction of its width.
    wxPoint OnTrough(double fraction) const {
        // Computed from the live size on each call. At a width of 400, fraction 0.5 gives x = 200,
        // at half the height.
        const wxSize size = mpSlider->GetSize();
        return mpSlider->ClientToScreen(wxPoint(static_cast<int>(fraction * size.x), size.y / 2));
    }
    // Where the thumb of the current position is drawn (the trough is inset
    // a little at both ends; a press near the thumb grabs it either way).
    wxPoint OnThumb() const {
        // A double keeps the next division from being an integer one, which would give 0 for every
        // value below the maximum. For value 10 in 0 to 100, f is 0.1 and the trough fraction 0.04
        // + 0.092 = 0.132, or x = 52 at a width of 400.
        const double span = mpSlider->GetMax() - mpSlider->GetMin();
        const double f = (mpSlider->GetValue() - mpSlider->GetMin()) / span;
        return OnTrough(0.04 + 0.92 * f);
    }
    void Pump(int ms = 60) { TestSupport::PumpEvents(ms); }
    // Waits until the slider's block is closed (the fallbacks may take a few
    // tenths of a second); on failure tells what the form saw.
    ::testing::AssertionResult SettlesAtDepthZero() {
        // The result of the wait is dropped on purpose: the check below looks at the depth again
        // and also requires that the slider no longer counts itself as dragged.
        TestSupport::PumpUntil([] { return GCUndoList.GetBlockDepth() == 0; });
        if (GCUndoList.GetBlockDepth() == 0 && !mpSlider->IsDragging())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "depth " << GCUndoList.GetBlockDepth() << " after: " << mpForm->Names();
    }
    // Press, ten equal moves, release, with a pump after each so that the slider handles them as
    // separate events instead of one jump.
    void Drag(wxPoint from, wxPoint to, int button = wxMOUSE_BTN_LEFT) {
        mSim.MouseMove(from);
        Pump();
        mSim.MouseDown(button);
        Pump();
        for (int i = 1; i <= 10; ++i) {
            // Multiplying before dividing keeps the integer steps exact at the end: for a distance
            // of 120 the offsets are 12, 24 and so on, and i = 10 lands precisely on the target.
            mSim.MouseMove(from + (to - from) * i / 10);
            Pump(30);
        }
        mSim.MouseUp(button);
        Pump();
    }

    wxUIActionSimulator mSim;
    // The frame owns the form and the slider as child windows, so TearDown destroys the frame
    // alone.
    wxFrame* mpFrame = nullptr;
    FakeForm* mpForm = nullptr;
    SliderInt_cls* mpSlider = nullptr;
    int mMenuCount = 0;
};

TEST_F(SliderUiTest, ThumbDragIsOneUndoStepThatRestoresTheValueBeforeIt) {
    const wxPoint thumb = OnThumb();
    Drag(thumb, thumb + wxPoint(120, 0));
    ASSERT_TRUE(SettlesAtDepthZero());
    // With a single track event there would be nothing to merge, and the one-step check below
    // would prove little.
    EXPECT_GT(mpForm->Count(wxEVT_SCROLL_THUMBTRACK), 1);
    for (const auto& seen : mpForm->mSeen)
        if (seen.type == wxEVT_SCROLL_THUMBTRACK) EXPECT_EQ(seen.depth, 1);
    // 120 pixels on a 400 pixel slider are roughly 32 units, so from 10 the value ends near 42; 30
    // leaves room for the theme's own trough size.
    EXPECT_GT(mpForm->mValue, 30);
    EXPECT_EQ(mpForm->mValue, mpSlider->GetValue());
    EXPECT_EQ(SliderTest::UndoSteps(), 1);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mpForm->mValue, 10);
}

// Moves of 2 pixels are only about half a unit each, so some of them need not change the value.
// The whole way is 48 pixels, about 13 units.
TEST_F(SliderUiTest, SlowDragOneStepAtATimeIsStillOneUndoStep) {
    mSim.MouseMove(OnThumb());
    Pump();
    mSim.MouseDown();
    Pump();
    // Taken again after the press, since the press itself may already have moved the thumb.
    const wxPoint start = OnThumb();
    for (int i = 1; i <= 24; ++i) {
        mSim.MouseMove(start + wxPoint(i * 2, 0));
        Pump(25);
    }
    mSim.MouseUp();
    Pump();
    ASSERT_TRUE(SettlesAtDepthZero());
    EXPECT_EQ(mpForm->mValue, mpSlider->GetValue());
    // Zero steps are accepted for a drag that changed nothing; the undo below therefore runs only
    // if the value left 10.
    EXPECT_LE(SliderTest::UndoSteps(), 1);
    if (mpForm->mValue != 10) {
        GCUndoList.UndoCurrent();
        EXPECT_EQ(mpForm->mValue, 10);
    }
}

TEST_F(SliderUiTest, TwoDragsAreTwoUndoSteps) {
    Drag(OnThumb(), OnThumb() + wxPoint(80, 0));
    ASSERT_TRUE(SettlesAtDepthZero());
    const int afterFirst = mpForm->mValue;
    // OnThumb() is asked again because the first drag moved the thumb; the old point would be a
    // click on the trough.
    Drag(OnThumb(), OnThumb() + wxPoint(80, 0));
    ASSERT_TRUE(SettlesAtDepthZero());
    EXPECT_EQ(SliderTest::UndoSteps(), 2);
    GCUndoList.UndoCurrent();
    // One undo takes back the second drag only, which shows that the two blocks were not merged.
    EXPECT_EQ(mpForm->mValue, afterFirst);
}

struct ClickCase {
    const char* what;
    double fraction;  // where on the trough
    int button;
};

// The thumb of value 10 sits at about 0.13 of the width, so 0.03 is a click to its left and the
// other fractions are to its right.
const ClickCase kClickCases[] = {
    {"left click far right", 0.9, wxMOUSE_BTN_LEFT},
    {"left click far left", 0.03, wxMOUSE_BTN_LEFT},
    {"left click near the right end", 0.97, wxMOUSE_BTN_LEFT},
    {"middle click", 0.8, wxMOUSE_BTN_MIDDLE},
    {"right click", 0.7, wxMOUSE_BTN_RIGHT},
};

// GoogleTest finds this by the argument's type and shows the text as the parameter; without it the
// struct would be printed as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

class SliderClicks : public SliderUiTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(SliderClicks, DepthIsBackToZeroAfterAClickOnTheTrough) {
    const ClickCase& c = GetParam();
    mSim.MouseMove(OnTrough(c.fraction));
    Pump();
    mSim.MouseClick(c.button);
    Pump(100);
    EXPECT_TRUE(SettlesAtDepthZero()) << c.what;
    // The test leaves open whether a given button moves the slider at all, but a click may not
    // give more than one step.
    EXPECT_LE(SliderTest::UndoSteps(), 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderClicks, ::testing::ValuesIn(kClickCases));

TEST_F(SliderUiTest, DepthIsBackToZeroAfterTheWheel) {
    const wxString xdotool = "/usr/bin/xdotool";
    // The skip leaves the test body at once; TearDown still runs.
    if (!wxFileExists(xdotool)) GTEST_SKIP() << "xdotool is needed to turn the wheel";
    mSim.MouseMove(OnTrough(0.5));
    Pump();
    // X11 reports the wheel as buttons: 4 is one notch up, 5 one notch down.
    for (const char* button : {"4", "4", "5", "4"}) {
        const char* argv[] = {"/usr/bin/xdotool", "click", button, nullptr};
        // A synchronous wxExecute returns the program's exit code, so 0 means the click was sent.
        // No events are dispatched during the wait; the slider gets the wheel in the pump that
        // follows.
        ASSERT_EQ(wxExecute(argv, wxEXEC_SYNC | wxEXEC_NOEVENTS), 0);
        Pump(80);
    }
    EXPECT_TRUE(SettlesAtDepthZero());
}

// How the drag is taken away from the slider while the button is still down.
struct InterruptCase {
    const char* what;
    int how;  // 0 another window captures the mouse, 1 the slider is hidden, 2 disabled
};

const InterruptCase kInterruptCases[] = {
    {"another window captures the mouse", 0},
    {"slider hidden", 1},
    {"slider disabled", 2},
};

void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.what; }

class SliderInterrupted : public SliderUiTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(SliderInterrupted, DragTakenAwayFromTheSliderClosesItsBlock) {
    const InterruptCase& c = GetParam();
    // It lies at x 440 to 480, beside the slider that ends at 410, so the drag never passes over
    // it.
    auto* thief = new wxWindow(mpForm, wxID_ANY, wxPoint(440, 20), wxSize(40, 40));
    // wxWidgets asserts when a window loses the capture without handling this event, so an empty
    // handler is enough.
    thief->Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    mSim.MouseMove(OnThumb());
    Pump();
    mSim.MouseDown();
    Pump();
    const wxPoint start = OnThumb();
    for (int i = 1; i <= 5; ++i) {
        mSim.MouseMove(start + wxPoint(i * 12, 0));
        Pump(30);
    }
    // Without a drag in progress here the interruption would interrupt nothing and the test would
    // pass for the wrong reason.
    ASSERT_TRUE(mpSlider->IsDragging());
    if (c.how == 0) thief->CaptureMouse();
    if (c.how == 1) mpSlider->Hide();
    if (c.how == 2) mpSlider->Disable();
    Pump();
    // The pointer moves on and the button goes up after the slider has lost the drag, so it cannot
    // count on seeing this release.
    mSim.MouseMove(start + wxPoint(90, 0));
    Pump();
    mSim.MouseUp();
    Pump();
    // Only a window that still has the capture may release it, and a capture left behind would
    // swallow the mouse of the second drag.
    if (thief->HasCapture()) thief->ReleaseMouse();
    EXPECT_TRUE(SettlesAtDepthZero());
    EXPECT_EQ(SliderTest::UndoSteps(), 1);
    // Undoes cases 1 and 2; for case 0 both calls change nothing.
    mpSlider->Show();
    mpSlider->Enable();
    Pump(100);
    // Later interactions start from depth 0 again and are steps of their own.
    Drag(OnThumb(), OnThumb() + wxPoint(-60, 0));
    EXPECT_TRUE(SettlesAtDepthZero());
    EXPECT_EQ(SliderTest::UndoSteps(), 2);
    // The newest step goes first: the first undo takes back the second drag, the next one the
    // interrupted drag.
    GCUndoList.UndoCurrent();
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mpForm->mValue, 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderInterrupted, ::testing::ValuesIn(kInterruptCases));

// ---------------------------------------------------------------- keys

struct KeyCase {
    const char* what;
    int key;
    int modifiers;
};

const KeyCase kKeyCases[] = {
    {"right arrow", WXK_RIGHT, wxMOD_NONE},
    {"left arrow", WXK_LEFT, wxMOD_NONE},
    {"page up", WXK_PAGEUP, wxMOD_NONE},
    {"end", WXK_END, wxMOD_NONE},
    {"letter", 'A', wxMOD_NONE},
    {"menu accelerator", 'K', wxMOD_CONTROL},
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class SliderKeys : public SliderUiTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SliderKeys, OneKeyPressGivesOneKeyDownToTheParentAndMovesNothing) {
    const KeyCase& c = GetParam();
    // From the middle of the range an arrow, a page key or End would each visibly change the value
    // if the slider acted on it. mSeen is not cleared afterwards, so this call must not raise a
    // scroll event either.
    mpSlider->SetValue(50);
    mpForm->mValue = 50;
    mSim.MouseMove(OnTrough(0.5) + wxPoint(0, 60));  // off the slider
    mpSlider->SetFocus();
    ASSERT_TRUE(TestSupport::PumpUntil([this] { return wxWindow::FindFocus() == mpSlider; }));
    mSim.Char(c.key, c.modifiers);
    ASSERT_TRUE(TestSupport::PumpUntil([this] { return mpForm->Count(wxEVT_KEY_DOWN) > 0; }))
        << c.what;
    // The wait above ends at the first key event. This one gives a duplicate the time to arrive
    // before the events are counted.
    Pump(150);
    // The modifier held for the key is a key press of its own and reaches
    // the parent as well.
    std::vector<SliderTest::Seen> keys;
    for (const auto& seen : mpForm->mSeen) {
        EXPECT_EQ(seen.type, wxEVT_KEY_DOWN) << c.what << ": no scroll event at all";
        EXPECT_EQ(seen.id, mpForm->GetId());
        // For key events the position field holds the key code. Ctrl+K is recorded as Control and
        // K; Control is dropped here, so one entry remains.
        if (seen.position != WXK_CONTROL && seen.position != WXK_SHIFT && seen.position != WXK_ALT)
            keys.push_back(seen);
    }
    ASSERT_EQ(keys.size(), 1u) << c.what;
    EXPECT_EQ(keys[0].position, c.key);
    EXPECT_EQ(mpSlider->GetValue(), 50) << c.what;
    EXPECT_EQ(mMenuCount, 0) << c.what << ": the menu accelerator must not act as well";
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderKeys, ::testing::ValuesIn(kKeyCases));

TEST_F(SliderUiTest, TabMovesTheFocusOnAndReachesNoForm) {
    // Created after the slider, so it follows it in the tab order.
    auto* next = new wxButton(mpForm, wxID_ANY, "next", wxPoint(10, 80));
    TestSupport::PumpEvents(50);
    mpSlider->SetFocus();
    ASSERT_TRUE(TestSupport::PumpUntil([this] { return wxWindow::FindFocus() == mpSlider; }));
    mSim.Char(WXK_TAB);
    EXPECT_TRUE(TestSupport::PumpUntil([next] { return wxWindow::FindFocus() == next; }));
    Pump(100);
    EXPECT_EQ(mpForm->Count(wxEVT_KEY_DOWN), 0);
    EXPECT_EQ(mpSlider->GetValue(), 10);
}

}  // namespace
