// The panel around a view: its lists, check box and toggles show and edit
// the view's settings, and a narrow panel sheds bar controls in order.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <wx/combobox.h>

#include "gui/clsBitmapPanel.h"
#include "gui/clsButtonEX.h"
#include "view/ViewTestSupport.h"

using ViewTest::Host;
using ViewTest::MainWindow;

namespace {

// Keeps the list order, so comparing the result checks the positions as well as the texts.
std::vector<wxString> ChoicesOf(wxComboBox* combo) {
    std::vector<wxString> choices;
    for (unsigned i = 0; i < combo->GetCount(); ++i) choices.push_back(combo->GetString(i));
    return choices;
}

void Choose(wxComboBox* combo, const wxString& text) {
    // Selecting from code sends no event, so one is built below. The selection comes first, so a
    // handler that asks the control and one that reads the event see the same choice. The search
    // is case-sensitive.
    combo->SetSelection(combo->FindString(text, true));
    wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
    event.SetEventObject(combo);
    event.SetString(text);
    combo->GetEventHandler()->ProcessEvent(event);
}

// A completed click on a toggle, as the toggle itself reports it.
void Click(BitmapPanel_cls* toggle) {
    // The double-click type serves as the signal here. Mouse events do not climb to parent
    // windows, so it is handed straight to the toggle's own handler.
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetEventObject(toggle);
    toggle->GetEventHandler()->ProcessEvent(click);
    // Lets the events that the click causes run before the caller looks at the setting and the
    // status.
    TestSupport::PumpEvents(20);
}

class ViewPanel : public ::testing::Test {
protected:
    // A member, so it is destroyed after the test body's local variables: the Host with its panels
    // goes first and the main window they were given outlives them.
    MainWindow mMain;
};

}  // namespace

TEST_F(ViewPanel, TheExtraViewAlsoOffersACopyOfViewZero) {
    const std::vector<wxString> eight = {"Free",          "From -X to +X", "From +X to -X",
                                         "From -Y to +Y", "From +Y to -Y", "From -Z to +Z",
                                         "From +Z to -Z", "Cam0"};
    std::vector<wxString> nine = eight;
    nine.push_back("Copy of View 0");
    Host host;
    // Indices 0 to 3 get eight entries; only index 4 gets the ninth. The geometry list is the same
    // for all five.
    for (unsigned index = 0; index < 5; ++index) {
        GLCanvasCtrl_cls* panel = host.Add(mMain.Get(), index, 0);
        EXPECT_EQ(ChoicesOf(panel->mpCComboView), index == 4 ? nine : eight) << index;
        EXPECT_EQ(ChoicesOf(panel->mpCComboGeometry),
                  (std::vector<wxString>{"Perspective", "Orthographic", "Fisheye", "Panoramic"}));
    }
}

TEST_F(ViewPanel, ListsShowTheViewsModeAndGeometry) {
    struct Case {
        int mode;
        const char* view;
        const char* geometry;
    };
    // The mode number is the position in the view list, so 6 is the seventh entry, "From +Z to
    // -Z". Mode 0 starts in perspective, while the three axis views tried here start orthographic.
    const Case cases[] = {{0, "Free", "Perspective"},
                          {6, "From +Z to -Z", "Orthographic"},
                          {1, "From -X to +X", "Orthographic"},
                          {3, "From -Y to +Y", "Orthographic"}};
    Host host;
    for (const Case& c : cases) {
        GLCanvasCtrl_cls* panel = host.Add(mMain.Get(), 0, c.mode);
        EXPECT_EQ(panel->mpCComboView->GetValue(), c.view);
        EXPECT_EQ(panel->mpCComboGeometry->GetValue(), c.geometry);
        EXPECT_EQ(panel->GetDisplayMode(), c.mode);
    }
}

