// Dual slider in a form, driven by the real mouse and keyboard: a drag
// writes the row once at the release, a Shift drag writes as it goes and is
// still one undo step, the undo block depth is back to 0 after every kind of
// interaction (also when the drag is taken away from the slider), a double
// click opens the value dialog, and keys do nothing.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <vector>

#include "app/UndoTestSupport.h"
#include "gui/SliderTestSupport.h"
#include "gui/clsDualSlider.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputDialog.h"
#include "gui/clsMultiInputPanel.h"
#include "support/TestSupport.h"

namespace {

// Each test drives one slider row of a live form: the simulator sends input to the window system,
// and events are pumped so that the slider, the form and the frame can react. The outcome is then
// read from the bound values, the shared undo list and the release notices that bubble up to the
// frame. Input that is not pumped has not happened yet, so every press, move and release is
// followed by a pump before something is checked. The undo list outlives a single test, hence it
// is reset on both sides of one.
constexpr int kMenuId = 7311;

// One dual-slider row, 310 pixels wide, over 0 .. 1 in hundredths: position
// p lies at x = 3 p + 5. Values 0.2 (x 65) and 0.6 (x 185).
class DualSliderUiTest : public ::testing::Test {
protected:
    // The row is added, given its range and finished before its window is fetched, and the frame
    // must be on screen before client coordinates can be turned into mouse targets. A failed
    // ASSERT here skips the test body but TearDown still runs, which is why that uses the frame
    // and not the slider.
    void SetUp() override {
        UndoTest::ResetUndoList();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "dual slider ui", wxPoint(50, 50), wxSize(520, 160));
        auto* menu = new wxMenu;
        menu->Append(kMenuId, "Probe\tCtrl+K");
        auto* bar = new wxMenuBar;
        bar->Append(menu, "Probe");
        mpFrame->SetMenuBar(bar);
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++mMenuCount; }, kMenuId);
        // Scroll events travel up the parent chain, so the frame gets the slider's notice while it
        // is still being handled. The depth is taken at that moment; Skip lets handling go on as
        // if nobody had listened.
        mpFrame->Bind(wxEVT_SCROLL_THUMBRELEASE, [this](wxScrollEvent& e) {
            mDepths.push_back(GCUndoList.GetBlockDepth());
            e.Skip();
        });
        MultiInputPanel_cls::Initialize(&mpForm, mpFrame);
        // Key events do not climb to the parent by themselves, so with the focus on the slider
        // this count rises only if a key is handed on to the form.
        mpForm->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
            ++mFormKeys;
            e.Skip();
        });
        // PixelOf holds for this width only: positions 0 to 100 at 3 pixels each, from x 5 to x
        // 305.
        mpForm->mCtrlWidth = 310;
        mRow = mpForm->CombinePointer(TypeDualSlider, mValues, "Range", true);
        // Whole positions 0 to 100 stand for the position divided by 100 in the row, so position
        // 85 is the value 0.85.
        mpForm->SetRange(-1, 0, 100, 100);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        mpForm->FinishSetting(sizer);
        mpFrame->SetSizer(sizer);
        mpFrame->Layout();
        mpForm->UpdateValues(-3);
        mpSlider = dynamic_cast<DualSlider_cls*>(mpForm->GetPCwxWindow(mRow));
        ASSERT_NE(mpSlider, nullptr);
        mpFrame->Show();
        mpFrame->Raise();
        ASSERT_TRUE(TestSupport::PumpUntil([this] { return mpSlider->IsShownOnScreen(); }));
        TestSupport::PumpEvents(200);
        // Had the layout given the slider another width, the pixel targets would miss the thumbs,
        // so it stops here.
        ASSERT_EQ(mpSlider->GetClientSize().GetWidth(), 310);
    }
    // The pointer is parked away from the window so it does not hover over the next test's slider.
    // Destroy on a frame is deferred, so events are pumped to let it go. The depth is checked
    // before the reset, which could otherwise hide a block left open.
    void TearDown() override {
        mSim.MouseMove(5, 5);
        TestSupport::PumpEvents(50);
        mpFrame->Destroy();
        TestSupport::PumpEvents(20);
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
        UndoTest::ResetUndoList();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    wxPoint At(int x) const { return mpSlider->ClientToScreen(wxPoint(x, 12)); }
    static int PixelOf(int position) { return 3 * position + 5; }
    void Pump(int ms = 60) { TestSupport::PumpEvents(ms); }
    // Moves in small steps, pumping after each, so the slider sees a press, a series of motions
    // and a release. From x 185 to 260 in 10 steps the first stop is 185 + 75 / 10 = 192 in
    // integers; the last is exactly toX because i equals steps.
    void Drag(int fromX, int toX, int steps = 10) {
        mSim.MouseMove(At(fromX));
        Pump();
        mSim.MouseDown();
        Pump();
        for (int i = 1; i <= steps; ++i) {
            mSim.MouseMove(At(fromX + (toX - fromX) * i / steps));
            Pump(30);
        }
        mSim.MouseUp();
        Pump();
    }
    ::testing::AssertionResult Settles() {
        // The result of the wait is dropped on purpose: the same conditions are tested again
        // below, after a further 50 ms, so a timeout ends in a message that tells which one
        // failed.
        TestSupport::PumpUntil(
            [this] { return GCUndoList.GetBlockDepth() == 0 && !mpSlider->IsDragging(); });
        Pump(50);
        if (GCUndoList.GetBlockDepth() == 0 && !mpSlider->IsDragging() &&
            wxWindow::GetCapture() == nullptr)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "depth " << GCUndoList.GetBlockDepth() << ", dragging " << mpSlider->IsDragging()
               << ", capture " << (wxWindow::GetCapture() != nullptr);
    }

    wxUIActionSimulator mSim;
    // The form is given this array's address and writes into it, so the form has to be gone before
    // the fixture is.
    double mValues[2] = {0.2, 0.6};
    wxFrame* mpFrame = nullptr;
    MultiInputPanel_cls* mpForm = nullptr;
    DualSlider_cls* mpSlider = nullptr;
    int mRow = -1;
    std::vector<int> mDepths;  // block depth at each release notice reaching the frame
    int mFormKeys = 0;
    int mMenuCount = 0;
};

