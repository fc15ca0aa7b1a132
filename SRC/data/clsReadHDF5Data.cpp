// clsReadHDF5Data.cpp -- HDF5 particle file walk, layout check and
// snapshot reading.
#include "data/clsReadHDF5Data.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include <H5Cpp.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "CONFITEM/clsCNumber.h"
#include "app/MsgBox.h"
#include "data/clsAttribItem.h"
#include "data/clsDataSetAndName.h"
#include "data/clsGrammerBase.h"
#include "data/clsGrammerHDF5.h"
#include "data/clsHDF5Common.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsThreadFileReader.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Dataset names with their item codes, in the order the check compares them.
struct NamedCode_str {
    const char* mName;
    int mCode;
};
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
const NamedShape_str kShapes[] = {
    {"xyz", 3},    {"vxvyvz", 3},  {"axayaz", 3}, {"jxjyjz", 3},  {"index", 1}, {"ID", 1},
    {"radius", 1}, {"dradius", 1}, {"value1", 1}, {"dvalue1", 1}, {"type", 1},
};
// Rows of an index dataset checked at a time.
constexpr int kIndexBlockRows = 1 << 20;

// The arrays of the snapshot at position k of a reader's vectors.
BasicDataPointers_cls FileSnapshot(const ThreadFileReader_cls& r, size_t k) {
    return BasicDataPointers_cls(r.mVpXYZ[k], r.mVpV[k], r.mVpA[k], r.mVpJ[k], r.mVpRadius[k],
                                 r.mVpDRadius[k], r.mVpValue1[k], r.mVpDValue1[k], r.mVpType[k],
                                 r.mVpID[k]);
}

// A reader's count of snapshot k: the file's number, at most what the
// block holds.
int FileCount(const ThreadFileReader_cls& r, const GrammerHDF5_cls& grammar, int k) {
    const size_t i = static_cast<size_t>(k);
    return ReadHDF5Data_cls::GetParticleNumber(grammar, k, i < r.mVPNum.size() ? r.mVPNum[i] : 0);
}

