// clsParticleDataSnap.h -- one snapshot slot of a data sequence.
//
// A slot owns one block of particle data and knows its neighbours in slot
// order, the slots whose data are stored in the same file (itself included,
// in the order of the snapshots inside the file), its index, the data time
// (-9999.0 until the header is read), the key-frame tag the time model sets
// (tagged snapshots are freed after untagged ones), the path of its file and
// the cached result of trying to open that file.
//
// Four flags give the loading state, each written by one side only:
//   mbReading              GUI thread, when a read of the file starts;
//   mbLoaded               the reader thread, at the end of the body;
//   mbInterpolateStarted   GUI thread, when the rate computation starts;
//   mbInterpolateFinished  the rate thread, at its end.
// The GUI thread clears all four when it releases the slot. Derived states:
// reading = mbReading and not mbLoaded; loaded = mbReading and mbLoaded;
// ready(interp) = the file is not valid (nothing to show), or loaded and,
// with interp, the rates finished.
//
// A slot's life: empty (no path) -> assigned by an open (path set, status 0,
// count -1, flags clear) -> reading, loaded, rated -> released (arrays
// freed, count -1, flags clear, path and time kept) -> loaded again on
// demand, or cleared with the forget flag back to empty.
//
// GUI thread, except the flags written by the worker threads as above.
#pragma once

#include <atomic>
#include <vector>

#include <wx/string.h>

class DataExporter_cls;
class GLAttribute_cls;
class PovRayCtrl_cls;
class GLDrawData_cls;
class PDataBlock_cls;
class PDataSequence_cls;

class PDataSnap_cls {
public:
    // Data time of a slot whose header has not been read.
    static constexpr double TIME_UNREAD = -9999.0;
    // Values of mFileStatus.
    enum FileStatus_enm : int { FILE_UNTRIED = 0, FILE_OPENS = 1, FILE_FAILS = 2 };

    PDataSnap_cls(PDataSequence_cls* sequence, int index);
    ~PDataSnap_cls();
    PDataSnap_cls(const PDataSnap_cls&) = delete;
    PDataSnap_cls& operator=(const PDataSnap_cls&) = delete;

    void SetPNextSnap(PDataSnap_cls* next) { mpCNextSnap = next; }
    void SetPPrevSnap(PDataSnap_cls* prev) { mpCPrevSnap = prev; }
    // Assigns the path and forgets the cached file status.
    void SetFilePath(const wxString& path);
    // The block's count, 0 while the header is unread.
    int GetParticleNumber() const;
    int GetUsedMemoryKB() const;
    // Whether the file opens: an empty path does not (not cached); otherwise
    // the first call tries to open the file for reading and caches the
    // answer for the path.
    bool IsFileValid();

    // Waits for a running read of this slot's file and for a rate
    // computation that uses this slot, frees the block and clears the four
    // flags. Path and time stay.
    void ReleaseData();
    // ReleaseData; with forget also time -9999.0, no path, status 0.
    void Clear(bool forget);
    // Copies radius, type and value1 from the other slot's block.
    void Special_Copy(PDataSnap_cls* other);

    // ---- loading state --------------------------------------------------
    bool IsItReading() const { return mbReading && !mbLoaded; }
    bool IsItLoaded() const { return mbReading && mbLoaded; }
    bool IsItReady(bool interp);
    bool IsPreparing(bool interp) const;
    // Sets mbReading on every slot of the file (GUI thread, before a read).
    void MarkLoadingStateStart();
    // Sets mbLoaded on every slot of the file (the reader, at its end).
    void MarkLoadingStateFinished();
    // Makes the slot drawable: reads it (and computes its rates when interp
    // is set) in a free reader slot, blocking when wait is set. A blocking
    // call also leaves its waits when GbQuitApplication is set or a read it
    // would wait for never started.
    void PrepareData(bool interp, bool wait);
    // Starts reading the slot's file in an idle reader slot (with wait,
    // waiting for one in 5 ms steps and releasing finished reader slots
    // meanwhile). Nothing when quitting or the file is not valid.
    void LoadData(bool wait);
    // Starts the rate computation towards the next slot (loading it first
    // when needed; with wait, waiting for it).
    void InterpolateData(bool wait);
    // Allocates every block of the file with its own count; false when
    // memory ran out for one of them (that one stays empty).
    bool AllocateSnapsInFile();
    // Whether the block may be freed now: no reader fills any slot of the
    // file, and no rate computation or display snapshot uses the block.
    // The release policy frees only such slots.
    bool IsReleasable() const;
    // The exporter and the POV-Ray writer take the block from here. The
    // exporter gets it only once it is ready to show (read completely, or
    // nothing to read); until then a read is started when none runs, and
    // false is returned, so that the caller hands it over again later.
    bool ExportData(DataExporter_cls* exporter, int stride);
    bool GetPovDataRef(wxString& text, PovRayCtrl_cls* pov, GLAttribute_cls** attributes,
                       double offset);
    // Draws the block with the drawer when it holds particles.
    void GLDrawData(int pass, GLDrawData_cls* drawer, GLAttribute_cls** attributes, double offset);
    // Blocks on the reader of this slot when wait equals whether the state
    // slot is reading (callers pass true: they wait only for a read in
    // progress). Polls every 5 ms with GbGLLockForLoadingData set.
    void WaitThreadReading(PDataSnap_cls* stateSlot, bool wait);
    // Blocks on the rate computation when one runs and the state slot's
    // preparing(true) equals the flag.
    void WaitThreadInterpolate(PDataSnap_cls* stateSlot, bool flag);

    PDataBlock_cls* mpCBlock;  // owned
    PDataSequence_cls* mpCSequence;
    PDataSnap_cls* mpCNextSnap = nullptr;
    PDataSnap_cls* mpCPrevSnap = nullptr;
    std::vector<PDataSnap_cls*> mvpCSnapsInFile;
    int mIndex;
    double mTime = TIME_UNREAD;
    bool mbSnipping = false;
    wxString mFilePath;
    int mFileStatus = FILE_UNTRIED;
    // The file was found missing and the user has not been told yet.
    bool mbMissingUntold = false;
    std::atomic<bool> mbReading{false};
    std::atomic<bool> mbLoaded{false};
    std::atomic<bool> mbInterpolateStarted{false};
    std::atomic<bool> mbInterpolateFinished{false};
    // Set by the reader (before mbLoaded) when the file could not be read;
    // the GUI thread then turns the slot into an empty, invalid snapshot.
    std::atomic<bool> mbReadFailed{false};
    // Set by the reader (before mbLoaded) when a text file held fewer
    // particle lines than its header counts: the lines it held (-1: as
    // counted). The GUI thread then cuts the block to them.
    std::atomic<int> mParticlesRead{-1};
    // The user has been told that this slot's file is short.
    bool mbShortTold = false;
    // Says once, on standard output, that the slot's file holds only `held`
    // of the `counted` particle lines its header counts.
    void TellShortFile(int held, int counted);

private:
    // Waits until no reader fills any slot of this slot's file.
    void WaitFileReading();
    // The end of a reading, once the reader is done with the arrays: one
    // that failed makes the slot an empty, invalid snapshot; one of a short
    // text cuts the block to the particles read (said once per file on
    // standard output).
    void ApplyReadResult();
    // Waits for a rate computation that reads or writes this slot's block
    // (its own rates, or the predecessor's rates towards it).
    void WaitRateUsers();
};
