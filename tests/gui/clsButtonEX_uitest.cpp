// Buttons, check boxes, labels, report lists and drop-down lists driven by
// the real keyboard and mouse: keys go once to the parent and never act on
// the control, and the mouse presses that matter reach the parent too.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/valgen.h>

#include "gui/clsAtoiTextCtrl.h"
#include "gui/clsButtonEX.h"
#include "gui/ControlEventRecorder.h"
#include "support/InputTestSupport.h"
#include "support/TestSupport.h"

namespace {

// Sees a right button press only when the button's own handler let it go on.
class ProbeButton : public wxButtonEX {
public:
    using wxButtonEX::wxButtonEX;
    // Counts the presses that came through to this class, as opposed to those the recording parent
    // sees.
    int mRightDownsSeen = 0;

private:
    // wxWidgets tries handlers added with Bind before a window's event tables, and a handler that
    // does not call Skip() ends the search. As a table entry, this one is reached only if no bound
    // handler has kept the event.
    void OnRight(wxMouseEvent& event) {
        ++mRightDownsSeen;
        // Skipping lets the base class and the native button handle the press as they would
        // without the probe.
        event.Skip();
    }
    wxDECLARE_EVENT_TABLE();
};

wxBEGIN_EVENT_TABLE(ProbeButton, wxButtonEX)
    EVT_RIGHT_DOWN(ProbeButton::OnRight)
wxEND_EVENT_TABLE()

class ButtonsUiTest : public ::testing::Test {
protected:
    // The order in which the controls are created is also their Tab order: button, bitmap button,
    // check box, label, combo, field, list. The Tab tests depend on it, so a new control must not
    // be put in between without changing them.
    void SetUp() override {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "buttons", wxPoint(40, 40), wxSize(480, 420));
        mpPanel = new ControlEventRecorder(mpFrame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        mpButton = new ProbeButton(mpPanel, wxID_ANY, "Press");
        wxImage image(16, 16);
        image.SetRGB(wxRect(0, 0, 16, 16), 0, 128, 255);
        mpBitmapButton = new wxBitmapButtonEX(mpPanel, wxID_ANY, wxBitmap(image));
        // The validator ties the box to mbChecked. The fixture member outlives the control, as the
        // pointer requires.
        mpCheck = new wxCheckBoxEX(mpPanel, wxID_ANY, "Check", wxDefaultPosition, wxDefaultSize, 0,
                                   wxGenericValidator(&mbChecked));
        mpLabel = new wxStaticTextEX(mpPanel, wxID_ANY, "A label to click");
        const wxString choices[] = {"zero", "one", "two"};
        // The combo starts at "one", index 1, so there is an entry to move to in both directions.
        mpCombo = new AtoiComboCtrl_cls(mpPanel, wxID_ANY, "one", 3, choices, 0, wxSize(120, -1));
        mpField = new AtoiTextCtrl_cls(mpPanel, wxID_ANY, 0);
        mpList = new wxListCtrlEX(mpPanel, wxID_ANY, wxDefaultPosition, wxSize(300, 120),
                                  wxLC_REPORT | wxBORDER_SUNKEN);
        mpList->InsertColumn(0, "key");
        mpList->InsertColumn(1, "name");
        for (const char* row : {"a", "b", "c"}) mpList->AddListItem(-1, {row, "x"});
        for (wxWindow* window : std::initializer_list<wxWindow*>{
                 mpButton, mpBitmapButton, mpCheck, mpLabel, mpCombo, mpField, mpList})
            sizer->Add(window, 0, wxALL, 4);
        mpPanel->SetSizer(sizer);
        mpPanel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++mButtonClicks; });
        mpPanel->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
            // Stores the variable's value at the moment the parent hears of the change. This is
            // what shows whether the validator ran before the event was passed on or only after
            // it.
            mCheckSeenByParent.push_back(mbChecked);
            e.Skip();
        });
        mpPanel->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ++mComboSelections; });
        mpFrame->Show();
        mpFrame->Raise();
        // The list is the last control in the sizer, and it must be visible before real input is
        // sent.
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpList->IsShownOnScreen(); }));
        TestSupport::PumpEvents(200);
        // Parks the pointer in the corner of the parent, inside the 4 pixel border around the
        // controls, so it does not start out hovering over one of them.
        MoveTo(mpPanel, wxPoint(2, 2));
    }
    void TearDown() override {
        mpFrame->Destroy();
        TestSupport::PumpEvents(20);
    }

    void MoveTo(wxWindow* window, wxPoint client) {
        mSim.MouseMove(window->ClientToScreen(client));
        TestSupport::PumpEvents(80);
    }
    wxPoint Middle(wxWindow* window) {
        const wxSize size = window->GetClientSize();
        return wxPoint(size.x / 2, size.y / 2);
    }
    // The recorder is emptied only after the focus has arrived, so events from the change of focus
    // or from an earlier round are not counted. A failed wait ends this helper alone; the calling
    // test goes on, with the failure noted.
    void Focus(wxWindow* window) {
        window->SetFocus();
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return wxWindow::FindFocus() == window; }));
        mpPanel->mEvents.clear();
    }
    // A click where the pointer is, handled.
    void Click(wxMouseButton button = wxMOUSE_BTN_LEFT) {
        // Read before the click is sent, so that a release handled quickly is not mistaken for an
        // older one.
        const int released = mReleases.Count();
        mSim.MouseClick(button);
        mReleases.WaitFor(released);
        TestSupport::PumpEvents(150);
    }
    // A double-click has two releases, so the wait asks for both before the test looks at the
    // results.
    void DoubleClick(wxMouseButton button = wxMOUSE_BTN_LEFT) {
        const int released = mReleases.Count();
        mSim.MouseDblClick(button);
        mReleases.WaitFor(released, 2);
        TestSupport::PumpEvents(250);
    }
    // Char sends both the press and the release. The pause after the release leaves time for an
    // unwanted second key-down or a click to show up.
    void Key(int keyCode, int modifiers = wxMOD_NONE) {
        const int released = mReleases.Count();
        mSim.Char(keyCode, modifiers);
        mReleases.WaitFor(released);
        TestSupport::PumpEvents(150);
    }

    wxFrame* mpFrame = nullptr;
    ControlEventRecorder* mpPanel = nullptr;
    ProbeButton* mpButton = nullptr;
    wxBitmapButtonEX* mpBitmapButton = nullptr;
    wxCheckBoxEX* mpCheck = nullptr;
    wxStaticTextEX* mpLabel = nullptr;
    AtoiComboCtrl_cls* mpCombo = nullptr;
    AtoiTextCtrl_cls* mpField = nullptr;
    wxListCtrlEX* mpList = nullptr;
    bool mbChecked = false;
    std::vector<bool> mCheckSeenByParent;
    int mButtonClicks = 0;
    int mComboSelections = 0;
    wxUIActionSimulator mSim;
    TestSupport::ReleaseCount mReleases;
};

