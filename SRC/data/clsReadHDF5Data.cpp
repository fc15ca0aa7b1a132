// clsReadHDF5Data.cpp -- HDF5 particle file walk, layout check and
// snapshot reading.
#include "data/clsReadHDF5Data.h"
#include "app/WholeFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string>

#include <H5Cpp.h>
#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "data/clsAttribItem.h"
#include "data/clsDataSetAndName.h"
#include "data/clsGrammerBase.h"
#include "data/clsGrammerHDF5.h"
#include "data/clsHDF5Checker.h"
#include "data/clsHDF5Common.h"
#include "data/clsParticleDataBlock.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Dataset names with their item codes, in the order the check compares them.
struct NamedCode_str {
    const char* mName;
    int mCode;
};
// CheckGrammer stores these codes as the layout and compares them between groups. "type" has no
// entry, so it takes no part in that comparison, and ReadSnapshot looks it up by name instead.
const NamedCode_str kBodyNames[] = {
    {"index", 9}, {"xyz", 0}, {"vxvyvz", 1}, {"axayaz", 10}, {"jxjyjz", 11},
    {"ID", 6},    {"radius", 5}, {"dradius", 12}, {"value1", 8}, {"dvalue1", 13},
};
// Datasets whose rows must equal those of the snapshot's "xyz", in the
// order the mismatches are listed.
const char* const kRowNames[] = {"index",  "vxvyvz",  "axayaz", "jxjyjz", "ID",
                                 "radius", "dradius", "value1", "dvalue1"};
// Every dataset the reader reads, with its columns.
struct NamedShape_str {
    const char* mName;
    int mCols;
};
// CheckShapes tests each snapshot against this table before rows are read. A dataset added to the
// reading needs an entry here too, since ReadRows tests the shape again but neither the type class
// nor the storage.
const NamedShape_str kShapes[] = {
    {"xyz", 3},    {"vxvyvz", 3},  {"axayaz", 3}, {"jxjyjz", 3},  {"index", 1}, {"ID", 1},
    {"radius", 1}, {"dradius", 1}, {"value1", 1}, {"dvalue1", 1}, {"type", 1},
};
// Names one dataset of one snapshot in an error text, for example "2:radius" for the radius of
// snapshot 2.
wxString Entry(int k, const char* name) { return CNumber_cls::Printf("%d", k) + ":" + name; }

// Zeros in [first, end) of an array of floats, ints or bytes (all bits 0).
template <typename T>
void Zero(T* destination, size_t first, size_t end) {
    // A null array is passed over, so callers need not test for optional ones. With first above
    // end, the unsigned difference would wrap to a huge length.
    if (destination != nullptr && first < end) std::memset(destination + first, 0, (end - first) * sizeof(T));
}

// Whether the file holds every element of the dataset: contiguous storage
// written in full, chunks allocated for every element, or compact storage.
// Rows the file does not hold would be made up of fill values (and a small
// file could claim billions of them). Data in external files or in a
// virtual dataset, which name other files, are never read. Under the lock.
bool HoldsItsData(const H5::DataSet& set) {
    // These are ids of the C interface, which nothing closes automatically: every path has to
    // reach the closes at the end. An id that could not be obtained is negative; it leaves the
    // answer false and is not closed.
    const hid_t id = set.getId();
    const hid_t space = H5Dget_space(id);
    const hid_t type = H5Dget_type(id);
    const hid_t properties = H5Dget_create_plist(id);
    bool holds = false;
    if (space >= 0 && type >= 0 && properties >= 0 && H5Pget_external_count(properties) == 0) {
        const hssize_t elements = H5Sget_simple_extent_npoints(space);
        const size_t bytes = H5Tget_size(type);
        switch (H5Pget_layout(properties)) {
        // Compact data lie in the object header itself, so there is no separate storage that could
        // be absent.
        case H5D_COMPACT: holds = elements >= 0; break;
        // Dividing the stored bytes avoids the overflow that multiplying a huge claimed element
        // count could cause. 1000 floats of 4 bytes need 4000 stored bytes, as 4000 / 4 = 1000; a
        // dataset never written has a storage size of 0 and fails unless it is empty.
        case H5D_CONTIGUOUS:
            holds = elements >= 0 && bytes > 0 &&
                    H5Dget_storage_size(id) / bytes >= static_cast<hsize_t>(elements);
            break;
        case H5D_CHUNKED: {
            hsize_t chunk[H5S_MAX_RANK];
            const int rank = H5Pget_chunk(properties, H5S_MAX_RANK, chunk);
            hsize_t per = rank > 0 ? 1 : 0;
            // Multiplies the chunk's extents into elements per chunk. A zero extent or a product
            // beyond 64 bits makes it 0, which stays 0 for the remaining axes and fails the test
            // below, so there is no division by zero either.
            for (int d = 0; d < rank; ++d) per = chunk[d] > 0 && per <= UINT64_MAX / chunk[d] ? per * chunk[d] : 0;
            hsize_t chunks = 0;
            // The division rounds up, because a last chunk that is only partly used still has to
            // be allocated: 1000 elements in chunks of 300 need (1000 + 299) / 300 = 4 chunks.
            holds = elements >= 0 && per > 0 && H5Dget_num_chunks(id, H5S_ALL, &chunks) >= 0 &&
                    chunks >= (static_cast<hsize_t>(elements) + per - 1) / per;
            break;
        }
        default: break;  // virtual datasets and anything unknown
        }
    }
    if (properties >= 0) H5Pclose(properties);
    if (type >= 0) H5Tclose(type);
    if (space >= 0) H5Sclose(space);
    return holds;
}

