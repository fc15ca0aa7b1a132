// The particle information settings, and their page.
//
// Stand-in: one settings item of a key of its own, and a page with one row
// bound to it, so that the upper pane's notebook, the project files and the
// refresh commands can be exercised. The full settings replace this unit.
#pragma once

#include <wx/string.h>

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

    bool ReadStrLine(wxString line) { return mCConfList.ReadStrLineAll(line); }
    wxString Serialize() const { return mCConfList.SerializeAll(); }

    // Creates the page object with the parent of its form panel.
    void InstantiateGUI(wxWindow* parent);

    InformationGUI_cls* mpCGUI = nullptr;  // owned; null until InstantiateGUI
    ConfItemList_cls mCConfList;
    ConfItemINT_cls mCValue;
    // Which values the page shows: 0 the display snapshot, 1 the stored
    // block (not a setting yet).
    ConfItemUINT_cls mCInformationType;
};
