// clsParticleDataBlock.cpp -- the per-particle arrays of one snapshot.
#include "data/clsParticleDataBlock.h"
#include "app/WholeFile.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <new>

#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "data/clsDataLoader.h"
#include "data/clsGrammerHDF5.h"
#include "data/clsHugeArray.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsReadHDF5Data.h"
#include "data/clsThreadFileReader.h"
#include "data/clsThreadFileReaderAscii.h"
#include "data/clsThreadInterpolate.h"
#include "app/MsgBox.h"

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

namespace {

// Arrays of a block, uninitialised (their first touch already under way);
// null when memory runs out or the size overflows. Freed with FreeArray.
template <class T>
T* NewArray(size_t count) {
    return HugeArray_cls::AllocateArray<T>(count);
}

void FreeArray(void* p) { HugeArray_cls::Free(p); }

}  // namespace

PDataBlock_cls::PDataBlock_cls(PDataSnap_cls* snap) : mpCSnap(snap) {}

PDataBlock_cls::~PDataBlock_cls() { ReleaseData(); }

void PDataBlock_cls::FreeArrays() {
    std::printf("Release Block\n");
    FreeArray(mpXYZ);
    FreeArray(mpV);
    if (mpA != nullptr) std::printf("delete A\n");
    FreeArray(mpA);
    if (mpJ != nullptr) std::printf("delete J\n");
    FreeArray(mpJ);
    FreeArray(mpRadius);
    FreeArray(mpDRadius);
    FreeArray(mpType);
    FreeArray(mpValue1);
    FreeArray(mpDValue1);
    FreeArray(mpID);
    delete mpCDataPointers;
    mpXYZ = mpV = mpA = mpJ = mpRadius = mpDRadius = mpValue1 = mpDValue1 = nullptr;
    mpType = nullptr;
    mpID = nullptr;
    mpCDataPointers = nullptr;
    mbAllocated = false;
}

bool PDataBlock_cls::Allocate(int n) {
    std::printf("Allocate Block Num=%d Index=%d\n", n, mpCSnap != nullptr ? mpCSnap->mIndex : -1);
    // The same count and the same arrays: keep them. Fresh memory is slow to
    // touch, so rereading a snapshot of the same size reuses its arrays
    // (rate arrays made on demand are kept as they are).
    const bool ratesMatch = mbRatesOnDemand || ((mpA != nullptr) == (mbAJ == 1) && mpDRadius != nullptr);
    if (mbAllocated && n == mPNum && n >= 1 && ratesMatch && (mpID != nullptr) == mbID) {
        std::printf("Allocation Reused\n");
        return true;
    }
    if (mbAllocated) FreeArrays();
    mPNum = n;
    if (n < 1) return true;
    const size_t count = static_cast<size_t>(n);
    // All arrays are mapped before any of them is touched.
    const HugeArrayBatch_cls batch;
    mpXYZ = NewArray<float>(3 * count);
    mpV = NewArray<float>(3 * count);
    bool ok = mpXYZ != nullptr && mpV != nullptr;
    mpRadius = NewArray<float>(count);
    mpType = NewArray<unsigned char>(count);
    mpValue1 = NewArray<float>(count);
    ok = ok && mpRadius && mpType && mpValue1;
    if (mbID) {
        mpID = NewArray<int>(count);
        ok = ok && mpID != nullptr;
    }
    if (ok && !mbRatesOnDemand) ok = NewRateArrays();
    if (ok) ok = MakeBundle();
    if (!ok) {
        // Out of memory: the snapshot stays empty rather than half allocated.
        std::printf("Allocation fails Num=%d\n", n);
        FreeArrays();
        mPNum = 0;
        return false;
    }
    mbAllocated = true;
    std::printf("Allocation End\n");
    return true;
}

bool PDataBlock_cls::NewRateArrays() {
    const size_t count = static_cast<size_t>(std::max(0, mPNum));
    bool ok = true;
    if (mbAJ == 1) {
        if (mpA == nullptr) {
            std::printf("new AJ\n");
            mpA = NewArray<float>(3 * count);
        }
        if (mpJ == nullptr) mpJ = NewArray<float>(3 * count);
        ok = mpA != nullptr && mpJ != nullptr;
    }
    if (mpDRadius == nullptr) mpDRadius = NewArray<float>(count);
    if (mpDValue1 == nullptr) mpDValue1 = NewArray<float>(count);
    return ok && mpDRadius != nullptr && mpDValue1 != nullptr;
}