// Types above 3 become 3, eight at a time where none is.
void ClampTypes(unsigned char* type, size_t n) {
    // The index outlives the first loop so that the second can finish the up to seven bytes left
    // over.
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, type + i, 8);
        // The mask selects the upper six bits of each of the eight bytes. A byte of 0 to 3 uses
        // only the lower two, so a zero result means that none of the eight needs changing; a 4
        // sets bit 2 and sends the group to the loop below.
        if ((word & 0xFCFCFCFCFCFCFCFCull) == 0) continue;
        for (size_t b = i; b < i + 8; ++b)
            if (type[b] > 3) type[b] = 3;
    }
    for (; i < n; ++i)
        if (type[i] > 3) type[i] = 3;
}

// Particle i takes row index[i] of the rows read; a row outside them gives
// zeros. Whole rows of C values of type T.
template <typename T, int C>
void Permute(T* out, const T* rows, int rowCount, const int* index, int taken) {
    // With index {2, 0} and three rows, particle 0 gets row 2 and particle 1 gets row 0. Neither
    // out nor rows may overlap the other, since a row can be used more than once and in any order.
    for (int i = 0; i < taken; ++i) {
        const int r = index[i];
        T* to = out + static_cast<size_t>(i) * C;
        if (r >= 0 && r < rowCount) {
            const T* from = rows + static_cast<size_t>(r) * C;
            for (int c = 0; c < C; ++c) to[c] = from[c];
        } else {
            for (int c = 0; c < C; ++c) to[c] = T(0);
        }
    }
}

}  // namespace

ReadHDF5Data_cls::ReadHDF5Data_cls() { HDF5Common_cls::SilenceLibrary(); }

// CloseProcess leaves the index list alone, so it is freed here separately.
ReadHDF5Data_cls::~ReadHDF5Data_cls() {
    CloseProcess();
    delete[] mpIndexList;
}

// Opens the file and collects its groups, datasets and attributes into the two record lists that
// CheckGrammer and ReadSnapshot work from. On success the file stays open, because the datasets in
// the records are read later. On failure everything collected is dropped again and mStrError holds
// the reason. Anything from an earlier call is closed first, so one object can walk several files
// in turn.
bool ReadHDF5Data_cls::ReadHDF5Data(const wxString& path) {
    CloseProcess();
    // The library itself may crash or hang on a damaged file: a file it has
    // not walked yet is walked by the checker program first.
    wxString refused;
    // The library would block on a FIFO, on the GUI thread.
    wxString notFile;
    if (!CheckRegularFile(path, &notFile)) {
        mStrError = _("HDF5 Error. The file cannot be read:") + " " + path + "\n" + notFile;
        return false;
    }
    if (!HDF5Checker_cls::EnsureChecked(path, &refused)) {
        mStrError = refused;
        return false;
    }
    // Taken only after the checks above, so this method does not hold up other users of the
    // library while the checker is at work. It is then held for the whole walk.
    const Lock lock(HDF5Common_cls::GetLock());
    const std::string name(path.utf8_str());
    const wxString failed = _("HDF5 Error. The file cannot be read:") + " " + path;
    try {
        if (name.empty() || !H5::H5File::isHdf5(name)) {
            mStrError = _("HDF5 Error. Not an HDF5 file:") + " " + path;
            return false;
        }
        mpCFile = new H5::H5File(name, H5F_ACC_RDONLY);
        // Attributes of the file itself enter the list before those of any group.
        ReadAttrib(*mpCFile, "File");
        // ReadGroups returns false only for groups nested too deep; its other failures arrive as
        // exceptions and end in the handlers below.
        if (!ReadGroups()) {
            CloseProcess();
            mStrError = wxString::Format(_("HDF5 Error. The groups of this file are nested deeper than %d levels:"),
                                         MAX_GROUP_DEPTH) +
                        " " + path;
            return false;
        }
    } catch (const H5::Exception&) {
        // The walk may have stopped halfway, with some records already listed. They are freed
        // together with the file, so that a failed reading leaves no partial lists behind.
        CloseProcess();
        mStrError = failed;
        return false;
    } catch (const std::bad_alloc&) {
        CloseProcess();
        mStrError = failed;
        return false;
    }
    return true;
}

namespace {

// The identity of a group in its file: what tells two links to one group
// apart from links to two groups. A group the library cannot identify fails
// the walk.
std::string KeyOf(const H5::Group& group) {
    std::string key = HDF5Common_cls::GetObjectKey(group);
    if (key.empty()) throw H5::GroupIException("ReadHDF5Data_cls::ReadGroups", "no object information");
    return key;
}

}  // namespace

