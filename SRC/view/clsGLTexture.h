// clsGLTexture.h -- a texture filled from an image file, a toolkit image,
// raw RGBA bytes or a bitmap drawn with the toolkit's drawing context.
//
// Drawing: BeginDC gives a memory drawing context of the asked size; draw
// into it, then EndDC turns the drawing into a luminance-alpha texture
// (white on transparent when the alpha is taken from the red channel).
//
// GUI thread only, with a GL context current.
#pragma once

#include <wx/string.h>

#include "view/clsTextureBase.h"

class wxBitmap;
class wxImage;
class wxMemoryDC;

class GLTexture_cls : public TextureBase_cls {
public:
    GLTexture_cls() = default;
    ~GLTexture_cls();

    // Reads the file with the toolkit's image loader (any known type),
    // mirrored top to bottom when flip is set, and uploads it; false (the
    // texture unchanged) when it does not load. "NONE" loads nothing.
    bool LoadImage(const wxString& path, bool flip);
    // Uploads the image: RGBA when it has alpha, else RGB.
    void CopyFromImage(const wxImage& image);
    // Uploads an RGB image whose rows are not 4-byte aligned (tightly
    // packed, unpack alignment 1; the alignment stays 1).
    void glTexImage2D_RGBSafe(const wxImage& image);
    // Uploads w x h RGBA bytes.
    void CopyFromDataRGBA(const unsigned char* data, int w, int h);
    // One transparent black texel, repeated.
    void SetEmptyImage();
    // Deletes the texture.
    void ClearImage();

    // A w x h drawing context (of the display's depth) to draw into; owned
    // here until EndDC.
    wxMemoryDC* BeginDC(int w, int h);
    // Uploads the drawing as luminance-alpha: with alphaFromRed luminance
    // 255 and alpha = red, else luminance = red and alpha 255. Deletes the
    // context and the bitmap. Without an open context it does nothing.
    void EndDC(bool alphaFromRed);

    int mWidth = 0;
    int mHeight = 0;
    wxBitmap* mpCBitmap = nullptr;
    wxMemoryDC* mpCMemoryDC = nullptr;

private:
    // Generates the name when missing, binds it, sets the wrapping (in s
    // and t) and linear filtering.
    void BindForUpload(GLint wrap = GL_CLAMP_TO_EDGE);
};
