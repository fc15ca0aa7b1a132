/*
 * Holds one animated parameter as a list of keys on a time axis from 0 to 1, evaluates it between
 * keys and edits, selects, saves and exports those keys. A recorded edit builds a do-command and
 * an undo-command from the state before the change, pushes the pair and runs the first; the
 * commands at the end then call back into the ExecCommand methods, which change the list without
 * recording. Searches rely on keys sorted by position, and automatic slopes depend on neighbours,
 * so list changes are followed by a sort where positions can change and then by a slope update.
 * The Queue methods hand a gesture to the linked group when there is one.
 */
#include "anim/clsParameters.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/event.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParamTL.h"
#include "anim/clsParametersPanel.h"
#include "anim/clsTimeCtrl.h"
#include "app/clsMain.h"
#include "data/clsParticleDataSeqCtrl.h"

// ---------------------------------------------------------------- statics

double Parameters_cls::msCurrentDoubleIndex = 0.0;
// The starting values agree with each other: 100 frames with 1 interpolation step give a
// resolution of 1/100 = 0.01, as SetFrameNumber would compute it.
double Parameters_cls::msResolution = 0.01;
int Parameters_cls::msFrameNumber = 100;
int Parameters_cls::msAnimInterp = 1;
// When false, SetKey and CopyParameterFromP change the keys directly. Deleting, moving and
// retyping keys do not look at this flag and go through the undo list in either case.
bool Parameters_cls::msbUndoCommandMake = true;
Main_cls* Parameters_cls::mspCMainLink = nullptr;
TimeCtrl_cls* Parameters_cls::mspCTimeCtrlLink = nullptr;
PDataSeqCtrl_cls* Parameters_cls::mspCPDataSeqCtrlLink = nullptr;

namespace {

// Returned by the value and slope getters for an index outside the key list. A key could hold the
// same number, so check the index where the difference matters.
constexpr double kNoIndexValue = -9999.0;

// Records one pair and runs its do-command (the recording protocol).
void PushAndExec(CommandItem_cls* pDo, CommandItem_cls* pUndo) {
    // Pushing comes first because ExecCurrent runs the pair just pushed. The change itself happens
    // in that second call, so both commands must be fully built from the old state by then, and
    // key indices or references taken earlier may be stale afterwards.
    GCUndoList.PushNewCommand(pDo, pUndo);
    GCUndoList.ExecCurrent();
}

// The frame count MoveKey works with when it is given unsigned(-1).
unsigned DefaultFrames() {
    // A frame number of 0 or less becomes 0 instead of wrapping to a huge unsigned value. Quantize
    // and MoveKey both treat 0 frames as having no grid.
    return Parameters_cls::msFrameNumber > 0 ? static_cast<unsigned>(Parameters_cls::msFrameNumber)
                                             : 0u;
}

}  // namespace

// ---------------------------------------------------------------- construction

Parameters_cls::Parameters_cls(wxString id, wxString label, long long updateBit, bool timeDepend)
    : mpCParent(nullptr),
      mpCParamTL(nullptr),
      mStrID(std::move(id)),
      mStrLabel(std::move(label)),
      mUpdateBit(updateBit),
      mChangeCounter(0),
      mCurrentValue(0.0) {
    // The settings list keeps the addresses of this object's own two items, which is why copying a
    // parameter needs care with this list.
    mCConfItemList.Add(&mCTimeDepend, "timeDepend=", CNumber_cls::FormatInt(timeDepend ? 1 : 0));
    mCConfItemList.Add(&mCPeriodic, "periodic=", "0");
    // A new parameter starts with one default key, so that evaluation has a value to return;
    // DeleteKey likewise refuses to remove the last one.
    mVCKeyFrame.push_back(KeyFrame_cls());
}

Parameters_cls::Parameters_cls(const Parameters_cls& other)
    : mVCKeyFrame(other.mVCKeyFrame),
      mCTimeDepend(other.mCTimeDepend),
      mCPeriodic(other.mCPeriodic),
      mpCParent(other.mpCParent),
      mpCParamTL(other.mpCParamTL),
      mStrID(other.mStrID),
      mStrLabel(other.mStrLabel),
      mUpdateBit(other.mUpdateBit),
      mChangeCounter(other.mChangeCounter),
      mCurrentValue(other.mCurrentValue) {
    // The list is rebuilt rather than copied, because the entries of the other object's list point
    // at that object's items and would read and write its settings.
    DefineConfList();
}

// Unlike CopyFromP, this also takes over the group link, the strip link and the change counter of
// the other object.
Parameters_cls& Parameters_cls::operator=(const Parameters_cls& other) {
    if (this == &other) return *this;
    mVCKeyFrame = other.mVCKeyFrame;
    mCTimeDepend = other.mCTimeDepend;
    mCPeriodic = other.mCPeriodic;
    mpCParent = other.mpCParent;
    mpCParamTL = other.mpCParamTL;
    mStrID = other.mStrID;
    mStrLabel = other.mStrLabel;
    mUpdateBit = other.mUpdateBit;
    mChangeCounter = other.mChangeCounter;
    mCurrentValue = other.mCurrentValue;
    // The settings list already points at this object's own two items.
    return *this;
}

Parameters_cls::~Parameters_cls() = default;

// Registers the two items again with their present text, so that rebuilding the list keeps the
// current settings. Clearing first prevents double entries.
void Parameters_cls::DefineConfList() {
    mCConfItemList.Clear();
    mCConfItemList.Add(&mCTimeDepend, "timeDepend=", mCTimeDepend.GetItemStr());
    mCConfItemList.Add(&mCPeriodic, "periodic=", mCPeriodic.GetItemStr());
}

// Copies the content (ID, label, update bit, settings, value and keys) but leaves the group link,
// the strip link and the change counter alone. The memento command depends on this: restoring a
// snapshot must not detach the parameter from its row or its group.
void Parameters_cls::CopyFromP(const Parameters_cls* source) {
    if (source == nullptr || source == this) return;
    mStrID = source->mStrID;
    mStrLabel = source->mStrLabel;
    mUpdateBit = source->mUpdateBit;
    mCTimeDepend = source->mCTimeDepend;
    mCPeriodic = source->mCPeriodic;
    mCurrentValue = source->mCurrentValue;
    mVCKeyFrame = source->mVCKeyFrame;
    DefineConfList();
}

// Being a member of a group is not enough; the group's link must also be switched on. The Queue
// methods use this test to choose between the group and this single parameter.
bool Parameters_cls::IsLinkedToGroup() const { return mpCParent != nullptr && mpCParent->mbLinked; }

// ---------------------------------------------------------------- evaluation

double Parameters_cls::GetValue1Periodic(double a, double b, double period) {
    // The comparison is written as a negation so that a NaN period is caught as well. Without a
    // usable period b is returned unshifted.
    if (!(period > 0.0) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(period))
        return b;
    // The whole number of periods is computed at once (the loops of the
    // definition could run for ever on large values); the bounded loops below
    // only correct rounding.
    if (b > a) {
        // Lower image L <= a: the period subtracted at least once.
        const double k = std::max(1.0, std::ceil((b - a) / period));
        // Example: a = 10, b = 350, period 360 gives k = 1 and lower = -10. That is 20 below a,
        // while the next image, 350, is 340 above it, so -10 is returned and the curve takes the
        // short way round.
        double lower = b - k * period;
        for (int i = 0; i < 4 && lower > a; ++i) lower -= period;
        for (int i = 0; i < 4 && lower + period <= a && lower + period < b; ++i) lower += period;
        // At equal distance the lower image wins here, and the upper one in the branch below. A
        // half-period step therefore runs on in the direction away from b: from 0 to 180 with
        // period 360 it goes to -180.
        const double down = a - lower;
        const double up = lower + period - a;
        return down > up ? lower + period : lower;
    }
    // Upper image U >= a: the period added while below a.
    double upper = b;
    if (upper < a) {
        // Example: a = 350, b = 10, period 360 gives upper = 370, which is 20 above a, while 10 is
        // 340 below it. The result is 370. When b equals a this step is skipped and b itself comes
        // back.
        upper = b + std::ceil((a - b) / period) * period;
        for (int i = 0; i < 4 && upper < a; ++i) upper += period;
        for (int i = 0; i < 4 && upper - period >= a; ++i) upper -= period;
    }
    const double up = upper - a;
    const double down = a - (upper - period);
    return up > down ? upper - period : upper;
}

// For the semi-automatic type the slope is the one computed by AdjustAutoControl (mD1) times the
// key's own factor mD2. For the other types mD1 is the slope as it stands.
double Parameters_cls::GetHermiteVelocity(int i) const {
    const KeyFrame_cls& key = mVCKeyFrame[static_cast<size_t>(i)];
    return key.mType == KeyFrame_cls::INTERP_HERMITE_SEMIAUTO ? key.mD1 * key.mD2 : key.mD1;
}

