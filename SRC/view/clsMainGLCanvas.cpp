// clsMainGLCanvas.cpp -- one OpenGL view of the scene.
#include "view/clsMainGLCanvas.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <wx/dcclient.h>
#include <wx/menu.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParamGroup.h"
#include "anim/clsTimeCtrl.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "app/clsResourcePath.h"
#include "app/clsUndoManager.h"
#include "data/clsDataExporter.h"
#include "data/clsParticleDataSequence.h"
#include "render/clsColorCurve.h"
#include "render/clsDrawClrLegend.h"
#include "render/clsDrawTimeIndex.h"
#include "render/clsImgSequence.h"
#include "scene/clsCameraPath.h"
#include "scene/clsPovRayCtrl.h"
#include "scene/clsSceneObj.h"
#include "view/clsFBO.h"
#include "view/clsGLCanvasCtrl.h"
#include "view/clsGLInfo.h"
#include "view/clsGLString2D.h"
#include "view/clsGLTexture.h"
#include "view/clsDistortion.h"
#include "view/clsDolly.h"
#include "view/clsGLGuides.h"
#include "view/clsMouseCtrl.h"
#include "view/clsMoveItem.h"
#include "view/clsNavigators.h"
#include "view/clsFishEye.h"
#include "view/clsSphere.h"
#include "view/clsTagObject.h"

// Sets up one OpenGL view and runs what surrounds its painting: settings, display mode, cameras,
// view angle, links to the camera and anchor paths, menu commands and the start and stop of
// exports. Each display mode works on a camera of its own, and UpdateCameraPos copies the one in
// use to mCCamera, which is the camera of the next drawing. The pivots, curves, legends, guides
// and warp mesh are static and shared by the views. InitializeStaticMembers creates the shared
// objects, and the main window's controller supplies the paths a view can link to.
std::atomic<bool> GbGLLockDrawing{false};
std::atomic<bool> GbGLLockForLoadingData{false};
std::atomic<bool> GbGLLockForInterplateData{false};
std::atomic<bool> GbGLLockProjectLoading{false};
std::atomic<bool> GbGLLockModalDialog{false};
std::atomic<bool> GbGLLockPlayWait{false};
MainGLCanvas_cls* GpCurrentGLPanel = nullptr;

// Two pivots, so that moving the one of the axis views leaves the one of the free and path views
// where it is. Both are shared, so a change shows in the other views too.
Position_cls MainGLCanvas_cls::msCAnchorPos(0, 0, 0, 0, 0, 0);
Position_cls MainGLCanvas_cls::msCAnchorPosOrtho(0, 0, 0, 0, 0, 0);
ConfItemList_cls MainGLCanvas_cls::msCConfListStatic;
ConfItemUINT_cls MainGLCanvas_cls::msCFBOSizeIndex;
ConfItemFLOAT_cls MainGLCanvas_cls::msCLineWidth;
ConfItemDOUBLEARRAY_cls MainGLCanvas_cls::msCAnchorPosItem;
const int MainGLCanvas_cls::msAFBOSize[MainGLCanvas_cls::FBO_SIZE_COUNT] = {
    256, 512, 1024, 2048, 4096, 8192, 16384};
bool MainGLCanvas_cls::msbGLUTInitialized = false;
ColorCurve_cls* MainGLCanvas_cls::mspCClrCurveBG = nullptr;
ColorCurve_cls* MainGLCanvas_cls::mspCClrCurveOut = nullptr;
DrawTimeIndex_cls* MainGLCanvas_cls::mspCDrawTimeIndex = nullptr;
DrawClrLegend_cls* MainGLCanvas_cls::mspCDrawClrLegend = nullptr;
GLTexture_cls* MainGLCanvas_cls::mspCMask = nullptr;
GLTexture_cls* MainGLCanvas_cls::mspCFisheyeGrid = nullptr;
ImgSequence_cls* MainGLCanvas_cls::mspCImgSeqLinked = nullptr;
StereoGram_cls* MainGLCanvas_cls::mspCStereogramLink = nullptr;
PeriodicBoundary_cls* MainGLCanvas_cls::mspCPeriodicLink = nullptr;
FilterCtrl_cls* MainGLCanvas_cls::mspCFilterCtrlWorldLink = nullptr;
FilterCtrl_cls* MainGLCanvas_cls::mspCFilterCtrlObjectLink = nullptr;
FilterCtrl_cls* MainGLCanvas_cls::mspCFilterCtrlBooleanLink = nullptr;

namespace {

// The central controller of the view's main window, or null.
Main_cls* MainOf(const FrameMain_cls* frame) {
    // The accessors below go through here, so a view without a main window gets null instead of a
    // crash.
    return frame != nullptr ? frame->mpCMain : nullptr;
}

const char* const kAngleLimitMessage = "View angle is limited to 120 deg in perspective view.\n";

}  // namespace

MainGLCanvas_cls::MainGLCanvas_cls(GLCanvasCtrl_cls* parent, FrameMain_cls* frame,
                                   const wxGLAttributes& attributes, long style,
                                   const wxString& name, unsigned index, int displayMode)
    : wxGLCanvas(parent, attributes, wxID_ANY, wxDefaultPosition,
                 wxDefaultSize, style, name),
      mpCGLCanvasCtrl(parent),
      mCanvasIndex(index),
      mpCFrameMain(frame) {
    ConstructorMain(parent, frame, index, displayMode, nullptr);
}

