#include "app/clsMyApp.h"

#include <wx/display.h>

#include "app/clsFrameMain.h"

bool MyApp::OnInit() {
    // The main window asks for 1280x960 and is kept on the display.
    wxRect area = wxDisplay(0u).GetClientArea();
    const int width = std::min(1280, area.width);
    const int height = std::min(960, area.height);
    auto* frame = new FrameMain_cls("Kestrune 3 v 0.85", nullptr,
                                    area.x + (area.width - width) / 2,
                                    area.y + (area.height - height) / 2, width, height);
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}

int MyApp::OnExit() { return wxApp::OnExit(); }
