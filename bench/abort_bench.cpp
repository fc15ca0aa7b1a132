// The time from a click on the abort button to the partial frame on the
// screen, with 10 M particles in one view and in four (the window's four
// quarters, each a view of its own, drawn back to back as one frame): the
// click comes 300 ms into the frame, and the time runs until the frame is
// swapped and the renderer has finished it (glFinish), not until the draw
// calls return. The default drawing (points, the draw options as made) and
// lit spheres. A second X connection clicks, through the server's test
// extension, on a small window whose button events the drawer's abort
// watch looks for (as it looks for the play panel's abort button in the
// program). Goal: at most 1 s (click_to_screen_ms); bound 0 shows the same
// without the bound described next.
//
// And the cost of the bound on the renderer's queue that makes this so: a
// full frame of the same points (swapped and finished) with the polls'
// waits for the renderer against the same frame without them
// (GLDrawData_cls::msbBoundQueue off, the floor), in turns in one run;
// vs_floor is the median over the pairs of the bound frame's time over the
// floor's. Goal: at most 1.05.
//
// Needs an X display with the XTEST extension (scripts/with-xvfb.sh).
#include <benchmark/benchmark.h>

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "BenchDrawerScene.h"
#include "PointsFloor.h"
#include "gui/clsAbortClickWatch.h"
#include "render/clsDrawOption.h"

namespace {

using Clock = std::chrono::steady_clock;

// The watched window (its own connection, read by the drawer's thread) and
// the connection that clicks.
struct Target {
    Display* watched = nullptr;
    Display* input = nullptr;
    wxRect rect{1180, 900, 40, 40};
    bool ok = false;
    Target() {
        watched = XOpenDisplay(nullptr);
        input = XOpenDisplay(nullptr);
        int e = 0, r = 0, major = 0, minor = 0;
        if (watched == nullptr || input == nullptr || !XTestQueryExtension(input, &e, &r, &major, &minor)) return;
        XSetWindowAttributes attributes{};
        attributes.event_mask = ButtonPressMask | ButtonReleaseMask;
        attributes.override_redirect = True;
        const Window window = XCreateWindow(watched, DefaultRootWindow(watched), rect.x, rect.y, rect.width,
                                            rect.height, 0, CopyFromParent, InputOnly, CopyFromParent,
                                            CWEventMask | CWOverrideRedirect, &attributes);
        XMapRaised(watched, window);
        XSync(watched, False);
        ok = true;
    }
    void Click() const {
        const int x = rect.x + rect.width / 2, y = rect.y + rect.height / 2;
        XTestFakeMotionEvent(input, -1, x, y, 0);
        XTestFakeButtonEvent(input, 1, True, 0);
        XTestFakeButtonEvent(input, 1, False, 0);
        XFlush(input);
    }
};

Target& TargetOnce() {
    static Target target;
    return target;
}

// The scene of n particles in the default drawing (points) or as spheres.
BenchDrawerScene::Scene* Prepare(benchmark::State& state, bool spheres) {
    XInitThreads();  // a second thread clicks on a connection of its own
    if (!BenchDrawerScene::Ready(state)) return nullptr;
    if (!TargetOnce().ok) {
        state.SkipWithError("no second X connection or no XTEST");
        return nullptr;
    }
    auto& scene = BenchDrawerScene::SceneOf<BenchDrawerScene::Scene>(static_cast<int>(state.range(0)));
    const DrawOption_cls made;  // the default drawing: the options as made
    scene.option.mCClassify.mValue = made.mCClassify.mValue;
    scene.option.mCSortOrder.mValue = made.mCSortOrder.mValue;
    scene.A0().mCDrawType.mValue = spheres ? 2 : 0;
    return &scene;
}

// One frame of `views` views (1: the whole window, 4: its quarters), cleared,
// drawn, swapped and finished: what the user sees once it returns.
void Frame(BenchDrawerScene::Scene& scene, int views) {
    glViewport(0, 0, PointsFloor::kWidth, PointsFloor::kHeight);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const int w = views == 1 ? PointsFloor::kWidth : PointsFloor::kWidth / 2;
    const int h = views == 1 ? PointsFloor::kHeight : PointsFloor::kHeight / 2;
    for (int v = 0; v < views; ++v) {
        GLDrawData_cls::OpenFrame(v);
        glViewport((v % 2) * w, (v / 2) * h, w, h);
        scene.Draw();
    }
    glXSwapBuffers(glXGetCurrentDisplay(), glXGetCurrentDrawable());
    glFinish();
    GLDrawData_cls::EndFrame();  // the program's event loop goes idle here
}

void Abort(benchmark::State& state, bool spheres) {
    BenchDrawerScene::Scene* scene = Prepare(state, spheres);
    if (scene == nullptr) return;
    const int views = static_cast<int>(state.range(1));
    GLDrawData_cls::msbBoundQueue = state.range(2) != 0;
    const Target& target = TargetOnce();
    AbortClickWatch_cls::SetRawTarget(target.watched, target.rect);
    Frame(*scene, 1);  // the snapshot and buffers made, before the timed frames
    double worst = 0, total = 0;
    int aborted = 0;
    for (auto _ : state) {
        std::atomic<long long> clickedAt{0};
        const Clock::time_point start = Clock::now();
        std::thread clicker([&] {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(300));
            clickedAt = Clock::now().time_since_epoch().count();
            target.Click();
        });
        Frame(*scene, views);
        const Clock::time_point end = Clock::now();
        clicker.join();
        const Clock::time_point clicked{Clock::duration(clickedAt.load())};
        // A frame on screen before the click (not aborted) counts from its start.
        const double shown = std::chrono::duration<double>(end - (clicked <= end ? clicked : start)).count();
        state.SetIterationTime(shown);
        worst = std::max(worst, shown);
        total += shown;
        aborted += GLDrawData_cls::msstrWarning.Contains("Aborted") ? 1 : 0;
        GLDrawData_cls::msstrWarning.clear();
    }
    AbortClickWatch_cls::SetRawTarget(nullptr, wxRect());
    GLDrawData_cls::msbBoundQueue = true;
    state.counters["click_to_screen_ms"] = 1000.0 * total / static_cast<double>(state.iterations());
    state.counters["worst_ms"] = 1000.0 * worst;
    state.counters["aborted"] = aborted;
}

