// The views inside the whole main window: each view's cameras, linking to
// the camera path and unlinking, camera keys as undo steps, the view menu,
// the projection angle limit, the outputs each view was armed for, and the
// view settings going through a project file.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include "anim/clsParamGroup.h"
#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/clsCommandIds.h"
#include "app/clsGLExtraFrame.h"
#include "app/clsUndoManager.h"
#include "data/clsDataExporter.h"
#include "render/clsColorCurve.h"
#include "render/clsImgSequence.h"
#include "scene/clsCameraPath.h"
#include "view/clsGLCanvasCtrl.h"

namespace {

// Fixture for the view tests: each test starts with time control set to at most 10 frames and both
// shared pivots at the origin. The pivots are static members of the canvas class, so one test's
// value would reach every view of the next; they are zeroed before and after each test.
class ViewCameras : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here; going on would use a main window that may not have been set up.
        if (HasFatalFailure()) return;
        mpTime = mpFrame->GetPCTimeCtrl();
        mpTime->SetMaxFrameNative(10);
        mpCamera = mpMain->mpCCameraPath;
        mpAnchor = mpMain->mpCAnchorPath;
        MainGLCanvas_cls::msCAnchorPos.SetZero();
        MainGLCanvas_cls::msCAnchorPosOrtho.SetZero();
    }
    void TearDown() override {
        MainGLCanvas_cls::msCAnchorPos.SetZero();
        MainGLCanvas_cls::msCAnchorPosOrtho.SetZero();
        MainWindowTest::TearDown();
    }
    MainGLCanvas_cls* View(int i) const { return mpFrame->GetPCGLCanvas(i); }
    // Runs a view-menu item as the pop-up would.
    static void Menu(MainGLCanvas_cls* view, int id) {
        // The event is handled before this returns, so a test can check the view right after the
        // call. Commands that the handler only queues to the main window still need the event loop
        // to run.
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(event);
    }
    // The group's values at the current time.
    static std::vector<double> Now(ParamGroup_cls* group) {
        // The time is read from the shared index and not from the time control, so a test has to
        // call GoToFrame before it compares values of another frame.
        return group->GetInterpolatedValue(Parameters_cls::msCurrentDoubleIndex, 0, false);
    }
    // A display mode set as the keyboard shortcuts do: the panel's lists
    // show it, so the view's first frame keeps it.
    static void SetMode(MainGLCanvas_cls* view, int mode) {
        view->SetDisplayMode(mode, false);
        view->mpCGLCanvasCtrl->UpdateWindow();
    }
    // Moves both notions of the current time together: the frame number, which a view compares
    // with the one it last drew, and the shared index, at which Now reads parameter groups. The
    // frame is stored first because the index is then asked from the time control.
    void GoToFrame(int frame) {
        mpTime->mFrame = frame;
        Parameters_cls::msCurrentDoubleIndex = mpTime->GetDoubleIndex(-1, 0);
    }
    TimeCtrl_cls* mpTime = nullptr;
    CameraPath_cls* mpCamera = nullptr;
    AnchorPath_cls* mpAnchor = nullptr;
};

// Compares three components with an absolute tolerance of 1e-6; both pointers must lead to at
// least three doubles. The checks do not stop at the first mismatch, and since a failure is
// reported at the line in here, the text in what tells which call it came from.
void ExpectNear3(const double* a, const double* b, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-6) << what << " [" << i << "]";
}

}  // namespace

TEST_F(ViewCameras, ANewWindowShowsEachViewInItsOwnModeWithItsOwnCamera) {
    struct Case {
        int view;
        const char* pointOfView;
        const char* geometry;
        bool message;
    };
    // Views 1 to 3 each start on their own axis and without perspective, while views 0 and 4 start
    // free and in perspective. View 4, the one in the extra frame, is the only one that starts
    // with its message off.
    const Case cases[] = {{0, "Free", "Perspective", true},
                          {1, "From +Z to -Z", "Orthographic", true},
                          {2, "From -X to +X", "Orthographic", true},
                          {3, "From -Y to +Y", "Orthographic", true},
                          {4, "Free", "Perspective", false}};
    for (const Case& c : cases) {
        GLCanvasCtrl_cls* panel = mpFrame->GetPCGLCanvasCtrl(c.view);
        EXPECT_EQ(panel->mpCComboView->GetValue(), c.pointOfView) << c.view;
        EXPECT_EQ(panel->mpCComboGeometry->GetValue(), c.geometry) << c.view;
        EXPECT_EQ(panel->mpCGLCanvas->ShowMessage.mValue, c.message) << c.view;
        EXPECT_FALSE(panel->mpCGLCanvas->IsLinked()) << c.view;
    }
    // The default free camera, and moving one view's camera moves no other.
    const double start[3] = {-3.92, -2.8, 1.96};
    ExpectNear3(View(4)->mCCameraFree.mCPosition.mAPos, start, "free camera");
    // Only view 0's free camera is changed. If the views shared one camera, the loop below would
    // read 9.0 instead of -3.92.
    View(0)->mCCameraFree.mCPosition.mAPos[0] = 9.0;
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(View(i)->mCCameraFree.mCPosition.mAPos[0], -3.92, 1e-9);
}

