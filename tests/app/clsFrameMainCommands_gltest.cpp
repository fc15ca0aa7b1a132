// The main window's command bus: every bound id reaches its handler, and the
// larger commands (projects, image sequence, data and POV-Ray output,
// filters, information boxes, quitting) behave as the program needs.
#include <gtest/gtest.h>

#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include <sys/resource.h>

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "CONFITEM/clsConfItem.h"
#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParamGroupGUI.h"
#include "anim/clsParamTL.h"
#include "anim/clsScene.h"
#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/MsgBox.h"
#include "app/ProjectTestSupport.h"
#include "app/clsCommandIds.h"
#include "app/clsGLExtraFrame.h"
#include "app/clsHelpLauncher.h"
#include "app/clsPreference.h"
#include "app/clsTopHalfPanel.h"
#include "app/clsUndoManager.h"
#include "data/DataTestSupport.h"
#include "data/clsDataExporter.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsPeriodicBoundary.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterCtrl.h"
#include "gui/clsButtonEX.h"
#include "gui/clsFileDialogEX.h"
#include "gui/clsMultiInputDialog.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurveGUI.h"
#include "render/clsDrawOption.h"
#include "render/clsDrawOptionGUI.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLAttributeGUI.h"
#include "render/clsGLDrawData.h"
#include "render/clsImgSequence.h"
#include "scene/clsCameraPath.h"
#include "scene/clsCameraPathGUI.h"
#include "scene/clsLightSRC.h"
#include "scene/clsPovFormat.h"
#include "scene/clsPovRayCtrl.h"
#include "scene/clsTexProperty.h"
#include "scene/clsSceneObj.h"
#include "view/clsGLCanvasCtrl.h"
#include "view/clsMoveItem.h"
#include "view/clsStereoGram.h"

namespace {

// The main window with every interaction that would show a window replaced:
// message boxes are answered from a queue (No when it is empty) and
// recorded, the file dialog answers from mFileAnswer, the number entry, the
// information boxes and the pop-up menus are recorded.
class CommandTest : public MainWindowTest {
protected:
    // The base class builds the window first, since everything after it works through mpFrame. The
    // lambdas installed here hold this fixture's address in static hooks, so TearDown has to take
    // each of them out again before the fixture object goes away.
    void SetUp() override {
        MainWindowTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so the failure has to be
        // asked for here. On this path mpTime stays null, which is why TearDown tests it before
        // use.
        if (HasFatalFailure()) return;
        mpTime = mpFrame->GetPCTimeCtrl();
        // Set returns the answerer that was installed before, and it is kept for TearDown to put
        // back. A request is recorded before its answer is looked up, so boxes answered by the
        // default No are counted as well. With mAnswers = {wxID_YES} the first box gets Yes and a
        // second one No.
        mBoxAnswerer = MsgBoxAnswerer_cls::Set([this](const MsgBoxRequest_cls& r) {
            mBoxes.push_back(r);
            if (mAnswers.empty()) return static_cast<int>(wxID_NO);
            const int answer = mAnswers.front();
            mAnswers.erase(mAnswers.begin());
            return answer;
        });
        mFileAnswerer = wxFileDialogEX::SetAnswerer([this](const FileDialogRequest_cls& r) {
            mFileRequests.push_back(r);
            return mFileAnswer;
        });
        FrameMain_cls::msFuncShowAboutBox = [this](const wxString& caption, const wxString& text,
                                                   bool url) {
            mAboutCaptions.push_back(caption);
            mAboutTexts.push_back(text);
            mAboutURL.push_back(url);
        };
        // The value the prompt would start from is kept in mNumberShown, and mNumberAnswer is
        // returned as if typed. The limits passed in are ignored, so a test must choose an answer
        // that suits its scene; -1 stands for a cancelled prompt.
        FrameMain_cls::msFuncGetNumber = [this](const wxString&, const wxString&, const wxString&,
                                                long value, long, long) {
            ++mNumberAsked;
            mNumberShown = value;
            return mNumberAnswer;
        };
        // Only the ids are copied out, in menu order and without separators, so a test can compare
        // them after the menu itself is gone. Nothing is popped up, which would otherwise wait for
        // a click.
        FrameMain_cls::msFuncPopupMenu = [this](wxWindow*, wxMenu* menu) {
            std::vector<int> ids;
            for (const wxMenuItem* item : menu->GetMenuItems())
                if (!item->IsSeparator()) ids.push_back(item->GetId());
            mPopups.push_back(ids);
        };
        // CreateTempFileName reserves its unique name by creating a file. That file has to go
        // before a folder can be made under the same name.
        mStrDir = wxFileName::CreateTempFileName("kestrune-cmd");
        wxRemoveFile(mStrDir);
        wxMkdir(mStrDir);
    }

    void TearDown() override {
        // The answerers that were there before SetUp come back, while the frame's own hooks are
        // simply cleared. msFuncGetFreeMemory is cleared too although SetUp does not set it,
        // because the test of the information boxes does.
        MsgBoxAnswerer_cls::Set(mBoxAnswerer);
        wxFileDialogEX::SetAnswerer(mFileAnswerer);
        FrameMain_cls::msFuncShowAboutBox = nullptr;
        FrameMain_cls::msFuncGetNumber = nullptr;
        FrameMain_cls::msFuncPopupMenu = nullptr;
        FrameMain_cls::msFuncGetFreeMemory = nullptr;
        // The quitting test destroys the window, and then mpTime points at nothing valid. The weak
        // reference is therefore asked as well as the pointer. A test that leaves the animation
        // playing is stopped here, before the base class takes the window down.
        if (mpTime != nullptr && mWeakFrame) mpTime->mbPlaying = false;
        MainWindowTest::TearDown();
        wxFileName::Rmdir(mStrDir, wxPATH_RMDIR_RECURSIVE);
    }

    // Queues the command to the window and handles what is queued.
    void Post(int id, long extra = 0) {
        // wxQueueEvent takes ownership of the event, so it is not deleted here. Because the
        // pending events are processed before Post returns, a test can check the effect of the
        // command on its next line. The extra value travels with the event; the filter pop-up
        // reads its list number from it.
        wxCommandEvent* event = new wxCommandEvent(wxEVT_MENU, id);
        event->SetExtraLong(extra);
        wxQueueEvent(mpFrame, event);
        wxTheApp->ProcessPendingEvents();
    }

    // The answer stays in force until it is changed, so several commands in a row can be given the
    // same path. Tests use this to save a project and then open that same file with one call.
    void ChooseFile(const wxString& path) {
        mFileAnswer.mResult = wxID_OK;
        mFileAnswer.mArrPaths = wxArrayString(1, &path);
    }
    // A default-constructed answer stands for a dialog closed without a choice. It also drops the
    // path of an earlier ChooseFile.
    void CancelFile() { mFileAnswer = FileDialogAnswer_cls(); }

    // The index must be 0, 1 or 2 and is not checked. List 0 takes Boolean and Filtering, list 1
    // takes Object, Grid, Text and Stick, and list 2 takes DataBox, CopyBox, Fog and BG, as the
    // table in FilterIdsAddTheTypeTheyNameToItsList checks.
    FilterCtrl_cls* List(int i) { return mpMain->mpCFilterCtrl[i]; }
    wxString Path(const wxString& name) { return mStrDir + "/" + name; }

