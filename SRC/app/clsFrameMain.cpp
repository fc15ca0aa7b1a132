#include "app/clsFrameMain.h"
#include "data/clsHDF5CheckerGUI.h"

#include <algorithm>
#include <cstdio>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsPlayCtrlGUI.h"
#include "anim/clsTimeCtrl.h"
#include "app/clsBtmHalfPanel.h"
#include "app/clsCommandIds.h"
#include "app/clsGLExtraFrame.h"
#include "app/clsHelpLauncher.h"
#include "app/clsMain.h"
#include "app/clsPreference.h"
#include "app/clsShortcut.h"
#include "app/clsTopHalfPanel.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsThreadFileReader.h"
#include "scene/clsPovRayCtrl.h"
#include "gui/clsFileDialogEX.h"
#include "gui/clsFontProvider.h"
#include "render/clsGLDrawData.h"
#include "render/clsShadowVolume.h"
#include "scene/clsCameraPathGUI.h"
#include "view/clsGLCanvasCtrl.h"
#include "view/clsGLInfo.h"
#include "view/clsMainGLCanvas.h"

std::atomic<FrameMain_cls*> GpCMainFrameCLS{nullptr};
std::atomic<bool> GbQuitApplication{false};
std::atomic<bool> GbAbort{false};
std::atomic<int> GShortcutModifier{0};
std::atomic<int> GShortcutKeycode{0};

FrameMain_cls* FrameMain_cls::mspCThis = nullptr;

