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
// floor).
//
// Needs an X display (run it under scripts/with-xvfb.sh).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <climits>
#include <cmath>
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

// 1 M particles in a cube, value1 from 0 to 1, radius 1; billboards of 2
// pixels, coloured by the curve.
struct Scene {
    explicit Scene(int n) : slot(nullptr, 0), option() {
        BenchGLContext::FillCube(*slot.mpCBlock, n);
        const ParamCommandsOff_cls off;
        for (int k = 0; k < 4; ++k) {
            owned[k].reset(new GLAttribute_cls(nullptr, k, &option));
            attributes[k] = owned[k].get();
        }
        option.mCSortOrder.mValue = 0;
        GLAttribute_cls& a = *attributes[0];
        a.mCDrawType.mValue = 1;
        a.mpCClrCurve->mCUseColorCurve.mValue = true;
        a.mCRadiusType.mValue = 1;
        a.mCRadiusFactorForConst.mValue = 0.0023f;  // 2.7 pixels across
        a.mTexBillboard = MakeSprite();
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

double GFloorMs = 0;

void BM_Floor(benchmark::State& state) {
    static wxInitializer init;
    if (!BenchGLContext::Make()) {
        state.SkipWithError("no GL context");
        return;
    }
    Scene& s = TheScene();
    const int n = s.slot.mpCBlock->mPNum;
    std::vector<float> rgba(4 * static_cast<size_t>(n), 0.5f);
    const float* xyz = s.slot.mpCBlock->mpXYZ;
    // Points as wide as the billboards.
    GFloorMs = BenchGLContext::Frames(state, [&] { PointsFloor::Draw(xyz, n, 3.0f, rgba.data()); });
}

enum Case_enm { BLOCK, THREADED, THREADED_NO_WORKER, CONSTANT_COLOUR, MIXED };

void BM_Billboards(benchmark::State& state) {
    static wxInitializer init;
    if (!BenchGLContext::Make()) {
        state.SkipWithError("no GL context");
        return;
    }
    Scene& s = TheScene();
    const auto which = static_cast<Case_enm>(state.range(0));
    GLAttribute_cls& a = *s.attributes[0];
    a.mpCClrCurve->mCUseColorCurve.mValue = which != CONSTANT_COLOUR;
    s.option.mCClassify.mValue = which == MIXED ? 1 : 0;
    GLDrawBillboard_cls::msThreadedAbove = which == BLOCK ? INT_MAX : 600000;
    ThreadCaleVertex_cls::msbNoThreads = which == THREADED_NO_WORKER;
    glEnable(GL_BLEND);
    const double ms = BenchGLContext::Frames(state, [&] { s.drawer.GLDraw(0, s.slot.mpCBlock, s.attributes, 0.0); });
    if (GFloorMs > 0) state.counters["vs_floor"] = GFloorMs / ms;
    GLDrawBillboard_cls::msThreadedAbove = 600000;
    ThreadCaleVertex_cls::msbNoThreads = false;
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Billboards)
    ->ArgName("case")
    ->Arg(BLOCK)
    ->Arg(THREADED)
    ->Arg(THREADED_NO_WORKER)
    ->Arg(CONSTANT_COLOUR)
    ->Arg(MIXED)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
