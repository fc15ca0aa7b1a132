// clsTextureBase.h -- one OpenGL texture, drawn as a rectangle in pixels.
//
// Owns one texture name (0 = none) from its first upload until the
// destructor; the off-screen buffers derive from it to draw their colour
// attachment the same way as the loaded and drawn textures.
//
// Not copyable (the name is owned). GUI thread only, with a GL context
// current for every call that touches the texture.
#pragma once

#include <GL/gl.h>

class TextureBase_cls {
public:
    TextureBase_cls() = default;
    ~TextureBase_cls();
    TextureBase_cls(const TextureBase_cls&) = delete;
    TextureBase_cls& operator=(const TextureBase_cls&) = delete;

    // Binds the texture to GL_TEXTURE_2D.
    void BindTexture() const;

    // Pushes the projection matrix, sets the viewport (0, 0, w, h), loads a
    // 2-D projection 0..w x 0..h, pushes the model-view matrix and loads
    // identity. Pop2DMatrix undoes both and leaves the model-view matrix
    // mode selected.
    static void Push2DMatrix(int w, int h);
    static void Pop2DMatrix();

    // Draws the texture as a w x h rectangle with its lower-left corner at
    // (x, y) of a targetW x targetH target (y counted from the bottom).
    // Unless noBlend, in white with alpha blending; with noBlend the
    // caller's colour and blending apply. GL state is restored afterwards.
    void DrawOnScreen2D(int targetW, int targetH, int w, int h, int x, int y,
                        bool noBlend) const;
    // The same, fitted to the target: mode 0 a square of the target's width
    // centred vertically, mode 1 a square of its height centred
    // horizontally, any other mode stretched over the whole target.
    void DrawOnScreen2DFit(int targetW, int targetH, int mode, bool noBlend) const;

    GLuint mTexture = 0;
};