MainGLCanvas_cls::MainGLCanvas_cls(GLCanvasCtrl_cls* parent, FrameMain_cls* frame,
                                   const wxGLAttributes& attributes, long style,
                                   const wxString& name, const wxGLContext* shared,
                                   unsigned index, int displayMode)
    : wxGLCanvas(parent, attributes, wxID_ANY, wxDefaultPosition,
                 wxDefaultSize, style | wxFULL_REPAINT_ON_RESIZE, name),
      mpCGLCanvasCtrl(parent),
      mCanvasIndex(index),
      mpCFrameMain(frame) {
    ConstructorMain(parent, frame, index, displayMode, shared);
}

void MainGLCanvas_cls::ConstructorMain(GLCanvasCtrl_cls* parent, FrameMain_cls* frame,
                                       unsigned index, int displayMode,
                                       const wxGLContext* shared) {
    mCStopWatch.Start(0);
    mpCFrameMain = frame;
    mpCGLCanvasCtrl = parent;
    if (Main_cls* main = MainOf(frame)) mpCDrawOption = main->mpCDrawOption;

    // The helpers made here belong to this view and are deleted in its destructor; mpCDrawOption
    // and the main window are only borrowed.
    mpCNavigators = new Navigators_cls(this);
    mpCStringsMessage = new GLStrings2D_cls();
    mpCStringsTag = new GLStrings2D_cls();
    mpCTagCtrl = new TagObjectCtrl_cls();
    mDrawCount = 0;
    SetBackgroundColour(*wxBLACK);
    mCanvasIndex = index;
    SetCameraToDefaultPos();

    // The index keeps the settings of the views apart in one stream of lines: view 2 stores its
    // grid switch under "Panel2ShowGrid=".
    const wxString prefix = CNumber_cls::Printf("Panel%u", index);
    const bool extra = (index == EXTRA_VIEW_INDEX);
    mCConfList.Add(&ShowMessage, prefix + "ShowMessage=", extra ? "0" : "1");
    mCConfList.Add(&ShowItems, prefix + "ShowItems=", "1");
    mCConfList.Add(&ShowGrid, prefix + "ShowGrid=", "1");
    mCConfList.Add(&ShowData, prefix + "ShowData=", "1");
    mCConfList.Add(&ShowNavigator, prefix + "ShowNavigator=", "1");
    mCConfList.Add(&GLPersAngle, prefix + "GLPersAngle=", "35");
    mCConfList.Add(&GLOrthoScale, prefix + "GLOrthoScale=", "1");
    mCConfList.Add(&ShowOtherCam, prefix + "ShowOtherCam=", "0");
    mCConfList.Add(&DrawItemByXOR, prefix + "DrawItemByXOR=", "0");
    mCConfList.Add(&GLGeometry, prefix + "GLGeometry=", "0");
    mCConfList.Add(&DisplayMode, prefix + "DisplayMode=", "0");
    mCConfList.Add(&PivotMode, prefix + "PivotMode=", "0");
    mCConfList.Add(&GLPathIndex, prefix + "GLPathIndex=", "0");
    mCConfList.Add(&GridType, prefix + "GridType=", "0");
    mCConfList.Add(&GridAntialias, prefix + "GridAntialias=", "0");
    mCConfList.Add(&GridShowTag, prefix + "GridShowTag=", "0");
    mCConfList.Add(&Distortion, prefix + "Distortion", "0");
    mCConfList.Add(&FisheyeGrid, prefix + "FisheyeGrid", "0");
    mCConfList.Add(&GLDepthMin, prefix + "GLDepthMin=", "0.03");
    mCConfList.Add(&GLDepthMax, prefix + "GLDepthMax=", "5000");

    // Comes after the items are registered, because the rule reads GLGeometry and writes both it
    // and DisplayMode.
    ApplyDisplayModeRule(displayMode);
    // The item takes over the angle of the projection, so the two start out equal whatever default
    // was registered above.
    GLPersAngle.mValue = static_cast<float>(mCPerspective.mAngle);

    mpCGLContext = new GLContext_cls(this, shared);
    mpCLinkedCameraPath = nullptr;
    mpCLinkedAnchorPath = nullptr;
    mpCDataExporter = nullptr;

    mpCMenu = new wxMenu();
    // The common words are translated once and serve two entries; the endings in brackets are
    // added untranslated.
    const wxString keyCam = _("Sey Key Cam Pos");
    mpCMenu->Append(ID_MENU_MOVE_TO_CAM_POS, _("Move to Cam Pos"), "");
    mpCMenu->Append(ID_MENU_SET_KEY_POS, wxString::Format("%s %s", keyCam, "(Pos)"), "");
    mpCMenu->Append(ID_MENU_SET_KEY_POS_ROT, wxString::Format("%s %s", keyCam, "(Pos+Rot)"), "");
    mpCMenu->Append(ID_MENU_SET_KEY_ANC, _("Sey Key Anc Pos"), "");
    mpCMenu->Append(ID_MENU_TOGGLE_LINK, _("Link/Unlink to Cam"), "");
    mpCMenu->Append(ID_MENU_TOGGLE_LINK2, _("Unlink but view remains here"), "");
    mpCMenu->AppendSeparator();
    mpCMenu->Append(ID_MENU_TOGGLE_PERSPECTIVE, _("Toggle Perspective"), "");
    mpCMenu->UpdateUI(GetEventHandler());

    Bind(wxEVT_PAINT, &MainGLCanvas_cls::OnPaint, this);
    Bind(wxEVT_IDLE, &MainGLCanvas_cls::OnIdle, this);
    // Every mouse event goes to OnMouse.
    Bind(wxEVT_LEFT_DOWN, &MainGLCanvas_cls::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &MainGLCanvas_cls::OnMouse, this);
    Bind(wxEVT_LEFT_DCLICK, &MainGLCanvas_cls::OnMouse, this);
    Bind(wxEVT_MIDDLE_DOWN, &MainGLCanvas_cls::OnMouse, this);
    Bind(wxEVT_MIDDLE_UP, &MainGLCanvas_cls::OnMouse, this);
    Bind(wxEVT_MIDDLE_DCLICK, &MainGLCanvas_cls::OnMouse, this);
    Bind(wxEVT_RIGHT_DOWN, &MainGLCanvas_cls::OnMouse, this);
    Bind(wxEVT_RIGHT_UP, &MainGLCanvas_cls::OnMouse, this);
    Bind(wxEVT_RIGHT_DCLICK, &MainGLCanvas_cls::OnMouse, this);
    Bind(wxEVT_MOTION, &MainGLCanvas_cls::OnMouse, this);
    Bind(wxEVT_LEAVE_WINDOW, &MainGLCanvas_cls::OnMouse, this);
    Bind(wxEVT_ENTER_WINDOW, &MainGLCanvas_cls::OnMouse, this);
    Bind(wxEVT_MOUSEWHEEL, &MainGLCanvas_cls::OnMouse, this);
    // Motion is bound to a second handler. The toolkit asks the handler bound last first, so
    // OnMouseMotion runs before OnMouse, and OnMouse sees the event only if it is skipped there.
    Bind(wxEVT_MOTION, &MainGLCanvas_cls::OnMouseMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &MainGLCanvas_cls::OnMouseCaptureLost, this);
    // The menu is popped up on this window, so its commands arrive here and are told apart by
    // their ids.
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuMoveToCamPos, this, ID_MENU_MOVE_TO_CAM_POS);
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuSetKeyPos, this, ID_MENU_SET_KEY_POS);
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuSetKeyPosRot, this, ID_MENU_SET_KEY_POS_ROT);
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuSetKeyAnc, this, ID_MENU_SET_KEY_ANC);
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuToggleLink, this, ID_MENU_TOGGLE_LINK);
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuToggleLink2, this, ID_MENU_TOGGLE_LINK2);
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuTogglePerspective, this,
         ID_MENU_TOGGLE_PERSPECTIVE);
    Bind(wxEVT_KEY_DOWN, &MainGLCanvas_cls::OnKeyDown, this);
}

