/*
 * Builds one timeline row and turns clicks on its controls into calls on the parameter, its group
 * or the shared time control. State comes back the other way: UpdateDisplay and the paint handler
 * read the parameter's time dependence and its key at the current time and set the controls from
 * them. The current time is a static copy shared by all rows, so SetDoubleIndex has to run before
 * the rows are brought in line, or the check boxes show the key state of the previous time.
 */
#include "anim/clsParametersPanel.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>

#include "anim/clsParamGroup.h"
#include "anim/clsParamTL.h"
#include "anim/clsParameters.h"
#include "anim/clsTimeCtrl.h"
#include "gui/clsBitmapPanel.h"
#include "gui/clsButtonEX.h"
#include "gui/clsWidgetCommon.h"

double ParametersPanel_cls::msCurrentDoubleIndex = 0.0;

wxBEGIN_EVENT_TABLE(ParametersPanel_cls, wxPanel)
    EVT_PAINT(ParametersPanel_cls::OnPaint)
    EVT_KEY_DOWN(ParametersPanel_cls::OnKeyDown)
wxEND_EVENT_TABLE()

ParametersPanel_cls::ParametersPanel_cls(Parameters_cls* param, wxWindow* parent, bool shown,
                                         wxPoint pos, wxSize size, int id)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER), mpCParam(param) {
    mpCTimeIcon = new BitmapPanel_cls(this, -1, wxDefaultPosition, wxSize(14, 16));
    mpCTimeIcon->AddBitmapStr("wxART_TIME_N");
    mpCTimeIcon->AddBitmapStr("wxART_TIME_P");
    mpCTimeIcon->SetBitmapStrDisable("wxART_TIME_D");
    mpCButtonPrev = new BitmapPanel_cls(this, -1, wxDefaultPosition, wxSize(14, 16));
    mpCButtonPrev->AddBitmapStr("wxART_LEFT");
    mpCButtonPrev->SetBitmapStrDisable("wxART_LEFT_DISABLED");
    mpCCheckBox = new wxCheckBoxEX(this, -1, "", wxDefaultPosition, wxSize(17, 14), 0,
                                   wxDefaultValidator, "checkBox");
    // The row is as high as its 16-pixel icons: the box fits with its
    // indicator alone.
    mpCCheckBox->DropThemePadding();
    mpCButtonNext = new BitmapPanel_cls(this, -1, wxDefaultPosition, wxSize(14, 16));
    mpCButtonNext->AddBitmapStr("wxART_RIGHT");
    mpCButtonNext->SetBitmapStrDisable("wxART_RIGHT_DISABLED");
    mpCParamTL = new ParamTL_cls(param, this, wxDefaultPosition, wxSize(-1, 16), -1);

    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    // With the sizes asked for above, 12 + 14 + 14 + 17 + 14 + 2 = 73 pixels lie left of the
    // strip. The strip alone has a non-zero proportion, so it takes whatever width remains.
    sizer->Add(12, 0, 0, wxEXPAND, 0);
    sizer->Add(mpCTimeIcon, 0, 0, 0);
    sizer->Add(mpCButtonPrev, 0, 0, 0);
    sizer->Add(mpCCheckBox, 0, wxALIGN_CENTER_VERTICAL, 0);
    sizer->Add(mpCButtonNext, 0, 0, 0);
    sizer->Add(2, 0, 0, wxEXPAND, 0);
    sizer->Add(mpCParamTL, 1, wxEXPAND, 0);

    // The pictures tell this row about their clicks; the strip queues the
    // presses it does not handle itself.
    Bind(wxEVT_LEFT_UP, &ParametersPanel_cls::OnMouseL, this, mpCTimeIcon->GetId());
    // Bound on the icon itself, because wxWidgets does not pass mouse events up to the parent. The
    // bindings on the row work only for events the children send here under their own ids.
    mpCTimeIcon->Bind(wxEVT_RIGHT_UP, &ParametersPanel_cls::OnMouseR, this);
    Bind(wxEVT_LEFT_UP, &ParametersPanel_cls::OnButtonKeyLFT, this, mpCButtonPrev->GetId());
    Bind(wxEVT_LEFT_UP, &ParametersPanel_cls::OnButtonKeyRGT, this, mpCButtonNext->GetId());
    Bind(wxEVT_CHECKBOX, &ParametersPanel_cls::OnCheckBoxKey, this, mpCCheckBox->GetId());
    Bind(wxEVT_LEFT_DOWN, &ParametersPanel_cls::OnMouseL, this, mpCParamTL->GetId());
    Bind(wxEVT_RIGHT_DOWN, &ParametersPanel_cls::OnMouseR, this, mpCParamTL->GetId());

    SetSizer(sizer);
    Fit();
    mpCTimeIcon->SetAspect(wxHORIZONTAL, 1.0f);
    SetSizer(sizer);
    Fit();

    // Only the icon gets its state here; the buttons and the check box follow with the first
    // OnPaint or UpdateDisplay.
    UpdatePanelBitmapState();
    Show(shown);
}

ParametersPanel_cls::~ParametersPanel_cls() = default;

void ParametersPanel_cls::SetTimeIconStatus(int status) {
    mpCTimeIcon->SetStatus(static_cast<unsigned>(status));
}

int ParametersPanel_cls::GetTimeIconStatus() const { return static_cast<int>(mpCTimeIcon->GetStatus()); }

void ParametersPanel_cls::UpdatePanelBitmapState() {
    SetTimeIconStatus(mpCParam != nullptr && mpCParam->IsTimeDependent() ? 1 : 0);
}