bool ReadHDF5Data_cls::ReadGroups() {
    // Depth-first without recursion: a frame per open group, the members of
    // each in name order, a subgroup's members right after the subgroup.
    // Every group is taken once: a further link to a group met before (a
    // cycle back to a parent included) is passed over.
    struct Frame_str {
        // The group is kept open in its frame while its subgroups are walked. mNext is the member
        // to take next, and mCount was fetched when the group was opened.
        H5::Group mGroup;
        hsize_t mNext;
        hsize_t mCount;
    };
    std::set<std::string> visited;
    std::vector<Frame_str> stack;
    {
        // The root is marked as visited but gets no record, so it does not count as a snapshot. A
        // hard link from a subgroup back to the root is passed over like any other repeat.
        H5::Group root = mpCFile->openGroup("/");
        visited.insert(KeyOf(root));
        const hsize_t count = root.getNumObjs();
        stack.push_back({root, 0, count});
    }
    while (!stack.empty()) {
        // A reference into the vector: it is valid only until the push_back below, which may move
        // the frames. That is why the push comes last in its branch.
        Frame_str& top = stack.back();
        if (top.mNext >= top.mCount) {
            stack.pop_back();
            continue;
        }
        // The position advances before the member is looked at, so each "continue" below goes on
        // to the next member instead of meeting the same one forever.
        const hsize_t i = top.mNext++;
        const std::string name = top.mGroup.getObjnameByIdx(i);
        // Soft and external links are never followed (they come back as
        // other member types); a name holding a "/" is no member name.
        if (name.empty() || name.find('/') != std::string::npos) continue;
        const H5G_obj_t type = top.mGroup.getObjTypeByIdx(i);
        if (type == H5G_GROUP) {
            H5::Group child = top.mGroup.openGroup(name);
            if (!visited.insert(KeyOf(child)).second) continue;
            // The stack includes the root's frame, so its size equals the child's level below the
            // root. A group at level MAX_GROUP_DEPTH is still taken; one level deeper ends the
            // walk.
            if (static_cast<int>(stack.size()) > MAX_GROUP_DEPTH) return false;
            // The group's record is listed before its members are walked. CheckGrammer depends on
            // that order to tell which datasets follow which group.
            auto* record = new DataSetAndName_cls(DataSetAndName_cls::KIND_GROUP, name);
            mVpCDataSet.push_back(record);
            ReadAttrib(child, wxString::FromUTF8(name.c_str()));
            const hsize_t count = child.getNumObjs();
            stack.push_back({child, 0, count});  // top is stale from here
        } else if (type == H5G_DATASET) {
            // A dataset linked from several groups (shared by snapshots) is
            // one of each: only groups can lead the walk round in a cycle.
            H5::DataSet set = top.mGroup.openDataSet(name);
            auto* record = new DataSetAndName_cls(DataSetAndName_cls::KIND_DATASET, name);
            // The record joins the list before the library calls that fill it. If one of them
            // throws, CloseProcess still finds the record and frees it.
            mVpCDataSet.push_back(record);
            record->mpDataSet = new H5::DataSet(set);
            record->mpDataSpace = new H5::DataSpace(record->mpDataSet->getSpace());
            const H5::DataType dataType = record->mpDataSet->getDataType();
            record->mStrType = HDF5Common_cls::GetStrType(dataType) + record->GetStrDim();
        } else if (type == H5G_TYPE) {
            H5::DataType named = top.mGroup.openDataType(name);
            auto* record = new DataSetAndName_cls(DataSetAndName_cls::KIND_TYPE, name);
            mVpCDataSet.push_back(record);
            record->mpDataType = new H5::DataType(named);
        }
    }
    return true;
}

// The values are appended in walk order, and CheckGrammer copies them in that order. The k-th
// "time" and the k-th "number" are thus used for snapshot k by position; the owner's name is not
// consulted.
void ReadHDF5Data_cls::ReadAttrib(const H5::H5Object& location, const wxString& owner) {
    const int count = location.getNumAttrs();
    for (int i = 0; i < count; ++i) {
        const H5::Attribute attribute = location.openAttribute(static_cast<unsigned>(i));
        // Only what the layouts use: the values of "time" and "number"
        // (numbers only; a string's bytes are not read).
        const std::string name = attribute.getName();
        if (name == "time" || name == "number") mVpCAttrib.push_back(new AttribItem_cls(owner, attribute, false));
    }
}

