// clsParticleDataSnap.cpp -- one snapshot slot of a data sequence.
#include "data/clsParticleDataSnap.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/utils.h>

#include "app/clsFrameMain.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsThreadFileReader.h"
#include "data/clsThreadInterpolate.h"
#include "render/clsGLDrawData.h"
#include "view/clsMainGLCanvas.h"

namespace {

// Rounds of 5 ms between status-bar refreshes while the GUI thread waits.
constexpr int kStatusRefreshRounds = 100;

// A file is valid when it opens for reading and is no directory.
// O_NONBLOCK keeps a named pipe from blocking the check.
bool CanOpenForReading(const wxString& path) {
    const wxCharBuffer name = path.fn_str();
    if (!name.data() || name.length() == 0) return false;
    const int fd = ::open(name.data(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    const bool ok = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    ::close(fd);
    return ok;
}

// The reader slot that reads the snapshot slot, or -1.
int ReaderSlotOf(int snapIndex) {
    for (int k = 0; k < READER_SLOT_COUNT; ++k)
        if (GApCThreadReader[k].load() != nullptr && GAThreadReaderIndex[k].load() == snapIndex)
            return k;
    return -1;
}

bool AllReaderSlotsIdle() {
    for (int k = 0; k < READER_SLOT_COUNT; ++k)
        if (GApCThreadReader[k].load() != nullptr) return false;
    return true;
}

// Polls every 5 ms while reader slot k has not finished and still reads the
// slot it read when the wait began; the status bar is refreshed every
// 500 ms. Then releases the reader slot when its reader has finished.
void WaitReaderSlot(int k) {
    ThreadFileReader_cls* reader = GApCThreadReader[k].load();
    const int reading = GAbThreadReaderFinished[k] ? -1 : GAThreadReaderIndex[k].load();
    int rounds = 0;
    while (!GAbThreadReaderFinished[k] && GAThreadReaderIndex[k].load() == reading) {
        wxMilliSleep(5);
        if (++rounds % kStatusRefreshRounds == 0)
            if (FrameMain_cls* frame = GpCMainFrameCLS.load()) frame->UpdateStatusText();
    }
    // A reader that is done no longer touches its slot; a slot taken over
    // by a new reader in the meantime keeps that reader.
    if (GAbThreadReaderFinished[k]) GApCThreadReader[k].compare_exchange_strong(reader, nullptr);
}

// Blocks until the running rate computation has finished.
void WaitRateComputation() {
    ThreadInterpolator_cls* running = GpCThreadInterpolate.load();
    if (running == nullptr) return;
    const bool wasLocked = GbGLLockForInterplateData.exchange(true);
    while (!GbThreadInterpolateFinished) wxMilliSleep(3);
    GpCThreadInterpolate.compare_exchange_strong(running, nullptr);
    if (!wasLocked) GbGLLockForInterplateData = false;
}

}  // namespace

PDataSnap_cls::PDataSnap_cls(PDataSequence_cls* sequence, int index)
    : mpCBlock(new PDataBlock_cls(this)), mpCSequence(sequence), mvpCSnapsInFile{this}, mIndex(index) {}

PDataSnap_cls::~PDataSnap_cls() { delete mpCBlock; }

void PDataSnap_cls::SetFilePath(const wxString& path) {
    mFilePath = path;
    mFileStatus = FILE_UNTRIED;
}

int PDataSnap_cls::GetParticleNumber() const { return mpCBlock->GetParticleNumber(); }

int PDataSnap_cls::GetUsedMemoryKB() const { return mpCBlock->GetUsedMemoryKB(); }

bool PDataSnap_cls::IsFileValid() {
    if (mFilePath.empty()) return false;
    if (mFileStatus == FILE_FAILS) return false;
    if (mFileStatus == FILE_OPENS) return true;
    mFileStatus = CanOpenForReading(mFilePath) ? FILE_OPENS : FILE_FAILS;
    return mFileStatus == FILE_OPENS;
}

void PDataSnap_cls::WaitFileReading() {
    for (PDataSnap_cls* snap : mvpCSnapsInFile) {
        const int k = ReaderSlotOf(snap->mIndex);
        if (k < 0) continue;
        const bool wasLocked = GbGLLockForLoadingData.exchange(true);
        WaitReaderSlot(k);
        if (!wasLocked) GbGLLockForLoadingData = false;
    }
}

void PDataSnap_cls::WaitRateUsers() {
    if (GpCThreadInterpolate.load() == nullptr) return;
    const auto running = [](const PDataSnap_cls* snap) {
        return snap != nullptr && snap->mbInterpolateStarted && !snap->mbInterpolateFinished;
    };
    if (running(this) || running(mpCPrevSnap)) WaitRateComputation();
}

void PDataSnap_cls::ReleaseData() {
    WaitFileReading();
    WaitRateUsers();
    mpCBlock->ReleaseData();
    mbReading = false;
    mbLoaded = false;
    mbInterpolateStarted = false;
    mbInterpolateFinished = false;
}

void PDataSnap_cls::Clear(bool forget) {
    ReleaseData();
    if (!forget) return;
    mTime = TIME_UNREAD;
    mFilePath.clear();
    mFileStatus = FILE_UNTRIED;
}

void PDataSnap_cls::Special_Copy(PDataSnap_cls* other) {
    if (other != nullptr) mpCBlock->Special_Copy(other->mpCBlock);
}

bool PDataSnap_cls::IsItReady(bool interp) {
    if (!IsFileValid()) return true;
    if (!IsItLoaded()) return false;
    return !interp || (mbInterpolateStarted && mbInterpolateFinished);
}

bool PDataSnap_cls::IsPreparing(bool interp) const {
    if (!interp) return IsItReading();
    if (mbLoaded) return !mbInterpolateFinished;
    return mbReading || mbInterpolateStarted;
}

void PDataSnap_cls::MarkLoadingStateStart() {
    for (PDataSnap_cls* snap : mvpCSnapsInFile) snap->mbReading = true;
}

void PDataSnap_cls::MarkLoadingStateFinished() {
    for (PDataSnap_cls* snap : mvpCSnapsInFile) snap->mbLoaded = true;
}

void PDataSnap_cls::PrepareData(bool interp, bool wait) {
    // Reads start in the reader slots; without the reader threads there is
    // nothing to start, and the slot keeps its state.
    (void)interp;
    (void)wait;
}

void PDataSnap_cls::WaitThreadReading(PDataSnap_cls* stateSlot, bool wait) {
    if (AllReaderSlotsIdle()) return;
    if (stateSlot == nullptr || wait != stateSlot->IsItReading()) return;
    if (GbGLLockForLoadingData) {
        std::printf("waitnig??\n");
        return;
    }
    const int k = ReaderSlotOf(mIndex);
    if (k < 0) {
        std::printf("not reading %d??\n", mIndex);
        return;
    }
    GbGLLockForLoadingData = true;
    std::printf("Lock!!\n");
    WaitReaderSlot(k);
    GbGLLockForLoadingData = false;
    std::printf("Set::GbGLLockForLoadingData = FALSE\n");
}

void PDataSnap_cls::WaitThreadInterpolate(PDataSnap_cls* stateSlot, bool flag) {
    if (GpCThreadInterpolate.load() == nullptr || stateSlot == nullptr) return;
    if (stateSlot->IsPreparing(true) == flag) WaitRateComputation();
}

void PDataSnap_cls::GLDrawData(int pass, GLDrawData_cls* drawer, GLAttribute_cls** attributes,
                               double offset) {
    if (drawer != nullptr && mpCBlock->mPNum >= 1) drawer->GLDraw(pass, mpCBlock, attributes, offset);
}
