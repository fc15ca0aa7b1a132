// clsHitTest.cpp -- the pick pass of the views.
#include "view/clsHitTest.h"

#include <GL/glu.h>
#include <GL/glx.h>

#include "view/clsFBO.h"
#include "view/clsGLPerspective.h"
#include "view/clsMainGLCanvas.h"

// Finds the named parts under the pointer with GL's selection mode. StartHitTest saves the
// matrices, switches to the pick buffer and narrows the projection to a box around the pointer;
// the caller draws; EndHitTest reads the records through GetVVHittedObject and restores the
// matrices. The two calls must be paired, since each start pushes both matrix stacks.
// GetFirstObject and GetFirstObjectSub read the hits stored by the last complete pass.
HitTest_cls::HitTest_cls() : mABuffer(INITIAL_BUFFER_ENTRIES, 0u) {}

HitTest_cls::~HitTest_cls() {
    // The views' picker is a static: at the end of the process no context
    // may be current any more, and the buffer goes with the process.
    if (glXGetCurrentContext() != nullptr) delete mpCFBO;
}

void HitTest_cls::Initialize() {
    if (mbInitialized) return;
    mpCFBO = new FBO_cls(mBufferSize, mBufferSize);
    mpCFBO->MakeFBO(false);
    mbInitialized = true;
}

void HitTest_cls::StartHitTest(float a, float b, float c, MainGLCanvas_cls* view,
                               PositionAndDirection_cls* camera, bool selectMode) {
    if (!mbInitialized) Initialize();
    mbSelectMode = selectMode;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    mpCFBO->Begin(true, false);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float w = static_cast<float>(viewport[2]);
    const float h = static_cast<float>(viewport[3]);
    GLPerspective_cls projection = view != nullptr ? view->mCPerspective
                                                   : GLPerspective_cls(mBufferSize, mBufferSize,
                                                                       35, 0.03, 5000);
    if (projection.mbPerspective && c >= 1.0f) {
        // The aspect ratio stretches x about the middle: c = 2, a = 0.75 and w = 128 give 2 * 128
        // * 0.25 + 64 = 128. y is flipped, as GL counts from the bottom.
        mPickX = c * w * (a - 0.5f) + 0.5f * w;
        mPickY = h * (1.0f - b);
    } else {
        mPickX = a * w;
        // Here y is stretched instead: c = 0.5, b = 0.25 and h = 128 give 0.25 * 128 / 0.5 + 64 =
        // 128. A zero c falls back to the middle.
        mPickY = c != 0.0f ? (0.5f - b) * h / c + 0.5f * h : 0.5f * h;
    }
    // The pick matrix has to be on the stack before the projection is multiplied onto it. At 128
    // pixels the box is 5.12 wide.
    gluPickMatrix(mPickX, mPickY, w / 25.0, h / 25.0, viewport);

    projection.SetWindowSize(mBufferSize, mBufferSize);
    projection.SetClipSize(mBufferSize, mBufferSize);
    if (camera != nullptr) {
        projection.SetPerspectiveOnGL(camera, true);
        GLPerspective_cls::SetModelOrProjectionViewOnGL(camera, GL_MODELVIEW);
    } else {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // GL demands a selection buffer before GL_SELECT is entered.
    glSelectBuffer(static_cast<GLsizei>(mABuffer.size()), mABuffer.data());
    if (selectMode) glRenderMode(GL_SELECT);
    glInitNames();
}

bool HitTest_cls::EndHitTest() {
    // Comes first because it leaves selection mode.
    std::vector<std::vector<int>> hits = GetVVHittedObject();
    FBO_cls::End();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    if (mbOverflowed && mABuffer.size() < static_cast<size_t>(MAX_BUFFER_ENTRIES)) {
        // The size grows by four, 100, 400, 1600 and so on, until it is no longer below the limit.
        mABuffer.assign(mABuffer.size() * 4, 0u);
        return false;
    }
    mVVHits = std::move(hits);
    return true;
}

std::vector<std::vector<int>> HitTest_cls::GetVVHittedObject() {
    // Gives the record count, negative on overflow, and 0 if the pass was drawn without selection
    // mode.
    const GLint records = glRenderMode(GL_RENDER);
    mbOverflowed = records < 0;
    std::vector<std::vector<int>> hits;
    if (records <= 0) return hits;
    // Each record: name count k, minimum and maximum depth, k names. GL
    // writes only whole records, so the walk stays inside the buffer.
    size_t at = 0;
    for (GLint r = 0; r < records && at + 3 <= mABuffer.size(); ++r) {
        const size_t count = mABuffer[at];
        if (at + 3 + count > mABuffer.size()) break;
        std::vector<int> names;
        names.reserve(count);
        for (size_t k = 0; k < count; ++k) names.push_back(static_cast<int>(mABuffer[at + 3 + k]));
        hits.push_back(std::move(names));
        at += 3 + count;
    }
    return hits;
}

int HitTest_cls::GetFirstObject() const {
    return !mVVHits.empty() && !mVVHits[0].empty() ? mVVHits[0][0] : -1;
}

int HitTest_cls::GetFirstObjectSub() const {
    return !mVVHits.empty() && mVVHits[0].size() > 1 ? mVVHits[0][1] : -1;
}
