// clsThreadBooleanCheck.cpp -- the particle weighting's stages and workers.
#include "filter/clsThreadBooleanCheck.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <wx/utils.h>

#include "app/JoinedThread.h"
#include "render/clsZSort.h"

std::atomic<bool> ThreadBooleanCheckBase_cls::msbNoThreads{false};

namespace {

// The items are weighed in blocks: their indices and coordinates are
// gathered once into columns, then each stage runs over the whole block in
// a loop made for its kind, turn and operator, with no branch that depends
// on the particle (whether a particle is inside is as good as random to the
// processor), which the compiler turns into vector code; the block stays in
// the cache.
constexpr int kBlock = 256;

struct Block_str {
    int index[kBlock];
    float x[kBlock];
    float y[kBlock];
    float z[kBlock];
    float w[kBlock];
};

enum RegionKind_enm { HARD_BOX, SOFT_BOX, SPHERE };

// The weight w after a value v: intersect, difference or add; a hard add
// (v 0 or 1) sets 1 inside and keeps the weight outside.
template <int Op, bool Hard>
inline float Combine(float w, float v) {
    if (Op == 0) return w * v;
    if (Op == 1) return w * (1.0f - v);
    if (Hard) return v + (1.0f - v) * w;
    return std::min(w + v, 1.0f);
}

// The soft border's value along one axis of the offset's size x: 1 up to
// h, the ramp across the border, 0 from h (1 + b) on (also for a position
// that is not a number). Without a border width (a negative border or
// size) 1 up to h and 0 beyond.
struct SoftAxis_str {
    float h, width, limit;
    bool ramp;
    explicit SoftAxis_str(const BooleanStage_str& s, int a)
        : h(s.mHalf[a]), width(s.mHalf[a] * s.mBorder), limit(s.mHalf[a] * (1.0f + s.mBorder)),
          ramp(width > 0.0f) {}
    float Value(float d) const {
        const float x = std::fabs(d);
        const float r = std::min(1.0f, std::max(0.0f, 1.0f - (x - h) / width)) * (x < limit ? 1.0f : 0.0f);
        const float hard = x <= h ? 1.0f : 0.0f;
        return ramp ? r : hard;
    }
};

template <int Kind, bool Turned, int Op>
void RegionBlock(const BooleanStage_str& s, const float* __restrict px, const float* __restrict py,
                 const float* __restrict pz, int count, float* __restrict w) {
    const float cx = s.mCenter[0], cy = s.mCenter[1], cz = s.mCenter[2];
    float t[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) t[r][c] = s.mTurn[r][c];
    // The sphere's squared sizes, the box's half sizes and border ramps.
    const float sx = s.mSize[0] * s.mSize[0], sy = s.mSize[1] * s.mSize[1], sz = s.mSize[2] * s.mSize[2];
    const float hx = s.mHalf[0], hy = s.mHalf[1], hz = s.mHalf[2];
    const SoftAxis_str ax(s, 0), ay(s, 1), az(s, 2);
    for (int i = 0; i < count; ++i) {
        float dx = px[i] - cx, dy = py[i] - cy, dz = pz[i] - cz;
        if (Turned) {
            const float x = dx, y = dy, z = dz;
            dx = t[0][0] * x + t[0][1] * y + t[0][2] * z;
            dy = t[1][0] * x + t[1][1] * y + t[1][2] * z;
            dz = t[2][0] * x + t[2][1] * y + t[2][2] * z;
        }
        float v;
        if (Kind == SPHERE) {
            const float q = dx * dx / sx + dy * dy / sy + dz * dz / sz;
            v = q < 0.25f ? 1.0f : 0.0f;
        } else if (Kind == SOFT_BOX) {
            v = 1.0f;
            v *= ax.Value(dx);
            v *= ay.Value(dy);
            v *= az.Value(dz);
        } else {
            const bool inside = (-hx < dx) & (dx < hx) & (-hy < dy) & (dy < hy) & (-hz < dz) & (dz < hz);
            v = inside ? 1.0f : 0.0f;
        }
        w[i] = Combine<Op, Kind != SOFT_BOX>(w[i], v);
    }
}

template <int Kind, bool Turned>
void RegionBlockOp(const BooleanStage_str& s, const float* x, const float* y, const float* z, int count,
                   float* w) {
    switch (s.mOperator) {
    case 0: RegionBlock<Kind, Turned, 0>(s, x, y, z, count, w); break;
    case 1: RegionBlock<Kind, Turned, 1>(s, x, y, z, count, w); break;
    case 2: RegionBlock<Kind, Turned, 2>(s, x, y, z, count, w); break;
    default: break;
    }
}

template <int Kind>
void RegionBlockTurn(const BooleanStage_str& s, const float* x, const float* y, const float* z, int count,
                     float* w) {
    if (s.mbTurned)
        RegionBlockOp<Kind, true>(s, x, y, z, count, w);
    else
        RegionBlockOp<Kind, false>(s, x, y, z, count, w);
}

template <int Op>
void ListBlock(const BooleanStage_str& s, const int* index, int count, float* w) {
    for (int i = 0; i < count; ++i) {
        const int j = index[i];
        const int number = (s.mpIDs != nullptr && j < s.mIDCount) ? s.mpIDs[j] : j;
        w[i] = Combine<Op, true>(w[i], s.IsListed(number) ? 1.0f : 0.0f);
    }
}

bool UsesPositions(const std::vector<BooleanStage_str>& stages) {
    for (const BooleanStage_str& stage : stages)
        if (stage.mKind != BooleanStage_str::STAGE_LIST) return true;
    return false;
}

// Gathers the indices (and coordinates) of count items into the block and
// runs the stages over the weights the block holds.
void WeighBlock(const ArrayAndIndex_cls* items, float (*positions)[3], bool usesPositions,
                const std::vector<BooleanStage_str>& stages, int count, Block_str& b) {
    // One scalar loop: the compiler's vector form of the strided index
    // loads alone is slower.
    if (usesPositions) {
        for (int i = 0; i < count; ++i) {
            const int j = items[i].mIndex;
            const float* p = positions[j];
            b.index[i] = j;
            b.x[i] = p[0];
            b.y[i] = p[1];
            b.z[i] = p[2];
        }
    } else {
        for (int i = 0; i < count; ++i) b.index[i] = items[i].mIndex;
    }
    for (const BooleanStage_str& stage : stages) stage.ApplyBlock(b.index, b.x, b.y, b.z, count, b.w);
}

// Copies count items to their place, which may overlap them from below
// (to <= from). The output is not read again during the weighting, so
// whole 16-byte units bypass the cache and do not fetch the lines they
// fill; each unit is read before any store can reach it.
void MoveItems(ArrayAndIndex_cls* to, const ArrayAndIndex_cls* from, int count) {
    size_t bytes = sizeof(ArrayAndIndex_cls) * static_cast<size_t>(count);
    char* d = reinterpret_cast<char*>(to);
    const char* s = reinterpret_cast<const char*>(from);
#if defined(__SSE2__)
    if (bytes >= 256) {
        const size_t head = (16 - (reinterpret_cast<uintptr_t>(d) & 15)) & 15;
        std::memmove(d, s, head);
        d += head;
        s += head;
        bytes -= head;
        for (; bytes >= 64; bytes -= 64, d += 64, s += 64) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
            const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 48));
            _mm_stream_si128(reinterpret_cast<__m128i*>(d), a);
            _mm_stream_si128(reinterpret_cast<__m128i*>(d + 16), b);
            _mm_stream_si128(reinterpret_cast<__m128i*>(d + 32), c);
            _mm_stream_si128(reinterpret_cast<__m128i*>(d + 48), e);
        }
        for (; bytes >= 16; bytes -= 16, d += 16, s += 16)
            _mm_stream_si128(reinterpret_cast<__m128i*>(d), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
    }
