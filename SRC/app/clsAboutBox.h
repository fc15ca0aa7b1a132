// clsAboutBox.h -- the small modal box in which the main window shows its
// information texts (about the program, about OpenGL, about the network).
//
// The message stands in a column 520 pixels wide between two 50-pixel
// margins, above the link to the program's home page and a centred "OK"
// button that ends the modal loop with wxID_OK. HideURL() removes the link
// line for the boxes that do not show it.
//
// The link is the toolkit's generic hyperlink control: the native GTK 3 one
// ignores the link colours this box sets.
//
// Usage:
//     AboutBox_cls box(this, -1, _("About Open GL"), text);
//     box.HideURL();
//     box.ShowModal();
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class wxGenericHyperlinkCtrl;
class wxStaticText;

class AboutBox_cls : public wxDialog {
public:
    // Address of the program's home page, label and target of the link.
    static const wxString msStrHomePage;

    // Parent, window id, title and message text.
    AboutBox_cls(wxWindow* parent, int id, const wxString& title, const wxString& message);

    // Hides the home-page link and fits the box to what is left.
    void HideURL();

    wxGenericHyperlinkCtrl* GetPCURL() const { return mpCURL; }
    wxStaticText* GetPCMessage() const { return mpCMessage; }

private:
    wxGenericHyperlinkCtrl* mpCURL = nullptr;
    wxStaticText* mpCMessage = nullptr;
};
