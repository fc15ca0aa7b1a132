// clsParticleDataSeqCtrl.cpp -- the particle data controller.
#include "data/clsParticleDataSeqCtrl.h"

#include <unistd.h>

#include "data/clsParticleDataSequence.h"

namespace {

// Free system memory in MB; 0 when it cannot be found.
long long FreeMemoryMB() {
    // _SC_AVPHYS_PAGES counts the physical pages free at this moment, and sysconf gives -1 for a
    // value it cannot supply. The 0 returned then ends up as the smallest budget, 4096 MB, in
    // BudgetForFreeMemoryMB.
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // The cast comes before the multiplication so that the byte count is formed in 64 bits:
    // 4194304 pages of 4096 bytes give 16384 MB.
    return static_cast<long long>(pages) * pageSize / (1024LL * 1024LL);
}

}  // namespace

PDataSeqCtrl_cls::PDataSeqCtrl_cls(DrawOption_cls* drawOption, bool budgetFromFreeMemory)
    : mpCDrawOption(drawOption) {
    for (int i = 0; i < SEQUENCE_COUNT; ++i) {
        mApCSequence[i] = new PDataSequence_cls(i, drawOption);
        // The sequence gets the address of the budget, not its value, so a later change of
        // mMemoryLimitMB reaches GetTextReadLimitBytes at its next call. The pointer stays good
        // because the controller owns the sequences and deletes them in its destructor.
        mApCSequence[i]->mpMemoryLimitMB = &mMemoryLimitMB;
    }
    if (budgetFromFreeMemory) mMemoryLimitMB = BudgetForFreeMemoryMB(FreeMemoryMB());
}

PDataSeqCtrl_cls::~PDataSeqCtrl_cls() {
    for (PDataSequence_cls* sequence : mApCSequence) delete sequence;
}

// The bounds belong to the upper step: 16383 MB free gives 4096, 16384 gives 8192 and 32768 gives
// 16384.
int PDataSeqCtrl_cls::BudgetForFreeMemoryMB(long long freeMB) {
    if (freeMB < 16384) return 4096;
    if (freeMB < 32768) return 8192;
    return 16384;
}

int PDataSeqCtrl_cls::GetActiveFileSequenceLength() const {
    return GetPCActiveFileSequence()->GetSeqLength();
}

wxString PDataSeqCtrl_cls::GetStrActiveFileSequencePath() const {
    return GetPCActiveFileSequence()->mCFileSequence.mStrFileName;
}

int PDataSeqCtrl_cls::OpenDataFile(wxString path, bool asSequence) {
    return GetPCActiveFileSequence()->OpenDataFile(path, asSequence);
}

void PDataSeqCtrl_cls::ClearData(int sequence, int snapshot, bool forget) {
    // A sequence number outside -2..3 matches no branch and clears nothing.
    if (sequence == -2) {
        for (PDataSequence_cls* s : mApCSequence) s->Clear(snapshot, forget);
    } else if (sequence == -1) {
        GetPCActiveFileSequence()->Clear(snapshot, forget);
    } else if (sequence >= 0 && sequence < SEQUENCE_COUNT) {
        mApCSequence[sequence]->Clear(-2, forget);
    }
}

int PDataSeqCtrl_cls::GetLoadedFrameNumber() const {
    return GetPCActiveFileSequence()->GetLoadedFrameNumber();
}

bool PDataSeqCtrl_cls::IsTheIndexReady(int snapshot, double fraction, bool interpolated) const {
    return GetPCActiveFileSequence()->IsTheIndexReady(snapshot, fraction, interpolated);
}

bool PDataSeqCtrl_cls::IsTheIndexReading(int snapshot) const {
    return GetPCActiveFileSequence()->IsTheIndexReading(snapshot);
}

bool PDataSeqCtrl_cls::IsTheIndexLoaded(int snapshot) const {
    return GetPCActiveFileSequence()->IsTheIndexLoaded(snapshot);
}

// The sequence receives interpolated as its blur argument and current as its wait argument.
void PDataSeqCtrl_cls::PrepareIndex(int snapshot, double fraction, bool interpolated, bool current) {
    GetPCActiveFileSequence()->PrepareIndex(snapshot, fraction, interpolated, current);
}

void PDataSeqCtrl_cls::CleanUpMemory(int frame, int step) {
    PDataSequence_cls* sequence = GetPCActiveFileSequence();
    mUsedMemoryMB = sequence->GetUsedTotalMemoryMB();
    sequence->ReleaseMemoryOutofStep(step);
    while (mUsedMemoryMB > mMemoryLimitMB) {
        // Without this break the loop would never end when the budget is exceeded but no loaded
        // slot may be released.
        if (!sequence->ReleaseMemoryAStep(frame, step)) break;
        mUsedMemoryMB = sequence->GetUsedTotalMemoryMB();
    }
}

int PDataSeqCtrl_cls::CalcAndGetUsedTotalMemoryMB() const {
    return GetPCActiveFileSequence()->GetUsedTotalMemoryMB();
}

void PDataSeqCtrl_cls::ClearSnipping() {
    for (PDataSequence_cls* s : mApCSequence) s->ClearSnipping();
}

void PDataSeqCtrl_cls::SetSnipping(int index) {
    for (PDataSequence_cls* s : mApCSequence) s->SetSnipping(index);
}

void PDataSeqCtrl_cls::ReadStrLine(std::wistream& stream, const wxString& line, bool asSequence) {
    // The line goes to all four even after one has taken it; the sequence that takes it also reads
    // the path line from the shared stream.
    for (PDataSequence_cls* s : mApCSequence) s->ReadStrLine(stream, line, asSequence);
}

wxString PDataSeqCtrl_cls::Serialize() const {
    wxString text;
    for (const PDataSequence_cls* s : mApCSequence) text += s->Serialize();
    return text;
}
