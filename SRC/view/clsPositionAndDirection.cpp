// clsPositionAndDirection.cpp -- points, frames and placements.
#include "view/clsPositionAndDirection.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <locale>
#include <sstream>
#include <string>

#include "CONFITEM/clsCNumber.h"
#include "CONFITEM/clsConfItemList.h"
#include "app/MyVector.h"

namespace {

// The camera code's pi, in both directions of the conversion.
constexpr double kPi = 3.14159;
// With the shortened pi a true right angle of 1.5707963 radians becomes 90.00008 degrees. SetYPR
// divides by this same factor, so the two conversions must change together.
constexpr double kRadToDeg = 180.0 / kPi;

void Copy3(const double* from, double* to) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

void Set3(double* to, double x, double y, double z) {
    to[0] = x;
    to[1] = y;
    to[2] = z;
}

// A vector that can be scaled to unit length.
bool HasLength(const double* v) {
    // A NaN norm fails the first comparison and an infinite one the second, so callers can use
    // this one test before they divide by the length.
    const double norm = MyVector::GetNorm(v);
    return norm > 0.0 && std::isfinite(norm);
}

// Reads count numbers that follow key in line (C conventions) into out.
// Returns -1 without the key, 0 when the key is there but the numbers are
// not (out unchanged), 1 when they were read.
int ReadNumbersAfterKey(const wxString& line, const wchar_t* key, double* out, int count) {
    const size_t at = line.find(key);
    if (at == wxString::npos) return -1;
    // The stream starts right behind the key, so whatever stands before the key in the line is
    // ignored.
    std::wistringstream in(line.substr(at + std::wcslen(key)).ToStdWstring());
    // A new stream takes the global locale, under which a decimal comma could be expected; the
    // classic one reads "0.5" the same everywhere.
    in.imbue(std::locale::classic());
    // Numbers are collected here first so that a line that breaks off, such as "Position=1 2",
    // leaves out untouched. The buffer limits count to 9.
    double values[9];
    for (int i = 0; i < count; ++i)
        if (!(in >> values[i])) return 0;
    std::copy(values, values + count, out);
    return 1;
}

// Yaw (z), pitch (y) and roll (x) of a vector about the world axes,
// right-handed.
constexpr int kAxisYaw = 2;
constexpr int kAxisPitch = 1;
constexpr int kAxisRoll = 0;

// a' = c a - s b and b' = c b + s a: the pair turned by deg in its plane
// (both read before either is written).
void TurnPair(double* a, double* b, double deg) {
    // For deg = 90 this gives a' = -b and b' = a. A perpendicular pair of unit vectors stays one,
    // apart from rounding, because c and s come from the same angle.
    const double c = std::cos(deg * MyVector::kDegToRad);
    const double s = std::sin(deg * MyVector::kDegToRad);
    for (int i = 0; i < 3; ++i) {
        const double ai = a[i];
        const double bi = b[i];
        a[i] = c * ai - s * bi;
        b[i] = c * bi + s * ai;
    }
}

}  // namespace

// --- Position_cls -----------------------------------------------------------

Position_cls::Position_cls(double x, double y, double z, double ax, double ay, double az) {
    Set3(mAPos, x, y, z);
    Set3(mAPosAux, ax, ay, az);
}

void Position_cls::SetZero() {
    Set3(mAPos, 0.0, 0.0, 0.0);
    Set3(mAPosAux, 0.0, 0.0, 0.0);
}

wxString Position_cls::Serialize() const {
    // "%g" keeps six significant digits: 0.123456789 is written as 0.123457, so a point read back
    // need not compare equal to the one saved.
    return CNumber_cls::Printf("Position=%g %g %g\n", mAPos[0], mAPos[1], mAPos[2]);
}

bool Position_cls::ReadStrLine(const wxString& line) {
    // A key with too few numbers yields 0 and still counts as found, so
    // PositionAndDirection_cls::ReadStrLine goes on to the direction line.
    return ReadNumbersAfterKey(line, L"Position=", mAPos, 3) >= 0;
}

