#include "anim/clsTimeCtrl.h"

#include <algorithm>


#include "anim/clsPlayCtrlGUI.h"
#include "anim/clsTimeCtrlGUI.h"
#include "anim/clsTimeCtrlGUIAA.h"
#include "anim/clsTimeCtrlGUIAtoi.h"
#include "anim/clsTimeCtrlGUIButtons.h"
#include "anim/clsTimeCtrlGUITics.h"
#include "anim/clsTimeCtrlGUIZoom.h"
#include "app/clsCommandIds.h"
#include "app/clsCommandSetValue.h"
#include "app/clsUndoManager.h"
#include "gui/clsWidgetCommon.h"

namespace {
// The frame and step setters raise these refreshes.
constexpr int kFrameUpdate = 0x8006;
constexpr int kAreaUpdate = 0x4;

void PushIntPair(int* target, int value, int old, int updateBit) {
    GCUndoList.PushNewCommand(new CommandSetValue_cls(target, value, updateBit),
                              new CommandSetValue_cls(target, old, updateBit));
    GCUndoList.ExecCurrent();
}

void PushUintPair(uint32_t* target, int value, int old, int updateBit) {
    GCUndoList.PushNewCommand(
        new CommandSetValue_cls(target, static_cast<unsigned int>(std::max(0, value)), updateBit),
        new CommandSetValue_cls(target, static_cast<unsigned int>(std::max(0, old)), updateBit));
    GCUndoList.ExecCurrent();
}
}  // namespace

TimeCtrl_cls::TimeCtrl_cls(Main_cls* main) : mpCMain(main) {
    mCConfItemList.Add(&MaxFrame, "TimeMaxFrame=", "100");
    mCConfItemList.Add(&WAMin, "TimeWorkAreaMin=", "0");
    mCConfItemList.Add(&WAMax, "TimeWorkAreaMax=", "100");
    mCConfItemList.Add(&AAMin, "TimeActiveAreaMin=", "0");
    mCConfItemList.Add(&AAMax, "TImeActiveAreaMax=", "100");
    mCConfItemList.Add(&UseTimeRemap, "TimeUseTimeRemap=", "0");
    mCConfItemList.Add(&UseMotionBlur, "TimeUseMotionBlur=", "0");
    mCConfItemList.Add(&AnimStep, "TimeAnimStep=", "1");
    mCConfItemList.Add(&AnimInterp, "TimeAnimInterp=", "1");
    mCConfItemList.Add(&Repeat, "TimeRepeat=", "0");
    mCConfItemList.Add(&SceneLengthType, "TimeSceneLengthType=", "0");
}

TimeCtrl_cls::~TimeCtrl_cls() = default;

void TimeCtrl_cls::InstantiateGUIA(wxWindow* parent) {
    mpCTimeCtrlGUIAA = new TimeCtrlGUIAA_cls(parent, this, wxID_ANY, wxDefaultPosition, wxSize(-1, 12));
    mpCTimeCtrlGUITics = new TimeCtrlGUITics_cls(parent, this, wxID_ANY, wxDefaultPosition, wxSize(-1, 16));
    mpCTimeCtrlGUIButtons =
        new TimeCtrlGUIButtons_cls(parent, this, wxID_ANY, wxDefaultPosition, wxSize(73, 16));
    mpCTimeCtrlGUIZoom = new TimeCtrlGUIZoom_cls(parent, this, wxID_ANY, wxDefaultPosition, wxSize(73, 12));
    mpCTimeCtrlGUIAtoi = new TimeCtrlGUIAtoi_cls(parent, this, wxID_ANY, wxDefaultPosition, wxSize(73, 24));
    mpCTimeCtrlGUI = new TimeCtrlGUI_cls(parent, this, wxID_ANY, wxDefaultPosition, wxSize(-1, 24));
}

void TimeCtrl_cls::InstantiateGUIB(wxWindow* parent) {
    mpCPlayCtrlGUI = new PlayCtrlGUI_cls(parent, this, wxID_ANY, wxDefaultPosition, wxDefaultSize);
}

