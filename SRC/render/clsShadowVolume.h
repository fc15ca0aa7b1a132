// clsShadowVolume.h -- shadow volumes of the particles.
//
// The class-level settings, registered by InitializeStaticMembers and
// edited on the "Option" page: "ShadowQuality=" (0 low, 1 middle, 2 high;
// "1") and "ShadowLength=" (cylinder length in particle radii; "20").
//
// Stand-in: the settings only; nothing is drawn. The shadow renderer
// replaces this unit.
//
// GUI thread only.
#pragma once

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class ShadowVolume_cls {
public:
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
