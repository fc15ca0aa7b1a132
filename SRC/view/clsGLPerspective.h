// clsGLPerspective.h -- the viewport and projection of one view.
//
// Each view keeps one (and so do the places that render with a camera of
// their own: fisheye faces, picking, the navigator image, the warp mesh);
// it loads the viewport, the projection matrix and the model-view matrix of
// a camera into OpenGL. The window size is what the viewport covers; the
// clip size is the image the projection is made for (the window, or an
// output image of another size).
//
// A plain value, copied freely. GUI thread only, with a GL context current.
#pragma once

class PositionAndDirection_cls;

class GLPerspective_cls {
public:
    // Perspective, fitted to the height; window and clip size both w x h.
    GLPerspective_cls(int w, int h, double angle, double nearClip, double farClip);

    void SetWindowSize(int w, int h);
    void SetClipSize(int w, int h);
    // Width / height of the window and of the clip size.
    double GetAspectRatio() const;
    double GetClipAspectRatio() const;

    // Viewport (0, 0, window size); the projection matrix selected (it stays
    // selected) and reset to identity.
    void SetViewportOnGL() const;
    // Multiplies the current matrix by the projection: perspective with
    // mAngle as the vertical angle (widened for a clip size wider than tall
    // when widen is set), or orthographic sized by the camera's distance to
    // its pivot.
    void SetPerspectiveOnGL(const PositionAndDirection_cls* camera, bool widen) const;
    // The vertical angle SetPerspectiveOnGL loads, in degrees.
    double GetLoadedAngle(bool widen) const;
    // Selects the matrix mode, loads identity and multiplies by the
    // camera's viewing transform (looking along front with up up).
    static void SetModelOrProjectionViewOnGL(const PositionAndDirection_cls* camera,
                                             unsigned matrixMode);
    // A pixel-exact 2-D projection with viewport (0, 0, w, h), and its
    // undoing (as the textures' Push2DMatrix and Pop2DMatrix).
    static void Push2DMatrix(int w, int h);
    static void Pop2DMatrix();

    bool mbPerspective;
    bool mbFitWidth;
    double mAngle;   // vertical view angle, degrees
    double mNear;
    double mFar;
    int mWindowWidth;
    int mWindowHeight;
    int mClipWidth;
    int mClipHeight;
};
