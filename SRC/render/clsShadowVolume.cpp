// clsShadowVolume.cpp -- shadow volumes of the particles.
#include "render/clsShadowVolume.h"

ConfItemList_cls ShadowVolume_cls::msCConfListStatic;
ConfItemINT_cls ShadowVolume_cls::msCStandIn;

void ShadowVolume_cls::InitializeStaticMembers() {
    msCConfListStatic.Clear();
    msCConfListStatic.Add(&msCStandIn, "StandInShadowVolume=", "0");
}

bool ShadowVolume_cls::ReadStrLineStaticMember(wxString line) {
    return msCConfListStatic.ReadStrLineAll(line);
}

wxString ShadowVolume_cls::SerializeStaticMember() { return msCConfListStatic.SerializeAll(); }
