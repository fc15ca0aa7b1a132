// clsPovObjectSticks.cpp -- the stick list of a stick filter.
#include "scene/clsPovObjectSticks.h"
#include "app/WholeFile.h"

#include "app/TextCodec.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>

#include <wx/app.h>
#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/utils.h>

#include "CONFITEM/clsCNumber.h"
#include "app/JoinedThread.h"
#include "app/MsgBox.h"
#include "app/MyVector.h"
#include "app/clsSplitPath.h"
#include "data/clsPeriodicBoundary.h"
#include "data/clsSnapData.h"
#include "render/clsColorCurve.h"
#include "render/clsGLDrawBillboard.h"
#include "render/clsZSort.h"
#include "view/clsPositionAndDirection.h"

// Builds a list of sticks joining two particles, by a cell-grid distance search or from a text or
// ".bond" file, and turns it into OpenGL lines or tubes or into POV-Ray unions. The list is four
// parallel arrays (end A, end B, boundary code, factor) that must keep equal lengths. Files and
// searches fill them without checking indices against a snapshot, so CheckValidity has to run
// after a new list and before GLDraw, which reads positions unchecked. The search and the POV-Ray
// text run on four threads, each with its own output, joined in worker order so that results do
// not depend on timing.
ArrayAndIndex_cls* PovObjectSticks_cls::mspIndexAndZ = nullptr;

namespace {

// The split in CalcFromData cuts the entries into eighths, two for each worker, so its constants 7
// and 8 have to change together with this count.
constexpr int kWorkers = 4;
// Positions of a snapshot as rows of three.
const float (*Rows(const SnapData_cls* snap))[3] {
    // Nothing is copied: the rows are the snapshot's own memory and are usable only as long as
    // that array stays in place.
    return reinterpret_cast<const float (*)[3]>(snap->mpXYZ);
}

// Create only prepares the thread; Entry starts with the later Run call, so a worker's fields must
// be set before Run, not before this.
void CreateOrExit(wxThread* thread) {
    if (thread->Create() != wxTHREAD_NO_ERROR) MsgBoxExit(nullptr, "Error!", "Can't create thread");
}

// Least significant byte first, put together byte by byte so that neither the alignment of p nor
// the byte order of the machine matters. The bytes 02 01 00 00 give 258. The caller must make sure
// that four bytes can be read.
uint32_t ReadU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The sort that orders the stick midpoints of every stick list.
ZSort_cls& StickSorter() {
    // Built at the first call and kept until the program ends, so one sorter serves the drawing of
    // all stick lists.
    static ZSort_cls sorter;
    return sorter;
}

bool gReportQueued = false;  // a stick-file message waits to be shown

}  // namespace

// ---------------------------------------------------------------- cell grid

void StickCellGrid_cls::Build(const ArrayAndIndex_cls* order, int n, const float (*positions)[3],
                              const unsigned char* types, int count, float cutoff) {
    // -1 marks an entry without a slot: its particle index is out of range or its position is not
    // finite. SearchEntry and Search pass over such entries, so they never become an end of a
    // calculated stick.
    mVSlotOfEntry.assign(static_cast<size_t>(std::max(n, 0)), -1);
    mVSlotEntry.clear();
    mVSlotParticle.clear();
    mVSlotType.clear();
    mVSlotXYZ.clear();
    // A little wider than the cutoff, so that rounding never puts two
    // joinable particles two cells apart.
    const double edge = static_cast<double>(cutoff) * (1.0 + 1e-3);
    // Zero stands for an edge that is not positive or not finite. CellOf then puts every particle
    // into cell 0, and the search compares all pairs instead of failing.
    mInverseEdge = edge > 0.0 && std::isfinite(edge) ? 1.0 / edge : 0.0;

    std::vector<size_t> bucketOf(mVSlotOfEntry.size());
    size_t members = 0;
    for (int i = 0; i < n && order != nullptr && positions != nullptr; ++i) {
        const int p = order[i].mIndex;
        if (p < 0 || p >= count) continue;
        const float* x = positions[p];
        if (!std::isfinite(x[0]) || !std::isfinite(x[1]) || !std::isfinite(x[2])) continue;
        // A provisional mark that only says the entry takes part; the last loop overwrites it with
        // the real slot.
        mVSlotOfEntry[static_cast<size_t>(i)] = 0;
        ++members;
    }
    // A power of two, so that mBucketMask can replace a division, and at least twice the members,
    // which keeps buckets short. Five members give 16 buckets; none give a single one.
    size_t buckets = 1;
    while (buckets < 2 * members) buckets *= 2;
    mBucketMask = buckets - 1;
    // Cells in x-major order when the box of the members' cells fits the
    // buckets, so that neighbouring cells lie side by side; hashed otherwise.
    long long low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    bool first = true;
    for (int i = 0; i < n; ++i) {
        if (mVSlotOfEntry[static_cast<size_t>(i)] < 0) continue;
        long long c[3];
        CellOf(positions[order[i].mIndex], c);
        for (int k = 0; k < 3; ++k) {
            if (first || c[k] < low[k]) low[k] = c[k];
            if (first || c[k] > high[k]) high[k] = c[k];
        }
        first = false;
    }
    // Multiplied in double because each span can reach about 2^41, and the product of three such
    // spans would overflow 64-bit integers.
    double cells = 1.0;
    for (int k = 0; k < 3; ++k) {
        mLow[k] = low[k];
        mSpan[k] = high[k] - low[k] + 1;
        cells *= static_cast<double>(mSpan[k]);
    }
    // When the box has no more cells than there are buckets, each cell inside it gets a bucket of
    // its own and the mask in BucketOf leaves its number unchanged. A box of 4 x 2 x 2 cells fits
    // 16 buckets; one of 5 x 2 x 2 does not and is hashed.
    mbDense = members > 0 && cells <= static_cast<double>(buckets);
    mVBucketStart.assign(buckets + 1, 0);
    for (int i = 0; i < n; ++i) {
        if (mVSlotOfEntry[static_cast<size_t>(i)] < 0) continue;
        long long c[3];
        CellOf(positions[order[i].mIndex], c);
        bucketOf[static_cast<size_t>(i)] = BucketOf(c[0], c[1], c[2]);
        // Counted one place further on, so that after the running sum below element u is the first
        // slot of bucket u and element u + 1 is its end. Counts 2, 0, 3 are stored as 0, 2, 0, 3
        // and become 0, 2, 2, 5.
        ++mVBucketStart[bucketOf[static_cast<size_t>(i)] + 1];
    }
    for (size_t u = 0; u < buckets; ++u) mVBucketStart[u + 1] += mVBucketStart[u];
    // A copy of the starts that moves on as slots are handed out; mVBucketStart itself must stay
    // unchanged for the search.
    std::vector<int> fill(mVBucketStart.begin(), mVBucketStart.end() - 1);
    mVSlotEntry.resize(members);
    mVSlotParticle.resize(members);
    mVSlotType.resize(members);
    mVSlotXYZ.resize(3 * members);
    // Entries are placed in rising order, so mVSlotEntry rises within each bucket. SearchEntry's
    // binary search depends on this.
    for (int i = 0; i < n; ++i) {
        if (mVSlotOfEntry[static_cast<size_t>(i)] < 0) continue;
        const int slot = fill[bucketOf[static_cast<size_t>(i)]]++;
        const int p = order[i].mIndex;
        const size_t s = static_cast<size_t>(slot);
        mVSlotOfEntry[static_cast<size_t>(i)] = slot;
        mVSlotEntry[s] = i;
        mVSlotParticle[s] = p;
        mVSlotType[s] = types != nullptr ? types[p] : 0;
        for (int k = 0; k < 3; ++k) mVSlotXYZ[3 * s + k] = positions[p][k];
    }
}

