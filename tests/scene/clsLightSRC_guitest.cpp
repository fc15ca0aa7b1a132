// The "Light Source Editor": its rows edit the current light as undo steps
// (mask 0x112), a typed placement or strength becomes a key in that same
// step, rows show and hide with the light's type, fade and area switch, the
// icon strip follows the lights' types and picks the current light, and
// "+" and "-" add and remove lights.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "app/clsCommandSetValue.h"
#include "gui/FormTestSupport.h"
#include "scene/ToolDialogChecks.h"
#include "scene/clsLightSRC.h"

namespace {

using namespace FormTest;

class LightEditor : public ToolDialogChecks::OwnerTest {
protected:
    void SetUp() override {
        ParamTest::ResetStatics();
        UndoTest::ResetUndoList();
        ToolDialogChecks::OwnerTest::SetUp();
        mpLights = new LightSRCCtrl_cls(nullptr, "wxART_LIGHT");
        mpLights->mApCLight[0]->Type.mValue = LightSRC_cls::TYPE_POINT;
        mpLights->OpenWindow(mpOwner);
        mpDialog = mpLights->mpCDialog.get();
        ASSERT_NE(mpDialog, nullptr);
        mpDialog->HideAndShowAll();  // as the open command does
        Settle();
    }
    void TearDown() override {
        ToolDialogChecks::OwnerTest::TearDown();  // the dialog goes with its owner
        delete mpLights;
        UndoTest::ResetUndoList();
        ParamTest::ResetStatics();
    }

    wxWindow* Lower(int row) { return mpDialog->mpCMInputPanel->GetPCwxWindow(row); }
    bool Shown(int groupRow) { return Lower(groupRow + 1)->IsShown(); }
    IconSelector_cls* Strip() {
        return dynamic_cast<IconSelector_cls*>(
            mpDialog->mpCMInputPanelMain->GetPCwxWindow(mpDialog->mRowIcon));
    }
    bool StripShowsSpot(int i) {
        return mpDialog->mVIconLight.at(static_cast<size_t>(i)).IsSameAs(mpDialog->mVIconBase[1]);
    }
    LightSRC_cls* Light(int i) { return mpLights->mApCLight[i]; }
    static double Now(ParamGroup_cls* group, int i) {
        return group->GetInterpolatedValue(Parameters_cls::msCurrentDoubleIndex, 0, false)
            .at(static_cast<size_t>(i));
    }

