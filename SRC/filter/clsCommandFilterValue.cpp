// clsCommandFilterValue.cpp -- the undo command of one numeric filter setting.
#include "filter/clsCommandFilterValue.h"

#include "filter/clsFilterCtrl.h"

// Holds one new value for one filter setting and applies it when run as a do or an undo command.
// The constructors, one per value type, pass through Init, which stores the target list, the
// identifier, the kind and the update mask; each then fills the one value field that belongs to
// its kind. Execute picks the field by that kind, so kind and field must stay matched.
void CommandFilterValue_cls::Init(FilterCtrl_cls* pCFilterCtrl, const wxString& header, int kind,
                                  const char* name, int updateBits) {
    mpCFilterCtrl = pCFilterCtrl;
    mStrHeader = header;
    mValueKind = kind;
    mStrName = name;
    // The signed step in between makes the widening copy the sign bit: a mask of -1 becomes 64 set
    // bits, and a mask with bit 31 set also sets the upper 32.
    mUpdateBit = static_cast<unsigned long long>(static_cast<long long>(updateBits));
}

CommandFilterValue_cls::CommandFilterValue_cls(FilterCtrl_cls* pCFilterCtrl,
                                               const wxString& header, float value,
                                               int updateBits) {
    Init(pCFilterCtrl, header, KIND_FLOAT, "FilterFloat", updateBits);
    mFValue = value;
}

CommandFilterValue_cls::CommandFilterValue_cls(FilterCtrl_cls* pCFilterCtrl,
                                               const wxString& header, double value,
                                               int updateBits) {
    Init(pCFilterCtrl, header, KIND_DOUBLE, "FilterDouble", updateBits);
    mDValue = value;
}

CommandFilterValue_cls::CommandFilterValue_cls(FilterCtrl_cls* pCFilterCtrl,
                                               const wxString& header, int value,
                                               int updateBits) {
    Init(pCFilterCtrl, header, KIND_INT, "FilterINT", updateBits);
    mIValue = value;
}

CommandFilterValue_cls::CommandFilterValue_cls(FilterCtrl_cls* pCFilterCtrl,
                                               const wxString& header, unsigned int value,
                                               int updateBits) {
    Init(pCFilterCtrl, header, KIND_UINT, "FilterUINT", updateBits);
    mUValue = value;
}

CommandFilterValue_cls::CommandFilterValue_cls(FilterCtrl_cls* pCFilterCtrl,
                                               const wxString& header, const wxString& value,
                                               int updateBits) {
    Init(pCFilterCtrl, header, KIND_STRING, "FilterSTR", updateBits);
    mStrValue = value;
}

// The direction flag is ignored because the value to apply, new or old, is already in the command.
void CommandFilterValue_cls::Execute(bool /*bUndo*/) {
    if (mpCFilterCtrl != nullptr) {
        switch (mValueKind) {
        case KIND_FLOAT:
            // SetValue takes a double and an int; the one that does not fit the kind is passed as
            // zero.
            mpCFilterCtrl->SetValue(mStrHeader, static_cast<double>(mFValue), 0);
            break;
        case KIND_DOUBLE:
            mpCFilterCtrl->SetValue(mStrHeader, mDValue, 0);
            break;
        case KIND_INT:
            mpCFilterCtrl->SetValue(mStrHeader, 0.0, mIValue);
            break;
        case KIND_UINT:
            mpCFilterCtrl->SetValue(mStrHeader, 0.0, static_cast<int>(mUValue));
            break;
        default:  // text settings have no identifier: nothing to apply
            break;
        }
    }
    // Runs for a null list and for the text kind too, so the update is requested even when no
    // setting was applied.
    UpdateBit();
}