MainGLCanvas_cls::~MainGLCanvas_cls() {
    // The main window (and with it the active-view pointer) may already be
    // gone while its children are destroyed: only our own globals are reset.
    if (GpCurrentGLPanel == this) GpCurrentGLPanel = nullptr;
    delete mpCNavigators;
    delete mpCMouseCtrl;
    delete mpCDolly;
    delete mpCMoveItem;
    delete mpCStringsMessage;
    delete mpCStringsTag;
    delete mpCTagCtrl;
    delete mpCMenu;
    delete mpCFBOGather;
    delete mpCFBOShadowLight;
    delete mpCFBOOverlay;
    // The first view destroyed releases the shared warp mesh and textures;
    // the others find them gone.
    delete mspCDistortion;
    mspCDistortion = nullptr;
    delete mspCMask;
    mspCMask = nullptr;
    delete mspCFisheyeGrid;
    mspCFisheyeGrid = nullptr;
    // The context goes last, so that it still exists while the members above are deleted. The
    // linked paths and the exporter are borrowed and stay.
    delete mpCGLContext;
}

// --- Settings ------------------------------------------------------------

bool MainGLCanvas_cls::ReadStrLine(const wxString& line) { return mCConfList.ReadStrLineAll(line); }

wxString MainGLCanvas_cls::Serialize() const { return mCConfList.SerializeAll(); }

bool MainGLCanvas_cls::ReadStrLineStaticMember(std::wistream& stream, const wxString& line) {
    // The item holds the pivot while the line is offered, so a line that is
    // not the pivot's leaves it as it is.
    std::copy(msCAnchorPos.mAPos, msCAnchorPos.mAPos + 3, msCAnchorPosItem.mValue);
    bool taken = msCConfListStatic.ReadStrLineAll(line);
    // Copied back whether or not the line was taken; an untouched item simply returns the pivot it
    // was given.
    std::copy(msCAnchorPosItem.mValue, msCAnchorPosItem.mValue + 3, msCAnchorPos.mAPos);
    for (ColorCurve_cls* curve : {mspCClrCurveBG, mspCClrCurveOut})
        if (curve != nullptr && curve->ReadStrLine(stream, line)) taken = true;
    // The line is offered to all readers in turn, even when an earlier one has taken it; the
    // result tells whether at least one did.
    if (TagObjectCtrl_cls::ReadStrLineStaticMember(stream, line)) taken = true;
    return taken;
}

wxString MainGLCanvas_cls::SerializeStaticMember() {
    // The pivot moves without the item being told, so the item is brought up to date first;
    // otherwise an old position would be saved.
    std::copy(msCAnchorPos.mAPos, msCAnchorPos.mAPos + 3, msCAnchorPosItem.mValue);
    wxString text = msCConfListStatic.SerializeAll();
    for (const ColorCurve_cls* curve : {mspCClrCurveBG, mspCClrCurveOut})
        if (curve != nullptr) text += curve->Serialize();
    return text + TagObjectCtrl_cls::SerializeStaticMember();
}

