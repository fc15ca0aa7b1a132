// The axis ticks: the step chosen for a range over a width, the ticks and
// labels of integer and fractional axes, and the view window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "anim/clsParamDrawBase.h"
#include "anim/clsTics.h"

namespace {

struct StepCase {
    float a, b;
    int width;
    bool fraction;
    int label, major, minor;
};

class TicsSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(TicsSteps, ChoosesTheOneTwoFiveSeries) {
    const StepCase& c = GetParam();
    Tics_cls tics;
    tics.SetParameter(wxSize(c.width, 16), c.a, c.b, 8);
    EXPECT_EQ(tics.mbFraction, c.fraction);
    EXPECT_EQ(tics.mLabelStep, c.label);
    EXPECT_EQ(tics.mMajorStep, c.major);
    EXPECT_EQ(tics.mMinorStep, c.minor);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, TicsSteps,
    ::testing::Values(StepCase{0, 100, 400, false, 20, 10, 2},        // d = 0.25
                      StepCase{1000, 1120, 400, false, 50, 25, 5},    // b > 1000: d doubled to 0.6
                      StepCase{0, 8, 400, false, 1, 1, 1},            // d = 0.02 exactly: stays 1
                      StepCase{0, 8.4f, 400, false, 2, 1, 1},         // just above 0.02
                      StepCase{0, 40, 400, false, 5, 5, 1},           // d = 0.1 exactly
                      StepCase{0, 40.4f, 400, false, 10, 5, 1},
                      StepCase{0, 100000, 100, false, 100000, 50000, 10000},  // d = 2000 after doubling
                      StepCase{0, 2, 400, false, 1, 1, 1},            // 2 is an integer axis
                      StepCase{0, 1.99f, 400, true, 1, 1, 1},         // below 2: fractional
                      StepCase{0, 16777215, 10, false, 100000000, 50000000, 10000000},
                      StepCase{120, 0, 400, false, 20, 10, 2}));      // reversed: the width of the range

struct FractionCase {
    float a, b;
    int decimals;
    float step;
};

class TicsFraction : public ::testing::TestWithParam<FractionCase> {};

TEST_P(TicsFraction, DecimalsAndStep) {
    const FractionCase& c = GetParam();
    Tics_cls tics;
    tics.SetParameter(wxSize(400, 16), c.a, c.b, 8);
    EXPECT_EQ(tics.mDecimals, c.decimals);
    EXPECT_FLOAT_EQ(tics.mFractionStep, c.step);
}

INSTANTIATE_TEST_SUITE_P(Ranges, TicsFraction,
                         ::testing::Values(FractionCase{0, 1.5f, 1, 0.2f},    // 0.1 would give 15 labels
                                           FractionCase{0, 1.0f, 2, 0.1f},
                                           FractionCase{0, 1.01f, 1, 0.2f},
                                           FractionCase{0, 0.5f, 2, 0.1f},   // 0.5 is not divided
                                           FractionCase{0, 0.3f, 2, 0.1f},   // 0.01 -> 0.02 -> 0.1
                                           FractionCase{0, 0.1f, 3, 0.01f},
                                           FractionCase{0, 0.00005f, 6, 0.00001f},
                                           FractionCase{1.0f, 0.0f, 2, 0.1f}));  // reversed: no widening

std::vector<std::string> Labels(const Tics_cls& tics) {
    std::vector<std::string> labels;
    for (const Tics_cls::Mark_cls& m : tics.GetMarks())
        if (m.mbLabel) labels.push_back(m.mStrLabel.utf8_string());
    return labels;
}

TEST(Tics, IntegerAxisTicksMajorsAndLabels) {
    Tics_cls tics;
    tics.SetParameter(wxSize(400, 16), 0, 100, 8);
    const std::vector<Tics_cls::Mark_cls> marks = tics.GetMarks();
    ASSERT_EQ(marks.size(), 51u);  // every even number
    EXPECT_EQ(Labels(tics), (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
    for (size_t k = 0; k < marks.size(); ++k) {
        const int value = static_cast<int>(2 * k);
        SCOPED_TRACE(value);
        EXPECT_EQ(marks[k].mbLabel, value % 20 == 0);
        EXPECT_EQ(marks[k].mbMajor, value % 10 == 0);
        EXPECT_EQ(marks[k].mX, static_cast<int>(8 + value / 100.0 * 384));
    }
}

TEST(Tics, LabelTexts) {
    struct Case {
        float a, b;
        int width;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {0, 1.5f, 400, {"0.", "0.2", "0.4", "0.6", "0.8", "1.", "1.2", "1.4"}},
        {0, 1.0f, 400, {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}},
        {0, 0.00005f, 400, {"0.0e+", "1.0e-5", "2.0e-5", "3.0e-5", "4.0e-5", "5.0e-5"}},
        {0, 100000, 100, {"0.0e+0", "1.0e+5"}},
        {-3, 3, 400, {"-3", "-2", "-1", "0", "1", "2", "3"}},
        {2.5f, 2.5f, 400, {"2.5"}},  // an empty range: one label
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
        Tics_cls tics;
        tics.SetParameter(wxSize(c.width, 16), c.a, c.b, 8);
        EXPECT_EQ(Labels(tics), c.labels);
    }
}

TEST(Tics, ReversedRangeMirrorsTheAxis) {
    Tics_cls forward, reversed;
    forward.SetParameter(wxSize(400, 16), 0, 100, 8);
    reversed.SetParameter(wxSize(400, 16), 100, 0, 8);
    const auto f = forward.GetMarks();
    const auto r = reversed.GetMarks();
    ASSERT_EQ(f.size(), r.size());
    EXPECT_EQ(r.front().mStrLabel, "0");  // the walk goes up in value ...
    EXPECT_GT(r.front().mX, r.back().mX);  // ... from right to left
    for (size_t k = 0; k < f.size(); ++k) EXPECT_NEAR(f[k].mX + r[k].mX, 400, 1) << k;
}

TEST(Tics, TicksOutsideTheTargetAreDropped) {
    Tics_cls tics;
    tics.SetXViewRange(0.25f, 0.75f);  // zoomed: the middle half fills the band
    tics.SetParameter(wxSize(400, 16), 0, 100, 8);
    const auto marks = tics.GetMarks();
    ASSERT_FALSE(marks.empty());
    for (const auto& m : marks) {
        EXPECT_GE(m.mX, 0);
        EXPECT_LE(m.mX, 400);
    }
    EXPECT_EQ(Labels(tics), (std::vector<std::string>{"40", "60"}));
}

TEST(Tics, ViewWindowAndPixels) {
    Tics_cls tics;
    tics.SetXViewRange(-0.05f, 1.05f);  // the colour-curve editor's window
    tics.SetParameter(wxSize(1008, 16), 0.0f, 10.0f, 4);
    EXPECT_NEAR(tics.GetMappedX(0.0f), 0.0454545, 1e-6);
    EXPECT_NEAR(tics.GetMappedX(1.0f), 0.9545454, 1e-6);
    EXPECT_NEAR(tics.GetMappedXInv(static_cast<float>(tics.GetMappedX(0.3f))), 0.3, 1e-6);
    EXPECT_EQ(tics.GetTicDeviceX(0.0f), 4 + 45);  // 4 + 0.04545 x 1000, truncated
    int x0 = 0, x1 = 0;
    tics.CalcTicDeviceCoordinate(&x0, &x1, 0.0f, 10.0f);
    EXPECT_EQ(x0, 49);
    EXPECT_EQ(x1, 4 + 954);
    Tics_cls::Swap(x0, x1);
    EXPECT_EQ(x0, 958);

    Tics_cls empty;
    empty.SetParameter(wxSize(400, 16), 5.0f, 5.0f, 8);
    empty.CalcTicDeviceCoordinate(&x0, &x1, 5.0f, 5.0f);
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(x1, 1);
}

TEST(Tics, DegenerateTargetsStayFinite) {
    // Before a window is laid out its width may be 0; nothing may loop or
    // overflow.
    for (const wxSize size : {wxSize(0, 0), wxSize(1, 16), wxSize(16, 16)}) {
        Tics_cls tics;
        tics.SetParameter(size, 0, 16777215, 8);
        EXPECT_LE(tics.GetMarks().size(), 3u);
        tics.SetParameter(size, 0, 0, 8);
        EXPECT_LE(tics.GetMarks().size(), 1u);
    }
}

// A legend or axis over the widest ranges a setting holds (up to the
// largest floats) ends at once with no more ticks than the strip can show.
TEST(Tics, TheWidestRangesGiveNoMoreTicksThanTheStripShows) {
    const float big = 3.4e38f;
    const std::pair<float, float> ranges[] = {{-big, big}, {big, -big}, {0, 1e15f}, {-1e12f, 1e12f}, {0, big}};
    for (const int width : {0, 1, 300}) {
        for (const auto& [a, b] : ranges) {
            SCOPED_TRACE(std::to_string(a) + " to " + std::to_string(b) + " over " + std::to_string(width));
            Tics_cls tics;
            tics.SetParameter(wxSize(width, 16), a, b, 8);
            const auto marks = tics.GetMarks();
            EXPECT_LE(marks.size(), 1300u);  // about four a pixel at most
            for (const auto& m : marks) EXPECT_LE(m.mX, std::max(width, 1));
        }
    }
}

// The colour legend's strip at its default 0-1 range holds a label every
// few pixels, fewer than its text needs: labels that would run into the one
// before lose their text, keep their tick, and the rest do not touch.
TEST(TicsLabels, SpacedByTheirTextWidth) {
    Tics_cls tics;
    tics.SetXViewRange(0.0f, 1.1f);
    tics.SetParameter(wxSize(150, 16), 0.0f, 1.0f, 1);
    const std::vector<Tics_cls::Mark_cls> marks = tics.GetMarks();
    const auto width = [](const wxString& text) { return 7 * static_cast<int>(text.length()); };
    const int gap = 4;
    const std::vector<Tics_cls::Mark_cls> spaced = Tics_cls::SpaceLabels(marks, width, gap);
    ASSERT_EQ(spaced.size(), marks.size());
    int shown = 0, labelled = 0, right = 0;
    bool first = true;
    for (size_t i = 0; i < spaced.size(); ++i) {
        EXPECT_EQ(spaced[i].mX, marks[i].mX);
        EXPECT_EQ(spaced[i].mbLabel, marks[i].mbLabel) << "every tick stays";
        if (!marks[i].mbLabel) continue;
        ++labelled;
        if (spaced[i].mStrLabel.empty()) continue;
        EXPECT_EQ(spaced[i].mStrLabel, marks[i].mStrLabel);
        if (first) EXPECT_EQ(i, static_cast<size_t>(std::find_if(marks.begin(), marks.end(),
                                                                  [](const auto& m) { return m.mbLabel; }) -
                                                     marks.begin()))
            << "the first label is shown";
        if (!first) EXPECT_GE(spaced[i].mX + 2, right + gap) << spaced[i].mStrLabel.utf8_string();
        first = false;
        right = spaced[i].mX + 2 + width(spaced[i].mStrLabel);
        ++shown;
    }
    EXPECT_GE(labelled, 10) << "the fixture must crowd its labels";
    EXPECT_GE(shown, 2);
    EXPECT_LT(shown, labelled);

    // Room enough: every label keeps its text.
    const auto narrow = [](const wxString&) { return 1; };
    for (const auto& mark : Tics_cls::SpaceLabels(marks, narrow, 1))
        if (mark.mbLabel) EXPECT_FALSE(mark.mStrLabel.empty());
}

// A reversed range (a colour legend whose Min is above its Max) lists its
// marks from right to left; the labels are spaced on the device all the
// same, so it shows as many of them as the same range the right way round.
TEST(TicsLabels, AReversedRangeShowsEveryLabelThatFits) {
    const auto width = [](const wxString& text) { return 7 * static_cast<int>(text.length()); };
    const auto shownLabels = [&](float a, float b, int pixels, int gap) {
        Tics_cls tics;
        tics.SetParameter(wxSize(pixels, 16), a, b, 8);
        std::vector<std::pair<int, std::string>> shown;
        for (const auto& mark : Tics_cls::SpaceLabels(tics.GetMarks(), width, gap))
            if (mark.mbLabel && !mark.mStrLabel.empty()) shown.emplace_back(mark.mX, mark.mStrLabel.utf8_string());
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    const struct {
        float a, b;
        int pixels, gap;
    } cases[] = {
        {0, 100, 400, 4},    // room for every label
        {0, 1, 400, 4},      // a fractional axis
        {0, 1, 120, 4},      // crowded: every second or third label
        {-3, 3, 200, 2},     // through zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b) + " over " + std::to_string(c.pixels));
        const auto forward = shownLabels(c.a, c.b, c.pixels, c.gap);
        const auto reversed = shownLabels(c.b, c.a, c.pixels, c.gap);
        ASSERT_GE(forward.size(), 3u);
        EXPECT_EQ(reversed.size(), forward.size());
        // Larger values stand further left, and no two labels touch.
        for (size_t k = 1; k < reversed.size(); ++k) {
            EXPECT_GT(std::stod(reversed[k - 1].second), std::stod(reversed[k].second));
            EXPECT_GE(reversed[k].first + 2,
                      reversed[k - 1].first + 2 + width(reversed[k - 1].second) + c.gap);
        }
    }
}

}  // namespace