bool PDataBlock_cls::MakeBundle() {
    delete mpCDataPointers;
    mpCDataPointers = new (std::nothrow) BasicDataPointers_cls(
        mpXYZ, mpV, mpA, mpJ, mpRadius, mpDRadius, mpValue1, mpDValue1, mpType, mpID);
    return mpCDataPointers != nullptr;
}

void PDataBlock_cls::FreeRateArrays() {
    FreeArray(mpA);
    FreeArray(mpJ);
    FreeArray(mpDRadius);
    FreeArray(mpDValue1);
    mpA = mpJ = mpDRadius = mpDValue1 = nullptr;
}

bool PDataBlock_cls::AllocateRates() {
    if (!mbAllocated) return false;
    const bool had = mpDRadius != nullptr && mpDValue1 != nullptr && (mbAJ != 1 || (mpA && mpJ));
    if (had) return true;
    const HugeArrayBatch_cls batch;
    if (!NewRateArrays() || !MakeBundle()) {
        std::printf("Allocation of rates fails Num=%d\n", mPNum);
        FreeRateArrays();
        if (!MakeBundle()) {
            FreeArrays();
            mPNum = 0;
        }
        return false;
    }
    return true;
}

void PDataBlock_cls::ReleaseData() {
    if (!mbAllocated) return;
    FreeArrays();
    mPNum = -1;
}

long long PDataBlock_cls::GetHeldBytes() const {
    const void* arrays[] = {mpXYZ, mpV, mpA, mpJ, mpRadius, mpDRadius, mpType, mpValue1, mpDValue1, mpID};
    long long bytes = 0;
    for (const void* p : arrays) bytes += static_cast<long long>(HugeArray_cls::GetHeldBytes(p));
    return bytes;
}

int PDataBlock_cls::GetUsedMemoryKB() const {
    if (mPNum < 0) return 0;
    return static_cast<int>(GetHeldBytes() / 1024);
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
    // A FIFO would block the reader, a device would never end.
    if (!CheckRegularFile(path)) return nullptr;
    return std::fopen(name.data(), mode);
}

// Most particles one snapshot may hold (the arrays are indexed by int).
constexpr long long kMaxParticles = 2000000000LL;

wxString NotTextProblem() { return _("This file is not a text file."); }

long long FileSize(std::FILE* file) {
    struct stat info;
    if (fstat(fileno(file), &info) != 0) return -1;
    return static_cast<long long>(info.st_size);
}

// The lines from the file's position to its end, as the text reader counts
// them: one for each line feed, and a last one without a feed.
long long CountLines(std::FILE* file) {
    std::unique_ptr<char[]> piece(new char[1 << 16]);
    long long lines = 0;
    bool open = false;
    size_t got;
    while ((got = std::fread(piece.get(), 1, 1 << 16, file)) > 0) {
        lines += std::count(piece.get(), piece.get() + got, '\n');
        open = piece[got - 1] != '\n';
    }
    return lines + (open ? 1 : 0);
}

}  // namespace

void PDataBlock_cls::MarkHeaderFailed(const wxString& message, const wxString& path, const char* console) {
    mPNum = 0;
    if (mpCSnap != nullptr) mpCSnap->mFileStatus = PDataSnap_cls::FILE_FAILS;
    std::printf("%s\n", console != nullptr ? console : static_cast<const char*>(message.utf8_str()));
    // Shown from the event loop: header reading may run inside a paint.
    ThreadFileReader_cls::PostUserMessage(message + "\n" + path, _("Warning"));
}

