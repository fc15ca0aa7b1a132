// clsColorCurve.cpp -- the colour map.
#include "render/clsColorCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include <wx/artprov.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/pen.h>
#include <wx/window.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "render/clsColorCurveGUI.h"

namespace {

// Position of the channels' key at their index; 99 when a channel has none
// left (positions of 99 or more count as none).
constexpr double kNoKey = 99.0;

// The tables of ColorCurveEval_cls::mVWide, 16 entries each (the unused
// end repeats the last interval).
constexpr int kWideIntervals = 16;
constexpr int kWideTables = 2 + 4 * 4;
enum : int { WIDE_P0 = 0, WIDE_DP = 1, WIDE_Y0 = 2, WIDE_C1 = 6, WIDE_C2 = 10, WIDE_C3 = 14 };

// "%.3f" of the three or four numbers, separated by commas, in brackets.
wxString Bracketed(const float* v, int count) {
    wxString text = "<";
    for (int k = 0; k < count; ++k) {
        if (k > 0) text += ",";
        text += CNumber_cls::Printf("%.3f", static_cast<double>(v[k]));
    }
    return text + ">";
}

}  // namespace

// ---------------------------------------------------------------- prepared channels

double ColorCurveEval_cls::Piece_str::Value(double t) const {
    if (mKind == KIND_HELD) return mY0;
    if (mKind == KIND_GENERIC) return mpCParam->CalcValue(t, 0.0, false);
    if (mbAtFirst && t <= mFirstPos) return mFirstValue;
    if (mKind == KIND_STEP) return mY0;
    const double x = (t - mP0) / mDP;
    if (mKind == KIND_LINEAR) return mY0 + x * mC1;
    return mY0 + x * mC1 + x * x * mC2 + x * x * x * mC3;
}

void ColorCurveEval_cls::EvaluateByPiece(float* rgba, size_t interval, double t) const {
    const Pieces_str& pieces = mVPieces[interval];
    for (int c = 0; c < 4; ++c) rgba[c] = static_cast<float>(pieces.mPiece[c].Value(t));
}

namespace {

// Also false for several keys all at one position: at that position the
// channel gives the first key's value, past it the last one's, which no
// piece of the interval from there on gives.
bool KeysInOrder(const std::vector<KeyFrame_cls>& keys) {
    if (keys.size() > 1 && keys.front().mPosition == keys.back().mPosition) return false;
    for (size_t i = 0; i < keys.size(); ++i)
        if (!std::isfinite(keys[i].mPosition) ||
            (i > 0 && !(keys[i - 1].mPosition <= keys[i].mPosition)))
            return false;
    return true;
}

}  // namespace

void ColorCurveEval_cls::Build(ParamGroup_cls* group) {
    // The channels with keys in order and time-dependent cut the axis; the
    // others hold one piece everywhere (0 without keys, the first key's
    // value when not time-dependent, their own parameter's answer when
    // their keys are out of order).
    const Parameters_cls* cutting[4] = {nullptr, nullptr, nullptr, nullptr};
    Piece_str everywhere[4];
    mVBreak.clear();
    for (int c = 0; c < 4; ++c) {
        const Parameters_cls* param = group != nullptr ? group->GetPCParam(c) : nullptr;
        if (param == nullptr || param->mVCKeyFrame.empty()) continue;
        const std::vector<KeyFrame_cls>& keys = param->mVCKeyFrame;
        if (!KeysInOrder(keys)) {
            everywhere[c].mKind = KIND_GENERIC;
            everywhere[c].mpCParam = param;
        } else if (!param->IsTimeDependent()) {
            everywhere[c].mY0 = keys.front().mValue;
        } else {
            cutting[c] = param;
            for (const KeyFrame_cls& key : keys) mVBreak.push_back(key.mPosition);
        }
    }
    std::sort(mVBreak.begin(), mVBreak.end());
    mVBreak.erase(std::unique(mVBreak.begin(), mVBreak.end()), mVBreak.end());
    BuildGrid();

    const size_t intervals = mVBreak.size() + 1;
    mVPieces.assign(intervals, Pieces_str());
    mVCubic.assign(intervals, Cubic_str());
    for (size_t j = 0; j < intervals; ++j) {
        Pieces_str& pieces = mVPieces[j];
        for (int c = 0; c < 4; ++c)
            pieces.mPiece[c] = cutting[c] != nullptr ? MakePiece(*cutting[c], j) : everywhere[c];
        mVCubic[j] = MakeCubic(pieces);
    }
    mbAllSharedX = std::all_of(mVCubic.begin(), mVCubic.end(), [](const Cubic_str& cubic) {
        return cubic.mbSharedX && !cubic.mbByPiece;
    });
    mVWide.clear();
    if (!mbAllSharedX || intervals > static_cast<size_t>(kWideIntervals)) return;
    mVWide.resize(static_cast<size_t>(kWideTables * kWideIntervals));
    for (int j = 0; j < kWideIntervals; ++j) {
        const Cubic_str& span = mVCubic[std::min<size_t>(static_cast<size_t>(j), intervals - 1)];
        double* entry = mVWide.data() + j;
        entry[kWideIntervals * WIDE_P0] = span.mP0[0];
        entry[kWideIntervals * WIDE_DP] = span.mDP[0];
        for (int c = 0; c < 4; ++c) {
            entry[kWideIntervals * (WIDE_Y0 + c)] = span.mY0[c];
            entry[kWideIntervals * (WIDE_C1 + c)] = span.mC1[c];
            entry[kWideIntervals * (WIDE_C2 + c)] = span.mC2[c];
            entry[kWideIntervals * (WIDE_C3 + c)] = span.mC3[c];
        }
    }
}

