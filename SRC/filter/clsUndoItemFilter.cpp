// clsUndoItemFilter.cpp -- making, removing and moving filters, first keys.
#include "filter/clsUndoItemFilter.h"

#include <algorithm>

#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterCtrl.h"

namespace {

const wxString kXYZ[3] = {"x", "y", "z"};

// Runs the body with the parameters' undo commands off.
template <class Body>
void WithoutParamCommands(Body body) {
    // The guard is a named local so that it lives until the body has returned; an unnamed
    // temporary would be destroyed before body() starts.
    ParamCommandsOff_cls quiet;
    body();
}

constexpr unsigned long long kMakeMoveBits = UPDATE_BIT_FILTER_RESIZE | UPDATE_BIT_GL;

}  // namespace

CommandFilterMake_cls::CommandFilterMake_cls(FilterCtrl_cls* list, int type, int position,
                                             FilterData_cls* data)
    : mpCFilterCtrl(list),
      mFilterType(type),
      mPosition(position),
      mpCTranslate(new ParamGroup_cls("Translate", 3, kXYZ, 0, false)),
      mpCRotate(new ParamGroup_cls("Rotate", 3, kXYZ, 0, false)),
      mpCScale(new ParamGroup_cls("Scale", 3, kXYZ, 0, false)) {
    mUpdateBit = kMakeMoveBits;
    // Without data the copy stays null and the three groups stay as constructed, and Execute hands
    // them on like that. The groups are made before this return, so the destructor and Execute
    // have them in either case.
    if (data == nullptr) return;
    mpCFilterData = FilterCtrl_cls::NewFilterData(type);
    WithoutParamCommands([&] {
        if (mpCFilterData != nullptr)
            mpCFilterData->CopyFilterDataFromP(data, nullptr, nullptr, nullptr, nullptr);
        // The groups are copied even when NewFilterData returned null for the type.
        mpCTranslate->CopyFromP(data->mpCTrans);
        mpCRotate->CopyFromP(data->mpCRot);
        mpCScale->CopyFromP(data->mpCScale);
    });
}

CommandFilterMake_cls::~CommandFilterMake_cls() {
    delete mpCFilterData;
    delete mpCTranslate;
    delete mpCRotate;
    delete mpCScale;
}

// bUndo is ignored because the direction lies in mFilterType. AddFilter gets the command's own
// copies, which stay owned here and are passed again on each later redo.
void CommandFilterMake_cls::Execute(bool /*bUndo*/) {
    if (mpCFilterCtrl != nullptr) {
        WithoutParamCommands([&] {
            if (mFilterType == -1)
                mpCFilterCtrl->RemoveFilter(mPosition);
            else
                mpCFilterCtrl->AddFilter(mFilterType, mPosition, mpCFilterData, mpCTranslate,
                                         mpCRotate, mpCScale);
        });
    }
    // Runs after the guard has ended, and also when there is no list.
    UpdateBit();
}

CommandFilterMove_cls::CommandFilterMove_cls(FilterCtrl_cls* list, int position, int delta)
    : mpCFilterCtrl(list), mPosition(position), mDelta(delta) {
    mUpdateBit = kMakeMoveBits;
}

void CommandFilterMove_cls::Execute(bool /*bUndo*/) {
    if (mpCFilterCtrl != nullptr) mpCFilterCtrl->MoveFilterExe(mPosition, mDelta);
    UpdateBit();
}

// A null array or a negative n gives a count of 0, so the allocation and the copy below handle an
// empty range. mNumValues must stay declared before mpValues in the class: members are initialised
// in declaration order, and the array's size is read from it.
CommandFilterParamInit_cls::CommandFilterParamInit_cls(FilterCtrl_cls* list,
                                                       const wxString& filterName,
                                                       const wxString& groupTag, int n,
                                                       const double* values, int updateBits)
    : mpCFilterCtrl(list),
      mStrFilterName(filterName),
      mStrGroupTag(groupTag),
      mNumValues(values != nullptr ? std::max(n, 0) : 0),
      mpValues(new double[static_cast<size_t>(mNumValues)]) {
    mStrName = "ParamInit";
    std::copy(values, values + mNumValues, mpValues.get());
    // The mask is widened with its sign: 0x802 becomes 0x1802 with the refresh bit, while a
    // negative int such as -1 sets all 64 bits.
    mUpdateBit = static_cast<unsigned long long>(static_cast<long long>(updateBits)) |
                 UPDATE_BIT_FILTER_REFRESH;
}

void CommandFilterParamInit_cls::Execute(bool /*bUndo*/) {
    if (mpCFilterCtrl != nullptr) {
        WithoutParamCommands([&] {
            // The filter is looked up by name on each run, so the command holds no pointer that a
            // removed filter could leave dangling.
            mpCFilterCtrl->SetParamInit(mStrFilterName, mStrGroupTag, mNumValues, mpValues.get());
        });
    }
    UpdateBit();
}
