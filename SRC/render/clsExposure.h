// clsExposure.h -- the tone adjustment of the composed image.
//
// Public names others use:
//   Exposure_cls  -- the exposure settings and their GLSL program; Begin and
//                    End bracket the drawing of a composed image, which the
//                    program adjusts; its page is ExposureGUI_cls
//                    ("Exposure")
//
// Settings, in this order (also their order in project files):
// "ExposureLevel=" (two doubles, "0 1": the level range stretched to 0..1),
// "ExposureGamma=" (float, "1"), "ExposureHueOffset=" (int degrees, "0"),
// "ExposureSaturation=" (int, "0": -100 grey to 100 twice as colourful).
// At these defaults the image passes unchanged (IsDefault, exact
// comparison).
//
// The program: resource files "GL/exposure.vert" and "GL/exposure.frag",
// built by Initialize when the first view initialises its GL state; its
// uniforms are "textureImage" (unit 0), "levelMin", "levelMax", "gamma"
// (vec4, the setting in every component), "hueOffset", "saturation",
// "blendMode" (int) and "alpha" (float). mAlpha and mBlendMode are not
// settings: the view sets them while it bakes a frame (1 and 0 otherwise).
// Without GLSL, or when the program does not build or only with the
// fallback fragment shader (the shader base reports why), Begin and End do
// nothing and images are drawn unadjusted.
//
// One instance, owned by the central controller. GUI thread only; every GL
// call needs the shared view context current.
#pragma once

#include <GL/gl.h>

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

    // Builds the program when shaders are available; parent is the error
    // boxes' parent. The page (when made) follows the result.
    void Initialize(wxWindow* parent, bool shadersAvailable);
    // Use the program with the settings' uniforms, and leave it.
    void Begin();
    void End();
    // The four settings hold exactly their defaults.
    bool IsDefault() const;

    // The uniform look-up, the sampler unit and the settings' uniforms for
    // a program the caller has bound.
    void SetParamIDs(GLuint program);
    void SetParamTexture(int unit);
    void SetParamExposure();

    // Offers the line to the four settings; true when one took it.
    bool ReadStrLine(wxString line) { return mCConfList.ReadStrLineAll(line); }
    // The four settings' lines.
    wxString Serialize() const { return mCConfList.SerializeAll(); }

    // Creates the page object with the parent of its form panel.
    void InstantiateGUI(wxWindow* parent);

    ExposureGUI_cls* mpCGUI = nullptr;  // owned; null until InstantiateGUI
    bool mbShaderReady = false;         // the program was built
    ConfItemList_cls mCConfList;
    ConfItemDOUBLEARRAY_cls mCExposureLevel;
    ConfItemFLOAT_cls mCExposureGamma;
    ConfItemINT_cls mCExposureHueOffset;
    ConfItemINT_cls mCExposureSaturation;
    float mAlpha = 1.0f;
    int mBlendMode = 0;
    GLint mLocTextureImage = -1;
    GLint mLocLevelMin = -1;
    GLint mLocLevelMax = -1;
    GLint mLocGamma = -1;
    GLint mLocHueOffset = -1;
    GLint mLocSaturation = -1;
    GLint mLocAlpha = -1;
    GLint mLocBlendMode = -1;
    GLuint mProgram = 0;
    // The program files (tests point them elsewhere).
    wxString mStrVertexFile = "GL/exposure.vert";
    wxString mStrFragmentFile = "GL/exposure.frag";
};