    // Borrowed from the window and valid only as long as the window lives.
    TimeCtrl_cls* mpTime = nullptr;
    MsgBoxAnswerer_cls::Function mBoxAnswerer;
    wxFileDialogEX::Answerer mFileAnswerer;
    std::vector<MsgBoxRequest_cls> mBoxes;
    // Answers are taken from the front, one for each box, so they must be listed in the order in
    // which the command asks.
    std::vector<int> mAnswers;
    std::vector<FileDialogRequest_cls> mFileRequests;
    FileDialogAnswer_cls mFileAnswer;
    std::vector<wxString> mAboutCaptions;
    std::vector<wxString> mAboutTexts;
    std::vector<bool> mAboutURL;
    int mNumberAsked = 0;
    // Starts at -2, a value different from the -1 used for a cancelled answer, so a prompt that
    // was not shown can be told from one that was.
    long mNumberShown = -2;
    long mNumberAnswer = -1;
    std::vector<std::vector<int>> mPopups;
    wxString mStrDir;
};

// ---------------------------------------------------------------- dispatch

struct Binding {
    // One row for each command id. The test reads count before and after posting the id and wants
    // a strictly larger figure, so a yes-or-no state is written as 0 or 1 and a figure that falls
    // is written negated.
    int id;
    std::function<int()> count;  // a figure the handler raises
    // Sent as the event's extra value. Of the rows below only ID_FILTER_POPUP sets it, to name
    // list 1.
    long extra = 0;
};

// The rows run in table order in one and the same window, and later rows live on what earlier ones
// left. ID_REDO, for instance, redoes what ID_UNDO has just taken back, and the Up, Down and
// Delete rows work on the filter selected for ID_FILTER_UP. Moving or removing a row can therefore
// break its neighbours.
TEST_F(CommandTest, EveryBoundIdReachesItsHandler) {
    MainGLCanvas_cls* active = mpFrame->mpCActiveGLCanvas;
    GLCanvasCtrl_cls* ctrl0 = mpFrame->GetPCGLCanvasCtrl(0);
    ParamGUICtrl_cls* timeline = mpMain->mpCParamGUICtrl;
    PovRayCtrl_cls* pov = mpMain->mpCPovRayCtrl;
    GbGLLockDrawing = false;
    HelpLauncher_cls::OpenCommandFinder finder =
        HelpLauncher_cls::SetOpenCommandFinder([](const wxString&, const wxString&) { return wxString(); });
    // No viewer installed on the machine is started: Help shows its message.
    const std::vector<wxString> viewers = HelpLauncher_cls::SetKnownViewers({});
    // The ID_DESELECT row makes this object the current selection, so that the command has
    // something to let go of. As a local it must not stay selected after the test, and the row
    // itself checks that the selection is null.
    SceneObj_cls selected("Selected", true, true);
    auto flag = [](bool b) { return b ? 1 : 0; };
    auto shown = [](const wxWindow* w) { return w != nullptr && w->IsShown() ? 1 : 0; };
    ParamGroupGUI_cls* remapHeader = mpTime->mpCTimeRemap->mpCParamGroupGUI;
    // Position of the selected filter of list 1.
    auto selectedAt = [this] {
        // Gives the index of the first selected filter, or -1 if none is selected. The Up row uses
        // it negated: moving from index 2 to index 1 takes the figure from -2 to -1, which counts
        // as a rise. Down uses it as it is.
        for (int i = 0; i < List(1)->GetFilterCount(); ++i)
            if (List(1)->GetIterN(i)->GetPCData()->mbSelected) return i;
        return -1;
    };
    // Summing the three lists lets the add and delete rows work without knowing which list the
    // filter belongs to.
    auto filters = [this] {
        return List(0)->GetFilterCount() + List(1)->GetFilterCount() + List(2)->GetFilterCount();
    };
    // The camera's view angle as its field in the view and camera dialog shows it.
    auto shownCameraAngle = [this] {
        // The row is found by the address of the value it edits and by its type, so the check
        // survives a reordering of the form. The figure is read from the text control and not from
        // the value, since only the control shows that the refresh took place. If no row matches,
        // -1 comes back both before and after, and the check fails.
        MultiInputPanel_cls* form = mpMain->mpCCameraPathCtrl->mpCDialog->mpCCameraPanel;
        for (int i = 0; i < form->GetItemCount(); ++i) {
            const InputItem_cls* row = form->GetPCItem(i);
            if (row->mpValue == &mpMain->mpCCameraPath->CameraVAngle.mValue && row->mType == TypeDouble)
                return wxAtoi(static_cast<wxTextCtrl*>(row->mpCCtrl)->GetValue());
        }
        return -1;
    };
    const std::vector<Binding> bindings = {
        {ID_REFRESH_SB, [&] { return flag(mpFrame->GetStatusBar()->GetStatusText(2).empty()); }},
        {ID_EXPORT_DATA, [&] { return shown(mpMain->mpCDataExporter->mpCDialog.get()); }},
        {ID_SAVE_SNAPSHOT, [&] { return flag(active->mbSaveImage); }},
        {ID_SAVE_IMGSEQ, [&] { return shown(mpMain->mpCImgSequence->mpCImgSequenceGUI.get()); }},
        {ID_CLOSE_DATA, [&] { return static_cast<int>(GCUndoList.GetSize()); }},
        {ID_UNDO, [&] { return -static_cast<int>(GCUndoList.GetPosition()); }},
        {ID_REDO, [&] { return static_cast<int>(GCUndoList.GetPosition()); }},
        {ID_MOVE_FRAME, [&] { return mNumberAsked; }},
        {ID_TIME_REMAP, [&] { return shown(remapHeader) ? 0 : 1; }},
        {ID_PREFERENCE, [&] { return shown(mpFrame->mpCPreference->GetPFrame()); }},
        {ID_DESELECT, [&] { return flag(MoveItem_cls::GetSelection() == nullptr); }},
        {ID_SET_KEY_POS, [&] { return static_cast<int>(GCUndoList.GetPosition()); }},
        {ID_SET_KEY_POS_ROT, [&] { return static_cast<int>(GCUndoList.GetPosition()); }},
        {ID_SET_KEY_ANC, [&] { return static_cast<int>(GCUndoList.GetPosition()); }},
        {ID_PLAY_STOP, [&] { return flag(!mpTime->mbPlaying); }},
        {ID_REFRESH_GL, [&] { return flag(active->mDrawnTime == -1.0); }},
        {ID_REFRESH_TL, [&] { return flag(ParamTL_cls::msCurrentDoubleIndex >= 0); }},
        {ID_REFRESH_ATTRIB, [&] {
             // The prepare step sets the draw type to 2 behind the panel's back, so the second
             // swatch comes into view only when the command makes the panel follow the value.
             return flag(mpFrame->GetPCActiveFileSequence()->mApCGLAttribute[0]->mpCGUI->mApCSwatch[1]->IsShown());
         }},
        {ID_OPEN_CAMERA_PATH, [&] { return shown(mpMain->mpCCameraPathCtrl->mpCDialog.get()); }},
        {ID_REFRESH_CAMCONF, shownCameraAngle},
        {ID_REFRESH_COLOR, [&] {
             return flag(mpMain->mpCColorCurveCtrl->mpCColorCurveGUI->mpCButtonKeyColor->GetBackgroundColour() == *wxBLACK);
         }},
        {ID_REFRESH_DRAWOPTIONS, [&] {
             // The row below the shadow quality label row is looked at. Shadows are switched on
             // directly in the value by the prepare step, and the row becomes usable only once the
             // page is refreshed from it.
             const DrawOptionGUI_cls* page = mpMain->mpCDrawOption->mpCGUI;
             return flag(page->mpCMInputPanel->GetPCwxWindow(page->mRowShadowQL + 1)->IsEnabled());
         }},
        {ID_OPEN_LIGHT, [&] { return shown(mpMain->mpCLightSRCCtrl->mpCDialog.get()); }},
        {ID_REFRESH_LIGHT, [&] {  // the editor rebinds to the current light
             // The addresses are compared, not the values: the form has to edit the visibility of
             // light 1 itself. Equal values would prove nothing, as two lights may well be
             // switched the same way.
             const LightSRCGUI_cls* dialog = mpMain->mpCLightSRCCtrl->mpCDialog.get();
             return flag(dialog->mpCMInputPanel->GetPCItem(dialog->mRowValid)->mpValue ==
                         &mpMain->mpCLightSRCCtrl->mApCLight[1]->mCVisible.mValue);
         }},
        {ID_REFRESH_STEREO, [&] {
             // With the camera setting set to 1 beforehand, a refresh has to bring the type row
             // into view.
             const StereoGramGUI_cls* dialog = mpMain->mpCStereoGram->mpCStereoGramGUI;
             return flag(dialog->mpCMInputPanel->GetPCwxWindow(dialog->mRowType)->IsShown());
         }},
        {ID_OPEN_STEREO, [&] { return shown(mpMain->mpCStereoGram->GetPDialog()); }},
        {ID_RESIZED_TL, [&] { return flag(timeline->mPendingScrollPos == -1); }},
        {ID_SYNC_GLCTRL, [&] { return ctrl0->mNumUpdateWindow; }},
        {ID_FILTER_REFRESH, [&] {
             // The prepare step appends a data box with a scale key of 5, so the last filter of
             // list 2 is the one to watch. mScale is what the filter works with at the moment, and
             // it takes on the key's value only at the refresh. The null test covers an empty
             // list.
             FilterBase_cls* last = List(2)->GetIterN(List(2)->GetFilterCount() - 1);
             return last != nullptr ? static_cast<int>(last->GetPCData()->mScale[0]) : 0;
         }},
        {ID_LAYOUT_2H, [&] { return flag(mpFrame->mpCTopHalfPanel->mCPreviewPanelType.mValue == 2); }},
        {ID_LAYOUT_1, [&] { return flag(mpFrame->mpCTopHalfPanel->mCPreviewPanelType.mValue == 0); }},
        {ID_EXTRA_VIEW, [&] { return flag(mpFrame->mpCGLExtraFrame->IsShown()); }},
        {ID_OPEN_COLOR_CURVE, [&] { return shown(mpMain->mpCColorCurveCtrl->mpCColorCurveGUI.get()); }},
        {ID_OPEN_TEXTURE, [&] { return shown(mpMain->mpCTexPropertyCtrl->mpCDialog.get()); }},
        {ID_OPEN_POVRAY, [&] { return shown(pov->mpCPovRayGUI.get()); }},
        {ID_OPEN_PERIODIC_BOUNDARY, [&] { return shown(mpMain->mpCPeriodicBoundary->mpCDialog.get()); }},
        {ID_FILTER_POPUP, [&] { return static_cast<int>(mPopups.size()); }, 1},
        {ID_FILTER_MANIPULATE, [&] { return static_cast<int>(mPopups.size()); }},
        {ID_FILTER_ADD_STICK, filters},
        {ID_FILTER_UP, [&] { return -selectedAt(); }},
        {ID_FILTER_DOWN, [&] { return selectedAt(); }},
        {ID_FILTER_DELETE, [&] { return -filters(); }},
        {ID_POV_EXPORT_SNAP, [&] { return flag(wxFileExists(Path("povsnap0000.pov")) && wxFileExists(Path("povsnap0000.ini"))); }},
        {ID_POV_RENDER_SNAP, [&] { return flag(!pov->mbPovRayIdle); }},
        {ID_ABOUT, [&] { return static_cast<int>(mAboutCaptions.size()); }},
        {ID_ABOUT_GL, [&] { return static_cast<int>(mAboutCaptions.size()); }},
        {ID_ABOUT_NETWORK, [&] { return static_cast<int>(mAboutCaptions.size()); }},
        {ID_HELP, [&] { return static_cast<int>(mBoxes.size()); }},
        {ID_UNLOCK_DEBUG, [&] { return flag(!GbGLLockDrawing); }},
        {ID_SPECIAL_DEBUG, [&] { return flag(GbSpecial); }},
    };
    // What each handler needs to have something to do.
    auto prepare = [&](int id) {
        // Most cases change a value directly instead of through its control, so that control and
        // value disagree until the command under test brings them together. Commands not listed
        // here already have something to do in the window as the earlier rows left it.
        switch (id) {
            case ID_UNDO: Post(ID_FILTER_ADD_GRID); break;  // something to undo, then to redo
            case ID_PLAY_STOP: mpTime->mbPlaying = true; break;
            case ID_TIME_REMAP:  // shown, then the unchecked entry hides it
                mpTime->UseTimeRemap.mValue = true;
                timeline->HideAndShow();
                timeline->RecheckSize();
                break;
            // An index of -1 means that no entry has been handed out, so an index of 0 or more
            // afterwards shows that the timeline was gone through again.
            case ID_REFRESH_TL: ParamTL_cls::msCurrentDoubleIndex = -1; break;
            case ID_RESIZED_TL:  // a re-layout waiting for its scroll position
                timeline->mPendingScrollPos = 0;
                timeline->Freeze();
                break;
            // The command resets the drawn time to -1.0. Starting from another value is what makes
            // the reset visible.
            case ID_REFRESH_GL: active->mDrawnTime = 0.5; break;
            case ID_POV_EXPORT_SNAP: {  // a working folder that exists
                wxString line = "PathPovWork=" + mStrDir;
                pov->ReadStrLine(line);
                pov->UpdateItems(true);
                break;
            }
            case ID_POV_RENDER_SNAP: {  // a renderer that takes a moment, in a folder that exists
                wxString lines[] = {"PathPovRay=" + Path("renderer"), "PathPovWork=" + mStrDir};
                // The script sleeps for two seconds so that the renderer is still running when the
                // row reads mbPovRayIdle; one that ended at once could already be idle again. The
                // temporary wxFFile is destroyed at the end of the statement, so the script is
                // written and closed before it is made executable and started.
                wxFFile(Path("renderer"), "w").Write("#!/bin/sh\nexec sleep 2\n");
                wxChmod(Path("renderer"), 0700);
                for (wxString& line : lines) pov->ReadStrLine(line);
                pov->UpdateItems(true);
                break;
            }
            case ID_DESELECT: MoveItem_cls::SetSelection(&selected); break;
            case ID_REFRESH_SB: mpFrame->GetStatusBar()->SetStatusText("x", 2); break;
            // The last filter is chosen because it has room to move up. The following Down and
            // Delete rows rely on this same selection.
            case ID_FILTER_UP: List(1)->GetIterN(List(1)->GetFilterCount() - 1)->GetPCData()->mbSelected = true; break;
            case ID_UNLOCK_DEBUG: GbGLLockDrawing = true; break;
            case ID_SPECIAL_DEBUG: GbSpecial = false; break;
            case ID_REFRESH_DRAWOPTIONS: mpMain->mpCDrawOption->mCShadow.mValue = 1; break;
            case ID_REFRESH_CAMCONF: mpMain->mpCCameraPath->CameraVAngle.mValue = 77.0; break;
            case ID_REFRESH_LIGHT: mpMain->mpCLightSRCCtrl->mCurrentLight = 1; break;
            case ID_REFRESH_STEREO: mpMain->mpCStereoGram->mCCameraSetting.mValue = 1; break;
            case ID_REFRESH_ATTRIB: mpFrame->GetPCActiveFileSequence()->mApCGLAttribute[0]->mCDrawType.mValue = 2; break;
            case ID_REFRESH_COLOR:  // no curve linked: the key-colour button turns black
                mpMain->mpCColorCurveCtrl->mpCColorCurveGUI->mpCButtonKeyColor->SetBackgroundColour(*wxWHITE);
                break;
            case ID_FILTER_ADD_STICK: Post(ID_FILTER_ADD_TEXT); break;  // the stick goes second
            case ID_FILTER_REFRESH: {  // a scale key the data takes on at the refresh
                // The key is set on the curve alone, and the current scale still has its old value
                // until ID_FILTER_REFRESH is posted. The row above reads that current scale.
                FilterBase_cls* f = List(2)->AddFilter(FILTER_DATABOX, -1, nullptr, nullptr, nullptr, nullptr);
                const double five[3] = {5.0, 5.0, 5.0};
                f->GetPCData()->mpCScale->SetKeyFrame(five, true, -1);
                break;
            }
            default: break;
        }
    };
    // The figure is read after prepare and not before it. Preparing may itself post commands, as
    // when a grid is added for ID_UNDO, and their effect must not be taken for that of the command
    // being tested.
    for (const Binding& b : bindings) {
        SCOPED_TRACE(b.id);
        prepare(b.id);
        const int before = b.count();
        Post(b.id, b.extra);
        EXPECT_GT(b.count(), before);
    }
    // Both settings outlive this test, so the earlier ones are put back.
    HelpLauncher_cls::SetOpenCommandFinder(finder);
    HelpLauncher_cls::SetKnownViewers(viewers);
    // Help found neither a command nor a known viewer and only showed a message, so no launcher
    // may have been left behind.
    EXPECT_EQ(mpFrame->mpCHelpLauncher, nullptr);
    // The extra view was opened by its row in the table and is hidden again. GbSpecial is global
    // and goes back to false for the same reason, and the pumping then lets events the commands
    // left behind run while the window still exists.
    mpFrame->mpCGLExtraFrame->Show(false);
    GbSpecial = false;
    TestSupport::PumpEvents(50);
}

namespace {

// Notes the title of the form dialog it answers with Cancel.
class CancelFormDialog : public wxExpectModalBase<MultiInputDialog_cls, CancelFormDialog> {
public:
    // The title pointer is borrowed and has to outlive the dialog call. The title is written
    // through it because OnInvoked is const and cannot change a member of this object.
    explicit CancelFormDialog(wxString* title) : mpTitle(title) {}

protected:
    // wxWidgets calls this in place of showing the dialog, and the returned id becomes the result
    // of ShowModal. Nothing has to be clicked, and the form counts as cancelled.
    int OnInvoked(MultiInputDialog_cls* dialog) const override {
        *mpTitle = dialog->GetTitle();
        return wxID_CANCEL;
    }

private:
    wxString* mpTitle;
};

}  // namespace

TEST_F(CommandTest, SceneCommandRunsTheSceneDialog) {
    // wxTEST_DIALOG fails the test if the expected dialog does not come up while Post runs, so the
    // title is known to have been filled in when it is compared. The unchanged undo position shows
    // that a cancelled form records no step.
    wxString title;
    const unsigned position = GCUndoList.GetPosition();
    wxTEST_DIALOG(Post(ID_SCENE_CONFIG), CancelFormDialog(&title));
    EXPECT_EQ(title, "Scene Config");
    EXPECT_EQ(GCUndoList.GetPosition(), position) << "Cancel changes nothing";
}

// ---------------------------------------------------------------- filters

TEST_F(CommandTest, FilterIdsAddTheTypeTheyNameToItsList) {
    struct Case { int id; int type; int list; };
    // The two ID_MENU_ ids are not tied to a type by their name; both are expected to give a
    // Boolean filter in list 0. That makes ID_MENU_FILTER_OBJECT the second command to add a
    // Boolean, which the name Boolean01 further down depends on.
    const Case cases[] = {
        {ID_FILTER_ADD_BOOLEAN, FILTER_BOOLEAN, 0}, {ID_MENU_FILTER_OBJECT, FILTER_BOOLEAN, 0},
        {ID_FILTER_ADD_DATABOX, FILTER_DATABOX, 2}, {ID_MENU_FILTER_WORLD, FILTER_BOOLEAN, 0},
        {ID_FILTER_ADD_OBJECT, FILTER_OBJECT, 1},   {ID_FILTER_ADD_GRID, FILTER_GRID, 1},
        {ID_FILTER_ADD_TEXT, FILTER_TEXT, 1},       {ID_FILTER_ADD_FOG, FILTER_FOG, 2},
        {ID_FILTER_ADD_FILTERING, FILTER_FILTERING, 0}, {ID_FILTER_ADD_COPYBOX, FILTER_COPYBOX, 2},
        {ID_FILTER_ADD_STICK, FILTER_STICK, 1},     {ID_FILTER_ADD_BG, FILTER_BG, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(FrameMain_cls::GetFilterTypeFromEnum(c.id), c.type);
        // The count before the command is also the index the new filter must have after it, since
        // filters are added at the end. The ASSERT on the new count protects the lines below,
        // which use the filter at that index without testing it for null.
        const int n = List(c.list)->GetFilterCount();
        Post(c.id);
        ASSERT_EQ(List(c.list)->GetFilterCount(), n + 1);
        EXPECT_EQ(List(c.list)->GetIterN(n)->GetType(), c.type);
        // Only the types with a placement show their root on the timeline.
        const std::vector<ParamGroup_cls*> groups = mpMain->mpCParamGUICtrl->mVpCParamGroup;
        // The filter's root group is searched for by pointer among the groups the timeline holds.
        // A grid has to be found there, whereas a fog must not be.
        const bool onTimeline = std::find(groups.begin(), groups.end(),
                                          List(c.list)->GetIterN(n)->GetPCData()->mpCRoot) != groups.end();
        const bool placed = c.type != FILTER_FOG && c.type != FILTER_COPYBOX &&
                            c.type != FILTER_FILTERING && c.type != FILTER_STICK;
        EXPECT_EQ(onTimeline, placed);
    }
    // Names are numbered from 00 within a type, in the order the filters were added.
    EXPECT_EQ(List(0)->GetIterN(0)->GetPCData()->GetName(), "Boolean00");
    EXPECT_EQ(List(0)->GetIterN(1)->GetPCData()->GetName(), "Boolean01");
    // A type number that belongs to none of the lists has to give null rather than some default
    // list.
    EXPECT_EQ(FilterCtrl_cls::GetPCFilterCtrlFromType(10), nullptr);
}

TEST_F(CommandTest, MovingAndDeletingFiltersOfEveryListAreSingleUndoSteps) {
    struct Case { int list; int add; };
    const Case cases[] = {{0, ID_FILTER_ADD_BOOLEAN}, {1, ID_FILTER_ADD_TEXT}, {2, ID_FILTER_ADD_FOG}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // The names stand for the order of the filters. They are read afresh at each call, so no
        // pointers are held to filters that an undo or a delete may have replaced.
        auto names = [&] {
            std::vector<wxString> out;
            for (FilterBase_cls* f : List(c.list)->mListpCFilter) out.push_back(f->GetPCData()->GetName());
            return out;
        };
        Post(c.add);
        Post(c.add);
        const std::vector<wxString> start = names();
        ASSERT_EQ(start.size(), 2u);
        // With the names A and B in the list, B is selected and moved up, which gives B, A; one
        // undo must give A, B again. Then A is deleted, leaving B, and one undo must bring A back
        // to the front and not to the end.
        mpMain->SelectFilter(List(c.list)->GetIterN(1), true);
        Post(ID_FILTER_UP);
        EXPECT_EQ(names(), (std::vector<wxString>{start[1], start[0]}));
        Post(ID_UNDO);
        EXPECT_EQ(names(), start);
        // The selection is made anew instead of trusting what the undo left selected.
        mpMain->SelectFilter(List(c.list)->GetIterN(0), true);
        Post(ID_FILTER_DELETE);
        EXPECT_EQ(names(), std::vector<wxString>{start[1]});
        Post(ID_UNDO);
        EXPECT_EQ(names(), start);
        // Move and delete have been undone already, so two more undos have only the two adds left
        // to take back. Had one of the commands recorded an additional step, one of the
        // comparisons on the way would see the wrong list.
        Post(ID_UNDO);
        Post(ID_UNDO);
        EXPECT_TRUE(names().empty()) << "each add was one step";
    }
}

TEST_F(CommandTest, AddingAFilterIsOneUndoStepAndRedoRestoresItsScale) {
    // The scale is taken from its curve at time 0 and not from the filter's current value, so the
    // check after the redo covers the restored curve. The filter is fetched again each time
    // because undo and redo remove and bring back the list entry.
    auto scale = [this] {
        FilterBase_cls* filter = List(0)->GetIterN(0);
        return filter->GetPCData()->mpCScale->GetInterpolatedValue(0.0);
    };
    const std::vector<double> one = {1.0, 1.0, 1.0};
    const unsigned position = GCUndoList.GetPosition();
    Post(ID_FILTER_ADD_BOOLEAN);
    ASSERT_EQ(List(0)->GetFilterCount(), 1);
    EXPECT_EQ(scale(), one);
    // An undo block opened by the command must also be closed by it, or the depth would stay above
    // 0.
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);

    Post(ID_UNDO);
    EXPECT_EQ(List(0)->GetFilterCount(), 0);
    EXPECT_EQ(GCUndoList.GetPosition(), position);
    Post(ID_REDO);
    ASSERT_EQ(List(0)->GetFilterCount(), 1);
    EXPECT_EQ(List(0)->GetIterN(0)->GetPCData()->GetName(), "Boolean00");
    EXPECT_EQ(scale(), one);
}

TEST_F(CommandTest, FilterPopupShowsTheListsTypesAndNothingForOtherNumbers) {
    // Only list numbers 0 to 2 exist. Number 2 opens a menu, while 3 and -1 lie just outside on
    // either side and must open none, so a single menu is recorded for three commands.
    Post(ID_FILTER_POPUP, 2);
    Post(ID_FILTER_POPUP, 3);
    Post(ID_FILTER_POPUP, -1);
    ASSERT_EQ(mPopups.size(), 1u);
    EXPECT_EQ(mPopups[0], (std::vector<int>{ID_FILTER_ADD_DATABOX, ID_FILTER_ADD_COPYBOX,
                                           ID_FILTER_ADD_FOG, ID_FILTER_ADD_BG}));
}

// ---------------------------------------------------------------- refresh of the views

TEST_F(CommandTest, RefreshGLResetsEverySceneTimeButLeavesAHiddenExtraViewAlone) {
    // A shown extra view may be painted for reasons of its own, so the comparison of paint counts
    // at the end means something only while it is hidden. The extra view is canvas 4, after the
    // canvases 0 to 3 of the main window.
    ASSERT_FALSE(mpFrame->mpCGLExtraFrame->IsShown());
    MainGLCanvas_cls* extra = mpFrame->GetPCGLCanvas(4);
    for (int i = 0; i <= 4; ++i) mpFrame->GetPCGLCanvas(i)->mDrawnTime = 0.25;
    const int extraPaints = extra->mPaintCount;
    Post(ID_REFRESH_GL);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(mpFrame->GetPCGLCanvas(i)->mDrawnTime, -1.0);
    EXPECT_EQ(mpFrame->GetPCGLCanvas(0)->mDrawnFrameIndex, -1);  // the upper pane repaints
    // A repaint asked for by the command would come later through the event loop, so events are
    // pumped before the count is compared.
    TestSupport::PumpEvents(100);
    EXPECT_EQ(extra->mPaintCount, extraPaints);
}

// ---------------------------------------------------------------- projects

TEST_F(CommandTest, OpenProjectCancelledOrUnreadableChangesNothing) {
    // A filter, a frame number and a remembered path give a failed open something to destroy. Each
    // of them is checked at the end of the test.
    List(1)->AddFilter(FILTER_GRID, 0, nullptr, nullptr, nullptr, nullptr);
    mpTime->mFrame = 7;
    mpFrame->mCLastOpenedFileKVP.mStrItem = "/somewhere/old.kvp";

    // Even a cancelled dialog shows how it was set up: the remembered path is split into its
    // folder, /somewhere, and its file name, old.kvp. That the file does not exist makes no
    // difference here.
    CancelFile();
    Post(ID_OPEN_PROJECT);
    ASSERT_EQ(mFileRequests.size(), 1u);
    EXPECT_EQ(mFileRequests[0].mStrMessage, "Select a project file");
    EXPECT_EQ(mFileRequests[0].mStrWildcard, "Project file (*.kvp)|*.kvp");
    EXPECT_EQ(mFileRequests[0].mStrDirectory, "/somewhere");
    EXPECT_EQ(mFileRequests[0].mStrFileName, "old.kvp");

    const wxString missing = Path("missing.kvp");
    // Now a path is chosen, but nothing can be read from it. The failure has to be noticed before
    // filters, frame, title or remembered path are touched.
    ChooseFile(missing);
    Post(ID_OPEN_PROJECT);
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes[0].mStrMessage, "Read Configure Fails" + missing);
    EXPECT_EQ(mBoxes[0].mStrCaption, "Warning");
    EXPECT_EQ(mBoxes[0].mpParent, nullptr) << "the box has no parent window";

