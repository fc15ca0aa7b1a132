// Reading an "HDF5 (SIMPLE)" file of 4 snapshot groups of 1,000,000
// particles each ("xyz", "vxvyvz", "radius", "ID", "value1", "type")
// through ThreadFileReader_cls::ReadHDF5Body (walk, layout check, every
// snapshot, the modifiers) against direct H5Dread calls of the same
// datasets into memory. Both sides run in two states: fresh (destination
// memory new for every run, so that the reading touches new pages, which is
// slow on some machines: pages mapped anew for the baseline, the blocks'
// arrays allocated by PDataBlock_cls::Allocate inside the timed part for
// the reader) and reused (the same memory, read into before). Each side
// first reads untimed: the file into the page cache and, in the reused
// state, the datasets into the very memory the timed runs use, so that the
// reused baseline times a warm read and not a first copy into new pages.
// Every run is compared with the baseline of the same state, measured
// earlier in the same run; the fresh reader runs after the reused one and is
// compared with it too. Counters:
//   MB_per_s     dataset bytes per second;
//   vs_h5dread   speed relative to the baseline of the same state;
//   time_vs_h5dread  time relative to it;
//   vs_reused    the fresh reader: speed relative to the reused reader;
//   cpus         processors the process may use (taskset).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <H5Cpp.h>
#include <wx/init.h>

#include "data/clsHDF5Common.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsThreadFileReader.h"

namespace {

constexpr int kParticles = 1000000;
constexpr int kGroups = 4;
// Bytes a particle of one snapshot stores: xyz, v, radius, ID, value1, type.
constexpr long long kParticleBytes = 12 + 12 + 4 + 4 + 4 + 1;
constexpr long long kBytes = kParticleBytes * kParticles * kGroups;

std::string FilePath() { return "/tmp/kestrune_hdf5_bench_" + std::to_string(getpid()) + ".h5"; }

const std::string& File() {
    static std::string path;
    if (!path.empty()) return path;
    path = FilePath();
    H5::Exception::dontPrint();
    H5::H5File file(path, H5F_ACC_TRUNC);
    const size_t n = kParticles;
    std::vector<float> xyz(3 * n), v(3 * n), r(n), v1(n);
    std::vector<int> id(n);
    std::vector<unsigned char> type(n);
    for (size_t i = 0; i < n; ++i) {
        xyz[3 * i] = static_cast<float>(i);
        xyz[3 * i + 1] = 0.5f * i;
        v[3 * i] = 1.0f;
        r[i] = 0.01f;
        v1[i] = static_cast<float>(i % 1000);
        id[i] = static_cast<int>(i);
        type[i] = static_cast<unsigned char>(i % 4);
    }
    const auto write = [](H5::Group& g, const char* name, int cols, const H5::PredType& t, const void* data) {
        const hsize_t dims[2] = {kParticles, static_cast<hsize_t>(cols)};
        H5::DataSet set = g.createDataSet(name, t, H5::DataSpace(cols == 3 ? 2 : 1, dims));
        set.write(data, t);
    };
    for (int k = 0; k < kGroups; ++k) {
        H5::Group g = file.createGroup("s" + std::to_string(k));
        const float time = 0.1f * k;
        const int number = kParticles;
        g.createAttribute("time", H5::PredType::NATIVE_FLOAT, H5::DataSpace(H5S_SCALAR))
            .write(H5::PredType::NATIVE_FLOAT, &time);
        g.createAttribute("number", H5::PredType::NATIVE_INT, H5::DataSpace(H5S_SCALAR))
            .write(H5::PredType::NATIVE_INT, &number);
        write(g, "xyz", 3, H5::PredType::NATIVE_FLOAT, xyz.data());
        write(g, "vxvyvz", 3, H5::PredType::NATIVE_FLOAT, v.data());
        write(g, "radius", 1, H5::PredType::NATIVE_FLOAT, r.data());
        write(g, "ID", 1, H5::PredType::NATIVE_INT, id.data());
        write(g, "value1", 1, H5::PredType::NATIVE_FLOAT, v1.data());
        write(g, "type", 1, H5::PredType::NATIVE_UCHAR, type.data());
    }
    return path;
}

// Pages of their own for one array, unmapped at the end: "fresh" memory.
class Pages {
public:
    explicit Pages(size_t bytes) : mBytes(bytes) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        mpData = p == MAP_FAILED ? nullptr : p;
    }
    ~Pages() {
        if (mpData != nullptr) munmap(mpData, mBytes);
    }
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;
    template <class T>
    T* As() const {
        return static_cast<T*>(mpData);
    }

private:
    size_t mBytes;
    void* mpData;
};

