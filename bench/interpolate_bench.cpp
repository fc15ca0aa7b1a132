// Rates between two snapshots: linear and cubic, 1 M and 10 M particles,
// partners at the same index or with the later IDs shuffled. Each run
// reports particles/s and its ratio to a plain copy of the same arrays
// (the later positions, radii and value1 into the earlier rate arrays),
// measured in the same run on the same, already touched, memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include <wx/init.h>

#include "data/clsParticleDataBlock.h"
#include "data/clsThreadInterpolate.h"

namespace {

// The ten arrays of one snapshot, touched once.
struct Arrays {
    // Every vector is sized here, which zero-fills it, so the pages are already touched before any
    // timing starts; a, j and type keep those zeros. The bundle takes raw data() pointers, so the
    // vectors must not be resized afterwards.
    explicit Arrays(int n)
        : xyz(3 * size_t(n)), v(3 * size_t(n)), a(3 * size_t(n)), j(3 * size_t(n)), radius(n),
          dradius(n), value1(n), dvalue1(n), type(n), id(n),
          bundle(xyz.data(), v.data(), a.data(), j.data(), radius.data(), dradius.data(),
                 value1.data(), dvalue1.data(), type.data(), id.data()) {}
    std::vector<float> xyz, v, a, j, radius, dradius, value1, dvalue1;
    std::vector<unsigned char> type;
    std::vector<int> id;
    // Has to stay declared after the vectors: members are initialised in declaration order, and
    // this one takes their data() pointers.
    BasicDataPointers_cls bundle;
};

struct Pair {
    Pair(int n, bool shuffled) : earlier(n), later(n) {
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        // The fixed seed gives the same permutation for a given n in every run, so repeated
        // measurements see the same memory access pattern.
        if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(12345));
        for (int i = 0; i < n; ++i) {
            earlier.id[i] = i;
            later.id[i] = order[i];
            for (int k = 0; k < 3; ++k) {
                earlier.xyz[3 * size_t(i) + k] = float(i % 1000) * 0.01f + k;
                // Computed from the ID rather than the index, so a particle moves 0.5 on each axis
                // wherever its partner lies. ID 1234 has x = 2.34 earlier and 2.84 later; its
                // value1 goes from 1234 to 1235.
                later.xyz[3 * size_t(i) + k] = float(order[i] % 1000) * 0.01f + k + 0.5f;
                earlier.v[3 * size_t(i) + k] = 0.1f;
                later.v[3 * size_t(i) + k] = 0.2f;
            }
            earlier.radius[i] = later.radius[i] = 1.0f;
            earlier.value1[i] = float(i);
            later.value1[i] = float(order[i]) + 1.0f;
        }
    }
    Arrays earlier, later;
};

// Keeps one pair alive and rebuilds it when n or the shuffling changes, which invalidates
// references returned earlier. The library may call a benchmark function several times while it
// settles the iteration count; those calls reuse the pair.
Pair& PairFor(int n, bool shuffled) {
    static std::unique_ptr<Pair> cached;
    static int cachedN = -1;
    static bool cachedShuffled = false;
    if (!cached || cachedN != n || cachedShuffled != shuffled) {
        // Frees the old pair before the new one is allocated. A pair takes 138 bytes per particle,
        // about 1.38 GB at 10 M, and both would otherwise exist at once.
        cached.reset();
        cached.reset(new Pair(n, shuffled));
        cachedN = n;
        cachedShuffled = shuffled;
    }
    return *cached;
}

void CopyArrays(Pair& p, int n) {
    std::memcpy(p.earlier.v.data(), p.later.xyz.data(), 3 * size_t(n) * sizeof(float));
    std::memcpy(p.earlier.dradius.data(), p.later.radius.data(), size_t(n) * sizeof(float));
    std::memcpy(p.earlier.dvalue1.data(), p.later.value1.data(), size_t(n) * sizeof(float));
}

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void Rates(benchmark::State& state, int type, bool shuffled) {
    static wxInitializer init;
    const int n = static_cast<int>(state.range(0));
    Pair& p = PairFor(n, shuffled);
    // Baseline on the same memory, best of three.
    double copySeconds = 1e30;
    for (int k = 0; k < 3; ++k) {
        const auto start = std::chrono::steady_clock::now();
        CopyArrays(p, n);
        // Makes the compiler treat the copied arrays as read, so it cannot drop the copy.
        benchmark::ClobberMemory();
        copySeconds = std::min(copySeconds, Seconds(start));
    }
    double seconds = 0.0;
    long long runs = 0;
    for (auto _ : state) {
        // Built afresh for each iteration, outside the interval added to seconds; the library's
        // own time per iteration does include this setup.
        ThreadInterpolator_cls coordinator;  // run on this thread, without the signals
        coordinator.mInterpolateType = type;
        coordinator.mVariableNumber = 1;
        coordinator.mSearchLimit = 0;
        coordinator.mpCEarlier = &p.earlier.bundle;
        coordinator.mpCLater = &p.later.bundle;
        coordinator.mPNum0 = coordinator.mPNum1 = n;
        coordinator.mDt = 1.0f;
        const auto start = std::chrono::steady_clock::now();
        coordinator.Compute();
        benchmark::ClobberMemory();
        seconds += Seconds(start);
        ++runs;
    }
    state.SetItemsProcessed(state.iterations() * n);
    // Uses only the time spent around Compute. For example, 10 runs of 1 M in 0.05 s give 2e8
    // particles/s; against a copy taking 0.002 s (5e8 per second) the ratio is 0.4.
    const double rate = runs * double(n) / seconds;
    const double copyRate = n / copySeconds;
    state.counters["copy_per_s"] = copyRate;
    state.counters["ratio_to_copy"] = rate / copyRate;
}

void BM_LinearSameIndex(benchmark::State& s) { Rates(s, 0, false); }
void BM_LinearShuffledIds(benchmark::State& s) { Rates(s, 0, true); }
void BM_HermiteSameIndex(benchmark::State& s) { Rates(s, 1, false); }
void BM_HermiteShuffledIds(benchmark::State& s) { Rates(s, 1, true); }

}  // namespace

BENCHMARK(BM_LinearSameIndex)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LinearShuffledIds)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HermiteSameIndex)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HermiteShuffledIds)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime();
