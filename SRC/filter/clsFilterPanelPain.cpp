// clsFilterPanelPain.cpp -- the pane of one filter list.
#include "filter/clsFilterPanelPain.h"

#include <wx/sizer.h>

#include "app/clsCommandIds.h"
#include "app/clsMain.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterCtrl.h"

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
}

FilterPanelPain_cls::~FilterPanelPain_cls() {
    if (mpCFilterCtrl == nullptr || mpCFilterCtrl->mpCFilterPanelPain != this) return;
    mpCFilterCtrl->mpCFilterPanelPain = nullptr;
    for (FilterBase_cls* filter : mpCFilterCtrl->mListpCFilter)
        if (filter->mpCFilterGUI != nullptr) filter->mpCFilterGUI->mpCMInputPanel = nullptr;
}

void FilterPanelPain_cls::OnMouse(wxMouseEvent& event) {
    if (event.LeftDown()) {
        if (Main_cls* main = FilterCtrl_cls::mspCParentMainLink) main->SelectFilter(nullptr, true);
    } else if (event.RightDown() && event.GetId() == GetId() && mpCFilterCtrl != nullptr) {
        wxCommandEvent popup(wxEVT_MENU, ID_FILTER_POPUP);
        popup.SetExtraLong(mpCFilterCtrl->GetListIndex());
        if (wxWindow* top = wxGetTopLevelParent(this)) top->GetEventHandler()->AddPendingEvent(popup);
    }
    event.Skip();
}
