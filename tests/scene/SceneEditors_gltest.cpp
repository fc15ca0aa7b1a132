// The light and material editors in the whole main window: opened by their
// commands, an edit is one undo step that the views follow (and follow back
// on undo); picking a light's icon selects the light; the material editor
// follows the selected object filter and lets go of a deleted one.
#include <gtest/gtest.h>

#include <functional>

#include <wx/textctrl.h>

#include "app/MainWindowTestSupport.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParamGroupGUI.h"
#include "app/clsCommandIds.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterCtrl.h"
#include "gui/FormTestSupport.h"
#include "scene/clsLightSRC.h"
#include "scene/clsTexProperty.h"

namespace {

using namespace FormTest;

class SceneEditors : public MainWindowTest {
protected:
    void Post(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        mpFrame->GetEventHandler()->ProcessEvent(event);
        TestSupport::PumpEvents(50);
    }
    // Pumps until the view 0 has painted again after the call.
    bool Repainted(const std::function<bool()>& condition) {
        return TestSupport::PumpUntil(condition);
    }
};

TEST_F(SceneEditors, LightEditsMoveTheLightInTheViewsAndUndoMovesItBack) {
    LightSRCCtrl_cls* lights = mpMain->mpCLightSRCCtrl;
    ASSERT_NE(lights->mpCDialog.get(), nullptr) << "built at start-up";
    Post(ID_OPEN_LIGHT);
    LightSRCGUI_cls* dialog = lights->mpCDialog.get();
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return dialog->IsShownOnScreen(); }));

    LightSRC_cls* light = lights->mApCLight[0];
    const double x = light->mCPosDir.mCPosition.mAPos[0];
    wxWindow* field = dialog->mpCMInputPanel->GetPCwxWindow(dialog->mRowTranslate + 1);
    UndoTest::ResetUndoList();
    TypeAndEnter(field, "2.5");
    EXPECT_EQ(UndoSteps(), 1) << "value and key in one step";
    EXPECT_TRUE(Repainted([&] { return light->mCPosDir.mCPosition.mAPos[0] == 2.5; }))
        << "the views place the light at the typed x";

    Post(ID_UNDO);
    EXPECT_TRUE(Repainted([&] { return light->mCPosDir.mCPosition.mAPos[0] == x; }));
    EXPECT_TRUE(TestSupport::PumpUntil([&] {
        return dynamic_cast<wxTextCtrl*>(field)->GetValue() == wxString::Format("%g", x);
    })) << "the editor shows the old x again";

    // The second light's icon: current in the editor and selected in the views.
    ClickIcon(dialog->mpCMInputPanelMain->GetPCwxWindow(dialog->mRowIcon), 1);
    EXPECT_EQ(lights->mCurrentLight, 1);
    EXPECT_TRUE(lights->mApCLight[1]->mbSelected);
    EXPECT_EQ(dialog->mpCMInputPanel->GetPCItem(dialog->mRowValid)->mpValue,
              &lights->mApCLight[1]->mCVisible.mValue);
    // The selection is process-wide: it must not outlive this light.
    Post(ID_DESELECT);
    EXPECT_FALSE(lights->mApCLight[1]->mbSelected);
}

TEST_F(SceneEditors, TheTimelineShowsTheRowsOfTheLightsInUseAfterUndoAndRedo) {
    LightSRCCtrl_cls* lights = mpMain->mpCLightSRCCtrl;
    Post(ID_OPEN_LIGHT);
    LightSRCGUI_cls* dialog = lights->mpCDialog.get();
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
    const int n = lights->GetActiveCount();
    ASSERT_LT(n, LightSRCCtrl_cls::LIGHT_COUNT);
    ParamGroup_cls* added = lights->mApCRootGroup[n];
    auto rowsShown = [&](ParamGroup_cls* root) {
        return root->mbShownOnTL && root->GetPCParamGroupGUI() != nullptr &&
               root->GetPCParamGroupGUI()->IsShown();
    };
    ASSERT_FALSE(rowsShown(added));
    UndoTest::ResetUndoList();

    ClickButton(dialog->FindWindow(LightSRCGUI_cls::ID_BUTTON_ADD));
    ASSERT_EQ(lights->GetActiveCount(), n + 1);
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return rowsShown(added); }));
    Post(ID_UNDO);
    EXPECT_EQ(lights->GetActiveCount(), n);
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return !rowsShown(added); }))
        << "the undone light leaves the timeline";
    Post(ID_REDO);
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return rowsShown(added); }));

    // "-" on the last light, then undo: its rows come back.
    ClickButton(dialog->FindWindow(LightSRCGUI_cls::ID_BUTTON_REMOVE));
    ASSERT_EQ(lights->GetActiveCount(), n);
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return !rowsShown(added); }));
    Post(ID_UNDO);
    EXPECT_EQ(lights->GetActiveCount(), n + 1);
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return rowsShown(added); }));
    UndoAll();
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return !rowsShown(added); }));
}

TEST_F(SceneEditors, MaterialEditorFollowsTheSelectedObjectFilter) {
    TexPropertyGUI_cls* dialog = mpMain->mpCTexPropertyCtrl->mpCDialog.get();
    ASSERT_NE(dialog, nullptr) << "built at start-up";
    Post(ID_OPEN_TEXTURE);
    EXPECT_EQ(dialog->GetTitle(), "Texture::Not selected");

    Post(ID_FILTER_ADD_OBJECT);
    FilterCtrl_cls* list = mpMain->mpCFilterCtrl[1];
    ASSERT_EQ(list->GetFilterCount(), 1);
    FilterBase_cls* filter = list->GetIterN(0);
    list->SelectFilter(filter);
    EXPECT_EQ(dialog->GetTitle(), "Texture::" + filter->GetPCData()->GetName());
    ASSERT_NE(dialog->mpCTexture, nullptr);

    // An edit is one undo step that refreshes the views; undo takes it back.
    const unsigned shader = dialog->mpCTexture->ShaderType.mValue;
    UndoTest::ResetUndoList();
    ChooseEntry(dialog->mpCMInputPanel->GetPCwxWindow(dialog->mRowShader + 1), 0);
    EXPECT_EQ(dialog->mpCTexture->ShaderType.mValue, 0u);
    EXPECT_EQ(UndoSteps(), 1);
    Post(ID_UNDO);
    EXPECT_EQ(dialog->mpCTexture->ShaderType.mValue, shader);

    Post(ID_FILTER_DELETE);
    EXPECT_EQ(list->GetFilterCount(), 0);
    EXPECT_EQ(dialog->mpCTexture, nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Texture::Not selected");
}

}  // namespace
