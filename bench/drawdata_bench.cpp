// Frame time of the particle drawer for 1 M particles in a 1280 x 960
// window's back buffer under the software renderer: points with per-particle
// colour from the colour curve (unsorted and depth-sorted) and spheres of a
// constant radius at each quality, against the paint benchmark's points
// floor (PointsFloor.h) measured in the same run: the same points from one
// vertex array in one colour (floor), and with a colour array
// (floor_color). vs_floor is the floor's frame time over the case's (1 = as
// fast as the floor).
//
// Needs an X display (run it under scripts/with-xvfb.sh).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <wx/init.h>

#include "anim/clsParameters.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSnap.h"
#include "render/clsColorCurve.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"
#include "view/clsSphere.h"

#include "BenchGLContext.h"
#include "PointsFloor.h"

namespace {

// 1 M particles in a cube, value1 from 0 to 1, radius 1.
struct Scene {
    explicit Scene(int n) : slot(nullptr, 0), option() {
        BenchGLContext::FillCube(*slot.mpCBlock, n);
        const ParamCommandsOff_cls off;
        for (int k = 0; k < 4; ++k) {
            owned[k].reset(new GLAttribute_cls(nullptr, k, &option));
            attributes[k] = owned[k].get();
        }
        option.mCClassify.mValue = 0;
        GLAttribute_cls& a = *attributes[0];
        a.mCPointSize.mValue = 2;
        a.mpCClrCurve->mCUseColorCurve.mValue = true;
        a.mCRadiusType.mValue = 1;
        a.mCRadiusFactorForConst.mValue = 0.002f;
    }
    PDataSnap_cls slot;
    DrawOption_cls option;
    std::unique_ptr<GLAttribute_cls> owned[4];
    GLAttribute_cls* attributes[4];
    GLDrawData_cls drawer;
};

Scene& TheScene() {
    static Scene scene(1000000);
    return scene;
}

double GFloorMs = 0, GFloorColorMs = 0;

void BM_Floor(benchmark::State& state) {
    static wxInitializer init;
    if (!BenchGLContext::Make()) {
        state.SkipWithError("no GL context");
        return;
    }
    Scene& s = TheScene();
    const bool color = state.range(0) != 0;
    const int n = s.slot.mpCBlock->mPNum;
    std::vector<float> rgba(4 * static_cast<size_t>(n), 0.5f);
    const float* xyz = s.slot.mpCBlock->mpXYZ;
    // The drawer's points are 2 pixels wide (PointSize= 2).
    const double ms = BenchGLContext::Frames(state, [&] { PointsFloor::Draw(xyz, n, 2.0f, color ? rgba.data() : nullptr); });
    (color ? GFloorColorMs : GFloorMs) = ms;
}

// range(0): 0 points, 1 spheres; range(1): sort order (points) or quality
// (spheres).
void BM_Drawer(benchmark::State& state) {
    static wxInitializer init;
    if (!BenchGLContext::Make()) {
        state.SkipWithError("no GL context");
        return;
    }
    static Sphere_cls sphere;
    GpCSphere = &sphere;
    sphere.InitializeIfNot();
    Scene& s = TheScene();
    GLAttribute_cls& a = *s.attributes[0];
    const bool spheres = state.range(0) != 0;
    a.mCDrawType.mValue = spheres ? 2 : 0;
    if (spheres) {
        a.mCDrawQuality.mValue = static_cast<unsigned>(state.range(1));
        s.option.mCSortOrder.mValue = 0;
    } else {
        s.option.mCSortOrder.mValue = static_cast<unsigned>(state.range(1));
    }
    const double ms = BenchGLContext::Frames(state, [&] { s.drawer.GLDraw(0, s.slot.mpCBlock, s.attributes, 0.0); });
    const double floor = spheres ? GFloorMs : GFloorColorMs;
    if (floor > 0) state.counters["vs_floor"] = floor / ms;
}

BENCHMARK(BM_Floor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Drawer)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_Drawer)->Args({1, 0})->Args({1, 1})->Args({1, 2})->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
