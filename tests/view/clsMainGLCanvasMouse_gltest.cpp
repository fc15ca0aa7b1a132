// Mouse handling of a view in the whole main window, with events made here:
// drags orbit, zoom and pan as the bindings of both templates say, the
// wheel zooms (the axis views by their scale), a press on a manipulator
// button switches the mode and locks the drag, a click picks the light under
// the pointer, and dragging the selected object keys it as one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <wx/image.h>

#include "anim/clsParamGroup.h"
#include "app/MainWindowTestSupport.h"
#include "app/clsPreference.h"
#include "scene/clsLightSRC.h"
#include "view/clsHitTest.h"
#include "view/clsMouseCtrl.h"
#include "view/clsMoveItem.h"
#include "view/clsNavigators.h"

namespace {

// Brace lists fill this in the order shift, ctrl, alt, so {false, false, true} is Alt alone.
// Reordering the fields would change the meaning of the case table without a compile error.
struct Keys {
    bool shift = false, ctrl = false, alt = false;
};

// Gives each test a view with known manipulator settings and feeds it made-up mouse events.
// Selection, manipulator mode and drag mode are static and would outlive a test, so TearDown puts
// them back.
class ViewMouse : public MainWindowTest {
protected:
    void SetUp() override {
        // The manipulator buttons load their icons as PNG files.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        // The PNG handler has to be registered before this call, because the GL initialisation
        // that loads the icons has already run when it returns.
        MainWindowTest::SetUp();
        // A fatal assertion in the base only leaves the base's own SetUp. Without this check the
        // next line would use a frame that may not exist.
        if (HasFatalFailure()) return;
        mpView = mpFrame->GetPCGLCanvas(0);
        ASSERT_NE(mpView->mpCMouseCtrl, nullptr) << "made by the first GL initialisation";
        mSize = mpView->GetClientSize();
        // Both statics are saved before the lines below overwrite them; in the other order
        // TearDown would restore the test's own values.
        mSavedMode = Navigators_cls::msManipulatorMode;
        mSavedDrag = Navigators_cls::msDragMode;
        Navigators_cls::TranslationMode();
        Navigators_cls::msDragMode = Navigators_cls::DRAG_FREE;
    }
    void TearDown() override {
        // The view is null if SetUp gave up early. A test that stops in the middle of a drag can
        // leave the mouse captured, and wxWidgets allows a release only by the window that holds
        // the capture.
        if (mpView != nullptr && mpView->HasCapture()) mpView->ReleaseMouse();
        MoveItem_cls::SetSelection(nullptr);
        Navigators_cls::msManipulatorMode = mSavedMode;
        Navigators_cls::msDragMode = mSavedDrag;
        MainWindowTest::TearDown();
    }
    Preference_cls* Preference() { return mpFrame->mpCPreference; }