namespace {

#if defined(__GNUC__) && defined(__x86_64__)
bool WideOffered() {
    static const bool offered = __builtin_cpu_supports("avx512f") != 0;
    return offered;
}

// The values of the first count8 (a multiple of 8) positions, 8 at a time:
// the interval is the number of breaks at or below the position (NaN: all
// of them), its coefficients come from the tables by one permutation each,
// and the cubic runs in the scalar code's operations and order (never a
// fused multiply-add, which the instruction set would allow), so every
// colour is the same bit for bit. Positions that are not finite get a
// value here too; the caller puts theirs right.
__attribute__((target("avx512f"), optimize("fp-contract=off")))
void EvaluateWide(float* rgba, const double* t, const int* index, int count8, const double* breaks,
                  int breakCount, const double* table) {
    __m512d lo[kWideTables];
    __m512d hi[kWideTables];
    for (int k = 0; k < kWideTables; ++k) {
        lo[k] = _mm512_loadu_pd(table + kWideIntervals * k);
        hi[k] = _mm512_loadu_pd(table + kWideIntervals * k + 8);
    }
    const __m512i one = _mm512_set1_epi64(1);
    const __m512i beyond = _mm512_set1_epi64(breakCount);
    for (int n = 0; n < count8; n += 8) {
        const __m512d tn = _mm512_loadu_pd(t + n);
        __m512i j = _mm512_setzero_si512();
        for (int b = 0; b < breakCount; ++b) {
            const __mmask8 at = _mm512_cmp_pd_mask(tn, _mm512_set1_pd(breaks[b]), _CMP_GE_OQ);
            j = _mm512_mask_add_epi64(j, at, j, one);
        }
        j = _mm512_mask_mov_epi64(j, _mm512_cmp_pd_mask(tn, tn, _CMP_UNORD_Q), beyond);
// Table k at the 8 intervals.
#define WIDE_PICK(k) _mm512_permutex2var_pd(lo[k], j, hi[k])
        const __m512d x = _mm512_div_pd(_mm512_sub_pd(tn, WIDE_PICK(WIDE_P0)), WIDE_PICK(WIDE_DP));
        const __m512d xx = _mm512_mul_pd(x, x);
        const __m512d xxx = _mm512_mul_pd(xx, x);
        __m256 channel[4];
        for (int c = 0; c < 4; ++c) {
            __m512d v = _mm512_mul_pd(x, WIDE_PICK(WIDE_C1 + c));
            v = _mm512_add_pd(WIDE_PICK(WIDE_Y0 + c), v);
            v = _mm512_add_pd(v, _mm512_mul_pd(xx, WIDE_PICK(WIDE_C2 + c)));
            v = _mm512_add_pd(v, _mm512_mul_pd(xxx, WIDE_PICK(WIDE_C3 + c)));
            channel[c] = _mm512_cvtpd_ps(v);
        }
#undef WIDE_PICK
        // Four channels of 8 positions into 8 RGBA quadruples.
        const __m256 rgLow = _mm256_unpacklo_ps(channel[0], channel[1]);
        const __m256 rgHigh = _mm256_unpackhi_ps(channel[0], channel[1]);
        const __m256 baLow = _mm256_unpacklo_ps(channel[2], channel[3]);
        const __m256 baHigh = _mm256_unpackhi_ps(channel[2], channel[3]);
        const __m256 quad[4] = {_mm256_shuffle_ps(rgLow, baLow, _MM_SHUFFLE(1, 0, 1, 0)),
                                _mm256_shuffle_ps(rgLow, baLow, _MM_SHUFFLE(3, 2, 3, 2)),
                                _mm256_shuffle_ps(rgHigh, baHigh, _MM_SHUFFLE(1, 0, 1, 0)),
                                _mm256_shuffle_ps(rgHigh, baHigh, _MM_SHUFFLE(3, 2, 3, 2))};
        for (int k = 0; k < 4; ++k) {
            _mm_storeu_ps(rgba + 4 * static_cast<size_t>(index[n + k]),
                          _mm256_castps256_ps128(quad[k]));
            _mm_storeu_ps(rgba + 4 * static_cast<size_t>(index[n + k + 4]),
                          _mm256_extractf128_ps(quad[k], 1));
        }
    }
}
#else
bool WideOffered() { return false; }
void EvaluateWide(float*, const double*, const int*, int, const double*, int, const double*) {}
#endif

}  // namespace

