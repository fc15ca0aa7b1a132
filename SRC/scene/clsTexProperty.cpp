// clsTexProperty.cpp -- the "Texture" tool dialog that edits one object
// material at a time, and its controller.
#include "scene/clsTexProperty.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include "app/clsFrameMain.h"
#include "gui/clsButtonEX.h"
#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"

// Edits a material in place by pointing prebuilt form rows at its fields. The constructor builds
// four forms over the dialog's own idle variables; ReconnectTexture, reached through the
// controller, later moves the rows onto a material or back. Order matters on that path: mpCTexture
// is set, the rows are bound and refreshed, the visibility rules then ask the list rows for their
// values, and the notebook height is measured last. A list change returns through HookHideAndShow,
// which repeats the last two steps.
TexPropertyGUI_cls* TexPropertyGUI_cls::mspCThis = nullptr;

namespace {

// Rebinds a built row to another variable of its own type.
void Rebind(MultiInputPanel_cls* form, int row, void* variable) {
    if (InputItem_cls* item = form->GetPCItem(row))
        item->CombinePointer(item->mType, variable, item->mStrLabel, item->mbEnable);
}

// A row can be a header item followed by members that carry the header's index in mGroupIndex. The
// scan stops at the first item outside the group, so members must follow their header without a
// gap.
void SetGroupToolTip(MultiInputPanel_cls* form, int row, const wxString& tip) {
    InputItem_cls* item = form->GetPCItem(row);
    if (item == nullptr) return;
    if (item->mpCLabel != nullptr) item->mpCLabel->SetToolTip(tip);
    for (int i = row + 1; i < form->GetItemCount(); ++i) {
        InputItem_cls* member = form->GetPCItem(i);
        if (!member->mbInGroup || member->mGroupIndex != row) break;
        if (wxWindow* control = member->GetPCwxWindow()) control->SetToolTip(tip);
    }
}

// The unsigned list settings have the size of the int a list row writes.
void* ListVariable(ConfItemUINT_cls& item) { return &item.mValue; }

}  // namespace

// ---------------------------------------------------------------- the dialog

TexPropertyGUI_cls::TexPropertyGUI_cls(wxWindow* parent, wxBitmap icon)
    : wxDialogEXKey(parent, wxID_ANY, _("Texture"), wxDefaultPosition, wxDefaultSize, icon,
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialogBox")),
      mStrTitlePrefix(_("Texture::")) {
    mspCThis = this;
    SetMNumParam();
    // The page forms take the notebook as their parent, so it has to exist before the three page
    // builders run. Tab order comes from the AddPage calls below, not from the order of building.
    mpCNotebook = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, 0);
    SetMNumBump();
    SetMNumMirror();
    SetMNumInterior();
    mpCNotebook->AddPage(mpCBumpPanel, _("Bump Map"), false);
    mpCNotebook->AddPage(mpCMirrorPanel, _("Mirror"), false);
    mpCNotebook->AddPage(mpCInteriorPanel, _("Interior"), false);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(mpCMInputPanel, 0, wxEXPAND);
    sizer->Add(mpCNotebook, 0, wxEXPAND);

    SetTitle(mStrTitlePrefix + _("Not selected"));
    // The upper form is bound first because the alpha and IOR rules run in ReconnectBase and read
    // its transmit row.
    BindUpper(nullptr);
    ReconnectBase(nullptr);
    // RecalcSize has already run by now, but without a sizer Refit skipped the resize; the first
    // fit happens here.
    SetSizerAndFit(sizer);
}

TexPropertyGUI_cls::~TexPropertyGUI_cls() {
    // Another dialog may have taken over the material or mspCThis since, so a link is cleared just
    // where it still leads to this dialog.
    if (mpCTexture != nullptr && mpCTexture->mpCTexGUI == this) mpCTexture->mpCTexGUI = nullptr;
    mpCTexture = nullptr;
    if (mspCThis == this) mspCThis = nullptr;
}

