// STAND-IN: the timeline rows replace it (see clsParametersPanel.h).
#include "anim/clsParametersPanel.h"

#include <wx/sizer.h>

#include "anim/clsParamTL.h"
#include "anim/clsParameters.h"

double ParametersPanel_cls::msCurrentDoubleIndex = 0.0;

ParametersPanel_cls::ParametersPanel_cls(Parameters_cls* param, wxWindow* parent, bool shown,
                                         wxPoint pos, wxSize size, int id)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER), mpCParam(param) {
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    mpCParamTL = new ParamTL_cls(param, this, wxDefaultPosition, wxSize(-1, 16), -1);
    sizer->Add(mpCParamTL, 1, wxEXPAND, 0);
    SetSizer(sizer);
    UpdatePanelBitmapState();
    Show(shown);
}

ParametersPanel_cls::~ParametersPanel_cls() = default;

void ParametersPanel_cls::UpdateDisplay() {
    ++mNumUpdateDisplay;
    if (mpCParamTL != nullptr) mpCParamTL->Refresh(false);
    UpdatePanelBitmapState();
}

void ParametersPanel_cls::UpdatePanelBitmapState() {
    mTimeIconStatus = (mpCParam != nullptr && mpCParam->IsTimeDependent()) ? 1 : 0;
}

void ParametersPanel_cls::SetDoubleIndex() {
    ParamTL_cls::SetDoubleIndex();
    msCurrentDoubleIndex = ParamTL_cls::msCurrentDoubleIndex;
}
