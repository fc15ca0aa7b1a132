// Camera geometry: frames and their angles, the mouse-driven motions, the GL
// matrix, equality and the text form.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "view/clsPositionAndDirection.h"

namespace {

// The camera code converts with 3.14159, so results are off pi by ~3e-6.
constexpr double kAngleTol = 2e-3;   // degrees
// For positions and vectors. A turn of 90 degrees made with 3.14159 is about 1.3e-6 radians off,
// which stays below this for unit vectors.
constexpr double kTol = 1e-5;

struct Vec {
    double x, y, z;
};

::testing::AssertionResult VecNear(const double* actual, Vec expected, double tol = kTol) {
    const double e[3] = {expected.x, expected.y, expected.z};
    // The comparison is negated so that a NaN, for which <= is false, counts as a failure. A
    // tolerance of 0 asks for equal values.
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(actual[i] - e[i]) <= tol))
            return ::testing::AssertionFailure()
                   << "(" << actual[0] << ", " << actual[1] << ", " << actual[2]
                   << ") is not (" << e[0] << ", " << e[1] << ", " << e[2] << ")";
    return ::testing::AssertionSuccess();
}

// Covers the position, the three vectors and the three angles. The auxiliary triple and the pivot
// are not looked at.
bool AllFinite(const PositionAndDirection_cls& p) {
    const Direction_cls& d = p.mCDirection;
    for (int i = 0; i < 3; ++i)
        for (double v : {p.mCPosition.mAPos[i], d.mAFront[i], d.mAUp[i], d.mASide[i]})
            if (!std::isfinite(v)) return false;
    return std::isfinite(d.mYaw) && std::isfinite(d.mPitch) && std::isfinite(d.mRoll);
}

// Front, up and side unit length, up orthogonal to front, side = front x up.
::testing::AssertionResult Orthonormal(const Direction_cls& d) {
    const double* f = d.mAFront;
    const double* u = d.mAUp;
    const double* s = d.mASide;
    const double cross[3] = {f[1] * u[2] - f[2] * u[1], f[2] * u[0] - f[0] * u[2],
                             f[0] * u[1] - f[1] * u[0]};
    // These are squared lengths, so no root is needed to compare them with 1. A NaN passes the >
    // tests below, but it also makes the cross product NaN, which VecNear then rejects.
    const double ff = f[0] * f[0] + f[1] * f[1] + f[2] * f[2];
    const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
    const double fu = f[0] * u[0] + f[1] * u[1] + f[2] * u[2];
    if (std::fabs(ff - 1) > 1e-9 || std::fabs(uu - 1) > 1e-9 || std::fabs(fu) > 1e-9)
        return ::testing::AssertionFailure() << "front/up not orthonormal";
    return VecNear(s, {cross[0], cross[1], cross[2]}, 1e-9);
}

// A horizontal frame whose front has the azimuth deg (degrees from +x).
Direction_cls Horizontal(double deg) {
    const double r = deg * M_PI / 180.0;
    // The side is front x up: (cos, sin, 0) x (0, 0, 1) = (sin, -cos, 0). For 90 degrees that
    // gives front (0, 1, 0) and side (1, 0, 0).
    return Direction_cls(std::cos(r), std::sin(r), 0, 0, 0, 1, std::sin(r), -std::cos(r), 0);
}

// Replaces the vectors but leaves the angles and the turn counter as they were, so a following
// UpdateYPR sees a move from the previous yaw. Assigning a whole new Direction_cls would bring a
// fresh counter with it.
void SetHorizontal(Direction_cls& d, double deg) {
    const Direction_cls h = Horizontal(deg);
    for (int i = 0; i < 3; ++i) {
        d.mAFront[i] = h.mAFront[i];
        d.mAUp[i] = h.mAUp[i];
        d.mASide[i] = h.mASide[i];
    }
}

// A camera at (x, y, z) looking along -z with up +y, pivot at the origin.
PositionAndDirection_cls CameraAt(double x, double y, double z) {
    // The arguments are the position, the auxiliary triple, then front, up and side. The auxiliary
    // triple is kept at zero because equality compares it too.
    return PositionAndDirection_cls(x, y, z, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
}

}  // namespace

// --- Angles ---------------------------------------------------------------

TEST(Direction, ConstructorDerivesTheAnglesWithTurnCounting) {
    struct Case {
        Vec front, up, side;
        double yaw, pitch, roll;
        int turns;
    };
    // sin 45 = cos 45, the component of a unit vector halfway between two axes. In the rolled case
    // the up vector leans towards the side by sin 30 = 0.5, which is the positive direction of
    // roll.
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        // Raw yaw 90 reports 90; raw yaw 270 starts one turn down: -90.
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 90, 0, 0, 0},
        {{0, -1, 0}, {0, 0, 1}, {-1, 0, 0}, -90, 0, 0, -1},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 180, 0, 0, 0},
        // Looking down by 45 degrees: pitch +45.
        {{h, 0, -h}, {h, 0, h}, {0, -1, 0}, 0, 45, 0, 0},
        // Rolled by 30 degrees, and upside down.
        {{1, 0, 0}, {0, -0.5, std::sqrt(0.75)}, {0, -std::sqrt(0.75), -0.5}, 0, 0, 30, 0},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0, 0, 180, 0},
    };
    for (const Case& c : cases) {
        const Direction_cls d(c.front.x, c.front.y, c.front.z, c.up.x, c.up.y, c.up.z, c.side.x,
                              c.side.y, c.side.z);
        EXPECT_NEAR(d.mYaw, c.yaw, kAngleTol) << c.front.x << " " << c.front.y;
        EXPECT_NEAR(d.mPitch, c.pitch, kAngleTol);
        EXPECT_NEAR(d.mRoll, c.roll, kAngleTol);
        EXPECT_EQ(d.mYawTurns, c.turns);
        // The vectors are stored as given.
        EXPECT_EQ(d.mAFront[0], c.front.x);
        EXPECT_EQ(d.mASide[2], c.side.z);
    }
}

