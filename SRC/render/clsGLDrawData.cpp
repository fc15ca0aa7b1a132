// clsGLDrawData.cpp -- the particle drawer (stand-in).
#include "render/clsGLDrawData.h"

#include <GL/gl.h>

#include "data/clsParticleDataBlock.h"
#include "data/clsSnapData.h"
#include "render/clsColorCurve.h"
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

// Every type shows one and the same colour (constant colours and alpha
// rules alike): the particles then need no colour array.
bool OneColourForAll(GLAttribute_cls** attributes) {
    if (attributes == nullptr) return false;
    const GLAttribute_cls* first = attributes[0];
    for (int k = 0; k < 4; ++k) {
        const GLAttribute_cls* a = attributes[k];
        if (a == nullptr || a->mpCClrCurve == nullptr || a->mpCClrCurve->mCUseColorCurve.mValue)
            return false;
        for (int c = 0; c < 4; ++c)
            if (a->mpCClrCurve->mCConstantColor.mValue[c] != first->mpCClrCurve->mCConstantColor.mValue[c])
                return false;
        if (a->mCAlphaType.mValue != first->mCAlphaType.mValue ||
            a->mCAlphaFactro.mValue != first->mCAlphaFactro.mValue ||
            a->mCAlphaDependBase.mValue != first->mCAlphaDependBase.mValue)
            return false;
    }
    return true;
}

}  // namespace

SnapData_cls* GLDrawData_cls::mspCSnapShot = nullptr;
FilterCtrl_cls* GLDrawData_cls::mspCFilterCtrlBooleanLink = nullptr;
InformationGUI_cls* GLDrawData_cls::mspCInfoPanel = nullptr;
bool GLDrawData_cls::msbUseAbortion = false;
double GLDrawData_cls::msCurrentDoubleIndex = 0.0;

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
    if (step < 1) step = 1;
    SnapData_cls* snap = PrepareSnapShot(block, attributes, offset, step);
    if (snap == nullptr || snap->mPNum < 1 || snap->mpXYZ == nullptr) return;
    // The shadow-volume pass only marks the stencil: plain points cast none.
    if (mbShadowVolumePass) return;

    // Every step-th particle as one point in its own colour, straight from
    // the snapshot's arrays.
    const int count = (snap->mPNum + step - 1) / step;
    const GLsizei stride = static_cast<GLsizei>(sizeof(float) * step);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glPointSize(first != nullptr && first->mCPointSize.mValue > 0
                    ? static_cast<float>(first->mCPointSize.mValue)
                    : 1.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 3 * stride, snap->mpXYZ);
    if (snap->mpColor != nullptr && OneColourForAll(attributes)) {
        glColor4fv(snap->mpColor);  // particle 0's, which every particle shares
    } else if (snap->mpColor != nullptr) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 4 * stride, snap->mpColor);
    } else {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    glDrawArrays(GL_POINTS, 0, count);
    glPopClientAttrib();
    glPopAttrib();
}