TEST_F(DualSliderUiTest, DragWritesTheRowOnceAtTheReleaseAsOneUndoStep) {
    Drag(PixelOf(60), PixelOf(85));
    ASSERT_TRUE(Settles());
    EXPECT_EQ(mpSlider->GetPos(1), 85);
    // The comparison is exact, so the row must hold the very double that the literal 0.85 gives.
    EXPECT_EQ(mValues[1], 0.85);
    EXPECT_EQ(mValues[0], 0.2);
    EXPECT_EQ(mDepths.size(), 1u);
    EXPECT_EQ(SliderTest::UndoSteps(), 1);
    // One undo must bring back the value from before the press, not one from the middle of the
    // drag.
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mValues[1], 0.6);
}

// Thumb 0 goes from position 20 to 60 in eight moves of 5, ending where thumb 1 stands. The row is
// sampled after each move, while the button is still down.
TEST_F(DualSliderUiTest, ShiftDragWritesAsItGoesAndIsOneUndoStep) {
    mSim.MouseMove(At(PixelOf(20)));
    Pump();
    mSim.KeyDown(WXK_SHIFT);
    Pump();
    mSim.MouseDown();
    Pump();
    std::vector<double> seen;
    for (int i = 1; i <= 8; ++i) {
        mSim.MouseMove(At(PixelOf(20 + 5 * i)));
        Pump(40);
        seen.push_back(mValues[0]);
    }
    mSim.MouseUp();
    Pump();
    // Shift is let go before the first ASSERT, since a return with the key held would leak it into
    // later tests.
    mSim.KeyUp(WXK_SHIFT);
    ASSERT_TRUE(Settles());
    EXPECT_EQ(mValues[0], 0.6);
    EXPECT_GT(seen.front(), 0.2) << "written during the drag";
    EXPECT_GT(mDepths.size(), 2u);
    // Each notice arrives inside the one open block, which is what joins the many writes into a
    // single undo step.
    for (int depth : mDepths) EXPECT_EQ(depth, 1);
    EXPECT_EQ(SliderTest::UndoSteps(), 1);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mValues[0], 0.2);
}

