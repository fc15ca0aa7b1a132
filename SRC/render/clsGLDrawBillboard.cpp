// clsGLDrawBillboard.cpp -- billboards of the particle drawer (stand-in).
#include "render/clsGLDrawBillboard.h"

#include <GL/gl.h>

#include <vector>

#include "data/clsSnapData.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"

ArrayAndIndex_cls* GLDrawBillboard_cls::mspIndexAndZ = nullptr;
int GLDrawBillboard_cls::msDownsizedAtFBO0 = 0;

namespace {

// The drawing order as points of the display snapshot's own colours.
void DrawOrderAsPoints(SnapData_cls* snapshot, int n, float pointSize) {
    std::vector<GLuint> index(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) index[static_cast<size_t>(i)] = static_cast<GLuint>(GLDrawBillboard_cls::mspIndexAndZ[i].mIndex);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_POINT_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPointSize(pointSize);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, snapshot->mpXYZ);
    glColorPointer(4, GL_FLOAT, 0, snapshot->mpColor);
    if (n > 0) glDrawElements(GL_POINTS, n, GL_UNSIGNED_INT, index.data());
    glPopClientAttrib();
    glPopAttrib();
}

}  // namespace

void GLDrawData_cls::GLDrawBillboardAll(int pass, SnapData_cls* snapshot, GLAttribute_cls* attribute) {
    const int n = ZSort(pass, snapshot, attribute);
    DrawOrderAsPoints(snapshot, n, static_cast<float>(attribute->mCPointSize.mValue));
}

void GLDrawData_cls::GLDrawSequential(int pass, SnapData_cls* snapshot, GLAttribute_cls** attributes) {
    const int n = ZSort(pass, snapshot, attributes[0]);
    DrawOrderAsPoints(snapshot, n, static_cast<float>(attributes[0]->mCPointSize.mValue));
}
