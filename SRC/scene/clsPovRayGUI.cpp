// clsPovRayGUI.cpp -- the "Pov-Ray Rendering Configure" tool dialog.
#include "scene/clsPovRayGUI.h"

#include <algorithm>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include "gui/clsButtonEX.h"
#include "gui/clsFontProvider.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "scene/clsPovFormat.h"
#include "scene/clsPovPhotons.h"
#include "scene/clsPovRadiosity.h"
#include "scene/clsPovRayCtrl.h"

PovRayGUI_cls* PovRayGUI_cls::mspCThis = nullptr;

PovRayGUI_cls::PovRayGUI_cls(PovRayCtrl_cls* ctrl, wxWindow* parent)
    : wxDialogEXKey(parent, wxID_ANY, _("Pov-Ray Rendering Configure"), wxDefaultPosition,
                    wxDefaultSize, wxNullBitmap, wxDEFAULT_DIALOG_STYLE, wxS("dialogBox")),
      mpCPovRayCtrl(ctrl) {
    mspCThis = this;
    // The pages' show/hide steps run while they are built and find the
    // dialog through the link.
    PovOptions_cls::mspCDialogLink = this;
    if (wxFont* font = FontProvider_cls::GetFont(0)) SetFont(*font);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    MultiInputPanel_cls& form = *mpCMInputPanel;
    form.mUndoMode = UndoModeDirect;
    form.mLabelWidth = 80;
    form.mCtrlWidth = -1;
    form.CombinePointer(TypeString, &ctrl->mCPathPovRay.mStrItem, _("Exe Path"), true);
    form.CombinePointer(TypeString, &ctrl->mCPathPovWork.mStrItem, _("WorkPath"), true);
    form.CombinePointer(TypeString, &ctrl->mCFilePovSnap.mStrItem, wxS("SnapFile"), true);
    form.CombinePointer(TypeIntSpin, &ctrl->mSnapNumber, wxS("current"), true);
    form.SetRange(-1, 0, 999999999, 1);
    form.CombinePointer(TypeString, &ctrl->mCFilePovAnim.mStrItem, wxS("AnimFile"), true);
    form.FinishSetting(sizer);

    mpCNoteBook2 = new wxNotebook(this, 9006);
    SetMNumBook2();
    sizer->Add(mpCNoteBook2, wxSizerFlags(0).Expand());
    mpCNoteBook1 = new wxNotebook(this, 9005);
    SetMNumBook1();
    sizer->Add(mpCNoteBook1, wxSizerFlags(0).Expand());

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    mpCButtonAdvanced = new wxButtonEX(this, 6547, _("Advanced"));
    mpCButtonDefault = new wxButtonEX(this, 6548, _("Set to Defalt"));
    buttons->Add(mpCButtonAdvanced);
    buttons->AddStretchSpacer();
    buttons->Add(mpCButtonDefault);
    sizer->Add(buttons, wxSizerFlags(0).Expand());
    Bind(wxEVT_BUTTON, &PovRayGUI_cls::OnButtonAdvanced, this, 6547);
    Bind(wxEVT_BUTTON, &PovRayGUI_cls::OnButtonDefault, this, 6548);

    SetSizerAndFit(sizer);
    RecalcSize();
    ResizeDialog();
}

PovRayGUI_cls::~PovRayGUI_cls() {
    if (mspCThis == this) mspCThis = nullptr;
}

void PovRayGUI_cls::SetMNumBook1() {
    PovFormat_cls* format = mpCPovRayCtrl->mpCFormat;
    format->SetMNumFormat(nullptr, mpCNoteBook1);
    mpCNoteBook1->AddPage(format->mpCMInputPanel, _("Format"));
    PovRender_cls* render = mpCPovRayCtrl->mpCRender;
    render->SetMNumFormat(mpCNoteBook1);
    mpCNoteBook1->AddPage(render->mpCMInputPanel, _("RenderType"));
}

void PovRayGUI_cls::SetMNumBook2() {
    PovRadiosity_cls* radiosity = mpCPovRayCtrl->mpCRadiosity;
    radiosity->SetMNumRadiosity(mpCNoteBook2, nullptr);
    mpCNoteBook2->AddPage(radiosity->mpCMInputPanel, _("Radiosity"));
    PovPhotons_cls* photons = mpCPovRayCtrl->mpCPhotons;
    photons->SetMNumPhotons(mpCNoteBook2, nullptr);
    mpCNoteBook2->AddPage(photons->mpCMInputPanel, _("Photons"));
    PovFocalBlur_cls* focalBlur = mpCPovRayCtrl->mpCFocalBlur;
    focalBlur->SetMNumFocalBlur(mpCNoteBook2);
    mpCNoteBook2->AddPage(focalBlur->mpCMInputPanel, _("Focal Blur"));
}

void PovRayGUI_cls::RecalcSize() {
    for (wxNotebook* book : {mpCNoteBook1, mpCNoteBook2}) {
        if (book == nullptr) continue;
        int height = 0;
        for (size_t i = 0; i < book->GetPageCount(); ++i) {
            wxWindow* page = book->GetPage(i);
            page->Layout();
            const wxSize min = page->GetMinSize();
            height = std::max(height, min.y > 0 ? min.y : page->GetBestSize().y);
        }
        book->SetMinSize(wxSize(-1, height + 30));
    }
}

void PovRayGUI_cls::UpdateFromText() {
    if (mpCMInputPanel != nullptr) mpCMInputPanel->AssignAllAtClose();
}

void PovRayGUI_cls::UpdateFields() {
    if (mpCMInputPanel != nullptr) mpCMInputPanel->UpdateValues(-3);
}

bool PovRayGUI_cls::CheckFileExistencePov() {
    const wxString path = mpCPovRayCtrl->mCPathPovRay.mStrItem;
    return wxFileName::IsFileExecutable(path) && !wxFileName::DirExists(path);
}

bool PovRayGUI_cls::CheckFileExistenceWorkdir() {
    return wxFileName::DirExists(mpCPovRayCtrl->mCPathPovWork.mStrItem + wxS("/"));
}

void PovRayGUI_cls::OnButtonAdvanced(wxCommandEvent& event) {
    (void)event;
    mpCPovRayCtrl->mpCAdvanced->OpenDialog(this);
}

void PovRayGUI_cls::OnButtonDefault(wxCommandEvent& event) {
    (void)event;
    mpCPovRayCtrl->SetToDefault();
    mpCPovRayCtrl->UpdateItems(false);
}