// x is the fraction of the segment from key i to key i + 1, so i must not be the last key. The
// target is the periodic image of the next value; at x = 1 the result can thus differ from that
// key's stored value by whole periods.
double Parameters_cls::ValueLinear(double x, int i) const {
    const double y0 = mVCKeyFrame[static_cast<size_t>(i)].mValue;
    const double y1 = mVCKeyFrame[static_cast<size_t>(i) + 1].mValue;
    return y0 + x * (PeriodicImage(y0, y1) - y0);
}

// Cubic through both key values with the given slopes at the ends. Slopes are stored per unit of
// time, and multiplying by the segment length h turns them into slopes per unit of x. At x = 0 the
// sum is y0, at x = 1 the terms cancel to w.
double Parameters_cls::ValueHermite(double x, int i) const {
    const KeyFrame_cls& k0 = mVCKeyFrame[static_cast<size_t>(i)];
    const KeyFrame_cls& k1 = mVCKeyFrame[static_cast<size_t>(i) + 1];
    const double h = k1.mPosition - k0.mPosition;
    const double M0 = h * GetHermiteVelocity(i);
    const double M1 = h * GetHermiteVelocity(i + 1);
    const double y0 = k0.mValue;
    const double w = PeriodicImage(y0, k1.mValue);
    return y0 + x * M0 + x * x * (-3.0 * y0 - 2.0 * M0 + 3.0 * w - M1) +
           x * x * x * (M0 + M1 + 2.0 * y0 - 2.0 * w);
}

double Parameters_cls::ValueStep(double, int i) const {
    return mVCKeyFrame[static_cast<size_t>(i)].mValue;
}

// This and the two methods below store the result as the current value. Code that must not disturb
// a value being edited uses the Value methods or CalcValue instead.
double Parameters_cls::CalcInterpolateLinear(double x, int i) {
    return mCurrentValue = ValueLinear(x, i);
}

double Parameters_cls::CalcInterpolateHermite(double x, int i) {
    return mCurrentValue = ValueHermite(x, i);
}

double Parameters_cls::CalcInterpolateStep(double x, int i) {
    return mCurrentValue = ValueStep(x, i);
}

double Parameters_cls::CalcValue(double t, double res, bool wrap) const {
    t = ResolveTime(t);
    res = ResolveRes(res);
    const size_t n = mVCKeyFrame.size();
    if (n == 0) return 0.0;
    // Only times outside 0 to 1 are wrapped, so exactly 1.0 stays at the end of the curve instead
    // of jumping to its start. Example: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    if (wrap && (t < 0.0 || t > 1.0)) t = t - std::floor(t);
    const KeyFrame_cls* keys = mVCKeyFrame.data();
    // A parameter that does not depend on time has the value of its first key at every t. The same
    // key also holds for times before the curve begins.
    if (!mCTimeDepend.mValue || t <= keys[0].mPosition) return keys[0].mValue;
    if (t >= keys[n - 1].mPosition) return keys[n - 1].mValue;
    const double h = res / 2.0;
    for (size_t i = 0; i + 1 < n; ++i) {
        // A time less than half a resolution below a key already belongs to the segment that
        // starts there, so x can be slightly negative. Example: keys at 0, 0.5 and 1, resolution
        // 0.01, t = 0.496 picks the second segment with x = -0.008. A segment of zero length is
        // not reached, because its lower key would have matched one step earlier or at the check
        // against the first key.
        if (!(t < keys[i + 1].mPosition - h)) continue;
        const double x = (t - keys[i].mPosition) / (keys[i + 1].mPosition - keys[i].mPosition);
        switch (keys[i].mType) {
            case KeyFrame_cls::INTERP_HERMITE_AUTO:
            case KeyFrame_cls::INTERP_HERMITE_SEMIAUTO:
            case KeyFrame_cls::INTERP_HERMITE:
                return ValueHermite(x, static_cast<int>(i));
            case KeyFrame_cls::INTERP_STEP:
                return ValueStep(x, static_cast<int>(i));
            // A type value that is none of the listed ones is evaluated as linear;
            // GetStrExpression falls back in the same way.
            default:
                return ValueLinear(x, static_cast<int>(i));
        }
    }
    // Less than half a resolution below the last key.
    return keys[n - 1].mValue;
}

// Overwrites the current value. A caller that holds a pending edit in mCurrentValue has to save it
// first, as SetChangedValueKey does.
double Parameters_cls::GetInterpolatedValue(double t, double res, bool wrap) {
    return mCurrentValue = CalcValue(t, res, wrap);
}

// Compares exactly and without tolerance, and uses CalcValue so that the edited value survives the
// test. True means the current value no longer matches the curve at t.
bool Parameters_cls::IsValueChanged(double t) {
    if (!mCTimeDepend.mValue) t = 0.0;
    return mCurrentValue != CalcValue(t, -1, false);
}

// ---------------------------------------------------------------- slopes and order

double Parameters_cls::CalcVelocity(int i, int j) const {
    // An index of -1 means no neighbour, and equal indices mean there is no segment to measure;
    // both give a flat slope.
    if (i == j || i == -1 || j == -1) return 0.0;
    const int n = GetKeyNumber();
    if (i < 0 || j < 0 || i >= n || j >= n) return 0.0;
    const KeyFrame_cls& ki = mVCKeyFrame[static_cast<size_t>(i)];
    const KeyFrame_cls& kj = mVCKeyFrame[static_cast<size_t>(j)];
    const double dp = kj.mPosition - ki.mPosition;
    if (dp == 0.0) return 0.0;  // keys at equal positions (only from files)
    // Slope of the straight line between the two keys, taken along the periodic image. Example:
    // (0.25, 2) and (0.75, 4) without a period give 2 / 0.5 = 4.
    return (PeriodicImage(ki.mValue, kj.mValue) - ki.mValue) / dp;
}

// Recomputes mD1 of the automatic and semi-automatic keys from their neighbours; mD2 and the other
// key types are untouched. It needs sorted keys and has to run after a change of position, value,
// type or number of keys, or the curve keeps old slopes.
void Parameters_cls::AdjustAutoControl() {
    const int n = GetKeyNumber();
    if (n < 2) return;
    for (int i = 0; i < n; ++i) {
        KeyFrame_cls& key = mVCKeyFrame[static_cast<size_t>(i)];
        if (key.mType != KeyFrame_cls::INTERP_HERMITE_AUTO &&
            key.mType != KeyFrame_cls::INTERP_HERMITE_SEMIAUTO)
            continue;
        // At either end the missing neighbour is replaced by the key itself, so the first key
        // takes the slope of the first segment and the last key that of the last one. An inner key
        // takes the slope between its two neighbours, not through its own value.
        const int prev = i == 0 ? 0 : i - 1;
        const int next = i == n - 1 ? n - 1 : i + 1;
        key.mD1 = CalcVelocity(prev, next);
    }
}

// Exchanges adjacent keys until a pass makes no exchange. A strict comparison keeps equal keys in
// their order, and SetKey relies on this when it predicts where an appended key ends up. Usually a
// single key is out of place, so few passes are needed.
void Parameters_cls::SortKey() {
    const size_t n = mVCKeyFrame.size();
    if (n < 2) return;
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (size_t i = 0; i + 1 < n; ++i) {
            if (mVCKeyFrame[i] > mVCKeyFrame[i + 1]) {
                std::swap(mVCKeyFrame[i], mVCKeyFrame[i + 1]);
                exchanged = true;
            }
        }
    }
}

// ---------------------------------------------------------------- resolution

void Parameters_cls::SetFrameNumber(int frames, int interp) {
    msFrameNumber = frames;
    msAnimInterp = interp;
    // The resolution is the time of one interpolation step: 100 frames with interp 1 give 0.01,
    // and 50 frames with interp 2 give 0.01 as well. Without frames the whole axis counts as one
    // step. interp is a divisor and must be at least 1.
    msResolution = frames > 0 ? (1.0 / frames) / interp : 1.0;
}

double Parameters_cls::Quantize(double x, unsigned frames) {
    if (frames == static_cast<unsigned>(-1)) frames = DefaultFrames();
    // Without a grid the result is 0, which also avoids the division below. MoveKey sees no
    // movement in this case.
    if (frames == 0) return 0.0;
    // Working in half frames lets integer arithmetic do the rounding. Example with 100 frames:
    // 0.126 gives 25.2, cut to 25, then (25 + 1) / 2 = 13 and 0.13; 0.124 gives 24.8, cut to 24,
    // then 25 / 2 = 12 and 0.12.
    double scaled = 2.0 * x * frames;
    if (!(scaled == scaled)) return 0.0;  // NaN
    constexpr double kLimit = 4.0e18;
    // Converting a double beyond the range of long long is undefined, so the value is limited
    // first; the limit also leaves room for the + 1 below.
    scaled = std::max(-kLimit, std::min(kLimit, scaled));
    const long long twice = static_cast<long long>(scaled);  // toward zero
    const long long steps = (twice + 1) / 2;                 // toward zero
    return static_cast<double>(steps) / frames;
}

