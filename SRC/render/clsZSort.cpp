// clsZSort.cpp -- depth keys and the parallel sort of drawing orders.
#include "render/clsZSort.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sched.h>

#include "app/WholeFile.h"
#include "app/clsPreference.h"
#include "data/clsHugeArray.h"
#include "filter/clsFilterBase.h"
#include "render/clsGLDrawData.h"
#include "scene/clsSceneObj.h"

SceneObj_cls* ZSort_cls::mspCSceneLink = nullptr;
double ZSort_cls::msDoubleIndex = 0.0;
Preference_cls* ZSort_cls::mspCPreferenceLink = nullptr;
std::atomic<bool> ZSort_cls::msbNoThreads{false};

namespace {

// The key's bits as an unsigned number in the floats' ascending order, -0
// and +0 as one number (a NaN sorts beyond the infinity of its sign).
inline uint32_t SortBits(float key) {
    uint32_t u;
    std::memcpy(&u, &key, sizeof u);
    if ((u & 0x7fffffffu) == 0) u = 0;
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

// The second array of the merges and of the radix passes, kept between
// sorts (GUI thread only).
HugeBuffer_cls<ArrayAndIndex_cls> GCScratch;

ArrayAndIndex_cls* Scratch(int n) {
    if (!GCScratch.Resize(static_cast<size_t>(std::max(n, 1)))) return nullptr;
    return GCScratch.Get();
}

constexpr int kRadixBits = 11;
constexpr int kBuckets = 1 << kRadixBits;
constexpr int kMaxSortThreads = 16;

// Stable sort of a[0, n) by the bits of the key below shift (an insertion
// sort for short ranges, else 11-bit digits from the lowest, skipping the
// digits all entries share), tmp[0, n) as working space; the result ends
// in a.
void RadixSortLow(ArrayAndIndex_cls* a, ArrayAndIndex_cls* tmp, int n, int shift) {
    if (n < 2 || shift <= 0) return;
    if (n <= 48) {
        const uint32_t mask = shift >= 32 ? 0xffffffffu : ((1u << shift) - 1u);
        for (int i = 1; i < n; ++i) {
            const ArrayAndIndex_cls v = a[i];
            const uint32_t k = SortBits(v.mKey) & mask;
            int j = i;
            for (; j > 0 && (SortBits(a[j - 1].mKey) & mask) > k; --j) a[j] = a[j - 1];
            a[j] = v;
        }
        return;
    }
    ArrayAndIndex_cls* src = a;
    ArrayAndIndex_cls* dst = tmp;
    uint32_t count[kBuckets];
    for (int low = 0; low < shift; low += kRadixBits) {
        const int width = std::min(kRadixBits, shift - low);
        const uint32_t mask = (1u << width) - 1u;
        const uint32_t buckets = mask + 1;
        std::memset(count, 0, sizeof(uint32_t) * buckets);
        for (int i = 0; i < n; ++i) ++count[(SortBits(src[i].mKey) >> low) & mask];
        bool trivial = false;
        uint32_t sum = 0;
        for (uint32_t d = 0; d < buckets; ++d) {
            if (count[d] == static_cast<uint32_t>(n)) trivial = true;
            const uint32_t here = count[d];
            count[d] = sum;
            sum += here;
        }
        if (trivial) continue;
        for (int i = 0; i < n; ++i) dst[count[(SortBits(src[i].mKey) >> low) & mask]++] = src[i];
        std::swap(src, dst);
    }
    if (src != a) std::memcpy(a, src, sizeof(ArrayAndIndex_cls) * static_cast<size_t>(n));
}

// Stable sort of a[0, n) by key, tmp[0, n) as working space (without it,
// a merge sort).
void RadixSort(ArrayAndIndex_cls* a, ArrayAndIndex_cls* tmp, int n) {
    if (tmp != nullptr) {
        RadixSortLow(a, tmp, n, 32);
        return;
    }
    std::stable_sort(a, a + n, [](const ArrayAndIndex_cls& x, const ArrayAndIndex_cls& y) {
        return SortBits(x.mKey) < SortBits(y.mKey);
    });
}

// How many of the |a| front entries of the merge of runs a and b come from
// a (b's entries go first on equal keys): the split of a binary search,
// which both mergers of a pair find alike, so that together they write
// every entry once even where their runs are only nearly sorted.
int FrontShare(const ArrayAndIndex_cls* in, int aFirst, int aEnd, int bFirst, int bEnd) {
    const int lenA = aEnd - aFirst, lenB = bEnd - bFirst;
    const auto key = [in](int i) { return SortBits(in[i].mKey); };
    int lo = std::max(0, lenA - lenB), hi = lenA;
    while (lo < hi) {
        const int na = lo + (hi - lo) / 2;
        const int nb = lenA - na;
        if (na > 0 && nb < lenB && !(key(aFirst + na - 1) < key(bFirst + nb)))
            hi = na - 1;
        else if (nb > 0 && na < lenA && key(aFirst + na) < key(bFirst + nb - 1))
            lo = na + 1;
        else
            return na;
    }
    return lo;
}

// Writes the entries as "position index key" lines (the debug switch's
// files); a file that cannot be opened is passed over.
void WriteLog(const char* path, const ArrayAndIndex_cls* entries, int n) {
    SaveFile_cls save(wxString::FromUTF8(path));
    if (!save.Open(nullptr)) return;
    FILE* file = save.GetFile();
    char line[96];
    for (int i = 0; i < n; ++i) {
        char* p = line + std::snprintf(line, sizeof line, "%d %d ", i, entries[i].mIndex);
        p = std::to_chars(p, line + sizeof line - 2, entries[i].mKey, std::chars_format::fixed, 6).ptr;
        *p++ = '\n';
        std::fwrite(line, 1, static_cast<size_t>(p - line), file);
    }
    save.Commit(nullptr);
}

// ---------------------------------------------------------------- the precise sort
//
// One stable radix sort of all entries on the processors the process may
// use, in the precise order of the quarter sorts and merges: the entries
// are read quarter by quarter from the last to the first (so equal keys
// keep that order), scattered by the highest 11 bits in which the keys
// differ, and each of those buckets is then sorted on its own by the
// lower bits.

int SortThreadCount(int n) {
    cpu_set_t set;
    CPU_ZERO(&set);
    int cpus = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 4;
    cpus = std::clamp(cpus, 1, kMaxSortThreads);
    return std::max(1, std::min(cpus, n / 250000));
}

// The entries of the virtual sequence q3 q2 q1 q0 from first to end, as
// ranges of the array: calls f(actualFirst, actualEnd) in order.
template <class F>
void ForVirtualRange(const int* q, long long first, long long end, F f) {
    long long v = 0;
    for (int k = 3; k >= 0; --k) {
        const long long len = q[k + 1] - q[k];
        const long long b = std::max(first, v), e = std::min(end, v + len);
        if (b < e) f(static_cast<int>(q[k] + (b - v)), static_cast<int>(q[k] + (e - v)));
        v += len;
    }
}

struct RadixShared_str {
    ArrayAndIndex_cls* entries = nullptr;
    ArrayAndIndex_cls* scratch = nullptr;
    int n = 0;
    int threads = 1;
    int q[5] = {0, 0, 0, 0, 0};
    int shift = 0;  // the bucket digit's lowest bit
    uint32_t min[kMaxSortThreads] = {};
    uint32_t max[kMaxSortThreads] = {};
    uint32_t count[kMaxSortThreads][kBuckets] = {};
    int bucketStart[kBuckets + 1] = {};
    int firstBucket[kMaxSortThreads + 1] = {};
};

long long ChunkFirst(const RadixShared_str& r, int t) { return static_cast<long long>(r.n) * t / r.threads; }

// Stage 0: the chunk's lowest and highest key bits. Stage 1: its bucket
// counts. Stage 2: its scatter into the buckets. Stage 3: the thread's
// buckets sorted by the lower bits.
class ThreadSortRadix_cls : public ThreadSortWorker_cls {
public:
    void Compute() override {
        RadixShared_str& r = *mpShared;
        const long long first = ChunkFirst(r, mThread), end = ChunkFirst(r, mThread + 1);
        switch (mStage) {
        case 0: {
            uint32_t lo = 0xffffffffu, hi = 0;
            ForVirtualRange(r.q, first, end, [&](int b, int e) {
                for (int i = b; i < e; ++i) {
                    const uint32_t k = SortBits(r.entries[i].mKey);
                    lo = std::min(lo, k);
                    hi = std::max(hi, k);
                }
            });
            r.min[mThread] = lo;
            r.max[mThread] = hi;
            break;
        }
        case 1: {
            uint32_t* c = r.count[mThread];
            std::memset(c, 0, sizeof(uint32_t) * kBuckets);
            const int shift = r.shift;
            ForVirtualRange(r.q, first, end, [&](int b, int e) {
                for (int i = b; i < e; ++i) ++c[(SortBits(r.entries[i].mKey) >> shift) & (kBuckets - 1)];
            });
            break;
        }
        case 2: {
            uint32_t* c = r.count[mThread];  // the thread's first position in each bucket
            const int shift = r.shift;
            ForVirtualRange(r.q, first, end, [&](int b, int e) {
                for (int i = b; i < e; ++i)
                    r.scratch[c[(SortBits(r.entries[i].mKey) >> shift) & (kBuckets - 1)]++] = r.entries[i];
            });
            break;
        }
        default:
            for (int d = r.firstBucket[mThread]; d < r.firstBucket[mThread + 1]; ++d) {
                const int b = r.bucketStart[d], e = r.bucketStart[d + 1];
                RadixSortLow(r.scratch + b, r.entries + b, e - b, r.shift);
                if (e > b) std::memcpy(r.entries + b, r.scratch + b, sizeof(ArrayAndIndex_cls) * static_cast<size_t>(e - b));
            }
            break;
        }
    }

    RadixShared_str* mpShared = nullptr;
    int mThread = 0;
    int mStage = 0;
};

void RunRadixStage(RadixShared_str& r, int stage) {
    std::atomic<bool> done[kMaxSortThreads];
    ThreadSortWorker_cls* workers[kMaxSortThreads];
    for (int t = 0; t < r.threads; ++t) {
        auto* w = new ThreadSortRadix_cls();
        done[t] = false;
        w->mpbDone = &done[t];
        w->mpShared = &r;
        w->mThread = t;
        w->mStage = stage;
        workers[t] = w;
    }
    ZSortRunWorkers(workers, r.threads);
}

// The precise order of entries[0, n), scratch[0, n) as working space.
void ParallelRadixSort(ArrayAndIndex_cls* entries, ArrayAndIndex_cls* scratch, int n, const int* q) {
    auto shared = std::make_unique<RadixShared_str>();
    RadixShared_str& r = *shared;
    r.entries = entries;
    r.scratch = scratch;
    r.n = n;
    r.threads = SortThreadCount(n);
    std::copy(q, q + 5, r.q);
    RunRadixStage(r, 0);
    uint32_t lo = 0xffffffffu, hi = 0;
    for (int t = 0; t < r.threads; ++t) {
        lo = std::min(lo, r.min[t]);
        hi = std::max(hi, r.max[t]);
    }
    // The bucket digit: the 11 bits below the keys' common leading bits.
    int top = 32;
    while (top > 0 && ((lo ^ hi) >> (top - 1)) == 0) --top;
    r.shift = std::max(0, top - kRadixBits);
    RunRadixStage(r, 1);
    // Bucket by bucket, thread by thread: each thread's first position.
    uint32_t sum = 0;
    for (int d = 0; d < kBuckets; ++d) {
        r.bucketStart[d] = static_cast<int>(sum);
        for (int t = 0; t < r.threads; ++t) {
            const uint32_t here = r.count[t][d];
            r.count[t][d] = sum;
            sum += here;
        }
    }
    r.bucketStart[kBuckets] = n;
    RunRadixStage(r, 2);
    // Buckets to threads in runs of about n / threads entries.
    int d = 0;
    for (int t = 0; t < r.threads; ++t) {
        r.firstBucket[t] = d;
        const long long goal = ChunkFirst(r, t + 1);
        while (d < kBuckets && (t == r.threads - 1 || r.bucketStart[d + 1] <= goal)) ++d;
    }
    r.firstBucket[r.threads] = kBuckets;
    RunRadixStage(r, 3);
}

int Part(long long k, long long n) { return static_cast<int>(k * n / 4); }

}  // namespace

// ---------------------------------------------------------------- workers

wxThread::ExitCode ThreadSortWorker_cls::Entry() {
    Compute();
    mpbDone->store(true);
    return nullptr;
}

void ZSortRunWorkers(ThreadSortWorker_cls** workers, int count) {
    const bool threads = !ZSort_cls::msbNoThreads.load();
    bool started[kMaxSortThreads] = {};
    for (int i = 0; i < count; ++i) {
        ThreadSortWorker_cls* w = workers[i];
        started[i] = threads && w->Create() == wxTHREAD_NO_ERROR && w->Run() == wxTHREAD_NO_ERROR;
        if (!started[i]) {
            w->Compute();
            w->mpbDone->store(true);
        }
    }
    for (int i = 0; i < count; ++i) {
        if (started[i]) workers[i]->Wait();
        delete workers[i];
    }
}

void ThreadSortPrepare_cls::SetParameters(std::atomic<bool>* done, ArrayAndIndex_cls* entries,
                                          int count, int step, float (*positions)[3],
                                          const float* cameraPos, const float* viewDir, int first,
                                          int end, int firstEntry, int keyMode) {
    mpbDone = done;
    mpEntries = entries;
    mCount = count;
    mStep = step;
    mpPositions = positions;
    for (int k = 0; k < 3; ++k) {
        mCameraPos[k] = cameraPos[k];
        mViewDir[k] = viewDir[k];
    }
    mFirst = first;
    mEnd = end;
    mFirstEntry = firstEntry;
    mKeyMode = keyMode;
}

void ThreadSortPrepare_cls::Compute() {
    ArrayAndIndex_cls* e = mpEntries + mFirstEntry;
    for (int p = mFirst; p < mEnd; p += mStep, ++e) {
        e->mIndex = p;
        e->mKey = ZSort_cls::Key(mpPositions[p], mCameraPos, mViewDir, mKeyMode);
        if (mEnd - p <= mStep) break;  // p + step would overflow near INT_MAX
    }
}

void ThreadSortParallel_cls::SetParameters(std::atomic<bool>* done, ArrayAndIndex_cls* entries,
                                           int first, int end, ArrayAndIndex_cls* scratch) {
    mpbDone = done;
    mpEntries = entries;
    mFirst = first;
    mEnd = end;
    mpScratch = scratch;
}

void ThreadSortParallel_cls::Compute() {
    RadixSort(mpEntries + mFirst, mpScratch ? mpScratch + mFirst : nullptr, mEnd - mFirst);
}

void ThreadSortMergeOrd_cls::SetParameters(std::atomic<bool>* done, ArrayAndIndex_cls* out,
                                           const ArrayAndIndex_cls* in, int aFirst, int aEnd,
                                           int bFirst, int bEnd, int block) {
    mpbDone = done;
    mpOut = out;
    mpIn = in;
    mAFirst = aFirst;
    mAEnd = aEnd;
    mBFirst = bFirst;
    mBEnd = bEnd;
    mBlock = block;
}

void ThreadSortMergeOrd_cls::Compute() {
    ZSort_cls::MergeFront(mpOut, mpIn, mAFirst, mAEnd, mBFirst, mBEnd, mBlock);
}

void ThreadSortMergeInv_cls::Compute() {
    ZSort_cls::MergeBack(mpOut, mpIn, mAFirst, mAEnd, mBFirst, mBEnd, mBlock);
}

// ---------------------------------------------------------------- merges

void ZSort_cls::MergeFront(ArrayAndIndex_cls* out, const ArrayAndIndex_cls* in, int aFirst,
                           int aEnd, int bFirst, int bEnd, int block) {
    const int outEnd = aEnd;
    const int lenA = aEnd - aFirst;
    int ia = aFirst, ib = bFirst, o = aFirst;
    int aStop = aEnd, bStop = bEnd;
    const auto key = [in](int i) { return SortBits(in[i].mKey); };
    if (block > 1) {
        const int takeA = FrontShare(in, aFirst, aEnd, bFirst, bEnd);
        aStop = aFirst + takeA;
        bStop = bFirst + (lenA - takeA);
        while (o + 2 * block < outEnd) {
            const int c = outEnd - (o + block);  // outputs after the next block
            const bool aHeadSmaller = ia < aStop && (ib >= bStop || key(ib) > key(ia));
            if (aHeadSmaller) {
                if (ia + 2 * block >= aStop) break;
                if (ib < bStop && key(ia + block - 1) > key(std::min(ib + c, bStop - 1))) break;
                std::memcpy(out + o, in + ia, sizeof(ArrayAndIndex_cls) * static_cast<size_t>(block));
                ia += block;
            } else {
                if (ib + block >= bStop) break;
                if (ia < aStop && key(ib + block - 1) > key(std::min(ia + c, aStop - 1))) break;
                std::memcpy(out + o, in + ib, sizeof(ArrayAndIndex_cls) * static_cast<size_t>(block));
                ib += block;
            }
            o += block;
        }
    }
    while (o < outEnd) {
        if (ib < bStop && (ia >= aStop || key(ib) <= key(ia)))
            out[o++] = in[ib++];
        else
            out[o++] = in[ia++];
    }
}

void ZSort_cls::MergeBack(ArrayAndIndex_cls* out, const ArrayAndIndex_cls* in, int aFirst, int aEnd,
                          int bFirst, int bEnd, int block) {
    // With blocks, the front merger takes the split's share of each run;
    // this one merges exactly what it leaves.
    if (block > 1) {
        const int takeA = FrontShare(in, aFirst, aEnd, bFirst, bEnd);
        bFirst += (aEnd - aFirst) - takeA;
        aFirst += takeA;
    }
    int ia = aEnd - 1, ib = bEnd - 1;
    const int outFirst = aEnd;
    for (int o = bEnd - 1; o >= outFirst; --o) {
        if (ib < bFirst || (ia >= aFirst && SortBits(in[ia].mKey) >= SortBits(in[ib].mKey)))
            out[o] = in[ia--];
        else
            out[o] = in[ib--];
    }
}

// ---------------------------------------------------------------- the sorter

void ZSort_cls::SetSceneCoordinateInfo(FilterData_cls* dataBox, double t) {
    mspCSceneLink = dataBox;
    msDoubleIndex = t;
}

int ZSort_cls::GetBlockSize() {
    if (mspCPreferenceLink == nullptr) return 1;
    switch (mspCPreferenceLink->mCSortType.mValue) {
    case 1: return 10;
    case 2: return 100;
    case 3: return 1000;
    default: return 1;
    }
}

int ZSort_cls::ZSortPrepare(ArrayAndIndex_cls* entries, int count, int step, float (*positions)[3],
                            const float* cameraPos, const float* viewDir, int keyMode) {
    if (entries == nullptr || positions == nullptr || count <= 0) return 0;
    if (step < 1) step = 1;
    float camera[3] = {cameraPos[0], cameraPos[1], cameraPos[2]};
    float dir[3] = {viewDir[0], viewDir[1], viewDir[2]};
    if (mspCSceneLink != nullptr) mspCSceneLink->CalcRelativeVector(dir, msDoubleIndex);

    std::atomic<bool> done[4];
    ThreadSortWorker_cls* workers[4];
    for (int k = 0; k < 4; ++k) {
        const int first = Part(k, count) / step * step;
        const int end = k == 3 ? count : Part(k + 1, count) / step * step;
        done[k] = false;
        auto* w = new ThreadSortPrepare_cls();
        w->SetParameters(&done[k], entries, count, step, positions, camera, dir, first, end,
                         first / step, keyMode);
        workers[k] = w;
    }
    ZSortRunWorkers(workers, 4);
    return static_cast<int>((static_cast<long long>(count) + step - 1) / step);
}

void ZSort_cls::SortSingle(ArrayAndIndex_cls* entries, int n) {
    if (entries == nullptr || n < 2) return;
    RadixSort(entries, Scratch(n), n);
}

void ZSort_cls::ZSortParallel(ArrayAndIndex_cls* entries, int n) {
    if (entries == nullptr || n < 2) return;
    ArrayAndIndex_cls* second = Scratch(n);
    int q[5];
    for (int k = 0; k <= 4; ++k) q[k] = Part(k, n);

    const bool special = GbSpecial.load();
    const int block = GetBlockSize();
    if (block == 1 && second != nullptr && !special) {
        ParallelRadixSort(entries, second, n, q);
        return;
    }

    std::atomic<bool> done[4];
    ThreadSortWorker_cls* workers[4];
    for (int k = 0; k < 4; ++k) {
        done[k] = false;
        auto* w = new ThreadSortParallel_cls();
        w->SetParameters(&done[k], entries, q[k], q[k + 1], second);
        workers[k] = w;
    }
    ZSortRunWorkers(workers, 4);
    if (special) WriteLog("logA.txt", entries, n);
    if (second == nullptr) {
        // No memory for the merges: the quarters are sorted; finish in place.
        RadixSort(entries, nullptr, n);
        if (special) GbSpecial = false;
        return;
    }

    auto pair = [&](int slot, ArrayAndIndex_cls* out, const ArrayAndIndex_cls* in, int aFirst,
                    int aEnd, int bEnd) {
        auto* front = new ThreadSortMergeOrd_cls();
        auto* back = new ThreadSortMergeInv_cls();
        done[slot] = false;
        done[slot + 1] = false;
        front->SetParameters(&done[slot], out, in, aFirst, aEnd, aEnd, bEnd, block);
        back->SetParameters(&done[slot + 1], out, in, aFirst, aEnd, aEnd, bEnd, block);
        workers[slot] = front;
        workers[slot + 1] = back;
    };
    pair(0, second, entries, q[0], q[1], q[2]);
    pair(2, second, entries, q[2], q[3], q[4]);
    ZSortRunWorkers(workers, 4);
    if (special) {
        WriteLog("logB.txt", entries, n);
        GbSpecial = false;
    }
    pair(0, entries, second, q[0], q[2], q[4]);
    ZSortRunWorkers(workers, 2);
}