#if defined(__GNUC__) && defined(__x86_64__)
namespace {

bool ChannelsOffered() {
    static const bool offered = __builtin_cpu_supports("avx2") != 0;
    return offered;
}

// Up to this many breaks the interval of four positions at once is counted
// by comparing them with every break; beyond it each goes through the grid.
constexpr int kCountedBreaks = 16;

// The positions of the run's values (a multiple of 4) into t, in the
// caller's float operations, then widened and wrapped; with Breaks above 0
// the number of breaks at or below each (NaN: all of them) into interval,
// from the breaks as Breaks vectors (the unused ones NaN, which no position
// reaches).
template <int Breaks>
__attribute__((target("avx2"), optimize("fp-contract=off")))
void PositionsAndIntervals(const float* values, const int* at, int run, float min, float range,
                           float inverse, bool wrap, const __m256d* breaks, int breakCount,
                           double* t, int* interval) {
    const bool multiply = inverse != 0.0f;
    const __m128 minimum = _mm_set1_ps(min);
    const __m128 scale = _mm_set1_ps(multiply ? inverse : range);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256i beyond = _mm256_set1_epi64x(breakCount);
    const __m256i low32 = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    __m256d edge[Breaks > 0 ? Breaks : 1];
    for (int b = 0; b < Breaks; ++b) edge[b] = breaks[b];
    for (int n = 0; n < run; n += 4) {
        const __m128 value =
            _mm_setr_ps(values[at[n]], values[at[n + 1]], values[at[n + 2]], values[at[n + 3]]);
        const __m128 offset = _mm_sub_ps(value, minimum);
        __m256d tn =
            _mm256_cvtps_pd(multiply ? _mm_mul_ps(offset, scale) : _mm_div_ps(offset, scale));
        if (wrap) {
            const __m256d outside = _mm256_or_pd(_mm256_cmp_pd(tn, zero, _CMP_LT_OQ),
                                                 _mm256_cmp_pd(tn, one, _CMP_GT_OQ));
            tn = _mm256_blendv_pd(tn, _mm256_sub_pd(tn, _mm256_floor_pd(tn)), outside);
        }
        _mm256_store_pd(t + n, tn);
        if (Breaks > 0) {
            __m256i j = _mm256_setzero_si256();
            for (int b = 0; b < Breaks; ++b)
                j = _mm256_sub_epi64(
                    j, _mm256_castpd_si256(_mm256_cmp_pd(tn, edge[b], _CMP_GE_OQ)));
            const __m256i nan = _mm256_castpd_si256(_mm256_cmp_pd(tn, tn, _CMP_UNORD_Q));
            j = _mm256_permutevar8x32_epi32(_mm256_blendv_epi8(j, beyond, nan), low32);
            _mm_store_si128(reinterpret_cast<__m128i*>(interval + n), _mm256_castsi256_si128(j));
        }
    }
}

}  // namespace