// Checks the six axis modes against a pivot whose coordinates all differ, so a camera moved along
// the wrong axis cannot match by chance.
TEST_F(ViewCameras, AxisViewsStandOrthoScaleFromTheirPivotAlongTheirAxis) {
    MainGLCanvas_cls* view = View(1);
    MainGLCanvas_cls::msCAnchorPosOrtho.mAPos[0] = 1.0;
    MainGLCanvas_cls::msCAnchorPosOrtho.mAPos[1] = 2.0;
    MainGLCanvas_cls::msCAnchorPosOrtho.mAPos[2] = 3.0;
    view->GLOrthoScale.mValue = 4.0f;
    // Modes 1 to 6 step through -x, +x, -y, +y, -z and +z from the pivot (1, 2, 3) at distance 4.
    // Mode 1 thus stands at x = 1 - 4 = -3, mode 2 at x = 1 + 4 = 5, and mode 6 at z = 3 + 4 = 7.
    const double expected[6][3] = {{-3, 2, 3}, {5, 2, 3}, {1, -2, 3},
                                   {1, 6, 3},  {1, 2, -1}, {1, 2, 7}};
    for (int mode = 1; mode <= 6; ++mode) {
        SetMode(view, mode);
        view->UpdateCameraPos();
        ExpectNear3(view->mCCamera.mCPosition.mAPos, expected[mode - 1], "axis camera");
        // Addresses are compared, not values: in an axis mode the view must hand out its own axis
        // camera and the shared orthographic pivot, even where another camera or pivot holds equal
        // numbers.
        EXPECT_EQ(view->GetPCCameraPosition(), &view->mCCameraAxis);
        EXPECT_EQ(view->GetPCAnchorPosition(), &MainGLCanvas_cls::msCAnchorPosOrtho);
        // It looks at its pivot.
        for (int i = 0; i < 3; ++i) {
            const double towards = MainGLCanvas_cls::msCAnchorPosOrtho.mAPos[i] -
                                   view->mCCamera.mCPosition.mAPos[i];
            // The front vector has length 1, so four times it must be the way from the camera to
            // the pivot. In mode 1 that is 4 * (1, 0, 0) against 1 - (-3) = 4 along x.
            EXPECT_NEAR(view->mCCamera.mCDirection.mAFront[i] * 4.0, towards, 1e-6) << mode;
        }
    }
}

TEST_F(ViewCameras, TheFreeViewTurnsToThePivotWhichFollowsTheAnchorOnlyInPivotMode) {
    MainGLCanvas_cls* view = View(0);
    mpAnchor->mCPosDir.mCPosition = Position_cls(1, 1, 0, 0, 0, 0);
    // With pivot mode off, the update must leave the pivot at the origin where SetUp put it,
    // although the anchor already stands at (1, 1, 0). The same call with the mode on then copies
    // the anchor's position.
    view->PivotMode.mValue = false;
    view->UpdateCameraPos();
    EXPECT_EQ(MainGLCanvas_cls::msCAnchorPos, Position_cls(0, 0, 0, 0, 0, 0));
    view->PivotMode.mValue = true;
    view->UpdateCameraPos();
    EXPECT_EQ(MainGLCanvas_cls::msCAnchorPos, Position_cls(1, 1, 0, 0, 0, 0));
    // The expected direction is worked out from the camera's position after the update, so the
    // test holds wherever the free camera stands. The distance found on the way is also what
    // CalcAutoScale must return.
    const double* p = view->mCCamera.mCPosition.mAPos;
    const double* f = view->mCCamera.mCDirection.mAFront;
    const double d[3] = {1 - p[0], 1 - p[1], 0 - p[2]};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(f[i], d[i] / length, 1e-6);
    EXPECT_NEAR(view->CalcAutoScale(), length, 1e-9);
}