bool Position_cls::operator==(const Position_cls& other) const {
    return std::equal(mAPos, mAPos + 3, other.mAPos) &&
           std::equal(mAPosAux, mAPosAux + 3, other.mAPosAux);
}

// --- Direction_cls ----------------------------------------------------------

Direction_cls::Direction_cls(double fx, double fy, double fz, double ux, double uy, double uz,
                             double sx, double sy, double sz)
    : mRoll(0.0), mPitch(0.0), mYaw(0.0), mYawTurns(0) {
    Set3(mAFront, fx, fy, fz);
    Set3(mAUp, ux, uy, uz);
    Set3(mASide, sx, sy, sz);
    // UpdateYPR reads the previous yaw, so it has to be set first. Starting from 0, a front of (0,
    // -1, 0) has raw yaw 270, the counter drops to -1 and mYaw becomes -90.
    Set3(mAPrevYPR, 0.0, 0.0, 0.0);
    UpdateYPR(true);
}

void Direction_cls::Setv(const double* front, const double* up) {
    // Tested before anything is copied, so a rejected front leaves the old up in place as well.
    if (!HasLength(front)) return;
    Copy3(front, mAFront);
    Copy3(up, mAUp);
    NormalizeAndOrthogonalize();
}

bool Direction_cls::NormalizeAndOrthogonalize() {
    if (!HasLength(mAFront)) return false;
    // Front goes first because it is the fixed direction: up is then bent to fit it, and side
    // follows from both.
    MyVector::Normalize(mAFront, 1.0);
    if (!MyVector::Orthogonalize(mAFront, mAUp)) {
        // Up was parallel to front: the default frame.
        Set3(mAFront, 0.0, 0.0, -1.0);
        Set3(mAUp, 0.0, 1.0, 0.0);
    }
    MyVector::Normalize(mAUp, 1.0);
    // The old side is not used at all, so this step also replaces a side that GetGLMatrix has
    // negated. Front (0, 0, -1) and up (0, 1, 0) give side (1, 0, 0).
    MyVector::GetCrossedVector(mAFront, mAUp, mASide);
    return true;
}

// Views 1 to 4 look along x or y with z up; 5 and 6 look along z itself, so y has to serve as up.
// The side comes from the final step, and the angles stay as they were until UpdateYPR.
void Direction_cls::SetDirection(unsigned n) {
    switch (n) {
    case 1: Set3(mAFront, 1, 0, 0);  Set3(mAUp, 0, 0, 1); break;
    case 2: Set3(mAFront, -1, 0, 0); Set3(mAUp, 0, 0, 1); break;
    case 3: Set3(mAFront, 0, 1, 0);  Set3(mAUp, 0, 0, 1); break;
    case 4: Set3(mAFront, 0, -1, 0); Set3(mAUp, 0, 0, 1); break;
    case 5: Set3(mAFront, 0, 0, 1);  Set3(mAUp, 0, 1, 0); break;
    case 6: Set3(mAFront, 0, 0, -1); Set3(mAUp, 0, 1, 0); break;
    default: break;
    }
    NormalizeAndOrthogonalize();
}

void Direction_cls::SetvUnitZ(int a) {
    // Zero counts as negative here. The three vectors set below are already perpendicular and of
    // unit length, so no normalisation follows.
    const double sign = a > 0 ? 1.0 : -1.0;
    Set3(mAFront, 0.0, 0.0, sign);
    Set3(mAUp, 0.0, 1.0, 0.0);
    Set3(mASide, -sign, 0.0, 0.0);
}

