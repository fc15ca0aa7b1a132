// clsMouseCtrl.h -- the state of the mouse at each event of a view, and the
// positions of one drag step in normalised view coordinates.
//
// MouseCtrl_cls records buttons, modifiers, positions, wheel and dragging
// of every mouse event a view receives and answers which view action the
// recorded button and modifier combination is bound to; the bindings (and
// the middle-button emulation) belong to the preferences. Without
// preferences no binding matches and no button is emulated.
//
// MouseNormalized_cls is made on the stack for one drag step: a pixel
// position (px, py) of a w x h view becomes x = (2 px - w) / w and
// y = (h - 2 py) / h, -1 to +1 from left to right and from bottom to top.
//
// GUI thread only.
#pragma once

#include <wx/event.h>
#include <wx/gdicmn.h>

class Preference_cls;

class MouseCtrl_cls {
public:
    // Entries of the modifier and button arrays (the fourth is always false).
    enum Modifier_enm : int { MOD_SHIFT = 0, MOD_CTRL = 1, MOD_ALT = 2 };
    enum Button_enm : int { BUTTON_LEFT = 0, BUTTON_MIDDLE = 1, BUTTON_RIGHT = 2 };
    static constexpr int STATE_SIZE = 4;

    // The bindings (not owned; may be null).
    explicit MouseCtrl_cls(Preference_cls* preference);

    // Records one event: modifiers, buttons, position, press and release,
    // wheel steps, whether it is a drag step, then the middle-button
    // emulation (the emulation modifier never takes part in a binding).
    void SetMouseInformation(const wxMouseEvent& event);
    // The previous position becomes the current one.
    void SetPreviousPosition();

    // The recorded state is bound to the action.
    bool IsGyration() const;
    bool IsZoom() const;
    bool IsMoveCenter() const;
    bool IsMoveItem() const;
    bool IsHitTest() const;
    // A button was pressed by this event and the menu binding matches.
    bool IsShowMenu() const;
    // Button i (0 left, 1 middle, 2 right) is held, after emulation.
    bool IsButton(int i) const { return i >= 0 && i < STATE_SIZE && mAbButton[i]; }
    bool IsButtonDown() const { return mbButtonDown; }
    bool IsButtonUp() const { return mbButtonUp; }
    bool IsMouseDragging() const { return mbDragging; }
    bool IsWheel() const { return mbWheel; }

    Preference_cls* mpCPreference;
    bool mAbModifier[STATE_SIZE] = {false, false, false, false};
    bool mAbButton[STATE_SIZE] = {false, false, false, false};
    int mPosX = 0;
    int mPosY = 0;
    int mPrevPosX = 0;
    int mPrevPosY = 0;
    int mDownPosX = 0;
    int mDownPosY = 0;
    bool mbButtonDown = false;
    bool mbButtonUp = false;
    bool mbDragging = false;
    bool mbWheel = false;
    int mWheelSteps = 0;  // +-1 per notch
};

class MouseNormalized_cls {
public:
    // The previous, current and press positions of the mouse state in a
    // view of the given size (a side of 0 counts as 1).
    MouseNormalized_cls(const MouseCtrl_cls* mouse, const wxSize& size);

    // Moves the previous point towards the current one so that neither
    // coordinate of the step exceeds 0.2.
    void LimitMove();
    // Negates the previous and current x and y (not the press point).
    void Invert();
    float GetDX() const { return mCurX - mPrevX; }
    float GetDY() const { return mCurY - mPrevY; }

    static constexpr float MAX_STEP = 0.2f;

    float mPrevX;
    float mPrevY;
    float mCurX;
    float mCurY;
    float mDownX;
    float mDownY;
};