TEST_F(ViewCameras, ALinkedViewFollowsThePathOnTimeStepsAndKeepsMouseChangesBetween) {
    MainGLCanvas_cls* view = View(2);
    // The view has to start orthographic, or the change to geometry 0 checked after linking would
    // prove nothing.
    ASSERT_EQ(view->GLGeometry.mValue, 1);
    // The frame comes before the key and the link, so that the key, the camera copied at link time
    // and the later comparison with the drawn frame all belong to frame 5.
    GoToFrame(5);
    const double key[3] = {0.0, -6.0, 0.0};
    mpCamera->mpCTrans->SetKeyFrame(key, true, -1);
    view->LinkageConnect();
    EXPECT_TRUE(view->IsLinked());
    EXPECT_EQ(view->mpCLinkedCameraPath, mpCamera);
    EXPECT_EQ(view->mpCLinkedAnchorPath, mpAnchor);
    EXPECT_EQ(view->DisplayMode.mValue, 7);
    EXPECT_EQ(view->GLGeometry.mValue, 0);
    ExpectNear3(view->mCCameraPath.mCPosition.mAPos, key, "path camera at link time");

    // What the last paint drew is this frame: a mouse move stays.
    view->mDrawnFrameIndex = mpTime->mFrame;
    // Frame, interpolation step and blur factor are all made equal to the time control's, so the
    // next update sees no time step and has to keep the z of 2.0 set by hand.
    view->mDrawnInterpStep = mpTime->mInterpStep;
    view->mDrawnBlurFactor = mpTime->mCMotionBlur.GetFactor();
    view->mCCameraPath.mCPosition.mAPos[2] = 2.0;
    view->UpdateCameraPos();
    EXPECT_DOUBLE_EQ(view->mCCamera.mCPosition.mAPos[2], 2.0);
    // A new frame puts it back on the path, looking at the pivot.
    view->mDrawnFrameIndex = 4;
    // The view now believes it last drew frame 4 while the time control stands at 5. The update
    // takes this as a time step and loads the path camera again, which replaces the z of 2.0 by
    // the key's 0.
    view->UpdateCameraPos();
    ExpectNear3(view->mCCamera.mCPosition.mAPos, key, "back on the path");
    // From (0, -6, 0) to the pivot at the origin the direction is (0, 6, 0) / 6, so the y
    // component of the front vector is 1.
    EXPECT_NEAR(view->mCCamera.mCDirection.mAFront[1], 1.0, 1e-6);

    // Unlinked by choosing a display mode; the anchor link stays.
    view->SetDisplayMode(0, false);
    EXPECT_FALSE(view->IsLinked());
    EXPECT_EQ(view->mpCLinkedAnchorPath, mpAnchor);
}

// A linked view whose camera is not turned to the anchor keeps looking at
// (and shows its crosshair at) the point it was turned to, while the anchor
// moves along its own path.
TEST_F(ViewCameras, APaintOfALinkedViewLeavesThePivotWhereTheCameraLooks) {
    MainGLCanvas_cls* view = View(0);
    view->PivotMode.mValue = false;
    mpCamera->CareraLookAnchor.mValue = false;
    mpAnchor->SetInitValueTrans(0.7, -0.4, 0.3);
    view->LinkageConnect();
    ASSERT_TRUE(view->IsLinked());
    // The count is taken before the refresh because the paint itself happens later, in the event
    // loop; a larger count is the sign that it has run.
    const int painted = view->mPaintCount;
    view->Refresh(false);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return view->mPaintCount > painted; }));
    // This shows that the anchor really reached its new place during the paint. Otherwise the
    // pivot check that follows could pass just because nothing had moved.
    ExpectNear3(mpAnchor->mCPosDir.mCPosition.mAPos, std::vector<double>{0.7, -0.4, 0.3}.data(),
                "the anchor at the shown time");
    ExpectNear3(view->mCCamera.mAAncPos, MainGLCanvas_cls::msCAnchorPos.mAPos, "the view's pivot");
    view->SetDisplayMode(0, false);
    mpAnchor->SetInitValueTrans(0, 0, 0);
}

