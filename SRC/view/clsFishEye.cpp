// clsFishEye.cpp -- face buffers of the off-screen views (stand-in).
#include "view/clsFishEye.h"

#include <GL/gl.h>

#include "view/clsFBO.h"

namespace {

// Yaw, pitch and roll of each face.
const double kFishEyeTurn[4][3] = {{45, 0, 0}, {-45, 0, 0}, {45, -90, 0}, {-45, 90, 0}};
const double kCylinderTurn[4][3] = {{45, 0, 0}, {-45, 0, 0}, {135, 0, 0}, {-135, 0, 0}};

void Turn(PositionAndDirection_cls* camera, int face, const double (*table)[3]) {
    if (camera == nullptr || face < 0 || face > 3) return;
    camera->mCDirection.RotateYPR(table[face][0], table[face][1], table[face][2]);
}

}  // namespace

FishEye_cls::~FishEye_cls() {
    for (FBO_cls* buffer : mApCFBO) delete buffer;
}

void FishEye_cls::MakeFishEyePrepare(int width, int height, int size, int depth, int count) {
    mSize = mFBOSize = size;
    mWidth = width;
    mHeight = height;
    for (int i = 0; i < count && i < 4; ++i) {
        if (mApCFBO[i] == nullptr)
            mApCFBO[i] = new FBO_cls(size, size);
        else
            mApCFBO[i]->SetGeometryBuffer(size, size);
        mApCFBO[i]->SetDepth(depth);
    }
}

void FishEye_cls::MakeFishEyeProcessFH(int face, PositionAndDirection_cls camera,
                                       GLPerspective_cls perspective, int mode) {
    if (face < 0 || face > 3 || mApCFBO[face] == nullptr) return;
    mApCFBO[face]->MakeFBO(false);
    mApCFBO[face]->Begin(true, false);
    perspective.SetWindowSize(mFBOSize, mFBOSize);
    if (mode == 1 || mode == 2) {
        if (mode == 1)
            ModifyForFishEye(&camera, face);
        else
            ModifyForCylinder(&camera, face);
        perspective.mAngle = 90.0;
        perspective.SetClipSize(mSize, mSize);
    } else {
        perspective.SetClipSize(mWidth, mHeight);
    }
    perspective.SetViewportOnGL();
    perspective.SetPerspectiveOnGL(&camera, true);
    GLPerspective_cls::SetModelOrProjectionViewOnGL(&camera, GL_MODELVIEW);
}

void FishEye_cls::MakeFishEyeProcessLH(int face) {
    if (face < 0 || face > 3 || mApCFBO[face] == nullptr) return;
    FBO_cls::End();
}

void FishEye_cls::GatherFishEye(double angle, bool keep, int w, int h, StereoGram_cls* stereo,
                                int eye) {
    (void)angle, (void)stereo, (void)eye;
    if (mApCFBO[0] == nullptr || !mApCFBO[0]->mbAllocated) return;
    if (!keep) glClear(GL_COLOR_BUFFER_BIT);
    mApCFBO[0]->DrawOnScreen2DFit(w, h, 1, true);
}

void FishEye_cls::GatherCylinder(double angle, bool keep, int w, int h, StereoGram_cls* stereo,
                                 int eye) {
    (void)angle, (void)stereo, (void)eye, (void)keep;
    if (mApCFBO[0] == nullptr || !mApCFBO[0]->mbAllocated) return;
    mApCFBO[0]->DrawOnScreen2DFit(w, h, 0, true);
}

void FishEye_cls::ModifyForFishEye(PositionAndDirection_cls* camera, int face) {
    Turn(camera, face, kFishEyeTurn);
}

void FishEye_cls::ModifyForCylinder(PositionAndDirection_cls* camera, int face) {
    Turn(camera, face, kCylinderTurn);
}
