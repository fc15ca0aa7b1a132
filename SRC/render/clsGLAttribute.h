// The drawing attributes of one particle type of a data sequence, and
// their page.
//
// Stand-in: the key prefix ("SEQ<n>TYPE<m>") and the display label
// ("Attrib <m>"), a draw-type choice for the page, the colour curve and the
// three material curves (prefix + "Col", "Ambient", "Diffuse", "Specular"),
// the alpha settings the display snapshot and the drawer read, and an empty
// settings block in project files (nothing is written, no line is taken).
// The full attributes replace this unit.
#pragma once

#include <istream>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"

class ColorCurve_cls;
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
    ConfItemINT_cls mCDrawType;  // "DrawType=": 0 point, 1 billboard, 2 sphere, 3 both, 4 hide
    ConfItemUINT_cls mCAlphaType;        // "AlphaType=": 1 depends on the radius
    ConfItemFLOAT_cls mCAlphaFactro;     // "AlphaFactro=" "1"
    ConfItemFLOAT_cls mCAlphaDependBase; // "AlphaDependBase=" "1"
    ConfItemFLOAT_cls mCAlphaMax;        // "AlphaMax=" "1"
    ColorCurve_cls* mpCClrCurve = nullptr;                  // owned: points and billboards
    ColorCurve_cls* mpCMaterial[3] = {nullptr, nullptr, nullptr};  // owned: ambient, diffuse, specular
};
