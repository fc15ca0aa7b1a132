// clsMainGLCanvasPaint.cpp -- a view's paint: from the paint event to the
// swapped frame, and the fixed order in which one pass draws the scene.
#include "view/clsMainGLCanvas.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/freeglut.h>

#include <cmath>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <wx/app.h>
#include <wx/dcclient.h>

#include "anim/clsParamGroup.h"
#include "anim/clsTimeCtrl.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "app/clsPreference.h"
#include "app/clsResourcePath.h"
#include "data/clsParticleDataSequence.h"
#include "filter/clsFilterBG.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterCopy.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterDataBox.h"
#include "filter/clsFilterFog.h"
#include "filter/clsFilterStick.h"
#include "render/clsColorCurve.h"
#include "render/clsDrawOption.h"
#include "render/clsExposure.h"
#include "render/clsGLAttribute.h"
#include "render/clsDrawClrLegend.h"
#include "render/clsDrawTimeIndex.h"
#include "render/clsGLDrawData.h"
#include "render/clsZSort.h"
#include "render/glsl.h"
#include "render/clsImgSequence.h"
#include "scene/clsCameraPath.h"
#include "scene/clsLightSRC.h"
#include "view/clsCamera.h"
#include "view/clsCircle.h"
#include "view/clsCone.h"
#include "view/clsCube.h"
#include "view/clsCylinder.h"
#include "view/clsDolly.h"
#include "view/clsFBO.h"
#include "view/clsFishEye.h"
#include "view/clsGLInfo.h"
#include "view/clsGLString2D.h"
#include "view/clsGLTexture.h"
#include "view/clsGrid.h"
#include "view/clsHitTest.h"
#include "view/clsMouseCtrl.h"
#include "view/clsMoveItem.h"
#include "view/clsNavigators.h"
#include "view/clsSphere.h"
#include "view/clsStereoGram.h"
#include "view/clsTagObject.h"

FishEye_cls* MainGLCanvas_cls::mspCFishEyeCtrl = nullptr;
HitTest_cls MainGLCanvas_cls::msCHittest;

namespace {

Main_cls* MainOf(const FrameMain_cls* frame) {
    return frame != nullptr ? frame->mpCMain : nullptr;
}

// Pick names below this belong to the camera, the anchor and the lights.
constexpr int kFirstFilterPickName = 20;

// The world list's filters that change the scene: the first enabled data
// box, the first copy filter and the first fog filter (enabled or not).
FilterDataBoxData_cls* DataBoxOf(const FilterCtrl_cls* world) {
    return world != nullptr ? dynamic_cast<FilterDataBoxData_cls*>(world->GetPCDataBox()) : nullptr;
}
FilterCopy_cls* CopyOf(const FilterCtrl_cls* world) {
    return world != nullptr ? dynamic_cast<FilterCopy_cls*>(world->GetPCCopy()) : nullptr;
}
FilterFog_cls* FogOf(const FilterCtrl_cls* world) {
    return world != nullptr ? dynamic_cast<FilterFog_cls*>(world->GetPCFog()) : nullptr;
}

// The state of a pass that adds one further light's part to a picture the
// first pass has lit and fogged already: no scene ambient light (the first
// pass has it, and it would come again with every light) and fog towards
// black (the first pass has blended in the fog colour), so that the pass
// adds the light alone, dimmed by the fog; particles that take no light
// (points, billboards) add nothing. The light model's ambient and
// the fog colour are put back when the pass ends.
class AdditiveLightPass {
public:
    AdditiveLightPass() {
        glGetFloatv(GL_LIGHT_MODEL_AMBIENT, mAmbient);
        glGetFloatv(GL_FOG_COLOR, mFogColour);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kBlack);
        GLDrawData_cls::msbOneLightPass = true;  // points and billboards add nothing
    }
    ~AdditiveLightPass() {
        GLDrawData_cls::msbOneLightPass = false;
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, mAmbient);
        glFogfv(GL_FOG_COLOR, mFogColour);
    }
    AdditiveLightPass(const AdditiveLightPass&) = delete;
    AdditiveLightPass& operator=(const AdditiveLightPass&) = delete;
    // After the scene's fog was set up for the pass.
    static void FogTowardsBlack() { glFogfv(GL_FOG_COLOR, kBlack); }

private:
    static constexpr GLfloat kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    GLfloat mAmbient[4] = {};
    GLfloat mFogColour[4] = {};
};

// The software renderer bins the points of a frame into tens of MB of
// small blocks on the painting thread and frees them once the frame is
// drawn. With the C library's default thresholds that memory goes back to
// the kernel after every frame (how soon depends on what the process freed
// before) and is faulted in and zeroed again by the next frame, which for
// a million points cost several times the drawing itself. Blocks below
// 32 MB come from the heap and up to 256 MB of free heap stays with the
// process; larger arrays (particle data) are still mapped and unmapped
// on their own. Once per process.
void KeepFrameMemory() {
#ifdef __GLIBC__
    static bool done = false;
    if (done) return;
    done = true;
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

}  // namespace

// --- Geometry predicates ----------------------------------------------------

namespace {
int PathGeometry(const CameraPath_cls* path) {
    return path != nullptr ? path->CameraGeometry.mValue : MainGLCanvas_cls::GEOMETRY_PERSPECTIVE;
}
}  // namespace

bool MainGLCanvas_cls::IsFishEye() const {
    const int mode = DisplayMode.mValue;
    if (mode == MODE_FREE || mode == MODE_COPY_OF_VIEW0) return GLGeometry.mValue == GEOMETRY_FISHEYE;
    if (mode == MODE_CAMERA_PATH) return PathGeometry(GetPLinkedCameraPath()) == GEOMETRY_FISHEYE;
    return false;
}

bool MainGLCanvas_cls::IsCylinder() const {
    const int mode = DisplayMode.mValue;
    if (mode == MODE_FREE || mode == MODE_COPY_OF_VIEW0) return GLGeometry.mValue == GEOMETRY_PANORAMIC;
    if (mode == MODE_CAMERA_PATH) return PathGeometry(GetPLinkedCameraPath()) == GEOMETRY_PANORAMIC;
    return false;
}

