// clsGLPerspective.cpp -- viewport, projection and viewing transform.
#include "view/clsGLPerspective.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "view/clsPositionAndDirection.h"
#include "view/clsTextureBase.h"

namespace {

// The camera code's pi.
constexpr double kPi = 3.14159;

}  // namespace

// The clip size starts equal to the window size, so both aspect ratios agree until one of the
// setters is called.
GLPerspective_cls::GLPerspective_cls(int w, int h, double angle, double nearClip, double farClip)
    : mbPerspective(true),
      mbFitWidth(false),
      mAngle(angle),
      mNear(nearClip),
      mFar(farClip),
      mWindowWidth(w),
      mWindowHeight(h),
      mClipWidth(w),
      mClipHeight(h) {}

void GLPerspective_cls::SetWindowSize(int w, int h) {
    mWindowWidth = w;
    mWindowHeight = h;
}

void GLPerspective_cls::SetClipSize(int w, int h) {
    mClipWidth = w;
    mClipHeight = h;
}

double GLPerspective_cls::GetAspectRatio() const {
    return static_cast<double>(mWindowWidth) / mWindowHeight;
}

double GLPerspective_cls::GetClipAspectRatio() const {
    return static_cast<double>(mClipWidth) / mClipHeight;
}

// Leaves the projection matrix selected and reset. SetPerspectiveOnGL multiplies onto the current
// matrix, so it relies on this state.
void GLPerspective_cls::SetViewportOnGL() const {
    glViewport(0, 0, mWindowWidth, mWindowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
}

double GLPerspective_cls::GetLoadedAngle(bool widen) const {
    const double clipAspect = GetClipAspectRatio();
    // The negated test also sends a NaN ratio to the plain angle. For 45 degrees and a clip aspect
    // of 2, the widened result is 2 * atan(0.414 * 2), about 79.3 degrees.
    if (!widen || !(clipAspect > 1.0)) return mAngle;
    // The vertical angle that shows the height's angle across the width.
    return 2.0 * std::atan(std::tan(mAngle * kPi / 360.0) * clipAspect) * 180.0 / kPi;
}

void GLPerspective_cls::SetPerspectiveOnGL(const PositionAndDirection_cls* camera,
                                           bool widen) const {
    const double aspect = GetAspectRatio();
    if (mbPerspective) {
        gluPerspective(GetLoadedAngle(widen), aspect, mNear, mFar);
        return;
    }
    // Only this orthographic branch reads the camera, so it may be null in perspective mode; widen
    // has no effect here. At distance 10 and aspect 2, s is 5: the view spans 10 by 5 when fitting
    // the width, otherwise 20 by 10.
    const double s = static_cast<float>(0.5 * camera->GetDistanceToAnc());
    if (mbFitWidth)
        glOrtho(-s, s, -s / aspect, s / aspect, -1000.0, 1000.0);
    else
        glOrtho(-s * aspect, s * aspect, -s, s, -1000.0, 1000.0);
}

void GLPerspective_cls::SetModelOrProjectionViewOnGL(const PositionAndDirection_cls* camera,
                                                     unsigned matrixMode) {
    const double* f = camera->mCDirection.mAFront;
    const double* u = camera->mCDirection.mAUp;
    const double* s = camera->mCDirection.mASide;
    const double* p = camera->mCPosition.mAPos;
    // Rows (s, 0), (u, 0), (-f, 0), (0, 0, 0, 1), stored column by column.
    const GLdouble m[16] = {s[0], u[0], -f[0], 0.0, s[1], u[1], -f[1], 0.0,
                            s[2], u[2], -f[2], 0.0, 0.0,  0.0,  0.0,   1.0};
    glMatrixMode(matrixMode);
    glLoadIdentity();
    glMultMatrixd(m);
    // Issued last, so it acts on points first: the camera position moves to the origin, then the
    // rows above turn the front direction to -z. The chosen matrix mode stays selected.
    glTranslated(-p[0], -p[1], -p[2]);
}

void GLPerspective_cls::Push2DMatrix(int w, int h) { TextureBase_cls::Push2DMatrix(w, h); }

void GLPerspective_cls::Pop2DMatrix() { TextureBase_cls::Pop2DMatrix(); }
