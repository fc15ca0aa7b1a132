// Parsing a "Simple Ascii" body of 2,000,000 particles in the default layout
// with 1, 2 and 4 parser threads, against one thread converting the same
// text with strtod. Destination arrays are either fresh (allocated for every
// run inside the timed part, so that the conversion touches new pages, which
// is slow on some machines: plain heap arrays for the baseline, a block's
// arrays from PDataBlock_cls::Allocate for the parsers) or reused (touched
// before); every run is compared with the baseline in the same state, and
// each fresh parser run with the reused run of as many parsers, measured
// before it. Counters:
//   bytes_per_second  text converted per second;
//   vs_strtod         speed relative to the baseline of the same state,
//                     measured earlier in the same run;
//   peak_B_per_part   peak resident memory of the process during the
//                     benchmark per particle (text, arrays and the program);
//   text_B_per_part   the one shared text per particle;
//   cpu_ms_per_run    processor time of all threads per run (what the
//                     run costs whatever else the machine is doing);
//   vs_reused         fresh parser runs: speed relative to the reused run
//                     with as many parsers;
//   cpus              processors the process may use (taskset).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/resource.h>

#include <wx/init.h>

#include "data/clsGrammerBase.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsThreadFileReaderAscii.h"

namespace {

constexpr int kParticles = 2000000;
constexpr int kHeaderLines = 2;

const std::vector<int>& DefaultBody() {
    static const std::vector<int> body = {
        GrammerBase_cls::BODY_XYZ, GrammerBase_cls::BODY_V,    GrammerBase_cls::BODY_RADIUS,
        GrammerBase_cls::BODY_ID,  GrammerBase_cls::BODY_TYPE, GrammerBase_cls::BODY_VALUE1};
    return body;
}

// A file as the exporter writes it: time, count, then one line a particle.
const std::string& Text() {
    static const std::string text = [] {
        std::string t = "0.500000\n" + std::to_string(kParticles) + "\n";
        t.reserve(static_cast<size_t>(kParticles) * 90);
        unsigned state = 12345;
        auto next = [&state] {
            state = state * 1103515245u + 12345u;
            return static_cast<double>((state >> 8) & 0xffff) / 65536.0;
        };
        char line[256];
        for (int i = 0; i < kParticles; ++i) {
            const int n = std::snprintf(line, sizeof(line),
                                        "%f %f %f %f %f %f %f %d %d %f \n", 100.0 * next(),
                                        -50.0 * next(), 1000.0 * next(), next() - 0.5,
                                        2.0 * next(), -next(), 0.01 + next(), i,
                                        static_cast<int>(4 * next()), 1.0e3 * next());
            t.append(line, static_cast<size_t>(n));
        }
        return t;
    }();
    return text;
}

// Destination arrays of the default layout: plain heap arrays, or the
// arrays of a block (fromBlock) as the reader fills them.
struct Arrays {
    Arrays(bool fromBlock, bool touch) : slot(nullptr, 0) {
        if (fromBlock) {
            PDataBlock_cls& b = *slot.mpCBlock;
            b.mbAJ = 0;
            b.Allocate(kParticles);
            pointers = BasicDataPointers_cls(b.mpXYZ, b.mpV, nullptr, nullptr, b.mpRadius, nullptr,
                                             b.mpValue1, nullptr, b.mpType, b.mpID);
        } else {
            xyz.reset(new float[3 * kParticles]);
            v.reset(new float[3 * kParticles]);
            radius.reset(new float[kParticles]);
            value1.reset(new float[kParticles]);
            id.reset(new int[kParticles]);
            type.reset(new unsigned char[kParticles]);
            pointers = BasicDataPointers_cls(xyz.get(), v.get(), nullptr, nullptr, radius.get(),
                                             nullptr, value1.get(), nullptr, type.get(), id.get());
        }
        if (!touch) return;
        std::memset(pointers.mpXYZ, 0, 3 * sizeof(float) * kParticles);
        std::memset(pointers.mpV, 0, 3 * sizeof(float) * kParticles);
        std::memset(pointers.mpRadius, 0, sizeof(float) * kParticles);
        std::memset(pointers.mpValue1, 0, sizeof(float) * kParticles);
        std::memset(pointers.mpID, 0, sizeof(int) * kParticles);
        std::memset(pointers.mpType, 0, kParticles);
    }
    const BasicDataPointers_cls& Pointers() const { return pointers; }
    PDataSnap_cls slot;
    std::unique_ptr<float[]> xyz, v, radius, value1;
    std::unique_ptr<int[]> id;
    std::unique_ptr<unsigned char[]> type;
    BasicDataPointers_cls pointers;
};

// One thread, strtod/strtol over the body, line after line.
void ConvertWithStrtod(const std::string& text, const BasicDataPointers_cls& d) {
    const char* p = text.c_str();
    for (int h = 0; h < kHeaderLines; ++h) p = std::strchr(p, '\n') + 1;
    char* end = nullptr;
    for (size_t i = 0; i < static_cast<size_t>(kParticles); ++i) {
        for (int k = 0; k < 3; ++k) {
            d.mpXYZ[3 * i + k] = static_cast<float>(std::strtod(p, &end));
            p = end;
        }
        for (int k = 0; k < 3; ++k) {
            d.mpV[3 * i + k] = static_cast<float>(std::strtod(p, &end));
            p = end;
        }
        d.mpRadius[i] = static_cast<float>(std::strtod(p, &end));
        d.mpID[i] = static_cast<int>(std::strtol(end, &end, 10));
        d.mpType[i] = GrammerBase_cls::TypeFromInt(static_cast<int32_t>(std::strtol(end, &end, 10)));
        d.mpValue1[i] = static_cast<float>(std::strtod(end, &end));
        p = std::strchr(end, '\n') + 1;
    }
}

// Peak resident memory: reset (where the system allows it) and read.
void ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    if (clear) clear << "5";
}
double PeakMemoryBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb * 1024.0;
        }
        std::getline(status, key);
    }
    return 0.0;
}

