// clsNavigators.cpp -- a view's orientation gizmo and the shared manipulator state.
#include "view/clsNavigators.h"

int Navigators_cls::msManipulatorMode = Navigators_cls::MODE_TRANSLATE;
int Navigators_cls::msDragMode = Navigators_cls::DRAG_FREE;

void Navigators_cls::SetDragMode(int axis) {
    msDragMode = (axis == msDragMode) ? DRAG_FREE : axis;
}
