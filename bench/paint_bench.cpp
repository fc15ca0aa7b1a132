// Frame time of one 1280 x 960 view showing 1 M and 10 M particles as
// points of one colour (PointSize 1, unclassified), under the software renderer, against
// the floor: a minimal GL window of the same size drawing the same points
// from one vertex array with one colour, nothing else. Each view run
// reports its frames per second and vs_floor, its rate relative to the
// floor's run of the same count (measured just before it, in the same
// process). The view is measured drawing straight into the window
// ("PREF_USE_FBO=" 0) and off-screen with 16-bit colour (1, the default),
// off-screen also as before the bakes that change nothing became copies
// (old:1). vs_floor_best compares the fastest frames of view and floor,
// which a busy machine disturbs less than the means; vs_paired is the
// median, over the view's frames, of the floor's frame drawn in the view's
// window just before each over the view's frame: both see the same moment
// of a machine whose speed changes from second to second.
// ViewDefaults draws with the program's defaults ("Classify=" 1, PointSize
// 10), off-screen and direct: one type, four types in turn in four
// colours, the same with mixed point sizes; each frame paired with an
// array floor of the same points, sizes and colours drawn just before it in
// the view's window (vs_paired), and compared with the one type
// (vs_one_type). The particles fill a box of half-edge 4 around the origin
// (KESTRUNE_BENCH_BOX sets another), with the view's default camera inside.
// FloorInView runs the floor's own draw in the view's window and context:
// the gap between it and the view is the view's frame beyond the points,
// the gap between it and the floor is the context's own.
// Before the frame runs the time from opening a 10 M-particle Simple Binary
// sequence (File > Load as the loader does it) to the first frame that
// shows it is printed.
//
// Needs an X server, for instance (from the project root)
//   scripts/with-xvfb.sh build/rel/bench/paint_bench
// run from the project root (the program's resources are read from there).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "anim/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "app/clsPreference.h"
#include "app/clsTopHalfPanel.h"
#include "data/clsDataLoader.h"
#include "data/clsGrammerBase.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsParticleDataSnap.h"
#include "render/clsColorCurve.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"
#include "view/clsGLPerspective.h"
#include "view/clsMainGLCanvas.h"

#include "BenchProgram.h"
#include "PointsFloor.h"

namespace {

using PointsFloor::kHeight;
using PointsFloor::kWidth;

using BenchProgram::Program;
using BenchProgram::Pump;
using BenchProgram::PumpUntil;

// The floor: one window of the same size, the same points in one vertex
// array, one colour, the view's camera and projection.
class Floor {
public:
    explicit Floor(const MainGLCanvas_cls* view) {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "floor", wxPoint(0, 0), wxSize(kWidth, kHeight));
        wxGLAttributes attributes;
        attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).Stencil(8).EndList();
        mpCanvas = new wxGLCanvas(mpFrame, attributes, wxID_ANY, wxDefaultPosition, wxSize(kWidth, kHeight));
        mpFrame->SetClientSize(kWidth, kHeight);
        mpFrame->Show();
        PumpUntil([&] { return mpCanvas->IsShownOnScreen(); }, 30000);
        Pump(50);
        mpContext = new wxGLContext(mpCanvas);
        mCamera = view->mCCamera;
        mPerspective = view->mCPerspective;
    }
    ~Floor() {
        delete mpContext;
        mpFrame->Destroy();
        Pump(20);
    }
    void Frame(const float* xyz, int n) {
        mpCanvas->SetCurrent(*mpContext);
        const wxSize size = mpCanvas->GetClientSize();
        mPerspective.SetWindowSize(size.x, size.y);
        mPerspective.SetClipSize(size.x, size.y);
        mPerspective.SetViewportOnGL();
        mPerspective.SetPerspectiveOnGL(&mCamera, false);
        GLPerspective_cls::SetModelOrProjectionViewOnGL(&mCamera, GL_MODELVIEW);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        PointsFloor::Draw(xyz, n, 1.0f);
        mpCanvas->SwapBuffers();
        glFinish();
    }

    wxFrame* mpFrame;
    wxGLCanvas* mpCanvas;
    wxGLContext* mpContext;
    PositionAndDirection_cls mCamera{0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0};
    GLPerspective_cls mPerspective{640, 480, 35, 0.03, 5000};
};

Program* GpProgram = nullptr;
std::map<int, double> GFloorSeconds;  // per particle count
std::map<int, double> GFloorBest;     // the floor's fastest frame, per count

void Prepare(int n) {
    if (GpProgram->mCount == n) return;
    const double seconds = GpProgram->Open(n);
    std::printf("opened %d particles: first frame after %.3f s\n", n, seconds);
    std::fflush(stdout);
}

void BM_Floor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Prepare(n);
    const PDataBlock_cls* block = GpProgram->Sequence()->GetPCSnap(0)->mpCBlock;
    Floor floor(GpProgram->mpView);
    floor.Frame(block->mpXYZ, n);
    double total = 0.0, best = 1e30;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        floor.Frame(block->mpXYZ, n);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        total += s;
        best = std::min(best, s);
    }
    GFloorSeconds[n] = total / static_cast<double>(state.iterations());
    GFloorBest[n] = best;
    state.counters["fps"] = 1.0 / GFloorSeconds[n];
}

