// clsDataSetAndName.h -- one object met while walking an HDF5 file: a
// group, a dataset or a named type, with its name, kind texts and, for a
// dataset, its type text and first dimension (the rows).
//
// The record owns the library objects it opened; its own calls take
// HDF5Common_cls::GetLock(), like every library call.
#pragma once

#include <string>

#include <wx/string.h>

namespace H5 {
class DataSet;
class DataSpace;
class DataType;
}

class DataSetAndName_cls {
public:
    // Kinds, the library's object-type codes.
    enum Kind_enm : int { KIND_GROUP = 0, KIND_DATASET = 1, KIND_TYPE = 2 };

    DataSetAndName_cls(int kind, const std::string& name);
    ~DataSetAndName_cls();
    DataSetAndName_cls(const DataSetAndName_cls&) = delete;
    DataSetAndName_cls& operator=(const DataSetAndName_cls&) = delete;

    // Rank of a dataset (0 for other kinds).
    int GetDimension() const;
    // The first n dimensions into out (0 beyond the rank).
    void GetDimensionSize(int n, int* out) const;
    // "(" + the dimensions joined by "x" + ")"; stores the first dimension.
    wxString GetStrDim();

    H5::DataSet* mpDataSet = nullptr;
    H5::DataType* mpDataType = nullptr;
    H5::DataSpace* mpDataSpace = nullptr;
    int mKind;
    std::string mName;
    wxString mStrKind;  // "GROUP", "DATASET" or "TYPE"
    wxString mStrType;  // datasets: type name and dimensions, e.g. float(1000x3)
    int mFirstDim = 0;
};
