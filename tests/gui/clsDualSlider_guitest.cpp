// Dual slider driven by synthetic events: the pixel mappings (and what
// happens when there is no scale to map onto), positions and values, which
// thumb a press grabs, drags and the change notices they queue, keys,
// painting, and the value dialog; then the slider as the control of a form
// row, where a drag is one undo step and the dialog writes the row.
// Real-mouse tests live in clsDualSlider_uitest.cpp.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "app/UndoTestSupport.h"
#include "gui/ScreenGrab.h"
#include "gui/SliderTestSupport.h"
#include "gui/clsAtoiTextCtrl.h"
#include "gui/clsButtonEX.h"
#include "gui/clsDualSlider.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputDialog.h"
#include "gui/clsMultiInputPanel.h"
#include "support/TestSupport.h"

namespace {

// The painting tests compare these with ==, so a pixel that is off by one in a single channel
// fails. kBackground is what Draw fills with. It differs from the window's own background colour,
// which the construction test finds to be WHEAT.
const wxColour kBackground(191, 216, 216), kGrey(128, 128, 128), kLightGrey(192, 192, 192);
const wxColour kBlack(0, 0, 0), kWhite(255, 255, 255);

// A thumb-release notice as the parent received it.
struct Notice {
    int id;
    int depth;  // GCUndoList block depth on arrival
};

// Stands in for the form: records the scroll and key events its child
// controls send or queue to it.
class NoticeRecorder : public wxPanel {
public:
    explicit NoticeRecorder(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
        // None of these handlers calls Skip(), so a notice ends here and does not travel on to the
        // frame. The id is stored because the tests tell by it that the notice came from the
        // slider, which got its id through wxID_ANY.
        Bind(wxEVT_SCROLL_THUMBRELEASE, [this](wxScrollEvent& e) {
            mReleases.push_back({e.GetId(), GCUndoList.GetBlockDepth()});
        });
        Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent&) { ++mOthers; });
        Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent&) { ++mKeys; });
        Bind(wxEVT_CHAR, [this](wxKeyEvent&) { ++mKeys; });
    }
    std::vector<Notice> mReleases;
    int mOthers = 0;
    int mKeys = 0;
};

// The slider is 210 pixels wide, so the scale runs from x 5 to x 205 and,
// with the ends 0 and 100, position p lies at x = 2 p + 5. Thumb 0 stands
// at 20 (x 45), thumb 1 at 60 (x 125); 10 positions per unit.
class DualSliderTest : public ::testing::Test {
protected:
    // With a margin of 5 pixels at each side, a width of 210 leaves 200 pixels for the scale, so
    // 100 positions take 2 pixels each. The pixel numbers in the tests below depend on this width.
    static constexpr int kWidth = 210, kHeight = 30;

    // The null second argument gives a slider without a form row, so changes can be seen only in
    // its positions and in the notices to the parent. The range call sets 10 steps per unit, and
    // the wait until the slider is on screen lets the tests use mouse capture and screen grabs.
    void SetUp() override {
        UndoTest::ResetUndoList();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "dual slider", wxPoint(40, 40), wxSize(400, 200));
        mpParent = new NoticeRecorder(mpFrame);
        mpSlider = new DualSlider_cls(mpParent, nullptr, wxID_ANY, 20, 60, 0, 100, wxPoint(10, 10),
                                      wxSize(kWidth, kHeight));
        mpSlider->SetRangeSliderWrapperDouble(0, 100, 10);
        mpFrame->Show();
        ASSERT_TRUE(TestSupport::PumpUntil([this] { return mpSlider->IsShownOnScreen(); }));
        TestSupport::PumpEvents(50);
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT can leave the slider holding the mouse. Giving it
        // back first keeps the window from being destroyed with the capture and keeps the next
        // test from starting with it.
        if (wxWindow* captured = wxWindow::GetCapture()) captured->ReleaseMouse();
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
        // Destroy() on a frame is deferred to the event loop, so the depth is read after pumping,
        // when the slider has gone as well. The list is reset only after the check, since a reset
        // before it could hide an open block.
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0) << "the slider left an undo block open";
        UndoTest::ResetUndoList();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    // Feeds a mouse event to the slider's own handler, as the toolkit does.
    void Mouse(wxEventType type, int x, bool leftHeld, bool shift = false) {
        // The event is handled before this call returns, so positions, selection and capture can
        // be checked right after it. Only the queued notices need the event loop. The held button
        // and Shift are flags of the event itself and do not depend on the real mouse or keyboard.
        // The height is fixed at y 12, as the tests vary x alone.
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, 12));
        event.SetLeftDown(leftHeld);
        event.SetShiftDown(shift);
        event.SetId(mpSlider->GetId());
        event.SetEventObject(mpSlider);
        mpSlider->GetEventHandler()->ProcessEvent(event);
    }
    void Press(int x) { Mouse(wxEVT_LEFT_DOWN, x, true); }
    void MoveHeld(int x, bool shift = false) { Mouse(wxEVT_MOTION, x, true, shift); }
    void Release(int x) { Mouse(wxEVT_LEFT_UP, x, false); }
    // Press and Release do not move the thumb themselves; the one motion event in between does.
    // The drag therefore ends at the position under x = to, for example Drag(45, 185) at (185 - 5)
    // / 2 = 90.
    void Drag(int from, int to, bool shift = false) {
        Press(from);
        MoveHeld(to, shift);
        Release(to);
    }

    // Notices are queued, so they reach the recorder only once the event loop has run. The count
    // is the total since the test began, not the number since the last call.
    std::size_t ReleasesAfterPump() {
        TestSupport::PumpEvents(20);
        return mpParent->mReleases.size();
    }

    wxImage Painted() {
        const wxSize size = mpSlider->GetClientSize();
        // The drawing goes into a 24-bit bitmap of the client size, so the colours can be compared
        // exactly and do not depend on what covers the window on screen. The inner block ends the
        // life of the memory DC, which has to let go of the bitmap before it is converted.
        wxBitmap bitmap(size.GetWidth(), size.GetHeight(), 24);
        {
            wxMemoryDC dc(bitmap);
            mpSlider->Draw(dc);
        }
        return bitmap.ConvertToImage();
    }
    static wxColour At(const wxImage& image, int x, int y) { return ScreenGrab::At(image, x, y); }
    // Pixels in the box (inclusive) for which the test holds.
    template <class Test>
    static int Count(const wxImage& image, int x0, int y0, int x1, int y1, Test test) {
        int n = 0;
        // Pixels of the box beyond the image are skipped, so a box may be larger than the picture
        // of a slider that was made narrow. A box entirely outside counts 0, which an expectation
        // of zero would accept.
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (x < image.GetWidth() && y < image.GetHeight() && test(At(image, x, y))) ++n;
        return n;
    }
    // Both tests allow for the blended edge pixels of text and outlines. Grey (128, 128, 128) sums
    // to 384 and pure red to 255, so neither counts as dark, and the background with its red of
    // 191 fails the red test because green and blue are 216.
    static bool IsRed(const wxColour& c) { return c.Red() > 150 && c.Green() < 100 && c.Blue() < 100; }
    static bool IsDark(const wxColour& c) { return c.Red() + c.Green() + c.Blue() < 150; }

    wxFrame* mpFrame = nullptr;
    NoticeRecorder* mpParent = nullptr;
    DualSlider_cls* mpSlider = nullptr;
};

