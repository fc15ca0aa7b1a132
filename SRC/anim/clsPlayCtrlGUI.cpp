/*
 * Builds the playback bar and connects its controls to the time control. Most handlers change no
 * animation state themselves: they call the time control's command methods or send menu events to
 * the top window, while the abort flag and the auto-abort switch are set directly.
 * UpdateDisplayedValues and UpdateButtonColor carry state back to the widgets. Layout replaces the
 * sizer's usual placement so that the right end stays visible in a narrow panel. The abort button
 * is registered with a watch in the constructor and withdrawn from it in the destructor.
 */
#include "anim/clsPlayCtrlGUI.h"

#include <algorithm>
#include <cmath>

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>

#include "anim/clsTimeCtrl.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "gui/clsAbortClickWatch.h"
#include "gui/clsButtonEX.h"
#include "gui/clsFontProvider.h"
#include "render/clsGLDrawData.h"

namespace {

// Full width in pixels of each shrinkable gap. The row has four, so Layout can win back up to 40
// pixels before anything is cut off.
constexpr int kGap = 10;
const wxString kToolbarClient = "wxART_TOOLBAR_C";

// A toolbar picture; a plain cross where no provider has one, so that a
// missing theme never leaves a button without a face.
wxBitmap ToolbarBitmap(const wxString& artId) {
    wxBitmap bitmap = wxArtProvider::GetBitmap(artId, kToolbarClient);
    if (bitmap.IsOk()) return bitmap;
    bitmap.Create(16, 16);
    wxMemoryDC dc(bitmap);
    // A newly created bitmap has undefined contents, so it is cleared before the cross is drawn.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(*wxBLACK, 2));
    dc.DrawLine(3, 3, 13, 13);
    dc.DrawLine(13, 3, 3, 13);
    // The bitmap has to be released from the DC before it is handed out, as wxWidgets does not
    // allow other uses while it is selected.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

}  // namespace

wxBEGIN_EVENT_TABLE(PlayCtrlGUI_cls, wxPanel)
    EVT_BUTTON(PlayCtrlGUI_cls::ID_KEY_POS, PlayCtrlGUI_cls::OnButtonSetKeyPos)
    EVT_BUTTON(PlayCtrlGUI_cls::ID_KEY_POS_ROT, PlayCtrlGUI_cls::OnButtonSetKeyPosRot)
    EVT_BUTTON(PlayCtrlGUI_cls::ID_KEY_ANC, PlayCtrlGUI_cls::OnButtonSetKeyAnc)
    EVT_BUTTON(PlayCtrlGUI_cls::ID_TO_START, PlayCtrlGUI_cls::OnButtonStepBCK2)
    EVT_BUTTON(PlayCtrlGUI_cls::ID_PLAY_BACKWARD, PlayCtrlGUI_cls::OnButtonPlayBCK1)
    EVT_BUTTON(PlayCtrlGUI_cls::ID_STEP_BACKWARD, PlayCtrlGUI_cls::OnButtonStepBCK1)
    EVT_BUTTON(PlayCtrlGUI_cls::ID_STEP_FORWARD, PlayCtrlGUI_cls::OnButtonStepFWD1)
    EVT_BUTTON(PlayCtrlGUI_cls::ID_PLAY_FORWARD, PlayCtrlGUI_cls::OnButtonPlayFWD1)
    EVT_BUTTON(PlayCtrlGUI_cls::ID_TO_END, PlayCtrlGUI_cls::OnButtonStepFWD2)
    EVT_BUTTON(PlayCtrlGUI_cls::ID_ABORT, PlayCtrlGUI_cls::OnButtonAbort)
    EVT_TOGGLEBUTTON(PlayCtrlGUI_cls::ID_TOGGLE_REPEAT, PlayCtrlGUI_cls::OnToggleRepeat)
    EVT_TOGGLEBUTTON(PlayCtrlGUI_cls::ID_TOGGLE_AUTO_ABORT, PlayCtrlGUI_cls::OnToggleAutoAbort)
    EVT_SPINCTRL(PlayCtrlGUI_cls::ID_SPIN_STEPPING, PlayCtrlGUI_cls::OnSpinAnimStep)
    EVT_SPINCTRL(PlayCtrlGUI_cls::ID_SPIN_INTERVAL, PlayCtrlGUI_cls::OnSpinAnimInterp)
    EVT_SPINCTRL(PlayCtrlGUI_cls::ID_SPIN_PREFETCH, PlayCtrlGUI_cls::OnSpinPrefetch)
    EVT_KEY_DOWN(PlayCtrlGUI_cls::OnKeyDown)
wxEND_EVENT_TABLE()

PlayCtrlGUI_cls::PlayCtrlGUI_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos, wxSize size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER), mpCTimeCtrl(timeCtrl) {
    SetBackgroundColour(wxColour(216, 216, 216));
    // Set before any child is created, because controls take over the parent's font on creation.
    // Without a usable font the panel keeps its default.
    if (wxFont* font = FontProvider_cls::GetFont(1); font != nullptr && font->IsOk()) SetFont(*font);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetStaticText(row, _("Set Key"));

    mpCButtonKeyPos = new wxButtonEX(this, ID_KEY_POS, "POS", wxDefaultPosition, wxSize(60, -1), 0,
                                     wxDefaultValidator, "button");
    mpCButtonKeyPosRot = new wxButtonEX(this, ID_KEY_POS_ROT, "POS+ROT", wxDefaultPosition, wxSize(90, -1), 0,
                                        wxDefaultValidator, "button");
    mpCButtonKeyAnc = new wxButtonEX(this, ID_KEY_ANC, "ANC", wxDefaultPosition, wxSize(60, -1), 0,
                                     wxDefaultValidator, "button");
    for (wxButtonEX* button : {mpCButtonKeyPos, mpCButtonKeyPosRot, mpCButtonKeyAnc})
        button->SetKeyEventSkipTarget(0);  // keys go to the main window

    auto navigation = [this](int buttonId, const char* artId) {
        return new wxBitmapButtonEX(this, buttonId, ToolbarBitmap(artId), wxDefaultPosition, wxSize(40, -1),
                                    wxBU_AUTODRAW);
    };
    mpCButtonToStart = navigation(ID_TO_START, "wxART_STARTPOINT");
    mpCButtonPlayBackward = navigation(ID_PLAY_BACKWARD, "wxART_PLAY_BACK");
    mpCButtonStepBackward = navigation(ID_STEP_BACKWARD, "wxART_STEP_BACKWARD");
    mpCButtonStepForward = navigation(ID_STEP_FORWARD, "wxART_STEP_FORWARD");
    mpCButtonPlayForward = navigation(ID_PLAY_FORWARD, "wxART_PLAY");
    mpCButtonToEnd = navigation(ID_TO_END, "wxART_ENDPOINT");

    mpCButtonAbort = new wxBitmapButtonEX(this, ID_ABORT, ToolbarBitmap("wxART_DELETE"), wxDefaultPosition,
                                          wxSize(30, -1), wxBU_AUTODRAW);
    mpCButtonAbort->SetBackgroundColour(wxColour(255, 128, 128));
    // Its click must reach a draw that holds the GUI thread.
    AbortClickWatch_cls::SetButton(mpCButtonAbort);

    // Creates a spin control with the range 0 to 100; each caller then narrows it to 1 to 99, so
    // that a value of 0 cannot be entered.
    auto spin = [this](int spinId) {
        auto* control = new wxSpinCtrl(this, spinId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                       wxSP_ARROW_KEYS, 0, 100, 0, "wxSpinCtrl");
        // 50 pixels wide, unless the toolkit needs more room for its buttons.
        control->SetInitialSize(wxSize(std::max(50, control->GetBestSize().GetWidth()), -1));
        return control;
    };
    mpCSpinStepping = spin(ID_SPIN_STEPPING);
    mpCSpinStepping->SetRange(1, 99);
    mpCSpinInterval = spin(ID_SPIN_INTERVAL);
    mpCSpinInterval->SetRange(1, 99);
    mpCSpinPrefetch = spin(ID_SPIN_PREFETCH);
    // UpdateDisplayedValues does not write this control, so the 3 stays until the user or
    // OnSpinPrefetch changes it.
    mpCSpinPrefetch->SetValue(3);
    mpCSpinPrefetch->SetRange(1, 99);

    mpCToggleRepeat = new wxToggleButton(this, ID_TOGGLE_REPEAT, "Repeat", wxDefaultPosition, wxSize(70, -1));

    // The order on screen comes from these Add calls, the Tab order from the order of creation:
    // ANC stands first here but is reached after the other two key buttons.
    row->Add(mpCButtonKeyAnc, 0, wxEXPAND);
    row->Add(mpCButtonKeyPos, 0, wxEXPAND);
    row->Add(mpCButtonKeyPosRot, 0, wxEXPAND);
    // The sizer owns the spacer item; mGaps only keeps a pointer so that Layout can resize it.
    // Removing a spacer from the row would leave a dangling pointer there.
    mGaps.push_back(row->AddSpacer(kGap));
    for (wxBitmapButtonEX* button : {mpCButtonToStart, mpCButtonPlayBackward, mpCButtonStepBackward,
                                     mpCButtonStepForward, mpCButtonPlayForward, mpCButtonToEnd})
        row->Add(button, 0, wxEXPAND);
    mGaps.push_back(row->AddSpacer(kGap));
    row->Add(mpCToggleRepeat, 0, wxEXPAND);
    mGaps.push_back(row->AddSpacer(kGap));
    SetStaticText(row, _("Stepping"));
    row->Add(mpCSpinStepping, 0, wxEXPAND);
    SetStaticText(row, _("Interval"));
    row->Add(mpCSpinInterval, 0, wxEXPAND);
    mGaps.push_back(row->AddSpacer(kGap));
    SetStaticText(row, _("Prefetch"));
    row->Add(mpCSpinPrefetch, 0, wxEXPAND);
    // Takes all spare width and so pushes the auto-abort toggle and the abort button to the right
    // end, where Layout keeps them in view.
    row->AddStretchSpacer(1);
    mpCToggleAutoAbort =
        new wxToggleButton(this, ID_TOGGLE_AUTO_ABORT, _("Auto Abort"), wxDefaultPosition, wxSize(120, -1));
    mpCToggleAutoAbort->SetToolTip(_("Abort drawing process if it takes too much time."));
    row->Add(mpCToggleAutoAbort, 0, wxEXPAND);
    row->Add(mpCButtonAbort, 0, wxEXPAND);
    SetSizer(row);
}

