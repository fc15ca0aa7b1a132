// clsThreadFileReader.cpp -- the reader slots, the reader thread and the
// binary body reader with its read-ahead thread.
#include "data/clsThreadFileReader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include "app/MsgBox.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsPreference.h"
#include "data/clsDataLoader.h"
#include "data/clsGrammerBase.h"
#include "data/clsGrammerHDF5.h"
#include "data/clsHugeArray.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsParticleDataSnap.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "binary bodies are copied as they lie in the file (little-endian)");

std::atomic<ThreadFileReader_cls*> GApCThreadReader[READER_SLOT_COUNT] = {
    {nullptr}, {nullptr}, {nullptr}, {nullptr}};
std::atomic<bool> GAbThreadReaderFinished[READER_SLOT_COUNT] = {{false}, {false}, {false}, {false}};
std::atomic<int> GAThreadReaderPercentage[READER_SLOT_COUNT] = {{100}, {100}, {100}, {100}};
std::atomic<int> GAThreadReaderIndex[READER_SLOT_COUNT] = {{0}, {0}, {0}, {0}};
std::atomic<bool> GAbThreadReaderJoin[READER_SLOT_COUNT] = {{false}, {false}, {false}, {false}};

Preference_cls* ThreadFileReader_cls::mspCPreferenceLink = nullptr;