// The program's command bus: every menu entry, shortcut and refresh request
// reaches the window as a menu command with one of these ids. The handlers
// are in clsFrameMainCommands.cpp.
wxBEGIN_EVENT_TABLE(FrameMain_cls, wxFrame)
    EVT_CLOSE(FrameMain_cls::OnClose)
    EVT_KEY_DOWN(FrameMain_cls::OnKeyDown)
    EVT_CHAR_HOOK(FrameMain_cls::OnCharHook)
    EVT_MENU_OPEN(FrameMain_cls::OnMenuOpenClose)
    EVT_MENU_CLOSE(FrameMain_cls::OnMenuOpenClose)
    EVT_IDLE(FrameMain_cls::OnIdle)
    EVT_TIMER(0, FrameMain_cls::OnTimer)
    // File, project and data.
    EVT_MENU(ID_QUIT, FrameMain_cls::OnQuit)
    EVT_MENU(ID_OPEN_PROJECT, FrameMain_cls::OnMenuOpenProject)
    EVT_MENU(ID_SAVE_PROJECT, FrameMain_cls::OnMenuSaveProject)
    EVT_MENU(ID_SAVE_PROJECT_AS, FrameMain_cls::OnMenuSaveProjectAs)
    EVT_MENU(ID_LOAD_DATA, FrameMain_cls::OnMenuLoadData)
    EVT_MENU(ID_EXPORT_DATA, FrameMain_cls::OnMenuExportData)
    EVT_MENU(ID_EXPORT_PATH_CLIPBOARD, FrameMain_cls::OnMenuExportPathPov)
    EVT_MENU(ID_SAVE_SNAPSHOT, FrameMain_cls::OnMenuSaveImageSnap)
    EVT_MENU(ID_SAVE_IMGSEQ, FrameMain_cls::OnMenuSaveImageSeq)
    EVT_MENU(ID_CLOSE_DATA, FrameMain_cls::OnMenuCloseData)
    EVT_MENU(ID_SAVE_IMGSEQ_BEGIN, FrameMain_cls::OnMenuSaveImgSeqBegin)
    EVT_MENU(ID_EXPORT_DATA_BEGIN, FrameMain_cls::OnMenuExportDataBegin)
    // Edit, time and selection.
    EVT_MENU(ID_UNDO, FrameMain_cls::OnMenuUndo)
    EVT_MENU(ID_REDO, FrameMain_cls::OnMenuRedo)
    EVT_MENU(ID_MOVE_FRAME, FrameMain_cls::OnMenuGo)
    EVT_MENU(ID_TIME_REMAP, FrameMain_cls::OnMenuTimeRemap)
    EVT_MENU(ID_SCENE_CONFIG, FrameMain_cls::OnMenuScene)
    EVT_MENU(ID_PREFERENCE, FrameMain_cls::OnMenuPreference)
    EVT_MENU(ID_REMOVE_CACHE_SNAP, FrameMain_cls::OnMenuRemoveCacheSnap)
    EVT_MENU(ID_REMOVE_CACHE_ALL, FrameMain_cls::OnMenuRemoveCacheAll)
    EVT_MENU(ID_SHORTCUT, FrameMain_cls::OnMenuShortcut)
    EVT_MENU(ID_DESELECT, FrameMain_cls::OnMenuDeselect)
    EVT_MENU(ID_SET_KEY_POS, FrameMain_cls::OnMenuSetKeyPos)
    EVT_MENU(ID_SET_KEY_POS_ROT, FrameMain_cls::OnMenuSetKeyPosRot)
    EVT_MENU(ID_SET_KEY_ANC, FrameMain_cls::OnMenuSetKeyAnc)
    EVT_MENU(ID_PLAY_STOP, FrameMain_cls::OnMenuPlayStop)
    // Refreshes.
    EVT_MENU(ID_REFRESH_GL, FrameMain_cls::OnMenuRefreshGL)
    EVT_MENU(ID_REFRESH_TL, FrameMain_cls::OnMenuRefreshTL)
    EVT_MENU(ID_REFRESH_SB, FrameMain_cls::OnMenuRefreshSB)
    EVT_MENU(ID_REFRESH_ATTRIB, FrameMain_cls::OnMenuRefreshAttrib)
    EVT_MENU(ID_REFRESH_IMGSEQ, FrameMain_cls::OnMenuRefreshIMGSEQ)
    EVT_MENU(ID_REFRESH_CAMCONF, FrameMain_cls::OnMenuRefreshCamConf)
    EVT_MENU(ID_REFRESH_COLOR, FrameMain_cls::OnMenuRefreshColor)
    EVT_MENU(ID_REFRESH_EXPORTER, FrameMain_cls::OnMenuRefreshExporter)
    EVT_MENU(ID_REFRESH_DRAWOPTIONS, FrameMain_cls::OnMenuRefreshDrawOptions)
    EVT_MENU(ID_REFRESH_LIGHT, FrameMain_cls::OnMenuRefreshLight)
    EVT_MENU(ID_REFRESH_EXPOSURE, FrameMain_cls::OnMenuRefreshExposure)
    EVT_MENU(ID_REFRESH_STEREO, FrameMain_cls::OnMenuRefreshStereo)
    EVT_MENU(ID_REFRESH_TEXTURE, FrameMain_cls::OnMenuRefreshTexture)
    EVT_MENU(ID_RESIZED_TL, FrameMain_cls::OnMenuResizedTL)
    EVT_MENU(ID_SYNC_GLCTRL, FrameMain_cls::OnMenuSyncGLCtrl)
    EVT_MENU(ID_FILTER_REFRESH, FrameMain_cls::OnMenuFilterRefresh)
    EVT_MENU(ID_FILTER_RESIZE, FrameMain_cls::OnMenuFilterResize)
    // Views and windows.
    EVT_MENU(ID_LAYOUT_1, FrameMain_cls::OnMenuViewPanelType)
    EVT_MENU(ID_LAYOUT_2V, FrameMain_cls::OnMenuViewPanelType)
    EVT_MENU(ID_LAYOUT_2H, FrameMain_cls::OnMenuViewPanelType)
    EVT_MENU(ID_LAYOUT_4A, FrameMain_cls::OnMenuViewPanelType)
    EVT_MENU(ID_LAYOUT_4B, FrameMain_cls::OnMenuViewPanelType)
    EVT_MENU(ID_EXTRA_VIEW, FrameMain_cls::OnMenuViewExtra)
    EVT_MENU(ID_FULL_SCREEN, FrameMain_cls::OnMenuFullScreen)
    EVT_MENU(ID_FULL_SCREEN_OFF, FrameMain_cls::OnMenuEscape)
    EVT_MENU(ID_OPEN_CAMERA_PATH, FrameMain_cls::OnMenuCameraPath)
    EVT_MENU(ID_OPEN_LIGHT, FrameMain_cls::OnMenuLighgtSRC)
    EVT_MENU(ID_OPEN_COLOR_CURVE, FrameMain_cls::OnMenuColorCurve)
    EVT_MENU(ID_OPEN_TEXTURE, FrameMain_cls::OnMenuTexProperty)
    EVT_MENU(ID_OPEN_POVRAY, FrameMain_cls::OnMenuPovRay)
    EVT_MENU(ID_OPEN_STEREO, FrameMain_cls::OnMenuStereogram)
    EVT_MENU(ID_OPEN_PERIODIC_BOUNDARY, FrameMain_cls::OnMenuPeriodicBoundary)
    // Filters.
    EVT_MENU(ID_FILTER_POPUP, FrameMain_cls::OnMenuFilterPopup)
    EVT_MENU(ID_FILTER_MANIPULATE, FrameMain_cls::OnMenuFilterManipulate)
    EVT_MENU_RANGE(ID_FILTER_ADD_BOOLEAN, ID_FILTER_ADD_BG, FrameMain_cls::OnMenuFilterAdd)
    EVT_MENU(ID_FILTER_DELETE, FrameMain_cls::OnMenuFilterDelete)
    EVT_MENU(ID_FILTER_UP, FrameMain_cls::OnMenuFilterUp)
    EVT_MENU(ID_FILTER_DOWN, FrameMain_cls::OnMenuFilterDown)
    // POV-Ray.
    EVT_MENU(ID_POV_EXPORT_SNAP, FrameMain_cls::OnMenuPovExportSnap)
    EVT_MENU(ID_POV_RENDER_SNAP, FrameMain_cls::OnMenuPovRenderSnap)
    EVT_MENU(ID_POV_EXPORT_ANIM, FrameMain_cls::OnMenuPovExportAnim)
    EVT_MENU(ID_POV_RENDER_ANIM, FrameMain_cls::OnMenuPovRenderAnim)
    // Help and debugging.
    EVT_MENU(ID_ABOUT, FrameMain_cls::OnAbout)
    EVT_MENU(ID_HELP, FrameMain_cls::OnHelp)
    EVT_MENU(ID_UNLOCK_DEBUG, FrameMain_cls::OnMenuUnlock)
    EVT_MENU(ID_SPECIAL_DEBUG, FrameMain_cls::OnMenuSpecial)
    EVT_MENU(ID_ABOUT_GL, FrameMain_cls::OnAboutGL)
    EVT_MENU(ID_ABOUT_NETWORK, FrameMain_cls::OnAboutNetwork)