// ---------------------------------------------------------------- construction

TEST_F(DualSliderTest, StartsWithTheGivenPositionsAndTheDefaults) {
    EXPECT_EQ(mpSlider->GetPos(0), 20);
    EXPECT_EQ(mpSlider->GetPos(1), 60);
    EXPECT_EQ(mpSlider->GetRangeMin(), 0);
    EXPECT_EQ(mpSlider->GetRangeMax(), 100);
    EXPECT_EQ(mpSlider->mbShowValue, 0);
    EXPECT_EQ(mpSlider->mThumbCount, 2);
    EXPECT_EQ(mpSlider->GetSelectedThumb(), -1);
    EXPECT_FALSE(mpSlider->IsDragging());
    EXPECT_EQ(mpSlider->GetBackgroundColour(), wxColour("WHEAT"));
    EXPECT_EQ(mpSlider->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    EXPECT_TRUE(mpSlider->HasFlag(wxBORDER_NONE));
    EXPECT_EQ(mpSlider->GetName(), wxPanelNameStr);
    EXPECT_EQ(mpSlider->GetParent(), mpParent);

    // The step count starts at 1 before the row sets it.
    DualSlider_cls fresh(mpParent, nullptr, wxID_ANY, 3, 4, 0, 10);
    // With one step per unit a value equals its position, so position 4 reads as 4.0. The slider
    // lives on the stack and takes itself out of its parent when the test ends, before the fixture
    // destroys the frame.
    EXPECT_EQ(fresh.GetSteps(), 1);
    EXPECT_DOUBLE_EQ(fresh.GetValue(1), 4.0);
}

TEST_F(DualSliderTest, RangeIsSetWithoutClampingThePositionsAndStepsAreAtLeastOne) {
    // A step count of 0 would later be a divisor in GetValue. Both 0 and -3 become 1, while 25 is
    // taken as it is.
    mpSlider->SetRangeSliderWrapperDouble(0, 50, 0);
    EXPECT_EQ(mpSlider->GetRangeMin(), 0);
    EXPECT_EQ(mpSlider->GetRangeMax(), 50);
    EXPECT_EQ(mpSlider->GetSteps(), 1);
    EXPECT_EQ(mpSlider->GetPos(1), 60);  // outside the new scale, kept
    mpSlider->SetRangeSliderWrapperDouble(-7, 9, -3);
    EXPECT_EQ(mpSlider->GetSteps(), 1);
    mpSlider->SetRangeSliderWrapperDouble(-7, 9, 25);
    EXPECT_EQ(mpSlider->GetSteps(), 25);
}

// ---------------------------------------------------------------- values

struct ValueCase {
    const char* what;
    double value;
    int position;  // expected position with 100 steps; INT_MIN+1: unchanged
};

// INT_MIN cannot serve as the marker because it is a real expected result, that of the value below
// the int range. The neighbouring number is not the result of any case here.
constexpr int kUnchanged = INT_MIN + 1;

// The products show where the rounding tolerance lies. 100 x 0.29f is about 28.9999992 and counts
// as 29, but 100 x 0.2899 is 28.99 and is cut to 28. A plain cast would lose a position for 0.29,
// and rounding to nearest would turn 0.999 into 100. Values too large for an int stop at its
// limits, and a value that is not a number leaves that thumb alone.
const ValueCase kValueCases[] = {
    {"exact", 0.5, 50},
    {"0.29 stays 29 although 100 x 0.29 is just below 29", 0.29, 29},
    {"single-precision 0.29", static_cast<double>(0.29f), 29},
    {"a true fraction is truncated", 0.2899, 28},
    {"0.999 truncated", 0.999, 99},
    {"negative truncated toward zero", -0.255, -25},
    {"beyond the int range", 1e12, INT_MAX},
    {"below the int range", -1e12, INT_MIN},
    {"infinity", std::numeric_limits<double>::infinity(), INT_MAX},
    {"not a number keeps the position", std::numeric_limits<double>::quiet_NaN(), kUnchanged},
};

// googletest finds PrintTo by the type of the parameter and uses it in its messages, so a failing
// case shows its description instead of the raw bytes of the struct. The other case types below do
// the same.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.what; }

class DualSliderValues : public DualSliderTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(DualSliderValues, SetValueDoubleSetsBothPositions) {
    const ValueCase& c = GetParam();
    mpSlider->SetRangeSliderWrapperDouble(0, 100, 100);
    // The case value goes to thumb 0 first and to thumb 1 in the second call, each time beside an
    // ordinary 0.75. This shows that one bad value does not stop the other from being set. An
    // unchanged thumb 0 keeps the 20 from SetUp, and an unchanged thumb 1 keeps the 75 of the
    // first call.
    mpSlider->SetValueDouble(c.value, 0.75);
    EXPECT_EQ(mpSlider->GetPos(0), c.position == kUnchanged ? 20 : c.position);
    EXPECT_EQ(mpSlider->GetPos(1), 75);
    mpSlider->SetValueDouble(0.75, c.value);
    EXPECT_EQ(mpSlider->GetPos(1), c.position == kUnchanged ? 75 : c.position);
}

INSTANTIATE_TEST_SUITE_P(Cases, DualSliderValues, ::testing::ValuesIn(kValueCases));

TEST_F(DualSliderTest, GetValueIsThePositionDividedByTheSteps) {
    mpSlider->SetRangeSliderWrapperDouble(0, 100, 100);
    mpSlider->SetValueDouble(0.29, -0.07);
    // Exact comparison is right here: 29 and 100 are both exact as doubles, and their quotient is
    // rounded to the nearest double, which is also how the literal 0.29 is stored. Multiplying by
    // 0.01 instead could miss it in the last bit.
    EXPECT_EQ(mpSlider->GetValue(0), 0.29);  // the same double as the literal
    EXPECT_EQ(mpSlider->GetValue(1), -0.07);
    // An index other than 0 or 1 gives 0 for value and position alike, so a caller cannot tell a
    // wrong index from a thumb that stands at 0.
    EXPECT_EQ(mpSlider->GetValue(2), 0.0);
    EXPECT_EQ(mpSlider->GetValue(-1), 0.0);
    EXPECT_EQ(mpSlider->GetPos(2), 0);
}

TEST_F(DualSliderTest, LabelsShowPositionsOrValuesInTheCConventions) {
    // With 10 steps, -0.5 becomes position -5 and 6.0 becomes 60. The labels show these numbers
    // until mbShowValue is set, and then the values with two decimals. An index without a thumb
    // gives an empty text.
    mpSlider->SetValueDouble(-0.5, 6.0);
    EXPECT_EQ(mpSlider->GetLabelText(0), "-5");
    EXPECT_EQ(mpSlider->GetLabelText(1), "60");
    mpSlider->mbShowValue = 1;
    EXPECT_EQ(mpSlider->GetLabelText(0), "-0.50");
    EXPECT_EQ(mpSlider->GetLabelText(1), "6.00");
    EXPECT_EQ(mpSlider->GetLabelText(2), "");
}

// ---------------------------------------------------------------- mappings

struct MapCase {
    int rangeMin, rangeMax;
    int position;  // GetSliderPosition(position) == x
    int x;
};

// The pixel is 5 + 200 x (position - left end) / (right end - left end), cut to a whole number:
// position 1 on 0..3 gives 71.67 and so 71. Positions outside the ends are not clamped, so 150 on
// 0..100 lands at 305. With the ends swapped, the larger one is at the left and the same formula
// holds.
const MapCase kPixelCases[] = {
    {0, 100, 0, 5},      {0, 100, 100, 205},  {0, 100, 50, 105},  {0, 100, 33, 71},
    {0, 100, -10, -15},  {0, 100, 150, 305},  {100, 0, 100, 5},   {100, 0, 0, 205},
    {-50, 50, 0, 105},   {-50, 50, -49, 7},   {0, 3, 1, 71},      {0, 3, 2, 138},
};

void PrintTo(const MapCase& c, std::ostream* os) {
    *os << "ends " << c.rangeMin << ".." << c.rangeMax << ", position " << c.position << ", x "
        << c.x;
}

class DualSliderPixels : public DualSliderTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(DualSliderPixels, PositionToPixel) {
    const MapCase& c = GetParam();
    mpSlider->SetRangeSliderWrapperDouble(c.rangeMin, c.rangeMax, 1);
    EXPECT_EQ(mpSlider->GetSliderPosition(c.position), c.x);
}

INSTANTIATE_TEST_SUITE_P(Cases, DualSliderPixels, ::testing::ValuesIn(kPixelCases));

// Here x is the input and position the expected result. Fractions are cut toward zero and not
// downward: on 0..100, x 104 is 49.5 and gives 49, while on -50..50, x 6 is -49.5 and gives -49.
// Pixels left of 5 or right of 205 give the nearer end.
const MapCase kPositionCases[] = {
    {0, 100, 0, 5},     {0, 100, 100, 205}, {0, 100, 0, 6},      {0, 100, 1, 7},
    {0, 100, 49, 104},  {0, 100, 0, 0},     {0, 100, 0, -300},   {0, 100, 100, 300},
    {100, 0, 100, 5},   {100, 0, 0, 205},   {100, 0, 0, 300},    {100, 0, 100, -40},
    {-50, 50, 0, 105},  {-50, 50, -49, 6},  {-50, 50, -50, 0},   {-50, 50, 50, 206},
};

class DualSliderPositions : public DualSliderTest, public ::testing::WithParamInterface<MapCase> {};

// Past either end the position stays at that end, whichever end is larger.
TEST_P(DualSliderPositions, PixelToPositionWithinTheEnds) {
    const MapCase& c = GetParam();
    mpSlider->SetRangeSliderWrapperDouble(c.rangeMin, c.rangeMax, 1);
    EXPECT_EQ(mpSlider->GetValueFromPos(c.x), c.position);
}

INSTANTIATE_TEST_SUITE_P(Cases, DualSliderPositions, ::testing::ValuesIn(kPositionCases));

struct NoScaleCase {
    const char* what;
    int width;
    int rangeMin, rangeMax;
};

// A width of 10 less two margins of 5 leaves 0 pixels for the scale, and the smaller widths leave
// a negative length. Equal ends leave 0 positions to spread over the pixels, even at full width.
const NoScaleCase kNoScaleCases[] = {
    {"10 pixels wide", 10, 0, 100},
    {"4 pixels wide", 4, 0, 100},
    {"1 pixel wide", 1, 0, 100},
    {"equal ends", 210, 50, 50},
};

void PrintTo(const NoScaleCase& c, std::ostream* os) { *os << c.what; }

class DualSliderNoScale : public DualSliderTest, public ::testing::WithParamInterface<NoScaleCase> {};

// Without a scale nothing is divided by zero: the mappings give the left
// end, nothing is grabbed or moved, only background and groove are drawn.
TEST_P(DualSliderNoScale, MappingsAreSkipped) {
    const NoScaleCase& c = GetParam();
    mpSlider->SetRangeSliderWrapperDouble(c.rangeMin, c.rangeMax, 1);
    // Both thumbs are put on the left end, so the position expected after the attempted drag is
    // simply rangeMin.
    mpSlider->SetValueDouble(c.rangeMin, c.rangeMin);
    mpSlider->SetSize(c.width, kHeight);
    const wxImage image = Painted();  // takes the width
    EXPECT_FALSE(mpSlider->HasScale());
    EXPECT_EQ(mpSlider->GetSliderPosition(c.rangeMin), DualSlider_cls::kMargin);
    EXPECT_EQ(mpSlider->GetSliderPosition(1000), DualSlider_cls::kMargin);
    EXPECT_EQ(mpSlider->GetValueFromPos(7), c.rangeMin);
    // No thumb is drawn (thumb 0 would be black).
    EXPECT_EQ(Count(image, 0, 10, image.GetWidth() - 1, kHeight - 1, IsDark), 0) << c.what;

    // x 5 is where the mapping puts both thumbs, so this press would grab one if the distance were
    // the sole condition. That nothing is selected shows that the missing scale is checked as
    // well.
    Press(5);
    EXPECT_EQ(mpSlider->GetSelectedThumb(), -1);
    EXPECT_FALSE(mpSlider->IsDragging());
    MoveHeld(8);
    Release(8);
    EXPECT_EQ(mpSlider->GetPos(0), c.rangeMin);
    EXPECT_EQ(ReleasesAfterPump(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DualSliderNoScale, ::testing::ValuesIn(kNoScaleCases));

// ---------------------------------------------------------------- presses

struct PressCase {
    int x;
    int selected;
};

// The thumbs stand at x 45 and x 125. Three pixels to either side still count (42 and 48, 122 and
// 128) and four do not (41 and 49, 121 and 129). x 85 is midway between them.
const PressCase kPressCases[] = {
    {45, 0}, {42, 0}, {48, 0}, {41, -1}, {49, -1}, {122, 1}, {128, 1}, {121, -1}, {129, -1}, {85, -1},
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << "press at " << c.x; }

class DualSliderPress : public DualSliderTest, public ::testing::WithParamInterface<PressCase> {};

// Selection, dragging and capture go together: a press sets all three or none. A grabbed thumb
// sends its notice at the release even though it did not move, while a press that missed sends
// nothing.
TEST_P(DualSliderPress, APressWithinThreePixelsOfAThumbGrabsIt) {
    const PressCase& c = GetParam();
    Press(c.x);
    EXPECT_EQ(mpSlider->GetSelectedThumb(), c.selected);
    EXPECT_EQ(mpSlider->IsDragging(), c.selected != -1);
    EXPECT_EQ(mpSlider->HasCapture(), c.selected != -1);
    Release(c.x);
    EXPECT_FALSE(mpSlider->HasCapture());
    EXPECT_EQ(mpSlider->GetSelectedThumb(), -1);
    EXPECT_EQ(ReleasesAfterPump(), c.selected != -1 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DualSliderPress, ::testing::ValuesIn(kPressCases));

TEST_F(DualSliderTest, ThumbOneWinsWhenBothThumbsQualify) {
    mpSlider->SetValueDouble(5.0, 5.0);  // both at x 105
    Press(105);
    EXPECT_EQ(mpSlider->GetSelectedThumb(), 1);
    Release(105);
    // Pressing at 107 is 2 pixels from both thumbs, so the tie goes to thumb 1. Pressing at 104 is
    // 1 pixel from thumb 0 and 5 from thumb 1, so thumb 0 is taken. The last step also relies on
    // Release(107) not moving thumb 1: at x 107 it would be within 3 pixels of 104 and would win
    // again.
    mpSlider->SetValueDouble(5.0, 5.2);  // x 105 and 109
    Press(107);
    EXPECT_EQ(mpSlider->GetSelectedThumb(), 1);
    Release(107);
    Press(104);
    EXPECT_EQ(mpSlider->GetSelectedThumb(), 0);
    Release(104);
}

// ---------------------------------------------------------------- drags

TEST_F(DualSliderTest, DragWithoutShiftQueuesOneNoticeAtTheRelease) {
    Press(45);
    MoveHeld(85);
    MoveHeld(95);
    // x 95 is position (95 - 5) / 2 = 45. The thumb follows each motion at once, but without Shift
    // the parent hears nothing until the button comes up.
    EXPECT_EQ(mpSlider->GetPos(0), 45);
    EXPECT_EQ(ReleasesAfterPump(), 0u);
    Release(95);
    EXPECT_TRUE(mpParent->mReleases.empty()) << "queued, not sent";
    ASSERT_EQ(ReleasesAfterPump(), 1u);
    EXPECT_EQ(mpParent->mReleases[0].id, mpSlider->GetId());
    EXPECT_EQ(mpParent->mOthers, 0);
    EXPECT_EQ(mpSlider->GetPos(1), 60);
    EXPECT_FALSE(mpSlider->IsDragging());
    EXPECT_FALSE(mpSlider->HasCapture());
    // Without a row that records undo, nothing is opened on the undo list.
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
}

// Three motions with Shift change the position (65, 70 and 80) and the release adds the fourth
// notice. Repeating x 135 or moving to 136, which is 65.5 and cut to 65, adds none. The step to 75
// without Shift moves the thumb silently.
TEST_F(DualSliderTest, DragWithShiftQueuesOneNoticePerChangedPosition) {
    Press(125);
    MoveHeld(135, true);  // 65
    MoveHeld(135, true);  // unchanged
    MoveHeld(136, true);  // 65 still
    MoveHeld(145, true);  // 70
    MoveHeld(155, false); // 75, Shift released: no notice
    MoveHeld(165, true);  // 80
    Release(165);
    EXPECT_EQ(mpSlider->GetPos(1), 80);
    ASSERT_EQ(ReleasesAfterPump(), 4u);
    for (const Notice& n : mpParent->mReleases) EXPECT_EQ(n.id, mpSlider->GetId());
}

TEST_F(DualSliderTest, DragPastEitherEndStopsAtThatEnd) {
    Drag(125, 400);
    EXPECT_EQ(mpSlider->GetPos(1), 100);
    // The first drag left thumb 1 at position 100, which is x 205, so the second one has to grab
    // it there.
    Drag(205, -80);
    EXPECT_EQ(mpSlider->GetPos(1), 0);
}

// The thumbs are not kept in order, so code that reads the two values must not assume that value 0
// is the smaller one.
TEST_F(DualSliderTest, ThumbZeroMayBeDraggedPastThumbOne) {
    Drag(45, 185);
    EXPECT_EQ(mpSlider->GetPos(0), 90);
    EXPECT_EQ(mpSlider->GetPos(1), 60);
    EXPECT_GT(mpSlider->GetValue(0), mpSlider->GetValue(1));
}

TEST_F(DualSliderTest, APressAwayFromBothThumbsMovesNothing) {
    Press(85);
    MoveHeld(150, true);
    MoveHeld(30, true);
    Release(30);
    EXPECT_EQ(mpSlider->GetPos(0), 20);
    EXPECT_EQ(mpSlider->GetPos(1), 60);
    EXPECT_EQ(ReleasesAfterPump(), 0u);
}

TEST_F(DualSliderTest, MotionWithoutAButtonHeldMovesNothing) {
    Drag(45, 65);
    // The thumb was let go at position 30. A motion without the button held leaves it there even
    // with Shift down, and the single notice is that of the finished drag.
    Mouse(wxEVT_MOTION, 150, false, true);
    EXPECT_EQ(mpSlider->GetPos(0), 30);
    EXPECT_EQ(ReleasesAfterPump(), 1u);
}

// How a drag is taken away from the slider before the button comes up.
struct EndCase {
    const char* what;
    int how;  // 0 capture lost, 1 slider disabled, 2 its parent disabled, 3 a new press
};

const EndCase kEndCases[] = {
    {"mouse capture lost", 0},
    {"slider disabled", 1},
    {"parent disabled (noticed by the drag watch)", 2},
    {"a press arrives without a release before it", 3},
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.what; }

class DualSliderDragEnds : public DualSliderTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DualSliderDragEnds, TheDragEndsWhereTheThumbStands) {
    // Each case starts from a drag that took thumb 0 from 20 to 30 and has not yet been reported
    // to the parent. However the drag is cut short, the thumb keeps the 30 and one notice follows.
    const EndCase& c = GetParam();
    Press(45);
    MoveHeld(65);
    ASSERT_TRUE(mpSlider->IsDragging());
    if (c.how == 0) {
        wxMouseCaptureLostEvent lost(mpSlider->GetId());
        lost.SetEventObject(mpSlider);
        mpSlider->GetEventHandler()->ProcessEvent(lost);
    } else if (c.how == 1) {
        mpSlider->Disable();
    } else if (c.how == 2) {
        mpParent->Disable();
    } else {
        // Thumb 0 is at x 65 by now and thumb 1 at 125, so this press grabs nothing. The old drag
        // has to be finished before the new press is examined, otherwise the selection would still
        // be 0.
        Press(85);  // away from both thumbs
    }
    // A disabled parent sends the slider nothing: its drag watch notices.
    TestSupport::PumpUntil([this] { return !mpSlider->IsDragging(); });
    EXPECT_FALSE(mpSlider->IsDragging()) << c.what;
    EXPECT_FALSE(mpSlider->HasCapture()) << c.what;
    EXPECT_EQ(mpSlider->GetSelectedThumb(), -1);
    EXPECT_EQ(mpSlider->GetPos(0), 30);
    EXPECT_EQ(ReleasesAfterPump(), 1u) << c.what;
    // The late release of a drag that has already ended must not report it a second time, so the
    // total stays at 1.
    Release(65);
    EXPECT_EQ(ReleasesAfterPump(), 1u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, DualSliderDragEnds, ::testing::ValuesIn(kEndCases));

TEST_F(DualSliderTest, DestroyedDuringADragItReleasesTheMouse) {
    Press(45);
    ASSERT_TRUE(mpSlider->HasCapture());
    // Unlike a frame, a child window is deleted inside Destroy(). The pointer is cleared for that
    // reason, and the capture can be checked without pumping first.
    mpSlider->Destroy();
    mpSlider = nullptr;
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    TestSupport::PumpEvents(20);
}

// ---------------------------------------------------------------- keys

struct KeyCase {
    const char* what;
    int key;
    bool ctrl;
};

const KeyCase kKeyCases[] = {
    {"right arrow", WXK_RIGHT, false}, {"left arrow", WXK_LEFT, false},
    {"letter", 'A', false},           {"tab", WXK_TAB, false},
    {"enter", WXK_RETURN, false},     {"ctrl+K", 'K', true},
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class DualSliderKeys : public DualSliderTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DualSliderKeys, KeysEndAtTheSliderWithoutEffect) {
    const KeyCase& c = GetParam();
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = c.key;
    // ProcessEvent returns true when a handler took the event and did not skip it. The parent's
    // key counter then shows that the slider does not pass the key on by itself either, so the
    // expected count is 0 even for Tab, Enter and Ctrl+K.
    event.SetControlDown(c.ctrl);
    event.SetId(mpSlider->GetId());
    event.SetEventObject(mpSlider);
    // Handled (not skipped) by the slider.
    EXPECT_TRUE(mpSlider->GetEventHandler()->ProcessEvent(event)) << c.what;
    TestSupport::PumpEvents(20);
    EXPECT_EQ(mpParent->mKeys, 0) << c.what;
    EXPECT_TRUE(mpParent->mReleases.empty());
    EXPECT_EQ(mpSlider->GetPos(0), 20);
    EXPECT_EQ(mpSlider->GetPos(1), 60);
}

INSTANTIATE_TEST_SUITE_P(Cases, DualSliderKeys, ::testing::ValuesIn(kKeyCases));

// ---------------------------------------------------------------- painting

TEST_F(DualSliderTest, PaintsBackgroundGrooveTicksThumbsAndLabels) {
    const wxImage image = Painted();
    // The groove covers y 7 to 9, with the outline at 7 and the inside at 8 and 9. x 15 lies
    // between the ticks at 5 and 25, so the column shows the plain groove.
    EXPECT_EQ(At(image, 0, 0), kBackground);
    EXPECT_EQ(At(image, 100, 25), kBackground);
    // Groove: grey outside, light grey inside.
    EXPECT_EQ(At(image, 15, 7), kGrey);
    EXPECT_EQ(At(image, 15, 8), kLightGrey);
    EXPECT_EQ(At(image, 15, 9), kLightGrey);
    EXPECT_EQ(At(image, 15, 10), kBackground);
    // Ticks at the whole values 0 .. 10 (every 20 pixels), white inside.
    for (int x : {5, 25, 85, 145, 165, 185, 205})
        EXPECT_EQ(At(image, x, 8), kWhite) << "tick at " << x;
    // With 10 steps per unit a whole value comes every 10 positions, which is 20 pixels. x 75 is
    // position 35 or value 3.5, halfway between two ticks.
    EXPECT_EQ(At(image, 75, 8), kLightGrey);
    // Thumb 0 black, thumb 1 white inside a black outline.
    EXPECT_EQ(At(image, 45, 15), kBlack);
    EXPECT_EQ(At(image, 125, 15), kWhite);
    EXPECT_TRUE(IsDark(At(image, 125, 18)));
    EXPECT_EQ(Count(image, 30, 5, 140, 25, IsRed), 0) << "nothing selected, nothing red";
    // Labels: right of thumb 0 (left half), left of thumb 1 (right half).
    EXPECT_GT(Count(image, 53, 11, 75, 25, IsDark), 0);
    EXPECT_GT(Count(image, 93, 11, 118, 25, IsDark), 0);
    // A label goes on the side of its thumb that faces the middle of the slider, where there is
    // room for it. For thumb 1 at x 125 this is the left, so the area to its right has to stay
    // empty.
    EXPECT_EQ(Count(image, 135, 11, 200, 25, IsDark), 0);
}

TEST_F(DualSliderTest, SelectedThumbAndItsLabelAreRed) {
    // The press is left open while painting, since the selection lasts until the release. Red is
    // used for the outline and the label; the inside of thumb 1 stays white, which still tells it
    // from thumb 0.
    Press(125);
    const wxImage image = Painted();
    EXPECT_GT(Count(image, 119, 8, 131, 19, IsRed), 0) << "outline of thumb 1";
    EXPECT_GT(Count(image, 93, 11, 118, 25, IsRed), 0) << "label of thumb 1";
    EXPECT_EQ(Count(image, 38, 8, 75, 25, IsRed), 0) << "thumb 0 and its label";
    EXPECT_EQ(At(image, 125, 15), kWhite);
    Release(125);
    EXPECT_EQ(Count(Painted(), 30, 5, 140, 25, IsRed), 0);
}

TEST_F(DualSliderTest, DisabledSliderPaintsThumbsAndLabelsGrey) {
    mpSlider->Disable();
    const wxImage image = Painted();
    EXPECT_EQ(At(image, 45, 15), kGrey);
    EXPECT_EQ(At(image, 125, 15), kGrey);
    // Finding nothing dark would also be true if the labels were missing. The second count
    // therefore asks for pixels that differ from the background in the same area.
    EXPECT_EQ(Count(image, 53, 11, 118, 25, IsDark), 0) << "labels are grey, not black";
    EXPECT_GT(Count(image, 53, 11, 118, 25,
                    [](const wxColour& c) { return c != kBackground; }),
              0);
}

TEST_F(DualSliderTest, TicksStartAtValueZeroAndAreAbsentLeftOfIt) {
    // Ticks are counted from value 0 and not from the left end. On -50..50 the value 0 is at x 5 +
    // 100 = 105, and the next ticks follow every 20 pixels to the right. x 85 would be value -1
    // and gets none.
    mpSlider->SetRangeSliderWrapperDouble(-50, 50, 10);  // value 0 at x 105
    mpSlider->SetValueDouble(-4.0, 4.0);                 // thumbs at 25 and 185
    wxImage image = Painted();
    for (int x : {105, 125, 145, 205}) EXPECT_EQ(At(image, x, 8), kWhite) << "tick at " << x;
    EXPECT_EQ(At(image, 85, 8), kLightGrey) << "no tick at value -1";
    // No ticks at all while the right end is negative.
    mpSlider->SetRangeSliderWrapperDouble(-100, -10, 10);
    image = Painted();
    EXPECT_EQ(Count(image, 5, 8, 205, 8, [](const wxColour& c) { return c == kWhite; }), 0);
}

TEST_F(DualSliderTest, ScaleWithMillionsOfTicksPaintsPromptly) {
    // The ends are -1073741824 and 2147483647, a distance of 3221225471 that does not fit in an
    // int. One step per unit asks for over two billion ticks, so drawing them one by one would
    // exceed the time limit by far.
    mpSlider->SetRangeSliderWrapperDouble(INT_MIN / 2, INT_MAX, 1);
    wxStopWatch watch;
    const wxImage image = Painted();
    EXPECT_LT(watch.Time(), 2000);
    // Ticks from value 0 to the right end cover the groove right of x(0).
    const int x0 = mpSlider->GetSliderPosition(0);
    // Position 0 is a third of the way along, at x 71, so the sample is at x 138. Both thumbs kept
    // their positions 20 and 60, which on this scale also fall on x 71, well away from the sample.
    EXPECT_EQ(At(image, (x0 + 205) / 2, 8), kWhite);
}

TEST_F(DualSliderTest, PaintHandlerPaintsOnScreen) {
    mpSlider->Refresh();
    // Refresh() merely marks the window as needing paint, and Update() makes the paint event
    // happen at once. The pumping gives the window system time to show the result before the
    // screen is read. This covers the real paint handler, which Painted() bypasses by calling Draw
    // directly.
    mpSlider->Update();
    TestSupport::PumpEvents(100);
    const wxImage shot = ScreenGrab::Client(mpSlider);
    ASSERT_TRUE(shot.IsOk()) << "could not grab the screen";
    EXPECT_EQ(ScreenGrab::At(shot, 0, 25), kBackground);
    EXPECT_EQ(ScreenGrab::At(shot, 45, 15), kBlack);
    EXPECT_EQ(ScreenGrab::At(shot, 125, 15), kWhite);
}

// ---------------------------------------------------------------- value dialog

// What the value dialog showed, filled in by the answer below.
struct DialogSeen {
    // shown stays 0 if the dialog did not open, so the tests check it before they trust the other
    // fields. rowsAsDeclared starts as true and is cleared by the first row that differs, so it
    // means something only together with rows being 6.
    int shown = 0;
    wxString title;
    wxPoint position;
    wxWindow* parent = nullptr;
    long style = 0;
    float fields[4] = {0, 0, 0, 0};  // left end, right end, value 0, value 1
    wxString groupLabels[2];
    int rows = 0;
    int labelWidth = 0;
    bool rowsAsDeclared = true;
    bool mouseFree = false;  // no window held the mouse while the dialog ran
};

// Answers the value dialog: records what it shows, optionally types new
// texts into its four fields, and for OK reads the rows back as the OK
// button does before the dialog ends.
class AnswerValueDialog : public wxExpectModalBase<MultiInputDialog_cls, AnswerValueDialog> {
public:
    AnswerValueDialog(DialogSeen* seen, int answer, std::vector<wxString> texts = {})
        : mpSeen(seen), mAnswer(answer), mTexts(std::move(texts)) {}

protected:
    // This runs in place of the modal loop, and its return value becomes the result of ShowModal.
    // The method is const, so what it sees goes out through mpSeen, and the DialogSeen of the test
    // has to outlive the dialog.
    int OnInvoked(MultiInputDialog_cls* dialog) const override {
        DialogSeen& seen = *mpSeen;
        ++seen.shown;
        seen.title = dialog->GetTitle();
        seen.position = dialog->GetPosition();
        seen.parent = dialog->GetParent();
        seen.style = dialog->GetWindowStyleFlag();
        seen.mouseFree = wxWindow::GetCapture() == nullptr;
        MultiInputPanel_cls* form = dialog->mpCMInputPanel;
        seen.rows = form->GetItemCount();
        // The code below uses fixed row numbers 0 to 5. Leaving early with Cancel turns a changed
        // layout into a failed check instead of an access to a row that is not there.
        if (seen.rows != 6) return wxID_CANCEL;
        seen.labelWidth = form->GetPCItem(1)->mLabelWidth;
        // Rows 0 and 3 are the group boxes, which carry the labels. Each is followed by two number
        // fields without a label of their own, hence the field rows 1, 2, 4 and 5 below.
        const int types[6] = {TypeBoxSizer, TypeDouble, TypeDouble, TypeBoxSizer, TypeDouble, TypeDouble};
        for (int i = 0; i < 6; ++i) {
            InputItem_cls* row = form->GetPCItem(i);
            if (row->mType != types[i] || !row->mbEnable) seen.rowsAsDeclared = false;
            if (types[i] == TypeDouble && !row->mStrLabel.empty()) seen.rowsAsDeclared = false;
        }
        seen.groupLabels[0] = form->GetPCItem(0)->mStrLabel;
        seen.groupLabels[1] = form->GetPCItem(3)->mStrLabel;
        const int fieldRows[4] = {1, 2, 4, 5};
        for (int k = 0; k < 4; ++k) {
            auto* field = dynamic_cast<AtofTextCtrl_cls*>(form->GetPCwxWindow(fieldRows[k]));
            if (field == nullptr) return wxID_CANCEL;
            // The value is read before the new text goes in, so fields holds what the slider
            // offered and not what the test typed. With fewer than four texts the remaining fields
            // keep their content.
            seen.fields[k] = field->GetValue();
            if (k < static_cast<int>(mTexts.size())) field->ChangeValue(mTexts[k]);
        }
        if (mAnswer == wxID_OK) {
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            ok.SetEventObject(dialog->mpCButtonOK);
            dialog->OnOK(ok);
        }
        return mAnswer;
    }

private:
    DialogSeen* mpSeen;
    int mAnswer;
    std::vector<wxString> mTexts;
};

TEST_F(DualSliderTest, DoubleClickOpensTheValueDialogWithTheScaleAndTheValues) {
    // The ends are stored as positions and shown as whole units: 5 / 10 is cut to 0 and 150 / 10
    // is 15. The values keep their fraction, as 2.3 shows.
    mpSlider->SetRangeSliderWrapperDouble(5, 150, 10);  // ends 0.5 and 15 shown as 0 and 15
    mpSlider->SetValueDouble(2.3, 6.0);
    DialogSeen seen;
    wxTEST_DIALOG(Mouse(wxEVT_LEFT_DCLICK, 70, false), AnswerValueDialog(&seen, wxID_CANCEL));
    ASSERT_EQ(seen.shown, 1);
    EXPECT_EQ(seen.title, "") << "a slider without a row has no title";
    // The dialog opens 40 pixels left of the click and 20 above it, in screen coordinates. For the
    // click at (70, 12) this is an offset of (30, -8) from the corner of the slider.
    EXPECT_EQ(seen.position, mpSlider->GetScreenPosition() + wxPoint(70 - 40, 12 - 20));
    EXPECT_EQ(seen.parent, mpSlider);
    EXPECT_TRUE(seen.style & wxCAPTION);
    EXPECT_TRUE(seen.style & wxSYSTEM_MENU);
    EXPECT_TRUE(seen.style & wxCLOSE_BOX);
    EXPECT_EQ(seen.rows, 6);
    EXPECT_TRUE(seen.rowsAsDeclared);
    EXPECT_EQ(seen.labelWidth, 60);
    EXPECT_EQ(seen.groupLabels[0], "Min/Max");
    EXPECT_EQ(seen.groupLabels[1], "value");
    EXPECT_EQ(seen.fields[0], 0.0f);
    EXPECT_EQ(seen.fields[1], 15.0f);
    // The fields hold single precision, so the expected numbers need the f suffix; 2.3f is not
    // equal to the double 2.3.
    EXPECT_EQ(seen.fields[2], 2.3f);
    EXPECT_EQ(seen.fields[3], 6.0f);
    // Cancelled: nothing changes.
    EXPECT_EQ(mpSlider->GetRangeMin(), 5);
    EXPECT_EQ(mpSlider->GetRangeMax(), 150);
    EXPECT_EQ(mpSlider->GetPos(0), 23);
    EXPECT_EQ(mpSlider->GetPos(1), 60);
}

struct DialogCase {
    const char* what;
    std::vector<wxString> texts;  // left end, right end, value 0, value 1; empty: no edits
    int answer;
    int rangeMin, rangeMax, pos0, pos1;  // afterwards, with the scale 5 .. 150 and 10 steps before
};

// Typed numbers are multiplied by the 10 steps and cut to positions, so an end of 20 becomes 200
// and 0.77 becomes 7. The check for equal ends comes after this: 1.04 and 1.01 differ as typed but
// both become 10. Then the old ends 5 and 150 stay while the values are still taken. Confirming
// without edits moves the left end from 5 to 0, because 0.5 was shown as 0.
const DialogCase kDialogCases[] = {
    {"OK without edits writes the truncated ends back", {}, wxID_OK, 0, 150, 23, 60},
    {"OK with new ends and values", {"-2", "20", "0.7", "-1.5"}, wxID_OK, -20, 200, 7, -15},
    {"values are truncated toward zero", {"0", "15", "0.77", "-0.77"}, wxID_OK, 0, 150, 7, -7},
    {"nothing is ordered or clamped", {"9", "-3", "25", "-8"}, wxID_OK, 90, -30, 250, -80},
    {"equal ends are refused, the values taken", {"4", "4", "1", "2"}, wxID_OK, 5, 150, 10, 20},
    {"ends equal after truncation are refused", {"1.04", "1.01", "1", "2"}, wxID_OK, 5, 150, 10, 20},
    {"cancel with edits changes nothing", {"-2", "20", "0.7", "-1.5"}, wxID_CANCEL, 5, 150, 23, 60},
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.what; }

class DualSliderDialog : public DualSliderTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DualSliderDialog, ConfirmedValuesChangeTheScaleAndThePositions) {
    const DialogCase& c = GetParam();
    mpSlider->SetRangeSliderWrapperDouble(5, 150, 10);
    mpSlider->SetValueDouble(2.3, 6.0);
    DialogSeen seen;
    // CreateKeyDLG is called directly, so no mouse event takes part and the result depends on the
    // dialog alone.
    wxTEST_DIALOG(mpSlider->CreateKeyDLG(60, 10), AnswerValueDialog(&seen, c.answer, c.texts));
    ASSERT_EQ(seen.shown, 1);
    EXPECT_EQ(mpSlider->GetRangeMin(), c.rangeMin) << c.what;
    EXPECT_EQ(mpSlider->GetRangeMax(), c.rangeMax) << c.what;
    EXPECT_EQ(mpSlider->GetPos(0), c.pos0) << c.what;
    EXPECT_EQ(mpSlider->GetPos(1), c.pos1) << c.what;
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
    // The slider goes on working with the new scale.
    if (mpSlider->HasScale()) {
        // The press goes wherever thumb 0 is mapped, which can be outside the window: on the scale
        // 90 to -30, position 250 lies at about x -261. It is enough that some thumb is grabbed.
        // The release gives the mouse back before TearDown.
        Press(mpSlider->GetSliderPosition(mpSlider->GetPos(0)));
        EXPECT_NE(mpSlider->GetSelectedThumb(), -1);
        Release(0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DualSliderDialog, ::testing::ValuesIn(kDialogCases));

TEST_F(DualSliderTest, DialogOfADoubleClickOnAThumbRunsWithoutTheMouseCaptured) {
    // The double click's second press grabbed thumb 0.
    Press(45);
    ASSERT_TRUE(mpSlider->HasCapture());
    DialogSeen seen;
    wxTEST_DIALOG(Mouse(wxEVT_LEFT_DCLICK, 45, true), AnswerValueDialog(&seen, wxID_CANCEL));
    ASSERT_EQ(seen.shown, 1);
    // A dialog that opens while the slider holds the mouse would not receive its own clicks. The
    // drag is therefore ended before the dialog runs, and the later release finds nothing left to
    // finish.
    EXPECT_TRUE(seen.mouseFree);
    EXPECT_FALSE(mpSlider->IsDragging());
    Release(45);
    EXPECT_EQ(ReleasesAfterPump(), 1u) << "the drag of the press ended once";
}

// ---------------------------------------------------------------- in a form

// A form with one dual-slider row over the values 0 .. 1 in hundredths
// (positions 0 .. 100, 100 steps), 210 pixels wide, bound to mValues.
class DualSliderFormTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "dual slider form", wxPoint(40, 40), wxSize(500, 200));
        // The notice is a command event, so it rises from the slider through its parents to the
        // frame. Skip() leaves it to other handlers; the depth is noted to show whether it arrived
        // inside an undo block.
        mpFrame->Bind(wxEVT_SCROLL_THUMBRELEASE, [this](wxScrollEvent& e) {
            mDepths.push_back(GCUndoList.GetBlockDepth());
            e.Skip();
        });
        MultiInputPanel_cls::Initialize(&mpForm, mpFrame);
        // The undo mode is the test parameter, so each test runs once with recording and once with
        // direct writes. It is set together with the control width before the row is made, and the
        // range follows once there is a row to apply it to.
        mpForm->mUndoMode = GetParam();
        mpForm->mCtrlWidth = 210;
        mRow = mpForm->CombinePointer(TypeDualSlider, mValues, "Range", true);
        mpForm->SetRange(-1, 0, 100, 100);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        mpForm->FinishSetting(sizer);
        mpFrame->SetSizer(sizer);
        mpFrame->Layout();
        mpForm->UpdateValues(-3);
        mpSlider = dynamic_cast<DualSlider_cls*>(mpForm->GetPCwxWindow(mRow));
        ASSERT_NE(mpSlider, nullptr);
        mpFrame->Show();
        ASSERT_TRUE(TestSupport::PumpUntil([this] { return mpSlider->IsShownOnScreen(); }));
        TestSupport::PumpEvents(50);
        // The layout could have given the control another width. The mouse positions below assume
        // 2 pixels per position, so a different width stops the test here instead of causing
        // puzzling failures later.
        ASSERT_EQ(mpSlider->GetClientSize().GetWidth(), 210);
    }
    void TearDown() override {
        if (wxWindow* captured = wxWindow::GetCapture()) captured->ReleaseMouse();
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
        UndoTest::ResetUndoList();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    void Mouse(wxEventType type, int x, bool leftHeld, bool shift = false) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, 12));
        event.SetLeftDown(leftHeld);
        event.SetShiftDown(shift);
        event.SetEventObject(mpSlider);
        mpSlider->GetEventHandler()->ProcessEvent(event);
    }
    bool RecordsUndo() const { return GetParam() != UndoModeDirect; }

    // At 100 steps these are positions 29 and 60. Thumb 1 is therefore at x 125, where the drag
    // tests press. 0.29 is the value that a plain cast would turn into 28, so a lost position
    // would show up.
    double mValues[2] = {0.29, 0.6};
    wxFrame* mpFrame = nullptr;
    MultiInputPanel_cls* mpForm = nullptr;
    DualSlider_cls* mpSlider = nullptr;
    int mRow = -1;
    std::vector<int> mDepths;  // block depth at each release reaching the frame
};

