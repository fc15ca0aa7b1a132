#include "render/clsOverlay.h"

#include "render/clsOverlayGUI.h"

Overlay_cls::Overlay_cls() {
    mCConfList.Add(&mCValue, "StandInOverlay=", "0");
}

Overlay_cls::~Overlay_cls() { delete mpCGUI; }

void Overlay_cls::InstantiateGUI(wxWindow* parent) {
    delete mpCGUI;
    mpCGUI = new OverlayGUI_cls(this, parent);
}
