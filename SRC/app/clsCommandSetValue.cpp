/*
 * Stores a value, a colour or a data path in a command object at construction and applies it when
 * Execute runs. Undo works by pairing two such objects, one holding the new value and one the old,
 * so Execute ignores its argument and simply writes what it holds. The value and colour commands
 * finish with UpdateBit(), which uses the mask set in the constructor; the data command calls the
 * controller instead. RedoLastValueStepWith rewrites the newest value step on GCUndoList so that
 * further changes join it.
 */
#include "app/clsCommandSetValue.h"

#include <cstdio>

#include "CONFITEM/clsConfItem.h"
#include "app/clsMain.h"
#include "data/clsDataLoader.h"

// Execute writes through an untyped pointer, so a type of another size would spill into the memory
// beside the target or leave part of it unset.
static_assert(sizeof(bool) == 1, "the bool kind writes one byte");
static_assert(sizeof(float) == 4 && sizeof(double) == 8 && sizeof(int) == 4 &&
                  sizeof(unsigned int) == 4,
              "value kinds are 4 and 8 bytes");

namespace {

// Sign extension keeps a negative mask's upper half set: -1 gives 64 one bits, and a mask with
// only bit 31 set gives ones in bits 31 to 63.
unsigned long long WidenMask(int updateBit) {
    return static_cast<unsigned long long>(static_cast<long long>(updateBit));
}

}  // namespace

// ---------------------------------------------------------------- CommandSetValue_cls

CommandSetValue_cls::CommandSetValue_cls(void* pTarget, float value, int updateBit)
    : mpTarget(pTarget), mKind(KIND_FLOAT), mFValue(value) {
    mStrName = "float";
    mUpdateBit = WidenMask(updateBit);
}

CommandSetValue_cls::CommandSetValue_cls(void* pTarget, double value, int updateBit)
    : mpTarget(pTarget), mKind(KIND_DOUBLE), mDValue(value) {
    mStrName = "double";
    mUpdateBit = WidenMask(updateBit);
}

CommandSetValue_cls::CommandSetValue_cls(void* pTarget, int value, int updateBit)
    : mpTarget(pTarget), mKind(KIND_INT), mIValue(value) {
    mStrName = "value";
    mUpdateBit = WidenMask(updateBit);
}

CommandSetValue_cls::CommandSetValue_cls(void* pTarget, unsigned int value, int updateBit)
    : mpTarget(pTarget), mKind(KIND_UINT), mUValue(value) {
    mStrName = "uint";
    mUpdateBit = WidenMask(updateBit);
}

CommandSetValue_cls::CommandSetValue_cls(void* pTarget, wxString value, int updateBit)
    : mpTarget(pTarget), mKind(KIND_STRING), mStrValue(value) {  // a copy of the text
    mStrName = "str";
    mUpdateBit = WidenMask(updateBit);
}

CommandSetValue_cls::CommandSetValue_cls(void* pTarget, bool value, int updateBit)
    : mpTarget(pTarget), mKind(KIND_BOOL), mIValue(value ? 1 : 0) {
    mStrName = "value";
    mUpdateBit = WidenMask(updateBit);
}

// The explicit wxString selects the text constructor. A null pointer is recorded as empty text.
CommandSetValue_cls::CommandSetValue_cls(void* pTarget, const char* value, int updateBit)
    : CommandSetValue_cls(pTarget, wxString(value ? value : ""), updateBit) {}

CommandSetValue_cls::CommandSetValue_cls(void* pTarget, const wchar_t* value, int updateBit)
    : CommandSetValue_cls(pTarget, wxString(value ? value : L""), updateBit) {}

void CommandSetValue_cls::Execute(bool) {
    if (mpTarget != nullptr) {
        switch (mKind) {
            case KIND_FLOAT:
                *static_cast<float*>(mpTarget) = mFValue;
                break;
            case KIND_DOUBLE:
                *static_cast<double*>(mpTarget) = mDValue;
                break;
            case KIND_INT:
                *static_cast<int*>(mpTarget) = mIValue;
                break;
            case KIND_UINT:
                *static_cast<unsigned int*>(mpTarget) = mUValue;
                break;
            case KIND_STRING:
                *static_cast<wxString*>(mpTarget) = mStrValue;
                break;
            case KIND_BOOL:
                *static_cast<bool*>(mpTarget) = (mIValue != 0);  // one byte, 1 or 0
                break;
            default:
                break;  // unknown kind: nothing is stored
        }
    }
    // Runs for a null target too; only the store is skipped.
    UpdateBit();
}

