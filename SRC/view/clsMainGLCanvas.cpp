// clsMainGLCanvas.cpp -- one OpenGL view of the scene.
#include "view/clsMainGLCanvas.h"

#include <GL/gl.h>

#include <cstdio>

#include <wx/dcclient.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "data/clsDataExporter.h"
#include "render/clsImgSequence.h"
#include "scene/clsPovRayCtrl.h"
#include "view/clsGLCanvasCtrl.h"
#include "view/clsGLInfo.h"
#include "view/clsNavigators.h"
#include "view/clsSphere.h"

std::atomic<bool> GbGLLockDrawing{false};
std::atomic<bool> GbGLLockForLoadingData{false};
std::atomic<bool> GbGLLockForInterplateData{false};
std::atomic<bool> GbGLLockProjectLoading{false};
std::atomic<bool> GbGLLockModalDialog{false};
std::atomic<bool> GbGLLockPlayWait{false};
MainGLCanvas_cls* GpCurrentGLPanel = nullptr;

ConfItemList_cls MainGLCanvas_cls::msCConfListStatic;
ConfItemUINT_cls MainGLCanvas_cls::msCFBOSizeIndex;
ConfItemFLOAT_cls MainGLCanvas_cls::msCLineWidth;
const int MainGLCanvas_cls::msAFBOSize[MainGLCanvas_cls::FBO_SIZE_COUNT] = {
    256, 512, 1024, 2048, 4096, 8192, 16384};
ImgSequence_cls* MainGLCanvas_cls::mspCImgSeqLinked = nullptr;
StereoGram_cls* MainGLCanvas_cls::mspCStereogramLink = nullptr;
PeriodicBoundary_cls* MainGLCanvas_cls::mspCPeriodicLink = nullptr;
FilterCtrl_cls* MainGLCanvas_cls::mspCFilterCtrlWorldLink = nullptr;
FilterCtrl_cls* MainGLCanvas_cls::mspCFilterCtrlObjectLink = nullptr;
FilterCtrl_cls* MainGLCanvas_cls::mspCFilterCtrlBooleanLink = nullptr;

MainGLCanvas_cls::MainGLCanvas_cls(GLCanvasCtrl_cls* parent, FrameMain_cls* frame,
                                   const wxGLAttributes& attributes, long style,
                                   const wxString& name, unsigned index, int displayMode)
    : wxGLCanvas(parent, attributes, wxID_ANY, wxDefaultPosition,
                 wxDefaultSize, style, name),
      mpCGLCanvasCtrl(parent),
      mpCFrameMain(frame),
      mCanvasIndex(index) {
    ConstructorMain(parent, frame, index, displayMode, nullptr);
}

MainGLCanvas_cls::MainGLCanvas_cls(GLCanvasCtrl_cls* parent, FrameMain_cls* frame,
                                   const wxGLAttributes& attributes, long style,
                                   const wxString& name, const wxGLContext* shared,
                                   unsigned index, int displayMode)
    : wxGLCanvas(parent, attributes, wxID_ANY, wxDefaultPosition,
                 wxDefaultSize, style | wxFULL_REPAINT_ON_RESIZE, name),
      mpCGLCanvasCtrl(parent),
      mpCFrameMain(frame),
      mCanvasIndex(index) {
    ConstructorMain(parent, frame, index, displayMode, shared);
}

void MainGLCanvas_cls::ConstructorMain(GLCanvasCtrl_cls* parent, FrameMain_cls* frame,
                                       unsigned index, int displayMode,
                                       const wxGLContext* shared) {
    mpCGLCanvasCtrl = parent;
    mpCFrameMain = frame;
    mpCNavigators = new Navigators_cls(this);
    SetBackgroundColour(*wxBLACK);
    mCanvasIndex = index;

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

    DisplayMode.mValue = displayMode;
    ApplyGeometryOfMode(displayMode);
    mbLinkedToCameraPath = false;

    mpCGLContext = new wxGLContext(this, shared);

    Bind(wxEVT_PAINT, &MainGLCanvas_cls::OnPaint, this);
    Bind(wxEVT_KEY_DOWN, &MainGLCanvas_cls::OnKeyDown, this);
    Bind(wxEVT_LEFT_DOWN, &MainGLCanvas_cls::OnMouseDown, this);
    Bind(wxEVT_MIDDLE_DOWN, &MainGLCanvas_cls::OnMouseDown, this);
    Bind(wxEVT_RIGHT_DOWN, &MainGLCanvas_cls::OnMouseDown, this);
    Refresh(false);
}