bool PlayCtrlGUI_cls::Layout() {
    wxSizer* row = GetSizer();
    // Until the constructor has set the sizer there is no row to place, so the base class does the
    // layout.
    if (row == nullptr) return wxPanel::Layout();
    const wxSize client = GetClientSize();
    // Too narrow for the whole row: the gaps shrink first, evenly.
    for (wxSizerItem* gap : mGaps) gap->AssignSpacer(wxSize(kGap, 0));
    int need = row->CalcMin().x;
    if (need > client.x && !mGaps.empty()) {
        const int count = static_cast<int>(mGaps.size());
        // The shortfall is divided by the number of gaps and rounded up, so the gaps give enough.
        // With four gaps and 25 pixels missing, (25 + 3) / 4 = 7, each gap becomes 3 wide and 28
        // pixels are won. With 50 missing the share is 13, more than a gap has, so each becomes 0
        // and the row is still 10 too wide.
        const int each = std::max(0, kGap - (need - client.x + count - 1) / count);
        for (wxSizerItem* gap : mGaps) gap->AssignSpacer(wxSize(each, 0));
        need = row->CalcMin().x;
    }
    // Still too narrow: the row slides left, so that the abort toggle and
    // button at its right end stay whole and in reach.
    const int width = std::max(need, client.x);
    // For a need of 610 in a client width of 600 the row starts at -10 and its left end is cut
    // off. If everything fits, it starts at 0 and the stretch spacer fills the rest.
    row->SetDimension(wxPoint(client.x - width, 0), wxSize(width, client.y));
    return true;
}

