// clsFishEye.h -- the face buffers of off-screen views, and their fisheye
// and panorama composition.
//
// Stand-in: the face buffers and the face set-up a view's off-screen pass
// draws through (one face for perspective and orthographic views, four
// 90-degree faces turned by the face table for fisheye and panorama). The
// gathering of four faces into one image is not built yet: both gathers draw
// face 0 into the bound target. The full composition replaces this unit.
//
// One instance per process (MainGLCanvas_cls::mspCFishEyeCtrl), shared by
// all views. GUI thread only, with a GL context current.
#pragma once

#include "view/clsGLPerspective.h"
#include "view/clsPositionAndDirection.h"

class FBO_cls;
class StereoGram_cls;

class FishEye_cls {
public:
    FishEye_cls() = default;
    // Deletes the face buffers.
    ~FishEye_cls();
    FishEye_cls(const FishEye_cls&) = delete;
    FishEye_cls& operator=(const FishEye_cls&) = delete;

    // mSize = mFBOSize = size, the view's clip size; face buffers 0 to
    // count - 1 created or re-sized to size x size with the colour depth.
    void MakeFishEyePrepare(int width, int height, int size, int depth, int count);
    // Opens face buffer face (cleared) and loads viewport, projection and
    // model-view of the camera copy: mode 1 fisheye, 2 panorama turn the
    // camera to the face with a 90-degree angle; other modes keep both.
    void MakeFishEyeProcessFH(int face, PositionAndDirection_cls camera,
                              GLPerspective_cls perspective, int mode);
    // Ends face buffer face.
    void MakeFishEyeProcessLH(int face);
    // The face turns of the fisheye and panorama tables on a camera.
    void ModifyForFishEye(PositionAndDirection_cls* camera, int face);
    void ModifyForCylinder(PositionAndDirection_cls* camera, int face);
    // The dome image (fisheye) and the strip (panorama) of the faces for
    // per-eye buffer eye, drawn into the bound w x h target; angle is the
    // view angle in degrees, keep keeps the target's contents.
    void GatherFishEye(double angle, bool keep, int w, int h, StereoGram_cls* stereo, int eye);
    void GatherCylinder(double angle, bool keep, int w, int h, StereoGram_cls* stereo, int eye);

    int mSize = 2048;
    int mWidth = 0;
    int mHeight = 0;
    int mFBOSize = 2048;
    FBO_cls* mApCFBO[4] = {nullptr, nullptr, nullptr, nullptr};  // owned
};
