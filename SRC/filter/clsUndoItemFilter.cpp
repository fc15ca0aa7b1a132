// clsUndoItemFilter.cpp -- making and removing filters, first group values.
#include "filter/clsUndoItemFilter.h"

#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterCtrl.h"
#include "scene/clsSceneObj.h"

namespace {

// The group of the object's placement groups, or of their folder, with the name.
ParamGroup_cls* FindGroup(ParamGroup_cls* group, const wxString& name) {
    if (group == nullptr) return nullptr;
    if (group->GetName() == name) return group;
    for (ParamGroup_cls* child : group->mVpCChildren)
        if (ParamGroup_cls* found = FindGroup(child, name)) return found;
    return nullptr;
}

}  // namespace

CommandFilterMake_cls::CommandFilterMake_cls(FilterCtrl_cls* list, int type, int position,
                                             FilterData_cls* data)
    : mpCFilterCtrl(list), mFilterType(type), mPosition(position), mpCData(data) {
    mStrName = "FilterMake";
    mUpdateBit = UPDATE_BIT_FILTER_RESIZE | UPDATE_BIT_FILTER_REFRESH | UPDATE_BIT_GL;
}

void CommandFilterMake_cls::Execute(bool bUndo) {
    (void)bUndo;
    if (mpCFilterCtrl == nullptr) return;
    if (mFilterType == -1)
        mpCFilterCtrl->RemoveFilter(mPosition);
    else
        mpCFilterCtrl->MakeFilter(mFilterType, mPosition, mpCData);
    UpdateBit();
}

CommandFilterParamInit_cls::CommandFilterParamInit_cls(FilterCtrl_cls* list,
                                                       const wxString& filterName,
                                                       const wxString& groupName, int count,
                                                       const double* values, long long updateBit)
    : mpCFilterCtrl(list), mStrFilterName(filterName), mStrGroupName(groupName) {
    mStrName = "ParamInit";
    if (values != nullptr && count > 0) mVDValue.assign(values, values + count);
    mUpdateBit = static_cast<unsigned long long>(updateBit) | UPDATE_BIT_FILTER_REFRESH;
}

void CommandFilterParamInit_cls::Execute(bool bUndo) {
    (void)bUndo;
    FilterBase_cls* filter =
        mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetPCFilterFromName(mStrFilterName) : nullptr;
    SceneObj_cls* data = filter != nullptr ? filter->GetPCData() : nullptr;
    ParamGroup_cls* group = data != nullptr ? FindGroup(data->mpCRoot, mStrGroupName) : nullptr;
    if (group != nullptr) {
        for (size_t i = 0; i < mVDValue.size(); ++i) {
            Parameters_cls* parameter = group->GetPCParam(static_cast<int>(i));
            if (parameter != nullptr) parameter->ExecCommandInitSet(mVDValue[i], 0.0);
        }
    }
    UpdateBit();
}
