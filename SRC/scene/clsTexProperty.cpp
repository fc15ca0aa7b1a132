// clsTexProperty.cpp -- the "Texture" tool dialog that edits one object
// material at a time.
#include "scene/clsTexProperty.h"

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "app/clsFrameMain.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"

TexPropertyGUI_cls::TexPropertyGUI_cls(wxWindow* parent, wxBitmap icon)
    : wxDialogEXKey(parent, wxID_ANY, _("Texture"), wxDefaultPosition, wxDefaultSize, icon,
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialogBox")),
      mStrNote(_("Material settings")) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    mpCMInputPanel->CombinePointer(TypeStaticText, &mStrNote, wxEmptyString, true);
    mpCMInputPanel->FinishSetting(sizer);
    ReconnectTexture(nullptr, wxEmptyString);
    SetSizerAndFit(sizer);
}

void TexPropertyGUI_cls::ReconnectTexture(SceneObjTexture_cls* texture, const wxString& label) {
    mpCTexture = texture;
    SetTitle(_("Texture::") + (texture != nullptr ? label : _("Not selected")));
    mpCMInputPanel->EnableItemAll(texture != nullptr);
}

TexPropertyCtrl_cls::TexPropertyCtrl_cls(FrameMain_cls* frameMain, wxString artId)
    : mpCFrameMain(frameMain), mArtID(artId) {
    if (mpCFrameMain != nullptr) InitGUI(mpCFrameMain);
}

DialogControl_cls* TexPropertyCtrl_cls::InitGUI(wxWindow* parent) {
    mpCDialog =
        new TexPropertyGUI_cls(parent, wxArtProvider::GetBitmap(mArtID, wxS("wxART_OTHER_C")));
    mpCDialog->ReconnectTexture(mpCTexture, mStrTextureLabel);
    return SetPDialog(mpCDialog);
}

void TexPropertyCtrl_cls::UpdateItems(bool flag) {
    (void)flag;
    if (mpCDialog) mpCDialog->mpCMInputPanel->UpdateValues(-3);
}

void TexPropertyCtrl_cls::ReconnectTexture(SceneObjTexture_cls* texture, wxString label) {
    mpCTexture = texture;
    mStrTextureLabel = label;
    if (!mpCDialog) return;
    mpCDialog->ReconnectTexture(texture, label);
    mpCDialog->ResizeDialog();
}
