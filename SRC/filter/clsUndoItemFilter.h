// clsUndoItemFilter.h -- the undo commands that make, remove and move
// filters and set the first key of a new filter's group.
//
// Each change is a pair pushed on GCUndoList (do-command first) and
// executed at once; a command does the same as do and as undo. Adding a
// filter is one step of two pairs inside the block "AddFilter":
//     GCUndoList.OpenBlock("AddFilter");
//     GCUndoList.PushNewCommand(new CommandFilterMake_cls(list, type, n, nullptr),
//                               new CommandFilterMake_cls(list, -1, n, nullptr));
//     GCUndoList.ExecCurrent();
//     ... CommandFilterParamInit_cls pair: a scale key (1, 1, 1) ...
//     GCUndoList.CloseBlock("AddFilter");
// The commands find their filter by list position or by name, never by a
// pointer, so a redo after an undo works on the filter made anew.
#pragma once

#include <memory>

#include <wx/string.h>

#include "app/clsUndoManager.h"

class FilterCtrl_cls;
class FilterData_cls;
class ParamGroup_cls;

class CommandFilterMake_cls : public CommandItem_cls {
public:
    // List, type code (-1: remove), position, and the data to make the
    // filter from (null: the type's defaults). The command keeps its own
    // copy of the data and of its translation, rotation and scale groups,
    // made now, so that the filter can come back after it was removed.
    CommandFilterMake_cls(FilterCtrl_cls* list, int type, int position, FilterData_cls* data);
    ~CommandFilterMake_cls() override;

    // Removes the filter at the position (type -1) or adds one of the type
    // there from the copies; mask 0x802 (pane re-layout, 3D views).
    void Execute(bool bUndo) override;

    FilterCtrl_cls* mpCFilterCtrl;
    int mFilterType;
    int mPosition;
    FilterData_cls* mpCFilterData = nullptr;  // owned
    ParamGroup_cls* mpCTranslate;             // owned
    ParamGroup_cls* mpCRotate;                // owned
    ParamGroup_cls* mpCScale;                 // owned
};

class CommandFilterMove_cls : public CommandItem_cls {
public:
    CommandFilterMove_cls(FilterCtrl_cls* list, int position, int delta);

    // FilterCtrl_cls::MoveFilterExe(position, delta); mask 0x802.
    void Execute(bool bUndo) override;

    FilterCtrl_cls* mpCFilterCtrl;
    int mPosition;
    int mDelta;
};

class CommandFilterParamInit_cls : public CommandItem_cls {
public:
    // List, filter name, group tag (the group's name), value count, the
    // values (copied), update mask; the filter refresh (0x1000) is added.
    // Name "ParamInit".
    CommandFilterParamInit_cls(FilterCtrl_cls* list, const wxString& filterName,
                               const wxString& groupTag, int n, const double* values,
                               int updateBits);

    // FilterCtrl_cls::SetParamInit without recording parameter commands: a
    // forced key of the values at the current time; an unknown filter or
    // group changes nothing.
    void Execute(bool bUndo) override;

    FilterCtrl_cls* mpCFilterCtrl;
    wxString mStrFilterName;
    wxString mStrGroupTag;
    int mNumValues;
    std::unique_ptr<double[]> mpValues;
};
