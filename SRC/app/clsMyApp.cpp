#include "app/clsMyApp.h"

#include <wx/image.h>

#include "app/clsFrameMain.h"
#include "app/clsGLExtraFrame.h"
#include "app/clsMain.h"
#include "gui/clsSizeAdjuster.h"

bool MyApp::OnInit() {
    wxImage::AddHandler(new wxPNGHandler);
    mpCMain = new Main_cls();
    // The main window asks for 1280x960 and is kept on the display.
    const wxRect rect = SizeAdjuster_cls::GetCRectWindowFitting(wxRect(0, 0, 1280, 960));
    FrameMain_cls* frame =
        mpCMain->CreateMainFrame("Kestrune 3 v 0.85", rect.x, rect.y, rect.width, rect.height);
    frame->FitSplitterWindow(true);
    if (frame->mpCGLExtraFrame != nullptr) frame->mpCGLExtraFrame->Show(true);
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}

int MyApp::OnExit() {
    delete mpCMain;
    mpCMain = nullptr;
    return wxApp::OnExit();
}