// May be called again: objects that exist are kept, and those deleted in the meantime are made
// anew.
void MainGLCanvas_cls::InitializeStaticMembers(Overlay_cls* overlay) {
    if (mspCClrCurveBG == nullptr) mspCClrCurveBG = new ColorCurve_cls("BGColor", "", "0 0 0 0");
    if (mspCClrCurveOut == nullptr) mspCClrCurveOut = new ColorCurve_cls("OutColor", "", "0 0 0 0");
    TagObjectCtrl_cls::InitializeStaticMembers();
    // Without clearing, a second call would register the same three items twice.
    msCConfListStatic.Clear();
    // Index 3 of the size table is 2048 pixels.
    msCConfListStatic.Add(&msCFBOSizeIndex, "FBOBufferSize=", "3");
    msCConfListStatic.Add(&msCLineWidth, "LineWidth=", "5");
    msCConfListStatic.Add(&msCAnchorPosItem, "ViewPivot=", "0 0 0");
    if (mspCDrawTimeIndex == nullptr) mspCDrawTimeIndex = new DrawTimeIndex_cls(overlay);
    if (mspCDrawClrLegend == nullptr) mspCDrawClrLegend = new DrawClrLegend_cls(overlay);
    // Set outside the null checks, because objects kept from an earlier call may still point to
    // another overlay.
    mspCDrawTimeIndex->mpCOverlay = overlay;
    mspCDrawClrLegend->mpCOverlay = overlay;
    if (GpCSphere == nullptr) GpCSphere = new Sphere_cls();
    if (mspCFishEyeCtrl == nullptr) mspCFishEyeCtrl = new FishEye_cls();
    if (mspCDistortion == nullptr) {
        mspCDistortion = new Distortion_cls();
        mspCDistortion->ReadWavefrontObject(ResourcePath_cls::Find("Resource/distortion.obj"));
        // A mesh that cannot be read is reported on the console and the start goes on. The object
        // stays in place, so later calls do not read the file again.
        if (!mspCDistortion->GetError().empty()) {
            std::fputs(mspCDistortion->GetError().utf8_str(), stdout);
            std::fflush(stdout);
        }
    }
    if (mspCGLGuide == nullptr) mspCGLGuide = new GLGuides_cls(GLGuides_cls::KIND_MOVE);
    if (mspCGLGuideScale == nullptr) mspCGLGuideScale = new GLGuides_cls(GLGuides_cls::KIND_SCALE);
    if (mspCGLGuideYPR == nullptr) mspCGLGuideYPR = new GLGuides_cls(GLGuides_cls::KIND_ROTATION);
    // The scene objects borrow the guides through these pointers, and DestructStaticMembers has to
    // clear them again.
    SceneObj_cls::mspCGLGuideLink = mspCGLGuide;
    SceneObj_cls::mspCGLGuideScaleLink = mspCGLGuideScale;
    SceneObj_cls::mspCGLGuideYPRLink = mspCGLGuideYPR;
}

void MainGLCanvas_cls::DestructStaticMembers() {
    // The shared settings stay.
    delete mspCClrCurveBG;
    mspCClrCurveBG = nullptr;
    delete mspCClrCurveOut;
    mspCClrCurveOut = nullptr;
    TagObjectCtrl_cls::DestructStaticMembers();
    delete mspCDrawTimeIndex;
    mspCDrawTimeIndex = nullptr;
    delete mspCDrawClrLegend;
    mspCDrawClrLegend = nullptr;
    delete GpCSphere;
    GpCSphere = nullptr;
    delete mspCFishEyeCtrl;
    mspCFishEyeCtrl = nullptr;
    // The warp mesh goes with the first view destroyed.
    for (GLGuides_cls** guide : {&mspCGLGuide, &mspCGLGuideScale, &mspCGLGuideYPR}) {
        // The loop runs over the addresses of the pointers, so the static members themselves can
        // be set to null and not just copies of them.
        delete *guide;
        *guide = nullptr;
    }
    // The guides are gone, so the borrowed pointers must not outlive them.
    SceneObj_cls::mspCGLGuideLink = nullptr;
    SceneObj_cls::mspCGLGuideScaleLink = nullptr;
    SceneObj_cls::mspCGLGuideYPRLink = nullptr;
}

int MainGLCanvas_cls::GetFBOTableSize() {
    // The index comes from the settings and may be too large. It is then clamped to the last
    // entry: 9 becomes 6, which is 16384.
    uint32_t index = msCFBOSizeIndex.mValue;
    if (index >= static_cast<uint32_t>(FBO_SIZE_COUNT)) index = FBO_SIZE_COUNT - 1;
    return msAFBOSize[index];
}

// --- Display mode and projection -----------------------------------------

void MainGLCanvas_cls::ApplyDisplayModeRule(int mode) {
    DisplayMode.mValue = mode;
    const int geometry = GLGeometry.mValue;
    // Just these two geometries follow the mode, orthographic along an axis and perspective
    // otherwise. Another geometry is the user's choice and survives a change of mode.
    if (geometry == GEOMETRY_PERSPECTIVE || geometry == GEOMETRY_ORTHOGRAPHIC) {
        const bool axis = mode >= MODE_AXIS_FIRST && mode <= MODE_AXIS_LAST;
        GLGeometry.mValue = axis ? GEOMETRY_ORTHOGRAPHIC : GEOMETRY_PERSPECTIVE;
    }
    // Each change of mode drops the link to the camera path, so a caller that wants a link has to
    // set it after this call.
    mpCLinkedCameraPath = nullptr;
    Refresh(false);
}

void MainGLCanvas_cls::SetDisplayMode(int mode, bool flag) {
    (void)flag;
    ApplyDisplayModeRule(mode);
}

void MainGLCanvas_cls::TogglePerspective() {
    // A geometry that is neither of the two becomes perspective.
    GLGeometry.mValue =
        (GLGeometry.mValue == GEOMETRY_PERSPECTIVE) ? GEOMETRY_ORTHOGRAPHIC : GEOMETRY_PERSPECTIVE;
    Refresh(false);
}

