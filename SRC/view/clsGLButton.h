// clsGLButton.h -- a textured button drawn on a view.
//
// A quad of the size of its image, anchored to the left edge (anchor 2,
// left edge at the x offset) or to the right edge (anchor 3, left edge at
// view width - x offset) of the view, its lower edge y offset pixels above
// the bottom. The hover state shows a dark backing; the active button is
// drawn nearly white, the others dark. Pointer tests take window pixels with
// y from the top; the border pixels are outside. A button whose image is
// missing has size 0 x 0: it is never hit and draws nothing visible.
//
// GUI thread only; MakeTextureFromImage and DrawButton need a GL context.
#pragma once

#include <GL/gl.h>

#include <wx/string.h>

class GLButton_cls {
public:
    enum Anchor_enm : int { ANCHOR_LEFT = 2, ANCHOR_RIGHT = 3 };

    GLButton_cls(int anchor, int offsetX, int offsetY);

    // Loads the image (flipped so its top row is the top of the quad) into
    // mTexture and takes its size; an image without alpha is opaque.
    void MakeTextureFromImage(const wxString& path);
    // Draws the button; the caller has set a 2-D pixel projection of the
    // whole view with the origin at the bottom left.
    void DrawButton(int viewWidth, bool active) const;
    bool IsMouseOnButton(int viewWidth, int viewHeight, int x, int y) const;
    // mbHover := IsMouseOnButton; true when it changed.
    bool UpdateStatus(int viewWidth, int viewHeight, int x, int y);
    // The left edge in a view of that width.
    int GetLeft(int viewWidth) const;

    GLuint mTexture = 0;
    bool mbHover = false;
    int mWidth = 0;
    int mHeight = 0;
    int mAnchor;
    int mOffsetX;
    int mOffsetY;
};