// Child windows are destroyed by the base class after this body has run, so the button still
// exists when the watch is told to let go of it.
PlayCtrlGUI_cls::~PlayCtrlGUI_cls() { AbortClickWatch_cls::ButtonGone(mpCButtonAbort); }

// Adds a label centred vertically: the row stretches the inner box to its full height, and the two
// stretch spacers share what the text leaves free.
void PlayCtrlGUI_cls::SetStaticText(wxBoxSizer* row, wxString label) {
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddStretchSpacer(1);
    box->Add(new wxStaticTextEX(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, "staticText"));
    box->AddStretchSpacer(1);
    row->Add(box, 0, wxEXPAND);
}

void PlayCtrlGUI_cls::UpdateDisplayedValues() {
    if (mpCTimeCtrl == nullptr) return;
    // SetValue on these controls sends no event, so showing the stored values does not start new
    // commands.
    mpCSpinStepping->SetValue(mpCTimeCtrl->AnimStep.mValue);
    mpCSpinInterval->SetValue(mpCTimeCtrl->AnimInterp.mValue);
    mpCToggleRepeat->SetValue(mpCTimeCtrl->Repeat.mValue);
    // This switch is a static of the drawing class, not part of the time control, but it too is
    // left alone when there is no time control.
    mpCToggleAutoAbort->SetValue(GLDrawData_cls::msbUseAbortion);
}

