// clsGLExtraFrame.cpp -- the window "Extra" with view 4.
#include "app/clsGLExtraFrame.h"

#include <wx/glcanvas.h>
#include <wx/sizer.h>

#include "app/clsFrameMain.h"
#include "view/clsGLCanvasCtrl.h"
#include "view/clsMainGLCanvas.h"

GLExtraFrame_cls::GLExtraFrame_cls(FrameMain_cls* frame, wxGLContext* context)
    : wxFrameEX_cls(frame, wxID_ANY, _("Extra"), wxPoint(-620, 240), wxSize(640, 120),
                    wxNullBitmap, wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frameEX") {
    const bool stereo =
        GLCanvasCtrl_cls::IsQuadBufferWanted(frame != nullptr ? frame->mpCPreference : nullptr);
    mpCGLCanvasCtrl = new GLCanvasCtrl_cls(this, frame, wxWANTS_CHARS, "Extra", context,
                                           MainGLCanvas_cls::EXTRA_VIEW_INDEX,
                                           MainGLCanvas_cls::MODE_FREE, stereo);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(mpCGLCanvasCtrl, 1, wxEXPAND);
    SetSizer(sizer);
    Bind(wxEVT_SHOW, &GLExtraFrame_cls::OnShow, this);
}

GLExtraFrame_cls::~GLExtraFrame_cls() = default;

bool GLExtraFrame_cls::Show(bool show) {
    mbShowWanted = show;
    // Shown again, the window comes back where it was.
    if (!show && IsShownOnScreen() && !IsFullScreen()) mCShowAt = GetPosition();
    return wxFrameEX_cls::Show(show);
}

void GLExtraFrame_cls::HideCentred(const wxSize& size) {
    Show(false);
    SetSize(size);
    CentreOnScreen(wxBOTH);
    mCShowAt = GetPosition();
}

void GLExtraFrame_cls::OnShow(wxShowEvent& event) {
    event.Skip();
    if (event.IsShown() && mbShowWanted) {
        // GTK does not keep the place of a window it hid, reports of the
        // start-up show may still move it, and a window manager places a
        // window mapped again by its own rule (openbox: at the top left).
        // Once on the screen, the window is put where it belongs.
        if (mCShowAt == wxDefaultPosition) return;
        CallAfter([this] {
            if (mbShowWanted && IsShown() && GetPosition() != mCShowAt) Move(mCShowAt);
        });
        return;
    }
    if (!event.IsShown() || mbShowWanted) return;
    // A map report that arrived after the window was hidden again.
    CallAfter([this] {
        if (!mbShowWanted && IsShown()) wxFrameEX_cls::Show(false);
    });
}

void GLExtraFrame_cls::Relayout() {
    mpCGLCanvasCtrl->Layout();
    Layout();
    Refresh(true);
}

void GLExtraFrame_cls::FullScreenMode() {
    if (!IsShownOnScreen()) return;
    if (IsFullScreen()) {
        FullScreenModeOff();
        return;
    }
    ShowFullScreen(true, wxFULLSCREEN_ALL);
    mpCGLCanvasCtrl->ShowControlPanel(false);
    Relayout();
}

void GLExtraFrame_cls::FullScreenModeOff() {
    if (!IsShownOnScreen()) return;
    ShowFullScreen(false, wxFULLSCREEN_ALL);
    mpCGLCanvasCtrl->ShowControlPanel(true);
    Relayout();
}