// Space and Enter would press a button or toggle a check box; letters and
// function keys are shortcuts. Each goes to the parent once, as a key-down
// with the parent's id, and the control does nothing.
TEST_F(ButtonsUiTest, KeysOnButtonsAndCheckBoxesGoOnceToTheParent) {
    // Three controls times four keys. Focus() clears the recorder for each pair, so one key-down
    // is expected each time, while the click and check counters run on and are checked once after
    // the loops.
    for (wxWindow* control : std::initializer_list<wxWindow*>{mpButton, mpBitmapButton, mpCheck}) {
        for (int key : {int(WXK_SPACE), int(WXK_RETURN), int('K'), int(WXK_F5)}) {
            Focus(control);
            Key(key);
            const auto keys = mpPanel->KeyDowns();
            ASSERT_EQ(keys.size(), 1u) << control->GetName() << " key " << key;
            EXPECT_EQ(keys[0].id, mpPanel->GetId());
            EXPECT_EQ(keys[0].keyCode, key);
            // A char event would mean that the key had also been processed as typed text, a second
            // way for it to reach the parent.
            EXPECT_TRUE(mpPanel->Chars().empty());
            EXPECT_EQ(wxWindow::FindFocus(), control);
        }
    }
    EXPECT_EQ(mButtonClicks, 0);
    EXPECT_FALSE(mpCheck->GetValue());
    EXPECT_TRUE(mCheckSeenByParent.empty());
}