bool PDataBlock_cls::LoadHeader(const wxString& path) {
    DataLoader_cls* loader = mspCDataLoaderLink;
    if (loader == nullptr || mpCSnap == nullptr) return false;
    if (mPNum != -1) return true;
    // The sequence is read with the settings it was opened with.
    const DataLoadSettings_cls& settings = loader->GetSettingsInForce();
    const std::vector<int>& head = settings.mVHead;
    if (std::find(head.begin(), head.end(), static_cast<int>(GrammerBase_cls::HEAD_TIME)) == head.end())
        mpCSnap->mTime = static_cast<double>(mpCSnap->mIndex);
    bool ok = false;
    switch (settings.mInfo.mDataType) {
    case GrammerBase_cls::DATA_SIMPLE_ASCII: ok = LoadHeaderAscii(path); break;
    case GrammerBase_cls::DATA_HDF5_SIMPLE:
    case GrammerBase_cls::DATA_HDF5_PELK: ok = LoadHeaderHDF5(path); break;
    default: ok = LoadHeaderBinary(path); break;
    }
    const int order = settings.mHDF5Order;
    SetLoadSettings(settings.mInfo, order);
    for (PDataSnap_cls* snap : mpCSnap->mvpCSnapsInFile)
        snap->mpCBlock->SetLoadSettings(settings.mInfo, order);
    return ok;
}

namespace {

// A count the file cannot hold (a wrong layout, another kind of file, a
// damaged header) would ask for memory the data do not need; capacity is the
// most particles the file's bytes can hold. The problem, empty when none.
wxString CountProblem(long long count, long long capacity) {
    if (count < 0) return wxString::Format(_("Negative particle count %lld."), count);
    if (count > capacity) return wxString::Format(_("Particle count %lld is more than the file holds."), count);
    if (count > kMaxParticles) return wxString::Format(_("Particle count %lld is too large."), count);
    return wxString();
}

}  // namespace

PDataBlock_cls::SimpleHeader_str PDataBlock_cls::ReadSimpleHeader(const wxString& path, bool text,
                                                                 const std::vector<int>& head,
                                                                 long long recordBytes) {
    SimpleHeader_str result;
    std::unique_ptr<std::FILE, FileCloser> file(OpenForReading(path, text ? "r" : "rb"));
    if (!file) return result;
    result.mbOpened = true;
    const GrammerBase_cls::Header_str header = text ? GrammerBase_cls::ReadHeaderAscii(file.get(), head)
                                                    : GrammerBase_cls::ReadHeaderBinary(file.get(), head);
    if (header.mbNotText) {
        result.mStrProblem = NotTextProblem();
        return result;
    }
    if (header.mbNotANumber) {
        result.mStrProblem = wxString::Format(_("The header line \"%s\" of this file is not a number."),
                                              wxString::FromUTF8(header.mStrBadLine.substr(0, 80)));
        return result;
    }
    if (!header.mbOk) {
        result.mStrProblem = _("The header of this file is cut short.");
        return result;
    }
    result.mbHasTime = header.mbHasTime;
    result.mTime = header.mTime;
    result.mCount = header.mRawNumber;
    const long long size = std::max(0LL, FileSize(file.get()));
    result.mFileBytes = size;
    // A text file shorter than its count is read with the lines it holds.
    long long capacity = std::numeric_limits<long long>::max();
    if (!text) {
        const long long body = size - GrammerBase_cls::GetHeaderByte(head);
        // Records of no bytes (a layout without a field of the format) hold
        // no particle.
        capacity = recordBytes > 0 ? std::max(0LL, body) / recordBytes : 0;
    } else {
        // A particle line takes two bytes at least (a value and its line
        // feed; the last line may lack the feed). A count beyond what the
        // body's bytes can hold is certainly short of lines: they are
        // counted, so that the arrays are made for them alone.
        const long long body = std::max(0LL, size - static_cast<long long>(ftello(file.get())));
        if (result.mCount > (body + 1) / 2) result.mBodyLines = CountLines(file.get());
    }
    result.mStrProblem = CountProblem(result.mCount, capacity);
    return result;
}

