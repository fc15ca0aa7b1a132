// Sliders driven by synthetic events: positions of the float and double
// sliders, the undo block around a drag (also when the toolkit never sends
// the release), clamping, and how scroll and key events reach the parent.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include <cmath>
#include <limits>
#include <string>

#include "gui/SliderTestSupport.h"
#include "support/TestSupport.h"

using SliderTest::FakeForm;

namespace {

// Feeds synthetic scroll and key events to sliders on a FakeForm and checks the thumb position,
// the undo list and what the form received. MakeIntSlider registers the slider with the form;
// Track and SendScroll then act on that registered slider, and the form writes mValue and records
// each event in mSeen. Events passed on directly can be checked straight away, while queued ones
// need the event loop pumped first. Every test starts with an empty undo list and has to end with
// no block open.
class SliderTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "slider test", wxDefaultPosition, wxSize(400, 200));
        mpForm = new FakeForm(mpFrame);
        mpFrame->Show();
    }
    void TearDown() override {
        mpFrame->Destroy();
        // Destroy only schedules the frame for deletion; pumping carries it out along with its
        // sliders. The depth is checked afterwards because a slider that dies during a drag closes
        // its block on the way out.
        TestSupport::PumpEvents(10);
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0) << "a slider left its undo block open";
        UndoTest::ResetUndoList();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    SliderInt_cls* MakeIntSlider(int value, int min, int max) {
        // The form, as parent window, owns the slider and deletes it, so tests keep plain
        // pointers.
        auto* slider = new SliderInt_cls(mpForm, wxID_ANY, value, min, max, wxDefaultPosition,
                                         wxSize(200, -1));
        mpForm->mpSlider = slider;
        // The form's variable starts level with the thumb, so undoing the first drag has to lead
        // back to this value.
        mpForm->mValue = value;
        return slider;
    }

    wxFrame* mpFrame = nullptr;
    FakeForm* mpForm = nullptr;
};

// ---------------------------------------------------------------- construction

TEST_F(SliderTestBase, IntSliderTakesItsRangePageSizeAndName) {
    SliderInt_cls* slider = MakeIntSlider(30, 10, 90);
    EXPECT_EQ(slider->GetValue(), 30);
    EXPECT_EQ(slider->GetMin(), 10);
    EXPECT_EQ(slider->GetMax(), 90);
    EXPECT_EQ(slider->GetRangeMin(), 10);
    EXPECT_EQ(slider->GetRangeMax(), 90);
    EXPECT_EQ(slider->GetPageSize(), 1);
    EXPECT_EQ(slider->GetName(), "slider");
    EXPECT_FALSE(slider->HasFlag(wxSL_VERTICAL));
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(slider->GetPWindow(), slider);
    slider->SetValueInt(55);
    EXPECT_EQ(slider->GetValue(), 55);
}

TEST_F(SliderTestBase, MinimumAboveMaximumIsSwapped) {
    // The value 5 lies inside the range either way; only the limits 40 and 0 change places.
    SliderInt_cls* slider = MakeIntSlider(5, 40, 0);
    EXPECT_EQ(slider->GetMin(), 0);
    EXPECT_EQ(slider->GetMax(), 40);
    EXPECT_EQ(slider->GetRangeMin(), 0);
    EXPECT_EQ(slider->GetRangeMax(), 40);
}

// ---------------------------------------------------------------- float and double positions

