// clsDataSetAndName.cpp -- one object of an HDF5 file walk.
#include "data/clsDataSetAndName.h"

#include <algorithm>
#include <vector>

#include <H5Cpp.h>

#include "CONFITEM/clsCNumber.h"
#include "data/clsHDF5Common.h"

namespace {
using Lock = std::lock_guard<std::recursive_mutex>;
}

// Only the three listed kinds get a text; with another code mKind keeps the number and mStrKind
// stays empty.
DataSetAndName_cls::DataSetAndName_cls(int kind, const std::string& name)
    : mKind(kind), mName(name) {
    switch (kind) {
    case KIND_GROUP: mStrKind = "GROUP"; break;
    case KIND_DATASET: mStrKind = "DATASET"; break;
    case KIND_TYPE: mStrKind = "TYPE"; break;
    default: break;
    }
}

DataSetAndName_cls::~DataSetAndName_cls() {
    // The lock covers closing as well, because deleting these objects calls the HDF5 library.
    // Pointers that were not set are null, and deleting null does nothing.
    const Lock lock(HDF5Common_cls::GetLock());
    try {
        delete mpDataSpace;
        delete mpDataType;
        delete mpDataSet;
    } catch (const H5::Exception&) {
        // Closing failed; nothing more can be done.
    }
}

int DataSetAndName_cls::GetDimension() const {
    // A record without a dataspace has rank 0, so groups and types need no test in the callers.
    if (mpDataSpace == nullptr) return 0;
    const Lock lock(HDF5Common_cls::GetLock());
    try {
        return mpDataSpace->getSimpleExtentNdims();
    } catch (const H5::Exception&) {
        return 0;
    }
}

void DataSetAndName_cls::GetDimensionSize(int n, int* out) const {
    for (int i = 0; i < n; ++i) out[i] = 0;
    const int rank = GetDimension();
    if (rank <= 0) return;
    std::vector<hsize_t> dims(static_cast<size_t>(rank));
    // GetDimension has taken and released this lock by now; the mutex is recursive, so a caller
    // that holds it may also call here.
    const Lock lock(HDF5Common_cls::GetLock());
    try {
        mpDataSpace->getSimpleExtentDims(dims.data());
    } catch (const H5::Exception&) {
        return;
    }
    // Dimensions are 64-bit in the library, so one above 0x7fffffff saturates: 3000000000 rows
    // give 2147483647.
    for (int i = 0; i < n && i < rank; ++i)
        out[i] = static_cast<int>(std::min<hsize_t>(dims[static_cast<size_t>(i)], 0x7fffffff));
}

wxString DataSetAndName_cls::GetStrDim() {
    const int rank = GetDimension();
    std::vector<int> dims(static_cast<size_t>(rank > 0 ? rank : 0));
    if (rank > 0) GetDimensionSize(rank, dims.data());
    wxString text = "(";
    for (size_t i = 0; i < dims.size(); ++i) {
        if (i > 0) text += "x";
        text += CNumber_cls::Printf("%d", dims[i]);
    }
    text += ")";
    // Dimensions 1000 and 3 give "(1000x3)" and 1000 here; rank 0 gives "()" and 0.
    mFirstDim = dims.empty() ? 0 : dims[0];
    return text;
}
