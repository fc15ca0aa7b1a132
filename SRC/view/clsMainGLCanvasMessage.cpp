// clsMainGLCanvasMessage.cpp -- what a view draws over its composed scene:
// the overlay buffer of saved images, the message overlay with its
// diagnostic lines, the direct-mode warnings, the text shown instead of
// the scene without off-screen buffers, and the fisheye grid texture.
#include "view/clsMainGLCanvas.h"

#include <GL/gl.h>
#include <GL/freeglut.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsUndoManager.h"
#include "data/clsParticleDataSequence.h"
#include "filter/clsFilterCopy.h"
#include "filter/clsFilterCtrl.h"
#include "render/clsDrawOption.h"
#include "render/clsExposure.h"
#include "render/clsGLDrawData.h"
#include "render/clsImgSequence.h"
#include "view/clsFBO.h"
#include "view/clsGLInfo.h"
#include "view/clsGLString2D.h"
#include "view/clsGLTexture.h"
#include "view/clsHitTest.h"
#include "view/clsMoveItem.h"
#include "view/clsStereoGram.h"

namespace {

// The GPU-memory queries of some drivers; others leave the values alone.
constexpr GLenum kGpuMemoryTotal = 0x9048;
constexpr GLenum kGpuMemoryCurrent = 0x9049;

// Each text ends in a newline because CheckWarnigForDirectDraw may append several of them to one
// message.
const char* const kDirectStereo = "Direct Display Mode does not support stereogram.\n";
const char* const kDirectFishEye = "Direct Display Mode does not support fisheye or panorama.\n";
const char* const kDirectExposure = "Direct Display Mode does not support exposure.\n";
const char* const kDirectShadow = "Direct Display Mode does not support shadow volume.\n";

}  // namespace

// Runs after ProcessImageSave in PaintDirectly, so this text is not yet on the window when a
// picture is saved.
void MainGLCanvas_cls::DrawMessage() {
    // The warning is static and shared by the views: the first one to get here takes it and
    // empties it. With messages hidden it is dropped together with the view's own text.
    if (!GLDrawData_cls::msstrWarning.empty()) {
        mStrMessage += GLDrawData_cls::msstrWarning;
        GLDrawData_cls::msstrWarning.clear();
    }
    if (!ShowMessage.mValue) {
        mStrMessage.clear();
        return;
    }
    // The early return stands before this push, which keeps the attribute stack balanced with the
    // pop at the end.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glViewport(0, 0, mWidth, mHeight);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    // A query the driver rejects leaves its 10 in place, so a 10 in the overlay usually means no
    // answer.
    GLint memory[2] = {10, 10};
    glGetIntegerv(kGpuMemoryTotal, &memory[0]);
    glGetIntegerv(kGpuMemoryCurrent, &memory[1]);
    // Empties the whole error queue, including errors that earlier drawing left behind.
    while (glGetError() != GL_NO_ERROR) {
        // A driver without the queries raises an error; it says nothing.
    }

    double time = 0.0;
    double offset = 0.0;
    GetTimeInfo(time, offset);
    TimeCtrl_cls* timeCtrl = GetPCTimeCtrl();
    PDataSequence_cls* sequence =
        mpCFrameMain != nullptr ? mpCFrameMain->GetPCActiveFileSequence() : nullptr;
    const int particles = sequence != nullptr && timeCtrl != nullptr
                              ? sequence->GetParticleNumber(timeCtrl->GetRemappedIndex(-1))
                              : 0;
    int copies = 1;
    if (mspCFilterCtrlWorldLink != nullptr) {
        // The cast is unchecked: GetPCCopy must return a FilterCopy_cls or null, and null leaves
        // the count at 1.
        if (auto* copy = static_cast<FilterCopy_cls*>(mspCFilterCtrlWorldLink->GetPCCopy()))
            copies = copy->GetNumber();
    }
    // With 1000 particles and 27 copies this reads PNum=1000*27, and the next line adds =27000.
    wxString line = CNumber_cls::Printf("Time=%g:PNum=%d*%d", time, particles, copies);
    if (copies != 1) line += CNumber_cls::Printf("=%d", copies * particles);
    // The stopwatch was restarted in PaintDirectly, so this is the cost of the paint so far. The
    // hit numbers come from a hit test shared by all views, and the selection is printed as its
    // address.
    line += CNumber_cls::Printf(":MilliSec%ld:Hitting%d+%d:Object%lld", mCStopWatch.Time(),
                                msCHittest.GetFirstObject(), msCHittest.GetFirstObjectSub(),
                                static_cast<long long>(
                                    reinterpret_cast<std::intptr_t>(MoveItem_cls::GetSelection())));
    line += CNumber_cls::Printf("pointXY=%f,%f", msCHittest.mPickX, msCHittest.mPickY);
    mpCStringsMessage->Draw(GLUT_BITMAP_HELVETICA_12, line.ToAscii().data(), 5, 10, 1);

    char second[128];
    // Four ints of at most 11 characters and 37 characters of fixed text make 81, which fits the
    // buffer.
    std::snprintf(second, sizeof second, "GMem0 = %d GMem1 = %d Count = %d UDBlock = %d",
                  memory[0], memory[1], mDrawCount, GCUndoList.GetBlockDepth());
    // Counts the overlays drawn, not the paints: a view with messages hidden does not get this
    // far.
    ++mDrawCount;
    mpCStringsMessage->Draw(GLUT_BITMAP_HELVETICA_12, second, 5, 28, 1);

    glColor4f(1.0f, 0.5f, 0.5f, 1.0f);
    mpCStringsMessage->Draw(GLUT_BITMAP_HELVETICA_12, mStrMessage.ToAscii().data(), 100, 10, 0);
    glPopAttrib();
}

