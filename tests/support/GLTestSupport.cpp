// The GL test context, off-screen rendering and pixel read-back.
#include "support/GLTestSupport.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdlib>

#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/image.h>

#include "support/TestSupport.h"
#include "view/clsGLContext.h"
#include "view/clsSphere.h"

namespace GLTest {

namespace {

// Filled in by MakeCurrent in the order frame, canvas, context. A non-null context marks the set
// as complete, so it must be assigned last.
struct TestContext {
    wxFrame* frame = nullptr;
    wxGLCanvas* canvas = nullptr;
    GLContext_cls* context = nullptr;  // a share group of its own
};

// A function-local static: made on the first call and the same object for every caller, which is
// what gives the process a single test context.
TestContext& Context() {
    static TestContext context;
    return context;
}

// The channels are promoted to int before subtracting, so differences may be negative. The limit
// is inclusive: with tolerance 2, 253 matches 255 and 252 does not.
bool Close(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// previous is only remembered, never deleted here; own belongs to this helper from Install to
// Restore.
struct SuiteSphereState {
    Sphere_cls* previous = nullptr;
    Sphere_cls* own = nullptr;
};

SuiteSphereState& SuiteSphereOf() {
    static SuiteSphereState state;
    return state;
}

}  // namespace

// There is one slot for the remembered sphere, so calls do not nest: each Install needs its
// Restore before the next. The test context must be current, because the new sphere is initialised
// here.
void SuiteSphere::Install() {
    SuiteSphereState& state = SuiteSphereOf();
    state.previous = GpCSphere;
    state.own = new Sphere_cls();
    GpCSphere = state.own;
    state.own->InitializeIfNot();
}

void SuiteSphere::Restore() {
    SuiteSphereState& state = SuiteSphereOf();
    // The global is switched back before the delete, so it never points at a destroyed sphere.
    GpCSphere = state.previous;
    delete state.own;
    state.own = nullptr;
}

// The first successful call builds window, canvas and context; later calls only make the context
// current again. Call it again after another context has been current.
bool MakeCurrent() {
    TestContext& c = Context();
    if (c.context == nullptr) {
        wxGLAttributes attributes;
        attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).Stencil(8).EndList();
        if (!wxGLCanvas::IsDisplaySupported(attributes)) return false;
        // Off the screen: never in a picture that a test grabs of its windows.
        const wxSize size(64, 64);
        c.frame = new wxFrame(nullptr, wxID_ANY, "GL test context", wxPoint(-400, -400), size);
        c.canvas = new wxGLCanvas(c.frame, attributes, wxID_ANY, wxDefaultPosition, size);
        c.frame->Show();
        // A canvas must be on screen before a context can be made current on it. No main loop runs
        // in the tests, so events are pumped until the window appears, for at most 30000 ms.
        if (!TestSupport::PumpUntil([&c] { return c.canvas->IsShownOnScreen(); }, 30000))
            return false;
        c.context = new GLContext_cls(c.canvas);
    }
    return c.context->IsOK() && c.canvas->SetCurrent(*c.context);
}

wxGLCanvas* Canvas() { return Context().canvas; }

void InitGLUTOnce() {
    // freeglut ends the program when glutInit is called a second time, so its own state is asked
    // rather than a local flag; this also covers initialisation done elsewhere.
    if (glutGet(GLUT_INIT_STATE) != 0) return;
    int argc = 1;
    char name[] = "dummy";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
}

// Fetching GL_QUERY_RESULT waits for the GL to finish counting, so no glFinish is needed. draw
// must not begin a query of the same kind, as these cannot be nested.
GLuint CountPrimitives(const std::function<void()>& draw) {
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    draw();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint count = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
    glDeleteQueries(1, &query);
    return count;
}

// --- Image ---------------------------------------------------------------

Rgba Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return kClear;
    // Rows lie one after another from the bottom: in an image 64 wide, pixel (2, 3) is element 3 *
    // 64 + 2 = 194.
    return mPixels[static_cast<size_t>(y) * mWidth + x];
}

