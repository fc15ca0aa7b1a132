// clsImgSequence.cpp -- image-sequence output and the "Save Image Sequence"
// dialog.
//
// Starting a run ("Render Anim" while no run goes on):
//   1. every form row is read back and the template derived again from its
//      text;
//   2. a template without a number field is offered the field "%04d" before
//      its extension; "No" starts nothing;
//   3. an initial number that does not number the files by the scene's
//      frames is offered the one that does (either answer goes on);
//   4. an existing first file is only overwritten after "Yes";
//   5. 6059 goes to the main window, which arms the view and plays;
//   6. the button turns into a red "Abort Anim", which ends the run.
// "Render Snap" saves the current frame with the current settings, asking
// nothing.
#include "render/clsImgSequence.h"

#include <wx/bitmap.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsTimeCtrl.h"
#include "app/MsgBox.h"
#include "app/clsCommandIds.h"
#include "app/clsCommandSetValue.h"
#include "app/clsResourcePath.h"
#include "app/clsSplitPath.h"
#include "app/clsUndoManager.h"
#include "gui/clsButtonEX.h"
#include "gui/clsFileDialogEX.h"
#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsImageIO.h"

namespace {

// Update bit of the form's commands: the dialog's refresh (6021).
constexpr int kUpdateImgSeq = 0x8;
// Shared by the three bottom buttons so that they stay equally wide.
constexpr int kButtonWidth = 140;

wxBitmap DialogIcon() {
    const wxString path = ResourcePath_cls::Find(wxS("ICONS/ImgSequence.png"));
    wxBitmap icon;
    // Suppresses log messages until the function returns, so it has to be declared before
    // LoadFile. Without a file the returned bitmap is simply not valid.
    wxLogNull quiet;  // a missing or damaged file leaves the dialog without one
    if (wxFileExists(path)) icon.LoadFile(path, wxBITMAP_TYPE_PNG);
    return icon;
}

// The pointers from wc_str() stay good for the length of the call because both strings belong to
// the caller.
bool AskYesNo(wxWindow* parent, const wxString& caption, const wxString& message) {
    return MsgBoxYesno(parent, caption.wc_str(), message.wc_str());
}

}  // namespace

// ---------------------------------------------------------------- dialog

wxBEGIN_EVENT_TABLE(ImgSequenceGUI_cls, wxDialogEXKey)
    EVT_BUTTON(ImgSequenceGUI_cls::ID_RENDER, ImgSequenceGUI_cls::OnButtonRender)
    EVT_BUTTON(ImgSequenceGUI_cls::ID_SNAP, ImgSequenceGUI_cls::OnButtonSnap)
    EVT_BUTTON(ImgSequenceGUI_cls::ID_INIT_SEQ, ImgSequenceGUI_cls::OnButtonInitSeq)
    EVT_BUTTON(ImgSequenceGUI_cls::ID_REFERENCE, ImgSequenceGUI_cls::OnButtonReference)
    EVT_BUTTON(wxID_CANCEL, ImgSequenceGUI_cls::OnButtonClose)
wxEND_EVENT_TABLE()

