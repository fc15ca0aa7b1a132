#include "anim/clsTics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <wx/dc.h>

#include "CONFITEM/clsCNumber.h"
#include "gui/clsFontProvider.h"

namespace {

// Label steps, each taken when the units per pixel exceed the threshold
// before it; the last matching row wins.
struct StepRow {
    float mThreshold;
    int mLabelStep;
};
constexpr StepRow kStepRows[] = {
    {0.02f, 2},          {0.05f, 5},          {0.1f, 10},          {0.2f, 20},
    {0.5f, 50},          {1.0f, 100},         {2.0f, 200},         {5.0f, 500},
    {10.0f, 1000},       {20.0f, 2000},       {50.0f, 5000},       {100.0f, 10000},
    {200.0f, 20000},     {500.0f, 50000},     {1000.0f, 100000},   {2000.0f, 200000},
    {5000.0f, 500000},   {10000.0f, 1000000}, {20000.0f, 2000000}, {50000.0f, 5000000},
    {100000.0f, 10000000}, {200000.0f, 20000000}, {500000.0f, 50000000}, {1000000.0f, 100000000},
};

// Decimals beyond this many come out in exponent form anyway.
constexpr int kMaxDecimals = 40;

void ShortenExponent(wxString* text) {
    text->Replace("e+0", "e+");
    text->Replace("e-0", "e-");
}

// The quotient of a range end by the step, truncated toward zero; a quotient
// within rounding of a whole number counts as that number, so that an end
// that is a multiple of the step gets its label.
long long StepIndex(float value, float step) {
    const long double limit = 9.0e18L;
    long double q = static_cast<long double>(value) / static_cast<long double>(step);
    if (!(q == q)) return 0;
    q = std::max(-limit, std::min(limit, q));
    const long double nearest = std::round(q);
    if (std::fabs(q - nearest) < 1e-4L) return static_cast<long long>(nearest);
    return static_cast<long long>(q);
}

long long TruncToLL(float v) {
    const double limit = 9.0e18;
    if (!(v == v)) return 0;
    return static_cast<long long>(std::max(-limit, std::min(limit, static_cast<double>(v))));
}

}  // namespace

Tics_cls::Tics_cls()
    : mColorBG(216, 216, 216), mColorMajor(32, 32, 32), mColorMinor(128, 128, 128) {}

void Tics_cls::SetParameter(wxSize size, float a, float b, int margin) {
    mDeviceWidth = size.GetWidth();
    mDeviceHeight = size.GetHeight();
    mDeviceMargin = margin;
    mValueMin = a;
    mValueMax = b;

    const float r = std::fabs(b - a);
    mbFraction = r < 2.0f;
    float d = r / static_cast<float>(std::max(1, mDeviceWidth));
    if (b > 1000.0f) d *= 2.0f;
    mLabelStep = 1;
    mDecimals = 1;

    // An empty range keeps one decimal and the first step: no finer step
    // would ever fit it.
    if (r < 1.01f && r > 0.0f) {
        mDecimals = 2;
        while (mDecimals < kMaxDecimals &&
               !(static_cast<double>(r) >= 1.01 * std::pow(10.0, 1 - mDecimals)))
            ++mDecimals;
    }

    float e = 0.1f;
    if (r < 0.5f && r > 0.0f) {
        int divisions = 0;
        do {
            e /= 10.0f;
        } while (5.0f * e > r && ++divisions < kMaxDecimals);
    }
    float q = (b - a) / e;
    if (q > 10.0f) {
        e = 2.0f * e;
        q = (b - a) / e;
        if (q > 10.0f) e = 5.0f * e;
    }
    mFractionStep = e;

    for (const StepRow& row : kStepRows)
        if (d > row.mThreshold) mLabelStep = row.mLabelStep;

    if (mLabelStep == 100000000) {
        mMajorStep = 50000000;
        mMinorStep = 10000000;
    } else {
        mMajorStep = mLabelStep == 5 ? 5 : mLabelStep / 2;
        mMinorStep = mLabelStep / 10;
    }
    if (mMajorStep == 0) mMajorStep = 1;
    if (mMinorStep == 0) mMinorStep = 1;
}

void Tics_cls::SetColorParameter(wxColour background, wxColour major, wxColour minor) {
    mColorBG = background;
    mColorMajor = major;
    mColorMinor = minor;
}

int Tics_cls::GetTicDeviceX(float x) const {
    return ToDevice(mDeviceMargin + static_cast<long double>(GetMappedX(x)) *
                                        (mDeviceWidth - 2 * mDeviceMargin));
}

int Tics_cls::ValueToDevice(long double v) const {
    if (mValueMin == mValueMax) return 0;
    const long double f = (v - mValueMin) / (static_cast<long double>(mValueMax) - mValueMin);
    return ToDevice(mDeviceMargin +
                    static_cast<long double>(GetMappedX(static_cast<float>(f))) *
                        (mDeviceWidth - 2 * mDeviceMargin));
}

void Tics_cls::CalcTicDeviceCoordinate(int* x0, int* x1, float v0, float v1) const {
    if (mValueMin == mValueMax) {
        *x0 = 0;
        *x1 = 1;
        return;
    }
    *x0 = ValueToDevice(v0);
    *x1 = ValueToDevice(v1);
}

void Tics_cls::Swap(int& a, int& b) { std::swap(a, b); }

