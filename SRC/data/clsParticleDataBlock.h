// clsParticleDataBlock.h -- the per-particle arrays of one snapshot.
//
// A block holds, as separate heap arrays of mPNum elements (uninitialised
// when allocated): position, velocity and the cubic coefficients A and J
// (three floats each; A and J only when mbAJ is 1), radius and its rate,
// value1 and its rate (floats), type (one byte, 0..3) and ID (int32). The
// ten array pointers travel together, always in the order position,
// velocity, A, J, radius, dradius, value1, dvalue1, type, ID
// (BasicDataPointers_cls).
//
// mPNum is -1 until the snapshot's header has been read. The memory figure
// of a block is what its arrays really hold of the machine (HugeArray_cls::
// GetHeldBytes of each array allocated).
//
// The rate arrays (A, J, dradius, dvalue1) of a block whose file cannot hold
// rates (mbRatesOnDemand: Simple files) are made when the first rate
// computation from the block starts (AllocateRates), so a snapshot that is
// only shown as read never takes their memory.
//
// The block also holds the load settings its slot's file was opened with
// (interpolation type, whether A and J are kept, the particle-number mode
// and the ID search limit) and reads the snapshot's header on the GUI
// thread before the body is read.
//
// GUI thread, except the arrays, which a reader or the rate computation
// fills while the GUI thread leaves them alone.
#pragma once

#include <vector>
#include <cstdint>

#include <wx/string.h>

class DataLoader_cls;
class DataLoaderInfo_cls;
class PDataSnap_cls;

// The ten array pointers of a block, in the fixed order.
class BasicDataPointers_cls {
public:
    BasicDataPointers_cls() = default;
    BasicDataPointers_cls(float* xyz, float* v, float* a, float* j, float* radius, float* dradius,
                          float* value1, float* dvalue1, unsigned char* type, int* id);
    // Writes the ten pointers into the out-parameters, in the same order.
    void CopyPointers(float*& xyz, float*& v, float*& a, float*& j, float*& radius,
                      float*& dradius, float*& value1, float*& dvalue1, unsigned char*& type,
                      int*& id) const;

    float* mpXYZ = nullptr;
    float* mpV = nullptr;
    float* mpA = nullptr;
    float* mpJ = nullptr;
    float* mpRadius = nullptr;
    float* mpDRadius = nullptr;
    float* mpValue1 = nullptr;
    float* mpDValue1 = nullptr;
    unsigned char* mpType = nullptr;
    int* mpID = nullptr;
};

class PDataBlock_cls {
public:
    // Interpolation types of the block.
    enum Interpolate_enm : int { INTERP_LINEAR = 0, INTERP_HERMITE = 1, INTERP_NONE = 2 };

    explicit PDataBlock_cls(PDataSnap_cls* snap);
    ~PDataBlock_cls();
    PDataBlock_cls(const PDataBlock_cls&) = delete;
    PDataBlock_cls& operator=(const PDataBlock_cls&) = delete;

    // Sets mPNum = n and, for n of 1 or more, allocates the arrays (A and J
    // only when mbAJ is 1, IDs when mbID) and the pointer bundle. Arrays
    // already allocated for the same count and the same set of arrays are
    // kept (their memory is reused, contents are overwritten by the next
    // reading); otherwise the old ones are freed first. When memory runs out
    // nothing stays allocated, mPNum becomes 0 and false is returned.
    // Progress lines go to standard output.
    bool Allocate(int n);
    // Frees the arrays and the bundle and sets mPNum to -1; nothing when
    // nothing is allocated (the count stays).
    void ReleaseData();
    // Makes the rate arrays that are missing (A and J only when mbAJ is 1)
    // and renews the bundle; contents unspecified. False, with no rate
    // arrays left, when memory runs out or nothing is allocated.
    bool AllocateRates();
    // The bytes the arrays hold (0 when nothing is allocated).
    long long GetHeldBytes() const;
    // GetHeldBytes in KB (0 while mPNum is -1).
    int GetUsedMemoryKB() const;
    // mPNum, or 0 while the header is unread.
    int GetParticleNumber() const { return mPNum < 0 ? 0 : mPNum; }
    // The block of the k-th slot stored in the same file as this block's
    // slot; null when there is none.
    PDataBlock_cls* GetPCLinkedBlock(int k) const;
    // Copies radius, type and value1 of every particle below this block's
    // count from the source (both allocated, the caller checks the counts).
    void Special_Copy(const PDataBlock_cls* source);

