// Timeline strip: row-filter toggle buttons of the timeline.
//
// Stand-in: the strip base alone. The drawn strip replaces it.
#pragma once

#include "anim/clsTLPanelBase.h"

class TimeCtrlGUIButtons_cls : public TLPanelBase_cls {
public:
    using TLPanelBase_cls::TLPanelBase_cls;
};
