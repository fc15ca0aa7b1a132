// clsShapeList.h -- what the shape display lists share.
//
// The lists are built in the views' shared GL context and drawn in normal
// render mode only: Mesa crashes when a list holding primitives of several
// kinds (the cylinder and cone lists) is called inside GL_SELECT or
// GL_FEEDBACK, so pick passes draw their own geometry.
//
// Lists live in the share group of the context that was current while they
// were compiled. A context of another group (the views of a main window
// made after an earlier one was closed, a context of its own for
// off-screen work) does not see them, and may hold other lists under the
// same ids. So each shape notes the group it built its lists in and builds
// them again when it is asked to draw in another one; the old lists are
// left to their own group, which frees them with its last context. The
// program's contexts (GLContext_cls) enter their group each time they are
// made current.
#pragma once

#include <functional>

class ShapeList_cls {
public:
    ShapeList_cls() = delete;

    // Segments around a cylinder or cone: quality 0, 1, 2 give 8, 16, 24
    // (other values count as the nearest of these).
    static int SegmentsOfQuality(int quality);
    // Compiles what emit draws into a new display list (GL_COMPILE) and
    // returns its id. Needs a current GL context.
    static int Compile(const std::function<void()>& emit);

    // A share group number never handed out before (from 1 on).
    static unsigned NewShareGroup();
    // The context just made current belongs to group.
    static void EnterShareGroup(unsigned group);
    // The group of the current context: the one entered last while that
    // context is still the current one, else 0 (a context the program did
    // not make, or none).
    static unsigned CurrentShareGroup();
    // Lists noted as built (built) in group can be called now.
    static bool IsUsable(bool built, unsigned group) {
        return built && group == CurrentShareGroup();
    }
};