void Direction_cls::UpdateYPR(bool countTurns) {
    // Negating both components and adding half a turn moves the range of atan2 from -180..180 to
    // about 0..360: front (0, 1, 0) gives 90, (-1, 0, 0) gives 180 and (0, -1, 0) gives 270.
    const double rawYaw = (std::atan2(-mAFront[1], -mAFront[0]) + kPi) * kRadToDeg;
    // Clamped so that a front a little longer than 1 gives no NaN.
    const double pitchRad = std::asin(std::clamp(-mAFront[2], -1.0, 1.0));
    // Positive pitch looks down, as in RotatePitch: a front with z = -0.5 has a pitch of 30
    // degrees.
    const double pitch = pitchRad * kRadToDeg;
    // A vertical front (cos(pitch) = 0) has no roll of its own: 0.
    const double cosPitch = std::cos(pitchRad);
    // The z of the side shrinks with cos(pitch), so dividing by it leaves the sine of the roll
    // with reversed sign. For a vertical front the computed cosine is about 6e-17 rather than 0;
    // the side's z of 0 then still gives roll 0.
    double sinRoll = cosPitch != 0.0 ? mASide[2] / cosPitch : 0.0;
    // clamp lets a NaN through, so it has to be replaced before asin.
    if (!std::isfinite(sinRoll)) sinRoll = 0.0;
    const double r = std::asin(std::clamp(sinRoll, -1.0, 1.0));
    // asin covers only -90 to 90 degrees, so the sign of up's z picks the half turn. Level front,
    // rolled by 135: side z is -0.707, r is -45 degrees, up points down, and -45 + 180 gives 135.
    const double rawRoll = (mAUp[2] < 0.0 ? r + kPi : -r) * kRadToDeg;

    if (countTurns) {
        // Read before mAPrevYPR is overwritten below. A raw yaw going from 10 to 350 lowers the
        // counter, so mYaw runs on from 10 to -10; going back to 10 raises it again.
        const double previous = mAPrevYPR[2];
        if (rawYaw > 180.0 && previous < 180.0) --mYawTurns;
        if (rawYaw < 180.0 && previous > 180.0) ++mYawTurns;
    }
    // The yaw is kept here without its turns, because the next count compares raw values.
    Set3(mAPrevYPR, rawRoll, pitch, rawYaw);
    mRoll = rawRoll;
    mPitch = pitch;
    // AnglesEdited repeats this expression and compares exactly. If the two differed in form,
    // rounding could make untouched angles look edited.
    mYaw = rawYaw + 360.0 * mYawTurns;
}

void Direction_cls::SetYPR(double roll, double pitch, double yaw) {
    // The inverse of UpdateYPR, with its own value of pi.
    const int turns = static_cast<int>(std::floor(yaw / 360.0));
    // floor keeps the raw yaw from 0 up to 360 for negative input too: 450 splits into 1 turn and
    // 90, -90 into -1 turn and 270.
    const double rawYaw = yaw - 360.0 * turns;
    // UpdateYPR adds the short pi after atan2, while negating the front is a true half turn.
    // Taking off the one and adding the other gives the heading that reads back as rawYaw.
    const double heading = rawYaw / kRadToDeg - kPi + M_PI;
    const double elevation = pitch / kRadToDeg;
    const double rolled = roll / kRadToDeg;
    // A roll whose up points down is derived about the other half turn.
    const double rho = std::cos(rolled) >= 0.0 ? rolled : rolled + (M_PI - kPi);
    const double cp = std::cos(elevation), sp = std::sin(elevation);
    const double cy = std::cos(heading), sy = std::sin(heading);
    // The frame before roll: at heading 0 and pitch 0 it has front (1, 0, 0), up (0, 0, 1) and
    // side (0, -1, 0).
    const double up0[3] = {sp * cy, sp * sy, cp};
    const double side0[3] = {sy, -cy, 0.0};
    Set3(mAFront, cp * cy, cp * sy, -sp);
    // The same turn in the plane of side and up that RotateRoll makes, so a positive roll leans up
    // towards the side.
    for (int i = 0; i < 3; ++i) {
        mAUp[i] = std::cos(rho) * up0[i] + std::sin(rho) * side0[i];
        mASide[i] = std::cos(rho) * side0[i] - std::sin(rho) * up0[i];
    }
    mYawTurns = turns;
    // Same layout as in UpdateYPR, yaw without turns, so a later turn count continues from this
    // frame.
    Set3(mAPrevYPR, roll, pitch, rawYaw);
    mRoll = roll;
    mPitch = pitch;
    mYaw = yaw;
}