wxEND_EVENT_TABLE()

namespace {
constexpr int kStatusFieldCount = 4;
constexpr size_t kStatusFileNameMax = 50;
}  // namespace

FrameMain_cls::FrameMain_cls(const wxString& title, Main_cls* main, int x, int y, int width,
                             int height)
    : wxFrame(nullptr, wxID_ANY, title, wxPoint(x, y), wxSize(width, height),
              wxDEFAULT_FRAME_STYLE),
      mpCMain(main),
      mTimer(this, 0) {
    mbPlayRestarted = false;
    mbProjectFileSet = false;
    mspCThis = this;
    GpCMainFrameCLS = this;

    if (wxFont* font = FontProvider_cls::GetFont(0)) SetFont(*font);

    mpCShortcut = new Shortcut_cls(this);
    mpCPreference = new Preference_cls(this, mpCShortcut, "wxART_PREFERENCE");
    mpCGLInfo = new GLInfo_cls();

    // The views need the quad-buffer choice before they exist: offer the
    // configuration file's lines to that one item now. A missing file keeps
    // the default.
    if (main != nullptr && !main->mStrExeDir.empty()) {
        const wxString path = main->mStrExeDir + "/Kestrune3Configure.txt";
        wxLogNull quiet;  // an unreadable file is passed over without a word
        wxFFile file;
        wxString text;
        if (wxFileExists(path) && file.Open(path, "rb") && file.ReadAll(&text, wxConvUTF8)) {
            for (const wxString& line : wxSplit(text, '\n', '\0'))
                mpCPreference->mCUseQuadBuffer.ReadStrLine(line);
        }
    }

    SetExtraStyle(wxWS_EX_PROCESS_IDLE);
    mTimer.Start(500, wxTIMER_CONTINUOUS);

    mCConfList.Add(&mCLastOpenedFileKVP, "LastOpenedFileKVP=", "None");
    mCConfList.Add(&mCLastOpenedFileIMG, "LastOpenedFileIMG=", "None");

    // The shared shadow settings get their defaults before the "Option" page
    // that shows them is built.
    ShadowVolume_cls::InitializeStaticMembers();

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    // Without a controller (tests of the window's own parts) there are no panes.
    if (main != nullptr) {
        mpCSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           wxSP_3DSASH, "splitter");
        mpCSplitter->SetSashGravity(0.0);
        mpCTopHalfPanel = new TopHalfPanel_cls(mpCSplitter, this);
        mpCBtmHalfPanel = new BtmHalfPanel_cls(mpCSplitter, this);
        mpCTopHalfPanel->SetBackgroundColour(wxColour("WHITE"));
        mpCBtmHalfPanel->SetBackgroundColour(wxColour("BLACK"));
        mpCSplitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, &FrameMain_cls::OnSash, this,
                          mpCSplitter->GetId());
        mpCSplitter->SplitHorizontally(mpCTopHalfPanel, mpCBtmHalfPanel, -30);
        sizer->Add(mpCSplitter, 1, wxEXPAND);
        mpCActiveGLCanvas = GetPCGLCanvas(0);
        TimeCtrl_cls* time = main->mpCTimeCtrl;
        time->InstantiateGUIB(this);
        sizer->Add(time->mpCPlayCtrlGUI, 0, wxEXPAND);
    }

    InitMenu();

    wxStatusBar* bar = CreateStatusBar(kStatusFieldCount, wxST_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE, 0);
    const int widths[kStatusFieldCount] = {-1, 180, 180, 240};
    bar->SetStatusWidths(kStatusFieldCount, widths);
    // A long HDF5 check keeps the window painted and says what it does.
    HDF5CheckerGUI_cls::Install();
    for (int i = 0; i < kStatusFieldCount; ++i)
        bar->PushStatusText("field_" + CNumber_cls::Printf("%d", i), i);

    SetSizer(sizer);
    // The frame hands its focus on to its first child that takes it, which
    // would be the Boolean filter pane, deaf to shortcut keys: the active
    // view takes it, and passes every key on to the shortcut table.
    if (mpCActiveGLCanvas != nullptr)
        mpCActiveGLCanvas->SetFocus();
    else
        SetFocus();
    Refresh(false);

    MainGLCanvas_cls::InitializeStaticMembers(main != nullptr ? main->mpCOverlay : nullptr);

    for (auto& percentage : GAThreadReaderPercentage) percentage = 100;

    GpCFileDialog = new wxFileDialogEX(this);
    GpCClrDialog = new wxColourDialogEX(this, wxColour("BLACK"), true);

    if (main != nullptr) {
        MainGLCanvas_cls* view0 = GetPCGLCanvas(0);
        GpCurrentGLPanel = view0;
        mpCGLExtraFrame = new GLExtraFrame_cls(this, view0->mpCGLContext);
    }
    mBtmPanelHeight = 150;
}

