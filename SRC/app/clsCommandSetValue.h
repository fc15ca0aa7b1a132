// Generic undo commands: one value of a plain type through a
// pointer, a colour into a float-array configuration item, opening or closing
// the particle data. Each change is recorded as a pair (do-command with the new
// value, undo-command with the old one) on GCUndoList.
#pragma once

#include <functional>
#include <memory>

#include <wx/string.h>

#include "app/clsUndoManager.h"

class ConfItemFLOATARRAY_cls;
class Main_cls;
class DataLoadSettings_cls;

class CommandSetValue_cls : public CommandItem_cls {
public:
    // Kind codes. KIND_BOOL is 11, a code no other kind uses.
    enum {
        KIND_FLOAT = 0,
        KIND_DOUBLE = 1,
        KIND_INT = 2,
        KIND_UINT = 3,
        KIND_STRING = 10,
        KIND_BOOL = 11,
    };

    // Target, value to write, update mask (widened with its sign). The target
    // must have the value's type; it is not owned and must outlive the command.
    CommandSetValue_cls(void* pTarget, float value, int updateBit);         // "float"
    CommandSetValue_cls(void* pTarget, double value, int updateBit);        // "double"
    CommandSetValue_cls(void* pTarget, int value, int updateBit);           // "value"
    CommandSetValue_cls(void* pTarget, unsigned int value, int updateBit);  // "uint"
    CommandSetValue_cls(void* pTarget, wxString value, int updateBit);      // "str"
    CommandSetValue_cls(void* pTarget, bool value, int updateBit);          // "value", one byte
    // A string literal would otherwise pick the bool form (pointer-to-bool is
    // a standard conversion, wxString a user-defined one): record it as text.
    CommandSetValue_cls(void* pTarget, const char* value, int updateBit);
    CommandSetValue_cls(void* pTarget, const wchar_t* value, int updateBit);

    // Writes the value into the target by kind, then UpdateBit(). The
    // argument is not used.
    void Execute(bool bUndo) override;

    void* mpTarget = nullptr;
    int mKind = -1;
    float mFValue = 0.0f;
    double mDValue = 0.0;
    unsigned int mUValue = 0;
    int mIValue = 0;      // also the bool kind's value, 0 or 1
    wxString mStrValue;   // empty unless the kind is KIND_STRING
};

// A form row records a typed value as an undo step of its own before the hook
// that sets keys from it runs. Called from that hook, this takes the step back
// and does it again together with setKeys() inside one unnamed block, so that
// one undo takes back both value and keys. It does so only when no block is
// open and the last step sets the double at target; returns whether it did
// (setKeys() has then run, otherwise nothing has changed).
bool RedoLastValueStepWith(double* target, const std::function<void()>& setKeys);

// Writes red, green, blue, alpha into elements 0 to 3 of a float-array item.
class CommandSetColor_cls : public CommandItem_cls {
public:
    // pColor: four floats (r, g, b, a), copied at construction.
    CommandSetColor_cls(ConfItemFLOATARRAY_cls* pTarget, float* pColor, int updateBit);

    // Stores the colour, prints "ColorExecute Updatebit=%d\n", UpdateBit().
    void Execute(bool bUndo) override;

    ConfItemFLOATARRAY_cls* mpTarget;
    float mR;
    float mG;
    float mB;
    float mA;
};

// Opens particle data (non-empty path) or closes it (empty path) through the
// controller. An opening command keeps the loader settings the path was
// opened with and puts them in force again each time it runs, so undo and
// redo read every sequence as it was first read; without settings the
// loader's current ones are used. Update mask 0: what it calls posts its own
// refreshes.
class CommandLoadData_cls : public CommandItem_cls {
public:
    CommandLoadData_cls(Main_cls* pCMain, wxString path);
    CommandLoadData_cls(Main_cls* pCMain, wxString path, const DataLoadSettings_cls& settings);
    ~CommandLoadData_cls() override;

    void Execute(bool bUndo) override;

    Main_cls* mpCMain;
    wxString mStrPath;
    std::unique_ptr<DataLoadSettings_cls> mpSettings;  // null: the current ones
};
