// clsNavigators.cpp -- orientation gizmo, manipulator buttons and state.
#include "view/clsNavigators.h"

#include <GL/gl.h>

#include "view/clsCone.h"
#include "view/clsFBO.h"
#include "view/clsGLPerspective.h"

// Renders a small axis gizmo off screen and keeps the manipulator mode and drag axis that the
// buttons and callers choose. MakeImage must run before Show, which only copies the finished image
// onto the view. Mode, axis and buttons are static, so a click in one view changes the state for
// all of them, while each navigator owns its gizmo image.
int Navigators_cls::msManipulatorMode = Navigators_cls::MODE_TRANSLATE;
int Navigators_cls::msDragMode = Navigators_cls::DRAG_FREE;
// The last offsets 52, 28 and 4 are 24 apart, which stacks the buttons in one column.
GLButton_cls Navigators_cls::msCGLBTNTrans(GLButton_cls::ANCHOR_LEFT, 4, 52);
GLButton_cls Navigators_cls::msCGLBTNRot(GLButton_cls::ANCHOR_LEFT, 4, 28);
GLButton_cls Navigators_cls::msCGLBTNScale(GLButton_cls::ANCHOR_LEFT, 4, 4);

Navigators_cls::Navigators_cls(MainGLCanvas_cls* canvas) : mpCCanvas(canvas) {}

Navigators_cls::~Navigators_cls() { delete mpCFBO; }

void Navigators_cls::InitializeStaticMembers() {
    // Run once for each new set of views: a name of a context that is gone
    // would be another texture in this one (the upload would overwrite it).
    for (GLButton_cls* button : {&msCGLBTNRot, &msCGLBTNTrans, &msCGLBTNScale}) button->mTexture = 0;
    msCGLBTNRot.MakeTextureFromImage("ICONS/Rotation.png");
    msCGLBTNTrans.MakeTextureFromImage("ICONS/Translation.png");
    msCGLBTNScale.MakeTextureFromImage("ICONS/Scale.png");
}

// Leaves the current matrix moved and scaled, so each caller wraps it in a push and pop. The cone
// spans 0.6 to 0.6 + 0.4 = 1, the end of the line.
void Navigators_cls::ShowArrow() {
    glBegin(GL_LINES);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(1.0, 0.0, 0.0);
    glEnd();
    glTranslated(0.6, 0.0, 0.0);
    glScaled(0.4, 0.4, 0.4);
    Cone_cls::Draw();
}

void Navigators_cls::MakeImage(PositionAndDirection_cls camera) {
    if (mpCFBO == nullptr) {
        mpCFBO = new FBO_cls(IMAGE_SIZE, IMAGE_SIZE);
        mpCFBO->MakeFBO(true);
    }
    Cone_cls::InitializeIfNot();
    // Both matrix stacks are saved before the image gets its own projection and view, and restored
    // at the end.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    mpCFBO->Begin(true, false);
    // Set explicitly because the caller's state is unknown here: lighting, a texture or an active
    // shader would change the plain arrow colours.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glUseProgram(0);

    // Six units from the origin, looking at it with the camera's frame.
    PositionAndDirection_cls eye = camera;
    // A front of (0, 0, -1) puts the eye at (0, 0, 6).
    for (int i = 0; i < 3; ++i) eye.mCPosition.mAPos[i] = -6.0 * camera.mCDirection.mAFront[i];
    GLPerspective_cls projection(IMAGE_SIZE, IMAGE_SIZE, 15, 0.03, 5000);
    projection.SetViewportOnGL();
    projection.SetPerspectiveOnGL(&eye, true);
    GLPerspective_cls::SetModelOrProjectionViewOnGL(&eye, GL_MODELVIEW);

    glLineWidth(5.0f);
    // Moves the arrows' common origin off centre, so each axis runs from -0.25 to 0.75 and the
    // group sits nearer the middle of the image.
    glTranslated(-0.25, -0.25, -0.25);
    glPushMatrix();
    glColor4f(1.0f, 0.1f, 0.1f, 1.0f);
    ShowArrow();
    glPopMatrix();
    glPushMatrix();
    glColor4f(0.1f, 1.0f, 0.1f, 1.0f);
    // Turns the +x arrow onto +y.
    glRotated(90.0, 0.0, 0.0, 1.0);
    ShowArrow();
    glPopMatrix();
    glPushMatrix();
    glColor4f(0.1f, 0.1f, 1.0f, 1.0f);
    // A negative quarter turn about y takes +x to +z; a positive one would give -z.
    glRotated(-90.0, 0.0, 1.0, 0.0);
    ShowArrow();
    glPopMatrix();

    FBO_cls::End();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void Navigators_cls::Show(int width, int height) {
    if (mpCFBO == nullptr) return;
    // Keeps state changed by drawing the image away from the caller.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    mpCFBO->DrawOnScreen2D(width, height, SHOWN_SIZE, SHOWN_SIZE, SHOWN_LEFT, 0, false);
    glPopAttrib();
}

bool Navigators_cls::CheckGLButton(int width, int height, int x, int y) {
    // The else-if chain lets one click choose at most one mode, and the result tells the caller
    // whether a button took it.
    if (msCGLBTNScale.IsMouseOnButton(width, height, x, y)) {
        ScaleMode();
    } else if (msCGLBTNRot.IsMouseOnButton(width, height, x, y)) {
        RotationMode();
    } else if (msCGLBTNTrans.IsMouseOnButton(width, height, x, y)) {
        TranslationMode();
    } else {
        return false;
    }
    return true;
}

void Navigators_cls::DrawButton(int width, int height) {
    // One unit per pixel of the view, in which the buttons place themselves; the pop must follow
    // the last button.
    GLPerspective_cls::Push2DMatrix(width, height);
    msCGLBTNScale.DrawButton(width, msManipulatorMode == MODE_SCALE);
    msCGLBTNRot.DrawButton(width, msManipulatorMode == MODE_ROTATE);
    msCGLBTNTrans.DrawButton(width, msManipulatorMode == MODE_TRANSLATE);
    GLPerspective_cls::Pop2DMatrix();
}

bool Navigators_cls::UpdateStatus(int width, int height, int x, int y) {
    // All three are evaluated: leaving one button for the next clears it.
    const bool scale = msCGLBTNScale.UpdateStatus(width, height, x, y);
    const bool rotation = msCGLBTNRot.UpdateStatus(width, height, x, y);
    const bool translation = msCGLBTNTrans.UpdateStatus(width, height, x, y);
    // Combined from stored results, since || on the calls themselves would stop at the first true
    // one.
    return scale || rotation || translation;
}

void Navigators_cls::SetDragMode(int axis) {
    // From free, choosing 0 gives 0 and choosing 0 again gives -1; from 0, choosing 1 switches
    // straight to 1.
    msDragMode = (axis == msDragMode) ? DRAG_FREE : axis;
}
