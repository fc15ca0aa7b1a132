// The display snapshot at a fractional time: 1 M and 10 M particles, linear
// and cubic blocks, a constant colour and a colour curve of 8 keys. Each run
// reports particles/s and its ratio to a floor that writes the same bytes
// a particle the snapshot writes (37: a plain copy of the block's
// positions, radii, value1 and types into the snapshot's arrays, and a
// constant RGBA colour stored into its colour array), measured in the same
// run on the same, already touched, memory. With fresh 0 the
// snapshot is rebuilt in place, as the drawer does when the count is
// unchanged (kept arrays); with fresh 1 its arrays are freed before every
// build, as when the particle count changed, so every build writes fresh
// memory (vs_kept: speed relative to the kept-arrays run of the same case,
// measured before it). cpus: processors the process may use (taskset).
// ColourCurve8OneThread: the colours alone on one thread (see there).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include <sched.h>

#include <wx/init.h>

#include "anim/clsParameters.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsSnapData.h"
#include "render/clsColorCurve.h"
#include "render/clsGLAttribute.h"

namespace {

struct Scene {
    Scene(int n, int aj) : slot(nullptr, 0) {
        slot.mTime = 1.0;
        PDataBlock_cls& b = *slot.mpCBlock;
        b.mbAJ = aj;
        b.Allocate(n);
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < 3; ++k) {
                const size_t c = 3 * size_t(i) + k;
                b.mpXYZ[c] = float(i % 1000) * 0.01f;
                b.mpV[c] = 0.1f;
                if (aj == 1) b.mpA[c] = b.mpJ[c] = 0.01f;
            }
            b.mpRadius[i] = 1.0f;
            b.mpDRadius[i] = 0.0f;
            b.mpValue1[i] = float(i % 1000) * 0.001f;
            b.mpDValue1[i] = 0.001f;
            b.mpType[i] = static_cast<unsigned char>(i % 4);
            b.mpID[i] = i;
        }
        Parameters_cls::msbUndoCommandMake = false;
        static const double kKeys[8][5] = {{0.0, 0, 0, 0, 1},  {0.14, 1, 0, 0, 1},
                                           {0.28, 1, 1, 0, 1}, {0.42, 0, 1, 0, 1},
                                           {0.57, 0, 1, 1, 1}, {0.71, 0, 0, 1, 1},
                                           {0.85, 1, 0, 1, 1}, {1.0, 1, 1, 1, 1}};
        for (int k = 0; k < 4; ++k) {
            attribute[k].reset(new GLAttribute_cls(nullptr, k, nullptr));
            pointers[k] = attribute[k].get();
            delete attribute[k]->mpCClrCurve;
            attribute[k]->mpCClrCurve =
                new ColorCurve_cls("BENCH", "bench", "1 1 1 1", 8, kKeys);
        }
    }
    void UseCurve(bool on) {
        for (auto& a : attribute) a->mpCClrCurve->mCUseColorCurve.mValue = on;
    }
    PDataSnap_cls slot;
    std::unique_ptr<GLAttribute_cls> attribute[4];
    GLAttribute_cls* pointers[4] = {};
};

Scene& SceneFor(int n, int aj) {
    static std::unique_ptr<Scene> cached;
    static int cachedN = -1, cachedAJ = -1;
    if (!cached || cachedN != n || cachedAJ != aj) {
        cached.reset();
        cached.reset(new Scene(n, aj));
        cachedN = n;
        cachedAJ = aj;
    }
    return *cached;
}

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The floor: every byte the snapshot writes for a particle, written with
// the least work: the block's positions, radii, value1 and types copied
// into the snapshot's arrays (21 bytes) and one RGBA colour stored into
// its colour array (16 bytes). The fastest of three, in seconds.
double CopySeconds(SnapData_cls& snap, const PDataBlock_cls& block, int n) {
    double best = 1e30;
    for (int k = 0; k < 3; ++k) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(snap.mpXYZ, block.mpXYZ, 3 * size_t(n) * sizeof(float));
        std::memcpy(snap.mpRadius, block.mpRadius, size_t(n) * sizeof(float));
        std::memcpy(snap.mpValue1, block.mpValue1, size_t(n) * sizeof(float));
        std::memcpy(snap.mpType, block.mpType, size_t(n));
        const float rgba[4] = {1.0f, 0.5f, 0.25f, 1.0f};
        float* colour = snap.mpColor;
        for (size_t i = 0; i < size_t(n); ++i, colour += 4) std::memcpy(colour, rgba, sizeof(rgba));
        benchmark::ClobberMemory();
        best = std::min(best, Seconds(start));
    }
    return best;
}