    EXPECT_EQ(List(1)->GetFilterCount(), 1);
    EXPECT_EQ(mpTime->mFrame, 7);
    EXPECT_EQ(mpFrame->mCLastOpenedFileKVP.mStrItem, "/somewhere/old.kvp");
    EXPECT_FALSE(mpFrame->mbProjectFileSet);
    EXPECT_EQ(mpFrame->GetTitle(), "Kestrune 3 v 0.85");
}

TEST_F(CommandTest, SaveBeforeAnyProjectIsSaveAsThenSaveWritesTheSameFileAndOpenReadsIt) {
    // A path from the settings does not count as an open project while mbProjectFileSet is false.
    // It supplies the folder for the dialog but not the name, so the name field offers the bare
    // extension.
    mpFrame->mCLastOpenedFileKVP.mStrItem = mStrDir + "/configured.kvp";
    const wxString path = Path("scene one.kvp");
    ChooseFile(path);
    Post(ID_SAVE_PROJECT);
    ASSERT_EQ(mFileRequests.size(), 1u);
    EXPECT_EQ(mFileRequests[0].mStrMessage, "Select a file");
    EXPECT_EQ(mFileRequests[0].mStyle, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(mFileRequests[0].mStrDirectory, mStrDir);
    EXPECT_EQ(mFileRequests[0].mStrFileName, ".kvp");
    ASSERT_TRUE(wxFileExists(path));
    EXPECT_TRUE(mpFrame->mbProjectFileSet);
    EXPECT_EQ(mpFrame->GetTitle(), "Kestrune3 - " + path);

    // Save writes into the same file without asking.
    wxRemoveFile(path);
    Post(ID_SAVE_PROJECT);
    EXPECT_EQ(mFileRequests.size(), 1u);
    EXPECT_TRUE(wxFileExists(path));
    EXPECT_FALSE(GbGLLockModalDialog);

    // Opening it clears data and filters first and takes its path.
    List(0)->AddFilter(FILTER_BOOLEAN, 0, nullptr, nullptr, nullptr, nullptr);
    // Frame 9 and the path None are set so that the open has something to change: the frame has to
    // go back to 0, and the path has to come from the file that was opened.
    mpTime->mFrame = 9;
    mpFrame->mCLastOpenedFileKVP.mStrItem = "None";
    ChooseFile(path);
    Post(ID_OPEN_PROJECT);
    EXPECT_TRUE(mBoxes.empty());
    EXPECT_EQ(List(0)->GetFilterCount(), 0);
    EXPECT_EQ(mpTime->mFrame, 0);
    EXPECT_EQ(mpFrame->mCLastOpenedFileKVP.mStrItem, path);
    EXPECT_EQ(mpFrame->GetTitle(), "Kestrune3 - " + path);
    EXPECT_EQ(mpFrame->GetStatusBar()->GetStatusText(3), "");
    // Once a project is set, the dialog offers its real name and no longer just the extension.
    Post(ID_SAVE_PROJECT_AS);
    EXPECT_EQ(mFileRequests.back().mStrFileName, "scene one.kvp");
}

TEST_F(CommandTest, AProjectWithoutDataTakesTheClosedFileOffTheStatusBar) {
    const wxString path = Path("no data.kvp");
    ChooseFile(path);
    // The project is saved before any data is opened, so it holds no sequence. The same file
    // answer serves again for the open further down.
    Post(ID_SAVE_PROJECT_AS);
    ASSERT_TRUE(wxFileExists(path));
    DataTest::TempDir data;
    DataTest::WriteRunSequence(data, 2, 20);
    DataTest::SetRunLayout(mpMain->mpCDataLoader);
    mpMain->OpenDataFile(data.WxFile("run_1000.dat"));
    // The path has to be on the status bar first; otherwise finding it empty after the open would
    // prove nothing.
    mpFrame->UpdateStatusText();
    ASSERT_TRUE(mpFrame->GetStatusBar()->GetStatusText(0).EndsWith("run_1000.dat"));
    Post(ID_OPEN_PROJECT);
    EXPECT_TRUE(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath().empty());
    EXPECT_EQ(mpFrame->GetStatusBar()->GetStatusText(0), "");
}

// A file that is no project is refused before anything is cleared, with a
// message that names its first bad line.
TEST_F(CommandTest, AJunkProjectIsRefusedAndSceneDataAndTitleStay) {
    const wxString good = Path("good.kvp");
    ChooseFile(good);
    Post(ID_SAVE_PROJECT_AS);
    ASSERT_TRUE(wxFileExists(good));
    const wxString title = mpFrame->GetTitle();
    DataTest::TempDir data;
    DataTest::WriteRunSequence(data, 2, 20);
    DataTest::SetRunLayout(mpMain->mpCDataLoader);
    mpMain->OpenDataFile(data.WxFile("run_1000.dat"));
    const wxString dataPath = mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath();
    ASSERT_FALSE(dataPath.empty());
    List(0)->AddFilter(FILTER_BOOLEAN, 0, nullptr, nullptr, nullptr, nullptr);
    // The bytes only look random: they come from a fixed formula, so each run tests the same file.
    // Byte 0 is 13 and byte 1 is 7932 % 256 = 252. As 7919 is odd, 256 consecutive bytes take
    // every value once, zero included, so the text has to be handled with its length and not as a
    // C string.
    std::string random(600, '\0');
    for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 7919 + 13) % 256);
    // A null in named means that the test wants a message but does not say which line it quotes,
    // since what counts as a line in the random bytes is not worth fixing.
    const struct {
        const char* what;
        std::string text;
        const char* named;  // the line the message names
    } cases[] = {
        {"random bytes", random, nullptr},
        {"no line of a project", "hello\nworld\n", "hello"},
        {"a data type that is no number", "DataLoadDataType=banana\n", "DataLoadDataType=banana"},
        {"a data type out of range", "DataLoadDataType=9\n", "DataLoadDataType=9"},
        {"a huge dimension", "DataLoadDataType=0\n-ParamGroup=Camera Translate\ndimension=999999999\n",
         "dimension=999999999"},
        {"a huge key count", "DataLoadDataType=0\nitemnum 99999999\n", "itemnum 99999999"},
        {"an unknown filter type", "DataLoadDataType=0\nFilterType=77\n", "FilterType=77"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = Path("junk.kvp");
        {
            // The block closes the file before the command reads it. Binary mode and the explicit
            // size make sure that the zero bytes reach the disk unchanged.
            wxFFile file(path, "wb");
            ASSERT_TRUE(file.IsOpened());
            file.Write(c.text.data(), c.text.size());
        }
        mBoxes.clear();
        ChooseFile(path);
        Post(ID_OPEN_PROJECT);
        ASSERT_EQ(mBoxes.size(), 1u);
        if (c.named != nullptr) EXPECT_TRUE(mBoxes[0].mStrMessage.EndsWith(wxString("\n") + c.named)) << mBoxes[0].mStrMessage;
        // The one filter, the data path, the title and the remembered project are compared after
        // every case, so a refusal that had already begun to clear the scene would show up at
        // once.
        EXPECT_EQ(List(0)->GetFilterCount(), 1);
        EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), dataPath);
        EXPECT_EQ(mpFrame->GetTitle(), title);
        EXPECT_EQ(mpFrame->mCLastOpenedFileKVP.mStrItem, good);
    }
    // A project this program wrote still opens.
    mBoxes.clear();
    // The same window has to accept a sound project after all the refusals. The count of 0 shows
    // that the open really cleared the filter added above, which the saved project does not hold.
    ChooseFile(good);
    Post(ID_OPEN_PROJECT);
    EXPECT_TRUE(mBoxes.empty()) << mBoxes[0].mStrMessage;
    EXPECT_EQ(List(0)->GetFilterCount(), 0);
}