wxString PDataBlock_cls::CheckAsciiFile(const wxString& path, const std::vector<int>& head,
                                        const std::vector<int>& body, uint32_t pnumLimit, long long limitBytes) {
    const SimpleHeader_str header = ReadSimpleHeader(path, true, head, 0);
    if (!header.mbOpened) return wxString();
    if (!header.mStrProblem.empty()) return header.mStrProblem;
    // The reader holds the whole text in memory: one over the budget is
    // refused before it is read at all.
    if (limitBytes > 0 && header.mFileBytes > limitBytes)
        return wxString::Format(_("This text file (%lld MB) is larger than the memory budget (%lld MB)."),
                                header.mFileBytes / (1024LL * 1024LL), limitBytes / (1024LL * 1024LL));
    std::unique_ptr<std::FILE, FileCloser> file(OpenForReading(path, "rb"));
    if (!file) return wxString();
    // The file is streamed through a fixed buffer; only a line that crosses
    // two reads is copied, cut at kMaxChecked bytes (its first value is all
    // that is looked at, besides zero bytes, which are looked for in the
    // whole line).
    constexpr size_t kChunk = 1 << 20;
    constexpr size_t kMaxChecked = 4096;
    std::unique_ptr<char[]> chunk(new char[kChunk]);
    size_t chunkSize = 0, chunkPos = 0;
    bool atEnd = false;
    std::string carry;
    // The next line (without its line feed) as [first, last) and whether
    // it holds a zero byte; false at the end of the file.
    const char* first = nullptr;
    const char* last = nullptr;
    bool zero = false;
    auto nextLine = [&]() {
        carry.clear();
        zero = false;
        bool carried = false;
        for (;;) {
            if (chunkPos >= chunkSize) {
                if (atEnd) break;
                chunkSize = std::fread(chunk.get(), 1, kChunk, file.get());
                chunkPos = 0;
                if (chunkSize == 0) {
                    atEnd = true;
                    break;
                }
            }
            const char* begin = chunk.get() + chunkPos;
            const char* stop = chunk.get() + chunkSize;
            const char* feed = static_cast<const char*>(std::memchr(begin, '\n', static_cast<size_t>(stop - begin)));
            const char* lineEnd = feed != nullptr ? feed : stop;
            chunkPos = static_cast<size_t>(lineEnd - chunk.get()) + (feed != nullptr ? 1 : 0);
            zero = zero || std::memchr(begin, '\0', static_cast<size_t>(lineEnd - begin)) != nullptr;
            if (!carried && feed != nullptr) {
                first = begin;
                last = lineEnd;
                if (static_cast<size_t>(last - first) > kMaxChecked) last = first + kMaxChecked;
                return true;
            }
            carried = true;
            if (carry.size() < kMaxChecked)
                carry.append(begin, std::min(static_cast<size_t>(lineEnd - begin), kMaxChecked - carry.size()));
            if (feed != nullptr) break;
        }
        if (!carried) return false;
        first = carry.data();
        last = carry.data() + carry.size();
        return true;
    };
    const int headerLines = GrammerBase_cls::GetHeaderLine(head);
    for (int i = 0; i < headerLines; ++i)
        if (!nextLine()) return wxString();
    // Every particle line the reader will take. A file that ends before its
    // count is read with the particles it holds (the reader says so).
    const long long wanted = GrammerBase_cls::ApplyPNumLimit(static_cast<int>(header.mCount), pnumLimit);
    for (long long n = 0; n < wanted && nextLine(); ++n) {
        const long long lineNumber = headerLines + n + 1;
        if (zero) return NotTextProblem();
        if (ThreadAsciiReader_cls::StartsWithValue(body, first, last)) continue;
        const std::string line(first, last);
        if (!GrammerBase_cls::LooksLikeText(line)) return NotTextProblem();
        // At most 80 bytes of it, cut between two characters.
        size_t cut = std::min<size_t>(line.size(), 80);
        while (cut > 0 && cut < line.size() && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        const std::string shown = line.substr(0, cut);
        if (std::all_of(line.begin(), line.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }))
            return wxString::Format(_("Line %lld of this file is empty."), lineNumber);
        return wxString::Format(_("Line %lld of this file does not start with a number: \"%s\"."), lineNumber,
                                wxString::FromUTF8(shown));
    }
    return wxString();
}