int MainGLCanvas_cls::GetMultiPanelMode() const {
    const int mode = DisplayMode.mValue;
    if (IsAlongAxis()) return 0;
    if (mode == MODE_FREE || mode == MODE_COPY_OF_VIEW0) {
        if (GLGeometry.mValue == GEOMETRY_FISHEYE) return 1;
        if (GLGeometry.mValue == GEOMETRY_PANORAMIC) return 2;
        if (mode == MODE_FREE) return 0;
    }
    if (mode != MODE_CAMERA_PATH && mode != MODE_COPY_OF_VIEW0) return 0;
    const int path = PathGeometry(GetPLinkedCameraPath());
    return path == GEOMETRY_FISHEYE ? 1 : (path == GEOMETRY_PANORAMIC ? 2 : 0);
}

int MainGLCanvas_cls::GetFBOMax() const { return GetMultiPanelMode() != 0 ? 4 : 1; }

int MainGLCanvas_cls::GetFBOBufferSize(int kind) const {
    if (kind == 1 && GetMultiPanelMode() != 0) return 4096;
    return GetFBOTableSize();
}

bool MainGLCanvas_cls::IsStereoDualOutput() const {
    const int mode = DisplayMode.mValue;
    return mspCStereogramLink != nullptr && mspCStereogramLink->IsDualOutput() &&
           (mode == MODE_FREE || mode == MODE_CAMERA_PATH || mode == MODE_COPY_OF_VIEW0);
}

// --- Paint event -----------------------------------------------------------

bool MainGLCanvas_cls::IsDrawingConditionSatisfied() const {
    if (!IsShownOnScreen() || GbGLLockDrawing) return false;
    if (GbGLLockForLoadingData) {
        std::printf("LockLoading\n");
        std::fflush(stdout);
        return false;
    }
    return !(GbGLLockForInterplateData || GbGLLockProjectLoading || GbGLLockModalDialog);
}

void MainGLCanvas_cls::OnPaint(wxPaintEvent& event) {
    // GTK wants a paint context in every paint handler, drawn or not.
    wxPaintDC dc(this);
    if (!IsDrawingConditionSatisfied()) {
        // A data, project or dialog lock: paint again once it is gone.
        if (IsShownOnScreen() && !GbGLLockDrawing) mbPaintDropped = true;
        return;
    }
    mbPaintDropped = false;
    PaintDirectly(dc);
    if (mbExportPovString) ExportPovFrameOnce();
    FinishPaint(event);
}

void MainGLCanvas_cls::ExportPovFrameOnce() {
    Main_cls* main = MainOf(mpCFrameMain);
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (main == nullptr || time == nullptr) return;
    // Repaints of one frame (a start, a resize, an expose) write nothing more.
    if (mDrawnFrameIndex != time->mFrame || mDrawnInterpStep != time->mInterpStep) return;
    if (mDrawnFrameIndex == mPovExportedFrame && mDrawnInterpStep == mPovExportedStep &&
        mDrawnBlurFactor == mPovExportedBlur)
        return;
    // A snapshot still being read would put the previous one into the scene:
    // the frame counts as not drawn, and the idle loop paints it again.
    if (mpCFrameMain->GetPCActiveFileSequence() != nullptr && !mpCFrameMain->IsTheFrameReady(-1)) {
        mDrawnFrameIndex = -1;
        return;
    }
    mPovExportedFrame = mDrawnFrameIndex;
    mPovExportedStep = mDrawnInterpStep;
    mPovExportedBlur = mDrawnBlurFactor;
    main->ExportPovAnim(0);
}

bool MainGLCanvas_cls::ExportShownSnapshot() {
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!mbExportData || time == nullptr || mpCFrameMain == nullptr) return true;
    PDataSequence_cls* sequence = mpCFrameMain->GetPCActiveFileSequence();
    Main_cls* main = MainOf(mpCFrameMain);
    DataExporter_cls* exporter = main != nullptr ? main->mpCDataExporter : mpCDataExporter;
    if (sequence == nullptr || exporter == nullptr) return true;
    return sequence->ExportData(exporter, time->GetRemappedIndex(-1),
                                mpCDrawOption != nullptr ? mpCDrawOption->mCDownSizing.mValue : 1);
}

void MainGLCanvas_cls::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (!mbPaintDropped || !IsShownOnScreen()) return;
    if (GbGLLockDrawing || GbGLLockForLoadingData || GbGLLockForInterplateData ||
        GbGLLockProjectLoading || GbGLLockModalDialog)
        return;
    mbPaintDropped = false;
    Refresh(false);
}

void MainGLCanvas_cls::FinishPaint(wxPaintEvent& event) {
    GbGLLockDrawing = false;
    // The played frame is on the screen: the idle loop makes the next step,
    // and nothing else may come to wake it (the pointer still, no timer due).
    if (GbGLLockPlayWait.exchange(false)) wxWakeUpIdle();
    event.Skip();
}

void MainGLCanvas_cls::DrawNavigatorAndButtons() {
    if (!ShowNavigator.mValue) return;
    mCPerspective.SetWindowSize(mWidth, mHeight);
    mCPerspective.SetViewportOnGL();
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    mpCNavigators->Show(mWidth, mHeight);
    if (GpCurrentGLPanel == this) Navigators_cls::DrawButton(mWidth, mHeight);
}

