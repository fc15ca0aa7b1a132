// clsOverlayGUI.cpp -- the "Overlay" page.
#include "render/clsOverlayGUI.h"

#include <wx/intl.h>

#include "gui/clsAtoiTextCtrl.h"
#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsOverlay.h"

OverlayGUI_cls* OverlayGUI_cls::mspCThis = nullptr;

OverlayGUI_cls::OverlayGUI_cls(Overlay_cls* overlay, wxWindow* parent)
    : mpCOverlay(overlay), mpCParent(parent) {
    // The page constructed last takes over the static pointer.
    mspCThis = this;
}

OverlayGUI_cls::~OverlayGUI_cls() {
    // A newer page may have replaced this one in the pointer; it is cleared only if it still
    // refers to the page being destroyed.
    if (mspCThis == this) mspCThis = nullptr;
}

void OverlayGUI_cls::SetPanel(wxBoxSizer* sizer) {
    // A second call would build the rows again, so an existing form ends it here.
    if (mpCMInputPanel != nullptr) return;
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, mpCParent);
    MultiInputPanel_cls& form = *mpCMInputPanel;
    Overlay_cls& overlay = *mpCOverlay;
    form.mLabelWidth = 70;
    form.mCtrlWidth = 90;
    form.mUpdateBit = 0x82;  // draw options (and this page) and 3D views
    form.mUndoMode = UndoModeValue;

    // The list rows write an int; the unsigned settings have its size.
    const wxString corners[5] = {_("Top Left"), _("Top Right"), _("Btm Left"), _("Btm Right"),
                                 _("Do not show")};
    // group is the number of rows the next box takes, passed by address: 2 for corner and tag, and
    // again 2 for family and size.
    int group = 2;
    form.CombinePointer(TypeBoxSizer, &group, _("Time"), true);
    // The position in the list is the stored value, so the texts must keep the order of the corner
    // codes, with entry 4 equal to TIME_POS_HIDDEN.
    form.CombinePointerList(TypeList, &overlay.mCTimePos.mValue, 5, corners, wxString(), true);
    mRowTimeTag = form.CombinePointer(TypeString, &overlay.mCTimeTag.mStrItem, wxString(), true);

    // The order must match the family table behind Overlay_cls::GetTimeFont, and "Custom" must
    // stay at index 7, which is FAMILY_CUSTOM.
    const wxString families[8] = {"Default", "Decorative", "Roman",    "Script",
                                  "Swiss",   "Modern",     "Teletype", "Custom"};
    form.CombinePointer(TypeBoxSizer, &group, _("Time Style"), true);
    mRowFontFamily = form.CombinePointerList(TypeList, &overlay.mCTimeFontFamily.mValue, 8,
                                             families, wxString(), true);
    form.CombinePointer(TypeIntSpin, &overlay.mCTimeFontPoint.mValue, wxString(), true);

    // Five rows share this box: the corner list and the four check boxes, one for each particle
    // type.
    group = 5;
    form.CombinePointer(TypeBoxSizer, &group, _("Legend"), true);
    // A count of 4 leaves "Do not show" out of the list; legends are switched off one by one
    // through their flags.
    form.CombinePointerList(TypeList, &overlay.mCLegendPos.mValue, 4, corners, wxString(), true);
    form.mCtrlWidth = 16;
    for (int i = 0; i < Overlay_cls::LEGEND_COUNT; ++i)
        form.CombinePointer(TypeBool, &overlay.mCShowLegend.mValue[i], wxString(), true);

    form.mCtrlWidth = -1;
    const wxString alpha[2] = {_("Show Alpha"), _("Hide Alpha")};
    form.CombinePointerList(TypeList, &overlay.mCLegendIgnoreAlpha.mValue, 2, alpha, _("Alpha"),
                            true);
    const wxString tics[2] = {_("Show Tics"), _("Hide Tics")};
    form.CombinePointerList(TypeList, &overlay.mCLegendIgnoreTics.mValue, 2, tics, _("Tics"), true);

    form.FinishSetting(sizer);
    // The tag may hold blanks: Space types one instead of committing.
    if (auto* field = dynamic_cast<AtoSTextCtrl_cls*>(form.GetPCwxWindow(mRowTimeTag)))
        field->EnableHookSpace(false);
    // The page passes itself as owner, since the static hook has no object of its own and gets the
    // page back through its first argument.
    form.SetFuncHook(&OverlayGUI_cls::FuncHookComboBox, HookComboBox, -1, false, this, nullptr);
}

void OverlayGUI_cls::FuncHookComboBox(void* owner, void* data) {
    auto* page = static_cast<OverlayGUI_cls*>(owner);
    auto* event = static_cast<wxCommandEvent*>(data);
    if (page == nullptr || event == nullptr || page->mpCMInputPanel == nullptr) return;
    // The hook is installed for the form's combo boxes in general, so selections in the corner,
    // alpha and tics lists are turned away here by comparing control ids.
    if (event->GetId() != page->mpCMInputPanel->GetItemId(page->mRowFontFamily)) return;
    // The stored setting is tested, not the selection in the event, so this relies on the row
    // having written its value before the hook runs.
    if (page->mpCOverlay->mCTimeFontFamily.mValue == Overlay_cls::FAMILY_CUSTOM)
        page->mpCOverlay->SetCustomFont();
}
