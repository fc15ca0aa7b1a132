// clsMainGLCanvas.h -- one OpenGL view of the scene.
//
// The main window holds four views (indices 0 to 3, each in a view panel
// GLCanvasCtrl_cls of its upper pane) and the Extra window a fifth (index
// 4). Every view keeps twenty settings under the key prefix "Panel" + its
// index (Panel2DisplayMode=, Panel4ShowMessage=, ...); the views share two
// more settings ("FBOBufferSize=", "LineWidth=") and the background colour
// curves "BGColor" and "OutColor" as class-level members.
//
// Cameras: each view draws through its working camera mCCamera, which
// every frame becomes a copy of the camera its display mode selects: the
// free camera (mode 0, turned towards the shared pivot msCAnchorPos; mode
// 8 copies view 0's), an axis camera standing GLOrthoScale away from
// msCAnchorPosOrtho (modes 1 to 6) or the path camera (mode 7, the
// camera path's placement while the view is linked to it). A view is
// linked while mpCLinkedCameraPath is set; linking only ever stores the
// central controller's camera path. Camera keys (SetKeyPos, SetKeyPosRot,
// SetKeyAnc) are written into the camera and anchor paths at the current
// time, each call one undo step.
//
// Painting (clsMainGLCanvasPaint.cpp): a paint request that finds no lock
// makes the current frame's data ready, brings time, lights, paths and
// cameras up to date and draws the scene in its fixed order -- background,
// fog, lights, shadow passes, particles once per periodic copy with their
// sticks, objects, grid, paths, light symbols, gizmos, the pick pass,
// pivot crosshair, tags and the guide of the selected object -- either
// straight into the window ("PREF_USE_FBO=" 0) or into the face buffers,
// baked into the stereo controller's per-eye buffers and composed on the
// window. A paint dropped by a data or dialog lock is made up for once the
// locks clear, so playback never waits for a paint that will not come.
//
// Mouse (clsMainGLCanvasMouse.cpp): drags orbit, pan and zoom the camera of
// the display mode or move the selected object as the preferences' bindings
// say, a press asks the next paint for a pick under the pointer, the wheel
// zooms, and the manipulator buttons of the navigator switch the mode. The
// mouse objects are made by the view's first GL initialisation; until then
// the view ignores the mouse.
//
// Composition and capture (clsMainGLCanvasCompose.cpp): each eye's faces
// are baked through the exposure program into the stereo controller's
// per-eye buffer (a single face fitted, fisheye faces gathered into a 4096
// dome image with the optional polar grid, mask and warp mesh, panorama
// faces gathered into a strip); a finished frame is saved as a picture from
// the back buffer or handed to the image sequence with the overlay buffer.
// Overlays (clsMainGLCanvasMessage.cpp): the overlay buffer of saved
// images, the message lines with their diagnostics, the direct-mode
// warnings and the text shown when off-screen buffers are missing.
//
// Time label and colour legends (clsMainGLCanvasOverlay.cpp): DrawOverLay,
// over the window and into the overlay buffer of saved images.
//
// GUI thread only; the lock flags are atomic because data loading sets
// and clears two of them from worker threads.
#pragma once

#include <atomic>
#include <istream>
#include <vector>

#include <wx/glcanvas.h>
#include <wx/stopwatch.h>
#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "gui/clsWidgetCommon.h"
#include "view/clsGLContext.h"
#include "view/clsGLPerspective.h"
#include "view/clsPositionAndDirection.h"
#include "view/clsStructDrawInfo.h"

