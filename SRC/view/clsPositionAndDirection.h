// clsPositionAndDirection.h -- where something stands and where it looks.
//
// Position_cls is a point, Direction_cls an orthonormal frame (front, up,
// side = front x up) with its yaw, pitch and roll in degrees, and
// PositionAndDirection_cls joins the two with a pivot (the anchor), a
// navigation sensitivity, per-axis move factors and an aspect ratio. Every
// camera of every view, the working copies made for drawing, the lights,
// the camera and anchor paths and the placeable filter objects are values of
// PositionAndDirection_cls.
//
// All angles at the interface are degrees; inside, radians are degrees x
// 3.14159 / 180 (five decimals, in both directions), as everywhere in the
// camera code. Operations that would divide by zero (a zero-length front, a
// camera standing on its pivot, pointing at the own position) leave the
// state as it was, so no NaN ever enters a camera.
//
// Plain values: copied freely, no ownership, no virtual functions.
#pragma once

#include <istream>

#include <wx/string.h>

class Position_cls {
public:
    // The point, then the auxiliary triple (callers pass 0, 0, 0).
    Position_cls(double x, double y, double z, double ax, double ay, double az);
    Position_cls(const Position_cls& other) = default;
    Position_cls& operator=(const Position_cls& other) = default;

    void Set(const Position_cls& other) { *this = other; }
    // All six values 0.
    void SetZero();

    // "Position=x y z\n" ("%g", C conventions); the auxiliary triple is not
    // written.
    wxString Serialize() const;
    // Looks for "Position=" anywhere in the line: false (nothing changed)
    // without it; otherwise reads x, y and z after the key and returns true.
    // A key followed by fewer than three numbers keeps the old point.
    bool ReadStrLine(const wxString& line);

    // All six values exactly equal.
    bool operator==(const Position_cls& other) const;
    bool operator!=(const Position_cls& other) const { return !(*this == other); }

    double mAPos[3];
    double mAPosAux[3];
};

class Direction_cls {
public:
    // Front, up and side, stored as given (not normalised); the angles are
    // then derived with turn counting from a previous yaw of 0.
    Direction_cls(double fx, double fy, double fz, double ux, double uy, double uz,
                  double sx, double sy, double sz);
    Direction_cls(const Direction_cls& other) = default;
    Direction_cls& operator=(const Direction_cls& other) = default;

    // Copies front and up, then re-orthonormalises. A zero-length front
    // changes nothing.
    void Setv(const double* front, const double* up);
    // The re-orthonormalisation step: front unit length, up made orthogonal
    // to it and unit length (front (0, 0, -1) and up (0, 1, 0) when up was
    // parallel to front), side = front x up. Returns false and changes
    // nothing when front has no length.
    bool NormalizeAndOrthogonalize();
    // Axis views 1 to 6 (the display modes of a view); 0 and values above 6
    // keep the vectors and only re-orthonormalise.
    void SetDirection(unsigned n);
    // a > 0: looking along +z (side -x); otherwise along -z (side +x); up
    // (0, 1, 0). The angles are not touched.
    void SetvUnitZ(int a);
    // Derives roll, pitch and yaw (degrees) from the vectors; with
    // countTurns the yaw turn counter follows the raw yaw across 180.
    void UpdateYPR(bool countTurns);
    // The frame whose derived angles are the given roll, pitch and yaw
    // (degrees, yaw with its turns); the angles are stored as given.
    void SetYPR(double roll, double pitch, double yaw);
    // True when roll, pitch or yaw were written since the last UpdateYPR or
    // SetYPR (a typed rotation the vectors do not show yet).
    bool AnglesEdited() const;

    // Turn the frame about up, side or front by deg degrees; the angles are
    // not recomputed.
    void RotateYaw(double deg);
    void RotatePitch(double deg);
    void RotateRoll(double deg);
    // Yaw, re-orthonormalisation, pitch, re-orthonormalisation, roll.
    void RotateYPR(double yaw, double pitch, double roll);
    // RotateYPR(v[2], v[1], v[0]).
    void RotateYPR3d(const double* v);
    // false: yaw v[0], pitch v[1], roll v[2], yaw v[3]; true undoes that
    // (yaw -v[3], roll -v[2], pitch -v[1], yaw -v[0]).
    void RotateYPR4d(const double* v, bool inverse);
    // v := (v . side, v . up, -(v . front)): the world vector in the
    // frame's eye space.
    void RotTransformToThisCoordinate(double* v) const;

    // "Direction=" and the nine values front, up, side ("%g"), "\n".
    wxString Serialize() const;
    // "Direction=" and nine numbers into front, up and side (the angles are
    // not recomputed); false without the key. Fewer than nine numbers keep
    // the old vectors.
    bool ReadStrLine(const wxString& line);