void MainGLCanvas_cls::SetGLBGColor(int which) {
    const ColorCurve_cls* curve =
        which == 0 ? mspCClrCurveBG : (which == 1 ? mspCClrCurveOut : nullptr);
    // A value of which other than 0 or 1, or a curve not yet created, leaves the clear colour as
    // it was.
    if (curve == nullptr) return;
    const float* rgba = curve->mCConstantColor.mValue;
    // The alpha is fixed at 1 and the curve's fourth value is not used.
    glClearColor(rgba[0], rgba[1], rgba[2], 1.0f);
}

void MainGLCanvas_cls::ClearCanvas() {
    // The clear colour stays black and transparent afterwards, so SetGLBGColor has to be called
    // again before clearing to the background.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void MainGLCanvas_cls::SetCameraToDefaultPos() {
    static const double kFront[3] = {1.12, 0.8, -0.56};
    static const double kUp[3] = {0.0, 0.0, 1.0};
    // Stepping back 3.5 times along the front puts the camera at (-3.92, -2.8, 1.96), about 5.2
    // from the origin and looking at it.
    for (int i = 0; i < 3; ++i) mCCamera.mCPosition.mAPos[i] = -3.5 * kFront[i];
    mCCamera.mCDirection.Setv(kFront, kUp);
    // The up vector given is not at right angles to the front, and the front is not of length 1,
    // so both are corrected here.
    mCCamera.mCDirection.NormalizeAndOrthogonalize();
    // The free and the path camera start from the same place, so the first change between those
    // modes does not jump. The axis camera is computed anew by ModifyOrthoCamera.
    mCCameraFree = mCCamera;
    mCCameraPath = mCCamera;
}

// --- Accessors -------------------------------------------------------------

TimeCtrl_cls* MainGLCanvas_cls::GetPCTimeCtrl() const {
    return mpCFrameMain != nullptr ? mpCFrameMain->GetPCTimeCtrl() : nullptr;
}

CameraPath_cls* MainGLCanvas_cls::GetPLinkedCameraPath() const {
    // Falls back to the main window's path when this view is not linked. A result other than null
    // therefore does not mean a link; test mpCLinkedCameraPath for that.
    if (mpCLinkedCameraPath != nullptr) return mpCLinkedCameraPath;
    Main_cls* main = MainOf(mpCFrameMain);
    return main != nullptr ? main->mpCCameraPath : nullptr;
}

AnchorPath_cls* MainGLCanvas_cls::GetPLinkedAnchorPath() const {
    if (mpCLinkedAnchorPath != nullptr) return mpCLinkedAnchorPath;
    Main_cls* main = MainOf(mpCFrameMain);
    return main != nullptr ? main->mpCAnchorPath : nullptr;
}

LightSRCCtrl_cls* MainGLCanvas_cls::GetPLinkLightSourceCtrl() const {
    Main_cls* main = MainOf(mpCFrameMain);
    return main != nullptr ? main->mpCLightSRCCtrl : nullptr;
}

PovRayCtrl_cls* MainGLCanvas_cls::GetPCPovRayCtrlLinked() const {
    Main_cls* main = MainOf(mpCFrameMain);
    return main != nullptr ? main->mpCPovRayCtrl : nullptr;
}

Exposure_cls* MainGLCanvas_cls::GetPCExposure() const {
    Main_cls* main = MainOf(mpCFrameMain);
    return main != nullptr ? main->mpCExposure : nullptr;
}

void MainGLCanvas_cls::UpdateViewInformation() {
    // Takes whatever is loaded at the moment, so it has to run while this view's context is
    // current and its own matrices and viewport are set.
    glGetDoublev(GL_MODELVIEW_MATRIX, mAModelView);
    glGetDoublev(GL_PROJECTION_MATRIX, mAProjection);
    glGetIntegerv(GL_VIEWPORT, mAViewport);
}

// --- Cameras ---------------------------------------------------------------

PositionAndDirection_cls* MainGLCanvas_cls::GetPCCameraPosition() {
    // Gives the camera the mode works on, not mCCamera. Changes belong in this one, since
    // UpdateCameraPos overwrites mCCamera with it.
    if (IsAlongAxis()) return &mCCameraAxis;
    if (DisplayMode.mValue == MODE_CAMERA_PATH) return &mCCameraPath;
    return &mCCameraFree;
}

Position_cls* MainGLCanvas_cls::GetPCAnchorPosition() {
    return IsAlongAxis() ? &msCAnchorPosOrtho : &msCAnchorPos;
}

Position_cls MainGLCanvas_cls::GetAncPos() { return *GetPCAnchorPosition(); }

void MainGLCanvas_cls::UpdateAnc() {
    AnchorPath_cls* anchor = GetPLinkedAnchorPath();
    // A linked view takes the anchor path's current position, an unlinked one the pivot of its
    // mode.
    if (mpCLinkedCameraPath != nullptr && anchor != nullptr)
        mCCamera.SetAncPos(anchor->mCPosDir.mCPosition.mAPos);
    else
        mCCamera.SetAncPos(GetPCAnchorPosition()->mAPos);
}

double* MainGLCanvas_cls::GetAnchorPosForRender() {
    // One buffer serves all calls and views, so the values must be used or copied before the next
    // call. The point lies one front vector ahead of the camera.
    static double position[3];
    for (int i = 0; i < 3; ++i)
        position[i] = mCCamera.mCPosition.mAPos[i] + mCCamera.mCDirection.mAFront[i];
    return position;
}

double MainGLCanvas_cls::CalcAutoScale() {
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) {
        // Measures the distance from the camera to the shared pivot; for the default camera and a
        // pivot at the origin the result is about 5.2.
        const double d = mCCamera.mCPosition.mAPos[i] - msCAnchorPos.mAPos[i];
        sum += d * d;
    }
    return std::sqrt(sum);
}

