// The particle weighting of the selection list: FilterCtrl_cls::CheckBoolean
// over 10 M particles with 1, 4 and 8 regions (boxes and ellipsoids, about
// half the particles kept), against one thread summing the same positions
// through the same items in the same run (the baseline, measured first).
// The second argument: 0 runs on every processor the process may use, 2 on
// two of them, -1 runs every slice on the calling thread. Each run reports particles/s; vs_sum is the ratio to the
// baseline's particles/s; cpus: processors the run could use.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include <wx/init.h>

#include "CpuLimit.h"
#include "anim/clsParameters.h"
#include "filter/clsFilterBoolean.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsThreadBooleanCheck.h"
#include "render/clsZSort.h"

namespace {

constexpr int kParticles = 10000000;

const std::vector<float>& Positions() {
    static std::vector<float> xyz;
    if (xyz.empty()) {
        xyz.resize(3 * static_cast<size_t>(kParticles));
        std::mt19937 rng(12345);
        std::uniform_real_distribution<float> c(-1.0f, 1.0f);
        for (float& v : xyz) v = c(rng);
    }
    return xyz;
}

float (*PositionArray())[3] {
    return reinterpret_cast<float(*)[3]>(const_cast<float*>(Positions().data()));
}

const std::vector<ArrayAndIndex_cls>& Items() {
    static std::vector<ArrayAndIndex_cls> items;
    if (items.empty()) {
        items.resize(kParticles);
        for (int i = 0; i < kParticles; ++i) {
            items[i].mIndex = i;
            items[i].mKey = static_cast<float>(i);
        }
    }
    return items;
}

double GSumRate = 0;  // particles/s of the baseline

void BM_SumPositions(benchmark::State& state) {
    const std::vector<ArrayAndIndex_cls>& items = Items();
    float (*p)[3] = PositionArray();
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        float sum = 0;
        for (const ArrayAndIndex_cls& item : items) {
            const float* q = p[item.mIndex];
            sum += q[0] + q[1] + q[2];
        }
        benchmark::DoNotOptimize(sum);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    GSumRate = static_cast<double>(kParticles) * static_cast<double>(state.iterations()) / seconds;
    state.SetItemsProcessed(static_cast<int64_t>(kParticles) * state.iterations());
}

void BM_CheckBoolean(benchmark::State& state) {
    static wxInitializer init;
    Parameters_cls::msbUndoCommandMake = false;
    const int regions = static_cast<int>(state.range(0));
    const CpuLimit limit(static_cast<int>(std::max<int64_t>(state.range(1), 0)));
    ThreadBooleanCheckBase_cls::msbNoThreads = state.range(1) < 0;  // -1: every slice on this thread
    FilterCtrl_cls list(nullptr, 0);
    for (int k = 0; k < regions; ++k) {
        auto* f = static_cast<FilterBoolean_cls*>(
            list.AddFilter(FILTER_BOOLEAN, -1, nullptr, nullptr, nullptr, nullptr));
        FilterBooleanData_cls* data = f->GetPCBooleanData();
        // Boxes of edge 1.6 (about half the cube), then alternately wider
        // ellipsoids and boxes that keep nearly all of it.
        data->mCRegionType.mValue = k % 2 == 0 ? 0 : 2;
        const double size = k == 0 ? 1.6 : (k % 2 == 0 ? 1.7 : 2.9);
        data->mCBorderFactor.mValue = k % 4 == 2 ? 0.05f : 0.0f;
        data->SetInitValueScale(size, size, size);
        data->SetInitValueRot(0, 0, k % 4 == 3 ? 10 : 0);
    }
    const std::vector<ArrayAndIndex_cls>& in = Items();
    std::vector<ArrayAndIndex_cls> work(in.size());
    float (*p)[3] = PositionArray();
    double seconds = 0;
    int kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        work = in;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        kept = list.CheckBoolean(work.data(), p, kParticles, 0.0);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(work.data());
    }
    const double rate = static_cast<double>(kParticles) * static_cast<double>(state.iterations()) / seconds;
    state.SetItemsProcessed(static_cast<int64_t>(kParticles) * state.iterations());
    state.counters["cpus"] = limit.Cpus();
    state.counters["kept"] = kept;
    if (GSumRate > 0) state.counters["vs_sum"] = rate / GSumRate;
}

BENCHMARK(BM_SumPositions)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckBoolean)
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({8, 0})
    ->Args({1, 2})
    ->Args({4, 2})
    ->Args({8, 2})
    ->Args({1, -1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