bool Direction_cls::AnglesEdited() const {
    // mRoll, mPitch and mYaw are public and written directly from outside; the difference from the
    // values of the last update is the sole sign of an edit. Exact comparison works after
    // UpdateYPR because it stores the same values on both sides.
    return mRoll != mAPrevYPR[0] || mPitch != mAPrevYPR[1] ||
           mYaw != mAPrevYPR[2] + 360.0 * mYawTurns;
}

// Positive yaw turns left, counter-clockwise seen from the tip of up: at 90 degrees front becomes
// -side.
void Direction_cls::RotateYaw(double deg) { TurnPair(mAFront, mASide, deg); }

// Positive pitch lowers the view: at 90 degrees front becomes -up and up becomes the old front.
void Direction_cls::RotatePitch(double deg) { TurnPair(mAFront, mAUp, deg); }

// Positive roll leans up towards the side; front stays as it is.
void Direction_cls::RotateRoll(double deg) { TurnPair(mASide, mAUp, deg); }

void Direction_cls::RotateYPR(double yaw, double pitch, double roll) {
    // Each turn is about the axes left by the one before, so the order matters. Rebuilding the
    // frame in between keeps rounding errors from passing into the next turn.
    RotateYaw(yaw);
    NormalizeAndOrthogonalize();
    RotatePitch(pitch);
    NormalizeAndOrthogonalize();
    RotateRoll(roll);
}

// The triple is ordered roll, pitch, yaw, like mAPrevYPR, and is reversed for the call.
void Direction_cls::RotateYPR3d(const double* v) { RotateYPR(v[2], v[1], v[0]); }

void Direction_cls::RotateYPR4d(const double* v, bool inverse) {
    if (!inverse) {
        RotateYaw(v[0]);
        RotatePitch(v[1]);
        RotateRoll(v[2]);
        RotateYaw(v[3]);
    } else {
        // Turns about the frame's own axes do not commute, so undoing them means the opposite
        // angles in the opposite order. Nothing is re-orthonormalised on the way.
        RotateYaw(-v[3]);
        RotateRoll(-v[2]);
        RotatePitch(-v[1]);
        RotateYaw(-v[0]);
    }
}

void Direction_cls::RotTransformToThisCoordinate(double* v) const {
    // The three products are finished before v is written, so v can be replaced in place. The
    // frame's own front maps to (0, 0, -1), the viewing direction of OpenGL eye space.
    const double x = MyVector::GetScalarProduct(v, mASide);
    const double y = MyVector::GetScalarProduct(v, mAUp);
    const double z = -MyVector::GetScalarProduct(v, mAFront);
    Set3(v, x, y, z);
}

wxString Direction_cls::Serialize() const {
    return CNumber_cls::Printf("Direction=%g %g %g %g %g %g %g %g %g\n", mAFront[0], mAFront[1],
                               mAFront[2], mAUp[0], mAUp[1], mAUp[2], mASide[0], mASide[1],
                               mASide[2]);
}

bool Direction_cls::ReadStrLine(const wxString& line) {
    double values[9];
    const int found = ReadNumbersAfterKey(line, L"Direction=", values, 9);
    // The vectors are taken as read, without re-orthonormalising. With six digits per number they
    // are perpendicular and of unit length only to about that precision.
    if (found == 1) {
        Copy3(values, mAFront);
        Copy3(values + 3, mAUp);
        Copy3(values + 6, mASide);
    }
    // True also when the key was there but the numbers were too few and the old frame was kept.
    return found >= 0;
}

bool Direction_cls::operator==(const Direction_cls& other) const {
    return std::equal(mAFront, mAFront + 3, other.mAFront) &&
           std::equal(mAUp, mAUp + 3, other.mAUp) && std::equal(mASide, mASide + 3, other.mASide);
}

// --- PositionAndDirection_cls -----------------------------------------------

const bool PositionAndDirection_cls::msbMatrixMove[5][3] = {
    {true, false, false}, {false, true, false}, {false, false, true},
    {true, true, true},   {true, true, true}};