void TimeCtrl_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    (void)stream;
    mCConfItemList.ReadStrLineAll(line);
}

wxString TimeCtrl_cls::Serialize() { return mCConfItemList.SerializeAll(); }

void TimeCtrl_cls::SetMaxFrameNative(int maxFrame) {
    const uint32_t oldMax = MaxFrame.mValue;
    const uint32_t newMax = static_cast<uint32_t>(std::max(0, maxFrame));
    for (ConfItemUINT_cls* end : {&WAMin, &WAMax, &AAMin, &AAMax}) {
        if (end->mValue == oldMax || end->mValue > newMax) end->mValue = newMax;
    }
    if (WAMin.mValue > newMax) WAMin.mValue = 0;
    MaxFrame.mValue = newMax;
    if (mFrame > maxFrame) mFrame = std::max(0, maxFrame);
}

double TimeCtrl_cls::GetRemappedIndexDouble(int frame, int step) {
    if (frame == -1) frame = mFrame;
    if (step == -1) step = mInterpStep;
    const int interp = std::max(1, AnimInterp.mValue);
    return std::max(0.0, frame + static_cast<double>(step) * AnimStep.mValue / interp);
}

int TimeCtrl_cls::GetRemappedIndex(int frame) {
    if (frame == -1) frame = mFrame;
    return std::max(0, frame);
}

double TimeCtrl_cls::GetDoubleIndex(int frame, double offset) {
    if (frame == -1) frame = mFrame;
    if (MaxFrame.mValue == 0) return 0.0;
    const double step = offset + (frame == mFrame ? mInterpStep : 0);
    const int interp = std::max(1, AnimInterp.mValue);
    return (frame + step * AnimStep.mValue / interp) / MaxFrame.mValue;
}

int TimeCtrl_cls::RoundDownToStep(int frame) const {
    const int step = std::max(1, AnimStep.mValue);
    return (frame / step) * step;  // toward zero
}

int TimeCtrl_cls::ClampToWorkArea(int frame) const {
    return std::min(std::max(frame, static_cast<int>(WAMin.mValue)), static_cast<int>(WAMax.mValue));
}

int TimeCtrl_cls::CalcNextFrame(int start, int steps, bool clamp, bool wrap) {
    if (start == -1) start = mFrame;
    const int maxFrame = static_cast<int>(MaxFrame.mValue);
    int result = start + steps * std::max(1, AnimStep.mValue);
    const bool loop = wrap && Repeat.mValue;
    if (result > maxFrame) result = loop ? 0 : maxFrame;
    if (clamp) result = ClampToWorkArea(result);
    return RoundDownToStep(result);
}

bool TimeCtrl_cls::ProcPlaying() {
    if (!mbPlaying) return false;
    const int next = mFrame + mPlayDirection * std::max(1, AnimStep.mValue);
    if (next < static_cast<int>(WAMin.mValue) || next > static_cast<int>(WAMax.mValue)) {
        ProcStopPlaying();
        return false;
    }
    mFrame = next;
    mInterpStep = 0;
    CommandItem_cls::UpdateBit(kFrameUpdate);
    return true;
}

void TimeCtrl_cls::ProcStopPlaying() {
    mbPlaying = false;
    mbMotionBlurRunning = false;
    if (mpCPlayCtrlGUI != nullptr) mpCPlayCtrlGUI->UpdateButtonColor();
    WidgetCommon_cls::SendMenuEventToMainFrame(ID_PLAY_STOP);
}

void TimeCtrl_cls::BeginMotionBlur() { mbMotionBlurRunning = true; }

void TimeCtrl_cls::StartPlayCommand(int direction) {
    if (mbPlaying) {
        ProcStopPlaying();
    } else {
        mPlayDirection = direction > 0 ? 1 : -1;
        mbPlaying = true;
    }
    if (mpCPlayCtrlGUI != nullptr) mpCPlayCtrlGUI->UpdateButtonColor();
}

