// BenchGLContext.h -- what the drawer's frame benchmarks share: a window
// of the points floor's size (PointsFloor.h) with a double-buffered
// context, current for the whole run, whose back buffer the frames are
// drawn into through an orthographic projection of -1.1 to 1.1 with light
// 0 on; the frame timer; and the cube of particles they draw.
//
// Needs an X display (run under scripts/with-xvfb.sh); link X11.
#pragma once

#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glx.h>

#include <chrono>
#include <random>

#include "data/clsParticleDataBlock.h"

#include "PointsFloor.h"

namespace BenchGLContext {

// Makes the context on the first call; false when there is no display or
// no suitable visual (every later call answers the same).
inline bool Make() {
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
    const Window drawable = XCreateWindow(display, root, 0, 0, PointsFloor::kWidth, PointsFloor::kHeight, 0,
                                          visual->depth, InputOutput, visual->visual, CWColormap, &window);
    XMapWindow(display, drawable);
    XSync(display, False);
    const GLXContext context = glXCreateContext(display, visual, nullptr, True);
    if (!context || !glXMakeCurrent(display, drawable, context)) return false;
    glViewport(0, 0, PointsFloor::kWidth, PointsFloor::kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1.1, 1.1, -1.1, 1.1, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_LIGHT0);
    state = 1;
    return true;
}

// Times frames of draw (cleared, finished) after one warm-up frame
// (snapshot, order, lists, buffers); reports and returns ms per frame.
template <class Draw>
double Frames(benchmark::State& state, Draw draw) {
    draw();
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

// n particles of type 0 at rest in the cube -1 to 1, radius 1, value1
// from 0 to 1 (the same every run).
inline void FillCube(PDataBlock_cls& b, int n) {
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
}

}  // namespace BenchGLContext
