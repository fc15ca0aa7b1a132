/*
 * Keeps a flat list of parameter groups whose headers and rows all sit in one vertical sizer. A
 * child is listed in its own right and is also reachable through its parent, so code that walks
 * the list either skips nested headers or goes through GetAllGroups to avoid handling a group
 * twice. Layout changes end in ResizeTL, which may leave the panel frozen until RecheckSize is
 * called. Selections are offered to the groups and the outcome is passed on to the main object.
 */
#include "anim/clsParamGUICtrl.h"

#include <algorithm>
#include <set>

#include <wx/dcclient.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "anim/clsParamGroup.h"
#include "anim/clsParamGroupGUI.h"
#include "anim/clsParamTL.h"
#include "anim/clsParametersPanel.h"
#include "anim/clsTimeCtrl.h"
#include "app/clsCommandIds.h"
#include "app/clsMain.h"
#include "scene/clsSceneObj.h"

namespace {

void ShowRows(ParamGroup_cls* group, bool show) {
    for (ParametersPanel_cls* row : group->mVpCParamPanel)
        if (row != nullptr) row->Show(show);
}

void ShowHeader(ParamGroup_cls* group, bool show) {
    if (group->mpCParamGroupGUI != nullptr) group->mpCParamGroupGUI->Show(show);
}

void HideWithRows(ParamGroup_cls* group) {
    ShowHeader(group, false);
    group->HideItems();
}

// Lists a group before its descendants. The shared seen set drops a group reached a second time,
// which also ends the recursion if groups refer to each other in a circle.
void CollectGroups(ParamGroup_cls* group, std::vector<ParamGroup_cls*>* out,
                   std::set<ParamGroup_cls*>* seen) {
    if (group == nullptr || !seen->insert(group).second) return;
    out->push_back(group);
    for (ParamGroup_cls* child : group->mVpCChildren) CollectGroups(child, out, seen);
}

}  // namespace

wxBEGIN_EVENT_TABLE(ParamGUICtrl_cls, wxPanel)
    EVT_PAINT(ParamGUICtrl_cls::OnPaint)
    EVT_KEY_DOWN(ParamGUICtrl_cls::OnKeyDown)
wxEND_EVENT_TABLE()

ParamGUICtrl_cls::ParamGUICtrl_cls(Main_cls* main, wxWindow* parent, int id, wxPoint pos,
                                   wxSize size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER),
      mpCParent(parent),
      mpCMain(main) {
    SetBackgroundColour(wxColour(255, 255, 164));
    mpCSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mpCSizer);
}

ParamGUICtrl_cls::~ParamGUICtrl_cls() = default;

TimeCtrl_cls* ParamGUICtrl_cls::GetPCTimeCtrl() const {
    // The main object's time model comes first; the static link serves while there is no main
    // object or it has no model yet.
    if (mpCMain != nullptr && mpCMain->mpCTimeCtrl != nullptr) return mpCMain->mpCTimeCtrl;
    return ParamTL_cls::mspCTimeCtrlLink;
}

// ---------------------------------------------------------------- registration

void ParamGUICtrl_cls::AddParamGroup(ParamGroup_cls* group) {
    if (group == nullptr) return;
    // A group registered again (also as another group's child) keeps its rows.
    if (group->mpCParamGroupGUI == nullptr) group->MakeParamGUI(this, mpCSizer, 0);
    mVpCParamGroup.push_back(group);
    for (ParamGroup_cls* child : group->mVpCChildren) {
        if (child == nullptr) continue;
        if (child->mpCParamGroupGUI == nullptr) child->MakeParamGUI(this, mpCSizer, 1);
        mVpCParamGroup.push_back(child);
        // A child under a hidden parent takes over the hidden flag, so its new header and rows do
        // not appear on their own.
        if (!group->mbShownOnTL) {
            child->mbShownOnTL = false;
            ShowHeader(child, false);
            ShowRows(child, false);
        }
    }
    if (!group->mbShownOnTL) group->HideItems();
}

