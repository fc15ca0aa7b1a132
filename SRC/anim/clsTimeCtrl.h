// clsTimeCtrl.h -- the scene time model and its play loop.
//
// TimeCtrl_cls is the one time model of the program. It owns the current
// frame and interpolation step, the scene length (MaxFrame), the work area
// (WAMin..WAMax, the play range), the active area (AAMin..AAMax, the span the
// time strips show), the play settings (AnimStep frames per play step,
// AnimInterp interpolation steps per frame, Repeat, the prefetch count), the
// optional time remap (the one-component group "Time Remap" that maps scene
// time to a data snapshot index), the motion-blur sub-step state and the
// per-frame snipping tags (frames that carry parameter keys).
//
// Everyone else asks it three things: the normalised scene time t in 0..1
// (GetDoubleIndex), the data snapshot index to draw (GetRemappedIndex) and
// the fraction towards the next snapshot (GetRemappedInterpStepDouble).
//
// Changes made by the user are undoable: each ...Command pushes pairs of
// CommandSetTimeCtrlValue_cls (clsUndoItemTimeCtrl) on GCUndoList and runs
// them; the commands apply their values through the ...Native setters. The
// idle handler of the main window drives playback through ProcPlaying.
//
// Frame and step arguments of -1 mean the current mFrame and mInterpStep.
// AnimStep and AnimInterp are kept at 1 or more; every division by them
// also treats a smaller value as 1.
//
// GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <vector>

#include <wx/stopwatch.h>
#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class Main_cls;
class ParamGroup_cls;
class ParamGUICtrl_cls;
class PlayCtrlGUI_cls;
class TimeCtrl_cls;
class TimeCtrlGUI_cls;
class TimeCtrlGUIAA_cls;
class TimeCtrlGUIAtoi_cls;
class TimeCtrlGUIButtons_cls;
class TimeCtrlGUIZoom_cls;
class TimeCtrlGUITics_cls;
class wxWindow;

// Motion-blur sub-steps: while a blurred image sequence is written, every
// interpolation step is drawn mBlurCount times at offsets of
// mBlurIndex x mBlurFactor / mBlurCount interpolation steps (with the
// defaults 0, 0.125, 0.25 and 0.375 of a step) and accumulated.
class MotionBlurCtrl_cls {
public:
    explicit MotionBlurCtrl_cls(TimeCtrl_cls* timeCtrl);

    // Sets the on flag; the index goes just before the first sub-step of the
    // direction (-1 forward, mBlurCount backward).
    void BeginMotionBlur(int direction);
    void EndMotionBlur() { mbMotionBlur = false; }
    // Moves the index by one in the direction (1 forward, else backward);
    // true when it wrapped, that is when the next interpolation step is due.
    bool Increment(int direction);
    // First sub-step of the play direction (the on flag is not consulted).
    bool IsInitBluring() const;
    // Last sub-step of the play direction; true while blur is off.
    bool IsLastBluring() const;
    // The accumulated image may be written (the same test).
    bool IsOutputConditionOK() const { return IsLastBluring(); }
    // Offset of the current sub-step, in interpolation steps.
    double GetFactor() const;
    // Accumulation weight of one sub-step.
    double GetAlpha() const;

    TimeCtrl_cls* mpCTimeCtrl;
    bool mbMotionBlur = false;  // sub-stepping active
    int mBlurIndex = 0;
    float mBlurFactor = 0.5f;   // fraction of one interpolation step the blur spans
    int mBlurCount = 4;         // sub-steps per interpolation step

private:
    int Count() const { return mBlurCount < 1 ? 1 : mBlurCount; }
};

class TimeCtrl_cls {
public:
    // Frame numbers above this are brought down to it (a scene of 16.7 million
    // frames; the snipping tags keep one bit per frame).
    static constexpr int MAX_FRAME_LIMIT = 16777215;

    explicit TimeCtrl_cls(Main_cls* main);
    ~TimeCtrl_cls();
    TimeCtrl_cls(const TimeCtrl_cls&) = delete;
    TimeCtrl_cls& operator=(const TimeCtrl_cls&) = delete;

    // ---- widgets ------------------------------------------------------------
    // The six time strips, children of the parent (the lower half).
    void InstantiateGUIA(wxWindow* parent);
    // The play-control panel, child of the parent (the main window).
    void InstantiateGUIB(wxWindow* parent);
    // Shows the remap group's header row while UseTimeRemap is on; hides its
    // rows and header otherwise.
    void HideAndShowRemap();
    // Repaints the main strip, the active-area strip, the number fields and
    // the tick ruler, and lets the play panel show the current values.
    void RefreshGUI();

    // ---- project file -------------------------------------------------------
    // The eleven item lines; then "---TimeRemap" and the remap group's block
    // while the remap is on.
    wxString Serialize();
    // Takes an item line, or on "---TimeRemap" reads the remap group's block
    // from the stream.
    void ReadStrLine(std::wistream& stream, const wxString& line);

