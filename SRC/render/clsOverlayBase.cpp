// clsOverlayBase.cpp -- corner placement and the RGBA staging buffer.
#include "render/clsOverlayBase.h"

#include <GL/gl.h>

#include <wx/image.h>

#include "view/clsTextureBase.h"

// With a 240 x 36 box, top offset 36 and k = 1 in an 800 x 600 target, code 3 gives (540, 56) and
// code 1 gives (540, 528). Boxes stack upwards from a bottom corner and downwards from a top one.
void OverlayBase_cls::SetOffsetPos(unsigned code, int k, int width, int height) {
    if (code > 3) return;
    const bool right = code == 1 || code == 3;
    const bool top = code == 0 || code == 1;
    mOffsetX = right ? width - mBoxWidth - 20 : 20;
    mOffsetY = top ? height - mTopOffset - k * mBoxHeight : 20 + k * mBoxHeight;
}

void OverlayBase_cls::GenerateBufferRGBA(const wxImage* first, const wxImage* second) {
    // Released before the checks, so an unusable first image leaves an empty 0 x 0 buffer and not
    // the previous picture.
    DeleteBufferRGBA();
    if (first == nullptr || !first->IsOk()) return;
    mBufferWidth = first->GetWidth();
    // The rows are stored without gaps at one common width, so a second image of another width is
    // left out.
    const bool both = second != nullptr && second->IsOk() && second->GetWidth() == mBufferWidth;
    mBufferHeight = first->GetHeight() + (both ? second->GetHeight() : 0);
    mVBufferRGBA.resize(static_cast<size_t>(mBufferWidth) * mBufferHeight * 4);
    unsigned char* out = mVBufferRGBA.data();
    // out is not reset between the images, which puts the second one's rows directly after the
    // first one's.
    for (const wxImage* image : {first, both ? second : nullptr}) {
        if (image == nullptr) continue;
        const unsigned char* rgb = image->GetData();
        const size_t pixels = static_cast<size_t>(image->GetWidth()) * image->GetHeight();
        for (size_t i = 0; i < pixels; ++i, rgb += 3, out += 4) {
            out[0] = rgb[0];
            out[1] = rgb[1];
            out[2] = rgb[2];
            // A pixel of (1, 0, 0) is already fully opaque; only pure black becomes transparent.
            out[3] = (rgb[0] | rgb[1] | rgb[2]) != 0 ? 255 : 0;
        }
    }
}

void OverlayBase_cls::DeleteBufferRGBA() {
    // Swapping with a temporary gives the memory back, whereas clear() would keep the capacity.
    std::vector<unsigned char>().swap(mVBufferRGBA);
    mBufferWidth = mBufferHeight = 0;
}

void OverlayBase_cls::BeginDraw(int width, int height, unsigned dstFactor) {
    // The attribute stack does not cover the current program, so it is saved by hand. There is one
    // slot for it, so BeginDraw and EndDraw pairs must not be nested.
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    mSavedProgram = program;
    glUseProgram(0);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, static_cast<GLenum>(dstFactor));
    // White under GL_MODULATE lets the texture's own colours through unchanged.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    TextureBase_cls::Push2DMatrix(width, height);
}

void OverlayBase_cls::EndDraw() {
    TextureBase_cls::Pop2DMatrix();
    glPopAttrib();
    // Must follow glPopAttrib, which could otherwise switch the depth test back on.
    glDisable(GL_DEPTH_TEST);
    glUseProgram(static_cast<GLuint>(mSavedProgram));
}

void OverlayBase_cls::DrawQuad(int x0, int y0, int x1, int y1) {
    glBegin(GL_QUADS);
    // y grows upwards here, so the lower edge takes texture coordinate 1 and the upper edge 0,
    // where the buffer's first row lies.
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(x0, y0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(x1, y0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(x1, y1);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(x0, y1);
    glEnd();
}