FrameMain_cls::~FrameMain_cls() {
    mTimer.Stop();
    delete mpCGLInfo;
    mpCGLInfo = nullptr;
    delete mpCPreference;
    mpCPreference = nullptr;
    delete mpCShortcut;
    mpCShortcut = nullptr;
    // Nothing may reach the shared dialogs once they are gone.
    delete GpCFileDialog;
    GpCFileDialog = nullptr;
    delete GpCClrDialog;
    GpCClrDialog = nullptr;
    // The bar's menus go with the window; the edit pop-up is ours.
    delete mpMenuFilterEdit;
    mpMenuFilterEdit = nullptr;
    MainGLCanvas_cls::DestructStaticMembers();
    // Nothing may post to a window that is gone.
    if (GpCMainFrameCLS == this) GpCMainFrameCLS = nullptr;
    if (mspCThis == this) mspCThis = nullptr;
}

// ---------------------------------------------------------------- title, status, splitter

void FrameMain_cls::UpdateTitle() {
    const wxString path = mCLastOpenedFileKVP.mStrItem;
    if (path.empty()) {
        SetTitle("Kestrune 3 v 0.85");
    } else if (mbProjectFileSet) {
        SetTitle("Kestrune3 - " + path);
    }
}

void FrameMain_cls::UpdateStatusText() {
    wxString drawing;
    switch (GDrawingStage.load()) {
        case 0: drawing = "Drawing "; break;
        case 1: drawing = "Shadow "; break;
        case 2: drawing = "Drawing LH"; break;
        default: break;
    }
    const int percentage = GDrawingPercentage;
    if (percentage == 100)
        drawing.clear();
    else
        drawing += CNumber_cls::Printf("%d", percentage) + "%";

    wxString reading;
    for (int slot = 0; slot < 4; ++slot) {
        const int p = GAThreadReaderPercentage[slot];
        if (p == 100) continue;
        reading += CNumber_cls::Printf("%d", GAThreadReaderIndex[slot].load()) + "-Load" +
                   CNumber_cls::Printf("%d", p) + "% ";
    }

    wxString file;
    PDataSequence_cls* sequence = GetPCActiveFileSequence();
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (sequence != nullptr && time != nullptr) file = sequence->GetFilename(time->GetRemappedIndex(-1));
    if (file.length() > kStatusFileNameMax) file = ".." + file.Right(kStatusFileNameMax);

    wxStatusBar* bar = GetStatusBar();
    if (bar == nullptr) return;
    bar->SetStatusText(file, 0);
    bar->SetStatusText(drawing, 2);
    bar->SetStatusText(reading, 3);
}

