// Frame time of the particle drawer's billboards for 1 M particles with
// per-particle colour (colour curve) in a 1280 x 960 window's back buffer
// under the software renderer, against the points floor (PointsFloor.h:
// the same particles from one vertex array with a colour array) measured
// in the same run. Cases: the block path (blocks of 300 billboards), the
// threaded path (a worker computes the next 200000 billboards while the
// previous ones are drawn), the threaded path with its chunks worked out on
// the drawing thread (as when no worker can be made), constant-colour
// billboards, and the mixed path drawing the same particles as billboards.
// vs_floor is the floor's frame time over the case's (1 = as fast as the
// floor). For 200 k and 1 M billboards the cases are also measured against
// a floor of textured quads (QuadFloor): the same billboards' corners,
// texture coordinates and colours worked out beforehand and drawn from one
// array in one call (vs_quads). old 1: the billboards drawn 300 to a call,
// as they were before they were gathered into larger draws.
//
// Needs an X display (run it under scripts/with-xvfb.sh).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <climits>
#include <map>
#include <cmath>
#include <vector>

#include "render/clsColorCurve.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"

#include "BenchDrawerScene.h"
#include "BenchGLContext.h"
#include "PointsFloor.h"

namespace {

// A 16 x 16 round sprite, brightest in the middle.
GLuint MakeSprite() {
    std::vector<unsigned char> texels(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const float dx = (x - 7.5f) / 7.5f, dy = (y - 7.5f) / 7.5f;
            const float a = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
            unsigned char* t = &texels[4 * (16 * y + x)];
            t[0] = t[1] = t[2] = 255;
            t[3] = static_cast<unsigned char>(255.0f * a);
        }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

// Particles in a cube, value1 from 0 to 1, radius 1; billboards of 2.7
// pixels, coloured by the curve.
struct Scene : BenchDrawerScene::Scene {
    explicit Scene(int n) : BenchDrawerScene::Scene(n) {
        GLAttribute_cls& a = A0();
        a.mCDrawType.mValue = 1;
        a.mpCClrCurve->mCUseColorCurve.mValue = true;
        a.mCRadiusType.mValue = 1;
        a.mCRadiusFactorForConst.mValue = 0.0023f;
        a.mTexBillboard = MakeSprite();
    }
};

Scene& SceneOf(int n) { return BenchDrawerScene::SceneOf<Scene>(n); }
Scene& TheScene() { return SceneOf(1000000); }

double GFloorMs = 0;
std::map<int, double> GQuadFloorMs;

// The billboards of the scene as textured quads from one array: the view
// plane's corners (identity model-view: x and y) at the drawer's size, the
// curve colours.
void BM_QuadFloor(benchmark::State& state) {
    if (!BenchDrawerScene::Ready(state)) return;
    const int n = static_cast<int>(state.range(0));
    Scene& s = SceneOf(n);
    const float size = s.attributes[0]->GetRadiusFactor();
    std::vector<float> xyz(12 * static_cast<size_t>(n)), uv(8 * static_cast<size_t>(n)),
        rgba(16 * static_cast<size_t>(n), 0.5f);
    static const float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k) {
            const float* p = s.slot.mpCBlock->mpXYZ + 3 * i;
            float* v = &xyz[12 * static_cast<size_t>(i) + 3 * k];
            v[0] = p[0] + size * kCorner[k][0];
            v[1] = p[1] + size * kCorner[k][1];
            v[2] = p[2];
            uv[8 * static_cast<size_t>(i) + 2 * k] = 0.5f * (kCorner[k][0] + 1);
            uv[8 * static_cast<size_t>(i) + 2 * k + 1] = 0.5f * (kCorner[k][1] + 1);
        }
    GQuadFloorMs[n] = BenchGLContext::Frames(state, [&] {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, s.attributes[0]->mTexBillboard);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, xyz.data());
        glTexCoordPointer(2, GL_FLOAT, 0, uv.data());
        glColorPointer(4, GL_FLOAT, 0, rgba.data());
        glDrawArrays(GL_QUADS, 0, 4 * n);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    });
}

void BM_Floor(benchmark::State& state) {
    if (!BenchDrawerScene::Ready(state)) return;
    Scene& s = TheScene();
    const int n = s.slot.mpCBlock->mPNum;
    std::vector<float> rgba(4 * static_cast<size_t>(n), 0.5f);
    const float* xyz = s.slot.mpCBlock->mpXYZ;
    // Points as wide as the billboards.
    GFloorMs = BenchGLContext::Frames(state, [&] { PointsFloor::Draw(xyz, n, 3.0f, rgba.data()); });
}

enum Case_enm { BLOCK, THREADED, THREADED_NO_WORKER, CONSTANT_COLOUR, MIXED };

void BM_Billboards(benchmark::State& state) {
    if (!BenchDrawerScene::Ready(state)) return;
    const int n = state.range(1) != 0 ? static_cast<int>(state.range(1)) : 1000000;
    Scene& s = SceneOf(n);
    const auto which = static_cast<Case_enm>(state.range(0));
    GLAttribute_cls& a = s.A0();
    a.mpCClrCurve->mCUseColorCurve.mValue = which != CONSTANT_COLOUR;
    s.option.mCClassify.mValue = which == MIXED ? 1 : 0;
    GLDrawBillboard_cls::msThreadedAbove = which == BLOCK ? INT_MAX : 600000;
    GLDrawBillboard_cls::msBatch = state.range(2) != 0 ? GLDrawBillboard_cls::kBlock : GLDrawBillboard_cls::kMaxBatch;
    ThreadCaleVertex_cls::msbNoThreads = which == THREADED_NO_WORKER;
    glEnable(GL_BLEND);
    const double ms = BenchGLContext::Frames(state, [&] { s.Draw(); });
    if (GFloorMs > 0 && n == 1000000) state.counters["vs_floor"] = GFloorMs / ms;
    const auto quads = GQuadFloorMs.find(n);
    if (quads != GQuadFloorMs.end()) state.counters["vs_quads"] = quads->second / ms;
    GLDrawBillboard_cls::msThreadedAbove = 600000;
    GLDrawBillboard_cls::msBatch = GLDrawBillboard_cls::kMaxBatch;
    ThreadCaleVertex_cls::msbNoThreads = false;
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QuadFloor)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Billboards)
    ->ArgNames({"case", "n", "old"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int old : {0, 1}) {
            for (int c : {BLOCK, CONSTANT_COLOUR, MIXED}) b->Args({c, 200000, old});
            for (int c : {BLOCK, THREADED, THREADED_NO_WORKER, CONSTANT_COLOUR, MIXED}) b->Args({c, 1000000, old});
        }
    })
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