#endif
    std::memmove(d, s, bytes);
}

// Orders the streamed stores before what follows (a status, the done flag).
inline void FinishPlacing() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// One round of waiting for other threads' chunks at the end of a thread's
// share: a short pause at first, then a moment's sleep, which leaves the
// processor to a thread that lost its own.
inline void WaitRound(int& rounds) {
    if (++rounds < 64) {
#if defined(__SSE2__)
        _mm_pause();
#endif
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
}

// Chunk buffers (one per thread) outlive the weightings that use them, so
// that a weighting does not spend its time on fresh pages.
using ChunkBuffer_cls = std::unique_ptr<ArrayAndIndex_cls[]>;
constexpr size_t kKeptBuffers = 32;
std::mutex gBufferLock;
std::vector<ChunkBuffer_cls> gBuffers;

ChunkBuffer_cls TakeBuffer() {
    {
        std::lock_guard<std::mutex> lock(gBufferLock);
        if (!gBuffers.empty()) {
            ChunkBuffer_cls buffer = std::move(gBuffers.back());
            gBuffers.pop_back();
            return buffer;
        }
    }
    return ChunkBuffer_cls(new ArrayAndIndex_cls[BooleanCompaction_cls::kChunk]);
}

void GiveBuffer(ChunkBuffer_cls buffer) {
    std::lock_guard<std::mutex> lock(gBufferLock);
    if (gBuffers.size() < kKeptBuffers) gBuffers.push_back(std::move(buffer));
}

}  // namespace