ImgSequenceGUI_cls::ImgSequenceGUI_cls(ImgSequence_cls* ctrl, wxWindow* parent,
                                       const wxPoint& pos, const wxSize& size)
    : wxDialogEXKey(parent, wxID_ANY, _("Save Image Sequence"), pos, size, DialogIcon(),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialogBox")),
      mpCImgSequence(ctrl) {
    SetScreenRectPos(ctrl->GetPRectWindow());
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* form = new wxBoxSizer(wxVERTICAL);
    // The form comes first in the outer sizer and takes all spare height (proportion 1). The
    // button row below it keeps its own height.
    SetMNumImgSeqParam(form);
    outer->Add(form, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const wxSize buttonSize(kButtonWidth, -1);
    mpCButtonRender = new wxButtonEX(this, ID_RENDER, wxS("Render Anim"), wxDefaultPosition, buttonSize);
    mpCButtonSnap = new wxButtonEX(this, ID_SNAP, wxS("Render Snap"), wxDefaultPosition, buttonSize);
    buttons->Add(mpCButtonRender, 0, wxALL, 2);
    buttons->Add(mpCButtonSnap, 0, wxALL, 2);
    // Takes up the spare width, which pushes "Close" to the right edge and leaves the two render
    // buttons on the left.
    buttons->AddStretchSpacer(1);
    buttons->Add(new wxButtonEX(this, wxID_CANCEL, wxS("Close"), wxDefaultPosition, buttonSize), 0,
                 wxALL, 2);
    outer->Add(buttons, 0, wxEXPAND);
    // Must follow the last Add: the window is fitted to what the sizers hold at this moment, and
    // that also becomes its minimum size.
    SetSizerAndFit(outer);
    mpCButtonRender->SetFocus();
}

// Rows are bound to the addresses of variables in the controller and the time model, not to
// copies. Those objects must therefore outlive the form, and code that changes such a variable
// directly has to call UpdateValues to show it.
void ImgSequenceGUI_cls::SetMNumImgSeqParam(wxBoxSizer* sizer) {
    ImgSequence_cls& s = *mpCImgSequence;
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    MultiInputPanel_cls& form = *mpCMInputPanel;
    form.mUpdateBit = kUpdateImgSeq;
    form.mLabelWidth = 160;
    form.mCtrlWidth = 90;
    form.mPaddingWidth = 400;
    form.mUndoMode = UndoModeValue;
    // Matches the three entries that follow each group heading, such as width, height and preset
    // list under "Output Size".
    int three = 3;  // read by each group row at its declaration only

    form.CombinePointer(TypeBoxSizer, &three, _("Preview (W, H, V)"), true);
    form.CombinePointer(TypeInt, &s.mPreviewWidth, wxString(), false);
    form.CombinePointer(TypeInt, &s.mPreviewHeight, wxString(), false);
    form.CombinePointer(TypeFloat, &s.mPreviewAngle, wxString(), false);

    form.CombinePointer(TypeBoxSizer, &three, _("Output Size"), true);
    form.CombinePointer(TypeIntSpin, &s.mOutputWidth, wxString(), true);
    // Keeps the width field within 0 to 8192; the height gets the same limits below.
    form.SetRange(-1, 0, 8192, 1);
    form.CombinePointer(TypeIntSpin, &s.mOutputHeight, wxString(), true);
    form.SetRange(-1, 0, 8192, 1);
    wxString presets[NUM_ENTRIES];
    for (int i = 0; i < NUM_ENTRIES; ++i) presets[i] = GetStrGeom(i);
    // The row number is kept because HookGeometry finds the width and height fields by counting
    // back from it. Putting a row between them and the list would make it switch the wrong fields.
    mRowIndex = form.CombinePointerList(TypeList, &mIndex, NUM_ENTRIES, presets, wxString(), true);

    form.CombinePointer(TypeBoxSizer, &three, _("Initial sequence"), true);
    form.CombinePointer(TypeInt, &s.ImgSequenceInitNum.mValue, wxString(), true);
    form.CombinePointerButton(ID_INIT_SEQ, _("Calc. Auto"), TypeButton, true);
    form.CombinePointerButton(ID_REFERENCE, _("Reference"), TypeButton, true);
    // Applies to the template text only, which needs more room than a number; the usual 90 is put
    // back right after it.
    form.mCtrlWidth = -1;
    form.CombinePointer(TypeString, &s.mCFileSequence.mStrFormat, wxString(), true);
    form.mCtrlWidth = 90;

    // Without a time model there are no blur variables to point at, so the whole group is left
    // out.
    if (TimeCtrl_cls* time = s.mpCTimeCtrl) {
        form.CombinePointer(TypeBoxSizer, &three, _("Motion Blur (Length/Quality)"), true);
        form.CombinePointer(TypeBool, &time->UseMotionBlur.mValue, _("Use"), true);
        form.CombinePointer(TypeFloat, &time->mCMotionBlur.mBlurFactor, wxString(), true);
        form.CombinePointer(TypeInt, &time->mCMotionBlur.mBlurCount, wxString(), true);
        form.SetRange(-1, 2, 16, 1);
    }
    form.FinishSetting(sizer);
    // The hook is a static function, so the dialog is passed along as its owner argument.
    form.SetFuncHook(&ImgSequenceGUI_cls::HookGeometry, HookComboBox, -1, false, this, nullptr);
}

void ImgSequenceGUI_cls::HookGeometry(void* owner, void* unused) {
    (void)unused;
    auto* self = static_cast<ImgSequenceGUI_cls*>(owner);
    if (self == nullptr) return;
    ImgSequence_cls& s = *self->mpCImgSequence;
    // A preset overwrites both output sizes through these pointers. The result is true for
    // "Custom", and that alone unlocks the two fields.
    const bool custom = self->SetGeometry(self->mIndex, &s.mOutputWidth, &s.mOutputHeight);
    // The two size fields stand just before the list.
    self->mpCMInputPanel->EnableItem(self->mRowIndex - 2, custom);
    self->mpCMInputPanel->EnableItem(self->mRowIndex - 1, custom);
    // The sizes were changed behind the form's back, so the rows are refreshed to show them.
    self->mpCMInputPanel->UpdateValues(-3);
}

// The order matters. The form writes only the template's text, so parts derived from it, such as
// mDigit, still describe the old text until Set has run. The last call shows the outcome in the
// rows.
void ImgSequenceGUI_cls::AssignAndReparse() {
    FileSequence_cls& sequence = mpCImgSequence->mCFileSequence;
    mpCMInputPanel->AssignBase(-3, true, false);
    sequence.Set(sequence.GetFormat());
    mpCMInputPanel->UpdateValues(-3);
}

// One button both starts and aborts, and mbRendering decides which. Every question is asked before
// the start event is sent, so a refusal leaves no run to undo, though template or number changes
// accepted earlier stay.
void ImgSequenceGUI_cls::OnButtonRender(wxCommandEvent&) {
    ImgSequence_cls& s = *mpCImgSequence;
    if (s.mbRendering) {
        AbortRender();
        return;
    }
    AssignAndReparse();
    FileSequence_cls& sequence = s.mCFileSequence;
    // -1 means that the text has no number field, in which case the frames of a run could not get
    // names of their own.
    if (sequence.mDigit == -1) {
        if (!AskYesNo(this, _("Sequence Format error"), _("Not Sequence. Append 4-digit tag ?")))
            return;
        sequence.AppendDefaultSequenceTag();
        mpCMInputPanel->UpdateValues(-3);
    }
    const int recommended = s.GetRecommendedInitNum();
    if (s.ImgSequenceInitNum.mValue != recommended) {
        // Used only in the message; without a time model the work area is reported as starting at
        // 0.
        const unsigned start = s.mpCTimeCtrl != nullptr ? s.mpCTimeCtrl->WAMin.mValue : 0u;
        const wxString message =
            _("Initial Number is set to ") + CNumber_cls::Printf("%d", s.ImgSequenceInitNum.mValue) +
            "\n" + _("Working area starts at ") + CNumber_cls::Printf("%u", start) + "\n" +
            _("Recommended Initial Number is ") + CNumber_cls::Printf("%d", recommended) + "\n" +
            _("Change Initial Number ?");
        if (AskYesNo(this, _("Confirmation"), message)) {
            s.ImgSequenceInitNum.mValue = recommended;
            mpCMInputPanel->UpdateValues(-3);
        }
    }
    // Formed only now because the template and the initial number may both have changed above.
    // With "Preview%04d.png" and initial number 10, frame 0 gives "Preview0010.png".
    const wxString first = s.GetFileName(0, 0);
    if (wxFileExists(first) &&
        !AskYesNo(this, _("Confirmation"),
                  first + "\n" + _("This file already exists. Overwrite it ?")))
        return;
    SendMenuEvent(GetParent(), ID_SAVE_IMGSEQ_BEGIN);
    mpCButtonRender->SetLabel(wxS("Abort Anim"));
    mpCButtonRender->SetBackgroundColour(wxColour(wxS("RED")));
    mpCButtonRender->SetForegroundColour(wxColour(wxS("WHITE")));
    // From here on the next click on this button aborts, and "Render Snap" is ignored.
    s.mbRendering = true;
}

// Takes the same start event as an animation, but mbSnapshot marks the run as a single picture.
// The rows are read back first so that edits just typed count.
void ImgSequenceGUI_cls::OnButtonSnap(wxCommandEvent&) {
    ImgSequence_cls& s = *mpCImgSequence;
    if (s.mbRendering) return;
    AssignAndReparse();
    SendMenuEvent(GetParent(), ID_SAVE_IMGSEQ_BEGIN);
    s.mbRendering = true;
    s.mbSnapshot = true;
}

void ImgSequenceGUI_cls::OnButtonInitSeq(wxCommandEvent&) {
    mpCImgSequence->ImgSequenceInitNum.mValue = mpCImgSequence->GetRecommendedInitNum();
    mpCMInputPanel->UpdateValues(-3);
}

void ImgSequenceGUI_cls::OnButtonReference(wxCommandEvent&) {
    FileSequence_cls& sequence = mpCImgSequence->mCFileSequence;
    if (GpCFileDialog == nullptr) return;
    GpCFileDialog->SetMessage(_("Select a image file to save"));
    GpCFileDialog->SetWildcard(
        wxS("image(*.png;*.jpg;*.tif)|*.png;*.jpg;*.tif|png (*.png)|*.png|jpg (*.jpg)|*.jpg|"
            "tiff (*.tif)|*.tif"));
    GpCFileDialog->SetStyle(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // Opens the file dialog at the current template's place.
    GpCFileDialog->SetInitPathFull(Filename_cls(sequence.GetFormat()).GetPathStr(0));
    if (GpCFileDialog->ShowModal() != wxID_OK) return;
    // Both commands are built before either is run, so the second still picks up the old text for
    // undo.
    GCUndoList.PushNewCommand(
        new CommandSetValue_cls(&sequence.mStrFormat, GpCFileDialog->GetPath(), kUpdateImgSeq),
        new CommandSetValue_cls(&sequence.mStrFormat, sequence.GetFormat(), kUpdateImgSeq));
    GCUndoList.ExecCurrent();
    // The command sets the text alone, so the number field and the other derived parts are worked
    // out again here.
    sequence.Set(sequence.mStrFormat);
    mpCMInputPanel->UpdateValues(-3);
}

void ImgSequenceGUI_cls::OnButtonClose(wxCommandEvent&) {
    // Refreshes the rows from their variables without reading them back first, so typed text that
    // was not taken over is dropped.
    mpCMInputPanel->UpdateValues(-3);
    CloseEXKey(wxID_CANCEL);
}

// Calls the dialog's own OutputFinish directly, so the button and mbRendering are reset without
// waiting for the main window.
void ImgSequenceGUI_cls::AbortRender() {
    SendMenuEvent(GetParent(), ID_PLAY_STOP);
    OutputFinish();
}

void ImgSequenceGUI_cls::OutputFinish() {
    mpCButtonRender->SetLabel(wxS("Render Anim"));
    // The null colours remove the red and white set at the start and bring back the default look.
    mpCButtonRender->SetBackgroundColour(wxNullColour);
    mpCButtonRender->SetForegroundColour(wxNullColour);
    mpCImgSequence->mbRendering = false;
}

// ---------------------------------------------------------------- controller

ImgSequence_cls::ImgSequence_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl)
    : mpCTimeCtrl(timeCtrl),
      mCFileSequence(wxGetCwd() + "/" + "Preview%04d.png"),
      mpCParent(parent) {
    // Has to come before InitGUI, whose form binds a row to this item's value.
    SetToDefault();
    InitGUI(parent);
}

// The reference is weak: if the parent window has already destroyed the dialog it reads null, and
// deleting null does nothing.
ImgSequence_cls::~ImgSequence_cls() { delete mpCImgSequenceGUI.get(); }

DialogControl_cls* ImgSequence_cls::InitGUI(wxWindow* parent) {
    mpCImgSequenceGUI = new ImgSequenceGUI_cls(this, parent, GetWindowPos(), GetWindowSize());
    return SetPDialog(mpCImgSequenceGUI);
}

void ImgSequence_cls::UpdateItems(bool flag) {
    (void)flag;
    // The dialog may already be gone, for instance destroyed with its parent, so the weak
    // reference is tested first.
    if (mpCImgSequenceGUI) mpCImgSequenceGUI->mpCMInputPanel->UpdateValues(-3);
}

void ImgSequence_cls::SetToDefault() { ImgSequenceInitNum.SetItem("ImgSequenceInitNum=", "0"); }

void ImgSequence_cls::SetGeom(int width, int height, float angle, bool output) {
    mPreviewWidth = width;
    mPreviewHeight = height;
    mPreviewAngle = angle;
    if (output) {
        mOutputWidth = width;
        mOutputHeight = height;
    }
    // The variables are stored either way; only the redrawing of the rows is saved while the
    // dialog is hidden.
    if (IsGUIShownOnScreen()) UpdateItems(false);
}

void ImgSequence_cls::SetDefaultPath(wxString path) {
    if (path.empty() || path == "None") return;
    SplitPath_cls split(path);
    // For example "snapshot.png" becomes "preview%04d.png" in the same folder. Any other name is
    // taken as it is, even without a number field; OnButtonRender offers to add one later.
    if (split.mStrBase == "snapshot") {
        split.mStrBase = "preview%04d";
        path = split.GetPathStr(SplitPath_cls::PART_REBUILT);
    }
    mCFileSequence.Set(path);
}

// Goes through the dialog when it exists, since that resets the button as well as mbRendering.
// Clearing the two private flags lets the next run save again after a failed one.
void ImgSequence_cls::OutputFinish() {
    if (mpCImgSequenceGUI)
        mpCImgSequenceGUI->OutputFinish();
    else
        mbRendering = false;
    mbSavePending = false;
    mbRunFailed = false;
}

wxString ImgSequence_cls::GetFileName(int frame, int eye) const {
    // Frame 3 with an initial number of 10 gets the number 13.
    return mCFileSequence.GetModifiedStr(frame + ImgSequenceInitNum.mValue, eye);
}

int ImgSequence_cls::GetRecommendedInitNum() const {
    // The negated offset cancels out for scene frame 0. If that frame lies 10 before the work
    // area, its offset is -10 and the result is 10, so the file numbered 10 is scene frame 10.
    return mpCTimeCtrl != nullptr ? -mpCTimeCtrl->GetOffsetForImgSeq(0, 0) : 0;
}

// Sets mbRunFailed before the stop event goes out, so later requests are refused until
// OutputFinish clears it.
void ImgSequence_cls::StopAfterFailure() {
    mbRunFailed = true;
    mbSavePending = false;
    if (mpCParent != nullptr) WidgetCommon_cls::SendMenuEvent(mpCParent, ID_PLAY_STOP);
}

bool ImgSequence_cls::SaveImageFromFBO(ImageIO_cls* saver, FBO_cls* image, FBO_cls* overlay,
                                       int width, int height, int frame, int eye,
                                       bool sideBySide) {
    (void)width, (void)height;
    // Frames may still arrive after the stop was requested; they are turned away here without
    // touching the saver.
    if (mbRunFailed) return false;
    // Frames before the last saved one of the same eye are not written again.
    if (eye == mLastSavedEye && frame < mLastSavedFrame) return true;
    // A background save reports its failure only at the following request. mbSavePending is tested
    // first so that a failure left from a save outside this run does not stop it; it also spares
    // the wait inside LastSaveFailed.
    if (mbSavePending && saver->LastSaveFailed()) {
        StopAfterFailure();
        return false;
    }
    // Noted before the save starts. The test above is strict, so a repeat of the same frame and
    // eye is written again, while frame 5 after frame 12 is skipped and still counts as success.
    mLastSavedEye = eye;
    mLastSavedFrame = frame;
    mbSavePending = true;
    // With background saving this returns true once the worker runs; false comes back only when
    // the saver waited for the file and it was not written.
    if (!saver->SaveImageFromFBO(image, overlay, mOutputWidth, mOutputHeight,
                                 GetFileName(frame, eye), sideBySide, 0, 0)) {
        StopAfterFailure();
        return false;
    }
    return true;
}
