// clsMinimizeButton.h -- fold a dialog section away behind its title button.
//
// A dialog with foldable sections mixes MinimizeButton_cls in and calls
// MinimizeButton from the title button's click handler. A collapsed section's
// title button becomes a thin strip without label whose tooltip carries the
// title; expanding gives the label back. The caller keeps each section's
// collapsed flag and lays the dialog out afterwards.
#pragma once

#include <wx/string.h>

class wxButtonEX;
class wxSizerItem;
class wxWindow;

class MinimizeButton_cls {
public:
    // Collapses the section when *minimized is false, expands it when it is
    // true, and flips *minimized. The second button, if given, is folded with
    // the title button. A button that is in no sizer still changes its label,
    // tooltip and height; null pointers change nothing.
    static void MinimizeButton(wxButtonEX* button, bool* minimized, wxString title,
                               wxButtonEX* secondButton);

    // The sizer item that holds the window: looked up in the sizer of the
    // window's parent, nested sizers included, else in the sizer that contains
    // the window (a static box sizer, whose items are children of the box).
    // Null when there is none.
    static wxSizerItem* FindSizerItem(wxWindow* window);

    static constexpr int kCollapsedHeight = 6;     // height given to a folded button
    static constexpr int kCollapsedMinHeight = 8;  // minimum height of its sizer item
};
