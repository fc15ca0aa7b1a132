// The timeline rows at work: what a strip paints, the left part of a row
// (time icon, key check box, key buttons), selecting, region-selecting and
// dragging keys with the mouse (one undo step, a lost capture ends the drag
// as a release does), the keyboard, the pop-up menu and the key dialogs.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/testing.h>

#include <functional>
#include <string>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParamGroupGUI.h"
#include "anim/clsParamTL.h"
#include "anim/clsParametersPanel.h"
#include "anim/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "gui/FormTestSupport.h"
#include "gui/ScreenGrab.h"
#include "gui/clsBitmapPanel.h"
#include "gui/clsButtonEX.h"
#include "gui/clsMultiInputDialog.h"
#include "support/TestSupport.h"

using K = KeyFrame_cls;

namespace {

// The strip's band is 500 pixels wide: 5 pixels per frame over 0..100.
constexpr int kStripWidth = 516;
// The sum is 73 pixels. It only sizes the frame for a first layout; SetUp then measures where the
// strip really starts.
constexpr int kRowLeft = 12 + 14 + 14 + 17 + 14 + 2;  // spacer, icons, box, button, spacer
// Turns a frame number into the pixel column of the strip: frame 0 lies at 8, frame 50 at 258 and
// frame 100 at 508, which leaves a margin of 8 pixels on either side of the 500-pixel band.
int X(double frame) { return static_cast<int>(8 + 5 * frame); }

// Names of the three components of the main test group; P(0) is x, P(1) is y and P(2) is z.
const wxString kXYZ[] = {"x", "y", "z"};

// Answers a modal form dialog by running the actions on it.
class AnswerForm : public wxExpectModalBase<MultiInputDialog_cls, AnswerForm> {
public:
    // The actions run while the dialog object still exists, so they may read and change its
    // controls. They usually capture the test's locals by reference, which works because the
    // answer is used up within the statement that opens the dialog.
    explicit AnswerForm(std::function<int(MultiInputDialog_cls*)> actions) : mActions(std::move(actions)) {}

protected:
    // The value returned here becomes the result of ShowModal, so the actions decide between OK
    // and Cancel. Returning wxID_OK does not press the button; actions that want the dialog's own
    // OK handling click it first.
    int OnInvoked(MultiInputDialog_cls* dialog) const override { return mActions(dialog); }

private:
    std::function<int(MultiInputDialog_cls*)> mActions;
};

// Modifier keys of a mouse event.
struct Mods {
    // The order matters, because the tests fill this by position: {true} is Shift alone, {false,
    // true, false} is Ctrl and {false, true, true} is Ctrl with Alt.
    bool shift = false, ctrl = false, alt = false;
};

// Builds a real frame with two parameter groups: a linked one of three components with keys at
// frames 20, 50 and 80, and a single one with keys at 0 and 50. Key positions are stored as
// fractions of the 0..100 range, so frame 50 is 0.5. Tests drive the strips with synthetic events
// and then read the keys and the undo list directly.
class StripTest : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        mpTime = new TimeCtrl_cls(nullptr);
        mpTime->mFrame = 0;
        // The strips and the parameters each hold their own static link to the time control. Both
        // are set before any row is built, so that no row is created without one.
        ParamTL_cls::mspCTimeCtrlLink = mpTime;
        Parameters_cls::mspCTimeCtrlLink = mpTime;
        mpFrame = new wxFrame(nullptr, wxID_ANY, "strips", wxPoint(20, 20), wxDefaultSize);
        mpCtrl = new ParamGUICtrl_cls(nullptr, mpFrame, wxID_ANY, wxDefaultPosition, wxDefaultSize);
        mpFrame->SetClientSize(kRowLeft + kStripWidth, 200);
        mpGroup = new ParamGroup_cls("Camera Translate", 3, kXYZ, 0x1006, true);
        // All three components get the same keys, so one expected value can serve for each of
        // them. In pixels the keys lie at 108, 258 and 408, far enough apart that a click near one
        // can't hit another.
        for (Parameters_cls& p : mpGroup->mVCParam) {
            p.mVCKeyFrame = {K(0.2, 0, 1), K(0.5, 0, 2), K(0.8, 0, 3)};
            p.AdjustAutoControl();
        }
        const wxString one[] = {"v"};
        mpSingle = new ParamGroup_cls("Single", 1, one, 0x1006, true);
        mpSingle->mVCParam[0].mVCKeyFrame = {K(0, 0, 0), K(0.5, 0, 4)};
        // The groups have to be added before the loop below, which reaches each one through its
        // mpCParamGroupGUI.
        mpCtrl->AddParamGroup(mpGroup);
        mpCtrl->AddParamGroup(mpSingle);
        for (ParamGroup_cls* g : {mpGroup, mpSingle}) g->mpCParamGroupGUI->SetFoldStatus(0);
        mpCtrl->HideAndShow();
        mpCtrl->RecheckSize();
        mpFrame->Show();
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return Strip(0)->IsShownOnScreen(); }, 10000));
        // Whatever the toolkit makes of the left part, the strip gets its width.
        TestSupport::PumpEvents(30);
        // The first client size rested on the estimate in kRowLeft. Here the frame is sized again
        // from the strip's actual left edge, because X() only holds for a strip exactly 516 pixels
        // wide; the wait below lets the layout settle.
        mpFrame->SetClientSize(Strip(0)->GetPosition().x + kStripWidth, 200);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return Strip(0)->GetClientSize().x == kStripWidth; }, 10000))
            << Strip(0)->GetClientSize().x;
        Refresh();
        // Comes last, so that whatever the setup itself recorded is gone and tests can count steps
        // from zero.
        UndoTest::ResetUndoList();
    }
    void TearDown() override {
        // A test may have installed a hook that captures its own locals by reference; it must not
        // outlive that test.
        FrameMain_cls::msFuncPopupMenu = nullptr;
        UndoTest::ResetUndoList();
        // Destroy only schedules a top-level window for deletion. Pumping events afterwards
        // carries it out, so the rows are gone before the groups they show are deleted.
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
        delete mpGroup;
        delete mpSingle;
        ParamTL_cls::mspCTimeCtrlLink = nullptr;
        delete mpTime;
        // A dialog that opened without an expectation set for it fails the test here, even if
        // every other check passed.
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
        ParamTest::Fixture::TearDown();
    }

    // The timeline state taken from the time model, and every row refreshed.
    void Refresh() {
        // The order counts: the current double index is worked out first, then copied to the
        // parameters, and only then are the rows redrawn from it. Tests that assign mFrame or the
        // work area directly must call this, since the plain assignment updates no row.
        ParametersPanel_cls::SetDoubleIndex();
        Parameters_cls::msCurrentDoubleIndex = ParamTL_cls::msCurrentDoubleIndex;
        mpCtrl->RefreshPanels();
        for (int i = 0; i < 3; ++i) Strip(i)->SetMemberSize(Strip(i)->GetClientSize());
        Single()->SetMemberSize(Single()->GetClientSize());
    }
    ParamTL_cls* Strip(int i) { return mpGroup->mVCParam[i].mpCParamTL; }
    ParamTL_cls* Single() { return mpSingle->mVCParam[0].mpCParamTL; }
    Parameters_cls& P(int i) { return mpGroup->mVCParam[i]; }

    // Hands the event straight to the window's handlers and returns when they have run. The real
    // pointer is not moved, so a handler sees only the position and button state given here. What
    // a handler queues for later still needs events to be pumped.
    static void Send(wxWindow* w, wxEventType type, int x, int y, bool left, Mods m = {}) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.m_leftDown = left;
        event.m_shiftDown = m.shift;
        event.m_controlDown = m.ctrl;
        event.m_altDown = m.alt;
        event.SetId(w->GetId());
        event.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(event);
    }
    // Press and release at the same point with no motion between them, so nothing can count as a
    // drag. Height 8 is where the strip paints its keys.
    static void Click(wxWindow* w, int x, Mods m = {}) {
        Send(w, wxEVT_LEFT_DOWN, x, 8, true, m);
        Send(w, wxEVT_LEFT_UP, x, 8, false, m);
    }
    // The first motion goes halfway and stays at the height of the press; only the second motion
    // and the release use toY. A test can thus begin a drag inside the row and end it far below.
    static void Drag(wxWindow* w, int from, int to, int toY = 8, Mods m = {}) {
        Send(w, wxEVT_LEFT_DOWN, from, 8, true, m);
        Send(w, wxEVT_MOTION, (from + to) / 2, 8, true, m);
        Send(w, wxEVT_MOTION, to, toY, true, m);
        Send(w, wxEVT_LEFT_UP, to, toY, false, m);
    }
    // Only Ctrl and Alt are taken over from modifiers; other bits, such as Shift, are ignored.
    static void Key(wxWindow* w, int code, int modifiers = 0) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        event.m_altDown = (modifiers & wxMOD_ALT) != 0;
        event.SetId(w->GetId());
        event.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(event);
    }
    // One character per key in time order: ".S." means that only the second of three keys is
    // selected.
    static std::string Selection(const Parameters_cls& p) {
        std::string s;
        for (const K& k : p.mVCKeyFrame) s += k.mbSelected ? 'S' : '.';
        return s;
    }
    static wxImage Paint(ParamTL_cls* strip) {
        wxBitmap bitmap(strip->GetClientSize());
        {
            // The inner block ends the life of the DC before the bitmap is converted, because a
            // bitmap must not be read while it is still selected into a memory DC.
            wxMemoryDC dc(bitmap);
            strip->UpdateDisplay(dc);
        }
        return bitmap.ConvertToImage();
    }
    // The name of the outermost block of each undo step.
    static std::vector<wxString> StepNames() {
        std::vector<wxString> names;
        int depth = 0;
        // Stops at the current position and not at the end of the list, so steps that have been
        // undone are left out.
        for (size_t i = 0; i < GCUndoList.GetPosition(); ++i) {
            const CommandItem_cls* c = GCUndoList.GetPCDoCommand(i);
            // The depth goes up only for an opening block, as the type is tested first. A block
            // opened inside another therefore adds no name: open A, open B, close, close gives
            // just A. A plain command counts as a step of its own only outside every block.
            if (c->mType == CommandItem_cls::TYPE_BLOCK_OPEN && depth++ == 0) names.push_back(c->mStrName);
            if (c->mType == CommandItem_cls::TYPE_BLOCK_CLOSE) --depth;
            if (c->mType == CommandItem_cls::TYPE_PLAIN && depth == 0) names.push_back("(plain)");
        }
        return names;
    }

    TimeCtrl_cls* mpTime = nullptr;
    wxFrame* mpFrame = nullptr;
    ParamGUICtrl_cls* mpCtrl = nullptr;
    ParamGroup_cls* mpGroup = nullptr;
    ParamGroup_cls* mpSingle = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- painting and the left part

