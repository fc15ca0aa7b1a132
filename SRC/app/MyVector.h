// Arithmetic on 3-vectors held in plain arrays (x, y, z) of double or float.
// Every operation works in place or into an output array given by the
// caller. Angles are in degrees, turned into radians with 3.14159 / 180.
#pragma once

class MyVector {
public:
    MyVector() = delete;

    // The factor from degrees to radians.
    static constexpr double kDegToRad = 3.14159 / 180.0;

    static double GetScalarProduct(const double* a, const double* b);
    static float GetScalarProduct(const float* a, const float* b);

    // out = a x b; out may be a or b.
    static void GetCrossedVector(const double* a, const double* b, double* out);
    static void GetCrossedVector(const float* a, const float* b, float* out);

    static double GetNorm(const double* v);
    static float GetNorm(const float* v);

    // The distance |a - b|.
    static double GetNormRelative(const double* a, const double* b);

    // Scales v to the given length. v must not be the zero vector.
    static void Normalize(double* v, double length);
    static void Normalize(float* v, float length);

    // b -= (a.b) a, with a a unit vector. False when the result is zero
    // within 1e-12 in every component (b was parallel to a).
    static bool Orthogonalize(const double* a, double* b);
    static bool Orthogonalize(const float* a, float* b);

    // Rotates v by angle degrees about the coordinate axis 0 (x), 1 (y) or
    // 2 (z), counter-clockwise seen from the positive axis; another axis
    // value leaves v unchanged.
    static void Rotate(double* v, double angle, int axis);

    // Rotates v by angle degrees about the unit vector axis, clockwise seen
    // from the tip of the axis (the opposite sense to Rotate).
    static void RotateAround(double* v, const double* axis, double angle);
};
