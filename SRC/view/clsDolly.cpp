// clsDolly.cpp -- camera motions of a view's drag and wheel steps.
#include "view/clsDolly.h"

#include "app/clsPreference.h"
#include "view/clsMouseCtrl.h"
#include "view/clsPositionAndDirection.h"

namespace {

// Translate's axis mask that lets every axis move.
constexpr int kMoveAllAxes = 4;

}  // namespace

Dolly_cls::Dolly_cls(Preference_cls* preference) : mpCPreference(preference) {}

void Dolly_cls::SetParameter(double sensitivity, MouseNormalized_cls* step, const wxSize& size,
                             int displayMode) {
    mSensitivity = sensitivity;
    mpCMouse = step;
    mAspectRatio = size.y != 0 ? static_cast<double>(size.x) / size.y : 1.0;
    mDisplayMode = displayMode;
}

bool Dolly_cls::Gyration(PositionAndDirection_cls* camera) {
    if (camera == nullptr || mpCMouse == nullptr) return false;
    // The inversion works on a copy: other motions of the same step see the
    // step as it came.
    MouseNormalized_cls step = *mpCMouse;
    if (mpCPreference != nullptr && mpCPreference->mCGyrationInvert.mValue) step.Invert();
    camera->SetSensitivity(mSensitivity);
    if (IsAxisView()) {
        camera->SetSensitivity(mSensitivity * camera->GetProjectedDistanceToAnc());
        camera->SetAspectRatio(mAspectRatio);
        camera->Translate(step.GetDX(), step.GetDY(), kMoveAllAxes, nullptr);
    } else {
        camera->TrackBall(step.mPrevX, step.mPrevY, step.mCurX, step.mCurY);
    }
    return true;
}

bool Dolly_cls::Zoom(PositionAndDirection_cls* camera, float* orthoScale) {
    if (camera == nullptr || mpCMouse == nullptr) return false;
    MouseNormalized_cls step = *mpCMouse;
    if (mpCPreference != nullptr && mpCPreference->mCZoomInvert.mValue) step.Invert();
    if (IsAxisView()) {
        if (orthoScale != nullptr) *orthoScale *= (1.0f + step.GetDY()) - 0.2f * step.GetDX();
    } else {
        camera->SetSensitivity(1.0);
        camera->Zoom(step.GetDX(), step.GetDY());
    }
    return true;
}

bool Dolly_cls::MoveCenter(PositionAndDirection_cls* camera, Position_cls* pivot) {
    if (camera == nullptr || mpCMouse == nullptr) return false;
    const double sensitivity = 0.5 * mSensitivity * camera->GetProjectedDistanceToAnc();
    const float dx = mpCMouse->GetDX();
    const float dy = mpCMouse->GetDY();
    camera->SetSensitivity(sensitivity);
    camera->SetAspectRatio(mAspectRatio);
    camera->Translate(dx, dy, kMoveAllAxes, nullptr);
    if (pivot != nullptr) {
        // The pivot moves as a placement with the camera's frame would.
        PositionAndDirection_cls moved(*pivot, camera->mCDirection);
        moved.SetSensitivity(sensitivity);
        moved.SetAspectRatio(mAspectRatio);
        moved.Translate(dx, dy, kMoveAllAxes, nullptr);
        for (int i = 0; i < 3; ++i) pivot->mAPos[i] = moved.mCPosition.mAPos[i];
    }
    return true;
}

bool Dolly_cls::ZoomWheel(PositionAndDirection_cls* camera, double steps, float* orthoScale) {
    if (camera == nullptr) return false;
    if (mpCPreference != nullptr && mpCPreference->mCZoomInvert.mValue) steps = -steps;
    // Ten or more notches at once towards the pivot would put the camera on
    // it (or behind it) and flatten the axis views: such a step is dropped.
    const double factor = 1.0 + 0.1 * steps;
    if (!(factor > 0.0)) return false;
    if (IsAxisView()) {
        if (orthoScale != nullptr) *orthoScale = static_cast<float>(*orthoScale * factor);
    } else {
        camera->SetSensitivity(1.0);
        camera->Zoom(0.0f, static_cast<float>(0.1 * steps));
    }
    return true;
}