TEST_F(StripTest, PaintShowsTheWorkAreaKeysAndTheCurrentTime) {
    mpTime->WAMin.mValue = 20;
    // The samples are chosen to avoid each other: frame 40 lies inside the work area 20..60 and
    // frame 65 outside it, both away from the keys at 20, 50 and 80 and from the current time at
    // 70.
    mpTime->WAMax.mValue = 60;
    mpTime->mFrame = 70;
    Refresh();
    P(0).mVCKeyFrame[1].mbSelected = true;
    const wxImage image = Paint(Strip(0));
    const wxColour yellow("YELLOW");
    EXPECT_EQ(ScreenGrab::At(image, X(40), 15), *wxWHITE) << "work area";
    EXPECT_EQ(ScreenGrab::At(image, X(65), 15), wxColour(216, 216, 216)) << "outside it";
    EXPECT_EQ(ScreenGrab::At(image, X(50), 8), yellow) << "a selected key";
    EXPECT_EQ(ScreenGrab::At(image, X(80), 8), wxGREY_BRUSH->GetColour()) << "an unselected key";
    // The strip's own conversion is used for the column of the red line, since rounding may put it
    // one pixel away from X(70), which is 358.
    const int now = Strip(0)->GetCoordinateFromDouble(0.7);
    EXPECT_NEAR(now, X(70), 1);
    EXPECT_EQ(ScreenGrab::At(image, now, 14), *wxRED) << "the current time";
    EXPECT_EQ(ScreenGrab::At(image, 300, 0), wxColour(236, 236, 236)) << "the separator";

    // A constant parameter: the value and the current time, no keys.
    P(0).SetTimeDependent(false);
    const wxImage constant = Paint(Strip(0));
    EXPECT_NE(ScreenGrab::At(constant, X(50), 8), yellow);
    EXPECT_EQ(ScreenGrab::At(constant, now, 14), *wxRED);
}

