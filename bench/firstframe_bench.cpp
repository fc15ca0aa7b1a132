// The first frame of a freshly opened "Simple Binary" file of 10,000,000
// particles (position, velocity, radius, ID, type, value1; 40 bytes a
// record; the type of particle i is i mod 4) with the loader's default
// settings (cubic interpolation): the header read, the block allocated for
// the file and the reader started as the load of a frame does them
// (PDataBlock_cls::LoadData), the body read by the reader thread, then
// one frame of points through the particle drawer, which builds the display
// snapshot and the drawing order (classify 0: the points of attribute 0
// from arrays; classify 1: the default "Use All Attrib" pass), into the back
// buffer of a 1280 x 960 window. Every run starts from nothing: a new slot,
// a new drawer (so a new display snapshot and order), fresh memory.
//
// Against the floor measured first in the same run: fresh memory of the
// file's size, one fread of the file into it, one frame of its positions
// drawn as points straight from the records (PointsFloor's state, stride 40).
// vs_floor is the floor's time over the case's (1 = as fast as the floor);
// first_frame_s the case's seconds; cpus the processors the process may use
// (run it under taskset -c 0-3 for the 4-core figure); peak_B_per_part the
// peak resident bytes per particle.
//
// Needs an X display (run it under scripts/with-xvfb.sh).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <wx/init.h>
#include <wx/utils.h>

#include "anim/clsParameters.h"
#include "data/clsDataLoader.h"
#include "data/clsGrammerBase.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsSnapData.h"
#include "data/clsThreadFileReader.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"

#include "BenchGLContext.h"

namespace {

constexpr int kParticles = 10000000;
constexpr size_t kRecordBytes = 40;
const char* const kBody = "0 1 5 6 7 8";

std::string FilePath() { return "/tmp/kestrune_firstframe_bench_" + std::to_string(getpid()) + ".bin"; }

long long FileBytes() { return 4LL + static_cast<long long>(kRecordBytes) * kParticles; }

// The file, written once (header: Number), particles in the cube -1 to 1.
const std::string& File() {
    static std::string path;
    if (!path.empty()) return path;
    const size_t n = kParticles;
    std::vector<float> xyz(3 * n), v(3 * n, 0.0f), r(n, 0.01f), v1(n);
    std::vector<unsigned char> type(n);
    std::vector<int> id(n);
    unsigned s = 7;
    for (size_t i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k) {
            s = s * 1664525u + 1013904223u;
            xyz[3 * i + k] = static_cast<float>(s >> 8) / 8388608.0f - 1.0f;
        }
        v1[i] = static_cast<float>(i % 1000) * 0.001f;
        // Four types taking turns, as many simulation codes store them.
        type[i] = static_cast<unsigned char>(i % 4);
        id[i] = static_cast<int>(i);
    }
    const BasicDataPointers_cls data(xyz.data(), v.data(), nullptr, nullptr, r.data(), nullptr,
                                     v1.data(), nullptr, type.data(), id.data());
    path = FilePath();
    if (!GrammerBase_cls::WriteSimpleFile(wxString(path), 0, {1}, {0, 1, 5, 6, 7, 8}, 0.0, kParticles, 1,
                                          data))
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    // Let the file's pages settle in the page cache before any timing.
    std::vector<char> warm(1 << 20);
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        while (std::fread(warm.data(), 1, warm.size(), f) == warm.size()) {
        }
        std::fclose(f);
    }
    return path;
}

int Cpus() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 0;
}

double Since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Clear() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Counters(benchmark::State& state, double seconds, int runs) {
    state.counters["first_frame_s"] = runs > 0 ? seconds / runs : 0.0;
    state.counters["cpus"] = Cpus();
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_B_per_part"] = static_cast<double>(usage.ru_maxrss) * 1024.0 / kParticles;
}

double gFloorSeconds = 0.0;