class AnchorPath_cls;
class CameraPath_cls;
class ColorCurve_cls;
class DataExporter_cls;
class Distortion_cls;
class Dolly_cls;
class DrawClrLegend_cls;
class DrawOption_cls;
class Exposure_cls;
class DrawTimeIndex_cls;
class FBO_cls;
class FilterCtrl_cls;
class FilterData_cls;
class FishEye_cls;
class HitTest_cls;
class TagObjectCtrl_cls;
class wxPaintDC;
class FrameMain_cls;
class GLCanvasCtrl_cls;
class GLGuides_cls;
class GLStrings2D_cls;
class GLTexture_cls;
class ImgSequence_cls;
class LightSRCCtrl_cls;
class MouseCtrl_cls;
class MoveItem_cls;
class Navigators_cls;
class Overlay_cls;
class ParamGroup_cls;
class PeriodicBoundary_cls;
class PovRayCtrl_cls;
class StereoGram_cls;
class TimeCtrl_cls;
class wxMenu;

class MainGLCanvas_cls : public wxGLCanvas, public WidgetCommon_cls {
public:
    // Display modes (DisplayMode=): 0 free, 1 to 6 the axis views, 7 the
    // camera path, 8 a copy of view 0.
    enum DisplayMode_enm : int {
        MODE_FREE = 0,
        MODE_AXIS_FIRST = 1,
        MODE_AXIS_LAST = 6,
        MODE_CAMERA_PATH = 7,
        MODE_COPY_OF_VIEW0 = 8
    };
    static constexpr int DISPLAY_MODE_COUNT = 9;
    // Projection geometries (GLGeometry=).
    enum Geometry_enm : int {
        GEOMETRY_PERSPECTIVE = 0,
        GEOMETRY_ORTHOGRAPHIC = 1,
        GEOMETRY_FISHEYE = 2,
        GEOMETRY_PANORAMIC = 3
    };
    static constexpr int GEOMETRY_COUNT = 4;
    // Index of the Extra window's view.
    static constexpr unsigned EXTRA_VIEW_INDEX = 4;
    static constexpr int FBO_SIZE_COUNT = 7;
    // A perspective projection never opens wider than this (degrees).
    static constexpr double MAX_PERSPECTIVE_ANGLE = 120.0;
    // Ids of the pop-up menu's items.
    enum MenuId_enm : int {
        ID_MENU_MOVE_TO_CAM_POS = 6551,
        ID_MENU_SET_KEY_POS = 6552,
        ID_MENU_SET_KEY_POS_ROT = 6553,
        ID_MENU_SET_KEY_ANC = 6554,
        ID_MENU_TOGGLE_LINK = 6555,
        ID_MENU_TOGGLE_LINK2 = 6556,
        ID_MENU_TOGGLE_PERSPECTIVE = 6557
    };

    // The view with a GL context of its own (view 0): parent panel, main
    // window (may be null), attributes, style, name, index, display mode.
    MainGLCanvas_cls(GLCanvasCtrl_cls* parent, FrameMain_cls* frame,
                     const wxGLAttributes& attributes, long style, const wxString& name,
                     unsigned index, int displayMode);
    // The view whose context shares display lists and textures with the
    // given one (views 1 to 4); adds wxFULL_REPAINT_ON_RESIZE to the style.
    MainGLCanvas_cls(GLCanvasCtrl_cls* parent, FrameMain_cls* frame,
                     const wxGLAttributes& attributes, long style, const wxString& name,
                     const wxGLContext* shared, unsigned index, int displayMode);
    ~MainGLCanvas_cls() override;

    // --- Settings -------------------------------------------------------
    // Offers the line to the twenty items; true when one took it.
    bool ReadStrLine(const wxString& line);
    // The twenty lines, in registration order.
    wxString Serialize() const;
    // Offers the line to the shared settings, then to the colour curves
    // "BGColor" and "OutColor"; true when one took it. A "ViewPivot=" line
    // moves msCAnchorPos; without one the pivot stays where it is.
    static bool ReadStrLineStaticMember(std::wistream& stream, const wxString& line);
    // "FBOBufferSize=", "LineWidth=", "ViewPivot=" (msCAnchorPos, which the
    // free and path cameras turn towards), then the lines of "BGColor" and
    // of "OutColor".
    static wxString SerializeStaticMember();
    // Registers the shared settings with their defaults (again, when called
    // once more) and creates the shared objects that are missing: the two
    // colour curves (constant colour "0 0 0 0"), the shared sphere, the warp
    // mesh and the three manipulation guides, which it hands to the scene
    // objects' guide links.
    static void InitializeStaticMembers(Overlay_cls* overlay);
    // Deletes the shared objects that are present (not the warp mesh, which
    // goes with the first view destroyed) and clears the guide links.
    static void DestructStaticMembers();
    // Side of the square off-screen buffers for "FBOBufferSize=" (an index
    // out of range counts as the nearest valid one).
    static int GetFBOTableSize();

