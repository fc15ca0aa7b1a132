// clsExposure.cpp -- the tone adjustment of the composed image.
#include "render/clsExposure.h"

#include <GL/glext.h>

#include "render/clsExposureGUI.h"
#include "render/clsShaderBase.h"

// Holds four tone settings and hands them as uniforms to a GLSL program that works on whatever is
// drawn between Begin and End. Initialize builds the program and looks up its uniform locations;
// the flag it leaves decides whether Begin and End do anything. Begin uploads the current values
// each time, so an edited setting takes effect at the next bracket without a rebuild.
Exposure_cls::Exposure_cls() {
    mCConfList.Clear();
    mCConfList.Add(&mCExposureLevel, "ExposureLevel=", "0 1");
    mCConfList.Add(&mCExposureGamma, "ExposureGamma=", "1");
    mCConfList.Add(&mCExposureHueOffset, "ExposureHueOffset=", "0");
    mCConfList.Add(&mCExposureSaturation, "ExposureSaturation=", "0");
}

Exposure_cls::~Exposure_cls() { delete mpCGUI; }

void Exposure_cls::Initialize(wxWindow* parent, bool shadersAvailable) {
    mbShaderReady = shadersAvailable;
    // This return skips the page update at the end, so without shaders the form keeps the state it
    // had.
    if (!mbShaderReady) return;
    ShaderBase_cls builder;
    builder.mbShaderEnabled = true;
    builder.MakeShader(parent, mProgram, mStrVertexFile, mStrFragmentFile);
    // A program that did not build, or only with the fallback fragment
    // shader (which knows no image), is never used: the image stays as it is.
    mbShaderReady = builder.mbShaderEnabled && !builder.mbFallbackUsed && mProgram != 0;
    if (mbShaderReady) {
        // glUniform calls act on the program in use, so it is bound first; the locations must then
        // be known before the sampler unit can be set.
        glUseProgram(mProgram);
        SetParamIDs(mProgram);
        SetParamTexture(0);
        glUseProgram(0);
    }
    if (mpCGUI != nullptr) mpCGUI->UpdateStatus();
}

void Exposure_cls::SetParamIDs(GLuint program) {
    // A name that is not an active uniform of the program gives -1, and GL silently ignores values
    // sent to location -1.
    mLocTextureImage = glGetUniformLocation(program, "textureImage");
    mLocLevelMin = glGetUniformLocation(program, "levelMin");
    mLocLevelMax = glGetUniformLocation(program, "levelMax");
    mLocGamma = glGetUniformLocation(program, "gamma");
    mLocHueOffset = glGetUniformLocation(program, "hueOffset");
    mLocSaturation = glGetUniformLocation(program, "saturation");
    mLocAlpha = glGetUniformLocation(program, "alpha");
    mLocBlendMode = glGetUniformLocation(program, "blendMode");
}

void Exposure_cls::SetParamTexture(int unit) { glUniform1i(mLocTextureImage, unit); }

void Exposure_cls::SetParamExposure() {
    const float low = static_cast<float>(mCExposureLevel.mValue[0]);
    const float high = static_cast<float>(mCExposureLevel.mValue[1]);
    const float gamma = mCExposureGamma.mValue;
    glUniform4f(mLocLevelMin, low, low, low, low);
    glUniform4f(mLocLevelMax, high, high, high, high);
    glUniform4f(mLocGamma, gamma, gamma, gamma, gamma);
    glUniform1i(mLocHueOffset, mCExposureHueOffset.mValue);
    glUniform1i(mLocSaturation, mCExposureSaturation.mValue);
    glUniform1i(mLocBlendMode, mBlendMode);
    glUniform1f(mLocAlpha, mAlpha);
}

void Exposure_cls::Begin() {
    if (!mbShaderReady) return;
    glUseProgram(mProgram);
    SetParamExposure();
}

void Exposure_cls::End() {
    // Goes back to program 0, not to a program that was in use before Begin.
    if (mbShaderReady) glUseProgram(0);
}

bool Exposure_cls::IsDefault() const {
    // The defaults 0 and 1 have exact floating-point values, so settings put back to them compare
    // equal, while a gamma of 0.99 already counts as changed.
    return mCExposureLevel.mValue[0] == 0.0 && mCExposureLevel.mValue[1] == 1.0 &&
           mCExposureGamma.mValue == 1.0f && mCExposureHueOffset.mValue == 0 &&
           mCExposureSaturation.mValue == 0;
}

void Exposure_cls::InstantiateGUI(wxWindow* parent) {
    delete mpCGUI;
    mpCGUI = new ExposureGUI_cls(this, parent);
}