void ParametersPanel_cls::UpdateDisplay() {
    mpCParamTL->Refresh(false);
    UpdatePanelBitmapState();
    SyncControls();
}

void ParametersPanel_cls::SyncControls() {
    if (mpCParam == nullptr) {
        mpCCheckBox->Enable(false);
        mpCButtonPrev->Enable(false);
        mpCButtonNext->Enable(false);
        mpCTimeIcon->Enable(false);
        return;
    }
    const bool timeDependent = mpCParam->IsTimeDependent();
    mpCCheckBox->Enable(timeDependent);
    mpCButtonPrev->Enable(timeDependent);
    mpCButtonNext->Enable(timeDependent);
    // The icon stays enabled for a constant parameter, since a click on it is what makes the
    // parameter time-dependent.
    mpCTimeIcon->Enable(true);
    const bool key = mpCParam->IsKeyFrame(msCurrentDoubleIndex, -1);
    // OnPaint calls this too, so the box is written only on a difference; writing it each time
    // could ask for another paint. SetValue sends no wxEVT_CHECKBOX, so no key is inserted or
    // deleted here.
    if (mpCCheckBox->GetValue() != key) mpCCheckBox->SetValue(key);
}

void ParametersPanel_cls::EmuCheckBox() {
    if (mpCParam == nullptr) return;
    // The box is inverted first because OnCheckBoxKey reads the wanted state from the control, not
    // from the event. SetValue sends no event, hence the direct call with one built by hand.
    mpCCheckBox->SetValue(!mpCCheckBox->GetValue());
    wxCommandEvent click(wxEVT_CHECKBOX, mpCCheckBox->GetId());
    click.SetEventObject(mpCCheckBox);
    click.SetInt(mpCCheckBox->GetValue() ? 1 : 0);
    OnCheckBoxKey(click);
}

void ParametersPanel_cls::SetDoubleIndex() {
    // The strip class must renew its time first; copying before that would keep the previous one.
    ParamTL_cls::SetDoubleIndex();
    msCurrentDoubleIndex = ParamTL_cls::msCurrentDoubleIndex;
}

// ---------------------------------------------------------------- handlers

void ParametersPanel_cls::OnPaint(wxPaintEvent& event) {
    (void)event;
    // The DC must exist even though nothing is drawn with it: on some platforms the area stays
    // invalid without it and paint events keep coming.
    wxPaintDC dc(this);
    // A repaint asked for inside a paint queues the next paint under GTK 3,
    // so the paint only brings the controls in line and repaints nothing:
    // the strip paints itself, and the icon only when its status changes.
    const int status = mpCParam != nullptr && mpCParam->IsTimeDependent() ? 1 : 0;
    if (GetTimeIconStatus() != status) SetTimeIconStatus(status);
    SyncControls();
}

void ParametersPanel_cls::OnKeyDown(wxKeyEvent& event) {
    // Keys go to the container, which passes them on to the main window's
    // shortcuts.
    wxWindow* container = GetParent();
    if (container == nullptr) return;
    // The copy carries the container's id and object, so it looks like the container's own key
    // event. The original is not skipped, which ends its handling in this row.
    wxKeyEvent copy(event);
    copy.SetId(container->GetId());
    copy.SetEventObject(container);
    container->GetEventHandler()->AddPendingEvent(copy);
}

void ParametersPanel_cls::OnMouseL(wxMouseEvent& event) {
    event.Skip();
    // The strip's left presses arrive here as well; the id check lets only the icon's click switch
    // the time dependence.
    if (event.GetId() != mpCTimeIcon->GetId() || mpCParam == nullptr) return;
    // The click stepped the icon away from the parameter's state; a paint
    // in between may have stepped it back, so the state itself is switched.
    const bool on = !mpCParam->IsTimeDependent();
    if (mpCParam->IsLinkedToGroup())
        mpCParam->mpCParent->SetTimeDependent(on);
    else
        mpCParam->SetTimeDependent(on);
}

void ParametersPanel_cls::OnMouseR(wxMouseEvent& event) {
    if (wxWindow* container = GetParent()) WidgetCommon_cls::SendMouseEvent(container, event);
    event.Skip();
}

void ParametersPanel_cls::JumpToKey(int direction) {
    if (mpCParam == nullptr) return;
    // The new time goes to the time control linked to the strip class, and without one the buttons
    // do nothing. msCurrentDoubleIndex is not changed here; it follows with the next
    // SetDoubleIndex.
    const double t = direction < 0 ? mpCParam->GetPrevKeyPosDoubleIndex(msCurrentDoubleIndex, -1)
                                   : mpCParam->GetNextKeyPosDoubleIndex(msCurrentDoubleIndex, -1);
    if (TimeCtrl_cls* time = ParamTL_cls::mspCTimeCtrlLink) time->SetFrameFromDoubleCommand(t);
}

void ParametersPanel_cls::OnButtonKeyLFT(wxMouseEvent& event) {
    JumpToKey(-1);
    event.Skip();
}

void ParametersPanel_cls::OnButtonKeyRGT(wxMouseEvent& event) {
    JumpToKey(1);
    event.Skip();
}

void ParametersPanel_cls::OnCheckBoxKey(wxCommandEvent& event) {
    event.Skip();
    if (mpCParam == nullptr) return;
    // The box has already changed when the event arrives, so its value is the wanted state:
    // checked inserts a key, unchecked deletes the one at the current time.
    if (mpCCheckBox->GetValue())
        mpCParam->InsertKeyQueue(-1);
    else
        mpCParam->DeleteKeyQueue(msCurrentDoubleIndex);
    mpCParamTL->Refresh(true);
}
