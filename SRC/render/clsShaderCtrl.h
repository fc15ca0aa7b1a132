// clsShaderCtrl.h -- the lighting programs of spheres and of the object,
// stick and text filters, shared by every drawing attribute.
//
// Public names others use:
//   ShaderCtrl_cls  -- builds the Gouraud, Phong and cartoon programs once
//                      and brackets lit drawing with the program of a
//                      shader type (BeginShader / EndShader)
//
// Shader types (the attribute's "ShaderType"): 0 fixed function, 1
// Gouraud, 2 Phong, 3 cartoon. Program files, resource names under
// mStrFolder ("GL/"): Gouraud.vert and Gouraud.frag, Phong.vert and
// Phong.frag, Cartoon.vert and Cartoon.frag. The programs read the GL
// lights and materials the drawers set; their uniforms are the light count
// of every program ("lightNumberGouraud", "lightNumberPhong",
// "lightNumberCartoon"), the fog mode of Phong ("fogMode": 0 none, 1
// exponential, 2 squared exponential, 3 linear) and the cartoon's edge
// boldness ("boldnessCartoon", "CartoonBoldness=" 0.3) and shadow mode
// ("shadowVolumeModeCartoon": 0 in the single-light pass of a shadowed
// light, else 1).
//
// A program that fails to build turns every program off for the rest of
// the process: spheres are then shaded by the fixed-function pipeline.
//
// GUI thread only, with the shared view context current.
#pragma once

#include <GL/gl.h>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "render/clsShaderBase.h"

class wxWindow;

class ShaderCtrl_cls : public ShaderBase_cls {
public:
    enum ShaderType_enm : int {
        SHADER_FIXED = 0,
        SHADER_GOURAUD = 1,
        SHADER_PHONG = 2,
        SHADER_CARTOON = 3
    };

    // Registers "CartoonBoldness=" (no file reads or writes it). Programs
    // stay off until InitializeShader.
    ShaderCtrl_cls();

    // Builds the three programs when available (GLSL can be used) and
    // looks their uniforms up; parent is the error boxes' parent.
    void InitializeShader(wxWindow* parent, bool available);
    // Makes the program of the type current with its uniforms; does
    // nothing while the programs are off. Unknown types use none.
    void BeginShader(int type, int lightCount);
    // Back to the fixed-function pipeline (the type is not used).
    void EndShader(int type);

    // Uniforms of the program that is current.
    void SetShaderParamGouraud(int lightCount);
    void SetShaderParamPhong(int lightCount, int fogMode);
    void SetShaderParamCartoon(int lightCount, float boldness);
    // "shadowVolumeModeCartoon" = 1 when singleShadowedLight is false, else 0.
    void SetShaderParamCartoonShadowMode(bool singleShadowedLight);
    // Looks the six uniform locations up again; returns the last.
    int SetShaderParamIDs();
    // Fog mode code of the current GL fog state (0 when fog is off).
    static int GetFogModeCode();

    ConfItemList_cls mCConfList;
    ConfItemFLOAT_cls mCCartoonBoldness;
    GLuint mProgramGouraud = 0;
    GLuint mProgramPhong = 0;
    GLuint mProgramCartoon = 0;
    GLint mLocLightNumberGouraud = -1;
    GLint mLocLightNumberPhong = -1;
    GLint mLocLightNumberCartoon = -1;
    GLint mLocFogMode = -1;
    GLint mLocShadowVolumeModeCartoon = -1;
    GLint mLocBoldnessCartoon = -1;
    // Folder of the program files (tests point it elsewhere).
    wxString mStrFolder = "GL/";
};