// A project holding a filter of every type (and data, camera keys) is
// saved and opens again without a word; then every line of it whose
// setting holds a number is, with a value that is none, refused naming
// that line, and with an opened one the scene stays.
TEST_F(CommandTest, AProjectOfEveryFilterTypeRoundTripsAndEachNumberInItIsChecked) {
    DataTest::TempDir data;
    ProjectTest::OpenRunDataAndAddEveryFilter(mpMain, data);
    // Types are gathered list by list and in order, so a filter that comes back in another list or
    // at another place makes the comparison fail, not just a missing one.
    auto types = [&] {
        std::vector<std::vector<int>> out(3);
        for (int l = 0; l < 3; ++l)
            for (FilterBase_cls* f : List(l)->mListpCFilter) out[l].push_back(f->GetType());
        return out;
    };
    const std::vector<std::vector<int>> saved = types();
    // Guards the helper: if a filter type is added to the program but not to the helper's scene,
    // the total no longer matches and the settings of the new type do not go untested unnoticed.
    ASSERT_EQ(saved[0].size() + saved[1].size() + saved[2].size(), static_cast<size_t>(FILTER_TYPE_COUNT));
    const wxString project = Path("every.kvp");
    ChooseFile(project);
    Post(ID_SAVE_PROJECT_AS);
    ASSERT_TRUE(wxFileExists(project));
    ASSERT_TRUE(mBoxes.empty()) << mBoxes[0].mStrMessage;
    ChooseFile(project);
    Post(ID_OPEN_PROJECT);
    EXPECT_TRUE(mBoxes.empty()) << mBoxes[0].mStrMessage;
    EXPECT_EQ(types(), saved);

    std::vector<wxString> lines;
    {
        wxFFile file(project, "rb");
        ASSERT_TRUE(file.IsOpened());
        wxString text;
        ASSERT_TRUE(file.ReadAll(&text, wxConvUTF8));
        // The '\0' switches off wxSplit's escape character, so backslashes in the text stay as
        // they are. The line feed at the end of the file yields one empty entry, which is dropped;
        // with it kept, a line appended later would be numbered one too high.
        for (const wxString& line : wxSplit(text, '\n', '\0')) lines.push_back(line);
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
    }
    auto write = [&](const std::vector<wxString>& text, const wxString& path) {
        wxFFile file(path, "wb");
        for (const wxString& line : text) file.Write(line + "\n", wxConvUTF8);
    };
    const wxString junk = Path("junk.kvp");
    std::set<wxString> keys;
    int checked = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int eq = lines[i].Find('=');
        if (eq == wxNOT_FOUND) continue;
        const wxString key = lines[i].Left(static_cast<size_t>(eq) + 1);
        // The kinds form a bit mask, as one key may be registered with more than one kind. Zero
        // means the key is not known. Keys that may hold text are skipped, because the word put in
        // below would be a sound value for them.
        const uint32_t kinds = ConfItem_cls::GetRegisteredKinds(key);
        if (kinds == 0 || (kinds & (1u << ConfItem_cls::KIND_STR)) != 0) continue;
        // Each setting at its first line; one in eight of them, which keeps
        // the test short and still takes every component's settings.
        if (!keys.insert(key).second || keys.size() % 8 != 1) continue;
        std::vector<wxString> changed = lines;
        changed[i] = key + "lots";
        write(changed, junk);
        wxString problem;
        EXPECT_FALSE(mpMain->CheckProjectFile(junk, &problem)) << lines[i];
        EXPECT_TRUE(problem.Contains(wxString::Format("line %d:", static_cast<int>(i) + 1))) << problem;
        EXPECT_TRUE(problem.EndsWith("\n" + key + "lots")) << problem;
        ++checked;
    }
    // Keeps the loop from passing because it skipped everything. More than 50 checks at one key in
    // eight need at least 401 distinct numeric keys in the saved project.
    EXPECT_GT(checked, 50) << "numeric settings checked";
    // Through the command: the scene, the data and the title stay.
    const wxString title = mpFrame->GetTitle();
    const wxString dataPath = mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath();
    for (const char* bad : {"PNumLimit=lots", "PNumLimit=99999999999", "FilterType=77"}) {
        SCOPED_TRACE(bad);
        std::vector<wxString> changed = lines;
        changed.push_back(bad);
        write(changed, junk);
        mBoxes.clear();
        ChooseFile(junk);
        Post(ID_OPEN_PROJECT);
        ASSERT_EQ(mBoxes.size(), 1u);
        EXPECT_TRUE(mBoxes[0].mStrMessage.EndsWith(wxString::Format("line %d:\n", static_cast<int>(lines.size()) + 1) + bad))
            << mBoxes[0].mStrMessage;
        EXPECT_EQ(types(), saved);
        EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), dataPath);
        EXPECT_EQ(mpFrame->GetTitle(), title);
    }
    // With no filter in the scene the settings of filters are known still:
    // a number setting only filters write, after the first filter's line.
    mpMain->ClearFilters();
    // The set collects the keys that occur before the first filter. From that filter on, the first
    // numeric key not in the set is one that the remaining components do not write, which makes it
    // a setting of filters alone. FilterType and dimension are left out by name.
    std::set<wxString> outside;
    size_t firstFilter = lines.size(), filterLine = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        // For a line without an equals sign BeforeFirst returns the whole line, and a made-up key
        // results. That is why the condition below also asks whether the line contains the sign.
        const wxString key = lines[i].BeforeFirst('=') + "=";
        if (lines[i].StartsWith("FilterType=") && firstFilter == lines.size()) firstFilter = i;
        if (i < firstFilter) {
            outside.insert(key);
            continue;
        }
        const uint32_t kinds = ConfItem_cls::GetRegisteredKinds(key);
        if (key != "FilterType=" && key != "dimension=" && lines[i].Contains("=") && outside.count(key) == 0 &&
            kinds != 0 && (kinds & (1u << ConfItem_cls::KIND_STR)) == 0) {
            filterLine = i;
            break;
        }
    }
    ASSERT_LT(filterLine, lines.size());
    {
        std::vector<wxString> changed = lines;
        changed[filterLine] = lines[filterLine].BeforeFirst('=') + "=lots";
        write(changed, junk);
        wxString problem;
        EXPECT_FALSE(mpMain->CheckProjectFile(junk, &problem)) << lines[filterLine];
        EXPECT_TRUE(problem.Contains(wxString::Format("line %d:", static_cast<int>(filterLine) + 1))) << problem;
    }
}