TEST_F(DualSliderUiTest, DragPastTheRightEndStopsAtIt) {
    // The target x 500 lies well outside the 310 pixel slider, so the last moves reach it only
    // while it holds the mouse.
    Drag(PixelOf(60), 500);
    ASSERT_TRUE(Settles());
    EXPECT_EQ(mValues[1], 1.0);
}

TEST_F(DualSliderUiTest, DragStartedAwayFromTheThumbsChangesNothing) {
    // Position 40 is x 125, 60 pixels from either thumb, so the press grabs neither and no notice
    // or undo entry may follow.
    Drag(PixelOf(40), PixelOf(90));
    ASSERT_TRUE(Settles());
    EXPECT_EQ(mValues[0], 0.2);
    EXPECT_EQ(mValues[1], 0.6);
    EXPECT_TRUE(mDepths.empty());
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
}

// Answers the value dialog with Cancel, recording that it was shown, its
// title and whether any window held the mouse meanwhile.
struct DialogSeen {
    int shown = 0;
    bool mouseFree = false;
    wxString title;
};

class SeeValueDialog : public wxExpectModalBase<MultiInputDialog_cls, SeeValueDialog> {
public:
    explicit SeeValueDialog(DialogSeen* pSeen) : mpSeen(pSeen) {}

protected:
    // Runs in place of the dialog's modal loop, and the returned id becomes the ShowModal result.
    // The method is const, so findings go through the pointer into a struct that the test owns.
    int OnInvoked(MultiInputDialog_cls* dialog) const override {
        ++mpSeen->shown;
        mpSeen->mouseFree = wxWindow::GetCapture() == nullptr;
        mpSeen->title = dialog->GetTitle();
        return wxID_CANCEL;
    }

private:
    DialogSeen* mpSeen;
};

struct ClickCase {
    const char* what;
    int x;
};

// PixelOf is protected in the fixture, so its formula is written out here: 125 and 185.
const ClickCase kClickCases[] = {
    {"between the thumbs", 3 * 40 + 5},
    {"on thumb 1, which the first click grabs", 3 * 60 + 5},
};

// GoogleTest finds this overload by the argument's namespace and prints the case by its text
// instead of its bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

class DualSliderDoubleClick : public DualSliderUiTest,
                              public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DualSliderDoubleClick, OpensTheValueDialogWithTheMouseFree) {
    const ClickCase& c = GetParam();
    mSim.MouseMove(At(c.x));
    Pump();
    DialogSeen seen;
    wxTEST_DIALOG(
        {
            mSim.MouseDblClick();
            TestSupport::PumpUntil([&] { return seen.shown > 0; });
            Pump(100);
        },
        SeeValueDialog(&seen));
    EXPECT_EQ(seen.shown, 1) << c.what;
    EXPECT_TRUE(seen.mouseFree) << c.what;
    EXPECT_EQ(seen.title, "Range");
    ASSERT_TRUE(Settles()) << c.what;
    EXPECT_EQ(mValues[0], 0.2);
    EXPECT_EQ(mValues[1], 0.6);
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DualSliderDoubleClick, ::testing::ValuesIn(kClickCases));

// How the drag is taken away from the slider while the button is still down.
struct InterruptCase {
    const char* what;
    int how;  // 0 another window captures the mouse, 1 hidden, 2 disabled, 3 the form disabled
    bool shift;
};

const InterruptCase kInterruptCases[] = {
    {"another window captures the mouse", 0, false},
    {"slider hidden", 1, false},
    {"slider disabled", 2, false},
    {"form disabled", 3, false},
    {"shift drag, another window captures the mouse", 0, true},
    {"shift drag, form disabled", 3, true},
};

void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.what; }