void TimeCtrl_cls::MoveFrameCommand(int direction) {
    const int maxFrame = static_cast<int>(MaxFrame.mValue);
    int target = mFrame + direction * std::max(1, AnimStep.mValue);
    if (target > maxFrame) target = Repeat.mValue ? 0 : maxFrame;
    if (target < 0) target = Repeat.mValue ? maxFrame : 0;
    target = RoundDownToStep(ClampToWorkArea(target));
    if (target != mFrame) SetFrameCommand(target, -1);
}

void TimeCtrl_cls::MoveFrameCommandLarge(int direction) {
    const int target = direction < 0 ? static_cast<int>(WAMin.mValue) : static_cast<int>(WAMax.mValue);
    if (target == mFrame && mInterpStep == 0) return;
    GCUndoList.OpenBlock("");
    PushIntPair(&mInterpStep, 0, mInterpStep, kFrameUpdate);
    PushIntPair(&mFrame, target, mFrame, kFrameUpdate);
    GCUndoList.CloseBlock("");
}

void TimeCtrl_cls::MoveFrameCommandSnip(int direction) {
    // No snipping tags yet: the ends of the scene.
    const int target = direction > 0 ? static_cast<int>(MaxFrame.mValue) : 0;
    GCUndoList.OpenBlock("");
    PushIntPair(&mInterpStep, 0, mInterpStep, kFrameUpdate);
    PushIntPair(&mFrame, target, mFrame, kFrameUpdate);
    GCUndoList.CloseBlock("");
}

void TimeCtrl_cls::SetFrameCommand(int frame, int old) {
    PushIntPair(&mFrame, frame, old == -1 ? mFrame : old, kFrameUpdate);
}

void TimeCtrl_cls::SetWAMinCommand(int value, int old) {
    PushUintPair(&WAMin.mValue, value, old == -1 ? static_cast<int>(WAMin.mValue) : old, kAreaUpdate);
}

void TimeCtrl_cls::SetWAMaxCommand(int value, int old) {
    PushUintPair(&WAMax.mValue, value, old == -1 ? static_cast<int>(WAMax.mValue) : old, kAreaUpdate);
}

void TimeCtrl_cls::ExpandAACommand(bool narrow) {
    const int cur = mFrame;
    const int maxFrame = static_cast<int>(MaxFrame.mValue);
    int lo = static_cast<int>(AAMin.mValue);
    int hi = static_cast<int>(AAMax.mValue);
    if (narrow) {
        lo = cur - (cur - lo) / 2;
        hi = cur + (hi - cur) / 2;
    } else {
        lo = cur - (cur - lo) * 2;
        hi = cur + (hi - cur) * 2;
    }
    lo = std::min(std::max(lo, 0), cur);
    hi = std::min(std::max(hi, cur), maxFrame);
    if (lo == static_cast<int>(AAMin.mValue) && hi == static_cast<int>(AAMax.mValue)) return;
    GCUndoList.OpenBlock("");
    PushUintPair(&AAMin.mValue, lo, static_cast<int>(AAMin.mValue), kAreaUpdate);
    PushUintPair(&AAMax.mValue, hi, static_cast<int>(AAMax.mValue), kAreaUpdate);
    GCUndoList.CloseBlock("");
}

void TimeCtrl_cls::SetAnimInterpCommand(int value, int old) {
    PushIntPair(&AnimInterp.mValue, value, old, kAreaUpdate);
}

void TimeCtrl_cls::RefreshGUI() {
    if (mpCTimeCtrlGUI != nullptr) mpCTimeCtrlGUI->RefreshStrip();
    if (mpCTimeCtrlGUIAA != nullptr) mpCTimeCtrlGUIAA->RefreshStrip();
    if (mpCTimeCtrlGUIAtoi != nullptr) mpCTimeCtrlGUIAtoi->RefreshStrip();
    if (mpCTimeCtrlGUITics != nullptr) mpCTimeCtrlGUITics->RefreshStrip();
    if (mpCPlayCtrlGUI != nullptr) mpCPlayCtrlGUI->UpdateDisplayedValues();
}
