// Frames per second of a played image sequence saved at 1280 x 960 as PNG
// and as JPEG: each frame is drawn into a square 2048 off-screen buffer,
// then handed to the image-sequence output, which reads it back with its
// overlay on the GUI thread and resamples, blends and encodes it on the save
// thread while the next frame is drawn. The baseline ("Toolkit") is the
// toolkit's own save of the same 1280 x 960 pixels on one thread, measured
// in the same run; vs_toolkit is the sequence's frame rate over the
// baseline's (1 = as fast as the bare encoder). blocked_ms is the time per
// frame the GUI thread spends inside the save request: wait_ms waiting for
// the previous file (the one save slot), read_ms reading the buffers back
// and starting the worker; draw_ms is the drawing of the frame itself.
//
// Needs an X display (run it under scripts/with-xvfb.sh from the project
// root).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "render/clsImageIO.h"
#include "render/clsImgSequence.h"
#include "view/clsFBO.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr int kBuffer = 2048;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void Pump(int milliseconds) {
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < end) {
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
}

// A frame of the played scene: bands of colour that move with the frame, a
// gradient over them (so the encoder has real work).
void DrawFrame(int frame) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_QUADS);
    for (int i = 0; i < 64; ++i) {
        const float x = static_cast<float>((i + frame) % 64) / 64.0f;
        glColor3f(x, 1.0f - x, 0.5f);
        glVertex2f(x, 0);
        glColor3f(0.2f, x, 1.0f - x);
        glVertex2f(x + 1.0f / 64, 0);
        glColor3f(1.0f, 0.3f, x);
        glVertex2f(x + 1.0f / 64, 1);
        glColor3f(x, 0.0f, 0.7f);
        glVertex2f(x, 1);
    }
    glEnd();
}

class Program {
public:
    Program() {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "imageio", wxPoint(0, 0), wxSize(200, 150));
        wxGLAttributes attributes;
        attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).Stencil(8).EndList();
        mpCanvas = new wxGLCanvas(mpFrame, attributes, wxID_ANY, wxDefaultPosition, wxSize(200, 150));
        mpFrame->Show();
        const auto start = Clock::now();
        while (!mpCanvas->IsShownOnScreen() && Seconds(start) < 30) Pump(10);
        mpContext = new wxGLContext(mpCanvas);
        mpCanvas->SetCurrent(*mpContext);
        FBO_cls::Initialize();
        mpImage = new FBO_cls(kBuffer, kBuffer);
        mpImage->MakeFBO(true);
        mpOverlay = new FBO_cls(kWidth, kHeight);
        mpOverlay->SetDepth(8);
        mpOverlay->MakeFBO(true);
        mpOverlay->Begin(true, false);
        glColor4f(1, 1, 1, 0.5f);
        glRectf(-0.9f, -0.9f, -0.5f, -0.8f);  // a label in a corner
        FBO_cls::End();
        mpSequence = new ImgSequence_cls(mpFrame, nullptr);
        mpSequence->mOutputWidth = kWidth;
        mpSequence->mOutputHeight = kHeight;
        mDir = std::filesystem::temp_directory_path() / ("kestrune_imageio_bench_" + std::to_string(wxGetProcessId()));
        std::filesystem::create_directories(mDir);
    }
    ~Program() {
        GCImgIO.WaitForSave();
        delete mpSequence;
        delete mpOverlay;
        delete mpImage;
        delete mpContext;
        mpFrame->Destroy();
        Pump(20);
        std::error_code ignored;
        std::filesystem::remove_all(mDir, ignored);
    }

    // Draws frame into the square buffer.
    void Render(int frame) {
        mpImage->Begin(true, false);
        DrawFrame(frame);
        FBO_cls::End();
    }
    // The pixels a 1280 x 960 save holds (read once, outside the timing).
    std::vector<unsigned char> Pixels(int frame) {
        FBO_cls same(kWidth, kHeight);
        same.SetDepth(8);
        same.MakeFBO(false);
        same.Begin(true, false);
        DrawFrame(frame);
        std::vector<unsigned char> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        FBO_cls::End();
        return rgb;
    }
    wxString Pattern(const char* extension) const {
        return wxString::FromUTF8((mDir / "Frame%04d.").string()) + extension;
    }

    wxFrame* mpFrame;
    wxGLCanvas* mpCanvas;
    wxGLContext* mpContext;
    FBO_cls* mpImage;
    FBO_cls* mpOverlay;
    ImgSequence_cls* mpSequence;
    std::filesystem::path mDir;
};