bool PDataBlock_cls::LoadHeaderSimple(const wxString& path, bool text) {
    const DataLoader_cls* loader = mspCDataLoaderLink;
    if (loader == nullptr) return false;
    const DataLoadSettings_cls& settings = loader->GetSettingsInForce();
    const SimpleHeader_str header =
        ReadSimpleHeader(path, text, settings.mVHead, GrammerBase_cls::GetBodyByte(settings.mVBody));
    if (!header.mbOpened) {
        // The file vanished since its check: the snapshot stays empty.
        MarkHeaderFailed(_("This file can not be opened."), path, text ? "Load Header Ascii Error" : "Read Header Fails!!");
        return false;
    }
    if (header.mbHasTime) mpCSnap->mTime = header.mTime;
    if (!header.mStrProblem.empty()) {
        MarkHeaderFailed(header.mStrProblem, path);
        return false;
    }
    // A text read holds the whole file: one larger than the memory budget
    // is refused before any memory is taken.
    const long long limit = mpCSnap->mpCSequence != nullptr ? mpCSnap->mpCSequence->GetTextReadLimitBytes() : 0;
    if (text && limit > 0 && header.mFileBytes > limit) {
        MarkHeaderFailed(wxString::Format(_("This text file (%lld MB) is larger than the memory budget (%lld MB)."),
                                          header.mFileBytes / (1024LL * 1024LL), limit / (1024LL * 1024LL)),
                         path);
        return false;
    }
    mPNum = GrammerBase_cls::ApplyPNumLimit(static_cast<int>(header.mCount),
                                            static_cast<uint32_t>(settings.mInfo.mPNumLimit));
    if (header.mBodyLines >= 0 && header.mBodyLines < mPNum) {
        mpCSnap->TellShortFile(static_cast<int>(header.mBodyLines), mPNum);
        mPNum = static_cast<int>(header.mBodyLines);
    }
    return true;
}

bool PDataBlock_cls::LoadHeaderBinary(const wxString& path) { return LoadHeaderSimple(path, false); }

bool PDataBlock_cls::LoadHeaderAscii(const wxString& path) { return LoadHeaderSimple(path, true); }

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
    const size_t readable = static_cast<size_t>(ReadHDF5Data_cls::GetReadableSnapshots(
        grammar, static_cast<int>(mpCSnap->mvpCSnapsInFile.size())));
    wxString empty;
    for (size_t k = 0; k < mpCSnap->mvpCSnapsInFile.size(); ++k) {
        PDataSnap_cls* snap = mpCSnap->mvpCSnapsInFile[k];
        const bool hasTime = k < grammar.mVTime.size();
        snap->mTime = hasTime ? static_cast<double>(grammar.mVTime[k]) : 0.0;
        if (k < readable) {
            snap->mpCBlock->mPNum = ReadHDF5Data_cls::GetParticleNumber(grammar, static_cast<int>(k),
                                                                        static_cast<int>(kMaxParticles));
            continue;
        }
        // A snapshot that no group fills (or a file with fewer snapshots
        // than the first file of its sequence) is empty and invalid; it is
        // named once.
        snap->mpCBlock->mPNum = 0;
        if (snap->mFileStatus != PDataSnap_cls::FILE_FAILS && hasTime)
            empty += (empty.empty() ? "" : ", ") + CNumber_cls::Printf("%d", static_cast<int>(k));
        snap->mFileStatus = PDataSnap_cls::FILE_FAILS;
    }
    if (mPNum < 0) mPNum = 0;
    if (!empty.empty()) {
        const wxString message = _("HDF5 Error. These snapshots of the file have no data and stay empty:") +
                                 " " + empty;
        std::printf("%s\n", static_cast<const char*>(message.utf8_str()));
        ThreadFileReader_cls::PostUserMessage(message + "\n" + path, _("Warning"));
    }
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
    // Simple files never hold rates: their arrays wait for the first rate
    // computation. HDF5 files may hold them, so they are made with the rest.
    mbRatesOnDemand = type == GrammerBase_cls::DATA_SIMPLE_BINARY || type == GrammerBase_cls::DATA_SIMPLE_ASCII;
}

// ---------------------------------------------------------------- loading