// Turns the records of a successful ReadHDF5Data into the layout, times and particle numbers of
// the grammar. The checks run from the coarse to the fine and stop at the first that fails, with
// the reason in mStrError. The grammar may be partly filled by then, so it is of use only when the
// result is true.
bool ReadHDF5Data_cls::CheckGrammer(GrammerHDF5_cls& grammar) {
    const Lock lock(HDF5Common_cls::GetLock());
    grammar.Clear();
    const int groups = static_cast<int>(
        std::count_if(mVpCDataSet.begin(), mVpCDataSet.end(),
                      [](const DataSetAndName_cls* o) { return o->mStrKind == "GROUP"; }));
    if (groups == 0) {
        mStrError = _("HDF5 Error. No group detected.");
        return false;
    }

    // The item codes of every group's datasets, in walk order.
    std::vector<std::vector<int>> codes;
    for (const DataSetAndName_cls* object : mVpCDataSet) {
        if (object->mStrKind == "GROUP") {
            // Each group record starts a new list, and the datasets after it are added to that
            // list until the next group record. One met before any group has no list to go to and
            // is left out of the comparison.
            codes.emplace_back();
            continue;
        }
        if (object->mStrKind != "DATASET" || codes.empty()) continue;
        for (const NamedCode_str& named : kBodyNames)
            if (object->mName == named.mName) {
                codes.back().push_back(named.mCode);
                break;
            }
    }
    // The first group's codes stand for the whole file. Since members come in name order, "ID",
    // "index", "vxvyvz" and "xyz" give 6, 9, 1, 0. The list cannot be missing, because at least
    // one group was counted above.
    const std::vector<int>& first = codes.front();
    const size_t kept = std::min(first.size(), static_cast<size_t>(ConfArray_cls::MAX_DIMENSION));
    for (size_t i = 0; i < kept; ++i) grammar.mGrammerBody.mValue[i] = first[i];
    grammar.mGrammerBody.mDimension = static_cast<uint32_t>(kept);
    // Compares the full lists, order included, not just the part kept in the grammar. A difference
    // is reported only further down, so that errors of shape, storage and row count are named
    // first.
    const bool sameDatasets =
        std::all_of(codes.begin(), codes.end(), [&](const std::vector<int>& c) { return c == first; });

    // The steps below use the result of GetPCDataSet("xyz", k) without a null test for every k
    // below groups. This loop is what allows that, so it has to stay ahead of them.
    for (int k = 0; k < groups; ++k)
        if (GetPCDataSet("xyz", k) == nullptr) {
            mStrError = _("HDF5 Error. No xyz data in group");
            return false;
        }

    grammar.mGroupNumber = groups;
    for (const AttribItem_cls* attribute : mVpCAttrib) {
        if (attribute->mStrName == "time") grammar.mVTime.push_back(attribute->mFloatValue);
        if (attribute->mStrName == "number")
            grammar.mVPNum.push_back(static_cast<float>(attribute->mIntValue));
    }

    // Shapes first: a dataset of another shape cannot be read safely.
    wxString detail, storage;
    CheckShapes(groups, detail, storage);
    if (!detail.empty()) {
        mStrError = _("HDF5 Error. Dataset shape or type is not supported.") + "\n" + detail;
        return false;
    }
    if (!storage.empty()) {
        mStrError = _("HDF5 Error. A dataset does not hold its data in the file.") + "\n" + storage;
        return false;
    }

    // "type" is not among the names compared, so its row count may differ from that of "xyz";
    // CopyRows fills particles it does not reach with 0.
    for (int k = 0; k < groups; ++k) {
        const int rows = GetPCDataSet("xyz", k)->mFirstDim;
        for (const char* name : kRowNames) {
            const DataSetAndName_cls* object = GetPCDataSet(name, k);
            if (object != nullptr && object->mFirstDim != rows) detail += Entry(k, name);
        }
    }
    if (!detail.empty()) {
        mStrError = _("HDF5 Error. Particle number are not same in a group.") + "\n" + detail;
        return false;
    }
    if (!sameDatasets) {
        mStrError = _("HDF5 Error. Dataset are not same between groups.");
        return false;
    }
    CheckNumbers(grammar, groups, detail);
    if (!detail.empty()) {
        mStrError = _("HDF5 Error. Particle number is more than the file holds.") + "\n" + detail;
        return false;
    }
    if (!CheckIndexDatasets(grammar, groups, detail)) {
        mStrError = _("HDF5 Error. Index does not fit the particle number.") + "\n" + detail;
        return false;
    }
    return true;
}

void ReadHDF5Data_cls::CheckNumbers(const GrammerHDF5_cls& grammar, int groups,
                                    wxString& detail) const {
    // A snapshot defines at most the rows it stores, and in "HDF5 (PELK)"
    // with an "index" the particles predicted from the previous snapshot
    // too. The first snapshot of a file is never predicted.
    long long previous = 0;
    const int numbers = std::min(groups, static_cast<int>(grammar.mVPNum.size()));
    for (int k = 0; k < numbers; ++k) {
        const double number = grammar.mVPNum[static_cast<size_t>(k)];
        const long long rows = std::max(0, GetPCDataSet("xyz", k)->mFirstDim);
        // Only a snapshot that has an "index" can count on particles of the one before. If
        // snapshot 0 has number 100 and snapshot 1 stores 30 rows with an index, a number of up to
        // 130 passes for snapshot 1; without an index the limit is 30.
        const bool predicted = k > 0 && GetPCDataSet("index", k) != nullptr;
        const long long most = rows + (predicted ? previous : 0);
        if (number > static_cast<double>(most)) detail += Entry(k, "number");
        // The next snapshot's limit builds on this snapshot's number, predicted particles
        // included, not on its stored rows.
        previous = number >= 1.0 ? static_cast<long long>(number) : 0;
    }
}

// Fills two lists that CheckGrammer reports separately: detail for a wrong shape or element type,
// storage for data the file does not hold. A dataset a snapshot lacks is passed over here. Each
// one present is tested in full, so all offenders are named together.
void ReadHDF5Data_cls::CheckShapes(int groups, wxString& detail, wxString& storage) const {
    for (int k = 0; k < groups; ++k)
        for (const NamedShape_str& shape : kShapes) {
            const DataSetAndName_cls* object = GetPCDataSet(shape.mName, k);
            if (object == nullptr) continue;
            bool fits = object->mKind == DataSetAndName_cls::KIND_DATASET && object->mpDataSet != nullptr;
            if (fits) {
                const int rank = object->GetDimension();
                int dims[2] = {0, 0};
                object->GetDimensionSize(2, dims);
                // Vectors have to be N x 3. Single values may be stored as N or as N x 1, since
                // both give the same run of N elements in memory.
                fits = shape.mCols == 3 ? rank == 2 && dims[1] == 3
                                        : rank == 1 || (rank == 2 && dims[1] == 1);
            }
            if (fits) {
                try {
                    // The reading converts to native int, float or byte, which the library does
                    // from integers and floats of any width. Strings, compounds and other classes
                    // are refused here.
                    const H5T_class_t kind = object->mpDataSet->getTypeClass();
                    fits = kind == H5T_INTEGER || kind == H5T_FLOAT;
                } catch (const H5::Exception&) {
                    fits = false;
                }
            }
            // The storage is examined only for a dataset that passed the tests above, so mpDataSet
            // is not null there.
            if (!fits)
                detail += Entry(k, shape.mName);
            else if (!HoldsItsData(*object->mpDataSet))
                storage += Entry(k, shape.mName);
        }
}

