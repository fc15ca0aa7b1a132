// The billboard sprite texture: the picture with its alpha plane, or one
// opaque white texel and one message when the picture cannot be read.
#include <gtest/gtest.h>

#include <vector>

#include <GL/gl.h>

#include "app/MsgBox.h"
#include "render/clsGLAttribute.h"
#include "support/GLTestSupport.h"
#include "support/TestSupport.h"

namespace {

class SpriteTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no GL call below runs
    // without a current context.
    void SetUp() override { ASSERT_TRUE(GLTest::MakeCurrent()); }

    // Level 0 of the sprite texture: size and RGBA bytes.
    std::vector<unsigned char> Texels(const GLAttribute_cls& a, int& w, int& h) {
        // The texture stays bound after the return, and callers rely on it for further queries.
        glBindTexture(GL_TEXTURE_2D, a.mTexBillboard);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        std::vector<unsigned char> texels(4 * static_cast<size_t>(w) * static_cast<size_t>(h));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        return texels;
    }
};

TEST_F(SpriteTest, TheDefaultSpriteIsASoftWhiteDisc) {
    GLAttribute_cls a(nullptr, 0, nullptr);
    a.RefreshTex();
    ASSERT_NE(a.mTexBillboard, 0u);
    EXPECT_EQ(a.mpBufferRGBA, nullptr);  // the staging buffer is gone again
    int w = 0, h = 0;
    const std::vector<unsigned char> texels = Texels(a, w, h);
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 64);
    // Byte offset of row 32, column 32 at four bytes a texel: 4 x 2080 = 8320 is its red, 8323 its
    // alpha.
    const size_t centre = 4 * (32 * 64 + 32);
    EXPECT_EQ(texels[centre], 255);
    EXPECT_GT(texels[centre + 3], 240);
    EXPECT_EQ(texels[3], 0);  // a corner is transparent

    GLint filter = 0, wrap = 0;
    // Reads the sprite's parameters through the binding that Texels left behind.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(filter, GL_NEAREST);
    EXPECT_EQ(wrap, GL_REPEAT);
}

TEST_F(SpriteTest, AnUnreadablePictureGivesOneOpaqueTexelAndOneMessage) {
    std::vector<wxString> boxes;
    // Takes each message's text and answers OK. The list is declared first so that it outlives the
    // answerer that writes to it.
    ScopedMsgBoxAnswerer_cls answer([&](const MsgBoxRequest_cls& r) {
        boxes.push_back(r.mStrMessage);
        return wxID_OK;
    });
    GLAttribute_cls a(nullptr, 0, nullptr);
    a.mCTexFileBillboard.mStrItem = "Texture/NoSuchSprite.png";
    a.RefreshTex();
    // The second refresh fails on the same picture and must not bring a second message.
    a.RefreshTex();
    int w = 0, h = 0;
    // Four bytes mean a single texel, since the vector holds 4 x w x h; the call also fills w for
    // the next check.
    EXPECT_EQ(Texels(a, w, h), (std::vector<unsigned char>{255, 255, 255, 255}));
    EXPECT_EQ(w, 1);
    TestSupport::PumpUntil([&] { return !boxes.empty(); }, 20000);
    // Pumps on after the first message, so that a second one would have arrived before the count
    // is checked.
    TestSupport::PumpEvents(30);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Texture/NoSuchSprite.png"), wxString::npos);
}

}  // namespace