// A "Simple Ascii" file with a line that does not start with a number, a
// time of NaN, or that is no text is refused with a message naming the
// line; the loaded sequence stays open. Sound ones open.
TEST_F(CommandTest, ATextFileThatHoldsNoParticlesIsRefusedAndTheDataStays) {
    DataTest::TempDir data;
    DataTest::WriteRunSequence(data, 2, 20);
    DataTest::SetRunLayout(mpMain->mpCDataLoader);
    mpMain->OpenDataFile(data.WxFile("run_1000.dat"));
    const wxString loaded = mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath();
    ASSERT_FALSE(loaded.empty());
    // Type 1 is "Simple Ascii". The header layout stands for the time and the particle count, and
    // the body layout for the position. The binary sequence opened above stays the active one, and
    // the refusals must not disturb it.
    mpMain->mpCDataLoader->ReadStrLine("DataLoadDataType=1");
    mpMain->mpCDataLoader->ReadStrLine("DataLoadGrammerHead=0 1");
    mpMain->mpCDataLoader->ReadStrLine("DataLoadGrammerBody=0");
    std::string late = "0\n40\n";
    for (int i = 0; i < 40; ++i) late += i == 30 ? "three 2 1\n" : "1 2 3\n";
    // The length of 16 is given because the data contains zero bytes; without it the string would
    // end at the first one and be empty.
    const std::string binary("\0\0\0\x3f\x02\0\0\0\0\0\x80\x3f\0\0\0\x40", 16);
    const struct {
        const char* what;
        std::string text;
        const char* named;  // in the message
    } cases[] = {
        {"words", "some words\nand more\nhere\n", "some words"},
        {"garbage far below the header", late, "Line 33 of this file does not start with a number: \"three 2 1\""},
        {"a time of NaN", "NaN\n1\n0 0 0\n", "NaN"},
        {"garbage under a good header", "0\n2\nx y z\n1 2 3\n", "x y z"},
        {"a binary file", binary, "This file is not a text file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file name is used again for each case, so the cases differ only in their
        // content.
        const std::string path = data.File("bad_000.txt");
        DataTest::WriteText(path, c.text);
        mBoxes.clear();
        EXPECT_FALSE(mpMain->OpenDataFileCommand(wxString::FromUTF8(path.c_str())));
        ASSERT_EQ(mBoxes.size(), 1u);
        EXPECT_NE(mBoxes[0].mStrMessage.find(c.named), wxString::npos) << mBoxes[0].mStrMessage;
        EXPECT_TRUE(mBoxes[0].mStrMessage.EndsWith(wxString::FromUTF8(path.c_str()))) << mBoxes[0].mStrMessage;
        EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), loaded);
    }
    // Sound files open: values after the layout's, fewer lines than the
    // count, numbers that are not finite, a count taken by integer
    // conversion.
    std::string cut = "0\n40\n";
    // The header promises 40 particles but only 25 lines follow. Such a file is short, not
    // malformed, and has to open.
    for (int i = 0; i < 25; ++i) cut += "1 2 3\n";
    const std::string goodTexts[] = {"0.5\n2\n1 2 3\n-4 5e-1 6\n", cut, "0\n2\n1 NaN 3 # the first\n1 2 1e999\n",
                                     "0\n1e999\n0 0 0\n", "0\n2 # particles\n1 2 3 H\n4 5\n"};
    int k = 0;
    for (const std::string& text : goodTexts) {
        SCOPED_TRACE(text);
        // Each sound file gets a name of its own, so the active path at the end shows that this
        // very file was opened and not the one before it.
        const std::string good = data.File("good" + std::to_string(k++) + "_000.txt");
        DataTest::WriteText(good, text);
        mBoxes.clear();
        EXPECT_TRUE(mpMain->OpenDataFileCommand(wxString::FromUTF8(good.c_str())));
        EXPECT_TRUE(mBoxes.empty()) << mBoxes[0].mStrMessage;
        EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), wxString::FromUTF8(good.c_str()));
    }
}

