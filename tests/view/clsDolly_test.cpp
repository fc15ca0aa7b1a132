// Camera motions of drag and wheel steps: orbit and pan, zoom, pan with the
// pivot, wheel zoom, in the free and the axis views, with the invert
// settings.
#include <gtest/gtest.h>

#include <cmath>

#include "app/clsPreference.h"
#include "view/clsDolly.h"
#include "view/clsMouseCtrl.h"
#include "view/clsPositionAndDirection.h"

namespace {

// Feeds drag steps and wheel notches straight to a Dolly_cls, without a window, and checks where
// the camera, its pivot or the orthographic scale ends up. CameraOnZ gives the starting camera at
// distance 10 and Step the drag. SetParameter must hand over the step, view size and display mode
// before Gyration, Zoom or MoveCenter use them, while ZoomWheel takes its notches as an argument
// and gets its mode from mDisplayMode. The invert settings are changed through the preferences
// that the dolly points to.
constexpr int kFree = 0;
constexpr int kAxis = 1;

// A camera at (0, 0, 10) looking at its pivot at the origin.
PositionAndDirection_cls CameraOnZ() {
    // The last three triples are the directions -z, +y and +x, at right angles to each other. The
    // first of them points from (0, 0, 10) to the origin, so it agrees with the pivot set below.
    PositionAndDirection_cls camera(0, 0, 10, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    const double origin[3] = {0, 0, 0};
    camera.SetAncPos(origin);
    return camera;
}

double Distance(const PositionAndDirection_cls& c) { return c.GetDistanceToAnc(); }

// A step from (x0, y0) to (x1, y1) in normalised coordinates.
MouseNormalized_cls Step(float x0, float y0, float x1, float y1) {
    MouseCtrl_cls mouse(nullptr);
    MouseNormalized_cls step(&mouse, wxSize(2, 2));
    // Setting the four fields directly lets a test state its step in normalised units, whatever
    // the view size: from 0 to 0.1 is a difference of 0.1.
    step.mPrevX = x0;
    step.mPrevY = y0;
    step.mCurX = x1;
    step.mCurY = y1;
    return step;
}

// The preferences are declared before the dolly because it takes their address: members are built
// in this order and destroyed in reverse. Each test gets a fixture of its own, so an invert
// setting left on does not reach the next test.
class DollyMotion : public ::testing::Test {
protected:
    Preference_cls mPreference{nullptr, nullptr, "art"};
    Dolly_cls mDolly{&mPreference};
};

}  // namespace

TEST_F(DollyMotion, OrbitKeepsTheDistanceAndTheAxisViewsPanInTheViewPlaneByTheDistance) {
    MouseNormalized_cls step = Step(0.0f, 0.0f, 0.1f, 0.0f);
    PositionAndDirection_cls camera = CameraOnZ();
    mDolly.SetParameter(1.0, &step, wxSize(200, 100), kFree);
    EXPECT_TRUE(mDolly.Gyration(&camera));
    EXPECT_NEAR(Distance(camera), 10.0, 1e-6);
    EXPECT_GT(std::fabs(camera.mCPosition.mAPos[0]), 0.1) << "the camera went round the pivot";

    // Two distances show that the pan grows in proportion: with a step of 0.1 and a 200 by 100
    // view, x becomes -2 at distance 10 and -8 at distance 40.
    for (const double distance : {10.0, 40.0}) {
        PositionAndDirection_cls axis = CameraOnZ();
        axis.mCPosition.mAPos[2] = distance;
        mDolly.SetParameter(1.0, &step, wxSize(200, 100), kAxis);
        EXPECT_TRUE(mDolly.Gyration(&axis));
        // Parallel to the view plane (z kept), against the drag, scaled by
        // the distance and the aspect ratio 2.
        EXPECT_DOUBLE_EQ(axis.mCPosition.mAPos[2], distance);
        EXPECT_NEAR(axis.mCPosition.mAPos[0], -0.1 * 2.0 * distance, 1e-5) << distance;
        EXPECT_NEAR(axis.mCPosition.mAPos[1], 0.0, 1e-9);
    }
}

TEST_F(DollyMotion, ZoomMovesTheCameraOrScalesTheAxisViewAndInvertTurnsItRound) {
    MouseNormalized_cls step = Step(0.0f, 0.0f, 0.0f, 0.1f);
    struct Case {
        int mode;
        bool invert;
        double distance;  // expected camera distance
        float scale;      // expected orthographic scale
    };
    // The step of 0.1 changes the value by a tenth of itself: distance 10 becomes 11, or 9 when
    // inverted, and scale 2 becomes 2.2 or 1.8. Each mode must leave the other value alone.
    const Case cases[] = {{kFree, false, 11.0, 2.0f},
                          {kFree, true, 9.0, 2.0f},
                          {kAxis, false, 10.0, 2.2f},
                          {kAxis, true, 10.0, 1.8f}};
    for (const Case& c : cases) {
        mPreference.mCZoomInvert.mValue = c.invert;
        PositionAndDirection_cls camera = CameraOnZ();
        float scale = 2.0f;
        mDolly.SetParameter(1.0, &step, wxSize(100, 100), c.mode);
        EXPECT_TRUE(mDolly.Zoom(&camera, &scale));
        EXPECT_NEAR(Distance(camera), c.distance, 1e-5) << c.mode << c.invert;
        EXPECT_NEAR(scale, c.scale, 1e-6) << c.mode << c.invert;
        // The four cases share this one step, so an inversion written back into it would turn the
        // later cases round.
        EXPECT_FLOAT_EQ(step.GetDY(), 0.1f) << "the step itself is not inverted";
    }
}

TEST_F(DollyMotion, WheelNotchesChangeTheDistanceOrTheOrthographicScaleByATenthEach) {
    struct Case {
        int mode;
        double steps;
        double distance;
        float scale;
    };
    // Notches add up from the starting value and do not compound: -2 in the free view gives 10 *
    // (1 - 0.2) = 8, not 8.1. At -10 the factor is 0 and at -12 it is -0.2, so both are refused
    // and camera and scale stay as they were.
    const Case cases[] = {{kFree, 1, 11.0, 1.0f},   {kFree, -2, 8.0, 1.0f},
                          {kAxis, 1, 10.0, 1.1f},   {kAxis, -1, 10.0, 0.9f},
                          {kFree, -10, 10.0, 1.0f}, {kAxis, -12, 10.0, 1.0f}};
    for (const Case& c : cases) {
        PositionAndDirection_cls camera = CameraOnZ();
        float scale = 1.0f;
        mDolly.mDisplayMode = c.mode;
        const bool changed = mDolly.ZoomWheel(&camera, c.steps, &scale);
        EXPECT_EQ(changed, c.steps > -10) << "ten notches in would reach the pivot";
        EXPECT_NEAR(Distance(camera), c.distance, 1e-5) << c.mode << " " << c.steps;
        EXPECT_NEAR(scale, c.scale, 1e-6) << c.mode << " " << c.steps;
        EXPECT_DOUBLE_EQ(camera.mCPosition.mAPos[0], 0.0);
    }
    mPreference.mCZoomInvert.mValue = true;
    PositionAndDirection_cls camera = CameraOnZ();
    mDolly.mDisplayMode = kFree;
    // The free view changes just the distance, so the scale pointer may be null here. Inverted,
    // one notch gives 9 instead of 11.
    mDolly.ZoomWheel(&camera, 1, nullptr);
    EXPECT_NEAR(Distance(camera), 9.0, 1e-5);
}

TEST_F(DollyMotion, MoveCenterPansCameraAndPivotTogether) {
    MouseNormalized_cls step = Step(0.0f, 0.0f, 0.0f, 0.2f);
    PositionAndDirection_cls camera = CameraOnZ();
    Position_cls pivot(0, 0, 0, 0, 0, 0);
    mDolly.SetParameter(1.0, &step, wxSize(100, 100), kFree);
    EXPECT_TRUE(mDolly.MoveCenter(&camera, &pivot));
    // Half the distance per unit of the step, against it.
    EXPECT_NEAR(camera.mCPosition.mAPos[1], -0.5 * 10.0 * 0.2, 1e-5);
    // Both started at y 0, so equal values mean the same shift, here -1 for each. That keeps the
    // offset from pivot to camera, and with it the viewing distance.
    EXPECT_NEAR(pivot.mAPos[1], camera.mCPosition.mAPos[1], 1e-9);
    EXPECT_NEAR(pivot.mAPos[0], 0.0, 1e-9);
    EXPECT_NEAR(camera.mCPosition.mAPos[2], 10.0, 1e-9);

    mPreference.mCGyrationInvert.mValue = true;
    MouseNormalized_cls orbit = Step(0.0f, 0.0f, 0.1f, 0.0f);
    PositionAndDirection_cls inverted = CameraOnZ();
    PositionAndDirection_cls plain = CameraOnZ();
    mDolly.SetParameter(1.0, &orbit, wxSize(100, 100), kFree);
    mDolly.Gyration(&inverted);
    // The setting is switched with no new SetParameter call between the two orbits, so Gyration
    // itself must look it up. Both cameras start alike and get the same step, which leaves the
    // sign of x as the difference.
    mPreference.mCGyrationInvert.mValue = false;
    mDolly.Gyration(&plain);
    EXPECT_NEAR(inverted.mCPosition.mAPos[0], -plain.mCPosition.mAPos[0], 1e-6);
}
