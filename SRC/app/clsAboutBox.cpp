// clsAboutBox.cpp -- the main window's information box.
#include "app/clsAboutBox.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

const wxString AboutBox_cls::msStrHomePage = "https://kestrune.example.org/";

AboutBox_cls::AboutBox_cls(wxWindow* parent, int id, const wxString& title,
                           const wxString& message)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
    // The outer sizer takes over the two nested ones as they are added, and the dialog owns the
    // outer sizer and the controls created with it as parent, so nothing here is deleted by hand.
    wxBoxSizer* outer = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);

    mpCMessage = new wxStaticText(this, wxID_ANY, message, wxDefaultPosition, wxSize(520, -1));

    mpCURL = new wxGenericHyperlinkCtrl(this, wxID_ANY, msStrHomePage, msStrHomePage,
                                        wxDefaultPosition, wxSize(480, -1), wxHL_DEFAULT_STYLE);
    mpCURL->SetNormalColour(wxColour(255, 32, 32));
    mpCURL->SetVisitedColour(wxColour(32, 32, 255));

    // wxID_OK is the dialog's affirmative id: the button ends the modal loop
    // as OK.
    wxButton* ok = new wxButton(this, wxID_OK, _("OK"));

    // Equal stretch spacers on both sides keep the button centred; this works because the row
    // itself is expanded to the column's width.
    buttons->AddStretchSpacer(1);
    buttons->Add(ok, 0, wxEXPAND);
    buttons->AddStretchSpacer(1);

    column->Add(30, 30, 0, wxEXPAND);
    column->Add(mpCMessage, 0, wxEXPAND);
    column->Add(10, 10, 0, wxEXPAND);
    column->Add(mpCURL, 0, wxEXPAND);
    column->Add(10, 10, 0, wxEXPAND);
    column->Add(buttons, 0, wxEXPAND);
    column->Add(10, 10, 0, wxEXPAND);

    outer->Add(50, 50, 0, wxEXPAND);
    outer->Add(column, 1, wxEXPAND);
    outer->Add(50, 50, 0, wxEXPAND);

    // Besides fitting the box, this makes the fitted size its minimum, which HideURL() must clear
    // before it can shrink the box.
    SetSizerAndFit(outer);
}

void AboutBox_cls::HideURL() {
    // Sizers skip a hidden control but not the spacers around it, so 10 + 10 pixels remain between
    // message and button.
    mpCURL->Hide();
    if (GetSizer() != nullptr) {
        // Shrink to the remaining items.
        SetMinSize(wxDefaultSize);
        GetSizer()->SetSizeHints(this);
        Layout();
    }
}
