// BenchDrawerScene.h -- what the drawer's frame benchmarks set up before
// their frames: the GL context of BenchGLContext.h with the toolkit
// initialised, and a scene of n particles in the cube (FillCube) with a
// drawer, its draw options (unclassified, unsorted) and the four
// attributes, which each benchmark then sets as it needs.
//
// Needs an X display (run under scripts/with-xvfb.sh); link X11.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include <wx/init.h>

#include "anim/clsParameters.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSnap.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"

#include "BenchGLContext.h"

namespace BenchDrawerScene {

// The toolkit and the context; false (the benchmark skipped with a
// message) without a context.
inline bool Ready(benchmark::State& state) {
    static wxInitializer init;
    if (BenchGLContext::Make()) return true;
    state.SkipWithError("no GL context");
    return false;
}

struct Scene {
    explicit Scene(int n) : slot(nullptr, 0) {
        BenchGLContext::FillCube(*slot.mpCBlock, n);
        const ParamCommandsOff_cls off;
        for (int k = 0; k < 4; ++k) {
            owned[k].reset(new GLAttribute_cls(nullptr, k, &option));
            attributes[k] = owned[k].get();
        }
        option.mCClassify.mValue = 0;
        option.mCSortOrder.mValue = 0;
    }
    GLAttribute_cls& A0() { return *attributes[0]; }
    // One pass of the drawer over the scene.
    void Draw() { drawer.GLDraw(0, slot.mpCBlock, attributes, 0.0); }

    PDataSnap_cls slot;
    DrawOption_cls option;
    std::unique_ptr<GLAttribute_cls> owned[4];
    GLAttribute_cls* attributes[4];
    GLDrawData_cls drawer;
};

// The scene of S (a Scene) with n particles, made on first use and kept
// for the run.
template <class S>
S& SceneOf(int n) {
    static std::map<int, std::unique_ptr<S>> scenes;
    auto& s = scenes[n];
    if (!s) s.reset(new S(n));
    return *s;
}

}  // namespace BenchDrawerScene