// The baseline's arrays of one snapshot: the six datasets it reads.
struct Snapshot {
    Snapshot()
        : xyz(12 * size_t(kParticles)), v(12 * size_t(kParticles)), r(4 * size_t(kParticles)),
          v1(4 * size_t(kParticles)), id(4 * size_t(kParticles)), type(size_t(kParticles)) {}
    void Touch() {
        std::memset(xyz.As<char>(), 1, 12 * size_t(kParticles));
        std::memset(v.As<char>(), 1, 12 * size_t(kParticles));
        for (Pages* p : {&r, &v1, &id}) std::memset(p->As<char>(), 1, 4 * size_t(kParticles));
        std::memset(type.As<char>(), 1, size_t(kParticles));
    }
    Pages xyz, v, r, v1, id, type;
};

using Snapshots = std::vector<std::unique_ptr<Snapshot>>;

Snapshots MakeSnapshots(bool touch) {
    Snapshots s;
    for (int k = 0; k < kGroups; ++k) {
        s.emplace_back(new Snapshot());
        if (touch) s.back()->Touch();
    }
    return s;
}

// The reader's side: the blocks of the file's four snapshot slots.
using Slots = std::vector<std::unique_ptr<PDataSnap_cls>>;

Slots MakeSlots(bool touch) {
    Slots s;
    for (int k = 0; k < kGroups; ++k) {
        s.emplace_back(new PDataSnap_cls(nullptr, k));
        PDataBlock_cls& b = *s.back()->mpCBlock;
        b.mbAJ = 0;
        b.mbID = true;
        b.Allocate(kParticles);
        if (!touch) continue;
        const size_t n = kParticles;
        for (float* p : {b.mpXYZ, b.mpV}) std::memset(p, 1, 12 * n);
        for (float* p : {b.mpRadius, b.mpDRadius, b.mpValue1, b.mpDValue1}) std::memset(p, 1, 4 * n);
        std::memset(b.mpID, 1, 4 * n);
        std::memset(b.mpType, 1, n);
    }
    return s;
}

double gBaselineMBs[2] = {0.0, 0.0};  // fresh, reused
double gReusedReaderMBs = 0.0;

void SetCounters(benchmark::State& state, double seconds, int runs, int reused, bool baseline) {
    const double mbs = seconds > 0 ? static_cast<double>(kBytes) * runs / seconds / 1e6 : 0.0;
    if (baseline) gBaselineMBs[reused] = mbs;
    state.counters["MB_per_s"] = mbs;
    state.counters["vs_h5dread"] = gBaselineMBs[reused] > 0 ? mbs / gBaselineMBs[reused] : 0.0;
    state.counters["time_vs_h5dread"] = mbs > 0 ? gBaselineMBs[reused] / mbs : 0.0;
    if (!baseline && reused) gReusedReaderMBs = mbs;
    if (!baseline && !reused)
        state.counters["vs_reused"] = gReusedReaderMBs > 0 ? mbs / gReusedReaderMBs : 0.0;
    cpu_set_t set;
    state.counters["cpus"] = sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 0;
    state.SetBytesProcessed(kBytes * state.iterations());
}