void StickCellGrid_cls::CellOf(const float* x, long long* cell) const {
    // Far cells are held at a bound; they only share their buckets.
    constexpr double kBound = 1099511627776.0;  // 2^40
    for (int k = 0; k < 3; ++k)
        cell[k] = static_cast<long long>(
            std::max(-kBound, std::min(kBound, std::floor(x[k] * mInverseEdge))));
}

// The result is a valid bucket for any cell, in the box or not, because the mask is applied last;
// a negative dense number wraps round when it becomes unsigned. Different cells may share a
// bucket, so callers still have to test distances and must not visit one bucket twice.
size_t StickCellGrid_cls::BucketOf(long long x, long long y, long long z) const {
    if (mbDense)  // neighbours outside the box wrap onto some bucket: only tested more
        return static_cast<size_t>((x - mLow[0]) + mSpan[0] * ((y - mLow[1]) + mSpan[1] * (z - mLow[2]))) &
               mBucketMask;
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                 static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^
                 static_cast<uint64_t>(z) * 0x165667B19E3779F9ull;
    // The shifts bring high bits down, since the mask keeps only the low bits of the product.
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<size_t>(h) & mBucketMask;
}

// ---------------------------------------------------------------- stick list

PovObjectSticks_cls::PovObjectSticks_cls() {
    // Thirteen directions in steps of 30 degrees make twelve tube sides, the last direction
    // repeating the first.
    for (int i = 0; i < 13; ++i) {
        const double angle = 30.0 * i * M_PI / 180.0;
        mACrossSin[i] = static_cast<float>(-std::sin(angle));
        mACrossCos[i] = static_cast<float>(std::cos(angle));
    }
    // The computed sine of 360 degrees is not exactly zero. Copying the first direction makes the
    // last edge of a tube meet the first without a gap.
    mACrossSin[12] = mACrossSin[0];
    mACrossCos[12] = mACrossCos[0];
}

// The order array is static and shared by all lists, so the end of one list frees it for all. The
// null lets the next GLDrawSort, or another destructor, delete it again without harm.
PovObjectSticks_cls::~PovObjectSticks_cls() {
    delete[] mspIndexAndZ;
    mspIndexAndZ = nullptr;
}

void PovObjectSticks_cls::ClearList() {
    mVIndexA.clear();
    mVIndexB.clear();
    mVBoundaryCode.clear();
    mVFactor.clear();
}

void PovObjectSticks_cls::StartNewList() {
    ClearList();
    // CheckValidity skips its work when the particle count equals the one it checked last. The -1
    // makes it test the new indices even when the snapshot has not changed in size.
    mValidCount = -1;
}

bool PovObjectSticks_cls::IsConstantFactor() {
    // The result is also kept in mbConstantFactor, from which ThreadStickString_cls::Write chooses
    // between two and three macro arguments, so this has to be called after the list changes and
    // before the text is written. An empty list counts as constant.
    mbConstantFactor =
        std::all_of(mVFactor.begin(), mVFactor.end(), [](float f) { return f == 1.0f; });
    return mbConstantFactor;
}

void PovObjectSticks_cls::CheckValidity(SnapData_cls* snap) {
    if (snap == nullptr) {
        mValidCount = 0;
        mbValid = false;
        return;
    }
    // Whether the indices fit depends only on the list and the particle count, so they are not
    // scanned again on every call.
    if (snap->mPNum == mValidCount) return;
    mValidCount = snap->mPNum;
    const uint32_t count = static_cast<uint32_t>(std::max(snap->mPNum, 0));
    const auto fits = [count](uint32_t index) { return index < count; };
    mbValid = std::all_of(mVIndexA.begin(), mVIndexA.end(), fits) &&
              std::all_of(mVIndexB.begin(), mVIndexB.end(), fits);
}