void MainGLCanvas_cls::PaintDirectly(wxPaintDC& dc) {
    if (!DrawWarning(dc)) return;
    GbGLLockDrawing = true;
    // An abort during this paint ends the other views' paints of the frame too.
    GLDrawData_cls::OpenFrame(static_cast<int>(mCanvasIndex));
    mCStopWatch.Start(0);

    const wxSize size = GetClientSize();
    mWidth = size.x;
    mHeight = size.y;
    StereoGram_cls* stereo = mspCStereogramLink;
    if (stereo != nullptr) stereo->SetInfo(mWidth, mHeight, true);
    mpCStringsMessage->SetWindowGeometry(mWidth, mHeight);
    if (mspCImgSeqLinked != nullptr)
        mspCImgSeqLinked->SetGeom(mWidth, mHeight, static_cast<float>(mCPerspective.mAngle), false);

    TimeCtrl_cls* time = GetPCTimeCtrl();
    const bool exportWaits = !ExportShownSnapshot();  // the shown snapshot is still being read

    auto onScreen = [&](void (MainGLCanvas_cls::*member)()) {
        if (stereo != nullptr)
            stereo->DrawFunctionOnScreen(this, member);
        else
            (this->*member)();
    };
    if (GLDrawMain()) {
        ++mPaintCount;
        onScreen(&MainGLCanvas_cls::DrawOverLay);
        ProcessImageSave();
        onScreen(&MainGLCanvas_cls::DrawNavigatorAndButtons);
        onScreen(&MainGLCanvas_cls::DrawMessage);
        mStrMessage.clear();
        if (time == nullptr || time->mCMotionBlur.IsLastBluring()) {
            if (!mbExportData) SwapBuffers();
            if (stereo != nullptr) stereo->ClearFBO();
        }
    }
    // The frame counts as not drawn, so the idle loop paints it again (and
    // the export gets its snapshot) before playback moves on.
    if (exportWaits) mDrawnFrameIndex = -1;

    if (GpCurrentGLPanel == this && mpCFrameMain != nullptr) {
        SendMenuEvent(mpCFrameMain, ID_REFRESH_CAMCONF);
        SendMenuEvent(mpCFrameMain, ID_REFRESH_LIGHT);
        SendMenuEvent(mpCFrameMain, ID_REFRESH_STEREO);
    }
    if (mbRefreshAfterPick && !(time != nullptr && time->mbPlaying)) {
        mbRefreshAfterPick = false;
        if (mCStopWatch.Time() < 1000 && mpCFrameMain != nullptr)
            SendMenuEvent(mpCFrameMain, ID_REFRESH_GL);
    }
    mCStopWatch.Pause();
}

// --- Frame preparation ------------------------------------------------------

void MainGLCanvas_cls::WaitPrepaing() {
    if (mpCFrameMain == nullptr) return;
    // At most MAX_PREPARE_ROUNDS preparations, each followed by a new question.
    for (int round = 0; !mpCFrameMain->IsTheFrameReady(-1) && round < MAX_PREPARE_ROUNDS; ++round)
        mpCFrameMain->PrepareTheFrame(-1);
    TimeCtrl_cls* time = GetPCTimeCtrl();
    mpCFrameMain->PrepareFramesAhead(time != nullptr ? time->mPlayDirection : 1);
}

void MainGLCanvas_cls::PrepareBaseObjectSettings() {
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const double t = time != nullptr ? time->GetDoubleIndex(-1, 0) : 0.0;
    if (t == mDrawnTime) return;
    MoveItem_cls::InitializeMoveItem();
    mDrawnTime = t;
}

bool MainGLCanvas_cls::SetGLContext() {
    if (GetHandle() == nullptr || !IsShownOnScreen()) return false;
    if (mpCGLContext == nullptr || !mpCGLContext->IsOK()) return false;
    return SetCurrent(*mpCGLContext);
}

bool MainGLCanvas_cls::GLDrawMain() {
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (ShowData.mValue) WaitPrepaing();

    mFrameIndex = time != nullptr ? time->mFrame : 0;
    mInterpStep = time != nullptr ? time->mInterpStep : 0;
    mBlurFactor = time != nullptr ? time->mCMotionBlur.GetFactor() : 0.0;
    const double t = time != nullptr ? time->GetDoubleIndex(-1, 0) : 0.0;
    const double index = time != nullptr ? time->GetRemappedIndexDouble(-1, -1) : 0.0;
    GLDrawData_cls::msCurrentDoubleIndex = t;
    mpCTagCtrl->mVCTag.clear();

    if (!SetGLContext()) return false;
    InitializeGLIfNot();
    StereoGram_cls* stereo = mspCStereogramLink;
    if (stereo != nullptr)
        stereo->DrawFunctionOnScreen(this, &MainGLCanvas_cls::ClearCanvas);
    else
        ClearCanvas();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    if (DisplayMode.mValue == MODE_COPY_OF_VIEW0 && mpCFrameMain != nullptr) {
        const MainGLCanvas_cls* view0 = mpCFrameMain->GetPCGLCanvas(0);
        if (view0 != nullptr && view0 != this) {
            mCCamera = view0->mCCamera;
            mCCameraFree = view0->mCCameraFree;
        }
    }
    SetPerspective(&mCCamera);
    mCPerspective.mNear = GLDepthMin.mValue;
    mCPerspective.mFar = GLDepthMax.mValue;
    PrepareBaseObjectSettings();

    if (LightSRCCtrl_cls* lights = GetPLinkLightSourceCtrl()) lights->UpdateCurrentObj(t);
    if (CameraPath_cls* path = GetPLinkedCameraPath()) path->UpdateCurrentObj(t);
    if (AnchorPath_cls* anchor = GetPLinkedAnchorPath()) anchor->UpdateCurrentObj(t);

    UpdateCameraPos();
    mpCNavigators->MakeImage(mCCamera);
    mDrawnFrameIndex = mFrameIndex;
    mDrawnInterpStep = mInterpStep;
    mDrawnBlurFactor = mBlurFactor;
    SetAngleIfLinked();
    UpdateDrawInfo(0, 0);
    if (mbExportData) return true;

    if (stereo != nullptr && time != nullptr && time->mCMotionBlur.IsInitBluring()) stereo->ClearFBO();
    const Preference_cls* preference = mpCFrameMain != nullptr ? mpCFrameMain->mpCPreference : nullptr;
    const bool offScreen = preference != nullptr && preference->mCUseFBO.mValue != 0 &&
                           stereo != nullptr && mspCFishEyeCtrl != nullptr;
    const int eyeBufferSize = GetMultiPanelMode() != 0 ? 4096 : GetFBOTableSize();
    if (offScreen) {
        for (int i = 0; i < stereo->GetStereoNum(); ++i) {
            stereo->mFBOSize = eyeBufferSize;
            stereo->PrepareStereogram(i);
            FBODraw(t, index, i);
        }
        stereo->mbFishEye = IsFishEye();
        stereo->DrawOnScreen2D(Distortion.mValue, this);
    } else {
        if (stereo != nullptr) {
            stereo->mFBOSize = eyeBufferSize;
            stereo->PrepareStereogram(0);
        }
        DirectDraw(t, index);
        CheckWarnigForDirectDraw();
    }
    return true;
}

