// The time strips over a time model: what they paint, the frame-to-pixel
// mapping and hit testing of the strip base, drags of the area ends, the
// whole area and the current time (each one undo step), the number fields,
// the Kilroy toggle, the zoom buttons and the keys they pass on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParamGroupGUI.h"
#include "anim/clsParamTL.h"
#include "anim/clsTimeCtrl.h"
#include "anim/clsTimeCtrlGUI.h"
#include "anim/clsTimeCtrlGUIAA.h"
#include "anim/clsTimeCtrlGUIAtoi.h"
#include "anim/clsTimeCtrlGUIButtons.h"
#include "anim/clsTimeCtrlGUITics.h"
#include "anim/clsTimeCtrlGUIZoom.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "gui/ScreenGrab.h"
#include "gui/clsAtoiTextCtrl.h"
#include "gui/clsBitmapPanel.h"
#include "support/TestSupport.h"

using Ids = std::vector<int>;
using K = KeyFrame_cls;

namespace {

// A band of 400 pixels between the margins: 4 pixels per frame over 0..100.
constexpr int kWidth = 416;
// Holds only for a strip that spans frames 0..100 at the width of 416: (416 - 2 * 8) / 100 = 4
// pixels per frame. X(80) is 328, and the half frame X(80.5) is 330.
int X(double frame) { return static_cast<int>(8 + 4 * frame); }

// Colours as text, so that a failure shows them.
std::string Rgb(const wxColour& c) { return c.GetAsString(wxC2S_CSS_SYNTAX).utf8_string(); }
std::string At(const wxImage& image, int x, int y) { return Rgb(ScreenGrab::At(image, x, y)); }
// The expected colours go through the same Rgb() as the pixels read by At(), so the tests compare
// equal text.
const std::string kGrey = Rgb(wxColour(216, 216, 216));
const std::string kWhite = Rgb(wxColour(255, 255, 255));
const std::string kTab = Rgb(wxColour(112, 219, 147));
const std::string kBlack = Rgb(wxColour(0, 0, 0));
const std::string kRed = Rgb(wxColour(255, 0, 0));
const std::string kLineGrey = Rgb(wxColour(128, 128, 128));

// Shows a real main window with the six strips stacked on a panel 416 pixels wide, and feeds them
// synthetic mouse events. Each test starts with the work area 20..60 and the current frame 80, so
// the current-time line lies well away from the tabs and the middle of the work area.
class Strips : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        mpFrame = new FrameMain_cls("t", nullptr, 0, 0, 600, 300);
        // Neither handler calls Skip(), so a recorded command or key stops here and does not go on
        // to handlers bound earlier.
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { mIds.push_back(event.GetId()); });
        mpFrame->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) { mKeyIds.push_back(event.GetId()); });
        mpTime = new TimeCtrl_cls(nullptr);
        mpTime->WAMin.mValue = 20;
        mpTime->WAMax.mValue = 60;
        mpTime->mFrame = 80;
        auto* panel = new wxPanel(mpFrame);
        // Creates the strips that Main(), AA() and the other pointers return, so it has to run
        // before the sizer loop below.
        mpTime->InstantiateGUIA(panel);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // The list type is spelled out because the pointers are of different classes, from which a
        // braced list can't deduce a common type.
        for (wxWindow* strip : std::initializer_list<wxWindow*>{
                 Main(), AA(), mpTime->mpCTimeCtrlGUITics, mpTime->mpCTimeCtrlGUIAtoi,
                 mpTime->mpCTimeCtrlGUIButtons, mpTime->mpCTimeCtrlGUIZoom})
            sizer->Add(strip, 0, wxEXPAND);
        panel->SetSizer(sizer);
        // The menu bar keeps the window wider than that: a panel of its own width.
        panel->SetMinSize(wxSize(kWidth, 200));
        // Proportion 0 without wxEXPAND leaves the panel at its minimum width instead of the
        // window's. Every pixel number in the tests depends on this.
        mpFrame->GetSizer()->Add(panel, 0);
        mpFrame->Layout();
        mpFrame->Show();
        // A fatal failure in SetUp() skips the test body, so no test runs with a strip width for
        // which X() would be wrong.
        ASSERT_TRUE(TestSupport::PumpUntil(
            [&] { return Main()->IsShownOnScreen() && Main()->GetClientSize().x == kWidth; }, 10000))
            << Main()->GetClientSize().x;
        TestSupport::PumpEvents(30);
        // Gives the drawn strips their copy of the time model before the first press of a test.
        PaintAll();
        // Drops the commands that came in while the window was being set up.
        mIds.clear();
    }

    // Destroy() on a frame only takes effect once events are processed, hence the wait for the
    // global pointer to become null. The time model is deleted after that, because the strips in
    // the window work on it.
    void TearDown() override {
        UndoTest::ResetUndoList();
        mpFrame->Destroy();
        EXPECT_TRUE(TestSupport::PumpUntil([] { return GpCMainFrameCLS.load() == nullptr; }));
        delete mpTime;
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
        ParamTest::Fixture::TearDown();
    }

    TimeCtrlGUI_cls* Main() { return mpTime->mpCTimeCtrlGUI; }
    TimeCtrlGUIAA_cls* AA() { return mpTime->mpCTimeCtrlGUIAA; }

    // What a paint of the strip shows (the strip takes its copy of the time
    // model as it does in a paint).
    template <class Strip>
    wxImage Paint(Strip* strip) {
        wxBitmap bitmap(strip->GetClientSize());
        {
            // The inner block ends the DC, and with it the selection of the bitmap, before the
            // bitmap is converted to an image.
            wxMemoryDC dc(bitmap);
            strip->UpdateDisplay(dc);
        }
        return bitmap.ConvertToImage();
    }
    // The images are dropped; what counts is that each strip has refreshed its copy of the model.
    void PaintAll() {
        Paint(Main());
        Paint(AA());
        Paint(mpTime->mpCTimeCtrlGUITics);
    }

    // ProcessEvent() runs the handlers before it returns, so a test can check the model right
    // after a call. The left-button flag is the state during the event: true for a press or a drag
    // motion, false for a release. The height is fixed at 5, as the tests vary only x.
    static void Send(wxWindow* window, wxEventType type, int x, bool leftHeld, bool ctrl = false) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = 5;
        event.m_leftDown = leftHeld;
        event.m_controlDown = ctrl;
        event.SetId(window->GetId());
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
    static void Press(wxWindow* w, int x) { Send(w, wxEVT_LEFT_DOWN, x, true); }
    static void Move(wxWindow* w, int x, bool ctrl = false) { Send(w, wxEVT_MOTION, x, true, ctrl); }
    static void Release(wxWindow* w, int x) { Send(w, wxEVT_LEFT_UP, x, false); }
    // Goes through the midpoint, so the strip gets two motions: from X(40) = 168 to X(50) = 208 it
    // sees 188 and then 208. Tests that count undo steps thus also show that the motions in
    // between add none.
    static void Drag(wxWindow* w, int from, int to) {
        Press(w, from);
        Move(w, (from + to) / 2);
        Move(w, to);
        Release(w, to);
    }
    // A completed click on a picture.
    static void Click(wxWindow* picture) {
        Send(picture, wxEVT_LEFT_DOWN, 3, true);
        Send(picture, wxEVT_LEFT_UP, 3, false);
    }

    // Goes up by one for a pushed command and down by one for an undo. The tests compare it with a
    // value taken beforehand, never with a fixed number.
    unsigned Position() const { return GCUndoList.GetPosition(); }

    FrameMain_cls* mpFrame = nullptr;
    TimeCtrl_cls* mpTime = nullptr;
    // The menu commands that reached the main window, in order of arrival.
    Ids mIds;
    // The ids carried by the key events that reached the main window, which tell whether a strip
    // readdressed the event before passing it on.
    Ids mKeyIds;
};

