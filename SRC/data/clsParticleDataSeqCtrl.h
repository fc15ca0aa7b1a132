// clsParticleDataSeqCtrl.h -- the particle data controller: four data
// sequences and the memory budget.
//
// Only sequence 0 is ever active; the other three hold no data and still
// write their (empty) sections into project files. Every per-sequence call
// goes to the active sequence unless said otherwise.
//
// Memory. The used figure (mUsedMemoryMB) is what the active sequence holds
// of the machine in MB (the arrays of its snapshots, rate arrays included,
// and the display snapshot built from one of them; see
// PDataSequence_cls::GetHeldBytes), recomputed by CleanUpMemory; the
// budget (mMemoryLimitMB) is 768 MB, or, when the constructor's flag is set,
// 4096, 8192 or 16384 MB for less than 16 GB, less than 32 GB or more free
// system memory. CleanUpMemory, run by the main window's idle handler with
// the current index and the play step:
//   1. recomputes the used figure;
//   2. frees every loaded slot i (1 <= i < N) with i mod step >= 2 - the
//      frames on the play step and the snapshot after each stay;
//   3. while the figure exceeds the budget, frees one loaded slot chosen
//      away from the current index (ReleaseMemoryAStep: behind the current
//      index distances count double, nothing within three play steps ahead
//      goes first, tagged snapshots go after untagged ones), recomputing the
//      figure after each, until nothing more can be freed.
//
// GUI thread only.
#pragma once

#include <istream>

#include <wx/string.h>

class DrawOption_cls;
class PDataSequence_cls;

class PDataSeqCtrl_cls {
public:
    static constexpr int SEQUENCE_COUNT = 4;
    static constexpr int DEFAULT_MEMORY_LIMIT_MB = 768;

    PDataSeqCtrl_cls(DrawOption_cls* drawOption, bool budgetFromFreeMemory);
    ~PDataSeqCtrl_cls();
    PDataSeqCtrl_cls(const PDataSeqCtrl_cls&) = delete;
    PDataSeqCtrl_cls& operator=(const PDataSeqCtrl_cls&) = delete;

    // The budget for this much free memory (MB) when it is taken from the
    // free system memory.
    static int BudgetForFreeMemoryMB(long long freeMB);

    PDataSequence_cls* GetPCActiveFileSequence() const { return mApCSequence[mActiveIndex]; }
    int GetActiveFileSequenceLength() const;
    // The active sequence's path; empty when no data is open.
    wxString GetStrActiveFileSequencePath() const;

    // Opens the path in the active sequence; returns the snapshots per file.
    int OpenDataFile(wxString path, bool asSequence);
    // sequence -2: all four, -1: the active one, 0..3: that one (always with
    // every slot); snapshot -2: every slot, otherwise that slot only.
    void ClearData(int sequence, int snapshot, bool forget);
    int GetLoadedFrameNumber() const;

    bool IsTheIndexReady(int snapshot, double fraction, bool interpolated) const;
    bool IsTheIndexReading(int snapshot) const;
    bool IsTheIndexLoaded(int snapshot) const;
    void PrepareIndex(int snapshot, double fraction, bool interpolated, bool current);
    void CleanUpMemory(int frame, int step);
    // The active sequence's used MB, computed now (not stored).
    int CalcAndGetUsedTotalMemoryMB() const;

    // Key-frame tags of all four sequences.
    void ClearSnipping();
    void SetSnipping(int index);

    // The project section: the four sequences' sections, sequence 0 first;
    // a line (with the stream after it) is offered to the four in order.
    void ReadStrLine(std::wistream& stream, const wxString& line, bool asSequence);
    wxString Serialize() const;

    DrawOption_cls* mpCDrawOption;
    PDataSequence_cls* mApCSequence[SEQUENCE_COUNT];
    int mActiveIndex = 0;
    int mUsedMemoryMB = 0;
    int mMemoryLimitMB = DEFAULT_MEMORY_LIMIT_MB;
};