MainGLCanvas_cls::~MainGLCanvas_cls() {
    // The main window (and with it the active-view pointer) may already be
    // gone while its children are destroyed: only our own globals are reset.
    if (GpCurrentGLPanel == this) GpCurrentGLPanel = nullptr;
    delete mpCNavigators;
    mpCNavigators = nullptr;
    delete mpCGLContext;
    mpCGLContext = nullptr;
}

// --- Settings ------------------------------------------------------------

bool MainGLCanvas_cls::ReadStrLine(const wxString& line) { return mCConfList.ReadStrLineAll(line); }

wxString MainGLCanvas_cls::Serialize() const { return mCConfList.SerializeAll(); }

bool MainGLCanvas_cls::ReadStrLineStaticMember(std::wistream& stream, const wxString& line) {
    (void)stream;  // the colour-curve blocks that read on from it come later
    return msCConfListStatic.ReadStrLineAll(line);
}

wxString MainGLCanvas_cls::SerializeStaticMember() { return msCConfListStatic.SerializeAll(); }

void MainGLCanvas_cls::InitializeStaticMembers(Overlay_cls* overlay) {
    (void)overlay;
    msCConfListStatic.Clear();
    msCConfListStatic.Add(&msCFBOSizeIndex, "FBOBufferSize=", "3");
    msCConfListStatic.Add(&msCLineWidth, "LineWidth=", "5");
    if (GpCSphere == nullptr) GpCSphere = new Sphere_cls();
}

void MainGLCanvas_cls::DestructStaticMembers() {
    // The shared settings stay.
    delete GpCSphere;
    GpCSphere = nullptr;
}

int MainGLCanvas_cls::GetFBOTableSize() {
    uint32_t index = msCFBOSizeIndex.mValue;
    if (index >= static_cast<uint32_t>(FBO_SIZE_COUNT)) index = FBO_SIZE_COUNT - 1;
    return msAFBOSize[index];
}

// --- Display mode and projection -----------------------------------------

void MainGLCanvas_cls::ApplyGeometryOfMode(int mode) {
    const int geometry = GLGeometry.mValue;
    if (geometry != GEOMETRY_PERSPECTIVE && geometry != GEOMETRY_ORTHOGRAPHIC) return;
    const bool axis = mode >= MODE_AXIS_FIRST && mode <= MODE_AXIS_LAST;
    GLGeometry.mValue = axis ? GEOMETRY_ORTHOGRAPHIC : GEOMETRY_PERSPECTIVE;
}

void MainGLCanvas_cls::SetDisplayMode(int mode, bool flag) {
    (void)flag;
    DisplayMode.mValue = mode;
    ApplyGeometryOfMode(mode);
    mbLinkedToCameraPath = false;
    Refresh(false);
}

void MainGLCanvas_cls::TogglePerspective() {
    GLGeometry.mValue =
        (GLGeometry.mValue == GEOMETRY_PERSPECTIVE) ? GEOMETRY_ORTHOGRAPHIC : GEOMETRY_PERSPECTIVE;
    Refresh(false);
}

void MainGLCanvas_cls::LinkageConnect() {
    DisplayMode.mValue = MODE_CAMERA_PATH;
    ApplyGeometryOfMode(MODE_CAMERA_PATH);
    mbLinkedToCameraPath = true;
    Refresh(false);
}

// --- Painting and the idle loop ------------------------------------------

TimeCtrl_cls* MainGLCanvas_cls::GetPCTimeCtrl() const {
    return mpCFrameMain != nullptr ? mpCFrameMain->GetPCTimeCtrl() : nullptr;
}

bool MainGLCanvas_cls::CheckGLRefresh(int frame, int step) {
    if (!IsShownOnScreen()) return true;
    if (mDrawnFrameIndex == frame && mDrawnInterpStep == step) return true;
    Refresh(false);
    return false;
}

bool MainGLCanvas_cls::IsDrawingConditionSatisfied() const {
    if (!IsShownOnScreen() || GbGLLockDrawing) return false;
    if (GbGLLockForLoadingData) {
        std::printf("LockLoading\n");
        std::fflush(stdout);
        return false;
    }
    return !(GbGLLockForInterplateData || GbGLLockProjectLoading || GbGLLockModalDialog);
}