bool RedoLastValueStepWith(double* target, const std::function<void()>& setKeys) {
    const unsigned position = GCUndoList.GetPosition();
    // The zero test must come before position - 1 below, which would wrap around in unsigned
    // arithmetic.
    if (target == nullptr || position == 0 || GCUndoList.GetBlockDepth() != 0) return false;
    auto* last = dynamic_cast<CommandSetValue_cls*>(GCUndoList.GetPCDoCommand(position - 1));
    // The address alone does not prove the type, since mpTarget is a void pointer; the kind
    // confirms that a double was recorded.
    if (last == nullptr || last->mpTarget != target || last->mKind != CommandSetValue_cls::KIND_DOUBLE)
        return false;
    // Value and mask are copied out before the step is taken back and replaced, so nothing below
    // depends on last.
    const double value = last->mDValue;
    const int bits = static_cast<int>(last->mUpdateBit);
    GCUndoList.UndoCurrent();
    // Readable only after the undo. If 2.0 was typed over 1.5, value is 2.0 and the target now
    // holds 1.5, which becomes the new undo value.
    const double old = *target;
    GCUndoList.OpenBlock("");
    GCUndoList.PushNewCommand(new CommandSetValue_cls(target, value, bits),
                              new CommandSetValue_cls(target, old, bits));
    GCUndoList.ExecCurrent();
    // Runs after the value is back in the target and before the block closes, so setKeys() sees
    // the typed value and the steps it pushes belong to the same undo.
    setKeys();
    GCUndoList.CloseBlock("");
    return true;
}

// ---------------------------------------------------------------- CommandSetColor_cls

CommandSetColor_cls::CommandSetColor_cls(ConfItemFLOATARRAY_cls* pTarget, float* pColor,
                                         int updateBit)
    : mpTarget(pTarget),
      mR(pColor ? pColor[0] : 0.0f),
      mG(pColor ? pColor[1] : 0.0f),
      mB(pColor ? pColor[2] : 0.0f),
      mA(pColor ? pColor[3] : 0.0f) {
    mUpdateBit = WidenMask(updateBit);
}

void CommandSetColor_cls::Execute(bool) {
    if (mpTarget != nullptr) {
        mpTarget->mValue[0] = mR;
        mpTarget->mValue[1] = mG;
        mpTarget->mValue[2] = mB;
        mpTarget->mValue[3] = mA;
    }
    // Prints the low 32 bits as a signed number, so a mask given as -1 shows as -1.
    printf("ColorExecute Updatebit=%d\n", static_cast<int>(static_cast<unsigned int>(mUpdateBit)));
    UpdateBit();
}

// ---------------------------------------------------------------- CommandLoadData_cls

CommandLoadData_cls::CommandLoadData_cls(Main_cls* pCMain, wxString path)
    : mpCMain(pCMain), mStrPath(path) {}

// Takes its own copy of the settings, so later changes to the caller's object do not alter what a
// redo loads.
CommandLoadData_cls::CommandLoadData_cls(Main_cls* pCMain, wxString path, const DataLoadSettings_cls& settings)
    : mpCMain(pCMain), mStrPath(path), mpSettings(std::make_unique<DataLoadSettings_cls>(settings)) {}

// Defined here because the header only forward-declares DataLoadSettings_cls, and unique_ptr needs
// the complete type to delete it.
CommandLoadData_cls::~CommandLoadData_cls() = default;

void CommandLoadData_cls::Execute(bool) {
    if (mpCMain == nullptr) return;
    // The path is tested first, so an empty one closes the data even when settings were supplied.
    if (mStrPath.IsEmpty())
        mpCMain->CloseData();
    else if (mpSettings)
        mpCMain->OpenDataFile(mStrPath, *mpSettings);
    else
        mpCMain->OpenDataFile(mStrPath);
}
