// clsPovOptions.cpp -- what the POV-Ray option groups share.
#include "scene/clsPovOptions.h"

#include <algorithm>
#include <cmath>

#include "gui/clsMultiInputPanel.h"
#include "scene/clsPovRayGUI.h"

// Gives the option groups their shared behaviour: building a page, bracketing show/hide steps,
// reading and writing configuration lines, and clamping what was read. Page access goes through
// the weak dialog link, so once the dialog is destroyed GetPage answers null even though
// mpCMInputPanel still holds the old address, and the calls that use it do nothing. A line taken
// by the configuration list leads to a clamp of every registered range.
wxWeakRef<PovRayGUI_cls> PovOptions_cls::mspCDialogLink;

void PovOptions_cls::RecalcSize(MultiInputPanel_cls* panel) {
    PovRayGUI_cls* dialog = mspCDialogLink.get();
    if (dialog == nullptr) return;
    if (panel != nullptr) panel->Freeze();
    // The freeze spans both size steps so no half-finished layout is painted; wxWidgets counts
    // freezes, so each one needs its Thaw.
    dialog->Freeze();
    dialog->RecalcSize();
    dialog->ResizeDialog();
    dialog->Thaw();
    if (panel != nullptr) panel->Thaw();
}

MultiInputPanel_cls* PovOptions_cls::GetPage() const {
    return mspCDialogLink.get() != nullptr ? mpCMInputPanel : nullptr;
}

void PovOptions_cls::HideAndShowBegin() {
    if (MultiInputPanel_cls* page = GetPage()) page->Freeze();
}

void PovOptions_cls::HideAndShowEnd() {
    if (MultiInputPanel_cls* page = GetPage()) {
        page->Layout();
        page->Thaw();
    }
}

void PovOptions_cls::EnableAll(bool enable) {
    if (MultiInputPanel_cls* page = GetPage()) page->EnableItemAll(enable);
}

void PovOptions_cls::ReadStrLine(const wxString& line) {
    if (mCConfList.ReadStrLineAll(line)) ClampToRanges();
}

wxString PovOptions_cls::Serialize() const { return mCConfList.SerializeAll(); }

MultiInputPanel_cls* PovOptions_cls::InitializePanel(wxWindow* parent) {
    return MultiInputPanel_cls::Initialize(&mpCMInputPanel, parent);
}

void PovOptions_cls::AddRange(ConfItem_cls* item, double min, double max) {
    // The entry keeps the item's address, not its value, so the item must outlive every later
    // clamp.
    mVRanges.push_back({item, min, max});
}

void PovOptions_cls::ClampToRanges() {
    for (const Range_str& range : mVRanges) PovClampItem(range.mpItem, range.mMin, range.mMax);
}

void PovClampItem(ConfItem_cls* item, double min, double max) {
    // The item's concrete type picks the branch, and other types are left alone. Bounds lose their
    // fraction for integers, must not be negative for unsigned items, and min must not exceed max:
    // 5000 held to 2..2500 becomes 2500.
    if (auto* i = ConfItemAs<ConfItemINT_cls>(item)) {
        i->mValue = std::clamp<int32_t>(i->mValue, static_cast<int32_t>(min), static_cast<int32_t>(max));
    } else if (auto* u = ConfItemAs<ConfItemUINT_cls>(item)) {
        u->mValue = std::clamp<uint32_t>(u->mValue, static_cast<uint32_t>(min), static_cast<uint32_t>(max));
    } else if (auto* f = ConfItemAs<ConfItemFLOAT_cls>(item)) {
        // A text that is not a number leaves NaN, which no range holds.
        f->mValue = std::isnan(f->mValue)
                        ? static_cast<float>(min)
                        : std::clamp(f->mValue, static_cast<float>(min), static_cast<float>(max));
    }
}
