// clsTextureBase.cpp -- an owned texture drawn in window pixels.
#include "view/clsTextureBase.h"

#include <GL/glu.h>

// Owns one GL texture and paints it as a flat rectangle measured in pixels. DrawOnScreen2DFit only
// works out a rectangle and hands it to DrawOnScreen2D, which saves the GL state, swaps in a pixel
// projection, draws one quad and restores everything in reverse order. The destructor deletes the
// texture name, so the GL context must still be current then.
TextureBase_cls::~TextureBase_cls() {
    if (mTexture != 0) glDeleteTextures(1, &mTexture);
}

void TextureBase_cls::BindTexture() const { glBindTexture(GL_TEXTURE_2D, mTexture); }

void TextureBase_cls::Push2DMatrix(int w, int h) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    // The matrix stacks do not hold the viewport, so Pop2DMatrix leaves this one set;
    // DrawOnScreen2D gets the old one back through glPopAttrib.
    glViewport(0, 0, w, h);
    glLoadIdentity();
    gluOrtho2D(0.0, w, 0.0, h);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void TextureBase_cls::Pop2DMatrix() {
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void TextureBase_cls::DrawOnScreen2D(int targetW, int targetH, int w, int h, int x, int y,
                                     bool noBlend) const {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    // The views keep lighting on between their passes: a picture is not lit.
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    if (!noBlend) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    BindTexture();
    Push2DMatrix(targetW, targetH);
    // Modulate multiplies the texels by the current colour, which is why white is set above for an
    // unchanged picture.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // GL's default minifying filter needs mipmaps; GL_LINEAR lets a texture with only its base
    // level be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(x, y);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(x + w, y);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(x + w, y + h);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(x, y + h);
    glEnd();
    Pop2DMatrix();
    glPopAttrib();
}

void TextureBase_cls::DrawOnScreen2DFit(int targetW, int targetH, int mode, bool noBlend) const {
    switch (mode) {
    case 0:  // square of the width, centred vertically
        // For an 800 x 600 target the square is 800 wide and starts at y = -100, so 100 rows are
        // cut off at the bottom and at the top.
        DrawOnScreen2D(targetW, targetH, targetW, targetW, 0, (targetH - targetW) / 2, noBlend);
        break;
    case 1:  // square of the height, centred horizontally
        // For 800 x 600 the square is 600 wide and starts at x = 100, leaving 100 columns free on
        // each side.
        DrawOnScreen2D(targetW, targetH, targetH, targetH, (targetW - targetH) / 2, 0, noBlend);
        break;
    default:  // stretched
        DrawOnScreen2D(targetW, targetH, targetW, targetH, 0, 0, noBlend);
        break;
    }
}