// In runs of at most kManyMax values, pass by pass over small arrays (so
// that no lane is read back right after the vector holding it was stored):
// the positions in the caller's float operations, wrapped and widened four
// at once, and their intervals (up to 16 breaks by comparing with all of
// them, padded to 4, 8 or 16, else through the grid); with one x for all
// channels, x, x^2 and x^3 four at once; then each position's four
// channels as one vector of its interval's coefficients. Every step is the
// scalar code's operation in its order (never a fused multiply-add), so
// every colour is the same bit for bit. Positions that are not finite and
// intervals that go by piece are put right one by one at the end.
__attribute__((target("avx2"), optimize("fp-contract=off")))
void ColorCurveEval_cls::EvaluateScaledChannels(float* rgba, const float* values,
                                                const int* index, int count4, float min,
                                                float range, float inverse, bool wrap) const {
    const Cubic_str* cubic = mVCubic.data();
    const int breakCount = static_cast<int>(mVBreak.size());
    const bool counted = breakCount <= kCountedBreaks;
    const int padded = breakCount <= 4 ? 4 : breakCount <= 8 ? 8 : kCountedBreaks;
    const bool shared = mbAllSharedX;
    const __m256d largest = _mm256_set1_pd(kLargest);
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
    __m256d breaks[kCountedBreaks];
    for (int b = 0; b < kCountedBreaks; ++b)
        breaks[b] = _mm256_set1_pd(b < breakCount ? mVBreak[static_cast<size_t>(b)]
                                                  : std::numeric_limits<double>::quiet_NaN());
    alignas(32) double t[kManyMax];
    alignas(32) double x[3][kManyMax];  // x, x^2, x^3
    alignas(16) int interval[kManyMax];
    const Cubic_str* span[kManyMax];
    for (int first = 0; first < count4; first += kManyMax) {
        const int run = std::min(kManyMax, count4 - first);
        const int* at = index + first;
        if (!counted)
            PositionsAndIntervals<0>(values, at, run, min, range, inverse, wrap, breaks, breakCount,
                                     t, interval);
        else if (padded == 4)
            PositionsAndIntervals<4>(values, at, run, min, range, inverse, wrap, breaks, breakCount,
                                     t, interval);
        else if (padded == 8)
            PositionsAndIntervals<8>(values, at, run, min, range, inverse, wrap, breaks, breakCount,
                                     t, interval);
        else
            PositionsAndIntervals<kCountedBreaks>(values, at, run, min, range, inverse, wrap,
                                                  breaks, breakCount, t, interval);
        if (!counted)
            for (int n = 0; n < run; ++n) interval[n] = static_cast<int>(IntervalOf(t[n]));
        if (shared) {
            for (int n = 0; n < run; n += 4) {
                const Cubic_str& s0 = *(span[n] = cubic + interval[n]);
                const Cubic_str& s1 = *(span[n + 1] = cubic + interval[n + 1]);
                const Cubic_str& s2 = *(span[n + 2] = cubic + interval[n + 2]);
                const Cubic_str& s3 = *(span[n + 3] = cubic + interval[n + 3]);
                const __m256d p0 = _mm256_setr_pd(s0.mP0[0], s1.mP0[0], s2.mP0[0], s3.mP0[0]);
                const __m256d dp = _mm256_setr_pd(s0.mDP[0], s1.mDP[0], s2.mDP[0], s3.mDP[0]);
                const __m256d xn = _mm256_div_pd(_mm256_sub_pd(_mm256_load_pd(t + n), p0), dp);
                const __m256d xxn = _mm256_mul_pd(xn, xn);
                _mm256_store_pd(x[0] + n, xn);
                _mm256_store_pd(x[1] + n, xxn);
                _mm256_store_pd(x[2] + n, _mm256_mul_pd(xxn, xn));
            }
        }
        if (!shared)
            for (int n = 0; n < run; ++n) span[n] = cubic + interval[n];
        for (int n = 0; n < run; ++n) {
            const Cubic_str& piece = *span[n];
            __m256d xk, xxk, xxxk;
            if (shared) {
                xk = _mm256_broadcast_sd(x[0] + n);
                xxk = _mm256_broadcast_sd(x[1] + n);
                xxxk = _mm256_broadcast_sd(x[2] + n);
            } else {
                xk = _mm256_div_pd(
                    _mm256_sub_pd(_mm256_broadcast_sd(t + n), _mm256_load_pd(piece.mP0)),
                    _mm256_load_pd(piece.mDP));
                xxk = _mm256_mul_pd(xk, xk);
                xxxk = _mm256_mul_pd(xxk, xk);
            }
            __m256d v = _mm256_mul_pd(xk, _mm256_load_pd(piece.mC1));
            v = _mm256_add_pd(_mm256_load_pd(piece.mY0), v);
            v = _mm256_add_pd(v, _mm256_mul_pd(xxk, _mm256_load_pd(piece.mC2)));
            v = _mm256_add_pd(v, _mm256_mul_pd(xxxk, _mm256_load_pd(piece.mC3)));
            _mm_storeu_ps(rgba + 4 * static_cast<size_t>(at[n]), _mm256_cvtpd_ps(v));
        }
        // Not finite or beyond the largest finite position: by piece; so
        // are the intervals that go by piece (none with one x for all).
        for (int n = 0; n < run; n += 4) {
            int far = _mm256_movemask_pd(_mm256_cmp_pd(
                _mm256_and_pd(_mm256_load_pd(t + n), magnitude), largest, _CMP_NLE_UQ));
            if (!shared)
                for (int k = 0; k < 4; ++k)
                    if (span[n + k]->mbByPiece) far |= 1 << k;
            for (int k = 0; far != 0; ++k, far >>= 1)
                if ((far & 1) != 0)
                    EvaluateByPiece(rgba + 4 * static_cast<size_t>(at[n + k]),
                                    static_cast<size_t>(interval[n + k]), t[n + k]);
        }
    }
}
#endif

void ColorCurveEval_cls::EvaluateScaled(float* rgba, const float* values, const int* index,
                                        int count, float min, float range, float inverse,
                                        bool wrap) const {
    int done = 0;
#if defined(__GNUC__) && defined(__x86_64__)
    if (ChannelsOffered() && (mVWide.empty() || !WideOffered())) {
        done = count / 4 * 4;
        if (done > 0) EvaluateScaledChannels(rgba, values, index, done, min, range, inverse, wrap);
    }
#endif
    double position[kManyMax];
    for (int first = done; first < count; first += kManyMax) {
        const int run = std::min(kManyMax, count - first);
        const int* at = index + first;
        if (inverse != 0.0f) {
            for (int k = 0; k < run; ++k) position[k] = (values[at[k]] - min) * inverse;
        } else {
            for (int k = 0; k < run; ++k) position[k] = (values[at[k]] - min) / range;
        }
        EvaluateMany(rgba, position, at, run, wrap);
    }
}

