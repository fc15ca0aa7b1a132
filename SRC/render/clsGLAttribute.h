// The drawing attributes of one particle type of a data sequence, and
// their page.
//
// Stand-in: the key prefix ("SEQ<n>TYPE<m>") and the display label
// ("Attrib <m>"), a draw-type choice for the page, and an empty settings
// block in project files (nothing is written, no line is taken). The full
// attributes replace this unit.
#pragma once

#include <istream>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"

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

    // The attribute block of the project file; empty for now.
    bool ReadStrLine(std::wistream& stream, const wxString& line);
    wxString Serialize() const { return wxString(); }

    // Creates the page object with the parent of its form panel.
    void InstantiateGUI(wxWindow* parent);
    // Reloads the billboard sprite; there is none yet.
    void RefreshTex() {}

    PDataSequence_cls* mpCSequence;
    DrawOption_cls* mpCDrawOption;
    GLAttributeGUI_cls* mpCGUI = nullptr;  // owned; null until InstantiateGUI
    int mType;
    wxString mStrPrefix;  // "SEQ<n>TYPE<m>"
    wxString mStrLabel;   // "Attrib <m>"
    ConfItemINT_cls mCDrawType;  // 0..2, shown on the page
};