    // --- Display mode and projection -----------------------------------
    // DisplayMode = mode; a perspective or orthographic view becomes
    // orthographic for modes 1 to 6 and perspective otherwise (fisheye and
    // panoramic stay); unlinks the view from the camera path; repaints. The
    // flag has no effect.
    void SetDisplayMode(int mode, bool flag);
    // Orthographic when perspective, perspective otherwise; repaints.
    void TogglePerspective();
    // GL clear colour: the constant colour of "BGColor" (0) or "OutColor"
    // (1) with alpha 1; other values (or a missing curve) change nothing.
    void SetGLBGColor(int which);
    // Clears colour and depth to transparent black.
    void ClearCanvas();
    static bool IsGLBlendEquationEXOK() { return true; }
    // The working camera at (-3.92, -2.8, 1.96) looking along
    // (1.12, 0.8, -0.56) with up +z, copied into the free and path cameras.
    void SetCameraToDefaultPos();

    bool IsOrthographic() const { return GLGeometry.mValue == GEOMETRY_ORTHOGRAPHIC; }
    bool IsAlongAxis() const {
        return DisplayMode.mValue >= MODE_AXIS_FIRST && DisplayMode.mValue <= MODE_AXIS_LAST;
    }
    // Geometry predicates: the view's own geometry in modes 0 and 8, the
    // camera path's in mode 7 (and in mode 8 where the own one gives no
    // answer), never for the axis views. Multi-panel mode: 1 fisheye, 2
    // panorama, 0 single panel; faces: 4 for multi-panel views, else 1.
    bool IsFishEye() const;
    bool IsCylinder() const;
    int GetMultiPanelMode() const;
    int GetFBOMax() const;
    // Kind 1: 4096 for multi-panel views; otherwise the table size.
    int GetFBOBufferSize(int kind) const;
    // Stereo writes one picture per eye ("Separately" in the modes that
    // follow view 0's cameras or the camera path).
    bool IsStereoDualOutput() const;
    // The view angle the projection uses, in degrees.
    double GetViewAngle() const { return mCPerspective.mAngle; }

    // --- Accessors -------------------------------------------------------
    TimeCtrl_cls* GetPCTimeCtrl() const;
    // The linked paths, or the central controller's when not linked (null
    // without a controller).
    CameraPath_cls* GetPLinkedCameraPath() const;
    AnchorPath_cls* GetPLinkedAnchorPath() const;
    LightSRCCtrl_cls* GetPLinkLightSourceCtrl() const;
    PovRayCtrl_cls* GetPCPovRayCtrlLinked() const;
    // The central controller's exposure settings (null without one).
    Exposure_cls* GetPCExposure() const;
    // The current GL model-view and projection matrices and the viewport.
    void UpdateViewInformation();

    // --- Cameras (once per frame, after the scene objects were updated) ---
    // Brings the mode camera and the working camera up to date.
    void UpdateCameraPos();
    // The projection's type and angle; a perspective angle of 120 degrees
    // or more is limited to 120 and a message line is added for the frame.
    void SetAngleIfLinked();
    // The camera and the pivot the display mode selects.
    PositionAndDirection_cls* GetPCCameraPosition();
    Position_cls* GetPCAnchorPosition();
    Position_cls GetAncPos();
    // The working camera's pivot: the anchor path's current position while
    // linked, else the mode pivot.
    void UpdateAnc();
    // Position plus front of the working camera (a function-local static).
    double* GetAnchorPosForRender();
    // Distance from the working camera to msCAnchorPos.
    double CalcAutoScale();
    // Data time and time offset at the current remapped frame and step of
    // the active data sequence (both 0 without one).
    void GetTimeInfo(double& time, double& offset);
    // Tilts the camera by the camera path's "FishEyeOffset=" (pitch).
    void ModifyByDomeTilt(PositionAndDirection_cls* camera);
    // The axis camera of the display mode, GLOrthoScale from its pivot.
    void ModifyOrthoCamera();