// The shift for a boundary code is the sum of the box vectors whose bits are set: code 5 (bits 0
// and 2) adds vectors 0 and 2, and code 0 shifts nothing. The sums are taken now, so a later
// change of the box needs another call. Without a boundary all shifts are zero.
void PovObjectSticks_cls::SetPPeriodicBoundary(PeriodicBoundary_cls* boundary) {
    mpCPeriodicBoundary = boundary;
    for (int c = 0; c < 8; ++c)
        for (int k = 0; k < 3; ++k) {
            float sum = 0.0f;
            for (int v = 0; v < 3 && boundary != nullptr; ++v)
                if (c & (1 << v))
                    sum += boundary->mPeriodicSize.mValue[v] * boundary->mBaseVector[v].mValue[k];
            mAImageShift[c][k] = sum;
        }
}

// ---------------------------------------------------------------- pair search

void PovObjectSticks_cls::CalcFromData(SnapData_cls* snap, int frame, int calcType, float critA,
                                       float critB, int connection, int specA, int specB) {
    if (snap == nullptr) return;
    // A repeated call with the same snapshot time and the same criteria keeps the list. The frame
    // number is noted below but does not take part in the comparison.
    if (mbCalculated && snap->mTime == mCalcTime && calcType == mCalcType &&
        critA == mCalcCritA && critB == mCalcCritB && connection == mCalcConnection &&
        specA == mCalcSpecA && specB == mCalcSpecB)
        return;
    StartNewList();

    const float critA2 = critA * critA;
    const float critB2 = critB * critB;
    // The largest squared distance that can join a pair (NaN: none).
    float limit2 = std::numeric_limits<float>::quiet_NaN();
    // Must cover every distance the Check methods can accept, because it sets the cell edge and
    // pairs more than one cell apart are not looked at. Type 1 with criteria 1 and 2 accepts up to
    // 2, so the limit is 4. A limit that stays NaN fails the "> 0" test below and gives an empty
    // list.
    switch (calcType) {
    case 0: limit2 = critA2; break;
    case 1:
        if (critA != critB && !std::isnan(critA2))
            limit2 = std::isnan(critB2) ? critA2 : std::max(critA2, critB2);
        break;
    case 2:
        if (!std::isnan(critA2)) limit2 = critB2;
        break;
    default: break;
    }
    // The candidates are the particles in the order array of the billboard drawing, not the whole
    // snapshot, so particles absent from it get no sticks.
    const int n = GLDrawBillboard_cls::mspIndexAndZ != nullptr
                      ? std::max(GLDrawBillboard_cls::msDownsizedAtFBO0, 0)
                      : 0;
    if (n > 0 && limit2 > 0.0f && snap->mpXYZ != nullptr) {
        StickCellGrid_cls grid;
        grid.Build(GLDrawBillboard_cls::mspIndexAndZ, n, Rows(snap), snap->mpType, snap->mPNum,
                   std::sqrt(limit2));
        std::vector<uint32_t> outA[kWorkers], outB[kWorkers];
        std::vector<uint8_t> outCode[kWorkers];
        std::vector<float> outFactor[kWorkers];
        std::atomic<bool> done[kWorkers];
        JoinedThread workers[kWorkers];
        const long long total = n;
        // An entry is compared only with later ones, so early entries cost more than late ones.
        // Each worker therefore gets one eighth from the front and the matching one from the back:
        // with 80 entries, worker 1 takes 10 to 19 and 60 to 69.
        for (int k = 0; k < kWorkers; ++k) {
            done[k].store(false);
            auto* worker = new ThreadStickCalc_cls(&done[k], outA[k], outB[k], outCode[k], outFactor[k]);
            workers[k].Reset(worker);
            worker->SetParameter(&grid, static_cast<int>(k * total / 8),
                                     static_cast<int>((k + 1) * total / 8),
                                     static_cast<int>((7 - k) * total / 8),
                                     static_cast<int>((8 - k) * total / 8), n, calcType, connection,
                                     specA, specB, critA, critB, critA2, critB2);
        }
        // All workers are set up before the first one runs; from here on the grid is only read, so
        // they share it without a lock.
        for (JoinedThread& worker : workers)
            if (!worker.Run()) MsgBoxExit(nullptr, "Error!", "Can't create thread");
        // Every worker's thread has ended before its outputs are read.
        for (JoinedThread& worker : workers) worker.End();
        size_t sticks = 0;
        for (int k = 0; k < kWorkers; ++k) sticks += outA[k].size();
        mVIndexA.reserve(sticks);
        mVIndexB.reserve(sticks);
        mVBoundaryCode.reserve(sticks);
        mVFactor.reserve(sticks);
        // Joined by worker number, not by order of finishing, so equal input gives the same list
        // each time. The four arrays are appended in step to keep element k of each on the same
        // stick.
        for (int k = 0; k < kWorkers; ++k) {
            mVIndexA.insert(mVIndexA.end(), outA[k].begin(), outA[k].end());
            mVIndexB.insert(mVIndexB.end(), outB[k].begin(), outB[k].end());
            mVBoundaryCode.insert(mVBoundaryCode.end(), outCode[k].begin(), outCode[k].end());
            mVFactor.insert(mVFactor.end(), outFactor[k].begin(), outFactor[k].end());
        }
    }
    mbCalculated = true;
    mCalcTime = snap->mTime;
    mCalcFrame = frame;
    mCalcType = calcType;
    mCalcCritA = critA;
    mCalcCritB = critB;
    mCalcConnection = connection;
    mCalcSpecA = specA;
    mCalcSpecB = specB;
}

