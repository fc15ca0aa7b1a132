/*
 * Registers the two particle-information settings with their defaults and owns the page that edits
 * them, replacing it on a repeated InstantiateGUI.
 */
#include "render/clsInformation.h"

#include "render/clsInformationGUI.h"

Information_cls::Information_cls() {
    mCConfList.Clear();
    mCConfList.Add(&mCInformationIndex, "InformationIndex=", "0");
    mCConfList.Add(&mCInformationType, "InformationType=", "0");
}

Information_cls::~Information_cls() { delete mpCGUI; }

void Information_cls::InstantiateGUI(wxWindow* parent) {
    delete mpCGUI;
    mpCGUI = new InformationGUI_cls(this, parent);
}