void PlayCtrlGUI_cls::UpdateButtonColor() {
    if (mpCTimeCtrl == nullptr) return;
    // Each branch writes both buttons, so changing direction during playback leaves no old
    // highlight behind; wxNullColour restores the default. A direction other than 1 or -1 leaves
    // both colours as they are.
    if (!mpCTimeCtrl->mbPlaying) {
        mpCButtonPlayForward->SetBackgroundColour(wxNullColour);
        mpCButtonPlayBackward->SetBackgroundColour(wxNullColour);
    } else if (mpCTimeCtrl->mPlayDirection == 1) {
        mpCButtonPlayForward->SetBackgroundColour(wxColour("LIGHT BLUE"));
        mpCButtonPlayBackward->SetBackgroundColour(wxNullColour);
    } else if (mpCTimeCtrl->mPlayDirection == -1) {
        mpCButtonPlayBackward->SetBackgroundColour(wxColour("LIGHT BLUE"));
        mpCButtonPlayForward->SetBackgroundColour(wxNullColour);
    }
}

void PlayCtrlGUI_cls::RefreshGLPanels() {
    SendMenuEventToTop(this, ID_REFRESH_GL);
    SendMenuEventToTop(this, ID_FILTER_REFRESH);
}

// ---------------------------------------------------------------- handlers

void PlayCtrlGUI_cls::OnButtonSetKeyPos(wxCommandEvent& /*event*/) { SendMenuEventToTop(this, ID_SET_KEY_POS); }

void PlayCtrlGUI_cls::OnButtonSetKeyPosRot(wxCommandEvent& /*event*/) {
    SendMenuEventToTop(this, ID_SET_KEY_POS_ROT);
}

void PlayCtrlGUI_cls::OnButtonSetKeyAnc(wxCommandEvent& /*event*/) { SendMenuEventToTop(this, ID_SET_KEY_ANC); }

void PlayCtrlGUI_cls::OnButtonStepBCK2(wxCommandEvent& /*event*/) {
    // The frame is moved before the refresh is requested, so that the views are redrawn for the
    // new frame. The other step handlers keep the same order; the play handlers request no refresh
    // themselves.
    mpCTimeCtrl->MoveFrameCommandLarge(-1);
    RefreshGLPanels();
}

void PlayCtrlGUI_cls::OnButtonPlayBCK1(wxCommandEvent& /*event*/) { mpCTimeCtrl->StartPlayCommand(-1); }

void PlayCtrlGUI_cls::OnButtonStepBCK1(wxCommandEvent& /*event*/) {
    mpCTimeCtrl->MoveInterpStepCommand(-1);
    RefreshGLPanels();
}

