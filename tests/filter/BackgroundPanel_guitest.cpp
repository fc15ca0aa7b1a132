// The background filter's panel in a filter pane: its rows in order, the
// rows each type and mapping shows (through the lists, for a filter made
// from a template and after unfolding), and the ".." buttons choosing the
// two images through the shared file dialog as one undo step each.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include "anim/clsParameters.h"
#include "app/UndoTestSupport.h"
#include "app/clsUndoManager.h"
#include "filter/clsFilterBG.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterPanelPain.h"
#include "gui/FormTestSupport.h"
#include "gui/clsFileDialogEX.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurveGUI.h"
#include "support/TestSupport.h"

using namespace FormTest;

namespace {

// Each test gets its own frame, filter list and pane. Tests change a filter through its panel's
// controls or straight through its data, then read back which controls are shown, the data and the
// undo list.
class BackgroundPanel : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        // A static, so a value left by an earlier test would carry over into this one.
        Parameters_cls::msCurrentDoubleIndex = 0;
        mpFrame = new wxFrame(nullptr, wxID_ANY, "backgrounds", wxPoint(10, 10), wxSize(420, 800));
        mpList = new FilterCtrl_cls(nullptr, 2);
        mpPane = new FilterPanelPain_cls(mpFrame, mpList);
        mpOldDialog = GpCFileDialog;
        // The panel's buttons reach the file dialog through this global, so it is swapped for one
        // parented to the test's frame; the old pointer is kept for TearDown to put back.
        GpCFileDialog = new wxFileDialogEX(mpFrame);
        mpFrame->Show();
    }
    void TearDown() override {
        UndoTest::ResetUndoList();
        delete GpCFileDialog;
        GpCFileDialog = mpOldDialog;
        mpFrame->Destroy();
        // Destroy() only queues a top-level window for deletion, so events are pumped until the
        // list no longer points to its pane. Only then is the list deleted.
        EXPECT_TRUE(TestSupport::PumpUntil([this] { return mpList->mpCFilterPanelPain == nullptr; }, 10000));
        delete mpList;
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }
    // With a template the new filter starts from that data, otherwise from the defaults.
    FilterBG_cls* Add(FilterData_cls* templ = nullptr) {
        auto* f = static_cast<FilterBG_cls*>(mpList->AddFilter(FILTER_BG, -1, templ, nullptr, nullptr, nullptr));
        Settle();
        return f;
    }
    // A missing control counts as hidden. IsShown() reads the control's own flag, so the state of
    // its parents does not affect the answer.
    static bool Shown(MultiInputPanel_cls* panel, int row) {
        wxWindow* w = panel->GetPCwxWindow(row);
        return w != nullptr && w->IsShown();
    }
    // Which of the type-dependent rows show: "Num/Size", the mapping list,
    // image A, image B, "Color", the colour-map list (each by its first
    // control).
    static std::vector<bool> ShownRows(FilterBG_cls* bg) {
        auto* gui = static_cast<FilterBGGUI_cls*>(bg->mpCFilterGUI);
        MultiInputPanel_cls* panel = gui->mpCMInputPanel;
        // A list item carries its own label, so its index is the control itself; the other rows
        // start with a separate label item and their first control is one further on.
        return {Shown(panel, gui->mItemNumSize + 1), Shown(panel, gui->mItemMapType), Shown(panel, gui->mItemTexA + 1),
                Shown(panel, gui->mItemTexB + 1),    Shown(panel, gui->mItemColor + 1), Shown(panel, gui->mItemColorMap)};
    }

    wxFrame* mpFrame = nullptr;
    FilterCtrl_cls* mpList = nullptr;
    FilterPanelPain_cls* mpPane = nullptr;
    wxFileDialogEX* mpOldDialog = nullptr;
};

TEST_F(BackgroundPanel, RowsInOrder) {
    FilterBG_cls* bg = Add();
    auto* gui = static_cast<FilterBGGUI_cls*>(bg->mpCFilterGUI);
    MultiInputPanel_cls* panel = gui->mpCMInputPanel;
    // Item 2 is the header button with the filter's name, the one that folds the panel; the type
    // list follows it as item 3.
    EXPECT_EQ(panel->GetPCwxWindow(2)->GetLabel(), "BG00");
    EXPECT_EQ(gui->mItemBGType, 3);
    const std::vector<std::pair<int, const char*>> labels = {
        {gui->mItemBGType, "BG Type"},     {gui->mItemNumSize, "Num/Size"}, {gui->mItemAlphaScale, "Alpha/Scale"},
        {gui->mItemMapType, "Map Type"},   {gui->mItemColorMap, "Map Type"}, {gui->mItemColor, "Color"},
        {gui->mItemTexA, ""},              {gui->mItemTexB, ""}};
    // Strictly rising indices prove the order: each row must lie beyond the one before it,
    // starting above 0.
    int previous = 0;
    for (const auto& [row, label] : labels) {
        EXPECT_GT(row, previous) << label;
        EXPECT_EQ(panel->GetPCItem(row)->mStrLabel, label) << row;
        previous = row;
    }
    EXPECT_NE(dynamic_cast<ColorCurveBtn_cls*>(panel->GetPCwxWindow(gui->mItemColor + 1)), nullptr);
    EXPECT_EQ(panel->GetPCwxWindow(gui->mItemTexA + 2)->GetLabel(), "..");
    EXPECT_EQ(panel->GetPCwxWindow(gui->mItemTexB + 2)->GetLabel(), "..");
    // Only the rotation of the placement, last.
    EXPECT_EQ(panel->GetPCItem(gui->mItemTexB + 3)->mStrLabel, "R");
    // The "R" label sits at mItemTexB + 3 and three more items follow, up to mItemTexB + 6, so the
    // count is mItemTexB + 7.
    EXPECT_EQ(panel->GetItemCount(), gui->mItemTexB + 3 + 4);
}