// The modifier keys go to the parent as well, as they are pressed.
TEST_F(ButtonsUiTest, KeyWithModifiersOnAButtonKeepsTheModifiers) {
    Focus(mpButton);
    Key('S', wxMOD_CONTROL | wxMOD_SHIFT);
    const auto keys = mpPanel->KeyDowns();
    ASSERT_FALSE(keys.empty());
    // Control and Shift are pressed first and give key-downs of their own, so S is the last entry,
    // not the only one.
    EXPECT_EQ(keys.back().keyCode, 'S');
    EXPECT_EQ(keys.back().modifiers, wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(keys.back().id, mpPanel->GetId());
    // Looks at everything before the last entry. Writing i + 1 < size() instead of i < size() - 1
    // avoids the wrap of the unsigned value should the list be empty.
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        EXPECT_TRUE(keys[i].keyCode == WXK_CONTROL || keys[i].keyCode == WXK_SHIFT) << keys[i].keyCode;
}

// Holding back the keyboard must not take the mouse away from the button.
TEST_F(ButtonsUiTest, ClickStillPressesTheButton) {
    MoveTo(mpButton, Middle(mpButton));
    Click();
    EXPECT_EQ(mButtonClicks, 1);
}

TEST_F(ButtonsUiTest, RightClickOnAButtonReachesTheButtonAndTheParent) {
    MoveTo(mpButton, Middle(mpButton));
    Click(wxMOUSE_BTN_RIGHT);
    const auto downs = mpPanel->OfType(wxEVT_RIGHT_DOWN);
    ASSERT_EQ(downs.size(), 1u);
    // A mouse press reaches the parent with the button's own id, whereas a forwarded key carries
    // the parent's id.
    EXPECT_EQ(downs[0].id, mpButton->GetId());
    EXPECT_EQ(mpButton->mRightDownsSeen, 1);
    EXPECT_EQ(mButtonClicks, 0);
}

TEST_F(ButtonsUiTest, CheckBoxClickUpdatesTheValidatorVariableFirst) {
    // The box itself is at the left edge, so x = 8 aims at it rather than at the text beside it.
    MoveTo(mpCheck, wxPoint(8, mpCheck->GetClientSize().y / 2));
    for (bool expected : {true, false, true}) {
        Click();
        // The variable is read directly, without asking the validator for a transfer, so the click
        // alone must have updated it.
        EXPECT_EQ(mbChecked, expected);
    }
    // Had the parent been told first, it would have recorded the old values: false, true, false.
    EXPECT_EQ(mCheckSeenByParent, (std::vector<bool>{true, false, true}));
}

TEST_F(ButtonsUiTest, LabelPressesAndDoubleClicksReachTheParent) {
    MoveTo(mpLabel, Middle(mpLabel));
    Click(wxMOUSE_BTN_RIGHT);
    DoubleClick(wxMOUSE_BTN_LEFT);
    // Right press, left press and double-click have to arrive with the label's id and object. The
    // number of left presses is left open, while the other two types are checked below to come
    // just once.
    for (wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK}) {
        const auto events = mpPanel->OfType(type);
        ASSERT_FALSE(events.empty()) << type;
        EXPECT_EQ(events[0].id, mpLabel->GetId());
        EXPECT_EQ(events[0].object, mpLabel);
    }
    EXPECT_EQ(mpPanel->OfType(wxEVT_LEFT_DCLICK).size(), 1u);
    EXPECT_EQ(mpPanel->OfType(wxEVT_RIGHT_DOWN).size(), 1u);
}

TEST_F(ButtonsUiTest, RightReleaseOnAListRowGoesToTheParentAsTheListsOwn) {
    wxRect row;
    // The row's place depends on the theme and the header height, so it is asked from the list
    // instead of being fixed.
    ASSERT_TRUE(mpList->GetItemRect(1, row));
    const wxPoint inRow(row.x + 10, row.y + row.height / 2);
    MoveTo(mpList, inRow);
    Click(wxMOUSE_BTN_RIGHT);
    const auto ups = mpPanel->OfType(wxEVT_RIGHT_UP);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].id, mpList->GetId());
    EXPECT_EQ(ups[0].object, mpList);
    // The position is in the list's own coordinates, as the parent would need to find the row
    // under it. One pixel of difference is allowed for the trip through screen coordinates.
    EXPECT_NEAR(ups[0].position.x, inRow.x, 1);
    EXPECT_NEAR(ups[0].position.y, inRow.y, 1);
}