void TexPropertyGUI_cls::SetMNumParam() {
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    MultiInputPanel_cls& form = *mpCMInputPanel;
    form.mUpdateBit = UPDATE_BIT_ROWS;
    form.mLabelWidth = 90;
    form.mListWidth = -1;
    form.mUndoMode = UndoModeValue;
    int one = 1;
    // The stored row is the box, and the list added right after it is at mRowShader + 1. The
    // transmit and reflection lists work the same way, so an item inserted between box and list
    // would break the + 1 lookups.
    mRowShader = form.CombinePointer(TypeBoxSizer, &one, _("Shader"), true);
    const wxString shaders[4] = {_("original"), _("Gouroud"), _("Phong"), _("Toon")};
    form.CombinePointerList(TypeList, &mIdleShader, 4, shaders, wxEmptyString, true);
    mRowShininess = form.SetInputAndSlider(TypeIntSpin, &mIdleShininess, _("Shininess"), -2, -2);
    form.SetRange(-1, 0, 100, 1);
    mRowTransmit = form.CombinePointer(TypeBoxSizer, &one, _("Transmit Type"), true);
    const wxString transmits[3] = {_("no transmit"), _("transmit"), _("filtered")};
    form.CombinePointerList(TypeList, &mIdleTransmit, 3, transmits, wxEmptyString, true);
    mRowAlpha = form.SetInputAndSlider(TypeFloat, &mIdleAlpha, _("Alpha"), -2, -2);
    form.SetRange(-1, 0, 100, 100);
    form.FinishSetting(nullptr);
    form.SetFuncHook(&HookHideAndShow, HookComboBox, -1, false, nullptr, nullptr);
}

void TexPropertyGUI_cls::SetMNumMirror() {
    MultiInputPanel_cls::Initialize(&mpCMirrorPanel, mpCNotebook);
    MultiInputPanel_cls& form = *mpCMirrorPanel;
    form.mLabelWidth = 90;
    form.mListWidth = -1;
    form.mUpdateBit = UPDATE_BIT_PAGES;
    int one = 1;
    mRowReflectType = form.CombinePointer(TypeBoxSizer, &one, _("Reflex Type"), true);
    const wxString types[3] = {_("no mirror"), _("mirror like"), _("metal like")};
    form.CombinePointerList(TypeList, &mIdleReflectType, 3, types, wxEmptyString, true);
    mRowReflectMin = form.SetInputAndSlider(TypeFloat, &mIdleReflectMin, _("Reflex min"), -2, -2);
    form.SetRange(-1, 0, 100, 100);
    mRowReflectMax = form.SetInputAndSlider(TypeFloat, &mIdleReflectMax, _("Reflex max"), -2, -2);
    form.SetRange(-1, 0, 100, 100);
    form.FinishSetting(nullptr);
    SetGroupToolTip(&form, mRowReflectType,
                    _("Metal like reflection is affected by the color of material itself."));
    SetGroupToolTip(&form, mRowReflectMin,
                    _("Reflection when viewed from a direction parallel to its normal."));
    SetGroupToolTip(&form, mRowReflectMax,
                    _("Reflection when viewed from shallow angle. Many materials are more "
                      "reflective in shallow angle."));
    form.SetFuncHook(&HookHideAndShow, HookComboBox, -1, false, nullptr, nullptr);
    ReconnectMirror(nullptr);
    HideAndShowMirror();
}

void TexPropertyGUI_cls::SetMNumBump() {
    MultiInputPanel_cls::Initialize(&mpCBumpPanel, mpCNotebook);
    MultiInputPanel_cls& form = *mpCBumpPanel;
    form.mLabelWidth = -1;
    form.mListWidth = 80;
    form.mCtrlWidth = -1;
    form.mUpdateBit = UPDATE_BIT_PAGES;
    // Only the words that are no POV-Ray pattern names are translated.
    const wxString patterns[SceneObjTexture_cls::PATTERN_COUNT] = {
        _("no normal pattern"), wxS("agate"),   _("bozo"),   wxS("bumps"),
        wxS("brick"),           wxS("cells"),   _("checker"), wxS("crackle"),
        wxS("dents"),           wxS("facets"),  wxS("marble"), wxS("ridged_mf")};
    for (int k = 0; k < 2; ++k) {
        // A list choice is stored as its position in patterns, so that order has to match the
        // indices of msAStrPattern: ridged_mf stands at 11, which is PATTERN_RIDGED. Reordering
        // the labels would make the dialog name one pattern and store another, also for settings
        // already saved.
        mARowNormal[k] = form.CombinePointerList(TypeList, &mIdleNormalPattern[k],
                                                 SceneObjTexture_cls::PATTERN_COUNT, patterns,
                                                 _("Normal"), true);
        mARowDegree[k] =
            form.SetInputAndSlider(TypeFloat, &mIdleNormalDegree[k], _("degree"), -2, -2);
        form.SetRange(-1, 0, 100, 100);
        mARowScale[k] = form.SetInputAndSlider(TypeFloat, &mIdleNormalScale[k], _("scale"), -2, -2);
        form.SetRange(-1, 0, 1000, 100);
    }
    form.FinishSetting(nullptr);
    form.SetFuncHook(&HookHideAndShow, HookComboBox, -1, false, nullptr, nullptr);
    ReconnectBump(nullptr);
    HideAndShowBump();
}