    // --- Linkage, camera keys, active view --------------------------------
    // Display mode 7, linked to the central controller's camera and anchor
    // paths; the path camera starts at the camera path's current placement.
    void LinkageConnect();
    // True while the view follows the camera path.
    bool IsLinked() const { return mpCLinkedCameraPath != nullptr; }
    // Keys, at the current time and as one undo step each, the mode
    // camera's position (and rotation as roll, pitch, yaw) into the camera
    // path, or msCAnchorPos into the anchor path.
    void SetKeyPos();
    void SetKeyPosRot();
    void SetKeyAnc();
    // Makes this view the main window's active view; false when it was
    // already (or there is no main window). The previous one repaints.
    bool SetThisToBeActiveGL();
    // The first of the other views under the mouse pointer becomes active
    // and gets the focus; false when the pointer is over none of them.
    bool SetOtherCanvasToBeActiveGL();
    // Pops up the view's menu (the arguments are not used), then releases a
    // mouse capture the view holds.
    void ShowMenu(int x, int y);

    // --- Painting and the idle loop ------------------------------------
    // True when the view is hidden or has drawn that frame and step since
    // its draw was last forced; otherwise requests a repaint (without
    // erasing) and returns false.
    bool CheckGLRefresh(int frame, int step);
    // False when the view is not shown or a lock is set ("LockLoading" is
    // printed for the loading lock).
    bool IsDrawingConditionSatisfied() const;
    // One complete frame of the view.
    void PaintDirectly(wxPaintDC& dc);
    // Clears the drawing and play-wait locks and lets the event go on.
    void FinishPaint(wxPaintEvent& event);
    // Frame preparation and scene drawing; false when nothing was drawn.
    bool GLDrawMain();
    // Makes the current frame's data ready, asking again after every
    // preparation (at most MAX_PREPARE_ROUNDS of them), then prefetches in
    // the play direction.
    void WaitPrepaing();
    static constexpr int MAX_PREPARE_ROUNDS = 10;
    // A new scene time ends the manipulation of the selected object.
    void PrepareBaseObjectSettings();
    // False without a native window; else makes the context current.
    bool SetGLContext();
    // The first GL initialisation of this view (its context current): GL
    // state, GL information, shared display lists, the off-screen probe and,
    // for the first view, the shared textures. True when it ran now.
    bool InitializeGLIfNot();
    void InitGL();
    static void InitGLUT();
    // The exposure program, then the lighting programs of the drawing
    // attributes, both told whether the shading language initialised.
    void InitializeShader();
    // Projection of a frame through the camera.
    void SetPerspective(PositionAndDirection_cls* camera);
    void SetViewport();
    // One direct pass for the stereo controller's first eye.
    void DirectDraw(double t, double index);
    // A repaint that reaches the view on the next pass of the event loop
    // (view 0 also repaints view 4 when it copies view 0).
    void RefreshEX();
    // Repaints the other views that look along an axis.
    void RefreshOtherOrthoCanvas();
    // The mouse pointer lies over the view.
    bool IsMouseOnClient() const;

    // --- Mouse (clsMainGLCanvasMouse.cpp) ---------------------------------
    // Every mouse event of the view: menu, manipulator buttons, capture and
    // pick requests on a press, drag steps, the end of an object drag, the
    // wheel, and the repaints that follow.
    void OnMouse(wxMouseEvent& event);
    // Hover of the manipulator buttons in the current view.
    void OnMouseMotion(wxMouseEvent& event);
    // One drag step in a view of that size; true when something changed.
    bool ProcViewOrItemDragging(const wxSize& size);
    // Writes the dragged object's keys as one undo step.
    void ProcItemDraggingEnd();
    // Captures the mouse (other views release theirs) and becomes active.
    void ProcCaptureMouse();
    // Asks the next paint for the picks the press is bound to.
    void StartHitTest();