void BM_AbortDefaultDrawing(benchmark::State& state) { Abort(state, false); }
void BM_AbortSpheres(benchmark::State& state) { Abort(state, true); }

// Full frames (no click), the bound frame and the floor in turns.
void BM_FullFrameQueueBound(benchmark::State& state) {
    BenchDrawerScene::Scene* scene = Prepare(state, false);
    if (scene == nullptr) return;
    const int views = static_cast<int>(state.range(1));
    Frame(*scene, views);
    double floor = 0, bound = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        double seconds[2] = {0, 0};  // without the bound, with it
        for (const bool on : {false, true}) {
            GLDrawData_cls::msbBoundQueue = on;
            const Clock::time_point start = Clock::now();
            Frame(*scene, views);
            seconds[on] = std::chrono::duration<double>(Clock::now() - start).count();
        }
        floor += seconds[0];
        bound += seconds[1];
        ratios.push_back(seconds[0] > 0 ? seconds[1] / seconds[0] : 0);
        state.SetIterationTime(seconds[1]);
    }
    GLDrawData_cls::msbBoundQueue = true;
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = 1000.0 * floor / n;
    state.counters["bound_ms"] = 1000.0 * bound / n;
    // The median of the pairs' ratios: a pair shares the machine's load.
    std::sort(ratios.begin(), ratios.end());
    state.counters["vs_floor"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}

}  // namespace

// bound 0: without the polls' waits for the renderer, for comparison.
BENCHMARK(BM_AbortDefaultDrawing)
    ->Args({10000000, 1, 1})->Args({10000000, 4, 1})->Args({10000000, 1, 0})->Args({10000000, 4, 0})
    ->ArgNames({"n", "views", "bound"})->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbortSpheres)->Args({10000000, 1, 1})->ArgNames({"n", "views", "bound"})->UseManualTime()
    ->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullFrameQueueBound)->Args({10000000, 1})->ArgNames({"n", "views"})->UseManualTime()
    ->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullFrameQueueBound)->Args({10000000, 4})->ArgNames({"n", "views"})->UseManualTime()
    ->Iterations(5)->Unit(benchmark::kMillisecond);