bool MainGLCanvas_cls::InitializeGLIfNot() {
    if (mbGLInitialized) return false;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearStencil(0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (mpCFrameMain != nullptr && mpCFrameMain->mpCGLInfo != nullptr)
        mpCFrameMain->mpCGLInfo->Initialize();
    mbGLInitialized = true;
    return true;
}

void MainGLCanvas_cls::UpdateDrawInfo(int, int) {
    mCDrawInfoPrev = mCDrawInfo;
    mCDrawInfo.mbForceNewDraw = false;
    mCDrawInfo.mCCamera = mCCamera;
}

bool MainGLCanvas_cls::SetThisToBeActiveGL() {
    if (mpCFrameMain == nullptr) return false;
    MainGLCanvas_cls* previous = mpCFrameMain->mpCActiveGLCanvas;
    if (previous == this) return false;
    if (previous != nullptr) previous->Refresh(false);
    mpCFrameMain->mpCActiveGLCanvas = this;
    return true;
}

bool MainGLCanvas_cls::GLDrawMain() {
    TimeCtrl_cls* time = GetPCTimeCtrl();
    mFrameIndex = time != nullptr ? time->mFrame : 0;
    mInterpStep = time != nullptr ? time->mInterpStep : 0;
    const double t = time != nullptr ? time->GetDoubleIndex(-1, 0) : 0.0;

    if (mpCGLContext == nullptr || !mpCGLContext->IsOK() || !SetCurrent(*mpCGLContext))
        return false;
    InitializeGLIfNot();
    glViewport(0, 0, mWidth, mHeight);
    glClearColor(mCBackground.Red() / 255.0f, mCBackground.Green() / 255.0f,
                 mCBackground.Blue() / 255.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    mDrawnTime = t;
    mDrawnFrameIndex = mFrameIndex;
    mDrawnInterpStep = mInterpStep;
    UpdateDrawInfo(0, 0);
    return true;
}

void MainGLCanvas_cls::OnPaint(wxPaintEvent& event) {
    // GTK wants a paint context in every paint handler, drawn or not.
    wxPaintDC dc(this);
    if (!IsDrawingConditionSatisfied()) return;

    GbGLLockDrawing = true;
    const wxSize size = GetClientSize();
    mWidth = size.x;
    mHeight = size.y;
    if (GLDrawMain()) {
        ++mPaintCount;
        if (!mbExportData) SwapBuffers();
    }
    GbGLLockDrawing = false;
    GbGLLockPlayWait = false;
    event.Skip();
}

void MainGLCanvas_cls::OnKeyDown(wxKeyEvent& event) {
    // Keys go to the main window's shortcut handling: the top-level window,
    // or for the Extra window's view that window's parent.
    wxWindow* target = wxGetTopLevelParent(this);
    if (target != nullptr && mCanvasIndex == EXTRA_VIEW_INDEX) target = target->GetParent();
    if (target == nullptr) return;
    event.SetId(target->GetId());
    wxQueueEvent(target->GetEventHandler(), event.Clone());
}

void MainGLCanvas_cls::OnMouseDown(wxMouseEvent& event) {
    GpCurrentGLPanel = this;
    SetThisToBeActiveGL();
    SetFocus();
    event.Skip();
}

// --- Camera keys ---------------------------------------------------------

void MainGLCanvas_cls::SetKeyPos() { ++mNumSetKeyPos; }
void MainGLCanvas_cls::SetKeyPosRot() { ++mNumSetKeyPosRot; }
void MainGLCanvas_cls::SetKeyAnc() { ++mNumSetKeyAnc; }

// --- Per-paint processes -------------------------------------------------

void MainGLCanvas_cls::StartSaveImgSeqProcess(ImgSequence_cls* sequence) {
    mspCImgSeqLinked = sequence;
    mbSaveImage = true;
    mbSaveImageSequence = true;
}

void MainGLCanvas_cls::StopSaveImgSeqProcess() {
    mbSaveImage = false;
    mbSaveImageSequence = false;
    if (mspCImgSeqLinked != nullptr) mspCImgSeqLinked->OutputFinish();
}

void MainGLCanvas_cls::StartExportDataProcess(DataExporter_cls* exporter) {
    mpCDataExporter = exporter;
    mbExportData = true;
}

void MainGLCanvas_cls::StopExportDataProcess() {
    mbExportData = false;
    if (mpCDataExporter != nullptr) mpCDataExporter->ExportFinish();
}

void MainGLCanvas_cls::StartExportPovStringProcess() { mbExportPovString = true; }

void MainGLCanvas_cls::StopExportPovStringProcess() {
    mbExportPovString = false;
    if (mpCFrameMain != nullptr) {
        if (PovRayCtrl_cls* pov = mpCFrameMain->GetPCPovRayCtrl()) pov->AbortExportPovAnim();
    }
}
