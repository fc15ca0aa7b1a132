// 3-vector helpers on double and float arrays.
#include <gtest/gtest.h>

#include <cmath>

#include "app/MyVector.h"

// Pins the arithmetic of the three-component helpers against hand-worked values, for both double
// and float arrays. Normalize, Orthogonalize and the two rotations overwrite their vector, so the
// tests take copies or measurements before calling them. The tests share no state and can run in
// any order, but later ones use GetNorm, GetScalarProduct and Normalize as tools, so a fault in
// those shows up there too.
TEST(MyVector, ProductsAndLengths) {
    const double a[3] = {1, 2, 3};
    const double b[3] = {-4, 5, 0.5};
    EXPECT_DOUBLE_EQ(MyVector::GetScalarProduct(a, b), -4 + 10 + 1.5);
    double out[3];
    MyVector::GetCrossedVector(a, b, out);
    EXPECT_DOUBLE_EQ(out[0], 2 * 0.5 - 3 * 5);
    EXPECT_DOUBLE_EQ(out[1], 3 * -4 - 1 * 0.5);
    EXPECT_DOUBLE_EQ(out[2], 1 * 5 - 2 * -4);
    EXPECT_NEAR(MyVector::GetScalarProduct(out, a), 0, 1e-12);
    EXPECT_DOUBLE_EQ(MyVector::GetNorm(a), std::sqrt(14.0));
    // The relative norm is the length of a - b = (5, -3, 2.5), whose squares sum to 40.25.
    EXPECT_DOUBLE_EQ(MyVector::GetNormRelative(a, b), std::sqrt(25 + 9 + 6.25));

    const float af[3] = {1, 0, 0};
    const float bf[3] = {0, 1, 0};
    float outf[3];
    MyVector::GetCrossedVector(af, bf, outf);
    EXPECT_EQ(outf[0], 0.0f);
    EXPECT_EQ(outf[1], 0.0f);
    EXPECT_EQ(outf[2], 1.0f);
    const float cf[3] = {3, 4, 12};
    EXPECT_FLOAT_EQ(MyVector::GetNorm(cf), 13.0f);
    EXPECT_FLOAT_EQ(MyVector::GetScalarProduct(cf, cf), 169.0f);
}

TEST(MyVector, CrossProductIntoAnArgument) {
    double a[3] = {1, 0, 0};
    const double b[3] = {0, 1, 0};
    // The output is also the first operand, so every component must be computed before one is
    // stored: writing a[0] = 0 early would turn the last one, a[0] * b[1], from 1 into 0.
    MyVector::GetCrossedVector(a, b, a);
    EXPECT_DOUBLE_EQ(a[0], 0);
    EXPECT_DOUBLE_EQ(a[1], 0);
    EXPECT_DOUBLE_EQ(a[2], 1);
}

TEST(MyVector, NormalizeScalesToTheLength) {
    double v[3] = {3, 0, 4};
    MyVector::Normalize(v, 10.0);
    EXPECT_DOUBLE_EQ(v[0], 6);
    EXPECT_DOUBLE_EQ(v[1], 0);
    EXPECT_DOUBLE_EQ(v[2], 8);

    // The float form multiplies by the factor rounded to single precision.
    float f[3] = {1, 2, 2.5f};
    // Computed in float throughout, because the exact comparisons below would notice a different
    // rounding of the factor.
    const float factor = 0.7f / std::sqrt(1.0f + 4.0f + 6.25f);
    MyVector::Normalize(f, 0.7f);
    EXPECT_EQ(f[0], 1.0f * factor);
    EXPECT_EQ(f[1], 2.0f * factor);
    EXPECT_EQ(f[2], 2.5f * factor);
    EXPECT_NEAR(MyVector::GetNorm(f), 0.7f, 1e-6);
}