// ---------------------------------------------------------------- stages

bool BooleanStage_str::IsListed(int number) const {
    const std::pair<int, int>* end = mpRanges + mRangeCount;
    // The first range that does not end below the number.
    const std::pair<int, int>* r = std::lower_bound(
        mpRanges, end, number, [](const std::pair<int, int>& range, int v) { return range.second < v; });
    return r != end && r->first <= number;
}

void BooleanStage_str::ApplyBlock(const int* index, const float* x, const float* y, const float* z,
                                  int count, float* w) const {
    if (mKind == STAGE_LIST) {
        switch (mOperator) {
        case 0: ListBlock<0>(*this, index, count, w); break;
        case 1: ListBlock<1>(*this, index, count, w); break;
        case 2: ListBlock<2>(*this, index, count, w); break;
        default: break;
        }
    } else if (mKind == STAGE_SPHERE) {
        RegionBlockTurn<SPHERE>(*this, x, y, z, count, w);
    } else if (mBorder == 0.0f) {
        RegionBlockTurn<HARD_BOX>(*this, x, y, z, count, w);
    } else {
        RegionBlockTurn<SOFT_BOX>(*this, x, y, z, count, w);
    }
}

// ---------------------------------------------------------------- one slice with weights

void BooleanCheckJob_str::Run() const {
    Block_str b;
    const bool usesPositions = mpPositions != nullptr && UsesPositions(*mpStages);
    for (int first = mFirst; first < mEnd; first += kBlock) {
        const int count = std::min(kBlock, mEnd - first);
        std::copy(mpWeights + first, mpWeights + first + count, b.w);
        WeighBlock(mpItems + first, mpPositions, usesPositions, *mpStages, count, b);
        std::copy(b.w, b.w + count, mpWeights + first);
    }
}

// ---------------------------------------------------------------- compacting weighting

BooleanCompaction_cls::BooleanCompaction_cls(ArrayAndIndex_cls* items, float (*positions)[3], int n,
                                             const std::vector<BooleanStage_str>* stages)
    : mpItems(items), mpPositions(positions), mN(std::max(n, 0)), mpStages(stages),
      mChunkCount((mN + kChunk - 1) / kChunk),
      mpStatus(new std::atomic<uint64_t>[static_cast<size_t>(std::max(mChunkCount, 1))]) {
    for (int c = 0; c < mChunkCount; ++c) mpStatus[c].store(0, std::memory_order_relaxed);
}

int BooleanCompaction_cls::Kept() const {
    if (mChunkCount == 0) return 0;
    return static_cast<int>(mpStatus[mChunkCount - 1].load(std::memory_order_acquire) >> 2);
}

bool BooleanCompaction_cls::FindPlace(int chunk, int kept, uint64_t* offset) const {
    uint64_t sum = 0;
    for (int j = chunk - 1; j >= 0;) {
        const uint64_t status = mpStatus[j].load(std::memory_order_acquire);
        if (status == 0) return false;
        sum += status >> 2;
        if ((status & 3) == kPlaced) break;
        --j;
    }
    // The output spans at most two chunks' items (it is at most a chunk
    // long); neither may hold parked items in its way.
    if (kept > 0) {
        const uint64_t end = sum + static_cast<uint64_t>(kept);
        const int last = static_cast<int>((end - 1) / kChunk);
        for (int j = static_cast<int>(sum / kChunk); j <= last && j < chunk;) {
            const uint64_t status = mpStatus[j].load(std::memory_order_acquire);
            const uint64_t first = static_cast<uint64_t>(j) * kChunk;
            if ((status & 1) != 0 && first < end && sum < first + (status >> 2)) return false;
            ++j;
        }
    }
    *offset = sum;
    return true;
}

