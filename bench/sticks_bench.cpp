// The stick filter's distance search (PovObjectSticks_cls::CalcFromData):
// particles at random in a cube at a density that gives each about six
// neighbours closer than the threshold 1 (a step search), all of them
// candidates. The baseline, measured first in the same run, tests every
// pair of a 20 000-particle subset on four threads with the same slices.
// Each run reports pairs/s, the candidate pairs decided per second
// (n (n - 1) / 2 over the time), and the sticks found; the searches report
// vs_brute, their pairs/s over the baseline's, est_brute_s, the time the
// baseline would take for their count (pairs grow with the square), and
// ns_per_particle, which stays about the same when the search grows
// linearly with the count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include <wx/init.h>

#include "data/clsSnapData.h"
#include "render/clsGLDrawBillboard.h"
#include "render/clsZSort.h"
#include "scene/clsPovObjectSticks.h"

namespace {

constexpr int kMost = 1000000;
constexpr double kDensity = 1.43;  // particles per unit volume: ~6 neighbours within 1

// The first n particles of one random set in the cube of the largest count.
SnapData_cls& Particles() {
    static SnapData_cls snap(nullptr, nullptr, 0.0, 1);
    if (snap.mPNum == 0) {
        snap.Allocate(kMost);
        std::mt19937 rng(2024);
        const float side = static_cast<float>(std::cbrt(kMost / kDensity));
        std::uniform_real_distribution<float> where(0.0f, side);
        for (int i = 0; i < 3 * kMost; ++i) snap.mpXYZ[i] = where(rng);
        for (int i = 0; i < kMost; ++i) snap.mpType[i] = 0;
    }
    return snap;
}

// The drawing order: the first n particles.
std::vector<ArrayAndIndex_cls>& Order(int n) {
    static std::vector<ArrayAndIndex_cls> order;
    order.resize(static_cast<size_t>(n) + 1);
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)].mIndex = i;
    GLDrawBillboard_cls::mspIndexAndZ = order.data();
    GLDrawBillboard_cls::msDownsizedAtFBO0 = n;
    return order;
}

double Pairs(int n) { return 0.5 * n * (n - 1.0); }

double GBruteRate = 0.0;  // pairs/s of the baseline

// Every pair of the first n particles, four threads on the search's slices.
long long BruteForce(const float* xyz, int n, float limit2) {
    long long found[4] = {0, 0, 0, 0};
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k)
        threads.emplace_back([&, k] {
            const long long slices[2][2] = {{k * 1LL * n / 8, (k + 1) * 1LL * n / 8},
                                            {(7 - k) * 1LL * n / 8, (8 - k) * 1LL * n / 8}};
            for (const auto& s : slices)
                for (long long i = s[0]; i < s[1]; ++i)
                    for (long long j = i + 1; j < n; ++j) {
                        const float ex = xyz[3 * i] - xyz[3 * j], ey = xyz[3 * i + 1] - xyz[3 * j + 1],
                                    ez = xyz[3 * i + 2] - xyz[3 * j + 2];
                        if (ex * ex + ey * ey + ez * ez < limit2) ++found[k];
                    }
        });
    for (std::thread& t : threads) t.join();
    return found[0] + found[1] + found[2] + found[3];
}

void BM_BruteForce(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const float* xyz = Particles().mpXYZ;
    double seconds = 0;
    long long sticks = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sticks = BruteForce(xyz, n, 1.0f);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    GBruteRate = Pairs(n) * static_cast<double>(state.iterations()) / seconds;
    state.counters["pairs/s"] = GBruteRate;
    state.counters["sticks"] = static_cast<double>(sticks);
}

void BM_StickSearch(benchmark::State& state) {
    static wxInitializer init;
    const int n = static_cast<int>(state.range(0));
    SnapData_cls& snap = Particles();
    Order(n);
    double seconds = 0;
    int sticks = 0;
    for (auto _ : state) {
        PovObjectSticks_cls list;  // a new list searches at once
        const auto t0 = std::chrono::steady_clock::now();
        list.CalcFromData(&snap, 0, 0, 1.0f, 2.0f, 0, 0, 1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        sticks = list.GetStickCount();
    }
    const double perRun = seconds / static_cast<double>(state.iterations());
    const double rate = Pairs(n) / perRun;
    state.counters["pairs/s"] = rate;
    state.counters["sticks"] = sticks;
    state.counters["ns_per_particle"] = perRun * 1e9 / n;
    if (GBruteRate > 0) {
        state.counters["vs_brute"] = rate / GBruteRate;
        state.counters["est_brute_s"] = Pairs(n) / GBruteRate;
    }
}

BENCHMARK(BM_BruteForce)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StickSearch)
    ->Arg(20000)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
