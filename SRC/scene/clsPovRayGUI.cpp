// clsPovRayGUI.cpp -- the "Pov-Ray Rendering Configure" tool dialog.
#include "scene/clsPovRayGUI.h"

#include <algorithm>

#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/MsgBox.h"
#include "app/clsCommandIds.h"
#include "gui/clsAtoiTextCtrl.h"
#include "gui/clsButtonEX.h"
#include "gui/clsFileDialogEX.h"
#include "gui/clsFontProvider.h"
#include "gui/clsMultiInputPanel.h"
#include "scene/clsPovFormat.h"
#include "scene/clsPovPhotons.h"
#include "scene/clsPovRadiosity.h"
#include "scene/clsPovRayCtrl.h"

// The dialog now open, or null. The constructor sets it and the destructor clears it.
PovRayGUI_cls* PovRayGUI_cls::mspCThis = nullptr;

std::function<bool(wxWindow*, const wxString&, const wxString&, wxString*)>
    PovRayGUI_cls::msFuncChooseFolder;

// Typing in the two path fields retests their lamps at once. The file name fields and the number
// have no entry here; UpdateFromText reads them when their values are needed.
wxBEGIN_EVENT_TABLE(PovRayGUI_cls, wxDialogEXKey)
    EVT_TEXT(PovRayGUI_cls::ID_TEXT_PATH_POVRAY, PovRayGUI_cls::OnTextRefPov)
    EVT_TEXT(PovRayGUI_cls::ID_TEXT_WORKING_DIR, PovRayGUI_cls::OnTextRefWorkdir)
    EVT_BUTTON(PovRayGUI_cls::ID_BUTTON_PATH_POVRAY, PovRayGUI_cls::OnButtonPathPovray)
    EVT_BUTTON(PovRayGUI_cls::ID_BUTTON_WORKING_DIR, PovRayGUI_cls::OnButtonWorkingDir)
    EVT_BUTTON(PovRayGUI_cls::ID_BUTTON_EXPORT_SNAP, PovRayGUI_cls::OnButtonExportSnap)
    EVT_BUTTON(PovRayGUI_cls::ID_BUTTON_EXPORT_ANIM, PovRayGUI_cls::OnButtonExportAnim)
    EVT_BUTTON(PovRayGUI_cls::ID_BUTTON_RENDER_SNAP, PovRayGUI_cls::OnButtonRenderSnap)
    EVT_BUTTON(PovRayGUI_cls::ID_BUTTON_RENDER_ANIM, PovRayGUI_cls::OnButtonRenderAnim)
    EVT_BUTTON(PovRayGUI_cls::ID_BUTTON_DEFAULT, PovRayGUI_cls::OnButtonDefault)
    EVT_BUTTON(PovRayGUI_cls::ID_BUTTON_ADVANCED, PovRayGUI_cls::OnButtonAdvanced)
    EVT_MENU(ID_POV_RENDER_FINISHED, PovRayGUI_cls::OnMenuPovUpdateLabel)
wxEND_EVENT_TABLE()

namespace {

// "RED" background and "WHITE" text, or the toolkit's defaults.
void SetAlarmColours(wxWindow* button, bool alarm) {
    // wxNullColour takes the own colour away again, so the button returns to the toolkit's look.
    button->SetForegroundColour(alarm ? wxColour("WHITE") : wxNullColour);
    button->SetBackgroundColour(alarm ? wxColour("RED") : wxNullColour);
    button->Refresh();
}

}  // namespace