// ---------------------------------------------------------------- geometry

TEST_F(Strips, FramesAndPixelsMapBothWays) {
    TimeCtrlGUI_cls* s = Main();
    EXPECT_EQ(s->mWidth, kWidth);
    EXPECT_EQ(s->mMargin, 8);
    EXPECT_EQ(s->GetDeviceX(0.0f), 8);
    // The fraction is taken of the 400 pixels between the margins: 8 + 0.5 * 400 = 208.
    EXPECT_EQ(s->GetDeviceX(0.5f), 208);
    EXPECT_EQ(s->GetDeviceX(1.0f), 408);
    EXPECT_EQ(s->GetCoordinate(30, 0, 100), X(30));
    EXPECT_EQ(s->GetCoordinate(30, 20, 70), 8 + 80);  // 8 pixels per frame
    EXPECT_EQ(s->GetCoordinate(30, 5, 5), 8) << "an empty range: the margin";
    int x0 = -1, x1 = -1;
    // Fractions of a frame count here: 8 + 25.5 * 4 = 110 and 8 + 30 * 4 = 128.
    s->CalcDeviceCoordinate(&x0, &x1, 25.5f, 30.0f, 0, 100);
    EXPECT_EQ(x0, 110);
    EXPECT_EQ(x1, 128);
    // For an empty range this gives the fixed pair 0 and 1, not the margin that GetCoordinate()
    // returns.
    s->CalcDeviceCoordinate(&x0, &x1, 25.5f, 30.0f, 7, 7);
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(x1, 1);
    struct Case {
        int x;
        unsigned lo, hi;
        int frame;
    };
    // X(30) + 2 is 130, and (130 - 8) / 4 = 30.5 rounds up to 31. Over 20..70 a frame takes 8
    // pixels, so x = 0 lies one frame before the start, at 19, and x = -200 would be frame -6 and
    // is clamped to 0. The lower limit is therefore 0 and not the start of the range, while the
    // upper limit is its end.
    const Case cases[] = {
        {X(30), 0, 100, 30},  {X(30) + 1, 0, 100, 30}, {X(30) + 2, 0, 100, 31},  // to the nearest
        {0, 0, 100, 0},       {415, 0, 100, 100},      {2000, 0, 100, 100},      // clamped to 0..hi
        {0, 20, 70, 19},      {-200, 20, 70, 0},       // left of the band: below the range start
        {X(10), 7, 7, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s->GetFrameFromPosition(c.x, c.lo, c.hi), c.frame) << c.x << " in " << c.lo << ".." << c.hi;
}

TEST_F(Strips, APressGrabsTheNearestElement) {
    // Work area 20..60: tabs left of 88 and right of 248, middle at frame 40.
    struct Case {
        int frame;  // current frame
        int x;
        // The expected mDragMode: 1 is the start tab, 2 the end tab, 3 the middle of the area, 4
        // the current time, and 0 means that nothing was grabbed.
        int mode;
    };
    // The reach in pixels: the current-time line takes up to 4 on either side, a tab 1 to 6
    // outside its end, and the middle up to 6 on either side. The pixel of an end itself belongs
    // to no tab. In the case with frame 19 the line is at 84 and the press at 85, which is also
    // within the start tab's 82..87.
    const Case cases[] = {
        {80, X(80), 4},      {80, X(80) + 4, 4}, {80, X(80) - 4, 4}, {80, X(80) + 5, 0},
        {80, X(20) - 6, 1},  {80, X(20) - 1, 1}, {80, X(20) - 7, 0}, {80, X(20), 0},
        {80, X(60) + 1, 2},  {80, X(60) + 6, 2}, {80, X(60) + 7, 0}, {80, X(60), 0},
        {80, X(40) - 6, 3},  {80, X(40) + 6, 3}, {80, X(40) + 7, 0},
        {19, X(20) - 3, 4},  // the current-time line wins over a tab
        {41, X(40) + 2, 4},  // and over the middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " x " << c.x);
        mpTime->mFrame = c.frame;
        // The strip has to take over the new current frame before the press is tested against it.
        Paint(Main());
        mIds.clear();
        Press(Main(), c.x);
        EXPECT_EQ(Main()->mDragMode, c.mode);
        // The pointer is captured only when something was grabbed; a press on nothing must leave
        // it free.
        EXPECT_EQ(Main()->HasCapture(), c.mode != 0);
        Release(Main(), c.x);
        EXPECT_FALSE(Main()->HasCapture());
        EXPECT_EQ(Main()->mDragMode, 0);
        // Lets a command that is still queued reach the main window before the ids are counted.
        TestSupport::PumpEvents(10);
        const Ids deselect = c.mode == 0 ? Ids{ID_DESELECT} : Ids{};
        Ids seen;
        // Other commands may arrive as well; only the deselect command matters here.
        for (int id : mIds)
            if (id == ID_DESELECT) seen.push_back(id);
        EXPECT_EQ(seen, deselect) << "a press on nothing deselects";
        UndoTest::ResetUndoList();
    }
    // A region whose ends cross: both tabs are in reach and the end tab wins.
    mpTime->mFrame = 80;
    Paint(Main());
    // Set after the paint, yet the press already sees it. The press is at 168 + 2 = 170, inside
    // both the start tab of frame 41 (166..171) and the end tab of frame 40 (169..174).
    mpTime->WAMin.mValue = 41;
    mpTime->WAMax.mValue = 40;
    Press(Main(), X(40) + 2);
    EXPECT_EQ(Main()->mDragMode, 2);
    Release(Main(), X(40) + 2);
}

// ---------------------------------------------------------------- drags

TEST_F(Strips, DraggingTheWorkAreaEndsIsOneUndoStepEach) {
    struct Case {
        int from, to;      // pixels
        unsigned min, max; // work area after the drag
    };
    // The dragged end goes to the frame under the pointer, without keeping the 3 pixels between
    // the press and the end: a press at 85 that moves to 128 gives frame 30 exactly.
    const Case cases[] = {
        {X(20) - 3, X(30), 30, 60},  // the start
        {X(20) - 3, X(90), 60, 60},  // past the end: stops at the end
        {X(60) + 3, X(75), 20, 75},  // the end
        {X(60) + 3, X(5), 20, 20},   // below the start: stops at the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const unsigned before = Position();
        Press(Main(), c.from);
        Move(Main(), c.to);
        // Applied while dragging, without an undo command.
        EXPECT_EQ(mpTime->WAMin.mValue, c.min);
        EXPECT_EQ(mpTime->WAMax.mValue, c.max);
        EXPECT_EQ(Position(), before);
        Release(Main(), c.to);
        EXPECT_EQ(Position(), before + 1);
        // Undo, redo and undo again: the command must hold the old and the new area, and the last
        // undo leaves 20..60 for the next case.
        GCUndoList.UndoCurrent();
        EXPECT_EQ(mpTime->WAMin.mValue, 20u);
        EXPECT_EQ(mpTime->WAMax.mValue, 60u);
        GCUndoList.ExecCurrent();
        EXPECT_EQ(mpTime->WAMin.mValue, c.min);
        EXPECT_EQ(mpTime->WAMax.mValue, c.max);
        GCUndoList.UndoCurrent();
        Paint(Main());
    }
}

TEST_F(Strips, MovingTheWholeWorkAreaIsOneUndoStep) {
    struct Case {
        int to;
        unsigned min, max;
    };
    // The press is on frame 40, so a drag to 50 shifts both ends by 10. A drag to 0 shifts by -40:
    // the start would be -20 and is held at 0, while the end goes from 60 to 20, so the area gets
    // shorter. A drag to 100 shifts by 60: the start becomes 80, and the end is held at 100
    // instead of 120.
    const Case cases[] = {
        {X(50), 30, 70},
        {X(0), 0, 20},     // against the start: the start stays at 0, the end follows
        {X(100), 80, 100}, // against the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const unsigned before = Position();
        Drag(Main(), X(40), c.to);
        EXPECT_EQ(mpTime->WAMin.mValue, c.min);
        EXPECT_EQ(mpTime->WAMax.mValue, c.max);
        // Two values change but a single undo must restore both, and a depth of 0 shows that no
        // undo block is left open after the release.
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
        GCUndoList.UndoCurrent();
        EXPECT_EQ(Position(), before);
        EXPECT_EQ(mpTime->WAMin.mValue, 20u);
        EXPECT_EQ(mpTime->WAMax.mValue, 60u);
        Paint(Main());
    }
    // Moved nowhere: nothing to undo.
    const unsigned before = Position();
    Drag(Main(), X(40), X(40));
    EXPECT_EQ(Position(), before);
}

TEST_F(Strips, DraggingTheCurrentTime) {
    mpTime->AnimStep.mValue = 5;
    Paint(Main());
    const unsigned before = Position();
    Press(Main(), X(80));
    EXPECT_EQ(Main()->mDragMode, 4);
    // The pointer is on frame 52, and with a play step of 5 the current time becomes 50.
    Move(Main(), X(52));
    EXPECT_EQ(mpTime->mFrame, 50) << "rounded to the play step";
    // The same bit is set during a time drag on the active-area strip, where the views follow each
    // motion.
    EXPECT_EQ(GCUndoList.GetPendingUpdateBit() & 0x2, 0u) << "the views wait for the release";
    EXPECT_EQ(Position(), before);
    Release(Main(), X(52));
    EXPECT_EQ(Position(), before + 1);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mpTime->mFrame, 80);

    // Back on the press frame: no command.
    Paint(Main());
    Press(Main(), X(80));
    Move(Main(), X(90));
    Move(Main(), X(80));
    Release(Main(), X(80));
    EXPECT_EQ(mpTime->mFrame, 80);
    EXPECT_EQ(Position(), before);

    // With Ctrl held every motion onto another frame is an undo step, and
    // the release one more.
    Paint(Main());
    Press(Main(), X(80));
    Move(Main(), X(50), true);
    // Repeats the frame that is already current and still counts, as it differs from the press
    // frame 80. Three motions off frame 80 and the release make the 4 steps expected below.
    Move(Main(), X(50), true);
    Move(Main(), X(60), true);
    Release(Main(), X(60));
    EXPECT_EQ(mpTime->mFrame, 60);
    EXPECT_EQ(Position(), before + 4);
}