struct PositionCase {
    double value;  // given to SetValueFloat (as float) or SetValueDouble
    int floatPosition;
    int doublePosition;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Slider range -100 .. 100 positions, 100 steps; the start position is 7.
const PositionCase kPositionCases[] = {
    {0.29, 28, 28},    // 0.29f * 100 = 28.9999992, 0.29 * 100 = 28.999999999999996
    {0.28, 28, 28},    // 0.28f * 100 = 28.0000001
    {0.5, 50, 50},
    {0.3, 30, 30},     // 0.3f * 100 = 30.0000012, 0.3 * 100 = 30.000000000000004
    {0.57, 56, 56},    // 0.57f * 100 = 56.9999981, 0.57 * 100 = 56.99999999999999
    {-0.29, -28, -28}, // toward zero, not down
    {0.999, 99, 99},
    {1.0, 100, 100},
    {3.0, 100, 100},   // above the range: the maximum
    {-1e30, -100, -100},
    {kInf, 100, 100},
    {-kInf, -100, -100},
    {kNaN, 7, 7},      // not a number: the position stays
};

// GoogleTest finds this overload through the argument's type and prints the value for a failing
// case instead of the raw bytes of the struct.
void PrintTo(const PositionCase& c, std::ostream* os) { *os << "value " << c.value; }

class SliderPositions : public SliderTestBase, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(SliderPositions, ProductOfStepsAndValueTruncatedTowardZero) {
    const PositionCase& c = GetParam();
    // Both sliders start at position 7, which lies in none of the other expected results, so the
    // not-a-number case can tell "left alone" from "set to 0".
    auto* f = new SliderFloat_cls(mpForm, wxID_ANY, 7, -100, 100, 100);
    auto* d = new SliderDouble_cls(mpForm, wxID_ANY, 7, -100, 100, 100);
    f->SetValueFloat(static_cast<float>(c.value));
    d->SetValueDouble(c.value);
    EXPECT_EQ(f->GetValue(), c.floatPosition) << c.value;
    EXPECT_EQ(d->GetValue(), c.doublePosition) << c.value;
    // Reading back divides the position by the step count, so the result is the value of the step
    // and not the value given: 0.57 goes in, position 56 comes out as 0.56.
    EXPECT_EQ(f->GetValueFloat(), static_cast<float>(c.floatPosition) / 100.0f);
    EXPECT_EQ(d->GetValueDouble(), c.doublePosition / 100.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderPositions, ::testing::ValuesIn(kPositionCases));

TEST_F(SliderTestBase, FloatSliderGivenPoint29ReadsBackPoint28) {
    auto* f = new SliderFloat_cls(mpForm, wxID_ANY, 0, 0, 100, 100);
    f->SetValueFloat(0.29f);
    EXPECT_EQ(f->GetValue(), 28);
    EXPECT_EQ(f->GetValueFloat(), 0.28f);
    EXPECT_EQ(f->GetSteps(), 100);
}

TEST_F(SliderTestBase, StepCountBelowOneIsTakenAsOne) {
    auto* f = new SliderFloat_cls(mpForm, wxID_ANY, 3, 0, 10, 0);
    auto* d = new SliderDouble_cls(mpForm, wxID_ANY, 3, 0, 10, -5);
    // Reading back divides by the step count, so 0 cannot be kept. With one step per unit,
    // position 3 reads as 3.0 and 4.9 is cut to position 4.
    EXPECT_EQ(f->GetSteps(), 1);
    EXPECT_EQ(d->GetSteps(), 1);
    EXPECT_EQ(f->GetValueFloat(), 3.0f);
    EXPECT_EQ(d->GetValueDouble(), 3.0);
    d->SetValueDouble(4.9);
    EXPECT_EQ(d->GetValue(), 4);
}

TEST_F(SliderTestBase, TenStepsPerUnit) {
    auto* d = new SliderDouble_cls(mpForm, wxID_ANY, 0, -50, 50, 10);
    // -2.35 * 10 = -23.5, cut toward zero to -23; rounding down would give -24.
    d->SetValueDouble(-2.35);
    EXPECT_EQ(d->GetValue(), -23);
    EXPECT_DOUBLE_EQ(d->GetValueDouble(), -2.3);
}

// ---------------------------------------------------------------- the undo block of a drag

TEST_F(SliderTestBase, DragIsOneUndoStepThatRestoresTheValueBeforeIt) {
    SliderInt_cls* slider = MakeIntSlider(10, 0, 100);
    // Ten positions, 13, 16 and so on to 40. The first track event opens the block and the later
    // ones write into it.
    for (int position = 13; position <= 40; position += 3) mpForm->Track(position);
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 1);
    mpForm->SendScroll(wxEVT_SCROLL_THUMBRELEASE);

    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    EXPECT_EQ(mpForm->mValue, 40);
    EXPECT_EQ(SliderTest::UndoSteps(), 1);
    // Ten value commands between one open and one close marker.
    ASSERT_EQ(GCUndoList.GetSize(), 12u);
    EXPECT_EQ(GCUndoList.GetPCDoCommand(0)->mType, CommandItem_cls::TYPE_BLOCK_OPEN);
    EXPECT_EQ(GCUndoList.GetPCDoCommand(0)->mStrName, "");
    EXPECT_EQ(GCUndoList.GetPCDoCommand(11)->mType, CommandItem_cls::TYPE_BLOCK_CLOSE);
    EXPECT_EQ(GCUndoList.GetPCDoCommand(11)->mStrName, "");

