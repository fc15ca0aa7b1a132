// The main window's command handlers: the menu entries, shortcuts and refresh
// requests bound in the event table of clsFrameMain.cpp.
#include <wx/busyinfo.h>
#include <wx/menu.h>
#include <wx/numdlg.h>
#include <wx/statusbr.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include "CONFITEM/clsCNumber.h"

#include "app/WholeFile.h"
#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"
#include "anim/clsScene.h"
#include "anim/clsTimeCtrl.h"
#include "app/MsgBox.h"
#include "app/clsAboutBox.h"
#include "app/clsBtmHalfPanel.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsGLExtraFrame.h"
#include "app/clsHelpLauncher.h"
#include "app/clsIpAddress.h"
#include "app/clsMacAddress.h"
#include "app/clsMain.h"
#include "app/clsPreference.h"
#include "app/clsResourcePath.h"
#include "app/clsSplitPath.h"
#include "app/clsTopHalfPanel.h"
#include "app/clsUndoManager.h"
#include "data/clsDataExporter.h"
#include "data/clsDataLoader.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsPeriodicBoundary.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterPanelPain.h"
#include "filter/clsUndoItemFilter.h"
#include "gui/clsFileDialogEX.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurveGUI.h"
#include "render/clsDrawOption.h"
#include "render/clsDrawOptionGUI.h"
#include "render/clsExposure.h"
#include "render/clsExposureGUI.h"
#include "render/clsImgSequence.h"
#include "render/clsOverlay.h"
#include "render/clsOverlayGUI.h"
#include "scene/clsCameraPathGUI.h"
#include "scene/clsLightSRC.h"
#include "scene/clsPovRayCtrl.h"
#include "scene/clsTexProperty.h"
#include "view/clsGLCanvasCtrl.h"
#include "view/clsGLInfo.h"
#include "view/clsMainGLCanvas.h"
#include "view/clsMoveItem.h"
#include "view/clsStereoGram.h"

// Carries out the main window's commands: handlers take menu, shortcut or refresh events and pass
// the work on to the controllers reached through mpCMain, to a dialog or to the active view, then
// have the affected panes repainted. Image, data and POV-Ray outputs share one path: a begin
// handler arms a view, remembers it in a member of the window and starts playback, and
// OnMenuPlayStop later ends the output on that same view. Opening a project has a strict order,
// with the checks before the clearing and the refreshes after the read. Quit and Save share
// GbGLLockModalDialog, so neither starts while the other holds it. The static functions defined
// first take the place of blocking boxes and menus when they are set.
std::function<void(const wxString&, const wxString&, bool)> FrameMain_cls::msFuncShowAboutBox;
std::function<long long()> FrameMain_cls::msFuncGetFreeMemory;
std::function<long(const wxString&, const wxString&, const wxString&, long, long, long)>
    FrameMain_cls::msFuncGetNumber;
std::function<void(wxWindow*, wxMenu*)> FrameMain_cls::msFuncPopupMenu;

namespace {

// The wildcard has the form wxWidgets expects, a description and a pattern parted by a bar. Open
// and Save As both use it, so the two dialogs list the same files.
const char* const kProjectWildcard = "Project file (*.kvp)|*.kvp";

// A form panel's rows read their variables again.
void RefreshForm(MultiInputPanel_cls* panel) {
    // The null test lets the refresh handlers pass a dialog's mpCMInputPanel straight on without
    // checking it themselves.
    if (panel != nullptr) panel->UpdateValues(-3);
}

// A question of the image-sequence start.
bool AskImgSeq(wxWindow* parent, const wxString& message) {
    const wxString caption = _("Save Image Sequence");
    // True means the user accepted the change. Callers put this call last in their && conditions,
    // so the box appears only when the setting in question differs from the wanted one.
    return MsgBoxYesno(parent, caption.wc_str(), message.wc_str());
}

}  // namespace

// ---------------------------------------------------------------- helpers

GLCanvasCtrl_cls* FrameMain_cls::GetPCActiveGLCanvasCtrl() const {
    // Null stands for no active view, so callers have to test the result before using it.
    return mpCActiveGLCanvas != nullptr ? mpCActiveGLCanvas->mpCGLCanvasCtrl : nullptr;
}

void FrameMain_cls::PopupMenuOn(wxWindow* window, wxMenu* menu, const wxPoint& pos) {
    if (window == nullptr || menu == nullptr) return;
    // The replacement gets the window and the menu only; pos does not reach it, so a function that
    // cares about the position has to find it by other means.
    if (msFuncPopupMenu) {
        msFuncPopupMenu(window, menu);
        return;
    }
    // With the default position wxWidgets opens the menu at the mouse. The call returns only after
    // the menu has closed, which is what lets OnMenuFilterPopup pass a menu that lives on its
    // stack.
    window->PopupMenu(menu, pos);
}

void FrameMain_cls::ShowAboutBox(const wxString& caption, const wxString& text, bool showURL) {
    if (msFuncShowAboutBox) {
        msFuncShowAboutBox(caption, text, showURL);
        return;
    }
    AboutBox_cls box(this, -1, caption, text);
    // The link has to be hidden before ShowModal, which does not return until the user closes the
    // box.
    if (!showURL) box.HideURL();
    box.ShowModal();
}

// ---------------------------------------------------------------- file, project, data

void FrameMain_cls::OnQuit(wxCommandEvent& event) {
    (void)event;
    // The lock makes a second Quit do nothing while the question is open. It is shared with Save,
    // so Quit is also ignored while a project is being written.
    if (GbGLLockModalDialog) return;
    GbGLLockModalDialog = true;
    const wxString caption = _("Query");
    const wxString message = _("Really Quit ?");
    if (MsgBoxYesno(this, caption.wc_str(), message.wc_str())) {
        // No read may start any more, and the running ones end before the
        // settings are written and the window goes.
        GbQuitApplication = true;
        if (mpCMain != nullptr) {
            // The wait comes after GbQuitApplication is set and before QuitProcess. In the other
            // order a read could still be running while the program winds up.
            mpCMain->WaitAllThreadFinish();
            mpCMain->QuitProcess();
        }
        // Both ways out of the question release the lock; on Yes this happens before Close, so the
        // close handling does not run under it.
        GbGLLockModalDialog = false;
        // The argument true forces the close: the close handler gets an event that it cannot veto.
        // The user has already answered the question here.
        Close(true);
        return;
    }
    GbGLLockModalDialog = false;
}

