// clsShaderCtrl.cpp -- the lighting programs.
#include "render/clsShaderCtrl.h"

#include <GL/glext.h>

ShaderCtrl_cls::ShaderCtrl_cls() {
    mCConfList.Clear();
    mCConfList.Add(&mCCartoonBoldness, "CartoonBoldness=", "0.3");
}

void ShaderCtrl_cls::InitializeShader(wxWindow* parent, bool available) {
    // Set before the builds because MakeShader can only clear the flag. A failure in any of the
    // three therefore turns shaders off as a whole, and BeginShader then leaves drawing to the
    // fixed function.
    mbShaderEnabled = available;
    if (!mbShaderEnabled) return;
    MakeShader(parent, mProgramGouraud, mStrFolder + "Gouraud.vert", mStrFolder + "Gouraud.frag");
    MakeShader(parent, mProgramPhong, mStrFolder + "Phong.vert", mStrFolder + "Phong.frag");
    MakeShader(parent, mProgramCartoon, mStrFolder + "Cartoon.vert", mStrFolder + "Cartoon.frag");
    if (!mbShaderEnabled) {
        glUseProgram(0);
        return;
    }
    // Uniform locations exist only after a successful link, so they are fetched here and must be
    // fetched again if a program is rebuilt.
    SetShaderParamIDs();
    // glUniform writes to the current program, hence the cartoon program is bound for its starting
    // values and unbound afterwards.
    glUseProgram(mProgramCartoon);
    glUniform1i(mLocLightNumberCartoon, 0);
    glUniform1f(mLocBoldnessCartoon, mCCartoonBoldness.mValue);
    glUseProgram(0);
}

// A uniform the linked program lacks, as can happen with the fallback fragment shader, gets
// location -1, and glUniform silently ignores that. The cartoon program is left current.
int ShaderCtrl_cls::SetShaderParamIDs() {
    glUseProgram(mProgramGouraud);
    mLocLightNumberGouraud = glGetUniformLocation(mProgramGouraud, "lightNumberGouraud");
    glUseProgram(mProgramPhong);
    mLocLightNumberPhong = glGetUniformLocation(mProgramPhong, "lightNumberPhong");
    mLocFogMode = glGetUniformLocation(mProgramPhong, "fogMode");
    glUseProgram(mProgramCartoon);
    mLocLightNumberCartoon = glGetUniformLocation(mProgramCartoon, "lightNumberCartoon");
    mLocShadowVolumeModeCartoon = glGetUniformLocation(mProgramCartoon, "shadowVolumeModeCartoon");
    mLocBoldnessCartoon = glGetUniformLocation(mProgramCartoon, "boldnessCartoon");
    return mLocBoldnessCartoon;
}

// Translates the fixed-function fog state into the number sent to the Phong program: 0 for no fog,
// 1 to 3 for the modes below.
int ShaderCtrl_cls::GetFogModeCode() {
    if (!glIsEnabled(GL_FOG)) return 0;
    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    switch (mode) {
        case GL_EXP: return 1;
        case GL_EXP2: return 2;
        case GL_LINEAR: return 3;
        default: return 0;
    }
}

void ShaderCtrl_cls::BeginShader(int type, int lightCount) {
    if (!mbShaderEnabled) return;
    // Any type without a case below, and so the fixed function, is served by this reset alone.
    glUseProgram(0);
    switch (type) {
        case SHADER_GOURAUD:
            glUseProgram(mProgramGouraud);
            SetShaderParamGouraud(lightCount);
            break;
        case SHADER_PHONG: {
            // Fog is sampled at each BeginShader, so a change of fog made afterwards shows only at
            // the next call.
            const int fog = GetFogModeCode();
            glUseProgram(mProgramPhong);
            SetShaderParamPhong(lightCount, fog);
            break;
        }
        case SHADER_CARTOON: {
            // The single-light pass of a shadowed light has no ambient.
            GLfloat ambient[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            glGetLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
            glUseProgram(mProgramCartoon);
            // Sending the boldness each time lets a changed setting take effect without rebuilding
            // the program.
            SetShaderParamCartoon(lightCount, mCCartoonBoldness.mValue);
            // Only the red part of light 0's ambient is tested: one light with ambient red 0
            // counts as the shadowed pass, while two lights or an ambient red of 0.2 do not.
            SetShaderParamCartoonShadowMode(lightCount == 1 && ambient[0] == 0.0f);
            break;
        }
        default:
            break;  // fixed function
    }
}

void ShaderCtrl_cls::EndShader(int type) {
    (void)type;
    // One reset ends every type, which is why the argument is not needed.
    if (mbShaderEnabled) glUseProgram(0);
}

// Like the setters below, this needs its own program to be current, which BeginShader sees to just
// before the call.
void ShaderCtrl_cls::SetShaderParamGouraud(int lightCount) {
    glUniform1i(mLocLightNumberGouraud, lightCount);
}

void ShaderCtrl_cls::SetShaderParamPhong(int lightCount, int fogMode) {
    glUniform1i(mLocLightNumberPhong, lightCount);
    glUniform1i(mLocFogMode, fogMode);
}

void ShaderCtrl_cls::SetShaderParamCartoon(int lightCount, float boldness) {
    glUniform1i(mLocLightNumberCartoon, lightCount);
    glUniform1f(mLocBoldnessCartoon, boldness);
}

void ShaderCtrl_cls::SetShaderParamCartoonShadowMode(bool singleShadowedLight) {
    // The uniform is inverted with respect to the argument: 0 marks the single shadowed light, 1
    // every other case.
    glUniform1i(mLocShadowVolumeModeCartoon, singleShadowedLight ? 0 : 1);
}
