// STAND-IN: the timeline rows replace it (see clsParamTL.h).
#include "anim/clsParamTL.h"

#include <wx/event.h>

#include "anim/clsParameters.h"
#include "anim/clsParametersPanel.h"
#include "anim/clsTimeCtrl.h"

TimeCtrl_cls* ParamTL_cls::mspCTimeCtrlLink = nullptr;
int ParamTL_cls::msMaxFrame = 100;
int ParamTL_cls::msAAMin = 0;
int ParamTL_cls::msAAMax = 100;
int ParamTL_cls::msWAMin = 0;
int ParamTL_cls::msWAMax = 100;
double ParamTL_cls::msCurrentDoubleIndex = 0.0;
double ParamTL_cls::msDoubleIndexAAMin = 0.0;
double ParamTL_cls::msDoubleIndexAAMax = 1.0;
double ParamTL_cls::msDoubleIndexWAMin = 0.0;
double ParamTL_cls::msDoubleIndexWAMax = 1.0;
std::vector<bool> ParamTL_cls::msVBSnippingTag;

ParamTL_cls::ParamTL_cls(Parameters_cls* param, ParametersPanel_cls* panel, wxPoint pos,
                         wxSize size, int id)
    : wxPanel(panel, id, pos, size, wxWANTS_CHARS), mpCParam(param), mpCPanel(panel) {
    if (param != nullptr) {
        mStrLabel = param->mStrLabel;
        param->mpCParamTL = this;
    }
    SetBackgroundColour(wxColour(216, 216, 216));
}

ParamTL_cls::~ParamTL_cls() = default;

void ParamTL_cls::SetDoubleIndex() {
    TimeCtrl_cls* time = mspCTimeCtrlLink;
    if (time == nullptr) return;
    msMaxFrame = static_cast<int>(time->MaxFrame.mValue);
    msWAMin = static_cast<int>(time->WAMin.mValue);
    msWAMax = static_cast<int>(time->WAMax.mValue);
    msAAMin = static_cast<int>(time->AAMin.mValue);
    msAAMax = static_cast<int>(time->AAMax.mValue);
    msCurrentDoubleIndex = time->GetDoubleIndex(-1, 0);
    msDoubleIndexAAMin = time->GetDoubleIndex(msAAMin, 0);
    msDoubleIndexAAMax = time->GetDoubleIndex(msAAMax, 0);
    msDoubleIndexWAMin = time->GetDoubleIndex(msWAMin, 0);
    msDoubleIndexWAMax = time->GetDoubleIndex(msWAMax, 0);
}

void ParamTL_cls::ProcStartDragging(double t, bool ctrl, bool alt) {
    if (mpCParam != nullptr && ctrl) {
        if (alt) {
            mpCParam->SetKeyTypeMulti(4);
        } else {
            const int i = mCurrentKeyIndex;
            const bool isAuto = i >= 0 && i < mpCParam->GetKeyNumber() &&
                                mpCParam->mVCKeyFrame[static_cast<size_t>(i)].mType == 1;
            mpCParam->SetKeyTypeMulti(isAuto ? 0 : 1);
        }
    }
    mDragStart = mDragTarget = t;
}

void ParamTL_cls::ProcDragging(wxMouseEvent& event) { mbLeftHeld = event.LeftIsDown(); }