PositionAndDirection_cls::PositionAndDirection_cls(double x, double y, double z, double ax,
                                                   double ay, double az, double fx, double fy,
                                                   double fz, double ux, double uy, double uz,
                                                   double sx, double sy, double sz)
    : PositionAndDirection_cls(Position_cls(x, y, z, ax, ay, az),
                               Direction_cls(fx, fy, fz, ux, uy, uz, sx, sy, sz)) {}

PositionAndDirection_cls::PositionAndDirection_cls(const Position_cls& position,
                                                   const Direction_cls& direction)
    : mCPosition(position), mCDirection(direction), mSensitivity(1.0), mAspectRatio(1.0) {
    Set3(mAAncPos, 0.0, 0.0, 0.0);
    Set3(mAMoveFactor, 1.0, 1.0, 1.0);
}

void PositionAndDirection_cls::SetAncPos(const double* p) { Copy3(p, mAAncPos); }

double PositionAndDirection_cls::GetDistanceToAnc() const {
    return MyVector::GetNormRelative(mCPosition.mAPos, mAAncPos);
}

double PositionAndDirection_cls::GetProjectedDistanceToAnc() const {
    return GetProjectedDistance(mAAncPos);
}

double PositionAndDirection_cls::GetProjectedDistance(const double* p) const {
    const double* pos = mCPosition.mAPos;
    // Measured along the line of sight, not straight to p: from (0, 0, 10) with front (0, 0, -1),
    // the point (3, 4, 0) is at 10, although its straight distance is about 11.18. A point behind
    // counts with the same positive value.
    const double d[3] = {p[0] - pos[0], p[1] - pos[1], p[2] - pos[2]};
    return std::fabs(MyVector::GetScalarProduct(mCDirection.mAFront, d));
}

void PositionAndDirection_cls::TrackBall(float x1, float y1, float x2, float y2) {
    // The limit applies after the sensitivity: a jump of 0.5 at sensitivity 1 counts as 0.2. The
    // steps below are straight-line approximations of a turn and need to stay small.
    const float dx = std::clamp(static_cast<float>((x2 - x1) * mSensitivity), -0.2f, 0.2f);
    const float dy = std::clamp(static_cast<float>((y2 - y1) * mSensitivity), -0.2f, 0.2f);
    double* pos = mCPosition.mAPos;
    double rel[3] = {pos[0] - mAAncPos[0], pos[1] - mAAncPos[1], pos[2] - mAAncPos[2]};
    const float d = static_cast<float>(MyVector::GetNorm(rel));
    // Written as a negated comparison so that a NaN distance leaves here too.
    if (!(d > 0.0f)) return;  // on the pivot: nothing to orbit

    // Less orbit towards the top/bottom and left/right edges of the view.
    const double wx = std::max(0.0, 1.0 - static_cast<double>(y2) * y2);
    // Each weight depends on the other coordinate: 1 in the middle, 0.75 at 0.5, and 0 from the
    // edge outwards, where max keeps it from turning negative.
    const double wy = std::max(0.0, 1.0 - static_cast<double>(x2) * x2);
    double* front = mCDirection.mAFront;
    double* up = mCDirection.mAUp;
    const double* side = mCDirection.mASide;
    // The tangential part of the motion around the view centre rolls.
    const double rollStep = static_cast<double>(dy) * x2 - static_cast<double>(dx) * y2;
    // Front is tipped by t, and the pivot-to-camera vector by -d t. When the camera looks at the
    // pivot, rel is -d front, so both change alike and the pivot stays in the centre of the view.
    for (int i = 0; i < 3; ++i) {
        const double t = side[i] * (dx * wx) + up[i] * (dy * wy);
        front[i] += t;
        rel[i] -= d * t;
    }
    // At the top of the view (x2 = 0, y2 = 1) a step of dx = 0.1 gives rollStep = -0.1: up leans
    // away from the side, and the picture turns with the mouse.
    for (int i = 0; i < 3; ++i) up[i] += side[i] * rollStep;
    if (HasLength(rel)) {
        // The straight step lengthens rel, for example from 10 to about 10.2 for a t of length 0.2
        // across it; scaling back to d keeps the camera on its orbit.
        MyVector::Normalize(rel, d);
        for (int i = 0; i < 3; ++i) pos[i] = mAAncPos[i] + rel[i];
    }
    // Front and up were changed by plain addition, so they are neither of unit length nor
    // perpendicular until this call. The angles are not updated here.
    mCDirection.NormalizeAndOrthogonalize();
}

