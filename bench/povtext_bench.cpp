// The POV-Ray particle text (PovRayCtrl_cls::GetPovStringParticle) of one
// million particles of four types with data radii, every one in the drawing
// order, against the baseline measured first in the same run: fprintf of
// the same lines ("SP%d(<%.3f,%.3f,%.3f>,%.3f)\n") into a temporary file.
// Each run reports MB/s of line text; the particle text also reports
// vs_fprintf, its MB/s over the baseline's (the goal is 3 or more), and
// same_text, 1 when its lines are byte for byte the baseline's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <wx/init.h>

#include "data/clsSnapData.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawBillboard.h"
#include "render/clsGLDrawData.h"
#include "render/clsZSort.h"
#include "scene/clsPovRayCtrl.h"

namespace {

constexpr int kParticles = 1000000;

struct Scene {
    SnapData_cls snap{nullptr, nullptr, 0.0, 1};
    std::vector<ArrayAndIndex_cls> order;
    DrawOption_cls option;
    std::unique_ptr<GLAttribute_cls> attribute[4];
    GLAttribute_cls* attributes[4] = {};

    Scene() {
        snap.Allocate(kParticles);
        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> where(-500.0f, 500.0f), radius(0.05f, 3.0f);
        for (int i = 0; i < 3 * kParticles; ++i) snap.mpXYZ[i] = where(rng);
        for (int i = 0; i < kParticles; ++i) {
            snap.mpRadius[i] = radius(rng);
            snap.mpType[i] = static_cast<unsigned char>(rng() % 4);
        }
        // A shuffled drawing order, as a depth sort leaves it.
        order.resize(static_cast<size_t>(kParticles) + 1);
        for (int i = 0; i < kParticles; ++i) order[static_cast<size_t>(i)].mIndex = i;
        std::shuffle(order.begin(), order.begin() + kParticles, rng);
        for (int k = 0; k < 4; ++k) {
            attribute[k] = std::make_unique<GLAttribute_cls>(nullptr, k, &option);
            attribute[k]->mCDrawType.mValue = 2;    // spheres
            attribute[k]->mCRadiusType.mValue = 0;  // the data radius
            attributes[k] = attribute[k].get();
        }
    }
    void Install() {
        GLDrawData_cls::mspCSnapShot = &snap;
        GLDrawBillboard_cls::mspIndexAndZ = order.data();
        GLDrawBillboard_cls::msDownsizedAtFBO0 = kParticles;
    }
    // The particle's line as fprintf writes it.
    int Print(FILE* out, int j) const {
        const int p = order[static_cast<size_t>(j)].mIndex;
        const float* x = snap.mpXYZ + 3 * p;
        const int k = snap.mpType[p];
        const float r = attributes[k]->GetRadiusFactor() * snap.mpRadius[p];
        return std::fprintf(out, "SP%d(<%.3f,%.3f,%.3f>,%.3f)\n", k, x[0], x[1], x[2], r);
    }
};

Scene& TheScene() {
    static wxInitializer init;
    static Scene scene;
    return scene;
}

double GBaselineRate = 0.0;  // MB/s of fprintf
std::string GBaselineText;   // its lines

void BM_Fprintf(benchmark::State& state) {
    Scene& scene = TheScene();
    double seconds = 0, bytes = 0;
    for (auto _ : state) {
        FILE* out = std::tmpfile();
        const auto t0 = std::chrono::steady_clock::now();
        long long written = 0;
        for (int j = 0; j < kParticles; ++j) written += scene.Print(out, j);
        std::fflush(out);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        bytes += static_cast<double>(written);
        if (GBaselineText.empty()) {
            GBaselineText.resize(static_cast<size_t>(written));
            std::rewind(out);
            if (std::fread(&GBaselineText[0], 1, GBaselineText.size(), out) != GBaselineText.size())
                GBaselineText.clear();
        }
        std::fclose(out);
    }
    GBaselineRate = bytes / 1e6 / seconds;
    state.counters["MB/s"] = GBaselineRate;
}

void BM_ParticleText(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Install();
    double seconds = 0, bytes = 0;
    wxString text;
    for (auto _ : state) {
        text.clear();
        const auto t0 = std::chrono::steady_clock::now();
        PovRayCtrl_cls::GetPovStringParticle(text, nullptr, scene.attributes, 0.0);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        bytes += static_cast<double>(text.length() - text.Find("union{\n") - 7 - 4);
    }
    const double rate = bytes / 1e6 / seconds;
    state.counters["MB/s"] = rate;
    if (GBaselineRate > 0) state.counters["vs_fprintf"] = rate / GBaselineRate;
    const size_t from = static_cast<size_t>(text.Find("union{\n")) + 7;
    const std::string lines = text.Mid(from, text.length() - from - 4).ToStdString();
    state.counters["same_text"] = !GBaselineText.empty() && lines == GBaselineText ? 1 : 0;
}

BENCHMARK(BM_Fprintf)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParticleText)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