void BM_Floor(benchmark::State& state) {
    static wxInitializer init;
    if (!BenchGLContext::Make()) {
        state.SkipWithError("no GL context");
        return;
    }
    const std::string& path = File();
    const size_t bytes = static_cast<size_t>(FileBytes());
    double seconds = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::unique_ptr<char[]> buffer(new char[bytes]);
        std::FILE* f = std::fopen(path.c_str(), "rb");
        const size_t got = f ? std::fread(buffer.get(), 1, bytes, f) : 0;
        if (f) std::fclose(f);
        if (got != bytes) state.SkipWithError("short read");
        Clear();
        glEnable(GL_DEPTH_TEST);
        glPointSize(1.0f);
        glColor4f(1.0f, 0.8f, 0.2f, 1.0f);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(kRecordBytes), buffer.get() + 4);
        glDrawArrays(GL_POINTS, 0, kParticles);
        glDisableClientState(GL_VERTEX_ARRAY);
        glFinish();
        buffer.reset();
        seconds += Since(t0);
        ++runs;
    }
    gFloorSeconds = runs > 0 ? seconds / runs : 0.0;
    Counters(state, seconds, runs);
}

void BM_FirstFrame(benchmark::State& state) {
    static wxInitializer init;
    if (!BenchGLContext::Make()) {
        state.SkipWithError("no GL context");
        return;
    }
    const int classify = static_cast<int>(state.range(0));
    const std::string& path = File();
    DataLoader_cls loader(nullptr);
    loader.ReadStrLine("DataLoadDataType=0");
    loader.ReadStrLine("DataLoadGrammerHead=1");
    loader.ReadStrLine(wxString("DataLoadGrammerBody=") + kBody);
    loader.SetLoadInfo();
    PDataBlock_cls::mspCDataLoaderLink = &loader;
    DrawOption_cls option;
    option.mCClassify.mValue = static_cast<unsigned>(classify);
    option.mCSortOrder.mValue = 0;
    std::unique_ptr<GLAttribute_cls> owned[4];
    GLAttribute_cls* attributes[4];
    {
        const ParamCommandsOff_cls off;
        for (int k = 0; k < 4; ++k) {
            owned[k].reset(new GLAttribute_cls(nullptr, k, &option));
            attributes[k] = owned[k].get();
        }
    }
    double seconds = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::unique_ptr<PDataSnap_cls> slot(new PDataSnap_cls(nullptr, 0));
        PDataBlock_cls& block = *slot->mpCBlock;
        // The program's own path: the header, the arrays and the reader in
        // the lowest idle slot (0), as a load of the current frame does.
        slot->mbReading = true;
        if (!block.LoadData(wxString(path))) {
            state.SkipWithError("cannot start the reader");
            break;
        }
        while (!GAbThreadReaderFinished[0].load(std::memory_order_acquire)) wxMicroSleep(200);
        ThreadFileReader_cls::ReleaseFinishedSlots();
        if (block.mPNum != kParticles || !slot->mbLoaded) {
            state.SkipWithError("the file was not read");
            break;
        }
        std::unique_ptr<GLDrawData_cls> drawer(new GLDrawData_cls());
        Clear();
        drawer->GLDraw(0, &block, attributes, 0.0);
        glFinish();
        seconds += Since(t0);
        ++runs;
        if (GLDrawData_cls::mspCSnapShot == nullptr ||
            GLDrawData_cls::mspCSnapShot->mpXYZ[3 * (kParticles - 1)] != block.mpXYZ[3 * (kParticles - 1)])
            state.SkipWithError("the frame did not show what was read");
        // Untimed: the drawer takes its snapshot and order along.
        state.PauseTiming();
        drawer.reset();
        slot.reset();
        state.ResumeTiming();
    }
    Counters(state, seconds, runs);
    const double perRun = runs > 0 ? seconds / runs : 0.0;
    state.counters["vs_floor"] = perRun > 0 && gFloorSeconds > 0 ? gFloorSeconds / perRun : 0.0;
}

// The floor first: each case is compared with the floor of the same run.
BENCHMARK(BM_Floor)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstFrame)->ArgName("classify")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Cleanup {
    ~Cleanup() { std::remove(FilePath().c_str()); }
} gCleanup;

}  // namespace
