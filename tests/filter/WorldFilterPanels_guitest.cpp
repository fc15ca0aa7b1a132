// The panels of the data box, copy and fog filters in a filter pane: their
// rows, undoable and direct edits, the fog type showing its own rows (also
// for a filter made from a template and after unfolding), the swatch, and
// the copy filter's two buttons with the shear dialog answered OK and
// cancelled.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/testing.h>

#include <functional>

#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "app/UndoTestSupport.h"
#include "app/clsCommandIds.h"
#include "app/clsUndoManager.h"
#include "filter/clsCommandFilterValue.h"
#include "filter/clsFilterCopy.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterDataBox.h"
#include "filter/clsFilterFog.h"
#include "filter/clsFilterPanelPain.h"
#include "gui/FormTestSupport.h"
#include "gui/clsButtonEX.h"
#include "gui/clsMultiInputDialog.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurveGUI.h"
#include "support/TestSupport.h"

using namespace FormTest;

namespace {

// The wxTEST_DIALOG hook hands the dialog to this class instead of running it modally. OnInvoked
// plays the user's part on the dialog, and whatever it returns becomes the result of ShowModal.
// The second template argument is the class itself, as wxExpectModalBase requires.
class AnswerShearDialog : public wxExpectModalBase<MultiInputDialog_cls, AnswerShearDialog> {
public:
    explicit AnswerShearDialog(std::function<int(MultiInputDialog_cls*)> actions)
        : mActions(std::move(actions)) {}

protected:
    int OnInvoked(MultiInputDialog_cls* dialog) const override { return mActions(dialog); }

private:
    std::function<int(MultiInputDialog_cls*)> mActions;
};

class WorldFilterPanels : public ::testing::Test {
protected:
    // The undo list and the current time index are shared by the whole program, so both are reset
    // before any filter exists. The pane is built on a list that is already there.
    void SetUp() override {
        UndoTest::ResetUndoList();
        Parameters_cls::msCurrentDoubleIndex = 0;
        mpFrame = new wxFrame(nullptr, wxID_ANY, "world filters", wxPoint(10, 10), wxSize(400, 700));
        mpList = new FilterCtrl_cls(nullptr, 2);
        mpPane = new FilterPanelPain_cls(mpFrame, mpList);
        // Command events travel up from child windows to the frame, so this handler records the
        // ids of menu commands that no window below it consumed.
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { mCommands.push_back(e.GetId()); });
        mpFrame->Show();
    }
    void TearDown() override {
        UndoTest::ResetUndoList();
        // Destroy on a top-level window only schedules the deletion. Events must be pumped until
        // the list's pointer to the pane is null, and only then is the list deleted.
        mpFrame->Destroy();
        EXPECT_TRUE(TestSupport::PumpUntil([this] { return mpList->mpCFilterPanelPain == nullptr; }, 10000));
        delete mpList;
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }
    FilterBase_cls* Add(int type, FilterData_cls* templ = nullptr) {
        FilterBase_cls* f = mpList->AddFilter(type, -1, templ, nullptr, nullptr, nullptr);
        Settle();
        return f;
    }
    static MultiInputPanel_cls* PanelOf(FilterBase_cls* f) { return f->mpCFilterGUI->mpCMInputPanel; }
    // False covers both a row without a window and a hidden one. IsShown reads the window's own
    // flag, so a shown row counts even when a parent is hidden.
    static bool Shown(MultiInputPanel_cls* panel, int row) {
        wxWindow* w = panel->GetPCwxWindow(row);
        return w != nullptr && w->IsShown();
    }
    // The row whose label is the text, -1 when none.
    static int RowLabelled(MultiInputPanel_cls* panel, const wxString& label) {
        // The whole label must match, with case, and the first match wins.
        for (int row = 0; row < panel->GetItemCount(); ++row)
            if (panel->GetPCItem(row)->mStrLabel == label) return row;
        return -1;
    }
    // The record is not cleared during a test, so this asks whether the id has arrived at any time
    // since SetUp.
    bool Posted(int id) const { return std::find(mCommands.begin(), mCommands.end(), id) != mCommands.end(); }

    wxFrame* mpFrame = nullptr;
    FilterCtrl_cls* mpList = nullptr;
    // A child of the frame, deleted together with it; the fixture deletes only the list itself.
    FilterPanelPain_cls* mpPane = nullptr;
    std::vector<int> mCommands;
};

