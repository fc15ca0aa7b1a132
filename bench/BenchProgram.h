// BenchProgram.h -- the real program in a benchmark: its main window with
// view 0 alone at the points floor's size (PointsFloor.h), opening files as
// File > Load does once the file dialog returns (the undoable load), and
// its frames; with the event pumps the benchmarks wait with.
//
// Needs an X server (run under scripts/with-xvfb.sh), from the project root.
#pragma once

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "app/clsTopHalfPanel.h"
#include "data/clsDataLoader.h"
#include "data/clsGrammerBase.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSequence.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"
#include "data/clsSnapData.h"
#include "view/clsFBO.h"
#include "view/clsFishEye.h"
#include "view/clsGLPerspective.h"
#include "view/clsMainGLCanvas.h"

#include "PointsFloor.h"

namespace BenchProgram {

using PointsFloor::kHeight;
using PointsFloor::kWidth;

// The benchmark's options, then the toolkit with its image handlers and
// log to standard error; false when the toolkit cannot start.
inline bool Start(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);  // takes its own options first
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) return false;
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
    delete wxLog::SetActiveTarget(new wxLogStderr);
    return true;
}

inline void Finish() {
    benchmark::Shutdown();
    wxEntryCleanup();
}

inline void Pump(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(1);
    } while (std::chrono::steady_clock::now() < end);
}

inline bool PumpUntil(const std::function<bool()>& condition, int limitMilliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMilliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(1);
    }
    return true;
}

inline // Half the edge of the box of particles around the origin. The default
// camera stands inside it, 5.4 from the origin: much of the box lies
// behind or beside the view, as when a view is inside a simulation box,
// so the points' fill does not hide their per-point cost.
float BoxHalf() {
    const char* box = std::getenv("KESTRUNE_BENCH_BOX");
    return box != nullptr ? static_cast<float>(std::atof(box)) : 4.0f;
}

// n particles in the box, one file of a sequence in the layout time,
// count / position.
inline std::vector<float> Positions(int n) {
    std::vector<float> xyz(3 * static_cast<size_t>(n));
    unsigned state = 12345u;
    const float half = BoxHalf();
    for (float& v : xyz) {
        state = state * 1664525u + 1013904223u;
        v = (static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f) * half;
    }
    return xyz;
}

// The program with its main window, showing view 0 alone at 1280 x 960.
class Program {
public:
    Program() {
        mpMain = new Main_cls();
        mpFrame = mpMain->mpCFrameMain;
        mpFrame->Show();
        mpFrame->mpCTopHalfPanel->SplitPanel(0);
        mpView = mpFrame->GetPCGLCanvas(0);
        mpFrame->SetSize(0, 0, kWidth + 400, kHeight + 400);
        for (int round = 0; round < 20; ++round) {
            Pump(50);
            const wxSize client = mpView->GetClientSize();
            if (client == wxSize(kWidth, kHeight)) break;
            const wxSize frame = mpFrame->GetSize();
            mpFrame->SetSize(frame.x + kWidth - client.x, frame.y + kHeight - client.y);
            // The lower pane keeps its height; the views take the rest.
            mpFrame->FitSplitterWindow(true);
        }
        mpMain->mpCDataLoader->ReadStrLine("DataLoadDataType=0");
        mpMain->mpCDataLoader->ReadStrLine("DataLoadGrammerHead=0 1");
        mpMain->mpCDataLoader->ReadStrLine("DataLoadGrammerBody=0");
        mpMain->mpCDataLoader->mReadAsSequence.mValue = 1;
        mpMain->mpCDataLoader->SetLoadInfo();
    }
    ~Program() {
        mpMain->CloseData();
        mpFrame->Destroy();
        Pump(50);
        delete mpMain;
    }