    LightSRCCtrl_cls* mpLights = nullptr;
    LightSRCGUI_cls* mpDialog = nullptr;
};

TEST_F(LightEditor, OpensOnDemandAndHides) {
    LightSRCCtrl_cls lights(nullptr, "wxART_LIGHT");
    ToolDialogChecks::ExpectOpensOnDemandAndHides(
        lights, mpOwner, [](LightSRCCtrl_cls& c) { return c.mpCDialog->mpCMInputPanel; });
    EXPECT_EQ(lights.mpCDialog->GetTitle(), "Light Source Editor");
    EXPECT_EQ(lights.mpCDialog->mVIconLight.size(), 2u) << "one icon per active light";
}

// Each optional row appears exactly while its setting asks for it; every
// choice is one undo step with the editor's mask, and undo takes it back.
TEST_F(LightEditor, RowsFollowTypeFadeAndAreaLight) {
    EXPECT_FALSE(Shown(mpDialog->mRowSpotAngle)) << "a point light has no spot angle";
    EXPECT_FALSE(Shown(mpDialog->mRowFadeDistance));
    EXPECT_FALSE(Shown(mpDialog->mRowAreaSize));
    EXPECT_FALSE(StripShowsSpot(0));

    struct Case {
        const char* what;
        std::function<void()> act;
        int row;  // the group row that follows
        std::function<bool()> set;
    };
    const std::vector<Case> cases = {
        {"spot light", [&] { ChooseEntry(Lower(mpDialog->mRowType), 1); }, mpDialog->mRowSpotAngle,
         [&] { return Light(0)->Type.mValue == LightSRC_cls::TYPE_SPOT; }},
        {"power 1", [&] { ChooseEntry(Lower(mpDialog->mRowFade), 1); }, mpDialog->mRowFadeDistance,
         [&] { return Light(0)->Fade.mValue == 1; }},
        {"area light", [&] { ClickCheckBox(Lower(mpDialog->mRowArea)); }, mpDialog->mRowAreaSize,
         [&] { return Light(0)->LightArea.mValue; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UndoTest::ResetUndoList();
        c.act();
        EXPECT_TRUE(c.set());
        EXPECT_TRUE(Shown(c.row));
        EXPECT_EQ(UndoSteps(), 1);
        const std::vector<CommandItem_cls*> commands = ValueCommands();
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0]->mUpdateBit, 0x112u);
        GCUndoList.UndoCurrent();
        EXPECT_FALSE(c.set());
        GCUndoList.ExecCurrent();
    }
    EXPECT_TRUE(StripShowsSpot(0)) << "the spot type swaps the icon at once";
    EXPECT_FALSE(StripShowsSpot(1));

    // An undone type, refreshed as the light refresh command does.
    GCUndoList.UndoCurrent();  // the area light
    UndoTest::ResetUndoList();
    Light(0)->Type.mValue = LightSRC_cls::TYPE_POINT;
    mpDialog->ReconnectParam();
    EXPECT_FALSE(Shown(mpDialog->mRowSpotAngle));
    EXPECT_FALSE(Shown(mpDialog->mRowAreaSize));
    Light(0)->Type.mValue = LightSRC_cls::TYPE_SPOT;
    mpDialog->ReconnectParam();
    EXPECT_TRUE(Shown(mpDialog->mRowSpotAngle));

    ChooseEntry(Lower(mpDialog->mRowFade), 0);
    EXPECT_FALSE(Shown(mpDialog->mRowFadeDistance)) << "\"No Fade\" hides the distance again";
    ChooseEntry(Lower(mpDialog->mRowType), 0);
    EXPECT_FALSE(Shown(mpDialog->mRowSpotAngle));
    EXPECT_FALSE(StripShowsSpot(0));
}

// A typed position, rotation or strength keys the light at the current time;
// value and key are one undo step, and undo brings the old curve back.
TEST_F(LightEditor, TypedPlacementAndStrengthBecomeKeysInOneStep) {
    Parameters_cls::msCurrentDoubleIndex = 0.5;
    LightSRC_cls* light = Light(0);
    light->UpdateCurrentObj(-1);
    struct Case {
        const char* what;
        int row;
        ParamGroup_cls* group;
        int component;
    };
    const std::vector<Case> cases = {
        {"x", mpDialog->mRowTranslate + 1, light->mpCTrans, 0},
        {"z", mpDialog->mRowTranslate + 3, light->mpCTrans, 2},
        {"yaw", mpDialog->mRowRotate + 3, light->mpCRot, 2},
        {"strength", mpDialog->mRowStrength + 1, light->mpCStrength, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UndoTest::ResetUndoList();
        mpDialog->mpCMInputPanel->UpdateValues(-3);
        const double before = Now(c.group, c.component);
        TypeAndEnter(Lower(c.row), "0.75");
        EXPECT_DOUBLE_EQ(Now(c.group, c.component), 0.75) << "a key holds the typed value";
        EXPECT_EQ(UndoSteps(), 1);
        const std::vector<CommandItem_cls*> commands = ValueCommands();
        ASSERT_FALSE(commands.empty());
        auto* set = dynamic_cast<CommandSetValue_cls*>(commands[0]);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->mUpdateBit & 0x112u, 0x112u);
        EXPECT_GT(commands.size(), 1u) << "the key is recorded in the same step";

        GCUndoList.UndoCurrent();
        EXPECT_DOUBLE_EQ(Now(c.group, c.component), before);
        EXPECT_DOUBLE_EQ(c.group->GetPCParam(c.component)->mCurrentValue, before);
        GCUndoList.ExecCurrent();
        EXPECT_DOUBLE_EQ(Now(c.group, c.component), 0.75) << "redo";
    }
}

// Clicking an icon makes that light current and binds the rows to it;
// reconnecting shows the other light's values.
TEST_F(LightEditor, IconClickSelectsAndRebinds) {
    Light(1)->SpotAngle.mValue = 77;
    Light(1)->CastShadow.mValue = false;
    ClickIcon(Strip(), 1);
    EXPECT_EQ(mpLights->mCurrentLight, 1);
    InputItem_cls* valid = mpDialog->mpCMInputPanel->GetPCItem(mpDialog->mRowValid);
    EXPECT_EQ(valid->mpValue, &Light(1)->mCVisible.mValue);
    EXPECT_EQ(dynamic_cast<wxCheckBox*>(Lower(mpDialog->mRowCastShadow))->GetValue(), false);
    EXPECT_EQ(mpDialog->mpCMInputPanel->GetPCItem(mpDialog->mRowSpotAngle + 1)->GetValueInt(), 77);
    // The pick is an undo step without refresh bits.
    ASSERT_EQ(ValueCommands().size(), 1u);
    EXPECT_EQ(ValueCommands()[0]->mUpdateBit, 0u);

    // Edits now go to light 1.
    ClickCheckBox(Lower(mpDialog->mRowValid));
    EXPECT_FALSE(Light(1)->mCVisible.mValue);
    EXPECT_TRUE(Light(0)->mCVisible.mValue);

    mpLights->SelectLight(0);
    EXPECT_EQ(valid->mpValue, &Light(0)->mCVisible.mValue);
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(Lower(mpDialog->mRowValid))->GetValue());
}