// The baseline: open the file, read every dataset of every group whole.
void ReadDirect(const Snapshots& snaps) {
    const std::lock_guard<std::recursive_mutex> lock(HDF5Common_cls::GetLock());
    const hid_t file = H5Fopen(File().c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
    for (int k = 0; k < kGroups; ++k) {
        const std::string group = "/s" + std::to_string(k) + "/";
        const Snapshot& s = *snaps[static_cast<size_t>(k)];
        const struct {
            const char* name;
            hid_t type;
            void* out;
        } sets[] = {{"xyz", H5T_NATIVE_FLOAT, s.xyz.As<void>()},   {"vxvyvz", H5T_NATIVE_FLOAT, s.v.As<void>()},
                    {"radius", H5T_NATIVE_FLOAT, s.r.As<void>()},  {"ID", H5T_NATIVE_INT, s.id.As<void>()},
                    {"value1", H5T_NATIVE_FLOAT, s.v1.As<void>()}, {"type", H5T_NATIVE_UCHAR, s.type.As<void>()}};
        for (const auto& d : sets) {
            const hid_t set = H5Dopen2(file, (group + d.name).c_str(), H5P_DEFAULT);
            H5Dread(set, d.type, H5S_ALL, H5S_ALL, H5P_DEFAULT, d.out);
            H5Dclose(set);
        }
    }
    H5Fclose(file);
}

void ReadThroughReader(const Slots& slots) {
    ThreadFileReader_cls reader;
    reader.mFilename = wxString(File());
    reader.mDataType = ThreadFileReader_cls::DATA_HDF5_SIMPLE;
    for (const auto& slot : slots) {
        const PDataBlock_cls& b = *slot->mpCBlock;
        reader.mVpXYZ.push_back(b.mpXYZ);
        reader.mVpV.push_back(b.mpV);
        reader.mVpA.push_back(nullptr);
        reader.mVpJ.push_back(nullptr);
        reader.mVpRadius.push_back(b.mpRadius);
        reader.mVpDRadius.push_back(b.mpDRadius);
        reader.mVpType.push_back(b.mpType);
        reader.mVpID.push_back(b.mpID);
        reader.mVpValue1.push_back(b.mpValue1);
        reader.mVpDValue1.push_back(b.mpDValue1);
        reader.mVPNum.push_back(kParticles);
    }
    reader.ReadHDF5Body();
    if (reader.HasFailed()) std::fprintf(stderr, "the reader failed\n");
}

void Prepare() {
    static wxInitializer initializer;
    HDF5Common_cls::SilenceLibrary();
    File();
}

void BM_H5Dread(benchmark::State& state) {
    Prepare();
    const int reused = static_cast<int>(state.range(0));
    Snapshots kept;
    if (reused) {
        kept = MakeSnapshots(true);
        for (int warm = 0; warm < 2; ++warm) ReadDirect(kept);
    } else {
        ReadDirect(MakeSnapshots(false));  // the file into the page cache only
    }
    double seconds = 0.0;
    int runs = 0;
    for (auto _ : state) {
        Snapshots fresh;
        if (!reused) fresh = MakeSnapshots(false);
        const Snapshots& snaps = reused ? kept : fresh;
        const auto start = std::chrono::steady_clock::now();
        ReadDirect(snaps);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
        const float last = snaps.back()->xyz.As<float>()[3 * (kParticles - 1)];
        if (last != static_cast<float>(kParticles - 1)) state.SkipWithError("wrong values read");
    }
    SetCounters(state, seconds, runs, reused, true);
}

void BM_ReadHDF5Body(benchmark::State& state) {
    Prepare();
    const int reused = static_cast<int>(state.range(0));
    Slots kept;
    if (reused) {
        kept = MakeSlots(true);
        ReadThroughReader(kept);
    } else {
        ReadThroughReader(MakeSlots(false));
    }
    double seconds = 0.0;
    int runs = 0;
    for (auto _ : state) {
        Slots fresh;
        const auto start = std::chrono::steady_clock::now();
        if (!reused) fresh = MakeSlots(false);
        const Slots& slots = reused ? kept : fresh;
        ReadThroughReader(slots);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
        const float last = slots.back()->mpCBlock->mpXYZ[3 * (kParticles - 1)];
        if (last != static_cast<float>(kParticles - 1)) state.SkipWithError("wrong values read");
    }
    SetCounters(state, seconds, runs, reused, false);
}

// Baselines first: each reader run is compared with the baseline of its
// state measured before it, the fresh reader also with the reused one.
BENCHMARK(BM_H5Dread)->ArgName("reused")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadHDF5Body)->ArgName("reused")->Arg(1)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Cleanup {
    ~Cleanup() { std::remove(FilePath().c_str()); }
} gCleanup;

}  // namespace