void MainGLCanvas_cls::GetTimeInfo(double& time, double& offset) {
    // Both results are set before the checks, so a caller without a time control or an active
    // sequence reads 0 and not leftover values.
    time = 0.0;
    offset = 0.0;
    TimeCtrl_cls* timeCtrl = GetPCTimeCtrl();
    PDataSequence_cls* sequence =
        mpCFrameMain != nullptr ? mpCFrameMain->GetPCActiveFileSequence() : nullptr;
    if (timeCtrl == nullptr || sequence == nullptr) return;
    sequence->GetTimeInfo(time, offset, timeCtrl->GetRemappedIndex(-1),
                          timeCtrl->GetRemappedInterpStepDouble(-1, -1));
}

void MainGLCanvas_cls::ModifyByDomeTilt(PositionAndDirection_cls* camera) {
    const CameraPath_cls* path = GetPLinkedCameraPath();
    if (camera == nullptr || path == nullptr) return;
    // The tilt is applied to the caller's own object, so pass a copy if the untilted camera is
    // still needed.
    camera->mCDirection.RotateYPR(0.0, path->FishEyeOffset.mValue, 0.0);
}

void MainGLCanvas_cls::ModifyOrthoCamera() {
    // Starts from the pivot each time, so the offset below is not added up from paint to paint.
    mCCameraAxis.mCPosition = msCAnchorPosOrtho;
    const int mode = DisplayMode.mValue;
    const double scale = GLOrthoScale.mValue;
    if (mode >= MODE_AXIS_FIRST && mode <= MODE_AXIS_LAST) {
        const int axis = (mode - 1) / 2;          // 1, 2: x; 3, 4: y; 5, 6: z
        // Odd modes sit on the negative side of the axis, even ones on the positive side. Mode 3
        // with scale 2 gives axis 1 and sign -1, so the camera stands at the pivot's y - 2.
        const double sign = (mode % 2 == 1) ? -1.0 : 1.0;
        mCCameraAxis.mCPosition.mAPos[axis] += sign * scale;
    }
    mCCameraAxis.SetAncPos(msCAnchorPosOrtho.mAPos);
    // A negative mode is passed as 0, since converting it to unsigned would make it a huge number.
    mCCameraAxis.mCDirection.SetDirection(static_cast<unsigned>(mode < 0 ? 0 : mode));
}

void MainGLCanvas_cls::UpdateCameraPos() {
    // Both values at -1 mean that nothing has been drawn yet, so the combobox is matched to the
    // mode before the first drawing.
    if (mDrawnFrameIndex == -1 && mDrawnInterpStep == -1 && mpCGLCanvasCtrl != nullptr)
        mpCGLCanvasCtrl->SyncDisplayModeToCombobox();

    CameraPath_cls* path = GetPLinkedCameraPath();
    AnchorPath_cls* anchor = GetPLinkedAnchorPath();
    // Has to precede the camera updates, which aim at the pivot. The pivot is shared, so following
    // the anchor here moves it for the other views as well.
    if (PivotMode.mValue && anchor != nullptr) msCAnchorPos = anchor->mCPosDir.mCPosition;

    const int mode = DisplayMode.mValue;
    if (mode == MODE_FREE) {
        // A rotation typed into the view's rows turns the camera about the pivot.
        mCCameraFree.ApplyEditedAngles(msCAnchorPos.mAPos);
        mCCameraFree.PointAt(msCAnchorPos.mAPos);
        mCCamera = mCCameraFree;
    } else if (IsAlongAxis()) {
        ModifyOrthoCamera();
        mCCamera = mCCameraAxis;
    }

    // This turns the path's own pose, not a copy, and has to happen before the pose is copied to
    // mCCameraPath below. It also applies to a view that is not linked, because path may be the
    // main window's.
    const bool lookAtAnchor = path != nullptr && path->CareraLookAnchor.mValue;
    if (lookAtAnchor && anchor != nullptr)
        path->mCPosDir.PointAt(anchor->mCPosDir.mCPosition.mAPos);

    if (mode == MODE_CAMERA_PATH) {
        const bool linked = mpCLinkedCameraPath != nullptr;
        TimeCtrl_cls* time = GetPCTimeCtrl();
        // The pose is taken from the path only when frame, step or blur differ from what was last
        // drawn. Repainting the same frame therefore keeps a camera that was moved by hand in the
        // meantime.
        if (linked && path != nullptr) {
            const int frame = time != nullptr ? time->mFrame : 0;
            const int step = time != nullptr ? time->mInterpStep : 0;
            const double blur = time != nullptr ? time->mCMotionBlur.GetFactor() : 0.0;
            if (mDrawnFrameIndex != frame || mDrawnInterpStep != step || mDrawnBlurFactor != blur)
                mCCameraPath = path->mCPosDir;
        }
        if (linked && lookAtAnchor && anchor != nullptr)
            mCCameraPath.PointAt(anchor->mCPosDir.mCPosition.mAPos);
        else
            mCCameraPath.PointAt(msCAnchorPos.mAPos);
        mCCamera = mCCameraPath;
    }

    GetPCCameraPosition()->mCDirection.UpdateYPR(true);
    // mCCamera was copied before the angles were refreshed, so it needs its own update besides the
    // camera of the mode.
    mCCamera.mCDirection.UpdateYPR(true);
}

