// clsGLTexture.cpp -- textures from images, bytes and drawings.
#include "view/clsGLTexture.h"

#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

// Fills one GL texture from files, toolkit images, raw bytes or a drawing. The upload methods go
// through BindForUpload, which reuses the texture name, so a new upload replaces the old picture.
// LoadImage hands its decoded image to CopyFromImage; BeginDC and EndDC bracket a drawing that the
// object owns in between. CopyFromImage and CopyFromDataRGBA unbind the texture at the end, while
// SetEmptyImage and EndDC leave it bound.
GLTexture_cls::~GLTexture_cls() {
    delete mpCMemoryDC;
    delete mpCBitmap;
}

void GLTexture_cls::BindForUpload(GLint wrap) {
    if (mTexture == 0) glGenTextures(1, &mTexture);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

bool GLTexture_cls::LoadImage(const wxString& path, bool flip) {
    if (path == "NONE") return false;
    wxImage image;
    {
        // A missing or unreadable file is answered by the return value; the
        // toolkit's own error box would block the GUI.
        wxLogNull quiet;
        if (!wxFileExists(path) || !image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk())
            return false;
    }
    // Mirror(false) swaps top and bottom; GL takes the first row of the data as the bottom of the
    // texture, while an image starts at its top.
    if (flip) image = image.Mirror(false);
    CopyFromImage(image);
    return true;
}

void GLTexture_cls::CopyFromImage(const wxImage& image) {
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    BindForUpload();
    if (image.HasAlpha()) {
        const unsigned char* rgb = image.GetData();
        const unsigned char* alpha = image.GetAlpha();
        // The toolkit keeps colour and alpha in two separate arrays, so they are woven together
        // into 4 bytes per pixel.
        std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                const size_t i = static_cast<size_t>(row) * w + col;
                rgba[i * 4 + 0] = rgb[i * 3 + 0];
                rgba[i * 4 + 1] = rgb[i * 3 + 1];
                rgba[i * 4 + 2] = rgb[i * 3 + 2];
                rgba[i * 4 + 3] = alpha[i];
            }
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else if (w % 4 == 0) {
        // Rows of a multiple of 4 pixels are 4-byte aligned as they are.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, image.GetData());
    } else {
        glTexImage2D_RGBSafe(image);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GLTexture_cls::glTexImage2D_RGBSafe(const wxImage& image) {
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    // The image's own RGB bytes are tightly packed already; rows of 3 bytes
    // per pixel only need the alignment of 1.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, image.GetData());
}

void GLTexture_cls::CopyFromDataRGBA(const unsigned char* data, int w, int h) {
    BindForUpload();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GLTexture_cls::SetEmptyImage() {
    BindForUpload(GL_REPEAT);
    const unsigned char texel[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
}

void GLTexture_cls::ClearImage() {
    if (mTexture != 0) glDeleteTextures(1, &mTexture);
    // Zero makes the next BindForUpload generate a new name.
    mTexture = 0;
}

wxMemoryDC* GLTexture_cls::BeginDC(int w, int h) {
    // A drawing still open from an earlier BeginDC is dropped, the context before the bitmap it
    // has selected.
    delete mpCMemoryDC;
    delete mpCBitmap;
    mWidth = w;
    mHeight = h;
    mpCBitmap = new wxBitmap(w, h, wxBITMAP_SCREEN_DEPTH);
    mpCMemoryDC = new wxMemoryDC(*mpCBitmap);
    return mpCMemoryDC;
}

void GLTexture_cls::EndDC(bool alphaFromRed) {
    if (mpCMemoryDC == nullptr || mpCBitmap == nullptr) return;
    // The drawing reaches the bitmap once the context lets go of it.
    mpCMemoryDC->SelectObject(wxNullBitmap);
    const wxImage image = mpCBitmap->ConvertToImage();
    const unsigned char* rgb = image.GetData();
    // The loop relies on the bitmap having the size given to BeginDC.
    const size_t count = static_cast<size_t>(mWidth) * mHeight;
    std::vector<unsigned char> pairs(count * 2);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char red = rgb[i * 3];
        // Two bytes per pixel, luminance then alpha. A red value of 200 gives (255, 200) with
        // alphaFromRed, else (200, 255); green and blue are ignored.
        pairs[i * 2] = alphaFromRed ? 255 : red;
        pairs[i * 2 + 1] = alphaFromRed ? red : 255;
    }
    BindForUpload();
    // Rows of 2 bytes per pixel are not 4-byte aligned for an odd width: 3 pixels take 6 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, mWidth, mHeight, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, pairs.data());
    delete mpCMemoryDC;
    mpCMemoryDC = nullptr;
    delete mpCBitmap;
    mpCBitmap = nullptr;
}