void FrameMain_cls::OnMenuOpenProject(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr || GpCFileDialog == nullptr) return;
    const wxString current = mCLastOpenedFileKVP.mStrItem;
    GpCFileDialog->SetMessage("Select a project file");
    GpCFileDialog->SetWildcard(kProjectWildcard);
    GpCFileDialog->SetStyle(wxFD_OPEN);
    // The dialog opens in the folder of the last project with its name filled in. Without a
    // remembered path it keeps whatever initial path it had.
    if (!current.empty()) {
        const SplitPath_cls split(current);
        GpCFileDialog->SetInitPath(split.GetPathStr(SplitPath_cls::PART_DIR),
                                   split.GetPathStr(SplitPath_cls::PART_NAMEEXT));
    }
    if (GpCFileDialog->ShowModal() != wxID_OK) {
        UpdateTitle();
        return;
    }
    const wxString path = GpCFileDialog->GetPath();

    // A file that cannot be read replaces nothing: data, filters, frame and
    // project path stay as they are.
    wxString unreadable;
    // Both checks run before anything is cleared, and each one returns with only the title
    // refreshed. Moving the clearing above them would lose the user's work on a bad file.
    if (!mpCMain->IsProjectFileReadable(path, &unreadable)) {
        MsgBox(nullptr, unreadable, "Warning");
        UpdateTitle();
        return;
    }
    // Nor does one that is not a project: the check comes before the clearing.
    wxString problem;
    if (!mpCMain->CheckProjectFile(path, &problem)) {
        MsgBox(this, problem, _("Open Project"));
        UpdateTitle();
        return;
    }

    // The busy cursor lasts until this function returns, so it also covers the refreshes after the
    // read.
    wxBusyCursor busy;
    wxStatusBar* bar = GetStatusBar();
    // Field 3 is the last of the four status fields, counted from 0. It is emptied again near the
    // end, on success and on failure alike.
    if (bar != nullptr) bar->SetStatusText("Reading Project...", 3);

    TimeCtrl_cls* time = mpCMain->mpCTimeCtrl;
    // The time goes back to frame 0, step 0 before the data is cleared, so no frame number of the
    // old project outlives its data.
    time->mFrame = 0;
    time->mInterpStep = 0;
    mpCMain->mpCPDataSeqCtrl->ClearData(-1, -2, true);
    mpCMain->ClearFilters();
    // The panes of the project start at their tops.
    if (mpCTopHalfPanel != nullptr)
        for (FilterPanelPain_cls* pane : mpCTopHalfPanel->mpCFilterPanelPain)
            if (pane != nullptr) pane->Scroll(0, 0);
    // Path and project flag change only when the read succeeds. The refreshes below run in either
    // case, because data and filters have been cleared by now and the panes must show that.
    if (mpCMain->ReadProjectFile(path)) {
        mCLastOpenedFileKVP.mStrItem = path;
        mbProjectFileSet = true;
    }

    if (mpCTopHalfPanel != nullptr) {
        mpCTopHalfPanel->ClearStatusGLPanels();
        mpCTopHalfPanel->RefreshGLPanels();
    }
    if (mpCBtmHalfPanel != nullptr) mpCBtmHalfPanel->RefreshTLPanels();
    if (mpCTopHalfPanel != nullptr) mpCTopHalfPanel->RefreshAttrib();
    if (mpCMain->mpCColorCurveCtrl != nullptr) mpCMain->mpCColorCurveCtrl->UpdateItems(false);

    // The panes are laid out for the new filters first; their values and the drawing options
    // follow.
    SendMenuEvent(this, ID_FILTER_RESIZE);
    // The lists are evaluated at time 0.0 here. The refresh requested next evaluates them again at
    // the time controller's own time, in OnMenuFilterRefresh.
    for (FilterCtrl_cls* list : mpCMain->mpCFilterCtrl) list->UpdateInterpolatedValue(0.0);
    SendMenuEvent(this, ID_FILTER_REFRESH);
    SendMenuEvent(this, ID_REFRESH_DRAWOPTIONS);

    // The project may have changed UseTimeRemap, so the check mark is set to match. The item is
    // looked up first because wxMenu::Check asserts on an id the menu does not hold.
    if (mpMenuEdit != nullptr && mpMenuEdit->FindItem(ID_TIME_REMAP) != nullptr)
        mpMenuEdit->Check(ID_TIME_REMAP, time->UseTimeRemap.mValue);

    if (bar != nullptr) bar->SetStatusText("", 3);
    // The data file named there may have been closed by the read.
    UpdateStatusText();
    UpdateTitle();
}

namespace {
// The box of a project that could not be saved: what failed, the path on a
// line of its own, then on the next why the write failed (a full disk, a
// name the folder does not take, a folder that cannot be written, a FIFO
// under that name, ...).
wxString SaveFailureMessage(const wxString& path, const wxString& writeError) {
    // The error reported by the write itself has priority; the target is examined only when the
    // write gave none. With path p.kvp and the error "disk full" the box shows three lines: the
    // failure, p.kvp, disk full. If neither source gives a reason, the text ends with the path.
    wxString reason = writeError;
    if (reason.empty()) CheckSaveTarget(path, &reason);
    return "Write Project Fails\n" + path + (reason.empty() ? wxString() : "\n" + reason);
}
}  // namespace