TEST_F(ViewPanel, UpdateWindowShowsSettingsChangedElsewhere) {
    Host host;
    GLCanvasCtrl_cls* panel = host.Add(mMain.Get(), 4, 0);
    // The prefix carries the panel's index, so these lines suit panel 4. Mode 8 is the ninth view
    // entry, which only this panel has, and geometry 3 is the fourth, "Panoramic".
    for (const char* line : {"Panel4DisplayMode=8", "Panel4GLGeometry=3", "Panel4PivotMode=1"})
        ASSERT_TRUE(panel->ReadStrLine(line));
    panel->UpdateWindow();
    EXPECT_EQ(panel->mpCComboView->GetValue(), "Copy of View 0");
    EXPECT_EQ(panel->mpCComboGeometry->GetValue(), "Panoramic");
    EXPECT_TRUE(panel->mpCCheckPivot->GetValue());

    // Values no list holds leave the texts as they are.
    for (const char* line : {"Panel4DisplayMode=42", "Panel4GLGeometry=-3"}) panel->ReadStrLine(line);
    // 42 and -3 lie outside the nine and four entries. Whether ReadStrLine accepts them is left
    // open; what counts is that the lists keep their last valid texts.
    panel->UpdateWindow();
    EXPECT_EQ(panel->mpCComboView->GetValue(), "Copy of View 0");
    EXPECT_EQ(panel->mpCComboGeometry->GetValue(), "Panoramic");
}

TEST_F(ViewPanel, ChoosingAPointOfViewKeepsTheGeometryTheListShows) {
    struct Case {
        const char* geometryShown;
        const char* view;
        int mode;
        int geometry;
        bool linked;
    };
    // The geometry number is the position of the shown text, so "Orthographic" gives 1 and
    // "Fisheye" gives 2. "Cam0" is the exception: the list shows orthographic, yet the view ends
    // up with 0, perspective.
    const Case cases[] = {
        {"Orthographic", "From +Y to -Y", 4, 1, false},
        {"Perspective", "From +Y to -Y", 4, 0, false},
        {"Fisheye", "Free", 0, 2, false},
        // Without a controller there is no camera path to link to.
        {"Orthographic", "Cam0", 7, 0, false},
    };
    Host host;
    GLCanvasCtrl_cls* other = host.Add(mMain.Get(), 1, 6);
    for (const Case& c : cases) {
        GLCanvasCtrl_cls* panel = host.Add(mMain.Get(), 0, 0);
        MainGLCanvas_cls* view = panel->mpCGLCanvas;
        // Makes the other view active first, so the last check of the loop proves that choosing
        // from this panel's list moves the active view.
        other->mpCGLCanvas->SetThisToBeActiveGL();
        // Sends no event, so only the shown text changes and the view has not been told. The
        // geometry expected below can then only come from reading the list when the point of view
        // is chosen.
        panel->mpCComboGeometry->SetSelection(panel->mpCComboGeometry->FindString(c.geometryShown));
        Choose(panel->mpCComboView, c.view);
        EXPECT_EQ(view->DisplayMode.mValue, c.mode) << c.view << " / " << c.geometryShown;
        EXPECT_EQ(view->GLGeometry.mValue, c.geometry) << c.view << " / " << c.geometryShown;
        EXPECT_EQ(view->IsLinked(), c.linked) << c.view;
        EXPECT_EQ(mMain.Get()->mpCActiveGLCanvas, view);
    }
}

TEST_F(ViewPanel, TogglesSwitchTheirSettingOffAndOnAgain) {
    Host host;
    GLCanvasCtrl_cls* panel = host.Add(mMain.Get(), 0, 0);
    MainGLCanvas_cls* view = panel->mpCGLCanvas;
    ASSERT_TRUE(host.Show());
    // Pairs each toggle with the address of the value it controls, so a toggle wired to the wrong
    // setting fails on its own row.
    struct Case {
        BitmapPanel_cls* toggle;
        bool* setting;
    };
    const Case cases[] = {{panel->mpCToggleMessage, &view->ShowMessage.mValue},
                          {panel->mpCToggleData, &view->ShowData.mValue},
                          {panel->mpCToggleItem, &view->ShowItems.mValue},
                          {panel->mpCToggleGrid, &view->ShowGrid.mValue},
                          {panel->mpCToggleNavigator, &view->ShowNavigator.mValue}};
    for (const Case& c : cases) {
        ASSERT_TRUE(*c.setting);
        // The status runs opposite to the setting: 0 while it is on, 1 while it is off.
        EXPECT_EQ(c.toggle->GetStatus(), 0u);
        Click(c.toggle);
        EXPECT_FALSE(*c.setting);
        EXPECT_EQ(c.toggle->GetStatus(), 1u);
        Click(c.toggle);
        EXPECT_TRUE(*c.setting);
        EXPECT_EQ(c.toggle->GetStatus(), 0u);
    }
    // Changed elsewhere, shown again on request.
    view->ShowGrid.mValue = false;
    view->GLGeometry.mValue = 1;
    // One call refreshes both the toggles and the view's projection flag from the settings.
    panel->UpdateToggleButtonsAndParams();
    EXPECT_EQ(panel->mpCToggleGrid->GetStatus(), 1u);
    EXPECT_FALSE(view->mCPerspective.mbPerspective);
    view->GLGeometry.mValue = 2;
    panel->UpdateToggleButtonsAndParams();
    // Fisheye counts as perspective for this flag; only the orthographic value 1 switched it off
    // above.
    EXPECT_TRUE(view->mCPerspective.mbPerspective);
}

