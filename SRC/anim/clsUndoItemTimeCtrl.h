// clsUndoItemTimeCtrl.h -- the undo commands of the time model.
//
// A user's change of a time value is a pair of CommandSetTimeCtrlValue_cls
// (one holding the new value, one the old) pushed on GCUndoList and run at
// once; several pairs share one block where one action changes several
// values. Starting playback is the pair CommandStartAnim_cls (do) and
// CommandStopAnim_cls (undo: stop and go back to the frame playback started
// from). Every command holds an absolute value, so Execute ignores whether it
// runs as an undo.
//
// The commands do not own the time model, which outlives the undo list.
// GUI thread only.
#pragma once

#include "app/clsUndoManager.h"

class TimeCtrl_cls;

class CommandSetTimeCtrlValue_cls : public CommandItem_cls {
public:
    // Value kinds and the setter each one runs.
    enum {
        KIND_FRAME = 0,        // SetFrameNative, bits 0x8006
        KIND_INTERP_STEP = 1,  // SetInterpStepNative, bits 0x6
        KIND_WA_MIN = 2,       // SetWAMinNative
        KIND_WA_MAX = 3,       // SetWAMaxNative
        KIND_AA_MIN = 4,       // SetAAMinNative
        KIND_AA_MAX = 5,       // SetAAMaxNative
        KIND_REPEAT = 6,       // SetRepeatNative
        KIND_ANIM_STEP = 7,    // SetAnimStepNative
        KIND_ANIM_INTERP = 8,  // SetAnimInterpNative
        KIND_PREFETCH = 9,     // SetPrefetchNative
        KIND_MAX_FRAME = 10,   // SetMaxFrameNative
    };
    // Refresh bits of the frame and the step setters.
    static constexpr int FRAME_UPDATE_BIT = 0x8006;
    static constexpr int STEP_UPDATE_BIT = 0x6;

    CommandSetTimeCtrlValue_cls(TimeCtrl_cls* timeCtrl, int kind, int value);
    // Applies the value by kind; other kinds do nothing.
    void Execute(bool bUndo) override;

    TimeCtrl_cls* mpCTimeCtrl;
    int mKind;
    int mValue;
};

class CommandStartAnim_cls : public CommandItem_cls {
public:
    CommandStartAnim_cls(TimeCtrl_cls* timeCtrl, int direction);
    // TimeCtrl_cls::StartPlay(direction).
    void Execute(bool bUndo) override;

    TimeCtrl_cls* mpCTimeCtrl;
    int mDirection;
};

class CommandStopAnim_cls : public CommandItem_cls {
public:
    CommandStopAnim_cls(TimeCtrl_cls* timeCtrl, int frame);
    // TimeCtrl_cls::StopAnimationAt(frame).
    void Execute(bool bUndo) override;

    TimeCtrl_cls* mpCTimeCtrl;
    int mFrame;
};
