// clsReadHDF5Data.h -- walks an HDF5 particle file, checks its layout and
// reads its snapshots into particle arrays.
//
// The walk lists, depth-first from the root, every group, dataset and named
// type (the members of a group in increasing byte-wise name order, each
// subgroup's members right after it) and every attribute of the file and of
// the groups (in creation order). In that walk every group below the root
// is one snapshot; snapshot k's data are the k-th datasets of each name, its
// time and particle number the k-th attributes named "time" and "number".
//
// The layout check (CheckGrammer) requires at least one group, an "xyz" in
// every snapshot, the same dataset list in every group, within a snapshot
// the same rows in every dataset as in its "xyz", the shapes the reader
// expects (rows x 3 for "xyz", "vxvyvz", "axayaz", "jxjyjz", one column for
// the others, numbers only), datasets whose data the file holds (no unwritten
// rows, no external or virtual storage), particle numbers no larger than
// what the file can define (the rows of "xyz"; in a snapshot with an "index"
// after the first, the rows plus the previous snapshot's number, whose
// particles "HDF5 (PELK)" predicts) and index lists that fit their snapshot
// (at most its particle number of rows; a value outside the rows is read as
// 0, CheckIndexList). It
// fills a GrammerHDF5_cls. Its messages (starting "HDF5 Error.") collect in the
// error text until ShowErrorMessage shows them.
//
// Reading a snapshot (ReadSnapshot): the fields the layout lacks are
// cleared, the snapshot's index list is made (row order: particle i takes
// row index[i] of every dataset; without an "index" dataset the rows are
// taken in file order), and every dataset is read whole with one library
// call and put in place through the index list. PredictAbsent is the
// "HDF5 (PELK)" prediction of the particles a snapshot does not store.
//
// The walk takes every group once: a further hard link to a group met
// before (a link back to a parent group included) is passed over, soft and
// external links are not followed, and a file whose groups are nested more
// than MAX_GROUP_DEPTH levels deep is refused. At open only the attributes
// the layouts use are read: "time" and "number", with their values when
// they are numbers (the inspector reads every attribute with its value, on
// request, with HDF5Inspection_cls). A file the library has not walked before
// is walked by the checker program first (HDF5Checker_cls), so that a file
// on which the library itself crashes or hangs is refused.
//
// A walker is made for one use and belongs to one thread. Every library call
// is made under HDF5Common_cls::GetLock(); library failures are caught and
// reported in the error text.
#pragma once

#include <vector>

#include <wx/string.h>

#include "data/clsHugeArray.h"

class AttribItem_cls;
class BasicDataPointers_cls;
class DataSetAndName_cls;
class GrammerHDF5_cls;

namespace H5 {
class Group;
class H5File;
class H5Object;
class PredType;
}

class ReadHDF5Data_cls {
public:
    // Deepest nesting of groups below the root a file may have.
    static constexpr int MAX_GROUP_DEPTH = 64;

    ReadHDF5Data_cls();
    ~ReadHDF5Data_cls();
    ReadHDF5Data_cls(const ReadHDF5Data_cls&) = delete;
    ReadHDF5Data_cls& operator=(const ReadHDF5Data_cls&) = delete;

    // Opens the file read-only and walks it (objects, and the attributes
    // "time" and "number"). False when it is not an HDF5 file, cannot be
    // read, is nested too deep or was refused by the checker (the error text
    // says so).
    bool ReadHDF5Data(const wxString& path);
    // The layout check; fills the grammar. False with the message in the
    // error text.
    bool CheckGrammer(GrammerHDF5_cls& grammar);
    // Shows a non-empty error text in a box with the error icon, titled
    // "HDF5 Format Warning.", and empties it.
    void ShowErrorMessage();
    // The k-th object (from 0) of the walk with this name; null when fewer.
    DataSetAndName_cls* GetPCDataSet(const wxString& name, int k) const;
    // The number of attributes with this name in the walk.
    int GetAttributeCount(const wxString& name) const;
    // Deletes the records and closes the file.
    void CloseProcess();

    // The number of snapshots that can be read of a checked file: those
    // with a group, a "time" and a "number" attribute, at most maxSnapshots.
    // Snapshots beyond it (the file's "time" attributes count them) have no
    // data.
    static int GetReadableSnapshots(const GrammerHDF5_cls& grammar, int maxSnapshots);
    // Particle number k of the grammar, 0 to capacity (0 when absent).
    static int GetParticleNumber(const GrammerHDF5_cls& grammar, int k, int capacity);