// ---------------------------------------------------------------- queries

int Parameters_cls::GetSelectedKeyNum() const {
    int count = 0;
    for (const KeyFrame_cls& key : mVCKeyFrame)
        if (key.mbSelected) ++count;
    return count;
}

// Index of the first selected key in time order, or -1 when nothing is selected.
int Parameters_cls::GetSelectedKeyIndex() const {
    for (size_t i = 0; i < mVCKeyFrame.size(); ++i)
        if (mVCKeyFrame[i].mbSelected) return static_cast<int>(i);
    return -1;
}

double Parameters_cls::GetKeyFrameDoubleIndex(int i) const {
    return i >= 0 && i < GetKeyNumber() ? mVCKeyFrame[static_cast<size_t>(i)].mPosition : -1.0;
}

double Parameters_cls::GetKeyFrameValue(int i) const {
    return i >= 0 && i < GetKeyNumber() ? mVCKeyFrame[static_cast<size_t>(i)].mValue
                                        : kNoIndexValue;
}

double Parameters_cls::GetKeyFrameValueD1(int i) const {
    return i >= 0 && i < GetKeyNumber() ? mVCKeyFrame[static_cast<size_t>(i)].mD1 : kNoIndexValue;
}

double Parameters_cls::GetKeyFrameValueD2(int i) const {
    return i >= 0 && i < GetKeyNumber() ? mVCKeyFrame[static_cast<size_t>(i)].mD2 : kNoIndexValue;
}

// The window includes t - h and excludes t + h, so windows one resolution apart do not share a
// key. If several keys fit, the earliest in the list is taken; with h = 0 nothing matches.
int Parameters_cls::FirstKeyInWindow(double t, double h) const {
    for (size_t i = 0; i < mVCKeyFrame.size(); ++i) {
        const double p = mVCKeyFrame[i].mPosition;
        if (p >= t - h && p < t + h) return static_cast<int>(i);
    }
    return -1;
}

bool Parameters_cls::IsKeyFrame(double t, double res) const {
    // A constant parameter counts as having a key at every time, since its one value can be edited
    // anywhere.
    if (!mCTimeDepend.mValue) return true;
    return FirstKeyInWindow(t, ResolveRes(res) / 2.0) != -1;
}

// A key within half a resolution of t counts as the present one and is passed over. Beyond the
// last key the result stays at the last key, so repeated jumps stop there.
double Parameters_cls::GetNextKeyPosDoubleIndex(double t, double res) const {
    if (mVCKeyFrame.empty()) return 0.0;
    const double h = ResolveRes(res) / 2.0;
    for (const KeyFrame_cls& key : mVCKeyFrame)
        if (key.mPosition > t + h) return key.mPosition;
    return mVCKeyFrame.back().mPosition;
}

// Searches from the end, so that the first match is the closest earlier key. With no earlier key
// the result is time 0, whether or not a key lies there.
double Parameters_cls::GetPrevKeyPosDoubleIndex(double t, double res) const {
    const double h = ResolveRes(res) / 2.0;
    for (size_t i = mVCKeyFrame.size(); i-- > 0;)
        if (mVCKeyFrame[i].mPosition < t - h) return mVCKeyFrame[i].mPosition;
    return 0.0;
}

int Parameters_cls::GetKeyFrameIndexFromDouble(double t, double res, bool nearest) const {
    const int n = GetKeyNumber();
    if (n == 0) return -1;
    t = ResolveTime(t);
    const double h = ResolveRes(res) / 2.0;
    const int hit = FirstKeyInWindow(t, h);
    if (hit != -1) return hit;
    if (!nearest) return -1;
    // Despite the parameter's name this yields the key before t, not the closest one. Example:
    // keys at 0, 0.5 and 1 with t = 0.45 give index 0. Before the first key it is 0, beyond the
    // last key the last index.
    for (int i = 0; i < n; ++i)
        if (mVCKeyFrame[static_cast<size_t>(i)].mPosition > t + h) return i == 0 ? 0 : i - 1;
    return n - 1;
}

int Parameters_cls::GetKeyFrameIndexToInsert(double t, double res) const {
    const double h = ResolveRes(res) / 2.0;
    for (size_t i = 0; i < mVCKeyFrame.size(); ++i)
        if (mVCKeyFrame[i].mPosition > t + h) return static_cast<int>(i);
    return GetKeyNumber();
}

// direction is -1 for the key before t and +1 for the key after it. If t lies on a key, the
// neighbours of that key are meant, limited to the list ends; between keys the two directions give
// both ends of the segment. SetKeyToValueAt feeds the pair to CalcVelocity, which returns 0 when
// both are the same key.
int Parameters_cls::GetAdjacentKey(double t, int direction) const {
    const int n = GetKeyNumber();
    t = ResolveTime(t);
    const int hit = FirstKeyInWindow(t, msResolution / 2.0);
    if (hit != -1) return std::max(0, std::min(n - 1, hit + direction));
    if (direction == -1) {
        for (int i = n - 1; i >= 0; --i)
            if (mVCKeyFrame[static_cast<size_t>(i)].mPosition < t) return i;
        return 0;
    }
    if (direction == 1) {
        for (int i = 0; i < n; ++i)
            if (mVCKeyFrame[static_cast<size_t>(i)].mPosition > t) return i;
        return n - 1;
    }
    return 0;
}

unsigned Parameters_cls::GetInterpTypeFromDouble(double t) const {
    const size_t n = mVCKeyFrame.size();
    if (n == 0) return 0;
    t = ResolveTime(t);
    const double h = msResolution / 2.0;
    const int hit = FirstKeyInWindow(t, h);
    if (hit != -1) return mVCKeyFrame[static_cast<size_t>(hit)].mType;
    if (t + h < mVCKeyFrame[0].mPosition) return mVCKeyFrame[0].mType;
    // The type belongs to the key that starts a segment, so between two keys the earlier one
    // decides. Times before the first key take its type and times after the last key take that
    // one's.
    for (size_t i = 0; i + 1 < n; ++i)
        if (t + h < mVCKeyFrame[i + 1].mPosition) return mVCKeyFrame[i].mType;
    return mVCKeyFrame[n - 1].mType;
}

// Fills a key as the curve is at t, which must happen before the key joins the list: type, value
// and slope are read from the keys around it. It overwrites the current value through
// GetInterpolatedValue and leaves the key unselected.
void Parameters_cls::SetKeyToValueAt(KeyFrame_cls& key, double t) {
    key.mPosition = t;
    key.mType = GetInterpTypeFromDouble(t);
    key.mValue = GetInterpolatedValue(t, -1, false);
    key.mD1 = CalcVelocity(GetAdjacentKey(t, -1), GetAdjacentKey(t, +1));
    key.mD2 = 0.0;
    key.mbSelected = false;
}

void Parameters_cls::CheckSnippingTag(std::vector<bool>* tags) const {
    if (tags == nullptr) return;
    for (const KeyFrame_cls& key : mVCKeyFrame) {
        // The added 0.1 keeps rounding errors from dropping a key into the frame before. Example:
        // 0.29 * 100 comes out just below 29 in floating point and would be cut to 28.
        const double f = msFrameNumber * key.mPosition + 0.1;
        // The range is tested before the conversion, because converting a double that does not fit
        // into int is undefined. The negated form also drops NaN.
        if (!(f > -1.0 && f < static_cast<double>(tags->size()))) continue;
        const int frame = static_cast<int>(f);  // toward zero
        if (frame < 0 || static_cast<size_t>(frame) >= tags->size()) continue;
        (*tags)[static_cast<size_t>(frame)] = true;
        // The tags are indexed by scene frame, while the data sequence is told the remapped index
        // when a time control is present.
        if (mspCPDataSeqCtrlLink != nullptr) {
            const int index =
                mspCTimeCtrlLink != nullptr ? mspCTimeCtrlLink->GetRemappedIndex(frame) : frame;
            mspCPDataSeqCtrlLink->SetSnipping(index);
        }
    }
}

void Parameters_cls::GroupRefresh() {
    if (mpCParent != nullptr) mpCParent->RefreshPanels();
}

// ---------------------------------------------------------------- direct changes

void Parameters_cls::ExecCommandSetKey(const KeyFrame_cls& key) {
    // Appending is enough, since the sort brings the key to its place. The slopes come last
    // because they depend on the final neighbours.
    mVCKeyFrame.push_back(key);
    SortKey();
    AdjustAutoControl();
}

void Parameters_cls::ExecCommandSetKey(double position, double value, unsigned type, double D1,
                                       double D2) {
    // The last argument leaves the new key unselected, so a deleted key that is put back by this
    // form returns without its selection mark.
    ExecCommandSetKey(KeyFrame_cls(position, type, value, D1, D2, false));
}

