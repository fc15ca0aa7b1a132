// The central controller: creates every component once, in a fixed order,
// links them, reads and writes the configuration and project files, and
// offers the services that cross subsystem borders.
//
// GUI thread only.
#pragma once

#include <vector>

#include <wx/string.h>

#include "gui/clsWidgetCommon.h"

class AnchorPath_cls;
class CameraPath_cls;
class CameraPathCtrl_cls;
class ColorCurveCtrl_cls;
class DataExporter_cls;
class DataLoadSettings_cls;
class DataLoader_cls;
class DrawOption_cls;
class Exposure_cls;
class FilterBase_cls;
class FilterCtrl_cls;
class FrameMain_cls;
class ImgSequence_cls;
class Information_cls;
class IpAddress_cls;
class LightSRCCtrl_cls;
class MacAddress_cls;
class Overlay_cls;
class ParamGroup_cls;
class ParamGUICtrl_cls;
class Parameters_cls;
class PDataSeqCtrl_cls;
class PeriodicBoundary_cls;
class PovRayCtrl_cls;
class Scene_cls;
class SceneObjTexture_cls;
class StereoGram_cls;
class TexPropertyCtrl_cls;
class TimeCtrl_cls;

class Main_cls : public WidgetCommon_cls {
public:
    // Creates everything, the main window included (not shown), and reads
    // the configuration file next to the program.
    Main_cls();
    ~Main_cls();
    Main_cls(const Main_cls&) = delete;
    Main_cls& operator=(const Main_cls&) = delete;

    // Blocks until every occupied reader slot and the interpolation thread
    // have finished, releasing their slots.
    void WaitAllThreadFinish();
    // Writes the machine-wide settings to the configuration file.
    void QuitProcess();

    // Offers every line of the file to every component in the reading
    // order. False, changing nothing, when the file cannot be read (with a
    // message, except for the configuration file).
    bool ReadProjectFile(wxString path);
    // Writes the machine-wide part and, with the project flag, the project
    // part, to a temporary file renamed over the path when complete. False,
    // changing nothing, when it cannot be written, with *error (when given)
    // naming the path and the reason of the step that failed.
    bool SaveProjectFile(wxString path, bool project, wxString* error = nullptr);
    // Whether the file exists and can be read as a whole, checked before a
    // project replaces anything. When not, *message (if given) is what
    // ReadProjectFile would show: the line that is no text, or "Read
    // Configure Fails" and the path.
    bool IsProjectFileReadable(wxString path, wxString* message = nullptr) const;
    // Whether the file can be read as a project, before anything is cleared:
    // it is text, holds at least one line the project text knows, and its
    // counts and values fit. When not, *problem names the first bad line.
    bool CheckProjectFile(const wxString& path, wxString* problem);
    // The whole text SaveProjectFile writes.
    wxString GetProjectText(bool project);
    // The configuration file's path.
    wxString GetConfigurePath() const;

    // ---- services ------------------------------------------------------------
    FrameMain_cls* GetPTopLevelWindow() const { return mpCFrameMain; }
    Parameters_cls* GetPCParamFromID(wxString id);
    int GetUsedTotalMemoryMB() const;
    int GetAverageMemoryMB() const;
    int GetMemoryLimitMB() const;
    void SelectObject(int pickId, int flag);
    void ThisObjectIsSelected(int pickId);
    void SelectFilter(FilterBase_cls* filter, bool clear);
    void SelectFilterByHittest(int pickName, bool clear);
    bool IsTheIndexReady(int index, double fraction);
    bool IsTheIndexLoaded(int index);
    // Opens the data file undoably (the data loaded before are closed in the
    // same step) with the loader's current settings, which are put in force
    // once the file is accepted. A "Simple Ascii" file is checked whole
    // first: one that is refused is named in a message box, nothing changes
    // (data, layout and settings in force) and false is returned.
    bool OpenDataFileCommand(wxString path);
    // Opens the path directly, putting the settings in force first (the
    // one-argument form: the loader's current ones).
    void OpenDataFile(wxString path);
    void OpenDataFile(wxString path, const DataLoadSettings_cls& settings);
    void CloseDataCommand();
    void CloseData();
    void MoveSelectedFilter(int step);
    void DeleteSelectedFilter();
    void ClearFilters();
    void ConnectTextureToDialog(SceneObjTexture_cls* texture, wxString label);
    void OpenColorCurveDialog();
    // Undo and redo refuse while an undo block is open (a drag or a
    // multi-part change is under way): stepping then would split it.
    void Undo();
    void Redo();
    void Special();

    // ---- POV-Ray ---------------------------------------------------------
    // The camera path as POV-Ray code on the clipboard: t0 = clock, the
    // camera's Translate and Rotation curves (and the anchor's Translate
    // when the camera looks at it), then the lines of the camera template
    // "Resource/cameratemplate.pov" (looking at the anchor) or
    // "Resource/cameratemplateNA.pov".
    void ExportPathPov();
    // The lines of a camera template as ExportPathPov appends them: "\n"
    // line ends whatever the file's, the last line ended. False when the
    // file cannot be read; *problem (when given) then says why when the
    // file is there but is not text (empty for a missing file).
    static bool ReadCameraTemplate(const wxString& path, wxString& lines, wxString* problem);

