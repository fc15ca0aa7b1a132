// clsPovRayCtrl.h -- the POV-Ray exporter and renderer controller.
//
// One instance, created by the central controller after the main window.
// It holds the renderer's path, the working folder into which every POV-Ray
// file goes, the file-name patterns of snapshot and animation files, two
// scene options, the six option groups (output format, render range,
// radiosity, photons, focal blur, advanced) and the settings dialog, which
// it builds in its constructor. It answers the names of the exported files,
// writes and reads its settings in the configuration file and in projects,
// and offers the static texture writers that particles, grids and object
// filters share.
//
// File names: a pattern is literal text with "%%" and at most one integer
// field ("%d", "%04d", "%i", "%u"; the flags "-", "+", " " and "0", a width
// and a precision of at most two digits); any other pattern is used as a
// literal name. Names never
// leave the working folder: a "/" in a formatted name becomes "_", and ".."
// becomes "__".
//
// Renderer settings files hold their values between double quotes: a value
// with a double quote or a control character cannot be written, and an
// export asks CheckStrPovIni first.
//
// Renders: a snapshot is rendered from its files right after they were
// written; an animation is exported frame by frame while the time model
// plays, then its frames are rendered one after the other from a queue,
// each on a render thread (clsPovThread). A failed render is shown to the
// user from the GUI thread with the renderer's last output lines, and stops
// the queue. The destructor ends a running renderer and waits for it.
//
// Scene text (clsPovRayCtrlScene.cpp): the head of every scene file (global
// settings, background, camera angle, camera), the renderer settings file
// and the particles of the current frame as POV-Ray text, which four worker
// threads (ThreadSPString_cls) format into byte buffers. The central
// controller assembles the scene file from these and the other parts
// (clsMainPovScene.cpp).
//
// GUI thread only, except mbAbortRender, mNumRenderThreads and
// mpCThreadPovRay, which a render thread uses. The renderer counts as busy
// (mbPovRayIdle false) from the start of a render until its end has been
// handled on the GUI thread.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>
#include <wx/weakref.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "app/JoinedThread.h"
#include "gui/clsDialogControl.h"
#include "scene/clsPovRayGUI.h"
#include "scene/clsPovSerialize.h"
#include "scene/clsPovThread.h"

class ArrayAndIndex_cls;
class FrameMain_cls;
class GLAttribute_cls;
class PositionAndDirection_cls;
class Position_cls;
class StereoGram_cls;
class PDataBlock_cls;
class PovAdvanced_cls;
class PovFocalBlur_cls;
class PovFormat_cls;
class PovPhotons_cls;
class PovRadiosity_cls;
class PovRender_cls;
class ThreadPovRay_cls;
class TimeCtrl_cls;

class PovRayCtrl_cls : public DialogControl_cls, public PovSerialize_cls {
public:
    // The main window (may be null) and the art id of the dialog's icon.
    // Builds the option groups, resets the settings and builds the dialog.
    PovRayCtrl_cls(FrameMain_cls* frameMain, wxString artId);
    // Deletes the option groups; a dialog that still exists is destroyed
    // with them, so that it never calls back into a deleted controller.
    ~PovRayCtrl_cls();
    PovRayCtrl_cls(const PovRayCtrl_cls&) = delete;
    PovRayCtrl_cls& operator=(const PovRayCtrl_cls&) = delete;

    // A new dialog (after the toolkit destroyed the first).
    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // When the dialog exists: refills its fields and pages from the
    // settings, runs the pages' show/hide steps and re-fits it.
    void UpdateItems(bool flag) override;