// Keeps a bare pointer to the controller, which therefore has to outlive the dialog. The controls
// are created from top to bottom with the controller's present values; the lamps and final sizes
// follow once everything exists.
PovRayGUI_cls::PovRayGUI_cls(PovRayCtrl_cls* ctrl, wxWindow* parent)
    : wxDialogEXKey(parent, wxID_ANY, _("Pov-Ray Rendering Configure"), wxDefaultPosition,
                    wxDefaultSize, wxNullBitmap, wxDEFAULT_DIALOG_STYLE, wxS("dialogBox")),
      mpCPovRayCtrl(ctrl) {
    mspCThis = this;
    // The pages' show/hide steps run while they are built and find the
    // dialog through the link.
    PovOptions_cls::mspCDialogLink = this;
    // The font is set before any control is created, because child windows take it over from their
    // parent on creation and their best sizes depend on it.
    if (wxFont* font = FontProvider_cls::GetFont(0)) SetFont(*font);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    // Lines 1 and 2: lamp, label, path field, browse button.
    auto pathLine = [this, sizer](wxPanel*& lamp, const wxString& label, AtoSTextCtrl_cls*& field,
                                  int fieldId, const wxString& value, wxButtonEX*& button, int buttonId) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        // The reference parameters are the dialog's members, so the lambda stores the new controls
        // there for the later handlers.
        lamp = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(10, 10), wxSUNKEN_BORDER);
        field = new AtoSTextCtrl_cls(this, fieldId, value, wxDefaultPosition, wxSize(40, -1));
        // The browse button is as narrow as the toolkit draws "..." whole.
        button = new wxButtonEX(this, buttonId, wxS("..."), wxDefaultPosition, wxDefaultSize,
                                wxBU_EXACTFIT);
        line->AddSpacer(5);
        line->Add(lamp, 0, wxALIGN_CENTER_VERTICAL);
        line->AddSpacer(5);
        // Label and field share the free width 1 to 4: 500 pixels are split into 100 and 400.
        line->Add(GetPSizerStaticTextVCenter(this, label), 1, wxEXPAND);
        line->Add(field, 4, wxEXPAND);
        line->Add(button, 0, wxALIGN_CENTER_VERTICAL);
        line->AddSpacer(5);  // the button's right edge clear of the dialog's
        sizer->Add(line, 0, wxEXPAND);
    };
    pathLine(mpCLampPov, _("Exe Path"), mpCTextPathPov, ID_TEXT_PATH_POVRAY, ctrl->mCPathPovRay.mStrItem,
             mpCButtonPathPov, ID_BUTTON_PATH_POVRAY);
    pathLine(mpCLampWorkdir, _("WorkPath"), mpCTextPathWork, ID_TEXT_WORKING_DIR,
             ctrl->mCPathPovWork.mStrItem, mpCButtonWorkDir, ID_BUTTON_WORKING_DIR);

    // Lines 3 and 4: the file-name patterns and the current number.
    auto* snapLine = new wxBoxSizer(wxHORIZONTAL);
    // wxID_ANY is enough, since no event table entry refers to this field.
    mpCTextFileSnap = new AtoSTextCtrl_cls(this, wxID_ANY, ctrl->mCFilePovSnap.mStrItem);
    mpCSpinNumber = new AtoiSpinCtrl_cls(this, wxID_ANY, ctrl->mSnapNumber, wxDefaultPosition, wxSize(40, -1));
    // The range comes before the value, so the stored number is not measured against the control's
    // initial limits. The upper limit has nine digits and fits a 32-bit int.
    mpCSpinNumber->SetRange(0, 999999999);
    mpCSpinNumber->SetValueInt(ctrl->mSnapNumber);
    // The entry grows with the range's digits; its buttons stay beside it.
    mpCSpinNumber->InvalidateBestSize();
    // The -1 leaves the height to the toolkit and fixes just the width.
    mpCSpinNumber->SetMinSize(wxSize(mpCSpinNumber->GetBestSize().x, -1));
    snapLine->Add(GetPSizerStaticTextVCenter(this, wxS("SnapFile")), 0, wxEXPAND);
    snapLine->Add(mpCTextFileSnap, 4, wxEXPAND);
    snapLine->Add(GetPSizerStaticTextVCenter(this, wxS("current")), 0, wxEXPAND);
    snapLine->Add(mpCSpinNumber, 0, wxEXPAND);
    sizer->Add(snapLine, 0, wxEXPAND);
    auto* animLine = new wxBoxSizer(wxHORIZONTAL);
    mpCTextFileAnim = new AtoSTextCtrl_cls(this, wxID_ANY, ctrl->mCFilePovAnim.mStrItem);
    animLine->Add(GetPSizerStaticTextVCenter(this, wxS("AnimFile")), 0, wxEXPAND);
    animLine->Add(mpCTextFileAnim, 4, wxEXPAND);
    sizer->Add(animLine, 0, wxEXPAND);

    // The effects notebook is added first and so stands above the format notebook. It has to exist
    // before SetMNumBook2, which builds the pages as its children.
    mpCNoteBook2 = new wxNotebook(this, ID_NOTEBOOK_EFFECTS);
    SetMNumBook2();
    sizer->Add(mpCNoteBook2, 0, wxEXPAND);
    mpCNoteBook1 = new wxNotebook(this, ID_NOTEBOOK_FORMAT);
    SetMNumBook1();
    sizer->Add(mpCNoteBook1, 0, wxEXPAND);

    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    mpCButtonExportSnap = new wxButtonEX(this, ID_BUTTON_EXPORT_SNAP, wxS("ExportSnap"));
    mpCButtonExportAnim = new wxButtonEX(this, ID_BUTTON_EXPORT_ANIM, wxS("ExportAnim"));
    mpCButtonRenderSnap = new wxButtonEX(this, ID_BUTTON_RENDER_SNAP, wxS("RenderSnap"));
    mpCButtonRenderAnim = new wxButtonEX(this, ID_BUTTON_RENDER_ANIM, wxS("RenderAnim"));
    for (wxButtonEX* button : {mpCButtonExportSnap, mpCButtonExportAnim, mpCButtonRenderSnap, mpCButtonRenderAnim})
        actions->Add(button);
    sizer->Add(actions, 0, wxEXPAND);
    auto* others = new wxBoxSizer(wxHORIZONTAL);
    mpCButtonAdvanced = new wxButtonEX(this, ID_BUTTON_ADVANCED, _("Advanced"));
    mpCButtonDefault = new wxButtonEX(this, ID_BUTTON_DEFAULT, _("Set to Defalt"));
    others->Add(mpCButtonAdvanced);
    // The stretching space pushes the default button to the right edge.
    others->AddStretchSpacer();
    others->Add(mpCButtonDefault);
    sizer->Add(others, 0, wxEXPAND);

    SetSizerAndFit(sizer);
    // Colours the lamps for the stored paths; after this the text events keep them up to date.
    CheckFileExistencePov();
    CheckFileExistenceWorkdir();
    // RecalcSize must run before ResizeDialog, so that the notebooks' new minimum heights are in
    // place when the dialog is sized.
    RecalcSize();
    ResizeDialog();
}

