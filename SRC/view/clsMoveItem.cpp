// clsMoveItem.cpp -- moving, scaling and rotating the selected scene object.
#include "view/clsMoveItem.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "scene/clsSceneObj.h"
#include "view/clsGLGuides.h"
#include "view/clsGLPerspective.h"
#include "view/clsMouseCtrl.h"
#include "view/clsPositionAndDirection.h"

// Turns drag steps into a live position, rotation offset and scale factors for the selected
// object, and draws the matching guide. The live values are statics, so every view's instance
// works on the same selection, while the dragging flag and the pointer belong to each instance.
// GetGLMatrixInfo must have captured the scene's matrices before screen positions mean anything.
// For each step SetParameter comes first, then MoveItem, which hands over to the translate, rotate
// or scale method; FinishDragging finally writes the result into the object's groups.
SceneObj_cls* MoveItem_cls::mspCSelectedObject = nullptr;
double MoveItem_cls::msSelectedItemPos[3] = {0.0, 0.0, 0.0};
double MoveItem_cls::msSelectedItemPosOrg[3] = {0.0, 0.0, 0.0};
// Degrees added during the drag, kept apart from the start angles so that FinishDragging can apply
// only the difference.
double MoveItem_cls::msSelectedItemDRot[3] = {0.0, 0.0, 0.0};
double MoveItem_cls::msSelectedItemYPROrg[3] = {0.0, 0.0, 0.0};
// Factors relative to the object's own scale, not absolute scales; 1 means unchanged.
double MoveItem_cls::msSelectedItemScale[3] = {1.0, 1.0, 1.0};
double MoveItem_cls::msSelectedItemScaleOrg[3] = {1.0, 1.0, 1.0};
// All zero until the first GetGLMatrixInfo; gluProject then fails and the projected positions
// below keep their old values.
double MoveItem_cls::mMatrixModelView[16] = {};
double MoveItem_cls::mMatrixProjection[16] = {};
int MoveItem_cls::mMatrixViewport[4] = {};
double MoveItem_cls::mPosItemOnW[3] = {0.0, 0.0, 0.0};
double MoveItem_cls::mPosItemOrgOnW[3] = {0.0, 0.0, 0.0};