void TexPropertyGUI_cls::SetMNumInterior() {
    MultiInputPanel_cls::Initialize(&mpCInteriorPanel, mpCNotebook);
    MultiInputPanel_cls& form = *mpCInteriorPanel;
    form.mLabelWidth = 80;
    form.mCtrlWidth = -1;
    form.mUpdateBit = UPDATE_BIT_PAGES;
    mRowIOR = form.SetInputAndSlider(TypeFloat, &mIdleIOR, _("IOR"), -2, -2);
    form.SetRange(-1, 0, 200, 100);
    form.FinishSetting(nullptr);
    ReconnectInterior(nullptr);
    // IsTransparent, called from here, reads the upper form, so SetMNumParam must have run before
    // this builder. The page sets no hook, as it has no list of its own.
    HideAndShowInterior();
}

// Binding comes before UpdateValues, or the controls would go on showing the former values. With
// null the rows return to the idle variables, so they keep no pointer into a material about to go.
void TexPropertyGUI_cls::BindUpper(SceneObjTexture_cls* texture) {
    MultiInputPanel_cls* form = mpCMInputPanel;
    Rebind(form, mRowShader + 1, texture ? ListVariable(texture->ShaderType) : &mIdleShader);
    form->ReconnectInputAndSlider(mRowShininess, TypeIntSpin,
                                  texture ? &texture->Shininess.mValue : &mIdleShininess);
    Rebind(form, mRowTransmit + 1, texture ? ListVariable(texture->TransmitType) : &mIdleTransmit);
    form->ReconnectInputAndSlider(mRowAlpha, TypeFloat,
                                  texture ? &texture->Alpha.mValue : &mIdleAlpha);
    form->UpdateValues(-3);
    form->EnableItemAll(texture != nullptr);
}

void TexPropertyGUI_cls::ReconnectTexture(SceneObjTexture_cls* texture, const wxString& name) {
    // A material shown by another editor leaves that one first.
    if (texture != nullptr && texture->mpCTexGUI != nullptr && texture->mpCTexGUI != this)
        texture->mpCTexGUI->ReconnectTexture(nullptr, wxEmptyString);
    // The old material loses its link before mpCTexture is overwritten, or it would keep pointing
    // at a dialog that no longer shows it. Reconnecting the same material leaves the link alone.
    if (mpCTexture != nullptr && mpCTexture != texture && mpCTexture->mpCTexGUI == this)
        mpCTexture->mpCTexGUI = nullptr;
    SetTitle(mStrTitlePrefix + (texture != nullptr ? name : _("Not selected")));
    // The visibility rules test mpCTexture, so it must hold the new value before BindUpper and
    // ReconnectBase run. Null hides the optional rows whatever the idle values are.
    mpCTexture = texture;
    if (texture != nullptr) texture->mpCTexGUI = this;
    BindUpper(texture);
    ReconnectBase(texture);
}

void TexPropertyGUI_cls::ReconnectBase(SceneObjTexture_cls* texture) {
    ReconnectMirror(texture);
    ReconnectBump(texture);
    ReconnectInterior(texture);
    // The rules come after the rebinding, since they read the lists' new values, and RecalcSize
    // comes last, since hidden rows change the page heights.
    HideAndShowTexture();
    HideAndShowMirror();
    HideAndShowBump();
    HideAndShowInterior();
    RecalcSize();
}