void MainGLCanvas_cls::SetAngleIfLinked() {
    // Anything but orthographic counts as perspective here, including geometries that are neither.
    mCPerspective.mbPerspective = (GLGeometry.mValue != GEOMETRY_ORTHOGRAPHIC);
    bool limited = false;
    if (DisplayMode.mValue == MODE_CAMERA_PATH) {
        const CameraPath_cls* path = GetPLinkedCameraPath();
        // In path mode the path's angle wins, and the view's own serves when there is no path.
        mCPerspective.mAngle = path != nullptr ? path->CameraVAngle.mValue : GLPersAngle.mValue;
        // The path's geometry decides here, not the view's. Other geometries may keep a wider
        // angle.
        limited = path != nullptr && path->CameraGeometry.mValue == GEOMETRY_PERSPECTIVE &&
                  mCPerspective.mAngle >= MAX_PERSPECTIVE_ANGLE;
    } else {
        mCPerspective.mAngle = GLPersAngle.mValue;
        limited = GLGeometry.mValue == GEOMETRY_PERSPECTIVE &&
                  mCPerspective.mAngle >= MAX_PERSPECTIVE_ANGLE;
    }
    if (limited) {
        // Only the projection is limited; the setting keeps its value. The message is therefore
        // added again on each call while the setting is at or above the limit.
        mCPerspective.mAngle = MAX_PERSPECTIVE_ANGLE;
        mStrMessage += kAngleLimitMessage;
    }
}

// --- Linkage and camera keys -----------------------------------------------

void MainGLCanvas_cls::LinkageConnect() {
    // Must come first: the rule clears mpCLinkedCameraPath, so a link made earlier would be lost
    // at once.
    ApplyDisplayModeRule(MODE_CAMERA_PATH);
    Main_cls* main = MainOf(mpCFrameMain);
    if (main == nullptr) return;  // nothing to link to
    mpCLinkedCameraPath = main->mpCCameraPath;
    mpCLinkedAnchorPath = main->mpCAnchorPath;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const double t = time != nullptr ? time->GetDoubleIndex(-1, 0.0) : 0.0;
    // The paths are brought to the current time before the pose is copied, so the view does not
    // start from the pose of an earlier frame.
    if (mpCLinkedCameraPath != nullptr) mpCLinkedCameraPath->UpdateCurrentObj(t);
    if (mpCLinkedAnchorPath != nullptr) mpCLinkedAnchorPath->UpdateCurrentObj(t);
    if (mpCLinkedCameraPath != nullptr) {
        mCCameraPath = mpCLinkedCameraPath->mCPosDir;
        mCCameraPath.mCDirection.UpdateYPR(false);
    }
}

void MainGLCanvas_cls::KeyGroup(ParamGroup_cls* group, const double* values) {
    if (group == nullptr) return;
    // The key is set between opening and closing an undo block, so the change is recorded as a
    // unit.
    GCUndoList.OpenBlock("");
    group->SetKeyFrame(values, true, -1);
    GCUndoList.CloseBlock("");
}

void MainGLCanvas_cls::SetKeyPos() {
    CameraPath_cls* path = GetPLinkedCameraPath();
    if (path == nullptr) return;
    // Takes the camera of the current mode, so a key can be set from a free or axis view as well
    // as from a linked one.
    KeyGroup(path->mpCTrans, GetPCCameraPosition()->mCPosition.mAPos);
}

void MainGLCanvas_cls::SetKeyPosRot() {
    CameraPath_cls* path = GetPLinkedCameraPath();
    if (path == nullptr) return;
    const PositionAndDirection_cls* camera = GetPCCameraPosition();
    const Direction_cls& direction = camera->mCDirection;
    // The rotation group takes its values in the order roll, pitch, yaw.
    const double rotation[3] = {direction.mRoll, direction.mPitch, direction.mYaw};
    // One block spans both keys, so position and rotation belong to the same undo step. KeyGroup
    // is not used here because it opens a block for each key.
    GCUndoList.OpenBlock("");
    path->mpCTrans->SetKeyFrame(camera->mCPosition.mAPos, true, -1);
    path->mpCRot->SetKeyFrame(rotation, true, -1);
    GCUndoList.CloseBlock("");
}

void MainGLCanvas_cls::SetKeyAnc() {
    AnchorPath_cls* anchor = GetPLinkedAnchorPath();
    if (anchor == nullptr) return;
    KeyGroup(anchor->mpCTrans, msCAnchorPos.mAPos);
}

// --- Active view and menu ----------------------------------------------------

bool MainGLCanvas_cls::SetThisToBeActiveGL() {
    if (mpCFrameMain == nullptr) return false;
    MainGLCanvas_cls* previous = mpCFrameMain->mpCActiveGLCanvas;
    if (previous == this) return false;
    // Refresh just queues a repaint, so the former view is painted after the pointer below has
    // changed and sees that it is no longer active.
    if (previous != nullptr) previous->Refresh(false);
    mpCFrameMain->mpCActiveGLCanvas = this;
    return true;
}

bool MainGLCanvas_cls::SetOtherCanvasToBeActiveGL() {
    // The pointer is in screen coordinates, hence the comparison with the screen rectangles. The
    // first view containing it wins, and the result is true even if that view was active already.
    const wxPoint pointer = wxGetMousePosition();
    for (MainGLCanvas_cls* other : mVpCOtherCanvas) {
        if (other == nullptr || !other->GetScreenRect().Contains(pointer)) continue;
        other->SetThisToBeActiveGL();
        other->SetFocus();
        other->Refresh(false);
        return true;
    }
    return false;
}

void MainGLCanvas_cls::ShowMenu(int x, int y) {
    (void)x;
    (void)y;
    FrameMain_cls::PopupMenuOn(this, mpCMenu);
    // The toolkit does not allow a release without a capture, so this is tested first.
    if (HasCapture()) ReleaseMouse();
}

void MainGLCanvas_cls::RefreshPanelAndView() {
    if (mpCGLCanvasCtrl != nullptr) mpCGLCanvasCtrl->UpdateWindow();
    Refresh(false);
}

void MainGLCanvas_cls::OnMenuMoveToCamPos(wxCommandEvent&) {
    // The link changes mode and geometry, so the controls around the view are updated along with
    // the picture.
    LinkageConnect();
    RefreshPanelAndView();
}

