// clsReadHDF5Body.cpp -- the parts of the HDF5 reading that reach the rest
// of the program: the reader thread's HDF5 body and the "HDF5 (PELK)"
// prediction, and the walker's message box. The walk and the check
// themselves (clsReadHDF5Data.cpp) need only the library, so that the
// checker program can be built from them alone.
#include "data/clsReadHDF5Data.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include <wx/intl.h>

#include "app/MsgBox.h"
#include "data/clsGrammerHDF5.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsThreadFileReader.h"

namespace {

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

// After a failed reading: every snapshot of the file holds the particles
// it was opened with, each defined (zero, IDs their index), whatever the
// reading had written before it failed; the failure itself stands.
struct ClearOnFailure_str {
    const ThreadFileReader_cls& mReader;
    ~ClearOnFailure_str() {
        if (!mReader.HasFailed()) return;
        const size_t slots = std::min(mReader.mVpXYZ.size(), mReader.mVPNum.size());
        for (size_t k = 0; k < slots; ++k)
            ReadHDF5Data_cls::ClearParticles(FileSnapshot(mReader, k), 0, mReader.mVPNum[k]);
    }
};

void PrintLine(const wxString& text) {
    std::fputs(static_cast<const char*>(text.utf8_str()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

void ReadHDF5Data_cls::ShowErrorMessage() {
    if (mStrError.empty()) return;
    const wxString message = mStrError;
    mStrError.clear();
    MsgBoxError(nullptr, message, wxS("HDF5 Format Warning."));
}

// ---------------------------------------------------------------- the reader

void ThreadFileReader_cls::ReadHDF5Body() {
    const ClearOnFailure_str clear{*this};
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
    for (int k = snapshots; k < slots && k < static_cast<int>(mVPNum.size()); ++k)
        if (mVPNum[static_cast<size_t>(k)] > 0) {
            // Particles were expected where the file now has no data.
            ReportFailure(_("HDF5 Error. The file has changed since it was opened."));
            return;
        }
    for (int k = 0; k < snapshots; ++k) {
        SetPercentage(k, snapshots);
        const int n = FileCount(*this, grammar, k);
        const BasicDataPointers_cls data = FileSnapshot(*this, static_cast<size_t>(k));
        if (!walker.ReadSnapshot(grammar, k, data, n)) {
            ReportFailure(walker.mStrError);
            return;
        }
        // A file that now holds fewer particles than when it was opened:
        // the rest are defined too.
        const size_t kk = static_cast<size_t>(k);
        ReadHDF5Data_cls::ClearParticles(data, n, kk < mVPNum.size() ? mVPNum[kk] : 0);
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