    // One undo takes back the whole block, both markers included, so the list is at position 0
    // again. The redo runs all ten writes and ends at 40.
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mpForm->mValue, 10);
    EXPECT_EQ(GCUndoList.GetPosition(), 0u);
    GCUndoList.ExecCurrent();
    EXPECT_EQ(mpForm->mValue, 40);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
}

TEST_F(SliderTestBase, TrackEventsReachTheFormInsideTheBlockAndTheReleaseAfterIt) {
    MakeIntSlider(10, 0, 100);
    mpForm->Track(20);
    mpForm->Track(30);
    mpForm->SendScroll(wxEVT_SCROLL_THUMBRELEASE);
    ASSERT_EQ(mpForm->Names(), "track track release");
    EXPECT_EQ(mpForm->mSeen[0].depth, 1) << "the block opens before the form writes";
    EXPECT_EQ(mpForm->mSeen[1].depth, 1);
    EXPECT_EQ(mpForm->mSeen[2].depth, 0) << "the block closes before the form's final read";
    // Track and release events are handled inside the send itself, unlike scroll-changed events,
    // which arrive as queued copies.
    for (const auto& seen : mpForm->mSeen) EXPECT_FALSE(seen.queued) << "passed on, not queued";
}

TEST_F(SliderTestBase, ChangeFoundAtTheReleaseIsAStepOfItsOwn) {
    SliderInt_cls* slider = MakeIntSlider(10, 0, 100);
    mpForm->Track(20);
    slider->SetValue(25);  // the thumb moved once more without a track event
    mpForm->SendScroll(wxEVT_SCROLL_THUMBRELEASE);
    EXPECT_EQ(mpForm->mValue, 25);
    // The release closes the block before the form reads the thumb, so the write from 20 to 25
    // falls outside it. Undo therefore goes back to 20 first and to 10 only at the second call.
    EXPECT_EQ(SliderTest::UndoSteps(), 2);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mpForm->mValue, 20);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mpForm->mValue, 10);
}

TEST_F(SliderTestBase, ReleaseWithoutTrackClosesNothing) {
    SliderInt_cls* slider = MakeIntSlider(10, 0, 100);
    // No track event came first, so there is no block to close. A slider that closed one
    // regardless would upset the depth here or end a block opened by other code.
    mpForm->SendScroll(wxEVT_SCROLL_THUMBRELEASE);
    mpForm->SendScroll(wxEVT_SCROLL_THUMBRELEASE);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
    EXPECT_FALSE(slider->IsDragging());
}

TEST_F(SliderTestBase, ReleaseClosesOnlyTheSlidersOwnBlock) {
    MakeIntSlider(10, 0, 100);
    GCUndoList.OpenBlock("AddFilter");  // someone else's block
    mpForm->SendScroll(wxEVT_SCROLL_THUMBRELEASE);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 1);
    // The slider's block now lies inside "AddFilter", and its release has to bring the depth from
    // 2 back to 1, not to 0.
    mpForm->Track(20);
    mpForm->SendScroll(wxEVT_SCROLL_THUMBRELEASE);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 1);
    // Closed by the test itself, since TearDown expects a depth of 0.
    GCUndoList.CloseBlock("AddFilter");
}

TEST_F(SliderTestBase, TrackWithoutReleaseIsClosedOnceTheButtonsAreUp) {
    SliderInt_cls* slider = MakeIntSlider(10, 0, 100);
    mpForm->Track(20);
    mpForm->Track(30);
    ASSERT_EQ(GCUndoList.GetBlockDepth(), 1);
    // No mouse button is down: the slider closes its block by itself.
    EXPECT_TRUE(TestSupport::PumpUntil([] { return GCUndoList.GetBlockDepth() == 0; }));
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(SliderTest::UndoSteps(), 1);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mpForm->mValue, 10);

    // A late release afterwards closes nothing.
    mpForm->SendScroll(wxEVT_SCROLL_THUMBRELEASE);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
}

