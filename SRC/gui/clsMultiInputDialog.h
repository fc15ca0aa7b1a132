// clsMultiInputDialog.h -- the small modal value-entry dialog.
//
// MultiInputDialog_cls is a form (MultiInputPanel_cls) with an "OK" and a
// "Calcel" button below it. Callers bind its rows to local copies of their
// values, show it modally and, when it ends with OK, apply the copies
// themselves (usually through undo commands of their own):
//
//   MultiInputDialog_cls* pDialog = nullptr;
//   pDialog = new MultiInputDialog_cls(&pDialog, parent, -1, _("Edit"),
//                                      wxDefaultPosition, wxDefaultSize,
//                                      wxNullFont, wxNullBitmap,
//                                      wxDEFAULT_DIALOG_STYLE);
//   double value = current;
//   pDialog->mpCMInputPanel->mLabelWidth = 80;
//   pDialog->mpCMInputPanel->CombinePointer(TypeDouble, &value, _("Value"), true);
//   pDialog->MakeGeometry();
//   if (pDialog->ShowModal() == wxID_OK) Apply(value);
//   pDialog->Destroy();
//
// The rows of the dialog's form write their variables directly and record
// nothing on the undo list (the form's mUndoMode is UndoModeDirect). OK reads
// every row back; "Calcel", Esc and the close box end the dialog without
// reading any row. An edit committed inside the dialog with Enter or Space
// writes its variable at once, as in any form.
//
// GUI thread only.
#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "gui/clsDialogControl.h"

class MultiInputPanel_cls;
class wxButtonEX;

class MultiInputDialog_cls : public wxDialogEXKey {
public:
    // Owner slot (stored for the owner, not read by the dialog), parent, id,
    // title, position, size, font (set when it is not the null font), icon
    // (none when null), style. The window name is "dialogBox".
    MultiInputDialog_cls(MultiInputDialog_cls** ppOwnerSlot, wxWindow* parent, int id,
                         const wxString& title, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, const wxFont& font = wxNullFont,
                         const wxBitmap& icon = wxNullBitmap,
                         long style = wxDEFAULT_DIALOG_STYLE);
    ~MultiInputDialog_cls() override;

    // Builds the rows declared on mpCMInputPanel and fits the dialog to them.
    void MakeGeometry();
    // Refreshes one row of the form from its variable, or every row for -3.
    void UpdateValues(int index);
    // Shows or hides a row of the form (a group row with the rows in its
    // group). The dialog is not laid out again: call ResizeDialog after.
    void ShowItem(int index);
    void HideItem(int index);

    // Reads every row back (only rows whose control differs from their
    // variable are written; no hooks, no refreshes of other rows), then lets
    // the dialog end its modal loop with wxID_OK.
    void OnOK(wxCommandEvent& event);

    MultiInputDialog_cls** mppOwnerSlot;  // given at construction, not read here
    MultiInputPanel_cls* mpCMInputPanel;  // the inner form; callers add rows to it
    wxButtonEX* mpCButtonOK;              // "OK", wxID_OK (5100)
    wxButtonEX* mpCButtonCancel;          // "Calcel", wxID_CANCEL (5101)
};
