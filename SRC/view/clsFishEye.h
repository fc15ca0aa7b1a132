// clsFishEye.h -- the face buffers of off-screen views, and their fisheye
// and panorama composition.
//
// A view in off-screen mode renders its scene into face buffer 0 (ordinary
// perspective and orthographic views), or into four 90-degree faces with
// the camera turned by the face table (fisheye and panoramic views). The
// four faces then become one image:
//   fisheye   a dome image in a circle of radius 0.5 (a square target's
//             half width) through four display lists and a circle stencil;
//             the rim lies at half the fisheye angle off the line of sight.
//   panorama  azimuth and elevation mapped linearly, 1 / (2 A) units per
//             degree for the angle A (A = 180 shows the full circle), inside
//             a band of +-35.28 degrees that all faces cover.
// Faces 0 and 1 are the left and right halves of the front; in a fisheye
// 2 and 3 are the top and bottom, in a panorama they continue to the left
// and the right behind the viewer.
//
// One instance per process (MainGLCanvas_cls::mspCFishEyeCtrl), shared by
// all views. GUI thread only, with a GL context current.
#pragma once

#include <GL/gl.h>

#include "view/clsGLPerspective.h"
#include "view/clsPositionAndDirection.h"

class FBO_cls;
class StereoGram_cls;

class FishEye_cls {
public:
    static constexpr int FACE_COUNT = 4;

    FishEye_cls() = default;
    // Deletes the face buffers (the display lists stay with their context).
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
    // Mode 1 the fisheye turn, 2 the panorama turn with a 90-degree angle
    // and the face clip size; other modes the view's clip size. Then the
    // viewport.
    void SetUptoViewport(GLPerspective_cls* perspective, PositionAndDirection_cls* camera, int face,
                         int mode);
    // The face turns of the fisheye and panorama tables on a camera (other
    // face numbers change nothing); the dome tilt changes nothing here.
    void ModifyForFishEye(PositionAndDirection_cls* camera, int face);
    void ModifyForCylinder(PositionAndDirection_cls* camera, int face);
    void ModifyByDomeTilt(PositionAndDirection_cls* camera);

    // The dome image (fisheye) and the strip (panorama) of the faces for
    // per-eye buffer eye, drawn into the bound w x h target; angle is the
    // view angle in degrees, keep adds to the target's contents instead of
    // clearing it (outside the mask to the clear colour, inside to
    // transparent black).
    void GatherFishEye(double angle, bool keep, int w, int h, StereoGram_cls* stereo, int eye);
    void GatherCylinder(double angle, bool keep, int w, int h, StereoGram_cls* stereo, int eye);
    // The clears, projection and texture state both gathers start with.
    void GatherGLSetting(bool keep, int w, int h);
    // The four fisheye lists for the angle (the old ones deleted).
    void MakeLists(double angle);
    // One vertex pair of a fisheye strip: texel (s, t1) at the projection
    // of direction 1, then (s, t0) at that of direction 0.
    void DrawDomeTexSegment(double s, double t0, double t1, double x0, double x1, double y0,
                            double y1, double z0, double z1, double angle);
    // The gather masks in the stencil buffer.
    void MakeCirclePatternOnStencil();
    void MakePanoramaMaskPatternOnStencil(double band);
    void MakeStencilBegin();
    void MakeStencilEnd();

    int mSize = 2048;
    int mWidth = 0;
    int mHeight = 0;
    int mFBOSize = 2048;
    FBO_cls* mApCFBO[FACE_COUNT] = {nullptr, nullptr, nullptr, nullptr};  // owned
    int mListAngle = 0;                         // whole degrees of the lists
    GLuint mADList[FACE_COUNT] = {0, 0, 0, 0};  // 0 while none are built

private:
    // Binds face i's image with the filter; false when it has none.
    bool BindFace(int face, GLint filter) const;
    // Makes the inside of the stencil mask transparent black (not keep),
    // or sets additive blending (keep).
    static void PrepareInsideOfMask(bool keep);
};
