// clsCommandFilterValue.h -- the undo command that sets one numeric setting
// of a filter, addressed by its value identifier (filter name, "::" and the
// setting's header; see FilterCtrl_cls). One change is a pair: a do-command
// with the new value and an undo-command with the old one, pushed on
// GCUndoList and executed at once.
#pragma once

#include <wx/string.h>

#include "app/clsUndoManager.h"

class FilterCtrl_cls;

class CommandFilterValue_cls : public CommandItem_cls {
public:
    // Value kinds (mValueKind).
    enum {
        KIND_FLOAT = 0,
        KIND_DOUBLE = 1,
        KIND_INT = 2,
        KIND_UINT = 3,
        KIND_STRING = 10,
    };

    // List, identifier, value, update mask (widened with its sign). Names:
    // "FilterFloat", "FilterDouble", "FilterINT", "FilterUINT", "FilterSTR".
    CommandFilterValue_cls(FilterCtrl_cls* pCFilterCtrl, const wxString& header, float value,
                           int updateBits);
    CommandFilterValue_cls(FilterCtrl_cls* pCFilterCtrl, const wxString& header, double value,
                           int updateBits);
    CommandFilterValue_cls(FilterCtrl_cls* pCFilterCtrl, const wxString& header, int value,
                           int updateBits);
    CommandFilterValue_cls(FilterCtrl_cls* pCFilterCtrl, const wxString& header,
                           unsigned int value, int updateBits);
    CommandFilterValue_cls(FilterCtrl_cls* pCFilterCtrl, const wxString& header,
                           const wxString& value, int updateBits);

    // The same as do and as undo command: a numeric kind sets the setting
    // through FilterCtrl_cls::SetValue (the text kind applies nothing); then
    // the update mask joins the undo manager's pending mask.
    void Execute(bool bUndo) override;

    FilterCtrl_cls* mpCFilterCtrl;
    wxString mStrHeader;
    int mValueKind;
    float mFValue = 0.0f;
    double mDValue = 0.0;
    unsigned int mUValue = 0;
    int mIValue = 0;
    wxString mStrValue;

private:
    void Init(FilterCtrl_cls* pCFilterCtrl, const wxString& header, int kind, const char* name,
              int updateBits);
};
