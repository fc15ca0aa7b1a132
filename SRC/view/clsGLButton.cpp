// clsGLButton.cpp -- a textured button drawn on a view.
#include "view/clsGLButton.h"

#include <vector>

#include <wx/image.h>
#include <wx/log.h>

GLButton_cls::GLButton_cls(int anchor, int offsetX, int offsetY)
    : mAnchor(anchor), mOffsetX(offsetX), mOffsetY(offsetY) {}

void GLButton_cls::MakeTextureFromImage(const wxString& path) {
    if (mTexture == 0) glGenTextures(1, &mTexture);
    // Zeroed before loading, so that after a failed load the button cannot be hit or seen, even if
    // an earlier image had loaded.
    mWidth = 0;
    mHeight = 0;
    wxImage image;
    {
        wxLogNull quiet;  // a missing icon leaves the button empty, without a box
        if (!image.LoadFile(path, wxBITMAP_TYPE_ANY, 0) || !image.IsOk()) return;
    }
    // wxImage stores the top row first, while texture row 0 is drawn at the quad's lower edge.
    image = image.Mirror(false);
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    // Widened before multiplying, so a large image does not overflow int.
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
        pixels[4 * i] = rgb[3 * i];
        pixels[4 * i + 1] = rgb[3 * i + 1];
        pixels[4 * i + 2] = rgb[3 * i + 2];
        pixels[4 * i + 3] = alpha != nullptr ? alpha[i] : 255;
    }
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPopClientAttrib();
    mWidth = w;
    mHeight = h;
}

int GLButton_cls::GetLeft(int viewWidth) const {
    // Any anchor but ANCHOR_RIGHT counts from the left. On the right the offset includes the
    // button itself: a view 800 wide and offset 40 give a left edge at 760.
    return mAnchor == ANCHOR_RIGHT ? viewWidth - mOffsetX : mOffsetX;
}

bool GLButton_cls::IsMouseOnButton(int viewWidth, int viewHeight, int x, int y) const {
    const int x0 = GetLeft(viewWidth);
    const int y0 = mOffsetY;
    // y counts from the top here but from the bottom in DrawButton, hence the turn about the view
    // height. With view height 600, offset 10 and image height 32, rows 559 to 589 are hits.
    return x0 < x && x < x0 + mWidth && viewHeight - y0 - mHeight < y && y < viewHeight - y0;
}

bool GLButton_cls::UpdateStatus(int viewWidth, int viewHeight, int x, int y) {
    const bool inside = IsMouseOnButton(viewWidth, viewHeight, x, y);
    if (inside == mbHover) return false;
    mbHover = inside;
    return true;
}

void GLButton_cls::DrawButton(int viewWidth, bool active) const {
    const int x0 = GetLeft(viewWidth);
    const int y0 = mOffsetY;
    const int x1 = x0 + mWidth;
    const int y1 = y0 + mHeight;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (mbHover) {
        // Texturing is off so the backing and its outline keep their plain colours.
        glDisable(GL_TEXTURE_2D);
        glColor4f(0.2f, 0.2f, 0.3f, 1.0f);
        glRecti(x0, y0, x1, y1);
        glColor4f(0.3f, 0.3f, 0.5f, 1.0f);
        glBegin(GL_LINE_LOOP);
        glVertex2i(x0, y0);
        glVertex2i(x1, y0);
        glVertex2i(x1, y1);
        glVertex2i(x0, y1);
        glEnd();
    }
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // GL_MODULATE multiplies the image by this colour: a red value of 255 is drawn as about 230
    // when active and 77 otherwise.
    if (active)
        glColor4f(0.9f, 0.9f, 1.0f, 1.0f);
    else
        glColor4f(0.3f, 0.3f, 0.28f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(x0, y0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(x1, y0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(x1, y1);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(x0, y1);
    glEnd();
    glPopAttrib();
}
