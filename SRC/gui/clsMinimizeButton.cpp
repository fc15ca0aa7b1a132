// clsMinimizeButton.cpp -- fold a dialog section away behind its title button.
#include "gui/clsMinimizeButton.h"

#include <wx/sizer.h>

#include "gui/clsButtonEX.h"

namespace {

// Undoes Collapse. The size -1, -1 lifts the minimum height from the sizer item, but the button
// keeps its thin height until the caller lays the dialog out.
void Expand(wxButtonEX* button, const wxString& title, wxSizerItem* item) {
    button->SetLabel(title);
    button->UnsetToolTip();
    if (item) item->SetMinSize(wxSize(-1, -1));
}

void Collapse(wxButtonEX* button, const wxString& title, wxSizerItem* item) {
    button->SetLabel(wxEmptyString);
    button->SetToolTip(title);
    // SetSize takes all four values, so position and width are read back first and only the height
    // changes. The item's minimum must shrink as well, or the next layout would make the button
    // tall again.
    const wxRect rect = button->GetRect();
    button->SetSize(rect.x, rect.y, rect.width, MinimizeButton_cls::kCollapsedHeight);
    if (item) item->SetMinSize(wxSize(-1, MinimizeButton_cls::kCollapsedMinHeight));
}

}  // namespace

wxSizerItem* MinimizeButton_cls::FindSizerItem(wxWindow* window) {
    if (window == nullptr) return nullptr;
    wxWindow* parent = window->GetParent();
    // The parent's sizer is searched with nested sizers included. The containing sizer is asked
    // second, for a window whose parent has no sizer holding it.
    if (parent && parent->GetSizer())
        if (wxSizerItem* item = parent->GetSizer()->GetItem(window, true)) return item;
    if (wxSizer* containing = window->GetContainingSizer()) return containing->GetItem(window);
    return nullptr;
}

void MinimizeButton_cls::MinimizeButton(wxButtonEX* button, bool* minimized, wxString title,
                                        wxButtonEX* secondButton) {
    if (button == nullptr || minimized == nullptr) return;
    wxSizerItem* item = FindSizerItem(button);
    wxSizerItem* secondItem = secondButton ? FindSizerItem(secondButton) : nullptr;

    if (*minimized) {
        Expand(button, title, item);
        if (secondButton) {
            Expand(secondButton, title, secondItem);
            if (secondItem) secondItem->SetBorder(0);
        }
        *minimized = false;
    } else {
        Collapse(button, title, item);
        if (secondButton) {
            Collapse(secondButton, title, secondItem);
            if (secondItem) {
                secondItem->SetBorder(1);
                // A border counts only on the sides flagged for it, so wxALL is needed for the
                // width of 1 to show all round.
                secondItem->SetFlag((item ? item->GetFlag() : secondItem->GetFlag()) | wxALL);
            }
        }
        *minimized = true;
    }
}
