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

// A hard inside test applied with the operator.
inline float Hard(float w, bool inside, int op) {
    switch (op) {
    case 0: return inside ? w : w * 0.0f;
    case 1: return inside ? w * 0.0f : w;
    case 2: return inside ? 1.0f : w;
    default: return w;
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
        if (x <= h) continue;
        if (!(x < h * (1.0f + mBorder))) return 0.0f;  // beyond the border (or not a number)
        w *= 1.0f - (x - h) / (h * mBorder);
    }
    return w;
}

float BooleanStage_str::Apply(float w, float (*positions)[3], int index) const {
    if (mKind == STAGE_LIST) {
        const int number = (mpIDs != nullptr && index < mIDCount) ? mpIDs[index] : index;
        const bool listed = IsListed(number);
        switch (mOperator) {
        case 0: return listed ? w : w * 0.0f;
        case 1: return listed ? w * 0.0f : w;
        case 2: return listed ? 1.0f : w;
        default: return w;
        }
    }
    const float* p = positions[index];
    float d[3] = {p[0] - mCenter[0], p[1] - mCenter[1], p[2] - mCenter[2]};
    if (mbTurned) {
        const float x = d[0], y = d[1], z = d[2];
        for (int r = 0; r < 3; ++r) d[r] = mTurn[r][0] * x + mTurn[r][1] * y + mTurn[r][2] * z;
    }
    if (mKind == STAGE_SPHERE) {
        const float q = d[0] * d[0] / (mSize[0] * mSize[0]) + d[1] * d[1] / (mSize[1] * mSize[1]) +
                        d[2] * d[2] / (mSize[2] * mSize[2]);
        return Hard(w, q < 0.25f, mOperator);
    }
    if (mBorder == 0.0f) {
        const bool inside = -mHalf[0] < d[0] && d[0] < mHalf[0] && -mHalf[1] < d[1] && d[1] < mHalf[1] &&
                            -mHalf[2] < d[2] && d[2] < mHalf[2];
        return Hard(w, inside, mOperator);
    }
    const float v = BoxValue(d);
    switch (mOperator) {
    case 0: return w * v;
    case 1: return w * (1.0f - v);
    case 2: return std::min(w + v, 1.0f);
    default: return w;
    }
}

// ---------------------------------------------------------------- one slice

int BooleanCheckJob_str::Run() const {
    const BooleanStage_str* stages = mpStages->data();
    const size_t count = mpStages->size();
    if (mpWeights != nullptr) {
        for (int i = mFirst; i < mEnd; ++i) {
            const int j = mpItems[i].mIndex;
            float w = mpWeights[i];
            for (size_t s = 0; s < count; ++s) w = stages[s].Apply(w, mpPositions, j);
            mpWeights[i] = w;
        }
        return mEnd - mFirst;
    }
    int kept = mFirst;
    for (int i = mFirst; i < mEnd; ++i) {
        const int j = mpItems[i].mIndex;
        float w = 1.0f;
        for (size_t s = 0; s < count; ++s) w = stages[s].Apply(w, mpPositions, j);
        if (!(w > 0.0f)) continue;  // zero and not-a-number drop the item
        if (kept != i) {
            mpItems[kept].mIndex = j;
            mpItems[kept].mKey = mpItems[i].mKey;
        }
        mpItems[kept].mWeight = w;
        ++kept;
    }
    return kept - mFirst;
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
    for (int k = 0; k < count; ++k) {
        done[k].store(false);
        const BooleanCheckJob_str job{items, positions, weights, &stages, slices[k].first, slices[k].second};
        if (threads) {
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
