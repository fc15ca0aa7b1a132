// The eye icon of a filter's row on the parameter timeline, in the program's
// own window: for every filter type that has a row it hides what the views
// draw of the filter (of an Object filter its gizmo) and shows it again,
// through the data's visible flag and the row's gizmo flag, while the filter stays out of the timeline's
// scene-object selection.
#include <gtest/gtest.h>

#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParamGroupGUI.h"
#include "app/MainWindowTestSupport.h"
#include "app/clsCommandIds.h"
#include "app/clsPreference.h"
#include "app/clsTopHalfPanel.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterText.h"
#include "gui/FormTestSupport.h"
#include "gui/ScreenGrab.h"
#include "gui/clsBitmapPanel.h"
#include "render/clsOverlay.h"
#include "view/clsMoveItem.h"

namespace {

class FilterRowEye : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        mpFrame->mpCTopHalfPanel->SplitPanel(0);
        mpFrame->mpCPreference->mCUseFBO.mValue = 0;
        mpView = mpFrame->GetPCGLCanvas(0);
        mpMain->mpCOverlay->mCShowLegend.mValue[0] = false;
        mpView->ShowGrid.mValue = false;
        mpView->ShowMessage.mValue = false;  // its timings differ from shot to shot
        mpView->ShowItems.mValue = true;  // the filter gizmos
    }
    void TearDown() override {
        if (mpFrame != nullptr) mpFrame->mpCPreference->mCUseFBO.mValue = 1;
        MainWindowTest::TearDown();
    }
    void Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        mpFrame->ProcessWindowEvent(event);
        TestSupport::PumpEvents(20);
    }
    wxImage Shot() {
        Command(ID_REFRESH_GL);
        mpView->mDrawnFrameIndex = -1;
        EXPECT_TRUE(TestSupport::PumpUntil([&] { return mpView->mDrawnFrameIndex >= 0 && !GbGLLockDrawing; }));
        TestSupport::PumpEvents(100);
        return ScreenGrab::Client(mpView);
    }
    static int Differing(const wxImage& a, const wxImage& b) {
        if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return -1;
        int count = 0;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x)
                if (ScreenGrab::At(a, x, y) != ScreenGrab::At(b, x, y)) ++count;
        return count;
    }
    static void Click(BitmapPanel_cls* icon) {
        wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
        down.m_x = up.m_x = down.m_y = up.m_y = 3;
        icon->GetEventHandler()->ProcessEvent(down);
        icon->GetEventHandler()->ProcessEvent(up);
        TestSupport::PumpEvents(20);
    }

    MainGLCanvas_cls* mpView = nullptr;
};

TEST_F(FilterRowEye, HidesAndShowsWhatTheViewsDrawOfEveryFilterWithARow) {
    struct Case {
        const char* name;
        int add;
        int list;
        bool onlyGizmo;  // the object itself follows "FilterValid=" alone
    };
    const Case cases[] = {
        {"Boolean", ID_FILTER_ADD_BOOLEAN, 0, false}, {"DataBox", ID_FILTER_ADD_DATABOX, 2, false},
        {"Object", ID_FILTER_ADD_OBJECT, 1, true},    {"Grid", ID_FILTER_ADD_GRID, 1, false},
        {"Text", ID_FILTER_ADD_TEXT, 1, false},       {"BG", ID_FILTER_ADD_BG, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxImage empty = Shot();
        Command(c.add);
        FilterCtrl_cls* list = mpMain->mpCFilterCtrl[c.list];
        ASSERT_EQ(list->GetFilterCount(), 1);
        FilterData_cls* data = list->GetIterN(0)->GetPCData();
        if (auto* text = dynamic_cast<FilterTextData_cls*>(data)) text->mCFontDesc.mStrItem = "DejaVu Sans 30";
        const wxImage shown = Shot();
        ASSERT_GT(Differing(shown, empty), 20) << "the filter is drawn";

        ParamGroupGUI_cls* row = data->mpCRoot->GetPCParamGroupGUI();
        ASSERT_NE(row, nullptr) << "the filter's row on the timeline";
        ASSERT_NE(row->mpCEyeIcon, nullptr);
        const unsigned undoPosition = GCUndoList.GetPosition();
        Click(row->mpCEyeIcon);
        EXPECT_FALSE(data->mCVisible.mValue);
        EXPECT_FALSE(data->mpCRoot->mbVisible);
        const wxImage hidden = Shot();
        if (c.onlyGizmo) {
            EXPECT_GT(Differing(hidden, shown), 20) << "its gizmo hidden by the eye";
            EXPECT_GT(Differing(hidden, empty), 20) << "the object itself stays";
        } else {
            EXPECT_EQ(Differing(hidden, empty), 0) << "hidden by the eye";
        }
        Click(row->mpCEyeIcon);
        EXPECT_TRUE(data->mCVisible.mValue);
        EXPECT_TRUE(data->mpCRoot->mbVisible);
        EXPECT_EQ(Differing(Shot(), shown), 0) << "shown again as before";
        EXPECT_EQ(GCUndoList.GetPosition(), undoPosition) << "a view switch, not a scene edit";

        // The row's data is no scene object of the timeline: a click on the
        // row's label selects nothing there, and a pick name finds nothing.
        MoveItem_cls::SetSelection(nullptr);
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetId(row->GetId());
        row->GetEventHandler()->ProcessEvent(press);
        EXPECT_EQ(MoveItem_cls::GetSelection(), nullptr);
        EXPECT_EQ(data->mpCRoot->GetPCObject(data->mPickName), nullptr);

        list->ClearFilters();
        TestSupport::PumpEvents(20);
    }
}

}  // namespace