// Processor time of the process so far (all threads), in seconds.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * t.tv_usec; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Seconds per run of the baseline, fresh [0] and reused [1].
double gBaselineSeconds[2] = {0.0, 0.0};
// Seconds per reused parser run, by parser count.
double gReusedSeconds[8] = {};

template <typename Convert>
void Run(benchmark::State& state, bool fresh, bool fromBlock, Convert convert, double* baselineOut,
         double* reusedSeconds) {
    // The parsers are toolkit threads.
    static wxInitializer toolkit;
    const std::string& text = Text();
    ResetPeakMemory();
    std::unique_ptr<Arrays> reused(fresh ? nullptr : new Arrays(fromBlock, true));
    double total = 0.0;
    double cpu = 0.0;
    for (auto _ : state) {
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<Arrays> own(fresh ? new Arrays(fromBlock, false) : nullptr);
        const Arrays& arrays = fresh ? *own : *reused;
        convert(text, arrays.Pointers());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += ProcessCpuSeconds() - cpuStart;
        benchmark::DoNotOptimize(arrays.Pointers().mpXYZ[3 * kParticles - 1]);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double perRun = total / static_cast<double>(state.iterations());
    if (baselineOut != nullptr) *baselineOut = perRun;
    const double baseline = gBaselineSeconds[fresh ? 0 : 1];
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.counters["vs_strtod"] = baseline > 0.0 ? baseline / perRun : 0.0;
    state.counters["peak_B_per_part"] = PeakMemoryBytes() / kParticles;
    state.counters["cpu_ms_per_run"] = 1000.0 * cpu / static_cast<double>(state.iterations());
    state.counters["text_B_per_part"] = static_cast<double>(text.size()) / kParticles;
    if (reusedSeconds != nullptr && !fresh) *reusedSeconds = perRun;
    if (reusedSeconds != nullptr && fresh)
        state.counters["vs_reused"] = perRun > 0.0 ? *reusedSeconds / perRun : 0.0;
    cpu_set_t set;
    state.counters["cpus"] = sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 0;
}

void BM_Strtod(benchmark::State& state) {
    const bool fresh = state.range(0) != 0;
    Run(state, fresh, false, ConvertWithStrtod, &gBaselineSeconds[fresh ? 0 : 1], nullptr);
}

void BM_Parsers(benchmark::State& state) {
    const bool fresh = state.range(0) != 0;
    const int threads = static_cast<int>(state.range(1));
    Run(state, fresh, true,
        [threads](const std::string& text, const BasicDataPointers_cls& data) {
            ThreadAsciiReader_cls::ParseText(-1, text, kParticles, kHeaderLines, threads,
                                             DefaultBody(), true, data, nullptr);
        },
        nullptr, &gReusedSeconds[threads & 7]);
}

}  // namespace

// The baselines run first, so every parser run has its reference; the
// reused parser runs come before the fresh ones.
BENCHMARK(BM_Strtod)->ArgName("fresh")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_Parsers)
    ->ArgNames({"fresh", "parsers"})
    ->ArgsProduct({{0, 1}, {1, 2, 4}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
