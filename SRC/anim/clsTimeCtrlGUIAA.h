// Timeline strip: active-area strip: the span the timeline shows.
//
// Stand-in: the strip base alone. The drawn strip replaces it.
#pragma once

#include "anim/clsTLPanelBase.h"

class TimeCtrlGUIAA_cls : public TLPanelBase_cls {
public:
    using TLPanelBase_cls::TLPanelBase_cls;
};
