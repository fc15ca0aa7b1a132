// The periodic boundary's settings: its six lines in registration order,
// reading them back (only the lines a file holds), values outside the
// lists, and the box vectors scaled per axis.
#include <gtest/gtest.h>

#include "data/clsPeriodicBoundary.h"

namespace {

// Compared as one exact string, so the order of the lines, the six decimals and the final line
// break all count.
const char* const kDefaults =
    "PeriodicType=0\n"
    "PeriodicSize=1.000000 1.000000 1.000000\n"
    "PeriodicEffect=0\n"
    "PeriodicBaseVector0=10.000000 0.000000 0.000000\n"
    "PeriodicBaseVector1=0.000000 10.000000 0.000000\n"
    "PeriodicBaseVector2=0.000000 0.000000 10.000000\n";

struct Vector {
    float x, y, z;
};

Vector BoxVector(const PeriodicBoundary_cls& box, int i) {
    // The -1 values make a component that GetBoundaryVector leaves unwritten visible, since no
    // test here expects a negative number.
    float out[3] = {-1, -1, -1};
    box.GetBoundaryVector(out, i);
    return {out[0], out[1], out[2]};
}

void ExpectVector(const Vector& v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

TEST(PeriodicBoundaryTest, WritesItsSixLinesAndReadsOnlyThoseGiven) {
    PeriodicBoundary_cls box(nullptr, "wxART_PERIODIC");
    EXPECT_EQ(box.GetPDialog(), nullptr);  // no parent, no dialog
    EXPECT_EQ(box.Serialize(), kDefaults);
    EXPECT_TRUE(box.ReadStrLine("PeriodicSize=2 3 1"));
    EXPECT_TRUE(box.ReadStrLine("PeriodicType=2"));
    // Base vectors are numbered 0 to 2, so index 3 is refused just like a key that belongs to
    // another class.
    EXPECT_FALSE(box.ReadStrLine("PeriodicBaseVector3=1 1 1"));
    EXPECT_FALSE(box.ReadStrLine("LoaderScale=2"));
    const wxString text = box.Serialize();
    EXPECT_TRUE(text.StartsWith("PeriodicType=2\nPeriodicSize=2.000000 3.000000 1.000000\nPeriodicEffect=0\n"));

    // The copy gets only the two changed lines, in the opposite order to Serialize; equal text
    // shows that the order of reading does not matter and that lines not given keep their
    // defaults.
    PeriodicBoundary_cls copy(nullptr, "wxART_PERIODIC");
    copy.ReadStrLine("PeriodicType=2");
    copy.ReadStrLine("PeriodicSize=2 3 1");
    EXPECT_EQ(copy.Serialize(), text);

    box.SetToDefault();
    EXPECT_EQ(box.Serialize(), kDefaults);
}

TEST(PeriodicBoundaryTest, ChoicesOutsideTheirListsAreNone) {
    PeriodicBoundary_cls box(nullptr, "wxART_PERIODIC");
    box.ReadStrLine("PeriodicType=3");
    box.ReadStrLine("PeriodicEffect=7");
    EXPECT_EQ(box.mPeriodicType.mValue, 0u);
    EXPECT_EQ(box.mPeriodicEffect.mValue, 0u);
    // A value from the list is still taken after a refused one.
    box.ReadStrLine("PeriodicEffect=1");
    EXPECT_EQ(box.mPeriodicEffect.mValue, 1u);
}

TEST(PeriodicBoundaryTest, BoxVectorsAreTheBaseVectorsScaledPerAxis) {
    PeriodicBoundary_cls box(nullptr, "wxART_PERIODIC");
    ExpectVector(BoxVector(box, 0), 10, 0, 0);
    ExpectVector(BoxVector(box, 1), 0, 10, 0);
    ExpectVector(BoxVector(box, 2), 0, 0, 10);
    box.ReadStrLine("PeriodicSize=2 3 1");
    box.ReadStrLine("PeriodicBaseVector0=10 5 0");
    // Each component is multiplied by the size of its own axis: (10 * 2, 5 * 3, 0 * 1). Scaling
    // the whole vector by one size would give y = 10 instead of 15.
    ExpectVector(BoxVector(box, 0), 20, 15, 0);
    ExpectVector(BoxVector(box, 1), 0, 30, 0);
    // An index past the last vector must write zeros over the -1 values, not leave the output as
    // it was.
    ExpectVector(BoxVector(box, 3), 0, 0, 0);
}

}  // namespace