PovRayGUI_cls::~PovRayGUI_cls() {
    // A newer dialog may have taken over the pointer before this one is destroyed; its entry must
    // then stay.
    if (mspCThis == this) mspCThis = nullptr;
}

// SetMNumFormat has to run before AddPage, since it builds the panel that is then read from the
// member, and a wxNotebook page must be a child of its notebook. The same holds for the render
// page.
void PovRayGUI_cls::SetMNumBook1() {
    PovFormat_cls* format = mpCPovRayCtrl->mpCFormat;
    format->SetMNumFormat(nullptr, mpCNoteBook1);
    mpCNoteBook1->AddPage(format->mpCMInputPanel, _("Format"));
    PovRender_cls* render = mpCPovRayCtrl->mpCRender;
    render->SetMNumFormat(mpCNoteBook1);
    mpCNoteBook1->AddPage(render->mpCMInputPanel, _("RenderType"));
}

// Fills the effects notebook in the same build-then-add order. The order of the AddPage calls is
// the order of the tabs.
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

// Gives both notebooks the height of their tallest page plus the tabs. With pages of 120, 180 and
// 150 pixels and a calculated notebook height of 216, the tabs take 36 and the minimum is 216. If
// 200 were calculated, the lower limit of 30 would apply and give 210.
void PovRayGUI_cls::RecalcSize() {
    for (wxNotebook* book : {mpCNoteBook1, mpCNoteBook2}) {
        if (book == nullptr) continue;
        int height = 0;
        for (size_t i = 0; i < book->GetPageCount(); ++i) {
            wxWindow* page = book->GetPage(i);
            // The page is laid out first, so that its size is asked for with the rows in place.
            page->Layout();
            const wxSize min = page->GetMinSize();
            // A page without a minimum height reports -1; its best size is used instead.
            height = std::max(height, min.y > 0 ? min.y : page->GetBestSize().y);
        }
        // The tabs take what the toolkit draws them at (more than 30 pixels
        // under GTK 3): a page given less squeezes its rows into each other.
        const int tabs = std::max(30, book->CalcSizeFromPage(wxSize(0, height)).y - height);
        book->SetMinSize(wxSize(-1, height + tabs));
    }
}