void BM_FloorInView(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Prepare(n);
    const PDataBlock_cls* block = GpProgram->Sequence()->GetPCSnap(0)->mpCBlock;
    GpProgram->FloorFrame(block->mpXYZ, n);
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        GpProgram->FloorFrame(block->mpXYZ, n);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        total += s;
    }
    const double frame = total / static_cast<double>(state.iterations());
    state.counters["fps"] = 1.0 / frame;
    if (GFloorSeconds.count(n) != 0) state.counters["vs_floor"] = GFloorSeconds[n] / frame;
}

// range: particles, "PREF_USE_FBO=" (0 direct, 1 off-screen), 1 old: every
// off-screen bake drawn through the exposure pass, as before the bakes
// that change nothing became copies.
void BM_View(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Prepare(n);
    GpProgram->mpFrame->mpCPreference->mCUseFBO.mValue = static_cast<unsigned>(state.range(1));
    MainGLCanvas_cls::msbDrawEveryBake = state.range(2) != 0;
    if (!GpProgram->Frame()) {
        state.SkipWithError("the view did not paint");
        MainGLCanvas_cls::msbDrawEveryBake = false;
        return;
    }
    const PDataBlock_cls* block = GpProgram->Sequence()->GetPCSnap(0)->mpCBlock;
    double total = 0.0, best = 1e30, floorSeconds = 0.0;
    std::vector<double> ratios;
    for (auto _ : state) {
        // A floor frame in the view's window before each view frame: both
        // see the same moment of the machine (the manual time is the view's).
        const auto floorStart = std::chrono::steady_clock::now();
        GpProgram->FloorFrame(block->mpXYZ, n);
        floorSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - floorStart).count();
        const auto start = std::chrono::steady_clock::now();
        if (!GpProgram->Frame()) {
            state.SkipWithError("the view did not paint");
            break;
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        total += s;
        best = std::min(best, s);
        ratios.push_back(floorSeconds / s);
    }
    MainGLCanvas_cls::msbDrawEveryBake = false;
    const double frame = total / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["fps"] = 1.0 / frame;
    if (GFloorSeconds.count(n) != 0) state.counters["vs_floor"] = GFloorSeconds[n] / frame;
    // The fastest frames of both: less disturbed by a busy machine.
    if (GFloorBest.count(n) != 0) state.counters["vs_floor_best"] = GFloorBest[n] / best;
    if (!ratios.empty()) {
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        state.counters["vs_paired"] = ratios[ratios.size() / 2];
    }
    const wxSize client = GpProgram->mpView->GetClientSize();
    state.SetLabel(wxString::Format("%dx%d", client.x, client.y).utf8_string());
}

// The program's defaults ("Classify=" 1, PointSize 10, one colour), the
// particle types set in the loaded block: range(1) 0 one type (the
// reference), 1 four types in turn (the type of particle i is i mod 4),
// each in its own colour, 2 four in turn in four colours with point size 1
// on Attrib 0 and 10 on the others; range(2) "PREF_USE_FBO=" (1 the
// default off-screen view, 0 direct). Before each of the view's frames the
// floor draws the same points at the same sizes and colours in the view's
// window and camera: the points of each type from one vertex array of
// their own (made before the timing), one draw call a type. vs_paired is
// the median over the frames of the floor's frame over the view's (goal:
// at least 1 / 1.3); vs_one_type the one-type frame's time over the case's
// (goal: at least 1 / 1.25 for the mixed sizes). Off-screen, vs_face_floor
// pairs the frame with the floor's draw into the view's own off-screen face
// (a square buffer of 2048 framing the view's width, drawn in the band of
// rows the window shows: the window's field at 1.6 times its resolution,
// in 16-bit colour): what the face alone costs.
std::map<std::pair<int, int>, double> GDefaultsOneType;  // per count and fbo