    // One event to the view; button: 0 left, 1 middle, 2 right.
    void Send(wxEventType type, int x, int y, int button, bool held, Keys keys = {}) {
        wxMouseEvent event(type);
        event.SetEventObject(mpView);
        event.SetPosition(wxPoint(x, y));
        // The flags give the button state after the event, so a release is sent with held false.
        // Only the event's own button can be reported as down; the other two always read as up.
        event.SetLeftDown(held && button == 0);
        event.SetMiddleDown(held && button == 1);
        event.SetRightDown(held && button == 2);
        event.SetShiftDown(keys.shift);
        event.SetControlDown(keys.ctrl);
        event.SetAltDown(keys.alt);
        // ProcessEvent runs the handlers before it returns, so a test can check their direct
        // effects right after Send. Painting still needs the event loop to be pumped.
        mpView->GetEventHandler()->ProcessEvent(event);
    }
    static wxEventType Down(int button) {
        return button == 0 ? wxEVT_LEFT_DOWN : button == 1 ? wxEVT_MIDDLE_DOWN : wxEVT_RIGHT_DOWN;
    }
    static wxEventType Up(int button) {
        return button == 0 ? wxEVT_LEFT_UP : button == 1 ? wxEVT_MIDDLE_UP : wxEVT_RIGHT_UP;
    }
    // Press at (x, y), move by (dx, dy) in steps of 4 pixels, release.
    void Drag(int button, Keys keys, int x, int y, int dx, int dy) {
        Send(Down(button), x, y, button, true, keys);
        const int steps = 5;
        // Multiplying before dividing keeps the integer steps exact at the end: for dx 30 the
        // offsets are 6, 12, 18, 24 and 30. The last motion lands on the release point, so the
        // release itself adds no movement.
        for (int i = 1; i <= steps; ++i)
            Send(wxEVT_MOTION, x + dx * i / steps, y + dy * i / steps, button, true, keys);
        Send(Up(button), x + dx, y + dy, button, false, keys);
    }
    void Wheel(int notches) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetEventObject(mpView);
        event.SetPosition(wxPoint(mSize.x / 2, mSize.y / 2));
        // Rotation divided by delta gives the notches, so Wheel(-1) sends -120 against 120 and
        // reads as one notch back.
        event.m_wheelRotation = 120 * notches;
        event.m_wheelDelta = 120;
        mpView->GetEventHandler()->ProcessEvent(event);
    }

    MainGLCanvas_cls* mpView = nullptr;
    wxSize mSize;
    int mSavedMode = 0;
    int mSavedDrag = -1;
};