TEST(Direction, YawTurnCounterFollowsTheRawYawAcross180) {
    struct Case {
        double rawYaws[3];
        double reported[3];
    };
    // The reported yaw is the raw yaw plus 360 for each counted turn. Going from 170 to 190 sets
    // the counter to -1 and reports 190 - 360 = -170; going back to 170 must undo the turn.
    const Case cases[] = {
        {{170, 190, 170}, {170, -170, 170}},
        {{10, 350, 10}, {10, -10, 10}},
    };
    for (const Case& c : cases) {
        Direction_cls d = Horizontal(c.rawYaws[0]);
        EXPECT_NEAR(d.mYaw, c.reported[0], kAngleTol);
        for (int i = 1; i < 3; ++i) {
            SetHorizontal(d, c.rawYaws[i]);
            d.UpdateYPR(true);
            EXPECT_NEAR(d.mYaw, c.reported[i], kAngleTol) << c.rawYaws[i];
        }
        // Without counting the counter never moves.
        Direction_cls still = Horizontal(c.rawYaws[0]);
        // The raw yaw is reported as it is, so 190 stays 190 instead of becoming -170. The
        // sequence crosses the limit in both directions, to show that neither moves the counter.
        for (double raw : {c.rawYaws[1], c.rawYaws[2], c.rawYaws[1]}) {
            SetHorizontal(still, raw);
            still.UpdateYPR(false);
            EXPECT_EQ(still.mYawTurns, 0);
            EXPECT_NEAR(still.mYaw, raw, kAngleTol);
        }
    }
}

TEST(Direction, SetAnglesGiveBackThemselvesWhenDerivedAgain) {
    struct Case {
        double roll, pitch, yaw;
    };
    // Up pointing down (roll beyond 90), the yaw's own turns, steep pitches.
    const Case cases[] = {{0, 0, 0},     {30, -20, 45},  {-60, 80, 300},
                          {150, 10, 90}, {200, -45, 725}, {10, 5, -30}};
    for (const Case& c : cases) {
        Direction_cls d(1, 0, 0, 0, 0, 1, 0, -1, 0);
        // Writing the member directly changes the angle but not the vectors, which is what counts
        // as an edit. The extra 1 makes sure that it differs, even for the case whose angles are
        // all 0.
        d.mRoll = c.roll + 1;
        EXPECT_TRUE(d.AnglesEdited());
        d.SetYPR(c.roll, c.pitch, c.yaw);
        EXPECT_FALSE(d.AnglesEdited());
        // The checks run on a copy, so d keeps the frame SetYPR made. If normalising leaves the
        // side where it was, SetYPR had already produced an orthonormal frame.
        Direction_cls again = d;
        EXPECT_TRUE(again.NormalizeAndOrthogonalize());
        EXPECT_TRUE(VecNear(again.mASide, {d.mASide[0], d.mASide[1], d.mASide[2]}, 1e-9))
            << "an orthonormal right-handed frame";
        // Deriving the angles from the vectors alone could not tell 725 from 5 or 200 from -160.
        // The result has to stay with the turns that were set: 725 = 5 + 2 x 360.
        again.UpdateYPR(true);
        EXPECT_NEAR(again.mRoll, c.roll, 1e-9) << c.roll << " " << c.pitch << " " << c.yaw;
        EXPECT_NEAR(again.mPitch, c.pitch, 1e-9) << c.roll << " " << c.pitch << " " << c.yaw;
        EXPECT_NEAR(again.mYaw, c.yaw, 1e-9) << c.roll << " " << c.pitch << " " << c.yaw;
    }
}

TEST(PositionAndDirection, EditedAnglesTurnTheCameraAboutThePivot) {
    PositionAndDirection_cls camera = CameraAt(5, 0, 0);
    const double pivot[3] = {1, 2, 3};
    camera.PointAt(pivot);
    // The angles are derived from the frame PointAt made, so the edits below start from the
    // orientation the camera really has.
    camera.mCDirection.UpdateYPR(true);
    const PositionAndDirection_cls before = camera;
    camera.ApplyEditedAngles(pivot);  // nothing typed: nothing moves
    EXPECT_TRUE(VecNear(camera.mCPosition.mAPos, {5, 0, 0}, 0));

    // The pivot is (1, 2, 3) and the camera (5, 0, 0), so the offsets are 4, -2 and -3. The root
    // of 29 is about 5.39.
    const double distance = std::sqrt(16.0 + 4.0 + 9.0);
    // Only pitch and yaw are edited; the roll has to come out as it was before.
    camera.mCDirection.mPitch = 25;
    camera.mCDirection.mYaw = 120;
    camera.ApplyEditedAngles(pivot);
    // Aiming at the pivot again shows that the camera moved as well as turned. Had it only turned
    // in place, this call would swing the front back, and the derived angles would no longer be 25
    // and 120.
    camera.PointAt(pivot);
    camera.mCDirection.UpdateYPR(true);
    const double* p = camera.mCPosition.mAPos;
    EXPECT_NEAR(std::hypot(p[0] - 1, p[1] - 2, p[2] - 3), distance, 1e-9);
    EXPECT_NEAR(camera.mCDirection.mPitch, 25, 1e-6);
    EXPECT_NEAR(camera.mCDirection.mYaw, 120, 1e-6);
    EXPECT_NEAR(camera.mCDirection.mRoll, before.mCDirection.mRoll, 1e-6);
}

