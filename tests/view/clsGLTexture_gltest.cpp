// Textures and 2-D drawing: uploads from images, bytes and drawings, the
// fitted rectangles, and bitmap text placed from the top or bottom edge.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "support/GLTestSupport.h"
#include "view/clsGLString2D.h"
#include "view/clsGLTexture.h"

using GLTest::Rgba;

namespace {

class Textures : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GLTest::MakeCurrent()); }
    void TearDown() override {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
};

// An image whose pixel (x, y) (top row first) has a colour of its own.
wxImage PatternImage(int w, int h, bool alpha) {
    wxImage image(w, h);
    if (alpha) image.InitAlpha();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.SetRGB(x, y, 40 * x + 10, 50 * y + 5, 200);
            if (alpha) image.SetAlpha(x, y, static_cast<unsigned char>(30 + 60 * y));
        }
    }
    return image;
}

// Texture rows come bottom-up in the read-back only when the image was
// uploaded top row first: GL keeps the image's first row as row 0.
::testing::AssertionResult MatchesImage(const GLTest::Image& texture, const wxImage& image) {
    if (texture.Width() != image.GetWidth() || texture.Height() != image.GetHeight())
        return ::testing::AssertionFailure() << "size " << texture.Width() << "x"
                                             << texture.Height();
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const unsigned char a = image.HasAlpha() ? image.GetAlpha(x, y) : 255;
            const Rgba expected{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y), a};
            const auto result = texture.Near(x, y, expected, 0);
            if (!result) return result;
        }
    }
    return ::testing::AssertionSuccess();
}

// A texture of one colour.
void Solid(GLTexture_cls& texture, Rgba colour, int w = 4, int h = 4) {
    std::vector<Rgba> data(static_cast<size_t>(w) * h, colour);
    texture.CopyFromDataRGBA(&data[0].r, w, h);
}

// The bounding box (x0, y0, x1, y1) of the drawn pixels.
std::vector<int> DrawnBox(const GLTest::Image& image) {
    std::vector<int> box = {image.Width(), image.Height(), -1, -1};
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (image.At(x, y) == GLTest::kClear) continue;
            box[0] = std::min(box[0], x);
            box[1] = std::min(box[1], y);
            box[2] = std::max(box[2], x);
            box[3] = std::max(box[3], y);
        }
    }
    return box;
}

}  // namespace

TEST_F(Textures, ImagesUploadWhateverTheirRowAlignment) {
    struct Case {
        int width;
        bool alpha;
    };
    // 3 wide needs the packed path, 4 wide uses the image's own rows.
    for (const Case& c : {Case{3, false}, Case{4, false}, Case{5, false}, Case{3, true}}) {
        const wxImage image = PatternImage(c.width, 3, c.alpha);
        GLTexture_cls texture;
        texture.CopyFromImage(image);
        ASSERT_NE(texture.mTexture, 0u);
        EXPECT_TRUE(MatchesImage(GLTest::ReadTexture(texture.mTexture), image))
            << c.width << (c.alpha ? " with alpha" : "");
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0);
    }
}

TEST_F(Textures, LoadImageReadsFilesAndFlipsOnRequest) {
    const wxImage image = PatternImage(4, 3, true);
    const wxString path = wxFileName::CreateTempFileName("kestrune_tex") + ".png";
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));

    GLTexture_cls texture;
    EXPECT_FALSE(texture.LoadImage("NONE", false));
    EXPECT_FALSE(texture.LoadImage(path + ".missing", false));
    EXPECT_EQ(texture.mTexture, 0u);

    ASSERT_TRUE(texture.LoadImage(path, false));
    EXPECT_TRUE(MatchesImage(GLTest::ReadTexture(texture.mTexture), image));
    const GLuint name = texture.mTexture;
    ASSERT_TRUE(texture.LoadImage(path, true));
    EXPECT_EQ(texture.mTexture, name);
    EXPECT_TRUE(MatchesImage(GLTest::ReadTexture(texture.mTexture), image.Mirror(false)));

    // A failed load keeps what the texture held.
    EXPECT_FALSE(texture.LoadImage(path + ".missing", false));
    EXPECT_TRUE(MatchesImage(GLTest::ReadTexture(texture.mTexture), image.Mirror(false)));
    wxRemoveFile(path);
    wxRemoveFile(path.BeforeLast('.'));

    texture.ClearImage();
    EXPECT_EQ(texture.mTexture, 0u);
    texture.SetEmptyImage();
    const GLTest::Image empty = GLTest::ReadTexture(texture.mTexture);
    EXPECT_EQ(empty.Width(), 1);
    EXPECT_TRUE(empty.Near(0, 0, GLTest::kClear, 0));
}