namespace {

// Reads frame f of the open data as a view does before it paints and
// checks that it holds n particles with particle i at x = x0 + f + i.
void ExpectFrameReads(Main_cls* main, FrameMain_cls* frame, int f, int n, float x0) {
    SCOPED_TRACE(testing::Message() << "frame " << f);
    // Setting the frame does not load it. PrepareTheFrame asks for the load, and events are pumped
    // until it is reported as done, because reading the block earlier could find it missing or
    // half filled. A failed ASSERT leaves only this helper, and the calling test goes on.
    main->mpCTimeCtrl->mFrame = f;
    frame->PrepareTheFrame(-1);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return frame->IsTheFrameLoaded(-1); }));
    const PDataBlock_cls* block = main->mpCPDataSeqCtrl->GetPCActiveFileSequence()->GetPCSnap(f)->mpCBlock;
    ASSERT_EQ(block->mPNum, n);
    // The first and the last particle are enough to notice a wrong layout or a shifted start.
    // Coordinates lie in threes, so particle 19 has its x at index 57; in frame 2 of a text
    // sequence it must be 100 + 2 + 19 = 121.
    for (int i : {0, n - 1}) EXPECT_FLOAT_EQ(block->mpXYZ[3 * i], x0 + static_cast<float>(f + i)) << i;
}

// A numbered sequence txt_1000.txt, ... of "Simple Ascii" files (header:
// time and count; body: position) with particle i of file f at x = 100 + f + i.
void WriteTextSequence(const DataTest::TempDir& dir, int files, int n) {
    // Starting at 1000 gives all names the same number of digits. The positions begin at 100 while
    // those of the binary run begin at 0, so a value read shows which of the two sequences it came
    // from: particle 3 of file 2 has x = 105.
    for (int f = 0; f < files; ++f) {
        std::string text = std::to_string(f) + "\n" + std::to_string(n) + "\n";
        for (int i = 0; i < n; ++i) text += std::to_string(100 + f + i) + " 0 0\n";
        DataTest::WriteText(dir.File("txt_" + std::to_string(1000 + f) + ".txt"), text);
    }
}

void SetTextLayout(DataLoader_cls* loader) {
    // Only the loader's choice for the next open is changed. A sequence that is already open must
    // go on being read with its own settings, which several tests below depend on.
    loader->ReadStrLine("DataLoadDataType=1");
    loader->ReadStrLine("DataLoadGrammerHead=0 1");
    loader->ReadStrLine("DataLoadGrammerBody=0");
}

bool SameInfo(const DataLoaderInfo_cls& a, const DataLoaderInfo_cls& b) {
    // Compares just these five members, the ones that would change the way frames of the open
    // sequence are read. A new member of that kind has to be added here, or a change in it would
    // go unnoticed.
    return a.mDataType == b.mDataType && a.mInterpolateType == b.mInterpolateType &&
           a.mVariableNumber == b.mVariableNumber && a.mPNumLimit == b.mPNumLimit && a.mSearchLimit == b.mSearchLimit;
}

}  // namespace

// A text file refused as a whole (its body is no numbers, or it is larger
// than the memory budget) changes nothing the open sequence is read with:
// every frame of it still reads as before, with no message.
TEST_F(CommandTest, ARefusedTextFileLeavesTheOpenSequenceReadAsItWasOpened) {
    DataTest::TempDir data;
    const int files = 9, n = 20;
    DataTest::WriteRunSequence(data, files, n);
    std::string large = "0\n2\n";
    while (large.size() < 2u * 1024u * 1024u + 16u) large += "1 2 3\n";
    DataTest::WriteText(data.File("large_000.txt"), large);
    DataTest::WriteText(data.File("words_000.txt"), "0\n2\nx y z\n1 2 3\n");
    const struct {
        const char* file;
        int budgetMB;  // memory budget during the open
    } cases[] = {{"words_000.txt", 768}, {"large_000.txt", 1}};
    const int budget = mpMain->mpCPDataSeqCtrl->mMemoryLimitMB;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        DataLoader_cls* loader = mpMain->mpCDataLoader;
        // The round before left the text layout in the loader, so the binary layout has to be set
        // again before the run can be opened.
        DataTest::SetRunLayout(loader);
        mBoxes.clear();
        ASSERT_TRUE(mpMain->OpenDataFileCommand(data.WxFile("run_1000.dat")));
        ASSERT_EQ(static_cast<int>(mpTime->MaxFrame.mValue), files - 1);
        ExpectFrameReads(mpMain, mpFrame, 0, n, 0.0f);
        // Both the settings in force and the loader's derived information are copied before the
        // refused open, to be compared with what is there after it.
        const DataLoadSettings_cls inForce = loader->GetSettingsInForce();
        const DataLoaderInfo_cls info = loader->mLoadInfo;

        // The user picks "Simple Ascii" with a text layout and opens the file.
        SetTextLayout(loader);
        // These choices would do visible harm if they leaked into the open sequence: without
        // sequence reading the further frames would be lost, and a limit of 7 does not fit the 20
        // particles each frame is checked for.
        loader->mReadAsSequence.mValue = 0;
        loader->ReadStrLine("PNumLimit=7");
        mpMain->mpCPDataSeqCtrl->mMemoryLimitMB = c.budgetMB;
        EXPECT_FALSE(mpMain->OpenDataFileCommand(data.WxFile(c.file)));
        // The budget goes back before anything else is read, so the frames checked below are
        // loaded under the usual limit.
        mpMain->mpCPDataSeqCtrl->mMemoryLimitMB = budget;
        ASSERT_EQ(mBoxes.size(), 1u);
        EXPECT_TRUE(mBoxes[0].mStrMessage.EndsWith(data.WxFile(c.file))) << mBoxes[0].mStrMessage;
        EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), data.WxFile("run_1000.dat"));
        EXPECT_TRUE(loader->GetSettingsInForce() == inForce);
        EXPECT_TRUE(SameInfo(loader->mLoadInfo, info));
        EXPECT_EQ(static_cast<int>(mpTime->MaxFrame.mValue), files - 1);

        // Frame 0 was read before the refusal. The frames from 1 on are asked for only now, so
        // they show whether reading still works with the old layout.
        for (int f = 1; f < files; ++f) ExpectFrameReads(mpMain, mpFrame, f, n, 0.0f);
        // A load that fails in the background would report itself later, so events are pumped once
        // more before the number of messages is compared.
        TestSupport::PumpEvents(100);
        EXPECT_EQ(mBoxes.size(), 1u) << mBoxes.back().mStrMessage;
        mpMain->CloseData();
        // The particle limit chosen for the refused open is taken back, or the next round would
        // open its run with it.
        loader->ReadStrLine("PNumLimit=0");
    }
}

// Undo and redo reopen each sequence with the layout it was opened with,
// whatever layout the loader holds at that time.
TEST_F(CommandTest, UndoAndRedoReadEverySequenceWithItsOwnLayout) {
    DataTest::TempDir data;
    const int files = 3, n = 6;
    DataTest::WriteRunSequence(data, files, n);
    WriteTextSequence(data, files, n);
    DataLoader_cls* loader = mpMain->mpCDataLoader;
    const wxString binary = data.WxFile("run_1000.dat"), text = data.WxFile("txt_1000.txt");
    mBoxes.clear();
    DataTest::SetRunLayout(loader);
    ASSERT_TRUE(mpMain->OpenDataFileCommand(binary));
    const DataLoadSettings_cls binaryLayout = loader->GetSettingsInForce();
    SetTextLayout(loader);
    ASSERT_TRUE(mpMain->OpenDataFileCommand(text));
    const DataLoadSettings_cls textLayout = loader->GetSettingsInForce();
    // If the two layouts compared equal, the checks after each undo and redo would pass without
    // showing anything.
    ASSERT_TRUE(textLayout != binaryLayout);
    for (int f = 0; f < files; ++f) ExpectFrameReads(mpMain, mpFrame, f, n, 100.0f);

    // The loader keeps the text layout; the binary sequence comes back as
    // binary, and the text one as text again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        mpMain->Undo();
        ASSERT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), binary);
        EXPECT_TRUE(loader->GetSettingsInForce() == binaryLayout);
        for (int f = 0; f < files; ++f) ExpectFrameReads(mpMain, mpFrame, f, n, 0.0f);
        mpMain->Redo();
        ASSERT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), text);
        EXPECT_TRUE(loader->GetSettingsInForce() == textLayout);
        for (int f = 0; f < files; ++f) ExpectFrameReads(mpMain, mpFrame, f, n, 100.0f);
    }
    // Closing and undoing the close reopens the text sequence as text, with
    // the binary layout now in the loader.
    loader->ReadStrLine("DataLoadDataType=0");
    loader->ReadStrLine("DataLoadGrammerBody=0 1 5 6 7 8");
    mpMain->CloseDataCommand();
    mpMain->Undo();
    ASSERT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), text);
    for (int f = 0; f < files; ++f) ExpectFrameReads(mpMain, mpFrame, f, n, 100.0f);
    TestSupport::PumpEvents(100);
    EXPECT_TRUE(mBoxes.empty()) << mBoxes[0].mStrMessage;
    mpMain->CloseData();
}

