// The GL test harness itself: a real wxGLCanvas context draws and its pixels
// can be read back.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <GL/gl.h>

#include <array>

#include "support/TestSupport.h"

namespace {

// Shows a frame holding a double-buffered wxGLCanvas, makes a context current on it, clears to
// blue, draws one red triangle and reads two pixels back through PixelAt. The order of calls
// matters: the canvas must be on screen before the context is made current, and PixelAt reads from
// whichever context is current. The back buffer is read before SwapBuffers, since its content is
// undefined after a swap.
std::array<unsigned char, 4> PixelAt(int x, int y) {
    std::array<unsigned char, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

}  // namespace

TEST(GlHarness, CanvasDrawsAndReadsBack) {
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    ASSERT_TRUE(wxGLCanvas::IsDisplaySupported(attributes));

    auto* frame = new wxFrame(nullptr, wxID_ANY, "gl", wxDefaultPosition, wxSize(200, 160));
    auto* canvas = new wxGLCanvas(frame, attributes, wxID_ANY, wxDefaultPosition, wxSize(200, 160));
    frame->Show();
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return canvas->IsShownOnScreen(); }));

    wxGLContext context(canvas);
    ASSERT_TRUE(context.IsOK());
    ASSERT_TRUE(canvas->SetCurrent(context));

    const wxSize size = canvas->GetClientSize();
    ASSERT_GT(size.x, 10);
    ASSERT_GT(size.y, 10);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_TRIANGLES);
    // With both matrices at identity these are clip coordinates. In a 200 by 160 viewport the
    // corners land at (50, 40), (150, 40) and (100, 120), so the centre pixel (100, 80) is red and
    // (2, 2) keeps the clear colour.
    glVertex2f(-0.5f, -0.5f);
    glVertex2f(0.5f, -0.5f);
    glVertex2f(0.0f, 0.5f);
    glEnd();
    glFinish();
    glReadBuffer(GL_BACK);

    const auto centre = PixelAt(size.x / 2, size.y / 2);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[2], 0);
    const auto corner = PixelAt(2, 2);
    EXPECT_EQ(corner[0], 0);
    EXPECT_EQ(corner[2], 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    canvas->SwapBuffers();
    frame->Destroy();
    TestSupport::PumpEvents(20);
}
