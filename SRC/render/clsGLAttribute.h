// The drawing attributes of one particle type of a data sequence, and
// their page.
//
// Stand-in: a draw-type choice under a key of its own (per sequence and
// type) and the page object. The full attributes replace this unit.
#pragma once

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class DrawOption_cls;
class GLAttributeGUI_cls;
class PDataSequence_cls;
class wxWindow;

class GLAttribute_cls {
public:
    GLAttribute_cls(PDataSequence_cls* sequence, int type, DrawOption_cls* drawOption);
    ~GLAttribute_cls();
    GLAttribute_cls(const GLAttribute_cls&) = delete;
    GLAttribute_cls& operator=(const GLAttribute_cls&) = delete;

    bool ReadStrLine(wxString line) { return mCConfList.ReadStrLineAll(line); }
    wxString Serialize() const { return mCConfList.SerializeAll(); }

    // Creates the page object with the parent of its form panel.
    void InstantiateGUI(wxWindow* parent);

    PDataSequence_cls* mpCSequence;
    int mType;
    DrawOption_cls* mpCDrawOption;
    GLAttributeGUI_cls* mpCGUI = nullptr;  // owned; null until InstantiateGUI
    ConfItemList_cls mCConfList;
    ConfItemINT_cls mCDrawType;  // 0..2
};