bool ReadHDF5Data_cls::CheckIndexDatasets(const GrammerHDF5_cls& grammar, int groups,
                                          wxString& detail) const {
    // An index names at most one row per particle. Its values are repaired
    // where they are read (one outside the rows becomes 0, CheckIndexList).
    for (int k = 0; k < groups; ++k) {
        const DataSetAndName_cls* object = GetPCDataSet("index", k);
        // A snapshot without a number is never read.
        if (object == nullptr || k >= static_cast<int>(grammar.mVPNum.size())) continue;
        // The capacity passed is the largest int, so what comes back is the file's own number. An
        // "index" of 50 rows fails with a number of 40 and passes with 50 or more.
        if (object->mFirstDim > GetParticleNumber(grammar, k, 0x7fffffff)) detail += Entry(k, "index");
    }
    return detail.empty();
}

// Finds the k-th record of that name in walk order over the whole file; it does not look inside
// group k. The two agree as long as every group holds the name exactly once and the root does not
// hold it. The pointer still belongs to the record list and is invalid after CloseProcess.
DataSetAndName_cls* ReadHDF5Data_cls::GetPCDataSet(const wxString& name, int k) const {
    const std::string wanted(name.utf8_str());
    int seen = 0;
    for (DataSetAndName_cls* object : mVpCDataSet)
        if (object->mName == wanted && seen++ == k) return object;
    return nullptr;
}

int ReadHDF5Data_cls::GetAttributeCount(const wxString& name) const {
    return static_cast<int>(std::count_if(mVpCAttrib.begin(), mVpCAttrib.end(),
                                          [&](const AttribItem_cls* a) { return a->mStrName == name; }));
}

// Called at the start of a reading, after a failed one and by the destructor. The emptied lists
// and the null file pointer make repeated calls harmless.
void ReadHDF5Data_cls::CloseProcess() {
    // ReadHDF5Data calls this while already holding the lock, which works only because the mutex
    // is recursive.
    const Lock lock(HDF5Common_cls::GetLock());
    // The records go first and the file last, because the library keeps a file open while objects
    // in it are still open.
    for (DataSetAndName_cls* object : mVpCDataSet) delete object;
    mVpCDataSet.clear();
    for (AttribItem_cls* attribute : mVpCAttrib) delete attribute;
    mVpCAttrib.clear();
    if (mpCFile != nullptr) {
        try {
            mpCFile->close();
        } catch (const H5::Exception&) {
            // The file goes with the object below.
        }
        delete mpCFile;
        mpCFile = nullptr;
    }
}

// Works on the half-open range [first, end), with a negative first taken as 0. For first 3 and end
// 5, floats 9 to 14 of each vector array become 0, and the IDs become 3 and 4. Arrays that are
// null are skipped.
void ReadHDF5Data_cls::ClearParticles(const BasicDataPointers_cls& data, int first, int end) {
    if (first >= end) return;
    const size_t a = static_cast<size_t>(std::max(0, first)), b = static_cast<size_t>(end);
    Zero(data.mpXYZ, 3 * a, 3 * b);
    Zero(data.mpV, 3 * a, 3 * b);
    Zero(data.mpA, 3 * a, 3 * b);
    Zero(data.mpJ, 3 * a, 3 * b);
    Zero(data.mpRadius, a, b);
    Zero(data.mpDRadius, a, b);
    Zero(data.mpValue1, a, b);
    Zero(data.mpDValue1, a, b);
    Zero(data.mpType, a, b);
    if (data.mpID != nullptr)
        for (size_t i = a; i < b; ++i) data.mpID[i] = static_cast<int>(i);
}

// A snapshot can be read only if it has a group, a time, a number and a slot to go to, so the
// shortest of the four decides: 5 groups, 5 numbers, 4 times and 10 slots give 4.
int ReadHDF5Data_cls::GetReadableSnapshots(const GrammerHDF5_cls& grammar, int maxSnapshots) {
    const size_t both = std::min({grammar.mVTime.size(), grammar.mVPNum.size(),
                                  static_cast<size_t>(std::max(0, grammar.mGroupNumber))});
    return static_cast<int>(std::min<size_t>(both, static_cast<size_t>(std::max(0, maxSnapshots))));
}

int ReadHDF5Data_cls::GetParticleNumber(const GrammerHDF5_cls& grammar, int k, int capacity) {
    if (k < 0 || k >= static_cast<int>(grammar.mVPNum.size())) return 0;
    const float number = grammar.mVPNum[static_cast<size_t>(k)];
    // Written as a negated comparison so that a NaN, for which every comparison is false, also
    // gives 0.
    if (!(number >= 1.0f)) return 0;
    // The minimum is taken in double, which holds every int exactly. In float the largest int
    // would round up to 2147483648, and converting that back to int would overflow.
    return static_cast<int>(std::min(static_cast<double>(number), static_cast<double>(std::max(0, capacity))));
}

