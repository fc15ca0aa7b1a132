// The mouse state of a view (recording, emulation, drag steps) and the
// normalised drag step.
#include <gtest/gtest.h>

#include <cmath>

#include <wx/event.h>

#include "app/clsPreference.h"
#include "view/clsMouseCtrl.h"

namespace {

// Builds a mouse event with the button and modifier state set by hand. The flags are positional,
// in the order left, middle, shift, ctrl, alt, so "true, false, false, false, true" means the left
// button with Alt.
wxMouseEvent Event(wxEventType type, int x, int y, bool left = false, bool middle = false,
                   bool shift = false, bool ctrl = false, bool alt = false) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetLeftDown(left);
    event.SetMiddleDown(middle);
    event.SetShiftDown(shift);
    event.SetControlDown(ctrl);
    event.SetAltDown(alt);
    return event;
}

// The mouse state takes the address of the preference that supplies its bindings. The preference
// must therefore be declared first, so that it is built before the mouse state and destroyed after
// it.
class MouseState : public ::testing::Test {
protected:
    Preference_cls mPreference{nullptr, nullptr, "art"};
    MouseCtrl_cls mMouse{&mPreference};
};

}  // namespace

TEST_F(MouseState, APressRecordsThePressPointAndOnlyAMovedMotionWithAButtonIsADragStep) {
    mMouse.SetMouseInformation(Event(wxEVT_LEFT_DOWN, 30, 40, true));
    EXPECT_TRUE(mMouse.IsButtonDown());
    EXPECT_FALSE(mMouse.IsMouseDragging());
    EXPECT_EQ(mMouse.mDownPosX, 30);
    EXPECT_EQ(mMouse.mDownPosY, 40);
    // Makes 30, 40 the point that the next motions are compared with. It is not called again in
    // this test, so each later motion is measured from here.
    mMouse.SetPreviousPosition();

    mMouse.SetMouseInformation(Event(wxEVT_MOTION, 30, 40, true));
    EXPECT_FALSE(mMouse.IsMouseDragging()) << "same position as the previous step";
    mMouse.SetMouseInformation(Event(wxEVT_MOTION, 31, 40, false));
    EXPECT_FALSE(mMouse.IsMouseDragging()) << "no button held";
    // The event before this one was at 31, 40 too, yet this one is a drag step: the comparison is
    // with the stored previous position, not with the last event.
    mMouse.SetMouseInformation(Event(wxEVT_MOTION, 31, 40, true));
    EXPECT_TRUE(mMouse.IsMouseDragging());
    EXPECT_FALSE(mMouse.IsButtonDown());
    EXPECT_EQ(mMouse.mDownPosX, 30) << "the press point stays";

    mMouse.SetMouseInformation(Event(wxEVT_LEFT_UP, 31, 40));
    EXPECT_TRUE(mMouse.IsButtonUp());
    EXPECT_FALSE(mMouse.IsMouseDragging());
}

TEST_F(MouseState, WheelStepsAreNotchesTruncatedTowardZero) {
    // The rotation is divided by the delta of 120 and the fraction is dropped: -180 gives -1.5 and
    // so -1, where rounding down would give -2.
    const int cases[][2] = {{120, 1}, {-240, -2}, {60, 0}, {-180, -1}};
    for (const auto& c : cases) {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = c[0];
        wheel.m_wheelDelta = 120;
        mMouse.SetMouseInformation(wheel);
        EXPECT_TRUE(mMouse.IsWheel());
        EXPECT_EQ(mMouse.mWheelSteps, c[1]) << c[0];
    }
    // A delta of 0 must not reach the division. The last case left -1, so the 0 is a new result
    // and not a leftover.
    wxMouseEvent noDelta(wxEVT_MOUSEWHEEL);
    noDelta.m_wheelRotation = 120;
    noDelta.m_wheelDelta = 0;
    mMouse.SetMouseInformation(noDelta);
    EXPECT_EQ(mMouse.mWheelSteps, 0);
}