// ------------------------------------------------------------ buttons

void PovRayGUI_cls::EnableButtons(bool exportSnap, bool exportAnim, bool renderSnap, bool renderAnim,
                                  bool others) {
    mpCButtonExportSnap->Enable(exportSnap);
    mpCButtonExportAnim->Enable(exportAnim);
    mpCButtonRenderSnap->Enable(renderSnap);
    mpCButtonRenderAnim->Enable(renderAnim);
    // The last flag covers the four buttons that change settings or open further options, so they
    // are locked and released together.
    for (wxButtonEX* button : {mpCButtonAdvanced, mpCButtonDefault, mpCButtonPathPov, mpCButtonWorkDir})
        button->Enable(others);
}

// Locks or releases the option pages through the controller's objects. UpdateButtonLabel calls it,
// so that the options cannot be changed while an animation is being exported.
void PovRayGUI_cls::EnableAllOptions(bool enable) {
    mpCPovRayCtrl->mpCFormat->EnableAll(enable);
    mpCPovRayCtrl->mpCRadiosity->EnableAll(enable);
    mpCPovRayCtrl->mpCPhotons->EnableAll(enable);
    mpCPovRayCtrl->mpCRender->EnableAll(enable);
}

void PovRayGUI_cls::UpdateButtonLabel() {
    // Derives the state of all buttons from three flags of the controller and keeps none of its
    // own. It can thus be called repeatedly, but the flags must be up to date before the call.
    const PovRayCtrl_cls& ctrl = *mpCPovRayCtrl;
    const bool exporting = ctrl.mbExportingAnim;
    const bool rendering = ctrl.mbRenderingAnim;
    // During an export a single button stays enabled, the one that now serves as Abort: RenderAnim
    // if the export belongs to a rendering, ExportAnim otherwise.
    if (exporting) {
        if (rendering)
            EnableButtons(false, false, false, true, false);
        else
            EnableButtons(false, true, false, false, false);
    } else {
        // Without an export all buttons are available, even while the rendering flag is set;
        // labels and colours are chosen separately below.
        EnableButtons(true, true, true, true, true);
    }
    EnableAllOptions(!exporting);

    if (rendering) {
        // Only label and colour change. A click still runs OnButtonRenderAnim and sends the same
        // command as before.
        mpCButtonRenderAnim->SetLabel(_("Abort"));
        SetAlarmColours(mpCButtonRenderAnim, true);
        // Never red here: it can only have come from an idle state.
        mpCButtonExportAnim->SetLabel(exporting ? wxS("Exporting...") : wxS("ExportAnim"));
        SetAlarmColours(mpCButtonExportAnim, false);
    } else {
        mpCButtonRenderAnim->SetLabel(wxS("RenderAnim"));
        SetAlarmColours(mpCButtonRenderAnim, false);
        mpCButtonExportAnim->SetLabel(exporting ? _("Abort") : wxString(wxS("ExportAnim")));
        // Red goes with the Abort label, so a plain export marks this button and an idle state
        // clears it.
        SetAlarmColours(mpCButtonExportAnim, exporting);
    }
    // The snapshot button follows its own flag, whatever the animation flags say. It changes its
    // label and colour here, while its enabled state was settled above.
    const bool idle = ctrl.mbPovRayIdle;
    mpCButtonRenderSnap->SetLabel(idle ? wxS("RenderSnap") : wxS("Rendering.."));
    SetAlarmColours(mpCButtonRenderSnap, !idle);
}

// ------------------------------------------------------------ fields