void MainGLCanvas_cls::SetPerspective(PositionAndDirection_cls* camera) {
    mCPerspective.mbPerspective = GLGeometry.mValue != GEOMETRY_ORTHOGRAPHIC;
    const bool sequenceSize = mbSaveImage && mbSaveImageSequence && mspCImgSeqLinked != nullptr &&
                              GetMultiPanelMode() == 0;
    if (sequenceSize)
        mCPerspective.SetClipSize(mspCImgSeqLinked->mOutputWidth, mspCImgSeqLinked->mOutputHeight);
    else
        mCPerspective.SetClipSize(mWidth, mHeight);
    mCPerspective.SetPerspectiveOnGL(camera, true);
}

void MainGLCanvas_cls::SetViewport() { mCPerspective.SetViewportOnGL(); }

void MainGLCanvas_cls::DirectDraw(double t, double index) {
    DrawOnGL(mspCStereogramLink != nullptr ? mspCStereogramLink->GetStereoEye(0) : 0, t, index);
}

// --- First GL initialisation ------------------------------------------------

void MainGLCanvas_cls::InitGLUT() {
    if (msbGLUTInitialized) return;
    msbGLUTInitialized = true;
    if (glutGet(GLUT_INIT_STATE) != 0) return;  // the process did it already
    int argc = 1;
    static char name[] = "dummy";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
}

void MainGLCanvas_cls::InitGL() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearStencil(0);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glLineStipple(2, 0xAAAA);
}

void MainGLCanvas_cls::InitializeShader() {
    const bool available = glslInit() == 0;
    if (Exposure_cls* exposure = GetPCExposure()) exposure->Initialize(this, available);
    GLAttribute_cls::InitializeShader(this, available);
}

bool MainGLCanvas_cls::InitializeGLIfNot() {
    if (mbGLInitialized) return false;
    KeepFrameMemory();
    InitGLUT();
    InitGL();

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (mpCFrameMain != nullptr && mpCFrameMain->mpCGLInfo != nullptr)
        mpCFrameMain->mpCGLInfo->Initialize();
    if (mpCFrameMain != nullptr) {
        if (PDataSequence_cls* sequence = mpCFrameMain->GetPCActiveFileSequence())
            sequence->RefreshGLAttribTex();
    }
    Camera_cls::InitializeIfNot();
    Circle_cls::InitializeIfNot();
    Cone_cls::InitializeIfNot();
    Cube_cls::InitializeIfNot();
    Cylinder_cls::InitializeIfNot();
    if (GpCSphere != nullptr) GpCSphere->InitializeIfNot();
    glPopAttrib();

    FBO_cls::Initialize();

    if (mspCMask == nullptr) {
        InitializeShader();
        glEnable(GL_TEXTURE_2D);
        if (mspCDrawTimeIndex != nullptr) mspCDrawTimeIndex->Initialize();
        if (mspCDrawClrLegend != nullptr) mspCDrawClrLegend->Initialize();
        mspCMask = new GLTexture_cls();
        if (mspCFisheyeGrid == nullptr) {
            mspCFisheyeGrid = new GLTexture_cls();
            MakeFisheyeGridTexture();
        }
        mspCMask->LoadImage(ResourcePath_cls::Find("Resource/DefaultMask.png"), true);
        Navigators_cls::InitializeStaticMembers();
        msCHittest.Initialize();
        glDisable(GL_TEXTURE_2D);
    }
    Preference_cls* preference = mpCFrameMain != nullptr ? mpCFrameMain->mpCPreference : nullptr;
    if (mpCMouseCtrl == nullptr) mpCMouseCtrl = new MouseCtrl_cls(preference);
    if (mpCDolly == nullptr) mpCDolly = new Dolly_cls(preference);
    if (mpCMoveItem == nullptr)
        mpCMoveItem = new MoveItem_cls(preference, mspCGLGuide, mspCGLGuideScale, mspCGLGuideYPR);

    glDepthFunc(GL_LEQUAL);
    mbGLInitialized = true;
    return true;
}

// --- Repaint requests -------------------------------------------------------

void MainGLCanvas_cls::RefreshEX() {
    // GTK 3 paints only inside its own expose: the request reaches the view
    // on the next pass of the event loop.
    Refresh(false);
    if (mCanvasIndex != 0 || mpCFrameMain == nullptr) return;
    MainGLCanvas_cls* extra = mpCFrameMain->GetPCGLCanvas(EXTRA_VIEW_INDEX);
    if (extra != nullptr && extra != this && extra->IsShownOnScreen() &&
        extra->DisplayMode.mValue == MODE_COPY_OF_VIEW0)
        extra->Refresh(false);
}

bool MainGLCanvas_cls::CheckGLRefresh(int frame, int step) {
    if (!IsShownOnScreen()) return true;
    if (!mCDrawInfo.mbForceNewDraw && mDrawnFrameIndex == frame && mDrawnInterpStep == step)
        return true;
    Refresh(false);
    return false;
}

void MainGLCanvas_cls::RefreshOtherOrthoCanvas() {
    for (MainGLCanvas_cls* other : mVpCOtherCanvas)
        if (other != nullptr && other->IsAlongAxis()) other->Refresh(false);
}

bool MainGLCanvas_cls::IsMouseOnClient() const {
    return wxRect(GetScreenPosition(), GetSize()).Contains(wxGetMousePosition());
}

// --- Scene drawing order ----------------------------------------------------

double MainGLCanvas_cls::CalcGridScale(double distance) {
    double scale = 0.0001;
    while (distance > 10.0 * scale) scale *= 10.0;
    return scale;
}

PositionAndDirection_cls MainGLCanvas_cls::MakePassCamera(int eye, double t) {
    PositionAndDirection_cls camera = mCCamera;
    if (mspCStereogramLink != nullptr) {
        // The eye distance at the paint time.
        mspCStereogramLink->mpCParamGroup->GetInterpolatedValue(t);
        mspCStereogramLink->ModifyByStereogram(&camera, eye);
    }
    const int mode = DisplayMode.mValue;
    const bool tilt =
        (mode == MODE_CAMERA_PATH && PathGeometry(GetPLinkedCameraPath()) == GEOMETRY_FISHEYE) ||
        (mode == MODE_COPY_OF_VIEW0 && GLGeometry.mValue == GEOMETRY_FISHEYE);
    if (tilt) ModifyByDomeTilt(&camera);
    return camera;
}

