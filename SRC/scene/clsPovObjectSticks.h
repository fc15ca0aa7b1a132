// clsPovObjectSticks.h -- the stick list of a stick filter: sticks (bonds)
// between particles of the display snapshot, read from a stick file or found
// by a distance search, drawn in OpenGL and written as POV-Ray text.
//
// Stick k joins the particles mVIndexA[k] and mVIndexB[k]; its boundary code
// (bits 1, 2, 4 for the periodic base vectors 0, 1, 2) says in which
// periodic image the second particle is taken: the second end is P[B] +
// mAImageShift[code]. Its factor (1 a full stick) fades it.
//
// Stick files. A pattern names the file of each frame: one integer
// conversion (%d or %i with flags and a width of up to three digits; "%%" is a
// percent sign) takes the frame number, "bonds%04d.txt" naming
// bonds0012.txt for frame 12; a pattern with no such conversion, or with any
// other one, names the same file for every frame. A file of the extension
// ".bond" (any case) is binary: "bond" and a zero byte, four bytes not read,
// the stick count N and N pairs of particle indices, all unsigned 32-bit
// little-endian, exactly 13 + 8 N bytes. Any other file is text, one stick a
// line: index A, index B, optional code and factor, separated by blanks, in
// the C conventions; the list ends at the first empty line. A line that does
// not start with two integers is not a stick and is skipped. A file is read
// once per path: a path read before (also one that could not be read) is not
// read again until another path was loaded in between. A missing file or a
// file with no stick in it is reported once by a message box (not for the
// placeholder path "NONE"); the list is then empty.
//
// Validity: a list whose indices do not all name particles of the snapshot
// is neither drawn nor written (the POV-Ray text holds a comment and empty
// unions); it becomes valid again against a snapshot with enough particles.
//
// Pair search (CalcFromData): the candidates are the particles the drawer
// placed in its drawing order at its last draw of the first view, in that
// order; every unordered pair of candidates closer than the thresholds
// becomes a stick with the earlier candidate as A, in the order of the
// four workers' ranges (worker k takes the k-th and the (7-k)-th of eight
// slices of the candidates; each pair is tested from its earlier entry
// with the later entries in increasing order). The workers find the pairs
// through a grid of cells at least as wide as the largest joining distance,
// so the search grows linearly with the candidates at a given density; the
// result is the pairs and the order of a test of every pair. Non-finite
// positions join nothing.
//
// Threads: the pair search and the POV-Ray text run on four joinable
// workers each, which the calling thread waits for to end; the workers
// only read the inputs and write their own outputs and done flags. All other
// operations (and all GL calls) run on the GUI thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>
#include <wx/thread.h>

class ArrayAndIndex_cls;
class ColorCurve_cls;
class PeriodicBoundary_cls;
class PositionAndDirection_cls;
class SnapData_cls;

// The candidates of a pair search sorted by cubic cells of one edge length,
// the cells numbered in x-major order within the box of the candidates'
// cells, or hashed when that box holds far more cells than candidates (so
// that far outliers cost nothing), into buckets: the
// candidates of bucket u are the slots mVBucketStart[u] to
// mVBucketStart[u + 1] - 1, in increasing entry order, with their
// positions, particle indices and types copied beside them. Two candidates
// closer than the edge are in the same cell or in neighbouring cells.
class StickCellGrid_cls {
public:
    // Sorts the first n entries of the drawing order into cells of at least
    // the edge cutoff (a cutoff that is not positive and finite makes one
    // cell). Entries whose particle index is not below count, or whose
    // position is not finite, belong to no cell.
    void Build(const ArrayAndIndex_cls* order, int n, const float (*positions)[3],
               const unsigned char* types, int count, float cutoff);

    // The cell of a position.
    void CellOf(const float* x, long long* cell) const;
    // The bucket of a cell.
    size_t BucketOf(long long x, long long y, long long z) const;
    // The slot of an entry, -1 for an entry in no cell.
    int SlotOfEntry(int entry) const { return mVSlotOfEntry[static_cast<size_t>(entry)]; }