TEST_P(DualSliderFormTest, RowBuildsTheSliderWithItsScaleAndValues) {
    EXPECT_EQ(mpSlider->GetInputItem(), mpForm->GetPCItem(mRow));
    EXPECT_EQ(mpSlider->mbShowValue, 1);
    EXPECT_EQ(mpSlider->GetRangeMin(), 0);
    EXPECT_EQ(mpSlider->GetRangeMax(), 100);
    EXPECT_EQ(mpSlider->GetSteps(), 100);
    EXPECT_EQ(mpSlider->GetPos(0), 29);
    EXPECT_EQ(mpSlider->GetPos(1), 60);
    EXPECT_EQ(mpSlider->GetLabelText(0), "0.29");
    EXPECT_FALSE(mpForm->GetPCItem(mRow)->IsControlChanged());
}

TEST_P(DualSliderFormTest, ADragWritesTheVariableOnceAtTheReleaseAsOneStep) {
    // x 165 is position 80 and so the value 0.8. The other variable is checked too, because the
    // row holds both values and must not alter 0.29 when just thumb 1 has moved.
    Mouse(wxEVT_LEFT_DOWN, 125, true);
    Mouse(wxEVT_MOTION, 145, true);
    Mouse(wxEVT_MOTION, 165, true);
    EXPECT_EQ(mValues[1], 0.6) << "nothing is written during the drag";
    Mouse(wxEVT_LEFT_UP, 165, false);
    TestSupport::PumpEvents(30);
    EXPECT_EQ(mValues[0], 0.29) << "the other thumb's value stays as it was";
    EXPECT_EQ(mValues[1], 0.8);
    ASSERT_EQ(mDepths.size(), 1u);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    if (RecordsUndo()) {
        EXPECT_EQ(SliderTest::UndoSteps(), 1);
        // One undo has to bring back the value from before the press, not a position passed on the
        // way.
        GCUndoList.UndoCurrent();
        EXPECT_EQ(mValues[1], 0.6);
    } else {
        EXPECT_EQ(GCUndoList.GetSize(), 0u);
    }
}

