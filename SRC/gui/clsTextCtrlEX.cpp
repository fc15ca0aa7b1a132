// clsTextCtrlEX.cpp -- the shared keyboard discipline of the input controls.
#include "gui/clsTextCtrlEX.h"

#include <wx/toplevel.h>

namespace {

// Queues a character event with the key code and the control's id to the
// control's parent window.
void QueueCharEvent(wxWindow* control, int keyCode) {
    wxWindow* parent = control->GetParent();
    if (parent == nullptr) return;
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = keyCode;
    event.m_uniChar = static_cast<wxChar>(keyCode);
    event.SetId(control->GetId());
    event.SetEventObject(control);
    parent->GetEventHandler()->AddPendingEvent(event);
}

// Queues a copy of a character event the control received (its id is the
// control's own) to the control's parent window.
void QueueCopyToParent(wxWindow* control, const wxKeyEvent& event) {
    wxWindow* parent = control->GetParent();
    if (parent == nullptr) return;
    wxKeyEvent copy(event);
    copy.SetId(control->GetId());
    copy.SetEventObject(control);
    parent->GetEventHandler()->AddPendingEvent(copy);
}

// Space as the key that types a blank: alone or with Shift.
bool IsTypedSpace(const wxKeyEvent& event) {
    return event.GetKeyCode() == WXK_SPACE && !event.ControlDown() && !event.AltDown() &&
           !event.MetaDown();
}

// The character event that a key-down of Space would have produced.
wxKeyEvent SpaceCharEvent(const wxKeyEvent& keyDown) {
    wxKeyEvent event(keyDown);
    event.SetEventType(wxEVT_CHAR);
    event.m_keyCode = WXK_SPACE;
    event.m_uniChar = ' ';
    return event;
}

}  // namespace

// ---------------------------------------------------------------------------
// TabCtrl_cls

void TabCtrl_cls::PushBackNextWindow(wxWindow* window) {
    mVpNextWindow.push_back(window);
}

void TabCtrl_cls::PushBackPrevWindow(wxWindow* window) {
    mVpPrevWindow.push_back(window);
}

bool TabCtrl_cls::IsBackwardTab(const wxKeyEvent& event) {
    return event.ShiftDown() || event.ControlDown();
}

void TabCtrl_cls::MoveFocus(wxWindow* from, bool backward) {
    if (from == nullptr) return;
    const int direction = backward ? wxNavigationKeyEvent::IsBackward
                                   : wxNavigationKeyEvent::IsForward;
    from->Navigate(direction);
    // GTK's drop-down list holds a focusable arrow button of its own, which
    // is no window of the program; when the focus landed there, go on past it.
    if (wxWindow::FindFocus() == nullptr) from->Navigate(direction);
}