    // ---- POV-Ray scene files (clsMainPovScene.cpp) -------------------------
    // The renderer settings file and the scene file of the current frame,
    // named by the snapshot pattern (eye 0 plain, 1 and 2 the "L" and "R"
    // files). View 0 paints the frame first, so that the particles are the
    // ones it shows. With render set (the files are rendered right after)
    // the files name each other by full path. Asks first when no light is
    // visible. True when both files were written; a failure names the file.
    bool ExportPovSnap(int eye, bool render);
    // The files of the next frame of the running animation export (named by
    // the animation pattern and counter, which advances even when writing
    // fails); called after each paint of view 0. A failure names the file
    // and ends the export.
    bool ExportPovAnim(int eye);
    // True when a light is visible; otherwise asks "No Light" and answers
    // false when the user chooses No.
    bool IsPovrayCondistionSatisfiled();
    // Writes the scene file povPath: head (global settings, camera, lights),
    // body (fog, backgrounds, particles and sticks or the include line of
    // the common scene file commonName, written to commonPath when not yet
    // written in this export, mesh includes) and tail (the instances per
    // periodic copy). False when a file cannot be written.
    bool OutputPovRayPov(wxString povPath, wxString commonName, wxString commonPath);
    // The particles and sticks of the snapshot at the offset, written once
    // into path; particles tells whether particle text was written.
    bool OutputPovRayCommonScene(bool& particles, wxString path, int index, double offset,
                                 const std::vector<FilterBase_cls*>& sticks);
    // "UseCommonSceneFile=" is set and the whole active sequence holds one
    // snapshot (one file of one snapshot).
    bool IsCommonPDataSceneFileEffective();
    // Appends the instances of PARTICLES and of the stick filters' unions,
    // once per periodic copy, indented by depth.
    void GetStrPovCopyLoopRef(wxString& out, int depth, const std::vector<FilterBase_cls*>& sticks);
    // Appends the object list's real objects once per periodic copy, then
    // once for what is written a single time.
    void GetStrPovCopyLoopRefObject(wxString& out, double t, int depth);
    // The file the last failed scene write could not write.
    wxString mStrPovFailedFile;
    // Whether the common scene file written in this export holds particles.
    bool mbCommonSceneParticles = true;
    // The configuration file held text that could not be decoded: Quit
    // leaves it as it is.
    bool mbConfigureRefused = false;

    // ---- POV-Ray renders (clsMainPovRender.cpp) ----------------------------
    // Starts the renderer on the snapshot files just written (eye 0, or 1
    // and 2 for the "L" and "R" files): 1 when it started, 0 while another
    // render runs.
    int RenderPovSnap(int eye);
    // Prepares the time model for an animation export by "PovRenderRegion=":
    // 0 at the start of the work area, 1 the whole scene and 2 the custom
    // range as the play range, from their first frame; then repeat off.
    // Undoable.
    void SetTimeForPovAnim();

    int mProcessId = 0;
    DrawOption_cls* mpCDrawOption = nullptr;
    FilterCtrl_cls* mpCFilterCtrl[3] = {nullptr, nullptr, nullptr};
    Overlay_cls* mpCOverlay = nullptr;
    PDataSeqCtrl_cls* mpCPDataSeqCtrl = nullptr;
    PeriodicBoundary_cls* mpCPeriodicBoundary = nullptr;
    DataLoader_cls* mpCDataLoader = nullptr;
    DataExporter_cls* mpCDataExporter = nullptr;
    Exposure_cls* mpCExposure = nullptr;
    Information_cls* mpCInformation = nullptr;
    CameraPath_cls* mpCCameraPath = nullptr;
    AnchorPath_cls* mpCAnchorPath = nullptr;
    CameraPathCtrl_cls* mpCCameraPathCtrl = nullptr;
    LightSRCCtrl_cls* mpCLightSRCCtrl = nullptr;
    ColorCurveCtrl_cls* mpCColorCurveCtrl = nullptr;
    TimeCtrl_cls* mpCTimeCtrl = nullptr;
    Scene_cls* mpCScene = nullptr;
    StereoGram_cls* mpCStereoGram = nullptr;
    FrameMain_cls* mpCFrameMain = nullptr;  // not owned: the toolkit destroys it
    ImgSequence_cls* mpCImgSequence = nullptr;
    MacAddress_cls* mpCMacAddress = nullptr;
    IpAddress_cls* mpCIpAddress = nullptr;
    ParamGUICtrl_cls* mpCParamGUICtrl = nullptr;  // a window of the main window
    ParamGroup_cls* mpCCameraPathFolder = nullptr;  // the camera's root group
    wxString mStrExeDir;  // directory of the program file, no trailing "/"
    TexPropertyCtrl_cls* mpCTexPropertyCtrl = nullptr;
    PovRayCtrl_cls* mpCPovRayCtrl = nullptr;
};