void PovRayGUI_cls::UpdateFromText() {
    // Moves what stands in the controls into the controller. Call it before anything that refills
    // the fields from the controller, or text typed since the last transfer is lost.
    PovRayCtrl_cls& ctrl = *mpCPovRayCtrl;
    ctrl.mCPathPovRay.mStrItem = mpCTextPathPov->GetLineText(0);
    ctrl.mCPathPovWork.mStrItem = mpCTextPathWork->GetLineText(0);
    ctrl.mCFilePovSnap.mStrItem = mpCTextFileSnap->GetLineText(0);
    ctrl.mCFilePovAnim.mStrItem = mpCTextFileAnim->GetLineText(0);
    // Typed digits not yet taken over by the spin control count too.
    mpCSpinNumber->UpdateValueFromText(false);
    ctrl.mSnapNumber = mpCSpinNumber->GetValue();
}

// The reverse of UpdateFromText. ChangeValue sends no text event, so the lamps are not retested
// here; a caller that changes a path has to run the check itself.
void PovRayGUI_cls::UpdateFields() {
    const PovRayCtrl_cls& ctrl = *mpCPovRayCtrl;
    mpCTextPathPov->ChangeValue(ctrl.mCPathPovRay.mStrItem);
    mpCTextPathWork->ChangeValue(ctrl.mCPathPovWork.mStrItem);
    mpCTextFileSnap->ChangeValue(ctrl.mCFilePovSnap.mStrItem);
    mpCTextFileAnim->ChangeValue(ctrl.mCFilePovAnim.mStrItem);
    mpCSpinNumber->SetValueInt(ctrl.mSnapNumber);
}

// ------------------------------------------------------------ lamps and check

bool PovRayGUI_cls::SetLamp(wxPanel* lamp, bool ok) {
    // Shows the result as colour and tooltip and hands it back unchanged, so the checks can return
    // it directly.
    lamp->SetBackgroundColour(ok ? *wxGREEN : *wxRED);
    lamp->SetToolTip(ok ? _("File exists.") : _("File dose not exist."));
    lamp->Refresh();
    return ok;
}

// Tests the text in the field, not the stored setting, so the lamp follows the typing. Folders are
// ruled out separately because they too can carry the execute permission.
bool PovRayGUI_cls::CheckFileExistencePov() {
    const wxString path = mpCTextPathPov->GetLineText(0);
    return SetLamp(mpCLampPov, !path.empty() && wxFileName::IsFileExecutable(path) && !wxFileName::DirExists(path));
}

bool PovRayGUI_cls::CheckFileExistenceWorkdir() {
    // Like the other check this reads the field itself, so it works before UpdateFromText has run.
    return SetLamp(mpCLampWorkdir, wxFileName::DirExists(mpCTextPathWork->GetLineText(0) + wxS("/")));
}

// Returns true without asking when the executable is found. Otherwise the user decides, and the
// answer is the result. As a side effect the lamp of the executable is brought up to date.
bool PovRayGUI_cls::CheckConsistency(int kind) {
    (void)kind;  // exports and renders ask the same
    wxString message;
    if (!CheckFileExistencePov()) message << _("Path discrepancy.") << "\n";
    // An empty message means that no test has complained; a further test just has to append its
    // line above.
    if (message.empty()) return true;
    message << _("Above warnings detected. Continue?") << "\n";
    // wc_str() points into message, which lives until the question has been answered.
    return MsgBoxYesno(this, L"Warning", message.wc_str());
}

// ------------------------------------------------------------ handlers

void PovRayGUI_cls::OnTextRefPov(wxCommandEvent& event) {
    (void)event;
    CheckFileExistencePov();
}

void PovRayGUI_cls::OnTextRefWorkdir(wxCommandEvent& event) {
    (void)event;
    CheckFileExistenceWorkdir();
}