TEST_F(Strips, TheUndoOfATimeDragGoesToTheFrameUnderThePress) {
    Press(Main(), X(80) + 3);  // nearest frame 81, within reach of the line at 80
    ASSERT_EQ(Main()->mDragMode, 4);
    Move(Main(), X(30));
    Release(Main(), X(30));
    EXPECT_EQ(mpTime->mFrame, 30);
    GCUndoList.UndoCurrent();
    // The press at 331 gives (331 - 8) / 4 = 80.75, rounded to 81. The command takes this as its
    // old frame, so the undo ends one frame away from the 80 that was current before the press.
    EXPECT_EQ(mpTime->mFrame, 81);
}

TEST_F(Strips, TheActiveAreaStripDragsTheActiveArea) {
    mpTime->AAMin.mValue = 20;
    mpTime->AAMax.mValue = 80;
    // Takes the current-time line away from the end tab. At the fixture's frame 80 the line would
    // be 3 pixels from the press below and would win, giving mode 4 instead of 2.
    mpTime->mFrame = 10;
    Paint(AA());  // spans the whole scene, 0..100
    const unsigned before = Position();
    Press(AA(), X(80) + 3);
    ASSERT_EQ(AA()->mDragMode, 2);
    Move(AA(), X(90));
    EXPECT_EQ(mpTime->AAMax.mValue, 90u);
    EXPECT_EQ(AA()->GetDragLabel(), "90");
    Release(AA(), X(90));
    EXPECT_EQ(AA()->GetDragLabel(), "") << "no label once the drag is over";
    EXPECT_EQ(Position(), before + 1);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mpTime->AAMax.mValue, 80u);

    // The current time, with the views following every step and the frame
    // beside the pointer; near the right end the label moves left.
    UndoTest::ResetUndoList();
    mpTime->mFrame = 50;
    Paint(AA());
    Press(AA(), X(50));
    ASSERT_EQ(AA()->mDragMode, 4);
    Move(AA(), X(60));
    EXPECT_EQ(mpTime->mFrame, 60);
    // Unlike on the main strip, the update is already pending during the motion and not only at
    // the release.
    EXPECT_NE(GCUndoList.GetPendingUpdateBit() & 0x2, 0u);
    EXPECT_EQ(AA()->GetDragLabel(), "60");
    EXPECT_EQ(AA()->GetDragLabelX(), X(60) + 15);
    Move(AA(), X(95));
    EXPECT_EQ(AA()->GetDragLabel(), "95");
    // X(95) + 15 = 403 would leave 13 pixels up to the strip's right edge at 416, so the label
    // goes 40 pixels to the left, to 363.
    EXPECT_EQ(AA()->GetDragLabelX(), X(95) + 15 - 40);
    Release(AA(), X(95));
    EXPECT_EQ(mpTime->mFrame, 95);
}