// A project records the layout its sequence was read with, whatever the
// loader was left holding: after a refused text open, an undone one, or a
// choice made and not opened with ("Read as snapshot" among them), Save
// Project and Open Project bring the binary sequence back whole. After the
// refusal and the undo the loader shows that layout again.
TEST_F(CommandTest, AProjectReopensItsSequenceWithTheLayoutItWasReadWith) {
    DataTest::TempDir data;
    const int files = 2, n = 20;
    DataTest::WriteRunSequence(data, files, n);
    WriteTextSequence(data, files, n);
    DataTest::WriteText(data.File("words_000.txt"), "0\n2\nx y z\n1 2 3\n");
    DataLoader_cls* loader = mpMain->mpCDataLoader;
    const wxString binary = data.WxFile("run_1000.dat");
    // Each action runs with a text layout chosen in the loader and the binary sequence open.
    // shownAgain is false where the user has merely made a choice: nothing was refused or undone
    // there, so the loader may go on showing that choice.
    const struct {
        const char* what;
        unsigned asSequence;  // the choice made after the binary open
        std::function<void()> action;
        bool shownAgain;  // the loader shows the layout in force afterwards
    } cases[] = {
        {"a refused text open", 1, [&] { EXPECT_FALSE(loader->OpenDataFile(data.WxFile("words_000.txt"))); }, true},
        {"a refused text open read as snapshot", 0,
         [&] { EXPECT_FALSE(loader->OpenDataFile(data.WxFile("words_000.txt"))); }, true},
        {"an undone text open read as snapshot", 0,
         [&] {
             // The ASSERT leaves only the lambda. If the open fails, the undo is skipped, which
             // would otherwise take back the binary open instead.
             ASSERT_TRUE(loader->OpenDataFile(data.WxFile("txt_1000.txt")));
             mpMain->Undo();
         },
         true},
        {"a text layout chosen, not opened with", 1, [] {}, false},
        {"read as snapshot chosen, not opened with", 0,
         [&] {
             loader->ReadStrLine("DataLoadDataType=0");
             loader->ReadStrLine("DataLoadGrammerBody=0 1 5 6 7 8");
         },
         false},
    };
    const wxString project = Path("layout.kvp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataTest::SetRunLayout(loader);
        ASSERT_TRUE(mpMain->OpenDataFileCommand(binary));
        // The settings the sequence is really read with, copied before the text layout is put into
        // the loader. Everything after the reopen is compared with this copy.
        const DataLoadSettings_cls binaryLayout = loader->GetSettingsInForce();
        SetTextLayout(loader);
        loader->mReadAsSequence.mValue = c.asSequence;
        mBoxes.clear();
        c.action();
        if (c.shownAgain) EXPECT_TRUE(loader->GetCurrentSettings() == binaryLayout) << "the loader shows it again";
        ASSERT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), binary);
        ChooseFile(project);
        Post(ID_SAVE_PROJECT_AS);
        mBoxes.clear();
        Post(ID_OPEN_PROJECT);
        EXPECT_TRUE(mBoxes.empty()) << mBoxes[0].mStrMessage;
        EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), binary);
        // The length shows that the files came back as a sequence, even in the cases where reading
        // as a snapshot had been chosen before the save.
        EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetActiveFileSequenceLength(), files);
        EXPECT_TRUE(loader->GetSettingsInForce() == binaryLayout);
        for (int f = 0; f < files; ++f) ExpectFrameReads(mpMain, mpFrame, f, n, 0.0f);
        mpMain->CloseData();
    }
}

TEST_F(CommandTest, AFailedSaveSaysSoAndKeepsFlagAndPath) {
    // The folder does not exist, so the file cannot even be created. File permissions would be a
    // weaker obstacle, as they do not stop a test run by root.
    const wxString unwritable = Path("no such folder/x.kvp");
    ChooseFile(unwritable);
    Post(ID_SAVE_PROJECT_AS);
    ASSERT_EQ(mBoxes.size(), 1u);
    // The path, then why.
    EXPECT_TRUE(mBoxes[0].mStrMessage.StartsWith("Write Project Fails\n" + unwritable + "\n"))
        << mBoxes[0].mStrMessage;
    EXPECT_TRUE(mBoxes[0].mStrMessage.Contains("No such file or directory")) << mBoxes[0].mStrMessage;
    EXPECT_FALSE(mpFrame->mbProjectFileSet);
    EXPECT_EQ(mpFrame->mCLastOpenedFileKVP.mStrItem, "None");

    // Save on a project whose file can no longer be written.
    mpFrame->mbProjectFileSet = true;
    mpFrame->mCLastOpenedFileKVP.mStrItem = unwritable;
    Post(ID_SAVE_PROJECT);
    ASSERT_EQ(mBoxes.size(), 2u);
    // The path, then why.
    EXPECT_TRUE(mBoxes[1].mStrMessage.StartsWith("Write Project Fails\n" + unwritable + "\n"))
        << mBoxes[1].mStrMessage;
    EXPECT_TRUE(mBoxes[1].mStrMessage.Contains("No such file or directory")) << mBoxes[1].mStrMessage;
    EXPECT_EQ(mpFrame->mCLastOpenedFileKVP.mStrItem, unwritable);
    EXPECT_FALSE(GbGLLockModalDialog);
}

// A save that fails in the write itself, here at a file-size limit as on a
// full disk, gives the write's reason under the path, for Save Project As
// and for Save Project, and leaves nothing behind.
TEST_F(CommandTest, AFailedWriteGivesItsReasonInTheSaveBox) {
    const wxString path = Path("full.kvp");
    const rlim_t limit = 1024;
    // The project has to be larger than the limit. Otherwise the save would succeed, and there
    // would be no failure to look at.
    ASSERT_GT(mpMain->GetProjectText(true).utf8_str().length(), limit);
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file-size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write returns the error EFBIG instead, and the program can report it.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // afterwards without special rights.
    small.rlim_cur = limit;
    const bool limited = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    // No ASSERT may stand between here and the restoring calls, as leaving early would keep the
    // limit for the whole test process. The outcome is held in a flag and checked once limit and
    // signal are back.
    if (limited) {
        ChooseFile(path);
        Post(ID_SAVE_PROJECT_AS);
        mpFrame->mbProjectFileSet = true;
        mpFrame->mCLastOpenedFileKVP.mStrItem = path;
        Post(ID_SAVE_PROJECT);
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    ASSERT_TRUE(limited);
    ASSERT_EQ(mBoxes.size(), 2u);
    const wxString reason = wxString::FromUTF8(std::strerror(EFBIG));  // "File too large"
    for (const MsgBoxRequest_cls& box : mBoxes) {
        EXPECT_TRUE(box.mStrMessage.StartsWith("Write Project Fails\n" + path + "\n")) << box.mStrMessage;
        EXPECT_TRUE(box.mStrMessage.Contains(reason)) << box.mStrMessage;
    }
    wxArrayString left;
    // Hidden files are included, so a partly written file left under a temporary name with a
    // leading dot would be found too.
    wxDir::GetAllFiles(mStrDir, &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(left.size(), 0u) << (left.empty() ? wxString() : left[0]);
    EXPECT_FALSE(GbGLLockModalDialog);
}

TEST_F(CommandTest, MoveFrameAsksFromTheCurrentFrameAndCancelChangesNothing) {
    // The scene is made long enough for frame 12. The first prompt is answered with -1 and has to
    // leave frame 4 in place, although the prompt did start from 4.
    mpTime->SetMaxFrameNative(50);
    mpTime->mFrame = 4;
    mNumberAnswer = -1;
    Post(ID_MOVE_FRAME);
    EXPECT_EQ(mNumberShown, 4);
    EXPECT_EQ(mpTime->mFrame, 4);
    mNumberAnswer = 12;
    Post(ID_MOVE_FRAME);
    EXPECT_EQ(mpTime->mFrame, 12);
    Post(ID_UNDO);
    EXPECT_EQ(mpTime->mFrame, 4);
}

// ---------------------------------------------------------------- quitting

TEST_F(CommandTest, QuitAsksAndOnlyYesEndsTheProgram) {
    // With no answer queued the box gets No. The events pumped afterwards would carry out a close
    // that was requested all the same, so the window still being there means something.
    Post(ID_QUIT);
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes[0].mStrCaption, "Query");
    EXPECT_EQ(mBoxes[0].mStrMessage, "Really Quit ?");
    EXPECT_FALSE(GbQuitApplication);
    EXPECT_FALSE(GbGLLockModalDialog);
    TestSupport::PumpEvents(50);
    ASSERT_TRUE(mWeakFrame);

    // While a modal question runs, Quit does nothing.
    GbGLLockModalDialog = true;
    Post(ID_QUIT);
    EXPECT_EQ(mBoxes.size(), 1u);
    GbGLLockModalDialog = false;

    // A configuration file from earlier is removed, so the one found after quitting must have been
    // written by the quit itself.
    if (wxFileExists(mpMain->GetConfigurePath())) wxRemoveFile(mpMain->GetConfigurePath());
    mAnswers = {wxID_YES};
    Post(ID_QUIT);
    EXPECT_TRUE(GbQuitApplication);
    EXPECT_TRUE(wxFileExists(mpMain->GetConfigurePath()));
    // The window is destroyed by the event loop some time after the command returns. From here on
    // pointers into it are dead, mpTime included, which TearDown takes into account.
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return !mWeakFrame; }));
}

// ---------------------------------------------------------------- outputs