void ParamGUICtrl_cls::RemoveParamGroup(ParamGroup_cls* group) {
    if (group == nullptr || !group->mbOnTL) return;
    // Descendants go first, while the group still links to them. Each call applies the mbOnTL test
    // again, so a child that is not on the timeline is passed over together with its own children.
    for (ParamGroup_cls* child : group->mVpCChildren)
        if (child != nullptr) RemoveParamGroup(child);
    // The sizer must let go of the rows and the header before DestroyGUI, as the pointers to them
    // are taken from the group.
    for (ParametersPanel_cls* row : group->mVpCParamPanel)
        if (row != nullptr) mpCSizer->Detach(row);
    if (group->mpCParamGroupGUI != nullptr) mpCSizer->Detach(group->mpCParamGroupGUI);
    group->DestroyGUI();
    // Removes every entry of the group, since AddParamGroup appends without looking for an earlier
    // one.
    mVpCParamGroup.erase(std::remove(mVpCParamGroup.begin(), mVpCParamGroup.end(), group),
                         mVpCParamGroup.end());
}

void ParamGUICtrl_cls::RemoveItem(int index) {
    if (index < 0 || index >= static_cast<int>(mVpCParamGroup.size())) return;
    mVpCParamGroup.erase(mVpCParamGroup.begin() + index);
}

// ---------------------------------------------------------------- show and hide

void ParamGUICtrl_cls::HideAndShow() {
    Freeze();
    BeginLayoutBatch();
    const TimeCtrl_cls* time = GetPCTimeCtrl();
    // Without a time model the shy filter counts as off.
    const bool kilroy = time != nullptr && time->mbKilroy;
    for (ParamGroup_cls* group : mVpCParamGroup) {
        ParamGroupGUI_cls* header = group->mpCParamGroupGUI;
        // Nested groups are skipped here because their parent's pass below decides about them.
        if (header == nullptr || header->mLevel != 0) continue;
        const bool folded = header->GetFoldStatus() != 0;
        if (!group->mbShownOnTL || (group->mbShy && kilroy)) {
            ShowHeader(group, false);
            ShowRows(group, false);
            for (ParamGroup_cls* child : group->mVpCChildren)
                if (child != nullptr) HideWithRows(child);
            continue;
        }
        ShowHeader(group, true);
        ShowRows(group, !folded);
        for (ParamGroup_cls* child : group->mVpCChildren) {
            if (child == nullptr) continue;
            // A folded parent hides its children entirely, headers included; a child that is
            // folded itself loses only its items and keeps its header, so that it can be unfolded
            // again.
            if ((child->mbShy && kilroy) || folded) {
                HideWithRows(child);
                continue;
            }
            ShowHeader(child, true);
            if (child->mpCParamGroupGUI != nullptr && child->mpCParamGroupGUI->GetFoldStatus() != 0)
                child->HideItems();
            else
                child->ShowItems();
        }
    }
    if (TimeCtrl_cls* model = GetPCTimeCtrl()) model->HideAndShowRemap();
    // Makes EndLayoutBatch run ResizeTL even if nothing asked for it during the batch. If this
    // call sits inside an outer batch, the request waits for that one to end.
    mbResizeAsked = true;
    EndLayoutBatch();
    Layout();
    // Freezes are counted, so this undoes only the one taken at the top. One taken by ResizeTL
    // stays in force until RecheckSize.
    Thaw();
}

void ParamGUICtrl_cls::EndLayoutBatch() {
    if (mLayoutBatch > 0) --mLayoutBatch;
    if (mLayoutBatch > 0 || !mbResizeAsked) return;
    mbResizeAsked = false;
    ResizeTL();
}

void ParamGUICtrl_cls::ResizeTL() {
    if (mLayoutBatch > 0) {
        mbResizeAsked = true;
        return;
    }
    int x = 0, y = 0;
    // Must be read before SetScrollbars, which moves the view back to 0.
    if (mpCScrolledWindow != nullptr) mpCScrolledWindow->GetViewStart(&x, &y);
    InvalidateBestSize();
    const int h = GetBestSize().GetHeight();
    // One scroll unit is one pixel, so h and the kept position are both in pixels; the zero
    // horizontal unit turns off sideways scrolling.
    if (mpCScrolledWindow != nullptr) mpCScrolledWindow->SetScrollbars(0, 1, 0, h, 0, 0, true);
    // -1 means that no position is kept. Only the first call stores one: with the view at 120 it
    // keeps 120, while a second call before RecheckSize would read the 0 just set. The freeze is
    // tied to the same test, so it is taken once and matches the single Thaw.
    if (mPendingScrollPos == -1) {
        mPendingScrollPos = y;
        Freeze();
    }
    SendMenuEventToTop(this, ID_RESIZED_TL);
}