    // The nine vector components exactly equal (angles not compared).
    bool operator==(const Direction_cls& other) const;
    bool operator!=(const Direction_cls& other) const { return !(*this == other); }

    double mAFront[3];
    double mAUp[3];
    double mASide[3];
    double mRoll;
    double mPitch;
    double mYaw;           // raw yaw + 360 x mYawTurns
    double mAPrevYPR[3];   // raw roll, pitch, yaw of the previous update
    int mYawTurns;
};

class PositionAndDirection_cls {
public:
    // The six position values, then front, up and side; pivot (0, 0, 0);
    // sensitivity, move factors and aspect ratio 1.
    PositionAndDirection_cls(double x, double y, double z, double ax, double ay, double az,
                             double fx, double fy, double fz, double ux, double uy, double uz,
                             double sx, double sy, double sz);
    // Copies both (angles and turn counter included); pivot (0, 0, 0);
    // sensitivity, move factors and aspect ratio 1.
    PositionAndDirection_cls(const Position_cls& position, const Direction_cls& direction);
    PositionAndDirection_cls(const PositionAndDirection_cls& other) = default;
    PositionAndDirection_cls& operator=(const PositionAndDirection_cls& other) = default;

    void SetSensitivity(double sensitivity) { mSensitivity = sensitivity; }
    void SetAspectRatio(double ratio) { mAspectRatio = ratio; }
    void SetAncPos(const double* p);

    // |position - pivot|.
    double GetDistanceToAnc() const;
    // |front . (pivot - position)|.
    double GetProjectedDistanceToAnc() const;
    // |front . (p - position)|.
    double GetProjectedDistance(const double* p) const;

    // Orbits about the pivot: previous (x1, y1) and current (x2, y2) mouse
    // position in normalised view coordinates (-1 to +1, y up). Each step is
    // scaled by the sensitivity and limited to 0.2; the distance to the
    // pivot is kept. A camera on its pivot does not move.
    void TrackBall(float x1, float y1, float x2, float y2);
    // Moves towards or away from the pivot by the factor
    // (1 + b) - 0.2 a. A camera on its pivot does not move.
    void Zoom(float a, float b);
    // Pans by a (horizontal) and b (vertical); mode 0 to 4 chooses the axis
    // mask (rows of msbMatrixMove, or of the reference frame's vectors).
    // Other modes do nothing.
    void Translate(float a, float b, int mode, const PositionAndDirection_cls* ref);
    // pivot := p, then turns to look at it (keeping as much of up as
    // possible). Pointing at the own position only sets the pivot.
    void PointAt(const double* p);
    // Turns to look at the pivot (nothing when standing on it).
    void PointAtAnc();
    // When the angles of the direction were edited: turns the frame to them
    // and moves about pivot p, keeping the distance, so that looking at p
    // keeps the edited direction. Otherwise nothing.
    void ApplyEditedAngles(const double* p);
    // Rotate the position and the frame about the world z (yaw), y (pitch)
    // or x (roll) axis, right-handed; the pivot stays and the angles are not
    // recomputed.
    void RotateAroundOriginYaw(double deg);
    void RotateAroundOriginPitch(double deg);
    void RotateAroundOriginRoll(double deg);
    void RotateAroundOriginYPR(double yaw, double pitch, double roll);

    // Fills the column-major OpenGL matrix that maps local x onto front,
    // local z onto up and the origin onto the position. It stores
    // side := up x front (the negated right vector) into this object:
    // callers that need the side afterwards work on a copy.
    void GetGLMatrix(double* m);
    // other's position and frame in this frame's eye space (rotation only,
    // this position is not subtracted); pivot at the origin, factors 1, the
    // angles those of the default frame.
    PositionAndDirection_cls GetPosAndDirectionInThisCoordinate(
        const PositionAndDirection_cls& other) const;

    // The position line and the direction line.
    wxString Serialize() const;
    // Reads one line into the position; only when it held "Position=" the
    // next line into the direction. Returns whether the position was found.
    bool ReadStrLine(std::wistream& stream);

    // Position (six values) and the nine vector components exactly equal;
    // pivot, sensitivity, factors, aspect ratio and angles not compared.
    bool operator==(const PositionAndDirection_cls& other) const;
    bool operator!=(const PositionAndDirection_cls& other) const { return !(*this == other); }

    Position_cls mCPosition;
    Direction_cls mCDirection;
    double mAAncPos[3];
    double mSensitivity;
    double mAMoveFactor[3];
    double mAspectRatio;

    // Axis masks of Translate without a reference frame: x, y, z, all, all.
    static const bool msbMatrixMove[5][3];
};
