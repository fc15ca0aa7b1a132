// clsColorCurve.h -- the colour map of everything coloured.
//
// Public names others use:
//   ColorCurve_cls      -- constant RGBA or a key-framed R, G, B, A curve
//                          over 0..1, a data-value scaling, clamp or repeat
//                          wrapping and the particle quantity the colour
//                          depends on; RGBA for a value or a position, RGBA8
//                          tables, toolkit colours and swatch drawings,
//                          POV-Ray colour texts and the project-file block
//   ColorCurveEval_cls  -- the four channels of a curve prepared for
//                          evaluation on many threads at once
//
// Settings (keys: the owner's prefix, then the text): "UseColorCurve="
// (bool, "0"), "ConstantColor=" (four floats, the owner's default),
// "ScalingMin=" ("0"), "ScalingMax=" ("1"), "WrapType=" (1 repeat, other
// values clamp; "0"), "DependType=" (0 value1, 1 radius, 2 position length,
// 3 to 5 x, y, z, 6 velocity length, 7 to 9 vx, vy, vz, 10 ID; "0").
// The project-file block is these six lines followed by the block of the
// group "<prefix> ColorCurve" (channels R, G, B, A; key positions are
// positions on the colour axis, key values colour components).
//
// Colour bytes are component x 255 truncated toward zero and held to 0..255
// (1.01 gives 255, a negative component 0).
//
// Threads: GetColor4fScaled is what the display-snapshot workers call, one
// to four at a time, while the GUI thread waits: it reads the scaling and
// the channels as PreCalcScaleFactor last prepared them, allocates nothing
// and writes nothing but its output. Everything else runs on the GUI
// thread; GetColor4fNormal, the tables, toolkit colours and texts evaluate
// the group as it is now.
#pragma once

#include <algorithm>
#include <cmath>
#include <istream>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "anim/clsParamDrawBase.h"

class ParamGroup_cls;
class Parameters_cls;
class wxDC;
class wxMemoryDC;
class wxPaintDC;
class wxWindow;