// An index out of range is ignored. Removing a key keeps the others in order, so only the slopes
// need an update.
void Parameters_cls::ExecCommandDeleteKey(int index) {
    if (index < 0 || index >= GetKeyNumber()) return;
    mVCKeyFrame.erase(mVCKeyFrame.begin() + index);
    AdjustAutoControl();
}

void Parameters_cls::ExecCommandOvwtKey(int index, const KeyFrame_cls& key) {
    if (index < 0 || index >= GetKeyNumber()) return;
    mVCKeyFrame[static_cast<size_t>(index)] = key;
    // The replacing key may have another position, so its index after this call can differ from
    // the one passed in.
    SortKey();
    AdjustAutoControl();
}

void Parameters_cls::ExecCommandMoveKey(double from, double to, double res) {
    from = ResolveTime(from);
    res = ResolveRes(res);
    // The key is looked up by time and not by index, because the sort after a move can change its
    // index. The undo-command can therefore find it at its new position with from and to
    // exchanged.
    const int i = FirstKeyInWindow(from, res / 2.0);
    if (i == -1) return;
    mVCKeyFrame[static_cast<size_t>(i)].mPosition = to;
    SortKey();
    AdjustAutoControl();
}

void Parameters_cls::ExecCommandSetKeyType(int index, unsigned type, const double* D1) {
    if (index < 0 || index >= GetKeyNumber()) return;
    mVCKeyFrame[static_cast<size_t>(index)].mType = type;
    // A slope is passed when a type change is undone. It matters for types with a slope of their
    // own; for the automatic types AdjustAutoControl computes mD1 again right after.
    if (D1 != nullptr) mVCKeyFrame[static_cast<size_t>(index)].mD1 = *D1;
    AdjustAutoControl();
}

void Parameters_cls::ExecCommandSetKeyTypeMulti(const std::vector<int>& indices,
                                                const std::vector<unsigned>& types,
                                                const std::vector<double>* D1s) {
    // Pairs indices with types up to the shorter list. Types do not affect key order, so indices
    // stay valid throughout the loop and one slope update at the end is enough.
    const size_t count = std::min(indices.size(), types.size());
    for (size_t k = 0; k < count; ++k) {
        const int index = indices[k];
        if (index < 0 || index >= GetKeyNumber()) continue;
        mVCKeyFrame[static_cast<size_t>(index)].mType = types[k];
        if (D1s != nullptr && k < D1s->size()) mVCKeyFrame[static_cast<size_t>(index)].mD1 = (*D1s)[k];
    }
    AdjustAutoControl();
}

void Parameters_cls::ExecCommandInitSet(double value, double position) {
    // Drops the whole key list in favour of one automatic key; the caller records a memento when
    // the old keys must come back.
    mVCKeyFrame.assign(1, KeyFrame_cls(position, KeyFrame_cls::INTERP_HERMITE_AUTO, value));
}

void Parameters_cls::ExecCommandTimeDependent(bool flag) { mCTimeDepend.mValue = flag; }

// ---------------------------------------------------------------- editing with undo

int Parameters_cls::CheckOverWrite(double t, double res) const {
    // Both ends of this window are excluded and the last match is taken, unlike FirstKeyInWindow,
    // which includes the lower end and takes the first.
    const double h = ResolveRes(res) / 2.0;
    int index = -1;
    for (size_t i = 0; i < mVCKeyFrame.size(); ++i)
        if (std::fabs(mVCKeyFrame[i].mPosition - t) < h) index = static_cast<int>(i);
    return index;
}

void Parameters_cls::SetKey(const KeyFrame_cls& key, double res) {
    res = ResolveRes(res);
    // A key closer than half a resolution is replaced instead of getting a second key next to it.
    const int index = CheckOverWrite(key.mPosition, res);
    if (msbUndoCommandMake) {
        // The undo-command copies the old key while the arguments are evaluated, before the
        // overwrite runs.
        if (index != -1) {
            PushAndExec(new ComParamOvwtKeyC_cls(this, index, key),
                        new ComParamOvwtKeyC_cls(this, index, mVCKeyFrame[static_cast<size_t>(index)]));
        } else {
            // Where the sort puts the appended key: after every key whose
            // position does not exceed its own (no key lies within h of it,
            // so this is the first key beyond position + h except for a key
            // at exactly position + h, which the sort also places after it).
            int insertAt = 0;
            for (const KeyFrame_cls& k : mVCKeyFrame)
                if (!(k.mPosition > key.mPosition)) ++insertAt;
            PushAndExec(new ComParamSetKeyC_cls(this, key), new ComParamDelKey_cls(this, insertAt));
        }
        return;
    }
    // Direct path without undo. It has to leave the list in the same state as the commands do,
    // hence the sort and slope update at its end.
    if (index != -1)
        mVCKeyFrame[static_cast<size_t>(index)].FullCopy(key);
    else
        mVCKeyFrame.push_back(key);
    SortKey();
    AdjustAutoControl();
}

void Parameters_cls::InsertKey(double t, double value, double D1, double D2, double res) {
    // The time -1 asks for a key on the curve at the current time: the value passed in is then
    // replaced by the evaluated one.
    if (t == -1) {
        t = msCurrentDoubleIndex;
        value = GetInterpolatedValue(t, -1, false);
    }
    KeyFrame_cls key;
    // The order matters: SetKeyToValueAt fills in value and slopes from the curve, and the
    // caller's numbers go in on top. What remains from the curve is the type of the surrounding
    // segment, so an inserted key does not change the kind of interpolation there.
    SetKeyToValueAt(key, t);
    key.SetValue(value, D1, D2);
    SetKey(key, res);
}

void Parameters_cls::InsertKeyQueue(double t) {
    if (IsLinkedToGroup()) {
        mpCParent->InsertKey(-1, t, -9999, -1);
        return;
    }
    // The -1 selects the current time and the evaluated value, so the zero passed as value is not
    // used.
    InsertKey(-1, 0.0, 0.0, 0.0, msResolution);
}

// Turns the current value into a key: callers put the wanted value into mCurrentValue first. A key
// in the window at t is overwritten and keeps its selection mark, otherwise a new one is inserted.
// A constant parameter is edited at time 0.
void Parameters_cls::SetChangedValueKey(double t, double D1, double D2, double res) {
    t = ResolveTime(t);
    res = ResolveRes(res);
    if (!mCTimeDepend.mValue) t = 0.0;
    const double value = mCurrentValue;  // InsertKey evaluates and overwrites it
    const int i = FirstKeyInWindow(t, res / 2.0);
    if (i != -1) {
        // InsertKey with the remembered mark already in the new key, so that
        // a redo of the recorded overwrite gives the same mark.
        const bool mark = mVCKeyFrame[static_cast<size_t>(i)].mbSelected;
        KeyFrame_cls key;
        SetKeyToValueAt(key, t);
        key.SetValue(value, D1, D2);
        key.mbSelected = mark;
        SetKey(key, -1);
        if (i < GetKeyNumber()) mVCKeyFrame[static_cast<size_t>(i)].mbSelected = mark;
    } else {
        InsertKey(t, value, D1, D2, -1);
    }
    // Building the key has changed the current value on the way, so it is read back from the
    // edited curve.
    GetInterpolatedValue(t, -1, false);
}

bool Parameters_cls::DeleteKey(double t, double res) {
    if (mVCKeyFrame.size() == 1) {
        // A lone key is moved to time 0 without an undo record, and false tells the caller that
        // nothing was removed.
        mVCKeyFrame[0].mPosition = 0.0;  // the last key is never removed
        return false;
    }
    t = ResolveTime(t);
    res = ResolveRes(res);
    const int i = FirstKeyInWindow(t, res / 2.0);
    if (i == -1) return false;
    // The reference is good until the delete-command runs; the undo-command copies the numbers out
    // of it before that.
    const KeyFrame_cls& key = mVCKeyFrame[static_cast<size_t>(i)];
    PushAndExec(new ComParamDelKey_cls(this, i),
                new ComParamSetKey_cls(this, t, key.mValue, key.mD1, key.mD2, key.mType));
    return true;
}

bool Parameters_cls::DeleteSelectedKey() {
    bool removed = false;
    GCUndoList.OpenBlock("");
    size_t i = 0;
    while (i < mVCKeyFrame.size()) {
        // After a removal the next key has moved into this index, so i does not advance. When only
        // one key is left DeleteKey returns false, i moves on and the loop ends.
        if (mVCKeyFrame[i].mbSelected && DeleteKey(mVCKeyFrame[i].mPosition, -1)) {
            removed = true;  // stay at the same index
            continue;
        }
        ++i;
    }
    GCUndoList.CloseBlock("");
    return removed;
}

void Parameters_cls::DeleteKeyQueue(double t) {
    if (IsLinkedToGroup())
        mpCParent->DeleteKey(t);
    else
        DeleteKey(t, -1);
}