    // ---- settings
    // The snapshot number to 0; paths, patterns and the scene options to
    // their defaults. The option groups keep their values.
    void SetToDefault();
    // The machine-wide lines: "PathPovRay=" and "PathPovWork=".
    wxString SerializeForConfigure() const;
    // Appends the project lines: paths, patterns, scene options, then the
    // radiosity, render, photon, focal-blur, format and advanced groups.
    void Serialize(wxString& out) const;
    // Offers the line to the settings and the groups. The renderer path and
    // the working folder come only from the machine-wide configuration
    // file: with fromProject set, their lines are passed over.
    void ReadStrLine(wxString& line, bool fromProject = false);

    // ---- file names
    // kind 0 snapshot, 1 animation frame (no extension: callers append
    // ".ini" and ".pov"), 2 the common scene file. eye 1 and 2 put "L" or
    // "R" before the number; number -1 is the current snapshot number
    // (kind 0) or the animation counter (kind 1). The dialog's fields are
    // taken first.
    wxString GetFileStr(unsigned kind, unsigned eye, int number);
    // The pattern formatted with the number, the eye letter put before the
    // number field (after a literal name), made safe as a file name.
    static wxString GetStrFileName(const wxString& pattern, unsigned eye, int number);
    // The name with "/" as "_" and ".." as "__": it stays in its folder.
    static wxString GetStrSafeFileName(const wxString& name);
    // The working folder followed by "/" when absolute, otherwise "./".
    wxString GetWorkingDirWithSep(bool absolute) const;
    // path relative to the working folder (native format): with the folder
    // /w, /w/meshes/a.pov gives meshes/a.pov and /x/a.pov gives ../x/a.pov.
    wxString GetStrRelativePath(wxString path) const;

    // ---- renderer settings file values
    // True when the text holds no double quote and no control character.
    static bool IsIniValueSafe(const wxString& text);
    // Empty when every quoted value of the settings file for iniPath (scene
    // and image names, the pretrace file) can be written; otherwise the
    // message to show, naming the value.
    wxString CheckStrPovIni(const wxString& iniPath);

    // ---- other queries
    int GetRegionType() const;
    int GetRegionInit() const;
    int GetRegionFin() const;
    TimeCtrl_cls* GetPCTimeCtrl() const;
    void IncrementAnim() { ++mAnimCounter; }

    // ---- texture writers
    // POV-Ray texture text of a material given as three RGBA colours
    // (ambient, diffuse, specular; 0..1), a roughness and extra finish text
    // put inside each finish; with filterAlpha the transmit value follows the
    // macro parameter FilterAlpha. Every line starts with indent. The fast
    // texture while the format group's "PovFastColoring=" is set, else the
    // layered one.
    static wxString GetStrPovTextureColor(wxString indent, float colours[3][4], float roughness,
                                          wxString extra, bool filterAlpha);
    // One pigment, one finish.
    static wxString GetStrPovTextureFastColor(wxString indent, float colours[3][4],
                                              float roughness, wxString extra, bool filterAlpha);
    // Three averaged layers for the ambient, diffuse and specular terms.
    static wxString GetStrPovTextureGLColor(wxString indent, float colours[3][4], float roughness,
                                            wxString extra, bool filterAlpha);
    // The finish of layer 0 (ambient), 1 (diffuse) or 2 (specular), closed
    // by "}]".
    static wxString GetStrPovTextureFinish(int layer, float roughness, wxString extra);
    // The per-object photons block of the photon group (empty while photons
    // are off, or without a controller).
    static wxString GetStrPovPhotonSetting(double a, double b, double c, bool flag);

