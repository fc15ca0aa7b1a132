// Rendering tests: one GL context for the whole test process, off-screen
// drawing into an FBO_cls, and the pixels read back for comparison.
//
//   class MyDrawing : public ::testing::Test {
//   protected:
//       void SetUp() override { ASSERT_TRUE(GLTest::MakeCurrent()); }
//   };
//   TEST_F(MyDrawing, RedSquareInTheMiddle) {
//       GLTest::Offscreen target(64, 64);           // 8-bit RGBA buffer
//       target.SetOrtho(-2, 2, -2, 2);             // world x, y -> the buffer
//       const GLTest::Image image = target.Render([] {
//           glColor3f(1, 0, 0);
//           glRectd(-1, -1, 1, 1);
//       });
//       EXPECT_TRUE(image.Near(32, 32, {255, 0, 0, 255}));
//       EXPECT_TRUE(image.Near(target.ToPixel(1.5, 1.5), GLTest::kClear));
//       EXPECT_EQ(image.CountNear({255, 0, 0, 255}), 32 * 32);
//   }
//
// Pixels count from the bottom-left corner, as in GL. Rendering on this
// machine is deterministic, so a tolerance of a few steps per channel is
// enough for colours that come out of blending or filtering.
//
// The context: MakeCurrent creates it on first use (a small window shown off
// the screen, double-buffered RGBA with 24-bit depth and 8-bit stencil) and
// keeps it until the process ends. It is a share group of its own: display
// lists and textures made in it are not seen by the views' contexts, and the
// shape lists are built again in whichever group draws them.
//
// GUI thread only, in a GL test program (*_gltest.cpp).
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "view/clsFBO.h"

class wxGLCanvas;

namespace GLTest {

// Makes the process's test context current (creating it on first use;
// waits at most 30 s for its window). False when there is no usable GL.
bool MakeCurrent();

// The canvas of the test context (null before MakeCurrent made it): other
// contexts may be made current on it too, GLTest::MakeCurrent goes back.
wxGLCanvas* Canvas();

// Initialises GLUT once per process (bitmap text needs it); harmless when
// the program's own code already did.
void InitGLUTOnce();

// Primitives (lines, triangles, ...) that the drawing generates.
GLuint CountPrimitives(const std::function<void()>& draw);

// For the tests of one suite, a sphere of the test context in GpCSphere
// (the views' spheres keep their lists in their own contexts): Install in
// SetUpTestSuite, after MakeCurrent; Restore in TearDownTestSuite puts the
// previous sphere back.
class SuiteSphere {
public:
    static void Install();
    static void Restore();
};

struct Rgba {
    unsigned char r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
               << ")";
}
// What a cleared buffer holds: transparent black.
constexpr Rgba kClear{0, 0, 0, 0};

// Colour (and, when read from a frame buffer, depth) of a w x h area.
class Image {
public:
    Image() = default;
    Image(int w, int h) : mWidth(w), mHeight(h), mPixels(static_cast<size_t>(w) * h) {}

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // (x, y) from the bottom left; outside the image transparent black.
    Rgba At(int x, int y) const;
    // Depth 0 (near) to 1 (far); 1 outside or when no depth was read.
    float DepthAt(int x, int y) const;

    // Every channel within tolerance of expected.
    ::testing::AssertionResult Near(int x, int y, Rgba expected, int tolerance = 2) const;
    ::testing::AssertionResult Near(std::pair<int, int> xy, Rgba expected,
                                    int tolerance = 2) const {
        return Near(xy.first, xy.second, expected, tolerance);
    }
    // Some pixel within radius (a square) of (x, y) is near expected: for
    // one-pixel lines whose exact rasterisation is not the question.
    bool AnyNear(int x, int y, int radius, Rgba expected, int tolerance = 2) const;
    // Pixels near the colour, and pixels that pass a test.
    int CountNear(Rgba expected, int tolerance = 2) const;
    int Count(const std::function<bool(Rgba)>& test) const;
    // Pixels that differ from transparent black.
    int CountDrawn() const;
    // Writes a PNG (top row first) for people to look at; false on failure.
    bool SavePng(const wxString& path) const;

    std::vector<Rgba> mPixels;    // row by row from the bottom
    std::vector<float> mDepths;   // empty unless read

private:
    int mWidth = 0;
    int mHeight = 0;
};

// Reads colour (and depth when asked) of the area (0, 0, w, h) of the frame
// buffer bound now.
Image ReadFramebuffer(int w, int h, bool withDepth = true);
// Reads level 0 of a texture (an FBO_cls's colour after its End, a loaded
// image) as RGBA bytes.
Image ReadTexture(GLuint texture);

// An off-screen buffer to draw into, read back after each Render.
class Offscreen {
public:
    // depth 8 or 16 bits per channel, with or without alpha.
    Offscreen(int w, int h, int depth = 8, bool alpha = true);

    // The projection Render loads: glOrtho over the rectangle, depths from
    // nearClip to farClip (default -1 .. 1 in x and y, -10 .. 10 in depth).
    void SetOrtho(double left, double right, double bottom, double top, double nearClip = -10,
                  double farClip = 10);
    // The pixel (column, row) of a world point under that projection.
    std::pair<int, int> ToPixel(double x, double y) const;

    // Begins the buffer (cleared), loads the projection and an identity
    // model-view matrix, runs draw, ends the buffer and returns its colour
    // and depth. The caller's matrices and GL attributes are kept.
    Image Render(const std::function<void()>& draw);

    FBO_cls mBuffer;

private:
    double mOrtho[6] = {-1, 1, -1, 1, -10, 10};
};

}  // namespace GLTest