TEST_F(StripTest, ConstantRowsDisableTheirKeysAndOfferEditValue) {
    ParametersPanel_cls* row = mpGroup->mVpCParamPanel[0];
    P(0).SetTimeDependent(false);
    // 0.37 is not the position of any key, so a ticked box can only come from the parameter being
    // constant.
    ParametersPanel_cls::msCurrentDoubleIndex = 0.37;
    row->UpdateDisplay();
    EXPECT_FALSE(row->mpCCheckBox->IsEnabled());
    EXPECT_TRUE(row->mpCCheckBox->GetValue()) << "a constant parameter has a key at every time";
    EXPECT_FALSE(row->mpCButtonPrev->IsEnabled());
    EXPECT_FALSE(row->mpCButtonNext->IsEnabled());
    EXPECT_EQ(row->GetTimeIconStatus(), 0);
    Strip(0)->GrayOutUnusedMenu();
    wxMenu* menu = Strip(0)->mpCMenu;
    EXPECT_FALSE(menu->FindItemByPosition(0)->IsEnabled());
    EXPECT_TRUE(menu->FindItemByPosition(1)->IsEnabled());
    EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabelText(), "Edit Value");
    EXPECT_TRUE(menu->FindItemByPosition(2)->IsEnabled());

    // Time-dependent: "Edit Key", enabled only with one current selected key.
    ParamTL_cls* s = Strip(1);
    s->GrayOutUnusedMenu();
    EXPECT_TRUE(s->mpCMenu->FindItemByPosition(0)->IsEnabled());
    EXPECT_EQ(s->mpCMenu->FindItemByPosition(1)->GetItemLabelText(), "Edit Key");
    EXPECT_FALSE(s->mpCMenu->FindItemByPosition(1)->IsEnabled());
    Click(s, X(50));
    s->GrayOutUnusedMenu();
    EXPECT_TRUE(s->mpCMenu->FindItemByPosition(1)->IsEnabled());
}

