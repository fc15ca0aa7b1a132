#include "app/clsMain.h"

#include <wx/app.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "anim/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include <wx/filename.h>
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsThreadFileReader.h"
#include "data/clsThreadInterpolate.h"
#include "filter/clsFilterCtrl.h"
#include "render/clsDrawOption.h"
#include "render/clsExposure.h"
#include "render/clsInformation.h"
#include "render/clsOverlay.h"

Main_cls::Main_cls() : mNumOpenDataFile(0), mNumCloseData(0) {
    mProcessId = static_cast<int>(wxGetProcessId());
    // The standard paths need the application object; without one (plain
    // tests) there is no program directory.
    if (wxTheApp != nullptr)
        mStrExeDir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    mpCDrawOption = new DrawOption_cls();
    for (int i = 0; i < 3; ++i) mpCFilterCtrl[i] = new FilterCtrl_cls(this, i);
    mpCExposure = new Exposure_cls();
    mpCInformation = new Information_cls();
    mpCOverlay = new Overlay_cls();
    mpCPDataSeqCtrl = new PDataSeqCtrl_cls(mpCDrawOption, false);
    mpCTimeCtrl = new TimeCtrl_cls(this);
}

Main_cls::~Main_cls() {
    delete mpCDrawOption;
    for (FilterCtrl_cls* list : mpCFilterCtrl) delete list;
    delete mpCOverlay;
    delete mpCPDataSeqCtrl;
    delete mpCExposure;
    delete mpCInformation;
    delete mpCTimeCtrl;
}

FrameMain_cls* Main_cls::CreateMainFrame(const wxString& title, int x, int y, int width,
                                         int height) {
    mpCFrameMain = new FrameMain_cls(title, this, x, y, width, height);
    return mpCFrameMain;
}

void Main_cls::WaitAllThreadFinish() {
    for (int slot = 0; slot < 4; ++slot) {
        if (GApCThreadReader[slot] == nullptr) continue;
        while (!GAbThreadReaderFinished[slot]) wxMilliSleep(10);
        GApCThreadReader[slot] = nullptr;
    }
    if (GpCThreadInterpolate != nullptr) {
        while (!GbThreadInterpolateFinished) wxMilliSleep(10);
        GpCThreadInterpolate = nullptr;
    }
}

Parameters_cls* Main_cls::GetPCParamFromID(wxString id) {
    (void)id;
    return nullptr;
}

void Main_cls::OpenDataFile(wxString path) {
    ++mNumOpenDataFile;
    mStrOpenedPath = path;
    mVStrCallLog.push_back("open:" + path);
}

void Main_cls::CloseData() {
    ++mNumCloseData;
    mStrOpenedPath.clear();
    mVStrCallLog.push_back("close");
}
