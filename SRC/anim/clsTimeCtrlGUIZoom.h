// Timeline strip: zoom buttons of the active area.
//
// Stand-in: the strip base alone. The drawn strip replaces it.
#pragma once

#include "anim/clsTLPanelBase.h"

class TimeCtrlGUIZoom_cls : public TLPanelBase_cls {
public:
    using TLPanelBase_cls::TLPanelBase_cls;
};
