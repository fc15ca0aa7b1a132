// clsStereoGramGUI.cpp -- the dialog "Stereogram Configure".
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "anim/clsParamGroup.h"
#include "app/MsgBox.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsUndoManager.h"
#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "view/clsStereoGram.h"

// Edits the stereogram settings through a form whose rows point straight at the fields of a
// StereoGram_cls. The constructor stores that object, builds the rows and then shows those that
// fit the current camera and output type. Later control returns through three hooks: the assign
// hook keys the parameter group, while the two combo box hooks work as a pair, the first noting
// the undo position and the second checking the choice and refreshing the views. The form and the
// settings pointer are static, so the static hooks and the instance methods share one current
// form.
MultiInputPanel_cls* StereoGramGUI_cls::mpCMInputPanel = nullptr;
StereoGram_cls* StereoGramGUI_cls::mspCParent = nullptr;

wxBEGIN_EVENT_TABLE(StereoGramGUI_cls, wxDialogEXKey)
    EVT_BUTTON(StereoGramGUI_cls::ID_BUTTON_DEFAULT, StereoGramGUI_cls::OnButtonDefault)
    EVT_BUTTON(StereoGramGUI_cls::ID_BUTTON_CLOSE, StereoGramGUI_cls::OnButtonClose)
wxEND_EVENT_TABLE()

namespace {

// 3D views and this dialog refresh after an edit.
constexpr int kFormUpdate = 0x402;

}  // namespace

// The parent must not be null: its art ID is read in the base class initialiser, before the body
// runs.
StereoGramGUI_cls::StereoGramGUI_cls(StereoGram_cls* parent, wxWindow* window, wxPoint pos,
                                     wxSize size)
    : wxDialogEXKey(window, wxID_ANY, _("Stereogram Configure"), pos, size,
                    wxArtProvider::GetBitmap(parent->mstrArtID, wxS("wxART_OTHER_C"),
                                             wxSize(14, 14)),
                    wxDEFAULT_DIALOG_STYLE, wxS("dialogBox")) {
    // Stored first, because SetMNumMainParam and HideAndShowItems reach the settings through this
    // static pointer, and the former uses it without a null test.
    mspCParent = parent;
    SetCloseButtonID(ID_BUTTON_CLOSE);
    SetScreenRectPos(parent->GetPRectWindow());

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* formRow = new wxBoxSizer(wxHORIZONTAL);
    SetMNumMainParam(formRow);
    sizer->Add(formRow, 0, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_BUTTON_DEFAULT, _("Set to Defalt")), 0, wxEXPAND);
    buttons->AddStretchSpacer();
    auto* close = new wxButton(this, ID_BUTTON_CLOSE, wxS("Close"));
    buttons->Add(close, 0, wxEXPAND);
    sizer->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(sizer);
    // Needs the row numbers that SetMNumMainParam stored, and comes after the sizer is installed
    // because it ends by resizing the dialog.
    HideAndShowItems();
    close->SetFocus();
}

StereoGramGUI_cls::~StereoGramGUI_cls() {
    // The statics are cleared only while the form still belongs to this dialog. If another dialog
    // has already set up its own form, the parent differs and its pointers stay. The form can
    // still be asked for its parent here, since wxWidgets destroys child windows in the base class
    // destructors, after this body.
    if (mpCMInputPanel != nullptr && mpCMInputPanel->GetParent() == this) {
        mpCMInputPanel = nullptr;
        mspCParent = nullptr;
    }
}