// False means the text was drawn with the plain paint context and PaintDirectly must stop, before
// it takes the drawing lock or touches GL.
bool MainGLCanvas_cls::DrawWarning(wxPaintDC& dc) {
    if (FBO_cls::msbSupported) return true;
    const wxSize size = GetClientSize();
    // PaintDirectly sets the size only after this method returns true, so the label needs it set
    // here.
    mWidth = size.x;
    mHeight = size.y;
    const wxString version = mpCFrameMain != nullptr && mpCFrameMain->mpCGLInfo != nullptr
                                 ? mpCFrameMain->mpCGLInfo->GetGLVersionStr()
                                 : wxString();
    dc.SetTextForeground(wxColour(212, 212, 212, 255));
    dc.DrawLabel("Your OpenGL version is " + version +
                     "\nFBO is NOT supported. Plase upgrade your OpenGL environment.\n"
                     "You can not use most advanced openGL functions on remote desktop.",
                 wxRect(0, 0, mWidth, mHeight), wxALIGN_CENTRE);
    return false;
}

// GLDrawMain calls this after DirectDraw, early enough for DrawMessage to show the texts in the
// same paint.
void MainGLCanvas_cls::CheckWarnigForDirectDraw() {
    // DirectDraw draws eye 0 alone, so a second eye would be missing.
    if (mspCStereogramLink != nullptr && mspCStereogramLink->GetStereoNum() == 2)
        mStrMessage += kDirectStereo;
    if (IsFishEye() || IsCylinder()) mStrMessage += kDirectFishEye;
    if (const Exposure_cls* exposure = GetPCExposure()) {
        if (!exposure->IsDefault()) mStrMessage += kDirectExposure;
    }
    // DrawOnGL passes zero shadow lights to DrawDataMain, whatever the shadow mode.
    if (mpCDrawOption != nullptr && mpCDrawOption->mCShadow.mValue != 0) mStrMessage += kDirectShadow;
}

void MainGLCanvas_cls::MakeFisheyeGridTexture() {
    if (mspCFisheyeGrid == nullptr) return;
    constexpr int kSize = 1024;
    constexpr double kDegree = 3.14159 / 180.0;
    wxMemoryDC* dc = mspCFisheyeGrid->BeginDC(kSize, kSize);
    if (dc == nullptr) return;
    // Maps the unit circle to pixels around 512. At angle 0, radius 0.997 gives 1022, while radius
    // 1 would give 1024, past the last column 1023.
    auto at = [](double a, double r) {
        return wxPoint(static_cast<int>((std::cos(a) * r + 1.0) * 512.0),
                       static_cast<int>((std::sin(a) * r + 1.0) * 512.0));
    };
    dc->SetBackground(wxBrush(wxColour(0, 0, 0, 255), wxBRUSHSTYLE_SOLID));
    dc->Clear();
    dc->SetPen(wxPen(wxColour(255, 255, 255, 255), 2, wxPENSTYLE_SOLID));
    // Nine circles, the outermost just inside the edge.
    double r = 1.0;
    for (int circle = 0; circle < 9; ++circle) {
        // Only the drawn radius is pulled in; r keeps its even steps, so the circles run from 1
        // down to 1/9.
        const double drawn = circle == 0 ? 0.997 : r;
        wxPoint points[73];
        // DrawLines does not close the figure: 72 steps of 5 degrees need a 73rd point to come
        // back round.
        for (int k = 0; k <= 72; ++k) points[k] = at(5.0 * k * kDegree, drawn);
        dc->DrawLines(73, points);
        r -= 1.0 / 9.0;
    }
    // Twenty-five spokes every 15 degrees.
    for (int k = 0; k <= 24; ++k)
        dc->DrawLine(wxPoint(512, 512), at(15.0 * k * kDegree, 0.997));
    mspCFisheyeGrid->EndDC(false);
}