    // --- Scene drawing order (t normalised time, index fractional snapshot)
    void DrawOnGL(int eye, double t, double index);
    void DrawOnFBO(int eye, double t, double index, int size);
    void DrawDataMain(double t, double index, int face, int shadowLights);
    void DrawDataLitDiffuse(double t, double index, int face, int light);
    // The stick filters of the object list, with a copy's boundary mask.
    void DrawSticks(int boundaryMask, int snapshot);
    void DrawDataCopyLoop(int face, int snapshot, int lights, float* lightVector,
                          float* lightAngles, bool shadowPass);
    void DrawRealObjectCopyLoop(int snapshot, double t, int lights);
    void DrawOtherObjects(double t, double distance, double gridScale);
    void ClearBuffer(double t);
    // Limits the drawing of an off-screen face of the buffer size to the
    // rows the composition shows, where it shows only some (one face of
    // one eye, unwarped, framed for the window, which is wider than tall).
    // Inside the face's pushed attributes.
    void ScissorToShownRows(int size);
    void SetLineWidth(FBO_cls* buffer);
    void DrawGrid(double, double gridScale);
    void DrawCameraPath(double t, double distance, bool pick);
    void DrawLightSource(double, double, bool pick);
    void DrawFilters(double t, double distance, bool pick);
    void DrawAnchor(double distance);
    void DrawSelectedItem(double);
    // The smallest power of ten from 0.0001 up with distance <= 10 x scale.
    static double CalcGridScale(double distance);

    // --- Overlays, messages and warnings ---------------------------------
    // False, with a text drawn on the paint's context instead of the scene,
    // when off-screen buffers are missing (the paint ends there).
    bool DrawWarning(wxPaintDC& dc);
    // The time label and colour legends: into the window, and while an
    // image is saved also into the overlay buffer at the clip size.
    void DrawOverLay();
    // The navigator image and, for the current view, the manipulator
    // buttons (with ShowNavigator on).
    void DrawNavigatorAndButtons();
    // The message overlay: two diagnostic lines and the collected message
    // lines (the particle drawer's warning moved in); with ShowMessage off
    // the lines are only emptied.
    void DrawMessage();
    // The direct-mode warnings of the view's settings, appended to
    // mStrMessage.
    void CheckWarnigForDirectDraw();
    // The polar grid of fisheye output (once per process).
    void MakeFisheyeGridTexture();

    // --- Off-screen composition and capture -------------------------------
    // One eye of an off-screen paint, and its baking into per-eye buffer eye.
    void FBODraw(double t, double index, int eye);
    void BakeResultToFBOForImage(int eye);
    // The bake of a single face that changes nothing (no motion blur,
    // exposure at its neutral settings, every channel written, buffers of
    // one size and format) as a copy: the face's image is exchanged with
    // per-eye buffer eye's (the face is cleared before it is drawn again),
    // which gives the values the exposure pass would; false (nothing done)
    // when the bake must be drawn.
    bool CopyFaceIntoEyeBuffer(int eye);
    // On: every bake is drawn through the exposure pass (for comparing the
    // copies with it). False at start.
    static bool msbDrawEveryBake;
    // The faces into the bound width x height target for buffer eye, and
    // the fisheye and panorama part of it.
    void GatherFBOImages(int width, int height, int eye);
    void GatherFBOMultiPanel(int width, int height, int eye);
    // Saves the finished frame when saving is armed (and motion blur allows).
    void ProcessImageSave();
    // One picture or sequence frame from per-eye buffer buffer.
    void ProcReadImage(int buffer, FBO_cls* overlay, int eyeCode);
    void ProcReadImageSequence(int buffer, FBO_cls* overlay, int eyeCode);
    // Refreshes the view-state pair after a frame: the current record
    // becomes the previous one, and the current one holds the working
    // camera, not forced. The arguments have no effect.
    void UpdateDrawInfo(int, int);

