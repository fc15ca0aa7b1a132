// clsShadowVolume.cpp -- shadow volumes of the particles.
#include "render/clsShadowVolume.h"

ConfItemList_cls ShadowVolume_cls::msCConfListStatic;
ConfItemUINT_cls ShadowVolume_cls::msCShadowQuality;
ConfItemFLOAT_cls ShadowVolume_cls::msCShadowLength;

void ShadowVolume_cls::InitializeStaticMembers() {
    msCConfListStatic.Clear();
    msCConfListStatic.Add(&msCShadowQuality, "ShadowQuality=", "1");
    msCConfListStatic.Add(&msCShadowLength, "ShadowLength=", "20");
}

bool ShadowVolume_cls::ReadStrLineStaticMember(wxString line) {
    return msCConfListStatic.ReadStrLineAll(line);
}

wxString ShadowVolume_cls::SerializeStaticMember() { return msCConfListStatic.SerializeAll(); }

void ShadowVolume_cls::CheckShadow(int, float (*)[3], float*, float, const float*, const float*, double,
                                   double) {}

void ShadowVolume_cls::GLDrawCylinderConstantRadius(int, float (*)[3], float*, float) {}

void ShadowVolume_cls::GLDrawCylinderVariableRadius(int, float (*)[3], float*, float) {}