TEST_F(Strips, LosingTheCaptureEndsTheDragAsAReleaseWould) {
    const unsigned before = Position();
    Press(Main(), X(20) - 3);
    ASSERT_TRUE(Main()->HasCapture());
    Move(Main(), X(30));
    // Another window takes the pointer.
    wxMouseCaptureLostEvent lost(Main()->GetId());
    lost.SetEventObject(Main());
    // The event is simulated, so the strip still holds the capture when its handler runs; the
    // check below shows that the handler gives it up itself.
    Main()->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(Main()->HasCapture());
    EXPECT_EQ(Main()->mDragMode, 0);
    EXPECT_EQ(mpTime->WAMin.mValue, 30u);
    EXPECT_EQ(Position(), before + 1);
    // The button's release after that changes nothing.
    Release(Main(), X(40));
    EXPECT_EQ(mpTime->WAMin.mValue, 30u);
    EXPECT_EQ(Position(), before + 1);
}

// ---------------------------------------------------------------- painting

TEST_F(Strips, TheMainStripShowsAreasKeysAndTime) {
    auto* ctrl = new ParamGUICtrl_cls(nullptr, mpFrame, -1, wxDefaultPosition, wxSize(100, 50));
    ctrl->AddParamGroup(mpTime->mpCTimeRemap);  // its default key sits at frame 0
    // A key's position is a fraction of the scene: 0.3 of 100 frames is frame 30, and 0.45 below
    // is frame 45.
    mpTime->mpCTimeRemap->GetPCParam(0)->mVCKeyFrame.push_back(K(0.3, K::INTERP_LINEAR, 30.0));
    mpTime->mpCTimeRemap->GetPCParam(0)->mVCKeyFrame.push_back(K(0.45, K::INTERP_LINEAR, 45.0));
    mpTime->mpCParamGUICtrl = ctrl;
    // Two steps per frame with step 1 current make the exact time 80.5. Its red line is at pixel
    // 330, two pixels right of the grey line of frame 80 at 328.
    mpTime->AnimInterp.mValue = 2;
    mpTime->mInterpStep = 1;
    const wxImage image = Paint(Main());
    const int h = image.GetHeight();
    ASSERT_EQ(h, 24);
    const int y = h - 4;  // below the knob and the text
    EXPECT_EQ(At(image, X(10), y), kGrey) << "before the work area";
    EXPECT_EQ(At(image, X(40), y), kWhite) << "the work area";
    EXPECT_EQ(At(image, X(70), y), kGrey) << "after it";
    EXPECT_EQ(At(image, X(20) - 4, y), kTab) << "start tab";
    EXPECT_EQ(At(image, X(60) + 3, y), kTab) << "end tab";
    EXPECT_EQ(At(image, X(80), h - 2), kLineGrey) << "the current frame";
    EXPECT_EQ(At(image, X(80.5), h - 2), kRed) << "the exact time, half a frame on";
    // Keys from the work-area start on mark the bottom two rows of their frame.
    EXPECT_EQ(At(image, X(30) + 2, h - 1), kBlack);
    EXPECT_EQ(At(image, X(45) + 2, h - 2), kBlack);
    EXPECT_EQ(At(image, X(45) + 2, h - 3), kWhite);
    EXPECT_EQ(At(image, X(0) + 2, h - 1), kGrey) << "frame 0 lies before the work area";
    EXPECT_EQ(At(image, X(35) + 2, h - 1), kWhite);
    // The knob stands over the current frame.
    const wxColour knob = ScreenGrab::At(image, X(80) - 4, 8);
    EXPECT_NE(Rgb(knob), kGrey);
    // The knob's exact shade is not checked, only that it has more blue than red; in the grey
    // background the two are equal.
    EXPECT_LT(knob.Red(), knob.Blue());
    EXPECT_EQ(Main()->GetStatusText(), "current Frame=80+1/2: UsedMemoryMB=0");

    // A work area that starts after the active area's end: no band, no marks.
    mpTime->AAMax.mValue = 15;
    const wxImage late = Paint(Main());
    // The strip no longer spans 0..100, so X() does not apply; the bottom row is sampled across
    // the full width instead.
    for (int x = 0; x < kWidth; x += 3) ASSERT_NE(At(late, x, h - 1), kWhite) << x;
    // The model must let go of the control before the control is destroyed, as the model lives on
    // until TearDown().
    mpTime->mpCParamGUICtrl = nullptr;
    ctrl->Destroy();
}