ThreadStickCalc_cls::ThreadStickCalc_cls(std::atomic<bool>* done, std::vector<uint32_t>& outA,
                                         std::vector<uint32_t>& outB,
                                         std::vector<uint8_t>& outCode,
                                         std::vector<float>& outFactor)
    : wxThread(wxTHREAD_JOINABLE),
      mpbDone(done),
      mVOutA(outA),
      mVOutB(outB),
      mVOutCode(outCode),
      mVOutFactor(outFactor) {}

// Takes both squares and plain values of the criteria: the squares spare a root for each tested
// pair, the plain ones serve the ramp. The thread is created at the end, so the caller has only to
// run it.
int ThreadStickCalc_cls::SetParameter(const StickCellGrid_cls* grid, int start0, int end0,
                                      int start1, int end1, int count, int calcType,
                                      int connection, int specA, int specB, float critA,
                                      float critB, float critA2, float critB2) {
    mpCGrid = grid;
    mStart[0] = start0;
    mEnd[0] = end0;
    mStart[1] = start1;
    mEnd[1] = end1;
    mCount = count;
    mCalcType = calcType;
    mConnection = connection;
    mSpecA = specA;
    mSpecB = specB;
    mCritA = critA;
    mCritB = critB;
    mCritA2 = critA2;
    mCritB2 = critB2;
    CreateOrExit(this);
    return 0;
}

wxThread::ExitCode ThreadStickCalc_cls::Entry() {
    std::atomic<bool>* done = mpbDone;
    Search();
    // Set after the last write to the outputs, with release order, so that a thread which reads
    // the flag with acquire order also sees the finished lists.
    done->store(true, std::memory_order_release);
    return nullptr;
}

void ThreadStickCalc_cls::Search() {
    if (mCalcType == 1 && mCritA == mCritB) return;
    // The entries in the order of their slots (neighbouring cells one after
    // another keep the cells in the cache); their sticks then go back into
    // the order of the entries, range 0 before range 1.
    std::vector<int> entries;
    for (int r = 0; r < 2; ++r)
        for (int i = mStart[r]; i < mEnd[r] && i < mCount; ++i)
            if (mpCGrid->SlotOfEntry(i) >= 0) entries.push_back(i);
    // This order serves only the speed of the search; the list order is restored below.
    std::sort(entries.begin(), entries.end(),
              [this](int l, int r) { return mpCGrid->SlotOfEntry(l) < mpCGrid->SlotOfEntry(r); });
    std::vector<std::pair<int, size_t>> runs;  // per searched entry: entry, its first stick
    for (int i : entries) {
        runs.emplace_back(i, mVOutA.size());
        SearchEntry(i);
    }
    // A closing mark, so that the sticks of run k always end where run k + 1 begins, for the last
    // run too. The sort below leaves the mark out because byEntry is one shorter.
    runs.emplace_back(-1, mVOutA.size());
    std::vector<size_t> byEntry(runs.size() - 1);
    for (size_t k = 0; k < byEntry.size(); ++k) byEntry[k] = k;
    // Range 0 lies wholly before range 1, so sorting by entry number alone also puts the ranges in
    // order.
    std::sort(byEntry.begin(), byEntry.end(),
              [&](size_t l, size_t r) { return runs[l].first < runs[r].first; });
    std::vector<uint32_t> a, b;
    std::vector<float> factor;
    a.reserve(mVOutA.size());
    b.reserve(mVOutA.size());
    factor.reserve(mVOutA.size());
    for (size_t k : byEntry)
        for (size_t s = runs[k].second; s < runs[k + 1].second; ++s) {
            a.push_back(mVOutA[s]);
            b.push_back(mVOutB[s]);
            factor.push_back(mVOutFactor[s]);
        }
    // The boundary codes need no reordering, as the search writes 0 for each stick.
    mVOutA.swap(a);
    mVOutB.swap(b);
    mVOutFactor.swap(factor);
}

// Types restrict the pairs only for connection 1, and then in either order: with types 1 and 2,
// both 1-2 and 2-1 pass, but not 1-1.
bool ThreadStickCalc_cls::TypesPass(unsigned char ta, unsigned char tb) const {
    if (mConnection != 1) return true;
    return (ta == mSpecA && tb == mSpecB) || (ta == mSpecB && tb == mSpecA);
}

void ThreadStickCalc_cls::CheckStep(int entry, uint32_t b, float d2, float limit2) {
    if (d2 < limit2) mVFound.push_back({entry, b, 1.0f});
}

void ThreadStickCalc_cls::CheckStepBetween(int entry, uint32_t b, float d2, float low2, float high2) {
    if (low2 < d2 && d2 < high2) mVFound.push_back({entry, b, 1.0f});
}

// Full strength below the first criterion, then falling linearly to 0 at the second. With criteria
// 1 and 2, a distance of 1.5 gives (2 - 1.5) / (2 - 1) = 0.5. The root is taken only for pairs on
// the slope. Equal criteria would divide by zero and give no sticks.
void ThreadStickCalc_cls::CheckRamp(int entry, uint32_t b, float d2) {
    if (mCritA == mCritB) return;
    if (d2 < mCritA2)
        mVFound.push_back({entry, b, 1.0f});
    else if (mCritA2 < d2 && d2 < mCritB2)
        mVFound.push_back({entry, b, (mCritB - std::sqrt(d2)) / (mCritB - mCritA)});
}

