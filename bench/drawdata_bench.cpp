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
#include <GL/glx.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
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

#include "PointsFloor.h"

namespace {

using PointsFloor::kHeight;
using PointsFloor::kWidth;

// A window of the frame's size with a double-buffered context, current for
// the whole run; frames are drawn into its back buffer.
bool MakeContext() {
    static int state = 0;  // 0 not tried, 1 made, -1 failed
    if (state != 0) return state > 0;
    state = -1;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                        GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 24, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (visual == nullptr) return false;
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes window{};
    window.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    const Window drawable = XCreateWindow(display, root, 0, 0, kWidth, kHeight, 0, visual->depth,
                                          InputOutput, visual->visual, CWColormap, &window);
    XMapWindow(display, drawable);
    XSync(display, False);
    const GLXContext context = glXCreateContext(display, visual, nullptr, True);
    if (!context || !glXMakeCurrent(display, drawable, context)) return false;
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1.1, 1.1, -1.1, 1.1, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_LIGHT0);
    state = 1;
    return true;
}

// 1 M particles in a cube, value1 from 0 to 1, radius 1.
struct Scene {
    explicit Scene(int n) : slot(nullptr, 0), option() {
        PDataBlock_cls& b = *slot.mpCBlock;
        b.mbAJ = 0;
        b.Allocate(n);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < 3; ++k) b.mpXYZ[3 * i + k] = u(rng), b.mpV[3 * i + k] = 0;
            b.mpRadius[i] = 1.0f;
            b.mpValue1[i] = 0.5f * (u(rng) + 1.0f);
            b.mpDRadius[i] = b.mpDValue1[i] = 0;
            b.mpType[i] = 0;
        }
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

// Times frames of draw (cleared, finished) and reports ms per frame.
template <class Draw>
double Frames(benchmark::State& state, Draw draw) {
    draw();  // warm-up: snapshot, order, lists
    glFinish();
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        glFinish();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double ms = 1000.0 * seconds / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = ms;
    return ms;
}

void BM_Floor(benchmark::State& state) {
    static wxInitializer init;
    if (!MakeContext()) {
        state.SkipWithError("no GL context");
        return;
    }
    Scene& s = TheScene();
    const bool color = state.range(0) != 0;
    const int n = s.slot.mpCBlock->mPNum;
    std::vector<float> rgba(4 * static_cast<size_t>(n), 0.5f);
    const float* xyz = s.slot.mpCBlock->mpXYZ;
    // The drawer's points are 2 pixels wide (PointSize= 2).
    const double ms = Frames(state, [&] { PointsFloor::Draw(xyz, n, 2.0f, color ? rgba.data() : nullptr); });
    (color ? GFloorColorMs : GFloorMs) = ms;
}

// range(0): 0 points, 1 spheres; range(1): sort order (points) or quality
// (spheres).
void BM_Drawer(benchmark::State& state) {
    static wxInitializer init;
    if (!MakeContext()) {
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
    const double ms = Frames(state, [&] { s.drawer.GLDraw(0, s.slot.mpCBlock, s.attributes, 0.0); });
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
