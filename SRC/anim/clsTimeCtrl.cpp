/*
 * Keeps the time of an animation scene: the current frame and interpolation step, the scene
 * length, the work and active areas and the play loop. A frame and step become a normalised time
 * 0..1, which PublishTime hands to the parameters and which the optional time remap turns into a
 * snapshot position. User changes go through the ...Command methods, which push a new and an old
 * value on the undo list and run the new one; the ...Native setters write the members directly,
 * without an undo entry. While playing, each ProcPlaying tick picks the next blur sub-step, step
 * or frame, waits out the minimum interval, publishes the time and asks for a repaint. The motion
 * blur helper divides one interpolation step into sub-steps and reads the play direction from its
 * owner.
 */
#include "anim/clsTimeCtrl.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <wx/utils.h>

#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParamGroupGUI.h"
#include "anim/clsParamTL.h"
#include "anim/clsParameters.h"
#include "anim/clsPlayCtrlGUI.h"
#include "anim/clsTimeCtrlGUI.h"
#include "anim/clsTimeCtrlGUIAA.h"
#include "anim/clsTimeCtrlGUIAtoi.h"
#include "anim/clsTimeCtrlGUIButtons.h"
#include "anim/clsTimeCtrlGUITics.h"
#include "anim/clsTimeCtrlGUIZoom.h"
#include "anim/clsUndoItemTimeCtrl.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "app/clsUndoManager.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "gui/clsWidgetCommon.h"

