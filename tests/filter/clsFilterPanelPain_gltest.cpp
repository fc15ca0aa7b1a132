// The filter panes in the main window: a filter added from the Filter menu
// shows its list's page with its panel in view, and after adding or after
// opening a project every panel of every pane can be scrolled to, each at
// its full height, one below the other inside the pane's virtual size.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <wx/filefn.h>
#include <wx/notebook.h>

#include "app/MainWindowTestSupport.h"
#include "app/clsCommandIds.h"
#include "app/clsTopHalfPanel.h"
#include "data/DataTestSupport.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterPanelPain.h"
#include "gui/clsMultiInputPanel.h"

namespace {

class FilterPanes : public MainWindowTest {
protected:
    void SetUp() override { Start(); }
    // The main window at the size the program starts with on a 1280 x 1024
    // screen, which leaves the filter pages about 200 pixels.
    void Start() {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        mpFrame->SetSize(0, 0, 1280, 960);
        TestSupport::PumpEvents(100);
        mpFrame->FitSplitterWindow(true);
        Menu(ID_FILTER_RESIZE);
        mpTop = mpFrame->mpCTopHalfPanel;
    }

    void Menu(int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        mpFrame->ProcessWindowEvent(command);
        TestSupport::PumpEvents(100);
    }
    FilterCtrl_cls* List(int i) const { return mpMain->mpCFilterCtrl[i]; }
    FilterPanelPain_cls* Pane(int i) const { return mpTop->mpCFilterPanelPain[i]; }
    static wxWindow* Panel(FilterBase_cls* filter) { return filter->mpCFilterGUI->mpCMInputPanel; }
    static int ViewTop(FilterPanelPain_cls* pane) {
        int ppuX = 0, ppuY = 0;
        pane->GetScrollPixelsPerUnit(&ppuX, &ppuY);
        return pane->GetViewStart().y * ppuY;
    }

    // Every panel of the list's shown pane at its full height, one below the
    // other from the top of the pane's virtual size and inside it; the pane
    // inside the window; the first and the last panel in view when the pane
    // is scrolled to its ends. The pane's scroll position is kept.
    void ExpectEveryPanelInReach(int list) {
        SCOPED_TRACE(::testing::Message() << "list " << list);
        FilterPanelPain_cls* pane = Pane(list);
        ASSERT_EQ(mpTop->mpCNotebookFilter->GetSelection(), list);
        ASSERT_TRUE(pane->IsShownOnScreen());
        const wxRect page = pane->GetScreenRect();
        const wxRect window = mpTop->GetScreenRect();
        EXPECT_LE(page.GetBottom(), window.GetBottom()) << "the pane's lower part is cut off";
        const int client = pane->GetClientSize().y;
        ASSERT_GT(client, 50);
        const int viewTop = ViewTop(pane);
        const int virtualHeight = pane->GetVirtualSize().y;
        int expectedTop = 0;
        for (FilterBase_cls* filter : List(list)->mListpCFilter) {
            SCOPED_TRACE(filter->GetPCData()->GetName());
            wxWindow* panel = Panel(filter);
            ASSERT_TRUE(panel->IsShown());
            const int top = panel->GetPosition().y + viewTop;
            EXPECT_EQ(top, expectedTop);
            EXPECT_EQ(panel->GetSize().y, panel->GetBestSize().y) << "squeezed";
            EXPECT_LE(top + panel->GetSize().y, virtualHeight);
            expectedTop = top + panel->GetSize().y;
        }
        if (List(list)->GetFilterCount() == 0) return;
        wxWindow* first = Panel(List(list)->mListpCFilter.front());
        wxWindow* last = Panel(List(list)->mListpCFilter.back());
        // Scrolled until the last panel's bottom meets the pane's: the
        // pane scrolls that far (all three scroll as far as the longest).
        int ppuX = 0, ppuY = 0;
        pane->GetScrollPixelsPerUnit(&ppuX, &ppuY);
        const wxPoint start = pane->GetViewStart();
        const int lastBottom = last->GetPosition().y + viewTop + last->GetSize().y;
        pane->Scroll(0, std::max(0, (lastBottom - client + ppuY - 1) / ppuY));
        TestSupport::PumpEvents(30);
        const int shownBottom = last->GetPosition().y + last->GetSize().y;
        EXPECT_LE(shownBottom, client) << "the last panel cannot be scrolled to";
        if (lastBottom > client) EXPECT_GT(shownBottom, client - ppuY);
        pane->Scroll(0, 0);
        TestSupport::PumpEvents(30);
        EXPECT_EQ(first->GetPosition().y, 0);
        pane->Scroll(start.x, start.y);
        TestSupport::PumpEvents(30);
    }