namespace {

// Queues a menu command to the main window; nothing while there is none.
void PostToMainFrame(int id) {
    if (FrameMain_cls* frame = GpCMainFrameCLS.load(std::memory_order_acquire))
        wxQueueEvent(frame, new wxCommandEvent(wxEVT_MENU, id));
}

// The two chunk buffers of each reader slot, kept from one reading to the
// next (a reload, the play loop), so that the next reading of the slot
// finds them touched; given back once the slot has not read for
// kKeepBuffersMs. Whoever uses or frees them takes them first (mbInUse);
// a reader that finds them taken (it is not in a slot) uses its own.
// Never destroyed: the process may end while a reader still runs.
struct SlotBuffers_str {
    HugeBuffer_cls<char> mBuffers[2];
    std::atomic<bool> mbInUse{false};
    std::atomic<int64_t> mLastUseMs{0};
    std::atomic<size_t> mBytes{0};  // what the two buffers hold
};

constexpr int64_t kKeepBuffersMs = 2000;

SlotBuffers_str* SlotBuffers() {
    static SlotBuffers_str* const buffers = new SlotBuffers_str[READER_SLOT_COUNT];
    return buffers;
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t FileSizeOf(const wxString& path) {
    const wxCharBuffer name = path.fn_str();
    struct stat info;
    if (!name.data() || ::stat(name.data(), &info) != 0 || S_ISDIR(info.st_mode)) return -1;
    return static_cast<int64_t>(info.st_size);
}

// One field of a binary record that is kept: where its bytes go. Dummies
// and fields without an array are not kept (their bytes are passed over).
struct Field_str {
    int mWidth;     // bytes in the record: 4 or 12
    int mOffset;    // bytes before it in the record
    char* mpBase;   // destination of particle 0
    bool mbType;    // the 32-bit type, stored as a byte (mpBase: the types)
};

template <int W>
inline void CopyField(char* dst, const char* src) {
    std::memcpy(dst, src, W);
}

// One field of count records: from src (stepping by the record size) to
// dst (stepping by the field's width).
template <int W>
void CopyFieldRun(char* dst, const char* src, int64_t count, int record) {
    for (int64_t r = 0; r < count; ++r, src += record, dst += W) CopyField<W>(dst, src);
}

void CopyTypeRun(unsigned char* dst, const char* src, int64_t count, int record) {
    for (int64_t r = 0; r < count; ++r, src += record) {
        int32_t t;
        std::memcpy(&t, src, 4);
        dst[r] = GrammerBase_cls::TypeFromInt(t);
    }
}

// Records split field by field in runs of this many, so that a run's
// records stay in the cache while each of its fields is taken out.
constexpr int64_t kSplitRunRecords = 2048;

// The fewest records a thread of its own splits.
constexpr int64_t kSplitShareRecords = 131072;

// Runs work over [0, count) in a few shares on threads of their own (the
// first on this one) and returns when all are done; each index is in
// exactly one share.
void ShareOut(int64_t count, const std::function<void(int64_t, int64_t)>& work) {
    const int64_t most = std::max(1, HugeArray_cls::GetMaxTouchThreads());
    const int64_t threads = std::clamp<int64_t>(count / kSplitShareRecords, 1, most);
    const int64_t share = count / threads;
    std::vector<std::thread> helpers;
    for (int64_t k = 1; k < threads; ++k) {
        const int64_t first = k * share;
        const int64_t end = k == threads - 1 ? count : first + share;
        try {
            helpers.emplace_back(work, first, end);
        } catch (const std::system_error&) {
            work(first, end);  // no thread to be had: this one does it
        }
    }
    work(0, threads == 1 ? count : share);
    for (std::thread& t : helpers) t.join();
}

}  // namespace

// ---------------------------------------------------------------- slot queries

int ThreadFileReader_cls::GetSlotCount() {
    int slots = mspCPreferenceLink != nullptr ? mspCPreferenceLink->mCIOThread.mValue : 1;
    return std::max(0, std::min(slots, READER_SLOT_COUNT));
}

bool ThreadFileReader_cls::IsReadThreadIdleAny() { return GetIdleThreadIndex() >= 0; }

bool ThreadFileReader_cls::IsReadThreadIdleAll() {
    const int slots = GetSlotCount();
    for (int i = 0; i < slots; ++i)
        if (GApCThreadReader[i].load(std::memory_order_acquire) != nullptr) return false;
    return true;
}

int ThreadFileReader_cls::GetIdleThreadIndex() {
    const int slots = GetSlotCount();
    for (int i = 0; i < slots; ++i)
        if (GApCThreadReader[i].load(std::memory_order_acquire) == nullptr) return i;
    return -1;
}

void ThreadFileReader_cls::ReleaseFinishedSlots() {
    for (int k = 0; k < READER_SLOT_COUNT; ++k) {
        ThreadFileReader_cls* reader = GApCThreadReader[k].load(std::memory_order_acquire);
        if (reader == nullptr || !GAbThreadReaderFinished[k].load(std::memory_order_acquire)) continue;
        GAThreadReaderIndex[k].store(-1, std::memory_order_release);
        if (!GApCThreadReader[k].compare_exchange_strong(reader, nullptr, std::memory_order_acq_rel)) continue;
        if (GAbThreadReaderJoin[k].exchange(false, std::memory_order_acq_rel)) {
            reader->Wait();
            delete reader;
        }
    }
    ReleaseIdleBuffers(kKeepBuffersMs);
}

void ThreadFileReader_cls::ReleaseIdleBuffers(int64_t idleMs) {
    const int64_t now = NowMs();
    for (int k = 0; k < READER_SLOT_COUNT; ++k) {
        SlotBuffers_str& slot = SlotBuffers()[k];
        if (slot.mBytes.load(std::memory_order_relaxed) == 0) continue;
        if (now - slot.mLastUseMs.load(std::memory_order_relaxed) < idleMs) continue;
        // Taken first: a reader of the slot may be about to use them.
        if (slot.mbInUse.exchange(true, std::memory_order_acq_rel)) continue;
        if (now - slot.mLastUseMs.load(std::memory_order_relaxed) >= idleMs) {
            slot.mBuffers[0].Release();
            slot.mBuffers[1].Release();
            slot.mBytes.store(0, std::memory_order_relaxed);
        }
        slot.mbInUse.store(false, std::memory_order_release);
    }
}

size_t ThreadFileReader_cls::GetKeptBufferBytes() {
    size_t bytes = 0;
    for (int k = 0; k < READER_SLOT_COUNT; ++k) bytes += SlotBuffers()[k].mBytes.load(std::memory_order_relaxed);
    return bytes;
}

int ThreadFileReader_cls::GetThreadIndexReading(int snapshot) {
    const int slots = GetSlotCount();
    for (int i = 0; i < slots; ++i)
        if (GApCThreadReader[i].load(std::memory_order_acquire) != nullptr &&
            GAThreadReaderIndex[i].load(std::memory_order_acquire) == snapshot)
            return i;
    return -1;
}

// ---------------------------------------------------------------- chunks

int64_t ThreadFileReader_cls::GetChunkRecords(int64_t count) {
    if (count <= 0) return 0;
    if (count <= 20000000) return std::min<int64_t>(count, 1000000);
    if (count <= 50000000) return count / 20;
    return count / 50;
}

std::vector<int> ThreadFileReader_cls::GetChunkPercentages(int64_t count) {
    std::vector<int> percentages;
    const int64_t chunk = GetChunkRecords(count);
    for (int64_t k = 0; chunk > 0 && k * chunk < count; ++k)
        percentages.push_back(static_cast<int>(100 * k * chunk / count));
    return percentages;
}

// ---------------------------------------------------------------- the reader

// Joinable: the slot's release waits for the thread to end and deletes it,
// so the finished flag never runs ahead of the toolkit's own clean-up.
ThreadFileReader_cls::ThreadFileReader_cls() : wxThread(wxTHREAD_JOINABLE) {}

ThreadFileReader_cls::~ThreadFileReader_cls() = default;

bool ThreadFileReader_cls::SetParameters(int slot, DataLoader_cls* loader, PDataBlock_cls* block,
                                         const wxString& path, int count, bool hasID) {
    mThreadIndex = slot;
    mFilename = path;
    mpCDataBlock = block;
    mpCDataLoader = loader;
    mbID = hasID;
    mPNum = std::max(0, count);
    if (block != nullptr) {
        mVariableNumber = block->mVariableNumber;
        mSearchLimit = block->mSearchLimit;
        mSnapIndex = block->mpCSnap != nullptr ? block->mpCSnap->mIndex : 0;
        if (block->mpCSnap != nullptr && block->mpCSnap->mpCSequence != nullptr)
            mTextLimitBytes = block->mpCSnap->mpCSequence->GetTextReadLimitBytes();
        std::vector<PDataBlock_cls*> blocks;
        if (block->mpCSnap != nullptr)
            for (PDataSnap_cls* snap : block->mpCSnap->mvpCSnapsInFile) blocks.push_back(snap->mpCBlock);
        if (blocks.empty()) blocks.push_back(block);
        for (PDataBlock_cls* b : blocks) {
            mVpXYZ.push_back(b->mpXYZ);
            mVpV.push_back(b->mpV);
            mVpA.push_back(b->mpA);
            mVpJ.push_back(b->mpJ);
            mVpRadius.push_back(b->mpRadius);
            mVpDRadius.push_back(b->mpDRadius);
            mVpType.push_back(b->mpType);
            mVpID.push_back(b->mpID);
            mVpValue1.push_back(b->mpValue1);
            mVpDValue1.push_back(b->mpDValue1);
            mVPNum.push_back(b->mbAllocated ? std::max(0, b->mPNum) : 0);
        }
        mpXYZ = block->mpXYZ;
        mpV = block->mpV;
        mpA = block->mpA;
        mpJ = block->mpJ;
        mpRadius = block->mpRadius;
        mpDRadius = block->mpDRadius;
        mpType = block->mpType;
        mpID = block->mpID;
        mpValue1 = block->mpValue1;
        mpDValue1 = block->mpDValue1;
        // Arrays that were not allocated (memory ran out) hold nothing.
        if (!block->mbAllocated) mPNum = 0;
    }
    if (loader != nullptr) {
        // The layout the sequence was opened with, as its header was read.
        const DataLoadSettings_cls& settings = loader->GetSettingsInForce();
        mDataType = settings.mInfo.mDataType;
        mVGrammerBody = settings.mVBody;
        mHeaderByte = GrammerBase_cls::GetHeaderByte(settings.mVHead);
        mHeaderLine = GrammerBase_cls::GetHeaderLine(settings.mVHead);
        for (int k = 0; k < 3; ++k) mTranslate[k] = loader->mLoaderTranslate.mValue[k];
        mScale = loader->mLoaderScale.mValue;
        mScaleValue1 = loader->mLoaderScaleValue1.mValue;
        mLogarithm = static_cast<float>(loader->mLoaderLogarithm.mValue);
    }
    mbTranslate = !(mTranslate[0] == 0.0f && mTranslate[1] == 0.0f && mTranslate[2] == 0.0f);
    mbScale = mScale != 0.0f;
    mbScaleValue1 = mScaleValue1 != 0.0f;
    mbDefaultFormat = GrammerBase_cls::IsDefaultBody(mVGrammerBody);
    return Create() == wxTHREAD_NO_ERROR;
}

void ThreadFileReader_cls::SelectFileSnapshot(int k) {
    if (k < 0 || k >= static_cast<int>(mVpXYZ.size())) return;
    const size_t i = static_cast<size_t>(k);
    mpXYZ = mVpXYZ[i];
    mpV = mVpV[i];
    mpA = mVpA[i];
    mpJ = mVpJ[i];
    mpRadius = mVpRadius[i];
    mpDRadius = mVpDRadius[i];
    mpType = mVpType[i];
    mpID = mVpID[i];
    mpValue1 = mVpValue1[i];
    mpDValue1 = mVpDValue1[i];
    mPNum = i < mVPNum.size() ? mVPNum[i] : 0;
}

void ThreadFileReader_cls::ReportFailure(const wxString& message, const char* console) {
    if (console != nullptr)
        std::printf("%s %s\n", console, static_cast<const char*>(message.utf8_str()));
    else
        std::printf("%s\n", static_cast<const char*>(message.utf8_str()));
    std::fflush(stdout);
    if (!mbFailed) mStrFailure = message;
    mbFailed = true;
}

void ThreadFileReader_cls::SetPercentage(int64_t done, int64_t total) {
    if (total <= 0) return;
    const int percent = static_cast<int>(std::min<int64_t>(99, std::max<int64_t>(0, 100 * done / total)));
    GAThreadReaderPercentage[mThreadIndex].store(percent, std::memory_order_release);
}

wxThread::ExitCode ThreadFileReader_cls::Entry() {
    const int slot = mThreadIndex;
    GAThreadReaderPercentage[slot].store(0, std::memory_order_release);
    std::printf("Begin Reading %d --------\n", mSnapIndex);
    switch (mDataType) {
    case DATA_SIMPLE_BINARY: ReadBinaryBody(); break;
    case DATA_SIMPLE_ASCII: ReadAsciiBody(); break;
    case DATA_HDF5_SIMPLE:
    case DATA_HDF5_PELK: ReadHDF5Body(); break;
    default: break;
    }
    std::printf("End Reading %d -------\n", mSnapIndex);
    std::fflush(stdout);
    PDataSnap_cls* snap = mpCDataBlock != nullptr ? mpCDataBlock->mpCSnap : nullptr;
    if (snap != nullptr) {
        // The failure mark comes before the loaded flag: the GUI thread turns
        // a loaded, failed snapshot into an empty one.
        if (mbFailed)
            for (PDataSnap_cls* s : snap->mvpCSnapsInFile) s->mbReadFailed.store(true, std::memory_order_release);
        snap->MarkLoadingStateFinished();
    }
    if (mbFailed) {
        const wxString message = mStrFailure + "\n" + mFilename;
        PostUserMessage(message, _("Warning"));
    }
    GAThreadReaderPercentage[slot].store(100, std::memory_order_release);
    PostToMainFrame(ID_REFRESH_SB);
    PostToMainFrame(ID_REFRESH_TL);
    // Last store to the slot: from here on the slot may be handed to a new
    // reader, so index and pointer are left to the side that releases it.
    GAbThreadReaderFinished[slot].store(true, std::memory_order_release);
    return 0;
}

void ThreadFileReader_cls::PostUserMessage(const wxString& message, const wxString& caption) {
    // MsgBox hands a box asked for off the GUI thread over to it; on the GUI
    // thread the box is queued so that no caller (a paint) is interrupted.
    if (wxTheApp == nullptr || !wxIsMainThread()) {
        MsgBox(nullptr, message, caption);
        return;
    }
    const std::wstring text = message.ToStdWstring();
    const std::wstring title = caption.ToStdWstring();
    wxTheApp->CallAfter([text, title] { MsgBox(nullptr, wxString(text), wxString(title)); });
}

// ---------------------------------------------------------------- binary body

bool ThreadFileReader_cls::ReadBinaryBody() {
    const int64_t count = mPNum;
    const std::vector<int>& body = mVGrammerBody;
    const int64_t record = GrammerBase_cls::GetBodyByte(body);
    std::ifstream stream;
    const wxCharBuffer name = mFilename.fn_str();
    const int64_t fileBytes = FileSizeOf(mFilename);
    if (name.data() != nullptr && fileBytes >= 0)
        stream.open(name.data(), std::ios::in | std::ios::binary);
    if (!stream || !stream.is_open()) {
        ReportFailure(_("This file can not be opened."), MAIN_FAILS);
        return false;
    }
    if (count <= 0 || mpXYZ == nullptr) return true;
    // Fields the layout does not give hold 0 (IDs their index), never what
    // the memory held before.
    const auto has = [&body](int code) { return std::find(body.begin(), body.end(), code) != body.end(); };
    const size_t n = static_cast<size_t>(count);
    if (!has(GrammerBase_cls::BODY_XYZ)) std::fill(mpXYZ, mpXYZ + 3 * n, 0.0f);
    if (mpV && !has(GrammerBase_cls::BODY_V)) std::fill(mpV, mpV + 3 * n, 0.0f);
    if (mpRadius && !has(GrammerBase_cls::BODY_RADIUS)) std::fill(mpRadius, mpRadius + n, 0.0f);
    if (mpValue1 && !has(GrammerBase_cls::BODY_VALUE1)) std::fill(mpValue1, mpValue1 + n, 0.0f);
    if (mpType && !has(GrammerBase_cls::BODY_TYPE)) std::fill(mpType, mpType + n, static_cast<unsigned char>(0));
    if (mpID && !(mbID && has(GrammerBase_cls::BODY_ID)))
        for (size_t i = 0; i < n; ++i) mpID[i] = static_cast<int>(i);

    int64_t read = 0;
    if (record > 0) {
        stream.seekg(mHeaderByte, std::ios::beg);
        if (stream) read = ReadBinaryBodyGeneral(stream, count);
    }
    if (read < count) {
        // A short body: the missing records read as zero.
        std::printf("Warning: %s holds %lld of %lld particles; the rest are set to 0\n",
                    static_cast<const char*>(mFilename.utf8_str()), static_cast<long long>(read),
                    static_cast<long long>(count));
        const size_t from = static_cast<size_t>(std::max<int64_t>(0, read));
        std::fill(mpXYZ + 3 * from, mpXYZ + 3 * n, 0.0f);
        if (mpV) std::fill(mpV + 3 * from, mpV + 3 * n, 0.0f);
        if (mpRadius) std::fill(mpRadius + from, mpRadius + n, 0.0f);
        if (mpValue1) std::fill(mpValue1 + from, mpValue1 + n, 0.0f);
        if (mpType) std::fill(mpType + from, mpType + n, static_cast<unsigned char>(0));
        if (mpID)
            for (size_t i = from; i < n; ++i) mpID[i] = static_cast<int>(i);
    }
    stream.close();
    DoAdjusting();
    return true;
}

int64_t ThreadFileReader_cls::ReadBinaryBodyDefaultFormat(std::istream& stream, int progressStep) {
    // The same double-buffered path as every layout; the default layout has
    // its own fixed-offset split.
    (void)progressStep;
    return ReadBinaryBodyGeneral(stream, mPNum);
}

int64_t ThreadFileReader_cls::ReadBinaryBodyGeneral(std::istream& stream, int64_t count) {
    const std::vector<int>& body = mVGrammerBody;
    const int record = GrammerBase_cls::GetBodyByte(body);
    if (record <= 0 || count <= 0) return 0;

    // The fields of the layout that are kept, in list order (a field given
    // twice: the later one wins, as when copied record by record).
    std::vector<Field_str> fields;
    int offset = 0;
    const auto keep = [&](int width, void* base) {
        if (base != nullptr) fields.push_back({width, offset, static_cast<char*>(base), false});
    };
    for (int code : body) {
        const int at = offset;
        switch (code) {
        case GrammerBase_cls::BODY_XYZ: keep(12, mpXYZ); offset += 12; break;
        case GrammerBase_cls::BODY_V: keep(12, mpV); offset += 12; break;
        case GrammerBase_cls::BODY_DUMMY: offset += 4; break;
        case GrammerBase_cls::BODY_DUMMY3: offset += 12; break;
        case GrammerBase_cls::BODY_DUMMY10: offset += 40; break;
        case GrammerBase_cls::BODY_RADIUS: keep(4, mpRadius); offset += 4; break;
        case GrammerBase_cls::BODY_ID: keep(4, mbID ? mpID : nullptr); offset += 4; break;
        case GrammerBase_cls::BODY_TYPE:
            if (mpType != nullptr) fields.push_back({4, at, reinterpret_cast<char*>(mpType), true});
            offset += 4;
            break;
        case GrammerBase_cls::BODY_VALUE1: keep(4, mpValue1); offset += 4; break;
        default: break;  // takes no bytes
        }
    }
    const bool defaultLayout = mbDefaultFormat && mbID && mpID && mpV && mpRadius && mpValue1 && mpType;

    // One unformatted read per chunk, into the slot's two kept buffers:
    // while the records of chunk k are split here, chunk k+1 is read on a
    // read-ahead thread.
    const int64_t chunk = GetChunkRecords(count);
    const size_t bufferBytes = static_cast<size_t>(chunk) * static_cast<size_t>(record);
    SlotBuffers_str* kept = nullptr;
    if (mThreadIndex >= 0 && mThreadIndex < READER_SLOT_COUNT) {
        SlotBuffers_str& slot = SlotBuffers()[mThreadIndex];
        if (!slot.mbInUse.exchange(true, std::memory_order_acq_rel)) kept = &slot;
    }
    HugeBuffer_cls<char> own[2];
    HugeBuffer_cls<char>* buffers = kept != nullptr ? kept->mBuffers : own;
    struct GiveBack {
        SlotBuffers_str* mpSlot;
        ~GiveBack() {
            if (mpSlot == nullptr) return;
            mpSlot->mBytes.store(mpSlot->mBuffers[0].GetSize() + mpSlot->mBuffers[1].GetSize(),
                                 std::memory_order_relaxed);
            mpSlot->mLastUseMs.store(NowMs(), std::memory_order_relaxed);
            mpSlot->mbInUse.store(false, std::memory_order_release);
        }
    } giveBack{kept};
    // The second buffer only when a second chunk follows. Buffers kept from
    // a reading of much larger chunks are made anew, so that a slot does not
    // go on holding what a bigger file needed; a buffer always holds what
    // it was made for (its size is what it takes).
    const bool twoBuffers = chunk < count;
    const auto fit = [bufferBytes](HugeBuffer_cls<char>& b) {
        if (b.GetSize() >= bufferBytes && b.GetSize() / 4 <= bufferBytes) return true;
        b.Release();
        return b.Resize(bufferBytes);
    };
    if (!twoBuffers && buffers[1].GetSize() / 4 > bufferBytes) buffers[1].Release();
    if (!fit(buffers[0]) || (twoBuffers && !fit(buffers[1]))) {
        buffers[0].Release();
        buffers[1].Release();
        ReportFailure(_("Not enough memory for the particles of this file."), MAIN_FAILS);
        return 0;
    }

    std::atomic<bool> ready[2] = {{false}, {false}};
    int64_t got[2] = {0, 0};
    // The read-ahead thread of each buffer; waited for (joined, so the
    // reader goes on the moment the read ends) before its buffer is split
    // and when this function returns.
    struct Joined {
        std::unique_ptr<ThreadReadBuffer_cls> mpThread;
        void End() {
            if (mpThread) mpThread->Wait();
            mpThread.reset();
        }
        ~Joined() { End(); }
    };
    Joined threads[2];
    const auto startRead = [&](int b, int64_t records) {
        threads[b].End();
        ready[b].store(false, std::memory_order_relaxed);
        got[b] = 0;
        threads[b].mpThread.reset(new ThreadReadBuffer_cls());
        ThreadReadBuffer_cls* thread = threads[b].mpThread.get();
        if (!thread->SetParameters(&ready[b], &stream, buffers[b].Get(), records * record, &got[b])) {
            threads[b].mpThread.reset();
            MsgBoxExit(nullptr, "Error!", "Can't create thread");
        }
        if (thread->Run() != wxTHREAD_NO_ERROR) {
            threads[b].mpThread.reset();
            MsgBoxExit(nullptr, "Error!", "Can't create thread");
        }
    };

    int64_t done = 0;
    int current = 0;
    int64_t want = std::min(chunk, count);
    // The first chunk: nothing to split meanwhile, so it is read here.
    if (stream) {
        stream.read(buffers[0].Get(), static_cast<std::streamsize>(want * record));
        got[0] = static_cast<int64_t>(stream.gcount());
    }
    for (int64_t k = 0;; ++k) {
        // Progress once per chunk, as 100 x k x chunk / count.
        if (!mbDefaultFormat) PostToMainFrame(ID_REFRESH_SB);
        SetPercentage(k * chunk, count);
        const int64_t records = got[current] / record;
        const bool shortRead = records < want;
        const int64_t after = done + want;
        const int other = 1 - current;
        int64_t wantNext = 0;
        if (!shortRead && after < count) {
            wantNext = std::min(chunk, count - after);
            startRead(other, wantNext);
        }
        // Split the records of the current buffer.
        const char* p = buffers[current].Get();
        const size_t first = static_cast<size_t>(done);
        ShareOut(records, [&](int64_t from, int64_t end) {
            if (defaultLayout) {
                char* xyz = reinterpret_cast<char*>(mpXYZ) + 12 * first;
                char* v = reinterpret_cast<char*>(mpV) + 12 * first;
                float* radius = mpRadius + first;
                int* id = mpID + first;
                unsigned char* type = mpType + first;
                float* value1 = mpValue1 + first;
                const char* q = p + 40 * from;
                for (int64_t r = from; r < end; ++r, q += 40) {
                    CopyField<12>(xyz + 12 * r, q);
                    CopyField<12>(v + 12 * r, q + 12);
                    CopyField<4>(reinterpret_cast<char*>(radius + r), q + 24);
                    CopyField<4>(reinterpret_cast<char*>(id + r), q + 28);
                    int32_t t;
                    std::memcpy(&t, q + 32, 4);
                    type[r] = static_cast<unsigned char>(t < 0 ? 0 : (t > 3 ? 3 : t));
                    CopyField<4>(reinterpret_cast<char*>(value1 + r), q + 36);
                }
                return;
            }
            for (int64_t r0 = from; r0 < end; r0 += kSplitRunRecords) {
                const int64_t run = std::min(kSplitRunRecords, end - r0);
                const char* src = p + r0 * record;
                const size_t i = first + static_cast<size_t>(r0);
                for (const Field_str& f : fields) {
                    if (f.mbType)
                        CopyTypeRun(reinterpret_cast<unsigned char*>(f.mpBase) + i, src + f.mOffset, run, record);
                    else if (f.mWidth == 12)
                        CopyFieldRun<12>(f.mpBase + 12 * i, src + f.mOffset, run, record);
                    else
                        CopyFieldRun<4>(f.mpBase + 4 * i, src + f.mOffset, run, record);
                }
            }
        });
        done += records;
        threads[other].End();
        if (shortRead || done >= count || wantNext == 0) break;
        current = other;
        want = wantNext;
    }
    return done;
}

// ---------------------------------------------------------------- modifiers

void ThreadFileReader_cls::DoAdjusting() {
    if (mPNum <= 0 || mpXYZ == nullptr) return;
    const size_t n = static_cast<size_t>(mPNum);
    if (mbTranslate)
        for (size_t i = 0; i < n; ++i)
            for (int k = 0; k < 3; ++k) mpXYZ[3 * i + k] += mTranslate[k];
    // A factor of 1 changes nothing: the pass over the arrays is skipped.
    if (mbScale && mScale != 1.0f) {
        const float s = mScale;
        for (size_t i = 0; i < 3 * n; ++i) mpXYZ[i] *= s;
        if (mpV)
            for (size_t i = 0; i < 3 * n; ++i) mpV[i] *= s;
        if (mpRadius)
            for (size_t i = 0; i < n; ++i) mpRadius[i] *= s;
        if (mpDRadius)
            for (size_t i = 0; i < n; ++i) mpDRadius[i] *= s;
        if (mpA && mpJ)
            for (size_t i = 0; i < 3 * n; ++i) {
                mpA[i] *= s;
                mpJ[i] *= s;
            }
    }
    if (mbScaleValue1 && mScaleValue1 != 1.0f) {
        const float s = mScaleValue1;
        if (mpValue1)
            for (size_t i = 0; i < n; ++i) mpValue1[i] *= s;
        if (mpDValue1)
            for (size_t i = 0; i < n; ++i) mpDValue1[i] *= s;
    }
    if (mLogarithm == 1.0f && mpValue1)
        for (size_t i = 0; i < n; ++i) mpValue1[i] = mpValue1[i] > 0.0f ? std::log10(mpValue1[i]) : 0.0f;
}

void ThreadFileReader_cls::DoAdjustingHDF5(GrammerHDF5_cls* grammar) {
    const int snaps = static_cast<int>(mVpXYZ.size());
    for (int k = 0; k < snaps; ++k) {
        SelectFileSnapshot(k);
        if (grammar != nullptr && k < static_cast<int>(grammar->mVPNum.size()))
            mPNum = std::min(mPNum, static_cast<int>(std::max(0.0f, grammar->mVPNum[static_cast<size_t>(k)])));
        DoAdjusting();
    }
}

// ---------------------------------------------------------------- PELK ID lists

void ThreadFileReader_cls::MakeListSearchingID(bool* present, bool* used, int* source, int current,
                                               int previous) {
    MakeSourceList(present, used, source, current, previous, false);
}

void ThreadFileReader_cls::MakeListSearchingIDSorted(bool* present, bool* used, int* source,
                                                     int current, int previous) {
    MakeSourceList(present, used, source, current, previous, true);
}

void ThreadFileReader_cls::MakeSourceList(bool* present, bool* used, int* source, int current,
                                          int previous, bool sorted) {
    const int snaps = static_cast<int>(mVpID.size());
    if (present == nullptr || used == nullptr || source == nullptr || current < 0 ||
        previous < 0 || current >= snaps || previous >= snaps)
        return;
    const int n = mPNum;
    const int prevCount = mPNumPrev;
    const int* ids = mVpID[static_cast<size_t>(current)];
    const int* prevIDs = mVpID[static_cast<size_t>(previous)];
    if (prevCount <= 0) {
        for (int i = 0; i < n; ++i) source[i] = present[i] ? -1 : 0;
        return;
    }
    if (ids == nullptr || prevIDs == nullptr) {
        for (int i = 0; i < n; ++i) source[i] = std::min(i, prevCount - 1);
        return;
    }
    SetSearchIDs(mVpID[static_cast<size_t>(previous)], prevCount);
    int cursor = 0;
    for (int i = 0; i < n; ++i) {
        if (!present[i]) continue;
        const int d = ids[i];
        int match;
        if (!sorted && i < prevCount && prevIDs[i] == d)
            match = i;
        else if (sorted)
            match = SearchIDFrom(cursor, d);
        else
            match = SearchIDNearBy(i, d, mSearchLimit);
        source[i] = match;
        if (match >= 0 && match < prevCount) used[match] = true;
    }
    int j = 0;
    for (int i = 0; i < n; ++i) {
        if (present[i]) continue;
        while (j < prevCount - 1 && used[j]) ++j;
        source[i] = std::min(j, prevCount - 1);
        ++j;
    }
}

// ---------------------------------------------------------------- read-ahead

// Joinable: the reader waits for each read-ahead thread to end.
ThreadReadBuffer_cls::ThreadReadBuffer_cls() : wxThread(wxTHREAD_JOINABLE) {}

ThreadReadBuffer_cls::~ThreadReadBuffer_cls() = default;

bool ThreadReadBuffer_cls::SetParameters(std::atomic<bool>* finished, std::istream* stream,
                                         char* buffer, int64_t bytes, int64_t* bytesRead) {
    mpbFinished = finished;
    mpStream = stream;
    mpBuffer = buffer;
    mSize = bytes;
    mpBytesRead = bytesRead;
    return Create() == wxTHREAD_NO_ERROR;
}

wxThread::ExitCode ThreadReadBuffer_cls::Entry() {
    int64_t read = 0;
    if (mpStream != nullptr && mpBuffer != nullptr && mSize > 0 && *mpStream) {
        mpStream->read(mpBuffer, static_cast<std::streamsize>(mSize));
        read = static_cast<int64_t>(mpStream->gcount());
    }
    if (mpBytesRead != nullptr) *mpBytesRead = read;
    if (mpbFinished != nullptr) mpbFinished->store(true, std::memory_order_release);
    return 0;
}