void TexPropertyGUI_cls::ReconnectMirror(SceneObjTexture_cls* texture) {
    MultiInputPanel_cls* form = mpCMirrorPanel;
    Rebind(form, mRowReflectType + 1,
           texture ? ListVariable(texture->ReflectType) : &mIdleReflectType);
    form->ReconnectInputAndSlider(mRowReflectMin, TypeFloat,
                                  texture ? &texture->ReflectMin.mValue : &mIdleReflectMin);
    form->ReconnectInputAndSlider(mRowReflectMax, TypeFloat,
                                  texture ? &texture->ReflectMax.mValue : &mIdleReflectMax);
    form->UpdateValues(-3);
    form->EnableItemAll(texture != nullptr);
}

void TexPropertyGUI_cls::ReconnectBump(SceneObjTexture_cls* texture) {
    MultiInputPanel_cls* form = mpCBumpPanel;
    for (int k = 0; k < 2; ++k) {
        void* pattern = &mIdleNormalPattern[k];
        float* degree = &mIdleNormalDegree[k];
        float* scale = &mIdleNormalScale[k];
        if (texture != nullptr) {
            pattern = ListVariable(k == 0 ? texture->NormalPattern0 : texture->NormalPattern1);
            degree = &(k == 0 ? texture->NormalDegree0 : texture->NormalDegree1).mValue;
            scale = &(k == 0 ? texture->NormalScale0 : texture->NormalScale1).mValue;
        }
        Rebind(form, mARowNormal[k], pattern);
        form->ReconnectInputAndSlider(mARowDegree[k], TypeFloat, degree);
        form->ReconnectInputAndSlider(mARowScale[k], TypeFloat, scale);
    }
    form->UpdateValues(-3);
    form->EnableItemAll(texture != nullptr);
}

void TexPropertyGUI_cls::ReconnectInterior(SceneObjTexture_cls* texture) {
    MultiInputPanel_cls* form = mpCInteriorPanel;
    form->ReconnectInputAndSlider(mRowIOR, TypeFloat, texture ? &texture->IOR.mValue : &mIdleIOR);
    form->UpdateValues(-3);
    form->EnableItemAll(texture != nullptr);
}

bool TexPropertyGUI_cls::IsTransparent() {
    // Types 1 and 2 both count as transparent. Alpha on the upper form and IOR on the Interior
    // page share this answer, so a change of the transmit list must update both forms.
    InputItem_cls* transmit = mpCMInputPanel->GetPCItem(mRowTransmit + 1);
    return mpCTexture != nullptr && transmit != nullptr && transmit->GetValueInt() != 0;
}

void TexPropertyGUI_cls::HideAndShowTexture() {
    mpCMInputPanel->ShowItem(static_cast<unsigned>(mRowAlpha), IsTransparent());
    mpCMInputPanel->Layout();
}

void TexPropertyGUI_cls::HideAndShowMirror() {
    InputItem_cls* type = mpCMirrorPanel->GetPCItem(mRowReflectType + 1);
    const bool show = mpCTexture != nullptr && type != nullptr && type->GetValueInt() != 0;
    mpCMirrorPanel->ShowItem(static_cast<unsigned>(mRowReflectMin), show);
    mpCMirrorPanel->ShowItem(static_cast<unsigned>(mRowReflectMax), show);
    mpCMirrorPanel->Layout();
}

void TexPropertyGUI_cls::HideAndShowBump() {
    for (int k = 0; k < 2; ++k) {
        // The pattern list has no box around it, so it is read at its own index, without + 1. The
        // slots are judged apart: with pattern 3 in slot 0 and 0 in slot 1, degree and scale show
        // for slot 0 alone.
        InputItem_cls* pattern = mpCBumpPanel->GetPCItem(mARowNormal[k]);
        const bool show =
            mpCTexture != nullptr && pattern != nullptr && pattern->GetValueInt() != 0;
        mpCBumpPanel->ShowItem(static_cast<unsigned>(mARowDegree[k]), show);
        mpCBumpPanel->ShowItem(static_cast<unsigned>(mARowScale[k]), show);
    }
    mpCBumpPanel->Layout();
}