void MainGLCanvas_cls::ClearBuffer(double t) {
    float colour[3] = {0.0f, 0.0f, 0.0f};
    if (mspCClrCurveBG != nullptr)
        for (int i = 0; i < 3; ++i) colour[i] = mspCClrCurveBG->mCConstantColor.mValue[i];
    glClearColor(colour[0], colour[1], colour[2], 1.0f);
    if (FilterFog_cls* fog = FogOf(mspCFilterCtrlWorldLink)) fog->SetGLClearColor(t, colour);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT);
    // The enabled BG filters of the world list, in list order, with the
    // pass's projection and camera already loaded.
    if (mspCFilterCtrlWorldLink != nullptr)
        for (FilterBase_cls* filter : mspCFilterCtrlWorldLink->GetVpCBG())
            static_cast<FilterBG_cls*>(filter)->GLDraw(t);
}

void MainGLCanvas_cls::SetLineWidth(FBO_cls* buffer) {
    const float width = msCLineWidth.mValue;
    glLineWidth(buffer != nullptr ? width * buffer->GetLineWidthFactor() : width / 3.0f);
}

void MainGLCanvas_cls::SetFog(double t) {
    // A disabled fog filter leaves the fog off.
    glDisable(GL_FOG);
    if (FilterFog_cls* fog = FogOf(mspCFilterCtrlWorldLink)) fog->SetGLFog(t);
}

void MainGLCanvas_cls::GetPassLight(double t, int light, float* vector, float* angles) {
    for (int k = 0; k < 4; ++k) vector[k] = 0.0f;
    angles[0] = angles[1] = 0.0f;
    FilterCtrl_cls* world = mspCFilterCtrlWorldLink;
    if (LightSRCCtrl_cls* lights = GetPLinkLightSourceCtrl())
        lights->GetLightInfo(t, vector, angles, light, true,
                             world != nullptr ? world->GetPCDataBox() : nullptr);
}

FilterData_cls* MainGLCanvas_cls::PushDataBoxMatrix(double t) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    FilterData_cls* box = mspCFilterCtrlWorldLink != nullptr ? mspCFilterCtrlWorldLink->GetPCDataBox()
                                                             : nullptr;
    if (box != nullptr) {
        box->UpdateCurrentObj(t);
        box->GLSetMatrix();
    }
    return box;
}

void MainGLCanvas_cls::GetDataCamera(double t, double* position, double* direction) {
    for (int k = 0; k < 3; ++k) {
        position[k] = mCCamera.mCPosition.mAPos[k];
        direction[k] = mCCamera.mCDirection.mAFront[k];
    }
    FilterDataBoxData_cls* box = DataBoxOf(mspCFilterCtrlWorldLink);
    if (box == nullptr) return;
    box->UpdateCurrentObj(t);
    float p[3];
    float d[3];
    for (int k = 0; k < 3; ++k) {
        p[k] = static_cast<float>(position[k]);
        d[k] = static_cast<float>(direction[k]);
    }
    // The box turns and scales about its anchor.
    box->CalcRelativePosition(p, t, box->mpCAnchor);
    box->CalcRelativeVector(d, t);
    for (int k = 0; k < 3; ++k) {
        position[k] = p[k];
        // Depth along the view of a point q of the box is (R S q) . f,
        // that is q . (S R^-1 f).
        direction[k] = d[k] * box->mScale[k];
    }
}

void MainGLCanvas_cls::BeginDataBox(double t) {
    PushDataBoxMatrix(t);
    PositionAndDirection_cls dataCamera = mCCamera;
    double direction[3];
    GetDataCamera(t, dataCamera.mCPosition.mAPos, direction);
    if (mpCFrameMain != nullptr) {
        if (PDataSequence_cls* sequence = mpCFrameMain->GetPCActiveFileSequence())
            sequence->SetCameraInfo(dataCamera);
    }
}

void MainGLCanvas_cls::LeaveDataBoxForObjects() {
    const FilterDataBoxData_cls* box = DataBoxOf(mspCFilterCtrlWorldLink);
    if (box == nullptr || box->mCDataBoxInfluence.mValue != 0) return;
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPushMatrix();
}

void MainGLCanvas_cls::DrawOnGL(int eye, double t, double index) {
    const double distance = CalcAutoScale();
    const double gridScale = CalcGridScale(distance);
    PositionAndDirection_cls camera = MakePassCamera(eye, t);

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // The projection first, so that the background filters are drawn with
    // this pass's camera (the clear itself does not depend on it).
    mCPerspective.SetWindowSize(mWidth, mHeight);
    mCPerspective.SetViewportOnGL();
    mCPerspective.SetPerspectiveOnGL(&camera, false);
    GLPerspective_cls::SetModelOrProjectionViewOnGL(&camera, GL_MODELVIEW);
    MoveItem_cls::GetGLMatrixInfo();
    ClearBuffer(t);

    if (LightSRCCtrl_cls* lights = GetPLinkLightSourceCtrl()) lights->SetNonShadowLight(t);
    SetLineWidth(nullptr);
    // Particles and objects as the off-screen faces draw them, without
    // shadows (direct drawing has none).
    DrawDataMain(t, index, 0, 0);

    SetLineWidth(nullptr);
    DrawOtherObjects(t, distance, gridScale);
    DrawTagsAndGuide();
    glPopAttrib();
}

void MainGLCanvas_cls::DrawTagsAndGuide() {
    glDisable(GL_LIGHTING);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    mpCTagCtrl->CalcTagCoordinate();
    mpCTagCtrl->DrawTags(mpCStringsTag);
    if (MoveItem_cls::GetSelection() != nullptr && ShowNavigator.mValue) DrawSelectedItem(0.0);
}

void MainGLCanvas_cls::ScissorToShownRows(int size) {
    // One face of one eye, framed for the window, is shown unwarped as a
    // square of the window's width centred on it: a window wider than tall
    // shows the middle band of its rows (two more on each side for the
    // filtering of the composition), and the face's other rows are drawn
    // for nothing.
    const StereoGram_cls* stereo = mspCStereogramLink;
    if (GetMultiPanelMode() != 0 || Distortion.mValue || stereo == nullptr || stereo->GetStereoNum() != 1 ||
        mbSaveImageSequence || mCPerspective.mClipWidth != mWidth || mCPerspective.mClipHeight != mHeight ||
        mWidth <= mHeight || mWidth <= 0)
        return;
    const int rows = static_cast<int>(static_cast<long long>(size) * mHeight / mWidth) + 4;
    if (rows >= size) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, (size - rows) / 2, size, rows);
}