TEST(MyVector, Orthogonalize) {
    const double a[3] = {0, 0, 1};
    double b[3] = {1, 2, 3};
    // The part of b along the unit vector a is removed: the product is 3, so (1, 2, 3) becomes (1,
    // 2, 0).
    EXPECT_TRUE(MyVector::Orthogonalize(a, b));
    EXPECT_DOUBLE_EQ(b[0], 1);
    EXPECT_DOUBLE_EQ(b[1], 2);
    EXPECT_DOUBLE_EQ(b[2], 0);

    const double s = 1 / std::sqrt(3.0);
    const double unit[3] = {s, s, s};
    double parallel[3] = {-2, -2, -2};
    EXPECT_FALSE(MyVector::Orthogonalize(unit, parallel));
    EXPECT_NEAR(MyVector::GetNorm(parallel), 0, 1e-12);

    // The threshold is 1e-12 on either side of zero.
    double small[3] = {0, -2e-12, 0};
    // Already perpendicular to a, so only size decides; a signed test against 1e-12 would wrongly
    // reject -2e-12.
    EXPECT_TRUE(MyVector::Orthogonalize(a, small));
    double tiny[3] = {1e-13, -1e-13, 0};
    EXPECT_FALSE(MyVector::Orthogonalize(a, tiny));

    const float af[3] = {1, 0, 0};
    float bf[3] = {5, 0, 0};
    EXPECT_FALSE(MyVector::Orthogonalize(af, bf));
    float cf[3] = {5, 1, 0};
    EXPECT_TRUE(MyVector::Orthogonalize(af, cf));
    EXPECT_EQ(cf[0], 0.0f);
    EXPECT_EQ(cf[1], 1.0f);
}

TEST(MyVector, RotateAboutCoordinateAxes) {
    const struct {
        int axis;
        double in[3];
        double out[3];
    } cases[] = {
        {0, {0, 1, 0}, {0, 0, 1}},  // y towards z
        {1, {0, 0, 1}, {1, 0, 0}},  // z towards x
        {2, {1, 0, 0}, {0, 1, 0}},  // x towards y
        {3, {1, 2, 3}, {1, 2, 3}},  // no such axis
        {-1, {1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        double v[3] = {c.in[0], c.in[1], c.in[2]};
        MyVector::Rotate(v, 90, c.axis);
        // The tolerance is loose because a quarter turn with pi as 3.14159 falls about 1.3e-6
        // radians short.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(v[i], c.out[i], 1e-5) << "axis " << c.axis << " component " << i;
    }
}

TEST(MyVector, DegreesUseTheFactorWithPiAs3_14159) {
    double v[3] = {1, 0, 0};
    MyVector::Rotate(v, 180, 2);
    EXPECT_DOUBLE_EQ(v[0], std::cos(3.14159));
    EXPECT_DOUBLE_EQ(v[1], std::sin(3.14159));
    // With full-precision pi this sine would be about 1e-16, so the check fails if the constant is
    // refined.
    EXPECT_GT(v[1], 1e-6);
}

TEST(MyVector, RotateAroundTurnsOppositeToRotate) {
    const double axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (double angle : {30.0, 90.0, -135.0}) {
            double a[3] = {0.3, -1.2, 2.5};
            double b[3] = {0.3, -1.2, 2.5};
            MyVector::RotateAround(a, axes[axis], angle);
            // The tight 1e-12 match also requires both functions to convert degrees with the same
            // factor.
            MyVector::Rotate(b, -angle, axis);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(a[i], b[i], 1e-12) << "axis " << axis << " angle " << angle;
        }
    }
}

TEST(MyVector, RotateAroundAnyUnitAxisKeepsLengthAndAxis) {
    double axis[3] = {1, 2, -2};
    MyVector::Normalize(axis, 1.0);
    double v[3] = {4, -1, 0.5};
    // Measured before the turn, which overwrites v; here it is 4/3 - 2/3 - 1/3 = 1/3.
    const double along = MyVector::GetScalarProduct(axis, v);
    const double length = MyVector::GetNorm(v);
    MyVector::RotateAround(v, axis, 77);
    EXPECT_NEAR(MyVector::GetNorm(v), length, 1e-12);
    EXPECT_NEAR(MyVector::GetScalarProduct(axis, v), along, 1e-12);

    double onAxis[3] = {axis[0] * 3, axis[1] * 3, axis[2] * 3};
    MyVector::RotateAround(onAxis, axis, 50);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(onAxis[i], axis[i] * 3, 1e-12);
}
