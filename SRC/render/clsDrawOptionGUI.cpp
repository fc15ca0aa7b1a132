#include "render/clsDrawOptionGUI.h"

#include <wx/intl.h>

#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsDrawOption.h"

DrawOptionGUI_cls::DrawOptionGUI_cls(DrawOption_cls* settings, wxWindow* parent)
    : mpCSettings(settings), mpCParent(parent) {}

void DrawOptionGUI_cls::SetPanel(wxBoxSizer* sizer) {
    if (mpCMInputPanel != nullptr) return;
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, mpCParent);
    mpCMInputPanel->CombinePointer(TypeInt, &mpCSettings->mCValue.mValue, _("Value"), true);
    mpCMInputPanel->FinishSetting(sizer);
}

void DrawOptionGUI_cls::HideAndShow() { ++mNumHideAndShow; }