TEST_P(DualSliderFormTest, AShiftDragWritesAsItGoesAndIsStillOneUndoStep) {
    Mouse(wxEVT_LEFT_DOWN, 125, true);
    // The eight motions give positions 62, 65, 67, 70, 72, 75, 77 and 80, each different from the
    // one before, so each queues a notice. The whole-number division in the expectation cuts in
    // the same way as the slider: x 130 is (130 - 5) / 2 = 62 and the value 0.62.
    for (int x = 130; x <= 165; x += 5) {
        Mouse(wxEVT_MOTION, x, true, true);
        // The queued writes, and no timer: on a slow machine the drag watch
        // would see the real left button up and end this made-up drag.
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(mValues[1], (x - 5) / 2 / 100.0) << "written at once, at " << x;
    }
    Mouse(wxEVT_LEFT_UP, 165, false);
    // The last notice is still queued when the button comes up. The block has to stay open until
    // that notice has been handled, or the final write would become an undo step of its own.
    TestSupport::PumpUntil([] { return GCUndoList.GetBlockDepth() == 0; });
    TestSupport::PumpEvents(20);
    EXPECT_EQ(mValues[1], 0.8);
    // Eight notices came from the motions and one from the release.
    EXPECT_EQ(mDepths.size(), 9u);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    if (RecordsUndo()) {
        for (int depth : mDepths) EXPECT_EQ(depth, 1) << "every write inside the drag's block";
        EXPECT_EQ(SliderTest::UndoSteps(), 1);
        GCUndoList.UndoCurrent();
        EXPECT_EQ(mValues[1], 0.6);
        EXPECT_EQ(mValues[0], 0.29);
    } else {
        for (int depth : mDepths) EXPECT_EQ(depth, 0);
        EXPECT_EQ(GCUndoList.GetSize(), 0u);
    }
}