void ColorCurveEval_cls::EvaluateMany(float* rgba, double* t, const int* index, int count,
                                      bool wrap) const {
    if (wrap)
        for (int n = 0; n < count; ++n)
            if (t[n] < 0.0 || t[n] > 1.0) t[n] = t[n] - std::floor(t[n]);
    const size_t breaks = mVBreak.size();
    const int wide = count / 8 * 8;
    if (!mVWide.empty() && wide > 0 && WideOffered()) {
        EvaluateWide(rgba, t, index, wide, mVBreak.data(), static_cast<int>(breaks), mVWide.data());
        for (int n = 0; n < wide; ++n)
            if (!(std::fabs(t[n]) <= kLargest))
                EvaluateByPiece(rgba + 4 * static_cast<size_t>(index[n]), IntervalOf(t[n]), t[n]);
        // The rest as below (the positions are wrapped already).
        if (wide < count) EvaluateMany(rgba, t + wide, index + wide, count - wide, false);
        return;
    }
    unsigned interval[kManyMax];
    if (mVGrid.empty()) {
        for (int n = 0; n < count; ++n) interval[n] = static_cast<unsigned>(IntervalOf(t[n]));
    } else {
        // IntervalOf with its loads and tests out of the loop.
        const double low = mVBreak.front();
        const double high = mVBreak.back();
        const double scale = mGridScale;
        const GridCell_str* grid = mVGrid.data();
        const int lastBucket = static_cast<int>(mVGrid.size()) - 1;
        for (int n = 0; n < count; ++n) {
            const double tn = t[n];
            if (tn >= low && tn < high) {
                const int bucket = std::min(static_cast<int>((tn - low) * scale), lastBucket);
                interval[n] = grid[bucket].mBelow + (tn >= grid[bucket].mBreak ? 1 : 0);
            } else {
                interval[n] = static_cast<unsigned>(tn < low ? 0 : breaks);  // NaN: breaks
            }
        }
    }
    if (!mbAllSharedX) {
        for (int n = 0; n < count; ++n)
            EvaluateAt(rgba + 4 * static_cast<size_t>(index[n]), interval[n], t[n]);
        return;
    }
    // EvaluateAt's shared-x branch, without its tests per position (the
    // infinite positions go by piece afterwards): first every x, in a loop
    // the compiler turns into paired divisions, then the cubics.
    const Cubic_str* cubic = mVCubic.data();
    double x[kManyMax];
    double length[kManyMax];
    for (int n = 0; n < count; ++n) {
        x[n] = t[n] - cubic[interval[n]].mP0[0];
        length[n] = cubic[interval[n]].mDP[0];
    }
    for (int n = 0; n < count; ++n) x[n] /= length[n];
    for (int n = 0; n < count; ++n) {
        const Cubic_str& span = cubic[interval[n]];
        const double xx = x[n] * x[n];
        const double xxx = xx * x[n];
        float* out = rgba + 4 * static_cast<size_t>(index[n]);
        for (int c = 0; c < 4; ++c)
            out[c] = static_cast<float>(span.mY0[c] + x[n] * span.mC1[c] + xx * span.mC2[c] +
                                        xxx * span.mC3[c]);
    }
    for (int n = 0; n < count; ++n)
        if (!(std::fabs(t[n]) <= kLargest))
            EvaluateByPiece(rgba + 4 * static_cast<size_t>(index[n]), interval[n], t[n]);
}

void ColorCurveEval_cls::BuildGrid() {
    mVGrid.clear();
    mGridScale = 0.0;
    const size_t breaks = mVBreak.size();
    if (breaks < 3) return;  // no break between the first and the last
    const double span = mVBreak.back() - mVBreak.front();
    for (size_t buckets = 64; buckets <= 4096; buckets *= 2) {
        mGridScale = static_cast<double>(buckets) / span;
        if (!std::isfinite(mGridScale)) break;
        mVGrid.assign(buckets, GridCell_str{std::numeric_limits<double>::infinity(), 0});
        // Each break between the first and the last into the bucket that
        // the lookup gives for its own position.
        bool single = true;
        for (size_t k = 1; k + 1 < breaks && single; ++k) {
            GridCell_str& cell = mVGrid[Bucket(mVBreak[k])];
            single = std::isinf(cell.mBreak);
            cell.mBreak = mVBreak[k];
        }
        if (!single) continue;
        unsigned below = 1;
        for (GridCell_str& cell : mVGrid) {
            cell.mBelow = below;
            if (!std::isinf(cell.mBreak)) ++below;
        }
        return;
    }
    mVGrid.clear();
    mGridScale = 0.0;
}