// Each Combine call returns the number of its row, kept where HideAndShowItems needs it. The undo
// mode is a property of the form and is switched between calls, so moving a row across such a
// switch changes how its edits are undone.
void StereoGramGUI_cls::SetMNumMainParam(wxBoxSizer* sizer) {
    StereoGram_cls* stereo = mspCParent;
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    MultiInputPanel_cls& form = *mpCMInputPanel;
    form.mUpdateBit = kFormUpdate;
    form.mLabelWidth = 140;
    form.mCtrlWidth = -1;
    form.mUndoMode = UndoModeValue;

    // The list rows write an int; the unsigned settings have its size.
    const wxString cameras[3] = {_("0: Monogram"), wxS("1: Off-Axis"), wxS("2: Toe-In")};
    mRowCamera = form.CombinePointerList(TypeList, &stereo->mCCameraSetting.mValue, 3, cameras,
                                         _("Camera Setting"), true);
    // The position of a label is the value stored in the setting, so the labels must stay in the
    // order of the output type constants. A missing label would compile and leave an empty entry
    // at the end.
    const wxString types[StereoGram_cls::OUTPUT_TYPE_COUNT] = {
        _("No Parallax"), _("LEFT"),        _("RIGHT"),        _("LINE BY LINE"),
        _("RED-CYAN"),    _("YELLOW-BLUE"), _("SIDE BY SIDE"), _("QUAD BUFFERING")};
    mRowType = form.CombinePointerList(TypeList, &stereo->mCOutputType.mValue,
                                       StereoGram_cls::OUTPUT_TYPE_COUNT, types,
                                       _("Stereogram Type"), true);
    const wxString files[2] = {_("Combined"), _("Separately")};
    mRowFile = form.CombinePointerList(TypeList, &stereo->mCDualOutput.mValue, 2, files,
                                       _("File Output"), true);
    mRowToeIn =
        form.CombinePointer(TypeDouble, &stereo->mCToeInAngle.mValue, _("Toe-In Angle"), true);
    form.SetRange(-1, 0, 45, 1);
    // The count matches the two number fields combined next, the eye distance and the focus, which
    // share this row and have no labels of their own.
    int pair = 2;
    mRowFocus = form.CombinePointer(TypeBoxSizer, &pair, _("parallax/focus"), true);
    // The eye distance is keyed by the assign hook: that key is the undo step.
    form.mUndoMode = UndoModeDirect;
    form.CombinePointer(TypeDouble, &stereo->mpCParamGroup->GetPCParam(0)->mCurrentValue,
                        wxString(), true);
    form.CombinePointer(TypeDouble, &stereo->mStereoFocus, wxString(), false);
    form.mUndoMode = UndoModeValue;
    mRowFlip = form.CombinePointer(TypeBool, &stereo->mCFlip.mValue, _("Flip Stereo"), true);
    form.mPaddingWidth = 300;
    form.FinishSetting(sizer);
    // The hooks are static functions, so the dialog is handed over as the owner and cast back
    // inside them.
    form.SetFuncHook(&FuncHookAssign, HookAssignItem, -1, false, this, nullptr);
    form.SetFuncHook(&FuncHookComboBoxChanged, HookComboBoxChanged, -1, false, this, nullptr);
    form.SetFuncHook(&FuncHookComboBox, HookComboBox, -1, false, this, nullptr);
}

// Works from the stored settings, so it must be called again after anything that changes them.
// With stereo on, Off-Axis and RED-CYAN, every row but the toe-in angle shows; changing the type
// to LEFT also hides the file and flip rows, which need a type beyond RIGHT.
void StereoGramGUI_cls::HideAndShowItems() {
    const StereoGram_cls* stereo = mspCParent;
    if (mpCMInputPanel == nullptr || stereo == nullptr) return;
    const bool on = stereo->IsStereoOn();
    const unsigned type = stereo->mCOutputType.mValue;
    // Shown in every state: without this row the form would offer no way to change the camera
    // setting again.
    mpCMInputPanel->ShowItem(mRowCamera, true);
    mpCMInputPanel->ShowItem(mRowType, on);
    mpCMInputPanel->ShowItem(mRowToeIn, stereo->mCCameraSetting.mValue ==
                                            StereoGram_cls::CAMERA_TOE_IN &&
                                            type != StereoGram_cls::OUTPUT_NO_PARALLAX);
    mpCMInputPanel->ShowItem(mRowFocus, on && type != StereoGram_cls::OUTPUT_NO_PARALLAX);
    mpCMInputPanel->ShowItem(mRowFile, on && type > StereoGram_cls::OUTPUT_RIGHT);
    mpCMInputPanel->ShowItem(mRowFlip, on && type >= StereoGram_cls::OUTPUT_LINE_BY_LINE &&
                                           type < StereoGram_cls::OUTPUT_TYPE_COUNT);
    ResizeDialog();
}