TEST_F(WorldFilterPanels, DataBoxPanelEditsTheAnchorDirectlyAndTheInfluenceUndoably) {
    auto* box = static_cast<FilterDataBox_cls*>(Add(FILTER_DATABOX));
    FilterDataBoxData_cls* data = box->GetPCDataBoxData();
    MultiInputPanel_cls* panel = PanelOf(box);
    const int anchor = RowLabelled(panel, "A");
    const int influence = RowLabelled(panel, "Influence");
    // The header takes rows 0 to 2, and S, R and T take four rows each, a label and three
    // components, so rows 3 to 14 are used and the anchor can start at 15 at the earliest.
    ASSERT_GT(anchor, 3 + 3 * 4 - 1) << "after the header and the S, R, T lines";
    ASSERT_EQ(influence, anchor + 4);
    EXPECT_EQ(RowLabelled(panel, "S"), 3);
    EXPECT_EQ(panel->GetPCwxWindow(2)->GetLabel(), "DataBox00");

    // An anchor row writes the current value; the assign hook keys it.
    TypeAndEnter(panel->GetPCwxWindow(anchor + 3), "0.75");
    // Row anchor + 3 is the z component, since the label comes first; x and y must stay 0. The
    // value 0.75 is exact in binary, so plain equality works.
    EXPECT_EQ(data->GetAnchor(0), (std::vector<double>{0, 0, 0.75}));
    EXPECT_EQ(data->mpCAnchor->GetPCParam(2)->GetInterpolatedValue(0, 0, false), 0.75) << "keyed";

    // Drops whatever the steps above left, so that the count below is for the influence choice
    // alone.
    GCUndoList.Clear();
    ChooseEntry(panel->GetPCwxWindow(influence), 0);
    EXPECT_EQ(data->mCDataBoxInfluence.mValue, 0u);
    const std::vector<CommandItem_cls*> commands = ValueCommands();
    ASSERT_EQ(commands.size(), 1u);
    auto* command = dynamic_cast<CommandFilterValue_cls*>(commands[0]);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->mStrHeader, "DataBox00::DataBoxInfluence=");
    // Undo has to restore the stored value and also refresh the combo box, so both are checked.
    GCUndoList.UndoCurrent();
    EXPECT_EQ(data->mCDataBoxInfluence.mValue, 1u);
    EXPECT_EQ(dynamic_cast<wxComboBox*>(panel->GetPCwxWindow(influence))->GetSelection(), 1)
        << "the panel shows the value undone";
}

TEST_F(WorldFilterPanels, FogPanelShowsTheRowsOfItsType) {
    auto* fog = static_cast<FilterFog_cls*>(Add(FILTER_FOG));
    auto* gui = static_cast<FilterFogGUI_cls*>(fog->mpCFilterGUI);
    MultiInputPanel_cls* panel = PanelOf(fog);
    FilterFogData_cls* data = fog->GetPCFogData();
    EXPECT_EQ(gui->mItemFogType, 3);
    EXPECT_EQ(panel->GetPCItem(gui->mItemDensity)->mStrLabel, "Density");
    EXPECT_EQ(panel->GetPCItem(gui->mItemNearFar)->mStrLabel, "Near/Far");
    EXPECT_NE(dynamic_cast<ColorCurveBtn_cls*>(panel->GetPCwxWindow(gui->mItemFogType + 2)), nullptr)
        << "the colour swatch";

    EXPECT_TRUE(Shown(panel, gui->mItemDensity));
    // The Near/Far item is only the label; its two fields are the windows at + 1 and + 2.
    EXPECT_FALSE(Shown(panel, gui->mItemNearFar + 1));
    ChooseEntry(panel->GetPCwxWindow(gui->mItemFogType), 2);
    EXPECT_EQ(data->mCFogType.mValue, 2u);
    EXPECT_FALSE(Shown(panel, gui->mItemDensity));
    EXPECT_TRUE(Shown(panel, gui->mItemNearFar + 1));
    EXPECT_TRUE(Shown(panel, gui->mItemNearFar + 2));
    // The resize command may arrive through the event queue, so the test pumps events until the
    // frame has seen it.
    EXPECT_TRUE(TestSupport::PumpUntil([this] { return Posted(ID_FILTER_RESIZE); }, 10000));
    ChooseEntry(panel->GetPCwxWindow(gui->mItemFogType), 1);
    EXPECT_TRUE(Shown(panel, gui->mItemDensity));
    EXPECT_FALSE(Shown(panel, gui->mItemNearFar + 1));

    // The density row writes the parameter's current value; the assign hook
    // keys it.
    TypeAndEnter(panel->GetPCwxWindow(gui->mItemDensity), "0.3");
    // The parameter holds density and then alpha. Typing a density must leave alpha at 1; 0.3 has
    // no exact binary form, hence the tolerance.
    const std::vector<double> keyed = data->mpCFogParam->GetInterpolatedValue(0, 0, false);
    EXPECT_NEAR(keyed[0], 0.3, 1e-6);
    EXPECT_EQ(keyed[1], 1);

    // A linear fog made from a template shows its rows at once; folding and
    // unfolding keeps them right.
    data->mCFogType.mValue = 2;
    // The type was set in the data without using the first panel, so the right rows here can only
    // come from the template's value. The row numbers of the first fog's panel are reused, which
    // relies on both panels having the same layout.
    auto* copy = static_cast<FilterFog_cls*>(Add(FILTER_FOG, data));
    MultiInputPanel_cls* copyPanel = PanelOf(copy);
    EXPECT_FALSE(Shown(copyPanel, gui->mItemDensity));
    EXPECT_TRUE(Shown(copyPanel, gui->mItemNearFar + 1));
    // Window 2 is the header button that folds the panel. Unfolding must not simply show every
    // row, or Density would come back for a linear fog.
    ClickButton(copyPanel->GetPCwxWindow(2));
    EXPECT_FALSE(Shown(copyPanel, gui->mItemNearFar + 1));
    ClickButton(copyPanel->GetPCwxWindow(2));
    EXPECT_TRUE(Shown(copyPanel, gui->mItemNearFar + 1));
    EXPECT_FALSE(Shown(copyPanel, gui->mItemDensity));
}

