// STAND-IN: the timeline rows replace it (see clsParamGroupGUI.h).
#include "anim/clsParamGroupGUI.h"

#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"

ParamGroupGUI_cls::ParamGroupGUI_cls(ParamGroup_cls* group, ParamGUICtrl_cls* ctrl,
                                     wxString label, int level, int id, wxPoint pos, wxSize size)
    : wxPanel(ctrl, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER),
      mpCParamGroup(group),
      mpCParamGUICtrl(ctrl),
      mStrLabel(label),
      mLevel(level) {
    SetParamBackgroundColour();
}

ParamGroupGUI_cls::~ParamGroupGUI_cls() = default;

void ParamGroupGUI_cls::SetParamBackgroundColour() {
    ++mNumRecolour;
    wxColour colour = mLevel == 0 ? wxColour(255, 255, 96) : wxColour(255, 255, 164);
    if (mpCParamGroup != nullptr && mpCParamGroup->IsLinkedObjectSelected())
        colour = wxColour(192, 192, 255);
    SetBackgroundColour(colour);
    Refresh(true);
}
