#include "filter/clsFilterPanelPain.h"

#include <wx/sizer.h>

FilterPanelPain_cls::FilterPanelPain_cls(wxWindow* parent, FilterCtrl_cls* filterCtrl)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL),
      mpCFilterCtrl(filterCtrl) {
    SetScrollbars(5, 5, 50, 50);
    EnableScrolling(true, true);
    SetSizer(new wxBoxSizer(wxVERTICAL));
}
