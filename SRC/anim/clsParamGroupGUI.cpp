/*
 * Builds and runs one header row of the timeline: three small icons and a label laid out left to
 * right in a panel. The constructor creates the children, and the bindings lead each mouse event
 * to a handler that reads the icon's status and writes it to the group, the scene object or the
 * container. Fold, shy and link state are read from the icons when needed, so the row keeps no
 * copy of its own. Handlers check the group and container pointers before using them. The colour
 * is worked out afresh on each call and follows a selection change only when
 * SetParamBackgroundColour runs again.
 */
#include "anim/clsParamGroupGUI.h"

#include <wx/sizer.h>

#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"
#include "app/clsCommandIds.h"
#include "gui/clsBitmapPanel.h"
#include "gui/clsButtonEX.h"
#include "gui/clsFontProvider.h"
#include "gui/clsWidgetCommon.h"
#include "scene/clsSceneObj.h"
#include "view/clsMoveItem.h"

namespace {

// A 14 x 16 picture with two looks and a disabled one.
BitmapPanel_cls* MakeIcon(wxWindow* parent, const char* look0, const char* look1,
                          const char* disabled) {
    auto* icon = new BitmapPanel_cls(parent, -1, wxDefaultPosition, wxSize(14, 16));
    // The order of the AddBitmapStr calls matters: the handlers treat status 0 as the first look
    // and status 1 as the second.
    icon->AddBitmapStr(look0);
    if (look1 != nullptr) icon->AddBitmapStr(look1);
    icon->SetBitmapStrDisable(disabled);
    icon->SetBoarder(1, 1);
    return icon;
}

}  // namespace

ParamGroupGUI_cls::ParamGroupGUI_cls(ParamGroup_cls* group, ParamGUICtrl_cls* ctrl,
                                     wxString label, int level, int id, wxPoint pos, wxSize size)
    : wxPanel(ctrl, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER),
      mpCParamGroup(group),
      mpCParamGUICtrl(ctrl),
      mpCLabel(nullptr),
      mLevel(level),
      mpCFoldIcon(nullptr),
      mpCLinkIcon(nullptr),
      mpCEyeIcon(nullptr),
      mpCKilroyIcon(nullptr) {
    // Needs mLevel and mpCParamGroup, which the initialiser list has already set.
    SetParamBackgroundColour();

    mpCFoldIcon = MakeIcon(this, "wxART_OPEN_FOLDER", "wxART_CLOSE_FOLDER", "wxART_CLOSE_FOLDER");
    mpCKilroyIcon = MakeIcon(this, "wxART_KILROY_HERE", "wxART_KILROY_THERE", "wxART_KILROY_THERE");
    mpCLabel = new wxStaticTextEX(this, -1, label, wxDefaultPosition, wxSize(-1, 12), 0, "staticText");
    if (wxFont* font = FontProvider_cls::GetFont(0); font != nullptr && font->IsOk()) {
        // The header row is 12 pixels high: under a toolkit whose lines are
        // taller at this font the label takes the largest size that fits.
        wxFont fitting = *font;
        // Captures fitting by reference, so each call measures the size the loop has just set. An
        // empty label is measured as "Ag" to get a real line height.
        const auto lineHeight = [&] {
            int width = 0, height = 0;
            mpCLabel->GetTextExtent(label.empty() ? wxString("Ag") : label, &width, &height, nullptr,
                                    nullptr, &fitting);
            return height;
        };
        // Steps down by half a point, for example 9.0, 8.5, 8.0, until the line is at most 12
        // pixels high. It stops at 5 points even if the text is still taller, which also bounds
        // the loop.
        while (fitting.GetFractionalPointSize() > 5.0 && lineHeight() > 12)
            fitting.SetFractionalPointSize(fitting.GetFractionalPointSize() - 0.5);
        mpCLabel->SetFont(fitting);
    }
    // One of the two pointers stays null from here on, so later code must test it or the level
    // before use.
    if (level > 0)
        mpCLinkIcon = MakeIcon(this, "wxART_LINKED", "wxART_UNLINKED", "wxART_UNLINKED");
    else
        mpCEyeIcon = MakeIcon(this, "wxART_EYE_P", "wxART_EYE_N", "wxART_EYE_N");

    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    // Indents a child group's row by 12 pixels.
    if (level > 0) sizer->Add(12, 0, 0, wxEXPAND, 0);
    sizer->Add(mpCFoldIcon, 0, wxEXPAND, 0);
    sizer->Add(2, 0, 0, wxEXPAND, 0);
    sizer->Add(mpCKilroyIcon, 0, wxEXPAND, 0);
    sizer->Add(mpCLabel, 0, wxEXPAND, 0);
    sizer->Add(2, 0, 0, wxEXPAND, 0);
    sizer->Add(level > 0 ? mpCLinkIcon : mpCEyeIcon, 0, wxEXPAND, 0);

    // wxWidgets does not pass mouse events up to a parent by itself, so a binding with a child's
    // id fires only for events that the child hands on to this row.
    Bind(wxEVT_LEFT_UP, &ParamGroupGUI_cls::OnMouseLOpen, this, mpCFoldIcon->GetId());
    Bind(wxEVT_LEFT_DOWN, &ParamGroupGUI_cls::OnMouseLSelect, this, mpCLabel->GetId());
    Bind(wxEVT_LEFT_DOWN, &ParamGroupGUI_cls::OnMouseLSelect, this, GetId());
    Bind(wxEVT_LEFT_UP, &ParamGroupGUI_cls::OnMouseLKilroy, this, mpCKilroyIcon->GetId());
    if (mpCLinkIcon != nullptr)
        Bind(wxEVT_LEFT_UP, &ParamGroupGUI_cls::OnMouseLLink, this, mpCLinkIcon->GetId());
    if (mpCEyeIcon != nullptr)
        Bind(wxEVT_LEFT_UP, &ParamGroupGUI_cls::OnMouseLVisible, this, mpCEyeIcon->GetId());
    Bind(wxEVT_KEY_DOWN, &ParamGroupGUI_cls::OnKeyDown, this);

    SetSizer(sizer);
    Fit();
    for (BitmapPanel_cls* icon : {mpCLinkIcon, mpCKilroyIcon, mpCFoldIcon})
        if (icon != nullptr) icon->SetAspect(wxVERTICAL, 1.0f);
    SetSizer(sizer);
    Fit();
    // A child group shows its link icon only while its rows are shown.
    if (mpCLinkIcon != nullptr) mpCLinkIcon->Hide();
}