int BooleanCompaction_cls::WeighChunk(int chunk, ArrayAndIndex_cls* out, bool usesPositions) const {
    Block_str b;
    const int chunkFirst = chunk * kChunk;
    const int chunkEnd = std::min(mN, chunkFirst + kChunk);
    int kept = 0;
    for (int first = chunkFirst; first < chunkEnd; first += kBlock) {
        const int count = std::min(kBlock, chunkEnd - first);
        const ArrayAndIndex_cls* items = mpItems + first;
        std::fill(b.w, b.w + count, 1.0f);
        WeighBlock(items, mpPositions, usesPositions, *mpStages, count, b);
        // Every item goes to the next free slot, which only moves on when
        // the item stays: zero and not-a-number weights drop it.
#if defined(__SSE2__)
        static_assert(sizeof(ArrayAndIndex_cls) == 12, "index, key, weight");
        // Index and key as one 8-byte move, then the weight.
        for (int i = 0; i < count; ++i) {
            const __m128i indexKey = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(items + i));
            const __m128i weight = _mm_castps_si128(_mm_load_ss(b.w + i));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + kept), indexKey);
            _mm_store_ss(&out[kept].mWeight, _mm_castsi128_ps(weight));
            kept += b.w[i] > 0.0f ? 1 : 0;
        }
#else
        for (int i = 0; i < count; ++i) {
            ArrayAndIndex_cls& slot = out[kept];
            slot.mIndex = b.index[i];
            slot.mKey = items[i].mKey;
            slot.mWeight = b.w[i];
            kept += b.w[i] > 0.0f ? 1 : 0;
        }
#endif
    }
    return kept;
}

bool BooleanCompaction_cls::MoveParked(int chunk) {
    uint64_t status = mpStatus[chunk].load(std::memory_order_acquire);
    if ((status & 3) != kParked) return true;  // moved, or being moved, by another thread
    const int kept = static_cast<int>(status >> 2);
    uint64_t offset = 0;
    if (!FindPlace(chunk, kept, &offset)) return false;
    if (!mpStatus[chunk].compare_exchange_strong(status, status ^ kParked ^ kMoving, std::memory_order_acq_rel))
        return true;
    MoveItems(mpItems + offset, mpItems + static_cast<size_t>(chunk) * kChunk, kept);
    FinishPlacing();  // moved before the status says so
    mpStatus[chunk].store((offset + static_cast<uint64_t>(kept)) << 2 | kPlaced, std::memory_order_release);
    mPlacedCount.fetch_add(1, std::memory_order_acq_rel);
    return true;
}

void BooleanCompaction_cls::Work() {
    const bool usesPositions = mpPositions != nullptr && UsesPositions(*mpStages);
    ChunkBuffer_cls buffer = TakeBuffer();
    // This thread's parked chunks, in chunk order: it tries to move them
    // between its chunks.
    std::vector<int> parked;
    for (;;) {
        size_t moved = 0;
        while (moved < parked.size() && MoveParked(parked[moved])) ++moved;
        parked.erase(parked.begin(), parked.begin() + static_cast<std::ptrdiff_t>(moved));
        const int chunk = mNextChunk.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= mChunkCount) break;
        const int kept = WeighChunk(chunk, buffer.get(), usesPositions);
        uint64_t offset = 0;
        if (parked.empty() && FindPlace(chunk, kept, &offset)) {
            mpStatus[chunk].store((offset + static_cast<uint64_t>(kept)) << 2 | kPlaced, std::memory_order_release);
            MoveItems(mpItems + offset, buffer.get(), kept);
            mPlacedCount.fetch_add(1, std::memory_order_acq_rel);
            continue;
        }
        // An earlier chunk is not weighed yet, or parked where this one
        // goes: park this one rather than wait. Its own items have been
        // read, and no other chunk writes there before its count is out.
        std::copy(buffer.get(), buffer.get() + kept, mpItems + static_cast<size_t>(chunk) * kChunk);
        mpStatus[chunk].store(static_cast<uint64_t>(kept) << 2 | kParked, std::memory_order_release);
        parked.push_back(chunk);
    }
    GiveBuffer(std::move(buffer));
    FinishPlacing();
    // Nothing left to weigh: help move whatever parked chunk can go, this
    // thread's or another's (whose thread may be busy or asleep), until
    // every chunk is placed.
    int rounds = 0;
    while (mPlacedCount.load(std::memory_order_acquire) < mChunkCount) {
        bool movedAny = false;
        for (int c = 0; c < mChunkCount; ++c) {
            const uint64_t status = mpStatus[c].load(std::memory_order_relaxed);
            if ((status & 3) == kParked && MoveParked(c)) movedAny = true;
        }
        if (!movedAny) WaitRound(rounds);
    }
}