ColorCurveEval_cls::Piece_str ColorCurveEval_cls::MakePiece(const Parameters_cls& param,
                                                            size_t j) const {
    Piece_str piece;
    const std::vector<KeyFrame_cls>& keys = param.mVCKeyFrame;
    const KeyFrame_cls& first = keys.front();
    const KeyFrame_cls& last = keys.back();
    // Below the first break every position lies before the first key; from
    // the break of the last key on, and for a position that is not a
    // number, the last key's value holds.
    if (j == 0 || j == mVBreak.size() || mVBreak[j - 1] >= last.mPosition) {
        piece.mY0 = j == 0 ? first.mValue : last.mValue;
        return piece;
    }
    const double from = mVBreak[j - 1];
    if (mVBreak[j] <= first.mPosition) {
        piece.mY0 = first.mValue;
        return piece;
    }
    // The segment whose right key is the first one beyond the start.
    size_t i = 0;
    while (!(from < keys[i + 1].mPosition)) ++i;
    const KeyFrame_cls& k0 = keys[i];
    const KeyFrame_cls& k1 = keys[i + 1];
    piece.mbAtFirst = from == first.mPosition;
    piece.mFirstPos = first.mPosition;
    piece.mFirstValue = first.mValue;
    piece.mP0 = k0.mPosition;
    piece.mDP = k1.mPosition - k0.mPosition;
    const double y0 = k0.mValue;
    piece.mY0 = y0;
    const double w =
        Parameters_cls::GetValue1Periodic(y0, k1.mValue, static_cast<double>(param.GetPeriod()));
    switch (k0.mType) {
    case KeyFrame_cls::INTERP_HERMITE_AUTO:
    case KeyFrame_cls::INTERP_HERMITE_SEMIAUTO:
    case KeyFrame_cls::INTERP_HERMITE: {
        const double h = k1.mPosition - k0.mPosition;
        const double M0 = h * param.GetHermiteVelocity(static_cast<int>(i));
        const double M1 = h * param.GetHermiteVelocity(static_cast<int>(i) + 1);
        piece.mKind = KIND_HERMITE;
        piece.mC1 = M0;
        piece.mC2 = -3.0 * y0 - 2.0 * M0 + 3.0 * w - M1;
        piece.mC3 = M0 + M1 + 2.0 * y0 - 2.0 * w;
        break;
    }
    case KeyFrame_cls::INTERP_STEP:
        piece.mKind = KIND_STEP;
        break;
    default:
        piece.mKind = KIND_LINEAR;
        piece.mC1 = w - y0;
        break;
    }
    return piece;
}

ColorCurveEval_cls::Cubic_str ColorCurveEval_cls::MakeCubic(const Pieces_str& pieces) {
    Cubic_str cubic;
    int lead = -1;  // the first segment piece
    cubic.mbSharedX = true;
    for (int c = 0; c < 4; ++c) {
        const Piece_str& piece = pieces.mPiece[c];
        const bool segment = piece.mKind == KIND_LINEAR || piece.mKind == KIND_HERMITE;
        if (segment) {
            cubic.mP0[c] = piece.mP0;
            cubic.mDP[c] = piece.mDP;
            cubic.mC1[c] = piece.mC1;
            if (lead < 0)
                lead = c;
            else if (piece.mP0 != cubic.mP0[lead] || piece.mDP != cubic.mDP[lead])
                cubic.mbSharedX = false;
        }
        cubic.mY0[c] = piece.mY0;
        if (piece.mKind == KIND_HERMITE) {
            cubic.mC2[c] = piece.mC2;
            cubic.mC3[c] = piece.mC3;
        }
        // The cubic's zero terms stay zero only for finite coefficients;
        // at the first key itself the segment would give the last of
        // several keys there where the parameter gives the first.
        const bool finite = std::isfinite(cubic.mY0[c]) && std::isfinite(cubic.mC1[c]) &&
                            std::isfinite(cubic.mC2[c]) && std::isfinite(cubic.mC3[c]);
        if (piece.mKind == KIND_GENERIC || !finite ||
            (piece.mbAtFirst && piece.mY0 != piece.mFirstValue))
            cubic.mbByPiece = true;
    }
    if (lead > 0) {
        cubic.mP0[0] = cubic.mP0[lead];
        cubic.mDP[0] = cubic.mDP[lead];
    }
    return cubic;
}

// ---------------------------------------------------------------- curve

ColorCurve_cls::ColorCurve_cls(const wxString& prefix, const wxString& name,
                               const wxString& defaultColor, int keyCount,
                               const double (*keys)[5])
    : mstrPrefix(prefix), mstrName(name) {
    mCConfList.Add(&mCUseColorCurve, prefix + "UseColorCurve=", "0");
    mCConfList.Add(&mCConstantColor, prefix + "ConstantColor=", defaultColor);
    mCConfList.Add(&mCScalingMin, prefix + "ScalingMin=", "0");
    mCConfList.Add(&mCScalingMax, prefix + "ScalingMax=", "1");
    mCConfList.Add(&mCWrapType, prefix + "WrapType=", "0");
    mCConfList.Add(&mCDependType, prefix + "DependType=", "0");
    static const wxString kItems[4] = {"R", "G", "B", "A"};
    mpCParamGroup = new ParamGroup_cls(prefix + " ColorCurve", 4, kItems, 0x3023, true);
    // The first keys are part of the new curve, not a step the user can undo.
    ParamCommandsOff_cls quiet;
    if (keyCount > 0 && keys != nullptr) {
        for (int k = 0; k < keyCount; ++k) mpCParamGroup->SetKeyFrame(&keys[k][1], true, keys[k][0]);
    } else {
        static const double kGreen[4] = {0.0, 1.0, 0.0, 1.0};
        static const double kRed[4] = {1.0, 0.0, 0.0, 1.0};
        mpCParamGroup->SetKeyFrame(kGreen, true, -1);
        mpCParamGroup->SetKeyFrame(kRed, true, 1.0);
    }
    PreCalcScaleFactor();
}