    // Writes the sequence of n particles (two files), opens it and returns
    // the seconds until the view showed its first frame.
    double Open(int n) {
        mpMain->CloseData();
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kestrune_paint_bench";
        std::filesystem::create_directories(dir);
        const std::vector<float> xyz = Positions(n);
        std::vector<float> copy = xyz;
        const BasicDataPointers_cls p(copy.data(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
        for (int f = 0; f < 2; ++f)
            GrammerBase_cls::WriteSimpleFile(wxString::FromUTF8((dir / ("b_" + std::to_string(f) + ".dat")).c_str()),
                                             0, {0, 1}, {0}, 0.5 * f, n, 1, p);
        const double seconds = OpenFile(wxString::FromUTF8((dir / "b_0.dat").c_str()));
        // Points of one colour, unclassified: the particles of one type as
        // the floor draws them.
        for (GLAttribute_cls* a : Sequence()->mApCGLAttribute) a->mCPointSize.mValue = 1;
        mpMain->mpCDrawOption->mCClassify.mValue = 0;
        mCount = n;
        return seconds;
    }
    // Opens path as the file dialog's Return does (the undoable load) and
    // returns the seconds until the view has painted a frame that shows the
    // particles (and the GL finished it); -1 when none came in two minutes.
    double OpenFile(const wxString& path) {
        const int painted = mpView->mPaintCount;
        const auto start = std::chrono::steady_clock::now();
        mpMain->OpenDataFileCommand(path);
        const bool shown = PumpUntil(
            [&] {
                return mpView->mPaintCount > painted && GLDrawData_cls::mspCSnapShot != nullptr &&
                       GLDrawData_cls::mspCSnapShot->mPNum > 0;
            },
            120000);
        mpView->SetCurrent(*mpView->mpCGLContext);
        glFinish();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!shown)
            std::printf("not shown: ready %d, paints %d, shown on screen %d, size %dx%d\n",
                        mpFrame->IsTheFrameReady(-1), mpView->mPaintCount - painted, mpView->IsShownOnScreen(),
                        mpView->GetClientSize().x, mpView->GetClientSize().y);
        return shown ? seconds : -1.0;
    }
    // The same draw into the view's off-screen face buffer as a face of its
    // off-screen paint frames it (the square buffer of "FBOBufferSize=",
    // the view's camera and angle widened to its width, drawn in the band
    // of rows the window shows): what the face alone costs. False when the
    // view has no face buffer.
    bool FaceFloorFrame(const std::function<void()>& draw) {
        mpView->SetCurrent(*mpView->mpCGLContext);
        FBO_cls* face = MainGLCanvas_cls::mspCFishEyeCtrl != nullptr ? MainGLCanvas_cls::mspCFishEyeCtrl->mApCFBO[0]
                                                                   : nullptr;
        if (face == nullptr || !face->mbAllocated) return false;
        face->Begin(true, false);
        GLPerspective_cls perspective = mpView->mCPerspective;
        PositionAndDirection_cls camera = mpView->mCCamera;
        const int size = MainGLCanvas_cls::GetFBOTableSize();
        const wxSize client = mpView->GetClientSize();
        perspective.SetWindowSize(size, size);
        perspective.SetClipSize(client.x, client.y);
        perspective.SetViewportOnGL();
        perspective.SetPerspectiveOnGL(&camera, true);
        GLPerspective_cls::SetModelOrProjectionViewOnGL(&camera, GL_MODELVIEW);
        const int rows = std::min(size, size * client.y / client.x + 4);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, (size - rows) / 2, size, rows);
        draw();
        glDisable(GL_SCISSOR_TEST);
        FBO_cls::End();
        glFinish();
        return true;
    }
    PDataSequence_cls* Sequence() const { return mpFrame->GetPCActiveFileSequence(); }

    // One frame, finished.
    bool Frame() {
        const int painted = mpView->mPaintCount;
        mpView->Refresh(false);
        mpView->Update();
        if (mpView->mPaintCount == painted) PumpUntil([&] { return mpView->mPaintCount > painted; }, 60000);
        mpView->SetCurrent(*mpView->mpCGLContext);
        glFinish();
        return mpView->mPaintCount > painted;
    }

    // The floor's own draw in the view's window and GL context, with the
    // view's camera: what the view's frame costs beyond drawing the points.
    void FloorFrame(const float* xyz, int n) {
        FloorFrame([&] { PointsFloor::Draw(xyz, n, 1.0f); });
    }
    void FloorFrame(const std::function<void()>& draw) {
        mpView->SetCurrent(*mpView->mpCGLContext);
        GLPerspective_cls perspective = mpView->mCPerspective;
        PositionAndDirection_cls camera = mpView->mCCamera;
        const wxSize size = mpView->GetClientSize();
        perspective.SetWindowSize(size.x, size.y);
        perspective.SetClipSize(size.x, size.y);
        perspective.SetViewportOnGL();
        perspective.SetPerspectiveOnGL(&camera, false);
        GLPerspective_cls::SetModelOrProjectionViewOnGL(&camera, GL_MODELVIEW);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        mpView->SwapBuffers();
        glFinish();
    }

    Main_cls* mpMain = nullptr;
    FrameMain_cls* mpFrame = nullptr;
    MainGLCanvas_cls* mpView = nullptr;
    int mCount = 0;
};

}  // namespace BenchProgram