void TexPropertyGUI_cls::HideAndShowInterior() {
    mpCInteriorPanel->ShowItem(static_cast<unsigned>(mRowIOR), IsTransparent());
    mpCInteriorPanel->Layout();
}

void TexPropertyGUI_cls::HookHideAndShow(void* panel, void* argument) {
    (void)argument;
    auto* form = static_cast<MultiInputPanel_cls*>(panel);
    if (form == nullptr) return;
    // The search climbs from the form to its top-level window, so the hook reaches the right
    // dialog even if several exist. The dialog built last stands in when that window is of another
    // kind.
    auto* dialog = dynamic_cast<TexPropertyGUI_cls*>(wxGetTopLevelParent(form));
    if (dialog == nullptr) dialog = mspCThis;
    if (dialog == nullptr) return;
    if (form == dialog->mpCMirrorPanel) {
        dialog->HideAndShowMirror();
    } else if (form == dialog->mpCBumpPanel) {
        dialog->HideAndShowBump();
    } else if (form == dialog->mpCMInputPanel) {
        dialog->HideAndShowTexture();
        dialog->HideAndShowInterior();
    }
    dialog->RecalcSize();
    dialog->ResizeDialog();
}

void TexPropertyGUI_cls::RecalcSize() {
    int tallest = 0;
    for (size_t i = 0; i < mpCNotebook->GetPageCount(); ++i) {
        wxWindow* page = mpCNotebook->GetPage(i);
        // wxWidgets caches a window's best size, so the cache is dropped before measuring;
        // otherwise rows just shown or hidden might not count.
        page->InvalidateBestSize();
        page->Layout();
        int height = page->GetMinSize().GetHeight();
        if (height <= 0) height = page->GetBestSize().GetHeight();
        tallest = std::max(tallest, height);
    }
    // Sizing for the tallest page keeps the dialog steady when pages are switched. Pages 120, 90
    // and 40 pixels high give a minimum height of 120 + 30 = 150; a width of -1 sets no minimum.
    mpCNotebook->SetMinSize(wxSize(-1, tallest + NOTEBOOK_MARGIN));
    mpCNotebook->SetMaxSize(wxDefaultSize);
    Refit();
}

void TexPropertyGUI_cls::UpdateValuesAll() {
    for (MultiInputPanel_cls* form :
         {mpCMInputPanel, mpCBumpPanel, mpCMirrorPanel, mpCInteriorPanel})
        form->UpdateValues(-3);
    // The refresh above goes first because an undo may have changed a list: if the transmit type
    // goes from 1 back to 0, alpha and IOR have to vanish as well.
    HideAndShowTexture();
    HideAndShowMirror();
    HideAndShowBump();
    HideAndShowInterior();
    RecalcSize();
}

void TexPropertyGUI_cls::Refit() {
    mpCMInputPanel->InvalidateBestSize();
    mpCMInputPanel->Layout();
    InvalidateBestSize();
    // RecalcSize calls this from the constructor before the dialog has a sizer; there is nothing
    // to fit then.
    if (GetSizer() != nullptr) ResizeDialog();
}

// ---------------------------------------------------------------- the controller

TexPropertyCtrl_cls::TexPropertyCtrl_cls(FrameMain_cls* frameMain, wxString artId)
    : mpCFrameMain(frameMain), mArtID(artId) {
    if (mpCFrameMain != nullptr) InitGUI(mpCFrameMain);
}

DialogControl_cls* TexPropertyCtrl_cls::InitGUI(wxWindow* parent) {
    // The weak reference turns null when the dialog is destroyed, for instance along with its
    // parent, which is why ReconnectTexture tests it before use.
    mpCDialog =
        new TexPropertyGUI_cls(parent, wxArtProvider::GetBitmap(mArtID, wxS("wxART_OTHER_C")));
    return SetPDialog(mpCDialog);
}

void TexPropertyCtrl_cls::UpdateItems(bool flag) { (void)flag; }

void TexPropertyCtrl_cls::ReconnectTexture(SceneObjTexture_cls* texture, wxString name) {
    if (!mpCDialog) return;
    mpCDialog->ReconnectTexture(texture, name);
    mpCDialog->ResizeDialog();
}