void FrameMain_cls::OnMenuSaveProject(wxCommandEvent& event) {
    // The flag decides, not the path: a path can be remembered from the settings although no
    // project has been opened or saved yet. In that state Save turns into Save As.
    if (!mbProjectFileSet) {
        OnMenuSaveProjectAs(event);
        return;
    }
    // The lock keeps a second Save, or Quit, from starting while the file is being written. It is
    // released before the failure box opens.
    if (mpCMain == nullptr || GbGLLockModalDialog) return;
    GbGLLockModalDialog = true;
    const wxString path = mCLastOpenedFileKVP.mStrItem;
    bool saved = false;
    wxString error;
    {
        // The inner block ends the busy cursor before any message box is shown.
        wxBusyCursor busy;
        saved = mpCMain->SaveProjectFile(path, true, &error);
        // Keeps the busy cursor visible for at least half a second, even when the write is quick.
        // The pause blocks this thread and falls inside the lock, on failure too.
        wxMilliSleep(500);
    }
    GbGLLockModalDialog = false;
    if (!saved) MsgBox(this, SaveFailureMessage(path, error), _("Warning"));
    UpdateTitle();
}

void FrameMain_cls::OnMenuSaveProjectAs(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr || GpCFileDialog == nullptr) return;
    const wxString current = mCLastOpenedFileKVP.mStrItem;
    GpCFileDialog->SetMessage("Select a file");
    GpCFileDialog->SetWildcard(kProjectWildcard);
    // The dialog itself asks before an existing file is replaced, so the handler saves without
    // another question.
    GpCFileDialog->SetStyle(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (!current.empty()) {
        const SplitPath_cls split(current);
        // With an open project its own name is proposed. Otherwise only the folder of the
        // remembered path is taken over and the name field starts with the bare extension.
        GpCFileDialog->SetInitPath(split.GetPathStr(SplitPath_cls::PART_DIR),
                                   mbProjectFileSet ? split.GetPathStr(SplitPath_cls::PART_NAMEEXT)
                                                    : wxString(".kvp"));
    }
    if (GpCFileDialog->ShowModal() != wxID_OK) return;
    const wxString path = GpCFileDialog->GetPath();
    // A failed save keeps the project flag and path as they were.
    wxString error;
    if (!mpCMain->SaveProjectFile(path, true, &error)) {
        MsgBox(this, SaveFailureMessage(path, error), _("Warning"));
        return;
    }
    // From here on Save writes to this path without showing the dialog. Flag and path are set
    // together because Save relies on both.
    mbProjectFileSet = true;
    mCLastOpenedFileKVP.mStrItem = path;
    UpdateTitle();
}

void FrameMain_cls::OnMenuLoadData(wxCommandEvent& event) {
    (void)event;
    if (mpCMain != nullptr) mpCMain->mpCDataLoader->OpenWindow(this);
}

void FrameMain_cls::OnMenuExportData(wxCommandEvent& event) {
    (void)event;
    if (mpCMain != nullptr) mpCMain->mpCDataExporter->OpenWindow(this);
}

void FrameMain_cls::OnMenuExportPathPov(wxCommandEvent& event) {
    (void)event;
    if (mpCMain != nullptr) mpCMain->ExportPathPov();
}

void FrameMain_cls::OnMenuSaveImageSnap(wxCommandEvent& event) {
    (void)event;
    if (mpCActiveGLCanvas == nullptr) return;
    // Nothing is written here. The flag marks the view and the repaint gives it the occasion to
    // save, so the image does not yet exist when the handler returns.
    mpCActiveGLCanvas->mbSaveImage = true;
    mpCActiveGLCanvas->Refresh(false);
}

void FrameMain_cls::OnMenuSaveImageSeq(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr || mpCActiveGLCanvas == nullptr) return;
    ImgSequence_cls* sequence = mpCMain->mpCImgSequence;
    const wxSize size = mpCActiveGLCanvas->GetClientSize();
    // The sequence takes over the active view's present client size and view angle before its
    // window opens, so the window starts from the current picture.
    sequence->SetGeom(size.x, size.y, static_cast<float>(mpCActiveGLCanvas->GetViewAngle()), false);
    // The link is a static member shared by all views, not a property of the active one.
    MainGLCanvas_cls::mspCImgSeqLinked = sequence;
    // The first image number follows the work area's lower bound, cut to a whole number. Choosing
    // the command again overwrites a number typed in earlier.
    sequence->ImgSequenceInitNum.mValue = static_cast<int>(mpCMain->mpCTimeCtrl->WAMin.mValue);
    sequence->SetDefaultPath(mCLastOpenedFileIMG.mStrItem);
    sequence->OpenWindow(this);
}

void FrameMain_cls::OnMenuCloseData(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr) return;
    mpCMain->CloseDataCommand();
    if (mpCTopHalfPanel != nullptr) mpCTopHalfPanel->RefreshGLPanels();
    if (mpCBtmHalfPanel != nullptr) mpCBtmHalfPanel->RefreshTLPanels();
}

