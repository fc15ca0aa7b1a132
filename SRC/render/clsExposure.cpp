#include "render/clsExposure.h"

#include "render/clsExposureGUI.h"

Exposure_cls::Exposure_cls() {
    mCConfList.Add(&mCValue, "StandInExposure=", "0");
}

Exposure_cls::~Exposure_cls() { delete mpCGUI; }

void Exposure_cls::InstantiateGUI(wxWindow* parent) {
    delete mpCGUI;
    mpCGUI = new ExposureGUI_cls(this, parent);
}