TEST_F(SliderTestBase, TrackEventsAFewHundredthsApartStayOneBlock) {
    MakeIntSlider(10, 0, 100);
    for (int position = 11; position <= 20; ++position) {
        mpForm->Track(position);
        // No button is down here either, so the slider could close its block between two events. A
        // gap of 60 ms must be too short for that; otherwise the drag would fall apart into
        // several undo steps.
        TestSupport::PumpEvents(60);
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 1);
    }
    mpForm->SendScroll(wxEVT_SCROLL_THUMBRELEASE);
    EXPECT_EQ(SliderTest::UndoSteps(), 1);
    // Ten writes plus the open and close markers.
    EXPECT_EQ(GCUndoList.GetSize(), 12u);
}

TEST_F(SliderTestBase, ChangeWithoutDragClosesADragWhoseReleaseNeverCame) {
    SliderInt_cls* slider = MakeIntSlider(10, 0, 100);
    mpForm->Track(20);
    slider->SetValue(21);
    // A page move cannot happen while the thumb is held, so these events show that the earlier
    // drag is over, and the block is closed without a release.
    mpForm->SendScroll(wxEVT_SCROLL_PAGEDOWN);
    mpForm->SendScroll(wxEVT_SCROLL_CHANGED);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    EXPECT_FALSE(slider->IsDragging());
}

TEST_F(SliderTestBase, SliderDestroyedDuringADragClosesItsBlock) {
    SliderInt_cls* slider = MakeIntSlider(10, 0, 100);
    mpForm->Track(20);
    ASSERT_EQ(GCUndoList.GetBlockDepth(), 1);
    // The form must not keep a pointer to the slider that is deleted on the next line.
    mpForm->mpSlider = nullptr;
    delete slider;
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    // The write made before the slider went away stays in the list as a complete step that can be
    // undone.
    EXPECT_EQ(SliderTest::UndoSteps(), 1);
}

TEST_F(SliderTestBase, TwoDragsAreTwoSteps) {
    MakeIntSlider(10, 0, 100);
    mpForm->Track(20);
    mpForm->SendScroll(wxEVT_SCROLL_THUMBRELEASE);
    mpForm->Track(50);
    mpForm->Track(60);
    mpForm->SendScroll(wxEVT_SCROLL_THUMBRELEASE);
    EXPECT_EQ(SliderTest::UndoSteps(), 2);
    GCUndoList.UndoCurrent();
    // Undo stops at 20, where the first drag ended, and not at 50, which was only a stage of the
    // second one.
    EXPECT_EQ(mpForm->mValue, 20);
}

// ---------------------------------------------------------------- clamping

// Exposes the clamp range, which the form always sets to the slider's own
// range, so that a narrower one can be tried.
class ClampProbe : public SliderInt_cls {
public:
    using SliderInt_cls::SliderInt_cls;
    using SliderInt_cls::ClampPosition;
    // Changes only the limits used for clamping; the toolkit's own slider range stays as
    // constructed, so the thumb can still be put outside them.
    void SetClampRange(int min, int max) { mRangeMin = min; mRangeMax = max; }
};

struct ClampCase {
    int min, max, position, expected;
};

const ClampCase kClampCases[] = {
    {20, 60, 5, 20}, {20, 60, 61, 60}, {20, 60, 20, 20}, {20, 60, 60, 60}, {20, 60, 33, 33},
    {0, 0, -7, -7},  // both 0: clamping off
    {0, 0, 70, 70},
    {0, 10, 70, 10},  // only one of them 0: clamping on
    {-10, 0, -70, -10},
};

// Shows a failing case as, for example, "5 in 20 .. 60".
void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.position << " in " << c.min << " .. " << c.max;
}

