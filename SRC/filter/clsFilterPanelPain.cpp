// clsFilterPanelPain.cpp -- the pane of one filter list.
#include "filter/clsFilterPanelPain.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>

#include "app/clsCommandIds.h"
#include "app/clsMain.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterCtrl.h"

// Holds the filter panels of one list in a scrolling column and handles the mouse around them.
// Clicks arrive through the event table, while wheel turns over child controls are caught by an
// application-wide event filter and turned into scrolling. The pane and its list point at each
// other: the constructor sets the list's link and the destructor clears it, together with the
// panel pointers of the filters.
wxBEGIN_EVENT_TABLE(FilterPanelPain_cls, wxScrolledWindow)
    EVT_MOUSE_EVENTS(FilterPanelPain_cls::OnMouse)
wxEND_EVENT_TABLE()

FilterPanelPain_cls::FilterPanelPain_cls(wxWindow* parent, FilterCtrl_cls* list)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL),
      mpCFilterCtrl(list),
      mpCBoxSizer(new wxBoxSizer(wxVERTICAL)) {
    SetScrollbars(5, 5, 50, 50, 0, 0, true);
    EnableScrolling(true, true);
    if (mpCFilterCtrl != nullptr) mpCFilterCtrl->mpCFilterPanelPain = this;
    SetSizer(mpCBoxSizer);
    wxEvtHandler::AddFilter(this);
}

FilterPanelPain_cls::~FilterPanelPain_cls() {
    // The application's filter chain holds a plain pointer to this pane, so it must be taken out
    // before the window is gone.
    wxEvtHandler::RemoveFilter(this);
    // If another pane has since registered with the list, the link belongs to that one and is left
    // alone.
    if (mpCFilterCtrl == nullptr || mpCFilterCtrl->mpCFilterPanelPain != this) return;
    mpCFilterCtrl->mpCFilterPanelPain = nullptr;
    for (FilterBase_cls* filter : mpCFilterCtrl->mListpCFilter)
        if (filter->mpCFilterGUI != nullptr) filter->mpCFilterGUI->mpCMInputPanel = nullptr;
}

void FilterPanelPain_cls::OnMouse(wxMouseEvent& event) {
    if (event.LeftDown()) {
        if (Main_cls* main = FilterCtrl_cls::mspCParentMainLink) main->SelectFilter(nullptr, true);
    } else if (event.RightDown() && event.GetId() == GetId() && mpCFilterCtrl != nullptr) {
        // The menu event is queued, not handled here, so the popup opens after this mouse event
        // has finished.
        wxCommandEvent popup(wxEVT_MENU, ID_FILTER_POPUP);
        popup.SetExtraLong(mpCFilterCtrl->GetListIndex());
        if (wxWindow* top = wxGetTopLevelParent(this)) top->GetEventHandler()->AddPendingEvent(popup);
    }
    event.Skip();
}

void FilterPanelPain_cls::ScrollToShow(wxWindow* panel) {
    if (panel == nullptr || panel->GetParent() != this) return;
    int ppuX = 0, ppuY = 0;
    GetScrollPixelsPerUnit(&ppuX, &ppuY);
    if (ppuY <= 0) return;
    const wxPoint start = GetViewStart();
    const int viewTop = start.y * ppuY;
    const int client = GetClientSize().y;
    // A child's position is relative to the scrolled view, so the scroll offset is added to get
    // its place in the whole column.
    const int top = panel->GetPosition().y + viewTop;
    const int bottom = top + panel->GetSize().y;
    // Rounding up keeps the last pixels visible: with 5-pixel units, a 200-pixel client and a
    // panel ending at 418, (418 - 200 + 4) / 5 gives unit 44, so the view ends at 420.
    if (top < viewTop || bottom - top > client)
        Scroll(start.x, top / ppuY);
    else if (bottom > viewTop + client)
        Scroll(start.x, (bottom - client + ppuY - 1) / ppuY);
}

// Called for events of the whole application before their own handlers run, so the cheap type test
// comes first and events from outside this pane are passed on untouched.
int FilterPanelPain_cls::FilterEvent(wxEvent& event) {
    if (event.GetEventType() != wxEVT_MOUSEWHEEL) return Event_Skip;
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    // The pane's own wheel is the scrolled window's.
    if (source == nullptr || source == this) return Event_Skip;
    wxWindow* parent = source->GetParent();
    while (parent != nullptr && parent != this) parent = parent->GetParent();
    if (parent == nullptr) return Event_Skip;
    if (dynamic_cast<wxSlider*>(source) || dynamic_cast<wxSpinCtrl*>(source) ||
        dynamic_cast<wxSpinCtrlDouble*>(source) || dynamic_cast<wxSpinButton*>(source) ||
        dynamic_cast<wxChoice*>(source) || dynamic_cast<wxComboBox*>(source))
        return Event_Skip;
    auto& wheel = static_cast<wxMouseEvent&>(event);
    if (wheel.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || wheel.GetWheelDelta() <= 0)
        return Event_Skip;
    // Three lines of the pane's 5-pixel steps per notch, as the toolkit
    // scrolls its own windows.
    const int notches = wheel.GetWheelRotation() / wheel.GetWheelDelta();
    if (notches == 0) return Event_Processed;
    const int lines = wheel.GetLinesPerAction() > 0 ? wheel.GetLinesPerAction() : 3;
    int ppuX = 0, ppuY = 0;
    GetScrollPixelsPerUnit(&ppuX, &ppuY);
    // With 5-pixel units a line is 16 / 5 = 3 units, so a notch of three lines moves 9 units, or
    // 45 pixels. A positive rotation lowers the start, which is held at 0.
    const int unitsPerLine = ppuY > 0 ? std::max(1, 16 / ppuY) : 1;
    const wxPoint start = GetViewStart();
    Scroll(start.x, std::max(0, start.y - notches * lines * unitsPerLine));
    return Event_Processed;
}