void FrameMain_cls::FitSplitterWindow(bool force) {
    if (mpCSplitter == nullptr) return;
    int needed = 0;
    if (mpCBtmHalfPanel != nullptr && mpCBtmHalfPanel->GetSizer() != nullptr)
        needed = mpCBtmHalfPanel->GetSizer()->GetMinSize().y;
    needed = std::min(needed, 120);
    const int height = mpCSplitter->GetClientSize().y;
    const int sash = mpCSplitter->GetSashPosition();
    mpCSplitter->SetMinimumPaneSize(80);
    if (force && !mpCSplitter->IsShownOnScreen()) {
        // Not laid out yet (the fit at the end of the start-up): the height
        // is not known, so the splitter is asked for a lower pane of that
        // height, which it sets once it has its size.
        mpCSplitter->SetSashPosition(-mBtmPanelHeight);
        return;
    }
    if (sash > height - needed || force) {
        mpCSplitter->SetSashPosition(height - mBtmPanelHeight);
        Refresh(true);
    }
}

// ---------------------------------------------------------------- settings

wxString FrameMain_cls::Serialize() {
    return mpCTopHalfPanel != nullptr ? mpCTopHalfPanel->Serialize() : wxString();
}

wxString FrameMain_cls::SerializeForConfigure() { return mCConfList.SerializeAll(); }

void FrameMain_cls::ReadStrLine(wxString line) {
    mCConfList.ReadStrLineAll(line);
    if (mpCTopHalfPanel != nullptr) mpCTopHalfPanel->ReadStrLine(line);
}

// ---------------------------------------------------------------- getters

TimeCtrl_cls* FrameMain_cls::GetPCTimeCtrl() const {
    return mpCMain != nullptr ? mpCMain->mpCTimeCtrl : nullptr;
}

PDataSeqCtrl_cls* FrameMain_cls::GetPCDataSeqCtrl() const {
    return mpCMain != nullptr ? mpCMain->mpCPDataSeqCtrl : nullptr;
}