TEST_F(Strips, TheActiveAreaStripAndTheRulerShowTheWholeScene) {
    // The active-area strip still maps 0..100, so X() stays valid for it, while the ruler maps
    // only 50..100.
    mpTime->AAMin.mValue = 50;
    mpTime->AAMax.mValue = 100;
    const wxImage aa = Paint(AA());
    const int h = aa.GetHeight();
    EXPECT_EQ(h, 12);
    EXPECT_EQ(At(aa, X(40), h - 1), kWhite) << "the work area over the whole scene";
    EXPECT_EQ(At(aa, X(50) - 4, h / 2), kTab);
    // Pixel 411 lies in the right margin: the tab of the last frame is drawn outside the band.
    EXPECT_EQ(At(aa, X(100) + 3, h / 2), kTab);
    EXPECT_EQ(At(aa, X(80), 1), kRed) << "above the knob";

    // The ruler: frames 50..100 over the band, a red line at the frame.
    TimeCtrlGUITics_cls* ruler = mpTime->mpCTimeCtrlGUITics;
    // The paint comes first because the ruler's range and label step checked below are expected to
    // match the model as painted.
    const wxImage ticks = Paint(ruler);
    EXPECT_FLOAT_EQ(ruler->mValueMin, 50.0f);
    EXPECT_FLOAT_EQ(ruler->mValueMax, 100.0f);
    EXPECT_EQ(ruler->mLabelStep, 10);
    // 50 frames over 400 pixels make 8 pixels per frame, so frame 80 is 30 frames from the start,
    // at 248, and frame 70 is at 168.
    EXPECT_EQ(At(ticks, 8 + 8 * 30, 1), kRed);  // frame 80
    EXPECT_EQ(At(ticks, 8 + 8 * 20, 1), kGrey);
    EXPECT_EQ(At(ticks, 8 + 8 * 20, ticks.GetHeight() - 2), Rgb(wxColour(32, 32, 32))) << "labelled tick at 70";
}

