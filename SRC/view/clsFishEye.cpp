// clsFishEye.cpp -- face buffers of the off-screen views and their fisheye
// and panorama gathers.
#include "view/clsFishEye.h"

#include <cmath>

#include "view/clsFBO.h"
#include "view/clsStereoGram.h"

namespace {

// Yaw, pitch and roll of each face.
const double kFishEyeTurn[4][3] = {{45, 0, 0}, {-45, 0, 0}, {45, -90, 0}, {-45, 90, 0}};
// Each yaw is the negative of the same face's entry in kCylinderOffset: a positive yaw turns the
// camera to the left, so face 0 turns by 45 and lies at azimuth -45. Change both tables together.
const double kCylinderTurn[4][3] = {{45, 0, 0}, {-45, 0, 0}, {135, 0, 0}, {-135, 0, 0}};
// Azimuth of each face's centre in the panorama, degrees.
const double kCylinderOffset[4] = {-45, 45, -135, 135};

constexpr double kSqrt2 = 1.41421356237;
constexpr int kDomeStrips = 80;     // strips of a fisheye face, and pairs - 1 per strip
constexpr int kPanoramaColumns = 40;  // columns of a panorama face, and pairs - 1 per column
constexpr double kDegree = 180.0 / 3.14159;

void Turn(PositionAndDirection_cls* camera, int face, const double (*table)[3]) {
    if (camera == nullptr || face < 0 || face > 3) return;
    camera->mCDirection.RotateYPR(table[face][0], table[face][1], table[face][2]);
}

// The direction of texel (s, t) of a fisheye face in the view camera's
// frame (x right, y up, z along the line of sight).
void DomeDirection(int face, double s, double t, double* d) {
    switch (face) {
    case 0:
        // At s = 1 the extra 0.001 carries the edge just across x = 0, where face 1 begins, so the
        // two front faces overlap at the seam.
        d[0] = (s - 1) * kSqrt2 + 0.001, d[1] = 2 * t - 1, d[2] = s * kSqrt2;
        break;
    case 1:
        d[0] = s * kSqrt2, d[1] = 2 * t - 1, d[2] = (1 - s) * kSqrt2;
        break;
    // The centre s = t = 0.5 gives (0, 1, 0), straight up. The corner s = 1, t = 0 gives (0, 1,
    // 1.414) and touches the front faces' seam; where t exceeds s, z is negative and the point
    // lies behind the viewer.
    case 2:
        d[0] = (s + t - 1) * kSqrt2, d[1] = 1, d[2] = (s - t) * kSqrt2;
        break;
    default:
        d[0] = (s + t - 1) * kSqrt2, d[1] = -1, d[2] = (t - s) * kSqrt2;
        break;
    }
}

// The fisheye point of a direction for the full field of view A (degrees).
void DomeVertex(double x, double y, double z, double angle) {
    const double length = std::sqrt(x * x + y * y + z * z);
    const double elevation = std::asin(z / length);
    const double azimuth = std::atan2(y, x);
    // The distance from the centre grows linearly with the angle off the line of sight. With a
    // field of view of 180, straight ahead gives 0, 45 degrees off gives 0.25 and 90 degrees off
    // gives 0.5, the rim of the circle mask.
    const double r = (1.5708 - elevation) / 3.1415 * 180.0 / angle;
    glVertex3d(r * std::cos(azimuth), r * std::sin(azimuth), 0.0);
}

void Quad(double h) {
    glBegin(GL_QUADS);
    glVertex3d(1, -h, 0);
    glVertex3d(1, h, 0);
    glVertex3d(-1, h, 0);
    glVertex3d(-1, -h, 0);
    glEnd();
}

// Pushes all attributes and both matrices; PopGatherState undoes it.
void PushGatherState() {
    // The attributes go first so that the caller's matrix mode is saved with them. The model-view
    // matrix stays current, and the glLoadIdentity in GatherGLSetting acts on it.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

void PopGatherState() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

}  // namespace

FishEye_cls::~FishEye_cls() {
    for (FBO_cls* buffer : mApCFBO) delete buffer;
}

// Records only the request; MakeFBO in MakeFishEyeProcessFH makes the GL objects. With count 1
// just face 0 is touched and the other faces keep what they hold.
void FishEye_cls::MakeFishEyePrepare(int width, int height, int size, int depth, int count) {
    mSize = mFBOSize = size;
    mWidth = width;
    mHeight = height;
    for (int i = 0; i < count && i < FACE_COUNT; ++i) {
        if (mApCFBO[i] == nullptr)
            mApCFBO[i] = new FBO_cls(size, size);
        else
            mApCFBO[i]->SetGeometryBuffer(size, size);
        mApCFBO[i]->SetDepth(depth);
    }
}

// Camera and perspective are copies, so the face turn and the 90-degree angle never reach the
// caller's view. The scene is drawn between this call and MakeFishEyeProcessLH, which must follow
// for each opened face.
void FishEye_cls::MakeFishEyeProcessFH(int face, PositionAndDirection_cls camera,
                                       GLPerspective_cls perspective, int mode) {
    if (face < 0 || face >= FACE_COUNT || mApCFBO[face] == nullptr) return;
    mApCFBO[face]->MakeFBO(false);
    mApCFBO[face]->Begin(true, false);
    perspective.SetWindowSize(mFBOSize, mFBOSize);
    SetUptoViewport(&perspective, &camera, face, mode);
    perspective.SetPerspectiveOnGL(&camera, true);
    GLPerspective_cls::SetModelOrProjectionViewOnGL(&camera, GL_MODELVIEW);
}

void FishEye_cls::MakeFishEyeProcessLH(int face) {
    // The same test as at the opening, so a face refused there is not ended here. FBO_cls::End
    // closes the innermost buffer, whatever face is given.
    if (face < 0 || face >= FACE_COUNT || mApCFBO[face] == nullptr) return;
    FBO_cls::End();
}

void FishEye_cls::SetUptoViewport(GLPerspective_cls* perspective, PositionAndDirection_cls* camera,
                                  int face, int mode) {
    if (mode == 1 || mode == 2) {
        if (mode == 1)
            ModifyForFishEye(camera, face);
        else
            ModifyForCylinder(camera, face);
        // Faces turned 90 degrees apart meet edge to edge only at this angle, and both gathers
        // compute with it: half the face width equals its distance, as tan 45 = 1.
        perspective->mAngle = 90.0;
        perspective->SetClipSize(mSize, mSize);
    } else {
        perspective->SetClipSize(mWidth, mHeight);
    }
    perspective->SetViewportOnGL();
}

void FishEye_cls::ModifyForFishEye(PositionAndDirection_cls* camera, int face) {
    Turn(camera, face, kFishEyeTurn);
}

void FishEye_cls::ModifyForCylinder(PositionAndDirection_cls* camera, int face) {
    Turn(camera, face, kCylinderTurn);
}

void FishEye_cls::ModifyByDomeTilt(PositionAndDirection_cls* camera) { (void)camera; }

// ---------------------------------------------------------------- gathers

void FishEye_cls::GatherGLSetting(bool keep, int w, int h) {
    // The stencil has to be empty before a mask is drawn, since pixels left at 1 would count as
    // inside. keep spares just the colours.
    GLbitfield clear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT;
    if (!keep) clear |= GL_COLOR_BUFFER_BIT;
    glClear(clear);
    glLoadIdentity();
    // An orthographic projection of x from -0.5 w/h to 0.5 w/h and y from
    // -0.5 to 0.5, seen along -z from z = -1 (z = 0 is visible).
    GLPerspective_cls perspective(640, 480, 35, 0.03, 5000);
    perspective.SetWindowSize(w, h);
    perspective.SetClipSize(w, h);
    perspective.mbPerspective = false;
    perspective.SetViewportOnGL();
    const PositionAndDirection_cls camera(0, 0, -1, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    perspective.SetPerspectiveOnGL(&camera, true);
    GLPerspective_cls::SetModelOrProjectionViewOnGL(&camera, GL_MODELVIEW);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

bool FishEye_cls::BindFace(int face, GLint filter) const {
    const FBO_cls* buffer = mApCFBO[face];
    if (buffer == nullptr || !buffer->mbAllocated) return false;
    buffer->BindTexture();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    return true;
}

void FishEye_cls::PrepareInsideOfMask(bool keep) {
    if (keep) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        return;
    }
    // The caller has limited drawing to stencil value 1, so the rectangle reaches just the inside
    // of the mask. Blending is off so that the zeros overwrite the old pixels.
    glDisable(GL_BLEND);
    glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
    glRectd(-10, -10, 10, 10);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_BLEND);
}

void FishEye_cls::GatherFishEye(double angle, bool keep, int w, int h, StereoGram_cls* stereo,
                                int eye) {
    PushGatherState();
    // The angle is baked into the list vertices, so a changed angle needs new lists. Going from
    // 180 to 200 rebuilds them; another drawing at 200 reuses them.
    if (mADList[0] == 0 || angle != mListAngle) {
        MakeLists(angle);
        mListAngle = static_cast<int>(angle);
    }
    GatherGLSetting(keep, w, h);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    MakeCirclePatternOnStencil();
    glStencilFunc(GL_EQUAL, 1, ~0u);
    glDisable(GL_POLYGON_SMOOTH);
    PrepareInsideOfMask(keep);
    // Set after the mask and the inside are done, since MakeStencilEnd opens all colour channels
    // and would undo an earlier colour mask.
    if (stereo != nullptr) stereo->ColorMaskBegin(eye);
    for (int i = 0; i < FACE_COUNT; ++i)
        if (BindFace(i, GL_NEAREST)) glCallList(mADList[i]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (stereo != nullptr) stereo->ColorMaskEnd();
    glDisable(GL_STENCIL_TEST);
    PopGatherState();
}

void FishEye_cls::GatherCylinder(double angle, bool keep, int w, int h, StereoGram_cls* stereo,
                                 int eye) {
    // Degrees per unit of length, so the angle must not be 0. At 90 it is 180, and the four faces
    // together reach from x = -1 to 1.
    const double band = 2.0 * angle;
    PushGatherState();
    GatherGLSetting(keep, w, h);
    glEnable(GL_STENCIL_TEST);
    MakePanoramaMaskPatternOnStencil(band);
    glStencilFunc(GL_EQUAL, 1, ~0u);
    glDisable(GL_DEPTH_TEST);
    PrepareInsideOfMask(keep);
    if (stereo != nullptr) stereo->ColorMaskBegin(eye);
    for (int i = 0; i < FACE_COUNT; ++i) {
        if (!BindFace(i, GL_LINEAR)) continue;
        for (int j = 0; j < kPanoramaColumns; ++j) {
            // The face is a plane 0.5 away and 1 wide. Equal columns of it cover unequal azimuths:
            // the column from j = 20 to 21 spans 0 to 2.86 degrees, the one from 0 to 1 only -45
            // to -43.53.
            const double left = std::atan2(double(j) / kPanoramaColumns - 0.5, 0.5);
            const double right = std::atan2(double(j + 1) / kPanoramaColumns - 0.5, 0.5);
            // The outer edges reach a little beyond the face, so that
            // neighbouring faces overlap.
            const double leftDeg = j == 0 ? -45.001 : left * kDegree;
            const double rightDeg = j == kPanoramaColumns - 1 ? 45.001 : right * kDegree;
            const double xL = (leftDeg + kCylinderOffset[i]) / band;
            const double xR = (rightDeg + kCylinderOffset[i]) / band;
            glBegin(GL_QUAD_STRIP);
            for (int k = 0; k <= kPanoramaColumns; ++k) {
                const double v = double(k) / kPanoramaColumns - 0.5;
                // Off the centre the plane is farther away, by 1 / cos. Its top edge, v = 0.5,
                // stands at 45 degrees in the middle but at about 35.3 at the sides, which is
                // where the mask cuts.
                const double eL = std::atan2(v, 0.5 / std::cos(left)) * kDegree;
                const double eR = std::atan2(v, 0.5 / std::cos(right)) * kDegree;
                glTexCoord2d(double(j) / kPanoramaColumns, double(k) / kPanoramaColumns);
                glVertex3d(xL, eL / band, 0.0);
                glTexCoord2d(double(j + 1) / kPanoramaColumns, double(k) / kPanoramaColumns);
                glVertex3d(xR, eR / band, 0.0);
            }
            glEnd();
        }
    }
    if (stereo != nullptr) stereo->ColorMaskEnd();
    glDisable(GL_STENCIL_TEST);
    PopGatherState();
}

void FishEye_cls::MakeLists(double angle) {
    if (mADList[0] != 0)
        for (GLuint& list : mADList) glDeleteLists(list, 1);
    const GLuint first = glGenLists(FACE_COUNT);
    for (int face = 0; face < FACE_COUNT; ++face) {
        mADList[face] = first + static_cast<GLuint>(face);
        // A list records coordinates only, no texture, so BindFace must choose the face's image
        // before the list is called.
        glNewList(mADList[face], GL_COMPILE);
        for (int i = 0; i < kDomeStrips; ++i) {
            const double t0 = double(i) / kDomeStrips;
            const double t1 = double(i + 1) / kDomeStrips;
            glBegin(GL_QUAD_STRIP);
            for (int j = 0; j <= kDomeStrips; ++j) {
                const double s = double(j) / kDomeStrips;
                double d0[3], d1[3];
                DomeDirection(face, s, t0, d0);
                DomeDirection(face, s, t1, d1);
                DrawDomeTexSegment(s, t0, t1, d0[0], d1[0], d0[1], d1[1], d0[2], d1[2], angle);
            }
            glEnd();
        }
        glEndList();
    }
}

void FishEye_cls::DrawDomeTexSegment(double s, double t0, double t1, double x0, double x1,
                                     double y0, double y1, double z0, double z1, double angle) {
    glTexCoord2d(s, t1);
    DomeVertex(x1, y1, z1, angle);
    glTexCoord2d(s, t0);
    DomeVertex(x0, y0, z0, angle);
}

// ---------------------------------------------------------------- masks

void FishEye_cls::MakeStencilBegin() {
    // Every pixel drawn from here gets stencil value 1, whatever the depth test says, while
    // colours and depth stay untouched. The caller must have enabled the stencil test, as without
    // it nothing is written to the stencil.
    glStencilFunc(GL_ALWAYS, 1, ~0u);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
}

void FishEye_cls::MakeStencilEnd() {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void FishEye_cls::MakeCirclePatternOnStencil() {
    MakeStencilBegin();
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3d(0, 0, 0);
    for (int k = 0; k <= 72; ++k) {
        // Steps of 5 degrees. With 3.1416 a hair above pi, the last point passes the first one
        // slightly and the fan closes without a gap.
        const double a = 2 * 3.1416 * k / 72;
        glVertex3d(k == 0 ? 0.5 : 0.5 * std::cos(a), k == 0 ? 0.0 : 0.5 * std::sin(a), 0);
    }
    glEnd();
    MakeStencilEnd();
}

void FishEye_cls::MakePanoramaMaskPatternOnStencil(double band) {
    MakeStencilBegin();
    // 0.196 x 180 is 35.28 degrees of elevation. At view angle 180 the band is 360, so the mask
    // reaches 0.098 above and below the centre.
    Quad(0.196 * 180.0 / band);
    MakeStencilEnd();
}
