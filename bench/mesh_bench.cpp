// Import of an OBJ mesh of about one million faces (PovObjectMesh_cls):
// vertices of a 708 x 708 height field, two triangles per cell, written
// with six decimals, faces with vertex/normal corners ("f a//a b//b c//c")
// and no normals (so the import builds them). The baseline, measured first
// in the same run, converts the same numbers with std::from_chars from
// offsets found beforehand, which is the least any reader of the text must
// do. Each run reports MB/s of the file; the import reports vs_from_chars,
// its rate over the baseline's (the goal is 0.5 or more).
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "scene/clsPovObjectMesh.h"

namespace {

constexpr int kSide = 708;

struct Token {
    size_t begin, end;
    bool real;
};

struct ObjFile {
    std::string text;
    std::vector<Token> numbers;
    std::string path;
    ~ObjFile() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove(path, ignored);
    }
};

const ObjFile& File() {
    static ObjFile file;
    if (!file.text.empty()) return file;
    char line[160];
    auto add = [&](const char* s) { file.text += s; };
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            const double x = i * 0.01, y = j * 0.01;
            std::snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", x, y, 0.1 * std::sin(7 * x) * std::cos(5 * y));
            add(line);
        }
    for (int j = 0; j + 1 < kSide; ++j)
        for (int i = 0; i + 1 < kSide; ++i) {
            const int a = j * kSide + i + 1, b = a + 1, c = a + kSide, d = c + 1;
            std::snprintf(line, sizeof line, "f %d//%d %d//%d %d//%d\nf %d//%d %d//%d %d//%d\n", a, a, b, b, d, d, a,
                          a, d, d, c, c);
            add(line);
        }
    // The numbers the reader converts: three per vertex, the leading index
    // of each corner.
    const std::string& t = file.text;
    for (size_t p = 0; p < t.size();) {
        const size_t eol = t.find('\n', p);
        const bool vertex = t[p] == 'v';
        size_t q = p + 2;
        for (int k = 0; k < 3; ++k) {
            size_t e = q;
            while (e < eol && t[e] != ' ' && t[e] != '/') ++e;
            file.numbers.push_back({q, e, vertex});
            q = t.find(' ', e);
            q = q == std::string::npos || q > eol ? eol : q + 1;
        }
        p = eol + 1;
    }
    file.path = (std::filesystem::temp_directory_path() / ("kestrune_mesh_bench_" + std::to_string(getpid()) + ".obj"))
                    .string();
    std::ofstream(file.path, std::ios::binary) << file.text;
    return file;
}

double GBaseline = 0.0;  // bytes/s of the baseline

using Clock = std::chrono::steady_clock;

// MB/s of the file over the measured time, and the ratio to the baseline.
void Report(benchmark::State& state, double seconds, bool baseline) {
    const double bytes = static_cast<double>(File().text.size()) * static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    const double rate = seconds > 0.0 ? bytes / seconds : 0.0;
    state.counters["MB_per_s"] = rate / 1e6;
    if (baseline)
        GBaseline = rate;
    else if (GBaseline > 0.0)
        state.counters["vs_from_chars"] = rate / GBaseline;
}

void BM_FromCharsBaseline(benchmark::State& state) {
    const ObjFile& file = File();
    const char* base = file.text.data();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        double sum = 0.0;
        for (const Token& t : file.numbers) {
            if (t.real) {
                float v = 0.0f;
                std::from_chars(base + t.begin, base + t.end, v);
                sum += v;
            } else {
                long long v = 0;
                std::from_chars(base + t.begin, base + t.end, v);
                sum += static_cast<double>(v);
            }
        }
        benchmark::DoNotOptimize(sum);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    Report(state, seconds, true);
    state.counters["numbers"] = static_cast<double>(file.numbers.size());
}

// The whole import as a view triggers it: file read, parse, normals.
void BM_ReadObjFile(benchmark::State& state) {
    const ObjFile& file = File();
    const wxString path = wxString::FromUTF8(file.path.c_str());
    int faces = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        PovObjectMesh_cls mesh;
        mesh.ReadObjFile(path);
        faces = mesh.GetTriangleCount();
        benchmark::DoNotOptimize(mesh.mNormal.data());
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    Report(state, seconds, false);
    state.counters["faces"] = faces;
}

// The parser alone on the bytes in memory (normals included).
void BM_ReadObjBytes(benchmark::State& state) {
    const ObjFile& file = File();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        PovObjectMesh_cls mesh;
        mesh.ReadObjBytes(file.text.data(), file.text.size());
        benchmark::DoNotOptimize(mesh.mIndex.data());
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    Report(state, seconds, false);
}

}  // namespace

BENCHMARK(BM_FromCharsBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadObjFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadObjBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
