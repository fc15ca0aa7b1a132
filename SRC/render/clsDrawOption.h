// clsDrawOption.h -- the drawing options shared by every data sequence and
// every view.
//
// Public names others use:
//   DrawOption_cls  -- how strongly particles are downsized, how they are
//                      depth-sorted, whether each type has its own attribute
//                      and whether spheres cast shadow volumes; its page is
//                      DrawOptionGUI_cls ("Option")
//
// Settings, in this order (also their order in project files):
// "DownSizing=" (int, "1": every n-th particle is drawn; a value below 1
// read from a file becomes 1), "SortOrder=" (0 no sort, 1 z-sort for
// transparency, 2 z-sort for solid objects; "0"), "Classify=" (0 every
// particle with attribute 0, 1 each type with its own; "1"), "Shadow=" (0
// none, 1 shadow volumes, 2 shadow volumes drawn visibly; "0").
//
// The drawer reads DownSizing, SortOrder and Classify through attribute 0's
// pointer to this object; the views read Shadow. GUI thread only.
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

    // Offers the line to the four settings; true when one took it.
    bool ReadStrLine(wxString line);
    // The four settings' lines.
    wxString Serialize() const { return mCConfList.SerializeAll(); }

    // Creates the page object with the parent of its form panel.
    void InstantiateGUI(wxWindow* parent);

    DrawOptionGUI_cls* mpCGUI = nullptr;  // owned; null until InstantiateGUI
    ConfItemList_cls mCConfList;
    ConfItemINT_cls mCDownSizing;
    ConfItemUINT_cls mCSortOrder;
    ConfItemUINT_cls mCClassify;
    ConfItemUINT_cls mCShadow;
};
