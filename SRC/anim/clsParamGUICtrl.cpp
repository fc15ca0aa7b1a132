#include "anim/clsParamGUICtrl.h"

#include <wx/sizer.h>

#include "app/clsCommandIds.h"

ParamGUICtrl_cls::ParamGUICtrl_cls(Main_cls* main, wxWindow* parent, int id, wxPoint pos,
                                   wxSize size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER),
      mpCParent(parent),
      mpCMain(main) {
    SetBackgroundColour(wxColour(255, 255, 164));
    mpCSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mpCSizer);
    Bind(wxEVT_KEY_DOWN, &ParamGUICtrl_cls::OnKeyDown, this);
}

void ParamGUICtrl_cls::AddParamGroup(ParamGroup_cls* group) {
    if (group != nullptr) mVpCParamGroup.push_back(group);
}

void ParamGUICtrl_cls::HideAndShow() { ++mNumHideAndShow; }

void ParamGUICtrl_cls::ResizeTL() {
    ++mNumResizeTL;
    SendMenuEventToMainFrame(ID_RESIZED_TL);
}

void ParamGUICtrl_cls::RecheckSize() { ++mNumRecheckSize; }

void ParamGUICtrl_cls::RefreshPanels() { ++mNumRefreshPanels; }

SceneObj_cls* ParamGUICtrl_cls::SelectObject(int pickId, int flag) {
    (void)pickId;
    (void)flag;
    return nullptr;
}

SceneObj_cls* ParamGUICtrl_cls::SelectObject(SceneObj_cls* object) {
    (void)object;
    return nullptr;
}

void ParamGUICtrl_cls::OnKeyDown(wxKeyEvent& event) {
    // Shortcuts typed on the timeline go to the lower half, which hands
    // them to the main window.
    if (mpCParent == nullptr) return;
    wxKeyEvent copy(event);
    copy.SetId(mpCParent->GetId());
    copy.SetEventObject(mpCParent);
    mpCParent->GetEventHandler()->AddPendingEvent(copy);
}
