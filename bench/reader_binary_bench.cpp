// Reading a "Simple Binary" body of 10,000,000 particles through a reader
// thread (with its read-ahead threads), in the default layout and in a
// general layout of the same fields in another order, against one plain
// fread of the whole file into memory. Both sides run in two states: fresh
// (destination memory allocated for every run, so that the copy touches new
// pages, which is slow on some machines; the reader's kept chunk buffers
// given back too) and reused (memory used before, as on a reload or in the
// play loop: the block's arrays kept by Allocate for the same count and the
// reader's chunk buffers kept by its slot, the baseline's buffer kept).
// Each side first reads untimed (the file into the page cache; in the
// reused state into the very memory the timed runs use), so that the
// reused baseline is a warm fread and not a first copy into new pages.
// Every run is compared with the baseline of the same state, measured
// earlier in the same run; the fresh reader runs come after the reused
// ones and are compared with them too. Counters:
//   MB_per_s          file bytes per second;
//   vs_fread          speed relative to the baseline of the same state;
//   time_vs_fread     time relative to it (goal for the reused reader:
//                     at most 1.3);
//   vs_reused         fresh runs: speed relative to the reused run of the
//                     same layout;
//   peak_B_per_part   peak resident memory of the process so far per
//                     particle (arrays, buffers and the program);
//   cpus              processors the process may use (taskset).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <wx/init.h>
#include <wx/utils.h>

#include "data/clsDataLoader.h"
#include "data/clsGrammerBase.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsThreadFileReader.h"

namespace {

constexpr int kParticles = 10000000;

struct Layout_str {
    const char* mBody;
    std::vector<int> mCodes;
};
const Layout_str kLayouts[2] = {{"0 1 5 6 7 8", {0, 1, 5, 6, 7, 8}}, {"6 0 1 5 7 8", {6, 0, 1, 5, 7, 8}}};

std::string FilePath(int layout) {
    return "/tmp/kestrune_reader_bench_" + std::to_string(getpid()) + "_" + std::to_string(layout) +
           ".bin";
}

// The file of the layout, written once (header: Number).
const std::string& File(int layout) {
    static std::string paths[2];
    if (!paths[layout].empty()) return paths[layout];
    const size_t n = kParticles;
    std::vector<float> xyz(3 * n), v(3 * n), r(n), v1(n);
    std::vector<unsigned char> type(n);
    std::vector<int> id(n);
    for (size_t i = 0; i < n; ++i) {
        xyz[3 * i] = static_cast<float>(i);
        xyz[3 * i + 1] = 0.5f * i;
        xyz[3 * i + 2] = -1.0f;
        v[3 * i] = 1.0f;
        r[i] = 0.01f;
        v1[i] = static_cast<float>(i % 1000);
        type[i] = static_cast<unsigned char>(i % 4);
        id[i] = static_cast<int>(i);
    }
    const BasicDataPointers_cls data(xyz.data(), v.data(), nullptr, nullptr, r.data(), nullptr,
                                     v1.data(), nullptr, type.data(), id.data());
    paths[layout] = FilePath(layout);
    if (!GrammerBase_cls::WriteSimpleFile(wxString(paths[layout]), 0, {1}, kLayouts[layout].mCodes,
                                          0.0, kParticles, 1, data))
        std::fprintf(stderr, "cannot write %s\n", paths[layout].c_str());
    return paths[layout];
}

long long FileBytes(int layout) { return 4LL + 40LL * kParticles; }

double gBaselineMBs[2] = {0.0, 0.0};  // fresh, reused
double gReusedMBs[2] = {0.0, 0.0};    // reader, reused, per layout

int Cpus() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 0;
}

void SetCounters(benchmark::State& state, double seconds, int runs, int reused, bool baseline,
                 int layout = 0) {
    const double mbs = seconds > 0 ? FileBytes(0) * runs / seconds / 1e6 : 0.0;
    if (baseline) gBaselineMBs[reused] = mbs;
    state.counters["MB_per_s"] = mbs;
    state.counters["vs_fread"] = gBaselineMBs[reused] > 0 ? mbs / gBaselineMBs[reused] : 0.0;
    state.counters["time_vs_fread"] = mbs > 0 ? gBaselineMBs[reused] / mbs : 0.0;
    if (!baseline && reused) gReusedMBs[layout] = mbs;
    if (!baseline && !reused)
        state.counters["vs_reused"] = gReusedMBs[layout] > 0 ? mbs / gReusedMBs[layout] : 0.0;
    state.counters["cpus"] = Cpus();
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_B_per_part"] = static_cast<double>(usage.ru_maxrss) * 1024.0 / kParticles;
    state.SetBytesProcessed(static_cast<int64_t>(FileBytes(0)) * state.iterations());
}