void StereoGramGUI_cls::FuncHookAssign(void* owner, void* data) {
    (void)data;
    auto* dialog = static_cast<StereoGramGUI_cls*>(owner);
    // The owner only decides whether the hook runs; the settings come from the static pointer.
    // Once the destructor has cleared that pointer, the hook does nothing.
    StereoGram_cls* stereo = dialog != nullptr ? mspCParent : nullptr;
    if (stereo == nullptr) return;
    stereo->mpCParamGroup->SetKeyFrameIfChanged(-1);
    stereo->UpdateItems(false);
}

// Must run before FuncHookComboBox for the same selection, which uses the position noted here to
// recognise the undo step that the selection made.
void StereoGramGUI_cls::FuncHookComboBoxChanged(void* owner, void* data) {
    (void)data;
    if (auto* dialog = static_cast<StereoGramGUI_cls*>(owner))
        dialog->mUndoPositionOfSelection = GCUndoList.GetPosition();
}

void StereoGramGUI_cls::FuncHookComboBox(void* owner, void* data) {
    (void)data;
    auto* dialog = static_cast<StereoGramGUI_cls*>(owner);
    StereoGram_cls* stereo = dialog != nullptr ? mspCParent : nullptr;
    if (stereo == nullptr) return;
    // Taken and reset in one go, so that a later selection which changes nothing finds 0 and
    // cannot undo an older step. If 7 was noted and the list still stands at 7, the step is
    // undone; if it has moved to 8, nothing is.
    const unsigned changedAt = dialog->mUndoPositionOfSelection;
    dialog->mUndoPositionOfSelection = 0;
    // Tests the stored pair, not the list that was used: choosing LINE BY LINE while the file
    // output is Combined (0) and choosing Combined while the type is LINE BY LINE both end here.
    if (stereo->mCOutputType.mValue == StereoGram_cls::OUTPUT_LINE_BY_LINE &&
        stereo->mCDualOutput.mValue == 0) {
        MsgBox(stereo->mpCFrameMain, _("Saving LINE BY LINE images are not supported."),
               _("Warning"));
        // Only the selection just made goes back, and only when it changed
        // a value that is still the last undo step (a file may hold the
        // combination: then nothing of the user's is taken back).
        if (changedAt != 0 && GCUndoList.GetPosition() == changedAt) GCUndoList.UndoCurrent();
    }
    // Follows the possible undo, so the rows, timeline and views show the value that finally
    // stands.
    stereo->UpdateItems(false);
    dialog->HideAndShowItems();
    stereo->UpdateTLShown();
    if (stereo->mpCFrameMain != nullptr) stereo->SendMenuEvent(stereo->mpCFrameMain, ID_REFRESH_GL);
}

void StereoGramGUI_cls::OnButtonDefault(wxCommandEvent& event) {
    (void)event;
    StereoGram_cls* stereo = mspCParent;
    if (stereo == nullptr) return;
    const wxString caption = _("Query");
    const wxString message = _("Set to default ?");
    // Asked before anything is touched, so any answer but yes leaves the settings as they were.
    if (!MsgBoxYesno(this, caption.wc_str(), message.wc_str())) return;
    stereo->SetToDefault();
    stereo->UpdateItems(false);
    // The reset can change the camera and the output type, on which the visible rows depend.
    HideAndShowItems();
    // The views and the timeline follow the settings at once.
    stereo->UpdateTLShown();
    if (stereo->mpCFrameMain != nullptr) stereo->SendMenuEvent(stereo->mpCFrameMain, ID_REFRESH_GL);
}

void StereoGramGUI_cls::OnButtonClose(wxCommandEvent& event) {
    (void)event;
    if (mspCParent != nullptr) mspCParent->UpdateItems(false);
    // The cancel code takes nothing back in this handler: the rows wrote their edits into the
    // settings as they were made.
    CloseEXKey(wxID_CANCEL);
}