// Prepares the row order that CopyRows applies to all datasets of snapshot k. Without an "index"
// the list becomes null, which CopyRows takes to mean rows in file order; the count of -1 stands
// only until MakeSimpleIndexListIfNeeded replaces it.
bool ReadHDF5Data_cls::MakeIndexList(const GrammerHDF5_cls& grammar, int k, int particleCount) {
    DataSetAndName_cls* object = GetPCDataSet("index", k);
    if (object == nullptr || object->mKind != DataSetAndName_cls::KIND_DATASET) {
        delete[] mpIndexList;
        mpIndexList = nullptr;
        mIndexCount = -1;
        return true;
    }
    const int rows = std::max(0, std::min(object->mFirstDim, std::max(0, particleCount)));
    // A list of the same length is reused, as snapshots of one file often match in size. The
    // pointer is set to null before the allocation, so that if it throws, the destructor does not
    // free the old list a second time.
    if (mpIndexList == nullptr || mIndexCount != rows) {
        delete[] mpIndexList;
        mpIndexList = nullptr;
        mpIndexList = new int[static_cast<size_t>(std::max(rows, 1))];
    }
    mIndexCount = rows;
    const Lock lock(HDF5Common_cls::GetLock());
    ReadRows(*object, mpIndexList, rows, 1, H5::PredType::NATIVE_INT);
    return true;
}

// Rewrites entries outside 0 to rows - 1, so that {0, 7, 2, -1} with 4 rows becomes {0, 0, 2, 0}
// and the affected particles take row 0. This does not fail the reading: the message stays in
// mStrError, and ReadHDF5Body prints it and carries on.
void ReadHDF5Data_cls::CheckIndexList(int rows) {
    if (mpIndexList == nullptr) return;
    bool overflow = false;
    for (int i = 0; i < mIndexCount; ++i)
        if (mpIndexList[i] < 0 || mpIndexList[i] >= rows) {
            mpIndexList[i] = 0;
            overflow = true;
        }
    // Once a list: a damaged list of millions of entries must not make
    // millions of lines.
    if (overflow) mStrError += _("HDF5 Error. Index overflow is detected");
}

// Only the count is set and the list stays null, since writing out 0, 1, 2 and so on would force
// every dataset through the scratch memory in CopyRows.
void ReadHDF5Data_cls::MakeSimpleIndexListIfNeeded(int count) {
    if (mpIndexList == nullptr) mIndexCount = std::max(0, count);
}

// Reads the first rows of a dataset into memory that must have room for rows x cols elements of
// the given type. The caller holds the library lock. A dataset that does not fit is reported by an
// exception, which ReadSnapshot turns into an error text.
void ReadHDF5Data_cls::ReadRows(DataSetAndName_cls& object, void* memory, int rows, int cols,
                                const H5::PredType& type) {
    if (rows <= 0) return;
    if (object.mpDataSet == nullptr || object.mpDataSpace == nullptr)
        throw H5::DataSetIException("ReadHDF5Data_cls::ReadRows", "not a dataset");
    const int rank = object.GetDimension();
    int dims[2] = {0, 0};
    object.GetDimensionSize(2, dims);
    // Repeats the shape test of CheckShapes against the column count actually asked for, because
    // the library would otherwise write past the end of the memory.
    const bool fits = (rank == 1 && cols == 1) || (rank == 2 && dims[1] == cols);
    if (!fits || rows > dims[0])
        throw H5::DataSetIException("ReadHDF5Data_cls::ReadRows", "unexpected shape");
    // The whole dataset in one piece lets the library read straight into
    // the memory; the first rows go through a selection of the same shape.
    if (rows == dims[0]) {
        object.mpDataSet->read(memory, type);
        return;
    }
    hsize_t start[2] = {0, 0};
    // For 40 rows of a 100 x 3 dataset this is {40, 3}. With rank 1 the library looks only at the
    // first entry, so the second does not matter.
    hsize_t extent[2] = {static_cast<hsize_t>(rows), static_cast<hsize_t>(dims[1])};
    H5::DataSpace fileSpace(*object.mpDataSpace);
    fileSpace.selectHyperslab(H5S_SELECT_SET, extent, start);
    const H5::DataSpace memorySpace(rank, extent);
    object.mpDataSet->read(memory, type, memorySpace, fileSpace);
}

