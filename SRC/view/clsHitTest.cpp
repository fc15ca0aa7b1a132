// clsHitTest.cpp -- the pick pass's frame (stand-in).
#include "view/clsHitTest.h"

void HitTest_cls::StartHitTest(float a, float b, float c, MainGLCanvas_cls* view,
                               PositionAndDirection_cls* camera, bool selectMode) {
    (void)a, (void)b, (void)c, (void)view, (void)camera;
    mbSelectMode = selectMode;
    mVVHits.clear();
    glSelectBuffer(100, mABuffer);
    if (selectMode) glRenderMode(GL_SELECT);
    glInitNames();
}

void HitTest_cls::EndHitTest() {
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode != GL_SELECT) return;
    const GLint records = glRenderMode(GL_RENDER);
    GLuint at = 0;
    for (GLint r = 0; r < records && at + 3 <= 100; ++r) {
        const GLuint count = mABuffer[at];
        if (at + 3 + count > 100) break;
        std::vector<int> names;
        for (GLuint k = 0; k < count; ++k) names.push_back(static_cast<int>(mABuffer[at + 3 + k]));
        mVVHits.push_back(names);
        at += 3 + count;
    }
}

int HitTest_cls::GetFirstObject() const {
    return !mVVHits.empty() && !mVVHits[0].empty() ? mVVHits[0][0] : -1;
}

int HitTest_cls::GetFirstObjectSub() const {
    return !mVVHits.empty() && mVVHits[0].size() > 1 ? mVVHits[0][1] : -1;
}
