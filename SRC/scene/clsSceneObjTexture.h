// clsSceneObjTexture.h -- the material of object and stick filters.
//
// The lighting shader of the OpenGL views, the shininess, mirror
// reflection, index of refraction, transparency and up to two bump (normal)
// patterns of a user-added geometry, and the POV-Ray interior, finish and
// normal text made from them, which the filters put inside their own
// interior, finish and texture blocks.
//
// The material does not keep a settings list: its owner registers the items
// into its own list (RegisterItems), so they are written and read with the
// owner's other settings. Pattern indices outside 0 to 11 (from a damaged
// file) count as 0, no pattern; CheckNormalPatterns stores that.
//
// Pattern 11 calls POV-Ray's f_ridged_mf, declared in "functions.inc": a
// scene that writes a material for which NeedsFunctionsInclude() is true
// must include msStrPovFunctionsInclude before it.
//
// GUI thread only.
#pragma once

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"

class ConfItemList_cls;
class TexPropertyGUI_cls;

class SceneObjTexture_cls {
public:
    // Pattern indices 0 (none) to PATTERN_COUNT - 1.
    static constexpr unsigned PATTERN_COUNT = 12;
    static constexpr unsigned PATTERN_RIDGED = 11;
    // The POV-Ray text of each pattern index (index 0 is never written).
    static const wxString msAStrPattern[PATTERN_COUNT];
    // The include line that declares the ridged pattern's function.
    static const wxString msStrPovFunctionsInclude;

    SceneObjTexture_cls() = default;
    // Unbinds the editor that shows this material.
    ~SceneObjTexture_cls();
    SceneObjTexture_cls(const SceneObjTexture_cls&) = delete;
    SceneObjTexture_cls& operator=(const SceneObjTexture_cls&) = delete;

    // Adds the fourteen items with their keys and defaults to the owner's
    // list, in writing order: "ShaderType=", "Shininess=", "TransmitType=",
    // "Alpha=", "ReflectType=", "ReflectMin=", "ReflectMax=", "IOR=", then
    // per slot "NormalPattern<n>=", "NormalDegree<n>=", "NormalScale<n>=".
    void RegisterItems(ConfItemList_cls* list);
    // Sets a pattern index outside 0 to 11 to 0; owners call it after their
    // settings were read.
    void CheckNormalPatterns();

    // The alpha of the ambient, diffuse and specular colours: Alpha when
    // the material is transparent, else 1.
    void GetAlphaInfo(float colours[3][4]) const;
    // " ior <IOR>" ("%f") unless IOR is exactly 1, else "".
    wxString GetStrPovInteriorOptions() const;
    // " reflection{<min>,<max>}" ("%f") when ReflectType is not 0, else "".
    wxString GetStrPovFinishOptions() const;
    // The slot's pattern text, its degree ("%f") and " scale <v>" (4
    // decimals): "bumps 0.300000 scale <1.0000,1.0000,1.0000>".
    wxString GetStrPovNormalBase(int slot, const float* scale) const;
    // The normal block: empty without patterns, one line for one pattern,
    // an equal-weight average of both for two. The argument is not used.
    wxString GetStrPovNormal(const wxString& unused) const;
    // Whether the normal block calls the ridged pattern's function.
    bool NeedsFunctionsInclude() const;

    // The pattern index of slot 0, or of slot 1 for any other slot; 0 for
    // an index outside the table. The other slot functions read slots alike.
    unsigned GetNormalPattern(int slot) const;

    ConfItemUINT_cls ShaderType;    // 0 fixed function, 1 Gouraud, 2 Phong, 3 cartoon
    ConfItemINT_cls Shininess;      // specular exponent in the views
    ConfItemUINT_cls ReflectType;   // 0 none, 1 mirror-like, 2 metal-like
    ConfItemFLOAT_cls ReflectMin;   // reflection along the normal
    ConfItemFLOAT_cls ReflectMax;   // reflection at grazing angles
    ConfItemFLOAT_cls IOR;          // 1: none
    ConfItemUINT_cls TransmitType;  // 0 opaque, 1 transmit, 2 filtered
    ConfItemFLOAT_cls Alpha;        // opacity while transparent
    ConfItemUINT_cls NormalPattern0;
    ConfItemUINT_cls NormalPattern1;
    ConfItemFLOAT_cls NormalDegree0;
    ConfItemFLOAT_cls NormalDegree1;
    ConfItemFLOAT_cls NormalScale0;
    ConfItemFLOAT_cls NormalScale1;
    // The editor showing this material, or null; set and cleared by the
    // editor. Not owned.
    TexPropertyGUI_cls* mpCTexGUI = nullptr;

private:
    // The degree and scale items of a slot.
    const ConfItemFLOAT_cls& GetDegreeItem(int slot) const {
        return slot == 0 ? NormalDegree0 : NormalDegree1;
    }
    const ConfItemFLOAT_cls& GetScaleItem(int slot) const {
        return slot == 0 ? NormalScale0 : NormalScale1;
    }
};
