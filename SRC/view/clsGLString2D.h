// clsGLString2D.h -- bitmap-font text at pixel positions of a target.
//
// The text is drawn with GLUT bitmap fonts (glutBitmapHelvetica12 in the
// views) in the current colour; positions count in pixels of a target of
// the size given to SetWindowGeometry. GLUT must have been initialised
// (glutInit) before the first Draw.
//
// GUI thread only, with a GL context current.
#pragma once

class GLStrings2D_cls {
public:
    void SetWindowGeometry(int w, int h);

    // A 2-D projection over the target (the viewport is not changed), and
    // its undoing; the model-view matrix mode stays selected.
    void Push2DMatrix() const;
    void Pop2DMatrix() const;

    // Draws 8-bit text with its first line starting at (x, y): y counts from
    // the bottom edge, or with fromTop 1 from the top edge to the top of a
    // 12-pixel line. Each line feed starts a new line 24 pixels further from
    // that edge.
    void Draw(void* font, const char* text, int x, int y, int fromTop) const;

    int mWidth = 0;
    int mHeight = 0;
};