    // ---- renderer runs and animation export
    // The render of the settings file base + ".ini": the renderer of
    // "PathPovRay=" under nice, in the folder of the file.
    PovRayCommand_cls GetPovRayCommand(const wxString& base) const;
    // Starts the renderer on the snapshot's settings file (eye 1 and 2: the
    // "L" and "R" files); false, starting nothing, while a render runs.
    bool RenderByPovSnap(unsigned eye);
    // While an animation export (with or without rendering) or its render
    // queue runs: stops it and returns false (the caller then stops
    // playing). Otherwise starts an export, to be rendered when render is 1,
    // disables the main window and returns true.
    bool StartExportPovAnim(int render);
    // Ends the running export (view 0 is disarmed); when it was to be
    // rendered, queues the frames it wrote. Enables the main window.
    void AbortExportPovAnim();
    // The render queue: one command per frame of the export just ended whose
    // settings and scene file it wrote; the animation counter becomes the
    // position of the next command.
    void StartRenderPovAnim();
    // Idle step: while a render queue is pending, the renderer is idle and
    // no export runs, starts the next render.
    void ProcessRenderPovAnim();
    // Clears both animation flags and refreshes the dialog's buttons.
    void AbortRenderPovAnim();
    // Appends the render of animation frame number (eye as in GetFileStr)
    // to the queue when that frame was written by the running export.
    void PushBackCommands(unsigned eye, unsigned number);

    // ---- scene head and renderer settings file
    // "global_settings {" with the advanced, radiosity and photon lines and
    // "charset utf8", then the background statement of the views'
    // background colour.
    wxString GetStrPovGlobal();
    // The declaration of CameraAngle: the horizontal angle (degrees) of
    // the image POV-Ray renders that shows the view's vertical angle over
    // the image's height (2 atan(tan(angle / 2) width / height)); a fisheye
    // view gives its angle unchanged.
    wxString GetStrPovCameraAngle(float angle, bool fisheye);
    // The camera block of the placement (looking at twice its anchor
    // distance along its front, up as sky, angle CameraAngle, a right vector
    // that keeps the program's right-handed axes) with the focal-blur lines.
    // The angle argument is not used.
    wxString GetStrPovCamera(PositionAndDirection_cls placement, Position_cls anchor, float angle,
                             bool fisheye, bool orthographic, StereoGram_cls* stereo);
    // Appends the renderer settings for the settings file iniPath to out
    // (format, radiosity and photon lines, four commented animation lines)
    // and returns out. The int is not used.
    wxString GetStrPovIni(wxString& out, wxString iniPath, int unused = 0);
    // Writes the renderer settings file (through a temporary file); false
    // when it cannot be written.
    bool OutputPovRayIni(wxString iniPath);

    // ---- particle text
    // Appends the sphere macros SP0..SP3 of the shown types and the union
    // PARTICLES of every particle view 0 drew last (the display snapshot in
    // the drawing order, with its downsizing, Boolean weights and hidden
    // types). The block and the offset are not used. Static: it uses no
    // settings of the controller.
    static void GetPovStringParticle(wxString& text, PDataBlock_cls* block, GLAttribute_cls** attributes,
                              double offset);
    // The sphere macro of one type: "#macro SP<type>" with the parameter
    // VPos, Radi for a data radius and FilterAlpha for a varying colour,
    // the sphere and its texture from the three colours (ambient, diffuse,
    // specular, RGBA).
    static wxString GetPovMacroSphereConstColor(int type, float colours[3][4], bool constantRadius,
                                                float radius, float roughness);
    static wxString GetPovMacroSphereVariousColor(int type, float colours[3][4], bool constantRadius,
                                                  float radius, float roughness);

    // ---- copy loop
    // "object {" name, the copy's translate (mStrCopyTranslate) when set,
    // "}", each line indented by mTabDepth tabs.
    wxString GetStrPovParticleObject(const wxString& name) const;