TEST_F(ViewPanel, ThePivotCheckBoxWritesPivotMode) {
    Host host;
    GLCanvasCtrl_cls* panel = host.Add(mMain.Get(), 0, 0);
    ASSERT_TRUE(host.Show());
    panel->mpCCheckPivot->SetValue(true);
    // SetValue changes the box silently, so the click event is built by hand. Its integer carries
    // the new state, and a handler using IsChecked would read false without it.
    wxCommandEvent click(wxEVT_CHECKBOX, panel->mpCCheckPivot->GetId());
    click.SetEventObject(panel->mpCCheckPivot);
    click.SetInt(1);
    panel->mpCCheckPivot->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(panel->mpCGLCanvas->PivotMode.mValue);
}

TEST_F(ViewPanel, ANarrowPanelShedsBarControlsInOrder) {
    Host host(1400, 300);
    GLCanvasCtrl_cls* panel = host.Add(mMain.Get(), 0, 0);
    ASSERT_TRUE(host.Show());
    // The front of this order is hidden first and the back last: the pivot box goes before
    // anything else and the view list stays longest.
    const std::vector<wxWindow*>& order = panel->mVpWAutoHide;
    ASSERT_EQ(order.size(), 8u);
    EXPECT_EQ(order.front(), static_cast<wxWindow*>(panel->mpCCheckPivot));
    EXPECT_EQ(order.back(), static_cast<wxWindow*>(panel->mpCComboView));

    int previousHidden = 0;
    for (int width : {1400, 700, 450, 350, 250, 180, 100, 40, 8}) {
        host.Frame()->SetSize(width, 300);
        // Size events are handled in the event loop, so the visibility is only worth reading after
        // pumping.
        TestSupport::PumpEvents(30);
        // The hidden ones are always the first ones of the order.
        size_t hidden = 0;
        while (hidden < order.size() && !order[hidden]->IsShown()) ++hidden;
        // Counting stopped at the first shown control, so each one after it must be shown too. A
        // gap, such as the third hidden while the second is shown, fails here.
        for (size_t i = hidden; i < order.size(); ++i)
            EXPECT_TRUE(order[i]->IsShown()) << "width " << width << ", control " << i;
        // The widths only shrink, so a control that has gone must not return at a smaller width.
        EXPECT_GE(static_cast<int>(hidden), previousHidden) << "width " << width;
        previousHidden = static_cast<int>(hidden);
        // Only the two ends are fixed, at none and all eight hidden. The counts in between depend
        // on the font and theme.
        if (width == 1400) EXPECT_EQ(hidden, 0u);
        if (width == 8) EXPECT_EQ(hidden, order.size());
    }
    // Back to full width in one jump from 8: every control has to return, not just the last one
    // hidden.
    host.Frame()->SetSize(1400, 300);
    TestSupport::PumpEvents(30);
    for (wxWindow* window : order) EXPECT_TRUE(window->IsShown());
}

// A resize shows the bar controls again that fit, also after the bar was
// hidden; only ShowPanel sets the shown flag again.
TEST_F(ViewPanel, AResizeShowsTheHiddenBarControlsThatFit) {
    Host host;
    GLCanvasCtrl_cls* panel = host.Add(mMain.Get(), 0, 0);
    ASSERT_TRUE(host.Show());
    wxCommandEvent hide(wxEVT_MENU);
    // Called directly instead of through the menu; the event is there only to fill the parameter.
    panel->OnMenuHide(hide);
    EXPECT_FALSE(panel->IsPanelShown());
    for (wxWindow* window : panel->mVpWAutoHide) EXPECT_FALSE(window->IsShown());
    host.Frame()->SetSize(1000, 320);
    TestSupport::PumpEvents(30);
    for (wxWindow* window : panel->mVpWAutoHide) EXPECT_TRUE(window->IsShown());
    // The controls and the flag disagree at this point: all are visible while IsPanelShown still
    // says false. Code that wants to know what is on screen must not rely on the flag alone.
    EXPECT_FALSE(panel->IsPanelShown());
    // Hides the controls again, since the resize brought them back and ShowPanel would otherwise
    // have nothing to prove.
    panel->OnMenuHide(hide);
    panel->ShowPanel();
    EXPECT_TRUE(panel->IsPanelShown());
    for (wxWindow* window : panel->mVpWAutoHide) EXPECT_TRUE(window->IsShown());
}

