// clsParticleDataBlock.cpp -- the per-particle arrays of one snapshot.
#include "data/clsParticleDataBlock.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include <sys/stat.h>

#include "data/clsDataLoader.h"
#include "data/clsGrammerHDF5.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsReadHDF5Data.h"

DataLoader_cls* PDataBlock_cls::mspCDataLoaderLink = nullptr;

BasicDataPointers_cls::BasicDataPointers_cls(float* xyz, float* v, float* a, float* j,
                                             float* radius, float* dradius, float* value1,
                                             float* dvalue1, unsigned char* type, int* id)
    : mpXYZ(xyz),
      mpV(v),
      mpA(a),
      mpJ(j),
      mpRadius(radius),
      mpDRadius(dradius),
      mpValue1(value1),
      mpDValue1(dvalue1),
      mpType(type),
      mpID(id) {}

void BasicDataPointers_cls::CopyPointers(float*& xyz, float*& v, float*& a, float*& j,
                                         float*& radius, float*& dradius, float*& value1,
                                         float*& dvalue1, unsigned char*& type, int*& id) const {
    xyz = mpXYZ;
    v = mpV;
    a = mpA;
    j = mpJ;
    radius = mpRadius;
    dradius = mpDRadius;
    value1 = mpValue1;
    dvalue1 = mpDValue1;
    type = mpType;
    id = mpID;
}

PDataBlock_cls::PDataBlock_cls(PDataSnap_cls* snap) : mpCSnap(snap) {}

PDataBlock_cls::~PDataBlock_cls() { ReleaseData(); }

void PDataBlock_cls::FreeArrays() {
    std::printf("Release Block\n");
    delete[] mpXYZ;
    delete[] mpV;
    if (mpA != nullptr) std::printf("delete A\n");
    delete[] mpA;
    if (mpJ != nullptr) std::printf("delete J\n");
    delete[] mpJ;
    delete[] mpRadius;
    delete[] mpDRadius;
    delete[] mpType;
    delete[] mpValue1;
    delete[] mpDValue1;
    delete[] mpID;
    delete mpCDataPointers;
    mpXYZ = mpV = mpA = mpJ = mpRadius = mpDRadius = mpValue1 = mpDValue1 = nullptr;
    mpType = nullptr;
    mpID = nullptr;
    mpCDataPointers = nullptr;
    mbAllocated = false;
}

void PDataBlock_cls::Allocate(int n) {
    if (mbAllocated) FreeArrays();
    mPNum = n;
    std::printf("Allocate Block Num=%d Index=%d\n", n, mpCSnap != nullptr ? mpCSnap->mIndex : -1);
    if (n < 1) return;
    const size_t count = static_cast<size_t>(n);
    mpXYZ = new (std::nothrow) float[3 * count];
    mpV = new (std::nothrow) float[3 * count];
    bool ok = mpXYZ != nullptr && mpV != nullptr;
    if (mbAJ == 1) {
        std::printf("new AJ\n");
        mpA = new (std::nothrow) float[3 * count];
        mpJ = new (std::nothrow) float[3 * count];
        ok = ok && mpA != nullptr && mpJ != nullptr;
    }
    mpRadius = new (std::nothrow) float[count];
    mpDRadius = new (std::nothrow) float[count];
    mpType = new (std::nothrow) unsigned char[count];
    mpValue1 = new (std::nothrow) float[count];
    mpDValue1 = new (std::nothrow) float[count];
    ok = ok && mpRadius && mpDRadius && mpType && mpValue1 && mpDValue1;
    if (mbID) {
        mpID = new (std::nothrow) int[count];
        ok = ok && mpID != nullptr;
    }
    if (ok) mpCDataPointers = new (std::nothrow) BasicDataPointers_cls(
        mpXYZ, mpV, mpA, mpJ, mpRadius, mpDRadius, mpValue1, mpDValue1, mpType, mpID);
    if (!ok || mpCDataPointers == nullptr) {
        // Out of memory: the snapshot stays empty rather than half allocated.
        std::printf("Allocation fails Num=%d\n", n);
        FreeArrays();
        mPNum = 0;
        return;
    }
    mbAllocated = true;
    std::printf("Allocation End\n");
}