    // ---- time queries -------------------------------------------------------
    // Normalised time of the frame plus offset interpolation steps; frame -1:
    // the current frame, step and blur sub-step (offset unused). At most 1;
    // 0 when MaxFrame is 0.
    double GetDoubleIndex(int frame, double offset);
    double GetDoubleIndexWAMin() const;
    double GetDoubleIndexWAMax() const;
    double GetDoubleIndexAAMin() const;
    double GetDoubleIndexAAMax() const;
    // Frame of a normalised time: trunc(t x MaxFrame + 0.1).
    int GetIndexFromDouble(double t) const;
    // Data snapshot index of a frame (through the remap when it is on).
    int GetRemappedIndex(int frame);
    // Fractional data index of a frame and step; never negative.
    double GetRemappedIndexDouble(int frame, int step);
    // Fraction from GetRemappedIndex(-1) towards the next snapshot.
    double GetRemappedInterpStepDouble(int frame, int step);
    // Number of an output image of the image sequence.
    int GetOffsetForImgSeq(int frame, int step) const;
    // The nearest multiple of AnimStep, not above MaxFrame.
    int RoundFrame(int frame) const;
    // Tick spacing for a count: 1, 2, 5 or 10.
    static int GetInterval(int n);
    // Snapshots that fit the memory budget; -1 while nothing is loaded.
    int GetExpectedPrefetchMax() const;
    // Readiness of the snapshot of a frame (at the current step); force asks
    // for the interpolation towards the next snapshot as well.
    bool IsTheFrameReady(int frame, bool force);
    bool IsTheFrameLoaded(int frame);
    bool IsWorkingArea(int frame) const;
    bool IsPlayConditionSatisfied(int frame) const;
    // Whether blurred sub-stepping is running.
    bool IsMotionBlurRunning() const { return mCMotionBlur.mbMotionBlur; }

    // ---- area rules ---------------------------------------------------------
    int CheckWorkingArea();
    void SetWorkingArea(int n);
    void CheckAfterMaxFrameChange();
    void SetIndexWithinWA();
    int SetIndex(unsigned frame);
    void SetWAInHere();
    void SetWAOutHere();
    int AdjustFrameByRange(int* frame, int* step, int direction, bool clamp, bool repeat);
    // start + steps x AnimStep, wrapped or stopped at the scene end, clamped
    // to the play range when asked, rounded down to AnimStep.
    int CalcNextFrame(int start, int steps, bool clamp, bool repeat);
    // One play step from (frame, step); both by pointer.
    void CalcNextFrameFromStep(int* frame, int* step, bool clamp, bool repeat);
    int CalcNextStep(int step, int n) const;

    // ---- snipping tags ------------------------------------------------------
    // One bit per frame 0..MaxFrame, set where a registered parameter group
    // has a key; marks the matching data snapshots too.
    void UpdateSnippingTag();
    void EmptySnippingTag();
    int GetSnipNext() const;
    int GetSnipPrev() const;

    // ---- key remap on a scene-length change ---------------------------------
    // ratio = old MaxFrame / new MaxFrame; one undo block.
    void RemapParameterKeys(double ratio);

    // ---- direct setters (not undoable) --------------------------------------
    void SetFrameNative(int frame, int updateBit);
    void SetInterpStepNative(int step, int updateBit);
    void SetWAMinNative(int value);
    void SetWAMaxNative(int value);
    void SetAAMinNative(int value);
    void SetAAMaxNative(int value);
    void SetRepeatNative(int value);
    void SetAnimStepNative(int value);
    void SetAnimInterpNative(int value);
    void SetPrefetchNative(int value);
    // Scene length without an undo command; area ends follow.
    void SetMaxFrameNative(int maxFrame);

    // ---- undoable commands --------------------------------------------------
    void SetFrameCommand(int frame, int old = -1);
    void SetInterpStepCommand(int step);
    void SetWAMinCommand(int value, int old = -1);
    void SetWAMaxCommand(int value, int old = -1);
    void SetAAMinCommand(int value, int old = -1);
    void SetAAMaxCommand(int value, int old = -1);
    void SetRepeatCommand(int value, int old);
    void SetAnimStepCommand(int value, int old);
    void SetAnimInterpCommand(int value, int old);
    void SetPrefetchCommand(int value, int old);
    void SetMaxFrameCommand(int maxFrame);
    void SetValueCommand(int kind, int value, int old);
    void MoveFrameCommand(int n);
    void MoveInterpStepCommand(int n);
    void MoveFrameCommandLarge(int n);
    void MoveFrameCommandSnip(int n);
    void SetFrameFromDoubleCommand(double t);
    void ExpandAACommand(bool zoomIn);
    // Starts playing (undoable), or stops when playing.
    void StartPlayCommand(int direction);