TEST_F(Strips, PaintsReachTheScreen) {
    mpTime->mFrame = 40;
    mpTime->RefreshGUI();
    // No test helper paints here, so the strips can only get frame 40 through real paint events
    // after RefreshGUI().
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return Main()->mFrame == 40u && AA()->mFrame == 40u; }, 10000))
        << "the strips took their copy in a paint";
    Main()->ForceUpdateDisplay();
    TestSupport::PumpEvents(50);
    const wxImage shot = ScreenGrab::Client(Main());
    ASSERT_TRUE(shot.IsOk());
    EXPECT_EQ(At(shot, X(30), 22), kWhite);
    EXPECT_EQ(At(shot, X(10), 22), kGrey);
}

// ---------------------------------------------------------------- fields and buttons

TEST_F(Strips, TheNumberFieldsShowAndSetFrameAndStep) {
    TimeCtrlGUIAtoi_cls* fields = mpTime->mpCTimeCtrlGUIAtoi;
    // Four steps per frame are numbered 0..3, which is why the step field's maximum is 3 and a
    // typed 9 ends as 3.
    mpTime->AnimInterp.mValue = 4;
    mpTime->mFrame = 37;
    mpTime->mInterpStep = 2;
    mpTime->RefreshGUI();
    // The qualified wxTextCtrl::GetValue() reads the text on display, not a value the field class
    // may keep beside it.
    ASSERT_TRUE(TestSupport::PumpUntil(
        [&] { return fields->mpCFrameField->wxTextCtrl::GetValue() == "37" &&
                     fields->mpCStepField->wxTextCtrl::GetValue() == "2"; }, 10000));
    EXPECT_EQ(fields->mpCFrameField->GetRangeMax(), 100);
    EXPECT_EQ(fields->mpCStepField->GetRangeMax(), 3);

    auto commit = [&](AtoiTextCtrl_cls* field, const wxString& text) {
        // ChangeValue() sends no text event, so the value is applied only by the explicit call on
        // the next line.
        field->ChangeValue(text);
        field->UpdateValueFromText(true);
        TestSupport::PumpEvents(30);
    };
    const unsigned before = Position();
    commit(fields->mpCFrameField, "500");  // clamped to the last frame
    EXPECT_EQ(mpTime->mFrame, 100);
    EXPECT_EQ(Position(), before + 1);
    commit(fields->mpCFrameField, "100");  // the value it has: no command
    EXPECT_EQ(Position(), before + 1);
    commit(fields->mpCStepField, "9");
    EXPECT_EQ(mpTime->mInterpStep, 3);
    EXPECT_EQ(Position(), before + 2);
    GCUndoList.UndoCurrent();
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mpTime->mFrame, 37);
    EXPECT_EQ(mpTime->mInterpStep, 2);
}