TEST_F(ViewCameras, ChoosingCam0InThePanelLinksAndActivatesTheView) {
    // Another view is made active first, so the last check can only pass if the choice in the
    // panel moved the active view to view 1.
    View(0)->SetThisToBeActiveGL();
    GLCanvasCtrl_cls* panel = mpFrame->GetPCGLCanvasCtrl(1);
    panel->mpCComboView->SetSelection(panel->mpCComboView->FindString("Cam0"));
    // Setting the selection from code sends no event in wxWidgets, so the event that a user's
    // choice would cause is built and sent by hand.
    wxCommandEvent choose(wxEVT_COMBOBOX, panel->mpCComboView->GetId());
    choose.SetEventObject(panel->mpCComboView);
    panel->mpCComboView->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(View(1)->DisplayMode.mValue, 7);
    EXPECT_EQ(View(1)->GLGeometry.mValue, 0) << "the path is seen in perspective";
    EXPECT_TRUE(View(1)->IsLinked());
    EXPECT_EQ(mpFrame->mpCActiveGLCanvas, View(1));
}

TEST_F(ViewCameras, TheMenuLinksAndUnlinks) {
    struct Case {
        int modeBefore;
        int geometryBefore;
        int item;
        int modeAfter;
        int geometryAfter;
        bool linked;
    };
    // Mode 7 is the linked camera and 8 the copy of view 0. The first link item leads from other
    // modes to 7 and from 7 or 8 back to 0; leaving 8 turns geometry 1 into 0 but keeps 2. The
    // second one only unlinks, so mode 3 stays as it is. The perspective item turns 0 into 1, and
    // 3 into 0.
    const Case cases[] = {
        {0, 0, MainGLCanvas_cls::ID_MENU_TOGGLE_LINK, 7, 0, true},
        {3, 1, MainGLCanvas_cls::ID_MENU_TOGGLE_LINK, 7, 0, true},
        {7, 0, MainGLCanvas_cls::ID_MENU_TOGGLE_LINK, 0, 0, false},
        {8, 1, MainGLCanvas_cls::ID_MENU_TOGGLE_LINK, 0, 0, false},
        {8, 2, MainGLCanvas_cls::ID_MENU_TOGGLE_LINK, 0, 2, false},
        {3, 1, MainGLCanvas_cls::ID_MENU_TOGGLE_LINK2, 3, 1, false},
        {7, 0, MainGLCanvas_cls::ID_MENU_TOGGLE_LINK2, 0, 0, false},
        {5, 1, MainGLCanvas_cls::ID_MENU_MOVE_TO_CAM_POS, 7, 0, true},
        {0, 0, MainGLCanvas_cls::ID_MENU_TOGGLE_PERSPECTIVE, 0, 1, false},
        {0, 3, MainGLCanvas_cls::ID_MENU_TOGGLE_PERSPECTIVE, 0, 0, false},
    };
    MainGLCanvas_cls* view = View(4);
    GLCanvasCtrl_cls* panel = view->mpCGLCanvasCtrl;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.modeBefore << ", item " << c.item);
        if (c.modeBefore == 7) view->LinkageConnect();
        else SetMode(view, c.modeBefore);
        // Set after the mode, because linking itself puts the geometry to 0 and would overwrite
        // the row's start value.
        view->GLGeometry.mValue = c.geometryBefore;
        // The two cameras get different x values, so the free camera's x after the menu item tells
        // whether the path camera was copied into it.
        view->mCCameraPath.mCPosition.mAPos[0] = 12.5;
        view->mCCameraFree.mCPosition.mAPos[0] = -1.0;
        const int shown = panel->mNumUpdateWindow;
        Menu(view, c.item);
        EXPECT_EQ(view->DisplayMode.mValue, c.modeAfter);
        EXPECT_EQ(view->GLGeometry.mValue, c.geometryAfter);
        EXPECT_EQ(view->IsLinked(), c.linked);
        if (c.item != MainGLCanvas_cls::ID_MENU_TOGGLE_PERSPECTIVE) {
            // The panel is refreshed exactly once for a link item, also in the row where mode 3 is
            // already unlinked and nothing changes.
            EXPECT_EQ(panel->mNumUpdateWindow, shown + 1);
            EXPECT_EQ(panel->mpCComboView->GetValue(), panel->mAStrDisplayMode[c.modeAfter]);
        }
        // Leaving the path keeps the view where the path camera was.
        const bool stays = c.item == MainGLCanvas_cls::ID_MENU_TOGGLE_LINK2 && c.modeBefore == 7;
        // Only the second link item copies the path camera, giving 12.5. The plain toggle out of
        // mode 7 returns to the free camera as it was, at -1.0.
        EXPECT_DOUBLE_EQ(view->mCCameraFree.mCPosition.mAPos[0], stays ? 12.5 : -1.0);
    }
}

