// clsShapeList.cpp -- helpers of the shape display lists.
#include "view/clsShapeList.h"

#include <GL/gl.h>

#include <algorithm>

int ShapeList_cls::SegmentsOfQuality(int quality) { return 8 * (std::clamp(quality, 0, 2) + 1); }

int ShapeList_cls::Compile(const std::function<void()>& emit) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    emit();
    glEndList();
    return static_cast<int>(list);
}