TEST_F(LightEditor, AddAndRemoveButtons) {
    wxWindow* add = mpDialog->mpCMInputPanelMain->GetPCwxWindow(mpDialog->mRowAdd);
    wxWindow* remove = mpDialog->mpCMInputPanelMain->GetPCwxWindow(mpDialog->mRowRemove);
    ClickButton(add);
    EXPECT_EQ(mpLights->GetActiveCount(), 3);
    EXPECT_EQ(mpLights->mCurrentLight, 2);
    EXPECT_EQ(Strip()->GetIconCount(), 3);
    EXPECT_EQ(Strip()->GetValueInt(), 2) << "the new light's icon is selected";
    EXPECT_EQ(mpDialog->mpCMInputPanel->GetPCItem(mpDialog->mRowValid)->mpValue,
              &Light(2)->mCVisible.mValue);

    ClickButton(remove);
    EXPECT_EQ(mpLights->GetActiveCount(), 2);
    EXPECT_EQ(Strip()->GetIconCount(), 2);
    EXPECT_EQ(Strip()->GetValueInt(), 2) << "the strip keeps its selection";

    // Down to no light: only the strip and the buttons remain.
    ClickButton(remove);
    ClickButton(remove);
    EXPECT_EQ(mpLights->GetActiveCount(), 0);
    EXPECT_EQ(mpLights->mCurrentLight, -1);
    EXPECT_FALSE(mpDialog->mpCMInputPanel->IsShown());
    ClickButton(remove);  // nothing to remove
    EXPECT_EQ(mpLights->GetActiveCount(), 0);
    EXPECT_EQ(Strip()->GetIconCount(), 0);

    ClickButton(add);
    EXPECT_EQ(mpLights->GetActiveCount(), 1);
    EXPECT_TRUE(mpDialog->mpCMInputPanel->IsShown());
    EXPECT_EQ(mpDialog->mpCMInputPanel->GetPCItem(mpDialog->mRowValid)->mpValue,
              &Light(0)->mCVisible.mValue);

    // Seven lights: "+" changes nothing.
    for (int i = 0; i < 8; ++i) ClickButton(add);
    EXPECT_EQ(mpLights->GetActiveCount(), LightSRCCtrl_cls::LIGHT_COUNT);
    EXPECT_EQ(Strip()->GetIconCount(), LightSRCCtrl_cls::LIGHT_COUNT);
}

}  // namespace
