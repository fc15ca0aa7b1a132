// clsShaderCtrl.cpp -- the lighting programs (nothing yet).
#include "render/clsShaderCtrl.h"

void ShaderCtrl_cls::InitializeShader(wxWindow* window, bool available) {
    (void)window;
    (void)available;
}

void ShaderCtrl_cls::BeginShader(unsigned type, int lightCount) {
    (void)type;
    (void)lightCount;
}

void ShaderCtrl_cls::EndShader(unsigned type) { (void)type; }
