#include "render/clsInformationGUI.h"

#include <wx/intl.h>

#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsInformation.h"

InformationGUI_cls::InformationGUI_cls(Information_cls* settings, wxWindow* parent)
    : mpCSettings(settings), mpCParent(parent) {}

void InformationGUI_cls::SetPanel(wxBoxSizer* sizer) {
    if (mpCMInputPanel != nullptr) return;
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, mpCParent);
    mpCMInputPanel->CombinePointer(TypeInt, &mpCSettings->mCValue.mValue, _("Value"), true);
    mpCMInputPanel->FinishSetting(sizer);
}

void InformationGUI_cls::HideAndShow() { ++mNumHideAndShow; }
