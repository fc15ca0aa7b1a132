// clsGLDrawData.cpp -- the particle drawer (stand-in).
#include "render/clsGLDrawData.h"

#include <type_traits>

#include "data/clsSnapData.h"

namespace {

// Whether T is a complete type here. The display snapshot's class is not
// defined yet, so no snapshot can exist; once clsSnapData.h defines it,
// DeleteSnapShot deletes the snapshot without a change here.
template <typename T, typename = void>
struct IsComplete : std::false_type {};
template <typename T>
struct IsComplete<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};

template <typename T>
void DeleteAndClear(T*& pointer) {
    if constexpr (IsComplete<T>::value) delete pointer;
    pointer = nullptr;
}

}  // namespace

SnapData_cls* GLDrawData_cls::mspCSnapShot = nullptr;
FilterCtrl_cls* GLDrawData_cls::mspCFilterCtrlBooleanLink = nullptr;
InformationGUI_cls* GLDrawData_cls::mspCInfoPanel = nullptr;
bool GLDrawData_cls::msbUseAbortion = false;

std::atomic<bool> GbSpecial{false};
std::atomic<int> GDrawingStage{0};
std::atomic<int> GDrawingPercentage{100};

void GLDrawData_cls::DeleteSnapShot() { DeleteAndClear(mspCSnapShot); }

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
    (void)block;
    (void)attributes;
    (void)offset;
}
