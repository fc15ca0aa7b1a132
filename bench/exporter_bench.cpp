// Exporting one snapshot of 1,000,000 particles in the default layout
// (header Time, Number; body position, velocity, radius, ID, type, value1)
// through the data exporter, as "Simple Binary" and as "Simple Ascii",
// against writing the same bytes with the C library: one fwrite of the
// finished binary file, and fprintf of the same text lines. The exporter
// saves as every save does (a temporary file beside the target, synced to
// the disk, renamed over the target, the folder synced), so the baselines
// do the same: fwrite or fprintf into a temporary file, fflush, fsync,
// rename, fsync of the folder. The baselines run first in the same
// process; every run writes a file in a folder of its own under /tmp
// (removed at the end). Counters:
//   MB_per_s     file bytes per second;
//   vs_fwrite    binary export against the fwrite baseline (goal >= 0.8);
//   vs_fprintf   text export against the fprintf baseline (goal >= 3);
//   cpus         processors the process may use (taskset).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include "data/clsDataExporter.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSnap.h"

namespace {

constexpr int kParticles = 1000000;

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path p = "/tmp/kestrune_export_bench_" + std::to_string(getpid());
        std::filesystem::create_directories(p);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        return p;
    }();
    return folder;
}

std::string PathOf(const char* name) { return (Folder() / name).string(); }

// The snapshot, built once.
PDataSnap_cls& Snapshot() {
    static std::unique_ptr<PDataSnap_cls> slot = [] {
        auto s = std::make_unique<PDataSnap_cls>(nullptr, 0);
        PDataBlock_cls* b = s->mpCBlock;
        b->mbAJ = 0;
        b->mbID = true;
        b->Allocate(kParticles);
        for (int i = 0; i < kParticles; ++i) {
            b->mpXYZ[3 * i] = 0.001f * i;
            b->mpXYZ[3 * i + 1] = -0.5f * (i % 1000);
            b->mpXYZ[3 * i + 2] = 1234.5678f / (1 + i % 97);
            b->mpV[3 * i] = 1.0f / (1 + i % 13);
            b->mpV[3 * i + 1] = 0.0f;
            b->mpV[3 * i + 2] = -3.25f;
            b->mpRadius[i] = 0.01f + 1e-4f * (i % 100);
            b->mpValue1[i] = 1e5f / (1 + i);
            b->mpType[i] = static_cast<unsigned char>(i % 4);
            b->mpID[i] = i;
        }
        s->mTime = 12.75;
        return s;
    }();
    return *slot;
}

DataExporter_cls& Exporter(int type) {
    static DataExporter_cls exporter(nullptr, nullptr);
    exporter.mDataType.mValue = type;
    return exporter;
}

// The writers' one line per file goes nowhere while timing.
class QuietStdout {
public:
    QuietStdout() : mSaved(dup(1)) {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(mSaved, 1);
        close(mSaved);
    }

private:
    int mSaved;
};

int Cpus() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 0;
}

double gBaselineMBs[2] = {0.0, 0.0};  // binary, text

// Writes the file through write(f) as a save does: a temporary file beside
// it, flushed and synced, renamed over it, the folder synced.
template <class Writer>
void SaveLikeAFile(const std::string& path, Writer write) {
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0) return;
    std::FILE* f = fdopen(fd, "wb");
    if (f == nullptr) {
        close(fd);
        unlink(temporary.c_str());
        return;
    }
    write(f);
    std::fflush(f);
    fsync(fileno(f));
    std::fclose(f);
    std::rename(temporary.c_str(), path.c_str());
    const int folder = open(Folder().c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

// Times body() per iteration and sets the counters; the file it writes
// gives the byte count.
template <class Body>
void Measure(benchmark::State& state, int type, bool baseline, const std::string& path, Body body) {
    double seconds = 0.0;
    {
        QuietStdout quiet;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            body();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    const double bytes = static_cast<double>(std::filesystem::file_size(path));
    const double mbs = seconds > 0 ? bytes * state.iterations() / seconds / 1e6 : 0.0;
    if (baseline) gBaselineMBs[type] = mbs;
    state.counters["MB_per_s"] = mbs;
    if (!baseline)
        state.counters[type == 0 ? "vs_fwrite" : "vs_fprintf"] = gBaselineMBs[type] > 0 ? mbs / gBaselineMBs[type] : 0.0;
    state.counters["cpus"] = Cpus();
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

void BM_FwriteBaseline(benchmark::State& state) {
    // The bytes of the exported file, made once by the exporter itself.
    static const std::vector<char> bytes = [] {
        const std::string made = PathOf("made.dat");
        QuietStdout quiet;
        Exporter(0).ExportBinary(wxString::FromUTF8(made.c_str()), Snapshot().mpCBlock, 1);
        std::ifstream in(made, std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    const std::string path = PathOf("fwrite.dat");
    Measure(state, 0, true, path, [&] {
        SaveLikeAFile(path, [&](std::FILE* f) { std::fwrite(bytes.data(), 1, bytes.size(), f); });
    });
}

void BM_FprintfBaseline(benchmark::State& state) {
    const PDataBlock_cls* b = Snapshot().mpCBlock;
    const std::string path = PathOf("fprintf.txt");
    Measure(state, 1, true, path, [&] { SaveLikeAFile(path, [&](std::FILE* f) {
        std::fprintf(f, "%f\n%d\n", static_cast<double>(static_cast<float>(12.75)), kParticles);
        for (int i = 0; i < kParticles; ++i)
            std::fprintf(f, "%f %f %f %f %f %f %f %d %d %f \n", b->mpXYZ[3 * i], b->mpXYZ[3 * i + 1],
                         b->mpXYZ[3 * i + 2], b->mpV[3 * i], b->mpV[3 * i + 1], b->mpV[3 * i + 2],
                         b->mpRadius[i], b->mpID[i], b->mpType[i], b->mpValue1[i]);
    }); });
}

void BM_ExportBinary(benchmark::State& state) {
    const std::string path = PathOf("export.dat");
    const wxString wxPath = wxString::FromUTF8(path.c_str());
    Measure(state, 0, false, path, [&] { Exporter(0).ExportBinary(wxPath, Snapshot().mpCBlock, 1); });
}

void BM_ExportAscii(benchmark::State& state) {
    const std::string path = PathOf("export.txt");
    const wxString wxPath = wxString::FromUTF8(path.c_str());
    Measure(state, 1, false, path, [&] { Exporter(1).ExportAscii(wxPath, Snapshot().mpCBlock, 1); });
    // The same text as the baseline's, byte for byte.
    std::ifstream a(path, std::ios::binary), b(PathOf("fprintf.txt"), std::ios::binary);
    const std::string ours((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    const std::string theirs((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    if (ours != theirs) state.SkipWithError("the exported text differs from fprintf's");
}

}  // namespace

BENCHMARK(BM_FwriteBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportBinary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FprintfBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportAscii)->Unit(benchmark::kMillisecond)->UseRealTime();
