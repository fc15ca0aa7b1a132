// Evaluations per second of one animated scalar with 2, 32 and 256 keys,
// for linear, automatic-Hermite and periodic curves, at times spread over
// the whole axis; and of a four-component colour-curve group through the
// float path the colour lookups use.
#include <benchmark/benchmark.h>

#include <vector>

#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"

namespace {

// Keys lie evenly on the axis from 0 to 1, both ends included; 32 keys are 1/31 apart.
Parameters_cls MakeCurve(int keys, unsigned type, int period) {
    Parameters_cls p("Bench X", "X", 0, true);
    p.mVCKeyFrame.clear();
    for (int i = 0; i < keys; ++i) {
        // A lone key goes to 0, since the division by keys - 1 would otherwise be 0/0.
        const double t = keys == 1 ? 0.0 : static_cast<double>(i) / (keys - 1);
        // Values jump about within 0 to 359: key 9 gets 333, key 10 gets 370 % 360 = 10.
        p.mVCKeyFrame.emplace_back(t, type, (i * 37 % 360) * 1.0);
    }
    p.SetPeriod(period);
    p.AdjustAutoControl();
    return p;
}

// Times that visit every segment, not in key order.
std::vector<double> Times() {
    std::vector<double> times(1024);
    // 389 is odd, so it shares no factor with 1024 and each step from 0 to 1023 appears once: 0,
    // 389, 778, 143 and so on. Dividing by 1023 makes both 0.0 and 1.0 occur.
    for (size_t i = 0; i < times.size(); ++i) times[i] = static_cast<double>((i * 389) % 1024) / 1023.0;
    return times;
}

void Evaluate(benchmark::State& state, unsigned type, int period) {
    Parameters_cls p = MakeCurve(static_cast<int>(state.range(0)), type, period);
    const std::vector<double> times = Times();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.GetInterpolatedValue(times[i], -1, false));
        // The mask wraps 1023 to 0 without a division; it must stay one less than the size of
        // Times(), a power of two.
        i = (i + 1) & 1023;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("evaluations");
}

void BM_EvaluateLinear(benchmark::State& state) { Evaluate(state, KeyFrame_cls::INTERP_LINEAR, 0); }
void BM_EvaluateHermiteAuto(benchmark::State& state) {
    Evaluate(state, KeyFrame_cls::INTERP_HERMITE_AUTO, 0);
}
void BM_EvaluatePeriodicLinear(benchmark::State& state) {
    Evaluate(state, KeyFrame_cls::INTERP_LINEAR, 360);
}

void BM_ColourCurve4Fast(benchmark::State& state) {
    const wxString ids[] = {"R", "G", "B", "A"};
    ParamGroup_cls g("Bench ColorCurve", 4, ids, 0x3023, true);
    // Only the key list is copied, so the period given to MakeCurve does not reach the group's
    // parameters.
    for (Parameters_cls& p : g.mVCParam)
        p.mVCKeyFrame = MakeCurve(static_cast<int>(state.range(0)), KeyFrame_cls::INTERP_HERMITE_AUTO, 0).mVCKeyFrame;
    const std::vector<double> times = Times();
    float out[4];
    size_t i = 0;
    for (auto _ : state) {
        g.GetInterpolatedValue4Fast(out, times[i], -1, false);
        benchmark::DoNotOptimize(out);
        i = (i + 1) & 1023;
    }
    // One item is a whole four-component lookup, not one scalar evaluation.
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("4-component lookups");
}

}  // namespace

BENCHMARK(BM_EvaluateLinear)->Arg(2)->Arg(32)->Arg(256);
BENCHMARK(BM_EvaluateHermiteAuto)->Arg(2)->Arg(32)->Arg(256);
BENCHMARK(BM_EvaluatePeriodicLinear)->Arg(2)->Arg(32)->Arg(256);
BENCHMARK(BM_ColourCurve4Fast)->Arg(2)->Arg(32)->Arg(256);