TEST(Direction, AnglesOfDegenerateFramesStayFinite) {
    // A vertical front has no azimuth, a z of 1.0000001 lies just outside the range of an arc
    // sine, and a zero vector has no direction at all.
    const Vec fronts[] = {{0, 0, -1}, {0, 0, 1.0000001}, {0, 0, 0}};
    // A usable side, a vertical one and a zero one. Each is combined with each front, which makes
    // nine frames.
    const Vec sides[] = {{1, 0, 0}, {0, 0, 1}, {0, 0, 0}};
    for (const Vec& f : fronts) {
        for (const Vec& s : sides) {
            const Direction_cls d(f.x, f.y, f.z, 0, 1, 0, s.x, s.y, s.z);
            EXPECT_TRUE(std::isfinite(d.mYaw) && std::isfinite(d.mPitch) &&
                        std::isfinite(d.mRoll))
                << f.z << " " << s.z;
        }
    }
    // Straight down is still a usable view: the pitch reaches its end at 90, and the roll is 0
    // rather than an arbitrary value.
    const Direction_cls down(0, 0, -1, 0, 1, 0, 1, 0, 0);
    EXPECT_NEAR(down.mPitch, 90, kAngleTol);
    EXPECT_NEAR(down.mRoll, 0, kAngleTol);
}

// --- Frames -----------------------------------------------------------------

