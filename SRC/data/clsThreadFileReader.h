// clsThreadFileReader.h -- the reader slots and the thread that reads one
// particle file.
//
// Four reader slots, one element per slot in each process-wide array: the
// reader thread occupying the slot (null: idle), whether it has finished,
// its progress (100: not loading) and the snapshot index it reads (-1 after
// the reading). Only the first "PREF_IO_THREAD" slots (1 to 4) are used.
//
// Hand-over. The GUI thread starts a reader in an idle slot (finished false,
// index set, pointer set, then Run). The reader's last store to its slot is
// the finished flag (release); percentage 100 and the posted refreshes come
// before it. Index -1 and pointer null are left to the releasing side (the
// main window's timer, WaitThreadReading, CloseData), so a slot that has
// been released and handed to a new reader is never written by the old one.
//
// A reader reads the body of one file into the arrays of every snapshot
// stored in that file: "Simple Binary" here (with one read-ahead thread),
// "Simple Ascii" in clsThreadFileReaderAscii.cpp, HDF5 in clsReadHDF5Data.cpp.
// Then it applies the modifiers (translate, scale, value scale, log10) and
// marks the snapshots loaded. A file that has vanished or cannot be read
// leaves empty, invalid snapshots and a message (standard output, and once
// on the GUI thread); the process goes on.
#pragma once

#include <atomic>
#include <cstdint>
#include <istream>
#include <vector>

#include <wx/string.h>
#include <wx/thread.h>

#include "data/clsThreadInterpolateCommon.h"


class DataLoader_cls;
class GrammerHDF5_cls;
class PDataBlock_cls;
class PDataSnap_cls;
class Preference_cls;
class ReadHDF5Data_cls;
class ThreadFileReader_cls;

constexpr int READER_SLOT_COUNT = 4;

extern std::atomic<ThreadFileReader_cls*> GApCThreadReader[READER_SLOT_COUNT];
extern std::atomic<bool> GAbThreadReaderFinished[READER_SLOT_COUNT];
extern std::atomic<int> GAThreadReaderPercentage[READER_SLOT_COUNT];
extern std::atomic<int> GAThreadReaderIndex[READER_SLOT_COUNT];
// Set when the slot's reader runs as a thread of its own: the release of
// the finished slot waits for that thread to end and deletes the reader.
extern std::atomic<bool> GAbThreadReaderJoin[READER_SLOT_COUNT];

class ThreadFileReader_cls : public wxThread, public ThreadInterporateCommon_cls {
public:
    // Data types of the loader.
    enum DataType_enm : int {
        DATA_SIMPLE_BINARY = 0,
        DATA_SIMPLE_ASCII = 1,
        DATA_HDF5_SIMPLE = 2,
        DATA_HDF5_PELK = 3
    };

    ThreadFileReader_cls();
    ~ThreadFileReader_cls() override;
    ThreadFileReader_cls(const ThreadFileReader_cls&) = delete;
    ThreadFileReader_cls& operator=(const ThreadFileReader_cls&) = delete;

    // ---- slot queries (GUI thread; N = "PREF_IO_THREAD", 1 without
    // preferences, at most 4) ------------------------------------------------
    // True when one of the slots 0 to N-1 has no reader; false when N < 1.
    static bool IsReadThreadIdleAny();
    // True when none of the slots 0 to N-1 has a reader; true when N < 1.
    static bool IsReadThreadIdleAll();
    // The lowest slot 0 to N-1 without a reader; -1 when none.
    static int GetIdleThreadIndex();
    // The lowest busy slot 0 to N-1 reading the snapshot index; -1 when none.
    static int GetThreadIndexReading(int snapshot);
    // The number of usable slots (N clamped to 0..4).
    static int GetSlotCount();
    // Releases every slot (all four) whose reader has finished: index -1,
    // then the pointer null, so that the slot may take a new reader at once.
    // A reader started as a thread is waited for (it has passed its
    // finished flag, so the wait is short) and deleted.
    // Then gives back the chunk buffers of every slot that has not read a
    // binary body for about 2 s (ReleaseIdleBuffers).
    static void ReleaseFinishedSlots();
    // Each slot keeps the two chunk buffers of its last binary body, so that
    // the next reading of the slot (a reload, the play loop) writes memory
    // already touched. Gives back those of the slots that have not read
    // for idleMs milliseconds (0: every slot not reading now).
    static void ReleaseIdleBuffers(int64_t idleMs);
    // Bytes the kept chunk buffers of all slots hold now.
    static size_t GetKeptBufferBytes();

    // Records per chunk of a binary body of count records: 1,000,000 (or
    // the count when smaller) up to 20 million, a twentieth up to 50
    // million, a fiftieth above.
    static int64_t GetChunkRecords(int64_t count);
    // The percentages published before each chunk of such a body.
    static std::vector<int> GetChunkPercentages(int64_t count);
    // Shows the message once to the user, from the GUI thread's event loop
    // (any thread may call it; a worker never opens a box itself).
    static void PostUserMessage(const wxString& message, const wxString& caption);

    // Copies what the thread needs from the loader and the block and creates
    // the thread. False when the thread cannot be created.
    bool SetParameters(int slot, DataLoader_cls* loader, PDataBlock_cls* block,
                       const wxString& path, int count, bool hasID);

    // The whole reading (reader thread).
    ExitCode Entry() override;
    void OnExit() override {}
    bool TestDestroy() override { return wxThread::TestDestroy(); }