void PositionAndDirection_cls::Zoom(float a, float b) {
    double* pos = mCPosition.mAPos;
    double rel[3] = {pos[0] - mAAncPos[0], pos[1] - mAAncPos[1], pos[2] - mAAncPos[2]};
    const float d = static_cast<float>(MyVector::GetNorm(rel));
    if (!(d > 0.0f)) return;  // on the pivot: no direction to move in
    // With distance 10, a = 1 gives 8, a = -1 gives 12, and b = 0.5 with a = 0 gives 15. The
    // camera moves on the line through the pivot, whichever way it looks.
    const float distance = static_cast<float>(d * ((1.0 + b) - 0.2 * a));
    MyVector::Normalize(rel, distance);
    for (int i = 0; i < 3; ++i) pos[i] = mAAncPos[i] + rel[i];
    mCDirection.NormalizeAndOrthogonalize();
}

void PositionAndDirection_cls::Translate(float a, float b, int mode,
                                         const PositionAndDirection_cls* ref) {
    // msbMatrixMove has five rows, so this also guards the index below.
    if (mode < 0 || mode > 4) return;
    float mask[3];
    if (ref != nullptr && mode < 3) {
        // The reference frame's side, up or front, by size per world axis.
        const Direction_cls& frame = ref->mCDirection;
        // A reference side of (0.6, 0.8, 0) lets x move at 0.6 and y at 0.8 of the full step and
        // holds z still.
        const double* row = mode == 0 ? frame.mASide : (mode == 1 ? frame.mAUp : frame.mAFront);
        for (int i = 0; i < 3; ++i) mask[i] = static_cast<float>(std::fabs(row[i]));
    } else {
        // Rows 3 and 4 let every axis move, with or without a reference.
        for (int i = 0; i < 3; ++i) mask[i] = msbMatrixMove[mode][i] ? 1.0f : 0.0f;
    }
    // The position is moved against a and b, so the scene appears to follow the drag. The aspect
    // ratio scales the horizontal part alone, and the pivot stays where it is.
    const double* side = mCDirection.mASide;
    const double* up = mCDirection.mAUp;
    for (int i = 0; i < 3; ++i)
        mCPosition.mAPos[i] -= mSensitivity * mask[i] * mAMoveFactor[i] *
                               (a * mAspectRatio * side[i] + b * up[i]);
}

void PositionAndDirection_cls::PointAt(const double* p) {
    SetAncPos(p);
    PointAtAnc();
}

void PositionAndDirection_cls::PointAtAnc() {
    const double* pos = mCPosition.mAPos;
    const double front[3] = {mAAncPos[0] - pos[0], mAAncPos[1] - pos[1], mAAncPos[2] - pos[2]};
    if (!HasLength(front)) return;  // standing on the point: no direction
    // Only front is replaced; the old up is then made perpendicular to it, which keeps the horizon
    // as near as possible to what it was.
    Copy3(front, mCDirection.mAFront);
    mCDirection.NormalizeAndOrthogonalize();
}

void PositionAndDirection_cls::ApplyEditedAngles(const double* p) {
    if (!mCDirection.AnglesEdited()) return;
    double* pos = mCPosition.mAPos;
    // The distance is taken to p, which need not be the stored pivot.
    const double offset[3] = {pos[0] - p[0], pos[1] - p[1], pos[2] - p[2]};
    const double distance =
        std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]);
    Direction_cls& d = mCDirection;
    // The angles are passed by value, so SetYPR can overwrite the members they came from.
    d.SetYPR(d.mRoll, d.mPitch, d.mYaw);
    // Stepping back from p along the new front puts p in the line of sight: with p at the origin,
    // distance 5 and front (1, 0, 0), the camera stands at (-5, 0, 0).
    for (int i = 0; i < 3; ++i) pos[i] = p[i] - distance * d.mAFront[i];
}

