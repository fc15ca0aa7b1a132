// clsParticleDataSnap.cpp -- one snapshot slot of a data sequence.
#include "data/clsParticleDataSnap.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/intl.h>
#include <wx/utils.h>

#include "app/clsFrameMain.h"
#include "data/clsDataExporter.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsThreadFileReader.h"
#include "data/clsSnapData.h"
#include "data/clsThreadInterpolate.h"
#include "render/clsGLDrawData.h"
#include "scene/clsPovRayCtrl.h"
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
// 500 ms. Then releases the reader slot when its reader has finished. With
// leaveOnQuit the wait also ends once the program quits.
void WaitReaderSlot(int k, bool leaveOnQuit) {
    const int reading = GAbThreadReaderFinished[k].load(std::memory_order_acquire)
                            ? -1
                            : GAThreadReaderIndex[k].load(std::memory_order_acquire);
    int rounds = 0;
    while (!GAbThreadReaderFinished[k].load(std::memory_order_acquire) &&
           GAThreadReaderIndex[k].load(std::memory_order_acquire) == reading) {
        if (leaveOnQuit && GbQuitApplication.load(std::memory_order_acquire)) return;
        wxMilliSleep(5);
        if (++rounds % kStatusRefreshRounds == 0)
            if (FrameMain_cls* frame = GpCMainFrameCLS.load()) frame->UpdateStatusText();
    }
    ThreadFileReader_cls::ReleaseFinishedSlots();
}

// Blocks until the running rate computation has finished.
void WaitRateComputation() {
    ThreadInterpolator_cls* running = GpCThreadInterpolate.load();
    if (running == nullptr) return;
    const bool wasLocked = GbGLLockForInterplateData.exchange(true);
    while (!GbThreadInterpolateFinished) wxMilliSleep(3);
    GpCThreadInterpolate.compare_exchange_strong(running, nullptr);
    ThreadInterpolator_cls::EndJoined();
    if (!wasLocked) GbGLLockForInterplateData = false;
}

}  // namespace

PDataSnap_cls::PDataSnap_cls(PDataSequence_cls* sequence, int index)
    : mpCBlock(new PDataBlock_cls(this)), mpCSequence(sequence), mvpCSnapsInFile{this}, mIndex(index) {}

PDataSnap_cls::~PDataSnap_cls() { delete mpCBlock; }

void PDataSnap_cls::SetFilePath(const wxString& path) {
    mFilePath = path;
    mFileStatus = FILE_UNTRIED;
    mbMissingUntold = false;
    mbShortTold = false;
}

int PDataSnap_cls::GetParticleNumber() const { return mpCBlock->GetParticleNumber(); }

int PDataSnap_cls::GetUsedMemoryKB() const { return mpCBlock->GetUsedMemoryKB(); }

bool PDataSnap_cls::IsFileValid() {
    ApplyReadResult();
    if (mFilePath.empty()) return false;
    if (mFileStatus == FILE_FAILS) return false;
    if (mFileStatus == FILE_OPENS) return true;
    mFileStatus = CanOpenForReading(mFilePath) ? FILE_OPENS : FILE_FAILS;
    // Told once per path, when the snapshot is first asked for.
    mbMissingUntold = mFileStatus == FILE_FAILS;
    return mFileStatus == FILE_OPENS;
}

