// A fixture with the whole main window: the controller, the window with its
// panes, shown and painted once, and a clean end.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <GL/gl.h>
#include <GL/glu.h>

#include <wx/weakref.h>

#include "anim/clsTimeCtrl.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "app/MsgBox.h"
#include "app/UndoTestSupport.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "gui/ScreenGrab.h"
#include "gui/clsFileDialogEX.h"
#include "support/TestSupport.h"
#include "view/clsGLPerspective.h"
#include "view/clsMainGLCanvas.h"

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        GbQuitApplication = false;
        mpMain = new Main_cls();
        mpFrame = mpMain->mpCFrameMain;
        mpFrame->SetSize(20, 20, 1000, 760);
        mWeakFrame = mpFrame;
        mpFrame->Show();
        mpFrame->Raise();
        mpFrame->FitSplitterWindow(true);
        MainGLCanvas_cls* view0 = mpFrame->GetPCGLCanvas(0);
        ASSERT_NE(view0, nullptr);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return view0->mDrawnFrameIndex >= 0; }))
            << "view 0 never painted";
        TestSupport::PumpEvents(50);
    }

    void TearDown() override {
        if (mWeakFrame) mWeakFrame->Destroy();
        EXPECT_TRUE(TestSupport::PumpUntil([&] { return !mWeakFrame; }));
        // A window that did not go in time goes now, before the controller
        // it points to.
        if (mWeakFrame) delete mWeakFrame.get();
        TestSupport::PumpEvents(20);
        delete mpMain;
        mpMain = nullptr;
        UndoTest::ResetUndoList();
        GbQuitApplication = false;
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    // From now on the menu commands reaching the main window are recorded in
    // mMenuIds instead of being handled.
    void RecordMenuIds() {
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { mMenuIds.push_back(e.GetId()); });
    }

    // Resizes the main window until the view's client area has the size.
    bool SizeView(MainGLCanvas_cls* view, int width, int height) {
        for (int round = 0; round < 5; ++round) {
            const wxSize size = view->GetClientSize();
            if (size == wxSize(width, height)) return true;
            mpFrame->SetSize(mpFrame->GetSize() + wxSize(width, height) - size);
            TestSupport::PumpUntil([&] { return view->GetClientSize() != size; }, 2000);
            TestSupport::PumpEvents(100);
        }
        return view->GetClientSize() == wxSize(width, height);
    }

    // The time moved to the frame as the user moves it (on the timeline or
    // with "Move Frame"), and the view showing that frame with its data, with
    // nothing left to draw: where an output run starts from. Frame 0 is where
    // the time stands after opening data.
    void ShowFrame(MainGLCanvas_cls* view, int frame) {
        TimeCtrl_cls* time = mpMain->mpCTimeCtrl;
        time->SetFrameCommand(frame, -1);
        ASSERT_EQ(time->mInterpStep, 0);
        ASSERT_TRUE(PaintLoadedFrame(view, frame));
        TestSupport::PumpEvents(100);
    }

    // Loads the current frame of the open data (if any), repaints the view
    // and waits until it has drawn that frame; whether it did.
    bool PaintLoadedFrame(MainGLCanvas_cls* view, int frame) {
        if (!mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath().empty()) {
            mpFrame->PrepareTheFrame(-1);
            if (!TestSupport::PumpUntil([&] { return mpFrame->IsTheFrameLoaded(-1); })) return false;
        }
        const int painted = view->mPaintCount;
        view->Refresh(false);
        return TestSupport::PumpUntil(
            [&] { return view->mPaintCount > painted && view->mDrawnFrameIndex == frame; });
    }

    // The view's picture of the current frame, drawn again on request
    // (command 6017, as after an edit).
    wxImage Redrawn(MainGLCanvas_cls* view) {
        wxCommandEvent refresh(wxEVT_MENU, ID_REFRESH_GL);
        mpFrame->ProcessWindowEvent(refresh);
        view->mDrawnFrameIndex = -1;
        EXPECT_TRUE(TestSupport::PumpUntil([&] { return view->mDrawnFrameIndex >= 0 && !GbGLLockDrawing; }));
        TestSupport::PumpEvents(100);
        return ScreenGrab::Client(view);
    }

    // Only the scene in the view's pictures: no navigator, message lines,
    // grid or items.
    static void ShowSceneOnly(MainGLCanvas_cls* view) {
        view->ShowNavigator.mValue = false;
        view->ShowMessage.mValue = false;
        view->ShowGrid.mValue = false;
        view->ShowItems.mValue = false;
    }

    // Window pixel (from the top left) of a world point in the view's last
    // frame, for the direct composition or the off-screen one (the square
    // face drawn as wide as the window, centred).
    static wxPoint ProjectInView(MainGLCanvas_cls* view, const double* p, bool offScreen = false) {
        EXPECT_TRUE(view->SetCurrent(*view->mpCGLContext));
        const int w = view->mWidth;
        const int h = view->mHeight;
        const int size = MainGLCanvas_cls::GetFBOTableSize();
        GLPerspective_cls perspective = view->mCPerspective;
        perspective.SetWindowSize(offScreen ? size : w, offScreen ? size : h);
        perspective.SetClipSize(w, h);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        perspective.SetPerspectiveOnGL(&view->mCCamera, offScreen);
        GLdouble projection[16], modelView[16];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        GLPerspective_cls::SetModelOrProjectionViewOnGL(&view->mCCamera, GL_MODELVIEW);
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
        glPopMatrix();
        const GLint viewport[4] = {0, offScreen ? (h - w) / 2 : 0, w, offScreen ? w : h};
        GLdouble x = 0, y = 0, z = 0;
        gluProject(p[0], p[1], p[2], modelView, projection, viewport, &x, &y, &z);
        return wxPoint(static_cast<int>(x), h - 1 - static_cast<int>(y));
    }
    static wxPoint ProjectInView(MainGLCanvas_cls* view, const std::vector<float>& p,
                                 bool offScreen = false) {
        const double point[3] = {p[0], p[1], p[2]};
        return ProjectInView(view, point, offScreen);
    }

    std::vector<int> mMenuIds;
    Main_cls* mpMain = nullptr;
    FrameMain_cls* mpFrame = nullptr;
    wxWeakRef<FrameMain_cls> mWeakFrame;
};

// While it lives: message boxes are answered No and noted as "caption:
// message", file dialogs are answered OK with mStrPath; the answerers before
// it come back after.
class AnsweredDialogs {
public:
    AnsweredDialogs() {
        mBoxAnswerer = MsgBoxAnswerer_cls::Set([this](const MsgBoxRequest_cls& box) {
            mBoxes.push_back(box.mStrCaption + ": " + box.mStrMessage);
            return static_cast<int>(wxID_NO);
        });
        mFileAnswerer = wxFileDialogEX::SetAnswerer([this](const FileDialogRequest_cls&) {
            FileDialogAnswer_cls answer;
            answer.mResult = wxID_OK;
            answer.mArrPaths.Add(mStrPath);
            return answer;
        });
    }
    ~AnsweredDialogs() {
        MsgBoxAnswerer_cls::Set(mBoxAnswerer);
        wxFileDialogEX::SetAnswerer(mFileAnswerer);
    }
    AnsweredDialogs(const AnsweredDialogs&) = delete;
    AnsweredDialogs& operator=(const AnsweredDialogs&) = delete;

    std::vector<wxString> mBoxes;
    wxString mStrPath;

private:
    MsgBoxAnswerer_cls::Function mBoxAnswerer;
    wxFileDialogEX::Answerer mFileAnswerer;
};
