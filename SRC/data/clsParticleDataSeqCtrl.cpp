#include "data/clsParticleDataSeqCtrl.h"

#include "data/clsParticleDataSequence.h"

PDataSeqCtrl_cls::PDataSeqCtrl_cls(DrawOption_cls* drawOption, bool budgetFromFreeMemory)
    : mpCDrawOption(drawOption) {
    (void)budgetFromFreeMemory;
    for (int i = 0; i < SEQUENCE_COUNT; ++i) mApCSequence[i] = new PDataSequence_cls(i, drawOption);
}

PDataSeqCtrl_cls::~PDataSeqCtrl_cls() {
    for (PDataSequence_cls* sequence : mApCSequence) delete sequence;
}

int PDataSeqCtrl_cls::GetActiveFileSequenceLength() const {
    return GetPCActiveFileSequence()->GetSeqLength();
}

wxString PDataSeqCtrl_cls::GetStrActiveFileSequencePath() const {
    return GetPCActiveFileSequence()->mStrPath;
}

int PDataSeqCtrl_cls::OpenDataFile(wxString path, bool asSequence) {
    return GetPCActiveFileSequence()->OpenDataFile(path, asSequence);
}

void PDataSeqCtrl_cls::ClearData(int sequence, int snapshot, bool forget) {
    if (sequence == -2) {
        for (PDataSequence_cls* s : mApCSequence) s->Clear(-2, forget);
    } else if (sequence == -1) {
        GetPCActiveFileSequence()->Clear(snapshot, forget);
    } else if (sequence >= 0 && sequence < SEQUENCE_COUNT) {
        mApCSequence[sequence]->Clear(-2, forget);
    }
}

int PDataSeqCtrl_cls::GetLoadedFrameNumber() const { return 0; }

bool PDataSeqCtrl_cls::IsTheIndexReady(int snapshot, double fraction, bool interpolated) const {
    (void)snapshot;
    (void)fraction;
    (void)interpolated;
    return true;
}

bool PDataSeqCtrl_cls::IsTheIndexReading(int snapshot) const {
    (void)snapshot;
    return false;
}

bool PDataSeqCtrl_cls::IsTheIndexLoaded(int snapshot) const {
    (void)snapshot;
    return !GetStrActiveFileSequencePath().empty();
}

void PDataSeqCtrl_cls::PrepareIndex(int snapshot, double fraction, bool interpolated, bool current) {
    (void)snapshot;
    (void)fraction;
    (void)interpolated;
    (void)current;
}

void PDataSeqCtrl_cls::CleanUpMemory(int frame, int step) {
    (void)frame;
    (void)step;
}

void PDataSeqCtrl_cls::ClearSnipping() {
    for (PDataSequence_cls* s : mApCSequence) s->ClearSnipping();
}

void PDataSeqCtrl_cls::SetSnipping(int index) {
    for (PDataSequence_cls* s : mApCSequence) s->SetSnipping(index);
}

void PDataSeqCtrl_cls::ReadStrLine(std::wistream& stream, const wxString& line, bool asSequence) {
    for (PDataSequence_cls* s : mApCSequence) s->ReadStrLine(stream, line, asSequence);
}

wxString PDataSeqCtrl_cls::Serialize() const {
    wxString text;
    for (const PDataSequence_cls* s : mApCSequence) text += s->Serialize();
    return text;
}