// A paint of the bar alone leaves the view alone (GTK 3 paints the bar at
// every hover highlight of one of its controls); the view still draws anew
// by itself whenever its size changes: the bar hidden or shown again, the
// panel resized.
TEST_F(ViewPanel, APaintOfTheBarLeavesTheViewWhichRedrawsWhenItsSizeChanges) {
    Host host;
    GLCanvasCtrl_cls* panel = host.Add(mMain.Get(), 0, 0);
    ASSERT_TRUE(host.Show());
    MainGLCanvas_cls* view = panel->mpCGLCanvas;
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return view->mPaintCount > 0; }));
    // Lets late paints from the first showing arrive before the count is taken, or they would look
    // like a reaction to the bar.
    TestSupport::PumpEvents(100);
    int panelPaints = 0;
    panel->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++panelPaints;
        // Without Skip this counter would swallow the event and the panel's own paint handling
        // would not run.
        event.Skip();
    });
    const int before = view->mPaintCount;
    const wxRect bar = panel->mpCBarPanel->GetRect();
    // A precondition: if the two areas overlapped, refreshing the bar could rightly repaint the
    // view as well.
    ASSERT_FALSE(bar.Intersects(view->GetRect()));
    panel->RefreshRect(bar, false);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return panelPaints > 0; }));
    // The panel's paint has already been seen. The extra wait gives an unwanted paint of the view
    // time to show up, since its absence cannot be awaited directly.
    TestSupport::PumpEvents(300);
    EXPECT_EQ(view->mPaintCount, before);

    wxCommandEvent hide(wxEVT_MENU);
    // The order matters, because each step starts from the layout the previous one left: the bar
    // can only be shown again after it was hidden.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"bar hidden", [&] { panel->OnMenuHide(hide); }},
        {"bar shown", [&] { panel->ShowPanel(); }},
        {"panel resized", [&] { host.Frame()->SetSize(700, 260); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.first);
        // Size and count are taken before the change, so the checks below link the new paint to a
        // new size.
        const wxSize size = view->GetSize();
        const int painted = view->mPaintCount;
        change.second();
        EXPECT_TRUE(TestSupport::PumpUntil([&] { return view->mPaintCount > painted; }));
        EXPECT_NE(view->GetSize(), size);
        // Drains the remaining paints of this step, so they are not counted for the next one.
        TestSupport::PumpEvents(100);
    }
}

TEST_F(ViewPanel, StereoIsAskedForOnlyWithQuadBufferPreferred) {
    Preference_cls* preference = mMain.Get()->mpCPreference;
    EXPECT_FALSE(GLCanvasCtrl_cls::IsQuadBufferWanted(nullptr));
    // The value works as a list position, not as a yes or no: 1 means no quad buffer and 0 asks
    // for it. Without preferences the answer is no.
    preference->mCUseQuadBuffer.mValue = 1;
    EXPECT_FALSE(GLCanvasCtrl_cls::IsQuadBufferWanted(preference));
    preference->mCUseQuadBuffer.mValue = 0;
    EXPECT_TRUE(GLCanvasCtrl_cls::IsQuadBufferWanted(preference));

    // This display offers no stereo visual: the view falls back to mono and
    // still draws.
    Host host;
    GLCanvasCtrl_cls* panel = host.Add(mMain.Get(), 0, 0, nullptr, true);
    EXPECT_TRUE(panel->IsStereoRequested());
    bool granted = true;
    // Reports through its second argument whether the stereo request could be met. The panel is
    // compared with that answer rather than with a fixed value, so the check also holds on a
    // display that has a stereo visual.
    GLCanvasCtrl_cls::MakeGLAttributes(true, &granted);
    EXPECT_EQ(panel->IsStereoVisual(), granted);
    ASSERT_TRUE(host.Show());
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return panel->mpCGLCanvas->mPaintCount > 0; }));
}
