// clsDolly.h -- camera motions of a view's drag and wheel steps.
//
// Applies one step of a drag (MouseNormalized_cls) to a view's camera for
// its display mode: orbit about the pivot (a pan in the axis views 1 to 6),
// zoom (the orthographic scale in the axis views), pan of camera and pivot
// together, and zoom by wheel notches (10 % per notch). The preferences'
// "GUI_GYRATION_INVERT=" and "GUI_ZOOM_INVERT=" turn the sense of orbit and
// zoom round. Each motion returns true: the view changed.
//
// GUI thread only.
#pragma once

#include <wx/gdicmn.h>

class MouseNormalized_cls;
class Position_cls;
class PositionAndDirection_cls;
class Preference_cls;

class Dolly_cls {
public:
    // The invert settings (not owned; may be null: nothing inverted).
    explicit Dolly_cls(Preference_cls* preference);

    // Sensitivity, the step (valid for the step only), the view size (its
    // width / height becomes the aspect ratio) and the view's display mode.
    void SetParameter(double sensitivity, MouseNormalized_cls* step, const wxSize& size,
                      int displayMode);
    bool Gyration(PositionAndDirection_cls* camera);
    bool Zoom(PositionAndDirection_cls* camera, float* orthoScale);
    bool MoveCenter(PositionAndDirection_cls* camera, Position_cls* pivot);
    // Wheel steps (+-1 per notch). Steps that would bring the distance to
    // the pivot or the orthographic scale to zero or below change nothing
    // (false).
    bool ZoomWheel(PositionAndDirection_cls* camera, double steps, float* orthoScale);

    bool IsAxisView() const { return mDisplayMode >= 1 && mDisplayMode <= 6; }

    Preference_cls* mpCPreference;
    double mSensitivity = 1.0;
    double mAspectRatio = 1.0;
    MouseNormalized_cls* mpCMouse = nullptr;
    int mDisplayMode = 0;
};
