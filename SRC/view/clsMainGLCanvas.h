// clsMainGLCanvas.h -- one OpenGL view of the scene.
//
// The main window holds four views (indices 0 to 3, each in a view panel
// GLCanvasCtrl_cls of its upper pane) and the Extra window a fifth (index
// 4). Every view keeps twenty settings under the key prefix "Panel" + its
// index (Panel2DisplayMode=, Panel4ShowMessage=, ...); the views share two
// more settings ("FBOBufferSize=", "LineWidth=") as class-level items.
//
// Stand-in: the settings, the display-mode and projection rules, the
// drawn-frame bookkeeping the idle loop relies on, the lock flags, the
// active-view switching, key forwarding and the arming of the per-paint
// processes. A paint honours the locks, makes the view's context current,
// fills the main window's GL information on the first paint, clears the
// view, swaps, and records the frame and step it drew; it draws no scene.
// The working camera is kept for the view-state records (the navigation
// that moves it comes with the full view). The view statics create and
// delete the shared sphere lists' object GpCSphere.
// Camera keys are only counted; the process Stop operations disarm and
// finish the linked image sequence, the data export and the POV-Ray
// animation export. The full view replaces this unit.
//
// GUI thread only; the lock flags are atomic because data loading sets
// and clears two of them from worker threads.
#pragma once

#include <atomic>
#include <istream>
#include <vector>

#include <wx/glcanvas.h>
#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "gui/clsWidgetCommon.h"
#include "view/clsPositionAndDirection.h"
#include "view/clsStructDrawInfo.h"

class DataExporter_cls;
class FilterCtrl_cls;
class FrameMain_cls;
class GLCanvasCtrl_cls;
class ImgSequence_cls;
class Navigators_cls;
class Overlay_cls;
class PeriodicBoundary_cls;
class StereoGram_cls;
class TimeCtrl_cls;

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
    // The shared settings: "FBOBufferSize=" then "LineWidth=".
    static bool ReadStrLineStaticMember(std::wistream& stream, const wxString& line);
    static wxString SerializeStaticMember();
    // Registers the shared settings with their defaults (again, when called
    // once more). The overlay settings are kept for the full view.
    static void InitializeStaticMembers(Overlay_cls* overlay);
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
    // Display mode 7, linked to the camera path; repaints.
    void LinkageConnect();
    // True while the view follows the camera path.
    bool IsLinked() const { return mbLinkedToCameraPath; }
    bool IsOrthographic() const { return GLGeometry.mValue == GEOMETRY_ORTHOGRAPHIC; }
    bool IsAlongAxis() const {
        return DisplayMode.mValue >= MODE_AXIS_FIRST && DisplayMode.mValue <= MODE_AXIS_LAST;
    }
    // The view angle the projection uses, in degrees.
    double GetViewAngle() const { return GLPersAngle.mValue; }

    // --- Painting and the idle loop ------------------------------------
    // True when the view is hidden or has drawn that frame and step;
    // otherwise requests a repaint (without erasing) and returns false.
    bool CheckGLRefresh(int frame, int step);
    // False when the view is not shown or a lock is set ("LockLoading" is
    // printed for the loading lock).
    bool IsDrawingConditionSatisfied() const;
    // The first GL initialisation of this view (its context current): fills
    // the main window's GL information. True when it ran now.
    bool InitializeGLIfNot();
    // Refreshes the view-state pair after a frame: the current record
    // becomes the previous one, and the current one holds the working
    // camera, not forced. The arguments have no effect.
    void UpdateDrawInfo(int, int);
    // Makes this view the main window's active view; false when it was
    // already (or there is no main window). The previous one repaints.
    bool SetThisToBeActiveGL();
    TimeCtrl_cls* GetPCTimeCtrl() const;

    // --- Camera keys (stand-in: counted, nothing to key yet) ------------
    void SetKeyPos();
    void SetKeyPosRot();
    void SetKeyAnc();
    int mNumSetKeyPos = 0;
    int mNumSetKeyPosRot = 0;
    int mNumSetKeyAnc = 0;

    // --- Per-paint processes -------------------------------------------
    // Links the sequence settings and arms saving as a sequence.
    void StartSaveImgSeqProcess(ImgSequence_cls* sequence);
    // Disarms both flags and ends the linked sequence's output.
    void StopSaveImgSeqProcess();
    // Remembers the exporter and arms the per-paint data export.
    void StartExportDataProcess(DataExporter_cls* exporter);
    // Disarms it and ends the remembered exporter's export.
    void StopExportDataProcess();
    void StartExportPovStringProcess();
    // Disarms it and ends the POV-Ray animation export.
    void StopExportPovStringProcess();

    GLCanvasCtrl_cls* mpCGLCanvasCtrl;
    FrameMain_cls* mpCFrameMain;
    Navigators_cls* mpCNavigators = nullptr;   // owned
    wxGLContext* mpCGLContext = nullptr;       // owned; shares with view 0's
    // The other three views of the main window (filled by the upper pane);
    // empty for view 4.
    std::vector<MainGLCanvas_cls*> mVpCOtherCanvas;
    unsigned mCanvasIndex;
    int mWidth = 0;
    int mHeight = 0;
    // Normalised scene time of the last frame prepared; -1.0 makes the next
    // paint bring the scene objects up to date (command 6017 sets it).
    double mDrawnTime = -1.0;
    bool mbGLInitialized = false;
    int mFrameIndex = 0;
    int mInterpStep = 0;
    // What the last paint drew; -1 marks the view stale.
    int mDrawnFrameIndex = -1;
    int mDrawnInterpStep = -1;
    int mPaintCount = 0;   // paints that drew a frame
    // What a paint clears the view to (the background curves come later).
    wxColour mCBackground = *wxBLACK;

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
    bool mbLinkedToCameraPath = false;
    DataExporter_cls* mpCDataExporter = nullptr;
    StructDrawInfo mCDrawInfo;
    StructDrawInfo mCDrawInfoPrev;
    // The working camera: what the view draws through.
    PositionAndDirection_cls mCCamera{0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0};

    // Shared by all views.
    static ConfItemList_cls msCConfListStatic;
    static ConfItemUINT_cls msCFBOSizeIndex;   // "FBOBufferSize=", default 3
    static ConfItemFLOAT_cls msCLineWidth;     // "LineWidth=", default 5
    static const int msAFBOSize[FBO_SIZE_COUNT];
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
    // Sets the geometry a display mode chooses, when it is perspective or
    // orthographic.
    void ApplyGeometryOfMode(int mode);
    // One frame: false when nothing could be drawn.
    bool GLDrawMain();

    void OnPaint(wxPaintEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouseDown(wxMouseEvent& event);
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