PDataSequence_cls* FrameMain_cls::GetPCActiveFileSequence() const {
    PDataSeqCtrl_cls* data = GetPCDataSeqCtrl();
    return data != nullptr ? data->GetPCActiveFileSequence() : nullptr;
}

CameraPathCtrl_cls* FrameMain_cls::GetPCPathCtrl() const {
    return mpCMain != nullptr ? mpCMain->mpCCameraPathCtrl : nullptr;
}

PovRayCtrl_cls* FrameMain_cls::GetPCPovRayCtrl() const {
    return mpCMain != nullptr ? mpCMain->mpCPovRayCtrl : nullptr;
}

GLCanvasCtrl_cls* FrameMain_cls::GetPCGLCanvasCtrl(int index) const {
    if (index == 4) return mpCGLExtraFrame != nullptr ? mpCGLExtraFrame->mpCGLCanvasCtrl : nullptr;
    if (index < 0 || index > 3 || mpCTopHalfPanel == nullptr) return nullptr;
    return mpCTopHalfPanel->mpCGLCanvasCtrl[index];
}

MainGLCanvas_cls* FrameMain_cls::GetPCGLCanvas(int index) const {
    GLCanvasCtrl_cls* view = GetPCGLCanvasCtrl(index);
    return view != nullptr ? view->mpCGLCanvas : nullptr;
}

void FrameMain_cls::ReconnectCameraPathGUI() {
    CameraPathCtrl_cls* path = GetPCPathCtrl();
    if (path != nullptr && path->mpCDialog) path->mpCDialog->ReconnectView();
}

// ---------------------------------------------------------------- events

namespace {

int ModifierMask(const wxKeyEvent& event) {
    int mask = 0;
    if (event.AltDown()) mask |= Shortcut_cls::MOD_ALT;
    if (event.RawControlDown()) mask |= Shortcut_cls::MOD_CTRL;
    if (event.ShiftDown()) mask |= Shortcut_cls::MOD_SHIFT;
    if (event.MetaDown()) mask |= Shortcut_cls::MOD_META;
    return mask;
}

// Keys that never type anything: with Ctrl or Alt held, the function keys
// and Escape.
bool IsCommandKey(const wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    return event.RawControlDown() || event.AltDown() || (key >= WXK_F1 && key <= WXK_F24) ||
           key == WXK_ESCAPE;
}

}  // namespace

void FrameMain_cls::OnKeyDown(wxKeyEvent& event) {
    if (mpCShortcut != nullptr) mpCShortcut->ProcShortcutKey(ModifierMask(event), event.GetKeyCode());
}

void FrameMain_cls::OnCharHook(wxKeyEvent& event) {
    // A shortcut that types nothing runs here, before any window sees the
    // key: once, whichever window has the focus. Neither the focused
    // control's own key bindings (Ctrl+F1 in a text field, for one) nor the
    // menu accelerators get it afterwards. Plain keys go their usual way, so
    // text fields still take letters, digits and blanks as text. While a
    // menu of the bar is open, its keys are the menu's (Escape closes it).
    if (mOpenBarMenus == 0 && mpCShortcut != nullptr && IsCommandKey(event) &&
        mpCShortcut->FindShortcut(event.GetKeyCode(), event.ShiftDown(), event.RawControlDown(),
                                  event.AltDown()) >= 0) {
        mpCShortcut->ProcShortcutKey(ModifierMask(event), event.GetKeyCode());
        return;
    }
    event.Skip();
}

void FrameMain_cls::OnMenuOpenClose(wxMenuEvent& event) {
    event.Skip();
    const wxMenu* menu = event.GetMenu();
    if (menu == nullptr || menu->GetMenuBar() == nullptr) return;  // a pop-up menu
    if (event.GetEventType() == wxEVT_MENU_OPEN)
        ++mOpenBarMenus;
    else if (mOpenBarMenus > 0)
        --mOpenBarMenus;
}

void FrameMain_cls::OnMenuShortcut(wxCommandEvent& event) {
    (void)event;
    if (mpCShortcut != nullptr) mpCShortcut->ProcShortcutKey(GShortcutModifier, GShortcutKeycode);
}

