#include "render/clsGLAttributeGUI.h"

#include <wx/intl.h>

#include "app/clsTopHalfPanel.h"
#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsGLAttribute.h"

GLAttributeGUI_cls::GLAttributeGUI_cls(GLAttribute_cls* attribute, wxWindow* parent)
    : mpCAttribute(attribute), mpCParent(parent) {}

void GLAttributeGUI_cls::SetPanel() {
    if (mpCMInputPanel != nullptr) return;
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, mpCParent);
    static const wxString kDrawTypes[] = {"Point", "Billboard", "Sphere", "Both", "Hide"};
    mpCMInputPanel->CombinePointerList(TypeList, &mpCAttribute->mCDrawType.mValue, 5, kDrawTypes,
                                       _("Draw Type"), true);
    mpCMInputPanel->FinishSetting(nullptr);
    mpCMInputPanel->SetFuncHook(&TopHalfPanel_cls::FuncHookAttribHideAndShow, HookComboBox, -1);
}

void GLAttributeGUI_cls::HideAndShow() { ++mNumHideAndShow; }
