#include "anim/clsTLPanelBase.h"

#include "gui/clsWidgetCommon.h"

TLPanelBase_cls::TLPanelBase_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, wxWindowID id,
                                 const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxNO_BORDER), mpCTimeCtrl(timeCtrl) {
    SetMinSize(wxSize(size.x < 0 ? 1 : size.x, size.y));
    SetBackgroundColour(wxColour(64, 64, 64));
    // Keys the strip does not use are shortcuts of the main window.
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) { WidgetCommon_cls::SendKeyEventToTop(this, event); });
}

void TLPanelBase_cls::RefreshStrip() {
    ++mNumRefresh;
    Refresh(false);
}
