// Timeline strip: frame and interpolation-step number fields.
//
// Stand-in: the strip base alone. The drawn strip replaces it.
#pragma once

#include "anim/clsTLPanelBase.h"

class TimeCtrlGUIAtoi_cls : public TLPanelBase_cls {
public:
    using TLPanelBase_cls::TLPanelBase_cls;
};