TEST_F(MouseState, AltWithTheLeftButtonActsAsTheMiddleButtonAndBindsToNothingElse) {
    // Default bindings: Alt+left zooms; Alt is cleared, so Shift+Alt+left is
    // Shift+middle, which no default binding uses.
    mMouse.SetMouseInformation(Event(wxEVT_MOTION, 5, 5, true, false, false, false, true));
    EXPECT_FALSE(mMouse.IsButton(MouseCtrl_cls::BUTTON_LEFT));
    EXPECT_TRUE(mMouse.IsButton(MouseCtrl_cls::BUTTON_MIDDLE));
    EXPECT_FALSE(mMouse.mAbModifier[MouseCtrl_cls::MOD_ALT]);
    EXPECT_TRUE(mMouse.IsZoom());
    EXPECT_FALSE(mMouse.IsGyration());

    // Shift joins the same Alt+left drag. The bindings compare the modifiers exactly, so the extra
    // Shift stops the zoom instead of being ignored.
    mMouse.SetMouseInformation(Event(wxEVT_MOTION, 6, 5, true, false, true, false, true));
    EXPECT_FALSE(mMouse.IsZoom() || mMouse.IsGyration() || mMouse.IsMoveItem() ||
                 mMouse.IsMoveCenter());

    // Alt alone (no left button) is still cleared.
    mMouse.SetMouseInformation(Event(wxEVT_MOTION, 7, 5, false, true, false, false, true));
    EXPECT_FALSE(mMouse.mAbModifier[MouseCtrl_cls::MOD_ALT]);
    EXPECT_TRUE(mMouse.IsZoom());
}

TEST_F(MouseState, TheMenuOpensOnlyOnThePressOfItsBinding) {
    wxMouseEvent press(wxEVT_RIGHT_DOWN);
    press.SetRightDown(true);
    mMouse.SetMouseInformation(press);
    EXPECT_TRUE(mMouse.IsShowMenu());
    // The right button is still down, but this is a motion and not a press. Without that
    // distinction the menu would open again at each step of a drag.
    wxMouseEvent held(wxEVT_MOTION);
    held.SetRightDown(true);
    held.SetPosition(wxPoint(3, 3));
    mMouse.SetMouseInformation(held);
    EXPECT_FALSE(mMouse.IsShowMenu());

    // Without a preference there are no bindings, so the same press that opened the menu above
    // matches nothing.
    MouseCtrl_cls unbound(nullptr);
    unbound.SetMouseInformation(press);
    EXPECT_FALSE(unbound.IsShowMenu() || unbound.IsGyration() || unbound.IsHitTest());
}

TEST(MouseNormalized, PixelsBecomeMinusOneToOneWithYUpAndStepsAreCutToTwoTenths) {
    MouseCtrl_cls mouse(nullptr);
    mouse.mPrevPosX = 0;
    mouse.mPrevPosY = 100;
    mouse.mPosX = 200;
    mouse.mPosY = 0;
    mouse.mDownPosX = 100;
    mouse.mDownPosY = 50;
    // In a 200 by 100 window, x is 2 * x / 200 - 1 and y is 1 - 2 * y / 100. The previous point 0,
    // 100 is the lower left corner, -1, -1, and the press point 100, 50 is the centre, 0, 0.
    MouseNormalized_cls step(&mouse, wxSize(200, 100));
    EXPECT_FLOAT_EQ(step.mPrevX, -1.0f);
    EXPECT_FLOAT_EQ(step.mPrevY, -1.0f);
    EXPECT_FLOAT_EQ(step.mCurX, 1.0f);
    EXPECT_FLOAT_EQ(step.mCurY, 1.0f);
    EXPECT_FLOAT_EQ(step.mDownX, 0.0f);
    EXPECT_FLOAT_EQ(step.mDownY, 0.0f);

    // A step of 0.5 (and one of 2) is cut to 0.2 before any motion.
    mouse.mPrevPosX = 150;  // x 0.5
    mouse.mPrevPosY = 0;
    mouse.mPosX = 200;      // x 1
    MouseNormalized_cls cut(&mouse, wxSize(200, 100));
    EXPECT_FLOAT_EQ(cut.GetDX(), 0.5f);
    cut.LimitMove();
    EXPECT_FLOAT_EQ(cut.GetDX(), 0.2f);
    EXPECT_FLOAT_EQ(cut.GetDY(), 0.0f);
    // The current y is 1, so the step is 1 - 3 = -2. The cut keeps the sign and gives -0.2.
    cut.mPrevY = 3.0f;
    cut.LimitMove();
    EXPECT_FLOAT_EQ(cut.GetDY(), -0.2f);

    cut.Invert();
    EXPECT_FLOAT_EQ(cut.GetDX(), -0.2f);
    EXPECT_FLOAT_EQ(cut.GetDY(), 0.2f);
    EXPECT_FLOAT_EQ(cut.mDownX, 0.0f) << "the press point is not inverted";

    // A window can have no area for a moment. The conversion must then avoid dividing by zero,
    // since an infinite or undefined position would spread into the camera.
    MouseNormalized_cls empty(&mouse, wxSize(0, 0));
    EXPECT_TRUE(std::isfinite(empty.mCurX) && std::isfinite(empty.mCurY));
}