TEST_P(DualSliderFormTest, ShiftDragEndedByDestroyingTheFormClosesItsBlock) {
    Mouse(wxEVT_LEFT_DOWN, 125, true);
    Mouse(wxEVT_MOTION, 145, true, true);
    mpFrame->Destroy();  // the parent goes, with the release still queued
    // The old frame is deleted later by the event loop, and TearDown destroys whatever mpFrame
    // points to. The new frame gives it a valid window and keeps it from destroying the old one
    // twice.
    mpFrame = new wxFrame(nullptr, wxID_ANY, "placeholder");
    TestSupport::PumpEvents(30);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
}

TEST_P(DualSliderFormTest, DialogTitleIsTheRowLabelAndOkWithoutEditsWritesNothing) {
    DialogSeen seen;
    // The row stores hundredths, so the field for value 0 shows 0.29f. OK compares positions and
    // not the raw numbers: both thumbs come back to 29 and 60, so neither variable is written and
    // no undo entry appears.
    wxTEST_DIALOG(mpSlider->CreateKeyDLG(100, 10), AnswerValueDialog(&seen, wxID_OK));
    ASSERT_EQ(seen.shown, 1);
    EXPECT_EQ(seen.title, "Range");
    EXPECT_EQ(seen.fields[2], 0.29f);
    // The single-precision field gives back 0.28999999, which still stands
    // for position 29: the thumb does not lose a position.
    EXPECT_EQ(mpSlider->GetPos(0), 29);
    EXPECT_EQ(mpSlider->GetPos(1), 60);
    EXPECT_EQ(mValues[0], 0.29);
    EXPECT_EQ(mValues[1], 0.6);
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
}

