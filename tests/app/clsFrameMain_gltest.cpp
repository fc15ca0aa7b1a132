// The whole main window: what it holds after start, the status bar, the
// title, splitter fitting, the five view layouts, the extra window and the
// close box.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "anim/clsParamGUICtrl.h"
#include "anim/clsPlayCtrlGUI.h"
#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/clsBtmHalfPanel.h"
#include "app/clsCommandIds.h"
#include "app/clsGLExtraFrame.h"
#include "app/MsgBox.h"
#include "app/clsTopHalfPanel.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsThreadFileReader.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterPanelPain.h"
#include "gui/clsMultiInputPanel.h"
#include "gui/ScreenGrab.h"
#include "render/clsColorCurve.h"
#include "render/clsGLDrawData.h"
#include "view/clsGLCanvasCtrl.h"

namespace {

// Drives a real main window through the fixture and compares what a user would see, such as
// titles, pane texts, sash positions and screen pixels, with expected values. Painting and queued
// key events complete in the event loop, so tests that depend on them act, pump events through
// TestSupport and only then check. Some inputs are shared state written directly: the reader
// slots, the drawing stage and percentage, and the background colour. Field, PageTexts and
// ShownBackground turn window state into plain values, so one comparison covers a whole pane, tab
// row or view.
wxString Field(FrameMain_cls* frame, int i) { return frame->GetStatusBar()->GetStatusText(i); }

// Labels come back in tab order, so comparing the whole vector checks number, order and spelling
// of the pages at once.
std::vector<wxString> PageTexts(wxNotebook* book) {
    std::vector<wxString> texts;
    for (size_t i = 0; i < book->GetPageCount(); ++i) texts.push_back(book->GetPageText(i));
    return texts;
}

using MainWindow = MainWindowTest;

TEST_F(MainWindow, HoldsMenusStatusBarPanesAndNotebooks) {
    EXPECT_EQ(mpFrame->GetTitle(), "Kestrune 3 v 0.85");
    ASSERT_NE(mpFrame->GetMenuBar(), nullptr);
    EXPECT_EQ(mpFrame->GetMenuBar()->GetMenuCount(), 7u);
    ASSERT_NE(mpFrame->GetStatusBar(), nullptr);
    EXPECT_EQ(mpFrame->GetStatusBar()->GetFieldsCount(), 4);
    // The placeholders also show that no status update has run yet: UpdateStatusText blanks panes
    // 2 and 3 when nothing is being drawn or read.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Field(mpFrame, i), "field_" + std::to_string(i));

    ASSERT_TRUE(mpFrame->mpCSplitter->IsSplit());
    EXPECT_EQ(mpFrame->mpCSplitter->GetSplitMode(), wxSPLIT_HORIZONTAL);
    EXPECT_EQ(mpFrame->mpCSplitter->GetWindow1(), mpFrame->mpCTopHalfPanel);
    EXPECT_EQ(mpFrame->mpCSplitter->GetWindow2(), mpFrame->mpCBtmHalfPanel);
    // IsShownOnScreen is true only if all parents are shown too, so this covers the lower pane and
    // the frame as well.
    EXPECT_TRUE(mpFrame->GetPCTimeCtrl()->mpCPlayCtrlGUI->IsShownOnScreen());

    TopHalfPanel_cls* top = mpFrame->mpCTopHalfPanel;
    EXPECT_EQ(PageTexts(top->mpCNotebookAttrib),
              (std::vector<wxString>{"Attrib 0", "Attrib 1", "Attrib 2", "Attrib 3"}));
    EXPECT_EQ(PageTexts(top->mpCNotebookOption),
              (std::vector<wxString>{"Option", "Overlay", "Exposure", "Info"}));
    EXPECT_EQ(PageTexts(top->mpCNotebookFilter),
              (std::vector<wxString>{"Boolean", "Object", "World"}));

    // The views: 0 to 3 above, 4 in the extra window; view 0 is the active one.
    EXPECT_EQ(mpFrame->mpCActiveGLCanvas, mpFrame->GetPCGLCanvas(0));
    EXPECT_EQ(mpFrame->GetPCGLCanvasCtrl(4), mpFrame->mpCGLExtraFrame->mpCGLCanvasCtrl);
    for (int i = 1; i < 5; ++i)
        EXPECT_NE(mpFrame->GetPCGLCanvas(i), mpFrame->GetPCGLCanvas(0)) << i;
    // View 1 links to the other views of the upper half in index order; it leaves out itself and
    // view 4.
    EXPECT_EQ(mpFrame->GetPCGLCanvas(1)->mVpCOtherCanvas,
              (std::vector<MainGLCanvas_cls*>{mpFrame->GetPCGLCanvas(0), mpFrame->GetPCGLCanvas(2),
                                               mpFrame->GetPCGLCanvas(3)}));
    // A slot at 100 counts as idle and adds nothing to the status text.
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(GAThreadReaderPercentage[slot].load(), 100);
}

TEST_F(MainWindow, StatusTextShowsFileDrawingAndReading) {
    mpFrame->UpdateStatusText();
    EXPECT_EQ(Field(mpFrame, 1), "field_1") << "field 1 is never written";
    EXPECT_EQ(Field(mpFrame, 2), "");
    EXPECT_EQ(Field(mpFrame, 3), "");

    // Slots 0 and 2 are busy while 1 and 3 stay at 100. The expected text therefore shows that
    // finished slots are skipped, the rest follow in slot order, and each entry ends in a blank.
    GAThreadReaderIndex[0] = 12;
    GAThreadReaderPercentage[0] = 40;
    GAThreadReaderIndex[2] = 13;
    GAThreadReaderPercentage[2] = 5;
    // The stage picks the label and the percentage follows it: 1 gives "Shadow ", 2 gives "Drawing
    // LH", and a stage without a label, such as 7 below, leaves the bare number.
    GDrawingStage = 1;
    GDrawingPercentage = 37;
    mpFrame->UpdateStatusText();
    EXPECT_EQ(Field(mpFrame, 3), "12-Load40% 13-Load5% ");
    EXPECT_EQ(Field(mpFrame, 2), "Shadow 37%");
    GDrawingStage = 2;
    GDrawingPercentage = 3;
    mpFrame->UpdateStatusText();
    EXPECT_EQ(Field(mpFrame, 2), "Drawing LH3%");
    GDrawingStage = 7;
    mpFrame->UpdateStatusText();
    EXPECT_EQ(Field(mpFrame, 2), "3%");
    // At 100 percent the pane goes empty even though the stage is still 1, so the percentage alone
    // ends the display.
    GDrawingPercentage = 100;
    GDrawingStage = 1;
    for (int slot = 0; slot < 4; ++slot) GAThreadReaderPercentage[slot] = 100;
    mpFrame->UpdateStatusText();
    EXPECT_EQ(Field(mpFrame, 2), "");
    EXPECT_EQ(Field(mpFrame, 3), "");
    // The stage is a global that outlives this test, so it is put back by hand; the percentages
    // are already at 100.
    GDrawingStage = 0;

    // The data files themselves do not exist: their boxes are expected.
    ScopedMsgBoxAnswerer_cls answerer([](const MsgBoxRequest_cls&) { return wxID_OK; });
    const wxString shortName = "/data/snap0001.dat";
    mpMain->mpCPDataSeqCtrl->OpenDataFile(shortName, false);
    mpFrame->UpdateStatusText();
    EXPECT_EQ(Field(mpFrame, 0), shortName);
    // The folder part has 15 characters, so this path has 65. Pane 0 keeps the last 50 behind
    // "..", which here is exactly the file name.
    const wxString tail(50, 'x');
    mpMain->mpCPDataSeqCtrl->OpenDataFile("/a/long/folder/" + tail, false);
    mpFrame->UpdateStatusText();
    EXPECT_EQ(Field(mpFrame, 0), ".." + tail);
    // One character more makes 66. The cut is counted from the end and not from a folder boundary,
    // so the first x drops out and 49 of them remain before the y.
    const wxString longName = "/a/long/folder/" + tail + "y";
    mpMain->mpCPDataSeqCtrl->OpenDataFile(longName, false);
    mpFrame->UpdateStatusText();
    EXPECT_EQ(Field(mpFrame, 0), ".." + longName.Right(50));
}

TEST_F(MainWindow, TitleFollowsTheProjectPathOnlyOnceAProjectIsSet) {
    struct Case {
        const char* path;
        bool projectSet;
        const char* title;
    };
    // Order matters: the rows share one window, so each starts from the title the row before it
    // left. Only a set flag together with a path puts the path in the title; a set flag with an
    // empty path gives the plain title.
    const Case cases[] = {
        {"None", false, "Kestrune 3 v 0.85"},     // start-up and a configured path: unchanged
        {"/p/a.kvp", false, "Kestrune 3 v 0.85"},
        {"/p/a.kvp", true, "Kestrune3 - /p/a.kvp"},
        {"", true, "Kestrune 3 v 0.85"},
        {"/p/b.kvp", false, "Kestrune 3 v 0.85"},  // stays as it was
    };
    for (const Case& c : cases) {
        mpFrame->mCLastOpenedFileKVP.mStrItem = c.path;
        mpFrame->mbProjectFileSet = c.projectSet;
        mpFrame->UpdateTitle();
        EXPECT_EQ(mpFrame->GetTitle(), c.title) << c.path << " " << c.projectSet;
    }
}

TEST_F(MainWindow, SplitterFittingGivesTheLowerPaneItsHeight) {
    wxSplitterWindow* splitter = mpFrame->mpCSplitter;
    mpFrame->FitSplitterWindow(true);
    TestSupport::PumpEvents(50);
    // The lower pane's height is taken as client height minus sash position, so a client height of
    // 800 would put the sash at 650.
    EXPECT_EQ(splitter->GetClientSize().y - splitter->GetSashPosition(), 150);
    // A taller window grows only the lower pane.
    const int sash = splitter->GetSashPosition();
    mpFrame->SetSize(mpFrame->GetSize() + wxSize(0, 100));
    // The resize arrives through events. The lower part should grow from 150 to 250, so passing
    // 200 shows that the new size has reached the splitter before the sash is compared.
    TestSupport::PumpUntil([&] { return splitter->GetClientSize().y - sash > 200; });
    EXPECT_EQ(splitter->GetSashPosition(), sash);
    // Forcing brings it back to 150; a lower pane already tall enough stays.
    mpFrame->FitSplitterWindow(false);
    EXPECT_EQ(splitter->GetSashPosition(), sash);
    mpFrame->FitSplitterWindow(true);
    EXPECT_EQ(splitter->GetClientSize().y - splitter->GetSashPosition(), 150);
}

TEST_F(MainWindow, SashMoveReappliesTheTimelineSize) {
    ParamGUICtrl_cls* timeline = mpFrame->mpCBtmHalfPanel->mpCParamGUICtrl;
    timeline->ResizeTL();  // a re-layout waits for its scroll position
    ASSERT_NE(timeline->mPendingScrollPos, -1);
    // The event is made by hand and carries the splitter's id, so a handler bound to that id
    // matches it. ProcessEvent runs handlers before it returns, which is why the checks below need
    // no pumping.
    wxSplitterEvent event(wxEVT_SPLITTER_SASH_POS_CHANGED, mpFrame->mpCSplitter);
    event.SetId(mpFrame->mpCSplitter->GetId());
    mpFrame->mpCSplitter->GetEventHandler()->ProcessEvent(event);
    // -1 stands for no waiting scroll position, so the handler must have finished the layout that
    // ResizeTL left open.
    EXPECT_EQ(timeline->mPendingScrollPos, -1);
    // Each Freeze needs its Thaw; a timeline left frozen would stop repainting.
    EXPECT_FALSE(timeline->IsFrozen());
}

TEST_F(MainWindow, KeysInTheLowerPaneBecomeShortcutsOnce) {
    RecordMenuIds();
    // Events left over from start-up are run first and their ids dropped, so what is recorded
    // afterwards comes from the key alone.
    TestSupport::PumpEvents(30);
    mMenuIds.clear();
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'S';
    key.m_controlDown = true;
    mpFrame->mpCBtmHalfPanel->GetEventHandler()->ProcessEvent(key);
    EXPECT_TRUE(mMenuIds.empty()) << "the key is queued, not handled at once";
    TestSupport::PumpUntil([&] { return !mMenuIds.empty(); });
    // The wait above ends at the first id. This further time lets a second one arrive, and the
    // exact comparison below then fails if Ctrl+S was turned into its command twice.
    TestSupport::PumpEvents(50);
    EXPECT_EQ(mMenuIds, std::vector<int>{6001});
}

// The colour most pixels of a view show on screen: its background, whatever
// grid lines, symbols and texts are drawn over it.
wxColour ShownBackground(wxWindow* view) {
    const wxImage image = ScreenGrab::Client(view);
    // An invalid colour differs from the expected one, so a failed grab is reported by the
    // caller's comparison. The search below also needs at least one counted pixel, because its
    // result is dereferenced.
    if (!image.IsOk()) return wxColour();
    std::map<unsigned long, int> counts;
    // wxImage holds three bytes per pixel, red, green, blue, with no padding between rows, so one
    // pointer can walk the whole picture. Each pixel is packed into one key: (200, 30, 100)
    // becomes 0xC81E64.
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
        ++counts[(static_cast<unsigned long>(p[0]) << 16) | (p[1] << 8) | p[2]];
    // Pairs are compared by count and not by colour. On a tie the first one wins, which in an
    // ordered map is the smallest key.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return wxColour(most->first >> 16, (most->first >> 8) & 0xff, most->first & 0xff);
}

TEST_F(MainWindow, EachLayoutShowsItsViewsClearedToTheBackgroundColour) {
    TopHalfPanel_cls* top = mpFrame->mpCTopHalfPanel;
    // The background curve is a static member shared by the views, so this one write changes the
    // colour for all of them.
    float* background = MainGLCanvas_cls::mspCClrCurveBG->mCConstantColor.mValue;
    // Dividing byte values by 255 gives floats that convert back to the same bytes, so the grabbed
    // colour can be compared exactly.
    const float rgb[3] = {200 / 255.0f, 30 / 255.0f, 100 / 255.0f};
    for (int i = 0; i < 3; ++i) background[i] = rgb[i];
    const wxColour expected(200, 30, 100);
    struct Layout {
        unsigned type;
        std::vector<int> shown;
    };
    // Types 1 and 2 both show views 0 and 1. Type 0 comes again at the end to check that views 1
    // to 3 are hidden once more after a four-view layout.
    const std::vector<Layout> layouts = {
        {0, {0}}, {1, {0, 1}}, {2, {0, 1}}, {3, {0, 1, 2, 3}}, {4, {0, 1, 2, 3}}, {0, {0}},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE("layout " + std::to_string(l.type));
        top->SplitPanel(l.type);
        // Marking the views as not drawn makes the wait below end only after a fresh paint.
        // Without it, pictures in the old colour or from the previous layout could satisfy the
        // check.
        top->ClearStatusGLPanels();
        ASSERT_TRUE(TestSupport::PumpUntil(
            [&] {
                TimeCtrl_cls* t = mpFrame->GetPCTimeCtrl();
                return top->CheckGLRefresh(t->mFrame, t->mInterpStep);
            }));
        // CheckGLRefresh tells that the views have drawn, but the grab reads the screen, so the
        // picture gets some time to arrive there.
        TestSupport::PumpEvents(100);
        for (int i = 0; i < 4; ++i) {
            MainGLCanvas_cls* view = mpFrame->GetPCGLCanvas(i);
            const bool shown = std::find(l.shown.begin(), l.shown.end(), i) != l.shown.end();
            EXPECT_EQ(view->IsShownOnScreen(), shown) << "view " << i;
            // Pixels are read only from shown views, since a hidden one has no picture on screen
            // to grab.
            if (shown) EXPECT_EQ(ShownBackground(view), expected) << "view " << i;
        }
    }
    // Arrangement of the two four-view layouts.
    top->SplitPanel(4);
    // A vertical split puts its panes side by side, so type 4 makes two columns with views 0 and 1
    // stacked in one. Type 3 below turns both directions round and makes two rows.
    EXPECT_EQ(top->mpCSplitterOuter->GetSplitMode(), wxSPLIT_VERTICAL);
    EXPECT_EQ(top->mpCSplitter01->GetSplitMode(), wxSPLIT_HORIZONTAL);
    top->SplitPanel(3);
    EXPECT_EQ(top->mpCSplitterOuter->GetSplitMode(), wxSPLIT_HORIZONTAL);
    EXPECT_EQ(top->mpCSplitter01->GetSplitMode(), wxSPLIT_VERTICAL);
    // A type above 4 is stored and changes nothing.
    top->SplitPanel(9);
    EXPECT_EQ(top->mCPreviewPanelType.mValue, 9u);
    // The outer splitter is still split from layout 3, so the unknown type did not fall back to a
    // single view.
    EXPECT_TRUE(top->mpCSplitterOuter->IsSplit());
}

TEST_F(MainWindow, ScreenshotOfTheStartedWindow) {
    mpFrame->mpCTopHalfPanel->SplitPanel(3);
    TestSupport::PumpEvents(300);
    const wxImage shot = ScreenGrab::Client(mpFrame);
    ASSERT_TRUE(shot.IsOk());
    // Kept with the build for people to look at.
    const wxString file = wxString(KESTRUNE_TEST_OUTPUT_DIR) + "/main_window.png";
    // SaveFile works only if a PNG handler has been registered with wxImage beforehand.
    ASSERT_TRUE(shot.SaveFile(file, wxBITMAP_TYPE_PNG));
    // Not one flat colour: menus, views, notebooks and status bar are drawn.
    std::set<unsigned long> colours;
    // Every seventh pixel in both directions is enough for counting colours and reads only about
    // one in 49.
    for (int y = 0; y < shot.GetHeight(); y += 7)
        for (int x = 0; x < shot.GetWidth(); x += 7)
            colours.insert((shot.GetRed(x, y) << 16) | (shot.GetGreen(x, y) << 8) | shot.GetBlue(x, y));
    EXPECT_GT(colours.size(), 8u);
}

TEST_F(MainWindow, StaleViewsAreAskedToRepaint) {
    TopHalfPanel_cls* top = mpFrame->mpCTopHalfPanel;
    TimeCtrl_cls* time = mpFrame->GetPCTimeCtrl();
    // Only view 0 is shown after start; the hidden views count as drawn.
    EXPECT_TRUE(top->CheckGLRefresh(time->mFrame, time->mInterpStep));
    top->ClearStatusGLPanels();
    // No events run between the clearing and this call, so no paint can come in between and the
    // answer has to be false.
    EXPECT_FALSE(top->CheckGLRefresh(time->mFrame, time->mInterpStep));
    EXPECT_TRUE(TestSupport::PumpUntil(
        [&] { return top->CheckGLRefresh(time->mFrame, time->mInterpStep); }));
    // -1 means that no frame has been drawn. The check above came true all the same, so hidden
    // views do not hold up the refresh.
    EXPECT_EQ(mpFrame->GetPCGLCanvas(1)->mDrawnFrameIndex, -1) << "a hidden view is not painted";
}

TEST_F(MainWindow, FilterNotebookFitsTheRoomLeft) {
    TopHalfPanel_cls* top = mpFrame->mpCTopHalfPanel;
    top->RecalcSize();
    // The filter notebook is expected to take its width from the option notebook.
    const int w = top->mpCNotebookOption->GetSize().x;
    // Empty panes: M = 0, but never below what the toolkit can lay out (the
    // tabs and a page's scroll bar).
    EXPECT_EQ(top->mpCNotebookFilter->GetMinSize(),
              wxSize(w, std::max(60, top->mFilterBookMinHeight)));
    // A pane taller than the room: the notebook takes the room and scrolls.
    wxWindow* tall = new wxWindow(top->mpCFilterPanelPain[1], wxID_ANY, wxDefaultPosition,
                                  wxSize(100, 3000));
    // The window is a child of pane 1, which deletes it, and through the sizer its 3000 pixels
    // count towards the height the pane asks for.
    top->mpCFilterPanelPain[1]->GetSizer()->Add(tall);
    top->RecalcSize();
    // With a panel height of 900 and upper notebooks of 250 and 200, the room is 390 and the
    // expected minimum 450. If the upper notebooks use up the height, the room stops at 0 and the
    // larger of 60 and the toolkit's minimum remains.
    const int room = std::max(0, top->GetSize().y - top->mpCNotebookAttrib->GetSize().y -
                                     top->mpCNotebookOption->GetSize().y - 60);
    EXPECT_EQ(top->mpCNotebookFilter->GetMinSize().y, std::max(top->mFilterBookMinHeight, room + 60));
    int unitsX = 0, unitsY = 0;
    // Pane 2 is asked although the tall window sits in pane 1: the panes share one virtual height,
    // set by the tallest. The result is in pixels despite the variable names.
    top->mpCFilterPanelPain[2]->GetVirtualSize(&unitsX, &unitsY);
    // The height is rounded down to a multiple of 5; 3000 + 20 = 3020 already is one.
    EXPECT_EQ(unitsY, (3000 + 20) / 5 * 5);
}

// Filter panels added below the pane's edge are reached by scrolling the
// pane, not only by folding the others.
TEST_F(MainWindow, AFilterPaneTallerThanItsPageScrollsToItsLastPanel) {
    TopHalfPanel_cls* top = mpFrame->mpCTopHalfPanel;
    FilterCtrl_cls* list = mpMain->mpCFilterCtrl[1];
    FilterPanelPain_cls* pane = top->mpCFilterPanelPain[1];
    // The menu command below names no list, so the page in front decides where a filter goes. Page
    // 1 belongs to mpCFilterCtrl[1], whose count is checked afterwards.
    top->mpCNotebookFilter->SetSelection(1);
    // Added as the Filter menu adds them.
    for (int i = 0; i < 8; ++i) {
        wxCommandEvent add(wxEVT_MENU, ID_FILTER_ADD_TEXT);
        mpFrame->GetEventHandler()->ProcessEvent(add);
        TestSupport::PumpEvents(20);
    }
    TestSupport::PumpEvents(200);
    // The exact count also shows that the list was empty before the eight commands.
    ASSERT_EQ(list->GetFilterCount(), 8);
    FilterBase_cls* last = list->GetIterN(list->GetFilterCount() - 1);
    ASSERT_NE(last, nullptr);
    ASSERT_NE(last->mpCFilterGUI, nullptr);
    wxWindow* panel = last->mpCFilterGUI->mpCMInputPanel;
    ASSERT_NE(panel, nullptr);
    const int client = pane->GetClientSize().y;
    ASSERT_GT(client, 0);
    // This is a precondition: if the last panel already fitted, the scrolling checks below would
    // prove nothing.
    ASSERT_GT(panel->GetPosition().y + panel->GetSize().y, client) << "the panels fit: nothing to scroll";
    // Range and thumb are both in scroll units; a range larger than the thumb means there is more
    // content than the page shows.
    EXPECT_GT(pane->GetScrollRange(wxVERTICAL), pane->GetScrollThumb(wxVERTICAL));

    // Scrolled to the end, the last panel lies inside the page.
    pane->Scroll(0, pane->GetScrollRange(wxVERTICAL));
    TestSupport::PumpEvents(50);
    EXPECT_GT(pane->GetViewStart().y, 0);
    // Child positions move with the scrolling, so the bottom edge has to be worked out again here.
    const int bottom = panel->GetPosition().y + panel->GetSize().y;
    EXPECT_LE(bottom, client + 5) << "the last panel stays below the edge";
    // A bottom edge at 0 or less would mean that the panel had been scrolled out over the top.
    EXPECT_GT(bottom, 0);

    // The wheel turned over a text field of a panel scrolls the pane as over
    // its free area; turned back, it returns to the top.
    pane->Scroll(0, 0);
    wxWindow* field = nullptr;
    // The loop keeps the last text field it finds; which one does not matter, as long as it is a
    // child control and not the pane itself.
    for (wxWindow* child : list->GetIterN(0)->mpCFilterGUI->mpCMInputPanel->GetChildren())
        if (dynamic_cast<wxTextCtrl*>(child) != nullptr) field = child;
    ASSERT_NE(field, nullptr);
    auto turn = [&](int rotation) {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.SetEventObject(field);
        wheel.SetId(field->GetId());
        wheel.m_wheelRotation = rotation;
        // One notch is 120, so turn(-120) is one notch down and turn(240) two notches up. That is
        // more than is needed to get back, so the pane must also stop at 0.
        wheel.m_wheelDelta = 120;
        wheel.m_linesPerAction = 3;
        wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        field->GetEventHandler()->ProcessEvent(wheel);
        TestSupport::PumpEvents(20);
    };
    turn(-120);
    EXPECT_GT(pane->GetViewStart().y, 0) << "the wheel over a panel does not scroll the pane";
    turn(240);
    EXPECT_EQ(pane->GetViewStart().y, 0);
    list->ClearFilters();
}

TEST_F(MainWindow, ExtraWindowShowsTogglesFullScreenAndHides) {
    GLExtraFrame_cls* extra = mpFrame->mpCGLExtraFrame;
    EXPECT_EQ(extra->GetTitle(), "Extra");
    extra->FullScreenMode();  // hidden: nothing
    EXPECT_FALSE(extra->IsFullScreen());
    extra->Show();
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return extra->IsShownOnScreen(); }));
    MainGLCanvas_cls* view4 = mpFrame->GetPCGLCanvas(4);
    // The drawn frame index leaves its negative start value only through a paint, so this shows
    // that view 4 draws once its window is up.
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return view4->mDrawnFrameIndex >= 0; }));
    extra->FullScreenMode();
    TestSupport::PumpEvents(100);
    EXPECT_TRUE(extra->IsFullScreen());
    EXPECT_FALSE(extra->mpCGLCanvasCtrl->mpCBarPanel->IsShown());
    extra->FullScreenMode();
    TestSupport::PumpEvents(100);
    EXPECT_FALSE(extra->IsFullScreen());
    EXPECT_TRUE(extra->mpCGLCanvasCtrl->mpCBarPanel->IsShown());
    extra->FullScreenModeOff();  // not full screen: nothing changes
    EXPECT_FALSE(extra->IsFullScreen());
    // The close box hides; the same window comes back.
    extra->Close();
    TestSupport::PumpEvents(50);
    EXPECT_FALSE(extra->IsShown());
    EXPECT_EQ(mpFrame->mpCGLExtraFrame, extra);
    extra->Show();
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return extra->IsShownOnScreen(); }));
}

TEST_F(MainWindow, CloseBoxEndsTheWindowWithoutWritingSettings) {
    const wxString config = mpMain->mStrExeDir + "/Kestrune3Configure.txt";
    // The file may already be there before the test, so its presence is compared before and after
    // instead of being expected to be missing.
    const bool existed = wxFileExists(config);
    mpFrame->Close();
    // Close only schedules the deletion of a top-level window, which happens in the event loop.
    // The weak reference turns null at that point, and mpFrame must not be used from here on.
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return !mWeakFrame; }));
    EXPECT_TRUE(GbQuitApplication.load()) << "no read may start while the window goes";
    // The global pointer has to be cleared along with the window, or code that loads it later
    // would reach a deleted frame.
    EXPECT_EQ(GpCMainFrameCLS.load(), nullptr);
    EXPECT_EQ(wxFileExists(config), existed);
}

}  // namespace