void MainGLCanvas_cls::DrawOnFBO(int eye, double t, double index, int size) {
    const double distance = CalcAutoScale();
    const double gridScale = CalcGridScale(distance);
    const int faces = GetMultiPanelMode() != 0 ? 4 : 1;
    LightSRCCtrl_cls* lights = GetPLinkLightSourceCtrl();
    const int shadowMode = mpCDrawOption != nullptr ? static_cast<int>(mpCDrawOption->mCShadow.mValue) : 0;
    int shadowed = lights != nullptr ? lights->GetNumberLightWithShadow() : 0;
    if (shadowMode == 0) shadowed = 0;
    if (shadowed > 1) mpCFBOShadowLight->MakeFBO(false);

    for (int i = 0; i < faces; ++i) {
        FBO_cls* face = mspCFishEyeCtrl->mApCFBO[i];
        PositionAndDirection_cls camera = MakePassCamera(eye, t);
        mspCFishEyeCtrl->MakeFishEyeProcessFH(i, camera, mCPerspective, GetMultiPanelMode());
        MoveItem_cls::GetGLMatrixInfo();

        glPushAttrib(GL_ALL_ATTRIB_BITS);
        ScissorToShownRows(size);
        ClearBuffer(t);
        if (lights != nullptr) {
            if (shadowed < 2)
                lights->SetNonShadowLight(t);
            else
                lights->SetBasicLight(t, shadowMode);
        }
        glClear(GL_DEPTH_BUFFER_BIT);
        SetLineWidth(face);
        DrawDataMain(t, index, i, shadowed);
        SetLineWidth(face);
        DrawOtherObjects(t, distance, gridScale);
        DrawTagsAndGuide();
        glPopAttrib();
        mspCFishEyeCtrl->MakeFishEyeProcessLH(i);

        if (shadowed < 2) continue;
        // One contribution of every further light that throws a shadow.
        for (int j = 0; lights != nullptr && j < lights->LightNumber.mValue; ++j) {
            if (!lights->IsLightCastingShadow(j)) continue;
            mpCFBOShadowLight->Begin(true, false);
            glPushAttrib(GL_ALL_ATTRIB_BITS);
            SetLineWidth(face);
            DrawDataLitDiffuse(t, index, i, j);
            glPopAttrib();
            SetLineWidth(face);
            if (MoveItem_cls::GetSelection() != nullptr && ShowNavigator.mValue) DrawSelectedItem(0.0);
            mpCTagCtrl->CalcTagCoordinate();
            mpCTagCtrl->DrawTags(mpCStringsTag);
            FBO_cls::End();

            face->Begin(false, false);
            glMatrixMode(GL_PROJECTION);
            glPushMatrix();
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            glPushAttrib(GL_ALL_ATTRIB_BITS);
            glUseProgram(0);
            glDisable(GL_LIGHTING);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            // The picture is modulated by the current colour: white adds
            // the light's contribution as it is.
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            mpCFBOShadowLight->DrawOnScreen2DFit(size, size, 1, true);
            glPopAttrib();
            glMatrixMode(GL_PROJECTION);
            glPopMatrix();
            glMatrixMode(GL_MODELVIEW);
            glPopMatrix();
            FBO_cls::End();
        }
    }
}

void MainGLCanvas_cls::BeginShadowStencil(double t, int face, int snapshot, int lights,
                                          float* vector, float* angles) {
    const int shadowMode = mpCDrawOption != nullptr ? static_cast<int>(mpCDrawOption->mCShadow.mValue) : 0;
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glDepthMask(GL_FALSE);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    if (shadowMode == 1) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_BLEND);
    GDrawingStage = 1;
    PushDataBoxMatrix(t);
    if (ShowData.mValue) DrawDataCopyLoop(face, snapshot, lights, vector, angles, true);
}

void MainGLCanvas_cls::DrawDataMain(double t, double index, int face, int shadowLights) {
    (void)index;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const int snapshot = time != nullptr ? time->GetRemappedIndex(-1) : 0;
    LightSRCCtrl_cls* lights = GetPLinkLightSourceCtrl();
    const int lightCount = lights != nullptr ? lights->LightNumber.mValue : 0;
    float vector[4];
    float angles[2];
    GetPassLight(t, lights != nullptr ? lights->GetFirstShadowedLight() : 0, vector, angles);
    ZSort_cls::SetSceneCoordinateInfo(
        mspCFilterCtrlWorldLink != nullptr ? mspCFilterCtrlWorldLink->GetPCDataBox() : nullptr, t);
    SetFog(t);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);

    BeginDataBox(t);
    if (ShowData.mValue) DrawDataCopyLoop(face, snapshot, lightCount, vector, angles, false);
    LeaveDataBoxForObjects();
    DrawRealObjectCopyLoop(snapshot, t, lightCount);
    glPopMatrix();
    if (shadowLights < 1) return;

    // Whatever is drawn after the particles (grid, symbols, gizmos, tags,
    // guide) sees the stencil, depth, colour and light state it would see
    // without shadows.
    glPushAttrib(GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT |
                 GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT);
    // The shadow volumes of the first shadowed light mark the stencil...
    BeginShadowStencil(t, face, snapshot, lightCount, vector, angles);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0);
    glStencilFunc(GL_LESS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // The depth buffer keeps the first pass's depths: the redraw of the
    // same particles passes the depth test where they are nearest, and the
    // lit pixels keep hiding what lies behind them from the later items.
    GDrawingStage = 2;
    glPopMatrix();

    // ... and the region they mark is drawn again in the shadow's light.
    if (mspCFilterCtrlObjectLink != nullptr)
        mspCFilterCtrlObjectLink->GLDrawRealGrid(t, mCCamera, &mpCTagCtrl->mVCTag);
    if (lights != nullptr) lights->SetBasicLight(t, 1);
    glEnable(GL_LIGHTING);
    BeginDataBox(t);
    DrawRealObjectCopyLoop(snapshot, t, lightCount);
    if (ShowData.mValue) DrawDataCopyLoop(face, snapshot, lightCount, vector, angles, false);
    GDrawingStage = 0;
    glPopMatrix();
    glPopAttrib();
}

