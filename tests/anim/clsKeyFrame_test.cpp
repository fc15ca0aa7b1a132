// Key frames: defaults, hit tests, the key line written and read.
#include <gtest/gtest.h>

#include "anim/clsKeyFrame.h"

// Exercises a single key frame with no parameter or undo list around it: construction, the table
// of interpolation names, copying and ordering, picking by time with a tolerance, and the one-line
// text form. Serialize and ReadStrLine are first checked apart and then chained, so a change to
// the line format has to be made in both.
TEST(KeyFrame, DefaultsAndTypeNames) {
    KeyFrame_cls k;
    EXPECT_FALSE(k.mbSelected);
    EXPECT_EQ(k.mType, 0u);
    EXPECT_EQ(k.mPosition, 0.0);
    EXPECT_EQ(k.mValue, 0.0);
    EXPECT_EQ(k.mD1, 0.0);
    EXPECT_EQ(k.mD2, 0.0);
    const char* names[] = {"LINEAR", "HERMITE (AUTO)", "HERMITE (SEMIAUTO)", "HERMITE", "STEP"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(KeyFrame_cls::msAstrInterp[i], names[i]);
}

TEST(KeyFrame, SetCopyCompare) {
    KeyFrame_cls a, b;
    a.Set(0.3, 3, 2.0, 1.5, 0.5, true);
    b.FullCopy(a);
    EXPECT_TRUE(b.mbSelected);
    EXPECT_EQ(b.mType, 3u);
    EXPECT_EQ(b.mD2, 0.5);
    b.SetValue(7, 8, 9);
    EXPECT_EQ(b.mValue, 7);
    EXPECT_EQ(b.mD1, 8);
    EXPECT_EQ(b.mD2, 9);
    b.mPosition = 0.4;
    // Ordering is strict: 0.4 > 0.3 holds one way, and a key is not greater than itself, as
    // sorting needs.
    EXPECT_TRUE(b > a);
    EXPECT_FALSE(a > b);
    EXPECT_FALSE(a > a);
}

TEST(KeyFrame, SelectAndToggleUseStrictBounds) {
    KeyFrame_cls k(0.5, 0, 1);
    // 0.5, 0.625 and 0.125 are exact in binary, so the distance really equals the tolerance and no
    // rounding decides the outcome.
    EXPECT_FALSE(k.Select(0.625, 0.125, false)) << "|p - t| == w is no hit";
    EXPECT_FALSE(k.mbSelected);
    EXPECT_TRUE(k.Select(0.55, 0.1, true)) << "keep: a hit that does not select";
    EXPECT_FALSE(k.mbSelected);
    EXPECT_TRUE(k.Select(0.45, 0.1, false));
    EXPECT_TRUE(k.mbSelected);
    EXPECT_TRUE(k.Toggle(0.5, 0.01));
    EXPECT_FALSE(k.mbSelected);
    EXPECT_FALSE(k.Toggle(0.7, 0.1));
    EXPECT_FALSE(k.mbSelected);
}

TEST(KeyFrame, SerializeWritesTheKeyLine) {
    KeyFrame_cls k(0.5, KeyFrame_cls::INTERP_LINEAR, 2.0);
    k.mbSelected = true;  // never written
    EXPECT_EQ(k.Serialize(), "0.500000000 0 2.000000 0.000000 0.000000 \n");
    KeyFrame_cls h(0.123456789012, 3, -1.25, 0.5, 2.0);
    // The position is written with nine decimals, so the final 012 of 0.123456789012 is lost.
    EXPECT_EQ(h.Serialize(), "0.123456789 3 -1.250000 0.500000 2.000000 \n");
}

TEST(KeyFrame, ReadStrLineFieldsAndFailures) {
    struct Case {
        const char* line;
        double p;
        unsigned type;
        double v, d1, d2;
        int fields;
    };
    const Case cases[] = {
        {"0.500000000 2 3.000000 1.500000 0.250000 ", 0.5, 2, 3.0, 1.5, 0.25, 5},
        {"0.25 3", 0.25, 3, 0, 0, 0, 2},
        {"0.25 3 x 5 6", 0.25, 3, 0, 0, 0, 2},  // unreadable value: it and the rest stay 0
        {"abc 1 2 3 4", 0, 0, 0, 0, 0, 0},
        {"", 0, 0, 0, 0, 0, 0},
        {"  0.1\t7 1 2 3\r", 0.1, 7, 1, 2, 3, 5},  // a code outside 0..4 stays in the key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Starts with all fields set, so a field that the line does not supply must be reset by
        // ReadStrLine and not just left alone.
        KeyFrame_cls k(0.9, 1, 9, 9, 9, true);
        EXPECT_EQ(k.ReadStrLine(c.line), c.fields);
        EXPECT_DOUBLE_EQ(k.mPosition, c.p);
        EXPECT_EQ(k.mType, c.type);
        EXPECT_EQ(k.mValue, c.v);
        EXPECT_EQ(k.mD1, c.d1);
        EXPECT_EQ(k.mD2, c.d2);
        EXPECT_FALSE(k.mbSelected);
    }
}

TEST(KeyFrame, LineRoundTrip) {
    // These values fit the written decimals, so nothing is rounded on the way.
    KeyFrame_cls k(0.375, 2, -12.5, 3.25, 0.75);
    KeyFrame_cls r;
    r.ReadStrLine(k.Serialize());
    EXPECT_EQ(r.Serialize(), k.Serialize());
}