// ---------------------------------------------------------------- workers

bool ThreadBooleanCheckBase_cls::SetParameters(std::atomic<bool>* done, const BooleanCheckJob_str& job) {
    mpbDone = done;
    mCJob = job;
    mpCompaction = nullptr;
    return Create() == wxTHREAD_NO_ERROR;
}

bool ThreadBooleanCheckBase_cls::SetParameters(std::atomic<bool>* done, BooleanCompaction_cls* compaction) {
    mpbDone = done;
    mpCompaction = compaction;
    return Create() == wxTHREAD_NO_ERROR;
}

wxThread::ExitCode ThreadBooleanCheckBase_cls::Entry() {
    if (mpCompaction != nullptr)
        mpCompaction->Work();
    else
        mCJob.Run();
    mpbDone->store(true, std::memory_order_release);
    return nullptr;
}

int ThreadBooleanCheckBase_cls::CalcWorkerCount(int n) {
    if (n <= 10000) return 1;
    if (n <= 100000) return 2;
    if (n <= 1000000) return 3;
    cpu_set_t set;
    CPU_ZERO(&set);
    const int cpus = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 4;
    return std::max(4, std::min({cpus, n / 250000, 64}));
}

std::vector<std::pair<int, int>> ThreadBooleanCheckBase_cls::CalcSlices(int n, int count) {
    std::vector<std::pair<int, int>> slices;
    if (count < 1) count = 1;
    const int part = n / count;
    for (int k = 0; k < count; ++k) slices.emplace_back(k * part, k + 1 == count ? n : (k + 1) * part);
    return slices;
}

int ThreadBooleanCheckBase_cls::RunAll(ArrayAndIndex_cls* items, float (*positions)[3], int n,
                                       float* weights, const std::vector<BooleanStage_str>& stages) {
    if (items == nullptr || n <= 0) return 0;
    const int count = CalcWorkerCount(n);
    const std::vector<std::pair<int, int>> slices = CalcSlices(n, count);
    std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[static_cast<size_t>(count)]);
    BooleanCompaction_cls compaction(items, positions, weights != nullptr ? 0 : n, &stages);
    const bool threads = !msbNoThreads.load();
    // Declared after what the workers use, so that every worker has ended
    // before any of it goes.
    std::vector<JoinedThread> workers;
    workers.reserve(static_cast<size_t>(count));
    // The last share is the calling thread's own, taken once the workers of
    // the others have started.
    for (int k = 0; k < count; ++k) {
        done[k].store(false);
        const BooleanCheckJob_str job{items, positions, weights, &stages, slices[k].first, slices[k].second};
        if (threads && k + 1 < count) {
            auto* worker = new ThreadBooleanCheckBase_cls();
            workers.emplace_back(worker);
            const bool made = weights != nullptr ? worker->SetParameters(&done[k], job)
                                                 : worker->SetParameters(&done[k], &compaction);
            // Made but not started: it never runs nor touches the outputs.
            if (made && workers.back().Run()) continue;
            workers.pop_back();
        }
        // No worker: a slice runs here; chunks are left to the threads
        // that take them.
        if (weights != nullptr) job.Run();
        if (weights == nullptr && k + 1 == count) compaction.Work();
        done[k].store(true);
    }
    const auto allDone = [&] {
        for (int k = 0; k < count; ++k)
            if (!done[k].load(std::memory_order_acquire)) return false;
        return true;
    };
    // The workers end about when the caller does (a compacting weighting
    // ends for every thread once its last chunk is placed), so the flags
    // are first checked between short sleeps for a millisecond, then every
    // 3 ms.
    const auto soonUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
    while (!allDone()) {
        if (std::chrono::steady_clock::now() < soonUntil)
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        else
            wxMilliSleep(3);
    }
    workers.clear();
    return weights != nullptr ? n : compaction.Kept();
}