// Looks through the cell of entry i and its neighbours, which is enough because a cell is slightly
// wider than the longest stick. Only later entries are tested, so each pair is found once, from
// its earlier end, which becomes end A.
void ThreadStickCalc_cls::SearchEntry(int i) {
    const StickCellGrid_cls& g = *mpCGrid;
    const int own = g.SlotOfEntry(i);
    if (own < 0) return;
    const size_t self = static_cast<size_t>(own);
    const float* pa = &g.mVSlotXYZ[3 * self];
    const unsigned char ta = g.mVSlotType[self];
    long long cell[3];
    g.CellOf(pa, cell);
    // The buckets of the 27 cells around, each once.
    size_t buckets[27];
    int count = 0;
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                buckets[count++] = g.BucketOf(cell[0] + dx, cell[1] + dy, cell[2] + dz);
    // Hashing or wrapping can send several of the 27 cells to one bucket. Visiting it twice would
    // add the same sticks twice.
    std::sort(buckets, buckets + count);
    count = static_cast<int>(std::unique(buckets, buckets + count) - buckets);

    // The later entries of those buckets, then in entry order.
    const int* entries = g.mVSlotEntry.data();
    mVFound.clear();
    for (int u = 0; u < count; ++u) {
        const int* end = entries + g.mVBucketStart[buckets[u] + 1];
        // Skips the entries up to and including i, which leaves out the particle itself and the
        // pairs already found from the other end.
        for (const int* s = std::upper_bound(entries + g.mVBucketStart[buckets[u]], end, i); s < end; ++s) {
            const size_t slot = static_cast<size_t>(s - entries);
            if (!TypesPass(ta, g.mVSlotType[slot])) continue;
            const float* pb = &g.mVSlotXYZ[3 * slot];
            const float ex = pa[0] - pb[0], ey = pa[1] - pb[1], ez = pa[2] - pb[2];
            const float d2 = ex * ex + ey * ey + ez * ez;
            const uint32_t b = static_cast<uint32_t>(g.mVSlotParticle[slot]);
            switch (mCalcType) {
            case 0: CheckStep(*s, b, d2, mCritA2); break;
            case 1: CheckRamp(*s, b, d2); break;
            case 2: CheckStepBetween(*s, b, d2, mCritA2, mCritB2); break;
            default: break;
            }
        }
    }
    if (mVFound.empty()) return;
    // The buckets were visited by number, so the finds are put back into entry order; the stick
    // order then does not depend on how cells map to buckets.
    std::sort(mVFound.begin(), mVFound.end(),
              [](const Found_str& l, const Found_str& r) { return l.mEntry < r.mEntry; });
    const uint32_t a = static_cast<uint32_t>(g.mVSlotParticle[self]);
    for (const Found_str& f : mVFound) {
        mVOutA.push_back(a);
        mVOutB.push_back(f.mParticle);
        mVOutCode.push_back(0);
        mVOutFactor.push_back(f.mFactor);
    }
}

// ---------------------------------------------------------------- stick files

wxString PovObjectSticks_cls::FormatPath(const wxString& pattern, int frame) {
    // The one integer conversion: '%', flags, up to three width digits, 'd'
    // or 'i'. Anything else after a '%' but a second '%' leaves the pattern
    // as it is.
    wxString head, tail, conversion;
    bool found = false;
    wxString* part = &head;
    for (size_t i = 0; i < pattern.length(); ++i) {
        const wxUniChar c = pattern[i];
        if (c != '%') {
            *part += c;
            continue;
        }
        if (i + 1 < pattern.length() && pattern[i + 1] == '%') {
            *part += '%';
            ++i;
            continue;
        }
        if (found) return pattern;
        size_t j = i + 1;
        wxString spec = "%";
        while (j < pattern.length() && wxString("-+ 0#").Find(pattern[j]) != wxNOT_FOUND) spec += pattern[j++];
        int digits = 0;
        // Reads up to four digits so that a width of more than three can be noticed and refused
        // below.
        while (j < pattern.length() && pattern[j] >= '0' && pattern[j] <= '9' && digits < 4) {
            spec += pattern[j++];
            ++digits;
        }
        if (digits > 3 || j >= pattern.length() || (pattern[j] != 'd' && pattern[j] != 'i')) return pattern;
        conversion = spec + "d";
        found = true;
        part = &tail;
        i = j;
    }
    if (!found) return pattern;
    return head + CNumber_cls::FormatInt(conversion.utf8_str().data(), frame) + tail;
}

// Each message goes to standard error, but only one box can be waiting; messages that come
// meanwhile are not shown in a box. CallAfter puts the box off until the event loop runs again, so
// that it does not open in the middle of a paint.
void PovObjectSticks_cls::ReportFile(const wxString& message, const wxString& path) {
    const wxString text = message + "\n" + path;
    std::fprintf(stderr, "%s\n", static_cast<const char*>(text.utf8_str()));
    if (wxTheApp == nullptr || gReportQueued) return;
    gReportQueued = true;
    wxTheApp->CallAfter([text] {
        MsgBox(nullptr, text, _("Warning"));
        gReportQueued = false;
    });
}