void ParamGUICtrl_cls::RecheckSize() {
    if (mPendingScrollPos == -1) return;
    if (mpCScrolledWindow != nullptr) mpCScrolledWindow->Scroll(0, mPendingScrollPos);
    mPendingScrollPos = -1;
    if (IsFrozen()) Thaw();
}

void ParamGUICtrl_cls::RefreshPanels() {
    // A registered child is repainted by its parent.
    for (ParamGroup_cls* group : mVpCParamGroup) {
        const ParamGroupGUI_cls* header = group->mpCParamGroupGUI;
        if (header == nullptr || header->mLevel == 0) group->RefreshPanels();
    }
}

// ---------------------------------------------------------------- selection

SceneObj_cls* ParamGUICtrl_cls::SelectObject(SceneObj_cls* object) {
    if (mVpCParamGroup.empty()) return nullptr;
    SceneObj_cls* result = nullptr;
    bool any = false;
    for (ParamGroup_cls* group : mVpCParamGroup) {
        // The loop goes on after a group has responded, so every listed group gets the call; if
        // several leave a selected object, the last one is reported.
        if (!group->SelectObject(object)) continue;
        any = true;
        if (object != nullptr && object->mbSelected) result = object;
    }
    if (any) {
        SendMenuEventToTop(this, ID_REFRESH_GL);
        SendMenuEventToTop(this, ID_REFRESH_TL);
    }
    if (result != nullptr) ChangeOtherSelector(result->mPickName);
    return result;
}

SceneObj_cls* ParamGUICtrl_cls::SelectObject(int pickId, int flag) {
    if (mVpCParamGroup.empty()) return nullptr;
    SceneObj_cls* result = nullptr;
    bool any = false;
    for (ParamGroup_cls* group : mVpCParamGroup) {
        if (!group->SelectObject(pickId, flag)) continue;
        any = true;
        // The groups are asked by id here, so the object has to be looked up before its selection
        // mark can be tested.
        SceneObj_cls* candidate = group->GetPCObject(pickId);
        if (candidate != nullptr && candidate->mbSelected) result = candidate;
    }
    if (any) {
        SendMenuEventToTop(this, ID_REFRESH_GL);
        SendMenuEventToTop(this, ID_REFRESH_TL);
    }
    if (result != nullptr) ChangeOtherSelector(result->mPickName);
    return result;
}

void ParamGUICtrl_cls::ChangeOtherSelector(int pickId) {
    if (mpCMain != nullptr) mpCMain->ThisObjectIsSelected(pickId);
}

// ---------------------------------------------------------------- time model

std::vector<ParamGroup_cls*> ParamGUICtrl_cls::GetAllGroups() const {
    std::vector<ParamGroup_cls*> groups;
    std::set<ParamGroup_cls*> seen;
    for (ParamGroup_cls* group : mVpCParamGroup) CollectGroups(group, &groups, &seen);
    return groups;
}

void ParamGUICtrl_cls::UpdateSnippingTag(std::vector<bool>* tags) {
    for (ParamGroup_cls* group : GetAllGroups()) group->CheckSnippingTag(tags);
}

void ParamGUICtrl_cls::RemapKeys(double ratio) {
    // Each group must be visited once, since the ratio multiplies: with 0.5 a key at 0.8 goes to
    // 0.4, but a second visit would take it to 0.2.
    for (ParamGroup_cls* group : GetAllGroups()) group->RemapKeys(ratio);
}

// ---------------------------------------------------------------- events

void ParamGUICtrl_cls::OnPaint(wxPaintEvent& event) {
    // The rows paint themselves; repainting them from here would queue the
    // next paint of the container under GTK 3 and never let it go idle.
    event.Skip();
}

void ParamGUICtrl_cls::OnKeyDown(wxKeyEvent& event) {
    // Shortcuts typed on the timeline go to the lower half, which hands
    // them to the main window.
    if (mpCParent == nullptr) return;
    // The copy carries the parent's id and object, so it looks as if typed there. It is queued and
    // handled later, after this handler has returned.
    wxKeyEvent copy(event);
    copy.SetId(mpCParent->GetId());
    copy.SetEventObject(mpCParent);
    mpCParent->GetEventHandler()->AddPendingEvent(copy);
}