    // Index list of snapshot k: the k-th "index" dataset (at most
    // particleCount rows) read as ints; without one, the list is dropped.
    // False when the dataset cannot be read.
    bool MakeIndexList(const GrammerHDF5_cls& grammar, int k, int particleCount);
    // Every value outside 0 to rows - 1 becomes 0; "HDF5 Error. Index
    // overflow is detected" is appended once when there was one.
    void CheckIndexList(int rows);
    // Without an index list the rows are taken in file order: particles 0
    // to count - 1 (the identity list, kept implicit).
    void MakeSimpleIndexListIfNeeded(int count);
    // Whether the index list came from an "index" dataset.
    bool HasIndexDataset() const { return mpIndexList != nullptr; }

    // Copy the k-th dataset of the name into particles 0 to n - 1 of the
    // destination through the index list (3 floats a particle, or one
    // value). Particles the dataset does not reach are set to 0. Returns
    // the particles taken from the file; -1 when there is no such dataset
    // (nothing is written). Throws the library's exceptions.
    int CopyHDF5Data3Dim(float* destination, int n, int k, const wxString& name);
    int CopyHDF5Data1DimFloat(float* destination, int n, int k, const wxString& name);
    int CopyHDF5Data1DimInt(int* destination, int n, int k, const wxString& name);
    int CopyHDF5Data1DimUC(unsigned char* destination, int n, int k, const wxString& name);

    // Reads snapshot k of a checked file into n particles of the arrays (A,
    // J and ID may be null: not carried). Fields the layout lacks are
    // cleared, IDs without an "ID" dataset are 0 to n - 1, types above 3
    // are stored as 3. False when the library fails (the message is in the
    // error text; the arrays then hold cleared or partial values).
    bool ReadSnapshot(const GrammerHDF5_cls& grammar, int k, const BasicDataPointers_cls& data,
                      int n);

    // Particles [first, end) of the arrays set to 0, their IDs to the index.
    static void ClearParticles(const BasicDataPointers_cls& data, int first, int end);

    // The "HDF5 (PELK)" prediction of every particle i of n with
    // present[i] false from particle source[i] of the previous snapshot
    // (prevN particles, d the time from it): position, velocity and A by
    // the cubic, J, radius, type, ID and value1 copied, the radius and
    // value1 rates 0. A source outside 0 to prevN - 1 is clamped into it;
    // with no previous particle the absent ones are set to 0.
    static void PredictAbsent(const BasicDataPointers_cls& current, int n,
                              const BasicDataPointers_cls& previous, int prevN,
                              const bool* present, const int* source, float d);

    std::vector<DataSetAndName_cls*> mVpCDataSet;  // owned, walk order
    std::vector<AttribItem_cls*> mVpCAttrib;       // owned, walk order
    int* mpIndexList = nullptr;                    // owned; null: rows in file order
    int mIndexCount = -1;
    wxString mStrError;
    H5::H5File* mpCFile = nullptr;                 // owned

private:
    // The walk below the root; false when the groups are nested too deep.
    bool ReadGroups();
    // Appends the location's attributes "time" and "number".
    void ReadAttrib(const H5::H5Object& location, const wxString& owner);
    // Each snapshot's number against what its datasets can give; entries
    // "k:number" into detail.
    void CheckNumbers(const GrammerHDF5_cls& grammar, int groups, wxString& detail) const;
    // The shape and storage tests of the check: entries "k:name" into
    // detail for a shape or type the reader cannot read, into storage for a
    // dataset whose data the file does not hold.
    void CheckShapes(int groups, wxString& detail, wxString& storage) const;
    // Entries "k:index" into detail for an index with more rows than its
    // snapshot's particle number.
    bool CheckIndexDatasets(const GrammerHDF5_cls& grammar, int groups, wxString& detail) const;
    // Reads the first rows of a dataset (cols values a row) into memory.
    static void ReadRows(DataSetAndName_cls& object, void* memory, int rows, int cols,
                         const H5::PredType& type);
    // The common copy: values of size bytes, cols a particle.
    int CopyRows(void* destination, int n, int k, const wxString& name, int cols,
                 const H5::PredType& type, size_t size);

    HugeBuffer_cls<char> mVScratch;  // rows before they are reordered
};