// On failure bytes is empty and mFileSize is 0, also after a short read. An empty file is a
// success with no bytes.
bool PovObjectSticks_cls::GetMemoryBufferFromFile(const wxString& path, std::string& bytes) {
    bytes.clear();
    mFileSize = 0;
    wxLogNull quiet;  // a file that cannot be read is reported by the caller
    wxFile file;
    if (!CheckRegularFile(path) || !file.Open(path, wxFile::read)) return false;
    const wxFileOffset length = file.Length();
    if (length < 0) return false;
    try {
        bytes.resize(static_cast<size_t>(length));
    } catch (const std::exception&) {  // more than the memory holds
        bytes.clear();
        return false;
    }
    if (length > 0 && file.Read(&bytes[0], bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        bytes.clear();
        return false;
    }
    mFileSize = static_cast<uint64_t>(length);
    return true;
}

void PovObjectSticks_cls::ReadListFromFile(const wxString& pattern, int frame) {
    const wxString path = FormatPath(pattern, frame);
    // The comparison is on the finished path, so a pattern with a frame number reads a new file
    // for each frame, and one without reads its file once.
    if (path == mLoadedPath) return;
    StartNewList();
    // The path is remembered whatever the file holds: a bad file is
    // reported once, not at every paint.
    mLoadedPath = path;
    const wxString extension = SplitPath_cls(path).mStrExt;
    if (extension.CmpNoCase(".bond") == 0) {
        ReadListFromBinary(path);
        return;
    }
    std::string bytes;
    if (!GetMemoryBufferFromFile(path, bytes)) {
        // The path "NONE" gives an empty list without a message.
        if (path != "NONE") ReportFile(_("The stick file cannot be read:"), path);
        return;
    }
    size_t badLine = 0;
    if (!ReadListFromText(bytes, &badLine))
        ReportFile(badLine != 0 ? wxString::Format(_("The stick file holds a character that is not text (line %zu):"),
                                                   badLine)
                                : _("The stick file holds no sticks:"),
                   path);
}

bool PovObjectSticks_cls::ReadListFromBinary(const wxString& path) {
    StartNewList();
    std::string bytes;
    if (!GetMemoryBufferFromFile(path, bytes)) {
        ReportFile(_("The stick file cannot be read:"), path);
        return false;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const uint64_t size = bytes.size();
    // The count is at byte 9 and the index pairs start at byte 13, 8 bytes each, so 3 sticks need
    // exactly 13 + 24 = 37 bytes. The length test comes first because it guards both the read of
    // the count and the unsigned subtraction. The product is formed in 64 bits, where no 32-bit
    // count can overflow it.
    if (size < 13 || std::memcmp(data, "bond\0", 5) != 0 ||
        size - 13 != 8 * static_cast<uint64_t>(ReadU32(data + 9))) {
        ReportFile(_("The stick file is not a valid \".bond\" file:"), path);
        return false;
    }
    const size_t count = ReadU32(data + 9);
    try {
        mVIndexA.resize(count);
        mVIndexB.resize(count);
        mVBoundaryCode.assign(count, 0);
        mVFactor.assign(count, 1.0f);
    } catch (const std::exception&) {
        StartNewList();
        ReportFile(_("The stick file cannot be read:"), path);
        return false;
    }
    // The pairs are taken as they are; whether they name existing particles is left to
    // CheckValidity.
    for (size_t k = 0; k < count; ++k) {
        mVIndexA[k] = ReadU32(data + 13 + 8 * k);
        mVIndexB[k] = ReadU32(data + 17 + 8 * k);
    }
    return true;
}

bool PovObjectSticks_cls::ReadListFromText(const std::string& bytes, size_t* badLine) {
    StartNewList();
    if (badLine != nullptr) *badLine = 0;
    // A byte-order mark selects the encoding; without one the text is UTF-8.
    std::string text;
    const bool utf8Mark = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    const bool otherMark = bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0 ||
                           bytes.compare(0, 4, std::string("\0\0\xFE\xFF", 4)) == 0;
    if (otherMark) {
        // Decoded without the toolkit, whose conversion asserts on code
        // points that are not Unicode: such a list is refused.
        size_t line = 0;
        if (!TextCodec::DecodeToUtf8(bytes, text, &line)) {
            // At least 1, because the caller takes 0 to mean that no bad character was found.
            if (badLine != nullptr) *badLine = std::max<size_t>(line, 1);
            return false;
        }
    }
    const std::string& source = otherMark ? text : bytes;
    const size_t at0 = utf8Mark ? 3 : 0;
    size_t at = otherMark ? 0 : at0;
    bool blanksOnly = true;
    while (at < source.size()) {
        size_t end = source.find('\n', at);
        if (end == std::string::npos) end = source.size();
        std::string line = source.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // An empty line ends the list, and whatever follows is ignored. A line of blanks does not:
        // it is skipped below for want of two numbers.
        if (line.empty()) break;
        if (line.find_first_not_of(" \t\v\f") != std::string::npos) blanksOnly = false;
        // Index A, index B, then code and factor while they can be read.
        const char* p = line.c_str();
        const char* next = p;
        long long values[3] = {0, 0, 0};
        int read = 0;
        for (; read < 3; ++read) {
            values[read] = CNumber_cls::ParseLong(p, &next);
            if (next == p) break;
            p = next;
        }
        // Two indices are the least a stick needs. "5 7" gives code 0 and factor 1; "5 7 3 0.5"
        // gives code 3 and factor 0.5; a line with one number is skipped.
        if (read < 2) continue;
        float factor = 1.0f;
        if (read == 3) {
            // A factor that is not a finite number counts as missing.
            const float f = static_cast<float>(CNumber_cls::ParseDouble(p, &next));
            if (next != p && std::isfinite(f)) factor = f;
        }
        // A negative index turns into a number of at least 2^31, more than any particle count, so
        // CheckValidity rejects the list: -1 becomes 4294967295.
        mVIndexA.push_back(static_cast<uint32_t>(CNumber_cls::ClampToInt32(values[0])));
        mVIndexB.push_back(static_cast<uint32_t>(CNumber_cls::ClampToInt32(values[1])));
        mVBoundaryCode.push_back(static_cast<uint8_t>(values[2] & 0xFF));
        mVFactor.push_back(factor);
    }
    // A text with nothing but blanks before its end or first empty line is a valid empty list; a
    // text with other content but no stick is a fault.
    return !mVIndexA.empty() || blanksOnly;
}

// ---------------------------------------------------------------- drawing

void PovObjectSticks_cls::GLDraw(SnapData_cls* snap, int stickType, float alpha, float radius,
                                 int lineWidth, int boundaryMask,
                                 const PositionAndDirection_cls& camera,
                                 const std::vector<ColorCurve_cls*>& curves) {
    // mbValid is the outcome of the last CheckValidity call and is not renewed here. The caller
    // must have checked this list against this snapshot, since the indices are used without a
    // further test.
    if (!mbValid || mVIndexA.empty() || snap == nullptr || snap->mpXYZ == nullptr) return;
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glEnable(GL_NORMALIZE);
    GLDrawSort(snap, stickType, alpha, radius, lineWidth, boundaryMask, camera, curves);
}

void PovObjectSticks_cls::GLDrawSort(SnapData_cls* snap, int stickType, float alpha, float radius,
                                     int lineWidth, int boundaryMask,
                                     const PositionAndDirection_cls& camera,
                                     const std::vector<ColorCurve_cls*>& curves) {
    const int n = GetStickCount();
    const float (*P)[3] = Rows(snap);
    // The array is replaced at every draw, so it holds the order of the list drawn last and
    // pointers to it from before go stale.
    delete[] mspIndexAndZ;
    mspIndexAndZ = new ArrayAndIndex_cls[static_cast<size_t>(n) + 1];
    std::vector<float> middle(3 * static_cast<size_t>(n));
    // Sticks are ordered by the midpoint of the unshifted ends; the image shift of a boundary code
    // does not enter.
    for (int k = 0; k < n; ++k)
        for (int c = 0; c < 3; ++c)
            middle[3 * static_cast<size_t>(k) + c] = (P[mVIndexA[k]][c] + P[mVIndexB[k]][c]) / 2.0f;
    const float eye[3] = {static_cast<float>(camera.mCPosition.mAPos[0]),
                          static_cast<float>(camera.mCPosition.mAPos[1]),
                          static_cast<float>(camera.mCPosition.mAPos[2])};
    const float front[3] = {static_cast<float>(camera.mCDirection.mAFront[0]),
                            static_cast<float>(camera.mCDirection.mAFront[1]),
                            static_cast<float>(camera.mCDirection.mAFront[2])};
    ZSort_cls& sorter = StickSorter();
    sorter.ZSortPrepare(mspIndexAndZ, n, 1, reinterpret_cast<float (*)[3]>(middle.data()), eye,
                        front, 0);
    if (n > ZSort_cls::PARALLEL_ABOVE)
        sorter.ZSortParallel(mspIndexAndZ, n);
    else
        ZSort_cls::SortSingle(mspIndexAndZ, n);

    // The second end of stick k, false when its code is not drawn.
    const auto secondEnd = [&](int k, float* b) {
        const int code = mVBoundaryCode[static_cast<size_t>(k)];
        // Every bit of the code must be in the mask: mask 3 draws codes 0 to 3 but not 4 or 5.
        // Code 0 passes with any mask.
        if ((boundaryMask & code) != code) return false;
        for (int c = 0; c < 3; ++c) b[c] = P[mVIndexB[k]][c] + (code != 0 ? mAImageShift[code][c] : 0.0f);
        return true;
    };

    if (stickType == 0) {
        glDisable(GL_LIGHTING);
        GLfloat width = 1.0f;
        glGetFloatv(GL_LINE_WIDTH, &width);
        glLineWidth(static_cast<GLfloat>(lineWidth));
        glBegin(GL_LINES);
        for (int r = 0; r < n; ++r) {
            const int k = mspIndexAndZ[r].mIndex;
            float b[3];
            if (!secondEnd(k, b)) continue;
            glColor4f(0.7f, 0.7f, 0.7f, alpha * mVFactor[static_cast<size_t>(k)]);
            glVertex3fv(P[mVIndexA[k]]);
            glVertex3fv(b);
        }
        glEnd();
        glLineWidth(width);
        return;
    }

    // Ambient, diffuse and specular colour come from the first three curves, each at its value for
    // 0; a curve that is absent leaves black. Their alpha is not used, as factor times alpha
    // replaces it.
    float colour[3][4] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    for (int i = 0; i < 3 && i < static_cast<int>(curves.size()); ++i)
        if (curves[i] != nullptr) curves[i]->GetColor4fNormal(colour[i], 0.0f);
    const GLenum kinds[3] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR};
    float previous = -1.0f;
    for (int r = 0; r < n; ++r) {
        const int k = mspIndexAndZ[r].mIndex;
        float bf[3];
        if (!secondEnd(k, bf)) continue;
        const float factor = mVFactor[static_cast<size_t>(k)];
        const float* af = P[mVIndexA[k]];
        double a[3], axis[3];
        for (int c = 0; c < 3; ++c) {
            a[c] = af[c];
            axis[c] = static_cast<double>(bf[c]) - af[c];
        }
        // Written as a negated comparison so that a NaN length is skipped as well, before the axis
        // is divided by it.
        if (!(MyVector::GetNorm(axis) > 0.0)) continue;  // no length, no tube
        // Sticks with equal factors in a row share one material, which saves the GL calls.
        if (factor != previous) {
            for (int i = 0; i < 3; ++i) {
                GLfloat m[4] = {colour[i][0], colour[i][1], colour[i][2], factor * alpha};
                glMaterialfv(GL_FRONT_AND_BACK, kinds[i], m);
            }
            glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);
            previous = factor;
        }
        MyVector::Normalize(axis, 1.0);
        // The first side vector: z without its part along the axis; x for a
        // stick along z.
        double u[3] = {0, 0, 1};
        // For the axis (0, 0, 1) the first pass leaves nothing of z, so u becomes x, and the
        // second pass clears x of its part along the axis. Other directions leave the loop in the
        // first pass.
        for (int pass = 0; pass < 2; ++pass) {
            const double along = MyVector::GetScalarProduct(u, axis);
            for (int c = 0; c < 3; ++c) u[c] -= along * axis[c];
            if (std::fabs(u[0]) > 1e-12 || std::fabs(u[1]) > 1e-12 || std::fabs(u[2]) > 1e-12) break;
            u[0] = 1.0;
            u[1] = u[2] = 0.0;
        }
        MyVector::Normalize(u, 1.0);
        double v[3];
        MyVector::GetCrossedVector(axis, u, v);
        // Each direction gives one vertex at either end, and each neighbouring pair of directions
        // one side. u and v are perpendicular unit vectors, so the normal has length 1 and radius
        // times it reaches the surface. The ends of the tube stay open.
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i < 13; ++i) {
            double normal[3];
            for (int c = 0; c < 3; ++c) normal[c] = mACrossCos[i] * u[c] + mACrossSin[i] * v[c];
            glNormal3dv(normal);
            glVertex3d(a[0] + radius * normal[0], a[1] + radius * normal[1], a[2] + radius * normal[2]);
            glVertex3d(bf[0] + radius * normal[0], bf[1] + radius * normal[1], bf[2] + radius * normal[2]);
        }
        glEnd();
    }
}

