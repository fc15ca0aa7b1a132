// The time from a click on the abort button to the end of a long draw of
// 10 M particles: the default drawing (the draw options as made) and lit
// spheres. A second X connection clicks, through the server's test
// extension, on a small window whose button events the drawer's abort watch
// looks for (as it looks for the play panel's abort button in the program);
// the click comes 300 ms into the draw. Goal: at most 1 s.
//
// Needs an X display with the XTEST extension (scripts/with-xvfb.sh).
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "BenchDrawerScene.h"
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
};

Target& TargetOnce() {
    static Target target;
    return target;
}

void Abort(benchmark::State& state, bool spheres) {
    XInitThreads();  // a second thread clicks on a connection of its own
    if (!BenchDrawerScene::Ready(state)) return;
    Target& target = TargetOnce();
    if (!target.ok) {
        state.SkipWithError("no second X connection or no XTEST");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    auto& scene = BenchDrawerScene::SceneOf<BenchDrawerScene::Scene>(n);
    {
        const DrawOption_cls made;  // the default drawing: the options as made
        scene.option.mCClassify.mValue = made.mCClassify.mValue;
        scene.option.mCSortOrder.mValue = made.mCSortOrder.mValue;
    }
    scene.A0().mCDrawType.mValue = spheres ? 2 : 0;
    AbortClickWatch_cls::SetRawTarget(target.watched, target.rect);
    scene.Draw();  // snapshot and buffers; aborted like the timed ones
    double worst = 0;
    for (auto _ : state) {
        std::atomic<long long> clickedAt{0};
        const Clock::time_point start = Clock::now();
        std::thread clicker([&] {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(300));
            clickedAt = Clock::now().time_since_epoch().count();
            const int x = target.rect.x + target.rect.width / 2, y = target.rect.y + target.rect.height / 2;
            XTestFakeMotionEvent(target.input, -1, x, y, 0);
            XTestFakeButtonEvent(target.input, 1, True, 0);
            XTestFakeButtonEvent(target.input, 1, False, 0);
            XFlush(target.input);
        });
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene.Draw();
        glFinish();
        const Clock::time_point end = Clock::now();
        clicker.join();
        const Clock::time_point clicked{Clock::duration(clickedAt.load())};
        // A draw that ended before the click was not stopped by it.
        const double seconds = std::chrono::duration<double>(end - std::max(clicked, start)).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        state.counters["aborted"] = GLDrawData_cls::msstrWarning.Contains("Aborted") ? 1 : 0;
        GLDrawData_cls::msstrWarning.clear();
    }
    state.counters["worst_ms"] = 1000.0 * worst;
    AbortClickWatch_cls::SetRawTarget(nullptr, wxRect());
}

void BM_AbortDefaultDrawing(benchmark::State& state) { Abort(state, false); }
void BM_AbortSpheres(benchmark::State& state) { Abort(state, true); }

}  // namespace

BENCHMARK(BM_AbortDefaultDrawing)->Arg(10000000)->ArgName("n")->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbortSpheres)->Arg(10000000)->ArgName("n")->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