// The four channels of a group prepared for evaluation: the distinct key
// positions of all four cut the axis into intervals, and inside each
// interval every channel is one piece (a held value, or one segment with
// its coefficients), so that one search finds all four and one straight
// run of arithmetic gives them. Evaluate gives the values the channels' own
// evaluation gives at resolution 0 (the same operations in the same order;
// a zero may come out as +0 where the parameter gives -0), except that a
// position of -1 is a position like any other rather than the current
// scene time. A channel whose key positions are out of order, not finite
// or all one position is evaluated by its parameter itself.
class ColorCurveEval_cls {
public:
    // Takes the group's first four components as they are now (GUI thread).
    void Build(ParamGroup_cls* group);
    // The four channel values at the position (any thread; no allocation).
    void Evaluate(float* rgba, double t, bool wrap) const {
        if (wrap && (t < 0.0 || t > 1.0)) t = t - std::floor(t);
        EvaluateAt(rgba, IntervalOf(t), t);
    }
    // The most positions EvaluateMany takes at once.
    static constexpr int kManyMax = 256;
    // Evaluate for count (at most kManyMax) positions at once: rgba + 4 x
    // index[n] receives the values at t[n]; t is wrapped in place. The same
    // values as Evaluate, in straight loops over the positions (any thread;
    // no allocation).
    void EvaluateMany(float* rgba, double* t, const int* index, int count, bool wrap) const;
    // The same for count values (any count): rgba + 4 x index[n] receives
    // the values at the position of values[index[n]], which is (value -
    // min) x inverse, or (value - min) / range when inverse is 0, worked out
    // in float as the caller's own scaling (any thread; no allocation).
    void EvaluateScaled(float* rgba, const float* values, const int* index, int count, float min,
                        float range, float inverse, bool wrap) const;

private:
    static constexpr double kLargest = 1.0e300;
    enum Kind_enm : unsigned char { KIND_HELD, KIND_LINEAR, KIND_HERMITE, KIND_STEP, KIND_GENERIC };
    // One channel inside one interval, as the parameter evaluates it.
    struct Piece_str {
        Kind_enm mKind = KIND_HELD;
        bool mbAtFirst = false;  // the interval starts at the channel's first key
        double mFirstPos = 0.0, mFirstValue = 0.0;
        double mP0 = 0.0;   // left key's position
        double mDP = 1.0;   // right key's position minus the left one's
        double mY0 = 0.0;   // held value, or the left key's value
        double mC1 = 0.0;   // linear: the value step; Hermite: left slope x length
        double mC2 = 0.0;   // Hermite: the x^2 and x^3 coefficients
        double mC3 = 0.0;
        const Parameters_cls* mpCParam = nullptr;  // KIND_GENERIC
        double Value(double t) const;
    };
    // The four pieces of an interval as one cubic y0 + x c1 + x^2 c2 + x^3 c3
    // in x = (t - p0) / dp each (a held value has c 0 and a dp that keeps x
    // within -1..1).
    // Aligned so that each four-channel row is one aligned vector load.
    struct alignas(32) Cubic_str {
        double mP0[4] = {0.0, 0.0, 0.0, 0.0};
        double mDP[4] = {kLargest, kLargest, kLargest, kLargest};
        double mY0[4] = {0.0, 0.0, 0.0, 0.0};
        double mC1[4] = {0.0, 0.0, 0.0, 0.0};
        double mC2[4] = {0.0, 0.0, 0.0, 0.0};
        double mC3[4] = {0.0, 0.0, 0.0, 0.0};
        // A channel of its own parameter, a first key shared by several keys
        // at one position or keys that are not finite: the pieces one by one.
        bool mbByPiece = false;
        // Every segment piece has the keys of the first one (held values
        // take any x in 0..1): one x serves all four.
        bool mbSharedX = false;
    };
    struct Pieces_str {
        Piece_str mPiece[4];
    };
    // The number of breaks at or below t (t a number). The bucket of t,
    // floor((t - first break) x scale), never decreases as t grows, so the
    // breaks of lower buckets lie below t, those of higher ones above it,
    // and only the bucket's own break (at most one) is compared.
    size_t FindInterval(double t) const {
        const size_t n = mVBreak.size();
        if (n == 0 || t < mVBreak[0]) return 0;
        if (t >= mVBreak[n - 1]) return n;
        if (mVGrid.empty())
            return static_cast<size_t>(std::upper_bound(mVBreak.begin(), mVBreak.end(), t) -
                                       mVBreak.begin());
        const GridCell_str& cell = mVGrid[Bucket(t)];
        return cell.mBelow + (t >= cell.mBreak ? 1 : 0);
    }
    // t within [first break, last break).
    size_t Bucket(double t) const {
        const size_t bucket = static_cast<size_t>((t - mVBreak[0]) * mGridScale);
        return bucket < mVGrid.size() ? bucket : mVGrid.size() - 1;
    }
    // A position that is not a number lies beyond the last key.
    size_t IntervalOf(double t) const { return t == t ? FindInterval(t) : mVBreak.size(); }
    // The values at t inside interval j.
    void EvaluateAt(float* rgba, size_t j, double t) const {
        const Cubic_str& span = mVCubic[j];
        if (span.mbByPiece || !(std::fabs(t) <= kLargest)) return EvaluateByPiece(rgba, j, t);
        double x[4];
        if (span.mbSharedX) {
            x[0] = x[1] = x[2] = x[3] = (t - span.mP0[0]) / span.mDP[0];
        } else {
            for (int c = 0; c < 4; ++c) x[c] = (t - span.mP0[c]) / span.mDP[c];
        }
        double v[4];
        for (int c = 0; c < 4; ++c)
            v[c] = span.mY0[c] + x[c] * span.mC1[c] + x[c] * x[c] * span.mC2[c] +
                   x[c] * x[c] * x[c] * span.mC3[c];
        for (int c = 0; c < 4; ++c) rgba[c] = static_cast<float>(v[c]);
    }
    void EvaluateByPiece(float* rgba, size_t interval, double t) const;
#if defined(__GNUC__) && defined(__x86_64__)
    // EvaluateScaled for a multiple of 4 values on a processor with AVX2
    // (the four channels side by side in one vector).
    __attribute__((target("avx2"), optimize("fp-contract=off"))) void EvaluateScaledChannels(
        float* rgba, const float* values, const int* index, int count4, float min, float range,
        float inverse, bool wrap) const;
#endif
    void BuildGrid();
    // Channel param inside interval j; the cubic of four pieces.
    Piece_str MakePiece(const Parameters_cls& param, size_t j) const;
    static Cubic_str MakeCubic(const Pieces_str& pieces);

    struct GridCell_str {
        double mBreak;    // the break inside the bucket; +infinity when none
        unsigned mBelow;  // breaks of lower buckets, and the first break
    };
    std::vector<double> mVBreak{};  // distinct key positions, ascending
    // Equal buckets from the first to the last break holding at most one
    // break each; empty when the breaks lie too close for that (then the
    // breaks are searched).
    std::vector<GridCell_str> mVGrid{};
    double mGridScale = 0.0;  // buckets per unit of position
    // Per interval, j being [break j-1, break j) (below the first break,
    // between two, at or after the last): the cubics that Evaluate reads,
    // and the pieces they were made from.
    std::vector<Cubic_str> mVCubic{Cubic_str()};
    std::vector<Pieces_str> mVPieces{Pieces_str()};
    // Every interval is a cubic in one shared x (none goes by piece).
    bool mbAllSharedX = true;
    // With all shared x and at most 16 intervals: the cubics' shared-x
    // position and length and per channel y0, c1, c2 and c3, each as a
    // table of 16 by interval, for the evaluation of 8 positions at once;
    // otherwise empty.
    std::vector<double> mVWide{};
};