// ---------------------------------------------------------------- POV-Ray text

void PovObjectSticks_cls::GetStrPovSticksRef(wxString& out, SnapData_cls* snap, const wxString& prefix) {
    // Done here as well, so that the workers below index the positions only with a list that fits
    // this snapshot.
    CheckValidity(snap);
    const int n = GetStickCount();
    const bool valid = snap != nullptr && mbValid && snap->mpXYZ != nullptr;
    // An invalid list still declares its (empty) unions, so that a scene
    // that places them parses.
    if (!valid) out += "// PNumValidity Fails\n";
    const std::string macro = std::string(prefix.utf8_str().data()) + "CY";
    // One union for each boundary code, so that a scene can place the sticks of each code
    // separately. With prefix "P_", code 3 is declared as P_STICKS3, and its sticks call the macro
    // P_CY, which the scene must define before this text.
    for (int code = 0; code < 8; ++code) {
        out += "#declare " + prefix + "STICKS" + CNumber_cls::Printf("%d", code) + "=\nunion{\n";
        if (valid && n > 0) {
            std::string buffer[kWorkers];
            std::atomic<bool> done[kWorkers];
            JoinedThread workers[kWorkers];
            // Contiguous parts in list order; ten sticks are cut at 0, 2, 5, 7 and 10. The product
            // is formed in 64 bits so that a long list does not overflow it.
            for (int k = 0; k < kWorkers; ++k) {
                done[k].store(false);
                workers[k].Reset(new ThreadStickString_cls(
                    &done[k], &buffer[k], static_cast<int>(static_cast<long long>(k) * n / kWorkers),
                    static_cast<int>(static_cast<long long>(k + 1) * n / kWorkers), code, this,
                    Rows(snap), macro));
            }
            for (JoinedThread& worker : workers)
                if (!worker.Run()) MsgBoxExit(nullptr, "Error!", "Can't create thread");
            for (JoinedThread& worker : workers) worker.End();
            // Read only after all threads have ended, and in worker order, so the text follows the
            // order of the list.
            for (const std::string& text : buffer) out += wxString::FromUTF8(text.data(), text.size());
        }
        out += "};\n";
    }
}