class DualSliderInterrupted : public DualSliderUiTest,
                              public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(DualSliderInterrupted, DragTakenAwayEndsAndLeavesNoBlockOpen) {
    const InterruptCase& c = GetParam();
    auto* thief = new wxWindow(mpForm, wxID_ANY, wxPoint(400, 40), wxSize(40, 40));
    // wxWidgets asserts when a window that loses the capture has no handler for this event, so an
    // empty one is enough.
    thief->Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    mSim.MouseMove(At(PixelOf(60)));
    Pump();
    if (c.shift) mSim.KeyDown(WXK_SHIFT);
    mSim.MouseDown();
    Pump();
    for (int i = 1; i <= 5; ++i) {
        mSim.MouseMove(At(PixelOf(60 + 2 * i)));
        Pump(30);
    }
    ASSERT_TRUE(mpSlider->IsDragging());
    if (c.how == 0) thief->CaptureMouse();
    if (c.how == 1) mpSlider->Hide();
    if (c.how == 2) mpSlider->Disable();
    // Disabling the parent also disables the slider inside it, without a direct call on the
    // slider.
    if (c.how == 3) mpForm->Disable();
    Pump(300);
    mSim.MouseMove(At(PixelOf(90)));
    Pump();
    mSim.MouseUp();
    Pump();
    if (c.shift) mSim.KeyUp(WXK_SHIFT);
    // Settles demands that no window has the capture, so the borrowed one is given back first.
    if (thief->HasCapture()) thief->ReleaseMouse();
    EXPECT_TRUE(Settles()) << c.what;
    // Dropping the drag and keeping it as one step are both accepted; the next check only asks
    // that row and slider agree.
    EXPECT_LE(SliderTest::UndoSteps(), 1) << c.what;
    EXPECT_EQ(mValues[1], mpSlider->GetValue(1)) << c.what << ": the row has what the slider shows";
    mpSlider->Show();
    mpSlider->Enable();
    mpForm->Enable();
    Pump(100);
    // Later drags work from depth 0 again and are steps of their own.
    const int stepsBefore = SliderTest::UndoSteps();
    // Thumb 1 may have stopped anywhere, so the slider is asked for its pixel. The target 30 stays
    // right of thumb 0 at 20.
    Drag(mpSlider->GetSliderPosition(mpSlider->GetPos(1)), PixelOf(30));
    EXPECT_TRUE(Settles());
    EXPECT_EQ(mValues[1], 0.3);
    EXPECT_EQ(SliderTest::UndoSteps(), stepsBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DualSliderInterrupted, ::testing::ValuesIn(kInterruptCases));

struct KeyCase {
    const char* what;
    int key;
    int modifiers;
};

const KeyCase kKeyCases[] = {
    {"right arrow", WXK_RIGHT, wxMOD_NONE},
    {"left arrow", WXK_LEFT, wxMOD_NONE},
    {"letter", 'A', wxMOD_NONE},
    {"space", WXK_SPACE, wxMOD_NONE},
    {"menu accelerator", 'K', wxMOD_CONTROL},
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class DualSliderKeys : public DualSliderUiTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DualSliderKeys, KeysOnTheFocusedSliderHaveNoEffectAndAreNotForwarded) {
    const KeyCase& c = GetParam();
    mSim.MouseMove(At(PixelOf(40)) + wxPoint(0, 80));  // off the slider
    mpSlider->SetFocus();
    // Focus arrives asynchronously. Without this wait the key could go elsewhere and the checks
    // for no effect would pass for nothing.
    ASSERT_TRUE(TestSupport::PumpUntil([this] { return wxWindow::FindFocus() == mpSlider; }));
    mSim.Char(c.key, c.modifiers);
    Pump(200);
    EXPECT_EQ(mFormKeys, 0) << c.what;
    EXPECT_EQ(mMenuCount, 0) << c.what;
    EXPECT_TRUE(mDepths.empty()) << c.what;
    EXPECT_EQ(mpSlider->GetPos(0), 20);
    EXPECT_EQ(mpSlider->GetPos(1), 60);
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DualSliderKeys, ::testing::ValuesIn(kKeyCases));

}  // namespace