TEST_F(Strips, TheKilroyToggleHidesAndShowsTheShyRows) {
    auto* ctrl = new ParamGUICtrl_cls(nullptr, mpFrame, -1, wxDefaultPosition, wxSize(100, 50));
    mpTime->mpCParamGUICtrl = ctrl;
    // This link is static and would outlive the test, so it is set back to null at the end.
    ParamTL_cls::mspCTimeCtrlLink = mpTime;
    const wxString ids[] = {"x"};
    ParamGroup_cls shy("Shy", 1, ids, 0, true);
    ctrl->AddParamGroup(&shy);
    // Set after the group was registered; the row stays as it is until the toggle is clicked.
    shy.mbShy = true;
    BitmapPanel_cls* toggle = mpTime->mpCTimeCtrlGUIButtons->mpCKilroy;
    EXPECT_EQ(toggle->GetIconCount(), 2u);
    // The toggle starts switched off. The third click shows that rows brought back by the second
    // one can be hidden again.
    for (bool expected : {true, false, true}) {
        Click(toggle);
        ASSERT_TRUE(TestSupport::PumpUntil(
            [&] { return shy.mpCParamGroupGUI->IsShown() == !expected; }, 5000));
        EXPECT_EQ(mpTime->mbKilroy, expected);
        EXPECT_EQ(toggle->GetStatus(), expected ? 1u : 0u);
    }
    ParamTL_cls::mspCTimeCtrlLink = nullptr;
    mpTime->mpCParamGUICtrl = nullptr;
    // The group is a local object, so it has to leave the control before it goes out of scope.
    ctrl->RemoveParamGroup(&shy);
    ctrl->Destroy();
}