void PDataSnap_cls::WaitFileReading() {
    for (PDataSnap_cls* snap : mvpCSnapsInFile) {
        const int k = ReaderSlotOf(snap->mIndex);
        if (k < 0) continue;
        const bool wasLocked = GbGLLockForLoadingData.exchange(true);
        WaitReaderSlot(k, false);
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
    // The header is read again with the next load.
    mpCBlock->mPNum = -1;
    mbReading = false;
    mbLoaded = false;
    mbInterpolateStarted = false;
    mbInterpolateFinished = false;
    mbReadFailed = false;
    mParticlesRead = -1;
}

void PDataSnap_cls::Clear(bool forget) {
    ReleaseData();
    if (!forget) return;
    mTime = TIME_UNREAD;
    mFilePath.clear();
    mFileStatus = FILE_UNTRIED;
    mbMissingUntold = false;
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

void PDataSnap_cls::TellShortFile(int held, int counted) {
    if (mbShortTold) return;
    mbShortTold = true;
    const wxString message = wxString::Format(
        _("This file holds fewer particle lines than its header counts: %d of %d are read."), held, counted);
    std::printf("%s\n%s\n", static_cast<const char*>(message.utf8_str()),
                static_cast<const char*>(mFilePath.utf8_str()));
    std::fflush(stdout);
}

void PDataSnap_cls::ApplyReadResult() {
    // Only once the reader is done with the arrays (loaded comes after the
    // marks).
    if (!mbLoaded.load(std::memory_order_acquire)) return;
    const int read = mParticlesRead.exchange(-1, std::memory_order_acq_rel);
    if (read >= 0 && read < mpCBlock->mPNum && !mbReadFailed.load(std::memory_order_acquire)) {
        // Particles the file does not hold are not drawn: the arrays stay,
        // the count shrinks.
        TellShortFile(read, mpCBlock->mPNum);
        mpCBlock->mPNum = read;
    }
    if (!mbReadFailed.load(std::memory_order_acquire)) return;
    if (mFileStatus == FILE_FAILS && mpCBlock->mPNum <= 0) return;
    mFileStatus = FILE_FAILS;
    if (IsReleasable()) {
        mpCBlock->ReleaseData();
        mpCBlock->mPNum = 0;
    }
}

void PDataSnap_cls::PrepareData(bool interp, bool wait) {
    if (!IsFileValid() && mbMissingUntold) {
        // A member that vanished since the sequence was opened (or never
        // opened) shows as empty; the user is told once.
        mbMissingUntold = false;
        const wxString message = _("This snapshot's file can not be read and stays empty.");
        std::printf("%s\n", static_cast<const char*>(message.utf8_str()));
        ThreadFileReader_cls::PostUserMessage(message + "\n" + mFilePath, _("Warning"));
    }
    if (mbLoaded && mbInterpolateFinished) return;
    if (!mbLoaded && !mbReading) {
        std::printf("Prepare Data -> LoadData %d\n", mIndex);
        LoadData(wait);
    }
    if (wait) WaitThreadReading(this, true);
    if (!interp) return;
    if (!mbInterpolateStarted && !mbInterpolateFinished) InterpolateData(wait);
    if (!wait) return;
    if (GpCThreadInterpolate.load(std::memory_order_acquire) == nullptr) return;
    if (IsPreparing(true)) WaitRateComputation();
}

void PDataSnap_cls::LoadData(bool wait) {
    if (GbQuitApplication.load(std::memory_order_acquire) || !IsFileValid()) return;
    if (!ThreadFileReader_cls::IsReadThreadIdleAny()) {
        if (!wait || ThreadFileReader_cls::GetSlotCount() < 1) return;
        // The GUI thread waits here, so the main window's timer cannot
        // release finished readers: release them while waiting.
        while (!ThreadFileReader_cls::IsReadThreadIdleAny()) {
            if (GbQuitApplication.load(std::memory_order_acquire)) return;
            ThreadFileReader_cls::ReleaseFinishedSlots();
            if (ThreadFileReader_cls::IsReadThreadIdleAny()) break;
            wxMilliSleep(5);
            std::printf("Waiting Idle Thread\n");
        }
    }
    MarkLoadingStateStart();
    std::printf("Begin Load Data %d\n", mIndex);
    if (!mpCBlock->LoadData(mFilePath) && !mbLoaded) {
        // No reader was started: the read is tried again later.
        for (PDataSnap_cls* snap : mvpCSnapsInFile) snap->mbReading = false;
    }
}

void PDataSnap_cls::InterpolateData(bool wait) {
    if (!mbLoaded) return;
    // The rates are computed over the particles the file held.
    ApplyReadResult();
    PDataSnap_cls* partner = mpCNextSnap;
    const int slots = mpCSequence != nullptr ? mpCSequence->GetSlotsInUse() : -1;
    if (partner == nullptr || (mpCSequence != nullptr && partner->mIndex >= slots) ||
        !partner->IsFileValid())
        partner = this;
    if (partner != this && !partner->mbLoaded) {
        if (partner->IsItReading()) {
            std::printf("NextStep->LoadData Skip\n");
        } else {
            std::printf("NextStep->LoadData\n");
            partner->LoadData(wait);
        }
        if (!wait) return;
        while (!(partner->mbLoaded && partner->mbReading)) {
            // A read that never started, or quitting, ends the wait.
            if (!partner->mbReading || GbQuitApplication.load(std::memory_order_acquire)) return;
            wxMilliSleep(5);
        }
        if (!partner->IsFileValid()) partner = this;
    }
    if (GpCThreadInterpolate.load(std::memory_order_acquire) != nullptr && mbInterpolateFinished)
        WaitRateComputation();
    if (mpCBlock->InterpolateData(partner->mpCBlock)) mbInterpolateStarted = true;
}

bool PDataSnap_cls::AllocateSnapsInFile() {
    bool ok = true;
    for (PDataSnap_cls* snap : mvpCSnapsInFile) {
        PDataBlock_cls* block = snap->mpCBlock;
        if (!block->Allocate(block->mPNum)) ok = false;
    }
    return ok;
}

bool PDataSnap_cls::IsReleasable() const {
    // A reader fills every slot of its file.
    for (const PDataSnap_cls* snap : mvpCSnapsInFile) {
        if (snap->IsItReading()) return false;
        if (ReaderSlotOf(snap->mIndex) >= 0 &&
            !GAbThreadReaderFinished[ReaderSlotOf(snap->mIndex)].load(std::memory_order_acquire))
            return false;
    }
    // The input or output of a running rate computation, or the source of
    // the cached display snapshot.
    if (mpCBlock->mpCDataPointers != nullptr &&
        ThreadInterpolator_cls::IsBlockInUse(mpCBlock->mpCDataPointers))
        return false;
    if (SnapData_cls::IsBlockReferenced(mpCBlock)) return false;
    // A rate computation this slot or its predecessor started and that has
    // not finished.
    if (GpCThreadInterpolate.load(std::memory_order_acquire) != nullptr) {
        const auto running = [](const PDataSnap_cls* snap) {
            return snap != nullptr && snap->mbInterpolateStarted && !snap->mbInterpolateFinished;
        };
        if (running(this) || running(mpCPrevSnap)) return false;
    }
    return true;
}

bool PDataSnap_cls::ExportData(DataExporter_cls* exporter, int stride) {
    if (exporter == nullptr) return true;
    if (!IsItReady(false)) {
        PrepareData(false, false);
        return false;
    }
    exporter->ExportData(mpCBlock, stride, mIndex);
    return true;
}

bool PDataSnap_cls::GetPovDataRef(wxString& text, PovRayCtrl_cls* pov, GLAttribute_cls** attributes,
                                  double offset) {
    IsFileValid();
    if (pov == nullptr || mpCBlock->mPNum < 1 || !mpCBlock->mbAllocated) return false;
    pov->GetPovStringParticle(text, mpCBlock, attributes, offset);
    return true;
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
    WaitReaderSlot(k, true);
    GbGLLockForLoadingData = false;
    std::printf("Set::GbGLLockForLoadingData = FALSE\n");
}

void PDataSnap_cls::WaitThreadInterpolate(PDataSnap_cls* stateSlot, bool flag) {
    if (GpCThreadInterpolate.load() == nullptr || stateSlot == nullptr) return;
    if (stateSlot->IsPreparing(true) == flag) WaitRateComputation();
}

void PDataSnap_cls::GLDrawData(int pass, GLDrawData_cls* drawer, GLAttribute_cls** attributes,
                               double offset) {
    IsFileValid();
    if (drawer != nullptr && mpCBlock->mPNum >= 1 && mpCBlock->mbAllocated) drawer->GLDraw(pass, mpCBlock, attributes, offset);
}