wxString Tics_cls::FormatFraction(float value) const {
    wxString text = mDecimals <= 4 ? CNumber_cls::Printf("%0.*f", mDecimals, static_cast<double>(value))
                                   : CNumber_cls::Printf("%.1e", static_cast<double>(value));
    if (text.EndsWith("0")) text.RemoveLast();
    ShortenExponent(&text);
    return text;
}

wxString Tics_cls::FormatInteger(long long value) const {
    wxString text = mLabelStep > 1000 ? CNumber_cls::Printf("%.1e", static_cast<double>(value))
                                      : CNumber_cls::Printf("%lld", value);
    ShortenExponent(&text);
    return text;
}

std::vector<Tics_cls::Mark_cls> Tics_cls::GetMarks() const {
    std::vector<Mark_cls> marks;
    if (mbFraction) {
        const float s = mFractionStep;
        if (!(s > 0.0f)) return marks;
        const long long i0 = StepIndex(mValueMin, s);
        const long long i1 = StepIndex(mValueMax, s);
        for (long long i = std::min(i0, i1); i <= std::max(i0, i1); ++i) {
            const float v = static_cast<float>(i) * s;
            marks.push_back({ValueToDevice(v), true, true, FormatFraction(v)});
        }
        return marks;
    }
    const long long lo = std::min(TruncToLL(mValueMin), TruncToLL(mValueMax));
    const long long hi = std::max(TruncToLL(mValueMin), TruncToLL(mValueMax));
    long long minor = mMinorStep, major = mMajorStep, label = mLabelStep;
    // Past the widest step of the table a range gives more ticks than the
    // strip has pixels (for the widest floats, more than memory holds): the
    // steps then grow tenfold until the ticks fit.
    const long double most = 4.0L * std::max(1, mDeviceWidth) + 16.0L;
    while ((static_cast<long double>(hi) - lo) / minor > most &&
           label <= std::numeric_limits<long long>::max() / 10) {
        minor *= 10;
        major *= 10;
        label *= 10;
    }
    // Only multiples of the minor step carry a tick: start at the first one.
    long long first = lo - lo % minor;
    if (first < lo) first += minor;
    if (first > hi) return marks;
    // Counted rather than stepped past hi, which may lie near the largest
    // number a long long holds.
    const long long count = static_cast<long long>((static_cast<long double>(hi) - first) / minor);
    for (long long k = 0; k <= count; ++k) {
        // first + k * minor lies within [first, hi], but k * minor alone may
        // not fit (from the most negative values up): summed without sign.
        const long long i = static_cast<long long>(static_cast<unsigned long long>(first) +
                                                   static_cast<unsigned long long>(k) *
                                                       static_cast<unsigned long long>(minor));
        const int x = ValueToDevice(static_cast<long double>(i));
        if (mValueMin != mValueMax && x < 0) continue;
        if (x > mDeviceWidth) continue;
        const bool isMajor = i % major == 0;
        if (i % label != 0)
            marks.push_back({x, isMajor, false, wxString()});
        else
            marks.push_back({x, isMajor, true, FormatInteger(i)});
    }
    return marks;
}

std::vector<Tics_cls::Mark_cls> Tics_cls::SpaceLabels(
    std::vector<Mark_cls> marks, const std::function<int(const wxString&)>& textWidth, int gap) {
    // Labels are spaced from left to right on the device, whichever way the
    // values run (a reversed range lists its marks from right to left).
    std::vector<size_t> order(marks.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&marks](size_t a, size_t b) { return marks[a].mX < marks[b].mX; });
    bool first = true;
    int labelRight = 0;
    for (const size_t k : order) {
        Mark_cls& mark = marks[k];
        if (!mark.mbLabel || mark.mStrLabel.empty()) continue;
        const int left = mark.mX + 2;
        if (!first && left < labelRight + gap) {
            mark.mStrLabel.clear();
            continue;
        }
        first = false;
        labelRight = left + textWidth(mark.mStrLabel);
    }
    return marks;
}

void Tics_cls::DrawTics(wxDC& dc) {
    const int h = mDeviceHeight;
    dc.SetBackground(wxBrush(mColorBG, wxBRUSHSTYLE_SOLID));
    dc.Clear();

    const int fontIndex = h > 30 ? 5 : h > 25 ? 4 : h > 20 ? 1 : 0;
    const wxFont* font = FontProvider_cls::GetFont(fontIndex);
    dc.SetFont(font != nullptr && font->IsOk() ? *font : *wxNORMAL_FONT);
    wxCoord textWidth = 0, textHeight = 0, lineHeight = 0;
    dc.GetMultiLineTextExtent("0.0", &textWidth, &textHeight, &lineHeight);
    const int line = lineHeight;

    dc.SetTextForeground(mColorMinor);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // A label that would run into the one before it keeps its tick but no
    // text, so a narrow strip or a wide font shows every second or third value.
    const int gap = std::max(2, dc.GetTextExtent(" ").x);
    const auto width = [&dc](const wxString& text) { return dc.GetTextExtent(text).x; };
    for (const Mark_cls& mark : SpaceLabels(GetMarks(), width, gap)) {
        dc.SetPen(wxPen(mark.mbMajor ? mColorMajor : mColorMinor, 1, wxPENSTYLE_SOLID));
        if (mark.mbLabel) {
            if (!mark.mStrLabel.empty()) dc.DrawText(mark.mStrLabel, mark.mX + 2, h - line);
            dc.DrawRectangle(mark.mX, h - line / 4, 1, line / 4);
        } else {
            dc.DrawRectangle(mark.mX, h - 3, 1, 3);
        }
        mTicX0 = mark.mX;
        mTicX1 = mark.mX + 1;
    }
}
