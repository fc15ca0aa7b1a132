// Timeline strip: main time strip: the frame ruler with the current frame.
//
// Stand-in: the strip base alone. The drawn strip replaces it.
#pragma once

#include "anim/clsTLPanelBase.h"

class TimeCtrlGUI_cls : public TLPanelBase_cls {
public:
    using TLPanelBase_cls::TLPanelBase_cls;
};
