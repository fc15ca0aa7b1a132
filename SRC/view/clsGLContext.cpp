// clsGLContext.cpp -- a view's GL context and its share group.
#include "view/clsGLContext.h"

#include "view/clsShapeList.h"

namespace {

unsigned GroupOf(const wxGLContext* shared) {
    // The cast gives null for a null pointer as well as for a context of another type.
    const auto* ours = dynamic_cast<const GLContext_cls*>(shared);
    return ours != nullptr ? ours->ShareGroup() : ShapeList_cls::NewShareGroup();
}

}  // namespace

GLContext_cls::GLContext_cls(wxGLCanvas* canvas, const wxGLContext* shared)
    : wxGLContext(canvas, shared), mShareGroup(GroupOf(shared)) {}

bool GLContext_cls::SetCurrent(const wxGLCanvas& canvas) const {
    if (!wxGLContext::SetCurrent(canvas)) return false;
    // Reached only after the base call succeeded, so a failed switch leaves the group alone.
    ShapeList_cls::EnterShareGroup(mShareGroup);
    return true;
}
