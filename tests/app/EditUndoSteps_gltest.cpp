// One edit is one undo step, in the program's own window: a typed field of
// every kind of linked parameter group (a filter's S, R and T rows, a data
// box anchor, a fog density, a light's and the camera's placement) and a
// Ctrl-press that retypes the keys of a linked group each add exactly one
// step to the undo list, and one undo gives back the project text as it was
// before the edit. An edit that changes nothing adds no step.
#include <gtest/gtest.h>

#include <functional>

#include <wx/textctrl.h>

#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParamTL.h"
#include "anim/clsParameters.h"
#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/clsCommandIds.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterDataBox.h"
#include "filter/clsFilterFog.h"
#include "gui/FormTestSupport.h"
#include "scene/clsCameraPath.h"
#include "scene/clsCameraPathGUI.h"
#include "scene/clsLightSRC.h"

using namespace FormTest;

namespace {

class EditUndoSteps : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // Edits key at frame 16 of 64, away from the first keys at 0.
        TimeCtrl_cls* time = mpMain->mpCTimeCtrl;
        time->MaxFrame.mValue = 64;
        time->mFrame = 16;
        Parameters_cls::msCurrentDoubleIndex = time->GetDoubleIndex(-1, 0);
    }

    void Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        mpFrame->ProcessWindowEvent(event);
        Settle();
    }
    FilterBase_cls* AddFilter(int id, int list) {
        Command(id);
        FilterCtrl_cls* filters = mpMain->mpCFilterCtrl[list];
        EXPECT_GT(filters->GetFilterCount(), 0);
        return filters->GetFilterCount() > 0 ? filters->GetIterN(filters->GetFilterCount() - 1)
                                             : nullptr;
    }
    // The control of the form's row bound to the variable (null: none).
    static wxWindow* FieldOf(MultiInputPanel_cls* form, const void* variable) {
        for (int i = 0; i < form->GetItemCount(); ++i)
            if (form->GetPCItem(i)->mpValue == variable) return form->GetPCwxWindow(i);
        return nullptr;
    }
    static wxWindow* FieldOf(MultiInputPanel_cls* form, ParamGroup_cls* group, int component) {
        return FieldOf(form, &group->GetPCParam(component)->mCurrentValue);
    }
    static void MakeTimeDependent(ParamGroup_cls* group) {
        for (int i = 0; i < group->GetDimension(); ++i)
            group->GetPCParam(i)->mCTimeDepend.mValue = true;
    }
    // A left press and release with Ctrl (and Alt) on the component's
    // timeline row at the time t.
    void CtrlClick(ParamGroup_cls* group, int component, double t, bool alt = false) {
        ParamTL_cls* strip = group->GetPCParam(component)->mpCParamTL;
        ASSERT_NE(strip, nullptr) << "the row on the timeline";
        strip->SetMemberSize(strip->GetClientSize());
        const int x = strip->GetCoordinateFromDouble(t);
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.m_x = x;
            event.m_y = 8;
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            event.m_controlDown = true;
            event.m_altDown = alt;
            event.SetId(strip->GetId());
            event.SetEventObject(strip);
            strip->GetEventHandler()->ProcessEvent(event);
        }
        Settle();
    }
};

