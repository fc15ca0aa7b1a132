#include "render/clsExposureGUI.h"

#include <wx/intl.h>

#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsExposure.h"

ExposureGUI_cls::ExposureGUI_cls(Exposure_cls* settings, wxWindow* parent)
    : mpCSettings(settings), mpCParent(parent) {}

void ExposureGUI_cls::SetPanel(wxBoxSizer* sizer) {
    if (mpCMInputPanel != nullptr) return;
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, mpCParent);
    mpCMInputPanel->CombinePointer(TypeInt, &mpCSettings->mCValue.mValue, _("Value"), true);
    mpCMInputPanel->FinishSetting(sizer);
}

void ExposureGUI_cls::HideAndShow() { ++mNumHideAndShow; }