namespace {

using Cmd = CommandSetTimeCtrlValue_cls;

// Rounding constants of the time remap: added before a remapped value is
// truncated to a whole snapshot, and the fraction above which it counts as
// the next one.
constexpr double kRemapEpsilon = 0.00001;
constexpr double kRemapAlmostOne = 0.99999;

// Update mask of the "Time Remap" group: timeline, 3D views, filter refresh,
// status bar.
constexpr long long kRemapUpdateBit = 0x9006;

// Length of one slice of the wait in ProcPlaying; the clock is read again after each slice, so a
// larger value makes the wait overshoot the interval by more.
constexpr int kTickSleepMs = 3;

// Saturates instead of wrapping, so frame sums done in long long keep their sign and order when
// they go back into an int.
int ToInt(long long value) {
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

// Truncation toward zero into an int; NaN gives 0.
int TruncToInt(double value) {
    if (!(value == value)) return 0;
    // The limits are tested before the cast because converting a double outside the int range is
    // undefined behaviour in C++.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Clamps before the change to unsigned: -5 becomes 0 here, where a plain cast would give a frame
// number above four billion.
uint32_t ToFrameItem(int value) {
    return static_cast<uint32_t>(std::min(std::max(value, 0), TimeCtrl_cls::MAX_FRAME_LIMIT));
}

void PostRefreshTL() { WidgetCommon_cls::SendMenuEventToMainFrame(ID_REFRESH_TL); }

}  // namespace

// ================================================================ MotionBlurCtrl_cls

MotionBlurCtrl_cls::MotionBlurCtrl_cls(TimeCtrl_cls* timeCtrl) : mpCTimeCtrl(timeCtrl) {}

// The index starts one place outside the range, so the first Increment lands on the first sub-step
// without reporting a finished round. With 4 sub-steps, forward play starts at -1 and visits 0, 1,
// 2, 3; backward play starts at 4 and visits 3, 2, 1, 0.
void MotionBlurCtrl_cls::BeginMotionBlur(int direction) {
    mbMotionBlur = true;
    mBlurIndex = direction == 1 ? -1 : Count();
}

// Returns true when the sub-steps of the present step are used up and the index has wrapped to the
// first one of the next step. ProcPlaying moves the frame or step on that result alone. With 4
// sub-steps going forward, index 3 becomes 0 and gives true.
bool MotionBlurCtrl_cls::Increment(int direction) {
    if (direction == 1) {
        ++mBlurIndex;
        if (mBlurIndex >= Count()) {
            mBlurIndex = 0;
            return true;
        }
        return false;
    }
    --mBlurIndex;
    if (mBlurIndex < 0) {
        mBlurIndex = Count() - 1;
        return true;
    }
    return false;
}

bool MotionBlurCtrl_cls::IsInitBluring() const {
    const int direction = mpCTimeCtrl != nullptr ? mpCTimeCtrl->mPlayDirection : 1;
    return (direction == 1 && mBlurIndex == 0) || (direction == -1 && mBlurIndex == Count() - 1);
}

// Without blur each paint is complete in itself, so it counts as the last one.
bool MotionBlurCtrl_cls::IsLastBluring() const {
    if (!mbMotionBlur) return true;
    const int direction = mpCTimeCtrl != nullptr ? mpCTimeCtrl->mPlayDirection : 1;
    if (direction == 1) return mBlurIndex == Count() - 1;
    if (direction == -1) return mBlurIndex == 0;
    return false;
}

// Offset of the current sub-step as a fraction of one interpolation step. Index 2 of 4 with a blur
// factor of 0.5 gives 2 x 0.5 / 4 = 0.25.
double MotionBlurCtrl_cls::GetFactor() const {
    return static_cast<double>(mBlurIndex) * mBlurFactor / Count();
}

// Equal weight for each sub-step, so that the weights of a full round add up to 1.
double MotionBlurCtrl_cls::GetAlpha() const { return 1.0 / Count(); }

// ================================================================ TimeCtrl_cls

TimeCtrl_cls::TimeCtrl_cls(Main_cls* main) : mpCMain(main), mCMotionBlur(this) {
    // The items registered here are the ones Serialize writes and ReadStrLine reads back; a
    // setting that is not added to the list is not kept in the project.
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

    // The group holds a single parameter, which is why RemapValue takes element 0 of the
    // interpolated values.
    const wxString ids[] = {"Time"};
    mpCTimeRemap = new ParamGroup_cls("Time Remap", 1, ids, kRemapUpdateBit, false);
    mCTickWatch.Start();
    // A new scene starts at its own time 0, whatever time the one before
    // was at: keys set from now on land there.
    PublishTime();
}

TimeCtrl_cls::~TimeCtrl_cls() {
    delete mpCTimeRemap;
    // The static links are cleared only if they still point here; another instance may have put
    // itself there in the meantime, and its link must survive.
    if (Parameters_cls::mspCTimeCtrlLink == this) Parameters_cls::mspCTimeCtrlLink = nullptr;
    if (ParamTL_cls::mspCTimeCtrlLink == this) ParamTL_cls::mspCTimeCtrlLink = nullptr;
}

// ---------------------------------------------------------------- widgets

void TimeCtrl_cls::InstantiateGUIA(wxWindow* parent) {
    // RefreshGUI tests these pointers for null, so it can also run when the widgets have not been
    // made.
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

// Turning the remap on shows the group header alone. Turning it off hides the items as well as the
// header, or open items would be left standing without one.
void TimeCtrl_cls::HideAndShowRemap() {
    if (mpCTimeRemap == nullptr) return;
    ParamGroupGUI_cls* header = mpCTimeRemap->mpCParamGroupGUI;
    if (UseTimeRemap.mValue) {
        if (header != nullptr) header->Show();
        return;
    }
    mpCTimeRemap->HideItems();
    if (header != nullptr) header->Hide();
}

void TimeCtrl_cls::RefreshGUI() {
    // The drawn strips copy the values they show when they paint; the number
    // fields take theirs now.
    for (wxWindow* strip : std::initializer_list<wxWindow*>{mpCTimeCtrlGUI, mpCTimeCtrlGUIAA, mpCTimeCtrlGUITics})
        if (strip != nullptr) strip->Refresh(false);
    if (mpCTimeCtrlGUIAtoi != nullptr) mpCTimeCtrlGUIAtoi->ForceUpdateDisplay();
    if (mpCPlayCtrlGUI != nullptr) mpCPlayCtrlGUI->UpdateDisplayedValues();
}

// The play panel does the refresh when it exists; otherwise the main frame is asked by two events,
// one for the 3D views and one for the filters.
void TimeCtrl_cls::RefreshGLPanels() {
    if (mpCPlayCtrlGUI != nullptr) {
        mpCPlayCtrlGUI->RefreshGLPanels();
        return;
    }
    WidgetCommon_cls::SendMenuEventToMainFrame(ID_REFRESH_GL);
    WidgetCommon_cls::SendMenuEventToMainFrame(ID_FILTER_REFRESH);
}

// ---------------------------------------------------------------- project file

wxString TimeCtrl_cls::Serialize() {
    wxString text = mCConfItemList.SerializeAll();
    // The remap block is written only while the remap is on, so its keys are not in the text of a
    // scene that has it switched off.
    if (UseTimeRemap.mValue && mpCTimeRemap != nullptr) {
        text += "---TimeRemap\n";
        text += mpCTimeRemap->Serialize();
    }
    return text;
}

// Runs after each settings line that was recognised. Cutting the frame numbers to MAX_FRAME_LIMIT
// also lets the rest of the class cast these unsigned values to int without changing them.
void TimeCtrl_cls::SanitizeReadValues() {
    // A step of 0 frames or 0 interpolation steps per frame would divide by
    // zero or stand still; the play panel offers 1 to 99.
    if (AnimStep.mValue < 1) AnimStep.mValue = 1;
    if (AnimInterp.mValue < 1) AnimInterp.mValue = 1;
    const uint32_t limit = static_cast<uint32_t>(MAX_FRAME_LIMIT);
    for (ConfItemUINT_cls* item : {&MaxFrame, &WAMin, &WAMax, &AAMin, &AAMax})
        if (item->mValue > limit) item->mValue = limit;
}

void TimeCtrl_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    if (mCConfItemList.ReadStrLineAll(line)) {
        SanitizeReadValues();
        // The parameters need the length and the interpolation count as soon as they change, so
        // they are passed on after each line, already within limits.
        Parameters_cls::SetFrameNumber(Max(), Interp());
        if (mpCPlayCtrlGUI != nullptr) mpCPlayCtrlGUI->UpdateDisplayedValues();
    }
    wxString bare = line;
    // Text with CR LF line ends leaves the CR on the line, which would make the comparison with
    // the block marker fail.
    if (bare.EndsWith("\r")) bare.RemoveLast();
    if (bare != "---TimeRemap") return;
    // The remap block follows, perhaps after blank lines.
    wxString text;
    while (ConfReadLine(stream, text)) {
        if (text.Contains("ParamGroup=")) break;
    }
    // The stream ran out before a group header came; the text is emptied so that the last
    // unrelated line is not taken for one.
    if (!stream) text.clear();
    if (mpCTimeRemap != nullptr) mpCTimeRemap->ReadStrLine(stream, text);
}

// ---------------------------------------------------------------- time queries

double TimeCtrl_cls::BlurOffset() const {
    // Counted in interpolation steps, so callers add it to the step before dividing by Interp().
    return mCMotionBlur.mbMotionBlur ? mCMotionBlur.GetFactor() : 0.0;
}

// Normalised time, (frame + step / interp) / length, at most 1. Frame 50 of 100 with step 1 of 2
// gives 50.5 / 100 = 0.505. Frame -1 stands for the current frame and step, including the blur
// sub-step; then the offset argument is ignored. For another frame the offset takes the place of
// the step and no blur is added. An empty scene gives 0 instead of a division by zero.
double TimeCtrl_cls::GetDoubleIndex(int frame, double offset) {
    if (MaxFrame.mValue == 0) return 0.0;
    const long double max = static_cast<long double>(MaxFrame.mValue);
    const long double interp = static_cast<long double>(Interp());
    long double t;
    if (frame == -1) {
        t = (static_cast<long double>(mFrame) + static_cast<long double>(mInterpStep) / interp) / max;
        if (mCMotionBlur.mbMotionBlur) {
            const long double count = mCMotionBlur.mBlurCount < 1 ? 1 : mCMotionBlur.mBlurCount;
            // The blur fraction is a part of one interpolation step, hence the further division by
            // interp and by the length. It must match GetFactor, which gives the same fraction to
            // the remap methods.
            t += static_cast<long double>(mCMotionBlur.mBlurIndex) * mCMotionBlur.mBlurFactor /
                 count / interp / max;
        }
    } else {
        t = (static_cast<long double>(frame) + static_cast<long double>(offset) / interp) / max;
    }
    if (t > 1) t = 1;
    return static_cast<double>(t);
}

// The formula of GetDoubleIndex without its special cases: -1 is an ordinary number here, and blur
// counts only if the caller has added it to the step.
double TimeCtrl_cls::TimeOf(double frame, double step) const {
    if (MaxFrame.mValue == 0) return 0.0;
    const long double t = (static_cast<long double>(frame) + static_cast<long double>(step) / Interp()) /
                          static_cast<long double>(MaxFrame.mValue);
    return t > 1 ? 1.0 : static_cast<double>(t);
}

double TimeCtrl_cls::GetDoubleIndexWAMin() const {
    return MaxFrame.mValue == 0 ? 0.0 : static_cast<double>(WAMin.mValue) / MaxFrame.mValue;
}

double TimeCtrl_cls::GetDoubleIndexWAMax() const {
    return MaxFrame.mValue == 0 ? 0.0 : static_cast<double>(WAMax.mValue) / MaxFrame.mValue;
}

double TimeCtrl_cls::GetDoubleIndexAAMin() const {
    return MaxFrame.mValue == 0 ? 0.0 : static_cast<double>(AAMin.mValue) / MaxFrame.mValue;
}

double TimeCtrl_cls::GetDoubleIndexAAMax() const {
    return MaxFrame.mValue == 0 ? 0.0 : static_cast<double>(AAMax.mValue) / MaxFrame.mValue;
}

// The 0.1 makes up for products that fall just short of a whole frame: 0.29 x 100 comes out
// slightly below 29 in double and would be cut to 28. It also makes the last tenth of a frame
// count as the next: 50.95 gives 51, 50.6 gives 50.
int TimeCtrl_cls::GetIndexFromDouble(double t) const {
    if (MaxFrame.mValue == 0) return 0;
    return TruncToInt(t * MaxFrame.mValue + 0.1);
}

double TimeCtrl_cls::RemapValue(double t) {
    if (mpCTimeRemap == nullptr) return 0.0;
    // Times before 0 see the first key's value as 0 does; -1 would mean "the
    // current value" to the group.
    if (!(t > 0.0)) t = 0.0;
    const std::vector<double> values = mpCTimeRemap->GetInterpolatedValue(t, -1, false);
    return values.empty() ? 0.0 : values[0];
}

// Whole snapshot for a frame, never negative. Under the remap, -1 takes the current step and blur
// sub-step into account, while an explicit frame is looked up at its step 0. The epsilon keeps
// rounding errors from showing the snapshot before: 41.999995 becomes 42.000005 and is cut to 42.
int TimeCtrl_cls::GetRemappedIndex(int frame) {
    if (!UseTimeRemap.mValue) return std::max(0, frame == -1 ? mFrame : frame);
    const double t = frame == -1 ? GetDoubleIndex(-1, 0) : TimeOf(frame, 0);
    return std::max(0, TruncToInt(RemapValue(t) + kRemapEpsilon));
}

// Position between snapshots, with -1 standing for the current frame or the current step. Without
// the remap it is the frame plus the step fraction: frame 10 with step 1 of 4 gives 10.25.
double TimeCtrl_cls::GetRemappedIndexDouble(int frame, int step) {
    if (frame == -1) frame = mFrame;
    if (step == -1) step = mInterpStep;
    double d;
    if (!UseTimeRemap.mValue) {
        d = frame + static_cast<double>(step) / Interp();
    } else {
        const double v = RemapValue(TimeOf(frame, step + BlurOffset()));
        // Snaps a value just short of a whole snapshot up to it, in step with the epsilon of
        // GetRemappedIndex: 41.999995 becomes 42, while 41.99 stays as it is. If only one of the
        // two methods rounded up, the fraction taken from their difference would be wrong.
        d = v - std::trunc(v) > kRemapAlmostOne ? std::trunc(v + kRemapEpsilon) : v;
    }
    return d > 0.0 ? d : 0.0;
}

double TimeCtrl_cls::GetRemappedInterpStepDouble(int frame, int step) {
    (void)frame;
    if (step == -1) step = mInterpStep;
    if (!UseTimeRemap.mValue || mCMotionBlur.mbMotionBlur)
        return (step + BlurOffset()) / Interp();
    // What is left of the current remapped position after its whole snapshot: 41.25 less 41 gives
    // 0.25. Rounding may make the difference slightly negative, so it is cut at 0.
    const double fraction = GetRemappedIndexDouble(mFrame, mInterpStep) - GetRemappedIndex(-1);
    return fraction > 0.0 ? fraction : 0.0;
}

int TimeCtrl_cls::GetOffsetForImgSeq(int frame, int step) const {
    if (frame == -1) frame = mFrame;
    if (step == -1) step = mInterpStep;
    // The integer division has to come before the multiplication, as it counts the whole animation
    // steps since the work-area start. With start 10, frame 16, animation step 2, 4 interpolation
    // steps and step 3, this is 3 + 6 / 2 x 4 = 15.
    const long long offset = step + (static_cast<long long>(frame) - static_cast<long long>(WAMin.mValue)) /
                                        Step() * Interp();
    return ToInt(offset);
}

// Nearest multiple of the animation step, but not beyond the scene end. With step 5, frame 13
// gives 15; if the scene ends at 14, the excess of 1 is rounded up to one whole step and the
// result is 10.
int TimeCtrl_cls::RoundFrame(int frame) const {
    const long long step = Step();
    long long r = step * ((frame + step / 2) / step);
    const long long max = Max();
    if (r > max) r -= step * ((r - max + step - 1) / step);  // as often as needed
    return ToInt(r);
}

// The tests depend on their order: 2 is what remains for 201 to 500, after 10 for more than 1000,
// 5 for more than 500 and 1 for up to 200.
int TimeCtrl_cls::GetInterval(int n) {
    if (n > 1000) return 10;
    if (n > 500) return 5;
    if (n <= 200) return 1;
    return 2;
}

// Number of items of average size that fit in the memory limit: 8000 MB at 60 MB each gives 133.
// The result is -1 while no average is known, and an average of 0 MB counts as 1 to avoid dividing
// by zero.
int TimeCtrl_cls::GetExpectedPrefetchMax() const {
    if (mpCMain == nullptr) return -1;
    int average = mpCMain->GetAverageMemoryMB();
    if (average == -1) return -1;
    if (average == 0) average = 1;
    return mpCMain->GetMemoryLimitMB() / average;
}

bool TimeCtrl_cls::IsTheFrameReady(int frame, bool force) {
    const double d = GetRemappedIndexDouble(frame, mInterpStep);
    int index = 0;
    double fraction = 0.0;
    if (d >= 0.0) {
        index = TruncToInt(d);
        fraction = d - index;
    }
    if (mpCMain == nullptr) return false;
    return mpCMain->IsTheIndexReady(index, force ? 1.0 : fraction);
}

bool TimeCtrl_cls::IsTheFrameLoaded(int frame) {
    if (mpCMain == nullptr) return false;
    return mpCMain->IsTheIndexLoaded(std::max(0, GetRemappedIndex(frame)));
}

// Both ends belong to the area, and a frame past the scene end is outside even if the area reaches
// further. The unsigned limits are widened to a signed type, because a negative frame compared
// with them directly would turn into a huge number.
bool TimeCtrl_cls::IsWorkingArea(int frame) const {
    if (frame == -1) frame = mFrame;
    return static_cast<long long>(WAMin.mValue) <= frame && frame <= static_cast<long long>(WAMax.mValue) &&
           frame <= static_cast<long long>(MaxFrame.mValue);
}

bool TimeCtrl_cls::IsPlayConditionSatisfied(int frame) const { return IsWorkingArea(frame); }

// ---------------------------------------------------------------- area rules

int TimeCtrl_cls::PlayRangeMin() const {
    // While the play-region override is on, it replaces the work area in each clamp that goes
    // through these two methods. StopPlaying switches it off again.
    return mbUsePlayRegion ? mPlayRegionMin : static_cast<int>(WAMin.mValue);
}

int TimeCtrl_cls::PlayRangeMax() const {
    return mbUsePlayRegion ? mPlayRegionMax : static_cast<int>(WAMax.mValue);
}

// The lower limit is applied last, so it wins should the range be reversed.
int TimeCtrl_cls::ClampToPlayRange(long long frame) const {
    frame = std::min<long long>(frame, PlayRangeMax());
    frame = std::max<long long>(frame, PlayRangeMin());
    return ToInt(frame);
}

// Integer division drops the remainder, so with step 3 frame 7 becomes 6.
int TimeCtrl_cls::RoundDownToStep(long long frame) const {
    const long long step = Step();
    return ToInt(step * (frame / step));
}

// Replacement for a frame number beyond the scene end. Looping needs both the caller's consent and
// the Repeat setting. A frame below 0 does not come this way; the callers' clamp to the play range
// deals with it.
int TimeCtrl_cls::WrapBeyondMax(bool backward, bool repeat) const {
    const bool loop = repeat && Repeat.mValue;
    if (backward) return loop ? Max() : 0;
    return loop ? 0 : Max();
}

// Restores the order of the areas, then moves the frame inside them. The ends are cut to the
// length before the swap test, since the cut can itself put an end before its start. The play
// range is applied after the active area and so prevails: with active area 0..100, work area
// 20..60 and step 7, frame 75 goes to 60 and is then rounded down to 56.
int TimeCtrl_cls::CheckWorkingArea() {
    WAMax.mValue = std::min(WAMax.mValue, MaxFrame.mValue);
    if (WAMax.mValue < WAMin.mValue) std::swap(WAMax.mValue, WAMin.mValue);
    AAMax.mValue = std::min(AAMax.mValue, MaxFrame.mValue);
    if (AAMax.mValue < AAMin.mValue) std::swap(AAMax.mValue, AAMin.mValue);
    mFrame = std::max(mFrame, static_cast<int>(AAMin.mValue));
    long long g = std::min(mFrame, static_cast<int>(AAMax.mValue));
    if (g > Max()) g = Repeat.mValue ? 0 : Max();
    mFrame = RoundDownToStep(ClampToPlayRange(g));
    return mFrame;
}

void TimeCtrl_cls::SetWorkingArea(int n) {
    WAMin.mValue = AAMin.mValue = 0;
    WAMax.mValue = AAMax.mValue = ToFrameItem(n);
}

// Applies the area rules to a copy, so SetMaxFrameCommand can work out the result before anything
// changes. An area end that stood at the old length follows the new one; others are only cut.
// Going from 100 to 200, an end at 100 moves to 200 and one at 60 stays; going from 100 to 50, an
// area 70..80 shrinks to 50..50.
void TimeCtrl_cls::CalcAfterMaxFrameChange(AreaState_cls* state) const {
    const uint32_t max = MaxFrame.mValue;
    if (static_cast<int>(max) != state->mPrevMaxFrame) {
        const uint32_t prev = static_cast<uint32_t>(state->mPrevMaxFrame);
        if (state->mAAMax == prev) state->mAAMax = max;
        if (state->mWAMax == prev) state->mWAMax = max;
        if (state->mAAMax > max) state->mAAMax = max;
        if (state->mWAMax > max) state->mWAMax = max;
        // An area start beyond a cut end would leave an empty area behind the
        // scene end.
        if (state->mWAMin > state->mWAMax) state->mWAMin = state->mWAMax;
        if (state->mAAMin > state->mAAMax) state->mAAMin = state->mAAMax;
        state->mPrevMaxFrame = static_cast<int>(max);
    }
    // Tested even if the length is unchanged. A frame past the end goes back to 0, not to the last
    // frame.
    if (state->mFrame > static_cast<int>(max)) state->mFrame = 0;
}

TimeCtrl_cls::AreaState_cls TimeCtrl_cls::GetAreaState() const {
    // The values are matched to the members by position, and the four areas share one type, so the
    // compiler would not notice two of them swapped.
    return {WAMin.mValue, WAMax.mValue, AAMin.mValue, AAMax.mValue, mFrame, mPrevMaxFrame};
}

void TimeCtrl_cls::CheckAfterMaxFrameChange() {
    AreaState_cls state = GetAreaState();
    CalcAfterMaxFrameChange(&state);
    WAMin.mValue = state.mWAMin;
    WAMax.mValue = state.mWAMax;
    AAMin.mValue = state.mAAMin;
    AAMax.mValue = state.mAAMax;
    mFrame = state.mFrame;
    mPrevMaxFrame = state.mPrevMaxFrame;
}

void TimeCtrl_cls::SetIndexWithinWA() {
    mFrame = std::min(mFrame, static_cast<int>(WAMax.mValue));
    mFrame = std::max(mFrame, static_cast<int>(WAMin.mValue));
}

// Beyond the scene end the frame goes to 0 with Repeat and to the end without it. The normalised
// time is not published here.
int TimeCtrl_cls::SetIndex(unsigned frame) {
    long long i = frame;
    if (i > Max()) i = Repeat.mValue ? 0 : Max();
    mFrame = RoundDownToStep(ClampToPlayRange(i));
    return CheckWorkingArea();
}

// If the frame lies past the work-area end, CheckWorkingArea swaps the two: area 10..40 with the
// frame at 60 becomes 40..60. The change leaves no undo entry.
void TimeCtrl_cls::SetWAInHere() {
    WAMin.mValue = ToFrameItem(mFrame);
    CheckWorkingArea();
}

void TimeCtrl_cls::SetWAOutHere() {
    WAMax.mValue = ToFrameItem(mFrame);
    CheckWorkingArea();
}

int TimeCtrl_cls::AdjustFrameByRange(int* frame, int* step, int direction, bool clamp, bool repeat) {
    long long f = *frame;
    if (f > Max()) f = WrapBeyondMax(direction < 0, repeat);
    if (clamp) {
        if (f >= PlayRangeMax()) {
            f = PlayRangeMax();
            *step = 0;
        }
        if (f < PlayRangeMin()) {
            f = PlayRangeMin();
            *step = 0;
        }
    }
    *frame = RoundDownToStep(f);
    return *frame;
}

// Moves by a number of animation steps, from the current frame if start is -1. From frame 98 of
// 100, two steps of 5 give 108, which becomes 0 when looping and 100 otherwise; the clamp then
// moves a result outside the play range to its nearer end.
int TimeCtrl_cls::CalcNextFrame(int start, int steps, bool clamp, bool repeat) {
    if (start == -1) start = mFrame;
    long long f = static_cast<long long>(start) + static_cast<long long>(steps) * Step();
    if (f > Max()) f = WrapBeyondMax(steps < 0, repeat);
    if (clamp) f = ClampToPlayRange(f);
    return RoundDownToStep(f);
}

// Carries a step that has left 0..Interp()-1 over into the frame. With 4 interpolation steps and
// an animation step of 2, frame 10 with step 4 becomes frame 12 step 0, and frame 10 with step -1
// becomes frame 8 step 3.
void TimeCtrl_cls::CalcNextFrameFromStep(int* frame, int* step, bool clamp, bool repeat) {
    long long f = *frame == -1 ? mFrame : *frame;
    int s = *step;
    bool backward = false;
    if (s == -1) {
        f -= Step();
        s = Interp() - 1;
        backward = true;
    }
    if (s >= Interp()) {
        f += Step();
        s = 0;
        if (f > Max()) f = WrapBeyondMax(false, repeat);
    } else if (f > Max()) {
        f = WrapBeyondMax(backward, repeat);
    }
    if (clamp) {
        // The last frame has no steps of its own, so (100, 1) at a range end of 100 falls back to
        // (100, 0). ProcPlaying relies on this: a result equal to the present state tells it that
        // the end is reached.
        if (f >= PlayRangeMax()) {
            f = PlayRangeMax();
            s = 0;
        }
        // Going back from the first frame likewise gives that frame with step 0, which ends
        // backward play.
        if (f < PlayRangeMin()) {
            f = PlayRangeMin();
            s = 0;
        }
    }
    *frame = RoundDownToStep(f);
    *step = s;
}

int TimeCtrl_cls::CalcNextStep(int step, int n) const {
    if (step == -1) step = mInterpStep;
    return step + n;
}

// ---------------------------------------------------------------- snipping tags

void TimeCtrl_cls::EmptySnippingTag() {
    // One more than the length, because frame 0 and frame MaxFrame both have a tag.
    mvbSnippingTag.assign(static_cast<size_t>(MaxFrame.mValue) + 1, false);
}

// The tags are emptied first, which also fits them to the present length; otherwise tags of
// removed keys would remain.
void TimeCtrl_cls::UpdateSnippingTag() {
    EmptySnippingTag();
    if (mpCMain != nullptr && mpCMain->mpCPDataSeqCtrl != nullptr) mpCMain->mpCPDataSeqCtrl->ClearSnipping();
    if (mpCParamGUICtrl != nullptr) mpCParamGUICtrl->UpdateSnippingTag(&mvbSnippingTag);
}

int TimeCtrl_cls::GetSnipNext() const {
    const long long max = Max();
    // The tags may date from a shorter scene, so the search stops at whichever ends first. The
    // size is made signed before 1 is taken off, so an empty list gives -1 and the loop does not
    // run.
    const long long last = std::min<long long>(max, static_cast<long long>(mvbSnippingTag.size()) - 1);
    for (long long f = static_cast<long long>(mFrame) + 1; f <= last; ++f)
        if (f >= 0 && mvbSnippingTag[static_cast<size_t>(f)]) return static_cast<int>(f);
    return static_cast<int>(max);
}

// Searches backward from the frame before the current one; without a tag the scene start is the
// target, as the scene end is in GetSnipNext.
int TimeCtrl_cls::GetSnipPrev() const {
    const long long first =
        std::min<long long>(static_cast<long long>(mFrame) - 1, static_cast<long long>(mvbSnippingTag.size()) - 1);
    for (long long f = first; f >= 0; --f)
        if (mvbSnippingTag[static_cast<size_t>(f)]) return static_cast<int>(f);
    return 0;
}

// ---------------------------------------------------------------- key remap

void TimeCtrl_cls::RemapParameterKeys(double ratio) {
    // The parameters learn the present length before the keys move, and the block gathers the key
    // changes into one undo step.
    Parameters_cls::SetFrameNumber(Max(), Interp());
    GCUndoList.OpenBlock("");
    if (mpCParamGUICtrl != nullptr) mpCParamGUICtrl->RemapKeys(ratio);
    GCUndoList.CloseBlock("");
}

// ---------------------------------------------------------------- direct setters

void TimeCtrl_cls::PublishTime() { Parameters_cls::msCurrentDoubleIndex = GetDoubleIndex(-1, 0); }

// The time is published before the update bits are raised, so that whatever they refresh finds the
// new value.
void TimeCtrl_cls::SetFrameNative(int frame, int updateBit) {
    mFrame = frame;
    PublishTime();
    CommandItem_cls::UpdateBit(updateBit);
}

// Unlike SetFrameNative this does not publish the time: a new step shows in it only at the next
// PublishTime. Where both change, set the step first and the frame after it.
void TimeCtrl_cls::SetInterpStepNative(int step, int updateBit) {
    mInterpStep = step;
    CommandItem_cls::UpdateBit(updateBit);
}

// Limits the value but does not compare it with the other end of the area, so a series of commands
// may pass through states in which the ends are out of order.
void TimeCtrl_cls::SetWAMinNative(int value) {
    WAMin.mValue = ToFrameItem(value);
    PostRefreshTL();
}

void TimeCtrl_cls::SetWAMaxNative(int value) {
    WAMax.mValue = ToFrameItem(value);
    PostRefreshTL();
}

void TimeCtrl_cls::SetAAMinNative(int value) {
    AAMin.mValue = ToFrameItem(value);
    PostRefreshTL();
}

void TimeCtrl_cls::SetAAMaxNative(int value) {
    AAMax.mValue = ToFrameItem(value);
    PostRefreshTL();
}

void TimeCtrl_cls::SetRepeatNative(int value) {
    Repeat.mValue = value != 0;
    PostRefreshTL();
}

// The frame arithmetic divides by the animation step, so it must not fall below 1.
void TimeCtrl_cls::SetAnimStepNative(int value) {
    AnimStep.mValue = std::max(1, value);
    PostRefreshTL();
}

void TimeCtrl_cls::SetAnimInterpNative(int value) {
    AnimInterp.mValue = std::max(1, value);
    Parameters_cls::SetFrameNumber(Max(), AnimInterp.mValue);
    PostRefreshTL();
}

void TimeCtrl_cls::SetPrefetchNative(int value) {
    mPrefetch = value;
    PostRefreshTL();
}

// The areas and the frame are adjusted before the time is published, because the time depends on
// both the frame and the length.
void TimeCtrl_cls::SetMaxFrameNative(int maxFrame) {
    MaxFrame.mValue = ToFrameItem(maxFrame);
    CheckAfterMaxFrameChange();
    Parameters_cls::SetFrameNumber(Max(), Interp());
    // The current frame's normalised time moves with the length.
    PublishTime();
    RefreshGUI();
}

// ---------------------------------------------------------------- undoable commands

void TimeCtrl_cls::PushPair(int kind, int value, int old) {
    // The new command runs at once, so the members already hold the new value when a caller goes
    // on to push its next pair.
    GCUndoList.PushNewCommand(new Cmd(this, kind, value), new Cmd(this, kind, old));
    GCUndoList.ExecCurrent();
}

// An old value of -1 stands for the current one; a caller that has already moved the frame passes
// the value undo should return to. The area commands below follow the same rule.
void TimeCtrl_cls::SetFrameCommand(int frame, int old) {
    PushPair(Cmd::KIND_FRAME, frame, old == -1 ? mFrame : old);
}

void TimeCtrl_cls::SetInterpStepCommand(int step) { PushPair(Cmd::KIND_INTERP_STEP, step, mInterpStep); }

void TimeCtrl_cls::SetWAMinCommand(int value, int old) {
    PushPair(Cmd::KIND_WA_MIN, value, old == -1 ? static_cast<int>(WAMin.mValue) : old);
}

void TimeCtrl_cls::SetWAMaxCommand(int value, int old) {
    PushPair(Cmd::KIND_WA_MAX, value, old == -1 ? static_cast<int>(WAMax.mValue) : old);
}

void TimeCtrl_cls::SetAAMinCommand(int value, int old) {
    PushPair(Cmd::KIND_AA_MIN, value, old == -1 ? static_cast<int>(AAMin.mValue) : old);
}

void TimeCtrl_cls::SetAAMaxCommand(int value, int old) {
    PushPair(Cmd::KIND_AA_MAX, value, old == -1 ? static_cast<int>(AAMax.mValue) : old);
}

void TimeCtrl_cls::SetRepeatCommand(int value, int old) { PushPair(Cmd::KIND_REPEAT, value, old); }

void TimeCtrl_cls::SetAnimStepCommand(int value, int old) {
    GCUndoList.OpenBlock("");
    PushPair(Cmd::KIND_ANIM_STEP, value, old);
    // The new step is already in force here, so the frame is moved to its grid: with step 5, frame
    // 13 goes to 15. The block makes one undo take back both.
    const int g = RoundFrame(mFrame);
    if (g != mFrame) PushPair(Cmd::KIND_FRAME, g, mFrame);
    GCUndoList.CloseBlock("");
}

void TimeCtrl_cls::SetAnimInterpCommand(int value, int old) { PushPair(Cmd::KIND_ANIM_INTERP, value, old); }

void TimeCtrl_cls::SetPrefetchCommand(int value, int old) { PushPair(Cmd::KIND_PREFETCH, value, old); }

void TimeCtrl_cls::SetMaxFrameCommand(int maxFrame) {
    // The area ends and the frame follow the new length or are cut, by rules
    // that depend on the length seen before. So that undo and redo give back
    // exactly the areas before and after, their values are set on both sides
    // of the length, and a cut frame is restored after it.
    const AreaState_cls before = GetAreaState();
    AreaState_cls after = before;
    {
        // CalcAfterMaxFrameChange reads the length from the member, so the new one is put there
        // for the calculation and taken out again; the real change is left to the command below.
        const uint32_t keep = MaxFrame.mValue;
        MaxFrame.mValue = ToFrameItem(maxFrame);
        CalcAfterMaxFrameChange(&after);
        MaxFrame.mValue = keep;
    }
    const int kinds[4] = {Cmd::KIND_WA_MIN, Cmd::KIND_WA_MAX, Cmd::KIND_AA_MIN, Cmd::KIND_AA_MAX};
    const uint32_t oldArea[4] = {before.mWAMin, before.mWAMax, before.mAAMin, before.mAAMax};
    const uint32_t newArea[4] = {after.mWAMin, after.mWAMax, after.mAAMin, after.mAAMax};
    // Pushed before and after the length, because undo runs the block backwards. Take a cut from
    // 100 to 50 with an area end already at 50: on undo, the end equals the length being left and
    // follows it to 100. The first set, undone last, puts it back to 50.
    auto pushAreas = [&] {
        for (int i = 0; i < 4; ++i)
            PushPair(kinds[i], static_cast<int>(newArea[i]), static_cast<int>(oldArea[i]));
    };
    GCUndoList.OpenBlock("");
    pushAreas();
    if (after.mFrame != before.mFrame) PushPair(Cmd::KIND_FRAME, after.mFrame, before.mFrame);
    PushPair(Cmd::KIND_MAX_FRAME, maxFrame, Max());
    pushAreas();
    GCUndoList.CloseBlock("");
}

void TimeCtrl_cls::SetValueCommand(int kind, int value, int old) { PushPair(kind, value, old); }

void TimeCtrl_cls::MoveFrameCommand(int n) {
    const int f = CalcNextFrame(-1, n, true, true);
    // No change, no entry, so pressing on at the end of the range does not fill the undo list.
    if (f == mFrame) return;
    PushPair(Cmd::KIND_FRAME, f, mFrame);
}

// The step may carry over into the frame: with 4 interpolation steps and an animation step of 1,
// frame 10 step 3 moved by 1 becomes frame 11 step 0. Both values go into one block.
void TimeCtrl_cls::MoveInterpStepCommand(int n) {
    int frame = mFrame;
    int step = mInterpStep + n;
    CalcNextFrameFromStep(&frame, &step, true, true);
    if (frame == mFrame && step == mInterpStep) return;
    GCUndoList.OpenBlock("");
    PushPair(Cmd::KIND_INTERP_STEP, step, mInterpStep);
    PushPair(Cmd::KIND_FRAME, frame, mFrame);
    GCUndoList.CloseBlock("");
}

// Only the sign of n counts: negative goes to the work-area start, anything else to its end.
void TimeCtrl_cls::MoveFrameCommandLarge(int n) {
    const int target = n < 0 ? static_cast<int>(WAMin.mValue) : static_cast<int>(WAMax.mValue);
    if (target == mFrame && mInterpStep == 0) return;
    GCUndoList.OpenBlock("");
    PushPair(Cmd::KIND_INTERP_STEP, 0, mInterpStep);
    PushPair(Cmd::KIND_FRAME, target, mFrame);
    GCUndoList.CloseBlock("");
}

void TimeCtrl_cls::MoveFrameCommandSnip(int n) {
    const int target = n > 0 ? GetSnipNext() : GetSnipPrev();
    GCUndoList.OpenBlock("");
    PushPair(Cmd::KIND_INTERP_STEP, 0, mInterpStep);
    PushPair(Cmd::KIND_FRAME, target, mFrame);
    GCUndoList.CloseBlock("");
}

void TimeCtrl_cls::SetFrameFromDoubleCommand(double t) {
    const int frame = GetIndexFromDouble(t);
    if (frame == mFrame && mInterpStep == 0) return;
    GCUndoList.OpenBlock("");
    PushPair(Cmd::KIND_INTERP_STEP, 0, mInterpStep);
    PushPair(Cmd::KIND_FRAME, frame, mFrame);
    GCUndoList.CloseBlock("");
}

void TimeCtrl_cls::ExpandAACommand(bool zoomIn) {
    const long long f = mFrame;
    const long long aaMin = AAMin.mValue;
    const long long aaMax = AAMax.mValue;
    long long lo, hi;
    if (zoomIn) {
        lo = f - (f - aaMin) / 2;
        hi = f + (aaMax - f) / 2;
    } else {
        lo = 2 * aaMin - f;
        hi = 2 * aaMax - f;
    }
    // The ends are kept within the scene and on their own side of the frame, so zooming cannot
    // push the current frame out of the area.
    lo = std::min(std::max(lo, 0LL), f);
    if (hi < 0 || hi > static_cast<long long>(MaxFrame.mValue)) hi = MaxFrame.mValue;  // unsigned compare
    hi = std::max(hi, f);
    if (lo == aaMin && hi == aaMax) return;
    GCUndoList.OpenBlock("");
    PushPair(Cmd::KIND_AA_MIN, ToInt(lo), static_cast<int>(aaMin));
    PushPair(Cmd::KIND_AA_MAX, ToInt(hi), static_cast<int>(aaMax));
    GCUndoList.CloseBlock("");
}

void TimeCtrl_cls::StartPlayCommand(int direction) {
    if (mbPlaying) {
        // The user's stop: no repeat restart, even at the work-area end.
        StopPlaying(false);
    } else {
        // Only the start is an undo entry; its counterpart keeps the present frame, so undoing it
        // returns there. A stop by the user adds nothing to the list.
        GCUndoList.PushNewCommand(new CommandStartAnim_cls(this, direction),
                                  new CommandStopAnim_cls(this, mFrame));
        GCUndoList.ExecCurrent();
    }
    if (mpCPlayCtrlGUI != nullptr) mpCPlayCtrlGUI->UpdateButtonColor();
}

// ---------------------------------------------------------------- play loop

void TimeCtrl_cls::StartPlay(int direction) {
    mbPlaying = true;
    mbStopAtNextTick = false;
    mPlayDirection = direction < 0 ? -1 : 1;
    // Looks one step ahead without moving. If that frame is in the work area, the flags are enough
    // and the first tick makes the move.
    const int f = CalcNextFrame(-1, mPlayDirection, true, true);
    if (IsWorkingArea(f)) return;
    // Under the play-region override the first frame may lie outside the
    // work area: jump there. This runs inside the start command's Execute, so
    // the frame is set directly; undoing the start goes back to the start
    // frame anyway.
    if (f != mFrame) SetFrameNative(f, Cmd::FRAME_UPDATE_BIT);
    RefreshGLPanels();
}

void TimeCtrl_cls::StopAnimationAt(int frame) {
    mbPlaying = false;
    mFrame = frame;
    PublishTime();
    CommandItem_cls::UpdateBit(Cmd::FRAME_UPDATE_BIT);
}

// A clock function set from outside replaces the stopwatch, and TickSleep can be replaced in the
// same way, so the loop can run without real time passing.
long TimeCtrl_cls::TickClock() { return mFuncTickClock ? mFuncTickClock() : mCTickWatch.Time(); }

void TimeCtrl_cls::TickSleep(int milliseconds) {
    if (mFuncTickSleep)
        mFuncTickSleep(milliseconds);
    else
        wxMilliSleep(milliseconds);
}

// One tick of playback; false means that play is over. The next frame and step stay in local
// variables until the wait is done, so the members and the published time still describe the last
// picture meanwhile.
bool TimeCtrl_cls::ProcPlaying() {
    if (!mbPlaying) return false;
    int frame = mFrame;
    int step = mInterpStep;
    // A blur sub-step stays at the same frame and step until the sub-steps
    // of this step are done.
    const bool advance = !mCMotionBlur.mbMotionBlur || mCMotionBlur.Increment(mPlayDirection);
    if (advance) {
        // Tested only when a step is finished, so with motion blur the remaining sub-steps of the
        // last frame are still painted.
        if (mbStopAtNextTick) {
            ProcStopPlaying();
            return false;
        }
        step = mInterpStep + mPlayDirection;
        CalcNextFrameFromStep(&frame, &step, true, true);
        if (frame == mFrame && step == mInterpStep) {
            ProcStopPlaying();
            return false;
        }
    }
    for (;;) {
        // The time spent since the last tick counts towards the interval. With a minimum of 33 ms
        // and 20 ms gone, five sleeps of 3 ms lead to 35. A negative difference means that the
        // clock was set back, and it ends the wait rather than prolonging it.
        const long elapsed = TickClock() - mLastTickTime;
        if (elapsed < 0 || elapsed >= mMinTickInterval) break;
        TickSleep(kTickSleepMs);
    }
    // Read again after the wait, so that the next interval is measured from the moment this tick
    // goes on.
    mLastTickTime = TickClock();
    mFrame = frame;
    mInterpStep = step;
    PublishTime();
    CommandItem_cls::UpdateBit(Cmd::FRAME_UPDATE_BIT);
    CommandItem_cls::UpdateBit(Cmd::STEP_UPDATE_BIT);
    RefreshGLPanels();
    // The scene end is painted like every other frame (an image sequence or
    // an animation export takes it from that paint); the next tick stops.
    if (mFrame == Max()) mbStopAtNextTick = true;
    return true;
}

void TimeCtrl_cls::ProcStopPlaying() { StopPlaying(true); }

// Clears the play state, then starts again from the other end if that is allowed, Repeat is on and
// the frame stands at the work-area end it was heading for. Going forward through 10..50, a stop
// at 50 continues from 10. The user's own stop passes false so that it holds even there.
void TimeCtrl_cls::StopPlaying(bool allowRestart) {
    mbPlaying = false;
    mbStopAtNextTick = false;
    mbUsePlayRegion = false;
    mCMotionBlur.mbMotionBlur = false;
    if (allowRestart && Repeat.mValue) {
        const bool atForwardEnd = mPlayDirection > 0 && mFrame == static_cast<int>(WAMax.mValue);
        const bool atBackwardEnd = mPlayDirection < 0 && mFrame == static_cast<int>(WAMin.mValue);
        if (atForwardEnd || atBackwardEnd) {
            mbPlaying = true;
            // ID_PLAY_STOP is sent for a restart as well, so the main frame is given this mark
            // before the event goes out.
            if (FrameMain_cls* frame = GpCMainFrameCLS) frame->mbPlayRestarted = true;
            mFrame = atForwardEnd ? static_cast<int>(WAMin.mValue) : static_cast<int>(WAMax.mValue);
        }
    }
    if (mpCPlayCtrlGUI != nullptr) mpCPlayCtrlGUI->UpdateButtonColor();
    WidgetCommon_cls::SendMenuEventToMainFrame(ID_PLAY_STOP);
}

void TimeCtrl_cls::BeginMotionBlur() { mCMotionBlur.BeginMotionBlur(mPlayDirection); }
