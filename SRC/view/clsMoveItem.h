// clsMoveItem.h -- moving, scaling and rotating the selected scene object
// by dragging in a view.
//
// The selection is process-wide: one selected object (the camera or anchor
// path, a light, a filter's object) shared by all views, with its live drag
// values, in the statics. Each view owns one MoveItem_cls that turns its
// drag steps into the live position (moved in the view plane, faster for
// distant objects, or along one axis), a rotation offset per axis (the angle
// swept around the object on screen) and scale factors (the pointer's
// distance from the object now over that at the press). The end of a drag
// writes them into the current values of the object's translate, rotation
// and scale groups; the view then keys them as one undo step. During the
// drag the object itself stays where its groups put it; the guide drawn at
// the live values follows the pointer.
//
// Screen positions: the scene draw captures its GL matrices (GetGLMatrixInfo)
// and the object is projected with them. The pointer's normalised y is
// compared with the projected y scaled by the view's aspect ratio over that
// of the captured viewport, which is the identity for a direct draw and the
// aspect ratio for the square off-screen faces fitted to the view's width.
//
// A pointer exactly on the object's screen position (rotation) or a press
// exactly there (scale) gives no angle or ratio: that step changes nothing.
//
// GUI thread only; drawing needs a GL context current.
#pragma once

#include <wx/gdicmn.h>

class GLGuides_cls;
class MouseNormalized_cls;
class PositionAndDirection_cls;
class Preference_cls;
class SceneObj_cls;

class MoveItem_cls {
public:
    // The preferences (not used by the manipulation) and the three shared
    // guides, kinds 0, 1 and 2 (not owned).
    MoveItem_cls(Preference_cls* preference, GLGuides_cls* guideTranslate,
                 GLGuides_cls* guideScale, GLGuides_cls* guideRotation);

    // Makes the object (null: none) the selected one and captures its start
    // values at the current scene time: position, rotation and scale, scale
    // factors 1, no rotation offset.
    static void SetSelection(SceneObj_cls* object);
    static SceneObj_cls* GetSelection() { return mspCSelectedObject; }
    // Captures the start values of the selected object again (a new time).
    static void InitializeMoveItem();
    // Captures the current GL model-view, projection and viewport.
    static void GetGLMatrixInfo();

    // Records one drag step (valid for the step only), the aspect ratio of
    // the view size and the step's pointer. Sensitivity and display mode are
    // not used.
    void SetParameter(double sensitivity, MouseNormalized_cls* step, const wxSize& size,
                      int displayMode);
    // One drag step: mode 0 move, 1 scale, 2 rotate; axis 0, 1, 2 or -1
    // free; invert turns the sense of rotation round. False when no object
    // is selected; the first step of a drag captures fresh start values.
    bool MoveItem(PositionAndDirection_cls* camera, const wxSize& size, int mode, int axis,
                  bool invert);
    // Moves the live position by the step in the camera's view plane,
    // restricted to the axis (0 x, 1 y, 2 z; others: free).
    void MoveItemTranslate(PositionAndDirection_cls* camera, double aspect, double dx, double dy,
                           int axis);
    // Adds 75 x d degrees to the live rotation of the axis (axis >= 0).
    void MoveItemRotate(double d, int axis);
    // Axis -1: all three scale factors := s; else that axis's factor.
    void MoveItemScale(double s, int axis);
    // Writes the drag into the selected object's current values and ends it.
    void FinishDragging();
    // The guide of the mode at the live values and, while a scale or
    // rotation drag runs, a stippled line from the start position to the
    // pointer in a w2 x h2 pixel projection (the target drawn into).
    void DrawMouseGuide(int mode, int axis, int w, int h, int w2, int h2);

    bool IsItemDragging() const { return mbItemDragging; }

    GLGuides_cls* mpCGuideTranslate;
    GLGuides_cls* mpCGuideScale;
    GLGuides_cls* mpCGuideRotation;
    bool mbItemDragging = false;
    double mAspectRatio = 1.0;
    MouseNormalized_cls* mpCMouse = nullptr;
    float mMouseX = 0.0f;
    float mMouseY = 0.0f;

    static SceneObj_cls* mspCSelectedObject;
    static double msSelectedItemPos[3];
    static double msSelectedItemPosOrg[3];
    static double msSelectedItemDRot[3];
    static double msSelectedItemYPROrg[3];
    static double msSelectedItemScale[3];
    static double msSelectedItemScaleOrg[3];
    static double mMatrixModelView[16];
    static double mMatrixProjection[16];
    static int mMatrixViewport[4];
    static double mPosItemOnW[3];
    static double mPosItemOrgOnW[3];

private:
    // Window coordinates of p with the captured matrices; false (out left
    // as it was) when they give none.
    static bool Project(const double* p, double* out);
    // The factor from the captured viewport's normalised y to the view's.
    double ViewportYScale() const;
};