TEST_F(ViewCameras, TheMenuHoldsItsItemsAndSetsKeysThroughTheMainWindow) {
    MainGLCanvas_cls* view = View(1);
    const wxMenu* menu = view->mpCMenu;
    ASSERT_NE(menu, nullptr);
    // Ids are written as numbers and labels letter for letter, so renumbering the menu constants
    // or rewording an item fails here.
    const std::vector<std::pair<int, wxString>> items = {
        {6551, "Move to Cam Pos"},          {6552, "Sey Key Cam Pos (Pos)"},
        {6553, "Sey Key Cam Pos (Pos+Rot)"}, {6554, "Sey Key Anc Pos"},
        {6555, "Link/Unlink to Cam"},        {6556, "Unlink but view remains here"},
        {wxID_SEPARATOR, ""},                {6557, "Toggle Perspective"}};
    // Has to be fatal: the loop fetches items by position and uses the returned pointer, which
    // needs the menu to hold as many items as the table.
    ASSERT_EQ(menu->GetMenuItemCount(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const wxMenuItem* item = menu->FindItemByPosition(i);
        if (items[i].first == wxID_SEPARATOR) {
            EXPECT_TRUE(item->IsSeparator());
            continue;
        }
        EXPECT_EQ(item->GetId(), items[i].first);
        EXPECT_EQ(item->GetItemLabelText(), items[i].second);
    }

    // A key item queues its command to the main window, which keys the
    // active view's camera.
    view->SetThisToBeActiveGL();
    // Recording has to start before the items are chosen, or their commands could pass through the
    // queue unseen.
    RecordMenuIds();
    Menu(view, MainGLCanvas_cls::ID_MENU_SET_KEY_POS);
    Menu(view, MainGLCanvas_cls::ID_MENU_SET_KEY_POS_ROT);
    Menu(view, MainGLCanvas_cls::ID_MENU_SET_KEY_ANC);
    // (The current view's paints queue their editor refreshes too.)
    const auto keys = [&] {
        std::vector<int> ids;
        for (int id : mMenuIds)
            if (id != ID_REFRESH_CAMCONF && id != ID_REFRESH_LIGHT && id != ID_REFRESH_STEREO)
                ids.push_back(id);
        return ids;
    };
    // The wait's own result is not needed: if a command fails to arrive, the comparison below
    // fails and lists the ids that did.
    TestSupport::PumpUntil([&] { return keys().size() >= 3; });
    EXPECT_EQ(keys(), (std::vector<int>{ID_SET_KEY_POS, ID_SET_KEY_POS_ROT, ID_SET_KEY_ANC}));
}

TEST_F(ViewCameras, CameraKeysAreSetAtTheCurrentTimeAsOneUndoStepEach) {
    GoToFrame(3);
    MainGLCanvas_cls* view = View(2);  // an axis view, from -X to +X
    SetMode(view, 1);
    view->SetThisToBeActiveGL();
    MainGLCanvas_cls::msCAnchorPosOrtho.mAPos[2] = 1.0;
    // The free pivot differs from the orthographic one at (0, 0, 1), so the anchor key checked
    // below tells which of the two was used.
    MainGLCanvas_cls::msCAnchorPos = Position_cls(0.5, 0.25, -1, 0, 0, 0);
    view->GLOrthoScale.mValue = 2.0f;
    // Places the axis camera before it is keyed: from the pivot (0, 0, 1), two units towards -x,
    // which is (-2, 0, 1).
    view->UpdateCameraPos();
    const std::vector<double> oldPos = Now(mpCamera->mpCTrans);
    const std::vector<double> oldAnc = Now(mpAnchor->mpCTrans);

    // Through the main window's commands, as the view menu sends them.
    const unsigned start = GCUndoList.GetPosition();
    wxCommandEvent setPos(wxEVT_MENU, ID_SET_KEY_POS);
    mpFrame->ProcessWindowEvent(setPos);
    // Kept as a mark between the two keys, so that the first undo can be shown to stop exactly
    // here and not to run on into the camera key.
    const unsigned afterPos = GCUndoList.GetPosition();
    EXPECT_GT(afterPos, start);
    EXPECT_EQ(Now(mpCamera->mpCTrans), (std::vector<double>{-2.0, 0.0, 1.0}))
        << "the axis camera, GLOrthoScale from its pivot";

    wxCommandEvent setAnc(wxEVT_MENU, ID_SET_KEY_ANC);
    mpFrame->ProcessWindowEvent(setAnc);
    EXPECT_EQ(Now(mpAnchor->mpCTrans), (std::vector<double>{0.5, 0.25, -1.0}))
        << "the free pivot, also from an axis view";
    EXPECT_EQ(Now(mpCamera->mpCTrans), (std::vector<double>{-2.0, 0.0, 1.0}));

    // One undo takes back one key whole.
    mpMain->Undo();
    EXPECT_EQ(GCUndoList.GetPosition(), afterPos);
    EXPECT_EQ(Now(mpAnchor->mpCTrans), oldAnc);
    EXPECT_EQ(Now(mpCamera->mpCTrans), (std::vector<double>{-2.0, 0.0, 1.0}));
    mpMain->Undo();
    EXPECT_EQ(Now(mpCamera->mpCTrans), oldPos);
    EXPECT_EQ(GCUndoList.GetPosition(), start);
}

TEST_F(ViewCameras, APositionAndRotationKeyPutsThePathCameraWhereTheViewIs) {
    GoToFrame(6);
    MainGLCanvas_cls* view = View(0);
    SetMode(view, 0);
    MainGLCanvas_cls::msCAnchorPos = Position_cls(0.3, -0.2, 0.4, 0, 0, 0);
    view->mCCameraFree.mCPosition = Position_cls(2.0, 3.0, -1.5, 0, 0, 0);
    // Turns the free camera at (2, 3, -1.5) towards the pivot and fills mCCamera, whose position
    // and angles the key is compared with.
    view->UpdateCameraPos();
    const unsigned start = GCUndoList.GetPosition();
    view->SetKeyPosRot();
    EXPECT_GT(GCUndoList.GetPosition(), start);
    const Direction_cls& d = view->mCCamera.mCDirection;
    const std::vector<double> rot = Now(mpCamera->mpCRot);
    // The rotation group holds roll, pitch and yaw in this order, in the same units as the view's
    // direction.
    EXPECT_NEAR(rot[0], d.mRoll, 1e-9);
    EXPECT_NEAR(rot[1], d.mPitch, 1e-9);
    EXPECT_NEAR(rot[2], d.mYaw, 1e-9);

    // The camera path at this time now stands and looks as the view does.
    mpCamera->UpdateCurrentObj(mpTime->GetDoubleIndex(-1, 0));
    ExpectNear3(mpCamera->mCPosDir.mCPosition.mAPos, view->mCCamera.mCPosition.mAPos, "position");
    // The up vector is checked along with the front one, since a wrong roll would leave the front
    // unchanged. Both went through the three keyed angles and back, and are compared within 1e-4.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(mpCamera->mCPosDir.mCDirection.mAFront[i], d.mAFront[i], 1e-4) << i;
        EXPECT_NEAR(mpCamera->mCPosDir.mCDirection.mAUp[i], d.mAUp[i], 1e-4) << i;
    }
    mpMain->Undo();
    EXPECT_EQ(GCUndoList.GetPosition(), start) << "position and rotation in one step";
    EXPECT_EQ(Now(mpCamera->mpCRot), (std::vector<double>{0.0, 45.0, 0.0})) << "the start turn";
}

