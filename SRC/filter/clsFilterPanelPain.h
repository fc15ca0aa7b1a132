// The pane of one filter list in the upper pane's filter notebook: a
// scrolled window whose vertical box sizer holds the panels of the list's
// filters.
//
// Stand-in: the scrolled window and its sizer, without filter panels. The
// full pane replaces this unit.
#pragma once

#include <wx/scrolwin.h>

class FilterCtrl_cls;

class FilterPanelPain_cls : public wxScrolledWindow {
public:
    FilterPanelPain_cls(wxWindow* parent, FilterCtrl_cls* filterCtrl);

    FilterCtrl_cls* mpCFilterCtrl;
};
