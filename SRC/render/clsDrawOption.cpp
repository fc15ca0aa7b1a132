#include "render/clsDrawOption.h"

#include "render/clsDrawOptionGUI.h"

DrawOption_cls::DrawOption_cls() {
    mCConfList.Add(&mCValue, "StandInDrawOption=", "0");
    mCConfList.Add(&mCDownSizing, "StandInDrawDownSizing=", "1");
}

DrawOption_cls::~DrawOption_cls() { delete mpCGUI; }

void DrawOption_cls::InstantiateGUI(wxWindow* parent) {
    delete mpCGUI;
    mpCGUI = new DrawOptionGUI_cls(this, parent);
}
