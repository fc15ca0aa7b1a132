// clsGLDrawData.cpp -- the particle drawer (stand-in).
#include "render/clsGLDrawData.h"

#include "data/clsParticleDataBlock.h"
#include "data/clsSnapData.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"

namespace {

// The alpha settings of the four types at the last build.
struct AlphaSettings_str {
    float mValues[4][4] = {};
    bool mbValid = false;
};
AlphaSettings_str GCLastAlpha;

AlphaSettings_str ReadAlpha(GLAttribute_cls** attributes) {
    AlphaSettings_str now;
    now.mbValid = true;
    for (int k = 0; k < 4; ++k) {
        const GLAttribute_cls* a = attributes ? attributes[k] : nullptr;
        if (!a) continue;
        now.mValues[k][0] = static_cast<float>(a->mCAlphaType.mValue);
        now.mValues[k][1] = a->mCAlphaFactro.mValue;
        now.mValues[k][2] = a->mCAlphaDependBase.mValue;
        now.mValues[k][3] = a->mCAlphaMax.mValue;
    }
    return now;
}

bool SameAlpha(const AlphaSettings_str& a, const AlphaSettings_str& b) {
    if (!a.mbValid || !b.mbValid) return false;
    for (int k = 0; k < 4; ++k)
        for (int m = 0; m < 4; ++m)
            if (a.mValues[k][m] != b.mValues[k][m]) return false;
    return true;
}

}  // namespace

SnapData_cls* GLDrawData_cls::mspCSnapShot = nullptr;
FilterCtrl_cls* GLDrawData_cls::mspCFilterCtrlBooleanLink = nullptr;
InformationGUI_cls* GLDrawData_cls::mspCInfoPanel = nullptr;
bool GLDrawData_cls::msbUseAbortion = false;

std::atomic<bool> GbSpecial{false};
std::atomic<int> GDrawingStage{0};
std::atomic<int> GDrawingPercentage{100};

void GLDrawData_cls::DeleteSnapShot() {
    delete mspCSnapShot;
    mspCSnapShot = nullptr;
    GCLastAlpha.mbValid = false;
}

SnapData_cls* GLDrawData_cls::PrepareSnapShot(PDataBlock_cls* block, GLAttribute_cls** attributes,
                                              double offset, int step) {
    if (!block) return nullptr;
    if (step < 1) step = 1;
    const AlphaSettings_str alpha = ReadAlpha(attributes);
    if (mspCSnapShot && mspCSnapShot->IsItSameSnap(block, offset, step) &&
        SameAlpha(alpha, GCLastAlpha))
        return mspCSnapShot;
    if (mspCSnapShot)
        mspCSnapShot->Rebuild(block, attributes, offset, step);
    else
        mspCSnapShot = new SnapData_cls(block, attributes, offset, step);
    GCLastAlpha = alpha;
    return mspCSnapShot;
}

GLDrawData_cls::~GLDrawData_cls() { DeleteSnapShot(); }

void GLDrawData_cls::SetCameraPos(const double* position) {
    for (int k = 0; k < 3; ++k) mCameraPos[k] = static_cast<float>(position[k]);
}

void GLDrawData_cls::SetCameraDir(const double* direction) {
    for (int k = 0; k < 3; ++k) mCameraDir[k] = static_cast<float>(direction[k]);
}

void GLDrawData_cls::SetLightSourceInfo(int count, const float* vector, double azimuth,
                                        double elevation) {
    mLightNumber = count;
    for (int k = 0; k < 3; ++k) mLightPos[k] = vector != nullptr ? vector[k] : 0.0;
    mLightAzimuth = azimuth;
    mLightElevation = elevation;
}

void GLDrawData_cls::GLDraw(int pass, PDataBlock_cls* block, GLAttribute_cls** attributes,
                            double offset) {
    (void)pass;
    if (!block || block->GetParticleNumber() < 1) return;
    int step = 1;
    const GLAttribute_cls* first = attributes ? attributes[0] : nullptr;
    if (first && first->mpCDrawOption) step = first->mpCDrawOption->mCDownSizing.mValue;
    PrepareSnapShot(block, attributes, offset, step);
}
