// clsMouseCtrl.cpp -- mouse state of a view and normalised drag steps.
#include "view/clsMouseCtrl.h"

#include <algorithm>

#include "app/clsPreference.h"

// Records each mouse event of a view as plain fields and turns the recorded pixels into one
// normalised drag step. SetMouseInformation fills the state, the Is... queries pass its arrays to
// the preferences, and MouseNormalized_cls reads its positions. SetPreviousPosition has to come
// after the step is used, because drag detection and the step both compare against the previous
// position.
MouseCtrl_cls::MouseCtrl_cls(Preference_cls* preference) : mpCPreference(preference) {}

void MouseCtrl_cls::SetMouseInformation(const wxMouseEvent& event) {
    mAbModifier[MOD_SHIFT] = event.ShiftDown();
    mAbModifier[MOD_CTRL] = event.ControlDown();
    mAbModifier[MOD_ALT] = event.AltDown();
    mAbModifier[3] = false;
    mAbButton[BUTTON_LEFT] = event.LeftIsDown();
    mAbButton[BUTTON_MIDDLE] = event.MiddleIsDown();
    mAbButton[BUTTON_RIGHT] = event.RightIsDown();
    mAbButton[3] = false;
    mPosX = event.GetX();
    mPosY = event.GetY();

    // A double click presses the button as well.
    mbButtonDown = event.ButtonDown() || event.ButtonDClick();
    mbButtonUp = event.ButtonUp();
    mbWheel = event.GetEventType() == wxEVT_MOUSEWHEEL;
    const int delta = event.GetWheelDelta();
    // Whole notches only: with a delta of 120, a rotation of 240 gives 2 and -60 gives 0. The
    // delta test prevents a division by zero.
    mWheelSteps = mbWheel && delta != 0 ? event.GetWheelRotation() / delta : 0;
    const bool held = mAbButton[BUTTON_LEFT] || mAbButton[BUTTON_MIDDLE] || mAbButton[BUTTON_RIGHT];
    // Uses the buttons as the event reports them, before the emulation below can alter the arrays.
    // A motion event at an unchanged position is no drag step.
    mbDragging = event.GetEventType() == wxEVT_MOTION && held &&
                 (mPosX != mPrevPosX || mPosY != mPrevPosY);
    // The press point stays put for the whole drag, so scaling can measure against it.
    if (mbButtonDown) {
        mDownPosX = mPosX;
        mDownPosY = mPosY;
    }
    if (mpCPreference != nullptr) mpCPreference->ModulateBTN(mAbModifier, mAbButton);
}

void MouseCtrl_cls::SetPreviousPosition() {
    mPrevPosX = mPosX;
    mPrevPosY = mPosY;
}

bool MouseCtrl_cls::IsGyration() const {
    return mpCPreference != nullptr && mpCPreference->IsMouse4Gyration(mAbModifier, mAbButton);
}

bool MouseCtrl_cls::IsZoom() const {
    return mpCPreference != nullptr && mpCPreference->IsMouse4Zoom(mAbModifier, mAbButton);
}

bool MouseCtrl_cls::IsMoveCenter() const {
    return mpCPreference != nullptr && mpCPreference->IsMouse4MoveCenter(mAbModifier, mAbButton);
}

bool MouseCtrl_cls::IsMoveItem() const {
    return mpCPreference != nullptr && mpCPreference->IsMouse4MoveItem(mAbModifier, mAbButton);
}

bool MouseCtrl_cls::IsHitTest() const {
    return mpCPreference != nullptr && mpCPreference->IsMouse4HitTest(mAbModifier, mAbButton);
}

// Needs the press itself, so moving with the button held does not match again.
bool MouseCtrl_cls::IsShowMenu() const {
    return mbButtonDown && mpCPreference != nullptr &&
           mpCPreference->IsMouse4Menu(mAbModifier, mAbButton);
}

// --- MouseNormalized_cls ---------------------------------------------------

namespace {

// With w = 200, pixel 0 gives -1, 100 gives 0 and 150 gives 0.5. The divisor must not be 0.
float NormalX(int px, int w) { return static_cast<float>(2 * px - w) / static_cast<float>(w); }
// Flipped because pixel y grows downwards: with h = 100, pixel 25 gives 0.5.
float NormalY(int py, int h) { return static_cast<float>(h - 2 * py) / static_cast<float>(h); }

}  // namespace

MouseNormalized_cls::MouseNormalized_cls(const MouseCtrl_cls* mouse, const wxSize& size) {
    const int w = std::max(size.x, 1);
    const int h = std::max(size.y, 1);
    mPrevX = NormalX(mouse->mPrevPosX, w);
    mPrevY = NormalY(mouse->mPrevPosY, h);
    mCurX = NormalX(mouse->mPosX, w);
    mCurY = NormalY(mouse->mPosY, h);
    mDownX = NormalX(mouse->mDownPosX, w);
    mDownY = NormalY(mouse->mDownPosY, h);
}

void MouseNormalized_cls::LimitMove() {
    // Current 0.5 and previous 0 give a previous of 0.3, a step of 0.2. The current point stays
    // where the pointer is.
    mPrevX = std::min(std::max(mPrevX, mCurX - MAX_STEP), mCurX + MAX_STEP);
    mPrevY = std::min(std::max(mPrevY, mCurY - MAX_STEP), mCurY + MAX_STEP);
}

void MouseNormalized_cls::Invert() {
    mPrevX = -mPrevX;
    mPrevY = -mPrevY;
    mCurX = -mCurX;
    mCurY = -mCurY;
}
