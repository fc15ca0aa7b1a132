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
#include <vector>

#include "data/clsParticleDataBlock.h"
#include "render/clsColorCurve.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"
#include "view/clsSphere.h"

#include "BenchDrawerScene.h"
#include "BenchGLContext.h"
#include "PointsFloor.h"

namespace {

// 1 M particles in a cube, value1 from 0 to 1, radius 1: points of two
// pixels coloured by the colour curve, or spheres of a constant radius.
struct Scene : BenchDrawerScene::Scene {
    explicit Scene(int n) : BenchDrawerScene::Scene(n) {
        GLAttribute_cls& a = A0();
        a.mCPointSize.mValue = 2;
        a.mpCClrCurve->mCUseColorCurve.mValue = true;
        a.mCRadiusType.mValue = 1;
        a.mCRadiusFactorForConst.mValue = 0.002f;
    }
};

Scene& TheScene() {
    static Scene scene(1000000);
    return scene;
}

double GFloorMs = 0, GFloorColorMs = 0;

void BM_Floor(benchmark::State& state) {
    if (!BenchDrawerScene::Ready(state)) return;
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
    if (!BenchDrawerScene::Ready(state)) return;
    static Sphere_cls sphere;
    GpCSphere = &sphere;
    sphere.InitializeIfNot();
    Scene& s = TheScene();
    GLAttribute_cls& a = s.A0();
    const bool spheres = state.range(0) != 0;
    a.mCDrawType.mValue = spheres ? 2 : 0;
    if (spheres) {
        a.mCDrawQuality.mValue = static_cast<unsigned>(state.range(1));
        s.option.mCSortOrder.mValue = 0;
    } else {
        s.option.mCSortOrder.mValue = static_cast<unsigned>(state.range(1));
    }
    const double ms = BenchGLContext::Frames(state, [&] { s.Draw(); });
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