class ColorCurve_cls : public ParamDrawBase_cls {
public:
    // Prefix of the keys and stem of the group name (prefix + " ColorCurve"),
    // display name, default constant colour text, and keyCount rows of five
    // doubles (position, R, G, B, A) set as keys one after the other; with
    // no rows the curve runs from green at the current time argument to red
    // at position 1. Keys are set through the group, so they are recorded
    // as undo steps while undo recording is on.
    ColorCurve_cls(const wxString& prefix, const wxString& name, const wxString& defaultColor,
                   int keyCount = 0, const double (*keys)[5] = nullptr);
    // Unlinks the curve from every swatch and the editor, then deletes the group.
    ~ColorCurve_cls();
    ColorCurve_cls(const ColorCurve_cls&) = delete;
    ColorCurve_cls& operator=(const ColorCurve_cls&) = delete;

    // Caches the scaling (a zero range sets "ScalingMax=" to min + 1) and
    // prepares the channels for GetColor4fScaled. Call it before a batch of
    // GetColor4fScaled calls and after changing the scaling or the keys.
    void PreCalcScaleFactor();
    // RGBA of a data value: the constant colour (alpha included) when the
    // curve is off, else the channels at (value - min) / range.
    void GetColor4fScaled(float* rgba, float value) const {
        if (!mCUseColorCurve.mValue) {
            for (int k = 0; k < 4; ++k) rgba[k] = mCConstantColor.mValue[k];
            return;
        }
        // Dividing by a power of two is multiplying by its inverse, exactly.
        const float offset = value - mScaleMin;
        const float position = mScaleInverse != 0.0f ? offset * mScaleInverse : offset / mScaleRange;
        mCEval.Evaluate(rgba, position, IsWrapRepeat());
    }
    // The same for several values at once: for each k below count,
    // rgba + 4 x index[k] receives the colour of values[index[k]].
    void GetColor4fScaled(float* rgba, const float* values, const int* index, int count) const;
    // RGBA at a position on the 0..1 axis (the wrap mode applied).
    void GetColor4fNormal(float* rgba, float position) const;
    // count RGBA8 entries (new[]; the caller deletes[] them): the constant
    // colour with alpha 255 when the curve is off, else entry i at i / 255
    // (mode 0) or |i / 128 - 1| (mode 1; other modes as 0).
    unsigned char* GetPNewClrMap(int count, int mode) const;
    // The colour for the GUI, alpha 255: the constant colour when the curve
    // is off; else the channels at the position, and without opaque
    // composited by the curve's alpha over the background.
    wxColour GetWXColor(const wxColour& background, double position, bool opaque) const;
    // "rgb<r,g,b>" of the constant colour, three decimals.
    wxString GetStrPov() const;
    // Appends indent "color_map{", one "[position rgbt <r,g,b,1-a>]" line
    // per distinct key position in ascending order, and indent "}".
    void GetStrPovColorMap(wxString& out, const wxString& indent) const;

    wxString Serialize() const;
    // Offers the line to the six settings, then to the group, which reads
    // its further lines from the stream. True when either took it.
    bool ReadStrLine(std::wistream& stream, const wxString& line);

    // The swatch: the constant colour filled and outlined, or the curve over
    // the view range in columns over grey bands (black with opaque) that show
    // its transparency; with the icon the graph icon at (0, 0).
    void DrawOnDC(wxDC& dc, bool withIcon, const wxRect& rect, int left, bool opaque) const;
    // Over the window's client area (a 20-pixel strip left for the icon),
    // when that area is exposed.
    void DrawColorOnPaintDC(wxPaintDC& dc, wxWindow* window, bool withIcon) const;
    // Over the DC's bitmap; height 0 means the bitmap's height.
    void DrawColorOnMemoryDC(wxMemoryDC& dc, bool withIcon, int height, bool opaque) const;

    // Copies the source's keys (one undo block) and, unless keepSettings,
    // its six settings' values; the keys of this curve's settings stay.
    void CopyColorFromP(ColorCurve_cls* source, bool keepSettings);
    // Mirrors the keys on the axis; rotates the R, G, B channels' keys.
    void Flip();
    void SwapRGB();

    // The quantity the colour depends on ("DependType=").
    int GetDependType() const { return static_cast<int>(mCDependType.mValue); }
    bool IsWrapRepeat() const { return mCWrapType.mValue == 1; }

    // A component as a byte: x 255 truncated toward zero, held to 0..255.
    static unsigned char ComponentToByte(float component);
    static unsigned char ComponentToByte(double component);

    wxString mstrPrefix;
    wxString mstrName;
    ConfItemList_cls mCConfList;
    ConfItemBOOL_cls mCUseColorCurve;
    ConfItemFLOATARRAY_cls mCConstantColor;
    ConfItemFLOAT_cls mCScalingMin;
    ConfItemFLOAT_cls mCScalingMax;
    ConfItemUINT_cls mCWrapType;
    ConfItemUINT_cls mCDependType;
    float mScaleMin = 0.0f;
    float mScaleRange = 1.0f;
    ParamGroup_cls* mpCParamGroup = nullptr;  // owned

private:
    ColorCurveEval_cls mCEval;  // the channels as PreCalcScaleFactor saw them
    float mScaleInverse = 0.0f;  // 1 / mScaleRange when that is exact, else 0
};