void PDataBlock_cls::ReleaseData() {
    if (!mbAllocated) return;
    FreeArrays();
    mPNum = -1;
}

int PDataBlock_cls::GetUsedMemoryKB() const {
    if (mPNum < 0) return 0;
    long long weight = 44;
    if (mpA != nullptr) weight += 4;
    if (mpJ != nullptr) weight += 4;
    if (mpID != nullptr) weight += 4;
    return static_cast<int>(static_cast<long long>(mPNum) * weight / 1024);
}

PDataBlock_cls* PDataBlock_cls::GetPCLinkedBlock(int k) const {
    if (mpCSnap == nullptr || k < 0 || k >= static_cast<int>(mpCSnap->mvpCSnapsInFile.size()))
        return nullptr;
    return mpCSnap->mvpCSnapsInFile[static_cast<size_t>(k)]->mpCBlock;
}

void PDataBlock_cls::Special_Copy(const PDataBlock_cls* source) {
    if (source == nullptr || !mbAllocated || !source->mbAllocated) return;
    const int n = std::min(mPNum, source->mPNum);
    for (int i = 0; i < n; ++i) {
        mpRadius[i] = source->mpRadius[i];
        mpType[i] = source->mpType[i];
        mpValue1[i] = source->mpValue1[i];
    }
}

// ---------------------------------------------------------------- headers

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file != nullptr) std::fclose(file);
    }
};

std::FILE* OpenForReading(const wxString& path, const char* mode) {
    const wxCharBuffer name = path.fn_str();
    if (!name.data() || name.length() == 0) return nullptr;
    return std::fopen(name.data(), mode);
}

long long FileSize(std::FILE* file) {
    struct stat info;
    if (fstat(fileno(file), &info) != 0) return -1;
    return static_cast<long long>(info.st_size);
}

}  // namespace

void PDataBlock_cls::MarkHeaderFailed() {
    mPNum = 0;
    if (mpCSnap != nullptr) mpCSnap->mFileStatus = PDataSnap_cls::FILE_FAILS;
}

bool PDataBlock_cls::LoadHeader(const wxString& path) {
    DataLoader_cls* loader = mspCDataLoaderLink;
    if (loader == nullptr || mpCSnap == nullptr) return false;
    if (mPNum != -1) return true;
    if (!loader->IsItemExistHead(GrammerBase_cls::HEAD_TIME))
        mpCSnap->mTime = static_cast<double>(mpCSnap->mIndex);
    bool ok = false;
    switch (loader->mLoadInfo.mDataType) {
    case GrammerBase_cls::DATA_SIMPLE_ASCII: ok = LoadHeaderAscii(path); break;
    case GrammerBase_cls::DATA_HDF5_SIMPLE:
    case GrammerBase_cls::DATA_HDF5_PELK: ok = LoadHeaderHDF5(path); break;
    default: ok = LoadHeaderBinary(path); break;
    }
    const int order = loader->GetHDF5Order();
    SetLoadSettings(loader->mLoadInfo, order);
    for (PDataSnap_cls* snap : mpCSnap->mvpCSnapsInFile)
        snap->mpCBlock->SetLoadSettings(loader->mLoadInfo, order);
    return ok;
}

bool PDataBlock_cls::LoadHeaderBinary(const wxString& path) {
    const DataLoader_cls* loader = mspCDataLoaderLink;
    if (loader == nullptr) return false;
    std::unique_ptr<std::FILE, FileCloser> file(OpenForReading(path, "rb"));
    if (!file) {
        // The file vanished since its check: the snapshot stays empty.
        std::printf("Read Header Fails!!\n");
        MarkHeaderFailed();
        return false;
    }
    const std::vector<int> head = loader->GetVHeaderGrammer();
    const GrammerBase_cls::Header_str header = GrammerBase_cls::ReadHeaderBinary(file.get(), head);
    if (header.mbHasTime) mpCSnap->mTime = header.mTime;
    int count = header.mbOk ? std::max(0, header.mNumber) : 0;
    // No more records than the file holds, so that a wrong layout or a
    // file of another kind cannot ask for memory the data do not need.
    const long long record = loader->GetBodyByte();
    const long long body = FileSize(file.get()) - GrammerBase_cls::GetHeaderByte(head);
    if (record > 0) count = static_cast<int>(std::min<long long>(count, std::max(0LL, body) / record));
    mPNum = GrammerBase_cls::ApplyPNumLimit(count, static_cast<uint32_t>(loader->mLoadInfo.mPNumLimit));
    return header.mbOk;
}

