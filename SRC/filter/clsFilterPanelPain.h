// clsFilterPanelPain.h -- the pane of one filter list in the upper half's
// filter notebook: a scrolled window whose vertical box sizer holds the
// panels of the list's filters in list order (the list inserts, removes and
// moves them). A left click on the free area deselects every filter; a
// right click there queues the add-filter menu of the list (6062, extra
// long value the list index) to the top-level window. The mouse wheel over
// a filter panel scrolls the pane as over its free area, except over the
// controls that take the wheel themselves (sliders, spin controls, lists).
//
// GUI thread only.
#pragma once

#include <wx/eventfilter.h>
#include <wx/scrolwin.h>

class FilterCtrl_cls;
class wxBoxSizer;

class FilterPanelPain_cls : public wxScrolledWindow, public wxEventFilter {
public:
    // Registers itself with the list (which may be null).
    FilterPanelPain_cls(wxWindow* parent, FilterCtrl_cls* list);
    // Unregisters from the list; the filter panels, its children, go with
    // the window, so the list forgets them.
    ~FilterPanelPain_cls() override;

    void OnMouse(wxMouseEvent& event);
    // Scrolls the pane the least that brings the panel (a child of the
    // pane) into view: all of it, or its top when it is taller than the
    // pane.
    void ScrollToShow(wxWindow* panel);
    // Scrolls the pane for a wheel turned over one of its filter panels.
    int FilterEvent(wxEvent& event) override;

    FilterCtrl_cls* mpCFilterCtrl;
    wxBoxSizer* mpCBoxSizer;

private:
    wxDECLARE_EVENT_TABLE();
};