    // Header reading of the slot's file (GUI thread). When the header is
    // unread (mPNum -1): the slot's time becomes its index when the layout
    // has no Time item; the header is read by the load information's data
    // type; the load settings go to the block of every slot of the file.
    // True when the header could be read; a file that cannot be opened (it
    // vanished since its check) or a header cut short leaves count 0 and
    // marks the file as not valid.
    bool LoadHeader(const wxString& path);
    bool LoadHeaderBinary(const wxString& path);
    bool LoadHeaderAscii(const wxString& path);

    // What the header of a Simple file holds, as the header readers check
    // it: the file could be opened; the time (when the list has Time) and
    // the count as stored (0 without a Number); the problem that makes the
    // file unusable (translated, empty when none): a header cut short, a
    // negative count, a count more than a binary file can hold (recordBytes
    // per particle) or too large. For a text file whose count is more than
    // its body's bytes can hold, the particle lines the body holds (-1 when
    // not counted).
    struct SimpleHeader_str {
        bool mbOpened = false;
        bool mbHasTime = false;
        double mTime = 0.0;
        long long mCount = 0;
        long long mBodyLines = -1;
        long long mFileBytes = 0;
        wxString mStrProblem;
    };
    static SimpleHeader_str ReadSimpleHeader(const wxString& path, bool text,
                                             const std::vector<int>& head, long long recordBytes);
    // Why a "Simple Ascii" file cannot be opened: no text (a zero byte in
    // its header or particle lines, or a line that is refused and does not
    // read as text), a header whose time or count line does not start with
    // a number or that does not fit, a file over limitBytes (0: no limit),
    // or a particle line (of the count, cut to pnumLimit when that is not
    // 0) that does not start with a number as the body layout's first value
    // is read; the message names the line of the file. A line with fewer or
    // more values than the layout, and a file with fewer particle lines than
    // its count, are read as the reader reads them. The file is streamed,
    // never held. Empty when it can be opened (or cannot be opened at all:
    // the reader reports that).
    static wxString CheckAsciiFile(const wxString& path, const std::vector<int>& head,
                                   const std::vector<int>& body, uint32_t pnumLimit = 0, long long limitBytes = 0);
    bool LoadHeaderHDF5(const wxString& path);
    // Reads the header when it is unread, allocates every block of the file
    // and starts a reader for the file (GUI thread). False when no reader
    // was started (no idle reader slot, or the file turned out invalid; the
    // snapshots of the file are then marked loaded and empty).
    bool LoadData(const wxString& path);
    // Starts a reader in the lowest idle reader slot; false when none is
    // idle. A reader that cannot be created ends the process.
    bool StartLoadingData(const wxString& path);
    // Starts the rate computation from this block towards the next block
    // (this block itself at the end of the data); false when one is already
    // running or none can be started.
    bool InterpolateData(PDataBlock_cls* next);

    // The load settings from the load information (hdf5Order: the loader's
    // GetHDF5Order, 3 when the HDF5 layout carries A or J).
    void SetLoadSettings(const DataLoaderInfo_cls& info, int hdf5Order);

    // The data loader, set once by the central controller; null before.
    static DataLoader_cls* mspCDataLoaderLink;

    PDataSnap_cls* mpCSnap;
    BasicDataPointers_cls* mpCDataPointers = nullptr;  // owned; made by Allocate
    float* mpXYZ = nullptr;
    float* mpV = nullptr;
    float* mpA = nullptr;
    float* mpJ = nullptr;
    float* mpRadius = nullptr;
    float* mpDRadius = nullptr;
    float* mpValue1 = nullptr;
    float* mpDValue1 = nullptr;
    unsigned char* mpType = nullptr;
    int* mpID = nullptr;
    int mPNum = -1;              // -1: header not read
    bool mbAllocated = false;
    int mInterpolateType = INTERP_HERMITE;
    int mbAJ = 1;                // 1: A and J are allocated and used
    int mVariableNumber = 0;     // 0 by index, 1 by ID (window), 2 by ID (sorted)
    int mSearchLimit = 0;
    bool mbID = true;
    bool mbRatesOnDemand = false;  // rate arrays made by AllocateRates, not Allocate

private:
    void FreeArrays();
    void FreeRateArrays();
    bool NewRateArrays();
    bool MakeBundle();
    // Count 0 and the file marked as not valid, after a failed header; the
    // message (or the console text, when given) goes to standard output and,
    // once, the message to the user.
    void MarkHeaderFailed(const wxString& message, const wxString& path, const char* console = nullptr);
    // The Simple header readers: ReadSimpleHeader, then the count after the
    // particle-number limit of the load information.
    bool LoadHeaderSimple(const wxString& path, bool text);
};