void PrintLine(const wxString& text) {
    std::fputs(static_cast<const char*>(text.utf8_str()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

wxString Entry(int k, const char* name) { return CNumber_cls::Printf("%d", k) + ":" + name; }

// Zeros in [first, end) of an array of floats, ints or bytes (all bits 0).
template <typename T>
void Zero(T* destination, size_t first, size_t end) {
    if (destination != nullptr && first < end) std::memset(destination + first, 0, (end - first) * sizeof(T));
}

// Types above 3 become 3, eight at a time where none is.
void ClampTypes(unsigned char* type, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, type + i, 8);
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

ReadHDF5Data_cls::~ReadHDF5Data_cls() {
    CloseProcess();
    delete[] mpIndexList;
}

bool ReadHDF5Data_cls::ReadHDF5Data(const wxString& path) {
    const Lock lock(HDF5Common_cls::GetLock());
    CloseProcess();
    const std::string name(path.utf8_str());
    try {
        if (name.empty() || !H5::H5File::isHdf5(name)) {
            mStrError = _("HDF5 Error. Not an HDF5 file:") + " " + path;
            return false;
        }
        mpCFile = new H5::H5File(name, H5F_ACC_RDONLY);
        ReadAttrib(*mpCFile, "File");
        ReadGroup(*mpCFile);
    } catch (const H5::Exception&) {
        CloseProcess();
        mStrError = _("HDF5 Error. The file cannot be read:") + " " + path;
        return false;
    } catch (const std::bad_alloc&) {
        CloseProcess();
        mStrError = _("HDF5 Error. The file cannot be read:") + " " + path;
        return false;
    }
    return true;
}

void ReadHDF5Data_cls::ReadGroup(H5::Group& group) {
    const hsize_t count = group.getNumObjs();
    for (hsize_t i = 0; i < count; ++i) {
        const std::string name = group.getObjnameByIdx(i);
        const H5G_obj_t type = group.getObjTypeByIdx(i);
        if (type == H5G_GROUP) {
            mVpCDataSet.push_back(new DataSetAndName_cls(DataSetAndName_cls::KIND_GROUP, name));
            H5::Group child = group.openGroup(name);
            ReadAttrib(child, wxString::FromUTF8(name.c_str()));
            ReadGroup(child);
            child.close();
        } else if (type == H5G_DATASET) {
            auto* record = new DataSetAndName_cls(DataSetAndName_cls::KIND_DATASET, name);
            mVpCDataSet.push_back(record);
            record->mpDataSet = new H5::DataSet(group.openDataSet(name));
            record->mpDataSpace = new H5::DataSpace(record->mpDataSet->getSpace());
            const H5::DataType dataType = record->mpDataSet->getDataType();
            record->mStrType = HDF5Common_cls::GetStrType(dataType) + record->GetStrDim();
        } else if (type == H5G_TYPE) {
            auto* record = new DataSetAndName_cls(DataSetAndName_cls::KIND_TYPE, name);
            mVpCDataSet.push_back(record);
            record->mpDataType = new H5::DataType(group.openDataType(name));
        }
    }
}

void ReadHDF5Data_cls::ReadAttrib(const H5::H5Object& location, const wxString& owner) {
    const int count = location.getNumAttrs();
    for (int i = 0; i < count; ++i) {
        const H5::Attribute attribute = location.openAttribute(static_cast<unsigned>(i));
        mVpCAttrib.push_back(new AttribItem_cls(owner, attribute));
    }
}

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
    const std::vector<int>& first = codes.front();
    const size_t kept = std::min(first.size(), static_cast<size_t>(ConfArray_cls::MAX_DIMENSION));
    for (size_t i = 0; i < kept; ++i) grammar.mGrammerBody.mValue[i] = first[i];
    grammar.mGrammerBody.mDimension = static_cast<uint32_t>(kept);
    const bool sameDatasets =
        std::all_of(codes.begin(), codes.end(), [&](const std::vector<int>& c) { return c == first; });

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
    wxString detail;
    CheckShapes(groups, detail);
    if (!detail.empty()) {
        mStrError = _("HDF5 Error. Dataset shape or type is not supported.") + "\n" + detail;
        return false;
    }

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
    if (!CheckIndexDatasets(grammar, groups, detail)) {
        mStrError = _("HDF5 Error. Index does not fit the particle number.") + "\n" + detail;
        return false;
    }
    return true;
}

void ReadHDF5Data_cls::CheckShapes(int groups, wxString& detail) const {
    for (int k = 0; k < groups; ++k)
        for (const NamedShape_str& shape : kShapes) {
            const DataSetAndName_cls* object = GetPCDataSet(shape.mName, k);
            if (object == nullptr) continue;
            bool fits = object->mKind == DataSetAndName_cls::KIND_DATASET && object->mpDataSet != nullptr;
            if (fits) {
                const int rank = object->GetDimension();
                int dims[2] = {0, 0};
                object->GetDimensionSize(2, dims);
                fits = shape.mCols == 3 ? rank == 2 && dims[1] == 3
                                        : rank == 1 || (rank == 2 && dims[1] == 1);
            }
            if (fits) {
                try {
                    const H5T_class_t kind = object->mpDataSet->getTypeClass();
                    fits = kind == H5T_INTEGER || kind == H5T_FLOAT;
                } catch (const H5::Exception&) {
                    fits = false;
                }
            }
            if (!fits) detail += Entry(k, shape.mName);
        }
}

bool ReadHDF5Data_cls::CheckIndexDatasets(const GrammerHDF5_cls& grammar, int groups,
                                          wxString& detail) {
    std::vector<int> block;
    for (int k = 0; k < groups; ++k) {
        DataSetAndName_cls* object = GetPCDataSet("index", k);
        // A snapshot without a number is never read.
        if (object == nullptr || k >= static_cast<int>(grammar.mVPNum.size())) continue;
        const int count = GetParticleNumber(grammar, k, 0x7fffffff);
        const int rows = object->mFirstDim;
        bool fits = rows <= count;
        try {
            for (int first = 0; fits && first < rows; first += kIndexBlockRows) {
                const int n = std::min(kIndexBlockRows, rows - first);
                block.resize(static_cast<size_t>(n));
                hsize_t start[2] = {static_cast<hsize_t>(first), 0};
                hsize_t extent[2] = {static_cast<hsize_t>(n), 1};
                H5::DataSpace fileSpace(*object->mpDataSpace);
                fileSpace.selectHyperslab(H5S_SELECT_SET, extent, start);
                const hsize_t memoryRows = static_cast<hsize_t>(n);
                const H5::DataSpace memorySpace(1, &memoryRows);
                object->mpDataSet->read(block.data(), H5::PredType::NATIVE_INT, memorySpace, fileSpace);
                fits = std::all_of(block.begin(), block.end(), [count](int v) { return v >= 0 && v < count; });
            }
        } catch (const H5::Exception&) {
            fits = false;
        } catch (const std::bad_alloc&) {
            fits = false;
        }
        if (!fits) detail += Entry(k, "index");
    }
    return detail.empty();
}

void ReadHDF5Data_cls::ShowErrorMessage() {
    if (mStrError.empty()) return;
    const wxString message = mStrError;
    mStrError.clear();
    MsgBox(nullptr, message, wxS("HDF5 Format Warning."));
}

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

void ReadHDF5Data_cls::CloseProcess() {
    const Lock lock(HDF5Common_cls::GetLock());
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

int ReadHDF5Data_cls::GetReadableSnapshots(const GrammerHDF5_cls& grammar, int maxSnapshots) {
    const size_t both = std::min(grammar.mVTime.size(), grammar.mVPNum.size());
    return static_cast<int>(std::min<size_t>(both, static_cast<size_t>(std::max(0, maxSnapshots))));
}

int ReadHDF5Data_cls::GetParticleNumber(const GrammerHDF5_cls& grammar, int k, int capacity) {
    if (k < 0 || k >= static_cast<int>(grammar.mVPNum.size())) return 0;
    const float number = grammar.mVPNum[static_cast<size_t>(k)];
    if (!(number >= 1.0f)) return 0;
    return static_cast<int>(std::min(static_cast<double>(number), static_cast<double>(std::max(0, capacity))));
}

bool ReadHDF5Data_cls::MakeIndexList(const GrammerHDF5_cls& grammar, int k, int particleCount) {
    DataSetAndName_cls* object = GetPCDataSet("index", k);
    if (object == nullptr || object->mKind != DataSetAndName_cls::KIND_DATASET) {
        delete[] mpIndexList;
        mpIndexList = nullptr;
        mIndexCount = -1;
        return true;
    }
    const int rows = std::max(0, std::min(object->mFirstDim, std::max(0, particleCount)));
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

void ReadHDF5Data_cls::MakeSimpleIndexListIfNeeded(int count) {
    if (mpIndexList == nullptr) mIndexCount = std::max(0, count);
}

void ReadHDF5Data_cls::ReadRows(DataSetAndName_cls& object, void* memory, int rows, int cols,
                                const H5::PredType& type) {
    if (rows <= 0) return;
    if (object.mpDataSet == nullptr || object.mpDataSpace == nullptr)
        throw H5::DataSetIException("ReadHDF5Data_cls::ReadRows", "not a dataset");
    const int rank = object.GetDimension();
    int dims[2] = {0, 0};
    object.GetDimensionSize(2, dims);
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
    hsize_t extent[2] = {static_cast<hsize_t>(rows), static_cast<hsize_t>(dims[1])};
    H5::DataSpace fileSpace(*object.mpDataSpace);
    fileSpace.selectHyperslab(H5S_SELECT_SET, extent, start);
    const H5::DataSpace memorySpace(rank, extent);
    object.mpDataSet->read(memory, type, memorySpace, fileSpace);
}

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
        const int rows = std::min(std::max(0, object->mFirstDim), mIndexCount);
        if (!mVScratch.Resize(static_cast<size_t>(rows) * rowBytes)) throw std::bad_alloc();
        {
            const Lock lock(HDF5Common_cls::GetLock());
            ReadRows(*object, mVScratch.Get(), rows, cols, type);
        }
        taken = std::min(mIndexCount, n);
        const char* in = mVScratch.Get();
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
    if (taken < n)
        std::memset(out + static_cast<size_t>(taken) * rowBytes, 0,
                    static_cast<size_t>(n - taken) * rowBytes);
    return taken;
}

int ReadHDF5Data_cls::CopyHDF5Data3Dim(float* destination, int n, int k, const wxString& name) {
    return CopyRows(destination, n, k, name, 3, H5::PredType::NATIVE_FLOAT, sizeof(float));
}

int ReadHDF5Data_cls::CopyHDF5Data1DimFloat(float* destination, int n, int k, const wxString& name) {
    return CopyRows(destination, n, k, name, 1, H5::PredType::NATIVE_FLOAT, sizeof(float));
}

int ReadHDF5Data_cls::CopyHDF5Data1DimInt(int* destination, int n, int k, const wxString& name) {
    return CopyRows(destination, n, k, name, 1, H5::PredType::NATIVE_INT, sizeof(int));
}

int ReadHDF5Data_cls::CopyHDF5Data1DimUC(unsigned char* destination, int n, int k, const wxString& name) {
    return CopyRows(destination, n, k, name, 1, H5::PredType::NATIVE_UCHAR, 1);
}

bool ReadHDF5Data_cls::ReadSnapshot(const GrammerHDF5_cls& grammar, int k,
                                    const BasicDataPointers_cls& data, int n) {
    n = std::max(0, n);
    if (n == 0 || data.mpXYZ == nullptr) return true;
    const size_t count = static_cast<size_t>(n);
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
        if (lacks(GrammerBase_cls::BODY_ID) && data.mpID != nullptr)
            for (int i = 0; i < n; ++i) data.mpID[i] = i;

        MakeIndexList(grammar, k, n);
        CheckIndexList(mIndexCount);
        MakeSimpleIndexListIfNeeded(n);

        CopyHDF5Data3Dim(data.mpXYZ, n, k, "xyz");
        CopyHDF5Data3Dim(data.mpV, n, k, "vxvyvz");
        if (aj) {
            CopyHDF5Data3Dim(data.mpA, n, k, "axayaz");
            CopyHDF5Data3Dim(data.mpJ, n, k, "jxjyjz");
        }
        CopyHDF5Data1DimFloat(data.mpRadius, n, k, "radius");
        CopyHDF5Data1DimFloat(data.mpDRadius, n, k, "dradius");
        CopyHDF5Data1DimFloat(data.mpValue1, n, k, "value1");
        CopyHDF5Data1DimFloat(data.mpDValue1, n, k, "dvalue1");
        const int ids = CopyHDF5Data1DimInt(data.mpID, n, k, "ID");
        // IDs the dataset does not reach go on counting.
        for (int i = std::max(0, ids); ids >= 0 && i < n; ++i) data.mpID[i] = i;
        if (hasType && data.mpType != nullptr) {
            CopyHDF5Data1DimUC(data.mpType, n, k, "type");
            ClampTypes(data.mpType, count);
        }
    } catch (const H5::Exception& e) {
        mStrError += _("HDF5 Error. A dataset cannot be read:") + " " +
                     wxString::FromUTF8(e.getDetailMsg().c_str());
        return false;
    } catch (const std::bad_alloc&) {
        mStrError += _("HDF5 Error. Not enough memory to read the file.");
        return false;
    }
    return true;
}

void ReadHDF5Data_cls::PredictAbsent(const BasicDataPointers_cls& current, int n,
                                     const BasicDataPointers_cls& previous, int prevN,
                                     const bool* present, const int* source, float d) {
    if (current.mpXYZ == nullptr || present == nullptr) return;
    const bool aj = current.mpA != nullptr && current.mpJ != nullptr && previous.mpA != nullptr &&
                    previous.mpJ != nullptr;
    const bool havePrevious = prevN > 0 && previous.mpXYZ != nullptr;
    for (int i = 0; i < n; ++i) {
        if (present[i]) continue;
        const size_t c = static_cast<size_t>(i);
        if (!havePrevious) {
            Zero(current.mpXYZ, 3 * c, 3 * c + 3);
            Zero(current.mpV, 3 * c, 3 * c + 3);
            if (aj) {
                Zero(current.mpA, 3 * c, 3 * c + 3);
                Zero(current.mpJ, 3 * c, 3 * c + 3);
            }
            Zero(current.mpRadius, c, c + 1);
            Zero(current.mpDRadius, c, c + 1);
            Zero(current.mpValue1, c, c + 1);
            Zero(current.mpDValue1, c, c + 1);
            Zero(current.mpType, c, c + 1);
            continue;
        }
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
        if (current.mpID != nullptr && previous.mpID != nullptr) current.mpID[c] = previous.mpID[q];
        if (current.mpValue1 != nullptr)
            current.mpValue1[c] = previous.mpValue1 != nullptr ? previous.mpValue1[q] : 0.0f;
        Zero(current.mpDRadius, c, c + 1);
        Zero(current.mpDValue1, c, c + 1);
    }
}

// ---------------------------------------------------------------- the reader

void ThreadFileReader_cls::ReadHDF5Body() {
    ReadHDF5Data_cls walker;
    GrammerHDF5_cls grammar;
    const int slots = static_cast<int>(mVpXYZ.size());
    if (!walker.ReadHDF5Data(mFilename) || !walker.CheckGrammer(grammar)) {
        // A file that failed its check already when its header was read has
        // been reported then and holds no particles; one that has changed
        // since is reported now.
        const bool expected = std::any_of(mVPNum.begin(), mVPNum.end(), [](int n) { return n > 0; });
        if (expected)
            ReportFailure(walker.mStrError);
        else
            PrintLine(walker.mStrError);
        return;
    }
    const int snapshots = ReadHDF5Data_cls::GetReadableSnapshots(grammar, slots);
    for (int k = 0; k < snapshots; ++k) {
        SetPercentage(k, snapshots);
        const int n = FileCount(*this, grammar, k);
        if (!walker.ReadSnapshot(grammar, k, FileSnapshot(*this, static_cast<size_t>(k)), n)) {
            ReportFailure(walker.mStrError);
            return;
        }
        // Repairs (an index beyond the stored rows) go to standard output only.
        if (!walker.mStrError.empty()) {
            PrintLine(walker.mStrError);
            walker.mStrError.clear();
        }
        if (mDataType == DATA_HDF5_PELK) InterpolatePELK(k, &walker, &grammar);
        if (HasFailed()) return;
    }
    // The modifiers see the counts read, 0 for the snapshots not read.
    std::vector<float> counts(static_cast<size_t>(std::max(0, slots)), 0.0f);
    for (int k = 0; k < snapshots; ++k)
        counts[static_cast<size_t>(k)] = static_cast<float>(FileCount(*this, grammar, k));
    grammar.mVPNum = counts;
    DoAdjustingHDF5(&grammar);
}

void ThreadFileReader_cls::InterpolatePELK(int k, ReadHDF5Data_cls* walker, GrammerHDF5_cls* grammar) {
    const int slots = static_cast<int>(mVpXYZ.size());
    if (k <= 0 || walker == nullptr || grammar == nullptr || k >= slots ||
        k >= static_cast<int>(grammar->mVTime.size()))
        return;
    mPNum = FileCount(*this, *grammar, k);
    mPNumPrev = FileCount(*this, *grammar, k - 1);
    std::printf("%d %d\n", mPNum, walker->mIndexCount);
    // Without an "index" dataset every particle is stored.
    if (!walker->HasIndexDataset() || mPNum <= 0) return;
    const size_t n = static_cast<size_t>(mPNum);
    try {
        std::unique_ptr<bool[]> present(new bool[n]());
        std::unique_ptr<bool[]> used(new bool[static_cast<size_t>(std::max(mPNumPrev, 1))]());
        std::unique_ptr<int[]> source(new int[n]);
        for (int j = 0; j < walker->mIndexCount; ++j) {
            const int i = walker->mpIndexList[j];
            if (i >= 0 && i < mPNum) present[static_cast<size_t>(i)] = true;
        }
        for (int i = 0; i < mPNum; ++i) source[static_cast<size_t>(i)] = i;
        if (mVariableNumber == 1)
            MakeListSearchingID(present.get(), used.get(), source.get(), k, k - 1);
        else if (mVariableNumber == 2)
            MakeListSearchingIDSorted(present.get(), used.get(), source.get(), k, k - 1);
        const size_t kk = static_cast<size_t>(k);
        const float d = grammar->mVTime[kk] - grammar->mVTime[kk - 1];
        ReadHDF5Data_cls::PredictAbsent(FileSnapshot(*this, kk), mPNum, FileSnapshot(*this, kk - 1),
                                        mPNumPrev, present.get(), source.get(), d);
    } catch (const std::bad_alloc&) {
        ReportFailure(_("HDF5 Error. Not enough memory to read the file."));
    }
}