TEST_F(BackgroundPanel, EachTypeShowsItsOwnRows) {
    FilterBG_cls* bg = Add();
    auto* gui = static_cast<FilterBGGUI_cls*>(bg->mpCFilterGUI);
    MultiInputPanel_cls* panel = gui->mpCMInputPanel;
    FilterBGData_cls* data = bg->GetPCBGData();
    struct Case {
        int type, mapping;
        std::vector<bool> shown;  // Num/Size, mapping, A, B, Color, colour map
    };
    // The star field comes last on purpose: the unknown type tried after the loop must leave
    // exactly these rows standing. The colour sky and star field run with mapping 1 to show that
    // the mapping does not matter to them.
    const Case cases[] = {
        {1, 0, {false, true, true, true, false, false}},
        {1, 1, {false, true, true, false, false, false}},  // spherical: no image B
        {2, 1, {false, false, false, false, true, true}},
        {0, 1, {true, false, false, false, false, false}},
    };
    EXPECT_EQ(ShownRows(bg), cases[3].shown) << "the star field at first";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " mapping " << c.mapping);
        // The mapping is chosen first, even while its list is hidden, so the type choice that
        // follows has to take both values into account.
        ChooseEntry(panel->GetPCwxWindow(gui->mItemMapType), c.mapping);
        ChooseEntry(panel->GetPCwxWindow(gui->mItemBGType), c.type);
        EXPECT_EQ(data->mCBGType.mValue, static_cast<unsigned>(c.type));
        EXPECT_EQ(data->mCBGMappingType.mValue, static_cast<unsigned>(c.mapping));
        EXPECT_EQ(ShownRows(bg), c.shown);
        EXPECT_TRUE(Shown(panel, gui->mItemAlphaScale + 1));
        EXPECT_TRUE(Shown(panel, gui->mItemTexB + 4)) << "the rotation";
    }
    // A type the lists do not know (a hand-edited project) changes nothing.
    data->mCBGType.mValue = 7;
    // Writing the value directly bypasses the list's event, so the rows have to be refreshed by
    // hand.
    gui->HideAndShow();
    EXPECT_EQ(ShownRows(bg), cases[3].shown);

    // A spherical map made from a template shows its rows at once, also
    // after folding and unfolding.
    data->mCBGType.mValue = 1;
    data->mCBGMappingType.mValue = 1;
    // The first filter's data serves as the template, so the copy must pick its rows from type 1
    // and mapping 1 without any list being touched.
    FilterBG_cls* copy = Add(data);
    EXPECT_EQ(ShownRows(copy), cases[1].shown);
    MultiInputPanel_cls* copyPanel = copy->mpCFilterGUI->mpCMInputPanel;
    ClickButton(copyPanel->GetPCwxWindow(2));
    EXPECT_FALSE(Shown(copyPanel, gui->mItemTexA + 1)) << "folded";
    ClickButton(copyPanel->GetPCwxWindow(2));
    // Unfolding must not simply show everything: image B stays hidden for the spherical map.
    EXPECT_EQ(ShownRows(copy), cases[1].shown);
}

TEST_F(BackgroundPanel, TheButtonsChooseTheImagesAsOneUndoStepEach) {
    FilterBG_cls* bg = Add();
    auto* gui = static_cast<FilterBGGUI_cls*>(bg->mpCFilterGUI);
    MultiInputPanel_cls* panel = gui->mpCMInputPanel;
    FilterBGData_cls* data = bg->GetPCBGData();
    bg->GetPCBGData()->mCBGType.mValue = 1;
    gui->HideAndShow();
    // Cleared so that the counts below hold only the steps made by the buttons.
    GCUndoList.Clear();
    FileDialogRequest_cls asked;
    int result = wxID_CANCEL;
    // The answer reads the result by reference, so changing the variable later turns Cancel into
    // OK. The path is supplied in both cases, which shows that a cancelled dialog's path is
    // ignored.
    ScopedFileDialogAnswerer_cls answer([&](const FileDialogRequest_cls& r) {
        asked = r;
        FileDialogAnswer_cls a;
        a.mResult = result;
        a.mArrPaths.Add("/images/sky.png");
        return a;
    });
    ClickButton(panel->GetPCwxWindow(gui->mItemTexA + 2));
    EXPECT_EQ(asked.mStrMessage, "Select Texture");
    EXPECT_EQ(asked.mStrWildcard, "image (*.png;*.jpg)|*.png;*.jpg");
    EXPECT_EQ(data->mCBGTextureA.mStrItem, "NONE");
    EXPECT_EQ(UndoSteps(), 0) << "cancelled: nothing recorded";

    result = wxID_OK;
    ClickButton(panel->GetPCwxWindow(gui->mItemTexA + 2));
    EXPECT_EQ(data->mCBGTextureA.mStrItem, "/images/sky.png");
    EXPECT_EQ(data->mCBGTextureB.mStrItem, "NONE");
    ClickButton(panel->GetPCwxWindow(gui->mItemTexB + 2));
    EXPECT_EQ(data->mCBGTextureB.mStrItem, "/images/sky.png");
    EXPECT_EQ(UndoSteps(), 2);
    // Undo runs newest first: image B returns to "NONE" while image A keeps its path until the
    // second undo.
    GCUndoList.UndoCurrent();
    EXPECT_EQ(data->mCBGTextureB.mStrItem, "NONE");
    EXPECT_EQ(data->mCBGTextureA.mStrItem, "/images/sky.png");
    GCUndoList.UndoCurrent();
    EXPECT_EQ(data->mCBGTextureA.mStrItem, "NONE");
}

}  // namespace
