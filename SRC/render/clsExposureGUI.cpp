// clsExposureGUI.cpp -- the "Exposure" page.
#include "render/clsExposureGUI.h"

#include <wx/intl.h>

#include "app/clsCommandSetValue.h"
#include "app/clsUndoManager.h"
#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsExposure.h"

// Builds the form that edits the exposure settings and carries out its "Default" button. The rows
// hold pointers into the exposure object, so edits reach the settings directly. The reset runs one
// command per value inside a single undo block and then has the rows updated. UpdateStatus, called
// by the exposure object after a build attempt, enables or disables the whole form.
ExposureGUI_cls* ExposureGUI_cls::mspCThis = nullptr;

ExposureGUI_cls::ExposureGUI_cls(Exposure_cls* exposure, wxWindow* parent)
    : mpCExposure(exposure), mpParent(parent) {
    mspCThis = this;
}

ExposureGUI_cls::~ExposureGUI_cls() {
    if (mspCThis == this) mspCThis = nullptr;
}

void ExposureGUI_cls::SetPanel(wxBoxSizer* sizer) {
    // A second call would otherwise build another form and lose the pointer to the first.
    if (mpCMInputPanel != nullptr) return;
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, mpParent);
    MultiInputPanel_cls& form = *mpCMInputPanel;
    Exposure_cls& exposure = *mpCExposure;
    form.mLabelWidth = 70;
    form.mCtrlWidth = -1;
    form.mUpdateBit = UPDATE_BIT_DRAWOPTIONS | UPDATE_BIT_GL;
    form.mUndoMode = UndoModeValue;

    form.CombinePointer(TypeDualSlider, exposure.mCExposureLevel.mValue, _("Level"), true);
    // The limits are whole slider steps and the last argument divides them: 0 to 200 over 100
    // gives levels from 0.00 to 2.00.
    form.SetRange(-1, 0, 200, 100);
    form.SetInputAndSlider(TypeFloat, &exposure.mCExposureGamma.mValue, _("Gamma"), 50, -1);
    form.SetRange(-1, 10, 300, 100);
    form.SetInputAndSlider(TypeInt, &exposure.mCExposureHueOffset.mValue, _("Hue"), 50, -1);
    form.SetRange(-1, -180, 180, 1);
    form.SetInputAndSlider(TypeInt, &exposure.mCExposureSaturation.mValue, _("Saturation"), 50,
                           -1);
    form.SetRange(-1, -100, 100, 1);
    form.mCtrlWidth = 80;
    mRowDefault = form.CombinePointerButton(-1, "Default", TypeButton, true);
    if (InputItem_cls* button = form.GetLastItem()) button->mAlign = 1;

    form.FinishSetting(sizer);
    // Handing over this page as owner makes the button act on its own page; mspCThis is only the
    // fallback for a null owner.
    form.SetFuncHook(&ExposureGUI_cls::FuncHookButton, HookButton, mRowDefault, false, this,
                     nullptr);
    // The page starts enabled: the views build the program at their first
    // paint, long after the page exists, and that sets its state.
}

void ExposureGUI_cls::UpdateStatus() {
    if (mpCMInputPanel != nullptr) mpCMInputPanel->EnableItemAll(mpCExposure->mbShaderReady);
}

void ExposureGUI_cls::FuncHookButton(void* owner, void* data) {
    (void)data;
    auto* page = static_cast<ExposureGUI_cls*>(owner);
    if (page == nullptr) page = mspCThis;
    if (page == nullptr) return;
    Exposure_cls& e = *page->mpCExposure;
    const int refresh = UPDATE_BIT_EXPOSURE | UPDATE_BIT_GL;
    // Pushes a command with the new value and its counterpart with the old one, then executes it.
    // The target travels as a void pointer, so the constant must have the setting's own type: 1.0
    // for a double level, 1.0f for the float gamma, 0 for the ints. The old value is passed by
    // copy, so it survives the overwriting.
    auto set = [](void* target, auto value, auto old, int bits) {
        GCUndoList.PushNewCommand(new CommandSetValue_cls(target, value, bits),
                                  new CommandSetValue_cls(target, old, bits));
        GCUndoList.ExecCurrent();
    };
    // Only the first and last of the five commands carry refresh bits. The last one refreshes when
    // all values are set; the bits on the first do the same for a run in the opposite order.
    GCUndoList.OpenBlock("");
    set(&e.mCExposureLevel.mValue[0], 0.0, e.mCExposureLevel.mValue[0], refresh);
    set(&e.mCExposureLevel.mValue[1], 1.0, e.mCExposureLevel.mValue[1], 0);
    set(&e.mCExposureGamma.mValue, 1.0f, e.mCExposureGamma.mValue, 0);
    set(&e.mCExposureHueOffset.mValue, 0, e.mCExposureHueOffset.mValue, 0);
    set(&e.mCExposureSaturation.mValue, 0, e.mCExposureSaturation.mValue, refresh);
    GCUndoList.CloseBlock("");
    if (page->mpCMInputPanel != nullptr) page->mpCMInputPanel->UpdateValues(-3);
}