TEST_F(StripTest, TheTimeIconSwitchesTheGroupOrTheComponentInOneStep) {
    // The icon queues its click to the row, which records the change.
    auto clickIcon = [](ParametersPanel_cls* row) {
        // Sending the click returns before the row has acted on it. The wait therefore watches the
        // size of the undo list and ends on a change in either direction.
        const size_t before = GCUndoList.GetSize();
        Send(row->mpCTimeIcon, wxEVT_LEFT_DOWN, 3, 3, true);
        Send(row->mpCTimeIcon, wxEVT_LEFT_UP, 3, 3, false);
        EXPECT_TRUE(TestSupport::PumpUntil([&] { return GCUndoList.GetSize() != before; }, 5000));
    };
    clickIcon(mpGroup->mVpCParamPanel[1]);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(P(i).IsTimeDependent()) << i;
    EXPECT_EQ(StepNames(), std::vector<wxString>{"SetTimeDependent"});
    // The click went to the y row, yet the z row's icon has changed as well, which shows that a
    // linked change refreshes every row of the group.
    EXPECT_EQ(mpGroup->mVpCParamPanel[2]->GetTimeIconStatus(), 0);
    GCUndoList.UndoCurrent();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(P(i).IsTimeDependent()) << i;

    // The flag is set directly on the group, so the row's bitmaps have to be updated by hand
    // before the next click.
    mpGroup->mbLinked = false;
    mpGroup->mVpCParamPanel[1]->UpdatePanelBitmapState();
    clickIcon(mpGroup->mVpCParamPanel[1]);
    EXPECT_TRUE(P(0).IsTimeDependent());
    EXPECT_FALSE(P(1).IsTimeDependent());
    EXPECT_TRUE(P(2).IsTimeDependent());
}

TEST_F(StripTest, TheKeyBoxInsertsAndRemovesTheKeyAtTheCurrentTime) {
    mpTime->mFrame = 35;
    Refresh();
    const double t = 0.35;
    ParametersPanel_cls* row = mpGroup->mVpCParamPanel[0];
    ASSERT_FALSE(row->mpCCheckBox->GetValue());
    // Read before the key exists, as the value expected of it. It comes from z although the box of
    // the x row is clicked, so the check also covers the components that follow through the link.
    const double before = P(2).CalcValue(t, -1, false);
    FormTest::ClickCheckBox(row->mpCCheckBox);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(P(i).IsKeyFrame(t)) << "linked: every component " << i;
    EXPECT_DOUBLE_EQ(P(2).GetKeyFrameValue(P(2).GetKeyFrameIndexFromDouble(t)), before)
        << "the key holds the curve's value";
    FormTest::ClickCheckBox(row->mpCCheckBox);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(P(i).IsKeyFrame(t)) << i;

    // The key buttons move the current frame to the neighbouring keys.
    Send(row->mpCButtonNext, wxEVT_LEFT_DOWN, 3, 3, true);
    Send(row->mpCButtonNext, wxEVT_LEFT_UP, 3, 3, false);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpTime->mFrame == 50; }, 5000));
    Refresh();
    Send(row->mpCButtonPrev, wxEVT_LEFT_DOWN, 3, 3, true);
    Send(row->mpCButtonPrev, wxEVT_LEFT_UP, 3, 3, false);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpTime->mFrame == 20; }, 5000));
}

// ---------------------------------------------------------------- mouse