// Moves one key by dt to the nearest frame. The result is a set of bits: 0 means nothing happened,
// 1 moved, 3 moved onto another key and merged with it. Bit 2 thus tells callers that the list is
// one key shorter and their indices have shifted.
int Parameters_cls::MoveKey(int index, double dt, unsigned frames) {
    if (index < 0 || index >= GetKeyNumber()) return 0;
    double r;
    if (frames == static_cast<unsigned>(-1)) {
        frames = DefaultFrames();
        r = msResolution;
    } else {
        r = 1.0 / frames;
    }
    // A copy, because the commands below reorder and shrink the list and a reference would end up
    // at another key.
    const KeyFrame_cls moved = mVCKeyFrame[static_cast<size_t>(index)];
    const double p = moved.mPosition;
    double target = 0.0;
    double current = 0.0;
    if (frames != 0) {
        target = std::max(0.0, std::min(1.0, Quantize(p + dt, frames)));
        current = Quantize(p, frames);
    }
    // Grid points are compared, not raw times. Example with 100 frames and a key at 0.30: dt =
    // 0.004 rounds back to 0.30 and returns 0, dt = 0.006 gives 0.31. Zero frames also end here,
    // as both values are still 0.
    if (target == current) return 0;

    // The key that the moved key lands on (never the moved key itself).
    int g = -1;
    for (int j = 0; j < GetKeyNumber(); ++j)
        if (j != index && std::fabs(mVCKeyFrame[static_cast<size_t>(j)].mPosition - target) < r / 2.0)
            g = j;

    int result;
    GCUndoList.OpenBlock("");
    if (g == -1) {
        // The undo-command returns the key to p, its exact old position, even if that was off the
        // grid.
        PushAndExec(new ComParamMoveKey_cls(this, p, target, r),
                    new ComParamMoveKey_cls(this, target, p, r));
        result = 1;
    } else {
        const KeyFrame_cls old = mVCKeyFrame[static_cast<size_t>(g)];
        // The merged key is the survivor, which ends selected: the mark is
        // carried by the command, so that a redo selects it as well.
        const KeyFrame_cls merged(old.mPosition, moved.mType, moved.mValue, moved.mD1, moved.mD2,
                                  true);
        // The overwrite must come before the deletion, since deleting a key in front of g would
        // shift g. The overwritten key keeps its position, so index is still right for the second
        // command.
        PushAndExec(new ComParamOvwtKeyC_cls(this, g, merged),
                    new ComParamOvwtKeyC_cls(this, g, old));
        PushAndExec(new ComParamDelKey_cls(this, index),
                    new ComParamSetKey_cls(this, p, moved.mValue, moved.mD1, moved.mD2, moved.mType));
        // Removing a key in front of the survivor moves it down by one. Example: index 1 merging
        // into 3 leaves the survivor at 2.
        const int survivor = index < g ? g - 1 : g;
        if (survivor >= 0 && survivor < GetKeyNumber())
            mVCKeyFrame[static_cast<size_t>(survivor)].mbSelected = true;
        result = 3;
    }
    GCUndoList.CloseBlock("");
    return result;
}

bool Parameters_cls::MoveSelectedKeyByXY(double dt, double dy, double res, double tmin,
                                         double tmax, double ymin, double ymax) {
    res = ResolveRes(res);
    const double h = res / 2.0;
    // A time step smaller than half a resolution is no movement in time, so a mostly vertical drag
    // changes values only.
    const bool moveTime = !(-h < dt && dt < h);
    if (!moveTime && dy == 0.0) return false;
    if (GetSelectedKeyNum() == 0) return false;
    const double framesD = std::floor(1.0 / res + 0.5);
    // The bounds make the conversion to unsigned valid. Example: a resolution of 0.01 gives 100
    // frames. With F = 0 MoveKey leaves the keys where they are.
    const unsigned F =
        framesD > 0.0 && framesD < 4.0e9 ? static_cast<unsigned>(framesD) : 0u;

    // Nothing counts as a change when no selected key reaches another grid
    // point and there is no value step: the state stays as it is during the
    // whole visit, so this is known beforehand. Such a drag records nothing
    // (the block the visit would open is undone at once anyway, limits
    // included), which keeps enclosing blocks intact.
    if (dy == 0.0) {
        bool anyMove = false;
        for (const KeyFrame_cls& key : mVCKeyFrame) {
            if (!key.mbSelected) continue;
            if (F == 0) continue;
            const double target = std::max(0.0, std::min(1.0, Quantize(key.mPosition + dt, F)));
            if (target != Quantize(key.mPosition, F)) {
                anyMove = true;
                break;
            }
        }
        if (!anyMove) return false;
    }

    // The depth is read before the block opens; it tells at the end whether this call is nested in
    // a caller's block.
    const int depthBefore = GCUndoList.GetBlockDepth();
    GCUndoList.OpenBlock("");
    bool changed = false;

    // SetChangedValueKey takes the new value from mCurrentValue, so it is set just before the
    // call.
    auto valueStep = [&](int j) {
        if (j < 0 || j >= GetKeyNumber()) return;
        mCurrentValue = mVCKeyFrame[static_cast<size_t>(j)].mValue + dy;
        SetChangedValueKey(mVCKeyFrame[static_cast<size_t>(j)].mPosition, 0, 0, -1);
        changed = true;
    };

    if (dt < 0.0) {
        // Keys moving left are taken from left to right, so each makes room for the next. Example:
        // selected keys at 0.30 and 0.31 with dt = -0.01: moving 0.31 first would merge it into
        // 0.30, while moving 0.30 first keeps both.
        for (int j = 0; j < GetKeyNumber(); ++j) {
            if (!mVCKeyFrame[static_cast<size_t>(j)].mbSelected) continue;
            if (moveTime) {
                const int r = MoveKey(j, dt, F);
                if (r & 1) changed = true;
                // After a merge the key that followed sits at the old index. Stepping back makes
                // the loop's increment arrive there instead of skipping it.
                if ((r & 2) && j > 0) --j;
            }
            if (dy != 0.0) valueStep(j);
        }
    } else {
        // Keys moving right are taken from the end for the same reason. A merge shortens the list,
        // so j is checked against the new count before it is used.
        for (int j = GetKeyNumber() - 1; j >= 0; --j) {
            if (j >= GetKeyNumber() || !mVCKeyFrame[static_cast<size_t>(j)].mbSelected) continue;
            if (moveTime) {
                const int r = MoveKey(j, dt, F);
                if (r & 1) changed = true;
            }
            if (dy != 0.0) valueStep(j);
        }
    }

    // Time limits: keys beyond tmax go to tmax (the scan then restarts),
    // keys before tmin go to tmin. A move that does not happen (already on
    // the grid point) is not repeated.
    if (tmin != 0.0 || tmax != 0.0) {
        // Limits the passes of the loop below, which starts again at 0 after a key was pulled back
        // to tmax.
        int guard = 4 * GetKeyNumber() + 16;
        int k = 0;
        while (k < GetKeyNumber() && guard-- > 0) {
            const double p = mVCKeyFrame[static_cast<size_t>(k)].mPosition;
            if (p > tmax) {
                // A result of 0 means the key already sits on the grid point of tmax; the scan
                // then goes on, since trying again would not change anything.
                if (MoveKey(k, tmax - p, F) != 0) {
                    k = 0;
                    continue;
                }
            } else if (p < tmin) {
                if (MoveKey(k, tmin - p, F) & 2) continue;
            }
            ++k;
        }
    }
    // Value limits (the resolution in use goes in as the slope argument).
    if (ymin != 0.0 || ymax != 0.0) {
        for (int k = 0; k < GetKeyNumber(); ++k) {
            const KeyFrame_cls& key = mVCKeyFrame[static_cast<size_t>(k)];
            if (key.mValue > ymax) {
                mCurrentValue = ymax;
                SetChangedValueKey(key.mPosition, res, 0, -1);
            } else if (key.mValue < ymin) {
                mCurrentValue = ymin;
                SetChangedValueKey(key.mPosition, res, 0, -1);
            }
        }
    }

    GCUndoList.CloseBlock("");
    if (!changed) {
        // Undoes the block just closed. Within a caller's block this is left out, because the step
        // to undo would not be this block alone.
        if (depthBefore == 0) GCUndoList.UndoCurrent();
        return false;
    }
    return true;
}

bool Parameters_cls::MoveSelectedKeyByXYQueue(double dt, double dy, double res, double tmin,
                                              double tmax, double ymin, double ymax) {
    if (IsLinkedToGroup())
        return mpCParent->MoveSelectedKeyByXY(dt, dy, res, tmin, tmax, ymin, ymax);
    return MoveSelectedKeyByXY(dt, dy, res, tmin, tmax, ymin, ymax);
}