TEST_F(ViewCameras, APerspectiveViewOpensAtMost120Degrees) {
    struct Case {
        int mode;
        int geometry;
        float viewAngle;
        int cameraGeometry;
        double cameraAngle;
        double used;
        bool message;
    };
    // In mode 0 the view's own angle and geometry count; in mode 7 the camera path's do, so 170
    // with camera geometry 1 stays 170 and the view's 150 gives way to the camera's 60. Only
    // geometry 0 is capped: 150 and 130 become 120 with a message, 119 stays.
    const Case cases[] = {
        {0, 0, 150.0f, 0, 35.0, 120.0, true},   {0, 0, 119.0f, 0, 35.0, 119.0, false},
        {0, 1, 150.0f, 0, 35.0, 150.0, false},  {0, 2, 170.0f, 0, 35.0, 170.0, false},
        {7, 0, 35.0f, 1, 170.0, 170.0, false},  {7, 0, 35.0f, 0, 130.0, 120.0, true},
        {7, 0, 150.0f, 0, 60.0, 60.0, false},
    };
    MainGLCanvas_cls* view = View(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", geometry " << c.geometry);
        if (c.mode == 7) view->LinkageConnect();
        else view->SetDisplayMode(c.mode, false);
        // Has to follow the linking above, which sets the geometry itself.
        view->GLGeometry.mValue = c.geometry;
        view->GLPersAngle.mValue = c.viewAngle;
        mpCamera->CameraGeometry.mValue = c.cameraGeometry;
        mpCamera->CameraVAngle.mValue = c.cameraAngle;
        // Emptied for each row, so a message left by an earlier row cannot be taken for this
        // one's.
        view->mStrMessage.clear();
        view->SetAngleIfLinked();
        EXPECT_DOUBLE_EQ(view->mCPerspective.mAngle, c.used);
        EXPECT_EQ(view->mCPerspective.mbPerspective, c.geometry != 1);
        EXPECT_EQ(view->mStrMessage,
                  c.message ? "View angle is limited to 120 deg in perspective view.\n" : "");
        EXPECT_FLOAT_EQ(view->GLPersAngle.mValue, c.viewAngle) << "the setting keeps its value";
    }
}