TEST_F(StripTest, ClicksSelectKeysOfTheWholeLinkedGroup) {
    Click(Strip(0), X(50));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Selection(P(i)), ".S.") << i;
    // The click landed on the x strip, but the z strip has taken over the current key index too,
    // not just the selection marks.
    EXPECT_EQ(Strip(2)->mCurrentKeyIndex, 1);
    EXPECT_FALSE(Strip(0)->HasCapture());
    EXPECT_EQ(GCUndoList.GetSize(), 0u) << "a click records nothing";
    Click(Strip(1), X(80), {true});
    EXPECT_EQ(Selection(P(0)), ".SS") << "Shift adds";
    // Frame 35 is at pixel 183, 75 pixels from the nearest keys. Without Shift such a click would
    // clear the selection, as the next one does from only 4 pixels away.
    Click(Strip(1), X(35), {true});
    EXPECT_EQ(Selection(P(2)), ".SS") << "Shift beside the keys keeps the selection";
    Click(Strip(1), X(50) + 4);
    EXPECT_EQ(Selection(P(0)), "...") << "beside every key (more than three pixels) clears";
    Click(Strip(1), X(50) + 2);
    EXPECT_EQ(Selection(P(1)), ".S.") << "within three pixels hits";

    // Unlinked: only the component clicked.
    mpGroup->mbLinked = false;
    // The link is off, so x moves to its first key while y keeps the selection left by the click
    // before.
    Click(Strip(0), X(20));
    EXPECT_EQ(Selection(P(0)), "S..");
    EXPECT_EQ(Selection(P(1)), ".S.");
}

TEST_F(StripTest, DraggingMovesTheSelectedKeysByWholeFramesInOneStep) {
    Click(Strip(0), X(20));
    Click(Strip(0), X(50), {true});
    // Pressing on a selected key keeps the selection: both move, 10 pixels = 2 frames.
    Drag(Strip(1), X(50), X(50) + 10);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ParamTest::Positions(P(i)), (std::vector<double>{0.22, 0.52, 0.8})) << i;
    // A single entry means that both moved keys in all three components were recorded inside one
    // outer block, so one undo brings all of them back.
    EXPECT_EQ(StepNames(), std::vector<wxString>{""});
    EXPECT_FALSE(Strip(1)->HasCapture());
    EXPECT_FALSE(Strip(0)->mbLeftHeld);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(ParamTest::Positions(P(2)), (std::vector<double>{0.2, 0.5, 0.8}));
    GCUndoList.ExecCurrent();
    EXPECT_EQ(ParamTest::Positions(P(2)), (std::vector<double>{0.22, 0.52, 0.8}));

    // Pressing on an unselected key moves only that one.
    Drag(Strip(0), X(80), X(80) - 15);
    EXPECT_EQ(ParamTest::Positions(P(0)), (std::vector<double>{0.22, 0.52, 0.77}));
    // Released more than two row heights below: nothing moves.
    const int h = Strip(0)->GetClientSize().y;
    Drag(Strip(0), X(77), X(90), 3 * h + 1);
    EXPECT_EQ(ParamTest::Positions(P(0)), (std::vector<double>{0.22, 0.52, 0.77}));
    Drag(Strip(0), X(77), X(90), 3 * h - 1);
    EXPECT_EQ(ParamTest::Positions(P(0)), (std::vector<double>{0.22, 0.52, 0.9}));
}

TEST_F(StripTest, ADragBesideTheKeysSelectsTheRegion) {
    // The press at frame 10 is 50 pixels from the nearest key, so it starts a region instead of a
    // move. The region covers pixels 58 to 308 and takes in the keys at 108 and 258 but not the
    // one at 408.
    Drag(Strip(0), X(10), X(60));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Selection(P(i)), "SS.") << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ParamTest::Positions(P(i)), (std::vector<double>{0.2, 0.5, 0.8}));
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
}

TEST_F(StripTest, CtrlAtThePressRetypesTheSelectedKeys) {
    struct Case {
        unsigned before;
        Mods mods;
        unsigned after;
    };
    // Ctrl alone turns linear keys into automatic ones and both kinds of Hermite key listed here
    // on to the next type; Alt added to Ctrl gives step keys instead.
    const Case cases[] = {
        {K::INTERP_HERMITE_AUTO, {false, true, false}, K::INTERP_LINEAR},
        {K::INTERP_LINEAR, {false, true, false}, K::INTERP_HERMITE_AUTO},
        {K::INTERP_HERMITE, {false, true, false}, K::INTERP_HERMITE_AUTO},
        {K::INTERP_LINEAR, {false, true, true}, K::INTERP_STEP},
    };
    // Unlinked, so that only x has to be given its starting type and checked afterwards.
    mpGroup->mbLinked = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        for (K& k : P(0).mVCKeyFrame) k.mType = c.before;
        Click(Strip(0), X(20));
        Click(Strip(0), X(50), {true});
        Click(Strip(0), X(50), c.mods);
        EXPECT_EQ(P(0).mVCKeyFrame[0].mType, c.after);
        EXPECT_EQ(P(0).mVCKeyFrame[1].mType, c.after);
        EXPECT_EQ(P(0).mVCKeyFrame[2].mType, c.before) << "not selected";
    }
}