void Parameters_cls::RemapKeys(double ratio) {
    const unsigned grid = static_cast<unsigned>(-1);
    if (ratio < 1.0) {
        int i = 0;
        while (i < GetKeyNumber()) {
            const double p = mVCKeyFrame[static_cast<size_t>(i)].mPosition;
            // A merge put the following key at index i, so i is visited again.
            if (p != 0.0 && (MoveKey(i, p * (ratio - 1.0), grid) & 2)) continue;
            ++i;
        }
    } else {
        for (int i = GetKeyNumber() - 1; i >= 0; --i) {
            if (i >= GetKeyNumber()) continue;
            const double p = mVCKeyFrame[static_cast<size_t>(i)].mPosition;
            // MoveKey limits positions to 1, so keys scaled beyond the end merge there, and the
            // one handled last gives the value. Example: ratio 2 with keys at 0.6 and 0.8 leaves
            // one key at 1 with the value of the former.
            if (p != 0.0) MoveKey(i, p * (ratio - 1.0), grid);
        }
    }
}

void Parameters_cls::SetKeyType(int index, int type) {
    if (index < 0 || index >= GetKeyNumber()) return;
    const KeyFrame_cls& key = mVCKeyFrame[static_cast<size_t>(index)];
    const unsigned old = key.mType;
    if (static_cast<unsigned>(type) == old) return;
    // The undo-command also carries the old slope. Changing a key with its own slope to an
    // automatic type overwrites mD1, so restoring the type alone would not bring the curve back.
    PushAndExec(new ComParamSetKeyType_cls(this, index, static_cast<unsigned>(type)),
                new ComParamSetKeyType_cls(this, index, old, key.mD1));
}

bool Parameters_cls::ChangesKeyTypeMulti(unsigned type) const {
    for (const KeyFrame_cls& key : mVCKeyFrame)
        if (key.mbSelected && key.mType != type) return true;
    return false;
}

void Parameters_cls::SetKeyTypeMulti(unsigned type) {
    // Leaves before anything is pushed when the selected keys already have this type or none is
    // selected, so no empty undo step appears.
    if (!ChangesKeyTypeMulti(type)) return;
    std::vector<int> indices;
    std::vector<unsigned> oldTypes;
    std::vector<double> oldD1;
    for (size_t i = 0; i < mVCKeyFrame.size(); ++i) {
        // Selected keys that already have the new type are recorded too; setting them again does
        // no harm and keeps the three lists parallel.
        if (!mVCKeyFrame[i].mbSelected) continue;
        indices.push_back(static_cast<int>(i));
        oldTypes.push_back(mVCKeyFrame[i].mType);
        oldD1.push_back(mVCKeyFrame[i].mD1);
    }
    std::vector<unsigned> newTypes(indices.size(), type);
    PushAndExec(new ComParamSetKeyTypeMulti_cls(this, indices, std::move(newTypes)),
                new ComParamSetKeyTypeMulti_cls(this, indices, std::move(oldTypes),
                                                std::move(oldD1)));
}

void Parameters_cls::SetTimeDependent(bool flag) {
    GCUndoList.OpenBlock("");
    // Either direction of the switch reduces the curve to one key with the current value at the
    // current time. The memento holds the whole old key list for undo.
    PushAndExec(new ComParamClearKey_cls(this, mCurrentValue, msCurrentDoubleIndex),
                new ComParamMemento_cls(this));
    // Undo-command first, so that the row's icon ends in the new state.
    CommandItem_cls* pUndo = new ComParamSetTimeDependent_cls(this, !flag);
    CommandItem_cls* pDo = new ComParamSetTimeDependent_cls(this, flag);
    PushAndExec(pDo, pUndo);
    GCUndoList.CloseBlock("");
}

void Parameters_cls::InitSet(double value) {
    PushAndExec(new ComParamClearKey_cls(this, value, 0.0), new ComParamMemento_cls(this));
}

void Parameters_cls::Flip() {
    Parameters_cls flipped(*this);
    flipped.mVCKeyFrame.clear();
    // Mirrored times run backwards, so the keys are read from the end to keep the new list
    // ascending. Example: 0.2 and 0.7 become 0.3 and 0.8.
    for (size_t i = mVCKeyFrame.size(); i-- > 0;) {
        KeyFrame_cls key = mVCKeyFrame[i];
        key.mPosition = 1.0 - key.mPosition;
        flipped.mVCKeyFrame.push_back(key);
    }
    GCUndoList.OpenBlock("");
    // Two snapshots are recorded, the flipped state to do and the present one to undo. Both
    // commands take their own copy, so the local object may go out of scope.
    PushAndExec(new ComParamMemento_cls(this, &flipped), new ComParamMemento_cls(this));
    GCUndoList.CloseBlock("");
}

void Parameters_cls::CopyParameterFromP(const Parameters_cls* source) {
    if (source == nullptr) return;
    // With recording off the content is copied straight over; otherwise a snapshot of the source
    // is applied and one of the present state is kept for undo.
    if (!msbUndoCommandMake) {
        CopyFromP(source);
        return;
    }
    GCUndoList.OpenBlock("");
    PushAndExec(new ComParamMemento_cls(this, source), new ComParamMemento_cls(this));
    GCUndoList.CloseBlock("");
}

// ---------------------------------------------------------------- selection

void Parameters_cls::DeselectAll() {
    for (KeyFrame_cls& key : mVCKeyFrame) key.mbSelected = false;
}

// Selects the first key closer than w to t and, with exclusive, clears the others. A hit on a key
// that was already selected leaves the rest selected, so a group of keys can be dragged by one of
// them. A miss clears everything unless add is set.
void Parameters_cls::SelectKeyFrame(double t, double w, bool add, bool exclusive) {
    int d = -1;
    for (size_t i = 0; i < mVCKeyFrame.size(); ++i) {
        if (std::fabs(mVCKeyFrame[i].mPosition - t) < w) {
            d = static_cast<int>(i);
            break;
        }
    }
    const bool wasSelected = d != -1 && mVCKeyFrame[static_cast<size_t>(d)].mbSelected;
    if (d != -1) mVCKeyFrame[static_cast<size_t>(d)].mbSelected = true;
    if (exclusive && !wasSelected && (!add || d != -1)) {
        for (size_t i = 0; i < mVCKeyFrame.size(); ++i)
            if (static_cast<int>(i) != d) mVCKeyFrame[i].mbSelected = false;
    }
    // The strip remembers the hit key for later actions; a miss stores -1.
    if (mpCParamTL != nullptr) mpCParamTL->mCurrentKeyIndex = d;
}

// Corners may come in any order and the limits are inclusive. Equal y0 and y1 mean a selection by
// time alone, as a strip without a value axis needs. With mark false the keys in the region are
// deselected.
bool Parameters_cls::SelectKeyFrameRegion(double t0, double t1, double y0, double y1, bool mark) {
    if (t0 > t1) std::swap(t0, t1);
    if (y0 > y1) std::swap(y0, y1);
    const bool testValue = y0 != y1;
    bool any = false;
    for (KeyFrame_cls& key : mVCKeyFrame) {
        if (key.mPosition < t0 || key.mPosition > t1) continue;
        if (testValue && (key.mValue < y0 || key.mValue > y1)) continue;
        key.mbSelected = mark;
        any = true;
    }
    return any;
}

// Only tests whether an already selected key lies near the point and changes no marks, while
// SelectKeyByXY below marks what it hits.
bool Parameters_cls::SelectSelectedKeyByXY(double t, double wt, double y, double wy) const {
    for (const KeyFrame_cls& key : mVCKeyFrame)
        if (key.mbSelected && std::fabs(key.mPosition - t) < wt && std::fabs(key.mValue - y) < wy)
            return true;
    return false;
}

bool Parameters_cls::SelectKeyByXY(double t, double wt, double y, double wy, bool first) {
    bool hit = false;
    for (KeyFrame_cls& key : mVCKeyFrame) {
        if (!(std::fabs(key.mPosition - t) < wt && std::fabs(key.mValue - y) < wy)) continue;
        key.mbSelected = true;
        hit = true;
        // With first set the search ends at one key; otherwise every key within reach is selected.
        // Keys outside keep their marks.
        if (first) return true;
    }
    return hit;
}

int Parameters_cls::OnWhichKeyFrame(double t, double w) const {
    int index = -1;
    for (size_t i = 0; i < mVCKeyFrame.size(); ++i)
        if (std::fabs(mVCKeyFrame[i].mPosition - t) < w) index = static_cast<int>(i);
    return index;
}

// ---------------------------------------------------------------- queue forms

void Parameters_cls::SelectKeyFrameQueue(double t, double w, bool add, bool exclusive) {
    // A linked group carries out the gesture for its components; otherwise this parameter handles
    // it alone. The other Queue methods follow the same pattern.
    if (IsLinkedToGroup())
        mpCParent->SelectKeyFrame(t, w, add, exclusive);
    else
        SelectKeyFrame(t, w, add, exclusive);
}

bool Parameters_cls::SelectKeyFrameRegionQueue(double t0, double t1, double y0, double y1,
                                               bool mark) {
    if (IsLinkedToGroup()) return mpCParent->SelectKeyFrameRegion(t0, t1, y0, y1, mark);
    return SelectKeyFrameRegion(t0, t1, y0, y1, mark);
}

