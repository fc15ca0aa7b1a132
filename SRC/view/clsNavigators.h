// clsNavigators.h -- a view's orientation gizmo and the manipulator state
// shared by all views.
//
// Stand-in: the shared manipulator mode and drag axis with their setters,
// which the keyboard shortcuts call. The gizmo image and the on-screen
// buttons come with the full unit, which replaces this one.
//
// GUI thread only.
#pragma once

#include "view/clsPositionAndDirection.h"

class MainGLCanvas_cls;

class Navigators_cls {
public:
    // Manipulator modes (msManipulatorMode).
    enum ManipulatorMode_enm : int { MODE_TRANSLATE = 0, MODE_SCALE = 1, MODE_ROTATE = 2 };
    // No drag axis chosen (msDragMode): the drag is free.
    static constexpr int DRAG_FREE = -1;

    // The view this navigator belongs to (not owned).
    explicit Navigators_cls(MainGLCanvas_cls* canvas) : mpCGLCanvas(canvas) {}

    // The manipulator mode becomes translation, scale or rotation.
    static void TranslationMode() { msManipulatorMode = MODE_TRANSLATE; }
    static void ScaleMode() { msManipulatorMode = MODE_SCALE; }
    static void RotationMode() { msManipulatorMode = MODE_ROTATE; }
    // The drag axis becomes axis (0 x, 1 y, 2 z); choosing the axis that is
    // already chosen frees the drag again.
    static void SetDragMode(int axis);
    // The gizmo image of the camera for this paint (none yet).
    void MakeImage(PositionAndDirection_cls camera) { (void)camera; }

    MainGLCanvas_cls* mpCGLCanvas;

    static int msManipulatorMode;  // 0 translate, 1 scale, 2 rotate; 0 at start
    static int msDragMode;         // 0 x, 1 y, 2 z, -1 free; -1 at start
};