// Seconds per kept-arrays build, by (case, count).
std::map<std::pair<int, int>, double> gKeptSeconds;

void Snapshot(benchmark::State& state, int aj, bool curve) {
    static wxInitializer init;
    const int n = static_cast<int>(state.range(0));
    const bool fresh = state.range(1) != 0;
    Scene& scene = SceneFor(n, aj);
    scene.UseCurve(curve);
    PDataBlock_cls* block = scene.slot.mpCBlock;
    SnapData_cls snap(block, scene.pointers, 0.5, 1);  // touches the arrays once
    const double copySeconds = CopySeconds(snap, *block, n);
    double seconds = 0.0;
    long long runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (fresh) snap.ReleaseData();
        snap.Rebuild(block, scene.pointers, 0.5, 1);
        benchmark::ClobberMemory();
        seconds += Seconds(start);
        ++runs;
    }
    state.SetItemsProcessed(state.iterations() * n);
    const double copyRate = n / copySeconds;
    state.counters["copy_per_s"] = copyRate;
    state.counters["ratio_to_copy"] = runs * double(n) / seconds / copyRate;
    const std::pair<int, int> key(2 * aj + (curve ? 1 : 0), n);
    const double perRun = seconds / double(runs);
    if (!fresh) gKeptSeconds[key] = perRun;
    if (fresh && gKeptSeconds.count(key))
        state.counters["vs_kept"] = gKeptSeconds[key] / perRun;
    cpu_set_t set;
    state.counters["cpus"] = sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 0;
}

// The colours alone, on the calling thread, of the snapshot's own values
// and types (what each display thread does for its range): nanoseconds
// per particle beside those of the plain copy, so that the colour work can
// be followed without the threads' start and the machine's other load.
void BM_ColourCurve8OneThread(benchmark::State& state) {
    static wxInitializer init;
    const int n = static_cast<int>(state.range(0));
    Scene& scene = SceneFor(n, 0);
    scene.UseCurve(true);
    PDataBlock_cls* block = scene.slot.mpCBlock;
    SnapData_cls snap(block, scene.pointers, 0.5, 1);
    SnapColorTable_str table;
    for (int k = 0; k < 4; ++k) {
        table.mpCCurve[k] = scene.attribute[k]->mpCClrCurve;
        table.mpValue[k] = snap.mpValue1;
    }
    table.Prepare();
    const double copySeconds = CopySeconds(snap, *block, n);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        table.ColorBlock(snap.mpColor, snap.mpType, 0, n, 1);
        benchmark::ClobberMemory();
        seconds += Seconds(start);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_particle"] = 1e9 * seconds / (double(state.iterations()) * n);
    state.counters["copy_ns_per_particle"] = 1e9 * copySeconds / n;
}

void BM_LinearConstantColour(benchmark::State& s) { Snapshot(s, 0, false); }
void BM_LinearColourCurve8(benchmark::State& s) { Snapshot(s, 0, true); }
void BM_CubicConstantColour(benchmark::State& s) { Snapshot(s, 1, false); }
void BM_CubicColourCurve8(benchmark::State& s) { Snapshot(s, 1, true); }

}  // namespace

BENCHMARK(BM_LinearConstantColour)->ArgNames({"n", "fresh"})->ArgsProduct({{1000000, 10000000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LinearColourCurve8)->ArgNames({"n", "fresh"})->ArgsProduct({{1000000, 10000000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CubicConstantColour)->ArgNames({"n", "fresh"})->ArgsProduct({{1000000, 10000000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CubicColourCurve8)->ArgNames({"n", "fresh"})->ArgsProduct({{1000000, 10000000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ColourCurve8OneThread)->ArgName("n")->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime();
