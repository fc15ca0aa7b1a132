// clsReadHDF5Data.h -- walks an HDF5 particle file and checks its layout.
//
// The walk lists, depth-first from the root, every group, dataset and named
// type (the members of a group in increasing byte-wise name order, each
// subgroup's members right after it) and every attribute of the file and of
// the groups (in creation order). In that walk every group below the root
// is one snapshot; snapshot k's data are the k-th datasets of each name, its
// time and particle number the k-th attributes named "time" and "number".
//
// The layout check (CheckGrammer) requires at least one group, an "xyz" in
// every snapshot, the same dataset list in every group and, within a
// snapshot, the same rows in every dataset as in its "xyz"; it fills a
// GrammerHDF5_cls. Its messages (starting "HDF5 Error.") collect in the
// error text until ShowErrorMessage shows them.
//
// Reading the particle arrays of a snapshot (index lists and copies) is the
// reader's part and is not here yet.
//
// A walker is made for one use. Every library call is made under
// HDF5Common_cls::GetLock(); library failures are caught and reported in
// the error text.
#pragma once

#include <vector>

#include <wx/string.h>

class AttribItem_cls;
class DataSetAndName_cls;
class GrammerHDF5_cls;

namespace H5 {
class Group;
class H5File;
class H5Object;
}

class ReadHDF5Data_cls {
public:
    ReadHDF5Data_cls();
    ~ReadHDF5Data_cls();
    ReadHDF5Data_cls(const ReadHDF5Data_cls&) = delete;
    ReadHDF5Data_cls& operator=(const ReadHDF5Data_cls&) = delete;

    // Opens the file read-only and walks it. False when it is not an HDF5
    // file or cannot be read (the error text says so).
    bool ReadHDF5Data(const wxString& path);
    // The layout check; fills the grammar. False with the message in the
    // error text.
    bool CheckGrammer(GrammerHDF5_cls& grammar);
    // Shows a non-empty error text in a box titled "HDF5 Format Warning."
    // and empties it.
    void ShowErrorMessage();
    // The k-th object (from 0) of the walk with this name; null when fewer.
    DataSetAndName_cls* GetPCDataSet(const wxString& name, int k) const;
    // The number of attributes with this name in the walk.
    int GetAttributeCount(const wxString& name) const;
    // Deletes the records and closes the file.
    void CloseProcess();

    std::vector<DataSetAndName_cls*> mVpCDataSet;  // owned, walk order
    std::vector<AttribItem_cls*> mVpCAttrib;       // owned, walk order
    int* mpIndexList = nullptr;                    // owned; the reader's
    int mIndexCount = -1;
    wxString mStrError;
    H5::H5File* mpCFile = nullptr;                 // owned

private:
    void ReadGroup(H5::Group& group);
    void ReadAttrib(const H5::H5Object& location, const wxString& owner);
};
