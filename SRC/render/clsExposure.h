// The exposure settings of the particle drawing, and their page.
//
// Stand-in: one settings item of a key of its own, and a page with one row
// bound to it, so that the upper pane's notebook, the project files and the
// refresh commands can be exercised. The full settings replace this unit.
#pragma once

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class ExposureGUI_cls;
class wxWindow;

class Exposure_cls {
public:
    Exposure_cls();
    ~Exposure_cls();
    Exposure_cls(const Exposure_cls&) = delete;
    Exposure_cls& operator=(const Exposure_cls&) = delete;

    bool ReadStrLine(wxString line) { return mCConfList.ReadStrLineAll(line); }
    wxString Serialize() const { return mCConfList.SerializeAll(); }

    // Creates the page object with the parent of its form panel.
    void InstantiateGUI(wxWindow* parent);

    ExposureGUI_cls* mpCGUI = nullptr;  // owned; null until InstantiateGUI
    ConfItemList_cls mCConfList;
    ConfItemINT_cls mCValue;
};