ColorCurve_cls::~ColorCurve_cls() {
    // No swatch and no editor keeps showing a deleted curve.
    ColorCurveBtn_cls::DetachCurveEverywhere(this);
    delete mpCParamGroup;
}

void ColorCurve_cls::PreCalcScaleFactor() {
    mScaleMin = mCScalingMin.mValue;
    mScaleRange = mCScalingMax.mValue - mScaleMin;
    if (mScaleRange == 0.0f) {
        mCScalingMax.mValue = mScaleMin + 1.0f;
        mScaleRange = 1.0f;
    }
    // A range of 2^e (e within the normal exponents) has the exact inverse 2^-e.
    int exponent = 0;
    const float mantissa = std::frexp(mScaleRange, &exponent);
    mScaleInverse = (mantissa == 0.5f || mantissa == -0.5f) && exponent > -124 && exponent < 126
                        ? 1.0f / mScaleRange
                        : 0.0f;
    mCEval.Build(mpCParamGroup);
}

void ColorCurve_cls::GetColor4fScaled(float* rgba, const float* values, const int* index,
                                      int count) const {
    if (!mCUseColorCurve.mValue) {
        for (int k = 0; k < count; ++k) GetColor4fScaled(rgba + 4 * static_cast<size_t>(index[k]), 0.0f);
        return;
    }
    mCEval.EvaluateScaled(rgba, values, index, count, mScaleMin, mScaleRange, mScaleInverse,
                          IsWrapRepeat());
}

void ColorCurve_cls::GetColor4fNormal(float* rgba, float position) const {
    if (!mCUseColorCurve.mValue) {
        for (int k = 0; k < 4; ++k) rgba[k] = mCConstantColor.mValue[k];
        return;
    }
    mpCParamGroup->GetInterpolatedValue4Fast(rgba, position, 0.0, IsWrapRepeat());
}

namespace {

// A value on the 0..255 scale truncated toward zero and held to 0..255
// (negative values and NaN give 0).
template <typename T>
unsigned char ClampedByte(T scaled) {
    if (!(scaled > T(0))) return 0;
    if (scaled >= T(255)) return 255;
    return static_cast<unsigned char>(scaled);
}

}  // namespace

unsigned char ColorCurve_cls::ComponentToByte(float component) {
    return ClampedByte(component * 255);
}

unsigned char ColorCurve_cls::ComponentToByte(double component) {
    return ClampedByte(component * 255);
}

unsigned char* ColorCurve_cls::GetPNewClrMap(int count, int mode) const {
    const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    unsigned char* table = new unsigned char[4 * n + 1];
    const float* constant = mCConstantColor.mValue;
    for (size_t i = 0; i < n; ++i) {
        unsigned char* entry = table + 4 * i;
        if (!mCUseColorCurve.mValue) {
            for (int k = 0; k < 3; ++k) entry[k] = ComponentToByte(constant[k]);
            entry[3] = 255;
            continue;
        }
        const double position = mode == 1 ? std::fabs(static_cast<double>(i) * 0.0078125 - 1.0)
                                          : static_cast<double>(i) / 255.0;
        float rgba[4];
        mpCParamGroup->GetInterpolatedValue4Fast(rgba, position, 0.0, IsWrapRepeat());
        for (int k = 0; k < 4; ++k) entry[k] = ComponentToByte(rgba[k]);
    }
    return table;
}

wxColour ColorCurve_cls::GetWXColor(const wxColour& background, double position,
                                    bool opaque) const {
    if (!mCUseColorCurve.mValue) {
        const float* c = mCConstantColor.mValue;
        return wxColour(ComponentToByte(c[0]), ComponentToByte(c[1]), ComponentToByte(c[2]), 255);
    }
    const std::vector<double> v = mpCParamGroup->GetInterpolatedValue(position, 0.0, IsWrapRepeat());
    const double value[3] = {v.size() > 0 ? v[0] : 0.0, v.size() > 1 ? v[1] : 0.0,
                             v.size() > 2 ? v[2] : 0.0};
    if (opaque)
        return wxColour(ComponentToByte(value[0]), ComponentToByte(value[1]),
                        ComponentToByte(value[2]), 255);
    const double alpha = v.size() > 3 ? v[3] : 0.0;
    const double bg[3] = {static_cast<double>(background.Red()),
                          static_cast<double>(background.Green()),
                          static_cast<double>(background.Blue())};
    unsigned char out[3];
    for (int k = 0; k < 3; ++k) out[k] = ClampedByte(bg[k] + (value[k] * 255 - bg[k]) * alpha);
    return wxColour(out[0], out[1], out[2], 255);
}

wxString ColorCurve_cls::GetStrPov() const { return "rgb" + Bracketed(mCConstantColor.mValue, 3); }