void FrameMain_cls::OnSash(wxSplitterEvent& event) {
    (void)event;
    if (mpCBtmHalfPanel != nullptr) mpCBtmHalfPanel->RecheckSize();
}

void FrameMain_cls::OnClose(wxCloseEvent& event) {
    if (mpCHelpLauncher != nullptr) mpCHelpLauncher->Terminate();
    // Nothing may still write into the data while the window and the
    // controller go: no read starts any more, and the running ones end first.
    GbQuitApplication = true;
    if (mpCMain != nullptr) mpCMain->WaitAllThreadFinish();
    event.Skip();
}

void FrameMain_cls::AddBitmapMenu(wxMenu* menu, int id, const wxString& label,
                                  const wxString& help, const wxString& fileName) {
    if (menu == nullptr) return;
    wxMenuItem* item = new wxMenuItem(menu, id, label, help, wxITEM_NORMAL);
    if (!fileName.empty()) {
        wxImage image;
        {
            // A missing or broken file leaves the entry without a picture,
            // never a message box.
            wxLogNull noLog;
            if (wxFileExists(fileName)) image.LoadFile(fileName, wxBITMAP_TYPE_PNG);
        }
        if (image.IsOk()) item->SetBitmap(wxBitmap(image));
    }
    menu->Append(item);
}

void FrameMain_cls::AddBitmapMenu(wxMenu* menu, int id, const wxString& label,
                                  const wxString& help, const wxBitmap& bitmap) {
    if (menu == nullptr) return;
    wxMenuItem* item = new wxMenuItem(menu, id, label, help, wxITEM_NORMAL);
    if (bitmap.IsOk()) item->SetBitmap(bitmap);
    menu->Append(item);
}


// ---------------------------------------------------------------- idle loop, timer

void FrameMain_cls::OnIdle(wxIdleEvent& event) {
    TimeCtrl_cls* time = GetPCTimeCtrl();
    PDataSeqCtrl_cls* data = GetPCDataSeqCtrl();
    if (time == nullptr || data == nullptr) return;  // a window without panes

    // 1. Free snapshot memory away from the current frame.
    data->CleanUpMemory(time->mFrame, time->AnimStep.mValue);

    // 2. The extra window, shown by the application at start-up, goes away
    // again with its working size, so that it opens in the middle later.
    if (!mbFirstIdleDone) {
        if (mpCGLExtraFrame != nullptr) mpCGLExtraFrame->HideCentred(wxSize(640, 480));
        mbFirstIdleDone = true;
    }

    // 3. Loading: one read ahead while a reader slot is free and the shown
    // snapshot is ready; the status bar shows the progress while none is.
    if (ThreadFileReader_cls::IsReadThreadIdleAny()) {
        const double x = time->GetRemappedIndexDouble(-1, -1);
        const int i = static_cast<int>(x);
        if (IsIndexReady(i, x - i, time->IsMotionBlurRunning()))
            PrepareFramesAhead(time->mPlayDirection);
    } else {
        SendMenuEvent(this, ID_REFRESH_SB);
    }

    // 4. A played frame still waits for its paint, which wakes the loop
    // again when it is done.
    if (GbGLLockPlayWait) return;

    // 5. Every shown view must have drawn the current frame first. While
    // playing, the loop looks again without waiting for an input event.
    if (mpCTopHalfPanel != nullptr && !mpCTopHalfPanel->CheckGLRefresh(time->mFrame, time->mInterpStep)) {
        wxMilliSleep(13);
        if (time->mbPlaying) event.RequestMore();
        return;
    }

    // 6. One play step; its paint releases the lock and wakes the loop.
    if (time->mbPlaying && time->ProcPlaying()) GbGLLockPlayWait = true;

    // 7. The next queued POV-Ray render.
    if (PovRayCtrl_cls* pov = GetPCPovRayCtrl()) pov->ProcessRenderPovAnim();

    // Playing goes on (a repeat restart made no step): the next idle event
    // comes at once. Nothing playing, the loop rests until an event comes.
    if (time->mbPlaying && !GbGLLockPlayWait) event.RequestMore();
}

