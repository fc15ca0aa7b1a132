// The draw options: downsizing, sorting and other drawing switches, and their page.
//
// Stand-in: one settings item of a key of its own, and a page with one row
// bound to it, so that the upper pane's notebook, the project files and the
// refresh commands can be exercised. The full settings replace this unit.
#pragma once

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class DrawOptionGUI_cls;
class wxWindow;

class DrawOption_cls {
public:
    DrawOption_cls();
    ~DrawOption_cls();
    DrawOption_cls(const DrawOption_cls&) = delete;
    DrawOption_cls& operator=(const DrawOption_cls&) = delete;

    bool ReadStrLine(wxString line) { return mCConfList.ReadStrLineAll(line); }
    wxString Serialize() const { return mCConfList.SerializeAll(); }

    // Creates the page object with the parent of its form panel.
    void InstantiateGUI(wxWindow* parent);

    DrawOptionGUI_cls* mpCGUI = nullptr;  // owned; null until InstantiateGUI
    ConfItemList_cls mCConfList;
    ConfItemINT_cls mCValue;
    // Draw every n-th particle (1: all).
    ConfItemINT_cls mCDownSizing;
};