// Reads three doubles from each pointer, so a vector passed through data() must hold at least
// three values.
double Distance(const double* a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace

TEST_F(ViewMouse, DragsOrbitZoomAndPanAsEachTemplateBindsThem) {
    enum Effect { ORBIT, ZOOM, PAN, NONE };
    struct Case {
        int mouseTemplate;
        int button;
        Keys keys;
        Effect effect;
    };
    const Case cases[] = {
        {0, 0, {}, ORBIT},
        {0, 1, {}, ZOOM},
        {0, 0, {false, false, true}, ZOOM},  // Alt+left acts as the middle button
        {0, 0, {true, true, false}, PAN},
        {0, 0, {true, false, false}, NONE},  // moves the selected object: none
        {1, 1, {}, ORBIT},
        {1, 1, {false, true, false}, ZOOM},
        {1, 1, {true, false, false}, PAN},
        {1, 0, {}, NONE},
    };
    for (const Case& c : cases) {
        Preference()->SetToDefaultMouse(c.mouseTemplate);
        // Every row starts from the same camera and pivot, since the row before may have moved
        // both. The pivot is zeroed before UpdateCameraPos so that the update works with the new
        // one.
        mpView->SetCameraToDefaultPos();
        MainGLCanvas_cls::msCAnchorPos.SetZero();
        mpView->UpdateCameraPos();
        // This and the pivot below are copies on purpose. The values named after are references to
        // the live state, and references here would compare that state with itself.
        const PositionAndDirection_cls before = mpView->mCCameraFree;
        const Position_cls pivot = MainGLCanvas_cls::msCAnchorPos;
        const double distance = Distance(before.mCPosition.mAPos, pivot.mAPos);

        // The drag starts in the middle of the view, well away from the manipulator buttons at the
        // left edge, which would take over the press.
        Drag(c.button, c.keys, mSize.x / 2, mSize.y / 2, 30, 20);
        const PositionAndDirection_cls& after = mpView->mCCameraFree;
        const Position_cls& pivotAfter = MainGLCanvas_cls::msCAnchorPos;
        const double moved = Distance(after.mCPosition.mAPos, before.mCPosition.mAPos);
        const double distanceAfter = Distance(after.mCPosition.mAPos, pivotAfter.mAPos);
        const double pivotMoved = Distance(pivotAfter.mAPos, pivot.mAPos);
        SCOPED_TRACE(testing::Message() << "template " << c.mouseTemplate << " button " << c.button
                                        << " shift " << c.keys.shift << " ctrl " << c.keys.ctrl
                                        << " alt " << c.keys.alt);
        EXPECT_FALSE(mpView->HasCapture()) << "the release lets the mouse go";
        switch (c.effect) {
        // An orbit moves the camera on a sphere around the pivot: the position changes, while the
        // distance and the pivot stay.
        case ORBIT:
            EXPECT_GT(moved, 0.1);
            EXPECT_NEAR(distanceAfter, distance, 1e-3);
            EXPECT_LT(pivotMoved, 1e-9);
            break;
        // The change may have either sign, so the case tests that the drag zooms and not in which
        // direction.
        case ZOOM:
            EXPECT_GT(std::fabs(distanceAfter - distance), 0.1);
            EXPECT_LT(pivotMoved, 1e-9);
            break;
        case PAN:
            EXPECT_GT(pivotMoved, 0.1);
            EXPECT_NEAR(moved, pivotMoved, 1e-6) << "camera and pivot move together";
            break;
        case NONE:
            EXPECT_LT(moved, 1e-9);
            EXPECT_LT(pivotMoved, 1e-9);
            break;
        }
    }
    Preference()->SetToDefaultMouse(0);
}

TEST_F(ViewMouse, AMoveDragWithoutASelectionReportsNoChange) {
    MoveItem_cls::SetSelection(nullptr);
    Send(wxEVT_LEFT_DOWN, 50, 50, 0, true, {true, false, false});
    Send(wxEVT_MOTION, 60, 55, 0, true, {true, false, false});
    MouseCtrl_cls* mouse = mpView->mpCMouseCtrl;
    // The motion above ended at x 60, so this makes a ten pixel step without an event, and the
    // return value of the dragging code can be checked by itself.
    mouse->mPosX = 70;  // one more step, asked directly
    EXPECT_FALSE(mpView->ProcViewOrItemDragging(mSize));
    Send(wxEVT_LEFT_UP, 70, 55, 0, false, {true, false, false});
}

TEST_F(ViewMouse, TheWheelZoomsTheFreeCameraOrTheAxisViewsScale) {
    mpView->SetCameraToDefaultPos();
    MainGLCanvas_cls::msCAnchorPos.SetZero();
    mpView->UpdateCameraPos();
    const double before = mpView->mCCameraFree.GetDistanceToAnc();
    Wheel(1);
    // One notch forward multiplies the distance by 1.1, which takes the camera away from the
    // pivot.
    EXPECT_NEAR(mpView->mCCameraFree.GetDistanceToAnc(), 1.1 * before, 1e-4);

    mpView->SetDisplayMode(1, false);
    mpView->UpdateCameraPos();
    mpView->GLOrthoScale.mValue = 2.0f;
    const PositionAndDirection_cls axis = mpView->mCCameraAxis;
    Wheel(-1);
    EXPECT_NEAR(mpView->GLOrthoScale.mValue, 1.8f, 1e-5);
    EXPECT_TRUE(mpView->mCCameraAxis == axis) << "the axis camera does not move";
    Wheel(2);
    // Notches in one event add up before they scale: 1.8 times (1 + 0.1 * 2) is 2.16, whereas two
    // separate steps of 1.1 would give 2.178. The notch back above follows the same rule, 2.0
    // times 0.9 being 1.8.
    EXPECT_NEAR(mpView->GLOrthoScale.mValue, 2.16f, 1e-5);
    mpView->SetDisplayMode(0, false);
}

TEST_F(ViewMouse, LeavingAndEnteringTheViewReachTheMouseHandler) {
    const struct {
        // The leave position has a negative x, as it lies outside the view, and must arrive
        // unclamped. The two events differ in both coordinates, so a value left from the first
        // cannot pass for the second.
        wxEventType type;
        int x, y;
    } events[] = {{wxEVT_LEAVE_WINDOW, -3, 40}, {wxEVT_ENTER_WINDOW, 25, 7}};
    for (const auto& e : events) {
        SCOPED_TRACE(e.x);
        Send(e.type, e.x, e.y, 0, false);
        EXPECT_EQ(mpView->mpCMouseCtrl->mPosX, e.x);
        EXPECT_EQ(mpView->mpCMouseCtrl->mPosY, e.y);
    }
}

TEST_F(ViewMouse, APressOnAManipulatorButtonSwitchesTheModeAndLocksTheDrag) {
    // The buttons belong to the navigator overlay, so the press below can only hit one while it is
    // shown.
    ASSERT_TRUE(mpView->ShowNavigator.mValue);
    ASSERT_EQ(Navigators_cls::msCGLBTNScale.mWidth, 22) << "icons loaded by the GL initialisation";
    mpView->SetCameraToDefaultPos();
    mpView->UpdateCameraPos();
    const PositionAndDirection_cls before = mpView->mCCameraFree;
    // Mouse y grows downwards, so this is ten pixels above the bottom edge.
    const int y = mSize.y - 10;  // the scale button, lowest at the left edge
    Send(wxEVT_LEFT_DOWN, 10, y, 0, true);
    // SetUp chose translation mode, so finding scale mode here shows that the press made the
    // switch.
    EXPECT_EQ(Navigators_cls::msManipulatorMode, Navigators_cls::MODE_SCALE);
    Send(wxEVT_MOTION, 60, y - 40, 0, true);
    EXPECT_TRUE(mpView->mCCameraFree == before) << "no orbit while the press is on a button";
    Send(wxEVT_LEFT_UP, 60, y - 40, 0, false);

    // After the release drags work again.
    Drag(0, {}, mSize.x / 2, mSize.y / 2, 30, 0);
    EXPECT_FALSE(mpView->mCCameraFree == before);
}

TEST_F(ViewMouse, AClickWithThePickBindingSelectsTheLightUnderThePointer) {
    LightSRC_cls* light = mpMain->mpCLightSRCCtrl->mApCLight[0];
    ASSERT_NE(light, nullptr);
    MoveItem_cls::SetSelection(nullptr);
    // The light at the origin, the free camera five units away looking at
    // it: the light's symbol is a ring of 0.1 around it, facing the camera.
    light->SetInitValueTrans(0, 0, 0);
    MainGLCanvas_cls::msCAnchorPos.SetZero();
    mpView->mCCameraFree = PositionAndDirection_cls(5, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 1, 0);
    mpView->RefreshEX();
    const int paints = mpView->mPaintCount;
    // Waits for a paint with the new camera and light position, so that the click meets the scene
    // the pointer position is computed for.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpView->mPaintCount > paints; }));

    // The pointer on the ring, right of the light.
    const double pi = 3.14159265358979;
    // Projects the ring's radius to pixels: its slope 0.1 / 5 over the tangent of half the view
    // angle, times half the height. Pi / 360 halves the angle and turns degrees into radians. With
    // 45 degrees and a height of 600 the radius is about 14.5 pixels, and 0.85 of it rounds to 12.
    const double ring = 0.85 * (0.1 / 5.0) / std::tan(mpView->GetViewAngle() * pi / 360.0) *
                        mSize.y / 2.0;
    const int x = mSize.x / 2 + static_cast<int>(std::lround(ring));
    const int y = mSize.y / 2;
    Send(wxEVT_RIGHT_DOWN, x, y, 2, true, {true, false, false});
    Send(wxEVT_RIGHT_UP, x, y, 2, false, {true, false, false});
    // The release only requests the pick. The flag stays set until the pick has been done while
    // events are pumped, so the results are read after the wait.
    EXPECT_TRUE(mpView->mbHitTestSelect);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !mpView->mbHitTestSelect; }));
    EXPECT_EQ(MainGLCanvas_cls::msCHittest.GetFirstObject(), 10);
    EXPECT_EQ(MoveItem_cls::GetSelection(), light);

    // A click beside it picks nothing and keeps the selection.
    Send(wxEVT_RIGHT_DOWN, 5, 5, 2, true, {true, false, false});
    Send(wxEVT_RIGHT_UP, 5, 5, 2, false, {true, false, false});
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !mpView->mbHitTestSelect; }));
    // The first pick left 10 here, so -1 shows that the second one really ran and found nothing.
    EXPECT_EQ(MainGLCanvas_cls::msCHittest.GetFirstObject(), -1);
    EXPECT_EQ(MoveItem_cls::GetSelection(), light);
}