    TopHalfPanel_cls* mpTop = nullptr;
    AnsweredDialogs mDialogs;
    DataTest::TempDir mDir;
};

const int kAddIds[] = {ID_FILTER_ADD_BOOLEAN, ID_FILTER_ADD_DATABOX,   ID_FILTER_ADD_OBJECT,
                       ID_FILTER_ADD_GRID,    ID_FILTER_ADD_TEXT,      ID_FILTER_ADD_FOG,
                       ID_FILTER_ADD_FILTERING, ID_FILTER_ADD_COPYBOX, ID_FILTER_ADD_STICK,
                       ID_FILTER_ADD_BG};

TEST_F(FilterPanes, AFilterAddedFromTheMenuIsShownOnItsPageWithItsPanelInView) {
    for (int id : kAddIds) {
        const int type = FrameMain_cls::GetFilterTypeFromEnum(id);
        const int list = FilterCtrl_cls::GetPCFilterCtrlFromType(type)->GetListIndex();
        SCOPED_TRACE(::testing::Message() << "type " << type);
        // Another page is shown when the filter is added.
        mpTop->mpCNotebookFilter->SetSelection(static_cast<size_t>((list + 1) % 3));
        TestSupport::PumpEvents(30);
        const int count = List(list)->GetFilterCount();
        Menu(id);
        ASSERT_EQ(List(list)->GetFilterCount(), count + 1);
        EXPECT_EQ(mpTop->mpCNotebookFilter->GetSelection(), list) << "the new filter's page";
        FilterPanelPain_cls* pane = Pane(list);
        wxWindow* panel = Panel(List(list)->mListpCFilter.back());
        const int client = pane->GetClientSize().y;
        const int top = panel->GetPosition().y;
        const int bottom = top + panel->GetSize().y;
        EXPECT_GE(top, 0) << "the new panel's header is in view";
        if (panel->GetSize().y <= client)
            EXPECT_LE(bottom, client) << "the new panel is in view";
        else
            EXPECT_LT(top, 5) << "the new panel starts at the top";
        ExpectEveryPanelInReach(list);
    }
    // Folding a panel of a scrolled pane leaves the pane where it was.
    FilterPanelPain_cls* pane = Pane(2);
    const int before = ViewTop(pane);
    ASSERT_GT(before, 0);
    FilterBase_cls* last = List(2)->mListpCFilter.back();
    wxCommandEvent fold(wxEVT_BUTTON, 6539);
    fold.SetEventObject(Panel(last)->FindWindow(6539));
    ASSERT_NE(fold.GetEventObject(), nullptr);
    Panel(last)->FindWindow(6539)->GetEventHandler()->ProcessEvent(fold);
    TestSupport::PumpEvents(100);
    ASSERT_FALSE(last->GetPCData()->mCFilterGUIOpen.mValue);
    EXPECT_GT(ViewTop(pane), 0);
    ExpectEveryPanelInReach(2);
}

// Three world filters and filters of the other lists, one of them folded,
// saved; the program starts anew and opens the project: each pane shows
// its panels from the top, and every one can be scrolled to.
TEST_F(FilterPanes, AfterOpeningAProjectEveryPanelIsInReach) {
    for (int id : {ID_FILTER_ADD_DATABOX, ID_FILTER_ADD_FOG, ID_FILTER_ADD_BG, ID_FILTER_ADD_BOOLEAN,
                   ID_FILTER_ADD_FILTERING, ID_FILTER_ADD_OBJECT, ID_FILTER_ADD_TEXT, ID_FILTER_ADD_GRID})
        Menu(id);
    List(1)->GetIterN(1)->GetPCData()->mCFilterGUIOpen.mValue = false;
    mDialogs.mStrPath = mDir.WxFile("filters.kvp");
    Menu(ID_SAVE_PROJECT_AS);
    ASSERT_TRUE(wxFileExists(mDialogs.mStrPath));

    MainWindowTest::TearDown();
    Start();
    ASSERT_FALSE(HasFatalFailure());
    // The page shown is the first one, as after a start.
    ASSERT_EQ(mpTop->mpCNotebookFilter->GetSelection(), 0);
    Menu(ID_OPEN_PROJECT);
    EXPECT_TRUE(mDialogs.mBoxes.empty()) << mDialogs.mBoxes.front();
    ASSERT_EQ(List(0)->GetFilterCount(), 2);
    ASSERT_EQ(List(1)->GetFilterCount(), 3);
    ASSERT_EQ(List(2)->GetFilterCount(), 3);
    EXPECT_FALSE(List(1)->GetIterN(1)->GetPCData()->mCFilterGUIOpen.mValue);
    for (int list : {0, 2, 1}) {
        mpTop->mpCNotebookFilter->SetSelection(static_cast<size_t>(list));
        TestSupport::PumpEvents(100);
        EXPECT_EQ(ViewTop(Pane(list)), 0);
        ExpectEveryPanelInReach(list);
    }
    // Opened again while the world page is shown and scrolled down.
    mpTop->mpCNotebookFilter->SetSelection(2);
    TestSupport::PumpEvents(30);
    Pane(2)->Scroll(0, Pane(2)->GetScrollRange(wxVERTICAL));
    TestSupport::PumpEvents(30);
    ASSERT_GT(ViewTop(Pane(2)), 0);
    Menu(ID_OPEN_PROJECT);
    EXPECT_EQ(ViewTop(Pane(2)), 0);
    ExpectEveryPanelInReach(2);
}

}  // namespace