TEST_F(EditUndoSteps, EveryEditIsOneStepAndOneUndoRestoresTheProject) {
    FilterBase_cls* object = AddFilter(ID_FILTER_ADD_OBJECT, 1);
    FilterBase_cls* box = AddFilter(ID_FILTER_ADD_DATABOX, 2);
    auto* fog = static_cast<FilterFog_cls*>(AddFilter(ID_FILTER_ADD_FOG, 2));
    ASSERT_TRUE(object != nullptr && box != nullptr && fog != nullptr);
    FilterData_cls* data = object->GetPCData();
    MultiInputPanel_cls* objectPanel = object->mpCFilterGUI->mpCMInputPanel;
    MultiInputPanel_cls* boxPanel = box->mpCFilterGUI->mpCMInputPanel;
    MultiInputPanel_cls* fogPanel = fog->mpCFilterGUI->mpCMInputPanel;
    ParamGroup_cls* anchor = static_cast<FilterDataBox_cls*>(box)->GetPCDataBoxData()->mpCAnchor;
    ParamGroup_cls* fogParam = fog->GetPCFogData()->mpCFogParam;
    MakeTimeDependent(data->mpCTrans);
    MakeTimeDependent(data->mpCRot);
    MakeTimeDependent(anchor);

    // The rotation rows on the timeline, for the Ctrl-press.
    data->mpCRoot->ShowItems();
    data->mpCRot->ShowItems();
    TestSupport::PumpEvents(50);

    Command(ID_OPEN_LIGHT);
    LightSRCGUI_cls* lightEditor = mpMain->mpCLightSRCCtrl->mpCDialog.get();
    ASSERT_NE(lightEditor, nullptr);
    LightSRC_cls* light = lightEditor->GetPCCurrentLight();
    ASSERT_NE(light, nullptr);
    CameraPathCtrl_cls* cameraCtrl = mpMain->mpCCameraPathCtrl;
    cameraCtrl->OpenWindow(mpFrame);
    CameraPathGUI_cls* cameraDialog = cameraCtrl->mpCDialog.get();
    ASSERT_NE(cameraDialog, nullptr);
    MultiInputPanel_cls* cameraPanel = cameraDialog->mpCCameraPanel;
    ClickButton(cameraPanel->GetPCwxWindow(0));  // open the camera section
    CameraPath_cls* camera = mpMain->mpCCameraPath;

    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    auto type = [](wxWindow* field, const char* text) {
        return [field, text] {
            ASSERT_NE(field, nullptr);
            TypeAndEnter(field, text);
        };
    };
    const Case cases[] = {
        {"Object T z", type(FieldOf(objectPanel, data->mpCTrans, 2), "1.5")},
        {"Object R x", type(FieldOf(objectPanel, data->mpCRot, 0), "30")},
        {"Object S y", type(FieldOf(objectPanel, data->mpCScale, 1), "2")},
        {"DataBox anchor y", type(FieldOf(boxPanel, anchor, 1), "0.25")},
        {"Fog density", type(FieldOf(fogPanel, fogParam, 0), "0.3")},
        {"Ctrl-press on a rotation key", [&] { CtrlClick(data->mpCRot, 1, 0); }},
        {"light T x", type(FieldOf(lightEditor->mpCMInputPanel, light->mpCTrans, 0), "2.5")},
        {"light strength", type(FieldOf(lightEditor->mpCMInputPanel, light->mpCStrength, 0), "0.5")},
        {"camera T y", type(FieldOf(cameraPanel, camera->mpCTrans, 1), "7")},
        {"camera R z", type(FieldOf(cameraPanel, camera->mpCRot, 2), "12")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settle();
        const wxString before = mpMain->GetProjectText(true);
        const int steps = UndoSteps();
        c.edit();
        EXPECT_NE(mpMain->GetProjectText(true), before) << "the edit changes the project";
        EXPECT_EQ(UndoSteps(), steps + 1) << "one edit, one step";
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
        mpMain->Undo();
        Settle();
        EXPECT_EQ(mpMain->GetProjectText(true), before) << "one undo takes the whole edit back";
        EXPECT_EQ(UndoSteps(), steps);
        // Done again, so that the next edit starts from a changed scene.
        mpMain->Redo();
        Settle();
    }

    // Edits that change nothing: the same value entered again, and a
    // Ctrl+Alt press on keys that are "STEP" already.
    CtrlClick(data->mpCRot, 0, 0, true);
    const Case unchanged[] = {
        {"Object T z again", type(FieldOf(objectPanel, data->mpCTrans, 2), "1.5")},
        {"fog density again", type(FieldOf(fogPanel, fogParam, 0), "0.3")},
        {"light T x again", type(FieldOf(lightEditor->mpCMInputPanel, light->mpCTrans, 0), "2.5")},
        {"Ctrl+Alt on step keys", [&] { CtrlClick(data->mpCRot, 2, 0, true); }},
    };
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.name);
        Settle();
        const wxString before = mpMain->GetProjectText(true);
        const std::size_t size = GCUndoList.GetSize();
        c.edit();
        EXPECT_EQ(GCUndoList.GetSize(), size) << "nothing recorded";
        EXPECT_EQ(mpMain->GetProjectText(true), before);
    }
}

}  // namespace