// A key the list moves with goes to the list alone; any other key, and any
// key with a modifier held, to the parent alone.
TEST_F(ButtonsUiTest, ComboKeysGiveOneActionEach) {
    Focus(mpCombo);
    // Moves from index 1 to 2. One selection event and no key at the parent show that the list
    // alone acted on it.
    Key(WXK_DOWN);
    EXPECT_EQ(mpCombo->GetValueInt(), 2);
    EXPECT_EQ(mComboSelections, 1);
    EXPECT_TRUE(mpPanel->KeyDowns().empty());

    for (int key : {int('T'), int(WXK_F5), int(WXK_ESCAPE)}) {
        Focus(mpCombo);
        Key(key);
        const auto keys = mpPanel->KeyDowns();
        ASSERT_EQ(keys.size(), 1u) << key;
        EXPECT_EQ(keys[0].keyCode, key);
        // Here the id stays the combo's own, unlike the keys forwarded by buttons and check boxes.
        EXPECT_EQ(keys[0].id, mpCombo->GetId());
        EXPECT_EQ(mpCombo->GetValueInt(), 2) << key;
        EXPECT_EQ(wxWindow::FindFocus(), mpCombo);
    }

    Focus(mpCombo);
    // Without Shift, Up would move the value from 2 to 1. With it the list must stand still, and
    // the selection count stays at the 1 from the first step.
    Key(WXK_UP, wxMOD_SHIFT);
    EXPECT_EQ(mpCombo->GetValueInt(), 2);
    const auto keys = mpPanel->KeyDowns();
    ASSERT_FALSE(keys.empty());
    // The Shift press may be recorded first, so only the last entry is compared.
    EXPECT_EQ(keys.back().keyCode, WXK_UP);
    EXPECT_EQ(mComboSelections, 1);
}

// GTK's list has an arrow button of its own after its text; Tab goes past it
// in both directions.
TEST_F(ButtonsUiTest, TabOnTheComboMovesToTheNextControl) {
    struct Case {
        wxWindow* from;
        int modifiers;
        wxWindow* to;
    };
    // Shift+Tab on the combo goes to the check box, because the label created between them does
    // not take the focus. The third case comes back from the field and has to land on the combo
    // itself.
    for (const Case& c : {Case{mpCombo, wxMOD_NONE, mpField}, Case{mpCombo, wxMOD_SHIFT, mpCheck},
                          Case{mpField, wxMOD_SHIFT, mpCombo}}) {
        Focus(c.from);
        Key(WXK_TAB, c.modifiers);
        EXPECT_EQ(wxWindow::FindFocus(), c.to) << c.from->GetName() << " " << c.modifiers;
        // A Shift key-down may be recorded, so the check is that no entry is Tab and not that the
        // recorder is empty.
        for (const RecordedEvent& key : mpPanel->KeyDowns()) EXPECT_NE(key.keyCode, WXK_TAB);
    }
}

// Tab is the one key these controls do not forward: it moves through the form.
TEST_F(ButtonsUiTest, TabMovesOnFromButtonsAndCheckBoxes) {
    struct Case {
        wxWindow* from;
        int modifiers;
        wxWindow* to;
    };
    // Tab on the check box skips the label and reaches the combo. The last row expects Ctrl+Tab to
    // go back, from the bitmap button to the first button, just as Shift+Tab goes back in the row
    // before it.
    for (const Case& c : {Case{mpButton, wxMOD_NONE, mpBitmapButton},
                          Case{mpBitmapButton, wxMOD_NONE, mpCheck},
                          Case{mpCheck, wxMOD_NONE, mpCombo},
                          Case{mpCheck, wxMOD_SHIFT, mpBitmapButton},
                          Case{mpBitmapButton, wxMOD_CONTROL, mpButton}}) {
        Focus(c.from);
        Key(WXK_TAB, c.modifiers);
        EXPECT_EQ(wxWindow::FindFocus(), c.to) << c.from->GetName() << " " << c.modifiers;
        for (const RecordedEvent& key : mpPanel->KeyDowns()) EXPECT_NE(key.keyCode, WXK_TAB);
    }
    // Moving through the form must neither press a button nor toggle the box on the way.
    EXPECT_EQ(mButtonClicks, 0);
    EXPECT_FALSE(mpCheck->GetValue());
}

}  // namespace