// The child windows and the sizer are deleted by wxWidgets together with the panel; the group is
// not deleted here.
ParamGroupGUI_cls::~ParamGroupGUI_cls() = default;

void ParamGroupGUI_cls::SetParamBackgroundColour() {
    wxColour colour = mLevel == 0 ? wxColour(255, 255, 96) : wxColour(255, 255, 164);
    // Selection outranks level, so this test comes after the level colour is chosen.
    if (mpCParamGroup != nullptr && mpCParamGroup->IsLinkedObjectSelected())
        colour = wxColour(192, 192, 255);
    SetBackgroundColour(colour);
    Refresh(true);
}

int ParamGroupGUI_cls::GetFoldStatus() const { return static_cast<int>(mpCFoldIcon->GetStatus()); }

// Sets the picture only; nothing here asks the container to show or hide rows.
void ParamGroupGUI_cls::SetFoldStatus(int status) {
    mpCFoldIcon->SetStatus(static_cast<unsigned>(status));
}

// Does nothing on a level 0 row, which has no link icon.
void ParamGroupGUI_cls::ShowLinkIcon(bool show) {
    if (mpCLinkIcon != nullptr) mpCLinkIcon->Show(show);
}

bool ParamGroupGUI_cls::IsLinkIconShown() const {
    return mpCLinkIcon != nullptr && mpCLinkIcon->IsShown();
}

// ---------------------------------------------------------------- handlers

void ParamGroupGUI_cls::OnMouseLOpen(wxMouseEvent& event) {
    (void)event;
    // The icon has already stepped, so the new state can be read through GetFoldStatus during this
    // call.
    if (mpCParamGUICtrl != nullptr) mpCParamGUICtrl->HideAndShow();
}

void ParamGroupGUI_cls::OnMouseLKilroy(wxMouseEvent& event) {
    (void)event;
    if (mpCParamGroup != nullptr) mpCParamGroup->SetModeShy(mpCKilroyIcon->GetStatus() != 0);
}

void ParamGroupGUI_cls::OnMouseLLink(wxMouseEvent& event) {
    (void)event;
    if (mpCParamGroup != nullptr) mpCParamGroup->mbLinked = mpCLinkIcon->GetStatus() != 1;
}

void ParamGroupGUI_cls::OnMouseLVisible(wxMouseEvent& event) {
    (void)event;
    if (mpCParamGroup == nullptr) return;
    const unsigned status = mpCEyeIcon->GetStatus();
    // For the icon's two looks both tests agree: status 0 makes object and group visible, status 1
    // hides both. A group without such an object still gets its own flag.
    if (SceneObj_cls* object = mpCParamGroup->GetPCVisibleObject()) object->mCVisible.mValue = status != 1;
    mpCParamGroup->mbVisible = status == 0;
    // The flags alone redraw nothing, so the top window is sent the refresh command.
    WidgetCommon_cls::SendMenuEventToTop(this, ID_REFRESH_GL);
}

void ParamGroupGUI_cls::OnMouseLSelect(wxMouseEvent& event) {
    // Skipped before the early return, so default handling of the press goes on even when there is
    // nothing to select.
    event.Skip();
    if (mpCParamGroup == nullptr || mpCParamGroup->mpCSceneObj == nullptr || mpCParamGUICtrl == nullptr)
        return;
    // The container selects first, and its result is what the manipulator receives.
    MoveItem_cls::SetSelection(mpCParamGUICtrl->SelectObject(mpCParamGroup->mpCSceneObj));
}

void ParamGroupGUI_cls::OnKeyDown(wxKeyEvent& event) {
    // The icons hand their keys to this row; the main window runs the
    // shortcut, as for keys pressed in a view.
    WidgetCommon_cls::SendKeyEventToTop(this, event);
}