void Parameters_cls::ProcStartDraggingQueue(double t, bool ctrl, bool alt) {
    if (IsLinkedToGroup())
        mpCParent->ProcStartDragging(t, ctrl, alt);
    else if (mpCParamTL != nullptr)
        mpCParamTL->ProcStartDragging(t, ctrl, alt);
}

void Parameters_cls::ProcDraggingQueue(wxMouseEvent& event) {
    if (IsLinkedToGroup())
        mpCParent->ProcDragging(event);
    else if (mpCParamTL != nullptr)
        mpCParamTL->ProcDragging(event);
}

void Parameters_cls::SetRegionOriginQueue(double t) {
    if (IsLinkedToGroup()) mpCParent->SetRegionOrigin(t);
    // The parameter's own strip gets the origin in the linked case as well, after the group has
    // been told.
    if (mpCParamTL != nullptr) mpCParamTL->SetRegionOrigin(t);
}

void Parameters_cls::TurnOffDraggingQueue() {
    if (IsLinkedToGroup())
        mpCParent->TurnOffDragging();
    else if (mpCParamTL != nullptr)
        mpCParamTL->TurnOffDragging();
}

// ---------------------------------------------------------------- clipboard

wxString Parameters_cls::GetKeyClipboardText() const {
    // Same layout as Serialize without the settings lines, and with the count and keys limited to
    // the selection. Without a selection the text is empty, which makes the copy leave the
    // clipboard as it is.
    const int selected = GetSelectedKeyNum();
    if (mVCKeyFrame.empty() || selected == 0) return wxString();
    wxString text = "Parameter_" + mStrLabel + "\n";
    text += "itemnum " + CNumber_cls::FormatInt("%d", selected) + "\n";
    for (const KeyFrame_cls& key : mVCKeyFrame)
        if (key.mbSelected) text += key.Serialize();
    return text;
}

void Parameters_cls::CopyKeyFrameToClipBoard() {
    const wxString text = GetKeyClipboardText();
    if (text.empty()) return;
    // Opening can fail, for example while another program holds the clipboard; the copy is then
    // dropped.
    if (!wxTheClipboard->Open()) return;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

// ---------------------------------------------------------------- text block

wxString Parameters_cls::Serialize() const {
    wxString text = "Parameter_" + mStrLabel + "\n";
    text += mCConfItemList.SerializeAll();
    text += "itemnum " + CNumber_cls::FormatInt("%d", GetKeyNumber()) + "\n";
    for (const KeyFrame_cls& key : mVCKeyFrame) text += key.Serialize();
    return text;
}

bool Parameters_cls::ReadStrLine(std::wistream& stream, const wxString& line,
                                 BlockCheck_str* check) {
    // False means the line belongs to another parameter, and nothing has been read or changed.
    // Once the header matches, the result is true even for a damaged block; the damage is reported
    // through check.
    if (!line.Contains("Parameter_" + mStrLabel)) return false;
    // The old keys go before the new ones are known, so a count of 0 leaves the list empty.
    // Evaluation and export handle that case by giving 0.
    mVCKeyFrame.clear();
    bool malformed = false;

    wxString text;
    bool haveLine = false;
    while (ConfReadLine(stream, text)) {
        if (!mCConfItemList.ReadStrLineAll(text)) {
            haveLine = true;
            break;
        }
    }
    long long count = 0;
    if (haveLine && text.Contains("itemnum ")) {
        // The prefix has 8 characters, so the number starts at index 8: from "itemnum 12" the text
        // "12" is parsed.
        count = text.length() > 8 ? CNumber_cls::ParseInt32(text.Mid(8)) : 0;
        // With check given the count must follow the prefix directly, be a whole number and lie
        // between 0 and mMaxKeys. Otherwise it is set to 0, so that a damaged count cannot make
        // the list grow without bound.
        if (check != nullptr) {
            long long exact = 0;
            const bool number = text.StartsWith("itemnum ") && text.Mid(8).Trim().ToLongLong(&exact);
            if (!number || exact < 0 || exact > check->mMaxKeys) {
                malformed = true;
                count = 0;
            }
        }
        if (count < 0) count = 0;
    } else {
        malformed = true;
    }
    for (long long k = 0; k < count; ++k) {
        if (!ConfReadLine(stream, text)) {
            malformed = true;
            break;
        }
        // The key is added before its line is parsed, so a faulty line still takes a place in the
        // list and later keys keep their indices. Fewer than 5 fields read, or a position or value
        // that is not finite, marks the block as malformed.
        mVCKeyFrame.push_back(KeyFrame_cls());
        KeyFrame_cls& key = mVCKeyFrame.back();
        if (key.ReadStrLine(text) < 5 || !std::isfinite(key.mPosition) ||
            !std::isfinite(key.mValue))
            malformed = true;
    }
    if (check != nullptr && malformed) check->mbMalformed = true;
    // Automatic slopes are computed from the keys just read and replace the mD1 values from the
    // text.
    AdjustAutoControl();
    if (mpCParamTL != nullptr && mpCParamTL->mpCPanel != nullptr)
        mpCParamTL->mpCPanel->UpdatePanelBitmapState();
    return true;
}

// ---------------------------------------------------------------- POV-Ray text

wxString Parameters_cls::MakePovIdentifier(const wxString& name) {
    wxString result;
    result.reserve(name.length() + 1);
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it) {
        const wxUniChar c = *it;
        // Characters other than ASCII letters, digits and the underscore become underscores.
        const bool valid = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_';
        result += valid ? wxUniChar(c) : wxUniChar('_');
    }
    // An identifier may not be empty or begin with a digit. Example: "2nd pos" becomes "_2nd_pos".
    if (result.empty() || (result[0] >= '0' && result[0] <= '9')) result.Prepend("_");
    return result;
}

wxString Parameters_cls::GetStrExpression(wxString name) const {
    name = MakePovIdentifier(name);
    auto num = [](double v) { return CNumber_cls::FormatGeneral(v); };
    const wxString declare = "#declare " + name + " = ";
    const size_t n = mVCKeyFrame.size();
    if (n == 0) return declare + "0;\n";
    // A constant needs no conditions, so a single declaration with the first key's value is
    // enough.
    if (!mCTimeDepend.mValue || n == 1) return declare + num(mVCKeyFrame[0].mValue) + ";\n";

    wxString text;
    double lastP1 = 0.0;
    double lastY1 = 0.0;
    for (size_t i = 0; i + 1 < n; ++i) {
        const KeyFrame_cls& k0 = mVCKeyFrame[i];
        const KeyFrame_cls& k1 = mVCKeyFrame[i + 1];
        const double p0 = k0.mPosition;
        const double p1 = k1.mPosition;
        const double y0 = k0.mValue;
        const double y1 = IsPeriodic() ? PeriodicImage(y0, k1.mValue) : k1.mValue;
        const double h = p1 - p0;
        // If the curve starts after 0, an extra first branch holds the first value until p0.
        // Example: linear keys (0.2, 1) and (1, 5) give 1 up to 0.2, and then 1 + rate * 4 with
        // rate = (t0 - 0.2) / 0.8.
        if (i == 0 && p0 != 0.0)
            text += "#if (t0 <= " + num(p0) + ")\n\t" + declare + num(y0) + ";\n#elseif ";
        else if (i == 0)
            text += "#if ";
        else
            text += "#elseif ";
        // Testing the upper end is enough, since the branches before have already taken the
        // smaller times.
        text += "(t0 <= " + num(p1) + ")\n";
        // A zero-length segment (keys at equal positions, only from files)
        // would divide by zero when t0 equals its position.
        if (h != 0.0)
            text += "\t#declare rate = (t0 - " + num(p0) + ")/" + num(h) + ";\n";
        else
            text += "\t#declare rate = 0;\n";
        text += "\t" + declare;
        switch (k0.mType) {
            case KeyFrame_cls::INTERP_HERMITE_AUTO:
            case KeyFrame_cls::INTERP_HERMITE_SEMIAUTO:
            case KeyFrame_cls::INTERP_HERMITE: {
                // The same polynomial as in ValueHermite with rate in place of x; a change to one
                // has to be made in the other, or the exported curve differs from the evaluated
                // one.
                const double M0 = h * GetHermiteVelocity(static_cast<int>(i));
                const double M1 = h * GetHermiteVelocity(static_cast<int>(i) + 1);
                const double C2 = -3.0 * y0 - 2.0 * M0 + 3.0 * y1 - M1;
                const double C3 = M1 + M0 + 2.0 * y0 - 2.0 * y1;
                text += num(y0) + " + " + num(M0) + "*rate + " + num(C2) + "*rate*rate + " +
                        num(C3) + "*rate*rate*rate;\n";
                break;
            }
            case KeyFrame_cls::INTERP_STEP:
                text += num(y0) + ";\n";
                break;
            default:
                text += num(y0) + "+ rate * " + num(y1 - y0) + ";\n";
                break;
        }
        lastP1 = p1;
        lastY1 = y1;
    }
    // After the last key the value is held. If that key lies at 1 the branches already cover times
    // up to 1 and no #else is written. lastY1 is the periodic image, so the held value joins the
    // end of the last segment.
    if (lastP1 != 1.0) text += "#else\n\t" + declare + num(lastY1) + ";\n";
    text += "#end\n";
    return text;
}