void FrameMain_cls::OnMenuSaveImgSeqBegin(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr || mpCActiveGLCanvas == nullptr) return;
    ImgSequence_cls* sequence = mpCMain->mpCImgSequence;
    TimeCtrl_cls* time = mpCMain->mpCTimeCtrl;
    MainGLCanvas_cls* view = mpCActiveGLCanvas;
    // The questions belong to the sequence's dialog. The pointer is null when that dialog does not
    // exist, and the boxes then have no parent.
    wxWindow* parent = sequence->mpCImgSequenceGUI.get();

    // Each question only offers a change; the sequence starts whatever the
    // answers are.
    if (view->DisplayMode.mValue >= MainGLCanvas_cls::MODE_FREE &&
        view->DisplayMode.mValue <= MainGLCanvas_cls::MODE_AXIS_LAST &&
        AskImgSeq(parent, _("Panel 0 is not linked to camera")))
        view->LinkageConnect();
    // The view's value is changed directly, so the buttons of its panel have to be brought in line
    // afterwards.
    if (view->ShowItems.mValue && AskImgSeq(parent, _("Items are shown. Hide them ?"))) {
        view->ShowItems.mValue = false;
        if (GLCanvasCtrl_cls* ctrl = GetPCActiveGLCanvasCtrl()) ctrl->UpdateToggleButtonsAndParams();
    }
    // With a step of 5 the box says "Playing mode is Skipping: 5", and Yes sets the step to 1. On
    // No the sequence runs with 5. The timeline panels show the step, so they are refreshed after
    // a change.
    if (time->AnimStep.mValue != 1 &&
        AskImgSeq(parent, _("Playing mode is Skipping: ") +
                              CNumber_cls::Printf("%d", time->AnimStep.mValue) + "\n" +
                              _("Change Skipping to 1 ?"))) {
        time->AnimStep.mValue = 1;
        if (mpCBtmHalfPanel != nullptr) mpCBtmHalfPanel->RefreshTLPanels();
    }
    DrawOption_cls* options = mpCMain->mpCDrawOption;
    // A value of 1 stands for full particles here, so the question is skipped then. The attribute
    // pane is refreshed only if the user accepts.
    if (options->mCDownSizing.mValue != 1 &&
        AskImgSeq(parent, _("Partiecles are downsized.") + "\n" + _("Show full particles?"))) {
        options->mCDownSizing.mValue = 1;
        if (mpCTopHalfPanel != nullptr) mpCTopHalfPanel->RefreshAttrib();
    }

    // Arming forces the view's next draw: the frame the run starts on is
    // written before the first play step, also when the view shows it already.
    view->StartSaveImgSeqProcess(sequence);
    // Remembered so that OnMenuPlayStop ends the sequence on this view even if the user activates
    // another one during the run.
    mpCImgSeqGLCanvas = view;
    // A snapshot run plays from the present frame. A full run first moves the frame with the -1
    // command and then plays, both inside one undo block; OpenBlock and CloseBlock have to stay
    // paired around them.
    if (sequence->mbSnapshot) {
        time->StartPlayCommand(1);
    } else {
        GCUndoList.OpenBlock("");
        time->MoveFrameCommandLarge(-1);
        time->StartPlayCommand(1);
        GCUndoList.CloseBlock("");
    }
    // Motion blur begins only after playback has been started, in both branches.
    if (time->UseMotionBlur.mValue) time->BeginMotionBlur();
}

void FrameMain_cls::OnMenuExportDataBegin(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr || mpCActiveGLCanvas == nullptr) return;
    TimeCtrl_cls* time = mpCMain->mpCTimeCtrl;
    // The view is armed before the frame moves and playback starts, as in the image sequence, so
    // the run's first frame already finds it ready. Unlike there, no questions are asked.
    mpCActiveGLCanvas->StartExportDataProcess(mpCMain->mpCDataExporter);
    mpCExportDataGLCanvas = mpCActiveGLCanvas;
    GCUndoList.OpenBlock("");
    // The second argument hands back the present AnimInterp, so that setting is kept. The call
    // lies inside the undo block together with the move and the start.
    time->SetAnimInterpCommand(1, time->AnimInterp.mValue);
    time->MoveFrameCommandLarge(-1);
    time->StartPlayCommand(1);
    GCUndoList.CloseBlock("");
    if (mpCTopHalfPanel != nullptr) mpCTopHalfPanel->RefreshGLPanels();
}

// ---------------------------------------------------------------- edit, time, selection

void FrameMain_cls::OnMenuUndo(wxCommandEvent& event) {
    (void)event;
    if (mpCMain != nullptr) mpCMain->Undo();
}

void FrameMain_cls::OnMenuRedo(wxCommandEvent& event) {
    (void)event;
    if (mpCMain != nullptr) mpCMain->Redo();
}

void FrameMain_cls::OnMenuGo(wxCommandEvent& event) {
    (void)event;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (time == nullptr) return;
    const wxString caption = _("Move Frame");
    const long maxFrame = static_cast<long>(time->MaxFrame.mValue);
    const long value = time->mFrame;
    // The entry is limited to 0 up to MaxFrame, so with a MaxFrame of 100 the values 0 to 100 are
    // accepted.
    const long result = msFuncGetNumber
                            ? msFuncGetNumber("Frame", "", caption, value, 0, maxFrame)
                            : wxGetNumberFromUser("Frame", "", caption, value, 0, maxFrame, nullptr);
    // As the minimum is 0, a result of -1 can only mean cancel. Frame 0 is a valid answer, so a
    // test for a positive number would be wrong here.
    if (result != -1) time->SetFrameCommand(static_cast<int>(result), -1);
}

void FrameMain_cls::OnMenuTimeRemap(wxCommandEvent& event) {
    if (mpCMain == nullptr) return;
    // The value is written directly from the menu's check mark; no undo step is recorded.
    mpCMain->mpCTimeCtrl->UseTimeRemap.mValue = event.IsChecked();
    if (ParamGUICtrl_cls* timeline = mpCMain->mpCParamGUICtrl) {
        // The rows are shown or hidden first, so that the resizing works with the rows that
        // remain.
        timeline->HideAndShow();
        timeline->ResizeTL();
    }
}

void FrameMain_cls::OnMenuScene(wxCommandEvent& event) {
    (void)event;
    if (mpCMain != nullptr && mpCMain->mpCScene != nullptr) mpCMain->mpCScene->Open();
}

void FrameMain_cls::OnMenuPreference(wxCommandEvent& event) {
    (void)event;
    if (mpCPreference != nullptr) mpCPreference->OpenWindow(this);
}

void FrameMain_cls::OnMenuRemoveCacheSnap(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr) return;
    // The same call as in the next handler except for the second argument, which is the time
    // controller's remapped index instead of -2. With time remapping this index need not equal the
    // frame number.
    mpCMain->mpCPDataSeqCtrl->ClearData(-1, mpCMain->mpCTimeCtrl->GetRemappedIndex(-1), false);
}

void FrameMain_cls::OnMenuRemoveCacheAll(wxCommandEvent& event) {
    (void)event;
    // Open Project makes this call too, but with true as the last argument.
    if (mpCMain != nullptr) mpCMain->mpCPDataSeqCtrl->ClearData(-1, -2, false);
}