TEST_F(ViewCameras, CopyOfViewZeroDrawsThroughViewZerosCamera) {
    // View 4 lives in the extra frame and has to be on screen before it can paint, which the waits
    // in this test depend on.
    mpFrame->mpCGLExtraFrame->Show(true);
    MainGLCanvas_cls* extra = View(4);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return extra->mPaintCount > 0; }));
    GLCanvasCtrl_cls* panel = extra->mpCGLCanvasCtrl;
    panel->mpCComboView->SetSelection(8);
    wxCommandEvent choose(wxEVT_COMBOBOX, panel->mpCComboView->GetId());
    choose.SetEventObject(panel->mpCComboView);
    panel->mpCComboView->GetEventHandler()->ProcessEvent(choose);
    ASSERT_EQ(extra->DisplayMode.mValue, 8);
    EXPECT_EQ(mpFrame->mpCActiveGLCanvas, extra);

    View(0)->mCCameraFree.mCPosition = Position_cls(7.0, 0.0, 0.0, 0, 0, 0);
    // The drawn camera of view 0 is set along with its free camera, so the copy does not depend on
    // view 0 updating itself first.
    View(0)->mCCamera = View(0)->mCCameraFree;
    const int painted = extra->mPaintCount;
    extra->Refresh(false);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return extra->mPaintCount > painted; }));
    EXPECT_DOUBLE_EQ(extra->mCCamera.mCPosition.mAPos[0], 7.0);

    // Back to the free mode (and perspective): the free camera keeps the copy.
    extra->GLGeometry.mValue = 1;
    Menu(extra, MainGLCanvas_cls::ID_MENU_TOGGLE_LINK);
    EXPECT_EQ(extra->DisplayMode.mValue, 0);
    EXPECT_EQ(extra->GLGeometry.mValue, 0);
    EXPECT_DOUBLE_EQ(extra->mCCameraFree.mCPosition.mAPos[0], 7.0);
    EXPECT_FALSE(extra->SetOtherCanvasToBeActiveGL()) << "view 4 has no siblings";
    mpFrame->mpCGLExtraFrame->Show(false);
}

TEST_F(ViewCameras, EachOutputIsEndedOnTheViewItWasArmedOn) {
    DataExporter_cls* exporter = mpMain->mpCDataExporter;
    // Counters as a finished run might leave them, neither being a start value, so that the reset
    // to 0 and -1 becomes visible.
    exporter->mExportedCount = 4;
    exporter->mLastExportedIndex = 7;
    View(1)->SetThisToBeActiveGL();
    wxCommandEvent exportData(wxEVT_MENU, ID_EXPORT_DATA_BEGIN);
    mpFrame->ProcessWindowEvent(exportData);
    ASSERT_TRUE(View(1)->mbExportData);
    EXPECT_EQ(exporter->mExportedCount, 0) << "a new run";
    EXPECT_EQ(exporter->mLastExportedIndex, -1);
    View(2)->SetThisToBeActiveGL();  // the user clicked elsewhere meanwhile

    exporter->mbExporting = true;  // as the dialog's start leaves it
    wxCommandEvent stop(wxEVT_MENU, ID_PLAY_STOP);
    // The stop command has to reach the view remembered when the export was armed. Afterwards that
    // pointer is null, so no armed view is left behind.
    mpFrame->ProcessWindowEvent(stop);
    EXPECT_FALSE(View(1)->mbExportData) << "the armed view, not the active one";
    EXPECT_FALSE(exporter->mbExporting) << "the run was finished";
    EXPECT_EQ(mpFrame->mpCExportDataGLCanvas, nullptr);

    // A sequence starts from frame 0 again.
    ImgSequence_cls* sequence = mpMain->mpCImgSequence;
    sequence->mLastSavedFrame = 9;
    // Starting rewinds the last saved frame from 9 to 0 and stores the sequence in a static
    // pointer, which all views share.
    View(3)->StartSaveImgSeqProcess(sequence);
    EXPECT_EQ(sequence->mLastSavedFrame, 0);
    EXPECT_EQ(MainGLCanvas_cls::mspCImgSeqLinked, sequence);
    View(3)->StopSaveImgSeqProcess();
    EXPECT_FALSE(View(3)->mbSaveImage);
}

