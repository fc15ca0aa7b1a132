// clsAttribItem.h -- one attribute met while walking an HDF5 file: its
// owner ("File" for the file's own attributes, else the group's name), its
// type text, name and value. A "string" keeps its bytes as the value text,
// an "int" and a "float" are read and appended to the value text ("%d",
// "%f"); other types, and attributes holding more than one value, are
// listed with the value 0.
#pragma once

#include <wx/string.h>

namespace H5 {
class Attribute;
}

class AttribItem_cls {
public:
    // Reads the attribute; call under HDF5Common_cls::GetLock(). Without
    // withText a string's bytes are not read (its value stays empty).
    AttribItem_cls(const wxString& owner, const H5::Attribute& attribute, bool withText = true);

    wxString mStrOwner;
    wxString mStrType;
    wxString mStrName;
    wxString mStrValue;
    float mFloatValue = 0.0f;
    int mIntValue = 0;
};
