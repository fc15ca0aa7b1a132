// The first frame of a freshly opened "Simple Binary" file of 10,000,000
// particles (position, velocity, radius, ID, type, value1; 40 bytes a
// record; the type of particle i is i mod 4; in the box of the paint
// benchmark, BenchProgram.h) in the real program: its main window with view
// 0 alone at 1280 x 960 and its defaults ("Use All Attrib", point size 10,
// the off-screen view), the loader's default settings but the layout. A run
// starts where the file dialog's Return does (the undoable load, Main_cls::
// OpenDataFileCommand) and ends when the view has painted a frame that
// shows the particles and the GL has finished it; the data of the run
// before are closed first (untimed), so every run reads into fresh memory
// and builds a fresh display snapshot and order.
//
// Against the composed floor measured first in the same run: fresh memory
// of the file's size populated in bulk on four threads, one fread of the
// file into it, and one frame of its positions drawn as points of size 10
// straight from the records (stride 40, one colour, depth tested and not
// written, as the program's pass draws them) in the program's view with
// its camera. vs_floor is the floor's time over the program's (1 = as fast
// as the floor); first_frame_s the program's seconds (goal: at most 1.5);
// floor_*_s the floor's parts; cpus the processors the process may use
// (run it under taskset -c 0-3 with LP_NUM_THREADS=4 for the 4-core
// figure).
//
// Needs an X server (from the project root, the program's resources are
// read from there): scripts/with-xvfb.sh build/rel/bench/firstframe_bench
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>


#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "app/clsPreference.h"
#include "data/clsDataLoader.h"
#include "data/clsGrammerBase.h"
#include "data/clsParticleDataBlock.h"

#include "BenchProgram.h"

namespace {

constexpr int kParticles = 10000000;
constexpr size_t kRecordBytes = 40;
const char* const kBody = "0 1 5 6 7 8";

std::string FilePath() { return "/tmp/kestrune_firstframe_bench_" + std::to_string(getpid()) + ".bin"; }

size_t FileBytes() { return 4 + kRecordBytes * kParticles; }

// The file, written once (header: Number).
const std::string& File() {
    static std::string path;
    if (!path.empty()) return path;
    const size_t n = kParticles;
    const std::vector<float> xyz = BenchProgram::Positions(kParticles);
    std::vector<float> v(3 * n, 0.0f), r(n, 0.01f), v1(n);
    std::vector<unsigned char> type(n);
    std::vector<int> id(n);
    for (size_t i = 0; i < n; ++i) {
        v1[i] = static_cast<float>(i % 1000) * 0.001f;
        // Four types taking turns, as many simulation codes store them.
        type[i] = static_cast<unsigned char>(i % 4);
        id[i] = static_cast<int>(i);
    }
    std::vector<float> positions = xyz;
    const BasicDataPointers_cls data(positions.data(), v.data(), nullptr, nullptr, r.data(), nullptr, v1.data(),
                                     nullptr, type.data(), id.data());
    path = FilePath();
    if (!GrammerBase_cls::WriteSimpleFile(wxString(path), 0, {1}, {0, 1, 5, 6, 7, 8}, 0.0, kParticles, 1, data))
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

BenchProgram::Program* GpProgram = nullptr;
double gFloorSeconds = 0.0;

// Fresh memory of bytes, its pages populated in bulk on four threads
// (written through where the system cannot populate them).
char* Populated(size_t bytes) {
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    char* data = static_cast<char*>(memory);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t quarter = (bytes / 4 + page - 1) / page * page;
    std::vector<std::thread> threads;
    for (size_t from = 0; from < bytes; from += quarter)
        threads.emplace_back([=] {
            const size_t length = std::min(quarter, bytes - from);
            if (madvise(data + from, length, MADV_POPULATE_WRITE) != 0)
                for (size_t at = 0; at < length; at += page) data[from + at] = 0;
        });
    for (std::thread& t : threads) t.join();
    return data;
}

void BM_Floor(benchmark::State& state) {
    const std::string& path = File();
    const size_t bytes = FileBytes();
    double populate = 0.0, read = 0.0, frame = 0.0;
    int runs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        char* buffer = Populated(bytes);
        if (buffer == nullptr) {
            state.SkipWithError("no memory");
            break;
        }
        populate += Since(t0);
        t0 = std::chrono::steady_clock::now();
        std::FILE* f = std::fopen(path.c_str(), "rb");
        const size_t got = f ? std::fread(buffer, 1, bytes, f) : 0;
        if (f) std::fclose(f);
        read += Since(t0);
        if (got != bytes) state.SkipWithError("short read");
        t0 = std::chrono::steady_clock::now();
        GpProgram->FloorFrame([&] {
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glPointSize(10.0f);
            glColor4f(1.0f, 0.8f, 0.2f, 1.0f);
            glEnableClientState(GL_VERTEX_ARRAY);
            glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(kRecordBytes), buffer + 4);
            glDrawArrays(GL_POINTS, 0, kParticles);
            glDisableClientState(GL_VERTEX_ARRAY);
            glDepthMask(GL_TRUE);
        });
        frame += Since(t0);
        munmap(buffer, bytes);
        ++runs;
    }
    const double n = std::max(runs, 1);
    gFloorSeconds = (populate + read + frame) / n;
    state.counters["first_frame_s"] = gFloorSeconds;
    state.counters["floor_populate_s"] = populate / n;
    state.counters["floor_read_s"] = read / n;
    state.counters["floor_frame_s"] = frame / n;
    state.counters["cpus"] = Cpus();
}

void BM_FirstFrame(benchmark::State& state) {
    const wxString path(File());
    double seconds = 0.0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GpProgram->mpMain->CloseData();
        state.ResumeTiming();
        const double s = GpProgram->OpenFile(path);
        if (s < 0.0) {
            state.SkipWithError("the view did not show the file");
            break;
        }
        seconds += s;
        ++runs;
    }
    const double perRun = runs > 0 ? seconds / runs : 0.0;
    state.counters["first_frame_s"] = perRun;
    state.counters["vs_floor"] = perRun > 0 && gFloorSeconds > 0 ? gFloorSeconds / perRun : 0.0;
    state.counters["cpus"] = Cpus();
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchProgram::Start(argc, argv)) return 1;
    GpProgram = new BenchProgram::Program();
    DataLoader_cls* loader = GpProgram->mpMain->mpCDataLoader;
    loader->ReadStrLine("DataLoadGrammerHead=1");
    loader->ReadStrLine(wxString("DataLoadGrammerBody=") + kBody);
    loader->mReadAsSequence.mValue = 0;
    loader->SetLoadInfo();
    // The floor first: the program's runs are compared with the floor of the same run.
    benchmark::RegisterBenchmark("Floor", BM_Floor)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("FirstFrame", BM_FirstFrame)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    delete GpProgram;
    std::remove(FilePath().c_str());
    BenchProgram::Finish();
    return 0;
}