float Image::DepthAt(int x, int y) const {
    if (mDepths.empty() || x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 1.0f;
    return mDepths[static_cast<size_t>(y) * mWidth + x];
}

::testing::AssertionResult Image::Near(int x, int y, Rgba expected, int tolerance) const {
    // A position outside the image reads as kClear, so expecting kClear there succeeds.
    const Rgba actual = At(x, y);
    if (Close(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual
                                         << ", expected " << expected << " within " << tolerance;
}

// Tests (2 * radius + 1) squared positions, 9 for radius 1. Positions beyond the edge take part as
// kClear.
bool Image::AnyNear(int x, int y, int radius, Rgba expected, int tolerance) const {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (Close(At(x + dx, y + dy), expected, tolerance)) return true;
    return false;
}

int Image::Count(const std::function<bool(Rgba)>& test) const {
    return static_cast<int>(std::count_if(mPixels.begin(), mPixels.end(), test));
}

int Image::CountNear(Rgba expected, int tolerance) const {
    return Count([&](Rgba c) { return Close(c, expected, tolerance); });
}

int Image::CountDrawn() const {
    // An exact comparison including alpha: opaque black (0, 0, 0, 255) counts as drawn.
    return Count([](Rgba c) { return !(c == kClear); });
}

bool Image::SavePng(const wxString& path) const {
    wxImage image(mWidth, mHeight);
    image.InitAlpha();
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            const Rgba c = At(x, y);
            // wxImage counts rows from the top, so the picture is flipped: with height 64, row 0
            // goes to row 63.
            image.SetRGB(x, mHeight - 1 - y, c.r, c.g, c.b);
            image.SetAlpha(x, mHeight - 1 - y, c.a);
        }
    }
    return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

Image ReadFramebuffer(int w, int h, bool withDepth) {
    Image image(w, h);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Rows must be packed without gaps to fit the vectors. With an alignment of 8, a row of 3 RGBA
    // pixels would take 16 bytes instead of 12 and the read would run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFinish();
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.mPixels.data());
    if (withDepth) {
        image.mDepths.resize(static_cast<size_t>(w) * h);
        glReadPixels(0, 0, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, image.mDepths.data());
    }
    glPopClientAttrib();
    return image;
}

// The size and pixel queries work on the bound texture, so this one is bound for the read and the
// caller's binding is put back afterwards. A texture with no level 0 gives an empty image, and
// depths are never filled.
Image ReadTexture(GLuint texture) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint w = 0;
    GLint h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    Image image(w, h);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (w > 0 && h > 0)
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.mPixels.data());
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return image;
}

// --- Offscreen -------------------------------------------------------------

Offscreen::Offscreen(int w, int h, int depth, bool alpha) : mBuffer(w, h) {
    mBuffer.SetDepth(depth);
    mBuffer.MakeFBO(alpha);
}

// Only stores the values, in glOrtho's argument order; they take effect at the next Render, and
// ToPixel uses the first four. left and right must differ, as must bottom and top, because ToPixel
// divides by the differences.
void Offscreen::SetOrtho(double left, double right, double bottom, double top, double nearClip,
                         double farClip) {
    const double values[6] = {left, right, bottom, top, nearClip, farClip};
    std::copy(values, values + 6, mOrtho);
}

std::pair<int, int> Offscreen::ToPixel(double x, double y) const {
    const double u = (x - mOrtho[0]) / (mOrtho[1] - mOrtho[0]);
    const double v = (y - mOrtho[2]) / (mOrtho[3] - mOrtho[2]);
    // With -2 to 2 over 64 pixels, x = 0 gives 0.5 * 64 = 32. The right edge x = 2 gives 64 and is
    // clamped to 63; points outside the rectangle also land on the nearest edge pixel.
    const int column = std::clamp(static_cast<int>(u * mBuffer.mWidth), 0, mBuffer.mWidth - 1);
    const int row = std::clamp(static_cast<int>(v * mBuffer.mHeight), 0, mBuffer.mHeight - 1);
    return {column, row};
}

Image Offscreen::Render(const std::function<void()>& draw) {
    mBuffer.Begin(true, false);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(mOrtho[0], mOrtho[1], mOrtho[2], mOrtho[3], mOrtho[4], mOrtho[5]);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    draw();
    // Read before End, while this buffer is still the one bound.
    Image image = ReadFramebuffer(mBuffer.mWidth, mBuffer.mHeight);
    // The mode is set again before each pop, so draw may leave any matrix mode behind, but its own
    // pushes and pops must balance. GL_MODELVIEW is the mode left at the end.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    FBO_cls::End();
    return image;
}

}  // namespace GLTest
