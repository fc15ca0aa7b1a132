#include "app/clsMyApp.h"

#include <wx/image.h>
#include <wx/log.h>

#include "app/clsFrameMain.h"
#include "app/clsGLExtraFrame.h"
#include "app/clsMain.h"
#include "app/clsResourcePath.h"

bool MyApp::OnInit() {
    {
        // A system language without a toolkit catalog is no error.
        wxLogNull quiet;
        mCLocale.Init(wxLANGUAGE_DEFAULT, wxLOCALE_LOAD_DEFAULT);
        // The program's own folder first, then the working directory.
        const wxString programDir = ResourcePath_cls::GetProgramDir();
        if (!programDir.empty()) {
            wxLocale::AddCatalogLookupPathPrefix(programDir);
            wxLocale::AddCatalogLookupPathPrefix(programDir + "/locale");
        }
        wxLocale::AddCatalogLookupPathPrefix(".");
        wxLocale::AddCatalogLookupPathPrefix("./locale");
        mCLocale.AddCatalog("Kestrune2");
    }
    // The toolkit has the BMP handler already: a second one is only a
    // complaint in the log.
    if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr) wxImage::AddHandler(new wxBMPHandler);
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