TEST_F(StripTest, ALostCaptureEndsTheDragAsAReleaseWould) {
    ParamTL_cls* s = Strip(0);
    Send(s, wxEVT_LEFT_DOWN, X(50), 8, true);
    ASSERT_TRUE(s->HasCapture());
    Send(s, wxEVT_MOTION, X(50) + 20, 8, true);
    // Another window takes the pointer.
    s->ReleaseMouse();
    wxMouseCaptureLostEvent lost(s->GetId());
    lost.SetEventObject(s);
    s->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(s->mbCaptured);
    // The press marked the button as held in each linked strip, so each of them has to be reset,
    // not only the one that had the capture.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Strip(i)->mbLeftHeld) << i;
    // The motion covered 20 pixels, four frames, so the key moves from 0.5 to 0.54 just as a
    // release at that point would have moved it.
    EXPECT_EQ(ParamTest::Positions(P(1)), (std::vector<double>{0.2, 0.54, 0.8}));
    EXPECT_EQ(StepNames(), std::vector<wxString>{""});
    // The release that follows does nothing more.
    Send(s, wxEVT_LEFT_UP, X(50) + 20, 8, false);
    EXPECT_EQ(GCUndoList.GetPosition(), GCUndoList.GetSize());
    EXPECT_EQ(ParamTest::Positions(P(1)), (std::vector<double>{0.2, 0.54, 0.8}));

    // A double click opens the key dialog with the capture released first.
    bool capturedWhenOpened = true;
    // No release is sent before the double click, so the strip still has the capture when it
    // arrives. The flag above starts as true so that it can turn false only if the dialog was
    // opened and found the capture gone.
    Send(s, wxEVT_LEFT_DOWN, X(20), 8, true);
    wxTEST_DIALOG(Send(s, wxEVT_LEFT_DCLICK, X(20), 8, true), AnswerForm([&](MultiInputDialog_cls*) {
                      capturedWhenOpened = s->HasCapture();
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(capturedWhenOpened);
    Send(s, wxEVT_LEFT_UP, X(20), 8, false);
    EXPECT_FALSE(s->HasCapture());
}

// ---------------------------------------------------------------- keyboard and menu

TEST_F(StripTest, DeleteRemovesTheGroupsSelectedKeysAndCtrlXOnlyThisComponents) {
    Click(Strip(0), X(50));
    Key(Strip(0), WXK_DELETE);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ParamTest::Positions(P(i)), (std::vector<double>{0.2, 0.8})) << i;
    EXPECT_EQ(StepNames(), std::vector<wxString>{"DeleteSelectedKey"});

    // The click selects the key at 0.2 in all three components, because the group is still linked.
    // Ctrl+X nevertheless removes it from y alone.
    Click(Strip(1), X(20));
    Key(Strip(1), 'X', wxMOD_CONTROL);
    EXPECT_EQ(ParamTest::Positions(P(1)), std::vector<double>{0.8});
    EXPECT_EQ(ParamTest::Positions(P(0)), (std::vector<double>{0.2, 0.8}));
    EXPECT_EQ(ParamTest::Positions(P(2)), (std::vector<double>{0.2, 0.8}));
}

TEST_F(StripTest, ThePopUpMenuInsertsAndRemovesKeys) {
    std::vector<wxMenu*> shown;
    // The hook takes the place of showing the menu, which would otherwise wait for the user. It
    // only notes which menu was asked for; the choice is then sent as a menu event.
    FrameMain_cls::msFuncPopupMenu = [&](wxWindow*, wxMenu* menu) { shown.push_back(menu); };
    mpTime->mFrame = 35;
    Refresh();
    ParamTL_cls* s = Strip(0);
    Send(s, wxEVT_RIGHT_DOWN, X(35), 8, false);
    Send(s, wxEVT_RIGHT_UP, X(35), 8, false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], s->mpCMenu);
    EXPECT_FALSE(s->HasCapture());

    auto choose = [&](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(s);
        s->GetEventHandler()->ProcessEvent(event);
    };
    choose(ParamTL_cls::ID_MENU_INSERT);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(P(i).IsKeyFrame(0.35)) << i;
    EXPECT_EQ(FormTest::UndoSteps(), 1);
    // The same command works as a toggle: there is now a key at the current time, so it is
    // removed, and this counts as a second undo step.
    choose(ParamTL_cls::ID_MENU_INSERT);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(P(i).IsKeyFrame(0.35)) << i;
    EXPECT_EQ(FormTest::UndoSteps(), 2);
}

// ---------------------------------------------------------------- key dialogs

namespace {

MultiInputPanel_cls* Form(MultiInputDialog_cls* d) { return d->mpCMInputPanel; }
// Asks for the row's own shown flag, not whether it is visible on screen. That distinction matters
// because the dialog is answered without ever appearing.
bool RowShown(MultiInputDialog_cls* d, int row) { return Form(d)->GetPCwxWindow(row)->IsShown(); }

}  // namespace

TEST_F(StripTest, RowDialogWithoutAKeyCreatesOneAtTheCurrentTime) {
    mpTime->mFrame = 30;
    Refresh();
    // Without the link the strip opens the dialog of its own row and not the one for the group.
    mpSingle->mbLinked = false;
    ParamTL_cls* s = Single();
    wxTEST_DIALOG(s->CreateKeyDLGAtMousePos(), AnswerForm([&](MultiInputDialog_cls* d) {
                      EXPECT_EQ(d->GetTitle(), "Single");
                      EXPECT_FALSE(Form(d)->GetPCwxWindow(0)->IsEnabled()) << "the frame row";
                      EXPECT_EQ(dynamic_cast<wxTextCtrl*>(Form(d)->GetPCwxWindow(0))->GetValue(), "30");
                      EXPECT_FALSE(RowShown(d, s->mKeyDLGEaseRow + 1));
                      EXPECT_FALSE(RowShown(d, s->mKeyDLGSlopeRow));
                      // In this dialog row 0 is the frame, row 1 the value and row 2 the type.
                      // Choosing a type shows or hides rows at once: semi-automatic keys offer the
                      // ease rows, plain Hermite keys the slope.
                      FormTest::ChooseEntry(Form(d)->GetPCwxWindow(2), K::INTERP_HERMITE_SEMIAUTO);
                      EXPECT_TRUE(RowShown(d, s->mKeyDLGEaseRow + 1));
                      EXPECT_FALSE(RowShown(d, s->mKeyDLGSlopeRow));
                      FormTest::ChooseEntry(Form(d)->GetPCwxWindow(2), K::INTERP_HERMITE);
                      EXPECT_FALSE(RowShown(d, s->mKeyDLGEaseRow + 1));
                      EXPECT_TRUE(RowShown(d, s->mKeyDLGSlopeRow));
                      FormTest::TypeText(Form(d)->GetPCwxWindow(1), "7");
                      FormTest::TypeText(Form(d)->GetPCwxWindow(s->mKeyDLGSlopeRow), "2");
                      FormTest::ClickButton(d->mpCButtonOK);
                      return wxID_OK;
                  }));
    Parameters_cls& p = mpSingle->mVCParam[0];
    const int k = p.GetKeyFrameIndexFromDouble(0.3);
    ASSERT_NE(k, -1);
    EXPECT_EQ(p.mVCKeyFrame[k].mValue, 7);
    EXPECT_EQ(p.mVCKeyFrame[k].mType, K::INTERP_HERMITE);
    EXPECT_EQ(p.mVCKeyFrame[k].mD1, 2);
    EXPECT_EQ(FormTest::UndoSteps(), 1);
    // Creating the key and setting its value, type and slope form one step, so a single undo
    // removes the key entirely.
    GCUndoList.UndoCurrent();
    EXPECT_EQ(p.GetKeyFrameIndexFromDouble(0.3), -1);
}

TEST_F(StripTest, RowDialogOnAKeyAwayFromNowEditsThatKeyOnly) {
    mpSingle->mbLinked = false;
    Parameters_cls& p = mpSingle->mVCParam[0];
    p.mVCKeyFrame[1].mType = K::INTERP_HERMITE_SEMIAUTO;
    p.mVCKeyFrame[1].mD2 = 3;
    // The current time is still frame 0. The click makes the key at 50 the current one, and the
    // dialog must take that key over the current time.
    Click(Single(), X(50));
    ASSERT_EQ(Single()->mCurrentKeyIndex, 1);
    wxTEST_DIALOG(Single()->CreateKeyDLGAtMousePos(), AnswerForm([&](MultiInputDialog_cls* d) {
                      EXPECT_EQ(dynamic_cast<wxTextCtrl*>(Form(d)->GetPCwxWindow(0))->GetValue(), "50");
                      EXPECT_TRUE(RowShown(d, Single()->mKeyDLGEaseRow + 1));
                      // A type change refreshes every row from its value: type first.
                      FormTest::ChooseEntry(Form(d)->GetPCwxWindow(2), K::INTERP_STEP);
                      FormTest::TypeText(Form(d)->GetPCwxWindow(1), "9");
                      FormTest::ClickButton(d->mpCButtonOK);
                      return wxID_OK;
                  }));
    ASSERT_EQ(p.GetKeyNumber(), 2) << "no key at the current time";
    EXPECT_EQ(p.mVCKeyFrame[1].mValue, 9);
    EXPECT_EQ(p.mVCKeyFrame[1].mType, K::INTERP_STEP);
    // This key sits exactly at the current time, so its unchanged value shows that the edit went
    // to the clicked key.
    EXPECT_EQ(p.mVCKeyFrame[0].mValue, 0);

    // Cancel changes nothing.
    const std::string before = ParamTest::State(p);
    const size_t commands = GCUndoList.GetSize();
    // The value is typed but OK is never pressed, so neither the key nor the undo list may change.
    wxTEST_DIALOG(Single()->CreateKeyDLGAtMousePos(), AnswerForm([&](MultiInputDialog_cls* d) {
                      FormTest::TypeText(Form(d)->GetPCwxWindow(1), "1");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(ParamTest::State(p), before);
    EXPECT_EQ(GCUndoList.GetSize(), commands);
}

TEST_F(StripTest, GroupDialogGivesEveryComponentTheKeyInOneStep) {
    // Only x has a key at frame 35.
    P(0).mVCKeyFrame.insert(P(0).mVCKeyFrame.begin() + 1, K(0.35, 0, 5));
    mpTime->mFrame = 35;
    Refresh();
    // Opened from the y strip, which has no key at 35. Because the group is linked, the dialog
    // covers all components, and y and z must receive a key as well.
    wxTEST_DIALOG(Strip(1)->CreateKeyDLGAtMousePos(), AnswerForm([&](MultiInputDialog_cls* d) {
                      EXPECT_EQ(d->GetTitle(), "Camera Translate");
                      EXPECT_EQ(d->GetParent(), mpGroup->mpCParamGroupGUI);
                      // The type is in row 4 here, not in row 2 as in the dialog of a single row.
                      FormTest::ChooseEntry(Form(d)->GetPCwxWindow(4), K::INTERP_STEP);
                      FormTest::ClickButton(d->mpCButtonOK);
                      return wxID_OK;
                  }));
    for (int i = 0; i < 3; ++i) {
        const int k = P(i).GetKeyFrameIndexFromDouble(0.35);
        ASSERT_NE(k, -1) << i;
        EXPECT_EQ(P(i).mVCKeyFrame[k].mType, K::INTERP_STEP) << i;
    }
    EXPECT_EQ(P(0).mVCKeyFrame[1].mValue, 5) << "the value stays";
    EXPECT_EQ(StepNames(), std::vector<wxString>{"Create Key Dialog"});
    // The group's pointers to the dialog's data must be null again once the dialog has closed.
    EXPECT_EQ(mpGroup->mpDKeyDLGSlope, nullptr);
    EXPECT_EQ(mpGroup->mpDKeyDLGEase, nullptr);

    // Unchanged: nothing recorded.
    wxTEST_DIALOG(Strip(1)->CreateKeyDLGAtMousePos(), AnswerForm([&](MultiInputDialog_cls* d) {
                      FormTest::ClickButton(d->mpCButtonOK);
                      return wxID_OK;
                  }));
    EXPECT_EQ(StepNames().size(), 1u);
}

TEST(GroupKeyDialog, GroupsOfMoreThanFourComponentsOpenNoGroupDialog) {
    const wxString ids[] = {"a", "b", "c", "d", "e"};
    ParamGroup_cls five("Five", 5, ids, 0, true);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "five");
    auto* ctrl = new ParamGUICtrl_cls(nullptr, frame, wxID_ANY, wxDefaultPosition, wxSize(400, 200));
    ctrl->AddParamGroup(&five);
    // No answer is prepared for a dialog here: the call has to return false without opening one,
    // and that result sends the strip to its own row dialog below.
    EXPECT_FALSE(five.CreateKeyDLG(wxPoint(0, 0), 0, 0, 0, 0.0));
    EXPECT_EQ(five.mpDKeyDLGSlope, nullptr);
    // The strip of a component falls back to its own row dialog.
    wxString title;
    wxTEST_DIALOG(five.mVCParam[4].mpCParamTL->CreateKeyDLG(0, 0, wxDefaultPosition),
                  AnswerForm([&](MultiInputDialog_cls* d) {
                      title = d->GetTitle();
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(title, "Five");
    // The group lives on the stack, so it is taken out of the control first. The frame is then
    // destroyed, and the pumping completes its deletion, while the group still exists.
    ctrl->RemoveParamGroup(&five);
    frame->Destroy();
    TestSupport::PumpEvents(10);
}
