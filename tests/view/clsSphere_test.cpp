// The sphere's tables and texture coordinates, and the cylinder's rotation,
// without a GL context.
#include <gtest/gtest.h>

#include <cmath>

#include "view/clsCylinder.h"
#include "view/clsSphere.h"

namespace {

double Length(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// A unit vector at azimuth az (degrees from +x towards +y), elevation el.
void Unit(double az, double el, double* v) {
    const double a = az * M_PI / 180;
    const double e = el * M_PI / 180;
    v[0] = std::cos(e) * std::cos(a);
    v[1] = std::cos(e) * std::sin(a);
    v[2] = std::sin(e);
}

}  // namespace

TEST(Sphere, IcosahedronTables) {
    const Sphere_cls sphere;
    EXPECT_FALSE(sphere.mbInitialized);
    for (int list : sphere.mADList) EXPECT_EQ(list, -1);
    for (const auto& v : sphere.mAVertex) EXPECT_NEAR(Length(v), 1.0, 1e-6);
    int poleUses = 0;
    for (const auto& face : sphere.mAFace) {
        const double* a = sphere.mAVertex[face[0]];
        const double* b = sphere.mAVertex[face[1]];
        const double* c = sphere.mAVertex[face[2]];
        // Counter-clockwise seen from outside: (b - a) x (c - a) points out.
        const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                             u[0] * w[1] - u[1] * w[0]};
        EXPECT_GT(n[0] * (a[0] + b[0] + c[0]) + n[1] * (a[1] + b[1] + c[1]) +
                      n[2] * (a[2] + b[2] + c[2]),
                  0.0);
        // All edges of a regular icosahedron are equally long.
        EXPECT_NEAR(Length(u), 1.0514622, 1e-6);
        // A pole is always the third vertex.
        EXPECT_NE(face[0], 0);
        EXPECT_NE(face[0], 11);
        EXPECT_NE(face[1], 0);
        EXPECT_NE(face[1], 11);
        if (face[2] == 0 || face[2] == 11) ++poleUses;
    }
    EXPECT_EQ(poleUses, 10);
}

TEST(Sphere, TextureCoordinatesOfPoints) {
    struct Case {
        double az, el;
        double u, v;
    };
    // u = (atan2(y, -x) + pi) / 2 pi runs from 0 just past +x (azimuth 0)
    // backwards round to 1; v from 0 at the south pole to 1 at the north.
    const Case cases[] = {{180, 0, 0.5, 0.5},       {90, 0, 0.75, 0.5}, {-90, 0, 0.25, 0.5},
                          {45, 45, 0.875, 0.75},    {-10, 0, 10.0 / 360, 0.5},
                          {-135, -45, 0.375, 0.25}};
    for (const Case& c : cases) {
        double v[3];
        Unit(c.az, c.el, v);
        double uv[2];
        Sphere_cls::ChangeCoordinate3Dto2D(v, uv);
        EXPECT_NEAR(uv[0], c.u, 1e-9) << c.az << " " << c.el;
        EXPECT_NEAR(uv[1], c.v, 1e-9) << c.az << " " << c.el;
    }
}

TEST(Sphere, TrianglesKeepTheirTextureCoordinatesTogether) {
    struct Case {
        const char* name;
        double a[2], b[2], c[2];  // azimuth, elevation
        double uv[3][2];
    };
    // Azimuth 0 (+x) is the u seam.
    const Case cases[] = {
        {"across the seam", {10, 10}, {-10, 10}, {0, 30},
         {{0.9722222, 0.5555556}, {1.0277778, 0.5555556}, {1.0, 0.6666667}}},
        {"across the seam the other way", {-10, 10}, {10, 10}, {0, -20},
         {{0.0277778, 0.5555556}, {-0.0277778, 0.5555556}, {0.0, 0.3888889}}},
        {"at the north pole", {10, 60}, {-10, 60}, {0, 90},
         {{0.9722222, 0.8333333}, {1.0277778, 0.8333333}, {1.0, 1.0}}},
        {"at the south pole", {40, -60}, {80, -60}, {0, -90},
         {{0.8888889, 0.1666667}, {0.7777778, 0.1666667}, {0.8333333, 0.0}}},
        {"away from the seam", {180, 0}, {160, 0}, {170, 20},
         {{0.5, 0.5}, {0.5555556, 0.5}, {0.5277778, 0.6111111}}},
    };
    for (const Case& c : cases) {
        double a[3], b[3], p[3];
        Unit(c.a[0], c.a[1], a);
        Unit(c.b[0], c.b[1], b);
        Unit(c.c[0], c.c[1], p);
        double uv[3][2];
        Sphere_cls::GetTriangleTexCoords(a, b, p, uv);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(uv[i][0], c.uv[i][0], 1e-6) << c.name << " vertex " << i;
            EXPECT_NEAR(uv[i][1], c.uv[i][1], 1e-6) << c.name << " vertex " << i;
        }
    }
}

TEST(Cylinder, RotationOfTheAxis) {
    struct Case {
        double a1, a2;
        double axis[3];
    };
    const Case cases[] = {{0, 0, {1, 0, 0}},
                          {M_PI / 2, 0, {0, -1, 0}},
                          {0, M_PI / 2, {0, 0, -1}},
                          {M_PI, 0, {-1, 0, 0}},
                          {M_PI / 4, M_PI / 3, {0.5 * std::sqrt(0.5), -0.5 * std::sqrt(0.5),
                                                -std::sqrt(0.75)}}};
    for (const Case& c : cases) {
        double v[3] = {1, 0, 0};
        Cylinder_cls::Rotate(c.a1, c.a2, v);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], c.axis[i], 1e-12) << c.a1 << " " << c.a2;
    }
    // A rotation: lengths and right angles are kept.
    double y[3] = {0, 1, 0};
    double z[3] = {0, 0, 1};
    Cylinder_cls::Rotate(0.7, -1.2, y);
    Cylinder_cls::Rotate(0.7, -1.2, z);
    EXPECT_NEAR(Length(y), 1, 1e-12);
    EXPECT_NEAR(y[0] * z[0] + y[1] * z[1] + y[2] * z[2], 0, 1e-12);
}
