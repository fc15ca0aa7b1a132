/*
 * Does arithmetic on vectors held as plain arrays of three doubles or floats, which the caller
 * owns. The norm builds on the scalar product, and normalizing and distance build on the norm.
 * Normalizing, orthogonalizing and rotating overwrite their vector argument; angles come in
 * degrees.
 */
#include "app/MyVector.h"

#include <cmath>

double MyVector::GetScalarProduct(const double* a, const double* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

float MyVector::GetScalarProduct(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void MyVector::GetCrossedVector(const double* a, const double* b, double* out)
{
    // The components go through locals so that out may be the same array as a or b.
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

void MyVector::GetCrossedVector(const float* a, const float* b, float* out)
{
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

double MyVector::GetNorm(const double* v)
{
    return std::sqrt(GetScalarProduct(v, v));
}

float MyVector::GetNorm(const float* v)
{
    return std::sqrt(GetScalarProduct(v, v));
}

double MyVector::GetNormRelative(const double* a, const double* b)
{
    const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return GetNorm(d);
}

void MyVector::Normalize(double* v, double length)
{
    // The norm must not be zero, as it divides length. For (3, 4, 0) and length 10 the factor is
    // 10 / 5 = 2, giving (6, 8, 0).
    const double factor = length / GetNorm(v);
    v[0] *= factor;
    v[1] *= factor;
    v[2] *= factor;
}

void MyVector::Normalize(float* v, float length)
{
    const float factor = length / GetNorm(v);
    v[0] *= factor;
    v[1] *= factor;
    v[2] *= factor;
}

namespace {

template <typename T>
bool IsNonZeroComponent(T value)
{
    return value > 1e-12 || value < -1e-12;
}

}  // namespace

bool MyVector::Orthogonalize(const double* a, double* b)
{
    // a must have length 1, because dot is not divided by a's squared norm. With a = (1, 0, 0), b
    // = (2, 3, 0) becomes (0, 3, 0) and the result is true; b = (2, 0, 0) becomes zero and the
    // result is false.
    const double dot = GetScalarProduct(a, b);
    b[0] -= dot * a[0];
    b[1] -= dot * a[1];
    b[2] -= dot * a[2];
    return IsNonZeroComponent(b[0]) || IsNonZeroComponent(b[1]) || IsNonZeroComponent(b[2]);
}

bool MyVector::Orthogonalize(const float* a, float* b)
{
    const float dot = GetScalarProduct(a, b);
    b[0] -= dot * a[0];
    b[1] -= dot * a[1];
    b[2] -= dot * a[2];
    return IsNonZeroComponent(b[0]) || IsNonZeroComponent(b[1]) || IsNonZeroComponent(b[2]);
}

void MyVector::Rotate(double* v, double angle, int axis)
{
    const double rad = angle * kDegToRad;
    const double c = std::cos(rad);
    const double s = std::sin(rad);
    const double x = v[0];
    const double y = v[1];
    const double z = v[2];
    // The component along the chosen axis stays and the other two turn: 90 degrees about axis 2
    // takes (1, 0, 0) to (0, 1, 0), up to rounding. An axis other than 0, 1 or 2 leaves v
    // unchanged.
    switch (axis) {
    case 0:
        v[1] = y * c - z * s;
        v[2] = y * s + z * c;
        break;
    case 1:
        v[2] = z * c - x * s;
        v[0] = z * s + x * c;
        break;
    case 2:
        v[0] = x * c - y * s;
        v[1] = x * s + y * c;
        break;
    default:
        break;
    }
}

void MyVector::RotateAround(double* v, const double* axis, double angle)
{
    const double rad = angle * kDegToRad;
    const double c = std::cos(rad);
    const double s = std::sin(rad);
    const double t = 1.0 - c;
    const double x = axis[0];
    const double y = axis[1];
    const double z = axis[2];
    // axis must have length 1. A positive angle turns the opposite way to Rotate: 90 degrees about
    // (0, 0, 1) takes (1, 0, 0) to (0, -1, 0).
    const double m[3][3] = {
        {c + t * x * x, t * x * y + s * z, t * x * z - s * y},
        {t * x * y - s * z, c + t * y * y, t * y * z + s * x},
        {t * x * z + s * y, t * y * z - s * x, c + t * z * z},
    };
    // Copied first because the loop overwrites v while later rows still need the old components.
    const double in[3] = {v[0], v[1], v[2]};
    for (int row = 0; row < 3; ++row)
        v[row] = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
}