void MainGLCanvas_cls::OnMenuSetKeyPos(wxCommandEvent&) {
    // The key commands are passed to the main window as its own menu commands, not carried out
    // here.
    if (mpCFrameMain != nullptr) SendMenuEvent(mpCFrameMain, ID_SET_KEY_POS);
}

void MainGLCanvas_cls::OnMenuSetKeyPosRot(wxCommandEvent&) {
    if (mpCFrameMain != nullptr) SendMenuEvent(mpCFrameMain, ID_SET_KEY_POS_ROT);
}

void MainGLCanvas_cls::OnMenuSetKeyAnc(wxCommandEvent&) {
    if (mpCFrameMain != nullptr) SendMenuEvent(mpCFrameMain, ID_SET_KEY_ANC);
}

void MainGLCanvas_cls::OnMenuToggleLink(wxCommandEvent&) {
    // A free or axis view gets linked; a path view goes back to the free mode. The free camera was
    // not touched meanwhile, so the view returns to where it stood before.
    if (DisplayMode.mValue >= MODE_FREE && DisplayMode.mValue <= MODE_AXIS_LAST)
        LinkageConnect();
    else
        ApplyDisplayModeRule(MODE_FREE);
    RefreshPanelAndView();
}

void MainGLCanvas_cls::OnMenuToggleLink2(wxCommandEvent&) {
    if (DisplayMode.mValue > MODE_AXIS_LAST) {
        // Copying the path camera makes the free mode go on from the picture shown now. In free
        // and axis modes there is no link to undo, and the camera is left alone.
        mCCameraFree = mCCameraPath;
        ApplyDisplayModeRule(MODE_FREE);
    }
    RefreshPanelAndView();
}

void MainGLCanvas_cls::OnMenuTogglePerspective(wxCommandEvent&) { TogglePerspective(); }

// --- Painting and the idle loop ------------------------------------------

void MainGLCanvas_cls::UpdateDrawInfo(int, int) {
    // The old state has to be saved before it is changed, so that the next paint can be compared
    // with the one before.
    mCDrawInfoPrev = mCDrawInfo;
    mCDrawInfo.mbForceNewDraw = false;
    mCDrawInfo.mCCamera = mCCamera;
}

void MainGLCanvas_cls::OnKeyDown(wxKeyEvent& event) {
    // Keys go to the main window's shortcut handling: the top-level window,
    // or for the Extra window's view that window's parent.
    wxWindow* target = wxGetTopLevelParent(this);
    // The Extra window is a top-level window itself, so its parent is needed to reach the main
    // window.
    if (target != nullptr && mCanvasIndex == EXTRA_VIEW_INDEX) target = target->GetParent();
    if (target == nullptr) return;
    // Set before cloning, so that the queued copy carries the target's id.
    event.SetId(target->GetId());
    // The event is handled later and the queue takes ownership, so it needs a copy on the heap;
    // the original is gone once this handler returns.
    wxQueueEvent(target->GetEventHandler(), event.Clone());
}

// --- Per-paint processes -------------------------------------------------

void MainGLCanvas_cls::StartSaveImgSeqProcess(ImgSequence_cls* sequence) {
    // The link is static, so the sequence started last replaces the one of any other view.
    mspCImgSeqLinked = sequence;
    mbSaveImage = true;
    mbSaveImageSequence = true;
    if (sequence != nullptr) sequence->mLastSavedFrame = 0;
    // Asks for a new drawing even when nothing has changed since the last paint; otherwise the
    // first frame might not be saved. The two other exports below do the same.
    mCDrawInfo.ForceNewDraw();
}

void MainGLCanvas_cls::StopSaveImgSeqProcess() {
    mbSaveImage = false;
    mbSaveImageSequence = false;
    if (mspCImgSeqLinked != nullptr) mspCImgSeqLinked->OutputFinish();
}

void MainGLCanvas_cls::StartExportDataProcess(DataExporter_cls* exporter) {
    mpCDataExporter = exporter;
    mbExportData = true;
    if (exporter != nullptr) {
        exporter->mExportedCount = 0;
        // -1 is no valid index, so the first snapshot cannot be taken for one already exported.
        exporter->mLastExportedIndex = -1;
    }
    mCDrawInfo.ForceNewDraw();
}

void MainGLCanvas_cls::StopExportDataProcess() {
    // The last frame played may not have been painted before the stop.
    if (mbExportData && mpCFrameMain != nullptr && !mpCFrameMain->mbPlayRestarted &&
        !ExportShownSnapshot()) {
        // Reached only when the first try returned false: the current frame is prepared and the
        // export tried once more. After a restart of the play both tries are left out.
        mpCFrameMain->PrepareTheFrame(-1);
        ExportShownSnapshot();
    }
    // Cleared after the last try, and the exporter is finished only then, so a late snapshot still
    // gets in.
    mbExportData = false;
    if (mpCDataExporter != nullptr) mpCDataExporter->ExportFinish();
}

void MainGLCanvas_cls::StartExportPovStringProcess() {
    mbExportPovString = true;
    // These three hold the state exported last. The negative values match no real frame, step or
    // blur, so the first drawing counts as new.
    mPovExportedFrame = -1;
    mPovExportedStep = -1;
    mPovExportedBlur = -1.0;
    mCDrawInfo.ForceNewDraw();
}

void MainGLCanvas_cls::StopExportPovStringProcess() {
    mbExportPovString = false;
    // The controller belongs to the main window and may be missing, in which case only the flag is
    // cleared.
    if (PovRayCtrl_cls* pov = GetPCPovRayCtrlLinked()) pov->AbortExportPovAnim();
}
