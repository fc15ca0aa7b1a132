// clsShaderCtrl.h -- the lighting programs of spheres, shared by every
// drawing attribute.
//
// Public names others use:
//   ShaderCtrl_cls  -- prepares the lighting programs once and brackets lit
//                      drawing with the program of a shader type
//
// Stand-in: the three calls the drawing attributes make, which do nothing;
// the lighting programs replace this unit.
//
// GUI thread only, with the shared view context current.
#pragma once

class wxWindow;

class ShaderCtrl_cls {
public:
    // Prepares the programs; available tells whether GLSL can be used.
    void InitializeShader(wxWindow* window, bool available);
    // Starts and ends drawing with the program of the type.
    void BeginShader(unsigned type, int lightCount);
    void EndShader(unsigned type);
};