TEST_F(Strips, ZoomButtonsHalveAndDoubleTheActiveArea) {
    // Puts the current frame in the middle of the area: 0..100 halves to 25..75 around frame 50
    // and doubles back to 0..100.
    mpTime->mFrame = 50;
    TimeCtrlGUIZoom_cls* zoom = mpTime->mpCTimeCtrlGUIZoom;
    const unsigned before = Position();
    Click(zoom->mpCZoomIn);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpTime->AAMin.mValue == 25u; }, 5000));
    EXPECT_EQ(mpTime->AAMax.mValue, 75u);
    Click(zoom->mpCZoomOut);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpTime->AAMin.mValue == 0u; }, 5000));
    EXPECT_EQ(mpTime->AAMax.mValue, 100u);
    // Undone in reverse order: the first undo takes back the zoom out and returns to 25..75, the
    // second takes back the zoom in.
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mpTime->AAMin.mValue, 25u);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mpTime->AAMin.mValue, 0u);
    EXPECT_EQ(Position(), before) << "one undo step each";
}

TEST_F(Strips, KeysGoOnToTheMainWindowFromTheDrawnStrips) {
    struct Case {
        const char* name;
        wxWindow* strip;
        // Whether a key sent to the strip is expected to arrive at the main window.
        bool forwards;
    };
    const Case cases[] = {
        {"main", Main(), true}, {"active area", AA(), true}, {"ruler", mpTime->mpCTimeCtrlGUITics, true},
        {"fields", mpTime->mpCTimeCtrlGUIAtoi, false}, {"Kilroy", mpTime->mpCTimeCtrlGUIButtons, false},
        {"zoom", mpTime->mpCTimeCtrlGUIZoom, false},
    };
    for (const Case& c : cases) {
        mKeyIds.clear();
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = 'A';
        key.SetId(c.strip->GetId());
        key.SetEventObject(c.strip);
        // wxWidgets does not propagate key events to parent windows, so one that shows up in
        // mKeyIds was passed on by the strip itself.
        c.strip->GetEventHandler()->ProcessEvent(key);
        TestSupport::PumpEvents(20);
        EXPECT_EQ(mKeyIds, c.forwards ? Ids{mpFrame->GetId()} : Ids{}) << c.name;
    }
}

}  // namespace