    double mInverseEdge = 0.0;
    size_t mBucketMask = 0;             // bucket count - 1 (a power of two)
    bool mbDense = false;               // cells in x-major order from mLow, not hashed
    long long mLow[3] = {0, 0, 0};
    long long mSpan[3] = {1, 1, 1};
    std::vector<int> mVSlotOfEntry;
    std::vector<int> mVBucketStart;     // per bucket its first slot; one more at the end
    std::vector<int> mVSlotEntry;       // per slot the entry
    std::vector<int> mVSlotParticle;
    std::vector<unsigned char> mVSlotType;
    std::vector<float> mVSlotXYZ;       // three per slot
};

class PovObjectSticks_cls {
public:
    PovObjectSticks_cls();
    // Frees the lists and the shared depth-sort buffer.
    ~PovObjectSticks_cls();
    PovObjectSticks_cls(const PovObjectSticks_cls&) = delete;
    PovObjectSticks_cls& operator=(const PovObjectSticks_cls&) = delete;

    // Empties the four lists.
    void ClearList();
    int GetStickCount() const { return static_cast<int>(mVIndexA.size()); }
    // mbConstantFactor := every factor is exactly 1 (true for an empty
    // list); returns it.
    bool IsConstantFactor();
    // A null snapshot: invalid (mValidCount 0). The snapshot's count equal
    // to mValidCount: unchanged. Otherwise valid when every index is below
    // the count.
    void CheckValidity(SnapData_cls* snap);
    // Keeps the boundary and fills the offset table: row c is the sum of
    // size_k V_k over the bits k of c.
    void SetPPeriodicBoundary(PeriodicBoundary_cls* boundary);

    // The pair search (see above); nothing for a null snapshot, and nothing
    // when the snapshot time and the six criteria equal those of the last
    // search. calcType 0 step (d < critA), 1 ramp (factor 1 below critA,
    // falling to 0 at critB; nothing when they are equal), 2 step between
    // (critA < d < critB); connection 1 joins only types specA and specB.
    void CalcFromData(SnapData_cls* snap, int frame, int calcType, float critA, float critB,
                      int connection, int specA, int specB);

    // The path of the pattern for the frame (see above).
    static wxString FormatPath(const wxString& pattern, int frame);
    // Loads the file of the frame unless its path equals the last one loaded.
    void ReadListFromFile(const wxString& pattern, int frame);
    // The binary reader; true when the file held a valid list.
    bool ReadListFromBinary(const wxString& path);
    // The text reader on bytes; true when they held at least one stick or
    // nothing but blanks before the end. Text whose byte-order mark names
    // an encoding it is not in is refused: false, badLine its line.
    bool ReadListFromText(const std::string& bytes, size_t* badLine = nullptr);
    // The whole file, or false (mFileSize 0) when it cannot be read.
    bool GetMemoryBufferFromFile(const wxString& path, std::string& bytes);

    // Draws a valid, non-empty list: no 2-D texture, blending and
    // GL_NORMALIZE on, then GLDrawSort.
    void GLDraw(SnapData_cls* snap, int stickType, float alpha, float radius, int lineWidth,
                int boundaryMask, const PositionAndDirection_cls& camera,
                const std::vector<ColorCurve_cls*>& curves);
    // The sticks far first: lines (stickType 0; lighting off, colour 0.7 grey
    // with alpha x factor, width lineWidth) or open 12-sided lit tubes of
    // the radius with the materials of curves 0 to 2 (ambient, diffuse,
    // specular at 0; alpha x factor; shininess 20). A stick of code c is
    // drawn when (boundaryMask & c) == c.
    void GLDrawSort(SnapData_cls* snap, int stickType, float alpha, float radius, int lineWidth,
                    int boundaryMask, const PositionAndDirection_cls& camera,
                    const std::vector<ColorCurve_cls*>& curves);

    // Appends the eight unions prefix + "STICKS0" to prefix + "STICKS7" of
    // calls of the macro prefix + "CY" (two arguments when mbConstantFactor,
    // else with the factor): union c holds the sticks of code c with their
    // second ends shifted into that image. A null snapshot or an invalid
    // list writes the comment "// PNumValidity Fails" and eight empty
    // unions.
    void GetStrPovSticksRef(wxString& out, SnapData_cls* snap, const wxString& prefix = wxString());

