// clsAtoiTextCtrl.cpp -- the bound editing fields of the form rows.
#include "gui/clsAtoiTextCtrl.h"

#include <cstdio>

#include "CONFITEM/clsCNumber.h"

namespace {

// The text up to the first line break; multi-line fields take part in
// parsing and change detection with their first line only.
wxString FirstLine(const wxString& text) {
    const size_t end = text.find('\n');
    return end == wxString::npos ? text : text.substr(0, end);
}

wxString FormatInt(int value) {
    return CNumber_cls::FormatInt("%d", value);
}

wxString FormatGeneral(double value) {
    return CNumber_cls::Format("%g", value);
}

// Keys a read-only drop-down list acts on itself when no modifier is held:
// moving through the entries and opening the list.
bool IsListKey(int keyCode) {
    switch (keyCode) {
    case WXK_UP:
    case WXK_DOWN:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_HOME:
    case WXK_END:
    case WXK_NUMPAD_UP:
    case WXK_NUMPAD_DOWN:
    case WXK_NUMPAD_PAGEUP:
    case WXK_NUMPAD_PAGEDOWN:
    case WXK_NUMPAD_HOME:
    case WXK_NUMPAD_END:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE:
        return true;
    default:
        return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// AtoiTextCtrl_cls

AtoiTextCtrl_cls::AtoiTextCtrl_cls(wxWindow* parent, int id, int value, const wxPoint& pos,
                                   const wxSize& size)
    : TextCtrlEX_cls(parent, id, FormatInt(value), pos, size, 0) {}

int AtoiTextCtrl_cls::GetValue() {
    return CNumber_cls::ParseInt32(FirstLine(wxTextCtrl::GetValue()));
}

void AtoiTextCtrl_cls::SetValueInt(int value) {
    ChangeValue(FormatInt(value));
}

void AtoiTextCtrl_cls::SetRange(int rangeMin, int rangeMax) {
    mRangeMin = rangeMin;
    mRangeMax = rangeMax;
}

void AtoiTextCtrl_cls::UpdateValueFromText(bool allowCommit) {
    int value = GetValue();
    if (!IsRangeOff()) {
        if (value < mRangeMin) value = mRangeMin;
        if (value > mRangeMax) value = mRangeMax;
        const wxString text = FormatInt(value);
        if (wxTextCtrl::GetValue() != text) ChangeValue(text);
    }
    if (allowCommit) QueueCharToParent(WXK_RETURN);
}

// ---------------------------------------------------------------------------
// AtofTextCtrl_cls

AtofTextCtrl_cls::AtofTextCtrl_cls(wxWindow* parent, int id, float value, const wxPoint& pos,
                                   const wxSize& size)
    : TextCtrlEX_cls(parent, id, FormatGeneral(value), pos, size, 0) {}

float AtofTextCtrl_cls::GetValue() {
    return CNumber_cls::ParseFloat(FirstLine(wxTextCtrl::GetValue()));
}

void AtofTextCtrl_cls::SetValueFloat(float value) {
    ChangeValue(FormatGeneral(value));
    TakeShownAsParsed();
}

void AtofTextCtrl_cls::SetValueDouble(double value) {
    ChangeValue(FormatGeneral(value));
    TakeShownAsParsed();
}

void AtofTextCtrl_cls::UpdateValueFromText(bool allowCommit) {
    const double value = GetValue();
    if (allowCommit && value != mLastValue) {
        QueueCharToParent(WXK_RETURN);
        std::fputs("Send RETURN\n", stdout);
    }
    mLastValue = value;
}

// ---------------------------------------------------------------------------
// AtoSTextCtrl_cls

AtoSTextCtrl_cls::AtoSTextCtrl_cls(wxWindow* parent, int id, const wxString& value,
                                   const wxPoint& pos, const wxSize& size, long style)
    : TextCtrlEX_cls(parent, id, value, pos, size, style) {}

void AtoSTextCtrl_cls::UpdateValueFromText(bool allowCommit) {
    const wxString line = FirstLine(wxTextCtrl::GetValue());
    if (allowCommit && line != mStrLast) QueueCharToParent(WXK_RETURN);
    mStrLast = line;
}

void AtoSTextCtrl_cls::TakeShownAsParsed() { mStrLast = FirstLine(wxTextCtrl::GetValue()); }

// ---------------------------------------------------------------------------
// AtoiSpinCtrl_cls

AtoiSpinCtrl_cls::AtoiSpinCtrl_cls(wxWindow* parent, int id, int value, const wxPoint& pos,
                                   const wxSize& size)
    : SpinCtrlEX_cls(parent, id, FormatInt(value), pos, size, wxSP_ARROW_KEYS, -99999, 99999) {}

void AtoiSpinCtrl_cls::SetRange(int rangeMin, int rangeMax) {
    wxSpinCtrl::SetRange(rangeMin, rangeMax);
}

void AtoiSpinCtrl_cls::SetValueInt(int value) {
    wxSpinCtrl::SetValue(FormatInt(value));
}

// GTK's spin button keeps typed text apart from its number until it updates
// itself (at the latest when it loses the focus, reporting a spin step then);
// setting the number read from the text takes the text over now, clamped to
// the range, without a spin event.
void AtoiSpinCtrl_cls::UpdateValueFromText(bool allowCommit) {
    wxSpinCtrl::SetValue(wxSpinCtrl::GetValue());
    if (allowCommit) QueueCharToParent(WXK_RETURN);
}

// ---------------------------------------------------------------------------
// AtoiComboCtrl_cls

AtoiComboCtrl_cls::AtoiComboCtrl_cls(wxWindow* parent, int id, const wxString& value,
                                     unsigned int choiceCount, const wxString* choices,
                                     unsigned int /*ignoredCount*/, const wxSize& size)
    : wxComboBox(parent, id, value, wxDefaultPosition, size,
                 choices != nullptr ? static_cast<int>(choiceCount) : 0, choices,
                 wxCB_READONLY | wxCB_DROPDOWN | wxWANTS_CHARS) {
    if (choices != nullptr) mVStrChoice.assign(choices, choices + choiceCount);
    mChoiceCount = static_cast<int>(mVStrChoice.size());
    Bind(wxEVT_CHAR, &AtoiComboCtrl_cls::OnChar, this, GetId());
    Bind(wxEVT_KEY_DOWN, &AtoiComboCtrl_cls::OnKeyDown, this, GetId());
}

int AtoiComboCtrl_cls::GetValueInt() const {
    const wxString shown = wxComboBox::GetValue();
    for (int i = 0; i < mChoiceCount; ++i)
        if (mVStrChoice[i] == shown) return i;
    return -1;
}

void AtoiComboCtrl_cls::SetValueInt(int index) {
    if (index < 0 || index >= mChoiceCount) return;
    const wxString& text = mVStrChoice[index];
    if (wxComboBox::GetValue() != text) SetValue(text);
}

void AtoiComboCtrl_cls::Clear() {
    mVStrChoice.clear();
    mChoiceCount = 0;
    wxComboBox::Clear();
}

// One key press, one action: the keys the list moves or opens with go to the
// list alone, Tab goes to focus navigation, and every other key -- and any
// key with a modifier held -- goes to the parent alone, whose shortcut
// handling then sees it.
void AtoiComboCtrl_cls::OnKeyDown(wxKeyEvent& event) {
    const int keyCode = event.GetKeyCode();
    if (keyCode == WXK_TAB) {
        event.Skip();
        return;
    }
    if (event.GetModifiers() == wxMOD_NONE && IsListKey(keyCode)) {
        event.Skip();
        return;
    }
    wxWindow* parent = GetParent();
    if (parent != nullptr && parent->GetEventHandler() != nullptr)
        parent->GetEventHandler()->AddPendingEvent(event);
}

void AtoiComboCtrl_cls::OnChar(wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_TAB) {
        event.Skip();
        return;
    }
    if (!OnCharTab(event)) MoveFocus(this, IsBackwardTab(event));
}