    wxString mArtID;
    wxWeakRef<PovRayGUI_cls> mpCPovRayGUI;
    FrameMain_cls* mpCFrameMain;
    std::atomic<bool> mbPovRayIdle{true};
    // The running render thread, null when none runs (the thread clears it).
    std::atomic<ThreadPovRay_cls*> mpCThreadPovRay{nullptr};
    std::vector<PovRayCommand_cls> mVCommands;
    int mTabDepth = 0;
    wxString mStrCopyTranslate;
    bool mbExportingAnim = false;
    bool mbRenderingAnim = false;
    ConfItemList_cls mCConfListPath;
    ConfItemSTR_cls mCPathPovRay;   // "PathPovRay="
    ConfItemSTR_cls mCPathPovWork;  // "PathPovWork=", without a final "/"
    ConfItemSTR_cls mCFilePovSnap;  // "FilePovSnap="
    ConfItemSTR_cls mCFilePovAnim;  // "FilePovAnim="
    ConfItemList_cls mCConfListScene;
    ConfItemUINT_cls mCPovTweaks;           // "PovTweaks=": 1 shows the expert radiosity rows
    ConfItemBOOL_cls mCUseCommonSceneFile;  // "UseCommonSceneFile="
    int mSnapNumber = 0;
    int mAnimCounter = 0;
    int mbCommonSceneWritten = 0;
    int mbCommonBGWritten = 0;
    PovAdvanced_cls* mpCAdvanced = nullptr;
    PovFocalBlur_cls* mpCFocalBlur = nullptr;
    PovFormat_cls* mpCFormat = nullptr;
    PovRadiosity_cls* mpCRadiosity = nullptr;
    PovRender_cls* mpCRender = nullptr;
    PovPhotons_cls* mpCPhotons = nullptr;

    // ---- render threads
    // Set while the controller goes: the running renderer is ended.
    std::atomic<bool> mbAbortRender{false};
    // Render threads that still use the controller.
    std::atomic<int> mNumRenderThreads{0};
    // The started render threads until they are waited for: the ended ones
    // at the next start, the rest when the controller goes (GUI thread).
    std::vector<JoinedThread> mVRenderThreads;
    // Receives the end of each render (a wxThreadEvent with the id 6089)
    // on the GUI thread.
    wxEvtHandler mCRenderEvents;
    // When the running animation export started: only files written since
    // are queued for rendering.
    std::filesystem::file_time_type mAnimExportStart;

    // The single instance; set by the constructor, cleared by the destructor.
    static PovRayCtrl_cls* mspCThis;

private:
    // Starts a render thread on the command.
    void StartRender(const PovRayCommand_cls& command);
    // The end of a render: shows a failure (and stops the render queue),
    // then lets the dialog refresh its buttons.
    void OnRenderFinished(wxThreadEvent& event);
};

// One of the four workers of the particle text: appends one line per drawn
// particle of its range of the drawing order to its buffer, then sets its
// done flag. Joinable: the caller waits for it and deletes it. The shared arrays are only read,
// and nothing changes them while the caller waits for the flags.
class ThreadSPString_cls : public wxThread {
public:
    ThreadSPString_cls(std::atomic<bool>* done, std::string* buffer, int begin, int end, int step,
                       const ArrayAndIndex_cls* order, int count, const unsigned char* types,
                       const int* drawType, const int* radiusType, const float* radiusScale,
                       const bool* constColor, const float (*positions)[3], const float* radii);

    // The lines of the range into the buffer (Entry runs it, then sets the flag).
    void Write();
    // The line of one particle: "SP<k>(<x,y,z>" and the radius and weight
    // the type's macro takes, each number as "%.3f" in the C conventions.
    static void AppendLine(std::string& out, int type, const float* position, bool constRadius,
                           bool constColor, float radius, float weight);
    // v as "%.3f" in the C conventions.
    static void AppendFixed3(std::string& out, float v);

    std::atomic<bool>* mpbDone;
    std::string* mpBuffer;
    int mBegin, mEnd, mStep;
    const ArrayAndIndex_cls* mpOrder;
    int mPNum;  // particles in the snapshot: indices outside are skipped
    const unsigned char* mpType;
    const int* mpDrawType;
    const int* mpRadiusType;
    const float* mpRadiusScale;
    const bool* mpbConstColor;
    const float (*mpPosition)[3];
    const float* mpRadius;

protected:
    ExitCode Entry() override;
};