TEST_F(ViewMouse, DraggingTheSelectedObjectKeysItAsOneUndoStep) {
    LightSRC_cls* light = mpMain->mpCLightSRCCtrl->mApCLight[0];
    MoveItem_cls::SetSelection(light);
    // The three tracks are read at time 0 before the drag, as the reference for both the keyed
    // values and the undo.
    const std::vector<double> trans = light->mpCTrans->GetInterpolatedValue(0.0);
    const std::vector<double> rot = light->mpCRot->GetInterpolatedValue(0.0);
    const std::vector<double> scale = light->mpCScale->GetInterpolatedValue(0.0);
    const Keys shift{true, false, false};
    const int x = mSize.x / 2;
    const int y = mSize.y / 2;

    Send(wxEVT_LEFT_DOWN, x, y, 0, true, shift);
    for (int i = 1; i <= 5; ++i) Send(wxEVT_MOTION, x + 6 * i, y, 0, true, shift);
    ASSERT_TRUE(mpView->mpCMoveItem->IsItemDragging());
    // Releasing the right button does not end the drag.
    Send(wxEVT_RIGHT_UP, x + 30, y, 2, false, shift);
    // The right release also reports the left button as up, because Send sets no flag for other
    // buttons. The drag must still go on until the left release arrives.
    EXPECT_TRUE(mpView->mpCMoveItem->IsItemDragging());
    // As if earlier steps had turned and scaled it too.
    MoveItem_cls::msSelectedItemDRot[2] = 15.0;
    // These statics hold the pending change of the drag. The release adds the rotation to the
    // keyed value and multiplies the scale by its factor, hence rot + 15 and 2 * scale below.
    MoveItem_cls::msSelectedItemScale[0] = 2.0;
    Send(wxEVT_LEFT_UP, x + 30, y, 0, false, shift);
    EXPECT_FALSE(mpView->mpCMoveItem->IsItemDragging());

    const std::vector<double> movedTrans = light->mpCTrans->GetInterpolatedValue(0.0);
    EXPECT_GT(Distance(movedTrans.data(), trans.data()), 1e-3) << "keyed at the new place";
    EXPECT_NEAR(light->mpCRot->GetInterpolatedValue(0.0)[2], rot[2] + 15.0, 1e-9);
    EXPECT_NEAR(light->mpCScale->GetInterpolatedValue(0.0)[0], 2.0 * scale[0], 1e-9);

    mpMain->Undo();
    // A single Undo has to bring back all three tracks; if each were keyed as its own step, only
    // one would return. The comparison is exact, without a tolerance.
    EXPECT_EQ(light->mpCTrans->GetInterpolatedValue(0.0), trans);
    EXPECT_EQ(light->mpCRot->GetInterpolatedValue(0.0), rot);
    EXPECT_EQ(light->mpCScale->GetInterpolatedValue(0.0), scale);

    // A wheel notch during a drag ends it, too.
    MoveItem_cls::SetSelection(light);
    Send(wxEVT_LEFT_DOWN, x, y, 0, true, shift);
    Send(wxEVT_MOTION, x + 10, y, 0, true, shift);
    ASSERT_TRUE(mpView->mpCMoveItem->IsItemDragging());
    Wheel(1);
    EXPECT_FALSE(mpView->mpCMoveItem->IsItemDragging());
    // The wheel has already ended the drag, but the press still needs its release.
    Send(wxEVT_LEFT_UP, x + 10, y, 0, false, shift);
}
