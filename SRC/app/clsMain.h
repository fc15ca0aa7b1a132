// The central controller: creates every component once, links them, and
// offers the services the windows and commands call.
//
// Interim form: it creates the settings, filter lists, data controller and
// time model (no windows), and the main window on request; opening and
// closing particle data is recorded for the undo commands' tests. Start-up
// in its full order, the project files and the controller services come
// next.
#pragma once

#include <wx/string.h>

#include <vector>

#include "gui/clsWidgetCommon.h"

class CameraPathCtrl_cls;
class DrawOption_cls;
class Exposure_cls;
class FilterCtrl_cls;
class FrameMain_cls;
class Information_cls;
class Overlay_cls;
class ParamGUICtrl_cls;
class Parameters_cls;
class PDataSeqCtrl_cls;
class PovRayCtrl_cls;
class TimeCtrl_cls;

class Main_cls : public WidgetCommon_cls {
public:
    Main_cls();
    ~Main_cls();
    Main_cls(const Main_cls&) = delete;
    Main_cls& operator=(const Main_cls&) = delete;

    // Creates the main window (not shown) with the title and rectangle.
    FrameMain_cls* CreateMainFrame(const wxString& title, int x, int y, int width, int height);

    // The key-framed parameter with that identifier in the filter lists, or
    // null. No filters carry parameters yet.
    Parameters_cls* GetPCParamFromID(wxString id);

    // Blocks until every occupied reader slot and the interpolation thread
    // have finished, releasing their slots.
    void WaitAllThreadFinish();

    // Opens particle data directly. Interim: records the path.
    void OpenDataFile(wxString path);
    // Closes the particle data directly. Interim: forgets the path.
    void CloseData();

    int mProcessId;
    DrawOption_cls* mpCDrawOption;
    FilterCtrl_cls* mpCFilterCtrl[3];
    Overlay_cls* mpCOverlay;
    PDataSeqCtrl_cls* mpCPDataSeqCtrl;
    Exposure_cls* mpCExposure;
    Information_cls* mpCInformation;
    TimeCtrl_cls* mpCTimeCtrl;
    FrameMain_cls* mpCFrameMain = nullptr;  // not owned: the toolkit destroys it
    CameraPathCtrl_cls* mpCCameraPathCtrl = nullptr;
    PovRayCtrl_cls* mpCPovRayCtrl = nullptr;
    ParamGUICtrl_cls* mpCParamGUICtrl = nullptr;
    wxString mStrExeDir;  // directory of the program file, no trailing "/"

    // Observations of the interim data calls.
    wxString mStrOpenedPath;          // path of the last OpenDataFile; empty after CloseData
    int mNumOpenDataFile;             // number of OpenDataFile calls
    int mNumCloseData;                // number of CloseData calls
    std::vector<wxString> mVStrCallLog;  // "open:" + path or "close", in call order
};
