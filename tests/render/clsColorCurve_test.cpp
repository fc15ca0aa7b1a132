// The colour map: constant and curve colours of values and positions with
// clamp and repeat, the scaling, the byte tables and toolkit colours, the
// POV-Ray texts, the project block and the key operations; the prepared
// evaluation the snapshot workers use gives the group's own colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "CONFITEM/clsConfItemList.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "render/clsColorCurve.h"

namespace {

using Colour = std::vector<float>;

// Fixture for tests without a window. It saves the static undo flag and scene time, sets both for
// the test and puts them back afterwards. Its helpers return colours as vectors, so that one
// comparison covers all four components.
class ColorCurveTest : public ::testing::Test {
protected:
    void SetUp() override {
        mUndo = Parameters_cls::msbUndoCommandMake;
        mTime = Parameters_cls::msCurrentDoubleIndex;
        Parameters_cls::msbUndoCommandMake = false;
        // A new curve places its first keys according to the scene time, so the time is fixed at 0
        // to obtain the plain run from green to red.
        Parameters_cls::msCurrentDoubleIndex = 0.0;
    }
    void TearDown() override {
        Parameters_cls::msbUndoCommandMake = mUndo;
        Parameters_cls::msCurrentDoubleIndex = mTime;
    }
    // Scaled takes a value in the curve's own range, such as 10 to 14, whereas Normal takes a
    // position, where 0 and 1 are the ends of that range.
    static Colour Scaled(ColorCurve_cls& curve, float value) {
        float rgba[4];
        curve.GetColor4fScaled(rgba, value);
        return Colour(rgba, rgba + 4);
    }
    static Colour Normal(ColorCurve_cls& curve, float position) {
        float rgba[4];
        curve.GetColor4fNormal(rgba, position);
        return Colour(rgba, rgba + 4);
    }
    // The colours of all values at once, given in a shuffled order; entry i
    // holds value i's.
    static std::vector<float> ManyAtOnce(ColorCurve_cls& curve, const std::vector<float>& values,
                                         std::mt19937& random) {
        std::vector<int> index(values.size());
        for (size_t i = 0; i < index.size(); ++i) index[i] = static_cast<int>(i);
        // The shuffled indices are passed along with the values, so the call meets the values in a
        // mixed order but has to store each colour at the place of its value.
        std::shuffle(index.begin(), index.end(), random);
        // An entry the call did not write would keep the -7 and fail the comparison.
        std::vector<float> many(4 * values.size(), -7.0f);
        curve.GetColor4fScaled(many.data(), values.data(), index.data(),
                               static_cast<int>(index.size()));
        return many;
    }
    // The table holds four bytes for each entry, so entry i starts at byte 4 * i.
    static std::vector<int> Entry(const unsigned char* table, int i) {
        return std::vector<int>(table + 4 * i, table + 4 * i + 4);
    }
    bool mUndo = false;
    double mTime = 0.0;
};

const Colour kGreen = {0.0f, 1.0f, 0.0f, 1.0f};
const Colour kRed = {1.0f, 0.0f, 0.0f, 1.0f};

TEST_F(ColorCurveTest, NewCurveRunsFromGreenToRedWithItsSettingsInOrder) {
    ColorCurve_cls curve("Pre", "name", "1 0.8 0.2 1");
    curve.mCUseColorCurve.mValue = true;
    EXPECT_EQ(Normal(curve, 0.0f), kGreen);
    EXPECT_EQ(Normal(curve, 1.0f), kRed);
    // Halfway between the two keys the green falls and the red rises linearly, which gives 0.5 for
    // both, while alpha stays 1.
    EXPECT_EQ(Normal(curve, 0.5f), (Colour{0.5f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(curve.mpCParamGroup->GetPCParam(0)->GetKeyNumber(), 2);

    const wxString block = curve.Serialize();
    // Both the order of the lines and the prefix before each setting are fixed here. The key block
    // comes last, under a group name made from the prefix.
    EXPECT_TRUE(block.StartsWith("PreUseColorCurve=1\nPreConstantColor=1.000000 0.800000 0.200000 "
                                 "1.000000\nPreScalingMin=0.000000\nPreScalingMax=1.000000\n"
                                 "PreWrapType=0\nPreDependType=0\n-ParamGroup=Pre ColorCurve\n"))
        << block;
}

TEST_F(ColorCurveTest, NewCurveAtALaterSceneTimeKeepsTheZeroKey) {
    // At scene time 0.5 the green key lands at 0.5 instead of 0. The key at 0 then remains as a
    // third one with the value 0 in each channel, so the curve starts as transparent black.
    Parameters_cls::msCurrentDoubleIndex = 0.5;
    ColorCurve_cls curve("P", "n", "1 1 1 1");
    curve.mCUseColorCurve.mValue = true;
    for (int c = 0; c < 4; ++c) {
        const Parameters_cls* channel = curve.mpCParamGroup->GetPCParam(c);
        ASSERT_EQ(channel->GetKeyNumber(), 3);
        EXPECT_EQ(channel->mVCKeyFrame[0].mPosition, 0.0);
        EXPECT_EQ(channel->mVCKeyFrame[0].mValue, 0.0);
    }
    EXPECT_EQ(Scaled(curve, 0.0f), (Colour{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Scaled(curve, 0.5f), kGreen);
}

TEST_F(ColorCurveTest, ScaledColoursClampRepeatAndUseTheConstantWhenOff) {
    ColorCurve_cls curve("P", "n", "0.1 0.2 0.3 0.4");
    // The range is 4 long, so the value 12 gives (12 - 10) / 4 = 0.5, 15 gives 1.25 and 9 gives
    // -0.25.
    curve.mCScalingMin.mValue = 10.0f;
    curve.mCScalingMax.mValue = 14.0f;
    const struct {
        bool use;
        unsigned wrap;
        float value;
        Colour expected;
    } cases[] = {
        {false, 0, 12.0f, {0.1f, 0.2f, 0.3f, 0.4f}},  // constant, alpha included
        {true, 0, 10.0f, kGreen},
        {true, 0, 14.0f, kRed},
        {true, 0, 12.0f, {0.5f, 0.5f, 0.0f, 1.0f}},
        {true, 0, 2.0f, kGreen},   // below the minimum: the first key
        {true, 0, 99.0f, kRed},    // above the maximum: the last key
        {true, 1, 15.0f, {0.25f, 0.75f, 0.0f, 1.0f}},  // 1.25 repeats as 0.25
        {true, 1, 9.0f, {0.75f, 0.25f, 0.0f, 1.0f}},   // -0.25 as 0.75
        {true, 1, 14.0f, kRed},                        // 1 stays 1
        {true, 2, 15.0f, kRed},                        // other wrap codes clamp
    };
    // One curve serves all cases, so its scaling is prepared again after each change of the
    // settings.
    for (const auto& c : cases) {
        curve.mCUseColorCurve.mValue = c.use;
        curve.mCWrapType.mValue = c.wrap;
        curve.PreCalcScaleFactor();
        EXPECT_EQ(Scaled(curve, c.value), c.expected)
            << "value " << c.value << " use " << c.use << " wrap " << c.wrap;
    }
}

TEST_F(ColorCurveTest, ZeroScalingRangeBecomesOne) {
    ColorCurve_cls curve("P", "n", "1 1 1 1");
    curve.mCUseColorCurve.mValue = true;
    curve.mCScalingMin.mValue = 2.0f;
    curve.mCScalingMax.mValue = 2.0f;
    curve.PreCalcScaleFactor();
    // The maximum itself is rewritten from 2 to 3, so that the range no longer divides by zero.
    // The value 2.5 then stands at position 0.5.
    EXPECT_EQ(curve.mCScalingMax.mValue, 3.0f);
    EXPECT_EQ(Scaled(curve, 2.5f), Normal(curve, 0.5f));
}

TEST_F(ColorCurveTest, ByteTablesOfConstantAndCurveColours) {
    // The components lie partly outside 0 to 1: 1.01 is held to 255, -0.2 to 0, and 0.5 gives
    // 127.5, cut to 127. Alpha 0.3 has no effect, as the table has 255 there.
    ColorCurve_cls curve("P", "n", "1.01 -0.2 0.5 0.3");
    const struct {
        bool use;
        int mode;
        int entry;
        std::vector<int> expected;
    } cases[] = {
        {false, 0, 0, {255, 0, 127, 255}},  // held to 0..255; constant alpha not used
        {false, 1, 200, {255, 0, 127, 255}},
        {true, 0, 0, {0, 255, 0, 255}},
        {true, 0, 255, {255, 0, 0, 255}},
        {true, 0, 51, {51, 204, 0, 255}},   // position 0.2
        {true, 1, 0, {255, 0, 0, 255}},     // mode 1: |i / 128 - 1|
        {true, 1, 128, {0, 255, 0, 255}},
        {true, 1, 192, {127, 127, 0, 255}},
    };
    for (const auto& c : cases) {
        curve.mCUseColorCurve.mValue = c.use;
        // Each call returns a new table that belongs to the caller, so it is released with
        // delete[] at the end of each round.
        unsigned char* table = curve.GetPNewClrMap(256, c.mode);
        EXPECT_EQ(Entry(table, c.entry), c.expected)
            << "use " << c.use << " mode " << c.mode << " entry " << c.entry;
        delete[] table;
    }
}

TEST_F(ColorCurveTest, ComponentBytesAreHeldToTheByteRange) {
    const struct {
        float component;
        // Fractions are cut, not rounded: 0.5 gives 127. Without the upper limit, 1.01 would give
        // 257, which wraps to 1 in a byte.
        int byte;
    } cases[] = {{0.0f, 0}, {0.5f, 127}, {1.0f, 255}, {1.01f, 255}, {7.0f, 255}, {-0.5f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ColorCurve_cls::ComponentToByte(c.component), c.byte) << c.component;
}

TEST_F(ColorCurveTest, ToolkitColoursAreOpaqueOrCompositedOverTheBackground) {
    ColorCurve_cls curve("P", "n", "0.5 0.25 1 0.1");
    const wxColour grey(100, 100, 100);
    // With the curve off, the position 0.7 plays no part and the constant alpha 0.1 is not used:
    // the result is opaque and the grey does not shine through.
    EXPECT_EQ(curve.GetWXColor(grey, 0.7, false), wxColour(127, 63, 255, 255));
    curve.mCUseColorCurve.mValue = true;
    const double half[4] = {1.0, 0.0, 0.0, 0.5};
    // This gives the key at the red end an alpha of one half. With true as the last argument the
    // transparency is ignored; with false the colour is mixed with the background.
    curve.mpCParamGroup->SetKeyFrame(half, true, 1.0);
    EXPECT_EQ(curve.GetWXColor(grey, 1.0, true), wxColour(255, 0, 0, 255));
    // 100 + (255 - 100) x 0.5 and 100 + (0 - 100) x 0.5
    EXPECT_EQ(curve.GetWXColor(grey, 1.0, false), wxColour(177, 50, 50, 255));
}

TEST_F(ColorCurveTest, PovRayTexts) {
    ColorCurve_cls curve("P", "n", "1 0.8 0.2 0.25");
    // The short form holds only red, green and blue; the alpha of 0.25 does not appear in it.
    EXPECT_EQ(curve.GetStrPov(), "rgb<1.000,0.800,0.200>");

    wxString map;
    // The second argument is put before each line as indentation. The last number of an rgbt
    // colour is POV-Ray's transmittance, so it is written as 1 - alpha.
    curve.GetStrPovColorMap(map, "  ");
    // The constant colour while the curve is off: alpha 0.25 as 0.750.
    EXPECT_EQ(map, "  color_map{\n"
                   "  \t[0 rgbt <1.000,0.800,0.200,0.750>]\n"
                   "  \t[1 rgbt <1.000,0.800,0.200,0.750>]\n"
                   "  }\n");

    curve.mCUseColorCurve.mValue = true;
    // Only alpha gets a key at 0.5, yet the map needs a full colour there: red and green are
    // interpolated to 0.5, and alpha 0.25 is written as 0.750.
    curve.mpCParamGroup->GetPCParam(3)->InsertKey(0.5, 0.25, 0.0, 0.0, 0.0);
    map.clear();
    curve.GetStrPovColorMap(map, "");
    EXPECT_EQ(map, "color_map{\n"
                   "\t[0 rgbt <0.000,1.000,0.000,0.000>]\n"
                   "\t[0.5 rgbt <0.500,0.500,0.000,0.750>]\n"
                   "\t[1 rgbt <1.000,0.000,0.000,0.000>]\n"
                   "}\n");

    // A group without keys still gives a color_map block, but one with no entries, even though the
    // curve is switched on.
    for (int c = 0; c < 4; ++c) curve.mpCParamGroup->GetPCParam(c)->mVCKeyFrame.clear();
    map.clear();
    curve.GetStrPovColorMap(map, "");
    EXPECT_EQ(map, "color_map{\n}\n");
}

TEST_F(ColorCurveTest, BlockReadsBackIntoACurveOfTheSamePrefix) {
    ColorCurve_cls source("SEQ0TYPE0Col", "n", "1 0.8 0.2 1");
    source.mCUseColorCurve.mValue = true;
    source.mCScalingMax.mValue = 5.0f;
    // The use flag, the maximum and this type differ from a new curve's values, so equal blocks at
    // the end mean they were really read.
    source.mCDependType.mValue = 6;
    const double blue[4] = {0.0, 0.0, 1.0, 0.5};
    source.mpCParamGroup->SetKeyFrame(blue, true, 0.5);
    const wxString block = source.Serialize();

    ColorCurve_cls copy("SEQ0TYPE0Col", "n", "1 0.8 0.2 1");
    // The prefix differs from the source's in a single digit. In a project, such neighbours stand
    // in one file, so this curve must refuse each line it is offered.
    ColorCurve_cls other("SEQ0TYPE1Col", "n", "1 0.8 0.2 1");
    const wxString before = other.Serialize();
    std::wistringstream stream(block.ToStdWstring());
    wxString line;
    while (ConfReadLine(stream, line)) {
        // The stream is passed with the line, so that a block of several lines can be read on from
        // the place where it starts.
        copy.ReadStrLine(stream, line);
        EXPECT_FALSE(other.ReadStrLine(stream, line)) << line;
    }
    EXPECT_EQ(copy.Serialize(), block);
    EXPECT_EQ(other.Serialize(), before);
    // The maximum was read as 5, so the scaling is prepared anew; 2.5 is then position 0.5, where
    // the blue key stands.
    copy.PreCalcScaleFactor();
    EXPECT_EQ(Scaled(copy, 2.5f), (Colour{0.0f, 0.0f, 1.0f, 0.5f}));
}

TEST_F(ColorCurveTest, KeyOperations) {
    ColorCurve_cls curve("P", "n", "1 1 1 1");
    curve.mCUseColorCurve.mValue = true;
    curve.Flip();
    EXPECT_EQ(Normal(curve, 0.0f), kRed);
    // After the flip, R falls from 1 to 0, G rises from 0 to 1 and B stays 0. The exchange makes R
    // rise and B fall, so the curve runs from blue to red.
    curve.SwapRGB();  // R takes G's keys, G B's, B R's
    EXPECT_EQ(Normal(curve, 0.0f), (Colour{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Normal(curve, 1.0f), (Colour{1.0f, 0.0f, 0.0f, 1.0f}));

    ColorCurve_cls target("T", "n", "0 0 0 1");
    target.mCScalingMax.mValue = 8.0f;
    // With true only the keys are copied, and the maximum of 8 stays. With false, further down,
    // the settings come too and the maximum becomes 1, but the prefix T remains the target's own.
    target.CopyColorFromP(&curve, true);
    target.mCUseColorCurve.mValue = true;
    EXPECT_EQ(Normal(target, 0.0f), Normal(curve, 0.0f));
    EXPECT_EQ(target.mCScalingMax.mValue, 8.0f);  // settings kept
    target.CopyColorFromP(&curve, false);
    EXPECT_EQ(target.mCScalingMax.mValue, 1.0f);
    EXPECT_TRUE(target.Serialize().StartsWith("TUseColorCurve=1\nTConstantColor=1.000000"));
}

// Keys of every interpolation type at random positions, some shared by
// several channels and some not, evaluated at random positions and at the
// keys themselves.
TEST_F(ColorCurveTest, PreparedColoursEqualTheGroupsOwnOnEveryThread) {
    // The fixed seed gives the same keys and values on each run, so the round number in a failure
    // message can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 40; ++round) {
        ColorCurve_cls curve("P", "n", "1 1 1 1");
        curve.mCUseColorCurve.mValue = true;
        curve.mCWrapType.mValue = round % 2;
        // A range of 1.5 divides, one of 2 multiplies by its inverse.
        curve.mCScalingMin.mValue = -0.25f;
        // Together with the wrap type, four rounds in a row cover each combination: clamp and
        // repeat with a range of 1.5, then both with a range of 2. The inverse of 2 is exact in
        // binary and that of 1.5 is not, so only the former can replace the division without
        // changing a result.
        curve.mCScalingMax.mValue = round % 4 < 2 ? 1.25f : 1.75f;
        // All four channels get these five positions. The loop below adds up to four of each
        // channel's own; in each fifth round it adds none, so the channels then share their
        // positions, apart from a doubled key.
        std::vector<double> shared = {0.0, 1.0};
        for (int k = 0; k < 3; ++k) shared.push_back(unit(random));
        for (int c = 0; c < 4; ++c) {
            std::vector<KeyFrame_cls>& keys = curve.mpCParamGroup->GetPCParam(c)->mVCKeyFrame;
            keys.clear();
            std::vector<double> positions = shared;
            for (int k = 0; k < round % 5; ++k) positions.push_back(unit(random));
            // Index 2 is the first of the random shared positions, as the list has not been sorted
            // yet.
            if (c == 2 && round % 3 == 0) positions.push_back(positions[2]);  // two keys at one place
            std::sort(positions.begin(), positions.end());
            for (double p : positions)
                keys.emplace_back(p, static_cast<unsigned>(random() % KeyFrame_cls::INTERP_COUNT),
                                  unit(random), unit(random) * 2 - 1, 0.0);
            // The keys were written straight into the vector, so the automatic control values have
            // to be worked out here.
            curve.mpCParamGroup->GetPCParam(c)->AdjustAutoControl();
        }
        // Two rounds carry a special channel: one without keys and one whose time dependence is
        // off. Both are set before the preparation, which has to take them into account.
        if (round == 5) curve.mpCParamGroup->GetPCParam(1)->mVCKeyFrame.clear();
        if (round == 6) curve.mpCParamGroup->GetPCParam(0)->mCTimeDepend.mValue = false;
        curve.PreCalcScaleFactor();

        std::vector<float> values;
        // The values run from -0.5 to 1.5. With a range of 2 they reach only position 0.875, so
        // the upper end is covered by the values added below.
        for (int i = 0; i < 2000; ++i) values.push_back(static_cast<float>(unit(random) * 2.0 - 0.5));
        // Key positions, the range ends and what lies beyond every end.
        for (const KeyFrame_cls& key : curve.mpCParamGroup->GetPCParam(2)->mVCKeyFrame)
            values.push_back(static_cast<float>(key.mPosition * curve.mScaleRange - 0.25));
        // A NaN is never equal to itself, so for these inputs the comparison also demands that the
        // colours be ordinary numbers.
        const float inf = std::numeric_limits<float>::infinity();
        for (float v : {-0.25f, curve.mCScalingMax.mValue, -inf, inf,
                        std::numeric_limits<float>::quiet_NaN(), -1e30f, 1e30f})
            values.push_back(v);
        std::vector<Colour> expected;
        for (float v : values) {
            // The position is worked out by the plain division, and the group is asked directly,
            // so the expected colours do not pass through the prepared evaluation.
            const float position = (v - curve.mScaleMin) / curve.mScaleRange;
            float rgba[4];
            curve.mpCParamGroup->GetInterpolatedValue4Fast(rgba, position, 0.0,
                                                           curve.IsWrapRepeat());
            expected.emplace_back(rgba, rgba + 4);
        }
        // Several threads at once, as the snapshot workers do.
        std::vector<std::vector<Colour>> seen(3);
        // The result vectors exist before the first thread starts, and each thread fills only its
        // own. The curve is shared but no longer changed from outside.
        std::vector<std::thread> threads;
        for (auto& out : seen)
            threads.emplace_back([&curve, &values, &out] {
                for (float v : values) out.push_back(Scaled(curve, v));
            });
        // The comparison waits until all threads have ended, so the assertions run on the main
        // thread alone.
        for (std::thread& t : threads) t.join();
        for (const auto& out : seen)
            for (size_t i = 0; i < values.size(); ++i)
                ASSERT_EQ(out[i], expected[i]) << "round " << round << " value " << values[i];
        // All values at once, in a shuffled order.
        const std::vector<float> many = ManyAtOnce(curve, values, random);
        for (size_t i = 0; i < values.size(); ++i)
            ASSERT_EQ(Colour(&many[4 * i], &many[4 * i + 4]), expected[i])
                << "round " << round << " value " << values[i] << " at once";
    }
}

// Curves whose four channels share their key positions (one x for all, the
// form evaluated 8 positions at a time), from 1 to 17 keys of every
// interpolation type: the colours of many values at once, in shuffled
// order and in counts that are not multiples of 8, equal the group's own.
TEST_F(ColorCurveTest, ManyColoursOfCurvesWithSharedKeysEqualTheGroupsOwn) {
    // Each curve has one list of positions for its four channels, and only the types and values
    // differ.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The counts include 8 and 16, and those just next to 16, where a search or a block of eight
    // could go wrong at its edge.
    for (int keys : {1, 2, 3, 8, 15, 16, 17}) {
        for (int wrap = 0; wrap < 2; ++wrap) {
            ColorCurve_cls curve("W", "w", "1 1 1 1");
            curve.mCUseColorCurve.mValue = true;
            curve.mCWrapType.mValue = static_cast<unsigned>(wrap);
            curve.mCScalingMin.mValue = -0.25f;
            curve.mCScalingMax.mValue = wrap == 0 ? 1.25f : 1.75f;  // divides; multiplies
            std::vector<double> positions;
            // A single key is put at 0.4, because dividing by keys - 1 would divide by zero. Three
            // keys stand at 0, 0.5 and 1.
            for (int k = 0; k < keys; ++k)
                positions.push_back(keys == 1 ? 0.4 : double(k) / (keys - 1));
            for (int c = 0; c < 4; ++c) {
                Parameters_cls* param = curve.mpCParamGroup->GetPCParam(c);
                param->mVCKeyFrame.clear();
                // Adding the channel number shifts the types, so neighbouring channels interpolate
                // differently between the same two keys.
                for (size_t k = 0; k < positions.size(); ++k)
                    param->mVCKeyFrame.emplace_back(
                        positions[k], static_cast<unsigned>((k + c) % KeyFrame_cls::INTERP_COUNT),
                        unit(random), unit(random) * 2 - 1, 0.0);
                param->AdjustAutoControl();
            }
            curve.PreCalcScaleFactor();
            std::vector<float> values;
            // With the key positions and seven special values, the total runs from 1005 for one
            // key to 1021 for 17. None of the totals is a multiple of 8, so a remainder is left
            // after the last full group.
            for (int i = 0; i < 997; ++i)
                values.push_back(static_cast<float>(unit(random) * 2.0 - 0.5));
            // This turns a key position back into a value: with a range of 1.5, position 0.5
            // becomes 0.5.
            for (double p : positions)
                values.push_back(static_cast<float>(p * curve.mScaleRange - 0.25));
            const float inf = std::numeric_limits<float>::infinity();
            for (float v : {-0.25f, curve.mCScalingMax.mValue, -inf, inf,
                            std::numeric_limits<float>::quiet_NaN(), -1e30f, 1e30f})
                values.push_back(v);
            const std::vector<float> many = ManyAtOnce(curve, values, random);
            for (size_t i = 0; i < values.size(); ++i) {
                const float position = (values[i] - curve.mScaleMin) / curve.mScaleRange;
                float rgba[4];
                curve.mpCParamGroup->GetInterpolatedValue4Fast(rgba, position, 0.0,
                                                               curve.IsWrapRepeat());
                ASSERT_EQ(Colour(&many[4 * i], &many[4 * i + 4]), Colour(rgba, rgba + 4))
                    << keys << " keys, wrap " << wrap << ", value " << values[i];
            }
        }
    }
}

// Key lists the editors and projects accept though the prepared evaluation
// cuts the axis at their positions: keys sharing a position (first, inside,
// last, all), keys out of order and a single key. The prepared colours (one
// at a time and many at once) equal the curve's own at every key, just
// either side of it, between keys and beyond both ends.
TEST_F(ColorCurveTest, PreparedColoursEqualTheCurvesOwnForEveryKeyList) {
    // The order here is position, value, type, whereas the constructor of KeyFrame_cls takes the
    // type before the value; the loop below swaps them.
    struct Key {
        double mPos, mValue;
        unsigned mType;
    };
    const unsigned L = KeyFrame_cls::INTERP_LINEAR, S = KeyFrame_cls::INTERP_STEP,
                   H = KeyFrame_cls::INTERP_HERMITE_AUTO;
    const struct {
        const char* mName;
        std::vector<Key> mKeys;
    } cases[] = {
        {"two keys inside at one position", {{0, 0, L}, {0.5, 1, L}, {0.5, 0, L}, {1, 1, L}}},
        {"two keys at the first position", {{0, 1, L}, {0, 0, L}, {1, 1, L}}},
        {"two keys at the last position", {{0, 0, L}, {1, 1, L}, {1, 0, L}}},
        {"three keys at one position", {{0, 0, H}, {0.4, 1, H}, {0.4, 0, H}, {0.4, 0.5, H}, {1, 1, H}}},
        {"every key at one position", {{0.5, 1, L}, {0.5, 0, L}}},
        {"shared position with steps", {{0, 0.2, S}, {0.5, 1, S}, {0.5, 0, S}, {1, 1, S}}},
        {"keys out of order", {{0.8, 1, L}, {0.2, 0, L}, {0.5, 0.5, H}}},
        {"one key", {{0.3, 0.7, L}}},
    };
    for (const auto& c : cases) {
        for (int wrap = 0; wrap < 2; ++wrap) {
            SCOPED_TRACE(std::string(c.mName) + (wrap ? ", repeat" : ", clamp"));
            ColorCurve_cls curve("T", "t", "1 1 1 1");
            curve.mCUseColorCurve.mValue = true;
            curve.mCWrapType.mValue = static_cast<unsigned>(wrap);
            // With the range 0 to 1 a value is its own position, so Scaled and Normal can be given
            // the same number.
            curve.mCScalingMin.mValue = 0.0f;
            curve.mCScalingMax.mValue = 1.0f;
            // R takes the case's keys; G and B keys of their own, so that
            // the channels cut the axis at different places; A one key.
            for (int ch = 0; ch < 4; ++ch) {
                Parameters_cls* param = curve.mpCParamGroup->GetPCParam(ch);
                // G gets keys at 0, 0.25 and 1, and B at 0, 0.5 and 1. The keys of R go in just as
                // the case lists them, unsorted.
                param->mVCKeyFrame.clear();
                if (ch == 0)
                    for (const Key& k : c.mKeys) param->mVCKeyFrame.emplace_back(k.mPos, k.mType, k.mValue, 0.0, 0.0);
                else if (ch < 3)
                    for (double p : {0.0, 0.25 * ch, 1.0}) param->mVCKeyFrame.emplace_back(p, L, p * ch / 2.0, 0.0, 0.0);
                else
                    param->mVCKeyFrame.emplace_back(0.6, L, 0.9, 0.0, 0.0);
                param->AdjustAutoControl();
            }
            curve.PreCalcScaleFactor();
            std::vector<float> values = {-0.5f, 0.0f, 0.1f, 0.25f, 0.45f, 0.75f, 1.0f, 1.5f, 2.25f};
            // A position such as 0.4 has no exact float: the nearest one lies slightly above it.
            // The next floats down and up make sure that both sides of the key are tried, where
            // the colour may jump.
            for (const Key& k : c.mKeys) {
                const float p = static_cast<float>(k.mPos);
                values.push_back(p);
                values.push_back(std::nextafter(p, -1.0f));
                values.push_back(std::nextafter(p, 2.0f));
            }
            std::mt19937 random(3);
            const std::vector<float> many = ManyAtOnce(curve, values, random);
            for (size_t i = 0; i < values.size(); ++i) {
                // The curve's own evaluation is the reference for both prepared forms. The checks
                // do not stop at the first difference, so a failing case lists all the values
                // concerned.
                const Colour own = Normal(curve, values[i]);
                EXPECT_EQ(Scaled(curve, values[i]), own) << "at " << values[i];
                EXPECT_EQ(Colour(&many[4 * i], &many[4 * i + 4]), own) << "at " << values[i] << ", many at once";
            }
        }
    }
}

}  // namespace