    // --- Per-paint processes -------------------------------------------
    // Each Start...Process arms an output that takes its frames from this
    // view's paints, and forces the view's next draw: the frame the time
    // stands on when the output starts is painted, and handed to it, before
    // playback moves on, whether or not the view had drawn it already.
    // Links the sequence and arms saving as a sequence from frame 0.
    void StartSaveImgSeqProcess(ImgSequence_cls* sequence);
    // Disarms both flags and ends the linked sequence's output.
    void StopSaveImgSeqProcess();
    // Writes the animation frame of the paint that just drew the current
    // time from its own snapshot, each time once.
    void ExportPovFrameOnce();
    // Remembers the exporter and arms the per-paint data export (a new run:
    // no file written, no frame exported).
    void StartExportDataProcess(DataExporter_cls* exporter);
    // Writes the snapshot of the frame playback stopped on when this view
    // has not handed it over yet (unless playback restarted with repeat),
    // disarms the export and ends the remembered exporter's run.
    void StopExportDataProcess();
    // While armed: hands the current frame's snapshot to the exporter
    // (every "DownSizing=" th particle); false while that snapshot is still
    // being read.
    bool ExportShownSnapshot();
    // Arms the POV-Ray animation export of each painted frame.
    void StartExportPovStringProcess();
    // Disarms it and ends the POV-Ray animation export.
    void StopExportPovStringProcess();

    GLCanvasCtrl_cls* mpCGLCanvasCtrl;
    Navigators_cls* mpCNavigators = nullptr;       // owned
    // Made by the first GL initialisation; owned.
    MouseCtrl_cls* mpCMouseCtrl = nullptr;
    Dolly_cls* mpCDolly = nullptr;
    MoveItem_cls* mpCMoveItem = nullptr;
    TagObjectCtrl_cls* mpCTagCtrl = nullptr;        // owned; the view's 3-D text tags
    GLStrings2D_cls* mpCStringsMessage = nullptr;  // owned; the message overlay's text
    GLStrings2D_cls* mpCStringsTag = nullptr;      // owned; the tag labels
    // Off-screen buffers, made by the paint path when it needs them; owned.
    FBO_cls* mpCFBOGather = nullptr;
    FBO_cls* mpCFBOShadowLight = nullptr;
    FBO_cls* mpCFBOOverlay = nullptr;
    // The other three views of the main window (filled by the upper pane);
    // empty for view 4.
    std::vector<MainGLCanvas_cls*> mVpCOtherCanvas;
    // Message lines gathered while a frame is prepared.
    wxString mStrMessage;
    unsigned mCanvasIndex;
    int mWidth = 0;
    int mHeight = 0;
    wxStopWatch mCStopWatch;
    // Normalised scene time of the last frame prepared; -1.0 makes the next
    // paint bring the scene objects up to date (command 6017 sets it).
    double mDrawnTime = -1.0;
    double mAModelView[16] = {};
    double mAProjection[16] = {};
    int mAViewport[4] = {};
    int mDrawCount = 0;
    bool mbHitTestSelect = false;
    bool mbHitTestMoveItem = false;
    FrameMain_cls* mpCFrameMain;
    DrawOption_cls* mpCDrawOption = nullptr;  // the controller's draw options
    wxMenu* mpCMenu = nullptr;                // owned; the pop-up menu
    bool mbGLInitialized = false;
    int mFrameIndex = 0;
    int mInterpStep = 0;
    double mBlurFactor = 0.0;
    // What the last paint drew; -1 marks the view stale.
    int mDrawnFrameIndex = -1;
    int mDrawnInterpStep = -1;
    double mDrawnBlurFactor = -1.0;
    int mPaintCount = 0;   // paints that drew a frame
    // A lock dropped a paint: repaint once the locks clear.
    bool mbPaintDropped = false;