void MainGLCanvas_cls::DrawDataLitDiffuse(double t, double index, int face, int light) {
    (void)index;
    if (!ShowData.mValue) return;
    const AdditiveLightPass additive;
    const auto setFog = [this, t] {
        SetFog(t);
        AdditiveLightPass::FogTowardsBlack();
    };
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const int snapshot = time != nullptr ? time->GetRemappedIndex(-1) : 0;
    LightSRCCtrl_cls* lights = GetPLinkLightSourceCtrl();
    float vector[4];
    float angles[2];
    GetPassLight(t, light, vector, angles);
    if (lights != nullptr) lights->GLSetSingleDiffuse(light, t);

    glDisable(GL_LIGHTING);
    if (mspCFilterCtrlObjectLink != nullptr)
        mspCFilterCtrlObjectLink->GLDrawRealGrid(t, mCCamera, &mpCTagCtrl->mVCTag);
    glEnable(GL_LIGHTING);
    BeginDataBox(t);
    setFog();
    DrawDataCopyLoop(face, snapshot, 1, vector, angles, false);
    LeaveDataBoxForObjects();
    DrawRealObjectCopyLoop(snapshot, t, 1);
    glPopMatrix();
    setFog();

    glColor4f(1.0f, 0.5f, 0.5f, 0.2f);
    BeginShadowStencil(t, face, snapshot, 0, vector, angles);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0);
    glStencilFunc(GL_LESS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDepthMask(GL_FALSE);

    PDataSequence_cls* sequence =
        mpCFrameMain != nullptr ? mpCFrameMain->GetPCActiveFileSequence() : nullptr;
    const GLAttribute_cls* first = sequence != nullptr ? sequence->mApCGLAttribute[0] : nullptr;
    if (first != nullptr && first->mCShaderType.mValue != 0) {
        // The light adds nothing over the shadowed pixels.
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glUseProgram(0);
        glDisable(GL_LIGHTING);
        glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
        glRectf(0.0f, 0.0f, 1.0f, 1.0f);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();  // the stencil pass's
        GDrawingStage = 0;
        return;
    }
    if (lights != nullptr) lights->GLDisableAllLight();
    GDrawingStage = 2;
    setFog();
    glPopMatrix();  // the stencil pass's
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    if (mspCFilterCtrlObjectLink != nullptr)
        mspCFilterCtrlObjectLink->GLDrawRealGrid(t, mCCamera, &mpCTagCtrl->mVCTag);
    PushDataBoxMatrix(t);
    DrawDataCopyLoop(face, snapshot, 0, vector, angles, false);
    DrawRealObjectCopyLoop(snapshot, t, 0);
    glPopMatrix();
    GDrawingStage = 0;
}

void MainGLCanvas_cls::DrawDataCopyLoop(int face, int snapshot, int lights, float* lightVector,
                                        float* lightAngles, bool shadowPass) {
    (void)face;
    PDataSequence_cls* sequence =
        mpCFrameMain != nullptr ? mpCFrameMain->GetPCActiveFileSequence() : nullptr;
    if (sequence == nullptr) return;
    double t0 = 0.0;
    double dt = 0.0;
    GetTimeInfo(t0, dt);
    const bool viewSort = !(IsFishEye() || IsCylinder());
    auto drawParticles = [&] {
        sequence->GLDrawData(face, snapshot, dt, lights, lightVector, lightAngles[0], lightAngles[1],
                             shadowPass, static_cast<int>(mCanvasIndex), viewSort ? 1 : 0);
    };
    FilterCopy_cls* copy = CopyOf(mspCFilterCtrlWorldLink);
    if (copy == nullptr) {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        drawParticles();
        glPopAttrib();
        // The enabled Stick filters of the object list draw their sticks with
        // the particles (boundary mask 0: no periodic copy).
        DrawSticks(0, snapshot);
        return;
    }
    // The periodic copies from the farthest to the nearest along the view.
    double eye[3];
    double view[3];
    GetDataCamera(GLDrawData_cls::msCurrentDoubleIndex, eye, view);
    copy->ZSortBegin(eye, view, t0);
    glMatrixMode(GL_MODELVIEW);
    for (int k = 0; k < copy->GetNumber(); ++k) {
        glPushMatrix();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        copy->GLTranslate(k, t0 + dt);
        drawParticles();
        glPopAttrib();
        glPopMatrix();
    }
    // The enabled Stick filters of the object list draw their sticks per
    // copy, with the copy's boundary mask.
    for (int k = 0; k < copy->GetNumber(); ++k) {
        glPushMatrix();
        copy->GLTranslate(k, t0);
        DrawSticks(copy->GetBitBoundary(copy->GetLatticeIndex(k)), snapshot);
        glPopMatrix();
    }
    copy->ZSortEnd();
}

void MainGLCanvas_cls::DrawSticks(int boundaryMask, int snapshot) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_DEPTH_TEST);
    FilterStick_cls::GLDrawSticksOfList(mspCFilterCtrlObjectLink, GLDrawData_cls::mspCSnapShot,
                                        mspCPeriodicLink, boundaryMask, snapshot, mCCamera);
    glPopAttrib();
}

void MainGLCanvas_cls::DrawRealObjectCopyLoop(int snapshot, double t, int lights) {
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    FilterCtrl_cls* objects = mspCFilterCtrlObjectLink;
    if (objects == nullptr) return;
    // The bodies once per copy, then once more untranslated with the
    // labels (text filters show once, not per copy).
    if (FilterCopy_cls* copy = CopyOf(mspCFilterCtrlWorldLink)) {
        double t0 = 0.0;
        double dt = 0.0;
        GetTimeInfo(t0, dt);
        double eye[3];
        double view[3];
        GetDataCamera(t, eye, view);
        copy->ZSortBegin(eye, view, t0);
        glMatrixMode(GL_MODELVIEW);
        for (int k = 0; k < copy->GetNumber(); ++k) {
            glPushMatrix();
            copy->GLTranslate(k, t0);
            objects->GLDrawRealObject(snapshot, t, lights, true, mCCamera);
            glPopMatrix();
        }
        objects->GLDrawRealObject(snapshot, t, lights, false, mCCamera);
        copy->ZSortEnd();
        return;
    }
    objects->GLDrawRealObject(snapshot, t, lights, true, mCCamera);
    objects->GLDrawRealObject(snapshot, t, lights, false, mCCamera);
}

