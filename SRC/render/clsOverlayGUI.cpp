#include "render/clsOverlayGUI.h"

#include <wx/intl.h>

#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsOverlay.h"

OverlayGUI_cls::OverlayGUI_cls(Overlay_cls* settings, wxWindow* parent)
    : mpCSettings(settings), mpCParent(parent) {}

void OverlayGUI_cls::SetPanel(wxBoxSizer* sizer) {
    if (mpCMInputPanel != nullptr) return;
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, mpCParent);
    mpCMInputPanel->CombinePointer(TypeInt, &mpCSettings->mCValue.mValue, _("Value"), true);
    mpCMInputPanel->FinishSetting(sizer);
}

void OverlayGUI_cls::HideAndShow() { ++mNumHideAndShow; }
