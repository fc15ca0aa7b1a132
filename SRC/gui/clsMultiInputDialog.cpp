// clsMultiInputDialog.cpp -- the small modal value-entry dialog.
#include "gui/clsMultiInputDialog.h"

#include <wx/sizer.h>

#include "gui/clsButtonEX.h"
#include "gui/clsMultiInputPanel.h"

MultiInputDialog_cls::MultiInputDialog_cls(MultiInputDialog_cls** ppOwnerSlot, wxWindow* parent,
                                           int id, const wxString& title, const wxPoint& pos,
                                           const wxSize& size, const wxFont& font,
                                           const wxBitmap& icon, long style)
    : wxDialogEXKey(parent, id, title, pos, size, icon, style | wxTAB_TRAVERSAL, "dialogBox"),
      mppOwnerSlot(ppOwnerSlot),
      mpCMInputPanel(nullptr),
      mpCButtonOK(nullptr),
      mpCButtonCancel(nullptr) {
    SetBackgroundColour(wxColour("WHEAT"));
    if (font.IsOk()) SetFont(font);
    Bind(wxEVT_BUTTON, &MultiInputDialog_cls::OnOK, this, wxID_OK);

    // Hooks of the form registered without an owner receive the inner panel.
    mpCMInputPanel = new MultiInputPanel_cls(&mpCMInputPanel, this);
    mpCMInputPanel->mUndoMode = UndoModeDirect;

    // The texts are shown as they stand, untranslated.
    mpCButtonOK = new wxButtonEX(this, wxID_OK, "OK");
    mpCButtonCancel = new wxButtonEX(this, wxID_CANCEL, "Calcel");

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(mpCButtonOK, wxSizerFlags(1).Expand());
    buttons->Add(mpCButtonCancel, wxSizerFlags(1).Expand());
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(mpCMInputPanel, wxSizerFlags(0).Expand());
    column->Add(buttons, wxSizerFlags(0).Expand());
    SetSizer(column);
}

MultiInputDialog_cls::~MultiInputDialog_cls() {
    // The form and its controls go while the dialog's parts still exist.
    DestroyChildren();
}

void MultiInputDialog_cls::MakeGeometry() {
    mpCMInputPanel->MakeGeometry();
    ResizeDialog();
}

void MultiInputDialog_cls::UpdateValues(int index) { mpCMInputPanel->UpdateValues(index); }

void MultiInputDialog_cls::ShowItem(int index) {
    if (index < 0) return;
    mpCMInputPanel->ShowItem(static_cast<unsigned>(index), true);
}

void MultiInputDialog_cls::HideItem(int index) {
    if (index < 0) return;
    mpCMInputPanel->HideItem(static_cast<unsigned>(index));
}

void MultiInputDialog_cls::OnOK(wxCommandEvent& event) {
    for (InputItem_cls& row : mpCMInputPanel->mVItems) row.Assign();
    // The dialog's own handling ends the modal loop with wxID_OK.
    event.Skip();
}