void MainGLCanvas_cls::DrawOtherObjects(double t, double distance, double gridScale) {
    glPointSize(6.0f);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glUseProgram(0);
    DrawGrid(t, gridScale);
    DrawCameraPath(t, distance, false);
    DrawLightSource(t, distance, false);
    DrawFilters(t, distance, false);
    if (mspCFilterCtrlObjectLink != nullptr)
        mspCFilterCtrlObjectLink->GLDrawRealGrid(t, mCCamera, &mpCTagCtrl->mVCTag);

    if (mbHitTestSelect || mbHitTestMoveItem) {
        // The pointer of the press that asked for the pick.
        const float a = mWidth > 0 && mpCMouseCtrl != nullptr
                            ? static_cast<float>(mpCMouseCtrl->mPosX) / mWidth : 0.5f;
        const float b = mHeight > 0 && mpCMouseCtrl != nullptr
                            ? static_cast<float>(mpCMouseCtrl->mPosY) / mHeight : 0.5f;
        const float aspect = mHeight > 0 ? static_cast<float>(mWidth) / mHeight : 1.0f;
        // A pass whose hits overflow the selection buffer is drawn again
        // with a larger one.
        do {
            msCHittest.StartHitTest(a, b, aspect, this, &mCCamera, true);
            glInitNames();
            glDisable(GL_DEPTH_TEST);
            if (mbHitTestSelect) {
                DrawLightSource(t, distance, true);
                DrawCameraPath(t, distance, true);
                DrawFilters(t, distance, true);
            }
            if (mbHitTestMoveItem && MoveItem_cls::GetSelection() != nullptr && ShowNavigator.mValue)
                DrawSelectedItem(0.0);
        } while (!msCHittest.EndHitTest());
        Main_cls* main = MainOf(mpCFrameMain);
        if (mbHitTestSelect && main != nullptr) {
            const int hit = msCHittest.GetFirstObject();
            if (hit >= kFirstFilterPickName) {
                main->SelectFilterByHittest(hit, true);
            } else if (hit >= 0) {
                main->SelectObject(hit, 0);
                main->SelectFilter(nullptr, false);
                mbRefreshAfterPick = true;
            }
        }
        if (mbHitTestMoveItem) {
            const int sub = msCHittest.GetFirstObjectSub();
            if (sub != -1) Navigators_cls::SetDragMode(sub);
        }
        mbHitTestSelect = false;
        mbHitTestMoveItem = false;
    }

    glDisable(GL_DEPTH_TEST);
    DrawAnchor(distance);
}

void MainGLCanvas_cls::DrawGrid(double, double gridScale) {
    if (!ShowGrid.mValue) return;
    glColor4f(0.3f, 0.3f, 0.3f, 1.0f);
    Grid_cls::DrawGridFlat(gridScale, 3);
}

void MainGLCanvas_cls::DrawCameraPath(double t, double distance, bool pick) {
    CameraPath_cls* path = GetPLinkedCameraPath();
    if (path == nullptr) return;
    // A view that looks through the path camera does not draw it.
    if (mpCLinkedCameraPath != nullptr && mCCameraPath == mpCLinkedCameraPath->mCPosDir) return;
    if (!ShowItems.mValue) return;
    glPushName(static_cast<GLuint>(path->mPickName));
    path->GLDraw(pick);
    if (mspCStereogramLink != nullptr) mspCStereogramLink->DrawFocus(path->mCPosDir, t, distance);
    glPopName();
    // A hidden anchor is neither drawn nor picked.
    AnchorPath_cls* anchor = GetPLinkedAnchorPath();
    if (anchor != nullptr && anchor->mCVisible.mValue) {
        glPushName(static_cast<GLuint>(anchor->mPickName));
        anchor->GLDraw(pick);
        glPopName();
    }
}

void MainGLCanvas_cls::DrawLightSource(double, double, bool pick) {
    if (!ShowItems.mValue) return;
    if (LightSRCCtrl_cls* lights = GetPLinkLightSourceCtrl()) lights->GLDraw(pick);
}

void MainGLCanvas_cls::DrawFilters(double t, double distance, bool pick) {
    if (!ShowItems.mValue) return;
    for (FilterCtrl_cls* list : {mspCFilterCtrlBooleanLink, mspCFilterCtrlObjectLink,
                                 mspCFilterCtrlWorldLink})
        if (list != nullptr) list->GLDraw(t, distance, pick);
}

void MainGLCanvas_cls::DrawAnchor(double distance) {
    if (!ShowItems.mValue || Camera_cls::mDListCrosshair <= 0) return;
    glColor4f(0.2f, 1.0f, 1.0f, 1.0f);
    glPushMatrix();
    glTranslated(mCCamera.mAAncPos[0], mCCamera.mAAncPos[1], mCCamera.mAAncPos[2]);
    const double scale = 0.02 * distance;
    glScaled(scale, scale, scale);
    glCallList(static_cast<GLuint>(Camera_cls::mDListCrosshair));
    glPopMatrix();
}

void MainGLCanvas_cls::DrawSelectedItem(double) {
    SetLineWidth(nullptr);
    glDisable(GL_DEPTH_TEST);
    const Preference_cls* preference = mpCFrameMain != nullptr ? mpCFrameMain->mpCPreference : nullptr;
    // The face size in both off-screen modes: the 8-bit one draws into the
    // same faces as the 16-bit one.
    const bool offScreen = preference != nullptr && preference->mCUseFBO.mValue != 0 &&
                           mspCFishEyeCtrl != nullptr;
    const int w2 = offScreen ? mspCFishEyeCtrl->mSize : mWidth;
    const int h2 = offScreen ? mspCFishEyeCtrl->mSize : mHeight;
    if (mpCMoveItem != nullptr)
        mpCMoveItem->DrawMouseGuide(Navigators_cls::msManipulatorMode, Navigators_cls::msDragMode,
                                    mWidth, mHeight, w2, h2);
    glEnable(GL_DEPTH_TEST);
}