namespace {

// Drag rotation in degrees per unit of the swept angle.
constexpr double kRotationPerStep = 75.0;
// The move sensitivity per unit of the object's depth before the camera.
constexpr double kMovePerDepth = -0.3;

// The three values of a group at the current scene time (fallback without
// the group or its components).
void ValuesNow(ParamGroup_cls* group, double fallback, double* out) {
    // Stays empty without a group, so all three outputs take the fallback. A scale group with the
    // single value 2 gives 2, 1, 1.
    std::vector<double> values;
    if (group != nullptr) values = group->GetInterpolatedValue(Parameters_cls::msCurrentDoubleIndex);
    for (size_t i = 0; i < 3; ++i) out[i] = i < values.size() ? values[i] : fallback;
}

// A placement at p facing -z with up +y.
PositionAndDirection_cls UnitFrameAt(const double* p) {
    // The last triple, +x, is front cross up and completes the frame, so its axes are the world
    // axes.
    return PositionAndDirection_cls(p[0], p[1], p[2], 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
}

// Component i of a group (null when missing).
Parameters_cls* Component(ParamGroup_cls* group, int i) {
    return group != nullptr ? group->GetPCParam(i) : nullptr;
}

}  // namespace

MoveItem_cls::MoveItem_cls(Preference_cls* preference, GLGuides_cls* guideTranslate,
                           GLGuides_cls* guideScale, GLGuides_cls* guideRotation)
    : mpCGuideTranslate(guideTranslate), mpCGuideScale(guideScale),
      mpCGuideRotation(guideRotation) {
    (void)preference;
}

// Null only clears the pointer; the live values of the former selection remain until another
// object is chosen.
void MoveItem_cls::SetSelection(SceneObj_cls* object) {
    mspCSelectedObject = object;
    if (object == nullptr) return;
    ValuesNow(object->mpCTrans, 0.0, msSelectedItemPos);
    ValuesNow(object->mpCRot, 0.0, msSelectedItemYPROrg);
    ValuesNow(object->mpCScale, 1.0, msSelectedItemScaleOrg);
    // Neutral start values: with factor 1 and offset 0, ending the drag leaves scale and rotation
    // as they were.
    for (int i = 0; i < 3; ++i) {
        msSelectedItemPosOrg[i] = msSelectedItemPos[i];
        msSelectedItemScale[i] = 1.0;
        msSelectedItemDRot[i] = 0.0;
    }
    // Fixed end of the guide line, computed with the matrices captured last.
    Project(msSelectedItemPosOrg, mPosItemOrgOnW);
}

void MoveItem_cls::InitializeMoveItem() {
    if (mspCSelectedObject != nullptr) SetSelection(mspCSelectedObject);
}

// Reads whatever is current, so it must run while the scene's camera matrices and viewport are
// still set.
void MoveItem_cls::GetGLMatrixInfo() {
    glGetDoublev(GL_MODELVIEW_MATRIX, mMatrixModelView);
    glGetDoublev(GL_PROJECTION_MATRIX, mMatrixProjection);
    glGetIntegerv(GL_VIEWPORT, mMatrixViewport);
}

// Projects into a local first, so a failure cannot leave out half written.
bool MoveItem_cls::Project(const double* p, double* out) {
    double w[3];
    if (gluProject(p[0], p[1], p[2], mMatrixModelView, mMatrixProjection, mMatrixViewport, &w[0],
                   &w[1], &w[2]) != GL_TRUE)
        return false;
    for (int i = 0; i < 3; ++i) out[i] = w[i];
    return true;
}

double MoveItem_cls::ViewportYScale() const {
    const int vw = mMatrixViewport[2];
    const int vh = mMatrixViewport[3];
    // With aspect 2, a 1000 x 500 viewport gives 2 * 500 / 1000 = 1 and a square one gives 2.
    // Without a captured viewport the factor is 1.
    return vw > 0 && vh > 0 ? mAspectRatio * vh / vw : 1.0;
}

void MoveItem_cls::SetParameter(double sensitivity, MouseNormalized_cls* step,
                                const wxSize& size, int displayMode) {
    (void)sensitivity;
    (void)displayMode;
    // Keeps the pointer, not a copy: the step must outlive the MoveItem call that follows.
    mpCMouse = step;
    mAspectRatio = size.y != 0 ? static_cast<double>(size.x) / size.y : 1.0;
    // Copied because DrawMouseGuide needs the pointer position after the step object is gone.
    if (step != nullptr) {
        mMouseX = step->mCurX;
        mMouseY = step->mCurY;
    }
}

bool MoveItem_cls::MoveItem(PositionAndDirection_cls* camera, const wxSize& size, int mode,
                            int axis, bool invert) {
    (void)size;
    if (mspCSelectedObject == nullptr) return false;
    // The scene time may have changed since the object was selected, so the start values are read
    // again before the first step is applied.
    if (!mbItemDragging) {
        SetSelection(mspCSelectedObject);
        mbItemDragging = true;
    }
    // Still true: the result says that an object is selected, not that something moved.
    if (mpCMouse == nullptr || camera == nullptr) return true;

    Project(msSelectedItemPos, mPosItemOnW);
    const int vw = mMatrixViewport[2] > 0 ? mMatrixViewport[2] : 1;
    const int vh = mMatrixViewport[3] > 0 ? mMatrixViewport[3] : 1;
    // From window pixels to the pointer's range: pixel 750 of 1000 gives 0.5. The y below also
    // gets the viewport factor, so that u and v are plain differences.
    const double ix = 2.0 * mPosItemOnW[0] / vw - 1.0;
    const double iy = ViewportYScale() * (2.0 * mPosItemOnW[1] / vh - 1.0);
    const double cx = mpCMouse->mCurX;
    const double cy = mpCMouse->mCurY;
    const double stepX = mpCMouse->GetDX();
    const double stepY = mpCMouse->GetDY();
    const double u = cx - ix;
    const double v = cy - iy;

    if (mode == 1) {
        const double du = mpCMouse->mDownX - ix;
        const double dv = mpCMouse->mDownY - iy;
        const double atPress = std::sqrt(du * du + dv * dv);
        // Measured from the press rather than from the last step, so nothing accumulates: 0.2 at
        // the press and 0.3 now give 1.5, and going back to 0.2 gives 1 again.
        if (atPress > 0.0) MoveItemScale(std::sqrt(u * u + v * v) / atPress, axis);
    } else if (mode == 2) {
        const double r2 = u * u + v * v;
        if (r2 > 0.0) {
            // Cross product of step and offset over the squared distance, which approximates the
            // swept angle for small steps. Offset (0.5, 0) and step (0, 0.1) give -0.05 / 0.25 =
            // -0.2, so a counter-clockwise sweep is negative.
            double w = (stepX * v - stepY * u) / r2;
            if (invert) w = -w;
            // A free rotation turns about z; DrawMouseGuide makes the same substitution and must
            // stay in agreement.
            MoveItemRotate(w, axis == -1 ? 2 : axis);
        }
    } else if (mode == 0) {
        MoveItemTranslate(camera, mAspectRatio, stepX, stepY, axis);
    }
    return true;
}

void MoveItem_cls::MoveItemTranslate(PositionAndDirection_cls* camera, double aspect, double dx,
                                     double dy, int axis) {
    // The object's position combined with the camera's direction makes the step act in the view
    // plane.
    PositionAndDirection_cls moved(
        Position_cls(msSelectedItemPos[0], msSelectedItemPos[1], msSelectedItemPos[2], 0, 0, 0),
        camera->mCDirection);
    // Scales the step with depth: at a projected distance of 10 the sensitivity is -3, at 20 it is
    // -6.
    moved.SetSensitivity(kMovePerDepth * camera->GetProjectedDistance(msSelectedItemPos));
    moved.SetAspectRatio(aspect);
    const PositionAndDirection_cls reference = UnitFrameAt(msSelectedItemPosOrg);
    moved.Translate(static_cast<float>(dx), static_cast<float>(dy), 4, &reference);
    for (int i = 0; i < 3; ++i) {
        // Only the chosen axis moves; without one all three do.
        const bool free = axis < 0 || axis > 2 || i == axis;
        // Locked axes go back to the start position, not to their last live value, so choosing an
        // axis in mid-drag drops what the others had moved.
        msSelectedItemPos[i] = free ? moved.mCPosition.mAPos[i] : msSelectedItemPosOrg[i];
    }
}

void MoveItem_cls::MoveItemRotate(double d, int axis) {
    // Accumulates over the steps: d = 0.1 adds 7.5 degrees. Other axis numbers are ignored, so the
    // caller has to map -1 first.
    if (axis >= 0 && axis < 3) msSelectedItemDRot[axis] += kRotationPerStep * d;
}

void MoveItem_cls::MoveItemScale(double s, int axis) {
    if (axis == -1) {
        for (double& factor : msSelectedItemScale) factor = s;
    } else if (axis >= 0 && axis < 3) {
        // The other two factors keep what earlier steps of this drag gave them.
        msSelectedItemScale[axis] = s;
    }
}

void MoveItem_cls::FinishDragging() {
    if (SceneObj_cls* object = mspCSelectedObject) {
        for (int i = 0; i < 3; ++i) {
            // The position is written as an absolute value, whereas rotation and scale are applied
            // to the component's current value: 30 degrees with offset 15 becomes 45, and scale 2
            // with factor 1.5 becomes 3.
            if (Parameters_cls* c = Component(object->mpCTrans, i))
                c->SetCurrentValue(msSelectedItemPos[i]);
            if (Parameters_cls* c = Component(object->mpCRot, i))
                c->SetCurrentValue(c->GetCurrentValue() + msSelectedItemDRot[i]);
            if (Parameters_cls* c = Component(object->mpCScale, i))
                c->SetCurrentValue(c->GetCurrentValue() * msSelectedItemScale[i]);
        }
    }
    // The cleared flag makes the next MoveItem capture new start values, which also puts the scale
    // factors back to 1.
    for (double& d : msSelectedItemDRot) d = 0.0;
    mbItemDragging = false;
}

void MoveItem_cls::DrawMouseGuide(int mode, int axis, int w, int h, int w2, int h2) {
    (void)w;
    (void)h;
    double modelView[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    // Element 14 is the z translation of the column-major matrix. The eye looks along -z, so the
    // negated value is the depth of the current origin, and the guide's size follows it.
    const double size = -modelView[14];
    const PositionAndDirection_cls item = UnitFrameAt(msSelectedItemPos);
    const double origin[3] = {0.0, 0.0, 0.0};
    const PositionAndDirection_cls reference = UnitFrameAt(origin);
    double rotation[3];
    // Start angles plus the live offset, so the scale and rotation guides turn with the drag
    // although the object does not.
    for (int i = 0; i < 3; ++i) rotation[i] = msSelectedItemYPROrg[i] + msSelectedItemDRot[i];

    // A move needs no line to the pointer, so it ends here.
    if (mode == 0) {
        if (mpCGuideTranslate != nullptr) mpCGuideTranslate->DrawGuide(item, size, reference, axis, nullptr);
        return;
    }
    if (mode == 1) {
        if (mpCGuideScale != nullptr) mpCGuideScale->DrawGuide(item, size, reference, axis, rotation);
    } else if (mode == 2) {
        if (axis == -1) axis = 2;
        if (mpCGuideRotation != nullptr)
            mpCGuideRotation->DrawGuide(item, size, reference, axis, rotation);
    } else {
        return;
    }
    if (!mbItemDragging) return;

    static const float kColours[4][4] = {
        {0.8f, 0.8f, 0.8f, 1.0f}, {1.0f, 0.3f, 0.3f, 1.0f}, {0.2f, 1.0f, 0.2f, 1.0f},
        {0.2f, 0.2f, 1.0f, 1.0f}};
    // Row 0 is the grey of a free drag and axis 0 takes row 1. A free rotation has already become
    // axis 2 and is drawn blue.
    const float* colour = kColours[axis >= 0 && axis <= 2 ? axis + 1 : 0];
    const double yScale = w2 > 0 ? mAspectRatio * h2 / w2 : 1.0;
    const int x0 = static_cast<int>(mPosItemOrgOnW[0]);
    const int y0 = static_cast<int>(mPosItemOrgOnW[1]);
    const int x1 = static_cast<int>((0.5 * mMouseX + 0.5) * w2);
    // Undoes the y factor that MoveItem applies: pointer y 0.5 with aspect 2 on a 1000 x 1000
    // target gives (0.125 + 0.5) * 1000 = 625.
    const int y1 = static_cast<int>((0.5 * mMouseY / yScale + 0.5) * h2);
    // Saves the stipple switch, line pattern and colour changed below, so that they do not leak
    // into later drawing.
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    GLPerspective_cls::Push2DMatrix(w2, h2);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0xF0F0);
    glColor4fv(colour);
    glBegin(GL_LINES);
    glVertex2i(x0, y0);
    glVertex2i(x1, y1);
    glEnd();
    GLPerspective_cls::Pop2DMatrix();
    glPopAttrib();
}