void PlayCtrlGUI_cls::OnButtonStepFWD1(wxCommandEvent& /*event*/) {
    mpCTimeCtrl->MoveInterpStepCommand(1);
    RefreshGLPanels();
}

void PlayCtrlGUI_cls::OnButtonPlayFWD1(wxCommandEvent& /*event*/) { mpCTimeCtrl->StartPlayCommand(1); }

void PlayCtrlGUI_cls::OnButtonStepFWD2(wxCommandEvent& /*event*/) {
    mpCTimeCtrl->MoveFrameCommandLarge(1);
    RefreshGLPanels();
}

// Only raises the global flag; nothing in this class lowers it again.
void PlayCtrlGUI_cls::OnButtonAbort(wxCommandEvent& /*event*/) { GbAbort = true; }

void PlayCtrlGUI_cls::OnToggleRepeat(wxCommandEvent& /*event*/) {
    // Both sides are reduced to 0 or 1, so any non-zero stored value counts as on. The command
    // receives the new value and then the old one, and none is issued when they agree.
    const int value = mpCToggleRepeat->GetValue() ? 1 : 0;
    const int repeat = mpCTimeCtrl->Repeat.mValue ? 1 : 0;
    if (value != repeat) mpCTimeCtrl->SetRepeatCommand(value, repeat);
}

void PlayCtrlGUI_cls::OnToggleAutoAbort(wxCommandEvent& /*event*/) {
    // Takes effect directly, without a command on the time control, and for everything that reads
    // this static.
    GLDrawData_cls::msbUseAbortion = mpCToggleAutoAbort->GetValue();
}

void PlayCtrlGUI_cls::OnSpinAnimStep(wxSpinEvent& /*event*/) {
    const int value = mpCSpinStepping->GetValue();
    // An event that leaves the value unchanged issues no command; otherwise the old value is
    // passed along with the new one.
    if (value != mpCTimeCtrl->AnimStep.mValue) mpCTimeCtrl->SetAnimStepCommand(value, mpCTimeCtrl->AnimStep.mValue);
}

void PlayCtrlGUI_cls::OnSpinAnimInterp(wxSpinEvent& /*event*/) {
    const int value = mpCSpinInterval->GetValue();
    if (value != mpCTimeCtrl->AnimInterp.mValue)
        mpCTimeCtrl->SetAnimInterpCommand(value, mpCTimeCtrl->AnimInterp.mValue);
}

void PlayCtrlGUI_cls::OnSpinPrefetch(wxSpinEvent& /*event*/) {
    int n = mpCSpinPrefetch->GetValue();
    // No more snapshots ahead than 60 % of what fits the memory budget; up to
    // 3 are always allowed.
    const int most = mpCTimeCtrl->GetExpectedPrefetchMax();
    // A maximum of -1 switches the cap off. With a maximum of 11 the limit is 6.6, so a request of
    // 8 becomes 6. With a maximum of 4 the limit is 2.4, which truncates to 2 and is raised to 3.
    if (most != -1 && n > 0.6 * most && n > 3) {
        n = std::max(3, static_cast<int>(std::trunc(0.6 * most)));
        // Shows the reduced number to the user; SetValue sends no spin event, so this handler is
        // not entered again.
        mpCSpinPrefetch->SetValue(n);
    }
    // Compared after the cap, so turning the control past the limit issues no command once the
    // capped value is already set.
    if (n != mpCTimeCtrl->mPrefetch) mpCTimeCtrl->SetPrefetchCommand(n, mpCTimeCtrl->mPrefetch);
}

void PlayCtrlGUI_cls::OnKeyDown(wxKeyEvent& event) {
    // Shortcuts work while the panel has the focus.
    wxWindow* parent = GetParent();
    if (parent == nullptr) return;
    // The event itself is given the parent's id; AddPendingEvent queues a clone, so it may outlive
    // this handler. As it is not skipped, the panel does nothing more with the key.
    event.SetId(parent->GetId());
    parent->GetEventHandler()->AddPendingEvent(event);
}
