// clsNavigators.h -- a view's orientation gizmo, the manipulator buttons and
// the manipulator state shared by all views.
//
// The gizmo: three axis arrows (x red, y green, z blue) seen in the
// orientation of the view's camera (its position plays no part), rendered
// every paint into a 256 x 256 image with alpha and shown at 64 x 64 pixels
// at x 32 to 96 from the view's bottom-left corner. The buttons: translate,
// rotate and scale in a column at the left edge (scale lowest), shared by
// all views like the manipulator mode (0 translate, 1 scale, 2 rotate) and
// the drag axis (0 x, 1 y, 2 z, -1 free) they choose.
//
// Only MakeImage, Show and the destructor use the object's own fields; the
// other operations work on the statics.
//
// GUI thread only; drawing and loading need a GL context current.
#pragma once

#include "view/clsGLButton.h"
#include "view/clsPositionAndDirection.h"

class FBO_cls;
class MainGLCanvas_cls;

class Navigators_cls {
public:
    // Manipulator modes (msManipulatorMode).
    enum ManipulatorMode_enm : int { MODE_TRANSLATE = 0, MODE_SCALE = 1, MODE_ROTATE = 2 };
    // No drag axis chosen (msDragMode): the drag is free.
    static constexpr int DRAG_FREE = -1;
    // Side of the gizmo image, and its size and left edge on the view.
    static constexpr int IMAGE_SIZE = 256;
    static constexpr int SHOWN_SIZE = 64;
    static constexpr int SHOWN_LEFT = 32;

    // The view this navigator belongs to (not owned); no image yet.
    explicit Navigators_cls(MainGLCanvas_cls* canvas);
    ~Navigators_cls();
    Navigators_cls(const Navigators_cls&) = delete;
    Navigators_cls& operator=(const Navigators_cls&) = delete;

    // Loads the three button images from ICONS/ (once per process, by the
    // first view's GL initialisation).
    static void InitializeStaticMembers();
    // Renders the gizmo for the camera's orientation into the image (made
    // on first use). The caller's matrices and GL attributes are kept.
    void MakeImage(PositionAndDirection_cls camera);
    // Draws the image at 64 x 64 at (32, 0) of a view of that size, blended
    // by its alpha; nothing before the first MakeImage.
    void Show(int width, int height);
    // The pointer (window pixels, y from the top) lies on a button; the
    // button hit chooses the mode (scale, rotate, translate tested in that
    // order). No hit leaves the mode.
    static bool CheckGLButton(int width, int height, int x, int y);
    // The three buttons in a 2-D projection of the view, the one of the
    // current mode active.
    static void DrawButton(int width, int height);
    // The hover state of all three buttons; true when any changed.
    static bool UpdateStatus(int width, int height, int x, int y);
    static void TranslationMode() { msManipulatorMode = MODE_TRANSLATE; }
    static void ScaleMode() { msManipulatorMode = MODE_SCALE; }
    static void RotationMode() { msManipulatorMode = MODE_ROTATE; }
    // The drag axis becomes axis (0 x, 1 y, 2 z); choosing the axis that is
    // already chosen frees the drag again.
    static void SetDragMode(int axis);
    // One gizmo arrow along +x of the current frame: a line to (1, 0, 0)
    // and the unit cone scaled by 0.4 from x = 0.6.
    static void ShowArrow();

    MainGLCanvas_cls* mpCCanvas;
    FBO_cls* mpCFBO = nullptr;  // owned

    static int msManipulatorMode;  // 0 translate, 1 scale, 2 rotate; 0 at start
    static int msDragMode;         // 0 x, 1 y, 2 z, -1 free; -1 at start
    static GLButton_cls msCGLBTNTrans;
    static GLButton_cls msCGLBTNRot;
    static GLButton_cls msCGLBTNScale;
};