    // ---- play loop ----------------------------------------------------------
    void StartPlay(int direction);
    void StopAnimationAt(int frame);
    // One play tick, at least mMinTickInterval ms after the previous one;
    // true when it advanced. The tick that reaches the scene end advances;
    // the stop comes with the next tick, once the views (and the outputs
    // fed by their paints) have had that last frame.
    bool ProcPlaying();
    // Stops playing (with Repeat at the end of the work area: restarts from
    // the other end) and queues 6055.
    void ProcStopPlaying();
    // Stops playing; allowRestart lets Repeat loop at the work-area end.
    void StopPlaying(bool allowRestart);
    void BeginMotionBlur();

    // ---- data (declared order) ----------------------------------------------
    Main_cls* mpCMain;
    wxStopWatch mCTickWatch;
    long mLastTickTime = 0;
    int mMinTickInterval = 30;
    bool mbKilroy = false;
    bool mbPlaying = false;
    bool mbStopAtNextTick = false;  // the scene end was reached by the last tick
    bool mbUsePlayRegion = false;
    int mPlayRegionMin = 0;
    int mPlayRegionMax = 0;
    int mPlayDirection = 1;
    int mPrefetch = 3;
    std::vector<bool> mvbSnippingTag;
    ParamGroup_cls* mpCTimeRemap = nullptr;
    TimeCtrlGUI_cls* mpCTimeCtrlGUI = nullptr;
    TimeCtrlGUIAA_cls* mpCTimeCtrlGUIAA = nullptr;
    TimeCtrlGUIAtoi_cls* mpCTimeCtrlGUIAtoi = nullptr;
    TimeCtrlGUIButtons_cls* mpCTimeCtrlGUIButtons = nullptr;
    TimeCtrlGUIZoom_cls* mpCTimeCtrlGUIZoom = nullptr;
    TimeCtrlGUITics_cls* mpCTimeCtrlGUITics = nullptr;
    PlayCtrlGUI_cls* mpCPlayCtrlGUI = nullptr;
    ParamGUICtrl_cls* mpCParamGUICtrl = nullptr;
    int mFrame = 0;
    int mInterpStep = 0;
    MotionBlurCtrl_cls mCMotionBlur;

    ConfItemList_cls mCConfItemList;
    ConfItemUINT_cls MaxFrame;
    ConfItemUINT_cls WAMin;
    ConfItemUINT_cls WAMax;
    ConfItemUINT_cls AAMin;
    ConfItemUINT_cls AAMax;
    ConfItemBOOL_cls UseTimeRemap;
    ConfItemBOOL_cls UseMotionBlur;
    ConfItemINT_cls AnimStep;
    ConfItemINT_cls AnimInterp;
    ConfItemBOOL_cls Repeat;
    ConfItemUINT_cls SceneLengthType;

    // MaxFrame at the last maximum-frame check (99 at start, so that the
    // first scene length set leaves areas ending at the default 100 alone).
    int mPrevMaxFrame = 99;

    // The play loop's clock and sleep (milliseconds). Empty: mCTickWatch and
    // wxMilliSleep. Tests put a clock of their own here.
    std::function<long()> mFuncTickClock;
    std::function<void(int)> mFuncTickSleep;

private:
    // The values a scene-length change adjusts.
    struct AreaState_cls {
        uint32_t mWAMin, mWAMax, mAAMin, mAAMax;
        int mFrame;
        int mPrevMaxFrame;
    };
    AreaState_cls GetAreaState() const;
    // The steps of CheckAfterMaxFrameChange for the current MaxFrame, on a copy.
    void CalcAfterMaxFrameChange(AreaState_cls* state) const;

    int Step() const { return AnimStep.mValue < 1 ? 1 : AnimStep.mValue; }
    int Interp() const { return AnimInterp.mValue < 1 ? 1 : AnimInterp.mValue; }
    int Max() const { return static_cast<int>(MaxFrame.mValue); }
    int PlayRangeMin() const;
    int PlayRangeMax() const;
    int ClampToPlayRange(long long frame) const;
    int RoundDownToStep(long long frame) const;
    // Frame beyond the scene end after a move (backward: n < 0).
    int WrapBeyondMax(bool backward, bool repeat) const;
    // Remap value at t (first component of the "Time Remap" group).
    double RemapValue(double t);
    // Time of (frame, step) with step in interpolation steps, limited to 1.
    double TimeOf(double frame, double step) const;
    // Blur offset of the current sub-step while blur runs, else 0.
    double BlurOffset() const;
    void PublishTime();
    void RefreshGLPanels();
    long TickClock();
    void TickSleep(int milliseconds);
    // Pushes and runs one value pair.
    void PushPair(int kind, int value, int old);
    // Brings values read from a file into range.
    void SanitizeReadValues();
};