void BM_ViewDefaults(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int pattern = static_cast<int>(state.range(1));
    const int fbo = static_cast<int>(state.range(2));
    Prepare(n);
    PDataSequence_cls* sequence = GpProgram->Sequence();
    PDataBlock_cls* block = sequence->GetPCSnap(0)->mpCBlock;
    if (block->mpType == nullptr) {
        state.SkipWithError("no type array");
        return;
    }
    static const float kColours[4][4] = {{1, 0.8f, 0.2f, 1}, {0.2f, 0.6f, 1, 1}, {1, 0.3f, 0.3f, 1}, {0.4f, 1, 0.4f, 1}};
    const auto typeOf = [&](int i) { return pattern == 0 ? 0 : i % 4; };
    float sizes[4];
    std::vector<float> floorXYZ[4];
    for (int k = 0; k < 4; ++k) {
        GLAttribute_cls* a = sequence->mApCGLAttribute[k];
        sizes[k] = pattern == 2 && k == 0 ? 1.0f : 10.0f;
        a->mCPointSize.mValue = static_cast<unsigned>(sizes[k]);
        for (int c = 0; c < 4; ++c) a->mpCClrCurve->mCConstantColor.mValue[c] = kColours[pattern == 0 ? 0 : k][c];
    }
    for (int i = 0; i < n; ++i) {
        block->mpType[i] = static_cast<unsigned char>(typeOf(i));
        floorXYZ[typeOf(i)].insert(floorXYZ[typeOf(i)].end(), block->mpXYZ + 3 * static_cast<size_t>(i),
                                   block->mpXYZ + 3 * static_cast<size_t>(i) + 3);
    }
    const auto floorDraw = [&] {
        for (int k = 0; k < 4; ++k) {
            if (floorXYZ[k].empty()) continue;
            glColor4fv(kColours[k]);
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);  // the pass's points test depth and do not write it
            glPointSize(sizes[k]);
            glEnableClientState(GL_VERTEX_ARRAY);
            glVertexPointer(3, GL_FLOAT, 0, floorXYZ[k].data());
            glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(floorXYZ[k].size() / 3));
            glDisableClientState(GL_VERTEX_ARRAY);
        }
        glDepthMask(GL_TRUE);
    };
    GpProgram->mpMain->mpCDrawOption->mCClassify.mValue = 1;
    GpProgram->mpFrame->mpCPreference->mCUseFBO.mValue = static_cast<unsigned>(fbo);
    GLDrawData_cls::DeleteSnapShot();
    double total = 0.0;
    std::vector<double> ratios, faceRatios;
    bool painted = GpProgram->Frame();
    GpProgram->FloorFrame(floorDraw);
    const auto since = [](std::chrono::steady_clock::time_point t0) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    for (auto _ : state) {
        if (!painted) break;
        auto t0 = std::chrono::steady_clock::now();
        GpProgram->FloorFrame(floorDraw);
        const double floorSeconds = since(t0);
        t0 = std::chrono::steady_clock::now();
        const bool face = fbo != 0 && GpProgram->FaceFloorFrame(floorDraw);
        const double faceSeconds = since(t0);
        t0 = std::chrono::steady_clock::now();
        painted = GpProgram->Frame();
        const double seconds = since(t0);
        state.SetIterationTime(seconds);
        total += seconds;
        ratios.push_back(floorSeconds / seconds);
        if (face) faceRatios.push_back(faceSeconds / seconds);
    }
    // Back to what the other runs draw: one type of size 1 in the default
    // colour, unclassified, off-screen.
    for (int i = 0; i < n; ++i) block->mpType[i] = 0;
    for (GLAttribute_cls* a : sequence->mApCGLAttribute) {
        a->mCPointSize.mValue = 1;
        for (int c = 0; c < 4; ++c) a->mpCClrCurve->mCConstantColor.mValue[c] = kColours[0][c];
    }
    GpProgram->mpMain->mpCDrawOption->mCClassify.mValue = 0;
    GpProgram->mpFrame->mpCPreference->mCUseFBO.mValue = 1;
    GLDrawData_cls::DeleteSnapShot();
    if (!painted) {
        state.SkipWithError("the view did not paint");
        return;
    }
    const double frame = total / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["fps"] = 1.0 / frame;
    if (pattern == 0) GDefaultsOneType[{n, fbo}] = frame;
    if (GDefaultsOneType.count({n, fbo}) != 0) state.counters["vs_one_type"] = GDefaultsOneType[{n, fbo}] / frame;
    for (auto* r : {&ratios, &faceRatios}) {
        if (r->empty()) continue;
        std::nth_element(r->begin(), r->begin() + r->size() / 2, r->end());
        state.counters[r == &ratios ? "vs_paired" : "vs_face_floor"] = (*r)[r->size() / 2];
    }
    static const char* const kNames[] = {"defaults, one type", "4 colours in turn", "4 colours in turn, sizes 1/10"};
    state.SetLabel(std::string(kNames[pattern]) + (fbo != 0 ? ", off-screen" : ", direct"));
}

// Floor first, then the view directly, off-screen and off-screen as before
// (old), then the floor's draw in the view's context, for each count.
void Register() {
    for (int n : {1000000, 10000000}) {
        benchmark::RegisterBenchmark("Floor", BM_Floor)->Arg(n)->ArgName("n")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
        for (const auto& args : {std::vector<int64_t>{n, 0, 0}, {n, 1, 0}, {n, 1, 1}})
            benchmark::RegisterBenchmark("View", BM_View)->Args(args)->ArgNames({"n", "fbo", "old"})->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
        benchmark::RegisterBenchmark("FloorInView", BM_FloorInView)->Arg(n)->ArgName("n")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
        for (int fbo : {1, 0})
            for (int pattern = 0; pattern <= 2; ++pattern)
                benchmark::RegisterBenchmark("ViewDefaults", BM_ViewDefaults)->Args({n, pattern, fbo})->ArgNames({"n", "case", "fbo"})->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchProgram::Start(argc, argv)) return 1;
    GpProgram = new Program();
    Register();
    benchmark::RunSpecifiedBenchmarks();
    delete GpProgram;
    BenchProgram::Finish();
    return 0;
}
