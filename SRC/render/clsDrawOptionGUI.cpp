// clsDrawOptionGUI.cpp -- the "Option" page.
#include "render/clsDrawOptionGUI.h"

#include <wx/intl.h>

#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsDrawOption.h"
#include "render/clsShadowVolume.h"

// Builds one form whose rows edit the drawing settings and the shadow-volume statics in place,
// through pointers to their values. The combo-box hook is a static function without a page of its
// own, so it finds the page through the static pointer that the constructor sets, and lets it
// decide again whether the quality and length row is enabled. Until SetPanel has built the form,
// that decision has no effect.
DrawOptionGUI_cls* DrawOptionGUI_cls::mspCThis = nullptr;

DrawOptionGUI_cls::DrawOptionGUI_cls(DrawOption_cls* drawOption, wxWindow* parent)
    : mpCDrawOption(drawOption), mpCParent(parent) {
    mspCThis = this;
}

DrawOptionGUI_cls::~DrawOptionGUI_cls() {
    // Clears the pointer only while it still names this page, so destroying an older page leaves a
    // newer one registered.
    if (mspCThis == this) mspCThis = nullptr;
}

void DrawOptionGUI_cls::SetPanel(wxBoxSizer* sizer) {
    if (mpCMInputPanel != nullptr) return;
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, mpCParent);
    MultiInputPanel_cls& form = *mpCMInputPanel;
    DrawOption_cls& option = *mpCDrawOption;
    form.mLabelWidth = 80;
    form.mCtrlWidth = 90;
    form.mUpdateBit = 0x82;  // draw options and 3D views

    form.SetInputAndSlider(TypeIntSpin, &option.mCDownSizing.mValue, _("Downsize"), -2, -2);
    form.SetRange(-5, 1, 1000, 999);
    form.mCtrlWidth = -1;

    // The list rows write an int; the unsigned settings have its size.
    const wxString sort[3] = {_("No Sort (fast)"), _("Zsort (for transparency)"),
                              _("Zsort (for solid object)")};
    form.CombinePointerList(TypeList, &option.mCSortOrder.mValue, 3, sort, _("Zsort Type"), true);
    const wxString classify[2] = {_("Use Attrib0 Only (fast)"), _("Use All Attrib")};
    form.CombinePointerList(TypeList, &option.mCClassify.mValue, 2, classify, _("Classification"),
                            true);
    const wxString shadow[3] = {_("No Shadow"), _("Shadow Volume"), _("Show Shadow")};
    form.CombinePointerList(TypeList, &option.mCShadow.mValue, 3, shadow, _("Shadow"), true);

    int shared = 2;
    // The row index is kept so that HideAndShow can switch this group.
    mRowShadowQL = form.CombinePointer(TypeBoxSizer, &shared, _("Q./Length"), true);
    const wxString quality[3] = {_("Low"), _("Middle"), _("High")};
    form.CombinePointerList(TypeList, &ShadowVolume_cls::msCShadowQuality.mValue, 3, quality,
                            wxString(), true);
    form.mCtrlWidth = 70;
    form.CombinePointer(TypeFloat, &ShadowVolume_cls::msCShadowLength.mValue, wxString(), true);

    form.FinishSetting(sizer);
    // The hook answers later changes of the lists; the direct call sets the state the form opens
    // with, so a Shadow value of 0 starts with the row disabled.
    form.SetFuncHook(&DrawOptionGUI_cls::FuncHookHideAndShow, HookComboBox, -1);
    HideAndShow();
}

void DrawOptionGUI_cls::HideAndShow() {
    // Before SetPanel the form is null and the row is -1, so there is nothing to switch yet.
    if (mpCMInputPanel == nullptr || mRowShadowQL < 0) return;
    mpCMInputPanel->EnableItem(mRowShadowQL, mpCDrawOption->mCShadow.mValue != 0);
}

void DrawOptionGUI_cls::FuncHookHideAndShow(void* owner, void* data) {
    (void)owner;
    (void)data;
    if (mspCThis != nullptr) mspCThis->HideAndShow();
}