bool TabCtrl_cls::OnCharTab(wxKeyEvent& event) {
    const std::vector<wxWindow*>& chain = IsBackwardTab(event) ? mVpPrevWindow : mVpNextWindow;
    for (wxWindow* window : chain) {
        if (window != nullptr && window->IsShownOnScreen()) {
            window->SetFocus();
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// WidgetEX_cls

bool WidgetEX_cls::NavigateOnTab(const wxKeyEvent& event) {
    wxWindow* self = GetPWindow();
    if (self == nullptr || event.GetKeyCode() != WXK_TAB) return false;
    TabCtrl_cls::MoveFocus(self, TabCtrl_cls::IsBackwardTab(event));
    return true;
}

void WidgetEX_cls::ProcessKeyEvent(wxKeyEvent& event) {
    wxWindow* self = GetPWindow();
    if (self == nullptr) return;
    wxWindow* target = nullptr;
    if (mKeyEventSkipTarget == 1)
        target = self->GetParent();
    else if (mKeyEventSkipTarget == 0)
        target = wxGetTopLevelParent(self);
    if (target == nullptr) return;
    event.SetId(target->GetId());
    target->GetEventHandler()->AddPendingEvent(event);
}

// ---------------------------------------------------------------------------
// TextCtrlEX_cls

TextCtrlEX_cls::TextCtrlEX_cls(wxWindow* parent, int id, const wxString& value,
                               const wxPoint& pos, const wxSize& size, long style,
                               const wxValidator& /*validator*/)
    : wxTextCtrl(parent, id, value, pos, size, style | wxWANTS_CHARS, wxDefaultValidator,
                 wxTextCtrlNameStr) {
    Bind(wxEVT_SET_FOCUS, &TextCtrlEX_cls::OnSetFocus, this, GetId());
    Bind(wxEVT_KILL_FOCUS, &TextCtrlEX_cls::OnKillFocus, this, GetId());
    Bind(wxEVT_KEY_DOWN, &TextCtrlEX_cls::OnKeyDown, this, GetId());
    Bind(wxEVT_CHAR, &TextCtrlEX_cls::OnChar, this, GetId());
}

// The derived field is gone once this runs: no focus event may reach
// UpdateValueFromText while the toolkit tears the window down.
TextCtrlEX_cls::~TextCtrlEX_cls() {
    Unbind(wxEVT_SET_FOCUS, &TextCtrlEX_cls::OnSetFocus, this, GetId());
    Unbind(wxEVT_KILL_FOCUS, &TextCtrlEX_cls::OnKillFocus, this, GetId());
}

void TextCtrlEX_cls::QueueCharToParent(int keyCode) {
    QueueCharEvent(this, keyCode);
}

void TextCtrlEX_cls::OnSetFocus(wxFocusEvent& event) {
    event.Skip();
    SetSelection(-1, -1);
}

void TextCtrlEX_cls::OnKillFocus(wxFocusEvent& event) {
    event.Skip();
    UpdateValueFromText(false);
}

// Space is taken at key-down: GTK deletes a text field's selection before it
// reports the blank as a character, so waiting for the character event would
// lose the selected text.
void TextCtrlEX_cls::OnKeyDown(wxKeyEvent& event) {
    if (mbHookSpace && IsTypedSpace(event)) {
        CommitSpace(SpaceCharEvent(event));
        return;
    }
    event.Skip();
}

void TextCtrlEX_cls::CommitSpace(const wxKeyEvent& event) {
    UpdateValueFromText(false);
    SetSelection(-1, -1);
    QueueCopyToParent(this, event);
}

void TextCtrlEX_cls::OnChar(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
    case WXK_TAB:
        if (mbUpdateOnTab) UpdateValueFromText(true);
        if (!OnCharTab(event)) MoveFocus(this, IsBackwardTab(event));
        return;
    case WXK_SPACE:
        if (!mbHookSpace) break;
        CommitSpace(event);
        return;
    case WXK_RETURN:
        QueueCopyToParent(this, event);
        // Moving the focus normalises the text (focus lost) before the queued
        // Enter reaches the parent.
        if (mbNavigateOnEnter) MoveFocus(this, false);
        return;
    default:
        break;
    }
    event.Skip();
}

// ---------------------------------------------------------------------------
// SpinCtrlEX_cls

SpinCtrlEX_cls::SpinCtrlEX_cls(wxWindow* parent, int id, const wxString& value,
                               const wxPoint& pos, const wxSize& size, long style, int min,
                               int max)
    : wxSpinCtrl(parent, id, value, pos, size, style | wxWANTS_CHARS, min, max, 0,
                 "wxSpinCtrl") {
    Bind(wxEVT_SET_FOCUS, &SpinCtrlEX_cls::OnSetFocus, this, GetId());
    Bind(wxEVT_KILL_FOCUS, &SpinCtrlEX_cls::OnKillFocus, this, GetId());
    Bind(wxEVT_SPINCTRL, &SpinCtrlEX_cls::OnSpin, this, GetId());
    Bind(wxEVT_KEY_DOWN, &SpinCtrlEX_cls::OnKeyDown, this, GetId());
    Bind(wxEVT_CHAR, &SpinCtrlEX_cls::OnChar, this, GetId());
}

SpinCtrlEX_cls::~SpinCtrlEX_cls() {
    Unbind(wxEVT_SET_FOCUS, &SpinCtrlEX_cls::OnSetFocus, this, GetId());
    Unbind(wxEVT_KILL_FOCUS, &SpinCtrlEX_cls::OnKillFocus, this, GetId());
    Unbind(wxEVT_SPINCTRL, &SpinCtrlEX_cls::OnSpin, this, GetId());
}

void SpinCtrlEX_cls::QueueCharToParent(int keyCode) {
    QueueCharEvent(this, keyCode);
}

void SpinCtrlEX_cls::OnSetFocus(wxFocusEvent& event) {
    event.Skip();
    SetSelection(-1, -1);
}

void SpinCtrlEX_cls::OnKillFocus(wxFocusEvent& event) {
    event.Skip();
    UpdateValueFromText(false);
}

void SpinCtrlEX_cls::OnSpin(wxSpinEvent& event) {
    event.Skip();
    if (mbKeyUpdate) return;
    UpdateValueFromText(true);
}

void SpinCtrlEX_cls::UpdateForKey(bool allowCommit) {
    mbKeyUpdate = true;
    UpdateValueFromText(allowCommit);
    mbKeyUpdate = false;
}

void SpinCtrlEX_cls::OnKeyDown(wxKeyEvent& event) {
    if (mbHookSpace && IsTypedSpace(event)) {
        CommitSpace(SpaceCharEvent(event));
        return;
    }
    event.Skip();
}

void SpinCtrlEX_cls::CommitSpace(const wxKeyEvent& event) {
    UpdateForKey(false);
    SetSelection(-1, -1);
    QueueCopyToParent(this, event);
}

void SpinCtrlEX_cls::OnChar(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
    case WXK_TAB:
        if (mbUpdateOnTab) UpdateForKey(true);
        if (!OnCharTab(event)) MoveFocus(this, IsBackwardTab(event));
        return;
    case WXK_SPACE:
        if (!mbHookSpace) break;
        CommitSpace(event);
        return;
    case WXK_RETURN:
        UpdateForKey(false);
        QueueCopyToParent(this, event);
        if (mbNavigateOnEnter) MoveFocus(this, false);
        return;
    default:
        break;
    }
    event.Skip();
}