// Fills n particles of one array and returns how many were served from the dataset; the rest are
// zeroed. A result of -1 means there was no dataset or no destination, and nothing was written, so
// whatever the caller put there beforehand stands. MakeIndexList must have run for the same k,
// since its list decides the row order.
int ReadHDF5Data_cls::CopyRows(void* destination, int n, int k, const wxString& name, int cols,
                               const H5::PredType& type, size_t size) {
    DataSetAndName_cls* object = GetPCDataSet(name, k);
    if (object == nullptr || object->mKind != DataSetAndName_cls::KIND_DATASET || destination == nullptr)
        return -1;
    n = std::max(0, n);
    char* out = static_cast<char*>(destination);
    const size_t rowBytes = size * static_cast<size_t>(cols);
    int taken = 0;
    if (mpIndexList == nullptr) {
        // Rows in file order: straight into the destination.
        taken = std::min(std::max(0, object->mFirstDim), n);
        const Lock lock(HDF5Common_cls::GetLock());
        ReadRows(*object, out, taken, cols, type);
    } else {
        // With an index the rows go to scratch memory first, because their place in the
        // destination is known only from the list.
        const int rows = std::min(std::max(0, object->mFirstDim), mIndexCount);
        if (!mVScratch.Resize(static_cast<size_t>(rows) * rowBytes)) throw std::bad_alloc();
        {
            // The lock covers just the library call. The permutation below touches only this
            // object's memory, so other threads can use the library meanwhile.
            const Lock lock(HDF5Common_cls::GetLock());
            ReadRows(*object, mVScratch.Get(), rows, cols, type);
        }
        taken = std::min(mIndexCount, n);
        const char* in = mVScratch.Get();
        // The branch is chosen by size, not by type: single floats and ints both move as 32-bit
        // values, and an integer 0 has the same bits as 0.0f. Whatever is not 4 bytes wide is
        // treated as single bytes, so an element of another size needs a branch of its own.
        if (size == 4 && cols == 3)
            Permute<float, 3>(reinterpret_cast<float*>(out), reinterpret_cast<const float*>(in), rows,
                              mpIndexList, taken);
        else if (size == 4)
            Permute<int32_t, 1>(reinterpret_cast<int32_t*>(out), reinterpret_cast<const int32_t*>(in),
                                rows, mpIndexList, taken);
        else
            Permute<unsigned char, 1>(reinterpret_cast<unsigned char*>(out),
                                      reinterpret_cast<const unsigned char*>(in), rows, mpIndexList,
                                      taken);
    }
    // With 30 of 50 particles served and rows of 12 bytes, this clears 240 bytes from offset 360.
    if (taken < n)
        std::memset(out + static_cast<size_t>(taken) * rowBytes, 0,
                    static_cast<size_t>(n - taken) * rowBytes);
    return taken;
}

// The native type tells the library what to convert to, so a dataset stored as double or integer
// also arrives as float.
int ReadHDF5Data_cls::CopyHDF5Data3Dim(float* destination, int n, int k, const wxString& name) {
    return CopyRows(destination, n, k, name, 3, H5::PredType::NATIVE_FLOAT, sizeof(float));
}

int ReadHDF5Data_cls::CopyHDF5Data1DimFloat(float* destination, int n, int k, const wxString& name) {
    return CopyRows(destination, n, k, name, 1, H5::PredType::NATIVE_FLOAT, sizeof(float));
}

int ReadHDF5Data_cls::CopyHDF5Data1DimInt(int* destination, int n, int k, const wxString& name) {
    return CopyRows(destination, n, k, name, 1, H5::PredType::NATIVE_INT, sizeof(int));
}

// The library clips values outside a byte's range instead of wrapping them: a stored 256 arrives
// as 255, which ClampTypes makes 3, and not as 0.
int ReadHDF5Data_cls::CopyHDF5Data1DimUC(unsigned char* destination, int n, int k, const wxString& name) {
    return CopyRows(destination, n, k, name, 1, H5::PredType::NATIVE_UCHAR, 1);
}

// Fills the arrays of one snapshot for n particles, using the layout CheckGrammer found. Arrays
// without a dataset are cleared first, then the index is prepared, then the datasets are copied in
// its order. On failure the arrays may be partly written; ReadHDF5Body clears them when it ends
// with a failure.
bool ReadHDF5Data_cls::ReadSnapshot(const GrammerHDF5_cls& grammar, int k,
                                    const BasicDataPointers_cls& data, int n) {
    n = std::max(0, n);
    if (n == 0 || data.mpXYZ == nullptr) return true;
    const size_t count = static_cast<size_t>(n);
    // Accelerations and their derivatives are handled as a pair: if either array is null, the
    // other is neither cleared nor read.
    const bool aj = data.mpA != nullptr && data.mpJ != nullptr;
    const auto lacks = [&grammar](int code) { return !grammar.IsItemExistBody(code); };
    try {
        // What the layout lacks is cleared; the copies below write the rest.
        if (lacks(GrammerBase_cls::BODY_V)) Zero(data.mpV, 0, 3 * count);
        if (aj && lacks(GrammerBase_cls::BODY_A)) Zero(data.mpA, 0, 3 * count);
        if (aj && lacks(GrammerBase_cls::BODY_J)) Zero(data.mpJ, 0, 3 * count);
        if (lacks(GrammerBase_cls::BODY_RADIUS)) Zero(data.mpRadius, 0, count);
        if (lacks(GrammerBase_cls::BODY_DRADIUS)) Zero(data.mpDRadius, 0, count);
        if (lacks(GrammerBase_cls::BODY_VALUE1)) Zero(data.mpValue1, 0, count);
        if (lacks(GrammerBase_cls::BODY_DVALUE1)) Zero(data.mpDValue1, 0, count);
        const bool hasType = GetPCDataSet("type", k) != nullptr;
        if (!hasType) Zero(data.mpType, 0, count);
        // Without an "ID" dataset a particle's ID is its index. The copy further down then returns
        // -1 and leaves these values alone.
        if (lacks(GrammerBase_cls::BODY_ID) && data.mpID != nullptr)
            for (int i = 0; i < n; ++i) data.mpID[i] = i;

        // These three calls have to stay in this order and ahead of the copies. The first sets the
        // list and its count, the second checks the entries against that count, and the third
        // supplies the count when there is no list.
        MakeIndexList(grammar, k, n);
        CheckIndexList(mIndexCount);
        MakeSimpleIndexListIfNeeded(n);

        if (CopyHDF5Data3Dim(data.mpXYZ, n, k, "xyz") < 0) Zero(data.mpXYZ, 0, 3 * count);
        // The results of this and the following copies can be ignored, because an array whose
        // dataset is not in the layout was cleared above.
        CopyHDF5Data3Dim(data.mpV, n, k, "vxvyvz");
        if (aj) {
            CopyHDF5Data3Dim(data.mpA, n, k, "axayaz");
            CopyHDF5Data3Dim(data.mpJ, n, k, "jxjyjz");
        }
        CopyHDF5Data1DimFloat(data.mpRadius, n, k, "radius");
        CopyHDF5Data1DimFloat(data.mpDRadius, n, k, "dradius");
        CopyHDF5Data1DimFloat(data.mpValue1, n, k, "value1");
        CopyHDF5Data1DimFloat(data.mpDValue1, n, k, "dvalue1");
        // If 30 IDs are stored for 50 particles, CopyRows has set the last 20 to 0, and the loop
        // below gives them 30 to 49. A result of -1 skips the loop, so a null ID array is not
        // touched.
        const int ids = CopyHDF5Data1DimInt(data.mpID, n, k, "ID");
        // IDs the dataset does not reach go on counting.
        for (int i = std::max(0, ids); ids >= 0 && i < n; ++i) data.mpID[i] = i;
        if (hasType && data.mpType != nullptr) {
            CopyHDF5Data1DimUC(data.mpType, n, k, "type");
            ClampTypes(data.mpType, count);
        }
    } catch (const H5::Exception& e) {
        // The text is appended, since mStrError may already hold the index message of this same
        // snapshot.
        mStrError += _("HDF5 Error. A dataset cannot be read:") + " " +
                     wxString::FromUTF8(e.getDetailMsg().c_str());
        return false;
    } catch (const std::bad_alloc&) {
        mStrError += _("HDF5 Error. Not enough memory to read the file.");
        return false;
    }
    return true;
}

