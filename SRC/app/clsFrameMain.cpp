#include "app/clsFrameMain.h"

#include <algorithm>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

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

// The command handlers join this table with the command ids.
wxBEGIN_EVENT_TABLE(FrameMain_cls, wxFrame)
    EVT_CLOSE(FrameMain_cls::OnClose)
    EVT_KEY_DOWN(FrameMain_cls::OnKeyDown)
    EVT_CHAR_HOOK(FrameMain_cls::OnCharHook)
    EVT_MENU(ID_SHORTCUT, FrameMain_cls::OnMenuShortcut)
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
    for (int i = 0; i < kStatusFieldCount; ++i)
        bar->PushStatusText("field_" + CNumber_cls::Printf("%d", i), i);

    SetSizer(sizer);
    SetFocus();
    Refresh(false);

    MainGLCanvas_cls::InitializeStaticMembers(main != nullptr ? main->mpCOverlay : nullptr);
    ShadowVolume_cls::InitializeStaticMembers();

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
    // text fields still take letters, digits and blanks as text.
    if (mpCShortcut != nullptr && IsCommandKey(event) &&
        mpCShortcut->FindShortcut(event.GetKeyCode(), event.ShiftDown(), event.RawControlDown(),
                                  event.AltDown()) >= 0) {
        mpCShortcut->ProcShortcutKey(ModifierMask(event), event.GetKeyCode());
        return;
    }
    event.Skip();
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

