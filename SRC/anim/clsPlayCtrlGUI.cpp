#include "anim/clsPlayCtrlGUI.h"

#include "app/clsCommandIds.h"
#include "gui/clsWidgetCommon.h"

PlayCtrlGUI_cls::PlayCtrlGUI_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, int id, wxPoint pos,
                                 wxSize size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER), mpCTimeCtrl(timeCtrl) {
    SetMinSize(wxSize(-1, 28));
}

void PlayCtrlGUI_cls::UpdateDisplayedValues() { ++mNumUpdateValues; }

void PlayCtrlGUI_cls::UpdateButtonColor() { ++mNumUpdateColor; }

void PlayCtrlGUI_cls::RefreshGLPanels() {
    WidgetCommon_cls::SendMenuEventToTop(this, ID_REFRESH_GL);
    WidgetCommon_cls::SendMenuEventToTop(this, ID_FILTER_REFRESH);
}
