// clsThreadBooleanCheck.cpp -- the particle weighting's stages and workers.
#include "filter/clsThreadBooleanCheck.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <wx/utils.h>

#include "render/clsZSort.h"

std::atomic<bool> ThreadBooleanCheckBase_cls::msbNoThreads{false};

namespace {

// The items are weighed in blocks: each stage runs over the whole block in
// a loop made for its kind, turn and operator, with no branch that depends
// on the particle (whether a particle is inside is as good as random to the
// processor), and the block's weights stay in the cache.
constexpr int kBlock = 256;

// 1 or 0 by arithmetic (the compiler would branch on a choice of floats).
inline float Flag(int condition) { return static_cast<float>(condition); }

enum RegionKind_enm { HARD_BOX, SOFT_BOX, SPHERE };

// The region's value of the offset d: 1 inside and 0 outside (hard box and
// sphere), the soft border's value for the soft box.
template <int Kind>
inline float RegionValue(const BooleanStage_str& s, const float* d) {
    if (Kind == SPHERE) {
        const float q = d[0] * d[0] / (s.mSize[0] * s.mSize[0]) + d[1] * d[1] / (s.mSize[1] * s.mSize[1]) +
                        d[2] * d[2] / (s.mSize[2] * s.mSize[2]);
        return Flag(q < 0.25f);
    }
    if (Kind == SOFT_BOX) return s.BoxValue(d);
    const float* h = s.mHalf;
    return Flag((-h[0] < d[0]) & (d[0] < h[0]) & (-h[1] < d[1]) & (d[1] < h[1]) & (-h[2] < d[2]) &
                (d[2] < h[2]));
}

// The weight w after a value v: intersect, difference or add; a hard add
// (v 0 or 1) sets 1 inside and keeps the weight outside.
template <int Op, bool Hard>
inline float Combine(float w, float v) {
    if (Op == 0) return w * v;
    if (Op == 1) return w * (1.0f - v);
    if (Hard) return v + (1.0f - v) * w;
    return std::min(w + v, 1.0f);
}

template <int Kind, bool Turned, int Op>
void RegionBlock(const BooleanStage_str& s, const ArrayAndIndex_cls* items, float (*positions)[3],
                 int count, float* w) {
    for (int i = 0; i < count; ++i) {
        const float* p = positions[items[i].mIndex];
        float d[3] = {p[0] - s.mCenter[0], p[1] - s.mCenter[1], p[2] - s.mCenter[2]};
        if (Turned) {
            const float x = d[0], y = d[1], z = d[2];
            for (int r = 0; r < 3; ++r) d[r] = s.mTurn[r][0] * x + s.mTurn[r][1] * y + s.mTurn[r][2] * z;
        }
        w[i] = Combine<Op, Kind != SOFT_BOX>(w[i], RegionValue<Kind>(s, d));
    }
}

template <int Kind, bool Turned>
void RegionBlockOp(const BooleanStage_str& s, const ArrayAndIndex_cls* items, float (*positions)[3],
                   int count, float* w) {
    switch (s.mOperator) {
    case 0: RegionBlock<Kind, Turned, 0>(s, items, positions, count, w); break;
    case 1: RegionBlock<Kind, Turned, 1>(s, items, positions, count, w); break;
    case 2: RegionBlock<Kind, Turned, 2>(s, items, positions, count, w); break;
    default: break;
    }
}

template <int Kind>
void RegionBlockTurn(const BooleanStage_str& s, const ArrayAndIndex_cls* items, float (*positions)[3],
                     int count, float* w) {
    if (s.mbTurned)
        RegionBlockOp<Kind, true>(s, items, positions, count, w);
    else
        RegionBlockOp<Kind, false>(s, items, positions, count, w);
}

template <int Op>
void ListBlock(const BooleanStage_str& s, const ArrayAndIndex_cls* items, int count, float* w) {
    for (int i = 0; i < count; ++i) {
        const int j = items[i].mIndex;
        const int number = (s.mpIDs != nullptr && j < s.mIDCount) ? s.mpIDs[j] : j;
        w[i] = Combine<Op, true>(w[i], Flag(s.IsListed(number)));
    }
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

float BooleanStage_str::BoxValue(const float* d) const {
    float w = 1.0f;
    for (int a = 0; a < 3; ++a) {
        const float x = std::fabs(d[a]);
        const float h = mHalf[a];
        const float width = h * mBorder;
        if (width > 0.0f) {  // the same for every particle
            // 1 up to h, the ramp across the border, 0 from h (1 + b) on
            // (also for a position that is not a number).
            const float ramp = std::min(1.0f, std::max(0.0f, 1.0f - (x - h) / width));
            w *= ramp * static_cast<float>(x < h * (1.0f + mBorder));
        } else {
            w *= static_cast<float>(x <= h);  // a negative border or size: no ramp
        }
    }
    return w;
}

void BooleanStage_str::ApplyBlock(const ArrayAndIndex_cls* items, float (*positions)[3], int count,
                                  float* w) const {
    if (mKind == STAGE_LIST) {
        switch (mOperator) {
        case 0: ListBlock<0>(*this, items, count, w); break;
        case 1: ListBlock<1>(*this, items, count, w); break;
        case 2: ListBlock<2>(*this, items, count, w); break;
        default: break;
        }
    } else if (mKind == STAGE_SPHERE) {
        RegionBlockTurn<SPHERE>(*this, items, positions, count, w);
    } else if (mBorder == 0.0f) {
        RegionBlockTurn<HARD_BOX>(*this, items, positions, count, w);
    } else {
        RegionBlockTurn<SOFT_BOX>(*this, items, positions, count, w);
    }
}

// ---------------------------------------------------------------- one slice

int BooleanCheckJob_str::Run() const {
    float w[kBlock];
    int kept = mFirst;
    for (int first = mFirst; first < mEnd; first += kBlock) {
        const int count = std::min(kBlock, mEnd - first);
        ArrayAndIndex_cls* block = mpItems + first;
        if (mpWeights != nullptr)
            std::copy(mpWeights + first, mpWeights + first + count, w);
        else
            std::fill(w, w + count, 1.0f);
        for (const BooleanStage_str& stage : *mpStages) stage.ApplyBlock(block, mpPositions, count, w);
        if (mpWeights != nullptr) {
            std::copy(w, w + count, mpWeights + first);
            continue;
        }
        // Every item goes to the next free slot (at or before its own),
        // which only moves on when the item stays: zero and not-a-number
        // weights drop it.
        for (int i = 0; i < count; ++i) {
            const int index = block[i].mIndex;
            const float key = block[i].mKey;
            ArrayAndIndex_cls& slot = mpItems[kept];
            slot.mIndex = index;
            slot.mKey = key;
            slot.mWeight = w[i];
            kept += w[i] > 0.0f ? 1 : 0;
        }
    }
    return mpWeights != nullptr ? mEnd - mFirst : kept - mFirst;
}

// ---------------------------------------------------------------- workers

bool ThreadBooleanCheckBase_cls::SetParameters(std::atomic<bool>* done, int* kept,
                                               const BooleanCheckJob_str& job) {
    mpbDone = done;
    mpKept = kept;
    mCJob = job;
    return Create() == wxTHREAD_NO_ERROR;
}

wxThread::ExitCode ThreadBooleanCheckBase_cls::Entry() {
    *mpKept = mCJob.Run();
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
    std::vector<int> kept(static_cast<size_t>(count), 0);
    const bool threads = !msbNoThreads.load();
    // The last slice is the calling thread's own, run once the workers of
    // the others have started.
    for (int k = 0; k < count; ++k) {
        done[k].store(false);
        const BooleanCheckJob_str job{items, positions, weights, &stages, slices[k].first, slices[k].second};
        if (threads && k + 1 < count) {
            auto* worker = new ThreadBooleanCheckBase_cls();
            if (worker->SetParameters(&done[k], &kept[k], job)) {
                if (worker->Run() == wxTHREAD_NO_ERROR) continue;
                // Made but not started: it never runs, so it never
                // deletes itself nor touches the outputs.
            } else {
                delete worker;
            }
        }
        kept[k] = job.Run();  // no worker: the slice runs here
        done[k].store(true);
    }
    const auto allDone = [&] {
        for (int k = 0; k < count; ++k)
            if (!done[k].load(std::memory_order_acquire)) return false;
        return true;
    };
    while (!allDone()) wxMilliSleep(3);
    if (weights != nullptr) return n;
    // Close the gaps the dropped items left between the slices.
    int to = 0;
    for (int k = 0; k < count; ++k) {
        const int from = slices[k].first;
        if (to != from) std::copy(items + from, items + from + kept[k], items + to);
        to += kept[k];
    }
    return to;
}
