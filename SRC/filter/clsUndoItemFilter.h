// clsUndoItemFilter.h -- the undo commands that make and remove filters and
// set the first values of a new filter's key-framed groups.
//
// Adding a filter is one step of two pairs inside the block "AddFilter":
//     GCUndoList.OpenBlock("AddFilter");
//     GCUndoList.PushNewCommand(new CommandFilterMake_cls(list, type, n, nullptr),
//                               new CommandFilterMake_cls(list, -1, n, nullptr));
//     GCUndoList.ExecCurrent();
//     ... CommandFilterParamInit_cls pair for the new filter's scale ...
//     GCUndoList.CloseBlock("AddFilter");
// The commands find their filter again by position or by name, never by a
// pointer, so a redo after an undo works on the filter made anew.
#pragma once

#include <vector>

#include <wx/string.h>

#include "app/clsUndoManager.h"

class FilterCtrl_cls;
class FilterData_cls;

class CommandFilterMake_cls : public CommandItem_cls {
public:
    // List, filter type (-1: remove), position, settings to make the filter
    // from (null: the type's defaults; not owned). Name "FilterMake".
    CommandFilterMake_cls(FilterCtrl_cls* list, int type, int position, FilterData_cls* data);

    // Makes a filter of the type at the position, or with type -1 removes
    // the filter at the position; then asks for the filter pane's layout, a
    // filter refresh and the 3D views.
    void Execute(bool bUndo) override;

    FilterCtrl_cls* mpCFilterCtrl;
    int mFilterType;
    int mPosition;
    FilterData_cls* mpCData;
};

class CommandFilterParamInit_cls : public CommandItem_cls {
public:
    // List, filter name, group name, value count, the values (copied),
    // update mask; the filter refresh (0x1000) is added to the mask. Name
    // "ParamInit".
    CommandFilterParamInit_cls(FilterCtrl_cls* list, const wxString& filterName,
                               const wxString& groupName, int count, const double* values,
                               long long updateBit);

    // Gives each of the group's first components the value as its only key
    // (at time 0); an unknown filter or group changes nothing.
    void Execute(bool bUndo) override;

    FilterCtrl_cls* mpCFilterCtrl;
    wxString mStrFilterName;
    wxString mStrGroupName;
    std::vector<double> mVDValue;
};
