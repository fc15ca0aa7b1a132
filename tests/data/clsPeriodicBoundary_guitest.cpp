// The "Periodic Boundary" dialog: built with its controller, hidden until
// opened, the same dialog on every open showing the values current then;
// each of its twelve fields edits its component undoably.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "CONFITEM/clsCNumber.h"
#include "app/UndoTestSupport.h"
#include "app/clsUndoManager.h"
#include "data/clsPeriodicBoundary.h"
#include "gui/FormTestSupport.h"
#include "gui/clsMultiInputPanel.h"
#include "scene/ToolDialogChecks.h"

namespace {

using PeriodicDialogTest = ToolDialogChecks::OwnerTest;

// The value a field shows.
wxString Shown(MultiInputPanel_cls* form, int row) {
    // The cast is checked because a row need not hold a text field; such a row gives "?", which no
    // expected number matches.
    auto* field = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(row));
    return field != nullptr ? field->GetValue() : wxString("?");
}

TEST_F(PeriodicDialogTest, BuiltHiddenWithItsControllerAndReusedOnEveryOpen) {
    PeriodicBoundary_cls box(mpOwner, "wxART_PERIODIC");
    wxDialog* dialog = box.GetPDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetParent(), mpOwner);
    EXPECT_EQ(dialog->GetTitle(), "Periodic Boundary");

    // The line is read while the dialog is still hidden, so the 7.5 checked below can reach its
    // field only if building or opening fills the fields from the settings. A group's label sits
    // on its first row and x, y, z follow, which puts the y component at ROW_VECTOR_B + 2.
    box.ReadStrLine("PeriodicBaseVector1=0 7.5 0");
    box.OpenWindow(mpOwner);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
    MultiInputPanel_cls* form = box.mpCDialog->mpCMInputPanel;
    EXPECT_EQ(form->GetPCItem(PeriodicBoundaryGUI_cls::ROW_VECTOR_B)->mStrLabel, "BaseVectorB");
    EXPECT_DOUBLE_EQ(CNumber_cls::ParseDouble(Shown(form, PeriodicBoundaryGUI_cls::ROW_VECTOR_B + 2)), 7.5);

    // Opened again while shown: the same dialog, with the values of now.
    box.ReadStrLine("PeriodicSize=4 1 1");
    // The form pointer taken after the first open is used again below, which holds only because
    // the second open keeps the same dialog and panel.
    box.OpenWindow(mpOwner);
    EXPECT_EQ(box.GetPDialog(), dialog);
    EXPECT_DOUBLE_EQ(CNumber_cls::ParseDouble(Shown(form, PeriodicBoundaryGUI_cls::ROW_SIZE + 1)), 4.0);
    box.mpCDialog->CloseEXKey(wxID_CANCEL);
    EXPECT_FALSE(box.IsGUIShownOnScreen());
}

TEST_F(PeriodicDialogTest, EveryFieldEditsItsComponentUndoably) {
    // The undo list is global, so entries left by earlier tests must go before the edits here are
    // counted and undone.
    GCUndoList.Clear();
    PeriodicBoundary_cls box(mpOwner, "wxART_PERIODIC");
    box.OpenWindow(mpOwner);
    MultiInputPanel_cls* form = box.mpCDialog->mpCMInputPanel;
    ConfItemFLOATARRAY_cls* items[4] = {&box.mPeriodicSize, &box.mBaseVector[0], &box.mBaseVector[1],
                                        &box.mBaseVector[2]};
    const wxString before = box.Serialize();
    int edits = 0;
    for (int group = 0; group < 4; ++group)
        for (int k = 0; k < 3; ++k) {
            // Each group takes four rows, the label and then three components: group 0 edits rows
            // 1 to 3 and group 3 rows 13 to 15. Adding 20 to the row gives every field its own
            // value, 21 to 35, so an edit that lands in the wrong component shows up.
            const int row = 4 * group + 1 + k;
            const float value = 20.0f + static_cast<float>(row);
            FormTest::TypeAndEnter(form->GetPCwxWindow(row), CNumber_cls::Printf("%g", value));
            EXPECT_FLOAT_EQ(items[group]->mValue[k], value) << "row " << row;
            ++edits;
        }
    EXPECT_EQ(box.mPeriodicType.mValue, 0u);  // type and effect belong to the loader dialog
    float out[3];
    box.GetBoundaryVector(out, 0);
    // Row 1 set the x size to 21 and row 5 set x of the first base vector to 25; their product is
    // the x of box vector 0.
    EXPECT_FLOAT_EQ(out[0], 21.0f * 25.0f);

    // One undo per typed field must be enough to bring back the text saved before the first edit.
    for (int i = 0; i < edits; ++i) GCUndoList.UndoCurrent();
    EXPECT_EQ(box.Serialize(), before);
    GCUndoList.Clear();
}

TEST_F(PeriodicDialogTest, BoxSizeFieldsAreTintedPerAxis) {
    PeriodicBoundary_cls box(mpOwner, "wxART_PERIODIC");
    MultiInputPanel_cls* form = box.mpCDialog->mpCMInputPanel;
    EXPECT_EQ(form->GetPCwxWindow(1)->GetBackgroundColour(), wxColour(255, 244, 244));
    EXPECT_EQ(form->GetPCwxWindow(2)->GetBackgroundColour(), wxColour(244, 255, 244));
    EXPECT_EQ(form->GetPCwxWindow(3)->GetBackgroundColour(), wxColour(244, 244, 255));
    // Row 5 is also an x component, but of a base vector, so it must not have the tint of the x
    // size.
    EXPECT_NE(form->GetPCwxWindow(5)->GetBackgroundColour(), wxColour(255, 244, 244));
}

}  // namespace
