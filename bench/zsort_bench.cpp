// The depth sort of drawing orders: 1 M and 10 M entries with random depth
// keys, sorted by ZSort_cls::ZSortParallel (precise) and, as the baseline in
// the same run, by std::sort of the same entries. The second argument: 0
// runs on every processor the process may use, 2 on two of them (the
// sort's workers then share two processors), -1 with every worker on the
// calling thread. Each run reports entries/s; the ratio to std::sort (of
// wall-clock sort times; std::sort is measured first for each size) is
// printed as vs_std_sort. cpus: processors the run could use.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <vector>

#include <wx/init.h>

#include "CpuLimit.h"
#include "render/clsZSort.h"

namespace {

const std::vector<ArrayAndIndex_cls>& Input(int n) {
    static std::map<int, std::vector<ArrayAndIndex_cls>> cache;
    std::vector<ArrayAndIndex_cls>& e = cache[n];
    if (e.empty()) {
        e.resize(static_cast<size_t>(n));
        std::mt19937 rng(12345);
        std::uniform_real_distribution<float> key(-2000.0f, 0.0f);
        for (int i = 0; i < n; ++i) {
            e[i].mIndex = i;
            e[i].mKey = key(rng);
            e[i].mWeight = 1.0f;
        }
    }
    return e;
}

std::map<int, double> GStdRate;  // entries/s of std::sort per size

// Sorts fresh copies of the size's entries with sort and returns the
// entries/s of the sorting alone (wall clock).
template <class Sort>
double TimeSorts(benchmark::State& state, int n, Sort sort) {
    const std::vector<ArrayAndIndex_cls>& in = Input(n);
    std::vector<ArrayAndIndex_cls> work(in.size());
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        work = in;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        sort(work);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(n) * state.iterations());
    return static_cast<double>(n) * static_cast<double>(state.iterations()) / seconds;
}

void BM_StdSort(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    GStdRate[n] = TimeSorts(state, n, [](std::vector<ArrayAndIndex_cls>& w) { std::sort(w.begin(), w.end()); });
}

void BM_ZSortParallel(benchmark::State& state) {
    static wxInitializer init;
    const int n = static_cast<int>(state.range(0));
    const CpuLimit limit(static_cast<int>(std::max<int64_t>(state.range(1), 0)));
    ZSort_cls::msbNoThreads = state.range(1) < 0;  // -1: every worker on this thread
    ZSort_cls sort;
    const double rate =
        TimeSorts(state, n, [&](std::vector<ArrayAndIndex_cls>& w) { sort.ZSortParallel(w.data(), n); });
    state.counters["cpus"] = limit.Cpus();
    if (GStdRate.count(n)) state.counters["vs_std_sort"] = rate / GStdRate[n];
}

BENCHMARK(BM_StdSort)->Arg(1000000)->Arg(10000000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZSortParallel)
    ->Args({1000000, 0})
    ->Args({1000000, 2})
    ->Args({1000000, -1})
    ->Args({10000000, 0})
    ->Args({10000000, 2})
    ->Args({10000000, -1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