void FrameMain_cls::OnMenuDeselect(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr) return;
    SceneObj_cls* none = nullptr;
    if (mpCMain->mpCParamGUICtrl != nullptr) mpCMain->mpCParamGUICtrl->SelectObject(none);
    // The timeline and the views' move item hold separate selections, so both are cleared.
    // Clearing one alone would leave them disagreeing.
    MoveItem_cls::SetSelection(none);
}

// Taking the operation as a member pointer lets the three key handlers share one null test and one
// repaint. Without an active view nothing is set and nothing is repainted.
void FrameMain_cls::SetKeyOnActiveView(void (MainGLCanvas_cls::*setKey)()) {
    if (mpCActiveGLCanvas == nullptr) return;
    (mpCActiveGLCanvas->*setKey)();
    if (mpCTopHalfPanel != nullptr) mpCTopHalfPanel->RefreshGLPanels();
    if (mpCBtmHalfPanel != nullptr) mpCBtmHalfPanel->RefreshTLPanels();
}

void FrameMain_cls::OnMenuSetKeyPos(wxCommandEvent& event) {
    (void)event;
    SetKeyOnActiveView(&MainGLCanvas_cls::SetKeyPos);
}

void FrameMain_cls::OnMenuSetKeyPosRot(wxCommandEvent& event) {
    (void)event;
    SetKeyOnActiveView(&MainGLCanvas_cls::SetKeyPosRot);
}

void FrameMain_cls::OnMenuSetKeyAnc(wxCommandEvent& event) {
    (void)event;
    SetKeyOnActiveView(&MainGLCanvas_cls::SetKeyAnc);
}

void FrameMain_cls::OnMenuPlayStop(wxCommandEvent& event) {
    (void)event;
    // Each output is ended on the view it was armed on; with none armed the
    // active view ends it (which also finishes a sequence or export begun
    // elsewhere).
    auto armedOrActive = [this](MainGLCanvas_cls*& armed) {
        // The member is taken by reference and emptied, so an armed view is used for one stop
        // only. If the sequence was armed on view 2 and view 0 is active, this gives view 2; the
        // next stop, with nothing armed, gives view 0.
        MainGLCanvas_cls* view = armed != nullptr ? armed : mpCActiveGLCanvas;
        armed = nullptr;
        return view;
    };
    // The three stop methods are called at every stop, also for outputs that are not running, so
    // they have to accept a view on which nothing was begun.
    if (MainGLCanvas_cls* view = armedOrActive(mpCImgSeqGLCanvas)) view->StopSaveImgSeqProcess();
    if (MainGLCanvas_cls* view = armedOrActive(mpCExportDataGLCanvas)) view->StopExportDataProcess();
    if (MainGLCanvas_cls* view = armedOrActive(mpCExportPovGLCanvas))
        view->StopExportPovStringProcess();
    // A repeat restart ends the outputs but lets the new pass run. Any other
    // stop that finds playback running (an aborted or cancelled output, the
    // end of a snapshot run) stops it where it is: repeat does not send the
    // time back to the start of the work area.
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (time != nullptr && time->mbPlaying && !mbPlayRestarted) time->StopPlaying(false);
    // The mark spares playback for a single stop. Left set, it would keep the next stop command
    // from ending playback.
    mbPlayRestarted = false;
}

// ---------------------------------------------------------------- refreshes

void FrameMain_cls::OnMenuRefreshGL(wxCommandEvent& event) {
    (void)event;
    // Indexes 0 to 3 are the upper pane's views and 4 is the extra window's. Resetting mDrawnTime
    // to -1.0 drops the note of which time each view drew last.
    for (int i = 0; i <= 4; ++i) {
        if (MainGLCanvas_cls* view = GetPCGLCanvas(i)) view->mDrawnTime = -1.0;
    }
    // The extra view is repainted only while its window is on screen. Its mDrawnTime has been
    // reset above in any case.
    if (mpCGLExtraFrame != nullptr && mpCGLExtraFrame->IsShownOnScreen()) {
        if (MainGLCanvas_cls* view = GetPCGLCanvas(4)) view->Refresh(false);
    }
    if (mpCTopHalfPanel != nullptr) mpCTopHalfPanel->RefreshGLPanels();
}

void FrameMain_cls::OnMenuRefreshTL(wxCommandEvent& event) {
    (void)event;
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->RefreshGUI();
    if (mpCBtmHalfPanel != nullptr) mpCBtmHalfPanel->RefreshTLPanels();
}

void FrameMain_cls::OnMenuRefreshSB(wxCommandEvent& event) {
    (void)event;
    UpdateStatusText();
}

void FrameMain_cls::OnMenuRefreshAttrib(wxCommandEvent& event) {
    (void)event;
    if (mpCTopHalfPanel != nullptr) mpCTopHalfPanel->RefreshAttrib();
}

void FrameMain_cls::OnMenuRefreshIMGSEQ(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr) return;
    // Without a dialog there are no rows to update. The sequence's values live outside the dialog,
    // so nothing is lost by skipping it.
    if (ImgSequenceGUI_cls* dialog = mpCMain->mpCImgSequence->mpCImgSequenceGUI.get())
        RefreshForm(dialog->mpCMInputPanel);
}

void FrameMain_cls::OnMenuRefreshCamConf(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr) return;
    if (CameraPathGUI_cls* dialog = mpCMain->mpCCameraPathCtrl->mpCDialog.get())
        dialog->UpdateValuesAll();
}

void FrameMain_cls::OnMenuRefreshColor(wxCommandEvent& event) {
    (void)event;
    if (mpCMain != nullptr) mpCMain->mpCColorCurveCtrl->UpdateItems(false);
}

void FrameMain_cls::OnMenuRefreshExporter(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr) return;
    if (DataExporterGUI_cls* dialog = mpCMain->mpCDataExporter->mpCDialog.get())
        RefreshForm(dialog->mpCMInputPanel);
}

