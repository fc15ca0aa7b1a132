// clsShapeList.cpp -- helpers of the shape display lists.
#include "view/clsShapeList.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <algorithm>

namespace {

// The last group number handed out. The two variables below pair a group with the context it was
// entered for, so CurrentShareGroup can tell when another context has become current.
unsigned gLastShareGroup = 0;
unsigned gEnteredGroup = 0;
GLXContext gEnteredContext = nullptr;

}  // namespace

int ShapeList_cls::SegmentsOfQuality(int quality) { return 8 * (std::clamp(quality, 0, 2) + 1); }

int ShapeList_cls::Compile(const std::function<void()>& emit) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    // emit runs here, before Compile returns, so it may capture locals by reference.
    emit();
    glEndList();
    return static_cast<int>(list);
}

unsigned ShapeList_cls::NewShareGroup() { return ++gLastShareGroup; }

void ShapeList_cls::EnterShareGroup(unsigned group) {
    gEnteredGroup = group;
    gEnteredContext = glXGetCurrentContext();
}

unsigned ShapeList_cls::CurrentShareGroup() {
    const GLXContext current = glXGetCurrentContext();
    // Without the null test, no context at all would match an entry that is still null.
    if (current == nullptr || current != gEnteredContext) return 0;
    return gEnteredGroup;
}