void FrameMain_cls::OnTimer(wxTimerEvent& event) {
    (void)event;
    ThreadFileReader_cls::ReleaseFinishedSlots();
}

// ---------------------------------------------------------------- frame preparation

bool FrameMain_cls::IsIndexReady(int snapshot, double fraction, bool interpolated) {
    if (mFuncIsIndexReady) return mFuncIsIndexReady(snapshot, fraction, interpolated);
    PDataSeqCtrl_cls* data = GetPCDataSeqCtrl();
    return data != nullptr && data->IsTheIndexReady(snapshot, fraction, interpolated);
}

bool FrameMain_cls::IsIndexReading(int snapshot) {
    if (mFuncIsIndexReading) return mFuncIsIndexReading(snapshot);
    PDataSeqCtrl_cls* data = GetPCDataSeqCtrl();
    return data != nullptr && data->IsTheIndexReading(snapshot);
}

void FrameMain_cls::PrepareIndex(int snapshot, double fraction, bool interpolated, bool current) {
    if (mFuncPrepareIndex) {
        mFuncPrepareIndex(snapshot, fraction, interpolated, current);
        return;
    }
    if (PDataSeqCtrl_cls* data = GetPCDataSeqCtrl())
        data->PrepareIndex(snapshot, fraction, interpolated, current);
}

void FrameMain_cls::PrepareFramesAhead(int direction) {
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (time == nullptr) return;
    const int n = direction * time->mPrefetch;
    const bool blur = time->IsMotionBlurRunning();
    // Whether frame a still needs a read (-1 stands for the current frame).
    auto needsRead = [&](int a) {
        const int frame = a == -1 ? time->mFrame : a;
        const double x = time->GetRemappedIndexDouble(frame, -1);
        const int i = static_cast<int>(x);
        if (IsIndexReady(i, x - i, blur)) return false;
        return !IsIndexReading(time->GetRemappedIndex(frame));
    };
    if (n > 0) {
        const int maxFrame = static_cast<int>(time->MaxFrame.mValue);
        for (int i = 1; i <= n; ++i) {
            const int a = time->CalcNextFrame(-1, i, false, true);
            if (a > maxFrame) continue;
            if (!needsRead(a)) continue;
            PrepareFrame(a);
            return;
        }
    } else if (n < 0) {
        for (int i = -1; i >= n; --i) {
            const int a = time->CalcNextFrame(-1, i, false, true);
            if (a < 0) continue;
            if (!needsRead(a)) continue;
            PrepareFrame(a);
            return;
        }
    }
}

void FrameMain_cls::PrepareFrame(int frame) {
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (time == nullptr) return;
    if (GbGLLockForLoadingData) std::printf("GbGLLockForLoadingData == TRUE\n");
    bool current = false;
    if (frame == -1) {
        frame = time->mFrame;
        current = true;
    }
    const double x = time->GetRemappedIndexDouble(frame, -1);
    const int i = static_cast<int>(x);
    PrepareIndex(i, x - i, time->IsMotionBlurRunning(), current);
}

void FrameMain_cls::PrepareTheFrame(int frame) { PrepareFrame(frame); }

bool FrameMain_cls::IsTheFrameReady(int frame) {
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (time == nullptr) return false;
    if (frame == -1) frame = time->mFrame;
    const double x = time->GetRemappedIndexDouble(frame, -1);
    const int i = static_cast<int>(x);
    return IsIndexReady(i, x - i, time->IsMotionBlurRunning());
}

bool FrameMain_cls::IsTheFrameReading(int frame) {
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (time == nullptr) return false;
    if (frame == -1) frame = time->mFrame;
    return IsIndexReading(time->GetRemappedIndex(frame));
}

bool FrameMain_cls::IsTheFrameLoaded(int frame) {
    TimeCtrl_cls* time = GetPCTimeCtrl();
    PDataSeqCtrl_cls* data = GetPCDataSeqCtrl();
    if (time == nullptr || data == nullptr) return false;
    if (frame == -1) frame = time->mFrame;
    return data->IsTheIndexLoaded(time->GetRemappedIndex(frame));
}
