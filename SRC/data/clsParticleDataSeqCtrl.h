// The particle data controller: the data sequences and the memory budget.
//
// Stand-in: the fields and operations the application core and the
// parameters call, on sequences that hold file names only. Opening a file
// stores its path as one snapshot; nothing is read. The data model
// replaces this unit.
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

    PDataSeqCtrl_cls(DrawOption_cls* drawOption, bool budgetFromFreeMemory);
    ~PDataSeqCtrl_cls();
    PDataSeqCtrl_cls(const PDataSeqCtrl_cls&) = delete;
    PDataSeqCtrl_cls& operator=(const PDataSeqCtrl_cls&) = delete;

    PDataSequence_cls* GetPCActiveFileSequence() const { return mApCSequence[mActiveIndex]; }
    int GetActiveFileSequenceLength() const;
    wxString GetStrActiveFileSequencePath() const;

    int OpenDataFile(wxString path, bool asSequence);
    void ClearData(int sequence, int snapshot, bool forget);
    int GetLoadedFrameNumber() const;

    bool IsTheIndexReady(int snapshot, double fraction, bool interpolated) const;
    bool IsTheIndexReading(int snapshot) const;
    bool IsTheIndexLoaded(int snapshot) const;
    void PrepareIndex(int snapshot, double fraction, bool interpolated, bool current);
    void CleanUpMemory(int frame, int step);
    int CalcAndGetUsedTotalMemoryMB() const { return mUsedMemoryMB; }

    void ClearSnipping();
    void SetSnipping(int index);

    void ReadStrLine(std::wistream& stream, const wxString& line, bool asSequence);
    wxString Serialize() const;

    DrawOption_cls* mpCDrawOption;
    PDataSequence_cls* mApCSequence[SEQUENCE_COUNT];
    int mActiveIndex = 0;
    int mUsedMemoryMB = 0;
    int mMemoryLimitMB = 768;
};