void FrameMain_cls::OnMenuRefreshDrawOptions(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr) return;
    // Rows are hidden or shown before their values are read again. One request covers the drawing
    // options, overlay and exposure pages; OnMenuRefreshExposure refreshes the last of them alone.
    if (DrawOptionGUI_cls* page = mpCMain->mpCDrawOption->mpCGUI) {
        page->HideAndShow();
        RefreshForm(page->mpCMInputPanel);
    }
    if (OverlayGUI_cls* page = mpCMain->mpCOverlay->mpCGUI) RefreshForm(page->mpCMInputPanel);
    if (ExposureGUI_cls* page = mpCMain->mpCExposure->mpCGUI) RefreshForm(page->mpCMInputPanel);
}

void FrameMain_cls::OnMenuRefreshLight(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr) return;
    // The timeline shows the rows of the lights in use (an undone "+" or "-"
    // changes how many there are).
    mpCMain->mpCLightSRCCtrl->UpdateTLShown();
    // The timeline has been updated above even when no dialog exists. In the dialog the parameters
    // are reconnected first, so that the rows read their values from the right variables at the
    // end.
    if (LightSRCGUI_cls* dialog = mpCMain->mpCLightSRCCtrl->mpCDialog.get()) {
        dialog->ReconnectParam();
        dialog->RemakeIconList(-2);
        RefreshForm(dialog->mpCMInputPanel);
    }
}

void FrameMain_cls::OnMenuRefreshExposure(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr) return;
    if (ExposureGUI_cls* page = mpCMain->mpCExposure->mpCGUI) RefreshForm(page->mpCMInputPanel);
}

void FrameMain_cls::OnMenuRefreshStereo(wxCommandEvent& event) {
    (void)event;
    // The stereogram's form panel is a static member, so it can be refreshed without reaching the
    // dialog; RefreshForm skips it when it is null. The dialog's items are handled separately
    // below.
    RefreshForm(StereoGramGUI_cls::mpCMInputPanel);
    if (mpCMain != nullptr && mpCMain->mpCStereoGram->mpCStereoGramGUI != nullptr)
        mpCMain->mpCStereoGram->mpCStereoGramGUI->HideAndShowItems();
}

void FrameMain_cls::OnMenuRefreshTexture(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr) return;
    if (TexPropertyGUI_cls* dialog = mpCMain->mpCTexPropertyCtrl->mpCDialog.get())
        dialog->UpdateValuesAll();
}

void FrameMain_cls::OnMenuResizedTL(wxCommandEvent& event) {
    (void)event;
    if (mpCBtmHalfPanel != nullptr) mpCBtmHalfPanel->RecheckSize();
}

void FrameMain_cls::OnMenuSyncGLCtrl(wxCommandEvent& event) {
    (void)event;
    for (int i = 0; i <= 4; ++i) {
        if (GLCanvasCtrl_cls* view = GetPCGLCanvasCtrl(i)) view->UpdateWindow();
    }
}

void FrameMain_cls::OnMenuFilterRefresh(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr) return;
    // The time is read once, so all the lists are evaluated at the same moment even if playback
    // goes on.
    const double time = mpCMain->mpCTimeCtrl->GetDoubleIndex(-1, 0.0);
    for (FilterCtrl_cls* list : mpCMain->mpCFilterCtrl) {
        // The order matters: the values are computed for the time, then copied to the panel, and
        // only then are rows shown or hidden.
        list->UpdateInterpolatedValue(time);
        list->UpdateValuesOnPanel();
        list->HideAndShowOnPanel();
    }
}

void FrameMain_cls::OnMenuFilterResize(wxCommandEvent& event) {
    (void)event;
    if (mpCTopHalfPanel != nullptr) mpCTopHalfPanel->RelayoutFilterPanes();
}

// ---------------------------------------------------------------- views and windows

void FrameMain_cls::OnMenuViewPanelType(wxCommandEvent& event) {
    // The layout number is the distance of the command id from ID_LAYOUT_1, so the first entry
    // gives 0 and the third gives 2. The layout ids have to stay consecutive, and no smaller id
    // may be bound to this handler, as the unsigned cast would turn it into a huge number.
    if (mpCTopHalfPanel != nullptr)
        mpCTopHalfPanel->SplitPanel(static_cast<unsigned>(event.GetId() - ID_LAYOUT_1));
}

void FrameMain_cls::OnMenuViewExtra(wxCommandEvent& event) {
    (void)event;
    if (mpCGLExtraFrame == nullptr) return;
    mpCGLExtraFrame->Show(true);
    // Show alone does not bring an already open window to the front, so it is raised as well.
    mpCGLExtraFrame->Raise();
}

void FrameMain_cls::OnMenuFullScreen(wxCommandEvent& event) {
    (void)event;
    if (mpCGLExtraFrame != nullptr) mpCGLExtraFrame->FullScreenMode();
}

void FrameMain_cls::OnMenuEscape(wxCommandEvent& event) {
    (void)event;
    if (mpCGLExtraFrame != nullptr) mpCGLExtraFrame->FullScreenModeOff();
}

void FrameMain_cls::OnMenuCameraPath(wxCommandEvent& event) {
    (void)event;
    if (mpCMain != nullptr) mpCMain->mpCCameraPathCtrl->OpenWindow(this);
}

void FrameMain_cls::OnMenuLighgtSRC(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr) return;
    LightSRCCtrl_cls* lights = mpCMain->mpCLightSRCCtrl;
    lights->OpenWindow(this);
    // The dialog is fetched after OpenWindow, since it need not exist before that call.
    if (LightSRCGUI_cls* dialog = lights->mpCDialog.get()) dialog->HideAndShowAll();
}

void FrameMain_cls::OnMenuColorCurve(wxCommandEvent& event) {
    (void)event;
    if (mpCMain != nullptr) mpCMain->OpenColorCurveDialog();
}

void FrameMain_cls::OnMenuTexProperty(wxCommandEvent& event) {
    (void)event;
    if (mpCMain != nullptr) mpCMain->mpCTexPropertyCtrl->OpenWindow(this);
}

void FrameMain_cls::OnMenuPovRay(wxCommandEvent& event) {
    (void)event;
    if (mpCMain != nullptr) mpCMain->mpCPovRayCtrl->OpenWindow(this);
}

