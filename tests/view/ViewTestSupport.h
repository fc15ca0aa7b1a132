// Views for tests: a hidden main window that the views link to, and a host
// frame that shows the view panels.
#pragma once

#include <memory>

#include <wx/frame.h>
#include <wx/sizer.h>

#include <GL/gl.h>

#include "app/clsFrameMain.h"
#include "app/clsPreference.h"
#include "render/clsGLAttribute.h"
#include "render/clsShaderCtrl.h"
#include "support/TestSupport.h"
#include "view/clsGLCanvasCtrl.h"
#include "view/clsGLInfo.h"
#include "view/clsMainGLCanvas.h"

namespace ViewTest {

// A main window without a controller, with the GL information and the
// preferences the views read (made here when the window has none).
class MainWindow {
public:
    MainWindow() {
        mpFrame = new FrameMain_cls("views", nullptr, 0, 0, 320, 240);
        if (mpFrame->mpCGLInfo == nullptr) {
            mpOwnInfo = std::make_unique<GLInfo_cls>();
            mpFrame->mpCGLInfo = mpOwnInfo.get();
        }
        if (mpFrame->mpCPreference == nullptr) {
            mpOwnPreference = std::make_unique<Preference_cls>(nullptr, nullptr, "wxART_PREFERENCE");
            mpFrame->mpCPreference = mpOwnPreference.get();
        }
        mpFrame->mpCActiveGLCanvas = nullptr;
    }
    ~MainWindow() {
        if (mpOwnInfo) mpFrame->mpCGLInfo = nullptr;
        if (mpOwnPreference) mpFrame->mpCPreference = nullptr;
        mpFrame->mpCActiveGLCanvas = nullptr;
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
        // Without a controller no drawing attribute owns the lighting
        // programs these views made; they died with the views' context, so
        // later draws in other contexts must not find them.
        if (!mbHadShaders) {
            delete GLAttribute_cls::mspCShaderCtrl;
            GLAttribute_cls::mspCShaderCtrl = nullptr;
        }
    }
    FrameMain_cls* Get() const { return mpFrame; }

private:
    FrameMain_cls* mpFrame = nullptr;
    bool mbHadShaders = GLAttribute_cls::mspCShaderCtrl != nullptr;
    std::unique_ptr<GLInfo_cls> mpOwnInfo;
    std::unique_ptr<Preference_cls> mpOwnPreference;
};

// A shown frame holding view panels side by side.
class Host {
public:
    explicit Host(int width = 900, int height = 300) {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "view host", wxPoint(0, 0), wxSize(width, height));
        mpSizer = new wxBoxSizer(wxHORIZONTAL);
        mpFrame->SetSizer(mpSizer);
    }
    ~Host() {
        if (GpCurrentGLPanel != nullptr) GpCurrentGLPanel = nullptr;
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
    }
    GLCanvasCtrl_cls* Add(FrameMain_cls* main, unsigned index, int mode,
                          const wxGLContext* shared = nullptr, bool stereo = false) {
        auto* panel = new GLCanvasCtrl_cls(mpFrame, main, wxWANTS_CHARS,
                                           index == 4 ? wxString("Extra")
                                                      : wxString::Format("MainGLCanvas %u", index),
                                           shared, index, mode, stereo);
        mpSizer->Add(panel, 1, wxEXPAND);
        mpFrame->Layout();
        return panel;
    }
    // Shows the frame and waits until the views are on screen.
    bool Show() {
        mpFrame->Show();
        mpFrame->Layout();
        return TestSupport::PumpUntil([this] {
            for (wxWindow* child : mpFrame->GetChildren())
                if (!child->IsShownOnScreen()) return false;
            return true;
        });
    }
    wxFrame* Frame() const { return mpFrame; }

private:
    wxFrame* mpFrame = nullptr;
    wxBoxSizer* mpSizer = nullptr;
};

}  // namespace ViewTest
