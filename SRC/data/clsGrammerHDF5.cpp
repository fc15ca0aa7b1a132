// clsGrammerHDF5.cpp -- the layout of an HDF5 particle file.
#include "data/clsGrammerHDF5.h"

GrammerHDF5_cls::GrammerHDF5_cls() { Clear(); }

bool GrammerHDF5_cls::IsItemExistBody(int code) const {
    for (uint32_t i = 0; i < mGrammerBody.mDimension && i < ConfArray_cls::MAX_DIMENSION; ++i)
        if (mGrammerBody.mValue[i] == code) return true;
    return false;
}

void GrammerHDF5_cls::Clear() {
    mStrText.clear();
    mGroupNumber = 0;
    mVTime.clear();
    mVPNum.clear();
    mGrammerBody.mDimension = 0;
    mGrammerHead.mDimension = 0;
}