TEST_F(ViewCameras, ViewSettingsRoundTripThroughAProject) {
    // The process id in the name keeps test runs going on at the same time from writing to each
    // other's file.
    const wxString path =
        wxFileName::GetTempDir() + "/kestrune_views_" + std::to_string(::getpid()) + ".kvp";
    for (int i = 0; i <= 4; ++i) {
        MainGLCanvas_cls* view = View(i);
        view->ShowGrid.mValue = (i % 2) == 0;
        view->GLPersAngle.mValue = 20.0f + static_cast<float>(i);
        // Gives modes 2 to 6 for views 0 to 4, all of them axis views, so no view needs a link or
        // a copy. View 1 gets mode 3 and geometry 1, which its panel must show at the end.
        view->DisplayMode.mValue = (i + 2) % 9;
        view->GLGeometry.mValue = i % 4;
        view->Distortion.mValue = i == 3;
        view->GLDepthMax.mValue = 100.0f * static_cast<float>(i + 1);
    }
    MainGLCanvas_cls::msCFBOSizeIndex.mValue = 5;
    MainGLCanvas_cls::msCLineWidth.mValue = 2.5f;
    MainGLCanvas_cls::mspCClrCurveBG->mCConstantColor.mValue[2] = 0.5f;
    mpCamera->CameraVAngle.mValue = 75.0;
    mpCamera->CareraLookAnchor.mValue = true;
    std::vector<wxString> written;
    // The texts are taken before saving and serve as the reference after reading, so the
    // comparison covers every setting a view serializes and not just those changed above.
    for (int i = 0; i <= 4; ++i) written.push_back(View(i)->Serialize());
    const wxString statics = MainGLCanvas_cls::SerializeStaticMember();
    const wxString camera = mpCamera->Serialize();
    EXPECT_NE(statics.find("BGColorConstantColor=0.000000 0.000000 0.500000 0.000000\n"),
              wxString::npos);
    // The curves' keys go with their settings.
    EXPECT_NE(statics.find(MainGLCanvas_cls::mspCClrCurveBG->mpCParamGroup->Serialize()),
              wxString::npos);
    ASSERT_TRUE(mpMain->SaveProjectFile(path, true));

    // Other values are put in place of the saved ones; without this a read that restored nothing
    // would pass.
    for (int i = 0; i <= 4; ++i) {
        View(i)->ShowGrid.mValue = true;
        View(i)->GLPersAngle.mValue = 35.0f;
        View(i)->DisplayMode.mValue = 0;
        View(i)->GLGeometry.mValue = 0;
        View(i)->Distortion.mValue = false;
        View(i)->GLDepthMax.mValue = 5000.0f;
    }
    MainGLCanvas_cls::msCFBOSizeIndex.mValue = 3;
    MainGLCanvas_cls::msCLineWidth.mValue = 5.0f;
    MainGLCanvas_cls::mspCClrCurveBG->mCConstantColor.mValue[2] = 0.0f;
    mpCamera->CameraVAngle.mValue = 35.0;
    mpCamera->CareraLookAnchor.mValue = false;

    ASSERT_TRUE(mpMain->ReadProjectFile(path));
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(View(i)->Serialize(), written[i]) << "view " << i;
    EXPECT_EQ(MainGLCanvas_cls::SerializeStaticMember(), statics);
    EXPECT_EQ(mpCamera->Serialize(), camera);
    // What was read reaches the panels' lists.
    TestSupport::PumpEvents(50);
    EXPECT_EQ(mpFrame->GetPCGLCanvasCtrl(1)->mpCComboView->GetValue(), "From -Y to +Y");
    EXPECT_EQ(mpFrame->GetPCGLCanvasCtrl(1)->mpCComboGeometry->GetValue(), "Orthographic");
    wxRemoveFile(path);
}