class SliderClamp : public SliderTestBase, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClamp, PositionIsKeptInsideTheRange) {
    const ClampCase& c = GetParam();
    // Lives on the stack, so it is destroyed at the end of the test and leaves its parent before
    // TearDown destroys the frame.
    ClampProbe probe(mpForm, wxID_ANY, 0, -100, 100);
    probe.SetClampRange(c.min, c.max);
    EXPECT_EQ(probe.ClampPosition(c.position), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderClamp, ::testing::ValuesIn(kClampCases));

TEST_F(SliderTestBase, TrackAndChangedClampTheThumbAndTheEvent) {
    auto* probe = new ClampProbe(mpForm, wxID_ANY, 50, 0, 100);
    probe->SetClampRange(20, 60);
    mpForm->mpSlider = probe;
    mpForm->mValue = 50;
    // Position 5 is below the clamp range, so both the thumb and the event are set to 20 before
    // the form writes its variable.
    mpForm->Track(5);
    EXPECT_EQ(probe->GetValue(), 20);
    mpForm->SendScroll(wxEVT_SCROLL_THUMBRELEASE);
    // 90 is allowed by the slider's own range of 0 to 100, and setting it from code does not clamp
    // it. The scroll-changed event that follows brings the thumb back to 60.
    probe->SetValue(90);
    mpForm->SendScroll(wxEVT_SCROLL_CHANGED);
    EXPECT_EQ(probe->GetValue(), 60);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpForm->Count(wxEVT_SCROLL_CHANGED) == 1; }));
    EXPECT_EQ(mpForm->mSeen.front().position, 20) << "the form sees the clamped track position";
    EXPECT_EQ(mpForm->mSeen.back().position, 60);
    // The form writes on track and release but not on scroll-changed, so its variable keeps the 20
    // from the drag although the thumb is at 60.
    EXPECT_EQ(mpForm->mValue, 20);
}

// ---------------------------------------------------------------- events to the parent

TEST_F(SliderTestBase, ScrollChangedReachesTheParentOnceQueuedWithTheSlidersId) {
    SliderInt_cls* slider = MakeIntSlider(10, 0, 100);
    int framesSeen = 0;
    // The frame is one level above the form and counts what climbs past it. If the original event
    // went up as well as the queued copy, the count would be 2.
    mpFrame->Bind(wxEVT_SCROLL_CHANGED, [&](wxScrollEvent& e) {
        ++framesSeen;
        e.Skip();
    });
    slider->SetValue(15);
    mpForm->SendScroll(wxEVT_SCROLL_CHANGED);
    // Checked before any events are pumped, which is what proves that the form was not called from
    // within the send.
    EXPECT_EQ(mpForm->Count(wxEVT_SCROLL_CHANGED), 0) << "queued, not handled inside the send";
    TestSupport::PumpEvents(50);
    ASSERT_EQ(mpForm->Count(wxEVT_SCROLL_CHANGED), 1);
    EXPECT_TRUE(mpForm->mSeen[0].queued);
    EXPECT_EQ(mpForm->mSeen[0].id, slider->GetId());
    EXPECT_EQ(mpForm->mSeen[0].position, 15);
    EXPECT_EQ(framesSeen, 1) << "the copy goes on upwards, the original does not";
    EXPECT_EQ(GCUndoList.GetSize(), 0u) << "a change outside a drag records nothing";
}

TEST_F(SliderTestBase, KeyDownGoesToTheParentWithTheParentsIdAndDoesNotMoveTheThumb) {
    SliderInt_cls* slider = MakeIntSlider(10, 0, 100);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_RIGHT;
    key.SetId(slider->GetId());
    key.SetEventObject(slider);
    // Set by hand because this key goes straight to the slider and not through the form's
    // SendScroll.
    mpForm->mbInSend = true;
    // Runs the slider's handlers before it returns; true means that one of them took the key
    // without passing it on.
    const bool handled = slider->HandleWindowEvent(key);
    mpForm->mbInSend = false;
    EXPECT_TRUE(handled) << "the key does not continue to the toolkit";
    EXPECT_TRUE(mpForm->mSeen.empty());
    TestSupport::PumpEvents(50);
    ASSERT_EQ(mpForm->Names(), "key");
    // The queued copy carries the form's id although the key was sent with the slider's, so the
    // form sees it as a key of its own.
    EXPECT_EQ(mpForm->mSeen[0].id, mpForm->GetId());
    // For a key entry, position holds the key code.
    EXPECT_EQ(mpForm->mSeen[0].position, WXK_RIGHT);
    // Left to the toolkit, the right arrow key would have moved the thumb away from 10.
    EXPECT_EQ(slider->GetValue(), 10);
}

}  // namespace