void PovRayGUI_cls::OnButtonPathPovray(wxCommandEvent& event) {
    (void)event;
    // The refresh at the end refills every field from the settings: what
    // was typed into the others goes there first.
    UpdateFromText();
    // The file dialog is a shared global, so message, start path, wildcard and style are set anew
    // before it is shown. If there is none, the handler merely retests the lamp and refreshes.
    if (GpCFileDialog != nullptr) {
        GpCFileDialog->SetMessage(_("Choose path of Pov-Ray"));
        GpCFileDialog->SetInitPathFull(mpCPovRayCtrl->mCPathPovRay.mStrItem);
        // The part before the bar is shown to the user, the part after it filters. It matches any
        // name that contains povray, such as povray.sh.
        GpCFileDialog->SetWildcard(wxS("povray files (povray)|*povray*"));
        GpCFileDialog->SetStyle(wxFD_FILE_MUST_EXIST);
        if (GpCFileDialog->ShowModal() == wxID_OK) {
            // Setting and field are written together, so that both agree when UpdateItems runs.
            // After a cancel both keep their value.
            mpCPovRayCtrl->mCPathPovRay.mStrItem = GpCFileDialog->GetPath();
            mpCTextPathPov->ChangeValue(GpCFileDialog->GetPath());
        }
    }
    // ChangeValue sent no text event, so the lamp has to be retested by hand.
    CheckFileExistencePov();
    mpCPovRayCtrl->UpdateItems(false);
}

void PovRayGUI_cls::OnButtonWorkingDir(wxCommandEvent& event) {
    (void)event;
    // Run first, so that the chooser starts in the folder now typed in the field and the refresh
    // at the end does not undo other entries.
    UpdateFromText();
    const wxString start = mpCPovRayCtrl->mCPathPovWork.mStrItem;
    wxString chosen;
    bool ok = false;
    if (msFuncChooseFolder) {
        ok = msFuncChooseFolder(this, wxS("Choose Working Directory"), start, &chosen);
    } else {
        wxDirDialog dialog(this, wxS("Choose Working Directory"), start, wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
        ok = dialog.ShowModal() == wxID_OK;
        if (ok) chosen = dialog.GetPath();
    }
    // A cancelled choice leaves setting and field as they were; the lamp check and the refresh run
    // in either case.
    if (ok) {
        mpCPovRayCtrl->mCPathPovWork.mStrItem = chosen;
        mpCTextPathWork->ChangeValue(chosen);
    }
    CheckFileExistenceWorkdir();
    mpCPovRayCtrl->UpdateItems(false);
}

// The dialog does no exporting or rendering itself: it sends a menu event with the command's id to
// the top parent and leaves the work to the handler there.
void PovRayGUI_cls::SendCommand(int id) { SendEventToTopParent(this, wxEVT_MENU, id); }

void PovRayGUI_cls::OnButtonExportSnap(wxCommandEvent& event) {
    (void)event;
    // If the user declines the warning, no command is sent and nothing changes.
    if (CheckConsistency(0)) SendCommand(ID_POV_EXPORT_SNAP);
}

void PovRayGUI_cls::OnButtonExportAnim(wxCommandEvent& event) {
    (void)event;
    if (CheckConsistency(0)) SendCommand(ID_POV_EXPORT_ANIM);
}

void PovRayGUI_cls::OnButtonRenderSnap(wxCommandEvent& event) {
    (void)event;
    // The 1 marks a render and the 0 an export; CheckConsistency treats them alike at present.
    if (CheckConsistency(1)) SendCommand(ID_POV_RENDER_SNAP);
}

void PovRayGUI_cls::OnButtonRenderAnim(wxCommandEvent& event) {
    (void)event;
    if (CheckConsistency(1)) SendCommand(ID_POV_RENDER_ANIM);
}

void PovRayGUI_cls::OnButtonDefault(wxCommandEvent& event) {
    (void)event;
    // UpdateFromText is left out here, unlike in the browse handlers: typed text that was not yet
    // transferred gives way to the controller's values in the refresh.
    mpCPovRayCtrl->SetToDefault();
    mpCPovRayCtrl->UpdateItems(false);
}

void PovRayGUI_cls::OnButtonAdvanced(wxCommandEvent& event) {
    (void)event;
    // The dialog passes itself as the parent window.
    mpCPovRayCtrl->mpCAdvanced->OpenDialog(this);
}

void PovRayGUI_cls::OnMenuPovUpdateLabel(wxCommandEvent& event) {
    (void)event;
    // The event carries no state that is used here. The labels come from the controller's flags,
    // so the sender must have updated them before this event is handled.
    UpdateButtonLabel();
}