namespace {

// Position and all three vectors get the same turn, so the placement moves as one rigid body about
// the world origin, not about its pivot.
void RotateAboutWorldAxis(PositionAndDirection_cls& placement, double deg, int axis) {
    MyVector::Rotate(placement.mCPosition.mAPos, deg, axis);
    MyVector::Rotate(placement.mCDirection.mAFront, deg, axis);
    MyVector::Rotate(placement.mCDirection.mAUp, deg, axis);
    MyVector::Rotate(placement.mCDirection.mASide, deg, axis);
}

}  // namespace

void PositionAndDirection_cls::RotateAroundOriginYaw(double deg) {
    RotateAboutWorldAxis(*this, deg, kAxisYaw);
}

void PositionAndDirection_cls::RotateAroundOriginPitch(double deg) {
    RotateAboutWorldAxis(*this, deg, kAxisPitch);
}

void PositionAndDirection_cls::RotateAroundOriginRoll(double deg) {
    RotateAboutWorldAxis(*this, deg, kAxisRoll);
}

void PositionAndDirection_cls::RotateAroundOriginYPR(double yaw, double pitch, double roll) {
    // The axes are those of the world and do not turn along, unlike in Direction_cls::RotateYPR.
    // The order matters: with 90 degrees each, (1, 0, 0) goes to (0, 1, 0), stays there in the
    // pitch and ends at (0, 0, 1).
    RotateAroundOriginYaw(yaw);
    RotateAroundOriginPitch(pitch);
    RotateAroundOriginRoll(roll);
}

void PositionAndDirection_cls::GetGLMatrix(double* m) {
    Direction_cls& d = mCDirection;
    // Front, up x front and up form a right-handed set, which the usual side would not. Front (1,
    // 0, 0) and up (0, 0, 1) give (0, 1, 0), so that frame yields an unrotated matrix.
    MyVector::GetCrossedVector(d.mAUp, d.mAFront, d.mASide);
    const double* columns[3] = {d.mAFront, d.mASide, d.mAUp};
    // Each column takes four values, three of the vector and a 0, so m needs room for 16 doubles.
    for (int c = 0; c < 3; ++c) {
        Copy3(columns[c], m + 4 * c);
        m[4 * c + 3] = 0.0;
    }
    Copy3(mCPosition.mAPos, m + 12);
    m[15] = 1.0;
}

PositionAndDirection_cls PositionAndDirection_cls::GetPosAndDirectionInThisCoordinate(
    const PositionAndDirection_cls& other) const {
    PositionAndDirection_cls result(0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    // Working on copies leaves other unchanged and lets it be this very object; an orthonormal
    // frame seen from itself comes out as front (0, 0, -1), up (0, 1, 0), side (1, 0, 0).
    Copy3(other.mCPosition.mAPos, result.mCPosition.mAPos);
    Copy3(other.mCDirection.mAFront, result.mCDirection.mAFront);
    Copy3(other.mCDirection.mAUp, result.mCDirection.mAUp);
    Copy3(other.mCDirection.mASide, result.mCDirection.mASide);
    for (double* v : {result.mCPosition.mAPos, result.mCDirection.mAFront,
                      result.mCDirection.mAUp, result.mCDirection.mASide})
        mCDirection.RotTransformToThisCoordinate(v);
    return result;
}

wxString PositionAndDirection_cls::Serialize() const {
    // ReadStrLine expects the two lines in this order.
    return mCPosition.Serialize() + mCDirection.Serialize();
}

bool PositionAndDirection_cls::ReadStrLine(std::wistream& stream) {
    wxString line;
    if (!ConfReadLine(stream, line) || !mCPosition.ReadStrLine(line)) return false;
    // The second line is used up even if it holds no "Direction="; the old frame then stays and
    // the result is still true.
    if (ConfReadLine(stream, line)) mCDirection.ReadStrLine(line);
    return true;
}

bool PositionAndDirection_cls::operator==(const PositionAndDirection_cls& other) const {
    return mCPosition == other.mCPosition && mCDirection == other.mCDirection;
}
