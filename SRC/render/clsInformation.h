// The particle information settings: which particle of the current snapshot
// the "Info" page shows ("InformationIndex=", file order from 0) and whether
// as drawn ("InformationType=" 0, "Interp.") or as stored (1, "Raw Data").
// The two settings are never written to or read from a file: each run
// starts at particle 0, "Interp.".
#pragma once

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class InformationGUI_cls;
class wxWindow;

class Information_cls {
public:
    Information_cls();
    ~Information_cls();
    Information_cls(const Information_cls&) = delete;
    Information_cls& operator=(const Information_cls&) = delete;

    // Creates the page object with the parent of its form panel.
    void InstantiateGUI(wxWindow* parent);

    ConfItemList_cls mCConfList;
    ConfItemINT_cls mCInformationIndex;
    ConfItemUINT_cls mCInformationType;
    InformationGUI_cls* mpCGUI = nullptr;  // owned; null until InstantiateGUI
};