TEST_F(WorldFilterPanels, CopyPanelRangesAreUndoableAndItsButtonsWork) {
    auto* copy = static_cast<FilterCopy_cls*>(Add(FILTER_COPYBOX));
    FilterCopyData_cls* data = copy->GetPCCopyData();
    MultiInputPanel_cls* panel = PanelOf(copy);
    const int array1 = RowLabelled(panel, "Array 1");
    ASSERT_EQ(RowLabelled(panel, "Array 0"), 3);
    // Each array takes three rows: label, minimum, maximum. Array 1 therefore starts at 3 + 3 = 6,
    // and its maximum is window 8.
    ASSERT_EQ(array1, 6);

    TypeAndEnter(panel->GetPCwxWindow(array1 + 2), "4");
    EXPECT_EQ(data->mCCopyArrayMax[1].mValue, 4);
    // The list was not cleared after the filter was added, so a count of one also shows that
    // adding it left no value command.
    ASSERT_EQ(ValueCommands().size(), 1u);
    EXPECT_EQ(dynamic_cast<CommandFilterValue_cls*>(ValueCommands()[0])->mStrHeader,
              "CopyBox00::CopyArrayMax1=");
    GCUndoList.UndoCurrent();
    EXPECT_EQ(data->mCCopyArrayMax[1].mValue, 1);

    const int periodic = RowLabelled(panel, "Boundary Size");
    const int shear = RowLabelled(panel, "Shearing Box");
    ASSERT_EQ(shear, periodic + 1);
    ClickButton(panel->GetPCwxWindow(periodic));
    EXPECT_TRUE(TestSupport::PumpUntil([this] { return Posted(ID_OPEN_PERIODIC_BOUNDARY); }, 10000));

    // The shear dialog: OK writes the typed values straight into the
    // settings, with no undo step; cancelling changes nothing.
    GCUndoList.Clear();
    wxTEST_DIALOG(ClickButton(panel->GetPCwxWindow(shear)), AnswerShearDialog([](MultiInputDialog_cls* d) {
                      // Items 0, 4 and 8 are the labels of X, Y and Z, each followed by three
                      // components, so window 9 is 8 + 1, the x of Z. Shear Offset is a single
                      // field, with label and window both at 12.
                      MultiInputPanel_cls* form = d->mpCMInputPanel;
                      EXPECT_EQ(form->GetPCItem(0)->mStrLabel, "X");
                      EXPECT_EQ(form->GetPCItem(12)->mStrLabel, "Shear Offset");
                      TypeText(form->GetPCwxWindow(2), "0.5");     // X row, y component
                      TypeText(form->GetPCwxWindow(9), "-1.25");   // Z row, x component
                      TypeText(form->GetPCwxWindow(12), "3");
                      ClickButton(d->mpCButtonOK);
                      return wxID_OK;
                  }));
    // The typed numbers are exact as floats, so they can be compared without a tolerance.
    EXPECT_EQ(data->mCShearArray[0].mValue[1], 0.5f);
    EXPECT_EQ(data->mCShearArray[2].mValue[0], -1.25f);
    EXPECT_EQ(data->mCShearPhase.mValue, 3.0f);
    EXPECT_EQ(GCUndoList.GetSize(), 0u);

    // Taken after the OK case, so the cancelled dialog starts from values that are not the
    // defaults.
    const wxString before = mpList->Serialize();
    // wxTEST_DIALOG is a statement without a value, so a lambda called on the spot carries the
    // dialog's answer out to the comparison.
    EXPECT_EQ(wxID_CANCEL, [&] {
        int answer = 0;
        wxTEST_DIALOG(answer = copy->OpenShearDialog(), AnswerShearDialog([](MultiInputDialog_cls* d) {
                          // Both fields are changed before Cancel, so the comparison below would
                          // catch edits written while typing.
                          TypeText(d->mpCMInputPanel->GetPCwxWindow(1), "9");
                          TypeText(d->mpCMInputPanel->GetPCwxWindow(12), "9");
                          ClickButton(d->mpCButtonCancel);
                          return wxID_CANCEL;
                      }));
        return answer;
    }());
    EXPECT_EQ(mpList->Serialize(), before) << "cancelled: all ten values as they were";
}

}  // namespace