TEST_P(DualSliderFormTest, DialogWritesBothValuesToTheRowAsOneStep) {
    DialogSeen seen;
    wxTEST_DIALOG(mpSlider->CreateKeyDLG(100, 10),
                  AnswerValueDialog(&seen, wxID_OK, {"0", "2", "0.25", "1.5"}));
    ASSERT_EQ(seen.shown, 1);
    // 0.25 and 1.5 become positions 25 and 150. The second lies beyond the old end of 100, but the
    // new end of 2 x 100 = 200 is accepted in the same dialog.
    EXPECT_EQ(mValues[0], 0.25);
    EXPECT_EQ(mValues[1], 1.5);
    EXPECT_EQ(mpSlider->GetRangeMax(), 200);
    // The row's own range stays.
    EXPECT_EQ(mpForm->GetPCItem(mRow)->mMax, 100.0);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    if (RecordsUndo()) {
        // Two variables changed, yet one undo restores both, so the two writes have to share a
        // block.
        EXPECT_EQ(SliderTest::UndoSteps(), 1);
        GCUndoList.UndoCurrent();
        EXPECT_EQ(mValues[0], 0.29);
        EXPECT_EQ(mValues[1], 0.6);
    } else {
        EXPECT_EQ(GCUndoList.GetSize(), 0u);
    }
}