void FrameMain_cls::OnMenuStereogram(wxCommandEvent& event) {
    (void)event;
    if (mpCMain == nullptr) return;
    StereoGram_cls* stereo = mpCMain->mpCStereoGram;
    stereo->OpenWindow(this);
    // Read after OpenWindow for the same reason as in the light handler; items are hidden or shown
    // before the whole dialog is repainted.
    if (StereoGramGUI_cls* dialog = stereo->mpCStereoGramGUI) {
        dialog->HideAndShowItems();
        dialog->Refresh(true);
    }
}

void FrameMain_cls::OnMenuPeriodicBoundary(wxCommandEvent& event) {
    (void)event;
    // The generic opening: an open dialog is only raised, not refreshed.
    if (mpCMain != nullptr) mpCMain->mpCPeriodicBoundary->DialogControl_cls::OpenWindow(this);
}

// ---------------------------------------------------------------- filters

void FrameMain_cls::OnMenuFilterPopup(wxCommandEvent& event) {
    wxMenu* source = nullptr;
    // The sender puts the list number into the event's extra long: 0 Boolean, 1 object, 2 world.
    // Any other number opens no menu.
    switch (event.GetExtraLong()) {
        case 0: source = mpMenuFilterBool; break;
        case 1: source = mpMenuFilterObject; break;
        case 2: source = mpMenuFilterWorld; break;
        default: return;
    }
    if (source == nullptr) return;
    // A menu of the menu bar cannot pop up itself (it has a parent menu):
    // a copy with the same entries does.
    wxMenu popup;
    // The copies keep the ids of the originals, so choosing one sends the same command as the menu
    // bar entry. Label and help text are copied; pictures and check marks are not.
    for (const wxMenuItem* item : source->GetMenuItems()) {
        if (item->IsSeparator())
            popup.AppendSeparator();
        else
            popup.Append(item->GetId(), item->GetItemLabel(), item->GetHelp());
    }
    // The copy is destroyed when this handler returns, so a function set in msFuncPopupMenu must
    // not keep the pointer.
    PopupAtMouse(&popup);
}

void FrameMain_cls::OnMenuFilterManipulate(wxCommandEvent& event) {
    (void)event;
    // This menu is not attached to the menu bar, so it can pop up itself and needs no copy.
    PopupAtMouse(mpMenuFilterEdit);
}

int FrameMain_cls::GetFilterTypeFromEnum(int id) {
    // The table is indexed by the distance from the first add command, and only its first two
    // entries are swapped. Id 6069 has index 0 and gives type 1, 6070 gives type 0, and from 6071
    // on index and type agree, up to 6078 with type 9.
    static const int kType[10] = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9};
    const int index = id - ID_FILTER_ADD_DATABOX;
    // An id outside the table yields 0, the same result as 6070, so a caller cannot tell an
    // unknown id from a Boolean filter.
    if (index < 0 || index >= 10) return 0;
    return kType[index];
}

void FrameMain_cls::OnMenuFilterAdd(wxCommandEvent& event) {
    const int type = GetFilterTypeFromEnum(event.GetId());
    // The type also decides which list receives the filter; a type without a list adds nothing.
    FilterCtrl_cls* list = FilterCtrl_cls::GetPCFilterCtrlFromType(type);
    if (list != nullptr) ProcAddFilter(list, type);
}

void FrameMain_cls::ProcAddFilter(FilterCtrl_cls* list, int type) {
    if (list == nullptr) return;
    // The count before the addition is also the index of the new filter. With three filters n is
    // 3, and after the addition GetIterN(3) is the new one.
    const int n = list->GetFilterCount();
    GCUndoList.OpenBlock("AddFilter");
    // The pair holds the step and its reverse: the first command makes a filter of this type at n,
    // the second, with type -1, takes back what was made there.
    GCUndoList.PushNewCommand(new CommandFilterMake_cls(list, type, n, nullptr),
                              new CommandFilterMake_cls(list, -1, n, nullptr));
    // Pushing only records the pair; this call carries it out. The count below therefore has to be
    // read after it.
    GCUndoList.ExecCurrent();
    // The count grows only if a filter was really made. Otherwise the scale step is left out, as
    // GetIterN(n) would have no filter to return.
    if (n < list->GetFilterCount()) {
        const wxString name = list->GetIterN(n)->GetPCData()->GetName();
        static const double kOne[3] = {1.0, 1.0, 1.0};
        // Both directions set the same (1, 1, 1), since undoing the whole block removes the filter
        // anyway. The commands refer to the filter by list and name, not by pointer.
        GCUndoList.PushNewCommand(
            new CommandFilterParamInit_cls(list, name, "Filter Scale", 3, kOne, 0),
            new CommandFilterParamInit_cls(list, name, "Filter Scale", 3, kOne, 0));
        GCUndoList.ExecCurrent();
    }
    // Closed on both paths, also when no filter was made, so the block never stays open for later
    // commands.
    GCUndoList.CloseBlock("AddFilter");
    // The new filter's panel, on its list's page, in view.
    if (n < list->GetFilterCount() && mpCTopHalfPanel != nullptr) {
        // The panel is looked up on the new filter itself, and either pointer may be null; then
        // the filter is added without being scrolled into view.
        FilterGUI_cls* gui = list->GetIterN(n)->mpCFilterGUI;
        if (gui != nullptr && gui->mpCMInputPanel != nullptr)
            mpCTopHalfPanel->ShowFilterPanel(list->GetListIndex(), gui->mpCMInputPanel);
    }
}

void FrameMain_cls::OnMenuFilterDelete(wxCommandEvent& event) {
    (void)event;
    if (mpCMain != nullptr) mpCMain->DeleteSelectedFilter();
}

void FrameMain_cls::OnMenuFilterUp(wxCommandEvent& event) {
    (void)event;
    if (mpCMain != nullptr) mpCMain->MoveSelectedFilter(-1);
}