    ConfItemList_cls mCConfList;
    ConfItemBOOL_cls ShowMessage;
    ConfItemBOOL_cls ShowItems;
    ConfItemBOOL_cls ShowGrid;
    ConfItemBOOL_cls ShowData;
    ConfItemBOOL_cls ShowNavigator;
    ConfItemBOOL_cls PivotMode;
    ConfItemFLOAT_cls GLDepthMin;
    ConfItemFLOAT_cls GLDepthMax;
    ConfItemFLOAT_cls GLPersAngle;
    ConfItemFLOAT_cls GLOrthoScale;
    ConfItemINT_cls DisplayMode;
    ConfItemINT_cls GLGeometry;
    ConfItemINT_cls GLPathIndex;
    ConfItemUINT_cls GridType;
    ConfItemBOOL_cls ShowOtherCam;
    ConfItemBOOL_cls DrawItemByXOR;
    ConfItemBOOL_cls GridAntialias;
    ConfItemBOOL_cls GridShowTag;
    ConfItemBOOL_cls Distortion;    // key without "="
    ConfItemBOOL_cls FisheyeGrid;   // key without "="

    bool mbSaveImage = false;          // save a picture with the next paint (command 6007)
    bool mbSaveImageSequence = false;  // the picture is part of a sequence
    bool mbExportData = false;
    bool mbExportPovString = false;
    // The time of the last frame the animation export wrote (-1: none yet).
    int mPovExportedFrame = -1;
    int mPovExportedStep = -1;
    double mPovExportedBlur = -1.0;
    bool mbRefreshAfterPick = false;
    GLContext_cls* mpCGLContext = nullptr;  // owned; shares with view 0's
    StructDrawInfo mCDrawInfo;
    StructDrawInfo mCDrawInfoPrev;
    GLPerspective_cls mCPerspective{640, 480, 35, 0.03, 5000};
    // The working camera and the cameras of modes 0 (and 8), 7 and 1 to 6.
    PositionAndDirection_cls mCCamera{0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0};
    PositionAndDirection_cls mCCameraFree{0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0};
    PositionAndDirection_cls mCCameraPath{0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0};
    PositionAndDirection_cls mCCameraAxis{0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0};
    CameraPath_cls* mpCLinkedCameraPath = nullptr;  // not owned; set while linked
    AnchorPath_cls* mpCLinkedAnchorPath = nullptr;  // not owned; stays once linked
    DataExporter_cls* mpCDataExporter = nullptr;    // not owned

