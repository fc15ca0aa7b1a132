// The warp mesh bends a test image as its file says: where each quad puts
// its piece of the texture on a 4:3 target.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "support/GLTestSupport.h"
#include "view/clsDistortion.h"
#include "view/clsFBO.h"

using GLTest::Rgba;

namespace {

constexpr Rgba kBottomLeft{255, 0, 0, 255};
constexpr Rgba kBottomRight{0, 0, 255, 255};
constexpr Rgba kTopLeft{0, 255, 0, 255};
constexpr Rgba kTopRight{255, 255, 255, 255};

// Corners of a 4:3 mesh (x from -1 to 1, z from -0.75 to 0.75; the
// smallest z is drawn at the top), then the given texture coordinates and
// faces.
wxString Mesh(const char* textures, const char* faces) {
    return wxString("#\n#\n#\n") +
           "v -1 0 -0.75\nv 0 0 -0.75\nv 1 0 -0.75\nv -1 0 0.75\nv 0 0 0.75\nv 1 0 0.75\n" +
           textures + "s off\n-\n" + faces;
}

class WarpDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GLTest::MakeCurrent());
        // The test image: one colour per quarter.
        mImage.SetDepth(8);
        mImage.MakeFBO(true);
        mImage.Begin(true, false);
        glEnable(GL_SCISSOR_TEST);
        const Rgba colours[4] = {kBottomLeft, kBottomRight, kTopLeft, kTopRight};
        for (int q = 0; q < 4; ++q) {
            glScissor(16 * (q % 2), 16 * (q / 2), 16, 16);
            glClearColor(colours[q].r / 255.0f, colours[q].g / 255.0f, colours[q].b / 255.0f, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        FBO_cls::End();
    }
    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

    GLTest::Image Draw(Distortion_cls& mesh, int vMode = 1) {
        GLTest::Offscreen target(80, 60);
        return target.Render([&] {
            glEnable(GL_TEXTURE_2D);
            mImage.BindTexture();
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glColor4f(1, 1, 1, 1);
            mesh.SetGLSetting(80, 60);
            mesh.GLDrawDistortedTexture(80.0 / 60.0, 1.0, false, vMode);
            glBindTexture(GL_TEXTURE_2D, 0);
        });
    }

    FBO_cls mImage{32, 32};
};

TEST_F(WarpDrawing, AnUprightMeshFillsTheTargetWithTheImage) {
    Distortion_cls mesh;
    ASSERT_TRUE(mesh.ReadWavefrontText(
        Mesh("vt 0 1\nvt 1 1\nvt 1 0\nvt 0 0\n", "f 1/1/1 3/2/1 6/3/1 4/4/1\n"), "upright"));
    const GLTest::Image image = Draw(mesh);
    // Every corner pixel is covered, each with its own quarter.
    EXPECT_TRUE(image.Near(0, 0, kBottomLeft));
    EXPECT_TRUE(image.Near(79, 0, kBottomRight));
    EXPECT_TRUE(image.Near(0, 59, kTopLeft));
    EXPECT_TRUE(image.Near(79, 59, kTopRight));
    EXPECT_EQ(image.CountNear(GLTest::kClear), 0);
    // v turned upside down.
    const GLTest::Image flipped = Draw(mesh, -1);
    EXPECT_TRUE(flipped.Near(0, 0, kTopLeft));
    EXPECT_TRUE(flipped.Near(79, 59, kBottomRight));
}

TEST_F(WarpDrawing, EachQuadTakesThePieceItsTextureCoordinatesName) {
    // The left quad shows the image's right half and the right quad its
    // left half, and the right quad upside down.
    Distortion_cls mesh;
    ASSERT_TRUE(mesh.ReadWavefrontText(
        Mesh("vt 0.5 1\nvt 1 1\nvt 1 0\nvt 0.5 0\nvt 0 0\nvt 0.5 0\nvt 0.5 1\nvt 0 1\n",
             "f 1/1/1 2/2/1 5/3/1 4/4/1\nf 2/5/1 3/6/1 6/7/1 5/8/1\n"),
        "swapped"));
    const GLTest::Image image = Draw(mesh);
    EXPECT_TRUE(image.Near(10, 50, kTopRight));
    EXPECT_TRUE(image.Near(10, 10, kBottomRight));
    EXPECT_TRUE(image.Near(70, 50, kBottomLeft));
    EXPECT_TRUE(image.Near(70, 10, kTopLeft));
}

TEST_F(WarpDrawing, AMeshThatCannotBeUsedDrawsNothing) {
    Distortion_cls missing;
    missing.ReadWavefrontObject("no/such/mesh.obj");
    Distortion_cls flat;
    flat.ReadWavefrontText("#\n#\n#\nv 0 0 -1\nv 0 0 1\nvt 0 0\ns\n-\nf 1/1 2/1 2/1 1/1\n", "flat");
    for (Distortion_cls* mesh : {&missing, &flat})
        EXPECT_EQ(Draw(*mesh).CountDrawn(), 0);
}

}  // namespace
