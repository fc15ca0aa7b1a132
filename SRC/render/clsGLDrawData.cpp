// clsGLDrawData.cpp -- the particle drawer.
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