bool PDataBlock_cls::LoadHeaderAscii(const wxString& path) {
    const DataLoader_cls* loader = mspCDataLoaderLink;
    if (loader == nullptr) return false;
    std::unique_ptr<std::FILE, FileCloser> file(OpenForReading(path, "r"));
    if (!file) {
        std::printf("Load Header Ascii Error\n");
        MarkHeaderFailed();
        return false;
    }
    const GrammerBase_cls::Header_str header =
        GrammerBase_cls::ReadHeaderAscii(file.get(), loader->GetVHeaderGrammer());
    if (header.mbOk && header.mbHasTime) mpCSnap->mTime = header.mTime;
    int count = header.mbOk ? std::max(0, header.mNumber) : 0;
    // Every particle line takes at least one byte.
    count = static_cast<int>(std::min<long long>(count, std::max(0LL, FileSize(file.get()))));
    mPNum = GrammerBase_cls::ApplyPNumLimit(count, static_cast<uint32_t>(loader->mLoadInfo.mPNumLimit));
    return header.mbOk;
}

bool PDataBlock_cls::LoadHeaderHDF5(const wxString& path) {
    ReadHDF5Data_cls walker;
    GrammerHDF5_cls grammar;
    const bool ok = walker.ReadHDF5Data(path) && walker.CheckGrammer(grammar);
    std::vector<PDataSnap_cls*> slots = mpCSnap->mvpCSnapsInFile;
    if (std::find(slots.begin(), slots.end(), mpCSnap) == slots.end()) slots.push_back(mpCSnap);
    if (!ok) {
        // Every snapshot of the file loads as an empty one; the message is
        // shown once for the file.
        for (PDataSnap_cls* snap : slots) {
            snap->mpCBlock->mPNum = 0;
            snap->mTime = 0.0;
        }
        walker.ShowErrorMessage();
        return false;
    }
    for (size_t k = 0; k < mpCSnap->mvpCSnapsInFile.size(); ++k) {
        PDataSnap_cls* snap = mpCSnap->mvpCSnapsInFile[k];
        // A file with fewer snapshots than the first file of its sequence
        // leaves the slots beyond them empty.
        const bool present = k < grammar.mVPNum.size() && k < grammar.mVTime.size();
        const float number = present ? grammar.mVPNum[k] : 0.0f;
        snap->mpCBlock->mPNum = number >= 1.0f ? static_cast<int>(std::min(number, 2.0e9f)) : 0;
        snap->mTime = present ? static_cast<double>(grammar.mVTime[k]) : 0.0;
    }
    if (mPNum < 0) mPNum = 0;
    return true;
}

void PDataBlock_cls::SetLoadSettings(const DataLoaderInfo_cls& info, int hdf5Order) {
    const int type = info.mDataType;
    const int interpolate = info.mInterpolateType;
    if (type == GrammerBase_cls::DATA_HDF5_PELK) {
        mInterpolateType = INTERP_NONE;
        mbAJ = 1;
    } else if (interpolate == INTERP_HERMITE) {
        mInterpolateType = INTERP_HERMITE;
        mbAJ = 1;
    } else if (interpolate == INTERP_NONE) {
        mInterpolateType = INTERP_NONE;
        mbAJ = type == GrammerBase_cls::DATA_HDF5_SIMPLE && hdf5Order == 3 ? 1 : 0;
    } else {
        mInterpolateType = interpolate;
        mbAJ = 0;
    }
    mVariableNumber = info.mVariableNumber;
    mSearchLimit = info.mSearchLimit;
}