// Fills those of the n current particles whose present flag is false from the previous snapshot, d
// being the time between the two; the others keep what was read. source gives the previous
// particle to start from, which InterpolatePELK sets to the particle's own index unless a search
// by ID finds another.
void ReadHDF5Data_cls::PredictAbsent(const BasicDataPointers_cls& current, int n,
                                     const BasicDataPointers_cls& previous, int prevN,
                                     const bool* present, const int* source, float d) {
    if (current.mpXYZ == nullptr || present == nullptr) return;
    // Both snapshots need both arrays; otherwise the accelerations count as 0 and the current ones
    // are not written.
    const bool aj = current.mpA != nullptr && current.mpJ != nullptr && previous.mpA != nullptr &&
                    previous.mpJ != nullptr;
    const bool havePrevious = prevN > 0 && previous.mpXYZ != nullptr;
    for (int i = 0; i < n; ++i) {
        if (present[i]) continue;
        const size_t c = static_cast<size_t>(i);
        if (!havePrevious) {
            // Kept as it was read: only its ID stays.
            const int id = current.mpID != nullptr ? current.mpID[c] : 0;
            ReadHDF5Data_cls::ClearParticles(current, i, i + 1);
            if (current.mpID != nullptr) current.mpID[c] = id;
            continue;
        }
        // Without a source the particle's own index is used, and the result is held within the
        // previous snapshot: with prevN 10, a source of 12 becomes 9 and -1 becomes 0. prevN is at
        // least 1 here, so the upper bound is a valid index.
        const int p = std::min(std::max(source != nullptr ? source[i] : i, 0), prevN - 1);
        const size_t q = static_cast<size_t>(p);
        for (int axis = 0; axis < 3; ++axis) {
            const float x = previous.mpXYZ[3 * q + axis];
            const float v = previous.mpV != nullptr ? previous.mpV[3 * q + axis] : 0.0f;
            const float a = aj ? previous.mpA[3 * q + axis] : 0.0f;
            const float j = aj ? previous.mpJ[3 * q + axis] : 0.0f;
            current.mpXYZ[3 * c + axis] = ((j * d + a) * d + v) * d + x;
            if (current.mpV != nullptr) current.mpV[3 * c + axis] = (2.0f * a + 3.0f * d * j) * d + v;
            if (aj) {
                current.mpA[3 * c + axis] = a + 6.0f * j * d;
                current.mpJ[3 * c + axis] = j;
            }
        }
        if (current.mpRadius != nullptr)
            current.mpRadius[c] = previous.mpRadius != nullptr ? previous.mpRadius[q] : 0.0f;
        if (current.mpType != nullptr) current.mpType[c] = previous.mpType != nullptr ? previous.mpType[q] : 0;
        // The particle takes over the ID of the one it was predicted from. If either snapshot has
        // no IDs, the current one is left as it is.
        if (current.mpID != nullptr && previous.mpID != nullptr) current.mpID[c] = previous.mpID[q];
        if (current.mpValue1 != nullptr)
            current.mpValue1[c] = previous.mpValue1 != nullptr ? previous.mpValue1[q] : 0.0f;
        // The radius and value1 were carried over unchanged, so their rates of change are set to 0
        // to match.
        Zero(current.mpDRadius, c, c + 1);
        Zero(current.mpDValue1, c, c + 1);
    }
}
