// clsShadowVolume.h -- shadow volumes of the particles.
//
// The class-level settings, registered by InitializeStaticMembers and
// edited on the "Option" page: "ShadowQuality=" (0 low, 1 middle, 2 high;
// "1") and "ShadowLength=" (cylinder length in particle radii; "20").
//
// Stand-in: the settings, and the calls of the sphere routine's stencil
// pass, which draw nothing. The shadow renderer
// replaces this unit.
//
// GUI thread only.
#pragma once

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class ArrayAndIndex_cls;

class ShadowVolume_cls {
public:
    // The address of the drawing order the volumes follow.
    explicit ShadowVolume_cls(ArrayAndIndex_cls** order) : mppOrder(order) {}

    // The volumes of the first n entries of the order: which particles
    // cast them (radii null for a constant radius), then their cylinders.
    void CheckShadow(int n, float (*positions)[3], float* radii, float scale, const float* cameraPos,
                     const float* lightPos, double azimuth, double elevation);
    void GLDrawCylinderConstantRadius(int n, float (*positions)[3], float* radii, float scale);
    void GLDrawCylinderVariableRadius(int n, float (*positions)[3], float* radii, float scale);

    ArrayAndIndex_cls** mppOrder;

    // Registers the class-level settings with their defaults (a repeated
    // call registers them again).
    static void InitializeStaticMembers();
    // Offers one line to the class-level settings; true when one took it.
    // Before InitializeStaticMembers there is none.
    static bool ReadStrLineStaticMember(wxString line);
    // The class-level settings' lines.
    static wxString SerializeStaticMember();

    static ConfItemList_cls msCConfListStatic;
    static ConfItemUINT_cls msCShadowQuality;
    static ConfItemFLOAT_cls msCShadowLength;
};
