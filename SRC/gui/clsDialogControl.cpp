// clsDialogControl.cpp -- the bases of every tool window and of its controller.
#include "gui/clsDialogControl.h"

#include <cstdio>

#include <wx/colour.h>
#include <wx/icon.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "gui/clsSizeAdjuster.h"

namespace {

// The tool windows' background.
const char* const TOOL_WINDOW_BACKGROUND = "WHEAT";

void SetIconFromBitmap(wxTopLevelWindow* window, const wxBitmap& bitmap) {
    if (!bitmap.IsOk()) return;
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    window->SetIcon(icon);
}

// Lays the window's sizer out again and refits the window to it.
void RefitToSizer(wxWindow* window) {
    wxSizer* sizer = window->GetSizer();
    if (sizer == nullptr) return;
    sizer->Layout();
    // Setting the window's own sizer again keeps it and only fits.
    window->SetSizerAndFit(sizer, true);
    window->Refresh(false);
}

// Modifier mask of a key event: Alt 1, Ctrl 2, Shift 4, Meta 8.
int ModifierMask(const wxKeyEvent& event) {
    int mask = 0;
    if (event.AltDown()) mask |= 1;
    if (event.ControlDown()) mask |= 2;
    if (event.ShiftDown()) mask |= 4;
    if (event.MetaDown()) mask |= 8;
    return mask;
}

}  // namespace

// ---------------------------------------------------------------------------
// DialogControl_cls

DialogControl_cls::DialogControl_cls()
    : mRectWindow(wxDefaultPosition, wxDefaultSize) {}

DialogControl_cls* DialogControl_cls::SetPDialog(wxDialog* dialog) {
    mpDialog = dialog;
    return this;
}

void DialogControl_cls::OpenWindow(wxWindow* parent) {
    if (!mpDialog) InitGUI(parent);
    if (!mpDialog) return;  // InitGUI registered nothing

    if (!mpDialog->IsShownOnScreen()) {
        UpdateItems(true);
        if (!mpDialog) return;  // the refresh destroyed the dialog
        mpDialog->Show(true);
    }
    std::fputs("Raise\n", stdout);
    std::fflush(stdout);
    mpDialog->Raise();
}

bool DialogControl_cls::OpenWindowModal(wxWindow* parent) {
    if (!mpDialog) InitGUI(parent);
    if (!mpDialog) return false;

    if (mpDialog->IsShownOnScreen()) {
        mpDialog->SetFocus();
        return false;
    }
    UpdateItems(true);
    if (!mpDialog) return false;
    return mpDialog->ShowModal() == wxID_OK;
}

bool DialogControl_cls::IsGUIShownOnScreen() const {
    return mpDialog && mpDialog->IsShownOnScreen();
}

// ---------------------------------------------------------------------------
// FrameEXController_cls

FrameEXController_cls::FrameEXController_cls()
    : mRectWindow(wxDefaultPosition, wxDefaultSize) {}

FrameEXController_cls* FrameEXController_cls::SetPFrame(wxFrame* frame) {
    mpFrame = frame;
    return this;
}

void FrameEXController_cls::OpenWindow(wxWindow* parent) {
    if (!mpFrame) InitGUI(parent);
    if (!mpFrame) return;

    if (!mpFrame->IsShownOnScreen()) {
        UpdateItems(true);
        if (!mpFrame) return;
        mpFrame->Show(true);
    }
    mpFrame->Raise();
}

bool FrameEXController_cls::IsGUIShownOnScreen() const {
    return mpFrame && mpFrame->IsShownOnScreen();
}

// ---------------------------------------------------------------------------
// wxDialogEXKey

// A static table: the handlers of derived dialogs (their own tables and
// everything bound at run time) come first.
wxBEGIN_EVENT_TABLE(wxDialogEXKey, wxDialog)
    EVT_BUTTON(wxID_CANCEL, wxDialogEXKey::OnCancelButton)
wxEND_EVENT_TABLE()

wxDialogEXKey::wxDialogEXKey(wxWindow* parent, int id, const wxString& title,
                             const wxPoint& pos, const wxSize& size, wxBitmap icon,
                             long style, const wxString& name)
    : wxDialog(parent, id, title, pos, size, style | wxFRAME_FLOAT_ON_PARENT, name) {
    SetBackgroundColour(wxColour(TOOL_WINDOW_BACKGROUND));

    // The character hook sees every key pressed anywhere in the dialog before
    // the focused control does, whatever the id of the control.
    Bind(wxEVT_CHAR_HOOK, &wxDialogEXKey::OnKeyDown, this);
    // Esc is translated here alone: the toolkit would otherwise click a
    // Cancel button a second time, or an OK button when there is no Cancel.
    // (The close box then hides the dialog or ends its modal loop directly.)
    SetEscapeId(wxID_NONE);

    SetIconFromBitmap(this, icon);
}

wxDialogEXKey::~wxDialogEXKey() = default;

void wxDialogEXKey::OnKeyDown(wxKeyEvent& event) {
    // Every key goes on, so the focused control still gets its key-down event.
    event.Skip();

    // Keys of another top-level window (a dialog opened on this one) are not ours.
    wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (source != nullptr && wxGetTopLevelParent(source) != this) return;

    const int keyCode = event.GetKeyCode();
    const bool closes =
        keyCode == WXK_ESCAPE ||
        (keyCode == 'W' && ModifierMask(event) == 2 && mCloseButtonID != CLOSE_BUTTON_NO_CTRL_W);
    if (closes) SendButtonEvent(this, wxID_CANCEL);
}

void wxDialogEXKey::OnCancelButton(wxCommandEvent&) {
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Show(false);
}

void wxDialogEXKey::CloseEXKey(int code) {
    if (mpRectScreen != nullptr)
        *mpRectScreen = wxRect(GetScreenPosition(), GetSize());
    if (IsModal())
        EndModal(code);
    else
        Show(false);
}

void wxDialogEXKey::ResizeDialog() { RefitToSizer(this); }

wxSizer* wxDialogEXKey::GetPSizerStaticTextVCenter(wxWindow* parent, const wxString& text) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(0, 0, 1, wxEXPAND);
    sizer->Add(new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0),
               0, wxEXPAND);
    sizer->Add(0, 0, 1, wxEXPAND);
    return sizer;
}

// ---------------------------------------------------------------------------
// wxFrameEX_cls

wxFrameEX_cls::wxFrameEX_cls(wxWindow* parent, int id, const wxString& title,
                             const wxPoint& pos, const wxSize& size, wxBitmap icon,
                             long style, const wxString& name)
    : wxFrame(parent, id, title, pos, size, style | wxFRAME_FLOAT_ON_PARENT, name) {
    SetBackgroundColour(wxColour(TOOL_WINDOW_BACKGROUND));
    SetIconFromBitmap(this, icon);
    Bind(wxEVT_CLOSE_WINDOW, &wxFrameEX_cls::OnClose, this);
}

wxFrameEX_cls::~wxFrameEX_cls() = default;

void wxFrameEX_cls::OnClose(wxCloseEvent& event) {
    if (!event.CanVeto()) {
        // The close cannot be refused: the frame must go.
        Destroy();
        return;
    }
    Show(false);
}

void wxFrameEX_cls::ResizeFrame() {
    if (GetSizer() == nullptr) return;
    RefitToSizer(this);
    SizeAdjuster_cls::AdjustWindowFitting(this);
}