// Holds pointers to the flag, buffer, list and positions, which must all outlive the thread;
// GetStrPovSticksRef ends its workers before its buffers go out of scope.
ThreadStickString_cls::ThreadStickString_cls(std::atomic<bool>* done, std::string* buffer, int start,
                                             int end, int code, const PovObjectSticks_cls* sticks,
                                             const float (*positions)[3], const std::string& macro)
    : wxThread(wxTHREAD_JOINABLE),
      mpbDone(done),
      mpBuffer(buffer),
      mStart(start),
      mEnd(end),
      mCode(code),
      mpCSticks(sticks),
      mpPositions(positions),
      mMacro(macro) {
    CreateOrExit(this);
}

wxThread::ExitCode ThreadStickString_cls::Entry() {
    std::atomic<bool>* done = mpbDone;
    Write();
    done->store(true, std::memory_order_release);
    return nullptr;
}

// False when both ends print alike with three decimals, as 1.0001 and 1.0004 both give 1.000.
// POV-Ray would get a cylinder without length, which it refuses, so Write drops the stick.
bool ThreadStickString_cls::GetCoordString(std::string& textA, std::string& textB, const float* a,
                                           const float* b) {
    textA = CNumber_cls::PrintfStd("%.3f, %.3f, %.3f", a[0], a[1], a[2]);
    textB = CNumber_cls::PrintfStd("%.3f, %.3f, %.3f", b[0], b[1], b[2]);
    return textA != textB;
}

void ThreadStickString_cls::Write() {
    const PovObjectSticks_cls& s = *mpCSticks;
    const float* shift = s.mAImageShift[mCode];
    std::string textA, textB;
    for (int k = mStart; k < mEnd; ++k) {
        // Each worker passes over its whole part for each code and writes only the matching
        // sticks.
        if (s.mVBoundaryCode[static_cast<size_t>(k)] != mCode) continue;
        const float* a = mpPositions[s.mVIndexA[k]];
        const float* pb = mpPositions[s.mVIndexB[k]];
        const float b[3] = {pb[0] + shift[0], pb[1] + shift[1], pb[2] + shift[2]};
        // Ends that are no numbers would not parse.
        if (!std::isfinite(a[0] + a[1] + a[2] + b[0] + b[1] + b[2])) continue;
        if (!GetCoordString(textA, textB, a, b)) continue;
        *mpBuffer += mMacro;
        *mpBuffer += "(<";
        *mpBuffer += textA;
        *mpBuffer += ">,<";
        *mpBuffer += textB;
        // The factor is written only when some stick differs from 1, so the scene's macro must
        // take two arguments in one case and three in the other.
        if (s.mbConstantFactor) {
            *mpBuffer += ">)\n";
        } else {
            *mpBuffer += ">,";
            *mpBuffer += CNumber_cls::PrintfStd("%.3f", static_cast<double>(s.mVFactor[static_cast<size_t>(k)]));
            *mpBuffer += ")\n";
        }
    }
}