void BM_Fread(benchmark::State& state) {
    const int reused = static_cast<int>(state.range(0));
    const std::string& path = File(0);
    const size_t bytes = static_cast<size_t>(FileBytes(0));
    const auto readInto = [&](char* buffer) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        const size_t got = f ? std::fread(buffer, 1, bytes, f) : 0;
        if (f) std::fclose(f);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(buffer[bytes / 2]);
    };
    std::unique_ptr<char[]> kept;
    if (reused) {
        // Untimed reads into the memory the timed runs read into: its pages
        // are there and the copy into them is warm, as on a reload.
        kept.reset(new char[bytes]);
        std::memset(kept.get(), 0, bytes);
        for (int warm = 0; warm < 2; ++warm) readInto(kept.get());
    } else {
        std::unique_ptr<char[]> warm(new char[bytes]);
        readInto(warm.get());  // the file into the page cache only
    }
    double seconds = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<char[]> fresh;
        char* buffer = kept.get();
        if (!reused) {
            fresh.reset(new char[bytes]);
            buffer = fresh.get();
        }
        readInto(buffer);
        fresh.reset();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    SetCounters(state, seconds, runs, reused, true);
}

void BM_Reader(benchmark::State& state) {
    static wxInitializer initializer;
    const int layout = static_cast<int>(state.range(0));
    const int reused = static_cast<int>(state.range(1));
    const std::string& path = File(layout);
    DataLoader_cls loader(nullptr);
    loader.ReadStrLine("DataLoadDataType=0");
    loader.ReadStrLine("DataLoadGrammerHead=1");
    loader.ReadStrLine(wxString("DataLoadGrammerBody=") + kLayouts[layout].mBody);
    loader.SetLoadInfo();
    PDataSnap_cls snap(nullptr, 0);
    PDataBlock_cls& block = *snap.mpCBlock;
    block.mbAJ = 0;
    block.mbID = true;
    if (reused) {
        block.Allocate(kParticles);
        std::memset(block.mpXYZ, 0, sizeof(float) * 3 * kParticles);
        std::memset(block.mpV, 0, sizeof(float) * 3 * kParticles);
        std::memset(block.mpRadius, 0, sizeof(float) * kParticles);
        std::memset(block.mpValue1, 0, sizeof(float) * kParticles);
        std::memset(block.mpID, 0, sizeof(int) * kParticles);
        std::memset(block.mpType, 0, kParticles);
    }
    // One reading in slot 0, as the loader starts it; false when the reader
    // cannot start. The slot is released as the main window's timer does.
    const auto readOnce = [&]() {
        block.Allocate(kParticles);
        GAbThreadReaderFinished[0] = false;
        ThreadFileReader_cls* reader = new ThreadFileReader_cls();
        GApCThreadReader[0] = reader;
        if (!reader->SetParameters(0, &loader, &block, wxString(path), kParticles, true) ||
            reader->Run() != wxTHREAD_NO_ERROR) {
            GApCThreadReader[0] = nullptr;
            delete reader;
            return false;
        }
        while (!GAbThreadReaderFinished[0].load(std::memory_order_acquire)) wxMicroSleep(200);
        GApCThreadReader[0] = nullptr;
        reader->Wait();
        delete reader;
        return true;
    };
    // Untimed: the file into the page cache and, when reused, the arrays
    // and the slot's chunk buffers used once, as on a reload.
    if (!readOnce()) state.SkipWithError("cannot start the reader");
    double seconds = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!reused) {
            block.ReleaseData();
            ThreadFileReader_cls::ReleaseIdleBuffers(0);
        }
        if (!readOnce()) {
            state.SkipWithError("cannot start the reader");
            break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
        if (block.mpXYZ[3 * (kParticles - 1)] != static_cast<float>(kParticles - 1))
            state.SkipWithError("wrong values read");
    }
    SetCounters(state, seconds, runs, reused, false, layout);
}

// Baselines first: each reader run is compared with the baseline of its
// state measured before it, and each fresh reader run with the reused one.
BENCHMARK(BM_Fread)->ArgName("reused")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Reader)
    ->ArgNames({"general", "reused"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

struct Cleanup {
    ~Cleanup() {
        std::remove(FilePath(0).c_str());
        std::remove(FilePath(1).c_str());
    }
} gCleanup;

}  // namespace