TEST_F(Textures, DrawingsBecomeLuminanceAlphaTextures) {
    for (const bool alphaFromRed : {true, false}) {
        GLTexture_cls texture;
        wxMemoryDC* dc = texture.BeginDC(20, 10);
        ASSERT_NE(dc, nullptr);
        dc->SetBackground(*wxBLACK_BRUSH);
        dc->Clear();
        dc->SetPen(*wxWHITE_PEN);
        dc->SetBrush(*wxWHITE_BRUSH);
        dc->DrawRectangle(0, 0, 10, 10);  // the left half, all rows
        texture.EndDC(alphaFromRed);
        EXPECT_EQ(texture.mpCMemoryDC, nullptr);
        EXPECT_EQ(texture.mpCBitmap, nullptr);

        // Read back as RGBA, luminance comes in the red channel alone.
        const GLTest::Image image = GLTest::ReadTexture(texture.mTexture);
        ASSERT_EQ(image.Width(), 20);
        GLint format = 0;
        texture.BindTexture();
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(format, GL_LUMINANCE_ALPHA);
        const Rgba inside{255, 0, 0, 255};
        const Rgba outside = alphaFromRed ? Rgba{255, 0, 0, 0} : Rgba{0, 0, 0, 255};
        EXPECT_TRUE(image.Near(3, 5, inside, 0)) << alphaFromRed;
        EXPECT_TRUE(image.Near(15, 5, outside, 0)) << alphaFromRed;
    }
    GLTexture_cls unopened;
    unopened.EndDC(true);  // without BeginDC: nothing happens
    EXPECT_EQ(unopened.mTexture, 0u);
}

TEST_F(Textures, FittedRectanglesFollowTheirMode) {
    // The 800 x 600 cases at a tenth of the size.
    struct Case {
        int mode;
        std::vector<int> box;  // drawn pixels x0, y0, x1, y1
    };
    const Case cases[] = {
        {1, {10, 0, 69, 59}},   // square of the height at x 10
        {0, {0, 0, 79, 59}},    // square of the width at y -10: clipped
        {2, {0, 0, 79, 59}},    // stretched over the target
    };
    GLTexture_cls texture;
    Solid(texture, Rgba{255, 0, 0, 255});
    GLTest::Offscreen target(80, 60);
    for (const Case& c : cases) {
        const GLTest::Image image =
            target.Render([&] { texture.DrawOnScreen2DFit(80, 60, c.mode, false); });
        EXPECT_EQ(DrawnBox(image), c.box) << c.mode;
        EXPECT_TRUE(image.Near(40, 30, Rgba{255, 0, 0, 255}, 0)) << c.mode;
    }

    // Mode 0 on a tall target: 60 x 60 at y (80 - 60) / 2.
    GLTest::Offscreen tall(60, 80);
    const GLTest::Image image = tall.Render([&] { texture.DrawOnScreen2DFit(60, 80, 0, false); });
    EXPECT_EQ(DrawnBox(image), (std::vector<int>{0, 10, 59, 69}));
}

TEST_F(Textures, PlainAndBlendedRectangles) {
    GLTexture_cls texture;
    Solid(texture, Rgba{255, 255, 255, 128});
    GLTest::Offscreen target(40, 40);
    // Blended: white at half alpha over transparent black.
    const GLTest::Image blended =
        target.Render([&] { texture.DrawOnScreen2D(40, 40, 10, 20, 5, 15, false); });
    EXPECT_EQ(DrawnBox(blended), (std::vector<int>{5, 15, 14, 34}));
    EXPECT_TRUE(blended.Near(8, 20, Rgba{128, 128, 128, 64}, 2));

    // noBlend: the caller's colour modulates and no blending happens.
    const GLTest::Image plain = target.Render([&] {
        glColor4f(0, 1, 0, 1);
        texture.DrawOnScreen2D(40, 40, 10, 10, 0, 0, true);
        // The state after the draw is the caller's again.
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], 40);
    });
    EXPECT_TRUE(plain.Near(5, 5, Rgba{0, 255, 0, 128}, 1));
}

TEST_F(Textures, BitmapTextLinesFromTheTopOrTheBottom) {
    GLTest::InitGLUTOnce();
    GLStrings2D_cls strings;
    strings.SetWindowGeometry(120, 100);
    GLTest::Offscreen target(120, 100);
    // The lowest drawn row of the glyphs in a column range: the baseline of
    // "H" (no descender).
    auto baseline = [](const GLTest::Image& image, int x0, int x1) {
        for (int y = 0; y < image.Height(); ++y)
            for (int x = x0; x <= x1; ++x)
                if (!(image.At(x, y) == GLTest::kClear)) return y;
        return -1;
    };
    struct Case {
        int fromTop;
        int y;
        int firstBaseline;
        int secondBaseline;
    };
    // From the top: 100 - 10 - 12 = 78, the next line 24 lower; from the
    // bottom the next line is 24 higher.
    const Case cases[] = {{1, 10, 78, 54}, {0, 10, 10, 34}};
    for (const Case& c : cases) {
        const GLTest::Image one = target.Render([&] {
            glColor3f(1, 1, 1);
            strings.Draw(GLUT_BITMAP_HELVETICA_12, "H", 20, c.y, c.fromTop);
        });
        EXPECT_EQ(baseline(one, 0, 119), c.firstBaseline) << c.fromTop;
        const GLTest::Image two = target.Render([&] {
            glColor3f(1, 1, 1);
            strings.Draw(GLUT_BITMAP_HELVETICA_12, "H\nH", 20, c.y, c.fromTop);
        });
        const std::vector<int> box = DrawnBox(two);
        EXPECT_EQ(box[1], std::min(c.firstBaseline, c.secondBaseline)) << c.fromTop;
        EXPECT_GE(box[0], 20) << c.fromTop;
        EXPECT_LE(box[2], 32) << c.fromTop;  // both lines start at x 20
        const int count = two.CountDrawn();
        EXPECT_EQ(count, 2 * one.CountDrawn()) << c.fromTop;
    }
}