// ---------------------------------------------------------------- commands

ComParamBase_cls::ComParamBase_cls(Parameters_cls* target) : mpCTarget(target) {
    // The ID is remembered besides the pointer, since FindTarget looks up the parameter by ID when
    // the command runs.
    if (target != nullptr) {
        mStrSecond = target->mStrID;
        mUpdateBit = static_cast<unsigned long long>(target->mUpdateBit);
    }
}

// The lookup by ID comes first, so a command kept in the undo list acts on the object that carries
// the ID at that moment. The pointer from construction serves only when there is no main link or
// the ID is not found.
Parameters_cls* ComParamBase_cls::FindTarget() const {
    if (Parameters_cls::mspCMainLink != nullptr) {
        Parameters_cls* found = Parameters_cls::mspCMainLink->GetPCParamFromID(mStrSecond);
        if (found != nullptr) return found;
    }
    return mpCTarget;
}

void ComParamBase_cls::Finish(Parameters_cls* param) {
    // The update bits are processed even if no target was found; the change counter goes up on do,
    // undo and redo alike.
    UpdateBit();
    if (param != nullptr) ++param->mChangeCounter;
}

ComParamSetKey_cls::ComParamSetKey_cls(Parameters_cls* target, double position, double value,
                                       double D1, double D2, unsigned type)
    : ComParamBase_cls(target), mPosition(position), mValue(value), mD1(D1), mD2(D2),
      mKeyType(type) {
    mStrName = "ParamSetKey";
}

void ComParamSetKey_cls::Execute(bool) {
    Parameters_cls* p = FindTarget();
    if (p != nullptr) p->ExecCommandSetKey(mPosition, mValue, mKeyType, mD1, mD2);
    Finish(p);
}

// Keeps a full copy of the key, including its selection mark, whereas ComParamSetKey_cls stores
// the numbers and adds an unselected key.
ComParamSetKeyC_cls::ComParamSetKeyC_cls(Parameters_cls* target, const KeyFrame_cls& key)
    : ComParamBase_cls(target), mCKey(key) {
    mStrName = "ParamSetKeyC";
}

void ComParamSetKeyC_cls::Execute(bool) {
    Parameters_cls* p = FindTarget();
    if (p != nullptr) p->ExecCommandSetKey(mCKey);
    Finish(p);
}

// The index refers to the list at the time the command runs, so do and undo must be executed in
// their recorded order.
ComParamDelKey_cls::ComParamDelKey_cls(Parameters_cls* target, int index)
    : ComParamBase_cls(target), mIndex(index) {
    mStrName = "ParamDelKey";
}

void ComParamDelKey_cls::Execute(bool) {
    Parameters_cls* p = FindTarget();
    if (p != nullptr) p->ExecCommandDeleteKey(mIndex);
    Finish(p);
}

ComParamOvwtKeyC_cls::ComParamOvwtKeyC_cls(Parameters_cls* target, int index,
                                           const KeyFrame_cls& key)
    : ComParamBase_cls(target), mIndex(index), mCKey(key) {
    mStrName = "ParamOvwrKeyC";
}

void ComParamOvwtKeyC_cls::Execute(bool) {
    Parameters_cls* p = FindTarget();
    if (p != nullptr) p->ExecCommandOvwtKey(mIndex, mCKey);
    Finish(p);
}

// Stores times instead of an index. mRes sets the width of the window in which the key is searched
// at mFrom.
ComParamMoveKey_cls::ComParamMoveKey_cls(Parameters_cls* target, double from, double to,
                                         double res)
    : ComParamBase_cls(target), mFrom(from), mTo(to), mRes(res) {
    mStrName = "ParamMoveKey";
}

void ComParamMoveKey_cls::Execute(bool) {
    Parameters_cls* p = FindTarget();
    if (p != nullptr) p->ExecCommandMoveKey(mFrom, mTo, mRes);
    Finish(p);
}

ComParamSetKeyType_cls::ComParamSetKeyType_cls(Parameters_cls* target, int index, unsigned type)
    : ComParamBase_cls(target), mIndex(index), mKeyType(type), mbRestoreD1(false), mD1(0.0) {
    mStrName = "ParamSetKeyType";
}

// The form for undo: besides the type it puts back the old slope, which the flag makes Execute
// pass on.
ComParamSetKeyType_cls::ComParamSetKeyType_cls(Parameters_cls* target, int index, unsigned type,
                                               double D1)
    : ComParamSetKeyType_cls(target, index, type) {
    mbRestoreD1 = true;
    mD1 = D1;
}

void ComParamSetKeyType_cls::Execute(bool) {
    Parameters_cls* p = FindTarget();
    if (p != nullptr) p->ExecCommandSetKeyType(mIndex, mKeyType, mbRestoreD1 ? &mD1 : nullptr);
    Finish(p);
}

ComParamSetKeyTypeMulti_cls::ComParamSetKeyTypeMulti_cls(Parameters_cls* target,
                                                         std::vector<int> indices,
                                                         std::vector<unsigned> types)
    : ComParamBase_cls(target), mVIndex(std::move(indices)), mVType(std::move(types)) {
    mStrName = "ParamSetKeyTypeMulti";
}

ComParamSetKeyTypeMulti_cls::ComParamSetKeyTypeMulti_cls(Parameters_cls* target,
                                                         std::vector<int> indices,
                                                         std::vector<unsigned> types,
                                                         std::vector<double> D1s)
    : ComParamSetKeyTypeMulti_cls(target, std::move(indices), std::move(types)) {
    mVD1 = std::move(D1s);
}

void ComParamSetKeyTypeMulti_cls::Execute(bool) {
    Parameters_cls* p = FindTarget();
    // An empty slope list stands for the do-command, which passes no slopes and leaves mD1 to the
    // automatic update.
    if (p != nullptr) p->ExecCommandSetKeyTypeMulti(mVIndex, mVType, mVD1.empty() ? nullptr : &mVD1);
    Finish(p);
}

ComParamClearKey_cls::ComParamClearKey_cls(Parameters_cls* target, double value, double position)
    : ComParamBase_cls(target), mValue(value), mPosition(position) {
    mStrName = "ParamClearKey";
}

void ComParamClearKey_cls::Execute(bool) {
    Parameters_cls* p = FindTarget();
    if (p != nullptr) p->ExecCommandInitSet(mValue, mPosition);
    Finish(p);
}

// Constructing this command already changes the row's icon, before anything is executed. Of a do
// and undo pair, the one built last therefore decides what the icon shows.
ComParamSetTimeDependent_cls::ComParamSetTimeDependent_cls(Parameters_cls* target, bool flag)
    : ComParamBase_cls(target), mbFlag(flag) {
    mStrName = "SetTimeDependent";
    mUpdateBit |= UPDATE_BIT_TL;
    if (target != nullptr && target->mpCParamTL != nullptr &&
        target->mpCParamTL->mpCPanel != nullptr)
        target->mpCParamTL->mpCPanel->SetTimeIconStatus(flag ? 1 : 0);
}

void ComParamSetTimeDependent_cls::Execute(bool) {
    Parameters_cls* p = FindTarget();
    if (p != nullptr) p->ExecCommandTimeDependent(mbFlag);
    Finish(p);
}

// Takes a snapshot at construction: of source if given, for a do-command, or of the target's
// present state, for undo. It must thus be created before the change it is meant to reverse.
ComParamMemento_cls::ComParamMemento_cls(Parameters_cls* target, const Parameters_cls* source)
    : ComParamBase_cls(target), mpCSnapshot(nullptr) {
    mStrName = "ParamMement";
    const Parameters_cls* from = source != nullptr ? source : target;
    // The snapshot is a separate object without group or strip link, since CopyFromP does not
    // transfer them. The command owns it and deletes it in its destructor.
    mpCSnapshot = new Parameters_cls(from != nullptr ? from->mStrID : wxString(), "Untitled", 0,
                                     false);
    if (from != nullptr) mpCSnapshot->CopyFromP(from);
}

ComParamMemento_cls::~ComParamMemento_cls() { delete mpCSnapshot; }

void ComParamMemento_cls::Execute(bool) {
    Parameters_cls* p = FindTarget();
    // Copies from the snapshot and leaves it unchanged, so the same command can run again on a
    // later undo or redo.
    if (p != nullptr) p->CopyFromP(mpCSnapshot);
    Finish(p);
}
