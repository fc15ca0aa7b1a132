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
#include <map>
#include <utility>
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

// The mixed path ("Classify=" 1, the program's default), unsorted, points of
// 1 M and 10 M particles: of one type, of four types in turn (the type of
// particle i is i mod 4) with the default attributes (one colour) or four
// colours, of four types in turn with point size 1 on type 0 and 10 on the
// others (the default colour), also drawn in the order as before
// (msbBatchOrderFree off), and in four colours (where the order decides
// which colour a pixel shows), against the points floor of the same count and
// point size. vs_one_type is the one-type frame's time over the case's
// (goal at least 0.8 for types in turn; the mixed sizes against the one
// type of size 10: within 1.25 times, vs_one_type at least 0.8), vs_floor
// the floor's over the case's (the one type: at least 0.9). The pass writes
// no depth for points (the last point drawn at a pixel shows); the floor
// does, so where large points overlap it colours far fewer fragments:
// MixedFloor with depth:0 draws as the pass does, and vs_floor_no_depth
// compares with it.
namespace {

struct MixedScene : BenchDrawerScene::Scene {
    explicit MixedScene(int n) : BenchDrawerScene::Scene(n) { option.mCClassify.mValue = 1; }
    int mPattern = -1;
};

// (n, point size) -> floor; (n, 100 + size) -> floor without depth writes;
// (n, -size) -> one type
std::map<std::pair<int, int>, double> GMixedMs;

void BM_MixedFloor(benchmark::State& state) {
    if (!BenchDrawerScene::Ready(state)) return;
    const int n = static_cast<int>(state.range(0));
    const int size = static_cast<int>(state.range(1));
    const bool depth = state.range(2) != 0;
    MixedScene& s = BenchDrawerScene::SceneOf<MixedScene>(n);
    const float* xyz = s.slot.mpCBlock->mpXYZ;
    GMixedMs[{n, depth ? size : 100 + size}] = BenchGLContext::Frames(state, [&] {
        glDepthMask(depth ? GL_TRUE : GL_FALSE);
        PointsFloor::Draw(xyz, n, static_cast<float>(size));
        glDepthMask(GL_TRUE);
    });
}

// range(1): 0 one type, size 1; 1 one type, size 10; 2 four types in turn;
// 3 four in turn, four colours; 4 four in turn, sizes 1 and 10; 5 as 4 in
// the order; 6 four in turn, four colours, sizes 1 and 10.
void BM_Mixed(benchmark::State& state) {
    if (!BenchDrawerScene::Ready(state)) return;
    const int n = static_cast<int>(state.range(0));
    const int pattern = static_cast<int>(state.range(1));
    MixedScene& s = BenchDrawerScene::SceneOf<MixedScene>(n);
    const bool oneType = pattern <= 1;
    PDataBlock_cls& b = *s.slot.mpCBlock;
    for (int i = 0; i < n; ++i) b.mpType[i] = oneType ? 0 : static_cast<unsigned char>(i % 4);
    GLDrawData_cls::DeleteSnapShot();
    static const float kColors[4][4] = {{1, 0.8f, 0.2f, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int k = 0; k < 4; ++k) {
        GLAttribute_cls& a = *s.attributes[k];
        a.mCDrawType.mValue = 0;
        a.mpCClrCurve->mCUseColorCurve.mValue = false;
        const float* c = kColors[pattern == 3 || pattern == 6 ? k : 0];
        for (int m = 0; m < 4; ++m) a.mpCClrCurve->mCConstantColor.mValue[m] = c[m];
        a.mCPointSize.mValue = pattern == 1 ? 10 : pattern >= 4 ? (k == 0 ? 1 : 10) : 1;
    }
    GLDrawData_cls::msbBatchOrderFree = pattern != 5;
    const double ms = BenchGLContext::Frames(state, [&] { s.Draw(); });
    GLDrawData_cls::msbBatchOrderFree = true;
    const int size = pattern == 1 || pattern >= 4 ? 10 : 1;
    if (oneType) GMixedMs[{n, -size}] = ms;
    if (GMixedMs.count({n, -size})) state.counters["vs_one_type"] = GMixedMs[{n, -size}] / ms;
    if (GMixedMs.count({n, size})) state.counters["vs_floor"] = GMixedMs[{n, size}] / ms;
    if (GMixedMs.count({n, 100 + size})) state.counters["vs_floor_no_depth"] = GMixedMs[{n, 100 + size}] / ms;
    static const char* const kNames[] = {"one type, size 1", "one type, size 10", "4 in turn",
                                         "4 in turn, 4 colours", "4 in turn, sizes 1/10",
                                         "4 in turn, sizes 1/10, in order", "4 in turn, 4 colours, sizes 1/10"};
    state.SetLabel(kNames[pattern]);
}

// What the per-particle loop of immediate-mode points costs under Mesa:
// 1 M glBegin/glColor/glVertex/glEnd points; range(0): 0 all size 1, 1 all
// size 10, 2 glPointSize(1) before every point (the same value), 3 sizes 1
// and 10 in turn (a glPointSize change between every pair).
void BM_ImmediatePoints(benchmark::State& state) {
    if (!BenchDrawerScene::Ready(state)) return;
    const int n = 1000000;
    MixedScene& s = BenchDrawerScene::SceneOf<MixedScene>(n);
    const float* xyz = s.slot.mpCBlock->mpXYZ;
    const int mode = static_cast<int>(state.range(0));
    BenchGLContext::Frames(state, [&] {
        glEnable(GL_DEPTH_TEST);
        glPointSize(mode == 1 ? 10.0f : 1.0f);
        for (int i = 0; i < n; ++i) {
            if (mode == 2) glPointSize(1.0f);
            if (mode == 3) glPointSize(i % 2 == 0 ? 1.0f : 10.0f);
            glColor4f(1.0f, 0.8f, 0.2f, 1.0f);
            glBegin(GL_POINTS);
            glVertex3fv(xyz + 3 * static_cast<size_t>(i));
            glEnd();
        }
        glPointSize(1.0f);
    });
}

void RegisterMixed() {
    for (int n : {1000000, 10000000}) {
        for (int size : {1, 10})
            for (int depth : {1, 0})
                benchmark::RegisterBenchmark("MixedFloor", BM_MixedFloor)->Args({n, size, depth})->ArgNames({"n", "size", "depth"})->Unit(benchmark::kMillisecond)->MinTime(1.0);
        for (int pattern = 0; pattern <= 6; ++pattern)
            benchmark::RegisterBenchmark("Mixed", BM_Mixed)->Args({n, pattern})->ArgNames({"n", "case"})->Unit(benchmark::kMillisecond)->MinTime(1.0);
    }
    for (int mode = 0; mode <= 3; ++mode)
        benchmark::RegisterBenchmark("ImmediatePoints", BM_ImmediatePoints)->Arg(mode)->ArgName("mode")->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

const int GMixedRegistered = (RegisterMixed(), 0);

}  // namespace