TEST_F(CommandTest, ImageSequenceStartsWhateverTheAnswersAndYesToSkippingIsNotUndoable) {
    ImgSequence_cls* sequence = mpMain->mpCImgSequence;
    MainGLCanvas_cls* view = mpFrame->mpCActiveGLCanvas;
    mpTime->SetMaxFrameNative(40);
    // The work area starts at 3, and this number has to turn up twice: as the first image number
    // in the dialog and as the frame at which playing starts.
    mpTime->WAMin.mValue = 3;
    mpTime->WAMax.mValue = 30;
    Post(ID_SAVE_IMGSEQ);
    EXPECT_EQ(sequence->ImgSequenceInitNum.mValue, 3);
    EXPECT_EQ(MainGLCanvas_cls::mspCImgSeqLinked, sequence);
    const wxSize size = view->GetClientSize();
    EXPECT_EQ(sequence->mPreviewWidth, size.x);

    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "all Yes" : "all No");
        // Each value set here is the cause of one question: a view not linked to the camera,
        // visible items, a skipping of 2 and a down-sizing of 4. They are set in both rounds,
        // since the Yes round would otherwise depend on what the first one left. The undo list is
        // cleared so that a single undo reaches the start of the run.
        mpTime->mbPlaying = false;
        mpTime->mFrame = 10;
        mpTime->AnimStep.mValue = 2;
        view->SetDisplayMode(0, false);
        view->ShowItems.mValue = true;
        mpMain->mpCDrawOption->mCDownSizing.mValue = 4;
        GCUndoList.Clear();
        mBoxes.clear();
        // The No round uses the empty queue and its default answer. For Yes, four answers are
        // needed, one for each question.
        mAnswers = yes ? std::vector<int>(4, wxID_YES) : std::vector<int>();
        Post(ID_SAVE_IMGSEQ_BEGIN);
        ASSERT_EQ(mBoxes.size(), 4u);
        EXPECT_EQ(mBoxes[0].mStrMessage, "Panel 0 is not linked to camera");
        EXPECT_EQ(mBoxes[1].mStrMessage, "Items are shown. Hide them ?");
        EXPECT_EQ(mBoxes[2].mStrMessage, "Playing mode is Skipping: 2\nChange Skipping to 1 ?");
        EXPECT_EQ(mBoxes[3].mStrMessage, "Partiecles are downsized.\nShow full particles?");
        for (const MsgBoxRequest_cls& box : mBoxes) EXPECT_EQ(box.mStrCaption, "Save Image Sequence");
        EXPECT_TRUE(view->mbSaveImageSequence);
        EXPECT_TRUE(view->mCDrawInfo.mbForceNewDraw);
        EXPECT_TRUE(mpTime->mbPlaying);
        EXPECT_EQ(mpTime->mFrame, 3);
        EXPECT_EQ(view->IsLinked(), yes);
        EXPECT_EQ(view->ShowItems.mValue, !yes);
        EXPECT_EQ(mpTime->AnimStep.mValue, yes ? 1 : 2);
        EXPECT_EQ(mpMain->mpCDrawOption->mCDownSizing.mValue, yes ? 1 : 4);
        // Undoing the start goes back to frame 10; the skipping stays.
        mpTime->mbPlaying = true;
        Post(ID_PLAY_STOP);
        Post(ID_UNDO);
        EXPECT_EQ(mpTime->mFrame, 10);
        EXPECT_EQ(mpTime->AnimStep.mValue, yes ? 1 : 2);
    }
}

TEST_F(CommandTest, DataExportPlaysTheWorkAreaOnceWithOneInterpolationStep) {
    mpTime->SetMaxFrameNative(40);
    mpTime->WAMin.mValue = 5;
    // An interpolation of 4 would give more than one picture for each data frame. The export has
    // to bring it down to 1, so that each frame is written once.
    mpTime->AnimInterp.mValue = 4;
    Post(ID_EXPORT_DATA_BEGIN);
    MainGLCanvas_cls* view = mpFrame->mpCActiveGLCanvas;
    EXPECT_TRUE(view->mbExportData);
    EXPECT_EQ(view->mpCDataExporter, mpMain->mpCDataExporter);
    EXPECT_EQ(mpTime->AnimInterp.mValue, 1);
    EXPECT_EQ(mpTime->mFrame, 5);
    EXPECT_TRUE(mpTime->mbPlaying);
    // Posting the command directly skips the dialog that normally sets this flag. Without it the
    // last check would pass even if stopping did not finish the export.
    mpMain->mpCDataExporter->mbExporting = true;  // as the dialog's start leaves it
    Post(ID_PLAY_STOP);
    EXPECT_FALSE(view->mbExportData);
    EXPECT_FALSE(mpMain->mpCDataExporter->mbExporting) << "the run was finished";
}

TEST_F(CommandTest, PovRayAnimationChosenTwiceCancelsAndPostsPlayStop) {
    PovRayCtrl_cls* pov = mpMain->mpCPovRayCtrl;
    MainGLCanvas_cls* view0 = mpFrame->GetPCGLCanvas(0);
    // Frames may be painted, and so written, while events are handled. Pointing the work folder at
    // the test's own folder keeps those files out of the real one.
    wxString folder = "PathPovWork=" + mStrDir;  // the frames painted meanwhile are written there
    pov->ReadStrLine(folder);
    pov->UpdateItems(true);
    mpTime->SetMaxFrameNative(40);
    mpTime->WAMin.mValue = 6;
    // Repeat is switched on so that the command can be seen to switch it off; a repeating
    // animation would not come to an end of its own accord.
    mpTime->Repeat.mValue = true;
    Post(ID_POV_RENDER_ANIM);
    EXPECT_TRUE(pov->mbExportingAnim);
    EXPECT_TRUE(pov->mbRenderingAnim);
    EXPECT_FALSE(mpFrame->IsEnabled()) << "the main window waits for the export";
    EXPECT_TRUE(view0->mbExportPovString);
    EXPECT_EQ(mpTime->mFrame, 6);
    EXPECT_FALSE(mpTime->Repeat.mValue);
    EXPECT_TRUE(mpTime->mbPlaying);

    // The second choice is sent with ProcessWindowEvent, which runs the handler at once and leaves
    // posted events waiting. That gives the test time to start recording before the ID_PLAY_STOP
    // posted by the handler is delivered. With Post it would already have been handled.
    wxCommandEvent again(wxEVT_MENU, ID_POV_EXPORT_ANIM);
    mpFrame->ProcessWindowEvent(again);
    EXPECT_FALSE(pov->mbExportingAnim);
    RecordMenuIds();
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(std::count(mMenuIds.begin(), mMenuIds.end(), ID_PLAY_STOP), 1);
    EXPECT_TRUE(mpFrame->IsEnabled());
    EXPECT_FALSE(pov->mbRenderingAnim) << "nothing is rendered";
}

TEST_F(CommandTest, PovRayAnimationTimeFollowsTheRenderRegion) {
    PovRayCtrl_cls* pov = mpMain->mpCPovRayCtrl;
    mpTime->SetMaxFrameNative(40);
    // Region 0 starts at the work area's first frame, 6, and uses no play region; region 1 covers
    // 0 to 40. Region 2 takes its own limits but holds them to the scene, so 30 to 90 becomes 30
    // to 40. With 25 to 12 the end is raised to the start, which leaves the single frame 25.
    const struct {
        const char* mName;
        unsigned mRegion;
        int mMin, mMax;
        int mFrame;
        bool mPlayRegion;
        int mRegionMin, mRegionMax;
    } cases[] = {
        {"the working area", 0, 0, 0, 6, false, 0, 0},
        {"the whole scene", 1, 0, 0, 0, true, 0, 40},
        {"a custom range", 2, 10, 20, 10, true, 10, 20},
        {"a custom range held to the scene", 2, 30, 90, 30, true, 30, 40},
        {"a custom range the wrong way round", 2, 25, 12, 25, true, 25, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // Everything SetTimeForPovAnim may change is set again for each case. Frame 17 and step 2
        // differ from all the expected starts, so both the jump and its undo can be seen.
        mpTime->WAMin.mValue = 6;
        mpTime->SetFrameNative(17, 0);
        mpTime->SetInterpStepNative(2, 0);
        mpTime->mbUsePlayRegion = false;
        mpTime->Repeat.mValue = true;
        pov->mpCRender->mCRenderRegion.mValue = c.mRegion;
        pov->mpCRender->mCRegionMin.mValue = c.mMin;
        pov->mpCRender->mCRegionMax.mValue = c.mMax;
        mpMain->SetTimeForPovAnim();
        EXPECT_EQ(mpTime->mFrame, c.mFrame);
        EXPECT_EQ(mpTime->mInterpStep, 0);
        EXPECT_EQ(mpTime->mbUsePlayRegion, c.mPlayRegion);
        if (c.mPlayRegion) {
            EXPECT_EQ(mpTime->mPlayRegionMin, c.mRegionMin);
            EXPECT_EQ(mpTime->mPlayRegionMax, c.mRegionMax);
        }
        EXPECT_FALSE(mpTime->Repeat.mValue);
        // Repeat and the time are each one undo step.
        mpMain->Undo();
        EXPECT_TRUE(mpTime->Repeat.mValue);
        mpMain->Undo();
        EXPECT_EQ(mpTime->mFrame, 17);
        EXPECT_EQ(mpTime->mInterpStep, 2);
    }
}

// ---------------------------------------------------------------- information

TEST_F(CommandTest, InformationBoxesShowTheirTexts) {
    // A negative figure means that the amount of free memory is not known and has to be shown as
    // Unknown. The second one is 3145733 bytes, five more than 3 MB, and has to appear as plain 3,
    // with the remainder dropped.
    FrameMain_cls::msFuncGetFreeMemory = [] { return -1LL; };
    Post(ID_ABOUT);
    FrameMain_cls::msFuncGetFreeMemory = [] { return 3LL * 1048576 + 5; };
    Post(ID_ABOUT);
    Post(ID_ABOUT_GL);
    Post(ID_ABOUT_NETWORK);
    ASSERT_EQ(mAboutCaptions.size(), 4u);
    EXPECT_EQ(mAboutCaptions[0], "About Kestrune3");
    EXPECT_TRUE(mAboutURL[0]);
    const wxArrayString lines = wxSplit(mAboutTexts[0], '\n', '\0');
    ASSERT_EQ(lines.size(), 6u);  // five lines, each ending with a line feed
    EXPECT_EQ(lines[0], "Kestrune 3 v 0.85");
    // The toolkit in use, not the one the program was first written for.
    EXPECT_EQ(lines[1], "Powered by " + wxGetLibraryVersionInfo().GetVersionString());
    EXPECT_TRUE(lines[1].StartsWith("Powered by wxWidgets 3.")) << lines[1];
    EXPECT_TRUE(lines[2].StartsWith("running under "));
    EXPECT_EQ(lines[3], "free memory Unknown MB");
    EXPECT_TRUE(lines[4].StartsWith("CoreNumber: "));
    EXPECT_NE(mAboutTexts[1].Find("free memory 3 MB\n"), wxNOT_FOUND);
    EXPECT_EQ(mAboutCaptions[2], "About Open GL");
    EXPECT_FALSE(mAboutURL[2]);
    // Five parts stand for four lines, as the line feed at the end of the text adds an empty part.
    EXPECT_EQ(wxSplit(mAboutTexts[2], '\n', '\0').size(), 5u);
    EXPECT_EQ(mAboutCaptions[3], "About Network");
    EXPECT_FALSE(mAboutURL[3]);
    EXPECT_TRUE(mAboutTexts[3].EndsWith("\n"));
}

TEST_F(CommandTest, DebugSwitchRelabelsOpenProject) {
    // GbSpecial is global and may have been left set, so the test starts from false to make the
    // command switch it on. It is cleared again at the end for the tests that follow.
    GbSpecial = false;
    Post(ID_SPECIAL_DEBUG);
    EXPECT_TRUE(GbSpecial);
    EXPECT_TRUE(mpFrame->GetMenuBar()->GetLabel(ID_OPEN_PROJECT).StartsWith("Open Project(&O)"));
    GbSpecial = false;
}

}  // namespace
