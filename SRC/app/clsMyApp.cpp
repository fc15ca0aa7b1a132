#include "app/clsMyApp.h"

#include <wx/image.h>
#include <wx/log.h>

#include "app/clsFrameMain.h"
#include "app/clsGLExtraFrame.h"
#include "app/clsMain.h"

bool MyApp::OnInit() {
    {
        // A system language without a toolkit catalog is no error.
        wxLogNull quiet;
        mCLocale.Init(wxLANGUAGE_DEFAULT, wxLOCALE_LOAD_DEFAULT);
        wxLocale::AddCatalogLookupPathPrefix(".");
        wxLocale::AddCatalogLookupPathPrefix("./locale");
        mCLocale.AddCatalog("Kestrune2");
    }
    wxImage::AddHandler(new wxBMPHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxTIFFHandler);

    mpCMain = new Main_cls();
    FrameMain_cls* frame = mpCMain->mpCFrameMain;
    // The first idle event hides the extra window again.
    if (frame->mpCGLExtraFrame != nullptr) frame->mpCGLExtraFrame->Show(true);
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}

int MyApp::OnExit() {
    delete mpCMain;
    mpCMain = nullptr;
    return 0;
}