TEST_P(DualSliderFormTest, DialogChangingOneValueRecordsOneChange) {
    DialogSeen seen;
    wxTEST_DIALOG(mpSlider->CreateKeyDLG(100, 10),
                  AnswerValueDialog(&seen, wxID_OK, {"0", "1", "0.29", "0.75"}));
    EXPECT_EQ(mValues[0], 0.29);
    EXPECT_EQ(mValues[1], 0.75);
    if (RecordsUndo()) {
        // The field with 0.29 comes back as position 29 and counts as unchanged. With a single
        // write there is nothing to group, so the list holds the bare entry.
        EXPECT_EQ(GCUndoList.GetSize(), 1u) << "one command pair, no block";
        EXPECT_EQ(SliderTest::UndoSteps(), 1);
    }
}

// The texts are typed in before the dialog is cancelled. Neither the scale nor the variables may
// pick them up from the fields.
TEST_P(DualSliderFormTest, CancelledDialogWritesNothing) {
    DialogSeen seen;
    wxTEST_DIALOG(mpSlider->CreateKeyDLG(100, 10),
                  AnswerValueDialog(&seen, wxID_CANCEL, {"0", "2", "0.25", "1.5"}));
    EXPECT_EQ(mValues[0], 0.29);
    EXPECT_EQ(mValues[1], 0.6);
    EXPECT_EQ(mpSlider->GetRangeMax(), 100);
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
}

INSTANTIATE_TEST_SUITE_P(UndoModes, DualSliderFormTest,
                         ::testing::Values(static_cast<int>(UndoModeValue),
                                           static_cast<int>(UndoModeDirect)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names and needs them to be different, so each mode gets a plain
                             // word of its own.
                             return std::string(info.param == UndoModeDirect ? "Direct" : "Value");
                         });

}  // namespace
