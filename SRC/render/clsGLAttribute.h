// clsGLAttribute.h -- how the particles of one type of a data sequence are
// drawn.
//
// Public names others use:
//   GLAttribute_cls  -- draw type, quality, blending, radius, point size,
//                       alpha rule, lighting program and billboard sprite of
//                       one particle type, its colour curve and its three
//                       material curves, and the attribute block of project
//                       files; holder of the lighting programs all
//                       attributes share
//
// Keys start with the prefix "SEQ<n>TYPE<m>" (sequence n, type m); the
// settings, in their project-file order: "DrawType=" (0 point, 1 billboard,
// 2 sphere, 3 both, 4 hide; "0"), "DrawQuality=" (0 low, 1 middle, 2 high;
// "0"), "BlendType=" (0 alpha blend, 1 additive; "0"), "RadiusType=" (0 the
// data radius x RadiusFactor, 1 the radius 1 x RadiusFactorForConst; "0"),
// "RadiusFactor=" ("1"), "RadiusFactorForConst=" ("0.001"), "PointSize="
// (pixels; "10"), "AlphaType=" (0 constant, 1 depends on the radius; "0"),
// "ShaderType=" (0 original, 1 Gouraud, 2 Phong, 3 toon; "0"),
// "AlphaFactro=" ("1"), "AlphaDependBase=" ("1"), "AlphaMax=" ("1"),
// "TexFileBillboard=" (PNG of the billboard sprite, relative to the working
// folder; "Texture/ParticleA.png").
//
// The block of an attribute: the blocks of the Ambient, Diffuse, Specular
// and colour curves (key prefixes prefix + "Ambient", "Diffuse", "Specular",
// "Col"), then the thirteen settings lines.
//
// GUI thread only; the drawer's workers read the settings while the GUI
// thread waits. RefreshTex, InitializeShader, BeginShader and EndShader
// need the shared view context current.
#pragma once

#include <istream>

#include <wx/image.h>
#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class ColorCurve_cls;
class DrawOption_cls;
class GLAttributeGUI_cls;
class PDataSequence_cls;
class ShaderCtrl_cls;
class wxWindow;

class GLAttribute_cls {
public:
    // The sequence gives the prefix's n (0 without one).
    GLAttribute_cls(PDataSequence_cls* sequence, int type, DrawOption_cls* drawOption);
    // Deletes the page object, the shared lighting programs when they still
    // exist, the curves and the settings (the sprite texture stays).
    ~GLAttribute_cls();
    GLAttribute_cls(const GLAttribute_cls&) = delete;
    GLAttribute_cls& operator=(const GLAttribute_cls&) = delete;

    // Creates the shared lighting programs once and prepares them.
    static void InitializeShader(wxWindow* window, bool shadersAvailable);
    // Brackets lit drawing with the program of "ShaderType=".
    void BeginShader(int lightCount);
    void EndShader();

    // Creates the page object with the parent of its form panel.
    void InstantiateGUI(wxWindow* parent);

    // "RadiusFactorForConst=" when "RadiusType=" is 1, else "RadiusFactor=".
    float GetRadiusFactor() const;

    // Replaces the sprite texture by the "TexFileBillboard=" picture (repeat
    // wrapping, nearest filtering). A picture that does not load gives one
    // opaque white texel and a message, once per file name.
    void RefreshTex();
    // The staging buffer: R, G, B of every pixel in row order and its alpha
    // (255 for a picture without an alpha plane).
    void GenerateBufferRGBA(const wxImage& image);
    void DeleteBufferRGBA();

    // The attribute block (see above).
    wxString Serialize() const;
    // Offers the line to the four curves (whose group headers read their
    // following lines from the stream), then to the settings; true when one
    // took it.
    bool ReadStrLine(std::wistream& stream, const wxString& line);

    PDataSequence_cls* mpCSequence;  // not owned
    DrawOption_cls* mpCDrawOption;   // not owned
    GLAttributeGUI_cls* mpCGUI = nullptr;  // owned; null until InstantiateGUI
    ColorCurve_cls* mpCClrCurve = nullptr;                         // owned: points and billboards
    ColorCurve_cls* mpCMaterial[3] = {nullptr, nullptr, nullptr};  // owned: ambient, diffuse, specular
    unsigned char* mpBufferRGBA = nullptr;  // owned; only inside RefreshTex
    int mBufferWidth = 0;
    int mBufferHeight = 0;
    unsigned mTexBillboard = 0;  // GL texture name; 0 until the first RefreshTex
    wxImage mCImageBillboard;
    int mType;
    wxString mStrPrefix;  // "SEQ<n>TYPE<m>"
    wxString mStrLabel;   // "Attrib <m>"
    ConfItemList_cls mCConfList;
    ConfItemUINT_cls mCDrawType;
    ConfItemUINT_cls mCDrawQuality;
    ConfItemUINT_cls mCBlendType;
    ConfItemUINT_cls mCRadiusType;
    ConfItemFLOAT_cls mCRadiusFactor;
    ConfItemFLOAT_cls mCRadiusFactorForConst;
    ConfItemINT_cls mCPointSize;
    ConfItemUINT_cls mCAlphaType;
    ConfItemUINT_cls mCShaderType;
    ConfItemFLOAT_cls mCAlphaFactro;
    ConfItemFLOAT_cls mCAlphaDependBase;
    ConfItemFLOAT_cls mCAlphaMax;
    ConfItemSTR_cls mCTexFileBillboard;

    static ShaderCtrl_cls* mspCShaderCtrl;  // shared; null until InitializeShader
};
