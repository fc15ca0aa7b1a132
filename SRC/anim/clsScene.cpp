// clsScene.cpp -- the modal "Scene Config" dialog.
#include "anim/clsScene.h"

#include <algorithm>
#include <utility>

#include <wx/artprov.h>

#include "anim/clsTimeCtrl.h"
#include "app/clsUndoManager.h"
#include "gui/clsFontProvider.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputDialog.h"
#include "gui/clsMultiInputPanel.h"

namespace {

constexpr int kLengthLimit = 65535;

}  // namespace

Scene_cls::Scene_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, wxString artId)
    : mpCParent(parent), mpCTimeCtrl(timeCtrl), mStrArtId(artId) {}

// Without a time model it returns before any window is built. The position is stored whatever the
// answer, so a cancelled dialog also reopens where it was left.
void Scene_cls::Open() {
    TimeCtrl_cls* time = mpCTimeCtrl;
    if (time == nullptr) return;
    const wxFont* font = FontProvider_cls::GetFont(0);
    MultiInputDialog_cls* dialog = nullptr;
    dialog = new MultiInputDialog_cls(
        &dialog, mpCParent, -1, _("Scene Config"), mPosDialog, wxDefaultSize,
        font != nullptr ? *font : wxNullFont,
        wxArtProvider::GetBitmap(mStrArtId, wxS("wxART_OTHER_C"), wxSize(16, 16)),
        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    // Kept apart from length, which the dialog edits, because the key factor at the end needs the
    // length from before the change.
    const int oldLength = static_cast<int>(time->MaxFrame.mValue);
    int length = oldLength;
    int start = static_cast<int>(time->WAMin.mValue);
    int end = static_cast<int>(time->WAMax.mValue);
    int choice = static_cast<int>(time->SceneLengthType.mValue);
    int pair = 2;
    const wxString choices[] = {_("do remap"), _("do not remap")};

    MultiInputPanel_cls* form = dialog->mpCMInputPanel;
    form->mLabelWidth = 100;
    form->mCtrlWidth = -1;
    form->CombinePointer(TypeIntSpin, &length, _("Scene Length"), true);
    form->SetRange(-1, 0, kLengthLimit, kLengthLimit);
    form->CombinePointer(TypeBoxSizer, &pair, _("Work Area"), true);
    form->CombinePointer(TypeIntSpin, &start, "", true);
    form->SetRange(-1, 0, kLengthLimit, kLengthLimit);
    form->CombinePointer(TypeIntSpin, &end, "", true);
    form->SetRange(-1, 0, kLengthLimit, kLengthLimit);
    form->CombinePointerList(TypeList, &choice, 2, choices, _("key remap"), true);
    dialog->MakeGeometry();
    dialog->UpdateValues(-3);
    const int answer = dialog->ShowModal();
    mPosDialog = dialog->GetPosition();
    // The rows are bound to working values of this function: the dialog
    // goes now, not at the next idle time.
    delete dialog;
    if (answer != wxID_OK) return;

    // Both ends are cut to the new length before they are put in order. With length 100, start 150
    // and end 40, start becomes 100 and the swap gives 40..100.
    start = std::min(start, length);
    end = std::min(end, length);
    if (end < start) std::swap(start, end);
    GCUndoList.OpenBlock("");
    time->SetWAMinCommand(start);
    time->SetWAMaxCommand(end);
    time->SetMaxFrameCommand(length);
    time->SceneLengthType.mValue = static_cast<unsigned>(choice);
    // Choice 1 is "do not remap": the keys' normalised positions are scaled by old / new length so
    // that their frames stay put. Going from 100 to 200 frames gives 0.5, and a key at 0.4 (frame
    // 40) moves to 0.2, again frame 40. A new length of 0 is left out because it would be the
    // divisor.
    if (choice == 1 && length != oldLength && length != 0)
        time->RemapParameterKeys(static_cast<double>(oldLength) / length);
    GCUndoList.CloseBlock("");
}
