/*
 * Applies changes to the time model from data fixed when each command is built. Execute passes the
 * stored value to one setter or playback call and pushes no command itself, so doing and undoing
 * differ only in which object runs. With a null time model a command does nothing.
 */
#include "anim/clsUndoItemTimeCtrl.h"

#include "anim/clsTimeCtrl.h"

// ---------------------------------------------------------------- CommandSetTimeCtrlValue_cls

CommandSetTimeCtrlValue_cls::CommandSetTimeCtrlValue_cls(TimeCtrl_cls* timeCtrl, int kind,
                                                         int value)
    : mpCTimeCtrl(timeCtrl), mKind(kind), mValue(value) {}

void CommandSetTimeCtrlValue_cls::Execute(bool) {
    TimeCtrl_cls* time = mpCTimeCtrl;
    if (time == nullptr) return;
    switch (mKind) {
        // The frame and step setters also take refresh bits; the frame's 0x8006 is the step's 0x6
        // plus 0x8000.
        case KIND_FRAME: time->SetFrameNative(mValue, FRAME_UPDATE_BIT); break;
        case KIND_INTERP_STEP: time->SetInterpStepNative(mValue, STEP_UPDATE_BIT); break;
        case KIND_WA_MIN: time->SetWAMinNative(mValue); break;
        case KIND_WA_MAX: time->SetWAMaxNative(mValue); break;
        case KIND_AA_MIN: time->SetAAMinNative(mValue); break;
        case KIND_AA_MAX: time->SetAAMaxNative(mValue); break;
        case KIND_REPEAT: time->SetRepeatNative(mValue); break;
        case KIND_ANIM_STEP: time->SetAnimStepNative(mValue); break;
        case KIND_ANIM_INTERP: time->SetAnimInterpNative(mValue); break;
        case KIND_PREFETCH: time->SetPrefetchNative(mValue); break;
        case KIND_MAX_FRAME: time->SetMaxFrameNative(mValue); break;
        default: break;
    }
}

// ---------------------------------------------------------------- start and stop

CommandStartAnim_cls::CommandStartAnim_cls(TimeCtrl_cls* timeCtrl, int direction)
    : mpCTimeCtrl(timeCtrl), mDirection(direction) {}

void CommandStartAnim_cls::Execute(bool) {
    if (mpCTimeCtrl != nullptr) mpCTimeCtrl->StartPlay(mDirection);
}

CommandStopAnim_cls::CommandStopAnim_cls(TimeCtrl_cls* timeCtrl, int frame)
    : mpCTimeCtrl(timeCtrl), mFrame(frame) {}

void CommandStopAnim_cls::Execute(bool) {
    // mFrame was stored at construction, so the frame passed here does not depend on how far
    // playback has run.
    if (mpCTimeCtrl != nullptr) mpCTimeCtrl->StopAnimationAt(mFrame);
}