void ColorCurve_cls::GetStrPovColorMap(wxString& out, const wxString& indent) const {
    out += indent + "color_map{\n";
    size_t index[4] = {0, 0, 0, 0};
    double last = -1.0;
    for (;;) {
        int winner = -1;
        double best = kNoKey;
        for (int c = 0; c < 4; ++c) {
            const Parameters_cls* param = mpCParamGroup->GetPCParam(c);
            if (param == nullptr || index[c] >= param->mVCKeyFrame.size()) continue;
            const double candidate = param->mVCKeyFrame[index[c]].mPosition;
            if (candidate < best) {
                best = candidate;
                winner = c;
            }
        }
        if (winner < 0) break;
        if (best != last) {
            float rgba[4];
            if (mCUseColorCurve.mValue)
                mpCParamGroup->GetInterpolatedValue4Fast(rgba, best, 0.0, IsWrapRepeat());
            else
                std::copy(mCConstantColor.mValue, mCConstantColor.mValue + 4, rgba);
            const float rgbt[4] = {rgba[0], rgba[1], rgba[2], 1.0f - rgba[3]};
            out += indent + "\t[" + CNumber_cls::Printf("%g", best) + " rgbt " +
                   Bracketed(rgbt, 4) + "]\n";
            last = best;
        }
        ++index[winner];
    }
    out += indent + "}\n";
}

wxString ColorCurve_cls::Serialize() const {
    return mCConfList.SerializeAll() + mpCParamGroup->Serialize();
}

bool ColorCurve_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    const bool setting = mCConfList.ReadStrLineAll(line);
    const bool group = mpCParamGroup->ReadStrLine(stream, line);
    if (group) mCEval.Build(mpCParamGroup);
    return setting || group;
}

// ---------------------------------------------------------------- swatch

namespace {
// The curve-state icon at the swatch's left end; nothing when the icon set
// does not have it.
void DrawIcon(wxDC& dc, const char* artId) {
    const wxBitmap icon = wxArtProvider::GetBitmap(artId, wxART_OTHER);
    if (icon.IsOk()) dc.DrawBitmap(icon, 0, 0, true);
}
}  // namespace

void ColorCurve_cls::DrawOnDC(wxDC& dc, bool withIcon, const wxRect& rect, int left,
                              bool opaque) const {
    if (!mCUseColorCurve.mValue) {
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(wxBrush(GetWXColor(wxNullColour, 0.0, false)));
        dc.DrawRectangle(rect);
        if (withIcon)
            DrawIcon(dc, "wxART_GRAPH_N");
        return;
    }
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
    dc.SetPen(*wxTRANSPARENT_PEN);
    const int right = rect.x + rect.width - 1;
    const int half = (rect.height + rect.y - 1) / 2;
    for (int c = left + 1; c <= right - 1; ++c) {
        const float fraction = static_cast<float>(c - left) / static_cast<float>(right - left);
        const double position = GetMappedXInv(fraction);
        int upper = c % 20 > 10 ? 192 : 64;
        int lower = c % 20 > 10 ? 64 : 192;
        if (opaque) upper = lower = 0;
        dc.SetBrush(wxBrush(GetWXColor(wxColour(upper, upper, upper), position, opaque)));
        dc.DrawRectangle(c, 1, 1, half);
        dc.SetBrush(wxBrush(GetWXColor(wxColour(lower, lower, lower), position, opaque)));
        dc.DrawRectangle(c, half + 1, 1, half);
    }
    if (withIcon) DrawIcon(dc, "wxART_GRAPH_P");
}

void ColorCurve_cls::DrawColorOnPaintDC(wxPaintDC& dc, wxWindow* window, bool withIcon) const {
    if (window == nullptr) return;
    const wxSize size = window->GetClientSize();
    const int left = withIcon ? 20 : 0;
    const wxRect rect(left, 0, size.x - left, size.y);
    if (window->IsExposed(rect)) DrawOnDC(dc, withIcon, rect, left, false);
}

void ColorCurve_cls::DrawColorOnMemoryDC(wxMemoryDC& dc, bool withIcon, int height,
                                         bool opaque) const {
    const wxSize size = dc.GetSize();
    const int left = withIcon ? 20 : 0;
    const wxRect rect(left, 0, size.x - left, height != 0 ? height : size.y);
    DrawOnDC(dc, withIcon, rect, left, opaque);
}

// ---------------------------------------------------------------- key operations

void ColorCurve_cls::CopyColorFromP(ColorCurve_cls* source, bool keepSettings) {
    if (source == nullptr || source == this) return;
    mpCParamGroup->CopyFromP(source->mpCParamGroup);
    if (!keepSettings) {
        // The values only: the keys keep this curve's prefix.
        std::vector<wxString> keys;
        for (size_t i = 0; i < mCConfList.GetCount(); ++i)
            keys.push_back(mCConfList.GetItem(i)->mStrHeader);
        mCConfList.CopyListComponentFromP(&source->mCConfList);
        for (size_t i = 0; i < keys.size(); ++i) mCConfList.GetItem(i)->mStrHeader = keys[i];
    }
    mCEval.Build(mpCParamGroup);
}

void ColorCurve_cls::Flip() {
    mpCParamGroup->Flip();
    mCEval.Build(mpCParamGroup);
}

void ColorCurve_cls::SwapRGB() {
    mpCParamGroup->Swap(3);
    mCEval.Build(mpCParamGroup);
}