Program* GpProgram = nullptr;
std::map<std::string, double> GToolkitSeconds;  // per extension: one frame
const char* const kExtensions[] = {"png", "jpg"};

void BM_Toolkit(benchmark::State& state) {
    const char* extension = kExtensions[state.range(0)];
    std::vector<unsigned char> rgb = GpProgram->Pixels(0);
    const wxString path = GpProgram->Pattern(extension);
    int frames = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        const auto t = Clock::now();
        wxImage image(kWidth, kHeight, rgb.data(), true);
        image.SetOption(wxIMAGE_OPTION_QUALITY, 95);
        image.SaveFile(path);
        state.SetIterationTime(Seconds(t));
        ++frames;
    }
    const double perFrame = Seconds(start) / frames;
    GToolkitSeconds[extension] = perFrame;
    state.counters["fps"] = 1.0 / perFrame;
}

void BM_Sequence(benchmark::State& state) {
    const char* extension = kExtensions[state.range(0)];
    ImgSequence_cls& sequence = *GpProgram->mpSequence;
    sequence.mCFileSequence.Set(GpProgram->Pattern(extension));
    sequence.mLastSavedFrame = 0;
    sequence.OutputFinish();
    GCImgIO.mCMultiThread.mValue = 1;
    int frame = 0;
    double drawing = 0, waiting = 0, reading = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        const auto t = Clock::now();
        GpProgram->Render(frame);
        glFinish();
        const auto request = Clock::now();
        drawing += Seconds(t);
        // What the request waits for first, timed on its own.
        GCImgIO.WaitForSave();
        const auto read = Clock::now();
        waiting += Seconds(request);
        sequence.SaveImageFromFBO(&GCImgIO, GpProgram->mpImage, GpProgram->mpOverlay, kWidth,
                                  kHeight, frame, 0, false);
        reading += Seconds(read);
        ++frame;
        state.SetIterationTime(Seconds(t));
    }
    GCImgIO.WaitForSave();  // the last file counts
    const double perFrame = Seconds(start) / frame;
    const auto perFrameMs = [frame](double seconds) { return 1000.0 * seconds / frame; };
    state.counters["fps"] = 1.0 / perFrame;
    state.counters["blocked_ms"] = perFrameMs(waiting + reading);
    state.counters["wait_ms"] = perFrameMs(waiting);
    state.counters["read_ms"] = perFrameMs(reading);
    state.counters["draw_ms"] = perFrameMs(drawing);
    const auto base = GToolkitSeconds.find(extension);
    if (base != GToolkitSeconds.end()) state.counters["vs_toolkit"] = base->second / perFrame;
    std::printf("%s: GUI thread blocked %.1f ms per frame (waiting %.1f, reading back %.1f)\n",
                extension, perFrameMs(waiting + reading), perFrameMs(waiting), perFrameMs(reading));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);  // takes its own options first
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) return 1;
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
    delete wxLog::SetActiveTarget(new wxLogStderr);
    GpProgram = new Program();
    for (int i = 0; i < 2; ++i) {
        benchmark::RegisterBenchmark("Toolkit", BM_Toolkit)->Arg(i)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
        benchmark::RegisterBenchmark("Sequence", BM_Sequence)->Arg(i)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
    }
    benchmark::RunSpecifiedBenchmarks();
    delete GpProgram;
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