void FrameMain_cls::OnMenuFilterDown(wxCommandEvent& event) {
    (void)event;
    if (mpCMain != nullptr) mpCMain->MoveSelectedFilter(1);
}

// ---------------------------------------------------------------- POV-Ray

void FrameMain_cls::OnMenuPovExportSnap(wxCommandEvent& event) {
    (void)event;
    // Exports without rendering. The render command below passes true instead and goes on only
    // when the export reports success.
    if (mpCMain != nullptr) mpCMain->ExportPovSnap(0, false);
}

void FrameMain_cls::OnMenuPovRenderSnap(wxCommandEvent& event) {
    (void)event;
    // Only files that were written are rendered.
    if (mpCMain != nullptr && mpCMain->ExportPovSnap(0, true)) mpCMain->RenderPovSnap(0);
}

void FrameMain_cls::StartPovAnim(int render) {
    if (mpCMain == nullptr) return;
    // The light check is asked once, before an export starts (a second
    // choice only stops the running one).
    const PovRayCtrl_cls* pov = mpCMain->mpCPovRayCtrl;
    // With an export or rendering running, the check is passed over, so the second choice reaches
    // the cancelling branch without a question. Otherwise a refused check ends the command before
    // anything has changed.
    if (!pov->mbExportingAnim && !pov->mbRenderingAnim && !mpCMain->IsPovrayCondistionSatisfiled()) return;
    if (!mpCMain->mpCPovRayCtrl->StartExportPovAnim(render)) {
        // A second choice cancels the running export.
        SendMenuEvent(this, ID_PLAY_STOP);
        return;
    }
    // The time is prepared before the view is armed, and playback starts last, when both are
    // ready.
    mpCMain->SetTimeForPovAnim();
    // The export is armed on view 0, whichever view is active. Remembering it lets OnMenuPlayStop
    // end the export there.
    if (MainGLCanvas_cls* view = GetPCGLCanvas(0)) {
        view->StartExportPovStringProcess();
        mpCExportPovGLCanvas = view;
    }
    mpCMain->mpCTimeCtrl->StartPlayCommand(1);
}

void FrameMain_cls::OnMenuPovExportAnim(wxCommandEvent& event) {
    (void)event;
    StartPovAnim(0);
}

void FrameMain_cls::OnMenuPovRenderAnim(wxCommandEvent& event) {
    (void)event;
    StartPovAnim(1);
}

// ---------------------------------------------------------------- help, information, debugging

void FrameMain_cls::OnHelp(wxCommandEvent& event) {
    (void)event;
    // A pointer that is set means help is already open, and the command does nothing. The pointer
    // has to return to null before help can be opened again.
    if (mpCHelpLauncher != nullptr) return;
    mpCHelpLauncher = new HelpLauncher_cls(this, ResourcePath_cls::Find("Resource/HELP/Kestrune3.chm"));
    // A launcher that failed has said so and is on its way out.
    if (!mpCHelpLauncher->Execute()) mpCHelpLauncher = nullptr;
}

void FrameMain_cls::OnAbout(wxCommandEvent& event) {
    (void)event;
    const long long freeBytes =
        msFuncGetFreeMemory ? msFuncGetFreeMemory() : wxGetFreeMemory().GetValue();
    // The -1 for unknown has to be caught before the division, because -1 / 1048576 is 0 in whole
    // numbers and would be shown as no free memory. A count of 1073741824 bytes gives 1024, and
    // fractions of a megabyte are dropped.
    const wxString memory = freeBytes == -1
                                ? _("Unknown")
                                : CNumber_cls::Printf("%lld", freeBytes / 1048576LL);
    wxString text;
    text += _("Kestrune 3 v 0.85") + "\n";
    // The toolkit the program runs with, as the library names itself.
    text += _("Powered by") + " " + wxGetLibraryVersionInfo().GetVersionString() + "\n";
    text += _("running under") + " " + wxGetOsDescription() + "\n";
    text += _("free memory") + " " + memory + " " + _("MB") + "\n";
    text += "CoreNumber: " + CNumber_cls::Printf("%d", wxThread::GetCPUCount()) + "\n";
    ShowAboutBox(_("About Kestrune3"), text, true);
}

void FrameMain_cls::OnAboutGL(wxCommandEvent& event) {
    (void)event;
    wxString text;
    // Without the OpenGL information the box still opens, with an empty text.
    if (mpCGLInfo != nullptr) {
        text += mpCGLInfo->GetGLVersionStr() + "\n";
        text += mpCGLInfo->GetGLSLVersionStr() + "\n";
        text += mpCGLInfo->GetGLMaxElementsVertices() + "\n";
        text += mpCGLInfo->GetGLMaxElementsIndices() + "\n";
    }
    ShowAboutBox(_("About Open GL"), text, false);
}

void FrameMain_cls::OnAboutNetwork(wxCommandEvent& event) {
    (void)event;
    wxString text;
    if (mpCMain != nullptr) {
        if (mpCMain->mpCIpAddress != nullptr) mpCMain->mpCIpAddress->GetStrAddress(text);
        if (mpCMain->mpCMacAddress != nullptr) mpCMain->mpCMacAddress->GetStrInfo(text);
    }
    text += "\n";
    ShowAboutBox(_("About Network"), text, false);
}

void FrameMain_cls::OnMenuUnlock(wxCommandEvent& event) {
    (void)event;
    // Clears the drawing lock by hand. The lock for modal dialogs is a separate flag and stays as
    // it is.
    GbGLLockDrawing = false;
}

void FrameMain_cls::OnMenuSpecial(wxCommandEvent& event) {
    (void)event;
    // The item is looked up first because SetLabel asserts on an id the bar does not hold. In the
    // new label & marks the mnemonic, and the part after the tab is the shortcut shown beside the
    // entry. Special runs even when the item is missing.
    if (mpMenuBar != nullptr && mpMenuBar->FindItem(ID_OPEN_PROJECT) != nullptr)
        mpMenuBar->SetLabel(ID_OPEN_PROJECT, _("Open Project") + "(&O)\tO");
    if (mpCMain != nullptr) mpCMain->Special();
}