    // Shared by all views.
    static Position_cls msCAnchorPos;       // pivot of modes 0, 7 and 8
    static Position_cls msCAnchorPosOrtho;  // pivot of the axis views
    static ConfItemList_cls msCConfListStatic;
    static ConfItemUINT_cls msCFBOSizeIndex;   // "FBOBufferSize=", default 3
    static ConfItemFLOAT_cls msCLineWidth;     // "LineWidth=", default 5
    // "ViewPivot=", default "0 0 0": msCAnchorPos as projects keep it,
    // copied from the pivot before writing and back after reading.
    static ConfItemDOUBLEARRAY_cls msCAnchorPosItem;
    static const int msAFBOSize[FBO_SIZE_COUNT];
    static bool msbGLUTInitialized;
    // The face buffers of off-screen passes and the picker, shared by all
    // views; made with the view statics.
    static FishEye_cls* mspCFishEyeCtrl;
    static HitTest_cls msCHittest;
    // The move, scale and rotation guides of the selected object (kinds 0,
    // 1 and 2), made with the view statics.
    static GLGuides_cls* mspCGLGuide;
    static GLGuides_cls* mspCGLGuideScale;
    static GLGuides_cls* mspCGLGuideYPR;
    static ColorCurve_cls* mspCClrCurveBG;   // "BGColor": the views' clear colour
    static ColorCurve_cls* mspCClrCurveOut;  // "OutColor": around gathered images
    // The time-label and colour-legend drawers, made with the view statics.
    static DrawTimeIndex_cls* mspCDrawTimeIndex;
    static DrawClrLegend_cls* mspCDrawClrLegend;
    // Made by the first GL initialisation; released by the first view
    // destroyed.
    static GLTexture_cls* mspCMask;
    static GLTexture_cls* mspCFisheyeGrid;
    // The warp mesh of fisheye views with "Distortion", made and read with the
    // view statics; released by the first view destroyed.
    static Distortion_cls* mspCDistortion;
    static ImgSequence_cls* mspCImgSeqLinked;
    // Links set by the central controller before the configuration is read.
    static StereoGram_cls* mspCStereogramLink;
    static PeriodicBoundary_cls* mspCPeriodicLink;
    static FilterCtrl_cls* mspCFilterCtrlWorldLink;
    static FilterCtrl_cls* mspCFilterCtrlObjectLink;
    static FilterCtrl_cls* mspCFilterCtrlBooleanLink;

private:
    // The part both constructors end with.
    void ConstructorMain(GLCanvasCtrl_cls* parent, FrameMain_cls* frame, unsigned index,
                         int displayMode, const wxGLContext* shared);
    // The display-mode rule: DisplayMode = mode, the geometry it chooses
    // when perspective or orthographic, unlinked, repaint.
    void ApplyDisplayModeRule(int mode);
    // Opens an unnamed undo block, keys the group with (x, y, z) at the
    // current time, forced, and closes the block.
    static void KeyGroup(ParamGroup_cls* group, const double* values);
    // The copy of the working camera a pass draws through, at the eye.
    PositionAndDirection_cls MakePassCamera(int eye, double t);
    // The data camera (not shifted, not tilted; inside the data box when
    // one exists) handed to the active sequence; pushes the model-view
    // matrix and applies the data box's placement.
    void BeginDataBox(double t);
    // The working camera's position and view direction in the data box's
    // frame at t (the camera's own without a data box).
    void GetDataCamera(double t, double* position, double* direction);
    // With a data box that leaves the objects out ("Particle Only"): the
    // matrix pushed by BeginDataBox is put back to the plain camera.
    void LeaveDataBoxForObjects();
    // Pushes the model-view matrix and applies the data box's placement;
    // the data box, or null.
    FilterData_cls* PushDataBoxMatrix(double t);
    // The light information of a pass for the light.
    void GetPassLight(double t, int light, float* vector, float* angles);
    // Fog of the world list's Fog filter, else none.
    void SetFog(double t);
    // The stencil pass of the shadow volumes.
    void BeginShadowStencil(double t, int face, int snapshot, int lights, float* vector,
                            float* angles);
    void DrawTagsAndGuide();

    void OnPaint(wxPaintEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnMenuMoveToCamPos(wxCommandEvent& event);
    void OnMenuSetKeyPos(wxCommandEvent& event);
    void OnMenuSetKeyPosRot(wxCommandEvent& event);
    void OnMenuSetKeyAnc(wxCommandEvent& event);
    void OnMenuToggleLink(wxCommandEvent& event);
    void OnMenuToggleLink2(wxCommandEvent& event);
    void OnMenuTogglePerspective(wxCommandEvent& event);
    // The panel shows the view's settings again; the view repaints.
    void RefreshPanelAndView();
};

// Drawing locks shared by the views and the idle loop.
extern std::atomic<bool> GbGLLockDrawing;            // a paint is in progress
extern std::atomic<bool> GbGLLockForLoadingData;     // data is being loaded
extern std::atomic<bool> GbGLLockForInterplateData;  // rates are being computed
extern std::atomic<bool> GbGLLockProjectLoading;     // a project file is being read
extern std::atomic<bool> GbGLLockModalDialog;        // a modal dialog runs
extern std::atomic<bool> GbGLLockPlayWait;           // a played frame waits for its paint
// The view the mouse was used in last (view 0 at start).
extern MainGLCanvas_cls* GpCurrentGLPanel;