TEST(Direction, AxisViewsAndReorthonormalisation) {
    struct Case {
        unsigned n;
        Vec front, up, side;
    };
    // Views 5 and 6 look along z, so they take +y as up where the others take +z. For 0 and 7 the
    // front (0, 3, 4) is divided by its length 5. The up vector +y then loses its part along the
    // front, 0.6 x (0, 0.6, 0.8), which leaves (0, 0.64, -0.48), or (0, 0.8, -0.6) at unit length.
    // The side given as 9, 9, 9 is replaced by front x up.
    const Case cases[] = {
        {1, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  {2, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {3, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},   {4, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
        {5, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},  {6, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        // 0 and 7 keep the vectors and only re-orthonormalise.
        {0, {0, 0.6, 0.8}, {0, 0.8, -0.6}, {-1, 0, 0}},
        {7, {0, 0.6, 0.8}, {0, 0.8, -0.6}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        // Start from a skewed frame: front (0, 3, 4), up +y, side garbage.
        Direction_cls d(0, 3, 4, 0, 1, 0, 9, 9, 9);
        d.SetDirection(c.n);
        EXPECT_TRUE(VecNear(d.mAFront, c.front)) << c.n;
        EXPECT_TRUE(VecNear(d.mAUp, c.up)) << c.n;
        EXPECT_TRUE(VecNear(d.mASide, c.side)) << c.n;
    }
}

TEST(Direction, SetvFallsBackToTheDefaultFrameAndRefusesAZeroFront) {
    Direction_cls d(1, 0, 0, 0, 0, 1, 0, -1, 0);
    const double parallel[3] = {0, 0, 1};
    // With up parallel to front nothing of up is left after removing the front's part, so no side
    // can be formed. The whole frame is replaced, including the front that was asked for.
    d.Setv(parallel, parallel);
    EXPECT_TRUE(VecNear(d.mAFront, {0, 0, -1}));
    EXPECT_TRUE(VecNear(d.mAUp, {0, 1, 0}));
    EXPECT_TRUE(VecNear(d.mASide, {1, 0, 0}));

    const double front[3] = {2, 0, 0};
    const double up[3] = {1, 0, 3};
    // The up vector (1, 0, 3) loses its part along the front, 1, and the remaining (0, 0, 3) is
    // scaled to length 1.
    d.Setv(front, up);
    EXPECT_TRUE(VecNear(d.mAFront, {1, 0, 0}));
    EXPECT_TRUE(VecNear(d.mAUp, {0, 0, 1}));
    const Direction_cls before = d;
    const double zero[3] = {0, 0, 0};
    // Unlike a parallel up, a zero front does not lead to the default frame: the earlier frame
    // stays.
    d.Setv(zero, up);
    EXPECT_TRUE(d == before);
    Direction_cls broken(0, 0, 0, 0, 1, 0, 1, 0, 0);
    // The return value is the only sign of failure. The front stays zero instead of being divided
    // by its length, which would give NaN.
    EXPECT_FALSE(broken.NormalizeAndOrthogonalize());
    EXPECT_TRUE(VecNear(broken.mAFront, {0, 0, 0}));

    // 1 looks along +z and 0 along -z. The side changes its sign with the front because it is
    // front x up with up +y.
    d.SetvUnitZ(1);
    EXPECT_TRUE(VecNear(d.mAFront, {0, 0, 1}));
    EXPECT_TRUE(VecNear(d.mASide, {-1, 0, 0}));
    d.SetvUnitZ(0);
    EXPECT_TRUE(VecNear(d.mAFront, {0, 0, -1}));
    EXPECT_TRUE(VecNear(d.mASide, {1, 0, 0}));
}

TEST(Direction, YawPitchAndRollTurnTheFrame) {
    struct Case {
        const char* name;
        double yaw, pitch, roll;
        Vec front, up, side;
    };
    // From the default frame: front -z, up +y, side +x.
    const Case cases[] = {
        {"yaw 90 turns front onto -side", 90, 0, 0, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {"pitch 90 turns front onto -up", 0, 90, 0, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},
        {"roll 90 turns up onto side", 0, 0, 90, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
        {"yaw then pitch", 90, 90, 0, {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        Direction_cls d(0, 0, -1, 0, 1, 0, 1, 0, 0);
        d.RotateYPR(c.yaw, c.pitch, c.roll);
        EXPECT_TRUE(VecNear(d.mAFront, c.front, 1e-5)) << c.name;
        EXPECT_TRUE(VecNear(d.mAUp, c.up, 1e-5)) << c.name;
        EXPECT_TRUE(VecNear(d.mASide, c.side, 1e-5)) << c.name;
        EXPECT_TRUE(Orthonormal(d)) << c.name;

        Direction_cls e(0, 0, -1, 0, 1, 0, 1, 0, 0);
        // The array form takes the angles in the opposite order, roll first and yaw last. The
        // comparison with d is exact, so both forms have to give equal vectors.
        const double v[3] = {c.roll, c.pitch, c.yaw};
        e.RotateYPR3d(v);
        EXPECT_TRUE(e == d) << c.name;
    }

    // The four-angle turn and its inverse cancel.
    Direction_cls d = Horizontal(30);
    const Direction_cls start = d;
    const double v[4] = {20, -35, 50, 15};
    d.RotateYPR4d(v, false);
    // Makes sure that the turn had an effect. Without this check, a call that did nothing would
    // pass the cancelling test below.
    EXPECT_FALSE(VecNear(d.mAFront, {start.mAFront[0], start.mAFront[1], start.mAFront[2]}));
    // Turns about different axes do not commute, so the inverse has to undo them in reverse order.
    // The frame returns to within 1e-12 because the same angles are used both ways.
    d.RotateYPR4d(v, true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(d.mAFront[i], start.mAFront[i], 1e-12);
        EXPECT_NEAR(d.mAUp[i], start.mAUp[i], 1e-12);
        EXPECT_NEAR(d.mASide[i], start.mASide[i], 1e-12);
    }
}

TEST(Direction, RotTransformGivesEyeSpaceCoordinates) {
    // Looking along +x with up +z: side is -y.
    const Direction_cls d(1, 0, 0, 0, 0, 1, 0, -1, 0);
    double v[3] = {2, 3, 4};
    // The new components are the products with side, up and the negated front: -3 along the side
    // (0, -1, 0), 4 along up, and -2 because eye space looks along -z.
    d.RotTransformToThisCoordinate(v);
    EXPECT_TRUE(VecNear(v, {-3, 4, -2}));
}

// --- Motions ----------------------------------------------------------------

TEST(PositionAndDirection, TrackBallOrbitsThePivot) {
    // From (0, 0, 10) looking at the pivot at the origin, one step to the
    // right moves the camera left and keeps it looking at the pivot.
    PositionAndDirection_cls cam = CameraAt(0, 0, 10);
    // The step of 0.1 times the distance 10 shifts the camera by 1 against its side, to (-1, 0,
    // 10). Scaling that back to the distance 10 gives (-10/n, 0, 100/n), about (-0.995, 0, 9.95).
    cam.TrackBall(0, 0, 0.1f, 0);
    const double* p = cam.mCPosition.mAPos;
    const double n = std::sqrt(1.0 + 100.0);
    EXPECT_TRUE(VecNear(p, {-10 / n, 0, 100 / n}, 1e-5));
    EXPECT_TRUE(VecNear(cam.mCDirection.mAFront, {1 / n, 0, -10 / n}, 1e-6));
    EXPECT_TRUE(VecNear(cam.mCDirection.mAUp, {0, 1, 0}, 1e-6));
    EXPECT_TRUE(Orthonormal(cam.mCDirection));

    struct Case {
        const char* name;
        float x1, y1, x2, y2;
        double sensitivity;
    };
    const Case cases[] = {
        {"diagonal", 0.1f, 0.2f, -0.05f, 0.3f, 1},   {"large step", -0.4f, 0, 0.6f, 0.1f, 1},
        {"sensitive", 0, 0, 0.05f, -0.05f, 3},       {"off-centre", 0.8f, -0.7f, 0.9f, -0.6f, 1},
    };
    for (const Case& c : cases) {
        PositionAndDirection_cls moved = CameraAt(1, 2, 7);
        const double pivot[3] = {0.5, -1, 2};
        // PointAt also makes the point the pivot, so the distance taken next is the one to (0.5,
        // -1, 2).
        moved.PointAt(pivot);
        const double before = moved.GetDistanceToAnc();
        moved.SetSensitivity(c.sensitivity);
        moved.TrackBall(c.x1, c.y1, c.x2, c.y2);
        // The distance to the pivot is kept (up to the float it is held in).
        EXPECT_NEAR(moved.GetDistanceToAnc(), before, before * 1e-6) << c.name;
        EXPECT_TRUE(Orthonormal(moved.mCDirection)) << c.name;
    }
}

TEST(PositionAndDirection, TrackBallStepsAreLimitedAndFadeAtTheEdges) {
    // A step of 0.5 counts as 0.2: the same as a step of 0.2 ending at the
    // same mouse position.
    PositionAndDirection_cls big = CameraAt(0, 0, 10);
    PositionAndDirection_cls limited = CameraAt(0, 0, 10);
    big.TrackBall(0.0f, 0.1f, 0.5f, 0.1f);
    // Both steps end at the same mouse position because the fading depends on it; only the lengths
    // before the limit differ, 0.5 and 0.2.
    limited.TrackBall(0.3f, 0.1f, 0.5f, 0.1f);
    // (0.5f - 0.3f is a float a hair below 0.2.)
    EXPECT_TRUE(VecNear(big.mCPosition.mAPos,
                        {limited.mCPosition.mAPos[0], limited.mCPosition.mAPos[1],
                         limited.mCPosition.mAPos[2]}, 1e-6));
    // Two cameras that both stood still would also agree, so the orbit itself is checked.
    EXPECT_GT(std::fabs(big.mCPosition.mAPos[0]), 1.0);
    // Sensitivity scales before the limit: 0.1 x 3 counts as 0.2 too.
    PositionAndDirection_cls sensitive = CameraAt(0, 0, 10);
    sensitive.SetSensitivity(3);
    sensitive.TrackBall(0.4f, 0.1f, 0.5f, 0.1f);
    // Exact equality holds here because both steps, 0.5 and 0.3, exceed the limit and are cut to
    // the same value, and both end at the same point.
    EXPECT_TRUE(sensitive == big);

    // At the top or bottom edge a horizontal step does not orbit (it only
    // rolls); at the left or right edge a vertical step does not orbit.
    struct Case {
        float x1, y1, x2, y2;
    };
    const Case edges[] = {{0, 1, 0.1f, 1}, {0, -1, 0.1f, -1}, {1, 0, 1, 0.1f}, {-1, 0, -1, 0.1f}};
    for (const Case& c : edges) {
        PositionAndDirection_cls cam = CameraAt(0, 0, 10);
        cam.TrackBall(c.x1, c.y1, c.x2, c.y2);
        // An unchanged position and front alone could also mean that the step was ignored. The up
        // vector, checked last, tells a roll from that.
        EXPECT_TRUE(VecNear(cam.mCPosition.mAPos, {0, 0, 10}, 1e-5)) << c.x2 << " " << c.y2;
        EXPECT_TRUE(VecNear(cam.mCDirection.mAFront, {0, 0, -1}, 1e-6));
        // The up vector turned about the view axis.
        EXPECT_GT(std::fabs(cam.mCDirection.mAUp[0]), 0.05) << c.x2 << " " << c.y2;
    }
}

TEST(PositionAndDirection, ZoomScalesTheDistanceToThePivot) {
    struct Case {
        float a, b;
        double distance;
    };
    // The distance is multiplied by 1 - a / 5 + b. For a = 0.5 and b = 0 that is 0.9, so 10
    // becomes 9; for a = -0.5 and b = 0.1 it is 1.2, so 10 becomes 12.
    const Case cases[] = {{0, 0.1f, 11}, {0.5f, 0, 9}, {0, -0.2f, 8}, {0, 0, 10}, {-0.5f, 0.1f, 12}};
    for (const Case& c : cases) {
        PositionAndDirection_cls cam = CameraAt(3, 4, 0);
        const double pivot[3] = {3, 4, -10};
        cam.SetAncPos(pivot);
        cam.Zoom(c.a, c.b);
        EXPECT_NEAR(cam.GetDistanceToAnc(), c.distance, 1e-5) << c.a << " " << c.b;
        // The pivot lies straight ahead along -z, so a zoom may change z only; x and y have to
        // stay.
        EXPECT_NEAR(cam.mCPosition.mAPos[0], 3, 1e-12);
        EXPECT_NEAR(cam.mCPosition.mAPos[1], 4, 1e-12);
        EXPECT_TRUE(VecNear(cam.mCDirection.mAFront, {0, 0, -1}, 1e-12));
    }
}

TEST(PositionAndDirection, TranslatePansByTheAxisMask) {
    // Looking along -y with up +z: side is -x.
    auto make = [] {
        PositionAndDirection_cls cam(0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 1, -1, 0, 0);
        // Only the horizontal part is scaled by the aspect ratio: 0.1 x 2 along the side (-1, 0,
        // 0) is -0.2, and subtracting it moves the camera by +0.2 in x.
        cam.SetAspectRatio(2);
        return cam;
    };
    struct Case {
        const char* name;
        int mode;
        Vec moveFactor;
        Vec expected;
    };
    // position -= mask x factor x (a x aspect x side + b x up), a 0.1, b 0.3.
    const Case cases[] = {
        {"mode 0 moves x only", 0, {1, 1, 1}, {0.2, 0, 0}},
        {"mode 2 moves z only", 2, {1, 1, 1}, {0, 0, -0.3}},
        {"mode 4 pans in the view plane", 4, {1, 1, 1}, {0.2, 0, -0.3}},
        {"mode 3 as mode 4", 3, {1, 1, 1}, {0.2, 0, -0.3}},
        {"a factor of 0 blocks z", 4, {1, 1, 0}, {0.2, 0, 0}},
        {"factors scale", 4, {0.5, 1, 2}, {0.1, 0, -0.6}},
        {"other modes do nothing", 5, {1, 1, 1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        PositionAndDirection_cls cam = make();
        // The factors apply to the world axes after the mask. In the scaled case x becomes 0.5 x
        // 0.2 = 0.1 and z becomes 2 x -0.3 = -0.6.
        cam.mAMoveFactor[0] = c.moveFactor.x;
        cam.mAMoveFactor[1] = c.moveFactor.y;
        cam.mAMoveFactor[2] = c.moveFactor.z;
        cam.Translate(0.1f, 0.3f, c.mode, nullptr);
        EXPECT_TRUE(VecNear(cam.mCPosition.mAPos, c.expected, 1e-7)) << c.name;
    }

    // With a reference frame, modes 0 to 2 mask by its side, up or front.
    const PositionAndDirection_cls ref(0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0.6, 0.8, 1, 0, 0);
    struct RefCase {
        int mode;
        Vec expected;
    };
    // The mask of mode 1 is the reference's up (0, 0.6, 0.8), so z moves by -0.3 x 0.8 = -0.24,
    // and y has nothing to move. Mode 2 masks by the front (0, 0, -1) and still gives -0.3, so the
    // mask counts without its sign. Mode 4 does not use the reference.
    const RefCase refCases[] = {{0, {0.2, 0, 0}}, {1, {0, 0, -0.3 * 0.8}}, {2, {0, 0, -0.3}},
                                {4, {0.2, 0, -0.3}}};
    for (const RefCase& c : refCases) {
        PositionAndDirection_cls cam = make();
        cam.Translate(0.1f, 0.3f, c.mode, &ref);
        EXPECT_TRUE(VecNear(cam.mCPosition.mAPos, c.expected, 1e-7)) << c.mode;
    }
    // The sensitivity scales the step; the frame and the pivot stay.
    PositionAndDirection_cls cam = make();
    cam.SetSensitivity(2);
    cam.Translate(0.1f, 0.3f, 4, nullptr);
    EXPECT_TRUE(VecNear(cam.mCPosition.mAPos, {0.4, 0, -0.6}, 1e-7));
    EXPECT_TRUE(VecNear(cam.mCDirection.mAFront, {0, -1, 0}, 0));
    EXPECT_TRUE(VecNear(cam.mAAncPos, {0, 0, 0}, 0));
}

TEST(PositionAndDirection, PointAtTurnsTowardsThePointKeepingUp) {
    struct Case {
        const char* name;
        Vec target;
        Vec front, up;
    };
    const double h = std::sqrt(0.5);
    // For the second case the way to the target is (0, -5, -5), at unit length (0, -h, -h). Taking
    // that part out of the up vector (0, 1, 0) leaves (0, 0.5, -0.5), which is scaled to (0, h,
    // -h).
    const Case cases[] = {
        {"to the right", {10, 0, 10}, {1, 0, 0}, {0, 1, 0}},
        {"down and ahead", {0, -5, 5}, {0, -h, -h}, {0, h, -h}},
        // Straight along up: no up is left, the default frame is taken.
        {"along up", {0, 20, 10}, {0, 0, -1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        PositionAndDirection_cls cam = CameraAt(0, 0, 10);
        const double p[3] = {c.target.x, c.target.y, c.target.z};
        cam.PointAt(p);
        EXPECT_TRUE(VecNear(cam.mCDirection.mAFront, c.front)) << c.name;
        EXPECT_TRUE(VecNear(cam.mCDirection.mAUp, c.up)) << c.name;
        // The target becomes the pivot even in the last case, where the camera ends up with the
        // default front and does not look at it.
        EXPECT_TRUE(VecNear(cam.mAAncPos, c.target, 0)) << c.name;
        EXPECT_TRUE(Orthonormal(cam.mCDirection)) << c.name;
    }
    PositionAndDirection_cls cam = CameraAt(0, 0, 10);
    const double pivot[3] = {0, 10, 10};
    cam.SetAncPos(pivot);
    // The front will become +y, parallel to the old up, which alone would lead to the default
    // frame. The added z part is what remains of up after the front's part is removed.
    cam.mCDirection.mAUp[2] = 1;  // skewed up: made orthogonal again
    cam.PointAtAnc();
    EXPECT_TRUE(VecNear(cam.mCDirection.mAFront, {0, 1, 0}));
    EXPECT_TRUE(VecNear(cam.mCDirection.mAUp, {0, 0, 1}));
}

TEST(PositionAndDirection, StepsThatWouldDivideByZeroLeaveTheCamera) {
    const PositionAndDirection_cls start = CameraAt(1, 2, 3);
    const double own[3] = {1, 2, 3};
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the camera is
        // handed in.
        void (*step)(PositionAndDirection_cls&);
    };
    const Case cases[] = {
        {"PointAt the own position",
         [](PositionAndDirection_cls& c) {
             const double p[3] = {1, 2, 3};
             c.PointAt(p);
         }},
        {"PointAtAnc on the pivot", [](PositionAndDirection_cls& c) { c.PointAtAnc(); }},
        {"TrackBall on the pivot",
         [](PositionAndDirection_cls& c) { c.TrackBall(0, 0, 0.1f, 0.1f); }},
        {"Zoom on the pivot", [](PositionAndDirection_cls& c) { c.Zoom(0.1f, 0.1f); }},
    };
    for (const Case& c : cases) {
        PositionAndDirection_cls cam = start;
        // With the pivot on the camera the distance is 0, and there is no direction to orbit, aim
        // or zoom along.
        cam.SetAncPos(own);
        c.step(cam);
        EXPECT_TRUE(cam == start) << c.name;
        // Equality ignores the angles, so a NaN in one of them would show up only here.
        EXPECT_TRUE(AllFinite(cam)) << c.name;
        EXPECT_TRUE(VecNear(cam.mAAncPos, {1, 2, 3}, 0)) << c.name;
    }
}

TEST(PositionAndDirection, RotationsAboutTheOriginTurnPositionAndFrame) {
    struct Case {
        const char* name;
        double yaw, pitch, roll;
        Vec position, front;
    };
    // From (1, 0, 0) looking along +y (up +z).
    const Case cases[] = {
        {"yaw about z", 90, 0, 0, {0, 1, 0}, {-1, 0, 0}},
        {"pitch about y", 0, 90, 0, {0, 0, -1}, {0, 1, 0}},
        {"roll about x", 0, 0, 90, {1, 0, 0}, {0, 0, 1}},
        {"yaw then pitch", 90, 90, 0, {0, 1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        PositionAndDirection_cls cam(1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
        const double pivot[3] = {5, 5, 5};
        cam.SetAncPos(pivot);
        const double yawBefore = cam.mCDirection.mYaw;
        cam.RotateAroundOriginYPR(c.yaw, c.pitch, c.roll);
        EXPECT_TRUE(VecNear(cam.mCPosition.mAPos, c.position)) << c.name;
        EXPECT_TRUE(VecNear(cam.mCDirection.mAFront, c.front)) << c.name;
        EXPECT_TRUE(VecNear(cam.mAAncPos, {5, 5, 5}, 0)) << c.name;
        // The vectors turn but the angles are not derived again, so mYaw is out of date until
        // UpdateYPR is called.
        EXPECT_EQ(cam.mCDirection.mYaw, yawBefore) << c.name;
    }
}

// --- Matrices and frames ------------------------------------------------------

TEST(PositionAndDirection, GLMatrixPlacesLocalXOnFrontAndStoresTheNegatedSide) {
    struct Case {
        const char* name;
        PositionAndDirection_cls camera;
        double matrix[16];
        Vec sideAfter;
    };
    // Each group of four is one column: front, negated side, up and position. The side is negated
    // because front, side and up would otherwise form a left-handed basis. In the second case the
    // side (0, -1, 0) becomes the column (0, 1, 0).
    const Case cases[] = {
        {"default camera", CameraAt(0, 0, 0),
         {0, 0, -1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1},
         {-1, 0, 0}},
        {"along +x with up +z at (1, 2, 3)",
         PositionAndDirection_cls(1, 2, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0),
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1},
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        // The call needs a camera it can change, since it writes the negated side back into it.
        PositionAndDirection_cls cam = c.camera;
        double m[16];
        cam.GetGLMatrix(m);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], c.matrix[i], 1e-12) << c.name << " " << i;
        EXPECT_TRUE(VecNear(cam.mCDirection.mASide, c.sideAfter, 0)) << c.name;
    }
}

TEST(PositionAndDirection, PlacementInAnotherFramesEyeSpace) {
    // This frame looks along +x with up +z (side -y) from (9, 9, 9): its
    // position is not subtracted.
    const PositionAndDirection_cls eye(9, 9, 9, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0);
    PositionAndDirection_cls other(2, 3, 4, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
    const double pivot[3] = {7, 7, 7};
    other.SetAncPos(pivot);
    other.SetSensitivity(5);
    other.SetAspectRatio(3);
    // The position and the three vectors each go through the same turn: (2, 3, 4) becomes (-3, 4,
    // -2). The pivot, the sensitivity and the aspect ratio are not taken over but start from their
    // defaults.
    const PositionAndDirection_cls local = eye.GetPosAndDirectionInThisCoordinate(other);
    EXPECT_TRUE(VecNear(local.mCPosition.mAPos, {-3, 4, -2}));
    EXPECT_TRUE(VecNear(local.mCDirection.mAFront, {-1, 0, 0}));
    EXPECT_TRUE(VecNear(local.mCDirection.mAUp, {0, 1, 0}));
    EXPECT_TRUE(VecNear(local.mCDirection.mASide, {0, 0, -1}));
    EXPECT_TRUE(VecNear(local.mAAncPos, {0, 0, 0}, 0));
    EXPECT_EQ(local.mSensitivity, 1);
    EXPECT_EQ(local.mAspectRatio, 1);
    // The angles are the default frame's, not the new vectors'.
    const Direction_cls standard(0, 0, -1, 0, 1, 0, 1, 0, 0);
    // Anyone who needs the angles of the returned frame has to derive them with UpdateYPR first.
    EXPECT_EQ(local.mCDirection.mYaw, standard.mYaw);
    EXPECT_EQ(local.mCDirection.mPitch, standard.mPitch);
}

TEST(PositionAndDirection, EqualityComparesPositionAndVectorsOnly) {
    const PositionAndDirection_cls a = CameraAt(1, 2, 3);
    PositionAndDirection_cls b = a;
    const double pivot[3] = {4, 5, 6};
    b.SetAncPos(pivot);
    b.SetSensitivity(9);
    b.SetAspectRatio(2);
    b.mAMoveFactor[1] = 0;
    b.mCDirection.mYaw = 123;
    // Pivot, sensitivity, aspect ratio, move factors and angles all differ here, and the cameras
    // still count as equal.
    EXPECT_TRUE(a == b);

    PositionAndDirection_cls aux = a;
    // The auxiliary triple does take part, and there is no tolerance: 1e-9 here and 1e-300 in a
    // side vector below are enough to differ.
    aux.mCPosition.mAPosAux[2] = 1e-9;
    EXPECT_FALSE(a == aux);
    PositionAndDirection_cls turned = a;
    turned.mCDirection.mASide[1] = 1e-300;
    EXPECT_FALSE(a == turned);

    // The pair constructor copies the angles and the counter as they are.
    const Direction_cls d = Horizontal(270);
    const PositionAndDirection_cls joined(Position_cls(0, 0, 0, 0, 0, 0), d);
    // A raw yaw of 270 starts with the counter at -1. Copying the vectors without the counter
    // would lose that turn.
    EXPECT_EQ(joined.mCDirection.mYawTurns, -1);
    EXPECT_EQ(joined.mCDirection.mYaw, d.mYaw);
    EXPECT_EQ(joined.mSensitivity, 1);
}

// --- Text form ----------------------------------------------------------------

TEST(PositionAndDirection, TextFormRoundTrip) {
    PositionAndDirection_cls cam(1.5, -2, 3e-7, 7, 8, 9, 0, 0.6, -0.8, 0, 0.8, 0.6, -1, 0, 0);
    const wxString text = cam.Serialize();
    // One line per key, with the nine direction numbers in the order front, up, side. The
    // auxiliary 7, 8, 9 does not appear.
    EXPECT_EQ(text, "Position=1.5 -2 3e-07\nDirection=0 0.6 -0.8 0 0.8 0.6 -1 0 0\n");

    PositionAndDirection_cls read = CameraAt(0, 0, 0);
    // The extra line shows where reading stops: exactly the two camera lines may be consumed.
    std::wistringstream in((text + "Next=1\n").ToStdWstring());
    EXPECT_TRUE(read.ReadStrLine(in));
    EXPECT_TRUE(VecNear(read.mCPosition.mAPos, {1.5, -2, 3e-7}, 0));
    EXPECT_TRUE(VecNear(read.mCDirection.mAUp, {0, 0.8, 0.6}, 0));
    EXPECT_TRUE(VecNear(read.mCDirection.mASide, {-1, 0, 0}, 0));
    // The auxiliary triple is not written, so not read either.
    EXPECT_TRUE(VecNear(read.mCPosition.mAPosAux, {0, 0, 0}, 0));
    std::wstring rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, L"Next=1");

    // Without the position key nothing more is read.
    std::wistringstream other(L"Other=1\nDirection=1 0 0 0 0 1 0 -1 0\n");
    PositionAndDirection_cls untouched = CameraAt(4, 5, 6);
    // The first line is used up although its key does not match, so a caller cannot read it again
    // from the stream. The direction line after it is left in place.
    EXPECT_FALSE(untouched.ReadStrLine(other));
    EXPECT_TRUE(untouched == CameraAt(4, 5, 6));
    std::getline(other, rest);
    EXPECT_EQ(rest, L"Direction=1 0 0 0 0 1 0 -1 0");
}

TEST(PositionAndDirection, ReadingOneLine) {
    struct Case {
        const wchar_t* line;
        bool found;
        Vec expected;
    };
    // The result says whether the key was found, not whether the numbers were taken: a line with
    // too few numbers returns true and keeps the point. Leading spaces and a prefix before the key
    // are accepted.
    const Case cases[] = {
        {L"Position=1 2 3", true, {1, 2, 3}},
        {L"  CamPosition=-1.5e2 0.25 7", true, {-150, 0.25, 7}},
        {L"Position=1 2", true, {9, 9, 9}},      // too few numbers keep the point
        {L"Position=1,5 2 3", true, {9, 9, 9}},  // not the C conventions
        {L"Direction=1 2 3", false, {9, 9, 9}},
        {L"", false, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        Position_cls p(9, 9, 9, 0, 0, 0);
        EXPECT_EQ(p.ReadStrLine(c.line), c.found) << c.line;
        EXPECT_TRUE(VecNear(p.mAPos, c.expected, 0)) << c.line;
    }
    Direction_cls d(0, 0, -1, 0, 1, 0, 1, 0, 0);
    // A direction needs all nine numbers. With eight the key is still found, but no part of the
    // frame is replaced.
    EXPECT_TRUE(d.ReadStrLine(L"Direction=1 0 0 0 0 1 0 -1"));  // eight: kept
    EXPECT_TRUE(VecNear(d.mAFront, {0, 0, -1}, 0));
    EXPECT_FALSE(d.ReadStrLine(L"Position=1 2 3"));
    // Taken before the full line is read, so the comparison shows that new vectors leave the
    // stored yaw alone.
    const double yaw = d.mYaw;
    EXPECT_TRUE(d.ReadStrLine(L"Direction=1 0 0 0 0 1 0 -1 0"));
    EXPECT_TRUE(VecNear(d.mAFront, {1, 0, 0}, 0));
    EXPECT_EQ(d.mYaw, yaw);  // angles not recomputed

    Position_cls zero(1, 2, 3, 4, 5, 6);
    // Equality includes the auxiliary triple, so this shows that both triples are cleared.
    zero.SetZero();
    EXPECT_TRUE(zero == Position_cls(0, 0, 0, 0, 0, 0));
}
