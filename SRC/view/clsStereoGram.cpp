// clsStereoGram.cpp -- the stereo output settings and their dialog.
#include "view/clsStereoGram.h"

#include <wx/sizer.h>

#include "anim/clsParamGroup.h"
#include "app/clsFrameMain.h"
#include "gui/clsMultiInputPanel.h"

MultiInputPanel_cls* StereoGramGUI_cls::mpCMInputPanel = nullptr;
StereoGram_cls* StereoGramGUI_cls::mspCParent = nullptr;

namespace {
const wxString kEyeDistance[1] = {"Distance of Eye"};
const wchar_t* const kSection = L"--StereoGram";
}  // namespace

StereoGramGUI_cls::StereoGramGUI_cls(StereoGram_cls* parent, wxWindow* window, wxPoint pos,
                                     wxSize size)
    : wxDialogEXKey(window, wxID_ANY, "Stereogram Config", pos, size, wxNullBitmap,
                    wxDEFAULT_DIALOG_STYLE, "dialogBox") {
    mspCParent = parent;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    mpCMInputPanel->FinishSetting(sizer);
    SetSizerAndFit(sizer);
}

void StereoGramGUI_cls::HideAndShowItems() { ++mNumHideAndShow; }

StereoGram_cls::StereoGram_cls(FrameMain_cls* frameMain, wxString artId)
    : mpCFrameMain(frameMain), mArtID(artId) {
    mpCParamGroup = new ParamGroup_cls("Stereogram", 1, kEyeDistance, 0x406, true);
    mCConfList.Add(&mCStandIn, "StandInStereoGram=", "0");
    if (frameMain != nullptr) InitGUI(frameMain);
}

StereoGram_cls::~StereoGram_cls() { delete mpCParamGroup; }

DialogControl_cls* StereoGram_cls::InitGUI(wxWindow* parent) {
    mpCStereoGramGUI = new StereoGramGUI_cls(this, parent, GetWindowPos(), GetWindowSize());
    return SetPDialog(mpCStereoGramGUI);
}

void StereoGram_cls::UpdateItems(bool flag) {
    (void)flag;
    if (mpCStereoGramGUI != nullptr && StereoGramGUI_cls::mpCMInputPanel != nullptr)
        StereoGramGUI_cls::mpCMInputPanel->UpdateValues(-3);
}

bool StereoGram_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    if (line == kSection) {
        // The group's block follows its section line.
        wxString next;
        return ConfReadLine(stream, next) && mpCParamGroup->ReadStrLine(stream, next);
    }
    return mCConfList.ReadStrLineAll(line);
}

wxString StereoGram_cls::Serialize() const {
    return mCConfList.SerializeAll() + kSection + "\n" + mpCParamGroup->Serialize();
}

void StereoGram_cls::UpdateTLShown() { ++mNumUpdateTLShown; }
