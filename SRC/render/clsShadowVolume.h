// clsShadowVolume.h -- shadow volumes of the particles.
//
// Stand-in: the class-level settings with one integer item,
// "StandInShadowVolume=" (default 0), registered by
// InitializeStaticMembers; nothing is drawn. The full shadow renderer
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
    static ConfItemINT_cls msCStandIn;
};