    // "Simple Binary" body; false when the file cannot be read.
    bool ReadBinaryBody();
    // The default layout 0 1 5 6 7 8: the chunked path of every layout, with
    // its fixed-offset split (progress by chunk; progressStep is not used).
    // Returns the number of records read (less than mPNum on a short file).
    int64_t ReadBinaryBodyDefaultFormat(std::istream& stream, int progressStep);
    // The modifiers on the working arrays (mPNum particles).
    void DoAdjusting();
    // The modifiers on every snapshot of the file, each with its own count.
    void DoAdjustingHDF5(GrammerHDF5_cls* grammar);
    // ID matching of the PELK prediction between the snapshots at positions
    // current and previous of the vectors (mPNum and mPNumPrev particles).
    void MakeListSearchingID(bool* present, bool* used, int* source, int current, int previous);
    void MakeListSearchingIDSorted(bool* present, bool* used, int* source, int current,
                                   int previous);

    // Defined in clsThreadFileReaderAscii.cpp.
    void ReadAsciiBody();
    // Defined in clsReadHDF5Data.cpp: every snapshot of the file; and the
    // PELK prediction of snapshot k of the file.
    void ReadHDF5Body();
    void InterpolatePELK(int k, ReadHDF5Data_cls* walker, GrammerHDF5_cls* grammar);

    // Points the working arrays at the snapshot at position k of the vectors.
    void SelectFileSnapshot(int k);
    // Records a reading failure: the message goes to standard output now
    // (after the console text, "Read Main Fails!!" for a body, when given)
    // and to the user once, on the GUI thread, with the file's path; the
    // file's snapshots become empty and invalid when the reading ends.
    void ReportFailure(const wxString& message, const char* console = nullptr);
    // The console text of a failed body read.
    static constexpr const char* MAIN_FAILS = "Read Main Fails!!";
    bool HasFailed() const { return mbFailed; }
    // The first failure's message, as the user is told it.
    const wxString& GetFailure() const { return mStrFailure; }

    // The preferences, set once by the central controller; null before.
    static Preference_cls* mspCPreferenceLink;

    int mVariableNumber = 0;
    int mSearchLimit = 0;
    int mThreadIndex = 0;
    wxString mFilename;
    float* mpXYZ = nullptr;
    float* mpV = nullptr;
    float* mpA = nullptr;
    float* mpJ = nullptr;
    float* mpRadius = nullptr;
    float* mpDRadius = nullptr;
    unsigned char* mpType = nullptr;
    int* mpID = nullptr;
    float* mpValue1 = nullptr;
    float* mpDValue1 = nullptr;
    std::vector<float*> mVpXYZ;
    std::vector<float*> mVpV;
    std::vector<float*> mVpA;
    std::vector<float*> mVpJ;
    std::vector<float*> mVpRadius;
    std::vector<float*> mVpDRadius;
    std::vector<unsigned char*> mVpType;
    std::vector<int*> mVpID;
    std::vector<float*> mVpValue1;
    std::vector<float*> mVpDValue1;
    bool mbID = true;
    bool mbDefaultFormat = false;
    int mPNum = 0;
    int mPNumPrev = 0;
    DataLoader_cls* mpCDataLoader = nullptr;
    PDataBlock_cls* mpCDataBlock = nullptr;
    int mDataType = 0;
    std::vector<int> mVGrammerBody;
    bool mbTranslate = false;
    bool mbScale = false;
    bool mbScaleValue1 = false;
    float mTranslate[3] = {0.0f, 0.0f, 0.0f};
    float mScale = 1.0f;
    float mScaleValue1 = 1.0f;
    float mLogarithm = 0.0f;
    int mHeaderByte = 0;
    int mHeaderLine = 0;
    // Most bytes a text body may hold (0: no limit); from the data model's
    // memory budget.
    long long mTextLimitBytes = 0;
    // The snapshot index of the block (what the slot reads).
    int mSnapIndex = 0;
    // The particle count of each snapshot of the file, in vector order.
    std::vector<int> mVPNum;

    // -- text body: clsThreadFileReaderAscii.cpp --

    // -- HDF5 body: clsReadHDF5Data.cpp --

private:
    // The general binary layout, chunk by chunk with read-ahead.
    int64_t ReadBinaryBodyGeneral(std::istream& stream, int64_t count);
    // Sets the slot's percentage (monotone, below 100 while reading).
    void SetPercentage(int64_t done, int64_t total);
    // Both ID matchings; sorted selects the forward-only search.
    void MakeSourceList(bool* present, bool* used, int* source, int current, int previous,
                        bool sorted);

    bool mbFailed = false;
    wxString mStrFailure;
};

// Reads one chunk of a binary body on its own thread, so that the reader
// splits chunk k while chunk k+1 is read. The reader never touches the
// stream while one runs, and waits for it by joining it.
class ThreadReadBuffer_cls : public wxThread {
public:
    ThreadReadBuffer_cls();
    ~ThreadReadBuffer_cls() override;

    // Stores the parameters and creates the thread; false when it cannot be
    // created (the flag is then left clear).
    bool SetParameters(std::atomic<bool>* finished, std::istream* stream, char* buffer,
                       int64_t bytes, int64_t* bytesRead);
    ExitCode Entry() override;
    void OnExit() override {}
    bool TestDestroy() override { return wxThread::TestDestroy(); }

    std::atomic<bool>* mpbFinished = nullptr;
    std::istream* mpStream = nullptr;
    char* mpBuffer = nullptr;
    int64_t mSize = 0;
    int64_t* mpBytesRead = nullptr;  // bytes actually read (short at the end)
};