    std::vector<uint32_t> mVIndexA;
    std::vector<uint32_t> mVIndexB;
    std::vector<uint8_t> mVBoundaryCode;
    std::vector<float> mVFactor;
    PeriodicBoundary_cls* mpCPeriodicBoundary = nullptr;  // not owned
    float mAImageShift[8][3] = {};
    float mACrossSin[13];
    float mACrossCos[13];
    wxString mLoadedPath;
    uint64_t mFileSize = 0;
    double mCalcTime = 0.0;
    int mCalcFrame = 0;
    int mCalcType = 0;
    int mCalcConnection = 0;
    float mCalcCritA = 0.0f;
    float mCalcCritB = 0.0f;
    int mCalcSpecA = 0;
    int mCalcSpecB = 0;
    bool mbCalculated = false;  // a search has run (its inputs above)
    bool mbConstantFactor = true;
    bool mbValid = false;
    int mValidCount = -1;

    // The depth order of the last stick draw, shared by every stick list.
    static ArrayAndIndex_cls* mspIndexAndZ;

    // A message box about the path after the paint (one at a time), also
    // used for mesh files; the text goes to standard error too.
    static void ReportFile(const wxString& message, const wxString& path);

private:
    // Empties the lists for a new list.
    void StartNewList();
};

// One worker of the pair search: the entries of its two ranges, each with
// the later candidates near it.
class ThreadStickCalc_cls : public wxThread {
public:
    ThreadStickCalc_cls(std::atomic<bool>* done, std::vector<uint32_t>& outA,
                        std::vector<uint32_t>& outB, std::vector<uint8_t>& outCode,
                        std::vector<float>& outFactor);

    // Stores the ranges and criteria and creates the thread (not running);
    // a thread that cannot be created ends the process after "Can't create
    // thread". Returns 0.
    int SetParameter(const StickCellGrid_cls* grid, int start0, int end0, int start1, int end1,
                     int count, int calcType, int connection, int specA, int specB, float critA,
                     float critB, float critA2, float critB2);
    // The search on the calling thread.
    void Search();

    // The pair tests of the searched entry with a later entry (its
    // particle b, d2 their squared distance): the stick is kept (with its
    // factor) when the test holds. Step: d2 < limit2, factor 1. Step
    // between: low2 < d2 < high2, factor 1. Ramp: nothing when the two
    // thresholds are equal; factor 1 below A, (B - d) / (B - A) strictly
    // between A and B.
    void CheckStep(int entry, uint32_t b, float d2, float limit2);
    void CheckStepBetween(int entry, uint32_t b, float d2, float low2, float high2);
    void CheckRamp(int entry, uint32_t b, float d2);

protected:
    ExitCode Entry() override;

private:
    // The sticks of entry i with the later entries near it, in entry order.
    void SearchEntry(int i);
    bool TypesPass(unsigned char ta, unsigned char tb) const;

    std::atomic<bool>* mpbDone;
    const StickCellGrid_cls* mpCGrid = nullptr;
    int mStart[2] = {0, 0};
    int mEnd[2] = {0, 0};
    int mCount = 0;
    int mCalcType = 0;
    int mConnection = 0;
    int mSpecA = 0;
    int mSpecB = 0;
    float mCritA = 0.0f;
    float mCritB = 0.0f;
    float mCritA2 = 0.0f;
    float mCritB2 = 0.0f;
    std::vector<uint32_t>& mVOutA;
    std::vector<uint32_t>& mVOutB;
    std::vector<uint8_t>& mVOutCode;
    std::vector<float>& mVOutFactor;
    // The sticks of the entry being searched.
    struct Found_str {
        int mEntry;          // the later entry
        uint32_t mParticle;  // its particle
        float mFactor;
    };
    std::vector<Found_str> mVFound;
};

// One worker of the POV-Ray text: the sticks of its range with one code.
class ThreadStickString_cls : public wxThread {
public:
    // Stores the arguments and creates the thread (not running); a thread
    // that cannot be created ends the process after "Can't create thread".
    ThreadStickString_cls(std::atomic<bool>* done, std::string* buffer, int start, int end,
                          int code, const PovObjectSticks_cls* sticks, const float (*positions)[3],
                          const std::string& macro);

    // The lines on the calling thread.
    void Write();
    // Both points as "%.3f, %.3f, %.3f"; true when the two texts differ.
    static bool GetCoordString(std::string& textA, std::string& textB, const float* a,
                               const float* b);

protected:
    ExitCode Entry() override;

private:
    std::atomic<bool>* mpbDone;
    std::string* mpBuffer;
    int mStart;
    int mEnd;
    int mCode;
    const PovObjectSticks_cls* mpCSticks;
    const float (*mpPositions)[3];
    std::string mMacro;
};
