/*
 * Times three ways of colouring the same million particles: a table call per particle, table calls
 * on blocks of 256, and direct interpolation in each type's curve group. The benchmarks share one
 * Setup, built on first use before the timed loop, and overwrite the same output buffer.
 */
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#include <wx/init.h>
#include "anim/clsParameters.h"
#include "anim/clsParamGroup.h"
#include "data/clsSnapData.h"
#include "render/clsColorCurve.h"
namespace {
struct Setup {
    std::unique_ptr<ColorCurve_cls> c[4];
    SnapColorTable_str table;
    std::vector<float> v, out;
    std::vector<unsigned char> type;
    int n = 1000000;
    Setup() {
        // Completes before the static Setup does, so at exit the curves are destroyed first, while
        // wxWidgets is still up.
        static wxInitializer init;
        Parameters_cls::msbUndoCommandMake = false;
        static const double kKeys[8][5] = {{0.0, 0, 0, 0, 1},  {0.14, 1, 0, 0, 1},
                                           {0.28, 1, 1, 0, 1}, {0.42, 0, 1, 0, 1},
                                           {0.57, 0, 1, 1, 1}, {0.71, 0, 0, 1, 1},
                                           {0.85, 1, 0, 1, 1}, {1.0, 1, 1, 1, 1}};
        for (int k = 0; k < 4; ++k) {
            c[k].reset(new ColorCurve_cls("B", "b", "1 1 1 1", 8, kKeys));
            c[k]->mCUseColorCurve.mValue = true;
            c[k]->PreCalcScaleFactor();
            table.mpCCurve[k] = c[k].get();
        }
        v.resize(n); out.resize(4 * size_t(n)); type.resize(n);
        unsigned x = 1;
        // Unsigned wraparound keeps the sequence repeatable. The top 24 bits fit a float exactly,
        // giving values in [0, 1); the first is 3967065 / 16777216, about 0.236.
        for (int i = 0; i < n; ++i) { x = x * 1664525u + 1013904223u; v[i] = (x >> 8) / 16777216.0f; type[i] = i % 4; }
        // All four types read v's own storage, so resizing v later would leave these pointers
        // dangling.
        for (int k = 0; k < 4; ++k) table.mpValue[k] = v.data();
        table.Prepare();
    }
};
Setup& S() { static Setup s; return s; }
void BM_PerParticle(benchmark::State& st) {
    Setup& s = S();
    for (auto _ : st) {
        for (int i = 0; i < s.n; ++i) s.table.ColorOf(&s.out[4 * size_t(i)], i, s.type[i]);
        benchmark::ClobberMemory();
    }
}
void BM_Block(benchmark::State& st) {
    Setup& s = S();
    for (auto _ : st) {
        // The last block starts at 999936 and is cut to 64 particles.
        for (int i = 0; i < s.n; i += 256) s.table.ColorBlock(s.out.data(), s.type.data(), i, std::min(s.n, i + 256), 1);
        benchmark::ClobberMemory();
    }
}
void BM_Group(benchmark::State& st) {
    Setup& s = S();
    for (auto _ : st) {
        for (int i = 0; i < s.n; ++i) s.c[s.type[i]]->mpCParamGroup->GetInterpolatedValue4Fast(&s.out[4 * size_t(i)], s.v[i], 0.0, false);
        benchmark::ClobberMemory();
    }
}
}
BENCHMARK(BM_PerParticle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Block)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Group)->Unit(benchmark::kMillisecond);