bool PDataBlock_cls::LoadData(const wxString& path) {
    if (mpCSnap == nullptr) return false;
    if (mPNum == -1) LoadHeader(path);
    if (mpCSnap->mFileStatus == PDataSnap_cls::FILE_FAILS) {
        // Nothing to read for this snapshot: it and every snapshot of the
        // file without particles count as done; the others of the file
        // (an HDF5 file may hold snapshots with data besides ones without)
        // are read when they are asked for.
        for (PDataSnap_cls* snap : mpCSnap->mvpCSnapsInFile) {
            if (snap == mpCSnap || snap->mpCBlock->mPNum <= 0)
                snap->mbLoaded = true;
            else
                snap->mbReading = false;
        }
        mpCSnap->mbLoaded = true;
        return false;
    }
    std::printf("Start Loading Data And Allocate %d \n", mpCSnap->mIndex);
    // The arrays and the reader thread are made before the first touch of
    // the arrays starts, so that neither waits for it; the touch then runs
    // beside the reading.
    const HugeArrayBatch_cls batch;
    if (!mpCSnap->AllocateSnapsInFile()) {
        const wxString message = _("Not enough memory for the particles of this file.");
        std::printf("%s\n", static_cast<const char*>(message.utf8_str()));
        ThreadFileReader_cls::PostUserMessage(message + "\n" + path, _("Warning"));
    }
    return StartLoadingData(path);
}

bool PDataBlock_cls::StartLoadingData(const wxString& path) {
    if (!ThreadFileReader_cls::IsReadThreadIdleAny() || mpCSnap == nullptr) return false;
    const int k = ThreadFileReader_cls::GetIdleThreadIndex();
    GAbThreadReaderFinished[k].store(false, std::memory_order_release);
    GAThreadReaderIndex[k].store(mpCSnap->mIndex, std::memory_order_release);
    ThreadFileReader_cls* reader = new ThreadFileReader_cls();
    GApCThreadReader[k].store(reader, std::memory_order_release);
    if (!reader->SetParameters(k, mspCDataLoaderLink, this, path, mPNum, mbID)) {
        GApCThreadReader[k].store(nullptr, std::memory_order_release);
        delete reader;
        MsgBoxExit(nullptr, "Error!", "Can't create thread");
    }
    if (reader->Run() != wxTHREAD_NO_ERROR) MsgBoxExit(nullptr, "Error!", "Can't create thread");
    GAbThreadReaderJoin[k].store(true, std::memory_order_release);
    return true;
}

bool PDataBlock_cls::InterpolateData(PDataBlock_cls* next) {
    if (GpCThreadInterpolate.load(std::memory_order_acquire) != nullptr) return false;
    if (next == nullptr || mpCSnap == nullptr || next->mpCSnap == nullptr) return false;
    if (mpCDataPointers == nullptr || next->mpCDataPointers == nullptr) {
        // No particles on one side: there are no rates to compute.
        mpCSnap->mbInterpolateFinished.store(true, std::memory_order_release);
        return true;
    }
    // Rate arrays made on demand are made now, on first need.
    if (!AllocateRates()) {
        const wxString message = _("Not enough memory for the rates of this snapshot: it is shown without motion.");
        std::printf("%s\n", static_cast<const char*>(message.utf8_str()));
        mpCSnap->mbInterpolateFinished.store(true, std::memory_order_release);
        return true;
    }
    if (mInterpolateType != INTERP_LINEAR && mInterpolateType != INTERP_HERMITE) {
        // No computation writes them: no motion rather than whatever they held.
        const size_t n = static_cast<size_t>(mPNum);
        if (mpA) std::fill(mpA, mpA + 3 * n, 0.0f);
        if (mpJ) std::fill(mpJ, mpJ + 3 * n, 0.0f);
        std::fill(mpDRadius, mpDRadius + n, 0.0f);
        std::fill(mpDValue1, mpDValue1 + n, 0.0f);
    }
    float dt = static_cast<float>(next->mpCSnap->mTime - mpCSnap->mTime);
    if (dt == 0.0f) dt = 1.0f;
    GbThreadInterpolateFinished.store(false, std::memory_order_release);
    ThreadInterpolator_cls* thread = new ThreadInterpolator_cls();
    GpCThreadInterpolate.store(thread, std::memory_order_release);
    thread->SetParameters(&mpCSnap->mbInterpolateFinished, mspCDataLoaderLink, mPNum, next->mPNum, dt,
                          mInterpolateType, mVariableNumber, mSearchLimit, mpCDataPointers,
                          next->mpCDataPointers);
    std::printf("Start Interpolate between %d and %d InterpolateType = %d\n", mpCSnap->mIndex,
                next->mpCSnap->mIndex, mInterpolateType);
    if (!ThreadInterpolator_cls::RunJoined(thread)) MsgBoxExit(nullptr, "Error!", "Can't create thread");
    return true;
}
